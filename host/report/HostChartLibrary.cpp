// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostChartLibrary.h"

#include "ChartViewerPaneFunctions.h"
#include "PelkModule.h"

#include <QtCore/QLoggingCategory>

namespace phost {

namespace {

// Looks up the chart library, resolves its one entry function and calls it for the pane's function
// table; a failed load is logged as a warning and gives null.
Q_LOGGING_CATEGORY(lcChart, "pelk.host.chart", QtWarningMsg)

const pelk::chart::ChartViewerPaneFunctions *load()
{
    const QString file = pelk::programLibraryFile(QStringLiteral("libPelkChart.so"));
    const pelk::LoadedModule module = pelk::loadModule(file, {pelk::chart::chartViewerPaneFunctionsName});
    switch (module.failure) {
    case pelk::LoadedModule::Failure::None:
        // Only one name was requested, so the front entry belongs to it; the cast is unchecked and
        // must match the library's real signature.
        return reinterpret_cast<pelk::chart::ChartViewerPaneFunctionsEntry>(module.entries.front())();
    case pelk::LoadedModule::Failure::Missing:
        qCWarning(lcChart).noquote() << "no chart library" << file;
        break;
    case pelk::LoadedModule::Failure::NotLoaded:
        qCWarning(lcChart).noquote() << "chart library not loaded:" << module.reason;
        break;
    case pelk::LoadedModule::Failure::NoEntry:
        qCWarning(lcChart).noquote() << file << "has no chart pane functions";
        break;
    }
    return nullptr;
}

} // namespace

const pelk::chart::ChartViewerPaneFunctions *ChartPaneFunctions()
{
    // Runs load() on the first call only. A null is kept too, so later calls neither retry nor log
    // again.
    static const pelk::chart::ChartViewerPaneFunctions *const functions = load();
    return functions;
}

} // namespace phost
