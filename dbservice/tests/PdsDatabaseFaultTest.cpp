// SPDX-License-Identifier: GPL-3.0-or-later
// A sound firm database is never misjudged, on either backend: a fault told in its place would hide
// the engine's own text. The faults themselves are told at the program's start (host/tests).
#include "PdsDatabaseFault.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

#include <utility>

using pelk::db::test::DatabaseTest;

namespace {

class PdsDatabaseFaultTest : public DatabaseTest
{
protected:
    PdsDatabaseFaultTest() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}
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

TEST(PdsDatabaseFaultDetail, AClassNameRepeatedInFrontIsNamedOnce)
{
    const std::pair<const char *, const char *> cases[] = {
        {"PdaeDbAccessEngine:PdaeDbAccessEngine:clsPdaeDAECore:no such table: x",
         "PdaeDbAccessEngine:clsPdaeDAECore:no such table: x"},
        {"  A:A:A:B:text \n", "A:B:text"},
        {"PdaeDbAccessEngine:clsPdaeDAECore:no such table: x", "PdaeDbAccessEngine:clsPdaeDAECore:no such table: x"},
        // Only names in front: the provider's own text is left as it is.
        {"E:x:x:y", "E:x:x:y"},
        {"AB:A:text", "AB:A:text"},
        {"数据库:数据库:文本", "数据库:数据库:文本"},
        {"", ""},
    };
    for (const auto &[given, shown] : cases) {
        SCOPED_TRACE(given);
        EXPECT_EQ(PdsDatabaseFault::Detail(QString::fromUtf8(given)), QString::fromUtf8(shown));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PdsDatabaseFaultTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
