// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextRunReplacer.h"

#include <gtest/gtest.h>

using namespace pelk::office;

namespace {

using Piece = TextRunReplacer::Piece;

// One entry per piece, in order, so a piece that was emptied shows as an empty string and a
// comparison also fixes the number of pieces.
QStringList texts(const QList<Piece> &pieces)
{
    QStringList out;
    for (const Piece &piece : pieces)
        out.append(piece.text);
    return out;
}

TEST(TextRunReplacer, ReplacesOverPiecesAsWholeWords)
{
    struct Case
    {
        // Shown by SCOPED_TRACE when a row fails, since the rows share the same two checks.
        const char *name;
        QList<Piece> pieces;
        QString placeholder;
        QString value;
        bool wholeWord;
        QStringList expected;
        int count;
    };
    // In the first row the pieces join to "a %XYZ% b": the match starts in piece 0, which becomes
    // "a v", piece 1 is left empty and piece 2 keeps " b". In the last row the x before the first
    // %X% rejects it, and the search must still go on to the one after the blank, so the count is
    // 1.
    const std::vector<Case> cases = {
        {"first piece takes the value, others lose their part", {{"a %X", false}, {"Y", false}, {"Z% b", false}},
         QStringLiteral("%XYZ%"), QStringLiteral("v"), true, {QStringLiteral("a v"), QString(), QStringLiteral(" b")}, 1},
        {"any letter case", {{"%xyz%", false}}, QStringLiteral("%XYZ%"), QStringLiteral("v"), true, {QStringLiteral("v")}, 1},
        {"value holding the placeholder is not searched again", {{"%X% %X%", false}}, QStringLiteral("%X%"),
         QStringLiteral("%X%%X%"), true, {QStringLiteral("%X%%X% %X%%X%")}, 2},
        {"letter, digit and _ are no boundary", {{"a%X% %X%9 _%X%", false}}, QStringLiteral("%X%"), QStringLiteral("v"),
         true, {QStringLiteral("a%X% %X%9 _%X%")}, 0},
        {"inside a word when whole words are not asked", {{"a%X%b", false}}, QStringLiteral("%X%"), QStringLiteral("v"),
         false, {QStringLiteral("avb")}, 1},
        {"CJK, punctuation and ends are boundaries", {{"中%X%，(%X%)", false}}, QStringLiteral("%X%"),
         QStringLiteral("v"), true, {QStringLiteral("中v，(v)")}, 2},
        {"a match over a locked piece is skipped", {{"%X", false}, {"\t", true}, {"%", false}}, QStringLiteral("%X\t%"),
         QStringLiteral("v"), true, {QStringLiteral("%X"), QStringLiteral("\t"), QStringLiteral("%")}, 0},
        {"a locked piece separates words", {{"a", false}, {"\t", true}, {"%X%", false}}, QStringLiteral("%X%"),
         QStringLiteral("v"), true, {QStringLiteral("a"), QStringLiteral("\t"), QStringLiteral("v")}, 1},
        {"empty pieces are passed over", {{"", false}, {"%X%", false}}, QStringLiteral("%X%"), QStringLiteral("v"), true,
         {QString(), QStringLiteral("v")}, 1},
        {"empty placeholder", {{"abc", false}}, QString(), QStringLiteral("v"), true, {QStringLiteral("abc")}, 0},
        {"no match after a rejected one", {{"x%X%", false}, {" %X%", false}}, QStringLiteral("%X%"),
         QStringLiteral(""), true, {QStringLiteral("x%X%"), QStringLiteral(" ")}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // apply() changes the list in place, and the row is const, so it works on a copy.
        QList<Piece> pieces = c.pieces;
        EXPECT_EQ(TextRunReplacer(c.placeholder, c.value, c.wholeWord).apply(pieces), c.count);
        EXPECT_EQ(texts(pieces), c.expected);
    }
}

TEST(TextRunReplacer, PlainTextIsOnePiece)
{
    // The text itself is changed in place. Both spellings differ in case from the placeholder
    // %Name%, and both count.
    QString text = QStringLiteral("Dear %NAME%, %name%!");
    EXPECT_EQ(TextRunReplacer(QStringLiteral("%Name%"), QStringLiteral("王五")).apply(text), 2);
    EXPECT_EQ(text, QStringLiteral("Dear 王五, 王五!"));
}

TEST(TextRunReplacer, SeveralPlaceholdersGoInOnePass)
{
    // The text comes in by value, so a literal can be passed and the changed copy handed back; the
    // count is dropped here.
    const auto replaced = [](QString text, const QList<std::pair<QString, QString>> &entries, bool wholeWord) {
        TextRunReplacer(entries, wholeWord).apply(text);
        return text;
    };
    // A value holding a later entry's placeholder is data, not a variable.
    EXPECT_EQ(replaced(QStringLiteral("%A% %B%"), {{"%A%", "%B%"}, {"%B%", "b"}}, true), QStringLiteral("%B% b"));
    // Where two start at one place the longer wins, whatever the list order.
    EXPECT_EQ(replaced(QStringLiteral("[%AB%]"), {{"%A", "x"}, {"%AB%", "y"}}, false), QStringLiteral("[y]"));
    // Split over runs, with an empty placeholder in the list.
    QList<Piece> pieces{{QStringLiteral("%N"), false}, {QStringLiteral("O% %D%"), false}};
    // %NO% starts in the first piece, so "1" lands there and the second piece loses "O%", keeping
    // the blank before "2". The empty placeholder adds nothing to the count, which stays 2.
    EXPECT_EQ(TextRunReplacer({{"", "z"}, {"%NO%", "1"}, {"%D%", "2"}}).apply(pieces), 2);
    EXPECT_EQ(texts(pieces), (QStringList{QStringLiteral("1"), QStringLiteral(" 2")}));
}

} // namespace
