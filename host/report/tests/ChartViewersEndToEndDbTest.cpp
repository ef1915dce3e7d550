// SPDX-License-Identifier: GPL-3.0-or-later
// The chart commands through the host on a seeded firm database of both backends with the built
// chart module library and report viewing service: "rpt.run" opens the MDI chart window and a second
// one refreshes it, once through the period dialog of a test library; "rpt.runmodal" shows the modal
// chart window; the firm's income by department is refused to an ordinary user. Each window is saved
// as a picture for a person to look at.
#include "ReportEndToEndFixture.h"
#include "HostTestSupport.h"

#include "HostReportWindows.h"
#include "IPelkModule.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmChtViewer.h"

#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "ChartControl.h"
#include "ReportTestSupport.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both seededFirm in the constructor and SeedDatabase in SetUp take the password from here, so the
// two places cannot drift apart.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
const QString kAdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
// The clerk row gets this role; the last test relies on it being refused the department chart
// while still being allowed the lawyer's chart.
const QString kUsersRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
const QString kClerkUser = QStringLiteral("{C4A70000-0000-4000-8000-00000000F001}");
const QString kClerkEmp = QStringLiteral("{C4A70000-0000-4000-8000-00000000E001}");
// Category of both seeded cases, so a chart by category has a single point whatever the number of
// cases.
const QString kCivil = QStringLiteral("{C4A70000-0000-4000-8000-0000000CA701}");
// Chart ids as the commands pass them in rpt_id. The same id is the key under which the host keeps
// the last chosen period.
const QString kByLawyer = QStringLiteral("PelkRptService2.ChtIncomeByLawer");
const QString kByDepartment = QStringLiteral("PelkRptService2.ChtIncomeByCategory");
const QString kPeriod = QStringLiteral("<row><col name='from_date' value='2024-01-01'/>"
                                       "<col name='to_date' value='2024-02-29'/></row>");

class ChartViewersEndToEnd : public ReportEndToEndTest
{
protected:
    ChartViewersEndToEnd() : ReportEndToEndTest(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    // Names DatabaseTest::SetUp directly and then takes the later steps itself, in an order that
    // matters: the host is needed for the logon and for starting the test library. A fatal
    // assertion inside a helper only leaves that helper, so ASSERT_NO_FATAL_FAILURE is what stops
    // the set-up after a failed step.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Handed to SeedDatabase as the rows to add. The category and the employee come before the
        // user and the cases that name their guids.
        const auto rows = [&](pelk::db::Connection &conn, const Execute &execute) {
            // The name 民商 comes back as the only point label of the department chart.
            execute(QStringLiteral("INSERT INTO s_l_case_category (_guid_, _code_, _name_, index_str) VALUES ($1, 'T-CIVIL', '民商', 'Z1')"),
                    {kCivil});
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E1', '李文员', 3)"),
                    {kClerkEmp});
            execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                   "VALUES ($1, 'clerk', '李文员', $2, $3)"),
                    {kClerkUser, kClerkEmp, kUsersRole});
            // Two cases the administrator leads, with fees received in January and February.
            for (int n : {1, 2})
                execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                                       "case_category_guid, create_date) VALUES ($1, $2, $3, 20, $4, $5, '2024-01-05 09:00:00')"),
                        {CaseGuid(n), QStringLiteral("CHT-%1").arg(n), QStringLiteral("图表案件%1").arg(n), kAdminEmp, kCivil});
            // 1200 in January for case 1 and 800 in February for case 2: two months give the
            // lawyer's chart two points, and the first value of its first series is 1200.
            execute(QStringLiteral("INSERT INTO d_case_trans (case_guid, trans_type, trans_date, recv_amt) "
                                   "VALUES ($1, 5, '2024-01-15 10:00:00', 1200)"),
                    {CaseGuid(1)});
            execute(QStringLiteral("INSERT INTO d_case_trans (case_guid, trans_type, trans_date, recv_amt) "
                                   "VALUES ($1, 5, '2024-02-10 10:00:00', 800)"),
                    {CaseGuid(2)});
        };
        ASSERT_NO_FATAL_FAILURE(SeedDatabase(kAdminPassword, rows));
        ASSERT_NO_FATAL_FAILURE(CreateReportHost());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(), HostFixture::LibXml(QStringLiteral("HostTestLibs.TestDeptDateLib"))));
        // Casts across to QObject because the tests steer the dialog through dynamic properties
        // only. The fixture borrows the pointer and does not delete it; a module that is no
        // QObject gives null and ends the set-up at the next line.
        periodDialog = dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(QStringLiteral("HostTestLibs.TestDeptDateLib")));
        ASSERT_NE(periodDialog, nullptr);
        phost::RegisterReportWindows();
    }

    void TearDown() override
    {
        // A test that stopped at a failed assertion, or that ends with its window open like the
        // last one, leaves the closing to this loop.
        for (QWidget *w : shownWidgets(QStringLiteral("frmChtViewer")))
            w->close();
        // No event loop runs here, so deletions that were put off by deleteLater have to be
        // delivered by hand. They come before the libraries are removed, so that no closed window
        // is still waiting for its deletion then.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        HostOnTestDatabase::TearDown();
    }

    // The number is padded to two decimal digits: CaseGuid(1) ends in 0000000CA501. Up to 99 the
    // last group keeps its twelve digits.
    static QString CaseGuid(int n) { return QStringLiteral("{C4A70000-0000-4000-8000-0000000CA5%1}").arg(n, 2, 10, QLatin1Char('0')); }


    // The command with the chart id and the options; the host's error, empty when done.
    QString Run(const QString &command, const QString &chart, const QStringList &options)
    {
        // The chart id goes first and the caller's options follow in their order.
        QStringList all{QStringLiteral("rpt_id=") + chart};
        all << options;
        if (host->RunCmd(HostFixture::Cmd(command, all)))
            return {};
        const QString error = host->GetLastError();
        // An empty answer means success to the callers, so a failure for which the host has no
        // text must still give something that is not empty.
        return error.isEmpty() ? QStringLiteral("(failed without error)") : error;
    }

    // The period covers both seeded months. Given alone it still lets the period dialog come up;
    // with query_param=0 added the chart runs on it straight away.
    static QStringList Given() { return {QStringLiteral("from_date=2024-01-01"), QStringLiteral("to_date=2024-02-29")}; }

    // Null for no window, for two or more, and for a widget of that name of another class, so a
    // result that is not null proves that exactly one MDI window is open.
    frmChtViewer *OpenWindow()
    {
        const auto windows = shownWidgets(QStringLiteral("frmChtViewer"));
        return windows.size() == 1 ? qobject_cast<frmChtViewer *>(windows.front()) : nullptr;
    }

    // Goes into the picture names, so that the run on one backend does not overwrite the pictures
    // of the other.
    QString Backend() const { return isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("pg"); }

    // The "row" property is what the dialog will answer, with an empty one standing for cancel;
    // the "names" property lists the dialogs that were asked for.
    QObject *periodDialog = nullptr;
};

} // namespace

TEST_P(ChartViewersEndToEnd, TheMdiWindowShowsTheLawyersIncomeAndARepeatedCommandRefreshesIt)
{
    QStringList options = Given();
    // Suppresses the period dialog, which the check of the empty "names" list below confirms.
    options << QStringLiteral("query_param=0");
    ASSERT_EQ(Run(QStringLiteral("rpt.run"), kByLawyer, options), QString());
    // The guarded pointer turns null when the window is destroyed; the checks after the refresh
    // and after the close depend on that.
    QPointer<frmChtViewer> window = OpenWindow();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("律师创收统计表"));
    // An open MDI window counts as one running process; the modal test expects none once its
    // window has closed.
    EXPECT_EQ(host->GetCHLMgr()->ProcessCount(), 1);
    const pelk::chart::ChartModel &model = window->cht->Model();
    EXPECT_EQ(model.pointLabels, (QStringList{QStringLiteral("2024-01"), QStringLiteral("2024-02")}));
    ASSERT_FALSE(model.series.isEmpty());
    EXPECT_EQ(model.series.first().values.first(), std::optional<double>(1200));
    EXPECT_TRUE(model.titles[pelk::chart::TITLE_TOP].contains(QStringLiteral("2024-01-01 ～ 2024-02-29")));
    EXPECT_FALSE(window->cht->isHidden());
    EXPECT_TRUE(window->cmdPrint->isEnabled());
    window->resize(900, 560);
    // Lets the new size reach the layout and the chart before the picture is taken.
    QCoreApplication::processEvents();
    window->grab().save(QDir(pelk::report::test::outputFolder())
                            .filePath(QStringLiteral("cht-run-window-%1.png").arg(Backend())));
    // Nobody was asked for a period.
    EXPECT_TRUE(periodDialog->property("names").toStringList().isEmpty());

    // Again, through the period dialog: the open window runs with the chosen period, January alone.
    periodDialog->setProperty("row", QStringLiteral("<row><col name='from_date' value='2024-01-01'/>"
                                                    "<col name='to_date' value='2024-01-31'/></row>"));
    // Without query_param=0 the dialog is asked, and its answer wins over the options: to_date
    // falls from 2024-02-29 to 2024-01-31, which leaves January as the only point.
    ASSERT_EQ(Run(QStringLiteral("rpt.run"), kByLawyer, Given()), QString());
    EXPECT_EQ(shownWidgets(QStringLiteral("frmChtViewer")).size(), 1);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(periodDialog->property("names").toStringList(), QStringList{QStringLiteral("tools.gc_deptdate")});
    EXPECT_EQ(window->cht->Model().pointLabels, QStringList{QStringLiteral("2024-01")});
    EXPECT_TRUE(window->cht->Model().titles[pelk::chart::TITLE_TOP].contains(QStringLiteral("2024-01-31")));
    // The chosen period is remembered under the chart's id.
    EXPECT_TRUE(host->GetRegisteredHistoryData(kByLawyer).contains(QStringLiteral("2024-01-31")));

    // A cancelled dialog leaves the chart as it was.
    periodDialog->setProperty("row", QString());
    // Cancelling is no failure, so the command still answers an empty error.
    ASSERT_EQ(Run(QStringLiteral("rpt.run"), kByLawyer, Given()), QString());
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->cht->Model().pointLabels, QStringList{QStringLiteral("2024-01")});

    window->close();
    // Closing alone does not destroy the window while no event loop runs; only after this delivery
    // can the guarded pointer be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Asked with the chart id alone, without the period options the command was run with.
    EXPECT_FALSE(host->IsRunningCmd(HostFixture::Cmd(QStringLiteral("rpt.run"), {QStringLiteral("rpt_id=") + kByLawyer})));
}

TEST_P(ChartViewersEndToEnd, TheModalWindowShowsTheChartUntilClosed)
{
    bool seen = false;
    QString title;
    qint32 points = 0;
    // Declared before it is assigned, so that the lambda can name itself when it schedules its
    // next try.
    std::function<void()> poll;
    // Run does not come back until the modal window is closed, so the window is examined and
    // closed from a timer that fires inside the dialog's own event loop. Results go to the locals
    // above and are checked after Run.
    poll = [&] {
        for (QWidget *w : shownWidgets(QStringLiteral("frmChtViewer"))) {
            // A widget of the same name that is no dialog, such as an MDI window, is passed over.
            if (auto *dialog = qobject_cast<QDialog *>(w)) {
                seen = true;
                title = dialog->windowTitle();
                // If no chart control is found, points stays 0 and the later check for 2 fails.
                if (auto *control = dialog->findChild<pelk::chart::ChartControl *>(QStringLiteral("cht")))
                    points = control->Model().PointCount();
                dialog->resize(800, 500);
                QCoreApplication::processEvents();
                dialog->grab().save(QDir(pelk::report::test::outputFolder())
                                        .filePath(QStringLiteral("cht-runmodal-window-%1.png").arg(Backend())));
                // Ends the dialog, which lets Run return; leaving the lambda without a new timer
                // ends the polling.
                dialog->reject();
                return;
            }
        }
        QTimer::singleShot(10, poll);
    };
    // Must be scheduled before the command, because nothing after Run executes while the window is
    // open.
    QTimer::singleShot(0, poll);
    QStringList options = Given();
    options << QStringLiteral("query_param=0");
    EXPECT_EQ(Run(QStringLiteral("rpt.runmodal"), kByLawyer, options), QString());
    EXPECT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("律师创收统计表"));
    EXPECT_EQ(points, 2);
    EXPECT_TRUE(shownWidgets(QStringLiteral("frmChtViewer")).isEmpty());
    EXPECT_EQ(host->GetCHLMgr()->ProcessCount(), 0);

    // A failing run leaves no window and answers the viewer's text.
    EXPECT_EQ(Run(QStringLiteral("rpt.runmodal"), kByLawyer, {QStringLiteral("query_param=0"), QStringLiteral("query_data=0")}),
              QStringLiteral("Invalid Chart data."));
    // query_data=0 asks for data from an earlier run. The modal window shown before left none
    // behind for this command, so it fails before a window opens.
    EXPECT_TRUE(shownWidgets(QStringLiteral("frmChtViewer")).isEmpty());
}

TEST_P(ChartViewersEndToEnd, TheFirmsIncomeByDepartmentIsTheAdministratorsAlone)
{
    QStringList options = Given();
    options << QStringLiteral("query_param=0");
    ASSERT_EQ(Run(QStringLiteral("rpt.run"), kByDepartment, options), QString());
    frmChtViewer *window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cht->Model().pointLabels, QStringList{QStringLiteral("民商")});
    window->close();
    // The administrator's window has to be gone before the clerk logs on, or the checks for no
    // window would find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp));
    // Both ways of opening are tried, as a refusal in one command would not prove it for the
    // other. Only the presence of an error is checked, not its wording.
    for (const char *command : {"rpt.run", "rpt.runmodal"}) {
        SCOPED_TRACE(command);
        const QString error = Run(QString::fromLatin1(command), kByDepartment, options);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(shownWidgets(QStringLiteral("frmChtViewer")).isEmpty());
    }
    // The lawyer's own chart is everyday work.
    EXPECT_EQ(Run(QStringLiteral("rpt.run"), kByLawyer, options), QString());
    EXPECT_EQ(shownWidgets(QStringLiteral("frmChtViewer")).size(), 1);
}

// Runs each test above once for each backend.
INSTANTIATE_TEST_SUITE_P(Backends, ChartViewersEndToEnd, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
