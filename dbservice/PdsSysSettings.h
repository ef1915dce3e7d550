// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"

#include <QtCore/QString>

// The connection settings of a workstation as the settings dialog edits them, without its widgets:
// the held values, their exchange XML (a "group" of "option" items "svr", "dbn", "uid", "pwd",
// "windowsauth", "syspath", "stationid"), the checks of the entries and the connection test.
//
// The database password is write-only: it is held and handed back in the XML, but never given back to
// be shown; an entry left empty keeps the held password. It is taken exactly as typed.
class PELK_DB_SERVICE_EXPORT PdsSysSettings
{
public:
    enum FocusTarget { FocusNone, FocusDatabase, FocusUID, FocusSysPath, FocusStationID };

    // The result of a check: the message to show and the entry to correct when it did not pass.
    struct Check
    {
        bool bPassed = true;
        QString sMessage;
        FocusTarget eFocus = FocusNone;
    };

    // The database entries as typed.
    struct DbEntries
    {
        QString sServer;
        QString sDatabase;
        QString sUID;
        // Empty: keep the held password.
        QString sPWD;
        bool bWindowsAuth = false;
    };

    PdsSysSettings();

    // Replaces the held values by the items of the settings XML; a blank text changes nothing. False
    // with the parser's message when the text cannot be read.
    bool SetData(const QString &sDataXml, QString *sErrMsg = nullptr);
    // The held values as settings XML.
    bool GetData(QString &sDataXml, QString *sErrMsg = nullptr) const;

    QString ServerName() const;
    QString DatabaseName() const;
    QString LoginName() const;
    bool HasPassword() const;
    bool WindowsAuth() const;
    QString SysPath() const;
    qint32 StationID() const;

    // The database entries: a database name, and a login name unless Windows authentication is chosen.
    // When they pass they become the held values.
    Check ValidateDbSettings(const DbEntries &cEntries);
    // The database entries, then an existing system path and a workstation ID other than 0.
    Check ValidateInput(const DbEntries &cEntries, const QString &sSysPath, const QString &sStationID);

    // Opens and closes a connection with the held values; false on any failure.
    bool TestConnection() const;
    // The same with given values. The connection string is made from the values, each quoted as its
    // syntax needs, so no value can add or change a key.
    static bool TestConnection(const QString &sServer, const QString &sDatabase, const QString &sUID,
                               const QString &sPWD, bool bWindowsAuth);

private:
    QString m_databaseName;
    QString m_serverName;
    QString m_loginName;
    QString m_password;
    bool m_windowsAuth = false;
    QString m_sysPath;
    qint32 m_stationID = 0;
};
