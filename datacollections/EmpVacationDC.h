// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsDataCollection.h"

#include <QtCore/QDate>

#include <functional>

// The employees' annual leave from the previous year on: days granted, used and left, coloured
// green, dark red and blue by their column index after every load. No library answers its commands,
// so they come back as the host's refusal.
class EmpVacationDC final : public clsDataCollection
{
    Q_OBJECT

public:
    EmpVacationDC();

    // The date whose previous year the list starts at; the local date unless set.
    void SetCurrentDate(std::function<QDate()> cToday);

protected:
    QList<Column> Columns() const override;
    QString ReadRows(IPdaeDataAccess &cEngine, const QString &sDataSpecifierXml) override;
    void AfterLoad(PucDataList &cList) override;

private:
    std::function<QDate()> m_today;
};
