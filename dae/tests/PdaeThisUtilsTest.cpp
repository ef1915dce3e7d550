// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeThisUtils.h"

#include "DbFieldType.h"
#include "PelkError.h"

#include <gtest/gtest.h>

using namespace pdae::ThisUtils;

namespace {

// Checks the names at both edges of each range: the unknown value -1, each defined number, and the
// first number past the end, for example 5 for stock types and 3 for columns.
TEST(PdaeThisUtils, TypeNamesAndUnknownValues)
{
    struct Case
    {
        // The calls are made while the table is built, before any trace is set, so this label is
        // what ties a wrong name to its input.
        const char *name;
        QString got;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"stock -1", StockDataTypeName(DBAE_STOCKDT_UNKNOWN), "(unknown)"},
        {"stock 0", StockDataTypeName(DBAE_STOCKDT_INTEGER), "integer"},
        {"stock 1", StockDataTypeName(DBAE_STOCKDT_DOUBLE), "double"},
        {"stock 2", StockDataTypeName(DBAE_STOCKDT_TEXT), "text"},
        {"stock 3", StockDataTypeName(DBAE_STOCKDT_DATETIME), "datetime"},
        {"stock 4", StockDataTypeName(DBAE_STOCKDT_BINARY), "binary"},
        {"stock 5", StockDataTypeName(5), "(unknown)"},
        {"column -1", ColumnTypeName(DBAE_COLUMN_UNKNOWN), "(unknown)"},
        {"column 0", ColumnTypeName(DBAE_COLUMN_DATA), "data"},
        {"column 1", ColumnTypeName(DBAE_COLUMN_FILE), "file"},
        {"column 2", ColumnTypeName(DBAE_COLUMN_ERROR), "error"},
        {"column 3", ColumnTypeName(3), "(unknown)"},
        {"result -1", ResultTypeName(DBAE_OUTPUT_UNKNOWN), "(unknown)"},
        {"result 0", ResultTypeName(DBAE_OUTPUT_DATA), "data"},
        {"result 1", ResultTypeName(DBAE_OUTPUT_FILE), "file"},
        {"result 2", ResultTypeName(DBAE_OUTPUT_ERROR), "error"},
        {"result 3", ResultTypeName(DBAE_OUTPUT_INFO), "info"},
        {"result 4", ResultTypeName(4), "(unknown)"},
        {"result min", ResultTypeName(std::numeric_limits<qint32>::min()), "(unknown)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

// One text goes through all three parsers, because the same word can mean something in one and
// nothing in another: info is 3 as a result type and -1 in the other two.
TEST(PdaeThisUtils, ParsingIgnoresCaseButNotBlanks)
{
    struct Case
    {
        QString text;
        qint32 stock;
        qint32 column;
        qint32 result;
    };
    // Empty text is the special case: column and result types fall back to 0, data, while the
    // stock type stays -1. A leading blank is not trimmed, so " file" is unknown, and the name
    // shown for unknown values parses back to -1.
    const std::vector<Case> cases = {
        {"", -1, 0, 0},
        {"integer", 0, -1, -1},
        {"DOUBLE", 1, -1, -1},
        {"Text", 2, -1, -1},
        {"datetime", 3, -1, -1},
        {"binary", 4, -1, -1},
        {"data", -1, 0, 0},
        {"FILE", -1, 1, 1},
        {"File", -1, 1, 1},
        {" file", -1, -1, -1},
        {"error", -1, 2, 2},
        {"info", -1, -1, 3},
        {"(unknown)", -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ParseStockDataType(c.text), c.stock);
        EXPECT_EQ(ParseColumnType(c.text), c.column);
        EXPECT_EQ(ParseResultType(c.text), c.result);
    }
}

// Pins which database field types become integer, double, text, datetime or binary values,
// numbered 0 to 4, with -1 for types that have no mapping.
TEST(PdaeThisUtils, FieldTypesMapOntoValueTypes)
{
    using pelk::db::FieldType;
    struct Case
    {
        FieldType type;
        qint32 expected;
    };
    // Some groupings are easy to get wrong. Boolean counts as an integer and GUID as text, the
    // long text types count as binary next to the real binary ones, and Date is unmapped although
    // DBDate is a datetime.
    const std::vector<Case> cases = {
        {FieldType::SmallInt, 0}, {FieldType::Integer, 0}, {FieldType::Boolean, 0}, {FieldType::TinyInt, 0},
        {FieldType::UnsignedTinyInt, 0}, {FieldType::UnsignedSmallInt, 0}, {FieldType::UnsignedInt, 0},
        {FieldType::BigInt, 0}, {FieldType::UnsignedBigInt, 0},
        {FieldType::Single, 1}, {FieldType::Double, 1}, {FieldType::Currency, 1}, {FieldType::Decimal, 1},
        {FieldType::Numeric, 1}, {FieldType::VarNumeric, 1},
        {FieldType::BSTR, 2}, {FieldType::GUID, 2}, {FieldType::Char, 2}, {FieldType::WChar, 2},
        {FieldType::VarChar, 2}, {FieldType::VarWChar, 2},
        {FieldType::FileTime, 3}, {FieldType::DBDate, 3}, {FieldType::DBTime, 3}, {FieldType::DBTimeStamp, 3},
        {FieldType::Binary, 4}, {FieldType::LongVarChar, 4}, {FieldType::LongVarWChar, 4},
        {FieldType::VarBinary, 4}, {FieldType::LongVarBinary, 4},
        {FieldType::Date, -1}, {FieldType::Empty, -1}, {FieldType::Variant, -1}, {FieldType::Chapter, -1},
        {FieldType(-1), -1}, {FieldType(999), -1},
    };
    for (const Case &c : cases) {
        const qint32 number = qint32(c.type);
        SCOPED_TRACE(number);
        EXPECT_EQ(StockDataTypeFromAdoType(number), c.expected);
        // IsBinaryField has to agree with the mapping for every row: true exactly where the
        // expected value is 4, hence also for LongVarChar and false for unmapped types.
        EXPECT_EQ(IsBinaryField(number), c.expected == DBAE_STOCKDT_BINARY);
    }
    // An unmapped type leads through -1 to the unknown name, so the two functions can be chained
    // without a check between them.
    EXPECT_EQ(StockDataTypeName(StockDataTypeFromAdoType(qint32(FieldType::Date))), "(unknown)");
}

// Checks whether a text is acceptable for a value type, given by its number. The overflow case has
// a test of its own because it throws instead of returning false.
TEST(PdaeThisUtils, IsValidValueByType)
{
    struct Case
    {
        const char *name;
        QString value;
        qint32 type;
        bool expected;
    };
    // An integer is judged by its value, not by its spelling: 12.0 and 1e3 pass because they are
    // whole, while 2.5 fails because its rounded value 2 differs from it. Empty text is valid only
    // for type 2, and type 4 is refused even for hex digits.
    const std::vector<Case> cases = {
        {"integer", "12", 0, true},
        {"integer with blanks", " 12 ", 0, true},
        {"integer with sign", "-12", 0, true},
        {"fraction", "12.5", 0, false},
        {"whole fraction", "12.0", 0, true},
        {"half rounds to even, still not whole", "2.5", 0, false},
        {"three point zero", "3.0", 0, true},
        {"largest", "2147483647", 0, true},
        {"smallest", "-2147483648", 0, true},
        {"exponent whole", "1e3", 0, true},
        {"empty integer", "", 0, false},
        {"text as integer", "abc", 0, false},
        {"double", "12.5", 1, true},
        {"double with exponent", "-1.5e-3", 1, true},
        {"empty double", "", 1, false},
        {"text as double", "12a", 1, false},
        {"empty text", "", 2, true},
        {"any text", "abc", 2, true},
        {"date", "2005-03-01", 3, true},
        {"date and time", "2005-03-01 10:20:30", 3, true},
        {"invalid date", "2005-02-30", 3, false},
        {"text as date", "abc", 3, false},
        {"empty date", "", 3, false},
        {"binary", "0A0B", 4, false},
        {"empty binary", "", 4, false},
        {"unknown type", "12", -1, false},
        {"type beyond range", "12", 5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidValue(c.value, c.type), c.expected);
    }
}

// A number outside the 32-bit range is an error and not merely an invalid value, so callers of the
// integer check must expect an exception.
TEST(PdaeThisUtils, IsValidValueOverflowsBeyondThirtyTwoBits)
{
    // The first two lie one step beyond the limits 2147483647 and -2147483648, which the table
    // above accepts. The third reaches the same overflow through an exponent.
    for (const QString &value : {QStringLiteral("2147483648"), QStringLiteral("-2147483649"),
                                QStringLiteral("1e10")}) {
        SCOPED_TRACE(value.toStdString());
        try {
            IsValidValue(value, DBAE_STOCKDT_INTEGER);
            // Reached only when nothing was thrown. FAIL records the failure and leaves the test,
            // so the remaining values are then not tried.
            FAIL() << "no overflow";
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.number(), pelk::ErrorNumber::Overflow);
            EXPECT_EQ(e.description(), "溢出");
        }
    }
    // Only the integer test converts to 32 bits.
    EXPECT_TRUE(IsValidValue(QStringLiteral("2147483648"), DBAE_STOCKDT_DOUBLE));
}

// Only the apostrophe changes, each one becoming two, so two turn into four. Double quotes, dashes
// and semicolons pass unchanged, as the result is meant to stand inside an apostrophe-quoted
// literal.
TEST(PdaeThisUtils, EscapeSqlTextDoublesApostrophesOnly)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"", ""},
        {"it's", "it''s"},
        {"''", "''''"},
        {"\"quoted\" -- ;", "\"quoted\" -- ;"},
        {"中'文", "中''文"},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(EscapeSqlText(in), out);
    }
}

} // namespace
