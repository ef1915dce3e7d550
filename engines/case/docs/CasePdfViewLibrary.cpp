// SPDX-License-Identifier: GPL-3.0-or-later
#include "CasePdfViewLibrary.h"

#include "PdfViewFunctions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>

namespace {

struct LoadedLibrary
{
    const pelk::pdfview::PdfViewFunctions *functions = nullptr;
    QString failure;
};

LoadedLibrary load()
{
    // Only the program's own lib folder, never the library search path, so that no other file of
    // that name is taken for it.
    const QString file =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libPelkPdfView.so"));
    if (!QFileInfo(file).isFile())
        return {nullptr, QStringLiteral("无法载入 PDF 文档组件：文件 %1 不存在。").arg(file)};
    // Never unloaded: the views made with it run its code.
    auto *library = new QLibrary(file);
    if (!library->load()) {
        const QString reason = library->errorString();
        delete library;
        return {nullptr, QStringLiteral("无法载入 PDF 文档组件（%1）：%2").arg(reason, file)};
    }
    const auto entry =
        reinterpret_cast<pelk::pdfview::PdfViewFunctionsEntry>(library->resolve(pelk::pdfview::pdfViewFunctionsName));
    if (!entry)
        return {nullptr, QStringLiteral("无法载入 PDF 文档组件：文件 %1 不是该组件。").arg(file)};
    return {entry(), {}};
}

} // namespace

const pelk::pdfview::PdfViewFunctions *CasePdfViewFunctions(QString *sWhy)
{
    static const LoadedLibrary library = load();
    if (sWhy)
        *sWhy = library.failure;
    return library.functions;
}
