// SPDX-License-Identifier: GPL-3.0-or-later
// The pelkdb program as scripts/run and the set-up tool call it.
#include "FirmDbTestSupport.h"

#include "DatabaseTest.h"
#include "DbConnectionString.h"
#include "PelkError.h"
#include "PelkGuid.h"
#include "PelkPassword.h"
#include "TestDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include <sys/stat.h>

using namespace firmdbtest;
using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun pelkdb(const QStringList &args, const QByteArray &input = {}, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PELKDB_PROGRAM), args);
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

QString sqliteString(const QString &file)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + pelk::db::ConnectionString::quoteValue(file);
}

QString adminHash(const QString &connectionString)
{
    auto conn = open(connectionString);
    return scalar(*conn, QStringLiteral("SELECT password_hash FROM s_user WHERE user_id = 'admin'"));
}

// A login of its own on the test server that owns the test database and must give its password
// (scripts/with-test-pg asks the members of pelk_password_login for one); dropped with what it owns.
class PasswordLogin
{
public:
    PasswordLogin(const TestDatabase &db, const QString &password)
        : m_db(db), m_name(QStringLiteral("pelk_pw_") + pelk::newGuidText(false).toLower())
    {
        auto conn = open(db.connectionString());
        conn->execute(QStringLiteral("DO $$BEGIN CREATE ROLE pelk_password_login NOLOGIN; "
                                     "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END$$"));
        // Names and password are this test's own: no caller's text goes into the statements.
        conn->execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE pelk_password_login").arg(m_name, password));
        conn->execute(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(db.name(), m_name));
    }
    ~PasswordLogin()
    {
        try {
            auto conn = open(m_db.connectionString());
            conn->execute(QStringLiteral("REASSIGN OWNED BY %1 TO CURRENT_USER").arg(m_name));
            conn->execute(QStringLiteral("DROP OWNED BY %1").arg(m_name));
            conn->execute(QStringLiteral("DROP ROLE %1").arg(m_name));
        } catch (const pelk::Error &e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    PasswordLogin(const PasswordLogin &) = delete;
    PasswordLogin &operator=(const PasswordLogin &) = delete;

    QString name() const { return m_name; }

private:
    const TestDatabase &m_db;
    QString m_name;
};

} // namespace

TEST(PelkDbTool, CreateTakesThePasswordFromAnEnvironmentVariableAndNeverPrintsIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firm.db"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELK_ADMIN_PASSWORD"), QStringLiteral("Vom-Umfeld-123"));
    const ToolRun run = pelkdb({QStringLiteral("create"), sqliteString(file), QStringLiteral("--firm"), QStringLiteral("某某律师事务所"),
                            QStringLiteral("--password-env"), QStringLiteral("PELK_ADMIN_PASSWORD")},
                           {}, env);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("Vom-Umfeld-123")));
    EXPECT_FALSE(run.err.contains(QStringLiteral("Vom-Umfeld-123")));
    EXPECT_TRUE(pelk::crypto::verifyPassword(adminHash(sqliteString(file)), QStringLiteral("Vom-Umfeld-123")));
    auto conn = open(sqliteString(file));
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'Customer'")),
              QStringLiteral("某某律师事务所"));
    // Born in the mode that lets several programs read while one writes.
    EXPECT_EQ(scalar(*conn, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));

    // A second create refuses; an upgrade finds nothing to do.
    const ToolRun again = pelkdb({QStringLiteral("create"), sqliteString(file), QStringLiteral("--password-env"),
                              QStringLiteral("PELK_ADMIN_PASSWORD")},
                             {}, env);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("本所数据库已经创建，请用 \"pelkdb upgrade\" 升级。")))
        << again.err.toStdString();
    const ToolRun upgrade = pelkdb({QStringLiteral("upgrade"), sqliteString(file)});
    EXPECT_EQ(upgrade.exitCode, 0) << upgrade.err.toStdString();
    EXPECT_TRUE(upgrade.out.contains(QStringLiteral("运行了 0 个结构脚本"))) << upgrade.out.toStdString();
    const ToolRun status = pelkdb({QStringLiteral("status"), sqliteString(file)});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_TRUE(status.out.contains(QStringLiteral("初始数据已载入：是"))) << status.out.toStdString();
}

TEST(PelkDbTool, GeneratedPasswordIsPrintedOnceAndVerifies)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firm.db"));
    const ToolRun run = pelkdb({QStringLiteral("create"), sqliteString(file), QStringLiteral("--generate-password")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    static const QRegularExpression line(QStringLiteral("管理员密码：(\\S+)"));
    const auto matches = line.globalMatch(run.out);
    QStringList found;
    for (auto it = matches; it.hasNext();)
        found.append(it.next().captured(1));
    ASSERT_EQ(found.size(), 1) << run.out.toStdString();
    EXPECT_EQ(found.front().size(), 16);
    EXPECT_TRUE(pelk::crypto::verifyPassword(adminHash(sqliteString(file)), found.front()));
}

TEST(PelkDbTool, CreateMakesTheFoldersOfANewFirmFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("data/pelk/firm.db"));
    const ToolRun run = pelkdb({QStringLiteral("create"), sqliteString(file), QStringLiteral("--generate-password")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    auto conn = open(sqliteString(file));
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM s_user WHERE user_id = 'admin'")), QStringLiteral("1"));
}

// The firm file holds every client's data and the password hashes: the owner's alone, whatever the
// umask of the administrator's shell; a folder others may write is told.
TEST(PelkDbTool, CreateMakesTheFirmFileTheOwnersOnlyAndWarnsOfAFolderOthersMayWrite)
{
    QTemporaryDir dir;
    const mode_t previous = ::umask(022);
    const QString file = dir.filePath(QStringLiteral("firm.db"));
    const ToolRun run = pelkdb({QStringLiteral("create"), sqliteString(file), QStringLiteral("--generate-password")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(run.err.contains(QStringLiteral("警告"))) << run.err.toStdString();

    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::WriteOther | QFile::ExeOther));
    const QString sharedFile = shared + QStringLiteral("/firm.db");
    const ToolRun warned = pelkdb({QStringLiteral("create"), sqliteString(sharedFile), QStringLiteral("--generate-password")});
    ::umask(previous);
    ASSERT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    EXPECT_EQ(QFileInfo(sharedFile).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(warned.err.trimmed(),
              QStringLiteral("警告：其他用户也可以写入本所数据库所在的文件夹“%1”，请把数据库放在只有您能写入的文件夹中。").arg(shared));
}

TEST(PelkDbTool, RefusesToCreateWithoutASoundPasswordAndLeavesNoFile)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELK_SHORT"), QStringLiteral("short"));
    env.remove(QStringLiteral("PELK_UNSET"));
    struct Case
    {
        const char *name;
        QStringList options;
        QByteArray input;
    };
    const Case cases[] = {
        {"no password source", {}, {}},
        {"two password sources", {QStringLiteral("--generate-password"), QStringLiteral("--password-stdin")}, "Lang-genug-1\n"},
        {"too short from a variable", {QStringLiteral("--password-env"), QStringLiteral("PELK_SHORT")}, {}},
        {"variable not set", {QStringLiteral("--password-env"), QStringLiteral("PELK_UNSET")}, {}},
        {"empty from standard input", {QStringLiteral("--password-stdin")}, "\n"},
        {"both passwords from standard input", {QStringLiteral("--password-stdin"), QStringLiteral("--db-password-stdin")},
         "Lang-genug-1\nLang-genug-2\n"},
        {"server password for an embedded file", {QStringLiteral("--generate-password"), QStringLiteral("--db-password-stdin")},
         "Lang-genug-1\n"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("firm.db"));
        const ToolRun run = pelkdb(QStringList{QStringLiteral("create"), sqliteString(file)} + c.options, c.input, env);
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file)) << c.name;
    }
}

TEST(PelkDbTool, CreatesAPostgreSqlDatabaseWithThePasswordFromStandardInput)
{
    PELK_REQUIRE_TEST_SERVER();
    TestDatabase db(Backend::Postgres);
    const ToolRun run = pelkdb({QStringLiteral("create"), db.connectionString(), QStringLiteral("--password-stdin")},
                           "Aus-der-Eingabe-7\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(pelk::crypto::verifyPassword(adminHash(db.connectionString()), QStringLiteral("Aus-der-Eingabe-7")));
    EXPECT_FALSE(pelk::crypto::verifyPassword(adminHash(db.connectionString()), QStringLiteral("Aus-der-Eingabe-")));
}

// A schema script that fails leaves the database as it was, on create and on upgrade, and the tool
// says which script it was.
TEST(PelkDbTool, AFailingScriptNamesItselfAndLeavesTheDatabaseAsItWas)
{
    PELK_REQUIRE_TEST_SERVER();
    TestDatabase db(Backend::Postgres);
    QTemporaryDir broken;
    copySchema(broken, std::numeric_limits<qint32>::max());
    const QString name = QStringLiteral("%1_probe_broken").arg(schemaScripts().lastVersion() + 1, 4, 10, QLatin1Char('0'));
    QFile script(broken.filePath(name + QStringLiteral(".sql")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("CREATE TABLE d_probe_half (x INTEGER);\nINSERT INTO d_missing_table (x) VALUES (1);\n");
    script.close();
    const QString tables = QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()");

    const ToolRun create = pelkdb({QStringLiteral("create"), db.connectionString(), QStringLiteral("--generate-password"),
                                   QStringLiteral("--schema"), broken.path()});
    EXPECT_EQ(create.exitCode, 1);
    EXPECT_TRUE(create.err.startsWith(
        QStringLiteral("pelkdb: 本所数据库没有创建：结构脚本 %1 失败，数据库保持原样。\n").arg(name)))
        << create.err.toStdString();
    EXPECT_EQ(scalar(*open(db.connectionString()), tables), QStringLiteral("0"));

    ASSERT_EQ(pelkdb({QStringLiteral("create"), db.connectionString(), QStringLiteral("--generate-password")}).exitCode, 0);
    auto conn = open(db.connectionString());
    const QString before = scalar(*conn, tables);
    const ToolRun upgrade = pelkdb({QStringLiteral("upgrade"), db.connectionString(), QStringLiteral("--schema"), broken.path()});
    EXPECT_EQ(upgrade.exitCode, 1);
    EXPECT_TRUE(upgrade.err.startsWith(
        QStringLiteral("pelkdb: 升级没有进行：结构脚本 %1 失败，数据库保持原样。\n").arg(name)))
        << upgrade.err.toStdString();
    EXPECT_TRUE(upgrade.err.contains(QStringLiteral("d_missing_table"))) << upgrade.err.toStdString();
    EXPECT_EQ(scalar(*conn, tables), before);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM v_live_backend WHERE pid = pg_backend_pid()")),
              QStringLiteral("1"));
}

// A script of --schema holding COMMIT is refused, named, before it runs, on both backends.
TEST(PelkDbTool, AScriptHoldingCommitIsRefusedByName)
{
    PELK_REQUIRE_TEST_SERVER();
    QTemporaryDir folder;
    for (const Backend backend : {Backend::Sqlite, Backend::Postgres}) {
        SCOPED_TRACE(backend == Backend::Sqlite ? "SQLite" : "PostgreSQL");
        TestDatabase db(backend);
        ASSERT_EQ(pelkdb({QStringLiteral("create"), db.connectionString(), QStringLiteral("--generate-password")}).exitCode, 0);
        QTemporaryDir schema;
        copySchema(schema, std::numeric_limits<qint32>::max());
        const QString name = QStringLiteral("%1_probe_commit").arg(schemaScripts().lastVersion() + 1, 4, 10, QLatin1Char('0'));
        QFile script(schema.filePath(name + QStringLiteral(".sql")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("CREATE TABLE d_probe_half (x INTEGER);\nCOMMIT;\n");
        script.close();
        const ToolRun upgrade = pelkdb({QStringLiteral("upgrade"), db.connectionString(), QStringLiteral("--schema"), schema.path()});
        EXPECT_EQ(upgrade.exitCode, 1);
        EXPECT_TRUE(upgrade.err.startsWith(
            QStringLiteral("pelkdb: 升级没有进行：结构脚本 %1 失败，数据库保持原样。\n%1.sql 中有事务语句“COMMIT”").arg(name)))
            << upgrade.err.toStdString();
        auto conn = open(db.connectionString());
        EXPECT_THROW(conn->execute(QStringLiteral("SELECT COUNT(*) FROM d_probe_half")), pelk::Error);
        EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT MAX(version) FROM s_schema_version")),
                  QString::number(schemaScripts().lastVersion()));
    }
}

// pelkdb killed while a script runs: its server session ends soon after, with the upgrade's locks,
// not at the end of the statement.
TEST(PelkDbTool, TheUpgradesSessionEndsWhenPelkdbIsKilled)
{
    PELK_REQUIRE_TEST_SERVER();
    TestDatabase db(Backend::Postgres);
    ASSERT_EQ(pelkdb({QStringLiteral("create"), db.connectionString(), QStringLiteral("--generate-password")}).exitCode, 0);
    QTemporaryDir schema;
    copySchema(schema, std::numeric_limits<qint32>::max());
    const QString name = QStringLiteral("%1_probe_long").arg(schemaScripts().lastVersion() + 1, 4, 10, QLatin1Char('0'));
    QFile script(schema.filePath(name + QStringLiteral(".sql")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Far longer than the wait below: only the server's check of its client ends it in time.
    script.write("SELECT pg_sleep(3600);\n");
    script.close();
    auto monitor = open(db.connectionString());
    const QString sleeping = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                            "AND query LIKE 'SELECT pg_sleep(3600)%'");
    QProcess tool;
    tool.start(QStringLiteral(PELKDB_PROGRAM), {QStringLiteral("upgrade"), db.connectionString(), QStringLiteral("--schema"), schema.path()});
    ASSERT_TRUE(tool.waitForStarted());
    QDeadlineTimer started(60000);
    while (scalar(*monitor, sleeping) != u"1") {
        ASSERT_FALSE(started.hasExpired()) << "the script did not start";
        QThread::msleep(20);
    }
    tool.kill();
    ASSERT_TRUE(tool.waitForFinished());
    QDeadlineTimer ended(60000);
    while (scalar(*monitor, sleeping) != u"0") {
        ASSERT_FALSE(ended.hasExpired()) << "the server kept the killed upgrade's session";
        QThread::msleep(50);
    }
    // Its locks went with it: the tables answer, and nothing of the upgrade stayed.
    EXPECT_EQ(scalar(*monitor, QStringLiteral("SELECT MAX(version) FROM s_schema_version")),
              QString::number(schemaScripts().lastVersion()));
}

TEST(PelkDbTool, TakesTheServersPasswordFromTheEnvironmentAPasswordFileOrStandardInput)
{
    PELK_REQUIRE_TEST_SERVER();
    TestDatabase db(Backend::Postgres);
    const QString password = QStringLiteral("Kanzlei-Server-9");
    PasswordLogin login(db, password);
    const QStringList server = pelk::db::ConnectionString::value(pelk::db::ConnectionString::parse(db.connectionString()),
                                                                 QStringLiteral("Data Source"))
                                   .split(u',');
    ASSERT_EQ(server.size(), 2) << db.connectionString().toStdString();
    const QString &host = server.at(0);
    const QString &port = server.at(1);
    QTemporaryDir dir;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.remove(QStringLiteral("PGPASSWORD"));
    // Not the password file of whoever runs the test.
    base.insert(QStringLiteral("PGPASSFILE"), dir.filePath(QStringLiteral("none")));
    base.insert(QStringLiteral("PELK_ADMIN_PASSWORD"), QStringLiteral("Vom-Umfeld-123"));

    // Created through a URI, the server's password from PGPASSWORD, by the login that owns the database.
    const QString uri = QStringLiteral("postgresql://%1@%2:%3/%4").arg(login.name(), host, port, db.name());
    QProcessEnvironment env = base;
    env.insert(QStringLiteral("PGPASSWORD"), password);
    const ToolRun created = pelkdb({QStringLiteral("create"), uri, QStringLiteral("--password-env"),
                                    QStringLiteral("PELK_ADMIN_PASSWORD")},
                                   {}, env);
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_EQ(created.err, QString());
    EXPECT_TRUE(pelk::crypto::verifyPassword(adminHash(db.connectionString()), QStringLiteral("Vom-Umfeld-123")));
    {
        auto conn = open(db.connectionString());
        EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = 's_user'")), login.name());
    }

    const QString passFile = dir.filePath(QStringLiteral("pgpass"));
    {
        QFile file(passFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("%1:%2:%3:%4:%5\n").arg(host, port, db.name(), login.name(), password).toUtf8());
        file.close();
        // libpq ignores a password file others can read.
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    const QString keywords = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(host, port, db.name(), login.name());
    const QString inUri = QStringLiteral("postgresql://%1:%2@%3:%4/%5").arg(login.name(), password, host, port, db.name());
    const QString inSystemString = QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=%5")
                                       .arg(host, port, db.name(), login.name(), password);
    const QString warning = QStringLiteral("本机的每个用户都能在进程列表中看到它");
    struct Case
    {
        const char *name;
        QString connection;
        QString pgPassword;
        QString pgPassFile;
        QByteArray input;
        int exitCode;
        QString says;
    };
    const Case cases[] = {
        {"PGPASSWORD, keyword string", keywords, password, {}, {}, 0, {}},
        {"password file", uri, {}, passFile, {}, 0, {}},
        {"standard input", keywords, {}, {}, password.toUtf8() + "\n", 0, {}},
        {"standard input over a wrong PGPASSWORD", uri, QStringLiteral("falsch"), {}, password.toUtf8() + "\n", 0, {}},
        {"wrong PGPASSWORD", uri, QStringLiteral("falsch"), {}, {}, 1, QStringLiteral("用户名或密码不正确。")},
        {"no password anywhere", uri, {}, {}, {}, 1, QStringLiteral("服务器要求输入密码")},
        {"password in the URI", inUri, {}, {}, {}, 0, warning},
        {"password in the system's string", inSystemString, {}, {}, {}, 0, warning},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment caseEnv = base;
        if (!c.pgPassword.isEmpty())
            caseEnv.insert(QStringLiteral("PGPASSWORD"), c.pgPassword);
        if (!c.pgPassFile.isEmpty())
            caseEnv.insert(QStringLiteral("PGPASSFILE"), c.pgPassFile);
        QStringList args{QStringLiteral("status"), c.connection};
        if (!c.input.isEmpty())
            args.append(QStringLiteral("--db-password-stdin"));
        const ToolRun run = pelkdb(args, c.input, caseEnv);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.exitCode == 0) {
            EXPECT_TRUE(run.out.contains(QStringLiteral("初始数据已载入：是"))) << run.out.toStdString();
        }
        if (c.says.isEmpty()) {
            EXPECT_EQ(run.err, QString());
        } else {
            EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        }
        // The password never comes back in what the tool prints.
        EXPECT_FALSE(run.out.contains(password) || run.err.contains(password));
    }
}

// The help and a wrong option are in Chinese, the parser's English help option left out.
TEST(PelkDbTool, HelpAndAWrongOptionAreInChinese)
{
    const ToolRun help = pelkdb({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    const QStringList lines = help.out.split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("用法：pelkdb 命令 连接 [选项]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("  -h, --help").leftJustified(32) + QStringLiteral(" 显示本帮助。")))
        << help.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  --password-env <变量名>").leftJustified(32) +
                               QStringLiteral(" 从这个环境变量读取管理员的初始密码。")))
        << help.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  --admin <登录名>").leftJustified(32) +
                               QStringLiteral(" 管理员的登录名（create）。默认为“admin”。")))
        << help.out.toStdString();
    for (const char *english : {"Usage", "Options", "Arguments", "Displays", "help-all"})
        EXPECT_FALSE(help.out.contains(QLatin1String(english))) << english;

    const ToolRun wrong = pelkdb({QStringLiteral("status"), QStringLiteral("x"), QStringLiteral("--frim")});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.err.trimmed(), QStringLiteral("未知的选项：frim。请用 pelkdb --help 查看可用的选项。"));
    const ToolRun none = pelkdb({QStringLiteral("status")});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.err.startsWith(QStringLiteral("用法：pelkdb"))) << none.err.toStdString();
}

// A database that does not open is told why in Chinese, with what to do, on both backends: a file
// that is no database, a login without the right to connect, a role that may not log in, no server.
TEST(PelkDbTool, AFailedOpenNamesItsCauseAndWhatToDo)
{
    QTemporaryDir dir;
    const QString notDb = dir.filePath(QStringLiteral("plain.db"));
    {
        QFile file(notDb);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    struct Case
    {
        const char *name;
        QString connection;
        QString says;
    };
    std::vector<Case> cases = {
        {"a file that is no database", sqliteString(notDb), QStringLiteral("该文件不是数据库文件")},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<TestDatabase> db;
    QStringList roles;
    const QString password = QStringLiteral("Kanzlei-Server-9");
    if (pelk::db::test::testServerMissing().empty()) {
        db = std::make_unique<TestDatabase>(Backend::Postgres);
        const QStringList server = pelk::db::ConnectionString::value(pelk::db::ConnectionString::parse(db->connectionString()),
                                                                     QStringLiteral("Data Source"))
                                       .split(u',');
        ASSERT_EQ(server.size(), 2);
        auto conn = open(db->connectionString());
        conn->execute(QStringLiteral("DO $$BEGIN CREATE ROLE pelk_password_login NOLOGIN; "
                                     "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END$$"));
        const QString suffix = pelk::newGuidText(false).toLower();
        roles = {QStringLiteral("pelk_nc_") + suffix, QStringLiteral("pelk_nl_") + suffix};
        // The test's own names and password only.
        conn->execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE pelk_password_login").arg(roles[0], password));
        conn->execute(QStringLiteral("CREATE ROLE %1 NOLOGIN PASSWORD '%2' IN ROLE pelk_password_login").arg(roles[1], password));
        conn->execute(QStringLiteral("REVOKE CONNECT ON DATABASE %1 FROM PUBLIC").arg(db->name()));
        const auto uri = [&](const QString &role, const QString &port) {
            return QStringLiteral("postgresql://%1@%2:%3/%4").arg(role, server.at(0), port, db->name());
        };
        cases.push_back({"no right to connect", uri(roles[0], server.at(1)), QStringLiteral("该用户没有连接这个数据库的权限")});
        cases.push_back({"a role that may not log in", uri(roles[1], server.at(1)), QStringLiteral("该用户不允许登录服务器")});
        cases.push_back({"no server", uri(roles[0], QStringLiteral("1")), QStringLiteral("服务器没有响应")});
        env.insert(QStringLiteral("PGPASSWORD"), password);
        env.insert(QStringLiteral("PGPASSFILE"), dir.filePath(QStringLiteral("none")));
    } else if (pelk::db::test::testServerRequired()) {
        FAIL() << pelk::db::test::testServerMissing();
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = pelkdb({QStringLiteral("status"), c.connection}, {}, env);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("pelkdb: 无法打开数据库：") + c.says)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("请"))) << run.err.toStdString();
    }
    if (db) {
        auto conn = open(db->connectionString());
        conn->execute(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO PUBLIC").arg(db->name()));
        for (const QString &role : roles)
            conn->execute(QStringLiteral("DROP ROLE %1").arg(role));
    }
}
