// SPDX-License-Identifier: GPL-3.0-or-later
// Template documents read by headless LibreOffice: a new template's start document shows its name,
// and a legacy .doc imported through conversion keeps the template properties it carried.
#include "TplFileDbFixture.h"

#include "OfficeConverter.h"

#include <QtCore/QTemporaryDir>

namespace {

using namespace tpltest;

// Decoded as UTF-8 to match the encoding requested from the text filter.
QString ReadText(const QString &sPath)
{
    return QString::fromUtf8(FileBytes(sPath));
}

class TplDocumentsInLibreOffice : public TplFilesOnFirmDatabase
{
protected:
    // The converter is checked before the base class prepares its database. A fatal failure here
    // also keeps the test body from running.
    void SetUp() override
    {
        // The check that LibreOffice reads what the library writes: never skipped.
        ASSERT_TRUE(converter.available()) << "LibreOffice (soffice) is not installed: run scripts/install-deps";
        ASSERT_NO_FATAL_FAILURE(TplFilesOnFirmDatabase::SetUp());
    }

    pelk::office::OfficeConverter converter;
};

TEST_P(TplDocumentsInLibreOffice, TheStartDocumentShowsTheTemplatesName)
{
    // The colon and the slash must reach the document text unchanged, although a file name could
    // not hold the slash.
    const QString row = StoreStartFile(kOwn, QStringLiteral("Contract: A/B"));
    QTemporaryDir out;
    const QString text = ReadText(converter.convert(ColOf(row, QStringLiteral("local_file_name")),
                                                    QStringLiteral("txt:Text (encoded):UTF8"), out.path()));
    EXPECT_TRUE(text.contains(QStringLiteral("Contract: A/B"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("%TITLE%"))) << text.toStdString();
}

TEST_P(TplDocumentsInLibreOffice, ALegacyDocIsImportedConvertedWithItsTemplateProperties)
{
    // A Word 97 file that carries a template's properties, as older installations stored them.
    const QString source = dir.path() + QStringLiteral("/source.docx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/tpl_docx.dat"), source));
    // QFile::copy carries the permissions over, so a read-only installed file would give a copy
    // that SetTplProperties could not write.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    auto helper = Helper();
    // With pieces of 250 characters, 700 characters take three (250, 250 and 200), so the
    // conversion has to preserve several properties, not just one.
    const QString config = QString(700, u'旧');
    ASSERT_TRUE(helper->SetTplProperties(PDED_WORD_DOC, source, QStringLiteral("旧模板"), config));
    QTemporaryDir legacyDir;
    const QString doc = converter.convert(source, QStringLiteral("doc:MS Word 97"), legacyDir.path());
    // Kept to show later that the import leaves the chosen file byte for byte as it was.
    const QByteArray before = FileBytes(doc);

    QString preset;
    // Set up before Run, which shows the dialog. The name is read before cmdOK is clicked, because
    // it must be the one preset from the document.
    ModalDriver driver({[&](QDialog *d) {
        preset = FindControl<QLineEdit>(d, "txtName")->text();
        FindControl<QPushButton>(d, "cmdOK")->click();
    }});
    QString result;
    ASSERT_EQ(Run(QStringLiteral("<cmd name='tpl.importfile'><option name='file' value='%1'/></cmd>").arg(doc), result),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    EXPECT_EQ(preset, QStringLiteral("旧模板"));
    EXPECT_EQ(FileBytes(doc), before);
    const QString tplGUID = ColOf(result, QStringLiteral("_guid_"));
    EXPECT_EQ(ColOf(result, QStringLiteral("tpl_file_type")), QStringLiteral("1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT tpl_config FROM d_tpl WHERE _guid_ = $1"), {tplGUID}), config);
    // The base name stays, but the extension is that of the converted document, not of the legacy
    // file that was imported.
    EXPECT_EQ(Value(QStringLiteral("SELECT file_name FROM d_tpl_file WHERE tpl_guid = $1"), {tplGUID}),
              QStringLiteral("source.docx"));
}

// Each test runs once for each database backend the fixture helper lists.
INSTANTIATE_TEST_SUITE_P(Backends, TplDocumentsInLibreOffice, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
