// SPDX-License-Identifier: GPL-3.0-or-later
#include "CasePdfViewLibrary.h"

#include "PdfViewFunctions.h"

#include "PelkModule.h"

namespace {

// Loads the PDF view's shared library on the first request and hands out its function table, or
// the reason there is none. load() turns each outcome of the module loader into a table pointer or
// a message for the user, and CasePdfViewFunctions keeps that single result for the life of the
// process.
struct LoadedLibrary
{
    const pelk::pdfview::PdfViewFunctions *functions = nullptr;
    QString failure;
};

LoadedLibrary load()
{
    const QString file = pelk::programLibraryFile(QStringLiteral("libPelkPdfView.so"));
    const pelk::LoadedModule module = pelk::loadModule(file, {pelk::pdfview::pdfViewFunctionsName});
    switch (module.failure) {
    case pelk::LoadedModule::Failure::None:
        return {reinterpret_cast<pelk::pdfview::PdfViewFunctionsEntry>(module.entries.front())(), {}};
    case pelk::LoadedModule::Failure::Missing:
        return {nullptr, QStringLiteral("无法载入 PDF 文档组件：文件 %1 不存在。").arg(file)};
    case pelk::LoadedModule::Failure::NotLoaded:
        return {nullptr, QStringLiteral("无法载入 PDF 文档组件（%1）：%2").arg(module.reason, file)};
    case pelk::LoadedModule::Failure::NoEntry:
        break;
    }
    return {nullptr, QStringLiteral("无法载入 PDF 文档组件：文件 %1 不是该组件。").arg(file)};
}

} // namespace

const pelk::pdfview::PdfViewFunctions *CasePdfViewFunctions(QString *sWhy)
{
    // The static runs load() once, even with concurrent callers, and remembers a failure as well:
    // a library put in place later is found only after a restart.
    static const LoadedLibrary library = load();
    if (sWhy)
        *sWhy = library.failure;
    return library.functions;
}
