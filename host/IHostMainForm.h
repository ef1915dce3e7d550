// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <functional>

class HostImageList;
class PcuGeneralItems;
class PdsUser;
class QObject;
class QWidget;
class clsHostObj;

// What the host object asks of its main window. The main window implements it; the host only refers
// to it. Operations answering bool report whether the main window did what was asked.
class IHostMainForm
{
public:
    virtual ~IHostMainForm() = default;

    // The main window itself: the owner of dialogs and the parent of the command windows. The host
    // shows it after a log-on and closes it to end the program.
    virtual QWidget *HostWindow() = 0;
    // The common-dialog object and the skin-framework object handed out by QueryObject; owned by the
    // main window.
    virtual QObject *CommonDialog() = 0;
    virtual QObject *SkinFrameObject() = 0;
    // The image lists the loaded skin fills (owned by the main window) and whether the window draws
    // alpha icons.
    virtual void GetImageManager(HostImageList *&imgSmall, HostImageList *&imgLarge, bool &bAlphaIcon) = 0;

    // Builds the window's bars and panes and starts its connection check; false when it cannot (the
    // window keeps the reason to itself).
    virtual bool InitializeUI(clsHostObj *cHostObj) = 0;
    // True lets the window close without asking; false makes its closing ask the user first.
    virtual void DisableQueryUnload(bool bDisable) = 0;
    // The receiver of MainFormToUnload: called once the window has agreed to close and its child
    // windows are closed, before it goes.
    virtual void SetMainFormToUnloadHandler(std::function<void()> handler) = 0;
    // Closes every child window; true when none stayed open.
    virtual bool CloseAllChildForms() = 0;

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
    // The top bar adds the item a command text describes; the top bar's customisation dialog.
    virtual bool AddItemToTopbar(const QString &sItemData) = 0;
    virtual bool CustomTopbar() = 0;
    // Shows a hidden status bar and hides a shown one.
    virtual bool ToggleSBR() = 0;
    // Shows the navigation map in the client area, or brings the open one to the front; false when
    // it cannot.
    virtual bool ToggleNavigation() = 0;
    // Shows or hides the docking pane registered under the name; false when there is none.
    virtual bool ToggleDockingPane(const QString &sPaneName) = 0;
    // 0 cascades the child windows, 1 tiles them horizontally (one above the other), 2 vertically
    // (side by side).
    virtual void Arrange(qint32 nArrangement) = 0;
    // Takes the host's command-item values (skins, applications, recent cases).
    virtual bool UpdateUI_Normalize(PcuGeneralItems *cItems) = 0;
};
