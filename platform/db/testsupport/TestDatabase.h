// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

class QTemporaryDir;

namespace pelk::db::test {

enum class Backend { Sqlite, Postgres };

// "SQLite" or "PostgreSQL": test names and messages.
const char *backendName(Backend backend);
void PrintTo(Backend backend, std::ostream *os);

// Why the PostgreSQL test server of PELK_TEST_PG cannot be used (unset, or no answer), with the way
// to run beside one; empty when it answers. Asked of the server once per test program.
std::string testServerMissing();
// True when a missing test server fails the tests instead of skipping them: PELK_REQUIRE_PG is set
// (scripts/test sets it, so CI never passes without the database tests having run).
bool testServerRequired();

// A fresh, empty database for one test, removed when the object ends: an SQLite file in a temporary
// folder, or a database with a random name on the server that PELK_TEST_PG names (dropped afterwards).
// The constructor throws pelk::Error with a clear text when it cannot make one, PELK_TEST_PG missing
// included.
class TestDatabase
{
public:
    explicit TestDatabase(Backend backend);
    // A database on the test server made as a copy of the server's template database of that name
    // (letters, digits and underscores only), in one statement: no empty database is made first to
    // be replaced. Throws pelk::Error as the constructor does.
    static std::unique_ptr<TestDatabase> copyOfServerTemplate(const QString &templateName);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    Backend backend() const { return m_backend; }
    // In the system's own syntax, ready for Connection::open.
    QString connectionString() const { return m_connectionString; }
    // The database file (SQLite) or the database name (PostgreSQL).
    QString name() const { return m_name; }
    // A folder for the test's own files, removed with the database.
    QString folder() const;

    // The connection string of the server with other values in place of the login and database
    // (PostgreSQL), for tests of connection failures and of the string's syntax.
    static QString serverConnectionString(const QString &database, const QString &user, const QString &password,
                                          bool integratedSecurity = false);
    // The connection string of the test server's own login to the database (its own database when
    // empty), as the databases made here are opened.
    static QString serverConnectionString(const QString &database = QString());
    // The login of the test server's settings (PELK_TEST_PG): the role its databases are made by,
    // named after the account that started the server (postgres when that is root).
    static QString serverUser();
    // Runs the test server's pg_ctl (PELK_TEST_PG_CTL) with the arguments: empty when it ended with 0,
    // else what it printed. Outage tests stop and restart the server with it.
    static std::string controlServer(const QStringList &arguments);

private:
    TestDatabase(Backend backend, const QString &templateName);

    Backend m_backend;
    QString m_name;
    QString m_connectionString;
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Makes the database of a fixture for the backend; DatabaseTest makes an empty one unless given another.
using TestDatabaseMaker = std::function<std::unique_ptr<TestDatabase>(Backend)>;

} // namespace pelk::db::test
