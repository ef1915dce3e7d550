// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"

#include <QtCore/QStringList>

namespace pelk::report {

class ReportLayout;

// What a layout reads that a report data file lacks: "TABLE" for a missing table, "TABLE.column" for a
// missing column, "TABLE.column (no number)" for a sum over a column that holds no numbers. Empty when
// the file gives everything. The report modules' tests ask it of their blank files. Throws pelk::Error
// when the file cannot be opened (read-only, a regular file only).
PELK_REPORT_EXPORT QStringList missingColumns(const ReportLayout &layout, const QString &dataFile);

} // namespace pelk::report
