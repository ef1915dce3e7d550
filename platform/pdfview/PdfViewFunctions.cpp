// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point a window resolves by name after loading this library for its first PDF page.
#include "PdfViewFunctions.h"

#include "PelkPdfViewExport.h"

#include <QtPdf/QPdfDocument>
#include <QtPdfWidgets/QPdfView>

namespace pelk::pdfview {
namespace {

QWidget *create(QWidget *parent)
{
    try {
        auto *view = new QPdfView(parent);
        // The document belongs to the view: it goes with it.
        view->setDocument(new QPdfDocument(view));
        view->setPageMode(QPdfView::PageMode::MultiPage);
        view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        return view;
    } catch (...) {
        return nullptr;
    }
}

QPdfDocument *documentOf(QWidget *view)
{
    auto *pdf = qobject_cast<QPdfView *>(view);
    return pdf ? pdf->document() : nullptr;
}

const PdfViewFunctions functions{
    create,
    [](QWidget *view, const QString &sFile) {
        QPdfDocument *document = documentOf(view);
        return document && document->load(sFile) == QPdfDocument::Error::None;
    },
    [](QWidget *view) {
        if (QPdfDocument *document = documentOf(view))
            document->close();
    },
};

} // namespace
} // namespace pelk::pdfview

extern "C" PELK_PDF_VIEW_EXPORT const pelk::pdfview::PdfViewFunctions *pelk_pdf_view_functions()
{
    return &pelk::pdfview::functions;
}
