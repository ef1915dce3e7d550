// SPDX-License-Identifier: GPL-3.0-or-later
// What only the server backend has: logging in, time-outs on the wire, and a lost connection.
#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbErrorCode.h"
#include "DbRecordset.h"
#include "TestDatabase.h"

#include "PelkError.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace pelk::db;
using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;

namespace {

pelk::Error openError(Connection &conn, const QString &connectionString)
{
    try {
        conn.open(connectionString);
    } catch (const pelk::Error &e) {
        return e;
    }
    ADD_FAILURE() << "opened";
    return {};
}

class PgConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PELK_REQUIRE_TEST_SERVER();
        try {
            m_db = std::make_unique<TestDatabase>(Backend::Postgres);
        } catch (const pelk::Error &e) {
            FAIL() << e.description().toStdString();
        }
    }

    std::unique_ptr<TestDatabase> m_db;
};

TEST_F(PgConnectionTest, ReportsTheServersTextWhenItCannotLogIn)
{
    Connection conn;
    // The database name stays a name: it never becomes further connection keywords.
    const pelk::Error e = openError(conn, TestDatabase::serverConnectionString(
                                              QStringLiteral("nope host=elsewhere.invalid"), TestDatabase::serverUser(),
                                              QStringLiteral("p;w=\"x")));
    EXPECT_EQ(e.number(), ErrorCode::ConnectionFailed);
    EXPECT_TRUE(e.description().contains(QStringLiteral("database \"nope host=elsewhere.invalid\" does not exist")))
        << e.description().toStdString();
    EXPECT_EQ(conn.state(), ConnectionState::Closed);
}

TEST_F(PgConnectionTest, IntegratedSecurityLogsInAsTheSystemUser)
{
    const passwd *pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    const QString systemUser = QString::fromLocal8Bit(pw->pw_name);
    QString connectionString = TestDatabase::serverConnectionString(m_db->name(), {}, {}, true);
    connectionString += QStringLiteral(";User ID=someone_else;Password=secret");
    Connection conn;
    try {
        conn.open(connectionString);
        EXPECT_EQ(conn.execute(QStringLiteral("SELECT current_user"))->field(0).value(), systemUser);
    } catch (const pelk::Error &e) {
        // The test server knows only its own superuser: any other system user is refused by name.
        EXPECT_TRUE(e.description().contains(u'"' + systemUser + u'"')) << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(QStringLiteral("someone_else")));
    }
}

TEST_F(PgConnectionTest, GivesUpOnASilentServerAfterTheConnectTimeout)
{
    // A socket that accepts connections but never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);

    Connection conn;
    conn.setConnectTimeout(3);
    QElapsedTimer timer;
    timer.start();
    const pelk::Error e = openError(
        conn, QStringLiteral("Provider=SQLOLEDB.1;Data Source=127.0.0.1,%1;Initial Catalog=x;User ID=u;Password=p")
                  .arg(ntohs(address.sin_port)));
    const qint64 elapsed = timer.elapsed();
    ::close(listener);
    EXPECT_EQ(e.number(), ErrorCode::ConnectionFailed);
    EXPECT_TRUE(e.description().contains(QStringLiteral("timeout"))) << e.description().toStdString();
    EXPECT_GE(elapsed, 2500);
    EXPECT_LT(elapsed, 8000);
}

TEST_F(PgConnectionTest, CancelsAStatementAfterTheCommandTimeout)
{
    Connection conn;
    conn.setCommandTimeout(1);
    conn.open(m_db->connectionString());
    QElapsedTimer timer;
    timer.start();
    try {
        conn.execute(QStringLiteral("SELECT pg_sleep(5)"));
        ADD_FAILURE() << "ran to its end";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::CommandFailed);
        EXPECT_EQ(e.description(), QStringLiteral("canceling statement due to statement timeout"));
        EXPECT_EQ(conn.lastErrorCode(), QStringLiteral("57014"));
    }
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_EQ(conn.state(), ConnectionState::Open);
}

TEST_F(PgConnectionTest, EverySessionHasAStatementTimeout)
{
    struct Case
    {
        const char *name;
        QString stringValue; // "Command Timeout" of the connection string; null: none
        qint32 commandTimeout;
        QString shown;       // the session's setting as the server shows it
    };
    const Case cases[] = {
        {"no limit asked: the default", QString(), 0, QStringLiteral("30s")},
        {"the program's own limit", QString(), 7, QStringLiteral("7s")},
        {"the connection string's limit holds", QStringLiteral("2"), 7, QStringLiteral("2s")},
        {"the connection string switches it off", QStringLiteral("0"), 7, QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Connection conn;
        conn.setCommandTimeout(c.commandTimeout);
        const QString extra = c.stringValue.isNull() ? QString() : QStringLiteral(";Command Timeout=") + c.stringValue;
        conn.open(m_db->connectionString() + extra);
        EXPECT_EQ(conn.execute(QStringLiteral("SHOW statement_timeout"))->field(0).value().toString(), c.shown);
        // Set again after the open, the session keeps the same rule.
        conn.setCommandTimeout(0);
        EXPECT_EQ(conn.execute(QStringLiteral("SHOW statement_timeout"))->field(0).value().toString(),
                  c.stringValue.isNull() ? QStringLiteral("30s") : c.shown);
    }
    for (const QString &bad : {QStringLiteral("abc"), QStringLiteral("-1"), QStringLiteral("1.5")}) {
        Connection conn;
        const pelk::Error e = openError(conn, m_db->connectionString() + QStringLiteral(";Command Timeout=") + bad);
        EXPECT_EQ(e.description(),
                  QStringLiteral("连接字符串中的命令超时时间不是秒数，请在数据库设置中改正：") + bad);
        EXPECT_EQ(conn.state(), ConnectionState::Closed);
    }
}

TEST_F(PgConnectionTest, SessionsNeverCompileStatements)
{
    // The server's own setting says on; every session of the program says off.
    Connection admin;
    admin.open(m_db->connectionString());
    admin.execute(QStringLiteral("ALTER DATABASE \"") + m_db->name() + QStringLiteral("\" SET jit = on"));
    Connection conn;
    conn.open(m_db->connectionString());
    EXPECT_EQ(conn.execute(QStringLiteral("SHOW jit"))->field(0).value().toString(), QStringLiteral("off"));
}

TEST_F(PgConnectionTest, KeptStatementsOutliveTheSessionsDroppedStatements)
{
    Connection conn;
    conn.open(m_db->connectionString());
    conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER); INSERT INTO t VALUES (1)"));
    const Statement select{QStringLiteral("SELECT id FROM t WHERE id = $1"), {1}};
    const auto id = [&] { return conn.execute(select)->field(0).value(); };
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(id(), QVariant(qint64(1)));
    const QString kept = QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements");
    EXPECT_GE(conn.execute(kept)->field(0).value().toLongLong(), 1);
    // Dropped by a statement of the caller's, outside a transaction and inside one.
    conn.execute(QStringLiteral("DEALLOCATE ALL"));
    EXPECT_EQ(id(), QVariant(qint64(1)));
    conn.beginTransaction();
    conn.execute({QStringLiteral("INSERT INTO t VALUES ($1)"), {2}});
    conn.execute(QStringLiteral("DEALLOCATE ALL"));
    EXPECT_EQ(id(), QVariant(qint64(1)));
    conn.commit();
    EXPECT_EQ(conn.execute(QStringLiteral("SELECT COUNT(*) FROM t"))->field(0).value(), QVariant(qint64(2)));
}

// A view made again with more columns, by another session (an upgrade), while a kept statement reads
// all of its columns: the server refuses the kept plan, and the statement is prepared again and runs,
// outside a transaction and inside one.
TEST_F(PgConnectionTest, KeptStatementsReadAViewMadeAgainWithMoreColumns)
{
    Connection conn;
    conn.open(m_db->connectionString());
    conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER, name TEXT); INSERT INTO t VALUES (1, 'a'); "
                                "CREATE VIEW v AS SELECT id FROM t"));
    const Statement select{QStringLiteral("SELECT * FROM v WHERE id = $1"), {1}};
    EXPECT_EQ(conn.execute(select)->fieldCount(), 1);
    Connection upgrade;
    upgrade.open(m_db->connectionString());
    upgrade.execute(QStringLiteral("CREATE OR REPLACE VIEW v AS SELECT id, name FROM t"));
    {
        const auto rs = conn.execute(select);
        ASSERT_EQ(rs->fieldCount(), 2);
        EXPECT_EQ(rs->field(1).value().toString(), QStringLiteral("a"));
    }
    upgrade.execute(QStringLiteral("CREATE OR REPLACE VIEW v AS SELECT id, name, id + 1 AS next FROM t"));
    conn.beginTransaction();
    {
        const auto rs = conn.execute(select);
        ASSERT_EQ(rs->fieldCount(), 3);
        EXPECT_EQ(rs->field(2).value().toLongLong(), 2);
    }
    conn.commit();
}

// A bound statement is prepared at its first run and runs through that one server statement after;
// one marked generic is planned once for any values, never for the values of a call, and leaves the
// session's rule as it was, also inside a transaction; so is one without values.
TEST_F(PgConnectionTest, KeptStatementsArePreparedOnceAndPlannedForAnyValuesWhereMarked)
{
    struct Row
    {
        const char *name;
        Statement statement;
        bool inTransaction;
        qint64 customPlans; // of the three runs
        qint64 genericPlans;
    };
    const QString byId = QStringLiteral("SELECT id FROM t WHERE id = $1");
    const std::vector<Row> rows{
        {"planned for its values", {byId, {1}}, false, 3, 0},
        {"generic", {byId + u' ', {1}, true}, false, 0, 3},
        {"generic inside a transaction", {byId + QStringLiteral("  "), {1}, true}, true, 0, 3},
        {"generic without values", {QStringLiteral("SELECT MIN(id) FROM t"), {}, true}, false, 0, 3},
    };
    Connection conn;
    conn.open(m_db->connectionString());
    conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY); INSERT INTO t VALUES (1)"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.inTransaction)
            conn.beginTransaction();
        for (int run = 0; run < 3; ++run)
            EXPECT_EQ(conn.execute(row.statement)->field(0).value(), QVariant(qint64(1)));
        const auto kept = conn.execute({QStringLiteral("SELECT COUNT(*), SUM(custom_plans), SUM(generic_plans) "
                                                       "FROM pg_prepared_statements WHERE statement = $1"),
                                        {row.statement.text}});
        EXPECT_EQ(kept->field(0).value(), QVariant(qint64(1)));
        EXPECT_EQ(kept->field(1).value().toLongLong(), row.customPlans);
        EXPECT_EQ(kept->field(2).value().toLongLong(), row.genericPlans);
        EXPECT_EQ(conn.execute(QStringLiteral("SHOW plan_cache_mode"))->field(0).value().toString(),
                  QStringLiteral("auto"));
        if (row.inTransaction)
            conn.commit();
    }
}

// Reads sent ahead answer their runs as those runs would have answered, whatever comes between. Each
// read takes the sequence's next number, so the answers tell which reads ran and in what order: a
// read dropped after it was sent has used its number all the same.
TEST_F(PgConnectionTest, ReadsSentAheadAnswerAsTheirRunsWould)
{
    struct Row
    {
        const char *name;
        // Runs on the connection after the reads were sent and before the first of them runs.
        std::function<void(Connection &)> between;
        // The numbers the two reads answer, in the order they run.
        qint64 first;
        qint64 second;
    };
    const Statement first{QStringLiteral("SELECT nextval('n') + 0 * $1 AS v"), {1}};
    // The second planned once for any values, sent after its plan rule.
    const Statement second{QStringLiteral("SELECT nextval('n') + 0 * $1 AS w"), {2}, true};
    const std::vector<Row> rows{
        {"nothing: both answers read ahead", [](Connection &) {}, 1, 2},
        {"another read: both run anew", [](Connection &c) { c.execute(QStringLiteral("SELECT 1")); }, 3, 4},
        {"a change: both run anew and see it",
         [](Connection &c) { c.execute(QStringLiteral("SELECT setval('n', 100)")); }, 101, 102},
        {"a transaction: both run inside it",
         [](Connection &c) {
             c.beginTransaction();
             c.execute({QStringLiteral("UPDATE t SET id = $1"), {7}});
         },
         3, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Connection conn;
        conn.open(m_db->connectionString());
        conn.execute(QStringLiteral("DROP TABLE IF EXISTS t; DROP SEQUENCE IF EXISTS n; CREATE TABLE t (id INTEGER); "
                                    "INSERT INTO t VALUES (1); CREATE SEQUENCE n"));
        const auto value = [&](const Statement &s) { return conn.execute(s)->field(0).value().toLongLong(); };
        // Kept on the server: these take 1 to 4.
        for (int run = 0; run < 2; ++run) {
            value(first);
            value(second);
        }
        conn.execute(QStringLiteral("SELECT setval('n', 1, false)"));
        conn.readAhead({first, second});
        row.between(conn);
        EXPECT_EQ(value(first), row.first);
        EXPECT_EQ(value(second), row.second);
        if (conn.transactionDepth() > 0) {
            EXPECT_EQ(conn.execute(QStringLiteral("SELECT id FROM t"))->field(0).value(), QVariant(qint64(7)));
            conn.commit();
        }
        EXPECT_EQ(conn.execute(QStringLiteral("SELECT 5"))->field(0).value(), QVariant(qint64(5)));
    }
}

// A read sent ahead that fails is told where it runs, with the server's text, and the connection
// goes on; one taken out of order runs anew.
TEST_F(PgConnectionTest, ReadsSentAheadFailWhereTheyRun)
{
    Connection conn;
    conn.open(m_db->connectionString());
    const Statement divide{QStringLiteral("SELECT 10 / $1"), {2}};
    const Statement zero{QStringLiteral("SELECT 10 / $1"), {0}};
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(conn.execute(divide)->field(0).value(), QVariant(qint64(5)));
    conn.readAhead({zero, divide});
    try {
        conn.execute(zero);
        ADD_FAILURE() << "divided by zero";
    } catch (const pelk::Error &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("division by zero"))) << e.description().toStdString();
    }
    EXPECT_EQ(conn.execute(divide)->field(0).value(), QVariant(qint64(5)));
    // Out of order: the second is asked first and answers with its own values.
    conn.readAhead({divide, zero});
    EXPECT_THROW(conn.execute(zero), pelk::Error);
    EXPECT_EQ(conn.execute(divide)->field(0).value(), QVariant(qint64(5)));
    EXPECT_EQ(conn.state(), ConnectionState::Open);
}

// The server's own types the stored cells do not carry: a time with its zone, shown in local time,
// and bytes in the server's hexadecimal text form.
TEST_F(PgConnectionTest, ReadsZonedTimesAndBytesFromTheServersTextForms)
{
    Connection conn;
    conn.open(m_db->connectionString());
    const auto rs = conn.execute(QStringLiteral(
        "SELECT TIMESTAMPTZ '2024-03-05 10:20:30.125+02:30' AS z, CAST(NULL AS TIMESTAMPTZ) AS n, "
        "'\\x00ff41'::bytea AS b"));
    EXPECT_EQ(rs->field(0).value(),
              QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 50, 30, 125), Qt::UTC).toLocalTime()));
    EXPECT_TRUE(rs->field(1).value().isNull());
    EXPECT_EQ(rs->field(2).value(), QVariant(QByteArray("\0\xff" "A", 3)));
}

TEST_F(PgConnectionTest, ReportsALostConnectionAsBrokenAndNeverReusesIt)
{
    Connection conn;
    conn.open(m_db->connectionString());
    const Statement pidPlus{QStringLiteral("SELECT pg_backend_pid() + $1"), {0}};
    for (int run = 0; run < 3; ++run)
        conn.execute(pidPlus);
    conn.beginTransaction();
    const QVariant pid = conn.execute(QStringLiteral("SELECT pg_backend_pid()"))->field(0).value();

    Connection admin;
    admin.open(m_db->connectionString());
    admin.execute({QStringLiteral("SELECT pg_terminate_backend($1)"), {pid}});

    try {
        conn.execute(QStringLiteral("SELECT 1"));
        ADD_FAILURE() << "answered";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::ConnectionFailed);
    }
    EXPECT_EQ(conn.state(), ConnectionState::Broken);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            conn.commit();
            ADD_FAILURE() << "committed";
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.description(), QStringLiteral("与数据库服务器的连接已断开。"));
        }
    }
    conn.close();
    EXPECT_EQ(conn.state(), ConnectionState::Closed);
    conn.open(m_db->connectionString());
    EXPECT_EQ(conn.execute(QStringLiteral("SELECT 1"))->field(0).value(), QVariant(qint64(1)));
    // The statements the lost session kept are not asked for in the new one.
    for (int run = 0; run < 3; ++run)
        EXPECT_NE(conn.execute(pidPlus)->field(0).value(), pid);
}

} // namespace
