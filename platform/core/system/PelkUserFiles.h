// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QFileDevice>
#include <QtCore/QString>

class QLockFile;

// The folders and files the programs keep for their user: the lookup cache (employee and contact
// lists), histories, option files and temp files. Nobody else on the computer may read them, as with
// the embedded database and the settings file. Files the user saves elsewhere on purpose keep the
// modes the user's umask gives them, so the process umask stays as it is.
namespace pelk::userfiles {

// Creates folder with its missing parents, each for its owner alone (0700). A folder that existed
// keeps its owner's permissions and loses those of group and others; parents that existed keep their
// modes. False when the folder is missing afterwards or its mode cannot be set.
PELK_PLATFORM_CORE_EXPORT bool makePrivateFolder(const QString &folder);

// Makes an existing file readable and writable by its owner alone (0600); a file written again
// through QSaveFile keeps the mode. False when the mode cannot be set.
PELK_PLATFORM_CORE_EXPORT bool makePrivateFile(const QString &file);

// The mode a document the user saves or makes on purpose takes: the mode of the file it replaces
// when target exists, else read and write as the user's umask leaves them; never an execute bit, so
// that a copy stays a document whatever the file it came from could do.
PELK_PLATFORM_CORE_EXPORT QFileDevice::Permissions documentMode(const QString &target);

// What the process umask leaves of rw-rw-rw-, read without changing it.
PELK_PLATFORM_CORE_EXPORT QFileDevice::Permissions umaskFileMode();

// Makes every file and folder created inside the existing folder from now on its owner's alone
// (0600, folders 0700), whoever creates it and whatever the creator's umask (the office program
// saving a document there included): the folder gets a default access list of the owner alone.
// False where the file system keeps no access lists; the umask then decides as before.
PELK_PLATFORM_CORE_EXPORT bool makeNewEntriesPrivate(const QString &folder);

// Takes the lock at lockFile within timeoutMs. A lock file that names no process (a program killed
// while it made the file leaves it empty) is stale by no rule of QLockFile's when its stale time is
// 0, and only after that time otherwise: such a file older than a moment is removed and the lock
// taken anew. A lock that a process holds, or held, is decided by QLockFile alone.
PELK_PLATFORM_CORE_EXPORT bool tryLock(QLockFile &lock, const QString &lockFile, int timeoutMs);

} // namespace pelk::userfiles
