// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostMduPelk.h"
#include "clsHostObj.h"

#include "PcuOption.h"

#include "DatabaseTest.h"
#include "PdaeDbAccessEngine.h"
#include "TestDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// A test of a host on the test's database whose user files stay in the test's own folder. SetUp
// calls KeepUserFilesInDir, fills the database, then CreateHost; TearDown ends the host and puts the
// environment back.
class HostOnTestDatabase : public pelk::db::test::DatabaseTest
{
protected:
    using DatabaseTest::DatabaseTest;

    // The user's files of this host stay in the test's folder.
    void KeepUserFilesInDir()
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"PELK_REGISTRY", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            oldEnvironment.emplace_back(name, qgetenv(name));
        qputenv("PELK_REGISTRY", (dir.path() + QStringLiteral("/registry.conf")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (dir.path() + QStringLiteral("/cache")).toLocal8Bit());
    }

    // The host on option with its shared objects; its engine is not connected yet.
    void CreateHost()
    {
        host = std::make_unique<clsHostObj>();
        host->SetHostOptionObject(&option);
        ASSERT_TRUE(host->prvInitializeGloballyUsedObjects()) << host->GetLastError().toStdString();
    }

    // The server goes away: stopped on PostgreSQL, the host's engine cut off from the file on SQLite.
    // The engine does not reconnect meanwhile, so that its next call meets the outage.
    void CutOffDatabase()
    {
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        engine->SetReConnectInterval(-1);
        if (isSqlite()) {
            engine->DisConnect();
            return;
        }
        ASSERT_EQ(pelk::db::test::TestDatabase::controlServer({QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("fast")}), "");
    }

    // The server is back (a restart of a stopped server starts it with the options it ran with) and the
    // host's engine with it.
    void ReconnectDatabase()
    {
        if (!isSqlite()) {
            ASSERT_EQ(pelk::db::test::TestDatabase::controlServer({QStringLiteral("restart")}), "");
        }
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        engine->SetReConnectInterval(30);
        const QDeadlineTimer deadline(30000);
        while (!engine->ReConnect() && !deadline.hasExpired())
            QThread::msleep(100);
        EXPECT_TRUE(engine->IsConnectionOK()) << engine->GetLastError().toStdString();
    }

    void TearDown() override
    {
        host.reset();
        phost::mduPELK::SetOptionObject(nullptr);
        for (const auto &[name, value] : oldEnvironment)
            qputenv(name, value);
        DatabaseTest::TearDown();
    }

    QTemporaryDir dir;
    std::vector<std::pair<const char *, QByteArray>> oldEnvironment;
    PcuOption option;
    std::unique_ptr<clsHostObj> host;
};
