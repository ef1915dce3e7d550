// SPDX-License-Identifier: GPL-3.0-or-later
// The pelkdb program as scripts/run and the set-up tool call it.
#include "FirmDbTestSupport.h"

#include "DatabaseTest.h"
#include "DbConnectionString.h"
#include "PelkPassword.h"
#include "TestDatabase.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace firmdbtest;
using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun pelkdb(const QStringList &args, const QByteArray &input = {}, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PELKDB_PROGRAM), args);
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

QString sqliteString(const QString &file)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + pelk::db::ConnectionString::quoteValue(file);
}

QString adminHash(const QString &connectionString)
{
    auto conn = open(connectionString);
    return scalar(*conn, QStringLiteral("SELECT password_hash FROM s_user WHERE user_id = 'admin'"));
}

} // namespace

TEST(PelkDbTool, CreateTakesThePasswordFromAnEnvironmentVariableAndNeverPrintsIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firm.db"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELK_ADMIN_PASSWORD"), QStringLiteral("Vom-Umfeld-123"));
    const ToolRun run = pelkdb({QStringLiteral("create"), sqliteString(file), QStringLiteral("--firm"), QStringLiteral("某某律师事务所"),
                            QStringLiteral("--password-env"), QStringLiteral("PELK_ADMIN_PASSWORD")},
                           {}, env);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("Vom-Umfeld-123")));
    EXPECT_FALSE(run.err.contains(QStringLiteral("Vom-Umfeld-123")));
    EXPECT_TRUE(pelk::crypto::verifyPassword(adminHash(sqliteString(file)), QStringLiteral("Vom-Umfeld-123")));
    auto conn = open(sqliteString(file));
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'Customer'")),
              QStringLiteral("某某律师事务所"));

    // A second create refuses; an upgrade finds nothing to do.
    const ToolRun again = pelkdb({QStringLiteral("create"), sqliteString(file), QStringLiteral("--password-env"),
                              QStringLiteral("PELK_ADMIN_PASSWORD")},
                             {}, env);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("upgrade"))) << again.err.toStdString();
    const ToolRun upgrade = pelkdb({QStringLiteral("upgrade"), sqliteString(file)});
    EXPECT_EQ(upgrade.exitCode, 0) << upgrade.err.toStdString();
    EXPECT_TRUE(upgrade.out.contains(QStringLiteral("0 schema scripts run"))) << upgrade.out.toStdString();
    const ToolRun status = pelkdb({QStringLiteral("status"), sqliteString(file)});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_TRUE(status.out.contains(QStringLiteral("Seed loaded: yes"))) << status.out.toStdString();
}

TEST(PelkDbTool, GeneratedPasswordIsPrintedOnceAndVerifies)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firm.db"));
    const ToolRun run = pelkdb({QStringLiteral("create"), sqliteString(file), QStringLiteral("--generate-password")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    static const QRegularExpression line(QStringLiteral("Administrator password: (\\S+)"));
    const auto matches = line.globalMatch(run.out);
    QStringList found;
    for (auto it = matches; it.hasNext();)
        found.append(it.next().captured(1));
    ASSERT_EQ(found.size(), 1) << run.out.toStdString();
    EXPECT_EQ(found.front().size(), 16);
    EXPECT_TRUE(pelk::crypto::verifyPassword(adminHash(sqliteString(file)), found.front()));
}

TEST(PelkDbTool, RefusesToCreateWithoutASoundPasswordAndLeavesNoFile)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELK_SHORT"), QStringLiteral("short"));
    env.remove(QStringLiteral("PELK_UNSET"));
    struct Case
    {
        const char *name;
        QStringList options;
        QByteArray input;
    };
    const Case cases[] = {
        {"no password source", {}, {}},
        {"two password sources", {QStringLiteral("--generate-password"), QStringLiteral("--password-stdin")}, "Lang-genug-1\n"},
        {"too short from a variable", {QStringLiteral("--password-env"), QStringLiteral("PELK_SHORT")}, {}},
        {"variable not set", {QStringLiteral("--password-env"), QStringLiteral("PELK_UNSET")}, {}},
        {"empty from standard input", {QStringLiteral("--password-stdin")}, "\n"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("firm.db"));
        const ToolRun run = pelkdb(QStringList{QStringLiteral("create"), sqliteString(file)} + c.options, c.input, env);
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file)) << c.name;
    }
}

TEST(PelkDbTool, CreatesAPostgreSqlDatabaseWithThePasswordFromStandardInput)
{
    PELK_REQUIRE_TEST_SERVER();
    TestDatabase db(Backend::Postgres);
    const ToolRun run = pelkdb({QStringLiteral("create"), db.connectionString(), QStringLiteral("--password-stdin")},
                           "Aus-der-Eingabe-7\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(pelk::crypto::verifyPassword(adminHash(db.connectionString()), QStringLiteral("Aus-der-Eingabe-7")));
    EXPECT_FALSE(pelk::crypto::verifyPassword(adminHash(db.connectionString()), QStringLiteral("Aus-der-Eingabe-")));
}
