// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMPaneRules.h"

#include "PMThisUtils.h"
#include "PcuGeneralItems.h"
#include "PucDataReader.h"
#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtCore/QHash>

namespace PMPaneRules {
namespace {

using pelk::xml::Document;
using pelk::xml::Node;

// These three names also fix the value positions in MergeFlags, which hands them to the reader as
// GUID, read flag, popup flag.
const QString kReadFlag = QStringLiteral("read_flag");
const QString kPopupFlag = QStringLiteral("popup_flag");
const QString kGuid = QStringLiteral("_guid_");

// The first data element of a loaded text in document order; a null node when the text holds none.
// Walked, not searched by XPath: "//data[1]" visits every node of a list of thousands of rows.
Node DataOf(const Document &doc)
{
    static const QByteArray data("data");
    Node node = doc.documentElement();
    while (!node.isNull()) {
        if (node.isElementWith(data, {}, nullptr))
            return node;
        // Depth first: children come before siblings, so the walk meets elements in the order they
        // stand in the text and can stop at the first match.
        if (Node child = node.firstChild(); !child.isNull()) {
            node = child;
            continue;
        }
        // At the end of a branch, climb to the nearest ancestor that has a following sibling.
        // Climbing past the top leaves node null, which ends the outer loop.
        while (!node.isNull() && node.nextSibling().isNull())
            node = node.parentNode();
        if (!node.isNull())
            node = node.nextSibling();
    }
    return {};
}

// The rows of the data element, header rows (index "0") left out.
template <class Visit>
void ForEachRow(const Node &data, Visit visit)
{
    static const QByteArray row("row");
    static const QByteArray index("index");
    static const QByteArray header("0");
    // Only direct children of the data element are looked at. The visitor may change attributes or
    // append columns inside its row, since the walk follows the row's siblings alone.
    for (Node node = data.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElementWith(row, {}, nullptr) && !node.isElementWith(row, index, &header))
            visit(node);
    }
}

// The columns a merge reads and writes, found in one pass over the row: the first of each name,
// names compared without regard to letter case.
struct RowCols {
    Node guid;
    Node read;
    Node popup;
};

// Columns the row lacks stay null in the result; ValueOf and SetCol both accept such a null node.
// A repeated name is ignored after its first column.
RowCols ColsOf(const Node &row)
{
    static const QByteArray colTag("col");
    RowCols cols;
    for (Node col = row.firstChild(); !col.isNull(); col = col.nextSibling()) {
        if (!col.isElementWith(colTag, {}, nullptr))
            continue;
        const QString name = col.attribute(QStringLiteral("name"));
        if (cols.guid.isNull() && name.compare(kGuid, Qt::CaseInsensitive) == 0)
            cols.guid = col;
        else if (cols.read.isNull() && name.compare(kReadFlag, Qt::CaseInsensitive) == 0)
            cols.read = col;
        else if (cols.popup.isNull() && name.compare(kPopupFlag, Qt::CaseInsensitive) == 0)
            cols.popup = col;
    }
    return cols;
}

QString ValueOf(const Node &col)
{
    return col.isNull() ? QString() : col.attribute(QStringLiteral("value"));
}

// A null col means the row has no such column, so one is created and appended. An existing column
// keeps its own spelling of the name and only its value changes.
void SetCol(Document &doc, Node &row, Node col, const QString &sName, const QString &sValue)
{
    if (col.isNull()) {
        col = doc.createElement(QStringLiteral("col"));
        col.setAttribute(QStringLiteral("name"), sName);
        row.appendChild(col);
    }
    col.setAttribute(QStringLiteral("value"), sValue);
}

// Any non-zero number counts as set, so "2" reads as true, while FlagText writes only "1" or "0".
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

// The new list decides which rows exist and the held list supplies only their flags. If A is held
// with read 1 and popup 0, and the new list has A and B, A keeps 1 and 0 while B gets 0 and 0,
// whatever flags the new text carried. Held rows missing from the new list drop out. On failure
// sMerged is left as it was.
bool MergeFlags(const QString &sHeldXml, const QString &sNewXml, QString &sMerged, QString &sErr)
{
    sErr.clear();
    Document fresh;
    // An empty new text is a valid empty list, not an error; the result still has a data element,
    // which MarkPopups requires of non-empty text.
    if (sNewXml.trimmed().isEmpty()) {
        sMerged = QStringLiteral("<data/>");
        return true;
    }
    if (!fresh.loadXml(sNewXml) || DataOf(fresh).isNull()) {
        sErr = QStringLiteral("Failed to load data xml.");
        return false;
    }
    // The first held row of each GUID gives the flags; a held list that does not load holds none. It
    // is only read, so it is streamed rather than built into a second document.
    struct Flags {
        bool read = false;
        bool popup = false;
    };
    QHash<QString, Flags> held;
    if (!sHeldXml.trimmed().isEmpty()) {
        PucDataReader reader({kGuid, kReadFlag, kPopupFlag});
        reader.Read(sHeldXml, [&held](QList<QString> &values) {
            if (!held.contains(values.at(0)))
                held.insert(values.at(0), {FlagSet(values.at(1)), FlagSet(values.at(2))});
        });
    }
    const Node data = DataOf(fresh);
    ForEachRow(data, [&](Node row) {
        const RowCols cols = ColsOf(row);
        // A GUID that is not held yields default Flags, both false, so a new item starts unread
        // and not yet popped up.
        const Flags flags = held.value(ValueOf(cols.guid).trimmed());
        SetCol(fresh, row, cols.read, kReadFlag, FlagText(flags.read));
        SetCol(fresh, row, cols.popup, kPopupFlag, FlagText(flags.popup));
    });
    sMerged = data.xml();
    return true;
}

// Picks the held rows that still need a popup, marks them in sHeldXml and collects their requests.
// Because the mark is stored in the text and MergeFlags carries it over by GUID, a row does not
// pop up again after a reload. Empty held text succeeds with no popups.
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
    const Node data = DataOf(doc);
    ForEachRow(data, [&](Node row) {
        const RowCols cols = ColsOf(row);
        if (FlagSet(ValueOf(cols.popup)))
            return;
        // The items are copied before the flag is set, so both callbacks see the row as it was
        // held.
        PcuGeneralItems items;
        RowItems(row, items);
        if (!bPopsUp(items))
            return;
        // Marked before the popup is built and whatever comes of it: a row whose request turns out
        // empty adds no popup, yet is not tried again on the next call.
        SetCol(doc, row, cols.popup, kPopupFlag, QStringLiteral("1"));
        changed = true;
        Popup popup = cBuild(items);
        if (!popup.request.isEmpty())
            cPopups.append(std::move(popup));
    });
    // With no row marked, the caller's text stays exactly as passed in rather than being
    // serialised anew.
    if (changed)
        sHeldXml = data.xml();
    return true;
}

bool CreatedByOther(const PcuGeneralItems &cRow, const QString &sEmpGuid)
{
    return !pce4::ThisUtils::SameGuidText(cRow.GetItemValueByName(QStringLiteral("create_emp_guid")), sEmpGuid);
}

// With creator "A" and subject "X" the text is "您收到一个来自 A 的新任务：X"; without a creator it is
// "您收到一个新任务：X".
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
    // Every data_type other than kTypeTask is treated as an appointment here; unlike ItemCommand,
    // no error is raised.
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
    // An unknown alert type gives an empty title; AlertPopup still adds the title item and builds
    // the popup.
    default: return {};
    }
}

// Type 9, the processing result, is the one alert without a click command: AlertPopup leaves out
// desc_cmd for it. Unknown types stay clickable.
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
    // Rejecting other types first lets the code below read "not a task" as "an appointment".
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

// Builds the command and data row for changing status, priority or subject. A task item with
// status "2" and an empty subject gives pm.updatetaskdata with task_status "2" and an empty
// task_subject, and no task_priority. On a wrong type sCmd and sDataRow are not touched.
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
        // Tests for presence, not content: a column given with an empty value is sent, an absent
        // one is left out of the row.
        if (item.GetItemByName(column))
            data.Add(prefix + column, item.GetItemValueByName(column));
    }
    sCmd = eType == kTypeTask ? QStringLiteral("pm.updatetaskdata") : QStringLiteral("pm.updateappdata");
    sDataRow = RequestXml(data);
    return true;
}

// From 3 the result is 4 or 2; a negative index, meaning no current row, gives 0 in both
// directions. The list length is unknown here, so stepping back from 0 gives -1 and stepping on
// from the last row gives one past it; the caller has to check the range.
qint32 BrowseIndex(qint32 nCurrentIndex, bool bNext)
{
    if (nCurrentIndex < 0)
        return 0;
    return bNext ? nCurrentIndex + 1 : nCurrentIndex - 1;
}

} // namespace PMPaneRules
