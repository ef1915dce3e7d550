// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfPlaceholderReplacer.h"

#include "PelkError.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

using pelk::richtext::RtfPlaceholderReplacer;

namespace {

using Entries = QList<std::pair<QString, QString>>;

const QByteArray head = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\uc1 ";

struct ReplaceCase
{
    // Becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
    const char *name;
    QByteArray body;
    Entries entries;
    QByteArray expected; // the body after replacement
    int count;
};

class RtfReplaceTable : public testing::TestWithParam<ReplaceCase>
{
};

TEST_P(RtfReplaceTable, ReplacesOnlyTheTouchedTextTokens)
{
    const ReplaceCase &c = GetParam();
    // Starts at a value no case expects, so a count that is never written fails the check.
    int count = -1;
    const QByteArray out = RtfPlaceholderReplacer(c.entries).apply(QByteArray(head + c.body + "}"), &count);
    EXPECT_EQ(out.toStdString(), QByteArray(head + c.expected + "}").toStdString());
    EXPECT_EQ(count, c.count);
}

const Entries jzbh{{QStringLiteral("%JZBH%"), QStringLiteral("A-1")}};

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReplaceTable,
    testing::Values(
        ReplaceCase{"SplitOverGroups", "{\\loch %JZ}{\\loch\\b\\loch BH%}\\par", jzbh,
                    "{\\loch A-1}{\\loch\\b\\loch }\\par", 1},
        ReplaceCase{"InUnicodeForm", "\\u37?JZBH\\u37?.", jzbh, "A-1.", 1},
        ReplaceCase{"NextToCjk", "\\'d6\\'d0%JZBH%\\'ce\\'c4", jzbh, "\\'d6\\'d0A-1\\'ce\\'c4", 1},
        ReplaceCase{"InsideAWordStays", "x%JZBH% %JZBH%y", jzbh, "x%JZBH% %JZBH%y", 0},
        ReplaceCase{"OtherLetterCase", "[%jzbh%]", jzbh, "[A-1]", 1},
        ReplaceCase{"ValueWithCjkAndBraces", "%JZBH%", {{QStringLiteral("%JZBH%"), QStringLiteral("中{1}\\")}},
                    "\\uc2\\u20013\\'d6\\'d0\\uc1\\{1\\}\\\\", 1},
        ReplaceCase{"AfterAControlWordWithoutSpace", "\\b%JZBH%\\b0", jzbh, "\\b A-1\\b0", 1},
        ReplaceCase{"ValueIsNotSearchedAgain", "%A% %B%",
                    {{QStringLiteral("%A%"), QStringLiteral("%B%")}, {QStringLiteral("%B%"), QStringLiteral("b")}},
                    "%B% b", 2},
        ReplaceCase{"LongestPlaceholderFirst", "%A% %B%!",
                    {{QStringLiteral("%A%"), QStringLiteral("1")}, {QStringLiteral("%A% %B%"), QStringLiteral("2")}},
                    "2!", 1},
        ReplaceCase{"ParagraphMarkStopsAMatch", "%JZ\\par BH%", jzbh, "%JZ\\par BH%", 0},
        ReplaceCase{"DestinationsAreNoBodyText", "{\\info{\\title %JZBH%}}{\\*\\bkmkstart %JZBH%}{\\header %JZBH%}",
                    jzbh, "{\\info{\\title %JZBH%}}{\\*\\bkmkstart %JZBH%}{\\header %JZBH%}", 0},
        ReplaceCase{"EmptyValueDropsTheText", "a %JZBH% b", {{QStringLiteral("%JZBH%"), QString()}}, "a  b", 1}),
    [](const testing::TestParamInfo<ReplaceCase> &info) { return std::string(info.param.name); });

TEST(RtfPlaceholderReplacerTest, AnEmptyListLeavesTheBytes)
{
    const QByteArray rtf = QByteArray(head + "%JZBH%\\par}");
    // With no entries the placeholder in the body stays as it is.
    EXPECT_EQ(RtfPlaceholderReplacer({}).apply(rtf), rtf);
}

TEST(RtfPlaceholderReplacerTest, NoRtfIsRefused)
{
    // The bytes lack the opening {\rtf, so apply() throws instead of treating them as plain text.
    EXPECT_THROW(RtfPlaceholderReplacer(jzbh).apply("%JZBH%"), pelk::Error);
}

// Written by LibreOffice 7.4 from a text where "BH%" is bold: the placeholder is split over groups
// and CJK characters are \uN with a "?" fallback.
TEST(RtfPlaceholderReplacerTest, LibreOfficeFileKeepsEveryUntouchedByte)
{
    QFile file(QStringLiteral(PELK_RICHTEXT_TESTDATA "/libreoffice-letter.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    // Each paragraph end shows as a line feed in the visible text.
    EXPECT_EQ(RtfPlaceholderReplacer::visibleText(original),
              QStringLiteral("案件编号：%JZBH% 号\n委托人 %WTR% 与 %wtr_name% 的合同\n"));

    int count = 0;
    const QByteArray out = RtfPlaceholderReplacer({{QStringLiteral("%JZBH%"), QStringLiteral("A-1")},
                                                   {QStringLiteral("%WTR%"), QStringLiteral("张三")}})
                               .apply(original, &count);
    // %wtr_name% has no entry, so it stays and is not counted.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(RtfPlaceholderReplacer::visibleText(out),
              QStringLiteral("案件编号：A-1 号\n委托人 张三 与 %wtr_name% 的合同\n"));
    // Built from the file itself: if the fixture lacks one of the searched byte runs, replace()
    // changes nothing and the comparison fails.
    QByteArray expected = original;
    expected.replace("{\\loch\n%JZ}{\\loch\\b\\loch\nBH%}", "{\\loch\nA-1}{\\loch\\b\\loch\n}");
    expected.replace("{\\loch\n%WTR% }", "{\\loch\n\\uc2\\u24352\\'d5\\'c5\\u19977\\'c8\\'fd\\uc1  }");
    EXPECT_EQ(out.toStdString(), expected.toStdString());
}

} // namespace
