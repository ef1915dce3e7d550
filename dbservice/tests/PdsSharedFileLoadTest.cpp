// SPDX-License-Identifier: GPL-3.0-or-later
// Five programs on one embedded database file for a minute, each opening, reading and closing
// sessions as fast as it can: every write waits for the others instead of failing.
#include "SessionDriverProcess.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "SeededFirmDatabase.h"
#include "TestDatabase.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;

namespace {

constexpr int Programs = 5;
constexpr int Seconds = 60;

TEST(PdsSharedFileLoadTest, FiveProgramsOnOneFileNeverFindItLocked)
{
    TestDatabase database(Backend::Sqlite);
    {
        pelk::db::Connection conn;
        conn.open(database.connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
    }

    QTemporaryDir outputs;
    ASSERT_TRUE(outputs.isValid());
    std::vector<std::unique_ptr<SessionDriverProcess>> programs;
    for (int i = 0; i < Programs; ++i)
        programs.push_back(std::make_unique<SessionDriverProcess>(
            QStringList{QStringLiteral("write"), database.connectionString(), QString::number(Seconds)}));

    qint64 total = 0;
    for (auto &program : programs) {
        // Each ends by itself after its minute; closing its input before would end it early.
        program->process().waitForFinished((Seconds + 120) * 1000);
        const QStringList lines = program->finish();
        ASSERT_FALSE(lines.isEmpty());
        // Every failure is a line of its own; none may be there.
        for (const QString &line : lines.mid(0, lines.size() - 1))
            ADD_FAILURE() << line.toStdString();
        const QStringList done = lines.last().split(u' ');
        ASSERT_EQ(done.value(0), u"done") << lines.last().toStdString();
        EXPECT_GT(done.value(1).toLongLong(), 0);
        EXPECT_EQ(done.value(2), u"0") << lines.last().toStdString();
        total += done.value(1).toLongLong();
    }
    EXPECT_GT(total, Programs);

    // The file keeps the mode that lets its readers and a writer work at once.
    pelk::db::Connection conn;
    conn.open(database.connectionString());
    auto mode = conn.execute(QStringLiteral("PRAGMA journal_mode"));
    ASSERT_FALSE(mode->atEnd());
    EXPECT_EQ(mode->field(0).value().toString(), u"wal");
}

} // namespace
