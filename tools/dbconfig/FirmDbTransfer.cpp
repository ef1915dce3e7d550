// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDbTransfer.h"

#include "FirmDbAdmin.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>

#include <cstdio>

#include <sys/stat.h>

namespace vantprep::FirmDbTransfer {

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, text);
}

// A free name beside the target, so that the finished copy replaces the target by a rename.
QString partFileBeside(const QString &target)
{
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
    if (!part.open())
        fail(QStringLiteral("无法在“%1”所在的文件夹中写入文件。").arg(target));
    const QString name = part.fileName();
    part.close();
    part.remove();
    return name;
}

// The backup holds every client's data and the users' password hashes: what is written while it is
// made (the copy, pg_dump's file) is its owner's alone, whatever the umask.
class PrivateFiles
{
public:
    PrivateFiles() : m_old(::umask(077)) {}
    ~PrivateFiles() { ::umask(m_old); }
    PrivateFiles(const PrivateFiles &) = delete;
    PrivateFiles &operator=(const PrivateFiles &) = delete;

private:
    mode_t m_old;
};

void replaceWith(const QString &part, const QString &target)
{
    // The rename gives the target the part's mode: 0600, also over a target that had another.
    if (::chmod(QFile::encodeName(part).constData(), 0600) != 0) {
        QFile::remove(part);
        fail(QStringLiteral("无法把备份文件设为仅本人可读：") + target);
    }
    // rename() replaces the target at once: there is never a moment without either file.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        fail(QStringLiteral("无法写入文件“%1”。").arg(target));
    }
}

void copySqlite(const QString &sConnectionString, const QString &target)
{
    const QString source = pelk::db::ConnectionString::value(pelk::db::ConnectionString::parse(sConnectionString),
                                                            QStringLiteral("Data Source"));
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath() && QFileInfo::exists(target))
        fail(QStringLiteral("备份文件不能是数据库文件本身。"));
    const QString part = partFileBeside(target);
    const PrivateFiles privately;
    try {
        pelk::db::Connection conn;
        conn.open(sConnectionString);
        conn.copySqliteDatabaseTo(part);
        conn.close();
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    replaceWith(part, target);
}

void dumpPostgres(const DbSettings &cSettings, const QString &target)
{
    const QString program = PgDumpProgram();
    if (program.isEmpty())
        fail(QStringLiteral("未找到备份程序 pg_dump，请先安装 postgresql-client 软件包。"));
    // The server and login go through libpq's environment: no value can become an option or a
    // connection string of its own, and the password stays off the process list.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"PGHOST", "PGPORT", "PGUSER", "PGPASSWORD", "PGDATABASE", "PGSERVICE"})
        env.remove(QString::fromLatin1(name));
    const QString server = cSettings.svr.trimmed();
    const qsizetype comma = server.indexOf(u',');
    const QString host = comma < 0 ? server : server.left(comma).trimmed();
    const QString port = comma < 0 ? QString() : server.mid(comma + 1).trimmed();
    if (!host.isEmpty())
        env.insert(QStringLiteral("PGHOST"), host);
    if (!port.isEmpty())
        env.insert(QStringLiteral("PGPORT"), port);
    env.insert(QStringLiteral("PGDATABASE"), cSettings.dbn);
    if (!cSettings.windowsAuth) {
        env.insert(QStringLiteral("PGUSER"), cSettings.uid);
        if (!cSettings.pwd.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), cSettings.pwd);
    }

    const QString part = partFileBeside(target);
    const PrivateFiles privately;
    QProcess dump;
    dump.setProcessEnvironment(env);
    dump.setProgram(program);
    dump.setArguments({QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                       QStringLiteral("--file=") + part});
    dump.start();
    const bool finished = dump.waitForStarted() && dump.waitForFinished(-1);
    if (!finished || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        QFile::remove(part);
        fail(QStringLiteral("pg_dump 备份失败：") + (why.isEmpty() ? dump.errorString() : why));
    }
    replaceWith(part, target);
}

} // namespace

Inspection Inspect(const QString &sConnectionString, const QString &sSchemaFolder)
{
    Inspection result;
    try {
        const auto status = pelk::firmdb::FirmDbAdmin::status(sConnectionString, sSchemaFolder);
        result.version = status.version();
        result.lastScript = status.lastScript;
        if (!status.hasFirmSchema())
            result.state = State::NoFirmSchema;
        else if (status.isNewer())
            result.state = State::Newer;
        else if (!status.pending.isEmpty())
            result.state = State::Behind;
        else
            result.state = State::Current;
    } catch (const pelk::Error &e) {
        result.state = State::Absent;
        result.error = e.description();
    } catch (...) {
        result.state = State::Absent;
    }
    return result;
}

bool DbExists(const QString &sConnectionString, const QString &sSchemaFolder)
{
    const State state = Inspect(sConnectionString, sSchemaFolder).state;
    return state != State::Absent && state != State::NoFirmSchema;
}

QStringList Upgrade(const QString &sConnectionString, const QString &sSchemaFolder, QStringList *notes)
{
    return pelk::firmdb::FirmDbAdmin::upgrade(sConnectionString, sSchemaFolder, notes);
}

namespace {

// libpq's reasons, which the server words in English, as the user is told them.
QString refusalText(const QString &error)
{
    const struct
    {
        const char *marker;
        const char16_t *text;
    } reasons[] = {
        {"no password supplied", u"服务器要求输入密码，但没有填写密码。"},
        {"password authentication failed", u"用户名或密码不正确。"},
        {"Peer authentication failed", u"服务器不接受以桌面用户的身份登录。"},
        {"Ident authentication failed", u"服务器不接受以桌面用户的身份登录。"},
        {"no pg_hba.conf entry", u"服务器不允许从本机以该用户登录。"},
        {"could not translate host name", u"找不到该服务器，请检查服务器名称。"},
        {"Connection refused", u"服务器没有响应，请检查服务器名称和端口，以及 PostgreSQL 是否在运行。"},
        {"timeout expired", u"连接服务器超时。"},
        {"role", u"服务器上没有这个用户。"},
    };
    for (const auto &r : reasons)
        if (error.contains(QLatin1StringView(r.marker), Qt::CaseInsensitive))
            return QString::fromUtf16(r.text);
    return QStringLiteral("服务器拒绝了连接。");
}

} // namespace

QString AbsentText(const DbSettings &cSettings, const QString &sError)
{
    const QString missing = QStringLiteral("未找到数据库“") + cSettings.dbn + QStringLiteral("”。");
    if (cSettings.dbt.trimmed().compare(u"sql", Qt::CaseInsensitive) != 0)
        return missing;
    // The server's maintenance database tells a missing database from a server that refused.
    QString why = sError;
    try {
        pelk::db::Connection probe;
        probe.setConnectTimeout(10);
        probe.open(PdaeFirmConnection::MaintenanceConnectionString(mduVantprep::ConnectionSettings(cSettings)));
        probe.close();
        return missing;
    } catch (const pelk::Error &e) {
        why = e.description();
    } catch (...) {
    }
    return QStringLiteral("无法连接 PostgreSQL 服务器“%1”：").arg(cSettings.svr.trimmed()) + refusalText(why);
}

QString PgDumpProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
}

void CopyTo(const DbSettings &cSettings, const QString &sTarget)
{
    if (sTarget.trimmed().isEmpty())
        fail(QStringLiteral("请先选择备份文件。"));
    const QString target = QFileInfo(sTarget).absoluteFilePath();
    if (cSettings.dbt.trimmed().compare(u"jet", Qt::CaseInsensitive) == 0)
        copySqlite(mduVantprep::GetConnectionString(cSettings), target);
    else if (cSettings.dbt.trimmed().compare(u"sql", Qt::CaseInsensitive) == 0)
        dumpPostgres(cSettings, target);
    else
        fail(QStringLiteral("不支持的数据库类型：") + cSettings.dbt);
}

} // namespace vantprep::FirmDbTransfer
