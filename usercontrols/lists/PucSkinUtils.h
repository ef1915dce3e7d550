// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

class IPelkSkin;
class PucListView;

// What the lists share of a skin: its numbers, its colours and the grid colour set (the header look
// of its report theme is XTPUtils').
namespace PucSkinUtils {

// A colour number (red + 256 green + 65536 blue); hexadecimal 80000000 plus an index names the
// platform's colour of that index, taken from the application's palette.
PELK_USER_CTRL_EXPORT QColor ColorOf(qint32 nColor);


// The skin's grid colours (section "puc", group "colorset": "gridlinecolor", "SelectedRowBackColor",
// "SelectedRowForeColor", "HighlightBackColor", "HighlightForeColor") on the view. Each option the
// skin gives a value sets its colour; a missing or empty option keeps the view's default colour.
PELK_USER_CTRL_EXPORT void ApplyReportColorSet(IPelkSkin *cISkin, PucListView *cView);

// An image strip of square pictures side by side (the side is the file's height) cut into the view's
// icon store: the n-th picture gets the n-th id, through AddPicture (so the view's mask colour applies).
// Pictures the strip is too short for are not added. Answers how many were added; 0 for an empty name
// or a file that cannot be read. A strip is decoded once a process, and again when its file changes.
PELK_USER_CTRL_EXPORT qint32 AddPictureStrip(PucListView *cView, const QString &sFile, const QList<qint32> &cIconIDs);

} // namespace PucSkinUtils
