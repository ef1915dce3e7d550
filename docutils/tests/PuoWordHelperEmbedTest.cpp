// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoWordHelper.h"

#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "OoxmlTestSupport.h"
#include "PcuGeneralItems.h"
#include "WordDocument.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using pelk::office::test::DocxParts;
using pelk::office::test::textProperty;

// Exercises PuoWordHelper::EmbedDocFile, which puts one document into another at this marker, as
// an altChunk that holds the whole inserted file. Each test builds its documents in a temporary
// directory, runs the helper on the letterhead in place and reads the result back from the
// package. The table covers where the chunk lands; the single tests cover the custom properties
// that come along, later variable updates that reach into the chunk, and a missing input. They
// rely on EmbedDocFile changing its first file and leaving the second as it is.
const QString kMarker = QStringLiteral("%LETTER_CONTENT%");

// The text goes into the XML unescaped, so callers pass only text without markup characters.
QString para(const QString &text)
{
    return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">") + text + QStringLiteral("</w:t></w:r></w:p>");
}

// The code lands inside an XML attribute, so a quote in it has to be written as &quot;. The result
// "old" is a placeholder value that a refresh would replace.
QString field(const QString &code)
{
    return QStringLiteral("<w:p><w:fldSimple w:instr=\"") + code
        + QStringLiteral("\"><w:r><w:t>old</w:t></w:r></w:fldSimple></w:p>");
}

// A file that can't be opened gives the same empty array as an empty file.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The body in order: the texts of its runs and "[chunk]" where a chunk stands.
QString outline(const QString &docx)
{
    const QString xml = QString::fromUtf8(pelk::office::test::readZipEntry(docx, QStringLiteral("word/document.xml")));
    // One pattern with two alternatives keeps chunks and texts in document order. The \b after
    // "<w:t" stops it from matching "<w:tbl" or "<w:tc". A run with empty text adds nothing, so
    // the outline does not depend on whether emptied runs stay in the document.
    static const QRegularExpression item(QStringLiteral("<w:altChunk\\b|<w:t\\b[^>]*>([^<]*)</w:t>"));
    QStringList out;
    for (auto it = item.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<w:altChunk")))
            out.append(QStringLiteral("[chunk]"));
        else if (!m.captured(1).isEmpty())
            out.append(m.captured(1));
    }
    return out.join(u'|');
}

struct EmbedCase
{
    // Becomes the last part of the gtest name, so it may hold only letters and digits and must
    // differ from case to case.
    const char *name;
    QString body;
    std::optional<bool> force; // nullopt: the default
    // Expected result in the form that outline() returns. A "[chunk]" in it also switches on the
    // checks of the embedded part.
    QString outline;
};

// Holds no state; it only ties the parameter type to the suite.
class PuoWordHelperEmbedTable : public testing::TestWithParam<EmbedCase>
{
};

TEST_P(PuoWordHelperEmbedTable, PutsTheLetterBodyInItsPlace)
{
    QTemporaryDir dir;
    const QString letterhead = dir.filePath(QStringLiteral("letterhead.docx"));
    const QString letter = dir.filePath(QStringLiteral("letter.docx"));
    ASSERT_TRUE(pelk::office::test::writeDocx(letterhead, DocxParts{GetParam().body, {}, {}, {}}));
    ASSERT_TRUE(pelk::office::test::writeDocx(letter, DocxParts{para(QStringLiteral("正文")), {}, {}, {}}));
    // Taken before the call, since it serves two checks: the letter is not modified, and the
    // embedded part is a byte for byte copy of it.
    const QByteArray letterBytes = readBytes(letter);

    PuoWordHelper helper;
    // The default of the last parameter applies only when the argument is left out, hence two
    // calls. AbsentForceOmitted and AbsentForced expect the same outline, which fixes that default
    // as true.
    const bool ok = GetParam().force ? helper.EmbedDocFile(letterhead, letter, kMarker, *GetParam().force)
                                     : helper.EmbedDocFile(letterhead, letter, kMarker);
    ASSERT_TRUE(ok) << helper.GetLastError().toStdString();
    EXPECT_EQ(outline(letterhead).toStdString(), GetParam().outline.toStdString());
    EXPECT_EQ(readBytes(letter), letterBytes);
    // A table cell still ends with a paragraph.
    const QString xml = QString::fromUtf8(pelk::office::test::readZipEntry(letterhead, QStringLiteral("word/document.xml")));
    EXPECT_FALSE(xml.contains(QRegularExpression(QStringLiteral("<w:altChunk[^>]*/>\\s*</w:tc>")))) << xml.toStdString();
    const bool chunked = GetParam().outline.contains(QStringLiteral("[chunk]"));
    // With no chunk expected, the entry has to read as empty, so a refused embedding must not
    // leave the part behind.
    EXPECT_EQ(pelk::office::test::readZipEntry(letterhead, QStringLiteral("word/afchunk1.docx")),
              chunked ? letterBytes : QByteArray());
    if (chunked) {
        // Word and LibreOffice find the chunk through its relationship and content type.
        pelk::office::OoxmlPackage package;
        package.open(letterhead);
        EXPECT_EQ(package.relatedPart(QStringLiteral("word/document.xml"),
                                      QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/aFChunk")),
                  QStringLiteral("word/afchunk1.docx"));
        EXPECT_TRUE(package.contentType(QStringLiteral("word/afchunk1.docx")).contains(QLatin1String("wordprocessingml")));
    }
}

// With force the chunk goes to the front when no marker is found; without it the text stays as it
// was, and the call still succeeds. A marker joined to a letter does not count:
// "X%LETTER_CONTENT%" gives "[chunk]|X%LETTER_CONTENT%" when forced. Letter case is ignored, and a
// marker may be spread over runs: "致：", "%LETTER_" and "content%" give "致：|[chunk]". Only the
// first of two markers is replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuoWordHelperEmbedTable,
    testing::Values(
        EmbedCase{"MarkerOnce", para(QStringLiteral("事务所")) + para(kMarker) + para(QStringLiteral("此致")), {},
                  QStringLiteral("事务所|[chunk]|此致")},
        EmbedCase{"MarkerTwiceFirstReplaced", para(kMarker) + para(kMarker), true,
                  QStringLiteral("[chunk]|%LETTER_CONTENT%")},
        EmbedCase{"AbsentForced", para(QStringLiteral("事务所")), true, QStringLiteral("[chunk]|事务所")},
        EmbedCase{"AbsentForceOmitted", para(QStringLiteral("事务所")), {}, QStringLiteral("[chunk]|事务所")},
        EmbedCase{"AbsentNotForced", para(QStringLiteral("事务所")), false, QStringLiteral("事务所")},
        EmbedCase{"InsideALongerWordNotForced", para(QStringLiteral("X%LETTER_CONTENT%")), false,
                  QStringLiteral("X%LETTER_CONTENT%")},
        EmbedCase{"InsideALongerWordForced", para(QStringLiteral("X%LETTER_CONTENT%")), true,
                  QStringLiteral("[chunk]|X%LETTER_CONTENT%")},
        EmbedCase{"OtherLetterCase", para(QStringLiteral("%letter_Content%")), false, QStringLiteral("[chunk]")},
        EmbedCase{"SplitOverRunsBesideOtherText",
                  QStringLiteral("<w:p><w:r><w:t>致：</w:t></w:r><w:r><w:t>%LETTER_</w:t></w:r>"
                                 "<w:r><w:rPr><w:b/></w:rPr><w:t>content%</w:t></w:r></w:p>"),
                  false, QStringLiteral("致：|[chunk]")},
        EmbedCase{"InATableCell",
                  QStringLiteral("<w:tbl><w:tr><w:tc>") + para(kMarker) + QStringLiteral("</w:tc></w:tr></w:tbl>"),
                  false, QStringLiteral("[chunk]")}),
    [](const testing::TestParamInfo<EmbedCase> &info) { return std::string(info.param.name); });

TEST(PuoWordHelperEmbedTest, CarriesThePropertiesTheInsertedFieldsName)
{
    QTemporaryDir dir;
    const QString letterhead = dir.filePath(QStringLiteral("letterhead.docx"));
    const QString letter = dir.filePath(QStringLiteral("letter.docx"));
    // The receiving document already has the client property in lower case, to show that names are
    // matched without regard to case and that its own spelling is kept.
    ASSERT_TRUE(pelk::office::test::writeDocx(
        letterhead, DocxParts{para(kMarker),
                              textProperty(2, QStringLiteral("$vmbt_client"), QStringLiteral("旧")) +
                                  textProperty(3, QStringLiteral("Keep"), QStringLiteral("k")),
                              {}, {}}));
    // A number instead of a text, with the highest pid, so it comes last among the carried
    // properties.
    const QString numberProperty = QStringLiteral(
        "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"7\" name=\"$VMBT_FEE\"><vt:i4>1200</vt:i4></property>");
    // The field codes differ on purpose: quoted with a switch, bare, and without the "$VMBT_"
    // prefix. The field for $VMBT_CASE_NO2 has no property of that name, yet $VMBT_CASE_NO, which
    // its name begins with, is carried. $VMBT_UNUSED has no field, and Other has a field but not
    // the prefix, so both stay behind.
    ASSERT_TRUE(pelk::office::test::writeDocx(
        letter,
        DocxParts{field(QStringLiteral(" DOCPROPERTY &quot;$VMBT_CASE_NAME&quot; \\* MERGEFORMAT "))
                      + field(QStringLiteral(" DOCPROPERTY $VMBT_CASE_NO2 "))
                      + field(QStringLiteral(" DOCPROPERTY $VMBT_CLIENT "))
                      + field(QStringLiteral(" DOCPROPERTY $VMBT_FEE "))
                      + field(QStringLiteral(" DOCPROPERTY Other ")),
                  textProperty(2, QStringLiteral("$VMBT_CASE_NAME"), QStringLiteral("合同纠纷"))
                      + textProperty(3, QStringLiteral("$VMBT_CASE_NO"), QStringLiteral("N-1"))
                      + textProperty(4, QStringLiteral("$VMBT_UNUSED"), QStringLiteral("u"))
                      + textProperty(5, QStringLiteral("$VMBT_CLIENT"), QStringLiteral("张三"))
                      + textProperty(6, QStringLiteral("Other"), QStringLiteral("o")) + numberProperty,
                  {}, {}}));

    PuoWordHelper helper;
    ASSERT_TRUE(helper.EmbedDocFile(letterhead, letter, kMarker)) << helper.GetLastError().toStdString();

    pelk::office::OoxmlPackage package;
    package.open(letterhead);
    const pelk::office::CustomProperties properties(package);
    QStringList pairs;
    for (const QString &name : properties.names())
        pairs.append(name + u'=' + properties.value(name).value_or(QString()));
    // In order: the receiving document's own (the client updated under its own name), then the carried
    // ones new to it as text; the property no "$VMBT_" field names stays behind.
    EXPECT_EQ(pairs.join(u';').toStdString(),
              QStringLiteral("$vmbt_client=张三;Keep=k;$VMBT_CASE_NAME=合同纠纷;$VMBT_CASE_NO=N-1;$VMBT_FEE=1200")
                  .toStdString());
    const QString custom = QString::fromUtf8(package.part(QStringLiteral("docProps/custom.xml")));
    // The list above shows 1200 as text whatever its stored type, so only the XML tells that the
    // i4 became an lpwstr.
    EXPECT_TRUE(custom.contains(QRegularExpression(QStringLiteral("<vt:lpwstr[^>]*>1200</vt:lpwstr>")))) << custom.toStdString();
}

// A later variable update reaches the embedded body: its fields and placeholders.
TEST(PuoWordHelperEmbedTest, LaterUpdatesFillTheEmbeddedBody)
{
    QTemporaryDir dir;
    const QString letterhead = dir.filePath(QStringLiteral("letterhead.docx"));
    const QString letter = dir.filePath(QStringLiteral("letter.docx"));
    ASSERT_TRUE(pelk::office::test::writeDocx(letterhead, DocxParts{para(kMarker) + para(QStringLiteral("%JZBH%")), {}, {}, {}}));
    // The letter has its own placeholder and a field with an old property value, so both ways of
    // filling are tested inside the chunk.
    ASSERT_TRUE(pelk::office::test::writeDocx(
        letter, DocxParts{para(QStringLiteral("案号 %JZBH%")) + field(QStringLiteral(" DOCPROPERTY $VMBT_CASE_NAME ")),
                          textProperty(2, QStringLiteral("$VMBT_CASE_NAME"), QStringLiteral("旧名")), {}, {}}));
    PuoWordHelper helper;
    ASSERT_TRUE(helper.EmbedDocFile(letterhead, letter, kMarker)) << helper.GetLastError().toStdString();

    PcuGeneralItems items;
    items.Add(QStringLiteral("$VMBT_CASE_NAME"), QStringLiteral("合同纠纷"));
    // The third argument is the placeholder in the text that this value replaces.
    items.Add(QStringLiteral("$VMBT_CASE_ID"), QStringLiteral("A-1"), QStringLiteral("%JZBH%"));
    ASSERT_TRUE(helper.UpdateDocVars(letterhead, items)) << helper.GetLastError().toStdString();

    // The letterhead's own placeholder is filled in the same call, and the chunk keeps its place.
    EXPECT_EQ(outline(letterhead).toStdString(), "[chunk]|A-1");
    const QString chunk = dir.filePath(QStringLiteral("chunk.docx"));
    // The chunk is a complete document inside the letterhead's package, so it is written out as a
    // file that OoxmlPackage can open.
    QFile out(chunk);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pelk::office::test::readZipEntry(letterhead, QStringLiteral("word/afchunk1.docx")));
    // Closing flushes the buffered bytes; the package opened next could otherwise read an
    // incomplete file.
    out.close();
    pelk::office::OoxmlPackage package;
    package.open(chunk);
    EXPECT_EQ(pelk::office::WordDocument(package).visibleText().toStdString(), "案号 A-1\n合同纠纷");
}

TEST(PuoWordHelperEmbedTest, AMissingInsertedFileLeavesTheDocumentUnchanged)
{
    QTemporaryDir dir;
    const QString letterhead = dir.filePath(QStringLiteral("letterhead.docx"));
    ASSERT_TRUE(pelk::office::test::writeDocx(letterhead, DocxParts{para(kMarker), {}, {}, {}}));
    const QByteArray before = readBytes(letterhead);
    PuoWordHelper helper;
    EXPECT_FALSE(helper.EmbedDocFile(letterhead, dir.filePath(QStringLiteral("missing.docx")), kMarker));
    // The message has to name the file that could not be used, not merely be non-empty.
    EXPECT_TRUE(helper.GetLastError().contains(QStringLiteral("missing.docx"))) << helper.GetLastError().toStdString();
    EXPECT_EQ(readBytes(letterhead), before);
}

} // namespace
