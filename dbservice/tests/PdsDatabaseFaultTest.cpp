// SPDX-License-Identifier: GPL-3.0-or-later
// A sound firm database is never misjudged, on either backend: a fault told in its place would hide
// the engine's own text. The faults themselves are told at the program's start (host/tests). A
// statement that meets the schema changed under the workstation is told in the user's words.
#include "PdsDatabaseFault.h"

#include "PdsCommonOperation.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"
#include "FirmDatabase.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PelkError.h"
#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

using pelk::db::test::DatabaseTest;

namespace {

class PdsDatabaseFaultTest : public DatabaseTest
{
protected:
    PdsDatabaseFaultTest() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}
};

TEST_P(PdsDatabaseFaultTest, SoundFirmDatabaseShowsNoFault)
{
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
    }
    const PdsDatabaseFault::Finding finding = PdsDatabaseFault::Judge(database().connectionString());
    EXPECT_EQ(finding.eKind, PdsDatabaseFault::Kind::None);
    // Only the embedded database has a file to name.
    EXPECT_EQ(finding.sFile, isSqlite() ? database().name() : QString());
    EXPECT_EQ(PdsDatabaseFault::Message(database().connectionString(), QStringLiteral("no such table: x")), QString());
}

TEST(PdsDatabaseFaultDetail, AClassNameRepeatedInFrontIsNamedOnce)
{
    const std::pair<const char *, const char *> cases[] = {
        {"PdaeDbAccessEngine:PdaeDbAccessEngine:clsPdaeDAECore:no such table: x",
         "PdaeDbAccessEngine:clsPdaeDAECore:no such table: x"},
        {"  A:A:A:B:text \n", "A:B:text"},
        {"PdaeDbAccessEngine:clsPdaeDAECore:no such table: x", "PdaeDbAccessEngine:clsPdaeDAECore:no such table: x"},
        // Only names in front: the provider's own text is left as it is.
        {"E:x:x:y", "E:x:x:y"},
        {"AB:A:text", "AB:A:text"},
        {"数据库:数据库:文本", "数据库:数据库:文本"},
        {"", ""},
    };
    for (const auto &[given, shown] : cases) {
        SCOPED_TRACE(given);
        EXPECT_EQ(PdsDatabaseFault::Detail(QString::fromUtf8(given)), QString::fromUtf8(shown));
    }
}

// Only the failures a schema changed under a statement gives are told as that, by the backend's code
// and, where the code is a general one, its text.
TEST(PdsDatabaseFaultSchemaChange, OnlyTheSchemaMissingClassesCount)
{
    struct Case
    {
        bool sqlite;
        const char *code;
        const char *text;
        bool counts;
    };
    const Case cases[] = {
        {false, "42P01", "relation \"v_contact_sight_long\" does not exist", true},
        {false, "42703", "column v.birthday does not exist", true},
        {false, "42883", "function pelk_datetext(date) does not exist", true},
        {false, "0A000", "cached plan must not change result type", true},
        {false, "0A000", "FOR UPDATE is not allowed with aggregate functions", false},
        {false, "42601", "syntax error at or near \"SELEC\"", false},
        {false, "57014", "canceling statement due to statement timeout", false},
        {false, "23505", "duplicate key value violates unique constraint", false},
        {true, "1", "no such table: v_contact_visible", true},
        {true, "1", "no such column: v.birthday", true},
        {true, "1", "no such function: pelk_datetext", true},
        {true, "1", "table d_case_trans has no column named remark2", true},
        {true, "17", "database schema has changed", true},
        {true, "1", "near \"SELEC\": syntax error", false},
        {true, "5", "database is locked", false},
        // The server's code is not SQLite's.
        {true, "42P01", "relation \"x\" does not exist", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const pelk::Error failure(-1, QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:") + QString::fromUtf8(c.text));
        EXPECT_EQ(PdsDatabaseFault::IsSchemaChange(c.sqlite, failure, QString::fromLatin1(c.code)), c.counts);
    }
    // What the telling writes is found again whatever was put around it; the start-up's other faults are not.
    EXPECT_TRUE(PdsDatabaseFault::TellsSchemaChange(QStringLiteral("读取卷宗数据时发生下面错误：\r\n\r\n") +
                                                    PdsDatabaseFault::UpgradingText()));
    EXPECT_TRUE(PdsDatabaseFault::TellsSchemaChange(PdsDatabaseFault::NewerSchemaMessage(42, 41)));
    EXPECT_TRUE(PdsDatabaseFault::TellsSchemaChange(PdsDatabaseFault::OlderSchemaMessage({}, 40, 41)));
    EXPECT_FALSE(PdsDatabaseFault::TellsSchemaChange(QStringLiteral("读取卷宗数据出错。")));
}

// The contact read of the fee and case dialogs, through the host's engine told as the host tells it,
// after its view went as an upgrade between its steps would leave it.
class PdsSchemaChangeTest : public DatabaseTest
{
protected:
    PdsSchemaChangeTest() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    void SetUp() override
    {
        {
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        }
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(engine, database().connectionString() + stationOptions),
                  QString());
        PdsDatabaseFault::TellSchemaChanges(engine, database().connectionString());
        required = PdsDatabaseFault::RequiredVersion();
        ASSERT_GT(required, 0);
    }

    void run(const QString &sql) { engine.GetDatabaseConnection()->execute(sql); }

    QString scalar(const QString &sql)
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        return monitorScalar(conn, sql);
    }

    static QString monitorScalar(pelk::db::Connection &conn, const QString &sql)
    {
        auto rs = conn.execute(sql);
        return rs->atEnd() ? QString() : rs->field(0).value().toString();
    }

    // A log-on that stays open: empty when it succeeded, else what the user reads.
    QString logOnOpen()
    {
        PdsCommonOperation op;
        op.SetDBAccessEngine(&engine);
        op.SetHostInfo(QStringLiteral("pelk"), QStringLiteral("{5A7E0000-0000-0000-0000-0000000000F2}"),
                       QStringLiteral("ws-2"));
        QString result;
        return op.OptUserLogOn(QStringLiteral("admin"), QStringLiteral("Erster Zugang 2024"), 2, {}, result) == 0
            ? QString()
            : op.GetLastError();
    }

    // What the user reads of the failed read; empty when it did not fail.
    QString readContact()
    {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        params.Add(QStringLiteral("empguid"), QString());
        QString row;
        if (engine.SimpleGetDataItem(QStringLiteral("case.getcontactitem"), &params, row, true))
            return {};
        return engine.GetLastError();
    }

    // What the user reads of a log-on through the engine; empty when it succeeded.
    QString logOn()
    {
        PdsCommonOperation op;
        op.SetDBAccessEngine(&engine);
        op.SetHostInfo(QStringLiteral("pelk"), QStringLiteral("{5A7E0000-0000-0000-0000-0000000000F1}"),
                       QStringLiteral("ws-1"));
        QString result;
        QString session;
        if (op.OptUserLogOn(QStringLiteral("admin"), QStringLiteral("Erster Zugang 2024"), 2, {}, result, &session) == 0) {
            op.OptUserLogOff(session);
            return {};
        }
        return op.GetLastError();
    }

    PdaeDbAccessEngine engine;
    qint32 required = 0;
    // Put after the database's connection string for the engine's connection.
    QString stationOptions;
};

// A station's read that times out waiting on a lock: told as the upgrade's while the upgrade's lock is
// held, in the engine's own words otherwise.
class PdsUpgradeWaitTest : public PdsSchemaChangeTest
{
protected:
    PdsUpgradeWaitTest() { stationOptions = QStringLiteral(";Command Timeout=1"); }
};

TEST_P(PdsUpgradeWaitTest, ATimeOutTellsTheUpgradeOnlyWhileItHoldsItsLock)
{
    ASSERT_EQ(readContact(), QString());
    for (const bool upgrading : {true, false}) {
        SCOPED_TRACE(upgrading ? "the upgrade's lock held" : "a table locked alone");
        pelk::db::Connection holder;
        holder.open(database().connectionString());
        holder.beginTransaction();
        if (upgrading)
            holder.execute(pelk::db::Statement{QStringLiteral("SELECT pg_advisory_xact_lock($1)"),
                                               {pelk::firmdb::FirmDatabase::upgradeLockKey}});
        holder.execute(QStringLiteral("LOCK TABLE d_contact, s_logon_session IN ACCESS EXCLUSIVE MODE"));
        // A window's read, and the log-on, which is told as the windows are.
        const QStringList told = {readContact(), logOn()};
        holder.rollback();
        const QString lead = upgrading ? PdsDatabaseFault::UpgradingText() : PdsDatabaseFault::TimeOutText();
        for (const QString &text : told) {
            EXPECT_TRUE(text.startsWith(lead + QStringLiteral("\n\n详细信息："))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("statement timeout"))) << text.toStdString();
        }
        // The check left the station's connection as it was: the read goes on once the lock is gone.
        EXPECT_EQ(readContact(), QString());
        EXPECT_EQ(logOn(), QString());
    }
}

// The server's conflicts are told in the user's words, the engine's text as the detail: a deadlock
// and a serialization failure, and a lock refused outside an upgrade.
class PdsConflictTest : public PdsSchemaChangeTest
{
};

TEST_P(PdsConflictTest, ConflictsAreToldAsABusyDatabase)
{
    for (const char *code : {"40P01", "40001", "55P03"}) {
        SCOPED_TRACE(code);
        const pelk::Error failure(-1, QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:deadlock detected"));
        const QString told = PdsDatabaseFault::SchemaChangeMessage(*engine.GetDatabaseConnection(),
                                                                   database().connectionString(), failure,
                                                                   QString::fromLatin1(code), required);
        EXPECT_EQ(told, PdsDatabaseFault::BusyText() + QStringLiteral("\n\n详细信息：PdaeDbAccessEngine:clsPdaeDAECore:deadlock detected"));
        EXPECT_TRUE(PdsDatabaseFault::TellsSchemaChange(told));
    }
}

// A deadlock that the server ends a station's lone statement with (here the log-on's, between the
// lock of its user and the session table) is met once: the statement runs again and is stored.
TEST_P(PdsConflictTest, ALogOnEndedByADeadlockRunsAgainAndIsStored)
{
    const QString sessions = QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE result_code = 0");
    const QString before = scalar(sessions);
    pelk::db::Connection other;
    other.open(database().connectionString());
    // The station's wait is the one judged a deadlock, however busy the machine: this side looks for
    // one only long after (the test server's login may set it).
    other.execute(QStringLiteral("SET deadlock_timeout = '60s'"));
    other.beginTransaction();
    other.execute(QStringLiteral("LOCK TABLE s_logon_session IN ACCESS EXCLUSIVE MODE"));
    QString told = QStringLiteral("<not run>");
    std::thread station([&] { told = logOnOpen(); });
    // The station has locked its user's row and waits on the sessions.
    const QString waiting = QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                                           "WHERE NOT l.granted AND c.relname = 's_logon_session'");
    pelk::db::Connection monitor;
    monitor.open(database().connectionString());
    while (monitorScalar(monitor, waiting) != u"1")
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Waiting on the station, which waits on this.
    std::string cycle;
    try {
        other.execute(QStringLiteral("LOCK TABLE s_logon_lock IN ACCESS EXCLUSIVE MODE"));
    } catch (const pelk::Error &e) {
        cycle = e.description().toStdString();
    }
    other.rollback();
    station.join();
    EXPECT_EQ(cycle, std::string()) << "the deadlock ended this side, not the station's";
    EXPECT_EQ(told, QString());
    EXPECT_EQ(scalar(sessions).toInt(), before.toInt() + 1);
}



TEST_P(PdsSchemaChangeTest, AStatementOnAViewGoneTellsTheSchemasStateFirst)
{
    const QString connection = database().connectionString();
    struct Case
    {
        const char *name;
        // The recorded version the database is left at, relative to the program's.
        qint32 offset;
        QString lead;
    };
    const Case cases[] = {
        {"at the program's version: the structure is not complete", 0, PdsDatabaseFault::IncompleteSchemaText()},
        {"older: the upgrade is to be run", -1,
         PdsDatabaseFault::OlderSchemaMessage(connection, required - 1, required)},
        {"newer: this program is to be upgraded", 1, PdsDatabaseFault::NewerSchemaMessage(required + 1, required)},
    };
    ASSERT_EQ(readContact(), QString());
    run(isSqlite() ? QStringLiteral("DROP VIEW v_contact_visible") : QStringLiteral("DROP VIEW v_contact_visible CASCADE"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("DELETE FROM s_schema_version WHERE version > %1").arg(required + c.offset));
        if (c.offset > 0)
            run(QStringLiteral("INSERT INTO s_schema_version (version, script_name, applied_time) "
                               "VALUES (%1, 'later.sql', CURRENT_TIMESTAMP)")
                    .arg(required + c.offset));
        const QString told = readContact();
        EXPECT_TRUE(told.startsWith(c.lead + QStringLiteral("\n\n详细信息：")))
            << told.toStdString();
        // The engine's own text only as the detail.
        EXPECT_TRUE(told.contains(QStringLiteral("v_contact_visible"))) << told.toStdString();
        if (c.offset != 0 || isSqlite())
            continue;
        // At the program's version while an upgrade holds its lock: the upgrade under way.
        pelk::db::Connection holder;
        holder.open(connection);
        holder.beginTransaction();
        holder.execute(pelk::db::Statement{QStringLiteral("SELECT pg_advisory_xact_lock($1)"),
                                           {pelk::firmdb::FirmDatabase::upgradeLockKey}});
        const QString during = readContact();
        holder.rollback();
        EXPECT_TRUE(during.startsWith(PdsDatabaseFault::UpgradingText() + QStringLiteral("\n\n详细信息：")))
            << during.toStdString();
    }
}

// The log-on meeting a view gone at the program's version tells the structure not complete, not the
// engine's English.
TEST_P(PdsSchemaChangeTest, ALogOnWithoutItsViewTellsTheStructureIncomplete)
{
    ASSERT_EQ(logOn(), QString());
    run(isSqlite() ? QStringLiteral("DROP VIEW v_live_backend") : QStringLiteral("DROP VIEW v_live_backend CASCADE"));
    const QString told = logOn();
    EXPECT_TRUE(told.startsWith(PdsDatabaseFault::IncompleteSchemaText() + QStringLiteral("\n\n详细信息："))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("v_live_backend"))) << told.toStdString();
    EXPECT_TRUE(PdsDatabaseFault::TellsSchemaChange(told));
}

TEST_P(PdsSchemaChangeTest, OtherFailuresKeepTheEnginesText)
{
    QString report;
    ASSERT_TRUE(engine.LoadFunctionDefsXml(QStringLiteral(
        "<functionlib><functiondef name=\"test.broken\"><function name=\"public.getdata\">"
        "<param name=\"sql\">SELEC 1</param></function></functiondef></functionlib>"), report))
        << report.toStdString();
    QString row;
    ASSERT_FALSE(engine.SimpleGetDataItem(QStringLiteral("test.broken"), nullptr, row, true));
    const QString told = engine.GetLastError();
    EXPECT_FALSE(told.contains(PdsDatabaseFault::UpgradingText())) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("SELEC"))) << told.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, PdsSchemaChangeTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

INSTANTIATE_TEST_SUITE_P(Backends, PdsConflictTest, ::testing::Values(pelk::db::test::Backend::Postgres),
                         pelk::db::test::backendParamName);

INSTANTIATE_TEST_SUITE_P(Backends, PdsUpgradeWaitTest, ::testing::Values(pelk::db::test::Backend::Postgres),
                         pelk::db::test::backendParamName);

INSTANTIATE_TEST_SUITE_P(Backends, PdsDatabaseFaultTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
