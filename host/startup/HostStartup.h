// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <future>
#include <vector>

class HostOptions;
class HostRegistries;
class HostSkins;
struct HostState;

// The host's start-up steps. The part without windows readies the station (options, temp folder,
// listeners, identity); the window start-up runs UiSteps in order, one status line each, and stops at
// the first that fails. Each step clears the host's error holder, records its failure and answers
// whether it succeeded.
class HostStartup
{
public:
    struct Step
    {
        // The status line shown while the step runs.
        QString status;
        std::function<bool()> run;
        // Nothing up to the press of the logon window's OK needs the step: it may run once that
        // window has painted.
        bool afterLogonWindow = false;
        // The step tells whether the program can run at all (its definitions, the database and its
        // version): a log-on cancelled before it ran still runs it, so that its failure ends the start
        // with its message as ever.
        bool runsWhenCancelled = false;
    };

    HostStartup(HostState &cState, HostRegistries &cRegistries, HostOptions &cOptions, HostSkins &cSkins);
    // Waits for the definitions' loading begun ahead, which works on the engine.
    ~HostStartup();

    // After the shared objects exist: the options, a clean temp folder, the data-change listeners and
    // the station's identity for the log-on.
    bool PrepareStation();

    // The window start-up's steps in their order: function definitions, connection, lookup cache,
    // system settings, version check, user-interface kit, command libraries and their start, skins.
    // All wait for the logon window (Step::afterLogonWindow), which shows nothing of them; the first six
    // run even when the log-on is cancelled first (Step::runsWhenCancelled).
    std::vector<Step> UiSteps();
    // Runs the steps in order, telling each one's status line before it runs; false at the first that
    // fails (its error recorded), the steps after it not run.
    static bool RunSteps(const std::vector<Step> &cSteps, const std::function<void(const QString &)> &fnStatus);

    // Begins loading the function-definition files into the engine on a thread of its own and, when
    // every definition loaded, opens the connection after them; LoadFunctionDefs and ConnectDatabase
    // then take what was done, as if they had done it themselves, and report a failure in their place.
    // Only the window start-up calls it, once the logon window has painted, just before the steps.
    // Without options, files or a thread nothing begins and the steps do their work as ever.
    void BeginLoadingFunctionDefs();
    // Begins loading the plugin files of the command libraries on a thread of their own, which first
    // opens the embedded database ahead for the connection step (pelk::db::Connection::openAhead);
    // LoadCmdHandlerLibs waits for it, and the libraries then find their plugins loaded. A plugin
    // that does not load there is loaded by its library, which reports it as ever.
    void BeginLoadingPlugins(const QStringList &cFiles);
    // Waits until the work begun ahead has ended; what it did stays for the steps.
    void WaitForAheadWork();
    bool LoadFunctionDefs();
    bool ConnectDatabase();
    // After a database step failed: what the user is told when the embedded database's file is at
    // fault (HostState::databaseFault), the recorded error left as it is. Always false, the step's
    // answer.
    bool JudgeDatabaseFault();
    // A firm database whose schema is older than the program's scripts ends the start with the
    // upgrade to run: the program's statements would fail on it one window at a time. A database that
    // records no version (made without the scripts) or scripts that cannot be read judge nothing.
    bool CheckSchemaVersion();
    bool LoadLookupData();
    // At every log-on: fetches the lookup lists whose tables changed since they were fetched (a
    // lawyer added at another workstation), one question telling which. A failure keeps the cached
    // lists, is logged and answers false; it records nothing.
    bool RefreshLookupData();
    bool DownloadSysSettings();
    bool LoadCustomerData();
    bool InitializeUIKit();
    bool LoadCmdHandlerLibs();
    bool InitializeCmdHandlerLibs();
    // After the main window's own start-up: the main window as skin client, the skin object, the
    // command items, the last skin (or the first installed) and the top bar.
    bool ApplyUISettings();

    // The function-definition files of the group "functionlib", in their order, with their folder;
    // throws without options or without the group.
    QStringList FunctionDefFiles();
    // The connection string of the settings of "general"/"database"; throws without options.
    QString GetConnectionString();
    // The information the splash window and the About box show.
    QString SplashInfo(const QString &sStatus, bool bWithCustomer);

private:
    // One file's load as the engine answered it.
    struct FunctionDefLoad
    {
        QString file;
        bool loaded = false;
        QString report;
        QString error;
    };
    std::vector<FunctionDefLoad> LoadFunctionDefFiles(const QStringList &cFiles);
    // What the thread begun ahead did: the files' loads, and the connection when it was opened.
    struct AheadWork
    {
        std::vector<FunctionDefLoad> loads;
        bool connectionTried = false;
        bool connected = false;
    };
    AheadWork DoAheadWork(const QStringList &cFiles, const QString &sConnection);

    HostState &m_state;
    HostRegistries &m_registries;
    HostOptions &m_options;
    HostSkins &m_skins;
    std::future<AheadWork> m_functionDefsAhead;
    std::future<void> m_pluginsAhead;
    // The connection string read for the work ahead: the plugins' thread loads its backend's module
    // first, so that the connection after the definitions finds it loaded.
    QString m_aheadConnection;
    // The connection string opened ahead and whether that succeeded; empty when none was opened.
    QString m_connectedAhead;
    bool m_connectedAheadOk = false;
};
