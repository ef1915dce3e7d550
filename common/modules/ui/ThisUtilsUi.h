// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QtGlobal>

#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The general procedures that read widgets, apart from the rest of ThisUtils so that the shared
// modules stay free of Qt Widgets for the libraries without windows. A numeric text box keeps its
// number format in its dynamic property "Tag" ("##0.00"; empty: the box takes any key).
namespace ThisUtils {

// The text box's text, trimmed, as a number (invariant form, thousands separators allowed); 0 when
// there is no text box, the text is empty or not numeric.
double GetTextBoxNumber(const QLineEdit *txtBox);

// Selects the whole text of the box and, with bSetFocus, focuses it; nothing for nullptr.
void SelectTextBoxText(QLineEdit *txtBox, bool bSetFocus = false);

// Writes the number in the box's format (a negative number as 0 unless bAllowNegative), without a
// trailing point and with "0" before a leading one, and selects it all; failures ignored.
void SetTextBoxNumber(QLineEdit *txtBox, double dValue, bool bAllowNegative);

// Key filter of a numeric text box for one typed character code (Enter 13, line feed 10,
// Backspace 8, a character its code); a refused key becomes 0. Enter and line feed are swallowed and
// move the focus on as Tab does (true). A box with a format takes one leading "-", digits,
// Backspace and one point, as many characters before and from the point as the format has there;
// a passing digit, point or Backspace answers true. Other controls are not filtered (false).
bool FilterTextBoxNumberKey(qint32 &KeyAscii, QWidget *ctl);

// The character code a key press gives a text box's KeyPress handler: Enter 13 (10 with Ctrl),
// Backspace 8, Ctrl+letter 1 to 26, a typed character its code. Keys that move, delete or choose
// without typing (arrows, Delete, Tab, Alt mnemonics) raise no KeyPress: nothing.
std::optional<qint32> KeyAscii(const QKeyEvent *event);

} // namespace ThisUtils
