// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibFinderParts.h"

#include "LibraryThisUtils.h"

#include "PcuGeneralItems.h"

namespace EngineUtils = pce3::ThisUtils;

namespace LibFinderParts {

// Builds the column markup for a finder's list and reads the finder's button options from XML. The
// two functions are independent and keep no state.
QString ColumnDefinition(std::span<const ListColumn> cColumns)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QString def = QStringLiteral("<def>");
    for (const ListColumn &c : cColumns) {
        // The first arg call fills %1 to %3 together, the width then takes %4 and the five flags
        // %5 to %9, so the calls must keep this order. Field and caption are inserted unescaped
        // and must not contain quotes or markup characters.
        def += QStringLiteral("<col field='%1' caption='%2' capalign='c' align='%3' width='%4' visible='%5' selectable='%6' "
                              "removable='%7' resizable='%8' editable='0' sortable='%9'/>")
                   .arg(QLatin1String(c.field), QString::fromUtf8(c.caption), QLatin1String(c.align))
                   .arg(c.width)
                   .arg(flag(c.visible), flag(c.selectable), flag(c.removable), flag(c.resizable), flag(c.sortable));
    }
    return def + QStringLiteral("</def>");
}

std::optional<FinderOptions> ReadFinderOptions(const QString &sOptionXml)
{
    if (sOptionXml.isEmpty())
        return std::nullopt;
    PcuGeneralItems options;
    if (!options.Parse(sOptionXml))
        return std::nullopt;
    FinderOptions read;
    // A missing item counts as "1" and shows the button; a text that is not a number falls back to
    // 0 and hides it.
    read.showOKButton =
        EngineUtils::StrToLong(options.GetItemValueByName(QStringLiteral("showokbutton"), QStringLiteral("1")), 0) != 0;
    // okText stays unset when the item is absent, which differs from an item present with an empty
    // value.
    if (const PcuGeneralItemPtr text = options.GetItemByName(QStringLiteral("oktext")))
        read.okText = text->Value();
    return read;
}

} // namespace LibFinderParts
