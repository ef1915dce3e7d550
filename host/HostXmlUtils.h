// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "XmlUtils.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class IPelkSkin;
class QWidget;

// The host's copy of the XML procedures: the shared module plus the host's own.
namespace phost::XmlUtils {

using namespace ::XmlUtils;

// The UTF-8 encoding of the text (empty for the empty text).
QByteArray StrToUtf8Bytes(const QString &sText);

// Gives frm the skin's colour set: its background the number of option "backcolor" of
// "main"/"colorset", check boxes, group boxes, frames and picture boxes the number of "tabbackcolor"
// (picture boxes also lose their frame), tab controls that colour on their headers and splitters the
// background colour. An option the skin cannot answer is white. Colours are numbers in the skin's
// 0xBBGGRR form. A widget's control type is its dynamic property "ControlType" when set, otherwise
// follows from its class (QCheckBox "CheckBox", QGroupBox "GroupBox", QFrame "Frame", QTabWidget
// "TabControl", QSplitter "SSSplitter"); other widgets are left alone. Failures reach the caller.
void ApplyColorSet(IPelkSkin *cSkin, QWidget *frm);
// The same colours for a part added to a form that has its colour set: the part itself and the
// controls within it, by their control types; the form's background is left as it is.
void ApplyColorSetToPart(IPelkSkin *cSkin, QWidget *part);

} // namespace phost::XmlUtils
