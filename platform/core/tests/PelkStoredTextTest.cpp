// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkStoredText.h"

#include <gtest/gtest.h>

namespace {

using namespace pelk::storedtext;

// Checks which characters a stored text may hold, how its length is counted, and what message a
// refused value gets. One set of sample rows runs through the filter, the yes-or-no check, the
// counter and the message builder together, so the four cannot drift apart. Further tests cover
// the position of the first refused character, the order and limits of the length checks, and the
// replacement of column names by window labels in finished messages.
struct TextRow
{
    const char *label;
    QString text;
    QString kept;    // what an input keeps of it
    qint64 count;    // characters as a column counts them
};

// Builds the text from single UTF-16 units, because a string literal cannot name a lone surrogate
// such as 0xD840.
QString chars(std::initializer_list<char16_t> units)
{
    QString out;
    for (char16_t u : units)
        out.append(QChar(u));
    return out;
}

// The count belongs to the text as given, before anything is removed: "ab", NUL, "cd" counts 5
// although only 4 characters are kept. A lone surrogate counts as one character, and so does a
// whole pair.
std::vector<TextRow> rows()
{
    const QString ext = QStringLiteral("\U00020000");   // 𠀀, outside the BMP
    const QString emoji = QStringLiteral("\U0001F600");
    return {
        {"plain Chinese", QStringLiteral("卷宗名称"), QStringLiteral("卷宗名称"), 4},
        {"tab and line breaks stay", QStringLiteral("a\tb\r\nc\n"), QStringLiteral("a\tb\r\nc\n"), 7},
        {"NUL goes, the rest stays", QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd"), QStringLiteral("abcd"), 5},
        {"other C0 controls go", chars({u'a', 0x01, 0x07, 0x0B, 0x0C, 0x1B, 0x1F, u'b'}), QStringLiteral("ab"), 8},
        {"DEL goes as the C0 controls do", chars({u'a', 0x7F, u'b', 0x7F}), QStringLiteral("ab"), 4},
        {"noncharacters go", chars({u'x', 0xFFFE, 0xFFFF, u'y'}), QStringLiteral("xy"), 4},
        {"a lone surrogate goes", chars({u'x', 0xD840, u'y', 0xDC00}), QStringLiteral("xy"), 4},
        {"pairs outside the BMP stay, one character each", ext + emoji, ext + emoji, 2},
        {"neighbours of the refused ranges stay", chars({0x20, 0x7E, 0x80, 0xD7FF, 0xE000, 0xFFFD}),
         chars({0x20, 0x7E, 0x80, 0xD7FF, 0xE000, 0xFFFD}), 6},
        {"empty", QString(), QString(), 0},
    };
}

TEST(PelkStoredTextTest, InputsKeepOnlyWhatCanBeStored)
{
    for (const TextRow &row : rows()) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(withoutRefused(row.text), row.kept);
        // A text is storable exactly when the filter has nothing to remove from it.
        EXPECT_EQ(isStorable(row.text), row.kept == row.text);
        EXPECT_EQ(characterCount(row.text), row.count);
        EXPECT_EQ(refusal(QStringLiteral("名称"), row.text).isEmpty(), row.kept == row.text);
    }
}

TEST(PelkStoredTextTest, FirstRefusedPointsAtTheCharacter)
{
    EXPECT_EQ(firstRefused(QString(QStringLiteral("ab") + QChar(u'\0'))), 2);
    // The position is in UTF-16 units, not characters: the pair fills positions 0 and 1, so the
    // control character, the second character of the text, is at 2.
    EXPECT_EQ(firstRefused(QString(QStringLiteral("\U00020000") + QChar(0x01))), 2);
    EXPECT_EQ(firstRefused(QStringLiteral("abc")), -1);
}

TEST(PelkStoredTextTest, RefusalNamesTheFieldAndTheWidth)
{
    struct Row
    {
        const char *label;
        QString value;
        qint64 width;
        QString message;
    };
    const QString name = QStringLiteral("卷宗名称");
    // An empty message means that the value is accepted. Width is in characters, so 255 surrogate
    // pairs, 510 units, still fit 255. Width 0 leaves only the general limit kLongestText, which
    // also caps any larger width. The last row breaks two rules, 301 characters for 255 and a
    // control character, and must report the character.
    const Row table[] = {
        {"255 characters fit 255", QString(255, u'案'), 255, {}},
        {"256 characters do not", QString(256, u'案'), 255, QStringLiteral("“卷宗名称”的长度不能超过255个字符。")},
        {"255 pairs outside the BMP fit 255", QStringLiteral("\U00020000").repeated(255), 255, {}},
        {"256 emoji do not", QStringLiteral("\U0001F600").repeated(256), 255,
         QStringLiteral("“卷宗名称”的长度不能超过255个字符。")},
        {"32,768 characters in an unbounded column fit", QString(32768, u'a'), 0, {}},
        {"a text longer than any value", QString(kLongestText + 1, u'a'), 0,
         QStringLiteral("“卷宗名称”的长度不能超过1000000个字符。")},
        {"a width above the longest value counts as the longest", QString(kLongestText + 1, u'a'), 2 * kLongestText,
         QStringLiteral("“卷宗名称”的长度不能超过1000000个字符。")},
        {"a control character before the length", QString(300, u'a') + QChar(0x02), 255,
         QStringLiteral("“卷宗名称”中含有不能保存的控制字符。")},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(refusal(name, row.value, row.width), row.message);
    }
}

TEST(PelkStoredTextTest, RelabelledShowsTheWindowsLabel)
{
    // The key is in lower case, while one of the messages below names the column as CASE_NAME.
    const QHash<QString, QString> labels{{QStringLiteral("case_name"), QStringLiteral("卷宗名称")}};
    struct Row
    {
        const char *label;
        QString message;
        QString shown;
    };
    // A name is replaced only inside the two messages of this module; the same quoted name in
    // another sentence stays. Where an error holder has put a prefix and an "(ERR#: -1)" suffix
    // around such a message, both are cut off, even when the column has no label.
    const Row table[] = {
        {"a known column", tooLongMessage(QStringLiteral("case_name"), 255),
         QStringLiteral("“卷宗名称”的长度不能超过255个字符。")},
        {"ASCII case ignored", refusedCharacterMessage(QStringLiteral("CASE_NAME")),
         QStringLiteral("“卷宗名称”中含有不能保存的控制字符。")},
        {"as an error holder gives it", QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:") + tooLongMessage(QStringLiteral("case_name"), 255)
             + QStringLiteral("(ERR#: -1)"),
         QStringLiteral("“卷宗名称”的长度不能超过255个字符。")},
        {"an unknown column inside an error holder's text",
         QStringLiteral("PdaeDbAccessEngine:") + refusedCharacterMessage(QStringLiteral("x")) + QStringLiteral("(ERR#: -1)"),
         QStringLiteral("“x”中含有不能保存的控制字符。")},
        {"another quoted text stays", QStringLiteral("找不到“case_name”。"), QStringLiteral("找不到“case_name”。")},
        {"another column stays", tooLongMessage(QStringLiteral("remark"), 255),
         QStringLiteral("“remark”的长度不能超过255个字符。")},
        {"another message stays", QStringLiteral("Invalid data."), QStringLiteral("Invalid data.")},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(relabelled(row.message, labels), row.shown);
    }
}

} // namespace
