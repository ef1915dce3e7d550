// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>

class PcuGeneralItems;

// The new-case wizard's contact rows, case name and hour-rate rows, without widgets. Rows are the XML
// of one data block (empty text: no rows); every GUID compares in the one canonical form of
// NewCaseRules::SameGuid, so a GUID in other letter case or without braces is the same contact.
// The operations that rewrite rows throw pelk::Error when a dataset step fails and leave the rows as
// they were.
namespace NewCaseContacts {

// The "case_contact_type" of the first row holding the contact; false when no row does.
bool FindContactType(const QString &sContactGUID, const QString &sRows, qint32 &nType);
// Deletes the last row holding the contact; false (rows unchanged) when no row does.
bool RemoveContactRow(const QString &sContactGUID, QString &sRows);
// The rows followed by every extra row, in order.
void MergeExtraContacts(QString &sRows, const QString &sExtraRows);
// "_guid_" / "display_name" of the first row of the type; "" when none.
QString GuidByType(const QString &sRows, qint32 nType);
QString NameByType(const QString &sRows, qint32 nType);
// One row per role: the row of the type is replaced by one for the contact of cItems ("_guid_",
// "display_name", "emp_guid", "share_level", "share_content"), or only removed when its GUID is empty.
void PutContact(QString &sRows, qint32 nType, qint32 nSide, const PcuGeneralItems &cItems);

// The case name from a pattern with "%a%" (client), "%b%" (opposing party), "%r%" (reason) and
// "%t%" (business type), placeholders compared without regard to case.
struct CaseName
{
    // The pattern with every known value put in: what the name box keeps as its pattern.
    QString pattern;
    // What the box shows: the placeholders still left named by their labels ("<当事人>"...).
    QString text;
};
bool HasPlaceholder(const QString &sPattern);
CaseName FillCaseName(const QString &sPattern, const QString &sClient, const QString &sOpposing,
                      const QString &sReason, const QString &sBizType);

// One person of the case that needs an hourly rate: an employee of a contact row.
struct RatePerson
{
    QString empGuid;
    QString type;
    QString name;
};
// The employees of the main rows, then of the extra rows, in their order.
QList<RatePerson> RatePeople(const QString &sMainRows, const QString &sExtraRows);
// The rows kept for the people still in the case (a missing name or role filled in, rate and remark
// kept), then a row for every new person with the rate fRate answers (a negative answer, a rate that
// could not be fetched, writes 0). fRate is asked once per new row only.
QString RebuildHourRates(const QString &sRates, const QList<RatePerson> &cPeople,
                         const std::function<double(const QString &sEmpGUID)> &fRate);
// An edited rate: a number not below 0, given back as "0.00" text; false otherwise.
bool ReadRateEdit(const QString &sText, QString &sFormatted);
// A stored rate as the grid shows it: its leading number (0 for none) as "0.00" text.
QString GridRate(const QString &sRate);

} // namespace NewCaseContacts
