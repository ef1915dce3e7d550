// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPoint;
class QRect;
class QSize;
class QWidget;

// The general procedures that read widgets, apart from the rest of ThisUtils so that the shared
// modules stay free of Qt Widgets for the libraries without windows. A numeric text box keeps its
// number format in its dynamic property "Tag" ("##0.00"; empty: the box takes any key).
namespace ThisUtils {

// A new label with the text, named (tests and style sheets find controls by their given names) and
// owned by the parent.
QLabel *NamedLabel(QWidget *parent, const char *sName, const QString &sText);

// The text box's text, trimmed, as a number (invariant form, thousands separators allowed); 0 when
// there is no text box, the text is empty or not numeric.
double GetTextBoxNumber(const QLineEdit *txtBox);

// Selects the whole text of the box and, with bSetFocus, focuses it; nothing for nullptr.
void SelectTextBoxText(QLineEdit *txtBox, bool bSetFocus = false);

// Sets the box's text with uniform line ends (LfToCrLf): a bare LF and a CR LF both become CR LF.
// Nothing for nullptr.
void SetFlatEditText(QLineEdit *txtBox, const QString &sText);

// Where PositionForm puts a form of formSize over the area: centred, or, when the form nearly covers
// the area (within 60 pixels each way), set off from its top-left corner by an eighth of its size
// (20 pixels at least). A form passing the screen's right or bottom edge is pulled back to end
// there; one larger than the screen is left starting beyond its left or top edge.
QPoint FormPosition(const QSize &formSize, const QRect &area, const QRect &screen);

// Moves the window over its owner (its frame, or where it lies on the screen when it is no window),
// or over the screen without one, as FormPosition tells, inside the available geometry of the owner's
// screen (the form's own without an owner); the size stays. A window never resized gets the size
// showing it would give first. Nothing for nullptr.
void PositionForm(QWidget *frm, const QWidget *owner = nullptr);

// Writes the number in the box's format (a negative number as 0 unless bAllowNegative), without a
// trailing point and with "0" before a leading one, and selects it all; failures ignored.
void SetTextBoxNumber(QLineEdit *txtBox, double dValue, bool bAllowNegative);

// Key filter of a numeric text box for one typed character code (Enter 13, line feed 10,
// Backspace 8, a character its code); a refused key becomes 0. Enter and line feed are swallowed and
// move the focus on as Tab does (true). A box with a format takes one leading "-", digits,
// Backspace and one point, as many characters before and from the point as the format has there;
// a passing digit, point or Backspace answers true. Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Y and Ctrl+Z pass
// (false), and Ctrl+V only when the text pasted over the selection still fits the format. Other
// controls are not filtered (false).
bool FilterTextBoxNumberKey(qint32 &KeyAscii, QWidget *ctl);

// Steps the box's number by dStep up (bUp) or down, held within the up-down control's range
// [nMin, nMax], and writes it back in the box's format with the whole text selected. A deliverable
// hands over its up-down control's Min and Max. Errors are ignored; nothing for nullptr.
void StepTextBoxNumber(qint32 nMin, qint32 nMax, QLineEdit *txtBox, bool bUp, double dStep);

// Key-down handler of a numeric box paired with an up-down control of range [nMin, nMax]: Up (38)
// with the caret at the start steps the number up and keeps the caret there, Down (40) with the caret
// at the end steps it down and puts the caret after the new text; both swallow the key (KeyCode 0).
// Any other key, or an arrow with the caret elsewhere, is left alone. Errors are ignored.
void StepNumberOnArrowKey(QLineEdit *txtBox, qint32 nMin, qint32 nMax, qint32 &KeyCode, double dStep);

// The character code a key press gives a text box's KeyPress handler: Enter 13 (10 with Ctrl),
// Backspace 8, Ctrl+letter 1 to 26, a typed character its code. Keys that move, delete or choose
// without typing (arrows, Delete, Tab, Alt mnemonics) raise no KeyPress: nothing.
std::optional<qint32> KeyAscii(const QKeyEvent *event);

} // namespace ThisUtils
