// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The system-data window as "sysdata.mgmt" prepares it before loading. Host-private.
class IHostSysDataWindow
{
public:
    virtual ~IHostSysDataWindow() = default;

    // The node key of the list shown first (such as "CASECATE"); the empty text keeps the window's own.
    virtual void SetPdListKey(const QString &sKey) = 0;
};

Q_DECLARE_INTERFACE(IHostSysDataWindow, "org.pelk.host.IHostSysDataWindow/1.0")
