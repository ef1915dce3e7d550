// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"
#include "PucListControl.h"

// The generic data list that windows place on their forms: columns from a column definition
// (InitializeList), data XML loaded as a flat list or a tree, rows kept in step one at a time, and four
// events. The members below are its interface, in their order; the frame (PucListControl) describes
// what each does.
//
// Events: SelectionChanged when the selection changes (by the user, after SelectDataItem, after an
// AddDataItem that selects, after a DeleteDataItem that removed the focused row, after a load);
// RowDblClick with the row's key, row XML and the clicked column's field; RowRClick with the key alone;
// DataItemChanged with the grid and the new row's key after AddDataItem, with an empty key after a load.
class PELK_USER_CTRL_EXPORT PucDataList : public PucListControl
{
    Q_OBJECT

public:
    explicit PucDataList(QWidget *parent = nullptr);
    ~PucDataList() override;

    using PucListControl::MinWidth;
    using PucListControl::MinHeight;
    using PucListControl::BorderStyle;
    using PucListControl::SetBorderStyle;
    using PucListControl::DataCount;
    using PucListControl::DataListControl;
    using PucListControl::MultipleSelection;
    using PucListControl::SetMultipleSelection;
    using PucListControl::EnableControl;
    using PucListControl::GetLastError;
    using PucListControl::RaiseLastError;
    using PucListControl::SetLookupDataMgr;
    using PucListControl::SetUseOddRowColor;
    using PucListControl::UseOddRowColor;
    using PucListControl::IsItemSelected;
    // Icon ids from a numeric column: the icon item of every record gets base + the id item's number
    // (also as its sort value). Nothing when either field is no column.
    using PucListControl::UpdateDataListIcon;
    using PucListControl::ApplySkin;
    // Replaces the columns by those of a column definition (PucColumn) and sets the key, preview, row-tag
    // and parent-key fields; the records stay. A definition that fails changes nothing:
    // "Invalid Data List Column Definition." for a text that is not XML, "类型不匹配" for a flag that
    // is no number.
    using PucListControl::InitializeList;
    using PucListControl::LoadColumnConstraints;
    using PucListControl::LoadColumnConstraintsData;
    using PucListControl::GetReportControlColItemIndex;
    using PucListControl::LoadWellFormatData;
    using PucListControl::LoadData;
    using PucListControl::LoadDataRows;
    using PucListControl::GetDataItem;
    // The key and row XML of the row at a position of the row list; "数据行索引值无效。" outside it.
    using PucListControl::GetDataItemByIndex;
    // The position of the record's row in the row list; -1 with "没有找到指定数据。" when it is not shown.
    using PucListControl::GetDataItemRowIndex;
    using PucListControl::AddDataItem;
    using PucListControl::UpdateDataItem;
    // One parent row and its child rows: each top-level record of the parent's key is rewritten and gets
    // exactly the dataset's child rows as its children, in their order; other rows update as
    // UpdateDataItem does. The number of updates, -1 on failure.
    using PucListControl::UpdateDataItemWithChildren;
    using PucListControl::DeleteDataItem;
    using PucListControl::SelectDataItem;
    using PucListControl::GetFocusedDataItem;
    using PucListControl::GetFocusedDataItemKey;
    using PucListControl::GetSelectedItemKeyList;
    using PucListControl::GetReportRecordByKeyValue;
    // A tree by path codes in the parent-key field, four characters a level ("K001", "K001K002"): a
    // code's parent is the code without its last four characters. A code whose length is no multiple of
    // four is left out (and logged); a row whose parent code is missing stands at the top level.
    using PucListControl::LoadWellFormatData_Tree;

Q_SIGNALS:
    void DataItemChanged(PucListView *cRC, const QString &sKeyValue);

protected:
    void AfterLoad(LoadKind eKind) override;
    void AfterDataItemAdded(const QString &sKeyValue) override;
};
