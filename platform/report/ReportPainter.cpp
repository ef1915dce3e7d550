// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportPainter.h"

#include "ReportEngine.h"

#include <QtGui/QImage>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <vector>

namespace pelk::report {

// Turns placed items into drawing calls and decides the order in which pages go out. Both paintAll
// forms end in one loop, which takes its page numbers from pageOrder() and hands each to paint().
// paint() works in millimetres, switching to measuring dots only for the words of a text, and
// gives the painter back in the state it came in.
ReportPainter::ReportPainter(ReportPages pages) : m_pages(std::move(pages)) {}

void ReportPainter::paint(qsizetype page, QPainter &painter) const
{
    const QPaintDevice *device = painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // At 96 dpi one millimetre becomes 96 / 25.4, about 3.78 device units; the painter must
    // already be active, since the resolution comes from its device.
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Millimetres from here on.
    painter.scale(device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4);
    const std::vector<ReportItem> items = m_pages.items(page);
    for (const ReportItem &item : items) {
        QPen pen(Qt::black, item.penWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (item.kind) {
        case ObjectKind::Line:
            painter.drawLine(item.line());
            break;
        case ObjectKind::Rect:
            painter.drawRect(item.box);
            break;
        case ObjectKind::Image: {
            const QImage image(item.text);
            // An image that cannot be loaded leaves its box empty and the rest of the page is
            // still painted.
            if (!image.isNull())
                painter.drawImage(item.box, image);
            break;
        }
        case ObjectKind::Text: {
            if (item.border)
                painter.drawRect(item.box);
            // The block of lines is placed as a whole: in a box 10 high, an extent of 4 starts 3
            // down for Middle and 6 down for Bottom.
            double top = item.box.top();
            if (item.valign == VAlign::Middle)
                top += (item.box.height() - item.extentHeight) / 2;
            else if (item.valign == VAlign::Bottom)
                top += item.box.height() - item.extentHeight;
            // This inner save keeps the clip, the shift and the dot scale from reaching the next
            // item. The clip is set before the shift because item.box is in page millimetres.
            painter.save();
            if (item.clipped)
                painter.setClipRect(item.box.adjusted(item.padding, 0, -item.padding, 0));
            painter.translate(item.box.left() + item.padding, top);
            // Text in the measuring dots, so that glyphs stand where they were measured.
            painter.scale(detail::MmPerDot, detail::MmPerDot);
            painter.setFont(detail::reportFont(item.fontFamily(), item.fontSize, item.bold, item.italic));
            for (qsizetype i = 0; i < item.lineCount(); ++i) {
                const double width = item.lineWidth(i);
                double x = 0;
                if (item.align == HAlign::Center)
                    x = (item.innerWidth() - width) / 2;
                else if (item.align == HAlign::Right)
                    x = item.innerWidth() - width;
                // drawText takes the baseline, hence the ascent: with a line height of 5 and an
                // ascent of 4 the lines stand at 4, 9 and 14. Dividing by MmPerDot cancels the
                // scale set above.
                const double y = i * item.lineHeight + item.ascent;
                painter.drawText(QPointF(x / detail::MmPerDot, y / detail::MmPerDot), item.lineText(i));
            }
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

bool ReportPainter::paintAll(QPagedPaintDevice &device, QPainter &painter, int copies) const
{
    Selection all;
    all.copies = copies;
    return paintAll(device, painter, all);
}

std::vector<qsizetype> ReportPainter::pageOrder(const Selection &selection) const
{
    const qsizetype count = m_pages.pageCount();
    // Turns 1-based, inclusive bounds into a 0-based, half-open range: pages 2 to 5 of 10 give
    // from = 1 and to = 5, so p runs from 1 to 4.
    const qsizetype from = selection.first > 0 ? std::min<qsizetype>(selection.first, count) - 1 : 0;
    const qsizetype to = selection.last > 0 ? std::min<qsizetype>(selection.last, count) : count;
    const int copies = std::max(1, selection.copies);
    std::vector<qsizetype> chosen;
    for (qsizetype p = from; p < to; ++p) {
        // Odd and even go by the printed number, not the index: p = 2 is page 3 and counts as odd.
        const int number = int(p + 1);
        if ((selection.set == PageSet::Odd && number % 2 == 0) || (selection.set == PageSet::Even && number % 2 != 0))
            continue;
        chosen.push_back(p);
    }
    std::vector<qsizetype> order;
    if (selection.collate) {
        for (int copy = 0; copy < copies; ++copy)
            order.insert(order.end(), chosen.begin(), chosen.end());
    } else {
        for (const qsizetype p : chosen)
            order.insert(order.end(), size_t(copies), p);
    }
    // Comes last, so it turns the copies round too: pages 3 and 5, twice and not collated, are 2 2
    // 4 4 as indexes and go out as 4 4 2 2.
    if (selection.reverse)
        std::reverse(order.begin(), order.end());
    return order;
}

bool ReportPainter::paintAll(QPagedPaintDevice &device, QPainter &painter, const Selection &selection) const
{
    bool first = true;
    for (const qsizetype p : pageOrder(selection)) {
        // The device already stands on its first page, so a new one is asked for only from the
        // second on. On a refusal the pages painted before it stay on the device.
        if (!first && !device.newPage())
            return false;
        first = false;
        paint(p, painter);
    }
    return true;
}

} // namespace pelk::report
