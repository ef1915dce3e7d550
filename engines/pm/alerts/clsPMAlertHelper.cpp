// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMAlertHelper.h"

#include "PMThisUtils.h"

#include "PelkDomainEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeTransactionBuilder.h"

#include "PelkError.h"
#include "PelkGuard.h"

namespace EngineUtils = pce4::ThisUtils;

namespace {

// Writes alert changes to the database by two routes. The UpdateAlertItem family builds a one-call
// transaction through the static AppendRelatedAlert, which another data class can call with its
// own builder so that an item and its alert are saved together. UpdateItem goes through
// prvUpdateAlertItem, which checks the columns and the alert before it writes. Both routes run
// inside pelk::guard, so an error thrown on the way becomes a false answer, whereas a direct
// caller of AppendRelatedAlert gets the exception.
const QString kRelatedAlertCall = QStringLiteral("alert");

// The columns the alert commands may change.
bool writableColumn(const QString &sName)
{
    // Case is ignored, so "ALERT_TIME" passes as well.
    return sName.compare(QLatin1String("alert_status"), Qt::CaseInsensitive) == 0
        || sName.compare(QLatin1String("alert_time"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Alert changes send no notices of their own.
clsPMAlertHelper::clsPMAlertHelper() : clsPMDataHelper(QStringLiteral("clsPMAlertHelper"), 0) {}

clsPMAlertHelper::~clsPMAlertHelper() = default;

void clsPMAlertHelper::AppendRelatedAlert(PdaeTransactionBuilder &cTrans, const QString &sDataXml,
                                          const QString &sRefGUID, PPM_ALERT_TYPE_ENUM eAlertType,
                                          const QString &sEmpGUID)
{
    // A row that does not parse gives nothing; the type and GUID given still do.
    PcuGeneralItems row;
    row.Parse(sDataXml);
    // An eAlertType of 3 gives "3" even when the row says 2; PPAT_ALERT_TYPE_UNKNOWN (-1) takes
    // the row's 2.
    const QString type = eAlertType > 0 ? QString::number(eAlertType) : row.GetItemValueByName(QStringLiteral("alert_type"));
    const QString ref = !sRefGUID.isEmpty() ? sRefGUID : row.GetItemValueByName(QStringLiteral("ref_guid"));
    // Checked before Begin, so a refused alert adds no call to the caller's transaction. The type
    // is tested as a number because it may be text from the row.
    if (ref.isEmpty() || EngineUtils::StrToLong(type, 0) <= 0)
        throw InternalError(QStringLiteral("提醒缺少所属的任务或预约，无法保存；请重新打开该任务或预约后再保存。"));
    PdaeFunctionCall &call = cTrans.Begin(kRelatedAlertCall, QStringLiteral("pm.updaterelatedalertitem"));
    call.AddParam(QStringLiteral("ref_guid"), ref);
    call.AddParam(QStringLiteral("alert_type"), type);
    call.AddParam(QStringLiteral("empguid"), sEmpGUID);
    cTrans.End();
}

bool clsPMAlertHelper::UpdateAlertItem(const QString &sDataXml, const QString &sRefGUID,
                                       PPM_ALERT_TYPE_ENUM eAlertType)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PdaeTransactionBuilder trans;
        AppendRelatedAlert(trans, sDataXml, sRefGUID, eAlertType, CurrentEmpGUID());
        trans.Run(engine);
        return true;
    });
}

bool clsPMAlertHelper::UpdateAlertItemForTask(const QString &sDataXml, const QString &sRefGUID)
{
    return UpdateAlertItem(sDataXml, sRefGUID, PPAT_ALERT_TYPE_TASK);
}

bool clsPMAlertHelper::UpdateAlertItemForAppointment(const QString &sDataXml, const QString &sRefGUID)
{
    return UpdateAlertItem(sDataXml, sRefGUID, PPAT_ALERT_TYPE_APP);
}

bool clsPMAlertHelper::UpdateAlertItemForInfo(const QString &sDataXml, const QString &sRefGUID)
{
    return UpdateAlertItem(sDataXml, sRefGUID, PPAT_ALERT_TYPE_INFO);
}

bool clsPMAlertHelper::UpdateAlertItemForStandalone(const QString &sDataXml, const QString &sRefGUID)
{
    return UpdateAlertItem(sDataXml, sRefGUID, PPAT_ALERT_TYPE_GENERAL);
}

bool clsPMAlertHelper::UpdateItem(const QString &sGUID, const QString &sDataXml)
{
    return prvUpdateAlertItem(sGUID, sDataXml);
}

bool clsPMAlertHelper::prvUpdateAlertItem(const QString &sGUID, const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems row;
        QString why;
        if (!row.Parse(sDataXml, false, {}, &why))
            throw InternalError(why);
        // The database would pass over a column it does not write; the caller is told instead.
        for (const PcuGeneralItemPtr &column : row) {
            // The whole row is checked before the write, so one other column also stops the
            // permitted ones beside it.
            if (!writableColumn(column->Name()))
                throw InternalError(QStringLiteral("提醒的“") + column->Name() + QStringLiteral("”不能修改；只能修改提醒的状态和提醒时间。"));
        }
        // The answer is dropped: the call is made for its check, with the text to report when the
        // alert is not found.
        GetKeyedRow(QStringLiteral("pm.getalertitem"), sGUID, QStringLiteral("指定的提醒项目没有找到。"));
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sGUID);
        params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
        // A row without columns succeeds without a write, but only after the alert was looked up.
        // The database gets sDataXml as it came; the parsed row serves the checks alone.
        if (row.Count() > 0 && !engine.SimpleUpdateDataItem(QStringLiteral("pm.updatealertitem"), &params, sDataXml))
            throw InternalError(engine.GetLastError());
        return true;
    });
}
