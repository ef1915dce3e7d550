// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostCmdCtrlTable.h"
#include "IHostMainForm.h"
#include "IHostShortcutList.h"

#include "IPelkSkinClient.h"

#include "PcuErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <optional>

class HostServerTimeProbe;
class IHostPanel;
class QAction;
class QDockWidget;
class QFileDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPoint;
class QProgressBar;
class QTimer;
class frmPanelSideBar;
class frmPaneRptMgr;

// The host's main window: a multiple-document frame whose client area shows the windows of the
// command processes as tabs, with docking panes around it and a status bar showing the copyright
// line, the logged-on user and the database server's time, checked every 10 seconds. It holds no
// data of its own. The host loads it hidden before the database is touched, shows it after a log-on
// and closes it to end the program; closing asks the user first unless the host has switched the
// question off, closes every child window and then tells the host (MainFormToUnload), which shuts
// its work down.
//
// Panes are QDockWidgets carrying their pane id (property "paneId"). The hour-charge pane holds the
// window that the personal-management library registers for "pm.initpm"; without such a library
// the window has no hour-charge pane. The other panes hold what CreatePanel makes; a pane without a
// window is left out, and the top-bar operations answer false without the head panel, the shortcut
// operations without the tool bar.
class mdiMain : public QMainWindow, public IHostMainForm, public IHostShortcutList, public IPelkSkinClient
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
    // Root "ui", items "main.sbr" ("1" while the status bar is shown), "sidebar" (side bar pane: "0"
    // closed or missing, "1" open), "sidexml" and "toolbarxml" (the panels' own states, empty without
    // the panel) and "opendesk" ("True" when the desktop was open at the last CloseAllChildForms).
    // The two flags change nothing.
    bool GetUIStatus(QString &sStatusXml, bool bPaneInfo, bool bWindowPos) override;
    // Applies those items in the order side bar, panels, status bar, desktop ("opendesk" true runs
    // "desktop.mgmt"); false when an item fails, the items before it staying applied, and when
    // "opendesk" is missing or no Boolean. A text that does not parse changes nothing.
    bool SetUIStatus(const QString &sStatusXml, bool bWindowPos) override;
    bool GetTopbarCfg(QString &sCfgXml) override;
    bool SetTopbarCfg(const QString &sCfg, bool bIsFile) override;
    bool GetShortcutCfg(QString &sCfgXml) override;
    bool SetShortcutCfg(const QString &sCfg, bool bIsFile) override;
    // IHostShortcutList: asks the tool bar's shortcut page; false without a tool bar.
    bool IsShortcutCmd(const QString &sFile) override;
    bool AddItemToTopbar(const QString &sItemData) override;
    bool CustomTopbar() override;
    bool ToggleSBR() override;
    // The one navigation map of the client area: made and shown maximised the first time, brought to
    // the front after that; closing the child windows closes it too.
    bool ToggleNavigation() override;
    // Opens a closed pane where it was, closes an open one, by short name ("rpt", "hc", ... in any
    // letter case), and sets the check marks of its toggle controls; false when the pane is missing.
    bool ToggleDockingPane(const QString &sPaneName) override;
    void Arrange(qint32 nArrangement) override;
    // Does nothing with the values: the window has no command items yet.
    bool UpdateUI_Normalize(PcuGeneralItems *cItems) override;

    // Floats the task pane centred over the window, or docks it at the right edge with the message
    // pane below; the information and reminder panes join the task pane as tabs. Panes that do not
    // exist are passed over, and so is every error.
    void FloatTaskInfoRemindPane(bool bFloat);

    // Pane ids of the docking panes.
    enum PaneId : qint32 {
        PaneFcp = 0x100001,
        PaneRptMgr = 0x100002,
        PaneTask = 0x100003,
        PaneInfo = 0x100004,
        PaneRemind = 0x100005,
        PaneMessage = 0x100006,
        PaneCmd = 0x100007,
        PaneHourCharge = 0x100008,
        PaneHead = 0x100010,
        PaneSideBar = 0x100011,
        PaneToolbar = 0x100012,
    };
    // The id of a short name (any letter case), 0 for any other name; the short name of an id, empty
    // for any other id.
    static qint32 PaneIdOfShortName(const QString &sShortName);
    static QString ShortNameOfPaneId(qint32 nPaneId);
    // The pane of that id; nullptr when the window has none.
    QDockWidget *FindPane(qint32 nPaneId) const;

    // IPelkSkinClient: the command-bar theme, the fixed sizes of the side bar, head panel and tool
    // bar panes, the corner picture for the client area's background, the check marks of "ui.setskin"
    // controls and the skin's style sheet with the tabs' white colours.
    void SetSkin(IPelkSkin *cINewSkin) override;

    // The window's own error holder; nothing else reads it.
    QString GetLastError() const;

    // The skin's style sheet, also while it waits for the window to be shown.
    QString styleSheet() const;
    // A style sheet given while the window was hidden is applied here, as the window shows.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The window of a pane other than the hour-charge pane (PaneRptMgr, PaneHead, PaneSideBar,
    // PaneToolbar), made while the panes are built and owned by its pane; nullptr leaves the pane out.
    // A window that implements IHostPanel is given the host and keeps its state in the UI status.
    // The window makes the head panel (frmPanelHead), which the top-bar operations reach.
    virtual QWidget *CreatePanel(qint32 nPaneId);

private:
    // Shows the server time, or "服务器断开!" in red when the database does not answer.
    void timerTest_Timer();
    void prvPaintBackground();
    // The menus of the host's own commands: log-off, password, exit, windows, tools and help.
    void prvBuildMenus();
    // Builds the tab workspace, starts the personal-management monitor, builds the status bar and the
    // panes; throws on failure.
    void prvBuildUI();
    void prvPrepareWorkspace();
    // The pane row "pm.initpm" answered; nothing when no library claims the command.
    std::optional<QString> prvStartPM();
    void prvBuildStatusBar();
    void prvBuildPanes(const std::optional<QString> &sPMPaneRow);
    QWidget *prvTakeHourChargeWindow(const QString &sPMPaneRow);
    QDockWidget *prvAddPane(qint32 nPaneId, QWidget *cWindow);
    // Loads the side bar file (option "sidebarcfg" of section "main" in the configuration folder);
    // a failure is a warning to the user.
    void prvLoadSideBar(frmPanelSideBar *cSideBar);
    void prvLoadReports(frmPaneRptMgr *cPane);
    void prvFloatPaneCentred(QDockWidget *cPane);
    bool prvSetPaneCheckMarks(qint32 nPaneId, bool bOpen);
    IHostPanel *prvPanel(qint32 nPaneId) const;
    // A command-bar control was chosen: its command runs through the host.
    void prvExecuteControl(QAction *cControl);
    void prvShowTabMenu(const QPoint &pos);
    void prvApplySkinSize(IPelkSkin *cSkin, const QString &sName, qint32 nPaneId, Qt::Orientation eOrientation);
    void prvApplyStyleSheet(IPelkSkin *cSkin);
    // A window became the active one; when the one active before has closed, the window used before
    // that one (the case window an editor came from) takes the focus back.
    void prvSubWindowActivated(QMdiSubWindow *cWindow);

    QMdiArea *mdiArea = nullptr;
    QLabel *lblIdle = nullptr;
    QLabel *lblUser = nullptr;
    QLabel *lblServerTime = nullptr;
    QProgressBar *prgStatus = nullptr;
    QTimer *timerTest = nullptr;
    // Reads the server time for timerTest away from this thread; made at the first check.
    HostServerTimeProbe *m_serverTimeProbe = nullptr;
    // Checks since the last probe started, and whether the last probe found no server.
    qint32 m_checksSinceReading = 0;
    bool m_lastReadingFailed = false;
    HostImageList *imgSmall = nullptr;
    HostImageList *imgLarge = nullptr;
    QFileDialog *cmdlgMain = nullptr;

    QPointer<clsHostObj> m_hostObj;
    std::function<void()> m_mainFormToUnload;
    bool m_disableQueryUnload = false;
    bool m_bDesktopOpened = false;
    HostCmdCtrlTable m_cCmdCtrlItems;
    QHash<qint32, QPointer<QDockWidget>> m_panes;
    qint32 m_nPaneWidth = 210;
    qint32 m_nPaneHeight = 300;
    QPixmap m_cornerPicture;
    // The sheet of a skin applied while the window is hidden. Set on the window, it would restyle
    // every widget of it and of its panes before anyone sees them; until the window shows, only the
    // windows it owns that are made meanwhile (the logon window) carry it, so that they look as they
    // do under the shown window.
    std::optional<QString> m_pendingStyleSheet;
    QList<QPointer<QWidget>> m_sheetCarriers;
    PcuErrObject m_err;
    // The child windows in the order they were last active, the active one last.
    QList<QPointer<QMdiSubWindow>> m_activeHistory;
};
