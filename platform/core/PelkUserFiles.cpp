// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkUserFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

namespace pelk::userfiles {

namespace {

constexpr QFileDevice::Permissions ownerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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

} // namespace pelk::userfiles
