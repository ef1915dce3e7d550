// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostDbTestSupport.h"
#include "HostOnTestDatabase.h"

#include "HostMduPelk.h"
#include "HostRegistries.h"
#include "HostStartup.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

// A test installation on the test's seeded firm database: every configuration file the installation
// ships copied into its config folder and loaded, the host connected with its lookup lists, as the
// start-up leaves it before it reads the library list. Tests define PELK_SOURCE_DIR.
class HostInstallationTest : public HostOnTestDatabase
{
protected:
    HostInstallationTest() : HostOnTestDatabase(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        {
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        }
        ASSERT_NO_FATAL_FAILURE(CreateHost());
        host->Registries().CreateDataChangeListeners();
        option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                         QStringLiteral("general"));
        const QString config = phost::mduPELK::GetConfigFolder();
        ASSERT_TRUE(QDir().mkpath(config));
        const QDir shipped(QStringLiteral(PELK_SOURCE_DIR "/runtime/config"));
        for (const QString &name : shipped.entryList({QStringLiteral("*.cfg")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), config + name)) << name.toStdString();
        ASSERT_TRUE(option.LoadOption(config + QStringLiteral("main.cfg"))) << option.GetLastError().toStdString();
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
        ASSERT_TRUE(host->Startup().LoadLookupData()) << host->GetLastError().toStdString();
    }
};
