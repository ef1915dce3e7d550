// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatementCache.h"

#include <gtest/gtest.h>

using pelk::db::detail::StatementCache;

namespace {

// Statements of one length that differ only in the middle, far from both ends.
QString statement(QChar middle)
{
    return QStringLiteral("SELECT ") + QString(300, u'a') + middle + QString(300, u'b') + QStringLiteral(" FROM t");
}

} // namespace

TEST(StatementCache, TextsOfOneLengthAndTheSameEndsAreKeptApart)
{
    StatementCache<int> cache(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(cache.put(statement(QChar(u'0' + i)), i));
    // A short text, hashed whole, beside the long ones would displace the least recently used.
    EXPECT_EQ(cache.put(QStringLiteral("SELECT 1"), 9), std::optional<int>(0));
    EXPECT_FALSE(cache.take(statement(u'0')));
    for (int i = 3; i >= 1; --i)
        EXPECT_EQ(cache.take(statement(QChar(u'0' + i))), std::optional<int>(i)) << i;
    EXPECT_FALSE(cache.take(statement(u'1')));
    EXPECT_EQ(cache.take(QStringLiteral("SELECT 1")), std::optional<int>(9));
    // Putting a text kept already gives back its earlier statement.
    EXPECT_FALSE(cache.put(statement(u'x'), 1));
    EXPECT_EQ(cache.put(statement(u'x'), 2), std::optional<int>(1));
    EXPECT_FALSE(cache.take(statement(u'y')));
    EXPECT_EQ(cache.takeAll(), std::vector<int>{2});
}
