// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>

#include <functional>

class QWidget;

namespace pelk::chart {

class ChartViewerPane;

// A chart pane as a program reaches it when it loads this library only for its first chart window:
// through these functions, resolved by name, it links none of the library's symbols, so that a start
// that shows no chart loads neither the library nor Qt Charts. Each does what the pane's member of
// the same name does.
struct ChartViewerPaneFunctions
{
    // A new pane with default reader options under parent (which owns it); layoutNeeded runs on every
    // LayoutNeeded of the pane. Null when the pane could not be made.
    ChartViewerPane *(*create)(const QString &sNoDataText, QWidget *parent, std::function<void()> layoutNeeded);
    bool (*apply)(ChartViewerPane &pane, const QString &sConfigXml, const QString &sDataXml, QString &sWhy);
    bool (*hasChart)(const ChartViewerPane &pane);
    bool (*pageSetup)(ChartViewerPane &pane);
    bool (*print)(ChartViewerPane &pane, QString &sWhy);
    void (*copyToClipboard)(ChartViewerPane &pane);
    QSize (*layoutSize)(const QSize &cInner);
};

// The name under which libPelkChart.so exports the function that answers its table (never null).
inline constexpr char chartViewerPaneFunctionsName[] = "pelk_chart_viewer_pane_functions";
using ChartViewerPaneFunctionsEntry = const ChartViewerPaneFunctions *(*)();

} // namespace pelk::chart
