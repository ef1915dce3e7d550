// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsDataCollection.h"

// The agency authorities ("卷宗代理权限清单"): number and text. An authority must exist before an edit
// or a delete is sent; none is protected.
class DealershipDC final : public clsDataCollection
{
    Q_OBJECT

public:
    DealershipDC();

protected:
    QList<Column> Columns() const override;
    void CheckBeforeEdit(const QString &sItemGUID) override;
    void CheckBeforeDelete(const QString &sItemGUID) override;

private:
    void prvCheckExists(const QString &sItemGUID);
};
