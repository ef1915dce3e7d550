// SPDX-License-Identifier: GPL-3.0-or-later
// What every database case works on: one database per backend holding the items table, bare sqlite3
// and libpq connections to it for the baselines, and an engine on it with the benchmark's definitions.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PdaeDbAccessEngine;
namespace pelk::db {
struct Statement;
}
namespace pelk::db::test {
class TestDatabase;
}
struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace pelk::bench {

enum class Backend { Sqlite, Postgres };

// "sqlite" or "pg": the table's column and the child's argument.
const char *backendName(Backend backend);

// The rows of the table; reads take the first n of them by id.
inline constexpr qint64 kTableRows = 100000;
// The row the one-row call reads.
inline constexpr qint64 kOneRowId = 5000;

// The read of the first n rows and the one-row read, as each backend's bare API spells its parameter.
QByteArray readSql(Backend backend);
QByteArray oneRowSql(Backend backend);

// Throws pelk::Error with text: why a case or its set-up cannot go on.
[[noreturn]] void fail(const QString &text);

// A size in bytes as "12.3 MiB".
std::string mebibytes(double bytes);
// Kibibytes of a "Name:   123 kB" line of /proc/self/status, in bytes; -1 when absent.
qint64 statusBytes(const char *name);

// The libpq keyword string of the server PELK_TEST_PG names, for the database given: the bare
// baselines reach a database with the server's own keyword string.
QByteArray serverConninfo(const QString &database);

// A bare sqlite3 connection; failures throw pelk::Error.
class RawSqlite
{
public:
    explicit RawSqlite(const QString &file);
    ~RawSqlite();
    RawSqlite(const RawSqlite &) = delete;
    RawSqlite &operator=(const RawSqlite &) = delete;

    sqlite3 *handle() const { return m_db; }
    void exec(const char *sql);
    // A statement kept for the whole run; the caller finalizes it.
    sqlite3_stmt *prepare(const QByteArray &sql);
    // Throws pelk::Error with the connection's last message.
    [[noreturn]] void failLast() const;

private:
    sqlite3 *m_db = nullptr;
};

// A bare libpq connection; failures throw pelk::Error.
class RawPg
{
public:
    explicit RawPg(const QByteArray &conninfo);
    ~RawPg();
    RawPg(const RawPg &) = delete;
    RawPg &operator=(const RawPg &) = delete;

    pg_conn *handle() const { return m_conn; }
    void exec(const char *sql);
    // A named statement on the server, its parameters' types left to the server.
    void prepare(const QByteArray &name, const QByteArray &sql, int params);
    // Throws pelk::Error with the connection's last message.
    [[noreturn]] void failLast() const;

private:
    pg_conn *m_conn = nullptr;
};

// A database of kTableRows items made for one run: an SQLite file in a temporary folder, or a database
// with a random name on the server PELK_TEST_PG names (scripts/with-test-pg), dropped at the end. The
// rows go in through the bare APIs in one transaction, so that the fixture does not depend on the
// layer being measured. Throws pelk::Error with the reason when it cannot be made.
class BenchDatabase
{
public:
    explicit BenchDatabase(Backend backend);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    Backend backend() const { return m_backend; }
    // In the system's own syntax, for the engine.
    QString connectionString() const { return m_connectionString; }
    // The file (SQLite) or the libpq keyword string (PostgreSQL) of the bare baselines.
    QString sqliteFile() const { return m_sqliteFile; }
    QByteArray conninfo() const { return m_conninfo; }

private:
    void fillSqlite();
    void fillPostgres();

    Backend m_backend;
    std::unique_ptr<db::test::TestDatabase> m_database;
    QString m_sqliteFile;
    QByteArray m_conninfo;
    QString m_connectionString;
};

// An engine connected with the connection string and holding the benchmark's definitions:
// "bench.rows" (the first n rows, parameter "n") and "bench.one" (the row of parameter "id").
std::unique_ptr<PdaeDbAccessEngine> makeEngine(const QString &connectionString);

// The named function of the firm's library compiled with its text parameters to the statement the
// engine runs; throws pelk::Error when it does not compile.
db::Statement compiledStatement(const QString &function, const std::vector<std::pair<QString, QString>> &params);
// The call XML of a definition with one parameter.
QString callXml(const QString &function, const QString &param, qint64 value);
// Runs the call and checks that the answer holds exactly `rows` records and no error, so that a failing
// call cannot pass for a fast one; throws pelk::Error otherwise.
void runCheckedCall(PdaeDbAccessEngine &engine, const QString &call, qint64 rows);
void checkResult(const QString &result, qint64 rows);

} // namespace pelk::bench
