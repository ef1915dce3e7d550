// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTaskListRules.h"

#include "HostErrors.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

namespace phost::TaskListRules {

// Puts together what the task windows send for their rows: command names, the delete question, a
// new task's options and the row of an in-place change. The functions share no state and need no
// order of calls. InPlaceDataRow takes prefix and command from the type, parses the changed items
// and passes on just the three columns it knows, throwing when the type or the text is not usable.
QString RowCommand(RowAction eAction, bool bAppointment)
{
    switch (eAction) {
    case RowAction::Edit:
        return bAppointment ? QStringLiteral("pm.editapp") : QStringLiteral("pm.edittask");
    case RowAction::Delete:
        return bAppointment ? QStringLiteral("pm.delapp") : QStringLiteral("pm.deltask");
    case RowAction::View:
        break;
    }
    return bAppointment ? QStringLiteral("pm.viewapp") : QStringLiteral("pm.viewtask");
}

QString DeleteTaskQuestion()
{
    return QStringLiteral("确定要删除该项任务吗？") + QString(10, u' ');
}

Options NewTaskOptions(const QDate &dtFrom, const QDate &dtTo)
{
    // The forms the rest of the system reads: the date alone, and the zero date-time for no end.
    return {{QStringLiteral("task_from_time"), pelk::conv::dateText(dtFrom)},
            {QStringLiteral("task_to_time"), dtTo.isValid() ? pelk::conv::dateText(dtTo)
                                                            : pelk::conv::dateTimeText(pelk::conv::zeroDateTime())}};
}

// sCommand is set before sItemXml is parsed, so after an exception it may already name a command;
// use it only together with a returned row.
QString InPlaceDataRow(qint32 nType, const QString &sItemXml, QString &sCommand)
{
    QString prefix;
    if (nType == 1) {
        prefix = QStringLiteral("task_");
        sCommand = QStringLiteral("pm.updatetaskdata");
    } else if (nType == 2) {
        prefix = QStringLiteral("app_");
        sCommand = QStringLiteral("pm.updateappdata");
    } else {
        throw phost::internalError(QStringLiteral("数据类型错误。"));
    }
    PcuGeneralItems changed;
    QString why;
    if (!changed.Parse(sItemXml, false, {}, &why))
        throw phost::internalError(why);
    PcuGeneralItems data;
    // An absent column is left out, not sent empty: a change of status alone gives a row with the
    // single item task_status for type 1.
    for (const QString &column : {QStringLiteral("status"), QStringLiteral("priority"), QStringLiteral("subject")}) {
        if (const PcuGeneralItemPtr item = changed.GetItemByName(column))
            data.Add(prefix + column, item->Value());
    }
    QString dataXml;
    if (!data.Save(dataXml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw phost::internalError(why);
    return dataXml;
}

} // namespace phost::TaskListRules
