// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdaeFirmConnection.h"

#include <QtCore/QString>

class PcuErrObject;

namespace vantprep {

// The firm database an installation names, as the set-up program holds it while it runs: the backend
// ("dbt": "jet" the embedded SQLite file, "sql" a PostgreSQL server) and the five values of its dialog,
// the password in plain text.
struct DbSettings
{
    QString dbt;
    QString svr;
    QString dbn;
    QString uid;
    QString pwd;
    bool windowsAuth = false;
    // The template of any other "dbt"; read, never written.
    QString cns;
};

// The settings file and the procedures that read and write its group "database".
namespace mduVantprep {

// The program's message boxes carry it.
QString AppTitle();

// The program's one error holder.
PcuErrObject &ErrObject();

// The installation's settings file, the one the host reads: the installation key's "root" followed by
// "pelk.cfg"; without the key, the folder above the program's, where the installation puts it.
QString GetSettingsFile();
// The folder that takes an embedded database named without a folder: the user's data folder, as the
// host has it.
QString GetUserDataFolder();

// The group "database" of sFile, or the installation's defaults where the file has none. False with
// the error in ErrObject().
bool ReadDbSettings(const QString &sFile, DbSettings &cSettings);
// Writes the five values of the dialog into the group, the password encoded; "dbt", every other
// option and every other section of the file are kept. The file is its owner's alone. False with
// the error in ErrObject(), the option tree's own text included.
bool WriteDbSettings(const QString &sFile, const DbSettings &cSettings);

// The connection the host will open with these settings.
PdaeFirmConnection::Settings ConnectionSettings(const DbSettings &cSettings);
QString GetConnectionString(const DbSettings &cSettings);

} // namespace mduVantprep

} // namespace vantprep
