// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class QHeaderView;
class QTabWidget;
class QWidget;

// Theme names of a skin turned into the numbers of the user-interface look they select, and those
// numbers turned into Qt settings. A skin names a look ("office2003", short "o2k3"); the window that
// applies the skin asks for the number and hands it to the matching Apply procedure. Names compare
// in any letter case; an unknown or empty name gives the table's fallback, so a misspelt skin never
// fails.
//
// Qt has no themes of these names, so each number selects one of a few colour presets, set as the
// widget's palette (Window and Button for faces, Highlight and HighlightedText for hot items):
//   platform  no palette of its own (the style's colours)
//   classic   face #D4D0C8, highlight #0A246A with white text
//   light     face #F5F4F0, highlight #C1D2EE
//   luna      face #ECE9D8, highlight #316AC5 with white text
//   blue      face #C4DAFA, highlight #FFEEC2
//   white     face #FFFFFF, highlight #3399FF with white text
// Light highlights carry black text.
//   command bars   0 office2000 classic, 1 officexp light, 2 office2003 blue, 3 winxp platform,
//                  4 whidbey light
//   tab colour     1 default platform, 2 visualstudio classic, 4 office2003 blue, 8 winxp luna,
//                  16 whidbey light (on the tab bar)
//   report columns 0 shaded classic, 1 flat white, 2 explorer platform, 3 office2003 blue (on the
//                  header)
//   task panel     0 office2000 classic, 2 winxp luna, 4 officexp light, 7 toolbox platform,
//                  9 listview white, 10 listviewxp white, 12 office2003 blue, 13 office2007 blue
// Tab appearance sets the shape and the document mode of a tab widget:
//   0 propertypage, 1 propertypageselected, 3 propertypage2003: rounded tabs on a framed page;
//   2 propertypageflat, 4 button, 5 visualstudio, 6 flat, 9 visualstudio2005: rounded tabs without
//   a page frame (document mode); 7 excel, 8 visio: triangular tabs, framed for excel, not for visio.
// Numbers outside these lists take the platform look (and rounded, framed tabs).
namespace XTPUtils {

// "maintheme": the look of the main window's command bars. Fallback 3.
qint32 GetCommandBarsTheme(const QString &sTheme);
// "tabtheme": the appearance of tab controls. Fallback 5.
qint32 GetTabAppearance(const QString &sTheme);
// "tabcolor": the colour style of tab controls. Fallback 1.
qint32 GetTabColor(const QString &sColor);
// "rpttheme": the column style of report (list) headers. Fallback 2.
qint32 GetReportColumnStyle(const QString &sStyle);
// Option "theme" of "sidebar"/"general": the look of the side bar's task panel. Fallback 7.
qint32 GetTaskPanelTheme(const QString &sTheme);

// The widget (a menu bar, a tool bar, or the main window for all its bars) takes the preset of the
// command-bar theme; children without a palette of their own follow it.
void ApplyCommandBarsTheme(QWidget *cBars, qint32 nTheme);
void ApplyTabAppearance(QTabWidget *tab, qint32 nAppearance);
void ApplyTabColor(QTabWidget *tab, qint32 nColor);
void ApplyReportColumnStyle(QHeaderView *hdr, qint32 nStyle);
void ApplyTaskPanelTheme(QWidget *cPanel, qint32 nTheme);

} // namespace XTPUtils
