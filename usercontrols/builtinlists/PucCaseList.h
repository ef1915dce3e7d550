// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"
#include "PucBuiltInList.h"
#include "PucListEnums.h"

// The list of cases that the case windows, the case finder and the contact window place: a flat list
// keyed by "_guid_" with the 19 built-in case columns (a window may add its own after them), the case
// status icons (image 65536 + the status, from the skin's "case.status_*" pictures) and captions for the
// coded columns from the lookup lists. The members below are its interface, in their order; the frame
// (PucListControl) describes what each does.
//
// Events: SelectionChanged when the selection changes (by the user or by the list's own operations);
// RowDblClick with the row's key, row XML and the clicked column's field; RowRClick with the key alone
// when the row menu is off (with it on a right click does nothing: the case list has no row menu);
// DataItemChanged with the grid and an empty key at the end of LoadData; RowContextMenuClicked is never
// raised.
class PELK_USER_CTRL_EXPORT PucCaseList : public PucBuiltInList
{
    Q_OBJECT

public:
    explicit PucCaseList(QWidget *parent = nullptr);
    ~PucCaseList() override;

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
    // Constraints of "case_type", "case_status", "case_abroad_type", "charge_type" and "take_type" from
    // the lookup lists "s_s_case_type", "s_s_case_status", "s_s_case_abroad_type", "s_s_case_charge_type"
    // and "s_s_case_take_type" (value "_type_", caption "_name_"); a column the list lacks is passed over.
    using PucBuiltInList::SetLookupDataMgr;
    using PucListControl::SetUseOddRowColor;
    using PucListControl::UseOddRowColor;
    // Skin group "caselist"; the status pictures as images 65536 + status.
    using PucListControl::ApplySkin;
    using PucListControl::EnableRowContextMenu;
    using PucListControl::SetEnableRowContextMenu;
    // Adds the columns of a column definition after those the list has (the built-in ones first, at item
    // indexes 0 to 18) and sets the key, preview, row-tag and parent-key fields. A definition that fails
    // changes nothing: "Invalid Data List Column Definition." for a text that is not XML, "类型不匹配"
    // for a flag that is no number.
    bool InitializeList(const QString &sColumnDefinitionXml, const QString &sKeyColumnTag = {},
                        const QString &sPreviewFieldName = {}, const QString &sRowTagFieldName = {},
                        const QString &sParentKeyFieldName = {});
    using PucListControl::LoadColumnConstraints;
    using PucListControl::LoadColumnConstraintsData;
    using PucBuiltInList::AddColumn;
    using PucListControl::GetReportControlColItemIndex;
    using PucListControl::LoadWellFormatData;
    using PucListControl::LoadData;
    using PucListControl::GetDataItem;
    using PucListControl::AddDataItem;
    // Rewrites every record holding the row's key; the number rewritten, -1 on failure.
    qint32 UpdateDataItem(const QString &sDataItemXml);
    using PucListControl::DeleteDataItem;
    using PucListControl::SelectDataItem;
    using PucListControl::GetFocusedDataItem;
    using PucListControl::GetFocusedDataItemKey;
    using PucListControl::GetSelectedItemKeyList;
    using PucListControl::GetReportRecordByKeyValue;

Q_SIGNALS:
    void DataItemChanged(PucListView *cRC, const QString &sKeyValue);
    void RowContextMenuClicked(PCL_CONTEXT_MENU_ID_ENUM nMenuID);

protected:
    void AfterLoad(LoadKind eKind) override;
    void AfterFillRecord(PucRecord &cRecord) override;
    void OnRowRightClick(PucRecord *cRecord, qint32 nItemIndex, const QPoint &globalPos) override;

private:
    // The date columns show the day without the time.
    void ShowDatesOnly();
    // The status icon of one record: image 65536 + the status when it is above 0, the status as the
    // sort value in any case.
    void UpdateCaseStatusIcon(PucRecord &cRecord) const;
    void UpdateCaseStatusIcons();
};
