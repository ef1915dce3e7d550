// SPDX-License-Identifier: GPL-3.0-or-later
// The stopwatch pane's database calls on a seeded firm database, both backends: the employee's own
// items on every case by period, the end-time write by the database's clock, refused for another's, a
// locked or a settled item, and the firm's change counter of the items' writes.
#include "PMEngineDbFixture.h"

#include "IPdaeDataAccess.h"

#include <algorithm>

namespace {

// Adds to the firm database fixture two cases and the engine's data access interface. The tests
// store items by plain SQL and then go through the engine's named commands, so the engine's own
// statements are what is tested.
class PMHourChargeOnFirmDatabase : public PMOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion leaves only the function it stands in. Without this wrapper a failed
        // base set-up would go on here and use a host that may not be there.
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
        // The host hands out a plain QObject; the cast gives null when that object does not
        // implement the interface, and the next assertion stops the test then.
        engine = qobject_cast<IPdaeDataAccess *>(object);
        ASSERT_NE(engine, nullptr);
        // Both cases are created by and in the charge of the same employee, because $3 is used
        // twice. Their ids become 2031-1 and 2031-2, and the first is read back in the end-time
        // test.
        for (int n : {1, 2}) {
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                                   "charge_emp_guid) VALUES ($1, $2, '买卖合同纠纷', 20, $3, $3)"),
                    {Guid('C', n), QStringLiteral("2031-%1").arg(n), kAdminEmp});
        }
    }

    // Start and end are stored as the same time, so an item begins with no duration and any
    // minutes seen later come from the write under test. The start is joined into the statement as
    // a quoted literal, so it has to be a plain timestamp text.
    void StoreItem(const QString &sGuid, const QString &sCase, const QString &sEmp, const QString &sStart,
                   qint32 nStatus = 0, qint32 nCalc = 0)
    {
        Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                               "start_time, end_time, item_status, calc_flag) VALUES ($1, $2, $3, 600, '阅卷', '")
                    + sStart + QStringLiteral("', '") + sStart + QStringLiteral("', $4, $5)"),
                {sGuid, sCase, sEmp, nStatus, nCalc});
    }

    // An empty case guid asks for the employee's items on every case. The calcflag of 0 leaves out
    // items stored with a calc_flag of 1.
    QStringList Listed(const QString &sCase, const QString &sFrom, const QString &sTo)
    {
        PcuGeneralItems params;
        params.Add(QStringLiteral("caseguid"), sCase);
        params.Add(QStringLiteral("empguid"), kAdminEmp);
        params.Add(QStringLiteral("startdate"), sFrom);
        params.Add(QStringLiteral("enddate"), sTo);
        params.Add(QStringLiteral("calcflag"), QStringLiteral("0"));
        QString xml;
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("case.gethourchargeitems"), &params, xml))
            << engine->GetLastError().toStdString();
        QStringList guids;
        // Looks for each known guid in the answer instead of reading its rows, so the result is in
        // the order of this list and says nothing about the order of the XML. An item numbered
        // above 6 would go unnoticed until it is added here.
        for (const QString &guid : {Guid('H', 1), Guid('H', 2), Guid('H', 3), Guid('H', 4), Guid('H', 5), Guid('H', 6)}) {
            if (xml.contains(guid))
                guids << guid;
        }
        return guids;
    }

    // The stopwatch's end-time write: while it runs (bTiming), or its stop.
    QString WriteEnd(const QString &sGuid, bool bTiming = true)
    {
        // A refused write is no error: the call still succeeds and the returned row is empty.
        // Callers therefore tell a write from a refusal by the text returned.
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sGuid);
        params.Add(QStringLiteral("empguid"), kAdminEmp);
        params.Add(QStringLiteral("timing"), bTiming ? QStringLiteral("1") : QStringLiteral("0"));
        QString row;
        EXPECT_TRUE(engine->SimpleExecuteSQL(QStringLiteral("case.updatehourchargeitemendtime"), &params, &row, true))
            << engine->GetLastError().toStdString();
        return row;
    }

    // Borrowed from the host in SetUp and not deleted here.
    IPdaeDataAccess *engine = nullptr;
};

} // namespace

TEST_P(PMHourChargeOnFirmDatabase, ListsTheEmployeesOwnItemsOnEveryCaseByPeriod)
{
    // H1 and H2 are the employee's own items on two different cases. H3 lies in the same day as H2
    // but is another employee's, H4 is the employee's but has its calc_flag set, and H5 lies in
    // the month before, so it belongs to the widest period alone.
    StoreItem(Guid('H', 1), Guid('C', 1), kAdminEmp, QStringLiteral("2026-12-14 09:00:00"));
    StoreItem(Guid('H', 2), Guid('C', 2), kAdminEmp, QStringLiteral("2026-12-16 10:00:00"));
    StoreItem(Guid('H', 3), Guid('C', 2), kOtherEmp, QStringLiteral("2026-12-16 11:00:00"));
    StoreItem(Guid('H', 4), Guid('C', 1), kAdminEmp, QStringLiteral("2026-12-16 12:00:00"), 2, 1);
    StoreItem(Guid('H', 5), Guid('C', 1), kAdminEmp, QStringLiteral("2026-11-30 12:00:00"));
    struct Row {
        const char *name;
        QString from;
        QString to;
        QStringList listed;
    };
    // Both bounds are days and both are included: from and to on 2026-12-16 still find H2 at 10:00
    // that day. The week adds H1, which starts on its first day, and the last row begins early
    // enough to take in H5.
    const Row rows[] = {
        {"today", QStringLiteral("2026-12-16"), QStringLiteral("2026-12-16"), {Guid('H', 2)}},
        {"week", QStringLiteral("2026-12-14"), QStringLiteral("2026-12-16"), {Guid('H', 1), Guid('H', 2)}},
        {"all", QStringLiteral("1899-12-30"), QStringLiteral("2026-12-16"), {Guid('H', 1), Guid('H', 2), Guid('H', 5)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // With no case given the employee's guid limits the list, so H3 is missing from all three
        // periods. With case C2 given, as after the loop, H3 is listed beside H2 although it is
        // another employee's.
        EXPECT_EQ(Listed(QString(), row.from, row.to), row.listed);
    }
    // A case's own list is as it was: that case's items the employee may see.
    EXPECT_EQ(Listed(Guid('C', 2), QStringLiteral("1899-12-30"), QStringLiteral("2026-12-16")),
              (QStringList{Guid('H', 2), Guid('H', 3)}));
}

TEST_P(PMHourChargeOnFirmDatabase, WritesTheEndByTheDatabasesClockOnlyForItsOwnOpenItems)
{
    // H1 is the one item that may be written. H2 is another employee's, H3 has status 3, H4 has
    // status 2 with its calc_flag set, and H5 starts in 2099, so an end of now would lie before
    // its start.
    StoreItem(Guid('H', 1), Guid('C', 1), kAdminEmp, QStringLiteral("2020-01-01 09:00:00"));
    StoreItem(Guid('H', 2), Guid('C', 1), kOtherEmp, QStringLiteral("2020-01-01 09:00:00"));
    StoreItem(Guid('H', 3), Guid('C', 1), kAdminEmp, QStringLiteral("2020-01-01 09:00:00"), 3);
    StoreItem(Guid('H', 4), Guid('C', 1), kAdminEmp, QStringLiteral("2020-01-01 09:00:00"), 2, 1);
    StoreItem(Guid('H', 5), Guid('C', 1), kAdminEmp, QStringLiteral("2099-01-01 09:00:00"));
    // Taken from the database and not from the test's machine, since the write uses the database's
    // clock. Only the ten characters of the day are kept, because the seconds move on between the
    // two statements.
    const QString now = Value(QStringLiteral("SELECT pelk_datetimetext(pelk_now())")).left(10);

    const QString row = WriteEnd(Guid('H', 1));
    PcuGeneralItems written;
    // The checks after this read values out of the parsed row, so a row that cannot be parsed ends
    // the test here with its text.
    ASSERT_TRUE(written.Parse(row)) << row.toStdString();
    EXPECT_EQ(written.GetItemValueByName(QStringLiteral("_guid_")), Guid('H', 1));
    EXPECT_EQ(written.GetItemValueByName(QStringLiteral("case_id")), QStringLiteral("2031-1"));
    EXPECT_TRUE(written.GetItemValueByName(QStringLiteral("s_end_time")).startsWith(now)) << row.toStdString();
    // The item started in 2020, so the minutes up to now are far above zero; the stored end equal
    // to the start would have given 0.
    EXPECT_GT(written.GetItemValueByName(QStringLiteral("charge_minutes")).toInt(), 0);
    // Read from the table as well, so that a returned row with the right end but nothing stored
    // does not pass.
    EXPECT_TRUE(Value(QStringLiteral("SELECT pelk_datetimetext(end_time) FROM d_case_hour_charge WHERE _guid_ = $1"),
                      {Guid('H', 1)})
                    .startsWith(now));

    // Each refusal is checked twice: no row comes back, and the stored end is still not today. The
    // ends stored were in 2020 and 2099, so they cannot begin with today's date by themselves.
    for (int n : {2, 3, 4, 5}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(WriteEnd(Guid('H', n)).isEmpty());
        EXPECT_FALSE(Value(QStringLiteral("SELECT pelk_datetimetext(end_time) FROM d_case_hour_charge WHERE _guid_ = $1"),
                           {Guid('H', n)})
                         .startsWith(now));
    }
}

// The firm's counter the monitor's check reads rises for a statement that wrote something a list
// shows, and not for one that wrote nothing counted: on PostgreSQL once for each statement however
// many items it wrote, on SQLite (which has no statement triggers) once for each item.
TEST_P(PMHourChargeOnFirmDatabase, TheFirmsCounterRisesOncePerStatementThatChangedWhatListsShow)
{
    // Reads the counter anew on each call, from the row with an empty employee guid, which is the
    // firm's.
    const auto counter = [this] {
        return Count(QStringLiteral("SELECT change_count FROM s_pm_change_count WHERE emp_guid = '' AND category = 'hourcharge'"));
    };
    const QString timed = Guid('H', 1);
    // Both items get status 1, the one the running stopwatch step selects by. Storing them may
    // move the counter too, which does not matter because each step compares with the value read
    // just before it.
    StoreItem(timed, Guid('C', 1), kAdminEmp, QStringLiteral("2020-01-01 09:00:00"), 1);
    StoreItem(Guid('H', 2), Guid('C', 1), kAdminEmp, QStringLiteral("2020-01-01 09:00:00"), 1);
    const QString c1 = Guid('C', 1);
    struct Step {
        const char *name;
        QString sql;
        QVariantList values;
        qint32 counted; // the items written that count
    };
    // The steps build on each other and must keep their order. Two stored items and three inserted
    // make the 5 of the first update; the same update again finds the remark already set and
    // counts 0. The running stopwatch step does write H1 and H2 and still counts 0. H3 is then
    // changed as a stopped item, and H4 and H5 are left for the delete, which counts 2.
    const Step steps[] = {
        {"several items inserted by one statement",
         QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, start_time, "
                        "end_time, item_status) VALUES ($1, $4, $5, 600, '阅卷', '2020-01-02 09:00:00', "
                        "'2020-01-02 10:00:00', 0), ($2, $4, $5, 600, '开庭', '2020-01-03 09:00:00', "
                        "'2020-01-03 10:00:00', 0), ($3, $4, $5, 600, '会见', '2020-01-04 09:00:00', "
                        "'2020-01-04 10:00:00', 0)"),
         {Guid('H', 3), Guid('H', 4), Guid('H', 5), c1, kAdminEmp},
         3},
        {"many items updated by one statement",
         QStringLiteral("UPDATE d_case_hour_charge SET remark = '已核对' WHERE case_guid = $1"), {c1}, 5},
        {"an update matching nothing", QStringLiteral("UPDATE d_case_hour_charge SET remark = 'x' WHERE _guid_ = 'none'"),
         {}, 0},
        {"an update that leaves every column as it was",
         QStringLiteral("UPDATE d_case_hour_charge SET remark = '已核对' WHERE case_guid = $1"), {c1}, 0},
        {"the running stopwatch's end times",
         QStringLiteral("UPDATE d_case_hour_charge SET end_time = '2020-01-01 09:15:00' WHERE item_status = 1"), {}, 0},
        {"a stopped item's end time",
         QStringLiteral("UPDATE d_case_hour_charge SET end_time = '2020-01-02 11:00:00' WHERE _guid_ = $1"),
         {Guid('H', 3)}, 1},
        {"several items deleted by one statement",
         QStringLiteral("DELETE FROM d_case_hour_charge WHERE _guid_ IN ($1, $2)"), {Guid('H', 4), Guid('H', 5)}, 2},
        {"a delete matching nothing", QStringLiteral("DELETE FROM d_case_hour_charge WHERE _guid_ = 'none'"), {}, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const qint32 before = counter();
        Execute(step.sql, step.values);
        // For the update of five items the counter rises by 5 on SQLite and by min(5, 1) = 1 on
        // PostgreSQL; for a step with 0 it stays put on both.
        EXPECT_EQ(counter(), before + (isSqlite() ? step.counted : std::min(step.counted, 1)));
    }

    // The stopwatch's own write while it runs raises nothing; its stop does.
    qint32 before = counter();
    // The row must not be empty: a refused write would leave the counter alone too, and the next
    // check would then prove nothing.
    EXPECT_FALSE(WriteEnd(timed).isEmpty());
    EXPECT_EQ(counter(), before);
    // The same item with timing 0 is the stop. It writes one item, so the rise is 1 on either
    // backend and needs no distinction.
    WriteEnd(timed, false);
    EXPECT_EQ(counter(), before + 1);
}

// The tests above are parameterised and run only through this line, once for each backend, with
// the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, PMHourChargeOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
