// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdsThisUtils.h"
#include "ThisUtilsUi.h"

class PdsUpDown;
class QLineEdit;
class QWidget;

// The service's procedures that work on widgets. A numeric text box keeps its number format in its
// dynamic property "Tag" ("###": up to three digits before a point, none after).
namespace pds::ThisUtils {

// Selects the whole text of the box, and gives it the focus with bSetFocus. Errors are ignored.
void SelectTextBoxText(QLineEdit *txt, bool bSetFocus = false);

// The key filter of a numeric text box, for one typed character code (Enter 13, Ctrl+Enter 10,
// Backspace 8, otherwise the character). Enter and Ctrl+Enter are swallowed and move the focus on as
// Tab does (true). With a format, digits, one point and Backspace pass only while the text fits the
// format, and a minus only at the start of a text that has none; a refused key is set to 0. Other
// controls, and boxes without a format, are not filtered.
bool FilterTextBoxNumberKey(qint32 &KeyAscii, QWidget *ctl);

// Steps the box's number by dStep up or down, held within the up-down's Min and Max, and writes it
// back (negative numbers allowed). Errors are ignored.
void StepTextBoxNumber(const PdsUpDown *ud, QLineEdit *txt, bool bUp, double dStep);

// Writes the number into the box in its format (0 in place of a negative number unless
// bAllowNegative), without a trailing point and with "0" before a leading one, all of it selected.
// Errors are ignored.
void SetTextBoxNumber(QLineEdit *txt, double dValue, bool bAllowNegative);

} // namespace pds::ThisUtils
