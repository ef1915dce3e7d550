// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"
#include "ReportPages.h"

#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace pelk::report {

// Draws laid-out pages on any device: the screen's preview, a printer, a PDF writer. The painter's
// origin is the paper's top left corner (a printer in full-page mode, a PDF writer without margins).
class PELK_REPORT_EXPORT ReportPainter
{
public:
    explicit ReportPainter(ReportPages pages);

    // One page (0-based) at the device's resolution.
    void paint(qsizetype page, QPainter &painter) const;
    // Which pages go out and how often: pages from to last (1-based, 0 for every page), of them those
    // of the page set (odd or even page numbers), copies times, collated (1 2 3 1 2 3) or each page's
    // copies together (1 1 2 2 3 3); reversed, last page first (3 2 1 3 2 1, 3 3 2 2 1 1). The pages
    // are chosen first, then ordered.
    enum class PageSet { All, Odd, Even };
    struct Selection
    {
        int first = 0;
        int last = 0;
        PageSet set = PageSet::All;
        int copies = 1;
        bool collate = true;
        bool reverse = false;
    };

    // The chosen pages (0-based) in the order they go out; empty when the selection holds none.
    std::vector<qsizetype> pageOrder(const Selection &selection) const;
    // The chosen pages, a new page between them; the painter is active on the device. Answers false
    // when the device refuses a new page.
    bool paintAll(QPagedPaintDevice &device, QPainter &painter, int copies = 1) const;
    bool paintAll(QPagedPaintDevice &device, QPainter &painter, const Selection &selection) const;

private:
    ReportPages m_pages;
};

} // namespace pelk::report
