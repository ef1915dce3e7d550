// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsCaseViewRight.h"

#include "PdsThisUtils.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"
#include "PelkError.h"

const QStringList &PdsCaseViewRight::ViewRights()
{
    static const QStringList rights{QStringLiteral("case.general.view"), QStringLiteral("case.con.view"),
                                    QStringLiteral("case.task.view"),    QStringLiteral("case.doc.view"),
                                    QStringLiteral("case.trans.view"),   QStringLiteral("case.ref.view")};
    return rights;
}

bool PdsCaseViewRight::AnyViewRight(const std::function<qint32(const QString &)> &ask)
{
    for (const QString &right : ViewRights()) {
        if (ask(right) == 0)
            return true;
    }
    return false;
}

PdsRightAnswer PdsCaseViewRight::AskCaseRight(IPdaeDataAccess *cData, const QString &sUserGUID,
                                              const QString &sCaseGUID, const QString &sResKey)
{
    if (!cData)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"),
                          pds::ProductName());
    PcuGeneralItems params;
    params.Add(QStringLiteral("userguid"), sUserGUID);
    params.Add(QStringLiteral("resguid"), sCaseGUID);
    params.Add(QStringLiteral("uid"), sResKey);
    params.Add(QStringLiteral("ResType"), QStringLiteral("1"));
    QString rowXml;
    if (!cData->SimpleGetDataItem(QStringLiteral("pco.AccValidateRes"), &params, rowXml, true))
        throw pelk::Error(pelk::ErrorNumber::Internal, cData->GetLastError(), pds::ProductName());
    return PdsRightAnswer::Read(rowXml);
}

bool PdsCaseViewRight::HasViewRight(IPdaeDataAccess *cData, const QString &sUserGUID, const QString &sCaseGUID)
{
    if (sUserGUID.trimmed().isEmpty() || sCaseGUID.trimmed().isEmpty())
        return false;
    return AnyViewRight(
        [&](const QString &right) { return AskCaseRight(cData, sUserGUID, sCaseGUID, right).Code(); });
}
