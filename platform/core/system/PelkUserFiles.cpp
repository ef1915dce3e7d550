// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkUserFiles.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QLockFile>
#include <QtCore/QtEndian>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdint>
#include <cstring>

namespace pelk::userfiles {

namespace {

constexpr QFileDevice::Permissions ownerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions executeBits =
    QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// The process umask. Linux tells it in /proc without changing it; elsewhere it is set and put back
// at once.
mode_t processUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
        }
    }
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

} // namespace

bool makePrivateFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList created;
    for (QString level = path; !QFileInfo::exists(level);) {
        created.prepend(level);
        const QString parent = QFileInfo(level).path();
        if (parent == level)
            break;
        level = parent;
    }
    if (!QDir().mkpath(path))
        return false;
    // mkpath made the missing levels with the umask's modes; until here they are empty.
    for (const QString &level : created) {
        if (!QFile::setPermissions(level, ownerFolder))
            return false;
    }
    // A folder that existed loses what group and others had; the owner keeps what it had, so a folder
    // made read-only on purpose stays so and is reported where a write fails.
    return created.contains(path) || QFile::setPermissions(path, QFile::permissions(path) & ownerFolder);
}

bool makePrivateFile(const QString &file)
{
    return !file.isEmpty() && QFile::setPermissions(file, ownerFile);
}

QFileDevice::Permissions umaskFileMode()
{
    const mode_t allowed = 0666 & ~processUmask();
    QFileDevice::Permissions mode;
    if (allowed & S_IRUSR)
        mode |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (allowed & S_IWUSR)
        mode |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (allowed & S_IRGRP)
        mode |= QFileDevice::ReadGroup;
    if (allowed & S_IWGRP)
        mode |= QFileDevice::WriteGroup;
    if (allowed & S_IROTH)
        mode |= QFileDevice::ReadOther;
    if (allowed & S_IWOTH)
        mode |= QFileDevice::WriteOther;
    return mode;
}

QFileDevice::Permissions documentMode(const QString &target)
{
    const QFileInfo info(target);
    if (!target.isEmpty() && info.exists() && info.isFile())
        return info.permissions() & ~executeBits;
    return umaskFileMode();
}

bool makeNewEntriesPrivate(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // The kernel's form of an access list (version 2, then tag, permissions, id per entry): the
    // owner rwx, the group and others nothing. New files take the creator's mode masked by it.
    struct Entry
    {
        std::uint16_t tag;
        std::uint16_t perm;
        std::uint32_t id;
    };
    constexpr std::uint32_t version = 2;
    constexpr std::uint32_t noId = 0xFFFFFFFFu;
    const auto entry = [](std::uint16_t tag, std::uint16_t perm) {
        return Entry{qToLittleEndian(tag), qToLittleEndian(perm), qToLittleEndian(noId)};
    };
    const Entry entries[] = {entry(0x01, 07), entry(0x04, 0), entry(0x20, 0)};
    const std::uint32_t header = qToLittleEndian(version);
    char value[sizeof header + sizeof entries];
    std::memcpy(value, &header, sizeof header);
    std::memcpy(value + sizeof header, entries, sizeof entries);
    return ::setxattr(QFile::encodeName(folder).constData(), "system.posix_acl_default", value, sizeof value, 0) == 0;
}

bool tryLock(QLockFile &lock, const QString &lockFile, int timeoutMs)
{
    if (lock.tryLock(timeoutMs))
        return true;
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (lock.getLockInfo(&pid, &hostName, &appName))
        return false;
    // A live holder writes its name into the file as it makes it: an unnamed file a second old was
    // left by a holder that died, not one still making it.
    constexpr qint64 kLeftoverAgeMs = 1000;
    const QFileInfo info(lockFile);
    if (!info.exists() || info.size() > 0 || info.lastModified().msecsTo(QDateTime::currentDateTime()) < kLeftoverAgeMs)
        return false;
    QFile::remove(lockFile);
    return lock.tryLock(0);
}

} // namespace pelk::userfiles
