// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkError.h"
#include "PelkGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records what the guard does to a holder.
struct Holder
{
    int clears = 0;
    int sets = 0;
    pelk::Error last{0, {}};
    void Clear() { ++clears; }
    void SetError()
    {
        ++sets;
        last = pelk::Error::current();
    }
};

TEST(PelkGuardTest, AnswersTheBodysResultAndClearsTheHolderFirst)
{
    Holder holder;
    EXPECT_EQ(pelk::guard(holder, -1, [] { return 7; }), 7);
    EXPECT_EQ(holder.clears, 1);
    EXPECT_EQ(holder.sets, 0);
}

TEST(PelkGuardTest, RecordsAThrownErrorAndAnswersTheFailure)
{
    Holder holder;
    const int result = pelk::guard(holder, -1, []() -> int { throw pelk::Error(5, QStringLiteral("nope")); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(holder.sets, 1);
    EXPECT_EQ(holder.last.number(), 5);
    EXPECT_EQ(holder.last.description(), QStringLiteral("nope"));
}

TEST(PelkGuardTest, VoidBodyAnswersWhetherItRanThrough)
{
    Holder holder;
    EXPECT_TRUE(pelk::guard(holder, [] {}));
    EXPECT_FALSE(pelk::guard(holder, [] { throw std::runtime_error("x"); }));
    EXPECT_EQ(holder.clears, 2);
    EXPECT_EQ(holder.sets, 1);
}

} // namespace
