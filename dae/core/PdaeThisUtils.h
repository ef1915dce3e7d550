// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "PdaeEnums.h"

#include "ThisUtils.h"

#include "PelkGuid.h"

#include <QtCore/QString>

#include <concepts>

// The engine's copy of the general procedures: the shared ones (GenerateGUID, NormalizeFolderPath,
// StrToLong, ...) and the engine's small rules. The names are words of the engine's XML formats and
// are written and read in lower case.
namespace pdae::ThisUtils {

using namespace ::ThisUtils;

// The text without the blanks (U+0020) around it, as pelk::xml::trimSpaces gives it, without a copy:
// names are compared many times a call.
inline QStringView TrimmedView(const QString &text)
{
    QStringView view(text);
    while (!view.isEmpty() && view.front() == u' ')
        view = view.sliced(1);
    while (!view.isEmpty() && view.back() == u' ')
        view.chop(1);
    return view;
}

// Names of the enumeration values; "(unknown)" for any value outside the enumeration's range.
PELK_DAE_EXPORT QString StockDataTypeName(qint32 eType);
PELK_DAE_EXPORT QString ColumnTypeName(qint32 eType);
PELK_DAE_EXPORT QString ResultTypeName(qint32 eType);

// The value whose name the text is, compared without regard to case and without trimming. Column and
// result types read the empty text as data; everything else unknown gives the UNKNOWN member.
PELK_DAE_EXPORT DbaeStockDataTypeEnum ParseStockDataType(const QString &sName);
PELK_DAE_EXPORT DbaeColumnTypeEnum ParseColumnType(const QString &sName);
PELK_DAE_EXPORT DbaeResultTypeEnum ParseResultType(const QString &sName);

// The value type of a record-set field type (pelk::db::FieldType number); unknown for types that
// have none, the old date type 7 among them.
PELK_DAE_EXPORT DbaeStockDataTypeEnum StockDataTypeFromAdoType(qint32 adoFieldType);

// True for field types whose values travel as files: the binary types and the long text types.
PELK_DAE_EXPORT bool IsBinaryField(qint32 adoFieldType);

// Whether a call may pass sValue for a parameter of type eType (a DbaeStockDataTypeEnum value).
// An integer text beyond the signed 32-bit range throws pelk::Error (overflow) rather than answering.
PELK_DAE_EXPORT bool IsValidValue(const QString &sValue, qint32 eType);

// Apostrophes doubled, for a value placed between apostrophes in SQL text.
PELK_DAE_EXPORT QString EscapeSqlText(const QString &sText);

// Appends sValue as the documents write an attribute's value in a UTF-8 document: the markup
// characters, tab, line feed and carriage return as references, everything else as it is. For text
// XML carries (pelk::storedtext::isStorable): the engine's formats are written directly with it, and
// read back as the same nodes.
PELK_DAE_EXPORT void AppendAttributeText(QString &out, QStringView sValue);

// Upper-case hexadecimal digits in the value's own width (two's complement when negative), padded
// with "0" in front to nWidth characters; never cut.
template<std::integral T>
QString NumberToHexStr(T value, qint32 nWidth)
{
    return pelk::hexText(value, nWidth);
}

} // namespace pdae::ThisUtils
