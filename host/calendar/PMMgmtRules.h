// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRect>
#include <QtCore/QString>

#include "HostTaskListRules.h"

#include <optional>
#include <utility>

// The rules of the schedule window that need no widgets: the view names, the questions, the options of
// the new-item commands, the commands of a task-list row by its type, the row an in-place change of
// the task list writes back, and where the controls of the two panes stand.
namespace phost::PMMgmtRules {

using Options = QList<std::pair<QString, QString>>;
using Block = QPair<QDate, QDate>;

// "天", "工", "周", "月" for the agenda's view types 0 to 3; empty for another.
QString ViewName(qint32 nViewType);
// "组" for grouping by case (1), "时" for any other mode.
QString TaskViewName(qint32 nMode);
// The task list's choices of how far back finished items are shown: the menu key, its caption and
// the days, today included. The first is the default.
struct FinishedChoice
{
    QString sKey;
    QString sCaption;
    qint32 nDays = 1;
};
const QList<FinishedChoice> &FinishedChoices();
// 确定删除预约“subject“吗？ (both marks U+201C).
QString DeleteAppQuestion(const QString &sSubject);
// 确定要删除该项任务吗？ and ten blanks, for task and appointment rows alike.
QString DeleteTaskQuestion();

// The agenda's time selection as the new appointment's span: today (midnight) to today without one;
// "all_day_flag" "1" only for an all-day selection.
struct TimeSelection
{
    bool bAllDay = false;
    QDateTime dtBegin;
    QDateTime dtEnd;
};
Options NewAppOptions(const std::optional<TimeSelection> &cSelection, const QDate &dtToday);
// The picker's first block as the new task's span; without one today and the zero date-time (no end).
Options NewTaskOptions(const QList<Block> &cBlocks, const QDate &dtToday);

using RowAction = TaskListRules::RowAction;
// The command for a task-list row: the task command for type 1, the appointment command for 2; any
// other type throws -1 "无效的任务类型。".
QString RowCommand(RowAction eAction, qint32 nType);
// The task list's in-place write-back (TaskListRules::InPlaceDataRow).
QString InPlaceDataRow(qint32 nType, const QString &sItemXml, QString &sCommand);

// The panes' controls, in pixels (g = 3): the agenda over the left buttons, the picker over the task
// list over the right buttons; sButton: the size of the 新建, 修改 and 删除 buttons, nViewHeight and
// nViewWidth that of the view buttons. A pane too narrow for three design-wide buttons beside the view
// button narrows them, down to nMinButtonWidth.
struct PaneLayout
{
    QRect calendar;
    QRect viewApp;
    QRect addApp;
    QRect editApp;
    QRect delApp;
    QRect picker;
    QRect taskList;
    QRect viewTask;
    QRect addTask;
    QRect editTask;
    QRect delTask;
};
inline constexpr qint32 kGap = 3;
// The picker's design height: 2700 twips.
inline constexpr qint32 kPickerHeight = 180;
PaneLayout LayoutPanes(QSize cLeft, QSize cRight, QSize cButton, QSize cViewButton, qint32 nMinButtonWidth = 0);

} // namespace phost::PMMgmtRules
