// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartViewerPane.h"

#include "ChartControl.h"
#include "ChartExtraText.h"
#include "PrintQueue.h"
#include "PrintToPdf.h"
#include "RichTextPrinter.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cmath>

namespace pelk::chart {
namespace {

QFont sansFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The windows' own font, in which the extra text is measured.
QFont windowFont()
{
    return sansFont(9.75, true);
}

// A job that would not start, naming its queue.
QString cannotStart(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        return QStringLiteral("打印机“%1”无法开始打印。").arg(printer.printerName());
    return QStringLiteral("打印机无法开始打印。");
}

// Printer pixels for a length of the screen: 15 twips to a screen pixel, 1440 twips to an inch.
double printerPixels(double screenPixels, int resolution)
{
    return screenPixels * 15.0 * resolution / 1440.0;
}

qint32 twipsOf(double printerPixels, int resolution)
{
    return qint32(std::lround(printerPixels * 1440.0 / resolution));
}

} // namespace

ChartViewerPane::ChartViewerPane(const QString &sNoDataText, const ChartReader::Options &cOptions, QWidget *parent)
    : QWidget(parent)
    , m_options(cOptions)
{
    setObjectName(QStringLiteral("picChart"));
    lblNoData = new QLabel(sNoDataText, this);
    lblNoData->setObjectName(QStringLiteral("lblNoData"));
    lblNoData->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblNoData->setTextFormat(Qt::PlainText);
    lblNoData->setFont(sansFont(15.75, false));
    // The label lies behind the chart: seen whenever the chart is hidden.
    cht = new ChartControl(this);
    rtxtExtra = new QTextEdit(this);
    rtxtExtra->setObjectName(QStringLiteral("rtxtExtra"));
    rtxtExtra->setReadOnly(true);
    rtxtExtra->setAcceptRichText(true);
    rtxtExtra->setFrameShape(QFrame::NoFrame);
    rtxtExtra->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtxtExtra->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rtxtExtra->document()->setDefaultFont(sansFont(10, true));
    rtxtExtra->document()->setDocumentMargin(0);
    cht->hide();
    rtxtExtra->hide();
    connect(cht, &ChartControl::LayoutChanged, this, [this] {
        // The control's own resizes come from this layout; only a new chart asks for another.
        Q_EMIT LayoutNeeded();
    });
    m_printerFactory = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
}

ChartViewerPane::~ChartViewerPane() = default;

bool ChartViewerPane::Apply(const QString &sConfigXml, const QString &sDataXml, QString &sWhy)
{
    sWhy.clear();
    ChartReader reader(m_options);
    ChartModel model = cht->Model();
    if (!reader.ApplyConfig(model, sConfigXml) || !reader.ApplyData(model, sDataXml)) {
        sWhy = reader.LastError();
        return false;
    }
    cht->SetModel(model);
    cht->setVisible(model.visible);
    QTextDocument &extra = *rtxtExtra->document();
    extra.clear();
    if (!model.extraText.isEmpty())
        ChartExtraText::Fill(model.extraText, extra);
    rtxtExtra->setVisible(!extra.isEmpty());
    LayOut();
    Q_EMIT LayoutNeeded();
    return true;
}

bool ChartViewerPane::HasChart() const
{
    return cht->Model().visible;
}

bool ChartViewerPane::HasExtraText() const
{
    return !rtxtExtra->isHidden();
}

ChartViewerPane::Placement ChartViewerPane::Place(const QSize &cBox, const std::optional<QSize> &cExtra)
{
    Placement placement;
    placement.chart = QRect(0, 0, std::max(0, cBox.width() - 4), std::max(0, cBox.height() - 4));
    if (cExtra) {
        const QRect extra(cBox.width() - cExtra->width() - 8, 30, cExtra->width(), cExtra->height());
        placement.extra = extra;
        // Extra text wider than the box leaves the chart no width, never less.
        placement.chart.setWidth(std::max(0, extra.left()));
    }
    return placement;
}

QSize ChartViewerPane::LayoutSize(const QSize &cInner)
{
    return QSize(std::max(cInner.width(), 440), std::max(cInner.height(), 150));
}

QSize ChartViewerPane::ExtraTextSize() const
{
    const QFontMetrics metrics(windowFont());
    const QStringList lines = rtxtExtra->toPlainText().split(u'\n');
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // One line more than the text, as its text followed by a line break measures.
    const int height = metrics.lineSpacing() * int(lines.size() + 1);
    return QSize(metrics.horizontalAdvance(QStringLiteral("W")) + widest, height);
}

void ChartViewerPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void ChartViewerPane::LayOut()
{
    const std::optional<QSize> extra = HasExtraText() ? std::optional<QSize>(ExtraTextSize()) : std::nullopt;
    const Placement placement = Place(size(), extra);
    lblNoData->setGeometry(0, 64, width(), lblNoData->sizeHint().height());
    cht->setGeometry(placement.chart);
    if (placement.extra)
        rtxtExtra->setGeometry(*placement.extra);
}

void ChartViewerPane::CopyToClipboard()
{
    cht->CopyToClipboard();
}

bool ChartViewerPane::PageSetup()
{
    return cht->PageSetup(this);
}

bool ChartViewerPane::Print(QString &sWhy)
{
    std::unique_ptr<QPrinter> printer = m_printerFactory ? m_printerFactory() : nullptr;
    if (!printer) {
        sWhy = QStringLiteral("没有可用的打印机。");
        return false;
    }
    // Without a printer the chart goes to a PDF file in the user's documents.
    const bool toFileAlready = !printer->outputFileName().isEmpty();
    sWhy = pelk::report::offerPdfFile(*printer, QStringLiteral("图表"));
    // Not on another printer than the one chosen.
    if (!sWhy.isEmpty())
        return false;
    m_lastPdfFile = toFileAlready ? QString() : printer->outputFileName();
    if (!pelk::report::queueTakesJobs(*printer, sWhy))
        return false;
    if (!(HasExtraText() ? PrintChartWithExtraText(*printer, sWhy) : PrintChart(*printer, sWhy)))
        return false;
    // The job went to the queue as the painter ended: whether the queue took it.
    return pelk::report::queueTookJob(*printer, sWhy);
}

bool ChartViewerPane::PrintChart(QPrinter &printer, QString &sWhy)
{
    sWhy.clear();
    if (!cht->Print(printer)) {
        sWhy = cannotStart(printer);
        return false;
    }
    return true;
}

bool ChartViewerPane::PrintChartWithExtraText(QPrinter &printer, QString &sWhy)
{
    sWhy.clear();
    // Landscape for this job only: the printer is the job's own, the paper and margins the ones set
    // up for the chart or, without, the workstation's.
    QPageLayout layout = cht->PrintPageLayout(printer);
    layout.setOrientation(QPageLayout::Landscape);
    printer.setPageLayout(layout);
    const int dpi = printer.resolution();
    const QRect paint = layout.paintRectPixels(dpi);
    const QRect full = layout.fullRectPixels(dpi);
    QPainter painter;
    if (!painter.begin(&printer)) {
        sWhy = cannotStart(printer);
        return false;
    }
    // Painter coordinates start at the printable area's corner unless the printer prints the full page.
    const QPoint origin = printer.fullPage() ? paint.topLeft() : QPoint(0, 0);
    const double extraWidth = printerPixels(rtxtExtra->width(), dpi);
    const double right = std::max(0.0, paint.width() - extraWidth);
    const QRectF chart(origin, QSizeF(right, paint.height()));
    if (chart.width() > 0 && chart.height() > 0)
        cht->Paint(painter, chart);
    // The text beside the chart: from the chart's right edge, a sixth of an inch below its top (200
    // pixels of a 1200 dpi printer), within the right and bottom margins; counted in twips from the
    // paper's edges.
    const double chartRightOnPaper = paint.left() + right;
    const qint32 left = twipsOf(chartRightOnPaper, dpi);
    const qint32 top = twipsOf(paint.top() + 200.0 * dpi / 1200.0, dpi);
    const qint32 rightMargin = twipsOf(full.width() - paint.right() - 1, dpi);
    const qint32 bottomMargin = twipsOf(full.height() - paint.bottom() - 1, dpi);
    QString why;
    if (!pelk::report::RichTextPrinter::PrintRichText(printer, painter, *rtxtExtra->document(), left, top,
                                                      rightMargin, bottomMargin, &why, false)) {
        printer.abort();
        if (painter.isActive())
            painter.end();
        sWhy = why;
        return false;
    }
    return true;
}

} // namespace pelk::chart
