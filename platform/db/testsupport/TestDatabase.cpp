// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDatabase.h"

#include "DbConnection.h"
#include "DbConnectionString.h"

#include "PelkError.h"
#include "PelkGuid.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

namespace pelk::db::test {

namespace {

// The pairs of PELK_TEST_PG ("host=... port=... user=... dbname=..."), a libpq keyword string whose
// values the test scripts write without blanks or quotes.
struct ServerInfo
{
    // Set by host or hostaddr alike; when both are given, the later one in the string wins.
    QString host;
    // Stays empty when the string names no port; the data source is then the host alone.
    QString port;
    QString user;
    QString password;
    QString database;
};

// Reads the environment again on each call and keeps nothing between calls. A blank variable
// throws, but a missing key only leaves its field empty.
ServerInfo serverInfo()
{
    const QString conninfo = qEnvironmentVariable("PELK_TEST_PG");
    if (conninfo.trimmed().isEmpty())
        throw Error(ErrorNumber::Internal,
                    QStringLiteral("PELK_TEST_PG is not set: run PostgreSQL tests through scripts/test or "
                                   "scripts/with-test-pg"));
    ServerInfo info;
    for (const QString &pair : conninfo.split(u' ', Qt::SkipEmptyParts)) {
        const QString key = pair.section(u'=', 0, 0);
        // Takes everything after the first equals sign, so "password=a=b" gives the value "a=b".
        const QString value = pair.section(u'=', 1);
        // Keys not named in this chain are ignored.
        if (key == u"host" || key == u"hostaddr")
            info.host = value;
        else if (key == u"port")
            info.port = value;
        else if (key == u"user")
            info.user = value;
        else if (key == u"password")
            info.password = value;
        else if (key == u"dbname")
            info.database = value;
    }
    return info;
}

// Only the value is quoted; the key is written as it is, so callers pass fixed key names.
QString pair(const char *key, const QString &value)
{
    return QLatin1String(key) + u'=' + ConnectionString::quoteValue(value);
}

// Tries a real login with the server's own settings. Missing settings and a refused login both
// arrive as Error and become the text; an empty result means the login worked.
std::string askTestServer()
{
    try {
        const ServerInfo info = serverInfo();
        Connection admin;
        admin.open(TestDatabase::serverConnectionString(info.database, info.user, info.password));
        return {};
    } catch (const Error &e) {
        return "No PostgreSQL test server: " + e.description().toStdString();
    }
}

} // namespace

std::string testServerMissing()
{
    // Initialised by the first call. The answer then stands for the whole run, even if a test
    // stops the server later.
    static const std::string missing = askTestServer();
    return missing;
}

bool testServerRequired()
{
    // Any non-empty value counts, "0" included.
    return !qEnvironmentVariableIsEmpty("PELK_REQUIRE_PG");
}

const char *backendName(Backend backend)
{
    return backend == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

void PrintTo(Backend backend, std::ostream *os)
{
    *os << backendName(backend);
}

QString TestDatabase::serverConnectionString(const QString &database, const QString &user, const QString &password,
                                             bool integratedSecurity)
{
    // Only host and port are used from the settings here; login and database are the caller's, so
    // a test can pass wrong ones on purpose.
    const ServerInfo info = serverInfo();
    QStringList pairs{QStringLiteral("Provider=SQLOLEDB.1")};
    // Host "db" with port "5433" becomes the data source "db,5433", quoted as one value.
    pairs << pair("Data Source", info.port.isEmpty() ? info.host : info.host + u',' + info.port)
          << pair("Initial Catalog", database);
    // User and password are left out altogether in this case, whatever the caller passed.
    if (integratedSecurity)
        pairs << QStringLiteral("Integrated Security=SSPI");
    else
        pairs << pair("User ID", user) << pair("Password", password);
    return pairs.join(u';');
}

QString TestDatabase::serverConnectionString(const QString &database)
{
    const ServerInfo info = serverInfo();
    return serverConnectionString(database.isEmpty() ? info.database : database, info.user, info.password);
}

QString TestDatabase::serverUser()
{
    return serverInfo().user;
}

TestDatabase::TestDatabase(Backend backend) : TestDatabase(backend, QString())
{
}

std::unique_ptr<TestDatabase> TestDatabase::copyOfServerTemplate(const QString &templateName)
{
    // The name goes into the statement as it is: only a plain identifier is taken.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    // "firm_2" passes; "Firm" and "2firm" are refused. An empty name is refused too: the
    // constructor would take it as no template and make an empty database.
    if (!plain.match(templateName).hasMatch())
        throw Error(ErrorNumber::Internal, QStringLiteral("Not a template database's name: ") + templateName);
    // The constructor with a template name is private, which std::make_unique could not call.
    return std::unique_ptr<TestDatabase>(new TestDatabase(Backend::Postgres, templateName));
}

TestDatabase::TestDatabase(Backend backend, const QString &templateName)
    : m_backend(backend), m_folder(std::make_unique<QTemporaryDir>())
{
    // The folder is made for both backends, since folder() serves PostgreSQL tests as well.
    if (!m_folder->isValid())
        throw Error(ErrorNumber::Internal, QStringLiteral("No temporary folder: ") + m_folder->errorString());
    if (backend == Backend::Sqlite) {
        m_name = m_folder->filePath(QStringLiteral("firm.db"));
        Connection::createSqliteDatabase(m_name);
        m_connectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + pair("Data Source", m_name);
        // Leaves before the server settings are read, so SQLite tests run without PELK_TEST_PG.
        return;
    }
    const ServerInfo info = serverInfo();
    // PostgreSQL folds unquoted names to lower case. The name is lowered here so that the one in
    // the connection string matches the database that the unquoted CREATE DATABASE makes.
    m_name = QStringLiteral("pelk_test_") + newGuidText(false).toLower();
    Connection admin;
    // The new database does not exist yet, so the statement is sent from the server's own one.
    admin.open(serverConnectionString(info.database, info.user, info.password));
    // The name is made here of hexadecimal digits; nothing of a caller's goes into the statement.
    admin.execute(QStringLiteral("CREATE DATABASE ") + m_name
                  + (templateName.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + templateName));
    m_connectionString = serverConnectionString(m_name, info.user, info.password);
}

TestDatabase::~TestDatabase()
{
    // SQLite has nothing to drop: its file lies in m_folder, which is destroyed after this body
    // and removes it.
    if (m_backend != Backend::Postgres || m_connectionString.isEmpty())
        return;
    // Reading the settings, connecting and dropping can all throw, and an exception leaving a
    // destructor would end the test program.
    try {
        const ServerInfo info = serverInfo();
        Connection admin;
        // PostgreSQL refuses to drop the database a session is connected to, hence the server's
        // own one again.
        admin.open(serverConnectionString(info.database, info.user, info.password));
        // FORCE ends sessions a test left open on the database; without it one such session would
        // make the drop fail.
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name + QStringLiteral(" WITH (FORCE)"));
    } catch (...) {
        // The throwaway server is removed with everything on it anyway.
    }
}

QString TestDatabase::folder() const
{
    return m_folder->path();
}

std::string TestDatabase::controlServer(const QStringList &arguments)
{
    QProcess pgCtl;
    // Error output joins standard output, so the readAll() below also returns what pg_ctl
    // complains about.
    pgCtl.setProcessChannelMode(QProcess::MergedChannels);
    pgCtl.start(qEnvironmentVariable("PELK_TEST_PG_CTL"), arguments);
    // Waits up to two minutes. A program that could not be started ends up here too, with the
    // reason in errorString().
    if (!pgCtl.waitForFinished(120000))
        return "pg_ctl did not end: " + pgCtl.errorString().toStdString();
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (pgCtl.exitStatus() != QProcess::NormalExit || pgCtl.exitCode() != 0)
        return "pg_ctl " + arguments.join(u' ').toStdString() + ": " + pgCtl.readAll().toStdString();
    return {};
}

} // namespace pelk::db::test
