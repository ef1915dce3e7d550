// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QString>

// Fills a connection-string template with a server, a database, a user and a password. Placeholders
// "%SVR%", "%DBN%", "%UID%" and "%PWD%" (any letter case) take the values, each quoted by the
// connection-string syntax when it holds ";", "=", a quote or blanks at either end, so the string reads
// back the same values; other values go in exactly as given. The template is read once: a value that
// itself holds a placeholder keeps it as text. "%APPPATH%" (any case, one "/" or "\" after it
// dropped) stands for the folder of the engine library's file, ending with "/"; it is expanded where the
// template has it and inside the database path, the only value that names a file.
class PELK_DAE_EXPORT PdaeConnectionString
{
public:
    PdaeConnectionString();
    ~PdaeConnectionString();

    // "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=%DBN%;User ID=%UID%;Password=%PWD%"
    QString GetConnectionStringBase_Jet() const;
    // "Provider=SQLOLEDB.1;User ID=%UID%;Password=%PWD%;Initial Catalog=%DBN%;Data Source=%SVR%"
    QString GetConnectionStringBase_SQLServer() const;

    void SetServerName(const QString &value);
    void SetDatabaseName(const QString &value);
    void SetUserID(const QString &value);
    // Kept only in memory.
    void SetPassword(const QString &value);
    // The template of GenerateConnectionString; empty stands for the file-database template.
    void SetConnectionStringBase(const QString &value);

    QString ServerName() const;
    QString DatabaseName() const;
    QString UserID() const;
    QString Password() const;
    QString ConnectionStringBase() const;

    // Sets the four values and the template (spaces at either end removed; nothing left: the
    // file-database template).
    void SetParams(const QString &sDBN, const QString &sSVR = {}, const QString &sUID = {},
                   const QString &sPWD = {}, const QString &ConStrBase = {});
    // Copies the four values and the template of cDbConnParm; nothing for nullptr.
    void CopyFrom(const PdaeConnectionString *cDbConnParm);

    // The template of the properties (or the file-database one) filled with their values.
    QString GenerateConnectionString() const;
    QString GenerateConnectionStringWithParams(const QString &sConnStrBase, const QString &sSVR,
                                               const QString &sDBN, const QString &sUID = {},
                                               const QString &sPWD = {}) const;
    // The file-database template filled, with an empty server.
    QString GenerateConnectionString_Jet(const QString &sDBN, const QString &sUID = {},
                                         const QString &sPWD = {}) const;
    QString GenerateConnectionString_SQLServer(const QString &sSVR, const QString &sDBN,
                                               const QString &sUID = {}, const QString &sPWD = {}) const;

private:
    QString m_serverName;
    QString m_databaseName;
    QString m_userID;
    QString m_password;
    QString m_connectionStringBase;
};
