// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

// The rules of the contact-log dialog, without widgets: its record and row, the text form of the
// contact date and the checks of OK.
namespace ContactLogRules {

// The dialog's fields: the eight columns of the contact-log row. A null date is no date; a date at
// midnight has no time of day.
struct Record
{
    QString guid;
    QString contactGuid;
    QString empGuid;
    QDateTime contactDate;
    QString subject;
    QString desc;
    QString remark;
    QString method;
};

// The record emptied as a new entry starts, customer and lawyer kept.
void Clear(Record &cRec);

// "yyyy-MM-dd" for a day without a time of day, "yyyy-MM-dd HH:mm:ss" with one (seconds dropped);
// empty for no date.
QString DateText(const QDateTime &dtValue);
// The text back as a date: the forms DateText writes, ISO with a "T", and the locale forms earlier
// rows were written in (the system's short date, "yyyy/M/d", "yyyy-M-d", each with or without a
// time). Anything else, and empty text, is no date (null).
QDateTime ParseDate(const QString &sText);
// Whether the value has a time of day to show ticked.
bool HasTimeOfDay(const QDateTime &dtValue);
// The day with the picked time (seconds dropped) when ticked, else the day alone.
QDateTime Combine(const QDate &dDay, const QTime &tTime, bool bTimeTicked);

// What the controls show when OK checks them.
struct Input
{
    bool customerChosen = false;
    bool empSelected = false;
    QDate day;
    QDate today;
    QString subject;
    bool methodSelected = false;
};

// A failed check: its message and the control that takes the focus; empty when passed.
struct Check
{
    QString message;
    QString control;
    bool failed() const { return !message.isEmpty(); }
};
// The five checks of OK in their order; the first failing one.
Check Validate(const Input &cInput);

// The row in column order, and back (by name, letter case ignored; an absent column reads empty).
bool BuildRow(const Record &cRec, QString &sDataXml, QString &sErrMsg);
bool ParseRow(const QString &sDataXml, Record &cRec, QString &sErrMsg);

} // namespace ContactLogRules
