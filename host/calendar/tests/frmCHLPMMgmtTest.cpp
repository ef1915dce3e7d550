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

#include "PucMenuButton.h"
#include "PucTaskList.h"

#include "PelkConvert.h"

#include "MessageRecorder.h"
#include "ModalDriver.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

// Pads the number to twelve decimal digits, so Guid(1) ends in 000000000001. The prefix contains
// letters, which makes the lower-case form a different string; the notice test relies on that.
QString Guid(int n)
{
    return QStringLiteral("{A1C00000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Fixture of the window tests. Seed provides one appointment, Guid(1), from ten to eleven and one
// task, Guid(2), at eight, both of today and both of the same employee. Tests that need further
// rows use other numbers, because these two are expected by count, text and position in many
// places.
class PMMgmtWindow : public OrgMgmtWindowTest
{
protected:
    void Seed() override
    {
        const QDate today = QDate::currentDate();
        // $4 is used twice, making the employee both owner and creator. The case stays NULL, and
        // no client is given, which the context menu test depends on when it expects those two
        // entries disabled.
        Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, app_to_time, emp_guid, "
                               "create_emp_guid, app_appearance, case_guid) VALUES ($1, '开庭', $2, $3, $4, $4, 3, NULL)"),
                {Guid(1), QDateTime(today, QTime(10, 0)), QDateTime(today, QTime(11, 0)), kAdminEmp});
        // No status and no finish time are given, so this is an open task that the list shows from
        // the start.
        Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, emp_guid, create_emp_guid) "
                               "VALUES ($1, '整理卷宗', $2, $3, $3)"),
                {Guid(2), QDateTime(today, QTime(8, 0)), kAdminEmp});
    }

    // Returns null when the window does not open, so callers assert on the result before using it.
    frmCHLPMMgmt *OpenWindow()
    {
        frmCHLPMMgmt *w = Open<frmCHLPMMgmt>(QStringLiteral("pm.mgmt"), QStringLiteral("frmCHLPMMgmt"));
        if (w) {
            // The tests click at pixel positions taken from the agenda's layout. A fixed size,
            // followed by the pending events, settles that layout before the first position is
            // read.
            w->resize(900, 600);
            QCoreApplication::processEvents();
        }
        return w;
    }

    // The listener of the schedule's data changes that the window follows.
    DataChangeListener *PMListener()
    {
        // The cast gives null if the host's listener is of another class. A gtest ASSERT cannot be
        // used in a function that returns a value, so the failure is recorded here and the caller
        // stops on the null.
        auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_PM));
        EXPECT_NE(listener, nullptr);
        return listener;
    }

    // An appointment's row as a notice carries it: a meeting on the day from two to three.
    static QString MeetingRow(const QString &sGUID, const QDate &day)
    {
        // Both places of %2 are filled by the one arg call, so start and end fall on the same day.
        // The result is a single row element without a surrounding data element.
        return QStringLiteral("<row><col name='_guid_' value='%1'/><col name='app_subject' value='会见'/>"
                              "<col name='app_from_time' value='%2 14:00:00'/><col name='app_to_time' value='%2 15:00:00'/>"
                              "<col name='app_appearance' value='3'/></row>")
            .arg(sGUID, pelk::conv::dateText(day));
    }

    // Searches the window's whole object tree by object name, which also finds actions and menus.
    // A missing object is recorded as a failure with its name and returned as null, so a test that
    // goes on using the pointer asserts on it first.
    template <class T>
    static T *Find(QWidget *w, const char *name)
    {
        T *found = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Finds an appointment's rectangle by going from each box to its item in the model and
    // comparing the GUID exactly, upper and lower case included. An item can be drawn as several
    // boxes; the first is returned. The result is a copy and goes out of date when the layout
    // changes, so it is fetched anew after each move.
    static PelkAgendaLayout::Box BoxOf(PelkAgenda *agenda, const QString &sGUID)
    {
        for (const auto &box : agenda->Layout().Boxes()) {
            if (agenda->Model().ItemById(box.nId)->Property(QStringLiteral("guid")) == sGUID)
                return box;
        }
        // An empty box follows, so a test that goes on clicks at a meaningless position, but the
        // failure above names the real cause.
        ADD_FAILURE() << "no box of " << sGUID.toStdString();
        return {};
    }

    // Reads the start from the database and not from the agenda, so that a test can compare what
    // was saved with what is shown. A text that does not fit the format gives an invalid time,
    // which equals none of the expected ones.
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
    // In place before the window opens, so that a message raised while opening is recorded too;
    // the check further down expects none.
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
    // Stops here if the count is wrong, because the next line reads the item at index 0.
    ASSERT_EQ(agenda->Model().ItemCount(), 1);
    EXPECT_EQ(agenda->Model().ItemAt(0).sSubject, QStringLiteral("开庭"));
    // The selection is a list of day ranges; a single day is one range with equal ends.
    EXPECT_EQ(picker->Selection(), (QList<PelkMonthPicker::Block>{{QDate::currentDate(), QDate::currentDate()}}));
    EXPECT_EQ(tasks->ViewMode(), PTL_VIEW_GROUPBYCASE);
    QString xml;
    // The list holds tasks and appointments together, so both seeded GUIDs have to be found.
    EXPECT_TRUE(tasks->GetDataItem(Guid(2), xml));
    EXPECT_TRUE(tasks->GetDataItem(Guid(1), xml));
    EXPECT_EQ(Find<QPushButton>(w, "cmdViewApp")->text(), QStringLiteral("天"));
    EXPECT_EQ(Find<QPushButton>(w, "cmdViewTaskPush")->text(), QStringLiteral("组"));
    // Nothing is selected right after opening, so the buttons that act on a selected appointment
    // start disabled.
    EXPECT_FALSE(Find<QPushButton>(w, "cmdEditApp")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(w, "cmdDelApp")->isEnabled());
    EXPECT_TRUE(Find<QAction>(w, "mAppV1")->isChecked());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    // 按月显示预约 checks itself and names the view on the button.
    Find<QAction>(w, "mAppV31")->trigger();
    // The entry, the view and the button's caption have to move together: the day entry loses its
    // check when the month entry gains one.
    EXPECT_EQ(agenda->ViewType(), PAV_MONTH);
    EXPECT_TRUE(Find<QAction>(w, "mAppV31")->isChecked());
    EXPECT_FALSE(Find<QAction>(w, "mAppV1")->isChecked());
    EXPECT_EQ(Find<QPushButton>(w, "cmdViewApp")->text(), QStringLiteral("月"));
    // Chosen again, it stays checked.
    Find<QAction>(w, "mAppV31")->trigger();
    EXPECT_TRUE(Find<QAction>(w, "mAppV31")->isChecked());
}

// Three rounds with the same key: without a selection, answered No, answered Yes. Each has its own
// recorder, so the texts of one round are not counted in the next.
TEST_P(PMMgmtWindow, TheDeleteKeyAsksNamingTheSubjectAndTheNoticeRemovesTheItem)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    ASSERT_NE(agenda, nullptr);
    {
        // Nothing selected: the entries are hidden and the key does nothing.
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        // The recorder would answer Yes, so a question asked by mistake would not just be recorded
        // here but would go on to delete.
        QTest::keyClick(agenda, Qt::Key_Delete);
        EXPECT_TRUE(messages.texts().isEmpty());
    }
    const QRect box = BoxOf(agenda, Guid(1)).rect;
    // A point a little inside the box's corner, so that the click lands on the item and selects
    // it. The key acts on this selection.
    QTest::mouseClick(agenda, Qt::LeftButton, {}, box.topLeft() + QPoint(10, 5));
    EXPECT_TRUE(Find<QPushButton>(w, "cmdDelApp")->isEnabled());
    {
        MessageRecorder messages(pelk::MessageAnswer::No);
        QTest::keyClick(agenda, Qt::Key_Delete);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定删除预约“开庭“吗？")});
        // After No the item is still in the agenda, and still selected, since the next round
        // presses the key without clicking again.
        EXPECT_EQ(agenda->Model().ItemCount(), 1);
    }
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    QTest::keyClick(agenda, Qt::Key_Delete);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定删除预约“开庭“吗？")});
    // No events are processed in between: the item has to be gone by the time the key press
    // returns. The next check makes sure that the stored row went with it.
    EXPECT_EQ(agenda->Model().ItemCount(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment WHERE _guid_ = $1"), {Guid(1)}), QStringLiteral("0"));
    // The selection vanished with the item, so the button must go back to disabled.
    EXPECT_FALSE(Find<QPushButton>(w, "cmdDelApp")->isEnabled());
}

TEST_P(PMMgmtWindow, ADragIsWrittenBackOnceAndARefusedOnePutBack)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    ASSERT_NE(agenda, nullptr);
    auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_PM));
    ASSERT_NE(listener, nullptr);
    // Both spies start after the window has loaded, so the first load is not counted.
    QSignalSpy updates(listener, &DataChangeListener::DataUpdated);
    QSignalSpy changes(&agenda->Model(), &PelkAgendaModel::ItemChanged);

    // Presses on the item, moves and releases a whole number of slots further down. A slot is half
    // an hour, so drag(2) moves the appointment by one hour. The box is looked up in each call
    // because the drag before has moved it.
    const auto drag = [&](int slots) {
        const QRect box = BoxOf(agenda, Guid(1)).rect;
        const QPoint from = box.topLeft() + QPoint(10, 5);
        const QPoint to = from + QPoint(0, slots * agenda->Layout().SlotHeight());
        QTest::mousePress(agenda, Qt::LeftButton, {}, from);
        // A short move with the button held comes before the long one, so the agenda receives the
        // drag as movement and not as a single jump.
        QTest::mouseMove(agenda, from + QPoint(0, 6));
        QTest::mouseMove(agenda, to);
        QTest::mouseRelease(agenda, Qt::LeftButton, {}, to);
    };
    const QDate today = QDate::currentDate();
    {
        MessageRecorder messages;
        // Moves the start from 10:00 to 11:00, which both the stored row and the item must show
        // afterwards.
        drag(2);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(updates.count(), 1) << "one write, one notice";
    // The notice that follows the write changes the item a second time. If that change were taken
    // for a user's drag, it would be written again, and both counts would rise.
    EXPECT_EQ(changes.count(), 2) << "the drag and the notice applied, not written again";
    EXPECT_EQ(StoredStart(Guid(1)), QDateTime(today, QTime(11, 0)));
    EXPECT_EQ(agenda->Model().ItemAt(0).dtStart, QDateTime(today, QTime(11, 0)));

    // Without the right to write back, the error shows and the stored time comes back.
    Execute(QStringLiteral("DELETE FROM s_sys_func WHERE func_uid = 'pm.updateappdata'"));
    // Counts from zero again, so that the refused drag can be checked for having sent no notice at
    // all.
    updates.clear();
    MessageRecorder messages;
    // Would take the start from 11:00 to 12:00. With the function's row gone the write is refused,
    // so 11:00 has to remain in the database and return in the agenda.
    drag(2);
    EXPECT_EQ(updates.count(), 0);
    // The count is asserted because the next line takes the first text, which an empty list does
    // not have.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_FALSE(messages.texts().first().isEmpty());
    EXPECT_EQ(StoredStart(Guid(1)), QDateTime(today, QTime(11, 0)));
    ASSERT_EQ(agenda->Model().ItemCount(), 1);
    EXPECT_EQ(agenda->Model().ItemAt(0).dtStart, QDateTime(today, QTime(11, 0)));
}

// Emits the list's signals directly in place of editing in its cells. The last argument is a
// reference that the window's handler fills before the emit returns: an empty text means saved,
// anything else is the error.
TEST_P(PMMgmtWindow, TheTaskListWritesBackOnlyTheChangedFieldAndRefusesAnotherType)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *tasks = Find<PucTaskList>(w, "ptlPM");
    ASSERT_NE(tasks, nullptr);
    // Starts with a text in it, which shows that a successful save clears the error instead of
    // leaving it untouched.
    QString error = QStringLiteral("left over");
    // The list uses its own short names: status here ends up in task_status, and subject below in
    // app_subject, depending on the type passed along.
    Q_EMIT tasks->TaskDataChanged(Guid(2), PTL_TYPE_TASK, QStringLiteral("<row><col name='status' value='1'/></row>"), error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT task_status FROM d_pm_task WHERE _guid_ = $1"), {Guid(2)}), QStringLiteral("1"));
    // The row sent held just the status, so the subject must still be the seeded one.
    EXPECT_EQ(Value(QStringLiteral("SELECT task_subject FROM d_pm_task WHERE _guid_ = $1"), {Guid(2)}), QStringLiteral("整理卷宗"));

    Q_EMIT tasks->TaskDataChanged(Guid(1), PTL_TYPE_APP, QStringLiteral("<row><col name='subject' value='改期'/></row>"), error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT app_subject FROM d_pm_appointment WHERE _guid_ = $1"), {Guid(1)}), QStringLiteral("改期"));

    // An unknown type comes back as error text for the list to handle, and the window shows no
    // message of its own for it. The menu signal below has no such argument, so there the refusal
    // appears as a message.
    Q_EMIT tasks->TaskDataChanged(Guid(2), PTL_TYPE_UNKNOWN, QStringLiteral("<row><col name='status' value='2'/></row>"), error);
    EXPECT_EQ(error, QStringLiteral("数据类型错误。"));

    MessageRecorder messages;
    Q_EMIT tasks->RowContextMenuClicked(PTL_MENU_VIEWTASK, Guid(2), PTL_TYPE_UNKNOWN, QString());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("无效的任务类型。")});
}

TEST_P(PMMgmtWindow, LaysOutEveryViewFrom500By400WithItsTextsWhole)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    ASSERT_NE(agenda, nullptr);
    // The last size is smaller than the content's minimum. The agenda's side and the list together
    // must still be at least 480 wide there, which leaves 20 of the 500 pixels for whatever else
    // takes up width.
    for (const QSize size : {QSize(500, 400), QSize(1000, 700), QSize(300, 200)}) {
        for (const qint32 type : {PAV_DAY, PAV_WORKWEEK, PAV_WEEK, PAV_MONTH}) {
            // Sizes and views multiply to twelve passes; the trace tells which of them a failure
            // belongs to.
            SCOPED_TRACE(std::to_string(size.width()) + " view " + std::to_string(type));
            w->resize(size);
            agenda->SetViewType(type);
            // Resizing and switching the view may only schedule a new layout. The events have to
            // run before texts and header widths are measured.
            QCoreApplication::processEvents();
            ExpectTextsUnclipped(w, {});
            const QFontMetrics fm(agenda->font());
            for (const auto &day : agenda->Layout().Days()) {
                // Columns without a caption have nothing to measure and are passed over.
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

// The agenda and the task list follow notices differently. The agenda takes the row that comes
// with the notice, so the first part needs nothing in the database. The task list loads again from
// the database, so the later parts change the table first and notify afterwards.
TEST_P(PMMgmtWindow, NoticesAddChangeAndRemoveSingleItemsAndReloadTheTasks)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    auto *tasks = Find<PucTaskList>(w, "ptlPM");
    ASSERT_TRUE(agenda && tasks);
    DataChangeListener *listener = PMListener();
    ASSERT_NE(listener, nullptr);
    QSignalSpy updates(listener, &DataChangeListener::DataUpdated);
    QString row = MeetingRow(Guid(9), QDate::currentDate());
    // No such appointment is stored. The second item can come only from the row handed over with
    // the notice.
    listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(9), &row);
    ASSERT_EQ(agenda->Model().ItemCount(), 2);

    // An update named in lower case changes the item and is not written back.
    row.replace(QStringLiteral("会见"), QStringLiteral("会见客户"));
    // The lower-case GUID must still find the item that was added in upper case.
    listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(9).toLower(), &row);
    // The listener emits DataUpdated for the notice sent here, hence one. If the changed item were
    // saved again, that save would send a second.
    EXPECT_EQ(updates.count(), 1) << "only the notice itself";
    // The seeded appointment keeps index 0, and the added one follows it.
    EXPECT_EQ(agenda->Model().ItemAt(1).sSubject, QStringLiteral("会见客户"));
    // One for an appointment the agenda does not hold changes nothing.
    listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(99), &row);
    EXPECT_EQ(agenda->Model().ItemCount(), 2);
    // A removal needs only the key, so no row is passed.
    listener->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(9));
    EXPECT_EQ(agenda->Model().ItemCount(), 1);

    // An appointment's notices reload the task list, which lists today's and later appointments.
    const QDateTime later(QDate::currentDate().addDays(1), QTime(14, 0));
    Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, app_to_time, emp_guid) "
                           "VALUES ($1, '会见', $2, $3, $4)"),
            {Guid(11), later, later.addSecs(3600), kAdminEmp});
    QString listed;
    // A plain insert sends no notice, so the list cannot know the row yet. This makes sure that
    // the check after the notice proves a reload.
    EXPECT_FALSE(tasks->GetDataItem(Guid(11), listed));
    row = MeetingRow(Guid(11), later.date());
    listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(11), &row);
    EXPECT_TRUE(tasks->GetDataItem(Guid(11), listed));
    // The row has to be gone before the notice is sent, as the reload would otherwise find and
    // list it again.
    Execute(QStringLiteral("DELETE FROM d_pm_appointment WHERE _guid_ = $1"), {Guid(11)});
    listener->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(11));
    EXPECT_FALSE(tasks->GetDataItem(Guid(11), listed));

    // A task notice reloads the list and selects the task.
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, emp_guid) VALUES ($1, '新任务', $2, $3)"),
            {Guid(10), QDateTime(QDate::currentDate(), QTime(7, 0)), kAdminEmp});
    // Just the key is passed; the task's texts come from the reload. The key is also what the
    // window uses to select the new task.
    listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_PMTASK, Guid(10));
    QString focused;
    ASSERT_TRUE(tasks->GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, Guid(10));
    // Editing a task needs a selected one, so the enabled button shows that the window's own state
    // followed the selection.
    EXPECT_TRUE(Find<QPushButton>(w, "cmdEditTask")->isEnabled());
}

// Changes both the items and the view while the window is hidden, then shows it. The boxes must be
// laid out for the seven days of the new view and not for the single day that was last visible.
TEST_P(PMMgmtWindow, AViewFirstShownAfterANoticeWhileHiddenShowsTheItemsOfItsDays)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    auto *tasks = Find<PucTaskList>(w, "ptlPM");
    ASSERT_TRUE(agenda && tasks);
    DataChangeListener *listener = PMListener();
    ASSERT_NE(listener, nullptr);
    // The order matters: hidden first, then the notice, then the change of view, and shown last,
    // so that neither change has a visible window to lay out.
    w->hide();
    const QDate today = QDate::currentDate();
    QString row = MeetingRow(Guid(9), today);
    listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_PMAPPOINTMENT, Guid(9), &row);
    Find<QAction>(w, "mAppV7")->trigger();
    w->show();
    QCoreApplication::processEvents();

    const PelkAgendaLayout &layout = agenda->Layout();
    ASSERT_EQ(layout.Days().size(), 7);
    // The layout counts slots of half an hour from midnight, so 10:00 must start at slot 20 and
    // 14:00 at slot 28.
    for (const auto &[guid, hour] : {std::pair{Guid(1), 10}, std::pair{Guid(9), 14}}) {
        SCOPED_TRACE(guid.toStdString());
        const PelkAgendaLayout::Box box = BoxOf(agenda, guid);
        EXPECT_EQ(box.dtDay, today);
        EXPECT_EQ(box.rect.top(), layout.SlotTop(hour * 2));
        // Today's place among the seven columns depends on the weekday, so the column is found by
        // its date.
        const auto column = std::find_if(layout.Days().cbegin(), layout.Days().cend(),
                                         [&](const auto &day) { return day.dtDay == today; });
        // The iterator is used on the next line, which an end iterator would not allow.
        ASSERT_NE(column, layout.Days().cend());
        // The centre is tested and not the edges, so borders and small gaps between box and column
        // do not matter.
        EXPECT_TRUE(column->body.contains(box.rect.center()));
    }
    QString xml;
    EXPECT_TRUE(tasks->GetDataItem(Guid(2), xml));
    EXPECT_TRUE(tasks->GetDataItem(Guid(1), xml));
}

TEST_P(PMMgmtWindow, TheTaskListHoldsLaterTasksAndTheFinishedDaysChosenAndANewTaskForALaterDay)
{
    // The three tasks are stored before the window opens, so its first load has to sort them:
    // tomorrow's open one and today's finished one are in, yesterday's finished one is out.
    const QDate today = QDate::currentDate();
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, emp_guid, create_emp_guid) "
                           "VALUES ($1, '明天到期', $2, $3, $3)"),
            {Guid(5), QDateTime(today.addDays(1), QTime(9, 0)), kAdminEmp});
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, task_status, emp_guid, "
                           "create_emp_guid) VALUES ($1, '昨天完成', $2, 2, $3, $3)"),
            {Guid(6), QDateTime(today.addDays(-1), QTime(9, 0)), kAdminEmp});
    // Stored finished now: finished yesterday, as far as the list can tell.
    Execute(QStringLiteral("UPDATE d_pm_task SET task_finish_time = $1 WHERE _guid_ = $2"),
            {QDateTime(today.addDays(-1), QTime(10, 0)), Guid(6)});
    // Unlike the task before it, this one keeps the finish time that storing gave it, so it counts
    // as finished today.
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, task_status, emp_guid, "
                           "create_emp_guid) VALUES ($1, '今天完成', $2, 2, $3, $3)"),
            {Guid(7), QDateTime(today, QTime(7, 0)), kAdminEmp});
    // The employees' list of the task dialog is the host's own, which its start-up registers.
    ASSERT_TRUE(host->GetLookupDataMgr()->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
        << host->GetLookupDataMgr()->GetLastError().toStdString();
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *tasks = Find<PucTaskList>(w, "ptlPM");
    auto *picker = Find<PelkMonthPicker>(w, "dtpPM");
    auto *menu = Find<PucMenuButton>(w, "cmdViewTask");
    ASSERT_TRUE(tasks && picker && menu);
    QString xml;
    EXPECT_TRUE(tasks->GetDataItem(Guid(5), xml)) << "due tomorrow";
    EXPECT_TRUE(tasks->GetDataItem(Guid(7), xml)) << "finished today";
    EXPECT_FALSE(tasks->GetDataItem(Guid(6), xml)) << "finished yesterday";
    ASSERT_NE(menu->Item(QStringLiteral("DONE1")), nullptr);
    // The filter for today's finished tasks is the default, which explains the three results
    // above.
    EXPECT_TRUE(menu->Item(QStringLiteral("DONE1"))->Checked());

    // Widens the filter to seven days. The list has to load again at once, since Guid(6) is looked
    // up right after.
    menu->Item(QStringLiteral("DONE7"))->Action()->trigger();
    EXPECT_TRUE(tasks->GetDataItem(Guid(6), xml)) << "finished in the last seven days";
    EXPECT_TRUE(menu->Item(QStringLiteral("DONE7"))->Checked());
    // The entries for finished days exclude one another, while the view mode in the same menu
    // forms a group of its own. Treating the whole menu as one group would clear CASE.
    EXPECT_FALSE(menu->Item(QStringLiteral("DONE1"))->Checked());
    EXPECT_TRUE(menu->Item(QStringLiteral("CASE"))->Checked()) << "the view mode's check stays";

    // 新建 on the day after tomorrow: the task is listed and selected.
    picker->SetSelection({{today.addDays(2), today.addDays(2)}});
    {
        MessageRecorder messages;
        // The driver has to exist before the click, because the dialog runs its own event loop and
        // the click returns only after it has closed. The function given here fills in the subject
        // and presses OK from inside that loop.
        ModalDriver driver({[](QDialog *d) {
            auto *subject = d->findChild<QLineEdit *>(QStringLiteral("txtSubject"));
            auto *ok = d->findChild<QPushButton *>(QStringLiteral("cmdOK"));
            // Leaves just this function on failure, not the test; the checks after the click still
            // run.
            ASSERT_TRUE(subject && ok);
            subject->setText(QStringLiteral("后天的任务"));
            ok->click();
        }});
        Find<QPushButton>(w, "cmdAddTask")->click();
        // Exactly one dialog must have come up. Without this check a button that opened nothing
        // would show only later, as a missing row.
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
    // The dialog made the GUID itself, so the test finds it by the subject typed in. Value gives
    // "<null>" when there is none.
    const QString made = Value(QStringLiteral("SELECT _guid_ FROM d_pm_task WHERE task_subject = '后天的任务'"));
    ASSERT_NE(made, QStringLiteral("<null>"));
    // Nothing entered a date in the dialog, so the start day can only come from the picker's
    // selection.
    EXPECT_EQ(Value(QStringLiteral("SELECT pelk_datetext(task_from_time) FROM d_pm_task WHERE _guid_ = $1"), {made}),
              pelk::conv::dateText(today.addDays(2)));
    EXPECT_TRUE(tasks->GetDataItem(made, xml));
    QString focused;
    ASSERT_TRUE(tasks->GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, made);
}

// An overdue task ticked done in the list today is one of today's finished tasks: it stays listed
// under "显示今天完成的任务", stamped finished now; ticked open again, its stamp goes.
TEST_P(PMMgmtWindow, AnOverdueTaskTickedDoneTodayStaysListedAndUntickedLosesItsFinishTime)
{
    const QDate today = QDate::currentDate();
    // Ran from five days ago until three days ago and was never finished. A list going by the
    // task's own dates would drop it once it is done; the finish time has to keep it there.
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, task_to_time, emp_guid, "
                           "create_emp_guid) VALUES ($1, '逾期的任务', $2, $3, $4, $4)"),
            {Guid(8), QDateTime(today.addDays(-5), QTime(9, 0)), QDateTime(today.addDays(-3), QTime(18, 0)), kAdminEmp});
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *tasks = Find<PucTaskList>(w, "ptlPM");
    auto *menu = Find<PucMenuButton>(w, "cmdViewTask");
    ASSERT_TRUE(tasks && menu);
    // The rest of the test depends on this filter, so it is made sure of and not assumed.
    ASSERT_TRUE(menu->Item(QStringLiteral("DONE1"))->Checked());
    QString xml;
    ASSERT_TRUE(tasks->GetDataItem(Guid(8), xml));
    // A finish time that is NULL reads as '-', which keeps it apart from the "<null>" that Value
    // gives for no result.
    const QString finished = QStringLiteral("SELECT COALESCE(pelk_datetimetext(task_finish_time), '-') FROM d_pm_task "
                                            "WHERE _guid_ = $1");

    // The stored time has whole seconds. Saved at 09:00:05.7 it reads 09:00:05, which is before
    // the moment the test began; one second of slack keeps such a stamp within the range.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QString error = QStringLiteral("left over");
    Q_EMIT tasks->TaskDataChanged(Guid(8), PTL_TYPE_TASK, QStringLiteral("<row><col name='status' value='2'/></row>"), error);
    EXPECT_EQ(error, QString());
    EXPECT_TRUE(tasks->GetDataItem(Guid(8), xml)) << "finished today";
    // Kept for the next step, which compares the time after a second save with this one.
    const QDateTime stamp = QDateTime::fromString(Value(finished, {Guid(8)}), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(stamp >= before && stamp <= QDateTime::currentDateTime()) << stamp.toString().toStdString();
    // A further change of the finished task keeps when it was finished.
    Q_EMIT tasks->TaskDataChanged(Guid(8), PTL_TYPE_TASK, QStringLiteral("<row><col name='subject' value='逾期已办'/></row>"),
                                  error);
    EXPECT_EQ(error, QString());
    // Storing the subject of a task that is already finished must not stamp it anew, or it would
    // move to the day of its latest change.
    EXPECT_EQ(Value(finished, {Guid(8)}), pelk::conv::dateTimeText(stamp));

    Q_EMIT tasks->TaskDataChanged(Guid(8), PTL_TYPE_TASK, QStringLiteral("<row><col name='status' value='1'/></row>"), error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Value(finished, {Guid(8)}), QStringLiteral("-"));
    EXPECT_TRUE(tasks->GetDataItem(Guid(8), xml)) << "open again";
    // Three saves were made: done, renamed and open again. Starting from 1 that gives 4; a save
    // that wrote twice, for instance once more for the finish time, would give a higher number.
    EXPECT_EQ(Value(QStringLiteral("SELECT row_version FROM d_pm_task WHERE _guid_ = $1"), {Guid(8)}), QStringLiteral("4"))
        << "each save raised the version once";
}

// Sends the context menu event twice, once over the appointment and once over free space. The menu
// is adapted to what lies under the pointer at each opening, so the second opening also shows that
// nothing of the first is left behind.
TEST_P(PMMgmtWindow, TheContextMenuSelectsTheItemAndOffersOnlyWhatItRefersTo)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    auto *menu = Find<QMenu>(w, "mApp");
    ASSERT_TRUE(agenda && menu);
    const QPoint onItem = BoxOf(agenda, Guid(1)).rect.topLeft() + QPoint(10, 5);
    QContextMenuEvent overItem(QContextMenuEvent::Mouse, onItem, agenda->mapToGlobal(onItem));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // The call returns with the menu prepared, and its entries can be read.
    QCoreApplication::sendEvent(agenda, &overItem);
    // No click came before, so the selection must come from the context menu event itself.
    EXPECT_EQ(agenda->Model().SelectedItems().size(), 1);
    EXPECT_TRUE(Find<QAction>(w, "mAppEdit")->isVisible());
    // Entries for a case or client that the appointment does not have are disabled, while those
    // that need an item at all are hidden when there is none, as the second half shows.
    EXPECT_FALSE(Find<QAction>(w, "mAppOpenCase")->isEnabled()) << "no case";
    EXPECT_FALSE(Find<QAction>(w, "mAppViewContact")->isEnabled()) << "no client";
    // Closed before the second event, so that this one meets no open menu.
    menu->hide();

    const QRect column = agenda->Layout().Days().first().body;
    // Slot 40 is 20:00, well below the appointment that ends at 11:00, and the point lies close to
    // the column's right edge.
    const QPoint empty(column.right() - 3, agenda->Layout().SlotTop(40) + 2);
    QContextMenuEvent overNothing(QContextMenuEvent::Mouse, empty, agenda->mapToGlobal(empty));
    QCoreApplication::sendEvent(agenda, &overNothing);
    // The item selected by the first event must not count any more: over free space there is
    // nothing to edit or delete, just something new to make.
    EXPECT_FALSE(Find<QAction>(w, "mAppEdit")->isVisible());
    EXPECT_FALSE(Find<QAction>(w, "mAppDel")->isVisible());
    EXPECT_TRUE(Find<QAction>(w, "mAppNew")->isVisible());
    menu->hide();
}

// Runs each test of the fixture once per database backend. A TEST_P without an instantiation would
// not run at all.
INSTANTIATE_TEST_SUITE_P(Backends, PMMgmtWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

namespace {

// Two deadlines beside the fixture's appointment: a hearing (timed) and a contract's expiry (all day),
// both important, with the subjects their kinds give.
class PMMgmtDeadlineWindow : public PMMgmtWindow
{
protected:
    void Seed() override
    {
        // The base rows come first, so the deadlines lie in the same day view as the ordinary
        // appointment and the tasks.
        PMMgmtWindow::Seed();
        const QDate today = QDate::currentDate();
        // Runs from 9:00 to 13:00 and so overlaps the seeded appointment. The priority of 10 is
        // what the agenda shows as PAI_HIGH, and losing it is one of the things the test looks
        // for.
        Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_type, app_subject, app_place, app_from_time, "
                               "app_to_time, emp_guid, create_emp_guid, app_priority, all_day_flag, app_appearance, "
                               "case_related_flag) VALUES ($1, 2, '开庭日期', '第三法庭', $2, $3, $4, $4, 10, 0, 1, 1)"),
                {Guid(3), QDateTime(today, QTime(9, 0)), QDateTime(today, QTime(13, 0)), kAdminEmp});
        // $2 is bound to both times, so start and end are the same midnight, and the all-day flag
        // alone makes it a whole day. Dropping the flag would leave an appointment of no length.
        Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_type, app_subject, remark, app_from_time, "
                               "app_to_time, emp_guid, create_emp_guid, app_priority, all_day_flag, app_appearance, "
                               "case_related_flag) VALUES ($1, 3, '合同到期日', '租赁合同', $2, $2, $3, $3, 10, 1, 1, 1)"),
                {Guid(4), QDateTime(today, QTime(0, 0)), kAdminEmp});
    }

    // A column name cannot be a bound parameter, so it is put into the statement's text; the
    // callers pass literals. The GUID stays a parameter.
    QString Stored(const char *column, const QString &sGUID)
    {
        return Value(QStringLiteral("SELECT %1 FROM d_pm_appointment WHERE _guid_ = $1").arg(QLatin1String(column)), {sGUID});
    }

    // Returns a copy of the item as the model holds it now, or nothing when the key is unknown.
    // After each edit or drag it has to be fetched again, as an earlier copy does not follow.
    std::optional<PelkAgendaItem> ItemOf(PelkAgenda *agenda, const QString &sGUID)
    {
        const auto id = agenda->Model().FindByKey(sGUID);
        return id ? agenda->Model().ItemById(*id) : std::nullopt;
    }

    // Double-clicks the item and presses 确定 in the dialog it opens, changing nothing.
    void EditUnchanged(PelkAgenda *agenda, const QString &sGUID)
    {
        const QPoint at = BoxOf(agenda, sGUID).rect.topLeft() + QPoint(10, 5);
        MessageRecorder messages;
        ModalDriver driver({[](QDialog *d) {
            auto *ok = d->findChild<QPushButton *>(QStringLiteral("cmdOK"));
            ASSERT_NE(ok, nullptr);
            ok->click();
        }});
        // The plain click selects the item, and the double click on the same point then opens it.
        // The driver has to be set up by then, because the dialog blocks until its OK is pressed.
        QTest::mouseClick(agenda, Qt::LeftButton, {}, at);
        QTest::mouseDClick(agenda, Qt::LeftButton, {}, at);
        // A miss is hard to explain from the count alone, so the message adds the position, the
        // agenda's size and the number of selected items.
        EXPECT_EQ(driver.shown, 1) << "at " << at.x() << "," << at.y() << " of " << agenda->width() << "x" << agenda->height()
                                   << " selected " << agenda->Model().SelectedItems().size();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
};

} // namespace

// Passes each deadline through the dialog without a change and then through a move. Either step
// could write defaults over the fields that a deadline gets from its kind, so the stored columns
// are checked as well as the item.
TEST_P(PMMgmtDeadlineWindow, ADeadlineEditedUnchangedThenDraggedKeepsItsSubjectImportanceAndAllDay)
{
    frmCHLPMMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *agenda = Find<PelkAgenda>(w, "calPM");
    ASSERT_NE(agenda, nullptr);
    const QDate today = QDate::currentDate();

    // The hearing: the notice of the edit shows the item as stored, and a drag writes only its times.
    ASSERT_NO_FATAL_FAILURE(EditUnchanged(agenda, Guid(3)));
    // Fetched after the dialog has closed, so it shows what the notice of that save made of the
    // item.
    auto hearing = ItemOf(agenda, Guid(3));
    ASSERT_TRUE(hearing);
    EXPECT_EQ(hearing->sSubject, QStringLiteral("开庭日期"));
    EXPECT_EQ(hearing->sLocation, QStringLiteral("第三法庭"));
    EXPECT_EQ(hearing->nImportance, PAI_HIGH);
    EXPECT_FALSE(hearing->bAllDay);
    {
        MessageRecorder messages;
        // Read again, since saving in the dialog has replaced the item's data and the layout may
        // have changed with it.
        const QRect box = BoxOf(agenda, Guid(3)).rect;
        const QPoint from = box.topLeft() + QPoint(10, 5);
        // Two slots of half an hour take the start from 9:00 to 10:00.
        const QPoint to = from + QPoint(0, 2 * agenda->Layout().SlotHeight());
        QTest::mousePress(agenda, Qt::LeftButton, {}, from);
        QTest::mouseMove(agenda, from + QPoint(0, 6));
        QTest::mouseMove(agenda, to);
        QTest::mouseRelease(agenda, Qt::LeftButton, {}, to);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(StoredStart(Guid(3)), QDateTime(today, QTime(10, 0)));
    // The write of a drag carries the key and the two times. These four columns would show if
    // anything else went along with them.
    EXPECT_EQ(Stored("app_subject", Guid(3)), QStringLiteral("开庭日期"));
    EXPECT_EQ(Stored("app_place", Guid(3)), QStringLiteral("第三法庭"));
    EXPECT_EQ(Stored("app_priority", Guid(3)), QStringLiteral("10"));
    EXPECT_EQ(Stored("all_day_flag", Guid(3)), QStringLiteral("0"));
    // The notice of the drag carries a row too, so the item is checked once more after it was
    // applied.
    hearing = ItemOf(agenda, Guid(3));
    ASSERT_TRUE(hearing);
    EXPECT_EQ(hearing->sSubject, QStringLiteral("开庭日期"));
    EXPECT_EQ(hearing->nImportance, PAI_HIGH);

    // The contract's expiry, moved a day on as the agenda hands a drag in: still all day.
    ASSERT_NO_FATAL_FAILURE(EditUnchanged(agenda, Guid(4)));
    auto expiry = ItemOf(agenda, Guid(4));
    ASSERT_TRUE(expiry);
    EXPECT_EQ(expiry->sSubject, QStringLiteral("合同到期日"));
    EXPECT_EQ(expiry->nImportance, PAI_HIGH);
    EXPECT_TRUE(expiry->bAllDay);
    // The change is made on a copy and handed to the model, which has the window write it as it
    // does after a drag with the mouse.
    PelkAgendaItem moved = *expiry;
    // Both ends move by the same day, so the appointment keeps its length.
    moved.dtStart = moved.dtStart.addDays(1);
    moved.dtEnd = moved.dtEnd.addDays(1);
    {
        MessageRecorder messages;
        agenda->Model().ChangeItem(moved);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
    // The whole-day start lies at midnight, so the date is enough to tell that it moved by one
    // day.
    EXPECT_EQ(Value(QStringLiteral("SELECT pelk_datetext(app_from_time) FROM d_pm_appointment WHERE _guid_ = $1"), {Guid(4)}),
              pelk::conv::dateText(today.addDays(1)));
    EXPECT_EQ(Stored("app_subject", Guid(4)), QStringLiteral("合同到期日"));
    EXPECT_EQ(Stored("remark", Guid(4)), QStringLiteral("租赁合同"));
    EXPECT_EQ(Stored("app_priority", Guid(4)), QStringLiteral("10"));
    // The flag has to survive both the dialog and the move; the item's times alone would not bring
    // it back.
    EXPECT_EQ(Stored("all_day_flag", Guid(4)), QStringLiteral("1"));
}

// A derived fixture is a suite of its own and needs its own instantiation. Only the tests declared
// with this fixture run here; those of the base are not repeated.
INSTANTIATE_TEST_SUITE_P(Backends, PMMgmtDeadlineWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
