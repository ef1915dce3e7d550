// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMPaneRules.h"

#include "PMThisUtils.h"
#include "PcuGeneralItems.h"
#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtCore/QHash>

namespace PMPaneRules {
namespace {

using pelk::xml::Document;
using pelk::xml::Node;

const QString kRowsPath = QStringLiteral("//data[1]/row[@index!='0' or not (@index)]");
const QString kReadFlag = QStringLiteral("read_flag");
const QString kPopupFlag = QStringLiteral("popup_flag");

// The first data element of a loaded text; a null node when the text holds none.
Node DataOf(const Document &doc)
{
    return doc.selectSingleNode(QStringLiteral("//data[1]"));
}

Node ColOf(const Node &row, const QString &sName)
{
    for (Node col = row.firstChild(); !col.isNull(); col = col.nextSibling()) {
        if (col.nodeName() == QLatin1String("col")
            && col.attribute(QStringLiteral("name")).compare(sName, Qt::CaseInsensitive) == 0)
            return col;
    }
    return {};
}

QString ColValue(const Node &row, const QString &sName)
{
    const Node col = ColOf(row, sName);
    return col.isNull() ? QString() : col.attribute(QStringLiteral("value"));
}

void SetCol(Document &doc, Node &row, const QString &sName, const QString &sValue)
{
    Node col = ColOf(row, sName);
    if (col.isNull()) {
        col = doc.createElement(QStringLiteral("col"));
        col.setAttribute(QStringLiteral("name"), sName);
        row.appendChild(col);
    }
    col.setAttribute(QStringLiteral("value"), sValue);
}

bool FlagSet(const QString &sValue)
{
    return ThisUtils::StrToLong(sValue, 0) != 0;
}

QString FlagText(bool bSet)
{
    return bSet ? QStringLiteral("1") : QStringLiteral("0");
}

void RowItems(const Node &row, PcuGeneralItems &cItems)
{
    for (Node col = row.firstChild(); !col.isNull(); col = col.nextSibling()) {
        if (col.nodeName() == QLatin1String("col"))
            cItems.Add(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")));
    }
}

QString RequestXml(const PcuGeneralItems &cItems)
{
    QString xml;
    cItems.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

} // namespace

bool MergeFlags(const QString &sHeldXml, const QString &sNewXml, QString &sMerged, QString &sErr)
{
    sErr.clear();
    Document fresh;
    if (sNewXml.trimmed().isEmpty()) {
        sMerged = QStringLiteral("<data/>");
        return true;
    }
    if (!fresh.loadXml(sNewXml) || DataOf(fresh).isNull()) {
        sErr = QStringLiteral("Failed to load data xml.");
        return false;
    }
    // The first held row of each GUID gives the flags; a held list that does not load holds none.
    struct Flags {
        bool read = false;
        bool popup = false;
    };
    QHash<QString, Flags> held;
    Document old;
    if (!sHeldXml.trimmed().isEmpty() && old.loadXml(sHeldXml)) {
        for (const Node &row : old.selectNodes(kRowsPath)) {
            const QString key = ColValue(row, QStringLiteral("_guid_")).trimmed();
            if (!held.contains(key))
                held.insert(key, {FlagSet(ColValue(row, kReadFlag)), FlagSet(ColValue(row, kPopupFlag))});
        }
    }
    for (Node row : fresh.selectNodes(kRowsPath)) {
        const Flags flags = held.value(ColValue(row, QStringLiteral("_guid_")).trimmed());
        SetCol(fresh, row, kReadFlag, FlagText(flags.read));
        SetCol(fresh, row, kPopupFlag, FlagText(flags.popup));
    }
    sMerged = DataOf(fresh).xml();
    return true;
}

bool MarkPopups(QString &sHeldXml, const std::function<bool(const PcuGeneralItems &)> &bPopsUp,
                const std::function<Popup(const PcuGeneralItems &)> &cBuild, QList<Popup> &cPopups,
                QString &sErr)
{
    sErr.clear();
    cPopups.clear();
    if (sHeldXml.trimmed().isEmpty())
        return true;
    Document doc;
    if (!doc.loadXml(sHeldXml) || DataOf(doc).isNull()) {
        sErr = QStringLiteral("Failed to load data xml.");
        return false;
    }
    bool changed = false;
    for (Node row : doc.selectNodes(kRowsPath)) {
        if (FlagSet(ColValue(row, kPopupFlag)))
            continue;
        PcuGeneralItems items;
        RowItems(row, items);
        if (!bPopsUp(items))
            continue;
        SetCol(doc, row, kPopupFlag, QStringLiteral("1"));
        changed = true;
        Popup popup = cBuild(items);
        if (!popup.request.isEmpty())
            cPopups.append(std::move(popup));
    }
    if (changed)
        sHeldXml = DataOf(doc).xml();
    return true;
}

bool CreatedByOther(const PcuGeneralItems &cRow, const QString &sEmpGuid)
{
    return !pce4::ThisUtils::SameGuidText(cRow.GetItemValueByName(QStringLiteral("create_emp_guid")), sEmpGuid);
}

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
    if (AlertClickable(type))
        request.Add(QStringLiteral("desc_cmd"), QStringLiteral("%BACK%"));
    return {kPopupFromAlert, RequestXml(request)};
}

QString ItemCommand(ItemAction eAction, qint32 eType, QString &sErr)
{
    sErr.clear();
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
        if (item.GetItemByName(column))
            data.Add(prefix + column, item.GetItemValueByName(column));
    }
    sCmd = eType == kTypeTask ? QStringLiteral("pm.updatetaskdata") : QStringLiteral("pm.updateappdata");
    sDataRow = RequestXml(data);
    return true;
}

qint32 BrowseIndex(qint32 nCurrentIndex, bool bNext)
{
    if (nCurrentIndex < 0)
        return 0;
    return bNext ? nCurrentIndex + 1 : nCurrentIndex - 1;
}

} // namespace PMPaneRules
