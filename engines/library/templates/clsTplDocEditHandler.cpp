// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsTplDocEditHandler.h"

#include "LibraryThisUtils.h"
#include "clsTplHelper.h"

#include "DataChangeListener.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"
#include "PelkGuard.h"

namespace EngineUtils = pce3::ThisUtils;

clsTplDocEditHandler::clsTplDocEditHandler() : m_sHandlerGUID(EngineUtils::GenerateGUID())
{
    m_cErr.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsTplDocEditHandler"));
}

clsTplDocEditHandler::~clsTplDocEditHandler()
{
    m_cHostObj = nullptr;
}

void clsTplDocEditHandler::SetOption(const QString &sOptionXml)
{
    m_sOptionXml = sOptionXml;
}

void clsTplDocEditHandler::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_cDCListener = cDCListener;
}

QString clsTplDocEditHandler::GetLastError()
{
    return m_cErr.GetErrorMsg();
}

void clsTplDocEditHandler::RaiseLastError()
{
    m_cErr.Raise();
}

void clsTplDocEditHandler::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
}

bool clsTplDocEditHandler::SaveDocument(const QString &sDocFilename, bool bUpdateNeeded)
{
    return pelk::guard(m_cErr, [&] {
        if (!bUpdateNeeded)
            return;
        SaveToDatabase(sDocFilename);
        // The template read back, so that a list showing it from a copy of its own (a search's
        // result) shows the stored file's size; without it the lists read the template again.
        clsTplHelper helper;
        helper.SetHostObj(m_cHostObj);
        QString stored;
        if (!helper.GetListItem(m_sTplGUID, stored))
            stored.clear();
        NotifyDataChange(PELK_DCT_DATAUPDATED, m_sTplGUID, stored);
    });
}

void clsTplDocEditHandler::SaveToDatabase(const QString &sDocFilename)
{
    PcuGeneralItems option;
    option.Parse(m_sOptionXml);
    QString fileGUID = option.GetItemValueByName(QStringLiteral("_guid_"));
    if (fileGUID.isEmpty())
        fileGUID = m_sHandlerGUID;
    // Its own object, without listener: the handler alone announces the save.
    clsTplHelper helper;
    helper.SetHostObj(m_cHostObj);
    if (!helper.SaveTplDocument(fileGUID, m_sTplGUID, sDocFilename, PCL_DOC_EDIT_DOCTYPE_ENUM(m_nDocType))) {
        helper.RaiseLastError();
        // A false answer always stops the save, also one that recorded nothing.
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("保存模板文档出错。"));
    }
}

void clsTplDocEditHandler::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    if (!m_cDCListener)
        return;
    QString param = sParam;
    qint32 flag = 0;
    m_cDCListener->DataChangeNotify(eType, PELK_DATACHANGE_ID_TPL, sDataID, &param, &flag);
}
