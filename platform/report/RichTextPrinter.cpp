// SPDX-License-Identifier: GPL-3.0-or-later
#include "RichTextPrinter.h"

#include "PelkError.h"
#include "RtfReader.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <memory>
#include <vector>

namespace pelk::report {

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("打印格式文本失败：") + what);
}

struct Line
{
    double top = 0, bottom = 0;
    QTextBlock block;
    int index = 0;
    QPointF origin; // of the line's block
};

// Every laid-out line of the document, top to bottom, in device pixels of the document's layout.
std::vector<Line> linesOf(QTextDocument &document)
{
    std::vector<Line> lines;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout *text = block.layout();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            lines.push_back({rect.top() + line.y(), rect.top() + line.y() + line.height(), block, i, rect.topLeft()});
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.top < b.top; });
    return lines;
}

void print(QPrinter &printer, QPainter &painter, const QTextDocument &text, qint32 leftMargin, qint32 topMargin,
           qint32 rightMargin, qint32 bottomMargin)
{
    if (text.isEmpty())
        return;
    // The margins are counted from the paper's edges; the painter's origin is the printable area's
    // corner unless the printer prints the full page, so the unprintable strip is taken off.
    const QPageLayout page = printer.pageLayout();
    const QRectF paper = page.fullRectPoints();
    const QPointF offset = printer.fullPage() ? QPointF() : page.paintRectPoints().topLeft();
    const double scaleX = printer.logicalDpiX() / 72.0;
    const double scaleY = printer.logicalDpiY() / 72.0;
    const QRectF draw(QPointF((leftMargin / 20.0 - offset.x()) * scaleX, (topMargin / 20.0 - offset.y()) * scaleY),
                      QPointF((paper.width() - rightMargin / 20.0 - offset.x()) * scaleX,
                              (paper.height() - bottomMargin / 20.0 - offset.y()) * scaleY));
    if (draw.width() <= 0 || draw.height() <= 0)
        fail(QStringLiteral("页边距占满了纸张。"));
    // A queue is named: the chart's own page may have gone to it already.
    const QString queue = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    const QString printerText = queue.isEmpty() ? QStringLiteral("打印机") : QStringLiteral("打印机“%1”").arg(queue);
    if (!painter.isActive() && !painter.begin(&printer))
        fail(printerText + QStringLiteral("无法开始打印。"));

    std::unique_ptr<QTextDocument> document(text.clone());
    document->documentLayout()->setPaintDevice(&printer);
    document->setDocumentMargin(0);
    document->setTextWidth(draw.width());
    const std::vector<Line> lines = linesOf(*document);

    painter.save();
    painter.resetTransform();
    size_t next = 0;
    bool firstPage = true;
    while (next < lines.size()) {
        const double pageTop = lines[next].top;
        size_t end = next;
        while (end < lines.size() && lines[end].bottom - pageTop <= draw.height() + 1e-6)
            ++end;
        // A page that takes no text would repeat for ever.
        if (end == next) {
            painter.restore();
            fail(QStringLiteral("打印区域容不下一行文字。"));
        }
        if (!firstPage && !printer.newPage()) {
            painter.restore();
            fail(printerText + QStringLiteral("不接受新的一页。"));
        }
        firstPage = false;
        // Line by line, so that no line of the next page is drawn (and read out of the PDF) here.
        painter.save();
        painter.translate(draw.left(), draw.top() - pageTop);
        for (size_t i = next; i < end; ++i)
            lines[i].block.layout()->lineAt(lines[i].index).draw(&painter, lines[i].origin);
        painter.restore();
        next = end;
    }
    painter.restore();
}

} // namespace

bool RichTextPrinter::PrintRichText(QPrinter &printer, QPainter &painter, const QTextDocument &text,
                                    qint32 leftMargin, qint32 topMargin, qint32 rightMargin, qint32 bottomMargin,
                                    QString *error, bool bEndOnFailure)
{
    bool ok = true;
    try {
        print(printer, painter, text, leftMargin, topMargin, rightMargin, bottomMargin);
    } catch (...) {
        ok = false;
        if (error)
            *error = pelk::Error::current().description();
    }
    // The job ends here, after a failure too unless the caller aborts it: the caller's pages and
    // what was printed go out.
    if (painter.isActive() && (ok || bEndOnFailure))
        painter.end();
    if (ok && error)
        error->clear();
    return ok;
}

bool RichTextPrinter::PrintRtf(QPrinter &printer, QPainter &painter, const QByteArray &rtf, qint32 leftMargin,
                               qint32 topMargin, qint32 rightMargin, qint32 bottomMargin, QString *error)
{
    QTextDocument document;
    try {
        richtext::RtfReader::read(rtf, document);
    } catch (...) {
        if (error)
            *error = pelk::Error::current().description();
        if (painter.isActive())
            painter.end();
        return false;
    }
    return PrintRichText(printer, painter, document, leftMargin, topMargin, rightMargin, bottomMargin, error);
}

} // namespace pelk::report
