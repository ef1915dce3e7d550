// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class PcuGeneralItems;

// The rules the my-tasks and alerts panes share, without widgets: the merge of a delivery with the
// rows a pane holds (each row keeps its "read_flag" and "popup_flag" by its GUID), the pop-up step
// that marks and raises what is new, the pop-up requests of both panes, the commands of the task
// list's choices and in-place changes, and the browsing of the alert item window.
namespace PMPaneRules {

// Pop-up types of the requests the panes send.
constexpr qint32 kPopupFromTask = 2;
constexpr qint32 kPopupFromApp = 3;
constexpr qint32 kPopupFromAlert = 6;
// Row types of the task list.
constexpr qint32 kTypeTask = 1;
constexpr qint32 kTypeApp = 2;

// The delivery with each row's two flags carried over from the held row of the same "_guid_" (both
// "0" for a new row). Rows the delivery does not hold are gone; an empty delivery empties the list.
// A delivery (or held list) that is no data XML answers false with sErr, sMerged left untouched;
// a held list that does not load counts as empty.
bool MergeFlags(const QString &sHeldXml, const QString &sNewXml, QString &sMerged, QString &sErr);

struct Popup {
    qint32 type = 0;
    QString request;
};
// Marks "popup_flag" "1" on every row whose flag is 0 and that bPopsUp accepts, and answers the
// requests built for them in row order (a builder's empty request raises nothing).
bool MarkPopups(QString &sHeldXml, const std::function<bool(const PcuGeneralItems &)> &bPopsUp,
                const std::function<Popup(const PcuGeneralItems &)> &cBuild, QList<Popup> &cPopups,
                QString &sErr);

// A task or appointment pops up when another employee created it: GUIDs compared without regard to
// letter case, so the employee's own rows never pop up.
bool CreatedByOther(const PcuGeneralItems &cRow, const QString &sEmpGuid);
// Type 2 for "data_type" 1, type 3 for anything else; the description names the creator when known.
Popup TaskPopup(const PcuGeneralItems &cRow, const QString &sCreatorName);
QString TaskPopupDesc(const QString &sCreatorName, const QString &sSubject);

// The pop-up title of an alert type ("alert_type" as text); empty for unknown types. Type 9 is
// the only one whose description is not clickable.
QString AlertTitle(const QString &sAlertType);
bool AlertClickable(const QString &sAlertType);
Popup AlertPopup(const PcuGeneralItems &cRow);

enum class ItemAction { Edit, View, Delete };
// The command of a task-list choice for a row type; empty with "无效的任务类型。" for any type but 1 and 2.
QString ItemCommand(ItemAction eAction, qint32 eType, QString &sErr);
// The in-place change of one row: the command and the data row holding only the changed columns
// under their stored names; false with "数据类型错误。" for any type but 1 and 2.
bool InPlaceChange(qint32 eType, const QString &sItemXml, QString &sCmd, QString &sDataRow, QString &sErr);

// The row index the alert window browses to from the current row's index (-1 when not listed:
// the first row); the caller finds nothing outside the list.
qint32 BrowseIndex(qint32 nCurrentIndex, bool bNext);

} // namespace PMPaneRules
