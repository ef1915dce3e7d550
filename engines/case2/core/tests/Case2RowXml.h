// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuGeneralItems.h"

#include <QtCore/QString>

#include <initializer_list>
#include <utility>

// Rows as the engine's classes and windows hand them over ("row" of "col" items), for the tests.
namespace case2test {

// A row of the named columns, in order.
inline QString rowXml(std::initializer_list<std::pair<const char *, QString>> cols)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : cols)
        row.Add(QString::fromLatin1(name), value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// The value of the row's column of that name; empty when it has none.
inline QString colOf(const QString &xml, const char *name)
{
    PcuGeneralItems row;
    row.Parse(xml);
    return row.GetItemValueByName(QString::fromLatin1(name));
}

} // namespace case2test
