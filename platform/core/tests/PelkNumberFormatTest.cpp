// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkNumberFormat.h"

#include "PelkCurrency.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelk;

namespace {

// Two tables pin the text that NumberFormat writes, one fed through Currency and one with doubles.
// In both, a case pairs an input with the exact text expected and a name that a failure prints.
// The rounding cases expect halves to go away from zero.
const QString Amount = QStringLiteral("##,###,###,##0.00");

TEST(NumberFormat, FormatsCurrencyWithGroupsAndTwoDecimalsHalfUp)
{
    struct Case
    {
        const char *name;
        qint64 raw;
        const char *text;
    };
    // The raw value counts ten-thousandths, so 1'086'418 is 108.6418 and 50 is half a cent. The
    // two limits of qint64 differ in their last digit, 5807 and 5808 ten-thousandths, yet both
    // round to .58.
    const Case cases[] = {
        {"zero", 0, "0.00"},
        {"half a cent rounds up", 50, "0.01"},
        {"just below half a cent", 49, "0.00"},
        {"fee of the rules", 1'086'418, "108.64"},
        {"grouped", 12'345'000, "1,234.50"},
        {"carry into a new group", 9'999'950, "1,000.00"},
        {"negative rounds away from zero", -12'345'650, "-1,234.57"},
        {"negative rounding to zero has no sign", -40, "0.00"},
        {"largest", std::numeric_limits<qint64>::max(), "922,337,203,685,477.58"},
        {"smallest", std::numeric_limits<qint64>::min(), "-922,337,203,685,477.58"},
    };
    const NumberFormat format(Amount);
    for (const Case &c : cases)
        EXPECT_EQ(format.format(Currency::fromRaw(c.raw)), QString::fromUtf8(c.text)) << c.name;
}

TEST(NumberFormat, FormatsDoublesAsTheirFifteenDigitsShowThem)
{
    struct Case
    {
        const char *name;
        const char *format;
        double value;
        const char *text;
    };
    // The double nearest to 2.675 lies just under it; its fifteen digits read 2.67500000000000,
    // hence 2.68. With "#" decimals the zeros go but the point stays, as in "5.".
    const Case cases[] = {
        {"amount", "##,###,###,##0.00", 1234.5, "1,234.50"},
        {"binary below half still rounds up", "##,###,###,##0.00", 2.675, "2.68"},
        {"tiny", "##,###,###,##0.00", 1e-7, "0.00"},
        {"beyond the format's groups", "##,###,###,##0.00", 1e18, "1,000,000,000,000,000,000.00"},
        {"negative", "##,###,###,##0.00", -5.5, "-5.50"},
        {"no integer digit required", "#.00", 0.5, ".50"},
        {"optional decimals dropped", "#.##", 5.0, "5."},
        {"optional decimals kept", "#.##", 5.25, "5.25"},
        {"no point rounds half up", "0", 2.5, "3"},
        {"grouped whole number", "#,##0", 1234567.4, "1,234,567"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberFormat(QString::fromUtf8(c.format)).format(c.value), QString::fromUtf8(c.text)) << c.name;
}

} // namespace
