// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

class IPelkHost;

// What the window command library asks of every window it opens, beside IPelkContainerForm: the
// host object, then loading. A host-private contract; the windows are the host program's own.
class IHostWindow
{
public:
    virtual ~IHostWindow() = default;

    // Keeps the host object (owned by the host) and takes the shared objects the window needs.
    virtual void SetHostObj(IPelkHost *cHostObj) = 0;
    // Loads the window's data; false with the error kept for IPelkContainerForm::RaiseLastError.
    virtual bool Load() = 0;
};

Q_DECLARE_INTERFACE(IHostWindow, "org.pelk.host.IHostWindow/1.0")
