// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCurrency.h"

#include <QtCore/QString>

// The calculator counts money in the platform's fixed-point amounts.
using pelk::Currency;

// The calculator's module: the court-fee rules of the cost standard in force since 1 April 2007 and
// the general procedures that need no widgets. The procedures that work on widgets are declared in
// mduMainUi.h.
namespace mduMain {

// The display format of amounts, in the amount boxes and in every result of the fee rules.
QString AmountFormat();

// The fee of a fee kind (1 property case, 2 preservation, 3 execution) for a value, formatted as
// AmountFormat(). Any other kind answers the empty text. An error inside a rule is shown in an
// error box titled "错误" and answers the empty text.
QString CalcFee(qint16 nFeeType, Currency curValue);
// The value that gives a fee, by the reverse rule of the fee kind; otherwise as CalcFee. At the
// edges of a schedule the answer is the edge value followed by " 以下" or " 以上".
QString CalcValue(qint16 nFeeType, Currency curFee);

// The six rules. Brackets are closed at their top. They trap nothing: an amount whose result does
// not fit the currency type throws pelk::Error (overflow).
QString CalcPropertyCaseFee(Currency curValue);
QString CalcPreservationFee(Currency curValue);
QString CalcExecutionFee(Currency curValue);
QString CalcPropertyCaseValue(Currency curFee);
QString CalcPreservationValue(Currency curFee);
QString CalcExecutionValue(Currency curFee);

// An error box with the message as it stands, titled sTitle or "错误" when that is empty; nothing
// for an empty message.
void ShowErrorMsg(const QString &sMsg, const QString &sTitle);

} // namespace mduMain
