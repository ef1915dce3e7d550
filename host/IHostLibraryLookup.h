// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// Whether a loaded command library takes a command, and whether the host refused one, for the host's
// windows that run an optional command only when a library claims it: they ask the host object they
// are given for this contract instead of knowing the host's class.
class IHostLibraryLookup
{
public:
    virtual ~IHostLibraryLookup() = default;

    // Whether one of the loaded command libraries claims the command text sCmdXml; false while no
    // library is loaded or none claims it.
    virtual bool HasCmdHandlerLib(const QString &sCmdXml) = 0;
    // Whether the host's last RunCmd that failed was refused before anything ran (the user lacks the
    // right, nobody is logged on, or nothing runs the command: "系统不支持该命令："), so that a window
    // polling a command can tell a lasting refusal from a failure; false after a success.
    virtual bool LastCmdRefused() const = 0;
};

Q_DECLARE_INTERFACE(IHostLibraryLookup, "org.pelk.IHostLibraryLookup/1.0")
