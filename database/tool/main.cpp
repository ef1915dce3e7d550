// SPDX-License-Identifier: GPL-3.0-or-later
// pelkdb: creates, upgrades and inspects a firm database from the numbered schema scripts.
//
//   pelkdb create  "<connection>" [--firm NAME] [--admin ID] <password source> [--empty] [--schema DIR] [--seed DIR]
//   pelkdb upgrade "<connection>" [--schema DIR]
//   pelkdb status  "<connection>" [--schema DIR]
//
// The connection is the system's own connection string or, for a PostgreSQL server, a libpq URI or
// keyword string.
//
// A new firm starts with the starter set of the seed (common case reasons, hour-charge items, agency
// authorities and an agency agreement template); --empty leaves it out.
//
// The administrator's first password never appears on the command line (where the shell history and
// the process list would keep it): --password-stdin reads one line from standard input,
// --password-env VAR takes it from an environment variable, --generate-password makes a random one
// and prints it once. Nor need the server's password: libpq takes it from PGPASSWORD or a password
// file (~/.pgpass, PGPASSFILE) when the connection names none, and --db-password-stdin reads it from
// standard input.
#include "FirmDatabase.h"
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
        throw UsageError{QStringLiteral("create 需要 --password-stdin、--password-env 变量名和 --generate-password 三者之一，"
                                        "且只能给一个。")};
    PasswordChoice choice;
    if (args.isSet(QStringLiteral("generate-password"))) {
        choice.password = pelk::crypto::randomPassword(16);
        choice.generated = true;
        return choice;
    }
    if (args.isSet(QStringLiteral("password-env"))) {
        const QString name = args.value(QStringLiteral("password-env"));
        if (!qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
            throw UsageError{QStringLiteral("环境变量 %1 没有设置。").arg(name)};
        choice.password = qEnvironmentVariable(name.toLocal8Bit().constData());
    } else {
        choice.password = readPasswordLine("管理员密码");
    }
    if (choice.password.size() < minimumPasswordLength)
        throw UsageError{QStringLiteral("管理员密码至少需要 %1 个字符。")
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
        throw UsageError{QStringLiteral("--password-stdin 和 --db-password-stdin 不能同时从标准输入读取；"
                                        "请用 --password-env 或 --generate-password 给出管理员密码。")};
    const QString connection = pelkdb::LibpqText::toSystemString(given);
    auto pairs = pelk::db::ConnectionString::parse(connection);
    if (!pelk::db::ConnectionString::value(pairs, QStringLiteral("Password")).isEmpty())
        err(QStringLiteral("pelkdb：警告：命令行中的连接含有密码，本机的每个用户都能在进程列表中看到它；"
                           "请改用 PGPASSWORD、密码文件（~/.pgpass）或 --db-password-stdin。"));
    if (!passwordFromInput)
        return connection;
    if (pelk::db::ConnectionString::providerOf(pairs) != pelk::db::ConnectionString::Provider::Postgres)
        throw UsageError{QStringLiteral("--db-password-stdin 只用于 PostgreSQL 服务器。")};
    const QString password = readPasswordLine("数据库密码");
    if (password.isEmpty())
        throw UsageError{QStringLiteral("标准输入中没有数据库密码。")};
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
    settings.StarterSet = !args.isSet(QStringLiteral("empty"));
    const QStringList ran = pelk::firmdb::FirmDbAdmin::create(connectionString, settings,
                                                              folderOption(args, QStringLiteral("schema")),
                                                              folderOption(args, QStringLiteral("seed")));
    out(settings.StarterSet
            ? QStringLiteral("已创建本所数据库：运行了 %1 个结构脚本，已载入初始数据和常用的案由、小时计费项目、代理权限及委托代理协议模板。")
                  .arg(ran.size())
            : QStringLiteral("已创建本所数据库：运行了 %1 个结构脚本，已载入初始数据（不含常用的案由、小时计费项目、代理权限和模板）。")
                  .arg(ran.size()));
    if (const QString warning = pelk::firmdb::FirmDbAdmin::folderWarning(connectionString); !warning.isEmpty())
        err(warning);
    if (password.generated) {
        // Shown this once only: nothing keeps it but the hash.
        out(QStringLiteral("管理员登录名：") + settings.AdminLoginId);
        out(QStringLiteral("管理员密码：") + settings.AdminPassword);
    }
    return 0;
}

int upgrade(const QCommandLineParser &args, const QString &connectionString)
{
    QStringList notes;
    const QStringList ran =
        pelk::firmdb::FirmDbAdmin::upgrade(connectionString, folderOption(args, QStringLiteral("schema")), &notes);
    for (const QString &name : ran)
        out(QStringLiteral("已运行：") + name);
    for (const QString &note : notes)
        out(note);
    out(QStringLiteral("已升级本所数据库：运行了 %1 个结构脚本。").arg(ran.size()));
    return 0;
}

int status(const QCommandLineParser &args, const QString &connectionString)
{
    const auto state = pelk::firmdb::FirmDbAdmin::status(connectionString, folderOption(args, QStringLiteral("schema")));
    out(QStringLiteral("结构版本：%1（脚本到 %2）").arg(state.version()).arg(state.lastScript));
    for (const QString &name : state.pending)
        out(QStringLiteral("待运行：") + name);
    out(QStringLiteral("初始数据已载入：") + (state.seeded ? QStringLiteral("是") : QStringLiteral("否")));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelkdb"));
    pelk::installQtChineseTranslation();

    QCommandLineParser args;
    // The parser's own help option and help text are in English: the tool lists its options itself.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("显示本帮助。"));
    const QList<QCommandLineOption> options = {
        help,
        {QStringLiteral("firm"), QStringLiteral("本所名称（create）。"), QStringLiteral("名称"),
         QStringLiteral("律师事务所")},
        {QStringLiteral("admin"), QStringLiteral("管理员的登录名（create）。"), QStringLiteral("登录名"),
         QStringLiteral("admin")},
        {QStringLiteral("password-stdin"), QStringLiteral("从标准输入读取管理员的初始密码。")},
        {QStringLiteral("password-env"), QStringLiteral("从这个环境变量读取管理员的初始密码。"),
         QStringLiteral("变量名")},
        {QStringLiteral("generate-password"), QStringLiteral("生成随机的初始密码，并只显示这一次。")},
        {QStringLiteral("empty"), QStringLiteral("不载入常用的案由、小时计费项目、代理权限和委托代理协议模板（create）。")},
        {QStringLiteral("db-password-stdin"),
         QStringLiteral("从标准输入读取 PostgreSQL 服务器的密码（否则 libpq 从 PGPASSWORD 或 ~/.pgpass "
                        "等密码文件读取）。")},
        {QStringLiteral("schema"), QStringLiteral("结构脚本所在的文件夹。"), QStringLiteral("文件夹")},
        {QStringLiteral("seed"), QStringLiteral("初始数据脚本所在的文件夹。"), QStringLiteral("文件夹")},
    };
    args.addOptions(options);
    QString usage = QStringLiteral("用法：pelkdb 命令 连接 [选项]\n创建、升级和查看本所数据库。\n\n命令：\n"
                                   "  create   创建本所数据库\n  upgrade  升级本所数据库\n  status   查看本所数据库的结构版本\n\n"
                                   "连接：连接字符串，例如 \"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=firm.db\" 或 "
                                   "\"Provider=SQLOLEDB.1;Data Source=host,port;Initial Catalog=firm;User ID=pelk\"，"
                                   "或 libpq 的 URI \"postgresql://pelk@host:port/firm\" 或关键字串 "
                                   "\"host=... dbname=... user=...\"。\n\n选项：\n");
    for (const QCommandLineOption &option : options) {
        QStringList names;
        for (const QString &name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString line = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            line += QStringLiteral(" <") + option.valueName() + u'>';
        line = line.leftJustified(32) + u' ' + option.description();
        if (!option.defaultValues().isEmpty())
            line += QStringLiteral("默认为“") + option.defaultValues().join(QStringLiteral("、")) + QStringLiteral("”。");
        usage += line + u'\n';
    }
    if (!args.parse(QCoreApplication::arguments())) {
        err(args.unknownOptionNames().isEmpty()
                ? QStringLiteral("选项缺少它的值。请用 pelkdb --help 查看各选项的写法。")
                : QStringLiteral("未知的选项：%1。请用 pelkdb --help 查看可用的选项。")
                      .arg(args.unknownOptionNames().join(QStringLiteral("、"))));
        return 2;
    }
    if (args.isSet(help)) {
        out(usage.trimmed());
        return 0;
    }

    const QStringList positional = args.positionalArguments();
    if (positional.size() != 2) {
        err(usage.trimmed());
        return 2;
    }
    const QString command = positional.at(0);
    try {
        if (command != u"create" && command != u"upgrade" && command != u"status") {
            err(QStringLiteral("未知命令：") + command);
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
        // A step of an upgrade (or a creation) failed on a database that opened and was undone: told
        // as it is, not as a failed open.
        if (e.source().toString() == pelk::firmdb::FirmDatabase::upgradeFailureSource()) {
            err(QStringLiteral("pelkdb: ") + e.description());
            return 1;
        }
        // A database that did not open is told why, in the user's words, with what to do.
        const QString told = pelkdb::LibpqText::connectionFailure(
            e.description(), QStringLiteral("请在 PGPASSWORD 或密码文件（~/.pgpass）中给出，或用 --db-password-stdin 从标准输入输入。"));
        err(QStringLiteral("pelkdb: ") + (told == e.description() ? told : QStringLiteral("无法打开数据库：") + told));
        return 1;
    }
}
