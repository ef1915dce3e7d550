// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdaeEnums.h"

#include "PelkGuid.h"

#include <QtCore/QString>

#include <concepts>

// The engine's small shared rules. The names are words of the engine's XML formats and are written
// and read in lower case.
namespace pdae::ThisUtils {

// Names of the enumeration values; "(unknown)" for any value outside the enumeration's range.
QString StockDataTypeName(qint32 eType);
QString ColumnTypeName(qint32 eType);
QString ResultTypeName(qint32 eType);

// The value whose name the text is, compared without regard to case and without trimming. Column and
// result types read the empty text as data; everything else unknown gives the UNKNOWN member.
DbaeStockDataTypeEnum ParseStockDataType(const QString &sName);
DbaeColumnTypeEnum ParseColumnType(const QString &sName);
DbaeResultTypeEnum ParseResultType(const QString &sName);

// The value type of a record-set field type (pelk::db::FieldType number); unknown for types that
// have none, the old date type 7 among them.
DbaeStockDataTypeEnum StockDataTypeFromAdoType(qint32 adoFieldType);

// True for field types whose values travel as files: the binary types and the long text types.
bool IsBinaryField(qint32 adoFieldType);

// Whether a call may pass sValue for a parameter of type eType (a DbaeStockDataTypeEnum value).
// An integer text beyond the signed 32-bit range throws pelk::Error (overflow) rather than answering.
bool IsValidValue(const QString &sValue, qint32 eType);

// Apostrophes doubled, for a value placed between apostrophes in SQL text.
QString EscapeSqlText(const QString &sText);

// A new GUID: format 0 "{8-4-4-4-12}", format 1 the 32 digits alone, upper case; empty otherwise.
QString GenerateGUID(qint32 nFormat);

// Upper-case hexadecimal digits in the value's own width (two's complement when negative), padded
// with "0" in front to nWidth characters; never cut.
template<std::integral T>
QString NumberToHexStr(T value, qint32 nWidth)
{
    return pelk::hexText(value, nWidth);
}

// The folder path in the platform's form, ending with a separator; the empty text stays empty.
QString NormalizeFolderPath(const QString &sFolder);

} // namespace pdae::ThisUtils
