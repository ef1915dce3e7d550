// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinNumber.h"

#include <QtGui/QColor>

#include <gtest/gtest.h>

#include <vector>

// Pins how skin texts become numbers and how numbers become colours. A text without a readable
// number gives 0 and no error, so callers cannot tell "blue" from "0". Decimal reading skips
// leading blanks and stops at the first foreign character, as " 12px" gives 12; hexadecimal digits
// count only after "&H", in either case, and fill 32 bits, so eight F digits give -1.
TEST(SkinNumber, ReadsTheLeadingDecimalOrHexadecimalNumber)
{
    struct Case
    {
        const char *text;
        qint32 number;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"blue", 0},
        {"255", 255},
        {" 12px", 12},
        {"-7", -7},
        {"2.5", 2}, // halves to the even neighbour
        {"3.5", 4},
        {"99999999999", 0}, // beyond 32 bits
        {"&HFF", 255},
        {"&hff00ff", 0xFF00FF},
        {"&HFF8000&", 0xFF8000},
        {"&HFFFFFFFF", -1},
        {"&H", 0},
        {"&HZZ", 0},
        {"FF", 0}, // hexadecimal only after "&H"
    };
    for (const Case &c : cases)
        EXPECT_EQ(phost::SkinNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

// From the low byte up the order is red, green, blue: 0xFF8000 splits into 00, 80 and FF, which is
// red 0, green 128, blue 255. For -1 all bits are set, and the byte above blue does not change the
// resulting white.
TEST(SkinNumber, ColourNumbersHoldRedInTheLowByte)
{
    EXPECT_EQ(phost::SkinColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(phost::SkinColor(0xFF8000), QColor(0, 128, 255));
    EXPECT_EQ(phost::SkinColor(-1), QColor(255, 255, 255));
}
