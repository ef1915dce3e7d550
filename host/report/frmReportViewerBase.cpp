// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmReportViewerBase.h"

#include "ReportRunner.h"
#include "IHostComponents.h"

#include "ComponentFactory.h"

#include "IPelkCmdProcess.h"
#include "IPelkHost.h"

#include <QtGui/QCloseEvent>

// Carries a viewer window from its connection to the host through to its unloading. SetHostObj has
// to come before a run and before RegisterSkin, since it hands the runner the host's module
// factory and keeps the host pointer that the skin registration tests. RunReport stores the report
// id and passes control to the derived class's NotifyRefresh. Closing the window leads to
// FormUnload, as a viewer's destructor may too, and a flag lets only the first call do the work.
frmReportViewerBase::frmReportViewerBase(const char *sObjectName, const QString &sCaption)
    : m_runner(std::make_unique<ReportRunner>(ReportRunner::Creator{}))
{
    setObjectName(QString::fromLatin1(sObjectName));
    setWindowTitle(sCaption);
    setAttribute(Qt::WA_DeleteOnClose);
}

frmReportViewerBase::~frmReportViewerBase() = default;

void frmReportViewerBase::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
    // Modules come from the host's factory, where the installation's and the built-in classes are.
    QPointer<QObject> host = dynamic_cast<QObject *>(cHostObj);
    auto *components = dynamic_cast<IHostComponents *>(cHostObj);
    // The creator outlives this call, so it tests the QPointer each time: once the host object is
    // destroyed, no module is created and null comes back.
    m_runner->SetCreator([host, components](const QString &name) -> QObject * {
        return host && components ? components->GetComponentFactory().Create(name) : nullptr;
    });
    m_runner->SetHostObj(cHostObj);
}

void frmReportViewerBase::RegisterSkin()
{
    if (m_cHostObj && !m_bSkinRegistered)
        m_bSkinRegistered = m_cHostObj->RegisterSkinClient(this);
}

bool frmReportViewerBase::RunReport(const QString &sRptID, const QString &sParamXml, bool &bCanceled,
                                    QWidget *ParentForm)
{
    m_sRptID = sRptID;
    return NotifyRefresh(sParamXml, bCanceled, ParentForm);
}

void frmReportViewerBase::RaiseLastError()
{
    m_runner->RaiseLastError();
}

QString frmReportViewerBase::GetLastError()
{
    return m_runner->GetLastError();
}

bool frmReportViewerBase::SetChildForm(IPelkChildForm *, QWidget *)
{
    return true;
}

ENUM_HOST_MODE frmReportViewerBase::RunningMode() const
{
    return HM_MDI_MODE;
}

IPelkChildForm *frmReportViewerBase::ChildForm() const
{
    return nullptr;
}

IPelkChildForm *frmReportViewerBase::ReleaseChildForm(const QVariant &)
{
    return nullptr;
}

bool frmReportViewerBase::SetProcessObject(IPelkCmdProcess *cProc)
{
    m_cProcess = cProc;
    m_cProcessObject = dynamic_cast<QObject *>(cProc);
    return false;
}

void frmReportViewerBase::closeEvent(QCloseEvent *event)
{
    FormUnload();
    event->accept();
}

void frmReportViewerBase::FormUnload()
{
    if (m_bUnloaded)
        return;
    // Set before the releases, so that a call arriving while they run returns at once.
    m_bUnloaded = true;
    if (m_cHostObj && m_bSkinRegistered) {
        // A throwing host must not stop the process and the module from being released below.
        try {
            m_cHostObj->UnRegisterSkinClient(this);
        } catch (...) {
        }
    }
    m_bSkinRegistered = false;
    // The QPointer turns null if the process object dies first, which the raw pointer could not
    // show.
    if (m_cProcess && m_cProcessObject)
        m_cProcess->CloseProcess();
    m_cProcess = nullptr;
    m_cProcessObject = nullptr;
    ReleaseRun();
}

void frmReportViewerBase::ReleaseRun()
{
    m_runner->Release();
}
