// SPDX-License-Identifier: GPL-3.0-or-later
#include "XTPUtils.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

#include <initializer_list>

namespace XTPUtils {

namespace {

// Turns a skin's theme names into numbers and those numbers into widget settings. Each Get
// function passes its own table and fallback to lookUp; the caller then hands the number to the
// Apply function of the same kind. The colour functions choose a Look and leave the palette to
// applyLook, while ApplyTabAppearance sets tab shape and document mode instead. Nothing is
// remembered between calls, so a new skin takes effect only when the Apply functions run again.
struct NameRow
{
    // Refers to an array without owning it, so a table is good only within the call that spells it
    // out; don't store rows.
    std::initializer_list<const char16_t *> names;
    qint32 value;
};

// The first row naming the text wins; the fallback answers every other text. Skins keep spellings
// that are not obvious ("propertypageflag", "o2k3" but not "o2003" for the command bars): only the
// spellings listed are accepted.
qint32 lookUp(const QString &sName, std::initializer_list<NameRow> rows, qint32 fallback)
{
    // Only the incoming name is lowered, so a table spelling with a capital letter could not
    // match.
    const QString name = sName.toLower();
    for (const NameRow &row : rows) {
        for (const char16_t *candidate : row.names) {
            if (name == QStringView(candidate))
                return row.value;
        }
    }
    return fallback;
}

// Platform stands for having no preset; the other values each have a row of colours in colorsOf.
enum Look { Platform, Classic, Light, Luna, Blue, White };

struct LookColors
{
    QColor face;
    QColor highlight;
    QColor highlightedText;
};

// There is no default label, so a compiler can warn when a new Look lacks its case.
LookColors colorsOf(Look look)
{
    switch (look) {
    case Classic:
        return {QColor(0xD4, 0xD0, 0xC8), QColor(0x0A, 0x24, 0x6A), QColor(Qt::white)};
    case Light:
        return {QColor(0xF5, 0xF4, 0xF0), QColor(0xC1, 0xD2, 0xEE), QColor(Qt::black)};
    case Luna:
        return {QColor(0xEC, 0xE9, 0xD8), QColor(0x31, 0x6A, 0xC5), QColor(Qt::white)};
    case Blue:
        return {QColor(0xC4, 0xDA, 0xFA), QColor(0xFF, 0xEE, 0xC2), QColor(Qt::black)};
    case White:
        return {QColor(Qt::white), QColor(0x33, 0x99, 0xFF), QColor(Qt::white)};
    case Platform:
        break;
    }
    // Platform ends here with three invalid colours, which is why applyLook handles it before
    // asking.
    return {};
}

void applyLook(QWidget *widget, Look look)
{
    if (!widget)
        return;
    if (look == Platform) {
        // An empty palette drops what an earlier skin set, so the style's colours return.
        widget->setPalette(QPalette());
        return;
    }
    const LookColors colors = colorsOf(look);
    // Starting from the current palette keeps the other roles. Each preset writes the same four
    // roles, so going from Blue to White leaves no blue behind.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colors.face);
    palette.setColor(QPalette::Button, colors.face);
    palette.setColor(QPalette::Highlight, colors.highlight);
    palette.setColor(QPalette::HighlightedText, colors.highlightedText);
    widget->setPalette(palette);
}

} // namespace

// For example, "O2K3" is lowered to "o2k3" and gives 2, which ApplyCommandBarsTheme shows as Blue;
// "o2003" is not listed here and gives 3, the platform look.
qint32 GetCommandBarsTheme(const QString &sTheme)
{
    return lookUp(sTheme,
                  {
                      {{u"winxp", u"xp"}, 3},
                      {{u"office2000", u"o2k"}, 0},
                      {{u"office2003", u"o2k3"}, 2},
                      {{u"officexp", u"oxp"}, 1},
                      {{u"whidbey"}, 4},
                  },
                  3);
}

// An unknown name gives 5, so it ends in rounded tabs with document mode, whereas an unknown
// number passed straight to ApplyTabAppearance gives framed tabs.
qint32 GetTabAppearance(const QString &sTheme)
{
    return lookUp(sTheme,
                  {
                      {{u"excel"}, 7},
                      {{u"flat"}, 6},
                      {{u"propertypage", u"ppg"}, 0},
                      {{u"propertypage2003", u"ppg2003", u"ppg2k3"}, 3},
                      {{u"propertypageflag", u"ppgflat"}, 2},
                      {{u"propertypageselected", u"ppgsel"}, 1},
                      {{u"button"}, 4},
                      {{u"visio"}, 8},
                      {{u"visualstudio", u"vs"}, 5},
                      {{u"visualstudio2005", u"vs2005", u"vs2k5"}, 9},
                  },
                  5);
}

// The values are not combined as bits: ApplyTabColor compares the whole number, so 6 would match
// neither 2 nor 4.
qint32 GetTabColor(const QString &sColor)
{
    return lookUp(sColor,
                  {
                      {{u"office2003", u"o2003", u"o2k3"}, 4},
                      {{u"whidbey"}, 16},
                      {{u"winxp", u"xp"}, 8},
                      {{u"visualstudio", u"vs"}, 2},
                      {{u"default", u"def"}, 1},
                  },
                  1);
}

// The fallback 2 has no case of its own in ApplyReportColumnStyle and so reaches the platform
// look.
qint32 GetReportColumnStyle(const QString &sStyle)
{
    return lookUp(sStyle,
                  {
                      {{u"office2003", u"o2003", u"o2k3"}, 3},
                      {{u"flat"}, 1},
                      {{u"shaded"}, 0},
                      {{u"explorer"}, 2},
                  },
                  2);
}

// Numbers are not shared between tables: "office2003" is 12 here, 3 for report columns, 4 for tab
// colours and 2 for command bars. Passing one to another kind's Apply function picks a different
// look.
qint32 GetTaskPanelTheme(const QString &sTheme)
{
    return lookUp(sTheme,
                  {
                      {{u"office2003", u"o2003", u"o2k3"}, 12},
                      {{u"xp", u"winxp"}, 2},
                      {{u"office2000", u"o2k"}, 0},
                      {{u"toolbox"}, 7},
                      {{u"listview"}, 9},
                      {{u"listviewxp"}, 10},
                      {{u"officexp"}, 4},
                      {{u"office2007", u"o2007", u"o2k7"}, 13},
                  },
                  7);
}

// A null widget needs no check here, because applyLook returns on it.
void ApplyCommandBarsTheme(QWidget *cBars, qint32 nTheme)
{
    switch (nTheme) {
    case 0:
        return applyLook(cBars, Classic);
    case 1:
    case 4:
        return applyLook(cBars, Light);
    case 2:
        return applyLook(cBars, Blue);
    default:
        return applyLook(cBars, Platform);
    }
}

// Every branch sets both shape and document mode, so nothing remains of the earlier appearance:
// going from 7 to 5 turns triangular framed tabs into rounded ones without a frame.
void ApplyTabAppearance(QTabWidget *tab, qint32 nAppearance)
{
    if (!tab)
        return;
    switch (nAppearance) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 9:
        tab->setTabShape(QTabWidget::Rounded);
        tab->setDocumentMode(true);
        break;
    case 7:
        tab->setTabShape(QTabWidget::Triangular);
        tab->setDocumentMode(false);
        break;
    case 8:
        tab->setTabShape(QTabWidget::Triangular);
        tab->setDocumentMode(true);
        break;
    default:
        tab->setTabShape(QTabWidget::Rounded);
        tab->setDocumentMode(false);
        break;
    }
}

void ApplyTabColor(QTabWidget *tab, qint32 nColor)
{
    // Checked here as well as in applyLook, since tabBar() is called on the pointer first.
    if (!tab)
        return;
    switch (nColor) {
    case 2:
        return applyLook(tab->tabBar(), Classic);
    case 4:
        return applyLook(tab->tabBar(), Blue);
    case 8:
        return applyLook(tab->tabBar(), Luna);
    case 16:
        return applyLook(tab->tabBar(), Light);
    default:
        return applyLook(tab->tabBar(), Platform);
    }
}

void ApplyReportColumnStyle(QHeaderView *hdr, qint32 nStyle)
{
    switch (nStyle) {
    case 0:
        return applyLook(hdr, Classic);
    case 1:
        return applyLook(hdr, White);
    case 3:
        return applyLook(hdr, Blue);
    default:
        return applyLook(hdr, Platform);
    }
}

// "ListViewXP" gives 10 and so White; an unknown name gives 7, which falls to the default and
// removes the colours of an earlier skin.
void ApplyTaskPanelTheme(QWidget *cPanel, qint32 nTheme)
{
    switch (nTheme) {
    case 0:
        return applyLook(cPanel, Classic);
    case 2:
        return applyLook(cPanel, Luna);
    case 4:
        return applyLook(cPanel, Light);
    case 9:
    case 10:
        return applyLook(cPanel, White);
    case 12:
    case 13:
        return applyLook(cPanel, Blue);
    default:
        return applyLook(cPanel, Platform);
    }
}

} // namespace XTPUtils
