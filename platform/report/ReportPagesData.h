// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReportPages.h"

#include <functional>
#include <map>
#include <mutex>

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

    // The items of a page, made once while the report is short: a list exported and then previewed is
    // painted twice from the same items instead of being measured anew. A long report keeps none (its
    // memory is its rows once and one page at a time), so a page's items are made when asked for.
    std::vector<ReportItem> itemsOf(qsizetype page) const;
    static constexpr qsizetype KeptItemsLimit = 4096;

private:
    mutable std::mutex m_keptLock;
    mutable std::map<qsizetype, std::vector<ReportItem>> m_kept;
    mutable qsizetype m_keptCount = 0;
    mutable bool m_tooLong = false;
};

} // namespace pelk::report
