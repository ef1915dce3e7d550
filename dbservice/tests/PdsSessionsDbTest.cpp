// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions that end badly, on both backends with the installed definitions: a live session keeps its
// user at its station, a killed program's session no longer does (on the server at once, at its own
// station on both), a session whose connection came back after an outage still counts, and of
// stations logging one user on at the same moment exactly one gets in.
#include "PdsUser.h"

#include "SessionDriverProcess.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using pelk::db::test::DatabaseTest;

namespace {

const QString AdminPassword = QStringLiteral("Erster Zugang 2024");
const QString StationA = QStringLiteral("{5A7E0000-0000-0000-0000-00000000000A}");
const QString StationB = QStringLiteral("{5A7E0000-0000-0000-0000-00000000000B}");
constexpr qint32 LoggedOn = 0;
constexpr qint32 LoggedOnElsewhere = 3;

// One workstation's program inside the test: its own engine and user.
struct Station
{
    Station(const QString &connection, const QString &id)
        : id(id)
    {
        problem = pelk::firmdb::test::openInstalledEngine(engine, connection);
        engine.SetReConnectInterval(0);
        user.SetDBAccessEngine(&engine);
        user.SetHostInfo(QStringLiteral("pelk"), id, QStringLiteral("ws"), temp.path());
        QObject::connect(&engine, &PdaeDbAccessEngine::ReConnected, &user, &PdsUser::OnReConnected);
    }

    qint32 logOn() { return user.LogOn(QStringLiteral("admin"), AdminPassword, 2, {}); }

    QString id;
    QTemporaryDir temp;
    PdaeDbAccessEngine engine;
    PdsUser user;
    QString problem;
};

class PdsSessionsDbTest : public DatabaseTest
{
protected:
    PdsSessionsDbTest() : DatabaseTest(pelk::firmdb::test::seededFirm(AdminPassword)) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, AdminPassword);
    }

    std::unique_ptr<Station> station(const QString &id)
    {
        auto s = std::make_unique<Station>(database().connectionString(), id);
        EXPECT_TRUE(s->problem.isEmpty()) << s->problem.toStdString();
        return s;
    }

    QString scalar(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sql, values});
        if (rs->atEnd())
            return QStringLiteral("<no row>");
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    }

    // The session's logoff_time is set, and with what safe-exit flag: "closed 0", or "open".
    QString sessionState(const QString &session)
    {
        const QString flag = scalar(QStringLiteral("SELECT safe_exit_flag FROM s_logon_session WHERE _guid_ = $1 "
                                                   "AND logoff_time IS NOT NULL"),
                                    {session});
        return flag == u"<no row>" ? QStringLiteral("open") : QStringLiteral("closed ") + flag;
    }

    // On the server, until the connection a session recorded has ended (the server notices a killed
    // client a moment later); at once on the embedded database.
    void waitForConnectionEnd(const QString &session)
    {
        if (isSqlite())
            return;
        const QString pid = scalar(QStringLiteral("SELECT backend_pid FROM s_logon_session WHERE _guid_ = $1"), {session});
        ASSERT_NE(pid, u"<null>");
        const QDeadlineTimer deadline(30000);
        while (scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = $1"), {pid.toInt()}) != u"0") {
            ASSERT_FALSE(deadline.hasExpired()) << "the server keeps the connection of " << pid.toStdString();
            QThread::msleep(20);
        }
    }

    // A program at the station that logs on and stays: its session GUID.
    QString startProgram(SessionDriverProcess &program)
    {
        const QString line = program.nextLine();
        const QStringList words = line.split(u' ');
        EXPECT_EQ(words.value(0) + u' ' + words.value(1), QStringLiteral("code 0")) << line.toStdString();
        return words.value(2);
    }

    pelk::db::Connection conn;
};

TEST_P(PdsSessionsDbTest, ALiveSessionKeepsItsUserFromOtherStationsButNotFromItsOwn)
{
    SessionDriverProcess program({QStringLiteral("logon"), database().connectionString(), StationA, AdminPassword});
    const QString session = startProgram(program);

    auto other = station(StationB);
    EXPECT_EQ(other->logOn(), LoggedOnElsewhere) << other->user.GetLastError().toStdString();
    EXPECT_EQ(sessionState(session), u"open");

    // The same station logs on again (the program restarted while the first still runs, on the
    // server; on the embedded database the station's earlier session is taken for a gone program).
    auto same = station(StationA);
    EXPECT_EQ(same->logOn(), LoggedOn) << same->user.GetLastError().toStdString();
    EXPECT_EQ(sessionState(session), isSqlite() ? u"closed 0" : u"open");

    // A log-off the program makes itself is a safe exit.
    program.send("logoff");
    EXPECT_EQ(program.nextLine(), u"logged off");
    EXPECT_EQ(sessionState(session), isSqlite() ? u"closed 0" : u"closed 1");
}

TEST_P(PdsSessionsDbTest, AKilledProgramLocksItsUserOutNoLonger)
{
    SessionDriverProcess program({QStringLiteral("logon"), database().connectionString(), StationA, AdminPassword});
    const QString session = startProgram(program);
    program.killHard();
    waitForConnectionEnd(session);

    // On the server the session's connection is gone with its program: another station goes on at
    // once. The embedded database cannot tell a killed program from a live one there.
    {
        auto other = station(StationB);
        EXPECT_EQ(other->logOn(), isSqlite() ? LoggedOnElsewhere : LoggedOn) << other->user.GetLastError().toStdString();
        if (!isSqlite()) {
            ASSERT_TRUE(other->user.LogOff()) << other->user.GetLastError().toStdString();
        }
    }

    // The station's own next log-on closes the session its killed program left, as no safe exit.
    auto same = station(StationA);
    ASSERT_EQ(same->logOn(), LoggedOn) << same->user.GetLastError().toStdString();
    EXPECT_EQ(sessionState(session), u"closed 0");

    // From then on the new, live session is the one that keeps other stations out, on both.
    auto other = station(StationB);
    EXPECT_EQ(other->logOn(), LoggedOnElsewhere);
    ASSERT_TRUE(same->user.LogOff()) << same->user.GetLastError().toStdString();
    EXPECT_EQ(other->logOn(), LoggedOn) << other->user.GetLastError().toStdString();
}

TEST_P(PdsSessionsDbTest, ASessionWhoseConnectionCameBackStillCountsAsOpen)
{
    auto first = station(StationA);
    ASSERT_EQ(first->logOn(), LoggedOn) << first->user.GetLastError().toStdString();
    const QString session = first->user.SessionGUID();
    const QString before = scalar(QStringLiteral("SELECT backend_pid FROM s_logon_session WHERE _guid_ = $1"), {session});
    EXPECT_EQ(before == u"<null>", isSqlite());

    // An outage as the main window's connection check meets it: the connection is dropped, and the
    // next call opens a new one on the server.
    first->engine.DisConnect();
    waitForConnectionEnd(session);
    QThread::msleep(300);
    ASSERT_TRUE(first->engine.ReConnect()) << first->engine.GetLastError().toStdString();
    const QString after = scalar(QStringLiteral("SELECT backend_pid FROM s_logon_session WHERE _guid_ = $1"), {session});
    if (!isSqlite()) {
        EXPECT_NE(after, before);
    }

    auto other = station(StationB);
    EXPECT_EQ(other->logOn(), LoggedOnElsewhere) << other->user.GetLastError().toStdString();
    EXPECT_EQ(sessionState(session), u"open");
}

// What one station of a crowd met: its log-on's code, session and error.
struct Attempt
{
    QString station;
    qint32 code = -1;
    QString session;
    QString error;
};

// A station's log-on and log-off: through the program's own log-on (password check and all), or the
// server's decision alone ("pco.logon" straight after the start), which leaves no time between the
// stations' checks.
struct LogOnWay
{
    const char *name;
    std::function<void(Station &, Attempt &)> logOn;
    std::function<void(Station &, Attempt &)> logOff;
};

const LogOnWay ThroughTheProgram{
    "the program's log-on",
    [](Station &s, Attempt &a) {
        a.code = s.logOn();
        a.session = s.user.SessionGUID();
        a.error = s.user.GetLastError();
    },
    [](Station &s, Attempt &a) {
        if (!s.user.LogOff())
            a.error = s.user.GetLastError();
    }};

const LogOnWay TheDefinitionAlone{
    "pco.logon alone",
    [](Station &s, Attempt &a) {
        PcuGeneralItems params;
        params.Add(QStringLiteral("sessionguid"), QUuid::createUuid().toString().toUpper());
        params.Add(QStringLiteral("uid"), QStringLiteral("admin"));
        params.Add(QStringLiteral("status"), QStringLiteral("2"));
        params.Add(QStringLiteral("extrainfo"), QString());
        params.Add(QStringLiteral("module"), QStringLiteral("pelk"));
        params.Add(QStringLiteral("stationguid"), s.id);
        params.Add(QStringLiteral("stationname"), QStringLiteral("ws"));
        QString row;
        if (!s.engine.SimpleExecuteSQL(QStringLiteral("pco.logon"), &params, &row, true)) {
            a.error = s.engine.GetLastError();
            return;
        }
        PcuGeneralItems answer;
        answer.Parse(row);
        bool number = false;
        a.code = answer.GetItemValueByName(QStringLiteral("result_code")).toInt(&number);
        if (!number)
            a.code = -1;
        a.session = answer.GetItemValueByName(QStringLiteral("session_guid"));
    },
    [](Station &s, Attempt &a) {
        PcuGeneralItems params;
        params.Add(QStringLiteral("sessionguid"), a.session);
        if (!s.engine.SimpleExecuteSQL(QStringLiteral("pco.logoff"), &params, nullptr, true))
            a.error = s.engine.GetLastError();
    }};

TEST_P(PdsSessionsDbTest, StationsLoggingOneUserOnAtOnceLetExactlyOneIn)
{
    constexpr int Stations = 8;
    constexpr int Rounds = 4;
    const QString connection = database().connectionString();
    int round = 0;
    for (const LogOnWay *way : {&TheDefinitionAlone, &ThroughTheProgram}) {
        for (int r = 0; r < Rounds; ++r, ++round) {
            SCOPED_TRACE(std::string(way->name) + ", round " + std::to_string(r));
            std::vector<Attempt> attempts(Stations);
            // Every station is connected before any logs on, and none goes away (which on the server
            // ends its session) before all have had their answer.
            std::barrier ready(Stations);
            std::barrier answered(Stations);
            std::vector<std::thread> threads;
            for (int i = 0; i < Stations; ++i) {
                threads.emplace_back([&, i] {
                    Attempt &a = attempts[size_t(i)];
                    a.station = QStringLiteral("{ACE0%1-0000-0000-0000-%2}")
                                    .arg(round, 4, 10, QChar(u'0'))
                                    .arg(i, 12, 10, QChar(u'0'));
                    Station s(connection, a.station);
                    ready.arrive_and_wait();
                    if (s.problem.isEmpty())
                        way->logOn(s, a);
                    else
                        a.error = s.problem;
                    answered.arrive_and_wait();
                    // The one let in leaves again, so that the next round starts with nobody on.
                    if (a.code == LoggedOn)
                        way->logOff(s, a);
                });
            }
            for (std::thread &t : threads)
                t.join();

            int in = 0;
            for (const Attempt &a : attempts) {
                EXPECT_TRUE(a.code == LoggedOn || a.code == LoggedOnElsewhere)
                    << a.station.toStdString() << ": " << a.code << " " << a.error.toStdString();
                if (a.code == LoggedOn) {
                    ++in;
                    EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
                }
            }
            EXPECT_EQ(in, 1);
            // The stored record agrees: one session opened (and closed again), every other attempt
            // refused, nobody left on.
            const QString like = QStringLiteral("{ACE0%1-%").arg(round, 4, 10, QChar(u'0'));
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE station_guid LIKE $1 "
                                            "AND result_code = 0"),
                             {like}),
                      u"1");
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE station_guid LIKE $1 "
                                            "AND result_code = 3 AND logoff_time IS NOT NULL"),
                             {like}),
                      QString::number(Stations - 1));
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE logoff_time IS NULL")),
                      u"0");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PdsSessionsDbTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
