// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCmdHandlerLibMgr.h"

#include "HostErrors.h"
#include "clsCmdHandlerLib.h"
#include "clsCmdProcess.h"

#include "IPcuCommandTableLib.h"
#include "PcuCommand.h"
#include "PcuCommandRefusal.h"
#include "clsHostObj.h"
#include "HostMduPelk.h"

#include "IPelkDbModule.h"
#include "IPelkModule.h"

#include "PdsLookupDataMgr.h"

#include "PelkError.h"
#include "PelkName.h"
#include "XmlDocument.h"

#include <QtCore/QScopeGuard>

namespace {

using phost::internalError;

} // namespace

// Keeps the command libraries and the processes their commands started, in two keyed tables
// counted from 1. SetHostObject, Parse and InitializeLibs are called in that order, because Parse
// creates modules through the host's factory and InitializeLibs hands out the host's objects. To
// run a command, the manager finds the first library that claims it and gets a key from that
// library. It then either refreshes the open process with that key or starts a new one. Closed
// processes may stay in the table until a later command removes them.
clsCmdHandlerLibMgr::clsCmdHandlerLibMgr()
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

// Processes are closed while the libraries that started them are still held.
clsCmdHandlerLibMgr::~clsCmdHandlerLibMgr()
{
    CloseAllProcesses();
    RemoveAllLibs();
}

qint32 clsCmdHandlerLibMgr::LibCount() const
{
    return m_libs.size();
}

// Turns a failed lookup into nullptr with a recorded error. It clears the holder first, so code
// inside a running operation uses RecordOf instead.
clsCmdHandlerLib *clsCmdHandlerLibMgr::Lib(qint32 nIndex)
{
    m_err.Clear();
    try {
        return RecordOf(nIndex);
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}

clsCmdHandlerLib *clsCmdHandlerLibMgr::Lib(const QString &sObjectName)
{
    m_err.Clear();
    try {
        return RecordOf(sObjectName);
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}

// Leaves m_err alone and lets a lookup failure pass through, for callers with their own try such
// as InitializeLibs.
clsCmdHandlerLib *clsCmdHandlerLibMgr::RecordOf(qint32 nIndex) const
{
    return m_libs.at(nIndex).get();
}

clsCmdHandlerLib *clsCmdHandlerLibMgr::RecordOf(const QString &sObjectName) const
{
    return m_libs.at(sObjectName).get();
}

void clsCmdHandlerLibMgr::RaiseLastError() const
{
    m_err.Raise();
}

QString clsCmdHandlerLibMgr::GetLastError() const
{
    return m_err.GetErrorMsg();
}

// Both members are cleared first, so a null host leaves no engine or lookup manager of the
// previous host behind.
void clsCmdHandlerLibMgr::SetHostObject(clsHostObj *cHost)
{
    m_host = cHost;
    m_dataAccess = nullptr;
    m_lookupDataMgr = nullptr;
    if (!cHost)
        return;
    QObject *object = nullptr;
    cHost->QueryObject(HOID_PDAENGINE, object);
    m_dataAccess = object;
    cHost->QueryObject(HOID_LOOKUPDATAMGR, object);
    m_lookupDataMgr = object;
}

// All or nothing: one library that cannot be built empties the whole table, including those built
// before it.
bool clsCmdHandlerLibMgr::Parse(const QString &sListXml)
{
    m_err.Clear();
    RemoveAllLibs();
    try {
        if (!m_host)
            throw phost::objectNotSet();
        pelk::xml::Document doc;
        if (!doc.loadXml(sListXml))
            throw internalError(QStringLiteral("Failed to load lbirary definitions."));
        for (const pelk::xml::Node &lib : doc.selectNodes(QStringLiteral("/*/lib"))) {
            auto record = std::make_shared<clsCmdHandlerLib>(m_host->GetComponentFactory());
            if (!record->Parse(lib.xml()))
                record->RaiseLastError();
            // A later entry for the same library replaces the earlier one and takes its place at the end.
            const QString key = record->ObjectName();
            // The order matters because ClaimingLibrary asks from the front. The list "@ui",
            // "Tools.Cmd", "@ui" ends as "Tools.Cmd" at 1 and the second "@ui" at 2.
            if (m_libs.positionOf(key) > 0)
                m_libs.remove(key);
            m_libs.append(record, key);
        }
        return true;
    } catch (...) {
        m_err.SetError();
        RemoveAllLibs();
        return false;
    }
}

// Reads the names without creating a module or touching the error holder. Repeated entries stay in
// the answer, unlike in Parse, and an exception empties it.
QStringList clsCmdHandlerLibMgr::ObjectNames(const QString &sListXml)
{
    QStringList names;
    try {
        pelk::xml::Document doc;
        if (!doc.loadXml(sListXml))
            return names;
        for (const pelk::xml::Node &lib : doc.selectNodes(QStringLiteral("/*/lib"))) {
            // Read as each library reads its own options.
            PcuGeneralItems options;
            if (options.Parse(lib.xml(), true))
                names.append(options.GetItemValue(QStringLiteral("object")));
        }
    } catch (...) {
        names.clear();
    }
    return names;
}

bool clsCmdHandlerLibMgr::InitializeLibs()
{
    m_err.Clear();
    try {
        const QString installFolder = phost::mduPELK::GetRootFolder();
        const QString tempFolder = phost::mduPELK::GetTempFolder();
        const QString configFolder = phost::mduPELK::GetConfigFolder();
        // Every library's lists are checked against one reading of the tables' change times.
        PdsLookupDataMgr *lookupMgr = m_host ? m_host->GetLookupDataMgr() : nullptr;
        if (lookupMgr)
            lookupMgr->HoldUpdateTimes(true);
        // Ends the hold on every way out, also when a library fails and the loop is left by an
        // exception.
        const auto release = qScopeGuard([lookupMgr] {
            if (lookupMgr)
                lookupMgr->HoldUpdateTimes(false);
        });
        // Libraries are set up in table order. The first one that fails ends the loop, and those
        // initialized before it stay in the table.
        for (qint32 i = 1; i <= m_libs.size(); ++i) {
            clsCmdHandlerLib *record = RecordOf(i);
            IPelkCmdHandlerLib *lib = record->GetCmdHandlerLibObject();
            IPelkModule *module = record->GetModuleObject();
            // A module interface pointer is not a QObject pointer, which qobject_cast below needs,
            // hence the dynamic_cast. A null module stays null through both casts and skips the
            // database part.
            auto *object = dynamic_cast<QObject *>(module);
            // The set-up steps are passed over when they fail: Initialize tells whether the library
            // can work.
            try {
                if (module) {
                    module->SetHostObject(m_host);
                    module->SetOption(QStringLiteral("@folder_install"), installFolder);
                    module->SetOption(QStringLiteral("@folder_temp"), tempFolder);
                    module->SetOption(QStringLiteral("@folder_config"), configFolder);
                }
            } catch (...) {
            }
            // A try of its own: a module that threw on a folder option still receives the data
            // access engine and lookup manager.
            try {
                if (auto *dbModule = qobject_cast<IPelkDbModule *>(object)) {
                    dbModule->SetDataAccessEngine(m_dataAccess);
                    dbModule->SetLookupDataMgr(m_lookupDataMgr);
                    QString listXml;
                    dbModule->GetLookupDataList(listXml);
                    if (lookupMgr)
                        lookupMgr->AddLookupDataList(listXml);
                }
            } catch (...) {
            }
            if (!lib) {
                record->RaiseLastError();
                throw phost::objectNotSet();
            }
            // Comes after the set-up steps, so the library can already use the host, folders and
            // data objects it accepted.
            if (!lib->Initialize()) {
                // The throw below covers a RaiseLastError that returns, so that a failed
                // Initialize cannot pass as success.
                lib->RaiseLastError();
                throw internalError(QStringLiteral("初始化命令库出错 - ") + record->ObjectName());
            }
        }
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

IPelkModule *clsCmdHandlerLibMgr::GetModuleObject(qint32 nIndex)
{
    clsCmdHandlerLib *record = Lib(nIndex);
    return record ? record->GetModuleObject() : nullptr;
}

IPelkModule *clsCmdHandlerLibMgr::GetModuleObject(const QString &sObjectName)
{
    clsCmdHandlerLib *record = Lib(sObjectName);
    return record ? record->GetModuleObject() : nullptr;
}

// Two holders are involved: an unknown library is recorded in the manager, but a module that is no
// command library is recorded in its own record, and the manager's holder stays clear.
IPelkCmdHandlerLib *clsCmdHandlerLibMgr::GetCmdHandlerLibObject(qint32 nIndex)
{
    clsCmdHandlerLib *record = Lib(nIndex);
    return record ? record->GetCmdHandlerLibObject() : nullptr;
}

IPelkCmdHandlerLib *clsCmdHandlerLibMgr::GetCmdHandlerLibObject(const QString &sObjectName)
{
    clsCmdHandlerLib *record = Lib(sObjectName);
    return record ? record->GetCmdHandlerLibObject() : nullptr;
}

// Has no try of its own, so a failure while reading the XML reaches the caller. Null means that no
// library claims the command.
IPelkCmdHandlerLib *clsCmdHandlerLibMgr::GetCmdHandlerLibObjectByCmd(const QString &sCmdXml)
{
    return ClaimingLibrary(PcuCommand::Parse(sCmdXml)).lib;
}

// The first claim in table order wins. A claim's table is null when its library takes commands
// only as text, and an empty claim means nobody took it.
clsCmdHandlerLibMgr::Claim clsCmdHandlerLibMgr::ClaimingLibrary(const PcuCommand &cCommand)
{
    for (const auto &record : m_libs) {
        IPelkCmdHandlerLib *lib = record->GetCmdHandlerLibObject();
        if (!lib)
            continue;
        IPcuCommandTableLib *table = record->GetCommandTableLib();
        try {
            // A library with a command table gets the command as already read; the others get its
            // text and read it themselves.
            if (table ? table->CanHandleCommand(cCommand) : lib->CanHandleCmd(cCommand.Text()))
                return {lib, table};
        } catch (...) {
            // A library whose question fails does not claim the command.
        }
    }
    return {};
}

// The claim must hold a library, so callers check that first. The key decides what counts as the
// same command: equal keys share one process.
QString clsCmdHandlerLibMgr::CommandKey(const Claim &cClaim, const PcuCommand &cCommand)
{
    QString key;
    const bool made = cClaim.table ? cClaim.table->GenerateCommandKey(cCommand, key)
                                   : cClaim.lib->GenerateCmdString(cCommand.Text(), key);
    if (!made) {
        cClaim.lib->RaiseLastError();
        throw internalError(QStringLiteral("生成命令字符串出错 - ") + cCommand.Text());
    }
    return key;
}

// The table keeps ownership; the pointer is good only while the process stays in it.
clsCmdProcess *clsCmdHandlerLibMgr::RunningProcess(const QString &sKey) const
{
    // A closed process stays in the table until the next command prunes it; it runs no more.
    for (const auto &process : m_processes) {
        if (!process->IsClosed() && pelk::name::sameText(process->CmdString(), sKey))
            return process.get();
    }
    return nullptr;
}

bool clsCmdHandlerLibMgr::GetCmdInfo(const QString &sCmdXml, QString &sInfoXml)
{
    sInfoXml.clear();
    m_err.Clear();
    try {
        IPelkCmdHandlerLib *lib = ClaimingLibrary(PcuCommand::Parse(sCmdXml)).lib;
        if (!lib)
            throw internalError(QStringLiteral("Command handler not found."));
        if (!lib->GetCmdInfo(sCmdXml, sInfoXml)) {
            lib->RaiseLastError();
            throw internalError(QStringLiteral("读取命令信息出错 - ") + sCmdXml);
        }
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

// False means either not running or failed. The holder tells them apart: it stays clear when there
// is simply no process, so a caller can raise the last error after false.
bool clsCmdHandlerLibMgr::IsRunningCmd(const PcuCommand &cCommand, bool bBringToFront)
{
    m_err.Clear();
    try {
        const Claim claim = ClaimingLibrary(cCommand);
        if (!claim.lib)
            throw PcuCommandRefusal::Unsupported(cCommand.Text());
        clsCmdProcess *process = RunningProcess(CommandKey(claim, cCommand));
        if (!process)
            return false;
        if (bBringToFront)
            process->BringToFront();
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

ENUM_CMD_RESULT clsCmdHandlerLibMgr::RunCmd(const PcuCommand &cCommand, QString &sResultXml, QWidget *ParentForm)
{
    const QString &sCmdXml = cCommand.Text();
    m_err.Clear();
    std::shared_ptr<clsCmdProcess> process;
    clsCmdProcess *refreshed = nullptr;
    QString startingKey;
    try {
        // Counts down because each removal moves the later processes forward by one position.
        for (qint32 i = m_processes.size(); i >= 1; --i) {
            if (m_processes.at(i)->IsClosed())
                m_processes.remove(i);
        }
        const Claim claim = ClaimingLibrary(cCommand);
        if (!claim.lib)
            throw PcuCommandRefusal::Unsupported(sCmdXml);
        IPelkCmdHandlerLib *lib = claim.lib;
        const QString key = CommandKey(claim, cCommand);

        if (clsCmdProcess *running = RunningProcess(key)) {
            // Remembered for the catch below, which closes the running process when its refresh
            // fails.
            refreshed = running;
            bool bCanceled = false;
            if (!running->NotifyRefresh(sCmdXml, bCanceled, ParentForm))
                running->RaiseLastError();
            // A cancelled refresh leaves the old process open and does not bring it to the front.
            if (bCanceled)
                return RCR_RESULT_USERCANCELED;
            running->BringToFront();
            return RCR_RESULT_SUCCESS;
        }
        // The process enters the table only after HandleCmd; until then its key is marked, so that
        // the same command issued again meanwhile (from a dialog the library shows) cannot start a
        // second process under it.
        if (m_startingKeys.contains(pelk::name::asciiLower(key)))
            throw internalError(QStringLiteral("该命令正在启动，请稍候再试：") + sCmdXml);

        process = std::make_shared<clsCmdProcess>();
        // Host and key are set before the library sees the process, since it receives the process
        // while handling the command.
        process->SetHostObject(m_host);
        process->SetCmdString(key);
        // Set only after the check above, so a repeated command refused there does not remove the
        // mark of the run still starting.
        startingKey = pelk::name::asciiLower(key);
        m_startingKeys.insert(startingKey);
        const ENUM_CMD_RESULT result =
            claim.table ? claim.table->HandleCommand(cCommand, sResultXml, process.get(), ParentForm)
                        : lib->HandleCmd(sCmdXml, sResultXml, process.get(), ParentForm);
        m_startingKeys.remove(startingKey);
        // Emptied once the mark is gone, so a later failure in this call does not remove a mark
        // that is no longer its own.
        startingKey.clear();

        if (result == RCR_RESULT_ERROR) {
            lib->RaiseLastError();
            throw internalError(QStringLiteral("执行命令失败：") + sCmdXml);
        }
        // Only a success may leave a process behind. A cancel or a forward switches keeping off,
        // so the process is closed just below and the result still goes back to the caller.
        if (result != RCR_RESULT_SUCCESS)
            process->SetKeepProcess(false);
        if (!process->KeepProcess())
            process->CloseProcess();
        // The library may have closed the process itself while handling the command; such a
        // process is not entered.
        if (!process->IsClosed()) {
            // A process of this key closed while the library ran gives way to the new one.
            if (m_processes.positionOf(key) > 0 && m_processes.at(key)->IsClosed())
                m_processes.remove(key);
            m_processes.append(process, key);
        }
        return result;
    } catch (...) {
        if (!startingKey.isEmpty())
            m_startingKeys.remove(startingKey);
        m_err.SetError();
        // Closes the new process if one was made, otherwise the one being refreshed. When no
        // library claimed the command neither is set, and nothing is closed.
        if (process)
            process->CloseProcess();
        else if (refreshed)
            refreshed->CloseProcess();
        return RCR_RESULT_ERROR;
    }
}

void clsCmdHandlerLibMgr::CloseAllProcesses()
{
    while (!m_processes.isEmpty()) {
        try {
            // The copied shared pointer keeps the process alive while it closes, even if its table
            // entry goes meanwhile.
            const auto process = m_processes.at(1);
            if (!process->IsClosed())
                process->CloseProcess();
        } catch (...) {
        }
        // Outside the try, so a process that throws on closing is removed as well and the loop
        // still comes to its end.
        m_processes.remove(1);
    }
}

// Drops the table's share of each record; the module goes when the last share of its record does.
void clsCmdHandlerLibMgr::RemoveAllLibs()
{
    while (!m_libs.isEmpty())
        m_libs.remove(1);
}

// Includes processes that have closed but were not yet pruned by RunCmd, so it can exceed the
// number still running.
qint32 clsCmdHandlerLibMgr::ProcessCount() const
{
    return m_processes.size();
}
