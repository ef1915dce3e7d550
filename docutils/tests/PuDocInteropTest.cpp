// SPDX-License-Identifier: GPL-3.0-or-later
// What the document updater writes, read by headless LibreOffice; and a legacy .doc converted by it
// and then filled.
#include "PuDocUpdater.h"

#include "CustomProperties.h"
#include "OfficeConverter.h"
#include "OoxmlPackage.h"
#include "OoxmlTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the document updater against a second program, in both directions. One test fills a Word
// file and a workbook and lets LibreOffice convert them to text that must show the values; the
// other lets LibreOffice turn a .docx into a .doc and back, then fills the result. Both use the
// same body and the same item list, and each conversion returns the path that the next step reads.
const QString kBody = QStringLiteral(
    "<w:p><w:r><w:t xml:space=\"preserve\">案件：</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\"> DOCPROPERTY \"$VMBT_CASE_NAME\" \\* MERGEFORMAT </w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>旧名</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
    "<w:p><w:r><w:t xml:space=\"preserve\">案号 %JZ</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>BH%</w:t></w:r></w:p>");

// Both items carry extra="1", since UpdateDocument creates a property the document lacks only for
// marked items. The type attribute holds the placeholder: the case number has one, while the case
// name has none and can appear only through its field.
const QString kVars = QStringLiteral(
    "<row><col name=\"$VMBT_CASE_NAME\" value=\"华南贸易合同纠纷\" extra=\"1\"/>"
    "<col name=\"$VMBT_CASE_ID\" value=\"2026-0042\" type=\"%JZBH%\" extra=\"1\"/></row>");

// A file that cannot be opened gives an empty string, so the contains checks after it fail.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class PuDocInteropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on the
        // directory and the converter.
        ASSERT_TRUE(m_dir.isValid());
        // The check that LibreOffice reads what the helpers write: never skipped.
        ASSERT_TRUE(m_converter.available()) << "LibreOffice (soffice) is not installed: run scripts/install-deps";
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    pelk::office::OfficeConverter m_converter;
};

TEST_F(PuDocInteropTest, LibreOfficeShowsTheFilledValues)
{
    const QString docx = path(QStringLiteral("filled.docx"));
    // The empty second member means no custom properties: the field in the body names a property
    // that does not exist yet.
    ASSERT_TRUE(pelk::office::test::writeDocx(docx, {kBody, {}, {}, {}}));
    PuDocUpdater updater;
    // The property is created first, then set again so that its field is refreshed.
    ASSERT_TRUE(updater.UpdateDocument(PDED_WORD_DOC, docx, kVars)) << updater.GetLastError().toStdString();
    // The first call already replaced the placeholder, so the case number below comes from
    // UpdateDocument and the case name from this call.
    ASSERT_TRUE(updater.SetDocProperties(PDED_WORD_DOC, docx, kVars)) << updater.GetLastError().toStdString();
    const QString text = readText(m_converter.convert(docx, QStringLiteral("txt:Text (encoded):UTF8"), m_dir.path()));
    EXPECT_TRUE(text.contains(QStringLiteral("案件：华南贸易合同纠纷"))) << text.toStdString();
    // The placeholder %JZBH% lies in two runs of the body, "%JZ" plain and "BH%" bold, so this
    // passes only if the search crosses run borders.
    EXPECT_TRUE(text.contains(QStringLiteral("案号 2026-0042"))) << text.toStdString();

    // A workbook's properties show in LibreOffice's flat document as user-defined metadata.
    const QString xlsx = path(QStringLiteral("filled.xlsx"));
    ASSERT_TRUE(pelk::office::test::writeXlsx(xlsx, {}));
    ASSERT_TRUE(updater.SetDocProperties(PDED_EXCEL_XLS, xlsx, kVars)) << updater.GetLastError().toStdString();
    const QString flat = readText(m_converter.convert(xlsx, QStringLiteral("fods"), m_dir.path()));
    // The workbook is made without these texts and placeholders do not touch cells, so both values
    // can come only from the properties.
    EXPECT_TRUE(flat.contains(QStringLiteral("华南贸易合同纠纷"))) << flat.toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("2026-0042"))) << flat.toStdString();
}

TEST_F(PuDocInteropTest, ALegacyDocConvertedByLibreOfficeKeepsItsPropertiesAndFields)
{
    const QString source = path(QStringLiteral("source.docx"));
    ASSERT_TRUE(pelk::office::test::writeDocx(
        source, {kBody, pelk::office::test::textProperty(2, QStringLiteral("$VMBT_CASE_NAME"), QStringLiteral("旧名")),
                 {}, {}}));
    QTemporaryDir legacyDir;
    const QString doc = m_converter.convert(source, QStringLiteral("doc:MS Word 97"), legacyDir.path());

    // The helpers refuse the binary file itself, naming the conversion.
    PuDocUpdater updater;
    EXPECT_FALSE(updater.UpdateDocument(PDED_WORD_DOC, doc, kVars));
    EXPECT_TRUE(updater.GetLastError().contains(QStringLiteral(".docx"))) << updater.GetLastError().toStdString();

    const QString converted = m_converter.convert(doc, QStringLiteral("docx"), m_dir.path());
    QVariant kept;
    // Checked before filling, so that a property lost in the two conversions shows here and is not
    // hidden by the update creating it again.
    ASSERT_EQ(updater.GetDocProperty(PDED_WORD_DOC, converted, QStringLiteral("$VMBT_CASE_NAME"), kept), 0)
        << updater.GetLastError().toStdString();
    EXPECT_EQ(kept, QVariant(QStringLiteral("旧名")));
    // One call is enough here: the document already has $VMBT_CASE_NAME, so its value is set and
    // its field refreshed in the same run.
    ASSERT_TRUE(updater.UpdateDocument(PDED_WORD_DOC, converted, kVars)) << updater.GetLastError().toStdString();
    const QString text =
        readText(m_converter.convert(converted, QStringLiteral("txt:Text (encoded):UTF8"), m_dir.path()));
    EXPECT_TRUE(text.contains(QStringLiteral("华南贸易合同纠纷"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026-0042"))) << text.toStdString();
}

} // namespace
