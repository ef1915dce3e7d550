// SPDX-License-Identifier: GPL-3.0-or-later
// A letter body embedded into a letterhead, read back by headless LibreOffice.
#include "PuoWordHelper.h"

#include "OfficeConverter.h"
#include "OoxmlTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks with a real LibreOffice that a letter embedded at a marker shows up between the
// letterhead's own paragraphs. Two small documents go into a temporary directory, the helper
// changes the letterhead in place, and the converter turns that same file into plain text. The
// assertions look at this text, not at the XML of the document.
QString para(const QString &text)
{
    return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">") + text + QStringLiteral("</w:t></w:r></w:p>");
}

TEST(PuoWordHelperEmbedInteropTest, LibreOfficeShowsTheBodyInsideTheLetterhead)
{
    QTemporaryDir dir;
    pelk::office::OfficeConverter converter;
    // Without LibreOffice the test fails here; it is not skipped.
    ASSERT_TRUE(converter.available()) << "LibreOffice (soffice) is not installed: run scripts/install-deps";
    const QString letterhead = dir.filePath(QStringLiteral("letterhead.docx"));
    const QString letter = dir.filePath(QStringLiteral("letter.docx"));
    ASSERT_TRUE(pelk::office::test::writeDocx(
        letterhead, {para(QStringLiteral("华南律师事务所")) + para(QStringLiteral("%LETTER_CONTENT%"))
                         + para(QStringLiteral("此致敬礼")),
                     {}, {}, {}}));
    ASSERT_TRUE(pelk::office::test::writeDocx(letter, {para(QStringLiteral("兹委托本所律师办理")), {}, {}, {}}));

    PuoWordHelper helper;
    ASSERT_TRUE(helper.EmbedDocFile(letterhead, letter, QStringLiteral("%LETTER_CONTENT%")))
        << helper.GetLastError().toStdString();

    QFile text(converter.convert(letterhead, QStringLiteral("txt:Text (encoded):UTF8"), dir.path()));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString shown = QString::fromUtf8(text.readAll());
    const qsizetype head = shown.indexOf(QStringLiteral("华南律师事务所"));
    const qsizetype body = shown.indexOf(QStringLiteral("兹委托本所律师办理"));
    const qsizetype end = shown.indexOf(QStringLiteral("此致敬礼"));
    // indexOf gives -1 for a text that is not found, so head >= 0 with the rising order rules out
    // -1 for all three.
    EXPECT_TRUE(head >= 0 && head < body && body < end) << shown.toStdString();
    // The order check above would still pass with the marker left beside the body.
    EXPECT_FALSE(shown.contains(QStringLiteral("%LETTER_CONTENT%"))) << shown.toStdString();
}

} // namespace
