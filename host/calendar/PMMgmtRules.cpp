// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMMgmtRules.h"

#include "HostErrors.h"
#include "HostTaskListRules.h"

#include "PelkConvert.h"

#include <algorithm>

namespace phost::PMMgmtRules {

// Turns the state of the schedule window into plain values: captions, questions, option lists for
// the new-item commands, row commands and control rectangles. The functions keep no state, so each
// result follows from the arguments alone. Whatever concerns the task list goes on to
// TaskListRules, with the numeric row type turned into its appointment flag where needed.
// Appointment options and pane geometry are worked out here.
QString ViewName(qint32 nViewType)
{
    switch (nViewType) {
    case 0:
        return QStringLiteral("天");
    case 1:
        return QStringLiteral("工");
    case 2:
        return QStringLiteral("周");
    case 3:
        return QStringLiteral("月");
    default:
        return {};
    }
}

QString TaskViewName(qint32 nMode)
{
    return nMode == 1 ? QStringLiteral("组") : QStringLiteral("时");
}

const QList<FinishedChoice> &FinishedChoices()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<FinishedChoice> choices = {
        {QStringLiteral("DONE1"), QStringLiteral("显示今天完成的任务"), 1},
        {QStringLiteral("DONE7"), QStringLiteral("显示最近7天完成的任务"), 7},
        {QStringLiteral("DONE30"), QStringLiteral("显示最近30天完成的任务"), 30},
    };
    return choices;
}

QString DeleteAppQuestion(const QString &sSubject)
{
    return QStringLiteral("确定删除预约“") + sSubject + QStringLiteral("“吗？");
}

QString DeleteTaskQuestion()
{
    return TaskListRules::DeleteTaskQuestion();
}

namespace {

// A date-time as the entry forms read it: the date alone at midnight, else date and time.
QString spanText(const QDateTime &value)
{
    // A selection that starts at 00:00 is written without a time, even when it is not an all-day
    // one.
    if (value.time() == QTime(0, 0))
        return pelk::conv::dateText(value.date());
    return pelk::conv::dateTimeText(value);
}

} // namespace

Options NewAppOptions(const std::optional<TimeSelection> &cSelection, const QDate &dtToday)
{
    // Without a selection both ends are today at midnight, so spanText gives the same bare date
    // for both options.
    const QDateTime begin = cSelection ? cSelection->dtBegin : QDateTime(dtToday, QTime(0, 0));
    const QDateTime end = cSelection ? cSelection->dtEnd : QDateTime(dtToday, QTime(0, 0));
    Options options{{QStringLiteral("app_from_time"), spanText(begin)}, {QStringLiteral("app_to_time"), spanText(end)}};
    if (cSelection && cSelection->bAllDay)
        options.append({QStringLiteral("all_day_flag"), QStringLiteral("1")});
    return options;
}

Options NewTaskOptions(const QList<Block> &cBlocks, const QDate &dtToday)
{
    // first() needs a non-empty list, so the empty case must leave before it.
    if (cBlocks.isEmpty())
        return TaskListRules::NewTaskOptions(dtToday);
    return TaskListRules::NewTaskOptions(cBlocks.first().first, cBlocks.first().second);
}

QString RowCommand(RowAction eAction, qint32 nType)
{
    // Checked before the call because the flag below knows only two cases: a type 3 would
    // otherwise pass as a task.
    if (nType != 1 && nType != 2)
        throw phost::internalError(QStringLiteral("无效的任务类型。"));
    return TaskListRules::RowCommand(eAction, nType == 2);
}

QString InPlaceDataRow(qint32 nType, const QString &sItemXml, QString &sCommand)
{
    return TaskListRules::InPlaceDataRow(nType, sItemXml, sCommand);
}

PaneLayout LayoutPanes(QSize cLeft, QSize cRight, QSize cButton, QSize cViewButton, qint32 nMinButtonWidth)
{
    // The view button, three buttons and the gaps between and around them.
    const auto fitted = [&](qint32 paneWidth) {
        // Room per button once the margins, the view button and three gaps are taken off: a pane
        // of 200 with a view button of 40 leaves (200 - 6 - 40 - 9) / 3 = 48. The lower bound is
        // capped at the design width because std::clamp needs its bounds in order.
        const qint32 room = (paneWidth - 2 * kGap - cViewButton.width() - 3 * kGap) / 3;
        return QSize(std::clamp(room, std::min(nMinButtonWidth, cButton.width()), cButton.width()), cButton.height());
    };
    const qint32 g = kGap;
    const qint32 hb = std::max(cButton.height(), cViewButton.height());
    PaneLayout l;
    l.calendar = QRect(g, g, std::max(0, cLeft.width() - 2 * g), std::max(0, cLeft.height() - 3 * g - hb));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 here and with right()
    // below.
    const qint32 buttonsTop = l.calendar.bottom() + 1 + g;
    l.viewApp = QRect(QPoint(l.calendar.left(), buttonsTop), cViewButton);
    // 删除 at the right edge, 修改 and 新建 to its left, g apart.
    const QSize left = fitted(cLeft.width());
    l.delApp = QRect(QPoint(l.calendar.right() + 1 - left.width(), buttonsTop), left);
    l.editApp = QRect(QPoint(l.delApp.left() - g - left.width(), buttonsTop), left);
    l.addApp = QRect(QPoint(l.editApp.left() - g - left.width(), buttonsTop), left);

    l.picker = QRect(g, g, std::max(0, cRight.width() - 2 * g), kPickerHeight);
    // Four gaps come off here: above and below the picker, and above and below the buttons.
    l.taskList = QRect(l.picker.left(), l.picker.bottom() + 1 + g, l.picker.width(),
                       std::max(0, cRight.height() - 4 * g - kPickerHeight - hb));
    l.viewTask = QRect(QPoint(l.taskList.left(), buttonsTop), cViewButton);
    const QSize right = fitted(cRight.width());
    l.delTask = QRect(QPoint(l.taskList.right() + 1 - right.width(), buttonsTop), right);
    l.editTask = QRect(QPoint(l.delTask.left() - g - right.width(), buttonsTop), right);
    l.addTask = QRect(QPoint(l.editTask.left() - g - right.width(), buttonsTop), right);
    return l;
}

} // namespace phost::PMMgmtRules
