// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseSfbT3Report.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "ReportDocument.h"
#include "SfbT3Data.h"
#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

namespace {

// The two lines for writing the period by hand, blanked when the period's title prints.
const QStringList kHandTexts{QStringLiteral("txtHandYear"), QStringLiteral("txtHandPeriod")};

// Marked noreturn so that a failed step ends right at the call; the callers carry on below it as
// if the step had succeeded.
[[noreturn]] void fail(const QString &sText)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sText);
}

} // namespace

CaseSfbT3Report::CaseSfbT3Report()
    : RptModuleBase(*FindRptModuleIdentity(QStringLiteral("CaseSFB_T3")))
{
}

// Both outputs are emptied, not left alone, so no value the caller had in them can pass for a
// right or a case of this report.
void CaseSfbT3Report::GetReportCaseRight(const QString &, QString &sRightKey, QString &sCaseGUID)
{
    sRightKey.clear();
    sCaseGUID.clear();
}

QString CaseSfbT3Report::ModuleObject() const
{
    // The class is spelled CAseSFB_T3; callers create it by this name.
    return QStringLiteral("PelkRptService.CaseSFB_T3");
}

// Builds the single row in two layers, first the folded statistics and then the user's figures
// over them, and saves it as "D_DATA". The period's title is also returned as initial data, which
// GetReportObject reads to decide about the handwriting lines.
QString CaseSfbT3Report::PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile)
{
    // A missing or unreadable year or mode becomes 0, and PeriodOf answers 0 with an empty period.
    const qint32 year = ThisUtils::StrToLong(cParams.GetItemValueByName(QStringLiteral("year")), 0);
    const qint32 mode = ThisUtils::StrToLong(cParams.GetItemValueByName(QStringLiteral("year_mode")), 0);
    const SfbT3Data::Period period = SfbT3Data::PeriodOf(year, mode);
    PcuGeneralItems row;
    // Without a year there is nothing to count: the row holds the user's figures alone.
    if (year > 0) {
        PcuGeneralItems params;
        // A valid year with an unknown mode still runs the statistics, with both dates sent as
        // empty texts.
        params.Add(QStringLiteral("fromdate"), period.from.isValid() ? period.from.toString(Qt::ISODate) : QString());
        params.Add(QStringLiteral("todate"), period.to.isValid() ? period.to.toString(Qt::ISODate) : QString());
        // No department is chosen anywhere: the whole firm.
        params.Add(QStringLiteral("deptguid"), QString());
        // The function asks the logged-on employee's right to the report itself.
        params.Add(QStringLiteral("empguid"), Host().GetCurrentEmpGUID());
        SfbT3Data::Fold(GetData(QStringLiteral("case.rpt.sfb_t3"), params, false), row);
    }
    // Must follow the fold: the user's figures replace folded ones of the same name, and the
    // closing balance is worked out from the result.
    SfbT3Data::AddUserFigures(row, cParams, year, period);
    QString rowXml;
    if (!row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")))
        fail(QStringLiteral("无法写入报表数据。"));
    PcuDataset data;
    data.AddData(QStringLiteral("D"), QString());
    if (!data.AddDataRow(QStringLiteral("D"), rowXml) ||
        !data.SaveDataToMDBTable(QStringLiteral("D"), sDataFile, QStringLiteral("D_DATA")))
        data.RaiseLastError();
    PcuGeneralItems init;
    init.Add(QStringLiteral("date_title"), period.title);
    QString initXml;
    if (!init.Save(initXml, QStringLiteral("row"), QStringLiteral("col")))
        fail(QStringLiteral("无法写入报表的初始数据。"));
    return initXml;
}

// The report stays in the unique_ptr until every setting has succeeded, so a failure destroys it
// and leaves cObj unset. On success the caller takes ownership of the released object.
bool CaseSfbT3Report::GetReportObject(const QString &, QObject *&cObj, const QString &sRptObjInitDataXml)
{
    return pelk::guard(m_cErr, false, [&] {
        auto report = std::make_unique<pelk::report::ReportDocument>(
            pelk::report::ReportLayout::fromResource(Identity().layout));
        PcuGeneralItems init;
        // Initial data that is empty or does not parse counts as having no title, and the lines
        // for writing by hand then stay on the form.
        if (sRptObjInitDataXml.isEmpty() || !init.Parse(sRptObjInitDataXml))
            init.Reset();
        if (!init.GetItemValueByName(QStringLiteral("date_title")).isEmpty())
            for (const QString &name : kHandTexts)
                if (!report->setText(name, QStringLiteral(" ")))
                    fail(report->lastError());
        if (!report->setPaper(QStringLiteral("A4"), pelk::report::Orientation::Landscape))
            fail(report->lastError());
        cObj = report.release();
        return true;
    });
}

// GetReportObject reports failure by returning false, which is turned back into an exception here.
// The released pointer goes straight into a unique_ptr again, so a failing setDataFile does not
// leak the report.
std::unique_ptr<pelk::report::ReportDocument> CaseSfbT3Report::BoundReport(const QString &sDataFile)
{
    QObject *object = nullptr;
    if (!GetReportObject(QString(), object, QString()))
        RaiseLastError();
    std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
    if (!report->setDataFile(sDataFile))
        fail(report->lastError());
    return report;
}

// Errors leave this method as exceptions, whereas PrintReportTo catches them in its guard and
// returns false.
void CaseSfbT3Report::PrintNoUI(const QString &, const QString &sDataFile, const QString &sPrinterName,
                                qint32 nCopies)
{
    auto report = BoundReport(sDataFile);
    if (!report->print(sPrinterName, nCopies))
        fail(report->lastError());
}

// The error is recorded in m_cErr. The report is bound inside the guard, so a layout or data file
// that cannot be used ends in the same false result as a failed print.
bool CaseSfbT3Report::PrintReportTo(const QString &, const QString &sDataFile, QPrinter &cPrinter, qint32 nCopies)
{
    return pelk::guard(m_cErr, false, [&] {
        auto report = BoundReport(sDataFile);
        if (!report->print(cPrinter, nCopies))
            fail(report->lastError());
        return true;
    });
}
