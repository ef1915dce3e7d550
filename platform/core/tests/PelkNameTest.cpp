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

// same: both are names and differ at most in ASCII case. sameText: any texts (option keys, result
// columns, command keys) that differ at most in ASCII case; nothing else folds.
TEST(PelkNameTest, SameAndSameTextFoldAsciiCaseOnly)
{
    struct Row
    {
        const char *label;
        const char16_t *a;
        const char16_t *b;
        bool same;
        bool sameText;
    };
    const Row rows[] = {
        {"ascii case", u"Case.New", u"case.new", true, true},
        {"long s is not s", u"\u017Fql", u"sql", false, false},
        {"long s against upper case", u"SQL", u"\u017Fql", false, false},
        {"empty", u"", u"", false, true},
        {"one longer", u"sql", u"sqlx", false, false},
        {"no name, ascii case", u"COUNT(*)", u"count(*)", false, true},
        {"chinese beside ascii case", u"\u6848\u4EF6 A", u"\u6848\u4EF6 a", false, true},
        {"latin-1 letters", u"\u00C4", u"\u00E4", false, false},
        {"trailing space", u"a", u"a ", false, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(pelk::name::same(row.a, row.b), row.same) << row.label;
        EXPECT_EQ(pelk::name::sameText(row.a, row.b), row.sameText) << row.label;
    }
    EXPECT_EQ(pelk::name::asciiLower(u"Rpt.Run-{AB}-\u00C4\u017F"), QString::fromUtf16(u"rpt.run-{ab}-\u00C4\u017F"));
}

TEST(PelkNameTest, LongNamesAreRefused)
{
    EXPECT_TRUE(pelk::name::isValid(QString(128, u'a')));
    EXPECT_FALSE(pelk::name::isValid(QString(129, u'a')));
}

} // namespace

TEST(PelkNameTest, PlainExtensionsAreShortAsciiLettersAndDigits)
{
    const struct
    {
        const char16_t *extension;
        bool plain;
    } cases[] = {
        {u"pdf", true},     {u"DOCX", true},     {u"7z", true},       {u"12345678", true}, {u"", false},
        {u"123456789", false}, {u"tar.gz", false}, {u"../x", false}, {u"p df", false},    {u"ｐｄｆ", false},
        {u"pdf\n", false},
    };
    for (const auto &c : cases) {
        const QString extension = QString::fromUtf16(c.extension);
        EXPECT_EQ(pelk::name::isPlainExtension(extension), c.plain) << extension.toStdString();
    }
}
