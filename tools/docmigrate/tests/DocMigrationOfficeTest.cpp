// SPDX-License-Identifier: GPL-3.0-or-later
// A .doc written by LibreOffice, stored as a case document's file, converted by the migration through
// headless LibreOffice on both backends: the stored .docx keeps its property and its field.
#include "DocMigration.h"

#include "FirmDbFuncTestSupport.h"

#include "CustomProperties.h"
#include "DbRecordset.h"
#include "OfficeConverter.h"
#include "OoxmlPackage.h"
#include "OoxmlTestSupport.h"
#include "WordDocument.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace firmdbtest;

namespace {

// Adds nothing to the base fixture; the separate type gives these tests a suite name of their own
// to instantiate over the backends.
class DocMigrationOfficeTest : public FirmDbFuncTest
{
};

// Goes the full way round: a .docx with a known property and field is turned into a .doc, stored,
// migrated, and read back from the database. Whatever either conversion loses shows up in the last
// two checks.
TEST_P(DocMigrationOfficeTest, ALibreOfficeDocKeepsItsPropertyAndField)
{
    const pelk::office::OfficeConverter converter;
    // The check against the real converter: never skipped.
    ASSERT_TRUE(converter.available()) << "LibreOffice (soffice) is not installed: run scripts/install-deps";
    QTemporaryDir fixtures;
    QTemporaryDir work;
    const QString source = fixtures.filePath(QStringLiteral("source.docx"));
    // The field's instruction and the custom property use the same name, $VMBT_CASE_NAME, so the
    // test can tell whether the field still refers to a property that exists.
    ASSERT_TRUE(pelk::office::test::writeDocx(
        source, {QStringLiteral("<w:p><w:fldSimple w:instr=\" DOCPROPERTY $VMBT_CASE_NAME \"><w:r><w:t>合同纠纷</w:t>"
                                "</w:r></w:fldSimple></w:p>"),
                 pelk::office::test::textProperty(2, QStringLiteral("$VMBT_CASE_NAME"), QStringLiteral("合同纠纷")),
                 {}, {}}));
    // The part after the colon names the LibreOffice export filter. The result is written to the
    // fixtures folder, apart from the folder that the migration works in.
    QFile doc(converter.convert(source, QStringLiteral("doc:MS Word 97"), fixtures.path()));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QByteArray legacy = doc.readAll();

    const QString fileGuid = QStringLiteral("{DB000000-0000-0000-0000-0000000000F1}");
    const QString docGuid = QStringLiteral("{DB000000-0000-0000-0000-0000000000D1}");
    const QString caseGuid = QStringLiteral("{DB000000-0000-0000-0000-0000000000A1}");
    execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name) VALUES ($1, '2026-0001', '案件')"), {caseGuid});
    // No compress_flag is given, so the row takes the column's default. convert() goes on only if
    // that reads as empty or "0".
    execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name, file_ext_name, file_content, file_size) "
                           "VALUES ($1, '合同.doc', '.doc', $2, $3)"),
            {fileGuid, legacy, legacy.size()});
    execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_file_guid, file_name) "
                           "VALUES ($1, $2, 'W1', $3, '合同.doc')"),
            {docGuid, caseGuid, fileGuid});

    // The engine and the migration must be given the same folder, since the stored bytes pass
    // between them as files there.
    m_engine.SetTempFolder(work.path());
    DocMigration migration(m_engine, converter, work.path());
    migration.run();
    // The streamed message is evaluated only when the assertion fails, so constFirst() is not
    // called on an empty list.
    ASSERT_TRUE(migration.failures().isEmpty()) << migration.failures().constFirst().reason.toStdString();
    EXPECT_EQ(migration.convertedCount(), 1);

    auto rs = m_conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT file_content, file_name, file_ext_name FROM d_case_doc_file WHERE _guid_ = $1"), {fileGuid}});
    EXPECT_EQ(text(rs->field(1).value()), QStringLiteral("合同.docx"));
    EXPECT_EQ(text(rs->field(2).value()), QStringLiteral(".docx"));
    // The stored bytes are written out to a file again because OoxmlPackage opens a path. Reading
    // them from the database checks what was really saved, not the converter's temporary output.
    const QString stored = fixtures.filePath(QStringLiteral("stored.docx"));
    QFile out(stored);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(rs->field(0).value().toByteArray());
    out.close();
    pelk::office::OoxmlPackage package;
    package.open(stored);
    // Compared as an optional, so a property that has disappeared fails the check just as a
    // changed value does.
    EXPECT_EQ(pelk::office::CustomProperties(package).value(QStringLiteral("$VMBT_CASE_NAME")),
              std::optional<QString>(QStringLiteral("合同纠纷")));
    // The whole list is compared: a lost field, a renamed one or an additional one with the $VMBT_
    // prefix would each fail.
    EXPECT_EQ(pelk::office::WordDocument(package).propertyFieldNames(QStringLiteral("$VMBT_")),
              QStringList({QStringLiteral("$VMBT_CASE_NAME")}));
}

INSTANTIATE_TEST_SUITE_P(Backends, DocMigrationOfficeTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
