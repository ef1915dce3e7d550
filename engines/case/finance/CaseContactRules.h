// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <functional>

class ICaseContactDialogEvents;
class PcuGeneralItems;

// The rules of the case contact dialog, without widgets: its record and row, the checks of OK and
// what a contact type implies.
namespace CaseContactRules {

// The dialog's data: the six fields of the case contact row.
struct Record
{
    QString caseGuid;
    QString caseId;
    QString contactGuid;
    QString empGuid;
    qint32 contactType = -1;
    qint32 side = 0;
};

// A contact type as "s_s_case_contact_type" lists it; found false for a type it does not list.
struct TypeInfo
{
    bool found = false;
    QString name;
    qint32 defaultSide = -1;
    bool empFlag = false;
    bool multiple = false;
};

// A failed check: its message and the control that takes the focus; empty when passed.
struct Check
{
    QString message;
    QString control;
    bool failed() const { return !message.isEmpty(); }
};

// The type's row of the list (nullptr when not listed).
TypeInfo ReadType(const PcuGeneralItems *cTypeRow);
using TypeLookup = std::function<TypeInfo(qint32 eType)>;

// The charge lawyer is never offered and never stored by the dialog.
inline constexpr qint32 kLeadLawyerType = 1;
// Whether the side is the user's choice for a type whose default side is this (not in view mode).
bool SideChoosable(qint32 nDefaultSide, qint32 eMode);

// What the controls give when OK reads them.
struct Input
{
    bool typeSelected = false;
    bool empShown = false;
    bool empSelected = false;
    bool contactChosen = false;
};
// The checks of OK in their order; the first failing one.
Check Validate(const Record &cRec, const Input &cInput);

// New mode: the contact stands once in the case, and a type without "multiple_flag" once too. An
// owner's error fails with its text.
Check CheckDuplicate(const Record &cRec, ICaseContactDialogEvents &cOwner, const TypeLookup &cTypes);

// The row in field order, and back. A type that is no number reads 0, a side -1.
bool BuildRow(const Record &cRec, QString &sDataXml, QString &sErrMsg);
bool ParseRow(const QString &sDataXml, Record &cRec, QString &sErrMsg);

// The case number typed into the box as it is looked up: the whole trimmed text; empty changes nothing.
QString TypedCaseNumber(const QString &sText);

} // namespace CaseContactRules
