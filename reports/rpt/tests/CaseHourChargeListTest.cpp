// SPDX-License-Identifier: GPL-3.0-or-later
// The hourly-fee list over a scripted host and engine and the real blank data file: the four texts
// from the parameters, the case and its parties written beside the caller's hours, the PDF export
// read back, its refusals, a landscape direct print and ten thousand hours over many pages.
#include "CaseHourChargeList.h"
#include "RptModules.h"

#include "IPdaeDataAccess.h"
#include "InputTestHost.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "ReportDocument.h"
#include "ReportTestSupport.h"

#include "DbConnection.h"
#include "DbRecordset.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <memory>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace casehourchargelisttest {

namespace {

// Ties the fixtures together: params() names this case by default, hourRow() writes it into each
// hour, and kCaseRow spells out the same text by hand. A change here must be repeated in kCaseRow.
// kEmp is what the host reports as the current employee, and it comes back in the recorded calls.
const QString kCase = QStringLiteral("{0F000000-0000-0000-0000-0000000000CA}");
const QString kEmp = QStringLiteral("{0F000000-0000-0000-0000-0000000000E1}");

// Answers each function with the text it holds and records the case and employee of each call.
class CaseEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)
public:
    // Keyed by function name. A function without an entry gets an empty text while the call still
    // reports success, so "no such case" is played by storing an empty answer rather than by a
    // failing call.
    QHash<QString, QString> answers;
    // One entry per fetch, joined as function|guid|empguid. Entries are kept in call order, so
    // comparing the whole list checks the order and the number of calls as well as their
    // arguments.
    QStringList calls;

    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    // The one data call that answers; the other calls for functions, items and SQL return false,
    // so a module that relied on them would fail its test. cParams is read without a check and
    // must point to a parameter set.
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml, bool) override
    {
        calls << sFuncName + u'|' + cParams->GetItemValueByName(QStringLiteral("guid")) + u'|' +
                     cParams->GetItemValueByName(QStringLiteral("empguid"));
        sDataXml = answers.value(sFuncName);
        return true;
    }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *, QString *, bool) override { return false; }
    QString GetLastError() const override { return {}; }
    bool IsConnectionOK() const override { return true; }
};

class SysDataHost : public InputTestHost
{
public:
    // The module has to ask the host for the employee, since params() carries none; the tests find
    // this value again as the last part of each recorded call.
    QString GetCurrentEmpGUID() override { return kEmp; }
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        // The name is matched without regard to case. Any other specifier falls through to the
        // base host, so its scripted answers keep working.
        if (sDataSpecifier.compare(QStringLiteral("@sysdatafolder"), Qt::CaseInsensitive) != 0)
            return InputTestHost::QueryData(sDataSpecifier, sResult);
        // The folder comes with its trailing slash, so a file name can be appended directly. It is
        // the same folder WriteHours() copies the blank file from.
        sResult = QStringLiteral(PELK_REPORT_DATA_DIR "/");
        return true;
    }
};

// Serves as the answer for the case itself. Its last column, not_a_field, goes through each
// successful data step, which must pass despite that extra name. The GUID repeats kCase literally.
const char *const kCaseRow =
    R"(<row><col name="case_guid" value="{0F000000-0000-0000-0000-0000000000CA}"/><col name="case_id" value="2026-民-0007"/>)"
    R"(<col name="case_name" value="甲公司诉乙公司买卖合同纠纷"/><col name="customer_name" value="甲公司"/>)"
    R"(<col name="charge_emp_name" value="王律师"/><col name="start_date" value="2026-03-04 00:00:00"/>)"
    R"(<col name="case_role_opposing_name" value="乙公司"/><col name="not_a_field" value="x"/></row>)";

// The row with index 0 must not turn up as a party: the data step is expected to write just the
// two contacts that follow. Their types, 4 and 44, sort the same way as text and as numbers, which
// keeps the ORDER BY in the test stable.
const char *const kContacts = R"(<data>
    <row index="0"><col name="contact_name" value="text"/></row>
    <row index="1"><col name="case_guid" value="{C}"/><col name="case_contact_type" value="4"/><col name="case_contact_type_name" value="委托人"/><col name="contact_name" value="甲公司"/><col name="tel_o" value="010-1234"/></row>
    <row index="2"><col name="case_guid" value="{C}"/><col name="case_contact_type" value="44"/><col name="case_contact_type_name" value="对方当事人"/><col name="contact_name" value="乙公司"/></row>
</data>)";

// One hour row as the billable-hour window writes it.
QString hourRow(int index, const QString &desc, int minutes, const QString &rate, const QString &fee)
{
    // The arg() calls fill the lowest remaining marker first, so their order is the column order.
    // The day is 1 + index % 9, which stays within 1 to 9 and fits the fixed leading zero: index 1
    // gives 2026-12-02, index 9 gives 2026-12-01. Start and end times do not follow the minutes
    // passed in. The texts are inserted raw, so desc must hold neither XML markup nor a % marker.
    return QStringLiteral("<row index=\"%1\"><col name=\"_guid_\" value=\"{H%1}\"/><col name=\"case_guid\" value=\"%2\"/>"
                          "<col name=\"emp_name\" value=\"王律师\"/><col name=\"charge_desc\" value=\"%3\"/>"
                          "<col name=\"s_start_time\" value=\"2026-12-0%4 09:00:00\"/>"
                          "<col name=\"s_end_time\" value=\"2026-12-0%4 10:30:00\"/>"
                          "<col name=\"charge_minutes\" value=\"%5\"/><col name=\"s_hour_rate\" value=\"%6\"/>"
                          "<col name=\"s_charge_fee\" value=\"%7\"/></row>")
        .arg(index)
        .arg(kCase, desc)
        .arg(1 + index % 9)
        .arg(minutes)
        .arg(rate, fee);
}

// Builds the parameter XML the way a caller would hand it over. An empty argument still adds its
// item, with an empty value, so "no date" here means an empty entry and not an absent one. Passing
// {} as caseGUID gives parameters without a usable case.
QString params(const QString &from, const QString &to, const QString &stat, const QString &caseGUID = kCase)
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("case_id"), QStringLiteral("2026-民-0007"));
    items.Add(QStringLiteral("from_date"), from);
    items.Add(QStringLiteral("to_date"), to);
    items.Add(QStringLiteral("stat_date"), stat);
    items.Add(QStringLiteral("case_guid"), caseGUID);
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// Each test gets its own folder, engine, host and module, so no error text or kept layout passes
// from one test to another. Within a test the same module is reused, which the viewer test depends
// on.
class CaseHourChargeListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The host hands the module its data access, so the engine is attached before the module
        // gets to see the host.
        host.dataAccess = &engine;
        engine.answers.insert(QStringLiteral("case.rpt.getcaseinfobyguid"), QString::fromUtf8(kCaseRow));
        engine.answers.insert(QStringLiteral("case.rpt.getcasecontactbyguid"), QString::fromUtf8(kContacts));
        // Goes through the factory by name, as a program would. An unknown name or an object of
        // another class both end as null here and stop the test at the next check.
        module.reset(qobject_cast<CaseHourChargeList *>(CreateRptModule(QStringLiteral("CaseHourChargeList"))));
        ASSERT_NE(module, nullptr);
        module->SetHostObject(&host);
    }

    // Only the path: nothing exists there until PrepareReportData() or WriteHours() creates the
    // file. Tests that start over remove it first.
    QString File() const { return dir.filePath(QStringLiteral("rpt~hours~.tmp")); }

    // The caller's part: the blank file copied (unless the module's data step made it) and the hours
    // written into "D_DATA".
    void WriteHours(const QString &rowsXml, bool bCopyBlank = true)
    {
        // QFile::copy does not overwrite, so copying the blank needs File() to be absent; pass
        // false when the file is already there. The assertions in this helper leave only the
        // helper: the calling test is marked failed but runs on.
        if (bCopyBlank) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_REPORT_DATA_DIR "/blk_casehourcharge.rdb"), File()));
            // The copy takes over the permissions of its source. Should the blank be read-only,
            // the hours could not be written without adding the owner's write permission.
            QFile::setPermissions(File(), QFile::permissions(File()) | QFileDevice::WriteOwner);
        }
        // An empty row with index 0 goes ahead of the hours, as in kContacts, and the hours count
        // from 1. It must not become an hour: the export test expects totals made of the given
        // rows alone.
        PcuDataset data;
        ASSERT_TRUE(data.AddData(QStringLiteral("D"), QStringLiteral("<data><row index=\"0\"/>") + rowsXml +
                                                           QStringLiteral("</data>")));
        ASSERT_TRUE(data.SaveDataToMDBTable(QStringLiteral("D"), File(), QStringLiteral("D_DATA")))
            << data.GetLastError().toStdString();
    }

    // Reads the first field of each result row straight from the file, so the tests see what was
    // stored and not what the module says about it. Queries needing several columns join them with
    // || into one text.
    QStringList Column(const QString &sql)
    {
        QStringList values;
        pelk::db::Connection conn;
        conn.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + File());
        for (auto rs = conn.execute(sql); !rs->atEnd(); rs->moveNext())
            values << rs->field(0).value().toString();
        return values;
    }

    QTemporaryDir dir;
    CaseEngine engine;
    SysDataHost host;
    // Declared last and therefore destroyed first, while the host and the engine it was given
    // pointers to still exist. Keep it below them.
    std::unique_ptr<CaseHourChargeList> module;
};

} // namespace

TEST_F(CaseHourChargeListTest, TheFourTextsComeFromTheParametersAndBadDatesFail)
{
    const struct
    {
        const char *name;
        // Shares its name with the params() helper. The initialisers below lie outside the
        // struct's scope, so there the name still means the function.
        QString params;
        QString error; // empty: succeeds with the texts below
        QString from, to, stat;
    } rows[] = {
        {"ISO dates", params(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), QStringLiteral("2027-01-02")), {},
         QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), QStringLiteral("2027-01-02")},
        {"dates with times", params(QStringLiteral("2026-12-01 08:30:00"), QStringLiteral("2026-12-31 18:00:00"),
                                    QStringLiteral("2027-01-02")),
         {}, QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), QStringLiteral("2027-01-02")},
        {"open start and end", params({}, {}, QStringLiteral("2027-01-02")), {}, {}, {}, QStringLiteral("2027-01-02")},
        {"an end that is no date", params({}, QStringLiteral("明天"), QStringLiteral("2027-01-02")),
         QStringLiteral("统计截止日期不是有效的日期：明天"), {}, {}, {}},
        {"no statistics date", params({}, QStringLiteral("2026-12-31"), {}), QStringLiteral("统计日期不是有效的日期："), {}, {}, {}},
        {"a statistics date that is no date", params({}, {}, QStringLiteral("2027-02-30")),
         QStringLiteral("统计日期不是有效的日期：2027-02-30"), {}, {}, {}},
        {"no XML", QStringLiteral("<row><col name='case_id'"), QStringLiteral("Failed to load items Xml."), {}, {}, {}},
        {"no parameters", QString(), QStringLiteral("统计日期不是有效的日期："), {}, {}, {}},
    };
    // The last two rows differ in where they stop: a broken XML text fails while loading, whereas
    // an empty text gets past loading and fails on the missing statistics date. 2027-02-30 has the
    // right form but is no day of the calendar, so checking the form alone would not refuse it.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for each row, so that a null after a refusal says something about that call and
        // not about an earlier one.
        QObject *object = nullptr;
        const bool ok = module->GetReportObject(row.params, object, QStringLiteral("<row><col name='x' value='y'/></row>"));
        // The caller owns the report it receives. After a refusal the cast of null gives null and
        // there is nothing to delete.
        std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
        if (!row.error.isEmpty()) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(module->GetLastError(), row.error);
            continue;
        }
        ASSERT_TRUE(ok) << module->GetLastError().toStdString();
        EXPECT_EQ(module->GetLastError(), QString());
        EXPECT_EQ(report->text(QStringLiteral("txtCaseID")), QStringLiteral("2026-民-0007"));
        // Times are cut off: "2026-12-01 08:30:00" must read "2026-12-01". An open start or end
        // stays an empty text and is no error, unlike the statistics date.
        EXPECT_EQ(report->text(QStringLiteral("txtFromDate")), row.from);
        EXPECT_EQ(report->text(QStringLiteral("txtToDate")), row.to);
        EXPECT_EQ(report->text(QStringLiteral("txtStatDate")), row.stat);
        EXPECT_EQ(report->orientation(), pelk::report::Orientation::Portrait);
        EXPECT_EQ(report->paper(), QStringLiteral("A4"));
    }

    // No dialog: whatever the parameters, they stay as they are and nothing is cancelled.
    for (const QString &given : {QString(), QStringLiteral("<row"), params({}, {}, {})}) {
        // The call takes its text by reference, so it works on a copy that can be compared with
        // the original afterwards.
        QString xml = given;
        bool canceled = false;
        EXPECT_TRUE(module->GetReportParamUI(xml, canceled));
        EXPECT_EQ(xml, given);
        EXPECT_FALSE(canceled);
    }
    EXPECT_TRUE(host.ranCommands.isEmpty());

    QString key, caseGUID;
    // The dates are all empty here, which GetReportObject() would refuse; finding the right to
    // check and the case to check it on must not depend on them.
    module->GetReportCaseRight(params({}, {}, {}), key, caseGUID);
    EXPECT_EQ(key, QStringLiteral("case.trans.view"));
    EXPECT_EQ(caseGUID, kCase);
}

TEST_F(CaseHourChargeListTest, PreparingWritesTheCaseAndItsPartiesFromTheIntakeSheetFunctions)
{
    // Starts with a text so that the empty result below proves the call replaced it; an empty
    // start would pass even if the argument were ignored.
    QVariant init(QStringLiteral("old"));
    ASSERT_TRUE(module->PrepareReportData(params({}, {}, QStringLiteral("2027-01-02")), File(), &init))
        << module->GetLastError().toStdString();
    EXPECT_EQ(init.toString(), QString());
    // Exactly two fetches, the case before its contacts, both for the same case and the host's
    // employee. An extra or repeated fetch breaks the comparison too.
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("case.rpt.getcaseinfobyguid|") + kCase + u'|' + kEmp,
                                         QStringLiteral("case.rpt.getcasecontactbyguid|") + kCase + u'|' + kEmp}));
    // Comparing with a list of one also fixes the number of rows: the case is written once.
    EXPECT_EQ(Column(QStringLiteral("SELECT case_id || '|' || case_name || '|' || case_role_opposing_name FROM D_CHARGELIST")),
              QStringList{QStringLiteral("2026-民-0007|甲公司诉乙公司买卖合同纠纷|乙公司")});
    EXPECT_EQ(Column(QStringLiteral("SELECT case_contact_type_name || ':' || contact_name FROM D_CASEINFO_CONTACT "
                                    "ORDER BY case_contact_type")),
              (QStringList{QStringLiteral("委托人:甲公司"), QStringLiteral("对方当事人:乙公司")}));
    // The hours are the caller's part, so the data step leaves this table empty for WriteHours()
    // to fill.
    EXPECT_EQ(Column(QStringLiteral("SELECT count(*) FROM D_DATA")), QStringList{QStringLiteral("0")});

    const struct
    {
        const char *name;
        QString params;
        QString caseRow;
        QString error;
    } refusals[] = {
        {"no case", params({}, {}, {}, {}), QString::fromUtf8(kCaseRow), QStringLiteral("缺少生成小时计费收费明细的关键参数。")},
        {"parameters that do not read", QStringLiteral("<row"), QString::fromUtf8(kCaseRow),
         QStringLiteral("缺少生成小时计费收费明细的关键参数。")},
        {"a case the employee may not view", params({}, {}, {}), QString(),
         QStringLiteral("该卷宗信息不存在(GUID='") + kCase + QStringLiteral("')")},
    };
    // The first two rows keep a valid case answer, so only the parameters can cause the refusal.
    // The third has good parameters and an empty answer, and its message names the GUID that was
    // asked for.
    for (const auto &row : refusals) {
        SCOPED_TRACE(row.name);
        engine.answers.insert(QStringLiteral("case.rpt.getcaseinfobyguid"), row.caseRow);
        // The successful run above left a filled file. Without removing it, the count of 0 below
        // could not show that a refused run starts from a new blank.
        QFile::remove(File());
        EXPECT_FALSE(module->PrepareReportData(row.params, File()));
        EXPECT_EQ(module->GetLastError(), row.error);
        // The blank copy stays behind, empty.
        EXPECT_EQ(Column(QStringLiteral("SELECT count(*) FROM D_CHARGELIST")), QStringList{QStringLiteral("0")});
    }
}

TEST_F(CaseHourChargeListTest, ExportWritesAPdfOfTheHoursTheCaseAndTheTotal)
{
    // The data step copies the blank file first: the hours come after it.
    ASSERT_TRUE(module->PrepareReportData(params({}, {}, {}), File())) << module->GetLastError().toStdString();
    // The figures are chosen to be checked by hand: 900.00 + 2501.04 = 3401.04 and 90 + 125 = 215
    // minutes. The second fee fits its rate, as 1200.5 × 125 / 60 is 2501.04 after rounding.
    WriteHours(hourRow(1, QStringLiteral("起草起诉状"), 90, QStringLiteral("600"), QStringLiteral("900.00")) +
                   hourRow(2, QStringLiteral("出庭"), 125, QStringLiteral("1200.5"), QStringLiteral("2501.04")),
               false);
    const QString pdf = QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("hourcharge-export.pdf"));
    // Removes the result of an earlier run, which could otherwise be read back in place of a new
    // one.
    QFile::remove(pdf);
    // Without a format: PDF.
    ASSERT_TRUE(module->ExportReport(params(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31 00:00:00"),
                                            QStringLiteral("2027-01-02")),
                                     File(), pdf))
        << module->GetLastError().toStdString();
    const auto back = pelk::report::test::readPdf(pdf, QStringLiteral("hourcharge-export"));
    ASSERT_EQ(back.error, QString());
    ASSERT_EQ(back.pageTexts.size(), 1);
    const QString text = back.text();
    // Amounts are expected in their printed form: the stored rate 1200.5 appears as 1,200.50 and
    // the sum as 3,401.04. Both the page subtotal and the total label must be there even though
    // the list has one page.
    for (const QString &expected :
         {QStringLiteral("小时计费收费明细"), QStringLiteral("2026-民-0007"), QStringLiteral("2026-12-01"),
          QStringLiteral("2026-12-31"), QStringLiteral("2027-01-02"), QStringLiteral("甲公司诉乙公司买卖合同纠纷"),
          QStringLiteral("对方当事人"), QStringLiteral("起草起诉状"), QStringLiteral("1,200.50"),
          QStringLiteral("3,401.04"), QStringLiteral("215"), QStringLiteral("本页小计"), QStringLiteral("合计")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(text), QString());

    // The billable-hour window's file holds the hours alone: no case block, the list all the same.
    QFile::remove(File());
    // The earlier file was removed just before, so this takes a new blank with nothing in the case
    // tables, and PrepareReportData() is left out on purpose.
    WriteHours(hourRow(1, QStringLiteral("起草起诉状"), 90, QStringLiteral("600"), QStringLiteral("900.00")));
    const QString bare = QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("hourcharge-hours-only.pdf"));
    // Format 31 is given outright here and yields a PDF just as leaving it out did above.
    ASSERT_TRUE(module->ExportReport(params({}, {}, QStringLiteral("2027-01-02")), File(), bare, 31))
        << module->GetLastError().toStdString();
    const auto bareBack = pelk::report::test::readPdf(bare, QStringLiteral("hourcharge-hours-only"));
    ASSERT_EQ(bareBack.error, QString());
    EXPECT_TRUE(bareBack.text().contains(QStringLiteral("900.00")));
    // The heading of the case block must be gone altogether, not printed with an empty value.
    EXPECT_FALSE(bareBack.text().contains(QStringLiteral("案件名称")));
}

TEST_F(CaseHourChargeListTest, TheViewerTakesTheListTheExportLaidOut)
{
    const QString period = params(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), QStringLiteral("2027-01-02"));
    const QString pdf = QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("hourcharge-once.pdf"));
    // Turns each outcome into a text, so one comparison covers them all and a failure shows its
    // reason: no document, the error from binding the file, or whether the pages are already
    // there.
    auto viewed = [&](const QString &sParamXml) {
        QObject *object = nullptr;
        EXPECT_TRUE(module->GetReportObject(sParamXml, object, {})) << module->GetLastError().toStdString();
        // Deletes the report when the lambda returns. Each call thus asks the module for a new
        // one, and a layout seen in the second call could not stem from the first report.
        std::unique_ptr<QObject> owned(object);
        auto *document = qobject_cast<pelk::report::ReportDocument *>(object);
        if (!document)
            return QStringLiteral("no document");
        // As the viewer does: the report bound to the caller's data file, then shown.
        if (!document->setDataFile(File()))
            return document->lastError();
        return QString::fromLatin1(document->isLaidOut() ? "laid out" : "to lay out");
    };
    struct Row
    {
        const char *name;
        QString exported;
        QString shown;
        bool changeFile;
        QString answer;
    };
    const Row rows[] = {
        {"the list just exported is shown as laid out", period, period, false, QStringLiteral("laid out")},
        {"another period is laid out for itself", period,
         params(QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"), QStringLiteral("2027-01-02")), false,
         QStringLiteral("to lay out")},
        {"rows written since the export are laid out anew", period, period, true, QStringLiteral("to lay out")},
    };
    // An export leaves its layout with the module for the next viewer. It may be used only if both
    // the parameters and the data file are still those of the export; the second row changes the
    // parameters, the third the file.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Needed before WriteHours(), whose copy of the blank fails on an existing file.
        QFile::remove(File());
        WriteHours(hourRow(1, QStringLiteral("起草起诉状"), 90, QStringLiteral("600"), QStringLiteral("900.00")));
        ASSERT_TRUE(module->ExportReport(r.exported, File(), pdf, 31)) << module->GetLastError().toStdString();
        // Writes into the existing file after the export, so path and parameters stay equal and
        // only the contents differ.
        if (r.changeFile)
            WriteHours(hourRow(1, QStringLiteral("出庭"), 125, QStringLiteral("1200.5"), QStringLiteral("2501.04")), false);
        EXPECT_EQ(viewed(r.shown), r.answer);
        // Handed over once: a second viewer lays it out itself.
        EXPECT_EQ(viewed(r.shown), QStringLiteral("to lay out"));
    }
}

TEST_F(CaseHourChargeListTest, AnExportThatCannotBeMadeWritesNoFile)
{
    WriteHours(hourRow(1, QStringLiteral("阅卷"), 30, QStringLiteral("600"), QStringLiteral("300.00")));
    // Start and end may be open, so the statistics date alone makes valid parameters. Rows using
    // this text are refused for their format, data file or target.
    const QString good = params({}, {}, QStringLiteral("2027-01-02"));
    const struct
    {
        const char *name;
        QString params;
        QString dataFile;
        // Each row has a target name of its own, so a file found there can only come from that
        // row.
        QString target;
        qint32 format;
        QString error; // the recorded text, or its start
    } rows[] = {
        {"another format", good, File(), dir.filePath(QStringLiteral("a.pdf")), 1,
         QStringLiteral("不支持该导出格式（1），小时计费收费明细只能导出为PDF文件。")},
        {"parameters that do not parse", QStringLiteral("<row><col"), File(), dir.filePath(QStringLiteral("b.pdf")), 31,
         QStringLiteral("Failed to load items Xml.")},
        {"no statistics date", params({}, {}, {}), File(), dir.filePath(QStringLiteral("c.pdf")), 31,
         QStringLiteral("统计日期不是有效的日期：")},
        {"a missing data file", good, dir.filePath(QStringLiteral("none.rdb")), dir.filePath(QStringLiteral("d.pdf")), 31,
         QStringLiteral("报表数据文件：文件不存在")},
        {"a folder that does not exist", good, File(), dir.filePath(QStringLiteral("no/such/e.pdf")), 31,
         QStringLiteral("无法写入文件")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(module->ExportReport(row.params, row.dataFile, row.target, row.format));
        // Compares the start only, since a message may go on with details such as a path.
        EXPECT_TRUE(module->GetLastError().startsWith(row.error)) << module->GetLastError().toStdString();
        EXPECT_FALSE(QFile::exists(row.target));
    }
    // Nothing half written beside the targets either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(File()).fileName()});

    // A file already under the caller's name stays as it was when the export is refused.
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    // Written and closed before the export, then opened again by the same object to read back what
    // is on disk.
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
    f.close();
    EXPECT_FALSE(module->ExportReport(QStringLiteral("<row"), File(), kept));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier"));
}

TEST_F(CaseHourChargeListTest, ADirectPrintIsLandscape)
{
    WriteHours(hourRow(1, QStringLiteral("会见当事人"), 60, QStringLiteral("500"), QStringLiteral("500.00")));
    const QString pdf = QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("hourcharge-direct.pdf"));
    QFile::remove(pdf);
    // Prints into a PDF, so the result can be read back without a device. The orientation is not
    // set here: it has to come from PrintReportTo(), which changes the caller's printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(module->PrintReportTo(params({}, {}, QStringLiteral("2027-01-02")), File(), printer))
        << module->GetLastError().toStdString();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    const auto back = pelk::report::test::readPdf(pdf, QStringLiteral("hourcharge-direct"));
    ASSERT_EQ(back.error, QString());
    EXPECT_TRUE(back.text().contains(QStringLiteral("会见当事人")));
    const auto words = pelk::report::test::readWords(pdf);
    ASSERT_FALSE(words.isEmpty());
    // Landscape A4 is 595 points high: the page footer, the lowest words, lie above that.
    double bottom = 0;
    for (const auto &w : words)
        bottom = std::max(bottom, w.yMax);
    // The lowest word must lie near the bottom edge yet on the page. A4 is 210 mm high in
    // landscape, which is 210 / 25.4 × 72, about 595.3 points; a portrait layout could reach to
    // about 842 and would break the upper limit.
    EXPECT_GT(bottom, 500);
    EXPECT_LT(bottom, 595.5);
    // A printer that does not exist: refused with the engine's text.
    EXPECT_FALSE(module->PrintReportNoUI(params({}, {}, QStringLiteral("2027-01-02")), File(),
                                         QStringLiteral("no such printer")));
    // Only some text is required, as its wording belongs to the print engine.
    EXPECT_FALSE(module->GetLastError().isEmpty());
}

TEST_F(CaseHourChargeListTest, TenThousandHoursPaginateWithTheWholeTotalOnTheLastPage)
{
    constexpr int kRows = 10000;
    QString xml;
    // Kept in whole cents and minutes, so the expected sums are exact however many rows are added.
    qint64 cents = 0;
    qint64 minutes = 0;
    for (int i = 1; i <= kRows; ++i) {
        // Gives fees that vary in both parts: i = 5 makes 505 cents, i = 1000 makes 300, i = 9999
        // makes 2999.
        const qint64 fee = 100 * (i % 997) + i % 100;
        cents += fee;
        minutes += 30 + i % 7;
        // The minutes repeat the expression summed above and must change with it. The cents are
        // padded to two digits: 505 has to become 5.05, where plain numbers would give 5.5.
        xml += hourRow(i, QStringLiteral("第%1项").arg(i), 30 + i % 7, QStringLiteral("600"),
                       QStringLiteral("%1.%2").arg(fee / 100).arg(fee % 100, 2, 10, QLatin1Char('0')));
    }
    WriteHours(xml);
    QObject *object = nullptr;
    ASSERT_TRUE(module->GetReportObject(params({}, {}, QStringLiteral("2027-01-02")), object));
    std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
    // The data file is bound before the layout, which takes its rows from there.
    ASSERT_TRUE(report->setDataFile(File())) << report->lastError().toStdString();
    const auto pages = report->layOut();
    ASSERT_FALSE(pages.isNull()) << report->lastError().toStdString();
    // Seven millimetres a line on about 220 mm of body: some three hundred pages.
    const qsizetype count = pages.pageCount();
    // With 10000 rows the limits work out as 70000 / 250 = 280 and 70000 / 180 = 388, so 281 to
    // 387 pages pass. The range leaves room for small changes to the layout.
    EXPECT_GT(count, kRows * 7 / 250);
    EXPECT_LT(count, kRows * 7 / 180);
    // Formats the expected totals apart from the report's own code. 340104 cents become 3401, then
    // 3,401 and at last 3,401.04. Meant for amounts that are not negative.
    const auto grouped = [](qint64 units, bool decimals) {
        QString whole = QString::number(decimals ? units / 100 : units);
        // Works from the right, so an inserted comma does not shift the places still to come.
        // Stopping above 0 keeps 900 from turning into ,900.
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u',');
        return decimals ? whole + u'.' + QStringLiteral("%1").arg(units % 100, 2, 10, QLatin1Char('0')) : whole;
    };
    // Pages count from 0. The result is a list, so contains() below asks for an entry equal to the
    // whole text; part of a longer number would not match.
    const QStringList last = pages.texts(count - 1);
    EXPECT_TRUE(last.contains(grouped(cents, true))) << grouped(cents, true).toStdString();
    EXPECT_TRUE(last.contains(grouped(minutes, false))) << grouped(minutes, false).toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("第%1项").arg(kRows)));
    // Both markers carry the same number, so one arg() fills them: the last page's own number
    // equals the page count.
    EXPECT_TRUE(last.contains(QStringLiteral("第 %1 页，共 %1 页").arg(count)));
    // The first, a middle and the last page stand for the rest: the title and the page subtotal
    // have to repeat on each of them, while the grand total is looked for on the last.
    for (const qsizetype page : {qsizetype(0), count / 2, count - 1}) {
        EXPECT_TRUE(pages.texts(page).contains(QStringLiteral("本页小计"))) << page;
        EXPECT_TRUE(pages.texts(page).contains(QStringLiteral("小时计费收费明细"))) << page;
    }
}

} // namespace casehourchargelisttest

#include "CaseHourChargeListTest.moc"
