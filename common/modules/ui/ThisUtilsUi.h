// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

// The general procedures that read widgets, apart from the rest of ThisUtils so that the shared
// modules stay free of Qt Widgets for the libraries without windows.
namespace ThisUtils {

// The text box's text, trimmed, as a number (invariant form, thousands separators allowed); 0 when
// there is no text box, the text is empty or not numeric.
double GetTextBoxNumber(const QLineEdit *txtBox);

} // namespace ThisUtils
