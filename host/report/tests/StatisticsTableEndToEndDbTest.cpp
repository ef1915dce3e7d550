// SPDX-License-Identifier: GPL-3.0-or-later
// The lawyer-business statistics table on a seeded firm database of both backends: the statistics
// function over cases of two categories with fees in both halves of a year, and "rpt.run" of the
// built report module through its dialog into the MDI viewer, read back from PDF; an ordinary user
// is refused by the host.
#include "ReportEndToEndFixture.h"
#include "HostTestSupport.h"

#include "HostReportWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmRptViewer.h"

#include "MessageRecorder.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "ReportDocument.h"
#include "ReportTestSupport.h"
#include "ReportView.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Used twice, to make the seeded firm and again in SeedDatabase(), and both have to agree.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
// The two roles make the difference in these tests: the first may run the statistics, the second
// is refused.
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");
const QString kUserRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
// The seeded categories "民事诉讼代理" and "非诉讼法律事务代理".
const QString kCivil = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000101}");
// Both categories lie on the second level, with sfb_uid 0101 and 0201 in the results; each counts
// towards its parent, 01 or 02.
const QString kNonLitigation = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000201}");

// The tail has to be 12 hexadecimal digits to give a well-formed GUID. Users end in F, employees
// in E and cases in A plus a digit, so no two rows share one.
QString guid(const char *tail)
{
    return QStringLiteral("{5FB70000-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

// An employee together with the user account that belongs to it. The id serves as employee id,
// user id and user name alike.
struct Person
{
    const char *id;
    QString user;
    QString emp;
    QString role;
};
// The boss is in charge of all the cases and is the default employee for the statistics.
const Person kBoss{"boss", guid("0000000000F1"), guid("0000000000E1"), kAdminRole};
const Person kClerk{"clerk", guid("0000000000F2"), guid("0000000000E2"), kUserRole};

// A category three levels deep, below 民事诉讼代理.
const QString kDeep = QStringLiteral("{5FB70000-0000-0000-0000-0000000000C3}");

// Cases of 2008: category, start, abroad, amount in dispute, losses recovered; each with a payment
// received and one paid out on its start day.
struct Case
{
    const char *tail;
    // Points to the constants above, so a case is tied to its category by GUID and not by the
    // category's name.
    const QString *category;
    QDate start;
    // Anything but 0 counts once in the wgat column, so the 2 of case A4 adds 1 and not 2.
    int abroad;
    double value, returned, received, paid;
};
// The dates put one case of each main category into each half of 2008. A5 starts on the last day
// before the year and A6 in 2009, so a period that reaches a day too far shows up at once. The
// amounts differ so that a wrong sum points to the case behind it.
const Case kCases[] = {
    {"0000000000A1", &kCivil, QDate(2008, 3, 1), 1, 1200000, 0, 150000, 2000},
    {"0000000000A2", &kCivil, QDate(2008, 9, 1), 0, 800000, 0, 50000, 0},
    {"0000000000A3", &kNonLitigation, QDate(2008, 5, 5), 0, 30000, 0, 20000, 500},
    {"0000000000A4", &kNonLitigation, QDate(2008, 11, 11), 2, 0, 0, 60000, 1000},
    {"0000000000A6", &kDeep, QDate(2009, 4, 4), 0, 7000, 0, 700, 0},
    // Outside the year: counted nowhere.
    {"0000000000A5", &kCivil, QDate(2007, 12, 31), 1, 9900000, 0, 990000, 0},
};

// Seeds the database, builds a host on it and logs the boss on, so a test can call the statistics
// function directly or run the whole report.
class StatisticsTableEndToEnd : public ReportEndToEndTest
{
protected:
    StatisticsTableEndToEnd() : ReportEndToEndTest(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    // Each step builds on the one before: rows, host on the seeded database, logon, built-in
    // libraries, windows. A failed ASSERT in a helper only leaves that helper, so the steps are
    // wrapped in ASSERT_NO_FATAL_FAILURE to stop the set-up as well.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Rows that others refer to go in first: employees before users, the category before its
        // cases, and a case before its category link and payments.
        const auto rows = [&](pelk::db::Connection &conn, const Execute &execute) {
            for (const Person &p : {kBoss, kClerk}) {
                // The boss's name matters later, as the finished report is searched for it.
                execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                        {p.emp, QString::fromLatin1(p.id), p.role == kAdminRole ? QStringLiteral("王主任") : QStringLiteral("李文员")});
                execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                       "VALUES ($1, $2, $2, $3, $4)"),
                        {p.user, QString::fromLatin1(p.id), p.emp, p.role});
            }
            // The uid extends the parent's: 010101 lies below 0101, which lies below 01.
            execute(QStringLiteral("INSERT INTO s_s_case_sfb_category (_guid_, _pguid_, _uid_, _name_, rpt_field) "
                                   "VALUES ($1, $2, '010101', '买卖合同', 'TTL_SS_MNSH_MM')"),
                    {kDeep, kCivil});
            // Only makes the case numbers distinct; they all say 2008, even for the cases that
            // start in 2007 and 2009.
            int n = 0;
            for (const Case &c : kCases) {
                const QString caseGUID = guid(c.tail);
                // The start date is stored as midnight of its day, and $6 fills both the employee
                // in charge and the one who created the case.
                execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_abroad_type, "
                                       "case_value, start_date, charge_emp_guid, create_emp_guid) "
                                       "VALUES ($1, $2, '统计案件', 30, $3, $4, $5, $6, $6)"),
                        {caseGUID, QStringLiteral("2008-民-%1").arg(++n), c.abroad, c.value, c.start.startOfDay(), kBoss.emp});
                execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid, sfb_category_guid) VALUES ($1, $2)"),
                        {caseGUID, *c.category});
                // Paid in at ten in the morning, not at midnight. A period whose end is taken as
                // the start of its last day would miss the payment, which the one-day query for
                // 2008-11-11 would reveal.
                execute(QStringLiteral("INSERT INTO d_case_trans (case_guid, trans_type, trans_date, trans_desc, recv_amt) "
                                       "VALUES ($1, 5, $2, '交费', $3)"),
                        {caseGUID, QDateTime(c.start, QTime(10, 0)), c.received});
                // A paid amount of 0 writes no row, so the outgo of 0 for A2 is a sum over no
                // payments.
                if (c.paid > 0)
                    execute(QStringLiteral("INSERT INTO d_case_trans (case_guid, trans_type, trans_date, trans_desc, pay_amt) "
                                           "VALUES ($1, 7, $2, '代付', $3)"),
                            {caseGUID, QDateTime(c.start, QTime(11, 0)), c.paid});
            }
        };
        ASSERT_NO_FATAL_FAILURE(SeedDatabase(kAdminPassword, rows));
        ASSERT_NO_FATAL_FAILURE(CreateReportHost(QStringLiteral(PELK_REPORT_DATA_DIR)));
        PdsLookupDataMgr *lookup = LookupDataMgr();
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << lookup->GetLastError().toStdString();
        ASSERT_NO_FATAL_FAILURE(LogOn(kBoss));
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(*host, dir.path()));
        QString temp;
        ASSERT_NO_FATAL_FAILURE(MakeTempFolder(temp));
        phost::RegisterReportWindows();
    }

    // Also runs after a test or set-up that stopped half way: a viewer may still be open, and the
    // host may not exist yet. Windows go first, then the libraries, and the base class last.
    void TearDown() override
    {
        for (QWidget *w : shownWidgets(QStringLiteral("frmRptViewer")))
            w->close();
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        HostOnTestDatabase::TearDown();
    }

    // Hides the base class's LogOn with three arguments, so the call has to name the base class.
    void LogOn(const Person &p) { ReportEndToEndTest::LogOn(p.user, QString::fromLatin1(p.id), p.emp); }

    // "sfb_uid|rpt_field|case_count|wgat|case_value|income|outgo" of each category with cases, amounts
    // as whole yuan.
    QStringList Statistics(const QString &from, const QString &to, const QString &emp = kBoss.emp)
    {
        // The period and the employee vary between tests, while the department stays empty.
        PcuGeneralItems params;
        params.Add(QStringLiteral("fromdate"), from);
        params.Add(QStringLiteral("todate"), to);
        params.Add(QStringLiteral("deptguid"), QString());
        params.Add(QStringLiteral("empguid"), emp);
        QString xml;
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        // Success only means that the query ran. For an employee without the right it also
        // succeeds and just brings no rows, which the rights test relies on.
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("case.rpt.sfb_t3"), &params, xml, false))
            << engine->GetLastError().toStdString();
        PcuDataset data;
        data.AddData(QStringLiteral("D"), xml);
        QStringList rows;
        // Data rows are counted from 1, and the last index is included.
        for (qint32 i = 1; i <= data.GetDataRowCount(QStringLiteral("D")); ++i) {
            const auto row = data.GetDataRowColItems(QStringLiteral("D"), i);
            // Rounding makes the two backends comparable, since "150000" and "150000.00" both
            // become 150000.
            const auto whole = [&](const char *name) {
                return QString::number(qRound64(row->GetItemValueByName(QString::fromLatin1(name)).toDouble()));
            };
            // Drops categories with neither a case nor income, so the expected lists name only
            // those the test cases touch.
            if (whole("case_count") == u"0" && whole("income") == u"0")
                continue;
            rows << QStringList{row->GetItemValueByName(QStringLiteral("sfb_uid")),
                                row->GetItemValueByName(QStringLiteral("rpt_field")), whole("case_count"), whole("wgat"),
                                whole("case_value"), whole("income"), whole("outgo")}
                        .join(u'|');
        }
        return rows;
    }
};

} // namespace

// Each case must appear in its own category and again in those above it, so the rows of parent and
// child agree wherever only one child has cases.
TEST_P(StatisticsTableEndToEnd, TheFunctionCountsEachCategoryAndItsParentForThePeriod)
{
    // A1 and A3 fall into the first half year. A1 has an abroad type, so its wgat is 1, and A3
    // gives 0.
    EXPECT_EQ(Statistics(QStringLiteral("2008-01-01"), QStringLiteral("2008-06-30")),
              (QStringList{"01|TTL_SS|1|1|1200000|150000|2000", "0101|TTL_SS_MNSH|1|1|1200000|150000|2000",
                           "02|TTL_FS|1|0|30000|20000|500", "0201|TTL_FS_FLSW|1|0|30000|20000|500"}));
    // The second half has A2 and A4. A4 has no amount in dispute but does have payments, so its
    // value is 0 beside an income of 60000.
    EXPECT_EQ(Statistics(QStringLiteral("2008-07-01"), QStringLiteral("2008-12-31")),
              (QStringList{"01|TTL_SS|1|0|800000|50000|0", "0101|TTL_SS_MNSH|1|0|800000|50000|0",
                           "02|TTL_FS|1|1|0|60000|1000", "0201|TTL_FS_FLSW|1|1|0|60000|1000"}));
    // The whole year is the sum of the halves: 1200000 + 800000 = 2000000 in dispute for 01, and
    // 20000 + 60000 = 80000 income for 02.
    EXPECT_EQ(Statistics(QStringLiteral("2008-01-01"), QStringLiteral("2008-12-31")),
              (QStringList{"01|TTL_SS|2|1|2000000|200000|2000", "0101|TTL_SS_MNSH|2|1|2000000|200000|2000",
                           "02|TTL_FS|2|1|30000|80000|1500", "0201|TTL_FS_FLSW|2|1|30000|80000|1500"}));
    // Whole days: the last day counts, the day after does not.
    EXPECT_EQ(Statistics(QStringLiteral("2008-11-11"), QStringLiteral("2008-11-11")).size(), 2);
    // A case of the third level counts in its category, its parent and its grandparent.
    EXPECT_EQ(Statistics(QStringLiteral("2009-01-01"), QStringLiteral("2009-12-31")),
              (QStringList{"01|TTL_SS|1|0|7000|700|0", "0101|TTL_SS_MNSH|1|0|7000|700|0",
                           "010101|TTL_SS_MNSH_MM|1|0|7000|700|0"}));
}

// The firm's statistics answer only an employee whose user holds the report's function right, whoever
// calls the engine: an ordinary user, an unknown employee and none get no row.
TEST_P(StatisticsTableEndToEnd, TheFunctionAnswersOnlyTheHolderOfTheReportsRight)
{
    const QString from = QStringLiteral("2008-01-01");
    const QString to = QStringLiteral("2008-12-31");
    // Four rows for the boss prove that the period has data, so the empty answers below can only
    // be due to the employee.
    EXPECT_EQ(Statistics(from, to).size(), 4);
    for (const QString &emp : {kClerk.emp, QStringLiteral("{00000000-0000-0000-0000-0000000000EE}"), QString()})
        EXPECT_TRUE(Statistics(from, to, emp).isEmpty()) << emp.toStdString();
}

TEST_P(StatisticsTableEndToEnd, RunThroughItsDialogShowsTheTableAndAnOrdinaryUserIsRefused)
{
    // Shared and captured by value, so that a timer copy firing late can still read it and stop
    // before it touches asked or poll, which are references to locals.
    auto running = std::make_shared<bool>(true);
    bool asked = false;
    std::function<void()> poll;
    // The command doesn't return while its modal dialog is open, so the dialog has to be answered
    // from a timer that fires in the dialog's own event loop.
    poll = [&, running] {
        if (!*running)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(w);
            // Other top-level windows may be open, so only a visible dialog with this object name
            // is filled in.
            if (!dialog || w->objectName() != u"frmCaseSFB_T3" || !w->isVisible())
                continue;
            asked = true;
            // With the whole year chosen, the date settles the period from 2008-01-01 to
            // 2008-12-31 that the report prints.
            dialog->findChild<QDateEdit *>(QStringLiteral("dtpYear"))->setDate(QDate(2008, 1, 1));
            dialog->findChild<QRadioButton *>(QStringLiteral("optWholeYear"))->setChecked(true);
            dialog->findChild<QLineEdit *>(QStringLiteral("txtStartBalance"))->setText(QStringLiteral("10"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtAnswerQ"))->setText(QStringLiteral("36"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtCompany"))->setText(QStringLiteral("鹭汀律师事务所"));
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            // Still visible means that OK did not accept the input. Rejecting ends the dialog, so
            // the test fails on its checks and doesn't hang in RunCmd.
            if (dialog->isVisible())
                dialog->reject();
            // Leaves without a new timer, so the dialog is answered just once.
            return;
        }
        // Not there yet: look again in 10 ms.
        QTimer::singleShot(10, poll);
    };
    // Has to be started before RunCmd, which blocks as soon as the dialog opens.
    QTimer::singleShot(0, poll);
    MessageRecorder messages;
    // query_param=1 asks for the dialog. The clerk later runs the very same command, so only the
    // user differs.
    const QString cmd = HostFixture::Cmd(QStringLiteral("rpt.run"), {QStringLiteral("rpt_id=PelkRptService.CaseSFB_T3"),
                                                                     QStringLiteral("query_param=1")});
    ASSERT_TRUE(host->RunCmd(cmd)) << host->GetLastError().toStdString();
    *running = false;
    // Guards against a run that reached the viewer without ever showing the dialog.
    EXPECT_TRUE(asked);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    const auto windows = shownWidgets(QStringLiteral("frmRptViewer"));
    ASSERT_EQ(windows.size(), 1);
    auto *viewer = qobject_cast<frmRptViewer *>(windows.front());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("司法部－律师业务统计表"));
    ASSERT_NE(viewer->crvReport->report(), nullptr);
    EXPECT_EQ(viewer->crvReport->report()->orientation(), pelk::report::Orientation::Landscape);
    // The backend is part of the name, so the second backend's output doesn't overwrite the first
    // one's.
    const QString name = QStringLiteral("sfb-t3-run-") + (isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("pg"));
    const auto back = pelk::report::test::exportAndRead(*viewer->crvReport->report(), name);
    ASSERT_EQ(back.error, QString());
    ASSERT_EQ(back.pageTexts.size(), 1);
    // The amounts are printed in units of 10000 yuan: 2000000 in dispute reads 200, and 2000 + 500
    // + 1000 = 3500 paid out reads 0.35. The totals take only one level of categories, since
    // adding the parents as well would count each case twice.
    const QString text = back.text();
    // Income of the four-character categories: 280,000 yuan; paid out 3,500; 10 + 28 - 0.35.
    for (const QString &expected :
         {QStringLiteral("司法部－律师业务统计表"), QStringLiteral("二零零八年（全年）度"), QStringLiteral("鹭汀律师事务所"),
          QStringLiteral("民事诉讼代理"), QStringLiteral("非诉讼法律事务代理"), QStringLiteral("200"), QStringLiteral("28"),
          QStringLiteral("0.35"), QStringLiteral("37.65"), QStringLiteral("36"), QStringLiteral("王主任"),
          QStringLiteral("2008-01-01"), QStringLiteral("2008-12-31")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // An empty answer means that the text read back has no radical or compatibility characters in
    // place of the ordinary ones.
    EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(text), QString());
    EXPECT_FALSE(back.pngFiles.isEmpty());
    // Every word has to lie within the page, here an A4 sheet on its side measured in points, so a
    // table that is too wide is caught even when its text is complete.
    for (const auto &word : pelk::report::test::readWords(
             QDir(pelk::report::test::outputFolder()).filePath(name + QStringLiteral(".pdf"))))
        EXPECT_TRUE(word.xMin >= 0 && word.yMin >= 0 && word.xMax <= 841.9 && word.yMax <= 595.3)
            << word.text.toStdString();
    viewer->close();

    // The ordinary users' role does not hold the firm's statistics.
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerk));
    // No timer is waiting to answer a dialog this time; the refusal has to come before one opens.
    EXPECT_FALSE(host->RunCmd(cmd));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("您没有使用该功能的权限。"));
    EXPECT_TRUE(shownWidgets(QStringLiteral("frmCaseSFB_T3")).isEmpty());
}

// Runs each test once per backend, so both have to give the same figures.
INSTANTIATE_TEST_SUITE_P(Backends, StatisticsTableEndToEnd, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
