// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtils.h"
#include "mduPelk.h"

#include <QtCore/QString>

class PcuOption;

// Where the installation keeps its files and who and where this workstation is. Everything is read
// from the host's option object, so the answers follow the options loaded at start-up.
//
// Folder answers end with "/". The read-only folders (configuration, system data, skins, function
// definitions, other programs) lie in the install tree below the root, "share/pelk/<name>"; the
// writable ones (lookup data, user data, temp) in the user's own data and cache folders. An option of
// the group "general"/"system" still names a folder: relative to the root, or absolute as it stands.
namespace phost::mduPELK {

using ::mduPelk::GenerateCmdXml;

// The installation key, read into section "@registry" and written back with a new station id.
QString RegistryKeyName();

// The program-wide option object, owned by the program's entry; nullptr while there is none.
void SetOptionObject(PcuOption *cOption);
PcuOption *GetOptionObject();

QString GetRootFolder();
// The user's own data folder of the program ("pelk" in the user's data folder): the embedded firm
// database named without a folder lies here, and the lock that keeps a second start away.
QString GetAppDataFolder();
QString GetLookupDataFolder();
QString GetUserDataFolder();
// The user's folder below the user-data folder, named after the GUID; empty for anything but the
// braced GUID form "{8-4-4-4-12}" (a GUID comes from the database and must not lead elsewhere).
QString GetUserFolder(const QString &sUserGUID);
QString GetTempFolder();
QString GetSysDataFolder();
QString GetConfigFolder();
QString GetSkinFolder();
QString GetFuncLibFolder();
QString Get3rdPartyFolder();
// The folder the installation's programs start from: "crroot" of the installation key (section
// "@registry"), else the program's own folder. No other section counts: the firm's settings and the
// user's files must not choose what runs.
QString GetProgramFolder();

// The root folder + "pelk.cfg"; empty without an option object.
QString GetSettingsFile();
// The lookup-data folder + option "lookupdatainfofile" (default "main.lkf").
QString GetLookupDataInfoFile();
// The configuration folder + the trimmed name.
QString GetConfigFile(const QString &sFileName);
// The trimmed name + ".his".
QString GetHistoryFileName(const QString &sFileName);
QString GetMainCfgFile();
// The main configuration file's name + ".his" in the user-data folder: the workstation's history is
// written at every exit, and the configuration folder is part of the read-only installation.
QString GetMainHistoryFile();
// The user's folder + option "usercfg" (default "user.cfg"); empty when GetUserFolder refuses the
// GUID or without an option object.
QString GetUserCfgFile(const QString &sUserGUID);
// GetUserCfgFile + ".his"; empty when that is.
QString GetUserHistoryFile(const QString &sUserGUID);

// True when the program runs from the installation: the folder above the program's own folder is
// the root folder (both with symbolic links resolved).
bool IsRunningInRootFolder();

// Creates the temp folder for this user's use only (mode 0700) and empties it. A folder the host did
// not create (it lacks the host's mark) is emptied only when already empty, so an option pointing at
// a shared folder cannot make the host delete files it does not own. False with the reason in
// sErrMsg (when given) on failure.
bool PrepareTempFolder(QString *sErrMsg = nullptr);
// Empties the temp folder the host made (files it never registered and lock files of the office
// program included), when the program ends. False when the folder is not the host's or something stays.
bool ClearTempFolder();

QString GetStationID();
// Sets "sid" of "@registry"/"general" and writes that group back to the installation key.
bool SetStationID(const QString &sStationID);
QString GetComputerName();
// The module's name for the shared generator: format 0 braces and dashes, format 1 the 32 digits alone.
using ::ThisUtils::GenerateGUID;

QString GetProductName();
// Major, minor and revision in decimal joined by ".".
QString GetProductVersion();
QString GetLegalNotice();

QString GetLastUser();
bool SetLastUser(const QString &sUserID);
// The options of "user_log"/"history" as items XML (root "ui", items "option"); empty when there are
// none or they cannot be written.
QString GetUserUIStatus();

// Holds the named memory block of the product name (opened when another process holds it, else
// created); true when it was opened or created.
bool CreateAppFileMapping();
// Lets the block go; true.
bool CloseAppFileMapping();

} // namespace phost::mduPELK
