// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsSysSettings.h"

#include "PdsThisUtils.h"

#include "DbConnection.h"
#include "PcuGeneralItems.h"
#include "PdaeConnectionString.h"
#include "PelkConvert.h"
#include "PelkError.h"

// Keeps a workstation's connection settings between their XML form, the entries typed in a dialog
// and a trial connection. SetData loads the values and GetData writes them back, both turning
// exceptions into false and a message. The Validate methods check typed entries and take them
// over, and TestConnection tries either the held values or given ones.
PdsSysSettings::PdsSysSettings() = default;

bool PdsSysSettings::SetData(const QString &sDataXml, QString *sErrMsg)
{
    try {
        if (sDataXml.trimmed().isEmpty())
            return true;
        PcuGeneralItems items;
        // Parsing comes before the first assignment, so a text the parser refuses leaves the held
        // values as they were.
        if (!items.Parse(sDataXml, false, {}, sErrMsg))
            return false;
        m_serverName = items.GetItemValueByName(QStringLiteral("svr"));
        m_databaseName = items.GetItemValueByName(QStringLiteral("dbn"));
        m_loginName = items.GetItemValueByName(QStringLiteral("uid"));
        m_password = items.GetItemValueByName(QStringLiteral("pwd"));
        // A number other than 0 means true, so "1" and "-1" both switch Windows authentication on.
        // The 0 passed along is the fallback for text that is no number.
        m_windowsAuth = pds::ThisUtils::StrToLong(items.GetItemValueByName(QStringLiteral("windowsauth")), 0) != 0;
        m_sysPath = items.GetItemValueByName(QStringLiteral("syspath"));
        m_stationID = pds::ThisUtils::StrToLong(items.GetItemValueByName(QStringLiteral("stationid")), 0);
        return true;
    } catch (...) {
        if (sErrMsg)
            *sErrMsg = pelk::Error::current().description();
        return false;
    }
}

bool PdsSysSettings::GetData(QString &sDataXml, QString *sErrMsg) const
{
    try {
        PcuGeneralItems items;
        // These names must stay the same as the ones SetData looks up, or a saved value is not
        // found when the text is loaded again.
        items.Add(QStringLiteral("svr"), m_serverName);
        items.Add(QStringLiteral("dbn"), m_databaseName);
        items.Add(QStringLiteral("uid"), m_loginName);
        items.Add(QStringLiteral("pwd"), m_password);
        items.Add(QStringLiteral("windowsauth"), pelk::conv::flagText(m_windowsAuth));
        items.Add(QStringLiteral("syspath"), m_sysPath);
        items.Add(QStringLiteral("stationid"), pelk::conv::numberText(qint64(m_stationID)));
        return items.Save(sDataXml, QStringLiteral("group"), QStringLiteral("option"), sErrMsg);
    } catch (...) {
        if (sErrMsg)
            *sErrMsg = pelk::Error::current().description();
        return false;
    }
}

QString PdsSysSettings::ServerName() const
{
    return m_serverName;
}

QString PdsSysSettings::DatabaseName() const
{
    return m_databaseName;
}

QString PdsSysSettings::LoginName() const
{
    return m_loginName;
}

bool PdsSysSettings::HasPassword() const
{
    return !m_password.isEmpty();
}

bool PdsSysSettings::WindowsAuth() const
{
    return m_windowsAuth;
}

QString PdsSysSettings::SysPath() const
{
    return m_sysPath;
}

qint32 PdsSysSettings::StationID() const
{
    return m_stationID;
}

// Names are compared and stored trimmed, while the password is left as typed. Both refusals come
// before the first assignment, so a refused entry changes no held value. An empty server name is
// accepted.
PdsSysSettings::Check PdsSysSettings::ValidateDbSettings(const DbEntries &cEntries)
{
    const QString server = cEntries.sServer.trimmed();
    const QString database = cEntries.sDatabase.trimmed();
    const QString login = cEntries.sUID.trimmed();
    if (database.isEmpty())
        return {false, QStringLiteral("You must specify a database name here."), FocusDatabase};
    if (login.isEmpty() && !cEntries.bWindowsAuth)
        return {false, QStringLiteral("You must specify a user ID to access the database here."), FocusUID};
    m_databaseName = database;
    m_serverName = server;
    m_loginName = login;
    // Because an empty entry means "keep", it cannot be used to clear a held password.
    if (!cEntries.sPWD.isEmpty())
        m_password = cEntries.sPWD;
    m_windowsAuth = cEntries.bWindowsAuth;
    return {};
}

// Works in two stages, each storing its values once it has passed. When the path or the station ID
// is refused, the database entries have therefore already been taken over, while m_sysPath and
// m_stationID still hold their former values.
PdsSysSettings::Check PdsSysSettings::ValidateInput(const DbEntries &cEntries, const QString &sSysPath,
                                                    const QString &sStationID)
{
    Check db = ValidateDbSettings(cEntries);
    if (!db.bPassed)
        return db;
    const QString path = sSysPath.trimmed();
    const QString station = sStationID.trimmed();
    // This test has to come before FolderExists, which reads the empty text as the root folder and
    // would let it pass.
    if (path.isEmpty())
        return {false,
                QStringLiteral("Please specify the system path. System Path contains all latest system files for downloading."),
                FocusSysPath};
    if (!pds::ThisUtils::FolderExists(path))
        return {false, QStringLiteral("You've specified an invalid system path. Please check."), FocusSysPath};
    const QString stationMessage =
        QStringLiteral("Please specify an ID for this workstation. It must be unique in the whole system scope.");
    if (station.isEmpty())
        return {false, stationMessage, FocusStationID};
    // Unreadable text falls back to 0, so it gets the same refusal as a typed 0; "12" is stored as
    // 12.
    const qint32 id = pds::ThisUtils::StrToLong(station, 0);
    if (id == 0)
        return {false, stationMessage, FocusStationID};
    m_sysPath = path;
    m_stationID = id;
    return {};
}

bool PdsSysSettings::TestConnection() const
{
    return TestConnection(m_serverName, m_databaseName, m_loginName, m_password, m_windowsAuth);
}

// Touches no held value, so entries can be tried before they are validated and taken over. The
// reason for a failure is dropped; the caller learns just that the connection did not work.
bool PdsSysSettings::TestConnection(const QString &sServer, const QString &sDatabase, const QString &sUID,
                                    const QString &sPWD, bool bWindowsAuth)
{
    try {
        // Integrated login takes the operating system's user and no password.
        QString connection = PdaeConnectionString().GenerateConnectionString_SQLServer(
            sServer, sDatabase, bWindowsAuth ? QString() : sUID, bWindowsAuth ? QString() : sPWD);
        // The leading semicolon separates this key from the generated text before it.
        if (bWindowsAuth)
            connection += QStringLiteral(";Integrated Security=SSPI");
        pelk::db::Connection probe;
        // A failing open throws past close into the catch; the local probe is destroyed on the way
        // out.
        probe.open(connection);
        probe.close();
        return true;
    } catch (...) {
        return false;
    }
}
