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

struct FileId
{
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId &) const = default;
};

FileId idOf(const struct stat &info)
{
    return {info.st_dev, info.st_ino};
}

[[noreturn]] void failTaken(const QByteArray &folderName)
{
    fail(QStringLiteral("备份没有进行：备份文件旁的临时文件夹“%1”被其他用户替换了。请选择一个只有本人可以写入的文件夹。")
             .arg(QFile::decodeName(folderName)));
}

// The backup is written only into a file this tool created itself, inside a folder of its own made
// beside the target: in a folder others may write (a shared backup folder), nobody can have that file
// open, swap it or read it meanwhile. The folder's name is taken with mkdir, which makes nothing when
// the name exists: a name taken by anyone is a refusal, and nothing is written. The folder, the file
// and the target's folder are held by descriptors up to the rename onto the target, so a folder
// swapped on the way cannot redirect it; what the names lead to is checked against them before. A
// writer that opens the part by name gets no such hold: it writes only where no other account may
// rename on the way.
class PrivatePart
{
public:
    // Who writes the part: this tool through its descriptor, or a writer that opens it by name.
    enum class Writer { ByDescriptor, ByName };

    PrivatePart(const QString &target, Writer writer) : m_target(target)
    {
        const QFileInfo info(target);
        // Links on the way to the folder the user chose are resolved once, here; from then on the
        // folder is its descriptor, and SQLite's open of the part finds no link on its path.
        m_parentPath = QFileInfo(info.absolutePath()).canonicalFilePath();
        m_targetName = QFile::encodeName(info.fileName());
        if (!m_parentPath.isEmpty())
            m_parent = ::open(QFile::encodeName(m_parentPath).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_parent < 0)
            fail(QStringLiteral("无法在“%1”所在的文件夹中写入文件。").arg(target));
        const long nameMax = ::fpathconf(m_parent, _PC_NAME_MAX);
        const qsizetype maxName = nameMax > 0 ? qsizetype(nameMax) : 255;
        if (m_targetName.size() > maxName) {
            ::close(std::exchange(m_parent, -1));
            fail(QStringLiteral("备份没有进行：文件名“%1”太长，该文件夹中的文件名最多 %2 个字节。请换一个短一些的文件名。")
                     .arg(info.fileName())
                     .arg(maxName));
        }
        m_folderName = partFolderName(info.fileName(), maxName);
        // A writer by name follows the path again at its open: another account that may rename in a
        // folder on it can swap the private folder for one of its own in that moment.
        if (writer == Writer::ByName) {
            const QString swappable = swappableFolder();
            if (!swappable.isEmpty()) {
                ::close(std::exchange(m_parent, -1));
                fail(swappable);
            }
        }
        // A file the user chose to replace is replaced only if it is still that file when the copy is done.
        struct stat targetInfo = {};
        if (::fstatat(m_parent, m_targetName.constData(), &targetInfo, AT_SYMLINK_NOFOLLOW) == 0) {
            m_replaces = true;
            m_targetId = idOf(targetInfo);
        }
        if (::mkdirat(m_parent, m_folderName.constData(), 0700) != 0) {
            const int error = errno;
            ::close(std::exchange(m_parent, -1));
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
                ::close(std::exchange(m_folder, -1));
            ::close(std::exchange(m_parent, -1));
            failTaken(m_folderName);
        }
        m_folderId = idOf(folderInfo);
        m_file = ::openat(m_folder, kPartName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat fileInfo = {};
        if (m_file < 0 || ::fchmod(m_file, 0600) != 0 || ::fstat(m_file, &fileInfo) != 0) {
            const bool taken = m_file < 0 && errno == EEXIST;
            cleanUp();
            if (taken)
                failTaken(m_folderName);
            fail(QStringLiteral("无法在“%1”所在的文件夹中写入文件。").arg(target));
        }
        m_fileId = idOf(fileInfo);
    }
    ~PrivatePart() { cleanUp(); }
    PrivatePart(const PrivatePart &) = delete;
    PrivatePart &operator=(const PrivatePart &) = delete;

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

    // The part's name for a writer that opens by name (SQLite): a path without links, to the file
    // this tool made. Refused when the path no longer leads there.
    QString path() const
    {
        requireNamesLeadHere();
        return m_parentPath + u'/' + QFile::decodeName(m_folderName) + u'/' + QLatin1String(kPartName);
    }

    // The finished copy replaces the target at once: there is never a moment without either file.
    void commit()
    {
        struct stat fileInfo = {};
        if (::fsync(m_file) != 0 || ::fstat(m_file, &fileInfo) != 0)
            fail(QStringLiteral("无法写入文件“%1”。").arg(m_target));
        // Only this tool writes into its file; an empty one means a writer by name wrote elsewhere.
        if (fileInfo.st_size == 0)
            failTaken(m_folderName);
        requireNamesLeadHere();
        if (::close(std::exchange(m_file, -1)) != 0)
            fail(QStringLiteral("无法写入文件“%1”。").arg(m_target));
        if (m_replaces) {
            struct stat targetInfo = {};
            if (::fstatat(m_parent, m_targetName.constData(), &targetInfo, AT_SYMLINK_NOFOLLOW) != 0
                || idOf(targetInfo) != m_targetId)
                failTargetTaken();
            if (::renameat(m_folder, kPartName, m_parent, m_targetName.constData()) != 0)
                fail(QStringLiteral("无法写入文件“%1”。").arg(m_target));
            return;
        }
        // A name that appeared at the target meanwhile is not the user's file: it is never replaced.
        if (::renameat2(m_folder, kPartName, m_parent, m_targetName.constData(), RENAME_NOREPLACE) == 0)
            return;
        const int error = errno;
        if (error == EEXIST)
            failTargetTaken();
        // A file system without the flag (some network shares): the same question, asked just before.
        if (error != EINVAL)
            fail(QStringLiteral("无法写入文件“%1”。").arg(m_target));
        struct stat targetInfo = {};
        if (::fstatat(m_parent, m_targetName.constData(), &targetInfo, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
            failTargetTaken();
        if (::renameat(m_folder, kPartName, m_parent, m_targetName.constData()) != 0)
            fail(QStringLiteral("无法写入文件“%1”。").arg(m_target));
    }

private:
    static constexpr const char *kPartName = "part";

    // "<name>.part"; a name near the longest one a folder takes is cut, at a character, to leave room.
    static QByteArray partFolderName(const QString &name, qsizetype maxName)
    {
        QString base = name;
        while (!base.isEmpty() && QFile::encodeName(base).size() + 5 > maxName)
            base.chop(base.size() >= 2 && base.back().isLowSurrogate() ? 2 : 1);
        return QFile::encodeName(base + QStringLiteral(".part"));
    }

    // Why a folder on the way to the target lets another account rename in it (its owner, or group
    // or others with write and no sticky bit); empty when none does. Root and the user are trusted.
    QString swappableFolder() const
    {
        const uid_t self = ::geteuid();
        QString folder = m_parentPath;
        for (;;) {
            struct stat info = {};
            const bool read = folder == m_parentPath ? ::fstat(m_parent, &info) == 0
                                                     : ::lstat(QFile::encodeName(folder).constData(), &info) == 0;
            if (!read)
                return QStringLiteral("无法在“%1”所在的文件夹中写入文件。").arg(m_target);
            if (info.st_uid != self && info.st_uid != 0)
                return QStringLiteral("备份没有进行：文件夹“%1”属于其他用户，备份途中其中的临时文件夹可能被他人调换。"
                                      "请选择一个只有本人可以写入的文件夹。")
                    .arg(folder);
            if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0)
                return QStringLiteral("备份没有进行：其他用户也可以写入文件夹“%1”（没有设置粘滞位），备份途中其中的临时"
                                      "文件夹可能被他人调换。请选择一个只有本人可以写入的文件夹。")
                    .arg(folder);
            if (folder == u"/")
                return QString();
            folder = QFileInfo(folder).path();
        }
    }

    [[noreturn]] void failTargetTaken() const
    {
        fail(QStringLiteral("备份没有进行：备份期间有其他用户在“%1”处创建或替换了文件。请检查该文件，"
                            "或选择一个只有本人可以写入的文件夹。")
                 .arg(m_target));
    }

    // The folder's name still leads to the folder made, and the file in it is the file made: this
    // user's, no link. Anything else was swapped by someone who may write the target's folder.
    void requireNamesLeadHere() const
    {
        struct stat info = {};
        if (::fstatat(m_parent, m_folderName.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)
            || idOf(info) != m_folderId || info.st_uid != ::geteuid())
            failTaken(m_folderName);
        const QByteArray folderPath = QFile::encodeName(m_parentPath) + '/' + m_folderName;
        if (::lstat(folderPath.constData(), &info) != 0 || idOf(info) != m_folderId)
            failTaken(m_folderName);
        if (::fstatat(m_folder, kPartName, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || idOf(info) != m_fileId || info.st_uid != ::geteuid() || info.st_nlink != 1)
            failTaken(m_folderName);
    }

    void cleanUp()
    {
        if (m_file >= 0)
            ::close(std::exchange(m_file, -1));
        if (m_folder >= 0) {
            ::unlinkat(m_folder, kPartName, 0);
            ::close(std::exchange(m_folder, -1));
            // Only the folder made here, empty now; one someone else put at the name stays.
            struct stat info = {};
            if (::fstatat(m_parent, m_folderName.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && idOf(info) == m_folderId)
                ::unlinkat(m_parent, m_folderName.constData(), AT_REMOVEDIR);
        }
        if (m_parent >= 0)
            ::close(std::exchange(m_parent, -1));
    }

    QString m_target;
    QString m_parentPath;
    QByteArray m_folderName;
    QByteArray m_targetName;
    bool m_replaces = false;
    FileId m_targetId;
    FileId m_folderId;
    FileId m_fileId;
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
    PrivatePart out(target, PrivatePart::Writer::ByName);
    {
        pelk::db::Connection conn;
        conn.open(sConnectionString);
        // SQLite writes the part by its name, in folders no other account may rename in: checked to
        // lead to the file made just before the open and, by the file's size and identity, in commit
        // after it.
        conn.copySqliteDatabaseInto(out.path());
        conn.close();
    }
    out.commit();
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

    PrivatePart out(target, PrivatePart::Writer::ByDescriptor);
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
    // The system's calls end a name at a NUL: the file would be another one than the name says.
    if (sTarget.contains(QChar(u'\0')))
        fail(QStringLiteral("备份没有进行：文件名中含有空字符（NUL），不能用作文件名。请换一个文件名。"));
    const QString target = QFileInfo(sTarget).absoluteFilePath();
    if (cSettings.dbt.trimmed().compare(u"jet", Qt::CaseInsensitive) == 0)
        copySqlite(mduVantprep::GetConnectionString(cSettings), target);
    else if (cSettings.dbt.trimmed().compare(u"sql", Qt::CaseInsensitive) == 0)
        dumpPostgres(cSettings, target);
    else
        fail(QStringLiteral("不支持的数据库类型：") + cSettings.dbt);
}

namespace {

bool isSqlite(const DbSettings &cSettings)
{
    return cSettings.dbt.compare(u"jet", Qt::CaseInsensitive) == 0;
}

} // namespace

QString CopyFileFilter(const DbSettings &cSettings)
{
    return isSqlite(cSettings) ? QStringLiteral("数据库文件 (*.db)") : QStringLiteral("数据库备份 (*.dump)");
}

QString CopyFileName(const DbSettings &cSettings, const QString &sChosen)
{
    if (sChosen.isEmpty() || !QFileInfo(sChosen).suffix().isEmpty())
        return sChosen;
    return sChosen + (isSqlite(cSettings) ? QStringLiteral(".db") : QStringLiteral(".dump"));
}

} // namespace vantprep::FirmDbTransfer
