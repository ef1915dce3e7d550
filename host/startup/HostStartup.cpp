// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostStartup.h"

#include "HostOptions.h"
#include "HostRegistries.h"
#include "HostSkins.h"
#include "HostState.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "HostXmlUtils.h"
#include "IHostMainForm.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsCmdHandlerLibOptBridge.h"
#include "HostMduPelk.h"
#include "HostOptionNames.h"

#include "clsSkinInfoMgr.h"

#include "SkinChangeListener.h"

#include "PcuDataset.h"
#include "PcuOption.h"

#include "PdaeFirmConnection.h"
#include "PdaeDbAccessEngine.h"
#include "clsPdaeFunctionDefLibrary.h"

#include "PdsCommonOperation.h"
#include "PdsDatabaseFault.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "ComponentFactory.h"
#include "DbConnection.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkUserFiles.h"

#include <QtWidgets/QWidget>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using namespace phost::opt;

// The load reports of files that loaded are kept for QT_LOGGING_RULES="pelk.host.debug=true"; failures
// always reach the log.
Q_LOGGING_CATEGORY(lcHostStart, "pelk.host", QtInfoMsg)

namespace mdu = phost::mduPELK;
namespace utils = phost::ThisUtils;

// The lookup lists the host itself reads: the system settings and the employee lists.
const QString kHostLookupLists =
    QStringLiteral("<list><item name='s_sys_config'/><item name='nl.emplist' value='d_emp'/>"
                   "<item name='nl.lawerlist' value='d_emp'/><item name='nl.plalist' value='d_emp'/>"
                   "<item name='nl.nonplalist' value='d_emp'/><item name='s_s_emp_type'/></list>");

constexpr qint32 kReconnectInterval = 30;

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

HostStartup::HostStartup(HostState &cState, HostRegistries &cRegistries, HostOptions &cOptions, HostSkins &cSkins)
    : m_state(cState)
    , m_registries(cRegistries)
    , m_options(cOptions)
    , m_skins(cSkins)
{
}

bool HostStartup::PrepareStation()
{
    return pelk::guard(m_state.err, false, [&] {
        if (!m_options.LoadOptions())
            return false;
        // Temp files of an earlier run are not this run's; the folder is the user's alone.
        QString message;
        if (!mdu::PrepareTempFolder(&message))
            throw internalError(message);
        m_registries.CreateDataChangeListeners();
        if (!m_state.user)
            throw objectNotSet();
        m_state.user->SetHostInfo(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                                  mdu::GetStationID(), mdu::GetComputerName(), mdu::GetTempFolder());
        return true;
    });
}

namespace {

// Reading and parsing the definition files is most of what the start waits for before it connects:
// the files are read on a few threads at once, the largest first, each apart from the engine, which
// then loads them in their order as it would have read them one by one. A file larger than a
// thread's share is parsed in parts on several threads, each reading the file: otherwise the largest
// file alone would keep the others waiting. Without a thread the caller reads them all.
std::vector<clsPdaeFunctionDefLibrary::PreparedFunctionDefs> prepareFunctionDefFiles(const QStringList &cFiles)
{
    const int helpers = std::clamp(QThread::idealThreadCount() - 1, 0, 3);
    std::vector<qint64> sizes;
    for (const QString &file : cFiles)
        sizes.push_back(std::max<qint64>(QFileInfo(file).size(), 0));
    const qint64 total = std::accumulate(sizes.begin(), sizes.end(), qint64(0));
    struct Unit
    {
        qsizetype file = 0;
        qsizetype part = 0;
        qsizetype parts = 1;
        qint64 cost = 0;
    };
    std::vector<Unit> units;
    std::vector<std::vector<clsPdaeFunctionDefLibrary::PreparedFunctionDefs>> parts(std::size_t(cFiles.size()));
    for (qsizetype i = 0; i < cFiles.size(); ++i) {
        const qint64 size = sizes[std::size_t(i)];
        const qsizetype count =
            total > 0 ? qsizetype(std::clamp<qint64>((size * (helpers + 1) + total - 1) / total, 1, helpers + 1)) : 1;
        parts[std::size_t(i)].resize(std::size_t(count));
        for (qsizetype k = 0; k < count; ++k)
            units.push_back({i, k, count, size / count});
    }
    std::stable_sort(units.begin(), units.end(), [](const Unit &a, const Unit &b) { return a.cost > b.cost; });
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k = next++; k < units.size(); k = next++) {
            const Unit &unit = units[k];
            parts[std::size_t(unit.file)][std::size_t(unit.part)] =
                clsPdaeFunctionDefLibrary::PrepareFunctionDefs(cFiles[unit.file], unit.part, unit.parts);
        }
    };
    std::vector<std::future<void>> running;
    for (int i = 0; i < helpers && std::size_t(i) + 1 < units.size(); ++i) {
        try {
            running.push_back(std::async(std::launch::async, work));
        } catch (...) {
            break;
        }
    }
    work();
    for (std::future<void> &helper : running)
        helper.wait();
    std::vector<clsPdaeFunctionDefLibrary::PreparedFunctionDefs> prepared;
    for (auto &fileParts : parts)
        prepared.push_back(clsPdaeFunctionDefLibrary::JoinParts(std::move(fileParts)));
    return prepared;
}

// A hold of the lookup manager's change times that ends with its last owner.
class LookupTimesHold
{
public:
    LookupTimesHold() = default;
    LookupTimesHold(const LookupTimesHold &) = delete;
    LookupTimesHold &operator=(const LookupTimesHold &) = delete;
    ~LookupTimesHold() { End(); }

    void Begin(PdsLookupDataMgr *cMgr)
    {
        End();
        if (cMgr) {
            cMgr->HoldUpdateTimes(true);
            m_mgr = cMgr;
        }
    }
    void End()
    {
        if (m_mgr)
            m_mgr->HoldUpdateTimes(false);
        m_mgr = nullptr;
    }

private:
    PdsLookupDataMgr *m_mgr = nullptr;
};

} // namespace

std::vector<HostStartup::Step> HostStartup::UiSteps()
{
    // The logon window shows nothing the steps read, and up to the press of its OK nothing needs them:
    // they run once it has painted, while the user types. What tells whether the program can run at
    // all comes first and runs even when the log-on is cancelled before it.
    const auto check = [](const char16_t *status, std::function<bool()> run) {
        return Step{QString::fromUtf16(status), std::move(run), true, true};
    };
    const auto step = [](const char16_t *status, std::function<bool()> run) {
        return Step{QString::fromUtf16(status), std::move(run), true, false};
    };
    // One reading of the tables' change times serves the host's lists and every command library's:
    // held from the lookup cache's step to the end of the libraries' start, or until the steps are
    // gone when one between them failed.
    auto times = std::make_shared<LookupTimesHold>();
    return {
        check(u"载入PDAE数据库存取函数库层...", [this] { return LoadFunctionDefs(); }),
        check(u"连接到系统数据库...", [this] { return ConnectDatabase() || JudgeDatabaseFault(); }),
        check(u"载入常用查询数据缓存...",
              [this, times] {
                  times->Begin(m_state.lookupDataMgr.get());
                  return LoadLookupData() || JudgeDatabaseFault();
              }),
        check(u"下载系统设置信息...", [this] { return DownloadSysSettings() || JudgeDatabaseFault(); }),
        check(u"验证版本信息...", [this] { return m_options.CheckVersion() && CheckSchemaVersion(); }),
        check(u"初始化第三方控件...", [this] { return InitializeUIKit(); }),
        step(u"载入系统命令处理引擎...", [this] { return LoadCmdHandlerLibs(); }),
        step(u"初始化命令处理引擎库...",
             [this, times] {
                 const bool done = InitializeCmdHandlerLibs();
                 times->End();
                 return done;
             }),
        step(u"载入系统界面皮肤...", [this] { return m_skins.LoadSkins(); }),
    };
}

bool HostStartup::RunSteps(const std::vector<Step> &cSteps, const std::function<void(const QString &)> &fnStatus)
{
    for (const Step &step : cSteps) {
        if (fnStatus)
            fnStatus(step.status);
        if (!step.run())
            return false;
    }
    return true;
}

QString HostStartup::SplashInfo(const QString &sStatus, bool bWithCustomer)
{
    QString info = QStringLiteral("<info>") + infoOption(QStringLiteral("sysname"), mdu::GetProductName());
    if (bWithCustomer && m_state.option)
        info += infoOption(QStringLiteral("customer"),
                           m_state.option->GetOption(QStringLiteral("customer"), kSectionMainLog, kGroupHistory));
    info += infoOption(QStringLiteral("logofile"), {}) +
            infoOption(QStringLiteral("copyright"), mdu::GetLegalNotice()) +
            infoOption(QStringLiteral("version"), mdu::GetProductVersion()) +
            // The computer name of the status line is escaped as well: a text the program does not
            // choose never goes into XML as it stands.
            infoOption(QStringLiteral("status"), sStatus);
    const QString titleImage = m_state.option ? m_state.option->GetOption(QStringLiteral("titleimg")) : QString();
    if (!titleImage.isEmpty())
        info += infoOption(QStringLiteral("titleimg"), mdu::GetSkinFolder() + titleImage);
    return info + QStringLiteral("</info>");
}

HostStartup::~HostStartup()
{
    WaitForAheadWork();
}

void HostStartup::BeginLoadingFunctionDefs()
{
    if (m_functionDefsAhead.valid() || !m_state.engine || !m_state.option)
        return;
    try {
        const QStringList files = FunctionDefFiles();
        // The options are read here, on the thread that owns them.
        QString connection;
        try {
            connection = GetConnectionString();
        } catch (...) {
            // The connection step tells the reason.
        }
        m_functionDefsAhead =
            std::async(std::launch::async, [this, files, connection] { return DoAheadWork(files, connection); });
        m_aheadConnection = connection;
    } catch (...) {
        // The step finds the same fault and reports it in its place.
    }
}

void HostStartup::BeginLoadingPlugins(const QStringList &cFiles)
{
    if (m_pluginsAhead.valid() || cFiles.isEmpty())
        return;
    try {
        // The embedded database's schema is read here, beside the definitions, rather than after
        // them: the plugins are wanted only steps after the connection.
        m_pluginsAhead = std::async(std::launch::async, [cFiles, connection = m_aheadConnection] {
            pelk::db::Connection::loadBackend(connection);
            pelk::db::Connection::openAhead(connection);
            pelk::ComponentFactory::LoadAhead(cFiles);
        });
    } catch (...) {
        // The libraries load their plugins themselves.
    }
}

void HostStartup::WaitForAheadWork()
{
    if (m_functionDefsAhead.valid())
        m_functionDefsAhead.wait();
    if (m_pluginsAhead.valid())
        m_pluginsAhead.wait();
}

std::vector<HostStartup::FunctionDefLoad> HostStartup::LoadFunctionDefFiles(const QStringList &cFiles)
{
    std::vector<clsPdaeFunctionDefLibrary::PreparedFunctionDefs> prepared = prepareFunctionDefFiles(cFiles);
    std::vector<FunctionDefLoad> loads;
    for (qsizetype i = 0; i < cFiles.size(); ++i) {
        const QString &file = cFiles[i];
        FunctionDefLoad load;
        load.file = file;
        load.loaded = m_state.engine->LoadPreparedFunctionDefs(file, std::move(prepared[std::size_t(i)]), load.report);
        if (!load.loaded)
            load.error = m_state.engine->GetLastError();
        loads.push_back(std::move(load));
    }
    return loads;
}

HostStartup::AheadWork HostStartup::DoAheadWork(const QStringList &cFiles, const QString &sConnection)
{
    AheadWork work;
    work.loads = LoadFunctionDefFiles(cFiles);
    // A start-up that stops at the definitions never reaches the database.
    for (const FunctionDefLoad &load : work.loads) {
        if (!load.loaded || !failedDefinitions(load.report).isEmpty())
            return work;
    }
    if (sConnection.isEmpty())
        return work;
    work.connectionTried = true;
    m_state.engine->SetReConnectInterval(kReconnectInterval);
    work.connected = m_state.engine->SetDatabaseConnectionString(sConnection) != nullptr;
    return work;
}

bool HostStartup::LoadFunctionDefs()
{
    return pelk::guard(m_state.err, false, [&] {
        if (!m_state.engine)
            throw objectNotSet();
        // A file that does not load, or a definition in it that fails, would leave its functions
        // undefined and every later call of them failing far from the cause: the start-up stops here,
        // naming the file, and the load report goes to the log.
        std::vector<FunctionDefLoad> loads;
        if (m_functionDefsAhead.valid()) {
            AheadWork work = m_functionDefsAhead.get();
            loads = std::move(work.loads);
            if (work.connectionTried) {
                m_connectedAhead = GetConnectionString();
                m_connectedAheadOk = work.connected;
            }
        } else {
            loads = LoadFunctionDefFiles(FunctionDefFiles());
        }
        QStringList problems;
        for (const FunctionDefLoad &load : loads) {
            const QStringList failed = load.loaded ? failedDefinitions(load.report) : QStringList();
            if (load.loaded && failed.isEmpty()) {
                qCDebug(lcHostStart).noquote() << "function definitions" << load.file << "\n" << load.report;
                continue;
            }
            qCWarning(lcHostStart).noquote() << "function definitions" << load.file << "did not load:\n"
                                             << load.report;
            problems.append(load.file + QStringLiteral("：") +
                            (load.loaded ? failed.join(QStringLiteral("；")) : load.error));
        }
        if (!problems.isEmpty())
            throw internalError(QStringLiteral("数据库函数定义文件未能正确载入：\n") + problems.join(u'\n'));
        // The start-up's definitions, the rights check among them, stay as loaded for the whole run.
        m_state.engine->SealFunctionDefs();
        return true;
    });
}

QStringList HostStartup::FunctionDefFiles()
{
    if (!m_state.option)
        throw objectNotSet();
    const PcuGeneralItemsPtr files = m_state.option->GetGroupOptions({}, QStringLiteral("functionlib"));
    if (!files)
        throw objectNotSet();
    const QString folder = mdu::GetFuncLibFolder();
    QStringList paths;
    for (const PcuGeneralItemPtr &item : *files)
        paths.append(folder + item->Value().trimmed());
    return paths;
}

QString HostStartup::GetConnectionString()
{
    PcuOption *option = m_state.option;
    if (!option)
        throw objectNotSet();
    const auto setting = [option](const char *name) {
        return option->GetOption(QString::fromLatin1(name), kSectionGeneral, kGroupDatabase);
    };
    PdaeFirmConnection::Settings settings;
    settings.dbt = setting("dbt");
    settings.svr = setting("svr");
    settings.dbn = setting("dbn");
    // The settings file keeps the login in the option tree's scrambled form; plain values pass.
    settings.uid = option->Decode(setting("uid"));
    settings.pwd = option->Decode(setting("pwd"));
    settings.windowsAuth = PdaeFirmConnection::IntegratedLogOn(setting("windowsauth"));
    settings.cns = setting("cns");
    return PdaeFirmConnection::ConnectionString(settings, mdu::GetAppDataFolder());
}

bool HostStartup::ConnectDatabase()
{
    return pelk::guard(m_state.err, false, [&] {
        if (!m_state.engine)
            throw objectNotSet();
        const QString connection = GetConnectionString();
        if (m_state.user)
            m_state.user->SetDatabaseConnectionString(connection);
        // A statement that meets the schema changed under it is told as such, in every window.
        PdsDatabaseFault::TellSchemaChanges(*m_state.engine, connection);
        // Opened ahead with these very settings: its answer is the step's.
        const bool openedAhead = !m_connectedAhead.isEmpty() && m_connectedAhead == connection;
        const bool connected = openedAhead ? m_connectedAheadOk : false;
        m_connectedAhead.clear();
        if (openedAhead) {
            if (!connected)
                m_state.engine->RaiseLastError();
            return true;
        }
        m_state.engine->SetReConnectInterval(kReconnectInterval);
        if (!m_state.engine->SetDatabaseConnectionString(connection))
            m_state.engine->RaiseLastError();
        return true;
    });
}

bool HostStartup::JudgeDatabaseFault()
{
    // The log keeps the engine's own text; the user reads it as the detail of the file's fault.
    const QString recorded = m_state.err.Description();
    qCWarning(lcHostStart).noquote() << "the start-up failed on the database:" << recorded;
    try {
        m_state.databaseFault = PdsDatabaseFault::Message(GetConnectionString(), recorded);
    } catch (...) {
        m_state.databaseFault.clear();
    }
    return false;
}

bool HostStartup::CheckSchemaVersion()
{
    return pelk::guard(m_state.err, false, [&] {
        IPdsDataAccess *data = m_state.dataAccess;
        if (!data)
            throw objectNotSet();
        const QString function = QStringLiteral("pco.getschemaversion");
        QString answer;
        if (!data->SimpleGetDataItem(function, nullptr, answer, false))
            data->RaiseLastError();
        PcuDataset set;
        const QString block = QStringLiteral("D");
        if (!set.AddData(block, answer))
            set.RaiseLastError();
        const PcuGeneralItemsPtr row = set.GetDataRowCount(block) > 0 ? set.GetDataRowColItems(block, 1) : nullptr;
        const qint32 version = row ? row->GetItemValueByName(QStringLiteral("schema_version")).toInt() : 0;
        const qint32 required = PdsDatabaseFault::RequiredVersion();
        if (version > 0 && version < required)
            throw internalError(PdsDatabaseFault::OlderSchemaMessage(GetConnectionString(), version, required));
        return true;
    });
}

bool HostStartup::LoadLookupData()
{
    return pelk::guard(m_state.err, false, [&] {
        if (!m_state.lookupDataMgr)
            throw objectNotSet();
        const QString folder = mdu::GetLookupDataFolder();
        // The cache is the user's own and may not exist yet.
        pelk::userfiles::makePrivateFolder(folder);
        m_state.lookupDataMgr->SetLookupDataFolder(folder);
        m_state.lookupDataMgr->SetCacheInfFile(mdu::GetLookupDataInfoFile());
        if (!m_state.lookupDataMgr->LoadCachedData())
            m_state.lookupDataMgr->RaiseLastError();
        if (!m_state.lookupDataMgr->AddLookupDataList(kHostLookupLists))
            m_state.lookupDataMgr->RaiseLastError();
        return true;
    });
}

bool HostStartup::RefreshLookupData()
{
    PdsLookupDataMgr *lookup = m_state.lookupDataMgr.get();
    if (!lookup)
        return false;
    if (lookup->RefreshAllLookupData())
        return true;
    qCWarning(lcHostStart).noquote() << "the lookup lists were not refreshed at the log-on:" << lookup->GetLastError();
    return false;
}

bool HostStartup::DownloadSysSettings()
{
    return pelk::guard(m_state.err, false, [&] {
        if (!m_state.lookupDataMgr || !m_state.option)
            throw objectNotSet();
        QString dataXml;
        if (!m_state.lookupDataMgr->GetLookupDataXml(QStringLiteral("s_sys_config"), dataXml))
            m_state.lookupDataMgr->RaiseLastError();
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
            if (!m_state.option->SetOption(name, columns->GetItemValueByName(QStringLiteral("option_value")),
                                             kSectionDatabase,
                                             columns->GetItemValueByName(QStringLiteral("group_name"))))
                m_state.option->RaiseLastError();
        }
        settings.Reset();
        return LoadCustomerData();
    });
}

bool HostStartup::LoadCustomerData()
{
    return pelk::guard(m_state.err, false, [&] {
        if (!m_state.option || !m_state.customerItems)
            throw objectNotSet();
        QString customer = m_state.option->GetOption(QStringLiteral("Customer"), kSectionDatabase, kGroupGeneral);
        const QString customerGUID =
            m_state.option->GetOption(QStringLiteral("CustomerGUID"), kSectionDatabase, kGroupGeneral);
        PdsCommonOperation operation;
        operation.SetDBAccessEngine(m_state.dataAccess);
        QString contactXml;
        const QString logoFolder = mdu::GetTempFolder();
        if (!operation.OptGetContactInfo(customerGUID, contactXml, &logoFolder))
            operation.RaiseLastError();
        QString message;
        if (!m_state.customerItems->Parse(contactXml, false, {}, &message))
            throw internalError(message);
        m_state.customerData = contactXml;
        const QString displayName = m_state.customerItems->GetItemValueByName(QStringLiteral("display_name"));
        if (customer.isEmpty())
            customer = displayName;
        if (displayName.isEmpty())
            m_state.customerItems->SetItemValueByNameAdd(QStringLiteral("display_name"), customer);
        // Written to the workstation's history at exit, so that the next splash names the firm.
        m_state.option->SetOption(QStringLiteral("customer"), customer, kSectionMainLog, kGroupHistory);
        return true;
    });
}

bool HostStartup::InitializeUIKit()
{
    // Qt's widgets need no resource file of their own; the step keeps its place in the sequence.
    m_state.err.Clear();
    return true;
}

bool HostStartup::LoadCmdHandlerLibs()
{
    return pelk::guard(m_state.err, false, [&] {
        if (!m_state.libraries)
            throw objectNotSet();
        if (m_pluginsAhead.valid())
            m_pluginsAhead.get();
        clsCmdHandlerLibOptBridge bridge;
        const QString listXml = bridge.GetListXml(m_state.option);
        if (listXml.isEmpty())
            bridge.RaiseLastError();
        if (!m_state.libraries->Parse(listXml))
            m_state.libraries->RaiseLastError();
        return true;
    });
}

bool HostStartup::InitializeCmdHandlerLibs()
{
    return pelk::guard(m_state.err, false, [&] {
        if (!m_state.libraries)
            throw objectNotSet();
        if (!m_state.libraries->InitializeLibs())
            m_state.libraries->RaiseLastError();
        return true;
    });
}

bool HostStartup::ApplyUISettings()
{
    m_state.err.Clear();
    try {
        if (!m_state.mainForm || !m_state.option || !m_state.skinList)
            throw objectNotSet();
        if (!m_registries.RegisterSkinClient(m_state.mainForm->HostWindow()))
            m_state.err.Raise();
        m_skins.MakeLoadedSkin();
        m_options.UpdateCommandItems();

        QString skinID = m_state.option->GetOption(QStringLiteral("lastskin"), kSectionMainLog, kGroupHistory);
        if (skinID.isEmpty() || m_skins.FindSkin(skinID) == 0)
            skinID = m_state.skinList->SkinID(1);
        m_state.option->SetOption(QStringLiteral("lastskin"), skinID, kSectionMainLog, kGroupHistory);
        if (!m_skins.SetSkin(skinID))
            m_state.err.Raise();

        const QString topbar = m_state.option->GetOption(QStringLiteral("lasttopbarcfg"), kSectionMainLog, kGroupHistory);
        if (!topbar.isEmpty())
            m_state.mainForm->SetTopbarCfg(topbar, false);
        else
            m_state.mainForm->SetTopbarCfg(
                mdu::GetConfigFolder() + m_state.option->GetOption(QStringLiteral("topbarcfg"), kSectionMain), true);
        return true;
    } catch (...) {
        m_state.err.SetError();
        m_state.skin = nullptr;
        return false;
    }
}
