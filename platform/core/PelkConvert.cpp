// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkConvert.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <cmath>

namespace pelk::conv {

namespace {

// Converts between text and numbers or dates independently of the user's locale. Strict number
// parsing runs through normalisedNumber and toNumber, on which isNumeric, strToDouble and
// strToLong rest, the last also passing through toInt32. val is the lenient counterpart that reads
// a leading number and ignores the rest. Dates go through toDateTime, which isDate uses as its
// test. Failure is an empty optional, or the caller's default or 0 where a plain value is
// returned.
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
    int digits = 0;
    while (i < n) {
        // isDigit() also accepts digits of other scripts; the limit of 128 keeps ASCII ones only.
        if (text[i].isDigit() && text[i].unicode() < 128) {
            out += text[i++];
            ++digits;
        } else if (text[i] == u',' && digits > 0 && i + 1 < n && text[i + 1].isDigit()) {
            // The comma is dropped without checking group sizes: "1,234.5" becomes "1234.5", and
            // "1,2" becomes "12". A comma that is leading, doubled or trailing ends the loop and
            // is refused at the end.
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
    // The count covers both sides of the point, so "5." and ".5" pass while "-" and "." do not.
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
    // Anything left over, such as the "x" in "12x", makes the whole text no number.
    if (i != n)
        return std::nullopt;
    return out;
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
    const double rounded = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    // The range is tested after rounding, since 2147483647.5 rounds up to 2147483648, and casting
    // a value out of range is undefined. Ties go to even: 2.5 gives 2 and 3.5 gives 4.
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

qint32 strToLong(QStringView text, qint32 def)
{
    const auto number = toNumber(text);
    if (!number)
        return def;
    return toInt32(*number).value_or(def);
}

double strToDouble(QStringView text, double def)
{
    return toNumber(text).value_or(def);
}

double val(QStringView text)
{
    QString compact;
    for (QChar c : text) {
        // Blanks are dropped everywhere, not only at the ends, so "1 234 abc" reads as 1234. A
        // comma stops the number: "1,234" gives 1.
        if (!isBlank(c))
            compact += c;
    }
    static const QRegularExpression leading(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto match = leading.match(compact);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(0), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

std::optional<QDateTime> toDateTime(QStringView text)
{
    // The \2 requires the second date separator to equal the first, so "2024-1-5" matches and
    // "2024-1/5" does not. The time is optional, and fraction digits after the third are dropped.
    static const QRegularExpression dateForm(QStringLiteral(
        "^\\s*(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})"
        "(?:(?:\\s+|T)(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3})\\d*)?)?)?\\s*$"));
    static const QRegularExpression timeForm(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));

    QDate date;
    QTime time(0, 0);
    const QString s = text.toString();
    auto m = dateForm.match(s);
    if (m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        if (m.hasCaptured(5)) {
            // Pads on the right because the digits are a fraction: ".5" becomes "500", that is 500
            // ms, not 5.
            const int msec = m.hasCaptured(8) ? m.captured(8).leftJustified(3, u'0').toInt() : 0;
            time = QTime(m.captured(5).toInt(), m.captured(6).toInt(),
                         m.hasCaptured(7) ? m.captured(7).toInt() : 0, msec);
        }
    } else if (m = timeForm.match(s); m.hasMatch()) {
        // A time alone is placed on the zero date.
        date = zeroDate();
        time = QTime(m.captured(1).toInt(), m.captured(2).toInt(),
                     m.hasCaptured(3) ? m.captured(3).toInt() : 0);
    } else {
        return std::nullopt;
    }
    // The patterns check only the shape; this refuses values such as 2024-02-30 or 25:00, and
    // years below 100.
    if (!date.isValid() || !time.isValid() || date.year() < 100)
        return std::nullopt;
    return QDateTime(date, time);
}

bool isDate(QStringView text)
{
    return toDateTime(text).has_value();
}

QString dateTimeText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString dateText(QDate value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd"));
}

QString numberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // no "-0"
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". Large values
    // take exponent form, such as "1e+20".
    return QString::number(value, 'g', 15);
}

QString numberText(qint64 value)
{
    return QString::number(value);
}

} // namespace pelk::conv
