// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

// Ends the calling test when the PostgreSQL test server cannot be used: a failure where it is required
// (testServerRequired), else a skip; both with the reason. For test bodies and void helpers.
#define PELK_REQUIRE_TEST_SERVER()                                                                                    \
    do {                                                                                                               \
        const std::string pelkServerMissing_ = ::pelk::db::test::testServerMissing();                                 \
        if (pelkServerMissing_.empty())                                                                                \
            break;                                                                                                     \
        if (::pelk::db::test::testServerRequired())                                                                    \
            FAIL() << pelkServerMissing_;                                                                              \
        GTEST_SKIP() << pelkServerMissing_;                                                                            \
    } while (false)

namespace pelk::db::test {

// Base of value-parameterised tests that run one body on both backends:
//   class MyTest : public DatabaseTest {};
//   TEST_P(MyTest, Something) { ... database().connectionString() ... }
//   INSTANTIATE_TEST_SUITE_P(Backends, MyTest, bothBackends(), backendParamName);
// The database is made in the constructor, before any SetUp runs: without the PostgreSQL server the
// test ends there as PELK_REQUIRE_TEST_SERVER says, and a database that cannot be made fails it with
// the reason. It is empty, or what the maker given makes (a copy of a seeded firm): a fixture whose
// every test starts on the same content says so in its constructor, so that no empty database is
// made only to be replaced.
class DatabaseTest : public ::testing::TestWithParam<Backend>
{
protected:
    DatabaseTest();
    explicit DatabaseTest(const TestDatabaseMaker &make);
    void TearDown() override;

    TestDatabase &database() { return *m_database; }
    bool isSqlite() const { return GetParam() == Backend::Sqlite; }

private:
    void makeDatabase(const TestDatabaseMaker &make);

    std::unique_ptr<TestDatabase> m_database;
};

inline auto bothBackends()
{
    return ::testing::Values(Backend::Sqlite, Backend::Postgres);
}

std::string backendParamName(const ::testing::TestParamInfo<Backend> &info);

} // namespace pelk::db::test
