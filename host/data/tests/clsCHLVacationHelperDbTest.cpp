// SPDX-License-Identifier: GPL-3.0-or-later
// The vacation helper: the half-day grid of a month built from summary and log rows, and the
// department's month, the holidays of a range and the employee's contact record on a seeded firm
// database through the host's engine, both backends.
#include "HostDataDbFixture.h"

#include "clsCHLVacationHelper.h"

#include "InputTestHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

namespace {

// Checks the grid in two ways: BuildVacationGrid is called directly on data blocks written by
// hand, without a database, and GetDataList runs on seeded tables through a recording host. Both
// ways load the answer with Rows and reduce a row with Marked to one line of text, so that a whole
// month is compared as a single string. The database tests also cover the summary figures, the
// holiday ranges and the command that opens an employee's contact record.
const QString kDept = QStringLiteral("{D0000000-0000-0000-0000-0000000000D1}");
const QString kEmp1 = QStringLiteral("{E0000000-0000-0000-0000-0000000000E1}");
const QString kEmp2 = QStringLiteral("{E0000000-0000-0000-0000-0000000000E2}");
const QString kContact1 = QStringLiteral("{C0000000-0000-0000-0000-0000000000C1}");

QString Data(const QList<QList<std::pair<QString, QString>>> &cRows)
{
    QString xml = QStringLiteral("<data>");
    for (const auto &row : cRows) {
        // A new item list for each row, so that no column carries over from the row before.
        PcuGeneralItems items;
        for (const auto &[name, value] : row)
            items.Add(name, value);
        QString rowXml;
        items.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"));
        xml += rowXml;
    }
    return xml + QStringLiteral("</data>");
}

QString Log(const QString &sEmp, const char *sFrom, const char *sTo, const char *sType)
{
    // The times stay plain text, which lets a case pass one that is no time at all, such as
    // "soon".
    return Data({{{QStringLiteral("emp_guid"), sEmp},
                  {QStringLiteral("from_date"), QLatin1String(sFrom)},
                  {QStringLiteral("to_date"), QLatin1String(sTo)},
                  {QStringLiteral("vac_type"), QLatin1String(sType)}}});
}

// The marked half days of a grid row: "3am=1 3pm=1 ...", in column order.
QString Marked(const PcuGeneralItems &cRow)
{
    QStringList marked;
    // All 31 days are walked in any month, because the grid has the same columns for a short
    // month. A column that is absent ends the walk with its name, so it is not mistaken for an
    // unmarked half day.
    for (qint32 day = 1; day <= 31; ++day) {
        for (const char *half : {"am", "pm"}) {
            const QString name = QString::number(day) + QLatin1String(half);
            const QString value = cRow.GetItemValueByName(name, QStringLiteral("<none>"));
            if (value == u"<none>")
                return QStringLiteral("missing ") + name;
            if (!value.isEmpty())
                marked << name + u'=' + value;
        }
    }
    return marked.join(u' ');
}

std::vector<PcuGeneralItemsPtr> Rows(const QString &sGrid)
{
    PcuDataset dataset;
    // A grid that does not load is recorded as a failure without ending the test; callers that
    // index the result check its size first where the count matters.
    EXPECT_TRUE(dataset.AddData(QStringLiteral("G"), sGrid)) << dataset.GetLastError().toStdString();
    std::vector<PcuGeneralItemsPtr> rows;
    // Data rows are numbered from 1.
    for (qint32 i = 1; i <= dataset.GetDataRowCount(QStringLiteral("G")); ++i)
        rows.push_back(dataset.GetDataRowColItems(QStringLiteral("G"), i));
    return rows;
}

} // namespace

TEST(VacationGrid, EachLogMarksTheHalfDaysItTouchesWithinTheMonth)
{
    // Only three of the summary columns are given; the grid must still carry the others, empty.
    const QString summary = Data({{{QStringLiteral("emp_guid"), kEmp1}, {QStringLiteral("emp_name"), QStringLiteral("张明")},
                                   {QStringLiteral("used_days"), QStringLiteral("2")}}});
    struct Case
    {
        const char *name;
        // Any day of the month may stand for it: the cases use the 1st, the 10th, the 15th and the
        // 31st.
        QDate month;
        QString logs;
        QString marked;
    };
    const QString lower = kEmp1.toLower();
    // A half day is marked when the log covers some of it, with noon as the border and the end
    // time excluded. From the 3rd 00:00 to the 4th 12:00 gives 3am, 3pm and 4am but not 4pm; from
    // the 5th 18:00 to the 6th 11:00 gives 5pm and 6am. Where two logs meet, the later row
    // overwrites only the halves it touches: 13:00 to 18:00 on the 12th replaces 12pm and leaves
    // 12am.
    const Case cases[] = {
        {"from midnight to noon of the next day", QDate(2026, 3, 15), Log(kEmp1, "2026-03-03 00:00:00", "2026-03-04 12:00:00", "1"),
         QStringLiteral("3am=1 3pm=1 4am=1")},
        {"a morning start at 09:00 marks the morning", QDate(2026, 3, 1), Log(kEmp1, "2026-03-03 09:00:00", "2026-03-03 17:30:00", "2"),
         QStringLiteral("3am=2 3pm=2")},
        {"from noon", QDate(2026, 3, 1), Log(kEmp1, "2026-03-05 12:00:00", "2026-03-06 00:00:00", "1"), QStringLiteral("5pm=1")},
        {"an evening start at 18:00", QDate(2026, 3, 1), Log(kEmp1, "2026-03-05 18:00:00", "2026-03-06 11:00:00", "3"),
         QStringLiteral("5pm=3 6am=3")},
        {"across the month's end", QDate(2026, 3, 31), Log(kEmp1, "2026-03-30 12:00:00", "2026-04-02 23:59:59", "1"),
         QStringLiteral("30pm=1 31am=1 31pm=1")},
        {"across the month's start", QDate(2026, 3, 1), Log(kEmp1, "2026-02-27 00:00:00", "2026-03-01 12:00:00", "1"),
         QStringLiteral("1am=1")},
        {"February of a common year", QDate(2026, 2, 10), Log(kEmp1, "2026-02-27 00:00:00", "2026-03-02 00:00:00", "4"),
         QStringLiteral("27am=4 27pm=4 28am=4 28pm=4")},
        {"a GUID in other case", QDate(2026, 3, 1), Log(lower, "2026-03-10 00:00:00", "2026-03-10 12:00:00", "1"),
         QStringLiteral("10am=1")},
        {"two kinds on one day, the later log wins its half", QDate(2026, 3, 1),
         Data({{{QStringLiteral("emp_guid"), kEmp1}, {QStringLiteral("from_date"), QStringLiteral("2026-03-12 00:00:00")},
                {QStringLiteral("to_date"), QStringLiteral("2026-03-13 00:00:00")}, {QStringLiteral("vac_type"), QStringLiteral("1")}},
               {{QStringLiteral("emp_guid"), kEmp1}, {QStringLiteral("from_date"), QStringLiteral("2026-03-12 13:00:00")},
                {QStringLiteral("to_date"), QStringLiteral("2026-03-12 18:00:00")}, {QStringLiteral("vac_type"), QStringLiteral("5")}}}),
         QStringLiteral("12am=1 12pm=5")},
        {"the kind 0 marks nothing", QDate(2026, 3, 1), Log(kEmp1, "2026-03-03 00:00:00", "2026-03-04 00:00:00", "0"), QString()},
        {"another employee's log", QDate(2026, 3, 1), Log(kEmp2, "2026-03-03 00:00:00", "2026-03-04 00:00:00", "1"), QString()},
        {"no logs", QDate(2026, 3, 1), QStringLiteral("<data/>"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString grid = clsCHLVacationHelper::BuildVacationGrid(c.month, summary, c.logs);
        EXPECT_TRUE(grid.contains(QStringLiteral("guid=\"R\""))) << grid.left(80).toStdString();
        const std::vector<PcuGeneralItemsPtr> rows = Rows(grid);
        // Rows come from the summary, not from the logs: there is one even without logs or when
        // the log belongs to another employee.
        ASSERT_EQ(rows.size(), 1u);
        // 12 summary columns and 31 days of two halves make 12 + 62 = 74, for February too.
        ASSERT_EQ(rows[0]->Count(), 74);
        // The summary columns first, in their order, copied or empty.
        EXPECT_EQ(rows[0]->Item(1)->Name(), QStringLiteral("emp_guid"));
        EXPECT_EQ(rows[0]->Item(3)->Value(), QStringLiteral("张明"));
        EXPECT_EQ(rows[0]->Item(10)->Name(), QStringLiteral("used_days"));
        EXPECT_EQ(rows[0]->Item(10)->Value(), QStringLiteral("2"));
        EXPECT_EQ(rows[0]->Item(12)->Value(), QString());
        // Items count from 1, so the half days start at 13, right after the 12 summary columns,
        // and end at 74.
        EXPECT_EQ(rows[0]->Item(13)->Name(), QStringLiteral("1am"));
        EXPECT_EQ(rows[0]->Item(74)->Name(), QStringLiteral("31pm"));
        EXPECT_EQ(Marked(*rows[0]), c.marked);
    }
    // No summary rows: an empty grid.
    EXPECT_TRUE(Rows(clsCHLVacationHelper::BuildVacationGrid(QDate(2026, 3, 1), QStringLiteral("<data/>"),
                                                             Log(kEmp1, "2026-03-03 00:00:00", "2026-03-04 00:00:00", "1")))
                    .empty());
    // A time that is none cannot be placed.
    EXPECT_THROW(clsCHLVacationHelper::BuildVacationGrid(QDate(2026, 3, 1), summary, Log(kEmp1, "soon", "later", "1")),
                 pelk::Error);
}

// Seeds a department with two employees, their granted days and logs, and the holidays. The helper
// gets the recorder as its host: data calls reach the real engine, while commands are kept for the
// checks.
class VacationOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the log-on, the inserts and the engine query below
        // need what it sets up. The macro is needed because a fatal failure inside a called
        // function returns only from that function.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO d_dept (_guid_, dept_id, dept_name) VALUES ($1, 'D1', '诉讼部')"), {kDept});
        // The second employee has no contact, which the contact record test needs for one of its
        // refusals.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type, dept_guid) VALUES "
                               "($1, $3, 'E01', '张明', 1, $4), ($2, NULL, 'E02', '李华', 1, $4)"),
                {kEmp1, kEmp2, kContact1, kDept});
        Execute(QStringLiteral("INSERT INTO d_emp_vacation (_guid_, emp_guid, vac_type, vac_year, vac_days) VALUES "
                               "('{V5}', $1, 1, 2025, 5), ('{V6}', $1, 1, 2026, 10)"),
                {kEmp1});
        // The logs cover a day of the past year, a stretch of one and a half days, one that
        // crosses from March into April with another type, and a morning that ends at 11:59:59 and
        // so must not mark the afternoon.
        Execute(QStringLiteral("INSERT INTO d_emp_vacation_log (_guid_, emp_guid, vac_type, vac_year, from_date, to_date, vac_days) "
                               "VALUES ('{L1}', $1, 1, 2025, '2025-08-01 00:00:00', '2025-08-01 23:59:59', 1), "
                               "('{L2}', $1, 1, 2026, '2026-03-02 09:00:00', '2026-03-03 12:00:00', 1.5), "
                               "('{L3}', $1, 2, 2026, '2026-03-31 12:00:00', '2026-04-01 23:59:59', 1.5), "
                               "('{L4}', $1, 1, 2026, '2026-03-20 00:00:00', '2026-03-20 11:59:59', 0.5)"),
                {kEmp1});
        // The gaps between the holidays leave room for a range that touches none of them.
        Execute(QStringLiteral("INSERT INTO d_holiday (_guid_, _name_, from_date, to_date, lunar_flag) VALUES "
                               "('{H1}', '春节', '2026-02-17', '2026-02-23', 1), ('{H2}', '清明节', '2026-04-04', '2026-04-06', 0), "
                               "('{H3}', '劳动节', '2026-05-01', '2026-05-05', 0)"));
        QObject *engine = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, engine));
        recorder.dataAccess = engine;
        // Commands succeed by default; a test replaces this function to play a refusal.
        recorder.commands = [](const QString &, QString &, QString &) { return true; };
        helper.SetHostObj(&recorder);
    }

    // Declared before the helper and so destroyed after it, because the helper is given its
    // address.
    InputTestHost recorder;
    clsCHLVacationHelper helper;
};

TEST_P(VacationOnFirmDatabase, TheMonthOfADepartmentComesAsItsHalfDayGridWithTheSummary)
{
    QString grid;
    QString year;
    // Any day of the month gives the whole month.
    ASSERT_TRUE(helper.GetDataList(grid, year, QDate(2026, 3, 17), kDept)) << helper.GetLastError().toStdString();
    const std::vector<PcuGeneralItemsPtr> rows = Rows(grid);
    // Both employees appear, with or without logs; the indexes below depend on it.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->GetItemValueByName(QStringLiteral("emp_name")), QStringLiteral("张明"));
    EXPECT_EQ(rows[0]->GetItemValueByName(QStringLiteral("dept_name")), QStringLiteral("诉讼部"));
    // 2 March 09:00 to 3 March 12:00 gives 2am, 2pm and 3am, the morning log gives 20am, and of
    // the log that starts on the 31st at noon only 31pm falls in March.
    EXPECT_EQ(Marked(*rows[0]), QStringLiteral("2am=1 2pm=1 3am=1 20am=1 31pm=2"));
    // Days left from 2025: 5 granted, 1 taken; 10 new; nothing taken before the 1st of March, 3.5
    // planned from it on.
    const auto number = [&](const char *column) {
        return rows[0]->GetItemValueByName(QLatin1String(column)).toDouble();
    };
    EXPECT_DOUBLE_EQ(number("available_past"), 4.0);
    EXPECT_DOUBLE_EQ(number("new_this_year"), 10.0);
    // 4 left over and 10 new make 14.
    EXPECT_DOUBLE_EQ(number("total_days"), 14.0);
    EXPECT_DOUBLE_EQ(number("used_days"), 0.0);
    // 1.5 + 1.5 + 0.5 = 3.5: the log that runs into April counts with all its days, and type 2
    // counts along with type 1.
    EXPECT_DOUBLE_EQ(number("scheduled_days"), 3.5);
    // 14 in total less 0 used and 3.5 scheduled leaves 10.5.
    EXPECT_DOUBLE_EQ(number("available_days"), 10.5);
    // An employee without logs: every half day empty.
    EXPECT_EQ(rows[1]->GetItemValueByName(QStringLiteral("emp_name")), QStringLiteral("李华"));
    EXPECT_EQ(Marked(*rows[1]), QString());
    // The leave year's days granted.
    const std::vector<PcuGeneralItemsPtr> granted = Rows(year);
    // The grant of 2025 must not come along; it enters only through the days left over.
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]->GetItemValueByName(QStringLiteral("_guid_")), QStringLiteral("{V6}"));

    // April takes the log that crosses into it; a department without employees has no rows.
    ASSERT_TRUE(helper.GetDataList(grid, year, QDate(2026, 4, 1), kDept)) << helper.GetLastError().toStdString();
    // The log ends on 1 April at 23:59:59, so both halves of that day carry its type.
    EXPECT_EQ(Marked(*Rows(grid)[0]), QStringLiteral("1am=2 1pm=2"));
    // An unknown department is no error: the call succeeds.
    ASSERT_TRUE(helper.GetDataList(grid, year, QDate(2026, 4, 1), QStringLiteral("{NO-DEPT}")));
    EXPECT_TRUE(Rows(grid).empty());

    // No date: refused, nothing read.
    EXPECT_FALSE(helper.GetDataList(grid, year, QDate(), kDept));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("Invalid Parameters."));
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_TRUE(year.isEmpty());
}

TEST_P(VacationOnFirmDatabase, HolidaysOfARangeAndTheEmployeesContactRecord)
{
    struct Case
    {
        const char *name;
        QDate from;
        QDate to;
        QStringList guids;
    };
    // Both ends of a range are included. 17 February is the first day of {H1} and 23 February its
    // last, so a range that ends or starts there still finds it; 7 to 30 April begins the day
    // after {H2} and ends the day before {H3}.
    const Case cases[] = {
        {"the range's last day whole", QDate(2026, 2, 1), QDate(2026, 2, 17), {QStringLiteral("{H1}")}},
        {"from a holiday's last day", QDate(2026, 2, 23), QDate(2026, 4, 4), {QStringLiteral("{H1}"), QStringLiteral("{H2}")}},
        {"between holidays", QDate(2026, 4, 7), QDate(2026, 4, 30), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString data;
        ASSERT_TRUE(helper.GetHolidaysList(c.from, c.to, data)) << helper.GetLastError().toStdString();
        QStringList guids;
        for (const PcuGeneralItemsPtr &row : Rows(data))
            guids << row->GetItemValueByName(QStringLiteral("_guid_"));
        // The order of the holidays is compared too.
        EXPECT_EQ(guids, c.guids);
    }

    QWidget parent;
    ASSERT_TRUE(helper.ViewEmpInfo(kEmp1, &parent)) << helper.GetLastError().toStdString();
    // The command carries the GUID of the contact, looked up from the employee, and not the
    // employee's own.
    EXPECT_EQ(recorder.ranCommands,
              QStringList(QStringLiteral("<cmd name=\"con.view\"><option name=\"guid\" value=\"") + kContact1 +
                          QStringLiteral("\"/></cmd>")));
    EXPECT_EQ(recorder.parents.last(), &parent);
    // No employee given, one without a contact and one that does not exist all end in the same
    // message.
    for (const QString &emp : {QString(), kEmp2, QStringLiteral("{E-NONE}")}) {
        SCOPED_TRACE(emp.toStdString());
        EXPECT_FALSE(helper.ViewEmpInfo(emp));
        EXPECT_EQ(helper.GetLastError(), QStringLiteral("没有指定要查看的员工。"));
    }
    // Still the one command from the successful call: the refusals above never reached the host.
    EXPECT_EQ(recorder.ranCommands.size(), 1);
    // The host's refusal is the helper's error.
    recorder.commands = [](const QString &, QString &, QString &sError) {
        sError = QStringLiteral("您没有使用该功能的权限。");
        return false;
    };
    // This employee has a contact and opened a moment ago, so the failure can come only from the
    // host, whose text must arrive unchanged.
    EXPECT_FALSE(helper.ViewEmpInfo(kEmp1));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("您没有使用该功能的权限。"));
}

// The grid test is not parameterized and runs once; the database tests run for each backend.
INSTANTIATE_TEST_SUITE_P(Backends, VacationOnFirmDatabase, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
