// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"

#include <QtCore/QString>

class PdaeDbAccessEngine;

namespace pelk {
class Error;
}
namespace pelk::db {
class Connection;
}

// What is wrong with the embedded firm database's file when the start-up or a log-on has failed on
// it, told so that a user can act: the file, the fault, what to do, the engine's own text as detail.
// It only chooses what the user reads; the engine's text stays as recorded in the error holders. A
// server database is not judged: the server tells its own faults.
class PELK_DB_SERVICE_EXPORT PdsDatabaseFault
{
public:
    enum class Kind {
        None,
        Missing,
        Unreadable,
        Empty,
        NotDatabase,
        NotFirmDatabase,
        OlderSchema,
        ReadOnlyFile,
        ReadOnlyFolder,
    };

    struct Finding
    {
        Kind eKind = Kind::None;
        // The embedded database's file; empty for a server database.
        QString sFile;
        // For OlderSchema: the schema version the file records and the one this program's scripts reach.
        qint32 nVersion = 0;
        qint32 nRequired = 0;
    };

    // Judges the file a connection string names, the first fault found in this order: missing,
    // unreadable, empty, not a database, not a firm database (no system settings), an older schema
    // than the installed schema scripts (what "pelkdb upgrade" would run), not writable, its folder
    // not writable (where the engine makes its journal). Reads the file, never writes it.
    static Finding Judge(const QString &sConnStr);

    // The message about the fault Judge finds, sEngineError as its detail; empty when it finds none,
    // so that the engine's text is what the user reads.
    static QString Message(const QString &sConnStr, const QString &sEngineError);

    // The version the installed schema scripts reach; 0 when they cannot be read, which judges no
    // database older.
    static qint32 RequiredVersion();

    // What the user reads about a firm database whose schema is at nVersion, older than nRequired:
    // the embedded file named with the upgrade to run on it; a server's database by the command alone,
    // since its connection may hold a password.
    static QString OlderSchemaMessage(const QString &sConnStr, qint32 nVersion, qint32 nRequired);

    // What the user reads about a firm database whose schema is at nVersion, newer than nRequired:
    // another program upgraded it, this one is to be upgraded too.
    static QString NewerSchemaMessage(qint32 nVersion, qint32 nRequired);

    // What the user reads while the schema is at the version this program works with and yet a
    // statement met it changed while an upgrade holds its lock: the upgrade is under way.
    static QString UpgradingText();
    // What the user reads when a table, view, column or function is missing at the version this program
    // works with and no upgrade is under way: the database's structure is not complete, for the
    // administrator to lay down again.
    static QString IncompleteSchemaText();
    // What the user reads of a statement the server ended to let another go on (a deadlock, a
    // serialization failure) or that did not get a lock in time: the action was not done.
    static QString BusyText();
    // What the user reads of a statement cancelled at its time-out outside an upgrade.
    static QString TimeOutText();

    // Whether a statement failed as one does when the schema changed under it: a table, view, column
    // or function not there (PostgreSQL's SQLSTATE 42P01, 42703, 42883; SQLite's "no such table",
    // "no such column", "no such function", "has no column named", its schema-changed code), or a
    // kept plan whose view's columns changed (0A000, "cached plan must not change result type").
    // sCode is the backend's own code of the failure (DbConnection::lastErrorCode); every other
    // failure is none.
    static bool IsSchemaChange(bool bSqlite, const pelk::Error &cFailure, const QString &sCode);

    // What the user reads about a statement's failure on cConn, the database of sConnStr, when it is
    // a schema change (IsSchemaChange), a conflict or a time-out; empty otherwise. For a schema
    // change the schema version the database records is read on cConn and judged against nRequired:
    // older or newer, the start-up's sentence for that (OlderSchemaMessage, NewerSchemaMessage); the
    // same, UpgradingText while an upgrade holds its lock (FirmDatabase::upgradeLockKey, PostgreSQL)
    // and IncompleteSchemaText otherwise; not to be read now, UpgradingText. A database that records
    // no version (not the firm's, or empty) is none of these: empty then. On PostgreSQL a statement
    // cancelled at its time-out or refused a lock (57014, 55P03) is UpgradingText while an upgrade
    // holds its lock, else TimeOutText or BusyText; one ended by a deadlock or a serialization
    // failure (40P01, 40001) is BusyText. The engine's text follows as the detail.
    static QString SchemaChangeMessage(pelk::db::Connection &cConn, const QString &sConnStr,
                                       const pelk::Error &cFailure, const QString &sCode, qint32 nRequired);

    // Whether an error's text carries what SchemaChangeMessage tells, whatever its path put around
    // it: a caller that would turn a failure into a refusal or a sentence of its own passes this one
    // on, as it does the lost connection's.
    static bool TellsSchemaChange(const QString &sError);

    // Has the engine's statements that meet a schema change told by SchemaChangeMessage, for the
    // database of sConnStr and the version the installed schema scripts reach (RequiredVersion, read
    // now): what every window reads then, whatever call failed.
    static void TellSchemaChanges(PdaeDbAccessEngine &cEngine, const QString &sConnStr);

    // The engine's text as the user reads it: trimmed, and a class name the engine put in front twice
    // ("A:A:B:text", as a failure passed on inside the engine reads) named once.
    static QString Detail(const QString &sEngineError);
};
