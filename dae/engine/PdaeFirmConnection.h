// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QString>

// The connection to the firm database that an installation's settings (section "general", group
// "database" of pelk.cfg) name, as the host opens it at start and the set-up program tests it:
// "dbt" "sql" a PostgreSQL server, "jet" the embedded SQLite file, anything else the template "cns".
// Every value is quoted by the connection-string syntax, so no value adds or changes a key.
class PELK_DAE_EXPORT PdaeFirmConnection
{
public:
    struct Settings
    {
        QString dbt;
        QString svr;
        QString dbn;
        QString uid;
        QString pwd;
        QString cns;
        bool windowsAuth = false;
    };

    // userDataFolder takes a "jet" file named without a folder: the installation is shared and
    // read-only, the embedded database the user's own.
    static QString ConnectionString(const Settings &settings, const QString &userDataFolder);
    // The "windowsauth" setting as the host and the set-up program both read it: any number but 0
    // is the desktop user's log-in, anything else (text, empty) the stored user and password.
    static bool IntegratedLogOn(const QString &sValue);

    // The same server with its maintenance database "postgres": reaching it tells an unreachable
    // server from a missing database. Empty for anything but "sql".
    static QString MaintenanceConnectionString(const Settings &settings);
};
