// SPDX-License-Identifier: GPL-3.0-or-later
#include "XTPUtils.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using NameTable = qint32 (*)(const QString &);

// One row: a table's lookup function, a name to ask it for and the number it must answer.
struct NameCase
{
    // The function's name as text, for the failure message only.
    const char *table;
    NameTable lookUp;
    const char *name;
    qint32 value;
};

// Fills the first two fields of a NameCase at once: TABLE(GetTabColor) becomes "GetTabColor",
// &XTPUtils::GetTabColor. This keeps the printed name and the function called from drifting apart.
#define TABLE(f) #f, &XTPUtils::f

// Upper and lower case do not matter ("VS2005" and "Whidbey" are found). An empty or unknown name
// gets the table's fallback: 3 for the command bars, 5 for the tab appearance, 1 for the tab
// colour, 2 for the report columns and 7 for the task panel. The numbers belong to their own
// table: "office2003" is 2 for the command bars but 12 for the task panel.
const std::vector<NameCase> kNameCases = {
    {TABLE(GetCommandBarsTheme), "winxp", 3},
    {TABLE(GetCommandBarsTheme), "xp", 3},
    {TABLE(GetCommandBarsTheme), "office2000", 0},
    {TABLE(GetCommandBarsTheme), "o2k", 0},
    {TABLE(GetCommandBarsTheme), "OFFICE2003", 2},
    {TABLE(GetCommandBarsTheme), "o2k3", 2},
    {TABLE(GetCommandBarsTheme), "o2003", 3}, // not a spelling of this table
    {TABLE(GetCommandBarsTheme), "officexp", 1},
    {TABLE(GetCommandBarsTheme), "oxp", 1},
    {TABLE(GetCommandBarsTheme), "Whidbey", 4},
    {TABLE(GetCommandBarsTheme), "", 3},

    {TABLE(GetTabAppearance), "excel", 7},
    {TABLE(GetTabAppearance), "flat", 6},
    {TABLE(GetTabAppearance), "propertypage", 0},
    {TABLE(GetTabAppearance), "ppg", 0},
    {TABLE(GetTabAppearance), "propertypage2003", 3},
    {TABLE(GetTabAppearance), "ppg2003", 3},
    {TABLE(GetTabAppearance), "ppg2k3", 3},
    {TABLE(GetTabAppearance), "propertypageflag", 2},
    {TABLE(GetTabAppearance), "ppgflat", 2},
    {TABLE(GetTabAppearance), "propertypageflat", 5}, // only the table's spelling counts
    {TABLE(GetTabAppearance), "propertypageselected", 1},
    {TABLE(GetTabAppearance), "ppgsel", 1},
    {TABLE(GetTabAppearance), "button", 4},
    {TABLE(GetTabAppearance), "visio", 8},
    {TABLE(GetTabAppearance), "visualstudio", 5},
    {TABLE(GetTabAppearance), "vs", 5},
    {TABLE(GetTabAppearance), "visualstudio2005", 9},
    {TABLE(GetTabAppearance), "VS2005", 9},
    {TABLE(GetTabAppearance), "vs2k5", 9},
    {TABLE(GetTabAppearance), "", 5},

    {TABLE(GetTabColor), "Office2003", 4},
    {TABLE(GetTabColor), "o2003", 4},
    {TABLE(GetTabColor), "o2k3", 4},
    {TABLE(GetTabColor), "whidbey", 16},
    {TABLE(GetTabColor), "winxp", 8},
    {TABLE(GetTabColor), "xp", 8},
    {TABLE(GetTabColor), "visualstudio", 2},
    {TABLE(GetTabColor), "vs", 2},
    {TABLE(GetTabColor), "default", 1},
    {TABLE(GetTabColor), "def", 1},
    {TABLE(GetTabColor), "pink", 1},
    {TABLE(GetTabColor), "", 1},

    {TABLE(GetReportColumnStyle), "OFFICE2003", 3},
    {TABLE(GetReportColumnStyle), "o2003", 3},
    {TABLE(GetReportColumnStyle), "o2k3", 3},
    {TABLE(GetReportColumnStyle), "flat", 1},
    {TABLE(GetReportColumnStyle), "shaded", 0},
    {TABLE(GetReportColumnStyle), "explorer", 2},
    {TABLE(GetReportColumnStyle), "", 2},

    {TABLE(GetTaskPanelTheme), "OFFICE2003", 12},
    {TABLE(GetTaskPanelTheme), "o2003", 12},
    {TABLE(GetTaskPanelTheme), "o2k3", 12},
    {TABLE(GetTaskPanelTheme), "xp", 2},
    {TABLE(GetTaskPanelTheme), "winxp", 2},
    {TABLE(GetTaskPanelTheme), "office2000", 0},
    {TABLE(GetTaskPanelTheme), "o2k", 0},
    {TABLE(GetTaskPanelTheme), "toolbox", 7},
    {TABLE(GetTaskPanelTheme), "listview", 9},
    {TABLE(GetTaskPanelTheme), "listviewxp", 10},
    {TABLE(GetTaskPanelTheme), "officexp", 4},
    {TABLE(GetTaskPanelTheme), "oxp", 7}, // "officexp" only
    {TABLE(GetTaskPanelTheme), "office2007", 13},
    {TABLE(GetTaskPanelTheme), "o2007", 13},
    {TABLE(GetTaskPanelTheme), "o2k7", 13},
    {TABLE(GetTaskPanelTheme), "", 7},
};

#undef TABLE

// A preset's face colour; an invalid colour stands for the platform's own palette.
struct LookCase
{
    // Printed when the case fails.
    const char *what;
    qint32 value;
    QColor face;
};

// A default-constructed QColor is invalid and equals the one FaceOf returns for a widget without a
// palette of its own.
const QColor kPlatform;
// The expected faces are written out as numbers, so a changed preset colour shows up as a failure.
const QColor kClassic(0xD4, 0xD0, 0xC8);
const QColor kLight(0xF5, 0xF4, 0xF0);
const QColor kLuna(0xEC, 0xE9, 0xD8);
const QColor kBlue(0xC4, 0xDA, 0xFA);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The face the widget shows: its own palette's, or invalid when it follows the application's.
QColor FaceOf(const QWidget &widget)
{
    // Qt sets this attribute when a widget is given palette entries of its own and clears it when
    // it is given an empty palette, so it tells a reset widget from one that happens to have the
    // platform's colour.
    if (!widget.testAttribute(Qt::WA_SetPalette))
        return {};
    return widget.palette().color(QPalette::Button);
}

// Applies the cases in turn to one and the same widget. As apply is a plain function pointer, the
// lambdas passed in must not capture anything.
void CheckLooks(const std::vector<LookCase> &cases, QWidget &widget, void (*apply)(QWidget &, qint32))
{
    for (const LookCase &c : cases) {
        apply(widget, c.value);
        EXPECT_EQ(FaceOf(widget), c.face) << c.what;
        // A preset must colour the window background like the buttons. For the platform look there
        // is no fixed colour to compare with.
        if (c.face.isValid()) {
            EXPECT_EQ(widget.palette().color(QPalette::Window), c.face) << c.what;
        }
    }
}

} // namespace

TEST(XTPUtils, NameTablesAnswerTheirValueOrTheFallback)
{
    // The message reads like the call, for example GetTabColor("pink").
    for (const NameCase &c : kNameCases)
        EXPECT_EQ(c.lookUp(QString::fromLatin1(c.name)), c.value) << c.table << "(\"" << c.name << "\")";
}

TEST(XTPUtils, CommandBarThemesSetTheirPresetOnTheBars)
{
    QWidget bars;
    // Each case follows another, so a platform look must also drop what the one before set.
    const std::vector<LookCase> cases = {
        {"office2000", 0, kClassic}, {"winxp", 3, kPlatform}, {"office2003", 2, kBlue},
        {"officexp", 1, kLight},     {"whidbey", 4, kLight},  {"unknown", 42, kPlatform},
    };
    CheckLooks(cases, bars, [](QWidget &w, qint32 n) { XTPUtils::ApplyCommandBarsTheme(&w, n); });
    // The list ended on the platform look, so the theme is applied again here. LookCase holds only
    // the face, so the two highlight colours are checked apart.
    XTPUtils::ApplyCommandBarsTheme(&bars, 0);
    EXPECT_EQ(bars.palette().color(QPalette::Highlight), QColor(0x0A, 0x24, 0x6A));
    EXPECT_EQ(bars.palette().color(QPalette::HighlightedText), QColor(Qt::white));
}

TEST(XTPUtils, TaskPanelThemesSetTheirPresetOnThePanel)
{
    QWidget panel;
    // The value 1 is not among this table's themes, so it must give the platform look. It comes
    // after a coloured theme and therefore has something to drop.
    const std::vector<LookCase> cases = {
        {"office2000", 0, kClassic},  {"toolbox", 7, kPlatform},   {"winxp", 2, kLuna},
        {"officexp", 4, kLight},      {"listview", 9, kWhite},     {"listviewxp", 10, kWhite},
        {"office2003", 12, kBlue},    {"office2007", 13, kBlue},   {"unknown", 1, kPlatform},
    };
    CheckLooks(cases, panel, [](QWidget &w, qint32 n) { XTPUtils::ApplyTaskPanelTheme(&w, n); });
}

TEST(XTPUtils, ReportColumnStylesSetTheirPresetOnTheHeader)
{
    QHeaderView header(Qt::Horizontal);
    const std::vector<LookCase> cases = {
        {"shaded", 0, kClassic}, {"explorer", 2, kPlatform}, {"flat", 1, kWhite}, {"office2003", 3, kBlue},
    };
    // CheckLooks passes the widget on as a QWidget. Casting back is valid because it is the header
    // handed in below.
    CheckLooks(cases, header, [](QWidget &w, qint32 n) {
        XTPUtils::ApplyReportColumnStyle(static_cast<QHeaderView *>(&w), n);
    });
}

TEST(XTPUtils, TabColoursSetTheirPresetOnTheTabBar)
{
    QTabWidget tabs;
    const std::vector<LookCase> cases = {
        {"visualstudio", 2, kClassic}, {"default", 1, kPlatform}, {"office2003", 4, kBlue},
        {"winxp", 8, kLuna},           {"whidbey", 16, kLight},
    };
    // CheckLooks does not fit here: the function is given the tab widget, but the palette is set
    // on its tab bar.
    for (const LookCase &c : cases) {
        XTPUtils::ApplyTabColor(&tabs, c.value);
        EXPECT_EQ(FaceOf(*tabs.tabBar()), c.face) << c.what;
    }
}

TEST(XTPUtils, TabAppearancesChooseShapeAndDocumentMode)
{
    struct Case
    {
        // 0 to 9 are the values GetTabAppearance can answer; -1 is outside the table and gives the
        // plain look.
        qint32 value;
        QTabWidget::TabShape shape;
        bool documentMode;
    };
    const std::vector<Case> cases = {
        {0, QTabWidget::Rounded, false},    {1, QTabWidget::Rounded, false},   {2, QTabWidget::Rounded, true},
        {3, QTabWidget::Rounded, false},    {4, QTabWidget::Rounded, true},    {5, QTabWidget::Rounded, true},
        {6, QTabWidget::Rounded, true},     {7, QTabWidget::Triangular, false}, {8, QTabWidget::Triangular, true},
        {9, QTabWidget::Rounded, true},     {-1, QTabWidget::Rounded, false},
    };
    // Shared by all rows, so each value has to set both properties and not only the one it turns
    // on: 9 must go back from the triangular shape that 8 set, and -1 must switch off the document
    // mode left by 9.
    QTabWidget tabs;
    for (const Case &c : cases) {
        XTPUtils::ApplyTabAppearance(&tabs, c.value);
        EXPECT_EQ(tabs.tabShape(), c.shape) << c.value;
        EXPECT_EQ(tabs.documentMode(), c.documentMode) << c.value;
    }
}
