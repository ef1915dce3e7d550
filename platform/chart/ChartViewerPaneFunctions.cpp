// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point a program resolves by name after loading this library for its first chart window.
#include "ChartViewerPaneFunctions.h"

#include "ChartViewerPane.h"
#include "PelkChartExport.h"

#include <type_traits>

namespace pelk::chart {
namespace {

// Hands a program a table of plain function pointers to a chart pane; the captureless lambdas
// convert to those pointers and pass each call on to the pane. Whatever is thrown while the pane
// is made or connected ends here as null, so the caller has to test for null.
ChartViewerPane *create(const QString &sNoDataText, QWidget *parent, std::function<void()> layoutNeeded)
{
    try {
        auto *pane = new ChartViewerPane(sNoDataText, {}, parent);
        // An empty std::function throws when called, so it is not connected. With the pane as
        // context the connection ends with the pane.
        if (layoutNeeded)
            QObject::connect(pane, &ChartViewerPane::LayoutNeeded, pane, std::move(layoutNeeded));
        return pane;
    } catch (...) {
        return nullptr;
    }
}

const ChartViewerPaneFunctions functions{
    create,
    [](ChartViewerPane &pane, const QString &sConfigXml, const QString &sDataXml, QString &sWhy) {
        return pane.Apply(sConfigXml, sDataXml, sWhy);
    },
    [](const ChartViewerPane &pane) { return pane.HasChart(); },
    [](ChartViewerPane &pane) { return pane.PageSetup(); },
    [](ChartViewerPane &pane, QString &sWhy) { return pane.Print(sWhy); },
    [](ChartViewerPane &pane) { pane.CopyToClipboard(); },
    [](const QSize &cInner) { return ChartViewerPane::LayoutSize(cInner); },
};

} // namespace
} // namespace pelk::chart

extern "C" PELK_CHART_EXPORT const pelk::chart::ChartViewerPaneFunctions *pelk_chart_viewer_pane_functions()
{
    return &pelk::chart::functions;
}

// A symbol looked up by name carries no type, so this ties the function's signature to the one
// callers cast to.
static_assert(std::is_same_v<decltype(&pelk_chart_viewer_pane_functions), pelk::chart::ChartViewerPaneFunctionsEntry>);
