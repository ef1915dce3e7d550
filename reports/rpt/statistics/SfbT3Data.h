// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

class PcuGeneralItems;

// The one report row of the lawyer-business statistics table: the period of a year and its mode,
// the fold of the statistics function's rows (one per justice-statistics category) into report
// fields, and the user's figures beside them. Numbers are written in the C locale, dates as ISO
// dates; throws pelk::Error.
namespace SfbT3Data {

enum YearMode : qint32 { FirstHalf = 1, SecondHalf = 2, WholeYear = 3 };

struct Period
{
    QDate from; // null: no period
    QDate to;
    QString title; // "二零零八年（上半年）度"; empty without a period
};

// The period of a year above 0 and a mode 1, 2 or 3; none otherwise.
Period PeriodOf(qint32 nYear, qint32 nMode);
// The year's digits in Chinese numerals ("二零零八").
QString ChineseDigits(qint32 nYear);

// The function's data XML folded into the first part of the report row, appended to cRow: each
// category's upper-cased "rpt_field" with its count, the figures of the three special categories in
// 万元, and the sums over the categories of a four-character code.
void Fold(const QString &sDataXml, PcuGeneralItems &cRow);

// The rest of the row after the fold: the year, the period, the user's figures (each replacing the
// item of its name in place, so that a figure the function also delivers prints the user's value)
// and the closing balance. A figure the user left out is not written: the form prints it blank.
void AddUserFigures(PcuGeneralItems &cRow, const PcuGeneralItems &cParams, qint32 nYear, const Period &period);

} // namespace SfbT3Data
