// SPDX-License-Identifier: GPL-3.0-or-later
#include "MgmtEmpRules.h"

namespace MgmtEmpRules {

namespace {

// Fixed decimals, then trailing zeros dropped down to nMinDecimals.
QString trimmed(double dValue, int nMaxDecimals, int nMinDecimals)
{
    // With 6 and 2 decimals 0.1 becomes "0.100000" and is cut to "0.10"; 0.12345 stays "0.12345".
    QString text = QString::number(dValue, 'f', nMaxDecimals);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text;
    qsizetype keep = text.size();
    while (keep > point + 1 + nMinDecimals && text.at(keep - 1) == u'0')
        --keep;
    // Happens only with nMinDecimals 0: 150 has lost all its decimals, and the bare point goes
    // too.
    if (keep == point + 1)
        --keep;
    text.truncate(keep);
    // A tiny negative value such as -1e-12 rounds to "-0.0000000000" and would otherwise keep its
    // sign.
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

} // namespace

QString CommissionText(double dFraction)
{
    return trimmed(dFraction, 6, 2);
}

QString HourRateText(double dRate)
{
    return QString::number(dRate, 'f', 2);
}

QString ShortestText(double dValue)
{
    return trimmed(dValue, 10, 0);
}

} // namespace MgmtEmpRules
