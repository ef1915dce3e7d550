// SPDX-License-Identifier: GPL-3.0-or-later
// The case document class: its reads and writes through the engine, and the files' transfer.
#include "clsCaseDocHelper.h"
#include "CaseDocRows.h"

#include "CaseClassFactory.h"
#include "CaseThisUtils.h"
#include "ICaseDocGenerator.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"

#include "PdsRightAnswer.h"

#include "PelkError.h"
#include "PelkGuid.h"
#include "PelkMessage.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <cstdio>

using namespace CaseDocRows;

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
        if (insideFolder(sFile, sTempFolder)) {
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
    // The row keeps the file's name, never the folder it happened to lie in on this station; other
    // users save and are shown that name, so it is kept as one safe for both.
    const QString storedName = localFile.isEmpty() ? QString() : CaseDocFiles::SafeFileName(localFile, fileGuid);
    if (!localFile.isEmpty())
        row.SetItemValueByName(kFileName, storedName);

    PcuGeneralItems file;
    file.Add(QStringLiteral("_guid_"), fileGuid);
    std::unique_ptr<StagedFile> staged;
    if (!localFile.isEmpty()) {
        if (!QFileInfo(localFile).isFile())
            throw internalError(QStringLiteral("文件不存在：") + localFile);
        staged = std::make_unique<StagedFile>(localFile, TempFolder());
        file.Add(kFileName, storedName);
        file.Add(kFileExtName, ThisUtils::GetFileExt(storedName));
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
        const QString storedName = CaseDocFiles::SafeFileName(startFile, QString());
        extra.SetItemValueByNameAdd(kFileName, storedName);
        extra.SetItemValueByNameAdd(kFileExtName, ThisUtils::GetFileExt(storedName));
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
        file.Add(kFileName, CaseDocFiles::SafeFileName(name->Value(), ThisUtils::GetFileName(sLocalFile)));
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
        // The new content is a change of the document: its update time moves with its last editor.
        // After the row's own step, which compares the row version this write raises as well.
        trans.Begin(QStringLiteral("time"), QStringLiteral("case.setdocupdatetime"));
        trans.AddParam(kGuid, sDocGuid);
        trans.End();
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
    // A list that meets the outage while it follows the store: the document is there, and this says so
    // in its own words, once.
    const pelk::StoredChangeTelling told(eType == PELK_DCT_DATADELETED ? QStringLiteral("文档已经删除。与数据库的连接已断开，文档列表将在重新连接后更新。")
                                                                     : kStoredDuringOutage);
    m_cDCListener->DataChangeNotify(eType, PELK_DATACHANGE_ID_CASEDOC, sDocGuid, &param, &flag);
    if (told.OutageMet())
        m_outageTold = true;
}
