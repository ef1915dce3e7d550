// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"

#include <QtWidgets/QWidget>

#include <memory>

class QAction;
class QPageLayout;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace pelk::report {

class ReportDocument;

// The report on screen: the pages as they print, with zoom, page navigation and print. The view
// shows a document it does not own; the document must outlive it or be taken away first.
class PELK_REPORT_EXPORT ReportView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportView(QWidget *parent = nullptr);
    ~ReportView() override;

    // Shows the document (laid out now); nullptr shows nothing. False, with the document's
    // lastError(), when it cannot be laid out.
    bool setReport(ReportDocument *document);
    ReportDocument *report() const { return m_document; }

    int pageCount() const;
    int currentPage() const; // 1-based
    void setCurrentPage(int page);
    double zoomFactor() const;
    void setZoomFactor(double factor);
    void zoomIn();
    void zoomOut();
    void fitToWidth();

    // Asks for a printer, pages, copies and collation and prints on it; false when cancelled or
    // failed, a failure told in a message box.
    bool printWithDialog();
    // The paper the preview shows: the report's, not the default printer's.
    QPageLayout previewPageLayout() const;

    QPrintPreviewWidget *previewWidget() const { return m_preview; }

Q_SIGNALS:
    void printed();

private:
    void paintRequested(QPrinter *printer);
    void updatePageLabel();

    ReportDocument *m_document = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QToolBar *m_toolBar = nullptr;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
};

} // namespace pelk::report
