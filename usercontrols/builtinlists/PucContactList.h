// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"
#include "PucBuiltInList.h"
#include "PucListEnums.h"

class QAction;
class QMenu;

// The list of contacts that the contact windows, the case window and the contact finder place: a tree of
// companies and their people (key "_guid_", parent key "_pguid_"; a person whose company is not in the
// data stands at the top level) with the 29 built-in contact columns, a contact icon per row (image 1
// person, 2 company, 3 shared person, 4 shared company, from the skin's "con.person", "con.company" and
// "mask.share"), a style that fits the columns to companies, people, both or employees, a row menu and
// the start of a drag of the selected contacts. The members below are its interface, in their order; the
// frame (PucListControl) describes what the shared ones do.
//
// Events: SelectionChanged as the case list; RowDblClick with the contact's key, row XML and the clicked
// column's field; RowRClick with the same three when the row menu is off; RowContextMenuClicked with the
// item chosen in the row menu (the right-clicked row is the focused one by then); BeginDrag when the
// left button, pressed on a row that was already selected, moves over a selected row while drag and
// drop is on (once per press); CancelDrag at every release of a button while drag and drop is on.
class PELK_USER_CTRL_EXPORT PucContactList : public PucBuiltInList
{
    Q_OBJECT

public:
    explicit PucContactList(QWidget *parent = nullptr);
    ~PucContactList() override;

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
    // Constraints of "emp_type", "gender" and "customer_flag" from the lookup lists "s_s_emp_type",
    // "s_s_contact_gender" (value "_type_", caption "_name_") and "s_s_contact_customer_type" (caption
    // "_desc_").
    using PucBuiltInList::SetLookupDataMgr;
    using PucListControl::SetUseOddRowColor;
    using PucListControl::UseOddRowColor;
    using PucListControl::IsItemSelected;
    // Skin group "contactlist"; the contact pictures as images 1 to 5.
    using PucListControl::ApplySkin;
    // The grid, as DataListControl.
    PucListView *ContactListControl() const;
    PCL_CONTACT_LIST_STYLE_ENUM ContactListStyle() const;
    // Fits the columns to the style: captions, the contact-kind texts of "contact_type", which columns
    // the chooser offers. A column the chooser no longer offers is hidden; one it offers again stays as
    // it was ("contact_type" and the icon column are shown or hidden outright). Values outside 1 to 4
    // leave every column on offer, with the kinds' captions left out.
    void SetContactListStyle(PCL_CONTACT_LIST_STYLE_ENUM eStyle);
    using PucListControl::EnableRowContextMenu;
    using PucListControl::SetEnableRowContextMenu;
    bool EnableDragDrop() const;
    void SetEnableDragDrop(bool bEnable);
    using PucListControl::LoadColumnConstraints;
    using PucListControl::LoadColumnConstraintsData;
    using PucBuiltInList::AddColumn;
    using PucListControl::GetReportControlColItemIndex;
    using PucListControl::LoadWellFormatData;
    using PucListControl::LoadData;
    using PucListControl::LoadDataRows;
    using PucListControl::GetDataItem;
    using PucListControl::AddDataItem;
    using PucListControl::UpdateDataItem;
    // A company and its people, as the contact engine answers them: each top-level record of the company
    // is rewritten and gets exactly the data's people as its children, in their order; other rows update
    // as UpdateDataItem does. The number of updates, -1 on failure.
    using PucListControl::UpdateDataItemWithChildren;
    using PucListControl::DeleteDataItem;
    using PucListControl::SelectDataItem;
    using PucListControl::GetFocusedDataItem;
    using PucListControl::GetFocusedDataItemKey;
    using PucListControl::GetSelectedItemKeyList;
    using PucListControl::GetReportRecordByKeyValue;

Q_SIGNALS:
    void RowContextMenuClicked(PCL_CONTEXT_MENU_ID_ENUM nMenuID);
    void BeginDrag();
    void CancelDrag();

protected:
    void AfterLoad(LoadKind eKind) override;
    void AfterFillRecord(PucRecord &cRecord) override;
    std::function<void(PucRecord &)> RecordFinisher(LoadKind eKind) override;
    void OnRowRightClick(PucRecord *cRecord, qint32 nItemIndex, const QPoint &globalPos) override;
    void CustomizeItem(const PucRecord &cRecord, qint32 nItemIndex, QStyleOptionViewItem &option) const override;
    bool OnGridMouseEvent(QMouseEvent *event) override;
    void OnGridFocusIn() override;

private:
    void ApplyContactListStyle();
    // The contact icon of a record: 1 person, 2 company, 3 shared person, 4 shared company, also its
    // sort value.
    void UpdateContactIcon(PucRecord &cRecord) const;
    // The items the icon is read from and drawn in; false when the list lacks one of them.
    struct IconItems
    {
        qint32 company = -1;
        qint32 share = -1;
        qint32 icon = -1;
    };
    bool FindIconItems(IconItems &cItems) const;
    static void SetContactIcon(PucRecord &cRecord, const IconItems &cItems);
    // Whether the row under a point of the grid is selected; false below the rows.
    bool RowSelectedAt(const QPoint &viewportPos) const;

    PCL_CONTACT_LIST_STYLE_ENUM m_eContactListStyle = PCLS_BOTH;
    bool m_bEnableDragDrop = false;
    // The left button went down on a row that was selected already: the next move may begin a drag.
    bool m_bDragArmed = false;
    QMenu *m_mContact;
    QAction *m_mContactSendEmail;
    QAction *m_mContactSendSMS;
    QAction *m_mContactView;
};
