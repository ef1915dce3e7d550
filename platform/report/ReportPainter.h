// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"
#include "ReportPages.h"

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
    // Every page copies times over (collated), a new page between them; the painter is active on the
    // device. Answers false when the device refuses a new page.
    bool paintAll(QPagedPaintDevice &device, QPainter &painter, int copies = 1) const;

private:
    ReportPages m_pages;
};

} // namespace pelk::report
