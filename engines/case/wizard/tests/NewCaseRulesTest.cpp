// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's rules over data: departments by case type, reasons under a category and of a
// department, the layouts of the case and charge types, the opposing role, the typed case number and
// the agency authorities.
#include "NewCaseRules.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

namespace {

// The markup characters are escaped first and the apostrophe afterwards; the other way round, the
// ampersand of &apos; would itself be escaped. Only the first column needs no literal apostrophe:
// the second may keep one, because the attribute stands in double quotes. All four markers are
// filled in one pass, so a percent sign in a value does no harm.
QString Rows(const QList<QPair<QString, QString>> &rows, const QString &sCol1, const QString &sCol2)
{
    QString xml = QStringLiteral("<data>");
    for (const auto &[a, b] : rows)
        xml += QStringLiteral("<row><col name=\"%1\" value=\"%2\"/><col name=\"%3\" value=\"%4\"/></row>")
                   .arg(sCol1, a.toHtmlEscaped().replace(u'\'', QStringLiteral("&apos;")), sCol2, b.toHtmlEscaped());
    return xml + QStringLiteral("</data>");
}

// Reads one column back in row order, counting rows from 1, so filtered XML can be compared as a
// simple list.
QStringList Column(const QString &sXml, const QString &sCol)
{
    PcuDataset ds;
    ds.AddData(QStringLiteral("D"), sXml);
    QStringList values;
    for (qint32 i = 1; i <= ds.GetDataRowCount(QStringLiteral("D")); ++i)
        values << ds.GetDataRowColItems(QStringLiteral("D"), i)->GetItemValueByName(sCol);
    return values;
}

} // namespace

TEST(NewCaseRules, DepartmentsOfferedByTheirCaseTypeBits)
{
    // The flag is a sum of type bits. "3" is 1 + 2 and so covers types 1 and 2 but not 4, while
    // "7" covers all three. Text that is no number counts as 0 and offers nothing. Type -1 has
    // every bit set and therefore matches any flag other than 0.
    const struct
    {
        const char *flag;
        qint32 type;
        bool offered;
    } cases[] = {{"3", 1, true}, {"3", 2, true}, {"3", 4, false}, {"4", 4, true}, {"7", 4, true},
                 {"0", 1, false}, {"0", 4, false}, {"x", 1, false}, {"", 2, false}, {"1", -1, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " / " + std::to_string(c.type));
        EXPECT_EQ(NewCaseRules::DepartmentOffered(QLatin1String(c.flag), c.type), c.offered);
    }
}

TEST(NewCaseRules, ReasonsUnderACategoryByPrefixAsWritten)
{
    // r5 has no code at all: it shows that an empty category keeps everything, while any real
    // category drops such a reason.
    const QString reasons = Rows({{QStringLiteral("r1"), QStringLiteral("01")},
                                  {QStringLiteral("r2"), QStringLiteral("0101")},
                                  {QStringLiteral("r3"), QStringLiteral("02")},
                                  {QStringLiteral("r4"), QStringLiteral("0'&1")},
                                  {QStringLiteral("r5"), QString()}},
                                 QStringLiteral("_guid_"), QStringLiteral("reason_cat_uid"));
    // A reason is kept when its code begins with the category's code, so "01" also takes in
    // "0101", but "0101" does not take in "01". A code nobody uses leaves no rows.
    const struct
    {
        QString uid;
        QStringList kept;
    } cases[] = {
        {QString(), {"r1", "r2", "r3", "r4", "r5"}},
        {QStringLiteral("01"), {"r1", "r2"}},
        {QStringLiteral("0101"), {"r2"}},
        // A code holding an apostrophe and an ampersand matches as written.
        {QStringLiteral("0'&"), {"r4"}},
        {QStringLiteral("9"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.uid.toStdString());
        EXPECT_EQ(Column(NewCaseRules::ReasonsUnderCategory(reasons, c.uid), QStringLiteral("_guid_")), c.kept);
    }
}

TEST(NewCaseRules, OtherDepartmentsStayOnlyAsAncestors)
{
    const QString mine = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A1}");
    // The same GUID as mine in lower case, to show that letter case does not decide which
    // department an item belongs to.
    const QString mineLower = QStringLiteral("{6a1c3e10-0001-4c2b-9e5d-0000000000a1}");
    const QString other = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A2}");
    using Item = NewCaseRules::PickerItem;
    // The items form a tree written as a flat list, where the number is the depth and children
    // follow their parent. In {other, 0}, {other, 1}, {mine, 2} the last item is kept, and the two
    // above it stay so that it can be reached. In {other, 0}, {other, 1}, {mine, 0} the kept item
    // starts a branch of its own, so both others go.
    const struct
    {
        const char *what;
        QList<Item> items;
        QString dept;
        // One entry for each item, at the same position; an empty list gives an empty answer.
        QList<bool> keep;
    } cases[] = {
        {"no department keeps all", {{other, 0}, {other, 1}}, QString(), {true, true}},
        {"a lone other is dropped", {{mine, 0}, {other, 0}}, mine, {true, false}},
        {"an other parent of a kept child stays", {{other, 0}, {mine, 1}}, mine, {true, true}},
        {"the grandparent too", {{other, 0}, {other, 1}, {mineLower, 2}}, mine, {true, true, true}},
        {"an other parent whose children all go", {{other, 0}, {other, 1}, {mine, 0}}, mine, {false, false, true}},
        {"a sibling of a kept one is no parent", {{other, 1}, {mine, 1}}, mine, {false, true}},
        {"the last item of another department", {{mine, 0}, {other, 1}}, mine, {true, false}},
        {"an empty list", {}, mine, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NewCaseRules::KeepForDepartment(c.items, c.dept), c.keep);
    }
}

TEST(NewCaseRules, GuidsCompareInOneForm)
{
    // Letter case, braces and surrounding blanks are all left out of the comparison.
    EXPECT_TRUE(NewCaseRules::SameGuid(QStringLiteral("{ab-1}"), QStringLiteral(" {AB-1} ")));
    EXPECT_TRUE(NewCaseRules::SameGuid(QStringLiteral("ab-1"), QStringLiteral("{AB-1}")));
    EXPECT_FALSE(NewCaseRules::SameGuid(QStringLiteral("{AB-1}"), QStringLiteral("{AB-2}")));
    // Two empty GUIDs count as the same, so a caller for whom empty means "none chosen" has to
    // test for that first.
    EXPECT_TRUE(NewCaseRules::SameGuid(QString(), QString()));
    EXPECT_FALSE(NewCaseRules::SameGuid(QString(), QStringLiteral("{AB-1}")));
}

TEST(NewCaseRules, CaseTypeLayouts)
{
    // An empty caption or list name means the type has no such field. Type 2 has no opposing
    // party: its pattern lacks %b%, the opposing captions are empty and there is no conflict
    // check. Type 3 is unknown and must give a layout that is empty throughout, with known set to
    // false.
    const struct
    {
        qint32 type;
        bool known;
        const char *pattern;
        const char *chargeEmp;
        const char *row1;
        const char *row3;
        const char *row3Tag;
        const char *row4;
        const char *row4Tag;
        bool conflict;
        const char *bizList;
    } cases[] = {
        {1, true, "%a% V. %b%%r%", "委托律师：", "对方委托律师：", "法院：", "101", "法官：", "102", true, ""},
        {2, true, "%a%%r%%t%", "承办律师：", "", "", "", "", "", false, "s_l_case_biztype_fs"},
        {4, true, "%a%，%b%%r%仲裁", "承办律师：", "对方承办律师：", "仲裁机构：", "103", "仲裁员：", "104", true,
         "s_l_case_biztype_zc"},
        {3, false, "", "", "", "", "", "", "", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const NewCaseRules::CaseTypeLayout l = NewCaseRules::LayoutForCaseType(c.type);
        EXPECT_EQ(l.known, c.known);
        EXPECT_EQ(l.namePattern, QString::fromUtf8(c.pattern));
        EXPECT_EQ(l.chargeEmpCaption, QString::fromUtf8(c.chargeEmp));
        EXPECT_EQ(l.row1Caption, QString::fromUtf8(c.row1));
        EXPECT_EQ(l.row3Caption, QString::fromUtf8(c.row3));
        EXPECT_EQ(l.row3Tag, QString::fromUtf8(c.row3Tag));
        EXPECT_EQ(l.row4Caption, QString::fromUtf8(c.row4));
        EXPECT_EQ(l.row4Tag, QString::fromUtf8(c.row4Tag));
        EXPECT_EQ(l.conflictCheck, c.conflict);
        EXPECT_EQ(l.bizTypeList, QString::fromUtf8(c.bizList));
    }
}

TEST(NewCaseRules, OpposingRoles)
{
    // 申请人 is listed twice with different opposing roles, which settles what happens with
    // duplicates.
    const QString roles = Rows({{QStringLiteral("原告"), QStringLiteral("被告")},
                                {QStringLiteral("第三人"), QString()},
                                {QStringLiteral("申请人"), QStringLiteral("被申请人")},
                                {QStringLiteral("申请人"), QStringLiteral("相对人")}},
                               QStringLiteral("_name_"), QStringLiteral("opposing_name"));
    // Blanks around the role are ignored, and of two rows for one role the last decides, so 申请人
    // gives 相对人. The empty answer is the same for a role without an opposite (第三人) and for a role
    // not listed (证人).
    const struct
    {
        const char *role;
        const char *opposing;
    } picked[] = {{"原告", "被告"}, {" 原告 ", "被告"}, {"第三人", ""}, {"申请人", "相对人"}, {"证人", ""}};
    for (const auto &c : picked) {
        SCOPED_TRACE(c.role);
        EXPECT_EQ(NewCaseRules::OpposingRoleOf(roles, QString::fromUtf8(c.role)), QString::fromUtf8(c.opposing));
    }
    EXPECT_EQ(NewCaseRules::OpposingRoleOf(QString(), QStringLiteral("原告")), QString());

    // Locking needs both a stored text and a role, and the text must be one the list knows; the
    // free text 自定 stays open. 被申请人 is locked although OpposingRoleOf gives 相对人 for the same role,
    // so the lock cannot rest on that single answer.
    const struct
    {
        const char *stored;
        const char *role;
        bool locked;
    } stored[] = {{"被告", "原告", true},   {"被告", "", false},       {"", "原告", false},
                  {"自定", "原告", false},  {"原告", "原告", true},    {" 被申请人 ", "申请人", true}};
    for (const auto &c : stored) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.role);
        EXPECT_EQ(NewCaseRules::StoredOpposingRoleLocked(roles, QString::fromUtf8(c.stored), QString::fromUtf8(c.role)),
                  c.locked);
    }
    // No rows: nothing is locked.
    EXPECT_FALSE(NewCaseRules::StoredOpposingRoleLocked(QStringLiteral("<data/>"), QStringLiteral("被告"),
                                                        QStringLiteral("原告")));
}

TEST(NewCaseRules, TypedCaseNumbersAndAuthorities)
{
    // The result is empty unless the user typed something different from the suggested number.
    // Blanks at the ends do not count as a difference, and an emptied edit is treated like the
    // suggestion.
    EXPECT_EQ(NewCaseRules::TypedCaseID(QStringLiteral("26SS0001"), QStringLiteral("26SS0001")), QString());
    EXPECT_EQ(NewCaseRules::TypedCaseID(QStringLiteral(" 26SS0001 "), QStringLiteral("26SS0001")), QString());
    EXPECT_EQ(NewCaseRules::TypedCaseID(QStringLiteral(" A-7 "), QStringLiteral("26SS0001")), QStringLiteral("A-7"));
    EXPECT_EQ(NewCaseRules::TypedCaseID(QString(), QStringLiteral("26SS0001")), QString());

    // A line break goes only between two texts: a blank old text is replaced rather than
    // continued, and an empty addition leaves the old text without a trailing break.
    EXPECT_EQ(NewCaseRules::AppendDealership(QString(), QStringLiteral("代为起诉")), QStringLiteral("代为起诉"));
    EXPECT_EQ(NewCaseRules::AppendDealership(QStringLiteral("  "), QStringLiteral("代为起诉")), QStringLiteral("代为起诉"));
    EXPECT_EQ(NewCaseRules::AppendDealership(QStringLiteral("代为起诉"), QStringLiteral("代为和解")),
              QStringLiteral("代为起诉\r\n代为和解"));
    EXPECT_EQ(NewCaseRules::AppendDealership(QStringLiteral("代为起诉"), QString()), QStringLiteral("代为起诉"));
}
