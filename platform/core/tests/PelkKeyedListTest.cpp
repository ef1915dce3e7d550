// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkKeyedList.h"

#include <gtest/gtest.h>

using namespace pelk;

TEST(PelkKeyedList, PositionsKeysAndErrors)
{
    KeyedList<int> list;
    list.append(std::make_shared<int>(1));
    list.append(std::make_shared<int>(2), QStringLiteral("Two"));
    list.append(std::make_shared<int>(3));
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(*list.at(1), 1);
    EXPECT_EQ(*list.at(QStringLiteral("TWO")), 2);
    EXPECT_EQ(list.positionOf(QStringLiteral("two")), 2);
    EXPECT_EQ(list.positionOf(QStringLiteral("none")), 0);

    try {
        list.append(std::make_shared<int>(4), QStringLiteral("two"));
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::DuplicateKey);
    }
    EXPECT_EQ(list.size(), 3);
    for (qint32 bad : {0, 4, -1})
        EXPECT_THROW(list.at(bad), Error);
    EXPECT_THROW(list.at(QStringLiteral("none")), Error);

    list.remove(QStringLiteral("two"));
    EXPECT_EQ(*list.at(2), 3); // positions behind shift
    int sum = 0;
    for (const auto &p : list)
        sum += *p;
    EXPECT_EQ(sum, 4);
}
