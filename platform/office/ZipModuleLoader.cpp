// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipModule.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>

#include <dlfcn.h>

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
    Dl_info info{};
    if (dladdr(&anchor, &info) == 0 || info.dli_fname == nullptr)
        return {{}, QStringLiteral("无法载入 Office 文档组件：找不到 Office 程序库所在的文件夹。")};
    const QString file =
        QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/libPelkOfficeZip.so");
    if (!QFileInfo(file).isFile())
        return {{}, QStringLiteral("无法载入 Office 文档组件：文件 %1 不存在。").arg(file)};
    // Never unloaded: a later document needs it again.
    auto *library = new QLibrary(file);
    if (!library->load()) {
        const QString reason = library->errorString();
        delete library;
        return {{}, QStringLiteral("无法载入 Office 文档组件（%1）：%2").arg(reason, file)};
    }
    LoadedModule module;
    module.functions.read = reinterpret_cast<ZipReadFunction>(library->resolve(zipReadName));
    module.functions.write = reinterpret_cast<ZipWriteFunction>(library->resolve(zipWriteName));
    if (!module.functions.read || !module.functions.write)
        return {{}, QStringLiteral("无法载入 Office 文档组件：文件 %1 不是该组件。").arg(file)};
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
