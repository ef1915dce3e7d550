// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseDocHelper.h"
#include "CaseDocRows.h"

#include "CaseClassFactory.h"
#include "CaseThisUtils.h"
#include "ICaseDocDialogEvents.h"
#include "ICaseDocItemDialog.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"
#include "XmlUtils.h"

#include "IPdaeDataAccess.h"

#include "PelkError.h"
#include "PelkFileName.h"
#include "PelkMessage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <limits>
#include <optional>
#include <utility>

using namespace CaseDocRows;

namespace CaseDocFiles {

// Runs the case document dialogs and carries document rows and files between them, local folders
// and the database. The commands share one pattern: clear m_cErrO, do throwing work inside a try,
// and turn an exception into false plus a kept error for GetLastError or RaiseLastError. While a
// dialog is open, its look-ups and writes come back through a DialogEvents object that adds the
// dialog's kind, so a confirmed document is already stored when ShowModal returns. What follows is
// only a read back, whose failure must not look like a failed save. SetHostObj has to come first,
// as it supplies the host and the engine.
QString GetUniqueFilePath(const QString &sFolder, const QString &sBaseName, const QString &sExtName)
{
    QString name = ThisUtils::ReplaceInvalidFileChars(sBaseName, QStringLiteral("_"));
    // A base name with nothing left gets a fresh GUID, so that the file is not named by its
    // extension alone.
    if (name.isEmpty())
        name = ThisUtils::GenerateGUID();
    // The plain name is tried first, then numbered ones: with "a.docx" and "a(1).docx" present the
    // answer is "a(2).docx". The bound keeps n from overflowing.
    for (qint32 n = 0; n < std::numeric_limits<qint32>::max(); ++n) {
        // The folder is joined as it is, so it must already end with a separator, as
        // folderWithSeparator returns it; the extension comes without its dot.
        const QString candidate = sFolder + name + (n > 0 ? QStringLiteral("(%1)").arg(n) : QString()) + u'.' + sExtName;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString SafeFileName(const QString &sStoredName, const QString &sFallback)
{
    return pelk::safeFileName(sStoredName, sFallback);
}

} // namespace CaseDocFiles

// What one dialog's events reach: the shared handlers, and the add and update work of its kind.
class clsCaseDocHelper::DialogEvents : public ICaseDocDialogEvents
{
public:
    DialogEvents(clsCaseDocHelper &cOwner, DialogKind eKind) : m_owner(cOwner), m_kind(eKind) {}

    void GetNextCaseDocIDAction(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID,
                                QString &sErrMsg) override
    {
        m_owner.OnGetNextCaseDocID(sCaseGuid, sEmpGUID, sDocID, sErrMsg);
    }
    void RetrieveCaseDataAction(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg) override
    {
        // Must be noted before the look-up, which fills sCaseGuid from the row it finds;
        // afterwards a search by number would look like one by GUID.
        const bool byNumber = sCaseGuid.isEmpty();
        // The range test after this call relies on the four record kinds standing together in
        // DialogKind, from DlgItemHMLog to DlgItemREFLog. A kind inserted between them would be
        // treated as a record form too.
        m_owner.OnRetrieveCaseData(sCaseGuid, sCaseID, sDataXml, sErrMsg);
        // A case number typed into a record dialog names the case of a new document: one the user may
        // not add documents to is answered as one that is not there, so nothing of it shows.
        if (!byNumber || m_kind < DlgItemHMLog || m_kind > DlgItemREFLog)
            return;
        // The GUID and number are cleared along with the row, because the look-up may have set
        // them and they alone would show that the case exists.
        if (sErrMsg == kNoCaseViewRight) {
            sCaseGuid.clear();
            sCaseID.clear();
            sDataXml.clear();
            sErrMsg = kCaseNotFound;
        } else if (sErrMsg.isEmpty()) {
            // Being allowed to view a case is not enough here: the record is going to be added to
            // it, so the add right is asked as well.
            m_owner.OnRequireDocAddRight(sCaseGuid, sCaseID, sDataXml, sErrMsg);
        }
    }
    void GetLetterHeadTplListAction(QString &sTplListXml, QString &sErrMsg) override
    {
        m_owner.OnGetLetterHeadTplList(sTplListXml, sErrMsg);
    }
    void RetrieveCaseDocListAction(const QString &sCaseGuid, QString &sDataXml, QString &sErrMsg) override
    {
        m_owner.OnRetrieveCaseDocList(sCaseGuid, sDataXml, sErrMsg);
    }
    void DataToAddAction(const QString &sGuid, QString &sDataXml, QString &sLocalDocFilename, QString &sErrMsg,
                         bool &bCanceled) override
    {
        m_owner.OnDataToAdd(m_kind, sGuid, sDataXml, sLocalDocFilename, sErrMsg, bCanceled);
    }
    void DataToUpdateAction(const QString &sGuid, QString &sDataXml, QString &sErrMsg) override
    {
        m_owner.OnDataToUpdate(m_kind, sGuid, sDataXml, sErrMsg);
    }
    void UpdateCaseDocFileAction(const QString &sDocGuid, const QString &sDataXml, QString &sErrMsg) override
    {
        // The other kinds must get a text, since an empty sErrMsg tells the dialog that its file
        // was replaced.
        if (m_kind == DlgItemUpdate)
            m_owner.OnUpdateCaseDocFile(sDocGuid, sDataXml, sErrMsg);
        else
            sErrMsg = QStringLiteral("更新卷宗文档出错。");
    }

private:
    // A plain reference suffices: the object lives in its owner's m_events and goes with it.
    clsCaseDocHelper &m_owner;
    DialogKind m_kind;
};

clsCaseDocHelper::clsCaseDocHelper()
{
    m_cErrO.SetDefaultErrorInfo(QStringLiteral("PelkCmdEngine2"), QStringLiteral("clsCaseDocHelper"));
}

// The engine, the listener and the host belong to others; the pointers are let go and nothing is
// deleted.
clsCaseDocHelper::~clsCaseDocHelper()
{
    m_cDAEngine = nullptr;
    m_cDCListener = nullptr;
    m_cHostObj = nullptr;
}

QString clsCaseDocHelper::GetLastError() const
{
    return m_cErrO.GetErrorMsg();
}

void clsCaseDocHelper::RaiseLastError()
{
    m_cErrO.Raise();
}

void clsCaseDocHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    // The engine is replaced only when the host supplies one; otherwise the one already held stays
    // in use.
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cDAEngine = object;
}

void clsCaseDocHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_cDCListener = cDCListener;
}

// Made at the first request and then reused for each dialog of the kind. The helper keeps
// ownership, so the pointer given to a dialog stays valid as long as the helper lives.
ICaseDocDialogEvents *clsCaseDocHelper::EventsOf(DialogKind eKind)
{
    auto &events = m_events[eKind];
    if (!events)
        events = std::make_unique<DialogEvents>(*this, eKind);
    return events.get();
}

// The kind does two things in NewTplItem: it selects the letter dialog and marks the events, so
// that OnDataToAdd knows which dialog is storing.
bool clsCaseDocHelper::NewItem_Letter(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                                      QString &sDocFileItemXml, QWidget *ParentForm)
{
    return NewTplItem(DlgItemLetter, sOptionXml, sInitDataXml, sDocItemXml, sDocFileItemXml, ParentForm);
}

// Unlike NewItem there is no file row to return: the dialog's own row is the whole result.
bool clsCaseDocHelper::NewItemLocal(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                                    QWidget *ParentForm)
{
    return NewLocalItem(DlgDocNew, sOptionXml, sInitDataXml, sDocItemXml, ParentForm);
}

bool clsCaseDocHelper::NewItemLocal_Letter(const QString &sOptionXml, const QString &sInitDataXml,
                                           QString &sDocItemXml, QWidget *ParentForm)
{
    return NewLocalItem(DlgDocNewLetter, sOptionXml, sInitDataXml, sDocItemXml, ParentForm);
}

// The four record forms differ only in the kind they pass on. All of them return true with an
// empty sResultXml when the user cancels, so the return value alone does not say that a record was
// made.
bool clsCaseDocHelper::NewItem_HMLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                     QWidget *ParentForm)
{
    return NewRecordItem(DlgItemHMLog, sOptionXml, sInitDataXml, sResultXml, ParentForm);
}

bool clsCaseDocHelper::NewItem_DHLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                     QWidget *ParentForm)
{
    return NewRecordItem(DlgItemDHLog, sOptionXml, sInitDataXml, sResultXml, ParentForm);
}

bool clsCaseDocHelper::NewItem_TLLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                     QWidget *ParentForm)
{
    return NewRecordItem(DlgItemTLLog, sOptionXml, sInitDataXml, sResultXml, ParentForm);
}

bool clsCaseDocHelper::NewItem_REFLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                      QWidget *ParentForm)
{
    return NewRecordItem(DlgItemREFLog, sOptionXml, sInitDataXml, sResultXml, ParentForm);
}

// With bReadOnly the form opens in view mode, no signature is taken and sResultXml stays empty
// even if the dialog is confirmed.
bool clsCaseDocHelper::EditItem_HMLog(const QString &sDocGuid, QString &sResultXml, QWidget *ParentForm, bool bReadOnly)
{
    return EditRecordItem(DlgItemHMLog, sDocGuid, sResultXml, ParentForm, bReadOnly);
}

bool clsCaseDocHelper::EditItem_DHLog(const QString &sDocGuid, QString &sResultXml, QWidget *ParentForm, bool bReadOnly)
{
    return EditRecordItem(DlgItemDHLog, sDocGuid, sResultXml, ParentForm, bReadOnly);
}

bool clsCaseDocHelper::EditItem_TLLog(const QString &sDocGuid, QString &sResultXml, QWidget *ParentForm, bool bReadOnly)
{
    return EditRecordItem(DlgItemTLLog, sDocGuid, sResultXml, ParentForm, bReadOnly);
}

bool clsCaseDocHelper::EditItem_REFLog(const QString &sDocGuid, QString &sResultXml, QWidget *ParentForm,
                                       bool bReadOnly)
{
    return EditRecordItem(DlgItemREFLog, sDocGuid, sResultXml, ParentForm, bReadOnly);
}

// ---- add, edit, delete and file transfer ----

bool clsCaseDocHelper::AddItemNoUI(const QString &sGuid, QString &sDataXml)
{
    m_cErrO.Clear();
    try {
        AddDocItemAndFile(sGuid, sDataXml);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

// Differs from AddItemNoUI only in the last argument given to AddDocItemAndFile; errors are
// reported in the same way.
bool clsCaseDocHelper::AddAgreementNoUI(const QString &sGuid, QString &sDataXml)
{
    m_cErrO.Clear();
    try {
        AddDocItemAndFile(sGuid, sDataXml, true);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

namespace {

// A document dialog of the kind, or an error naming it while none is registered.
template <class Kind>
std::unique_ptr<ICaseDocItemDialog> createDialog(const char *sName)
{
    // The factory gives null while no dialog class is registered for Kind. The name is passed
    // separately because Kind is only declared here and serves as a key.
    std::unique_ptr<ICaseDocItemDialog> dialog = CaseClassFactory<ICaseDocItemDialog, Kind>::Create();
    if (!dialog)
        throw internalError(QStringLiteral("没有可用的文档窗口 - ") + QLatin1String(sName));
    return dialog;
}

} // namespace

namespace {

// The record form of a kind.
std::unique_ptr<ICaseDocItemDialog> createRecordDialog(clsCaseDocHelper::DialogKind eKind)
{
    switch (eKind) {
    case clsCaseDocHelper::DlgItemHMLog:
        return createDialog<frmCaseDocHMLog>("frmCaseDocHMLog");
    case clsCaseDocHelper::DlgItemDHLog:
        return createDialog<frmCaseDocDHLog>("frmCaseDocDHLog");
    case clsCaseDocHelper::DlgItemTLLog:
        return createDialog<frmCaseDocTLLog>("frmCaseDocTLLog");
    case clsCaseDocHelper::DlgItemREFLog:
        return createDialog<frmCaseDocREFLog>("frmCaseDocREFLog");
    // Kinds without a record form, such as DlgItemNew, end here as an error instead of a null
    // dialog that the callers would use unchecked.
    default:
        throw internalError(QStringLiteral("没有这种记录表单。"));
    }
}

// Shows a document dialog the way every driver does: events and host first, then the option and the mode
// where the driver gives them, then the data. True when the user confirmed; the dialog's data then goes to
// sResultXml where one is asked for.
bool showDialog(ICaseDocItemDialog &dialog, ICaseDocDialogEvents *events, IPelkHost *host,
                const QString *sOptionXml, std::optional<qint32> eMode, const QString &sDataXml, QWidget *ParentForm,
                QString *sResultXml)
{
    dialog.SetEvents(events);
    dialog.SetHostObj(host);
    // A null option or an empty mode means that the setter is not called at all, which differs
    // from passing an empty text or 0: the dialog keeps its own default.
    if (sOptionXml)
        dialog.SetOption(*sOptionXml);
    if (eMode)
        dialog.SetMode(*eMode);
    dialog.SetData(sDataXml);
    dialog.ShowModal(ParentForm);
    // An unconfirmed dialog leaves sResultXml untouched. The callers pass in an empty string and
    // take one that is still empty as a cancel.
    if (!dialog.InputOK())
        return false;
    if (sResultXml)
        dialog.GetData(*sResultXml);
    return true;
}

} // namespace

// Takes the dialog over by value so that it can be destroyed here, ahead of the read. The dialog's
// result goes through dataXml, not sResultXml, so sResultXml stays as the caller cleared it when
// the user cancels.
void clsCaseDocHelper::ShowAndReadBack(std::unique_ptr<ICaseDocItemDialog> cDialog, DialogKind eKind,
                                       const QString *sOptionXml, qint32 eMode, const QString &sDataXml,
                                       QWidget *ParentForm, QString &sResultXml)
{
    QString dataXml;
    // Reset before the dialog is shown, not after: the store runs inside ShowModal and may already
    // tell the user of the outage, which the read back must then not repeat.
    m_outageTold = false;
    showDialog(*cDialog, EventsOf(eKind), m_cHostObj, sOptionXml, eMode, sDataXml, ParentForm, &dataXml);
    // The dialog goes before the read: the read must not see it open.
    cDialog.reset();
    if (dataXml.isEmpty())
        return;
    ReadBackStored(rowValue(dataXml, QStringLiteral("_guid_")), dataXml, sResultXml);
}

void clsCaseDocHelper::ReadBackStored(const QString &sDocGuid, const QString &sDialogXml, QString &sResultXml)
{
    // The dialog stored the document before this read: a failure here must not fail the command, or
    // the user adds it again and makes a duplicate. The dialog's row stands in until the list's next read.
    try {
        GetDocItem(sDocGuid, sResultXml);
    } catch (...) {
        sResultXml = sDialogXml;
        TellStoredButUnread(pelk::Error::current().description());
    }
}

void clsCaseDocHelper::TellStoredButUnread(const QString &sError)
{
    // Said as an information, not as the outage's error: the user must learn that the document is
    // there, or adds it again. Once only: the notice of the store may have said it already.
    if (sError.contains(pelk::lostConnectionText())) {
        // Tests and sets the flag in one step: the first call finds false and shows the notice, a
        // second one for the same dialog finds true and stays silent. Other read errors do not
        // touch the flag.
        if (!std::exchange(m_outageTold, false))
            ThisUtils::ShowInfoMsg(kStoredDuringOutage);
    } else
        ThisUtils::ShowWarningMsg(QStringLiteral("文档已经保存，但读取它的数据时出错：") + sError);
}

bool clsCaseDocHelper::NewRecordItem(DialogKind eKind, const QString &sOptionXml, const QString &sInitDataXml,
                                     QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_cErrO.Clear();
    try {
        // The dialog is created inside the try, so a missing form ends as false with a recorded
        // error like any other failure.
        ShowAndReadBack(createRecordDialog(eKind), eKind, &sOptionXml, PCU_DIOPMODE_NEW, sInitDataXml, ParentForm,
                        sResultXml);
        return true;
    } catch (...) {
        sResultXml.clear();
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseDocHelper::EditRecordItem(DialogKind eKind, const QString &sDocGuid, QString &sResultXml,
                                      QWidget *ParentForm, bool bReadOnly)
{
    sResultXml.clear();
    m_cErrO.Clear();
    // A record being edited is signed like any document edited as a file, so that a second editor is
    // warned instead of silently overwriting; viewing takes no signature.
    bool signedHere = false;
    if (!bReadOnly) {
        // False has two meanings, told apart by the error that was cleared just above: with a
        // recorded error the command fails, without one it ends like a cancel, true with an empty
        // result.
        if (!CheckDocMultipleUser(sDocGuid, QString(), true))
            return GetLastError().isEmpty();
        // From here on, an exit by exception has to give the signature back, which the catch does
        // while this flag is set.
        signedHere = true;
    }
    QString localFile;
    try {
        // The empty localFile sends the download to the temp folder. DownloadDocFile records its
        // failure in m_cErrO and returns false; raising it leads to the clean-up in the catch.
        if (!DownloadDocFile(sDocGuid, localFile, true))
            m_cErrO.Raise();
        PcuGeneralItems record;
        const bool read = record.ParseFile(localFile);
        // Deleted before the parse result is examined, so the copy goes whether or not it could be
        // read. Clearing the name then keeps the catch from deleting it again.
        ThisUtils::DeleteFile(localFile);
        localFile.clear();
        if (!read)
            throw pelk::Error(-1, QStringLiteral("文档文件打开出错。"));
        // The form's contract wants the document's GUID in the row, so it is set here from the
        // argument, whatever the file holds.
        record.SetItemValueByNameAdd(QStringLiteral("_guid_"), sDocGuid);
        const QString rowXml = rowText(record);
        // The title and remark the record makes are compared at its save with the document as it
        // is now: another user's change of them since is not put back.
        QString docRowXml;
        GetDocItem(sDocGuid, docRowXml);
        // Has to happen before the dialog is shown, because the save that compares with this row
        // runs while it is open.
        RememberReadDoc(sDocGuid, docRowXml);
        bool confirmed = false;
        {
            // The inner block destroys the dialog before the signature is cleared and the document
            // is read back.
            std::unique_ptr<ICaseDocItemDialog> dialog = createRecordDialog(eKind);
            m_outageTold = false;
            confirmed = showDialog(*dialog, EventsOf(eKind), m_cHostObj, nullptr,
                                   bReadOnly ? PCU_DIOPMODE_VIEW : PCU_DIOPMODE_EDIT, rowXml, ParentForm, nullptr);
        }
        // The signature goes on confirm and on cancel alike. The flag is dropped first, so that a
        // failure raised here does not make the catch clear it a second time.
        if (signedHere) {
            signedHere = false;
            if (!ClearDocMySignature(sDocGuid))
                m_cErrO.Raise();
        }
        if (confirmed && !bReadOnly)
            ReadBackStored(sDocGuid, rowXml, sResultXml);
        return true;
    } catch (...) {
        // Copied before the clean-up, since ClearDocMySignature reports through m_cErrO as well
        // and could replace the error that ended the edit. The copy is put back last.
        const pelk::Error error = pelk::Error::current();
        if (!localFile.isEmpty())
            ThisUtils::DeleteFile(localFile);
        if (signedHere)
            ClearDocMySignature(sDocGuid);
        sResultXml.clear();
        m_cErrO.Clear();
        m_cErrO.SetError(&error);
        return false;
    }
}

bool clsCaseDocHelper::NewItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                               QString &sDocFileItemXml, QWidget *ParentForm)
{
    return NewTplItem(DlgItemNew, sOptionXml, sInitDataXml, sDocItemXml, sDocFileItemXml, ParentForm);
}

// Returns two rows for opening the new document in an editor: the document's, with the working
// copy's path, and its file's. On a cancel both are empty and the result is still true; on a
// failure before the store both are empty and it is false.
bool clsCaseDocHelper::NewTplItem(DialogKind eKind, const QString &sOptionXml, const QString &sInitDataXml,
                                  QString &sDocItemXml, QString &sDocFileItemXml, QWidget *ParentForm)
{
    sDocItemXml.clear();
    sDocFileItemXml.clear();
    m_cErrO.Clear();
    try {
        QString dataXml;
        {
            std::unique_ptr<ICaseDocItemDialog> dialog = eKind == DlgItemLetter
                ? createDialog<frmCaseDocLetter>("frmCaseDocLetter")
                : createDialog<frmCaseDocNew>("frmCaseDocNew");
            // The store happens inside showDialog, so the outage flag is reset ahead of it for
            // this document.
            m_outageTold = false;
            showDialog(*dialog, EventsOf(eKind), m_cHostObj, &sOptionXml, std::nullopt, sInitDataXml, ParentForm,
                       &dataXml);
        }
        if (dataXml.isEmpty())
            return true;
        PcuGeneralItems row;
        parseRow(row, dataXml);
        // Both GUIDs come from the dialog's row, so the replacement rows below can be built
        // without the database.
        const QString docGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
        const QString fileGuid = row.GetItemValueByName(kDocFileGuid);
        // The document is stored and announced by now: a failing read must not tell the user to try
        // again, which would store it twice. The dialog's row names what the editor needs.
        QString readError;
        QString docXml;
        try {
            GetDocItem(docGuid, docXml);
            // A row that is simply not there is made an exception, so it takes the same way out as
            // a failed read: the dialog's row is returned instead.
            if (docXml.isEmpty())
                throw internalError(QStringLiteral("指定的卷宗文档没有找到。"));
            PcuGeneralItems doc;
            parseRow(doc, docXml);
            // The stored row names the file without a folder; the editor needs the working copy.
            doc.SetItemValueByNameAdd(kFileName, row.GetItemValueByName(kFileName));
            sDocItemXml = rowText(doc);
        } catch (...) {
            readError = pelk::Error::current().description();
            sDocItemXml = dataXml;
        }
        // A separate try, so the file row is still asked for when the document row could not be
        // read, and one failure does not cost the other row.
        try {
            GetDocFileItem(fileGuid, sDocFileItemXml);
            if (sDocFileItemXml.isEmpty())
                throw internalError(QStringLiteral("该文档保存的文件没有找到，可能已被删除：请刷新文档列表后再试。"));
        } catch (...) {
            // The first error is kept. With the connection lost both reads fail, but the user gets
            // a single notice after both rows are filled.
            if (readError.isEmpty())
                readError = pelk::Error::current().description();
            PcuGeneralItems file;
            file.Add(QStringLiteral("_guid_"), fileGuid);
            sDocFileItemXml = rowText(file);
        }
        if (!readError.isEmpty())
            TellStoredButUnread(readError);
        return true;
    } catch (...) {
        sDocItemXml.clear();
        sDocFileItemXml.clear();
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseDocHelper::NewLocalItem(DialogKind eKind, const QString &sOptionXml, const QString &sInitDataXml,
                                    QString &sDocItemXml, QWidget *ParentForm)
{
    sDocItemXml.clear();
    m_cErrO.Clear();
    try {
        std::unique_ptr<ICaseDocItemDialog> dialog = eKind == DlgDocNewLetter
            ? createDialog<frmDocNewLetter>("frmDocNewLetter")
            : createDialog<frmDocNew>("frmDocNew");
        // The dialog writes its row straight into the caller's string. No read back follows, as
        // this kind of document is not in the database, and a cancel leaves the string empty.
        showDialog(*dialog, EventsOf(eKind), m_cHostObj, &sOptionXml, std::nullopt, sInitDataXml, ParentForm,
                   &sDocItemXml);
        return true;
    } catch (...) {
        sDocItemXml.clear();
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseDocHelper::AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                               QWidget *ParentForm)
{
    sResultXml.clear();
    m_cErrO.Clear();
    try {
        // EditItem shows the same dialog under the same kind. The mode tells the dialog which it
        // is, and the event it raises, add or update, decides what is written.
        ShowAndReadBack(createDialog<frmCaseDocAdd>("frmCaseDocAdd"), DlgItemAdd, &sOptionXml, PCU_DIOPMODE_NEW,
                        sInitDataXml, ParentForm, sResultXml);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseDocHelper::EditItem(const QString &sGuid, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_cErrO.Clear();
    try {
        QString rowXml;
        GetDocItem(sGuid, rowXml);
        // The save compares against what the user saw: a property he left alone keeps another's change.
        RememberReadDoc(sGuid, rowXml);
        // No options are given for an edit: the row just read is all the dialog starts from. It is
        // also the row returned if reading back fails after the save only in so far as the dialog
        // returns it changed.
        ShowAndReadBack(createDialog<frmCaseDocAdd>("frmCaseDocAdd"), DlgItemAdd, nullptr, PCU_DIOPMODE_EDIT, rowXml,
                        ParentForm, sResultXml);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseDocHelper::DeleteItem(const QString &sDocGuid, QString *sResultXml)
{
    m_cErrO.Clear();
    if (sResultXml)
        sResultXml->clear();
    try {
        QString rowXml;
        GetDocItem(sDocGuid, rowXml);
        // Taken from the row before the delete, because the right is checked against this case and
        // the notice at the end names it, when the row can no longer be read.
        QString caseGuid = rowValue(rowXml, kCaseGuid);
        if (!caseGuid.isEmpty())
            RequireCaseRight(caseGuid, QStringLiteral("case.doc.del"));
        DeleteDocItem(sDocGuid);
        // The result is a data XML with one row whose single column is "guid", not "_guid_". The
        // value stands inside a quoted attribute, hence the escaping.
        if (sResultXml)
            *sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sDocGuid)
                + QStringLiteral("'/></row></data>");
        // Sent last, so a refused or failed delete, which leaves by exception, announces nothing.
        NotifyCaseDocChange(PELK_DCT_DATADELETED, sDocGuid, caseGuid);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseDocHelper::UpdateDocFileUI(const QString &sOptionsXml, const QString &sInitDataXml, QString &sResultXml,
                                       QWidget *ParentForm)
{
    sResultXml.clear();
    m_cErrO.Clear();
    try {
        QString dataXml;
        {
            // Driven step by step instead of through showDialog, because the answer of SetData
            // decides here whether the dialog is shown at all.
            std::unique_ptr<ICaseDocItemDialog> dialog = createDialog<frmCaseDocUpdate>("frmCaseDocUpdate");
            dialog->SetEvents(EventsOf(DlgItemUpdate));
            dialog->SetHostObj(m_cHostObj);
            dialog->SetOption(sOptionsXml);
            // A dialog that cannot take its data is a cancel: nothing is recorded, nothing raised.
            if (!dialog->SetData(sInitDataXml))
                return false;
            dialog->ShowModal(ParentForm);
            if (dialog->InputOK())
                dialog->GetData(dataXml);
        }
        // Empty after a cancel, which counts as success with an empty result; false without an
        // error is left to the dialog that refused its data.
        if (dataXml.isEmpty())
            return true;
        try {
            // This dialog names the document in "doc_guid", where the add and new dialogs use
            // "_guid_". The file is already replaced, so a failed read is swallowed and does not
            // fail the command.
            GetDocItem(rowValue(dataXml, QStringLiteral("doc_guid")), sResultXml);
        } catch (...) {
            sResultXml.clear();
        }
        // Covers a failed read and an empty one alike. The row returned is then the dialog's
        // choice, whose columns are not those of a stored document row.
        if (sResultXml.isEmpty())
            sResultXml = dataXml;
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

// Success with an empty sDataItemXml therefore has two causes the caller cannot tell apart: no
// such document, or no right to view its case.
bool clsCaseDocHelper::GetItem(const QString &sDocGuid, QString &sDataItemXml)
{
    m_cErrO.Clear();
    try {
        GetDocItem(sDocGuid, sDataItemXml);
        // A document of a case the user may not view reads as one that is not there.
        if (!sDataItemXml.isEmpty() && !HasCaseRight(rowValue(sDataItemXml, kCaseGuid), QStringLiteral("case.doc.view")))
            sDataItemXml.clear();
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

// sDocFileLocalFullName works both ways: a path given by the caller is used as it is, while a
// blank one asks for a name in the temp folder and receives the path chosen.
bool clsCaseDocHelper::DownloadDocFile(const QString &sDocGuid, QString &sDocFileLocalFullName, bool bTempFile)
{
    m_cErrO.Clear();
    try {
        QString rowXml;
        GetDocItem(sDocGuid, rowXml);
        PcuGeneralItems row;
        parseRow(row, rowXml);
        const QString fileGuid = row.GetItemValueByName(kDocFileGuid);
        QString path = sDocFileLocalFullName;
        if (path.trimmed().isEmpty()) {
            const QString folder = folderWithSeparator(TempFolder());
            const QString name = CaseDocFiles::SafeFileName(row.GetItemValueByName(kFileName), fileGuid);
            // Stops here because an empty name would leave the folder itself as the target path.
            if (name.isEmpty())
                throw internalError(QStringLiteral("该文档保存的文件没有找到，可能已被删除：请刷新文档列表后再试。"));
            path = folder + name;
            // An existing file is not reused, as it may be a copy still open: with "plan.docx"
            // present the download goes to "plan(1).docx".
            if (QFileInfo::exists(path))
                path = CaseDocFiles::GetUniqueFilePath(folder, ThisUtils::GetFileBaseName(name),
                                                        ThisUtils::GetFileExt(name));
            // The name has no separators left; this holds the promise that it stays in the folder.
            if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath())
                throw internalError(QStringLiteral("文件名无效 - ") + name);
        }
        DownloadDocFileByGUID(fileGuid, path);
        // Registered only after the download succeeded, and under the file's GUID, not the
        // document's.
        if (bTempFile)
            Host().RegisterTempFile(path, fileGuid);
        // Set at the very end, so after a failure the caller still holds the value it passed in.
        // EditRecordItem relies on this: an empty name there means that there is no file to
        // delete.
        sDocFileLocalFullName = path;
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseDocHelper::UpdateDocFile(const QString &sDocGuid, const QString &sDocFileLocalFullName,
                                     const QString &sExtraDataXml)
{
    m_cErrO.Clear();
    try {
        StoreDocFile(sDocGuid, sDocFileLocalFullName, sExtraDataXml);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

// The same store as UpdateDocFile, without extra data but with the caller's stamp of the file,
// which is exchanged for the new one on success.
bool clsCaseDocHelper::UpdateEditedDocFile(const QString &sDocGuid, const QString &sDocFileLocalFullName,
                                           QString &sFileStamp)
{
    m_cErrO.Clear();
    try {
        // StoreDocFile works on a copy, so if it throws after changing the stamp, the caller keeps
        // the one it came with and can try again.
        QString stamp = sFileStamp;
        StoreDocFile(sDocGuid, sDocFileLocalFullName, QString(), &stamp);
        sFileStamp = stamp;
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}
