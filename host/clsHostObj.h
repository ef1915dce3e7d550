// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostComponents.h"
#include "IHostEmpLists.h"
#include "IHostLibraryLookup.h"
#include "IHostTempFiles.h"
#include "IHostUiCommands.h"
#include "IPelkHost.h"

#include "ComponentFactory.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>
#include <optional>

class HostCommandRunner;
class HostOptions;
class HostRegistries;
class HostShutdown;
class HostSkins;
class HostStartup;
class HostStation;
class IHostMainForm;
class IHostSkinList;
class IHostWindowFactory;
class IPdsDataAccess;
class IPdsUserDialogs;
class PcuErrObject;
class PcuOption;
class PdaeDbAccessEngine;
class PdsLookupDataMgr;
class QWidget;
class SkinChangeListener;
class clsCmdHandlerLibMgr;
struct HostServerTimeProbeSettings;
struct HostState;

// The host object: the one object through which every module reaches the host program. It hands its
// work to small services without windows, which share the process-wide objects (HostState): the
// registries, the station, the options and history, the skins, command execution with the right
// check, the start-up steps and the shutdown. Windows come from the window factory it is given. Runs
// on the user-interface thread only.
class clsHostObj : public QObject,
                   public IPelkHost,
                   public IHostUiCommands,
                   public IHostLibraryLookup,
                   public IHostTempFiles,
                   public IHostEmpLists,
                   public IHostComponents
{
    Q_OBJECT
    Q_INTERFACES(IPelkHost IHostUiCommands IHostLibraryLookup IHostTempFiles IHostEmpLists IHostComponents)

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
    // The command is read once here and handed on as read.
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
    // Where the windows come from (not owned); without one the program's own windows are made.
    void SetWindowFactory(IHostWindowFactory *cWindows);
    // The start-up without windows: the named memory block, the shared objects, the options and the
    // installation checks, the temp folder, the data-change listeners and the station's identity.
    // False with the reason recorded.
    bool Initialize();
    // The start-up with windows: the main window (hidden), the splash window with one status line
    // per step (HostStartup::UiSteps), the logon window, and once it has painted the steps the log-on
    // does not need and the main window's own start-up; then the log-on. False with the reason
    // recorded (possibly none); the main window has then been told to go.
    bool InitializeUI();
    // Creates the shared objects (engine, lookup-data manager, current user, library manager, firm
    // contact items, skin-change listener) and wires them together; false with the error recorded.
    bool prvInitializeGloballyUsedObjects();

    // The services, for the main window and the tests.
    HostRegistries &Registries();
    HostStation &Station();
    HostOptions &Options();
    HostSkins &Skins();
    HostCommandRunner &Commands();
    HostStartup &Startup();
    HostShutdown &Shutdown();

    clsCmdHandlerLibMgr *GetCHLMgr() const;
    SkinChangeListener *GetSkinChangeListener() const;
    PdaeDbAccessEngine *GetPDAEngine() const;
    PdsLookupDataMgr *GetLookupDataMgr() const;
    // Creates the command libraries by class name: the built-in "@ui" and "@mdionly" and the plugins
    // of the installation's plugin folder; the host's windows make their modules from it (IHostComponents).
    pelk::ComponentFactory &GetComponentFactory() override;

    // Asks every command process whether it may run in eMode, then moves them; false when the mode is
    // the current one, a process refuses it or a move fails (error recorded).
    bool SetHostMode(qint32 eMode);
    qint32 GetHostMode() const;

    // See HostStation::CheckDatabaseConnection.
    bool CheckDatabaseConnection(QDateTime &dtServerTime);
    // What a server-time probe connects with: the connection string and the function-definition
    // files the host's engine is made with, read from the options as the start-up reads them (empty
    // without options, and a probe then answers the zero date). False when the host's database calls
    // go through a data access handed in by SetDataAccess, which has no connection to copy.
    bool GetServerTimeProbeSettings(HostServerTimeProbeSettings &cSettings);
    // See HostStation::TakeServerTimeReading.
    void TakeServerTimeReading(const QDateTime &dtServerTime);
    // See HostStation::RunningServerTime, HasServerTimeReading and IsDatabaseConnected.
    QDateTime RunningServerTime() const;
    bool HasServerTimeReading() const;
    bool IsDatabaseConnected() const;
    // After a start-up that failed on the embedded database's file: the message that names the file,
    // the fault and the remedy, the recorded error as its detail; empty after any other failure.
    QString GetDatabaseFaultMessage() const;

    // The main window, the skin list and the loaded skin, once the window start-up has made them;
    // the host only refers to them.
    void SetHostMainForm(IHostMainForm *cMainForm);
    IHostMainForm *GetHostMainForm() const;
    void SetSkinList(IHostSkinList *cSkinList);
    void SetCurrentSkin(IPelkSkin *cSkin);
    // The engine as the host's own database calls use it (the right check and the server time);
    // given to the current user and the lookup-data manager too. Tests hand in a scripted one, which
    // must outlive the host's use of it.
    void SetDataAccess(IPdsDataAccess *cDataAccess);

    // IHostLibraryLookup, IHostTempFiles, IHostEmpLists: what the host's windows ask beside IPelkHost.
    bool HasCmdHandlerLib(const QString &sCmdXml) override;
    bool LastCmdRefused() const override;
    bool IsRegisteredTempFile(const QString &sFileName) const override;
    // Made at the first call, over the modules' data access.
    HostEmpLists *EmpLists() override;

    // IHostUiCommands: the operations behind the "ui.", "help." and "tools." commands.
    bool UI_AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName) override;
    bool UI_RemoveRecentOpenCase(const QString &sCaseGUID) override;
    void UI_UpdateCommandItems() override;
    // Applies the installed skin of that id (case-blind); "Invalid Skin ID specified." when none has it.
    bool UI_SetSkin(const QString &sSkinID) override;
    // Opens a web address (http, https), a mail address (only its subject, body, cc and bcc fields) or
    // an existing document the shared rule lets the desktop have (::ThisUtils::MayOpenExternally: an
    // allowed type, no program or script by name, first bytes or content) with the desktop; anything
    // else is refused with a message. True when the desktop took it.
    bool Tools_ExternExc(const QString &sFile) override;
    // Logs the current user off and shows the logon dialog over ParentForm: 0 done (a new user is
    // logged on, or the dialog was cancelled and the main window closed, which ends the program),
    // 1 a child window stayed open and nothing changed, -1 an error (recorded).
    qint32 UI_LogOn(QWidget *ParentForm) override;
    // The current user's password change; false with the user's error.
    bool UI_ChangePsw(QWidget *ParentForm) override;
    // Closes the main window through its closing question.
    bool UI_Exit() override;
    // These two do nothing and answer true.
    bool UI_ToggleTBR(const QString &sToolbarName) override;
    bool UI_ToggleIconSize() override;
    // Shows the main window's navigation map or brings it to the front; false with a refusal
    // recorded when there is no main window to show it in.
    bool UI_ToggleNavigation() override;
    bool UI_ToggleSBR() override;
    // False with a refusal recorded when the main window has no pane of that name.
    bool UI_ToggleDockingPane(const QString &sPaneName) override;
    // False with a refusal recorded while the main window has no top bar.
    bool UI_AddItemToTopbar(const QString &sItemData) override;
    bool UI_CustomTopbar() override;
    // 0 cascade, 1 tile horizontally, 2 tile vertically; failures ignored.
    void UI_Arrange(qint32 nArrangement) override;
    // The help file of the install folder; a failure is recorded and told to the user.
    void UI_HelpContent() override;
    void UI_HelpIndex() override;
    void UI_HelpSearch() override;
    // The About box: the splash information and the list of the program's components behind its
    // version button, modal.
    void UI_HelpAbout() override;
    // Opens option "techsuppweb" (or the project's home page) in the browser; failures ignored.
    void UI_HelpTechSupp() override;
    // Starts one of the installation's programs by its file name (a bare name; a ".exe" ending is
    // dropped) from mduPELK::GetProgramFolder; false with the reason recorded.
    bool Tools_Execute(const QString &sFileName) override;
    // The desktop's printer dialog, then its page set-up, starting from the kept choice; an accepted
    // choice is kept in the workstation's history (HostPrinterSetup). False only without options.
    bool UI_PrinterSetup(QWidget *ParentForm) override;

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

private:
    IHostWindowFactory &prvWindows();
    // The main window's bars and panes, then the skin and the top bar; false with the failure that
    // ends the start-up in cFailure (empty when the main window keeps its reason to itself).
    bool prvConfigureUI(IHostMainForm *cForm, PcuErrObject &cFailure);
    // Starts sFile when it is a program (or desktop entry) of the logged-on user's shortcut list;
    // nothing when it is none, and the caller goes on with its own rule.
    std::optional<bool> prvStartShortcutProgram(const QString &sFile);

    std::unique_ptr<HostState> m_state;
    std::unique_ptr<HostRegistries> m_registries;
    std::unique_ptr<HostStation> m_station;
    std::unique_ptr<HostSkins> m_skins;
    std::unique_ptr<HostOptions> m_options;
    std::unique_ptr<HostCommandRunner> m_commands;
    std::unique_ptr<HostStartup> m_startup;
    std::unique_ptr<HostShutdown> m_shutdown;
    std::unique_ptr<IHostWindowFactory> m_ownWindows;
    IHostWindowFactory *m_windows = nullptr;
    pelk::ComponentFactory m_componentFactory;
    // The main window when the host made it (it deletes itself once closed).
    QPointer<QWidget> m_frmMain;
    HostEmpLists *m_empLists = nullptr;
    qint32 m_hostMode = HM_MDI_MODE;
    bool m_mappingHeld = false;
};
