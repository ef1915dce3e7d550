// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkNumberFormat.h"

#include "PelkCurrency.h"

#include <algorithm>
#include <cmath>

namespace pelk {

// Reads a number format once into digit counts and flags, then writes values by them. Under
// "#,##0.00" that means at least one integer digit, grouping and exactly two decimals; "#" before
// the point changes nothing. Both format overloads reduce a value to a sign, a digit string and a
// point position, and formatDigits rounds, pads and groups that string, so the rounding is
// decimal.
NumberFormat::NumberFormat(const QString &format)
{
    const qsizetype point = format.indexOf(u'.');
    m_hasPoint = point >= 0;
    const QStringView integerPart = QStringView(format).left(m_hasPoint ? point : format.size());
    for (QChar c : integerPart) {
        if (c == u'0')
            ++m_minIntegerDigits;
        else if (c == u',')
            m_grouped = true;
    }
    if (m_hasPoint) {
        for (QChar c : QStringView(format).mid(point + 1)) {
            if (c == u'0') {
                ++m_minDecimals;
                ++m_maxDecimals;
            } else if (c == u'#') {
                ++m_maxDecimals;
            }
        }
    }
}

QString NumberFormat::format(double value) const
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0.0)
        return formatDigits(false, QStringLiteral("0"), 1);
    // Fifteen significant digits, the precision of a double, so that 2.675 formats as the 2.675
    // the user sees rather than as the binary 2.67499999...
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e);
    digits.remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    // Counts the digits before the point: 1234.5 is 1.2345e+03, so the point stands after four
    // digits.
    qsizetype pointPos = exponent + 1;
    if (pointPos <= 0) {
        // Zeros in front keep at least one digit before the point: 0.05 has exponent -2 and
        // pointPos -1, so two zeros go in and "005..." is read as 0.05.
        digits.prepend(QString(-pointPos + 1, u'0'));
        pointPos = 1;
    }
    return formatDigits(value < 0, digits, pointPos);
}

QString NumberFormat::format(Currency value) const
{
    const qint64 raw = value.raw();
    // The magnitude as unsigned, so that the most negative amount has one too.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    // Four decimals and at least one integer digit: raw 5 becomes "00005", read as 0.0005.
    QString digits = QString::number(magnitude).rightJustified(5, u'0');
    return formatDigits(raw < 0, digits, digits.size() - 4);
}

QString NumberFormat::formatDigits(bool negative, QString digits, qsizetype pointPos) const
{
    const qsizetype keep = pointPos + m_maxDecimals;
    if (digits.size() < keep)
        digits.append(QString(keep - digits.size(), u'0'));
    if (digits.size() > keep) {
        // The first dropped digit alone decides, so halves round away from zero: 2.675 to two
        // decimals gives 2.68.
        const bool roundUp = digits.at(keep) >= u'5';
        digits.truncate(keep);
        if (roundUp) {
            qsizetype i = keep - 1;
            while (i >= 0 && digits.at(i) == u'9')
                digits[i--] = u'0';
            if (i >= 0) {
                digits[i] = QChar(char16_t(digits.at(i).unicode() + 1));
            } else {
                // The carry ran through all the digits: 9.96 to one decimal turns "99" into "00",
                // then "100" with the point one place further right, 10.0.
                digits.prepend(u'1');
                ++pointPos;
            }
        }
    }

    QString decimals = digits.mid(pointPos);
    // Only zeros in "#" places go; those the format demands with "0" stay.
    while (decimals.size() > m_minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);

    QString integer = digits.left(pointPos);
    qsizetype firstSignificant = 0;
    while (firstSignificant < integer.size() && integer.at(firstSignificant) == u'0')
        ++firstSignificant;
    // Without a "0" before the point, 0.5 keeps no integer digit and starts with the point.
    integer.remove(0, firstSignificant);
    if (integer.size() < m_minIntegerDigits)
        integer.prepend(QString(m_minIntegerDigits - integer.size(), u'0'));
    if (m_grouped) {
        // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567,
        // then 1,234,567.
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u',');
    }

    // A value that rounds to zero shows no sign.
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    QString text = negative && !zero ? QStringLiteral("-") : QString();
    text += integer;
    // The point follows the format even when no decimals remain: 5 under "0.##" gives "5.".
    if (m_hasPoint)
        text += u'.' + decimals;
    return text;
}

} // namespace pelk
