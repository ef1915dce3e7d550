// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmRptViewer.h"

#include "ReportRunner.h"

#include "ReportDocument.h"
#include "ReportView.h"
#include "ReportViewPlacement.h"

#include <QtGui/QGuiApplication>

namespace {

// The viewer keeps a usable size however small its window gets.
constexpr int kMinWidth = 50;
constexpr int kMinHeight = 40;

} // namespace

frmRptViewer::frmRptViewer()
    : frmReportViewerBase("frmRptViewer", QStringLiteral("报表"))
{
    crvReport = new pelk::report::ReportView(this);
    crvReport->setObjectName(QStringLiteral("crvReport"));
    crvReport->move(0, 0);
}

frmRptViewer::~frmRptViewer()
{
    FormUnload();
    // The view lets go of the document before the runner deletes it with its data file.
    crvReport->setReport(nullptr);
    m_runner.reset();
}

bool frmRptViewer::Load()
{
    RegisterSkin();
    return true;
}

bool frmRptViewer::NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm)
{
    bool shown = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = m_runner->Run(m_sRptID, sParams, bCanceled, ParentForm,
                                    [this, &shown](pelk::report::ReportDocument &report) {
                                        QGuiApplication::restoreOverrideCursor();
                                        shown = crvReport->setReport(&report);
                                        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                                        return shown;
                                    });
    QGuiApplication::restoreOverrideCursor();
    if (!done) {
        // A failed repeated run leaves the earlier report on the screen.
        crvReport->setReport(m_runner->Report());
        return false;
    }
    if (bCanceled)
        return true;
    setWindowTitle(m_runner->ModuleTitle());
    if (!m_runner->ModuleIcon16().isNull())
        setWindowIcon(m_runner->ModuleIcon16());
    // The viewer's zoom level 1 is the page width; the first page from its top.
    crvReport->fitToWidth();
    crvReport->setCurrentPage(1);
    ReportViewPlacement::ShowCurrentPageFromTop(*crvReport);
    return true;
}

void frmRptViewer::SetSkin(IPelkSkin *)
{
    // The window holds no control that takes the skin's icon mask colour.
}

void frmRptViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    crvReport->setGeometry(0, 0, qMax(width() - 2, kMinWidth), qMax(height() - 2, kMinHeight));
    // The page width changed with the window: its page is shown from the top again, not from
    // wherever the preview's centre now falls. The preview lays itself out later, so this waits.
    if (crvReport->report())
        QMetaObject::invokeMethod(
            crvReport, [view = crvReport] { ReportViewPlacement::ShowCurrentPageFromTop(*view); }, Qt::QueuedConnection);
}

void frmRptViewer::ReleaseRun()
{
    crvReport->setReport(nullptr);
    frmReportViewerBase::ReleaseRun();
}
