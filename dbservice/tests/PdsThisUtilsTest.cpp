// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsThisUtils.h"

#include "MessageRecorder.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PdsThisUtilsTest, NormalizeFolderPathUsesSlashesAndOneAtTheEnd)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"/home/a/temp", "/home/a/temp/"},
        {"/home/a/temp/", "/home/a/temp/"},
        {"C:\\data\\logo", "C:/data/logo/"},
        {"C:\\data\\logo\\", "C:/data/logo/"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(pds::ThisUtils::NormalizeFolderPath(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(PdsThisUtilsTest, ErrorBoxShowsBlanksButNotTheEmptyText)
{
    MessageRecorder messages;
    pds::ThisUtils::ShowErrorMsg(QString());
    pds::ThisUtils::ShowErrorMsg(QStringLiteral("   "));
    pds::ThisUtils::ShowInfoMsg(QString());
    pds::ThisUtils::ShowInfoMsg(QStringLiteral("完成"), QStringLiteral("提示"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].text, "   ");
    EXPECT_EQ(messages.shown[0].title, "PelkDbService");
    EXPECT_EQ(messages.shown[1].icon, pelk::MessageIcon::Information);
    EXPECT_EQ(messages.shown[1].title, "提示");
}

TEST(PdsThisUtilsTest, StrToLongAndGuids)
{
    EXPECT_EQ(pds::ThisUtils::StrToLong(QStringLiteral("12"), 7), 12);
    EXPECT_EQ(pds::ThisUtils::StrToLong(QString(), 7), 7);
    EXPECT_EQ(pds::ThisUtils::StrToLong(QStringLiteral("abc"), 7), 7);
    EXPECT_EQ(pds::ThisUtils::StrToLong(QStringLiteral("99999999999"), 7), 7);
    const QString guid = pds::ThisUtils::GenerateGUID(0);
    EXPECT_EQ(guid.size(), 38);
    EXPECT_EQ(guid.count(u'-'), 4);
    EXPECT_TRUE(guid.startsWith(u'{') && guid.endsWith(u'}'));
    EXPECT_EQ(pds::ThisUtils::GenerateGUID(1).size(), 32);
}

TEST(PdsThisUtilsTest, FolderExists)
{
    QTemporaryDir dir;
    EXPECT_TRUE(pds::ThisUtils::FolderExists(dir.path()));
    EXPECT_TRUE(pds::ThisUtils::FolderExists(dir.path() + u'/'));
    EXPECT_TRUE(pds::ThisUtils::FolderExists(QString()));
    EXPECT_FALSE(pds::ThisUtils::FolderExists(dir.path() + QStringLiteral("/none")));
}

} // namespace
