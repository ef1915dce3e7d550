// SPDX-License-Identifier: GPL-3.0-or-later
// The task list on screen: its built-in columns, the two view modes with their case groups, task
// commands for the clicked row, links, in-place edits the window may refuse, done tasks struck through,
// loads and the task icons of the skin.
#include "ListTestSupport.h"

#include "PucListView.h"
#include "PucRecordModel.h"
#include "PucTaskList.h"

#include "MessageRecorder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Shared by T2 and T3, which therefore fall into one group when the list is grouped by case; T4
// alone has the other number.
const QString kCase10 = QStringLiteral("(2024)京0105民初10号");
const QString kCase3 = QStringLiteral("(2024)京劳仲字第3号");

// The values a test varies. Codes and dates are plain literals and free text is a QString; row()
// converts the former and adds the end time and read flag, which are the same for each task.
struct Task
{
    const char *key;
    const char *type;
    const char *caseGuid;
    const char *customerGuid;
    const char *status;
    const char *priority;
    QString subject;
    const char *from;
    QString place;
    QString relatedCase;
    QString relatedCustomer;
    QString remark;
};

// The fields in another order than the list's columns: rows are read by name.
TestRow row(const Task &t)
{
    auto text = [](const char *s) { return QString::fromUtf8(s); };
    return {{"subject", t.subject},
            {"_guid_", text(t.key)},
            {"status", text(t.status)},
            {"priority", text(t.priority)},
            {"data_type", text(t.type)},
            {"case_guid", text(t.caseGuid)},
            {"customer_guid", text(t.customerGuid)},
            {"from_time_str", text(t.from)},
            {"to_time_str", {}},
            {"place", t.place},
            {"related_case", t.relatedCase},
            {"related_customer", t.relatedCustomer},
            {"remark", t.remark},
            {"read_flag", QStringLiteral("1")}};
}

// The rows are deliberately not in time order: by start they run T3 T2 T5 T1 T4, so a sort is
// visible. T2 and T4 have a case and a contact, T3 a case alone, T1 and T5 neither. T5's type x is
// no number.
QList<Task> someTasks()
{
    return {
        {"T1", "1", "", "", "0", "10", QStringLiteral("准备开庭材料"), "2024-06-03 09:00", QStringLiteral("本所"), {}, {},
         QStringLiteral("带齐原件")},
        {"T2", "2", "C1", "P1", "1", "0", QStringLiteral("会见当事人张三"), "2024-06-01 14:00",
         QStringLiteral("第一会议室"), kCase10, QStringLiteral("张三"), {}},
        {"T3", "1", "C1", "", "2", "-10", QStringLiteral("提交证据目录"), "2024-05-30 10:00", QStringLiteral("朝阳法院"),
         kCase10, {}, QStringLiteral("已提交")},
        {"T4", "1", "C2", "P2", "-100", "0", QStringLiteral("劳动仲裁调解"), "2024-06-05 09:30",
         QStringLiteral("仲裁委"), kCase3, QStringLiteral("李四科技有限公司"), {}},
        {"T5", "x", "", "", "0", "0", QStringLiteral("整理卷宗"), "2024-06-02 16:00", {}, {}, {}, {}},
    };
}

// Keeps the order of the tasks, which is also the order of the rows inside a case group.
QString taskXml(const QList<Task> &tasks)
{
    QList<TestRow> rows;
    for (const Task &t : tasks)
        rows << row(t);
    return DataXml(rows);
}

// Writes a row as name=value pairs in the order they arrive, so a comparison catches a wrong order
// and a surplus field as well as a wrong value. Spaces inside values are not marked.
QString pairsText(const QString &rowXml)
{
    QStringList out;
    for (const auto &[name, value] : RowPairs(rowXml))
        out << name + u'=' + value;
    return out.join(u' ');
}

// Every event of a task list as "Name(arg, ...)".
class TaskLog : public QObject
{
public:
    // The log is the context object of each connection, so the connections end with it. Signals
    // that carry row XML leave it in lastXml instead of the event text, except for
    // TaskDataChanged, whose few changed fields are written out.
    explicit TaskLog(PucTaskList *list)
    {
        connect(list, &PucTaskList::SelectionChanged, this, [this] { events << QStringLiteral("SelectionChanged"); });
        connect(list, &PucTaskList::RowDblClick, this, [this](const QString &key, const QString &, const QString &) {
            events << QStringLiteral("RowDblClick(%1)").arg(key);
        });
        connect(list, &PucTaskList::RowRClick, this,
                [this](const QString &key, const QString &xml, const QString &field) {
                    events << QStringLiteral("RowRClick(%1, %2)").arg(key, field);
                    lastXml = xml;
                });
        connect(
            list, &PucTaskList::RowContextMenuClicked, this,
            [this](PTL_CONTEXT_MENU_ID_ENUM id, const QString &key, PTL_TASK_DATATYPE_ENUM type, const QString &xml) {
                events << QStringLiteral("Menu(%1, %2, %3)").arg(qint32(id)).arg(key).arg(qint32(type));
                lastXml = xml;
            });
        // The last argument is a reference the window writes its answer into. That works because
        // the slot runs directly, while the list is still waiting inside the signal.
        connect(list, &PucTaskList::TaskDataChanged, this,
                [this](const QString &guid, PTL_TASK_DATATYPE_ENUM type, const QString &xml, QString &errMsg) {
                    events << QStringLiteral("TaskDataChanged(%1, %2, %3)")
                                  .arg(guid)
                                  .arg(qint32(type))
                                  .arg(pairsText(xml));
                    // Without an answer the argument is left untouched, which is how the list can
                    // tell a missing handler from one that stored the change with an empty
                    // message.
                    if (answer)
                        errMsg = *answer;
                });
        connect(list, &PucTaskList::ViewModeChanged, this,
                [this](PTL_VIEW_MODE_ENUM mode) { events << QStringLiteral("ViewModeChanged(%1)").arg(qint32(mode)); });
    }

    // Empties the events but leaves lastXml alone, so a test can compare the event first and look
    // at its row afterwards.
    QString take()
    {
        const QString all = events.join(u' ');
        events.clear();
        return all;
    }

    // The answer the window gives TaskDataChanged: nothing (no handler), empty (stored) or a refusal.
    std::optional<QString> answer;
    QStringList events;
    // Holds the row of the latest right click or menu command. It is empty after a command that
    // had no row.
    QString lastXml;
};

// Right-clicks a point of the rows area; inside the task menu's own loop notes its visible items
// ("name" or "name:disabled"), runs `meanwhile` and chooses the item of that name.
struct TaskMenuVisit
{
    // The object name of the item to trigger. It is looked up among hidden items too, so a test
    // can try a command the menu does not show. A visit that opens the menu must name one, because
    // a null name matches any action in findChild.
    QString choose;
    // Runs while the menu is open and before the choice, to change the list under a menu that
    // already belongs to a row.
    std::function<void()> meanwhile;
    QStringList shown;
    // Counts the openings, so a test can require that there was no menu at all.
    int opened = 0;
};

class TaskListOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.resize(900, 300);
        ASSERT_TRUE(list.LoadData(taskXml(someTasks()))) << list.GetLastError().toStdString();
        list.show();
        grid = list.DataListControl();
        // The log listens from construction and has heard the load in this function. Its events
        // are dropped so that each test starts empty.
        log.take();
    }

    qint32 item(const char *field) const { return list.GetReportControlColItemIndex(QString::fromLatin1(field)); }

    // Null for a key the list does not have, which a test uses to see that a row is gone. The
    // helpers below that take a key expect an existing row.
    PucRecord *record(const char *key) { return list.GetReportRecordByKeyValue(QString::fromLatin1(key)); }

    QModelIndex cell(const char *key, const char *field) { return grid->ViewIndex(record(key), item(field)); }

    // Needs a visible column: a hidden one has no cell to click, so a test shows related_customer
    // before aiming at it.
    QPoint at(const char *key, const char *field) { return grid->visualRect(cell(key, field)).center(); }

    // The rows from the top: a task by its key, a group row by its caption in brackets.
    QString rows() const
    {
        QStringList out;
        for (qint32 i = 0; i < grid->RowCount(); ++i) {
            // Group rows are counted among the grid's rows like tasks. They have no key, so their
            // caption stands in for it.
            const PucRecord *shown = grid->RowRecord(i);
            out << (shown->IsGroup() ? u'<' + shown->GroupRowCaption() + u'>' : shown->Value(item("_guid_")));
        }
        return out.join(u' ');
    }

    // The call's result is ignored on purpose: with no focused task the key stays empty, and that
    // is what the tests compare.
    QString focusedKey()
    {
        QString key;
        list.GetFocusedDataItemKey(key);
        return key;
    }

    // The list opens its real menu, which runs its own event loop and would wait for a user. A
    // queued call is therefore posted as the menu is about to show, and it does the visit from
    // inside that loop.
    void rightClick(const QPoint &point, TaskMenuVisit &visit)
    {
        auto *menu = list.findChild<QMenu *>(QStringLiteral("mTask"));
        ASSERT_NE(menu, nullptr);
        const QMetaObject::Connection shown = QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &visit] {
            ++visit.opened;
            // Queued, because aboutToShow comes before the menu is on screen. Run at once, the
            // close below would come too early and the loop would then wait without end.
            QMetaObject::invokeMethod(
                menu,
                [menu, &visit] {
                    for (QAction *action : menu->actions()) {
                        if (!action->isVisible())
                            continue;
                        // A submenu's entry is an action without a telling name, so the name of
                        // the menu behind it is noted, as for mTViewMode.
                        const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
                        visit.shown << name + (action->isEnabled() ? QString() : QStringLiteral(":disabled"));
                    }
                    if (visit.meanwhile)
                        visit.meanwhile();
                    if (auto *chosen = menu->findChild<QAction *>(visit.choose))
                        chosen->trigger();
                    // Ends the menu's loop, also when the chosen item was not found, so that
                    // sendEvent below can return.
                    menu->close();
                },
                Qt::QueuedConnection);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, grid->viewport()->mapToGlobal(point));
        QApplication::sendEvent(grid->viewport(), &event);
        // The connected function refers to the caller's visit. It has to be gone before that
        // object is, or a later opening of the menu would write to a dead one.
        QObject::disconnect(shown);
    }

    // No button is held, so the grid sees plain hovering, which is what turns a link blue and
    // changes the cursor.
    void moveTo(const QPoint &point)
    {
        QMouseEvent move(QEvent::MouseMove, point, grid->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
    }

    // The colour and font a cell is painted with.
    QStyleOptionViewItem look(const char *key, const char *field)
    {
        // Filled from the grid first, so whatever the customizer leaves alone compares equal to
        // the normal look.
        QStyleOptionViewItem option;
        option.palette = grid->palette();
        option.font = grid->font();
        grid->Customizer()(*record(key), item(field), option);
        return option;
    }

    PucTaskList list;
    PucListView *grid = nullptr;
    // Declared after the list: members are built in order, so the list exists when the log
    // connects to it. They are destroyed in reverse, so the log goes first and takes its
    // connections with it.
    TaskLog log{&list};
};

} // namespace

TEST_F(TaskListOnScreen, ANewListShowsItsBuiltInColumnsInTheOrderRowsComeBack)
{
    QStringList shown;
    QStringList captions;
    QHeaderView *header = grid->header();
    // Walks the header by visual place and translates each to its logical section, so the result
    // is the order on screen even if it differs from the model's.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        shown << grid->RecordModel()->Column(logical).field;
        captions << grid->RecordModel()->headerData(logical, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, (QStringList{"status", "priority", "subject", "from_time_str", "to_time_str", "place",
                                  "related_case"}));
    // The first two columns, status and priority, have no caption; the skin test below checks that
    // they show an icon in the header instead.
    EXPECT_EQ(captions, (QStringList{"", "", "任务主题", "开始时间", "结束时间", "地　点", "相关卷宗"}));
    EXPECT_EQ(list.ViewMode(), PTL_VIEW_NOGROUP);
    EXPECT_EQ(grid->SortColumn(), -1) << "the time-order sort waits for the first switch back from groups";

    // A row comes back with all fourteen fields in column order, whatever order the data had.
    QString xml;
    ASSERT_TRUE(list.GetDataItem(QStringLiteral("T2"), xml));
    // Hidden fields such as related_customer are part of the row as well, and empty ones stay in
    // it with an empty value.
    EXPECT_EQ(pairsText(xml), "_guid_=T2 read_flag=1 data_type=2 case_guid=C1 customer_guid=P1 status=1 priority=0 "
                              "subject=会见当事人张三 from_time_str=2024-06-01 14:00 to_time_str= place=第一会议室 "
                              "related_case=(2024)京0105民初10号 related_customer=张三 remark=");

    // The chooser offers the four columns a user may hide and show; status, priority, subject, place and
    // remark are fixed.
    auto *menu = list.findChild<QMenu *>(QStringLiteral("mColumnPopup"));
    ASSERT_NE(menu, nullptr);
    QStringList offered;
    for (QAction *action : list.findChildren<QAction *>(QStringLiteral("mCCColumn"))) {
        // Hidden actions and actions without data stand for no column the user can choose. The
        // data is the column's index, which is used here to ask whether it is visible.
        if (action->isVisible() && action->data().isValid())
            offered << action->text() + (grid->IsColumnVisible(action->data().toInt()) ? "" : ":hidden");
    }
    EXPECT_EQ(offered, (QStringList{"开始时间", "结束时间", "相关卷宗", "相关联系人:hidden"}));
    QStringList items;
    for (QAction *action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, (QStringList{"可选列(&C)", "-", "按升序排列(&A)", "按降序排列(&D)", "-", "隐藏此列(&H)", "-",
                                  "显示方式(&M)"}));
}

// Goes from time order to groups through the real column menu, then back through SetViewMode, and
// checks the rows, the events and the check marks after the switches.
TEST_F(TaskListOnScreen, GroupingByCaseShowsCaseGroupsAndTimeOrderSortsByStart)
{
    // From the column menu's view submenu.
    auto *columnMenu = list.findChild<QMenu *>(QStringLiteral("mColumnPopup"));
    const QMetaObject::Connection shown = QObject::connect(columnMenu, &QMenu::aboutToShow, columnMenu, [&] {
        // Posted into the menu's own loop, as in the fixture's rightClick, so the entry is
        // triggered while the menu is open and the menu then closes itself.
        QMetaObject::invokeMethod(
            columnMenu,
            [&] {
                list.findChild<QAction *>(QStringLiteral("mCVGroupByCase"))->trigger();
                columnMenu->close();
            },
            Qt::QueuedConnection);
    });
    // Five pixels into the subject section. The column menu belongs to the header, so the event
    // goes to the header's viewport and not to the rows.
    const QPoint onHeader(grid->header()->sectionViewportPosition(item("subject")) + 5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, onHeader, grid->header()->viewport()->mapToGlobal(onHeader));
    QApplication::sendEvent(grid->header()->viewport(), &event);
    QObject::disconnect(shown);

    // Tasks without a case come first under the general caption. Inside a group the load order
    // holds, not the time: T2 stands before T3 although T3 starts two days earlier.
    const QString grouped =
        "<一般任务> T1 T5 <卷宗相关[(2024)京0105民初10号]> T2 T3 <卷宗相关[(2024)京劳仲字第3号]> T4";
    EXPECT_EQ(list.ViewMode(), PTL_VIEW_GROUPBYCASE);
    EXPECT_EQ(rows(), grouped);
    // The case now stands in the group captions, so its column is hidden; the return to time order
    // below shows it again.
    EXPECT_FALSE(grid->IsColumnVisible(item("related_case")));
    EXPECT_EQ(log.take(), "ViewModeChanged(1)");
    // The task menu and the column menu each have their own pair of mode items. A switch made in
    // one of them must update both.
    for (const char *name : {"mTVGroupByCase", "mCVGroupByCase"})
        EXPECT_TRUE(list.findChild<QAction *>(QString::fromLatin1(name))->isChecked()) << name;
    for (const char *name : {"mTVNoGroup", "mCVNoGroup"})
        EXPECT_FALSE(list.findChild<QAction *>(QString::fromLatin1(name))->isChecked()) << name;

    // The mode in force again: the same groups, the event again. A load keeps the mode.
    list.SetViewMode(PTL_VIEW_GROUPBYCASE);
    EXPECT_EQ(rows(), grouped);
    EXPECT_EQ(log.take(), "ViewModeChanged(1)");
    ASSERT_TRUE(list.LoadData(taskXml(someTasks())));
    EXPECT_EQ(rows(), grouped);
    log.take();

    list.SetViewMode(PTL_VIEW_NOGROUP);
    EXPECT_EQ(list.ViewMode(), PTL_VIEW_NOGROUP);
    // Ordered by start: May 30, then June 1, 2, 3 and 5. The date text has year, month and day at
    // fixed width, so its text order is also its time order.
    EXPECT_EQ(rows(), "T3 T2 T5 T1 T4");
    EXPECT_TRUE(grid->IsColumnVisible(item("related_case")));
    EXPECT_EQ(log.take(), "ViewModeChanged(2)");
    EXPECT_TRUE(list.findChild<QAction *>(QStringLiteral("mCVNoGroup"))->isChecked());

    // 0 and 3 lie just outside the two modes 1 and 2. They change nothing and raise no event.
    for (const qint32 mode : {0, 3})
        list.SetViewMode(PTL_VIEW_MODE_ENUM(mode));
    EXPECT_EQ(rows(), "T3 T2 T5 T1 T4");
    EXPECT_EQ(log.take(), "");

    // Any group column counts as grouped.
    grid->SetGroupColumn(item("place"));
    EXPECT_EQ(list.ViewMode(), PTL_VIEW_GROUPBYCASE);
}

TEST_F(TaskListOnScreen, TaskCommandsGoOutForTheClickedRow)
{
    list.SetEnableRowContextMenu(true);
    // The menu for a task. The separators have names and are listed too, so the expectation also
    // covers which of them remain.
    const QStringList full{"mTNewTask", "mTEditTask", "mTDelTask", "mTViewTask", "mTSep0", "mTOpenCase",
                           "mTViewContact", "mTSep1", "mTViewMode"};
    // The menu where there is no task. Commands that need a row are hidden here, whereas a task
    // that merely lacks a case or contact shows them disabled.
    const QStringList reduced{"mTNewTask", "mTSep1", "mTViewMode"};
    struct Case
    {
        const char *name;
        const char *key; // "" for below the rows
        const char *choose;
        const char *event;
        QStringList shown;
    };
    // Each expectation starts from a copy of full, because replaceInStrings changes the list it is
    // called on. The three numbers of an event are command, key and kind: T3 has kind 1 and no
    // contact, so deletion gives 3, T3, 1. With no row the key is empty and the kind -1.
    const QList<Case> cases = {
        {"DeleteAnotherRowThanTheFocusedOne", "T3", "mTDelTask", "Menu(3, T3, 1)",
         QStringList(full).replaceInStrings("mTViewContact", "mTViewContact:disabled")},
        {"OpenTheCaseOfAnAppointment", "T2", "mTOpenCase", "Menu(11, T2, 2)", full},
        {"NoCaseNoContact", "T1", "mTViewTask", "Menu(4, T1, 1)",
         QStringList(full)
             .replaceInStrings("mTOpenCase", "mTOpenCase:disabled")
             .replaceInStrings("mTViewContact", "mTViewContact:disabled")},
        {"AKindThatIsNoNumberIsZero", "T5", "mTEditTask", "Menu(2, T5, 0)",
         QStringList(full)
             .replaceInStrings("mTOpenCase", "mTOpenCase:disabled")
             .replaceInStrings("mTViewContact", "mTViewContact:disabled")},
        {"NewTaskOnATaskCarriesIt", "T4", "mTNewTask", "Menu(1, T4, 1)", full},
        {"NewTaskBelowTheRows", "", "mTNewTask", "Menu(1, , -1)", reduced},
        {"ACommandOnARowBelowTheRowsDoesNothing", "", "mTDelTask", "", reduced},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // T1 is focused before each case, so a click on another row shows that the command follows
        // the click and not the earlier focus.
        ASSERT_TRUE(list.SelectDataItem(QStringLiteral("T1")));
        log.take();
        // A value that is no row, so XML left from the case before cannot satisfy the checks
        // below.
        log.lastXml = QStringLiteral("none");
        TaskMenuVisit visit{QString::fromLatin1(c.choose), {}, {}, 0};
        const bool below = *c.key == 0;
        // Below the rows means five pixels above the lower edge, at an x where the rows have a
        // cell.
        rightClick(below ? QPoint(at("T1", "subject").x(), grid->viewport()->height() - 5) : at(c.key, "place"), visit);
        EXPECT_EQ(visit.opened, 1);
        EXPECT_EQ(visit.shown, c.shown);
        // Whether the selection changes depends on the clicked row, T1 being focused already, so
        // these events are left out of the comparison.
        log.events.removeAll(QStringLiteral("SelectionChanged"));
        EXPECT_EQ(log.take(), c.event);
        if (below) {
            EXPECT_EQ(focusedKey(), "T1");
        } else {
            EXPECT_EQ(focusedKey(), c.key) << "a right click makes its row the current one";
            // The command carries the whole row, all fourteen fields, with the key as the first.
            EXPECT_EQ(RowPairs(log.lastXml).size(), 14);
            EXPECT_EQ(RowPairs(log.lastXml).first().second, c.key);
        }
    }
}

TEST_F(TaskListOnScreen, ACommandFindsItsRowAgainAfterAReloadAndGroupRowsOfferNewTasksOnly)
{
    list.SetEnableRowContextMenu(true);
    list.SetViewMode(PTL_VIEW_GROUPBYCASE);
    // The reversed order puts T2 at another place, so a command that remembered a row number would
    // hit a different task.
    QList<Task> reversed = someTasks();
    std::reverse(reversed.begin(), reversed.end());
    // The load runs while the menu for T2 is open. The records behind the menu are replaced, and
    // the chosen command must still arrive for T2 with its kind 2.
    TaskMenuVisit reload{QStringLiteral("mTEditTask"), [&] { ASSERT_TRUE(list.LoadData(taskXml(reversed))); }, {}, 0};
    rightClick(at("T2", "subject"), reload);
    EXPECT_EQ(log.events.filter(QStringLiteral("Menu")), QStringList{"Menu(2, T2, 2)"});
    log.take();

    ASSERT_EQ(grid->RowRecord(0)->IsGroup(), true);
    // The height comes from the group row and the x from a task's subject cell, which gives a
    // point inside the group row where tasks have a column.
    const QPoint groupRow(at("T1", "subject").x(), grid->visualRect(grid->ViewIndex(grid->RowRecord(0))).center().y());
    TaskMenuVisit onGroup{QStringLiteral("mTNewTask"), {}, {}, 0};
    rightClick(groupRow, onGroup);
    EXPECT_EQ(onGroup.shown, (QStringList{"mTNewTask", "mTSep1", "mTViewMode"}));
    EXPECT_EQ(log.events.filter(QStringLiteral("Menu")), QStringList{"Menu(1, , -1)"});
    EXPECT_EQ(log.lastXml, "");
}

// The task menu has not been switched on here, so the right click is passed to the window. The
// selection changes first and RowRClick follows, when the clicked row is already the current one.
TEST_F(TaskListOnScreen, WithoutTheTaskMenuARightClickRaisesRowRClickAndADoubleClickEdits)
{
    TaskMenuVisit visit;
    rightClick(at("T2", "place"), visit);
    EXPECT_EQ(visit.opened, 0);
    EXPECT_EQ(log.take(), "SelectionChanged RowRClick(T2, place)");
    EXPECT_EQ(RowPairs(log.lastXml).size(), 14);
    EXPECT_EQ(focusedKey(), "T2");

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at("T4", "place"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at("T4", "place"));
    // The double click goes out as command 2, the same as the menu's edit item, and takes the
    // place of RowDblClick.
    EXPECT_EQ(log.events.filter(QStringLiteral("Menu")), QStringList{"Menu(2, T4, 1)"});
    EXPECT_TRUE(log.events.filter(QStringLiteral("RowDblClick")).isEmpty());

    // A window that drops the row as the right click selects it hears of no row that is gone.
    const QMetaObject::Connection drop = QObject::connect(&list, &PucTaskList::SelectionChanged, &list,
                                                          [this] { list.DeleteDataItem(QStringLiteral("T3")); });
    log.take();
    rightClick(at("T3", "place"), visit);
    QObject::disconnect(drop);
    EXPECT_EQ(record("T3"), nullptr);
    EXPECT_TRUE(log.events.filter(QStringLiteral("RowRClick")).isEmpty()) << log.events.join(u' ').toStdString();
}

TEST_F(TaskListOnScreen, FilledRelatedCaseAndContactCellsAreLinks)
{
    // This column is hidden in a new list, and a click needs its cell on screen.
    grid->SetColumnVisible(item("related_customer"), true);
    const QColor normal = look("T2", "related_case").palette.color(QPalette::Text);

    moveTo(at("T2", "related_case"));
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(look("T2", "related_case").palette.color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(look("T2", "subject").palette.color(QPalette::Text), normal);

    // T1 has no case, so its cell is no link. Moving there also ends the link look of the cell the
    // mouse has left.
    moveTo(at("T1", "related_case"));
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(look("T2", "related_case").palette.color(QPalette::Text), normal);

    // Neither an empty case cell nor a filled cell of an ordinary column sends a command.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at("T1", "related_case"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at("T4", "subject"));
    EXPECT_TRUE(log.events.filter(QStringLiteral("Menu")).isEmpty());
    // Links send the commands of the task menu: 12 for the contact and 11 for the case. The menu
    // itself is not needed for this.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at("T2", "related_customer"));
    EXPECT_EQ(log.events.filter(QStringLiteral("Menu")), QStringList{"Menu(12, T2, 2)"});
    EXPECT_EQ(focusedKey(), "T2");
    log.take();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at("T4", "related_case"));
    EXPECT_EQ(log.events.filter(QStringLiteral("Menu")), QStringList{"Menu(11, T4, 1)"});
}

// Each case edits one cell through its real editor and compares what was sent, what was reported
// to the user, and the value and icon left in the cell. An edit stays when the window answers with
// an empty message.
TEST_F(TaskListOnScreen, AnEditTheWindowDoesNotStoreLeavesTheCellAsItWas)
{
    struct Case
    {
        const char *name;
        const char *key;
        const char *field;
        QString enter; // a caption of the choices, or the text typed
        // Three answers: an empty text means stored, a message means refused, and no value means
        // nobody handled the event. In the second case the user sees the refusal, in the third a
        // message that no handler is installed.
        std::optional<QString> answer;
        QString event;
        QString value;
        // Icons are a base plus the value: status from 0x40000, so 2 gives 0x40002, and priority
        // from 0x30000, so 10 gives 0x3000A. A subject has no icon, which reads as -1.
        qint32 icon;
        QStringList messages;
    };
    const QString refusal = QStringLiteral("保存任务失败：任务已被他人删除。");
    // The refused priority was sent as -10, but the cell must keep 10 and its old icon. The last
    // case enters 70 characters; 64 of them reach the window, and the same 64 stay in the cell.
    const QList<Case> cases = {
        {"StatusStored", "T1", "status", QStringLiteral("完成"), QString(), "TaskDataChanged(T1, 1, status=2)",
         QStringLiteral("2"), 0x40002, {}},
        {"PriorityRefused", "T1", "priority", QStringLiteral("低"), refusal, "TaskDataChanged(T1, 1, priority=-10)",
         QStringLiteral("10"), 0x3000A, {refusal}},
        {"PriorityStored", "T4", "priority", QStringLiteral("高"), QString(), "TaskDataChanged(T4, 1, priority=10)",
         QStringLiteral("10"), 0x3000A, {}},
        {"SubjectWithoutAHandler", "T2", "subject", QStringLiteral("会见张三及其代理人"), std::nullopt,
         "TaskDataChanged(T2, 2, subject=会见张三及其代理人)", QStringLiteral("会见当事人张三"), -1,
         {QStringLiteral("事件处理器没有安装。")}},
        {"SubjectStored", "T5", "subject", QString(70, u'长'), QString(),
         "TaskDataChanged(T5, 0, subject=" + QString(64, u'长') + ")", QString(64, u'长'), -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reloaded for each case, since a stored edit would otherwise be the starting point of the
        // next.
        ASSERT_TRUE(list.LoadData(taskXml(someTasks())));
        log.take();
        log.answer = c.answer;
        MessageRecorder boxes;
        EditCell(grid, cell(c.key, c.field), [&c](QWidget *editor) {
            if (auto *choice = qobject_cast<QComboBox *>(editor)) {
                // An unknown caption gives index -1, which the check below reports before the edit
                // is committed with no choice.
                choice->setCurrentIndex(choice->findText(c.enter));
                ASSERT_GE(choice->currentIndex(), 0);
            } else {
                auto *line = qobject_cast<QLineEdit *>(editor);
                ASSERT_NE(line, nullptr);
                line->setText(c.enter);
            }
        });
        log.events.removeAll(QStringLiteral("SelectionChanged"));
        EXPECT_EQ(log.take(), c.event);
        EXPECT_EQ(boxes.texts(), c.messages);
        EXPECT_EQ(record(c.key)->Value(item(c.field)), c.value);
        EXPECT_EQ(record(c.key)->Icon(item(c.field)), c.icon);
    }
    // The task marked done is struck through from then on.
    log.answer = QString();
    // The reload of the last case has set T1 back to status 0, so this edit is what makes the task
    // done.
    EditCell(grid, cell("T1", "status"), [](QWidget *editor) {
        auto *choice = qobject_cast<QComboBox *>(editor);
        choice->setCurrentIndex(choice->findText(QStringLiteral("完成")));
    });
    EXPECT_TRUE(look("T1", "subject").font.strikeOut());
}

TEST_F(TaskListOnScreen, DoneTasksAreStruckThroughInGrey)
{
    struct Case
    {
        const char *key;
        const char *field;
        bool struck;
    };
    // T3 is the one task with status 2. Even there the contact column is left plain, so the look
    // depends on the column as well as on the status.
    for (const Case &c : {Case{"T3", "subject", true}, Case{"T3", "remark", true},
                          Case{"T3", "related_customer", false}, Case{"T1", "subject", false},
                          Case{"T4", "subject", false}, Case{"T2", "place", false}}) {
        SCOPED_TRACE(std::string(c.key) + " " + c.field);
        const QStyleOptionViewItem option = look(c.key, c.field);
        EXPECT_EQ(option.font.strikeOut(), c.struck);
        // Grey and the strike go together: both are expected, or neither.
        EXPECT_EQ(option.palette.color(QPalette::Text) == QColor(128, 128, 128), c.struck);
    }
    // A status that only reads as 2 is done too; a task rewritten as open is drawn normally again.
    Task first = someTasks().at(0);
    // The status is compared as a number, so 2.0 counts as 2.
    first.status = "2.0";
    ASSERT_EQ(list.UpdateDataItem(RowXml(row(first))), 1);
    EXPECT_TRUE(look("T1", "subject").font.strikeOut());
    Task third = someTasks().at(2);
    third.status = "1";
    // The update has to take back the strike as well as set it, and the icon follows the new
    // status: 0x40000 + 1.
    ASSERT_EQ(list.UpdateDataItem(RowXml(row(third))), 1);
    EXPECT_FALSE(look("T3", "subject").font.strikeOut());
    EXPECT_EQ(record("T3")->Icon(item("status")), 0x40001);
}

TEST_F(TaskListOnScreen, LoadsKeepTheFocusedTaskAndAlwaysRaiseSelectionChanged)
{
    ASSERT_TRUE(list.SelectDataItem(QStringLiteral("T4")));
    log.take();
    // No key is given, so the list looks for the task focused before the load. Finding it again
    // raises SelectionChanged twice; the load without T4 below raises it once.
    ASSERT_TRUE(list.LoadData(taskXml(someTasks())));
    EXPECT_EQ(focusedKey(), "T4");
    EXPECT_EQ(log.take(), "SelectionChanged SelectionChanged");

    // The focused task gone: no row is selected, the load succeeds and the failed selection's message stays.
    ASSERT_TRUE(list.LoadWellFormatData(taskXml(someTasks().mid(0, 3))));
    EXPECT_EQ(focusedKey(), "");
    EXPECT_FALSE(list.IsItemSelected());
    EXPECT_EQ(list.GetLastError(), "Specified data row can't be found - T4");
    EXPECT_EQ(log.take(), "SelectionChanged");

    // A key passed to the load decides the focus, and it matches in any letter case: t2 finds T2.
    ASSERT_TRUE(list.LoadData(taskXml(someTasks()), QStringLiteral("t2")));
    EXPECT_EQ(focusedKey(), "T2");
    log.take();
    // An empty text is a valid load. It leaves no rows and still raises the event, so a window can
    // clear what it shows for the selection.
    ASSERT_TRUE(list.LoadData(QString()));
    EXPECT_EQ(list.DataCount(), 0);
    EXPECT_EQ(log.take(), "SelectionChanged");

    // A task added alone raises nothing, gets its icons and joins its case's group.
    ASSERT_TRUE(list.LoadData(taskXml(someTasks())));
    list.SetViewMode(PTL_VIEW_GROUPBYCASE);
    log.take();
    // A copy of T4 keeps its case, so the new task belongs in the last group, after T4.
    Task added = someTasks().at(3);
    added.key = "T6";
    added.status = "1";
    added.priority = "-10";
    ASSERT_TRUE(list.AddDataItem(RowXml(row(added))));
    EXPECT_EQ(log.take(), "");
    EXPECT_EQ(record("T6")->Icon(item("status")), 0x40001);
    // The priority base less ten: 0x30000 - 10 = 0x2FFF6.
    EXPECT_EQ(record("T6")->Icon(item("priority")), 0x2FFF6);
    EXPECT_EQ(rows(), "<一般任务> T1 T5 <卷宗相关[(2024)京0105民初10号]> T2 T3 <卷宗相关[(2024)京劳仲字第3号]> T4 T6");
}

TEST(TaskListSkin, TheSkinGivesTheTaskIconsByTheirIds)
{
    // The default skin has every task icon in both sizes.
    for (const auto &[group, size] : {std::pair{"icons16", 16}, std::pair{"icons32", 32}}) {
        const QHash<QString, QString> files = DefaultSkinIcons(QString::fromLatin1(group));
        for (const char *name : {"pm.priority.low", "pm.priority.normal", "pm.priority.high", "pm.task.new",
                                 "pm.task.inprocess", "pm.task.done", "pm.task.cancel"}) {
            SCOPED_TRACE(std::string(group) + " " + name);
            ASSERT_TRUE(files.contains(QString::fromLatin1(name)));
            // A file that cannot be read as a picture gives a null image of size 0 by 0 and fails
            // here too.
            EXPECT_EQ(QImage(files.value(QString::fromLatin1(name))).size(), QSize(size, size));
        }
    }

    PucTaskList list;
    ASSERT_TRUE(list.LoadData(taskXml(someTasks())));
    TestSkin skin;
    UseDefaultSkin(skin);
    // Taken out to see how a missing picture is handled. T4 is the one cancelled task and must
    // still get its icon number, but no decoration.
    skin.icons.remove(QStringLiteral("pm.task.cancel"));
    list.ApplySkin(&skin);

    const PucRecordModel *model = list.DataListControl()->RecordModel();
    const qint32 status = list.GetReportControlColItemIndex(QStringLiteral("status"));
    const qint32 priority = list.GetReportControlColItemIndex(QStringLiteral("priority"));
    struct Case
    {
        const char *key;
        qint32 statusIcon;
        qint32 priorityIcon;
    };
    // The numbers are base plus value again. The cancelled status -100 gives 0x40000 - 100 =
    // 0x3FF9C, and the low priority -10 gives 0x2FFF6.
    for (const Case &c : {Case{"T1", 0x40000, 0x3000A}, Case{"T2", 0x40001, 0x30000}, Case{"T3", 0x40002, 0x2FFF6},
                          Case{"T4", 0x3FF9C, 0x30000}}) {
        SCOPED_TRACE(c.key);
        const PucRecord *task = list.GetReportRecordByKeyValue(QString::fromLatin1(c.key));
        EXPECT_EQ(task->Icon(status), c.statusIcon);
        EXPECT_EQ(task->Icon(priority), c.priorityIcon);
        // The icon number is kept in the record, while the picture is found by the model. A valid
        // decoration shows that the skin has supplied a picture for that number.
        EXPECT_TRUE(model->data(model->IndexOf(task, priority), Qt::DecorationRole).isValid());
        // A skin without the cancelled icon leaves cancelled tasks without one.
        EXPECT_EQ(model->data(model->IndexOf(task, status), Qt::DecorationRole).isValid(), c.statusIcon != 0x3FF9C);
    }
    EXPECT_TRUE(model->headerData(status, Qt::Horizontal, Qt::DecorationRole).isValid());
    EXPECT_TRUE(model->headerData(priority, Qt::Horizontal, Qt::DecorationRole).isValid());
}

TEST(TaskListSkin, AFilledListShowsEveryCaptionAndIconWhole)
{
    PucTaskList list;
    list.resize(860, 250);
    TestSkin skin;
    UseDefaultSkin(skin);
    // The skin is applied before the rows are loaded, the other order from the test above.
    list.ApplySkin(&skin);
    list.SetUseOddRowColor(true);
    ASSERT_TRUE(list.LoadData(taskXml(someTasks()), QStringLiteral("T2")));
    list.show();
    PucListView *grid = list.DataListControl();
    QHeaderView *header = grid->header();
    const QFontMetrics captions(header->font());
    // Hidden sections are passed over, as they have no width to show a caption in.
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString caption = grid->RecordModel()->headerData(section, Qt::Horizontal).toString();
        SCOPED_TRACE(caption.toStdString());
        EXPECT_LE(captions.horizontalAdvance(caption) + 8, header->sectionSize(section));
        // The icon columns show a 16-pixel icon within their width.
        if (caption.isEmpty()) {
            // An empty caption marks an icon column, where the caption check is met by any width
            // of 8 or more. The icon needs 16 pixels and 4 of margin.
            EXPECT_GE(header->sectionSize(section), 16 + 4);
        }
    }
    const QPixmap timeOrder = list.grab();
    list.SetViewMode(PTL_VIEW_GROUPBYCASE);
    const QPixmap byCase = list.grab();

    // The pictures are written on request. Without the variable the test ends here, after the
    // width checks and both grabs.
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    if (folder.isEmpty())
        return;
    // One image holds both views, the time order above and the groups below, with a gap of 8
    // pixels that shows the dark fill.
    QImage both(timeOrder.width(), timeOrder.height() + byCase.height() + 8, QImage::Format_RGB32);
    both.fill(Qt::darkGray);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, timeOrder);
    painter.drawPixmap(0, timeOrder.height() + 8, byCase);
    // The painter is ended before the image is saved, so that all drawing has reached it.
    painter.end();
    QDir().mkpath(folder);
    EXPECT_TRUE(both.save(folder + QStringLiteral("/tasklist.png")));
}
