// SPDX-License-Identifier: GPL-3.0-or-later
// The chart modules without a database: the two texts as parsed documents from scripted result rows,
// the rounding of amounts, the period dialog through a scripted host, identity and the error protocol.
#include "ChtCaseCountByLawyer.h"
#include "ChtIncomeByCategory.h"
#include "ChtIncomeByLawer.h"
#include "ChtXmlWriter.h"

#include "IPdaeDataAccess.h"
#include "InputTestHost.h"
#include "PcuGeneralItems.h"
#include "XmlDocument.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The function's answer as scripted, and what it was asked.
class ScriptedRows : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)
public:
    // A test sets resultXml or error before it calls the module, and reads function and params
    // afterwards.
    QString resultXml;
    // A text here makes the next SimpleExecuteSQL fail and is also what GetLastError answers;
    // empty means success.
    QString error;
    QString function;
    QStringList params; // "name=value" in call order

    // The chart modules are expected to use SimpleExecuteSQL alone. The other operations fail, so
    // a module that began to depend on one would not pass unnoticed.
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleGetDataItem(const QString &, const PcuGeneralItems *, QString &, bool) override { return false; }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    // Stands in for the engine: notes the question, then gives the scripted failure or answer.
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool) override
    {
        // The request is recorded before the error check, so it can be examined after a failed
        // call too. The list is cleared first and therefore describes the latest call only.
        function = sFuncName;
        params.clear();
        for (const auto &item : *cParams)
            params << item->Name() + u'=' + item->Value();
        // On failure the output text is left untouched, so a module that used it in spite of the
        // false result would find nothing from this call.
        if (!error.isEmpty())
            return false;
        *sDataXml = resultXml;
        return true;
    }
    QString GetLastError() const override { return error; }
    bool IsConnectionOK() const override { return true; }
};

// A host with a fixed employee, name and clock, so that titles and default days can be written out
// literally in the expectations.
class ChartHost : public InputTestHost
{
public:
    QString empGuid = QStringLiteral("{0C4A27E0-0000-4000-8000-000000000001}");
    QString empName = QStringLiteral("张三");
    // The day that stands for an open end. It differs from the computer's own date, which shows
    // whether a module asks the server or the local clock.
    QDateTime serverTime = QDateTime(QDate(2024, 3, 9), QTime(10, 0));

    QString GetCurrentEmpGUID() override { return empGuid; }
    QDateTime GetServerTime() override { return serverTime; }
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        // Only the employee name is known, in any letter case. Other specifiers succeed with an
        // empty text, so a wrong specifier shows up as an empty name in the title.
        sResult = sDataSpecifier.compare(u"@empname", Qt::CaseInsensitive) == 0 ? empName : QString();
        return true;
    }
};

// A document's canonical text, so that attribute quoting and empty-element forms do not matter.
std::string Canonical(const QString &sXml)
{
    // Text that cannot be parsed gives a message with the parser's error and the text itself, so a
    // comparison with a well-formed document fails and shows why.
    pelk::xml::Document doc;
    if (!doc.loadXml(sXml))
        return "unreadable: " + doc.parseError().toStdString() + " in " + sXml.toStdString();
    return doc.documentElement().xml().toStdString();
}

// Wraps result rows the way the engine answers them, with a row of index 0 in front that carries
// the column name but no data. The modules must not turn that row into a point.
QString Rows(const QString &sRows)
{
    return QStringLiteral("<data id='{R}'><row index='0'><col name='smonth' value=''/></row>") + sRows +
           QStringLiteral("</data>");
}

const QString kParams = QStringLiteral("<row><col name='from_date' value='2024-01-01'/>"
                                       "<col name='to_date' value='2024-02-29'/></row>");

class ChtModuleTest : public ::testing::Test
{
protected:
    // Creates a module connected to the scripted host and engine. The engine is put into the host
    // before the host is given to the module, so that it is there whenever the module asks for it.
    // Host and rows are members of the fixture and outlive a module held in a test body.
    template <class Module>
    std::unique_ptr<Module> Make()
    {
        host.dataAccess = &rows;
        auto module = std::make_unique<Module>();
        module->SetHostObject(&host);
        return module;
    }

    ChartHost host;
    ScriptedRows rows;
};

// Compares the whole configuration, since the chart control depends on names and values alike. The
// title columns stand here as left, top, right, bottom; the data text has left, right, top,
// bottom, so the two expected texts cannot share their title part.
TEST_F(ChtModuleTest, IncomeByLawerWritesItsConfigurationWithTheTwoLineTitle)
{
    auto module = Make<ChtIncomeByLawer>();
    QString config;
    ASSERT_TRUE(module->GetChartConfigure(kParams, config)) << module->GetLastError().toStdString();
    EXPECT_EQ(Canonical(config),
              Canonical(QStringLiteral(
                  "<chart><title><col name='left' value='律师创收(元)'/>"
                  "<col name='top' value='律师创收统计表〔张三〕&#13;&#10;2024-01-01 ～ 2024-02-29'/>"
                  "<col name='right' value=''/><col name='bottom' value='月份'/></title>"
                  "<showzero><col name='x' value='0'/><col name='y' value='0'/><col name='y2' value='0'/></showzero>"
                  "<decimal><col name='x' value='0'/><col name='y' value='2'/><col name='y2' value='2'/></decimal>"
                  "<serie><col name='1' value='收入(元):' type='BAR'/><col name='2' value='支出(元):' type='BAR'/></serie>"
                  "<option><col name='charttype' value='BAR'/><col name='multiplecolors' value='0'/>"
                  "<col name='showvalues' value='1'/><col name='showtoolbar' value='0'/>"
                  "<col name='showserlegbox' value='1'/><col name='serlegboxobjwidth' value='80'/>"
                  "<col name='serlegboxobjheight' value='30'/><col name='serlegboxobjdocked' value='R'/></option>"
                  "</chart>")));
    // The break reads back as a break, not as a blank.
    pelk::xml::Document doc;
    // An XML parser turns a raw line break inside an attribute into blanks. Only the character
    // references survive as CR LF, so the value is checked again after parsing.
    ASSERT_TRUE(doc.loadXml(config));
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/chart/title/col[@name='top']")).attribute(QStringLiteral("value")),
              QStringLiteral("律师创收统计表〔张三〕\r\n2024-01-01 ～ 2024-02-29"));
}

TEST_F(ChtModuleTest, IncomeByLawerWritesOnePointPerResultRowWithRoundedAmounts)
{
    auto module = Make<ChtIncomeByLawer>();
    // The source indexes 7 and 3 are out of order on purpose: the points must keep the order of
    // the rows and be numbered 1 and 2 anew. The amounts cover both directions of a half, 1234.5
    // to 1234 and 1235.5 to 1236, an empty expense that counts 0, and 12.75, which goes to 13.
    rows.resultXml = Rows(QStringLiteral(
        "<row index='7'><col name='smonth' value='2024-01'/><col name='income' value='1234.5'/>"
        "<col name='outgo' value=''/></row>"
        "<row index='3'><col name='smonth' value='2024-02'/><col name='income' value='1235.5'/>"
        "<col name='outgo' value='12.75'/></row>"));
    QString data;
    ASSERT_TRUE(module->PrepareChartData(kParams, data)) << module->GetLastError().toStdString();
    EXPECT_EQ(rows.function, QStringLiteral("rpt.cht.incomebylawer"));
    // The order of the parameters is checked as well as their values: the employee, the start and
    // then the end.
    EXPECT_EQ(rows.params, QStringList({QStringLiteral("empguid=") + host.empGuid,
                                        QStringLiteral("fromdate=2024-01-01"), QStringLiteral("todate=2024-02-29")}));
    EXPECT_EQ(Canonical(data),
              Canonical(QStringLiteral(
                  "<chart><title><col name='left' value='律师创收(元)'/><col name='right' value=''/>"
                  "<col name='top' value='律师创收统计表〔张三〕&#13;&#10;2024-01-01 ～ 2024-02-29'/>"
                  "<col name='bottom' value='月份'/></title>"
                  "<data id='line'/><data id='strip'/><data id='point'>"
                  "<row index='1'><col name='label' value='2024-01'/><col name='1' value='1234'/><col name='2' value='0'/></row>"
                  "<row index='2'><col name='label' value='2024-02'/><col name='1' value='1236'/><col name='2' value='13'/></row>"
                  "</data></chart>")));
}

TEST_F(ChtModuleTest, AMissingDayGoesToTheFunctionAsAnEmptyValueAndTheTitleLeavesItEmpty)
{
    auto module = Make<ChtIncomeByLawer>();
    // Leaves just the row of index 0, which is what a function without results answers.
    rows.resultXml = Rows({});
    QString data;
    ASSERT_TRUE(module->PrepareChartData(QStringLiteral("<row><col name='to_date' value='2024-02-29'/></row>"), data));
    // The parameter is sent with an empty value and not left out, so the function always receives
    // the same three names. Opening the range is up to the function here, unlike in the category
    // chart.
    EXPECT_EQ(rows.params.at(1), QStringLiteral("fromdate="));
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(data));
    // The second title line is kept as soon as one day is given; the missing start leaves nothing
    // before the blank and the tilde.
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/chart/title/col[@name='top']")).attribute(QStringLiteral("value")),
              QStringLiteral("律师创收统计表〔张三〕\r\n ～ 2024-02-29"));
    // No rows: an empty point block.
    const pelk::xml::Node point = doc.selectSingleNode(QStringLiteral("/chart/data[@id='point']"));
    // Checked first because a missing block has no children either and would pass the next check.
    ASSERT_FALSE(point.isNull());
    EXPECT_FALSE(point.hasChildNodes());
}

// This module fills open ends itself before it calls the function: an absent start becomes
// 1900-01-01 and an absent end the host's server day. The title, in contrast, mentions only the
// days that were really given.
TEST_F(ChtModuleTest, IncomeByCategoryOpensBothEndsInTheModuleWithTheServerDay)
{
    // One set of parameters with the two days expected at the function and the expected top title.
    struct Case
    {
        const char *name;
        QString params;
        QString fromdate;
        QString todate;
        QString top;
    };
    const QString head = QStringLiteral("卷宗部门创收统计表〔张三〕");
    // The four combinations of given and open ends. For "from", the function gets 2024-01-05 to
    // 2024-03-09, while the title says only that the period starts on 2024-01-05. An empty value,
    // as for to_date there, counts the same as an absent column.
    const std::vector<Case> cases = {
        {"none", QString(), QStringLiteral("1900-01-01"), QStringLiteral("2024-03-09"), head},
        {"both", kParams, QStringLiteral("2024-01-01"), QStringLiteral("2024-02-29"),
         head + QStringLiteral("\r\n2024-01-01 ～ 2024-02-29")},
        {"from", QStringLiteral("<row><col name='from_date' value='2024-01-05'/><col name='to_date' value=''/></row>"),
         QStringLiteral("2024-01-05"), QStringLiteral("2024-03-09"), head + QStringLiteral("\r\n起始日期：2024-01-05")},
        {"to", QStringLiteral("<row><col name='to_date' value='2024-02-01'/></row>"), QStringLiteral("1900-01-01"),
         QStringLiteral("2024-02-01"), head + QStringLiteral("\r\n结束日期：2024-02-01")},
    };
    // One module serves all four cases, so a day remembered from an earlier call would show up in
    // the next one.
    auto module = Make<ChtIncomeByCategory>();
    // 2.5 rounds to the even 2, and the expense "x" is no number and counts 0 without failing the
    // chart.
    rows.resultXml = Rows(QStringLiteral("<row index='1'><col name='category_name' value='民事'/>"
                                         "<col name='income' value='2.5'/><col name='outgo' value='x'/></row>"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString data;
        ASSERT_TRUE(module->PrepareChartData(c.params, data)) << module->GetLastError().toStdString();
        EXPECT_EQ(rows.function, QStringLiteral("rpt.cht.incomebycategory"));
        // Skips the employee, which comes first, and compares only the two days.
        EXPECT_EQ(rows.params.mid(1), QStringList({QStringLiteral("fromdate=") + c.fromdate,
                                                   QStringLiteral("todate=") + c.todate}));
        pelk::xml::Document doc;
        ASSERT_TRUE(doc.loadXml(data));
        EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/chart/title/col[@name='top']")).attribute(QStringLiteral("value")),
                  c.top);
        const pelk::xml::Node row = doc.selectSingleNode(QStringLiteral("/chart/data[@id='point']/row[@index='1']"));
        EXPECT_EQ(row.selectSingleNode(QStringLiteral("col[@name='label']")).attribute(QStringLiteral("value")),
                  QStringLiteral("民事"));
        EXPECT_EQ(row.selectSingleNode(QStringLiteral("col[@name='1']")).attribute(QStringLiteral("value")),
                  QStringLiteral("2"));
        EXPECT_EQ(row.selectSingleNode(QStringLiteral("col[@name='2']")).attribute(QStringLiteral("value")),
                  QStringLiteral("0"));
    }
}

TEST_F(ChtModuleTest, IncomeByCategoryWritesItsConfigurationWithAOneLineTitleWithoutDays)
{
    auto module = Make<ChtIncomeByCategory>();
    // Set after the module already has its host, so the name has to be read when the text is built
    // and not when the host is set. The apostrophe also tests the quoting of the attribute.
    host.empName = QStringLiteral("O'Neil");
    QString config;
    // An empty from_date is no day, and with no day at all the title has neither a second line nor
    // a trailing line break.
    ASSERT_TRUE(module->GetChartConfigure(QStringLiteral("<row><col name='from_date' value=''/></row>"), config));
    EXPECT_EQ(Canonical(config),
              Canonical(QStringLiteral(
                  "<chart><title><col name='left' value='创收(元)'/>"
                  "<col name='top' value='卷宗部门创收统计表〔O&apos;Neil〕'/>"
                  "<col name='right' value=''/><col name='bottom' value='法律部门'/></title>"
                  "<showzero><col name='x' value='0'/><col name='y' value='0'/><col name='y2' value='0'/></showzero>"
                  "<decimal><col name='x' value='0'/><col name='y' value='2'/><col name='y2' value='2'/></decimal>"
                  "<serie><col name='1' value='收入(元):' type='BAR'/><col name='2' value='支出(元):' type='BAR'/></serie>"
                  "<option><col name='charttype' value='BAR'/><col name='multiplecolors' value='0'/>"
                  "<col name='showvalues' value='1'/><col name='showtoolbar' value='0'/>"
                  "<col name='showserlegbox' value='1'/><col name='serlegboxobjwidth' value='80'/>"
                  "<col name='serlegboxobjheight' value='30'/><col name='serlegboxobjdocked' value='R'/></option>"
                  "</chart>")));
}

// The counting chart differs from the two income charts in its settings: one series, no y2 entry
// under showzero, no decimals on the y axis and no legend options.
TEST_F(ChtModuleTest, CaseCountWritesOneSeriesWithoutLegendSettings)
{
    auto module = Make<ChtCaseCountByLawyer>();
    QString config;
    ASSERT_TRUE(module->GetChartConfigure(kParams, config));
    EXPECT_EQ(Canonical(config),
              Canonical(QStringLiteral(
                  "<chart><title><col name='left' value='律师收案数量(个)'/>"
                  "<col name='top' value='律师收案数量统计表〔张三〕&#13;&#10;2024-01-01 ～ 2024-02-29'/>"
                  "<col name='right' value=''/><col name='bottom' value='月份'/></title>"
                  "<showzero><col name='x' value='0'/><col name='y' value='0'/></showzero>"
                  "<decimal><col name='x' value='0'/><col name='y' value='0'/><col name='y2' value='2'/></decimal>"
                  "<serie><col name='1' value='数量(个):' type='BAR'/></serie>"
                  "<option><col name='charttype' value='BAR'/><col name='multiplecolors' value='0'/>"
                  "<col name='showvalues' value='1'/><col name='showtoolbar' value='0'/></option></chart>")));

    // The second count is no number and must give 0, as amounts do, while the row still yields a
    // point.
    rows.resultXml = Rows(QStringLiteral("<row index='1'><col name='smonth' value='2024-01'/><col name='countno' value='3'/></row>"
                                         "<row index='2'><col name='smonth' value='2024-02'/><col name='countno' value='n'/></row>"));
    QString data;
    ASSERT_TRUE(module->PrepareChartData(kParams, data));
    EXPECT_EQ(rows.function, QStringLiteral("rpt.cht.casecountbylawyer"));
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(data));
    const QList<pelk::xml::Node> points = doc.selectNodes(QStringLiteral("/chart/data[@id='point']/row/col[@name='1']"));
    // Fatal, because at(0) and at(1) below require both points.
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points.at(0).attribute(QStringLiteral("value")), QStringLiteral("3"));
    EXPECT_EQ(points.at(1).attribute(QStringLiteral("value")), QStringLiteral("0"));

    // A count beyond 16 bits is an overflow, and the caller's text stays.
    rows.resultXml = Rows(QStringLiteral("<row index='1'><col name='smonth' value='2024-01'/><col name='countno' value='40000'/></row>"));
    // 40000 is above 32767, the largest signed 16-bit value. The output gets a recognisable text
    // first, which proves that the module writes to it only when the whole call succeeds.
    QString kept = QStringLiteral("kept");
    EXPECT_FALSE(module->PrepareChartData(kParams, kept));
    EXPECT_EQ(kept, QStringLiteral("kept"));
    EXPECT_EQ(module->GetLastError(), QStringLiteral("溢出"));
}

TEST_F(ChtModuleTest, AmountsRoundHalfToEvenAndNonNumericCountsZero)
{
    // A text as it may arrive from a result row, with the whole number expected for it.
    struct Case
    {
        const char *text;
        qint64 rounded;
    };
    // Halves go to the even neighbour on both sides of zero: 0.5 gives 0, 1.5 and 2.5 both give 2,
    // -1.5 gives -2. Other fractions go to the nearest number, 1234.565 to 1235. The text must be
    // a number as a whole: "12abc" counts 0, not 12.
    const std::vector<Case> cases = {{"0.5", 0},       {"1.5", 2},  {"2.5", 2},   {"-0.5", 0}, {"-1.5", -2},
                                     {"1234.565", 1235}, {"1234.5", 1234}, {"", 0}, {"abc", 0}, {"12abc", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ChtModule::RoundAmount(QString::fromUtf8(c.text)), c.rounded) << c.text;
}

TEST_F(ChtModuleTest, LabelsAndTitlesWithMarkupAndCjkReadBack)
{
    const QString label = QStringLiteral("<&'\"> 民商事");
    // The same awkward label serves as left title, bottom title, point label and series name, so
    // escaping is tested wherever free text can appear. The right title stays empty.
    ChtXmlWriter::Titles titles{label, QStringLiteral("第一行\r\n第二行"), {}, label};
    // Calls the writer directly, without a module. One point with two values is enough to check
    // the numbering of the series, and the negative value checks that the sign is kept.
    const QString data = ChtXmlWriter::DataXml(titles, {{label, {1, -2}}});
    const QString config = ChtXmlWriter::ConfigXml({titles, {}, {}, {{QStringLiteral("1"), label, QStringLiteral("BAR")}}, {}});
    for (const QString &text : {data, config}) {
        pelk::xml::Document doc;
        ASSERT_TRUE(doc.loadXml(text)) << text.toStdString();
        EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/chart/title/col[@name='left']")).attribute(QStringLiteral("value")),
                  label);
        // Splitting at CR LF gives exactly these two parts only if both characters came through; a
        // single LF or a blank would leave one part.
        EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/chart/title/col[@name='top']"))
                      .attribute(QStringLiteral("value"))
                      .split(QStringLiteral("\r\n")),
                  QStringList({QStringLiteral("第一行"), QStringLiteral("第二行")}));
    }
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(data));
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("//row[@index='1']/col[@name='label']")).attribute(QStringLiteral("value")),
              label);
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("//row[@index='1']/col[@name='2']")).attribute(QStringLiteral("value")),
              QStringLiteral("-2"));
}

TEST_F(ChtModuleTest, ParamDialogSendsPresetsAndKeepsTheAnswerOrTheCancel)
{
    auto module = Make<ChtIncomeByLawer>();
    QString answer = QStringLiteral("<row><col name='dept_guid' value=''/><col name='dept_name' value=''/>"
                                    "<col name='from_date' value='2007-03-05'/><col name='to_date' value='2007-04-01'/></row>");
    QString refusal;
    // Plays the user's side of the dialog. The texts are captured by reference, so the test
    // changes what the next call answers by changing answer or refusal.
    host.commands = [&](const QString &, QString &sResult, QString &sError) {
        if (!refusal.isEmpty()) {
            sError = refusal;
            return false;
        }
        sResult = answer;
        return true;
    };

    // The start is a valid day and must be passed on. The end "x" is not, so the dialog has to be
    // opened with today's date in its place.
    QString params = QStringLiteral("<row><col name='from_date' value='2007-03-05'/><col name='to_date' value='x'/></row>");
    bool canceled = false;
    ASSERT_TRUE(module->GetChartParamUI(params, canceled)) << module->GetLastError().toStdString();
    // Fatal because the command is then taken from position 0.
    ASSERT_EQ(host.ranCommands.size(), 1);
    pelk::xml::Document cmd;
    ASSERT_TRUE(cmd.loadXml(host.ranCommands.at(0)));
    EXPECT_EQ(cmd.documentElement().attribute(QStringLiteral("name")), QStringLiteral("tools.gc_deptdate"));
    QStringList options;
    for (const pelk::xml::Node &o : cmd.documentElement().childNodes())
        options << o.attribute(QStringLiteral("name")) + u'=' + o.attribute(QStringLiteral("value"));
    // The fallback for the end is the local current day, not the host's server day of 2024-03-09.
    // The options are compared in order. The two null options are 0 here, so this dialog asks for
    // both days.
    EXPECT_EQ(options, QStringList({QStringLiteral("from_null=0"), QStringLiteral("to_null=0"),
                                    QStringLiteral("allow_future=0"), QStringLiteral("showdept=0"),
                                    QStringLiteral("from_date=2007-03-05"),
                                    QStringLiteral("to_date=") + ChtModule::DayText(QDate::currentDate()),
                                    QStringLiteral("title=律师创收记录")}));
    EXPECT_FALSE(canceled);
    PcuGeneralItems chosen;
    ASSERT_TRUE(chosen.Parse(params));
    // The answer replaces the parameters completely: its two department columns are kept too,
    // though this chart does not use a department.
    EXPECT_EQ(chosen.Count(), 4);
    EXPECT_EQ(chosen.GetItemValueByName(QStringLiteral("to_date")), QStringLiteral("2007-04-01"));
    EXPECT_EQ(Canonical(params).find("<row>"), 0u);

    // Cancelled: the parameters stay.
    answer.clear();
    // An empty answer from a successful command is how a cancel is recognised. The call still
    // returns true, so callers have to look at canceled before they use the parameters.
    const QString before = params;
    ASSERT_TRUE(module->GetChartParamUI(params, canceled));
    EXPECT_TRUE(canceled);
    EXPECT_EQ(params, before);

    // Refused: the host's text becomes the module's error.
    refusal = QStringLiteral("您没有执行该命令的权限！");
    // Reset after the cancel above; otherwise the check below could not tell whether the refusal
    // had set it.
    canceled = false;
    EXPECT_FALSE(module->GetChartParamUI(params, canceled));
    EXPECT_FALSE(canceled);
    EXPECT_EQ(params, before);
    EXPECT_EQ(module->GetLastError(), refusal);
}

TEST_F(ChtModuleTest, CategoryDialogLeavesOpenEndsEmpty)
{
    auto module = Make<ChtIncomeByCategory>();
    // Succeeds without writing an answer, which the module must treat as a cancel.
    host.commands = [&](const QString &, QString &, QString &) { return true; };
    QString params;
    bool canceled = false;
    ASSERT_TRUE(module->GetChartParamUI(params, canceled));
    EXPECT_TRUE(canceled);
    pelk::xml::Document cmd;
    ASSERT_TRUE(cmd.loadXml(host.ranCommands.at(0)));
    EXPECT_EQ(cmd.documentElement().attribute(QStringLiteral("name")), QStringLiteral("tools.gc_casedate"));
    QStringList options;
    for (const pelk::xml::Node &o : cmd.documentElement().childNodes())
        options << o.attribute(QStringLiteral("name")) + u'=' + o.attribute(QStringLiteral("value"));
    // Without presets both days stay empty, where the lawyer's dialog falls back to today, and the
    // null options are 1 so that the user may leave an end open. No title option is sent.
    EXPECT_EQ(options, QStringList({QStringLiteral("from_null=1"), QStringLiteral("to_null=1"),
                                    QStringLiteral("allow_future=0"), QStringLiteral("showdept=0"),
                                    QStringLiteral("from_date="), QStringLiteral("to_date=")}));
}

TEST_F(ChtModuleTest, IdentityAndModuleInformationOfTheThreeCharts)
{
    struct Case
    {
        // Held through the base class, whose methods are the ones checked.
        std::unique_ptr<ChtModule> module;
        QString object;
        QString guid;
        QString title;
    };
    std::vector<Case> cases;
    // Added one by one because a Case owns its module and cannot be copied, which filling the
    // vector from an initializer list would require.
    cases.push_back({std::make_unique<ChtIncomeByLawer>(), QStringLiteral("PelkRptService2.ChtIncomeByLawer"),
                     QStringLiteral("{F057DD74-3B41-48d1-B749-575CA238AFEC}"), QStringLiteral("律师创收统计表")});
    cases.push_back({std::make_unique<ChtIncomeByCategory>(), QStringLiteral("PelkRptService2.ChtIncomeByCategory"),
                     QStringLiteral("{CB6D86E9-9F73-4c9b-B2E8-94149AFE8219}"), QStringLiteral("卷宗部门创收统计表")});
    cases.push_back({std::make_unique<ChtCaseCountByLawyer>(), QStringLiteral("PelkRptService2.ChtCaseCountByLawyer"),
                     QStringLiteral("{B8C8DB07-7D2C-4D1E-8805-3399D8E3874A}"), QStringLiteral("律师收案数量统计表")});
    for (Case &c : cases) {
        ChtModule &m = *c.module;
        SCOPED_TRACE(c.object.toStdString());
        EXPECT_EQ(m.ModuleObject(), c.object);
        // Compared as text, letter case included, so the mixed case of the first two GUIDs is part
        // of what is fixed.
        EXPECT_EQ(m.ModuleGUID(), c.guid);
        EXPECT_EQ(m.ModuleName(), c.title);
        EXPECT_EQ(m.ModuleTitle(), c.title);
        EXPECT_EQ(m.ModuleDesc(), c.title);
        EXPECT_EQ(m.ModuleType(), PELK_MODULETYPE_CHARTGENERATOR);
        EXPECT_EQ(m.ModuleVersion(), QStringLiteral("1.1.0000"));
        EXPECT_TRUE(m.ModuleIcon16().isNull());
        EXPECT_TRUE(m.ModuleIcon32().isNull());
        QString info;
        ASSERT_TRUE(m.GetModuleInfo(info));
        // The raw text is compared here, not the canonical form: single quotes, the order of the
        // entries and the missing white space all count.
        EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='") + c.guid +
                            QStringLiteral("'/><info name='name' value='") + c.title +
                            QStringLiteral("'/><info name='title' value='") + c.title +
                            QStringLiteral("'/><info name='object' value='") + c.object +
                            QStringLiteral("'/><info name='desc' value='") + c.title +
                            QStringLiteral("'/><info name='orientation' value='l'/></moduleinfo>"));
    }
}

TEST_F(ChtModuleTest, UnbuiltOperationsAndAMissingHostFailWithTheirErrors)
{
    // Created directly and not through Make, so it has neither host nor engine.
    ChtIncomeByLawer module;
    EXPECT_EQ(module.GetLastError(), QString());
    EXPECT_FALSE(module.PrepareChartDataToFile(kParams, QStringLiteral("chart.dat")));
    EXPECT_EQ(module.GetLastError(), QStringLiteral("Not implemented."));
    QObject *object = nullptr;
    // The output pointer must stay null on failure, so a caller never sees an object that was not
    // created.
    EXPECT_FALSE(module.GetChartObject(kParams, object));
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(module.GetLastError(), QStringLiteral("Not implemented."));
    // Turns the stored error text into an exception, for callers that prefer one to a false
    // result.
    EXPECT_THROW(module.RaiseLastError(), pelk::Error);

    // Without a host the parameters cannot be read: no chart with zero days.
    QString config = QStringLiteral("kept");
    EXPECT_FALSE(module.GetChartConfigure(kParams, config));
    EXPECT_EQ(config, QStringLiteral("kept"));
    EXPECT_FALSE(module.GetLastError().isEmpty());

    // A host taken away leaves the engine, but the dialog needs the host.
    auto released = Make<ChtIncomeByLawer>();
    // Setting a null host is allowed. Only the call that needs the host fails afterwards, with
    // this fixed text and with the parameters unchanged.
    released->SetHostObject(nullptr);
    QString params = kParams;
    bool canceled = false;
    EXPECT_FALSE(released->GetChartParamUI(params, canceled));
    EXPECT_EQ(params, kParams);
    EXPECT_EQ(released->GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));

    // A failing function passes the engine's text on.
    auto withHost = Make<ChtIncomeByLawer>();
    // Set after the module was created; the scripted engine looks at it on each call.
    rows.error = QStringLiteral("no such table");
    QString data = QStringLiteral("kept");
    EXPECT_FALSE(withHost->PrepareChartData(kParams, data));
    // As with the overflow of a count, a failed call leaves the caller's text alone.
    EXPECT_EQ(data, QStringLiteral("kept"));
    EXPECT_EQ(withHost->GetLastError(), QStringLiteral("no such table"));
}

} // namespace

#include "ChtModuleTest.moc"
