// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChartModel.h"
#include "PelkChartExport.h"

#include <QtCharts/QChartView>
#include <QtGui/QPageLayout>

#include <optional>

class QGraphicsSimpleTextItem;
class QPainter;
class QPrinter;

namespace pelk::chart {

// The chart control: draws a chart model on Qt Charts (objectName "cht"), copies itself to the
// clipboard, prints itself on one page and paints itself into a rectangle. Texts from the data are
// shown as plain text only.
class PELK_CHART_EXPORT ChartControl : public QChartView
{
    Q_OBJECT

public:
    explicit ChartControl(QWidget *parent = nullptr);
    ~ChartControl() override;

    // Draws the model; the control keeps a copy.
    void SetModel(const ChartModel &model);
    const ChartModel &Model() const { return m_model; }
    // Empties the chart: data and legends go, the settings stay.
    void ClearData();

    // The gallery a chart kind is drawn as: itself when Qt Charts draws it, else bar.
    static qint32 DrawnGallery(qint32 nGallery);
    // The galleries of the last drawing that fell back to bar, one entry per series.
    QList<qint32> FallbackGalleries() const { return m_fallbacks; }

    // A picture of the chart on the clipboard.
    void CopyToClipboard();
    // The print margins and page: the ones set up for this chart (PageSetup edits them in the page
    // set-up dialog), else the workstation's printer choice.
    QPageLayout PageLayout() const;
    void SetPageLayout(const QPageLayout &layout) { m_pageLayout = layout; }
    bool PageSetup(QWidget *parent);
    // The page a print on printer uses: the one set up for this chart, else the printer's own (a
    // printer readied with the workstation's choice holds it).
    QPageLayout PrintPageLayout(const QPrinter &printer) const;
    // The whole chart on one page of the printer, in PrintPageLayout; false when the printer
    // cannot be painted on.
    bool Print(QPrinter &printer);
    // The whole chart into the rectangle of the painter.
    void Paint(QPainter &painter, const QRectF &target);

Q_SIGNALS:
    // The chart's layout changed (a new model or size): the window lays itself out again.
    void LayoutChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Rebuild();
    void ApplyFonts();
    void LayOutChart();
    void PlaceValueLabels();

    // A value written over its bar or point, in the decimals it carries (at least the axis's when any).
    struct ValueLabel
    {
        QGraphicsSimpleTextItem *item = nullptr; // a child of the chart, gone with it
        QAbstractSeries *series = nullptr;
        double category = 0;
        double value = 0;
        qint32 barSet = -1; // the bar's set in a side-by-side bar series, else -1
    };

    ChartModel m_model;
    QList<ValueLabel> m_valueLabels;
    QList<qint32> m_fallbacks;
    // None until the user sets one up for this chart.
    std::optional<QPageLayout> m_pageLayout;
};

} // namespace pelk::chart
