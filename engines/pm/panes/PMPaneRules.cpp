// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMPaneRules.h"

#include "PMPaneRows.h"
#include "PMThisUtils.h"

#include "PcuGeneralItems.h"

namespace PMPaneRules {
namespace {

// Gives a single "row" element with one "col" per item. The pop-up requests and the data row of an
// in-place change both go through here, so a change to these element names reaches both.
QString RequestXml(const PcuGeneralItems &cItems)
{
    QString xml;
    cItems.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

} // namespace

// Works on a temporary PMPaneRows, so sMerged is assigned only once the merge has succeeded. For
// example, with G held at "1"/"1" and a delivery of G and H, the result has G at "1"/"1" and H at
// "0"/"0".
bool MergeFlags(const QString &sHeldXml, const QString &sNewXml, QString &sMerged, QString &sErr)
{
    PMPaneRows rows;
    rows.SetXml(sHeldXml);
    if (!rows.Merge(sNewXml, sErr))
        return false;
    sMerged = rows.Xml();
    return true;
}

// sHeldXml is both input and output. On failure it keeps its text; on success it is assigned even
// when no row was marked, which then gives back the very text that came in.
bool MarkPopups(QString &sHeldXml, const std::function<bool(const PcuGeneralItems &)> &bPopsUp,
                const std::function<Popup(const PcuGeneralItems &)> &cBuild, QList<Popup> &cPopups,
                QString &sErr)
{
    PMPaneRows rows;
    rows.SetXml(sHeldXml);
    if (!rows.MarkPopups(bPopsUp, cBuild, cPopups, sErr))
        return false;
    sHeldXml = rows.Xml();
    return true;
}

bool CreatedByOther(const PcuGeneralItems &cRow, const QString &sEmpGuid)
{
    return !pce4::ThisUtils::SameGuidText(cRow.GetItemValueByName(QStringLiteral("create_emp_guid")), sEmpGuid);
}

// With creator "Li" and subject "X" the text is "您收到一个来自 Li 的新任务：X"; with an empty creator the
// middle part drops out and it reads "您收到一个新任务：X".
QString TaskPopupDesc(const QString &sCreatorName, const QString &sSubject)
{
    QString desc = QStringLiteral("您收到一个");
    if (!sCreatorName.isEmpty())
        desc += QStringLiteral("来自 ") + sCreatorName + QStringLiteral(" 的");
    return desc + QStringLiteral("新任务：") + sSubject;
}

Popup TaskPopup(const PcuGeneralItems &cRow, const QString &sCreatorName)
{
    Popup popup;
    // Row types and pop-up types are two separate numberings: "data_type" 1 is a task row, yet its
    // pop-up is type 2. The request repeats the number chosen here.
    popup.type = ThisUtils::StrToLong(cRow.GetItemValueByName(QStringLiteral("data_type")), 0) == kTypeTask
        ? kPopupFromTask
        : kPopupFromApp;
    PcuGeneralItems request;
    request.Add(QStringLiteral("type"), QString::number(popup.type));
    request.Add(QStringLiteral("guid"), cRow.GetItemValueByName(QStringLiteral("_guid_")));
    request.Add(QStringLiteral("title"), QStringLiteral("新任务"));
    request.Add(QStringLiteral("desc"),
                TaskPopupDesc(sCreatorName, cRow.GetItemValueByName(QStringLiteral("subject"))));
    request.Add(QStringLiteral("desc_cmd"), QStringLiteral("%BACK%"));
    popup.request = RequestXml(request);
    return popup;
}

QString AlertTitle(const QString &sAlertType)
{
    switch (ThisUtils::StrToLong(sAlertType, 0)) {
    case 1: return QStringLiteral("提醒");
    case 2: return QStringLiteral("任务起讫时间提醒");
    case 3: return QStringLiteral("预约提醒");
    case 4: return QStringLiteral("所内公告提醒");
    case 5: return QStringLiteral("关键日期");
    case 6: return QStringLiteral("生日提醒");
    case 7: return QStringLiteral("长期未联络提醒");
    case 8: return QStringLiteral("节日提醒");
    case 9: return QStringLiteral("处理结果");
    default: return {};
    }
}

bool AlertClickable(const QString &sAlertType)
{
    return ThisUtils::StrToLong(sAlertType, 0) != 9;
}

Popup AlertPopup(const PcuGeneralItems &cRow)
{
    const QString type = cRow.GetItemValueByName(QStringLiteral("alert_type"));
    PcuGeneralItems request;
    request.Add(QStringLiteral("type"), QString::number(kPopupFromAlert));
    request.Add(QStringLiteral("guid"), cRow.GetItemValueByName(QStringLiteral("_guid_")));
    request.Add(QStringLiteral("title"), AlertTitle(type));
    request.Add(QStringLiteral("desc"), cRow.GetItemValueByName(QStringLiteral("event_desc")));
    // For type 9 the "desc_cmd" item is left out altogether, not sent empty.
    if (AlertClickable(type))
        request.Add(QStringLiteral("desc_cmd"), QStringLiteral("%BACK%"));
    return {kPopupFromAlert, RequestXml(request)};
}

QString ItemCommand(ItemAction eAction, qint32 eType, QString &sErr)
{
    sErr.clear();
    // Refused before the switch, because the choice below knows only task or not task: type 5
    // would otherwise be given an appointment command.
    if (eType != kTypeTask && eType != kTypeApp) {
        sErr = QStringLiteral("无效的任务类型。");
        return {};
    }
    const bool task = eType == kTypeTask;
    switch (eAction) {
    case ItemAction::Edit: return task ? QStringLiteral("pm.edittask") : QStringLiteral("pm.editapp");
    case ItemAction::View: return task ? QStringLiteral("pm.viewtask") : QStringLiteral("pm.viewapp");
    case ItemAction::Delete: return task ? QStringLiteral("pm.deltask") : QStringLiteral("pm.delapp");
    }
    // Reached only with an action value outside the enumeration; sErr is then still empty.
    return {};
}

bool InPlaceChange(qint32 eType, const QString &sItemXml, QString &sCmd, QString &sDataRow, QString &sErr)
{
    sErr.clear();
    if (eType != kTypeTask && eType != kTypeApp) {
        sErr = QStringLiteral("数据类型错误。");
        return false;
    }
    PcuGeneralItems item;
    item.Parse(sItemXml);
    const QString prefix = eType == kTypeTask ? QStringLiteral("task_") : QStringLiteral("app_");
    PcuGeneralItems data;
    for (const QString &column : {QStringLiteral("status"), QStringLiteral("priority"), QStringLiteral("subject")}) {
        // Presence decides, not the value, so a column that is there with an empty text is sent
        // too. A task item holding just "status" gives a row with the one column "task_status"; an
        // item with none of the three gives an empty row and still answers true.
        if (item.GetItemByName(column))
            data.Add(prefix + column, item.GetItemValueByName(column));
    }
    sCmd = eType == kTypeTask ? QStringLiteral("pm.updatetaskdata") : QStringLiteral("pm.updateappdata");
    sDataRow = RequestXml(data);
    return true;
}

qint32 BrowseIndex(qint32 nCurrentIndex, bool bNext)
{
    // Both directions start at row 0 for an unlisted row. Going back from row 0 gives -1, and
    // going on from the last row gives the row count; both lie outside the list.
    if (nCurrentIndex < 0)
        return 0;
    return bNext ? nCurrentIndex + 1 : nCurrentIndex - 1;
}

} // namespace PMPaneRules
