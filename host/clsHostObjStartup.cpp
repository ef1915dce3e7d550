// SPDX-License-Identifier: GPL-3.0-or-later
// The host object's start-up (without and with windows) and its shutdown.
#include "clsHostObj.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "HostXmlUtils.h"
#include "IHostMainForm.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsCmdHandlerLibOptBridge.h"
#include "frmSplash.h"
#include "mdiMain.h"
#include "mduPELK.h"

#include "HostImageList.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"

#include "SkinChangeListener.h"

#include "PcuDataset.h"
#include "PcuOption.h"

#include "PdaeConnectionString.h"
#include "PdaeDbAccessEngine.h"

#include "PdsCommonOperation.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "PelkError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>

namespace {

// The load reports of files that loaded are kept for QT_LOGGING_RULES="pelk.host.debug=true"; failures
// always reach the log.
Q_LOGGING_CATEGORY(lcHostStart, "pelk.host", QtInfoMsg)

namespace mdu = phost::mduPELK;
namespace utils = phost::ThisUtils;

const QString kSectionGeneral = QStringLiteral("general");
const QString kSectionDatabase = QStringLiteral("@database");
const QString kSectionMain = QStringLiteral("main");
const QString kSectionMainLog = QStringLiteral("main_log");
const QString kGroupGeneral = QStringLiteral("general");
const QString kGroupDatabase = QStringLiteral("database");
const QString kGroupHistory = QStringLiteral("history");
const QString kIntegratedSecurity = QStringLiteral("Integrated Security=SSPI");

// The lookup lists the host itself reads: the system settings and the employee lists.
const QString kHostLookupLists =
    QStringLiteral("<list><item name='s_sys_config'/><item name='nl.emplist' value='d_emp'/>"
                   "<item name='nl.lawerlist' value='d_emp'/><item name='nl.plalist' value='d_emp'/>"
                   "<item name='nl.nonplalist' value='d_emp'/><item name='s_s_emp_type'/></list>");

constexpr qint32 kReconnectInterval = 30;
constexpr qint32 kStatusPauseMs = 20;

using phost::internalError;
using phost::objectNotSet;

QString infoOption(const QString &name, const QString &value)
{
    return QStringLiteral("<option name='") + name + QStringLiteral("' value='") + phost::XmlUtils::EscapeXml(value) +
           QStringLiteral("'/>");
}

// The definitions a load report names as failed, "name: reason" each.
QStringList failedDefinitions(const QString &report)
{
    static const QRegularExpression failedLine(QStringLiteral("^> (.*): Failed\\. \\((.*)\\)\\r?$"),
                                               QRegularExpression::MultilineOption);
    QStringList failed;
    for (auto match = failedLine.globalMatch(report); match.hasNext();) {
        const auto line = match.next();
        failed.append(line.captured(1) + QStringLiteral("：") + line.captured(2));
    }
    return failed;
}

} // namespace

// ---- start-up without windows -------------------------------------------------------------------

bool clsHostObj::Initialize()
{
    m_cErrObj.Clear();
    try {
        // Whether the block was opened, created or neither does not matter to the start-up.
        mdu::CreateAppFileMapping();
        m_bMappingHeld = true;
        QGuiApplication::setApplicationDisplayName(mdu::GetProductName());
        if (!prvInitializeGloballyUsedObjects() || !prvLoadOptions())
            return false;
        // Temp files of an earlier run are not this run's; the folder is the user's alone.
        QString message;
        if (!mdu::PrepareTempFolder(&message))
            throw internalError(message);
        prvCreateDataChangeListeners();
        m_cUser->SetHostInfo(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                             mdu::GetStationID(), mdu::GetComputerName(), mdu::GetTempFolder());
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

// ---- start-up with windows ----------------------------------------------------------------------

bool clsHostObj::InitializeUI()
{
    m_cErrObj.Clear();
    try {
        // The main window is loaded first, hidden, so that every later failure can close it and so
        // run the one shutdown.
        auto *form = new mdiMain;
        form->setAttribute(Qt::WA_DeleteOnClose);
        m_frmMain = form;
        m_cHostMainForm = form;
        form->SetMainFormToUnloadHandler([this] { m_cHostMainForm_MainFormToUnload(); });

        prvShowSplash();
        struct Step
        {
            const char16_t *status;
            bool (clsHostObj::*run)();
        };
        static constexpr Step steps[] = {
            {u"载入PDAE数据库存取函数库层...", &clsHostObj::prvLoadFunctionDefs},
            {u"连接到系统数据库...", &clsHostObj::prvConnectDatabase},
            {u"载入常用查询数据缓存...", &clsHostObj::prvLoadLookupData},
            {u"下载系统设置信息...", &clsHostObj::prvDownloadSysSettings},
            {u"验证版本信息...", &clsHostObj::prvCheckVersion},
            {u"初始化第三方控件...", &clsHostObj::prvInitializeUIKit},
            {u"载入系统命令处理引擎...", &clsHostObj::prvLoadCmdHandlerLibs},
            {u"初始化命令处理引擎库...", &clsHostObj::prvInitializeCmdHandlerLibs},
            {u"载入系统界面皮肤...", &clsHostObj::prvLoadSkins},
        };
        for (const Step &step : steps) {
            if (m_frmSplash)
                m_frmSplash->SetStatusInfo(QString::fromUtf16(step.status), kStatusPauseMs);
            if (!(this->*step.run)()) {
                prvCloseSplash();
                return false;
            }
        }
        if (m_frmSplash)
            m_frmSplash->SetStatusInfo(QStringLiteral("配置系统界面，应用皮肤..."), kStatusPauseMs);
        if (!m_cHostMainForm->InitializeUI(this)) {
            // The main window keeps its reason to itself: the user sees the closing message alone.
            m_cErrObj.Clear();
            prvCloseSplash();
            return false;
        }
        if (!prvApplyUISettings()) {
            prvCloseSplash();
            return false;
        }
        prvCloseSplash();
        return UI_LogOn(GetHostForm()) == 0;
    } catch (...) {
        m_cErrObj.SetError();
        prvCloseSplash();
        return false;
    }
}

QString clsHostObj::prvGetSplashInfo(const QString &sStatus, bool bWithCustomer)
{
    QString info = QStringLiteral("<info>") + infoOption(QStringLiteral("sysname"), mdu::GetProductName());
    if (bWithCustomer && m_cHostOptionObj)
        info += infoOption(QStringLiteral("customer"),
                           m_cHostOptionObj->GetOption(QStringLiteral("customer"), kSectionMainLog, kGroupHistory));
    info += infoOption(QStringLiteral("logofile"), {}) +
            infoOption(QStringLiteral("copyright"), mdu::GetLegalNotice()) +
            infoOption(QStringLiteral("version"), mdu::GetProductVersion()) +
            // The computer name of the status line is escaped as well: a text the program does not
            // choose never goes into XML as it stands.
            infoOption(QStringLiteral("status"), sStatus);
    const QString titleImage = m_cHostOptionObj ? m_cHostOptionObj->GetOption(QStringLiteral("titleimg")) : QString();
    if (!titleImage.isEmpty())
        info += infoOption(QStringLiteral("titleimg"), mdu::GetSkinFolder() + titleImage);
    return info + QStringLiteral("</info>");
}

bool clsHostObj::prvShowSplash()
{
    m_cErrObj.Clear();
    try {
        const QString info = prvGetSplashInfo(QStringLiteral("Initializing ...") + mdu::GetComputerName(), true);
        if (!m_frmSplash)
            m_frmSplash = new frmSplash(GetHostForm());
        m_frmSplash->EnableCancel(false);
        m_frmSplash->Load();
        m_frmSplash->SetInfoData(info);
        m_frmSplash->show();
        m_frmSplash->repaint();
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        prvCloseSplash();
        return false;
    }
}

void clsHostObj::prvCloseSplash()
{
    try {
        delete m_frmSplash.data();
    } catch (...) {
    }
}

bool clsHostObj::prvLoadFunctionDefs()
{
    m_cErrObj.Clear();
    try {
        if (!m_cHostOptionObj || !m_cPDAEngine)
            throw objectNotSet();
        const QString folder = mdu::GetFuncLibFolder();
        const PcuGeneralItemsPtr files = m_cHostOptionObj->GetGroupOptions({}, QStringLiteral("functionlib"));
        if (!files)
            throw objectNotSet();
        // A file that does not load, or a definition in it that fails, would leave its functions
        // undefined and every later call of them failing far from the cause: the start-up stops here,
        // naming the file, and the load report goes to the log.
        QStringList problems;
        for (const PcuGeneralItemPtr &item : *files) {
            const QString file = folder + item->Value().trimmed();
            QString report;
            const bool loaded = m_cPDAEngine->LoadFunctionDefs(file, report);
            const QStringList failed = loaded ? failedDefinitions(report) : QStringList();
            if (loaded && failed.isEmpty()) {
                qCDebug(lcHostStart).noquote() << "function definitions" << file << "\n" << report;
                continue;
            }
            qCWarning(lcHostStart).noquote() << "function definitions" << file << "did not load:\n" << report;
            problems.append(file + QStringLiteral("：") +
                            (loaded ? failed.join(QStringLiteral("；")) : m_cPDAEngine->GetLastError()));
        }
        if (!problems.isEmpty())
            throw internalError(QStringLiteral("数据库函数定义文件未能正确载入：\n") + problems.join(u'\n'));
        // The start-up's definitions, the rights check among them, stay as loaded for the whole run.
        m_cPDAEngine->SealFunctionDefs();
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

QString clsHostObj::prvGetConnectionString()
{
    PcuOption *option = m_cHostOptionObj;
    if (!option)
        throw objectNotSet();
    const auto setting = [option](const char *name) {
        return option->GetOption(QString::fromLatin1(name), kSectionGeneral, kGroupDatabase);
    };
    const QString svr = setting("svr");
    QString dbn = setting("dbn");
    // The settings file keeps the login in the option tree's scrambled form; plain values pass.
    const QString uid = option->Decode(setting("uid"));
    const QString pwd = option->Decode(setting("pwd"));
    const bool windowsAuth = utils::StrToLong(setting("windowsauth"), 0) != 0;
    const QString dbt = setting("dbt").toLower();

    PdaeConnectionString builder;
    QString base;
    if (dbt == u"sql") {
        base = builder.GetConnectionStringBase_SQLServer();
    } else if (dbt == u"jet") {
        base = builder.GetConnectionStringBase_Jet();
        // The installation is read-only and shared; an embedded database named without a folder is
        // the user's own, in the user's data folder.
        if (!dbn.isEmpty() && QDir::isRelativePath(dbn) && !dbn.contains(QStringLiteral("%APPPATH%"), Qt::CaseInsensitive))
            dbn = mdu::GetAppDataFolder() + dbn;
    } else {
        base = setting("cns");
    }
    QString connection = builder.GenerateConnectionStringWithParams(base, svr, dbn, uid, pwd);
    if (dbt == u"sql") {
        if (windowsAuth) {
            if (!connection.endsWith(u';'))
                connection += u';';
            connection += kIntegratedSecurity + u';';
        } else {
            connection.remove(kIntegratedSecurity + u';', Qt::CaseInsensitive);
            connection.remove(kIntegratedSecurity, Qt::CaseInsensitive);
        }
    }
    return connection;
}

bool clsHostObj::prvConnectDatabase()
{
    m_cErrObj.Clear();
    try {
        if (!m_cPDAEngine)
            throw objectNotSet();
        const QString connection = prvGetConnectionString();
        m_cPDAEngine->SetReConnectInterval(kReconnectInterval);
        if (!m_cPDAEngine->SetDatabaseConnectionString(connection))
            m_cPDAEngine->RaiseLastError();
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::prvLoadLookupData()
{
    m_cErrObj.Clear();
    try {
        if (!m_cLookupDataMgr)
            throw objectNotSet();
        const QString folder = mdu::GetLookupDataFolder();
        // The cache is the user's own and may not exist yet.
        QDir().mkpath(folder);
        m_cLookupDataMgr->SetLookupDataFolder(folder);
        m_cLookupDataMgr->SetCacheInfFile(mdu::GetLookupDataInfoFile());
        if (!m_cLookupDataMgr->LoadCachedData())
            m_cLookupDataMgr->RaiseLastError();
        if (!m_cLookupDataMgr->AddLookupDataList(kHostLookupLists))
            m_cLookupDataMgr->RaiseLastError();
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::prvDownloadSysSettings()
{
    m_cErrObj.Clear();
    try {
        if (!m_cLookupDataMgr || !m_cHostOptionObj)
            throw objectNotSet();
        QString dataXml;
        if (!m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_sys_config"), dataXml))
            m_cLookupDataMgr->RaiseLastError();
        PcuDataset settings;
        const QString dataID = QStringLiteral("D");
        if (!settings.AddData(dataID, dataXml))
            settings.RaiseLastError();
        const qint32 rows = settings.GetDataRowCount(dataID);
        for (qint32 row = 1; row <= rows; ++row) {
            const PcuGeneralItemsPtr columns = settings.GetDataRowColItems(dataID, row);
            if (!columns)
                settings.RaiseLastError();
            const QString name = columns->GetItemValueByName(QStringLiteral("option_name")).trimmed();
            if (name.isEmpty())
                continue;
            if (!m_cHostOptionObj->SetOption(name, columns->GetItemValueByName(QStringLiteral("option_value")),
                                             kSectionDatabase,
                                             columns->GetItemValueByName(QStringLiteral("group_name"))))
                m_cHostOptionObj->RaiseLastError();
        }
        settings.Reset();
        return prvLoadCustomerData();
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::prvLoadCustomerData()
{
    m_cErrObj.Clear();
    try {
        if (!m_cHostOptionObj || !m_cCustomerItems)
            throw objectNotSet();
        QString customer = m_cHostOptionObj->GetOption(QStringLiteral("Customer"), kSectionDatabase, kGroupGeneral);
        const QString customerGUID =
            m_cHostOptionObj->GetOption(QStringLiteral("CustomerGUID"), kSectionDatabase, kGroupGeneral);
        PdsCommonOperation operation;
        operation.SetDataAccess(m_cDataAccess);
        QString contactXml;
        const QString logoFolder = mdu::GetTempFolder();
        if (!operation.OptGetContactInfo(customerGUID, contactXml, &logoFolder))
            operation.RaiseLastError();
        QString message;
        if (!m_cCustomerItems->Parse(contactXml, false, {}, &message))
            throw internalError(message);
        m_sCustomerData = contactXml;
        const QString displayName = m_cCustomerItems->GetItemValueByName(QStringLiteral("display_name"));
        if (customer.isEmpty())
            customer = displayName;
        if (displayName.isEmpty())
            m_cCustomerItems->SetItemValueByNameAdd(QStringLiteral("display_name"), customer);
        // Written to the workstation's history at exit, so that the next splash names the firm.
        m_cHostOptionObj->SetOption(QStringLiteral("customer"), customer, kSectionMainLog, kGroupHistory);
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::prvInitializeUIKit()
{
    // Qt's widgets need no resource file of their own; the step keeps its place in the sequence.
    m_cErrObj.Clear();
    return true;
}

bool clsHostObj::prvLoadCmdHandlerLibs()
{
    m_cErrObj.Clear();
    try {
        if (!m_cCHLMgr)
            throw objectNotSet();
        clsCmdHandlerLibOptBridge bridge;
        const QString listXml = bridge.GetListXml(m_cHostOptionObj);
        if (listXml.isEmpty())
            bridge.RaiseLastError();
        if (!m_cCHLMgr->Parse(listXml))
            m_cCHLMgr->RaiseLastError();
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::prvInitializeCmdHandlerLibs()
{
    m_cErrObj.Clear();
    try {
        if (!m_cCHLMgr)
            throw objectNotSet();
        if (!m_cCHLMgr->InitializeLibs())
            m_cCHLMgr->RaiseLastError();
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::prvLoadSkins()
{
    m_cErrObj.Clear();
    try {
        if (!m_cSkinList)
            throw objectNotSet();
        if (!m_cSkinList->LoadSkins(mdu::GetSkinFolder()))
            m_cSkinList->RaiseLastError();
        if (m_cSkinList->SkinCount() == 0)
            throw internalError(QStringLiteral("界面文件缺失，请重新安装系统。"));
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::prvApplyUISettings()
{
    m_cErrObj.Clear();
    try {
        if (!m_cHostMainForm || !m_cHostOptionObj || !m_cSkinInfoMgr)
            throw objectNotSet();
        if (!RegisterSkinClient(GetHostForm()))
            RaiseLastError();
        if (!m_cSkin) {
            m_cLoadedSkin = std::make_unique<clsSkin>();
            HostImageList *imgSmall = nullptr;
            HostImageList *imgLarge = nullptr;
            bool alphaIcon = false;
            m_cHostMainForm->GetImageManager(imgSmall, imgLarge, alphaIcon);
            m_cLoadedSkin->SetImageManager(imgSmall, imgLarge, alphaIcon);
            m_cLoadedSkin->SetSkinChangeListener(m_cSkinChangeListener.get());
            connect(m_cLoadedSkin.get(), &clsSkin::SkinChanged, this, &clsHostObj::m_cSkin_SkinChanged);
            if (m_cSkinList)
                m_cSkinList->SetLoadedSkin(m_cLoadedSkin.get());
            m_cSkin = m_cLoadedSkin.get();
        }
        UI_UpdateCommandItems();

        QString skinID = m_cHostOptionObj->GetOption(QStringLiteral("lastskin"), kSectionMainLog, kGroupHistory);
        if (skinID.isEmpty() || prvFindSkin(skinID) == 0)
            skinID = m_cSkinInfoMgr->SkinID(1);
        m_cHostOptionObj->SetOption(QStringLiteral("lastskin"), skinID, kSectionMainLog, kGroupHistory);
        if (!UI_SetSkin(skinID))
            RaiseLastError();

        const QString topbar = m_cHostOptionObj->GetOption(QStringLiteral("lasttopbarcfg"), kSectionMainLog, kGroupHistory);
        if (!topbar.isEmpty())
            m_cHostMainForm->SetTopbarCfg(topbar, false);
        else
            m_cHostMainForm->SetTopbarCfg(
                mdu::GetConfigFolder() + m_cHostOptionObj->GetOption(QStringLiteral("topbarcfg"), kSectionMain), true);
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        m_cSkin = nullptr;
        return false;
    }
}

// ---- shutdown -----------------------------------------------------------------------------------

void clsHostObj::m_cHostMainForm_MainFormToUnload()
{
    // Every step runs whatever the steps before it did; nothing is reported.
    const auto step = [](const auto &work) {
        try {
            work();
        } catch (...) {
        }
    };
    step([this] { prvEnablePM(false); });
    step([this] {
        if (m_cCHLMgr)
            m_cCHLMgr->CloseAllProcesses();
    });
    step([this] {
        if (m_cUser && !m_cUser->UserID().isEmpty()) {
            prvSaveHistory();
            m_cUser->LogOff();
            prvReleaseUserOptions();
        }
    });
    step([this] {
        if (m_cHostMainForm)
            UnRegisterSkinClient(GetHostForm());
    });
    step([this] {
        if (m_cPDAEngine)
            m_cPDAEngine->DisConnect();
    });
    prvReleaseGloballyUsedObjects();
    m_cErrObj.Clear();
    Q_EMIT Finished();
}

void clsHostObj::prvReleaseGloballyUsedObjects()
{
    if (m_cUser)
        m_cUser->SetDBAccessEngine(nullptr);
    if (m_cLookupDataMgr)
        m_cLookupDataMgr->SetDBAccessEngine(nullptr);
    try {
        prvDeleteTempFiles();
    } catch (...) {
    }
    try {
        m_colDocEditHandlers.clear();
        m_cTempFiles.Reset();
        // The libraries and their processes refer to the shared objects below: they go first.
        m_cCHLMgr.reset();
        if (m_cSkinList)
            m_cSkinList->SetLoadedSkin(nullptr);
        m_cSkin = nullptr;
        m_cLoadedSkin.reset();
        m_cCustomerItems.reset();
        m_cDataAccess.reset();
        m_cUser.reset();
        m_cLookupDataMgr.reset();
        m_cPDAEngine.reset();
        m_colSkinClients.clear();
        m_cHostOptionObj = nullptr;
        // The main window deletes itself once closed.
        m_cHostMainForm = nullptr;
        m_frmMain = nullptr;
        m_cSkinInfoMgr = nullptr;
        m_cSkinList.reset();
    } catch (...) {
    }
    if (m_bMappingHeld) {
        mdu::CloseAppFileMapping();
        m_bMappingHeld = false;
    }
}
