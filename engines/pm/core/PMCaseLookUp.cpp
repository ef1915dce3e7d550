// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMCaseLookUp.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsCaseViewRight.h"

#include "PelkError.h"

namespace pce4 {

// The three texts are written only after the last check has passed, so a caller that catches the
// error still holds the GUID and number it passed in.
void ReadViewableCase(IPdaeDataAccess &engine, IPelkHost *host, QString &sCaseGUID, QString &sCaseID,
                      QString &sDataXml)
{
    const auto fail = [](const QString &text) { return pelk::Error(pelk::ErrorNumber::Internal, text); };
    const QString notFound = QStringLiteral("指定的卷宗没有找到。");
    PcuGeneralItems params;
    QString function;
    if (!sCaseGUID.isEmpty()) {
        params.Add(QStringLiteral("guid"), sCaseGUID);
        function = QStringLiteral("case.getcaseitem");
    } else {
        params.Add(QStringLiteral("caseid"), sCaseID);
        function = QStringLiteral("case.getcaseinfobyid");
    }
    QString row;
    // Two different failures: false means the query itself failed and carries the engine's text,
    // while an empty row means that no case matched.
    if (!engine.SimpleGetDataItem(function, &params, row, true))
        throw fail(engine.GetLastError());
    if (row.isEmpty())
        throw fail(notFound);
    PcuGeneralItems caseRow;
    caseRow.Parse(row);
    const QString guid = caseRow.GetItemValueByName(QStringLiteral("_guid_"));
    // A case the user may not look at is not there for him, by GUID or by number alike.
    QString user;
    // Without a host the user stays empty, and the right is then checked for an empty user.
    if (host)
        host->QueryData(QStringLiteral("@userguid"), user);
    if (!PdsCaseViewRight::HasViewRight(&engine, user, guid))
        throw fail(notFound);
    // Both are replaced with the stored values, so a call by number also gets the GUID.
    sCaseGUID = guid;
    sCaseID = caseRow.GetItemValueByName(QStringLiteral("case_id"));
    sDataXml = row;
}

} // namespace pce4
