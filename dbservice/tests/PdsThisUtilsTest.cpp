// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsThisUtils.h"

#include "MessageRecorder.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PdsThisUtilsTest, ErrorBoxShowsBlanksButNotTheEmptyText)
{
    // Declared before the calls whose messages it has to record.
    MessageRecorder messages;
    pds::ThisUtils::ShowErrorMsg(QString());
    pds::ThisUtils::ShowErrorMsg(QStringLiteral("   "));
    pds::ThisUtils::ShowInfoMsg(QString());
    pds::ThisUtils::ShowInfoMsg(QStringLiteral("完成"), QStringLiteral("提示"));
    // Four calls leave two records, because both empty texts are dropped while three blanks are
    // shown. This must be an ASSERT: with fewer records the indexing below would run past the end.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].text, "   ");
    // Untitled: the presenter captions it with the system's name, not the library's.
    EXPECT_EQ(messages.shown[0].title, "");
    EXPECT_EQ(messages.shown[1].icon, pelk::MessageIcon::Information);
    EXPECT_EQ(messages.shown[1].title, "提示");
}

TEST(PdsThisUtilsTest, FolderExists)
{
    QTemporaryDir dir;
    EXPECT_TRUE(pds::ThisUtils::FolderExists(dir.path()));
    EXPECT_TRUE(pds::ThisUtils::FolderExists(dir.path() + u'/'));
    // An empty path counts as existing, so a caller that needs a path must check for emptiness
    // itself.
    EXPECT_TRUE(pds::ThisUtils::FolderExists(QString()));
    EXPECT_FALSE(pds::ThisUtils::FolderExists(dir.path() + QStringLiteral("/none")));
}

} // namespace
