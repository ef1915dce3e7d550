// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduPelk.h"

#include "PcuGeneralItems.h"

namespace mduPelk {

// Sets the name on a local copy of the option list, so the caller's list keeps its own root tags
// and their order.
QString GenerateCmdXml(const QString &sCmdName, const PcuGeneralItems *cOptions)
{
    PcuGeneralItems items;
    if (cOptions)
        items.CopyFrom(cOptions);
    items.SetRootTag(QStringLiteral("name"), sCmdName);
    QString xml;
    if (!items.Save(xml, QStringLiteral("cmd"), QStringLiteral("option")))
        return {};
    return xml;
}

} // namespace mduPelk
