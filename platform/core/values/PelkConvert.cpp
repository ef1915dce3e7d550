// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkConvert.h"

#include "PelkGuid.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace pelk::conv {

namespace {

// Reads numbers and dates from text and writes them back in fixed forms that do not depend on the
// user's locale. Numbers have a strict reader, which refuses a text with anything left over, and a
// lenient one, which takes the number at the front and otherwise gives 0. Dates go first through a
// hand-written reader for the usual stored forms, and only what it does not recognise reaches the
// regular expressions. The writers fill a caller's buffer and return the length without a
// terminating zero; the QString functions wrap them.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Parses a C-locale number, with "," allowed between digits of the whole part. Returns the text that
// QLocale::c() converts, or nothing when the text is no number.
std::optional<QString> normalisedNumber(QStringView text)
{
    qsizetype i = 0, n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    QString out;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        out += text[i++];
    // Counts the digits on both sides of the point, so "5." and ".5" are numbers but "." is not.
    int digits = 0;
    while (i < n) {
        // isDigit also accepts the digits of other scripts, hence the ASCII limit.
        if (text[i].isDigit() && text[i].unicode() < 128) {
            out += text[i++];
            ++digits;
        } else if (text[i] == u',' && digits > 0 && i + 1 < n && text[i + 1].isDigit()) {
            // The comma is dropped without a check of the group size: "1,23" reads as 123. Two
            // commas in a row, or one at the end, stop the loop and the text is refused below.
            ++i;
        } else {
            break;
        }
    }
    if (i < n && text[i] == u'.') {
        out += text[i++];
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            out += text[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        out += u'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            out += text[i++];
        int expDigits = 0;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            out += text[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    // Anything left over refuses the whole text, so "12abc" is no number here, while val reads 12
    // from it.
    if (i != n)
        return std::nullopt;
    return out;
}

// The fixed forms of readStoredDate, for UTF-16 and UTF-8 text alike.
template <class Char>
StoredDate readFixedDate(const Char *p, qsizetype n, DateTimeFields &f)
{
    // The result separates three cases: Date for a valid date, NoDate for a text that has the form
    // but names no real day or time, and Other for a form not handled here. After Other the fields
    // may be partly filled and must not be used.
    qsizetype i = 0;
    // Takes at most maxDigits digits and leaves i on the first character not taken; with four
    // digits at most, value cannot overflow.
    const auto number = [&](int maxDigits, int &value) {
        int count = 0;
        value = 0;
        for (; i < n && count < maxDigits && p[i] >= '0' && p[i] <= '9'; ++i, ++count)
            value = value * 10 + int(p[i] - '0');
        return count > 0;
    };
    const auto skip = [&](char c) {
        if (i >= n || p[i] != Char(c))
            return false;
        ++i;
        return true;
    };
    f = DateTimeFields();
    int first = 0;
    if (!number(4, first))
        return StoredDate::Other;
    if (i == 4 && i < n && (p[i] == '-' || p[i] == '/' || p[i] == '.')) {
        const char separator = char(p[i++]);
        f.year = first;
        // The second separator must equal the first, so "2026-12/28" is Other.
        if (!number(2, f.month) || !skip(separator) || !number(2, f.day))
            return StoredDate::Other;
        if (i < n) {
            if (p[i] != ' ' && p[i] != 'T')
                return StoredDate::Other;
            ++i;
            if (!number(2, f.hour) || !skip(':') || !number(2, f.minute))
                return StoredDate::Other;
            if (skip(':')) {
                if (!number(2, f.second))
                    return StoredDate::Other;
                if (skip('.')) {
                    // Milliseconds: the first three digits, filled up with zeros; the rest is dropped.
                    int count = 0;
                    for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i, ++count) {
                        // ".5" gives 5 and is filled up to 500 below; ".1239" stops at 123, though
                        // its last digit is still read past.
                        if (count < 3)
                            f.msec = f.msec * 10 + int(p[i] - '0');
                    }
                    if (count == 0)
                        return StoredDate::Other;
                    for (; count < 3; ++count)
                        f.msec *= 10;
                }
            }
            // Trailing blanks also end here as Other; toDateTime then accepts them through its
            // regular expression.
            if (i != n)
                return StoredDate::Other;
        }
        const bool valid = f.year >= 100 && QDate::isValid(f.year, f.month, f.day)
            && QTime::isValid(f.hour, f.minute, f.second, f.msec);
        return valid ? StoredDate::Date : StoredDate::NoDate;
    }
    // A time alone has one or two digits before the colon, and i is still the number of digits
    // read.
    if (i > 2 || !skip(':'))
        return StoredDate::Other;
    f.hour = first;
    // Seconds may be missing, but a second colon must be followed by digits.
    if (!number(2, f.minute) || (skip(':') && !number(2, f.second)) || i != n)
        return StoredDate::Other;
    f.year = 1899; // the zero date
    f.month = 12;
    f.day = 30;
    return QTime::isValid(f.hour, f.minute, f.second) ? StoredDate::Date : StoredDate::NoDate;
}

// Qt's own text of the value, for the few values the quick way does not write.
qsizetype writeQtNumberText(char *out, double value)
{
    const QByteArray text = QString::number(value, 'g', 15).toLatin1();
    std::memcpy(out, text.constData(), std::size_t(text.size()));
    return text.size();
}

// Fills exactly width places from the right, with leading zeros: 7 in width 2 gives "07". The
// value must not be negative and must fit the width, since higher digits are dropped.
char *writeDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = char('0' + value % 10);
    return out + width;
}

} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

QDateTime zeroDateTime()
{
    return QDateTime(zeroDate(), QTime(0, 0));
}

std::optional<double> toNumber(QStringView text)
{
    const auto normalised = normalisedNumber(text);
    if (!normalised)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(*normalised, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumeric(QStringView text)
{
    return toNumber(text).has_value();
}

std::optional<qint32> toInt32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so 2147483647.4 still fits, and before the cast, which is undefined for a value
    // outside it.
    const double rounded = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

qint32 strToLong(QStringView text, qint32 def)
{
    const auto number = toNumber(text);
    if (!number)
        return def;
    // A number outside the 32-bit range gives def too, just like a text that is no number.
    return toInt32(*number).value_or(def);
}

double strToDouble(QStringView text, double def)
{
    return toNumber(text).value_or(def);
}

double val(QStringView text)
{
    // Blanks are removed everywhere, not only at the ends: "1 234 abc" becomes "1234abc" and gives
    // 1234. A comma ends the number, so "1,234" gives 1, unlike in toNumber.
    QString compact;
    for (QChar c : text) {
        if (!isBlank(c))
            compact += c;
    }
    // The exponent counts only when it has digits; "12e" still gives 12.
    static const QRegularExpression leading(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto match = leading.match(compact);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(0), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

double leadingValue(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.startsWith(u"&H", Qt::CaseInsensitive))
        return double(qint32(pelk::leadingHexValue(trimmed.mid(2))));
    // Plain whole numbers are most of what is read (ids, flags, states), row after row; only the rest
    // goes through the general reader.
    bool whole = false;
    // toInt also fails for whole numbers beyond 32 bits; 3000000000 then goes through val and
    // keeps its value.
    const qint32 value = trimmed.toInt(&whole);
    return whole ? double(value) : val(trimmed);
}

qint32 leadingNumber(QStringView text)
{
    // A value outside the 32-bit range becomes 0 rather than the nearest limit.
    return toInt32(leadingValue(text)).value_or(0);
}

std::optional<QDateTime> toDateTime(QStringView text)
{
    static const QRegularExpression dateForm(QStringLiteral(
        "^\\s*(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})"
        "(?:(?:\\s+|T)(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3})\\d*)?)?)?\\s*$"));
    static const QRegularExpression timeForm(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));

    DateTimeFields fields;
    // NoDate is final: 2026-02-30 has a known form, and the expressions could only refuse it
    // again. Other leaves the forms with blanks around the text or several blanks before the time.
    switch (readStoredDate(text, fields)) {
    case StoredDate::Date:
        return fields.toDateTime();
    case StoredDate::NoDate:
        return std::nullopt;
    case StoredDate::Other:
        break;
    }
    QDate date;
    QTime time(0, 0);
    const QString s = text.toString();
    auto m = dateForm.match(s);
    if (m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        if (m.hasCaptured(5)) {
            // The digits are a decimal fraction, so they are filled up on the right: ".5" is 500
            // ms, not 5.
            const int msec = m.hasCaptured(8) ? m.captured(8).leftJustified(3, u'0').toInt() : 0;
            time = QTime(m.captured(5).toInt(), m.captured(6).toInt(),
                         m.hasCaptured(7) ? m.captured(7).toInt() : 0, msec);
        }
    } else if (m = timeForm.match(s); m.hasMatch()) {
        date = zeroDate();
        time = QTime(m.captured(1).toInt(), m.captured(2).toInt(),
                     m.hasCaptured(3) ? m.captured(3).toInt() : 0);
    } else {
        return std::nullopt;
    }
    // The same limits as in readFixedDate, so that both ways accept the same years.
    if (!date.isValid() || !time.isValid() || date.year() < 100)
        return std::nullopt;
    return QDateTime(date, time);
}

bool isDate(QStringView text)
{
    return toDateTime(text).has_value();
}

QDateTime DateTimeFields::toDateTime() const
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

StoredDate readStoredDate(QStringView text, DateTimeFields &fields)
{
    return readFixedDate(text.utf16(), text.size(), fields);
}

StoredDate readStoredDate(QByteArrayView utf8, DateTimeFields &fields)
{
    return readFixedDate(utf8.data(), utf8.size(), fields);
}

QString dateTimeText(const QDateTime &value)
{
    if (value.isValid()) {
        DateTimeFields fields;
        value.date().getDate(&fields.year, &fields.month, &fields.day);
        const QTime time = value.time();
        fields.hour = time.hour();
        fields.minute = time.minute();
        fields.second = time.second();
        char text[textCapacity];
        // A length of 0 means a year outside 1 to 9999, which is left to Qt below. An invalid
        // value goes there too and gives an empty text.
        if (const qsizetype n = writeDateTimeText(text, fields); n > 0)
            return QString::fromLatin1(text, n);
    }
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString dateText(QDate value)
{
    if (value.isValid()) {
        DateTimeFields fields;
        value.getDate(&fields.year, &fields.month, &fields.day);
        char text[textCapacity];
        // The date and time are written together and the first ten characters, yyyy-MM-dd, are
        // kept.
        if (writeDateTimeText(text, fields) > 0)
            return QString::fromLatin1(text, 10); // the date part alone
    }
    return value.toString(QStringLiteral("yyyy-MM-dd"));
}

QString numberText(double value)
{
    char text[textCapacity];
    return QString::fromLatin1(text, writeNumberText(text, value));
}

QString numberText(qint64 value)
{
    char text[textCapacity];
    return QString::fromLatin1(text, writeNumberText(text, value));
}

// out must have room for textCapacity characters, and only the returned length tells where the
// text ends.
qsizetype writeNumberText(char *out, double value)
{
    if (value == 0.0) {
        out[0] = '0'; // no "-0"
        return 1;
    }
    if (!std::isfinite(value))
        return writeQtNumberText(out, value); // "inf", "-inf", "nan"
    // Qt's fifteen-digit general form, the layout of "%.15g". The shortest digits that read back are its
    // digits whenever there are at most 15 of them: a normal double holds more than 15 significant
    // digits, so it lies nearer to them than to any other 15-digit number. Subnormal values hold fewer
    // and take the long way.
    if (std::fabs(value) >= std::numeric_limits<double>::min()) {
        char shortest[textCapacity];
        const char *end = std::to_chars(shortest, shortest + textCapacity, value, std::chars_format::scientific).ptr;
        const char *p = shortest;
        const bool negative = *p == '-';
        if (negative)
            ++p;
        // Splits the scientific form into bare digits and an exponent: 1234.5 is written as
        // "1.2345e+03" and gives the digits 12345, count 5 and exponent 3.
        char digits[textCapacity];
        int count = 0;
        for (; p != end && *p != 'e'; ++p) {
            if (*p != '.')
                digits[count++] = *p;
        }
        int exponent = 0;
        // from_chars does not accept a plus sign, so it is stepped over.
        std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
        if (count <= 15) {
            char *o = out;
            if (negative)
                *o++ = '-';
            // These are the limits of "%.15g": 1e15 becomes "1e+15" and 0.00001 becomes "1e-05",
            // with at least two exponent digits.
            if (exponent < -4 || exponent >= 15) {
                *o++ = digits[0];
                if (count > 1) {
                    *o++ = '.';
                    o = std::copy(digits + 1, digits + count, o);
                }
                *o++ = 'e';
                *o++ = exponent < 0 ? '-' : '+';
                const int magnitude = std::abs(exponent);
                o = writeDigits(o, magnitude, magnitude >= 100 ? 3 : 2);
            } else if (exponent >= 0) {
                // The whole part has exponent + 1 digits, filled up with zeros when there are
                // fewer: 1200 has the digits 12 and exponent 3. For 1234.5 the loop writes 1234
                // and the fifth digit follows the point.
                for (int k = 0; k <= exponent; ++k)
                    *o++ = k < count ? digits[k] : '0';
                if (count > exponent + 1) {
                    *o++ = '.';
                    o = std::copy(digits + exponent + 1, digits + count, o);
                }
            } else {
                *o++ = '0';
                *o++ = '.';
                // 0.00125 has the digits 125 and exponent -3, so two zeros stand between the point
                // and the digits.
                o = std::fill_n(o, -exponent - 1, '0');
                o = std::copy(digits, digits + count, o);
            }
            return o - out;
        }
    }
    // More digits: rounded to fifteen as printf rounds, unless the value lies exactly halfway between
    // two fifteen-digit numbers, where Qt rounds away from zero and printf to the even one. Only a
    // value whose next two digits are "50" can be halfway; Qt writes those few itself.
    char seventeen[textCapacity];
    // Precision 16 in scientific form means 17 significant digits, so the two before the "e" are
    // the sixteenth and seventeenth.
    const char *const end =
        std::to_chars(seventeen, seventeen + textCapacity, value, std::chars_format::scientific, 16).ptr;
    const char *const e = std::find(static_cast<const char *>(seventeen), end, 'e');
    if (e[-2] == '5' && e[-1] == '0')
        return writeQtNumberText(out, value);
    // The general form drops trailing zeros: 0.1 + 0.2, whose shortest form is
    // 0.30000000000000004, comes out as "0.3".
    return std::to_chars(out, out + textCapacity, value, std::chars_format::general, 15).ptr - out;
}

qsizetype writeNumberText(char *out, qint64 value)
{
    // The longest result is the smallest qint64, 20 characters with its sign.
    return std::to_chars(out, out + textCapacity, value).ptr - out;
}

qsizetype writeDateTimeText(char *out, const DateTimeFields &f)
{
    // Only these years fill exactly four digits. For others nothing is written, and the 0 tells
    // the caller to take another way. The remaining fields are not checked here.
    if (f.year < 1 || f.year > 9999)
        return 0;
    char *o = writeDigits(out, f.year, 4);
    *o++ = '-';
    o = writeDigits(o, f.month, 2);
    *o++ = '-';
    o = writeDigits(o, f.day, 2);
    *o++ = ' ';
    o = writeDigits(o, f.hour, 2);
    *o++ = ':';
    o = writeDigits(o, f.minute, 2);
    *o++ = ':';
    o = writeDigits(o, f.second, 2);
    // The length is 19 for every accepted year; milliseconds are left out.
    return o - out;
}

} // namespace pelk::conv
