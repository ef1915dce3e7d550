// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include <QtCore/QString>

class QIcon;
class QLineEdit;
class QSpinBox;
class QWidget;

// The host's copy of the general procedures: the shared module plus the procedures only the host
// has, and its own ShowErrorMsg. The text-box procedures here are the reference for the other
// deliverables. A text box's number format is its dynamic property "Tag".
namespace phost::ThisUtils {

using namespace ::ThisUtils;

// A new GUID as its 32 hexadecimal digits alone (the host names temporary files with it).
QString GeneratePureGUID();

// An error message box titled sTitle or the program's product name. Unlike the shared form, a
// message of blanks is shown too: only the empty message shows nothing.
void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});

// True when the folder exists; any failure gives false.
bool FolderExists(const QString &sFolder);
// Creates one folder level (its parent must exist); false on any failure.
bool MakeFolder(const QString &sFolder);

// The image file as a picture; a null icon when it cannot be loaded.
QIcon LoadPictureFile(const QString &sFile);
// Raises the window to the top of the window order; nothing for nullptr, failures ignored.
void BringFormToTop(QWidget *frm);

// The trimmed text when it is at most nLimit + 1 characters long, else its first nLimit - 2
// characters followed by "..".
QString TruncateText(const QString &sText, qint32 nLimit);

// The folder in the platform's form: every "\" becomes "/" and a "/" ends it; empty stays empty.
QString NormalizeFolderPath(const QString &sFolder);

// Selects the whole text of the box and, with bSetFocus, focuses it; failures ignored.
void SelectTextBoxText(QLineEdit *txtBox, bool bSetFocus);
// Writes the number in the box's format (a negative number as 0 unless bAllowNegative), without a
// trailing point and with "0" before a leading one, and selects it all; failures ignored.
void SetTextBoxNumber(QLineEdit *txtBox, double dValue, bool bAllowNegative);
// Steps the box's number by dStep up or down within the up-down control's limits and writes it
// back (negative numbers allowed); failures of single steps ignored.
void StepTextBoxNumber(const QSpinBox *udCtl, QLineEdit *txtBox, bool bUp, double dStep);
// Key filter of a numeric text box for one typed character code (Enter 13, line feed 10,
// Backspace 8, a character its code); a refused key becomes 0. Enter and line feed are swallowed and
// move the focus on as Tab does (true). A box with a format takes one leading "-", digits,
// Backspace and one point, as many characters before and from the point as the format has there;
// a passing digit, point or Backspace answers true. Other controls are not filtered (false).
bool FilterTextBoxNumberKey(qint32 &KeyAscii, QWidget *ctl);

} // namespace phost::ThisUtils
