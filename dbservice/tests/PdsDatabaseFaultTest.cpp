// SPDX-License-Identifier: GPL-3.0-or-later
// A sound firm database is never misjudged, on either backend: a fault told in its place would hide
// the engine's own text. The faults themselves are told at the program's start (host/tests). A
// statement that meets the schema changed under the workstation is told in the user's words.
#include "PdsDatabaseFault.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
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
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(engine, database().connectionString()), QString());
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
};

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

INSTANTIATE_TEST_SUITE_P(Backends, PdsDatabaseFaultTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
