// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtilsUi.h"

#include <QtCore/QString>

class QWidget;

// The calculator module's procedures that work on widgets. A text box's number format is its
// dynamic property "Tag" (empty: the box takes any key).
namespace mduMain {

// Start-up: shows the calculator window, which deletes itself when closed. An error is shown in an
// error box titled "错误" and answers false.
bool Main();

// The key filter of a number box, for one typed character code (Enter 13, line feed 10 from
// Ctrl+Enter, Backspace 8, Ctrl+letter 1 to 26, otherwise the character). A swallowed key is set to
// 0. Enter and line feed are swallowed and move the focus on as Tab does (answer true). A box with
// a format takes digits, Backspace and one decimal point, and only as many digits before and after
// the point as the format has characters there; a passing key answers true. Unlike the shared
// filter it refuses a minus (amounts are never negative) and every Ctrl+letter, the clipboard's
// included. Other controls, and boxes without a
// format, are not filtered (answer false).
bool FilterTextBoxNumberKey(qint32 &KeyAscii, QWidget *ctl);

// Writes the number into the box in the box's format, as the shared procedure does.
using ::ThisUtils::SetTextBoxNumber;

// Opens a web address (http or https) in the desktop's browser; anything else is refused. sFolder
// is accepted for the callers' sake and has no meaning for a web address. True when the desktop
// took the address.
bool ShellOpen(const QString &sFile, const QString &sFolder);

} // namespace mduMain
