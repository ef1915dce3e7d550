// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class ICaseHourChargeStatEvents;
class IPelkHost;
class QWidget;

// The hour-charge statistics dialog as its helper drives it: host, events, options, load, data, shown
// modally; after it closes InputOK and GetData; then unloaded. Registered with the class factory, so
// that the helper's tests drive a stand-in.
class ICaseHourChargeStatDialog
{
public:
    virtual ~ICaseHourChargeStatDialog() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The owner answering the dialog's events; not owned.
    virtual void SetEvents(ICaseHourChargeStatEvents *cEvents) = 0;
    virtual void SetOption(const QString &sOptionXml) = 0;
    virtual void Load() = 0;
    virtual bool SetData(const QString &sDataXml) = 0;
    virtual void ShowModal(QWidget *ParentForm) = 0;
    // True only after the statistics ran.
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml) = 0;
    virtual void Unload() = 0;
};
