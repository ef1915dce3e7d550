// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class ICaseDocApproveEvents;
class IPelkHost;
class QWidget;

// The approval dialog as the document class drives it: host, events, options, load, data, shown
// modally; afterwards InputOK and GetData; then unloaded. Registered with the class factory, so that
// the document class's tests drive a stand-in.
class ICaseDocApproveDialog
{
public:
    virtual ~ICaseDocApproveDialog() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The owner answering the dialog's events; not owned.
    virtual void SetEvents(ICaseDocApproveEvents *cEvents) = 0;
    virtual void SetOption(const QString &sOptionXml) = 0;
    virtual void Load() = 0;
    virtual bool SetData(const QString &sDataXml) = 0;
    virtual void ShowModal(QWidget *ParentForm) = 0;
    // True only after the owner recorded the decision.
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml) = 0;
    virtual void Unload() = 0;
};
