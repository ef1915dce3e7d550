// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// Whether a loaded command library takes a command, for the host's windows that run an optional
// command only when a library claims it: they ask the host object they are given for this contract
// instead of knowing the host's class.
class IHostLibraryLookup
{
public:
    virtual ~IHostLibraryLookup() = default;

    // Whether one of the loaded command libraries claims the command text sCmdXml; false while no
    // library is loaded or none claims it.
    virtual bool HasCmdHandlerLib(const QString &sCmdXml) = 0;
};

Q_DECLARE_INTERFACE(IHostLibraryLookup, "org.pelk.IHostLibraryLookup/1.0")
