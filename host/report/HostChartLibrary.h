// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelk::chart {
struct ChartViewerPaneFunctions;
}

namespace phost {

// The chart pane's functions from the chart library, which the program loads from its own lib folder
// (<program folder>/../lib, in the build tree as in the installation) for the first chart window and
// keeps loaded: the program does not link it, so a start that shows no chart loads neither it nor Qt
// Charts. Null when the library cannot be loaded; the reason is logged under "pelk.host.chart".
const pelk::chart::ChartViewerPaneFunctions *ChartPaneFunctions();

} // namespace phost
