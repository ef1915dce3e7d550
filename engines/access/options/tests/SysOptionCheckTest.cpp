// SPDX-License-Identifier: GPL-3.0-or-later
// The checks before the system options are saved, as one table.
#include "SysOptionCheck.h"

#include <gtest/gtest.h>

namespace {

// Check's messages are compared whole with these texts, so the CR LF pairs, the blank after the
// last sentence and the full-width spaces count too; a reworded message has to change here as
// well.
const QString kNoYear = QStringLiteral("请在卷宗编号规则中输入年份，以保证编号的唯一性。");
const QString kNoSeq = QStringLiteral("请在卷宗编号规则中输入相应的流水号组合，以保证编号的唯一性。\r\n\r\n"
                                      "如：年份＋按年份流水号 或 年份＋法律部门缩写＋按年及法律部门流水号 等。");
const QString kTooMany =
    QStringLiteral("跳过数字过多。\r\n0到9均包含在跳过数字中，将无法生成流水号，请重新输入。 ");
const QString kEmptyRule = QStringLiteral("卷宗编号规则不能为空，请重新输入。");
const QString kNoName = QStringLiteral("请输入律所全称。　　");

// One call of Check with the answer it must give. An empty written and "-" differ: the first
// expects an empty skip list to be written back, the second expects writeSpecialNo to be false.
struct Row
{
    const char *label;
    qint32 parts;
    QString rule;
    QString skip;
    QString name;
    QString message; // empty: passes
    SysOptionCheck::Field field;
    QString written; // the skip list written back; "-" for none
};

TEST(SysOptionCheck, ChecksInOrder)
{
    using namespace SysOptionCheck;
    const QString firm = QStringLiteral("鹭汀律师事务所");
    // The rows pin the order rule, skip list, name. A bad rule expects nothing written back, but a
    // missing name still expects ",4," to come back as "4", because the skip list has passed by
    // then. Skipped numbers count by value: "00,01,2" up to "8,09" covers all ten digits and is
    // refused, while 0 to 8 with 19 leaves 9 free and passes.
    const Row rows[] = {
        {"year and yearly number", PartAll, QStringLiteral("[YY]-[YSN]"), {}, firm, {}, FieldNone, {}},
        {"two-digit year, department and its number", PartAll, QStringLiteral("[Y][CC][CSN]"), {}, firm, {}, FieldNone, {}},
        {"department number without department", PartAll, QStringLiteral("[YY][CSN]"), {}, firm, kNoSeq, FieldRule, QStringLiteral("-")},
        {"yearly number alone", PartAll, QStringLiteral("[YSN]"), {}, firm, kNoYear, FieldRule, QStringLiteral("-")},
        {"lower-case tokens", PartAll, QStringLiteral("lt[y][cc]-[csn]"), {}, firm, {}, FieldNone, {}},
        {"empty rule", PartAll, {}, {}, firm, kEmptyRule, FieldRule, QStringLiteral("-")},
        {"rule of blanks names no year", PartAll, QStringLiteral("  "), {}, firm, kNoYear, FieldRule, QStringLiteral("-")},
        {"skip list with outer commas", PartAll, QStringLiteral("[YY][YSN]"), QStringLiteral(" ,4,13, "), firm, {}, FieldNone, QStringLiteral("4,13")},
        {"every digit in any order", PartAll, QStringLiteral("[YY][YSN]"), QStringLiteral("9,1,3,5,7,0,2,4,6,8"), firm, kTooMany, FieldSpecialNo, QStringLiteral("-")},
        {"every digit, zero-padded", PartAll, QStringLiteral("[YY][YSN]"), QStringLiteral("00,01,2,3,4,5,6,7,8,09"), firm, kTooMany, FieldSpecialNo, QStringLiteral("-")},
        {"0 to 8 and 19", PartAll, QStringLiteral("[YY][YSN]"), QStringLiteral("0,1,2,3,4,5,6,7,8,19"), firm, {}, FieldNone, QStringLiteral("0,1,2,3,4,5,6,7,8,19")},
        {"blanks only", PartAll, QStringLiteral("[YY][YSN]"), QStringLiteral("   "), firm, {}, FieldNone, {}},
        {"no full name", PartAll, QStringLiteral("[YY][YSN]"), QStringLiteral(",4,"), QStringLiteral(" 　 ").trimmed() + QStringLiteral("  "), kNoName, FieldOfficeName, QStringLiteral("4")},
        {"rule checked before the name", PartAll, QStringLiteral("[YSN]"), {}, {}, kNoYear, FieldRule, QStringLiteral("-")},
        {"firm part alone ignores the rule", PartOffice, {}, {}, firm, {}, FieldNone, QStringLiteral("-")},
        {"case part alone ignores the name", PartCaseID, QStringLiteral("[YY][YSN]"), {}, {}, {}, FieldNone, {}},
    };
    for (const Row &r : rows) {
        // Adds the row's label to a failure, which would otherwise only point into the loop.
        SCOPED_TRACE(r.label);
        const Result result = Check(r.parts, r.rule, r.skip, r.name);
        EXPECT_EQ(result.ok, r.message.isEmpty());
        // Also checked for passing rows, whose message must be empty.
        EXPECT_EQ(result.message, r.message);
        EXPECT_EQ(result.field, r.field);
        EXPECT_EQ(result.writeSpecialNo, r.written != u"-");
        // In a "-" row the content of specialNo is left open; only the flag counts.
        if (result.writeSpecialNo) {
            EXPECT_EQ(result.specialNo, r.written);
        }
    }
}

} // namespace
