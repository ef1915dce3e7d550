// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostMainForm.h"

#include "IPelkSkinClient.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QMainWindow>

#include <functional>

class QFileDialog;
class QLabel;
class QMdiArea;
class QTimer;

// The host's main window: a multiple-document frame whose client area holds the windows of the
// command processes, with a status bar showing the copyright line, the logged-on user and the
// database server's time, checked every 10 seconds. It holds no data of its own. The host loads it
// hidden before the database is touched, shows it after a log-on and closes it to end the program;
// closing asks the user first unless the host has switched the question off, closes every child
// window and then tells the host (MainFormToUnload), which shuts its work down.
//
// The docking panes, the top bar and the tool bar come with the full window shell; until then
// toggling a pane and the top-bar operations answer false.
class mdiMain : public QMainWindow, public IHostMainForm, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit mdiMain(QWidget *parent = nullptr);
    ~mdiMain() override;

    // IHostMainForm
    QWidget *HostWindow() override;
    QObject *CommonDialog() override;
    QObject *SkinFrameObject() override;
    void GetImageManager(HostImageList *&imgSmall, HostImageList *&imgLarge, bool &bAlphaIcon) override;
    bool InitializeUI(clsHostObj *cHostObj) override;
    void DisableQueryUnload(bool bDisable) override;
    void SetMainFormToUnloadHandler(std::function<void()> handler) override;
    bool CloseAllChildForms() override;
    // The user pane shows the user's name followed by the user id in square brackets.
    void UpdateLogonUserInfo(PdsUser *cUser) override;
    // One item, "main.sbr": "1" while the status bar is shown, else "0".
    bool GetUIStatus(QString &sStatusXml, bool bPaneInfo, bool bWindowPos) override;
    // Shows the status bar unless "main.sbr" reads 0; a text that does not parse changes nothing.
    bool SetUIStatus(const QString &sStatusXml, bool bWindowPos) override;
    bool GetTopbarCfg(QString &sCfgXml) override;
    bool SetTopbarCfg(const QString &sCfg, bool bIsFile) override;
    bool GetShortcutCfg(QString &sCfgXml) override;
    bool SetShortcutCfg(const QString &sCfg, bool bIsFile) override;
    bool AddItemToTopbar(const QString &sItemData) override;
    bool CustomTopbar() override;
    bool ToggleSBR() override;
    bool ToggleDockingPane(const QString &sPaneName) override;
    void Arrange(qint32 nArrangement) override;
    // Does nothing with the values: the window has no command items yet.
    bool UpdateUI_Normalize(PcuGeneralItems *cItems) override;

    // IPelkSkinClient: takes the skin's corner picture for the client area's background.
    void SetSkin(IPelkSkin *cINewSkin) override;

    // The window's own error holder; nothing else reads it.
    QString GetLastError() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shows the server time, or "服务器断开!" in red when the database does not answer.
    void timerTest_Timer();
    void prvPaintBackground();
    // The menus of the host's own commands: log-off, password, exit, windows, tools and help.
    void prvBuildMenus();
    void prvRunCommand(const QString &sCommand);

    QMdiArea *mdiArea = nullptr;
    QLabel *lblIdle = nullptr;
    QLabel *lblUser = nullptr;
    QLabel *lblServerTime = nullptr;
    QTimer *timerTest = nullptr;
    HostImageList *imgSmall = nullptr;
    HostImageList *imgLarge = nullptr;
    QFileDialog *cmdlgMain = nullptr;

    QPointer<clsHostObj> m_hostObj;
    std::function<void()> m_mainFormToUnload;
    bool m_disableQueryUnload = false;
    QPixmap m_cornerPicture;
    PcuErrObject m_err;
};
