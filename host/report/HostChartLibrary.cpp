// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostChartLibrary.h"

#include "ChartViewerPaneFunctions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>
#include <QtCore/QLoggingCategory>

namespace phost {

namespace {

Q_LOGGING_CATEGORY(lcChart, "pelk.host.chart", QtWarningMsg)

const pelk::chart::ChartViewerPaneFunctions *load()
{
    // Only the program's own lib folder, never the library search path, so that no other file of
    // that name is taken for it.
    const QString file = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libPelkChart.so"));
    if (!QFileInfo(file).isFile()) {
        qCWarning(lcChart).noquote() << "no chart library" << file;
        return nullptr;
    }
    // Never unloaded: the windows made with it run its code.
    auto *library = new QLibrary(file);
    if (!library->load()) {
        qCWarning(lcChart).noquote() << "chart library not loaded:" << library->errorString();
        delete library;
        return nullptr;
    }
    const auto entry = reinterpret_cast<pelk::chart::ChartViewerPaneFunctionsEntry>(
        library->resolve(pelk::chart::chartViewerPaneFunctionsName));
    if (!entry) {
        qCWarning(lcChart).noquote() << file << "has no chart pane functions";
        return nullptr;
    }
    return entry();
}

} // namespace

const pelk::chart::ChartViewerPaneFunctions *ChartPaneFunctions()
{
    static const pelk::chart::ChartViewerPaneFunctions *const functions = load();
    return functions;
}

} // namespace phost
