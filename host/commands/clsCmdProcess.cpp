// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCmdProcess.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "clsHostObj.h"
#include "frmChildContainer.h"
#include "frmChildContainerDesktop.h"
#include "frmChildContainerMDI.h"
#include "HostMduPelk.h"

#include "IPelkContainerForm.h"
#include "IPelkSkinClient.h"

#include "PelkError.h"

#include <QtWidgets/QWidget>

namespace {

// A new generic container of the mode, nullptr for a mode without one.
frmChildContainer *newContainer(qint32 mode)
{
    switch (mode) {
    case HM_MDI_MODE:
        return new frmChildContainerMDI;
    case HM_DESKTOP_MODE:
        return new frmChildContainerDesktop;
    default:
        return nullptr;
    }
}

// Closes a container window for good, without it asking its child or closing the process.
void unload(QObject *container)
{
    if (auto *generic = qobject_cast<frmChildContainer *>(container)) {
        generic->Unload();
        return;
    }
    if (auto *window = qobject_cast<QWidget *>(container)) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->close();
    }
}

} // namespace

clsCmdProcess::clsCmdProcess(QObject *parent)
    : QObject(parent)
    , m_started(QDateTime::currentDateTime())
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

clsCmdProcess::~clsCmdProcess() = default;

QString clsCmdProcess::GetLastError()
{
    return m_err.GetErrorMsg();
}

void clsCmdProcess::RaiseLastError()
{
    m_err.Raise();
}

void clsCmdProcess::SetCmdString(const QString &sCmdString)
{
    m_cmdString = sCmdString;
}

void clsCmdProcess::SetKeepProcess(bool bKeepProcess)
{
    m_keepProcess = bKeepProcess;
}

IPelkContainerForm *clsCmdProcess::CreateContainerForm()
{
    frmChildContainer *container = newContainer(m_mode);
    if (container)
        SetContainerForm(container);
    return container;
}

bool clsCmdProcess::CloseProcess()
{
    m_keepProcess = false;
    m_ended = QDateTime::currentDateTime();
    m_closed = true;
    UnregisterContainerSkin();
    return true;
}

void clsCmdProcess::UnregisterContainerSkin()
{
    try {
        if (m_hostObj && m_containerObject && qobject_cast<IPelkSkinClient *>(m_containerObject))
            m_hostObj->UnRegisterSkinClient(m_containerObject);
    } catch (...) {
        // A window that cannot be unregistered stays a skin client; it unregisters itself on closing.
    }
}

void clsCmdProcess::SetContainerForm(IPelkContainerForm *cForm)
{
    m_container = cForm;
    m_containerObject = dynamic_cast<QObject *>(cForm);
    if (!cForm)
        return;
    cForm->SetProcessObject(this);
    if (m_hostObj && qobject_cast<IPelkSkinClient *>(m_containerObject))
        m_hostObj->RegisterSkinClient(m_containerObject);
}

void clsCmdProcess::SetAllowedMode(ENUM_HOST_MODE eMode)
{
    m_allowedModes |= eMode;
}

QString clsCmdProcess::CmdString() const
{
    return m_cmdString;
}

bool clsCmdProcess::IsModeAllowed(ENUM_HOST_MODE eMode)
{
    return eMode != HM_UNKNOWN && (m_allowedModes & eMode) != 0;
}

IPelkContainerForm *clsCmdProcess::ContainerForm() const
{
    // A window that has been destroyed is no container any more.
    return m_containerObject ? m_container : nullptr;
}

bool clsCmdProcess::IsClosed() const
{
    return m_closed;
}

bool clsCmdProcess::KeepProcess() const
{
    return m_keepProcess;
}

bool clsCmdProcess::NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm)
{
    m_err.Clear();
    try {
        IPelkContainerForm *container = ContainerForm();
        if (container && !container->NotifyRefresh(sParams, bCanceled, ParentForm))
            container->RaiseLastError();
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

void clsCmdProcess::BringToFront()
{
    try {
        phost::ThisUtils::BringFormToTop(qobject_cast<QWidget *>(m_containerObject));
    } catch (...) {
        // Raising a window is a courtesy; nothing depends on it.
    }
}

bool clsCmdProcess::SetMode(ENUM_HOST_MODE eMode)
{
    IPelkContainerForm *oldContainer = ContainerForm();
    if (!oldContainer || eMode == m_mode) {
        m_mode = eMode;
        return true;
    }
    m_err.Clear();
    frmChildContainer *newForm = nullptr;
    try {
        if (oldContainer->RunningMode() != eMode) {
            IPelkChildForm *child = oldContainer->ReleaseChildForm(false);
            newForm = newContainer(eMode);
            if (!newForm)
                throw phost::objectNotSet();
            newForm->SetProcessObject(this);
            if (!newForm->SetChildForm(child, m_hostObj ? m_hostObj->GetHostForm() : nullptr))
                newForm->RaiseLastError();
            QObject *oldObject = m_containerObject;
            oldContainer->SetProcessObject(nullptr);
            unload(oldObject);
            // Set directly, not through SetContainerForm: the new window is not made a skin client.
            m_container = newForm;
            m_containerObject = newForm;
            newForm = nullptr;
        }
        m_mode = eMode;
        return true;
    } catch (...) {
        m_err.SetError();
        delete newForm;
        return false;
    }
}

void clsCmdProcess::SetHostObject(clsHostObj *cHost)
{
    if (m_hostObj)
        disconnect(m_hostObj, nullptr, this, nullptr);
    m_hostObj = cHost;
    if (!cHost)
        return;
    // Direct connections: the answers travel back through the references.
    connect(cHost, &clsHostObj::QueryModeChangable, this, &clsCmdProcess::hostObj_QueryModeChangable,
            Qt::DirectConnection);
    connect(cHost, &clsHostObj::HostModeChanged, this, &clsCmdProcess::hostObj_HostModeChanged,
            Qt::DirectConnection);
    m_mode = cHost->GetHostMode();
}

void clsCmdProcess::hostObj_QueryModeChangable(qint32 nNewMode, bool &bChangeable)
{
    if (bChangeable)
        bChangeable = IsModeAllowed(ENUM_HOST_MODE(nNewMode));
}

void clsCmdProcess::hostObj_HostModeChanged(qint32 nNewMode, bool &bFailed, QString &sErrMsg)
{
    if (!bFailed && !SetMode(ENUM_HOST_MODE(nNewMode))) {
        bFailed = true;
        sErrMsg = GetLastError();
    }
}
