// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseChargeLimit.h"

#include "CaseTransRules.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsRightAnswer.h"

#include "PelkError.h"

namespace CaseChargeLimit {

namespace {

// Decides whether a fee may stand by putting up to two questions to the database, and turns each
// outcome, thrown errors included, into an Answer. The host overload only finds the engine and the
// user, then passes on to the engine overload, which does the asking through ask. A Failed answer
// always carries text, since an empty error text is replaced here.
Answer failed(const QString &sText)
{
    return Answer{Verdict::Failed, sText.isEmpty() ? QStringLiteral("检查收费限额出错。") : sText};
}

// The one-row answer of sFuncName, or nothing with answer set to the failure.
bool ask(IPdaeDataAccess &engine, const QString &sFuncName, const PcuGeneralItems &params, PdsRightAnswer &result,
         Answer &answer)
{
    QString rowXml;
    // Only a failed call stops here. A call that succeeds without a usable row goes on to Read and
    // later counts as not granted.
    if (!engine.SimpleExecuteSQL(sFuncName, &params, &rowXml, true)) {
        answer = failed(engine.GetLastError());
        return false;
    }
    result = PdsRightAnswer::Read(rowXml);
    return true;
}

} // namespace

QString DefaultRefusal()
{
    return QStringLiteral("收费金额超出了收费限额。");
}

// With type 1, a value of 200000 and 1.5 percent give 3000, and baseFee is ignored. With other
// types the value and percentage are ignored.
pelk::Currency FeeOf(qint32 nChargeType, pelk::Currency caseValue, double dPercentage, pelk::Currency baseFee)
{
    if (nChargeType == 1)
        return pelk::Currency::fromDouble(caseValue.toDouble() * dPercentage / 100.0);
    return baseFee;
}

Answer Check(IPdaeDataAccess *cData, const QString &sUserGUID, qint32 nChargeType, pelk::Currency fee,
             pelk::Currency caseValue)
{
    // Tested before the engine, so an hourly fee is allowed even when cData is null.
    if (nChargeType == kHourlyChargeType)
        return Answer{Verdict::Allowed, QString()};
    if (!cData)
        return failed(QStringLiteral("对象变量或 With 块变量未设置"));
    try {
        Answer answer;
        PdsRightAnswer exempt;
        PcuGeneralItems right;
        right.Add(QStringLiteral("UserGUID"), sUserGUID);
        right.Add(QStringLiteral("uid"), QStringLiteral("sys.unlimitcharge"));
        if (!ask(*cData, QStringLiteral("pco.AccValidateFun"), right, exempt, answer))
            return answer;
        // Not holding this right is no refusal; it only means the limit has to be checked.
        if (exempt.Granted())
            return Answer{Verdict::Allowed, QString()};

        PdsRightAnswer limit;
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserGUID"), sUserGUID);
        params.Add(QStringLiteral("chargetype"), QString::number(nChargeType));
        params.Add(QStringLiteral("fee"), CaseTransRules::AmountText(fee));
        params.Add(QStringLiteral("casevalue"), CaseTransRules::AmountText(caseValue));
        if (!ask(*cData, QStringLiteral("case.checkchargelimit"), params, limit, answer))
            return answer;
        if (limit.Granted())
            return Answer{Verdict::Allowed, QString()};
        // The fallback ensures that a refusal never reaches the user without text.
        return Answer{Verdict::Outside, limit.Reason().isEmpty() ? DefaultRefusal() : limit.Reason()};
    } catch (...) {
        return failed(pelk::Error::current().description());
    }
}

Answer Check(IPelkHost *cHostObj, qint32 nChargeType, pelk::Currency fee, pelk::Currency caseValue)
{
    // Repeated from the engine overload because the null host test below would otherwise fail an
    // hourly fee.
    if (nChargeType == kHourlyChargeType)
        return Answer{Verdict::Allowed, QString()};
    if (!cHostObj)
        return failed(QStringLiteral("对象变量或 With 块变量未设置"));
    try {
        QObject *object = nullptr;
        // engine becomes null when the query fails or the object is of another type, and the other
        // Check turns that into Failed.
        auto *engine = cHostObj->QueryObject(HOID_PDAENGINE, object) ? qobject_cast<IPdaeDataAccess *>(object)
                                                                     : nullptr;
        QString userGUID;
        cHostObj->QueryData(QStringLiteral("@userguid"), userGUID);
        return Check(engine, userGUID, nChargeType, fee, caseValue);
    } catch (...) {
        return failed(pelk::Error::current().description());
    }
}

} // namespace CaseChargeLimit
