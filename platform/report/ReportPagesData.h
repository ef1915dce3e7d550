// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReportPages.h"

namespace pelk::report {

struct ReportPages::Data
{
    QString paperName;
    Orientation orientation = Orientation::Portrait;
    QSizeF paperSize;
    QRectF body;
    std::vector<std::vector<ReportItem>> pages;
};

} // namespace pelk::report
