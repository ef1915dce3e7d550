// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace pelk::desktop {

// The desktop's default program for a MIME type: its desktop file's name, empty when the type has
// none, nullopt when that cannot be told (no xdg-mime, or it failed).
using DefaultAppLookup = std::function<std::optional<QString>(const QString &mimeType)>;

// Replaces the lookup (tests answer for the machine); an empty function restores xdg-mime's.
// Returns the previous one.
PELK_PLATFORM_CORE_EXPORT DefaultAppLookup setDefaultAppLookup(DefaultAppLookup lookup);

// True only when it is known that no program of the desktop opens the file: neither its type nor a
// type it derives from has a default program. The desktop's open reports only that it started, so
// this is asked before.
PELK_PLATFORM_CORE_EXPORT bool knownUnhandled(const QString &filePath);

// The question that offers to save such a file elsewhere (the type by the file's extension: the
// desktop's descriptions of types follow the system's language).
PELK_PLATFORM_CORE_EXPORT QString unhandledQuestion(const QString &filePath);

} // namespace pelk::desktop
