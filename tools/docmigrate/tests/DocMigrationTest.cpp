// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion of the stored legacy files on both backends, through the real converter running a
// stand-in for LibreOffice (PELK_SOFFICE) that hands back prepared packages, or fails for a file
// holding "BROKEN".
#include "DocMigration.h"

#include "FirmDbFuncTestSupport.h"

#include "DbRecordset.h"
#include "OfficeConverter.h"
#include "OoxmlTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace firmdbtest;

namespace {

const QString kCase = QStringLiteral("{DA000000-0000-0000-0000-0000000000A1}");

// Options other than the two it reads are ignored, and the last plain argument is taken as the
// input. For legacy-1.doc with format docx it copies converted.docx to legacy-1.docx in the output
// folder, so the result's name follows the input as the converter expects. An input containing
// BROKEN ends with exit code 1 and "broken file" on standard error, the text that the test later
// looks for in the failure's reason.
const char kStub[] = R"(#!/bin/sh
# Stands in for soffice --convert-to FORMAT --outdir DIR FILE.
while [ $# -gt 0 ]; do
  case "$1" in
    --convert-to) format="$2"; shift ;;
    --outdir) outdir="$2"; shift ;;
    -*) ;;
    *) input="$1" ;;
  esac
  shift
done
if grep -q BROKEN "$input"; then echo "broken file" >&2; exit 1; fi
base=$(basename "$input"); base="${base%.*}"
cp "$DOCMIGRATE_FIXTURES/converted.$format" "$outdir/$base.$format"
)";

// One document together with its file row. The test fills it by position, so the order of the
// fields matters. Entries with the same fileGuid share one file row.
struct StoredDoc
{
    QString docGuid;
    QString docId;
    QString fileGuid;
    QString fileName;
    QString extension;
    QByteArray content;
    int compress;
};

class DocMigrationTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp() would only leave that function; the wrapper
        // stops this one too, before it uses a connection that may not be there.
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        ASSERT_TRUE(m_fixtures.isValid() && m_work.isValid());
        ASSERT_TRUE(pelk::office::test::writeDocx(m_fixtures.filePath(QStringLiteral("converted.docx")),
                                                  {QStringLiteral("<w:p><w:r><w:t>converted</w:t></w:r></w:p>"),
                                                   pelk::office::test::textProperty(2, QStringLiteral("$VMBT_VER"),
                                                                                    QStringLiteral("1.0")),
                                                   {}, {}}));
        ASSERT_TRUE(pelk::office::test::writeXlsx(m_fixtures.filePath(QStringLiteral("converted.xlsx")), {}));
        const QString stub = m_fixtures.filePath(QStringLiteral("soffice"));
        QFile file(stub);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kStub);
        // Closed before it is run: the buffered text has to reach the disk, and Linux refuses to
        // execute a file that is still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Both variables are set before the test body creates its OfficeConverter. The second is
        // inherited by the script, which finds the prepared packages through it.
        qputenv("PELK_SOFFICE", stub.toLocal8Bit());
        qputenv("DOCMIGRATE_FIXTURES", m_fixtures.path().toLocal8Bit());
        m_engine.SetTempFolder(m_work.path());
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name) VALUES ($1, '2026-0001', '案件')"), {kCase});
    }

    void TearDown() override
    {
        qunsetenv("PELK_SOFFICE");
        qunsetenv("DOCMIGRATE_FIXTURES");
    }

    void store(const StoredDoc &doc, const QString &docFileName)
    {
        // The file row is inserted only for the first document that names it; a second one with
        // the same fileGuid just refers to it. The count comes back as text, hence the comparison
        // with "0".
        if (!doc.fileGuid.isEmpty() && scalar(*m_conn, pelk::db::Statement{QStringLiteral(
                                                  "SELECT COUNT(*) FROM d_case_doc_file WHERE _guid_ = $1"),
                                              {doc.fileGuid}}) == u"0")
            execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name, file_ext_name, file_content, "
                                   "file_size, compress_flag) VALUES ($1, $2, $3, $4, $5, $6)"),
                    {doc.fileGuid, doc.fileName, doc.extension, doc.content, doc.content.size(), doc.compress});
        // Every document starts with doc_file_type 1, even the spreadsheet, so the 2 expected for
        // W2 after the run can only come from the migration.
        execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_title, doc_file_type, "
                               "doc_file_guid, file_name) VALUES ($1, $2, $3, '文书', 1, $4, $5)"),
                {doc.docGuid, kCase, doc.docId, doc.fileGuid, docFileName});
    }

    // "file name|extension|size|compress flag|document file name|document file type" of a document.
    QString rowOf(const QString &docGuid)
    {
        auto rs = m_conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT f.file_name, f.file_ext_name, f.file_size, f.compress_flag, d.file_name, "
                           "d.doc_file_type FROM d_case_doc d JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid "
                           "WHERE d._guid_ = $1"),
            {docGuid}});
        QStringList parts;
        // The bound has to match the number of columns selected above. An empty column leaves an
        // empty part between two bars, as in "费用.xlsx|xlsx|%1|0||2", where the document has no
        // file name of its own.
        for (int i = 0; i < 6; ++i)
            parts << text(rs->field(i).value());
        return parts.join(u'|');
    }

    QByteArray contentOf(const QString &fileGuid)
    {
        auto rs = m_conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT file_content FROM d_case_doc_file WHERE _guid_ = $1"), {fileGuid}});
        return rs->field(0).value().toByteArray();
    }

    // A file that cannot be opened gives an empty array, which then differs from the stored
    // content in the comparisons.
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_fixtures;
    QTemporaryDir m_work;
};

// Six documents cover the outcomes. W1 and W2 convert, W3 fails in the converter, W4 is refused as
// compressed, W5 is already modern and is not picked up, and W6 shares W1's file.
TEST_P(DocMigrationTest, ConvertsEachLegacyFileInItsOwnTransactionAndListsTheRest)
{
    const QByteArray legacy = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray("legacy body");
    const QByteArray broken = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray("BROKEN");
    const QString word = QStringLiteral("{DA000000-0000-0000-0000-0000000000F1}");
    const QString excel = QStringLiteral("{DA000000-0000-0000-0000-0000000000F2}");
    const QString failing = QStringLiteral("{DA000000-0000-0000-0000-0000000000F3}");
    const QString packed = QStringLiteral("{DA000000-0000-0000-0000-0000000000F4}");
    const QString modern = QStringLiteral("{DA000000-0000-0000-0000-0000000000F5}");
    const std::vector<std::pair<StoredDoc, QString>> docs = {
        {{QStringLiteral("{DA000000-0000-0000-0000-0000000000D1}"), QStringLiteral("W1"), word,
          QStringLiteral("起诉状.DOC"), QStringLiteral(".doc"), legacy, 0},
         QStringLiteral("起诉状.DOC")},
        {{QStringLiteral("{DA000000-0000-0000-0000-0000000000D2}"), QStringLiteral("W2"), excel,
          QStringLiteral("费用"), QStringLiteral("XLS"), legacy, 0},
         QString()},
        {{QStringLiteral("{DA000000-0000-0000-0000-0000000000D3}"), QStringLiteral("W3"), failing,
          QStringLiteral("坏.doc"), QStringLiteral(".doc"), broken, 0},
         QStringLiteral("坏.doc")},
        {{QStringLiteral("{DA000000-0000-0000-0000-0000000000D4}"), QStringLiteral("W4"), packed,
          QStringLiteral("压缩.doc"), QStringLiteral(".doc"), legacy, 1},
         QStringLiteral("压缩.doc")},
        {{QStringLiteral("{DA000000-0000-0000-0000-0000000000D5}"), QStringLiteral("W5"), modern,
          QStringLiteral("新.docx"), QStringLiteral(".docx"), QByteArray("PK"), 0},
         QStringLiteral("新.docx")},
        // A second document sharing the first one's file.
        {{QStringLiteral("{DA000000-0000-0000-0000-0000000000D6}"), QStringLiteral("W6"), word,
          QStringLiteral("起诉状.DOC"), QStringLiteral(".doc"), legacy, 0},
         QStringLiteral("副本.doc")},
    };
    for (const auto &[doc, docFileName] : docs)
        store(doc, docFileName);
    // Taken before the run, so the rows that must not change can be compared with their own
    // earlier state instead of with literals.
    QStringList before;
    for (const auto &[doc, docFileName] : docs)
        before << rowOf(doc.docGuid);

    const pelk::office::OfficeConverter converter;
    ASSERT_TRUE(converter.available());
    DocMigration migration(m_engine, converter, m_work.path());
    ASSERT_NO_THROW(migration.run());

    // Three documents from two files: W1, W2 and W6. The last counts although its file had been
    // converted already.
    EXPECT_EQ(migration.convertedCount(), 3);
    ASSERT_EQ(migration.failures().size(), 2);
    // Failures are appended in the order of the list, so W3 has to come before W4. The reason is
    // checked for the script's own message, which shows that the converter's error output reaches
    // the report.
    EXPECT_EQ(migration.failures().at(0).docId, QStringLiteral("W3"));
    EXPECT_TRUE(migration.failures().at(0).reason.contains(QStringLiteral("broken file")))
        << migration.failures().at(0).reason.toStdString();
    EXPECT_EQ(migration.failures().at(1).docId, QStringLiteral("W4"));
    EXPECT_EQ(migration.failures().at(1).fileName, QStringLiteral("压缩.doc"));

    const QByteArray docx = bytes(m_fixtures.filePath(QStringLiteral("converted.docx")));
    const QByteArray xlsx = bytes(m_fixtures.filePath(QStringLiteral("converted.xlsx")));
    // The name was stored as "起诉状.DOC", so this also checks that the extension is matched
    // regardless of case. The size must be that of the new package, not of the legacy bytes.
    EXPECT_EQ(rowOf(docs[0].first.docGuid),
              QStringLiteral("起诉状.docx|.docx|%1|0|起诉状.docx|1").arg(docx.size()));
    EXPECT_EQ(contentOf(word), docx);
    // The stored extension was "XLS" without a dot, so the new one has none either. The file name
    // had no extension and gains one, while the document's empty name stays empty.
    EXPECT_EQ(rowOf(docs[1].first.docGuid), QStringLiteral("费用.xlsx|xlsx|%1|0||2").arg(xlsx.size()));
    EXPECT_EQ(contentOf(excel), xlsx);
    // The first four parts equal W1's because the file row is shared; only the document's own
    // name, "副本.doc", was changed separately.
    EXPECT_EQ(rowOf(docs[5].first.docGuid),
              QStringLiteral("起诉状.docx|.docx|%1|0|副本.docx|1").arg(docx.size()));
    // The listed and the modern ones are as they were.
    for (int i : {2, 3, 4}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rowOf(docs[i].first.docGuid), before[i]);
        EXPECT_EQ(contentOf(docs[i].first.fileGuid), docs[i].first.content);
    }
    // Nothing stays behind in the engine's temp folder.
    EXPECT_TRUE(QDir(m_work.path()).isEmpty());

    // A second run finds nothing more to convert than the two it listed.
    DocMigration again(m_engine, converter, m_work.path());
    // A new object starts with empty counters and no remembered files, so what it finds depends on
    // the database alone. W3 and W4 still have their legacy extensions and are tried and listed
    // again; the converted ones no longer match the query.
    again.run();
    EXPECT_EQ(again.convertedCount(), 0);
    EXPECT_EQ(again.failures().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, DocMigrationTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace

namespace {

// The program refuses a connection string that would show the server's password in the process list.
TEST(DocMigrationProgramTest, RefusesAPasswordInTheConnectionString)
{
    QProcess program;
    program.start(QStringLiteral(PELKDOCMIGRATE_PROGRAM),
                  {QStringLiteral("Provider=SQLOLEDB.1;Data Source=127.0.0.1;Initial Catalog=firm;User ID=pelk;"
                                  "Password=secret")});
    // Waits up to 60 seconds; a program that hangs fails here, before the exit code is read.
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 2);
    // The message must name the option to use instead. It is decoded with the local 8-bit encoding
    // because the program writes its messages in that encoding.
    EXPECT_TRUE(QString::fromLocal8Bit(program.readAllStandardError()).contains(QStringLiteral("--db-password-stdin")));
}

} // namespace
