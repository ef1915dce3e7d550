// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gb18030.h"

#include <gtest/gtest.h>

using pelk::richtext::Gb18030;

// Checks Gb18030 in both directions, including bytes that form no character.
TEST(Gb18030Test, RoundTripsTwoAndFourByteCharacters)
{
    const QString text = QStringLiteral("中文 abc €") + QString::fromUcs4(U"\U00020000", 1);
    const QByteArray bytes = Gb18030::encode(text);
    EXPECT_EQ(bytes.left(4), QByteArray("\xd6\xd0\xce\xc4"));
    bool ok = false;
    EXPECT_EQ(Gb18030::decode(bytes, &ok), text);
    EXPECT_TRUE(ok);
    // Offset 0 is 中, offset 4 the space after 文, and the last four bytes are U+20000.
    EXPECT_EQ(Gb18030::sequenceLength(bytes, 0), 2);
    EXPECT_EQ(Gb18030::sequenceLength(bytes, 4), 1);
    EXPECT_EQ(Gb18030::sequenceLength(bytes, bytes.size() - 4), 4);
}

TEST(Gb18030Test, UndefinedBytesAreMarked)
{
    // Starts as true, so the check below proves that decode() cleared it.
    bool ok = true;
    EXPECT_EQ(Gb18030::decode(QByteArray("a\xff"), &ok), QStringLiteral("a\uFFFD"));
    EXPECT_FALSE(ok);
}
