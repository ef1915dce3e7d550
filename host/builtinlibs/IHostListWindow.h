// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// A result-list window ("list.case" and its four siblings) as the window command library fills it
// after loading. Host-private.
class IHostListWindow
{
public:
    virtual ~IHostListWindow() = default;

    // The command's options as items XML (root "option", items "item"): "title" becomes the caption;
    // "deletefile" not 0 makes the window delete its data file when it loads another or closes. The
    // library has already cleared "deletefile" for a file outside the host's temp folder.
    virtual void SetOptions(const QString &sOptionsXml) = 0;
    // Reads the dataset file and shows its first data block; false after the window has told the
    // user why.
    virtual bool SetDataFile(const QString &sFileName) = 0;
};

Q_DECLARE_INTERFACE(IHostListWindow, "org.pelk.host.IHostListWindow/1.0")
