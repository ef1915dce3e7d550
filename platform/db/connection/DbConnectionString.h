// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"

#include <QtCore/QLatin1StringView>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace pelk::db {

// The "key=value;key=value" syntax of connection strings. A value holding ";", "=", a quote or blanks at
// either end is enclosed in double quotes with inner double quotes doubled (or in apostrophes when it
// holds double quotes but none), so no value can end its pair early or add a pair of its own.
namespace ConnectionString {

// value written so that parse() gives it back unchanged.
PELK_DB_EXPORT QString quoteValue(const QString &value);

// The pairs in order; keys trimmed, values unquoted (unquoted values trimmed). Throws pelk::Error for an
// unterminated quote or a pair without "=".
PELK_DB_EXPORT QList<QPair<QString, QString>> parse(const QString &connectionString);

// The value of the first pair whose key equals key without regard to case; def when there is none.
PELK_DB_EXPORT QString value(const QList<QPair<QString, QString>> &pairs, const QString &key, const QString &def = {});

// The pairs as one connection string that parse() gives back pair for pair.
PELK_DB_EXPORT QString join(const QList<QPair<QString, QString>> &pairs);

// The database a string's "Provider" selects: "Microsoft.Jet.OLEDB.4.0" the embedded SQLite file,
// "SQLOLEDB.1" or "SQLOLEDB" a PostgreSQL server (case ignored); Unknown for any other or none.
enum class Provider { Unknown, Sqlite, Postgres };
PELK_DB_EXPORT Provider providerOf(const QList<QPair<QString, QString>> &pairs);

// "0" has the embedded database's open check the file's header only and leave its schema to the first
// statement that reads a table: for a connection that asks one question of no table. A file that is
// no database is refused at the open all the same. Any other value, or none, reads the schema there.
inline constexpr QLatin1StringView kReadSchemaKey("Read Schema");

} // namespace ConnectionString
} // namespace pelk::db
