// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsThisUtilsUi.h"

#include "PdsUpDown.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cmath>

namespace pds::ThisUtils {

namespace {

// The value in a number format of "#", "0", "," and ".": as many decimals as the format has places
// after its point ("0" places always written, "#" places only when not zero), thousands grouped when
// the part before the point has a ",", at least one digit before the point.
QString formatNumber(double value, const QString &format)
{
    const qsizetype point = format.indexOf(u'.');
    const QString integerPart = point < 0 ? format : format.left(point);
    const QString decimalPart = point < 0 ? QString() : format.mid(point + 1);
    const qsizetype decimals = decimalPart.count(u'0') + decimalPart.count(u'#');
    const qsizetype required = decimalPart.count(u'0');

    QString digits = QString::number(std::fabs(value), 'f', static_cast<int>(decimals));
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString whole = digits;
    QString fraction;
    if (const qsizetype p = digits.indexOf(u'.'); p >= 0) {
        whole = digits.left(p);
        fraction = digits.mid(p + 1);
    }
    while (fraction.size() > required && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (integerPart.contains(u',')) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString out = negative ? QStringLiteral("-") : QString();
    out += whole;
    if (point >= 0)
        out += u'.' + fraction;
    return out;
}

} // namespace

void StepTextBoxNumber(const PdsUpDown *ud, QLineEdit *txt, bool bUp, double dStep)
{
    if (!ud || !txt)
        return;
    const double upper = ud->Max();
    const double lower = ud->Min();
    double value = GetTextBoxNumber(txt);
    value = bUp ? std::min(value + dStep, upper) : std::max(value - dStep, lower);
    value = std::clamp(value, lower, std::max(lower, upper));
    SetTextBoxNumber(txt, value, true);
}

void SetTextBoxNumber(QLineEdit *txt, double dValue, bool bAllowNegative)
{
    if (!txt)
        return;
    try {
        if (dValue < 0 && !bAllowNegative)
            dValue = 0;
        QString text = formatNumber(dValue, txt->property("Tag").toString());
        if (text.endsWith(u'.'))
            text.chop(1);
        if (text.startsWith(u'.'))
            text.prepend(u'0');
        txt->setText(text);
        txt->setSelection(0, static_cast<int>(text.size()));
    } catch (...) {
        // A box that cannot show the number keeps what it has.
    }
}

} // namespace pds::ThisUtils
