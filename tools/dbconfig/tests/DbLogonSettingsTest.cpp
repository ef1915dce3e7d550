// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbLogonSettings.h"

#include "PdaeFirmConnection.h"

#include "DbConnectionString.h"

#include <gtest/gtest.h>

using vantprep::DbSettings;
namespace cs = pelk::db::ConnectionString;

namespace {

DbSettings server(const QString &svr, const QString &dbn, const QString &uid, const QString &pwd, bool windowsAuth = false)
{
    DbSettings settings;
    settings.dbt = QStringLiteral("sql");
    settings.svr = svr;
    settings.dbn = dbn;
    settings.uid = uid;
    settings.pwd = pwd;
    settings.windowsAuth = windowsAuth;
    return settings;
}

TEST(DbLogonSettings, DatabaseNameIsCheckedBeforeTheLogin)
{
    const struct
    {
        const char *name;
        const char *dbt;
        DbLogonSettings::Entries entries;
        const char *message;
    } cases[] = {
        {"blank database and login", "sql", {"srv", "   ", "", "", false}, "请先输入数据库名称。"},
        {"blank login", "sql", {"srv", "firm", "  ", "", false}, "请先输入用户名。"},
        {"integrated login needs no user", "sql", {"srv", "firm", "", "", true}, ""},
        {"embedded file needs no login", "jet", {"", "firm.db", "", "", false}, ""},
        {"embedded file needs its name", "jet", {"", " ", "", "", false}, "请先输入数据库名称。"},
    };
    for (const auto &c : cases) {
        DbLogonSettings logon;
        DbSettings settings;
        settings.dbt = QString::fromLatin1(c.dbt);
        logon.SetData(settings);
        EXPECT_EQ(logon.ReadInput(c.entries), QString::fromUtf8(c.message)) << c.name;
    }
}

TEST(DbLogonSettings, EntriesAreTrimmedButThePasswordAndAnEmptyPasswordKeepsTheHeldOne)
{
    DbLogonSettings logon;
    logon.SetData(server({}, {}, {}, QStringLiteral("held")));
    EXPECT_EQ(logon.ReadInput({QStringLiteral(" srv "), QStringLiteral(" firm "), QStringLiteral(" pelk "), {}, false}), u"");
    DbSettings data = logon.GetData();
    EXPECT_EQ(data.svr, u"srv");
    EXPECT_EQ(data.dbn, u"firm");
    EXPECT_EQ(data.uid, u"pelk");
    EXPECT_EQ(data.pwd, u"held");
    EXPECT_EQ(logon.ReadInput({QStringLiteral("srv"), QStringLiteral("firm"), QStringLiteral("pelk"), QStringLiteral(" two "), false}), u"");
    EXPECT_EQ(logon.GetData().pwd, u" two ");
    // A failed check still takes the entries.
    EXPECT_EQ(logon.ReadInput({QStringLiteral("other"), QStringLiteral(""), QStringLiteral("x"), {}, false}), u"请先输入数据库名称。");
    EXPECT_EQ(logon.GetData().svr, u"other");
}

TEST(DbLogonSettings, EveryValueReachesItsKeyAsGivenAndChangesNoOther)
{
    const char *values[] = {"a;b", "a=b", "it's \"q\"", "{x}", "%DBN%", "%PWD%", "律所 数据库", "; Provider=Microsoft.Jet.OLEDB.4.0"};
    for (const char *raw : values) {
        const QString value = QString::fromUtf8(raw);
        DbLogonSettings logon;
        logon.SetData(server(value, value, value, value));
        const auto pairs = cs::parse(logon.GetConnectionString());
        EXPECT_EQ(cs::providerOf(pairs), cs::Provider::Postgres) << raw;
        EXPECT_EQ(cs::value(pairs, QStringLiteral("Data Source")), value) << raw;
        EXPECT_EQ(cs::value(pairs, QStringLiteral("Initial Catalog")), value) << raw;
        EXPECT_EQ(cs::value(pairs, QStringLiteral("User ID")), value) << raw;
        EXPECT_EQ(cs::value(pairs, QStringLiteral("Password")), value) << raw;
        EXPECT_EQ(cs::value(pairs, QStringLiteral("Integrated Security")), u"") << raw;

        const auto master = cs::parse(logon.GetConnectionStringToMaster());
        EXPECT_EQ(cs::value(master, QStringLiteral("Initial Catalog")), u"postgres") << raw;
        EXPECT_EQ(cs::value(master, QStringLiteral("Data Source")), value) << raw;
        EXPECT_EQ(cs::value(master, QStringLiteral("Password")), value) << raw;
    }
}

TEST(DbLogonSettings, IntegratedLoginCarriesNoUserOrPassword)
{
    DbLogonSettings logon;
    logon.SetData(server(QStringLiteral("srv"), QStringLiteral("firm"), QStringLiteral("pelk"), QStringLiteral("secret"), true));
    const QString text = logon.GetConnectionString();
    const auto pairs = cs::parse(text);
    EXPECT_EQ(cs::value(pairs, QStringLiteral("Integrated Security")), u"SSPI");
    EXPECT_EQ(cs::value(pairs, QStringLiteral("User ID")), u"");
    EXPECT_EQ(cs::value(pairs, QStringLiteral("Password")), u"");
    EXPECT_FALSE(text.contains(u"secret"));
    EXPECT_FALSE(text.contains(u"pelk"));
}

TEST(DbLogonSettings, EmbeddedFileWithoutAFolderIsTheUsersAndHasNoMaintenanceDatabase)
{
    PdaeFirmConnection::Settings settings;
    settings.dbt = QStringLiteral("jet");
    settings.dbn = QStringLiteral("律所;a=b.db");
    const auto pairs = cs::parse(PdaeFirmConnection::ConnectionString(settings, QStringLiteral("/home/u/.local/share/pelk")));
    EXPECT_EQ(cs::providerOf(pairs), cs::Provider::Sqlite);
    EXPECT_EQ(cs::value(pairs, QStringLiteral("Data Source")), u"/home/u/.local/share/pelk/律所;a=b.db");
    settings.dbn = QStringLiteral("/srv/firm.db");
    EXPECT_EQ(cs::value(cs::parse(PdaeFirmConnection::ConnectionString(settings, QStringLiteral("/x/"))),
                        QStringLiteral("Data Source")),
              u"/srv/firm.db");
    EXPECT_EQ(PdaeFirmConnection::MaintenanceConnectionString(settings), u"");

    DbLogonSettings logon;
    DbSettings embedded;
    embedded.dbt = QStringLiteral("jet");
    embedded.dbn = QStringLiteral("firm.db");
    logon.SetData(embedded);
    EXPECT_TRUE(logon.IsEmbedded());
    EXPECT_EQ(logon.GetConnectionStringToMaster(), u"");
    EXPECT_EQ(cs::value(cs::parse(logon.GetConnectionString()), QStringLiteral("Data Source")),
              vantprep::mduVantprep::GetUserDataFolder() + QStringLiteral("firm.db"));
}

} // namespace
