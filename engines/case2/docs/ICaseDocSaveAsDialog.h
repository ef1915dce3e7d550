// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class ICaseDocSaveAsEvents;
class IPelkHost;
class QWidget;

// The save-as dialog as the document class drives it: events, host, options, data, shown modally
// (loading at the first of SetData or ShowModal); afterwards InputOK and GetData (the new document's
// row with its "_guid_"). Registered with the class factory, so that tests drive a stand-in.
class ICaseDocSaveAsDialog
{
public:
    virtual ~ICaseDocSaveAsDialog() = default;

    virtual void SetSaveAsEvents(ICaseDocSaveAsEvents *cEvents) = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    virtual void SetOption(const QString &sOptionXml) = 0;
    virtual bool SetData(const QString &sDataXml) = 0;
    virtual void ShowModal(QWidget *ParentForm) = 0;
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml) = 0;
};
