// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

namespace phost {

// Where one of the employee's top tasks or appointments belongs: the desktop's three task lists and
// the side bar's counters divide the rows of "pm.gettoptaskitemsbyemp" by this one rule, so that the
// two never disagree.
enum class TaskGroup {
    None,      // cancelled (-100), or a status that is no known number: shown nowhere
    Today,     // open (0, 1) and starting on the given day
    Recent,    // open, starting on another day or without a readable start
    Completed, // done (2), whatever its start
};

// The group of a row by its "status" and "from_time_str" texts on the day `today`.
TaskGroup TaskGroupOf(const QString &sStatus, const QString &sFromTime, const QDate &today);

// The rows of a top-task answer divided: each group as a dataset whose data block "D" holds the rows
// in the order answered, ready for a list's LoadWellFormatData, and its row count.
struct TaskDivision
{
    QString sTodayXml;
    QString sRecentXml;
    QString sCompletedXml;
    qint32 nToday = 0;
    qint32 nRecent = 0;
    qint32 nCompleted = 0;
};

// Divides the rows of sDataXml, the engine's answer (a "data" element or a dataset; the empty text
// for no rows), on the day `today`. False with the reason in sError when the text does not read;
// cDivision then holds three empty groups.
bool DivideTopTasks(const QString &sDataXml, const QDate &today, TaskDivision &cDivision, QString *sError = nullptr);

} // namespace phost
