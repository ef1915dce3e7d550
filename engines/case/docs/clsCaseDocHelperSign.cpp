// SPDX-License-Identifier: GPL-3.0-or-later
// The case document class: signatures and file types.
#include "clsCaseDocHelper.h"
#include "CaseDocRows.h"

#include "CaseThisUtils.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsLookupDataMgr.h"

#include "PelkError.h"
#include "PelkMessage.h"
#include "XmlDocument.h"

using namespace CaseDocRows;

// ---- signature ----

bool clsCaseDocHelper::CheckDocMultipleUser(const QString &sDocGuid, const QString &, bool)
{
    // True means the document now carries this session's mark. False is either the user's No or a
    // failure; clearing the error first lets the caller tell them apart, as a No records nothing.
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
            // Read anew in each round, because the mark may have changed while the question was
            // open.
            QString rowXml;
            GetDocItem(sDocGuid, rowXml);
            if (rowXml.isEmpty())
                throw internalError(QStringLiteral("指定的卷宗文档没有找到。"));
            const QString mark = rowValue(rowXml, QStringLiteral("update_session_guid"));
            bool safeExit = false;
            QString userName;
            QString stationName;
            // The order of the tests spares the session lookup for an empty mark or our own. A
            // mark whose session has no row counts as not known, and is then taken over without a
            // question.
            const bool known = !mark.isEmpty() && !sameGuid(mark, own)
                && GetSessionInfo(mark, safeExit, userName, stationName);
            // Say session A holds the document and the user answers Yes, but B signs meanwhile:
            // SignDoc expects A and returns false, and the next round asks about B.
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
                // Any answer other than Yes leaves the other session's mark in place.
                if (pelk::showMessage(request) != pelk::MessageAnswer::Yes)
                    return false;
            }
            if (SignDoc(sDocGuid, own, mark))
                return true;
        }
        // Reached after 16 rounds in which the mark was never the one just read; the catch block
        // turns it into false with a recorded error.
        throw internalError(QStringLiteral("文档的签名一直在变化，请稍后再试。"));
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

// True says that the statement ran, not that the document had carried this session's mark.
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

// Returns false when the session has no row, with the outputs left empty. A failed engine call
// throws instead, so the caller cannot mistake it for a session that is gone.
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

// Writes the session's mark only if the statement accepts sExpectedGUID as the present holder;
// CheckDocMultipleUser passes it empty on its first try. Checking and writing must stay one
// statement, or two sessions could both succeed.
bool clsCaseDocHelper::SignDoc(const QString &sDocGuid, const QString &sSessionGUID, const QString &sExpectedGUID)
{
    IPdaeDataAccess &engine = Engine();
    const params p({{kGuid, sDocGuid},
                                      {QStringLiteral("sessionguid"), sSessionGUID},
                                      {QStringLiteral("expectedguid"), sExpectedGUID}});
    QString rowXml;
    if (!engine.SimpleExecuteSQL(QStringLiteral("case.signdoc"), &p, &rowXml, true))
        raiseEngineError(engine);
    // The answer row decides: a row with a guid means signed, an empty one means that the mark was
    // not as expected. Engine errors have already thrown, so false is no failure.
    return !rowValue(rowXml, QStringLiteral("_guid_")).isEmpty();
}

// ---- file types ----

qint32 clsCaseDocHelper::GetDocFileTypeByExtName(const QString &sExtName)
{
    // -1 stands for an empty extension, one that is not in the list, and a failure; only the
    // failure is recorded in m_cErrO.
    try {
        QObject *object = nullptr;
        Host().QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        // The cast gives null both for a missing object and for one of another class, so both end
        // in this error.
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
            // Fresh for each row, so a row that lacks a column does not inherit the value of the
            // row before.
            QString code;
            QString type;
            for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
                const QString name = col.attribute(QStringLiteral("name"));
                // Both values are collected before the comparison, so the order of the columns
                // within a row does not matter.
                if (name.compare(u"_code_", Qt::CaseInsensitive) == 0)
                    code = col.attribute(QStringLiteral("value"));
                else if (name.compare(u"_type_", Qt::CaseInsensitive) == 0)
                    type = col.attribute(QStringLiteral("value"));
            }
            // The first matching row wins. " DOCX " finds the code "docx", but ".docx" does not,
            // as a leading dot is not removed.
            if (code.trimmed().compare(ext, Qt::CaseInsensitive) == 0)
                return ThisUtils::StrToLong(type, 0);
        }
        return -1;
    } catch (...) {
        m_cErrO.SetError();
        return -1;
    }
}

// The reverse lookup. An unknown type and a failure both give an empty string, the failure with
// its error recorded.
QString clsCaseDocHelper::GetDocFileExtnameByFileType(qint32 nDocFileType)
{
    try {
        QObject *object = nullptr;
        Host().QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        if (!lookup)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        // The type is compared as decimal text, so 3 is looked up as "3". If several extensions
        // share a type, the lookup's choice of row decides which one is returned.
        const PcuGeneralItemsPtr row =
            lookup->QueryLookupDataRowData(kDocFileTypeList, QStringLiteral("_type_"), QString::number(nDocFileType));
        return row ? row->GetItemValueByName(QStringLiteral("_code_")).toLower() : QString();
    } catch (...) {
        m_cErrO.SetError();
        return {};
    }
}
