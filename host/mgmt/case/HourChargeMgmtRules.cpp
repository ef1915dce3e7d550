// SPDX-License-Identifier: GPL-3.0-or-later
#include "HourChargeMgmtRules.h"

#include "ReportRunner.h"

#include "HostErrors.h"
#include "HostThisUtils.h"

#include "PelkDomainEnums.h"

#include "XmlDocument.h"

#include <QtCore/QDir>

namespace phost::HourChargeMgmtRules {

// Holds the decisions behind the billable-hour window: it turns combo ids into filter values,
// thins out loaded rows, derives the item buttons from a right and assembles the options for new
// items and the report. The employee filter is applied to the data XML after loading, with
// EmployeeFilter supplying the GUID that KeepEmployeeItems compares. ReportOptions takes a
// LoadedFilter, so a report describes what the list was loaded for. No state is held between
// calls.
bool IsGroupID(const QString &sID)
{
    return sID.startsWith(u'@');
}

QString EmployeeFilter(const QString &sComboID)
{
    return sComboID == kAllEmployees ? QString() : sComboID;
}

// The fallback is kAnyStatus and not 0, so an unreadable id widens the filter instead of choosing
// status 0.
qint32 ItemStatusFilter(const QString &sComboID)
{
    return ThisUtils::StrToLong(sComboID, kAnyStatus);
}

// An empty employee or empty data returns the text untouched, without parsing it; otherwise the
// document is parsed and written out again.
QString KeepEmployeeItems(const QString &sDataXml, const QString &sEmpGUID)
{
    if (sEmpGUID.isEmpty() || sDataXml.isEmpty())
        return sDataXml;
    pelk::xml::Document doc;
    if (!doc.loadXml(sDataXml))
        throw internalError(QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。"));
    // The row with index "0" is left out of the selection and so survives any filter; a row
    // without an index attribute is tested like the others.
    for (pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row[not(@index='0')]"))) {
        const pelk::xml::Node col = row.selectSingleNode(QStringLiteral("col[@name='emp_guid']"));
        // A row without the "emp_guid" column reads as empty, which cannot equal the filter here,
        // so it is removed.
        const QString emp = col.isNull() ? QString() : col.attribute(QStringLiteral("value"));
        if (emp.compare(sEmpGUID, Qt::CaseInsensitive) != 0)
            row.parentNode().removeChild(row);
    }
    return doc.xml();
}

// The sign is tested first because a negative number has high bits set: -1 & 2 is 2 and would
// otherwise pass as writable. A right of 3 allows writing, 1 does not.
bool CanWrite(qint32 nRight)
{
    return nRight >= 0 && (nRight & PCAR_ACCESS_WRITE) != 0;
}

ItemButtons ButtonsForItem(const QString &sKey, qint32 nRight)
{
    ItemButtons buttons;
    if (sKey.isEmpty())
        return buttons;
    // Statistics need only a focused row; the right matters for editing and deleting alone.
    buttons.bStat = true;
    buttons.bEdit = buttons.bDelete = CanWrite(nRight);
    return buttons;
}

// Under "@01" emp_select is "1"; under any other parent it is "0".
Options NewItemOptions(const QString &sEmpGUID, const QString &sCaseGUID, const QString &sParentID)
{
    // The lead of a case may book hours for the case's other lawyers; an assistant only for himself.
    return {{QStringLiteral("emp_guid"), sEmpGUID},
            {QStringLiteral("case_guid"), sCaseGUID},
            {QStringLiteral("case_input"), QStringLiteral("0")},
            {QStringLiteral("emp_select"), sParentID == kLedGroup ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("hour_rate_input"), QStringLiteral("0")}};
}

QString DeleteQuestion()
{
    return QStringLiteral("你确定要删除该计费项目吗？\r\n\r\n");
}

// Midnight is taken to mean that no time was given: 5 March 2024 at 00:00 gives "2024-03-05", at
// 14:30 "2024-03-05 14:30:00".
QString ReportDate(const QDateTime &dtValue)
{
    if (!dtValue.isValid())
        return {};
    return dtValue.time() == QTime(0, 0) ? dtValue.date().toString(QStringLiteral("yyyy-MM-dd"))
                                         : dtValue.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ReportDate(const QDate &dtValue)
{
    return dtValue.isValid() ? ReportDate(dtValue.startOfDay()) : QString();
}

QString ReportDataFile(const QString &sTempFolder, const QString &sPureGUID)
{
    return ReportRunner::DataFileName(sTempFolder, sPureGUID);
}

// The filter's employee and item status are not among the options. A null date in the filter is
// sent as an empty text, so the option is present either way.
Options ReportOptions(const LoadedFilter &cFilter, const QString &sDataFile, const QDate &dtToday)
{
    // ISO dates: the report module reads them back whatever the desktop's regional settings.
    return {{QStringLiteral("rpt_id"), kReportID},
            {QStringLiteral("query_data"), QStringLiteral("0")},
            {QStringLiteral("query_param"), QStringLiteral("0")},
            {QStringLiteral("rpt_data_file"), sDataFile},
            {QStringLiteral("from_date"), ReportDate(cFilter.dtFrom)},
            {QStringLiteral("to_date"), ReportDate(cFilter.dtTo)},
            {QStringLiteral("stat_date"), ReportDate(dtToday)},
            {QStringLiteral("case_id"), cFilter.sCaseID},
            // The viewer checks the case's right on it before the list shows.
            {QStringLiteral("case_guid"), cFilter.sCaseGUID}};
}

} // namespace phost::HourChargeMgmtRules
