// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"
#include "PelkInterfaceEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

class IPelkChildForm;
class IPelkCmdProcess;
class QWidget;

// A window that shows a command process's user interface: the host's management, list, editor and
// viewer windows and its two generic containers (MDI and desktop).
class PELK_INTERFACE_EXPORT IPelkContainerForm
{
public:
    virtual ~IPelkContainerForm() = default;

    // Throws the window's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // The message text of the window's last recorded error.
    virtual QString GetLastError() = 0;
    // Generic containers: takes the child window inside, takes its caption and icon, shows itself
    // (owned by ParentForm when given) and keeps the child; false ("Not a valid child form." for a
    // child that is no window) after releasing the child again.
    virtual bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) = 0;
    // The mode the window belongs to: HM_DESKTOP_MODE for the generic desktop container, HM_MDI_MODE
    // for every other window.
    virtual ENUM_HOST_MODE RunningMode() const = 0;
    // Generic containers: the child window held, nullptr when none; the container keeps it.
    virtual IPelkChildForm *ChildForm() const = 0;
    // Generic containers: takes the child out, sets its visibility to bVisible, forgets it and
    // answers it (nullptr when there was none); the caller holds it from then on.
    virtual IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) = 0;
    // Keeps the process (owned by the host); the window calls its CloseProcess when the user closes
    // it. Callers do not use the result.
    virtual bool SetProcessObject(IPelkCmdProcess *cProc) = 0;
    // Refreshes the window for a repeated command (sParams is its command XML); a viewer may set
    // bCanceled. Windows without a refresh answer true and do nothing.
    virtual bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) = 0;
};

Q_DECLARE_INTERFACE(IPelkContainerForm, "org.pelk.IPelkContainerForm/1.0")
