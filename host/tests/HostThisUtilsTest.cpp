// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostThisUtils.h"
#include "HostXmlUtils.h"
#include "mduPELK.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace utils = phost::ThisUtils;

namespace {

struct TextCase
{
    const char *input;
    const char *expected;
};

} // namespace

TEST(HostThisUtils, NormalizeFolderPathEndsWithSeparator)
{
    const TextCase cases[] = {
        {"", ""},
        {"/opt/pelk", "/opt/pelk/"},
        {"/opt/pelk/", "/opt/pelk/"},
        {"C:\\pelk\\temp", "C:/pelk/temp/"},
        {"a\\b/", "a/b/"},
    };
    for (const TextCase &row : cases) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(utils::NormalizeFolderPath(QString::fromUtf8(row.input)), QString::fromUtf8(row.expected));
    }
}

TEST(HostThisUtils, TruncateTextKeepsOneOverTheLimit)
{
    const TextCase cases[] = {
        {"  abcdefghijk  ", "abcdefghijk"}, // 11 characters with limit 10: whole
        {"abcdefghijkl", "abcdefgh.."},     // 12: eight and ".."
        {"short", "short"},
    };
    for (const TextCase &row : cases) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(utils::TruncateText(QString::fromUtf8(row.input), 10), QString::fromUtf8(row.expected));
    }
}

TEST(HostThisUtils, PureGuidIsThirtyTwoHexDigits)
{
    const QString guid = utils::GeneratePureGUID();
    ASSERT_EQ(guid.size(), 32);
    for (const QChar c : guid)
        EXPECT_TRUE(c.isDigit() || (c >= u'A' && c <= u'F')) << guid.toStdString();
    EXPECT_NE(utils::GeneratePureGUID(), guid);
}

TEST(HostThisUtils, FoldersAreMadeOneLevelAtATime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString one = dir.path() + QStringLiteral("/one");
    EXPECT_FALSE(utils::FolderExists(one));
    EXPECT_FALSE(utils::MakeFolder(one + QStringLiteral("/two")));
    EXPECT_TRUE(utils::MakeFolder(one));
    EXPECT_TRUE(utils::FolderExists(one));
    EXPECT_TRUE(utils::FolderExists(one + u'/'));
    EXPECT_FALSE(utils::FolderExists(QString()));
    EXPECT_FALSE(utils::MakeFolder(QString()));
}

TEST(HostThisUtils, ErrorBoxShowsBlanksWarningBoxDoesNot)
{
    MessageRecorder boxes;
    utils::ShowErrorMsg(QStringLiteral("   "));
    utils::ShowErrorMsg(QString());
    utils::ShowWarningMsg(QStringLiteral("   "));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("   "));
    EXPECT_EQ(boxes.shown[0].title, phost::mduPELK::GetProductName());
    utils::ShowErrorMsg(QStringLiteral("坏了"), QStringLiteral("标题"));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("标题"));
}

TEST(HostXmlUtils, Utf8BytesOfText)
{
    EXPECT_EQ(phost::XmlUtils::StrToUtf8Bytes(QString()), QByteArray());
    EXPECT_EQ(phost::XmlUtils::StrToUtf8Bytes(QStringLiteral("卷a")), QByteArray("\xe5\x8d\xb7" "a"));
}
