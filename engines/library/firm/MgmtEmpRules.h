// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// The text forms of an employee's rates and dates, shared by the employee dialog and its helper.
namespace MgmtEmpRules {

// The commission fraction as the row carries it: the column's six decimals at most, two at least
// (0.15, 0.12345, 0.10).
QString CommissionText(double dFraction);
// The hourly rate as the row carries it: two decimals, no grouping (1234.50).
QString HourRateText(double dRate);
// A rate as a call sends it: the shortest decimal text (150, 87.5, 0.12345); no grouping.
QString ShortestText(double dValue);

} // namespace MgmtEmpRules
