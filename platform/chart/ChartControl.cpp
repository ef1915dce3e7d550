// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartControl.h"

#include "PelkShownForm.h"
#include "PageSetupDialog.h"
#include "PrintToPdf.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QGraphicsSimpleTextItem>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QPolarChart>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace pelk::chart {
namespace {

// Qt Charts reads its titles and labels as HTML: data texts are escaped so they show as typed.
QString plain(const QString &text)
{
    QString html = text.toHtmlEscaped();
    html.remove(u'\r');
    html.replace(u'\n', QStringLiteral("<br>"));
    return html;
}

// A value as its label shows it: a whole number without decimals, any other value in the value axis's
// decimals or in as many as it carries when those are more. The chart modules round amounts to whole
// numbers; written with the axis's ".00" a rounded 268.80 would read as exactly 269.00.
QString valueText(double value, qint32 axisDecimals)
{
    constexpr int kMostDecimals = 10;
    int carried = 0;
    double scaled = value;
    while (carried < kMostDecimals && std::fabs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, std::fabs(scaled))) {
        scaled *= 10;
        ++carried;
    }
    if (carried == 0)
        return pelk::shown::number(value, 0);
    return pelk::shown::number(value, std::clamp(std::max(carried, int(axisDecimals)), 0, kMostDecimals));
}

QColor windowsColour(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

Qt::PenStyle penStyle(qint32 style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

QFont chartFont(int points, bool bold = false)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"), points);
    font.setBold(bold);
    return font;
}

bool isPie(qint32 g) { return g == GALLERY_PIE || g == GALLERY_DOUGHNUT; }

// The colours of the points under the multiple-colours switch, one after another, again from the first.
QColor pointColour(qsizetype point)
{
    static const QColor colours[] = {QColor(0x20, 0x6F, 0xC4), QColor(0xE3, 0x6C, 0x0A), QColor(0x3A, 0x9A, 0x3A),
                                     QColor(0xC0, 0x30, 0x30), QColor(0x7B, 0x4F, 0xB0), QColor(0x8C, 0x56, 0x4B),
                                     QColor(0xD6, 0x5F, 0xB0), QColor(0x6E, 0x6E, 0x6E), QColor(0xB5, 0xB5, 0x20),
                                     QColor(0x17, 0xA8, 0xB8)};
    return colours[std::size_t(point) % std::size(colours)];
}

} // namespace

qint32 ChartControl::DrawnGallery(qint32 nGallery)
{
    switch (nGallery) {
    case GALLERY_LINES: case GALLERY_BAR: case GALLERY_CURVE: case GALLERY_SCATTER: case GALLERY_PIE:
    case GALLERY_AREA: case GALLERY_STEP: case GALLERY_RADAR: case GALLERY_DOUGHNUT: case GALLERY_CURVEAREA:
        return nGallery;
    // Pareto, the price charts, surface, cube, contour, Gantt, pyramid and bubble have no Qt Charts
    // series of their own.
    default:
        return GALLERY_BAR;
    }
}

ChartControl::ChartControl(QWidget *parent)
    : QChartView(parent)
{
    setObjectName(QStringLiteral("cht"));
    setRenderHint(QPainter::Antialiasing);
    // The windows give the chart its size, down to the smallest chart window.
    setMinimumSize(0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Rebuild();
}

ChartControl::~ChartControl() = default;

void ChartControl::SetModel(const ChartModel &model)
{
    m_model = model;
    Rebuild();
    Q_EMIT LayoutChanged();
}

void ChartControl::ClearData()
{
    m_model.ClearData();
    Rebuild();
}

void ChartControl::Rebuild()
{
    m_fallbacks.clear();
    m_valueLabels.clear();
    const ChartModel &m = m_model;
    const qsizetype points = m.pointLabels.size();
    const bool showValues = (m.typeFlags & CT_SHOWVALUES) != 0;

    qint32 pieSeries = -1;
    bool polar = false;
    for (qsizetype s = 0; s < m.series.size(); ++s) {
        const qint32 drawn = DrawnGallery(m.series.at(s).gallery);
        if (drawn != m.series.at(s).gallery)
            m_fallbacks.append(m.series.at(s).gallery);
        if (isPie(drawn) && pieSeries < 0)
            pieSeries = qint32(s);
        polar = polar || drawn == GALLERY_RADAR;
    }

    QChart *chart = polar && pieSeries < 0 ? new QPolarChart : new QChart;
    chart->setFont(chartFont(9));
    // Axis and data labels are written by Qt Charts: in the locale that reads as every shown number.
    chart->setLocale(pelk::shown::numberLocale());
    chart->setLocalizeNumbers(true);
    // Qt Charts writes bar and point values in its shortest form (356.5 for 356.50): the control
    // writes them itself (valueText).
    const auto valueLabel = [&](QAbstractSeries *series, double category, double value, qint32 barSet) {
        auto *item = new QGraphicsSimpleTextItem(valueText(value, m.axes[AXIS_Y].decimals), chart);
        item->setFont(chartFont(8));
        item->setBrush(Qt::black);
        item->setZValue(100);
        item->setVisible(false);
        m_valueLabels.append({item, series, category, value, barSet});
    };
    chart->setTitle(plain(m.titles[TITLE_TOP].trimmed()));
    chart->legend()->setVisible(m.legendBox.visible || pieSeries >= 0);
    switch (m.legendBox.dock) {
    case DOCK_LEFT: chart->legend()->setAlignment(Qt::AlignLeft); break;
    case DOCK_TOP: chart->legend()->setAlignment(Qt::AlignTop); break;
    case DOCK_BOTTOM: chart->legend()->setAlignment(Qt::AlignBottom); break;
    // The floating placements stay beside the plot on the right, where nothing covers a bar.
    default: chart->legend()->setAlignment(Qt::AlignRight); break;
    }
    // Beside the plot the box is at least its width, wider where a legend would not fit whole;
    // docked above or below it spans the chart.
    const bool beside = m.legendBox.dock != DOCK_TOP && m.legendBox.dock != DOCK_BOTTOM;
    if (m.legendBox.width > 0 && beside)
        chart->legend()->setMinimumWidth(m.legendBox.width);

    if (pieSeries >= 0) {
        // A pie shows one series, its points as slices.
        const ChartSeries &series = m.series.at(pieSeries);
        auto *pie = new QPieSeries;
        for (qsizetype i = 0; i < points && i < series.values.size(); ++i) {
            QPieSlice *slice = pie->append(plain(m.pointLabels.at(i)), series.values.at(i).value_or(0));
            slice->setLabelVisible(showValues);
            if (showValues)
                slice->setLabel(plain(m.pointLabels.at(i)) + QStringLiteral(" ")
                                + valueText(series.values.at(i).value_or(0), m.axes[AXIS_Y].decimals));
        }
        if (DrawnGallery(series.gallery) == GALLERY_DOUGHNUT)
            pie->setHoleSize(0.35);
        pie->setName(plain(series.legend));
        chart->addSeries(pie);
        // The legend names the slices by their point labels alone.
        const QList<QPieSlice *> slices = pie->slices();
        for (qsizetype i = 0; i < slices.size(); ++i)
            chart->legend()->markers(pie).at(i)->setLabel(plain(m.pointLabels.at(i)));
    } else {
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (const ChartSeries &series : m.series)
            for (const auto &value : series.values)
                if (value) {
                    low = std::min(low, *value);
                    high = std::max(high, *value);
                }
        for (const ChartConstantLine &line : m.lines)
            if (!line.axis || *line.axis == AXIS_Y || *line.axis == AXIS_Y2) {
                low = std::min(low, line.value);
                high = std::max(high, line.value);
            }
        if (low > high)
            low = high = 0;
        const bool showZero = m.axes[AXIS_Y].showZero;

        QAbstractAxis *axisX = nullptr;
        std::function<void()> y2Follow;
        QValueAxis *axisY = new QValueAxis;
        axisY->setLabelFormat(QStringLiteral("%.%1f").arg(std::max(0, m.axes[AXIS_Y].decimals)));
        axisY->setTitleText(plain(m.titles[TITLE_LEFT]));
        if (polar) {
            auto *angular = new QCategoryAxis;
            angular->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            for (qsizetype i = 0; i < points; ++i)
                angular->append(plain(m.pointLabels.at(i)), double(i));
            angular->setRange(0, double(std::max<qsizetype>(points, 1)));
            axisX = angular;
            auto *polarChart = static_cast<QPolarChart *>(chart);
            polarChart->addAxis(angular, QPolarChart::PolarOrientationAngular);
            polarChart->addAxis(axisY, QPolarChart::PolarOrientationRadial);
        } else {
            auto *categories = new QBarCategoryAxis;
            QStringList labels;
            for (const QString &label : m.pointLabels)
                labels.append(plain(label));
            categories->append(labels);
            categories->setLabelsAngle(-m.axes[AXIS_X].labelAngle);
            axisX = categories;
            chart->addAxis(categories, Qt::AlignBottom);
            chart->addAxis(axisY, Qt::AlignLeft);
        }
        axisX->setTitleText(plain(m.titles[TITLE_BOTTOM]));
        if (!m.titles[TITLE_RIGHT].trimmed().isEmpty() && !polar) {
            // The right caption names the second value axis, which follows the first.
            auto *axisY2 = new QValueAxis;
            axisY2->setTitleText(plain(m.titles[TITLE_RIGHT]));
            axisY2->setLabelFormat(QStringLiteral("%.%1f").arg(std::max(0, m.axes[AXIS_Y2].decimals)));
            chart->addAxis(axisY2, Qt::AlignRight);
            // The second axis follows the first, within scale settings of its own and holding 0
            // when its show-zero switch is on.
            const ChartAxisState y2 = m.axes[AXIS_Y2];
            const auto follow = [axisY2, y2](qreal min, qreal max) {
                if (y2.scaleMax > y2.scaleMin) {
                    axisY2->setRange(y2.scaleMin, y2.scaleMax);
                    return;
                }
                if (y2.showZero) {
                    min = std::min(min, qreal(0));
                    max = std::max(max, qreal(0));
                }
                axisY2->setRange(min, max);
            };
            connect(axisY, &QValueAxis::rangeChanged, axisY2, follow);
            y2Follow = [axisY, follow] { follow(axisY->min(), axisY->max()); };
        }

        const double x0 = -0.5;
        const double x1 = double(points) - 0.5;
        auto attach = [&](QAbstractSeries *series) {
            chart->addSeries(series);
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        };
        auto hideMarker = [&](QAbstractSeries *series) {
            for (QLegendMarker *marker : chart->legend()->markers(series))
                marker->setVisible(false);
        };

        // Bands first, so the series are drawn over them.
        for (const ChartStrip &strip : m.strips) {
            const bool vertical = strip.axis && (*strip.axis == AXIS_X || *strip.axis == AXIS_X2);
            auto *lower = new QLineSeries;
            auto *upper = new QLineSeries;
            if (vertical) {
                *lower << QPointF(strip.from, low) << QPointF(strip.to, low);
                *upper << QPointF(strip.from, high) << QPointF(strip.to, high);
            } else {
                *lower << QPointF(x0, strip.from) << QPointF(x1, strip.from);
                *upper << QPointF(x0, strip.to) << QPointF(x1, strip.to);
            }
            auto *band = new QAreaSeries(upper, lower);
            band->setColor(windowsColour(strip.color));
            band->setBorderColor(windowsColour(strip.color));
            attach(band);
            hideMarker(band);
        }

        qint32 barSeries = 0;
        for (const ChartSeries &series : m.series)
            if (DrawnGallery(series.gallery) == GALLERY_BAR)
                ++barSeries;
        // Several colours for the points of a lone bar series: each point its own bar set, stacked
        // on the zeros of the others so that the bars keep their width.
        const bool pointColours = m.multipleColors && barSeries == 1;
        QAbstractBarSeries *bars = pointColours ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                                : new QBarSeries;
        bars->setLabelsVisible(false);
        for (const ChartSeries &series : m.series) {
            const qint32 drawn = DrawnGallery(series.gallery);
            if (drawn == GALLERY_BAR && pointColours) {
                for (qsizetype p = 0; p < points; ++p) {
                    auto *set = new QBarSet(plain(m.pointLabels.at(p)));
                    set->setLabelColor(Qt::black);
                    set->setColor(pointColour(p));
                    for (qsizetype i = 0; i < points; ++i)
                        set->append(i == p && i < series.values.size() ? series.values.at(i).value_or(0) : 0);
                    bars->append(set);
                    if (showValues && p < series.values.size() && series.values.at(p))
                        valueLabel(bars, double(p), *series.values.at(p), -1);
                }
                continue;
            }
            if (drawn == GALLERY_BAR) {
                auto *set = new QBarSet(plain(series.legend));
                set->setLabelColor(Qt::black);
                for (qsizetype i = 0; i < points; ++i) {
                    set->append(i < series.values.size() ? series.values.at(i).value_or(0) : 0);
                    if (showValues && i < series.values.size() && series.values.at(i))
                        valueLabel(bars, double(i), *series.values.at(i), qint32(bars->count()));
                }
                bars->append(set);
                continue;
            }
            QXYSeries *xy = nullptr;
            if (drawn == GALLERY_CURVE || drawn == GALLERY_CURVEAREA)
                xy = new QSplineSeries;
            else if (drawn == GALLERY_SCATTER)
                xy = new QScatterSeries;
            else
                xy = new QLineSeries;
            xy->setName(plain(series.legend));
            for (qsizetype i = 0; i < points && i < series.values.size(); ++i) {
                if (!series.values.at(i))
                    continue;
                if (drawn == GALLERY_STEP && xy->count() > 0)
                    xy->append(double(i), xy->points().constLast().y());
                xy->append(double(i), *series.values.at(i));
            }
            if (drawn == GALLERY_RADAR && xy->count() > 0)
                xy->append(double(points), xy->at(0).y());
            if (m.multipleColors && (drawn == GALLERY_LINES || drawn == GALLERY_CURVE || drawn == GALLERY_SCATTER ||
                                     drawn == GALLERY_STEP)) {
                // Each point's marker in a colour of its own; the line keeps the series' colour.
                xy->setPointsVisible(true);
                for (int i = 0; i < xy->count(); ++i)
                    xy->setPointConfiguration(i, {{QXYSeries::PointConfiguration::Color,
                                                   pointColour(qsizetype(std::lround(xy->at(i).x())))}});
            }
            xy->setPointLabelsVisible(false);
            QAbstractSeries *drawnSeries = xy;
            if (drawn == GALLERY_AREA || drawn == GALLERY_CURVEAREA) {
                auto *area = new QAreaSeries(xy);
                area->setName(xy->name());
                drawnSeries = area;
            }
            attach(drawnSeries);
            for (qsizetype i = 0; showValues && i < points && i < series.values.size(); ++i)
                if (series.values.at(i))
                    valueLabel(drawnSeries, double(i), *series.values.at(i), -1);
        }
        if (bars->count() > 0)
            attach(bars);
        else
            delete bars;

        for (const ChartConstantLine &line : m.lines) {
            const bool vertical = line.axis && (*line.axis == AXIS_X || *line.axis == AXIS_X2);
            auto *series = new QLineSeries;
            series->setName(plain(line.label));
            if (vertical)
                *series << QPointF(line.value, low) << QPointF(line.value, high);
            else
                *series << QPointF(x0, line.value) << QPointF(x1, line.value);
            QPen pen = series->pen();
            if (line.color)
                pen.setColor(windowsColour(*line.color));
            pen.setWidth(line.width.value_or(1));
            pen.setStyle(penStyle(line.style.value_or(0)));
            series->setPen(pen);
            attach(series);
            hideMarker(series);
        }

        if (showZero) {
            low = std::min(low, 0.0);
            high = std::max(high, 0.0);
        }
        const ChartAxisState &y = m.axes[AXIS_Y];
        if (y.scaleMax > y.scaleMin)
            axisY->setRange(y.scaleMin, y.scaleMax);
        else if (polar)
            axisY->setRange(std::min(low, 0.0), high > 0 ? high : 1);
        else if (showZero || !m.series.isEmpty()) {
            // Room above the tallest value for its label; the scale follows the data.
            const double span = high - low;
            axisY->setRange(showZero || low >= 0 ? std::min(low, 0.0) : low - span * 0.05,
                            high + (span > 0 ? span * 0.1 : 1));
            axisY->applyNiceNumbers();
            if (m.axes[AXIS_Y].decimals <= 0 && axisY->max() - axisY->min() < 10) {
                // Whole-number labels of a small range: a tick on every whole number, none between.
                const double top = std::max(std::ceil(axisY->max()), std::floor(axisY->min()) + 1);
                axisY->setRange(std::floor(axisY->min()), top);
                axisY->setTickCount(int(top - std::floor(axisY->min())) + 1);
            }
        }
        if (y2Follow)
            y2Follow();
        connect(axisY, &QValueAxis::rangeChanged, this, &ChartControl::PlaceValueLabels);
    }
    connect(chart, &QChart::plotAreaChanged, this, &ChartControl::PlaceValueLabels);

    QChart *old = this->chart();
    setChart(chart);
    if (old != chart)
        delete old;
    ApplyFonts();
    LayOutChart();
}

void ChartControl::LayOutChart()
{
    // Below the size at which titles, labels and legend fit whole, the chart is laid out at that
    // size and shown scaled down, so a small chart window still shows every text whole.
    static const QSizeF least(400, 300);
    // The chart view makes the chart's least size its own when it takes a chart; extra text wider
    // than the window leaves the chart no width at all.
    setMinimumSize(0, 0);
    const QSizeF view = viewport()->size();
    if (view.isEmpty())
        return;
    // Laid out in the control's proportions, so the scaled chart fills the control.
    const qreal k = std::max({qreal(1), least.width() / view.width(), least.height() / view.height()});
    const QSizeF size = view * k;
    QChart *chart = this->chart();
    chart->setPos(0, 0);
    chart->resize(size);
    setSceneRect(QRectF(QPointF(0, 0), size));
    resetTransform();
    scale(1 / k, 1 / k);
    centerOn(size.width() / 2, size.height() / 2);
}

void ChartControl::PlaceValueLabels()
{
    QChart *chart = this->chart();
    const QRectF plot = chart->plotArea();
    for (const ValueLabel &label : std::as_const(m_valueLabels)) {
        if (label.series->chart() != chart)
            continue;
        double x = label.category;
        bool bar = false;
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(label.series)) {
            bar = true;
            // Side by side, the sets share the category's bar width in their order.
            if (label.barSet >= 0 && bars->count() > 0) {
                const double width = bars->barWidth();
                x += -width / 2 + width * (label.barSet + 0.5) / bars->count();
            }
        }
        const QPointF at = chart->mapToPosition(QPointF(x, label.value), label.series);
        const QRectF box = label.item->boundingRect();
        // Above the bar's end or the point; below a bar that goes down.
        const bool below = bar && label.value < 0;
        const qreal gap = bar ? 2 : 5;
        label.item->setPos(at.x() - box.width() / 2, below ? at.y() + gap : at.y() - gap - box.height());
        // A value off the scale is not written outside the plot.
        label.item->setVisible(!plot.isEmpty() && plot.adjusted(-1, -1, 1, 1).contains(at));
    }
}

void ChartControl::ApplyFonts()
{
    QChart *chart = this->chart();
    const int text = 9;
    const int labels = 8;
    chart->setTitleFont(chartFont(11, true));
    chart->legend()->setFont(chartFont(text));
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setTitleFont(chartFont(text));
        axis->setLabelsFont(chartFont(labels));
    }
    for (QAbstractSeries *series : chart->series()) {
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series))
            for (QBarSet *set : bars->barSets())
                set->setLabelFont(chartFont(labels));
        else if (auto *pie = qobject_cast<QPieSeries *>(series))
            for (QPieSlice *slice : pie->slices())
                slice->setLabelFont(chartFont(labels));
        else if (auto *xy = qobject_cast<QXYSeries *>(series))
            xy->setPointLabelsFont(chartFont(labels));
    }
}

void ChartControl::resizeEvent(QResizeEvent *event)
{
    // Not the chart view's own: it would make the chart's least size the control's.
    QGraphicsView::resizeEvent(event);
    LayOutChart();
    Q_EMIT LayoutChanged();
}

void ChartControl::CopyToClipboard()
{
    QGuiApplication::clipboard()->setPixmap(grab());
}

QPageLayout ChartControl::PageLayout() const
{
    if (m_pageLayout)
        return *m_pageLayout;
    QPrinter printer(QPrinter::HighResolution);
    pelk::report::applyPrinterChoice(printer);
    return printer.pageLayout();
}

bool ChartControl::PageSetup(QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    pelk::report::applyPrinterChoice(printer);
    // The program's own page set-up: Qt's opens on the queue's default paper, not the one given.
    pelk::report::PageSetupDialog dialog(printer, m_pageLayout.value_or(printer.pageLayout()), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_pageLayout = dialog.pageLayout();
    return true;
}

QPageLayout ChartControl::PrintPageLayout(const QPrinter &printer) const
{
    return m_pageLayout.value_or(printer.pageLayout());
}

bool ChartControl::Print(QPrinter &printer)
{
    printer.setPageLayout(PrintPageLayout(printer));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The whole chart on the page, keeping its proportions.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    QSizeF size = QSizeF(width(), height());
    size.scale(page.size(), Qt::KeepAspectRatio);
    Paint(painter, QRectF(page.topLeft(), size));
    return painter.end();
}

void ChartControl::Paint(QPainter &painter, const QRectF &target)
{
    render(&painter, target, viewport()->rect());
}

} // namespace pelk::chart
