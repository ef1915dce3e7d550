// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class ICaseHourChargeDialogEvents;
class IPelkHost;
class QWidget;

// The billable-hour item dialog as its helper drives it: host, events, options, load, mode, data,
// shown modally; after it closes InputOK and GetData; then unloaded. Registered with the class
// factory, so that the helper's tests drive a stand-in.
class ICaseHourChargeItemDialog
{
public:
    virtual ~ICaseHourChargeItemDialog() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The owner answering the dialog's events; not owned.
    virtual void SetEvents(ICaseHourChargeDialogEvents *cEvents) = 0;
    virtual void SetOption(const QString &sOptionXml) = 0;
    virtual void Load() = 0;
    // 0 new, 1 edit, anything else view.
    virtual void SetMode(qint32 eMode) = 0;
    virtual bool SetData(const QString &sDataXml) = 0;
    virtual void ShowModal(QWidget *ParentForm) = 0;
    // True only after the owner accepted the item.
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml) = 0;
    virtual void Unload() = 0;
};
