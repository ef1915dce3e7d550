// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostMduPelk.h"
#include "clsHostObj.h"

#include "PcuOption.h"

#include "DatabaseTest.h"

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
