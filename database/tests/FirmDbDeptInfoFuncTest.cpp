// SPDX-License-Identifier: GPL-3.0-or-later
// The department and employee window's reads and its in-place rename, the role window's list and the
// notice window's list, on a seeded database of either backend through the engine. The seeded administrator is an employee
// without a department.
#include "FirmDbFuncTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace firmdbtest;

namespace {

// Keys fixed in the test let the expected lists name rows directly. D1 to D3 are departments and
// E1 to E4 employees; SetUp inserts all seven, so a changed constant carries through to both the
// stored row and the expectation.
const QString kLitigation = QStringLiteral("{DE970000-0000-0000-0000-0000000000D1}");
const QString kContracts = QStringLiteral("{DE970000-0000-0000-0000-0000000000D2}");
const QString kEmpty = QStringLiteral("{DE970000-0000-0000-0000-0000000000D3}");
const QString kLead = QStringLiteral("{DE970000-0000-0000-0000-0000000000E1}");
const QString kClerk = QStringLiteral("{DE970000-0000-0000-0000-0000000000E2}");
const QString kNoDept = QStringLiteral("{DE970000-0000-0000-0000-0000000000E3}");
// kNoDept is stored with no department at all, kGoneDept with a department GUID that no d_dept row
// has. The employee list has to treat the two alike when it is asked for people without a
// department, yet still find kGoneDept by the GUID it stores.
const QString kGoneDept = QStringLiteral("{DE970000-0000-0000-0000-0000000000E4}");
// SetUp does not insert this row: it comes with the seeded database, so the GUID has to stay equal
// to the seeded one. The employee lists below expect it ahead of the employees added here.
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");

// Puts a small tree of departments and four employees on top of the seeded database before each
// test. Renames go through the engine, while their effect is read from the table itself, so a
// faulty list function cannot hide a faulty update.
class FirmDbDeptInfoFuncTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only leaves that function. The macro makes this one
        // return too, so that no insert runs on a fixture that was not fully set up.
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        // The parent is a QVariant so that a top department can be stored with no parent value, by
        // passing an empty one.
        const auto dept = [this](const QString &guid, const QVariant &parent, const QString &id, const QString &name) {
            execute(QStringLiteral("INSERT INTO d_dept (_guid_, _pguid_, dept_id, dept_name) VALUES ($1, $2, $3, $4)"),
                    {guid, parent, id, name});
        };
        // The child's number D02 lies between the two top departments D01 and D03. Sorting by
        // number alone would give D01, D02, D03, while the list by levels gives D01, D03, D02, so
        // the two orders can be told apart.
        dept(kLitigation, QVariant(), QStringLiteral("D01"), QStringLiteral("诉讼部"));
        dept(kContracts, kLitigation, QStringLiteral("D02"), QStringLiteral("合同部"));
        dept(kEmpty, QVariant(), QStringLiteral("D03"), QStringLiteral("行政部"));
        // Type 3, the job title, the entry date 2020-03-01, the speciality and the empty remark
        // are the same for each employee. The comparison of a whole employee row further down
        // relies on these values.
        const auto emp = [this](const QString &guid, const QString &id, const QString &name, const QVariant &dept) {
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, dept_guid, job_title, "
                                   "enter_date, good_at, remark) VALUES ($1, $2, $3, 3, $4, '律师', $5, '诉讼', '')"),
                    {guid, id, name, dept, QDate(2020, 3, 1)});
        };
        // Each employee stands for one case of the list: in a top department, in its child, in
        // none, and in one that does not exist. 行政部 stays without employees on purpose of the
        // empty answer.
        emp(kLead, QStringLiteral("E01"), QStringLiteral("张明"), kLitigation);
        emp(kClerk, QStringLiteral("E02"), QStringLiteral("李华"), kContracts);
        emp(kNoDept, QStringLiteral("E03"), QStringLiteral("王芳"), QVariant());
        emp(kGoneDept, QStringLiteral("E04"), QStringLiteral("赵强"), QStringLiteral("{DE970000-0000-0000-0000-00000000DEAD}"));
    }

    // Answers one column of a function that must give exactly one row. The size check records a
    // failure but does not leave the method, so the placeholder is what keeps front() from being
    // called on an empty vector.
    QString flag(const QString &function, const Params &params, const QString &name)
    {
        const std::vector<Row> answer = rows(function, params, true);
        EXPECT_EQ(answer.size(), 1u) << function.toStdString();
        return answer.empty() ? QStringLiteral("<no row>") : answer.front().at(name);
    }

    // Renames through "dept.updateitem" with a data row of the columns given.
    bool update(const QString &guid, const Params &columns)
    {
        // The GUID travels as a parameter and the columns as a data row in XML, so the department
        // to change and the values to write stay apart. A column can therefore be tried without
        // touching the choice of the row.
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), guid);
        PcuGeneralItems row;
        for (const auto &[name, value] : columns)
            row.Add(name, value);
        QString rowXml;
        EXPECT_TRUE(row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")));
        // The result is handed back instead of being asserted, because most calls in the update
        // test expect a refusal.
        return m_engine.SimpleUpdateDataItem(QStringLiteral("dept.updateitem"), &params, rowXml);
    }

    // Reads d_dept with plain SQL and joins number and name into one string, ordered by number.
    // After SetUp it is "D01=诉讼部,D02=合同部,D03=行政部", so one comparison shows both that the intended
    // row changed and that the others did not.
    QString deptNames()
    {
        QStringList names;
        for (auto rs = m_conn->execute(QStringLiteral("SELECT dept_id, dept_name FROM d_dept ORDER BY dept_id"));
             !rs->atEnd(); rs->moveNext())
            names.append(rs->field(0).value().toString() + u'=' + rs->field(1).value().toString());
        return names.join(u',');
    }

    // A notice published at the given time (none: not published).
    void notice(const QString &subject, qint64 type, const QDateTime &published, const QDateTime &from = {},
                const QDateTime &to = {})
    {
        // A null time becomes an empty QVariant, so the column is stored without a value. This is
        // how a notice stays unpublished or has no event time.
        const auto time = [](const QDateTime &value) { return value.isNull() ? QVariant() : QVariant(value); };
        // The due time is derived from the publishing time: published today means due in 30 days,
        // which the test reads back as s_due_date. For an unpublished notice the sum stays null as
        // well. The creator is kLead, so the list must find the name 张明 through that GUID.
        execute(QStringLiteral("INSERT INTO d_pm_info (info_type, info_subject, publish_time, info_from_time, "
                               "info_to_time, create_emp_guid, publisher, due_time) VALUES ($1, $2, $3, $4, $5, $6, "
                               "'张明', $7)"),
                {type, subject, time(published), time(from), time(to), kLead, time(published.addDays(30))});
    }

    // Reduces the answer to its subjects but keeps their order, so that comparing with an expected
    // list checks the selection and the sorting at once. Both dates are passed as ISO text.
    QStringList notices(const QString &type, const QString &from, const QString &to)
    {
        return column(rows(QStringLiteral("pm.getinfolist"), {{QStringLiteral("infotype"), type},
                                                              {QStringLiteral("fromdate"), from},
                                                              {QStringLiteral("todate"), to}}),
                      QStringLiteral("info_subject"));
    }
};

} // namespace

// Checks the plain case with the three departments of SetUp: the columns, the order by levels and
// the parent of each row.
TEST_P(FirmDbDeptInfoFuncTest, DeptListAnswersTheTree)
{
    const std::vector<Row> answer = rows(QStringLiteral("dept.getdeptlist"), {});
    // This has to be an assertion that ends the test, since the next check takes answer[0].
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(columnsOf(answer[0]), (QStringList{QStringLiteral("_guid_"), QStringLiteral("_pguid_"),
                                                 QStringLiteral("dept_id"), QStringLiteral("dept_name"),
                                                 QStringLiteral("emp_guid"), QStringLiteral("remark")}));
    // Parents first: the top departments by number, then their children.
    EXPECT_EQ(column(answer, QStringLiteral("dept_name")),
              (QStringList{QStringLiteral("诉讼部"), QStringLiteral("行政部"), QStringLiteral("合同部")}));
    // A missing parent reads as an empty string. The third row is 合同部, whose parent kLitigation
    // stands in the first row.
    EXPECT_EQ(column(answer, QStringLiteral("_pguid_")), (QStringList{QString(), QString(), kLitigation}));
}

// Adds six departments to the three of SetUp, so the answer has nine rows. Their numbers A01 to
// A06 sort before D01 to D03, which makes visible that numbers order rows only within a level.
TEST_P(FirmDbDeptInfoFuncTest, DeptListPlacesEveryParentBeforeItsChildren)
{
    // A child numbered before its parent, three levels, an orphan and a loop of two.
    const QString kFirst = QStringLiteral("{DE970000-0000-0000-0000-0000000000F1}");
    const QString kSecond = QStringLiteral("{DE970000-0000-0000-0000-0000000000F2}");
    const QString kThird = QStringLiteral("{DE970000-0000-0000-0000-0000000000F3}");
    const QString kOrphan = QStringLiteral("{DE970000-0000-0000-0000-0000000000F4}");
    const QString kLoopA = QStringLiteral("{DE970000-0000-0000-0000-0000000000F5}");
    const QString kLoopB = QStringLiteral("{DE970000-0000-0000-0000-0000000000F6}");
    const auto dept = [this](const QString &guid, const QString &parent, const QString &id, const QString &name) {
        execute(QStringLiteral("INSERT INTO d_dept (_guid_, _pguid_, dept_id, dept_name) VALUES ($1, $2, $3, $4)"),
                {guid, parent, id, name});
    };
    // The numbers run against the tree: the department of the third level has A01, its parent A02
    // and the top one A03. A list sorted by number would show the grandchild first.
    dept(kThird, kSecond, QStringLiteral("A01"), QStringLiteral("三级部"));
    dept(kSecond, kFirst, QStringLiteral("A02"), QStringLiteral("二级部"));
    // QString() is passed as the parent here, where SetUp passes an empty QVariant. Both have to
    // be listed as top departments.
    dept(kFirst, QString(), QStringLiteral("A03"), QStringLiteral("一级部"));
    // The parent of this one has no row in d_dept. It must not drop out of the list, and its
    // dangling parent GUID must not be answered, as the reader of the tree would look for it in
    // vain.
    dept(kOrphan, QStringLiteral("{DE970000-0000-0000-0000-00000000DEAD}"), QStringLiteral("A04"), QStringLiteral("孤立部"));
    // Each of the two names the other as its parent, so neither can be reached from a top
    // department. A walk down from the top alone would lose both; they have to appear once each,
    // after the other rows.
    dept(kLoopA, kLoopB, QStringLiteral("A05"), QStringLiteral("循环甲"));
    dept(kLoopB, kLoopA, QStringLiteral("A06"), QStringLiteral("循环乙"));

    const std::vector<Row> answer = rows(QStringLiteral("dept.getdeptlist"), {});
    // Level by level: top A03, A04, D01, D03; then A02 and D02; then A01; at the end the loop with
    // A05 and A06.
    EXPECT_EQ(column(answer, QStringLiteral("_guid_")),
              (QStringList{kFirst, kOrphan, kLitigation, kEmpty, kSecond, kContracts, kThird, kLoopA, kLoopB}));
    // The orphan and the loop stand at the top; the others keep their parents.
    EXPECT_EQ(column(answer, QStringLiteral("_pguid_")),
              (QStringList{QString(), QString(), QString(), QString(), kFirst, kLitigation, kSecond, QString(),
                           QString()}));
    // Each parent is listed before its child.
    QStringList seen;
    // The GUID of a row is noted only after its parent was looked up, so a parent listed later, or
    // a row that named itself as parent, would fail. Rows with an empty parent pass without a
    // look-up.
    for (const Row &row : answer) {
        const QString parent = row.at(QStringLiteral("_pguid_"));
        EXPECT_TRUE(parent.isEmpty() || seen.contains(parent)) << row.at(QStringLiteral("dept_name")).toStdString();
        seen.append(row.at(QStringLiteral("_guid_")));
    }
}

// Runs one function with different values of "guid", which may be a department, the word ALL or
// empty, and then compares one complete row.
TEST_P(FirmDbDeptInfoFuncTest, EmployeeListByDepartmentAllOrWithoutOne)
{
    // One call: the text that marks it in a failure, the value for "guid" and the employees
    // expected, in order.
    struct Case
    {
        const char *name;
        QString guid;
        QStringList employees;
    };
    // The empty value selects by absence: no department stored, or one without a row in d_dept. A
    // GUID selects by the stored value, whether or not the department exists. So kGoneDept is
    // expected both for the empty value and for the missing department's GUID, while kNoDept is
    // expected only for the first of the two.
    const Case cases[] = {
        {"a department: its own employees, not those of its children", kLitigation, {kLead}},
        {"a child department", kContracts, {kClerk}},
        {"a department without employees", kEmpty, {}},
        {"every employee", QStringLiteral("ALL"), {kAdminEmp, kLead, kClerk, kNoDept, kGoneDept}},
        {"without a department or with one that is gone", QString(), {kAdminEmp, kNoDept, kGoneDept}},
        {"an unknown department", QStringLiteral("{DE970000-0000-0000-0000-00000000DEAD}"), {kGoneDept}},
        {"\"all\" is no keyword in other letters", QStringLiteral("all"), {}},
        {"the value is never SQL", QStringLiteral("x' OR '1'='1"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // "empguid" is kLead in each case, while the expected lists also hold employees of other
        // departments and of none. The answer is thus not narrowed to the department of that
        // employee.
        const std::vector<Row> answer =
            rows(QStringLiteral("dept.getdeptemplist2"), {{QStringLiteral("empguid"), kLead}, {QStringLiteral("guid"), c.guid}});
        EXPECT_EQ(column(answer, QStringLiteral("_guid_")), c.employees);
    }
    // kContracts is used because it has a single employee, so the answer can be compared as one
    // whole row.
    const std::vector<Row> answer =
        rows(QStringLiteral("dept.getdeptemplist2"), {{QStringLiteral("empguid"), kLead}, {QStringLiteral("guid"), kContracts}});
    ASSERT_EQ(answer.size(), 1u);
    // Comparing the complete row also catches a column too many or too few. The stored type 3
    // comes back both as the text "3" and as its name 律师, the date without a time, and the contact
    // that was not set as an empty string.
    const Row expected{{QStringLiteral("_guid_"), kClerk},          {QStringLiteral("dept_guid"), kContracts},
                       {QStringLiteral("contact_guid"), QString()}, {QStringLiteral("icon_emp_type"), QStringLiteral("3")},
                       {QStringLiteral("emp_type_name"), QStringLiteral("律师")},
                       {QStringLiteral("emp_id"), QStringLiteral("E02")}, {QStringLiteral("emp_name"), QStringLiteral("李华")},
                       {QStringLiteral("job_title"), QStringLiteral("律师")},
                       {QStringLiteral("enter_date"), QStringLiteral("2020-03-01")},
                       {QStringLiteral("dept_name"), QStringLiteral("合同部")}, {QStringLiteral("good_at"), QStringLiteral("诉讼")},
                       {QStringLiteral("remark"), QString()}};
    EXPECT_EQ(answer.front(), expected);
}

// Covers three functions that answer a question with a flag of "1" or "0". A negative answer is
// still a row, which flag() insists on.
TEST_P(FirmDbDeptInfoFuncTest, ChecksAnswerOneRow)
{
    // The column is part of the case because the functions differ in it: in_flag for the
    // membership, used_flag for the names.
    struct Case
    {
        const char *name;
        QString function;
        Params params;
        QString column;
        QString expected;
    };
    const QString inDept = QStringLiteral("emp.isindept");
    const QString used = QStringLiteral("dept.isnameused");
    const QString usedExcept = QStringLiteral("dept.isnameusedexcept");
    // kClerk belongs to 合同部, a child of 诉讼部, and still counts as no member of the parent:
    // membership is not inherited. For the name 合同部 the excluded GUID decides: leaving out
    // kContracts, its owner, gives "0", leaving out kLitigation gives "1".
    const Case cases[] = {
        {"member", inDept, {{QStringLiteral("guid"), kLead}, {QStringLiteral("deptguid"), kLitigation}}, QStringLiteral("in_flag"), QStringLiteral("1")},
        {"member of the child only", inDept, {{QStringLiteral("guid"), kClerk}, {QStringLiteral("deptguid"), kLitigation}}, QStringLiteral("in_flag"), QStringLiteral("0")},
        {"unknown employee", inDept, {{QStringLiteral("guid"), QStringLiteral("{X}")}, {QStringLiteral("deptguid"), kLitigation}}, QStringLiteral("in_flag"), QStringLiteral("0")},
        {"name taken", used, {{QStringLiteral("name"), QStringLiteral("合同部")}}, QStringLiteral("used_flag"), QStringLiteral("1")},
        {"name free", used, {{QStringLiteral("name"), QStringLiteral("刑事部")}}, QStringLiteral("used_flag"), QStringLiteral("0")},
        {"name with a quote", used, {{QStringLiteral("name"), QStringLiteral("' OR '1'='1")}}, QStringLiteral("used_flag"), QStringLiteral("0")},
        {"own name", usedExcept, {{QStringLiteral("name"), QStringLiteral("合同部")}, {QStringLiteral("excludeguid"), kContracts}}, QStringLiteral("used_flag"), QStringLiteral("0")},
        {"another's name", usedExcept, {{QStringLiteral("name"), QStringLiteral("合同部")}, {QStringLiteral("excludeguid"), kLitigation}}, QStringLiteral("used_flag"), QStringLiteral("1")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(flag(c.function, c.params, c.column), c.expected) << c.name;
}

// The steps build on each other: the first rename succeeds, and each later attempt is refused, so
// the same three names are expected from then on. Moving a step changes what the following ones
// have to expect.
TEST_P(FirmDbDeptInfoFuncTest, UpdateWritesOnlyTheNameAndTheIndexRefusesADuplicate)
{
    EXPECT_TRUE(update(kContracts, {{QStringLiteral("dept_name"), QStringLiteral("公司业务部")}}))
        << m_engine.GetLastError().toStdString();
    EXPECT_EQ(deptNames(), QStringLiteral("D01=诉讼部,D02=公司业务部,D03=行政部"));
    // Another department's name: the unique index refuses it and nothing changes.
    EXPECT_FALSE(update(kContracts, {{QStringLiteral("dept_name"), QStringLiteral("诉讼部")}}));
    // A refusal must leave an error text behind, since the window has nothing else to tell the
    // user why the name was not taken.
    EXPECT_FALSE(m_engine.GetLastError().isEmpty());
    EXPECT_EQ(deptNames(), QStringLiteral("D01=诉讼部,D02=公司业务部,D03=行政部"));
    // No column beyond the name is writable here.
    EXPECT_FALSE(update(kContracts, {{QStringLiteral("dept_id"), QStringLiteral("D99")}}));
    // The row still has the number D02, so the refused column did not reach the table.
    EXPECT_EQ(deptNames(), QStringLiteral("D01=诉讼部,D02=公司业务部,D03=行政部"));
    // A department removed meanwhile: no row changes, and the call says so.
    EXPECT_FALSE(update(QStringLiteral("{DE970000-0000-0000-0000-00000000DEAD}"),
                        {{QStringLiteral("dept_name"), QStringLiteral("新部门")}}));
    EXPECT_FALSE(m_engine.GetLastError().isEmpty());
    // The table still has three rows: an update for an unknown GUID does not create a department.
    EXPECT_EQ(deptNames(), QStringLiteral("D01=诉讼部,D02=公司业务部,D03=行政部"));
}

// Adds a third role that is older than the seeded ones, so that its place in the answer is
// certain.
TEST_P(FirmDbDeptInfoFuncTest, RoleListAnswersEveryRoleOldestFirstWithItsCreationMinute)
{
    // The year 2000 puts the role ahead of the seeded ones, the missing description checks how an
    // absent value is read, and the five seconds show whether the time is cut to the minute.
    execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_, _desc_, build_in_flag, _create_time_) "
                           "VALUES ($1, '文员', NULL, 0, $2)"),
            {QStringLiteral("{DE970000-0000-0000-0000-0000000000C1}"), QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5))});
    const std::vector<Row> answer = rows(QStringLiteral("role.getlist"), {});
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(columnsOf(answer[0]), (QStringList{QStringLiteral("_desc_"), QStringLiteral("_guid_"),
                                                 QStringLiteral("_name_"), QStringLiteral("build_in_flag"),
                                                 QStringLiteral("s_create_time")}));
    // The seeded roles share their creation time.
    QStringList names = column(answer, QStringLiteral("_name_"));
    // The added role is taken off the front first. The other two have equal times, which leaves
    // their order open, so both lists are sorted before they are compared.
    EXPECT_EQ(names.takeFirst(), QStringLiteral("文员"));
    names.sort();
    QStringList seeded{QStringLiteral("普通用户"), QStringLiteral("系统管理员")};
    seeded.sort();
    EXPECT_EQ(names, seeded);
    // Stored as 03:04:05, answered as 03:04: the seconds are dropped.
    EXPECT_EQ(answer[0].at(QStringLiteral("s_create_time")), QStringLiteral("2000-01-02 03:04"));
    EXPECT_EQ(answer[0].at(QStringLiteral("_desc_")), QString());
    EXPECT_EQ(column(answer, QStringLiteral("build_in_flag")),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")}));
    // A time such as "2000-01-02 03:04" has 16 characters. For the seeded roles only this length
    // is checked, because their creation time is not known to the test.
    for (const Row &row : answer)
        EXPECT_EQ(row.at(QStringLiteral("s_create_time")).size(), 16) << row.at(QStringLiteral("_name_")).toStdString();
}

// Publishes notices close to the edges of a day and asks for them by type and by a range of dates
// that includes both its first and its last day.
TEST_P(FirmDbDeptInfoFuncTest, NoticesByTypeAndWholePublishingDays)
{
    // The date is read once, and the notices as well as the requested ranges are derived from it.
    // They keep fitting together even if the day changes while the test runs.
    const QDate today = QDate::currentDate();
    const QDateTime midnight(today, QTime(0, 0));
    // This notice is expected at whatever hour the test runs, also before 15:00, because the range
    // counts days and not the present moment. It is the only one with an event time, two days
    // ahead from 09:00 to 11:00.
    notice(QStringLiteral("today 15:00"), 1, midnight.addSecs(15 * 3600), midnight.addDays(2).addSecs(9 * 3600),
           midnight.addDays(2).addSecs(11 * 3600));
    // The next lines sit around midnight: 60 seconds after it is 00:01 today, 60 seconds before it
    // is 23:59 yesterday. Midnight of tomorrow is the first moment that a range ending today must
    // leave out.
    notice(QStringLiteral("announcement today"), 2, midnight.addSecs(60));
    notice(QStringLiteral("yesterday 23:59"), 1, midnight.addSecs(-60));
    notice(QStringLiteral("last year"), 3, midnight.addDays(-365));
    notice(QStringLiteral("tomorrow"), 1, midnight.addDays(1));
    // Without a publishing time the notice lies in no range, so none of the cases expects it.
    notice(QStringLiteral("not published"), 1, {});
    const QString day = today.toString(Qt::ISODate);
    const QString yesterday = today.addDays(-1).toString(Qt::ISODate);
    // A first day long before the other dates, so that the range has in effect no lower limit and
    // includes the notice of last year.
    const QString founding = QStringLiteral("1949-10-01");
    struct Case
    {
        const char *name;
        QString type;
        QString from;
        QString to;
        QStringList subjects;
    };
    // Type "0" stands for every type, any other number for that type alone. With type "1" up to
    // today, "today 15:00" and "yesterday 23:59" remain, while "tomorrow" and "not published" have
    // type 1 too but lie outside the range.
    const Case cases[] = {
        {"every type up to today, latest first", QStringLiteral("0"), founding, day,
         {QStringLiteral("today 15:00"), QStringLiteral("announcement today"), QStringLiteral("yesterday 23:59"),
          QStringLiteral("last year")}},
        {"one type", QStringLiteral("1"), founding, day, {QStringLiteral("today 15:00"), QStringLiteral("yesterday 23:59")}},
        {"today alone, whole day", QStringLiteral("0"), day, day,
         {QStringLiteral("today 15:00"), QStringLiteral("announcement today")}},
        {"yesterday alone", QStringLiteral("0"), yesterday, yesterday, {QStringLiteral("yesterday 23:59")}},
        {"a type without notices", QStringLiteral("100"), founding, day, {}},
        {"a range without notices", QStringLiteral("0"), QStringLiteral("2000-01-01"), QStringLiteral("2000-12-31"), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(notices(c.type, c.from, c.to), c.subjects) << c.name;

    // Type 1 on this single day leaves only "today 15:00", the notice that has an event time, so
    // its complete set of columns can be checked.
    const std::vector<Row> answer =
        rows(QStringLiteral("pm.getinfolist"),
             {{QStringLiteral("infotype"), QStringLiteral("1")}, {QStringLiteral("fromdate"), day}, {QStringLiteral("todate"), day}});
    ASSERT_EQ(answer.size(), 1u);
    const Row &row = answer.front();
    EXPECT_EQ(columnsOf(row),
              (QStringList{QStringLiteral("_guid_"), QStringLiteral("create_emp_guid"), QStringLiteral("create_emp_name"),
                           QStringLiteral("due_time"), QStringLiteral("importance"), QStringLiteral("info_from_time"),
                           QStringLiteral("info_place"), QStringLiteral("info_subject"), QStringLiteral("info_to_time"),
                           QStringLiteral("info_type"), QStringLiteral("info_type_icon"), QStringLiteral("publish_emp_guid"),
                           QStringLiteral("publish_time"), QStringLiteral("publisher"), QStringLiteral("remark"),
                           QStringLiteral("s_create_time"), QStringLiteral("s_due_date"), QStringLiteral("s_info_time"),
                           QStringLiteral("s_publish_date")}));
    EXPECT_EQ(row.at(QStringLiteral("create_emp_name")), QStringLiteral("张明"));
    EXPECT_EQ(row.at(QStringLiteral("info_type_icon")), QStringLiteral("0"));
    EXPECT_EQ(row.at(QStringLiteral("s_publish_date")), day);
    EXPECT_EQ(row.at(QStringLiteral("s_due_date")), today.addDays(30).toString(Qt::ISODate));
    const QString infoDay = today.addDays(2).toString(Qt::ISODate);
    // The event time is one text made of both ends, and the date is repeated even when both fall
    // on the same day.
    EXPECT_EQ(row.at(QStringLiteral("s_info_time")), infoDay + QStringLiteral(" 09:00 - ") + infoDay + QStringLiteral(" 11:00"));
    EXPECT_EQ(row.at(QStringLiteral("s_create_time")).size(), 16);

    // A date that is no date is refused before it reaches the database.
    PcuGeneralItems params;
    params.Add(QStringLiteral("infotype"), QStringLiteral("0"));
    params.Add(QStringLiteral("fromdate"), QStringLiteral("1949-10-01' OR '1'='1"));
    params.Add(QStringLiteral("todate"), day);
    QString xml;
    // The engine is called directly here because the call itself is expected to fail; an empty
    // answer would not be enough.
    EXPECT_FALSE(m_engine.SimpleGetDataItem(QStringLiteral("pm.getinfolist"), &params, xml));
}

// Without this line the TEST_P cases above would have no parameter to run with. Each of them runs
// once for each backend.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbDeptInfoFuncTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
