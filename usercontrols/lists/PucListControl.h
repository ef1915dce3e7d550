// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"
#include "PucColumn.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class IPelkSkin;
class PcuGeneralItems;
class PdsLookupDataMgr;
class PucListFooter;
class PucListView;
class PucRecord;
struct PucDataRows;
class QAction;
class QColor;
class QMenu;
class QMouseEvent;
class QStyleOptionViewItem;

// The frame every list control stands on (the data list, the task list, the case and contact lists and
// the contact selector's drop-down): one grid (PucListView, object name "rcList") filling the control,
// the column header menu with its column chooser, and the operations that load data XML into records and
// read rows back as row XML, keyed by the value of one key column. A list is configured per use: its
// columns (a column definition), its key, preview, row-tag and parent-key fields, and the hooks below
// where the lists differ. Each list publishes the members of its own interface.
//
// Data in: data XML (see PucDataReader), every row read by field name. Rows out: DataRowXml, a "row"
// element with one "col" (name, value) per record item whose column has a field, in item order, then the
// preview field and the row-tag field when they are set. Keys are compared without regard to ASCII case,
// and a braced GUID is stored upper-case whichever case the data had, so that keys read back in the
// system's one GUID form. A tree may have any depth; a row whose parent is not in the data stands at the
// top level.
//
// Errors: the operations that trap clear the error holder first and answer false, -1 or nullptr with the
// error recorded; GetLastError reads it, RaiseLastError throws it as pelk::Error. Messages of the list's
// own making have the number -1.
class PELK_USER_CTRL_EXPORT PucListControl : public QWidget
{
    Q_OBJECT

public:
    ~PucListControl() override;

    // One column of a list's built-in set. Headers are centred; every column reads its field.
    struct BuiltInColumn
    {
        const char16_t *field;
        const char16_t *caption;
        bool centred; // cells centred (else left)
        qint32 width;
        bool visible;
        bool selectable;
        bool removable;
        bool resizable;
        bool sortable;
        bool treeColumn;
    };

    // 150 and 60 screen pixels in twips.
    qint32 MinWidth() const;
    qint32 MinHeight() const;
    // 0 no border, any other value a sunken frame.
    qint32 BorderStyle() const;
    void SetBorderStyle(qint32 nStyle);
    // The number of rows in the row list (displayed rows, expanded child rows included).
    qint32 DataCount() const;
    // The grid itself, for what the list does not wrap (icons, records' colours, paint settings).
    PucListView *DataListControl() const;
    bool MultipleSelection() const;
    void SetMultipleSelection(bool bMulti);
    void EnableControl(bool bEnabled = true);
    QString GetLastError() const;
    // Throws the recorded error as pelk::Error; nothing without one.
    void RaiseLastError() const;
    // Kept, not owned; forgotten when the manager goes. Lists with lookup captions load them here.
    virtual void SetLookupDataMgr(PdsLookupDataMgr *cMgr);
    void SetUseOddRowColor(bool bUse);
    bool UseOddRowColor() const;
    bool IsItemSelected() const;
    // Takes the odd-row colour (section "puc", the list's group, "oddrowcolor"), the header style of the
    // report theme ("rpttheme"), the icon mask colour and the grid colour set from the skin; empties the
    // icon list (windows that show icons fill it again). Nothing for nullptr.
    void ApplySkin(IPelkSkin *cISkin);
    // Gives a column captions for its values from a lookup list of the manager (sorted by the value field
    // as numbers). The column stays read-only; a field no column has is passed over and answers true.
    bool LoadColumnConstraints(const QString &sColFieldName, const QString &sLookupDataID,
                               const QString &sValueField, const QString &sCaptionField);
    // The same from lookup data XML the caller holds; rows whose value is not a whole number fail the
    // call and leave the column's captions as they were.
    bool LoadColumnConstraintsData(const QString &sColFieldName, const QString &sLookupDataXml,
                                   const QString &sValueField, const QString &sCaptionField);
    // The item index of the first column whose field is sFieldName (ASCII case ignored); -1.
    qint32 GetReportControlColItemIndex(const QString &sFieldName) const;

    // Loaders: replace every record by the rows of the data XML, placed under their parents when a
    // parent-key field is set, then select the row of sSelItemKey. An empty text empties the list; a text
    // that is not XML fails with "Failed to load data xml." and leaves the list as it was.
    bool LoadWellFormatData(const QString &sDataXml, const QString &sSelItemKey = {});
    bool LoadData(const QString &sDataXml, const QString &sSelItemKey = {});
    // The same with rows a reader has read already (PucDataReader::ReadBlocks), each field found by
    // name (ASCII case ignored); a field the rows lack is empty.
    bool LoadRows(const PucDataRows &cRows, const QString &sSelItemKey = {});
    // Hands a load its rows as a reader of the database gives them: the column names once, then each
    // row's values in their order. False when the rows could not be read.
    using RowFeed = std::function<bool(const std::function<void(const QStringList &names)> &onColumns,
                                       const std::function<void(QList<QString> &values)> &onRow)>;
    // LoadData with rows fed to it in place of data XML: each field found by name as the reader of the
    // XML finds it (ASCII case and surrounding spaces ignored, the first column of a name), every value
    // without its surrounding spaces. A feed that answers false fails the load with the text a data XML
    // that does not read gives and leaves the list as it was.
    bool LoadDataRows(const RowFeed &cFeed, const QString &sSelItemKey = {});
    // The fields a load reads: the columns' fields, the preview, row-tag and parent-key fields.
    QStringList DataFields() const;
    // The row XML of the record of sKeyValue; empty and false when there is none.
    bool GetDataItem(const QString &sKeyValue, QString &sItemDataXml);
    // Adds one row: under its parent when the parent-key field names one ("Parent record not found."
    // when none has that key), else at the top level at nRecIndex (-1: last).
    bool AddDataItem(const QString &sDataItemXml, bool bSelectIt = false, bool bEnsureVisible = true,
                     qint32 nRecIndex = -1);
    // Rewrites every record holding the row's key (children at any depth too with bIncludeChildRows);
    // the number rewritten, -1 on failure.
    qint32 UpdateDataItem(const QString &sDataItemXml, bool bIncludeChildRows = true);
    // Removes every record holding the key with its subtree (children at any depth too with bDelChild);
    // the number removed, -1 on failure.
    qint32 DeleteDataItem(const QString &sKeyValue, bool bDelChild = true);
    // Selects, focuses and shows the record's row, expanding the rows above it; "Specified data row can't
    // be found - " + key when there is none.
    bool SelectDataItem(const QString &sKeyValue);
    // The focused row's row XML; false (the text untouched) without a focused record.
    bool GetFocusedDataItem(QString &sItemDataXml);
    bool GetFocusedDataItemKey(QString &sFocusedKeyValue, QString *sFocusedItemXml = nullptr,
                               QString *sFocusedParentKeyValue = nullptr);
    // KeyListXml of the selected rows from the top: a "row" element of "col" elements named after the key
    // field; an empty text for none. The number listed, -1 on failure.
    qint32 GetSelectedItemKeyList(QString &sKeyListXml);
    // The record holding the key (top-level records first, then the descendants in depth-first order).
    PucRecord *GetReportRecordByKeyValue(const QString &sKeyValue);

    // What later windows took from the grid.
    // The text an empty list shows.
    void SetEmptyText(const QString &sText);
    // The footer row under the list: a caption and one text per column (by field; a field no column has
    // is passed over).
    void ShowFooter(bool bShow);
    void SetFooterCaption(const QString &sCaption);
    void SetFooterText(const QString &sFieldName, const QString &sText);
    // Columns whose cells the user may edit in place (by field); every edit is first offered to
    // DataItemEditing, where the window may refuse it.
    bool SetColumnEditable(const QString &sFieldName, bool bEditable, qint32 nMaxLength = 0);
    // The display format of a column's cells (PucColumn::displayFormat, "%s%%"); false when no column
    // has the field.
    bool SetColumnDisplayFormat(const QString &sFieldName, const QString &sFormat);
    // Cell colours by key and field; an invalid colour restores the list's own.
    bool SetItemColors(const QString &sKeyValue, const QString &sFieldName, const QColor &cTextColor,
                       const QColor &cBackColor);

Q_SIGNALS:
    void SelectionChanged();
    void RowDblClick(const QString &sKeyValue, const QString &sRowDataXml, const QString &sColumnFieldName);
    void RowRClick(const QString &sKeyValue, const QString &sRowDataXml, const QString &sColumnFieldName);
    // An in-place edit on its way: a handler that leaves sErrMsg non-empty refuses it and the cell keeps
    // its old value. Raised synchronously (direct connections).
    void DataItemEditing(const QString &sKeyValue, const QString &sFieldName, const QString &sNewValue,
                         QString &sErrMsg);

protected:
    explicit PucListControl(QWidget *parent = nullptr);

    // Members that only some lists publish.
    bool InitializeList(const QString &sColumnDefinitionXml, const QString &sKeyColumnTag,
                        const QString &sPreviewFieldName = {}, const QString &sRowTagFieldName = {},
                        const QString &sParentKeyFieldName = {});
    bool LoadWellFormatData_Tree(const QString &sDataXml, const QString &sSelItemKey = {});
    bool GetDataItemByIndex(qint32 nIndex, QString &sKeyValue, QString *sItemDataXml = nullptr);
    qint32 GetDataItemRowIndex(const QString &sKeyValue);
    qint32 UpdateDataItemWithChildren(const QString &sDatasetXml);
    void UpdateDataListIcon(const QString &sIconColField, const QString &sIDDataColField, qint32 nIconIDBase = 0);
    // Adds columns after the others (a list's built-in set, a window's own) and rebuilds the chooser.
    void AddColumns(const QList<PucColumn> &cColumns);
    // Defines the columns and the row binding at creation: key column "_guid_", no preview or row-tag
    // field, the parent key field given (empty for a flat list).
    void LoadDefaultColumns(std::span<const BuiltInColumn> cColumns, const QString &sParentKeyFieldName);
    // Whether a right click on a row opens the list's row menu (true) or raises RowRClick (false, the start).
    bool EnableRowContextMenu() const;
    void SetEnableRowContextMenu(bool bEnable);

    // Where the lists differ.
    enum class LoadKind { WellFormat, ByName, Tree };
    // Before the old records go (the task list remembers its focused task).
    virtual void BeforeLoad(LoadKind eKind);
    // After the new records are in, before the selection step (icons, group captions, DataItemChanged).
    virtual void AfterLoad(LoadKind eKind);
    // The selection step of a load: the row of sSelItemKey, else the first row; SelectionChanged.
    virtual void SelectAfterLoad(LoadKind eKind, const QString &sSelItemKey);
    // After a record was filled from a row (icons of the record).
    virtual void AfterFillRecord(PucRecord &cRecord);
    // Once a load, before its rows are read: what each new record gets as soon as its values are in
    // (the icons a record's values give), so that a long list is not walked once more after the load;
    // none by default.
    virtual std::function<void(PucRecord &)> RecordFinisher(LoadKind eKind);
    // After AddDataItem placed and filled a record, with its key (the record itself may be gone by then:
    // a SelectionChanged handler may have changed the list).
    virtual void AfterDataItemAdded(const QString &sKeyValue);
    // A right click in the rows area (cRecord nullptr below the rows): the data list raises RowRClick
    // with the key alone.
    virtual void OnRowRightClick(PucRecord *cRecord, qint32 nItemIndex, const QPoint &globalPos);
    // A double click on a row: RowDblClick with the key, the row XML and the clicked column's field.
    virtual void OnRowDoubleClick(PucRecord *cRecord, qint32 nItemIndex);
    // An in-place edit: true takes it. The frame asks DataItemEditing.
    virtual bool AcceptItemEdit(PucRecord &cRecord, qint32 nItemIndex, const QString &sNewValue);
    // Restyles one cell before it is painted.
    virtual void CustomizeItem(const PucRecord &cRecord, qint32 nItemIndex, QStyleOptionViewItem &option) const;
    // Mouse events of the grid before it handles them; true swallows the event.
    virtual bool OnGridMouseEvent(QMouseEvent *event);
    virtual void OnGridFocusIn();
    // Between emptying the icon list and the colour set in ApplySkin: the list's own icons.
    virtual void ApplySkinIcons(IPelkSkin *cISkin);
    // The column header menu is about to show for a column (after the frame set its items).
    virtual void PrepareColumnMenu(qint32 nItemIndex);

    // Configuration of the frame by the lists.
    // The skin group of the odd-row colour ("datalist", "caselist", "contactlist").
    void SetSkinGroup(const QString &sGroup);
    // The captions of the two sort items of the column menu.
    void SetSortCaptions(const QString &sAscending, const QString &sDescending);
    // Whether the chooser leaves out columns without a caption (true) or offers every selectable one.
    void SetChooserNeedsCaption(bool bNeedsCaption);
    // The column LoadColumnConstraints asks the lookup list to be sorted by; empty: the value field.
    void SetConstraintSortField(const QString &sField);
    QMenu *ColumnMenu() const;
    // Shows a pop-up menu at the point and waits until it closes; the lists show every menu through here.
    virtual QAction *PopupMenu(QMenu *menu, const QPoint &globalPos);

    // Shared procedures of the lists.
    PucRecord *FindRecordByKey(const QString &sKeyValue);
    QString KeyOf(const PucRecord &cRecord) const;
    QString GetItemFieldName(qint32 nItemIndex) const;
    bool GetRowItems(const PucRecord *cRecord, PcuGeneralItems &cItems);
    bool GetRowDataXml(const PucRecord *cRecord, QString &sXml, QString *sKey = nullptr,
                       QString *sParentKey = nullptr);
    // The key and row XML a row event carries; both empty when the row cannot be read.
    void RowEventData(const PucRecord *cRecord, QString &sKey, QString &sXml);
    // A right-clicked row becomes the current one, so that what the window reads of the focused row after
    // the event is the row the user meant; a row already among the selected keeps the selection. Answers
    // the record again, nullptr when the window's SelectionChanged handler took it out of the list.
    PucRecord *MakeRowCurrent(const PucRecord *cRecord);
    // The item shows icon nIconIDBase + the number the code begins with, and sorts by it; nothing when
    // that leaves 32 bits.
    static void SetCodedIcon(PucRecord &cRecord, qint32 nItemIndex, const QString &sCode, qint32 nIconIDBase);
    // Keeps the four field names InitializeList is given; previews show when a preview field is named.
    void SetFieldNames(const QString &sKeyColumnTag, const QString &sPreviewFieldName, const QString &sRowTagFieldName,
                       const QString &sParentKeyFieldName);
    bool FillRecord(PucRecord &cRecord, const PcuGeneralItems &cItems);
    // Raises SelectionChanged as the grid's own change of selection does.
    void RaiseSelectionChanged();
    // Runs body with the grid's own selection signals kept from SelectionChanged: the operations raise it
    // themselves where they say so.
    void Quietly(const std::function<void()> &body);
    void BuildColumnMenu();
    void SortByColumn(qint32 nItemIndex, bool bAscending);
    bool IsColumnVisible(qint32 nItemIndex) const;
    // The value as the list stores it: a braced GUID upper-case, anything else as it is.
    static QString StoredValue(const QString &sValue);
    // Keys compare without regard to ASCII case.
    static bool SameKey(const QString &a, const QString &b);

    bool eventFilter(QObject *watched, QEvent *event) override;

    PucListView *m_rcList;
    PucListFooter *m_footer;
    PcuErrObject m_cErr;
    QString m_sKeyColumnTag;
    QString m_sRowTagFieldName;
    QString m_sPreviewFieldName;
    QString m_sParentKeyFieldName;
    // The command picked in the column menu while it is open: 0 none, 1 ascending, 2 descending, 3 hide.
    qint32 m_nColumnMenuCmd = 0;
    QPointer<PdsLookupDataMgr> m_cLookupDataMgr;
    bool m_bEnableRowContextMenu = false;

private:
    bool Load(const QString &sDataXml, const QString &sSelItemKey, LoadKind eKind);
    // Rows handed on to the reader's callback in the order of DataFields; false for data that does not
    // read.
    using RowSource = std::function<bool(const QStringList &fields, const std::function<void(QList<QString> &)> &)>;
    bool LoadFrom(const RowSource &cSource, const QString &sSelItemKey, LoadKind eKind);
    // The records of the rows, placed in their tree; throws "Failed to load data xml.".
    std::vector<std::unique_ptr<PucRecord>> ReadRecords(const RowSource &cSource, LoadKind eKind);
    void ShowColumnMenu(qint32 nItemIndex, const QPoint &globalPos);
    void ToggleChooserItem(QAction *item);
    qint32 KeyItemIndexOrThrow() const;
    // UpdateDataItem once its row is read; throws.
    qint32 UpdateRecords(const PcuGeneralItems &cItems, bool bIncludeChildRows);
    // The row XML as items; throws the parser's message.
    static void ParseRow(const QString &sRowXml, PcuGeneralItems &cItems);

    QString m_skinGroup;
    QString m_constraintSortField;
    bool m_chooserNeedsCaption = true;
    // Selection changes the list makes itself raise SelectionChanged where the operation says so, once.
    qint32 m_quietSelection = 0;
    QMenu *m_mColumnPopup;
    QMenu *m_mCColumns;
    QList<QAction *> m_mCCColumn;
    QAction *m_mCSortAscending;
    QAction *m_mCSortDescending;
    QAction *m_mCHide;
};
