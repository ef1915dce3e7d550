// SPDX-License-Identifier: GPL-3.0-or-later
// The server-time check away from the window's thread: the main window's time pane and the station's
// clock over a probe against the firm database on both backends, against a server that takes the
// connection and never answers, and against settings that cannot work.
#include "HostDbTestSupport.h"
#include "HostServerTimeProbe.h"
#include "clsHostObj.h"
#include "mdiMain.h"
#include "HostMduPelk.h"

#include "PcuOption.h"

#include "PdaeConnectionString.h"
#include "PdaeDbAccessEngine.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "FirmDbScriptSet.h"
#include "PelkConvert.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using pelk::db::test::DatabaseTest;

namespace {

const QString kPassword = QStringLiteral("Geheim;Passwort 7");
constexpr int kAnswerWaitMs = 30000;

// A loopback port of our own. Listening, it takes connections into the kernel's queue and nobody
// ever reads them: to a client, a server that hangs. Not listening, every connection is refused: a
// server that is down.
class LoopbackPort
{
public:
    explicit LoopbackPort(bool bListen)
        : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            (bListen && ::listen(m_fd, 16) != 0) ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LoopbackPort(const LoopbackPort &) = delete;
    LoopbackPort &operator=(const LoopbackPort &) = delete;

    quint16 port() const { return m_port; }
    // An installation's connection string to a PostgreSQL server on this port, with a password.
    QString connectionString() const
    {
        return PdaeConnectionString().GenerateConnectionString_SQLServer(
            QStringLiteral("127.0.0.1,") + QString::number(m_port), QStringLiteral("firm"), QStringLiteral("pelk"),
            kPassword);
    }

private:
    int m_fd;
    quint16 m_port = 0;
};

// A host whose options name the database by an installation's connection string ("cns") and list
// the firm's function-definition files; its shared engine is its own and stays unconnected unless a
// test connects it.
class ProbeHost
{
public:
    ProbeHost()
    {
        option.SetOption(QStringLiteral("funclibfolder"),
                         pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")),
                         QStringLiteral("general"), QStringLiteral("system"));
        for (const char *name : {"pco", "user", "lookup"})
            option.SetOption(QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral(".xml"),
                             QStringLiteral("main"), QStringLiteral("functionlib"));
        host.SetHostOptionObject(&option);
        initialized = host.prvInitializeGloballyUsedObjects();
    }
    ~ProbeHost() { phost::mduPELK::SetOptionObject(nullptr); }

    void UseConnection(const QString &sConnStr)
    {
        option.SetOption(QStringLiteral("cns"), sConnStr, QStringLiteral("general"), QStringLiteral("database"));
    }

    PcuOption option;
    clsHostObj host;
    bool initialized = false;
};

// Collects the log lines of the probe, from whichever thread writes them.
class ProbeLog
{
public:
    ProbeLog()
    {
        s_self = this;
        QLoggingCategory::setFilterRules(QStringLiteral("pelk.host.servertime.info=true"));
        m_previous = qInstallMessageHandler(&ProbeLog::handle);
    }
    ~ProbeLog()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_self = nullptr;
    }

    QStringList lines()
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (ProbeLog *self = s_self) {
            QMutexLocker lock(&self->m_mutex);
            self->m_lines.append(message);
        }
    }

    static inline ProbeLog *s_self = nullptr;
    QtMessageHandler m_previous = nullptr;
    QMutex m_mutex;
    QStringList m_lines;
};

QLabel *TimePane(mdiMain &window)
{
    return window.statusBar()->findChild<QLabel *>(QStringLiteral("lblServerTime"));
}

HostServerTimeProbe *Probe(mdiMain &window)
{
    return window.findChild<HostServerTimeProbe *>(QStringLiteral("serverTimeProbe"));
}

QTimer *CheckTimer(mdiMain &window)
{
    return window.findChild<QTimer *>(QStringLiteral("timerTest"));
}

// One tick of the window's ten-second check, now.
void Tick(mdiMain &window)
{
    QMetaObject::invokeMethod(CheckTimer(window), "timeout", Qt::DirectConnection);
}

bool IsRed(QLabel *label)
{
    label->ensurePolished();
    return label->palette().color(label->foregroundRole()) == QColor(Qt::red);
}

class ServerTimeProbeOnDatabase : public DatabaseTest
{
protected:
    ServerTimeProbeOnDatabase() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
    }
};

} // namespace

TEST_P(ServerTimeProbeOnDatabase, PaneAndClockFollowTheServerWithoutTheSharedEngine)
{
    ProbeHost h;
    ASSERT_TRUE(h.initialized) << h.host.GetLastError().toStdString();
    h.UseConnection(database().connectionString());
    PdaeDbAccessEngine *engine = h.host.GetPDAEngine();
    const QDateTime zero = pelk::conv::zeroDateTime();

    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(&h.host));
    // The test gives the ticks itself.
    CheckTimer(window)->stop();
    // The first reading is asked for at once.
    HostServerTimeProbe *probe = Probe(window);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->IsRunning());
    QSignalSpy answers(probe, &HostServerTimeProbe::Answered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.count() == 1; }, kAnswerWaitMs));
    const QDateTime read = answers.at(0).at(0).toDateTime();
    ASSERT_NE(read, zero);
    QLabel *pane = TimePane(window);
    EXPECT_EQ(pane->text(), read.toString(QStringLiteral("HH:mm")));
    EXPECT_FALSE(IsRed(pane));
    // The probe had its own connection: the shared engine was never connected, so the clock runs on
    // from the probe's reading and not from one of its own.
    EXPECT_FALSE(engine->IsConnectionOK());
    const QDateTime clock = h.host.GetServerTime();
    EXPECT_GE(clock, read);
    EXPECT_LT(clock, read.addSecs(60));

    // The station works on its connection: the checks until the next reading show the clock running on
    // and make no connection, neither a probe's nor one of the shared engine.
    ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(h.host, database().connectionString()));
    pelk::db::Connection *shared = engine->GetDatabaseConnection();
    const QVariant backend = isSqlite() ? QVariant() : shared->execute(QStringLiteral("SELECT pg_backend_pid()"))->field(0).value();
    const auto sessionsNow = [&]() -> qint64 {
        if (isSqlite())
            return 0;
        pelk::db::Connection other;
        other.open(database().connectionString());
        // Every connection of this test's database but the one asking.
        return other.execute(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                            "AND pid <> pg_backend_pid()"))->field(0).value().toLongLong();
    };
    const qint64 sessionsBefore = sessionsNow();
    // Fifty-eight checks here, the fifty-ninth below; the sixtieth reads.
    for (int i = 1; i <= 58; ++i)
        Tick(window);
    EXPECT_EQ(probe->StartedCount(), 1);
    EXPECT_FALSE(probe->IsRunning());
    EXPECT_EQ(answers.count(), 1);
    EXPECT_EQ(pane->text(), h.host.GetServerTime().toString(QStringLiteral("HH:mm")));
    EXPECT_FALSE(IsRed(pane));
    EXPECT_EQ(engine->GetDatabaseConnection(), shared);
    if (!isSqlite()) {
        EXPECT_EQ(shared->execute(QStringLiteral("SELECT pg_backend_pid()"))->field(0).value(), backend);
        EXPECT_EQ(sessionsNow(), sessionsBefore);
    }

    // The shared engine finds its connection gone: the pane says so at the next check, still without
    // a probe; the clock keeps running from the last reading.
    engine->DisConnect();
    Tick(window);
    EXPECT_EQ(probe->StartedCount(), 1);
    EXPECT_EQ(pane->text(), QStringLiteral("服务器断开!"));
    EXPECT_TRUE(IsRed(pane));
    EXPECT_GE(h.host.GetServerTime(), clock);
    ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(h.host, database().connectionString()));

    // The next reading is due at the sixtieth check; the database has gone away meanwhile.
    const LoopbackPort closed(false);
    h.UseConnection(isSqlite() ? PdaeConnectionString().GenerateConnectionString_Jet(database().folder() +
                                                                                     QStringLiteral("/gone.db"))
                               : closed.connectionString());
    Tick(window);
    EXPECT_EQ(probe->StartedCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.count() == 2; }, kAnswerWaitMs));
    EXPECT_EQ(answers.at(1).at(0).toDateTime(), zero);
    EXPECT_EQ(pane->text(), QStringLiteral("服务器断开!"));
    EXPECT_TRUE(IsRed(pane));
    // The engine finds out on its own next use; the clock keeps running from the last reading.
    EXPECT_TRUE(engine->IsConnectionOK());
    EXPECT_GE(h.host.GetServerTime(), clock);

    // After a failed reading every check reads again, and the time returns when the database answers.
    h.UseConnection(database().connectionString());
    Tick(window);
    EXPECT_EQ(probe->StartedCount(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.count() == 3; }, kAnswerWaitMs));
    const QDateTime again = answers.at(2).at(0).toDateTime();
    ASSERT_NE(again, zero);
    EXPECT_EQ(pane->text(), again.toString(QStringLiteral("HH:mm")));
    EXPECT_FALSE(IsRed(pane));
    Tick(window);
    EXPECT_EQ(probe->StartedCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerTimeProbeOnDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

TEST(ServerTimeProbe, SilentServerNeitherFreezesTheWindowNorDrawsASecondProbe)
{
    const LoopbackPort silent(true);
    ASSERT_NE(silent.port(), 0);
    ProbeLog log;
    ProbeHost h;
    ASSERT_TRUE(h.initialized) << h.host.GetLastError().toStdString();
    h.UseConnection(silent.connectionString());

    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(&h.host));
    CheckTimer(window)->stop();
    HostServerTimeProbe *probe = Probe(window);
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(probe->IsRunning());

    // While the probe waits for the server, this thread's timers keep firing, and every tick of the
    // window's check meanwhile is skipped.
    qint32 ticksWhileWaiting = 0;
    qint32 startedWhenAnswered = -1;
    QDateTime answer;
    QTimer ui;
    ui.setInterval(50);
    QObject::connect(&ui, &QTimer::timeout, [&] {
        if (!probe->IsRunning())
            return;
        ++ticksWhileWaiting;
        Tick(window);
    });
    QObject::connect(probe, &HostServerTimeProbe::Answered, [&](const QDateTime &dtServerTime) {
        startedWhenAnswered = probe->StartedCount();
        answer = dtServerTime;
    });
    ui.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return startedWhenAnswered >= 0; }, kAnswerWaitMs));
    ui.stop();
    EXPECT_GE(ticksWhileWaiting, 5);
    EXPECT_EQ(startedWhenAnswered, 1);
    EXPECT_EQ(answer, pelk::conv::zeroDateTime());
    QLabel *pane = TimePane(window);
    EXPECT_EQ(pane->text(), QStringLiteral("服务器断开!"));
    EXPECT_TRUE(IsRed(pane));
    EXPECT_EQ(h.host.GetServerTime(), pelk::conv::zeroDateTime());
    // The failure is logged by the server's address, never with the password.
    const QStringList lines = log.lines();
    EXPECT_FALSE(lines.isEmpty());
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();

    // A probe still waiting when its owner goes does not take the program down.
    auto *waiting = new HostServerTimeProbe;
    ASSERT_TRUE(waiting->Start({silent.connectionString(), {}}));
    EXPECT_FALSE(waiting->Start({silent.connectionString(), {}}));
    EXPECT_EQ(waiting->StartedCount(), 1);
    delete waiting;
}

TEST(ServerTimeProbe, UnusableSettingsAnswerTheZeroDate)
{
    const LoopbackPort closed(false);
    const QString funclib = pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notDb = dir.filePath(QStringLiteral("firm.db"));
    QFile text(notDb);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    struct Row
    {
        const char *name;
        HostServerTimeProbeSettings settings;
    };
    const Row rows[] = {
        {"no connection string", {QString(), {funclib + QStringLiteral("/pco.xml")}}},
        {"a connection string that does not parse",
         {QStringLiteral("Provider=SQLOLEDB.1;Data Source=\"127.0.0.1"), {funclib + QStringLiteral("/pco.xml")}}},
        {"a server that is down", {closed.connectionString(), {funclib + QStringLiteral("/pco.xml")}}},
        {"an embedded database file that is not there",
         {PdaeConnectionString().GenerateConnectionString_Jet(QStringLiteral("/nonexistent/firm.db")),
          {funclib + QStringLiteral("/pco.xml")}}},
        // The probe checks only the file's header; that still tells a database from any other file.
        {"an embedded database file that is no database",
         {PdaeConnectionString().GenerateConnectionString_Jet(notDb), {funclib + QStringLiteral("/pco.xml")}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HostServerTimeProbe::ReadServerTime(row.settings), pelk::conv::zeroDateTime());
    }
}
