// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

// The rules of the billable-hour window that need no widgets: the case tree's group ids, the filter
// a list load reads, which item buttons a right allows, and what the print run sends and writes.
namespace phost::HourChargeMgmtRules {

// The two group nodes: the cases the employee leads and those the employee assists in.
inline const QString kLedGroup = QStringLiteral("@01");
inline const QString kAssistedGroup = QStringLiteral("@02");
// The employee combo's entry for every employee and the item-status combo's ids.
inline const QString kAllEmployees = QStringLiteral("ALL");
inline constexpr qint32 kAnyStatus = -1;
// The status column shows icon kStatusIconBase + "item_status".
inline constexpr qint32 kStatusIconBase = 100;
inline constexpr qint32 kStatusIconCount = 4;
// The blank report data file of the hourly-fee list, in the system data folder.
inline const QString kBlankReportFile = QStringLiteral("blk_casehourcharge.rdb");
inline const QString kReportTable = QStringLiteral("D_DATA");
inline const QString kReportID = QStringLiteral("PelkRptService.CaseHourChargeList");

// What the item list was last loaded for. Null dates: the picker held none.
struct LoadedFilter
{
    QString sCaseGUID;
    QString sCaseID;
    QDate dtFrom;
    QDate dtTo;
    QString sEmpGUID;
    qint32 nItemStatus = kAnyStatus;
};

// Group ids begin with "@"; a case node's id is the case GUID.
bool IsGroupID(const QString &sID);
// The employee GUID an employee-combo id stands for: "ALL" (any case) is every employee, the empty text.
QString EmployeeFilter(const QString &sComboID);
// The item status of a status-combo id; kAnyStatus for what is no whole number.
qint32 ItemStatusFilter(const QString &sComboID);

// The item rows of data XML that belong to the employee ("emp_guid", GUIDs compared in any letter
// case); every row for an empty employee. Throws "Failed to load data xml." for a text that is not XML.
QString KeepEmployeeItems(const QString &sDataXml, const QString &sEmpGUID);

// The write bit of a right (2); a right that could not be read or is negative grants nothing.
bool CanWrite(qint32 nRight);
// Which item buttons a focused row allows.
struct ItemButtons
{
    bool bEdit = false;
    bool bDelete = false;
    bool bStat = false;

    bool operator==(const ItemButtons &) const = default;
};
ItemButtons ButtonsForItem(const QString &sKey, qint32 nRight);

using Options = QList<QPair<QString, QString>>;
// The options of "case.newhourcharge" for a case node under its group.
Options NewItemOptions(const QString &sEmpGUID, const QString &sCaseGUID, const QString &sParentID);
// The question before "case.delhourcharge".
QString DeleteQuestion();

// A date option of the report: ISO, with the time when it is not midnight; empty for a null value.
QString ReportDate(const QDateTime &dtValue);
QString ReportDate(const QDate &dtValue);
// "rpt~" + the 32 hexadecimal digits + "~.tmp" in the folder.
QString ReportDataFile(const QString &sTempFolder, const QString &sPureGUID);
// The options of "rpt.runmodal" in the order the report reads them, the case's GUID last.
Options ReportOptions(const LoadedFilter &cFilter, const QString &sDataFile, const QDate &dtToday);

} // namespace phost::HourChargeMgmtRules
