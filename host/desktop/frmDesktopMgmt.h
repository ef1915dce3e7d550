// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostWindow.h"

#include "IPelkContainerForm.h"
#include "IPelkSkinClient.h"

#include "PcuErrObject.h"

#include "PucTaskList.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class HostEmpLists;
class IPelkCmdProcess;
class IPelkHost;
class PcuGeneralItems;
class PucDataList;
class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

// The user's home page inside the main window ("我的桌面"): portrait and name, the alerts, four task
// lists (today, recent, completed, overdue) and two case lists (in progress, recently opened), read
// again every 5 seconds and reloaded only where the answer changed. The window command "desktop.mgmt"
// opens it; the personal-management, case and contacts libraries carry out what the user does on it.
//
// The controls carry the names their roles have (tabTask, ptlTadayTask, pdlDataAlert, imgPortrait, ...),
// so that tests find them. The layout area is at least 500 x 400 pixels; a smaller window cuts it off.
//
// Refresh: an answer that changed reloads its list, a successful answer without rows empties it (count
// 0), and a failing read keeps the list as it was and shows its error in the status line "labStatus"
// until a refresh succeeds again; a tick that arrives while a refresh runs does nothing. Alerts are read
// only when a library claims "pm.initpm". The lists come through the host's one reader (HostEmpLists),
// which the side bar's counters share: a list one of them read in this round, or an open-case list
// whose tables did not change, costs no statement.
class frmDesktopMgmt : public QWidget, public IPelkContainerForm, public IHostWindow, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkContainerForm IHostWindow IPelkSkinClient)

public:
    explicit frmDesktopMgmt(QWidget *parent = nullptr);
    ~frmDesktopMgmt() override;

    // IHostWindow: keeps the host and takes the current employee and the data access from it; Load
    // sets the lists up, runs "pm.initpm", reads every list once and shows the name and the portrait.
    void SetHostObj(IPelkHost *cHostObj) override;
    bool Load() override;

    // Nothing outlives the desktop but the main window's "opendesk": empty text and false.
    bool GetUIStatus(QString &sStatusXml);
    bool SetUIStatus(const QString &sStatusXml);

    // IPelkContainerForm
    void RaiseLastError() override;
    QString GetLastError() override;
    bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) override;
    ENUM_HOST_MODE RunningMode() const override;
    IPelkChildForm *ChildForm() const override;
    IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) override;
    bool SetProcessObject(IPelkCmdProcess *cProc) override;
    // A repeated "desktop.mgmt" only brings the window to the front: nothing to refresh.
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;

    // IPelkSkinClient: the lists' skins, the alert icon strip ("pm"/"icons"/"alerttype"), the pictures
    // "desk", "head", "headtitle" (section "sidebar") and "conner" (section "main") and the frame colour
    // ("puc"/"colorset"/"gridlinecolor"). A portrait or title that already shows a picture keeps it.
    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The last answer loaded into a list; none until the first successful read.
    using Answer = std::optional<QString>;

    void prvBuildControls();
    void prvLayout();
    void prvInitLists();
    void prvInitTabs();
    void prvShowUserName();
    void prvShowPortrait(const QString &sFile);
    QString prvPortraitFile() const;
    void prvChangePortrait();

    // One round of reads; at loading a list that does not load ends the loading (throws), on a tick
    // every failure goes to the status line.
    void prvRefreshData(bool bLoading);
    void Timer_Timer();
    void prvShowRefreshFailure(const QString &sFailure);
    // The five parts of a round: each throws when its read or its load fails.
    void prvRefreshAlerts();
    void prvRefreshCaseHistory();
    void prvRefreshStartCases();
    void prvRefreshTopTasks();
    void prvRefreshOverdueTasks();
    QString prvQueryPMData(const QString &sDataName);
    QString prvGetCaseHistory();
    // A read of a database function with "empguid" = the current employee; throws on failure.
    QString prvGetEmpRows(const QString &sFuncName);
    // A read of a database function with one parameter, through the host's reader of the lists the
    // side bar shows too (a host without one: the data access); throws on failure.
    QString prvReadRows(const QString &sFuncName, const QString &sParamName, const QString &sValue, bool bSingleRow);
    // True when the two data texts hold the same rows.
    static bool prvIsSameData(const QString &sOld, const QString &sNew);

    // Actions (frmDesktopMgmtActions.cpp).
    void prvConnectActions();
    // Runs a command through the host; a failure shows the host's error text in an error box when
    // bShowError, and answers false. Keeps the result text in sResultXml when given.
    bool prvRunCmd(const QString &sCmdName, const PcuGeneralItems *cOptions, QString *sResultXml = nullptr,
                   bool bShowError = true);
    void prvOpenCase(const QString &sCaseGUID);
    void prvOpenAlert(const QString &sAlertRowXml);
    void prvDeleteAlert(const QString &sAlertGUID);
    void prvShowAlertMenu(const QString &sAlertGUID);
    void prvHandleTaskMenu(PTL_CONTEXT_MENU_ID_ENUM eMenuID, const QString &sDataGUID,
                           PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sDataItemXml);
    void prvNewTask();
    void prvUpdateTaskData(const QString &sTaskGUID, PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sItemXml,
                           QString &sErrMsg);
    void prvChangePassword();

    IPelkHost *m_cHostObj = nullptr;
    IPelkCmdProcess *m_cProcess = nullptr;
    QPointer<QObject> m_cProcessObject;
    // The host's data access (a module's, IPdaeDataAccess) and lookup-data manager; owned by the host.
    QPointer<QObject> m_cDAE;
    QPointer<QObject> m_cLookupDataMgr;
    PcuErrObject m_cErr;
    QString m_sEmpGUID;
    // Whether a library claims "pm.initpm": without one there are no alerts to read.
    bool m_bHasPM = false;
    bool m_bRefreshing = false;
    // The host's shared lists whose changes start a tick.
    QPointer<HostEmpLists> m_cListsHeard;
    QString m_sRefreshFailure;

    Answer m_sAlertXml;
    Answer m_sCaseHistoryXml;
    Answer m_sStartCaseXml;
    Answer m_sTopTaskXml;
    Answer m_sOverdueTaskXml;

    QTimer *Timer = nullptr;
    QWidget *fraDesk = nullptr;
    QLabel *imgBK = nullptr;
    QLabel *imgConner = nullptr;
    QFrame *Shape1 = nullptr;
    QLabel *imgHandTitle = nullptr;
    QLabel *imgPortrait = nullptr;
    QWidget *imgName = nullptr;
    QLabel *labName = nullptr;
    QLabel *labStatus = nullptr;
    QTabWidget *tabTask = nullptr;
    QTabWidget *tabMsg = nullptr;
    QTabWidget *tabStartCase = nullptr;
    PucTaskList *ptlTadayTask = nullptr;
    PucTaskList *ptlSpaceTask = nullptr;
    PucTaskList *ptlOverTask = nullptr;
    PucTaskList *ptlOverdueTask = nullptr;
    PucDataList *pdlDataAlert = nullptr;
    PucDataList *pdListStartCase = nullptr;
    PucDataList *pdListCaseHistory = nullptr;
    QFileDialog *cmdlgDesk = nullptr;
    QMenu *mAlert = nullptr;
    QAction *mAopen = nullptr;
    QAction *mADelete = nullptr;
};
