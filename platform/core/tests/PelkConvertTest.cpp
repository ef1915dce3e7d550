// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkConvert.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelk;

namespace {

struct NumberCase
{
    const char *name;
    QString text;
    std::optional<double> value;
};

TEST(PelkConvert, NumberReaderAcceptsInvariantFormsOnly)
{
    const std::vector<NumberCase> cases = {
        {"plain", "12", 12.0},
        {"blanks around", "  12 \t", 12.0},
        {"sign", "-3.5", -3.5},
        {"plus sign", "+7", 7.0},
        {"leading point", ".5", 0.5},
        {"trailing point", "5.", 5.0},
        {"exponent", "1.5e3", 1500.0},
        {"exponent with sign", "25E-1", 2.5},
        {"thousands separators", "1,234,567.25", 1234567.25},
        {"empty", "", std::nullopt},
        {"blanks only", "   ", std::nullopt},
        {"letters", "abc", std::nullopt},
        {"trailing letters", "12abc", std::nullopt},
        {"point alone", ".", std::nullopt},
        {"sign alone", "-", std::nullopt},
        {"comma as decimal point", "1,5", 15.0},
        {"leading comma", ",5", std::nullopt},
        {"two points", "1.2.3", std::nullopt},
        {"dangling exponent", "1e", std::nullopt},
        {"full-width digits", QString::fromUtf8("１２"), std::nullopt},
        {"out of double range", "1e999", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(conv::toNumber(c.text), c.value);
        EXPECT_EQ(conv::isNumeric(c.text), c.value.has_value());
    }
}

TEST(PelkConvert, StrToLongRoundsHalvesToEvenAndFallsBackToDefault)
{
    const std::vector<std::pair<QString, qint32>> cases = {
        {"12", 12},         {" 12 ", 12},         {"12.5", 12},         {"13.5", 14},
        {"-2.5", -2},       {"2.51", 3},          {"abc", 7},           {"", 7},
        {"2147483647", 2147483647},               {"-2147483648", std::numeric_limits<qint32>::min()},
        {"2147483648", 7},  {"99999999999", 7},   {"1,000", 1000},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(conv::strToLong(text, 7), expected);
    }
    EXPECT_EQ(conv::strToDouble(u"12.25", 1.0), 12.25);
    EXPECT_EQ(conv::strToDouble(u"x", 1.0), 1.0);
}

TEST(PelkConvert, ValReadsTheLeadingNumber)
{
    const std::vector<std::pair<QString, double>> cases = {
        {"", 0.0},        {"abc", 0.0},        {"12abc", 12.0},    {" 1 2 3", 123.0},
        {"-12.5x", -12.5}, {"12.5.3", 12.5},   {"1e3x", 1000.0},  {".5", 0.5},
        {"1,234", 1.0},    {"\t\n42", 42.0},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(conv::val(text), expected);
    }
}

TEST(PelkConvert, DateReaderAndWriterShareTheInvariantForm)
{
    struct DateCase
    {
        const char *name;
        QString text;
        std::optional<QDateTime> value;
    };
    const QDate d(2005, 3, 1);
    const std::vector<DateCase> cases = {
        {"date", "2005-03-01", QDateTime(d, QTime(0, 0))},
        {"date and time", "2005-03-01 10:20:30", QDateTime(d, QTime(10, 20, 30))},
        {"iso T", "2005-03-01T10:20:30", QDateTime(d, QTime(10, 20, 30))},
        {"no seconds", "2005-03-01 10:20", QDateTime(d, QTime(10, 20))},
        {"fraction", "2005-03-01 10:20:30.5", QDateTime(d, QTime(10, 20, 30, 500))},
        {"slashes, short parts", "2005/3/1", QDateTime(d, QTime(0, 0))},
        {"points", " 2005.03.01 ", QDateTime(d, QTime(0, 0))},
        {"time alone", "10:20", QDateTime(conv::zeroDate(), QTime(10, 20))},
        {"mixed separators", "2005-03/01", std::nullopt},
        {"no such day", "2005-02-30", std::nullopt},
        {"hour 24", "2005-03-01 24:00:00", std::nullopt},
        {"letters", "abc", std::nullopt},
        {"empty", "", std::nullopt},
        {"number", "12", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(conv::toDateTime(c.text), c.value);
        EXPECT_EQ(conv::isDate(c.text), c.value.has_value());
    }
    const QDateTime t(d, QTime(9, 5, 7));
    EXPECT_EQ(conv::dateTimeText(t), "2005-03-01 09:05:07");
    EXPECT_EQ(conv::toDateTime(conv::dateTimeText(t)), t);
    EXPECT_EQ(conv::dateText(d), "2005-03-01");
    EXPECT_EQ(conv::zeroDate(), QDate(1899, 12, 30));
}

TEST(PelkConvert, NumberTextIsInvariantAndReadsBack)
{
    const std::vector<std::pair<double, QString>> cases = {
        {0.0, "0"}, {-0.0, "0"}, {12.0, "12"}, {-3.5, "-3.5"}, {1000000.0, "1000000"},
        {0.1 + 0.2, "0.3"}, {1234567.25, "1234567.25"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(conv::numberText(value), text);
        EXPECT_DOUBLE_EQ(*conv::toNumber(text), value);
    }
    EXPECT_EQ(conv::numberText(qint64(-42)), "-42");
    EXPECT_EQ(conv::flagText(true), "1");
    EXPECT_TRUE(conv::flagValue(u"-1"));
    EXPECT_FALSE(conv::flagValue(u"abc"));
}

} // namespace
