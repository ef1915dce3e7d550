// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mduVantprep.h"

#include <QtCore/QString>

// The connection settings dialog without its widgets: the held values, the checks of the entries, the
// connection strings and the connection test, the flags the start-up reads afterwards.
//
// The password is write-only, as in the workstation's settings dialog: it is held and handed back,
// never given out to be shown; an entry left empty keeps the held password, which is taken exactly
// as typed.
class DbLogonSettings
{
public:
    // The entries as typed.
    struct Entries
    {
        QString sServer;
        QString sDatabase;
        QString sUID;
        // Empty: keep the held password.
        QString sPWD;
        bool bWindowsAuth = false;
    };

    // Seconds the test waits for a server that does not answer.
    static constexpr qint32 kTestConnectTimeout = 5;

    void SetData(const vantprep::DbSettings &cSettings);
    vantprep::DbSettings GetData() const;

    // The embedded SQLite file: the database entry holds the file; no server and no login.
    bool IsEmbedded() const;
    bool HasPassword() const;

    // Takes the entries (blanks trimmed, but in the password): they replace the held values at once,
    // also when a check fails. The message of the failed check, or an empty text.
    QString ReadInput(const Entries &cEntries);

    // The connection the host will open with the held values.
    QString GetConnectionString() const;
    // The server's maintenance database "postgres" with the same login; empty for the embedded file.
    QString GetConnectionStringToMaster() const;

    // Opens and closes a connection with the held values; false with the backend's text.
    bool TestConnection(QString *sErrMsg = nullptr) const;

    bool SaveSet() const { return m_saveSet; }
    void SetSaveSet(bool bValue) { m_saveSet = bValue; }
    bool InputOK() const { return m_inputOK; }
    void SetInputOK(bool bValue) { m_inputOK = bValue; }

private:
    vantprep::DbSettings m_settings;
    bool m_saveSet = false;
    bool m_inputOK = false;
};
