// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkName.h"

#include <gtest/gtest.h>

namespace {

struct NameRow
{
    const char *label;
    const char16_t *text;
    bool valid;
    const char16_t *normal;
};

const NameRow kRows[] = {
    {"plain", u"sql", true, u"sql"},
    {"upper case folds", u"SQL", true, u"sql"},
    {"dotted", u"pco.AccValidateFun", true, u"pco.accvalidatefun"},
    {"underscore and digits", u"_col_2", true, u"_col_2"},
    {"long s is not s", u"\u017Fql", false, u""},
    {"long s inside", u"\u017Fqlcount", false, u""},
    {"kelvin sign is not k", u"\u212Aey", false, u""},
    {"dotless i", u"\u0131d", false, u""},
    {"chinese", u"\u6848\u4EF6.new", false, u""},
    {"empty", u"", false, u""},
    {"leading digit", u"1abc", false, u""},
    {"segment starts with digit", u"case.2new", false, u""},
    {"empty segment", u"case..new", false, u""},
    {"trailing dot", u"case.", false, u""},
    {"space", u"case new", false, u""},
    {"trailing newline", u"sql\n", false, u""},
    {"quote", u"a'b", false, u""},
};

TEST(PelkNameTest, ValidNamesAndTheirNormalForm)
{
    for (const NameRow &row : kRows) {
        const QString text = QString::fromUtf16(row.text);
        EXPECT_EQ(pelk::name::isValid(text), row.valid) << row.label;
        EXPECT_EQ(pelk::name::normal(text), QString::fromUtf16(row.normal)) << row.label;
    }
}

TEST(PelkNameTest, SameComparesAsciiCaseOnly)
{
    EXPECT_TRUE(pelk::name::same(u"Case.New", u"case.new"));
    EXPECT_FALSE(pelk::name::same(u"\u017Fql", u"sql"));
    EXPECT_FALSE(pelk::name::same(u"SQL", u"\u017Fql"));
    EXPECT_FALSE(pelk::name::same(u"", u""));
    EXPECT_FALSE(pelk::name::same(u"sql", u"sqlx"));
}

// Texts that need not be names (option keys, result columns, command keys) fold ASCII letters only.
TEST(PelkNameTest, SameTextAndAsciiLowerFoldOnlyAsciiLetters)
{
    EXPECT_TRUE(pelk::name::sameText(u"COUNT(*)", u"count(*)"));
    EXPECT_TRUE(pelk::name::sameText(u"\u6848\u4EF6 A", u"\u6848\u4EF6 a"));
    EXPECT_TRUE(pelk::name::sameText(u"", u""));
    EXPECT_FALSE(pelk::name::sameText(u"\u017Fql", u"sql"));
    EXPECT_FALSE(pelk::name::sameText(u"\u00C4", u"\u00E4"));
    EXPECT_FALSE(pelk::name::sameText(u"a", u"a "));
    EXPECT_EQ(pelk::name::asciiLower(u"Rpt.Run-{AB}-\u00C4\u017F"), QString::fromUtf16(u"rpt.run-{ab}-\u00C4\u017F"));
}

TEST(PelkNameTest, LongNamesAreRefused)
{
    EXPECT_TRUE(pelk::name::isValid(QString(128, u'a')));
    EXPECT_FALSE(pelk::name::isValid(QString(129, u'a')));
}

} // namespace
