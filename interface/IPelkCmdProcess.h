// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"
#include "PelkInterfaceEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class IPelkContainerForm;
class QWidget;

// One running command: the host holds a process per command key until its window closes. The host
// implements it; its command libraries and command-library manager call it.
class PELK_INTERFACE_EXPORT IPelkCmdProcess
{
public:
    virtual ~IPelkCmdProcess() = default;

    // The message text of the process's last recorded error.
    virtual QString GetLastError() = 0;
    // Throws the process's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // Sets the process key (the host sets it from GenerateCmdString before HandleCmd).
    virtual void SetCmdString(const QString &sCmdString) = 0;
    // Sets whether the process stays registered after HandleCmd returns (initially false).
    virtual void SetKeepProcess(bool bKeepProcess) = 0;
    // Creates a generic container of the process's mode, makes it the container as SetContainerForm
    // does and answers it; nullptr for a mode without one. The window belongs to the host's windows.
    virtual IPelkContainerForm *CreateContainerForm() = 0;
    // Ends the process: keep flag false, end time noted, closed, container unregistered as a skin
    // client; the window itself stays open. Callers do not use the result.
    virtual bool CloseProcess() = 0;
    // Makes cForm the container (nullptr: none, nothing else happens); calls its SetProcessObject
    // with the process and registers it as a skin client when it is one. The process only refers to it.
    virtual void SetContainerForm(IPelkContainerForm *cForm) = 0;
    // Adds the mode bits eMode to the allowed set (initially empty).
    virtual void SetAllowedMode(ENUM_HOST_MODE eMode) = 0;
    // The process key.
    virtual QString CmdString() const = 0;
    // True when eMode is not 0 and shares a bit with the allowed set.
    virtual bool IsModeAllowed(ENUM_HOST_MODE eMode) = 0;
    // The container window, nullptr when none; the process only refers to it.
    virtual IPelkContainerForm *ContainerForm() const = 0;
    // True once CloseProcess ran.
    virtual bool IsClosed() const = 0;
    // Whether the process stays registered after HandleCmd returns.
    virtual bool KeepProcess() const = 0;
    // Hands a repeated command (sParams, bCanceled, ParentForm) to the container's NotifyRefresh;
    // false with the container's error when that fails.
    virtual bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) = 0;
    // Raises the container window to the top (no restore, no focus change); nothing without one.
    virtual void BringToFront() = 0;
    // Moves the process to another host mode, moving its child window into a generic container of
    // that mode when the container runs in another one; false with the error recorded on failure.
    virtual bool SetMode(ENUM_HOST_MODE eMode) = 0;
};

Q_DECLARE_INTERFACE(IPelkCmdProcess, "org.pelk.IPelkCmdProcess/1.0")
