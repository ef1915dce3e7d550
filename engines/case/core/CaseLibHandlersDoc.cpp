// SPDX-License-Identifier: GPL-3.0-or-later
// Documents of a case and documents at large. Every command on a stored document asks the user's
// right on the document's case; files a sender names are opened only when they are plain documents.
#include "CaseLib.h"

#include "CaseClassFactory.h"
#include "CaseThisUtils.h"
#include "ICaseDocEditHandler.h"
#include "ICaseDocHelper.h"
#include "ICaseDocViewer.h"

#include "IPelkDocEditHandler.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"

#include "PelkDesktopApps.h"
#include "PelkError.h"
#include "PelkFileDialog.h"
#include "PelkMessage.h"
#include "PelkUserFiles.h"

#include "ExternalEditorSession.h"
#include "OfficeConverter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace {

using CaseEditHandlerFactory = CaseClassFactory<ICaseDocEditHandler, clsCaseDocEditHandler>;
using LocalEditHandlerFactory = CaseClassFactory<ICaseDocEditHandler, clsLocalDocEditHandler>;

// Lookup list queried by GetDocViewerCode and GetDocFileExtName. Its rows are found by the decimal
// text of the type number in "_type_"; "_code_", "viewer_code" and "rml_fmt_flag" are read from
// the row found.
const QString kDocFileTypeList = QStringLiteral("s_s_doc_file_type");

QString option(const PcuGeneralItems &cOptions, const char16_t *name)
{
    return cOptions.GetItemValueByName(QString::fromUtf16(name));
}

// Parses the whole row for one value, so code that needs several fields of a row parses it once
// into its own PcuGeneralItems instead, as HandleCaseEditDocFile does.
QString rowValue(const QString &sRowXml, const char16_t *name)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(QString::fromUtf16(name));
}

// Turns a null host into an ObjectNotSet error at the point of use, so callers can work with a
// reference and need no null test of their own.
IPelkHost &hostOf(IPelkHost *cHost)
{
    if (!cHost)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *cHost;
}

// The folder of a path with one separator at its end, for a prefix test.
QString folderPrefix(const QString &sFolder)
{
    // canonicalFilePath resolves links and ".." and gives an empty string for a folder that does
    // not exist. That empty result must be kept: with only a separator added it would become "/",
    // which is a prefix of any absolute path.
    const QString canonical = QFileInfo(sFolder).canonicalFilePath();
    // The closing separator keeps sibling folders apart: for "/tmp/pk" the prefix is "/tmp/pk/",
    // which "/tmp/pk2/a.doc" does not start with, though it does start with "/tmp/pk".
    return canonical.isEmpty() ? QString() : QDir(canonical).absolutePath() + u'/';
}

} // namespace

// Returns only for an existing plain file that is not runnable; in the other cases it raises a
// command error. Callers put it ahead of any use of a path taken from command options.
void CaseLib::RequireOpenableFile(const QString &sFile)
{
    const QFileInfo named(sFile);
    if (sFile.isEmpty() || !named.exists())
        RaiseCmdError(QStringLiteral("文件不存在：") + sFile);
    // The remaining tests look at the link's target, not at the name given: a link "report.doc"
    // that points to a script is judged as the script. A folder also passes the existence test
    // above and is turned away by isFile.
    const QFileInfo file(named.canonicalFilePath());
    if (!file.isFile())
        RaiseCmdError(QStringLiteral("只能打开普通文件：") + sFile);
    if (pce2::ThisUtils::IsRunnableFile(file))
        RaiseCmdError(QStringLiteral("不能打开程序、脚本或桌面启动项：") + sFile);
}

// Fetches the stored row of a document and hands out the GUID of the case it belongs to. Handlers
// call it before RequireCaseRight, so the right is asked on the case the stored row names,
// whatever case the command options may mention. The returned row XML spares callers a second
// query for title, type and file GUID.
QString CaseLib::ReadCaseDocItem(const QString &sDocGuid, QString &sCaseGuid) const
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(DataAccessEngine());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sDocGuid);
    QString rowXml;
    if (!engine->SimpleGetDataItem(QStringLiteral("case.getcasedocitem"), &params, rowXml, true))
        RaiseCmdError(engine->GetLastError());
    sCaseGuid = rowValue(rowXml, u"case_guid");
    // A row without a case GUID is reported as a missing document too: without a case there is
    // nothing to ask a right on.
    if (sCaseGuid.isEmpty())
        RaiseCmdError(QStringLiteral("该文档不存在。"));
    return rowXml;
}

// An unknown type and a failed lookup both give an empty string; the failure is kept in m_err and
// does not reach the caller. HandleDocView relies on this and falls back to the file's extension.
QString CaseLib::GetDocViewerCode(qint32 nDocFileType)
{
    try {
        QObject *object = nullptr;
        hostOf(HostObject()).QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        if (!lookup)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        const PcuGeneralItemsPtr row =
            lookup->QueryLookupDataRowData(kDocFileTypeList, QStringLiteral("_type_"), QString::number(nDocFileType));
        return row ? row->GetItemValueByName(QStringLiteral("viewer_code")) : QString();
    } catch (...) {
        m_err.SetError();
        return {};
    }
}

// Gives the type's "_code_" and, if the caller passes a pointer, whether the type is a record
// edited in its own dialog rather than a file. As in GetDocViewerCode, errors end up in m_err and
// the result is empty.
QString CaseLib::GetDocFileExtName(qint32 nDocFileType, bool *bRmlFmt)
{
    // Cleared before the lookup, so that a missing row or an error leaves the caller with false
    // and not with an old value.
    if (bRmlFmt)
        *bRmlFmt = false;
    try {
        QObject *object = nullptr;
        hostOf(HostObject()).QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        if (!lookup)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        const PcuGeneralItemsPtr row =
            lookup->QueryLookupDataRowData(kDocFileTypeList, QStringLiteral("_type_"), QString::number(nDocFileType));
        if (!row)
            return {};
        // A non-zero flag marks a record: the edit and view handlers then go to prvEditRecord and
        // download no file.
        if (bRmlFmt)
            *bRmlFmt = ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("rml_fmt_flag")), 0) != 0;
        return row->GetItemValueByName(QStringLiteral("_code_"));
    } catch (...) {
        m_err.SetError();
        return {};
    }
}

namespace {

// A file no program of the desktop takes: said so, and a copy saved where the user chooses. The user
// has been told whatever he chose, so the open counts as done.
bool offerCopyOfUnhandled(const QString &sFile)
{
    pelk::MessageRequest question;
    question.icon = pelk::MessageIcon::Question;
    question.text = pelk::desktop::unhandledQuestion(sFile);
    question.buttons = pelk::MessageButtons::YesNo;
    if (pelk::showMessage(question) != pelk::MessageAnswer::Yes)
        return true;
    pelk::FileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("cmdlgSave"));
    dialog.setWindowTitle(QStringLiteral("另存为"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Only the bare name is proposed, without the folder the file lies in now.
    dialog.proposeFileName(QFileInfo(sFile).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return true;
    const QString target = dialog.selectedFiles().constFirst();
    // As the viewer saves a copy: a document, no more readable than the user's own files.
    const QFileDevice::Permissions mode = pelk::userfiles::documentMode(target);
    // QFile::copy refuses to overwrite, so an existing target has to go first. The result is not
    // tested here because a target that could not be removed makes the copy fail, and that is
    // reported.
    QFile::remove(target);
    if (!QFile::copy(sFile, target)) {
        pelk::MessageRequest error;
        error.icon = pelk::MessageIcon::Error;
        error.text = QStringLiteral("保存文件出错 - ") + target;
        pelk::showMessage(error);
        return true;
    }
    // Set after the copy, since QFile::copy gives the new file the permissions of its source. A
    // source that is read-only would otherwise leave the user with a copy he cannot write to.
    QFile::setPermissions(target, mode);
    return true;
}

} // namespace

// Tries to show an office document in the office program found by OfficeConverter. False means
// "not taken", for another file type or when no such program is available, and the caller goes on
// with its usual way of opening. True means that the session has been started, not that the user
// has finished with it.
bool CaseLib::ViewInOffice(const QString &sFile)
{
    static const QStringList officeTypes{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("rtf"),
                                         QStringLiteral("odt"), QStringLiteral("xls"),  QStringLiteral("xlsx"),
                                         QStringLiteral("ods"), QStringLiteral("ppt"),  QStringLiteral("pptx"),
                                         QStringLiteral("odp")};
    // Only the part after the last dot counts, in any case: "Plan.v2.DOCX" gives "docx" and is
    // taken, "scan.pdf" is not.
    if (!officeTypes.contains(QFileInfo(sFile).suffix().toLower()))
        return false;
    const pelk::office::OfficeConverter office;
    if (!office.available())
        return false;
    QString sysDataFolder;
    hostOf(HostObject()).QueryData(QStringLiteral("@sysdatafolder"), sysDataFolder);
    // The session outlives this call. Its parent is this object, and it removes itself on either
    // finished or failed, whichever arrives.
    auto *session = new pelk::office::ExternalEditorSession(
        office.program(), QDir(sysDataFolder).filePath(QStringLiteral("officeprofile")), this);
    // deleteLater and not delete, because the session is still inside its own signal when this
    // runs.
    connect(session, &pelk::office::IEditorSession::finished, session, &QObject::deleteLater);
    connect(session, &pelk::office::IEditorSession::failed, session, [session](const QString &sDescription) {
        pelk::MessageRequest error;
        error.icon = pelk::MessageIcon::Error;
        error.text = sDescription;
        pelk::showMessage(error);
        session->deleteLater();
    });
    try {
        session->start(QFileInfo(sFile).absoluteFilePath(), true);
    } catch (...) {
        // If start throws, nothing promises that finished or failed will still come, so the
        // session is deleted at once. A deleteLater already queued for it disappears with the
        // object.
        delete session;
        throw;
    }
    return true;
}

// True also covers the case where no program takes the file and the user was offered a copy
// instead, so that the caller does not add an error message of its own. False stands for a failed
// start or for an exception, which is noted in m_err.
bool CaseLib::ShellOpenFile(const QString &sFile, const QString &)
{
    // The desktop opens the file with its associated program; it has no working folder to give.
    try {
        // Its open only tells that its opener started: a type no program takes is said here.
        if (pelk::desktop::knownUnhandled(sFile))
            return offerCopyOfUnhandled(sFile);
        // The path is made absolute first because a relative one would yield a relative file URL,
        // which the desktop's opener cannot resolve against this process's working folder.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(sFile).absoluteFilePath()));
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

// Takes over the handler, so that it lives on after the command that created it has returned. The
// list is tidied only here, when a further handler arrives; closed editors' handlers remain until
// then.
void CaseLib::KeepDocEditHandler(std::unique_ptr<ICaseDocEditHandler> cHandler)
{
    // A handler the host no longer holds belongs to an editor that has closed.
    IPelkHost *host = HostObject();
    // The object is compared, not just the GUID. When a document is closed and opened again, the
    // new handler is registered under the same file GUID; the host then answers with the new
    // object, the old one no longer matches and is dropped. The new handler is added after this
    // pass and so is not tested by it, but it must be registered already to survive the next one.
    // Without a host the list is emptied.
    std::erase_if(m_docEditHandlers, [host](const std::shared_ptr<ICaseDocEditHandler> &kept) {
        auto *edit = qobject_cast<IPelkDocEditHandler *>(kept->Object());
        return !host || !edit || host->GetDocEditHandler(edit->GUID()) != kept->Object();
    });
    m_docEditHandlers.push_back(std::shared_ptr<ICaseDocEditHandler>(std::move(cHandler)));
}

namespace {

// Sets the handler's option and host and registers it with the host.
void registerHandler(IPelkHost &cHost, ICaseDocEditHandler &cHandler, const QString &sOptionXml)
{
    // The handler interface and the host's interface are two views of one QObject; the cast fails
    // if the registered class does not implement the second.
    auto *edit = qobject_cast<IPelkDocEditHandler *>(cHandler.Object());
    if (!edit)
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("指定的对象不是文档编辑处理程序。"));
    // Option and host are set before registration, so the host never receives a half-prepared
    // handler. On a throw the caller still owns the handler through its unique_ptr, which destroys
    // it.
    edit->SetOption(sOptionXml);
    edit->SetHostObj(&cHost);
    if (!cHost.RegisterDocEditHandler(cHandler.Object()))
        throw pelk::Error(pelk::ErrorNumber::Internal, cHost.GetLastError());
}

} // namespace

// Common body of the four commands for a new document or letter, in a case or local. The helper's
// dialog creates the document, an edit handler is registered for it, and the result is a
// "doc.edit" command that the host is asked to run next. Local documents have no case, so they
// skip the right, the data change listener and the file row.
ENUM_CMD_RESULT CaseLib::prvNewDocEdit(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                       QString &sResultXml, QWidget *ParentForm, bool bLetter, bool bLocal)
{
    std::unique_ptr<ICaseDocHelper> helper = CaseClassFactory<ICaseDocHelper>::Create();
    // Both the helper and the edit handler class are needed. Asking before the dialog opens avoids
    // creating a document that could then not be edited.
    if (!helper || !(bLocal ? LocalEditHandlerFactory::Registered() : CaseEditHandlerFactory::Registered()))
        prvNotAvailableYet(sCmdName, cCmdOptions);
    IPelkHost &host = hostOf(HostObject());
    // Either option is enough to name the case; NamedCaseGuid yields the GUID on which the right
    // is asked. Local documents belong to no case.
    if (!bLocal && (!option(cCmdOptions, u"case_guid").isEmpty() || !option(cCmdOptions, u"case_id").isEmpty()))
        RequireCaseRight(NamedCaseGuid(cCmdOptions), QStringLiteral("case.doc.add"));
    const QString rowXml = OptionRowXml(cCmdOptions);
    // The helper gets its connections before the first call that works with data.
    AttachDataObject(*helper);
    QString docItemXml;
    QString fileItemXml;
    if (bLocal) {
        CheckMember(bLetter ? helper->NewItemLocal_Letter(rowXml, rowXml, docItemXml, ParentForm)
                            : helper->NewItemLocal(rowXml, rowXml, docItemXml, ParentForm),
                    *helper, QStringLiteral("新建文档出错。"));
    } else {
        CheckMember(bLetter ? helper->NewItem_Letter(rowXml, rowXml, docItemXml, fileItemXml, ParentForm)
                            : helper->NewItem(rowXml, rowXml, docItemXml, fileItemXml, ParentForm),
                    *helper, QStringLiteral("新建文档出错。"));
    }
    // The helper succeeded but returned no document row: the user closed the dialog. Nothing has
    // been created, so there is nothing to undo.
    if (docItemXml.isEmpty())
        return RCR_RESULT_USERCANCELED;

    PcuGeneralItems doc;
    doc.Parse(docItemXml);
    const QString workingFile = doc.GetItemValueByName(QStringLiteral("file_name"));
    // From here on a working file may exist that no editor owns yet, so a failure in any of these
    // steps has to pass through the clean-up below.
    try {
        const QString docGuid = doc.GetItemValueByName(QStringLiteral("_guid_"));
        const auto docType =
            PCL_DOC_EDIT_DOCTYPE_ENUM(ThisUtils::StrToLong(doc.GetItemValueByName(QStringLiteral("doc_file_type")), 0));
        PcuGeneralItems edit;
        if (bLocal) {
            const QString name = ThisUtils::GetFileName(workingFile);
            std::unique_ptr<ICaseDocEditHandler> handler = LocalEditHandlerFactory::Create();
            // A local document has no file row and thus no file GUID; its path serves as the key.
            // The same value goes into the command's "guid" below, which is how the editor's
            // command and the registered handler are matched.
            handler->SetHandlerGUID(workingFile);
            handler->SetDocType(docType);
            registerHandler(host, *handler, docItemXml);
            KeepDocEditHandler(std::move(handler));
            edit.Add(QStringLiteral("guid"), workingFile);
            edit.Add(QStringLiteral("doc_guid"), docGuid);
            edit.Add(QStringLiteral("doc_title"), name);
            edit.Add(QStringLiteral("filename"), workingFile);
            edit.Add(QStringLiteral("caption"), QStringLiteral("新建文档 - ") + name);
            edit.Add(QStringLiteral("readonly"), QStringLiteral("0"));
            // The user chose where the file lives: the editor leaves it there.
            edit.Add(QStringLiteral("keepfile"), QStringLiteral("1"));
        } else {
            const QString title = doc.GetItemValueByName(QStringLiteral("doc_title"));
            const QString fileGuid = rowValue(fileItemXml, u"_guid_");
            std::unique_ptr<ICaseDocEditHandler> handler = CaseEditHandlerFactory::Create();
            handler->SetDataChangeListener(CaseListener());
            handler->SetDocGUID(docGuid);
            // This key must equal the "guid" put into the command below. HandleCaseEditDocFile
            // later asks the host for a handler under the same file GUID to see whether the
            // document is already open.
            handler->SetHandlerGUID(fileGuid);
            handler->SetDocType(docType);
            registerHandler(host, *handler, fileItemXml);
            KeepDocEditHandler(std::move(handler));
            edit.Add(QStringLiteral("guid"), fileGuid);
            edit.Add(QStringLiteral("doc_guid"), docGuid);
            edit.Add(QStringLiteral("doc_title"), title);
            edit.Add(QStringLiteral("filename"), workingFile);
            edit.Add(QStringLiteral("caption"),
                     (bLetter ? QStringLiteral("新建信件 - ") : QStringLiteral("新建文档 - ")) + title);
            edit.Add(QStringLiteral("readonly"), QStringLiteral("0"));
        }
        // The editor is not opened here. The caller gets the command as XML, and
        // RCR_RESULT_FORWARD tells it to carry on with that command.
        sResultXml = mduPelk::GenerateCmdXml(QStringLiteral("doc.edit"), &edit);
        return RCR_RESULT_FORWARD;
    } catch (...) {
        // No editor will ever own the working copy now; a local document's file is the one the user
        // named, and stays where he asked for it.
        const pelk::Error error = pelk::Error::current();
        if (!bLocal && !workingFile.isEmpty())
            ThisUtils::DeleteFile(workingFile);
        // The error was captured before the deletion, so what happens during clean-up cannot
        // replace it.
        throw error;
    }
}

// Opens a record-type document in the dialog that belongs to its code. Editing and viewing share
// it and differ only in bReadOnly, and the right has to be checked by the caller beforehand. A
// code without a dialog is an error, which keeps a null member pointer from reaching the call
// below.
ENUM_CMD_RESULT CaseLib::prvEditRecord(ICaseDocHelper &cHelper, const QString &sDocGuid, const QString &sCode,
                                       QString &sResultXml, QWidget *ParentForm, bool bReadOnly)
{
    using Member = bool (ICaseDocHelper::*)(const QString &, QString &, QWidget *, bool);
    // Codes are compared in lower case, so "HMLog" and "hmlog" choose the same dialog; the error
    // message still shows the code as it was stored.
    const QString code = sCode.toLower();
    Member member = nullptr;
    if (code == u"hmlog")
        member = &ICaseDocHelper::EditItem_HMLog;
    else if (code == u"dhlog")
        member = &ICaseDocHelper::EditItem_DHLog;
    else if (code == u"tllog")
        member = &ICaseDocHelper::EditItem_TLLog;
    else if (code == u"reflog")
        member = &ICaseDocHelper::EditItem_REFLog;
    else
        RaiseCmdError(QStringLiteral("不支持对该类型文档的修改 - ") + sCode);
    CheckMember((cHelper.*member)(sDocGuid, sResultXml, ParentForm, bReadOnly), cHelper,
                QStringLiteral("打开记录出错。"));
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib::HandleCaseNewDoc(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                          QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvNewDocEdit(sCmdName, cCmdOptions, sResultXml, ParentForm, false, false);
}

ENUM_CMD_RESULT CaseLib::HandleCaseNewDocLetter(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                                QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvNewDocEdit(sCmdName, cCmdOptions, sResultXml, ParentForm, true, false);
}

ENUM_CMD_RESULT CaseLib::HandleDocNew(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                      QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvNewDocEdit(sCmdName, cCmdOptions, sResultXml, ParentForm, false, true);
}

ENUM_CMD_RESULT CaseLib::HandleDocNewLetter(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                            QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvNewDocEdit(sCmdName, cCmdOptions, sResultXml, ParentForm, true, true);
}

ENUM_CMD_RESULT CaseLib::HandleCaseAddDoc(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                          QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseDocHelper> helper = CreateDataObject<ICaseDocHelper>(sCmdName, cCmdOptions);
    if (!option(cCmdOptions, u"case_guid").isEmpty() || !option(cCmdOptions, u"case_id").isEmpty())
        RequireCaseRight(NamedCaseGuid(cCmdOptions), QStringLiteral("case.doc.add"));
    const QString rowXml = OptionRowXml(cCmdOptions);
    AttachDataObject(*helper);
    CheckMember(helper->AddItem(rowXml, rowXml, sResultXml, ParentForm), *helper, QStringLiteral("添加文档出错。"));
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib::HandleCaseEditDoc(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                           QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseDocHelper> helper = CreateDataObject<ICaseDocHelper>(sCmdName, cCmdOptions);
    const QString docGuid = option(cCmdOptions, u"guid");
    QString caseGuid;
    // Only the case GUID is wanted here; the helper is given the document's GUID and not the row.
    ReadCaseDocItem(docGuid, caseGuid);
    RequireCaseRight(caseGuid, QStringLiteral("case.doc.edit"));
    AttachDataObject(*helper);
    CheckMember(helper->EditItem(docGuid, sResultXml, ParentForm), *helper, QStringLiteral("修改文档属性出错。"));
    return DialogResult(sResultXml);
}

// Creates a record-type document. The counterpart for existing records is prvEditRecord, with the
// same four codes; a new record type needs a branch in both.
ENUM_CMD_RESULT CaseLib::HandleCaseNewRml(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                          QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseDocHelper> helper = CreateDataObject<ICaseDocHelper>(sCmdName, cCmdOptions);
    if (!option(cCmdOptions, u"case_guid").isEmpty() || !option(cCmdOptions, u"case_id").isEmpty())
        RequireCaseRight(NamedCaseGuid(cCmdOptions), QStringLiteral("case.doc.add"));
    // An unknown type or a failed lookup gives an empty code, which matches none of the branches
    // and ends in the unsupported-type error.
    const QString code = GetDocFileExtName(ThisUtils::StrToLong(option(cCmdOptions, u"doc_file_type"), 0));
    PcuGeneralItems options;
    // The sender's options are const, so the code is added to a copy. The row built from that copy
    // carries "doc_file_extname" to the helper along with the options given.
    options.CopyFrom(&cCmdOptions);
    options.SetItemValueByNameAdd(QStringLiteral("doc_file_extname"), code);
    const QString rowXml = OptionRowXml(options);
    using Member = bool (ICaseDocHelper::*)(const QString &, const QString &, QString &, QWidget *);
    Member member = nullptr;
    const QString lowerCode = code.toLower();
    if (lowerCode == u"hmlog")
        member = &ICaseDocHelper::NewItem_HMLog;
    else if (lowerCode == u"dhlog")
        member = &ICaseDocHelper::NewItem_DHLog;
    else if (lowerCode == u"tllog")
        member = &ICaseDocHelper::NewItem_TLLog;
    else if (lowerCode == u"reflog")
        member = &ICaseDocHelper::NewItem_REFLog;
    else
        RaiseCmdError(QStringLiteral("目前还不支持该文档类型 - ") + code);
    AttachDataObject(*helper);
    CheckMember(((*helper).*member)(rowXml, rowXml, sResultXml, ParentForm), *helper, QStringLiteral("新建记录出错。"));
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib::HandleCaseDelDoc(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                          QString &sResultXml, IPelkCmdProcess *, QWidget *)
{
    std::unique_ptr<ICaseDocHelper> helper = CreateDataObject<ICaseDocHelper>(sCmdName, cCmdOptions);
    const QString docGuid = option(cCmdOptions, u"guid");
    QString caseGuid;
    // Read before the deletion, since the row is the only source of the case on which the right is
    // asked.
    ReadCaseDocItem(docGuid, caseGuid);
    RequireCaseRight(caseGuid, QStringLiteral("case.doc.del"));
    AttachDataObject(*helper);
    CheckMember(helper->DeleteItem(docGuid, &sResultXml), *helper, QStringLiteral("删除文档出错。"));
    // No form is passed to the helper, so there is no dialog outcome to translate and a completed
    // call means success.
    return RCR_RESULT_SUCCESS;
}

// The variant with a window: the helper's own dialog deals with the new file. HandleCaseUpdDocFile
// does the same job without a window, for a file named in the options.
ENUM_CMD_RESULT CaseLib::HandleCaseUpdateDocFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                                 QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseDocHelper> helper = CreateDataObject<ICaseDocHelper>(sCmdName, cCmdOptions);
    QString caseGuid;
    ReadCaseDocItem(option(cCmdOptions, u"guid"), caseGuid);
    RequireCaseRight(caseGuid, QStringLiteral("case.doc.edit"));
    const QString rowXml = OptionRowXml(cCmdOptions);
    AttachDataObject(*helper);
    CheckMember(helper->UpdateDocFileUI(rowXml, rowXml, sResultXml, ParentForm), *helper,
                QStringLiteral("更新文档出错。"));
    return DialogResult(sResultXml);
}

// Opens a stored document for editing. A record goes to its dialog. For a file the order is: claim
// the edit mark, read the row again, download, register a handler, then forward "doc.edit". A
// document whose handler the host already holds skips all of that and is only forwarded.
ENUM_CMD_RESULT CaseLib::HandleCaseEditDocFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                               QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseDocHelper> helper = CreateDataObject<ICaseDocHelper>(sCmdName, cCmdOptions);
    IPelkHost &host = hostOf(HostObject());
    const QString docGuid = option(cCmdOptions, u"guid");
    QString caseGuid;
    const QString docItemXml = ReadCaseDocItem(docGuid, caseGuid);
    RequireCaseRight(caseGuid, QStringLiteral("case.doc.edit"));
    PcuGeneralItems doc;
    doc.Parse(docItemXml);
    const QString title = doc.GetItemValueByName(QStringLiteral("doc_title"));
    const qint32 docType = ThisUtils::StrToLong(doc.GetItemValueByName(QStringLiteral("doc_file_type")), 0);
    const QString fileGuid = doc.GetItemValueByName(QStringLiteral("doc_file_guid"));
    AttachDataObject(*helper);
    bool record = false;
    const QString code = GetDocFileExtName(docType, &record);
    if (record)
        return prvEditRecord(*helper, docGuid, code, sResultXml, ParentForm, false);

    QString localFile;
    // A handler under this file GUID means an editor already has the document. Downloading again
    // would produce a second working copy, so localFile stays empty and the forwarded command
    // identifies the document by its GUID.
    if (!host.GetDocEditHandler(fileGuid)) {
        // Asked before the mark is claimed, so that a program without an edit handler does not
        // leave the document marked as being edited.
        if (!CaseEditHandlerFactory::Registered())
            prvNotAvailableYet(sCmdName, cCmdOptions);
        // Every opening for editing claims the mark, so that a second editor is warned.
        if (!helper->CheckDocMultipleUser(docGuid, doc.GetItemValueByName(QStringLiteral("update_session_guid")),
                                          true)) {
            // The check may say no with or without an error. With an error this call raises it; if
            // it returns, the refusal counts as the user's cancelling.
            helper->RaiseLastError();
            return RCR_RESULT_USERCANCELED;
        }
        // The row read again once signed out, before the download: its file stamp is the one of the
        // file the editor gets (or older, which refuses a save rather than let a stale copy through).
        const QString signedItemXml = ReadCaseDocItem(docGuid, caseGuid);
        CheckMember(helper->DownloadDocFile(docGuid, localFile, true), *helper, QStringLiteral("下载文档文件出错。"));
        std::unique_ptr<ICaseDocEditHandler> handler = CaseEditHandlerFactory::Create();
        handler->SetDataChangeListener(CaseListener());
        handler->SetDocGUID(docGuid);
        handler->SetHandlerGUID(fileGuid);
        handler->SetDocType(PCL_DOC_EDIT_DOCTYPE_ENUM(docType));
        // The handler gets the row read after the claim and not docItemXml, which may be older
        // than another user's last save.
        registerHandler(host, *handler, signedItemXml);
        KeepDocEditHandler(std::move(handler));
    }
    PcuGeneralItems edit;
    edit.Add(QStringLiteral("guid"), fileGuid);
    edit.Add(QStringLiteral("filename"), localFile);
    edit.Add(QStringLiteral("caption"), QStringLiteral("修改文档 - ") + title);
    edit.Add(QStringLiteral("readonly"), QStringLiteral("0"));
    sResultXml = mduPelk::GenerateCmdXml(QStringLiteral("doc.edit"), &edit);
    return RCR_RESULT_FORWARD;
}

// Viewing needs only the view right and claims no edit mark. Records open read-only in their
// dialog; files are downloaded and forwarded to "doc.view" or, if external_app is non-zero, to
// "doc.openexternal".
ENUM_CMD_RESULT CaseLib::HandleCaseViewDocFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                               QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseDocHelper> helper = CreateDataObject<ICaseDocHelper>(sCmdName, cCmdOptions);
    const QString docGuid = option(cCmdOptions, u"guid");
    QString caseGuid;
    const QString docItemXml = ReadCaseDocItem(docGuid, caseGuid);
    RequireCaseRight(caseGuid, QStringLiteral("case.doc.view"));
    PcuGeneralItems doc;
    doc.Parse(docItemXml);
    const qint32 docType = ThisUtils::StrToLong(doc.GetItemValueByName(QStringLiteral("doc_file_type")), 0);
    AttachDataObject(*helper);
    bool record = false;
    const QString code = GetDocFileExtName(docType, &record);
    if (record)
        return prvEditRecord(*helper, docGuid, code, sResultXml, ParentForm, true);

    QString localFile;
    CheckMember(helper->DownloadDocFile(docGuid, localFile, true), *helper, QStringLiteral("下载文档文件出错。"));
    PcuGeneralItems view;
    view.Add(QStringLiteral("file"), localFile);
    view.Add(QStringLiteral("title"), doc.GetItemValueByName(QStringLiteral("doc_title")));
    // The type travels as a number, and HandleDocView turns it back into a viewer code through
    // GetDocViewerCode.
    view.Add(QStringLiteral("file_type"), QString::number(docType));
    // HandleDocView passes this GUID to the viewer as the key of the temporary file.
    view.Add(QStringLiteral("file_guid"), doc.GetItemValueByName(QStringLiteral("doc_file_guid")));
    const bool external = ThisUtils::StrToLong(option(cCmdOptions, u"external_app"), 0) != 0;
    if (external) {
        // A view: the stored file stays the only copy. An edit saved into this download would be
        // dropped without a word, so the copy takes no writes and is opened read-only.
        QFile::setPermissions(localFile, QFile::ReadOwner);
        view.Add(QStringLiteral("readonly"), QStringLiteral("1"));
    }
    sResultXml = mduPelk::GenerateCmdXml(external ? QStringLiteral("doc.openexternal") : QStringLiteral("doc.view"),
                                         &view);
    return RCR_RESULT_FORWARD;
}

// Replaces a document's stored file with one named in the options, without asking the user
// anything. It therefore tests both sides: the edit right on the document's case, and the place
// the file comes from.
ENUM_CMD_RESULT CaseLib::HandleCaseUpdDocFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                              QString &, IPelkCmdProcess *, QWidget *)
{
    std::unique_ptr<ICaseDocHelper> helper = CreateDataObject<ICaseDocHelper>(sCmdName, cCmdOptions);
    const QString docGuid = option(cCmdOptions, u"doc_guid");
    const QString docFile = option(cCmdOptions, u"doc_file");
    QString caseGuid;
    ReadCaseDocItem(docGuid, caseGuid);
    RequireCaseRight(caseGuid, QStringLiteral("case.doc.edit"));
    // Its senders write the file into the host's temp folder; nothing else may be uploaded this way.
    QString tempFolder;
    hostOf(HostObject()).QueryData(QStringLiteral("@tempfolder"), tempFolder);
    const QString prefix = folderPrefix(tempFolder);
    // Links and ".." are resolved before the folder test, as they are for the prefix. With the
    // folder "/tmp/pk", the name "/tmp/pk/../x.doc" becomes "/tmp/x.doc" and is refused. A missing
    // file gives an empty path, which fails isFile.
    const QFileInfo file(QFileInfo(docFile).canonicalFilePath());
    // An empty prefix needs its own test because startsWith is true for an empty string, so an
    // unknown temp folder would otherwise let files from any folder pass.
    if (docFile.isEmpty() || prefix.isEmpty() || !file.isFile() || !file.filePath().startsWith(prefix))
        RaiseCmdError(QStringLiteral("只能上传临时文件夹中的文件：") + docFile);

    PcuGeneralItems extra;
    if (const QString name = option(cCmdOptions, u"file_name"); !name.isEmpty())
        extra.Add(QStringLiteral("file_name"), name);
    if (const QString ext = option(cCmdOptions, u"ext_name"); !ext.isEmpty())
        extra.Add(QStringLiteral("file_ext_name"), ext);
    // With neither name nor extension given, the helper receives an empty string rather than a row
    // with no fields.
    const QString extraXml = extra.Count() > 0 ? OptionRowXml(extra) : QString();
    AttachDataObject(*helper);
    // The resolved path is passed on, the same one that was tested, not the name from the options.
    CheckMember(helper->UpdateDocFile(docGuid, file.filePath(), extraXml), *helper, QStringLiteral("更新文档出错。"));
    return RCR_RESULT_SUCCESS;
}

// Shows a file in the built-in viewer and waits until its window closes. The command can come from
// HandleCaseViewDocFile or from another sender with just a path, so the file is tested here again
// and the title, type and GUID may be missing.
ENUM_CMD_RESULT CaseLib::HandleDocView(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                       QString &, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseDocViewer> viewer = CreateDataObject<ICaseDocViewer>(sCmdName, cCmdOptions);
    const QString file = option(cCmdOptions, u"file");
    RequireOpenableFile(file);
    // The type's viewer code has priority. The extension decides only when the lookup gives none,
    // as for a file sent without a known type.
    QString viewerType = GetDocViewerCode(ThisUtils::StrToLong(option(cCmdOptions, u"file_type"), 0));
    if (viewerType.isEmpty())
        viewerType = pce2::ThisUtils::GetFileExt(file);
    IPelkHost &host = hostOf(HostObject());
    QString tempFolder;
    QString sysDataFolder;
    host.QueryData(QStringLiteral("@tempfolder"), tempFolder);
    host.QueryData(QStringLiteral("@sysdatafolder"), sysDataFolder);
    // Folders, document info and temp file key are all given before OpenDoc, which is the first
    // call to work with the file.
    viewer->SetFolderInfo(tempFolder, sysDataFolder);
    viewer->SetDocInfo(option(cCmdOptions, u"title"));
    // A file downloaded for viewing is registered under its file GUID; only such a file is the
    // viewer's to delete.
    viewer->SetTempFileKey(&host, option(cCmdOptions, u"file_guid"));
    bool canceled = false;
    if (!viewer->OpenDoc(file, viewerType, canceled)) {
        // A viewer that fails without a message still leads to an error naming the file.
        const QString error = viewer->GetLastError();
        RaiseCmdError(error.isEmpty() ? QStringLiteral("无法打开文件：") + file : error);
    }
    // Cancelled: the file went to the desktop's program instead.
    if (!canceled)
        viewer->ShowModal(ParentForm);
    return RCR_RESULT_SUCCESS;
}

// Hands a file to a program outside the viewer. The tests run from general to specific: an
// existing plain file, then a type on the allow-list, and only then the choice of program. With
// readonly "1", a "docx" goes to ViewInOffice and ends there if the session starts; a "pdf" is not
// taken and goes on to ShellOpenFile.
ENUM_CMD_RESULT CaseLib::HandleDocOpenExternal(const QString &, const PcuGeneralItems &cCmdOptions, QString &,
                                               IPelkCmdProcess *, QWidget *)
{
    const QString file = option(cCmdOptions, u"file");
    RequireOpenableFile(file);
    // The viewer's rule: only documents of its allow-list go to the desktop.
    if (!pce2::ThisUtils::MayOpenExternally(file))
        RaiseCmdError(QStringLiteral("该类文件不能交给外部程序打开：") + file);
    // A read-only view of an office document in the desktop's own office program would still take
    // edits; the program's own LibreOffice opens it read-only.
    if (ThisUtils::StrToLong(option(cCmdOptions, u"readonly"), 0) != 0 && ViewInOffice(file))
        return RCR_RESULT_SUCCESS;
    if (!ShellOpenFile(file, option(cCmdOptions, u"start_folder")))
        RaiseCmdError(QStringLiteral("无法打开文件：") + file);
    return RCR_RESULT_SUCCESS;
}
