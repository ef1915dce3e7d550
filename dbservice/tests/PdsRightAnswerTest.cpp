// SPDX-License-Identifier: GPL-3.0-or-later
// The one reading of a rights answer: only a present numeric result code 0 grants; every other
// answer, no answer included, refuses.
#include "PdsRightAnswer.h"

#include "EngineRows.h"

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace pdsrightanswertest {

namespace {

// The cases below use a null code for the row without a code column and an empty one for a column
// with an empty value; both must refuse.
QString rightRow(const QString &sCode, const QString &sReason = QStringLiteral("没有权限"))
{
    return rightAnswerRow(sCode, sReason);
}

struct AnswerCase
{
    const char *name;
    QString rowXml;
    bool granted;
    // Expected even where hasCode is false: -1 for a row whose code cannot be used, 1 where no row
    // could be read.
    qint32 code;
    bool hasCode;
    bool hasRow;
    QString reason;
};

} // namespace

TEST(PdsRightAnswer, GrantsOnlyAPresentNumericZero)
{
    const QString refused = QStringLiteral("没有权限");
    // The codes near zero guard against a loose conversion that would grant. 4294967296 is 2 to
    // the power of 32 and would become 0 if cut to 32 bits, "0.5" would become 0 if its fraction
    // were dropped, and "0abc" would give 0 if reading stopped at the first letter. Each must give
    // -1 without a code, while "0.0", "-0" and " 0 " are whole zeros and grant. The reason is kept
    // even when the right is granted.
    const AnswerCase cases[] = {
        {"zero", rightRow(QStringLiteral("0")), true, 0, true, true, refused},
        {"zero with a fraction part", rightRow(QStringLiteral("0.0")), true, 0, true, true, refused},
        {"negative zero", rightRow(QStringLiteral("-0")), true, 0, true, true, refused},
        {"zero in blanks", rightRow(QStringLiteral(" 0 ")), true, 0, true, true, refused},
        {"refused", rightRow(QStringLiteral("1")), false, 1, true, true, refused},
        {"negative code", rightRow(QStringLiteral("-3")), false, -3, true, true, refused},
        {"word", rightRow(QStringLiteral("abc")), false, -1, false, true, refused},
        {"number and a word", rightRow(QStringLiteral("0abc")), false, -1, false, true, refused},
        {"empty code", rightRow(QStringLiteral("")), false, -1, false, true, refused},
        {"fraction", rightRow(QStringLiteral("0.5")), false, -1, false, true, refused},
        {"whole number beyond 32 bits", rightRow(QStringLiteral("4294967296")), false, -1, false, true, refused},
        {"missing code column", rightRow(QString()), false, -1, false, true, refused},
        {"column names in capitals",
         QStringLiteral("<row index='1'><col name='RESULT_CODE' value='0'/><col name='Result_Str' value='ok'/></row>"),
         true, 0, true, true, QStringLiteral("ok")},
        {"no reason", rightRow(QStringLiteral("2"), QString()), false, 2, true, true, QString()},
        // The engine answers an empty text when the check returns no row.
        {"no row", QString(), false, 1, false, false, QString()},
        {"blank text", QStringLiteral(" \n "), false, 1, false, false, QString()},
        {"row without columns", QStringLiteral("<row index='1'/>"), false, 1, false, false, QString()},
        {"malformed text", QStringLiteral("<row><col name='result_code' value='0'>"), false, 1, false, false,
         QString()},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.name);
        const PdsRightAnswer answer = PdsRightAnswer::Read(c.rowXml);
        EXPECT_EQ(answer.Granted(), c.granted);
        // Compared apart from HasCode(), because the number alone is ambiguous: 1 comes from a
        // server's refusal as well as from an answer with no row.
        EXPECT_EQ(answer.Code(), c.code);
        EXPECT_EQ(answer.HasCode(), c.hasCode);
        EXPECT_EQ(answer.HasRow(), c.hasRow);
        // A null and an empty QString compare equal, so this does not tell a missing reason from
        // an empty one.
        EXPECT_EQ(answer.Reason(), c.reason);
    }
}

// The default-constructed object stands for a call that failed before there was text to read. It
// differs from Read() of an empty text, which gives code 1: both refuse, but -1 keeps the failed
// call apart from a check that returned no row.
TEST(PdsRightAnswer, FailedCallRefusesWithCodeMinusOne)
{
    const PdsRightAnswer failed;
    EXPECT_FALSE(failed.Granted());
    EXPECT_EQ(failed.Code(), -1);
    EXPECT_FALSE(failed.HasCode());
    EXPECT_FALSE(failed.HasRow());
    EXPECT_EQ(failed.Reason(), QString());
}

} // namespace pdsrightanswertest
