// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartModel.h"

namespace pelk::chart {

// Drops the four lists together; titles, axes, extra text and visibility keep their values.
void ChartModel::ClearData()
{
    series.clear();
    pointLabels.clear();
    lines.clear();
    strips.clear();
}

} // namespace pelk::chart
