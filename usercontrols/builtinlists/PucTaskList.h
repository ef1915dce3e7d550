// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"
#include "PucListControl.h"

#include <QtCore/QPersistentModelIndex>

class QAction;
class QMenu;

// The kind of a task row ("data_type").
enum PTL_TASK_DATATYPE_ENUM : qint32 {
    PTL_TYPE_UNKNOWN = -1, // no row
    PTL_TYPE_TASK = 1,
    PTL_TYPE_APP = 2,
};

enum PTL_VIEW_MODE_ENUM : qint32 {
    PTL_VIEW_GROUPBYCASE = 1,
    PTL_VIEW_NOGROUP = 2,
};

// The commands of the task menu; 21 and 22 are the view items, which the list carries out itself.
enum PTL_CONTEXT_MENU_ID_ENUM : qint32 {
    PTL_MENU_NEWTASK = 1,
    PTL_MENU_EDITTASK = 2,
    PTL_MENU_DELETETASK = 3,
    PTL_MENU_VIEWTASK = 4,
    PTL_MENU_OPENCASE = 11,
    PTL_MENU_VIEWCONTACT = 12,
    PTL_MENU_VIEWMODE_GROUPBYCASE = 21,
    PTL_MENU_VIEWMODE_NOGROUP = 22,
};

// An employee's tasks and appointments on the list frame: fourteen built-in columns keyed by "_guid_",
// priority and status icons, grouping by the related case, a task menu, links in the related-case and
// related-contact cells, and in-place edits of priority, status and subject. The list changes no task:
// every command and edit goes to the placing window (RowContextMenuClicked, TaskDataChanged), which
// stores it and brings the list up to date with the item operations. The members below are its
// interface, in their order; the frame (PucListControl) describes those it shares.
//
// Icons: a priority cell shows icon 0x30000 + its priority (-10, 0, 10), a status cell icon 0x40000 + its
// status (0, 1, 2, -100); ApplySkin loads them from the skin's "pm.priority.*" and "pm.task.*" icons.
// Rows of done tasks are drawn grey and struck through.
//
// View modes: grouped by case (the related-case column hidden, groups "一般任务" and "卷宗相关[case]")
// while the grid groups by a column, else time order (sorted by start time once switched back).
//
// Events: SelectionChanged when the selection changes and after every load; RowRClick (key, row XML,
// clicked field) for a right click on a row while the task menu is off; RowContextMenuClicked for a task
// command, always for the clicked (or double-clicked) row, which a right click makes the current one;
// TaskDataChanged after an in-place edit, before the list takes it: a handler that leaves sErrMsg
// non-empty refuses it, the message is shown and the cell keeps its old value; ViewModeChanged after
// every switch of the view mode. RowDblClick is never raised: a double click edits the task.
class PELK_USER_CTRL_EXPORT PucTaskList : public PucListControl
{
    Q_OBJECT

public:
    explicit PucTaskList(QWidget *parent = nullptr);
    ~PucTaskList() override;

    using PucListControl::MinWidth;
    using PucListControl::MinHeight;
    using PucListControl::BorderStyle;
    using PucListControl::SetBorderStyle;
    // The tasks and appointments held, whatever the view mode: group rows do not count.
    qint32 DataCount() const;
    using PucListControl::DataListControl;
    using PucListControl::MultipleSelection;
    using PucListControl::SetMultipleSelection;
    // Whether a right click on a row opens the task menu (true) or raises RowRClick (false, the start).
    using PucListControl::EnableRowContextMenu;
    using PucListControl::SetEnableRowContextMenu;
    // 1 groups by case, 2 shows time order, each raising ViewModeChanged; any other value does nothing.
    void SetViewMode(PTL_VIEW_MODE_ENUM eMode);
    // Grouped by case while the grid groups by any column.
    PTL_VIEW_MODE_ENUM ViewMode() const;
    using PucListControl::EnableControl;
    using PucListControl::GetLastError;
    using PucListControl::RaiseLastError;
    using PucListControl::SetLookupDataMgr;
    using PucListControl::SetUseOddRowColor;
    using PucListControl::UseOddRowColor;
    using PucListControl::IsItemSelected;
    using PucListControl::UpdateDataListIcon;
    // The frame's, then the task icons under their ids and the header icons of priority and status.
    using PucListControl::ApplySkin;
    // The lookup list is asked for sorted by "_type_" as numbers, whatever the value field.
    using PucListControl::LoadColumnConstraints;
    using PucListControl::LoadColumnConstraintsData;
    using PucListControl::GetReportControlColItemIndex;
    // Loads keep the view mode, give the records their group captions and icons, then select the row of
    // sSelItemKey, else the task focused before the load (its error stays when there is none), and
    // raise SelectionChanged.
    using PucListControl::LoadWellFormatData;
    using PucListControl::LoadData;
    using PucListControl::GetDataItem;
    using PucListControl::AddDataItem;
    using PucListControl::UpdateDataItem;
    using PucListControl::DeleteDataItem;
    using PucListControl::SelectDataItem;
    using PucListControl::GetFocusedDataItem;
    using PucListControl::GetFocusedDataItemKey;
    using PucListControl::GetSelectedItemKeyList;
    using PucListControl::GetReportRecordByKeyValue;

Q_SIGNALS:
    void TaskDataChanged(const QString &sTaskGUID, PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sItemXml,
                         QString &sErrMsg);
    void RowContextMenuClicked(PTL_CONTEXT_MENU_ID_ENUM eMenuID, const QString &sDataGUID,
                               PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sDataItemXml);
    void ViewModeChanged(PTL_VIEW_MODE_ENUM eNewMode);

protected:
    void BeforeLoad(LoadKind eKind) override;
    void AfterLoad(LoadKind eKind) override;
    void SelectAfterLoad(LoadKind eKind, const QString &sSelItemKey) override;
    void AfterFillRecord(PucRecord &cRecord) override;
    void OnRowRightClick(PucRecord *cRecord, qint32 nItemIndex, const QPoint &globalPos) override;
    void OnRowDoubleClick(PucRecord *cRecord, qint32 nItemIndex) override;
    bool AcceptItemEdit(PucRecord &cRecord, qint32 nItemIndex, const QString &sNewValue) override;
    void CustomizeItem(const PucRecord &cRecord, qint32 nItemIndex, QStyleOptionViewItem &option) const override;
    bool OnGridMouseEvent(QMouseEvent *event) override;
    void ApplySkinIcons(IPelkSkin *cISkin) override;
    void PrepareColumnMenu(qint32 nItemIndex) override;

private:
    void InitializeGrid();
    void BuildMenus();
    void GroupByCase();
    void ShowInTimeOrder();
    void SetViewChecks();
    void SetTaskMenuMode(qint32 nMode);
    // Raises RowContextMenuClicked for the row of cRecord; a command that needs a row does nothing
    // without a task row, the others go out with an empty key and PTL_TYPE_UNKNOWN.
    void RaiseMenuCommand(PTL_CONTEXT_MENU_ID_ENUM eMenuID, bool bRowRequired, const PucRecord *cRecord);
    void SetGroupCaptions();
    void SetGroupCaption(PucRecord &cRecord) const;
    void UpdateTaskIcons();
    void SetTaskIcons(PucRecord &cRecord) const;
    // The related-case or related-contact cell under the point when it holds a text; invalid otherwise.
    QModelIndex LinkCellAt(const QPoint &viewportPos) const;
    void SetLinkCell(const QModelIndex &cell);
    void ShowError(const QString &sMsg) const;

    // Item indexes of the columns the list reads by role.
    qint32 m_nPriorityItem = -1;
    qint32 m_nStatusItem = -1;
    qint32 m_nSubjectItem = -1;
    qint32 m_nRelatedCaseItem = -1;
    qint32 m_nRelatedCustomerItem = -1;
    qint32 m_nFromTimeItem = -1;
    // The key of the task focused when a load began.
    QString m_sFocusedBeforeLoad;
    // The task command chosen while the task menu is open; 0 none.
    qint32 m_nTaskMenuCmd = 0;
    // The link cell under the pointer (a cell of the record model) and the one a left press hit.
    QPersistentModelIndex m_cLinkItem;
    QPersistentModelIndex m_cPressedLink;

    QMenu *m_mTask = nullptr;
    QAction *m_mTNewTask = nullptr;
    QAction *m_mTEditTask = nullptr;
    QAction *m_mTDelTask = nullptr;
    QAction *m_mTViewTask = nullptr;
    QAction *m_mTSep0 = nullptr;
    QAction *m_mTOpenCase = nullptr;
    QAction *m_mTViewContact = nullptr;
    QAction *m_mTVGroupByCase = nullptr;
    QAction *m_mTVNoGroup = nullptr;
    QAction *m_mCVGroupByCase = nullptr;
    QAction *m_mCVNoGroup = nullptr;
};
