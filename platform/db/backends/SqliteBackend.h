// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DbBackend.h"
#include "MemoryRecordset.h"
#include "StatementCache.h"

#include <QtCore/QHash>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace pelk::db::detail {

// The embedded firm database and report data files: an SQLite file that must exist (opening never
// creates one), foreign keys on, the shared SQL functions registered, defensive mode on, no other
// database attachable; a statement waits for another writer's lock at most the command time-out and
// never longer than 30 seconds. A batch runs statement by statement; $k markers are SQLite's named
// parameters "$k". A text that is one statement keeps its prepared statement for its next run.
class SqliteBackend final : public Backend
{
public:
    SqliteBackend();
    ~SqliteBackend() override;

    void open(const ConnectionPairs &pairs, qint32 connectTimeout, qint32 commandTimeout) override;
    void close() override;
    bool isBroken() const override;
    void setCommandTimeout(qint32 seconds) override;
    std::unique_ptr<MemoryRecordset> execute(const Statement &statement) override;
    qint64 executeChange(const Statement &statement) override;
    void begin() override;
    void control(const QString &sql) override;
    bool inTransaction() const override;
    bool isTransactionAborted() const override;
    // From the table s_column_width of the firm database, read once per connection.
    qint64 widenedWidth(const QString &table, const QString &column) override;

    // Opens the database file the pairs name on the calling thread, as open would, and keeps the
    // connection for the next open of that same file (the path as given, and the file still the one
    // opened), which then takes it as it stands, its schema read, and only sets its own time-out. One
    // is kept at a time: a later call replaces it. A file that does not open is left for the open to
    // report. Never throws.
    static void openAhead(const ConnectionPairs &pairs);
    // A new, empty database file; throws when it exists or cannot be made.
    static void createDatabase(const QString &path);
    // Switches the file to the write-ahead log, once this connection has written to it (a file that
    // is no firm database, or an older one, stays as it was); keeps its mode when it cannot.
    void useWriteAheadLog();
    // A consistent copy of the open database in the new file path (SQLite's online backup, which
    // needs no attached database); the file is removed again when the copy fails.
    void backupTo(const QString &path);
    // The same copy into the existing file path, made by the caller; opened without following a link
    // and written without a journal. The file is the caller's to remove when the copy fails.
    void backupInto(const QString &path);
    // Replaces this database's whole content with that of the file (the same online backup, the other
    // way); the kept statements are finalised first, as their columns may no longer be the file's.
    void restoreFrom(const QString &path);

private:
    struct ColumnShape;
    // A prepared statement with the columns its last run described, which the next run of the same
    // statement reuses instead of reading every column's name and declaration again.
    struct Kept
    {
        sqlite3_stmt *stmt = nullptr;
        std::shared_ptr<ColumnShape> shape;
    };
    [[noreturn]] void failLast(int rc);
    void bind(sqlite3_stmt *stmt, const QVariantList &values);
    void readRows(sqlite3_stmt *stmt, ColumnShape *shape, MemoryRecordset *&result,
                  std::unique_ptr<MemoryRecordset> &owner);
    // Binds and runs one statement: its rows as the next result set, or a closed one. The shape is
    // that of a kept statement, null for one prepared for this run only.
    void runPrepared(sqlite3_stmt *stmt, ColumnShape *shape, const QVariantList &values, MemoryRecordset *&result,
                     std::unique_ptr<MemoryRecordset> &owner);
    // Resets a kept statement after its run and keeps it again for its text.
    void keep(const QString &text, Kept kept);
    std::unique_ptr<MemoryRecordset> executeNow(const Statement &statement);
    // The switch asked by useWriteAheadLog, after the first write that stands.
    void walOnceWritten();
    // What was learnt of the open database dropped (its widths, its encoding) and its kept statements
    // finalised: before it is closed, handed over or restored over.
    void forgetDatabase();
    // The open connection handed over, its kept statements finalised; this object is closed after.
    sqlite3 *release();
    // Opens the file itself, this object closed; without readSchema only the file's header is read.
    void openFile(const QString &path, qint32 commandTimeout, bool readSchema = true);

    sqlite3 *m_db = nullptr;
    bool m_walWanted = false;
    // The wait for another's lock that the command time-out set.
    int m_busyMilliseconds = 0;
    // Prepared statements of single-statement texts, finalised when the connection closes.
    StatementCache<Kept> m_statements{64};
    // "table\ncolumn" in ASCII lower case to its width; read once the table exists.
    std::optional<QHash<QString, qint64>> m_widened;
    // The database keeps its text in UTF-8, so that a text value's bytes are read as they stand;
    // asked when the schema is read at the open and after a restore (a file's encoding is set when
    // it is made).
    bool m_utf8Text = false;
};

} // namespace pelk::db::detail
