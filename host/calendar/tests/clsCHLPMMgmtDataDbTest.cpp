// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window's data procedures on a seeded firm database of both backends, through the host's
// engine: the employee's appointments of the picked days in the agenda (none, a day, a week, a month,
// two blocks), the task list's open and recently finished items in both view modes, the selection kept after a reload, and
// the item procedures of the notices.
#include "HostDataDbFixture.h"

#include "clsCHLPMMgmtData.h"

#include "PelkAgendaModel.h"

#include "MessageRecorder.h"
#include "PcuGeneralItems.h"
#include "PucTaskList.h"

#include "PelkConvert.h"

namespace {

// Rows of this second employee sit at times the tests ask for, so a query that forgets to filter
// by the logged-on employee shows up as an extra subject.
const QString kColleague = QStringLiteral("{0A550000-0000-0000-0000-E00000000002}");
// A fixed week far from today, Monday 10 to Sunday 16 March 2025.
const QDate kMonday(2025, 3, 10);

// Minutes default to zero, so at(wed, 14) is Wednesday 14:00:00.
QDateTime at(const QDate &day, int h, int m = 0)
{
    return QDateTime(day, QTime(h, m));
}

// Logs on as the admin employee, seeds appointments and tasks through SQL, and wires the data
// object to an agenda model and a task list so that the tests can read results from those two.
class PMMgmtDataOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        HostDataOnFirmDatabase::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // seeding would go on without a usable database.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        const QDate today = QDate::currentDate();
        App(QStringLiteral("今日开庭"), kAdminEmp, at(today, 10), at(today, 11));
        App(QStringLiteral("周一会见"), kAdminEmp, at(kMonday, 9), at(kMonday, 10));
        App(QStringLiteral("周三开庭"), kAdminEmp, at(kMonday.addDays(2), 14), at(kMonday.addDays(2), 16));
        // The all-day item runs from midnight to the next midnight, 12 March 00:00 to 13 March
        // 00:00, and is stored after the 14:00 item of the same day although the agenda has to
        // list it first.
        App(QStringLiteral("周三全天"), kAdminEmp, at(kMonday.addDays(2), 0), at(kMonday.addDays(3), 0), 1);
        App(QStringLiteral("周日下午"), kAdminEmp, at(kMonday.addDays(6), 15), at(kMonday.addDays(6), 16));
        // This item starts at 23:00 on 31 March and ends after midnight, so a block ending on 31
        // March must reach to the end of that day. The next row, on 1 April at 09:00, must stay
        // out of the same block.
        App(QStringLiteral("月末深夜"), kAdminEmp, at(QDate(2025, 3, 31), 23), at(QDate(2025, 4, 1), 1));
        App(QStringLiteral("四月"), kAdminEmp, at(QDate(2025, 4, 1), 9), at(QDate(2025, 4, 1), 10));
        App(QStringLiteral("同事的"), kColleague, at(kMonday.addDays(2), 9), at(kMonday.addDays(2), 10));
        // No appointment block in the tests reaches this item, but the task list has to show it
        // for every span because it is still open and lies ahead.
        App(QStringLiteral("明年"), kAdminEmp, at(today.addYears(1), 9), at(today.addYears(1), 10));
        Task(QStringLiteral("旧任务"), kAdminEmp, at(QDate(2020, 1, 2), 9));
        Task(QStringLiteral("今日到期"), kAdminEmp, at(today, 8));
        Task(QStringLiteral("下月任务"), kAdminEmp, at(today.addMonths(1), 8));
        Task(QStringLiteral("同事任务"), kColleague, at(today, 8));
        data.SetHostObj(host.get());
        data.SetAgenda(&agenda);
        // The loader hands the XML and the key to select on to the task list. The list's last
        // error is copied after both success and failure, so why always reflects this load.
        data.SetTaskListLoader([this](const QString &xml, const QString &sel, QString &why) {
            const bool done = tasks.LoadWellFormatData(xml, sel);
            why = tasks.GetLastError();
            return done;
        });
        data.InitAgenda();
    }

    // Stores one appointment and remembers its guid under the subject. Subjects must be unique
    // within a test: a second insert into the hash would replace the first guid, and the checks
    // that look rows up by subject would lose the older row.
    void App(const QString &subject, const QString &emp, const QDateTime &from, const QDateTime &to, int allDay = 0)
    {
        // The counter is padded to twelve decimal digits and shared with Task. The nine
        // appointments of SetUp end in 000000000001 to 000000000009, and the first task gets
        // {B0000000-0000-0000-0000-000000000010}.
        const QString guid = QStringLiteral("{A0000000-0000-0000-0000-%1}").arg(++m_count, 12, 10, QLatin1Char('0'));
        // Appearance 3 and priority 10 are the same for all rows stored here; the first test
        // expects PAB_BUSY and PAI_HIGH on an item loaded from one.
        Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, app_to_time, emp_guid, "
                               "all_day_flag, app_appearance, app_priority) VALUES ($1, $2, $3, $4, $5, $6, 3, 10)"),
                {guid, subject, from, to, emp, allDay});
        guids.insert(subject, guid);
    }

    // A finished task is stamped finished as it is stored; finished moves the stamp.
    void Task(const QString &subject, const QString &emp, const QDateTime &from, int status = 0,
              const QDateTime &to = {}, const QDateTime &finished = {})
    {
        const QString guid = QStringLiteral("{B0000000-0000-0000-0000-%1}").arg(++m_count, 12, 10, QLatin1Char('0'));
        // A time not given is stored as none.
        Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, task_to_time, emp_guid, "
                               "task_status) VALUES ($1, $2, %1, %2, $3, $4)")
                    .arg(from.isValid() ? QStringLiteral("'") + pelk::conv::dateTimeText(from) + u'\'' : QStringLiteral("NULL"),
                         to.isValid() ? QStringLiteral("'") + pelk::conv::dateTimeText(to) + u'\'' : QStringLiteral("NULL")),
                {guid, subject, emp, status});
        if (finished.isValid())
            Execute(QStringLiteral("UPDATE d_pm_task SET task_finish_time = $1 WHERE _guid_ = $2"), {finished, guid});
        guids.insert(subject, guid);
    }

    // Subjects come in the agenda's own order, so comparing this list checks the sorting as well
    // as the selection.
    QStringList Subjects() const
    {
        QStringList subjects;
        for (qint32 i = 0; i < agenda.ItemCount(); ++i)
            subjects.append(agenda.ItemAt(i).sSubject);
        return subjects;
    }

    // Members are destroyed in reverse order, so data goes before the agenda it points to and the
    // task list its loader calls. Keep data declared after both.
    PelkAgendaModel agenda;
    PucTaskList tasks;
    clsCHLPMMgmtData data;
    QHash<QString, QString> guids;
    MessageRecorder messages;

private:
    int m_count = 0;
};

} // namespace

// Each row loads into the same agenda, so a load must replace what the previous one left: the
// month row fills in five items and the two-block row after it must leave one.
TEST_P(PMMgmtDataOnFirmDatabase, AppointmentsOfTheFirstBlockWithTheLastDayWhole)
{
    using B = clsCHLPMMgmtData::Block;
    struct Row
    {
        const char *name;
        QList<B> blocks;
        QStringList subjects;
    };
    const QDate wed = kMonday.addDays(2);
    // An empty block list stands for today. In the week row a limit at Sunday 00:00 would lose the
    // 15:00 item, so the end date counts as a whole day. The colleague's Wednesday 09:00 item is
    // in range for three of the rows and expected in none.
    const Row rows[] = {
        {"no selection: today", {}, {QStringLiteral("今日开庭")}},
        {"a day", {{wed, wed}}, {QStringLiteral("周三全天"), QStringLiteral("周三开庭")}},
        {"a week, 15:00 on its last day included", {{kMonday, kMonday.addDays(6)}},
         {QStringLiteral("周一会见"), QStringLiteral("周三全天"), QStringLiteral("周三开庭"), QStringLiteral("周日下午")}},
        {"a month, up to its last evening", {{QDate(2025, 3, 1), QDate(2025, 3, 31)}},
         {QStringLiteral("周一会见"), QStringLiteral("周三全天"), QStringLiteral("周三开庭"), QStringLiteral("周日下午"),
          QStringLiteral("月末深夜")}},
        {"two blocks: the first only", {{kMonday, kMonday}, {wed, wed}}, {QStringLiteral("周一会见")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(data.LoadAppointments(row.blocks)) << data.GetLastError().toStdString();
        EXPECT_EQ(Subjects(), row.subjects);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    // The stored fields reach the item.
    ASSERT_TRUE(data.LoadAppointments({{wed, wed}}));
    qint32 id = 0;
    // Fatal on purpose: the item looked up by this id is dereferenced below without a further
    // check.
    ASSERT_TRUE(data.FindEventID(guids.value(QStringLiteral("周三开庭")), id));
    const auto item = agenda.ItemById(id);
    EXPECT_EQ(item->dtStart, at(wed, 14));
    EXPECT_EQ(item->dtEnd, at(wed, 16));
    EXPECT_EQ(item->nBusyStatus, PAB_BUSY);
    EXPECT_EQ(item->nImportance, PAI_HIGH);
    ASSERT_TRUE(data.FindEventID(guids.value(QStringLiteral("周三全天")), id));
    EXPECT_TRUE(agenda.ItemById(id)->bAllDay);
}

// Open tasks whatever their dates; finished tasks by when they were finished, so that an overdue task
// finished today is today's; open appointments that end within the days or later, not the years of
// meetings past that stay open unless ticked; finished appointments by their end.
TEST_P(PMMgmtDataOnFirmDatabase, TheTaskListShowsOpenTasksTheAppointmentsAheadAndTheRecentlyFinished)
{
    const QDate today = QDate::currentDate();
    const QDateTime now = QDateTime::currentDateTime();
    // Started five days ago and due two days ago, but the stamp set on storing is today's, so even
    // the one-day span must show it. The next row does the same for status -100, which counts as
    // finished too.
    Task(QStringLiteral("今天完成"), kAdminEmp, at(today.addDays(-5), 9), 2, at(today.addDays(-2), 18));
    Task(QStringLiteral("今天取消"), kAdminEmp, at(today.addDays(-4), 7), -100);
    // Starts today but was finished yesterday: missing from the one-day span and present in the
    // seven-day span, so the finish stamp decides and not the start.
    Task(QStringLiteral("昨天完成"), kAdminEmp, at(today, 9), 2, {}, at(today.addDays(-1), 17));
    // The edge of the week: the span counts today, so 7 days reach back to today minus 6, the very
    // day of this finish.
    Task(QStringLiteral("上周完成"), kAdminEmp, at(today.addDays(-9), 9), 2, at(today.addDays(-6), 18),
         at(today.addDays(-6), 19));
    // Both dates are today, yet a finish one year back keeps it out of all three spans.
    Task(QStringLiteral("去年完成"), kAdminEmp, at(today, 9), 2, at(today, 10), now.addYears(-1));
    Task(QStringLiteral("无日期"), kAdminEmp, QDateTime());
    Task(QStringLiteral("同事完成"), kColleague, at(today, 7), 2);
    App(QStringLiteral("昨天会见"), kAdminEmp, at(today.addDays(-1), 9), at(today.addDays(-1), 10));
    // Inserted directly because App always stores an end time. Without one the start has to place
    // the item: three days back is outside the one-day span and inside the seven-day span. The
    // guid is chosen by hand, clear of the counter's values.
    Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, emp_guid, app_appearance) "
                           "VALUES ('{A0000000-0000-0000-0000-00000000FFFF}', '三天前无结束', $1, $2, 3)"),
            {at(today.addDays(-3), 9), kAdminEmp});
    guids.insert(QStringLiteral("三天前无结束"), QStringLiteral("{A0000000-0000-0000-0000-00000000FFFF}"));
    // One month back is at most 31 days, and 32 days counting today reach exactly that far, so
    // only the longest span shows this finished appointment.
    App(QStringLiteral("上月完成的会见"), kAdminEmp, at(today.addMonths(-1), 9), at(today.addMonths(-1), 10));
    Execute(QStringLiteral("UPDATE d_pm_appointment SET app_status = 2 WHERE app_subject = '上月完成的会见'"));
    // Expected for every span. The list also holds the unfinished appointments of today and next
    // year, while the open ones of March 2025 must not appear.
    const QList<const char *> open = {"旧任务", "今日到期", "下月任务", "无日期", "今日开庭", "明年"};
    struct Row
    {
        const char *name;
        qint32 days;
        QList<const char *> finished;
    };
    const Row rows[] = {{"today's", 1, {"今天完成", "今天取消"}},
                        {"a week's", 7, {"今天完成", "今天取消", "昨天完成", "上周完成", "昨天会见", "三天前无结束"}},
                        {"a month's", 32,
                         {"今天完成", "今天取消", "昨天完成", "上周完成", "昨天会见", "三天前无结束", "上月完成的会见"}}};
    tasks.show();
    for (const Row &row : rows) {
        for (const PTL_VIEW_MODE_ENUM mode : {PTL_VIEW_GROUPBYCASE, PTL_VIEW_NOGROUP}) {
            SCOPED_TRACE(std::string(row.name) + " mode " + std::to_string(mode));
            // The span and the view mode are set before the load, which has to honour both.
            data.SetFinishedDays(row.days);
            tasks.SetViewMode(mode);
            // The key passed here is checked as the focused item below. It belongs to an open
            // task, so it is present in every span and can take the focus each time.
            ASSERT_TRUE(data.LoadTaskList(guids.value(QStringLiteral("下月任务")), true)) << data.GetLastError().toStdString();
            EXPECT_EQ(tasks.ViewMode(), mode);
            QString xml;
            QStringList shown;
            // Asks the list for every guid the fixture knows, so a seeded row shown by mistake is
            // named in the failure. The hash has no fixed order, hence the sorting of both lists
            // before they are compared.
            for (auto it = guids.cbegin(); it != guids.cend(); ++it) {
                if (tasks.GetDataItem(it.value(), xml))
                    shown.append(it.key());
            }
            QStringList expected;
            for (const char *subject : open + row.finished)
                expected.append(QString::fromUtf8(subject));
            shown.sort();
            expected.sort();
            EXPECT_EQ(shown, expected);
            // The loop above cannot notice an item listed twice or under a guid the fixture does
            // not know; the count does.
            EXPECT_EQ(tasks.DataCount(), expected.size()) << "the items, not the group rows";
            QString focused;
            ASSERT_TRUE(tasks.GetFocusedDataItemKey(focused));
            EXPECT_EQ(focused, guids.value(QStringLiteral("下月任务")));
        }
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// Selecting through the data object works by guid and only for items on the first shown day, here
// Monday, whereas the agenda itself selects any item by id. The reload restores a selection under
// the narrower rule.
TEST_P(PMMgmtDataOnFirmDatabase, AReloadKeepsTheSelectionOnlyForTheFirstShownDay)
{
    agenda.SetViewType(PAV_WEEK);
    ASSERT_TRUE(data.LoadAppointments({{kMonday, kMonday.addDays(6)}}));
    ASSERT_TRUE(data.SelectAppEvent(guids.value(QStringLiteral("周一会见"))));
    EXPECT_EQ(data.GetSelectedAppGUID(), guids.value(QStringLiteral("周一会见")));
    ASSERT_TRUE(data.LoadAppointments({{kMonday, kMonday.addDays(6)}}));
    EXPECT_EQ(data.GetSelectedAppGUID(), guids.value(QStringLiteral("周一会见")));

    // Wednesday's item is shown but not on the first day: selected by the user, gone after a reload.
    qint32 id = 0;
    ASSERT_TRUE(data.FindEventID(guids.value(QStringLiteral("周三开庭")), id));
    ASSERT_TRUE(agenda.SelectItem(id));
    EXPECT_FALSE(data.SelectAppEvent(guids.value(QStringLiteral("周三开庭"))));
    // Selected again so that the reload starts with Wednesday's item selected, whatever the
    // refused call before it left behind.
    ASSERT_TRUE(agenda.SelectItem(id));
    ASSERT_TRUE(data.LoadAppointments({{kMonday, kMonday.addDays(6)}}));
    EXPECT_EQ(data.GetSelectedAppGUID(), QString());
    EXPECT_FALSE(data.GetSelectedEvent().has_value());
}

TEST_P(PMMgmtDataOnFirmDatabase, NoticesFindTheItemWithoutRegardToCaseAndTheUpdateIsSuppressed)
{
    ASSERT_TRUE(data.LoadAppointments({{kMonday, kMonday.addDays(6)}}));
    const QString guid = guids.value(QStringLiteral("周三开庭"));
    qint32 id = 0;
    // The stored guid starts with the letter A, which is what makes the lower-case form differ
    // from it.
    ASSERT_TRUE(data.FindEventID(guid.toLower(), id));

    QList<bool> suppressed;
    // Agenda and test live in one thread, so the slot runs inside the update and reads the flag at
    // the moment of the signal. It must be true there and false again once UpdateAppEvent has
    // returned.
    QObject::connect(&agenda, &PelkAgendaModel::ItemChanged, &agenda,
                     [&](const PelkAgendaItem &) { suppressed.append(data.Suppressed()); });
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), guid);
    row.Add(QStringLiteral("app_subject"), QStringLiteral("改期开庭"));
    row.Add(QStringLiteral("app_from_time"), QStringLiteral("2025-03-12 15:00:00"));
    row.Add(QStringLiteral("app_to_time"), QStringLiteral("2025-03-12 17:00:00"));
    // An appearance that is not a number must not stop the update; the new subject and start are
    // still expected below.
    row.Add(QStringLiteral("app_appearance"), QStringLiteral("x"));
    ASSERT_TRUE(data.UpdateAppEvent(guid.toLower(), row)) << data.GetLastError().toStdString();
    // One entry: subject, start and end change together and must give a single signal, not one for
    // each field.
    EXPECT_EQ(suppressed, QList<bool>{true});
    EXPECT_FALSE(data.Suppressed());
    // The id found before the update still leads to the item, so the update changes it in place
    // instead of replacing it.
    EXPECT_EQ(agenda.ItemById(id)->sSubject, QStringLiteral("改期开庭"));
    EXPECT_EQ(agenda.ItemById(id)->dtStart, at(kMonday.addDays(2), 15));

    // False with an empty error means that the item is not in the agenda. A caller has to look at
    // the error text to tell this from a failure.
    EXPECT_FALSE(data.UpdateAppEvent(QStringLiteral("{00000000-0000-0000-0000-0000000000FF}"), row));
    EXPECT_EQ(data.GetLastError(), QString()) << "an unknown item is no error";

    PcuGeneralItems added;
    added.Add(QStringLiteral("_guid_"), QStringLiteral("{A0000000-0000-0000-0000-0000000000AA}"));
    added.Add(QStringLiteral("app_subject"), QStringLiteral("新预约"));
    added.Add(QStringLiteral("app_from_time"), QStringLiteral("2025-03-11 09:00:00"));
    added.Add(QStringLiteral("app_to_time"), QStringLiteral("2025-03-11 10:00:00"));
    const qint32 before = agenda.ItemCount();
    EXPECT_TRUE(data.AddAppEvent(added));
    EXPECT_EQ(agenda.ItemCount(), before + 1);
    // Added in upper case and deleted in lower case. The repeated delete must return false because
    // the item is already gone.
    EXPECT_TRUE(data.DeleteAppEvent(QStringLiteral("{a0000000-0000-0000-0000-0000000000aa}")));
    EXPECT_EQ(agenda.ItemCount(), before);
    EXPECT_FALSE(data.DeleteAppEvent(QStringLiteral("{a0000000-0000-0000-0000-0000000000aa}")));
    EXPECT_EQ(suppressed.size(), 1) << "adding and deleting report no change";
}

// The agenda may only be changed once the read has succeeded. If it were emptied first, the Monday
// item would be missing after the failed load.
TEST_P(PMMgmtDataOnFirmDatabase, AFailingReadShowsItsErrorAndKeepsTheAgenda)
{
    ASSERT_TRUE(data.LoadAppointments({{kMonday, kMonday}}));
    // Taking the definition out of the engine makes the next appointment read fail while the rest
    // of the setup stays intact.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("pm.getpmdatabydate_applist")));
    EXPECT_FALSE(data.LoadAppointments({{kMonday, kMonday.addDays(6)}}));
    EXPECT_EQ(Subjects(), QStringList{QStringLiteral("周一会见")});
    // Fatal because first() needs a non-empty list. Exactly one message is expected, so the error
    // must not be shown twice.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_FALSE(messages.texts().first().isEmpty());
}

// Every test above runs once per backend, so the SQL written in the fixture and the tests has to
// be valid for both.
INSTANTIATE_TEST_SUITE_P(Backends, PMMgmtDataOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
