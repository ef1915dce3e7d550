// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the billable-hour item dialog asks of its owner while it is open. Each call runs while the
// dialog waits: sErrMsg arrives empty; left empty the answer succeeded, a text fails it and the
// dialog shows it and stays open.
class ICaseHourChargeDialogEvents
{
public:
    virtual ~ICaseHourChargeDialogEvents() = default;

    // A new item (the row carries its own "_guid_") to store.
    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    // The item sGUID changed to the row.
    virtual void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    // The lawyer's rate on the case; dblHourRate stays 0 until one is read.
    virtual void GetEmpHourRateAction(const QString &sCaseGUID, const QString &sEmpGUID, double &dblHourRate,
                                      QString &sErrMsg) = 0;
};
