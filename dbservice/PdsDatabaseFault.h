// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"

#include <QtCore/QString>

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

    // The engine's text as the user reads it: trimmed, and a class name the engine put in front twice
    // ("A:A:B:text", as a failure passed on inside the engine reads) named once.
    static QString Detail(const QString &sEngineError);
};
