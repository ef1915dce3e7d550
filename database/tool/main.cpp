// SPDX-License-Identifier: GPL-3.0-or-later
// pelkdb: creates, upgrades and inspects a firm database from the numbered schema scripts.
//
//   pelkdb create  "<connection>" [--firm NAME] [--admin ID] <password source> [--schema DIR] [--seed DIR]
//   pelkdb upgrade "<connection>" [--schema DIR]
//   pelkdb status  "<connection>" [--schema DIR]
//
// The connection is the system's own connection string or, for a PostgreSQL server, a libpq URI or
// keyword string.
//
// The administrator's first password never appears on the command line (where the shell history and
// the process list would keep it): --password-stdin reads one line from standard input,
// --password-env VAR takes it from an environment variable, --generate-password makes a random one
// and prints it once. Nor need the server's password: libpq takes it from PGPASSWORD or a password
// file (~/.pgpass, PGPASSFILE) when the connection names none, and --db-password-stdin reads it from
// standard input.
#include "FirmDbAdmin.h"
#include "FirmDbScriptSet.h"
#include "FirmSeedSettings.h"
#include "LibpqText.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "PelkError.h"
#include "PelkPassword.h"
#include "PelkTranslation.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

#include <cstdio>
#include <iostream>

#include <termios.h>
#include <unistd.h>

namespace {

constexpr qint32 minimumPasswordLength = 8;

struct UsageError
{
    QString text;
};

void out(const QString &text)
{
    std::cout << text.toLocal8Bit().constData() << std::endl;
}

void err(const QString &text)
{
    std::cerr << text.toLocal8Bit().constData() << std::endl;
}

// One line from standard input, without its line end; the terminal does not echo it.
QString readPasswordLine(const char *prompt)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::cerr << prompt << ": " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << std::endl;
    }
    return line;
}

struct PasswordChoice
{
    QString password;
    bool generated = false;
};

PasswordChoice choosePassword(const QCommandLineParser &args)
{
    const int sources = int(args.isSet(QStringLiteral("password-stdin"))) + int(args.isSet(QStringLiteral("password-env")))
        + int(args.isSet(QStringLiteral("generate-password")));
    if (sources != 1)
        throw UsageError{QStringLiteral("create needs exactly one of --password-stdin, --password-env VAR and "
                                        "--generate-password.")};
    PasswordChoice choice;
    if (args.isSet(QStringLiteral("generate-password"))) {
        choice.password = pelk::crypto::randomPassword(16);
        choice.generated = true;
        return choice;
    }
    if (args.isSet(QStringLiteral("password-env"))) {
        const QString name = args.value(QStringLiteral("password-env"));
        if (!qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
            throw UsageError{QStringLiteral("The environment variable %1 is not set.").arg(name)};
        choice.password = qEnvironmentVariable(name.toLocal8Bit().constData());
    } else {
        choice.password = readPasswordLine("Administrator password");
    }
    if (choice.password.size() < minimumPasswordLength)
        throw UsageError{QStringLiteral("The administrator's password needs at least %1 characters.")
                             .arg(minimumPasswordLength)};
    return choice;
}

// The connection to work on: a libpq text in the system's form, with the server's password from
// standard input when asked for. A password written into the connection is still taken, as stored
// strings may carry one, but not without a word: the process list shows it to every local user.
QString connectionOption(const QCommandLineParser &args, const QString &given)
{
    const bool passwordFromInput = args.isSet(QStringLiteral("db-password-stdin"));
    // Standard input gives one line: whose it is must not depend on the order of reading.
    if (passwordFromInput && args.isSet(QStringLiteral("password-stdin")))
        throw UsageError{QStringLiteral("--password-stdin and --db-password-stdin cannot both read standard input; give "
                                        "the administrator's password with --password-env or --generate-password.")};
    const QString connection = pelkdb::LibpqText::toSystemString(given);
    auto pairs = pelk::db::ConnectionString::parse(connection);
    if (!pelk::db::ConnectionString::value(pairs, QStringLiteral("Password")).isEmpty())
        err(QStringLiteral("pelkdb: warning: the connection on the command line holds a password, which the process list "
                           "shows to every user of this computer; use PGPASSWORD, a password file (~/.pgpass) or "
                           "--db-password-stdin instead."));
    if (!passwordFromInput)
        return connection;
    if (pelk::db::ConnectionString::providerOf(pairs) != pelk::db::ConnectionString::Provider::Postgres)
        throw UsageError{QStringLiteral("--db-password-stdin is for a PostgreSQL server.")};
    const QString password = readPasswordLine("Database password");
    if (password.isEmpty())
        throw UsageError{QStringLiteral("No database password on standard input.")};
    pairs.removeIf([](const auto &pair) { return pair.first.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0; });
    pairs.append({QStringLiteral("Password"), password});
    return pelk::db::ConnectionString::join(pairs);
}

QString folderOption(const QCommandLineParser &args, const QString &name)
{
    return args.isSet(name) ? args.value(name) : pelk::firmdb::FirmDbScriptSet::defaultFolder(name);
}

int create(const QCommandLineParser &args, const QString &connectionString)
{
    pelk::firmdb::FirmSeedSettings settings;
    settings.FirmName = args.value(QStringLiteral("firm"));
    settings.AdminLoginId = args.value(QStringLiteral("admin"));
    const PasswordChoice password = choosePassword(args);
    settings.AdminPassword = password.password;
    const QStringList ran = pelk::firmdb::FirmDbAdmin::create(connectionString, settings,
                                                              folderOption(args, QStringLiteral("schema")),
                                                              folderOption(args, QStringLiteral("seed")));
    out(QStringLiteral("Created the firm database: %1 schema scripts, seed loaded.").arg(ran.size()));
    if (password.generated) {
        // Shown this once only: nothing keeps it but the hash.
        out(QStringLiteral("Administrator login id: ") + settings.AdminLoginId);
        out(QStringLiteral("Administrator password: ") + settings.AdminPassword);
    }
    return 0;
}

int upgrade(const QCommandLineParser &args, const QString &connectionString)
{
    QStringList notes;
    const QStringList ran =
        pelk::firmdb::FirmDbAdmin::upgrade(connectionString, folderOption(args, QStringLiteral("schema")), &notes);
    for (const QString &name : ran)
        out(QStringLiteral("Ran ") + name);
    for (const QString &note : notes)
        out(note);
    out(QStringLiteral("Upgraded the firm database: %1 schema scripts run.").arg(ran.size()));
    return 0;
}

int status(const QCommandLineParser &args, const QString &connectionString)
{
    const auto state = pelk::firmdb::FirmDbAdmin::status(connectionString, folderOption(args, QStringLiteral("schema")));
    out(QStringLiteral("Schema version: %1 (scripts up to %2)").arg(state.version()).arg(state.lastScript));
    for (const QString &name : state.pending)
        out(QStringLiteral("Pending: ") + name);
    out(QStringLiteral("Seed loaded: ") + (state.seeded ? QStringLiteral("yes") : QStringLiteral("no")));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelkdb"));
    pelk::installQtChineseTranslation();

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Creates, upgrades and inspects a firm database."));
    args.addHelpOption();
    args.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create, upgrade or status"));
    args.addPositionalArgument(QStringLiteral("connection"),
                               QStringLiteral("connection string, e.g. \"Provider=Microsoft.Jet.OLEDB.4.0;Data "
                                              "Source=firm.db\" or \"Provider=SQLOLEDB.1;Data Source=host,port;"
                                              "Initial Catalog=firm;User ID=pelk\", or a libpq URI "
                                              "\"postgresql://pelk@host:port/firm\" or keyword string \"host=... "
                                              "dbname=... user=...\""));
    args.addOptions({
        {QStringLiteral("firm"), QStringLiteral("The firm's name (create)."), QStringLiteral("name"),
         QStringLiteral("律师事务所")},
        {QStringLiteral("admin"), QStringLiteral("The administrator's login id (create)."), QStringLiteral("id"),
         QStringLiteral("admin")},
        {QStringLiteral("password-stdin"), QStringLiteral("Read the administrator's first password from standard input.")},
        {QStringLiteral("password-env"), QStringLiteral("Take the administrator's first password from this variable."),
         QStringLiteral("variable")},
        {QStringLiteral("generate-password"), QStringLiteral("Make a random first password and print it once.")},
        {QStringLiteral("db-password-stdin"),
         QStringLiteral("Read the PostgreSQL server's password from standard input (otherwise libpq takes it from "
                        "PGPASSWORD or a password file such as ~/.pgpass).")},
        {QStringLiteral("schema"), QStringLiteral("Folder of the schema scripts."), QStringLiteral("folder")},
        {QStringLiteral("seed"), QStringLiteral("Folder of the seed scripts."), QStringLiteral("folder")},
    });
    args.process(app);

    const QStringList positional = args.positionalArguments();
    if (positional.size() != 2) {
        err(args.helpText());
        return 2;
    }
    const QString command = positional.at(0);
    try {
        if (command != u"create" && command != u"upgrade" && command != u"status") {
            err(QStringLiteral("Unknown command: ") + command);
            return 2;
        }
        const QString connection = connectionOption(args, positional.at(1));
        if (command == u"create")
            return create(args, connection);
        if (command == u"upgrade")
            return upgrade(args, connection);
        return status(args, connection);
    } catch (const UsageError &e) {
        err(e.text);
        return 2;
    } catch (const pelk::Error &e) {
        err(QStringLiteral("pelkdb: ") + e.description());
        return 1;
    }
}
