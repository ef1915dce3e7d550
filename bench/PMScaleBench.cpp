// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window's task list and the monitor's alert list of an employee who has worked for
// years (20,000 finished tasks, 20,000 meetings past that were never ticked and 20,000 dismissed
// alerts beside a few open ones), read through the engine's named calls, against the raw indexed
// queries of the rows they show on the bare backend.
#include "BenchCases.h"
#include "ScaleFirm.h"
#include "ScaleBenchCalls.h"

#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"

#include "PelkError.h"
#include "SeededFirmDatabase.h"
#include "SqliteFunctions.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QDate>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace pelk::bench {

namespace {

// Seeds a fresh firm database on each requested backend with one employee's long history, then
// times two engine calls, the schedule's task list and the due alerts, against hand-written SQL.
// The fill goes through a raw connection before the engine opens. Each list follows the same path:
// both sides run once for a row count, the engine call is repeated untimed, runPairs measures the
// two, and one row goes into the table. The raw queries must keep selecting what the engine calls
// show, or the ratio compares different work.
constexpr double kTarget = 3.0;
// Used for each of the three past sets: finished tasks, past meetings and dismissed alerts. The
// row titles in the table spell out 20,000 as plain text, so a change here needs the same change
// there. At one row per hour, 20,000 rows reach back about 833 days.
constexpr int kHistory = 20000;
// Used for each of the three current sets, so the fill puts 30 open tasks and 30 meetings ahead,
// 60 rows, within reach of the task list, whatever the firm already holds.
constexpr int kOpen = 30;

// The employee's years: finished tasks (finished at their end), meetings left open and dismissed
// alerts an hour apart back from yesterday, and a few open tasks, meetings ahead and waiting alerts
// of the last days.
void fillHistory(const ScaleFirmDatabase &db, const QString &sEmp)
{
    const QByteArray emp = sEmp.toLatin1();
    if (db.backend() == Backend::Sqlite) {
        RawSqlite raw(db.sqliteFile());
        // Defaults and triggers call them.
        db::detail::registerSqlFunctions(raw.handle());
        const auto exec = [&raw](const QByteArray &sql) { raw.exec(sql.constData()); };
        // One transaction holds all seven writes, so SQLite commits to disk once instead of after
        // each statement.
        raw.exec("BEGIN");
        // A counting prefix put before each INSERT: it yields i = 1 up to kHistory, the last step
        // running from kHistory - 1. The first row comes from a plain SELECT 1, so even a count of
        // 0 would yield one row, unlike generate_series(1, 0) in the PostgreSQL branch.
        const QByteArray series = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                  + QByteArray::number(kHistory) + ") ";
        // The GUID is built from i in eight hex digits plus a suffix for each set, so i = 20000
        // gives {00004E20-0000-4000-8000-0000000000B1}. Suffixes B1 to B6 keep the six sets apart
        // though all count from 1. Row i starts i hours before this time yesterday and lasts half
        // an hour: i = 1 starts 25 hours ago and ends 24.5 hours ago.
        exec(series + "INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, task_to_time, task_status, "
                          "emp_guid, create_emp_guid) SELECT printf('{%08X-0000-4000-8000-0000000000B1}', i), "
                          "'旧任务' || i, datetime('now', '-1 day', '-' || i || ' hours'), "
                          "datetime('now', '-1 day', '-' || i || ' hours', '+30 minutes'), 2, '" + emp + "', '" + emp
                 + "' FROM n");
        // Stored finished now: finished at their end.
        exec("UPDATE d_pm_task SET task_finish_time = task_to_time WHERE task_status = 2");
        // These keep status 0, the same as the meetings ahead, so status alone can't rule them
        // out. Only the bound on app_to_time keeps them off the list, which makes a query that
        // goes by status first read all of them.
        exec(series + "INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, app_to_time, app_status, "
                          "emp_guid, create_emp_guid) SELECT printf('{%08X-0000-4000-8000-0000000000B5}', i), "
                          "'旧会见' || i, datetime('now', '-1 day', '-' || i || ' hours'), "
                          "datetime('now', '-1 day', '-' || i || ' hours', '+30 minutes'), 0, '" + emp + "', '" + emp
                 + "' FROM n");
        // Status 2 lies outside the (0, 1) that the raw alert query accepts, so these rows are
        // ones to be skipped, not returned.
        exec(series + "INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, alert_time, event_desc, alert_status) "
                          "SELECT printf('{%08X-0000-4000-8000-0000000000B2}', i), '" + emp
                 + "', 2, datetime('now', '-1 day', '-' || i || ' hours'), '旧提醒' || i, 2 FROM n");
        const QByteArray few = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                               + QByteArray::number(kOpen) + ") ";
        // No end time is given here. The raw query takes open tasks by status alone, so these
        // count however far ahead they start.
        exec(few + "INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, task_status, emp_guid, "
                       "create_emp_guid) SELECT printf('{%08X-0000-4000-8000-0000000000B3}', i), '待办' || i, "
                       "datetime('now', '+' || i || ' days'), 0, '" + emp + "', '" + emp + "' FROM n");
        exec(few + "INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, app_to_time, app_status, "
                       "emp_guid, create_emp_guid) SELECT printf('{%08X-0000-4000-8000-0000000000B6}', i), '会见' || i, "
                       "datetime('now', '+' || i || ' days'), datetime('now', '+' || i || ' days', '+1 hour'), 0, '"
                 + emp + "', '" + emp + "' FROM n");
        exec(few + "INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, alert_time, event_desc, alert_status) "
                       "SELECT printf('{%08X-0000-4000-8000-0000000000B4}', i), '" + emp
                 + "', 2, datetime('now', '-' || i || ' hours'), '提醒' || i, 0 FROM n");
        raw.exec("COMMIT");
        // Refreshes the planner's statistics after the bulk load, so that index choices rest on
        // the filled tables and not on their earlier sizes.
        raw.exec("ANALYZE");
        return;
    }
    // Reached only for PostgreSQL, as the SQLite branch has returned. The same six sets and the
    // same update follow in the same order; a change to one branch belongs in the other too, or
    // the backends measure different data.
    RawPg raw(db.conninfo());
    const auto exec = [&raw](const QByteArray &sql) { raw.exec(sql.constData()); };
    // Ends inside an open SQL string literal on purpose: each statement closes it with its own
    // suffix, such as B1}'. to_hex gives lower-case digits without padding, so lpad and upper
    // bring it to the form that %08X gives in the SQLite branch.
    const QByteArray guid = "'{' || upper(lpad(to_hex(i), 8, '0')) || '-0000-4000-8000-0000000000";
    // The cast to timestamp(0) drops the time zone and rounds to whole seconds, the precision that
    // SQLite's datetime() writes.
    exec("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, task_to_time, task_status, emp_guid, "
             "create_emp_guid) SELECT " + guid + "B1}', '旧任务' || i, (now() - interval '1 day' - i * interval '1 hour')::timestamp(0), "
             "(now() - interval '1 day' - i * interval '1 hour' + interval '30 minutes')::timestamp(0), 2, '" + emp + "', '" + emp
             + "' FROM generate_series(1, " + QByteArray::number(kHistory) + ") i");
    // Has to follow the insert above, whose end times it copies into task_finish_time. The raw
    // list picks finished tasks by that column, so with the time of the fill left in it, all
    // 20,000 would count as finished today.
    exec("UPDATE d_pm_task SET task_finish_time = task_to_time WHERE task_status = 2");
    exec("INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, app_to_time, app_status, emp_guid, "
             "create_emp_guid) SELECT " + guid + "B5}', '旧会见' || i, (now() - interval '1 day' - i * interval '1 hour')::timestamp(0), "
             "(now() - interval '1 day' - i * interval '1 hour' + interval '30 minutes')::timestamp(0), 0, '" + emp + "', '" + emp
             + "' FROM generate_series(1, " + QByteArray::number(kHistory) + ") i");
    exec("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, alert_time, event_desc, alert_status) SELECT " + guid
             + "B2}', '" + emp + "', 2, (now() - interval '1 day' - i * interval '1 hour')::timestamp(0), '旧提醒' || i, 2 "
             "FROM generate_series(1, " + QByteArray::number(kHistory) + ") i");
    exec("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, task_status, emp_guid, create_emp_guid) "
             "SELECT " + guid + "B3}', '待办' || i, (now() + i * interval '1 day')::timestamp(0), 0, '" + emp + "', '" + emp
             + "' FROM generate_series(1, " + QByteArray::number(kOpen) + ") i");
    exec("INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, app_to_time, app_status, emp_guid, "
             "create_emp_guid) SELECT " + guid + "B6}', '会见' || i, (now() + i * interval '1 day')::timestamp(0), "
             "(now() + i * interval '1 day' + interval '1 hour')::timestamp(0), 0, '" + emp + "', '" + emp
             + "' FROM generate_series(1, " + QByteArray::number(kOpen) + ") i");
    exec("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, alert_time, event_desc, alert_status) SELECT " + guid
             + "B4}', '" + emp + "', 2, (now() - i * interval '1 hour')::timestamp(0), '提醒' || i, 0 "
             "FROM generate_series(1, " + QByteArray::number(kOpen) + ") i");
    raw.exec("ANALYZE");
}

} // namespace

// Each backend gets its own database, engine and try block, so an Error on one becomes a row in
// the table and the loop goes on to the next.
void runPMScaleCases(const Options &options, const std::vector<Backend> &backends, Table &table)
{
    for (const Backend backend : backends) {
        std::fprintf(stderr, "%s: making a firm with an employee's %d past tasks and alerts\n", backendName(backend),
                     kHistory);
        try {
            ScaleFirmDatabase db(backend, ScaleFirmSize::at(0.001));
            const ScaleFirm &firm = db.firm();
            // Runs before the engine opens, and the raw connection is a local of fillHistory, so
            // it is gone by then.
            fillHistory(db, firm.viewerEmpGuid);
            PdaeDbAccessEngine engine;
            const QString failure = firmdb::test::openInstalledEngine(engine, db.connectionString());
            // The helper reports by text: an empty string means the engine opened.
            if (!failure.isEmpty())
                fail(QStringLiteral("the engine does not open: ") + failure);
            const QByteArray emp = firm.viewerEmpGuid.toLatin1();
            const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
            const bool sqlite = backend == Backend::Sqlite;

            // The task list as the window opens it: open items and today's finished ones.
            const QString tasks = call(QStringLiteral("pm.getpmdatabydate_tasklist"),
                                       {{QStringLiteral("empguid"), firm.viewerEmpGuid},
                                        {QStringLiteral("issueempguid"), firm.viewerEmpGuid},
                                        {QStringLiteral("fromdate"), today},
                                        {QStringLiteral("todate"), today}});
            // The same rows read bare, branch by branch by the same indexes: open tasks, tasks finished
            // within the day, appointments ahead, finished appointments by their end or, without one,
            // their start.
            const QByteArray taskCols = "SELECT t._guid_, t.task_status, t.task_priority, t.read_flag, t.task_subject, "
                                        "t.task_from_time, t.task_to_time, t.task_place, t.case_guid, t.customer_guid, "
                                        "t.remark FROM d_pm_task t WHERE t.emp_guid = ?1 AND ";
            // Must match the task columns one for one, eleven in the same order, because UNION ALL
            // joins them by position. Both pieces end in AND so that each branch can add its own
            // conditions.
            const QByteArray appCols = "SELECT a._guid_, a.app_status, a.app_priority, a.read_flag, a.app_subject, "
                                       "a.app_from_time, a.app_to_time, a.app_place, a.case_guid, a.customer_guid, "
                                       "a.remark FROM d_pm_appointment a WHERE a.emp_guid = ?1 AND ";
            // No row can match two branches: they differ in table, in status set, or in whether
            // the end time is null. UNION ALL therefore needs no duplicate removal. The day is
            // half open: on the 10th, ?2 is the 10th and ?3 the 11th, so 23:59:59 on the 10th is
            // in and midnight of the 11th is out. ORDER BY 6 sorts the whole union by the sixth
            // column, the start time.
            const QByteArray rawTasksSql =
                taskCols + "t.task_status IN (0, 1) UNION ALL " + taskCols
                + "t.task_status IN (2, -100) AND t.task_finish_time >= ?2 AND t.task_finish_time < ?3 UNION ALL "
                + appCols + "a.app_status IN (0, 1) AND a.app_to_time >= ?2 UNION ALL " + appCols
                + "a.app_status IN (0, 1) AND a.app_to_time IS NULL AND (a.app_from_time IS NULL OR a.app_from_time >= ?2) "
                  "UNION ALL " + appCols
                + "a.app_status IN (2, -100) AND a.app_to_time >= ?2 AND a.app_to_time < ?3 UNION ALL " + appCols
                + "a.app_status IN (2, -100) AND a.app_to_time IS NULL AND a.app_from_time >= ?2 "
                  "AND a.app_from_time < ?3 ORDER BY 6";
            RawQuery rawTasks(db, rawTasksSql, forPg(rawTasksSql));
            const QByteArrayList byEmp{emp};
            // The order is that of ?1, ?2 and ?3: employee, first day, and the day after as the
            // excluded upper bound.
            const QByteArrayList byEmpAndDay{emp, today.toLatin1(),
                                             QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd")).toLatin1()};
            // Both counts are printed side by side in the result row, where a difference shows
            // that the two sides didn't read the same rows.
            const qint64 shown = runCall(engine, tasks);
            const auto rawShown = qint64(rawTasks.run(byEmpAndDay).size());
            // With the counting call above, the engine has answered seven times before the pairs
            // start, which keeps the costs of a first call out of the measurement.
            for (int i = 0; i < 6; ++i)
                runCall(engine, tasks);
            const PairResult t =
                runPairs(options.pairs, 10, [&] { runCall(engine, tasks); }, [&] { rawTasks.run(byEmpAndDay); });
            table.add({"schedule task list, 20,000 past tasks and meetings", backendName(backend),
                       std::to_string(shown) + " / raw " + std::to_string(rawShown), milliseconds(t.system),
                       milliseconds(t.baseline), t.ratio, kTarget, {}});

            // The monitor's alert list: the alerts due and not dismissed.
            const QString alerts = call(QStringLiteral("pm.getpmdata_alert"), {{QStringLiteral("empguid"), firm.viewerEmpGuid},
                                                                              {QStringLiteral("resetflag"), QStringLiteral("1")}});
            // An SQL expression pasted into the statement, not a bound value, so the database
            // works out the current time at each run and the employee stays the only parameter.
            const QByteArray now = sqlite ? "datetime('now', 'localtime')" : "LOCALTIMESTAMP";
            const QByteArray rawAlertsSql =
                "SELECT l._guid_, l.read_flag, l.popup_flag, l.event_guid, l.ref_guid, l.case_guid, l.contact_guid, "
                "l.alert_type, l.alert_status, l.alert_time, l.event_time, l.event_desc, l.alert_desc FROM d_pm_alert l "
                "WHERE l.emp_guid = ?1 AND l.alert_status IN (0, 1) AND l.alert_time <= " + now + " ORDER BY l.alert_time";
            RawQuery rawAlerts(db, rawAlertsSql, forPg(rawAlertsSql));
            // Same steps as for the task list: count both sides, repeat the engine call untimed,
            // then measure in pairs.
            const qint64 due = runCall(engine, alerts);
            const auto rawDue = qint64(rawAlerts.run(byEmp).size());
            for (int i = 0; i < 6; ++i)
                runCall(engine, alerts);
            const PairResult a = runPairs(options.pairs, 10, [&] { runCall(engine, alerts); }, [&] { rawAlerts.run(byEmp); });
            table.add({"alert list, 20,000 past alerts", backendName(backend),
                       std::to_string(due) + " / raw " + std::to_string(rawDue), milliseconds(a.system),
                       milliseconds(a.baseline), a.ratio, kTarget, {}});
        } catch (const Error &e) {
            // A failed backend still shows in the table, with a dash for the counts, a ratio of 0
            // and the error text in the last field, which the measured rows leave empty. If the
            // alert part fails, the task row added before it stays.
            table.add({"personal management lists", backendName(backend), "-", {}, {}, 0, kTarget,
                       e.description().toStdString()});
        }
    }
}

} // namespace pelk::bench
