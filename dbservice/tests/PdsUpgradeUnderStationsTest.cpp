// SPDX-License-Identifier: GPL-3.0-or-later
// An upgrade while the firm works, on the server: workstations log on, add progress entries and log
// off through the program's own statements while upgrades of several scripts run one after another,
// each altering the session and the case tables. Every upgrade completes and no station's action
// fails: the upgrade takes its locks first and gives way, the stations wait for it.
#include "PdsUser.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PelkError.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using pelk::db::test::DatabaseTest;

namespace {

const QString AdminPassword = QStringLiteral("Erster Zugang 2024");
const QString CaseGuid = QStringLiteral("{CA5E0000-0000-0000-0000-000000000196}");
// One station's id for all: one user logs on at each of them without refusing the others.
const QString StationId = QStringLiteral("{5A7E0000-0000-0000-0000-000000000196}");

constexpr int Stations = 8;
constexpr int Upgrades = 20;

// One workstation's program: its own engine, connection and user.
struct Station
{
    explicit Station(const QString &connection)
    {
        problem = pelk::firmdb::test::openInstalledEngine(engine, connection);
        user.SetDBAccessEngine(&engine);
        user.SetHostInfo(QStringLiteral("pelk"), StationId, QStringLiteral("ws"), temp.path());
    }

    // Logs on, adds a progress entry of the case and logs off; what failed, empty when nothing did.
    QString work()
    {
        if (user.LogOn(QStringLiteral("admin"), AdminPassword) != 0)
            return QStringLiteral("log-on: ") + user.GetLastError();
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), QUuid::createUuid().toString().toUpper());
        row.Add(QStringLiteral("case_guid"), CaseGuid);
        row.Add(QStringLiteral("title"), QStringLiteral("开庭"));
        QString xml;
        QString why;
        if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
            return why;
        QString failed;
        if (!engine.SimpleAddDataItem(QStringLiteral("case.addprogitem"), nullptr, xml))
            failed = QStringLiteral("progress entry: ") + engine.GetLastError();
        if (!user.LogOff() && failed.isEmpty())
            failed = QStringLiteral("log-off: ") + user.GetLastError();
        return failed;
    }

    QTemporaryDir temp;
    PdaeDbAccessEngine engine;
    PdsUser user;
    QString problem;
};

// The installed schema folder copied whole: scripts, views and functions.
bool copySchema(const QString &to)
{
    const QDir from(pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("schema")));
    QDirIterator it(from.path(), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(from.relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

class PdsUpgradeUnderStationsTest : public DatabaseTest
{
protected:
    PdsUpgradeUnderStationsTest() : DatabaseTest(pelk::firmdb::test::seededFirm(AdminPassword)) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, AdminPassword);
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO d_case (_guid_, case_name, case_status) VALUES ($1, '买卖合同纠纷', 10)"), {CaseGuid}});
    }

    pelk::db::Connection conn;
};

TEST_P(PdsUpgradeUnderStationsTest, EveryUpgradeCompletesAndNoStationsActionFails)
{
    QTemporaryDir schema;
    ASSERT_TRUE(copySchema(schema.path()));
    qint32 version = pelk::firmdb::FirmDbScriptSet::load(schema.path()).lastVersion();
    std::vector<std::unique_ptr<Station>> stations;
    for (int i = 0; i < Stations; ++i) {
        stations.push_back(std::make_unique<Station>(database().connectionString()));
        ASSERT_EQ(stations.back()->problem, QString());
    }

    std::atomic<bool> stop = false;
    std::atomic<int> actions = 0;
    std::mutex failuresMutex;
    QStringList failures;
    std::vector<std::thread> workers;
    for (const auto &station : stations) {
        workers.emplace_back([&, station = station.get()] {
            while (!stop) {
                const QString failed = station->work();
                if (failed.isEmpty()) {
                    ++actions;
                    continue;
                }
                const std::lock_guard lock(failuresMutex);
                failures.append(failed);
            }
        });
    }

    QStringList upgradeFailures;
    int gaveWay = 0;
    for (int round = 1; round <= Upgrades; ++round) {
        // Each round three scripts: the session table, the case table and its progress entries altered.
        const QList<std::pair<QString, QByteArray>> scripts = {
            {QStringLiteral("probe_sessions"), "ALTER TABLE s_logon_session ADD COLUMN probe_%1 INTEGER;\n"},
            {QStringLiteral("probe_cases"), "ALTER TABLE d_case ADD COLUMN probe_%1 VARCHAR(20);\n"
                                             "UPDATE d_case SET probe_%1 = 'x';\n"},
            {QStringLiteral("probe_progress"), "ALTER TABLE d_case_prog ADD COLUMN probe_%1 INTEGER;\n"},
        };
        for (const auto &[name, text] : scripts) {
            QFile file(QDir(schema.path()).filePath(QStringLiteral("%1_%2_%3.sql").arg(++version, 4, 10, QLatin1Char('0')).arg(name).arg(round)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(text).replace("%1", QByteArray::number(round)));
        }
        // The stations at work before the upgrade begins.
        const int before = actions;
        const QDeadlineTimer working(60000);
        while (actions < before + Stations && !working.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QStringList notes;
        try {
            pelk::db::Connection admin;
            admin.open(database().connectionString());
            const QStringList ran =
                pelk::firmdb::FirmDatabase(admin).upgrade(pelk::firmdb::FirmDbScriptSet::load(schema.path()), &notes);
            EXPECT_EQ(ran.size(), scripts.size());
        } catch (const pelk::Error &e) {
            upgradeFailures.append(e.description());
        }
        if (!notes.isEmpty())
            ++gaveWay;
    }
    const int during = actions;
    stop = true;
    for (std::thread &worker : workers)
        worker.join();

    std::cout << "stations " << Stations << ", upgrades " << Upgrades << " (" << gaveWay
              << " waited or tried again), station actions " << during << ", failed " << failures.size()
              << ", failed upgrades " << upgradeFailures.size() << std::endl;
    EXPECT_EQ(upgradeFailures, QStringList());
    EXPECT_EQ(failures.mid(0, 5), QStringList()) << failures.size() << " failed";
    EXPECT_GE(during, Upgrades * Stations);
    // The last round's columns are there, and the progress entries stored.
    EXPECT_NO_THROW(conn.execute(QStringLiteral("SELECT probe_%1 FROM s_logon_session WHERE 1 = 0").arg(Upgrades)));
    auto rs = conn.execute(pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_case_prog WHERE case_guid = $1"), {CaseGuid}});
    EXPECT_GE(rs->field(0).value().toLongLong(), qint64(during));
}

INSTANTIATE_TEST_SUITE_P(Backends, PdsUpgradeUnderStationsTest, ::testing::Values(pelk::db::test::Backend::Postgres),
                         pelk::db::test::backendParamName);

} // namespace
