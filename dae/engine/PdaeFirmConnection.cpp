// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeFirmConnection.h"

#include "PdaeConnectionString.h"

#include "PelkConvert.h"

#include <QtCore/QDir>

namespace {

// Builds the connection string from an installation's settings: the trimmed, lower-cased dbt picks
// a base template, the builder fills in server, database and login, and for "sql" withLogin then
// settles the integrated-security key. The maintenance string takes the same path with another
// database name, so both log in alike.
const QString kIntegratedSecurity = QStringLiteral("Integrated Security=SSPI");

QString withLogin(QString connection, bool windowsAuth)
{
    if (windowsAuth) {
        if (!connection.endsWith(u';'))
            connection += u';';
        connection += kIntegratedSecurity + u';';
    } else {
        // The form with its semicolon goes first: removing the bare text first would leave a stray
        // ";" behind. The second pass catches the key at the end of the string.
        connection.remove(kIntegratedSecurity + u';', Qt::CaseInsensitive);
        connection.remove(kIntegratedSecurity, Qt::CaseInsensitive);
    }
    return connection;
}

} // namespace

QString PdaeFirmConnection::ConnectionString(const Settings &settings, const QString &userDataFolder)
{
    const QString dbt = settings.dbt.trimmed().toLower();
    QString dbn = settings.dbn;
    PdaeConnectionString builder;
    QString base;
    if (dbt == u"sql") {
        base = builder.GetConnectionStringBase_SQLServer();
    } else if (dbt == u"jet") {
        base = builder.GetConnectionStringBase_Jet();
        // An absolute path, or one holding %APPPATH%, stays as it is. "firm.db" with folder
        // "/data" becomes "/data/firm.db"; with an empty folder it stays "firm.db".
        if (!dbn.isEmpty() && QDir::isRelativePath(dbn) && !dbn.contains(QStringLiteral("%APPPATH%"), Qt::CaseInsensitive)) {
            QString folder = userDataFolder;
            if (!folder.isEmpty() && !folder.endsWith(u'/'))
                folder += u'/';
            dbn = folder + dbn;
        }
    } else {
        base = settings.cns;
    }
    // Integrated login carries neither user nor password, whatever the file holds.
    const bool integrated = dbt == u"sql" && settings.windowsAuth;
    const QString connection = builder.GenerateConnectionStringWithParams(
        base, settings.svr, dbn, integrated ? QString() : settings.uid, integrated ? QString() : settings.pwd);
    return dbt == u"sql" ? withLogin(connection, settings.windowsAuth) : connection;
}

bool PdaeFirmConnection::IntegratedLogOn(const QString &sValue)
{
    return pelk::conv::strToLong(sValue, 0) != 0;
}

QString PdaeFirmConnection::MaintenanceConnectionString(const Settings &settings)
{
    if (settings.dbt.trimmed().compare(u"sql", Qt::CaseInsensitive) != 0)
        return {};
    Settings master = settings;
    master.dbn = QStringLiteral("postgres");
    // Only the "jet" branch reads the folder, so an empty one does here.
    return ConnectionString(master, {});
}
