// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfTokenizer.h"

#include "PelkError.h"

#include <gtest/gtest.h>

using pelk::richtext::RtfToken;
using pelk::richtext::RtfTokenizer;
using Kind = RtfToken::Kind;

namespace {

// A compact form of the tokens: kind letter and the token's bytes.
QString describe(const QByteArray &rtf)
{
    QStringList out;
    for (const RtfToken &t : RtfTokenizer::tokenize(rtf)) {
        QString s;
        switch (t.kind) {
        case Kind::GroupStart: s = QStringLiteral("{"); break;
        case Kind::GroupEnd: s = QStringLiteral("}"); break;
        case Kind::ControlWord:
            // The parameter is appended only when one was written, so \b gives W:b while \rtf1
            // gives W:rtf1.
            s = QStringLiteral("W:") + QString::fromLatin1(t.word) + (t.hasParameter ? QString::number(t.parameter) : QString());
            break;
        case Kind::ControlSymbol: s = QStringLiteral("S:") + QChar(t.symbol); break;
        // Two lower-case digits, zero-padded: \'D0 and \'d0 both print as H:d0.
        case Kind::HexByte: s = QStringLiteral("H:%1").arg(t.byte, 2, 16, QChar(u'0')); break;
        // The text is cut from the input by offset and length, so a wrong range shows up as wrong
        // text.
        case Kind::Text: s = QStringLiteral("T:") + QString::fromLatin1(rtf.mid(t.offset, t.length)); break;
        case Kind::Binary: s = QStringLiteral("B:%1").arg(t.length); break;
        case Kind::LineBreak: s = QStringLiteral("NL"); break;
        }
        out.append(s);
    }
    return out.join(u'|');
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct TokenCase
{
    const char *name;
    QByteArray rtf;
    QString tokens;
};

class RtfTokenizerTable : public testing::TestWithParam<TokenCase>
{
};

TEST_P(RtfTokenizerTable, SplitsIntoTokens)
{
    EXPECT_EQ(describe(GetParam().rtf).toStdString(), GetParam().tokens.toStdString());
}

// In the binary case the space ends \bin3, the next three bytes ({, } and \) are payload despite
// their syntax, and x is then plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTokenizerTable,
    testing::Values(
        TokenCase{"Groups", "{\\rtf1{\\b x}}", QStringLiteral("{|W:rtf1|{|W:b|T:x|}|}")},
        TokenCase{"DelimiterSpaceBelongsToWord", "\\b abc", QStringLiteral("W:b|T:abc")},
        TokenCase{"NegativeParameter", "\\u-3913?x", QStringLiteral("W:u-3913|T:?x")},
        TokenCase{"ParameterEndsAtLetter", "\\uc1abc", QStringLiteral("W:uc1|T:abc")},
        TokenCase{"HexByte", "\\'d6\\'D0", QStringLiteral("H:d6|H:d0")},
        TokenCase{"Symbols", "\\*\\{\\}\\\\\\~", QStringLiteral("S:*|S:{|S:}|S:\\|S:~")},
        TokenCase{"LineBreaksApart", "a\r\nb", QStringLiteral("T:a|NL|NL|T:b")},
        TokenCase{"BinaryBytesAreOneToken", "{\\bin3 {}\\x}", QStringLiteral("{|W:bin3|B:3|T:x|}")}),
    [](const testing::TestParamInfo<TokenCase> &info) { return std::string(info.param.name); });

TEST(RtfTokenizerTest, TokensCoverEveryByteInOrder)
{
    // The spaces that end \ansicpg936 and \f0 must count in their words' lengths, or the next
    // offset would not match.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl{\\f0 \\'cb\\'ce;}}\r\n\\u20013\\'d6\\'d0 x}";
    qsizetype at = 0;
    for (const RtfToken &t : RtfTokenizer::tokenize(rtf)) {
        EXPECT_EQ(t.offset, at);
        at += t.length;
    }
    // Catches a tail left without a token, which the loop alone would miss.
    EXPECT_EQ(at, rtf.size());
}

TEST(RtfTokenizerTest, DamagedEscapesAreRefused)
{
    EXPECT_THROW(RtfTokenizer::tokenize("{\\'d}"), pelk::Error);
    // After the delimiter space only three bytes remain of the ten announced.
    EXPECT_THROW(RtfTokenizer::tokenize("{\\bin10 ab}"), pelk::Error);
    EXPECT_THROW(RtfTokenizer::tokenize("{x\\"), pelk::Error);
}

} // namespace
