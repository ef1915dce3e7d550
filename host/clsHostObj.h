// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkHost.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "ComponentFactory.h"
#include "PelkKeyedList.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class DataChangeListener;
class IHostMainForm;
class IPdsDataAccess;
class IPdsUserDialogs;
class IHostSkinList;
class PcuOption;
class QWidget;
class clsSkin;
class clsSkinInfoMgr;
class frmSplash;
class PdaeDbAccessEngine;
class PdaeModuleDataAccess;
class PdsLookupDataMgr;
class PdsUser;
class SkinChangeListener;
class clsCmdHandlerLibMgr;

// The host object: the one object through which every module reaches the host program. It owns the
// objects the whole process shares (engine, lookup-data manager, current user, command-library
// manager, listeners) and keeps the registries of skin clients, document-edit handlers, objects,
// history data and temp files. Runs on the user-interface thread only.
class clsHostObj : public QObject, public IPelkHost
{
    Q_OBJECT
    Q_INTERFACES(IPelkHost)

public:
    explicit clsHostObj(QObject *parent = nullptr);
    ~clsHostObj() override;

    // IPelkHost
    void RaiseLastError() override;
    QString GetLastError() override;
    ENUM_HOST_MODE GetCurrentMode() override;
    IPelkSkin *GetCurrentSkin() override;
    QString GetCurrentUserID() override;
    QString GetCurrentEmpGUID() override;
    // The last server time read plus the time passed since; read once when there is none yet. The
    // zero date while no reading ever succeeded.
    QDateTime GetServerTime() override;
    QString GenerateTempFilename(const QString &sExtName = QStringLiteral("tmp"), bool bRegister = true) override;
    QWidget *GetHostForm() override;
    bool RegisterSkinClient(QObject *cObj) override;
    bool UnRegisterSkinClient(QObject *cObj) override;
    bool RegisterDocEditHandler(QObject *cObj) override;
    bool UnRegisterDocEditHandler(QObject *cObj) override;
    QObject *GetDocEditHandler(const QString &sGUID) override;
    bool RegisterObject(const QString &sGUID, QObject *cObj) override;
    bool UnRegisterObject(const QString &sGUID) override;
    QObject *GetRegisteredObject(const QString &sGUID) override;
    bool RegisterHistoryData(const QString &sKey, const QString &sHistoryData) override;
    QString GetRegisteredHistoryData(const QString &sKey) override;
    bool RunCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr, QWidget *ParentForm = nullptr) override;
    bool IsRunningCmd(const QString &sCmdXml, bool bBringToFront = false) override;
    QObject *GetDataChangeListener(DataChangeIDEnum eDCID) override;
    // Ids 0 and 8 need the main window: before it exists they answer false with error 91 recorded.
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override;
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override;
    bool UpdateData(const QString &sDataSpecifier, const QString &sValue) override;
    qint32 RegisterTempFile(const QString &sFileName, const QString &sKey = {}) override;
    QString GetRegisteredTempFile(const QString &sKey) override;

    // The program-wide option object, owned by the program's entry.
    void SetHostOptionObject(PcuOption *cOption);
    // The log-on and password dialogs the current user shows (not owned; the program's entry gives
    // the service's windows, tests a scripted form).
    void SetUserDialogs(IPdsUserDialogs *cDialogs);
    // The start-up without windows: the named memory block, the shared objects, the options and the
    // installation checks, the temp folder, the data-change listeners and the station's identity.
    // False with the reason recorded.
    bool Initialize();
    // The start-up with windows: the main window (hidden), the splash window with one status line
    // per step (function definitions, connection, lookup cache, system settings, version checks,
    // command libraries, skins), the main window's own start-up and the log-on. False with the
    // reason recorded (possibly none); the main window has then been told to go.
    bool InitializeUI();
    // Creates the shared objects (engine, lookup-data manager, current user, library manager, firm
    // contact items, skin-change listener) and wires them together; false with the error recorded.
    bool prvInitializeGloballyUsedObjects();

    clsCmdHandlerLibMgr *GetCHLMgr() const;
    SkinChangeListener *GetSkinChangeListener() const;
    PdaeDbAccessEngine *GetPDAEngine() const;
    PdsLookupDataMgr *GetLookupDataMgr() const;
    // Creates the command libraries by class name: the built-in "@ui" and "@mdionly" and the plugins
    // of the installation's plugin folder.
    pelk::ComponentFactory &GetComponentFactory();

    // Asks every command process whether it may run in eMode, then moves them; false when the mode is
    // the current one, a process refuses it or a move fails (error recorded).
    bool SetHostMode(qint32 eMode);
    qint32 GetHostMode() const;

    // Reads the server time through the common database operations: true when the engine is
    // connected afterwards. A failed read disconnects the engine only when its connection is broken.
    bool CheckDatabaseConnection(QDateTime &dtServerTime);

    // The main window, the skin list and the loaded skin, once the window start-up has made them;
    // the host only refers to them.
    void SetHostMainForm(IHostMainForm *cMainForm);
    IHostMainForm *GetHostMainForm() const;
    void SetSkinList(IHostSkinList *cSkinList);
    void SetCurrentSkin(IPelkSkin *cSkin);

    // The recently opened cases of the logged-on user (at most six, the newest first); true when the
    // list was written back into the options.
    bool UI_AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName);
    bool UI_RemoveRecentOpenCase(const QString &sCaseGUID);
    // Hands the main window the command-item values.
    void UI_UpdateCommandItems();
    // Applies the installed skin of that id (case-blind); "Invalid Skin ID specified." when none has it.
    bool UI_SetSkin(const QString &sSkinID);
    // Opens a web address (http, https), a mail address (only its subject, body, cc and bcc fields) or
    // an existing document of an allowed type (ThisUtils::IsOpenableDocument) that is no program or
    // script with the desktop; anything else is refused with a message. True when the desktop took it.
    bool Tools_ExternExc(const QString &sFile);

    // Logs the current user off and shows the logon dialog over ParentForm: 0 done (a new user is
    // logged on, or the dialog was cancelled and the main window closed, which ends the program),
    // 1 a child window stayed open and nothing changed, -1 an error (recorded).
    qint32 UI_LogOn(QWidget *ParentForm);
    // The current user's password change; false with the user's error.
    bool UI_ChangePsw(QWidget *ParentForm);
    // Closes the main window through its closing question.
    bool UI_Exit();
    // These three do nothing and answer true.
    bool UI_ToggleTBR(const QString &sToolbarName);
    bool UI_ToggleNavigation();
    bool UI_ToggleIconSize();
    bool UI_ToggleSBR();
    // False with a refusal recorded when the main window has no pane of that name.
    bool UI_ToggleDockingPane(const QString &sPaneName);
    // False with a refusal recorded while the main window has no top bar.
    bool UI_AddItemToTopbar(const QString &sItemData);
    bool UI_CustomTopbar();
    // 0 cascade, 1 tile horizontally, 2 tile vertically; failures ignored.
    void UI_Arrange(qint32 nArrangement);
    // The help file of the install folder; a failure is recorded and told to the user.
    void UI_HelpContent();
    void UI_HelpIndex();
    void UI_HelpSearch();
    // The About box: the splash window with its close button and the list of the program's
    // components behind its version button, modal.
    void UI_HelpAbout();
    // Opens option "techsuppweb" (or the project's home page) in the browser; failures ignored.
    void UI_HelpTechSupp();
    // Starts one of the installation's programs by its file name (a bare name; a ".exe" ending is
    // dropped) from mduPELK::GetProgramFolder; false with the reason recorded.
    bool Tools_Execute(const QString &sFileName);

public Q_SLOTS:
    // The current skin has changed: every registered skin client is repainted, from the last to the
    // first; clients that no longer exist drop out.
    void m_cSkin_SkinChanged();
    // The current user's data changed: the main window shows the user.
    void m_cUser_UserInfoUpdated();
    // The main window has agreed to close: the shutdown. Every step runs; nothing is reported.
    void m_cHostMainForm_MainFormToUnload();

Q_SIGNALS:
    // The shutdown has released everything; the program may end.
    void Finished();

    // Raised by SetHostMode; receivers connect directly and write their answer into the references.
    void QueryModeChangable(qint32 nNewMode, bool &bChangeable);
    void HostModeChanged(qint32 nNewMode, bool &bFailed, QString &sErrMsg);

protected:
    // Start-up and history steps, used by the host's own start-up and user-interface commands. Each
    // clears the error holder, records its failure and answers whether it succeeded.
    bool prvLoadOptions();
    bool prvSaveHistory();
    bool prvSaveUserHistory(const QString &sUserGUID);
    bool prvLoadUserHistory(const QString &sUserGUID);
    // Forgets everything of the user who logged on last: the sections "user" and "user_log" and the
    // history data.
    void prvReleaseUserOptions();
    void prvGetCommandItemValues(PcuGeneralItems &cItems);
    bool prvCheckVersion();
    // 1 when a is the higher version, -1 when b is, 0 when equal in their first three parts; throws
    // pelk::Error when either has fewer than three parts.
    static qint32 prvCompareVersion(const QString &sVerA, const QString &sVerB);
    void prvCreateDataChangeListeners();
    // The right key of a command (its name; the pane or report it names for "ui.togglepane", "rpt.run"
    // and "rpt.runmodal"); false, with the key empty, when the text is no command or the name, pane or
    // report is no name (pelk::name).
    bool prvGetCmdAccessKey(const QString &sCmdXml, QString &sAccessKey);
    bool prvEnablePM(bool bEnable);
    // Deletes the registered temp files that lie inside the temp folder; the others stay.
    void prvDeleteTempFiles();
    // The engine as the host's own database calls use it (the right check and the server time);
    // given to the current user and the lookup-data manager too.
    void SetDataAccess(std::shared_ptr<IPdsDataAccess> cDataAccess);

    // The steps of the window start-up, in their order.
    bool prvShowSplash();
    bool prvLoadFunctionDefs();
    bool prvConnectDatabase();
    bool prvLoadLookupData();
    bool prvDownloadSysSettings();
    bool prvLoadCustomerData();
    bool prvInitializeUIKit();
    bool prvLoadCmdHandlerLibs();
    bool prvInitializeCmdHandlerLibs();
    bool prvLoadSkins();
    bool prvApplyUISettings();
    // The connection string of the settings of "general"/"database".
    QString prvGetConnectionString();
    // The information the splash window and the About box show.
    QString prvGetSplashInfo(const QString &sStatus, bool bWithCustomer);
    // The last shutdown step: lets go of the shared objects, deletes the registered temp files and
    // the named memory block.
    void prvReleaseGloballyUsedObjects();

private:
    void prvCloseSplash();
    // Refuses (throws) a command the current user may not run.
    void prvCheckCmdRight(const QString &sCmdXml);
    bool prvWriteRecentCases(PcuGeneralItems &cCases);
    PcuGeneralItemsPtr prvReadRecentCases();
    // The position from 1 of the installed skin with this id, compared without regard to case; 0 when
    // none has it.
    qint32 prvFindSkin(const QString &sSkinID) const;

    std::unique_ptr<PdaeDbAccessEngine> m_cPDAEngine;
    // What modules get for the engine id: the calling members only, never the engine itself.
    std::unique_ptr<PdaeModuleDataAccess> m_cModuleDataAccess;
    std::unique_ptr<PdsLookupDataMgr> m_cLookupDataMgr;
    std::unique_ptr<clsCmdHandlerLibMgr> m_cCHLMgr;
    IHostSkinList *m_cSkinInfoMgr = nullptr;
    std::unique_ptr<clsSkinInfoMgr> m_cSkinList;
    std::unique_ptr<clsSkin> m_cLoadedSkin;
    std::unique_ptr<PcuGeneralItems> m_cCustomerItems;
    PcuGeneralItems m_cTempFiles;
    PcuGeneralItems m_cHistoryData;
    QList<QPointer<QObject>> m_colSkinClients;
    QList<QPointer<QObject>> m_colDocEditHandlers;
    pelk::KeyedList<QPointer<QObject>> m_colObjects;
    pelk::KeyedList<DataChangeListener> m_colDCListeners;
    qint32 m_eHostMode = HM_MDI_MODE;
    PcuOption *m_cHostOptionObj = nullptr;
    PcuErrObject m_cErrObj;
    QString m_sCustomerData;
    IHostMainForm *m_cHostMainForm = nullptr;
    // The main window when the host made it (it deletes itself once closed), and the splash window.
    QPointer<QWidget> m_frmMain;
    QPointer<frmSplash> m_frmSplash;
    IPdsUserDialogs *m_cUserDialogs = nullptr;
    bool m_bMappingHeld = false;
    std::unique_ptr<SkinChangeListener> m_cSkinChangeListener;
    IPelkSkin *m_cSkin = nullptr;
    std::unique_ptr<PdsUser> m_cUser;
    std::shared_ptr<IPdsDataAccess> m_cDataAccess;
    pelk::ComponentFactory m_cComponentFactory;
    QDateTime m_dtServerTime;
    QElapsedTimer m_serverTimeAge;
};
