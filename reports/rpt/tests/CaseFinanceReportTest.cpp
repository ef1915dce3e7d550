// SPDX-License-Identifier: GPL-3.0-or-later
// The finance reports' frame over a scripted host and engine: the case-and-date dialog's presets and
// answers, the dates the functions get, the period texts through the init data into the report, the
// refusals, and a direct print to a PDF printer.
#include "CaseFinanceReport.h"
#include "RptModules.h"

#include "IPdaeDataAccess.h"
#include "IPelkRptCaseRight.h"
#include "InputTestHost.h"
#include "PcuGeneralItems.h"
#include "ReportDocument.h"
#include "ReportTestSupport.h"

#include "DbConnection.h"
#include "DbRecordset.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <memory>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace casefinancereporttest {

namespace {

// Runs the finance report modules against an engine and a host that answer from memory, and checks
// what the modules send and what they print. A test sets the engine's answers, gets a module from
// Make, lets PrepareReportData write the data file at File() and fill the init data, then hands
// that init data to GetReportObject or prints the file directly. The order matters, since report
// and print work on what the preparation wrote. Engine, host and directory belong to the fixture,
// so they outlive the modules, which are locals of the tests.
const QString kCase = QStringLiteral("{0F000000-0000-0000-0000-0000000000CA}");
const QString kEmp = QStringLiteral("{0F000000-0000-0000-0000-0000000000E1}");
// An open end of a period is printed as ideographic spaces: three in the expenses and the payment
// log, four for the open start of the transactions record. The two constants are therefore not
// interchangeable in the expected texts.
const QString kIdeo3 = QString(3, QChar(0x3000));
const QString kIdeo4 = QString(4, QChar(0x3000));

// Answers every function with the rows it holds and records the parameters of each call.
class RowsEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)
public:
    // The answer to a function without an entry in answers. A test that sets nothing else gives
    // these rows to whatever the module asks for, contact lookups included.
    QString rows;
    QHash<QString, QString> answers; // by function, in place of the rows
    // A function named here returns false after its call is recorded, even when answers has a text
    // for it, and the output string is left untouched.
    QSet<QString> failing;
    // One text per call, in call order. The list grows until a test clears it, so a loop over
    // several classes has to clear it or allow for the calls of the class before.
    QStringList calls;

    // These calls refuse, so a module that took its data by one of them instead of
    // SimpleGetDataItem would get none.
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml, bool) override
    {
        // The four parameters are written in this fixed order, whatever order the module added
        // them in, so that a whole call can be compared as one text. Other parameters are not
        // recorded.
        QString call = sFuncName;
        for (const char *name : {"guid", "empguid", "fromdate", "todate"})
            call += u'|' + QString::fromLatin1(name) + u'=' + cParams->GetItemValueByName(QString::fromLatin1(name));
        calls << call;
        if (failing.contains(sFuncName))
            return false;
        // Presence decides, not content: an empty text under a function's name is an answer of its
        // own, used for a case without a client, and does not fall back to the rows.
        sDataXml = answers.contains(sFuncName) ? answers.value(sFuncName) : rows;
        return true;
    }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *, QString *, bool) override { return false; }
    QString GetLastError() const override { return {}; }
    bool IsConnectionOK() const override { return true; }
};

// Fixes what would otherwise differ between runs: the clock, the employee and the folder of the
// report data. An open end date therefore comes out as 2026-05-20 in the expected calls.
class FinanceHost : public InputTestHost
{
public:
    // The time of day is 15:30 while the expected texts hold the bare date, so a module that let
    // the time through would fail the comparisons.
    QDateTime now = QDateTime(QDate(2026, 5, 20), QTime(15, 30));
    QDateTime GetServerTime() override { return now; }
    QString GetCurrentEmpGUID() override { return kEmp; }
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        // The specifier is matched in any letter case and other specifiers go to the base host.
        // The slash at the end belongs to the answer, so a file name can follow it directly.
        if (sDataSpecifier.compare(QStringLiteral("@sysdatafolder"), Qt::CaseInsensitive) != 0)
            return InputTestHost::QueryData(sDataSpecifier, sResult);
        sResult = QStringLiteral(PELK_REPORT_DATA_DIR "/");
        return true;
    }
};

// Row 0 is the header row of an engine answer and is no data: the balance list test finds two rows
// in a table, not three. The payable amounts add up to 112.35 (12.30 + 100.05), which the period
// test looks for in the exported expenses.
const char *const kTwoRows = R"(<data>
    <row index="0"><col name="trans_desc" value="text"/></row>
    <row index="1"><col name="case_guid" value="{C}"/><col name="trans_date" value="2026-05-01"/><col name="trans_desc" value="复印费"/><col name="payable_amt" value="12.30"/><col name="recvable_amt" value="0.1"/></row>
    <row index="2"><col name="case_guid" value="{C}"/><col name="trans_date" value="2026-05-02"/><col name="trans_desc" value="差旅费"/><col name="payable_amt" value="100.05"/><col name="recvable_amt" value="0.2"/></row>
</data>)";

// Both dates are present as items even for an open end, then with an empty value. The four values
// go in with one arg call, which replaces the markers in a single pass, so a value put in is not
// searched for markers again.
QString params(const QString &from, const QString &to)
{
    return QStringLiteral("<row><col name='emp_guid' value='%1'/><col name='case_guid' value='%2'/>"
                          "<col name='from_date' value='%3'/><col name='to_date' value='%4'/></row>")
        .arg(kEmp, kCase, from, to);
}

class CaseFinanceReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no module is asked to write
        // into a directory that could not be made.
        ASSERT_TRUE(dir.isValid());
        // The host holds the engine by address. It is declared after the engine in the fixture and
        // so is destroyed before it.
        host.dataAccess = &engine;
        engine.rows = QString::fromUtf8(kTwoRows);
    }

    // The result is null when the name gives no CaseFinanceReport. The host is set before the
    // caller gets the module, because the server time, the employee and the engine come from it.
    std::unique_ptr<CaseFinanceReport> Make(const char *cls)
    {
        std::unique_ptr<CaseFinanceReport> module(
            qobject_cast<CaseFinanceReport *>(CreateRptModule(QString::fromLatin1(cls))));
        if (module)
            module->SetHostObject(&host);
        return module;
    }

    // The same path at each call, so a later PrepareReportData in a test writes where the earlier
    // one did. A test that must know which call made the file removes it first.
    QString File() const { return dir.filePath(QStringLiteral("rpt.tmp")); }

    QTemporaryDir dir;
    RowsEngine engine;
    FinanceHost host;
};

} // namespace

TEST_F(CaseFinanceReportTest, TheDialogIsTheCaseAndDateCommandAndItsAnswerBecomesTheParameters)
{
    const QString given = QStringLiteral("<row><col name='rpt_id' value='x'/><col name='case_guid' value='%1'/>"
                                         "<col name='from_date' value='2026-01-01'/></row>")
                              .arg(kCase);
    // This answer has its attributes in single quotes and the saved text below has them in double
    // quotes, so the comparison shows that the module parses the answer and writes it anew instead
    // of handing it through. The rpt_id of the given parameters is gone afterwards: the answer
    // replaces them as a whole.
    const QString chosen = QStringLiteral("<row><col name='emp_guid' value='{E}'/><col name='case_guid' value='{C}'/>"
                                          "<col name='from_date' value='2026-01-01'/><col name='to_date' value=''/></row>");
    const QString saved = QStringLiteral("<row><col name=\"emp_guid\" value=\"{E}\"/><col name=\"case_guid\" value=\"{C}\"/>"
                                         "<col name=\"from_date\" value=\"2026-01-01\"/><col name=\"to_date\" value=\"\"/></row>");
    struct Row
    {
        const char *name;
        const char *cls;
        QString given;
        bool ok;
        QString answer;
        QString error;
        QStringList sent; // the options, in order
        bool canceled;
        QString after;
    };
    // The expenses do not send on the from date they were given, just the case and the two null
    // flags. The record and the payables send the given items first and add the flags behind them.
    const QStringList expenseSent = {QStringLiteral("case_guid=") + kCase, QStringLiteral("from_null=1"),
                                     QStringLiteral("to_null=1")};
    const std::vector<Row> rows = {
        {"a confirmed answer is saved in its order", "CaseTransExpense", given, true, chosen, {}, expenseSent, false, saved},
        {"an empty answer cancels and keeps the parameters", "CaseTransExpense", given, true, {}, {}, expenseSent, true,
         given},
        {"parameters that do not read send an empty case", "CaseTransExpense", QStringLiteral("<row"), true, {}, {},
         {QStringLiteral("case_guid="), QStringLiteral("from_null=1"), QStringLiteral("to_null=1")}, true,
         QStringLiteral("<row")},
        {"a refused command keeps the host's text", "CaseTransExpense", given, false, {},
         QStringLiteral("您没有使用该功能的权限。"), expenseSent, false, given},
        {"the transactions record keeps an earlier run's items", "CaseTransQFavor", given, true, chosen, {},
         {QStringLiteral("rpt_id=x"), QStringLiteral("case_guid=") + kCase, QStringLiteral("from_date=2026-01-01"),
          QStringLiteral("from_null=1"), QStringLiteral("to_null=1")},
         false, saved},
        {"the payables keep them too and disable the from date", "CaseTransPayable", given, true, {}, {},
         {QStringLiteral("rpt_id=x"), QStringLiteral("case_guid=") + kCase, QStringLiteral("from_date=2026-01-01"),
          QStringLiteral("from_null=1"), QStringLiteral("to_null=1"), QStringLiteral("disable_from=1")},
         true, given},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The recorded commands are cleared so that the count of one below holds for each row. The
        // script is set anew as well, because it answers from the current row.
        host.ranCommands.clear();
        host.commands = [&](const QString &, QString &sResult, QString &sError) {
            sResult = row.answer;
            sError = row.error;
            return row.ok;
        };
        auto module = Make(row.cls);
        ASSERT_NE(module, nullptr);
        QString xml = row.given;
        // Starts as true, so a confirmed answer passes only if the module sets it to false.
        bool canceled = true;
        // The return value and canceled are separate results: an empty answer gives true with
        // canceled true, a refused command gives false with canceled false. A caller has to look
        // at both.
        EXPECT_EQ(module->GetReportParamUI(xml, canceled), row.ok);
        EXPECT_EQ(module->GetLastError(), row.error);
        EXPECT_EQ(canceled, row.canceled);
        EXPECT_EQ(xml, row.after);
        ASSERT_EQ(host.ranCommands.size(), 1);
        // The command's options in the order they were sent.
        const QString sentXml = host.ranCommands.front();
        EXPECT_TRUE(sentXml.contains(QStringLiteral("\"case.opencasedate\""))) << sentXml.toStdString();
        QStringList sent;
        qsizetype at = 0;
        while ((at = sentXml.indexOf(QStringLiteral("<option name=\""), at)) >= 0) {
            // 14 is the length of the text just found and 7 below that of the value attribute's
            // start, so both positions stand on the first character inside the quotes. An option
            // with name="from_null" value="1" becomes from_null=1. The name has to come before the
            // value in the command, and the next search starts at the end of the value.
            at += 14;
            const qsizetype nameEnd = sentXml.indexOf(u'"', at);
            const qsizetype valueStart = sentXml.indexOf(QStringLiteral("value=\""), nameEnd) + 7;
            const qsizetype valueEnd = sentXml.indexOf(u'"', valueStart);
            sent << sentXml.mid(at, nameEnd - at) + u'=' + sentXml.mid(valueStart, valueEnd - valueStart);
            at = valueEnd;
        }
        EXPECT_EQ(sent, row.sent);
    }
}

TEST_F(CaseFinanceReportTest, TheFunctionsGetIsoDatesAndThePeriodTextReachesTheReport)
{
    struct Row
    {
        const char *name;
        const char *cls;
        QString from;
        QString to;
        // What the function gets, kept apart from what the reader sees in period: the expenses
        // send an open end as the server date 2026-05-20 but print it as blanks.
        QString fromSent;
        QString toSent;
        QString period;
    };
    // Stands between the two ends. The expenses and the payment log drop it when the start is
    // open, while the record keeps it and prints blanks, tilde, date.
    const QString tilde = QStringLiteral(" \uFF5E ");
    // The payables and receivables are as of one day instead of a span: a from date given to the
    // payables is sent as empty, and the period is 截至 with the end date, or with the server date
    // when the end is open.
    const std::vector<Row> rows = {
        {"both ends", "CaseTransExpense", "2026-01-02", "2026-03-04", "2026-01-02", "2026-03-04",
         QStringLiteral("2026-01-02") + tilde + QStringLiteral("2026-03-04")},
        {"no start", "CaseTransExpense", "", "2026-03-04", "", "2026-03-04", kIdeo3 + QStringLiteral("2026-03-04")},
        {"no end: the server date, inclusive", "CaseTransExpense", "2026-01-02", "", "2026-01-02", "2026-05-20",
         QStringLiteral("2026-01-02") + tilde + kIdeo3},
        {"neither end; a date that is no date is open", "CaseTransExpense", "kein Datum", "", "", "2026-05-20",
         kIdeo3 + kIdeo3},
        {"a regional date of an older caller", "CaseTransExpense", "2026/1/2", "2026/3/4", "2026-01-02", "2026-03-04",
         QStringLiteral("2026-01-02") + tilde + QStringLiteral("2026-03-04")},
        {"record: neither end shows the server date", "CaseTransQFavor", "", "", "", "2026-05-20",
         kIdeo4 + tilde + QStringLiteral("2026-05-20")},
        {"record: a start alone", "CaseTransQFavor", "2026-01-02", "", "2026-01-02", "2026-05-20",
         QStringLiteral("2026-01-02") + tilde + QStringLiteral("2026-05-20")},
        {"record: both ends", "CaseTransQFavor", "2026-01-02", "2026-03-04", "2026-01-02", "2026-03-04",
         QStringLiteral("2026-01-02") + tilde + QStringLiteral("2026-03-04")},
        {"payables as of a day; the from date is not read", "CaseTransPayable", "2026-01-02", "2026-03-04", "",
         "2026-03-04", QStringLiteral("截至 2026-03-04")},
        {"receivables as of the server's date", "CaseTransRecvable", "", "", "", "2026-05-20",
         QStringLiteral("截至 2026-05-20")},
        {"payment log: an end alone", "CaseTransPayLog", "", "2026-03-04", "", "2026-03-04",
         kIdeo3 + QStringLiteral("2026-03-04")},
        {"payment log: a start alone", "CaseTransPayLog", "2026-01-02", "", "2026-01-02", "2026-05-20",
         QStringLiteral("2026-01-02") + tilde + kIdeo3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared so that the first call checked below is this row's.
        engine.calls.clear();
        auto module = Make(row.cls);
        // No client: the lookups answer nothing.
        engine.answers.insert(QStringLiteral("case.getcasecontactitembytype"), QString());
        QVariant init;
        ASSERT_TRUE(module->PrepareReportData(params(row.from, row.to), File(), &init))
            << module->GetLastError().toStdString();
        // The function name follows from the class name: CaseTransExpense asks
        // case.rpt.getcasetransexpense. It has to be the first call; a client lookup may come
        // after it, so the whole list is not compared.
        const QString func = QStringLiteral("case.rpt.get") + QString::fromLatin1(row.cls).toLower();
        ASSERT_FALSE(engine.calls.isEmpty());
        EXPECT_EQ(engine.calls.front(), func + QStringLiteral("|guid=%1|empguid=%2|fromdate=%3|todate=%4")
                                                  .arg(kCase, kEmp, row.fromSent, row.toSent));
        PcuGeneralItems items;
        ASSERT_TRUE(items.Parse(init.toString()));
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("daterange")), row.period);
        QObject *object = nullptr;
        // The first argument is left empty; the period text reaches the report through the init
        // string handed in as the third.
        ASSERT_TRUE(module->GetReportObject({}, object, init.toString())) << module->GetLastError().toStdString();
        // The caller owns the object it is given, and the smart pointer deletes it at the end of
        // the pass.
        std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->text(QStringLiteral("txtDateRange")), row.period);
        EXPECT_EQ(report->paper(), QStringLiteral("A4"));
        // This holds for the payment log too. Its landscape format shows on the printer of a
        // direct print, as the direct print test checks.
        EXPECT_EQ(report->orientation(), pelk::report::Orientation::Portrait);
        // The expenses and the payment log print the server's date; the record and the lists do not.
        const bool dated = QString::fromLatin1(row.cls) == u"CaseTransExpense" || QString::fromLatin1(row.cls) == u"CaseTransPayLog";
        // Compares two truth values, so the date must be there for the dated classes and must not
        // be there for the others. For those it makes no difference whether the text is empty or
        // something else.
        EXPECT_EQ(report->text(QStringLiteral("txtPrintDate")) == u"2026-05-20", dated);
        // The rows and the period read back from the exported report, the ideographic spaces kept.
        ASSERT_TRUE(report->setDataFile(File())) << report->lastError().toStdString();
        // The row's index in the file name keeps several cases of one class from writing over each
        // other's export.
        const auto back = pelk::report::test::exportAndRead(*report, QStringLiteral("finance-period-%1-%2")
                                                                          .arg(QString::fromLatin1(row.cls))
                                                                          .arg(&row - rows.data()));
        ASSERT_EQ(back.error, QString());
        EXPECT_TRUE(back.text().contains(QStringLiteral("差旅费"))) << back.text().toStdString();
        if (QString::fromLatin1(row.cls).endsWith(u"Expense")) {
            // Neither row holds this number, so it has to be the total.
            EXPECT_TRUE(back.text().contains(QStringLiteral("112.35"))) << back.text().toStdString();
        }
    }
}

TEST_F(CaseFinanceReportTest, RefusalsCarryTheModulesTextsAndTheBlankCopyStays)
{
    struct Row
    {
        const char *cls;
        const char *missing;
        const char *empty;
    };
    // The dates in the payables' and receivables' texts are the server's, because the second call
    // below gives no end date.
    const Row rows[] = {
        {"CaseTransExpense", "缺少生成卷宗办公费用支出统计的关键参数。", "指定卷宗时间范围内没有发生办案费用。"},
        {"CaseTransQFavor", "缺少生成卷宗财务往来记录的关键参数。", "该卷宗在指定时间范围内没有发生财务往来。"},
        {"CaseTransPayable", "缺少生成卷宗应付帐清单的关键参数。", "该卷宗截至2026-05-20没有应付帐款。"},
        {"CaseTransRecvable", "缺少生成客户应收帐款清单的关键参数。", "该卷宗截至2026-05-20没有应收帐款。"},
        {"CaseTransBill", "缺少生成客户账单的关键参数。", "该卷宗在指定范围内没有收费项目。"},
        {"CaseTransPayLog", "缺少生成客户交费记录的关键参数。", "在指定时间范围内没有客户交费记录。"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.cls);
        auto module = Make(row.cls);
        // Removed first, so that the file found after the refusal is known to come from this call:
        // missing parameters still leave a file at the path.
        QFile::remove(File());
        EXPECT_FALSE(module->PrepareReportData(QStringLiteral("<row/>"), File()));
        EXPECT_EQ(module->GetLastError(), QString::fromUtf8(row.missing));
        EXPECT_TRUE(QFile::exists(File()));
        // The calls are not cleared between the classes, so the last one may belong to the class
        // before. What counts is that it is not this class's function: the refusal comes before
        // the engine is asked for rows.
        EXPECT_TRUE(engine.calls.isEmpty() || !engine.calls.back().contains(QString::fromLatin1(row.cls).toLower()));
        // The answer of no rows carries only its header row.
        engine.rows = QStringLiteral("<data><row index=\"0\"><col name=\"trans_desc\" value=\"text\"/></row></data>");
        engine.answers.clear();
        // Starts with a text, so that the check below shows that a refusal empties the init data
        // and does not leave the caller with an old one.
        QVariant init(QStringLiteral("old"));
        EXPECT_FALSE(module->PrepareReportData(params({}, {}), File(), &init));
        EXPECT_EQ(module->GetLastError(), QString::fromUtf8(row.empty));
        EXPECT_EQ(init.toString(), QString());
        engine.rows = QString::fromUtf8(kTwoRows);
        QString key, caseGUID;
        // The right is asked through another interface of the same object, so the cast needs the
        // module to declare that interface to Qt. The case comes from the parameters passed here,
        // and the refusals before have no effect on it.
        qobject_cast<IPelkRptCaseRight *>(module.get())->GetReportCaseRight(params({}, {}), key, caseGUID);
        EXPECT_EQ(key, QStringLiteral("case.trans.view"));
        EXPECT_EQ(caseGUID, kCase);
        // Nothing to export; the earlier error stays.
        EXPECT_FALSE(module->ExportReport({}, File(), dir.filePath(QStringLiteral("x.pdf"))));
        EXPECT_EQ(module->GetLastError(), QString::fromUtf8(row.empty));
    }
}

TEST_F(CaseFinanceReportTest, TheBillAndThePaymentLogPrintTheClientAsTheContactsEngineAnswers)
{
    const QString client = QStringLiteral("{0F000000-0000-0000-0000-0000000000C1}");
    // The client is found in two steps: case.getcasecontactitembytype gives a contact_guid, then
    // con.getcontactitem gives the contact with that guid. This text answers the first step and
    // the next one the second.
    const QString caseContact = QStringLiteral("<row><col name='contact_guid' value='%1'/></row>").arg(client);
    const QString contact = QStringLiteral("<row><col name='contact_id' value='K-7'/><col name='display_name' value='张三'/>"
                                           "<col name='zipcode' value='100010'/><col name='address' value='北京市东城区'/></row>");
    // What a contact the employee may not see answers: its name masked, nothing else.
    const QString masked = QStringLiteral("<row><col name='display_name' value='***'/></row>");
    struct Row
    {
        const char *name;
        QString caseContact; // empty: none
        QString contact;
        bool contactFails;
        QStringList texts; // zipcode, address, name, number
        QString init;
    };
    // The init data the bill has to write, with its items in this order. The display_name of the
    // contact becomes name here.
    const QString full = QStringLiteral("<row><col name=\"contact_guid\" value=\"%1\"/><col name=\"contact_id\" value=\"K-7\"/>"
                                        "<col name=\"name\" value=\"张三\"/><col name=\"zipcode\" value=\"100010\"/>"
                                        "<col name=\"address\" value=\"北京市东城区\"/></row>")
                             .arg(client);
    // The guid stays in the init data even when the contact's own items are empty, be it that they
    // are masked or that the read failed. A failed read is no refusal: the bill is still prepared,
    // with empty name and address.
    const QString blank = QStringLiteral("<row><col name=\"contact_guid\" value=\"%1\"/><col name=\"contact_id\" value=\"\"/>"
                                         "<col name=\"name\" value=\"%2\"/><col name=\"zipcode\" value=\"\"/>"
                                         "<col name=\"address\" value=\"\"/></row>");
    const std::vector<Row> rows = {
        {"a client it may see", caseContact, contact, false, {"100010", "北京市东城区", "张三", "K-7"}, full},
        {"no client", {}, contact, false, {"", "", "", ""}, {}},
        {"a client it may not see", caseContact, masked, false, {"", "", "***", ""}, blank.arg(client, QStringLiteral("***"))},
        {"a contact read that fails", caseContact, contact, true, {"", "", "", ""}, blank.arg(client, QString())},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // All three are reset, since an answer or a failure left from the row before would decide
        // this one.
        engine.calls.clear();
        engine.answers.clear();
        engine.failing.clear();
        engine.answers.insert(QStringLiteral("case.getcasecontactitembytype"), row.caseContact);
        engine.answers.insert(QStringLiteral("con.getcontactitem"), row.contact);
        // The contact's text is set for this row as well, but failing comes first in the engine,
        // so the module gets false and no text.
        if (row.contactFails)
            engine.failing.insert(QStringLiteral("con.getcontactitem"));
        auto bill = Make("CaseTransBill");
        QVariant init;
        // A start date is given here, yet the bill's function is expected to get an empty
        // fromdate.
        ASSERT_TRUE(bill->PrepareReportData(params(QStringLiteral("2026-01-02"), {}), File(), &init))
            << bill->GetLastError().toStdString();
        EXPECT_EQ(init.toString(), row.init);
        // The bill ends on the server's date; the contact is read as the logged-on employee sees it.
        EXPECT_EQ(engine.calls.front(), QStringLiteral("case.rpt.getcasetransbill|guid=%1|empguid=%2|fromdate=|todate=2026-05-20")
                                            .arg(kCase, kEmp));
        // Without a client there are two calls, the report's function and the lookup of the case
        // contact. A contact_guid adds the third, which reads the contact.
        EXPECT_EQ(engine.calls.size(), row.caseContact.isEmpty() ? 2 : 3);
        if (engine.calls.size() == 3) {
            EXPECT_EQ(engine.calls.back(),
                      QStringLiteral("con.getcontactitem|guid=%1|empguid=%2|fromdate=|todate=").arg(client, kEmp));
        }
        QObject *object = nullptr;
        ASSERT_TRUE(bill->GetReportObject({}, object, init.toString())) << bill->GetLastError().toStdString();
        std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
        EXPECT_EQ((QStringList{report->text(QStringLiteral("txtZipCode")), report->text(QStringLiteral("txtAddress")),
                               report->text(QStringLiteral("txtName")), report->text(QStringLiteral("txtContactID"))}),
                  row.texts);
        EXPECT_EQ(report->text(QStringLiteral("txtPrintDate")), QStringLiteral("2026-05-20"));
        EXPECT_EQ(report->text(QStringLiteral("txtPrintDate2")), QStringLiteral("2026-05-20"));

        auto log = Make("CaseTransPayLog");
        ASSERT_TRUE(log->PrepareReportData(params({}, {}), File(), &init)) << log->GetLastError().toStdString();
        PcuGeneralItems items;
        ASSERT_TRUE(items.Parse(init.toString()));
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("daterange")), kIdeo3 + kIdeo3);
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("name")), row.texts[2]);
        // The log puts the period next to the five client items of the bill: 1 item without a
        // client, 5 + 1 = 6 with one, also when the contact is masked or its read fails.
        EXPECT_EQ(items.Count(), row.caseContact.isEmpty() ? 1 : 6);
        ASSERT_TRUE(log->GetReportObject({}, object, init.toString())) << log->GetLastError().toStdString();
        // Deletes the bill's report and takes over the log's, which the call above put into
        // object.
        report.reset(qobject_cast<pelk::report::ReportDocument *>(object));
        EXPECT_EQ(report->text(QStringLiteral("txtName")), row.texts[2]);
        EXPECT_EQ(report->text(QStringLiteral("txtContactID")), row.texts[3]);
    }
}

TEST_F(CaseFinanceReportTest, ADirectPrintShowsNoPeriodAndTheServerDate)
{
    auto module = Make("CaseTransExpense");
    // No init data is asked for here and none is handed to the print, so nothing carries the
    // period text to the report. That is why the start date has to be missing from the PDF.
    ASSERT_TRUE(module->PrepareReportData(params(QStringLiteral("2026-01-02"), {}), File()))
        << module->GetLastError().toStdString();
    const QString pdf = QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("finance-direct.pdf"));
    // A file left in the output folder by an earlier run could otherwise pass the checks in place
    // of a new one.
    QFile::remove(pdf);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(module->PrintReportTo({}, File(), printer)) << module->GetLastError().toStdString();
    const auto back = pelk::report::test::readPdf(pdf, QStringLiteral("finance-direct"));
    ASSERT_EQ(back.error, QString());
    const QString text = back.text();
    EXPECT_TRUE(text.contains(QStringLiteral("2026-05-20"))) << text.toStdString();
    // The rows are dated 2026-05-01 and 2026-05-02, so this date could come only from a period
    // text.
    EXPECT_FALSE(text.contains(QStringLiteral("2026-01-02"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("复印费")));

    // The payment log prints landscape.
    engine.answers.insert(QStringLiteral("case.getcasecontactitembytype"), QString());
    auto log = Make("CaseTransPayLog");
    ASSERT_TRUE(log->PrepareReportData(params({}, {}), File())) << log->GetLastError().toStdString();
    const QString logPdf = QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("finance-paylog-direct.pdf"));
    QFile::remove(logPdf);
    // A QPrinter starts in portrait, so the landscape found after the print is the module's doing:
    // it changes the page layout of the printer it is given.
    QPrinter landscape(QPrinter::HighResolution);
    landscape.setOutputFormat(QPrinter::PdfFormat);
    landscape.setOutputFileName(logPdf);
    ASSERT_TRUE(log->PrintReportTo({}, File(), landscape)) << log->GetLastError().toStdString();
    EXPECT_EQ(landscape.pageLayout().orientation(), QPageLayout::Landscape);
    const auto logBack = pelk::report::test::readPdf(logPdf, QStringLiteral("finance-paylog-direct"));
    ASSERT_EQ(logBack.error, QString());
    EXPECT_TRUE(logBack.text().contains(QStringLiteral("客户交费记录")));
}

TEST_F(CaseFinanceReportTest, TheBalanceListsWriteTheSameRowsIntoBothTables)
{
    for (const char *cls : {"CaseTransPayable", "CaseTransRecvable"}) {
        SCOPED_TRACE(cls);
        auto module = Make(cls);
        ASSERT_TRUE(module->PrepareReportData(params({}, QStringLiteral("2026-03-04")), File()))
            << module->GetLastError().toStdString();
        pelk::db::Connection conn;
        // The prepared file is opened as a database. The connection lives for one pass and is gone
        // before the next class writes to the same path.
        conn.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + File());
        QStringList tables[2];
        // Pass 0 reads D_DATA and pass 1 D_DATA_SUB. The amount is selected too, so both tables
        // need that column, while the comparison is on date and description. Sorting by date makes
        // it independent of the order in which rows are stored.
        for (int t = 0; t < 2; ++t)
            for (auto rs = conn.execute(QStringLiteral("SELECT trans_date, trans_desc, amount FROM ") +
                                        (t ? QStringLiteral("D_DATA_SUB") : QStringLiteral("D_DATA")) +
                                        QStringLiteral(" ORDER BY trans_date"));
                 !rs->atEnd(); rs->moveNext())
                tables[t] << rs->field(0).value().toString() + u'|' + rs->field(1).value().toString();
        EXPECT_EQ(tables[0], (QStringList{QStringLiteral("2026-05-01|复印费"), QStringLiteral("2026-05-02|差旅费")}));
        EXPECT_EQ(tables[1], tables[0]);
    }
}

TEST_F(CaseFinanceReportTest, TenThousandMovementsPaginateWithTheWholeTotalOnTheLastPage)
{
    constexpr int kRows = 10000;
    QString xml = QStringLiteral("<data><row index=\"0\"><col name=\"trans_desc\" value=\"text\"/></row>");
    // Counted in whole cents, so ten thousand additions stay exact and the expected total has no
    // rounding of its own. The sum is 497047500 cents, printed as 4,970,475.00.
    qint64 cents = 0;
    for (int i = 1; i <= kRows; ++i) {
        // For i = 1234 this is 100 * 237 + 34 = 23734 cents, written as 237.34 and dated
        // 2026-04-03, from 1 + 1234 % 28.
        const qint64 amount = 100 * (i % 997) + i % 100;
        cents += amount;
        // Chained arg calls fill the lowest marker left, at each place it occurs: i goes into the
        // index, the _guid_ and the description, then the day from 01 to 28, then the two parts of
        // the amount. The cents are padded to two digits, so 5 cents read .05 and not .5.
        xml += QStringLiteral("<row index=\"%1\"><col name=\"_guid_\" value=\"%1\"/><col name=\"trans_date\" value=\"2026-04-%2\"/>"
                              "<col name=\"trans_type_name\" value=\"交费记录\"/><col name=\"trans_desc\" value=\"第%1笔\"/>"
                              "<col name=\"recv_amt\" value=\"%3.%4\"/></row>")
                   .arg(i)
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                   .arg(amount / 100)
                   .arg(amount % 100, 2, 10, QLatin1Char('0'));
    }
    engine.rows = xml + QStringLiteral("</data>");
    auto module = Make("CaseTransQFavor");
    QVariant init;
    ASSERT_TRUE(module->PrepareReportData(params({}, {}), File(), &init)) << module->GetLastError().toStdString();
    QObject *object = nullptr;
    ASSERT_TRUE(module->GetReportObject({}, object, init.toString()));
    std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
    // The layout takes its rows from this file, so it has to be set before layOut.
    ASSERT_TRUE(report->setDataFile(File())) << report->lastError().toStdString();
    const auto pages = report->layOut();
    ASSERT_FALSE(pages.isNull()) << report->lastError().toStdString();
    // Six millimetres a line: well over a hundred pages, and every row on one of them.
    const qsizetype count = pages.pageCount();
    // The rows need 60000 mm. Filling the whole 297 mm of an A4 page would give 202 pages, and 200
    // mm of rows on a page would give 300; the count has to lie between the two.
    EXPECT_GT(count, kRows * 6 / 297);
    EXPECT_LT(count, kRows * 6 / 200);
    QString total = QString::number(cents / 100);
    // Sets the thousands commas from the right, so that the positions further left stay valid:
    // 4970475 gets one at 4, then one at 1, and becomes 4,970,475.
    for (qsizetype at = total.size() - 3; at > 0; at -= 3)
        total.insert(at, u',');
    total += u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    const QStringList last = pages.texts(count - 1);
    // The list is searched for a whole text, not for a part of one, so the total has to stand
    // there as an item of its own.
    EXPECT_TRUE(last.contains(total)) << total.toStdString() << "\n" << last.join(u'|').toStdString();
    // Row 10000 is dated 2026-04-05 and row 27 is dated 2026-04-28. With row 10000 on the last
    // page, the report keeps the engine's order and does not sort by date.
    EXPECT_TRUE(last.contains(QStringLiteral("第%1笔").arg(kRows)));
    EXPECT_TRUE(last.contains(QStringLiteral("第 %1 页，共 %1 页").arg(count))) << last.join(u'|').toStdString();
    EXPECT_TRUE(pages.texts(0).contains(QStringLiteral("卷宗财务往来记录")));
    // A page from the middle shows that the title is repeated and not printed on the first page
    // alone.
    EXPECT_TRUE(pages.texts(count / 2).contains(QStringLiteral("卷宗财务往来记录")));
}

} // namespace casefinancereporttest

#include "CaseFinanceReportTest.moc"
