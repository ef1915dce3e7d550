// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmRptViewer.h"

#include "IPelkHost.h"
#include "ReportDocument.h"
#include "ReportView.h"
#include "ReportViewPlacement.h"

#include <QtCore/QFile>

namespace prs {

namespace {

constexpr int kMinWidth = 50;
constexpr int kMinHeight = 40;

} // namespace

frmRptViewer::frmRptViewer(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRptViewer"));
    setWindowTitle(QStringLiteral("报表"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);
    // 7965 x 7545 twips.
    resize(531, 503);
    crvReport = new pelk::report::ReportView(this);
    crvReport->setObjectName(QStringLiteral("crvReport"));
    crvReport->setGeometry(0, 0, width() - 2, height() - 2);
}

frmRptViewer::~frmRptViewer()
{
    Unload();
}

void frmRptViewer::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
}

void frmRptViewer::Load()
{
    if (m_cHostObj && !m_bSkinRegistered)
        m_bSkinRegistered = m_cHostObj->RegisterSkinClient(this);
}

bool frmRptViewer::SetReport(pelk::report::ReportDocument *rpt)
{
    // A report that cannot be shown is told once, by whoever ran the command with the run's error.
    if (crvReport->setReport(rpt)) {
        // The viewer's zoom level 1 is the page width; the first page from its top.
        crvReport->fitToWidth();
        crvReport->setCurrentPage(1);
        ReportViewPlacement::ShowCurrentPageFromTop(*crvReport);
        return true;
    }
    return false;
}

void frmRptViewer::Unload()
{
    if (m_bUnloaded)
        return;
    m_bUnloaded = true;
    crvReport->setReport(nullptr);
    try {
        if (m_cHostObj && m_bSkinRegistered)
            m_cHostObj->UnRegisterSkinClient(this);
    } catch (...) {
    }
    m_bSkinRegistered = false;
    if (!m_dataFile.isEmpty())
        QFile::remove(m_dataFile);
}

void frmRptViewer::SetSkin(IPelkSkin *)
{
    // The window holds no control that takes the skin's icon mask colour.
}

void frmRptViewer::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    crvReport->setGeometry(0, 0, qMax(width() - 2, kMinWidth), qMax(height() - 2, kMinHeight));
    // The page width changed with the window: its page is shown from the top again, not from
    // wherever the preview's centre now falls. The preview lays itself out later, so this waits.
    if (crvReport->report())
        QMetaObject::invokeMethod(
            crvReport, [view = crvReport] { ReportViewPlacement::ShowCurrentPageFromTop(*view); }, Qt::QueuedConnection);
}

} // namespace prs
