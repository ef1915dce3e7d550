// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

// What the windows showing an employee's task list (the desktop, the schedule window) send for its
// rows, in one place: the command of a row by its kind, the delete question, the options of a new
// task and the row an in-place change writes back.
namespace phost::TaskListRules {

using Options = QList<std::pair<QString, QString>>;

enum class RowAction { Edit, Delete, View };
// The task command, or the appointment command for an appointment row.
QString RowCommand(RowAction eAction, bool bAppointment);
// 确定要删除该项任务吗？ and ten blanks, for task and appointment rows alike.
QString DeleteTaskQuestion();
// A new task's span as the task form reads it: the first day alone, and the last day or, for none,
// the zero date-time (no end).
Options NewTaskOptions(const QDate &dtFrom, const QDate &dtTo = {});
// The in-place change as the row to write back: of the items "status", "priority" and "subject" in
// sItemXml, in this order, those present, named "task_…" for type 1 and "app_…" for 2, saved as root
// "row" of "col" items; any other type throws -1 "数据类型错误。". sCommand gets the command.
QString InPlaceDataRow(qint32 nType, const QString &sItemXml, QString &sCommand);

} // namespace phost::TaskListRules
