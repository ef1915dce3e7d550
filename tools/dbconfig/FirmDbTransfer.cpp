// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDbTransfer.h"

#include "FirmDbAdmin.h"
#include "FirmDbOpenFailure.h"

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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The dump is written only into a file this tool created itself, inside a folder of its own made
// beside the target: in a folder others may write (a shared backup folder), nobody can have that file
// open, swap it or read it meanwhile. The folder's name is taken with mkdir, which makes nothing when
// the name exists: a name taken by anyone is a refusal, and nothing is written. Every step after the
// mkdir goes through the folder's descriptor, never its name again, up to the rename onto the target.
class PrivateDump
{
public:
    explicit PrivateDump(const QString &target) : m_target(target)
    {
        const QFileInfo info(target);
        m_folderName = QFile::encodeName(info.fileName() + QStringLiteral(".part"));
        m_targetName = QFile::encodeName(info.fileName());
        m_parent = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_parent < 0)
            fail(QStringLiteral("无法在“%1”所在的文件夹中写入文件。").arg(target));
        if (::mkdirat(m_parent, m_folderName.constData(), 0700) != 0) {
            const int error = errno;
            ::close(m_parent);
            if (error == EEXIST)
                fail(QStringLiteral("备份没有进行：备份文件旁的临时名称“%1”已被占用，可能有其他用户在该文件夹中写入。"
                                    "请删除该文件，或选择一个只有本人可以写入的文件夹。")
                         .arg(QFile::decodeName(m_folderName)));
            fail(QStringLiteral("无法在“%1”所在的文件夹中写入文件。").arg(target));
        }
        m_folder = ::openat(m_parent, m_folderName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat folderInfo = {};
        // What the name leads to now must be the folder just made: this user's, for this user alone.
        if (m_folder < 0 || ::fstat(m_folder, &folderInfo) != 0 || folderInfo.st_uid != ::geteuid()
            || (folderInfo.st_mode & 077) != 0) {
            if (m_folder >= 0)
                ::close(m_folder);
            ::close(m_parent);
            fail(QStringLiteral("备份没有进行：备份文件旁的临时文件夹“%1”被其他用户替换了。请选择一个只有本人可以写入的文件夹。")
                     .arg(QFile::decodeName(m_folderName)));
        }
        m_file = ::openat(m_folder, "dump", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_file < 0 || ::fchmod(m_file, 0600) != 0) {
            cleanUp();
            fail(QStringLiteral("无法在“%1”所在的文件夹中写入文件。").arg(target));
        }
    }
    ~PrivateDump() { cleanUp(); }
    PrivateDump(const PrivateDump &) = delete;
    PrivateDump &operator=(const PrivateDump &) = delete;

    bool write(const QByteArray &data)
    {
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(m_file, data.constData() + done, size_t(data.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = n < 0 ? errno : ENOSPC;
                return false;
            }
            done += n;
        }
        return true;
    }
    bool failed() const { return m_error != 0; }
    QString reason() const { return QString::fromLocal8Bit(std::strerror(m_error)); }

    // The finished dump replaces the target at once: there is never a moment without either file.
    void commit()
    {
        if (::fsync(m_file) != 0 || ::close(std::exchange(m_file, -1)) != 0)
            fail(QStringLiteral("无法写入文件“%1”。").arg(m_target));
        if (::renameat(m_folder, "dump", m_parent, m_targetName.constData()) != 0)
            fail(QStringLiteral("无法写入文件“%1”。").arg(m_target));
    }

private:
    void cleanUp()
    {
        if (m_file >= 0)
            ::close(std::exchange(m_file, -1));
        if (m_folder >= 0) {
            ::unlinkat(m_folder, "dump", 0);
            ::close(std::exchange(m_folder, -1));
            // Empty now; a folder someone else put at the name is not empty or not removed by them.
            ::unlinkat(m_parent, m_folderName.constData(), AT_REMOVEDIR);
        }
        if (m_parent >= 0)
            ::close(std::exchange(m_parent, -1));
    }

    QString m_target;
    QByteArray m_folderName;
    QByteArray m_targetName;
    int m_parent = -1;
    int m_folder = -1;
    int m_file = -1;
    int m_error = 0;
};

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

    PrivateDump out(target);
    QProcess dump;
    dump.setProcessEnvironment(env);
    dump.setProgram(program);
    // The dump comes through a pipe into the file this tool made: pg_dump opens no name of its own.
    dump.setArguments({QStringLiteral("--format=custom"), QStringLiteral("--no-password")});
    dump.setReadChannel(QProcess::StandardOutput);
    dump.start();
    bool written = dump.waitForStarted();
    while (written) {
        const QByteArray chunk = dump.readAllStandardOutput();
        if (!chunk.isEmpty() && !out.write(chunk)) {
            written = false;
            dump.kill();
            dump.waitForFinished(-1);
            break;
        }
        if (dump.state() == QProcess::NotRunning && dump.bytesAvailable() == 0)
            break;
        // No more output while it still runs (its output closed): what remains is its exit.
        if (!dump.waitForReadyRead(-1) && dump.state() != QProcess::NotRunning)
            dump.waitForFinished(-1);
    }
    if (!written && out.failed())
        fail(QStringLiteral("无法写入文件“%1”：").arg(target) + out.reason());
    if (!written || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        fail(QStringLiteral("pg_dump 备份失败：") + (why.isEmpty() ? dump.errorString() : why));
    }
    out.commit();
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

QString AbsentText(const DbSettings &cSettings, const QString &sError)
{
    namespace failure = pelk::firmdb::OpenFailure;
    const QString missing = QStringLiteral("未找到数据库“") + cSettings.dbn + QStringLiteral("”。");
    const QString unopened = QStringLiteral("无法打开数据库“") + cSettings.dbn + QStringLiteral("”：");
    if (cSettings.dbt.trimmed().compare(u"sql", Qt::CaseInsensitive) != 0) {
        // A file that is there did not open for another reason, which is told.
        const QString cause = failure::text(sError);
        return !QFileInfo::exists(cSettings.dbn) || cause.isEmpty() ? missing : unopened + cause;
    }
    // The server let the login in, and then refused it this database.
    if (sError.contains(u"permission denied for database", Qt::CaseInsensitive))
        return unopened + failure::text(sError);
    // The server's maintenance database tells a missing database from a server that refused.
    QString why = sError;
    try {
        pelk::db::Connection probe;
        probe.setConnectTimeout(10);
        probe.open(PdaeFirmConnection::MaintenanceConnectionString(mduVantprep::ConnectionSettings(cSettings)));
        probe.close();
        const QString cause = failure::text(sError);
        return failure::isMissingDatabase(sError) || cause.isEmpty() ? missing : unopened + cause;
    } catch (const pelk::Error &e) {
        why = e.description();
    } catch (...) {
    }
    const QString cause = failure::text(why);
    return QStringLiteral("无法连接 PostgreSQL 服务器“%1”：").arg(cSettings.svr.trimmed())
        + (cause.isEmpty() ? QStringLiteral("服务器拒绝了连接。") : cause);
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
