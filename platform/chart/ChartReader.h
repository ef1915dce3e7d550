// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChartModel.h"
#include "PelkChartModelExport.h"

#include <QtCore/QString>

namespace pelk::chart {

// Reads a chart module's configuration and data texts into a chart model. Both chart windows use
// this one reader; their differences are options. A failed read answers false and keeps its text
// in LastError for the window to show once; what was applied before the failure stays.
class PELK_CHART_MODEL_EXPORT ChartReader
{
public:
    struct Options
    {
        // The host's chart viewer applies the series legend box items; the modal chart window
        // leaves the legend box as it is.
        bool applyLegendBox = true;
    };

    ChartReader() = default;
    explicit ChartReader(const Options &options) : m_options(options) {}

    // The configuration: titles, axes, chart kind, flags, switches, legend box and series.
    bool ApplyConfig(ChartModel &model, const QString &sConfigXml);
    // The data: titles named, strips, constant lines, points, label angle, visibility, extra text.
    bool ApplyData(ChartModel &model, const QString &sDataXml);
    // The text of the last failure; empty after a success.
    QString LastError() const { return m_lastError; }

    // The gallery of a chart type name (trimmed, any case); bar for any other name.
    static qint32 GalleryType(const QString &sName);
    // The docking code of a legend-box position code; right for any other code.
    static qint32 LegendBoxDock(const QString &sCode);
    // A number cell: blanks anywhere skipped, the leading number; 0 without one.
    static double ValueOf(const QString &sText);
    // A colour cell: its leading hexadecimal digits as a Windows colour value; 0 without one.
    static quint32 ColourOf(const QString &sText);
    // The axis an axis cell names ("X", "X2", "Y", "Y2", case matters); none for any other text.
    static std::optional<qint32> AxisOf(const QString &sText);
    // A title as set on the chart: left and right cut at 80, top with a blank before each line feed
    // and at the end, bottom unchanged.
    static QString TitleText(qint32 nTitle, const QString &sValue);

private:
    Options m_options;
    QString m_lastError;
};

} // namespace pelk::chart
