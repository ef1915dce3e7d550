// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// Every place where text becomes a number or a date, and back, goes through here. The forms are
// invariant (C-locale numbers, "yyyy-MM-dd HH:mm:ss" dates), so a value written on one workstation
// reads the same on any other. The readers are tolerant in the way the system's callers expect:
// blanks around the text, a sign, thousands separators, an exponent; dates with "-", "/" or "."
// and an optional time.
namespace pelk::conv {

// The "zero date" of stored values: day 0 of the date serial numbers, the answer for "no date".
PELK_PLATFORM_CORE_EXPORT QDate zeroDate();
PELK_PLATFORM_CORE_EXPORT QDateTime zeroDateTime();

// Number reader: the value of a numeric text, nothing when the text is not numeric.
PELK_PLATFORM_CORE_EXPORT std::optional<double> toNumber(QStringView text);
PELK_PLATFORM_CORE_EXPORT bool isNumeric(QStringView text);

// A double rounded to a signed 32-bit whole number, halves to the even neighbour; nothing when the
// value lies outside the 32-bit range or is not finite.
PELK_PLATFORM_CORE_EXPORT std::optional<qint32> toInt32(double value);

// The text as a 32-bit whole number when it is numeric and fits (rounded, halves to even), else def.
PELK_PLATFORM_CORE_EXPORT qint32 strToLong(QStringView text, qint32 def);
// The text as a double when it is numeric, else def.
PELK_PLATFORM_CORE_EXPORT double strToDouble(QStringView text, double def);
// The leading number of a text: blanks, tabs and line feeds anywhere are skipped, reading stops at
// the first character that cannot continue a number; 0 when there is none.
PELK_PLATFORM_CORE_EXPORT double val(QStringView text);
// The number a text of a skin or list column begins with (widths, ids, flags, colours): blanks skipped,
// a decimal number as val reads it or a hexadecimal one after "&H" (any letter case, low 32 bits kept,
// so "&HFFFFFFFF" is -1); 0 without one.
PELK_PLATFORM_CORE_EXPORT double leadingValue(QStringView text);
// The same rounded to 32 bits, halves to even; 0 for a decimal number outside the 32-bit range.
PELK_PLATFORM_CORE_EXPORT qint32 leadingNumber(QStringView text);

// Date reader: "yyyy-MM-dd", optionally followed by " HH:mm", " HH:mm:ss" or " HH:mm:ss.zzz" ("T" also
// separates), with "/" or "." in place of "-" and one-digit months and days; a time alone
// ("HH:mm[:ss]") stands on the zero date. Nothing when the text is no valid date.
PELK_PLATFORM_CORE_EXPORT std::optional<QDateTime> toDateTime(QStringView text);
PELK_PLATFORM_CORE_EXPORT bool isDate(QStringView text);

// A date and time as its fields, without a QDateTime: nothing about it needs a time zone.
struct PELK_PLATFORM_CORE_EXPORT DateTimeFields
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;

    QDateTime toDateTime() const; // in local time, as toDateTime answers
};

// The fixed forms the databases store, read without a regular expression: "yyyy-MM-dd" with "-", "/"
// or "." and one-digit months and days, optionally followed by one blank or "T" and "HH:mm",
// "HH:mm:ss" or "HH:mm:ss.f" (any number of fraction digits, milliseconds kept); or "HH:mm[:ss]"
// alone, on the zero date. Date: the fields are set. NoDate: the text has such a form but names no
// valid date (toDateTime answers nothing). Other: not one of these forms, for toDateTime to decide.
enum class StoredDate { Date, NoDate, Other };
PELK_PLATFORM_CORE_EXPORT StoredDate readStoredDate(QStringView text, DateTimeFields &fields);
PELK_PLATFORM_CORE_EXPORT StoredDate readStoredDate(QByteArrayView utf8, DateTimeFields &fields);

// Invariant text forms.
PELK_PLATFORM_CORE_EXPORT QString dateTimeText(const QDateTime &value); // "yyyy-MM-dd HH:mm:ss"
PELK_PLATFORM_CORE_EXPORT QString dateText(QDate value);                // "yyyy-MM-dd"
PELK_PLATFORM_CORE_EXPORT QString numberText(double value);             // C locale, up to 15 significant digits
PELK_PLATFORM_CORE_EXPORT QString numberText(qint64 value);
inline QString flagText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
// A stored flag: true when the text reads as a non-zero whole number.
inline bool flagValue(QStringView text) { return strToLong(text, 0) != 0; }

// The same forms written into a character buffer, for writers of many values that need no QString
// each. They return the number of characters written, at most textCapacity.
inline constexpr qsizetype textCapacity = 32;
PELK_PLATFORM_CORE_EXPORT qsizetype writeNumberText(char *out, double value);
PELK_PLATFORM_CORE_EXPORT qsizetype writeNumberText(char *out, qint64 value);
// "yyyy-MM-dd HH:mm:ss" of valid fields; 0 (nothing written) for a year outside 1 to 9999.
PELK_PLATFORM_CORE_EXPORT qsizetype writeDateTimeText(char *out, const DateTimeFields &fields);

} // namespace pelk::conv
