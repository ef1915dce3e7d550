// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReportLayout.h"
#include "ReportPages.h"

#include <QtCore/QHash>
#include <QtGui/QFont>

namespace pelk::report::detail {

class DataFile;

// Text is measured and painted in dots of this resolution: fine enough that whole-pixel font sizes and
// glyph positions match on every device, the same numbers for the tests as for the printer.
inline constexpr double MeasureDpi = 1200;
inline constexpr double MmPerDot = 25.4 / MeasureDpi;

QFont reportFont(const QString &family, double points, bool bold, bool italic);

struct EngineInput
{
    const ReportLayout *layout = nullptr;
    QString paper;
    Orientation orientation = Orientation::Portrait;
    // The named texts, by their lower-case names.
    QHash<QString, QString> texts;
    QString dataFile; // empty: a report of no rows (headers, footers and named texts only)
};

// The columns and tables the layout reads that the open file lacks: "TABLE" for a missing table,
// "TABLE.column" for a missing column; and a sum over a column that holds no numbers, as
// "TABLE.column (no number)".
QStringList missingColumns(const ReportLayout &layout, DataFile &file);

// Lays the report out into pages; throws pelk::Error.
ReportPages layOut(const EngineInput &input);

} // namespace pelk::report::detail
