// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's tasks tab on a seeded firm database of both backends, with the recording library
// TestCaseTabsLib: the task list function's columns, the status, priority and alert pictures, the add
// menu from the built-in appointment types, the commands by data type with the tasks' change right,
// and double clicks.
#include "CaseTabsDbFixture.h"

#include "clsCHLCaseHelper.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"

#include <QtWidgets/QPushButton>

namespace {

// Fixed keys let the tests select a row and compare commands by its text. The last digits group
// the rows by kind: 1 to 4 for tasks in their four states, A1 for the appointment, B1 for the
// alert and C1 for the sharee's own task.
const QString kNew = QStringLiteral("{7A5C0000-0000-0000-0000-000000000001}");
const QString kBusy = QStringLiteral("{7A5C0000-0000-0000-0000-000000000002}");
const QString kDone = QStringLiteral("{7A5C0000-0000-0000-0000-000000000003}");
const QString kCancelled = QStringLiteral("{7A5C0000-0000-0000-0000-000000000004}");
const QString kApp = QStringLiteral("{7A5C0000-0000-0000-0000-0000000000A1}");
const QString kAlert = QStringLiteral("{7A5C0000-0000-0000-0000-0000000000B1}");
const QString kShareeTask = QStringLiteral("{7A5C0000-0000-0000-0000-0000000000C1}");

// Adds tasks, an appointment and an alert to the seeded case. The tests expect the exact rows, so
// a row added here also changes the expected list in the column test.
class CaseTasksDb : public CaseTabsDb
{
protected:
    void SetUp() override
    {
        // A fatal assertion leaves only the function it stands in, so the wrapper is what stops
        // this SetUp when the base one fails. The inserts below need its database and case.
        ASSERT_NO_FATAL_FAILURE(CaseTabsDb::SetUp());
        // The lead's tasks in each state; one done by a colleague, who alone may change it.
        execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_desc, task_place, task_from_time, "
                               "task_to_time, task_status, task_priority, emp_guid, create_emp_guid, case_related_flag, "
                               "case_guid, alert_offset_minute) VALUES "
                               "($1, '起草起诉状', '按委托人意见起草', '本所', '2024-05-01 09:00:00', '2024-05-03 18:00:00', 0, 0, $6, $6, 1, $7, -1), "
                               "($2, '收集证据', NULL, NULL, '2024-05-02 09:00:00', NULL, 1, 10, $6, $6, 1, $7, 15), "
                               "($3, '复印材料', NULL, NULL, '2024-05-04 09:00:00', NULL, 2, -10, $8, $8, 1, $7, -1), "
                               "($4, '取消的会面', NULL, NULL, '2024-05-05 09:00:00', NULL, -100, 0, $6, $6, 1, $7, -1), "
                               "($5, '助理的任务', NULL, NULL, '2024-05-07 09:00:00', NULL, 0, 0, $9, $9, 1, $7, -1)"),
                {kNew, kBusy, kDone, kCancelled, kShareeTask, kLead, kCase, kStranger, kSharee});
        // The appointment falls between the cancelled task and the sharee's task. A list that
        // merely put tasks before appointments would therefore fail the order check.
        execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_type, app_subject, app_from_time, app_to_time, "
                               "emp_guid, create_emp_guid, case_related_flag, case_guid) VALUES "
                               "($1, 2, '开庭', '2024-05-06 09:30:00', '2024-05-06 11:30:00', $2, $2, 1, $3)"),
                {kApp, kLead, kCase});
        // Alert time and event time differ on purpose: the list must show 2024-05-08 08:00, the
        // alert time, and not the event's 2024-05-09 09:00.
        execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, case_guid, alert_time, event_time, event_desc) "
                               "VALUES ($1, $2, $3, '2024-05-08 08:00:00', '2024-05-09 09:00:00', '举证期限届满')"),
                {kAlert, kLead, kCase});
    }

    PucDataList *List() const { return Ctl<PucDataList>("pdlTask"); }
    // Answers -1 when the list has no row of that key. No expected picture number is negative, so
    // a missing row fails the comparison instead of crashing the test.
    qint32 Icon(const QString &sKey, const char *field) const
    {
        PucRecord *record = List()->GetReportRecordByKeyValue(sKey);
        return record ? record->Icon(List()->GetReportControlColItemIndex(QString::fromLatin1(field))) : -1;
    }
};

} // namespace

TEST_P(CaseTasksDb, TheFunctionAnswersTheTabsColumnsInTimeOrder)
{
    // The helper is asked directly, without a window, so a failure here lies in the data and not
    // in the tab. It is given its host before the query.
    clsCHLCaseHelper helper;
    helper.SetHostObj(host.get());
    QString xml;
    ASSERT_TRUE(helper.GetCaseData_TaskList(kCase, xml)) << helper.GetLastError().toStdString();
    QStringList got;
    for (const auto &row : CaseItemXml::Rows(xml)) {
        QStringList values;
        for (const char *field : {"_guid_", "data_type", "editable", "status", "priority", "alert_flag", "from_time_str",
                                  "subject", "emp_name"})
            values << row.value(QString::fromLatin1(field));
        got << values.join(u';');
    }
    // The editable column is 0 for the tasks of the colleague and of the sharee, as the lead is
    // the user here. The alert flag follows the offset: 15 minutes gives 1, -1 gives 0. A date
    // without a stored state, such as the appointment, answers 0 for status and priority.
    EXPECT_EQ(got, (QStringList{
                       kNew + ";1;1;0;0;0;2024-05-01 09:00;起草起诉状;张律师",
                       kBusy + ";1;1;1;10;1;2024-05-02 09:00;收集证据;张律师",
                       kDone + ";1;0;2;-10;0;2024-05-04 09:00;复印材料;王律师",
                       kCancelled + ";1;1;-100;0;0;2024-05-05 09:00;取消的会面;张律师",
                       kApp + ";2;1;0;0;0;2024-05-06 09:30;开庭;张律师",
                       kShareeTask + ";1;0;0;0;0;2024-05-07 09:00;助理的任务;李助理",
                       kAlert + ";3;1;0;0;1;2024-05-08 08:00;举证期限届满;张律师",
                   }));
}

TEST_P(CaseTasksDb, StatusPriorityAndAlertPictures)
{
    Show(3);
    struct Row
    {
        QString key;
        qint32 status, priority, alert;
    };
    // Each picture number is a base for its column plus the row's value: 262144 for status, 196608
    // for priority, 327680 for alert. The cancelled task with status -100 gives 262144 - 100 =
    // 262044, and priority -10 gives 196608 - 10 = 196598, so negative values must not be clamped.
    const Row rows[] = {
        {kNew, 262144, 196608, 327680},
        {kBusy, 262145, 196618, 327681},
        {kDone, 262146, 196598, 327680},
        {kCancelled, 262044, 196608, 327680},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key.toStdString());
        EXPECT_EQ(Icon(row.key, "status_icon"), row.status);
        EXPECT_EQ(Icon(row.key, "priority_icon"), row.priority);
        EXPECT_EQ(Icon(row.key, "alert_icon"), row.alert);
    }
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

TEST_P(CaseTasksDb, TheAddMenuOffersTheBuiltInTypesInTypeOrder)
{
    // Type 7 is not built in and must stay out of the menu; type 6 is and must appear between K5
    // and K100.
    execute(QStringLiteral("INSERT INTO s_s_app_type (_type_, _name_, _code_, builtin_flag) VALUES "
                           "(7, '自定义期限', 'ZD', 0), (6, '上诉期限', 'SS', 1)"));
    // The fixture's SetUp has already loaded this list, so it is loaded again after the insert and
    // before the tab is shown.
    QObject *object = nullptr;
    host->QueryObject(HOID_LOOKUPDATAMGR, object);
    ASSERT_TRUE(qobject_cast<PdsLookupDataMgr *>(object)->AddLookupData(QStringLiteral("s_s_app_type"), {}, true));
    Show(3);
    QStringList entries;
    auto *menu = Ctl<PucMenuButton>("cmdAddTask");
    for (qint32 i = 1; i <= menu->ItemCount(); ++i)
        entries << menu->Item(i)->Key() + u'|' + menu->Item(i)->Caption();
    // The entry with an empty key and the caption "-" is the separator between the two fixed
    // entries and the types.
    EXPECT_EQ(entries, (QStringList{"NEWTASK|添加卷宗相关任务", "NEWAPP|添加卷宗相关预约", "|-", "K1|预约定义",
                                    "K2|开庭日期", "K3|合同到期日", "K4|再次呈送日期", "K5|财产保全到期日",
                                    "K6|上诉期限", "K100|其他限期日期"}));
    const QString guid = QStringLiteral("case_guid=") + kCase;
    // The digits of the key become app_type and the type's code travels along as app_type_code.
    // The plain NEWAPP entry below sends neither option.
    Choose("cmdAddTask", "K6");
    EXPECT_EQ(Last(), (QStringList{"pm.newapp", guid, "case_input=0", "case_related_flag=1", "app_type=6",
                                   "app_type_code=SS"}));
    Choose("cmdAddTask", "NEWAPP");
    EXPECT_EQ(Last(), (QStringList{"pm.newapp", guid, "case_input=0", "case_related_flag=1"}));
    Choose("cmdAddTask", "NEWTASK");
    EXPECT_EQ(Last(), (QStringList{"pm.newtask", guid, "case_input=0", "case_related_flag=1"}));
    // The new task's change event reloaded the list and selected it (it is not stored here).
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

TEST_P(CaseTasksDb, EachDataTypeSendsItsCommandsAndTheSpecialAlertNone)
{
    Show(3);
    // Deleting asks first, so the answer is set before any button is clicked.
    messages.answer = pelk::MessageAnswer::Yes;
    const QString guid = QStringLiteral("case_guid=") + kCase;
    struct Row
    {
        QString key;
        const char *buttons; // edit, delete, view
        const char *edit, *del, *view;
    };
    // The colleague's finished task has the same data type as the first row but is not editable,
    // so only its view button works.
    const Row rows[] = {
        {kNew, "xxx", "pm.edittask", "pm.deltask", "pm.viewtask"},
        {kApp, "xxx", "pm.editapp", "pm.delapp", "pm.viewapp"},
        {kAlert, "---", nullptr, nullptr, nullptr},
        {kDone, "--x", nullptr, nullptr, "pm.viewtask"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key.toStdString());
        ASSERT_TRUE(List()->SelectDataItem(row.key));
        EXPECT_EQ(States({"cmdEditTask", "cmdDelTask", "cmdViewTask"}), QString::fromLatin1(row.buttons));
        const std::pair<const char *, const char *> actions[] = {
            {"cmdEditTask", row.edit}, {"cmdDelTask", row.del}, {"cmdViewTask", row.view}};
        for (const auto &[button, command] : actions) {
            // The row is selected anew for every button, so that each click starts from the same
            // focused row whatever the previous command did to the list.
            ASSERT_TRUE(List()->SelectDataItem(row.key));
            const qsizetype before = Sent().size();
            Ctl<QPushButton>(button)->click();
            // A null command stands for a disabled button: click() on it does nothing, so the
            // number of sent commands must stay as it was.
            if (!command) {
                EXPECT_EQ(Sent().size(), before) << button;
                continue;
            }
            ASSERT_EQ(Sent().size(), before + 1) << button;
            QStringList expected{QString::fromLatin1(command), guid};
            // Only editing carries case_input, and it stands before the row's key. The lists are
            // compared in order, so the position counts.
            if (QString::fromLatin1(button) == u"cmdEditTask")
                expected << QStringLiteral("case_input=0");
            expected << QStringLiteral("guid=") + row.key;
            EXPECT_EQ(Last(), expected);
        }
    }
    // The two deletions asked, titled, with No preselected; nothing else was shown.
    ASSERT_EQ(messages.shown.size(), 2u) << Messages().toStdString();
    for (const auto &question : messages.shown) {
        EXPECT_EQ(question.text, QStringLiteral("你确定要删除该任务吗？") + QString(20, u' '));
        EXPECT_EQ(question.title, QStringLiteral("删除确认"));
        EXPECT_EQ(question.defaultButton, 2);
    }
    // The earlier questions are cleared and the answer turned to No: the same click that sent
    // pm.deltask above must now send nothing.
    messages.shown.clear();
    messages.answer = pelk::MessageAnswer::No;
    ASSERT_TRUE(List()->SelectDataItem(kNew));
    const qsizetype before = Sent().size();
    Ctl<QPushButton>("cmdDelTask")->click();
    EXPECT_EQ(Sent().size(), before);
}

TEST_P(CaseTasksDb, ADoubleClickEditsOnlyAnEditableRow)
{
    Show(3);
    PucDataList *list = List();
    ASSERT_TRUE(list->SelectDataItem(kDone));
    // The signal is emitted directly, as the list does for a double click. On a row that is not
    // editable nothing is sent, not even the view command.
    Q_EMIT list->RowDblClick(kDone, QString(), QString());
    EXPECT_TRUE(Sent().isEmpty());
    ASSERT_TRUE(list->SelectDataItem(kBusy));
    Q_EMIT list->RowDblClick(kBusy, QString(), QString());
    EXPECT_EQ(Last(), (QStringList{"pm.edittask", "case_guid=" + kCase, "case_input=0", "guid=" + kBusy}));
    // Read-only mode: only viewing.
    Window()->SetReadOnlyMode(true);
    // The row is still focused and editable, so it is the mode alone that turns the buttons off.
    // The double click after it must leave the count at the one command sent before.
    EXPECT_EQ(States({"cmdAddTaskPush", "cmdEditTask", "cmdDelTask", "cmdViewTask"}), QStringLiteral("---x"));
    Q_EMIT list->RowDblClick(kBusy, QString(), QString());
    EXPECT_EQ(Sent().size(), 1);
}

// The buttons depend on the view right and the row, while the change right is asked only on use.
// That is why all four are enabled here although every change is refused.
TEST_P(CaseTasksDb, ChangingATaskAsksTheTasksChangeRight)
{
    LogOn(kShareeUser, kSharee);
    // The documents' keys, which the tab once asked, are held; the tasks' change right is not.
    Share(kShareeUser, QStringLiteral("case.task.view"));
    Deny(kShareeUser, QStringLiteral("case.task.add"));
    Share(kShareeUser, QStringLiteral("case.doc.view"));
    Show(3);
    // This task belongs to the sharee, who is logged on now, so it is editable here, unlike in the
    // lead's list.
    ASSERT_TRUE(List()->SelectDataItem(kShareeTask));
    EXPECT_EQ(States({"cmdAddTaskPush", "cmdEditTask", "cmdDelTask", "cmdViewTask"}), QStringLiteral("xxxx"));
    Ctl<QPushButton>("cmdEditTask")->click();
    Ctl<QPushButton>("cmdDelTask")->click();
    Choose("cmdAddTask", "NEWTASK");
    EXPECT_TRUE(Sent().isEmpty());
    // One refusal each for edit, delete and add. All three carry the refusal's title, so the
    // deletion was turned down before its question was asked.
    ASSERT_EQ(messages.shown.size(), 3u) << Messages().toStdString();
    for (const auto &refusal : messages.shown)
        EXPECT_EQ(refusal.title, QStringLiteral("抱歉"));
    messages.shown.clear();
    // Allow only removes the denying entry. The window stays open and the next click succeeds, so
    // the right must not be remembered from the time the tab was loaded.
    Allow(kShareeUser, QStringLiteral("case.task.add"));
    Ctl<QPushButton>("cmdEditTask")->click();
    EXPECT_EQ(Last(), (QStringList{"pm.edittask", "case_guid=" + kCase, "case_input=0", "guid=" + kShareeTask}));
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

// Nothing is shared with the user here, in contrast to the test above. The empty list has to say
// why it is empty, and even the add button, which needs no row, is off.
TEST_P(CaseTasksDb, WithoutTheViewRightNoRowsAndNoActions)
{
    LogOn(kShareeUser, kSharee);
    Show(3);
    EXPECT_EQ(List()->DataCount(), 0);
    EXPECT_EQ(List()->DataListControl()->EmptyText(), QStringLiteral("任务未共享"));
    EXPECT_EQ(States({"cmdAddTaskPush", "cmdEditTask", "cmdDelTask", "cmdViewTask"}), QStringLiteral("----"));
}

TEST_P(CaseTasksDb, TheTabAtItsLeastAndALargerSize)
{
    Show(3);
    // With an editable row focused, the pictures show the button row in its enabled state.
    ASSERT_TRUE(List()->SelectDataItem(kNew));
    GrabTab(3, QStringLiteral("casetasks"));
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

// Runs each test above once for every backend, so expected texts such as the formatted times must
// come out alike on all of them.
INSTANTIATE_TEST_SUITE_P(Backends, CaseTasksDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
