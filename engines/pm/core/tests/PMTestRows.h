// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuGeneralItems.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

namespace pmtest {

// The value of a column of a row; empty when the row has none.
inline QString colOf(const QString &sRowXml, const char *name)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(QLatin1String(name));
}

// A row of the given columns, in order, as the engine's dialogs and helpers take it.
inline QString rowOf(const std::vector<std::pair<const char *, QString>> &cols)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : cols)
        row.Add(QLatin1String(name), value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

} // namespace pmtest
