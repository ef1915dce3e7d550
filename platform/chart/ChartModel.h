// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkChartModelExport.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <optional>

namespace pelk::chart {

// Axis positions as the readers and windows number them.
enum ChartAxis : qint32 { AXIS_Y = 0, AXIS_Y2 = 1, AXIS_X = 2, AXIS_X2 = 3 };
// Title positions: left and right caption the value axes, top is the chart title, bottom the X axis.
enum ChartTitle : qint32 { TITLE_LEFT = 0, TITLE_RIGHT = 1, TITLE_TOP = 2, TITLE_BOTTOM = 3 };

// Chart kinds by their stored gallery numbers.
enum ChartGallery : qint32 {
    GALLERY_LINES = 1, GALLERY_BAR = 2, GALLERY_CURVE = 3, GALLERY_SCATTER = 4, GALLERY_PIE = 5,
    GALLERY_AREA = 6, GALLERY_PARETO = 7, GALLERY_STEP = 8, GALLERY_HILOWCLOSE = 9, GALLERY_SURFACE = 10,
    GALLERY_RADAR = 11, GALLERY_CUBE = 12, GALLERY_DOUGHNUT = 13, GALLERY_PYRAMID = 14, GALLERY_BUBBLE = 15,
    GALLERY_OPENHILOWCLOSE = 16, GALLERY_CANDLESTICK = 17, GALLERY_CONTOUR = 18, GALLERY_CURVEAREA = 19,
    GALLERY_GANTT = 20
};

// Type flags of the whole chart.
enum ChartTypeFlag : qint32 { CT_TOOLBAR = 1024, CT_SHOWVALUES = 2097152 };

// Legend-box docking codes as stored.
enum ChartDock : qint32 { DOCK_TOP = 256, DOCK_BOTTOM = 258, DOCK_LEFT = 513, DOCK_RIGHT = 515,
                          DOCK_FLOAT_1 = 1028, DOCK_FLOAT_2 = 1029 };

struct ChartAxisState
{
    qint32 decimals = 0;
    bool showZero = false;
    qint32 labelAngle = 0;
    // The further switch every configuration turns on; kept as given, nothing draws by it.
    bool option = false;
    // The two scale settings: a value axis runs from min to max when max is above min, and scales
    // itself to the values when both are 0, as every data reading leaves them.
    double scaleMin = 0;
    double scaleMax = 0;
};

struct ChartSeries
{
    QString legend;
    qint32 gallery = GALLERY_BAR;
    qint32 flags = 0;
    // One entry per point; an unset value is drawn as none.
    QList<std::optional<double>> values;
};

// A horizontal (value axis) or vertical (X axis) line at one value.
struct ChartConstantLine
{
    QString label;
    double value = 0;
    std::optional<quint32> color; // Windows colour value: red in the lowest byte
    std::optional<qint32> width;
    std::optional<qint32> style;
    std::optional<qint32> axis;
};

// A coloured band between two values of an axis.
struct ChartStrip
{
    double from = 0;
    double to = 0;
    quint32 color = 0;
    std::optional<qint32> axis;
};

struct ChartLegendBox
{
    bool visible = false;
    qint32 width = 0;
    qint32 dock = DOCK_RIGHT;
};

// Everything a chart shows, filled by the reader and drawn by the chart control; no widget.
struct PELK_CHART_MODEL_EXPORT ChartModel
{
    std::array<QString, 4> titles;
    std::array<ChartAxisState, 4> axes;
    qint32 gallery = GALLERY_BAR;
    qint32 typeFlags = 0;
    bool scrollable = false;
    bool multipleColors = false;
    ChartLegendBox legendBox;
    QList<ChartSeries> series;
    QStringList pointLabels;
    QList<ChartConstantLine> lines;
    QList<ChartStrip> strips;
    // The extra text as the data gave it (RTF or plain text).
    QString extraText;
    // Shown only once data with series and points was read; hidden on a new chart.
    bool visible = false;

    qint32 PointCount() const { return qint32(pointLabels.size()); }
    bool HasData() const { return !series.isEmpty() && !pointLabels.isEmpty(); }
    // Empties data and legends, as a new configuration starts; the settings stay.
    void ClearData();
};

} // namespace pelk::chart
