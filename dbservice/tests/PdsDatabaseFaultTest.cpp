// SPDX-License-Identifier: GPL-3.0-or-later
// A sound firm database is never misjudged, on either backend: a fault told in its place would hide
// the engine's own text. The faults themselves are told at the program's start (host/tests).
#include "PdsDatabaseFault.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

using pelk::db::test::DatabaseTest;

namespace {

class PdsDatabaseFaultTest : public DatabaseTest
{
};

TEST_P(PdsDatabaseFaultTest, SoundFirmDatabaseShowsNoFault)
{
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
    }
    const PdsDatabaseFault::Finding finding = PdsDatabaseFault::Judge(database().connectionString());
    EXPECT_EQ(finding.eKind, PdsDatabaseFault::Kind::None);
    // Only the embedded database has a file to name.
    EXPECT_EQ(finding.sFile, isSqlite() ? database().name() : QString());
    EXPECT_EQ(PdsDatabaseFault::Message(database().connectionString(), QStringLiteral("no such table: x")), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, PdsDatabaseFaultTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
