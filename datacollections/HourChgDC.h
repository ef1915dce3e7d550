// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsDataCollection.h"

// The hour-charge items ("小时计费项目清单"): the names billable hours are charged under.
class HourChgDC final : public clsDataCollection
{
    Q_OBJECT

public:
    HourChgDC();

protected:
    QList<Column> Columns() const override;
};
