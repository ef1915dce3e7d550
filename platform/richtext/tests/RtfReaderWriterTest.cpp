// SPDX-License-Identifier: GPL-3.0-or-later
// RTF to a QTextDocument and back: the supported set round-trips, RTF of other writers reads into
// that set, and what does not fit is reported.
#include "RtfReader.h"
#include "RtfWriter.h"

#include "Gb18030.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <functional>

using pelk::richtext::RtfDropped;
using pelk::richtext::RtfReader;
using pelk::richtext::RtfWriter;

namespace {

// One line per block: its alignment, then each run as [text|font|size|b i u|colour].
QStringList Describe(const QTextDocument &document)
{
    // A centred block with one run reads "C[A|Courier|14|biu|#0000ff]"; an empty block is its
    // letter alone.
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Whatever is not centred, justified or right counts as left, so a block that sets no
        // alignment equals one set to the left.
        QString line = a & Qt::AlignHCenter ? QStringLiteral("C")
                       : a & Qt::AlignJustify ? QStringLiteral("J")
                       : a & Qt::AlignRight   ? QStringLiteral("R")
                                              : QStringLiteral("L");
        // Runs of equal format count as one, however the document split them.
        QString text;
        QString format;
        const auto endRun = [&] {
            // Both arguments go in with a single call, so a "%2" inside the text is not taken for
            // a place to fill.
            if (!text.isEmpty())
                line += QStringLiteral("[%1|%2]").arg(text, format);
            text.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            const QString thisFormat =
                QStringLiteral("%1|%2|%3%4%5|%6")
                    .arg(families.value(0))
                    .arg(f.fontPointSize())
                    .arg(f.fontWeight() >= QFont::Bold ? QStringLiteral("b") : QString(),
                         f.fontItalic() ? QStringLiteral("i") : QString(),
                         f.fontUnderline() ? QStringLiteral("u") : QString(),
                         f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto") : f.foreground().color().name());
            // The run is closed before format takes the new value, because endRun() writes the
            // format of the text gathered so far. At the first fragment text is still empty and
            // nothing is written.
            if (thisFormat != format)
                endRun();
            format = thisFormat;
            // U+2028 is the line break inside a block; shown as <br>, it stays visible in the
            // expected strings.
            text += it.fragment().text().replace(QChar(0x2028), QStringLiteral("<br>"));
        }
        // No change of format follows the last run, so it is closed here.
        endRun();
        lines.append(line);
    }
    return lines;
}

// The flags are any of the letters b, i and u. An invalid colour, the default, leaves the
// foreground unset, which Describe() shows as "auto" and RtfWriter writes without \cf.
QTextCharFormat Format(const QString &font, double size, const QString &flags = {}, const QColor &color = {})
{
    QTextCharFormat f;
    f.setFontFamilies({font});
    f.setFontPointSize(size);
    f.setFontWeight(flags.contains(u'b') ? QFont::Bold : QFont::Normal);
    f.setFontItalic(flags.contains(u'i'));
    f.setFontUnderline(flags.contains(u'u'));
    if (color.isValid())
        f.setForeground(color);
    return f;
}

struct Run
{
    QString text;
    QTextCharFormat format;
};

// An empty list of runs stands for an empty paragraph.
struct Paragraph
{
    Qt::Alignment alignment;
    QList<Run> runs;
};

// Expects a new document, as the cursor starts at its beginning and nothing is cleared.
void Build(QTextDocument &document, const QList<Paragraph> &paragraphs)
{
    QTextCursor cursor(&document);
    bool first = true;
    for (const Paragraph &p : paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(p.alignment);
        // A new document already has one block. The first paragraph takes it over; inserting a
        // block here too would leave an empty one at the top.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const Run &run : p.runs)
            cursor.insertText(run.text, run.format);
    }
}

QByteArray ReadFixture(const char *name)
{
    QFile file(QStringLiteral(PELK_RICHTEXT_TESTDATA "/") + QLatin1String(name));
    // ASSERT_TRUE needs a function returning void, so a file that does not open is recorded as a
    // failure and the function goes on to return no bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

// Compares through Describe() and not fragment by fragment, since two documents may split the same
// run differently. Writing the read document again must give identical bytes, which also pins the
// order of the font and colour tables.
TEST(RtfReaderWriter, TheSupportedSetRoundTrips)
{
    const QString song = QStringLiteral("宋体");
    struct Row
    {
        const char *name;
        QList<Paragraph> paragraphs;
    };
    // Each row aims at one rule of the writer: 10.5 points need the half-point unit, black must
    // stay apart from automatic, an empty paragraph must keep its alignment, and a font name
    // holding a semicolon, braces and a backslash must not break the table. The characters outside
    // ASCII cover fallbacks of different lengths and surrogate pairs.
    const Row rows[] = {
        {"plain ASCII", {{Qt::AlignLeft, {{QStringLiteral("Hello, world"), Format(QStringLiteral("Arial"), 12)}}}}},
        {"fonts and sizes, 10.5 and 14 points",
         {{Qt::AlignLeft,
           {{QStringLiteral("甲方"), Format(song, 10.5)}, {QStringLiteral(" Arial "), Format(QStringLiteral("Arial"), 14)},
            {QStringLiteral("黑体"), Format(QStringLiteral("黑体"), 72)}}}}},
        {"bold, italic, underline and their mix",
         {{Qt::AlignLeft,
           {{QStringLiteral("b"), Format(song, 12, QStringLiteral("b"))},
            {QStringLiteral("i"), Format(song, 12, QStringLiteral("i"))},
            {QStringLiteral("u"), Format(song, 12, QStringLiteral("u"))},
            {QStringLiteral("biu"), Format(song, 12, QStringLiteral("biu"))}}}}},
        {"colours, black and automatic apart",
         {{Qt::AlignLeft,
           {{QStringLiteral("红"), Format(song, 12, {}, QColor(255, 0, 0))},
            {QStringLiteral("黑"), Format(song, 12, {}, QColor(0, 0, 0))},
            {QStringLiteral("自动"), Format(song, 12)},
            {QStringLiteral("红2"), Format(song, 9, {}, QColor(255, 0, 0))}}}}},
        {"alignment per paragraph, an empty paragraph kept",
         {{Qt::AlignLeft, {{QStringLiteral("左"), Format(song, 12)}}},
          {Qt::AlignHCenter, {{QStringLiteral("中"), Format(song, 12)}}},
          {Qt::AlignRight, {{QStringLiteral("右"), Format(song, 12)}}},
          {Qt::AlignHCenter, {}},
          {Qt::AlignJustify, {{QStringLiteral("两端"), Format(song, 12)}}}}},
        {"line breaks, tabs, no-break space and RTF's own characters",
         {{Qt::AlignLeft,
           {{QStringLiteral("一行") + QChar(0x2028) + QStringLiteral("二行\t{a}\\b") + QChar(0x00A0) + u'c',
             Format(song, 12)}}}}},
        {"characters beyond GB2312 and beyond 16 bits",
         {{Qt::AlignLeft,
           {{QStringLiteral("€ é 𠀀 镕 ㈱ 😀 end"), Format(QStringLiteral("Noto Sans"), 11)}}}}},
        {"a font name with separators and CJK", {{Qt::AlignLeft, {{QStringLiteral("x"), Format(QStringLiteral("A;B{}\\ 仿宋"), 12)}}}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTextDocument original;
        Build(original, row.paragraphs);
        const QByteArray rtf = RtfWriter::write(original);
        // Readers without Unicode see the GB18030 bytes; the file itself is plain ASCII.
        for (const char c : rtf)
            ASSERT_LT(uchar(c), 0x80) << rtf.toStdString();
        QTextDocument back;
        // Everything in these rows belongs to the supported set, so nothing may be reported as
        // dropped.
        EXPECT_EQ(RtfReader::read(rtf, back), QList<RtfDropped>());
        EXPECT_EQ(Describe(back), Describe(original)) << rtf.toStdString();
        // And once more: what the writer makes of its own reading is the same file.
        EXPECT_EQ(RtfWriter::write(back), rtf);
    }
}

TEST(RtfReaderWriter, OtherWritersRtfReadsIntoTheSupportedSet)
{
    const QByteArray zhong = pelk::richtext::Gb18030::encode(QStringLiteral("中"));
    // The rows below spell 中 as \'d6\'d0; this ties those bytes to the encoder and stops the test
    // if they differ.
    ASSERT_EQ(zhong, QByteArray("\xD6\xD0"));
    struct Row
    {
        const char *name;
        QByteArray rtf;
        QStringList blocks;
        // Left out in rows where nothing is to be reported.
        QList<RtfDropped> dropped{};
    };
    const Row rows[] = {
        {"GB18030 bytes in \\ansicpg936, the font's charset counts too",
         "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
         "\\f0\\fs21 \\'d6\\'d0\\'ce\\'c4\\par}",
         {QStringLiteral("L[中文|宋体|10.5||auto]")}},
        {"\\uN with one fallback byte (LibreOffice's \\'3f)",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\u20013\\'3f\\u25991?x\\par}",
         {QStringLiteral("L[中文x|Arial|12||auto]")}},
        {"\\uc2 skips two bytes, \\uc0 none, a group restores \\uc",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\uc2\\u20013\\'d6\\'d0}\\u25991?{\\uc0\\u25991}!\\par}",
         {QStringLiteral("L[中文文!|Arial|12||auto]")}},
        {"negative \\uN above U+7FFF and a surrogate pair",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\u-3913?\\u-10179?\\u-8704?\\par}",
         {QStringLiteral("L[") + QChar(0xF0B7) + QStringLiteral("😀|Arial|12||auto]")}},
        {"\\plain, \\b0, \\ulnone, \\cf0 and \\pard reset",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}{\\colortbl;\\red0\\green0\\blue255;}"
         "\\qc\\f1\\fs28\\b\\i\\ul\\cf1 A\\b0\\ulnone\\cf0 B\\plain C\\par\\pard D\\par}",
         {QStringLiteral("C[A|Courier|14|biu|#0000ff][B|Courier|14|i|auto][C|Arial|12||auto]"),
          QStringLiteral("L[D|Arial|12||auto]")}},
        {"the last paragraph mark adds no block; two marks make an empty one",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a\\par\\par b\\line c\\tab d\\par}",
         {QStringLiteral("L[a|Arial|12||auto]"), QStringLiteral("L"),
          QStringLiteral("L[b<br>c\td|Arial|12||auto]")}},
        {"unknown and ignorable destinations are skipped quietly",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\info{\\title T}}{\\*\\unknown x}{\\*\\generator g;}"
         "\\f0 text\\par}",
         {QStringLiteral("L[text|Arial|12||auto]")}},
        {"a picture, a header and a field are reported; the field's result stays",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\header h}\\f0 a{\\pict\\pngblip 89504e47}"
         "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}",
         {QStringLiteral("L[a7|Arial|12||auto]")},
         {RtfDropped::Pictures, RtfDropped::Fields, RtfDropped::HeadersFooters}},
        {"strike-through, indents and page setup are reported; zero values are not",
         "{\\rtf1\\ansi\\paperw11906\\margl1800{\\fonttbl{\\f0 Arial;}}\\f0\\li0\\sa0 a\\strike b\\strike0\\li720 c\\par}",
         {QStringLiteral("L[abc|Arial|12||auto]")},
         {RtfDropped::PageSetup, RtfDropped::Indents, RtfDropped::OtherCharacterFormats}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTextDocument document;
        // The order is that of the enumeration and not of the file: in the row with the header,
        // \header comes first in the bytes but HeadersFooters last in the list.
        EXPECT_EQ(RtfReader::read(row.rtf, document), row.dropped);
        EXPECT_EQ(Describe(document), row.blocks);
    }
}

TEST(RtfReaderWriter, DamagedOrForeignBytesAreRefusedAndLeaveTheDocumentEmpty)
{
    // In turn: no bytes at all, text without an RTF opening, a group that is never closed, \'
    // followed by one hex digit and a space, and a group whose first word is not \rtf.
    const QByteArray rows[] = {
        "",
        "plain text, no RTF",
        "{\\rtf1\\ansi open group",
        "{\\rtf1\\ansi bad \\'4 hex}",
        "{\\html1 x}",
    };
    for (const QByteArray &rtf : rows) {
        SCOPED_TRACE(rtf.toStdString());
        QTextDocument document;
        // Content from before the call makes the last check meaningful: a failed read must clear
        // it, and a document that was empty from the start could not show that.
        document.setPlainText(QStringLiteral("previous content"));
        EXPECT_THROW(RtfReader::read(rtf, document), pelk::Error);
        EXPECT_TRUE(document.isEmpty());
    }
}

TEST(RtfReaderWriter, LibreOfficeFilesReadWithTheirTablesReported)
{
    struct Row
    {
        const char *file;
        QStringList texts;
        QList<RtfDropped> dropped;
    };
    // The text of a table survives without its form: every table row becomes one block with a tab
    // between its cells, as in "项目\t金额".
    const Row rows[] = {
        {"libreoffice-table.rtf",
         {QStringLiteral("委托合同"), QStringLiteral("甲方：张三"), QStringLiteral("项目\t金额"),
          QStringLiteral("律师费\t5000"), QStringLiteral("签字")},
         {RtfDropped::Tables, RtfDropped::PageSetup}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        QTextDocument document;
        const QList<RtfDropped> dropped = RtfReader::read(ReadFixture(row.file), document);
        // toPlainText() puts a line feed between blocks, so each entry of texts is one block.
        EXPECT_EQ(document.toPlainText().split(u'\n'), row.texts);
        EXPECT_EQ(dropped, row.dropped);
        // The title is centred and bold, the party's name italic.
        const QTextBlock title = document.begin();
        // The mask leaves vertical flags out of the comparison.
        EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // Looks at the first run of the title only.
        EXPECT_EQ(title.begin().fragment().charFormat().fontWeight(), QFont::Bold);
        // The second block, "甲方：张三".
        const QTextBlock party = title.next();
        // Stays false unless a fragment holds exactly the name. The check therefore fails too when
        // the name shares a fragment with the text before it, which would mean that the italic
        // format had spread or was lost.
        bool italic = false;
        for (auto it = party.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == QStringLiteral("张三"))
                italic = it.fragment().charFormat().fontItalic();
        EXPECT_TRUE(italic);
    }
}
