// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseHourChargeList.h"

#include "IPelkHost.h"
#include "PcuDataset.h"
#include "ReportDocument.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QCoreApplication>

#include <memory>

namespace {

const QString kCaseText = QStringLiteral("txtCaseID");
const QString kFromText = QStringLiteral("txtFromDate");
const QString kToText = QStringLiteral("txtToDate");
const QString kStatText = QStringLiteral("txtStatDate");

// The list last exported in this process, laid out. The statistics run exports the list and then
// shows it: the viewer's module takes this one, with the same texts, and binds the same data file
// again, instead of laying the same rows out a second time. Handed over once, or dropped.
std::unique_ptr<pelk::report::ReportDocument> &exportedList()
{
    static std::unique_ptr<pelk::report::ReportDocument> kept;
    static const bool cleared = [] {
        // Gone before the application's fonts are.
        qAddPostRoutine([] { exportedList().reset(); });
        return true;
    }();
    Q_UNUSED(cleared);
    return kept;
}

bool sameTexts(pelk::report::ReportDocument &a, pelk::report::ReportDocument &b)
{
    for (const QString &name : {kCaseText, kFromText, kToText, kStatText})
        if (a.text(name) != b.text(name))
            return false;
    return a.paper() == b.paper() && a.orientation() == b.orientation();
}

// A date of the parameters (ISO, with or without its time) as the page shows it; nothing for a text
// that is no date.
std::optional<QString> shownDate(const QString &sText)
{
    const auto value = pelk::conv::toDateTime(sText.trimmed());
    if (!value || !value->isValid())
        return std::nullopt;
    return pelk::conv::dateText(value->date());
}

[[noreturn]] void refuse(const QString &sText)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sText);
}

} // namespace

CaseHourChargeList::CaseHourChargeList()
    : RptModuleBase(*FindRptModuleIdentity(QStringLiteral("CaseHourChargeList")))
{
}

void CaseHourChargeList::GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID)
{
    PcuGeneralItems params;
    if (!params.Parse(sParamXml))
        params.Reset();
    sRightKey = QStringLiteral("case.trans.view");
    sCaseGUID = params.GetItemValueByName(QStringLiteral("case_guid"));
}

bool CaseHourChargeList::GetReportParamUI(QString &, bool &, QWidget *)
{
    m_cErr.Clear();
    return true;
}

bool CaseHourChargeList::GetReportObject(const QString &sParamXml, QObject *&cObj, const QString &)
{
    return pelk::guard(m_cErr, false, [&] {
        PcuGeneralItems params;
        QString why;
        if (!params.Parse(sParamXml, false, QStringLiteral("col"), &why))
            refuse(why);
        // The start may be open; the end and the statistics date must be dates. An open end is the
        // billable-hour window's picker without a value: it prints as an open end.
        const QString from = params.GetItemValueByName(QStringLiteral("from_date"));
        const QString to = params.GetItemValueByName(QStringLiteral("to_date"));
        const QString stat = params.GetItemValueByName(QStringLiteral("stat_date"));
        const auto toText = to.trimmed().isEmpty() ? std::optional<QString>(QString()) : shownDate(to);
        if (!toText)
            refuse(QStringLiteral("统计截止日期不是有效的日期：") + to);
        const auto statText = shownDate(stat);
        if (!statText)
            refuse(QStringLiteral("统计日期不是有效的日期：") + stat);
        auto report = std::make_unique<pelk::report::ReportDocument>(
            pelk::report::ReportLayout::fromResource(Identity().layout));
        for (const auto &[name, value] :
             {std::pair{kFromText, shownDate(from).value_or(from)}, std::pair{kToText, *toText},
              std::pair{kStatText, *statText},
              std::pair{kCaseText, params.GetItemValueByName(QStringLiteral("case_id"))}})
            if (!report->setText(name, value))
                refuse(report->lastError());
        if (!report->setPaper(QStringLiteral("A4"), pelk::report::Orientation::Portrait))
            refuse(report->lastError());
        std::unique_ptr<pelk::report::ReportDocument> exported = std::move(exportedList());
        if (exported && sameTexts(*exported, *report))
            report = std::move(exported);
        cObj = report.release();
        return true;
    });
}

QString CaseHourChargeList::PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile)
{
    const QString caseGUID = cParams.GetItemValueByName(QStringLiteral("case_guid"));
    if (caseGUID.trimmed().isEmpty())
        Refuse(QStringLiteral("缺少生成小时计费收费明细的关键参数。"));
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), caseGUID);
    // The intake sheet's functions: only what this employee may view of the case.
    params.Add(QStringLiteral("empguid"), Host().GetCurrentEmpGUID());
    const QString caseRow = GetData(QStringLiteral("case.rpt.getcaseinfobyguid"), params, true);
    if (caseRow.isEmpty())
        Refuse(QStringLiteral("该卷宗信息不存在(GUID='") + caseGUID + QStringLiteral("')"));
    const QString contacts = GetData(QStringLiteral("case.rpt.getcasecontactbyguid"), params, false);

    PcuDataset data;
    data.AddData(QStringLiteral("case"), QString());
    if (!data.AddDataRow(QStringLiteral("case"), caseRow))
        data.RaiseLastError();
    if (!data.AddData(QStringLiteral("contact"), contacts))
        data.RaiseLastError();
    if (!data.SaveDataToMDBTable(QStringLiteral("case"), sDataFile, QStringLiteral("D_CHARGELIST")))
        data.RaiseLastError();
    if (!data.SaveDataToMDBTable(QStringLiteral("contact"), sDataFile, QStringLiteral("D_CASEINFO_CONTACT")))
        data.RaiseLastError();
    // The report object takes nothing from the data step.
    return {};
}

std::unique_ptr<pelk::report::ReportDocument> CaseHourChargeList::BoundReport(const QString &sParamXml,
                                                                              const QString &sDataFile)
{
    QObject *object = nullptr;
    if (!GetReportObject(sParamXml, object, QString()))
        RaiseLastError();
    std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
    if (!report->setDataFile(sDataFile))
        refuse(report->lastError());
    return report;
}

bool CaseHourChargeList::ExportReport(const QString &sParamXml, const QString &sDataFile, const QString &sFileName,
                                      qint32 nFormat)
{
    return pelk::guard(m_cErr, false, [&] {
        if (nFormat != kFormatPdf)
            refuse(QStringLiteral("不支持该导出格式（%1），小时计费收费明细只能导出为PDF文件。").arg(nFormat));
        if (sFileName.trimmed().isEmpty())
            refuse(QStringLiteral("没有指定导出文件。"));
        auto report = BoundReport(sParamXml, sDataFile);
        // The document writes a file beside the target and renames it once complete: a failed export
        // leaves nothing under the caller's name.
        if (!report->exportPdf(sFileName))
            refuse(report->lastError());
        exportedList() = std::move(report);
        return true;
    });
}

void CaseHourChargeList::PrintNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                                   qint32 nCopies)
{
    auto report = BoundReport(sParamXml, sDataFile);
    // A direct print is landscape, the viewer and the export portrait.
    if (!report->setPaper(QStringLiteral("A4"), pelk::report::Orientation::Landscape))
        refuse(report->lastError());
    if (!report->print(sPrinterName, nCopies))
        refuse(report->lastError());
}

bool CaseHourChargeList::PrintReportTo(const QString &sParamXml, const QString &sDataFile, QPrinter &cPrinter,
                                       qint32 nCopies)
{
    return pelk::guard(m_cErr, false, [&] {
        auto report = BoundReport(sParamXml, sDataFile);
        if (!report->setPaper(QStringLiteral("A4"), pelk::report::Orientation::Landscape))
            refuse(report->lastError());
        if (!report->print(cPrinter, nCopies))
            refuse(report->lastError());
        return true;
    });
}
