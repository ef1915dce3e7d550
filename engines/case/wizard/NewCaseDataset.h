// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The case that the new-case wizard edits, and the case dataset it exchanges with its owner:
//   <dataset><data guid="case"><row>...</row></data><data guid="sfb">...</data>
//            <data guid="contact">...</data>[<data guid="hourrate">...</data>]</dataset>
// "case" and "sfb" hold one row each, "contact" the main contacts followed by the extra ones,
// "hourrate" (written only for hourly charging) the lawyers' rates.
//
// Values travel in the invariant forms: whole numbers and flags as decimal text, amounts as the
// shortest decimal text of a double, dates "yyyy-MM-dd HH:mm:ss". On reading, whole numbers and flags
// that are not numbers read as 0, except "case_status" and "case_contact_type", which must be numbers;
// amounts take the number the text starts with, rounded to four decimal places.
//
// The readers and builders show their error in an error box and answer false; a reader that fails
// keeps what it set before the error.
class NewCaseDataset
{
public:
    // One field per column of the blocks "case" and "sfb", plus the dates, the contact and hour-rate
    // blocks and the open-case flag.
    struct Record
    {
        QString guid;
        QString caseId;
        qint32 caseStatus = 10;
        QString createEmpGuid;
        QString chargeEmpGuid;
        qint32 caseType = 1;
        bool legalAidFlag = false;
        qint32 abroadType = 0;
        QString categoryGuid;
        QString category;
        QString reasonCatGuid;
        QString reasonGuid;
        QString reasonNote;
        qint32 phase = 0;
        qint32 role = 0;
        QString roleOpposingName;
        qint16 takeType = 0;
        QString caseName;
        QString caseDesc;
        QString caseSolution;
        double caseValue = 0;
        qint32 chargeType = 1;
        double chargeBasePay = 0;
        double chargePercentage = 0;
        QString chargeAgreement;
        QString agreementFileGuid;
        QString agreementTplGuid;
        QString dealershipValues;

        QString sfbCategoryGuid;
        qint32 laAidType = 0;
        QString laCategoryGuid;
        bool laDeathFlag = false;
        qint32 laHandlerType = 3;
        qint32 laFromType = 1;

        // Zero (pelk::conv::zeroDateTime) when there is none.
        QDateTime createDate;
        QDateTime startDate;
        QDateTime approvalDate;

        // Blocks of contact rows (XML of one "data" element; empty: no rows).
        QString mainContacts;
        QString extraContacts;
        QString hourRates;
        // The name of the chosen business type (non-litigation and arbitration cases).
        QString bizTypeName;
        bool openOnFinish = false;
    };

    NewCaseDataset();

    Record &Data() { return m_rec; }
    const Record &Data() const { return m_rec; }

    // Every field back to its default.
    void InitCaseRecord();

    bool ReadCaseBlock(const QString &sBlockXml);
    bool ReadSfbBlock(const QString &sBlockXml);
    // Splits the rows into main contacts (types 1, 4, 41, 44, 101 to 104; in the reverse of their
    // order) and extra contacts (in their order), without their columns "id" and "_create_time_".
    bool ReadContactBlock(const QString &sBlockXml);
    bool ReadHourRateBlock(const QString &sBlockXml);

    // sOpposingRoleText: what the opposing-role box shows, taken into the record when its own
    // opposing role is blank.
    bool BuildCaseBlock(QString &sBlockXml, const QString &sOpposingRoleText);
    bool BuildSfbBlock(QString &sBlockXml);
    bool BuildContactBlock(QString &sBlockXml);
    bool BuildHourRateBlock(QString &sBlockXml);

    // The whole dataset: the four readers in order (each block must be present), or the four builders
    // with "hourrate" only for hourly charging. False when one fails, its message shown.
    bool ReadDataset(const QString &sCaseDatasetXml);
    bool BuildDataset(QString &sCaseDatasetXml, const QString &sOpposingRoleText);

    // The number a stored amount text starts with, rounded to four decimal places; throws pelk::Error
    // when it lies outside the range of such amounts.
    static double ReadAmount(const QString &sText);
    // Whether the contact type is one of the main contacts' types.
    static bool IsMainContactType(qint32 nType);

private:
    Record m_rec;
};
