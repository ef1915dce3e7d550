// SPDX-License-Identifier: GPL-3.0-or-later
// A library of the program's own loaded on first use, from one file only, and kept for the
// program's life (what it made runs its code). Each caller says in its own words what went wrong.
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

#include <initializer_list>
#include <vector>

namespace pelk {

struct LoadedModule
{
    enum class Failure { None, Missing, NotLoaded, NoEntry };
    Failure failure = Failure::None;
    QString reason; // the loader's text when NotLoaded
    std::vector<void *> entries; // in the order asked, all found when failure is None
};

// Loads file (never looked for along the library search path) and resolves every entry name.
PELK_PLATFORM_CORE_EXPORT LoadedModule loadModule(const QString &file, std::initializer_list<const char *> entryNames);

// The folder of the library or program whose code or data holds address (the caller's own).
PELK_PLATFORM_CORE_EXPORT QString folderOfLoadedFile(const void *address);

// <program folder>/../lib/name, where the installation and the build tree keep the program's libraries.
PELK_PLATFORM_CORE_EXPORT QString programLibraryFile(const QString &name);

} // namespace pelk
