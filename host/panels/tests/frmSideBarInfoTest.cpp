// SPDX-License-Identifier: GPL-3.0-or-later
// The side bar's six counters on a seeded firm database, both backends: the desktop's world with the
// real host, engine and right check, the recording library answering "pm.getpmdata", and the real
// desktop to compare with. Ticks are run by the test; the timer is stopped.
#include "DesktopTestSupport.h"

#include "HostDesktopWindows.h"
#include "HostEmpLists.h"
#include "HostTaskDivision.h"
#include "HostTestSupport.h"
#include "frmDesktopMgmt.h"
#include "frmSideBarInfo.h"

#include "HostImageList.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>

#include <array>
#include <functional>

namespace {

using Counts = std::array<qint32, 6>;

// Calls a function when the object's dynamic property of that name changes.
class PropertyWatch : public QObject
{
public:
    PropertyWatch(QObject *target, QByteArray name, std::function<void()> changed)
        : m_name(std::move(name))
        , m_changed(std::move(changed))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == m_name)
            m_changed();
        return false;
    }

private:
    QByteArray m_name;
    std::function<void()> m_changed;
};

// The windows' data access with every function it runs written down: one function is one statement.
class CountingDataAccess : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    explicit CountingDataAccess(QObject *inner)
        : m_inner(qobject_cast<IPdaeDataAccess *>(inner))
    {
    }

    QStringList run;

    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override
    {
        run.append(QStringLiteral("RunFunction"));
        return m_inner->RunFunction(sXmlParam, sXmlResult);
    }
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override
    {
        run.append(QStringLiteral("RunTransaction"));
        return m_inner->RunTransaction(sXmlTrans, sXmlResult);
    }
    bool SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override
    {
        run.append(sFuncName);
        return m_inner->SimpleAddDataItem(sFuncName, cParams, sDataXml);
    }
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override
    {
        run.append(sFuncName);
        return m_inner->SimpleUpdateDataItem(sFuncName, cParams, sDataXml);
    }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override
    {
        run.append(sFuncName);
        return m_inner->SimpleGetDataItem(sFuncName, cParams, sDataXml, bFirstRowOnly);
    }
    bool SimpleDeleteDataItem(const QString &sFuncName, const PcuGeneralItems *cParams) override
    {
        run.append(sFuncName);
        return m_inner->SimpleDeleteDataItem(sFuncName, cParams);
    }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override
    {
        run.append(sFuncName);
        return m_inner->SimpleExecuteSQL(sFuncName, cParams, sDataXml, bFirstRow);
    }
    QString GetLastError() const override { return m_inner->GetLastError(); }
    bool IsConnectionOK() const override { return m_inner->IsConnectionOK(); }

private:
    IPdaeDataAccess *m_inner;
};

class SideBarInfo : public DesktopDbTest
{
protected:
    // The recording library claims "pm.initpm", so that the desktop reads alerts too.
    QStringList DesktopLibOptions() const override { return {QStringLiteral("initpm=1")}; }

    void SetUp() override
    {
        DesktopDbTest::SetUp();
        phost::RegisterDesktopWindows();
        info = std::make_unique<frmSideBarInfo>();
        info->SetHostObj(host.get());
        timer = info->findChild<QTimer *>(QStringLiteral("Timer"));
        ASSERT_NE(timer, nullptr);
        timer->stop();
    }

    void TearDown() override
    {
        info.reset();
        DeleteTopLevelWindows(QStringLiteral("frmDesktopMgmt"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (host)
            host->SetHostMainForm(nullptr);
        DesktopDbTest::TearDown();
    }

    // The host's main window becomes a real one with a status line.
    QStatusBar *UseMainWindow()
    {
        auto *window = new QMainWindow;
        mainForm.window.reset(window);
        host->SetHostMainForm(&mainForm);
        return window->statusBar();
    }

    void Tick() { QMetaObject::invokeMethod(timer, "timeout"); }

    Counts Shown() const
    {
        Counts counts{};
        for (qint32 row = 1; row <= 6; ++row)
            counts[std::size_t(row - 1)] = info->Count(row);
        return counts;
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (qint32 row = 1; row <= 6; ++row)
            captions.append(info->RowLabel(row)->text());
        return captions;
    }

    void SetRight(const QString &sCommand, bool bGranted)
    {
        if (bGranted)
            Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ($1, '99039999', $1)"),
                    {sCommand});
        else
            Execute(QStringLiteral("DELETE FROM s_sys_func WHERE func_uid = $1"), {sCommand});
    }

    frmDesktopMgmt *OpenDesktop()
    {
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("desktop.mgmt")))) << host->GetLastError().toStdString();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmDesktopMgmt" && window->isVisible())
                return qobject_cast<frmDesktopMgmt *>(window);
        }
        return nullptr;
    }

    FakeMainForm mainForm;
    std::unique_ptr<frmSideBarInfo> info;
    QTimer *timer = nullptr;
};

TEST_P(SideBarInfo, CountsTheEmployeesWorldAsTheDesktopShowsIt)
{
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("即时提醒：[0]"), QStringLiteral("我的任务：[0]"),
                                       QStringLiteral(">今日：[0]"), QStringLiteral(">最近：[0]"),
                                       QStringLiteral("最近打开卷宗：[0]"), QStringLiteral("进展中的卷宗：[0]")}));
    SetCaseHistory({kCaseLed, kCaseClosed});
    Tick();
    // Alerts 2; open tasks: today kTaskToday, kAppToday, recent kTaskNoStart, kTaskNextWeek, kTaskOverdue,
    // kAppOverdue (done today and cancelled in none); two cases in the history; two in progress.
    EXPECT_EQ(Shown(), (Counts{2, 6, 2, 4, 2, 2})) << info->GetLastError().toStdString();
    EXPECT_EQ(info->RowLabel(frmSideBarInfo::RowTask)->text(), QStringLiteral("我的任务：[6]"));
    EXPECT_TRUE(info->ShownFailure().isEmpty());

    frmDesktopMgmt *desk = OpenDesktop();
    ASSERT_NE(desk, nullptr);
    const auto tab = [desk](const char *strip, int index) { return FindControl<QTabWidget>(desk, strip)->tabText(index); };
    const auto counted = [](const char *caption, qint32 count) -> QString {
        return QString::fromUtf8(caption) + QStringLiteral("(%1)").arg(count);
    };
    EXPECT_EQ(tab("tabMsg", 0), counted("消息提醒", info->Count(frmSideBarInfo::RowRemind)));
    EXPECT_EQ(tab("tabTask", 0), counted("今日任务", info->Count(frmSideBarInfo::RowTaskJR)));
    EXPECT_EQ(tab("tabTask", 1), counted("最近任务", info->Count(frmSideBarInfo::RowTaskZJ)));
    EXPECT_EQ(tab("tabStartCase", 0), counted("进展卷宗", info->Count(frmSideBarInfo::RowStartCase)));
}

// One top-task row as the reader meets it, and where the desktop's division puts it.
struct TaskRow
{
    const char *name;
    QString status;
    // Days from today; none: no start.
    std::optional<qint32> startDay;
    phost::TaskGroup group;
};

TEST_P(SideBarInfo, DividesEveryTopTaskRowAsTheDesktopDoes)
{
    Execute(QStringLiteral("CREATE TABLE t_sidebar_task_fixture (seq INTEGER NOT NULL, task_key VARCHAR(40) NOT NULL, "
                           "emp_guid VARCHAR(40) NOT NULL, status VARCHAR(10), from_time_str VARCHAR(20))"));
    QString report;
    ASSERT_TRUE(host->GetPDAEngine()->LoadFunctionDefs(
        QStringLiteral(PELK_SOURCE_DIR "/host/tests/funclib/sidebartasks.xml"), report))
        << report.toStdString();
    using phost::TaskGroup;
    const TaskRow rows[] = {
        {"new today", QStringLiteral("0"), 0, TaskGroup::Today},
        {"new another day", QStringLiteral("0"), -3, TaskGroup::Recent},
        {"new without start", QStringLiteral("0"), std::nullopt, TaskGroup::Recent},
        {"running today", QStringLiteral("1"), 0, TaskGroup::Today},
        {"running another day", QStringLiteral("1"), 5, TaskGroup::Recent},
        {"running without start", QStringLiteral("1"), std::nullopt, TaskGroup::Recent},
        {"done today", QStringLiteral("2"), 0, TaskGroup::Completed},
        {"done another day", QStringLiteral("2"), -1, TaskGroup::Completed},
        {"done without start", QStringLiteral("2"), std::nullopt, TaskGroup::Completed},
        {"cancelled today", QStringLiteral("-100"), 0, TaskGroup::None},
        {"cancelled another day", QStringLiteral("-100"), 2, TaskGroup::None},
        {"cancelled without start", QStringLiteral("-100"), std::nullopt, TaskGroup::None},
        {"no number today", QStringLiteral("x"), 0, TaskGroup::None},
        {"no number another day", QStringLiteral("x"), -2, TaskGroup::None},
        {"no number without start", QStringLiteral("x"), std::nullopt, TaskGroup::None},
    };
    const QDate today = QDate::currentDate();
    info->SetToday(today);
    const auto insert = [&](qint32 seq, const TaskRow &row) {
        const QString start =
            row.startDay ? today.addDays(*row.startDay).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:30")
                         : QString();
        Execute(QStringLiteral("INSERT INTO t_sidebar_task_fixture VALUES ($1, $2, $3, $4, $5)"),
                {seq, QStringLiteral("{5B000000-0000-0000-0000-%1}").arg(seq, 12, 10, QLatin1Char('0')), kEmp,
                 row.status, start});
    };
    // The fixture stands for the task table: each change of it raises the employee's task counter,
    // as the table's triggers do, so that the next tick reads the list again.
    const auto changed = [&] {
        Execute(QStringLiteral("INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES ($1, 'task', 1) "
                               "ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = s_pm_change_count.change_count + 1"),
                {kEmp.toUpper()});
    };
    const auto taskCounts = [this] {
        return std::array<qint32, 3>{info->Count(frmSideBarInfo::RowTask), info->Count(frmSideBarInfo::RowTaskJR),
                                     info->Count(frmSideBarInfo::RowTaskZJ)};
    };
    // Each row alone.
    for (const TaskRow &row : rows) {
        SCOPED_TRACE(row.name);
        Execute(QStringLiteral("DELETE FROM t_sidebar_task_fixture"));
        insert(1, row);
        changed();
        Tick();
        const qint32 isToday = row.group == TaskGroup::Today ? 1 : 0;
        const qint32 isRecent = row.group == TaskGroup::Recent ? 1 : 0;
        EXPECT_EQ(taskCounts(), (std::array<qint32, 3>{isToday + isRecent, isToday, isRecent}));
    }
    // All together, against the desktop's division of the same answer.
    Execute(QStringLiteral("DELETE FROM t_sidebar_task_fixture"));
    qint32 seq = 0;
    for (const TaskRow &row : rows)
        insert(++seq, row);
    changed();
    Tick();
    EXPECT_EQ(taskCounts(), (std::array<qint32, 3>{6, 2, 4}));
    phost::TaskDivision division;
    ASSERT_TRUE(phost::DivideTopTasks(EngineRows(QStringLiteral("pm.gettoptaskitemsbyemp"), {QStringLiteral("empguid=") + kEmp}),
                                      today, division));
    EXPECT_EQ(taskCounts(), (std::array<qint32, 3>{division.nToday + division.nRecent, division.nToday, division.nRecent}));
    EXPECT_TRUE(info->ShownFailure().isEmpty()) << info->ShownFailure().toStdString();
}

TEST_P(SideBarInfo, ARefusedAlertCommandShowsNoCountAndLeavesTheStatusLineAlone)
{
    MessageRecorder messages;
    QStatusBar *bar = UseMainWindow();
    QStringList told;
    QObject::connect(bar, &QStatusBar::messageChanged, [&told](const QString &text) { told.append(text); });
    bar->showMessage(QStringLiteral("就绪"));
    told.clear();
    // The user has no right to the alerts: the host refuses the command before any library sees it.
    SetRight(QStringLiteral("pm.getpmdata"), false);
    ClearSent();
    Tick();
    Tick();
    EXPECT_FALSE(SentNames().contains(QStringLiteral("pm.getpmdata")));
    EXPECT_EQ(info->RowLabel(frmSideBarInfo::RowRemind)->text(), QStringLiteral("即时提醒：[]"));
    EXPECT_EQ(Shown(), (Counts{-1, 6, 2, 4, 0, 2}));
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("就绪"));
    EXPECT_TRUE(info->ShownFailure().isEmpty());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // Granted again, the count comes back; the status line still keeps its own text.
    SetRight(QStringLiteral("pm.getpmdata"), true);
    Tick();
    EXPECT_EQ(info->Count(frmSideBarInfo::RowRemind), 2);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("就绪"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(SideBarInfo, TheDesktopAndTheCountersShareOneReadOfEachListAndSkipUnchangedCases)
{
    // A firm without the alerts' library, so that no command (and no right check) runs on a tick.
    DesktopLib()->setProperty("disclaim", QStringLiteral("pm.getpmdata"));
    SetCaseHistory({kCaseLed, kCaseClosed});
    frmDesktopMgmt *desk = OpenDesktop();
    ASSERT_NE(desk, nullptr);
    QTimer *deskTimer = desk->findChild<QTimer *>(QStringLiteral("Timer"));
    ASSERT_NE(deskTimer, nullptr);
    deskTimer->stop();
    HostEmpLists *lists = host->EmpLists();
    ASSERT_NE(lists, nullptr);
    CountingDataAccess counting(lists->DataAccess());
    lists->SetDataAccess(&counting);
    const auto round = [&] {
        Tick();
        QMetaObject::invokeMethod(deskTimer, "timeout");
    };
    const auto tab = [desk](const char *strip, int index) { return FindControl<QTabWidget>(desk, strip)->tabText(index); };
    round();
    ClearSent();

    // Nothing changed: the change status alone, once for both windows.
    counting.run.clear();
    round();
    EXPECT_EQ(counting.run, (QStringList{QStringLiteral("pm.getdatachangestatus")}));
    EXPECT_TRUE(SentNames().isEmpty()) << SentNames().join(u'|').toStdString();
    EXPECT_EQ(Shown(), (Counts{-1, 6, 2, 4, 2, 2}));
    EXPECT_EQ(tab("tabStartCase", 0), QStringLiteral("进展卷宗(2)"));

    // A case changed at another workstation: its lists are read once more, once for both windows.
    Execute(QStringLiteral("UPDATE d_case SET case_status = 40 WHERE _guid_ = $1"), {kCaseCreated});
    counting.run.clear();
    round();
    EXPECT_EQ(counting.run.count(QStringLiteral("pm.getdatachangestatus")), 1);
    EXPECT_EQ(counting.run.count(QStringLiteral("case.getcaselist_toclose")), 1);
    EXPECT_EQ(counting.run.count(QStringLiteral("case.getcaseitembyguid")), 2);
    // The task lists name cases too.
    EXPECT_EQ(counting.run.count(QStringLiteral("pm.gettoptaskitemsbyemp")), 1);
    EXPECT_EQ(counting.run.count(QStringLiteral("pm.getoverduetaskitemsbyemp")), 1);
    EXPECT_EQ(info->Count(frmSideBarInfo::RowStartCase), 1);
    EXPECT_EQ(tab("tabStartCase", 0), QStringLiteral("进展卷宗(1)"));

    // The counters alone, with the desktop closed, ask the change status on every tick and read
    // nothing more while nothing changed.
    desk->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    counting.run.clear();
    Tick();
    Tick();
    EXPECT_EQ(counting.run, (QStringList{QStringLiteral("pm.getdatachangestatus"), QStringLiteral("pm.getdatachangestatus")}));
    lists->SetDataAccess(nullptr);
}

// Writes of another workstation, one after the other: each is seen at the next tick, and a tick reads
// only the change status and the lists the write moved.
struct OtherWrite
{
    const char *name;
    const char *sql;  // none: no write
    const char *args; // the bound values in order: 'e' the employee, 'o' the other employee, 'n' a new GUID
    QStringList read; // beyond the change status
    qint32 tasks;     // the counter of the employee's tasks after the tick
};

TEST_P(SideBarInfo, AWriteOfAnotherUserIsSeenAtTheNextTickAndAnUnchangedTickReadsNothingMore)
{
    DesktopLib()->setProperty("disclaim", QStringLiteral("pm.getpmdata"));
    HostEmpLists *lists = host->EmpLists();
    ASSERT_NE(lists, nullptr);
    CountingDataAccess counting(lists->DataAccess());
    lists->SetDataAccess(&counting);
    Tick();
    ASSERT_EQ(info->Count(frmSideBarInfo::RowTask), 6);
    const QString top = QStringLiteral("pm.gettoptaskitemsbyemp");
    const QString cases = QStringLiteral("case.getcaselist_toclose");
    const OtherWrite writes[] = {
        {"nothing", nullptr, "", {}, 6},
        {"a task of the employee added", "INSERT INTO d_pm_task (_guid_, emp_guid, create_emp_guid, task_status, "
                                         "task_priority, task_subject) VALUES ($1, $2, $3, 1, 0, '复核合同')", "neo", {top}, 7},
        {"nothing after it", nullptr, "", {}, 7},
        {"a task of another employee added", "INSERT INTO d_pm_task (_guid_, emp_guid, create_emp_guid, task_status, "
                                             "task_priority, task_subject) VALUES ($1, $2, $2, 0, 0, '他人任务')", "no", {}, 7},
        {"the employee's task done long ago", "UPDATE d_pm_task SET task_status = 2, task_to_time = '2020-01-01 10:00:00' "
                                              "WHERE emp_guid = $1 AND task_subject = '起草起诉状'", "e", {top}, 6},
        {"an appointment of the employee cancelled", "UPDATE d_pm_appointment SET app_status = -100 "
                                                     "WHERE emp_guid = $1 AND app_place = '第一会议室'", "e", {top}, 5},
        {"a client renamed", "UPDATE d_contact SET display_name = '华南贸易集团' WHERE display_name = '华南贸易有限公司'",
         "", {top}, 5},
        {"an employee renamed", "UPDATE d_emp SET emp_name = '李华华' WHERE _guid_ = $1", "o", {cases}, 5},
    };
    for (const OtherWrite &write : writes) {
        SCOPED_TRACE(write.name);
        if (write.sql) {
            QVariantList values;
            for (const char *arg = write.args; *arg; ++arg)
                values.append(*arg == 'e' ? kEmp : *arg == 'o' ? kOtherEmp : QUuid::createUuid().toString().toUpper());
            Execute(QString::fromUtf8(write.sql), values);
        }
        counting.run.clear();
        Tick();
        EXPECT_EQ(counting.run, QStringList{QStringLiteral("pm.getdatachangestatus")} + write.read);
        EXPECT_EQ(info->Count(frmSideBarInfo::RowTask), write.tasks);
    }
    lists->SetDataAccess(nullptr);
}

// The monitor polls more often than the counters tick and shares each change status it reads: a tick
// after a shared status asks none of its own, and takes a change from it.
TEST_P(SideBarInfo, AChangeStatusTheMonitorSharedServesTheNextTick)
{
    DesktopLib()->setProperty("disclaim", QStringLiteral("pm.getpmdata"));
    HostEmpLists *lists = host->EmpLists();
    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    ASSERT_TRUE(lists && lookup);
    CountingDataAccess counting(lists->DataAccess());
    lists->SetDataAccess(&counting);
    const auto share = [&] {
        QString status;
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), kEmp);
        ASSERT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("pm.getdatachangestatus"), &params, status, true));
        lookup->ShareChangeStatus(kEmp, status);
    };
    Tick();
    ASSERT_EQ(info->Count(frmSideBarInfo::RowTask), 6);

    share();
    counting.run.clear();
    Tick();
    EXPECT_TRUE(counting.run.isEmpty()) << counting.run.join(u' ').toStdString();

    // A task added and a status shared after it: the tick reads the tasks alone.
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, emp_guid, create_emp_guid, task_status, task_priority, "
                           "task_subject) VALUES ($1, $2, $2, 1, 0, '复核合同')"),
            {QUuid::createUuid().toString().toUpper(), kEmp});
    share();
    counting.run.clear();
    Tick();
    EXPECT_EQ(counting.run, QStringList{QStringLiteral("pm.gettoptaskitemsbyemp")});
    EXPECT_EQ(info->Count(frmSideBarInfo::RowTask), 7);

    // No status shared since (the monitor stopped): the tick asks its own.
    counting.run.clear();
    Tick();
    EXPECT_EQ(counting.run, QStringList{QStringLiteral("pm.getdatachangestatus")});
    // Another employee's status serves nobody here.
    lookup->ShareChangeStatus(kOtherEmp, QStringLiteral("<row/>"));
    counting.run.clear();
    Tick();
    EXPECT_EQ(counting.run, QStringList{QStringLiteral("pm.getdatachangestatus")});
    EXPECT_EQ(info->Count(frmSideBarInfo::RowTask), 7);

    // While the counters tick, a shared status that moved their lists starts a tick at once, once the
    // monitor's check has ended; one that moved nothing starts none.
    timer->start(24 * 3600 * 1000);
    share();
    counting.run.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(counting.run.isEmpty()) << counting.run.join(u' ').toStdString();
    Execute(QStringLiteral("UPDATE d_pm_task SET task_status = -100 WHERE task_subject = '复核合同'"));
    share();
    EXPECT_EQ(info->Count(frmSideBarInfo::RowTask), 7);
    QCoreApplication::processEvents();
    EXPECT_EQ(counting.run, QStringList{QStringLiteral("pm.gettoptaskitemsbyemp")});
    EXPECT_EQ(info->Count(frmSideBarInfo::RowTask), 6);
    timer->stop();
    lists->SetDataAccess(nullptr);
}

TEST_P(SideBarInfo, WithoutALibraryForAlertsNothingIsAskedAndNoCountShown)
{
    QStatusBar *bar = UseMainWindow();
    bar->showMessage(QStringLiteral("就绪"));
    DesktopLib()->setProperty("disclaim", QStringLiteral("pm.getpmdata"));
    ClearSent();
    Tick();
    EXPECT_TRUE(SentNames().isEmpty()) << SentNames().join(u'|').toStdString();
    EXPECT_EQ(info->RowLabel(frmSideBarInfo::RowRemind)->text(), QStringLiteral("即时提醒：[]"));
    EXPECT_EQ(Shown(), (Counts{-1, 6, 2, 4, 0, 2}));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("就绪"));
    // The command as any caller runs it is refused with the command manager's own text.
    const QString command = QStringLiteral("<cmd name=\"pm.getpmdata\"/>");
    EXPECT_FALSE(host->RunCmd(command));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("系统不支持该命令：") + command);
}

TEST_P(SideBarInfo, AFailingAlertCommandIsToldOnceInTheStatusLineWithoutABox)
{
    MessageRecorder messages;
    QStatusBar *bar = UseMainWindow();
    QStringList told;
    QObject::connect(bar, &QStatusBar::messageChanged, [&told](const QString &text) { told.append(text); });
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("fail"), {}, QStringLiteral("个人事务监视器没有运行。"));
    Tick();
    Tick();
    EXPECT_EQ(info->Count(frmSideBarInfo::RowRemind), 0);
    ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_EQ(told.front(), QStringLiteral("个人事务监视器没有运行。"));
    EXPECT_EQ(info->ShownFailure(), told.front());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // Another text put in the status line stays while the failure lasts and after it ends.
    bar->showMessage(QStringLiteral("正在保存..."));
    Tick();
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("正在保存..."));
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("success"), AlertAnswerXml());
    Tick();
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("正在保存..."));
    EXPECT_TRUE(info->ShownFailure().isEmpty());
    EXPECT_EQ(info->Count(frmSideBarInfo::RowRemind), 2);

    // Failing again and then answering: the next successful tick takes its own text back.
    bar->clearMessage();
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("fail"), {}, QStringLiteral("个人事务监视器没有运行。"));
    Tick();
    EXPECT_EQ(bar->currentMessage(), info->ShownFailure());
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("success"), AlertAnswerXml());
    Tick();
    EXPECT_TRUE(bar->currentMessage().isEmpty()) << bar->currentMessage().toStdString();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(SideBarInfo, AFailingDatabaseZeroesItsRowsOnlyAndClearsWithTheNextSuccess)
{
    MessageRecorder messages;
    QStatusBar *bar = UseMainWindow();
    SetCaseHistory({kCaseLed});
    Tick();
    ASSERT_EQ(Shown(), (Counts{2, 6, 2, 4, 1, 2}));
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    engine->SetReConnectInterval(-1);
    engine->DisConnect();
    Tick();
    Tick();
    // The alerts' command fails its right check too; the history comes from the options and stays.
    EXPECT_EQ(Shown(), (Counts{0, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(bar->currentMessage().isEmpty());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    engine->SetReConnectInterval(0);
    Tick();
    EXPECT_EQ(Shown(), (Counts{2, 6, 2, 4, 1, 2}));
    EXPECT_TRUE(bar->currentMessage().isEmpty()) << bar->currentMessage().toStdString();
}

TEST_P(SideBarInfo, ATickArrivingDuringATickStartsNoSecondRound)
{
    ClearSent();
    qint32 inner = 0;
    // The library writes down the command while the round runs: a tick fired there finds it running.
    PropertyWatch watch(DesktopLib(), "names", [&] {
        if (inner++ == 0)
            Tick();
    });
    Tick();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(SentNames(), QStringList{QStringLiteral("pm.getpmdata")});
    EXPECT_EQ(Shown(), (Counts{2, 6, 2, 4, 0, 2}));
    // The round ended: the next tick runs.
    Tick();
    EXPECT_EQ(SentNames().size(), 2);
}

TEST_P(SideBarInfo, WithoutAnEmployeeTheCaptionsStayAsTheyAre)
{
    QObject *object = nullptr;
    host->QueryObject(HOID_USER, object);
    auto *user = qobject_cast<PdsUser *>(object);
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kUser, QStringLiteral("zhangming"))));
    ClearSent();
    const QStringList before = Captions();
    Tick();
    EXPECT_EQ(Captions(), before);
    EXPECT_TRUE(SentNames().isEmpty());

    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kUser, QStringLiteral("zhangming"), kEmp)));
    Tick();
    const QStringList counted = Captions();
    ASSERT_NE(counted, before);
    // Without an employee again: the last numbers stay, whatever changes meanwhile.
    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kUser, QStringLiteral("zhangming"))));
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("success"), {});
    Tick();
    EXPECT_EQ(Captions(), counted);
}

// A log-off zeroes the counts when it is announced, before any tick: the next user never reads the
// last one's numbers; a log-on of another user is counted at the next tick.
TEST_P(SideBarInfo, ALogOffZeroesTheCountsAtOnce)
{
    QObject *object = nullptr;
    host->QueryObject(HOID_USER, object);
    auto *user = qobject_cast<PdsUser *>(object);
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kUser, QStringLiteral("zhangming"), kEmp)));
    Tick();
    const Counts counted = Shown();
    ASSERT_NE(counted, (Counts{0, 0, 0, 0, 0, 0}));
    ClearSent();
    user->Reset();
    Q_EMIT user->UserInfoUpdated();
    EXPECT_EQ(Shown(), (Counts{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(SentNames().isEmpty());
    // A tick before the next log-on keeps them at 0.
    Tick();
    EXPECT_EQ(Shown(), (Counts{0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kUser, QStringLiteral("zhangming"), kEmp)));
    EXPECT_EQ(Shown(), (Counts{0, 0, 0, 0, 0, 0}));
    Tick();
    EXPECT_EQ(Shown(), counted);
}

// A recent-case history ("user_log"/"case") and the count the picture shows.
struct HistoryRow
{
    const char *name;
    QStringList options;
    qint32 count;
};

TEST_P(SideBarInfo, RecentCasesAreTheHistorysOwnCount)
{
    const HistoryRow rows[] = {
        {"three, whatever the entries hold", {QStringLiteral("count=3"), QStringLiteral("case1=") + kCaseLed}, 3},
        {"no number", {QStringLiteral("count=x"), QStringLiteral("case1=") + kCaseLed}, 0},
        {"negative", {QStringLiteral("count=-2")}, 0},
        {"no count", {QStringLiteral("case1=") + kCaseLed}, 0},
        {"no group", {}, 0},
    };
    for (const HistoryRow &row : rows) {
        SCOPED_TRACE(row.name);
        option.RemoveOptionGroup(QStringLiteral("user_log"), QStringLiteral("case"));
        if (!row.options.isEmpty()) {
            PcuGeneralItems items;
            for (const QString &pair : row.options)
                items.Add(pair.section(u'=', 0, 0), pair.section(u'=', 1));
            QString xml;
            ASSERT_TRUE(items.Save(xml, QStringLiteral("group"), QStringLiteral("option")));
            ASSERT_TRUE(option.SetGroupOptions(xml, QStringLiteral("user_log"), QStringLiteral("case")));
        }
        // A count left from before must not survive.
        info->RowLabel(frmSideBarInfo::RowHistory)->setText(QStringLiteral("最近打开卷宗：[9]"));
        Tick();
        EXPECT_EQ(info->Count(frmSideBarInfo::RowHistory), row.count);
    }
}

TEST_P(SideBarInfo, AClickOpensTheDesktopAndARefusalIsShownInABox)
{
    MessageRecorder messages;
    info->resize(info->sizeHint());
    QTest::mouseClick(info.get(), Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_NE(OpenDesktop(), nullptr);

    SetRight(QStringLiteral("desktop.mgmt"), false);
    QTest::mouseClick(info.get(), Qt::LeftButton, {}, QPoint(100, 40));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, info->GetLastError());
    // A press outside and a release inside is no click.
    QTest::mousePress(info.get(), Qt::RightButton, {}, QPoint(100, 40));
    QTest::mouseRelease(info.get(), Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_P(SideBarInfo, ShowsTheDefaultSkinsRowPicturesOffscreen)
{
    clsSkinInfoMgr list;
    HostImageList imgSmall;
    HostImageList imgLarge;
    clsSkin skin;
    ASSERT_TRUE(list.LoadSkins(QDir::cleanPath(qEnvironmentVariable("PELK_TEST_DATA") +
                                               QStringLiteral("/../../runtime/skin")) + u'/'));
    skin.SetImageManager(&imgSmall, &imgLarge, false);
    list.SetLoadedSkin(&skin);
    ASSERT_TRUE(list.ApplySkin(1)) << list.GetLastError().toStdString();
    info->SetSkin(&skin);
    const char *pictures[] = {"imgRemind", "imgOverdue", "imgActing", "imgNews", "imgApprove", "imgCase"};
    for (const char *name : pictures) {
        const QLabel *picture = FindControl<QLabel>(info.get(), name);
        EXPECT_FALSE(picture->pixmap().isNull()) << name;
    }
    // A skin without the icons keeps the pictures.
    FakeSkin bare(QStringLiteral("bare"));
    const QImage before = FindControl<QLabel>(info.get(), "imgCase")->pixmap().toImage();
    info->SetSkin(&bare);
    EXPECT_EQ(FindControl<QLabel>(info.get(), "imgCase")->pixmap().toImage(), before);

    SetCaseHistory({kCaseLed, kCaseClosed});
    Tick();
    QImage background(info->sizeHint(), QImage::Format_RGB32);
    background.fill(QColor(0xDD, 0xE8, 0xF6));
    info->SetBackground(QPixmap::fromImage(background));
    info->resize(info->sizeHint());
    info->show();
    QCoreApplication::processEvents();
    // Every caption fits beside its picture: nothing is cut at the right edge.
    for (qint32 row = 1; row <= 6; ++row) {
        const QLabel *label = info->RowLabel(row);
        EXPECT_LE(label->x() + label->sizeHint().width(), info->width()) << row;
        EXPECT_LT(label->geometry().bottom(), info->height()) << row;
    }
    GrabForReview(info.get(), isSqlite() ? QStringLiteral("sidebarinfo-sqlite") : QStringLiteral("sidebarinfo-pg"));
}

INSTANTIATE_TEST_SUITE_P(Backends, SideBarInfo, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

} // namespace

#include "frmSideBarInfoTest.moc"
