// SPDX-License-Identifier: GPL-3.0-or-later
#include "DealershipDC.h"

// Lists the agency authorities and puts the same existence check before edits and deletes. Both
// hooks pass the key to prvCheckExists, which reads the stored row again instead of relying on
// what the list shows.
DealershipDC::DealershipDC()
    : clsDataCollection({QStringLiteral("DealershipDC"), QStringLiteral("{5E2B7C41-9A3D-4F86-B1C7-2D8E6A4F9B03}"),
                         PELK_DATACHANGE_ID_MGMT, QStringLiteral("dealership"), QStringLiteral("dealership.getitems"),
                         QStringLiteral("_guid_"), QString()})
{
}

QList<clsDataCollection::Column> DealershipDC::Columns() const
{
    // The key column has no width at all here.
    return {HiddenColumn(QStringLiteral("_guid_"), 0), ShownColumn(QStringLiteral("id"), QStringLiteral("编号"), 100),
            ShownColumn(QStringLiteral("_desc_"), QStringLiteral("代理权限"), 200)};
}

void DealershipDC::CheckBeforeEdit(const QString &sItemGUID)
{
    prvCheckExists(sItemGUID);
}

void DealershipDC::CheckBeforeDelete(const QString &sItemGUID)
{
    prvCheckExists(sItemGUID);
}

void DealershipDC::prvCheckExists(const QString &sItemGUID)
{
    // An empty answer means there is no such authority; the content of a row that is found is not
    // looked at.
    if (ReadItemRow(QStringLiteral("dealership.getitem"), sItemGUID).isEmpty())
        Fail(QStringLiteral("该用代理权限不存在，请核实。"));
}
