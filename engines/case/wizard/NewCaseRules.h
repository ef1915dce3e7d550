// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The rules of the new-case wizard's first pages that follow the user's choices, over data only:
// which legal departments a case type offers, which reasons lie under a category or serve a
// department, what the case type and the charge type change on the pages, the opposing party role of
// an own role, and how the proposed case number and the agency authorities are read.
//
// GUIDs compare in one canonical form (trimmed, braces dropped, without regard to case).
class NewCaseRules
{
public:
    // What a case type sets on the pages; known is false for a type other than 1, 2 and 4, which
    // changes nothing. An empty caption leaves the control's caption as it is.
    struct CaseTypeLayout
    {
        bool known = false;
        QString reasonCatCaption;
        QString reasonCaption;
        // Empty for litigation: its second picker lists reason categories.
        QString bizTypeList;
        QString chargeEmpCaption;
        QString row1Caption;
        QString row3Caption;
        QString row3Tag;
        QString row4Caption;
        QString row4Tag;
        QString namePattern;
        bool conflictCheck = false;
    };

    // What a charge type shows on the charge page; positions in twips.
    struct ChargeTypeLayout
    {
        bool caseValue = false;
        bool percentage = false;
        bool basePayCaption = false;   // "基本收费："
        bool agreedPayCaption = false; // "协议金额："
        bool basePay = false;
        bool hourRates = false;
        qint32 remarkLabelTop = 0;
        qint32 remarkTop = 0;
        qint32 remarkHeight = 0;
    };

    // An item of a tree picker as the picker holds it: its tag and its indentation.
    struct PickerItem
    {
        QString tag;
        qint32 level = 0;
    };

    static CaseTypeLayout LayoutForCaseType(qint32 nCaseType);
    static ChargeTypeLayout LayoutForChargeType(qint32 nChargeType);
    // One charge type of each layout LayoutForChargeType gives.
    static QList<qint32> ChargeTypesWithOwnLayout() { return {0, 1, 2, 3, 4}; }

    static QString CanonicalGuid(const QString &sGuid);
    static bool SameGuid(const QString &a, const QString &b);

    // Whether a legal department whose "case_type_flag" reads sFlag is offered for the case type:
    // the flag's bits and the type's share one; a flag that is no number offers nothing.
    static bool DepartmentOffered(const QString &sFlag, qint32 nCaseType);

    // The data XML of the case reasons with only the rows whose "reason_cat_uid" begins with sUid;
    // an empty sUid keeps every row. Compared as plain text, so any code matches as written.
    static QString ReasonsUnderCategory(const QString &sReasonXml, const QString &sUid);

    // Which picker items stay when the reasons are limited to one legal department: an item of
    // another department stays only as the parent of a staying item (the next staying item lies
    // deeper). An empty department keeps every item.
    static QList<bool> KeepForDepartment(const QList<PickerItem> &items, const QString &sDepartmentGuid);

    // The case number typed by the user: "" while the box shows the proposed number (its Tag).
    static QString TypedCaseID(const QString &sText, const QString &sProposed);

    // The opposing role of an own role in the role list ("_name_" and "opposing_name"): the last
    // matching row's, "" when none matches.
    static QString OpposingRoleOf(const QString &sRoleListXml, const QString &sRole);
    // Whether a stored opposing role is locked after loading: some row with a non-empty stored role and
    // own role where the stored role is the row's opposing role or the own role.
    static bool StoredOpposingRoleLocked(const QString &sRoleListXml, const QString &sStoredRole,
                                         const QString &sRole);

    // The agency authorities after a pick: the old text, CR LF and the answer; the answer alone when
    // the old text is blank; unchanged for an empty answer.
    static QString AppendDealership(const QString &sOld, const QString &sPicked);
};
