// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduMain.h"

#include "MessageRecorder.h"

#include "PelkError.h"

#include <gtest/gtest.h>

namespace {

// The numbers are the kinds that the switches in CalcFee and CalcValue test for. The enum is
// unscoped with qint16 beneath, so its names go straight into the qint16 fields of the tables
// without a cast.
enum FeeType : qint16 { Property = 1, Preservation = 2, Execution = 3 };

// One table row: the amount goes in and the answer is compared as finished text, so grouping, the
// two decimals and any suffix are checked along with the arithmetic. The amount is a value in the
// CalcFee tables and a fee in the CalcValue table.
struct RuleCase
{
    // Printed only when the row fails; the checks are EXPECT, so the loop goes on and the name
    // tells which row broke.
    const char *name;
    qint16 feeType;
    Currency amount;
    const char *text;
};

// The second argument counts cents, not a decimal fraction: amount(10'000, 1) is 10,000.01, the
// smallest step past a bound that the tables use.
constexpr Currency amount(qint64 units, qint64 cents = 0)
{
    return Currency::fromUnits(units, cents);
}

TEST(FeeRules, FeeFromValueAtTheEdgesOfEveryBracket)
{
    // Property 10,000.01 already leaves the minimum branch, yet 10,000.01 × 0.025 − 200 = 50.00025
    // still shows 50.00. With cents, 12,345.67 × 0.025 − 200 = 108.64175 shows 108.64.
    // Preservation past 896,000 runs out of brackets and answers the last feeTop, 5,000.
    const RuleCase cases[] = {
        {"property minimum", Property, amount(10'000), "50.00"},
        {"property just above the minimum", Property, amount(10'000, 1), "50.00"},
        {"property below the minimum", Property, amount(0), "50.00"},
        {"property 100,000", Property, amount(100'000), "2,300.00"},
        {"property 150,000", Property, amount(150'000), "3,300.00"},
        {"property 20,000,000", Property, amount(20'000'000), "141,800.00"},
        {"property 100,000,000", Property, amount(100'000'000), "541,800.00"},
        {"property with cents", Property, amount(12'345, 67), "108.64"},
        {"preservation minimum", Preservation, amount(1'000), "30.00"},
        {"preservation 100,000", Preservation, amount(100'000), "1,020.00"},
        {"preservation maximum reached", Preservation, amount(896'000), "5,000.00"},
        {"preservation above the maximum", Preservation, amount(896'000, 1), "5,000.00"},
        {"preservation far above", Preservation, amount(5'000'000), "5,000.00"},
        {"execution minimum", Execution, amount(10'000), "50.00"},
        {"execution 500,000", Execution, amount(500'000), "7,400.00"},
        {"execution 5,000,000", Execution, amount(5'000'000), "52,400.00"},
        {"execution 10,000,000", Execution, amount(10'000'000), "77,400.00"},
        {"execution 50,000,000", Execution, amount(50'000'000), "117,400.00"},
    };
    MessageRecorder messages;
    for (const RuleCase &c : cases)
        EXPECT_EQ(mduMain::CalcFee(c.feeType, c.amount), QString::fromUtf8(c.text)) << c.name;
    // CalcFee turns a trapped error into a message and an empty text, so no message means that no
    // row went through its catch block.
    EXPECT_TRUE(messages.shown.empty());
}

// The fee is rounded once, from the exact value of the double the rate gives; scaling by 10,000 in
// double arithmetic first moved these by a cent (each was one cent higher).
TEST(FeeRules, FeesNearTiesAndAtLargeAmountsRoundFromTheExactValue)
{
    // The first row is 856,595,052.99 × 0.005 + 41,800 = 4,324,775.26495, just under the half
    // cent. Were it first raised to .2650 at the fourth decimal, rounding to cents would then give
    // .27 instead of .26.
    const RuleCase cases[] = {
        {"property just below a cent tie", Property, amount(856'595'052, 99), "4,324,775.26"},
        {"property 4.5 billion", Property, amount(4'504'338'588, 99), "22,563,492.94"},
        {"property 2.7 billion", Property, amount(2'754'096'862, 99), "13,812,284.31"},
        {"property 3.3 billion", Property, amount(3'343'619'990, 99), "16,759,899.95"},
        {"execution 5.7 billion", Execution, amount(5'691'020'184, 95), "5,758,420.18"},
        {"property 86 trillion", Property, amount(86'092'160'363'488, 99), "430,460,843,617.44"},
        {"execution 86 trillion", Execution, amount(86'957'707'070'104, 96), "86,957,774,470.10"},
    };
    for (const RuleCase &c : cases)
        EXPECT_EQ(mduMain::CalcFee(c.feeType, c.amount), QString::fromUtf8(c.text)) << c.name;
}

TEST(FeeRules, ValueFromFeeAtTheEdgesOfEveryBracket)
{
    // The minimum fee itself gets the suffix, because that test comes first and includes equality,
    // while the preservation maximum of 5,000 is still computed: (5,000 − 520) / 0.005 = 896,000.
    // Only a cent more gets the upper suffix. The fee 108.64 leads back to (108.64 + 200) / 0.025
    // = 12,345.60, not 12,345.67, since the shown fee has lost its fraction of a cent.
    const RuleCase cases[] = {
        {"property minimum", Property, amount(50), "10,000.00 以下"},
        {"property below the minimum", Property, amount(10), "10,000.00 以下"},
        {"property just above the minimum", Property, amount(50, 1), "10,000.40"},
        {"property 2,300", Property, amount(2'300), "100,000.00"},
        {"property 141,800", Property, amount(141'800), "20,000,000.00"},
        {"property 541,800", Property, amount(541'800), "100,000,000.00"},
        {"property shown fee of 12,345.67", Property, amount(108, 64), "12,345.60"},
        {"preservation minimum", Preservation, amount(30), "1,000.00 以下"},
        {"preservation just above the minimum", Preservation, amount(30, 1), "1,001.00"},
        {"preservation 1,020", Preservation, amount(1'020), "100,000.00"},
        {"preservation maximum", Preservation, amount(5'000), "896,000.00"},
        {"preservation above the maximum", Preservation, amount(5'000, 1), "896,000.00 以上"},
        {"execution minimum", Execution, amount(50), "10,000.00 以下"},
        {"execution just above the minimum", Execution, amount(50, 1), "10,000.67"},
        {"execution 7,400", Execution, amount(7'400), "500,000.00"},
        {"execution 77,400", Execution, amount(77'400), "10,000,000.00"},
        {"execution just above 77,400", Execution, amount(77'400, 1), "10,000,010.00"},
    };
    MessageRecorder messages;
    for (const RuleCase &c : cases)
        EXPECT_EQ(mduMain::CalcValue(c.feeType, c.amount), QString::fromUtf8(c.text)) << c.name;
    EXPECT_TRUE(messages.shown.empty());
}

// At every bound both neighbouring brackets give the bound's fee: the fee at the bound and one cent
// above it show the same, the value of the bound's fee is the bound, and one cent of fee above it
// adds only that cent divided by the next bracket's rate.
TEST(FeeRules, FeesAndValuesAreContinuousAtEveryBound)
{
    // The amounts are whole units because the loop adds the extra cent itself, once to the value
    // and once to the fee.
    struct Bound
    {
        qint16 feeType;
        qint64 value;
        qint64 fee;
        const char *valueText;
        const char *feeText;
        const char *valueOneCentAbove;
    };
    // Only bounds between two brackets belong here. At a schedule's minimum, and above the capped
    // preservation top, the reverse rule answers an edge text with a suffix, which these checks
    // could not match.
    const Bound bounds[] = {
        {Property, 100'000, 2'300, "100,000.00", "2,300.00", "100,000.50"},
        {Property, 200'000, 4'300, "200,000.00", "4,300.00", "200,000.67"},
        {Property, 500'000, 8'800, "500,000.00", "8,800.00", "500,001.00"},
        {Property, 1'000'000, 13'800, "1,000,000.00", "13,800.00", "1,000,001.11"},
        {Property, 2'000'000, 22'800, "2,000,000.00", "22,800.00", "2,000,001.25"},
        {Property, 5'000'000, 46'800, "5,000,000.00", "46,800.00", "5,000,001.43"},
        {Property, 10'000'000, 81'800, "10,000,000.00", "81,800.00", "10,000,001.67"},
        {Property, 20'000'000, 141'800, "20,000,000.00", "141,800.00", "20,000,002.00"},
        {Preservation, 100'000, 1'020, "100,000.00", "1,020.00", "100,002.00"},
        {Execution, 500'000, 7'400, "500,000.00", "7,400.00", "500,001.00"},
        {Execution, 5'000'000, 52'400, "5,000,000.00", "52,400.00", "5,000,002.00"},
        {Execution, 10'000'000, 77'400, "10,000,000.00", "77,400.00", "10,000,010.00"},
    };
    for (const Bound &b : bounds) {
        // The fee kind is part of the label because the same bound occurs in several schedules,
        // such as 100,000.00 in kinds 1 and 2.
        const std::string where = std::to_string(b.feeType) + " " + b.valueText;
        EXPECT_EQ(mduMain::CalcFee(b.feeType, amount(b.value)), QString::fromUtf8(b.feeText)) << where;
        // The next bracket takes over here, and a cent of value at its rate is too small to show:
        // 100,000.01 × 0.02 + 300 = 2,300.0002.
        EXPECT_EQ(mduMain::CalcFee(b.feeType, amount(b.value, 1)), QString::fromUtf8(b.feeText)) << where;
        EXPECT_EQ(mduMain::CalcValue(b.feeType, amount(b.fee)), QString::fromUtf8(b.valueText)) << where;
        // The extra cent of fee selects the next bracket: (2,300.01 − 300) / 0.02 = 100,000.50.
        EXPECT_EQ(mduMain::CalcValue(b.feeType, amount(b.fee, 1)), QString::fromUtf8(b.valueOneCentAbove))
            << where;
    }
}

TEST(FeeRules, ResultBeyondTheCurrencyRangeIsShownAsAnErrorAndAnswersNothing)
{
    struct Case
    {
        const char *name;
        qint16 feeType;
        Currency fee;
    };
    // Only the smallest rates take a fee this far: 1e12 / 0.001 and 5e12 / 0.005 exceed 922 trillion.
    const Case cases[] = {
        {"execution", Execution, amount(1'000'000'000'000)},
        {"property", Property, amount(5'000'000'000'000)},
    };
    for (const Case &c : cases) {
        // A new recorder for each case keeps the count at one message per call; one shared by the
        // loop would add them up.
        MessageRecorder messages;
        EXPECT_EQ(mduMain::CalcValue(c.feeType, c.fee), "") << c.name;
        // ASSERT rather than EXPECT, because the lines below read the first element, which must
        // exist.
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_EQ(messages.shown[0].text, "溢出");
        EXPECT_EQ(messages.shown[0].title, "错误");
    }
}

// Calls the rule directly, since CalcValue would catch the error and leave only a message and an
// empty text to look at.
TEST(FeeRules, RulesThemselvesThrowTheOverflow)
{
    try {
        mduMain::CalcExecutionValue(amount(1'000'000'000'000));
        // Without this line a rule that returned normally would let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), pelk::ErrorNumber::Overflow);
    }
}

TEST(FeeRules, UnknownFeeKindAnswersNothingWithoutAMessage)
{
    MessageRecorder messages;
    // 0 and 4 lie just outside the valid kinds 1 to 3. The casts give the braced list a single
    // element type, which the loop needs to deduce it.
    for (qint16 feeType : {qint16(0), qint16(4), qint16(-1)}) {
        EXPECT_EQ(mduMain::CalcFee(feeType, amount(100'000)), "") << feeType;
        EXPECT_EQ(mduMain::CalcValue(feeType, amount(2'300)), "") << feeType;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST(mduMain, ShowErrorMsgShowsTheMessageAsItStandsUnderErrorTitle)
{
    MessageRecorder messages;
    // An empty message returns before the title is looked at, so even a given title brings up no
    // box.
    mduMain::ShowErrorMsg(QString(), QStringLiteral("标题"));
    EXPECT_TRUE(messages.shown.empty());
    // The spaces at both ends would reveal any trimming, and the empty title calls for the default
    // one.
    mduMain::ShowErrorMsg(QStringLiteral(" 出错了 "), QString());
    mduMain::ShowErrorMsg(QStringLiteral("x"), QStringLiteral("标题"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].text, " 出错了 ");
    EXPECT_EQ(messages.shown[0].title, "错误");
    EXPECT_EQ(messages.shown[1].title, "标题");
}

} // namespace
