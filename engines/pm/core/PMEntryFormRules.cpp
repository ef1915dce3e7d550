// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMEntryFormRules.h"

#include "IPMEntryEvents.h"

#include "PcuGeneralItems.h"

bool PMEntryFormRules::RetrieveCase(IPMEntryEvents *cEvents, const QString &sKey, bool bByGuid, QString &sErrMsg)
{
    QString &caseGuid = CaseGuid();
    const QString stored = caseGuid;
    // A copy: sKey may be one of the held values emptied here.
    const QString key = sKey;
    ClearCase();
    QString guid = bByGuid ? key : QString();
    QString id = bByGuid ? QString() : key;
    QString data;
    sErrMsg.clear();
    if (cEvents)
        cEvents->RetrieveCaseDataAction(guid, id, data, sErrMsg);
    else
        sErrMsg = QStringLiteral("指定的卷宗没有找到。");
    if (!sErrMsg.isEmpty()) {
        // The stored case gone from the user's view is still the record's case: a save keeps it.
        if (bByGuid)
            caseGuid = stored.isEmpty() ? key : stored;
        return false;
    }
    caseGuid = guid;
    caseId = id;
    caseRow = data;
    return true;
}

void PMEntryFormRules::ClearCase()
{
    caseId.clear();
    CaseGuid().clear();
    caseRow.clear();
}

bool PMEntryFormRules::Has(const PcuGeneralItems &cRow, const char *sName)
{
    return bool(cRow.GetItemByName(QLatin1String(sName)));
}
