// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMDataHelper.h"

#include "PMThisUtils.h"

#include "DataChangeListener.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "IPdsDataAccess.h"

#include "XmlUtils.h"

clsPMDataHelper::clsPMDataHelper(const QString &sClassName, qint32 nDataChangeId)
    : clsHostDataHelper(pce4::ThisUtils::ProductName(), sClassName), m_dataChangeId(nDataChangeId)
{
}

clsPMDataHelper::~clsPMDataHelper() = default;

pelk::Error clsPMDataHelper::InternalError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

void clsPMDataHelper::ThrowEngineFailure(EngineFailure eFailure) const
{
    if (eFailure == EngineFailure::Recorded) {
        if (auto *recorded = qobject_cast<IPdsDataAccess *>(EngineObject()))
            recorded->RaiseLastError();
    }
    throw InternalError(Engine().GetLastError());
}

QString clsPMDataHelper::CallKeyed(const QString &sFunction, const QString &sGUID, bool bDelete,
                                   EngineFailure eFailure) const
{
    IPdaeDataAccess &engine = Engine();
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sGUID);
    params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
    QString answer;
    const bool ran = bDelete ? engine.SimpleExecuteSQL(sFunction, &params, &answer, true)
                             : engine.SimpleGetDataItem(sFunction, &params, answer, true);
    if (!ran)
        ThrowEngineFailure(eFailure);
    return answer;
}

QString clsPMDataHelper::GetKeyedRow(const QString &sFunction, const QString &sGUID, const QString &sNotFound,
                                     EngineFailure eFailure) const
{
    const QString row = CallKeyed(sFunction, sGUID, false, eFailure);
    if (row.isEmpty())
        throw InternalError(sNotFound);
    return row;
}

void clsPMDataHelper::DeleteKeyedRow(const QString &sFunction, const QString &sGUID, const QString &sNotFound,
                                     EngineFailure eFailure) const
{
    // The definition answers the GUID it deleted: none when the row is not the employee's or went
    // meanwhile.
    PcuGeneralItems row;
    row.Parse(CallKeyed(sFunction, sGUID, true, eFailure));
    if (row.GetItemValueByName(QStringLiteral("_guid_")).isEmpty())
        throw InternalError(sNotFound);
}

void clsPMDataHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sDataItemXml)
{
    if (!m_listener)
        return;
    QString row = sDataItemXml;
    m_listener->DataChangeNotify(eType, m_dataChangeId, sDataID, &row, nullptr);
}

QString clsPMDataHelper::DeletedRow(const QString &sGUID)
{
    return QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sGUID) +
           QStringLiteral("'/></row></data>");
}
