// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipModule.h"

#include "PelkError.h"

#include "PelkModule.h"

namespace pelk::office::detail {

namespace {

struct LoadedModule
{
    ZipModule functions;
    QString failure;
};

// Looked for only in the folder this library was loaded from (lib/ of the build tree and of the
// installation alike), never along the library search path, so that no other file of that name is
// taken for it.
LoadedModule loadModule()
{
    static const char anchor = 0;
    const QString folder = folderOfLoadedFile(&anchor);
    if (folder.isEmpty())
        return {{}, QStringLiteral("无法载入 Office 文档组件：找不到 Office 程序库所在的文件夹。")};
    const QString file = folder + QStringLiteral("/libPelkOfficeZip.so");
    const pelk::LoadedModule loaded = pelk::loadModule(file, {zipReadName, zipWriteName});
    switch (loaded.failure) {
    case pelk::LoadedModule::Failure::None:
        break;
    case pelk::LoadedModule::Failure::Missing:
        return {{}, QStringLiteral("无法载入 Office 文档组件：文件 %1 不存在。").arg(file)};
    case pelk::LoadedModule::Failure::NotLoaded:
        return {{}, QStringLiteral("无法载入 Office 文档组件（%1）：%2").arg(loaded.reason, file)};
    case pelk::LoadedModule::Failure::NoEntry:
        return {{}, QStringLiteral("无法载入 Office 文档组件：文件 %1 不是该组件。").arg(file)};
    }
    LoadedModule module;
    module.functions.read = reinterpret_cast<ZipReadFunction>(loaded.entries.at(0));
    module.functions.write = reinterpret_cast<ZipWriteFunction>(loaded.entries.at(1));
    return module;
}

} // namespace

const ZipModule &zipModule()
{
    static const LoadedModule module = loadModule();
    if (!module.failure.isEmpty())
        throw Error(ErrorNumber::Internal, module.failure);
    return module.functions;
}

} // namespace pelk::office::detail
