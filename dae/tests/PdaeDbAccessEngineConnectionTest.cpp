// SPDX-License-Identifier: GPL-3.0-or-later
// Connecting, the throttled reconnection with a clock the test sets, and transactions whose
// connection goes away.
#include "PdaeDbAccessEngineTestSupport.h"

#include "PelkError.h"

#include <QtCore/QThread>

using namespace enginetest;

namespace {

const QString waitText = QStringLiteral("与数据库的连接已断开，正在重新连接；请稍后再试。");
const QString connectFailed = QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:建立数据库连接时出现如下错误：\r\n\r\n");

class PdaeDbAccessEngineConnectionTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        PdaeDbAccessEngineTestAccess::SetClock(m_engine, [this] { return m_now; });
    }

    // A string the backend refuses: a database file or a database that does not exist.
    QString refusedString()
    {
        QString s = database().connectionString();
        return s.replace(database().name(), isSqlite() ? database().folder() + QStringLiteral("/missing.db")
                                                       : QStringLiteral("pelk_no_such_database"));
    }

    // One call of "case.get"; its entry's rows, or its error.
    QString readCase()
    {
        const QString result = run(callXml(QStringLiteral("case.get"), {{"id", QStringLiteral("1")}}));
        const QString error = errorOf(result, QStringLiteral("G1"));
        return error.isEmpty() ? rowsOf(result, QStringLiteral("G1")).value(1) : error;
    }

    void at(qint64 seconds) { m_now = m_start.addSecs(seconds); }
    void atMs(qint64 ms) { m_now = m_start.addMSecs(ms); }

    const QDateTime m_start = QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0), Qt::UTC);
    QDateTime m_now = m_start;
};

TEST_P(PdaeDbAccessEngineConnectionTest, ReconnectionWaitsAGrowingWhileNeverLongerThanTheInterval)
{
    m_engine.SetReConnectInterval(30);
    const QString rowOfCase = QStringLiteral("1|id=1|title=Lee|hours=5");
    const QString refused = engineError(waitText);
    ASSERT_EQ(readCase(), rowOfCase);

    // A disconnect (the connection check found the server gone) waits the first step only.
    atMs(0);
    m_engine.DisConnect();
    EXPECT_FALSE(m_engine.IsConnectionOK());
    atMs(249);
    EXPECT_EQ(readCase(), refused);
    atMs(250);
    EXPECT_EQ(readCase(), rowOfCase);
    EXPECT_TRUE(m_engine.IsConnectionOK());

    // Each failed attempt doubles the wait, up to two seconds: the last attempt and the wait after it.
    struct Step
    {
        qint64 attempt;
        qint64 waitMs;
    };
    const Step steps[] = {{10000, 0}, {10000, 250}, {10250, 500}, {10750, 1000}, {11750, 2000}, {13750, 2000},
                          {15750, 2000}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.attempt);
        if (step.waitMs > 0) {
            atMs(step.attempt + step.waitMs - 1);
            EXPECT_FALSE(m_engine.ReConnect(refusedString()));
            EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:") + waitText + QStringLiteral("(ERR#: -1)"));
            atMs(step.attempt + step.waitMs);
        } else {
            atMs(step.attempt);
        }
        EXPECT_FALSE(m_engine.ReConnect(refusedString()));
        EXPECT_TRUE(m_engine.GetLastError().startsWith(connectFailed)) << m_engine.GetLastError().toStdString();
    }
    // A refusal does not start the wait again, and the explicit string was for one attempt only: the
    // stored one connects once the wait has passed, and a success ends the waiting.
    atMs(15750 + 2000 + 2000);
    EXPECT_EQ(readCase(), rowOfCase);
    EXPECT_TRUE(m_engine.IsConnectionOK());
    ASSERT_TRUE(m_engine.ReConnect()) << m_engine.GetLastError().toStdString();
}

TEST_P(PdaeDbAccessEngineConnectionTest, TheWaitNeverExceedsAShortInterval)
{
    m_engine.SetReConnectInterval(1);
    for (const qint64 at : {0, 250, 750, 1750, 2750}) {
        SCOPED_TRACE(at);
        atMs(at);
        EXPECT_FALSE(m_engine.ReConnect(refusedString()));
        EXPECT_TRUE(m_engine.GetLastError().startsWith(connectFailed)) << m_engine.GetLastError().toStdString();
    }
    atMs(3749);
    EXPECT_FALSE(m_engine.ReConnect());
    EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:") + waitText + QStringLiteral("(ERR#: -1)"));
    atMs(3750);
    EXPECT_TRUE(m_engine.ReConnect()) << m_engine.GetLastError().toStdString();
}

TEST_P(PdaeDbAccessEngineConnectionTest, AConnectionTheServerEndedWhileIdleIsOpenedAgainBeforeTheNextCall)
{
    if (isSqlite())
        GTEST_SKIP() << "an embedded database has no server to end a connection";
    m_engine.SetReConnectInterval(30);
    const QVariant pid = db().execute(QStringLiteral("SELECT pg_backend_pid()"))->field(0).value();
    {
        pelk::db::Connection admin;
        admin.open(database().connectionString());
        admin.execute(Statement{QStringLiteral("SELECT pg_terminate_backend($1)"), {pid}});
        // Until the server has ended it (and said so on the connection).
        while (admin.execute(Statement{QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = $1"), {pid}})
                   ->field(0).value().toLongLong() != 0)
            QThread::msleep(10);
    }
    // The server drops its entry before its process ends and closes the socket: wait until the
    // connection has seen the end, as a user's next action comes long after.
    for (int i = 0; i < 1000 && db().state() != pelk::db::ConnectionState::Broken; ++i)
        QThread::msleep(10);
    // A restarted server is used at the next call: nothing is sent on the ended connection.
    EXPECT_EQ(readCase(), QStringLiteral("1|id=1|title=Lee|hours=5"));
    EXPECT_NE(db().execute(QStringLiteral("SELECT pg_backend_pid()"))->field(0).value(), pid);
}

TEST_P(PdaeDbAccessEngineConnectionTest, ACallThatLosesItsConnectionSaysSoInTheProgramsWords)
{
    if (isSqlite())
        GTEST_SKIP() << "an embedded database has no server to end a connection";
    QString report;
    ASSERT_TRUE(m_engine.LoadFunctionDefsXml(
        QStringLiteral("<functionlib><functiondef name='case.lose'><function name='public.getdata'>"
                       "<param name='sql'>SELECT pg_terminate_backend(pg_backend_pid()) AS gone</param>"
                       "</function></functiondef></functionlib>"),
        report))
        << report.toStdString();
    m_engine.SetReConnectInterval(30);
    const QString result = run(callXml(QStringLiteral("case.lose"), {}));
    // Not the driver's "terminating connection due to administrator command".
    EXPECT_EQ(errorOf(result, QStringLiteral("G1")), engineError(waitText));
    EXPECT_FALSE(m_engine.IsConnectionOK());
    // The next call opens a new connection at once.
    EXPECT_EQ(readCase(), QStringLiteral("1|id=1|title=Lee|hours=5"));
}

TEST_P(PdaeDbAccessEngineConnectionTest, IntervalMinusOneNeverReconnectsAndZeroAlwaysTries)
{
    EXPECT_EQ(m_engine.ReConnectInterval(), -1);
    m_engine.DisConnect();
    EXPECT_EQ(readCase(), engineError(waitText));
    at(1000000);
    EXPECT_FALSE(m_engine.ReConnect());
    EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:") + waitText + QStringLiteral("(ERR#: -1)"));
    // A transaction cannot begin either: its own error entry says why.
    QString result;
    EXPECT_FALSE(m_engine.RunTransaction(transactionXml({callXml(QStringLiteral("case.list"), {})}), result));
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("T1:error")}));
    EXPECT_EQ(errorOf(result, QStringLiteral("T1")), engineError(waitText));

    m_engine.SetReConnectInterval(0);
    m_engine.SetReConnectInterval(-5);
    EXPECT_EQ(m_engine.ReConnectInterval(), 0);
    EXPECT_EQ(readCase(), QStringLiteral("1|id=1|title=Lee|hours=5"));
    m_engine.DisConnect();
    EXPECT_EQ(readCase(), QStringLiteral("1|id=1|title=Lee|hours=5"));
}

TEST_P(PdaeDbAccessEngineConnectionTest, AnExplicitStringIsUsedOnceAndTheStoredOneAfterIt)
{
    m_engine.SetReConnectInterval(0);
    TestDatabase other(GetParam());
    ASSERT_TRUE(m_engine.ReConnect(other.connectionString())) << m_engine.GetLastError().toStdString();
    // The other database has no cases table.
    EXPECT_TRUE(readCase().contains(QStringLiteral("cases"))) << readCase().toStdString();
    ASSERT_TRUE(m_engine.ReConnect());
    EXPECT_EQ(readCase(), QStringLiteral("1|id=1|title=Lee|hours=5"));
}

TEST_P(PdaeDbAccessEngineConnectionTest, AFailedConnectLeavesNoConnectionAndTheStoredStringAlone)
{
    EXPECT_EQ(m_engine.SetDatabaseConnectionString(refusedString()), nullptr);
    EXPECT_FALSE(m_engine.IsConnectionOK());
    EXPECT_EQ(m_engine.GetDatabaseConnection(), nullptr);
    EXPECT_TRUE(m_engine.GetLastError().startsWith(connectFailed)) << m_engine.GetLastError().toStdString();
    m_engine.SetReConnectInterval(0);
    EXPECT_TRUE(m_engine.ReConnect()) << m_engine.GetLastError().toStdString();
    EXPECT_EQ(m_engine.GetLastError(), QString());
}

TEST_P(PdaeDbAccessEngineConnectionTest, NoReconnectionInsideATransaction)
{
    m_engine.SetReConnectInterval(0);
    RecordingExporter exporter(QStringLiteral("excel"));
    // As the periodic connection check may do from an event loop the exporter runs.
    exporter.duringExport = [this] { m_engine.DisConnect(); };
    ASSERT_TRUE(m_engine.AddDataExporter(&exporter));

    QString result;
    EXPECT_FALSE(m_engine.RunTransaction(
        transactionXml({callXml(QStringLiteral("case.add"), {},
                                {{"data", {{"id", QStringLiteral("3")}, {"title", QStringLiteral("Chen")}}}},
                                QStringLiteral("C1")),
                        callXml(QStringLiteral("case.export"), {{"filename", QStringLiteral("out.xls")}}, {},
                                QStringLiteral("C2")),
                        callXml(QStringLiteral("case.add"), {},
                                {{"data", {{"id", QStringLiteral("4")}, {"title", QStringLiteral("Sun")}}}},
                                QStringLiteral("C3"))}),
        result));
    EXPECT_EQ(exporter.exports, 1);
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("C3:error")}));
    // Told as a lost connection, as the user knows it, not in the engine's English.
    EXPECT_EQ(errorOf(result, QStringLiteral("C3")), engineError(waitText));
    EXPECT_FALSE(m_engine.IsConnectionOK());

    // Outside the transaction the next call reconnects; nothing of the transaction was committed.
    EXPECT_EQ(readCase(), QStringLiteral("1|id=1|title=Lee|hours=5"));
    EXPECT_EQ(query(QStringLiteral("SELECT id FROM cases ORDER BY id")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_P(PdaeDbAccessEngineConnectionTest, ATransactionThatCannotBeginRunsNoCall)
{
    std::unique_ptr<pelk::db::Connection> other = std::make_unique<pelk::db::Connection>();
    other->open(database().connectionString());
    if (isSqlite()) {
        // Another writer holds the database; the engine waits one second for it.
        other->beginTransaction();
        db().setCommandTimeout(1);
    } else {
        // The server ends the engine's session.
        const QVariant pid = db().execute(QStringLiteral("SELECT pg_backend_pid()"))->field(0).value();
        other->execute(Statement{QStringLiteral("SELECT pg_terminate_backend($1)"), {pid}});
    }

    QString result;
    EXPECT_FALSE(m_engine.RunTransaction(
        transactionXml({callXml(QStringLiteral("case.delete"), {{"id", QStringLiteral("1")}}, {}, QStringLiteral("C1"))}),
        result));
    // The waiting writer is the database's own text; a connection the server ended is told as lost,
    // whether the engine saw it before the transaction began or at its first statement.
    if (isSqlite()) {
        EXPECT_TRUE(m_engine.GetLastError().startsWith(QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:")))
            << m_engine.GetLastError().toStdString();
    } else {
        EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:") + waitText + QStringLiteral("(ERR#: -1)"));
    }
    // The transaction's own error, under its guid; the call never ran.
    EXPECT_TRUE(result.startsWith(QStringLiteral("<result guid=\"T1\" name=\"save\">"))) << result.toStdString();
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("T1:error")}));

    if (isSqlite())
        other->rollback();
    auto rs = other->execute(QStringLiteral("SELECT COUNT(*) FROM cases"));
    EXPECT_EQ(rs->field(0).value().toLongLong(), 2);
}

TEST(PdaeDbAccessEngineFileConnection, AFileConnectionIsNotStoredForReconnection)
{
    PdaeDbAccessEngine engine;
    EXPECT_EQ(engine.GetLastError(), QString());
    EXPECT_EQ(engine.DataExporterCount(), 0);
    EXPECT_FALSE(engine.IsConnectionOK());
    EXPECT_EQ(engine.GetDatabaseConnection(), nullptr);

    TestDatabase database(Backend::Sqlite);
    pelk::db::Connection *connection = engine.SetDatabaseConnection_MDBFile(database.name());
    ASSERT_NE(connection, nullptr) << engine.GetLastError().toStdString();
    EXPECT_EQ(engine.GetDatabaseConnection(), connection);
    EXPECT_TRUE(engine.IsConnectionOK());
    engine.SetReConnectInterval(0);
    EXPECT_FALSE(engine.ReConnect());
    EXPECT_EQ(engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:ConnectionString is not set.(ERR#: -1)"));
    try {
        engine.RaiseLastError();
        ADD_FAILURE() << "nothing raised";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), QStringLiteral("PdaeDbAccessEngine:ConnectionString is not set."));
        EXPECT_EQ(e.source(), QVariant(QStringLiteral("PelkDAE")));
    }

    EXPECT_EQ(engine.SetDatabaseConnection_MDBFile(database.folder() + QStringLiteral("/missing.db")), nullptr);
    EXPECT_TRUE(engine.GetLastError().startsWith(connectFailed)) << engine.GetLastError().toStdString();
    EXPECT_FALSE(engine.IsConnectionOK());
}

INSTANTIATE_TEST_SUITE_P(Backends, PdaeDbAccessEngineConnectionTest, bothBackends(), backendParamName);

} // namespace
