// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkConvert.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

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

// Skin and list column numbers: val's reading plus "&H" hexadecimal of 32 bits.
TEST(PelkConvert, LeadingValueReadsDecimalAndHexadecimalNumbers)
{
    struct Case
    {
        const char *text;
        double value;
        qint32 number;
    };
    const Case cases[] = {
        {"", 0, 0},           {" 42 ", 42, 42},         {"2.5", 2.5, 2},        {"3.5px", 3.5, 4},
        {"&Hff", 255, 255},   {"&HFFFFFFFF", -1, -1},   {"&H80000005", double(qint32(0x80000005)), qint32(0x80000005)},
        {"x1", 0, 0},         {"1e10", 1e10, 0},        {"-7", -7, -7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(conv::leadingValue(QString::fromLatin1(c.text)), c.value);
        EXPECT_EQ(conv::leadingNumber(QString::fromLatin1(c.text)), c.number);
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

TEST(PelkConvert, NumberTextIsTheFifteenDigitGeneralForm)
{
    using limits = std::numeric_limits<double>;
    const std::vector<std::pair<double, const char *>> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {1e15, "1e+15"},
        {1e16, "1e+16"},
        {999999999999999.0, "999999999999999"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346e+15"},
        {123456789012345678.0, "1.23456789012346e+17"},
        {1e20, "1e+20"},
        {-1e21, "-1e+21"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {0.000123456789012345, "0.000123456789012345"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.25, "1.25"},
        {-3.5, "-3.5"},
        {2.0 / 3.0, "0.666666666666667"},
        {100.0, "100"},
        {1e100, "1e+100"},
        {limits::max(), "1.79769313486232e+308"},
        {limits::min(), "2.2250738585072e-308"},
        {limits::denorm_min(), "4.94065645841247e-324"},
        {-limits::denorm_min() * 3, "-1.48219693752374e-323"},
        {limits::infinity(), "inf"},
        {-limits::infinity(), "-inf"},
        {limits::quiet_NaN(), "nan"},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(conv::numberText(value), QLatin1String(text));
        char buffer[conv::textCapacity];
        EXPECT_EQ(QLatin1String(buffer, conv::writeNumberText(buffer, value)), QLatin1String(text));
    }

    // Whatever the value, the text is Qt's own fifteen-digit form; bit patterns reach subnormals and
    // every exponent, short decimals the values people type.
    std::mt19937_64 random(20240229);
    std::uniform_int_distribution<qint64> whole(-100000000, 100000000);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 200000; ++i) {
        double value;
        if (i % 2 == 0) {
            const quint64 bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } else {
            value = double(whole(random)) * std::pow(10.0, exponent(random));
        }
        if (value == 0.0 || std::isnan(value))
            continue;
        const QString expected = QString::number(value, 'g', 15);
        ASSERT_EQ(conv::numberText(value), expected) << QString::number(value, 'g', 17).toStdString();
    }
    for (const qint64 value : {std::numeric_limits<qint64>::min(), qint64(-1), qint64(0), qint64(7),
                               std::numeric_limits<qint64>::max()})
        EXPECT_EQ(conv::numberText(value), QString::number(value));
}

TEST(PelkConvert, StoredDatesAreReadByTheirFixedForms)
{
    using conv::StoredDate;
    struct Case
    {
        const char *name;
        QString text;
        StoredDate form;
        conv::DateTimeFields fields; // for Date
    };
    const std::vector<Case> cases = {
        {"date and time", "2005-03-01 10:20:30", StoredDate::Date, {2005, 3, 1, 10, 20, 30, 0}},
        {"leap day", "2024-02-29 23:59:59", StoredDate::Date, {2024, 2, 29, 23, 59, 59, 0}},
        {"zero date", "1899-12-30 00:00:00", StoredDate::Date, {1899, 12, 30, 0, 0, 0, 0}},
        {"midnight, date alone", "2005-03-01", StoredDate::Date, {2005, 3, 1, 0, 0, 0, 0}},
        {"no seconds", "2005-03-01 10:20", StoredDate::Date, {2005, 3, 1, 10, 20, 0, 0}},
        {"T", "2005-03-01T10:20:30", StoredDate::Date, {2005, 3, 1, 10, 20, 30, 0}},
        {"fraction of 1", "2005-03-01 10:20:30.5", StoredDate::Date, {2005, 3, 1, 10, 20, 30, 500}},
        {"fraction of 2", "2005-03-01 10:20:30.25", StoredDate::Date, {2005, 3, 1, 10, 20, 30, 250}},
        {"fraction of 3", "2005-03-01 10:20:30.125", StoredDate::Date, {2005, 3, 1, 10, 20, 30, 125}},
        {"fraction of 4", "2005-03-01 10:20:30.1239", StoredDate::Date, {2005, 3, 1, 10, 20, 30, 123}},
        {"fraction of 6", "2005-03-01 10:20:30.999999", StoredDate::Date, {2005, 3, 1, 10, 20, 30, 999}},
        {"slashes, short parts", "2005/3/1 1:2:3", StoredDate::Date, {2005, 3, 1, 1, 2, 3, 0}},
        {"points", "2005.03.01", StoredDate::Date, {2005, 3, 1, 0, 0, 0, 0}},
        {"year 100", "0100-01-01", StoredDate::Date, {100, 1, 1, 0, 0, 0, 0}},
        {"time alone", "7:05", StoredDate::Date, {1899, 12, 30, 7, 5, 0, 0}},
        {"time alone with seconds", "23:59:59", StoredDate::Date, {1899, 12, 30, 23, 59, 59, 0}},
        {"no such day", "2005-02-29", StoredDate::NoDate, {}},
        {"hour 24", "2005-03-01 24:00:00", StoredDate::NoDate, {}},
        {"minute 60 alone", "12:60", StoredDate::NoDate, {}},
        {"year 99", "0099-01-01", StoredDate::NoDate, {}},
        {"blanks around", " 2005-03-01 ", StoredDate::Other, {}},
        {"two blanks between", "2005-03-01  10:20", StoredDate::Other, {}},
        {"point without digits", "2005-03-01 10:20:30.", StoredDate::Other, {}},
        {"time alone with a fraction", "10:20:30.5", StoredDate::Other, {}},
        {"mixed separators", "2005-03/01", StoredDate::Other, {}},
        {"three-digit day", "2005-03-001", StoredDate::Other, {}},
        {"full-width digits", QString::fromUtf8("２００５-03-01"), StoredDate::Other, {}},
        {"zone", "2005-03-01 10:20:30+02", StoredDate::Other, {}},
        {"empty", "", StoredDate::Other, {}},
        {"number", "12", StoredDate::Other, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conv::DateTimeFields read;
        ASSERT_EQ(conv::readStoredDate(c.text, read), c.form);
        conv::DateTimeFields fromUtf8;
        EXPECT_EQ(conv::readStoredDate(QByteArrayView(c.text.toUtf8()), fromUtf8), c.form);
        if (c.form == StoredDate::NoDate) {
            EXPECT_EQ(conv::toDateTime(c.text), std::nullopt);
        }
        if (c.form != StoredDate::Date)
            continue;
        const auto fields = [](const conv::DateTimeFields &f) {
            return std::vector<int>{f.year, f.month, f.day, f.hour, f.minute, f.second, f.msec};
        };
        EXPECT_EQ(fields(read), fields(c.fields));
        EXPECT_EQ(fields(fromUtf8), fields(c.fields));
        EXPECT_EQ(conv::toDateTime(c.text), c.fields.toDateTime());
        // Written and read again, a date keeps its fields but the milliseconds.
        char text[conv::textCapacity];
        const qsizetype n = conv::writeDateTimeText(text, read);
        EXPECT_EQ(QLatin1String(text, n), read.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        conv::DateTimeFields again;
        ASSERT_EQ(conv::readStoredDate(QByteArrayView(text, n), again), StoredDate::Date);
        read.msec = 0;
        EXPECT_EQ(fields(again), fields(read));
    }
    // The forms beyond the fixed ones are still read.
    EXPECT_EQ(conv::toDateTime(u" 2005-03-01 "), QDateTime(QDate(2005, 3, 1), QTime(0, 0)));
    EXPECT_EQ(conv::toDateTime(u"2005-03-01  10:20"), QDateTime(QDate(2005, 3, 1), QTime(10, 20)));
}

TEST(PelkConvert, DateTextsMatchQtsOwnFormattingAtEveryYear)
{
    for (const int year : {1, 99, 100, 999, 1899, 1970, 2024, 9999, 10000, -44}) {
        SCOPED_TRACE(year);
        const QDateTime value(QDate(year, 2, 28), QTime(7, 8, 9, 10));
        EXPECT_EQ(conv::dateTimeText(value), value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        EXPECT_EQ(conv::dateText(value.date()), value.date().toString(QStringLiteral("yyyy-MM-dd")));
    }
    EXPECT_EQ(conv::dateTimeText(QDateTime()), QString());
    EXPECT_EQ(conv::dateText(QDate()), QString());
}

} // namespace
