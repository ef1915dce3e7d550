// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMEntryHelper.h"

#include "PMCaseLookUp.h"
#include "PMThisUtils.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"


#include "PelkGuard.h"

#include <utility>

namespace EngineUtils = pce4::ThisUtils;

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");

} // namespace

clsPMEntryHelper::clsPMEntryHelper(Kind cKind)
    : clsPMDataHelper(cKind.className, cKind.dataChangeId), m_kind(std::move(cKind))
{
}

clsPMEntryHelper::~clsPMEntryHelper() = default;

QString clsPMEntryHelper::RecordFields(const QString &sDataXml, const QStringList &cFieldNames,
                                       const QStringList &cLeftOut, const QList<QPair<QString, QString>> &cAdded)
{
    PcuGeneralItems row;
    QString why;
    if (!row.Parse(sDataXml, false, {}, &why))
        throw InternalError(why);
    PcuGeneralItems written;
    for (const PcuGeneralItemPtr &item : row) {
        const QString name = item->Name().toLower();
        if (!cFieldNames.contains(name) || written.GetItemByName(name) || cLeftOut.contains(name))
            continue;
        written.Add(name, item->Value());
    }
    for (const auto &[name, value] : cAdded)
        written.Add(name, value);
    if (written.Count() == 0)
        return {};
    QString xml;
    if (!written.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw InternalError(why);
    return xml;
}

bool clsPMEntryHelper::ReadItem(const QString &sGUID, QString &sDataXml, bool bToChange, qint32 *nRowVersion)
{
    sDataXml.clear();
    return pelk::guard(m_err, [&] {
        const QString emp = CurrentEmpGUID();
        const QString row = GetKeyedRow(m_kind.getFunction, sGUID, m_kind.notFound);
        PcuGeneralItems stored;
        stored.Parse(row);
        if (bToChange && !EngineUtils::SameGuidText(stored.GetItemValueByName(QStringLiteral("emp_guid")), emp)
            && !EngineUtils::SameGuidText(stored.GetItemValueByName(QStringLiteral("create_emp_guid")), emp))
            throw InternalError(m_kind.notFound);
        if (nRowVersion)
            *nRowVersion = EngineUtils::StrToLong(stored.GetItemValueByName(QStringLiteral("row_version")), 0);
        sDataXml = row;
    });
}

bool clsPMEntryHelper::DeleteStoredItem(const QString &sGUID)
{
    return pelk::guard(m_err, [&] { DeleteKeyedRow(m_kind.deleteFunction, sGUID, m_kind.notFound); });
}

void clsPMEntryHelper::WriteWithAlert(const QString &sFunction, const QString &sGUID, const QString &sDataXml,
                                      bool bUpdate, qint32 nRowVersion)
{
    IPdaeDataAccess &engine = Engine();
    QString guid = sGUID;
    if (guid.isEmpty()) {
        PcuGeneralItems row;
        row.Parse(sDataXml);
        guid = row.GetItemValueByName(QStringLiteral("_guid_"));
    }
    if (!m_kind.missingKey.isEmpty() && guid.trimmed().isEmpty())
        throw InternalError(m_kind.missingKey);
    const QString emp = CurrentEmpGUID();
    // The entry and its alert stand or fall together: a failed alert leaves no entry behind (whose
    // GUID a retry could not use again), and an entry moved by a row that carries only its times
    // still alerts at the new time.
    PdaeTransactionBuilder trans;
    const QString fields = WrittenFields(sDataXml, bUpdate, guid, emp);
    // An entry deleted meanwhile is told, also by a save that changes none of its fields.
    const auto requireStored = [&] {
        QString stored;
        if (!ReadItem(guid, stored, true))
            m_err.Raise();
    };
    if (bUpdate && fields.isEmpty())
        requireStored();
    // A change of none of the stored fields still rewrites the alert.
    if (!fields.isEmpty() || !bUpdate) {
        PdaeFunctionCall &call = trans.Begin(m_kind.callName, sFunction);
        if (bUpdate) {
            call.AddParam(kGuid, guid);
            call.AddParam(kEmpGuid, emp);
            call.AddParam(QStringLiteral("rowversion"), QString::number(nRowVersion));
        }
        trans.AddRow(fields);
        trans.End();
    }
    clsPMAlertHelper::AppendRelatedAlert(trans, {}, guid, m_kind.alertType, emp);
    QString resultXml;
    if (trans.TryRun(engine, resultXml))
        return;
    PdaeFunctionResult result;
    result.Parse(resultXml);
    if (bUpdate && result.GetResultErrorNumber(m_kind.callName) == pelk::ErrorNumber::RowChanged) {
        requireStored();
        throw pelk::Error(m_kind.changedNumber, m_kind.changed);
    }
    throw InternalError(engine.GetLastError());
}

void clsPMEntryHelper::RetrieveCase(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    sDataXml.clear();
    if (!pelk::guard(m_err, [&] { pce4::ReadViewableCase(Engine(), m_host, sCaseGUID, sCaseID, sDataXml); }))
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("读取卷宗数据出错。"));
}
