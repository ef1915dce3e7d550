// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChartReader.h"
#include "PelkChartExport.h"

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPrinter;
class QTextEdit;

namespace pelk::chart {

class ChartControl;

// The picture box both chart windows show ("picChart"): the chart control, the label seen while no
// chart is shown and the read-only extra text at the chart's right. It applies a run's texts through
// the one reader, lays its three children out, copies and prints. The windows add their buttons and
// tell the user what failed; nothing here shows a message.
class PELK_CHART_EXPORT ChartViewerPane : public QWidget
{
    Q_OBJECT

public:
    // Where the chart and the extra text go in a box of that size.
    struct Placement
    {
        QRect chart;
        std::optional<QRect> extra;
    };
    // Makes the printer of one print job; the system's default printer unless the tests give one.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

    ChartViewerPane(const QString &sNoDataText, const ChartReader::Options &cOptions, QWidget *parent = nullptr);
    ~ChartViewerPane() override;

    // Reads the configuration and the data into a copy of the chart shown (its settings carry over
    // from run to run) and shows it; false with sWhy, the reader's text, and the chart shown before
    // left as it was.
    bool Apply(const QString &sConfigXml, const QString &sDataXml, QString &sWhy);
    // A chart with series and points is shown: print, copy and set margins have something to work on.
    bool HasChart() const;
    bool HasExtraText() const;

    // The chart 4 pixels inside the box; with extra text, the text box (sExtra: its measured size)
    // 8 pixels inside the right edge and 30 below the top, and the chart ending where it begins, never
    // narrower than nothing.
    static Placement Place(const QSize &cBox, const std::optional<QSize> &cExtra);
    // The size a chart window lays its controls out at: its inner size, at least 440 by 150 pixels
    // (a smaller window shows part of them, never squeezed ones).
    static QSize LayoutSize(const QSize &cInner);
    // The extra text box's size: the width of "W" and of its widest line, its lines and one more.
    QSize ExtraTextSize() const;

    void CopyToClipboard();
    // The chart control's page set-up: the margins and page of every later print.
    bool PageSetup();
    // Prints the chart, beside its extra text when there is one; false with sWhy.
    bool Print(QString &sWhy);
    // The PDF file the last print went to for want of a printer; empty when it went where it was sent.
    QString LastPdfFile() const { return m_lastPdfFile; }
    // The chart alone, on the control's own page layout.
    bool PrintChart(QPrinter &printer, QString &sWhy);
    // The chart and the extra text on one landscape page of the margins set, the text going on to
    // further pages; a job that fails is aborted.
    bool PrintChartWithExtraText(QPrinter &printer, QString &sWhy);
    void SetPrinterFactory(PrinterFactory cFactory) { m_printerFactory = std::move(cFactory); }

    ChartControl *cht = nullptr;
    QLabel *lblNoData = nullptr;
    QTextEdit *rtxtExtra = nullptr;

Q_SIGNALS:
    // The chart asked for a new layout (a new chart or extra text): the window runs its own.
    void LayoutNeeded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LayOut();

    ChartReader::Options m_options;
    PrinterFactory m_printerFactory;
    QString m_lastPdfFile;
};

} // namespace pelk::chart
