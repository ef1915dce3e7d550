// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of the desktop and the side bar on a seeded database of either backend: an employee's
// top and overdue tasks and appointments, one case as a list row, and the employee's cases in
// progress. Dates are relative to the moment the test runs.
#include "FirmDbFuncTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace firmdbtest;

namespace {

// kEmp is the employee the lists are asked for. kOther owns the rows that must stay out of them,
// and kApprover appears only as the approver of one case.
const QString kEmp = QStringLiteral("{DE5C0000-0000-0000-0000-0000000000E1}");
const QString kOther = QStringLiteral("{DE5C0000-0000-0000-0000-0000000000E2}");
const QString kApprover = QStringLiteral("{DE5C0000-0000-0000-0000-0000000000E3}");
const QString kCustomer = QStringLiteral("{DE5C0000-0000-0000-0000-0000000000C1}");
const QString kCase = QStringLiteral("{DE5C0000-0000-0000-0000-0000000000A1}");

// The columns of the task list, in name order.
const QStringList kTaskColumns{
    QStringLiteral("_guid_"),        QStringLiteral("case_guid"),     QStringLiteral("customer_guid"),
    QStringLiteral("data_type"),     QStringLiteral("from_time_str"), QStringLiteral("place"),
    QStringLiteral("priority"),      QStringLiteral("read_flag"),     QStringLiteral("related_case"),
    QStringLiteral("related_customer"), QStringLiteral("remark"),     QStringLiteral("status"),
    QStringLiteral("subject"),       QStringLiteral("to_time_str")};

// In name order like the task columns, since columnsOf() is compared with the list as it stands.
// The test of the cases to close inserts one more column at a fixed position, so a change here has
// to be followed there.
const QStringList kCaseColumns{QStringLiteral("_guid_"),          QStringLiteral("case_id"),
                               QStringLiteral("case_name"),       QStringLiteral("case_status"),
                               QStringLiteral("case_type"),       QStringLiteral("charge_emp_guid"),
                               QStringLiteral("charge_emp_name"), QStringLiteral("statusname"),
                               QStringLiteral("typename")};

// A task or appointment of the tables below; a null time is none.
struct Item
{
    // Also stored as the subject, by which the tests recognise the rows in the answer. It should
    // therefore be unique within a table of items.
    const char *name;
    // Chooses the table: d_pm_appointment if true, d_pm_task if false.
    bool appointment;
    QString emp;
    // 0 and 1 are used for open items, 2 for done and -100 for cancelled ones.
    qint64 status;
    QDateTime from;
    QDateTime to;
};

// Provides employees, a customer and one case, and a clock reading that the whole test shares.
// Tasks and appointments live in two tables; add() stores either kind from one description, so
// that a single table of items can check how the functions merge them.
class FirmDbDesktopFuncTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        const auto emp = [this](const QString &guid, const QString &id, const QString &name) {
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {guid, id, name});
        };
        emp(kEmp, QStringLiteral("E1"), QStringLiteral("张明"));
        emp(kOther, QStringLiteral("E2"), QStringLiteral("李华"));
        emp(kApprover, QStringLiteral("E3"), QStringLiteral("王主任"));
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name) VALUES ($1, 'K1', $2)"),
                {kCustomer, QStringLiteral("华南贸易有限公司")});
        // This case exists in every test of the fixture. Its lead is kEmp and its status 30, so
        // the list of cases to close holds it before the test adds any.
        addCase(kCase, QStringLiteral("2024-0001"), QStringLiteral("合同纠纷"), 30, kEmp, kOther);
        // Taken after the inserts and cut to whole seconds, so that no fraction is stored. today
        // is derived from the same reading rather than from a second one, so both agree on the
        // date even close to midnight.
        now = QDateTime::currentDateTime();
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        today = QDateTime(now.date(), QTime(0, 0));
    }

    // The type is fixed at 2, which the readers show as 非诉讼事务. Without an approver the default
    // empty QVariant stores none.
    void addCase(const QString &guid, const QString &id, const QString &name, qint64 status, const QString &lead,
                 const QString &creator, const QVariant &approver = {})
    {
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, charge_emp_guid, "
                               "create_emp_guid, need_approval_emp_guid) VALUES ($1, $2, $3, $4, 2, $5, $6, $7)"),
                {guid, id, name, status, lead, creator, approver});
    }

    // Stores a null time as no value, which the functions must treat differently from a time that
    // has passed.
    static QVariant time(const QDateTime &value) { return value.isNull() ? QVariant() : QVariant(value); }

    // Adds the item under a GUID of its own, which it answers.
    QString add(const Item &item)
    {
        // The counter is raised first and padded to 12 decimal digits, so the first item gets the
        // GUID ending in 000000000001. Tasks and appointments share the counter, so no GUID occurs
        // in both tables.
        const QString guid = QStringLiteral("{DE5C0000-0000-0000-0000-%1}").arg(++m_items, 12, 10, QLatin1Char('0'));
        if (item.appointment)
            execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, emp_guid, app_status, app_subject, "
                                   "app_from_time, app_to_time) VALUES ($1, $2, $3, $4, $5, $6)"),
                    {guid, item.emp, item.status, QString::fromUtf8(item.name), time(item.from), time(item.to)});
        else {
            // A task inserted as done or cancelled gets its finish time set back by the statement
            // after this one, to its end or, without one, its start. "done yesterday" thus
            // finishes at 00:01 yesterday and stays out of today's list. With neither date the
            // finish time is left without a value.
            execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, emp_guid, task_status, task_subject, task_from_time, "
                                   "task_to_time) VALUES ($1, $2, $3, $4, $5, $6)"),
                    {guid, item.emp, item.status, QString::fromUtf8(item.name), time(item.from), time(item.to)});
            // Stored finished now: finished at its planned end, as the firm's history.
            execute(QStringLiteral("UPDATE d_pm_task SET task_finish_time = COALESCE(task_to_time, task_from_time) "
                                   "WHERE _guid_ = $1 AND task_status IN (2, -100)"),
                    {guid});
        }
        return guid;
    }

    // Shortens the call for functions with a single parameter. It hides the base class method of
    // the same name, which is why that one has to be called with its class name.
    std::vector<Row> rows(const QString &function, const QString &param, const QString &value)
    {
        return FirmDbFuncTest::rows(function, Params{{param, value}});
    }

    // The subjects of the rows, in the order answered.
    static QStringList subjects(const std::vector<Row> &answer)
    {
        // Keeps the order of the rows, so a comparison with an expected list checks the sorting as
        // well.
        QStringList list;
        for (const Row &row : answer)
            list.append(row.at(QStringLiteral("subject")));
        return list;
    }

    QDateTime now;
    QDateTime today;
    // GoogleTest creates a new fixture object for each test, so the numbering starts again at 1
    // every time.
    qint32 m_items = 0;
};

} // namespace

// Mixes tasks and appointments of two employees. Open ones count whatever their dates, done ones
// only if they were done today, cancelled ones not at all.
TEST_P(FirmDbDesktopFuncTest, TopItemsAreTheOpenOnesAndThoseDoneToday)
{
    const QDateTime none;
    // Inserted out of order on purpose of the sorting: the answer runs by start time, from 30 days
    // ago to next week, and the item without a start comes last. "done, no dates" has nothing that
    // places it on today, so it is left out.
    const Item items[] = {
        {"open, no start", false, kEmp, 1, none, none},
        {"open next week", false, kEmp, 0, today.addDays(7), today.addDays(7).addSecs(3600)},
        {"app today", true, kEmp, 0, today.addSecs(14 * 3600), today.addSecs(15 * 3600)},
        {"open last month", false, kEmp, 1, today.addDays(-30), today.addDays(-29)},
        {"done, ends today", false, kEmp, 2, today.addDays(-2), today.addSecs(60)},
        {"done app, today, no end", true, kEmp, 2, today.addSecs(60), none},
        {"done yesterday", false, kEmp, 2, today.addDays(-1), today.addDays(-1).addSecs(60)},
        {"done, no dates", false, kEmp, 2, none, none},
        {"cancelled today", false, kEmp, -100, today.addSecs(60), today.addSecs(120)},
        {"cancelled app", true, kEmp, -100, today.addSecs(60), none},
        {"someone else's", false, kOther, 0, today.addSecs(60), none},
        {"someone else's app", true, kOther, 1, today.addSecs(60), none},
    };
    for (const Item &item : items)
        add(item);
    // Done today, whatever its dates: ticked done now.
    const QString ticked = add({"overdue, ticked done today", false, kEmp, 0, today.addDays(-5), today.addDays(-3)});
    execute(QStringLiteral("UPDATE d_pm_task SET task_status = 2 WHERE _guid_ = $1"), {ticked});
    EXPECT_EQ(subjects(rows(QStringLiteral("pm.gettoptaskitemsbyemp"), QStringLiteral("empguid"), kEmp)),
              (QStringList{QStringLiteral("open last month"), QStringLiteral("overdue, ticked done today"),
                           QStringLiteral("done, ends today"),
                           QStringLiteral("done app, today, no end"), QStringLiteral("app today"),
                           QStringLiteral("open next week"), QStringLiteral("open, no start")}));
    // The employee GUID is a value, never SQL.
    EXPECT_TRUE(rows(QStringLiteral("pm.gettoptaskitemsbyemp"), QStringLiteral("empguid"), QStringLiteral("x' OR '1'='1"))
                    .empty());
    // An empty GUID matches no one; it does not stand for every employee.
    EXPECT_TRUE(rows(QStringLiteral("pm.gettoptaskitemsbyemp"), QStringLiteral("empguid"), QString()).empty());
}

// An item is overdue only if it is open and has an end that lies in the past. The start plays no
// part.
TEST_P(FirmDbDesktopFuncTest, OverdueItemsAreOpenItemsWhoseEndHasPassed)
{
    const QDateTime none;
    // Two items lie on either side of the present: an end 120 seconds ago counts, one 3600 seconds
    // ahead does not. The expected order follows the end: two days ago, yesterday 00:00, yesterday
    // 01:00, two minutes ago. A task that began 20 days ago but has no end is not overdue.
    const Item items[] = {
        {"open task ended two days ago", false, kEmp, 0, today.addDays(-3), today.addDays(-2)},
        {"app in process ended yesterday", true, kEmp, 1, today.addDays(-1), today.addDays(-1).addSecs(3600)},
        {"open task ended two minutes ago", false, kEmp, 1, now.addSecs(-3600), now.addSecs(-120)},
        {"open task ends in an hour", false, kEmp, 0, now.addSecs(-3600), now.addSecs(3600)},
        // A deadline without a time (00:00) is the whole day.
        {"open task due today without a time", false, kEmp, 0, today, today},
        {"open task due yesterday without a time", false, kEmp, 0, today.addDays(-1), today.addDays(-1)},
        {"open task started long ago, no end", false, kEmp, 0, today.addDays(-20), none},
        {"done task ended yesterday", false, kEmp, 2, today.addDays(-2), today.addDays(-1)},
        {"cancelled app ended yesterday", true, kEmp, -100, today.addDays(-2), today.addDays(-1)},
        {"someone else's overdue app", true, kOther, 0, today.addDays(-2), today.addDays(-1)},
    };
    for (const Item &item : items)
        add(item);
    EXPECT_EQ(subjects(rows(QStringLiteral("pm.getoverduetaskitemsbyemp"), QStringLiteral("empguid"), kEmp)),
              (QStringList{QStringLiteral("open task ended two days ago"),
                           QStringLiteral("open task due yesterday without a time"),
                           QStringLiteral("app in process ended yesterday"), QStringLiteral("open task ended two minutes ago")}));
    EXPECT_TRUE(rows(QStringLiteral("pm.getoverduetaskitemsbyemp"), QStringLiteral("empguid"),
                     QStringLiteral("x' OR '1'='1"))
                    .empty());
}

// Stores one item of each kind and compares complete rows, so that both tables must answer under
// the same column names.
TEST_P(FirmDbDesktopFuncTest, TaskRowsCarryTheColumnsOfTheTaskList)
{
    // The 30 seconds are there to be dropped: 09:05:30 has to appear as "09:05".
    const QDateTime from(now.date(), QTime(9, 5, 30));
    // The task has a case and a customer but no end. The list must add their names to the GUIDs
    // and show the missing end as an empty string.
    execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, emp_guid, task_status, task_priority, task_subject, "
                           "task_place, remark, task_from_time, task_to_time, case_guid, customer_guid, read_flag) "
                           "VALUES ('{T1}', $1, 0, 10, '起草答辩状', '办公室', '备注', $2, NULL, $3, $4, 1)"),
            {kEmp, from, kCase, kCustomer});
    // The appointment leaves out case, customer, remark and read flag, which must come back as
    // empty strings and "0". Starting two days earlier puts it before the task, and its end one
    // hour later makes it overdue.
    execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, emp_guid, app_status, app_priority, app_subject, "
                           "app_place, app_from_time, app_to_time) "
                           "VALUES ('{A1}', $1, 1, -10, '开庭', '第一法庭', $2, $3)"),
            {kEmp, from.addDays(-2), from.addDays(-2).addSecs(3600)});
    const QString day = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString before = now.date().addDays(-2).toString(QStringLiteral("yyyy-MM-dd"));

    const auto top = rows(QStringLiteral("pm.gettoptaskitemsbyemp"), QStringLiteral("empguid"), kEmp);
    ASSERT_EQ(top.size(), 2u);
    // data_type tells the kinds apart: "2" for an appointment, "1" for a task. The end is the
    // start plus 3600 seconds, so 09:05 becomes 10:05.
    const Row expectedApp{{QStringLiteral("_guid_"), QStringLiteral("{A1}")},
                          {QStringLiteral("data_type"), QStringLiteral("2")},
                          {QStringLiteral("status"), QStringLiteral("1")},
                          {QStringLiteral("priority"), QStringLiteral("-10")},
                          {QStringLiteral("read_flag"), QStringLiteral("0")},
                          {QStringLiteral("subject"), QStringLiteral("开庭")},
                          {QStringLiteral("from_time_str"), before + QStringLiteral(" 09:05")},
                          {QStringLiteral("to_time_str"), before + QStringLiteral(" 10:05")},
                          {QStringLiteral("place"), QStringLiteral("第一法庭")},
                          {QStringLiteral("case_guid"), QString()},
                          {QStringLiteral("related_case"), QString()},
                          {QStringLiteral("customer_guid"), QString()},
                          {QStringLiteral("related_customer"), QString()},
                          {QStringLiteral("remark"), QString()}};
    const Row expectedTask{{QStringLiteral("_guid_"), QStringLiteral("{T1}")},
                           {QStringLiteral("data_type"), QStringLiteral("1")},
                           {QStringLiteral("status"), QStringLiteral("0")},
                           {QStringLiteral("priority"), QStringLiteral("10")},
                           {QStringLiteral("read_flag"), QStringLiteral("1")},
                           {QStringLiteral("subject"), QStringLiteral("起草答辩状")},
                           {QStringLiteral("from_time_str"), day + QStringLiteral(" 09:05")},
                           {QStringLiteral("to_time_str"), QString()},
                           {QStringLiteral("place"), QStringLiteral("办公室")},
                           {QStringLiteral("case_guid"), kCase},
                           {QStringLiteral("related_case"), QStringLiteral("合同纠纷")},
                           {QStringLiteral("customer_guid"), kCustomer},
                           {QStringLiteral("related_customer"), QStringLiteral("华南贸易有限公司")},
                           {QStringLiteral("remark"), QStringLiteral("备注")}};
    EXPECT_EQ(columnsOf(top[0]), kTaskColumns);
    EXPECT_EQ(top[0], expectedApp);
    EXPECT_EQ(top[1], expectedTask);
    // The overdue reader answers the same row shape.
    const auto overdue = rows(QStringLiteral("pm.getoverduetaskitemsbyemp"), QStringLiteral("empguid"), kEmp);
    // Only the appointment is overdue, as the task has no end.
    ASSERT_EQ(overdue.size(), 1u);
    EXPECT_EQ(overdue[0], expectedApp);
}

// Reads the case of SetUp, then one with gaps, then values that match none.
TEST_P(FirmDbDesktopFuncTest, CaseItemByGuidIsOneRowOrNone)
{
    const auto found = rows(QStringLiteral("case.getcaseitembyguid"), QStringLiteral("guid"), kCase);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(columnsOf(found[0]), kCaseColumns);
    // The status 30 and the type 2 come back both as numbers and as names, and the lead's name is
    // found through the GUID of kEmp.
    EXPECT_EQ(found[0], (Row{{QStringLiteral("_guid_"), kCase},
                             {QStringLiteral("case_id"), QStringLiteral("2024-0001")},
                             {QStringLiteral("case_name"), QStringLiteral("合同纠纷")},
                             {QStringLiteral("case_status"), QStringLiteral("30")},
                             {QStringLiteral("statusname"), QStringLiteral("办理中")},
                             {QStringLiteral("case_type"), QStringLiteral("2")},
                             {QStringLiteral("typename"), QStringLiteral("非诉讼事务")},
                             {QStringLiteral("charge_emp_guid"), kEmp},
                             {QStringLiteral("charge_emp_name"), QStringLiteral("张明")}}));
    // A draft without a number or a lead still reads.
    addCase(QStringLiteral("{DRAFT}"), QString(), QStringLiteral("草稿卷宗"), 10, QString(), kEmp);
    // No employee belongs to the empty lead. The row must still be answered, with an empty name; a
    // join that demanded an employee would lose it.
    const auto draft = rows(QStringLiteral("case.getcaseitembyguid"), QStringLiteral("guid"), QStringLiteral("{DRAFT}"));
    ASSERT_EQ(draft.size(), 1u);
    EXPECT_EQ(draft[0].at(QStringLiteral("statusname")), QStringLiteral("草稿"));
    EXPECT_EQ(draft[0].at(QStringLiteral("charge_emp_name")), QString());

    // An unknown GUID, an empty one and text with quotes all have to give no row at all.
    for (const QString &unknown : {QStringLiteral("{DE5C0000-0000-0000-0000-00000000FFFF}"), QString(),
                                   QStringLiteral("x' OR '1'='1")}) {
        SCOPED_TRACE(unknown.toStdString());
        EXPECT_TRUE(rows(QStringLiteral("case.getcaseitembyguid"), QStringLiteral("guid"), unknown).empty());
    }
}

// A case belongs in the list if kEmp leads it or created it and its status is one of those in
// progress.
TEST_P(FirmDbDesktopFuncTest, CasesToCloseAreTheEmployeesCasesInProgress)
{
    // One case to add. listed tells whether its name joins the expected answer.
    struct CaseRow
    {
        const char *name;
        qint64 status;
        QString lead;
        QString creator;
        bool listed;
    };
    // The statuses 20 and 60, and 30 from SetUp, count as in progress; 10, 40, 50 and 1000 do not,
    // even though kEmp both leads and created those cases. The last row has a listed status but
    // belongs to kOther in both roles.
    const CaseRow cases[] = {
        {"led, new", 20, kEmp, kOther, true},
        {"created, restored", 60, kOther, kEmp, true},
        {"draft", 10, kEmp, kEmp, false},
        {"closed", 40, kEmp, kEmp, false},
        {"filed", 50, kEmp, kEmp, false},
        {"cancelled", 1000, kEmp, kEmp, false},
        {"someone else's", 30, kOther, kOther, false},
    };
    QStringList expected{QStringLiteral("合同纠纷")}; // case 2024-0001, led by kEmp, in process
    // Number 1 is taken by the case of SetUp. The loop raises n before using it, so the first
    // added case is 2024-0002 with a GUID ending in 0102.
    qint32 n = 1;
    for (const CaseRow &c : cases) {
        ++n;
        // Only the first added case, with n equal to 2, gets an approver, so the approver's name
        // can be checked on one known row. The numbers rise with the insertion, so the expected
        // names stand in the order of the case numbers.
        addCase(QStringLiteral("{DE5C0000-0000-0000-0000-0000000001%1}").arg(n, 2, 10, QLatin1Char('0')),
                QStringLiteral("2024-%1").arg(n, 4, 10, QLatin1Char('0')), QString::fromUtf8(c.name), c.status,
                c.lead, c.creator, n == 2 ? QVariant(kApprover) : QVariant());
        if (c.listed)
            expected.append(QString::fromUtf8(c.name));
    }
    const auto answer = rows(QStringLiteral("case.getcaselist_toclose"), QStringLiteral("empguid"), kEmp);
    QStringList names;
    for (const Row &row : answer)
        names.append(row.at(QStringLiteral("case_name")));
    EXPECT_EQ(names, expected);
    // The checks below index the second and third row, so the test has to end here if they are
    // missing.
    ASSERT_EQ(answer.size(), 3u);
    QStringList columns = kCaseColumns;
    // Position 7 lies between charge_emp_name and statusname, which keeps the list in name order.
    columns.insert(7, QStringLiteral("need_approval_emp_name"));
    EXPECT_EQ(columnsOf(answer[1]), columns);
    // answer[1] is "led, new" with the approver. answer[2] is "created, restored": it is listed
    // because kEmp created it, but the name shown is that of its lead, kOther.
    EXPECT_EQ(answer[1].at(QStringLiteral("need_approval_emp_name")), QStringLiteral("王主任"));
    EXPECT_EQ(answer[1].at(QStringLiteral("statusname")), QStringLiteral("新建"));
    EXPECT_EQ(answer[1].at(QStringLiteral("typename")), QStringLiteral("非诉讼事务"));
    EXPECT_EQ(answer[2].at(QStringLiteral("charge_emp_name")), QStringLiteral("李华"));
    EXPECT_TRUE(rows(QStringLiteral("case.getcaselist_toclose"), QStringLiteral("empguid"), QStringLiteral("x' OR '1'='1"))
                    .empty());
}

// Supplies the backends as parameters and names each run after its backend, so a failure shows on
// which of them it happened.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbDesktopFuncTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
