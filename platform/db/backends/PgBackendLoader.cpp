// SPDX-License-Identifier: GPL-3.0-or-later
#include "PgBackendLoader.h"

#include "DbBackend.h"

#include "PelkError.h"
#include "PelkModule.h"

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
    const QString cannot = QStringLiteral("无法载入 PostgreSQL 数据库的连接组件，请重新安装程序。原因：");
    static const char anchor = 0;
    const QString folder = folderOfLoadedFile(&anchor);
    if (folder.isEmpty())
        return {nullptr, cannot + QStringLiteral("找不到数据库组件所在的文件夹。")};
    const QString file = folder + QStringLiteral("/libPelkDbPg.so");
    const pelk::LoadedModule loaded = pelk::loadModule(file, {pgBackendFactoryName});
    switch (loaded.failure) {
    case pelk::LoadedModule::Failure::None:
        break;
    case pelk::LoadedModule::Failure::Missing:
        return {nullptr, cannot + file + QStringLiteral(" 不存在。")};
    case pelk::LoadedModule::Failure::NotLoaded:
        return {nullptr, cannot + loaded.reason};
    case pelk::LoadedModule::Failure::NoEntry:
        return {nullptr, cannot + file + QStringLiteral(" 不是本程序的数据库组件。")};
    }
    return {reinterpret_cast<PgBackendFactory>(loaded.entries.front()), {}};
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
        throw Error(ErrorNumber::Internal, QStringLiteral("无法创建 PostgreSQL 数据库连接。"));
    return backend;
}

} // namespace pelk::db::detail
