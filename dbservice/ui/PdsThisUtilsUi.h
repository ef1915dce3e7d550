// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdsThisUtils.h"
#include "ThisUtilsUi.h"

class PdsUpDown;
class QLineEdit;

// The service's procedures that work on widgets: the shared ones (selecting a box's text, the key
// filter of a numeric box) and, where this library's copy differs, its own. A numeric text box keeps
// its number format in its dynamic property "Tag" ("###": up to three digits before a point, none
// after).
namespace pds::ThisUtils {

// Steps the box's number by dStep up or down, held within the up-down's Min and Max, and writes it
// back (negative numbers allowed). Errors are ignored.
void StepTextBoxNumber(const PdsUpDown *ud, QLineEdit *txt, bool bUp, double dStep);

// Writes the number into the box in its format (0 in place of a negative number unless
// bAllowNegative), without a trailing point and with "0" before a leading one, all of it selected.
// Unlike the shared form, at least one digit stands before the point whatever the format (the
// station number box, "###", shows 0 as "0", not empty), and the double is rounded as stored (2.675
// to two places is 2.67, not 2.68). Errors are ignored.
void SetTextBoxNumber(QLineEdit *txt, double dValue, bool bAllowNegative);

} // namespace pds::ThisUtils
