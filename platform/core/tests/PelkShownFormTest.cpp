// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkShownForm.h"

#include "PelkCurrency.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <gtest/gtest.h>

using namespace pelk;

namespace {

// Pins how stored texts, amounts and dates read once shown to a user: grouped amounts with two
// decimals, dates as yyyy-MM-dd, and times cut to the minute. The tests run tables of stored and
// expected texts through the functions of pelk::shown, then check the overloads that take typed
// values. A text that cannot be read as an amount or a date is expected back unchanged. The last
// test swaps the process-wide default locale to show that it has no influence, and puts it back.
struct TextCase
{
    const char *name;
    const char *stored;
    const char *shown;
};

TEST(ShownForm, AmountTextsShowGroupedWithTwoDecimals)
{
    // The long rows rule out a detour through double, which holds about 15 to 17 significant
    // digits: "12345678901234567890.004" must keep all twenty whole digits. Rounding has to carry
    // through the whole part, so 99999999999999.9999 becomes 100,000,000,000,000.00, and a
    // negative that rounds to nothing loses its sign.
    const TextCase cases[] = {
        {"whole number", "50000", "50,000.00"},
        {"one decimal", "1800.5", "1,800.50"},
        {"two decimals", "1234.5", "1,234.50"},
        {"half a cent rounds up", "0.125", "0.13"},
        {"negative", "-3600", "-3,600.00"},
        {"plus sign", "+12", "12.00"},
        {"zero", "0", "0.00"},
        {"many decimals", "2.675000001", "2.68"},
        {"three decimals", "1234567.891", "1,234,567.89"},
        {"beyond four decimals", "0.123456", "0.12"},
        {"spaces around", " 120 ", "120.00"},
        {"empty stays empty", "", ""},
        {"already shown", "1,234.50", "1,234.50"},
        {"not a number", "abc", "abc"},
        {"lone point", ".", "."},
        {"fourteen digits, the most that NUMERIC(18,4) holds", "99999999999999.9999", "100,000,000,000,000.00"},
        {"fifteen digits", "999999999999999", "999,999,999,999,999.00"},
        {"fifteen digits and cents", "-123456789012345.675", "-123,456,789,012,345.68"},
        {"twenty digits", "12345678901234567890.004", "12,345,678,901,234,567,890.00"},
        {"many decimals on many digits", "99999999999999.995000001", "100,000,000,000,000.00"},
        {"leading zeros on many digits", "000000000000000012.5", "12.50"},
        {"a negative that rounds to nothing", "-0.0000001", "0.00"},
        {"no whole digits", ".12345", "0.12"},
        {"no whole digits, negative", "-.12345", "-0.12"},
        {"no whole digits, rounding up", ".999999", "1.00"},
        {"no whole digits, short", ".5", "0.50"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(shown::amountText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.name;
    EXPECT_EQ(shown::amount(Currency::fromUnits(1234, 50)), QStringLiteral("1,234.50"));
    EXPECT_EQ(shown::amount(40000.0), QStringLiteral("40,000.00"));
    EXPECT_EQ(shown::number(30000.0, 0), QStringLiteral("30,000"));
    EXPECT_EQ(shown::number(1234.5678, 3), QStringLiteral("1,234.568"));
    // Halves go away from zero here as well, and the sign stays because the rounded value is not
    // zero.
    EXPECT_EQ(shown::number(-0.5, 0), QStringLiteral("-1"));
    // The locale for widgets that write numbers themselves reads the same.
    EXPECT_EQ(shown::numberLocale().toString(40000.0, 'f', 2), shown::amount(40000.0));
    EXPECT_EQ(shown::numberLocale().toString(30000.0, 'f', 0), shown::number(30000.0, 0));
}

TEST(ShownForm, DateTextsShowTheDateAndHoursAndMinutes)
{
    struct Case
    {
        const char *name;
        const char *stored;
        const char *date;
        const char *dateTime;
    };
    // Seconds are dropped rather than rounded. Trailing text after a space costs only the time, so
    // "2026-12-28 x" still shows its date, but a further digit directly after the day makes the
    // whole text no date, and it stays as stored.
    const Case cases[] = {
        {"stored date and time", "2026-12-28 00:50:11", "2026-12-28", "2026-12-28 00:50"},
        {"with T", "2026-12-28T09:05:00", "2026-12-28", "2026-12-28 09:05"},
        {"slashes", "2026/12/28 00:50:11", "2026-12-28", "2026-12-28 00:50"},
        {"one-digit hour", "2026-12-28 9:05:00", "2026-12-28", "2026-12-28 09:05"},
        {"date alone", "2026-12-28", "2026-12-28", "2026-12-28"},
        {"no time after the space", "2026-12-28 x", "2026-12-28", "2026-12-28"},
        {"empty", "", "", ""},
        {"not a date", "明天", "明天", "明天"},
        {"too short", "2026-12-2", "2026-12-2", "2026-12-2"},
        {"digits run on", "2026-12-281", "2026-12-281", "2026-12-281"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(shown::dateText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.date)) << c.name;
        EXPECT_EQ(shown::dateTimeText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.dateTime)) << c.name;
    }
}

TEST(ShownForm, DatesAndAmountsIgnoreTheDefaultLocale)
{
    // A default-constructed QLocale takes the default in force now, so it can be restored at the
    // end. The checks in between are EXPECTs, which go on after a failure; an ASSERT would return
    // early and leave the German locale to the tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(shown::date(QDate(2026, 12, 28)), QStringLiteral("2026-12-28"));
    EXPECT_EQ(shown::dateTime(QDateTime(QDate(2026, 12, 28), QTime(0, 50, 11))), QStringLiteral("2026-12-28 00:50"));
    // German formatting would write 1.234,50 here.
    EXPECT_EQ(shown::amountText(QStringLiteral("1234.5")), QStringLiteral("1,234.50"));
    EXPECT_EQ(shown::date(QDate()), QString());
    QLocale::setDefault(before);
}

} // namespace
