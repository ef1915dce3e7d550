// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkCmdProcess.h"

#include "PcuErrObject.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class clsHostObj;

// One run of a command: the key it runs under, whether the host keeps it, the window that shows it
// and the host modes it may run in. The command-library manager owns it; it refers to its container
// window and the host, both of which it may outlive.
class clsCmdProcess : public QObject, public IPelkCmdProcess
{
    Q_OBJECT
    Q_INTERFACES(IPelkCmdProcess)

public:
    explicit clsCmdProcess(QObject *parent = nullptr);
    ~clsCmdProcess() override;

    QString GetLastError() override;
    void RaiseLastError() override;
    void SetCmdString(const QString &sCmdString) override;
    void SetKeepProcess(bool bKeepProcess) override;
    IPelkContainerForm *CreateContainerForm() override;
    bool CloseProcess() override;
    void SetContainerForm(IPelkContainerForm *cForm) override;
    void SetAllowedMode(ENUM_HOST_MODE eMode) override;
    QString CmdString() const override;
    bool IsModeAllowed(ENUM_HOST_MODE eMode) override;
    IPelkContainerForm *ContainerForm() const override;
    bool IsClosed() const override;
    bool KeepProcess() const override;
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    void BringToFront() override;
    bool SetMode(ENUM_HOST_MODE eMode) override;

    // Keeps the host, takes its current mode and answers its mode-change events from now on.
    void SetHostObject(clsHostObj *cHost);

private:
    // The host's mode-change events, connected directly by SetHostObject.
    void hostObj_QueryModeChangable(qint32 nNewMode, bool &bChangeable);
    void hostObj_HostModeChanged(qint32 nNewMode, bool &bFailed, QString &sErrMsg);
    void UnregisterContainerSkin();

    QString m_cmdString;
    bool m_keepProcess = false;
    bool m_closed = false;
    qint32 m_mode = HM_UNKNOWN;
    qint32 m_allowedModes = HM_UNKNOWN;
    IPelkContainerForm *m_container = nullptr;
    QPointer<QObject> m_containerObject;
    QPointer<clsHostObj> m_hostObj;
    QDateTime m_started;
    QDateTime m_ended;
    PcuErrObject m_err;
};
