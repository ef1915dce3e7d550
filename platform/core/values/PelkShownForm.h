// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

class QDate;
class QDateTime;
class QLocale;

namespace pelk {

class Currency;

// The one form in which windows, charts and reports show amounts and dates to the user, whatever
// the system locale: amounts "1,234.50" (two decimals, thousands grouped, half up, as the amount
// boxes write them), dates "yyyy-MM-dd", and "yyyy-MM-dd HH:mm" where the time matters. Stored and
// exchanged texts keep their invariant forms; only what is shown goes through here. The text
// members run for every cell painted: they check characters and use no locale.
namespace shown {

// Display formats for date and time editors (QDateEdit::setDisplayFormat).
inline const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
inline const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");

PELK_PLATFORM_CORE_EXPORT QString amount(double value);
// Any number in the same form with the given count of decimals (0 to 10): thousands grouped, half up.
PELK_PLATFORM_CORE_EXPORT QString number(double value, int nDecimals);
// The locale whose numbers read as the ones above, for widgets that write their own numbers (a
// chart's axes and data labels): the C locale with its thousands separator shown.
PELK_PLATFORM_CORE_EXPORT const QLocale &numberLocale();
PELK_PLATFORM_CORE_EXPORT QString amount(Currency value);
// A stored number text ("50000", "1800.5", "-3") in the amount form; an empty text stays empty and a
// text that is no plain number is shown as it is.
PELK_PLATFORM_CORE_EXPORT QString amountText(const QString &sStored);

PELK_PLATFORM_CORE_EXPORT QString date(const QDate &cDate);
PELK_PLATFORM_CORE_EXPORT QString dateTime(const QDateTime &cDateTime);
// A stored date text ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", or with "T" or "/" between the parts) as
// the date alone, or as the date with hours and minutes; any other text as it is.
PELK_PLATFORM_CORE_EXPORT QString dateText(const QString &sStored);
PELK_PLATFORM_CORE_EXPORT QString dateTimeText(const QString &sStored);

} // namespace shown
} // namespace pelk
