// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

// The chart condition dialogs' rules without widgets, the same for the department-and-dates dialog
// and the dates-only one: their options, their initial data, the checks of OK in order and the
// result row.
namespace GetCondRules {

struct Options
{
    bool fromNull = false;
    bool toNull = false;
    bool futureOK = false;
    // Only the number exactly 1 shows the department.
    bool showDept = true;
    // Untrimmed; a blank one keeps the default caption.
    QString title;
};

// The dialog's state; an invalid date is "no date". "ALL" stands for all departments.
struct Data
{
    QString deptGuid;
    QDate from;
    QDate to;
};

// Names case-blind, the first item of a name wins; a text that does not parse gives the defaults.
Options ReadOptions(const QString &sOptionXml);
// The initial data over cData: "dept_guid" (empty: "ALL"), "from_date" and "to_date" when they are
// dates ("yyyy-MM-dd", with or without a time, and the legacy forms), otherwise no date where the
// options allow one and today where they do not. A text that does not parse keeps cData and answers
// false.
bool ReadData(const QString &sDataXml, const Options &cOptions, const QDate &dToday, Data &cData);

// The first check OK fails: its message, and whether the end date takes the focus (the start date
// otherwise). An empty message when every check passes.
struct Refusal
{
    QString message;
    bool focusTo = false;
};
Refusal Validate(const Options &cOptions, const QDate &dFrom, const QDate &dTo, const QDate &dToday);

// The answer row: with the department "dept_guid", "dept_name" (both empty for "ALL"), then
// "from_date" and "to_date" as "yyyy-MM-dd", empty for no date. Throws pelk::Error with the writer's
// text.
QString ResultXml(bool bWithDept, const Data &cData, const QString &sDeptName);

} // namespace GetCondRules
