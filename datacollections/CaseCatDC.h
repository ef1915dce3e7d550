// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsDataCollection.h"

// The legal departments ("法律部门管理") as a tree by _pguid_, with three boxes on each independent
// department for the case kinds it is offered for (litigation, non-litigation, arbitration); a
// sub-department shows none, as the legal-department dialog offers the kinds for top departments only.
class CaseCatDC final : public clsDataCollection
{
    Q_OBJECT

public:
    CaseCatDC();

protected:
    QList<Column> Columns() const override;
    QString ReadRows(IPdaeDataAccess &cEngine, const QString &sDataSpecifierXml) override;
    void AfterLoad(PucDataList &cList) override;
};
