// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeededFirmDatabase.h"

#include "FirmSeedSettings.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "PelkError.h"
#include "TestDatabase.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;

const char *const kSeedFolder = "PELK_TEST_SEED_CACHE";

// The run's folder of seeded firms (scripts/test's, else a new one), or none, for the test's time.
class SeedFolder
{
public:
    explicit SeedFolder(bool given) : m_had(qEnvironmentVariableIsSet(kSeedFolder)), m_old(qgetenv(kSeedFolder))
    {
        if (!given)
            qunsetenv(kSeedFolder);
        else if (m_old.isEmpty())
            qputenv(kSeedFolder, m_dir.path().toLocal8Bit());
    }
    ~SeedFolder() { m_had ? qputenv(kSeedFolder, m_old) : qunsetenv(kSeedFolder); }
    SeedFolder(const SeedFolder &) = delete;
    SeedFolder &operator=(const SeedFolder &) = delete;

private:
    QTemporaryDir m_dir;
    bool m_had;
    QByteArray m_old;
};

pelk::firmdb::FirmSeedSettings firm(const QString &name)
{
    pelk::firmdb::FirmSeedSettings settings;
    settings.FirmName = name;
    settings.AdminPassword = QStringLiteral("Erster Zugang 2024");
    return settings;
}

QString scalar(pelk::db::Connection &conn, const QString &sql)
{
    const std::unique_ptr<pelk::db::Recordset> rs = conn.execute(sql);
    return rs->atEnd() ? QStringLiteral("<no row>") : rs->field(0).value().toString();
}

QString tablesOf(pelk::db::Connection &conn)
{
    return scalar(conn, conn.isSqlite() ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master")
                                        : QStringLiteral("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n "
                                                         "ON n.oid = c.relnamespace WHERE n.nspname = 'public'"));
}

QString firmNameOf(pelk::db::Connection &conn)
{
    return scalar(conn, QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'Customer'"));
}

class SeededFirmDatabaseTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Backend::Postgres)
            PELK_REQUIRE_TEST_SERVER();
    }

    // The database a fixture declared with seededFirm(settings) starts on, open on conn.
    std::unique_ptr<TestDatabase> makeFixtureDatabase(const pelk::firmdb::FirmSeedSettings &settings)
    {
        std::unique_ptr<TestDatabase> database = pelk::firmdb::test::seededFirm(settings)(GetParam());
        conn.open(database->connectionString());
        return database;
    }

    pelk::db::Connection conn;
};

// On the server the fixture's database is the seeded firm's copy from the start, and seeding it with
// the same settings changes nothing of it; an SQLite file takes the firm's pages where it is seeded.
TEST_P(SeededFirmDatabaseTest, FixtureStartsOnTheSeededFirmOnTheServerAndItsSeedKeepsIt)
{
    const SeedFolder folder(true);
    const std::unique_ptr<TestDatabase> database = makeFixtureDatabase(firm(QStringLiteral("甲律师事务所")));
    if (GetParam() == Backend::Postgres) {
        EXPECT_EQ(firmNameOf(conn), QStringLiteral("甲律师事务所"));
        conn.execute(QStringLiteral("INSERT INTO s_sys_config (group_name, option_name, option_value) "
                                    "VALUES ('test', 'Marker', 'kept')"));
    } else {
        EXPECT_EQ(tablesOf(conn), QStringLiteral("0"));
    }
    pelk::firmdb::test::seedFirmDatabase(conn, firm(QStringLiteral("甲律师事务所")));
    EXPECT_EQ(firmNameOf(conn), QStringLiteral("甲律师事务所"));
    EXPECT_EQ(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM s_user WHERE user_id = 'admin'")), QStringLiteral("1"));
    if (GetParam() == Backend::Postgres) {
        EXPECT_EQ(scalar(conn, QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'Marker'")),
                  QStringLiteral("kept"));
    }
}

// A test of the fixture that seeds another firm after all gets that firm, not the one declared.
TEST_P(SeededFirmDatabaseTest, SeedOfOtherSettingsReplacesTheDeclaredFirm)
{
    const SeedFolder folder(true);
    const std::unique_ptr<TestDatabase> database = makeFixtureDatabase(firm(QStringLiteral("甲律师事务所")));
    pelk::firmdb::test::seedFirmDatabase(conn, firm(QStringLiteral("乙律师事务所")));
    EXPECT_EQ(firmNameOf(conn), QStringLiteral("乙律师事务所"));
    EXPECT_EQ(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM s_user WHERE user_id = 'admin'")), QStringLiteral("1"));
}

// Run outside scripts/test, the fixture's database is empty until its scripts seed it.
TEST_P(SeededFirmDatabaseTest, WithoutTheRunsFolderTheDatabaseIsEmptyUntilSeeded)
{
    const SeedFolder folder(false);
    const std::unique_ptr<TestDatabase> database = makeFixtureDatabase(firm(QStringLiteral("甲律师事务所")));
    EXPECT_EQ(tablesOf(conn), QStringLiteral("0"));
    pelk::firmdb::test::seedFirmDatabase(conn, firm(QStringLiteral("甲律师事务所")));
    EXPECT_EQ(firmNameOf(conn), QStringLiteral("甲律师事务所"));
}

INSTANTIATE_TEST_SUITE_P(Backends, SeededFirmDatabaseTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

// The template's name goes into the statement as it is: anything but a plain name is refused before
// the server is asked.
TEST(TestDatabaseCopy, TemplateNameOtherThanAPlainOneIsRefused)
{
    for (const QString &name : {QString(), QStringLiteral("pelk_seed; DROP DATABASE postgres"),
                                QStringLiteral("Pelk_Seed"), QStringLiteral("pelk-seed"), QStringLiteral("1seed"),
                                QStringLiteral("\"pelk_seed\"")}) {
        EXPECT_THROW(TestDatabase::copyOfServerTemplate(name), pelk::Error) << name.toStdString();
    }
}

} // namespace
