// SPDX-License-Identifier: GPL-3.0-or-later
// The chart control draws models read from the chart modules' texts, copies, prints and paints.
#include "ChartControl.h"
#include "ChartReader.h"

#include "PrintQueueTestSupport.h"
#include "PrintToPdf.h"
#include "ReportTestSupport.h"

#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPolarChart>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSimpleTextItem>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QRadioButton>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace pelk::chart;

namespace {

// Feeds settings and data to a ChartControl and checks the Qt Charts objects it builds, the texts
// and pixels it draws, and its PDF, clipboard picture and page layout. Models come from read(),
// which runs XML through the reader, or from threePoints(), which fills one by hand; SetModel then
// builds the chart. shoot(), drawnTexts() and valueTexts() hold the control in a short-lived
// window while they grab it and take it out before that window ends. The config below is a
// template: arg("PIE") puts PIE in both series' types.
const QString kIncomeConfig = QStringLiteral(
    "<chart><title><col name='left' value='律师创收(元)'/>"
    "<col name='top' value='律师创收统计表〔张三〕&#13;&#10;2024-01-01 ～ 2024-02-29'/>"
    "<col name='right' value=''/><col name='bottom' value='月份'/></title>"
    "<showzero><col name='x' value='0'/><col name='y' value='0'/><col name='y2' value='0'/></showzero>"
    "<decimal><col name='x' value='0'/><col name='y' value='2'/><col name='y2' value='2'/></decimal>"
    "<serie><col name='1' value='收入(元):' type='%1'/><col name='2' value='支出(元):' type='%1'/></serie>"
    "<option><col name='charttype' value='BAR'/><col name='multiplecolors' value='0'/>"
    "<col name='showvalues' value='1'/><col name='showtoolbar' value='0'/>"
    "<col name='showserlegbox' value='1'/><col name='serlegboxobjwidth' value='80'/>"
    "<col name='serlegboxobjheight' value='30'/><col name='serlegboxobjdocked' value='R'/></option></chart>");

// The point rows name their values after the config's serie columns: '1' is the income, '2' the
// expenses. Row 3 therefore gives 860 and 420 for 2024-03, and the tests find that 420 as value 2
// of the second bar set.
const QString kIncomeData = QStringLiteral(
    "<chart><title><col name='left' value='律师创收(元)'/><col name='right' value=''/>"
    "<col name='top' value='律师创收统计表〔张三〕&#13;&#10;2024-01-01 ～ 2024-02-29'/>"
    "<col name='bottom' value='月份'/></title><data id='line'/><data id='strip'/><data id='point'>"
    "<row index='1'><col name='label' value='2024-01'/><col name='1' value='1234'/><col name='2' value='0'/></row>"
    "<row index='2'><col name='label' value='2024-02'/><col name='1' value='1236'/><col name='2' value='13'/></row>"
    "<row index='3'><col name='label' value='2024-03'/><col name='1' value='860'/><col name='2' value='420'/></row>"
    "</data></chart>");

// One reader applies the config first and the data second, into the same model. The checks are
// EXPECT because gtest's ASSERT macros need a function returning void; after a failure the model
// comes back as far as it was filled, with the reader's text in the test's output.
ChartModel read(const QString &config, const QString &data)
{
    ChartModel model;
    ChartReader reader;
    EXPECT_TRUE(reader.ApplyConfig(model, config)) << reader.LastError().toStdString();
    EXPECT_TRUE(reader.ApplyData(model, data)) << reader.LastError().toStdString();
    return model;
}

// Where the pictures go for a person to look at, beside the reports' pictures.
QString pictureFolder()
{
    const QString dir = pelk::report::test::outputFolder();
    // QImage::save and the PDF printer do not make missing folders, so the folder is made here,
    // before a path in it is used.
    QDir().mkpath(dir);
    return dir;
}

// The number of pixels that are not the background: something was drawn.
int inkedPixels(const QImage &image)
{
    int count = 0;
    // The top left pixel stands for the background, so callers need a picture whose corner is left
    // blank. Every second pixel of every second row is looked at, so the result is roughly a
    // quarter of the inked pixels: a count of 50 stands for about 200.
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != background)
                ++count;
    return count;
}

// Draws the control at exactly the given size, expects more than a few specks in the picture and
// saves it as chart-NAME.png in the picture folder. The checks do not stop the test, so the
// control gets its old parent back even when one of them fails.
void shoot(ChartControl &control, const QString &name, QSize size)
{
    // Inside a window, as the chart windows hold it: a top-level window has a least size of its own.
    QWidget window;
    // Twenty pixels more each way leave a border of 10 around the control, which is placed at (10,
    // 10).
    window.resize(size + QSize(20, 20));
    QWidget *oldParent = control.parentWidget();
    control.setParent(&window);
    control.setGeometry(QRect(QPoint(10, 10), size));
    window.show();
    const QImage image = control.grab().toImage();
    EXPECT_EQ(image.size(), size);
    EXPECT_GT(inkedPixels(image), 50) << name.toStdString();
    EXPECT_TRUE(image.save(QDir(pictureFolder()).filePath(QStringLiteral("chart-") + name + QStringLiteral(".png"))));
    // A QWidget deletes its children when it goes. The control lives on the test's stack, so it
    // must leave the window before the window's scope ends, or it would be destroyed twice.
    control.setParent(oldParent);
}

TEST(ChartControl, DrawsTheIncomeChartAsBarsWithTitlesAndLegend)
{
    ChartControl control;
    EXPECT_EQ(control.objectName(), QStringLiteral("cht"));
    control.SetModel(read(kIncomeConfig.arg(QStringLiteral("BAR")), kIncomeData));
    QChart *chart = control.chart();
    // Qt Charts reads a title as rich text, where a plain line break would count as a space. The
    // CR LF of the texts therefore has to arrive as a space and a br tag.
    EXPECT_EQ(chart->title(), QStringLiteral("律师创收统计表〔张三〕 <br>2024-01-01 ～ 2024-02-29"));
    EXPECT_TRUE(chart->legend()->isVisible());
    // Both series are bars, so they share one QBarSeries and each becomes a bar set in it;
    // separate QBarSeries would not stand side by side within a category.
    ASSERT_EQ(chart->series().size(), 1);
    auto *bars = qobject_cast<QBarSeries *>(chart->series().first());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets().at(0)->label(), QStringLiteral("收入(元):"));
    // Sets and values count from 0: set 1 is the expenses and value 2 the third row, 2024-03,
    // hence 420.
    EXPECT_EQ(bars->barSets().at(1)->at(2), 420);
    // The control writes the values itself, in the axis's decimals.
    EXPECT_FALSE(bars->isLabelsVisible());
    const auto vertical = chart->axes(Qt::Vertical);
    ASSERT_EQ(vertical.size(), 1);
    EXPECT_EQ(vertical.first()->titleText(), QStringLiteral("律师创收(元)"));
    // The two decimals come from the config's decimal entry for y.
    EXPECT_EQ(qobject_cast<QValueAxis *>(vertical.first())->labelFormat(), QStringLiteral("%.2f"));
    EXPECT_EQ(chart->axes(Qt::Horizontal).first()->titleText(), QStringLiteral("月份"));
    EXPECT_TRUE(control.FallbackGalleries().isEmpty());
    // 440 by 150 is the least size the chart windows lay their controls out at, so titles, legend
    // and bars must still leave something to see there.
    shoot(control, QStringLiteral("income-bar-small"), QSize(440, 150));
    shoot(control, QStringLiteral("income-bar-large"), QSize(1000, 640));
}

// The config's charttype option stays BAR in each round and just the series' types change, so the
// kind drawn has to come from the series. The names come in capitals and, for the doughnut, in
// small letters, and both must be understood.
TEST(ChartControl, DrawsLinesCurvesPieAndRadar)
{
    const struct { const char *type; const char *name; } rows[] = {
        {"LINES", "lines"}, {"SPLINE", "curve"}, {"PIE", "pie"}, {"doughnut", "doughnut"}, {"POLAR", "radar"}};
    for (const auto &row : rows) {
        ChartControl control;
        control.SetModel(read(kIncomeConfig.arg(QLatin1String(row.type)), kIncomeData));
        const QList<QAbstractSeries *> series = control.chart()->series();
        const QString name = QString::fromLatin1(row.name);
        if (name == QLatin1String("pie") || name == QLatin1String("doughnut")) {
            // A pie takes the first series alone and makes a slice of each point: three slices,
            // the first being the 1234 of 2024-01. The expenses get no pie of their own.
            ASSERT_EQ(series.size(), 1) << row.name;
            auto *pie = qobject_cast<QPieSeries *>(series.first());
            ASSERT_NE(pie, nullptr) << row.name;
            EXPECT_EQ(pie->count(), 3);
            EXPECT_EQ(pie->slices().at(0)->value(), 1234);
            // Pie and doughnut are the same Qt class and differ by the hole: zero for a pie, above
            // zero for a doughnut.
            EXPECT_EQ(pie->holeSize() > 0, name == QLatin1String("doughnut"));
        } else {
            ASSERT_EQ(series.size(), 2) << row.name;
            // QSplineSeries derives from QLineSeries, so a cast to the line class would accept
            // both; type() tells them apart.
            EXPECT_EQ(series.first()->type(), name == QLatin1String("curve") ? QAbstractSeries::SeriesTypeSpline
                                                                            : QAbstractSeries::SeriesTypeLine)
                << row.name;
            // A radar is made of ordinary line series too. What sets it apart is the chart that
            // holds them, a QPolarChart.
            EXPECT_EQ(qobject_cast<QPolarChart *>(control.chart()) != nullptr, name == QLatin1String("radar"));
        }
        shoot(control, QStringLiteral("income-") + name, QSize(640, 400));
    }
}

TEST(ChartControl, KindsWithoutTheirOwnDrawingFallBackToBarAndAreRecorded)
{
    for (const char *type : {"PARETO", "GANTT", "BUBBLE", "SURFACE", "CANDLESTICK"}) {
        ChartControl control;
        control.SetModel(read(kIncomeConfig.arg(QLatin1String(type)), kIncomeData));
        const qint32 gallery = ChartReader::GalleryType(QLatin1String(type));
        // The list gets one entry for each series that fell back, not one for each kind. The
        // config has two series of the same type, so the gallery number stands in it twice.
        EXPECT_EQ(control.FallbackGalleries(), (QList<qint32>{gallery, gallery})) << type;
        ASSERT_EQ(control.chart()->series().size(), 1) << type;
        EXPECT_EQ(control.chart()->series().first()->type(), QAbstractSeries::SeriesTypeBar) << type;
    }
    // For each number from 1 to 20 the answer is the number itself or the bar gallery; a fallback
    // to some third kind would fail here.
    for (qint32 g = 1; g <= 20; ++g)
        EXPECT_TRUE(ChartControl::DrawnGallery(g) == g || ChartControl::DrawnGallery(g) == GALLERY_BAR) << g;
}

// After the XML is read, the title is the text with literal angle brackets and an ampersand. As Qt
// Charts takes titles for rich text, the control must escape it again, or the b tags would turn
// the word bold and vanish from the title.
TEST(ChartControl, DataTextsShowAsPlainTextAndLinesAndStripsAreDrawn)
{
    ChartModel model = read(kIncomeConfig.arg(QStringLiteral("BAR")), QStringLiteral(
        "<chart><title><col name='top' value='&lt;b&gt;粗&lt;/b&gt; &amp;'/></title>"
        "<data id='line'><row><col name='label' value='1000'/><col name='value' value='1000'/>"
        "<col name='color' value='0000FF'/><col name='width' value='2'/><col name='style' value='1'/></row></data>"
        "<data id='strip'><row><col name='fromvalue' value='200'/><col name='tovalue' value='400'/>"
        "<col name='color' value='E0FFE0'/><col name='axis' value='Y'/></row></data>"
        "<data id='point'><row><col name='label' value='&lt;i&gt;甲&lt;/i&gt;'/><col name='1' value='500'/></row></data>"
        "</chart>"));
    ChartControl control;
    control.SetModel(model);
    EXPECT_EQ(control.chart()->title(), QStringLiteral("&lt;b&gt;粗&lt;/b&gt; &amp;"));
    QLineSeries *line = nullptr;
    int areas = 0;
    for (QAbstractSeries *series : control.chart()->series()) {
        if (series->type() == QAbstractSeries::SeriesTypeLine)
            line = static_cast<QLineSeries *>(series);
        // The comparison adds 1 for an area series and 0 for any other. The points are drawn as
        // bars here, so the one area is the strip from 200 to 400 and the line series is the one
        // at 1000.
        areas += series->type() == QAbstractSeries::SeriesTypeArea;
    }
    EXPECT_EQ(areas, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->pen().color(), QColor(255, 0, 0)); // red is the lowest byte
    EXPECT_EQ(line->pen().width(), 2);
    // Style 1 of the data means dashed, while Qt's own pen style 1 is the solid line and DashLine
    // is 2. The number has to be translated, not cast.
    EXPECT_EQ(line->pen().style(), Qt::DashLine);
    // The line is level at its value: its first point already lies at 1000 on the value axis.
    EXPECT_EQ(line->at(0).y(), 1000);
    shoot(control, QStringLiteral("lines-and-strips"), QSize(640, 400));
}

TEST(ChartControl, CopyPutsAPictureOnTheClipboard)
{
    ChartControl control;
    control.SetModel(read(kIncomeConfig.arg(QStringLiteral("BAR")), kIncomeData));
    control.resize(500, 300);
    // Emptied first, so that a picture left by something else cannot pass for the one copied here.
    QGuiApplication::clipboard()->clear();
    control.CopyToClipboard();
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(inkedPixels(image), 50);
}

TEST(ChartControl, PaintsIntoARectangleAndPrintsToPdf)
{
    ChartControl control;
    control.SetModel(read(kIncomeConfig.arg(QStringLiteral("BAR")), kIncomeData));
    control.resize(600, 360);
    control.show();

    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The target is as large as the control, 600 by 360, but starts at (100, 100). Drawing that
    // ignored the rectangle's origin would show up at (50, 50), which is checked next.
    control.Paint(painter, QRectF(100, 100, 600, 360));
    painter.end();
    EXPECT_EQ(image.pixel(50, 50), QColor(Qt::white).rgb()); // outside the rectangle nothing
    // The cut-out's own top left pixel, (100, 100) of the whole picture, serves as its background
    // colour.
    EXPECT_GT(inkedPixels(image.copy(100, 100, 600, 360)), 50);

    const QString pdf = QDir(pictureFolder()).filePath(QStringLiteral("chart-print.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Stops the test on failure, since the rest reads the file this call writes.
    ASSERT_TRUE(control.Print(printer));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 1000);
    // Closed before the same file is opened again by the PDF reader.
    file.close();
    const auto back = pelk::report::test::readPdf(pdf, QStringLiteral("chart-print"));
    ASSERT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    ASSERT_EQ(back.pageTexts.size(), 1);
    // The title is looked for as two texts because its br tag puts it on two lines. The data's
    // 1234 must be printed with its thousands separator, as 1,234, and 420 as it is.
    for (const char *text : {"律师创收统计表〔张三〕", "2024-01-01 ～ 2024-02-29", "律师创收(元)", "月份", "收入(元):", "2024-03",
                             "1,234", "420"})
        EXPECT_TRUE(back.text().contains(QString::fromUtf8(text))) << text;
    // The whole amounts of the data are printed as they are, not as exact to the cent.
    EXPECT_FALSE(back.text().contains(QStringLiteral("1,234.00")));
}

// Every text the chart draws, as laid out in a shown window.
QStringList drawnTexts(ChartControl &control)
{
    QWidget window;
    window.resize(820, 520);
    QWidget *oldParent = control.parentWidget();
    control.setParent(&window);
    control.setGeometry(QRect(10, 10, 800, 500));
    window.show();
    // The picture is thrown away. Grabbing makes the control lay out and paint now, so that the
    // scene's text items have their final texts before they are read.
    control.grab();
    QStringList texts;
    // Titles and axis labels of Qt Charts are QGraphicsTextItem, other texts may be
    // QGraphicsSimpleTextItem. The two have no common text interface, and the simple one is no
    // QObject, hence the dynamic_cast for each. Hidden items are left out because a user does not
    // see them.
    for (QGraphicsItem *item : control.scene()->items()) {
        if (!item->isVisible())
            continue;
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
        else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            texts.append(simple->text());
    }
    // Gives the control back before the window goes and would delete it as its child; the texts
    // are copies and outlast the items.
    control.setParent(oldParent);
    return texts;
}

TEST(ChartControl, AxisAndValueLabelsShowNumbersGroupedWhateverTheLocale)
{
    // Series 2 of the config has no column in these rows, so the second series is without values
    // and the chart shows the income alone.
    const QString data = QStringLiteral(
        "<chart><data id='point'><row><col name='label' value='2024-01'/><col name='1' value='30000'/></row>"
        "<row><col name='label' value='2024-02'/><col name='1' value='40000'/></row></data></chart>");
    // The 30,000.00 of the bar chart is an axis label, with the two decimals set for y; the value
    // label over the bar is the bare 30,000. A pie has no axis, so its number is seen in the slice
    // label, which is the point's label, a space and the value.
    const struct { const char *type; const char *value; } rows[] = {
        {"BAR", "30,000.00"}, {"PIE", "2024-01 30,000"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        ChartControl control;
        control.SetModel(read(kIncomeConfig.arg(QLatin1String(row.type)), data));
        const QStringList texts = drawnTexts(control);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(row.value))) << texts.join(u'|').toStdString();
        if (QLatin1String(row.type) != QLatin1String("PIE")) {
            EXPECT_TRUE(texts.contains(QStringLiteral("40,000.00"))) << texts.join(u'|').toStdString();
        }
        // No number of five digits or more drawn without its thousands separator.
        for (const QString &text : texts)
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d{5}")))) << text.toStdString();
    }
}

TEST(ChartControl, WholeNumberAxisOfASmallRangeTicksOnWholeNumbers)
{
    ChartControl control;
    control.SetModel(read(QStringLiteral("<chart><decimal><col name='y' value='0'/></decimal>"
                                         "<serie><col name='1' value='数量(个):' type='BAR'/></serie></chart>"),
                          QStringLiteral("<chart><data id='point'><row><col name='label' value='2024-01'/>"
                                         "<col name='1' value='1'/></row></data></chart>")));
    // value(0) answers null for an empty list, where first() would not be allowed; a missing axis
    // then fails the check below instead of crashing the test.
    auto *axis = qobject_cast<QValueAxis *>(control.chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->labelFormat(), QStringLiteral("%.0f"));
    const double span = axis->max() - axis->min();
    EXPECT_EQ(span, std::round(span));
    // One tick for each whole number, both ends included: an axis from 0 to 2 needs 3 ticks. With
    // 5 they would stand 0.5 apart, and the format without decimals would write rounded numbers
    // beside them that are not their places.
    EXPECT_EQ(axis->tickCount(), int(span) + 1);
}

TEST(ChartControl, LegendDockingAndLabelAngleFollowTheModel)
{
    // The two floating docks have no place of their own in the drawn chart: they are shown like a
    // legend docked at the right, still attached to the chart.
    const struct { qint32 dock; Qt::Alignment alignment; bool attached; } rows[] = {
        {DOCK_RIGHT, Qt::AlignRight, true}, {DOCK_LEFT, Qt::AlignLeft, true}, {DOCK_TOP, Qt::AlignTop, true},
        {DOCK_BOTTOM, Qt::AlignBottom, true}, {DOCK_FLOAT_1, Qt::AlignRight, true}, {DOCK_FLOAT_2, Qt::AlignRight, true}};
    ChartModel model = read(kIncomeConfig.arg(QStringLiteral("BAR")), kIncomeData);
    for (const auto &row : rows) {
        model.legendBox.dock = row.dock;
        ChartControl control;
        control.SetModel(model);
        EXPECT_TRUE(control.chart()->legend()->isVisible()) << row.dock;
        EXPECT_EQ(control.chart()->legend()->alignment(), row.alignment) << row.dock;
        EXPECT_EQ(control.chart()->legend()->isAttachedToChart(), row.attached) << row.dock;
    }
    model.legendBox.visible = false;
    // The sign of the angle says which way the text turns, and the model's direction need not be
    // Qt's. The check below therefore takes the absolute value.
    model.axes[AXIS_X].labelAngle = 90;
    ChartControl control;
    control.SetModel(model);
    EXPECT_FALSE(control.chart()->legend()->isVisible());
    EXPECT_EQ(std::abs(control.chart()->axes(Qt::Horizontal).first()->labelsAngle()), 90);
}

// A chart of one series over three points with the values given.
ChartModel threePoints(qint32 gallery, std::array<double, 3> values)
{
    // Filled by hand, without the reader, so a test can choose gallery and values freely. The
    // gallery belongs to the series, and visible has to be set here because no config does it.
    // Legend box, axes and titles stay at the model's defaults until a test changes them.
    ChartModel model;
    model.pointLabels = {QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月")};
    ChartSeries series;
    series.legend = QStringLiteral("收入");
    series.gallery = gallery;
    for (double v : values)
        series.values.append(v);
    model.series.append(series);
    model.visible = true;
    return model;
}

// Both value axes are vertical and differ by the side they stand on. The result is null when that
// side has no axis or one that is not a value axis, so the tests check it before the first use.
QValueAxis *valueAxis(ChartControl &control, Qt::Alignment side)
{
    for (QAbstractAxis *axis : control.chart()->axes(Qt::Vertical))
        if (axis->alignment() == side)
            return qobject_cast<QValueAxis *>(axis);
    return nullptr;
}

// The shown value texts drawn over the plot, with their boxes in scene coordinates.
QList<std::pair<QString, QRectF>> valueTexts(ChartControl &control)
{
    QWidget window;
    window.resize(820, 520);
    control.setParent(&window);
    control.setGeometry(QRect(10, 10, 800, 500));
    window.show();
    control.grab();
    QList<std::pair<QString, QRectF>> texts;
    // Just the simple text items are taken, which are the control's own value texts; titles, axis
    // labels and legend texts of Qt Charts are QGraphicsTextItem. An axis label with the same
    // number is therefore not mistaken for a value.
    for (QGraphicsItem *item : control.scene()->items())
        if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item); simple && item->isVisible())
            texts.append({simple->text(), item->sceneBoundingRect()});
    // Taken out so that the window does not delete it. The control keeps its size and layout, so
    // the caller can still compare positions in the chart with the boxes collected here.
    control.setParent(nullptr);
    return texts;
}

TEST(ChartControl, ValuesOverBarsAndPointsShowTheAxisDecimals)
{
    // A value with decimals keeps them where the axis has none: 357 would read as exact.
    const struct { qint32 gallery; int decimals; const char *shown; } rows[] = {
        {GALLERY_BAR, 2, "356.50"}, {GALLERY_BAR, 0, "356.5"}, {GALLERY_LINES, 2, "356.50"},
        {GALLERY_AREA, 1, "356.5"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::to_string(row.gallery) + " " + row.shown);
        // Two series side by side: the first's bar stands left of its category's middle, the second's right.
        ChartModel model = threePoints(row.gallery, {120, 356.5, 80});
        // A copy keeps the gallery of the first series, so both are drawn the same way.
        ChartSeries other = model.series.first();
        other.legend = QStringLiteral("支出");
        other.values = {10, 20, 30};
        model.series.append(other);
        model.typeFlags |= CT_SHOWVALUES;
        model.axes[AXIS_Y].decimals = row.decimals;
        ChartControl control;
        control.SetModel(model);
        const auto texts = valueTexts(control);
        QChart *chart = control.chart();
        QAbstractSeries *first = chart->series().value(0);
        ASSERT_NE(first, nullptr);
        const QString shown = QString::fromUtf8(row.shown);
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const auto &t) { return t.first == shown; });
        ASSERT_NE(found, texts.end()) << shown.toStdString();
        // With two axis decimals the value must read 356.50 and the shorter 356.5 must not appear.
        // In the rows with 0 or 1 decimals, 356.5 is itself the expected text, so the check is
        // left out.
        if (row.decimals > 1) {
            for (const auto &text : texts)
                EXPECT_NE(text.first, QStringLiteral("356.5"));
        }
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const auto &t) { return t.first == shown; }), 1);

        const QRectF box = found->second;
        const QRectF plot = chart->plotArea();
        // Categories are centred on 0, 1 and 2, so the second one reaches from 0.5 to 1.5. These
        // positions are in the chart's coordinates and the boxes in the scene's; they can be
        // compared while the chart sits at the scene's origin.
        const qreal left = chart->mapToPosition(QPointF(0.5, 0), first).x();
        const qreal right = chart->mapToPosition(QPointF(1.5, 0), first).x();
        const qreal middle = chart->mapToPosition(QPointF(1, 0), first).x();
        const qreal top = chart->mapToPosition(QPointF(1, 356.5), first).y();
        // Over the second category, inside the plot, just above the value's end.
        EXPECT_GT(box.center().x(), left);
        EXPECT_LT(box.center().x(), right);
        EXPECT_GE(box.left(), plot.left());
        EXPECT_LE(box.right(), plot.right());
        // Downwards is the larger y, so a text above the value's end has its bottom at or before
        // top. Half a pixel is allowed for rounding, and the next check keeps the text within 20
        // pixels of the value.
        EXPECT_LE(box.bottom(), top + 0.5);
        EXPECT_GT(box.bottom(), top - 20);
        if (row.gallery == GALLERY_BAR) {
            EXPECT_LT(box.center().x(), middle);
            // The second series' value of the same category on its own bar, right of the middle; a
            // whole number without decimals.
            const QString twenty = QStringLiteral("20");
            const auto second = std::find_if(texts.begin(), texts.end(), [&](const auto &t) { return t.first == twenty; });
            ASSERT_NE(second, texts.end());
            EXPECT_GT(second->second.center().x(), middle);
            EXPECT_LT(second->second.center().x(), right);
        } else {
            // Points of lines and areas lie on the category's middle whatever the number of
            // series, so the text is centred there within a pixel.
            EXPECT_NEAR(box.center().x(), middle, 1);
        }
    }
}

// A value label shows the decimals its value carries: a whole number none (the chart modules round
// their amounts, and "269.00" for a rounded 268.80 would read as exact), any other at least the axis's.
TEST(ChartControl, ValueLabelsShowTheDecimalsTheValueCarries)
{
    // 268.8 on an axis of two decimals is filled up to 268.80; on one of none it stays 268.8 and
    // is not rounded to 269. 0.125 keeps its third decimal though the axis has two. The last
    // column is the text that rounding or padding to the axis alone would give.
    const struct { double value; int decimals; const char *shown; const char *notShown; } rows[] = {
        {269, 2, "269", "269.00"},          {1234, 2, "1,234", "1,234.00"}, {-15, 2, "-15", "-15.00"},
        {268.8, 2, "268.80", "269"},        {268.8, 0, "268.8", "269"},     {0.125, 2, "0.125", "0.13"},
        {1000.25, 1, "1,000.25", "1,000.3"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shown);
        for (const qint32 gallery : {GALLERY_BAR, GALLERY_LINES, GALLERY_PIE}) {
            // 7 and 9 are whole in each round, so the same chart also shows that a neighbour's
            // decimals do not spread to them.
            ChartModel model = threePoints(gallery, {row.value, 7, 9});
            model.typeFlags |= CT_SHOWVALUES;
            model.axes[AXIS_Y].decimals = row.decimals;
            ChartControl control;
            control.SetModel(model);
            const QStringList texts = drawnTexts(control);
            const QString shown = gallery == GALLERY_PIE ? QStringLiteral("一月 ") + QString::fromUtf8(row.shown)
                                                          : QString::fromUtf8(row.shown);
            const QString notShown = gallery == GALLERY_PIE ? QStringLiteral("一月 ") + QString::fromUtf8(row.notShown)
                                                             : QString::fromUtf8(row.notShown);
            // contains() compares whole texts of the list, so 269 is not found inside 269.00. That
            // is why the pie's expected text needs its point label in front, and why 268.80 does
            // not count as the unwanted 269.
            EXPECT_TRUE(texts.contains(shown)) << gallery << ": " << texts.join(u'|').toStdString();
            EXPECT_FALSE(texts.contains(notShown)) << gallery << ": " << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts.contains(gallery == GALLERY_PIE ? QStringLiteral("二月 7") : QStringLiteral("7")))
                << gallery << ": " << texts.join(u'|').toStdString();
        }
    }
}

TEST(ChartControl, MultipleColoursGiveEachPointOfALoneSeriesAColourOfItsOwn)
{
    ChartModel model = threePoints(GALLERY_BAR, {3, 5, 4});
    {
        ChartControl control;
        control.SetModel(model);
        auto *bars = qobject_cast<QBarSeries *>(control.chart()->series().value(0));
        ASSERT_NE(bars, nullptr);
        EXPECT_EQ(bars->count(), 1);
    }
    model.multipleColors = true;
    ChartControl control;
    control.SetModel(model);
    // One colour for each point takes one bar set for each point. Stacked, the three sets share
    // the category's full width, whereas side by side each bar would stand off its category's
    // middle. QBarSeries and QStackedBarSeries are siblings in Qt, so the cast accepts no ordinary
    // bar series.
    auto *stacked = qobject_cast<QStackedBarSeries *>(control.chart()->series().value(0));
    ASSERT_NE(stacked, nullptr);
    ASSERT_EQ(stacked->count(), 3);
    QSet<QRgb> colours;
    for (qsizetype p = 0; p < 3; ++p) {
        QBarSet *set = stacked->barSets().at(p);
        colours.insert(set->color().rgb());
        // Each set holds its own point and nothing at the others.
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_EQ(set->at(i), i == p ? model.series[0].values[i].value() : 0.0) << p << " " << i;
    }
    EXPECT_EQ(colours.size(), 3);

    // Two bar series keep one colour each: the switch is for a lone series.
    model.series.append(model.series.first());
    // The same control is given one model after another, so value(0) is also a check that the
    // series drawn before are gone.
    control.SetModel(model);
    EXPECT_NE(qobject_cast<QBarSeries *>(control.chart()->series().value(0)), nullptr);

    // A line's points get their colours as markers.
    ChartModel lines = threePoints(GALLERY_LINES, {3, 5, 4});
    lines.multipleColors = true;
    control.SetModel(lines);
    auto *line = qobject_cast<QLineSeries *>(control.chart()->series().value(0));
    ASSERT_NE(line, nullptr);
    QSet<QRgb> markers;
    // A point without a colour of its own gives an invalid QColor here, and those all have the
    // same rgb; the set would then hold fewer than three entries.
    for (int i = 0; i < 3; ++i)
        markers.insert(line->pointConfiguration(i).value(QXYSeries::PointConfiguration::Color).value<QColor>().rgb());
    EXPECT_EQ(markers.size(), 3);
    control.resize(500, 300);
    control.grab().save(QDir(pictureFolder()).filePath(QStringLiteral("chart-multiple-colours.png")));
}

TEST(ChartControl, ScaleSettingsAndShowZeroOfTheSecondValueAxis)
{
    // With values below zero throughout, whether the axis reaches up to 0 depends on the show-zero
    // switch, which is off in this model.
    ChartModel model = threePoints(GALLERY_BAR, {-200, -150, -100});
    // The right title is all that is set for the second axis, and it is enough to have that axis
    // shown.
    model.titles[TITLE_RIGHT] = QStringLiteral("第二轴");
    {
        ChartControl control;
        control.SetModel(model);
        QValueAxis *y = valueAxis(control, Qt::AlignLeft);
        QValueAxis *y2 = valueAxis(control, Qt::AlignRight);
        ASSERT_NE(y, nullptr);
        ASSERT_NE(y2, nullptr);
        EXPECT_LT(y->max(), 0);
        // Without its switch the second axis follows the first.
        EXPECT_EQ(y2->max(), y->max());
    }
    model.axes[AXIS_Y2].showZero = true;
    {
        ChartControl control;
        control.SetModel(model);
        QValueAxis *y = valueAxis(control, Qt::AlignLeft);
        QValueAxis *y2 = valueAxis(control, Qt::AlignRight);
        EXPECT_LT(y->max(), 0);
        // The switch belongs to one axis alone: the second now reaches 0 or more while the first
        // still ends below it. The lower end stays shared.
        EXPECT_GE(y2->max(), 0);
        EXPECT_EQ(y2->min(), y->min());
    }
    // Scale settings of their own, when the upper is above the lower.
    model.axes[AXIS_Y].scaleMin = -500;
    model.axes[AXIS_Y].scaleMax = 100;
    model.axes[AXIS_Y2].scaleMin = -10;
    model.axes[AXIS_Y2].scaleMax = 10;
    {
        ChartControl control;
        control.SetModel(model);
        QValueAxis *y = valueAxis(control, Qt::AlignLeft);
        QValueAxis *y2 = valueAxis(control, Qt::AlignRight);
        EXPECT_EQ(y->min(), -500);
        EXPECT_EQ(y->max(), 100);
        EXPECT_EQ(y2->min(), -10);
        EXPECT_EQ(y2->max(), 10);
    }
    // Both ends are now -500, so the upper is no longer above the lower and the pair is no range.
    // The values end at -100, and the upper end of 100 set before must not be left over.
    model.axes[AXIS_Y].scaleMax = model.axes[AXIS_Y].scaleMin;
    ChartControl control;
    control.SetModel(model);
    EXPECT_LT(valueAxis(control, Qt::AlignLeft)->max(), 0);
}

TEST(ChartControl, TheLegendBoxIsAtLeastItsWidthBesideThePlot)
{
    ChartModel model = threePoints(GALLERY_BAR, {3, 5, 4});
    model.legendBox.visible = true;
    model.legendBox.width = 180;
    // The width counts where the legend stands beside the plot, left or right. On top a least
    // width of 180 would have no such meaning, so -1 marks the dock where it must not be applied.
    for (const auto &[dock, least] : {std::pair{DOCK_RIGHT, 180.0}, std::pair{DOCK_LEFT, 180.0}, std::pair{DOCK_TOP, -1.0}}) {
        model.legendBox.dock = dock;
        ChartControl control;
        control.SetModel(model);
        if (least > 0) {
            EXPECT_EQ(control.chart()->legend()->minimumWidth(), least) << dock;
        } else {
            EXPECT_LT(control.chart()->legend()->minimumWidth(), 180.0) << dock;
        }
    }
}

TEST(ChartControl, ClearDataEmptiesTheChart)
{
    ChartControl control;
    control.SetModel(read(kIncomeConfig.arg(QStringLiteral("BAR")), kIncomeData));
    control.ClearData();
    EXPECT_TRUE(control.chart()->series().isEmpty());
    // The model is emptied along with the drawing, so a later question to the control does not
    // answer with data no longer shown.
    EXPECT_FALSE(control.Model().HasData());
}

} // namespace

// The chart's page set-up opens on the workstation's kept paper and orientation, on a queue whose
// own default paper is another, and keeps them when accepted unchanged.
TEST(ChartControl, PageSetupOpensOnTheKeptPaperAndKeepsIt)
{
    PELK_REQUIRE_PRINT_QUEUES();
    // Plays the part of the workstation's kept choice: A5 landscape on the queue PDF2. Neither is
    // the usual default, so a dialog that ignored the choice would be noticed.
    pelk::report::setPrinterChoice([](QPrinter &printer) {
        printer.setPrinterName(QStringLiteral("PDF2"));
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Landscape);
        return QString();
    });
    ChartControl chart;
    // -1 is no page size of Qt's, so if the dialog or its paper box is not found, the comparison
    // with A5 fails.
    int shownPaper = -1;
    bool shownLandscape = false;
    // PageSetup returns only when its modal dialog is closed, so the answer has to be queued
    // before the call. The timer fires once the dialog's own event loop runs, while the locals it
    // refers to are still alive.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *paper = dialog->findChild<QComboBox *>(QStringLiteral("paper")))
            shownPaper = paper->currentData().toInt();
        if (auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape")))
            shownLandscape = landscape->isChecked();
        // Accepted with nothing changed, so what the chart keeps afterwards is what the dialog
        // opened with.
        dialog->accept();
    });
    const bool accepted = chart.PageSetup(nullptr);
    // The choice outlives this test's chart, so it is taken back before the checks and later tests
    // do not inherit PDF2 and A5.
    pelk::report::setPrinterChoice({});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(shownPaper, int(QPageSize::A5));
    EXPECT_TRUE(shownLandscape);
    EXPECT_EQ(chart.PageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(chart.PageLayout().orientation(), QPageLayout::Landscape);
}
