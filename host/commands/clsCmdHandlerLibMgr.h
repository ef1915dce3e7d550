// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkCmdHandlerLib.h"

#include "PcuErrObject.h"

#include "PelkKeyedList.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

class IPcuCommandTableLib;
class IPelkModule;
class PcuCommand;
class QObject;
class QWidget;
class clsCmdHandlerLib;
class clsCmdProcess;
class clsHostObj;

// Owns the configured command libraries, in list order and keyed by their "object" option, and the
// running command processes, keyed by their command string (both keys without regard to case). It
// routes every command to the first library that claims it and either refreshes the process running
// under the command's key or starts a new one. Operations that can fail clear the error holder,
// record the failure and answer their failure value.
class clsCmdHandlerLibMgr
{
public:
    clsCmdHandlerLibMgr();
    ~clsCmdHandlerLibMgr();
    clsCmdHandlerLibMgr(const clsCmdHandlerLibMgr &) = delete;
    clsCmdHandlerLibMgr &operator=(const clsCmdHandlerLibMgr &) = delete;

    qint32 LibCount() const;
    // A library record (position from 1, or object name); nullptr with the look-up error recorded.
    clsCmdHandlerLib *Lib(qint32 nIndex);
    clsCmdHandlerLib *Lib(const QString &sObjectName);

    void RaiseLastError() const;
    QString GetLastError() const;

    // Keeps the host (which outlives the manager) and takes its engine and lookup-data manager.
    void SetHostObject(clsHostObj *cHost);
    // Rebuilds the library table from the library-list XML; a later entry with the same object name
    // replaces an earlier one. On failure the table is empty.
    bool Parse(const QString &sListXml);
    // The class names ("object") the libraries of a list create their modules by, in the list's
    // order; nothing for a list that does not read.
    static QStringList ObjectNames(const QString &sListXml);
    // Hands every library, in order, its host, folders, engine and lookup lists and initialises it;
    // stops at the first library that fails, with that library's error.
    bool InitializeLibs();

    IPelkModule *GetModuleObject(qint32 nIndex);
    IPelkModule *GetModuleObject(const QString &sObjectName);
    IPelkCmdHandlerLib *GetCmdHandlerLibObject(qint32 nIndex);
    IPelkCmdHandlerLib *GetCmdHandlerLibObject(const QString &sObjectName);
    // The first library, in list order, that claims the command; nullptr (nothing recorded) when none.
    IPelkCmdHandlerLib *GetCmdHandlerLibObjectByCmd(const QString &sCmdXml);
    bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml);
    // True when a process runs under the command's key; brings it to the front when asked.
    bool IsRunningCmd(const PcuCommand &cCommand, bool bBringToFront);
    // Runs a command: refreshes the process running under its key, or starts a new process through
    // the library's HandleCmd and keeps it while the library wants it kept. A key whose first command
    // is still starting refuses a second run instead of starting a second process. A library with a
    // command table is handed the command as read; any other library gets its text.
    ENUM_CMD_RESULT RunCmd(const PcuCommand &cCommand, QString &sResultXml, QWidget *ParentForm);
    // Closes and forgets every process (their windows stay open).
    void CloseAllProcesses();
    void RemoveAllLibs();

    // The number of processes in the running-process table.
    qint32 ProcessCount() const;

private:
    clsCmdHandlerLib *RecordOf(qint32 nIndex) const;
    clsCmdHandlerLib *RecordOf(const QString &sObjectName) const;
    // A library that claims a command, through both its contracts.
    struct Claim
    {
        IPelkCmdHandlerLib *lib = nullptr;
        IPcuCommandTableLib *table = nullptr;
    };
    Claim ClaimingLibrary(const PcuCommand &cCommand);
    QString CommandKey(const Claim &cClaim, const PcuCommand &cCommand);
    clsCmdProcess *RunningProcess(const QString &sKey) const;

    QPointer<clsHostObj> m_host;
    // The modules' access to the database (IPdaeDataAccess), which the host hands out for the engine.
    QPointer<QObject> m_dataAccess;
    QPointer<QObject> m_lookupDataMgr;
    pelk::KeyedList<clsCmdHandlerLib> m_libs;
    pelk::KeyedList<clsCmdProcess> m_processes;
    QSet<QString> m_startingKeys;
    PcuErrObject m_err;
};
