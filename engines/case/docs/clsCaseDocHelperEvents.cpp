// SPDX-License-Identifier: GPL-3.0-or-later
// The case document class: what its dialogs' events ask of it.
#include "clsCaseDocHelper.h"
#include "CaseDocRows.h"

#include "CaseClassFactory.h"
#include "CaseThisUtils.h"
#include "ICaseRecordFileWriter.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "PdsCaseViewRight.h"

#include "PelkError.h"

using namespace CaseDocRows;

// ---- dialog events ----

QString clsCaseDocHelper::FailureText(const QString &sFixed) const
{
    // The handlers call m_cErrO.SetError() in their catch block before asking for this text, so a
    // message that came with the error wins and sFixed only fills in when there is none.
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

// The case is looked up by sCaseGuid when it is filled, otherwise by sCaseID. Both are worked on
// as copies, so a failure leaves the caller's guid and number as they were, with only sDataXml
// empty.
void clsCaseDocHelper::OnRetrieveCaseData(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    sDataXml.clear();
    m_cErrO.Clear();
    try {
        QString caseGuid = sCaseGuid;
        QString caseID = sCaseID;
        QString rowXml;
        // GetCaseInfo throws when no row comes back and fills caseGuid from the row it found. It
        // must run before the right is asked, since a case typed by number has no guid until then.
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

// A granted right leaves all the arguments untouched. A refusal empties the case fields, so the
// dialog cannot go on with a case it may not add to.
void clsCaseDocHelper::OnRequireDocAddRight(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg)
{
    m_cErrO.Clear();
    bool granted = false;
    try {
        QString userGuid;
        Host().QueryData(QStringLiteral("@userguid"), userGuid);
        granted = PdsCaseViewRight::AskCaseRight(&Engine(), userGuid, sCaseGuid, QStringLiteral("case.doc.add")).Granted();
    } catch (...) {
        // A question that fails counts as a refusal, and the error itself is not recorded in
        // m_cErrO.
        granted = false;
    }
    if (granted)
        return;
    sCaseGuid.clear();
    sCaseID.clear();
    sDataXml.clear();
    // The same text as for a case that does not exist, so a refusal does not tell the user that
    // the case is there.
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
        // The list is read straight into the caller's string, so whatever arrived before the
        // failure is dropped.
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
        // Only a failed engine call is an error here; an empty answer is passed on as it is.
        GetDocItemList(sCaseGuid, sDataXml);
    } catch (...) {
        m_cErrO.SetError();
        sDataXml.clear();
        sErrMsg = FailureText(QStringLiteral("读取卷宗文档列表出错。"));
    }
}

// Ends in one of three ways: stored or made, canceled with bCanceled set and no message, or failed
// with sErrMsg filled. sGuid names the new document's row; the DlgDocNew kinds make only a local
// file and do not use it.
void clsCaseDocHelper::OnDataToAdd(DialogKind eKind, const QString &sGuid, QString &sDataXml,
                                   QString &sLocalDocFilename, QString &sErrMsg, bool &bCanceled)
{
    sErrMsg.clear();
    bCanceled = false;
    m_cErrO.Clear();
    QString fixed = kFixedAdd;
    // Declared outside the try so that the catch block can still delete a record file made before
    // the failure.
    QString recordFile;
    try {
        switch (eKind) {
        case DlgItemAdd: {
            // AddDocItemAndFile puts the stored row into its argument; the copy keeps the dialog's
            // own row unchanged if the add fails.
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
            // The only nonzero result is 1, a cancel, and the row added for it has been deleted
            // again by then. Other failures arrive as exceptions.
            if (AddDocItemFromTpl(sGuid, rowXml, localFile, eKind == DlgItemLetter) != 0) {
                bCanceled = true;
                return;
            }
            // Unlike the stored row, this one carries the full local path as its file name, and
            // the listener is told with it as well.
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
            // With an empty name MakeLocalFile returns the generator's file in the temp folder; a
            // given name is written only once generation has succeeded.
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
            // Indexed by eKind - DlgItemHMLog, so the four log kinds must stay consecutive and in
            // this order: DlgItemTLLog has to be two above DlgItemHMLog to give "tllog".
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
            // The case is known only from the document row the writer made, so the right is asked
            // after the file exists but before anything is stored. A refusal goes through the
            // catch block, which deletes the file.
            RequireCaseRight(rowValue(docRowXml, kCaseGuid), QStringLiteral("case.doc.add"));
            AddDocItemAndFile(sGuid, docRowXml);
            ThisUtils::DeleteFile(recordFile);
            // Emptied so that an error from the notification does not make the catch block delete
            // the file a second time.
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

// DlgItemAdd stands here for an edit of the properties alone; the four log kinds write their
// record file anew and replace the stored one. Other kinds are refused.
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
            // Saves against the row remembered by RememberReadDoc, if it is of this document, and
            // hands back the row as stored.
            UpdateDocItem(sGuid, rowXml);
            sDataXml = rowXml;
            NotifyCaseDocChange(PELK_DCT_DATAUPDATED, sGuid, sDataXml);
            return;
        }
        // Also keeps the index into kinds below within 0 to 3.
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
        // Dropping the other columns matters to StoreDocFile: without a file name, extension or
        // file type in the row it leaves those as stored, and without an editor it takes the
        // current employee.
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
        // The row's file name is the local path to read from, and its cleaned form becomes the
        // stored name. With no column list passed, doc_file_type is the only property taken from
        // the row besides the editor, and no file stamp is claimed.
        StoreDocFile(sDocGuid, row.GetItemValueByName(kFileName), rowText(row));
        NotifyCaseDocChange(PELK_DCT_DATAUPDATED, sDocGuid, sDataXml);
    } catch (...) {
        m_cErrO.SetError();
        sErrMsg = FailureText(QStringLiteral("更新卷宗文档出错。"));
    }
}
