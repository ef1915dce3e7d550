// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmPMHost.h"

#include "PcuErrObject.h"

#include <QtCore/QString>

class IPelkHost;
class QWidget;

// Brings the monitor to life for "pm.initpm": creates it, hands it the host and loads it; a monitor
// whose loading failed is unloaded again and never answered, its error kept here.
class clsPMHelper
{
public:
    clsPMHelper();

    QString GetLastError() const;
    void RaiseLastError() const;
    void SetHostObj(IPelkHost *cIHostObj);
    // The loaded monitor, owned by the caller, or nullptr with the error kept. The monitor is never
    // shown: its timers and pop-ups need no visible owner, so the parent is not used.
    frmPMHost *LoadPMHostMonitor(QWidget *ParentForm = nullptr, frmPMHost::Parts cParts = {});

private:
    IPelkHost *m_host = nullptr;
    PcuErrObject m_err;
};
