// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class clsHostObj;

// What the main window asks of a panel it docks in one of its panes (the side bar, the tool bar):
// the host, and the panel's own state, which the main window keeps inside its UI status.
class IHostPanel
{
public:
    virtual ~IHostPanel() = default;

    // Keeps the host (which outlives the panel).
    virtual void SetHostObj(clsHostObj *cHostObj) = 0;
    // The panel's state as XML; false when it cannot be written.
    virtual bool GetUIStatus(QString &sStatusXml) = 0;
    // Takes a state written by GetUIStatus; a text that does not parse changes nothing.
    virtual bool SetUIStatus(const QString &sStatusXml) = 0;
};
