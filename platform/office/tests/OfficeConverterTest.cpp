// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeConverter.h"

#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "OoxmlTestSupport.h"
#include "PelkError.h"
#include "WordDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace pelk::office;

namespace {

// An unreadable file gives an empty string, so the contains() checks below fail with an empty
// message instead of stopping the test program.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Two paragraphs for the two ways a value gets into a text. The first holds a complex field whose
// stored result is "old", which shows until the field is refreshed. The second splits the
// placeholder %JZBH% over two runs, "%JZ" plain and "BH%" bold, so a search within single runs
// would not find it.
const QString fieldParagraph = QStringLiteral(
    "<w:p><w:r><w:t xml:space=\"preserve\">案件：</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\"> DOCPROPERTY \"$VMBT_CASE_NAME\" \\* MERGEFORMAT </w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>old</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
    "<w:p><w:r><w:t xml:space=\"preserve\">案号 %JZ</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>BH%</w:t></w:r></w:p>");

// Fills a Word document the way the Word helper does: property, field results, placeholders.
void fillWord(const QString &path, const QString &caseName, const QString &caseNumber)
{
    OoxmlPackage package;
    package.open(path);
    // The properties and the document both work on this one package, so their changes end up in
    // the same save.
    CustomProperties properties(package);
    properties.set(QStringLiteral("$VMBT_CASE_NAME"), caseName);
    WordDocument document(package);
    // Takes the values from the properties, so the property must be set before this. Only fields
    // whose property name starts with the given prefix are meant.
    document.refreshPropertyFields(properties, QStringLiteral("$VMBT_"));
    document.replacePlaceholders({{QStringLiteral("%JZBH%"), caseNumber}});
    // Both stores hand their changes to the package and so must come before its save, which writes
    // the file.
    properties.store();
    document.store();
    package.save();
}

// Each test gets a new folder and a converter of its own, so files of the same name in two tests
// cannot meet.
class OfficeConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can rely on the
        // folder and on LibreOffice.
        ASSERT_TRUE(m_dir.isValid());
        // These tests are the check that LibreOffice reads what the layer writes: never skipped.
        ASSERT_TRUE(m_converter.available()) << "LibreOffice (soffice) is not installed: run scripts/install-deps";
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    OfficeConverter m_converter;
};

TEST_F(OfficeConverterTest, FilledDocumentShowsTheValuesInLibreOffice)
{
    const QString docx = path(QStringLiteral("letter.docx"));
    // The document starts without custom properties: fillWord has to create the property that the
    // field names.
    ASSERT_TRUE(test::writeDocx(docx, {fieldParagraph, {}, {}, {}}));
    // The characters <&> in the case name must be escaped in the XML and come back from
    // LibreOffice just as they were given.
    fillWord(docx, QStringLiteral("张三诉李四 <&> 合同纠纷"), QStringLiteral("(2026)京0101民初1号"));

    const QString text = readText(m_converter.convert(docx, QStringLiteral("txt:Text (encoded):UTF8"), m_dir.path()));
    EXPECT_TRUE(text.contains(QStringLiteral("案件：张三诉李四 <&> 合同纠纷"))) << text.toStdString();
    // Shows that the placeholder split over two runs was replaced as one: "%JZ" and "BH%" together
    // became the case number, with nothing of either left between.
    EXPECT_TRUE(text.contains(QStringLiteral("案号 (2026)京0101民初1号"))) << text.toStdString();

    // LibreOffice reads the property the layer created.
    QDir(m_dir.path()).mkdir(QStringLiteral("flat"));
    const QString flat = readText(m_converter.convert(docx, QStringLiteral("fodt"), path(QStringLiteral("flat"))));
    // Looks only for the property's name; its value is covered by the text above, through the
    // field.
    EXPECT_TRUE(flat.contains(QStringLiteral("meta:name=\"$VMBT_CASE_NAME\""))) << flat.left(2000).toStdString();
}

TEST_F(OfficeConverterTest, FilledWorkbookPropertiesReadByLibreOffice)
{
    const QString xlsx = path(QStringLiteral("sheet.xlsx"));
    // The workbook already holds $VMBT_CASE_ID with the value "old", so the test covers changing a
    // property as well as adding one.
    ASSERT_TRUE(test::writeXlsx(xlsx, test::textProperty(2, QStringLiteral("$VMBT_CASE_ID"), QStringLiteral("old"))));
    {
        OoxmlPackage package;
        package.open(xlsx);
        CustomProperties properties(package);
        // The name differs from the stored one only in case. It must find the existing property
        // and keep that one's spelling: the check below expects $VMBT_CASE_ID with 2026-077.
        properties.set(QStringLiteral("$vmbt_case_id"), QStringLiteral("2026-077"));
        // No property has this name yet, so this one is added.
        properties.set(QStringLiteral("$VMBT_TITLE"), QStringLiteral("收费清单"));
        properties.store();
        package.save();
    }
    const QString flat = readText(m_converter.convert(xlsx, QStringLiteral("fods"), m_dir.path()));
    EXPECT_TRUE(flat.contains(QStringLiteral("meta:name=\"$VMBT_CASE_ID\">2026-077<")))
        << flat.left(3000).toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral(">收费清单<"))) << flat.left(3000).toStdString();
}

TEST_F(OfficeConverterTest, LegacyDocConvertedKeepsPropertiesAndFieldsAndFills)
{
    // A .doc as LibreOffice writes it, made from a document with a property and its field.
    QDir(m_dir.path()).mkdir(QStringLiteral("src"));
    // The two conversions need folders of their own, as the base name stays the same: src/old.docx
    // becomes doc/old.doc, then back/old.docx. In one folder the last step would take the name of
    // the source.
    QDir(m_dir.path()).mkdir(QStringLiteral("doc"));
    QDir(m_dir.path()).mkdir(QStringLiteral("back"));
    const QString source = path(QStringLiteral("src/old.docx"));
    ASSERT_TRUE(test::writeDocx(source, {fieldParagraph, test::textProperty(2, QStringLiteral("$VMBT_CASE_NAME"), QStringLiteral("old")), {}, {}}));
    const QString doc = m_converter.convert(source, QStringLiteral("doc"), path(QStringLiteral("doc")));
    EXPECT_TRUE(doc.endsWith(QStringLiteral("old.doc")));

    const QString docx = m_converter.convert(doc, QStringLiteral("docx"), path(QStringLiteral("back")));
    {
        OoxmlPackage package;
        package.open(docx);
        const CustomProperties properties(package);
        // Compared as an optional, so that a property lost on the way is told from one with an
        // empty value.
        EXPECT_EQ(properties.value(QStringLiteral("$VMBT_CASE_NAME")), std::optional<QString>(QStringLiteral("old")));
        const WordDocument document(package);
        // The field must survive as a field, not merely as its text "old", or the refresh in
        // fillWord would have nothing to update.
        EXPECT_EQ(document.propertyFieldNames(QStringLiteral("$VMBT_")), QStringList{QStringLiteral("$VMBT_CASE_NAME")});
    }
    // Fills XML that LibreOffice wrote, whose runs and fields need not be laid out like the
    // handmade paragraph above.
    fillWord(docx, QStringLiteral("新案件"), QStringLiteral("A-1"));
    const QString text = readText(m_converter.convert(docx, QStringLiteral("txt:Text (encoded):UTF8"), m_dir.path()));
    EXPECT_TRUE(text.contains(QStringLiteral("案件：新案件"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("案号 A-1"))) << text.toStdString();
}

TEST_F(OfficeConverterTest, FailuresAreReportedInTheUsersWords)
{
    const QString junk = path(QStringLiteral("junk.docx"));
    // A well-formed document in spite of its name, so that each case using it is refused for its
    // format or folder and not for its input.
    ASSERT_TRUE(test::writeDocx(junk, {QStringLiteral("<w:p/>"), {}, {}, {}}));
    struct Case
    {
        const char *name;
        QString input;
        QString format;
        QString folder;
        QString expected; // the description's start; the box shows it as it is
    };
    // The expected texts differ from case to case, so a refusal for the wrong reason fails too. In
    // the second case junk.docx converted to docx in its own folder would again be junk.docx.
    const std::vector<Case> cases = {
        {"missing file", path(QStringLiteral("missing.doc")), QStringLiteral("docx"), m_dir.path(),
         QStringLiteral("文件不存在：")},
        // Converting into the file's own folder and format would overwrite it.
        {"own folder and format", junk, QStringLiteral("docx"), m_dir.path(), QStringLiteral("转换后的文件将覆盖原文件：")},
        {"format with a path", junk, QStringLiteral("../x"), m_dir.path(), QStringLiteral("无效的转换格式：")},
        {"missing folder", junk, QStringLiteral("pdf"), path(QStringLiteral("no-such-folder")),
         QStringLiteral("文件夹不存在：")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            m_converter.convert(c.input, c.format, c.folder);
            // Reached only when convert() returns. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "converted";
        } catch (const pelk::Error &e) {
            // Only the start is compared, which leaves open what follows the colon.
            EXPECT_TRUE(e.description().startsWith(c.expected)) << e.what();
        }
    }
}

} // namespace
