// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibSearchRules.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"

#include "PdsLookupDataMgr.h"

#include "PelkError.h"

namespace LibSearchRules {

namespace {

// A kind is compared as a number: none, or none readable, means any.
QString kindNumber(const PcuGeneralItems &cCondition, const QString &sName)
{
    // Going through a number also normalises the text: "3" stays "3", while an empty or unreadable
    // value becomes "-1".
    return QString::number(ThisUtils::StrToLong(cCondition.GetItemValueByName(sName), -1));
}

} // namespace

// The parameters are added in the order the search function expects, so keep the sequence when
// changing them. The search text passes through as it was read, unlike the two kinds.
void TplSearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID, PcuGeneralItems &cParams)
{
    cParams.Add(QStringLiteral("empguid"), sEmpGUID);
    cParams.Add(QStringLiteral("findstr"), cCondition.GetItemValueByName(QStringLiteral("data")));
    cParams.Add(QStringLiteral("tpltype"), kindNumber(cCondition, QStringLiteral("type")));
    cParams.Add(QStringLiteral("tplfiletype"), kindNumber(cCondition, QStringLiteral("filetype")));
}

void MatSearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID, PcuGeneralItems &cParams)
{
    cParams.Add(QStringLiteral("empguid"), sEmpGUID);
    cParams.Add(QStringLiteral("findstr"), cCondition.GetItemValueByName(QStringLiteral("data")));
    cParams.Add(QStringLiteral("type"), kindNumber(cCondition, QStringLiteral("type")));
    // Passed on as text, without the fallback to -1 that the kind gets.
    cParams.Add(QStringLiteral("field"), cCondition.GetItemValueByName(QStringLiteral("field")));
}

QString FilteredList(PdsLookupDataMgr &cLookup, const QString &sListID, const QString &sFlagField)
{
    QString listXml;
    // A list that cannot be read is an error, not an empty list.
    if (!cLookup.GetLookupDataXml(sListID, listXml))
        throw pelk::Error(pelk::ErrorNumber::Internal, cLookup.GetLastError());
    PcuDataset dataset;
    QString filtered;
    // Each step runs only if the one before succeeded, so the dataset's last error belongs to the
    // step that failed. Flags 1, 0, 1 leave the first and third rows. The work is done on a local
    // dataset, so the manager's own list keeps its rows.
    if (!dataset.AddData(QStringLiteral("D"), listXml) ||
        !dataset.DeleteDataRowByKeyCol(QStringLiteral("D"), sFlagField, QStringLiteral("0")) ||
        !dataset.GetData(QStringLiteral("D"), filtered))
        dataset.RaiseLastError();
    return filtered;
}

} // namespace LibSearchRules
