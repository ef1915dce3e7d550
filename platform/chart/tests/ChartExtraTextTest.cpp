// SPDX-License-Identifier: GPL-3.0-or-later
// A chart's extra text: RTF read into a document without its pictures, other text kept as typed.
#include "ChartExtraText.h"

#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

using pelk::chart::ChartExtraText;
using pelk::richtext::RtfDropped;

namespace {

TEST(ChartExtraText, RtfIsReadAndItsPicturesDropped)
{
    QTextDocument document;
    const auto dropped = ChartExtraText::Fill(
        QStringLiteral("{\\rtf1\\ansi\\ansicpg936 {\\b \\'b1\\'b8\\'d7\\'a2}\\par {\\pict\\pngblip 89504e47}"
                       "\\u21512?\\u35745?}"),
        document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("备注\n合计"));
    EXPECT_EQ(dropped, QList<RtfDropped>{RtfDropped::Pictures});
}

TEST(ChartExtraText, CharactersBeyondAsciiInRtfAreKept)
{
    QTextDocument document;
    ChartExtraText::Fill(QStringLiteral("{\\rtf1\\ansi 说明：共 3 项}"), document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("说明：共 3 项"));
}

// The unclosed group makes the second text damaged RTF, so its source must appear unchanged. The
// first would lose its tags if read as HTML. The empty list means nothing was dropped.
TEST(ChartExtraText, OtherTextAndDamagedRtfShowAsPlainText)
{
    const QString texts[] = {QStringLiteral("<b>注意</b> & 1 < 2"), QStringLiteral("{\\rtf1 {\\b 未闭合"),
                             QStringLiteral("第一行\n第二行")};
    for (const QString &text : texts) {
        QTextDocument document;
        EXPECT_TRUE(ChartExtraText::Fill(text, document).isEmpty());
        EXPECT_EQ(document.toPlainText(), text) << text.toStdString();
    }
}

} // namespace
