// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ITplItemEvents.h"
#include "clsLibDataHelper.h"

#include "PelkDomainEnums.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class IPelkHost;
class PcuGeneralItems;
class QWidget;
class frmTplItem;

// The template class: adds, edits, views and deletes template records through the template properties
// dialog (frmTplItem), answering its events with the "tpl." database functions, and tells the
// listener about every stored change under id 3000 (added and updated with the template's row, deleted
// with an empty one). One object serves one task; public operations clear the error, trap everything
// and answer false with it recorded (the event answers report through their sErrMsg).
//
// The database decides who may write: an employee changes or deletes a template that is not shared
// only when it is the employee's own, a shared or firm template when it is the employee's own or the
// user holds "tpl.manage"; another employee's private template is not found. A template that is not
// found opens no dialog ("指定的模板没有找到。").
class clsTplHelper : public clsLibDataHelper, public ITplItemEvents
{
public:
    clsTplHelper();
    ~clsTplHelper() override;

    // A new template in the dialog; cCmdOption: "groupguid" (the group to place it in), "showshare"
    // and "filetype_selectable" (both "1" unless given; a non-number reads as 0). True also when the
    // user cancelled: sResultXml (when given) is then empty, else the stored row.
    bool AddItemUI(const PcuGeneralItems &cCmdOption, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    // The same preset with the row sInitDataXml, its file type fixed.
    bool AddItemWithFileUI(const PcuGeneralItems &cCmdOption, const QString &sInitDataXml, QWidget *ParentForm = nullptr,
                           QString *sResultXml = nullptr);
    // The stored template in the dialog; sResultXml: the edited row after OK, the stored one after Cancel.
    bool EditItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool ViewItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr);
    // sResultXml: "<data><row><col name='guid' value='…'/></row></data>" with the GUID escaped.
    bool DeleteItem(const QString &sItemGUID, QString *sResultXml = nullptr);
    // The template as the lists show it (with its newest file's GUID and size); sRowXml empty when
    // the employee cannot see it.
    bool GetListItem(const QString &sItemGUID, QString &sRowXml);

    // The dialog's events, answered while it waits.
    void CheckTplIDAction(const QString &sID, const QString &sExcludeGUID, bool &bUsed, QString &sErrMsg) override;
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, const QString &sGroupGUID,
                         QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;

    // ---- Stored files of templates ----
    // The first file of the new template sTplDataXml: its type's start document copied into the temp
    // folder under the template's name, the template properties written into it, stored as file item
    // (category 1); sTplFileDatasetXml: the "data" block (guid "D") of the stored row, which names the
    // local copy in "local_file_name". Announces the template as updated.
    bool GenerateStartTplFile(const QString &sTplDataXml, QString &sTplFileDatasetXml);
    // The template with its newest file of that category ("tpl_file_guid" empty when it has none);
    // empty when the employee cannot see the template.
    bool GetTplFileInfo(const QString &sTplGUID, QString &sTplDataXml, PCL_TPL_FILE_CATEGORY_ENUM eFileCategory);
    // The stored file written into the temp folder under its stored name, made a plain file name of a
    // document type the system edits ("(1)", "(2)" … before the extension when the name is taken).
    bool DownloadTplFile(const QString &sTplGUID, QString &sLocalFileFullName, PCL_TPL_FILE_CATEGORY_ENUM eFileCategory);
    // Stores the local file as the template's document (category 1); announces the template as updated.
    bool CreateTplFile(const QString &sTplGUID, const QString &sLocalFileFullName);
    // The file item sGUID receives the local file's content, size and upload time.
    bool UpdateTplFile(const QString &sGUID, const QString &sLocalFileFullName);
    // The configuration read from the document sDocFilename stored in the template sGUID; nothing is
    // written when the document holds none (RTF and text files never do).
    bool UpdateTplConfig(const QString &sGUID, const QString &sDocFilename, PCL_DOC_EDIT_DOCTYPE_ENUM eDocType);
    // Both of the above for an edited document: its configuration read first, then the file and the
    // configuration written in one transaction, so that either both change or neither.
    bool SaveTplDocument(const QString &sFileGUID, const QString &sTplGUID, const QString &sDocFilename,
                         PCL_DOC_EDIT_DOCTYPE_ENUM eDocType);
    // sFolder + sBaseName (invalid file characters made "_") + "." + sExt, or the first free name with
    // "(1)", "(2)" … before the point.
    static QString GetUniqueFileName(const QString &sFolder, const QString &sBaseName, const QString &sExt);
    // A stored name as a plain file name of the temp folder: no folders, "..", leading dots or control
    // characters, invalid file characters made "_", at most 120 characters; throws when nothing is left.
    static QString PlainFileName(const QString &sStoredName);
    // The type of an extension (any case, blanks around ignored); -1 when "s_s_doc_file_type" has none.
    qint32 GetDocFileTypeByExtName(const QString &sExtname);
    // The lower-case extension of a type; empty when the list has none.
    QString GetDocFileExtnameByFileType(qint32 nDocFileType);
    // The same from the host's lookup list, for the template and the material library alike; throws.
    static QString DocFileExtName(IPelkHost *cHost, qint32 nDocFileType);

    // ---- Groups and lists ----
    // The firm's tree (root: the setting "TplRootGUID" of "@database") and the employee's private tree
    // (root: the group whose GUID is the employee's), each the data XML of the root and every group
    // below it, parents first; empty for a root that does not exist.
    bool GetSystemAndPrivateTplGroupData(QString &sSysData, QString &sPrivateData);
    bool GetTplGroupData(const QString &sRootGUID, QString &sGroupDataXml);
    // The templates of the group the employee may see, as the chooser lists them.
    bool GetTplDataList(QString &sDataXml, const QString &sGroupGUID);
    // The block "result" of a saved find result; a file that does not exist gives an empty list, a file
    // outside the temp folder is refused.
    bool GetTplDataList_FindResult(const QString &sFindResultFile, QString &sDataXml);

    // ---- Template properties inside documents ----
    // Writes the "$VMBT_" property set (the configuration in pieces of 250 characters) into a Word or
    // Excel document; RTF and text files are left as they are.
    bool SetTplProperties(qint32 nDocType, const QString &sFilename, const QString &sTplName, const QString &sTplConfigXml);
    // Reads the set back: sPropXml the row "tpl_name", "tpl_author", "tpl_config"; sConfigXml the
    // configuration joined from exactly "$VMBT_CONFIG_CNT" pieces (a missing piece fails the read).
    bool GetTplProperties_Doc(const QString &sDocFilename, PCL_DOC_EDIT_DOCTYPE_ENUM eDocType, QString &sPropXml,
                              QString &sConfigXml);

protected:
    // A new dialog over ParentForm; tests may look at it before it shows.
    virtual std::unique_ptr<frmTplItem> CreateDialog(QWidget *ParentForm);

private:
    // A new dialog held while it shows modally: beforeLoad (when given) and afterLoad set it up around
    // its load. Answers the row after OK, empty otherwise.
    QString ShowDialog(QWidget *ParentForm, const std::function<void(frmTplItem &)> &beforeLoad,
                       const std::function<void(frmTplItem &)> &afterLoad);
    // The stored template in the dialog, for editing or viewing.
    bool StoredUI(const QString &sItemGUID, bool bEdit, QWidget *ParentForm, QString *sResultXml);
    bool AddUI(const PcuGeneralItems &cCmdOption, const QString *sInitDataXml, QWidget *ParentForm, QString *sResultXml);

    // The template's row; "指定的模板没有找到。" when the employee cannot see one of that GUID.
    QString GetTplItem(const QString &sGUID);
    void AddTplItem(const QString &sDataXml, const QString &sGroupGUID);
    void UpdateTplItem(const QString &sGUID, const QString &sDataXml);
    // The properties dialog's save: only the fields the user changed against the row the dialog was
    // opened with, under the template's row version; a field another user changed meanwhile refuses
    // it ("该模板已被其他用户修改，请重新读取后再保存。") and nothing is stored.
    void SaveEditedTplItem(const QString &sGUID, const QString &sDataXml);
    // After a write that changed nothing: why.
    [[noreturn]] void RaiseRefusal(const QString &sGUID);

    QString HostData(const QString &sName) const;
    QString TempFolder() const;
    // The file item row of a local file for the template.
    QString FileItemRow(const QString &sTplGUID, const QString &sLocalFile) const;
    // The row as the dataset "D" of one row.
    static QString FileDataset(const QString &sRowXml);
    // Every row of the dataset stored in one transaction ("file1", "file2" …).
    void AddTplFileItems(const QString &sDatasetXml);
    QString CreateStartTplFile(const PcuGeneralItems &cItems);
    QString GetStartTplFileName(qint32 nType);
    QString GetNewTplFileName(const QString &sName, qint32 nType);
    // The update row of tpl.updatefileitem for the local file.
    QString FileUpdateRow(const QString &sGUID, const QString &sLocalFile) const;
    // Adds the file update, the configuration update (when sConfig is not empty) and the write check to
    // one transaction and runs it.
    void WriteTplDocument(const QString &sFileGUID, const QString &sTplGUID, const QString *sLocalFile,
                          const QString *sConfig);
    // The joined configuration of the document, or throws.
    QString ReadTplConfig(const QString &sDocFilename, PCL_DOC_EDIT_DOCTYPE_ENUM eDocType, QString *sPropXml);

    frmTplItem *wndDataItem = nullptr;
};
