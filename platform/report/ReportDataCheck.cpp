// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportDataCheck.h"

#include "ReportDataFile.h"
#include "ReportEngine.h"

namespace pelk::report {

// Holds the file open just for this call and leaves the comparison to the detail overload.
QStringList missingColumns(const ReportLayout &layout, const QString &dataFile)
{
    detail::DataFile file(dataFile);
    return detail::missingColumns(layout, file);
}

} // namespace pelk::report
