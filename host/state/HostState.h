// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>

class IHostMainForm;
class IHostSkinList;
class IPdsDataAccess;
class IPdsUserDialogs;
class IPelkSkin;
class PcuOption;
class PdaeDbAccessEngine;
class PdaeModuleDataAccess;
class PdsLookupDataMgr;
class PdsUser;
class SkinChangeListener;
class clsCmdHandlerLibMgr;
class clsSkin;
class clsSkinInfoMgr;

// What the host's services share: the objects the whole process shares and the host's one error
// holder. The host object owns it; each service refers to it. The services record their failures in
// err, which is what the host answers through GetLastError and RaiseLastError.
struct HostState
{
    HostState();
    ~HostState();
    HostState(const HostState &) = delete;
    HostState &operator=(const HostState &) = delete;

    // Lets go of the shared objects in the order they refer to each other: the libraries and their
    // processes first, the engine last. The options, the main window and the skin list are the
    // program's and stay referred to.
    void ReleaseSharedObjects();

    PcuErrObject err;
    // Whether the last RunCmd failed because the command was refused (no right, nobody logged on, or
    // nothing runs it) rather than failing while it ran.
    bool lastCmdRefused = false;
    // When a database step of the start-up failed on the embedded database's file: what the user is
    // told about it instead of the recorded error (PdsDatabaseFault); empty otherwise.
    QString databaseFault;
    // The program-wide options (owned by the program's entry).
    PcuOption *option = nullptr;
    // The log-on and password dialogs of the current user (not owned).
    IPdsUserDialogs *userDialogs = nullptr;

    std::unique_ptr<PdaeDbAccessEngine> engine;
    // What modules get for the engine id: the calling members only, never the engine itself.
    std::unique_ptr<PdaeModuleDataAccess> moduleDataAccess;
    // The engine as the host's own database calls use it (the right check, the server time): the
    // engine itself, or a test's scripted one (not owned).
    IPdsDataAccess *dataAccess = nullptr;
    std::unique_ptr<PdsLookupDataMgr> lookupDataMgr;
    std::unique_ptr<PdsUser> user;
    std::unique_ptr<clsCmdHandlerLibMgr> libraries;
    std::unique_ptr<SkinChangeListener> skinChangeListener;
    std::unique_ptr<PcuGeneralItems> customerItems;
    QString customerData;

    // The installed skins (made by the start-up), the list the host uses (those, or a test's), the
    // skin object the start-up loads and the current skin.
    std::unique_ptr<clsSkinInfoMgr> installedSkins;
    IHostSkinList *skinList = nullptr;
    std::unique_ptr<clsSkin> loadedSkin;
    IPelkSkin *skin = nullptr;

    // The main window once the window start-up has made it; the host only refers to it.
    IHostMainForm *mainForm = nullptr;
    // The help window once a help command opened it; it closes itself.
    QPointer<QWidget> helpWindow;
    // The form data modules keep between runs (key → data), saved with the user's history.
    PcuGeneralItems historyData;
};
