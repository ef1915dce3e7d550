// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window opened by "pm.mgmt" on a seeded firm database of both backends, through the
// installed personal-management library: today in the day view and the task list grouped by case,
// deleting through the Delete key with the question naming the subject, a drag written back once and
// a refused one put back, the task list's in-place write-back, the view entries and the layout.
#include "OrgMgmtWindowFixture.h"

#include "PelkAgenda.h"
#include "PelkMonthPicker.h"
#include "frmCHLPMMgmt.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PucTaskList.h"

#include "PelkConvert.h"

#include "MessageRecorder.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMenu>

namespace {

// Pads n in decimal to twelve digits, so Guid(2) is {A1C00000-0000-0000-0000-000000000002}. The
// letters are upper case, which is what lets a lower-cased copy serve as a different spelling of
// the same key.
QString Guid(int n)
{
    return QStringLiteral("{A1C00000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// The tests rely on the seed being exactly one appointment, Guid(1), and one task, Guid(2). They
// compare item counts and read ItemAt(0), so another seeded appointment for today would break
// them.
class PMMgmtWindow : public OrgMgmtWindowTest
{
protected:
    void Seed() override
    {
        // Both rows are dated today because the window opens on the current day; a fixed date
        // would leave the agenda empty.
        const QDate today = QDate::currentDate();
        // $4 fills both the owner and the creator. The case stays NULL, which the context menu
        // test needs to find the case entry disabled.
        Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, app_to_time, emp_guid, "
                               "create_emp_guid, app_appearance, case_guid) VALUES ($1, '开庭', $2, $3, $4, $4, 3, NULL)"),
                {Guid(1), QDateTime(today, QTime(10, 0)), QDateTime(today, QTime(11, 0)), kAdminEmp});
        Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, emp_guid, create_emp_guid) "
                               "VALUES ($1, '整理卷宗', $2, $3, $3)"),
                {Guid(2), QDateTime(today, QTime(8, 0)), kAdminEmp});
    }

    frmCHLPMMgmt *OpenWindow()
    {
        // Runs the command and looks the window up by its object name. The result can be null, so
        // every caller asserts on it before going on.
        frmCHLPMMgmt *w = Open<frmCHLPMMgmt>(QStringLiteral("pm.mgmt"), QStringLiteral("frmCHLPMMgmt"));
        if (w) {
            // A fixed size, with the pending layout events handled at once, so that the box
            // positions used for mouse input are settled when the test reads them.
            w->resize(900, 600);
            QCoreApplication::processEvents();
        }
        return w;
    }

    // Reports a missing child without ending the test: the fatal ASSERT macros need a function
    // returning void. The null pointer still comes back, so a caller that goes on to use the child
    // at length asserts on it first.
    template <class T>
    static T *Find(QWidget *w, const char *name)
    {
        T *found = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Goes from the drawn box to its model item through nId and compares the item's guid property.
    // The box is a copy of the position at this moment, so it has to be fetched again after the
    // item moves. With no match the test fails and an empty box is returned.
    static PelkAgendaLayout::Box BoxOf(PelkAgenda *agenda, const QString &sGUID)
    {
        for (const auto &box : agenda->Layout().Boxes()) {
            if (agenda->Model().ItemById(box.nId)->Property(QStringLiteral("guid")) == sGUID)
                return box;
        }
        ADD_FAILURE() << "no box of " << sGUID.toStdString();
        return {};
    }

    // Reads the start time from the database rather than from the agenda, so a test can tell a
    // stored change from one that is only displayed. If no row matches, the text does not parse
    // and the result is an invalid QDateTime.
    QDateTime StoredStart(const QString &sGUID)
    {
        return QDateTime::fromString(Value(QStringLiteral("SELECT pelk_datetimetext(app_from_time) FROM d_pm_appointment "
                                                          "WHERE _guid_ = $1"),
                                           {sGUID}),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
};

} // namespace

TEST_P(PMMgmtWindow, OpensOnTodayInTheDayViewWithTheTasksGroupedByCase)
{
    // Created before the window opens, so that the check for no messages further down covers the
    // opening too.
    MessageRecorder messages;
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("日程管理"));
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    auto *picker = Find<PelkMonthPicker>(w, "dtpPM");
    auto *tasks = Find<PucTaskList>(w, "ptlPM");
    ASSERT_TRUE(agenda && picker && tasks);
    EXPECT_EQ(agenda->ViewType(), PAV_DAY);
    EXPECT_EQ(agenda->Model().ShownDays(), QList<QDate>{QDate::currentDate()});
    ASSERT_EQ(agenda->Model().ItemCount(), 1);
    EXPECT_EQ(agenda->Model().ItemAt(0).sSubject, QStringLiteral("开庭"));
    EXPECT_EQ(picker->Selection(), (QList<PelkMonthPicker::Block>{{QDate::currentDate(), QDate::currentDate()}}));
    EXPECT_EQ(tasks->ViewMode(), PTL_VIEW_GROUPBYCASE);
    QString xml;
    // The task list holds appointments as well as tasks: both seeded keys must be found in it.
    EXPECT_TRUE(tasks->GetDataItem(Guid(2), xml));
    EXPECT_TRUE(tasks->GetDataItem(Guid(1), xml));
    EXPECT_EQ(Find<QPushButton>(w, "cmdViewApp")->text(), QStringLiteral("天"));
    EXPECT_EQ(Find<QPushButton>(w, "cmdViewTaskPush")->text(), QStringLiteral("组"));
    // Nothing is selected after opening, so the buttons that act on an appointment start disabled.
    EXPECT_FALSE(Find<QPushButton>(w, "cmdEditApp")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(w, "cmdDelApp")->isEnabled());
    EXPECT_TRUE(Find<QAction>(w, "mAppV1")->isChecked());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    // 按月显示预约 checks itself and names the view on the button.
    Find<QAction>(w, "mAppV31")->trigger();
    EXPECT_EQ(agenda->ViewType(), PAV_MONTH);
    EXPECT_TRUE(Find<QAction>(w, "mAppV31")->isChecked());
    EXPECT_FALSE(Find<QAction>(w, "mAppV1")->isChecked());
    EXPECT_EQ(Find<QPushButton>(w, "cmdViewApp")->text(), QStringLiteral("月"));
    // Chosen again, it stays checked.
    Find<QAction>(w, "mAppV31")->trigger();
    // Triggering a plain checkable QAction a second time would uncheck it, leaving no view marked
    // in the menu.
    EXPECT_TRUE(Find<QAction>(w, "mAppV31")->isChecked());
}

TEST_P(PMMgmtWindow, TheDeleteKeyAsksNamingTheSubjectAndTheNoticeRemovesTheItem)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    ASSERT_NE(agenda, nullptr);
    {
        // Nothing selected: the entries are hidden and the key does nothing.
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        // The recorder would answer Yes, so a question asked here by mistake would show up in its
        // texts.
        QTest::keyClick(agenda, Qt::Key_Delete);
        EXPECT_TRUE(messages.texts().isEmpty());
    }
    // Taken from the current layout; the click lands a few pixels inside the top left corner,
    // which selects the appointment.
    const QRect box = BoxOf(agenda, Guid(1)).rect;
    QTest::mouseClick(agenda, Qt::LeftButton, {}, box.topLeft() + QPoint(10, 5));
    EXPECT_TRUE(Find<QPushButton>(w, "cmdDelApp")->isEnabled());
    {
        // Each answer has a recorder in a scope of its own, so the exact comparison of texts sees
        // just the question of that key press.
        MessageRecorder messages(pelk::MessageAnswer::No);
        QTest::keyClick(agenda, Qt::Key_Delete);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定删除预约“开庭“吗？")});
        EXPECT_EQ(agenda->Model().ItemCount(), 1);
    }
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    QTest::keyClick(agenda, Qt::Key_Delete);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定删除预约“开庭“吗？")});
    // The item must leave the agenda and the row must leave the table; either check alone would
    // miss a deletion done by half.
    EXPECT_EQ(agenda->Model().ItemCount(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment WHERE _guid_ = $1"), {Guid(1)}), QStringLiteral("0"));
    // The selection goes with the deleted item, so the button is disabled again.
    EXPECT_FALSE(Find<QPushButton>(w, "cmdDelApp")->isEnabled());
}

TEST_P(PMMgmtWindow, ADragIsWrittenBackOnceAndARefusedOnePutBack)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    ASSERT_NE(agenda, nullptr);
    // The cast to the concrete class gives access to its DataUpdated signal, which the spy counts
    // as a sign of a write.
    auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_PM));
    ASSERT_NE(listener, nullptr);
    QSignalSpy updates(listener, &DataChangeListener::DataUpdated);
    QSignalSpy changes(&agenda->Model(), &PelkAgendaModel::ItemChanged);

    // Drags the appointment down by whole slots. The box is looked up on each call because the
    // previous drag moved it. A short move of 6 pixels comes before the move to the target, so the
    // agenda sees a drag in progress and not a single jump.
    const auto drag = [&](int slots) {
        const QRect box = BoxOf(agenda, Guid(1)).rect;
        const QPoint from = box.topLeft() + QPoint(10, 5);
        const QPoint to = from + QPoint(0, slots * agenda->Layout().SlotHeight());
        QTest::mousePress(agenda, Qt::LeftButton, {}, from);
        QTest::mouseMove(agenda, from + QPoint(0, 6));
        QTest::mouseMove(agenda, to);
        QTest::mouseRelease(agenda, Qt::LeftButton, {}, to);
    };
    const QDate today = QDate::currentDate();
    {
        MessageRecorder messages;
        drag(2);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(updates.count(), 1) << "one write, one notice";
    // If the window wrote back the change that its own notice causes, each write would bring
    // another notice; the two counts together rule that out.
    EXPECT_EQ(changes.count(), 2) << "the drag and the notice applied, not written again";
    // Two slots move the start from 10:00 to 11:00, so a slot is half an hour here.
    EXPECT_EQ(StoredStart(Guid(1)), QDateTime(today, QTime(11, 0)));
    EXPECT_EQ(agenda->Model().ItemAt(0).dtStart, QDateTime(today, QTime(11, 0)));

    // Without the right to write back, the error shows and the stored time comes back.
    Execute(QStringLiteral("DELETE FROM s_sys_func WHERE func_uid = 'pm.updateappdata'"));
    // Drops the notice of the first drag, which would otherwise be counted against the refused
    // one.
    updates.clear();
    MessageRecorder messages;
    drag(2);
    EXPECT_EQ(updates.count(), 0);
    // Exactly one message, whose wording is left open as long as there is some.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_FALSE(messages.texts().first().isEmpty());
    // 11:00 is the result of the first drag. A refused drag that got through would have stored
    // 12:00.
    EXPECT_EQ(StoredStart(Guid(1)), QDateTime(today, QTime(11, 0)));
    ASSERT_EQ(agenda->Model().ItemCount(), 1);
    EXPECT_EQ(agenda->Model().ItemAt(0).dtStart, QDateTime(today, QTime(11, 0)));
}

TEST_P(PMMgmtWindow, TheTaskListWritesBackOnlyTheChangedFieldAndRefusesAnotherType)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *tasks = Find<PucTaskList>(w, "ptlPM");
    ASSERT_NE(tasks, nullptr);
    // Starts non-empty to show that a successful write clears the text rather than leaving it as
    // it was.
    QString error = QStringLiteral("left over");
    // The handler answers through the error argument, which is read right after the emit, so it
    // has to run directly and not through a queued connection.
    Q_EMIT tasks->TaskDataChanged(Guid(2), PTL_TYPE_TASK, QStringLiteral("<row><col name='status' value='1'/></row>"), error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT task_status FROM d_pm_task WHERE _guid_ = $1"), {Guid(2)}), QStringLiteral("1"));
    // The row named just the status, so the subject must still be the seeded one.
    EXPECT_EQ(Value(QStringLiteral("SELECT task_subject FROM d_pm_task WHERE _guid_ = $1"), {Guid(2)}), QStringLiteral("整理卷宗"));

    Q_EMIT tasks->TaskDataChanged(Guid(1), PTL_TYPE_APP, QStringLiteral("<row><col name='subject' value='改期'/></row>"), error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT app_subject FROM d_pm_appointment WHERE _guid_ = $1"), {Guid(1)}), QStringLiteral("改期"));

    Q_EMIT tasks->TaskDataChanged(Guid(2), PTL_TYPE_UNKNOWN, QStringLiteral("<row><col name='status' value='2'/></row>"), error);
    EXPECT_EQ(error, QStringLiteral("数据类型错误。"));

    MessageRecorder messages;
    // This signal carries no error argument, so the refusal has to reach the user as a message.
    Q_EMIT tasks->RowContextMenuClicked(PTL_MENU_VIEWTASK, Guid(2), PTL_TYPE_UNKNOWN, QString());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("无效的任务类型。")});
}

TEST_P(PMMgmtWindow, LaysOutEveryViewFrom500By400WithItsTextsWhole)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    ASSERT_NE(agenda, nullptr);
    // The smallest full size, a roomy one, and one below the minimum. At 300 × 200 the two panes
    // must still add up to at least 480 in width, close to the full 500.
    for (const QSize size : {QSize(500, 400), QSize(1000, 700), QSize(300, 200)}) {
        for (const qint32 type : {PAV_DAY, PAV_WORKWEEK, PAV_WEEK, PAV_MONTH}) {
            SCOPED_TRACE(std::to_string(size.width()) + " view " + std::to_string(type));
            w->resize(size);
            agenda->SetViewType(type);
            QCoreApplication::processEvents();
            ExpectTextsUnclipped(w, {});
            const QFontMetrics fm(agenda->font());
            // The day captions are measured by hand, with the agenda's own font, against the width
            // of each header.
            for (const auto &day : agenda->Layout().Days()) {
                if (!day.sCaption.isEmpty()) {
                    EXPECT_LE(fm.horizontalAdvance(day.sCaption), day.header.width()) << day.sCaption.toStdString();
                }
            }
            // Smaller than 500 × 400 the content keeps that size, cut off.
            EXPECT_GE(agenda->parentWidget()->width() + Find<QWidget>(w, "picList")->width(), 480);
            Grab(w, QStringLiteral("pmmgmt-view%1").arg(type));
        }
    }
}

TEST_P(PMMgmtWindow, NoticesAddChangeAndRemoveSingleItemsAndReloadTheTasks)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    auto *tasks = Find<PucTaskList>(w, "ptlPM");
    ASSERT_TRUE(agenda && tasks);
    auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_PM));
    ASSERT_NE(listener, nullptr);
    QSignalSpy updates(listener, &DataChangeListener::DataUpdated);
    const QString today = pelk::conv::dateText(QDate::currentDate());
    // %2 appears twice, so a single arg call fills the date of both times. No such appointment is
    // inserted in the database; the agenda can only take it from this row.
    QString row = QStringLiteral("<row><col name='_guid_' value='%1'/><col name='app_subject' value='会见'/>"
                                 "<col name='app_from_time' value='%2 14:00:00'/><col name='app_to_time' value='%2 15:00:00'/>"
                                 "<col name='app_appearance' value='3'/></row>")
                      .arg(Guid(9), today);
    listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(9), &row);
    ASSERT_EQ(agenda->Model().ItemCount(), 2);

    // An update named in lower case changes the item and is not written back.
    row.replace(QStringLiteral("会见"), QStringLiteral("会见客户"));
    // The agenda holds the key in upper case, so finding the item depends on a comparison that
    // ignores case.
    listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(9).toLower(), &row);
    // The spy has been counting since before the added notice, so that one must not raise
    // DataUpdated either.
    EXPECT_EQ(updates.count(), 1) << "only the notice itself";
    EXPECT_EQ(agenda->Model().ItemAt(1).sSubject, QStringLiteral("会见客户"));
    // One for an appointment the agenda does not hold changes nothing.
    listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(99), &row);
    EXPECT_EQ(agenda->Model().ItemCount(), 2);
    // Deleting needs the key alone, so no row is passed.
    listener->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(9));
    EXPECT_EQ(agenda->Model().ItemCount(), 1);

    // A task notice reloads the list and selects the task.
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, emp_guid) VALUES ($1, '新任务', $2, $3)"),
            {Guid(10), QDateTime(QDate::currentDate(), QTime(7, 0)), kAdminEmp});
    // No row is passed here either: the list reads the task from the database, which is why the
    // insert has to come first.
    listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_PMTASK, Guid(10));
    QString focused;
    ASSERT_TRUE(tasks->GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, Guid(10));
    EXPECT_TRUE(Find<QPushButton>(w, "cmdEditTask")->isEnabled());
}

TEST_P(PMMgmtWindow, TheContextMenuSelectsTheItemAndOffersOnlyWhatItRefersTo)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    auto *menu = Find<QMenu>(w, "mApp");
    ASSERT_TRUE(agenda && menu);
    const QPoint onItem = BoxOf(agenda, Guid(1)).rect.topLeft() + QPoint(10, 5);
    QContextMenuEvent overItem(QContextMenuEvent::Mouse, onItem, agenda->mapToGlobal(onItem));
    // sendEvent delivers at once, and the checks follow while the menu is still open, so the menu
    // must not block in a loop of its own.
    QCoreApplication::sendEvent(agenda, &overItem);
    // No click came before, so the selection is the work of the context menu request itself.
    EXPECT_EQ(agenda->Model().SelectedItems().size(), 1);
    EXPECT_TRUE(Find<QAction>(w, "mAppEdit")->isVisible());
    EXPECT_FALSE(Find<QAction>(w, "mAppOpenCase")->isEnabled()) << "no case";
    EXPECT_FALSE(Find<QAction>(w, "mAppViewContact")->isEnabled()) << "no client";
    menu->hide();

    const QRect column = agenda->Layout().Days().first().body;
    // The point has to miss the seeded appointment, or the edit entry would stay visible. The
    // offset of 2 puts it inside the slot and not on its upper line.
    const QPoint empty(column.right() - 3, agenda->Layout().SlotTop(40) + 2);
    QContextMenuEvent overNothing(QContextMenuEvent::Mouse, empty, agenda->mapToGlobal(empty));
    QCoreApplication::sendEvent(agenda, &overNothing);
    // Over empty space the entries for an item are hidden, not merely disabled like the case entry
    // above; creating a new one is still offered.
    EXPECT_FALSE(Find<QAction>(w, "mAppEdit")->isVisible());
    EXPECT_FALSE(Find<QAction>(w, "mAppDel")->isVisible());
    EXPECT_TRUE(Find<QAction>(w, "mAppNew")->isVisible());
    menu->hide();
}

// Runs every TEST_P above once for each backend, with the backend's name in the test name. Without
// it none of them would run.
INSTANTIATE_TEST_SUITE_P(Backends, PMMgmtWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
