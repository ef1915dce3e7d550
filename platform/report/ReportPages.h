// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"
#include "ReportLayout.h"

#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <memory>
#include <vector>

namespace pelk::report {

// One line of a wrapped text: a slice of the item's text and its measured width in millimetres.
struct ReportTextLine
{
    qint32 start = 0;
    qint32 length = 0;
    float width = 0;
};

// One placed object of a page, in millimetres from the paper's top left corner. A text item carries
// its words broken into lines as they are painted and their measured extent, so that a test can prove
// that no text reaches out of its box. Kept small: a report of many rows holds one per cell.
struct PELK_REPORT_EXPORT ReportItem
{
    // A line's box is the rectangle its two ends span.
    QRectF box;
    // A text's words; an image's resource path.
    QString text;
    // More than one line only; a single line is the whole text, as wide as the extent.
    std::vector<ReportTextLine> lines;
    float extentWidth = 0;  // the measured size of the painted lines
    float extentHeight = 0;
    float lineHeight = 0;   // millimetres
    float ascent = 0;       // millimetres
    float fontSize = 0;     // points, after any shrinking to fit the box
    float penWidth = 0.2f;
    float padding = 0;      // millimetres kept free left and right inside the box
    ObjectKind kind = ObjectKind::Text;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    quint8 face = 0;        // 0 AR PL UMing CN, 1 WenQuanYi Zen Hei
    bool bold = false;
    bool italic = false;
    bool border = false;
    bool rising = false;    // a line from the box's bottom left to its top right corner
    // A text that does not fit its box at the smallest size: painted cut at the box.
    bool clipped = false;

    QSizeF extent() const { return QSizeF(extentWidth, extentHeight); }
    // The width the lines may take: the box less the padding.
    double innerWidth() const { return box.width() - 2.0 * padding; }
    void setExtent(QSizeF size)
    {
        extentWidth = float(size.width());
        extentHeight = float(size.height());
    }
    QLineF line() const
    {
        return rising ? QLineF(box.bottomLeft(), box.topRight()) : QLineF(box.topLeft(), box.bottomRight());
    }
    QString fontFamily() const;
    qsizetype lineCount() const { return lines.empty() ? (text.isEmpty() ? 0 : 1) : qsizetype(lines.size()); }
    QString lineText(qsizetype i) const;
    double lineWidth(qsizetype i) const;
};

// A report laid out into pages of placed items, with no device: what the painter draws and what the
// tests read. The pages keep which bands each holds, and the rows; copies share them.
class PELK_REPORT_EXPORT ReportPages
{
public:
    ReportPages();
    ~ReportPages();
    ReportPages(const ReportPages &);
    ReportPages &operator=(const ReportPages &);

    bool isNull() const;
    qsizetype pageCount() const;
    // The paper in millimetres, in the report's orientation.
    QSizeF paperSize() const;
    Orientation orientation() const;
    QString paperName() const;
    // The margins as a rectangle: the area every item stays inside.
    QRectF bodyRect() const;
    // The items of a page (0-based), made from the page's bands when first asked for and kept while the
    // report is short; an empty list outside the pages.
    std::vector<ReportItem> items(qsizetype page) const;
    // The page's texts in painting order, one per item, for tests and for searching.
    QStringList texts(qsizetype page) const;

    struct Data;
    explicit ReportPages(std::shared_ptr<const Data> data);

private:
    std::shared_ptr<const Data> m_data;
};

} // namespace pelk::report
