// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What pelkdb takes as a connection besides the system's own strings: a libpq connection URI
// ("postgresql://user@host:port/db", "postgres://...") or keyword string ("host=... port=...
// dbname=... user=..."), read by libpq itself. Here and not in the record-set layer, which loads
// libpq only when a program first opens a connection to a server.
namespace pelkdb::LibpqText {

// The libpq text as the system's PostgreSQL connection string (Provider=SQLOLEDB.1, Data Source=
// host[,port], Initial Catalog, User ID, Password); any other text (the system's own strings) comes
// back unchanged. Only host, port, dbname, user and password have a place in the system's string: a
// text setting anything else (sslmode, several hosts) is refused rather than silently weakened.
// Throws pelk::Error with libpq's reason for a text libpq cannot read.
QString toSystemString(const QString &connection);

// A sentence naming why a database did not open (no password given, no server reached, the password
// refused, no right to connect, a file that is no database, ...) and what to do, with the database
// client's own text after it as the detail; a text that names no known cause comes back unchanged. sGivePassword says
// where the program takes a password from, for the sentence on a missing one.
QString connectionFailure(const QString &clientText, const QString &sGivePassword);

} // namespace pelkdb::LibpqText
