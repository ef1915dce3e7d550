// SPDX-License-Identifier: GPL-3.0-or-later
// A sound firm database is never misjudged, on either backend: a fault told in its place would hide
// the engine's own text. The faults themselves are told at the program's start (host/tests). A
// statement that meets the schema changed under the workstation is told in the user's words.
#include "PdsDatabaseFault.h"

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
        holder.execute(QStringLiteral("LOCK TABLE d_contact IN ACCESS EXCLUSIVE MODE"));
        const QString told = readContact();
        holder.rollback();
        ASSERT_FALSE(told.isEmpty());
        if (upgrading) {
            EXPECT_TRUE(told.startsWith(PdsDatabaseFault::UpgradingText() + QStringLiteral("\n\n详细信息：")))
                << told.toStdString();
        } else {
            EXPECT_FALSE(told.contains(PdsDatabaseFault::UpgradingText())) << told.toStdString();
        }
        EXPECT_TRUE(told.contains(QStringLiteral("statement timeout"))) << told.toStdString();
        // The check left the station's connection as it was: the read goes on once the lock is gone.
        EXPECT_EQ(readContact(), QString());
    }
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
        {"at the program's version: an upgrade under way", 0, PdsDatabaseFault::UpgradingText()},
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
    }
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

INSTANTIATE_TEST_SUITE_P(Backends, PdsUpgradeWaitTest, ::testing::Values(pelk::db::test::Backend::Postgres),
                         pelk::db::test::backendParamName);

INSTANTIATE_TEST_SUITE_P(Backends, PdsDatabaseFaultTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
