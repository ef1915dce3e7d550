// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "DbEditRow.h"
#include "DbStatement.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace pelk::db {

class Recordset;
class SelectShape;

namespace detail {
class Backend;
}

// The numbers of the original components' cursor types; ForwardOnly refuses moveFirst, every other
// type gives a re-readable record set.
enum class CursorType : qint32 {
    ForwardOnly = 0,
    Keyset = 1,
    Dynamic = 2,
    Static = 3,
};

enum class ConnectionState : qint32 {
    Closed = 0,
    Open = 1,
    Broken = 2, // the server went away; nothing more is sent until the connection is opened again
};

// One connection to the firm database. The provider word of the connection string selects the backend:
//   "SQLOLEDB.1" - PostgreSQL: "Data Source" host or "host,port", "Initial Catalog" database,
//                  "User ID", "Password"; "Integrated Security=SSPI" logs in as the operating-system
//                  user without a password;
//   "Microsoft.Jet.OLEDB.4.0" - SQLite: "Data Source" is the database file, which must exist.
// Failures throw pelk::Error: the backend's own text, numbers as DbErrorCode.h says; the layer's own
// refusals are -1. After a failure lastErrorCode() holds the backend's own code, also once a rollback
// after it has undone the work.
class PELK_DB_EXPORT Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Seconds to wait for the server when opening (0: no limit); applies to the next open.
    void setConnectTimeout(qint32 seconds);
    qint32 connectTimeout() const;
    // Seconds a statement may run on PostgreSQL (0: 30 seconds; the connection string's "Command
    // Timeout" holds over it), or wait for another writer on SQLite (0 or more than 5: 5 seconds).
    void setCommandTimeout(qint32 seconds);
    qint32 commandTimeout() const;

    // Closes any open connection first. Throws when the string names no known provider or the
    // database cannot be opened; the connection is then closed.
    void open(const QString &connectionString);
    void close();
    ConnectionState state() const;
    bool isSqlite() const;
    // Lets the programs that open one database file work at once: readers no longer wait for a
    // writer nor a writer for its readers (SQLite's write-ahead log, which the file keeps from then
    // on). Only for a file on a local disk: the log's shared index does not work across machines.
    // Nothing on PostgreSQL, whose server does this by itself; a file that cannot change its mode now
    // keeps the one it has.
    void shareWithOtherPrograms();

    // Runs a statement (bound) or a batch and fetches every result: one result set per statement,
    // open when the statement returns columns (rows or none), closed otherwise.
    std::unique_ptr<Recordset> execute(const Statement &statement, CursorType cursor = CursorType::ForwardOnly);
    std::unique_ptr<Recordset> execute(const QString &batch, CursorType cursor = CursorType::ForwardOnly);
    // One read, forward only, whose long values the caller takes whole (a stored file read into a
    // file): on a server they travel as stored, not in a text form to be decoded.
    std::unique_ptr<Recordset> executeWhole(const Statement &statement);
    // Reads the caller will execute next, in this order and with nothing else on the connection
    // between them: the server may start on them now, while the caller does other work. Each still
    // runs through execute() and answers as it would have answered there; anything else run first
    // drops what was read ahead. Never inside a transaction; failures are left to those executes.
    void readAhead(const QList<Statement> &reads);
    // Whether readAhead does anything on this connection's database (a server's, not a file's).
    bool readsAhead() const;

    // Transactions nest: inside an open one, begin sets a savepoint that commit releases and rollback
    // undoes alone. Commit or rollback without an open transaction throws.
    void beginTransaction();
    void commit();
    void rollback();
    qint32 transactionDepth() const;

    // The writes of a write statement (SelectShape), every value bound. newRow describes the columns of
    // the statement; untouched columns are left out of the write.
    EditRow newRow(const SelectShape &shape);
    // Inserts one row into the statement's table; 1.
    qint64 insertRow(const SelectShape &shape, const EditRow &row);
    // Inserts rows of one shape, as insertRow would one by one, with the columns described and their
    // widths read once: fill sets the values of a fresh row and answers false when none is left. Rows
    // that touch the same columns run the same prepared statement. The rows written.
    qint64 insertRows(const SelectShape &shape, const std::function<bool(EditRow &row)> &fill);
    // Writes the row's changes into every row the condition selects; the number of those rows. A
    // statement without a WHERE condition is refused, so no write can touch a whole table by mistake.
    qint64 updateRows(const SelectShape &shape, const EditRow &row);
    qint64 deleteRows(const SelectShape &shape);
    // The number of rows the statement selects.
    qint64 countRows(const SelectShape &shape);

    // The backend's own code of the last failure: PostgreSQL's SQLSTATE or SQLite's extended result
    // code as decimal text; empty when the layer refused by itself.
    QString lastErrorCode() const;
    // Whether the last failure was a unique (or primary key) violation.
    bool lastErrorIsUniqueViolation() const;

    // A consistent copy of the open SQLite database in a new file (SQLite's online backup), taken
    // while other programs go on using the database; throws on PostgreSQL, inside a transaction and
    // when the file exists.
    void copySqliteDatabaseTo(const QString &path);
    // The same copy into the empty file at path that the caller made exclusively (in a folder of its
    // own), which is never created here and never reached through a symbolic link; throws as above,
    // and when the path passes a link or names no file.
    void copySqliteDatabaseInto(const QString &path);
    // The open SQLite database's whole content replaced by that of the file (a copy made as above);
    // throws on PostgreSQL, inside a transaction and when the file cannot be read.
    void restoreSqliteDatabaseFrom(const QString &path);

    // A new, empty SQLite database file, for set-up tools and tests; throws when it exists.
    static void createSqliteDatabase(const QString &path);
    // Loads the backend module the string names (PostgreSQL's) without opening anything, so that an
    // open on another thread does not wait for it; nothing for SQLite or an unknown provider. Never
    // throws: a module that does not load is reported by the open.
    static void loadBackend(const QString &connectionString);
    // Opens the SQLite database the string names on the calling thread and keeps the connection for
    // the next open of that file, which then finds the file's schema read (see SqliteBackend's
    // openAhead); nothing for PostgreSQL. Never throws: the open reports what is wrong.
    static void openAhead(const QString &connectionString);

private:
    detail::Backend &backend();
    void clearLastError();
    void syncTransactionDepth();
    std::unique_ptr<Recordset> run(const Statement &statement, CursorType cursor);

    std::unique_ptr<detail::Backend> m_backend;
    bool m_sqlite = false;
    qint32 m_connectTimeout = 15;
    qint32 m_commandTimeout = 30;
    qint32 m_depth = 0;
};

} // namespace pelk::db
