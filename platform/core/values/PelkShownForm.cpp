// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkShownForm.h"

#include "PelkCurrency.h"
#include "PelkNumberFormat.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <algorithm>

namespace pelk::shown {

namespace {

// Turns amounts, numbers, dates and stored texts into the text a user sees. Numeric values go
// straight to NumberFormat, while stored texts first have their characters checked, and one that
// fails the check comes back unchanged. A plain number text then takes one of two paths: through
// Currency when its digits fit, otherwise through arithmetic on the digit string. Date texts are
// cut by position once their shape is known. The functions share only constants built on first
// use.
const NumberFormat &amountFormat()
{
    static const NumberFormat format(QStringLiteral("#,##0.00"));
    return format;
}

// ASCII digits only: QChar::isDigit() also accepts digits of other scripts, which the digit
// arithmetic below could not carry.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A plain decimal number: an optional sign, digits, at most one point with digits around it.
bool isPlainNumber(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c))
            ++digits;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    // At least one digit is required, so "", "-" and "." are refused while "5." and ".5" pass.
    return digits > 0;
}

// Whether the text begins with "yyyy-MM-dd" (or "yyyy/MM/dd") and nothing or a time follows it.
bool beginsWithDate(QStringView text)
{
    constexpr qsizetype kDateLength = 10;
    // The length is tested first, because the reads at 4 and 7 need ten characters.
    if (text.size() < kDateLength || (text.size() > kDateLength && text.at(kDateLength) != u' '
                                      && text.at(kDateLength) != u'T'))
        return false;
    const QChar separator = text.at(4);
    if ((separator != u'-' && separator != u'/') || text.at(7) != separator)
        return false;
    for (qsizetype i = 0; i < kDateLength; ++i) {
        if (i != 4 && i != 7 && !isDigit(text.at(i)))
            return false;
    }
    return true;
}

// Call only after beginsWithDate() has accepted the text: the writes at 4 and 7 rely on its ten
// characters.
QString isoDate(QStringView text)
{
    QString date = text.left(10).toString();
    date[4] = u'-';
    date[7] = u'-';
    return date;
}

} // namespace

QString amount(double value)
{
    return amountFormat().format(value);
}

QString number(double value, int nDecimals)
{
    // A count out of range is pulled to the nearest end: -1 gives 0 decimals, 12 gives 10.
    const int decimals = std::clamp(nDecimals, 0, 10);
    if (decimals == 2)
        return amount(value);
    QString format = QStringLiteral("#,##0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return NumberFormat(format).format(value);
}

const QLocale &numberLocale()
{
    // The C locale omits group separators by default; setting the default options clears that.
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        return c;
    }();
    return locale;
}

QString amount(Currency value)
{
    return amountFormat().format(value);
}

namespace {

// A plain number text of any length in the amount form, worked on its digits: grouped, two decimals,
// half away from zero.
QString amountOfDigits(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView unsigned_ = text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text;
    const qsizetype at = unsigned_.indexOf(u'.');
    QString digits = (at < 0 ? unsigned_ : unsigned_.left(at)).toString();
    const QStringView fraction = at < 0 ? QStringView() : unsigned_.mid(at + 1);
    // Whole digits and two decimals form one run without the point, so a carry can cross it:
    // "1234.5" becomes "123450".
    digits += (fraction.left(2).toString()).leftJustified(2, u'0');
    // The third decimal alone decides a half-up rounding. The sign is already off, so halves move
    // away from zero.
    if (fraction.size() > 2 && fraction.at(2) >= u'5') {
        // The carry turns trailing nines to zeros: "99.995" gives "9999", then "0000" with i at
        // -1, and the prepended 1 makes "10000", shown as 100.00.
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == u'9'; --i)
            digits[i] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    // Leading zeros go, but three digits stay so that one remains before the point.
    qsizetype first = 0;
    while (first < digits.size() - 3 && digits.at(first) == u'0')
        ++first;
    digits.remove(0, first);
    // A text with no whole digits (".12345") shows its zero before the point.
    if (digits.size() < 3)
        digits = digits.rightJustified(3, u'0');
    const qsizetype wholeDigits = digits.size() - 2;
    QString shown;
    shown.reserve(digits.size() + wholeDigits / 3 + 2);
    // A value that rounds to zero loses its sign: "-0.00001" shows "0.00".
    if (negative && digits.count(u'0') != digits.size())
        shown += u'-';
    for (qsizetype i = 0; i < wholeDigits; ++i) {
        // A comma goes in where the whole digits still to come are a multiple of three: with
        // seven, before the second and the fifth.
        if (i > 0 && (wholeDigits - i) % 3 == 0)
            shown += u',';
        shown += digits.at(i);
    }
    shown += u'.';
    shown += QStringView(digits).mid(wholeDigits);
    return shown;
}

} // namespace

QString amountText(const QString &sStored)
{
    // Only the check and the conversion use the trimmed text; a refused text returns with its
    // spaces.
    const QStringView text = QStringView(sStored).trimmed();
    if (!isPlainNumber(text))
        return sStored;
    // Through the exact fixed-point amount where it fits (fourteen whole digits and four decimals:
    // fifteen would pass its range), so that "0.125" rounds as written; longer texts digit by digit.
    const QStringView unsigned_ = text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text;
    const qsizetype at = unsigned_.indexOf(u'.');
    if (at < 0 ? unsigned_.size() <= 14 : at <= 14 && unsigned_.size() - at - 1 <= 4) {
        const bool negative = text.startsWith(u'-');
        const QStringView whole = at < 0 ? unsigned_ : unsigned_.left(at);
        const QString fraction = (at < 0 ? QString() : unsigned_.mid(at + 1).toString()).leftJustified(4, u'0');
        // The sign is applied last, since the whole part of "-0.5" is 0 and cannot carry it.
        const qint64 raw = (whole.isEmpty() ? 0 : whole.toLongLong()) * Currency::Scale + fraction.toLongLong();
        return amount(Currency::fromRaw(negative ? -raw : raw));
    }
    return amountOfDigits(text);
}

QString date(const QDate &cDate)
{
    return cDate.isValid() ? cDate.toString(kDateFormat) : QString();
}

QString dateTime(const QDateTime &cDateTime)
{
    return cDateTime.isValid() ? cDateTime.toString(kDateTimeFormat) : QString();
}

QString dateText(const QString &sStored)
{
    const QStringView text(sStored);
    return beginsWithDate(text) ? isoDate(text) : sStored;
}

QString dateTimeText(const QString &sStored)
{
    const QStringView text(sStored);
    if (!beginsWithDate(text))
        return sStored;
    QString shown = isoDate(text);
    // "HH:mm" of a following "H:mm" or "HH:mm[:ss]".
    const QStringView time = text.mid(11);
    // After a bare date this view is empty, no colon is found and the date stands alone.
    const qsizetype colon = time.indexOf(u':');
    if (colon == 1 || colon == 2) {
        const QStringView hours = time.left(colon);
        const QStringView minutes = time.mid(colon + 1, 2);
        // The size test guards the two reads. A time such as "9:5" fails it and only the date is
        // shown.
        bool ok = minutes.size() == 2 && isDigit(minutes.at(0)) && isDigit(minutes.at(1));
        for (QChar c : hours)
            ok = ok && isDigit(c);
        if (ok) {
            shown += u' ';
            // "2024-03-05 9:07:30" becomes "2024-03-05 09:07"; seconds are cut, not rounded.
            if (hours.size() == 1)
                shown += u'0';
            shown += hours;
            shown += u':';
            shown += minutes;
        }
    }
    return shown;
}

} // namespace pelk::shown
