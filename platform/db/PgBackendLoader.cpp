// SPDX-License-Identifier: GPL-3.0-or-later
#include "PgBackendLoader.h"

#include "DbBackend.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>

#include <dlfcn.h>

namespace pelk::db::detail {

namespace {

struct LoadedModule
{
    PgBackendFactory create = nullptr;
    QString failure;
};

// The module is looked for only in the folder this library was loaded from (lib/ of the build tree
// and of the installation alike), never along the library search path, so that no other file of that
// name is taken for it.
LoadedModule loadModule()
{
    const QString cannot = QStringLiteral("The PostgreSQL backend cannot be loaded: ");
    static const char anchor = 0;
    Dl_info info{};
    if (dladdr(&anchor, &info) == 0 || info.dli_fname == nullptr)
        return {nullptr, cannot + QStringLiteral("the folder of the database library is unknown.")};
    const QString folder = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    const QString file = folder + QStringLiteral("/libPelkDbPg.so");
    if (!QFileInfo(file).isFile())
        return {nullptr, cannot + file + QStringLiteral(" is missing.")};
    // Never unloaded: backends made by it live until the program ends.
    auto *library = new QLibrary(file);
    if (!library->load()) {
        const QString reason = library->errorString();
        delete library;
        return {nullptr, cannot + reason};
    }
    auto create = reinterpret_cast<PgBackendFactory>(library->resolve(pgBackendFactoryName));
    if (!create)
        return {nullptr, cannot + file + QStringLiteral(" has no entry point.")};
    return {create, {}};
}

// Loaded once, by whichever thread asks first; every later caller waits for that load.
const LoadedModule &pgModule()
{
    static const LoadedModule module = loadModule();
    return module;
}

} // namespace

void loadPgBackendModule()
{
    pgModule();
}

std::unique_ptr<Backend> makePgBackend()
{
    const LoadedModule &module = pgModule();
    if (!module.create)
        throw Error(ErrorNumber::Internal, module.failure);
    std::unique_ptr<Backend> backend(module.create());
    if (!backend)
        throw Error(ErrorNumber::Internal, QStringLiteral("The PostgreSQL backend could not be made."));
    return backend;
}

} // namespace pelk::db::detail
