// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoRtfHelper.h"

#include "PuDocUpdater.h"

#include "PcuGeneralItems.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace puortfhelpertest {

namespace {

// Checks how PuoRtfHelper replaces placeholders in the source text of an RTF file, called directly
// and through PuDocUpdater. Each test gets a new copy of the same small document, changes or
// queries it, and compares the file's bytes. RTF files have no properties here: those calls must
// leave the file alone and report no error.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Succeeds only if the full length was accepted. Opening for writing empties the file first, so a
// test can replace the document that SetUp made.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Holds the cases that matter for matching: %JZBH% is split between two groups, %wtr% stands alone
// in lower case, and x%WTR% has a letter directly before it.
const QByteArray kRtf = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0 SimSun;}}\\uc1 "
                        "\\'b0\\'b8\\'ba\\'c5 {\\loch %JZ}{\\b BH%}\\par %wtr% x%WTR%\\par}";

class PuoRtfHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(writeBytes(path(), kRtf));
    }
    QString path() const { return m_dir.filePath(QStringLiteral("doc.rtf")); }

    QTemporaryDir m_dir;
};

TEST_F(PuoRtfHelperTest, UpdateDocumentReplacesWholeWordsOverGroups)
{
    PuDocUpdater updater;
    ASSERT_TRUE(updater.UpdateDocument(
        PDED_TEXT_RTF, path(),
        QStringLiteral("<row><col name=\"$VMBT_CASE_ID\" value=\"A-1\" type=\"%JZBH%\"/>"
                       "<col name=\"$VMBT_CLIENT\" value=\"{张}\" type=\"%WTR%\"/></row>")))
        << updater.GetLastError().toStdString();
    EXPECT_EQ(readBytes(path()).toStdString(),
              QByteArray("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0 SimSun;}}\\uc1 "
                         "\\'b0\\'b8\\'ba\\'c5 {\\loch A-1}{\\b }\\par \\{\\uc2\\u24352\\'d5\\'c5\\uc1\\} x%WTR%\\par}")
                  .toStdString());
}

TEST_F(PuoRtfHelperTest, NothingToReplaceLeavesTheFileUntouched)
{
    const QDateTime before = QFileInfo(path()).lastModified();
    // One placeholder does not occur in the text and the other is empty; an empty list follows
    // below. None of them may cause a write.
    PcuGeneralItems items;
    items.Add(QStringLiteral("$VMBT_X"), QStringLiteral("v"), QStringLiteral("%NONE%"));
    items.Add(QStringLiteral("$VMBT_Y"), QStringLiteral("v"), QString());
    PuoRtfHelper helper;
    ASSERT_TRUE(helper.UpdateDocVars(path(), items));
    PcuGeneralItems empty;
    ASSERT_TRUE(helper.UpdateDocVars(path(), empty));
    EXPECT_EQ(readBytes(path()), kRtf);
    // Equal bytes alone would not reveal a rewrite with the same content; the time of the last
    // change does.
    EXPECT_EQ(QFileInfo(path()).lastModified(), before);
}

TEST_F(PuoRtfHelperTest, PropertiesAreNeitherReadNorWritten)
{
    PuoRtfHelper helper;
    EXPECT_EQ(helper.DocType(), PDED_TEXT_RTF);
    QVariant value = 5;
    // Here -1 comes with an empty string and no error, so a caller must look at GetLastError to
    // tell it from a failure.
    EXPECT_EQ(helper.GetDocProperty(path(), QStringLiteral("$VMBT_X"), value), -1);
    EXPECT_EQ(value, QVariant(QString()));
    EXPECT_TRUE(helper.GetLastError().isEmpty());
    PcuGeneralItems items;
    items.Add(QStringLiteral("$VMBT_X"), QStringLiteral("v"), QStringLiteral("%JZBH%"));
    EXPECT_TRUE(helper.GetDocProperties(path(), items));
    for (const PcuGeneralItemPtr &item : items) {
        // Each item is flagged as missing and keeps its value.
        EXPECT_EQ(item->TypeString(), QStringLiteral("1"));
        EXPECT_EQ(item->Value(), QStringLiteral("v"));
    }
    // The call reports success, yet the placeholder, which does occur in the document, is not
    // replaced: only UpdateDocVars does that.
    EXPECT_TRUE(helper.SetDocProperties(path(), items));
    EXPECT_EQ(readBytes(path()), kRtf);
}

TEST_F(PuoRtfHelperTest, NoRtfFileFailsAndKeepsItsBytes)
{
    // The text contains the placeholder, so unchanged bytes prove that the file was refused, not
    // that nothing matched.
    ASSERT_TRUE(writeBytes(path(), "%JZBH% plain"));
    PcuGeneralItems items;
    items.Add(QStringLiteral("$VMBT_X"), QStringLiteral("v"), QStringLiteral("%JZBH%"));
    PuoRtfHelper helper;
    EXPECT_FALSE(helper.UpdateDocVars(path(), items));
    EXPECT_FALSE(helper.GetLastError().isEmpty());
    EXPECT_EQ(readBytes(path()), QByteArray("%JZBH% plain"));
}

} // namespace

} // namespace puortfhelpertest
