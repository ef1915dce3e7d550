// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkGuid.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

using namespace pelk;

TEST(PelkGuid, HexTextPadsButNeverCuts)
{
    EXPECT_EQ(hexText(qint32(255), 4), "00FF");
    EXPECT_EQ(hexText(qint32(4096), 2), "1000");
    EXPECT_EQ(hexText(quint8(10), 2), "0A");
    EXPECT_EQ(hexText(quint8(10)), "A");
    EXPECT_EQ(hexText(qint32(255), 8), "000000FF");
    EXPECT_EQ(hexText(qint16(-1), 4), "FFFF");
    EXPECT_EQ(hexText(qint32(-1)), "FFFFFFFF");
    EXPECT_EQ(hexText(qint8(-2)), "FE");
    EXPECT_EQ(hexText(qint32(0), 0), "0");
}

TEST(PelkGuid, LeadingHexDigitsAreReadUpToTheFirstOther)
{
    EXPECT_EQ(leadingHexValue(u"ff"), 255u);
    EXPECT_EQ(leadingHexValue(u"A0e3"), 0xA0E3u);
    EXPECT_EQ(leadingHexValue(u"1g2"), 1u);
    EXPECT_EQ(leadingHexValue(u"g1"), 0u);
    EXPECT_EQ(leadingHexValue(u""), 0u);
    EXPECT_EQ(leadingHexValue(u"123456789"), 0x23456789u);
}

TEST(PelkGuid, GuidTextsHaveTheRegistryAndPureForms)
{
    const QString braced = newGuidText(true);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(braced).hasMatch()) << braced.toStdString();
    const QString pure = newGuidText(false);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{12}4[0-9A-F]{19}$")).match(pure).hasMatch())
        << pure.toStdString();
    EXPECT_NE(newGuidText(true), braced);
}
