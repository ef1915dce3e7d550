// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include "XmlDocument.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/qnamespace.h>

class QWidget;

// Fills list views, image combos and tree views from data XML and reads the user's choice back as a
// record identifier. A window loads one data XML, may remove rows from it, fills any number of
// controls from it and later asks for the selected item; the helper keeps no reference to a control
// between calls.
//
// Data rows are the "row" elements of every "data" element that is the first "data" child of its
// parent, except header rows (attribute index "0"). A control item standing for a record carries the
// key "K" followed by the record's identifier; keys live only inside the controls.
//
// The controls: a list view is a QTreeWidget with one top-level item per row; an image combo is a
// QComboBox; a tree view is a QTreeWidget. An item's key, tag, image and indentation live in its item
// data under the roles below (list view and tree view: in column 0; the list view's column field names
// and type codes in the header item). Images are named by keys; a control whose dynamic property
// "ImageList" holds a QVariantMap of key to QIcon shows them. Item keys are unique in their control
// and found without regard to ASCII case, as the system's collections find keys.
//
// Errors follow the library's convention: each operation clears the error object (LoadXml and LoadFile
// do not), records its failure and answers false or -1; GetLastError and RaiseLastError read it.
// Exceptions: ListView_InitializeColumns shows its error in a message box instead, and
// ListView_SortData throws "ListView object required." for a control that is no list view.
class PcuDataCtrlHelper
{
public:
    enum ItemDataRole {
        KeyRole = Qt::UserRole + 101,  // the item key; the list view's header: the column's field name
        TagRole,                       // the item's tag; the list view's header: the column's type code
        ImageKeyRole,                  // the key of the item's image (list view: an icon column's value)
        IndentRole,                    // image combo: the item's indentation level (int)
        SortRole,                      // list view: the cell's sort value (double or text; none: its text)
    };
    // The dynamic property holding a control's images (QVariantMap: image key to QIcon).
    static constexpr const char *ImageListProperty = "ImageList";

    PcuDataCtrlHelper();
    ~PcuDataCtrlHelper();
    PcuDataCtrlHelper(const PcuDataCtrlHelper &) = delete;
    PcuDataCtrlHelper &operator=(const PcuDataCtrlHelper &) = delete;

    // Throws the recorded error (pelk::Error); nothing when none is recorded.
    void RaiseLastError() const;
    // The recorded error's message; empty when none.
    QString GetLastError() const;
    // Starts a new empty data document; the error object is kept.
    void Reset();
    // Replace the data document by the text or file; on failure the document is empty.
    bool LoadXml(const QString &sDataXml);
    bool LoadFile(const QString &sXmlFile);
    // Removes every data row having a "col" named sFilterColName (exactly) whose "value" compares true
    // with the trimmed sFilterColValue under the operator ("=", "!=" as text; "<", "<=", ">", ">=" as
    // numbers, as XPath compares them). Rows are compared in code, so any value matches as written.
    bool RemoveDataRow(const QString &sFilterColName, const QString &sFilterColValue,
                       const QString &sFilterOperator = QStringLiteral("="));
    // Removes every data row for which the caller's XPath 1.0 expression holds, tested on each of the
    // row's "col" elements named sFilterColName, or on the row itself when that is empty. A value put
    // into the expression must be written with pelk::xml::xpathLiteral.
    bool RemoveDataRowEx(const QString &sFilterXPath, const QString &sFilterColName = {});

    // List view. Columns come from a column specification (an XML root of "col" elements: name,
    // field, type, format, align, width); their field names and type codes are kept in the header.
    bool ListView_LoadData(QWidget *cListViewCtrl, const QString &sKeyFieldName = QStringLiteral("_guid_"),
                           const QVariant &vtSelectedItem = {}, const QString &sTagFieldName = {});
    bool ListView_InitializeColumns(QWidget *cListViewCtrl, const QString &sColsSpec);
    // The new item's position from 1; -1 on failure.
    qint32 ListView_AddItem(QWidget *cListViewCtrl, const QString &sDataItemXml,
                            const QString &sKeyFieldName = QStringLiteral("_guid_"), bool bSelectIt = true,
                            const QString &sTagFieldName = {});
    // The item's position from 1; -1 on failure.
    qint32 ListView_UpdateItem(QWidget *cListViewCtrl, const QString &sDataID, const QString &sDataItemXml,
                               const QString &sKeyFieldName = QStringLiteral("_guid_"), bool bSelectIt = true,
                               const QString &sTagFieldName = {});
    // The cell text of a value under a type code or number format; " " for an empty result.
    static QString ListView_FormatColumnData(const QString &sRawData, const QString &sFmtStr);
    // Sorts by the column (from 1): ascending, or the reverse when it was the column sorted last.
    // Cells sort by their sort values; the texts shown are never rewritten.
    void ListView_SortData(QWidget *cListViewCtrl, qint32 nColIndex = 1);
    bool ListView_SelectItemByIDString(QWidget *cListViewCtrl, const QString &sIDString, bool bEnsureVisible = true);
    bool ListView_GetSelectedItemIDString(QWidget *cListViewCtrl, QString &sIDString);
    bool ListView_GetSelectedItemTag(QWidget *cListViewCtrl, QString &sTag);
    bool ListView_GetRowColumnData(QWidget *cListViewCtrl, qint32 nRow, qint32 nCol, QString &sData);
    // An invalid variant leaves that part alone; a colour is a number with red in the lowest byte.
    bool ListView_SetRowColumnData(QWidget *cListViewCtrl, qint32 nRow, qint32 nCol, const QVariant &sData = {},
                                   const QVariant &nForeColor = {});
    bool ListView_SetRowColumnForeColor(QWidget *cListViewCtrl, qint32 nRow, qint32 nCol, const QVariant &nForeColor);
    // The position from 1 of the column showing that field; -1 when none does.
    qint32 ListView_GetColumnIndex(QWidget *cListViewCtrl, const QString &sColKey);

    // Image combo. An item's text is the text field, or with a second text field "A\r B".
    // vtSelectedItem: a position from 1 (a number) or an item key (a text).
    bool ImageCombo_LoadData(QWidget *cImgComboCtrl, const QString &sKeyFieldName, const QString &sTextFieldName,
                             const QString &sTextFieldName2 = {}, const QString &sTagFieldName = QStringLiteral("tag"),
                             const QVariant &vtSelectedItem = {}, const QString &sFilterFieldName = {},
                             const QString &sFilterValue = {}, const QString &sFilterOperator = QStringLiteral("="));
    // Indents a row one level below its parent when the parent is already in the combo.
    bool ImageCombo_LoadHierData(QWidget *cImgComboCtrl, const QString &sKeyFieldName,
                                 const QString &sParentKeyFieldName, const QString &sTextFieldName,
                                 const QString &sTextFieldName2 = {}, const QString &sTagFieldName = QStringLiteral("tag"),
                                 const QVariant &vtSelectedItem = {}, const QString &sFilterFieldName = {},
                                 const QString &sFilterValue = {});
    // False without an error when nothing matches; no item stays selected then.
    bool ImageCombo_SelectItemByText(QWidget *cImgComboCtrl, const QString &sText);
    bool ImageCombo_SelectItemByTag(QWidget *cImgComboCtrl, const QString &sTag);
    // An empty identifier selects the first keyless item (an "all" entry the window added).
    bool ImageCombo_SelectItemByIDString(QWidget *cImgComboCtrl, const QString &sIDString);
    // The outs are left as they were on failure.
    bool ImageCombo_GetSelectedItemIDString(QWidget *cImgComboCtrl, QString &sIDString);
    bool ImageCombo_GetSelectedItemTag(QWidget *cImgComboCtrl, QString &sTag);
    // A two-part text split at its carriage return, both parts trimmed; the given outs emptied first.
    bool ImageCombo_GetSelectedItemText(QWidget *cImgComboCtrl, QString *sText1 = nullptr, QString *sText2 = nullptr);

    // Tree view. Rows become nodes under the node of their parent row, whatever the order of the
    // rows; a row whose parent is missing or filtered out becomes a root. Nodes with children get
    // sFolderImg, leaves sItemImg.
    bool TreeView_LoadData(QWidget *cTreeViewCtrl, const QString &sKeyFieldName, const QString &sParentKeyFieldName,
                           const QString &sTextFieldName, const QString &sTextFieldName2 = {},
                           const QString &sTagFieldName = QStringLiteral("tag"), const QString &sFolderImg = {},
                           const QString &sItemImg = {}, const QVariant &vtSelectedItem = {},
                           const QString &sFilterFieldName = {}, const QString &sFilterValue = {});
    // The outs are emptied first.
    bool TreeView_GetSelectedItemIDString(QWidget *cTreeViewCtrl, QString &sIDString);
    bool TreeView_GetSelectedItemTag(QWidget *cTreeViewCtrl, QString &sIDString);
    bool TreeView_SelectItemByIDString(QWidget *cTreeViewCtrl, const QString &sIDString);

    // The text after a leading capital "K"; empty for any other key.
    static QString GetIDStringFromKey(const QString &sKey);
    // "K" and the identifier as passed; empty for an empty identifier.
    static QString GenerateKeyFromIDString(const QString &sIDString);

private:
    // The helper's tests read the data document through this.
    friend class PcuDataCtrlHelperTestAccess;

    pelk::xml::Document m_doc;
    PcuErrObject m_err;
};
