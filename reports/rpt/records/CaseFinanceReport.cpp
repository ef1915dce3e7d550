// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseFinanceReport.h"

#include "IPelkHost.h"
#include "PcuDataset.h"
#include "ReportDocument.h"
#include "mduPelk.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

namespace {

// Runs the finance reports of a case through one shared sequence whose steps the modules override.
// GetReportParamUI opens the dialog with the values of FillPresets; PrepareData reads the dates,
// fetches and counts the rows, stores them through SaveRows and returns the items of FillInit as
// XML; GetReportObject hands that XML to SetReportTexts. FillInit and SetReportTexts belong
// together: an item written by the one is looked up by name in the other. Direct prints use
// BoundReport, which passes no init data.
const QString kDateRange = QStringLiteral("txtDateRange");
const QString kPrintDate = QStringLiteral("txtPrintDate");

// Ideographic spaces hold the place of a date left open in a printed period.
QString spaces(qsizetype n)
{
    return QString(n, QChar(0x3000));
}

const QString kTilde = QStringLiteral(" \uFF5E ");

// Declared ahead because CaseTransQFavor uses it above its definition; the unnamed namespace
// blocks of one source file are the same namespace.
void keepGivenWithOptions(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets, const QStringList &options);

} // namespace

CaseFinanceReport::CaseFinanceReport(const RptModuleIdentity &identity, Texts texts)
    : RptModuleBase(identity)
    , m_texts(std::move(texts))
{
}

std::optional<QDate> CaseFinanceReport::ReadDate(const QString &sText)
{
    const QString text = sText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // ISO text is tried first, then the wider conversion, whose time of day is dropped. Text that
    // neither reads counts as an open date, not as an error.
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    if (iso.isValid())
        return iso;
    if (const auto value = pelk::conv::toDateTime(text); value && value->isValid())
        return value->date();
    return std::nullopt;
}

QString CaseFinanceReport::DateText(QDate dDate)
{
    return pelk::conv::dateText(dDate);
}

void CaseFinanceReport::GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID)
{
    PcuGeneralItems params;
    if (!params.Parse(sParamXml))
        params.Reset();
    sRightKey = QStringLiteral("case.trans.view");
    sCaseGUID = params.GetItemValueByName(QStringLiteral("case_guid"));
}

void CaseFinanceReport::FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const
{
    // Only the case is taken over: dates of an earlier run are dropped and both ends start as
    // open.
    cPresets.Reset();
    cPresets.Add(QStringLiteral("case_guid"), cGiven.GetItemValueByName(QStringLiteral("case_guid")));
    cPresets.Add(QStringLiteral("from_null"), QStringLiteral("1"));
    cPresets.Add(QStringLiteral("to_null"), QStringLiteral("1"));
}

bool CaseFinanceReport::GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm)
{
    // Reset before anything can fail, so a false result is not mistaken for a cancelled dialog.
    bCanceled = false;
    return pelk::guard(m_cErr, false, [&] {
        PcuGeneralItems given;
        // Parameters that do not read are no parameters: the dialog then preselects nothing.
        if (!given.Parse(sParamXml))
            given.Reset();
        PcuGeneralItems presets;
        FillPresets(given, presets);
        // Starts as an empty string, so an answer the command leaves untouched reads as cancelled.
        QVariant answer{QString()};
        if (!Host().RunCmd(mduPelk::GenerateCmdXml(DialogCommand(), &presets), &answer, ParentForm))
            RaiseHostError();
        const QString chosen = answer.toString();
        // Cancelling is a success: the result is true, bCanceled is set and sParamXml keeps its
        // old text.
        if (chosen.isEmpty()) {
            bCanceled = true;
            return true;
        }
        PcuGeneralItems result;
        if (!result.Parse(chosen))
            result.Reset();
        QString xml;
        // The caller's text is replaced only once the new one has been written in full.
        if (result.Save(xml, QStringLiteral("row"), QStringLiteral("col")))
            sParamXml = xml;
        return true;
    });
}

QDate CaseFinanceReport::ServerDate()
{
    const QDateTime now = Host().GetServerTime();
    // The local date stands in when the host gives no valid time.
    return now.isValid() ? now.date() : QDate::currentDate();
}

void CaseFinanceReport::AddDateParams(PcuGeneralItems &cParams, std::optional<QDate> dFrom, QDate dEnd) const
{
    // An open start is an explicit empty value, never a made-up first day.
    cParams.Add(QStringLiteral("fromdate"), dFrom ? dFrom->toString(Qt::ISODate) : QString());
    cParams.Add(QStringLiteral("todate"), dEnd.toString(Qt::ISODate));
}

QString CaseFinanceReport::PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile)
{
    const QString caseGUID = cParams.GetItemValueByName(QStringLiteral("case_guid"));
    if (caseGUID.isEmpty())
        Refuse(m_texts.missingText);
    // Open and unreadable dates both arrive as nullopt. Only the end gets a substitute for the
    // query; the chosen dates are kept as they are, because PeriodText may print an open end
    // differently.
    const auto from = ReadDate(cParams.GetItemValueByName(QStringLiteral("from_date")));
    const auto to = ReadDate(cParams.GetItemValueByName(QStringLiteral("to_date")));
    // Every module ends an open period on the server's date: the end is inclusive by whole days.
    const QDate end = to ? *to : ServerDate();

    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), caseGUID);
    params.Add(QStringLiteral("empguid"), Host().GetCurrentEmpGUID());
    // The overrides decide which dates the function receives: the balance lists and the bill send
    // the end alone.
    AddDateParams(params, from, end);
    const QString dataXml = GetData(m_texts.funcName, params, false);
    // The answer of no rows still carries its header row: counted, not compared with an empty text.
    PcuDataset rows;
    rows.AddData(QStringLiteral("data"), dataXml);
    // EmptyText is given the end actually used, so a refusal can name the day even when none was
    // chosen.
    if (dataXml.isEmpty() || rows.GetDataRowCount(QStringLiteral("data")) <= 0)
        Refuse(EmptyText(end));
    // Comes after the refusals, so a report without rows writes nothing to the data file.
    SaveRows(dataXml, sDataFile);

    PcuGeneralItems init;
    FillInit(init, caseGUID, from, to, end);
    QString xml;
    // Without items the text stays empty, which GetReportObject reads as no init data; an empty
    // result is therefore not a failure.
    if (init.Count() > 0 && !init.Save(xml, QStringLiteral("row"), QStringLiteral("col")))
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法写入报表的初始数据。"));
    return xml;
}

void CaseFinanceReport::FillInit(PcuGeneralItems &cInit, const QString &, std::optional<QDate> dFrom,
                                 std::optional<QDate> dTo, QDate dEnd)
{
    // This version needs no case GUID; the bill and the payment log use it to look up the client.
    cInit.Add(QStringLiteral("daterange"), PeriodText(dFrom, dTo, dEnd));
}

void CaseFinanceReport::AddClientAddress(PcuGeneralItems &cItems, const QString &sCaseGUID)
{
    // The lookup never fails the report: without a client the block stays out, and a client the
    // employee may not read prints what the contacts engine answers, or nothing.
    QString contactGUID;
    // The two lookups are caught separately: if this one fails there is no client and nothing is
    // added, while a failure of the second still leaves the client's GUID to pass on.
    try {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sCaseGUID);
        params.Add(QStringLiteral("type"), QStringLiteral("4"));
        const QString row = GetData(QStringLiteral("case.getcasecontactitembytype"), params, true);
        if (!row.isEmpty() && params.Parse(row))
            contactGUID = params.GetItemValueByName(QStringLiteral("contact_guid"));
    } catch (...) {
        contactGUID.clear();
    }
    if (contactGUID.isEmpty())
        return;
    QString contactID, zipcode, address, name;
    try {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), contactGUID);
        params.Add(QStringLiteral("empguid"), Host().GetCurrentEmpGUID());
        const QString row = GetData(QStringLiteral("con.getcontactitem"), params, true);
        if (!row.isEmpty() && params.Parse(row)) {
            contactID = params.GetItemValueByName(QStringLiteral("contact_id"));
            zipcode = params.GetItemValueByName(QStringLiteral("zipcode"));
            address = params.GetItemValueByName(QStringLiteral("address"));
            name = params.GetItemValueByName(QStringLiteral("display_name"));
        }
    } catch (...) {
        // Cleared together, as an error between the four reads could otherwise leave half an
        // address.
        contactID.clear();
        zipcode.clear();
        address.clear();
        name.clear();
    }
    // From here on all five items are added, empty or not.
    cItems.Add(QStringLiteral("contact_guid"), contactGUID);
    cItems.Add(QStringLiteral("contact_id"), contactID);
    cItems.Add(QStringLiteral("name"), name);
    cItems.Add(QStringLiteral("zipcode"), zipcode);
    cItems.Add(QStringLiteral("address"), address);
}

void CaseFinanceReport::SetReportTexts(pelk::report::ReportDocument &cReport, const PcuGeneralItems &cInit)
{
    if (!cReport.setText(kDateRange, cInit.GetItemValueByName(QStringLiteral("daterange"))))
        throw pelk::Error(pelk::ErrorNumber::Internal, cReport.lastError());
    // A module whose ShowsPrintDate answers false needs no txtPrintDate field in its layout;
    // asking for a field that is refused would throw.
    if (ShowsPrintDate() && !cReport.setText(kPrintDate, DateText(ServerDate())))
        throw pelk::Error(pelk::ErrorNumber::Internal, cReport.lastError());
}

void CaseFinanceReport::SaveRows(const QString &sDataXml, const QString &sDataFile)
{
    PcuDataset data;
    if (!data.AddData(QStringLiteral("data"), sDataXml))
        data.RaiseLastError();
    if (!data.SaveDataToMDBTable(QStringLiteral("data"), sDataFile, QStringLiteral("D_DATA")))
        data.RaiseLastError();
}

QString CaseFinanceReport::EmptyText(QDate) const
{
    return m_texts.emptyText;
}

bool CaseFinanceReport::GetReportObject(const QString &, QObject *&cObj, const QString &sRptObjInitDataXml)
{
    return pelk::guard(m_cErr, false, [&] {
        // Held by the unique_ptr until everything has succeeded, so a throw from the texts or the
        // paper frees the document and leaves cObj unchanged.
        auto report = std::make_unique<pelk::report::ReportDocument>(
            pelk::report::ReportLayout::fromResource(Identity().layout));
        PcuGeneralItems init;
        // Empty and unreadable init data are treated alike: SetReportTexts still runs, with no
        // items.
        if (sRptObjInitDataXml.isEmpty() || !init.Parse(sRptObjInitDataXml))
            init.Reset();
        SetReportTexts(*report, init);
        if (!report->setPaper(QStringLiteral("A4"), report->layout().orientation))
            throw pelk::Error(pelk::ErrorNumber::Internal, report->lastError());
        // Ownership passes to the caller here; BoundReport takes it up again in a unique_ptr.
        cObj = report.release();
        return true;
    });
}

std::unique_ptr<pelk::report::ReportDocument> CaseFinanceReport::BoundReport(const QString &sParamXml,
                                                                             const QString &sDataFile)
{
    QObject *object = nullptr;
    // No init data: a direct print shows no period.
    if (!GetReportObject(sParamXml, object, QString()))
        RaiseLastError();
    // Owned from here on, so the errors below do not leak the document.
    std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
    if (!report->setDataFile(sDataFile))
        throw pelk::Error(pelk::ErrorNumber::Internal, report->lastError());
    // Replaces the orientation GetReportObject took from the layout, so a direct print can lie
    // differently on the paper from the same report in a viewer.
    if (!report->setPaper(QStringLiteral("A4"), PrintOrientation()))
        throw pelk::Error(pelk::ErrorNumber::Internal, report->lastError());
    return report;
}

void CaseFinanceReport::PrintNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                                  qint32 nCopies)
{
    // Errors are thrown to the caller here, whereas PrintReportTo below runs the same steps under
    // guard.
    auto report = BoundReport(sParamXml, sDataFile);
    if (!report->print(sPrinterName, nCopies))
        throw pelk::Error(pelk::ErrorNumber::Internal, report->lastError());
}

bool CaseFinanceReport::PrintReportTo(const QString &sParamXml, const QString &sDataFile, QPrinter &cPrinter,
                                      qint32 nCopies)
{
    return pelk::guard(m_cErr, false, [&] {
        auto report = BoundReport(sParamXml, sDataFile);
        if (!report->print(cPrinter, nCopies))
            throw pelk::Error(pelk::ErrorNumber::Internal, report->lastError());
        return true;
    });
}

CaseTransExpense::CaseTransExpense()
    : CaseFinanceReport(*FindRptModuleIdentity(QStringLiteral("CaseTransExpense")),
                        {QStringLiteral("case.rpt.getcasetransexpense"),
                         QStringLiteral("缺少生成卷宗办公费用支出统计的关键参数。"),
                         QStringLiteral("指定卷宗时间范围内没有发生办案费用。")})
{
}

QString CaseTransExpense::PeriodText(std::optional<QDate> dFrom, std::optional<QDate> dTo, QDate) const
{
    // The tilde belongs to the start: with both dates it stands between them, and with an open
    // start only three spaces precede the end.
    const QString start = dFrom ? DateText(*dFrom) + kTilde : spaces(3);
    // An open end stays blank on paper, although the rows were fetched up to the server's date;
    // that is why dEnd is ignored.
    return start + (dTo ? DateText(*dTo) : spaces(3));
}

CaseTransQFavor::CaseTransQFavor()
    : CaseFinanceReport(*FindRptModuleIdentity(QStringLiteral("CaseTransQFavor")),
                        {QStringLiteral("case.rpt.getcasetransqfavor"),
                         QStringLiteral("缺少生成卷宗财务往来记录的关键参数。"),
                         QStringLiteral("该卷宗在指定时间范围内没有发生财务往来。")})
{
}

// The tilde stands here even with an open start, after four spaces.
QString CaseTransQFavor::PeriodText(std::optional<QDate> dFrom, std::optional<QDate>, QDate dEnd) const
{
    // The end always shows: the server's date when none was chosen.
    return (dFrom ? DateText(*dFrom) : spaces(4)) + kTilde + DateText(dEnd);
}

void CaseTransQFavor::FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const
{
    // An earlier run's case and dates preset the dialog.
    keepGivenWithOptions(cGiven, cPresets, {QStringLiteral("from_null"), QStringLiteral("to_null")});
}

namespace {

// The given items kept, the dialog's options set or added in this order.
void keepGivenWithOptions(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets, const QStringList &options)
{
    QString given;
    cPresets.Reset();
    // The items are copied by saving and parsing them again. With nothing given, or if the copy
    // does not parse, the presets hold the options alone.
    if (cGiven.Count() > 0 && cGiven.Save(given, QStringLiteral("row"), QStringLiteral("col")) && !cPresets.Parse(given))
        cPresets.Reset();
    // Set rather than simply added, because an earlier answer may already hold from_null or
    // to_null; its value is then replaced by "1".
    for (const QString &option : options)
        cPresets.SetItemValueByNameAdd(option, QStringLiteral("1"));
}

} // namespace

// The refusal for a missing case is built from the module's title. The empty text stays blank
// because EmptyText is overridden below and makes its own from the closing words.
CaseTransBalanceList::CaseTransBalanceList(const RptModuleIdentity &identity, const QString &sFuncName,
                                           QString sClosingWords)
    : CaseFinanceReport(identity, {sFuncName, QStringLiteral("缺少生成") + identity.title + QStringLiteral("的关键参数。"), {}})
    , m_closingWords(std::move(sClosingWords))
{
}

QString CaseTransBalanceList::PeriodText(std::optional<QDate>, std::optional<QDate>, QDate dEnd) const
{
    // Only the end is named, as a balance has no start; a chosen start is ignored.
    return QStringLiteral("截至 ") + DateText(dEnd);
}

void CaseTransBalanceList::FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const
{
    // disable_from goes with AddDateParams below, which never sends a start.
    keepGivenWithOptions(cGiven, cPresets,
                         {QStringLiteral("from_null"), QStringLiteral("to_null"), QStringLiteral("disable_from")});
}

void CaseTransBalanceList::AddDateParams(PcuGeneralItems &cParams, std::optional<QDate>, QDate dEnd) const
{
    // fromdate is left out altogether, unlike the base version, which sends it as an empty value
    // when the start is open.
    cParams.Add(QStringLiteral("todate"), dEnd.toString(Qt::ISODate));
}

void CaseTransBalanceList::SaveRows(const QString &sDataXml, const QString &sDataFile)
{
    PcuDataset data;
    if (!data.AddData(QStringLiteral("data"), sDataXml))
        data.RaiseLastError();
    // The same rows twice: the detail and the summary band read a table each.
    for (const char *table : {"D_DATA", "D_DATA_SUB"})
        if (!data.SaveDataToMDBTable(QStringLiteral("data"), sDataFile, QString::fromLatin1(table)))
            data.RaiseLastError();
}

QString CaseTransBalanceList::EmptyText(QDate dEnd) const
{
    // For the payables this reads "该卷宗截至", the end date and "没有应付帐款。".
    return QStringLiteral("该卷宗截至") + DateText(dEnd) + m_closingWords;
}

CaseTransPayable::CaseTransPayable()
    : CaseTransBalanceList(*FindRptModuleIdentity(QStringLiteral("CaseTransPayable")),
                           QStringLiteral("case.rpt.getcasetranspayable"), QStringLiteral("没有应付帐款。"))
{
}

CaseTransRecvable::CaseTransRecvable()
    : CaseTransBalanceList(*FindRptModuleIdentity(QStringLiteral("CaseTransRecvable")),
                           QStringLiteral("case.rpt.getcasetransrecvable"), QStringLiteral("没有应收帐款。"))
{
}

namespace {

void setTexts(pelk::report::ReportDocument &cReport, const std::vector<std::pair<QString, QString>> &texts)
{
    // Stops at the first text the layout refuses. The fields before it are already set, but
    // GetReportObject then discards the whole document.
    for (const auto &[name, value] : texts)
        if (!cReport.setText(name, value))
            throw pelk::Error(pelk::ErrorNumber::Internal, cReport.lastError());
}

} // namespace

CaseTransBill::CaseTransBill()
    : CaseFinanceReport(*FindRptModuleIdentity(QStringLiteral("CaseTransBill")),
                        {QStringLiteral("case.rpt.getcasetransbill"), QStringLiteral("缺少生成客户账单的关键参数。"),
                         QStringLiteral("该卷宗在指定范围内没有收费项目。")})
{
}

void CaseTransBill::FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const
{
    // The bill's dialog receives the case alone, without the options for an open start or end.
    cPresets.Reset();
    cPresets.Add(QStringLiteral("case_guid"), cGiven.GetItemValueByName(QStringLiteral("case_guid")));
}

void CaseTransBill::AddDateParams(PcuGeneralItems &cParams, std::optional<QDate>, QDate dEnd) const
{
    // The bill covers everything up to the end day, so a start in the parameters has no effect.
    cParams.Add(QStringLiteral("todate"), dEnd.toString(Qt::ISODate));
}

void CaseTransBill::FillInit(PcuGeneralItems &cInit, const QString &sCaseGUID, std::optional<QDate>,
                             std::optional<QDate>, QDate)
{
    // No daterange is written, and SetReportTexts below asks for none.
    AddClientAddress(cInit, sCaseGUID);
}

void CaseTransBill::SetReportTexts(pelk::report::ReportDocument &cReport, const PcuGeneralItems &cInit)
{
    // Read once for both date fields, so they cannot differ when the day changes between two
    // calls.
    const QString today = DateText(ServerDate());
    setTexts(cReport, {{QStringLiteral("txtZipCode"), cInit.GetItemValueByName(QStringLiteral("zipcode"))},
                       {QStringLiteral("txtAddress"), cInit.GetItemValueByName(QStringLiteral("address"))},
                       {QStringLiteral("txtName"), cInit.GetItemValueByName(QStringLiteral("name"))},
                       {QStringLiteral("txtContactID"), cInit.GetItemValueByName(QStringLiteral("contact_id"))},
                       {kPrintDate, today},
                       {QStringLiteral("txtPrintDate2"), today}});
}

CaseTransPayLog::CaseTransPayLog()
    : CaseFinanceReport(*FindRptModuleIdentity(QStringLiteral("CaseTransPayLog")),
                        {QStringLiteral("case.rpt.getcasetranspaylog"), QStringLiteral("缺少生成客户交费记录的关键参数。"),
                         QStringLiteral("在指定时间范围内没有客户交费记录。")})
{
}

QString CaseTransPayLog::PeriodText(std::optional<QDate> dFrom, std::optional<QDate> dTo, QDate) const
{
    // Built like the expense report's period: an open start drops the tilde and an open end prints
    // as spaces.
    const QString start = dFrom ? DateText(*dFrom) + kTilde : spaces(3);
    return start + (dTo ? DateText(*dTo) : spaces(3));
}

void CaseTransPayLog::FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const
{
    // An earlier answer shows its case and range again; nothing else travels on.
    cPresets.Reset();
    cPresets.Add(QStringLiteral("case_guid"), cGiven.GetItemValueByName(QStringLiteral("case_guid")));
    // Both options are "1" even when the dates added below are filled.
    cPresets.Add(QStringLiteral("from_null"), QStringLiteral("1"));
    cPresets.Add(QStringLiteral("to_null"), QStringLiteral("1"));
    cPresets.Add(QStringLiteral("from_date"), cGiven.GetItemValueByName(QStringLiteral("from_date")));
    cPresets.Add(QStringLiteral("to_date"), cGiven.GetItemValueByName(QStringLiteral("to_date")));
}

void CaseTransPayLog::FillInit(PcuGeneralItems &cInit, const QString &sCaseGUID, std::optional<QDate> dFrom,
                               std::optional<QDate> dTo, QDate dEnd)
{
    cInit.Add(QStringLiteral("daterange"), PeriodText(dFrom, dTo, dEnd));
    // Adds up to five client items, of which SetReportTexts below prints the name and the contact
    // number.
    AddClientAddress(cInit, sCaseGUID);
}

void CaseTransPayLog::SetReportTexts(pelk::report::ReportDocument &cReport, const PcuGeneralItems &cInit)
{
    // In a direct print, which has no init data, only the print date has a value to show.
    setTexts(cReport, {{kDateRange, cInit.GetItemValueByName(QStringLiteral("daterange"))},
                       {kPrintDate, DateText(ServerDate())},
                       {QStringLiteral("txtName"), cInit.GetItemValueByName(QStringLiteral("name"))},
                       {QStringLiteral("txtContactID"), cInit.GetItemValueByName(QStringLiteral("contact_id"))}});
}
