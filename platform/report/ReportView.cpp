// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportView.h"

#include "PrintToPdf.h"
#include "ReportDocument.h"
#include "ReportPainter.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace pelk::report {

ReportView::ReportView(QWidget *parent)
    : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportView"));
    m_printer->setFullPage(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbReportView"));
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("pvReport"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    const auto add = [&](const char *name, const QString &text, QStyle::StandardPixmap icon, auto slot) {
        // The desktop's print icon where its theme has one, else the program's own: the style has
        // none (its nearest is a floppy disk, which reads as saving).
        const QIcon standard = style()->standardIcon(icon);
        QAction *action = m_toolBar->addAction(
            qstrcmp(name, "actPrint") == 0
                ? QIcon::fromTheme(QStringLiteral("document-print"), QIcon(QStringLiteral(":/report/print.xpm")))
                : standard,
            text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("actPrint", QStringLiteral("打印"), QStyle::SP_FileIcon, [this] { printWithDialog(); });
    m_toolBar->addSeparator();
    add("actFirstPage", QStringLiteral("首页"), QStyle::SP_MediaSkipBackward, [this] { setCurrentPage(1); });
    add("actPreviousPage", QStringLiteral("上一页"), QStyle::SP_MediaSeekBackward,
        [this] { setCurrentPage(currentPage() - 1); });
    m_toolBar->addWidget(m_pageLabel);
    add("actNextPage", QStringLiteral("下一页"), QStyle::SP_MediaSeekForward,
        [this] { setCurrentPage(currentPage() + 1); });
    add("actLastPage", QStringLiteral("末页"), QStyle::SP_MediaSkipForward, [this] { setCurrentPage(pageCount()); });
    m_toolBar->addSeparator();
    add("actZoomIn", QStringLiteral("放大"), QStyle::SP_ArrowUp, [this] { zoomIn(); });
    add("actZoomOut", QStringLiteral("缩小"), QStyle::SP_ArrowDown, [this] { zoomOut(); });
    add("actFitWidth", QStringLiteral("适合宽度"), QStyle::SP_TitleBarMaxButton, [this] { fitToWidth(); });
    layout->addWidget(m_toolBar);
    layout->addWidget(m_preview, 1);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportView::paintRequested);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportView::updatePageLabel);
    updatePageLabel();
}

ReportView::~ReportView() = default;

bool ReportView::setReport(ReportDocument *document)
{
    m_document = document;
    bool ok = true;
    if (m_document) {
        const ReportPages pages = m_document->layOut();
        ok = !pages.isNull();
        // The layout's own paper, whatever the default printer holds: a Letter printer would cut an
        // A4 page's foot off.
        if (ok)
            m_printer->setPageLayout(ReportDocument::pageLayout(pages));
    }
    m_preview->updatePreview();
    updatePageLabel();
    return ok;
}

void ReportView::paintRequested(QPrinter *printer)
{
    if (!m_document)
        return;
    const ReportPages pages = m_document->layOut();
    if (pages.isNull())
        return;
    // The preview's printer is already started: only the pages are drawn on it.
    QPainter painter(printer);
    ReportPainter(pages).paintAll(*printer, painter);
}

int ReportView::pageCount() const
{
    return m_preview->pageCount();
}

int ReportView::currentPage() const
{
    return m_preview->currentPage();
}

void ReportView::setCurrentPage(int page)
{
    m_preview->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updatePageLabel();
}

double ReportView::zoomFactor() const
{
    return m_preview->zoomFactor();
}

void ReportView::setZoomFactor(double factor)
{
    m_preview->setZoomFactor(factor);
}

void ReportView::zoomIn()
{
    m_preview->zoomIn();
}

void ReportView::zoomOut()
{
    m_preview->zoomOut();
}

void ReportView::fitToWidth()
{
    m_preview->fitToWidth();
}

bool ReportView::printWithDialog()
{
    if (!m_document)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // The workstation's queue before the dialog is made: the dialog opens on the printer it reads then.
    // A chosen queue that has gone is told; the dialog then opens on the desktop's default for the
    // user to choose.
    const QString gone = offerPdfFile(printer, m_document->layout().name);
    if (!gone.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("打印"), gone, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(dialog.options() | QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, std::max(1, pageCount()));
    proposePdfFile(dialog, m_document->layout().name);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const bool ok = m_document->print(printer, printer.copyCount());
    if (!ok) {
        // The print system's reason is the queue owner's text: shown as it came, never as markup.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("打印"), QStringLiteral("报表没有打印：") + m_document->lastError(),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return false;
    }
    Q_EMIT printed();
    return true;
}

QPageLayout ReportView::previewPageLayout() const
{
    return m_printer->pageLayout();
}

void ReportView::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("第 %1 页，共 %2 页").arg(std::max(1, currentPage())).arg(std::max(1, pageCount())));
}

} // namespace pelk::report
