// SPDX-License-Identifier: GPL-3.0-or-later
// A finished letter read by headless LibreOffice: the letterhead, the RTF content converted and put in
// place of the marker, and the filled values; both backends.
#include "CaseLetterGeneratorTestFixture.h"

#include "OfficeConverter.h"

#include <QtCore/QTemporaryDir>

namespace {

using namespace letter_test;

TEST_P(LetterGeneratorOnFirmDatabase, LibreOfficeShowsTheLetter)
{
    const pelk::office::OfficeConverter converter;
    ASSERT_TRUE(converter.available()) << "LibreOffice (soffice) is not installed: run scripts/install-deps";
    const QString head = guid('F', 1);
    const QString content = guid('F', 2);
    AddTemplate(head, 1, config(0, 0),
                Docx({QStringLiteral("华南律师事务所 案号 %JZBH%"), QStringLiteral("%LETTER_CONTENT%"),
                      QStringLiteral("此致敬礼 %YB_BS_MC%")}));
    // The content template's file as the template library keeps it by default: RTF.
    AddTemplate(content, 3, config(0, 0),
                QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Dear %LXRMC%, re %JZMC% (%YB_WDBH%)\\par}"));
    const QStringList before = TempEntries();
    QString name;
    ASSERT_EQ(gen.GenerateStartDocFile(row({{"doc_title", "致张三函"}, {"doc_id", "L-7"}, {"case_guid", kCase},
                                            {"contact_guid", kPerson}, {"letterhead_tpl_guid", head},
                                            {"tpl_guid", content}}),
                                       name),
              0)
        << gen.GetLastError().toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral("致张三函.docx")));
    // The content file and its conversion are gone.
    QStringList added = TempEntries();
    for (const QString &e : before)
        added.removeAll(e);
    EXPECT_EQ(added, QStringList{QStringLiteral("致张三函.docx")});

    QTemporaryDir out;
    QFile text(converter.convert(name, QStringLiteral("txt:Text (encoded):UTF8"), out.path()));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString shown = QString::fromUtf8(text.readAll());
    const qsizetype top = shown.indexOf(QStringLiteral("华南律师事务所 案号 2024-X1"));
    const qsizetype body = shown.indexOf(QStringLiteral("Dear 张三, re 合同纠纷案 (L-7)"));
    const qsizetype end = shown.indexOf(QStringLiteral("此致敬礼 鹭汀测试律师事务所"));
    EXPECT_TRUE(top >= 0 && top < body && body < end) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("%LETTER_CONTENT%"))) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, LetterGeneratorOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
