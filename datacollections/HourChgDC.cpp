// SPDX-License-Identifier: GPL-3.0-or-later
#include "HourChgDC.h"

// Declares a plain list of one visible column, the item name, beside its hidden key; loading,
// editing and deleting are left to the base class unchanged.
HourChgDC::HourChgDC()
    : clsDataCollection({QStringLiteral("HourChgDC"), QStringLiteral("{3D8E3812-5BC0-4b24-BCF1-1239EDE4E01F}"),
                         PELK_DATACHANGE_ID_MGMTHOURCHG, QStringLiteral("hourchg"), QStringLiteral("hourchg.getitems"),
                         QStringLiteral("_guid_"), QString()})
{
}

QList<clsDataCollection::Column> HourChgDC::Columns() const
{
    return {HiddenColumn(QStringLiteral("_guid_")),
            ShownColumn(QStringLiteral("_name_"), QStringLiteral("小时计费项目"), 180)};
}
