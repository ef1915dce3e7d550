// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLCaseHelper.h"

#include "HostErrors.h"
#include "HostMduPelk.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsRightAnswer.h"

#include "PelkGuard.h"

// Asks the data access engine whether the current user holds a right on a case and turns the
// answer into a code, 0 meaning granted. SetHostObj must run first, since it supplies both the
// engine and the user GUID sent with each question. A failed call ends as -1 with the error in
// m_err, so the view-right search treats it as one more refusal and goes on.
clsCHLCaseHelper::clsCHLCaseHelper()
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

clsCHLCaseHelper::~clsCHLCaseHelper() = default;

const QStringList &clsCHLCaseHelper::CaseViewRights()
{
    static const QStringList rights{QStringLiteral("case.general.view"), QStringLiteral("case.con.view"),
                                    QStringLiteral("case.task.view"),    QStringLiteral("case.doc.view"),
                                    QStringLiteral("case.trans.view"),   QStringLiteral("case.ref.view")};
    return rights;
}

bool clsCHLCaseHelper::AnyCaseViewRight(const std::function<qint32(const QString &)> &ask)
{
    for (const QString &right : CaseViewRights()) {
        // If the first right answers 1 and the second 0, ask runs twice and the other four rights
        // are not asked.
        if (ask(right) == 0)
            return true;
    }
    return false;
}

QString clsCHLCaseHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsCHLCaseHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsCHLCaseHelper::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    // Everything taken from the previous host is dropped first, so a null host, or one without
    // these objects, leaves no stale engine or user behind.
    m_dataAccess = nullptr;
    m_lookupDataMgr = nullptr;
    m_empGUID.clear();
    m_userGUID.clear();
    if (!cHostObj)
        return;
    QObject *object = nullptr;
    if (cHostObj->QueryObject(HOID_PDAENGINE, object))
        m_dataAccess = object;
    if (cHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookupDataMgr = object;
    m_empGUID = cHostObj->GetCurrentEmpGUID();
    cHostObj->QueryData(QStringLiteral("@userguid"), m_userGUID);
}

qint32 clsCHLCaseHelper::GetCaseShareItem(const QString &sCaseGUID, const QString &sResKey, QString &sResult)
{
    sResult.clear();
    // Whatever the body throws is recorded in m_err and becomes -1; sResult was cleared before, so
    // no earlier reason survives a failure.
    return pelk::guard(m_err, qint32(-1), [&] {
        auto *data = qobject_cast<IPdaeDataAccess *>(m_dataAccess.data());
        if (!data)
            throw phost::objectNotSet();
        PcuGeneralItems params;
        params.Add(QStringLiteral("userguid"), m_userGUID);
        params.Add(QStringLiteral("resguid"), sCaseGUID);
        params.Add(QStringLiteral("uid"), sResKey);
        params.Add(QStringLiteral("ResType"), QStringLiteral("1"));
        QString rowXml;
        if (!data->SimpleGetDataItem(QStringLiteral("pco.AccValidateRes"), &params, rowXml, true))
            throw phost::internalError(data->GetLastError());
        const PdsRightAnswer answer = PdsRightAnswer::Read(rowXml);
        sResult = answer.Reason();
        return answer.Code();
    });
}

bool clsCHLCaseHelper::HasCaseViewRight(const QString &sCaseGUID)
{
    return AnyCaseViewRight([&](const QString &right) {
        QString reason;
        // The reason is dropped here, because the caller learns only yes or no.
        return GetCaseShareItem(sCaseGUID, right, reason);
    });
}
