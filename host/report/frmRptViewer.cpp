// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmRptViewer.h"

#include "ReportRunner.h"
#include "clsHostObj.h"

#include "IPelkCmdProcess.h"
#include "IPelkHost.h"

#include "ReportDocument.h"
#include "ReportView.h"
#include "ReportViewPlacement.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>

namespace {

// The viewer keeps a usable size however small its window gets.
constexpr int kMinWidth = 50;
constexpr int kMinHeight = 40;

} // namespace

frmRptViewer::frmRptViewer()
    : m_runner(std::make_unique<ReportRunner>(ReportRunner::Creator{}))
{
    setObjectName(QStringLiteral("frmRptViewer"));
    setWindowTitle(QStringLiteral("报表"));
    setAttribute(Qt::WA_DeleteOnClose);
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

void frmRptViewer::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
    // Modules come from the host's factory, where the installation's and the built-in classes are.
    QPointer<clsHostObj> host = dynamic_cast<clsHostObj *>(cHostObj);
    m_runner->SetCreator([host](const QString &name) -> QObject * {
        return host ? host->GetComponentFactory().Create(name) : nullptr;
    });
    m_runner->SetHostObj(cHostObj);
}

bool frmRptViewer::Load()
{
    if (m_cHostObj && !m_bSkinRegistered)
        m_bSkinRegistered = m_cHostObj->RegisterSkinClient(this);
    return true;
}

bool frmRptViewer::RunReport(const QString &sRptID, const QString &sParamXml, bool &bCanceled, QWidget *ParentForm)
{
    m_sRptID = sRptID;
    return NotifyRefresh(sParamXml, bCanceled, ParentForm);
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

void frmRptViewer::RaiseLastError()
{
    m_runner->RaiseLastError();
}

QString frmRptViewer::GetLastError()
{
    return m_runner->GetLastError();
}

bool frmRptViewer::SetChildForm(IPelkChildForm *, QWidget *)
{
    return true;
}

ENUM_HOST_MODE frmRptViewer::RunningMode() const
{
    return HM_MDI_MODE;
}

IPelkChildForm *frmRptViewer::ChildForm() const
{
    return nullptr;
}

IPelkChildForm *frmRptViewer::ReleaseChildForm(const QVariant &)
{
    return nullptr;
}

bool frmRptViewer::SetProcessObject(IPelkCmdProcess *cProc)
{
    m_cProcess = cProc;
    m_cProcessObject = dynamic_cast<QObject *>(cProc);
    return false;
}

void frmRptViewer::SetSkin(IPelkSkin *)
{
    // The window holds no control that takes the skin's icon mask colour.
}

void frmRptViewer::closeEvent(QCloseEvent *event)
{
    FormUnload();
    event->accept();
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

void frmRptViewer::FormUnload()
{
    if (m_bUnloaded)
        return;
    m_bUnloaded = true;
    if (m_cHostObj && m_bSkinRegistered) {
        try {
            m_cHostObj->UnRegisterSkinClient(this);
        } catch (...) {
        }
    }
    m_bSkinRegistered = false;
    if (m_cProcess && m_cProcessObject)
        m_cProcess->CloseProcess();
    m_cProcess = nullptr;
    m_cProcessObject = nullptr;
    crvReport->setReport(nullptr);
    m_runner->Release();
}
