// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransDescDC.h"

// Declares a plain list of one visible column, the description text, beside its hidden key;
// loading, editing and deleting are left to the base class unchanged.
TransDescDC::TransDescDC()
    : clsDataCollection({QStringLiteral("TransDescDC"), QStringLiteral("{65B41088-905D-458c-B340-D0CAA93C0523}"),
                         PELK_DATACHANGE_ID_MGMTTRANSDESC, QStringLiteral("transdesc"),
                         QStringLiteral("transdesc.getitems"), QStringLiteral("_guid_"), QString()})
{
}

QList<clsDataCollection::Column> TransDescDC::Columns() const
{
    return {HiddenColumn(QStringLiteral("_guid_")),
            ShownColumn(QStringLiteral("_desc_"), QStringLiteral("财务摘要项目"), 250)};
}
