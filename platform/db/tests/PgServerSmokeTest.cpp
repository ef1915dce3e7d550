// SPDX-License-Identifier: GPL-3.0-or-later
// The throwaway PostgreSQL server that scripts/test starts answers through libpq. A missing server is a
// failure where the server is required (scripts/test, so CI), else a skip that says why.
#include "DatabaseTest.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

TEST(PgServer, AnswersAQuery)
{
    PELK_REQUIRE_TEST_SERVER();
    const char *conninfo = std::getenv("PELK_TEST_PG");
    ASSERT_TRUE(conninfo && *conninfo) << "PELK_TEST_PG is not set: run the tests through scripts/test";
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(conninfo), &PQfinish);
    ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());

    // Bound, not pasted: the value travels as a parameter.
    const char *values[] = {"中文 'quoted'"};
    std::unique_ptr<PGresult, decltype(&PQclear)> res(
        PQexecParams(conn.get(), "SELECT $1::text || '!', current_setting('server_version_num')::int / 10000",
                     1, nullptr, values, nullptr, nullptr, 0),
        &PQclear);
    ASSERT_EQ(PQresultStatus(res.get()), PGRES_TUPLES_OK) << PQerrorMessage(conn.get());
    EXPECT_EQ(std::string(PQgetvalue(res.get(), 0, 0)), "中文 'quoted'!");
    EXPECT_EQ(std::string(PQgetvalue(res.get(), 0, 1)), "15");
}

} // namespace
