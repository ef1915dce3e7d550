// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkModule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>

#include <dlfcn.h>

namespace pelk {

LoadedModule loadModule(const QString &file, std::initializer_list<const char *> entryNames)
{
    LoadedModule module;
    // A folder at this path counts as Missing too; NotLoaded is left for a file that exists but
    // that the loader refuses.
    if (!QFileInfo(file).isFile()) {
        module.failure = LoadedModule::Failure::Missing;
        return module;
    }
    // Never unloaded: what was made with it runs its code until the program ends.
    auto *library = new QLibrary(file);
    if (!library->load()) {
        module.failure = LoadedModule::Failure::NotLoaded;
        // Read before the delete below, since the text comes from library.
        module.reason = library->errorString();
        delete library;
        return module;
    }
    for (const char *name : entryNames) {
        void *entry = reinterpret_cast<void *>(library->resolve(name));
        if (!entry) {
            module.failure = LoadedModule::Failure::NoEntry;
            // Entries found before the missing one are dropped, so a caller never gets a partial
            // list; the library itself stays loaded.
            module.entries.clear();
            return module;
        }
        module.entries.push_back(entry);
    }
    return module;
}

QString folderOfLoadedFile(const void *address)
{
    Dl_info info{};
    // dladdr returns 0 when no loaded file contains address; the caller then gets an empty string.
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

QString programLibraryFile(const QString &name)
{
    // cleanPath works on the text alone: /opt/app/bin and x.so give /opt/app/lib/x.so, whether or
    // not that file exists.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/") + name);
}

} // namespace pelk
