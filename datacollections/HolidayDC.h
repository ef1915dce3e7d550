// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsDataCollection.h"

// The firm's holidays ("节假日"): name, shown dates, boxes for the lunar-calendar and reminder flags
// and the description. A holiday must exist and not be built in before its delete is sent; the
// delete carries the holiday's stored columns and its "guid" last.
class HolidayDC final : public clsDataCollection
{
    Q_OBJECT

public:
    HolidayDC();

    bool DeleteItem(const QString &sItemGUID) override;

protected:
    QList<Column> Columns() const override;
    void AfterLoad(PucDataList &cList) override;
};
