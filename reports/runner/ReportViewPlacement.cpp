// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportViewPlacement.h"

#include "ReportView.h"

#include <QtWidgets/QGraphicsView>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtWidgets/QScrollBar>

namespace ReportViewPlacement {

void ShowCurrentPageFromTop(pelk::report::ReportView &cView)
{
    const int page = cView.currentPage();
    if (page > 1) {
        // Leaving the page and coming back scrolls to its top.
        cView.setCurrentPage(page - 1);
        cView.setCurrentPage(page);
        return;
    }
    if (auto *graphics = cView.previewWidget()->findChild<QGraphicsView *>())
        graphics->verticalScrollBar()->setValue(graphics->verticalScrollBar()->minimum());
}

} // namespace ReportViewPlacement
