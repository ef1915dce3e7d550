// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QtGlobal>

#include <compare>

namespace pelk {

// A money amount in fixed point: a signed 64-bit count of ten-thousandths, so four decimal places
// and a range of about ±922 trillion. Bracket bounds compare exactly and sums stay exact; only the
// rate arithmetic of the fee rules goes through double.
class PELK_PLATFORM_CORE_EXPORT Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;

    // The amount of the given number of ten-thousandths.
    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    // A whole amount and an optional number of hundredths (cents): fromUnits(10000, 1) is 10,000.01.
    static constexpr Currency fromUnits(qint64 units, qint64 cents = 0)
    {
        return Currency(units * Scale + cents * (Scale / 100));
    }
    // The double rounded to the nearest ten-thousandth, ties to even; throws pelk::Error (overflow)
    // when it does not fit, or is not a number.
    static Currency fromDouble(double value);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const;

    // Exact; throw pelk::Error (overflow) beyond the range.
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    constexpr explicit Currency(qint64 raw) : m_raw(raw) {}

    qint64 m_raw = 0;
};

} // namespace pelk
