// SPDX-License-Identifier: GPL-3.0-or-later
// A server restart under the load of thirty workstations, each asking its user's right on a case
// again and again, on a throwaway server of this test's own (loopback only): the clients use the
// server again soon after it is back, and while it is away no refusal says a right is missing.
#include "SessionDriverProcess.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "SeededFirmDatabase.h"
#include "TestDatabase.h"

#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;

namespace {

const QString AdminPassword = QStringLiteral("Erster Zugang 2024");
const QString AdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
const QString AdminEmployee = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
const QString CaseGuid = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");
const QString LostConnection = QStringLiteral("与数据库的连接已断开，正在重新连接；请稍后再试。");
constexpr int Clients = 30;
// How soon every client must work again once the server is back.
constexpr qint64 BackWithinMs = 3000;

struct Action
{
    qint64 start = 0;
    qint64 end = 0;
    QString result;
};

std::vector<Action> actionsIn(const QString &file)
{
    QFile f(file);
    std::vector<Action> actions;
    if (!f.open(QIODevice::ReadOnly))
        return actions;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const QStringList words = line.split(u' ');
        if (words.size() >= 3)
            actions.push_back({words[0].toLongLong(), words[1].toLongLong(), line.section(u' ', 2)});
    }
    return actions;
}

bool answeredOnce(const QString &file)
{
    for (const Action &a : actionsIn(file)) {
        if (a.result == u"ok")
            return true;
    }
    return false;
}

TEST(PdsOutageLoadTest, ClientsUseARestartedServerAgainAtOnceAndNeverBlameARight)
{
    PELK_REQUIRE_TEST_SERVER();
    const QString pgCtl = qEnvironmentVariable("PELK_TEST_PG_CTL");
    ASSERT_FALSE(pgCtl.isEmpty()) << "run beside a server of its own: scripts/with-test-pg";

    TestDatabase database(Backend::Postgres);
    {
        pelk::db::Connection conn;
        conn.open(database.connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, AdminPassword);
        // A case of the administrator's, who may open it as its lawyer in charge.
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO d_case (_guid_, case_name, case_status, case_category, charge_emp_guid) "
                           "VALUES ($1, '重启测试', 30, 1, $2)"),
            {CaseGuid, AdminEmployee}});
    }

    QTemporaryDir outputs;
    ASSERT_TRUE(outputs.isValid());
    std::vector<std::unique_ptr<SessionDriverProcess>> clients;
    QStringList files;
    for (int i = 0; i < Clients; ++i) {
        files << outputs.filePath(QStringLiteral("client-%1.txt").arg(i));
        clients.push_back(std::make_unique<SessionDriverProcess>(
            QStringList{QStringLiteral("rights"), database.connectionString(), AdminUser, CaseGuid}, files.last()));
    }
    const QDeadlineTimer ready(120000);
    for (const QString &file : files) {
        while (!answeredOnce(file)) {
            ASSERT_FALSE(ready.hasExpired()) << "no client answer before the restart in " << file.toStdString();
            QThread::msleep(50);
        }
    }

    const qint64 restartBegan = QDateTime::currentMSecsSinceEpoch();
    QProcess restart;
    restart.setProcessChannelMode(QProcess::MergedChannels);
    restart.start(pgCtl, {QStringLiteral("restart"), QStringLiteral("-m"), QStringLiteral("fast")});
    ASSERT_TRUE(restart.waitForFinished(120000));
    ASSERT_EQ(restart.exitCode(), 0) << restart.readAll().toStdString();
    // pg_ctl -w returns once the server accepts connections.
    const qint64 back = QDateTime::currentMSecsSinceEpoch();
    QThread::msleep(BackWithinMs + 2000);
    for (auto &client : clients)
        client->finish();

    qint64 failures = 0;
    for (int i = 0; i < Clients; ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const std::vector<Action> actions = actionsIn(files[i]);
        const Action *firstBack = nullptr;
        for (const Action &a : actions) {
            // A right the server could not be asked for is never a refusal, and a failure says that
            // the connection is gone in the program's words.
            EXPECT_NE(a.result, u"refused") << a.start;
            if (a.result != u"ok") {
                ++failures;
                EXPECT_TRUE(a.result.startsWith(u"error ") && a.result.contains(LostConnection))
                    << a.result.toStdString();
                EXPECT_FALSE(a.result.contains(QStringLiteral("权限"))) << a.result.toStdString();
            }
            if (a.start >= back && a.result == u"ok" && !firstBack)
                firstBack = &a;
            if (a.start >= back + BackWithinMs) {
                EXPECT_EQ(a.result, u"ok") << "at " << a.start - back << " ms after the server was back";
            }
        }
        ASSERT_NE(firstBack, nullptr) << "no answer after the server was back";
        EXPECT_LE(firstBack->end - back, BackWithinMs)
            << "restart took " << back - restartBegan << " ms; first answer after it came at "
            << firstBack->end - back << " ms";
    }
    // The restart ended every client's connection under it: the clients met the outage.
    EXPECT_GT(failures, 0);
}

} // namespace
