// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mduVantprep.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Attaching and detaching a firm database without widgets. Attaching only registers an existing
// firm database (the settings file then names it), after bringing it up to the installed schema;
// detaching only copies one, consistently, into a file to move or keep. Nothing here ever detaches,
// drops or overwrites a database: the one in service stays in service.
namespace vantprep::FirmDbTransfer {

enum class State {
    Absent,       // does not open: no such file or database, or the server refused
    NoFirmSchema, // opens, but no schema script ran on it
    Behind,       // the firm schema, older than the installed scripts
    Current,      // the firm schema of the installed scripts
    Newer,        // ran scripts this installation does not know
};

struct Inspection
{
    State state = State::Absent;
    qint32 version = 0;
    qint32 lastScript = 0;
    // The backend's text when the database did not open.
    QString error;
};

// Reads only: a SQLite file is neither made nor written, a server database not changed.
Inspection Inspect(const QString &sConnectionString, const QString &sSchemaFolder);
// The named database opens and holds the firm schema; every error counts as absent.
bool DbExists(const QString &sConnectionString, const QString &sSchemaFolder);
// Runs the pending scripts, as "pelkdb upgrade" does; throws pelk::Error.
QStringList Upgrade(const QString &sConnectionString, const QString &sSchemaFolder, QStringList *notes = nullptr);

// Why the database the settings name did not open, in the user's words: "未找到数据库“name”。" when
// it is not there, else the cause with what to do (a file that is no database, no right to connect,
// a login that may not log in, no password given or a wrong one, an unreachable server).
QString AbsentText(const DbSettings &cSettings, const QString &sError);

// The PostgreSQL dump program on the path; empty when it is not installed.
QString PgDumpProgram();

// Copies the firm database the settings name into sTarget, replacing a file there only once the copy
// is whole: SQLite through its own backup, PostgreSQL through "pg_dump --format=custom" (restored with
// pg_restore into an empty database). The copy is made in a private folder beside the target and
// renamed onto it; a name someone else took meanwhile (the folder, its file, a target that appeared or
// was swapped) is a refusal and nothing is written. The password goes to pg_dump through its
// environment, never its command line. Throws pelk::Error with a text for the administrator.
void CopyTo(const DbSettings &cSettings, const QString &sTarget);

// The save dialog's filter for a copy of the settings' database ("数据库文件 (*.db)" for SQLite,
// "数据库备份 (*.dump)" for PostgreSQL).
QString CopyFileFilter(const DbSettings &cSettings);
// The file a copy is written to: the name chosen, with the filter's ending added when the name has
// none (the dialog adds nothing of its own; a typed ending is kept).
QString CopyFileName(const DbSettings &cSettings, const QString &sChosen);

} // namespace vantprep::FirmDbTransfer
