// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkCurrency.h"

#include "PelkError.h"

#include <cmath>

namespace pelk {

namespace {

[[noreturn]] void throwOverflow()
{
    throw pelk::Error(pelk::ErrorNumber::Overflow, QStringLiteral("Overflow"));
}

} // namespace

Currency Currency::fromDouble(double value)
{
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double scaled = std::nearbyint(value * static_cast<double>(Scale));
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    if (!(scaled >= -limit && scaled < limit))
        throwOverflow();
    return Currency(static_cast<qint64>(scaled));
}

double Currency::toDouble() const
{
    return static_cast<double>(m_raw) / static_cast<double>(Scale);
}

Currency Currency::operator+(Currency other) const
{
    qint64 sum = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &sum))
        throwOverflow();
    return Currency(sum);
}

Currency Currency::operator-(Currency other) const
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &difference))
        throwOverflow();
    return Currency(difference);
}

} // namespace pelk
