// SPDX-License-Identifier: GPL-3.0-or-later
// The document file types of a new firm and of a firm whose database predates the viewer codes, both
// backends: the same list either way, with the four case record formats and RTF as an editable
// document, and an upgrade that keeps the firm's own types.
#include "FirmDbTestSupport.h"

#include "DatabaseTest.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace firmdbtest;
using pelk::firmdb::FirmDatabase;
using pelk::firmdb::FirmDbScriptSet;

namespace {

class FirmDbDocFileTypeTest : public pelk::db::test::DatabaseTest
{
protected:
    // The list as rows "type code rml addable viewer", in type order.
    QStringList Types(pelk::db::Connection &conn)
    {
        QStringList rows;
        for (auto rs = conn.execute(QStringLiteral(
                 "SELECT _type_, _code_, rml_fmt_flag, addable_flag, COALESCE(viewer_code, '') FROM s_s_doc_file_type "
                 "ORDER BY _type_"));
             !rs->atEnd(); rs->moveNext()) {
            QStringList cols;
            for (qint32 i = 0; i < 5; ++i)
                cols.append(text(rs->field(i).value()));
            rows.append(cols.join(u' '));
        }
        return rows;
    }
};

const QStringList kSeededTypes{
    QStringLiteral("1 docx 0 1 DOC"),     QStringLiteral("2 xlsx 0 1 XLS"),      QStringLiteral("3 rtf 0 1 RTF"),
    QStringLiteral("4 txt 0 1 TXT"),      QStringLiteral("11 hmlog 1 0 HMLOG"),  QStringLiteral("12 dhlog 1 0 DHLOG"),
    QStringLiteral("13 tllog 1 0 TLLOG"), QStringLiteral("14 reflog 1 0 REFLOG"), QStringLiteral("15 pdf 0 0 "),
    QStringLiteral("16 ppt 0 0 "),        QStringLiteral("17 pptx 0 0 "),        QStringLiteral("100  0 0 "),
};

} // namespace

TEST_P(FirmDbDocFileTypeTest, ANewFirmHasTheRecordFormatsAndEditableRtf)
{
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(schemaScripts());
    db.seed(seedScripts(), seedSettings());
    EXPECT_EQ(Types(*conn), kSeededTypes);
}

TEST_P(FirmDbDocFileTypeTest, UpgradeGivesAnOlderFirmTheSameListAndKeepsItsOwnTypes)
{
    // The schema as it stood before, with the list as its seed then wrote it and a type of the firm's
    // own that already uses one of the record codes.
    QTemporaryDir older;
    ASSERT_TRUE(older.isValid());
    const FirmDbScriptSet all = schemaScripts();
    for (const auto &script : all.scripts()) {
        if (script.Version >= 23)
            continue;
        for (const QString &file : {script.SharedFile, script.SqliteFile, script.PgFile}) {
            if (!file.isEmpty()) {
                ASSERT_TRUE(QFile::copy(file, older.filePath(QFileInfo(file).fileName())));
            }
        }
    }
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(older.path()));
    conn->execute(QStringLiteral(
        "INSERT INTO s_s_doc_file_type (_type_, _name_, _desc_, _code_, icon_type, icon_code, rml_fmt_flag, "
        "editable_flag) VALUES (1, 'Word 文档', 'Word 文档', 'docx', 1, 'word', 0, 1), "
        "(2, 'Excel 表格', 'Excel 表格', 'xlsx', 2, 'excel', 0, 1), (3, 'RTF 文本', 'RTF 文本', 'rtf', 3, 'rtf', 1, 1), "
        "(4, '文本文件', '文本文件', 'txt', 4, 'text', 0, 1), (20, '电话记录', '电话记录', 'DHLOG', 0, 'file', 1, 0), "
        "(100, '其他文件', '其他文件', '', 0, 'file', 0, 0)"));

    EXPECT_EQ(db.upgrade(all).first(), QStringLiteral("0023_doc_file_viewer"));
    EXPECT_EQ(Types(*conn), (QStringList{
                                QStringLiteral("1 docx 0 1 DOC"), QStringLiteral("2 xlsx 0 1 XLS"),
                                QStringLiteral("3 rtf 0 1 RTF"), QStringLiteral("4 txt 0 1 TXT"),
                                QStringLiteral("11 hmlog 1 0 HMLOG"), QStringLiteral("13 tllog 1 0 TLLOG"),
                                QStringLiteral("14 reflog 1 0 REFLOG"), QStringLiteral("15 pdf 0 0 "),
                                QStringLiteral("16 ppt 0 0 "), QStringLiteral("17 pptx 0 0 "), QStringLiteral("20 DHLOG 1 0 "),
                                QStringLiteral("100  0 0 "),
                            }));
}

TEST_P(FirmDbDocFileTypeTest, AnOlderFirmLearnsTheDocumentTypesOfTheLibraryKeepingACodeItHas)
{
    // Upgraded up to the script before the library's types, seeded as a firm then was, with a PDF
    // type of its own.
    QTemporaryDir older;
    ASSERT_TRUE(older.isValid());
    const FirmDbScriptSet all = schemaScripts();
    for (const auto &script : all.scripts()) {
        if (script.Version >= 75)
            continue;
        for (const QString &file : {script.SharedFile, script.SqliteFile, script.PgFile}) {
            if (!file.isEmpty()) {
                ASSERT_TRUE(QFile::copy(file, older.filePath(QFileInfo(file).fileName())));
            }
        }
    }
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(older.path()));
    conn->execute(QStringLiteral(
        "INSERT INTO s_s_doc_file_type (_type_, _name_, _desc_, _code_, icon_type, icon_code, rml_fmt_flag, "
        "editable_flag) VALUES (1, 'Word 文档', 'Word 文档', 'docx', 1, 'word', 0, 1), "
        "(4, '文本文件', '文本文件', 'txt', 4, 'text', 0, 1), (11, '会面记录', '会面记录', 'hmlog', 0, 'file', 1, 0), "
        "(30, '便携文档', '便携文档', 'PDF', 0, 'file', 0, 0), (100, '其他文件', '其他文件', '', 0, 'file', 0, 0)"));

    EXPECT_EQ(db.upgrade(all).first(), QStringLiteral("0075_mat_file_types"));
    QStringList rows;
    for (auto rs = conn->execute(QStringLiteral(
             "SELECT _type_, _code_, material_flag, addable_flag, editable_flag FROM s_s_doc_file_type ORDER BY _type_"));
         !rs->atEnd(); rs->moveNext()) {
        QStringList cols;
        for (qint32 i = 0; i < 5; ++i)
            cols.append(text(rs->field(i).value()));
        rows.append(cols.join(u' '));
    }
    // The firm's own PDF type stays the one; no "doc" or "xls" comes back, nothing takes key 9.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 docx 1 0 1"), QStringLiteral("4 txt 1 0 1"),
                                 QStringLiteral("11 hmlog 0 0 0"), QStringLiteral("16 ppt 1 0 0"),
                                 QStringLiteral("17 pptx 1 0 0"), QStringLiteral("30 PDF 0 0 0"),
                                 QStringLiteral("100  1 0 0")}));
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbDocFileTypeTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
