// SPDX-License-Identifier: GPL-3.0-or-later
// Rich text printed to PDF files inside margins from the paper's edge, page after page, read back
// with pdftotext.
#include "ReportTestSupport.h"
#include "RichTextPrinter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

using namespace pelk::report;

namespace {

constexpr qint32 Inch = 1440; // twips

// RTF of the paragraphs as an editor writes it: the report face, CJK as \uN with a "?" fallback.
QByteArray rtfOf(const QStringList &paragraphs)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0 AR PL UMing CN;}}\\f0\\fs24 ";
    for (const QString &p : paragraphs) {
        for (const QChar c : p) {
            if (c.unicode() < 128)
                out += char(c.unicode());
            else
                out += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
        }
        out += "\\par\n";
    }
    return out + '}';
}

QStringList paragraphs(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(QStringLiteral("第%1段：委托人民事纠纷备注").arg(i));
    return list;
}

struct PdfPrinter
{
    explicit PdfPrinter(const QString &name, double stripPoints = 0)
        : path(QDir(test::outputFolder()).filePath(name + QStringLiteral(".pdf"))), printer(QPrinter::HighResolution)
    {
        QFile::remove(path);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // A printer with an unprintable strip: the painter's origin is the printable area's corner.
        printer.setFullPage(stripPoints == 0);
        printer.setPageMargins(QMarginsF(stripPoints, stripPoints, stripPoints, stripPoints), QPageLayout::Point);
    }
    // What the chart window prints before the text, on the first page.
    void printChart(QPainter &painter)
    {
        ASSERT_TRUE(painter.begin(&printer));
        QFont font(QStringLiteral("AR PL UMing CN"));
        font.setPointSize(20);
        painter.setFont(font);
        // Below the text's bottom margin, where the text never reaches.
        painter.drawText(QPointF(printer.logicalDpiX() * 3, printer.logicalDpiY() * 11.3), QStringLiteral("收费统计图"));
    }
    QString path;
    QPrinter printer;
};

} // namespace

TEST(RichTextPrinterTest, AnEmptyTextAddsNoPage)
{
    QTextDocument empty;
    {
        // After the caller's chart: the job ends with the chart's page only.
        PdfPrinter out(QStringLiteral("richtext-empty-after-chart"));
        QPainter painter;
        out.printChart(painter);
        QString error = QStringLiteral("stale");
        EXPECT_TRUE(RichTextPrinter::PrintRichText(out.printer, painter, empty, Inch, Inch, Inch, Inch, &error));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_FALSE(painter.isActive());
        const test::PdfReadBack pdf = test::readPdf(out.path, QStringLiteral("richtext-empty-after-chart"));
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        ASSERT_EQ(pdf.pageTexts.size(), 1);
        EXPECT_TRUE(pdf.pageTexts[0].contains(QStringLiteral("收费统计图")));
    }
    {
        // Nothing printed before and nothing to print: no job at all.
        PdfPrinter out(QStringLiteral("richtext-empty"));
        QPainter painter;
        EXPECT_TRUE(RichTextPrinter::PrintRichText(out.printer, painter, empty, Inch, Inch, Inch, Inch));
        EXPECT_FALSE(painter.isActive());
        EXPECT_FALSE(QFileInfo::exists(out.path));
    }
}

TEST(RichTextPrinterTest, PrintsPageAfterPageInTheCallersJob)
{
    const struct
    {
        const char *name;
        int paragraphs;
        int pages;
    } cases[] = {{"richtext-one-page", 3, 1}, {"richtext-three-pages", 130, 3}};
    for (const auto &c : cases) {
        PdfPrinter out(QString::fromLatin1(c.name));
        QPainter painter;
        out.printChart(painter);
        QString error;
        ASSERT_TRUE(RichTextPrinter::PrintRtf(out.printer, painter, rtfOf(paragraphs(c.paragraphs)), Inch, Inch, Inch, Inch,
                                              &error))
            << c.name << ": " << error.toStdString();
        EXPECT_FALSE(painter.isActive()) << c.name;
        const test::PdfReadBack pdf = test::readPdf(out.path, QString::fromLatin1(c.name));
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        ASSERT_EQ(pdf.pageTexts.size(), c.pages) << c.name;
        EXPECT_TRUE(pdf.pageTexts[0].contains(QStringLiteral("收费统计图"))) << c.name;
        EXPECT_EQ(test::firstRadicalOrCompatibility(pdf.text()), QString()) << c.name;
        // Every paragraph once, whole, in order; none cut at a page end.
        const QStringList lines = pdf.text().split(QRegularExpression(QStringLiteral("[\\n\\f]")), Qt::SkipEmptyParts);
        QStringList printed;
        for (const QString &line : lines)
            if (line.startsWith(u'第'))
                printed.append(line.trimmed());
        EXPECT_EQ(printed, paragraphs(c.paragraphs)) << c.name;
        for (int p = 1; p < c.pages; ++p)
            EXPECT_TRUE(pdf.pageTexts[p].trimmed().startsWith(u'第')) << c.name << " page " << p + 1;
    }
}

TEST(RichTextPrinterTest, MarginsAreCountedFromThePaperEdge)
{
    // One inch from the edge, with and without a quarter-inch unprintable strip.
    for (const double strip : {0.0, 18.0}) {
        const QString name = QStringLiteral("richtext-margin-%1").arg(int(strip));
        PdfPrinter out(name, strip);
        QPainter painter;
        QTextDocument text;
        text.setDefaultFont(QFont(QStringLiteral("AR PL UMing CN"), 12));
        text.setPlainText(QStringLiteral("边距测试"));
        QString error;
        ASSERT_TRUE(RichTextPrinter::PrintRichText(out.printer, painter, text, Inch, Inch, Inch, Inch, &error))
            << error.toStdString();
        QString readError;
        const QList<test::PdfWord> words = test::readWords(out.path, &readError);
        ASSERT_EQ(words.size(), 1) << readError.toStdString();
        EXPECT_EQ(words[0].text, QStringLiteral("边距测试"));
        EXPECT_NEAR(words[0].xMin, 72.0, 1.0) << "strip " << strip;
        // The line's top is the margin; the glyphs' box starts a little below it.
        EXPECT_GE(words[0].yMin, 72.0 - 1.0) << "strip " << strip;
        EXPECT_LE(words[0].yMin, 72.0 + 6.0) << "strip " << strip;
    }
}

TEST(RichTextPrinterTest, ADrawAreaTooSmallForOneLineEndsTheJobWithAnError)
{
    PdfPrinter out(QStringLiteral("richtext-too-small"));
    QPainter painter;
    out.printChart(painter);
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("AR PL UMing CN"), 12));
    text.setPlainText(QStringLiteral("放不下的一行"));
    // A4 is 16,838 twips high: top and bottom margins leave 100 twips (5 points) for a 12-point line.
    const qint32 top = 8000;
    const qint32 bottom = 16838 - top - 100;
    QString error;
    EXPECT_FALSE(RichTextPrinter::PrintRichText(out.printer, painter, text, Inch, top, Inch, bottom, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("容不下一行"))) << error.toStdString();
    EXPECT_FALSE(painter.isActive());
    const test::PdfReadBack pdf = test::readPdf(out.path, QStringLiteral("richtext-too-small"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pageTexts.size(), 1);
    EXPECT_TRUE(pdf.pageTexts[0].contains(QStringLiteral("收费统计图")));
    EXPECT_FALSE(pdf.pageTexts[0].contains(QStringLiteral("放不下")));
    // Margins that cross leave no room at all.
    PdfPrinter crossed(QStringLiteral("richtext-crossed"));
    QPainter other;
    EXPECT_FALSE(RichTextPrinter::PrintRichText(crossed.printer, other, text, 6 * Inch, Inch, 6 * Inch, Inch, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("页边距占满"))) << error.toStdString();
    EXPECT_FALSE(other.isActive());
    EXPECT_FALSE(QFileInfo::exists(crossed.path));
}
