// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsHostObj.h"

#include "CHL_MDIOnlyLib.h"
#include "CHL_UILib.h"
#include "HostErrors.h"
#include "HostThisUtils.h"
#include "IHostMainForm.h"
#include "IHostSkinList.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmSplash.h"
#include "mduPELK.h"

#include "clsSkin.h"
#include "clsSkinInfoMgr.h"

#include "DataChangeListener.h"
#include "IPelkDocEditHandler.h"
#include "IPelkSkin.h"
#include "IPelkSkinClient.h"
#include "SkinChangeListener.h"

#include "PcuOption.h"

#include "PdaeDbAccessEngine.h"
#include "PdaeModuleDataAccess.h"

#include "PdsCommonOperation.h"
#include "PdsDaeDataAccess.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkMessage.h"
#include "PelkName.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {

namespace mdu = phost::mduPELK;
namespace utils = phost::ThisUtils;

const QString kSectionRegistry = QStringLiteral("@registry");
const QString kSectionDatabase = QStringLiteral("@database");
const QString kSectionMain = QStringLiteral("main");
const QString kSectionMainLog = QStringLiteral("main_log");
const QString kSectionUser = QStringLiteral("user");
const QString kSectionUserLog = QStringLiteral("user_log");
const QString kGroupGeneral = QStringLiteral("general");
const QString kGroupHistory = QStringLiteral("history");
const QString kGroupCase = QStringLiteral("case");
const QString kGroupAppDef = QStringLiteral("appdef");
const QString kHistoryDataFile = QStringLiteral("formdata.his");
const QString kRequiredDatabaseVersion = QStringLiteral("1.0.0002");

// The longest chain of forwarded commands one RunCmd follows. The libraries' forwards never lead back
// to the command that forwarded them; a chain this long can only be such a loop.
constexpr qint32 kMaxForwards = 16;

constexpr qint32 kMaxRecentCases = 6;

using phost::internalError;
using phost::objectNotSet;
using phost::typeMismatch;

// The ids of the data-change listener table; DataChangeListener::ListenerGroup tells each one's group.
constexpr std::pair<qint32, qint32> kListenerIdRanges[] = {
    {1000, 1001}, {2000, 2010}, {3000, 3000}, {4000, 4000}, {5000, 5005}, {6000, 6016},
};
constexpr qint32 kListenerGroups = 7;

QString listenerKey(qint32 id)
{
    return QStringLiteral("K") + QString::number(id);
}

// The leading digits of a version part as a number; 0 when there are none.
qint64 versionPart(const QString &part)
{
    qint64 value = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), Q_INT64_C(1) << 40);
    }
    return value;
}

// The name of a program or script is refused by the external-open command, whatever its permissions.
bool isProgramOrScript(const QFileInfo &file)
{
    if (file.isExecutable())
        return true;
    static const QStringList programTypes = {
        QStringLiteral("application/x-executable"),     QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-shellscript"),    QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-msi"),            QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/x-bat"),            QStringLiteral("application/x-perl"),
        QStringLiteral("application/x-ruby"),           QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),               QStringLiteral("application/javascript"),
        QStringLiteral("text/javascript"),              QStringLiteral("application/x-php"),
        QStringLiteral("application/x-appimage"),       QStringLiteral("application/vnd.appimage"),
        QStringLiteral("application/x-executable-script"),
    };
    static const QStringList programSuffixes = {
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("msi"), QStringLiteral("vbs"),
        QStringLiteral("vbe"), QStringLiteral("js"),  QStringLiteral("jse"), QStringLiteral("wsf"),
        QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("sh"),  QStringLiteral("bash"),
        QStringLiteral("py"),  QStringLiteral("pl"),  QStringLiteral("rb"),  QStringLiteral("php"),
        QStringLiteral("jar"), QStringLiteral("desktop"), QStringLiteral("appimage"), QStringLiteral("run"),
        QStringLiteral("bin"), QStringLiteral("so"),  QStringLiteral("dll"), QStringLiteral("lnk"),
    };
    if (programSuffixes.contains(file.suffix().toLower()))
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    for (const QString &name : programTypes) {
        if (type.inherits(name))
            return true;
    }
    return false;
}

} // namespace

clsHostObj::clsHostObj(QObject *parent)
    : QObject(parent)
{
    m_cErrObj.SetDefaultErrorInfo(mdu::GetProductName());
    // The two libraries built into the program are created by their exact list names.
    m_cComponentFactory.RegisterBuiltIn(QStringLiteral("@ui"), [] { return new CHL_UILib; });
    m_cComponentFactory.RegisterBuiltIn(QStringLiteral("@mdionly"), [] { return new CHL_MDIOnlyLib; });
}

clsHostObj::~clsHostObj()
{
    // A main window that was never closed goes with the host, without a shutdown of its own.
    if (auto *form = dynamic_cast<IHostMainForm *>(m_frmMain.data()))
        form->SetMainFormToUnloadHandler({});
    delete m_frmMain.data();
    delete m_frmSplash.data();
    // The libraries and processes refer to the host and its shared objects: they go first.
    m_cCHLMgr.reset();
    if (m_cSkinList)
        m_cSkinList->SetLoadedSkin(nullptr);
    m_cLoadedSkin.reset();
    m_cDataAccess.reset();
    m_cUser.reset();
    m_cLookupDataMgr.reset();
    m_cPDAEngine.reset();
    if (m_bMappingHeld)
        mdu::CloseAppFileMapping();
}

// ---- IPelkHost ----------------------------------------------------------------------------------

void clsHostObj::RaiseLastError()
{
    m_cErrObj.Raise();
}

QString clsHostObj::GetLastError()
{
    return m_cErrObj.GetErrorMsg();
}

ENUM_HOST_MODE clsHostObj::GetCurrentMode()
{
    return ENUM_HOST_MODE(m_eHostMode);
}

IPelkSkin *clsHostObj::GetCurrentSkin()
{
    return m_cSkin;
}

QString clsHostObj::GetCurrentUserID()
{
    return m_cUser ? m_cUser->UserID() : QString();
}

QString clsHostObj::GetCurrentEmpGUID()
{
    return m_cUser ? m_cUser->EmpGUID() : QString();
}

QDateTime clsHostObj::GetServerTime()
{
    // Reading the server for every request cost a database call each time and disconnected the
    // engine on one failed read; the clock runs on from the last reading instead.
    if (!m_serverTimeAge.isValid()) {
        QDateTime reading;
        CheckDatabaseConnection(reading);
    }
    if (!m_serverTimeAge.isValid())
        return pelk::conv::zeroDateTime();
    return m_dtServerTime.addMSecs(m_serverTimeAge.elapsed());
}

QString clsHostObj::GenerateTempFilename(const QString &sExtName, bool bRegister)
{
    m_cErrObj.Clear();
    // The name must stay in the temp folder: an extension is a short run of letters and digits.
    const QString extension = sExtName.trimmed();
    if (!extension.isEmpty() && !utils::IsPlainExtension(extension)) {
        m_cErrObj.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("无效的文件扩展名：") + sExtName);
        return {};
    }
    const QString key = utils::GeneratePureGUID();
    QString folder;
    QueryData(QStringLiteral("@tempfolder"), folder);
    QString name = folder + key;
    if (!extension.isEmpty())
        name += u'.' + extension;
    if (bRegister)
        RegisterTempFile(name, key);
    return name;
}

QWidget *clsHostObj::GetHostForm()
{
    return m_cHostMainForm ? m_cHostMainForm->HostWindow() : nullptr;
}

bool clsHostObj::RegisterSkinClient(QObject *cObj)
{
    m_cErrObj.Clear();
    if (!cObj)
        return false;
    try {
        auto *client = qobject_cast<IPelkSkinClient *>(cObj);
        if (!client)
            throw typeMismatch();
        if (!m_colSkinClients.contains(cObj))
            m_colSkinClients.append(cObj);
        // A window registered after the start-up is painted with the current skin at once.
        if (m_cSkin)
            client->SetSkin(m_cSkin);
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::UnRegisterSkinClient(QObject *cObj)
{
    m_cErrObj.Clear();
    if (!cObj)
        return false;
    m_colSkinClients.removeAll(cObj);
    return true;
}

void clsHostObj::m_cSkin_SkinChanged()
{
    for (qsizetype i = m_colSkinClients.size() - 1; i >= 0; --i) {
        auto *client = qobject_cast<IPelkSkinClient *>(m_colSkinClients.at(i).data());
        if (!client) {
            m_colSkinClients.removeAt(i);
            continue;
        }
        try {
            client->SetSkin(m_cSkin);
        } catch (...) {
            // One client that cannot repaint does not keep the others from it.
        }
    }
}

bool clsHostObj::RegisterDocEditHandler(QObject *cObj)
{
    m_cErrObj.Clear();
    if (!cObj)
        return false;
    try {
        auto *handler = qobject_cast<IPelkDocEditHandler *>(cObj);
        if (!handler)
            throw typeMismatch();
        if (!GetDocEditHandler(handler->GUID()))
            m_colDocEditHandlers.append(cObj);
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::UnRegisterDocEditHandler(QObject *cObj)
{
    m_cErrObj.Clear();
    if (!cObj)
        return false;
    try {
        auto *handler = qobject_cast<IPelkDocEditHandler *>(cObj);
        if (!handler)
            throw typeMismatch();
        const QString guid = handler->GUID().toUpper();
        for (qsizetype i = 0; i < m_colDocEditHandlers.size(); ++i) {
            auto *registered = qobject_cast<IPelkDocEditHandler *>(m_colDocEditHandlers.at(i).data());
            if (registered && registered->GUID().toUpper() == guid) {
                m_colDocEditHandlers.removeAt(i);
                break;
            }
        }
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

QObject *clsHostObj::GetDocEditHandler(const QString &sGUID)
{
    const QString guid = sGUID.toUpper();
    for (const QPointer<QObject> &object : std::as_const(m_colDocEditHandlers)) {
        auto *handler = qobject_cast<IPelkDocEditHandler *>(object.data());
        if (handler && handler->GUID().toUpper() == guid)
            return object.data();
    }
    return nullptr;
}

bool clsHostObj::RegisterObject(const QString &sGUID, QObject *cObj)
{
    m_cErrObj.Clear();
    try {
        if (sGUID.isEmpty())
            throw pelk::Error(pelk::ErrorNumber::InvalidCall, QStringLiteral("Invalid procedure call or argument"));
        m_colObjects.append(std::make_shared<QPointer<QObject>>(cObj), sGUID);
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::UnRegisterObject(const QString &sGUID)
{
    m_cErrObj.Clear();
    try {
        m_colObjects.remove(sGUID);
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

QObject *clsHostObj::GetRegisteredObject(const QString &sGUID)
{
    m_cErrObj.Clear();
    try {
        return m_colObjects.at(sGUID)->data();
    } catch (...) {
        m_cErrObj.SetError();
        return nullptr;
    }
}

bool clsHostObj::RegisterHistoryData(const QString &sKey, const QString &sHistoryData)
{
    if (sKey.isEmpty())
        return false;
    m_cHistoryData.SetItemValueByNameAdd(sKey, sHistoryData);
    return true;
}

QString clsHostObj::GetRegisteredHistoryData(const QString &sKey)
{
    return m_cHistoryData.GetItemValueByName(sKey);
}

bool clsHostObj::RunCmd(const QString &sCmdXml, QVariant *sResultXml, QWidget *ParentForm)
{
    if (sResultXml)
        *sResultXml = QString();
    m_cErrObj.Clear();
    try {
        if (!m_cCHLMgr)
            throw objectNotSet();
        QWidget *parent = ParentForm ? ParentForm : GetHostForm();
        QString cmdXml = sCmdXml;
        // A forwarded command is run in turn, checked like any other; the chain is followed here
        // rather than by recursion, so that its length stays bounded.
        for (qint32 forwards = 0;; ++forwards) {
            prvCheckCmdRight(cmdXml);
            QString resultXml;
            const ENUM_CMD_RESULT result = m_cCHLMgr->RunCmd(cmdXml, resultXml, parent);
            switch (result) {
            case RCR_RESULT_ERROR:
                m_cCHLMgr->RaiseLastError();
                throw internalError(QStringLiteral("Failed to run command - ") + cmdXml);
            case RCR_RESULT_FORWARD:
                if (forwards + 1 > kMaxForwards)
                    throw internalError(QStringLiteral("命令转发次数过多，已停止执行：") + sCmdXml);
                cmdXml = resultXml;
                continue;
            default:
                if (sResultXml)
                    *sResultXml = resultXml;
                return result == RCR_RESULT_SUCCESS || result == RCR_RESULT_USERCANCELED;
            }
        }
    } catch (...) {
        m_cErrObj.SetError();
        if (sResultXml)
            *sResultXml = QString();
        return false;
    }
}

void clsHostObj::prvCheckCmdRight(const QString &sCmdXml)
{
    const QString userGUID = m_cUser ? m_cUser->UserGUID() : QString();
    if (userGUID.isEmpty()) {
        // Nobody is logged on: nothing can be checked, so only what the log-on and the exit need runs.
        PcuGeneralItems command;
        QString name;
        if (!command.Parse(sCmdXml) || command.GetRootTag(QStringLiteral("name"), &name) == 0)
            throw internalError(QStringLiteral("无效的命令行格式 - ") + sCmdXml);
        name = pelk::name::normal(name);
        const QString enable = command.GetItemValueByName(QStringLiteral("enable"), QStringLiteral("1"));
        const auto enableNumber = pelk::conv::toNumber(enable);
        const bool allowed = name == u"ui.logoff" || name == u"ui.exit" ||
                             (name == u"pm.enablepm" && enableNumber && *enableNumber == 0);
        if (!allowed)
            throw internalError(QStringLiteral("没有用户登录，系统不能执行该命令：") + sCmdXml);
        return;
    }
    QString accessKey;
    if (!prvGetCmdAccessKey(sCmdXml, accessKey))
        throw internalError(QStringLiteral("无效的命令行格式 - ") + sCmdXml);
    if (!m_cDataAccess)
        throw objectNotSet();
    PcuGeneralItems params;
    params.Add(QStringLiteral("UserGUID"), userGUID);
    params.Add(QStringLiteral("uid"), accessKey);
    QString rowXml;
    if (!m_cDataAccess->SimpleExecuteSQL(QStringLiteral("pco.AccValidateFun"), &params, &rowXml, true)) {
        m_cDataAccess->RaiseLastError();
        throw internalError(QStringLiteral("pco.AccValidateFun failed."));
    }
    PcuGeneralItems answer;
    answer.Parse(rowXml);
    // Only a present number 0 grants the command; a missing or malformed code refuses it.
    const PcuGeneralItemPtr code = answer.GetItemByName(QStringLiteral("result_code"));
    const auto codeNumber = code ? pelk::conv::toNumber(code->Value()) : std::nullopt;
    if (!codeNumber || *codeNumber != 0)
        throw internalError(answer.GetItemValueByName(QStringLiteral("result_str")));
}

bool clsHostObj::prvGetCmdAccessKey(const QString &sCmdXml, QString &sAccessKey)
{
    sAccessKey.clear();
    PcuGeneralItems command;
    if (!command.Parse(sCmdXml))
        return false;
    const bool named = command.GetRootTag(QStringLiteral("name"), &sAccessKey) > 0;
    // The key's parts follow the one name rule, so that the database compares the key as the host
    // does: a command, pane or report named by anything else is no command.
    const QString lowerName = pelk::name::normal(sAccessKey);
    QString part;
    if (lowerName == u"ui.togglepane") {
        part = command.GetItemValueByName(QStringLiteral("name"));
        sAccessKey += u'.' + part;
    } else if (lowerName == u"rpt.runmodal" || lowerName == u"rpt.run") {
        part = command.GetItemValueByName(QStringLiteral("rpt_id"));
        sAccessKey = part;
    }
    if (!named || lowerName.isEmpty() || (!part.isEmpty() && !pelk::name::isValid(part))) {
        sAccessKey.clear();
        return false;
    }
    return true;
}

bool clsHostObj::prvEnablePM(bool bEnable)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("enable"), bEnable ? QStringLiteral("1") : QStringLiteral("0"));
    return RunCmd(mdu::GenerateCmdXml(QStringLiteral("pm.enablepm"), &options));
}

bool clsHostObj::IsRunningCmd(const QString &sCmdXml, bool bBringToFront)
{
    m_cErrObj.Clear();
    try {
        if (!m_cCHLMgr)
            throw objectNotSet();
        if (m_cCHLMgr->IsRunningCmd(sCmdXml, bBringToFront))
            return true;
        m_cCHLMgr->RaiseLastError();
        return false;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

QObject *clsHostObj::GetDataChangeListener(DataChangeIDEnum eDCID)
{
    const QString key = listenerKey(eDCID);
    if (m_colDCListeners.positionOf(key) == 0)
        return nullptr;
    return m_colDCListeners.at(key).get();
}

void clsHostObj::prvCreateDataChangeListeners()
{
    m_colDCListeners.clear();
    std::shared_ptr<DataChangeListener> groups[kListenerGroups];
    for (auto &group : groups)
        group = std::make_shared<DataChangeListener>();
    for (const auto &[first, last] : kListenerIdRanges) {
        for (qint32 id = first; id <= last; ++id) {
            const qint32 group = DataChangeListener::ListenerGroup(id);
            if (group >= 0 && group < kListenerGroups)
                m_colDCListeners.append(groups[group], listenerKey(id));
        }
    }
}

bool clsHostObj::QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj)
{
    cObj = nullptr;
    switch (eObjID) {
    case HOID_CMDLG:
    case HOID_SKINFRAMEOBJ:
        // Both belong to the main window; asked for before it exists they are refused with the
        // missing-object error instead of letting it escape to the caller.
        if (!m_cHostMainForm) {
            m_cErrObj.SetError2(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
            return false;
        }
        cObj = eObjID == HOID_CMDLG ? m_cHostMainForm->CommonDialog() : m_cHostMainForm->SkinFrameObject();
        return true;
    case HOID_PROGRESSBAR:
        return true;
    case HOID_OPTION:
        cObj = m_cHostOptionObj;
        return true;
    case HOID_SKIN:
        cObj = dynamic_cast<QObject *>(m_cSkin);
        return true;
    case HOID_SKINCHANGELISTENER:
        cObj = m_cSkinChangeListener.get();
        return true;
    case HOID_USER:
        cObj = m_cUser.get();
        return true;
    case HOID_PDAENGINE:
        // Modules run functions; loading definitions and the connection stay with the host.
        cObj = m_cPDAEngine ? m_cModuleDataAccess.get() : nullptr;
        return true;
    case HOID_LOOKUPDATAMGR:
        cObj = m_cLookupDataMgr.get();
        return true;
    default:
        return false;
    }
}

bool clsHostObj::QueryData(const QString &sDataSpecifier, QString &sResult)
{
    sResult.clear();
    if (!sDataSpecifier.startsWith(u'@'))
        return true;
    const QString name = sDataSpecifier.mid(1).toLower();
    const PdsUser *user = m_cUser.get();
    const bool loggedOn = user && !user->SessionGUID().isEmpty();
    if (name == u"customerguid")
        sResult = m_cHostOptionObj ? m_cHostOptionObj->GetOption(QStringLiteral("CustomerGUID"), kSectionDatabase,
                                                                 kGroupGeneral)
                                   : QString();
    else if (name == u"customerdata")
        sResult = m_sCustomerData;
    else if (name == u"sessionguid")
        sResult = user ? user->SessionGUID() : QString();
    else if (name == u"empguid")
        sResult = user ? user->EmpGUID() : QString();
    else if (name == u"contactguid")
        sResult = user ? user->ContactGUID() : QString();
    else if (name == u"empid")
        sResult = user ? user->EmpID() : QString();
    else if (name == u"emptype")
        // Like every user value, empty while nobody is logged on.
        sResult = loggedOn ? QString::number(user->EmpType()) : QString();
    else if (name == u"emptypedesc")
        sResult = user ? user->EmpTypeDesc() : QString();
    else if (name == u"userguid")
        sResult = user ? user->UserGUID() : QString();
    else if (name == u"userid")
        sResult = user ? user->UserID() : QString();
    else if (name == u"username" || name == u"empname")
        sResult = user ? user->UserName() : QString();
    else if (name == u"userfolder")
        sResult = mdu::GetUserFolder(user ? user->UserGUID() : QString());
    else if (name == u"tempfolder")
        sResult = mdu::GetTempFolder();
    else if (name == u"sysdatafolder")
        sResult = mdu::GetSysDataFolder();
    else if (name == u"systemfolder")
        sResult = mdu::GetRootFolder();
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
    const QString name = sFileName.trimmed();
    qint32 position = 0;
    for (const PcuGeneralItemPtr &item : m_cTempFiles) {
        ++position;
        if (item->Name().toLower() == name.toLower()) {
            item->SetValue(sKey);
            return position;
        }
    }
    m_cTempFiles.Add(name, sKey);
    return m_cTempFiles.Count();
}

QString clsHostObj::GetRegisteredTempFile(const QString &sKey)
{
    const QString key = sKey.trimmed().toLower();
    for (const PcuGeneralItemPtr &item : m_cTempFiles) {
        if (item->Value().toLower() == key)
            return item->Name();
    }
    return {};
}

void clsHostObj::prvDeleteTempFiles()
{
    const QString tempFolder = QFileInfo(mdu::GetTempFolder()).canonicalFilePath();
    if (tempFolder.isEmpty())
        return;
    for (const PcuGeneralItemPtr &item : m_cTempFiles) {
        try {
            // Only what lies inside the temp folder is the host's to delete; a registered name
            // anywhere else stays, whatever registered it.
            const QFileInfo file(item->Name());
            const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
            if (folder.isEmpty() || (folder != tempFolder && !folder.startsWith(tempFolder + u'/')))
                continue;
            if (file.isSymLink())
                QFile::remove(file.absoluteFilePath());
            else if (file.isFile())
                utils::DeleteFile(file.absoluteFilePath());
        } catch (...) {
            // A file that cannot be deleted stays.
        }
    }
}

// ---- the host's own operations ------------------------------------------------------------------

void clsHostObj::SetHostOptionObject(PcuOption *cOption)
{
    m_cHostOptionObj = cOption;
    // The folder and setting procedures read the same program-wide object.
    mdu::SetOptionObject(cOption);
}

void clsHostObj::SetUserDialogs(IPdsUserDialogs *cDialogs)
{
    m_cUserDialogs = cDialogs;
    if (m_cUser)
        m_cUser->SetDialogs(cDialogs);
}

bool clsHostObj::prvInitializeGloballyUsedObjects()
{
    m_cErrObj.Clear();
    try {
        m_cPDAEngine = std::make_unique<PdaeDbAccessEngine>();
        m_cModuleDataAccess = std::make_unique<PdaeModuleDataAccess>(m_cPDAEngine.get());
        m_cLookupDataMgr = std::make_unique<PdsLookupDataMgr>();
        m_cSkinList = std::make_unique<clsSkinInfoMgr>();
        m_cSkinInfoMgr = m_cSkinList.get();
        m_cSkin = nullptr;
        m_cUser = std::make_unique<PdsUser>();
        m_cUser->SetDialogs(m_cUserDialogs);
        connect(m_cUser.get(), &PdsUser::UserInfoUpdated, this, &clsHostObj::m_cUser_UserInfoUpdated);
        m_cCHLMgr = std::make_unique<clsCmdHandlerLibMgr>();
        m_cCustomerItems = std::make_unique<PcuGeneralItems>();
        m_cSkinChangeListener = std::make_unique<SkinChangeListener>();
        m_cDataAccess = std::make_shared<PdsDaeDataAccess>(m_cPDAEngine.get());
        m_cLookupDataMgr->SetDBAccessEngine(m_cPDAEngine.get());
        m_cUser->SetDBAccessEngine(m_cPDAEngine.get());
        m_cCHLMgr->SetHostObject(this);
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

void clsHostObj::SetDataAccess(std::shared_ptr<IPdsDataAccess> cDataAccess)
{
    m_cDataAccess = std::move(cDataAccess);
    if (m_cUser)
        m_cUser->SetDataAccess(m_cDataAccess);
    if (m_cLookupDataMgr)
        m_cLookupDataMgr->SetDataAccess(m_cDataAccess);
}

clsCmdHandlerLibMgr *clsHostObj::GetCHLMgr() const
{
    return m_cCHLMgr.get();
}

SkinChangeListener *clsHostObj::GetSkinChangeListener() const
{
    return m_cSkinChangeListener.get();
}

PdaeDbAccessEngine *clsHostObj::GetPDAEngine() const
{
    return m_cPDAEngine.get();
}

PdsLookupDataMgr *clsHostObj::GetLookupDataMgr() const
{
    return m_cLookupDataMgr.get();
}

pelk::ComponentFactory &clsHostObj::GetComponentFactory()
{
    return m_cComponentFactory;
}

bool clsHostObj::SetHostMode(qint32 eMode)
{
    if (eMode == m_eHostMode)
        return false;
    m_cErrObj.Clear();
    bool bChangeable = true;
    Q_EMIT QueryModeChangable(eMode, bChangeable);
    if (!bChangeable) {
        m_cErrObj.SetError2(pelk::ErrorNumber::Internal,
                            QStringLiteral("你正在运行的模块无法在新模式下运行，请先关闭所有模块。"));
        return false;
    }
    bool bFailed = false;
    QString sErrMsg;
    Q_EMIT HostModeChanged(eMode, bFailed, sErrMsg);
    if (bFailed) {
        m_cErrObj.SetError2(pelk::ErrorNumber::Internal, sErrMsg);
        return false;
    }
    m_eHostMode = eMode;
    return true;
}

qint32 clsHostObj::GetHostMode() const
{
    return m_eHostMode;
}

bool clsHostObj::CheckDatabaseConnection(QDateTime &dtServerTime)
{
    dtServerTime = pelk::conv::zeroDateTime();
    if (!m_cDataAccess)
        return false;
    try {
        const bool wasConnected = m_cDataAccess->IsConnectionOK();
        PdsCommonOperation operation;
        operation.SetDataAccess(m_cDataAccess);
        const QDateTime serverTime = operation.OptGetServerTime();
        if (serverTime.isValid() && serverTime != pelk::conv::zeroDateTime()) {
            dtServerTime = serverTime;
            m_dtServerTime = serverTime;
            m_serverTimeAge.start();
        } else if (wasConnected && !m_cDataAccess->IsConnectionOK()) {
            // The connection broke during this read: it is dropped once, and the engine's own waiting
            // period starts. A failed read on a sound connection, or a check while the engine waits to
            // reconnect, leaves the connection alone.
            m_cDataAccess->DisConnect();
        }
        return m_cDataAccess->IsConnectionOK();
    } catch (...) {
        return false;
    }
}

void clsHostObj::SetHostMainForm(IHostMainForm *cMainForm)
{
    m_cHostMainForm = cMainForm;
}

IHostMainForm *clsHostObj::GetHostMainForm() const
{
    return m_cHostMainForm;
}

void clsHostObj::SetSkinList(IHostSkinList *cSkinList)
{
    m_cSkinInfoMgr = cSkinList;
}

void clsHostObj::SetCurrentSkin(IPelkSkin *cSkin)
{
    m_cSkin = cSkin;
}

void clsHostObj::m_cUser_UserInfoUpdated()
{
    if (m_cHostMainForm)
        m_cHostMainForm->UpdateLogonUserInfo(m_cUser.get());
}

// ---- options and history ------------------------------------------------------------------------

bool clsHostObj::prvLoadOptions()
{
    m_cErrObj.Clear();
    try {
        PcuOption *option = m_cHostOptionObj;
        if (!option)
            throw objectNotSet();
        if (!option->LoadOptionFromRegistry(mdu::RegistryKeyName(), kSectionRegistry, kGroupGeneral))
            option->RaiseLastError();
        const QString root = option->GetOption(QStringLiteral("root"));
        if (root.isEmpty())
            throw internalError(QStringLiteral("系统没有安装成功，请重新安装。"));
        if (mdu::GetStationID().isEmpty() && !mdu::SetStationID(mdu::GenerateGUID(0)))
            throw internalError(QStringLiteral("系统初始化时出现错误。"));
        if (!option->LoadOption(mdu::GetSettingsFile()))
            option->RaiseLastError();
        if (mdu::GetStationID().isEmpty() || option->GetOption(QStringLiteral("dbn")).trimmed().isEmpty())
            throw internalError(QStringLiteral("系统尚未安装成功或没有进行正确配置,\u3000请重新安装或者运行系统配置程序。"));
        if (!mdu::IsRunningInRootFolder())
            throw internalError(QStringLiteral("请在系统原始安装目录运行该程序。"));
        QDir::setCurrent(mdu::GetRootFolder());
        if (!option->LoadOption(mdu::GetMainCfgFile()))
            option->RaiseLastError();
        // A workstation without history yet starts without one. The file lies in the user's own
        // folder: it may only bring back the workstation's history, never settings of the installation.
        option->LoadOption(mdu::GetMainHistoryFile(), kSectionMainLog);
        // The options name the temp folder: the only folder the engine reads files into columns from.
        if (m_cPDAEngine)
            m_cPDAEngine->SetTempFolder(mdu::GetTempFolder());
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::prvSaveHistory()
{
    m_cErrObj.Clear();
    // Every part is saved on its own: one that fails does not cost the others, and the recorded error
    // names each part that failed.
    QStringList failed;
    const auto part = [&failed](const QString &what, const auto &step) {
        try {
            step();
        } catch (...) {
            failed.append(what + QStringLiteral("（") + pelk::Error::current().description() + QStringLiteral("）"));
        }
    };
    PcuOption *option = m_cHostOptionObj;
    if (!option) {
        m_cErrObj.SetError2(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
        return true;
    }
    const QString userID = m_cUser ? m_cUser->UserID() : QString();
    const QString userGUID = m_cUser ? m_cUser->UserGUID() : QString();

    part(QStringLiteral("最后登录的用户"), [&] {
        if (!userID.isEmpty() && !mdu::SetLastUser(userID))
            option->RaiseLastError();
    });
    part(QStringLiteral("界面皮肤"), [&] {
        if (!m_cSkin)
            return;
        const QString skinID = m_cSkin->SkinID();
        if (!option->SetOption(QStringLiteral("lastskin"), skinID, kSectionMainLog, kGroupHistory) ||
            !option->SetOption(QStringLiteral("lastskin"), skinID, kSectionUserLog, kGroupHistory))
            option->RaiseLastError();
    });
    if (m_cHostMainForm) {
        part(QStringLiteral("界面布局"), [&] {
            QString status;
            if (m_cHostMainForm->GetUIStatus(status, false, true) &&
                (!option->SetGroupOptions(status, kSectionMainLog, kGroupHistory) ||
                 !option->SetGroupOptions(status, kSectionUserLog, kGroupHistory)))
                option->RaiseLastError();
        });
        part(QStringLiteral("快捷工具栏"), [&] {
            QString topbar;
            if (m_cHostMainForm->GetTopbarCfg(topbar) &&
                (!option->SetOption(QStringLiteral("lasttopbarcfg"), topbar, kSectionMainLog, kGroupHistory) ||
                 !option->SetOption(QStringLiteral("topbarcfg"), topbar, kSectionUserLog, kGroupHistory)))
                option->RaiseLastError();
        });
        part(QStringLiteral("快捷方式"), [&] {
            QString shortcuts;
            if (m_cHostMainForm->GetShortcutCfg(shortcuts) &&
                !option->SetOption(QStringLiteral("shortcutcfg"), shortcuts, kSectionUserLog, kGroupHistory))
                option->RaiseLastError();
        });
    }
    part(mdu::GetMainHistoryFile(), [&] {
        QDir().mkpath(mdu::GetUserDataFolder());
        if (!option->SaveOption(mdu::GetMainHistoryFile(), kSectionMainLog)) {
            utils::ShowErrorMsg(option->GetLastError());
            option->RaiseLastError();
        }
    });
    if (!prvSaveUserHistory(userGUID))
        failed.append(m_cErrObj.Description());
    else if (m_cErrObj.Number() != 0)
        failed.append(m_cErrObj.Description());
    m_cErrObj.Clear();
    if (!failed.isEmpty())
        m_cErrObj.SetError2(pelk::ErrorNumber::Internal,
                            QStringLiteral("保存历史记录时出现错误：") + failed.join(QStringLiteral("；")));
    return true;
}

bool clsHostObj::prvSaveUserHistory(const QString &sUserGUID)
{
    m_cErrObj.Clear();
    PcuOption *option = m_cHostOptionObj;
    if (sUserGUID.isEmpty()) {
        m_cErrObj.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("No user specified."));
        return false;
    }
    if (!option) {
        m_cErrObj.SetError2(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
        return false;
    }
    QStringList failed;
    const QString folder = mdu::GetUserFolder(sUserGUID);
    if (folder.isEmpty()) {
        m_cErrObj.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("无效的用户标识：") + sUserGUID);
        return false;
    }
    // The user-data folder is the user's own and may not exist yet either.
    if (!utils::FolderExists(folder))
        QDir().mkpath(folder);
    const auto saveSection = [&](const QString &file, const QString &section) {
        if (!option->SaveOption(file, section)) {
            utils::ShowErrorMsg(option->GetLastError());
            failed.append(file + QStringLiteral("（") + option->GetLastError() + QStringLiteral("）"));
        }
    };
    saveSection(mdu::GetUserCfgFile(sUserGUID), kSectionUser);
    saveSection(mdu::GetUserHistoryFile(sUserGUID), kSectionUserLog);
    QString message;
    const QString dataFile = folder + kHistoryDataFile;
    if (!m_cHistoryData.SaveFile(dataFile, QStringLiteral("row"), QStringLiteral("col"), &message))
        failed.append(dataFile + QStringLiteral("（") + message + QStringLiteral("）"));
    if (!failed.isEmpty())
        m_cErrObj.SetError2(pelk::ErrorNumber::Internal, failed.join(QStringLiteral("；")));
    return true;
}

void clsHostObj::prvReleaseUserOptions()
{
    if (m_cHostOptionObj) {
        m_cHostOptionObj->RemoveSection(kSectionUser);
        m_cHostOptionObj->RemoveSection(kSectionUserLog);
    }
    m_cHistoryData.Reset();
}

bool clsHostObj::prvLoadUserHistory(const QString &sUserGUID)
{
    m_cErrObj.Clear();
    try {
        PcuOption *option = m_cHostOptionObj;
        if (!option)
            throw objectNotSet();
        // Nothing of the previous user may stay: a new user without files of their own would
        // otherwise work with, and at the next save write, the previous user's options.
        prvReleaseUserOptions();
        const QString folder = mdu::GetUserFolder(sUserGUID);
        if (folder.isEmpty())
            throw internalError(QStringLiteral("无效的用户标识：") + sUserGUID);
        if (!utils::FolderExists(folder))
            QDir().mkpath(folder);
        // Each file brings back its own section only: one that carries "@registry" or "@database"
        // must not replace the installation's or the firm's settings.
        option->LoadOption(mdu::GetUserCfgFile(sUserGUID), kSectionUser);
        option->LoadOption(mdu::GetUserHistoryFile(sUserGUID), kSectionUserLog);
        UI_UpdateCommandItems();
        if (m_cHostMainForm)
            m_cHostMainForm->SetUIStatus(mdu::GetUserUIStatus(), false);

        const QString userSkin = option->GetOption(QStringLiteral("lastskin"), kSectionUserLog, kGroupHistory);
        const QString mainSkin = option->GetOption(QStringLiteral("lastskin"), kSectionMainLog, kGroupHistory);
        if (userSkin != mainSkin && m_cSkinInfoMgr && m_cSkinInfoMgr->SkinCount() > 0) {
            // A skin of the user's that is no longer installed gives way to the first one.
            const qint32 index = prvFindSkin(userSkin);
            const QString skinID = m_cSkinInfoMgr->SkinID(index > 0 ? index : 1);
            option->SetOption(QStringLiteral("lastskin"), skinID, kSectionUserLog, kGroupHistory);
            if (!UI_SetSkin(skinID))
                RaiseLastError();
        }

        if (m_cHostMainForm) {
            const QString topbar = option->GetOption(QStringLiteral("topbarcfg"), kSectionUserLog, kGroupHistory);
            if (!topbar.isEmpty())
                m_cHostMainForm->SetTopbarCfg(topbar, false);
            else
                m_cHostMainForm->SetTopbarCfg(
                    mdu::GetConfigFolder() + option->GetOption(QStringLiteral("topbarcfg"), kSectionMain), true);
            const QString shortcuts =
                option->GetOption(QStringLiteral("shortcutcfg"), kSectionUserLog, kGroupHistory);
            if (!shortcuts.isEmpty())
                m_cHostMainForm->SetShortcutCfg(shortcuts, false);
            else
                m_cHostMainForm->SetShortcutCfg(
                    mdu::GetConfigFolder() + option->GetOption(QStringLiteral("shortcutcfg"), kSectionMain), true);
        }

        m_cHistoryData.Reset();
        m_cHistoryData.ParseFile(folder + kHistoryDataFile);
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

void clsHostObj::prvGetCommandItemValues(PcuGeneralItems &cItems)
{
    cItems.Reset();
    if (m_cSkinInfoMgr) {
        for (qint32 i = 1; i <= m_cSkinInfoMgr->SkinCount(); ++i) {
            const QString n = QString::number(i);
            cItems.Add(QStringLiteral("skinname") + n, m_cSkinInfoMgr->SkinName(i));
            cItems.Add(QStringLiteral("skinguid") + n, m_cSkinInfoMgr->SkinID(i));
            cItems.Add(QStringLiteral("skindesc") + n, m_cSkinInfoMgr->SkinDesc(i));
        }
    }
    PcuOption *option = m_cHostOptionObj;
    if (!option)
        return;
    const auto groupCount = [option](const QString &group) {
        const auto options = option->GetOptionGroup(kSectionUserLog, group);
        if (!options || options->isEmpty())
            return 0;
        return utils::StrToLong(option->GetOption(QStringLiteral("count"), kSectionUserLog, group, QStringLiteral("0")), 0);
    };
    const qint32 apps = groupCount(kGroupAppDef);
    for (qint32 i = 1; i <= apps; ++i) {
        const QString n = QString::number(i);
        cItems.Add(QStringLiteral("appdefguid") + n,
                   option->GetOption(QStringLiteral("app") + n, kSectionUserLog, kGroupAppDef));
        cItems.Add(QStringLiteral("appdefname") + n,
                   option->GetOption(QStringLiteral("name") + n, kSectionUserLog, kGroupAppDef));
    }
    if (GetCurrentUserID().isEmpty())
        return;
    const qint32 cases = groupCount(kGroupCase);
    for (qint32 i = 1; i <= cases; ++i) {
        const QString n = QString::number(i);
        cItems.Add(QStringLiteral("caseguid") + n,
                   option->GetOption(QStringLiteral("case") + n, kSectionUserLog, kGroupCase));
        cItems.Add(QStringLiteral("casename") + n,
                   option->GetOption(QStringLiteral("name") + n, kSectionUserLog, kGroupCase));
    }
}

bool clsHostObj::prvCheckVersion()
{
    m_cErrObj.Clear();
    try {
        PcuOption *option = m_cHostOptionObj;
        if (!option)
            throw objectNotSet();
        const QString clientVersion = mdu::GetProductVersion();
        const QString databaseVersion =
            option->GetOption(QStringLiteral("MajorVersion"), kSectionDatabase, kGroupGeneral) + u'.' +
            option->GetOption(QStringLiteral("MinorVersion"), kSectionDatabase, kGroupGeneral) + u'.' +
            option->GetOption(QStringLiteral("Revision"), kSectionDatabase, kGroupGeneral);
        if (prvCompareVersion(databaseVersion, kRequiredDatabaseVersion) < 0)
            throw internalError(QStringLiteral("当前数据库版本(") + databaseVersion +
                                QStringLiteral(")低于客户端要求的数据库版本(") + kRequiredDatabaseVersion +
                                QStringLiteral(")，请先对数据库进行升级。"));
        const QString requiredClient = option->GetOption(QStringLiteral("ClientVision"), kSectionDatabase, kGroupGeneral);
        if (prvCompareVersion(clientVersion, requiredClient) < 0)
            throw internalError(QStringLiteral("当前客户端版本(") + clientVersion +
                                QStringLiteral(")低于数据库端要求的版本(") + requiredClient +
                                QStringLiteral(")，请先对当前客户端进行升级。"));
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

qint32 clsHostObj::prvCompareVersion(const QString &sVerA, const QString &sVerB)
{
    const QStringList a = sVerA.split(u'.');
    const QStringList b = sVerB.split(u'.');
    if (a.size() < 3 || b.size() < 3)
        throw internalError(QStringLiteral("版本号格式不正确，无法验证版本信息。"));
    for (qsizetype i = 0; i < 3; ++i) {
        const qint64 partA = versionPart(a.at(i));
        const qint64 partB = versionPart(b.at(i));
        if (partA > partB)
            return 1;
        if (partB > partA)
            return -1;
    }
    return 0;
}

// ---- user-interface operations ------------------------------------------------------------------

PcuGeneralItemsPtr clsHostObj::prvReadRecentCases()
{
    if (!m_cHostOptionObj)
        throw objectNotSet();
    PcuGeneralItemsPtr cases = m_cHostOptionObj->GetGroupOptions(kSectionUserLog, kGroupCase);
    if (!cases)
        cases = std::make_shared<PcuGeneralItems>();
    if (!cases->GetItemByName(QStringLiteral("count")))
        cases->Add(QStringLiteral("count"), QStringLiteral("0"));
    return cases;
}

bool clsHostObj::prvWriteRecentCases(PcuGeneralItems &cCases)
{
    QString xml;
    QString message;
    if (!cCases.Save(xml, QStringLiteral("group"), QStringLiteral("option"), &message))
        throw internalError(message);
    m_cHostOptionObj->RemoveOptionGroup(kSectionUserLog, kGroupCase);
    if (!m_cHostOptionObj->SetGroupOptions(xml, kSectionUserLog, kGroupCase))
        m_cHostOptionObj->RaiseLastError();
    return true;
}

namespace {

qint32 recentCount(const PcuGeneralItems &cases)
{
    return utils::StrToLong(cases.GetItemValueByName(QStringLiteral("count")), 0);
}

QString recentValue(const PcuGeneralItems &cases, const char *name, qint32 i)
{
    return cases.GetItemValueByName(QString::fromLatin1(name) + QString::number(i));
}

void setRecentValue(PcuGeneralItems &cases, const char *name, qint32 i, const QString &value)
{
    cases.SetItemValueByNameAdd(QString::fromLatin1(name) + QString::number(i), value);
}

qint32 findRecentCase(const PcuGeneralItems &cases, const QString &guid)
{
    const QString wanted = guid.trimmed().toLower();
    const qint32 count = recentCount(cases);
    for (qint32 i = 1; i <= count; ++i) {
        if (recentValue(cases, "case", i).toLower() == wanted)
            return i;
    }
    return 0;
}

void removeRecentCase(PcuGeneralItems &cases, const QString &guid)
{
    const qint32 position = findRecentCase(cases, guid);
    if (position == 0)
        return;
    const qint32 count = recentCount(cases);
    for (qint32 i = position; i < count; ++i) {
        setRecentValue(cases, "case", i, recentValue(cases, "case", i + 1));
        setRecentValue(cases, "name", i, recentValue(cases, "name", i + 1));
    }
    cases.RemoveItemByName(QStringLiteral("case") + QString::number(count));
    cases.RemoveItemByName(QStringLiteral("name") + QString::number(count));
    cases.SetItemValueByNameAdd(QStringLiteral("count"), QString::number(count - 1));
}

} // namespace

bool clsHostObj::UI_AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName)
{
    m_cErrObj.Clear();
    try {
        PcuGeneralItemsPtr cases = prvReadRecentCases();
        removeRecentCase(*cases, sCaseGUID);
        qint32 count = recentCount(*cases);
        if (count < kMaxRecentCases)
            ++count;
        for (qint32 i = count; i >= 2; --i) {
            setRecentValue(*cases, "case", i, recentValue(*cases, "case", i - 1));
            setRecentValue(*cases, "name", i, recentValue(*cases, "name", i - 1));
        }
        setRecentValue(*cases, "case", 1, sCaseGUID);
        setRecentValue(*cases, "name", 1, sCaseName);
        cases->SetItemValueByNameAdd(QStringLiteral("count"), QString::number(count));
        prvWriteRecentCases(*cases);
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
    UI_UpdateCommandItems();
    return true;
}

bool clsHostObj::UI_RemoveRecentOpenCase(const QString &sCaseGUID)
{
    m_cErrObj.Clear();
    try {
        PcuGeneralItemsPtr cases = prvReadRecentCases();
        removeRecentCase(*cases, sCaseGUID);
        prvWriteRecentCases(*cases);
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
    UI_UpdateCommandItems();
    return true;
}

void clsHostObj::UI_UpdateCommandItems()
{
    PcuGeneralItems items;
    prvGetCommandItemValues(items);
    if (m_cHostMainForm)
        m_cHostMainForm->UpdateUI_Normalize(&items);
}

bool clsHostObj::UI_SetSkin(const QString &sSkinID)
{
    m_cErrObj.Clear();
    try {
        const qint32 index = prvFindSkin(sSkinID);
        if (index == 0)
            throw internalError(QStringLiteral("Invalid Skin ID specified."));
        if (!m_cSkinInfoMgr->ApplySkin(index))
            throw internalError(m_cSkinInfoMgr->GetLastError());
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

qint32 clsHostObj::prvFindSkin(const QString &sSkinID) const
{
    const qint32 count = m_cSkinInfoMgr ? m_cSkinInfoMgr->SkinCount() : 0;
    for (qint32 i = 1; i <= count; ++i) {
        if (m_cSkinInfoMgr->SkinID(i).compare(sSkinID, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

bool clsHostObj::Tools_ExternExc(const QString &sFile)
{
    m_cErrObj.Clear();
    const QString target = sFile.trimmed();
    if (target.isEmpty())
        return false;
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
        // A link is judged, and opened, by the file it leads to, whose name the desktop goes by.
        const QFileInfo file(QFileInfo(target).canonicalFilePath());
        if (!file.filePath().isEmpty() && file.isFile() && utils::IsOpenableDocument(file.fileName()) &&
            !isProgramOrScript(file))
            url = QUrl::fromLocalFile(file.absoluteFilePath());
    }
    if (url.isEmpty()) {
        utils::ShowWarningMsg(QStringLiteral("系统只能打开网址、电子邮件地址和已有的文档，不能打开或运行：") + target);
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        utils::ShowWarningMsg(QStringLiteral("无法打开：") + target);
        return false;
    }
    return true;
}
