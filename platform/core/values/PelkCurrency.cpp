// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkCurrency.h"

#include "PelkError.h"

#include <cmath>

namespace pelk {

namespace {

// GCC's 128-bit integer; __extension__ keeps -Wpedantic quiet about it.
__extension__ using Wide = unsigned __int128;

[[noreturn]] void throwOverflow()
{
    throw pelk::Error(pelk::ErrorNumber::Overflow, QStringLiteral("溢出"));
}

} // namespace

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        throwOverflow();
    // value * 10000 in double arithmetic is itself rounded, which moves ties and, above about 9e11,
    // whole cents; the double's exact value (mantissa * 2^exponent) is scaled in 128-bit integers
    // and rounded once, to nearest with ties to even.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<Wide>(std::ldexp(fraction, 53));
    exponent -= 53;
    const Wide scaled = mantissa * static_cast<Wide>(Scale);
    // 2^63: the first magnitude that no longer fits (-2^63 is not needed for money).
    constexpr Wide limit = static_cast<Wide>(1) << 63;
    Wide rounded = 0;
    if (exponent >= 0) {
        if (exponent > 60 || (scaled << exponent) >> exponent != scaled)
            throwOverflow();
        rounded = scaled << exponent;
    } else if (-exponent < 127) {
        const int shift = -exponent;
        rounded = scaled >> shift;
        const Wide rest = scaled - (rounded << shift);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        if (rest > half || (rest == half && (rounded & 1) != 0))
            ++rounded;
    }
    if (rounded >= limit)
        throwOverflow();
    const auto magnitude = static_cast<qint64>(rounded);
    return Currency(value < 0 ? -magnitude : magnitude);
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
