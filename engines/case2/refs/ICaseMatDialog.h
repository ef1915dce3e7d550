// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class ICaseMatDialogEvents;
class IPelkHost;
class QWidget;

// The two dialogs of the reference entries as their helper drives them: host, events, options, load,
// mode, data, shown modally; after it closes InputOK and GetData; then unloaded. Registered with the
// class factory under their kinds, so that the helper's tests drive stand-ins.
class ICaseMatDialog
{
public:
    virtual ~ICaseMatDialog() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The owner answering the dialog's writes; not owned. The library material dialog writes nothing.
    virtual void SetEvents(ICaseMatDialogEvents *cEvents) = 0;
    virtual void SetOption(const QString &sOptionXml) = 0;
    virtual void Load() = 0;
    // 0 new, 1 edit, anything else view.
    virtual void SetMode(qint32 eMode) = 0;
    virtual bool SetData(const QString &sDataXml) = 0;
    virtual void ShowModal(QWidget *ParentForm) = 0;
    // True only after OK was accepted.
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml) = 0;
    virtual void Unload() = 0;
};

// The kinds of CaseClassFactory<ICaseMatDialog, Kind>: the entry dialog and the library material one.
struct CaseMatItemKind;
struct CaseMatLibKind;
