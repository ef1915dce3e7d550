// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkCurrency.h"

#include "PelkError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelk;

namespace {

constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();
constexpr qint64 MinRaw = std::numeric_limits<qint64>::min();

// The overflow error fn throws, or number 0 when it throws none.
template<typename Fn>
qint32 overflowNumber(Fn fn)
{
    try {
        fn();
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.description(), "溢出");
        return e.number();
    }
    return 0;
}

TEST(Currency, FromDoubleRoundsToTenThousandthsHalfToEven)
{
    struct Case
    {
        const char *name;
        double value;
        qint64 raw;
    };
    const Case cases[] = {
        {"exact", 1234.5678, 12345678},
        {"below half", 0.00004, 0},
        {"above half", 0.00006, 1},
        // Binary ties: 1/32 and 3/32 scale to exactly 312.5 and 937.5 ten-thousandths.
        {"tie to even down", 0.03125, 312},
        {"tie to even up", 0.09375, 938},
        {"tie with a whole part", 1.03125, 10'312},
        {"negative tie", -0.03125, -312},
        // Decimal "ties" are not ties in binary: the double's exact value decides.
        {"0.00005 lies above the tie", 0.00005, 1},
        {"0.00035 lies below the tie", 0.00035, 3},
        {"2.00025 lies below the tie", 2.00025, 20'002},
        {"12.34575 lies above the tie", 12.34575, 123'458},
        {"large exact", 900'000'000'000.0001, 9'000'000'000'000'001},
        {"negative", -50.00025000001, -500003},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.name;
}

TEST(Currency, FromDoubleOverflowsOutsideTheRange)
{
    EXPECT_EQ(Currency::fromDouble(900'000'000'000'000.0).raw(), 9'000'000'000'000'000'000);
    EXPECT_EQ(overflowNumber([] { Currency::fromDouble(1e15); }), pelk::ErrorNumber::Overflow);
    EXPECT_EQ(overflowNumber([] { Currency::fromDouble(-1e15); }), pelk::ErrorNumber::Overflow);
    EXPECT_EQ(overflowNumber([] { Currency::fromDouble(std::nan("")); }), pelk::ErrorNumber::Overflow);
    EXPECT_EQ(overflowNumber([] { Currency::fromDouble(std::numeric_limits<double>::infinity()); }),
              pelk::ErrorNumber::Overflow);
}

TEST(Currency, ArithmeticIsExactAndOverflowsAtTheEnds)
{
    EXPECT_EQ((Currency::fromUnits(2'300, 1) - Currency::fromUnits(-200)).raw(), 25'000'100);
    EXPECT_EQ((Currency::fromRaw(MaxRaw - 1) + Currency::fromRaw(1)).raw(), MaxRaw);
    EXPECT_EQ(overflowNumber([] { Currency::fromRaw(MaxRaw) + Currency::fromRaw(1); }),
              pelk::ErrorNumber::Overflow);
    EXPECT_EQ(overflowNumber([] { Currency::fromRaw(MinRaw) - Currency::fromRaw(1); }),
              pelk::ErrorNumber::Overflow);
}

TEST(Currency, ConvertsToDoubleAndComparesExactly)
{
    EXPECT_EQ(Currency::fromUnits(50, 1).toDouble(), 50.01);
    EXPECT_EQ(Currency::fromRaw(-5).toDouble(), -0.0005);
    EXPECT_LT(Currency::fromUnits(10'000), Currency::fromRaw(100'000'001));
    EXPECT_EQ(Currency::fromUnits(10'000), Currency::fromRaw(100'000'000));
}

} // namespace
