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

// Where a settings file that does not parse goes wrong, 1-based; a null answer for a missing file or
// one that parses.
struct ParseFault
{
    qint64 line = 0;
    qint64 column = 0;
    bool isNull() const { return line == 0; }
};
ParseFault FindParseFault(const QString &sFile);
// The message naming the file and where it does not parse.
QString ParseFaultText(const QString &sFile, const ParseFault &cFault);
// The copy of a settings file that does not parse, kept before the tool starts afresh.
QString UnreadableCopyOf(const QString &sFile);
// Copies the file that does not parse to UnreadableCopyOf (replacing an older copy); false with the
// error in ErrObject().
bool KeepUnreadableCopy(const QString &sFile);

// The group "database" of sFile, or the installation's defaults where the file has none. False with
// the error in ErrObject(), also for a file that does not parse (its line and column named).
bool ReadDbSettings(const QString &sFile, DbSettings &cSettings);
// Writes the five values of the dialog into the group, the password encoded; "dbt", every other
// option and every other section of the file are kept. The file is its owner's alone. A file that does
// not parse is never written over unless bReplaceUnreadable (the user agreed, its copy kept); a
// password that cannot be encoded is refused. False with the error in ErrObject(), the option tree's
// own text included.
bool WriteDbSettings(const QString &sFile, const DbSettings &cSettings, bool bReplaceUnreadable = false);

// The connection the host will open with these settings.
PdaeFirmConnection::Settings ConnectionSettings(const DbSettings &cSettings);
QString GetConnectionString(const DbSettings &cSettings);

} // namespace mduVantprep

} // namespace vantprep
