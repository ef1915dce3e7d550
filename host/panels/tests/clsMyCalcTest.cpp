// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMyCalc.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

namespace {

// Pins the exact texts that clsMyCalc::exprCal answers. A value comes back with a leading blank,
// or a minus sign if negative; "zero", "not" and "brac" stand for division by zero, bad syntax and
// unmatched brackets; an empty text means empty input, an overflow or a broken limit. One table
// runs every expression on a calculator of its own, with two helpers building the long and deeply
// nested ones. A second test reuses a single calculator to show that no call affects the next.
struct CalcCase
{
    const char *name;
    QString expr;
    QString result;
};

// Builds inputs too long to write out: times("0", 3) gives "000". The text is read as Latin-1, so
// only plain characters belong here.
QString times(const char *text, qsizetype count)
{
    return QString::fromLatin1(text).repeated(count);
}

// Wraps inner in depth brackets: nested(2, "2(", "1") gives "2(2(1))". One ")" is added for each
// opening text, so open must hold exactly one "(" or the brackets will not match.
QString nested(qsizetype depth, const char *open, const char *inner)
{
    return times(open, depth) + QString::fromLatin1(inner) + times(")", depth);
}

// 16384 operands, 32767 characters.
const QString kLongest = QStringLiteral("2") + times("+1", 16383);

// The rows also fix the order of the checks. Blanks at the ends go first, then the length is
// tested, as 32768 open brackets give an empty text and not "brac". Matching comes before syntax,
// so "(1+" is "brac", and syntax before depth, so 16000 empty brackets are "not". Depth and
// division by zero are met during evaluation, where the first one reached decides.
TEST(clsMyCalc, ExprCalAnswersValuesAndFailureCodes)
{
    // Some values need working out. (1/3)*3 gives .999999999999999 because a bracket's result is
    // carried on with 15 digits, while 1/3*3 keeps full precision and gives 1. For the same reason
    // the largest double fails inside a bracket: rounded to 1.79769313486232E+308 it exceeds what
    // a double can hold. Fifty nested "2(" make 2 to the power of 50, which is 1125899906842624,
    // shown with 15 digits. Fifty minus signs cancel out in pairs and leave 1.
    const CalcCase cases[] = {
        // Implied products: only a digit before "(" makes one.
        {"digit before bracket", "2(3+4)", " 14"},
        {"digit before a later bracket", "(1)+2(3)", " 7"},
        {"decimal before bracket", "2.5(2)", " 5"},
        {"bracket after bracket", "(2)(3)", "not"},
        {"point before bracket", "5.(2)", "not"},
        {"digit after bracket", "(2)3", "not"},
        // Signs: only at the start of the expression or of a bracket.
        {"minus after a bracket is an operator", "(2)-3", "-1"},
        {"bracket minus bracket", "(1+2)-(3+4)", "-4"},
        {"sign negates a bracket", "-(5)", "-5"},
        {"sign negates a negative bracket", "-(-5)", " 5"},
        {"plus sign before a bracket", "+(5)-1", " 4"},
        {"leading minus", "-3+2", "-1"},
        {"leading plus", "+3", " 3"},
        {"minus zero is zero", "-0", " 0"},
        {"sign after an operator", "2*-3", "not"},
        {"sign inside a bracket", "2*(-3)", "-6"},
        {"two signs", "--3", "not"},
        // Precedence, equal ranks from the left.
        {"subtractions from the left", "1-2-3", "-4"},
        {"divisions from the left", "8/2/2", " 2"},
        {"products before sums", "1+2*3+4", " 11"},
        {"product after a difference", "2-3*4", "-10"},
        {"sum folded before a product", "1+2+3*4", " 15"},
        {"product then chained divisions", "2*3-8/4/2", " 5"},
        {"bracket inside a product chain", "1+2*(3)*4", " 25"},
        {"backslash divides too", "7\\2", " 3.5"},
        // Division by zero at every place, passing through enclosing brackets.
        {"plain", "10/0", "zero"},
        {"in an inner bracket", "1+(2/(3-3))", "zero"},
        {"by a zero decimal", "1/0.0", "zero"},
        {"by a zero bracket", "1/(0)", "zero"},
        {"at the end after a sum", "1+2/0", "zero"},
        {"in the middle after a sum", "1+2/0*3", "zero"},
        {"zero divided", "0/5", " 0"},
        // Numbers and characters.
        {"zero", "0", " 0"},
        {"zero point five", "0.5", " .5"},
        {"ten", "10", " 10"},
        {"point first", ".5", "not"},
        {"point last", "5.", "not"},
        {"leading zero", "05", "not"},
        {"double zero", "00", "not"},
        {"leading zero in a bracket", "(05)", "not"},
        {"leading zero after a sign", "-05", "not"},
        {"two points in a row", "1..2", "not"},
        {"two points in a number", "1.2.3", "not"},
        {"empty bracket", "()", "not"},
        {"trailing operator", "1+", "not"},
        {"letter", "a", "not"},
        {"comma as point", "1,5", "not"},
        {"power", "2^3", "not"},
        {"full-width digit", QStringLiteral("１+1"), "not"},
        // Blanks: only blanks at both ends go.
        {"blanks inside", "1 + 2", "not"},
        {"blanks at both ends", "  1+2  ", " 3"},
        {"tab at the start", "\t1+2", "not"},
        {"empty", "", ""},
        {"only blanks", "   ", ""},
        // Brackets that do not match come before syntax.
        {"unclosed", "(1+2", "brac"},
        {"closed first", ")(", "brac"},
        {"one too many closed", "(1))", "brac"},
        {"unmatched and ill-formed", "(1+", "brac"},
        // Result texts.
        {"sum", "1+2", " 3"},
        {"third", "1/3", " .333333333333333"},
        {"bracket carried at 15 digits", "(1/3)*3", " .999999999999999"},
        {"unrounded third times three", "1/3*3", " 1"},
        {"last digit rounded", "2/3", " .666666666666667"},
        {"negative fraction", "-1/8", "-.125"},
        {"large in exponent form", "100000000000000000000", " 1E+20"},
        {"small in exponent form", "0.00000015", " 1.5E-07"},
        {"largest fixed", "999999999999999", " 999999999999999"},
        {"smallest in exponent form", "1000000000000000", " 1E+15"},
        {"15 significant digits", "1234567890123456", " 1.23456789012346E+15"},
        {"smallest fixed", "0.00001", " .00001"},
        {"below fixed", "0.000001", " 1E-06"},
        {"three-digit exponent", "1" + times("0", 308), " 1E+308"},
        // Overflow.
        {"number too large", "1" + times("0", 309), ""},
        {"product too large", "1" + times("0", 200) + "*1" + times("0", 200), ""},
        {"quotient too large", "1" + times("0", 300) + "/0." + times("0", 20) + "1", ""},
        {"largest double", "179769313486231570" + times("0", 291), " 1.79769313486232E+308"},
        {"largest double read back from its bracket", "(179769313486231570" + times("0", 291) + ")", ""},
        {"number too small to hold is zero", "0." + times("0", 400) + "1", " 0"},
        // Nesting: 50 brackets open at once, not 51; the first failure met decides.
        {"50 brackets", nested(50, "(", "7"), " 7"},
        {"51 brackets", nested(51, "(", "7"), ""},
        {"50 implied products", nested(50, "2(", "1"), " 1.12589990684262E+15"},
        {"51 implied products", nested(51, "2(", "1"), ""},
        {"50 signed brackets", nested(50, "-(", "1"), " 1"},
        {"zero before 51 brackets", "1/0+" + nested(51, "(", "1"), "zero"},
        {"51 brackets before zero", nested(51, "(", "1") + "/0", ""},
        {"deep nesting within the length", nested(16000, "(", "1"), ""},
        {"deep empty brackets", nested(16000, "(", ""), "not"},
        // Length: 32767 characters after the blanks at the ends go.
        {"32767 characters", kLongest, " 16385"},
        {"32767 characters within blanks", "  " + kLongest + "  ", " 16385"},
        {"32768 characters", "1" + kLongest, ""},
        {"32768 unmatched brackets", times("(", 32768), ""},
    };
    for (const CalcCase &c : cases) {
        // A new calculator for each row keeps a failing row from influencing those after it.
        clsMyCalc calc;
        // The comparison is exact, so the leading blank of a value counts: "3" would not pass for
        // " 3".
        EXPECT_EQ(calc.exprCal(c.expr), c.result) << c.name;
    }
}

// The depth counter starts again with every call: a refused nesting leaves nothing behind.
TEST(clsMyCalc, ExprCalStartsEveryCallAfresh)
{
    clsMyCalc calc;
    // A null QString equals an empty one, so this matches the empty answer of a refused nesting.
    EXPECT_EQ(calc.exprCal(nested(51, "(", "7")), QString());
    // Fifty brackets use up the whole limit. Had the refused call left its depth counter even one
    // too high, this would come back empty.
    EXPECT_EQ(calc.exprCal(nested(50, "(", "7")), QStringLiteral(" 7"));
    EXPECT_EQ(calc.exprCal(QStringLiteral("10/0")), QStringLiteral("zero"));
    // Same check after a division by zero, another way for an evaluation to end early.
    EXPECT_EQ(calc.exprCal(nested(50, "(", "7")), QStringLiteral(" 7"));
}

} // namespace
