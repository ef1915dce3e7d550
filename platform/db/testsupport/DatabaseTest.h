// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace pelk::db::test {

// Base of value-parameterised tests that run one body on both backends:
//   class MyTest : public DatabaseTest {};
//   TEST_P(MyTest, Something) { ... database().connectionString() ... }
//   INSTANTIATE_TEST_SUITE_P(Backends, MyTest, bothBackends(), backendParamName);
// A database that cannot be made fails the test with the reason; it is never skipped.
class DatabaseTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override;
    void TearDown() override;

    TestDatabase &database() { return *m_database; }
    bool isSqlite() const { return GetParam() == Backend::Sqlite; }

private:
    std::unique_ptr<TestDatabase> m_database;
};

inline auto bothBackends()
{
    return ::testing::Values(Backend::Sqlite, Backend::Postgres);
}

std::string backendParamName(const ::testing::TestParamInfo<Backend> &info);

} // namespace pelk::db::test
