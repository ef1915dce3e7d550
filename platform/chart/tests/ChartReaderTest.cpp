// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration and data texts of the chart modules read into a chart model, without a widget.
#include "ChartReader.h"

#include <gtest/gtest.h>

using namespace pelk::chart;

namespace {

QString config(const QString &groups)
{
    return QStringLiteral("<chart>%1</chart>").arg(groups);
}

// The smallest group a configuration needs: without a named serie ApplyConfig fails, so tests
// about other settings add this one.
const QString oneSerie = QStringLiteral("<serie><col name='1' value='收入'/></serie>");

// Uses EXPECT_TRUE because a fatal ASSERT_ returns without a value and cannot stand in a function
// that returns one. A refused configuration is therefore reported, but the caller still gets the
// partly filled model.
ChartModel configured(const QString &groups, ChartReader::Options options = {})
{
    ChartModel model;
    ChartReader reader(options);
    EXPECT_TRUE(reader.ApplyConfig(model, config(groups))) << reader.LastError().toStdString();
    return model;
}

// CURVE and SPLINE share 3, as RADAR and POLAR share 11, so a gallery number does not lead back to
// one name. The whole trimmed name must match: "PIE CHART" falls back to 2 and does not count as
// PIE.
TEST(ChartReader, GalleryNamesTrimmedInAnyCaseAndBarOtherwise)
{
    const struct { const char *name; qint32 gallery; } rows[] = {
        {"LINES", 1}, {"BAR", 2}, {"CURVE", 3}, {"SPLINE", 3}, {"SCATTER", 4}, {"PIE", 5}, {"AREA", 6},
        {"PARETO", 7}, {"STEP", 8}, {"HILOWCLOSE", 9}, {"SURFACE", 10}, {"RADAR", 11}, {"POLAR", 11},
        {"CUBE", 12}, {"DOUGHNUT", 13}, {"PYRAMID", 14}, {"BUBBLE", 15}, {"OPENHILOWCLOSE", 16},
        {"CANDLESTICK", 17}, {"CONTOUR", 18}, {"CURVEAREA", 19}, {"GANTT", 20},
        {"  pie ", 5}, {"polar", 11}, {"Spline", 3}, {"", 2}, {"   ", 2}, {"HISTOGRAM", 2}, {"PIE CHART", 2},
        // A dotless capital I is no ASCII "I": no look-alike matches.
        {"P\u0130E", 2}};
    for (const auto &row : rows)
        EXPECT_EQ(ChartReader::GalleryType(QString::fromUtf8(row.name)), row.gallery) << row.name;
}

// Codes are trimmed and matched in either case like gallery names, and an unknown or empty one
// docks as R does, 515. "RIGHT" gets 515 through that fallback, not because its first letter is
// looked at.
TEST(ChartReader, LegendBoxDockCodes)
{
    const struct { const char *code; qint32 dock; } rows[] = {
        {"R", 515}, {"L", 513}, {"T", 256}, {"B", 258}, {"FI", 1028}, {"FL", 1029},
        {" l ", 513}, {"fi", 1028}, {"", 515}, {"X", 515}, {"RIGHT", 515}};
    for (const auto &row : rows)
        EXPECT_EQ(ChartReader::LegendBoxDock(QString::fromUtf8(row.code)), row.dock) << row.code;
}

// The digits are hexadecimal and their bytes are not reordered: "FF0000" is 0xFF0000, 16711680.
// Blanks are skipped, reading stops at the first other character ("12GG" gives 0x12), and at most
// eight digits count, so "123456789" loses its 9 and does not overflow.
TEST(ChartReader, ColourTextsAreWindowsColourValues)
{
    const struct { const char *text; quint32 value; } rows[] = {
        {"FF0000", 16711680u}, {"0000FF", 255u}, {"ff", 255u}, {"", 0u}, {"GG", 0u}, {"12GG", 0x12u},
        {" 00 FF 00", 0xFF00u}, {"FFFFFFFF", 0xFFFFFFFFu}, {"123456789", 0x12345678u}};
    for (const auto &row : rows)
        EXPECT_EQ(ChartReader::ColourOf(QString::fromUtf8(row.text)), row.value) << row.text;
}

// Blanks inside a number are skipped, so "1 2 3" is 123, but a comma ends it, so "1,200" is 1 and
// not 1200. Text without a leading number gives 0 and is no error.
TEST(ChartReader, NumberCellsReadTheirLeadingNumber)
{
    const struct { const char *text; double value; } rows[] = {
        {"12.5", 12.5}, {"1,200", 1}, {"1 2 3", 123}, {"-4", -4}, {"abc", 0}, {"", 0}, {"3e2", 300},
        {"7kg", 7}};
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(ChartReader::ValueOf(QString::fromUtf8(row.text)), row.value) << row.text;
}

// Unlike gallery names and dock codes, axis letters are neither trimmed nor folded in case, and an
// unknown one gives no value instead of a default. Callers can so tell "no axis" from a real one.
TEST(ChartReader, AxisLettersAreExact)
{
    EXPECT_EQ(ChartReader::AxisOf(QStringLiteral("X")), std::optional<qint32>(AXIS_X));
    EXPECT_EQ(ChartReader::AxisOf(QStringLiteral("X2")), std::optional<qint32>(AXIS_X2));
    EXPECT_EQ(ChartReader::AxisOf(QStringLiteral("Y")), std::optional<qint32>(AXIS_Y));
    EXPECT_EQ(ChartReader::AxisOf(QStringLiteral("Y2")), std::optional<qint32>(AXIS_Y2));
    for (const char *other : {"x", "y2 ", "", "Z"})
        EXPECT_FALSE(ChartReader::AxisOf(QString::fromLatin1(other)).has_value()) << other;
}

// The cut has a step in it: 81 characters stay whole, while 82 become 78 and two points, 80 in
// all. The top title gets a blank before each line feed and one at its end; the bottom title is
// left as it is.
TEST(ChartReader, TitlesCutLeftAndRightAndPadTheTop)
{
    const QString t81(81, u'案');
    const QString t82(82, u'案');
    EXPECT_EQ(ChartReader::TitleText(TITLE_LEFT, t81), t81);
    EXPECT_EQ(ChartReader::TitleText(TITLE_LEFT, t82), QString(78, u'案') + QStringLiteral(".."));
    EXPECT_EQ(ChartReader::TitleText(TITLE_RIGHT, t82), QString(78, u'案') + QStringLiteral(".."));
    EXPECT_EQ(ChartReader::TitleText(TITLE_TOP, QStringLiteral("A\nB")), QStringLiteral("A \nB "));
    EXPECT_EQ(ChartReader::TitleText(TITLE_LEFT, QStringLiteral("A\nB")), QStringLiteral("A\nB"));
    EXPECT_EQ(ChartReader::TitleText(TITLE_BOTTOM, QStringLiteral(" A\nB ")), QStringLiteral(" A\nB "));
}

// One configuration with each group, so that the groups are also seen not to disturb one another.
// Title names match in either case, as LEFT and top show.
TEST(ChartReader, ConfigurationSetsTitlesAxesKindFlagsAndSeries)
{
    const ChartModel model = configured(QStringLiteral(
        "<title><col name='LEFT' value='金额'/><col name='top' value='收入&#13;&#10;统计'/></title>"
        "<showzero><col name='y' value='-1'/><col name='y2' value='word'/></showzero>"
        "<decimal><col name='y' value='2'/><col name='y2' value='2'/><col name='x' value='1'/></decimal>"
        "<serie><col name='1' value='律师甲' type='lines' extra='4'/><col name='b' value='律师乙'/>"
        "<col name='' value='dropped'/></serie>"
        "<option><col name='charttype' type=' pie ' extra='8'/><col name='showtoolbar' value='1'/>"
        "<col name='showvalues' value='1'/><col name='multiplecolors' value='1'/></option>"));
    EXPECT_EQ(model.titles[TITLE_LEFT], QStringLiteral("金额"));
    // The line break is written as character references because an XML parser turns a literal one
    // in an attribute into blanks. The padding goes before the line feed only, so it lands between
    // \r and \n.
    EXPECT_EQ(model.titles[TITLE_TOP], QStringLiteral("收入\r \n统计 "));
    EXPECT_EQ(model.titles[TITLE_RIGHT], QString());
    EXPECT_EQ(model.axes[AXIS_Y].decimals, 2);
    EXPECT_EQ(model.axes[AXIS_Y2].decimals, 2);
    EXPECT_EQ(model.axes[AXIS_X].decimals, 1);
    // A number other than 0 switches the flag on, -1 included; a word such as "word" counts as off
    // and does not fail the configuration.
    EXPECT_TRUE(model.axes[AXIS_Y].showZero);
    EXPECT_FALSE(model.axes[AXIS_Y2].showZero);
    EXPECT_EQ(model.gallery, GALLERY_PIE);
    // The extra of charttype is combined with the bits the other options set and does not replace
    // them: 1024 + 2097152 + 8 = 2098184.
    EXPECT_EQ(model.typeFlags, 1024 + 2097152 + 8);
    EXPECT_TRUE(model.multipleColors);
    EXPECT_FALSE(model.scrollable);
    // Three cols were given, but the one with an empty name makes no serie. The name 'b' shows
    // that a name need not be a number.
    ASSERT_EQ(model.series.size(), 2);
    EXPECT_EQ(model.series[0].legend, QStringLiteral("律师甲"));
    EXPECT_EQ(model.series[0].gallery, GALLERY_LINES);
    EXPECT_EQ(model.series[0].flags, 4);
    EXPECT_EQ(model.series[1].legend, QStringLiteral("律师乙"));
    // A serie without a type becomes a bar, even though the chart itself is a pie; the chart's
    // gallery is not inherited.
    EXPECT_EQ(model.series[1].gallery, GALLERY_BAR);
    EXPECT_EQ(model.series[1].flags, 0);
}

// Gallery and flags behave differently when there is no option group: the area gallery set
// beforehand survives, while the flags go back to 0.
TEST(ChartReader, ChartTypeReadsOnlyItsTypeAndNoOptionKeepsTheGallery)
{
    ChartModel model;
    model.gallery = GALLERY_AREA;
    model.typeFlags = 1024;
    ChartReader reader;
    ASSERT_TRUE(reader.ApplyConfig(model, config(oneSerie)));
    EXPECT_EQ(model.gallery, GALLERY_AREA);
    EXPECT_EQ(model.typeFlags, 0);
    // The kind is given in value here, not in type. The charttype col is still found, its missing
    // type reads as an unknown name, and the chart turns to bars instead of staying an area.
    ASSERT_TRUE(reader.ApplyConfig(
        model, config(oneSerie + QStringLiteral("<option><col name='charttype' value='PIE'/></option>"))));
    EXPECT_EQ(model.gallery, GALLERY_BAR);
}

// The show option is numeric, so "2" shows the box and "yes" does not. The last row asks for the
// box with "1", but the reader was told not to apply it.
TEST(ChartReader, LegendBoxIsAnOptionOfTheReader)
{
    const QString options = QStringLiteral(
        "<option><col name='showserlegbox' value='%1'/><col name='serlegboxobjwidth' value='120'/>"
        "<col name='serlegboxobjdocked' value='b'/></option>");
    const struct { const char *show; bool apply; bool visible; } rows[] = {
        {"2", true, true}, {"yes", true, false}, {"0", true, false}, {"1", false, false}};
    for (const auto &row : rows) {
        const ChartModel model = configured(oneSerie + options.arg(QLatin1String(row.show)),
                                            ChartReader::Options{row.apply});
        EXPECT_EQ(model.legendBox.visible, row.visible) << row.show;
        // Width and dock count only for a visible box. A hidden one keeps 0 and DOCK_RIGHT
        // although the configuration names 120 and b.
        EXPECT_EQ(model.legendBox.width, row.visible ? 120 : 0) << row.show;
        EXPECT_EQ(model.legendBox.dock, row.visible ? DOCK_BOTTOM : DOCK_RIGHT) << row.show;
    }
}

// A missing name and a blank one are both skipped, which leaves no serie. Decimals must fit a
// signed 16-bit number, at most 32767, so 40000 overflows. The last row relies on the reader's
// default options reading the legend box, since its width is what fails.
TEST(ChartReader, MalformedConfigurationsFailWithTheirTexts)
{
    const struct { const char *name; QString xml; QString error; } rows[] = {
        {"empty", QString(), QStringLiteral("Invalid Chart Configuration data.")},
        {"not xml", QStringLiteral("<chart><serie>"), QStringLiteral("Invalid Chart Configuration data.")},
        {"no serie", config(QStringLiteral("<title><col name='top' value='案件'/></title>")),
         QStringLiteral("No Serie defined for this chart.")},
        {"unnamed cols", config(QStringLiteral("<serie><col value='a'/><col name=' ' value='b'/></serie>")),
         QStringLiteral("No Serie defined for this chart.")},
        {"decimals past 16 bits", config(oneSerie + QStringLiteral("<decimal><col name='y' value='40000'/></decimal>")),
         QStringLiteral("溢出")},
        {"legend width no number",
         config(oneSerie + QStringLiteral("<option><col name='showserlegbox' value='1'/>"
                                          "<col name='serlegboxobjwidth' value='wide'/></option>")),
         QStringLiteral("类型不匹配")}};
    for (const auto &row : rows) {
        ChartModel model;
        ChartReader reader;
        EXPECT_FALSE(reader.ApplyConfig(model, row.xml)) << row.name;
        EXPECT_EQ(reader.LastError(), row.error) << row.name;
    }
}

// A failure does not roll back. The titles are applied before the missing serie is noticed, so the
// new title stays, while the series and point labels are already emptied.
TEST(ChartReader, FailedConfigurationKeepsWhatItAppliedAndEmptiesTheData)
{
    ChartModel model = configured(oneSerie);
    ChartReader reader;
    // Loads a point first; without it, the empty labels and the visible flag checked below would
    // prove nothing.
    ASSERT_TRUE(reader.ApplyData(model, QStringLiteral(
        "<chart><data id='point'><row index='1'><col name='label' value='一月'/><col name='1' value='3'/></row>"
        "</data></chart>")));
    ASSERT_TRUE(model.visible);
    EXPECT_FALSE(reader.ApplyConfig(model, config(QStringLiteral("<title><col name='top' value='新'/></title>"))));
    EXPECT_EQ(model.titles[TITLE_TOP], QStringLiteral("新 "));
    EXPECT_TRUE(model.series.isEmpty());
    EXPECT_TRUE(model.pointLabels.isEmpty());
    // The flag still holds what the last ApplyData set, so a visible model may have no points
    // after a failed configuration.
    EXPECT_TRUE(model.visible);
}

// Counts from 1 because a row with index 0 is a header and makes no point. One arg call replaces
// each %1, so row 3 has index 3, label 第3月 and value 3.
QString pointRows(int count)
{
    QString rows;
    for (int i = 1; i <= count; ++i)
        rows += QStringLiteral("<row index='%1'><col name='label' value='第%1月'/><col name='1' value='%1'/></row>").arg(i);
    return QStringLiteral("<data id='point'>%1</data>").arg(rows);
}

// Points follow the order of the rows, not their index: 9 comes before 2, and a row without an
// index counts too. Cells address series by position, so '1' is the serie configured as 'a', and
// '3' is ignored because there are only two.
TEST(ChartReader, DataFillsPointsByPositionAndSkipsEmptyCells)
{
    ChartModel model = configured(QStringLiteral("<serie><col name='a' value='甲'/><col name='b' value='乙'/></serie>"));
    ChartReader reader;
    ASSERT_TRUE(reader.ApplyData(model, QStringLiteral(
        "<chart><data id='point'><row index='0'><col name='label' value='header'/></row>"
        "<row index='9'><col name='label' value='张三'/><col name='1' value='10'/><col name='2' value=''/></row>"
        "<row index='2'><col name='LABEL' value='李四'/><col name='2' value='1 200'/><col name='3' value='7'/></row>"
        "<row><col name='1' value='1,5'/></row></data></chart>")))
        << reader.LastError().toStdString();
    EXPECT_EQ(model.pointLabels, QStringList({QStringLiteral("张三"), QStringLiteral("李四"), QString()}));
    ASSERT_EQ(model.series.size(), 2);
    // An empty or missing cell is a gap, not a 0, and keeps its place so that the values stay in
    // line with the labels. "1,5" reads as 1, since the comma ends the number.
    EXPECT_EQ(model.series[0].values, (QList<std::optional<double>>{10.0, std::nullopt, 1.0}));
    EXPECT_EQ(model.series[1].values, (QList<std::optional<double>>{std::nullopt, 1200.0, std::nullopt}));
    EXPECT_TRUE(model.visible);
    EXPECT_TRUE(model.HasData());
}

// Checks both sides of the limit: six labels stay level at 0, the seventh turns them to 90
// degrees.
TEST(ChartReader, LabelAngleTurnsAtSevenPoints)
{
    for (const auto &[count, angle] : {std::pair{6, 0}, std::pair{7, 90}, std::pair{1, 0}}) {
        ChartModel model = configured(oneSerie);
        ChartReader reader;
        ASSERT_TRUE(reader.ApplyData(model, QStringLiteral("<chart>%1</chart>").arg(pointRows(count))));
        EXPECT_EQ(model.PointCount(), count);
        EXPECT_EQ(model.axes[AXIS_X].labelAngle, angle) << count;
    }
}

TEST(ChartReader, ConfigurationTurnsTheFurtherAxisOptionOnAndDataLetsEveryAxisScaleItself)
{
    ChartModel model;
    // Starts from scales other than 0, so that the reset by the data can be told from values
    // nobody touched.
    for (ChartAxisState &axis : model.axes) {
        axis.scaleMin = -5;
        axis.scaleMax = 50;
    }
    ChartReader reader;
    ASSERT_TRUE(reader.ApplyConfig(model, config(QStringLiteral("<showzero><col name='y2' value='1'/></showzero>") + oneSerie)));
    for (qint32 axis : {AXIS_Y, AXIS_Y2, AXIS_X, AXIS_X2}) {
        EXPECT_TRUE(model.axes[axis].option) << axis;
        EXPECT_EQ(model.axes[axis].showZero, axis == AXIS_Y2) << axis;
        // The configuration leaves the scales as they were.
        EXPECT_EQ(model.axes[axis].scaleMax, 50) << axis;
    }
    // Data without points still resets them.
    ASSERT_TRUE(reader.ApplyData(model, QStringLiteral("<chart/>")));
    for (qint32 axis : {AXIS_Y, AXIS_Y2, AXIS_X, AXIS_X2}) {
        EXPECT_EQ(model.axes[axis].scaleMin, 0) << axis;
        EXPECT_EQ(model.axes[axis].scaleMax, 0) << axis;
    }
}

// Three ways to have no point: no data group, an empty one, and one whose only row is the header
// with index 0. The value 5 in that header must not count as data.
TEST(ChartReader, NoPointHidesTheChartButSucceeds)
{
    const QString texts[] = {
        QStringLiteral("<chart/>"),
        QStringLiteral("<chart><data id='point'/></chart>"),
        QStringLiteral("<chart><data id='point'><row index='0'><col name='1' value='5'/></row></data>"
                       "<data id='extratext'><row><col name='data' value=' 说明 '/></row></data></chart>")};
    for (const QString &text : texts) {
        ChartModel model = configured(oneSerie);
        ChartReader reader;
        EXPECT_TRUE(reader.ApplyData(model, text)) << text.toStdString();
        EXPECT_FALSE(model.visible) << text.toStdString();
        EXPECT_FALSE(model.HasData()) << text.toStdString();
    }
    ChartModel model = configured(oneSerie);
    ChartReader reader;
    ASSERT_TRUE(reader.ApplyData(model, texts[2]));
    // The extra text is read, and trimmed, even when the chart is hidden for want of points.
    EXPECT_EQ(model.extraText, QStringLiteral("说明"));
}

// The rows differ in what they leave out or misspell, since a missing col and an unreadable one
// are told apart.
TEST(ChartReader, StripsAndConstantLines)
{
    ChartModel model = configured(oneSerie);
    ChartReader reader;
    ASSERT_TRUE(reader.ApplyData(model, QStringLiteral(
        "<chart><data id='line'>"
        "<row><col name='label' value='12.50'/><col name='value' value='30'/><col name='color' value='FF0000'/>"
        "<col name='width' value='thick'/><col name='style' value='odd'/><col name='axis' value='Y2'/></row>"
        "<row><col name='label' value='目标'/><col name='value' value='5'/><col name='color' value=''/>"
        "<col name='axis' value='y'/></row>"
        "<row><col name='label' value='1'/><col name='width' value='3'/><col name='style' value='2'/></row></data>"
        "<data id='strip'><row><col name='fromvalue' value='1'/><col name='tovalue' value='2.5'/>"
        "<col name='color' value='00FF00'/><col name='axis' value='X2'/></row>"
        "<row><col name='axis' value='x'/></row></data></chart>")));
    ASSERT_EQ(model.lines.size(), 3);
    // The label goes through a number: "12.50" loses its last zero, and the word in the second row
    // ends up as "0".
    EXPECT_EQ(model.lines[0].label, QStringLiteral("12.5"));
    EXPECT_EQ(model.lines[0].value, 30);
    EXPECT_EQ(model.lines[0].color, std::optional<quint32>(0xFF0000));
    // A width that is no number becomes 1 and an unreadable style 0. This is more lenient than the
    // configuration's legend width, where a word is an error.
    EXPECT_EQ(model.lines[0].width, std::optional<qint32>(1));
    EXPECT_EQ(model.lines[0].style, std::optional<qint32>(0));
    EXPECT_EQ(model.lines[0].axis, std::optional<qint32>(AXIS_Y2));
    EXPECT_EQ(model.lines[1].label, QStringLiteral("0"));
    // An empty colour is present and reads as 0, while the third row has no color col and so no
    // value at all.
    EXPECT_EQ(model.lines[1].color, std::optional<quint32>(0));
    EXPECT_FALSE(model.lines[1].width.has_value());
    // The lower-case y matches no axis, so the line is kept without one.
    EXPECT_FALSE(model.lines[1].axis.has_value());
    EXPECT_FALSE(model.lines[2].color.has_value());
    EXPECT_EQ(model.lines[2].width, std::optional<qint32>(3));
    EXPECT_EQ(model.lines[2].style, std::optional<qint32>(2));
    ASSERT_EQ(model.strips.size(), 2);
    EXPECT_EQ(model.strips[0].from, 1);
    EXPECT_EQ(model.strips[0].to, 2.5);
    EXPECT_EQ(model.strips[0].color, 0xFF00u);
    EXPECT_EQ(model.strips[0].axis, std::optional<qint32>(AXIS_X2));
    // A strip's colour is no optional, so a missing col gives 0 here, where a line would have no
    // value.
    EXPECT_EQ(model.strips[1].color, 0u);
    EXPECT_FALSE(model.strips[1].axis.has_value());
}

// Data titles go through the same padding as configured ones, hence the trailing blank. Left and
// bottom are not named in the data and must keep the configured texts.
TEST(ChartReader, DataTitlesReplaceOnlyThoseNamed)
{
    ChartModel model = configured(oneSerie + QStringLiteral(
        "<title><col name='left' value='左'/><col name='top' value='上'/><col name='bottom' value='下'/></title>"));
    ChartReader reader;
    ASSERT_TRUE(reader.ApplyData(model, QStringLiteral("<chart><title><col name='top' value='新标题'/></title></chart>")));
    EXPECT_EQ(model.titles[TITLE_TOP], QStringLiteral("新标题 "));
    EXPECT_EQ(model.titles[TITLE_LEFT], QStringLiteral("左"));
    EXPECT_EQ(model.titles[TITLE_BOTTOM], QStringLiteral("下"));
}

// Text that cannot be parsed has its own message, different from the configuration's "Invalid
// Chart Configuration data."
TEST(ChartReader, MalformedDataFails)
{
    for (const QString &text : {QString(), QStringLiteral("<chart>"), QStringLiteral("not xml")}) {
        ChartModel model = configured(oneSerie);
        ChartReader reader;
        EXPECT_FALSE(reader.ApplyData(model, text));
        EXPECT_EQ(reader.LastError(), QStringLiteral("Invalid Chart data."));
    }
    ChartModel model = configured(oneSerie);
    ChartReader reader;
    // A number too large is not forgiven as a word is: 70000 does not fit 16 bits and fails the
    // whole call, whereas "thick" would have become 1.
    EXPECT_FALSE(reader.ApplyData(model, QStringLiteral(
        "<chart><data id='line'><row><col name='width' value='70000'/></row></data></chart>")));
    EXPECT_EQ(reader.LastError(), QStringLiteral("溢出"));
}

} // namespace
