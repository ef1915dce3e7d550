// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuGeneralItems.h"

#include <QtCore/QString>

class HostSkins;
struct HostState;

// The host's options and history: the installation's and the workstation's options at start-up, the
// logged-on user's options and history, the recently opened cases, the command-item values the main
// window shows and the version check against the firm database. Each operation clears the host's
// error holder, records its failure there and answers whether it succeeded.
class HostOptions
{
public:
    HostOptions(HostState &cState, HostSkins &cSkins);

    // The installation key, the station's identity, the settings file, the main configuration and the
    // workstation's history; then the temp folder is the engine's.
    bool LoadOptions();
    // The workstation's and the user's history; every part is saved on its own and a failed part is
    // named in the recorded error, but the answer is true.
    bool SaveHistory();
    bool SaveUserHistory(const QString &sUserGUID);
    // The user's options and history, applied to the main window and the skin.
    bool LoadUserHistory(const QString &sUserGUID);
    // Forgets everything of the user who logged on last: the sections "user" and "user_log" and the
    // history data.
    void ReleaseUserOptions();

    void GetCommandItemValues(PcuGeneralItems &cItems);
    // Hands the main window the command-item values.
    void UpdateCommandItems();

    // The recently opened cases of the logged-on user (at most six, the newest first); true when the
    // list was written back into the options.
    bool AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName);
    bool RemoveRecentOpenCase(const QString &sCaseGUID);

    // The firm database's version against the one the program needs, and the program's against the
    // one the firm database asks for.
    bool CheckVersion();
    // 1 when a is the higher version, -1 when b is, 0 when equal in their first three parts; throws
    // pelk::Error when either has fewer than three parts.
    static qint32 CompareVersion(const QString &sVerA, const QString &sVerB);

private:
    PcuGeneralItemsPtr ReadRecentCases();
    bool WriteRecentCases(PcuGeneralItems &cCases);

    HostState &m_state;
    HostSkins &m_skins;
};
