// SPDX-License-Identifier: GPL-3.0-or-later
// Icons made once per process: the same icon at every ask, its maker run once per key.
#include "PelkIcons.h"

#include <QtGui/QPixmap>

#include <gtest/gtest.h>

TEST(PelkIcons, TheStandardIconIsMadeOnceAndSharedByEveryAsk)
{
    const QIcon first = pelk::standardIcon(QStyle::SP_DirOpenIcon);
    ASSERT_FALSE(first.isNull());
    const QIcon again = pelk::standardIcon(QStyle::SP_DirOpenIcon);
    // One icon: what it drew once (its scaled pixmaps) serves every window.
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    EXPECT_EQ(again.pixmap(16, 16).cacheKey(), first.pixmap(16, 16).cacheKey());
    // Another picture is another icon.
    EXPECT_NE(pelk::standardIcon(QStyle::SP_FileIcon).cacheKey(), first.cacheKey());
}

TEST(PelkIcons, TheMakerRunsOnceForEachKey)
{
    int made = 0;
    const auto make = [&made] {
        ++made;
        QPixmap picture(8, 8);
        picture.fill(Qt::red);
        return QIcon(picture);
    };
    const QIcon a = pelk::sharedIcon(QStringLiteral("test:red"), make);
    const QIcon b = pelk::sharedIcon(QStringLiteral("test:red"), make);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    pelk::sharedIcon(QStringLiteral("test:other"), make);
    EXPECT_EQ(made, 2);
    // A null icon made is kept too: the maker is not asked again.
    const auto none = [&made] {
        ++made;
        return QIcon();
    };
    EXPECT_TRUE(pelk::sharedIcon(QStringLiteral("test:none"), none).isNull());
    EXPECT_TRUE(pelk::sharedIcon(QStringLiteral("test:none"), none).isNull());
    EXPECT_EQ(made, 3);
}
