// SPDX-License-Identifier: GPL-3.0-or-later
// The block-text input reads a legacy Word document (.doc) through headless LibreOffice: the .doc is
// made here by LibreOffice from a small .docx.
#include "PucBlockTextInput.h"

#include "MessageRecorder.h"

#include "OfficeConverter.h"
#include "OoxmlTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

TEST(BlockTextDoc, ReadsTheTextOfALegacyWordDocument)
{
    ASSERT_TRUE(pelk::office::OfficeConverter::isAvailable()) << "LibreOffice is missing: scripts/install-deps";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString docx = dir.filePath(QStringLiteral("起诉状.docx"));
    ASSERT_TRUE(pelk::office::test::writeDocx(
        docx, {QStringLiteral("<w:p><w:r><w:t>第一段 A &amp; B</w:t></w:r></w:p><w:p><w:r><w:t>第二段</w:t></w:r></w:p>"), {}, {}, {}}));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("old")));
    const QString doc = pelk::office::OfficeConverter().convert(docx, QStringLiteral("doc:MS Word 97"),
                                                                dir.filePath(QStringLiteral("old")));
    ASSERT_EQ(QFileInfo(doc).suffix(), QStringLiteral("doc"));

    PucBlockTextInput input;
    MessageRecorder messages;
    input.SetText(QStringLiteral("旧的"));
    EXPECT_TRUE(input.LoadFile(doc));
    EXPECT_EQ(input.Text(), QStringLiteral("第一段 A & B\n第二段"));
    EXPECT_TRUE(messages.shown.empty());
    // The converted copy went with its folder; the document stays as it was.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("old"))).entryList(QDir::Files), QStringList{QFileInfo(doc).fileName()});

    // A file LibreOffice cannot make a document of keeps the text and says why.
    const QString broken = dir.filePath(QStringLiteral("broken.doc"));
    ASSERT_TRUE(QDir().mkpath(broken));
    EXPECT_FALSE(input.LoadFile(broken));
    EXPECT_EQ(input.Text(), QStringLiteral("第一段 A & B\n第二段"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("打开所选文件出现下列错误：")));
}
