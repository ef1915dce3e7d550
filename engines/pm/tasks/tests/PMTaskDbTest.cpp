// SPDX-License-Identifier: GPL-3.0-or-later
// The task commands on a seeded firm database, both backends, through the host's RunCmd (right
// check, library manager, library) with a scripted entry dialog: the task and its alert in one
// transaction, the notices 5002 after the commit, partial rows from the desktop, deletes, the
// employee's own tasks only and the case look-up.
#include "PMEngineDbFixture.h"
#include "ScriptedTaskWindow.h"

#include "clsPMTaskHelper.h"
#include <tuple>

namespace {

// One text for a task that does not exist and for one the user may not touch, so the answer does
// not reveal which it was. The tests compare it whole.
const QString kNotFound = QStringLiteral("指定的任务项目没有找到。");
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");

// Reads one column out of a row's XML, so a check does not depend on the order of the columns or
// on the other values.
QString ColOf(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

// Puts a scripted window where the commands expect the task dialog. A test queues steps, runs a
// command and then looks at four things: the windows recorded in taskShown, the database, the
// collected notices and the command's answer. Run goes through the host, which also reports
// success for a cancelled dialog; tests that need the exact result code call lib->HandleCmd
// directly.
class PMTaskCommands : public PMOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        // The factory works on these two members themselves, so steps queued later in a test are
        // still seen. The factory it replaces is kept for TearDown.
        previousTasks = PMTaskWindowFactory::SetFactory(ScriptedTaskWindow::Factory(taskShown, taskSteps));
    }

    void TearDown() override
    {
        // The factory is static and refers to members of this fixture, so it has to be replaced
        // before the fixture is destroyed.
        PMTaskWindowFactory::SetFactory(previousTasks);
        PMOnFirmDatabase::TearDown();
    }

    // A task row as the entry form writes it.
    static QString TaskRow(const QString &sGuid, const QString &sFrom, qint32 nLead,
                           const QString &sSubject = QStringLiteral("准备起诉状"), const QString &sCase = {})
    {
        // The same arguments give the same text, column for column. Several tests rely on this
        // when they compare an answer or a notice with the whole row.
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), sGuid);
        row.Add(QStringLiteral("task_type"), QStringLiteral("1"));
        row.Add(QStringLiteral("task_subject"), sSubject);
        row.Add(QStringLiteral("task_desc"), QStringLiteral("证据目录\r\n起诉状"));
        row.Add(QStringLiteral("task_place"), QString());
        row.Add(QStringLiteral("remark"), QString());
        row.Add(QStringLiteral("task_from_time"), sFrom);
        // The first 11 characters keep the date and the blank: "2031-03-04 10:00:00" gives
        // "2031-03-04 " and so a deadline of "2031-03-04 18:00:00". An empty start leaves the
        // deadline empty too.
        row.Add(QStringLiteral("task_to_time"), sFrom.isEmpty() ? QString() : sFrom.left(11) + QStringLiteral("18:00:00"));
        row.Add(QStringLiteral("task_status"), QStringLiteral("0"));
        row.Add(QStringLiteral("task_priority"), QStringLiteral("0"));
        row.Add(QStringLiteral("emp_guid"), kAdminEmp);
        row.Add(QStringLiteral("create_emp_guid"), kAdminEmp);
        // The flag follows the case GUID, so a row never claims a case without naming one.
        row.Add(QStringLiteral("case_related_flag"), sCase.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        row.Add(QStringLiteral("case_guid"), sCase);
        row.Add(QStringLiteral("contact_log_flag"), QStringLiteral("0"));
        row.Add(QStringLiteral("customer_guid"), QString());
        // The lead time in minutes before the start; the tests use -1 for a task without an alert.
        row.Add(QStringLiteral("alert_offset_minute"), QString::number(nLead));
        row.Add(QStringLiteral("alert_mobile"), QString());
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    // Stores a task as the form's OK does, the dialog then closing.
    void AddThroughDialog(const QString &sGuid, const QString &sRowXml)
    {
        // The strings are captured by value, so the step stays valid however late it runs.
        taskSteps.push_back([sGuid, sRowXml](ScriptedTaskWindow &w) { EXPECT_EQ(w.Save(sGuid, sRowXml), QString()); });
        QString result;
        // A true result alone does not prove a save, since a cancelled dialog gives true as well;
        // the comparison of the returned row does. Callers wrap this method in
        // ASSERT_NO_FATAL_FAILURE, because an ASSERT here ends only the helper.
        ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.newtask")), &result)) << host->GetLastError().toStdString();
        ASSERT_EQ(result, sRowXml);
    }

    // Writes the row directly, past the commands: no alert is made in spite of the lead time of
    // 10, and no notice is sent. Owner and creator can be set apart, which the tests on access
    // rights need.
    void StoreTask(const QString &sGuid, const QString &sEmp, const QString &sCreator)
    {
        Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_type, task_subject, task_from_time, emp_guid, "
                               "create_emp_guid, alert_offset_minute) VALUES ($1, 1, '阅卷', '2031-05-06 09:00:00', $2, $3, 10)"),
                {sGuid, sEmp, sCreator});
    }

    qint32 Tasks(const QString &sGuid)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_task WHERE _guid_ = $1"), {sGuid});
    }

    // Counts alerts of every type that refer to the task, so a stray one of another type would
    // show as well.
    qint32 Alerts(const QString &sGuid)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE ref_guid = $1"), {sGuid});
    }

    // A failing alert write in place of the installed one; the installed definition's text.
    QString BreakTheAlertWrite()
    {
        // The installed text is read from the source tree, so that the caller can put the real
        // definition back later in the same test.
        QFile file(QStringLiteral(PELK_SOURCE_DIR "/database/funclib/pm.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The opening tag is matched literally, double quotes included; indexOf gives -1 if the
        // file spells it differently, and the check below then fails.
        const qsizetype from = text.indexOf(QStringLiteral("<functiondef name=\"pm.updaterelatedalertitem\">"));
        const qsizetype to = text.indexOf(QStringLiteral("</functiondef>"), from);
        EXPECT_GT(from, 0);
        // The replacement keeps the function's name and parameters but inserts into a table that
        // does not exist. The database's error then names d_pm_alert_missing, which the test looks
        // for.
        ReplaceFunction(
            QStringLiteral("pm.updaterelatedalertitem"),
            QStringLiteral("<functiondef name='pm.updaterelatedalertitem'><paramdef><param name='ref_guid' type='text'/>"
                           "<param name='alert_type' type='integer'/><param name='empguid' type='text'/></paramdef>"
                           "<function name='public.executesql'><param name='sql'>INSERT INTO d_pm_alert_missing (a, b, c) "
                           "VALUES ('%ref_guid%', %alert_type%, '%empguid%')</param></function></functiondef>"));
        // 14 is the length of "</functiondef>", so the returned text runs from the opening tag
        // through the closing one.
        return text.mid(from, to + 14 - from);
    }

    // One entry for each window shown, in order: after an add and an edit, the edit is
    // taskShown[1]. A test that counts windows per command clears it first.
    std::vector<ScriptedTaskWindow::Shown> taskShown;
    // Each window shown takes the next step. A step that saves nothing amounts to a cancel, and a
    // window may also open with no step queued.
    std::deque<ScriptedTaskWindow::Step> taskSteps;
    PMTaskWindowFactory::Factory previousTasks;
};

TEST_P(PMTaskCommands, AddStoresTheTaskWithOneAlertOfTypeTwoAndAnnouncesIt)
{
    const QString guid = Guid('T', 1);
    // A start at 10:00 with a lead of 30 minutes puts the alert at 09:30, the time expected below.
    const QString row = TaskRow(guid, QStringLiteral("2031-03-04 10:00:00"), 30);
    ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, row));
    ASSERT_EQ(taskShown.size(), 1u);
    // The options are the dialog's options and its initial data.
    EXPECT_EQ(taskShown[0].calls, QStringList({"SetHostObj", "SetOption", "Load", "SetMode", "SetData", "ShowModal"}));
    EXPECT_EQ(taskShown[0].mode, 0);
    EXPECT_EQ(taskShown[0].option, taskShown[0].data);
    EXPECT_TRUE(taskShown[0].unloaded);
    // pelk_datetimetext brings the times to one text form, so the same expected string serves both
    // backends. The line break in the description must also come back unchanged.
    EXPECT_EQ(Value(QStringLiteral("SELECT task_subject || '/' || task_desc || '/' || alert_offset_minute || '/' || "
                                   "pelk_datetimetext(task_from_time) || '/' || pelk_datetimetext(task_to_time) || '/' || "
                                   "create_emp_guid FROM d_pm_task WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("准备起诉状/证据目录\r\n起诉状/30/2031-03-04 10:00:00/2031-03-04 18:00:00/") + kAdminEmp);
    EXPECT_EQ(Alerts(guid), 1);
    // AlertOf gives type, status, time and employee: type 2 and status 0, thirty minutes before
    // the start.
    EXPECT_EQ(AlertOf(guid), QStringLiteral("2 0 2031-03-04 09:30:00 ") + kAdminEmp);
    EXPECT_EQ(notices, QStringList{QStringLiteral("5002 added ") + guid});
    // The notice carries the row exactly as the dialog saved it.
    EXPECT_EQ(noticeRows, QStringList{row});

    // The command's own answer: 0 with the row, 2 for a cancelled dialog.
    QString answer;
    taskSteps.push_back([](ScriptedTaskWindow &) {});
    // Called on the library itself, because Run does not tell a cancelled dialog from a saved one.
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.newtask")), answer, nullptr), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(answer, QString());
    const QString second = Guid('T', 2);
    // With an empty start, TaskRow leaves the deadline empty as well, so the row has no time from
    // which an alert could be reckoned.
    taskSteps.push_back([&](ScriptedTaskWindow &w) { w.Save(second, TaskRow(second, {}, -1)); });
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.newtask")), answer, nullptr), RCR_RESULT_SUCCESS);
    EXPECT_EQ(ColOf(answer, QStringLiteral("_guid_")), second);
    // No start and no deadline: no alert, whatever the lead time.
    EXPECT_EQ(Alerts(second), 0);
}

// The row's creator is the employee who adds it, whatever the row says.
TEST_P(PMTaskCommands, ANewTaskIsCreatedByTheCurrentEmployee)
{
    const QString guid = Guid('T', 3);
    QString row = TaskRow(guid, QStringLiteral("2031-03-04 10:00:00"), -1);
    row.replace(QStringLiteral("name=\"create_emp_guid\" value=\"") + kAdminEmp,
                QStringLiteral("name=\"create_emp_guid\" value=\"") + kOtherEmp);
    // Shows that the replace above found its text. Without this check a change in the XML's
    // quoting would leave the right creator in the row, and the test would pass without testing
    // anything.
    ASSERT_EQ(ColOf(row, QStringLiteral("create_emp_guid")), kOtherEmp);
    // The helper also expects the answer to equal the row as given, so the creator is corrected in
    // the stored task, not in the returned XML.
    ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, row));
    EXPECT_EQ(Value(QStringLiteral("SELECT create_emp_guid FROM d_pm_task WHERE _guid_ = $1"), {guid}), kAdminEmp);
    EXPECT_EQ(Alerts(guid), 0);
}

// The alert's write failing takes the task with it: nothing stored, nothing announced, and the
// same GUID saves once the alert can be written.
TEST_P(PMTaskCommands, AFailedAlertLeavesNothingAndTheRetryStoresOneTask)
{
    const QString installed = BreakTheAlertWrite();
    const QString guid = Guid('T', 4);
    const QString row = TaskRow(guid, QStringLiteral("2031-03-04 10:00:00"), 15);
    // -1 and "x" are values the step cannot produce on success, so the checks below fail if the
    // step never runs.
    qint32 rowsAfterFailure = -1;
    QStringList noticesAfterFailure = {QStringLiteral("x")};
    taskSteps.push_back([&](ScriptedTaskWindow &w) {
        // Everything happens within one open dialog: the refused save, the count of what it left,
        // the repair and the second save. The counts must be taken before the retry, which stores
        // rows of its own.
        const QString error = w.Save(guid, row);
        EXPECT_TRUE(error.contains(QStringLiteral("d_pm_alert_missing"))) << error.toStdString();
        rowsAfterFailure = Tasks(guid) + Alerts(guid);
        noticesAfterFailure = notices;
        ReplaceFunction(QStringLiteral("pm.updaterelatedalertitem"), installed);
        // The same GUID is used again, so this also shows that the first attempt left no task row
        // behind.
        EXPECT_EQ(w.Save(guid, row), QString());
    });
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.newtask")), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(rowsAfterFailure, 0);
    EXPECT_EQ(noticesAfterFailure, QStringList());
    EXPECT_EQ(Tasks(guid), 1);
    EXPECT_EQ(AlertOf(guid), QStringLiteral("2 0 2031-03-04 09:45:00 ") + kAdminEmp);
    // A single notice, the retry's; the failed save announced nothing. The alert above is 15
    // minutes before 10:00, hence 09:45.
    EXPECT_EQ(notices, QStringList{QStringLiteral("5002 added ") + guid});
    EXPECT_EQ(result, row);
}

// Each "继续添加" writes and announces while the dialog stays open; closing with cancel answers
// user-cancelled although the tasks are stored.
TEST_P(PMTaskCommands, TwoContinuedAddsThenCancelKeepBothAndAnswerCancelled)
{
    const QString first = Guid('T', 5);
    const QString second = Guid('T', 6);
    QStringList noticesWhileOpen;
    taskSteps.push_back([&](ScriptedTaskWindow &w) {
        // AddNext stores a task without ending the dialog as OK does. As no Save follows, the
        // command ends as cancelled.
        EXPECT_EQ(w.AddNext(first, TaskRow(first, QStringLiteral("2031-03-04 10:00:00"), 5)), QString());
        EXPECT_EQ(w.AddNext(second, TaskRow(second, QStringLiteral("2031-03-05 10:00:00"), 5)), QString());
        noticesWhileOpen = notices;
    });
    // Starts as "x" so that the empty answer below is known to come from the command.
    QString answer = QStringLiteral("x");
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.newtask")), answer, nullptr), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(answer, QString());
    EXPECT_EQ(noticesWhileOpen, QStringList({QStringLiteral("5002 added ") + first, QStringLiteral("5002 added ") + second}));
    // Closing the dialog adds no further notice for tasks already announced.
    EXPECT_EQ(notices, noticesWhileOpen);
    EXPECT_EQ(Tasks(first) + Tasks(second), 2);
    EXPECT_EQ(Alerts(first) + Alerts(second), 2);
}

TEST_P(PMTaskCommands, AnEditIsStoredAndAnnouncedWhileTheDialogIsOpenAndACancelledOneWritesNothing)
{
    const QString guid = Guid('T', 7);
    ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, TaskRow(guid, QStringLiteral("2031-03-04 10:00:00"), 30)));
    // Drops the notice of the add, so the checks below see only what the edits send.
    notices.clear();

    // Cancelled: answers 2, nothing written, nothing announced.
    taskSteps.push_back([](ScriptedTaskWindow &) {});
    QString answer = QStringLiteral("x");
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.edittask"), {{"guid", guid}, {"case_input", "0"}}), answer, nullptr),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(answer, QString());
    // The add showed the first window, so the edit's is at index 1.
    ASSERT_EQ(taskShown.size(), 2u);
    EXPECT_EQ(taskShown[1].mode, 1);
    EXPECT_EQ(ColOf(taskShown[1].option, QStringLiteral("case_input")), QStringLiteral("0"));
    // The dialog gets the stored row read back, with times in the same text form as they were
    // entered and the line break kept.
    EXPECT_EQ(ColOf(taskShown[1].data, QStringLiteral("task_from_time")), QStringLiteral("2031-03-04 10:00:00"));
    EXPECT_EQ(ColOf(taskShown[1].data, QStringLiteral("task_desc")), QStringLiteral("证据目录\r\n起诉状"));
    EXPECT_EQ(notices, QStringList());

    const QString changed = TaskRow(guid, QStringLiteral("2031-03-04 11:00:00"), 60, QStringLiteral("改期"));
    QStringList noticesWhileOpen;
    taskSteps.push_back([&](ScriptedTaskWindow &w) {
        // The notices are copied inside the step to show that the save is announced before the
        // dialog closes, not when the command ends.
        EXPECT_EQ(w.Save(guid, changed), QString());
        noticesWhileOpen = notices;
    });
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.edittask"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(result, changed);
    EXPECT_EQ(noticesWhileOpen, QStringList{QStringLiteral("5002 updated ") + guid});
    // The start moved to 11:00 and the lead to 60 minutes, so the alert is now at 10:00.
    EXPECT_EQ(AlertOf(guid), QStringLiteral("2 0 2031-03-04 10:00:00 ") + kAdminEmp);
    EXPECT_EQ(Value(QStringLiteral("SELECT task_subject FROM d_pm_task WHERE _guid_ = $1"), {guid}), QStringLiteral("改期"));

    // A view shows the stored row, reads nothing back and answers success.
    taskSteps.push_back([](ScriptedTaskWindow &w) { EXPECT_NE(w.events, nullptr); });
    answer = QStringLiteral("x");
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.viewtask"), {{"guid", guid}}), answer, nullptr), RCR_RESULT_SUCCESS);
    EXPECT_EQ(answer, QString());
    // Add, cancelled edit, saved edit and view make four windows; the view is at index 3.
    ASSERT_EQ(taskShown.size(), 4u);
    EXPECT_EQ(taskShown[3].mode, 2);
    // Unlike an add, a view passes no options, so SetOption is missing from the calls.
    EXPECT_EQ(taskShown[3].calls, QStringList({"SetHostObj", "Load", "SetMode", "SetData", "ShowModal"}));
}

// The edit dialog's save compares the task as it was read: a change another user made meanwhile is
// not overwritten, the user is told, and nothing of the save is written; the next edit, reading
// the task again, saves.
TEST_P(PMTaskCommands, AnEditOfATaskChangedMeanwhileIsRefusedPlainly)
{
    const QString guid = Guid('T', 14);
    ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, TaskRow(guid, QStringLiteral("2031-03-04 10:00:00"), 30)));
    notices.clear();
    QString refusal;
    QString retry;
    taskSteps.push_back([&](ScriptedTaskWindow &w) {
        // The task's creator changes it from his desk while this dialog is open.
        Execute(QStringLiteral("UPDATE d_pm_task SET task_subject = '同事改的' WHERE _guid_ = $1"), {guid});
        // The statement above changed only the subject, and that is enough for the save to be
        // refused.
        refusal = w.Save(guid, TaskRow(guid, QStringLiteral("2031-03-04 11:00:00"), 60, QStringLiteral("我改的")));
        // A refused save must not take over the colleague's version as its new basis; if it did,
        // this second attempt would overwrite his change.
        retry = w.Save(guid, TaskRow(guid, QStringLiteral("2031-03-04 11:00:00"), 60, QStringLiteral("我改的")));
    });
    QString answer = QStringLiteral("x");
    // Neither save was accepted, so the dialog ends as cancelled and not as an error.
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.edittask"), {{"guid", guid}}), answer, nullptr),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(refusal, QStringLiteral("该任务已被其他用户修改，请重新打开后再保存。"));
    EXPECT_EQ(retry, refusal);
    // The colleague's subject stands, and the lead is still 30 and not 60: no column of the
    // refused row got through.
    EXPECT_EQ(Value(QStringLiteral("SELECT task_subject || '/' || alert_offset_minute FROM d_pm_task WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("同事改的/30"));
    EXPECT_EQ(AlertOf(guid), QStringLiteral("2 0 2031-03-04 09:30:00 ") + kAdminEmp);
    EXPECT_EQ(notices, QStringList());

    // Opened again: the save compares with the task as it is now, and a second save of the same
    // dialog with the version its first one left.
    taskSteps.push_back([&](ScriptedTaskWindow &w) {
        // The window is recorded before its step runs, so back() is the dialog now open.
        EXPECT_EQ(ColOf(taskShown.back().data, QStringLiteral("task_subject")),
                  QStringLiteral("同事改的"));
        EXPECT_EQ(w.Save(guid, TaskRow(guid, QStringLiteral("2031-03-04 11:00:00"), 60, QStringLiteral("我改的"))),
                  QString());
        // This row differs from what the dialog first read, because the save above changed the
        // task. It passes only if each accepted save renews the basis of comparison.
        EXPECT_EQ(w.Save(guid, TaskRow(guid, QStringLiteral("2031-03-04 12:00:00"), 60, QStringLiteral("再改"))),
                  QString());
    });
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.edittask"), {{"guid", guid}}), &answer)) << host->GetLastError().toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT task_subject FROM d_pm_task WHERE _guid_ = $1"), {guid}), QStringLiteral("再改"));
    // From the second save: 12:00 less 60 minutes.
    EXPECT_EQ(AlertOf(guid), QStringLiteral("2 0 2031-03-04 11:00:00 ") + kAdminEmp);
    EXPECT_EQ(notices.size(), 2);
}

// Another user deletes the task while its dialog is open: the save, with a change and without one,
// says it is not found, and nothing is stored again, no alert either.
TEST_P(PMTaskCommands, ASaveOfATaskDeletedMeanwhileSaysSoAndStoresNothing)
{
    const QString guid = Guid('T', 15);
    const QString row = TaskRow(guid, QStringLiteral("2031-03-04 10:00:00"), 30);
    // The second round adds the same GUID again, which works because the first round deleted the
    // task.
    for (const bool changed : {true, false}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, row));
        QString refusal;
        taskSteps.push_back([&](ScriptedTaskWindow &w) {
            // The deletion runs as a command of its own while the edit is still waiting on its
            // dialog, as another user's would.
            EXPECT_TRUE(Run(Cmd(QStringLiteral("pm.deltask"), {{"guid", guid}}))) << host->GetLastError().toStdString();
            // Clears the notices of the add and the deletion, so anything found after the command
            // would come from the refused save.
            notices.clear();
            // The unchanged row matters: a save that finds nothing to write must still notice that
            // the task is gone.
            refusal = w.Save(guid, changed ? TaskRow(guid, QStringLiteral("2031-03-04 11:00:00"), 60, QStringLiteral("我改的"))
                                           : row);
        });
        QString answer;
        lib->HandleCmd(Cmd(QStringLiteral("pm.edittask"), {{"guid", guid}}), answer, nullptr);
        EXPECT_EQ(refusal, kNotFound);
        EXPECT_EQ(Tasks(guid), 0);
        EXPECT_EQ(Alerts(guid), 0);
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    }
}

// The desktop's in-place change: a row of the status alone leaves the alert as the user left it;
// new times move it and it waits again. The notice carries the stored row read back, with the case
// the case window's tasks tab matches on.
TEST_P(PMTaskCommands, TheDesktopsPartialRowsKeepTheAlertInStepWithTheStoredTask)
{
    const QString guid = Guid('T', 8);
    const QString caseGuid = Guid('C', 1);
    ASSERT_NO_FATAL_FAILURE(
        AddThroughDialog(guid, TaskRow(guid, QStringLiteral("2031-03-04 10:00:00"), 30, QStringLiteral("阅卷"), caseGuid)));
    // Status 2 stands for what the user did with the alert. A rewrite would set it back to 0, so
    // the value shows whether the alert was touched.
    Execute(QStringLiteral("UPDATE d_pm_alert SET alert_status = 2 WHERE ref_guid = $1"), {guid});
    notices.clear();
    noticeRows.clear();
    // Sends only the given columns, wrapped in a row, as the data of pm.updatetaskdata; columns
    // left out must keep their stored values.
    const auto update = [&](const QString &sColumns) {
        return Run(Cmd(QStringLiteral("pm.updatetaskdata"),
                       {{"guid", guid}, {"data", QStringLiteral("<row>") + sColumns + QStringLiteral("</row>")}}));
    };
    QString answer = QStringLiteral("x");
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.updatetaskdata"),
                                 {{"guid", guid}, {"data", "<row><col name='task_status' value='1'/></row>"}}),
                             answer, nullptr),
              RCR_RESULT_SUCCESS);
    EXPECT_EQ(answer, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT task_status FROM d_pm_task WHERE _guid_ = $1"), {guid}), QStringLiteral("1"));
    // Status and time of the alert are both as before, though the task itself was updated.
    EXPECT_EQ(AlertOf(guid), QStringLiteral("2 2 2031-03-04 09:30:00 ") + kAdminEmp);
    EXPECT_EQ(notices, QStringList{QStringLiteral("5002 updated ") + guid});
    // The update named only task_status, so these columns can only come from the stored row.
    EXPECT_EQ(ColOf(noticeRows.value(0), QStringLiteral("_guid_")), guid);
    EXPECT_EQ(ColOf(noticeRows.value(0), QStringLiteral("case_guid")), caseGuid);
    EXPECT_EQ(ColOf(noticeRows.value(0), QStringLiteral("task_subject")), QStringLiteral("阅卷"));

    // A list's own columns pass unwritten beside the subject and priority.
    ASSERT_TRUE(update(QStringLiteral("<col name='task_subject' value='阅卷笔录'/><col name='task_priority' value='2'/>"
                                      "<col name='editable' value='1'/><col name='create_emp_guid' value='") +
                       kOtherEmp + QStringLiteral("'/>")))
        << host->GetLastError().toStdString();
    // The row also carried another creator and a column named editable. The update succeeds, yet
    // the creator stays the employee who added the task.
    EXPECT_EQ(Value(QStringLiteral("SELECT task_subject || '/' || task_priority || '/' || create_emp_guid FROM d_pm_task "
                                   "WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("阅卷笔录/2/") + kAdminEmp);
    EXPECT_EQ(AlertOf(guid), QStringLiteral("2 2 2031-03-04 09:30:00 ") + kAdminEmp);

    ASSERT_TRUE(update(QStringLiteral("<col name='task_from_time' value='2031-03-05 14:00:00'/>")))
        << host->GetLastError().toStdString();
    // The new start of 14:00 less the stored lead of 30 minutes gives 13:30, and the status is
    // back at 0. The lead was not in the update, so it was taken from the stored task.
    EXPECT_EQ(AlertOf(guid), QStringLiteral("2 0 2031-03-05 13:30:00 ") + kAdminEmp);
    // A lead of -1 removes the alert that is there; it does not merely stop a new one.
    ASSERT_TRUE(update(QStringLiteral("<col name='alert_offset_minute' value='-1'/>")));
    EXPECT_EQ(Alerts(guid), 0);
    // One notice for each of the four updates: status, subject with priority, start and lead.
    EXPECT_EQ(notices.size(), 4);
}

TEST_P(PMTaskCommands, DeleteTakesTheAlertAndAnswersTheEscapedGuid)
{
    // The GUID holds an apostrophe and an ampersand, so it would break any SQL or XML it was put
    // into unescaped.
    const QString guid = QStringLiteral("{0A550000-0000-'&00-0000-T00000000009}");
    ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, TaskRow(guid, QStringLiteral("2031-03-04 10:00:00"), 5)));
    // Makes sure there is an alert to delete; otherwise the count of 0 below would prove nothing.
    ASSERT_EQ(Alerts(guid), 1);
    notices.clear();
    noticeRows.clear();
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.deltask"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{0A550000-0000-&apos;&amp;00-0000-T00000000009}'/>"
                                     "</row></data>"));
    EXPECT_EQ(Tasks(guid), 0);
    EXPECT_EQ(Alerts(guid), 0);
    EXPECT_EQ(notices, QStringList{QStringLiteral("5002 deleted ") + guid});
    // A deletion has no row left to send, so its notice carries an empty one.
    EXPECT_EQ(noticeRows, QStringList{QString()});

    EXPECT_FALSE(Run(Cmd(QStringLiteral("pm.deltask"), {{"guid", guid}})));
    EXPECT_EQ(host->GetLastError(), kNotFound);
    // Still the one notice of the first deletion; the refused second one sends none.
    EXPECT_EQ(notices.size(), 1);
}

// Edit, delete and update touch only the employee's own or created tasks, and a GUID without a task
// is not found; each refusal comes before any dialog and changes nothing. A colleague's task may be
// looked at.
TEST_P(PMTaskCommands, AnotherEmployeesTaskAndAMissingOneReadAsNotFound)
{
    const QString unknown = Guid('T', 10);
    const QString colleagues = Guid('T', 11);
    const QString givenToColleague = Guid('T', 12);
    StoreTask(colleagues, kOtherEmp, kOtherEmp);
    // The user created this task but it is assigned to the colleague. It is the one task here that
    // he may edit, since being its creator is enough.
    StoreTask(givenToColleague, kOtherEmp, kAdminEmp);
    // A colleague's tasks on a case the user may view and on one he may not.
    const QString onViewable = Guid('T', 13);
    const QString onForeign = Guid('T', 14);
    const QString onShared = Guid('T', 15);
    // The third value is both creator and person in charge of the case. The user can therefore
    // view the first case through his own role, while the other two are wholly the colleague's.
    for (const auto &[caseGuid, id, lead] : {std::tuple{Guid('C', 1), QStringLiteral("2031-0001"), kAdminEmp},
                                             std::tuple{Guid('C', 2), QStringLiteral("2031-0002"), kOtherEmp},
                                             std::tuple{Guid('C', 3), QStringLiteral("2031-0003"), kOtherEmp}}) {
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, $2, '买卖合同纠纷', 20, $3, $3)"),
                {caseGuid, id, lead});
    }
    StoreTask(onViewable, kOtherEmp, kOtherEmp);
    StoreTask(onForeign, kOtherEmp, kOtherEmp);
    Execute(QStringLiteral("UPDATE d_pm_task SET case_guid = $1, case_related_flag = 1 WHERE _guid_ = $2"), {Guid('C', 1), onViewable});
    Execute(QStringLiteral("UPDATE d_pm_task SET case_guid = $1, case_related_flag = 1 WHERE _guid_ = $2"), {Guid('C', 2), onForeign});
    // The user holds only the references of the colleague's third case, no right on its tasks.
    StoreTask(onShared, kOtherEmp, kOtherEmp);
    Execute(QStringLiteral("UPDATE d_pm_task SET case_guid = $1, case_related_flag = 1 WHERE _guid_ = $2"), {Guid('C', 3), onShared});
    // Grants a single function on the third case. The function's GUID is looked up by its res_uid,
    // and if that were missing the SELECT would insert nothing and the case would be no different
    // from the second.
    Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 1, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = 'case.ref.view'"),
            {Guid('C', 3), kAdminUser});
    struct Case
    {
        const char *name;
        QString cmd;
        bool refused;
        qint32 mode; // of the dialog shown when not refused; -1 none
    };
    const QString status = QStringLiteral("<row><col name='task_status' value='2'/></row>");
    // Each command is tried on a missing and on a forbidden task. The last rows set the limits: a
    // viewable case opens a colleague's task for viewing but not for editing, and a right on the
    // references alone opens nothing.
    const std::vector<Case> cases = {
        {"edit unknown", Cmd(QStringLiteral("pm.edittask"), {{"guid", unknown}}), true, -1},
        {"view unknown", Cmd(QStringLiteral("pm.viewtask"), {{"guid", unknown}}), true, -1},
        {"edit without guid", Cmd(QStringLiteral("pm.edittask")), true, -1},
        {"delete unknown", Cmd(QStringLiteral("pm.deltask"), {{"guid", unknown}}), true, -1},
        {"update unknown", Cmd(QStringLiteral("pm.updatetaskdata"), {{"guid", unknown}, {"data", status}}), true, -1},
        {"edit another's", Cmd(QStringLiteral("pm.edittask"), {{"guid", colleagues}}), true, -1},
        {"delete another's", Cmd(QStringLiteral("pm.deltask"), {{"guid", colleagues}}), true, -1},
        {"update another's", Cmd(QStringLiteral("pm.updatetaskdata"), {{"guid", colleagues}, {"data", status}}), true, -1},
        {"view another's", Cmd(QStringLiteral("pm.viewtask"), {{"guid", colleagues}}), true, -1},
        {"view another's on a case one may not view", Cmd(QStringLiteral("pm.viewtask"), {{"guid", onForeign}}), true, -1},
        {"view another's on a case whose references alone are shared", Cmd(QStringLiteral("pm.viewtask"), {{"guid", onShared}}), true, -1},
        {"view another's on a case one may view", Cmd(QStringLiteral("pm.viewtask"), {{"guid", onViewable}}), false, 2},
        {"edit another's on a case one may view", Cmd(QStringLiteral("pm.edittask"), {{"guid", onViewable}}), true, -1},
        {"edit one created for a colleague", Cmd(QStringLiteral("pm.edittask"), {{"guid", givenToColleague}}), false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each entry, so the size checks below count only this command's windows.
        taskShown.clear();
        // No step is queued, so an allowed dialog closes without saving, and Run still returns
        // true.
        EXPECT_EQ(Run(c.cmd), !c.refused);
        if (c.refused) {
            EXPECT_EQ(host->GetLastError(), kNotFound);
            // The refusal comes before a window is made, so the user never sees a form he could
            // not save.
            EXPECT_TRUE(taskShown.empty());
        } else {
            ASSERT_EQ(taskShown.size(), 1u);
            EXPECT_EQ(taskShown[0].mode, c.mode);
        }
    }
    // The colleague has five tasks: his own, the one given to him and the three on cases. All are
    // still there, and a highest status of 0 shows that no update to 2 got through.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) || '/' || MAX(task_status) FROM d_pm_task WHERE emp_guid = $1"),
                    {kOtherEmp}),
              QStringLiteral("5/0"));
    EXPECT_EQ(Alerts(colleagues), 0);
    EXPECT_TRUE(notices.isEmpty());

    QString row;
    // On the library itself, the refusal is an error code together with an error row holding the
    // message; through the host, the same text arrives as GetLastError.
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.deltask"), {{"guid", colleagues}}), row, nullptr), RCR_RESULT_ERROR);
    EXPECT_EQ(row, QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") + kNotFound +
                       QStringLiteral("'/></row>"));
}

// The form's case look-up: by GUID or number, only a case the user may view.
TEST_P(PMTaskCommands, CaseLookUpFindsOnlyCasesTheUserMayView)
{
    const QString own = Guid('C', 1);
    const QString foreign = Guid('C', 2);
    // The lead is entered as creator and as person in charge, so the case is viewable for that
    // employee and, with no further grant, not for others.
    const auto addCase = [&](const QString &sGuid, const QString &sId, const QString &sLead) {
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, $2, '买卖合同纠纷', 20, $3, $3)"),
                {sGuid, sId, sLead});
    };
    addCase(own, QStringLiteral("2031-0001"), kAdminEmp);
    addCase(foreign, QStringLiteral("2031-0002"), kOtherEmp);
    struct Case
    {
        const char *name;
        QString guid;
        QString id;
        QString error;
        QString foundGuid;
        QString foundId;
    };
    // The second entry gives a GUID and a number of two different cases: the GUID decides, and the
    // number comes back as that case's own. A case without the view right gives the same error as
    // an unknown one.
    const std::vector<Case> cases = {
        {"by guid", own, {}, {}, own, QStringLiteral("2031-0001")},
        {"guid wins and replaces the number", own, QStringLiteral("2031-0002"), {}, own, QStringLiteral("2031-0001")},
        {"by number", {}, QStringLiteral("2031-0001"), {}, own, QStringLiteral("2031-0001")},
        {"unknown guid", Guid('C', 3), {}, kCaseNotFound, {}, {}},
        {"unknown number", {}, QStringLiteral("2031-9999"), kCaseNotFound, {}, {}},
        {"no view right by guid", foreign, {}, kCaseNotFound, {}, {}},
        {"no view right by number", {}, QStringLiteral("2031-0002"), kCaseNotFound, {}, {}},
    };
    // The look-up is reached through the window's events, so the checks run inside the step while
    // the dialog is open.
    taskSteps.push_back([&](ScriptedTaskWindow &w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // Guid and number are both input and output of the look-up, so copies are passed and
            // the table keeps its values.
            QString guid = c.guid;
            QString id = c.id;
            QString data;
            QString error;
            w.events->RetrieveCaseDataAction(guid, id, data, error);
            EXPECT_EQ(error, c.error);
            if (c.error.isEmpty()) {
                EXPECT_EQ(guid, c.foundGuid);
                EXPECT_EQ(id, c.foundId);
                EXPECT_EQ(ColOf(data, QStringLiteral("case_name")), QStringLiteral("买卖合同纠纷"));
            } else {
                // A refused look-up hands out no case data along with its error.
                EXPECT_EQ(data, QString());
            }
        }
    });
    // The step saves nothing, so the dialog ends as cancelled, which Run reports as true.
    EXPECT_TRUE(Run(Cmd(QStringLiteral("pm.newtask"))));
    EXPECT_EQ(taskShown.size(), 1u);
}

// Without a listener the helper works and announces nothing; the read-back row replaces the
// caller's.
TEST_P(PMTaskCommands, TheHelperWorksWithoutAListener)
{
    const QString guid = Guid('T', 13);
    StoreTask(guid, kAdminEmp, kAdminEmp);
    // Built by hand with only the host set, not through the library, so nothing is connected to
    // receive its notices.
    clsPMTaskHelper helper;
    helper.SetHostObj(host.get());
    QString data = QStringLiteral("<row><col name='task_status' value='1'/></row>");
    // The data goes in as a single column and comes back as the full stored row, which is why the
    // subject can be read from it below.
    ASSERT_TRUE(helper.UpdateItemData(guid, data)) << helper.GetLastError().toStdString();
    EXPECT_EQ(ColOf(data, QStringLiteral("task_subject")), QStringLiteral("阅卷"));
    EXPECT_EQ(ColOf(data, QStringLiteral("task_status")), QStringLiteral("1"));
    // StoreTask left no alert, so this one was made by the update: even a change of status alone
    // creates an alert that the stored start and lead call for.
    EXPECT_EQ(Alerts(guid), 1);
    EXPECT_TRUE(helper.DeleteItem(guid)) << helper.GetLastError().toStdString();
    EXPECT_EQ(Tasks(guid) + Alerts(guid), 0);
    EXPECT_TRUE(notices.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, PMTaskCommands, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

} // namespace
