// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

namespace pelk {

class Currency;

// A numeric display format made of digit placeholders, as the amount boxes carry it
// ("##,###,###,##0.00"): "0" is a digit always shown, "#" a digit shown only when significant, a
// "," among the integer placeholders groups the integer digits by thousands, "." is the decimal
// point. Rounding to the last decimal place is half up (away from zero). Other characters are not
// part of any format the calculator uses and are ignored.
class PELK_PLATFORM_CORE_EXPORT NumberFormat
{
public:
    explicit NumberFormat(const QString &format);

    QString format(double value) const;
    QString format(Currency value) const;

private:
    // digits: the magnitude's decimal digits, pointPos of them before the decimal point.
    QString formatDigits(bool negative, QString digits, qsizetype pointPos) const;

    int m_minIntegerDigits = 0;
    int m_minDecimals = 0;
    int m_maxDecimals = 0;
    bool m_hasPoint = false;
    bool m_grouped = false;
};

} // namespace pelk
