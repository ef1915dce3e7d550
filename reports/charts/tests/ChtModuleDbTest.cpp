// SPDX-License-Identifier: GPL-3.0-or-later
// The chart modules as the viewers get them, created by class name through the host's factory, on a
// seeded firm database of both backends: the three functions' rows from fees and cases across two
// months and two legal departments, and the modules' data from them; the end day counts, the day
// after it and another lawyer's figures do not.
#include "ChartControl.h"
#include "ChartReader.h"
#include "HostDataDbFixture.h"

#include "IPdaeDataAccess.h"
#include "IPelkChtModule.h"
#include "IPelkModule.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "XmlDocument.h"

#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSimpleTextItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The second lawyer. Only case 3 is led by this employee, so its 700 of income may show in the
// firm-wide chart but not in the charts of the logged-on lawyer.
const QString kOtherEmp = QStringLiteral("{C4A70000-0000-4000-8000-00000000E002}");
const QString kCivil = QStringLiteral("{C4A70000-0000-4000-8000-0000000CA701}");
const QString kCriminal = QStringLiteral("{C4A70000-0000-4000-8000-0000000CA702}");
const QString kParams = QStringLiteral("<row><col name='from_date' value='2024-01-01'/>"
                                       "<col name='to_date' value='2024-02-29'/></row>");

// Builds a stable GUID from a case number, so AddTrans can find the case that AddCase inserted
// without a lookup. The number is padded to two decimal digits to keep the GUID's length: 3 gives
// an ending of CA503. Numbers above 99 would make it too long.
QString CaseGuid(int n)
{
    return QStringLiteral("{C4A70000-0000-4000-8000-0000000CA5%1}").arg(n, 2, 10, QLatin1Char('0'));
}

// Extends the shared database fixture with cases and fees whose dates sit on the edges of the
// period January to February 2024. Each test gets this data from SetUp, reads the raw function
// rows through FunctionRows and the finished chart points through Points, and compares both with
// the same seeded figures.
class ChartsOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in, so both calls are wrapped;
        // otherwise the seeding would go on after a failed base setup or log-on.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        // The first department's name holds all five characters that XML must escape. It is bound
        // as a parameter because its quote would end an SQL string literal. The tests expect this
        // department before the second one.
        Execute(QStringLiteral("INSERT INTO s_l_case_category (_guid_, _code_, _name_, index_str) VALUES "
                               "($1, 'T-CIVIL', $2, 'Z1'), ($3, 'T-CRIM', '刑事', 'Z2')"),
                {kCivil, QStringLiteral("民商<&'\">"), kCriminal});
        // Cases: led by the user in both departments, one of another lawyer, a draft, one after the period.
        AddCase(1, kAdminEmp, kCivil, 20, QStringLiteral("2024-01-10 09:00:00"));
        // Created at 18:00 on the last day of the period. A plain comparison with '2024-02-29'
        // would stop at midnight and lose this case.
        AddCase(2, kAdminEmp, kCriminal, 20, QStringLiteral("2024-02-29 18:00:00"));
        // Belongs to the other lawyer but to the same department as case 1, so it separates the
        // per-lawyer charts from the firm-wide one.
        AddCase(3, kOtherEmp, kCivil, 20, QStringLiteral("2024-01-20 09:00:00"));
        // Status 10 marks the draft; the other cases have 20. Its date lies well inside the
        // period, so only the status can keep it out of the case count.
        AddCase(4, kAdminEmp, kCivil, 10, QStringLiteral("2024-01-05 09:00:00"));
        // Created at the first moment after the period. An end bound written as "up to and
        // including the next midnight" would wrongly count it.
        AddCase(5, kAdminEmp, kCivil, 20, QStringLiteral("2024-03-01 00:00:00"));
        // For the user this gives January 1000.5 in and 200.25 out, and February 300 + 500 = 800
        // in. Per department over both months it gives 1000.5 + 300 + 700 = 2000.5 for the first
        // and 500 for the second.
        AddTrans(1, QStringLiteral("2024-01-15 10:00:00"), QStringLiteral("1000.5"), QStringLiteral("NULL"));
        AddTrans(1, QStringLiteral("2024-01-20 10:00:00"), QStringLiteral("NULL"), QStringLiteral("200.25"));
        // One hour before the end day is over, so the February total of 800 is reached only when
        // the whole end day counts.
        AddTrans(1, QStringLiteral("2024-02-29 23:00:00"), QStringLiteral("300"), QStringLiteral("NULL"));
        AddTrans(2, QStringLiteral("2024-02-10 10:00:00"), QStringLiteral("500"), QStringLiteral("NULL"));
        // A large amount at the first midnight after the period: if it slipped in, February could
        // not be mistaken for correct.
        AddTrans(2, QStringLiteral("2024-03-01 00:00:00"), QStringLiteral("9999"), QStringLiteral("NULL"));
        AddTrans(3, QStringLiteral("2024-01-16 10:00:00"), QStringLiteral("700"), QStringLiteral("NULL"));
        // The name is asked from the host, as the charts' titles are expected to show it, so the
        // title checks do not depend on how the base fixture names the employee.
        ASSERT_TRUE(host->QueryData(QStringLiteral("@empname"), empName));
    }

    // Inserts one case led by sEmp. Only the status and the creation time are put into the SQL
    // text; the remaining values are bound. The creation time is what the case count groups by
    // month.
    void AddCase(int n, const QString &sEmp, const QString &sCategory, int nStatus, const QString &sCreated)
    {
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                               "case_category_guid, create_date) VALUES ($1, $2, $3, %1, $4, $5, '%2')")
                    .arg(nStatus)
                    .arg(sCreated),
                {CaseGuid(n), QStringLiteral("CHT-%1").arg(n), QStringLiteral("图表案件%1").arg(n), sEmp, sCategory});
    }

    // Books one fee or expense on a case that AddCase must have inserted before. A caller passes
    // the word NULL for the amount that does not apply.
    void AddTrans(int nCase, const QString &sDay, const QString &sRecv, const QString &sPay)
    {
        // The amounts go into the SQL text unquoted, so the word NULL becomes the SQL null; bound
        // as a string it would be plain text. A row without a received amount gets type 6, any
        // other type 5. The last arg call fills its three places in one pass, so no inserted value
        // is scanned for place markers again.
        Execute(QStringLiteral("INSERT INTO d_case_trans (case_guid, trans_type, trans_date, recv_amt, pay_amt) "
                               "VALUES ($1, %1, '%2', %3, %4)")
                    .arg(sRecv == u"NULL" ? 6 : 5)
                    .arg(sDay, sRecv, sPay),
                {CaseGuid(nCase)});
    }

    // The function's rows as "column=value" joined by "|", amounts as numbers.
    QStringList FunctionRows(const QString &sFunction, const QStringList &cColumns, const QString &sFrom,
                             const QString &sTo)
    {
        // The engine is reached through the host, as an object to be cast to its interface. If
        // that fails the helper records the failure and returns no rows, so the test goes on to a
        // plain mismatch and does not use a null pointer.
        QObject *object = nullptr;
        host->QueryObject(HOID_PDAENGINE, object);
        auto *engine = qobject_cast<IPdaeDataAccess *>(object);
        EXPECT_NE(engine, nullptr);
        if (!engine)
            return {};
        PcuGeneralItems params;
        // The employee is fixed to the administrator's, whoever is logged on. An empty sFrom or
        // sTo is still sent, as an empty value, and stands for an open end.
        params.Add(QStringLiteral("empguid"), kAdminEmp);
        params.Add(QStringLiteral("fromdate"), sFrom);
        params.Add(QStringLiteral("todate"), sTo);
        QString result;
        EXPECT_TRUE(engine->SimpleExecuteSQL(sFunction, &params, &result, false)) << engine->GetLastError().toStdString();
        PcuDataset rows;
        rows.AddData(QStringLiteral("D"), result);
        QStringList out;
        // Data rows are counted from 1, so the loop includes the row count itself.
        for (qint32 i = 1; i <= rows.GetDataRowCount(QStringLiteral("D")); ++i) {
            const PcuGeneralItemsPtr row = rows.GetDataRowColItems(QStringLiteral("D"), i);
            QStringList values;
            for (const QString &column : cColumns) {
                const QString value = row->GetItemValueByName(column);
                bool number = false;
                // The two backends may write the same amount differently, so a value that reads as
                // a number is written anew: "1000.50" and "1000.5" both become "1000.5". A month
                // such as "2024-01" is no number and stays as it is. QString::number keeps six
                // significant digits by default, so seeded amounts must not need more.
                const double d = value.toDouble(&number);
                values << (number ? QString::number(d) : value);
            }
            out << values.join(u'|');
        }
        return out;
    }

    // The module of that class name as a viewer creates and sets it up.
    std::unique_ptr<QObject> Module(const QString &sClass)
    {
        QString why;
        // The caller owns the module through the returned pointer. When the class name is unknown
        // the pointer is null, the reason is added to the failure, and the cast below also gives
        // null, so no host is set.
        std::unique_ptr<QObject> module(host->GetComponentFactory().Create(sClass, &why));
        EXPECT_NE(module, nullptr) << why.toStdString();
        if (auto *m = qobject_cast<IPelkModule *>(module.get()))
            m->SetHostObject(host.get());
        return module;
    }

    // The points of the module's data XML as "label|1|2".
    QStringList Points(const QString &sClass, const QString &sParams)
    {
        // The module has to stay alive as long as the interface pointer taken from it is used,
        // hence the local owner.
        std::unique_ptr<QObject> module = Module(sClass);
        auto *chart = qobject_cast<IPelkChtModule *>(module.get());
        EXPECT_NE(chart, nullptr);
        if (!chart)
            return {};
        QString data;
        EXPECT_TRUE(chart->PrepareChartData(sParams, data)) << chart->GetLastError().toStdString();
        pelk::xml::Document doc;
        EXPECT_TRUE(doc.loadXml(data)) << data.toStdString();
        QStringList out;
        for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("/chart/data[@id='point']/row"))) {
            // Takes the columns in document order: the label first, then the series. The income
            // chart's first point becomes "2024-01|1000|200".
            QStringList values;
            for (const pelk::xml::Node &col : row.childNodes())
                values << col.attribute(QStringLiteral("value"));
            out << values.join(u'|');
        }
        // A by-product for the title checks: lastTop holds the top title of the latest Points
        // call, so a test must call Points for the chart in question before it compares the title.
        lastTop = doc.selectSingleNode(QStringLiteral("/chart/title/col[@name='top']")).attribute(QStringLiteral("value"));
        return out;
    }

    QString empName;
    QString lastTop;
};

TEST_P(ChartsOnFirmDatabase, IncomeByLawerCountsTheEndDayAndOnlyTheUsersCases)
{
    // January's expense comes from a separate booking than its income, so one month must be summed
    // over several rows. February adds two cases, 300 + 500 = 800, and a month without expenses
    // must give 0, not an empty value.
    EXPECT_EQ(FunctionRows(QStringLiteral("rpt.cht.incomebylawer"),
                           {QStringLiteral("sMonth"), QStringLiteral("income"), QStringLiteral("outgo")},
                           QStringLiteral("2024-01-01"), QStringLiteral("2024-02-29")),
              QStringList({QStringLiteral("2024-01|1000.5|200.25"), QStringLiteral("2024-02|800|0")}));
    // Open ends take everything of the user's cases.
    EXPECT_EQ(FunctionRows(QStringLiteral("rpt.cht.incomebylawer"),
                           {QStringLiteral("sMonth"), QStringLiteral("income")}, {}, {}),
              QStringList({QStringLiteral("2024-01|1000.5"), QStringLiteral("2024-02|800"),
                           QStringLiteral("2024-03|9999")}));
    // The module passes on whole numbers, rounding halves to the even neighbour: 1000.5 becomes
    // 1000, not 1001, and 200.25 becomes 200.
    EXPECT_EQ(Points(QStringLiteral("PelkRptService2.ChtIncomeByLawer"), kParams),
              QStringList({QStringLiteral("2024-01|1000|200"), QStringLiteral("2024-02|800|0")}));
    EXPECT_EQ(lastTop, QStringLiteral("律师创收统计表〔") + empName + QStringLiteral("〕\r\n2024-01-01 ～ 2024-02-29"));
}

TEST_P(ChartsOnFirmDatabase, IncomeByCategoryCountsTheWholeFirmPerDepartment)
{
    // The function is given the administrator's employee here too, yet the 700 of the other
    // lawyer's case is part of 2000.5: the sum runs over the department, not the lawyer.
    EXPECT_EQ(FunctionRows(QStringLiteral("rpt.cht.incomebycategory"),
                           {QStringLiteral("category_name"), QStringLiteral("income"), QStringLiteral("outgo")},
                           QStringLiteral("2024-01-01"), QStringLiteral("2024-02-29")),
              QStringList({QStringLiteral("民商<&'\">|2000.5|200.25"), QStringLiteral("刑事|500|0")}));
    // 2000.5 becomes 2000, again the even neighbour. The label has to come back with its markup
    // characters unchanged after writing and parsing.
    EXPECT_EQ(Points(QStringLiteral("PelkRptService2.ChtIncomeByCategory"), kParams),
              QStringList({QStringLiteral("民商<&'\">|2000|200"), QStringLiteral("刑事|500|0")}));
    // Only a start: the end is the server's today, which lies after every record.
    EXPECT_EQ(Points(QStringLiteral("PelkRptService2.ChtIncomeByCategory"),
                     QStringLiteral("<row><col name='from_date' value='2024-02-01'/></row>")),
              QStringList({QStringLiteral("民商<&'\">|300|0"), QStringLiteral("刑事|10499|0")}));
    // The title names just the day the caller gave. The end filled in for the query does not
    // appear in it.
    EXPECT_EQ(lastTop, QStringLiteral("卷宗部门创收统计表〔") + empName + QStringLiteral("〕\r\n起始日期：2024-02-01"));
}

// The firm-wide chart answers only a holder of its function right, whoever calls the engine: an
// ordinary user's module gets no department.
TEST_P(ChartsOnFirmDatabase, IncomeByCategoryAnswersOnlyTheHolderOfTheChartsRight)
{
    const QString clerkUser = QStringLiteral("{C4A70000-0000-4000-8000-00000000F003}");
    const QString clerkEmp = QStringLiteral("{C4A70000-0000-4000-8000-00000000E003}");
    Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'C3', '李助理', 4)"),
            {clerkEmp});
    // The role is the one that the last test finds without the right to this chart. The employee
    // row is inserted first and this user row refers to it.
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                           "VALUES ($1, 'clerk', '李助理', $2, '{73206130-480E-4E13-8761-0FF98547B382}')"),
            {clerkUser, clerkEmp});
    ASSERT_NO_FATAL_FAILURE(LogOn(clerkUser, QStringLiteral("clerk"), clerkEmp));
    // Points also expects PrepareChartData to succeed, so a user without the right gets a valid
    // chart with no points, not an error.
    EXPECT_TRUE(Points(QStringLiteral("PelkRptService2.ChtIncomeByCategory"), kParams).isEmpty());
    // The administrator's own figures still come.
    ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
    // Logging on again with the same data shows that the empty answer above came from the user and
    // not from missing records.
    EXPECT_EQ(Points(QStringLiteral("PelkRptService2.ChtIncomeByCategory"), kParams).size(), 2);
}

TEST_P(ChartsOnFirmDatabase, CaseCountLeavesOutDraftsAndOtherLawyers)
{
    // January has three cases of this department and period besides case 1's rivals: the draft and
    // the other lawyer's case must both drop out, which leaves 1. February's 1 is the case created
    // at 18:00 on the end day.
    EXPECT_EQ(FunctionRows(QStringLiteral("rpt.cht.casecountbylawyer"),
                           {QStringLiteral("sMonth"), QStringLiteral("countno")}, QStringLiteral("2024-01-01"),
                           QStringLiteral("2024-02-29")),
              QStringList({QStringLiteral("2024-01|1"), QStringLiteral("2024-02|1")}));
    // The end day counts to its last hour, the day after it not; open ends take every month.
    const struct { const char *from; const char *to; QStringList months; } ranges[] = {
        {"2024-02-29", "2024-02-29", {QStringLiteral("2024-02|1")}},
        {"2024-01-11", "2024-02-28", {}},
        {"2024-03-01", "", {QStringLiteral("2024-03|1")}},
        {"", "2024-01-10", {QStringLiteral("2024-01|1")}},
        {"", "", {QStringLiteral("2024-01|1"), QStringLiteral("2024-02|1"), QStringLiteral("2024-03|1")}}};
    // The second range runs from the day after case 1 to the day before case 2, and a month
    // without cases yields no row at all, not a row with 0. The ranges with one empty side check
    // each open end by itself.
    for (const auto &range : ranges) {
        // Names the failing range in the output, since all of them share one assertion.
        SCOPED_TRACE(std::string(range.from) + " .. " + range.to);
        EXPECT_EQ(FunctionRows(QStringLiteral("rpt.cht.casecountbylawyer"),
                               {QStringLiteral("sMonth"), QStringLiteral("countno")}, QString::fromLatin1(range.from),
                               QString::fromLatin1(range.to)),
                  range.months);
    }
    EXPECT_EQ(Points(QStringLiteral("PelkRptService2.ChtCaseCountByLawyer"), kParams),
              QStringList({QStringLiteral("2024-01|1"), QStringLiteral("2024-02|1")}));
}

// Carries each module's two texts through the reader into a model and then into the real control,
// so that what the modules write and what the control understands cannot drift apart unnoticed.
TEST_P(ChartsOnFirmDatabase, EachModulesTextsAreReadAndDrawnByTheChartControl)
{
    // One row per module. The first label is converted from UTF-8 because a department name holds
    // Chinese characters; class and picture names are plain ASCII. The first value is the rounded
    // one, 1000 and not 1000.5.
    const struct { const char *cls; qsizetype series; const char *firstLabel; double firstValue; const char *picture; } rows[] = {
        {"PelkRptService2.ChtIncomeByLawer", 2, "2024-01", 1000, "income-by-lawyer"},
        {"PelkRptService2.ChtIncomeByCategory", 2, "民商<&'\">", 2000, "income-by-department"},
        {"PelkRptService2.ChtCaseCountByLawyer", 1, "2024-01", 1, "case-count"}};
    for (const auto &row : rows) {
        std::unique_ptr<QObject> module = Module(QString::fromLatin1(row.cls));
        auto *chart = qobject_cast<IPelkChtModule *>(module.get());
        ASSERT_NE(chart, nullptr) << row.cls;
        QString config;
        QString data;
        ASSERT_TRUE(chart->GetChartConfigure(kParams, config)) << chart->GetLastError().toStdString();
        ASSERT_TRUE(chart->PrepareChartData(kParams, data)) << chart->GetLastError().toStdString();

        pelk::chart::ChartModel model;
        pelk::chart::ChartReader reader;
        // Configuration and data go into the same model, one after the other; the checks below
        // need what both have set.
        ASSERT_TRUE(reader.ApplyConfig(model, config)) << reader.LastError().toStdString();
        ASSERT_TRUE(reader.ApplyData(model, data)) << reader.LastError().toStdString();
        // These two are fatal because the lines below take the first label and the first value,
        // and first() on an empty list is undefined.
        ASSERT_EQ(model.series.size(), row.series) << row.cls;
        ASSERT_EQ(model.PointCount(), 2) << row.cls;
        EXPECT_TRUE(model.visible);
        EXPECT_EQ(model.pointLabels.first(), QString::fromUtf8(row.firstLabel)) << row.cls;
        EXPECT_EQ(model.series.first().values.first(), std::optional<double>(row.firstValue)) << row.cls;
        EXPECT_TRUE(model.titles[pelk::chart::TITLE_TOP].contains(empName)) << row.cls;

        pelk::chart::ChartControl control;
        control.SetModel(model);
        // value(0) gives a null pointer when the chart has no series, and the cast passes it on,
        // so a missing series ends in the assertion below and not in a crash.
        auto *bars = qobject_cast<QBarSeries *>(control.chart()->series().value(0));
        ASSERT_NE(bars, nullptr) << row.cls;
        EXPECT_EQ(bars->count(), row.series);
        control.resize(720, 420);
        control.show();
        const QImage image = control.grab().toImage();
        EXPECT_EQ(image.size(), QSize(720, 420));
        // The pictures can be kept for viewing by setting this variable; otherwise they go to the
        // temporary folder. The backend is part of the name so that the second run does not
        // overwrite the first.
        const QString folder = qEnvironmentVariable("PELK_GRAB_DIR", QDir::tempPath());
        EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("chart-%1-%2.png")
                                                         .arg(QLatin1String(row.picture), isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("pg")))));
    }
}

// The chart's amounts are whole numbers: an expense of 268.80 is drawn, and labelled, as 269, never as
// the exact-looking "269.00".
TEST_P(ChartsOnFirmDatabase, ARoundedAmountIsLabelledAsTheWholeNumberItIs)
{
    // Added to the seeded data for this test. March then holds the 9999 of income from SetUp and
    // this expense, both on case 2.
    AddTrans(2, QStringLiteral("2024-03-05 10:00:00"), QStringLiteral("NULL"), QStringLiteral("268.80"));
    const QString march = QStringLiteral("<row><col name='from_date' value='2024-03-01'/>"
                                         "<col name='to_date' value='2024-03-31'/></row>");
    // 268.80 is nearest to 269. The rounding is done in the module, so the control receives no
    // decimals it could show.
    EXPECT_EQ(Points(QStringLiteral("PelkRptService2.ChtIncomeByLawer"), march),
              QStringList{QStringLiteral("2024-03|9999|269")});
    std::unique_ptr<QObject> module = Module(QStringLiteral("PelkRptService2.ChtIncomeByLawer"));
    auto *chart = qobject_cast<IPelkChtModule *>(module.get());
    ASSERT_NE(chart, nullptr);
    QString config;
    QString data;
    ASSERT_TRUE(chart->GetChartConfigure(march, config)) << chart->GetLastError().toStdString();
    ASSERT_TRUE(chart->PrepareChartData(march, data)) << chart->GetLastError().toStdString();
    pelk::chart::ChartModel model;
    pelk::chart::ChartReader reader;
    ASSERT_TRUE(reader.ApplyConfig(model, config)) << reader.LastError().toStdString();
    ASSERT_TRUE(reader.ApplyData(model, data)) << reader.LastError().toStdString();
    pelk::chart::ChartControl control;
    control.SetModel(model);
    control.resize(720, 420);
    control.show();
    // The image itself is not used. Grabbing renders the chart, so the scene's text items are read
    // after a paint.
    control.grab();
    QStringList texts;
    for (QGraphicsItem *item : control.scene()->items()) {
        // QGraphicsSimpleTextItem is not a QObject, so qobject_cast cannot be used here. Hidden
        // items are left out because only labels that a user can see matter.
        if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item); simple && item->isVisible())
            texts << simple->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("269"))) << texts.join(u'|').toStdString();
    // The labels carry a thousands separator, which is why 9999 is looked for as "9,999".
    EXPECT_TRUE(texts.contains(QStringLiteral("9,999"))) << texts.join(u'|').toStdString();
    // The configuration sets two decimals for the y axis, so a label with ".00" would be possible;
    // these checks make sure that neither it nor the exact amount is drawn.
    EXPECT_FALSE(texts.contains(QStringLiteral("269.00"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("268.80"))) << texts.join(u'|').toStdString();
}

TEST_P(ChartsOnFirmDatabase, APeriodDialogTheHostRefusesEndsWithTheHostsText)
{
    // Both kinds of period dialog are covered: the one for a lawyer and the one for departments.
    for (const QString &sClass : {QStringLiteral("PelkRptService2.ChtIncomeByLawer"),
                                  QStringLiteral("PelkRptService2.ChtIncomeByCategory")}) {
        SCOPED_TRACE(sClass.toStdString());
        std::unique_ptr<QObject> module = Module(sClass);
        auto *chart = qobject_cast<IPelkChtModule *>(module.get());
        ASSERT_NE(chart, nullptr);
        QString params = kParams;
        bool canceled = false;
        // A refusal is a failure and not a cancel: the call returns false, canceled stays false
        // and the caller's parameters stay as they were.
        EXPECT_FALSE(chart->GetChartParamUI(params, canceled));
        EXPECT_FALSE(canceled);
        EXPECT_EQ(params, kParams);
        const QString error = chart->GetLastError();
        EXPECT_FALSE(error.isEmpty());
        // The module must hand on the host's own message unchanged, so that the viewer shows the
        // real reason.
        EXPECT_EQ(error, host->GetLastError());
    }
}

TEST_P(ChartsOnFirmDatabase, TheRightsOfTheChartsAreSeeded)
{
    // A role holds a function when it is granted that function or one above it in the tree: the
    // granted function's path has to be a prefix of the path asked for. The comparison with substr
    // avoids LIKE, in which characters of the path could act as wildcards.
    auto granted = [&](const QString &sRole, const QString &sKey) {
        auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT COUNT(*) FROM s_sys_func f JOIN s_role_func_ref r ON r.role_guid = $1 "
                           "JOIN s_sys_func g ON g._guid_ = r.func_guid "
                           "WHERE f.func_uid = $2 AND substr(f.path_str, 1, length(g.path_str)) = g.path_str"),
            {sRole, sKey}});
        return rs->field(0).value().toInt() > 0;
    };
    const QString users = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
    EXPECT_TRUE(granted(users, QStringLiteral("pelkrptservice2.chtincomebylawer")));
    EXPECT_TRUE(granted(users, QStringLiteral("pelkrptservice2.chtcasecountbylawyer")));
    EXPECT_FALSE(granted(users, QStringLiteral("pelkrptservice2.chtincomebycategory")));
    // The refusal above would also hold if the function did not exist at all. Counting exactly one
    // entry shows that it is seeded and merely not granted to this role.
    auto rs = conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT COUNT(*) FROM s_sys_func WHERE func_uid = 'pelkrptservice2.chtincomebycategory'"), {}});
    EXPECT_EQ(rs->field(0).value().toInt(), 1);
}

} // namespace

// Runs each test of the fixture once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, ChartsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
