// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseDocEditHandler.h"

#include "CaseThisUtils.h"
#include "clsCaseDocHelper.h"

#include "DataChangeListener.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"

// Writes an edited document's file back to its stored record, tells the listener, and gives up the
// session's signature when the editing ends. The host, document GUID and option must be set before
// SaveDocument or PostEditAction, because both build a fresh clsCaseDocHelper from them. Failures
// inside these two are caught and kept in m_cErrO, where GetLastError and RaiseLastError find
// them.
clsCaseDocEditHandler::clsCaseDocEditHandler() : m_sHandlerGUID(ThisUtils::GenerateGUID())
{
    m_cErrO.SetDefaultErrorInfo(QStringLiteral("PelkCmdEngine2"), QStringLiteral("clsCaseDocEditHandler"));
}

clsCaseDocEditHandler::~clsCaseDocEditHandler()
{
    m_cHostObj = nullptr;
}

void clsCaseDocEditHandler::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_cDCListener = cDCListener;
}

void clsCaseDocEditHandler::SetDocGUID(const QString &sDocGUID)
{
    m_sDocGUID = sDocGUID;
}

void clsCaseDocEditHandler::SetHandlerGUID(const QString &sHandlerGUID)
{
    m_sHandlerGUID = sHandlerGUID;
}

void clsCaseDocEditHandler::SetDocType(PCL_DOC_EDIT_DOCTYPE_ENUM eDocType)
{
    m_eDocType = eDocType;
}

QString clsCaseDocEditHandler::GUID() const
{
    return m_sHandlerGUID;
}

QString clsCaseDocEditHandler::GetLastError()
{
    return m_cErrO.GetErrorMsg();
}

void clsCaseDocEditHandler::RaiseLastError()
{
    m_cErrO.Raise();
}

void clsCaseDocEditHandler::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
}

PCL_DOC_EDIT_DOCTYPE_ENUM clsCaseDocEditHandler::GetDocType()
{
    return m_eDocType;
}

void clsCaseDocEditHandler::SetOption(const QString &sOptionXml)
{
    m_sOptionXml = sOptionXml;
    PcuGeneralItems row;
    const auto stamp = row.Parse(sOptionXml) ? row.GetItemByName(QStringLiteral("file_stamp")) : nullptr;
    // Kept apart from the value, so that a row with an empty file_stamp still gets the stamped
    // update, while a row without the item, or an option that does not parse, gets the plain one.
    m_bFileStamp = stamp != nullptr;
    m_sFileStamp = stamp ? stamp->Value() : QString();
}

QString clsCaseDocEditHandler::GetOption()
{
    return m_sOptionXml;
}

void clsCaseDocEditHandler::SetDocument(QObject *)
{
    // The editor owns the document; the handler only ever needs the saved file.
}

bool clsCaseDocEditHandler::SaveDocument(const QString &sDocFilename, bool bUpdateNeeded)
{
    m_cErrO.Clear();
    try {
        // A failed store ends the save before any notice goes out. With bUpdateNeeded false the
        // store is skipped and the notice alone is sent.
        if (bUpdateNeeded && !StoreEditedFile(sDocFilename))
            return false;
        if (m_cDCListener) {
            // The lists find the document by its row's case and show its stored size: the option is
            // the row the editing began with (for a new document only its file's), so the document
            // is read again; the option stands in when that read fails.
            QString param = m_sOptionXml;
            clsCaseDocHelper helper;
            helper.SetHostObj(m_cHostObj);
            QString stored;
            if (helper.GetItem(m_sDocGUID, stored) && !stored.isEmpty())
                param = stored;
            qint32 flag = 0;
            m_cDCListener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_CASEDOC, m_sDocGUID, &param, &flag);
        }
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

void clsCaseDocEditHandler::PostEditAction(const QString &)
{
    m_cErrO.Clear();
    try {
        ReleaseDocSignature();
    } catch (...) {
        m_cErrO.SetError();
    }
}

bool clsCaseDocEditHandler::StoreEditedFile(const QString &sDocFilename)
{
    m_cErrO.Clear();
    try {
        clsCaseDocHelper helper;
        helper.SetHostObj(m_cHostObj);
        // The helper works on a copy of the stamp, which is taken over only after a successful
        // store. A refused save thus leaves m_sFileStamp at the last good state, and the next save
        // is compared with the same file as before.
        QString stamp = m_sFileStamp;
        const bool stored = m_bFileStamp ? helper.UpdateEditedDocFile(m_sDocGUID, sDocFilename, stamp)
                                         : helper.UpdateDocFile(m_sDocGUID, sDocFilename, QString());
        if (stored)
            m_sFileStamp = stamp;
        if (!stored) {
            // Raises the helper's own error when it holds one; the general error on the next line
            // serves only when this call returns.
            helper.RaiseLastError();
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("更新卷宗文档出错。"));
        }
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

void clsCaseDocEditHandler::ReleaseDocSignature()
{
    clsCaseDocHelper helper;
    helper.SetHostObj(m_cHostObj);
    // Throws on failure, so it is called from PostEditAction, whose catch turns the exception into
    // a recorded error.
    if (!helper.ClearDocMySignature(m_sDocGUID))
        helper.RaiseLastError();
}
