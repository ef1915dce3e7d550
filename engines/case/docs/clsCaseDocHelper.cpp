// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseDocHelper.h"

#include "CaseClassFactory.h"
#include "CaseThisUtils.h"
#include "ICaseDocDialogEvents.h"
#include "ICaseDocGenerator.h"
#include "ICaseDocItemDialog.h"
#include "ICaseRecordFileWriter.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"
#include "XmlUtils.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"

#include "PdsCaseViewRight.h"
#include "PdsLookupDataMgr.h"
#include "PdsRightAnswer.h"

#include "PelkError.h"
#include "PelkGuid.h"
#include "PelkMessage.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <cstdio>
#include <limits>
#include <optional>

namespace {

const QString kGuid = QStringLiteral("guid");
// In the words the fee, contact and case saves use.
const QString kDocChanged = QStringLiteral("该文档已被其他用户修改，请重新读取后再保存。");
const QString kDocDeleted = QStringLiteral("该文档已被其他用户删除。");
const QString kData = QStringLiteral("data");
const QString kFileName = QStringLiteral("file_name");
const QString kFileExtName = QStringLiteral("file_ext_name");
const QString kDocFileGuid = QStringLiteral("doc_file_guid");
const QString kDocFileSet = QStringLiteral("docfile");
const QString kCaseGuid = QStringLiteral("case_guid");
const QString kDocFileTypeList = QStringLiteral("s_s_doc_file_type");
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kNoCaseRight = QStringLiteral("您没有该卷宗的此项权限。");
const QString kNoCaseViewRight = QStringLiteral("抱歉，您没有打开这个卷宗的权限。请与其主办律师联系。");
const QString kFixedAdd = QStringLiteral("添加卷宗文档出错。");
const QString kFixedUpdateProps = QStringLiteral("更新卷宗文档属性出错。");

pelk::Error internalError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

// The engine tells its failures as text only; they travel on as the class's own error.
[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine)
{
    throw internalError(engine.GetLastError());
}

QString rowText(const PcuGeneralItems &cRow)
{
    QString xml;
    QString error;
    if (!cRow.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &error))
        throw internalError(error);
    return xml;
}

void parseRow(PcuGeneralItems &row, const QString &sRowXml)
{
    QString error;
    if (!row.Parse(sRowXml, false, {}, &error))
        throw internalError(error.isEmpty() ? QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。") : error);
}

QString rowValue(const QString &sRowXml, const QString &sName)
{
    if (sRowXml.isEmpty())
        return {};
    PcuGeneralItems row;
    parseRow(row, sRowXml);
    return row.GetItemValueByName(sName);
}

// A parameter list of (name, value) pairs.
class params : public PcuGeneralItems
{
public:
    params(std::initializer_list<std::pair<QString, QString>> cValues)
    {
        for (const auto &[name, value] : cValues)
            Add(name, value);
    }
};

bool sameGuid(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The row as the data block "data" of the call being built; the columns of cFileColumns are typed
// "file", so that the engine stores the named local file's bytes.
void addRowBlock(PdaeTransactionBuilder &cTrans, const PcuGeneralItems &cRow, const QStringList &cFileColumns = {})
{
    PdaeFunctionCall &call = cTrans.Call();
    const qint32 block = call.AddDataParam(kData);
    if (block < 0)
        call.RaiseLastError();
    for (qint32 i = 1; i <= cRow.Count(); ++i) {
        const auto item = cRow.Item(i);
        const bool file = cFileColumns.contains(item->Name(), Qt::CaseInsensitive);
        if (call.AddSubParam(block, item->Name(), item->Value(), file ? DBAE_COLUMN_FILE : DBAE_COLUMN_DATA) < 0)
            call.RaiseLastError();
    }
}

// The columns "case.addcasedocitem" and "case.updatecasedocitemversion" write: the engine refuses a row with
// any other, and the rows the dialogs hand over carry what the reads gave them.
const QStringList kAddColumns{
    QStringLiteral("_guid_"), QStringLiteral("case_guid"), QStringLiteral("doc_title"), QStringLiteral("doc_type"),
    QStringLiteral("doc_category"), QStringLiteral("doc_file_type"), QStringLiteral("doc_file_guid"),
    QStringLiteral("file_name"), QStringLiteral("tpl_guid"), QStringLiteral("tpl_doc_file_type"),
    QStringLiteral("letterhead_tpl_guid"), QStringLiteral("contact_guid"), QStringLiteral("src_guid"),
    QStringLiteral("protect_flag"), QStringLiteral("approval_flag"), QStringLiteral("approval_emp_guid"),
    QStringLiteral("create_emp_guid"), QStringLiteral("update_emp_guid"), QStringLiteral("remark"),
};
// The author is among them: a stored author missing from the list is chosen anew at OK.
const QStringList kUpdateColumns{
    QStringLiteral("create_emp_guid"), QStringLiteral("doc_title"), QStringLiteral("doc_type"), QStringLiteral("doc_category"),
    QStringLiteral("doc_file_type"), QStringLiteral("file_name"), QStringLiteral("tpl_guid"),
    QStringLiteral("tpl_doc_file_type"), QStringLiteral("letterhead_tpl_guid"), QStringLiteral("contact_guid"),
    QStringLiteral("src_guid"), QStringLiteral("protect_flag"), QStringLiteral("update_emp_guid"),
    QStringLiteral("remark"),
};

// The row without the columns the function does not write.
void keepColumns(PcuGeneralItems &cRow, const QStringList &cColumns)
{
    for (qint32 i = cRow.Count(); i >= 1; --i) {
        if (!cColumns.contains(cRow.Item(i)->Name().trimmed(), Qt::CaseInsensitive))
            cRow.Remove(i);
    }
}

// The file of a file row: its bytes through the engine, its size as the engine will find it.
void addFileColumns(PcuGeneralItems &cRow, const QString &sLocalFile)
{
    cRow.Add(QStringLiteral("file_content"), sLocalFile);
    cRow.Add(QStringLiteral("file_size"), QString::number(QFileInfo(sLocalFile).size()));
    cRow.Add(QStringLiteral("compress_flag"), QStringLiteral("0"));
}

// Whether the file lies inside the folder (links resolved).
bool insideFolder(const QString &sFile, const QString &sFolder)
{
    const QString root = QFileInfo(sFolder).canonicalFilePath();
    const QString file = QFileInfo(sFile).canonicalFilePath();
    return !root.isEmpty() && file.startsWith(root + u'/');
}

// The temp folder with one "/" at its end.
QString folderWithSeparator(const QString &sFolder)
{
    return sFolder.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(sFolder)) + u'/';
}

// The logged-on user's right on the case.
PdsRightAnswer askCaseRight(IPelkHost &cHost, IPdaeDataAccess &cEngine, const QString &sCaseGuid, const QString &sResKey)
{
    QString userGuid;
    cHost.QueryData(QStringLiteral("@userguid"), userGuid);
    return PdsCaseViewRight::AskCaseRight(&cEngine, userGuid, sCaseGuid, sResKey);
}

} // namespace

namespace CaseDocFiles {

QString GetUniqueFilePath(const QString &sFolder, const QString &sBaseName, const QString &sExtName)
{
    QString name = ThisUtils::ReplaceInvalidFileChars(sBaseName, QStringLiteral("_"));
    if (name.isEmpty())
        name = ThisUtils::GenerateGUID();
    for (qint32 n = 0; n < std::numeric_limits<qint32>::max(); ++n) {
        const QString candidate = sFolder + name + (n > 0 ? QStringLiteral("(%1)").arg(n) : QString()) + u'.' + sExtName;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString SafeFileName(const QString &sStoredName, const QString &sFallback)
{
    const auto clean = [](const QString &sName) {
        // Only the name: a stored name written with Windows or Unix folders keeps its last part.
        QString name = ThisUtils::GetFileName(sName);
        // Control characters, and the stand-in the XML layer puts where it met one it cannot carry.
        name.removeIf([](QChar c) {
            return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                || c == QChar::ReplacementCharacter;
        });
        name = ThisUtils::ReplaceInvalidFileChars(name, QStringLiteral("_")).trimmed();
        // Names the file systems take as folders or refuse.
        if (name == u"." || name == u"..")
            return QString();
        return name.left(200);
    };
    const QString name = clean(sStoredName);
    return name.isEmpty() ? clean(sFallback) : name;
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
        const bool byNumber = sCaseGuid.isEmpty();
        m_owner.OnRetrieveCaseData(sCaseGuid, sCaseID, sDataXml, sErrMsg);
        // A case number typed into a record dialog names the case of a new document: one the user may
        // not add documents to is answered as one that is not there, so nothing of it shows.
        if (!byNumber || m_kind < DlgItemHMLog || m_kind > DlgItemREFLog)
            return;
        if (sErrMsg == kNoCaseViewRight) {
            sCaseGuid.clear();
            sCaseID.clear();
            sDataXml.clear();
            sErrMsg = kCaseNotFound;
        } else if (sErrMsg.isEmpty()) {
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
        if (m_kind == DlgItemUpdate)
            m_owner.OnUpdateCaseDocFile(sDocGuid, sDataXml, sErrMsg);
        else
            sErrMsg = QStringLiteral("更新卷宗文档出错。");
    }

private:
    clsCaseDocHelper &m_owner;
    DialogKind m_kind;
};

clsCaseDocHelper::clsCaseDocHelper()
{
    m_cErrO.SetDefaultErrorInfo(QStringLiteral("PelkCmdEngine2"), QStringLiteral("clsCaseDocHelper"));
}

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
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cDAEngine = object;
}

void clsCaseDocHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_cDCListener = cDCListener;
}

ICaseDocDialogEvents *clsCaseDocHelper::EventsOf(DialogKind eKind)
{
    auto &events = m_events[eKind];
    if (!events)
        events = std::make_unique<DialogEvents>(*this, eKind);
    return events.get();
}

bool clsCaseDocHelper::NewItem_Letter(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                                      QString &sDocFileItemXml, QWidget *ParentForm)
{
    return NewTplItem(DlgItemLetter, sOptionXml, sInitDataXml, sDocItemXml, sDocFileItemXml, ParentForm);
}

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
    if (sOptionXml)
        dialog.SetOption(*sOptionXml);
    if (eMode)
        dialog.SetMode(*eMode);
    dialog.SetData(sDataXml);
    dialog.ShowModal(ParentForm);
    if (!dialog.InputOK())
        return false;
    if (sResultXml)
        dialog.GetData(*sResultXml);
    return true;
}

} // namespace

void clsCaseDocHelper::ShowAndReadBack(std::unique_ptr<ICaseDocItemDialog> cDialog, DialogKind eKind,
                                       const QString *sOptionXml, qint32 eMode, const QString &sDataXml,
                                       QWidget *ParentForm, QString &sResultXml)
{
    QString dataXml;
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
    // there, or adds it again.
    if (sError.contains(pelk::lostConnectionText()))
        ThisUtils::ShowInfoMsg(QStringLiteral("文档已经保存。与数据库的连接已断开，文档列表将在重新连接后更新。"));
    else
        ThisUtils::ShowWarningMsg(QStringLiteral("文档已经保存，但读取它的数据时出错：") + sError);
}

bool clsCaseDocHelper::NewRecordItem(DialogKind eKind, const QString &sOptionXml, const QString &sInitDataXml,
                                     QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_cErrO.Clear();
    try {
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
        if (!CheckDocMultipleUser(sDocGuid, QString(), true))
            return GetLastError().isEmpty();
        signedHere = true;
    }
    QString localFile;
    try {
        if (!DownloadDocFile(sDocGuid, localFile, true))
            m_cErrO.Raise();
        PcuGeneralItems record;
        const bool read = record.ParseFile(localFile);
        ThisUtils::DeleteFile(localFile);
        localFile.clear();
        if (!read)
            throw pelk::Error(-1, QStringLiteral("文档文件打开出错。"));
        record.SetItemValueByNameAdd(QStringLiteral("_guid_"), sDocGuid);
        const QString rowXml = rowText(record);
        // The title and remark the record makes are compared at its save with the document as it
        // is now: another user's change of them since is not put back.
        QString docRowXml;
        GetDocItem(sDocGuid, docRowXml);
        RememberReadDoc(sDocGuid, docRowXml);
        bool confirmed = false;
        {
            std::unique_ptr<ICaseDocItemDialog> dialog = createRecordDialog(eKind);
            confirmed = showDialog(*dialog, EventsOf(eKind), m_cHostObj, nullptr,
                                   bReadOnly ? PCU_DIOPMODE_VIEW : PCU_DIOPMODE_EDIT, rowXml, ParentForm, nullptr);
        }
        if (signedHere) {
            signedHere = false;
            if (!ClearDocMySignature(sDocGuid))
                m_cErrO.Raise();
        }
        if (confirmed && !bReadOnly)
            ReadBackStored(sDocGuid, rowXml, sResultXml);
        return true;
    } catch (...) {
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
            showDialog(*dialog, EventsOf(eKind), m_cHostObj, &sOptionXml, std::nullopt, sInitDataXml, ParentForm,
                       &dataXml);
        }
        if (dataXml.isEmpty())
            return true;
        PcuGeneralItems row;
        parseRow(row, dataXml);
        const QString docGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
        const QString fileGuid = row.GetItemValueByName(kDocFileGuid);
        // The document is stored and announced by now: a failing read must not tell the user to try
        // again, which would store it twice. The dialog's row names what the editor needs.
        QString readError;
        QString docXml;
        try {
            GetDocItem(docGuid, docXml);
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
        try {
            GetDocFileItem(fileGuid, sDocFileItemXml);
            if (sDocFileItemXml.isEmpty())
                throw internalError(QStringLiteral("该文档保存的文件没有找到，可能已被删除：请刷新文档列表后再试。"));
        } catch (...) {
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
        QString caseGuid = rowValue(rowXml, kCaseGuid);
        if (!caseGuid.isEmpty())
            RequireCaseRight(caseGuid, QStringLiteral("case.doc.del"));
        DeleteDocItem(sDocGuid);
        if (sResultXml)
            *sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sDocGuid)
                + QStringLiteral("'/></row></data>");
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
        if (dataXml.isEmpty())
            return true;
        try {
            GetDocItem(rowValue(dataXml, QStringLiteral("doc_guid")), sResultXml);
        } catch (...) {
            sResultXml.clear();
        }
        if (sResultXml.isEmpty())
            sResultXml = dataXml;
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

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
            if (name.isEmpty())
                throw internalError(QStringLiteral("该文档保存的文件没有找到，可能已被删除：请刷新文档列表后再试。"));
            path = folder + name;
            if (QFileInfo::exists(path))
                path = CaseDocFiles::GetUniqueFilePath(folder, ThisUtils::GetFileBaseName(name),
                                                        ThisUtils::GetFileExt(name));
            // The name has no separators left; this holds the promise that it stays in the folder.
            if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath())
                throw internalError(QStringLiteral("文件名无效 - ") + name);
        }
        DownloadDocFileByGUID(fileGuid, path);
        if (bTempFile)
            Host().RegisterTempFile(path, fileGuid);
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

bool clsCaseDocHelper::UpdateEditedDocFile(const QString &sDocGuid, const QString &sDocFileLocalFullName,
                                           QString &sFileStamp)
{
    m_cErrO.Clear();
    try {
        QString stamp = sFileStamp;
        StoreDocFile(sDocGuid, sDocFileLocalFullName, QString(), &stamp);
        sFileStamp = stamp;
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

// ---- signature ----

bool clsCaseDocHelper::CheckDocMultipleUser(const QString &sDocGuid, const QString &, bool)
{
    m_cErrO.Clear();
    try {
        QString own;
        Host().QueryData(QStringLiteral("@sessionguid"), own);
        if (own.isEmpty())
            throw internalError(QStringLiteral("尚未登录。"));
        // Free, own, or of a session that cannot be editing any more: signed in the same write that
        // checks it, so two sessions never both pass.
        if (SignDoc(sDocGuid, own, QString()))
            return true;
        // Each round asks about the session that holds the document now; a Yes takes it over only
        // from that session. A bound keeps a document whose mark keeps changing from asking forever.
        for (qint32 round = 0; round < 16; ++round) {
            QString rowXml;
            GetDocItem(sDocGuid, rowXml);
            if (rowXml.isEmpty())
                throw internalError(QStringLiteral("指定的卷宗文档没有找到。"));
            const QString mark = rowValue(rowXml, QStringLiteral("update_session_guid"));
            bool safeExit = false;
            QString userName;
            QString stationName;
            const bool known = !mark.isEmpty() && !sameGuid(mark, own)
                && GetSessionInfo(mark, safeExit, userName, stationName);
            if (known && !safeExit) {
                QString text = QStringLiteral("其他用户");
                if (!userName.isEmpty())
                    text += u'(' + stationName + u'\\' + userName + u')';
                text += QStringLiteral("也正在修改这个文档，两个人同时编辑可能造成该文档的数据丢失。确定继续吗？");
                pelk::MessageRequest request;
                request.icon = pelk::MessageIcon::Warning;
                request.text = text;
                request.title = QStringLiteral("警告");
                request.buttons = pelk::MessageButtons::YesNo;
                request.defaultButton = 1;
                if (pelk::showMessage(request) != pelk::MessageAnswer::Yes)
                    return false;
            }
            if (SignDoc(sDocGuid, own, mark))
                return true;
        }
        throw internalError(QStringLiteral("文档的签名一直在变化，请稍后再试。"));
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseDocHelper::ClearDocMySignature(const QString &sDocGuid)
{
    m_cErrO.Clear();
    try {
        QString own;
        Host().QueryData(QStringLiteral("@sessionguid"), own);
        IPdaeDataAccess &engine = Engine();
        const params p({{kGuid, sDocGuid}, {QStringLiteral("sessionguid"), own}});
        if (!engine.SimpleExecuteSQL(QStringLiteral("case.cleardocmysignature"), &p))
            raiseEngineError(engine);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseDocHelper::GetSessionInfo(const QString &sSessionGUID, bool &bSafeExit, QString &sUserName,
                                      QString &sStationName)
{
    bSafeExit = false;
    sUserName.clear();
    sStationName.clear();
    IPdaeDataAccess &engine = Engine();
    const params p({{kGuid, sSessionGUID}});
    QString rowXml;
    if (!engine.SimpleGetDataItem(QStringLiteral("pco.getsessioninfobyguid"), &p, rowXml, true))
        raiseEngineError(engine);
    if (rowXml.isEmpty())
        return false;
    PcuGeneralItems row;
    parseRow(row, rowXml);
    bSafeExit = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("safe_exit_flag")), 0) != 0;
    sStationName = row.GetItemValueByName(QStringLiteral("station_name"));
    sUserName = row.GetItemValueByName(QStringLiteral("user_name"));
    return true;
}

bool clsCaseDocHelper::SignDoc(const QString &sDocGuid, const QString &sSessionGUID, const QString &sExpectedGUID)
{
    IPdaeDataAccess &engine = Engine();
    const params p({{kGuid, sDocGuid},
                                      {QStringLiteral("sessionguid"), sSessionGUID},
                                      {QStringLiteral("expectedguid"), sExpectedGUID}});
    QString rowXml;
    if (!engine.SimpleExecuteSQL(QStringLiteral("case.signdoc"), &p, &rowXml, true))
        raiseEngineError(engine);
    return !rowValue(rowXml, QStringLiteral("_guid_")).isEmpty();
}

// ---- file types ----

qint32 clsCaseDocHelper::GetDocFileTypeByExtName(const QString &sExtName)
{
    try {
        QObject *object = nullptr;
        Host().QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        if (!lookup)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        const QString ext = sExtName.trimmed();
        if (ext.isEmpty())
            return -1;
        // The list keeps its codes as the firm wrote them (lower case since the OOXML change), so
        // the extension matches in any letter case.
        QString listXml;
        if (!lookup->GetLookupDataXml(kDocFileTypeList, listXml))
            throw internalError(lookup->GetLastError());
        pelk::xml::Document list;
        if (!list.loadXml(listXml))
            throw internalError(QStringLiteral("Failed to load xml data."));
        for (const pelk::xml::Node &row : list.selectNodes(QStringLiteral("/data/row[not(@index='0')]"))) {
            QString code;
            QString type;
            for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
                const QString name = col.attribute(QStringLiteral("name"));
                if (name.compare(u"_code_", Qt::CaseInsensitive) == 0)
                    code = col.attribute(QStringLiteral("value"));
                else if (name.compare(u"_type_", Qt::CaseInsensitive) == 0)
                    type = col.attribute(QStringLiteral("value"));
            }
            if (code.trimmed().compare(ext, Qt::CaseInsensitive) == 0)
                return ThisUtils::StrToLong(type, 0);
        }
        return -1;
    } catch (...) {
        m_cErrO.SetError();
        return -1;
    }
}

QString clsCaseDocHelper::GetDocFileExtnameByFileType(qint32 nDocFileType)
{
    try {
        QObject *object = nullptr;
        Host().QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        if (!lookup)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        const PcuGeneralItemsPtr row =
            lookup->QueryLookupDataRowData(kDocFileTypeList, QStringLiteral("_type_"), QString::number(nDocFileType));
        return row ? row->GetItemValueByName(QStringLiteral("_code_")).toLower() : QString();
    } catch (...) {
        m_cErrO.SetError();
        return {};
    }
}

// ---- dialog events ----

QString clsCaseDocHelper::FailureText(const QString &sFixed) const
{
    const QString text = GetLastError();
    return text.isEmpty() ? sFixed : text;
}

void clsCaseDocHelper::OnGetNextCaseDocID(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID,
                                          QString &sErrMsg)
{
    sErrMsg.clear();
    m_cErrO.Clear();
    try {
        QString docID;
        GetNextDocID(sCaseGuid, sEmpGUID, docID);
        sDocID = docID;
    } catch (...) {
        m_cErrO.SetError();
        sDocID.clear();
        sErrMsg = FailureText(QStringLiteral("读取下一个卷宗文档编号出错。"));
    }
}

void clsCaseDocHelper::OnRetrieveCaseData(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    sDataXml.clear();
    m_cErrO.Clear();
    try {
        QString caseGuid = sCaseGuid;
        QString caseID = sCaseID;
        QString rowXml;
        GetCaseInfo(caseGuid, caseID, rowXml);
        // A case typed by number is taken only when the user may look at it, as its window asks.
        QString userGuid;
        Host().QueryData(QStringLiteral("@userguid"), userGuid);
        if (!PdsCaseViewRight::HasViewRight(&Engine(), userGuid, caseGuid))
            throw internalError(kNoCaseViewRight);
        sDataXml = rowXml;
        sCaseGuid = caseGuid;
        sCaseID = caseID;
    } catch (...) {
        m_cErrO.SetError();
        sErrMsg = FailureText(QStringLiteral("读取卷宗数据出错。"));
    }
}

void clsCaseDocHelper::OnRequireDocAddRight(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg)
{
    m_cErrO.Clear();
    bool granted = false;
    try {
        QString userGuid;
        Host().QueryData(QStringLiteral("@userguid"), userGuid);
        granted = PdsCaseViewRight::AskCaseRight(&Engine(), userGuid, sCaseGuid, QStringLiteral("case.doc.add")).Granted();
    } catch (...) {
        granted = false;
    }
    if (granted)
        return;
    sCaseGuid.clear();
    sCaseID.clear();
    sDataXml.clear();
    sErrMsg = kCaseNotFound;
}

void clsCaseDocHelper::OnGetLetterHeadTplList(QString &sTplListXml, QString &sErrMsg)
{
    sErrMsg.clear();
    sTplListXml.clear();
    m_cErrO.Clear();
    try {
        GetLetterHeadTplList(sTplListXml);
    } catch (...) {
        m_cErrO.SetError();
        sTplListXml.clear();
        sErrMsg = FailureText(QStringLiteral("读取信头列表出错。"));
    }
}

void clsCaseDocHelper::OnRetrieveCaseDocList(const QString &sCaseGuid, QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    sDataXml.clear();
    m_cErrO.Clear();
    try {
        GetDocItemList(sCaseGuid, sDataXml);
    } catch (...) {
        m_cErrO.SetError();
        sDataXml.clear();
        sErrMsg = FailureText(QStringLiteral("读取卷宗文档列表出错。"));
    }
}

void clsCaseDocHelper::OnDataToAdd(DialogKind eKind, const QString &sGuid, QString &sDataXml,
                                   QString &sLocalDocFilename, QString &sErrMsg, bool &bCanceled)
{
    sErrMsg.clear();
    bCanceled = false;
    m_cErrO.Clear();
    QString fixed = kFixedAdd;
    QString recordFile;
    try {
        switch (eKind) {
        case DlgItemAdd: {
            QString rowXml = sDataXml;
            RequireCaseRight(rowValue(rowXml, kCaseGuid), QStringLiteral("case.doc.add"));
            AddDocItemAndFile(sGuid, rowXml);
            sDataXml = rowXml;
            NotifyCaseDocChange(PELK_DCT_DATAADDED, sGuid, sDataXml);
            break;
        }
        case DlgItemNew:
        case DlgItemLetter: {
            QString rowXml = sDataXml;
            RequireCaseRight(rowValue(rowXml, kCaseGuid), QStringLiteral("case.doc.add"));
            QString localFile;
            if (AddDocItemFromTpl(sGuid, rowXml, localFile, eKind == DlgItemLetter) != 0) {
                bCanceled = true;
                return;
            }
            sDataXml = rowXml;
            sLocalDocFilename = localFile;
            NotifyCaseDocChange(PELK_DCT_DATAADDED, sGuid, sDataXml);
            break;
        }
        case DlgDocNew:
        case DlgDocNewLetter: {
            fixed = eKind == DlgDocNew ? QStringLiteral("生成文档出错。") : QStringLiteral("生成往来信函文档出错。");
            // The case's variables go into the file: only of a case the user may look at.
            if (const QString caseGuid = rowValue(sDataXml, kCaseGuid); !caseGuid.isEmpty()) {
                QString userGuid;
                Host().QueryData(QStringLiteral("@userguid"), userGuid);
                if (!PdsCaseViewRight::HasViewRight(&Engine(), userGuid, caseGuid))
                    throw internalError(kCaseNotFound);
            }
            QString localFile = sLocalDocFilename.trimmed();
            if (MakeLocalFile(sDataXml, localFile, eKind == DlgDocNewLetter) == 1) {
                bCanceled = true;
                return;
            }
            sLocalDocFilename = localFile;
            break;
        }
        case DlgItemHMLog:
        case DlgItemDHLog:
        case DlgItemTLLog:
        case DlgItemREFLog: {
            static const char *const kinds[] = {"hmlog", "dhlog", "tllog", "reflog"};
            std::unique_ptr<ICaseRecordFileWriter> writer = CaseClassFactory<ICaseRecordFileWriter>::Create();
            if (!writer)
                throw internalError(QStringLiteral("没有可用的记录文件写入程序。"));
            writer->SetHostObj(m_cHostObj);
            QString docRowXml;
            const bool written =
                writer->SaveLogFile(QLatin1String(kinds[eKind - DlgItemHMLog]), sDataXml, recordFile, docRowXml);
            if (!written)
                throw internalError(writer->GetLastError().isEmpty() ? kFixedAdd : writer->GetLastError());
            RequireCaseRight(rowValue(docRowXml, kCaseGuid), QStringLiteral("case.doc.add"));
            AddDocItemAndFile(sGuid, docRowXml);
            ThisUtils::DeleteFile(recordFile);
            recordFile.clear();
            NotifyCaseDocChange(PELK_DCT_DATAADDED, sGuid, docRowXml);
            break;
        }
        default:
            throw internalError(kFixedAdd);
        }
    } catch (...) {
        m_cErrO.SetError();
        if (!recordFile.isEmpty())
            ThisUtils::DeleteFile(recordFile);
        sErrMsg = FailureText(fixed);
    }
}

void clsCaseDocHelper::OnDataToUpdate(DialogKind eKind, const QString &sGuid, QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    m_cErrO.Clear();
    QString recordFile;
    try {
        // The right is asked on the case the document belongs to now, whatever the row says.
        RequireCaseRight(CaseOfDoc(sGuid), QStringLiteral("case.doc.edit"));
        if (eKind == DlgItemAdd) {
            QString rowXml = sDataXml;
            UpdateDocItem(sGuid, rowXml);
            sDataXml = rowXml;
            NotifyCaseDocChange(PELK_DCT_DATAUPDATED, sGuid, sDataXml);
            return;
        }
        if (eKind < DlgItemHMLog || eKind > DlgItemREFLog)
            throw internalError(kFixedUpdateProps);
        static const char *const kinds[] = {"hmlog", "dhlog", "tllog", "reflog"};
        std::unique_ptr<ICaseRecordFileWriter> writer = CaseClassFactory<ICaseRecordFileWriter>::Create();
        if (!writer)
            throw internalError(QStringLiteral("没有可用的记录文件写入程序。"));
        writer->SetHostObj(m_cHostObj);
        QString docRowXml;
        const bool written =
            writer->SaveLogFile(QLatin1String(kinds[eKind - DlgItemHMLog]), sDataXml, recordFile, docRowXml);
        if (!written)
            throw internalError(writer->GetLastError().isEmpty() ? kFixedUpdateProps : writer->GetLastError());
        // The title and remark are made from the record, so an edited record gets them anew; the rest
        // of the record's document row stays as stored.
        const QStringList madeColumns{QStringLiteral("doc_title"), QStringLiteral("remark")};
        PcuGeneralItems made;
        parseRow(made, docRowXml);
        keepColumns(made, madeColumns);
        StoreDocFile(sGuid, recordFile, rowText(made), nullptr, madeColumns, ReadDocRow(sGuid));
        ThisUtils::DeleteFile(recordFile);
        recordFile.clear();
        NotifyCaseDocChange(PELK_DCT_DATAUPDATED, sGuid, docRowXml);
    } catch (...) {
        m_cErrO.SetError();
        if (!recordFile.isEmpty())
            ThisUtils::DeleteFile(recordFile);
        sErrMsg = FailureText(kFixedUpdateProps);
    }
}

void clsCaseDocHelper::OnUpdateCaseDocFile(const QString &sDocGuid, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    m_cErrO.Clear();
    try {
        RequireCaseRight(CaseOfDoc(sDocGuid), QStringLiteral("case.doc.edit"));
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        StoreDocFile(sDocGuid, row.GetItemValueByName(kFileName), rowText(row));
        NotifyCaseDocChange(PELK_DCT_DATAUPDATED, sDocGuid, sDataXml);
    } catch (...) {
        m_cErrO.SetError();
        sErrMsg = FailureText(QStringLiteral("更新卷宗文档出错。"));
    }
}

// ---- database procedures ----

IPdaeDataAccess &clsCaseDocHelper::Engine() const
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_cDAEngine.data());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

IPelkHost &clsCaseDocHelper::Host() const
{
    if (!m_cHostObj)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *m_cHostObj;
}

namespace {

// A copy of a file outside the temp folder, made there for the engine, which reads files into the
// database from the temp folder only; removed again when the store is done.
class StagedFile
{
public:
    StagedFile(const QString &sFile, const QString &sTempFolder)
    {
        const QString root = QFileInfo(sTempFolder).canonicalFilePath();
        const QString resolved = QFileInfo(sFile).canonicalFilePath();
        if (!root.isEmpty() && resolved.startsWith(root + u'/')) {
            m_path = sFile;
            return;
        }
        m_path = CaseDocFiles::GetUniqueFilePath(folderWithSeparator(sTempFolder), ThisUtils::GeneratePureGUID(),
                                                 QStringLiteral("tmp"));
        ThisUtils::CopyFile(sFile, m_path);
        m_copy = true;
    }
    ~StagedFile()
    {
        if (m_copy)
            ThisUtils::DeleteFile(m_path);
    }
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;
    const QString &Path() const { return m_path; }

private:
    QString m_path;
    bool m_copy = false;
};

} // namespace

void clsCaseDocHelper::AddDocItemAndFile(const QString &sGuid, QString &sDataXml, bool bAgreement)
{
    PcuGeneralItems row;
    parseRow(row, sDataXml);
    if (sGuid.trimmed().isEmpty())
        throw internalError(QStringLiteral("文档标识无效。"));
    row.SetItemValueByNameAdd(QStringLiteral("_guid_"), sGuid);
    QString fileGuid = row.GetItemValueByName(kDocFileGuid);
    // A document always names its file row, so the file can be replaced later.
    if (fileGuid.trimmed().isEmpty()) {
        fileGuid = ThisUtils::GenerateGUID();
        row.SetItemValueByNameAdd(kDocFileGuid, fileGuid);
    }
    const QString localFile = row.GetItemValueByName(kFileName);
    // The row keeps the file's name, never the folder it happened to lie in on this station.
    if (!localFile.isEmpty())
        row.SetItemValueByName(kFileName, ThisUtils::GetFileName(localFile));

    PcuGeneralItems file;
    file.Add(QStringLiteral("_guid_"), fileGuid);
    std::unique_ptr<StagedFile> staged;
    if (!localFile.isEmpty()) {
        if (!QFileInfo(localFile).isFile())
            throw internalError(QStringLiteral("文件不存在：") + localFile);
        staged = std::make_unique<StagedFile>(localFile, TempFolder());
        file.Add(kFileName, ThisUtils::GetFileName(localFile));
        file.Add(kFileExtName, ThisUtils::GetFileExt(ThisUtils::GetFileName(localFile)));
        addFileColumns(file, staged->Path());
    }

    keepColumns(row, kAddColumns);
    // Both rows or neither: a document without its file could never be opened.
    PdaeTransactionBuilder trans;
    trans.Begin(QStringLiteral("doc"), QStringLiteral("case.addcasedocitem"));
    addRowBlock(trans, row);
    trans.End();
    trans.Begin(QStringLiteral("file"), QStringLiteral("case.addcasedocfileitem"));
    addRowBlock(trans, file, {QStringLiteral("file_content")});
    trans.End();
    if (bAgreement) {
        trans.Begin(QStringLiteral("agreement"), QStringLiteral("case.setcaseagreementdoc"));
        trans.AddParam(kGuid, row.GetItemValueByName(kCaseGuid));
        trans.AddParam(QStringLiteral("docguid"), sGuid);
        trans.End();
    }
    trans.Run(Engine());

    QString stored;
    try {
        GetDocItem(sGuid, stored);
    } catch (...) {
        stored.clear();
    }
    if (!stored.isEmpty())
        sDataXml = stored;
}

qint32 clsCaseDocHelper::AddDocItemFromTpl(const QString &sGuid, QString &sDataXml, QString &sLocalDocFilename,
                                           bool bLetter)
{
    sLocalDocFilename.clear();
    QString storedXml = sDataXml;
    // The new row carries no local file: the start file is made after the number is given.
    {
        PcuGeneralItems row;
        parseRow(row, storedXml);
        row.RemoveItemByName(kFileName);
        storedXml = rowText(row);
    }
    AddDocItemAndFile(sGuid, storedXml);
    QString startFile;
    try {
        QString generatorXml = storedXml;
        if (bLetter) {
            PcuGeneralItems letter;
            parseRow(letter, sDataXml);
            PcuGeneralItems stored;
            parseRow(stored, storedXml);
            letter.SetItemValueByNameAdd(kDocFileGuid, stored.GetItemValueByName(kDocFileGuid));
            letter.SetItemValueByNameAdd(QStringLiteral("doc_id"), stored.GetItemValueByName(QStringLiteral("doc_id")));
            generatorXml = rowText(letter);
        }
        const qint32 result = GenerateStartFile(generatorXml, startFile, bLetter);
        if (result != 0) {
            DeleteDocItem(sGuid);
            return result == 1 ? 1 : throw internalError(QStringLiteral("添加卷宗文档出错。"));
        }
        PcuGeneralItems extra;
        if (bLetter)
            parseRow(extra, storedXml);
        extra.SetItemValueByNameAdd(kFileName, ThisUtils::GetFileName(startFile));
        extra.SetItemValueByNameAdd(kFileExtName, ThisUtils::GetFileExt(ThisUtils::GetFileName(startFile)));
        StoreDocFile(sGuid, startFile, rowText(extra));
        QString rowXml;
        GetDocItem(sGuid, rowXml);
        PcuGeneralItems row;
        parseRow(row, rowXml);
        row.SetItemValueByNameAdd(kFileName, startFile);
        sDataXml = rowText(row);
        sLocalDocFilename = startFile;
        return 0;
    } catch (...) {
        // Whatever failed after the store, nothing of the document may stay behind; the first error
        // is the one the user sees.
        const pelk::Error error = pelk::Error::current();
        try {
            DeleteDocItem(sGuid);
        } catch (...) {
        }
        if (!startFile.isEmpty())
            ThisUtils::DeleteFile(startFile);
        throw error;
    }
}

qint32 clsCaseDocHelper::GenerateStartFile(const QString &sDocItemXml, QString &sDocFilename, bool bLetter)
{
    std::unique_ptr<ICaseDocGenerator> generator = bLetter ? CaseClassFactory<ICaseDocGenerator, clsCaseLetterGenerator>::Create()
                                                           : CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::Create();
    if (!generator)
        throw internalError(bLetter ? QStringLiteral("没有可用的信函生成程序。")
                                    : QStringLiteral("没有可用的文档生成程序。"));
    generator->SetHostObj(m_cHostObj);
    const QString given = sDocFilename;
    const qint32 result = generator->GenerateStartDocFile(sDocItemXml, sDocFilename);
    if (result == 0 || result == 1)
        return result;
    // A partial file the generator chose itself in the temp folder goes; a name the caller gave is the
    // caller's (for a local document the user's own file), which a failed generation leaves alone.
    const QString made = sDocFilename;
    const auto removePartial = [&] {
        if (!made.isEmpty() && made != given && insideFolder(made, TempFolder()))
            ThisUtils::DeleteFile(made);
    };
    try {
        generator->RaiseLastError();
    } catch (...) {
        const pelk::Error error = pelk::Error::current();
        try {
            removePartial();
        } catch (...) {
        }
        throw error;
    }
    removePartial();
    return -1;
}

qint32 clsCaseDocHelper::MakeLocalFile(const QString &sDataXml, QString &sLocalDocFilename, bool bLetter)
{
    // The generator picks a free file of the temp folder; the named file changes only when the new
    // one is complete.
    QString work;
    const qint32 result = GenerateStartFile(sDataXml, work, bLetter);
    if (result == -1)
        throw internalError(bLetter ? QStringLiteral("生成往来信函文档出错。") : QStringLiteral("生成文档出错。"));
    if (result == 1) {
        if (!work.isEmpty() && insideFolder(work, TempFolder()))
            ThisUtils::DeleteFile(work);
        return 1;
    }
    if (work.isEmpty() || !QFileInfo(work).isFile())
        throw internalError(bLetter ? QStringLiteral("生成往来信函文档出错。") : QStringLiteral("生成文档出错。"));
    if (sLocalDocFilename.isEmpty() || QFileInfo(sLocalDocFilename) == QFileInfo(work)) {
        sLocalDocFilename = work;
        return 0;
    }
    try {
        ThisUtils::CopyFile(work, sLocalDocFilename);
    } catch (...) {
        const pelk::Error error = pelk::Error::current();
        ThisUtils::DeleteFile(work);
        throw error;
    }
    ThisUtils::DeleteFile(work);
    return 0;
}

qint32 clsCaseDocHelper::DocRowVersion(const QString &sGuid)
{
    IPdaeDataAccess &engine = Engine();
    const params p({{kGuid, sGuid}});
    QString answer;
    if (!engine.SimpleGetDataItem(QStringLiteral("case.getcasedocrowversion"), &p, answer, true))
        raiseEngineError(engine);
    if (answer.trimmed().isEmpty())
        throw internalError(kDocDeleted);
    PcuGeneralItems versionRow;
    parseRow(versionRow, answer);
    return versionRow.GetItemValueByName(QStringLiteral("row_version")).trimmed().toInt();
}

const QString &clsCaseDocHelper::DocChangedText()
{
    return kDocChanged;
}

bool clsCaseDocHelper::SaveDocRow(const QString &sGuid, const PcuGeneralItems &cEdited, const QString &sReadXml,
                                  const QString &sEditor, const DocSteps &fnBefore, const DocSteps &fnAfter)
{
    // The editor stamp is this save's own: two users' stamps differ without any conflict.
    static const QStringList kNotCompared{QStringLiteral("_guid_"), QStringLiteral("update_emp_guid")};
    const bool withMore = fnBefore || fnAfter;
    return PdaeVersionedSave::Run(
        Engine(), rowText(cEdited), sReadXml, kNotCompared,
        [&](qint32 &version) {
            version = DocRowVersion(sGuid);
            QString current;
            GetDocItem(sGuid, current);
            if (current.trimmed().isEmpty())
                throw internalError(kDocDeleted);
            return current;
        },
        [&](PdaeTransactionBuilder &trans, const PcuGeneralItems &changed, qint32 version) {
            if (fnBefore)
                fnBefore(trans);
            PcuGeneralItems written;
            written.CopyFrom(&changed);
            if (!sEditor.isEmpty())
                written.SetItemValueByNameAdd(QStringLiteral("update_emp_guid"), sEditor);
            // A file stored with no property changed still raises the version: a dialog opened
            // before it compares against the row as it was.
            if (written.Count() > 0) {
                trans.Begin(QStringLiteral("doc"), QStringLiteral("case.updatecasedocitemversion"));
                trans.AddParam(kGuid, sGuid);
                trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
                trans.AddRow(rowText(written));
                trans.End();
            }
            if (fnAfter)
                fnAfter(trans);
        },
        QStringLiteral("doc"), kDocChanged, {}, {}, nullptr, withMore);
}

void clsCaseDocHelper::RememberReadDoc(const QString &sGuid, const QString &sRowXml)
{
    m_readDocGuid = sRowXml.isEmpty() ? QString() : sGuid;
    m_readDocRow = m_readDocGuid.isEmpty() ? QString() : sRowXml;
}

QString clsCaseDocHelper::ReadDocRow(const QString &sGuid) const
{
    const bool readHere = !m_readDocGuid.trimmed().isEmpty() && sameGuid(m_readDocGuid, sGuid);
    return readHere ? m_readDocRow : QString();
}

void clsCaseDocHelper::UpdateDocItem(const QString &sGuid, QString &sDataXml)
{
    PcuGeneralItems row;
    parseRow(row, sDataXml);
    keepColumns(row, kUpdateColumns);
    const PcuGeneralItemPtr editor = row.GetItemByName(QStringLiteral("update_emp_guid"));
    SaveDocRow(sGuid, row, ReadDocRow(sGuid), editor ? editor->Value() : QString());
    // Stored: a read-back that fails leaves the row as the dialog sent it, the list to its next read.
    try {
        QString stored;
        GetDocItem(sGuid, stored);
        if (!stored.isEmpty()) {
            sDataXml = stored;
            RememberReadDoc(sGuid, stored);
        }
    } catch (...) {
        RememberReadDoc(QString(), QString());
    }
}

void clsCaseDocHelper::GetDocItem(const QString &sGuid, QString &sDataXml)
{
    QString guid = sGuid;
    QString docID;
    GetDocItemEx(guid, docID, sDataXml);
}

void clsCaseDocHelper::GetDocItemEx(QString &sGuid, QString &sDocID, QString &sDataXml)
{
    sDataXml.clear();
    IPdaeDataAccess &engine = Engine();
    const bool byGuid = !sGuid.trimmed().isEmpty();
    const params p({byGuid ? std::pair{kGuid, sGuid} : std::pair{QStringLiteral("id"), sDocID}});
    if (!engine.SimpleGetDataItem(byGuid ? QStringLiteral("case.getcasedocitem") : QStringLiteral("case.getcasedocitembyid"),
                                  &p, sDataXml, true))
        raiseEngineError(engine);
    PcuGeneralItems row;
    parseRow(row, sDataXml);
    sGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
    sDocID = row.GetItemValueByName(QStringLiteral("doc_id"));
}

void clsCaseDocHelper::DeleteDocItem(const QString &sGuid)
{
    IPdaeDataAccess &engine = Engine();
    const params p({{kGuid, sGuid}});
    if (!engine.SimpleExecuteSQL(QStringLiteral("case.deletecasedocitem"), &p))
        raiseEngineError(engine);
}

void clsCaseDocHelper::GetDocFileItem(const QString &sFileGuid, QString &sDataXml)
{
    sDataXml.clear();
    IPdaeDataAccess &engine = Engine();
    const params p({{kGuid, sFileGuid}});
    if (!engine.SimpleGetDataItem(QStringLiteral("case.getcasedocfileitem"), &p, sDataXml, true))
        raiseEngineError(engine);
}

void clsCaseDocHelper::GetNextDocID(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID)
{
    sDocID.clear();
    IPdaeDataAccess &engine = Engine();
    const params p({{kGuid, sCaseGuid}, {QStringLiteral("empguid"), sEmpGUID}});
    QString rowXml;
    if (!engine.SimpleGetDataItem(QStringLiteral("case.getcasedocnextid"), &p, rowXml, true))
        raiseEngineError(engine);
    if (rowXml.isEmpty())
        throw internalError(kCaseNotFound);
    sDocID = rowValue(rowXml, QStringLiteral("next_doc_id"));
}

void clsCaseDocHelper::GetCaseInfo(QString &sCaseGuid, QString &sCaseID, QString &sDataXml)
{
    sDataXml.clear();
    IPdaeDataAccess &engine = Engine();
    const bool byGuid = !sCaseGuid.isEmpty();
    const params p({byGuid ? std::pair{kGuid, sCaseGuid} : std::pair{QStringLiteral("caseid"), sCaseID}});
    if (!engine.SimpleGetDataItem(byGuid ? QStringLiteral("case.getcaseinfobyguid") : QStringLiteral("case.getcaseinfobyid"),
                                  &p, sDataXml, true))
        raiseEngineError(engine);
    if (sDataXml.isEmpty())
        throw internalError(kCaseNotFound);
    PcuGeneralItems row;
    parseRow(row, sDataXml);
    sCaseGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
    sCaseID = row.GetItemValueByName(QStringLiteral("case_id"));
}

void clsCaseDocHelper::GetDocItemList(const QString &sCaseGuid, QString &sDataXml)
{
    sDataXml.clear();
    IPdaeDataAccess &engine = Engine();
    const params p({{kGuid, sCaseGuid}});
    if (!engine.SimpleGetDataItem(QStringLiteral("case.getcasedocitems"), &p, sDataXml, false))
        raiseEngineError(engine);
}

void clsCaseDocHelper::DownloadDocFileByGUID(const QString &sFileGuid, const QString &sLocalFile)
{
    const QFileInfo target(sLocalFile);
    // The command names the target: replacing a folder or a link would change what lies elsewhere.
    if (sLocalFile.trimmed().isEmpty() || target.isSymLink() || target.isDir()
        || (target.exists() && !target.isFile()))
        throw internalError(QStringLiteral("无法保存到该位置，请另选一个文件：") + sLocalFile);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw internalError(QStringLiteral("无法保存到该位置，请另选一个文件：") + sLocalFile);
    // A name of our own beside the target: the old file stays until the new one is complete.
    const QString partial = CaseDocFiles::GetUniqueFilePath(folderWithSeparator(folder),
                                                           QStringLiteral(".") + ThisUtils::GeneratePureGUID(),
                                                           QStringLiteral("part"));
    const auto removePartial = qScopeGuard([&partial] {
        if (QFileInfo(partial).isFile() && !QFileInfo(partial).isSymLink())
            QFile::remove(partial);
    });
    // A document whose stored file row is gone: the engine's answer would name no reason a user reads.
    QString fileRow;
    GetDocFileItem(sFileGuid, fileRow);
    if (fileRow.isEmpty())
        throw internalError(QStringLiteral("该文档保存的文件没有找到，可能已被删除：请刷新文档列表后再试。"));
    IPdaeDataAccess &engine = Engine();
    const params p({{kGuid, sFileGuid}, {QStringLiteral("file"), partial}});
    QString dataXml;
    if (!engine.SimpleGetDataItem(QStringLiteral("case.getdocfilebydocfileguid"), &p, dataXml, false))
        raiseEngineError(engine);
    if (!QFileInfo(partial).isFile())
        throw internalError(QStringLiteral("该文档保存的文件没有找到，可能已被删除：请刷新文档列表后再试。"));
    // rename(2) replaces the target in one step; QFile::rename would refuse an existing one.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw internalError(QStringLiteral("文件无法写入，请检查该文件夹是否可写、磁盘是否已满：") + sLocalFile);
}

QString clsCaseDocHelper::GetTempFilePath(const QString &sBaseName, const QString &sExtName)
{
    return CaseDocFiles::GetUniqueFilePath(folderWithSeparator(TempFolder()), sBaseName, sExtName);
}

QString clsCaseDocHelper::TempFolder() const
{
    QString tempFolder;
    Host().QueryData(QStringLiteral("@tempfolder"), tempFolder);
    if (tempFolder.isEmpty())
        throw internalError(QStringLiteral("没有临时文件夹。"));
    return tempFolder;
}

void clsCaseDocHelper::GetLetterHeadTplList(QString &sDataXml)
{
    sDataXml.clear();
    IPdaeDataAccess &engine = Engine();
    const params p({{QStringLiteral("empguid"), Host().GetCurrentEmpGUID()}});
    if (!engine.SimpleExecuteSQL(QStringLiteral("tpl.finditemlist_letterhead"), &p, &sDataXml))
        raiseEngineError(engine);
}

void clsCaseDocHelper::StoreDocFile(const QString &sDocGuid, const QString &sLocalFile, const QString &sExtraDataXml,
                                    QString *sFileStamp, const QStringList &cDocColumns, const QString &sReadXml)
{
    // Replacing the file of a document that is gone would store nothing and still look done.
    QString rowXml;
    GetDocItem(sDocGuid, rowXml);
    if (rowXml.isEmpty())
        throw internalError(QStringLiteral("指定的卷宗文档没有找到。"));
    if (sLocalFile.isEmpty() || !QFileInfo(sLocalFile).isFile())
        throw internalError(QStringLiteral("文件不存在：") + sLocalFile);
    PcuGeneralItems extra;
    parseRow(extra, sExtraDataXml);

    PcuGeneralItems file;
    const StagedFile staged(sLocalFile, TempFolder());
    addFileColumns(file, staged.Path());
    if (const auto name = extra.GetItemByName(kFileName))
        file.Add(kFileName, ThisUtils::GetFileName(name->Value()));
    if (const auto ext = extra.GetItemByName(kFileExtName))
        file.Add(kFileExtName, ext->Value());

    QString emp = extra.GetItemValueByName(QStringLiteral("update_emp_guid"));
    if (emp.isEmpty())
        emp = Host().GetCurrentEmpGUID();
    PcuGeneralItems doc;
    if (const auto type = extra.GetItemByName(QStringLiteral("doc_file_type")))
        doc.Add(QStringLiteral("doc_file_type"), type->Value());
    for (const QString &column : cDocColumns) {
        if (const auto item = extra.GetItemByName(column))
            doc.Add(column, item->Value());
    }

    // The file and the record of who replaced it stand or fall together; the document's properties
    // written with them are only those this store changed, under the document's row version.
    const QString fileGuid = rowValue(rowXml, kDocFileGuid);
    const QString newStamp = pelk::newGuidText(true);
    const auto before = [&](PdaeTransactionBuilder &trans) {
        if (sFileStamp) {
            // The claim holds the stamp's row: a second editor's store waits for this one, then fails.
            trans.Begin(QStringLiteral("claim"), QStringLiteral("case.claimsetstamp"));
            trans.AddParam(QStringLiteral("setname"), kDocFileSet);
            trans.AddParam(QStringLiteral("ownerguid"), fileGuid);
            trans.AddParam(QStringLiteral("readstamp"), *sFileStamp);
            trans.AddParam(QStringLiteral("newstamp"), newStamp);
            trans.End();
        }
        trans.Begin(QStringLiteral("file"), QStringLiteral("case.updatecasedocfilebydocguid"));
        trans.AddParam(kGuid, sDocGuid);
        addRowBlock(trans, file, {QStringLiteral("file_content")});
        trans.End();
    };
    const auto after = [&](PdaeTransactionBuilder &trans) {
        if (!sFileStamp)
            return;
        trans.Begin(QStringLiteral("stamp"), QStringLiteral("case.setsetstamp"));
        trans.AddParam(QStringLiteral("setname"), kDocFileSet);
        trans.AddParam(QStringLiteral("ownerguid"), fileGuid);
        trans.AddParam(QStringLiteral("newstamp"), newStamp);
        trans.End();
    };
    try {
        SaveDocRow(sDocGuid, doc, sReadXml, emp, before, after);
    } catch (...) {
        const pelk::Error error = pelk::Error::current();
        const QString stale = ThisUtils::StaleDataMessage(error.description());
        if (stale.isEmpty())
            throw error;
        throw internalError(stale);
    }
    if (sFileStamp)
        *sFileStamp = newStamp;
}

bool clsCaseDocHelper::HasCaseRight(const QString &sCaseGuid, const QString &sResKey)
{
    return askCaseRight(Host(), Engine(), sCaseGuid, sResKey).Granted();
}

void clsCaseDocHelper::RequireCaseRight(const QString &sCaseGuid, const QString &sResKey)
{
    const PdsRightAnswer answer = askCaseRight(Host(), Engine(), sCaseGuid, sResKey);
    if (!answer.Granted())
        throw internalError(answer.Reason().isEmpty() ? kNoCaseRight : answer.Reason());
}

QString clsCaseDocHelper::CaseOfDoc(const QString &sDocGuid)
{
    QString rowXml;
    GetDocItem(sDocGuid, rowXml);
    const QString caseGuid = rowValue(rowXml, kCaseGuid);
    if (caseGuid.isEmpty())
        throw internalError(QStringLiteral("指定的卷宗文档没有找到。"));
    return caseGuid;
}

void clsCaseDocHelper::NotifyCaseDocChange(qint32 eType, const QString &sDocGuid, const QString &sDataXml)
{
    if (!m_cDCListener)
        return;
    QString param = sDataXml;
    qint32 flag = 0;
    m_cDCListener->DataChangeNotify(eType, PELK_DATACHANGE_ID_CASEDOC, sDocGuid, &param, &flag);
}
