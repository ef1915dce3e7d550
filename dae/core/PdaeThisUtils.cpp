// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeThisUtils.h"

#include "DbFieldType.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkName.h"

#include <QtCore/QStringList>

namespace pdae::ThisUtils {

namespace {

// Translates between type numbers, the words the XML formats use for them and record-set field
// types, and holds small rules for checking values and escaping text. Writing and reading a name
// go through the same list, one per enumeration, where a word's position is its number, so both
// directions agree. The lists are built at first use and do not change afterwards.
const QString unknownName = QStringLiteral("(unknown)");

// Names indexed by value, from 0.
const QStringList &stockNames()
{
    // The order must follow DbaeStockDataTypeEnum: "datetime" stands at position 3 because
    // DBAE_STOCKDT_DATETIME is 3.
    static const QStringList names = {QStringLiteral("integer"), QStringLiteral("double"), QStringLiteral("text"),
                                      QStringLiteral("datetime"), QStringLiteral("binary")};
    return names;
}

const QStringList &columnNames()
{
    static const QStringList names = {QStringLiteral("data"), QStringLiteral("file"), QStringLiteral("error")};
    return names;
}

const QStringList &resultNames()
{
    static const QStringList names = {QStringLiteral("data"), QStringLiteral("file"), QStringLiteral("error"),
                                      QStringLiteral("info")};
    return names;
}

QString nameOf(const QStringList &names, qint32 value)
{
    // The range is tested first because at() needs a valid position; -1, the value of the UNKNOWN
    // members, takes the other branch.
    return value >= 0 && value < names.size() ? names.at(value) : unknownName;
}

// Position of the type word among the names (ASCII case ignored), -1 when none matches.
qint32 valueOf(const QStringList &names, const QString &name)
{
    // Only the given word is normalised, so the words in the lists must already be in lower case.
    // The -1 of indexOf equals the UNKNOWN members, which lets the callers cast the result
    // directly.
    return qint32(names.indexOf(pelk::name::normal(name)));
}

} // namespace

QString StockDataTypeName(qint32 eType)
{
    return nameOf(stockNames(), eType);
}

QString ColumnTypeName(qint32 eType)
{
    return nameOf(columnNames(), eType);
}

QString ResultTypeName(qint32 eType)
{
    return nameOf(resultNames(), eType);
}

DbaeStockDataTypeEnum ParseStockDataType(const QString &sName)
{
    return DbaeStockDataTypeEnum(valueOf(stockNames(), sName));
}

DbaeColumnTypeEnum ParseColumnType(const QString &sName)
{
    if (sName.isEmpty())
        return DBAE_COLUMN_DATA;
    return DbaeColumnTypeEnum(valueOf(columnNames(), sName));
}

DbaeResultTypeEnum ParseResultType(const QString &sName)
{
    if (sName.isEmpty())
        return DBAE_OUTPUT_DATA;
    return DbaeResultTypeEnum(valueOf(resultNames(), sName));
}

DbaeStockDataTypeEnum StockDataTypeFromAdoType(qint32 adoFieldType)
{
    using pelk::db::FieldType;
    switch (FieldType(adoFieldType)) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Boolean:
    case FieldType::TinyInt:
    case FieldType::UnsignedTinyInt:
    case FieldType::UnsignedSmallInt:
    case FieldType::UnsignedInt:
    // The result is a broad class, not a range: a BigInt column counts as an integer here, while
    // IsValidValue takes an integer text only within 32 bits.
    case FieldType::BigInt:
    case FieldType::UnsignedBigInt:
        return DBAE_STOCKDT_INTEGER;
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::Decimal:
    case FieldType::Numeric:
    case FieldType::VarNumeric:
        return DBAE_STOCKDT_DOUBLE;
    case FieldType::BSTR:
    case FieldType::GUID:
    case FieldType::Char:
    case FieldType::WChar:
    case FieldType::VarChar:
    case FieldType::VarWChar:
        return DBAE_STOCKDT_TEXT;
    case FieldType::FileTime:
    case FieldType::DBDate:
    case FieldType::DBTime:
    case FieldType::DBTimeStamp:
        return DBAE_STOCKDT_DATETIME;
    case FieldType::Binary:
    // The long text types are grouped with the binary ones rather than with text, which is what
    // makes IsBinaryField true for them.
    case FieldType::LongVarChar:
    case FieldType::LongVarWChar:
    case FieldType::VarBinary:
    case FieldType::LongVarBinary:
        return DBAE_STOCKDT_BINARY;
    default:
        // The old date type (7) is deliberately left out: result type rows name it "(unknown)".
        return DBAE_STOCKDT_UNKNOWN;
    }
}

bool IsBinaryField(qint32 adoFieldType)
{
    return StockDataTypeFromAdoType(adoFieldType) == DBAE_STOCKDT_BINARY;
}

bool IsValidValue(const QString &sValue, qint32 eType)
{
    switch (eType) {
    case DBAE_STOCKDT_INTEGER: {
        if (sValue.isEmpty())
            return false;
        const auto number = pelk::conv::toNumber(sValue);
        if (!number)
            return false;
        // A number too large for the parameter is the caller's failure, not a mere "invalid".
        const auto whole = pelk::conv::toInt32(*number);
        if (!whole)
            throw pelk::Error(pelk::ErrorNumber::Overflow, QStringLiteral("溢出"));
        // Comparing with the whole number refuses fractions: "2.5" differs from every whole number
        // and gives false, while "2" gives true.
        return *number == double(*whole);
    }
    case DBAE_STOCKDT_DOUBLE:
        return !sValue.isEmpty() && pelk::conv::isNumeric(sValue);
    case DBAE_STOCKDT_TEXT:
        // The only type for which an empty text is valid.
        return true;
    case DBAE_STOCKDT_DATETIME:
        return !sValue.isEmpty() && pelk::conv::isDate(sValue);
    default:
        // Binary values never travel as parameter text.
        return false;
    }
}

QString EscapeSqlText(const QString &sText)
{
    QString out = sText;
    // "it's" becomes "it''s"; other characters, the backslash included, stay as they are.
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

void AppendAttributeText(QString &out, QStringView sValue)
{
    // Start of the run not yet copied; ordinary characters gather there and are appended in one
    // piece.
    qsizetype from = 0;
    for (qsizetype i = 0; i < sValue.size(); ++i) {
        QLatin1StringView entity;
        switch (sValue[i].unicode()) {
        case u'<':
            entity = QLatin1StringView("&lt;");
            break;
        case u'>':
            entity = QLatin1StringView("&gt;");
            break;
        case u'&':
            entity = QLatin1StringView("&amp;");
            break;
        case u'"':
            entity = QLatin1StringView("&quot;");
            break;
        // Written raw, a line feed, carriage return or tab in an attribute would be read back as a
        // space by an XML parser; a reference keeps it.
        case u'\r':
            entity = QLatin1StringView("&#13;");
            break;
        case u'\n':
            entity = QLatin1StringView("&#10;");
            break;
        case u'\t':
            entity = QLatin1StringView("&#9;");
            break;
        default:
            // Continues the loop, not the switch, so the character stays in the pending run.
            continue;
        }
        // For "a&b" this copies "a" at i = 1, adds the reference and moves from to 2; the line
        // after the loop adds "b".
        out += sValue.mid(from, i - from);
        out += entity;
        from = i + 1;
    }
    out += sValue.mid(from);
}

} // namespace pdae::ThisUtils
