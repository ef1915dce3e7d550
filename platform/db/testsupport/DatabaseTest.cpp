// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatabaseTest.h"

#include "PelkError.h"

namespace pelk::db::test {

DatabaseTest::DatabaseTest()
{
    makeDatabase({});
}

DatabaseTest::DatabaseTest(const TestDatabaseMaker &make)
{
    makeDatabase(make);
}

// GoogleTest runs neither SetUp nor the body after a skip or a fatal failure in the constructor;
// in SetUp the derived fixture's SetUp would go on with no database.
void DatabaseTest::makeDatabase(const TestDatabaseMaker &make)
{
    if (GetParam() == Backend::Postgres)
        PELK_REQUIRE_TEST_SERVER();
    try {
        m_database = make ? make(GetParam()) : std::make_unique<TestDatabase>(GetParam());
    } catch (const pelk::Error &e) {
        FAIL() << "No " << backendName(GetParam()) << " test database: " << e.description().toStdString();
    }
}

void DatabaseTest::TearDown()
{
    m_database.reset();
}

std::string backendParamName(const ::testing::TestParamInfo<Backend> &info)
{
    return backendName(info.param);
}

} // namespace pelk::db::test
