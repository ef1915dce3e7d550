// SPDX-License-Identifier: GPL-3.0-or-later
#include "TplLib.h"

#include "LibFindCommands.h"
#include "LibraryThisUtils.h"
#include "clsTplDocEditHandler.h"
#include "clsTplHelper.h"
#include "frmTplFind.h"
#include "frmTplGetFindCond.h"

#include "IPelkHost.h"

#include "PcuCommand.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "OfficeConverter.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Runs the template commands: each "tpl." command in the table leads to a handler that works
// through a fresh clsTplHelper and answers with a result code and XML. Some handlers answer with a
// row, while those that open a document build a "doc.edit" or "doc.view" command and return
// RCR_RESULT_FORWARD. Editing a document also needs a doc edit handler, which this class owns in
// m_docEditHandlers and registers with the host. Failures leave the handlers as pelk::Error
// exceptions, and a dialog closed without a result gives RCR_RESULT_USERCANCELED.
const QString kNoTplFile = QStringLiteral("模板文件没有找到。");

[[noreturn]] void refuse(const QString &sMessage)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMessage);
}

// A false answer of the template object: its recorded error, or the fixed text when it recorded none.
void check(const clsTplHelper &cHelper, bool bOK, const char *sFixedText)
{
    if (bOK)
        return;
    // Throws when an error is recorded; the next line is reached only when there is none. The
    // order matters, as the recorded error says more than the fixed text.
    cHelper.RaiseLastError();
    refuse(QString::fromUtf8(sFixedText));
}

QString rowValue(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

} // namespace

// Fills the command table once. Each entry's function wraps a member handler, so the steps common
// to the commands stand in one place and the handlers receive parsed options.
TplLib::TplLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("tpllib"),
                              EngineIdentity{EngineUtils::DeliverableName(), QStringLiteral("TplLib"),
                                             EngineUtils::ProductName(), PELK_DATACHANGE_ID_TPL})
{
    struct Command
    {
        const char *name;
        bool enabled;
        Handler handler;
    };
    // In the order of the table; rows without handler are refused as unsupported by the frame.
    const Command commands[] = {
        {"tpl.new", true, &TplLib::HandleNew},
        {"tpl.edit", true, &TplLib::HandleEdit},
        {"tpl.view", true, &TplLib::HandleView},
        {"tpl.editfile", true, &TplLib::HandleEditFile},
        {"tpl.viewfile", true, &TplLib::HandleViewFile},
        {"tpl.viewsample", false, nullptr},
        {"tpl.delete", true, &TplLib::HandleDelete},
        {"tpl.gettpl", true, &TplLib::HandleGetTpl},
        {"tpl.find", true, &TplLib::HandleFind},
        {"tpl.finditems", true, &TplLib::HandleFindItems},
        {"tpl.getfindcondition", true, &TplLib::HandleGetFindCondition},
        {"tpl.importfile", true, &TplLib::HandleImportFile},
        {"tpl.importlib", true, nullptr},
        {"tpl.exportfile", true, nullptr},
    };
    for (const Command &c : commands) {
        PcuCommandTable::Handler handler;
        if (c.handler) {
            // Copied out because the lambda outlives both the loop variable and the local array;
            // capturing c by reference would dangle.
            const Handler member = c.handler;
            handler = [this, member](const PcuCommand &cmd, QString &result, IPelkCmdProcess *, QWidget *parent) {
                // The common start: no answer yet, no error.
                result.clear();
                // Clears what an earlier command left, so an error found afterwards belongs to
                // this one.
                m_err.Clear();
                PcuGeneralItems options;
                CommandParameters(cmd, options);
                return (this->*member)(options, result, parent);
            };
        }
        m_cmdTable.Add({QLatin1String(c.name), c.enabled, {}, handler});
    }
}

TplLib::~TplLib()
{
    // An editor still open must not call a handler that is gone.
    if (IPelkHost *host = HostObject()) {
        // Unregisters only where the host still holds this very object under the GUID; comparing
        // pointers spares another handler registered under the same GUID. The objects themselves
        // are freed after this body, with the member that owns them.
        for (const auto &handler : m_docEditHandlers)
            if (host->GetDocEditHandler(handler->GUID()) == handler.get())
                host->UnRegisterDocEditHandler(handler.get());
    }
}

QString TplLib::ModuleGUID() const
{
    // As the library always answered it, mixed case included.
    return QStringLiteral("{D252F7B6-F1C3-4f2f-8664-C7B599901252}");
}

bool TplLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list><item name='s_s_doc_file_type'/><item name='s_s_doc_type'/>"
                                   "<item name='d_emp'/></list>");
    return true;
}

// Made anew for each command, so an error recorded in one helper is not raised by the next
// command. The caller owns it, and it ends with the handler.
std::unique_ptr<clsTplHelper> TplLib::NewTplHelper()
{
    auto helper = std::make_unique<clsTplHelper>();
    helper->SetHostObj(HostObject());
    helper->SetDataChangeListener(DataListener());
    return helper;
}

// The handler goes by the file's GUID, not the template's: HandleEditFile asks the host under that
// same GUID whether the document is open. The host is not set here; KeepDocEditHandler does that
// before registering.
std::unique_ptr<clsTplDocEditHandler> TplLib::NewDocEditHandler(const QString &sTplGUID, const QString &sFileGUID,
                                                                qint32 nFileType)
{
    auto handler = std::make_unique<clsTplDocEditHandler>();
    handler->SetDataChangeListener(DataListener());
    handler->SetTplGUID(sTplGUID);
    handler->SetHandlerGUID(sFileGUID);
    handler->SetDocType(nFileType);
    return handler;
}

// Takes ownership and registers the handler. The host is given a plain pointer, so the object must
// stay in m_docEditHandlers as long as the host holds it. Without a host it throws before anything
// is changed.
void TplLib::KeepDocEditHandler(std::unique_ptr<clsTplDocEditHandler> cHandler)
{
    IPelkHost *host = HostObject();
    if (!host)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    // A handler the host no longer holds belongs to an editor that has closed.
    std::erase_if(m_docEditHandlers, [host](const std::unique_ptr<clsTplDocEditHandler> &kept) {
        return host->GetDocEditHandler(kept->GUID()) != kept.get();
    });
    cHandler->SetHostObj(host);
    host->RegisterDocEditHandler(cHandler.get());
    m_docEditHandlers.push_back(std::move(cHandler));
}

// The dialog stores the record first, then the document is generated, then the handler is
// registered, and last the editor is asked for. The first two steps can each end the command; a
// failure in the second takes the record back.
ENUM_CMD_RESULT TplLib::HandleNew(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm)
{
    std::unique_ptr<clsTplHelper> helper = NewTplHelper();
    QString dataXml;
    check(*helper, helper->AddItemUI(cOptions, ParentForm, &dataXml), "添加模板失败，模板没有保存。");
    // The call succeeded but brought no row: the user closed the dialog and nothing is there to
    // undo.
    if (dataXml.isEmpty())
        return RCR_RESULT_USERCANCELED;
    PcuGeneralItems items;
    items.Parse(dataXml);
    // Copied out now because items is emptied and reused for the command below.
    const QString tplGUID = items.GetItemValueByName(QStringLiteral("_guid_"));
    const QString tplName = items.GetItemValueByName(QStringLiteral("tpl_name"));
    const qint32 fileType = EngineUtils::StrToLong(items.GetItemValueByName(QStringLiteral("tpl_file_type")), 0);

    QString fileDataset;
    if (!helper->GenerateStartTplFile(dataXml, fileDataset)) {
        // No template without its document: the record the dialog stored goes again.
        const pelk::Error failure = [&] {
            try {
                helper->RaiseLastError();
                refuse(QStringLiteral("创建模板文档失败。"));
            } catch (...) {
                return pelk::Error::current();
            }
        }();
        // Generation can fail after the local file was named; then that file goes too.
        if (!fileDataset.isEmpty())
            EngineUtils::DeleteFile(rowValue(fileDataset, QStringLiteral("local_file_name")));
        // The answer is not looked at: the user is told why the document failed, whatever the
        // removal brings.
        helper->DeleteItem(tplGUID);
        throw failure;
    }
    PcuDataset dataset;
    dataset.AddData(QStringLiteral("D"), fileDataset);
    QString fileRow;
    // The dataset can hold several files, so the template's own is picked by its category.
    if (!dataset.GetDataRowByKeyCol(QStringLiteral("D"), QStringLiteral("file_category"),
                                    QString::number(PTFC_TPL_FILE), fileRow))
        dataset.RaiseLastError();
    PcuGeneralItems file;
    file.Parse(fileRow);
    const QString fileGUID = file.GetItemValueByName(QStringLiteral("_guid_"));
    const QString localFile = file.GetItemValueByName(QStringLiteral("local_file_name"));

    auto handler = NewDocEditHandler(tplGUID, fileGUID, fileType);
    handler->SetOption(fileRow);
    // Has to come before the forward, so that the handler is registered under the file's GUID when
    // "doc.edit" names it.
    KeepDocEditHandler(std::move(handler));

    items.Reset();
    items.Add(QStringLiteral("guid"), fileGUID);
    items.Add(QStringLiteral("tpl_guid"), tplGUID);
    items.Add(QStringLiteral("tpl_name"), tplName);
    items.Add(QStringLiteral("filename"), localFile);
    items.Add(QStringLiteral("caption"), QStringLiteral("新建模板 - ") + tplName);
    items.Add(QStringLiteral("readonly"), QStringLiteral("0"));
    sResultXml = mduPelk::GenerateCmdXml(QStringLiteral("doc.edit"), &items);
    return RCR_RESULT_FORWARD;
}

// Puts a copy of the user's file in the temp folder and answers its path; the caller must delete
// it. Any failure throws, so a returned path is one that was written. "Report.DOC" yields a docx
// named after "Report", "Report.docx" a plain copy.
QString TplLib::ImportCopy(const QString &sFile)
{
    // isFile also refuses a folder, which a mere test for existence would let through.
    if (sFile.trimmed().isEmpty() || !QFileInfo(sFile).isFile())
        refuse(QStringLiteral("文件不存在：") + sFile);
    QString folder;
    if (IPelkHost *host = HostObject())
        host->QueryData(QStringLiteral("@tempfolder"), folder);
    folder = EngineUtils::NormalizeFolderPath(folder);
    if (folder.isEmpty())
        refuse(QStringLiteral("没有可用的临时文件夹。"));
    const QString name = clsTplHelper::PlainFileName(EngineUtils::GetFileName(sFile));
    const QString ext = EngineUtils::GetFileExt(name);
    const QString base = EngineUtils::GetFileBaseName(name);
    // Lower case serves only the comparison and the message; a file that needs no conversion keeps
    // its extension as written.
    const QString legacy = ext.toLower();
    if (legacy == u"doc" || legacy == u"xls") {
        // Old binary office files become their open format once, before anything reads them.
        const pelk::office::OfficeConverter converter;
        if (!converter.available())
            refuse(QStringLiteral("没有找到 LibreOffice，无法导入 .%1 文件。").arg(legacy));
        const QString format = legacy == u"doc" ? QStringLiteral("docx") : QStringLiteral("xlsx");
        // The converter gets a folder of its own, named by a new GUID, so its output cannot meet a
        // file of the same name in the temp folder.
        const QString work = folder + EngineUtils::GeneratePureGUID();
        if (!QDir().mkpath(work))
            refuse(QStringLiteral("无法创建文件夹 - ") + work);
        // Removes the work folder on every way out, also when the conversion or the copy throws.
        // The result must therefore be copied out before this block ends.
        const auto removeWork = qScopeGuard([&work] { QDir(work).removeRecursively(); });
        const QString made = converter.convert(sFile, format, work);
        const QString target = clsTplHelper::GetUniqueFileName(folder, base, format);
        EngineUtils::CopyFile(made, target);
        return target;
    }
    const QString target = clsTplHelper::GetUniqueFileName(folder, base, ext);
    EngineUtils::CopyFile(sFile, target);
    return target;
}

// Works on a copy throughout: type and properties are read from it, the dialog stores the record,
// then name and config are written into it and it is stored as the template's file. The user's own
// file is only read.
ENUM_CMD_RESULT TplLib::HandleImportFile(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm)
{
    std::unique_ptr<clsTplHelper> helper = NewTplHelper();
    const QString copy = ImportCopy(cOptions.GetItemValueByName(QStringLiteral("file")));
    // The working copy is the library's own: it goes when the import ends, stored or not.
    const auto removeCopy = qScopeGuard([&copy] { EngineUtils::DeleteFile(copy); });
    // Asked of the copy, not the option's path: an imported "doc" has become "docx" by now.
    const qint32 fileType = helper->GetDocFileTypeByExtName(EngineUtils::GetFileExt(copy));
    if (fileType < 1) {
        helper->RaiseLastError();
        refuse(QStringLiteral("Unsupported tpl file type."));
    }
    QString propXml;
    QString configXml;
    // A Word document may come with the properties of a template.
    if (fileType == PDED_WORD_DOC)
        check(*helper, helper->GetTplProperties_Doc(copy, PDED_WORD_DOC, propXml, configXml),
              "读取模板的属性失败，请确认模板文件没有损坏。");
    PcuGeneralItems init;
    if (!propXml.isEmpty())
        init.Parse(propXml);
    // Set after the document's properties are parsed, so the config just read and the type found
    // from the extension replace what those properties may say.
    init.SetItemValueByNameAdd(QStringLiteral("tpl_config"), configXml);
    init.SetItemValueByNameAdd(QStringLiteral("tpl_file_type"), QString::number(fileType));
    QString initXml;
    QString why;
    if (!init.Save(initXml, QStringLiteral("row"), QStringLiteral("col"), &why))
        refuse(why);

    QString dataXml;
    check(*helper, helper->AddItemWithFileUI(cOptions, initXml, ParentForm, &dataXml), "添加模板失败，模板没有保存。");
    if (dataXml.isEmpty())
        return RCR_RESULT_USERCANCELED;
    PcuGeneralItems data;
    data.Parse(dataXml);
    // From here on the stored row counts, not the proposal: the user may have changed the values
    // in the dialog.
    const QString tplGUID = data.GetItemValueByName(QStringLiteral("_guid_"));
    const qint32 storedType = EngineUtils::StrToLong(data.GetItemValueByName(QStringLiteral("tpl_file_type")), 0);
    const QString name = data.GetItemValueByName(QStringLiteral("tpl_name"));
    const QString config = data.GetItemValueByName(QStringLiteral("tpl_config"));
    // The order is needed: the properties go into the copy before CreateTplFile stores it, or the
    // stored file would lack them. When writing them fails, && skips the storing and the record is
    // removed below.
    const bool stored = helper->SetTplProperties(storedType, copy, name, config) && helper->CreateTplFile(tplGUID, copy);
    if (!stored) {
        // No template without its document: the record the dialog stored goes again.
        const pelk::Error failure = [&] {
            try {
                helper->RaiseLastError();
                refuse(QStringLiteral("保存模板文档失败。"));
            } catch (...) {
                return pelk::Error::current();
            }
        }();
        helper->DeleteItem(tplGUID);
        throw failure;
    }
    sResultXml = dataXml;
    return RCR_RESULT_SUCCESS;
}

// An empty result after a successful call means the user left the dialog without saving.
ENUM_CMD_RESULT TplLib::HandleEdit(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm)
{
    std::unique_ptr<clsTplHelper> helper = NewTplHelper();
    check(*helper, helper->EditItemUI(cOptions.GetItemValueByName(QStringLiteral("guid")), ParentForm, &sResultXml),
          "修改模板失败，修改没有保存。");
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT TplLib::HandleView(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm)
{
    std::unique_ptr<clsTplHelper> helper = NewTplHelper();
    check(*helper, helper->ViewItemUI(cOptions.GetItemValueByName(QStringLiteral("guid")), ParentForm),
          "显示模板失败，请稍后再试。");
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

// Asks nothing of the user here; the helper deletes at once and fills the result.
ENUM_CMD_RESULT TplLib::HandleDelete(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *)
{
    std::unique_ptr<clsTplHelper> helper = NewTplHelper();
    check(*helper, helper->DeleteItem(cOptions.GetItemValueByName(QStringLiteral("guid")), &sResultXml),
          "删除模板失败，模板没有删除。");
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

// Opens the template's document for editing. The file's GUID decides both whether an editor is
// already open and which handler the forwarded command refers to.
ENUM_CMD_RESULT TplLib::HandleEditFile(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *)
{
    std::unique_ptr<clsTplHelper> helper = NewTplHelper();
    const QString tplGUID = cOptions.GetItemValueByName(QStringLiteral("guid"));
    QString info;
    check(*helper, helper->GetTplFileInfo(tplGUID, info, PTFC_TPL_FILE), "读取模板失败，请稍后再试。");
    PcuGeneralItems items;
    items.Parse(info);
    const QString name = items.GetItemValueByName(QStringLiteral("tpl_name"));
    const qint32 fileType = EngineUtils::StrToLong(items.GetItemValueByName(QStringLiteral("tpl_file_type")), 0);
    const QString fileGUID = items.GetItemValueByName(QStringLiteral("tpl_file_guid"));
    // A template record can exist without a file; without its GUID there is nothing to register or
    // open.
    if (fileGUID.isEmpty())
        refuse(kNoTplFile);
    IPelkHost *host = HostObject();
    if (!host)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    // Stays empty when the document is open already, and "filename" is then forwarded empty.
    QString localFile;
    // Open already: the host brings its editor to the front and needs no file.
    if (!host->GetDocEditHandler(fileGUID)) {
        // Downloaded before the handler is registered: if the download throws, no handler is left
        // behind that would make the next call take the document for open.
        check(*helper, helper->DownloadTplFile(tplGUID, localFile, PTFC_TPL_FILE), "下载模板文件失败，请检查临时文件夹后再试。");
        KeepDocEditHandler(NewDocEditHandler(tplGUID, fileGUID, fileType));
    }
    items.Reset();
    items.Add(QStringLiteral("guid"), fileGUID);
    items.Add(QStringLiteral("filename"), localFile);
    items.Add(QStringLiteral("caption"), QStringLiteral("修改模板 - ") + name);
    items.Add(QStringLiteral("readonly"), QStringLiteral("0"));
    sResultXml = mduPelk::GenerateCmdXml(QStringLiteral("doc.edit"), &items);
    return RCR_RESULT_FORWARD;
}

// Viewing registers no doc edit handler, so it needs no host check and downloads the file on each
// call, even while an editor has it open. The forwarded "doc.view" also names its values
// differently from "doc.edit": "file" and "file_guid" instead of "filename" and "guid".
ENUM_CMD_RESULT TplLib::HandleViewFile(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *)
{
    std::unique_ptr<clsTplHelper> helper = NewTplHelper();
    const QString tplGUID = cOptions.GetItemValueByName(QStringLiteral("guid"));
    QString info;
    check(*helper, helper->GetTplFileInfo(tplGUID, info, PTFC_TPL_FILE), "读取模板失败，请稍后再试。");
    PcuGeneralItems items;
    items.Parse(info);
    const QString name = items.GetItemValueByName(QStringLiteral("tpl_name"));
    const qint32 fileType = EngineUtils::StrToLong(items.GetItemValueByName(QStringLiteral("tpl_file_type")), 0);
    const QString fileGUID = items.GetItemValueByName(QStringLiteral("tpl_file_guid"));
    if (fileGUID.isEmpty())
        refuse(kNoTplFile);
    QString localFile;
    check(*helper, helper->DownloadTplFile(tplGUID, localFile, PTFC_TPL_FILE), "下载模板文件失败，请检查临时文件夹后再试。");
    items.Reset();
    items.Add(QStringLiteral("file"), localFile);
    items.Add(QStringLiteral("title"), name);
    items.Add(QStringLiteral("file_type"), QString::number(fileType));
    items.Add(QStringLiteral("file_guid"), fileGUID);
    sResultXml = mduPelk::GenerateCmdXml(QStringLiteral("doc.view"), &items);
    return RCR_RESULT_FORWARD;
}

// The shared finder runs the window; the lambda is the only part particular to templates and
// fetches the chosen one from it.
ENUM_CMD_RESULT TplLib::HandleFind(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm)
{
    return LibFindCommands::RunFinder<frmTplFind>(HostObject(), cOptions, sResultXml, ParentForm,
                                                  [](const frmTplFind &window, QString &sChosen) {
                                                      window.GetSelectedTpl(sChosen);
                                                  });
}

// Uses the same dialog and the same shared routine as HandleGetFindCondition; only the last
// argument tells the two commands apart, so a change to the dialog reaches both.
ENUM_CMD_RESULT TplLib::HandleFindItems(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm)
{
    frmTplGetFindCond dialog(ParentForm);
    return LibFindCommands::RunFindCondition(dialog, HostObject(), cOptions, sResultXml, ParentForm, false);
}

ENUM_CMD_RESULT TplLib::HandleGetFindCondition(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm)
{
    frmTplGetFindCond dialog(ParentForm);
    return LibFindCommands::RunFindCondition(dialog, HostObject(), cOptions, sResultXml, ParentForm, true);
}

ENUM_CMD_RESULT TplLib::HandleGetTpl(const PcuGeneralItems &, QString &, QWidget *)
{
    refuse(QStringLiteral("Not implemented yet..."));
}
