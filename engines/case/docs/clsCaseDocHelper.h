// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocHelper.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

class ICaseDocDialogEvents;
class ICaseDocItemDialog;
class IPdaeDataAccess;
class PcuGeneralItems;
class PdaeTransactionBuilder;

// The case engine's data class of case documents: every document row and its stored file go through
// it. A caller makes one per request, gives it the host (and, for notices, the listener of the case
// group), calls one operation and drops it. Stored, changed and deleted documents are announced on
// the listener under id 2004 (types 0, 1, 2), never without one and never after a failed write.
//
// Operations answering bool clear the error first, trap every error, record it and answer false;
// GetLastError and RaiseLastError then give it. The dialogs it shows raise their events into the
// handlers below (through EventsOf), which answer through sErrMsg: the recorded error, else the
// handler's fixed message. Everything runs on the user-interface thread.
class clsCaseDocHelper : public ICaseDocHelper
{
public:
    // The dialogs whose events the class answers; each kind has its own handlers.
    enum DialogKind : qint32
    {
        DlgItemNew,        // "新建卷宗文档"
        DlgItemLetter,     // the new letter of a case
        DlgItemAdd,        // "卷宗文档"
        DlgItemUpdate,     // "更新卷宗文档"
        DlgItemHMLog,      // visit record
        DlgItemDHLog,      // phone record
        DlgItemTLLog,      // discussion record
        DlgItemREFLog,     // external-materials record
        DlgDocNew,         // "新建文档"
        DlgDocNewLetter,   // "新建往来信函文档"
    };

    clsCaseDocHelper();
    ~clsCaseDocHelper() override;
    clsCaseDocHelper(const clsCaseDocHelper &) = delete;
    clsCaseDocHelper &operator=(const clsCaseDocHelper &) = delete;

    QString GetLastError() const;
    void RaiseLastError() override;
    // Keeps the host; takes the engine only when the host answers for it (none leaves it as it was).
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;

    // "新建卷宗文档" and "新建信函": the stored document's row with "file_name" the working file the
    // start file was written to, and its file row; both empty when the user cancelled. When the
    // stored rows cannot be read back the document is still there: the answer is true with the
    // dialog's row (and a file row of its GUID alone), and the read error is shown as a warning.
    bool NewItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                 QString &sDocFileItemXml, QWidget *ParentForm) override;
    bool NewItem_Letter(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                        QString &sDocFileItemXml, QWidget *ParentForm) override;
    // "新建文档" and "新建往来信函文档": a file where the user named it, nothing stored; the dialog's row
    // ("_guid_", "doc_file_type", "file_name"), empty when cancelled. The file is made in the temp
    // folder and moved over the named one only when complete.
    bool NewItemLocal(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                      QWidget *ParentForm) override;
    bool NewItemLocal_Letter(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                             QWidget *ParentForm) override;
    // The record forms (frmCaseDocHMLog, frmCaseDocDHLog, frmCaseDocTLLog, frmCaseDocREFLog) in new
    // mode; the stored record document's row, empty when cancelled.
    bool NewItem_HMLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                       QWidget *ParentForm) override;
    bool NewItem_DHLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                       QWidget *ParentForm) override;
    bool NewItem_TLLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                       QWidget *ParentForm) override;
    bool NewItem_REFLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                        QWidget *ParentForm) override;
    // A stored record in its form: the record file downloaded, read ("文档文件打开出错。" when it cannot
    // be) and removed again. Editing signs the document for the session while the form is open (a
    // declined warning answers true with nothing); the row after a confirmed edit, empty otherwise.
    bool EditItem_HMLog(const QString &sDocGuid, QString &sResultXml, QWidget *ParentForm, bool bReadOnly) override;
    bool EditItem_DHLog(const QString &sDocGuid, QString &sResultXml, QWidget *ParentForm, bool bReadOnly) override;
    bool EditItem_TLLog(const QString &sDocGuid, QString &sResultXml, QWidget *ParentForm, bool bReadOnly) override;
    bool EditItem_REFLog(const QString &sDocGuid, QString &sResultXml, QWidget *ParentForm, bool bReadOnly) override;

    // Stores a prepared document row (its "_guid_" is sGuid) with the local file its "file_name"
    // names, in one transaction; sDataXml then holds the stored row. No dialog, no notice.
    bool AddItemNoUI(const QString &sGuid, QString &sDataXml);
    // As AddItemNoUI, and in the same transaction records the document as the agency agreement of its
    // case: the document is stored linked or not at all.
    bool AddAgreementNoUI(const QString &sGuid, QString &sDataXml);
    // Signs the document for the current session by one conditional write: granted at once when it
    // is unsigned, signed by this session, or by a session that ended safely or that the database
    // does not know. Otherwise asks "警告" naming the signing station and user; Yes takes the document
    // over from that session, No answers false with nothing recorded. sSessionGUID and bSignDoc are
    // kept for the callers: the signature is read from the database, and a passed check always signs.
    bool CheckDocMultipleUser(const QString &sDocGuid, const QString &sSessionGUID, bool bSignDoc) override;
    // Removes the current session's signature from the document (another session's stays).
    bool ClearDocMySignature(const QString &sDocGuid);
    bool AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                 QWidget *ParentForm) override;
    bool EditItem(const QString &sGuid, QString &sResultXml, QWidget *ParentForm) override;
    // Deletes the document and its file row ("case.doc.del" on its case); the notice carries the
    // case GUID.
    bool DeleteItem(const QString &sDocGuid, QString *sResultXml) override;
    bool UpdateDocFileUI(const QString &sOptionsXml, const QString &sInitDataXml, QString &sResultXml,
                         QWidget *ParentForm) override;
    // A document of a case the user may not view ("case.doc.view") reads as an unknown one: empty.
    bool GetItem(const QString &sDocGuid, QString &sDataItemXml) override;
    // An empty name downloads into the temp folder under the stored file name made safe (base name
    // only, no control or reserved characters, never "." or ".."; the file GUID when nothing is
    // left), "(n)" added when that file exists; with bTempFile the host deletes it at exit.
    bool DownloadDocFile(const QString &sDocGuid, QString &sDocFileLocalFullName, bool bTempFile) override;
    // Replaces the document's file and records who did it, both in one transaction. The extra row may
    // carry "file_name" (its name part is stored), "file_ext_name", "update_emp_guid", "doc_file_type".
    bool UpdateDocFile(const QString &sDocGuid, const QString &sDocFileLocalFullName,
                       const QString &sExtraDataXml) override;
    // The edited file of a document signed out for editing: stored as UpdateDocFile does, but only
    // while the stored file is still the one of sFileStamp (the document row's "file_stamp" read
    // when it was signed out), so a stale copy never replaces a newer file; else false with
    // "文档已被其他用户修改，请重新打开后再保存。". After a store sFileStamp is the new file's stamp.
    bool UpdateEditedDocFile(const QString &sDocGuid, const QString &sDocFileLocalFullName, QString &sFileStamp);

    // The document file type of an extension from the lookup list "s_s_doc_file_type" (trimmed, any
    // letter case); -1 when the list has none. The extension (lower case) of a type; empty for none.
    qint32 GetDocFileTypeByExtName(const QString &sExtName);
    QString GetDocFileExtnameByFileType(qint32 nDocFileType);

    // The receiver of a dialog's events while that dialog is open; owned by this object.
    ICaseDocDialogEvents *EventsOf(DialogKind eKind);

protected:
    // What a derived document class (the second case engine's) shares of this one. They throw
    // pelk::Error; the operations and handlers record it.
    PcuErrObject &ErrObject() { return m_cErrO; }
    // After a failed step of a handler: the recorded error's text, else sFixed.
    QString FailureText(const QString &sFixed) const;
    IPdaeDataAccess &Engine() const;
    IPelkHost &Host() const;
    void GetDocItem(const QString &sGuid, QString &sDataXml);
    // By sGuid when it is not blank, else by the number sDocID; both are set from the row.
    void GetDocItemEx(QString &sGuid, QString &sDocID, QString &sDataXml);
    void GetNextDocID(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID);
    void GetCaseInfo(QString &sCaseGuid, QString &sCaseID, QString &sDataXml);
    // The logged-on user's right sResKey on the case; refuses with the reason.
    void RequireCaseRight(const QString &sCaseGuid, const QString &sResKey);
    bool HasCaseRight(const QString &sCaseGuid, const QString &sResKey);
    void NotifyCaseDocChange(qint32 eType, const QString &sDocGuid, const QString &sDataXml);
    // The row version of a document; throws "该文档已被其他用户删除。" when it is gone.
    qint32 DocRowVersion(const QString &sGuid);
    // The refusal of a save that would undo another user's change of a document.
    static const QString &DocChangedText();

private:
    using DocSteps = std::function<void(PdaeTransactionBuilder &cTrans)>;
    class DialogEvents;

    // Shows the dialog, closes it, then reads the document it stored into sResultXml; nothing when
    // the user cancelled. Raises on failure.
    // The stored row of a document a dialog has just stored into sResultXml; when it cannot be read, the
    // dialog's row sDialogXml, with a warning that the document was stored.
    void ReadBackStored(const QString &sDocGuid, const QString &sDialogXml, QString &sResultXml);
    // Tells the user that a document is stored although reading it back failed with sError.
    void TellStoredButUnread(const QString &sError);
    void ShowAndReadBack(std::unique_ptr<ICaseDocItemDialog> cDialog, DialogKind eKind, const QString *sOptionXml,
                         qint32 eMode, const QString &sDataXml, QWidget *ParentForm, QString &sResultXml);

    // Event handlers: see ICaseDocDialogEvents. The kind picks the work of the add and update events.
    void OnGetNextCaseDocID(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID, QString &sErrMsg);
    void OnRetrieveCaseData(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg);
    // After a look-up by number from a record dialog: a case without the user's right "case.doc.add"
    // is answered as not found ("指定的卷宗没有找到。"), its GUID, number and row emptied.
    void OnRequireDocAddRight(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg);
    void OnGetLetterHeadTplList(QString &sTplListXml, QString &sErrMsg);
    void OnRetrieveCaseDocList(const QString &sCaseGuid, QString &sDataXml, QString &sErrMsg);
    void OnDataToAdd(DialogKind eKind, const QString &sGuid, QString &sDataXml, QString &sLocalDocFilename,
                     QString &sErrMsg, bool &bCanceled);
    void OnDataToUpdate(DialogKind eKind, const QString &sGuid, QString &sDataXml, QString &sErrMsg);
    void OnUpdateCaseDocFile(const QString &sDocGuid, const QString &sDataXml, QString &sErrMsg);
    bool NewTplItem(DialogKind eKind, const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                    QString &sDocFileItemXml, QWidget *ParentForm);
    bool NewLocalItem(DialogKind eKind, const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                      QWidget *ParentForm);
    // The local file of a new local document or letter: made in the temp folder, then copied over
    // sLocalDocFilename (a temp file when that is empty) only when complete. 0 made, 1 cancelled.
    qint32 MakeLocalFile(const QString &sDataXml, QString &sLocalDocFilename, bool bLetter);
    bool NewRecordItem(DialogKind eKind, const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                       QWidget *ParentForm);
    bool EditRecordItem(DialogKind eKind, const QString &sDocGuid, QString &sResultXml, QWidget *ParentForm,
                        bool bReadOnly);

    // The database procedures. They throw pelk::Error; the operations and handlers record it.
    // With bAgreement the document also becomes its case's agency agreement in the same transaction.
    void AddDocItemAndFile(const QString &sGuid, QString &sDataXml, bool bAgreement = false);
    // 0 stored, 1 the user cancelled the generation; throws on failure. The document is deleted again
    // whenever it does not end stored with its start file.
    qint32 AddDocItemFromTpl(const QString &sGuid, QString &sDataXml, QString &sLocalDocFilename, bool bLetter);
    void UpdateDocItem(const QString &sGuid, QString &sDataXml);
    // Every store of a document's properties: the columns of cEdited that differ from sReadXml (the
    // row the dialog was opened with; empty: the row as it stands) are written into the document
    // under its row version, with the editor sEditor when given. A column another user changed
    // meanwhile refuses the whole save with DocChangedText(); his other changes stay. fnBefore and
    // fnAfter add the calls stored with the properties (a file), which then run even when no
    // property changed. Answers whether anything was stored.
    bool SaveDocRow(const QString &sGuid, const PcuGeneralItems &cEdited, const QString &sReadXml,
                    const QString &sEditor, const DocSteps &fnBefore = {}, const DocSteps &fnAfter = {});
    // The document row a dialog was opened with, for its save to compare against; empty when the
    // dialog open now read none of sGuid.
    void RememberReadDoc(const QString &sGuid, const QString &sRowXml);
    QString ReadDocRow(const QString &sGuid) const;
    void DeleteDocItem(const QString &sGuid);
    void GetDocFileItem(const QString &sFileGuid, QString &sDataXml);
    void GetDocItemList(const QString &sCaseGuid, QString &sDataXml);
    // 0 made, 1 cancelled; throws the generator's error on failure (-1 when it recorded none). After a
    // failure only a file the generator named itself inside the temp folder is deleted, never the
    // caller's sDocFilename.
    qint32 GenerateStartFile(const QString &sDocItemXml, QString &sDocFilename, bool bLetter);
    // Writes the stored file to a new file beside sLocalFile and renames it over sLocalFile only once
    // it is complete, so a failed download keeps what was there; a target that is a folder or a
    // link is refused.
    void DownloadDocFileByGUID(const QString &sFileGuid, const QString &sLocalFile);
    QString GetTempFilePath(const QString &sBaseName, const QString &sExtName);
    // The host's temp folder; throws when it names none.
    QString TempFolder() const;
    void GetLetterHeadTplList(QString &sDataXml);
    // With sFileStamp the file is replaced only while its stamp is *sFileStamp, which then becomes
    // the new stamp. The columns named in cDocColumns are taken from the extra row into the
    // document's row, in the same transaction, as a save of them against sReadXml (see SaveDocRow).
    void StoreDocFile(const QString &sDocGuid, const QString &sLocalFile, const QString &sExtraDataXml,
                      QString *sFileStamp = nullptr, const QStringList &cDocColumns = {},
                      const QString &sReadXml = {});
    // The session's record; false when the database knows no such session.
    bool GetSessionInfo(const QString &sSessionGUID, bool &bSafeExit, QString &sUserName, QString &sStationName);
    // "case.signdoc": true when the document now carries sSessionGUID.
    bool SignDoc(const QString &sDocGuid, const QString &sSessionGUID, const QString &sExpectedGUID);
    // The case of a stored document; throws when there is no such document.
    QString CaseOfDoc(const QString &sDocGuid);

    IPelkHost *m_cHostObj = nullptr;
    QPointer<QObject> m_cDAEngine;
    QPointer<DataChangeListener> m_cDCListener;
    PcuErrObject m_cErrO;
    // The notice of the dialog's store met the outage and said that the document is stored.
    bool m_outageTold = false;
    // The document the properties dialog was opened with, which its save compares against.
    QString m_readDocGuid;
    QString m_readDocRow;
    std::unique_ptr<DialogEvents> m_events[DlgDocNewLetter + 1];
};

// Free functions of the document layer that need no instance.
namespace CaseDocFiles {
// The first of folder + name + ["(n)"] + "." + extension that does not exist; the name has the
// reserved characters replaced by "_" and is a new GUID when nothing is left.
QString GetUniqueFilePath(const QString &sFolder, const QString &sBaseName, const QString &sExtName);
// A stored file name made safe as the name of a file in a folder and as a shown text
// (pelk::safeFileName); sFallback, made safe the same way, when nothing is left.
QString SafeFileName(const QString &sStoredName, const QString &sFallback);
} // namespace CaseDocFiles
