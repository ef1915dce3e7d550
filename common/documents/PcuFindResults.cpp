// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuFindResults.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

namespace PcuFindResults {

// Turns a search's result rows into two PcuDataset texts: the picked rows alone, or the whole
// result beside its find condition. SelectedList walks the parsed key list from position 1 and
// copies each matching row from block "D" to block "R", so the output follows the key list's
// order.
qint32 SelectedList(const QString &sResultXml, const QString &sKeyListXml, QString &sListXml, QString *sError)
{
    sListXml.clear();
    const auto fail = [sError](const QString &sWhy) {
        if (sError)
            *sError = sWhy;
        return qint32(-1);
    };
    PcuDataset rows;
    if (!rows.AddData(QStringLiteral("D"), sResultXml) || !rows.AddData(QStringLiteral("R")))
        return fail(rows.GetLastError());
    PcuGeneralItems keys;
    QString why;
    // A blank key list parses to no items, so the loop is skipped and the answer is 0, not -1.
    if (!keys.Parse(sKeyListXml, false, {}, &why))
        return fail(why);
    qint32 taken = 0;
    for (qint32 i = 1; i <= keys.Count(); ++i) {
        QString row;
        if (!rows.GetDataRowByKeyCol(QStringLiteral("D"), QStringLiteral("_guid_"), keys.Item(i)->Value(), row)
            || row.isEmpty())
            continue;
        if (!rows.AddDataRow(QStringLiteral("R"), row))
            return fail(rows.GetLastError());
        ++taken;
    }
    // Read into a local first, so sListXml stays empty, as cleared above, if this last step fails.
    QString list;
    if (!rows.GetData(QStringLiteral("R"), list))
        return fail(rows.GetLastError());
    sListXml = list;
    return taken;
}

bool CompoundData(const QString &sConditionXml, const QString &sResultXml, QString &sData)
{
    PcuDataset data;
    data.AddData(QStringLiteral("condition"));
    if (!sConditionXml.trimmed().isEmpty())
        data.AddDataRow(QStringLiteral("condition"), sConditionXml);
    data.AddData(QStringLiteral("result"), sResultXml);
    return data.Save(sData);
}

} // namespace PcuFindResults
