// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsDataCollection.h"

// The user accounts ("用户管理"): login name, employee, role and a box for a built-in account. An
// account must exist, and must not be built in, before an edit or a delete is sent; viewing needs
// neither.
class UserDC final : public clsDataCollection
{
    Q_OBJECT

public:
    UserDC();

    // A built-in flag read as a whole number (0 when it is none) that is not 0.
    static bool IsBuiltIn(const QString &sFlag);

protected:
    QList<Column> Columns() const override;
    void AfterLoad(PucDataList &cList) override;
    void CheckBeforeEdit(const QString &sItemGUID) override;
    void CheckBeforeDelete(const QString &sItemGUID) override;

private:
    void prvCheckAccount(const QString &sItemGUID, const QString &sBuiltInRefusal);
};
