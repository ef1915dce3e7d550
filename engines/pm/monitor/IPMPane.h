// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;

// What the monitor asks of its three panes (my tasks, alerts, the hour-charge stopwatch). The panes
// are widgets that implement this contract too; the monitor creates them, hands them the data it
// polls and their kept view status, and calls a pane back for a click on a pop-up it asked for.
class IPMPane
{
public:
    virtual ~IPMPane() = default;

    // The host object, before anything else; kept, not owned.
    virtual void SetHostObj(IPelkHost *cHostObj) = 0;
    // The new data set of the pane's category (empty at switch-off); bPopup: pop up what is new.
    virtual bool LoadData(const QString &sDataXml, bool bPopup) = 0;
    // The view status to keep until the next log-on (a data XML), empty when there is none.
    virtual QString GetDataViewStatus() = 0;
    virtual bool SetDataViewStatus(const QString &sStatusXml) = 0;
    // A click on an item of a pop-up the pane asked for, whose command was "%BACK%".
    virtual bool PopupItemClickCallback(qint32 nPopupType, qint32 nItemID, const QString &sGUID,
                                        const QString &sRequestXml) = 0;
    // The monitor was switched on or off.
    virtual void StartOperation() = 0;
    virtual void StopOperation() = 0;
};
