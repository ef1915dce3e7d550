// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduMain.h"

#include "PelkNumberFormat.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include <limits>
#include <span>

using pelk::NumberFormat;

namespace mduMain {

namespace {

// A rate bracket, closed at its top: fee = value × rate + addend for values up to valueTop.
// feeTop is the fee at valueTop, written out rather than computed, so that the reverse rule tests
// a fee against exact bounds.
struct Bracket
{
    Currency valueTop;
    Currency feeTop;
    double rate;
    Currency addend;
};

// A bracket without a top.
constexpr Currency Open = Currency::fromRaw(std::numeric_limits<qint64>::max());

// A fee schedule: a minimum fee for values up to a first bound, then rate brackets; above the last
// bracket's top the fee stays at its fee when the schedule is capped (the last bracket of an
// uncapped schedule is open).
struct Schedule
{
    Currency minimumValue;
    Currency minimumFee;
    std::span<const Bracket> brackets;
    bool capped;
};

constexpr Currency units(qint64 n)
{
    return Currency::fromUnits(n);
}

constexpr Bracket PropertyCaseBrackets[] = {
    {units(100'000), units(2'300), 0.025, units(-200)},
    {units(200'000), units(4'300), 0.02, units(300)},
    {units(500'000), units(8'800), 0.015, units(1'300)},
    {units(1'000'000), units(13'800), 0.01, units(3'800)},
    {units(2'000'000), units(22'800), 0.009, units(4'800)},
    {units(5'000'000), units(46'800), 0.008, units(6'800)},
    {units(10'000'000), units(81'800), 0.007, units(11'800)},
    {units(20'000'000), units(141'800), 0.006, units(21'800)},
    {Open, Open, 0.005, units(41'800)},
};
constexpr Schedule PropertyCase{units(10'000), units(50), PropertyCaseBrackets, false};

constexpr Bracket PreservationBrackets[] = {
    {units(100'000), units(1'020), 0.01, units(20)},
    {units(896'000), units(5'000), 0.005, units(520)},
};
constexpr Schedule Preservation{units(1'000), units(30), PreservationBrackets, true};

constexpr Bracket ExecutionBrackets[] = {
    {units(500'000), units(7'400), 0.015, units(-100)},
    {units(5'000'000), units(52'400), 0.01, units(2'400)},
    {units(10'000'000), units(77'400), 0.005, units(27'400)},
    {Open, Open, 0.001, units(67'400)},
};
constexpr Schedule Execution{units(10'000), units(50), ExecutionBrackets, false};

QString formatAmount(Currency amount)
{
    static const NumberFormat format(AmountFormat());
    return format.format(amount);
}

QString feeFromValue(const Schedule &schedule, Currency value)
{
    if (value <= schedule.minimumValue)
        return formatAmount(schedule.minimumFee);
    for (const Bracket &bracket : schedule.brackets) {
        if (value <= bracket.valueTop)
            return formatAmount(Currency::fromDouble(value.toDouble() * bracket.rate + bracket.addend.toDouble()));
    }
    return formatAmount(schedule.brackets.back().feeTop);
}

QString valueFromFee(const Schedule &schedule, Currency fee)
{
    if (fee <= schedule.minimumFee)
        return formatAmount(schedule.minimumValue) + QStringLiteral(" 以下");
    for (const Bracket &bracket : schedule.brackets) {
        // The addend is taken off in fixed point, so only the division is inexact.
        if (fee <= bracket.feeTop)
            return formatAmount(Currency::fromDouble((fee - bracket.addend).toDouble() / bracket.rate));
    }
    return formatAmount(schedule.brackets.back().valueTop) + QStringLiteral(" 以上");
}

} // namespace

QString AmountFormat()
{
    return QStringLiteral("##,###,###,##0.00");
}

QString CalcFee(qint16 nFeeType, Currency curValue)
{
    try {
        switch (nFeeType) {
        case 1:
            return CalcPropertyCaseFee(curValue);
        case 2:
            return CalcPreservationFee(curValue);
        case 3:
            return CalcExecutionFee(curValue);
        default:
            return {};
        }
    } catch (...) {
        ShowErrorMsg(pelk::Error::current().description(), QStringLiteral("错误"));
        return {};
    }
}

QString CalcValue(qint16 nFeeType, Currency curFee)
{
    try {
        switch (nFeeType) {
        case 1:
            return CalcPropertyCaseValue(curFee);
        case 2:
            return CalcPreservationValue(curFee);
        case 3:
            return CalcExecutionValue(curFee);
        default:
            return {};
        }
    } catch (...) {
        ShowErrorMsg(pelk::Error::current().description(), QStringLiteral("错误"));
        return {};
    }
}

QString CalcPropertyCaseFee(Currency curValue)
{
    return feeFromValue(PropertyCase, curValue);
}

QString CalcPreservationFee(Currency curValue)
{
    return feeFromValue(Preservation, curValue);
}

QString CalcExecutionFee(Currency curValue)
{
    return feeFromValue(Execution, curValue);
}

QString CalcPropertyCaseValue(Currency curFee)
{
    return valueFromFee(PropertyCase, curFee);
}

QString CalcPreservationValue(Currency curFee)
{
    return valueFromFee(Preservation, curFee);
}

QString CalcExecutionValue(Currency curFee)
{
    return valueFromFee(Execution, curFee);
}

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    if (sMsg.isEmpty())
        return;
    pelk::showMessage({pelk::MessageIcon::Error, sMsg, sTitle.isEmpty() ? QStringLiteral("错误") : sTitle,
                       pelk::MessageButtons::Ok, 1});
}

} // namespace mduMain
