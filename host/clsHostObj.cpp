// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsHostObj.h"

#include "CHL_MDIOnlyLib.h"
#include "CHL_UILib.h"
#include "HostCommandRunner.h"
#include "HostEmpLists.h"
#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostOptions.h"
#include "HostPrinterSetup.h"
#include "HostRegistries.h"
#include "HostServerTimeProbe.h"
#include "HostShutdown.h"
#include "HostSkins.h"
#include "HostStartup.h"
#include "HostState.h"
#include "HostStation.h"
#include "HostThisUtils.h"
#include "HostWindowFactory.h"
#include "IHostMainForm.h"
#include "PrintToPdf.h"
#include "IHostSkinList.h"
#include "clsCmdHandlerLibMgr.h"

#include "clsSkin.h"
#include "clsSkinInfoMgr.h"

#include "IPelkSkin.h"
#include "SkinChangeListener.h"

#include "PcuCommand.h"
#include "PcuOption.h"

#include "PdaeDbAccessEngine.h"
#include "PdaeModuleDataAccess.h"

#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkMessage.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

namespace {

namespace mdu = phost::mduPELK;
namespace utils = phost::ThisUtils;

} // namespace

// Builds the shared HostState first, then the services, which keep what they are given by
// reference. The database engine, current user, lookup-data manager and library manager do not
// exist yet: prvInitializeGloballyUsedObjects makes them later, so until then the getters below
// answer null or an empty string.
clsHostObj::clsHostObj(QObject *parent)
    : QObject(parent)
    , m_state(std::make_unique<HostState>())
{
    m_state->err.SetDefaultErrorInfo(mdu::GetProductName());
    // The creation order follows the constructor arguments: HostSkins needs the registries,
    // HostOptions needs the skins, HostStartup needs all three, and HostShutdown needs the command
    // runner as well. Moving a line above one it depends on would dereference an empty unique_ptr.
    m_registries = std::make_unique<HostRegistries>(*m_state);
    m_station = std::make_unique<HostStation>(*m_state);
    m_skins = std::make_unique<HostSkins>(*m_state, *m_registries);
    m_options = std::make_unique<HostOptions>(*m_state, *m_skins);
    m_commands = std::make_unique<HostCommandRunner>(*m_state);
    m_startup = std::make_unique<HostStartup>(*m_state, *m_registries, *m_options, *m_skins);
    m_shutdown = std::make_unique<HostShutdown>(*m_state, *m_registries, *m_options, *m_commands);
    // The two libraries built into the program are created by their exact list names.
    m_componentFactory.RegisterBuiltIn(QStringLiteral("@ui"), [] { return new CHL_UILib; });
    m_componentFactory.RegisterBuiltIn(QStringLiteral("@mdionly"), [] { return new CHL_MDIOnlyLib; });
}

// Takes the shared objects down by hand before the members go. The members are then destroyed in
// reverse order of declaration, so m_state, declared first in the class, outlives every service
// that refers to it. Keep it first when adding members.
clsHostObj::~clsHostObj()
{
    // A main window that was never closed goes with the host, without a shutdown of its own.
    if (auto *form = dynamic_cast<IHostMainForm *>(m_frmMain.data()))
        form->SetMainFormToUnloadHandler({});
    // The QPointer turns null by itself when the window has already been deleted, and deleting
    // null does nothing, so a window closed earlier is not deleted twice. The unload handler was
    // emptied above so that this deletion does not start the shutdown.
    delete m_frmMain.data();
    // The work begun ahead uses the engine and the plugins, which go below.
    m_startup->WaitForAheadWork();
    // The libraries and processes refer to the host and its shared objects: they go first.
    m_state->ReleaseSharedObjects();
    // The flag starts false, so a host that never took the named memory block does not close it.
    if (m_mappingHeld)
        mdu::CloseAppFileMapping();
}

// This and the next six accessors hand out references to services made in the constructor. They
// are usable from then on, but no longer than the host itself lives.
HostRegistries &clsHostObj::Registries()
{
    return *m_registries;
}

HostStation &clsHostObj::Station()
{
    return *m_station;
}

HostOptions &clsHostObj::Options()
{
    return *m_options;
}

HostSkins &clsHostObj::Skins()
{
    return *m_skins;
}

HostCommandRunner &clsHostObj::Commands()
{
    return *m_commands;
}

HostStartup &clsHostObj::Startup()
{
    return *m_startup;
}

HostShutdown &clsHostObj::Shutdown()
{
    return *m_shutdown;
}

// ---- IPelkHost ----------------------------------------------------------------------------------

void clsHostObj::RaiseLastError()
{
    m_state->err.Raise();
}

QString clsHostObj::GetLastError()
{
    return m_state->err.GetErrorMsg();
}

// The mode is kept as the plain number that SetHostMode and its signals carry, and becomes the
// enum only here.
ENUM_HOST_MODE clsHostObj::GetCurrentMode()
{
    return ENUM_HOST_MODE(m_hostMode);
}

// Not owned by the host. It is null from prvInitializeGloballyUsedObjects until SetCurrentSkin
// supplies one, so callers have to test it.
IPelkSkin *clsHostObj::GetCurrentSkin()
{
    return m_state->skin;
}

// An empty string also stands for "no user object yet", as in GetCurrentEmpGUID below.
QString clsHostObj::GetCurrentUserID()
{
    return m_state->user ? m_state->user->UserID() : QString();
}

QString clsHostObj::GetCurrentEmpGUID()
{
    return m_state->user ? m_state->user->EmpGUID() : QString();
}

QDateTime clsHostObj::GetServerTime()
{
    return m_station->GetServerTime();
}

QString clsHostObj::GenerateTempFilename(const QString &sExtName, bool bRegister)
{
    return m_registries->GenerateTempFilename(sExtName, bRegister);
}

QWidget *clsHostObj::GetHostForm()
{
    return m_state->mainForm ? m_state->mainForm->HostWindow() : nullptr;
}

bool clsHostObj::RegisterSkinClient(QObject *cObj)
{
    return m_registries->RegisterSkinClient(cObj);
}

bool clsHostObj::UnRegisterSkinClient(QObject *cObj)
{
    return m_registries->UnRegisterSkinClient(cObj);
}

void clsHostObj::m_cSkin_SkinChanged()
{
    m_registries->RepaintSkinClients();
}

bool clsHostObj::RegisterDocEditHandler(QObject *cObj)
{
    return m_registries->RegisterDocEditHandler(cObj);
}

bool clsHostObj::UnRegisterDocEditHandler(QObject *cObj)
{
    return m_registries->UnRegisterDocEditHandler(cObj);
}

QObject *clsHostObj::GetDocEditHandler(const QString &sGUID)
{
    return m_registries->GetDocEditHandler(sGUID);
}

bool clsHostObj::RegisterObject(const QString &sGUID, QObject *cObj)
{
    return m_registries->RegisterObject(sGUID, cObj);
}

bool clsHostObj::UnRegisterObject(const QString &sGUID)
{
    return m_registries->UnRegisterObject(sGUID);
}

QObject *clsHostObj::GetRegisteredObject(const QString &sGUID)
{
    return m_registries->GetRegisteredObject(sGUID);
}

// An empty key is refused with a plain false. No error is recorded, so GetLastError may still hold
// the text of an earlier failure.
bool clsHostObj::RegisterHistoryData(const QString &sKey, const QString &sHistoryData)
{
    if (sKey.isEmpty())
        return false;
    m_state->historyData.SetItemValueByNameAdd(sKey, sHistoryData);
    return true;
}

QString clsHostObj::GetRegisteredHistoryData(const QString &sKey)
{
    return m_state->historyData.GetItemValueByName(sKey);
}

bool clsHostObj::RunCmd(const QString &sCmdXml, QVariant *sResultXml, QWidget *ParentForm)
{
    return m_commands->Run(PcuCommand::Parse(sCmdXml), sResultXml, ParentForm);
}

bool clsHostObj::IsRunningCmd(const QString &sCmdXml, bool bBringToFront)
{
    return m_commands->IsRunning(PcuCommand::Parse(sCmdXml), bBringToFront);
}

QObject *clsHostObj::GetDataChangeListener(DataChangeIDEnum eDCID)
{
    return m_registries->GetDataChangeListener(eDCID);
}

// The return value tells whether the id is accepted, not whether there is an object. HOID_USER
// asked for before the shared objects exist gives true with cObj null, while an unknown id gives
// false and records nothing. Callers test both, as EmpLists does.
bool clsHostObj::QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj)
{
    // Cleared first, so a refused id leaves null behind and not whatever pointer the caller passed
    // in.
    cObj = nullptr;
    switch (eObjID) {
    case HOID_CMDLG:
    case HOID_SKINFRAMEOBJ:
        // Both belong to the main window; asked for before it exists they are refused with the
        // missing-object error instead of letting it escape to the caller.
        if (!m_state->mainForm) {
            m_state->err.SetError2(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
            return false;
        }
        cObj = eObjID == HOID_CMDLG ? m_state->mainForm->CommonDialog() : m_state->mainForm->SkinFrameObject();
        return true;
    // An accepted id with no object behind it: the answer is true and cObj stays null.
    case HOID_PROGRESSBAR:
        return true;
    case HOID_OPTION:
        cObj = m_state->option;
        return true;
    case HOID_SKIN:
        // IPelkSkin is a separate interface, so the QObject side of the skin is reached by a
        // cross-cast. The result is null when no skin is set or when the skin's class is no
        // QObject.
        cObj = dynamic_cast<QObject *>(m_state->skin);
        return true;
    case HOID_SKINCHANGELISTENER:
        cObj = m_state->skinChangeListener.get();
        return true;
    case HOID_USER:
        cObj = m_state->user.get();
        return true;
    // The wrapper was built on a plain pointer to the engine, so it is handed out only while the
    // engine exists.
    case HOID_PDAENGINE:
        // Modules run functions; loading definitions and the connection stay with the host.
        cObj = m_state->engine ? m_state->moduleDataAccess.get() : nullptr;
        return true;
    case HOID_LOOKUPDATAMGR:
        cObj = m_state->lookupDataMgr.get();
        return true;
    default:
        return false;
    }
}

bool clsHostObj::QueryData(const QString &sDataSpecifier, QString &sResult)
{
    sResult = m_station->QueryData(sDataSpecifier);
    return true;
}

bool clsHostObj::UpdateData(const QString &, const QString &)
{
    pelk::showMessage({pelk::MessageIcon::None, QStringLiteral("UpdateData - to be implemented"),
                       mdu::GetProductName(), pelk::MessageButtons::Ok, 1});
    return false;
}

qint32 clsHostObj::RegisterTempFile(const QString &sFileName, const QString &sKey)
{
    return m_registries->RegisterTempFile(sFileName, sKey);
}

QString clsHostObj::GetRegisteredTempFile(const QString &sKey)
{
    return m_registries->GetRegisteredTempFile(sKey);
}

// ---- the host's own operations ------------------------------------------------------------------

void clsHostObj::SetHostOptionObject(PcuOption *cOption)
{
    // The pointer is shared by three users: HostState, the folder procedures and the printer
    // callback below. The callback captures the pointer, not a copy of the options, so the object
    // must live until this method is called again. A call with null removes the callback.
    m_state->option = cOption;
    // The folder and setting procedures read the same program-wide object.
    mdu::SetOptionObject(cOption);
    // Every report, chart and rich-text print starts from the printer the user set up.
    if (cOption)
        pelk::report::setPrinterChoice(
            [cOption](QPrinter &printer) { return phost::HostPrinterSetup::Apply(*cOption, printer); });
    else
        pelk::report::setPrinterChoice({});
}

void clsHostObj::SetUserDialogs(IPdsUserDialogs *cDialogs)
{
    // Works in either order. Dialogs given before the user exists wait here until
    // prvInitializeGloballyUsedObjects passes them on; an existing user gets them at once.
    m_state->userDialogs = cDialogs;
    if (m_state->user)
        m_state->user->SetDialogs(cDialogs);
}

void clsHostObj::SetWindowFactory(IHostWindowFactory *cWindows)
{
    m_windows = cWindows;
}

// The factory given by SetWindowFactory wins. Without one, the host's own is made at the first
// need and kept, so going back to null later reuses the same object.
IHostWindowFactory &clsHostObj::prvWindows()
{
    if (!m_windows) {
        if (!m_ownWindows)
            m_ownWindows = std::make_unique<HostWindowFactory>();
        return *m_ownWindows;
    }
    return *m_windows;
}

// Runs inside pelk::guard, which turns an exception into false with the error recorded. The engine
// comes first because the module wrapper, the lookup-data manager and the user are all given a
// pointer to it.
bool clsHostObj::prvInitializeGloballyUsedObjects()
{
    return pelk::guard(m_state->err, false, [&] {
        HostState &s = *m_state;
        s.engine = std::make_unique<PdaeDbAccessEngine>();
        s.moduleDataAccess = std::make_unique<PdaeModuleDataAccess>(s.engine.get());
        s.lookupDataMgr = std::make_unique<PdsLookupDataMgr>();
        s.installedSkins = std::make_unique<clsSkinInfoMgr>();
        // The skin list is by default the host's own collection of installed skins; SetSkinList
        // may point it elsewhere afterwards.
        s.skinList = s.installedSkins.get();
        s.skin = nullptr;
        s.user = std::make_unique<PdsUser>();
        s.user->SetDialogs(s.userDialogs);
        connect(s.user.get(), &PdsUser::UserInfoUpdated, this, &clsHostObj::m_cUser_UserInfoUpdated);
        s.libraries = std::make_unique<clsCmdHandlerLibMgr>();
        s.customerItems = std::make_unique<PcuGeneralItems>();
        s.skinChangeListener = std::make_unique<SkinChangeListener>();
        // Resets the data access to the real engine. A substitute passed to SetDataAccess before
        // this call is lost, so it has to be set afterwards.
        s.dataAccess = s.engine.get();
        s.lookupDataMgr->SetDBAccessEngine(s.engine.get());
        s.user->SetDBAccessEngine(s.engine.get());
        // A session must still count as open at other stations once its connection came back.
        connect(s.engine.get(), &PdaeDbAccessEngine::ReConnected, s.user.get(), &PdsUser::OnReConnected);
        s.libraries->SetHostObject(this);
        return true;
    });
}

// The access is held in three places, and all are changed together so that the host, user and
// lookup data keep using the same one. Objects not yet made are skipped. The wrapper modules get
// from QueryObject is not changed and stays on the engine.
void clsHostObj::SetDataAccess(IPdsDataAccess *cDataAccess)
{
    m_state->dataAccess = cDataAccess;
    if (m_state->user)
        m_state->user->SetDBAccessEngine(cDataAccess);
    if (m_state->lookupDataMgr)
        m_state->lookupDataMgr->SetDBAccessEngine(cDataAccess);
}

clsCmdHandlerLibMgr *clsHostObj::GetCHLMgr() const
{
    return m_state->libraries.get();
}

bool clsHostObj::HasCmdHandlerLib(const QString &sCmdXml)
{
    clsCmdHandlerLibMgr *libraries = GetCHLMgr();
    return libraries && libraries->GetCmdHandlerLibObjectByCmd(sCmdXml);
}

bool clsHostObj::LastCmdRefused() const
{
    return m_state->lastCmdRefused;
}

// Answers null before the engine exists. The list object is made once and reused, while its
// change-status source is set again at each call.
HostEmpLists *clsHostObj::EmpLists()
{
    QObject *data = nullptr;
    if (!QueryObject(HOID_PDAENGINE, data) || !data)
        return nullptr;
    if (!m_empLists)
        m_empLists = new HostEmpLists(this);
    // The monitor shares its change status there; the manager may come after the first call.
    m_empLists->SetChangeStatusSource(GetLookupDataMgr());
    // The modules' data access goes with the engine; a test may have put a reader of its own between.
    if (!m_empLists->DataAccess())
        m_empLists->SetDataAccess(data);
    return m_empLists;
}

bool clsHostObj::IsRegisteredTempFile(const QString &sFileName) const
{
    return m_registries->IsRegisteredTempFile(sFileName);
}

SkinChangeListener *clsHostObj::GetSkinChangeListener() const
{
    return m_state->skinChangeListener.get();
}

PdaeDbAccessEngine *clsHostObj::GetPDAEngine() const
{
    return m_state->engine.get();
}

PdsLookupDataMgr *clsHostObj::GetLookupDataMgr() const
{
    return m_state->lookupDataMgr.get();
}

pelk::ComponentFactory &clsHostObj::GetComponentFactory()
{
    return m_componentFactory;
}

// Works in two rounds: the first signal lets a receiver veto before anything moves, the second
// carries out the change. With no receivers connected, the initial values let the change through.
// Asking for the current mode returns false before the error is cleared, so an older error may
// remain recorded.
bool clsHostObj::SetHostMode(qint32 eMode)
{
    if (eMode == m_hostMode)
        return false;
    m_state->err.Clear();
    bool bChangeable = true;
    Q_EMIT QueryModeChangable(eMode, bChangeable);
    if (!bChangeable) {
        m_state->err.SetError2(pelk::ErrorNumber::Internal,
                            QStringLiteral("你正在运行的模块无法在新模式下运行，请先关闭所有模块。"));
        return false;
    }
    bool bFailed = false;
    QString sErrMsg;
    // GetHostMode still answers the old mode while this signal runs, because m_hostMode is written
    // only after success. Receivers must go by the mode passed to them.
    Q_EMIT HostModeChanged(eMode, bFailed, sErrMsg);
    if (bFailed) {
        m_state->err.SetError2(pelk::ErrorNumber::Internal, sErrMsg);
        return false;
    }
    m_hostMode = eMode;
    return true;
}

qint32 clsHostObj::GetHostMode() const
{
    return m_hostMode;
}

bool clsHostObj::CheckDatabaseConnection(QDateTime &dtServerTime)
{
    return m_station->CheckDatabaseConnection(dtServerTime);
}

bool clsHostObj::GetServerTimeProbeSettings(HostServerTimeProbeSettings &cSettings)
{
    cSettings = {};
    // Compares pointers: the data access must be the engine itself, not merely exist beside it.
    if (!m_state->engine || m_state->dataAccess != m_state->engine.get())
        return false;
    try {
        cSettings.connectionString = m_startup->GetConnectionString();
        // The start-up's files, so that the probe's definition is the one the engine holds.
        cSettings.definitionFiles = m_startup->FunctionDefFiles();
    } catch (...) {
        // Drops both fields together. If the connection string was read but the definition files
        // threw, the probe gets neither instead of a half-filled pair.
        cSettings = {};
    }
    return true;
}

void clsHostObj::TakeServerTimeReading(const QDateTime &dtServerTime)
{
    m_station->TakeServerTimeReading(dtServerTime);
}

QDateTime clsHostObj::RunningServerTime() const
{
    return m_station->RunningServerTime();
}

bool clsHostObj::HasServerTimeReading() const
{
    return m_station->HasServerTimeReading();
}

bool clsHostObj::IsDatabaseConnected() const
{
    return m_station->IsDatabaseConnected();
}

void clsHostObj::SetHostMainForm(IHostMainForm *cMainForm)
{
    // Only a reference. Setting null makes GetHostForm answer null and QueryObject refuse the two
    // ids that belong to the window.
    m_state->mainForm = cMainForm;
}

IHostMainForm *clsHostObj::GetHostMainForm() const
{
    return m_state->mainForm;
}

QString clsHostObj::GetDatabaseFaultMessage() const
{
    return m_state->databaseFault;
}

void clsHostObj::SetSkinList(IHostSkinList *cSkinList)
{
    m_state->skinList = cSkinList;
}

void clsHostObj::SetCurrentSkin(IPelkSkin *cSkin)
{
    m_state->skin = cSkin;
}

void clsHostObj::m_cUser_UserInfoUpdated()
{
    if (m_state->mainForm)
        m_state->mainForm->UpdateLogonUserInfo(m_state->user.get());
}

// ---- user-interface operations ------------------------------------------------------------------

bool clsHostObj::UI_AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName)
{
    return m_options->AddRecentOpenCase(sCaseGUID, sCaseName);
}

bool clsHostObj::UI_RemoveRecentOpenCase(const QString &sCaseGUID)
{
    return m_options->RemoveRecentOpenCase(sCaseGUID);
}

void clsHostObj::UI_UpdateCommandItems()
{
    m_options->UpdateCommandItems();
}

bool clsHostObj::UI_SetSkin(const QString &sSkinID)
{
    return m_skins->SetSkin(sSkinID);
}

// Each branch below either fills url or leaves it empty, and an empty url is the one sign of
// refusal tested at the end. Blank text returns false earlier, without a message.
bool clsHostObj::Tools_ExternExc(const QString &sFile)
{
    m_state->err.Clear();
    const QString target = sFile.trimmed();
    if (target.isEmpty())
        return false;
    // A filled optional settles the matter, even when it holds false: a shortcut program that
    // failed to start is not tried again as a document. Only an empty optional goes on.
    if (const std::optional<bool> started = prvStartShortcutProgram(sFile))
        return *started;
    // Web and mail addresses, and documents of the allowed types that are no program or script:
    // nothing here is ever run, whatever text a command carries.
    QUrl url;
    const QString lower = target.toLower();
    if (lower.startsWith(QStringLiteral("http://")) || lower.startsWith(QStringLiteral("https://"))) {
        url = QUrl(target, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            url.clear();
    } else if (lower.startsWith(QStringLiteral("mailto:"))) {
        // Fields such as "attach" would have the mail program send local files.
        url = utils::SafeMailLink(target);
    } else {
        // A link is judged, and opened, by the file it leads to, whose name the desktop goes by; by
        // the one rule every path that hands the desktop a file follows.
        const QFileInfo file(QFileInfo(target).canonicalFilePath());
        // canonicalFilePath gives an empty string for a missing file or a broken link, so the
        // second test refuses those.
        if (::ThisUtils::MayOpenExternally(target) && !file.filePath().isEmpty())
            url = QUrl::fromLocalFile(file.absoluteFilePath());
    }
    if (url.isEmpty()) {
        utils::ShowWarningMsg(QStringLiteral("系统只能打开网址、电子邮件地址和已有的文档，不能打开或运行：") + target);
        return false;
    }
    // True means that the desktop accepted the request, not that the page or document was actually
    // shown.
    if (!QDesktopServices::openUrl(url)) {
        utils::ShowWarningMsg(QStringLiteral("无法打开：") + target);
        return false;
    }
    return true;
}
