// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The host program's register of temporary files, for the windows that may delete a working file
// only when the host registered it: they ask the host object they are given for this contract
// instead of knowing the host's class.
class IHostTempFiles
{
public:
    virtual ~IHostTempFiles() = default;

    // Whether sFileName is a file of the temp-file register (RegisterTempFile, GenerateTempFilename).
    virtual bool IsRegisteredTempFile(const QString &sFileName) const = 0;
};

Q_DECLARE_INTERFACE(IHostTempFiles, "org.pelk.IHostTempFiles/1.0")
