// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class PcuGeneralItems;
class PdsUser;
class QObject;
class QWidget;

// What the host object asks of its main window. The main window implements it; the host only refers
// to it. Operations answering bool report whether the main window did what was asked.
class IHostMainForm
{
public:
    virtual ~IHostMainForm() = default;

    // The main window itself: the owner of dialogs and the parent of the command windows.
    virtual QWidget *HostWindow() = 0;
    // The common-dialog object and the skin-framework object handed out by QueryObject; owned by the
    // main window.
    virtual QObject *CommonDialog() = 0;
    virtual QObject *SkinFrameObject() = 0;
    // Shows the logged-on user's name and id.
    virtual void UpdateLogonUserInfo(PdsUser *cUser) = 0;
    // The bar and window layout as general-items XML, and back.
    virtual bool GetUIStatus(QString &sStatusXml, bool bPaneInfo, bool bWindowPos) = 0;
    virtual bool SetUIStatus(const QString &sStatusXml, bool bWindowPos) = 0;
    // The top bar's and the tool bar's configuration XML; Set takes the XML itself or, with bIsFile,
    // the name of a file that holds it.
    virtual bool GetTopbarCfg(QString &sCfgXml) = 0;
    virtual bool SetTopbarCfg(const QString &sCfg, bool bIsFile) = 0;
    virtual bool GetShortcutCfg(QString &sCfgXml) = 0;
    virtual bool SetShortcutCfg(const QString &sCfg, bool bIsFile) = 0;
    // Takes the host's command-item values (skins, applications, recent cases).
    virtual bool UpdateUI_Normalize(PcuGeneralItems *cItems) = 0;
};
