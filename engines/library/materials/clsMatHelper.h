// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IMgmtItemEvents.h"
#include "clsLibDataHelper.h"

#include <QtCore/QString>

class PcuGeneralItems;
class PdaeTransactionBuilder;
class QWidget;
class frmMatItemBook;
class frmMatItemWebLink;
class frmMatItemeBook;
class frmMgmtItemBase;

// The material class: adds, edits, views and deletes law books, electronic documents and web links
// through their item dialogs (frmMatItemBook, frmMatItemeBook, frmMatItemWebLink), answering the
// dialogs' events with the "mat." database functions, prepares each kind for viewing without a
// window, and tells the listener about every stored change under id 4000 (added and updated with
// the material's row, deleted with an empty one). One object serves one command; public operations
// clear the error, trap everything and answer false with it recorded (the event answers report
// through their sErrMsg).
//
// The database decides who may see and write: a material filed in a private tree is its employee's
// alone, a firm material is changed or deleted by its creator or with "mat.manage", and a new or
// moved material goes only into a firm group or a group of the employee's own tree. A write that
// changed nothing fails with the reason and announces nothing.
//
// The dialogs ask through IMgmtItemEvents: the check "id" (a book number), the lists "group" (the
// firm's tree of the kind given as a decimal number) and "groupbyguid" (the tree below a group, the
// employee's private root), and the add and update of a row.
class clsMatHelper : public clsLibDataHelper, public IMgmtItemEvents
{
public:
    clsMatHelper();
    ~clsMatHelper() override;

    // A material of any kind by its GUID in its kind's dialog; "资料类型错误。" for a kind that is none
    // of 1, 2 and 4 (a GUID the employee cannot see reads as kind 0). sResultXml: the edited row
    // after OK, the stored one otherwise; ViewItem always leaves it empty.
    bool EditItem(const QString &sItemGUID, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool ViewItem(const QString &sItemGUID, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    // sResultXml: "<data><row><col name='guid' value='…'/></row></data>" with the GUID escaped.
    bool DeleteItem(const QString &sItemGUID, QString *sResultXml = nullptr);

    // A new material in its dialog; cCmdOption "groupguid" the group preselected. True also when the
    // user cancelled: sResultXml (when given) is then empty, else the row last stored with OK.
    bool AddItem_Book(const PcuGeneralItems &cCmdOption, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool EditItem_Book(const QString &sItemGUID, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool ViewItem_Book(const QString &sItemGUID, QWidget *ParentForm = nullptr);
    bool AddItem_eBook(const PcuGeneralItems &cCmdOption, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool EditItem_eBook(const QString &sItemGUID, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool ViewItem_eBook(const QString &sItemGUID, QWidget *ParentForm = nullptr);
    bool AddItem_WebLink(const PcuGeneralItems &cCmdOption, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool EditItem_WebLink(const QString &sItemGUID, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool ViewItem_WebLink(const QString &sItemGUID, QWidget *ParentForm = nullptr);

    // Prepares a material for viewing and stores its view row ("guid", "name", "type", then by kind):
    // a law book as the XML file of its fields, with the instruction naming the system data folder's
    // "xsl_book.dat" when asked; an electronic document's stored file downloaded; a web link's
    // address. sTgtFilename is the file to write: a name in the host's temp folder that is not taken
    // yet, or empty for one the class chooses there. sResultXml stays empty on failure.
    bool PrepareView(const QString &sItemGUID, const QString &sTgtFilename, bool bInsertStyleSheet,
                     QString &sResultXml);
    // The book's fields as an XML file (root "row", item tag "col"), optionally with the stylesheet
    // instruction. sFilename in: the target (checked as PrepareView's) or blank for a new braced GUID
    // ".xml" of the temp folder; out: the file written, unchanged on failure.
    bool SaveMatBookInfo(const PcuGeneralItems &cBookInfo, QString &sFilename, bool bInsertXslStylesheet);
    // The electronic document's stored file. sLocalFileFullName in: the target (checked as
    // PrepareView's) or empty for the temp folder under the plain stored name, made free with "(1)",
    // "(2)", …, a name that leaves nothing plain becoming a new braced GUID with its extension; out:
    // the file written, unchanged on failure. Another employee's private document is neither read
    // nor downloaded.
    bool DownloadMatFile(const QString &sItemGUID, QString &sLocalFileFullName);
    // The material's row with "mat_file_guid" and "file_name"; empty when the employee cannot see it.
    bool GetMatFileInfo(const QString &sItemGUID, QString &sInfoXml);

    // The group sRootGUID and every group below it, parents first, as data XML; empty when there is
    // no such group, it has no path, or it lies in another employee's private tree.
    bool GetGroupData(const QString &sRootGUID, QString &sGroupDataXml);

    // The dialogs' events, answered while they wait.
    void CheckUsedAction(const QString &sCheck, const QString &sValue, const QString &sExcludeGUID, bool &bUsed,
                         QString &sErrMsg) override;
    void LoadListAction(const QString &sList, const QString &sValue, QString &sListXml, QString &sErrMsg) override;
    void DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) override;

private:
    enum class Op { New, Edit, View };
    // Runs the kind's dialog: new with sKey the target group, edit and view with sKey the material.
    void RunItemDialog(qint32 nKind, Op eOp, const QString &sKey, QWidget *ParentForm, QString *sResultXml);
    bool KindOperation(qint32 nKind, Op eOp, const QString &sKey, QWidget *ParentForm, QString *sResultXml);
    // The kind of the stored material: 1, 2 or 4; 0 with the error recorded ("资料类型错误。" for
    // another kind).
    qint32 StoredKind(const QString &sItemGUID);
    // The kind of the dialog that is open: 1, 2, 4, or 0 for none.
    qint32 OpenKind() const;

    bool GetMatTypeGroupData(qint32 nMatType, QString &sGroupDataXml);
    bool GetMatTypeGroupGUID(qint32 nMatType, QString &sGroupGUID);
    QString GetDatabaseOption(const QString &sOptionName, const QString &sGroupID, const QString &sDefault);

    bool AddItemData(const QString &sGUID, const QString &sDataXml);
    // An electronic document's record, its place and its file's bytes (the local file the row's
    // "mat_file_name" names, stored under the plain file name) in one transaction.
    bool AddEBookItemData(const QString &sGUID, const QString &sDataXml);
    // The transaction of a new record: its row, its place and the check of the place.
    void AddRecordCalls(PdaeTransactionBuilder &cTrans, const QString &sRowXml, const QString &sGUID,
                        const QString &sGroupGUID);
    bool UpdateItemData(const QString &sGUID, const QString &sDataXml);
    bool GetItemData(const QString &sGUID, QString &sDataXml);
    // The code of a document file type in "s_s_doc_file_type"; empty when the list has none.
    QString GetDocFileExtName(qint32 nFileType) const;
    // sSrcFile loaded, the xml-stylesheet instruction for sXslFile put before its root and the
    // document saved as sTgtFile; throws with the reason.
    void InsertStyleSheet(const QString &sSrcFile, const QString &sTgtFile, const QString &sXslFile);
    // A caller's target file as an absolute path, when it names a file of the temp folder (links
    // resolved) that does not exist yet; throws otherwise: nothing the library writes may replace a
    // file or land outside that folder.
    QString CheckedTarget(const QString &sFile) const;
    // The host's system data folder, ending in "/".
    QString SysDataFolder() const;
    // The host's temp folder, ending in "/".
    QString TempFolder() const;
    // The stored row, or "指定的资料没有找到。".
    QString ReadItem(const QString &sGUID);
    // "你没有权限把资料放入该分组。" unless the employee may file a material in the group;
    // "该分组已被其他用户删除，请重新选择分组。" for a group named that no longer exists.
    void CheckGroupAllowed(const QString &sGroupGUID);
    // After a write that changed nothing: why.
    [[noreturn]] void RaiseRefusal(const QString &sGUID, const QString &sRefusal);

    frmMatItemBook *wndItemBook = nullptr;
    frmMatItemWebLink *wndItemWebLink = nullptr;
    frmMatItemeBook *wndItemeBook = nullptr;
};
