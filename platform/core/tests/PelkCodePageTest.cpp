// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkCodePage.h"

#include <gtest/gtest.h>

using namespace pelk::codepage;

TEST(PelkCodePage, EncodesAndDecodesTheChineseCodePages)
{
    bool ok = false;
    // GB18030 holds every character, four-byte forms included.
    const QString text = QStringLiteral("案号 A-1 \U00020000");
    const QByteArray bytes = encode("GB18030", text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes.left(4), QByteArray("\xb0\xb8\xba\xc5"));
    EXPECT_EQ(decode("GB18030", bytes, &ok), text);
    EXPECT_TRUE(ok);

    // CP936 lacks the four-byte characters: "?" in their place.
    EXPECT_EQ(encode("CP936", QStringLiteral("案\U00020000"), &ok), QByteArray("\xb0\xb8?"));
    EXPECT_FALSE(ok);

    // An undefined or cut-off sequence is U+FFFD, the rest is kept.
    EXPECT_EQ(decode("CP936", QByteArray("a\xff" "b\xb0"), &ok), QStringLiteral("a\uFFFDb\uFFFD"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(decode("GB18030", QByteArray()), QString());
}
