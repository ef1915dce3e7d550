// SPDX-License-Identifier: GPL-3.0-or-later
// The my-tasks and alerts panes against a recording host: the pop-ups of a first log-on and none
// after the kept list comes back, the employee's own items, a delivery that is no XML, the list's
// choices and in-place changes, the click routing and the browsing of the alert list, the texts.
#include "PMMonitorTestSupport.h"
#include "MessageRecorder.h"

#include "frmPaneAlert.h"
#include "frmPaneMyTask.h"

#include "PcuGeneralItems.h"
#include "PucDataList.h"
#include "PucTaskList.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtGui/QImage>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs both panes against MonitorTestHost, which records the commands it is given. The helpers
// build deliveries as XML text (Col into TaskRow or AlertRow, rows into Data), a test hands them
// to LoadData or calls a slot, and Commands turns the recorded text back into names and options to
// compare. Every test builds its own panes on the fixture's host, whose employee is kEmp, so task
// rows by kOther count as someone else's. A further log-on is played by a second pane that is
// given the first one's saved status.
const QString kEmp = QStringLiteral("{E0000000-0000-0000-0000-00000000000E}");
const QString kOther = QStringLiteral("{F0000000-0000-0000-0000-00000000000F}");

// Puts the value into a single-quoted attribute as it is, so callers must pass text without
// quotes, ampersands or opening angle brackets. The two-argument arg replaces both places in one
// pass, so a % in a value is left alone.
QString Col(const QString &sName, const QString &sValue)
{
    return QStringLiteral("<col name='%1' value='%2'/>").arg(sName, sValue);
}

// sType becomes data_type, where 1 is a task and 2 an appointment; an empty text gives a row of no
// type. Status and priority are fixed, since no test here varies them.
QString TaskRow(const QString &sGuid, const QString &sType, const QString &sCreator, const QString &sSubject)
{
    return QStringLiteral("<row>") + Col(QStringLiteral("_guid_"), sGuid) + Col(QStringLiteral("data_type"), sType)
        + Col(QStringLiteral("create_emp_guid"), sCreator) + Col(QStringLiteral("subject"), sSubject)
        + Col(QStringLiteral("status"), QStringLiteral("0")) + Col(QStringLiteral("priority"), QStringLiteral("0"))
        + QStringLiteral("</row>");
}

// Leaves out popup_due; the test on due alerts adds that column itself.
QString AlertRow(const QString &sGuid, const QString &sType, const QString &sDesc)
{
    return QStringLiteral("<row>") + Col(QStringLiteral("_guid_"), sGuid) + Col(QStringLiteral("alert_type"), sType)
        + Col(QStringLiteral("alert_time"), QStringLiteral("2026-12-19 09:00:00"))
        + Col(QStringLiteral("event_desc"), sDesc) + QStringLiteral("</row>");
}

QString Data(const QStringList &cRows)
{
    return QStringLiteral("<data>") + cRows.join(QString()) + QStringLiteral("</data>");
}

struct Command {
    QString name;
    std::shared_ptr<PcuGeneralItems> options;
    // The fallback text tells an option that is missing from one that is there but empty.
    QString option(const char *sName) const { return options->GetItemValueByName(QLatin1String(sName), QStringLiteral("<none>")); }
};

Command Parsed(const QString &sCmdXml)
{
    Command cmd{QString(), std::make_shared<PcuGeneralItems>()};
    cmd.options->Parse(sCmdXml);
    // The command's name is read from the root tag, while its options are items below it, hence
    // the two reads.
    cmd.options->GetRootTag(QStringLiteral("name"), &cmd.name);
    return cmd;
}

// The value of an item of the request a pop-up command carries.
QString RequestItem(const Command &cCmd, const char *sName)
{
    // The request option is XML of its own inside the command's XML and needs a second parse.
    PcuGeneralItems request;
    request.Parse(cCmd.option("request"));
    return request.GetItemValueByName(QLatin1String(sName), QStringLiteral("<none>"));
}

// How many of the rows T1 to T5 the task list holds.
int Listed(frmPaneMyTask &cPane)
{
    int n = 0;
    for (const char *key : {"T1", "T2", "T3", "T4", "T5"})
        n += cPane.List()->GetReportRecordByKeyValue(QLatin1String(key)) ? 1 : 0;
    return n;
}

class Panes : public ::testing::Test
{
protected:
    // Set before any pane loads, because the task pane compares each row's creator with the host's
    // employee at that moment.
    void SetUp() override { host.empGUID = kEmp; }

    QList<Command> Commands()
    {
        QList<Command> out;
        for (const QString &xml : host.ranCommands)
            out << Parsed(xml);
        // Emptied after reading, so each call gives only what was sent since the last one, and an
        // empty list after a step proves that the step sent nothing.
        host.ranCommands.clear();
        return out;
    }

    // Outlives the panes, which are locals of the test bodies: the destructor of frmPaneMyTask
    // still goes through its link to the host.
    MonitorTestHost host;
};

} // namespace

TEST_F(Panes, TaskPopupsOnFirstLogOnOnlyForOthersAndNotAgainAfterTheKeptListReturns)
{
    // Covers both item types and both creators. T3 carries the employee's own guid in lower case
    // and must count as own, so creators are compared without case.
    const QString delivery = Data({TaskRow(QStringLiteral("T1"), QStringLiteral("1"), kOther, QStringLiteral("立案审查")),
                                   TaskRow(QStringLiteral("T2"), QStringLiteral("2"), kEmp, QStringLiteral("自己的预约")),
                                   TaskRow(QStringLiteral("T3"), QStringLiteral("1"), kEmp.toLower(), QStringLiteral("大小写")),
                                   TaskRow(QStringLiteral("T4"), QStringLiteral("2"), kOther, QStringLiteral("开庭")),
                                   TaskRow(QStringLiteral("T5"), QString(), kOther, QStringLiteral("无类型"))});
    QString kept;
    {
        frmPaneMyTask pane;
        pane.SetHostObj(&host);
        ASSERT_TRUE(pane.LoadData(delivery, true));
        EXPECT_EQ(Listed(pane), 5);
        const QList<Command> cmds = Commands();
        ASSERT_EQ(cmds.size(), 3);
        const struct {
            const char *guid;
            // Pop-up type 2 is sent for a task and 3 for an appointment; T5, which has no type,
            // also goes out as 3.
            const char *type;
            QString desc;
        } expected[] = {{"T1", "2", QStringLiteral("您收到一个新任务：立案审查")},
                        {"T4", "3", QStringLiteral("您收到一个新任务：开庭")},
                        {"T5", "3", QStringLiteral("您收到一个新任务：无类型")}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(expected[i].guid);
            EXPECT_EQ(cmds.at(i).name, QStringLiteral("pm.popupalert"));
            EXPECT_EQ(cmds.at(i).option("type"), QLatin1String(expected[i].type));
            EXPECT_EQ(RequestItem(cmds.at(i), "guid"), QLatin1String(expected[i].guid));
            EXPECT_EQ(RequestItem(cmds.at(i), "title"), QStringLiteral("新任务"));
            EXPECT_EQ(RequestItem(cmds.at(i), "desc"), expected[i].desc);
            EXPECT_EQ(RequestItem(cmds.at(i), "desc_cmd"), QStringLiteral("%BACK%"));
        }
        // The same delivery again in this session raises nothing.
        ASSERT_TRUE(pane.LoadData(delivery, true));
        EXPECT_TRUE(Commands().isEmpty());
        // Saved after the pop-ups, so the kept rows carry their marks.
        kept = pane.GetDataViewStatus();
        // A delivery that is no XML fails and leaves the rows as they were.
        EXPECT_FALSE(pane.LoadData(QStringLiteral("no xml"), true));
        EXPECT_FALSE(pane.LastError().isEmpty());
        EXPECT_EQ(pane.GetDataViewStatus(), kept);
        EXPECT_EQ(Listed(pane), 5);
        // The switch-off empties list and rows.
        ASSERT_TRUE(pane.LoadData(QString(), false));
        EXPECT_EQ(Listed(pane), 0);
    }
    // The next log-on: a new pane given the kept list pops nothing up.
    frmPaneMyTask pane;
    pane.SetHostObj(&host);
    // Given before LoadData, whose merge then finds T1, T4 and T5 already marked.
    pane.SetDataViewStatus(kept);
    ASSERT_TRUE(pane.LoadData(delivery, true));
    EXPECT_TRUE(Commands().isEmpty());
}

TEST_F(Panes, TaskChoicesInPlaceChangesAndPopupClicks)
{
    frmPaneMyTask pane;
    pane.SetHostObj(&host);
    // Starts non-empty to show that a successful change clears it.
    QString err = QStringLiteral("x");
    pane.ptlData_TaskDataChanged(QStringLiteral("T1"), PTL_TYPE_TASK,
                                 QStringLiteral("<row>") + Col(QStringLiteral("subject"), QStringLiteral("新主题")) + QStringLiteral("</row>"), err);
    EXPECT_TRUE(err.isEmpty());
    pane.ptlData_TaskDataChanged(QStringLiteral("P1"), PTL_TYPE_APP,
                                 QStringLiteral("<row>") + Col(QStringLiteral("status"), QStringLiteral("2")) + QStringLiteral("</row>"), err);
    QList<Command> cmds = Commands();
    ASSERT_EQ(cmds.size(), 2);
    EXPECT_EQ(cmds.at(0).name, QStringLiteral("pm.updatetaskdata"));
    EXPECT_EQ(cmds.at(0).option("guid"), QStringLiteral("T1"));
    PcuGeneralItems data;
    data.Parse(cmds.at(0).option("data"));
    // Only the changed column travels, under the name the command uses: a task's subject leaves as
    // task_subject, an appointment's status as app_status.
    ASSERT_EQ(data.Count(), 1);
    EXPECT_EQ(data.GetItemValueByName(QStringLiteral("task_subject")), QStringLiteral("新主题"));
    EXPECT_EQ(cmds.at(1).name, QStringLiteral("pm.updateappdata"));
    data.Parse(cmds.at(1).option("data"));
    ASSERT_EQ(data.Count(), 1);
    EXPECT_EQ(data.GetItemValueByName(QStringLiteral("app_status")), QStringLiteral("2"));

    // 3 is neither a task nor an appointment; the reason comes back through err, and the check for
    // commands further down shows that nothing was sent.
    pane.ptlData_TaskDataChanged(QStringLiteral("X1"), static_cast<PTL_TASK_DATATYPE_ENUM>(3), QStringLiteral("<row/>"), err);
    EXPECT_EQ(err, QStringLiteral("数据类型错误。"));

    MessageRecorder messages(pelk::MessageAnswer::Yes);
    for (const PTL_CONTEXT_MENU_ID_ENUM id : {PTL_MENU_EDITTASK, PTL_MENU_VIEWTASK, PTL_MENU_DELETETASK})
        pane.ptlData_RowContextMenuClicked(id, QStringLiteral("X1"), static_cast<PTL_TASK_DATATYPE_ENUM>(3), QStringLiteral("<row/>"));
    // Four texts from three choices: edit and view are refused at once, while delete first asks,
    // gets the recorder's Yes and is refused after that.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("无效的任务类型。"), QStringLiteral("无效的任务类型。"),
                                              QStringLiteral("确定要删除该项任务吗？          "), QStringLiteral("无效的任务类型。")}));
    EXPECT_TRUE(Commands().isEmpty());

    // The recorder is still in scope and answers Yes, so this delete goes through.
    pane.ptlData_RowContextMenuClicked(PTL_MENU_DELETETASK, QStringLiteral("P1"), PTL_TYPE_APP, QStringLiteral("<row/>"));
    pane.ptlData_RowContextMenuClicked(PTL_MENU_OPENCASE, QStringLiteral("T1"), PTL_TYPE_TASK,
                                       QStringLiteral("<row>") + Col(QStringLiteral("case_guid"), QStringLiteral("C1")) + QStringLiteral("</row>"));
    EXPECT_TRUE(pane.PopupItemClickCallback(2, 300, QStringLiteral("T1"), QString()));
    EXPECT_TRUE(pane.PopupItemClickCallback(3, 300, QStringLiteral("P1"), QString()));
    // Type 6 belongs to the alert pane, so this pane declines the click and sends nothing.
    EXPECT_FALSE(pane.PopupItemClickCallback(6, 300, QStringLiteral("A1"), QString()));
    cmds = Commands();
    QStringList sent;
    for (const Command &cmd : cmds)
        sent << cmd.name + u' ' + cmd.option("guid");
    EXPECT_EQ(sent, (QStringList{QStringLiteral("pm.delapp P1"), QStringLiteral("case.openbyguid C1"),
                                 QStringLiteral("pm.edittask T1"), QStringLiteral("pm.editapp P1")}));

    // The new task starts today, written in the stored form whatever the regional settings.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Chinese, QLocale::China),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const QLocale before;
        QLocale::setDefault(locale);
        pane.ptlData_RowContextMenuClicked(PTL_MENU_NEWTASK, QString(), PTL_TYPE_TASK, QString());
        // Put back before the assertion below, which would leave the test on failure and keep the
        // foreign locale for later ones.
        QLocale::setDefault(before);
        cmds = Commands();
        ASSERT_EQ(cmds.size(), 1);
        EXPECT_EQ(cmds.at(0).name, QStringLiteral("pm.newtask"));
        EXPECT_EQ(cmds.at(0).option("task_from_time"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
}

TEST_F(Panes, AlertPopupsTitledByTypeOnceAcrossLogOnsAndTheListBrowsed)
{
    const QString delivery = Data({AlertRow(QStringLiteral("A1"), QStringLiteral("3"), QStringLiteral("预约：会见")),
                                   AlertRow(QStringLiteral("A2"), QStringLiteral("9"), QStringLiteral("处理完毕")),
                                   AlertRow(QStringLiteral("A3"), QString(), QStringLiteral("未知类型"))});
    QString kept;
    {
        frmPaneAlert pane;
        pane.SetHostObj(&host);
        ASSERT_TRUE(pane.LoadData(delivery, true));
        const QList<Command> cmds = Commands();
        ASSERT_EQ(cmds.size(), 3);
        QStringList got;
        // All three go out as pop-up type 6. The title follows alert_type and is empty for A3,
        // which has none; A2 is the one without desc_cmd, hence the fallback text there.
        for (const Command &cmd : cmds)
            got << cmd.option("type") + u'|' + RequestItem(cmd, "guid") + u'|' + RequestItem(cmd, "title") + u'|'
                    + RequestItem(cmd, "desc") + u'|' + RequestItem(cmd, "desc_cmd");
        EXPECT_EQ(got, (QStringList{QStringLiteral("6|A1|预约提醒|预约：会见|%BACK%"), QStringLiteral("6|A2|处理结果|处理完毕|<none>"),
                                    QStringLiteral("6|A3||未知类型|%BACK%")}));
        kept = pane.GetDataViewStatus();

        // Browsing in display order: an unlisted alert starts at the first, nothing past the ends.
        const struct {
            const char *current;
            bool next;
            const char *expected;
        } browse[] = {{"A1", true, "A2"}, {"A2", false, "A1"}, {"A1", false, ""}, {"A3", true, ""}, {"ZZ", true, "A1"},
                      {"ZZ", false, "A1"}};
        for (const auto &b : browse) {
            SCOPED_TRACE(b.current);
            // Filled beforehand, so an empty result past an end shows that the call cleared both.
            QString guid = QStringLiteral("x");
            QString row = QStringLiteral("x");
            if (b.next)
                pane.GetNextItem(QLatin1String(b.current), guid, row);
            else
                pane.GetPreviousItem(QLatin1String(b.current), guid, row);
            EXPECT_EQ(guid, QLatin1String(b.expected));
            EXPECT_EQ(row.isEmpty(), guid.isEmpty());
        }
        // A click on a pop-up moves the focus to its alert; a click for an alert that is not in
        // the list returns false.
        EXPECT_TRUE(pane.PopupItemClickCallback(6, 300, QStringLiteral("A2"), QString()));
        QString focused;
        pane.List()->GetFocusedDataItemKey(focused);
        EXPECT_EQ(focused, QStringLiteral("A2"));
        EXPECT_FALSE(pane.PopupItemClickCallback(6, 300, QStringLiteral("GONE"), QString()));

        pane.DeleteAlert(QStringLiteral("A1"));
        const QList<Command> del = Commands();
        ASSERT_EQ(del.size(), 1);
        // Deleting is sent as an update that sets alert_status to 2, not as a command of its own.
        EXPECT_EQ(del.at(0).name, QStringLiteral("pm.updatealertdata"));
        EXPECT_EQ(del.at(0).option("guid"), QStringLiteral("A1"));
        EXPECT_EQ(del.at(0).option("alert_status"), QStringLiteral("2"));
    }
    frmPaneAlert pane;
    pane.SetHostObj(&host);
    // kept was saved before A1 was deleted, so A1 comes back marked here and its return in the
    // next delivery raises nothing.
    pane.SetDataViewStatus(kept);
    ASSERT_TRUE(pane.LoadData(delivery + QString(), true));
    EXPECT_TRUE(Commands().isEmpty());
    // A new alert beside the kept ones pops up alone.
    ASSERT_TRUE(pane.LoadData(Data({AlertRow(QStringLiteral("A1"), QStringLiteral("3"), QStringLiteral("预约：会见")),
                                    AlertRow(QStringLiteral("A4"), QStringLiteral("6"), QStringLiteral("张三生日"))}),
                              true));
    const QList<Command> cmds = Commands();
    // A1 keeps its mark, so only A4 comes out. The 6 in its row is the alert type that gives the
    // title, not the pop-up type 6 the alerts share.
    ASSERT_EQ(cmds.size(), 1);
    EXPECT_EQ(RequestItem(cmds.at(0), "title"), QStringLiteral("生日提醒"));
}

// A thousand old alerts at a first log-on on this workstation stay in the list without a pop-up each;
// the ones due since the last log-on pop up.
TEST_F(Panes, OnlyAlertsDueSinceTheLastLogOnPopUp)
{
    QStringList rows;
    for (int i = 0; i < 1000; ++i) {
        // The column goes in before the closing tag. popup_due 0 keeps an alert in the list
        // without a pop-up.
        rows << AlertRow(QStringLiteral("OLD%1").arg(i), QStringLiteral("3"), QStringLiteral("旧提醒"))
                    .replace(QStringLiteral("</row>"), Col(QStringLiteral("popup_due"), QStringLiteral("0")) + QStringLiteral("</row>"));
    }
    rows << AlertRow(QStringLiteral("NEW1"), QStringLiteral("3"), QStringLiteral("新提醒"))
                .replace(QStringLiteral("</row>"), Col(QStringLiteral("popup_due"), QStringLiteral("1")) + QStringLiteral("</row>"));
    // Carries no popup_due at all and still pops up: a missing column counts as due.
    rows << AlertRow(QStringLiteral("NEW2"), QStringLiteral("6"), QStringLiteral("生日"));
    frmPaneAlert pane;
    pane.SetHostObj(&host);
    ASSERT_TRUE(pane.LoadData(Data(rows), true));
    QStringList popped;
    for (const Command &cmd : Commands()) {
        EXPECT_EQ(cmd.name, QStringLiteral("pm.popupalert"));
        popped << RequestItem(cmd, "guid");
    }
    EXPECT_EQ(popped, (QStringList{QStringLiteral("NEW1"), QStringLiteral("NEW2")}));
    // 1000 old rows and the two new ones: popup_due governs the pop-up, not the listing.
    EXPECT_EQ(pane.List()->DataCount(), 1002) << "the old ones stay listed";
}

TEST_F(Panes, ListsOffscreenHoldTheirChineseTexts)
{
    frmPaneAlert alert;
    alert.SetHostObj(&host);
    ASSERT_TRUE(alert.LoadData(Data({AlertRow(QStringLiteral("A1"), QStringLiteral("3"), QStringLiteral("预约：会见"))}), false));
    alert.resize(420, 240);
    alert.show();
    const QImage alertShot = alert.grab().toImage();
    EXPECT_FALSE(alertShot.isNull());
    // The pictures go to the temp directory for looking at; the test asserts only that they are
    // not null, not what they show.
    alertShot.save(QDir::temp().filePath(QStringLiteral("frmPaneAlert.png")));
    QStringList actions;
    for (QAction *action : alert.Menu()->actions())
        actions << action->text();
    EXPECT_EQ(actions, (QStringList{QStringLiteral("打开(&O)"), QString(), QStringLiteral("删除(&D)")}));
    EXPECT_EQ(alert.Menu()->title(), QStringLiteral("提醒右键菜单"));
    EXPECT_EQ(alert.property("Tag").toString(), QStringLiteral("即时提醒"));

    frmPaneMyTask tasks;
    tasks.SetHostObj(&host);
    ASSERT_TRUE(tasks.LoadData(Data({TaskRow(QStringLiteral("T1"), QStringLiteral("1"), kOther, QStringLiteral("立案审查"))}), false));
    tasks.resize(420, 240);
    tasks.show();
    const QImage taskShot = tasks.grab().toImage();
    EXPECT_FALSE(taskShot.isNull());
    taskShot.save(QDir::temp().filePath(QStringLiteral("frmPaneMyTask.png")));
    EXPECT_EQ(tasks.windowTitle(), QStringLiteral("我的任务"));
    // Below the smallest size the list keeps 50 by 40 pixels.
    tasks.resize(10, 10);
    // resizeEvent takes at least 50 by 40 whatever the pane's size, so the list may reach beyond a
    // 10 by 10 pane.
    EXPECT_GE(tasks.List()->width(), 50);
    EXPECT_GE(tasks.List()->height(), 40);
}
