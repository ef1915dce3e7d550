// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The case window as "case.opencasebyguid" drives it after loading. Host-private.
class IHostCaseWindow
{
public:
    virtual ~IHostCaseWindow() = default;

    // Applies the flag to the window's editable controls; called before the case is loaded.
    virtual void SetReadOnlyMode(bool bReadOnly) = 0;
    // Loads the case; false after the window has told the user why and forgotten the GUID.
    virtual bool SetCaseGUID(const QString &sCaseGUID) = 0;
    // The name of the loaded case.
    virtual QString CaseName() const = 0;
};

Q_DECLARE_INTERFACE(IHostCaseWindow, "org.pelk.host.IHostCaseWindow/1.0")
