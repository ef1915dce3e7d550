// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReportPages.h"

#include <functional>

namespace pelk::report {

struct ReportPages::Data
{
    QString paperName;
    Orientation orientation = Orientation::Portrait;
    QSizeF paperSize;
    QRectF body;
    qsizetype pageCount = 0;
    // Makes the items of a page (0-based) again each time.
    std::function<std::vector<ReportItem>(qsizetype)> realize;
};

} // namespace pelk::report
