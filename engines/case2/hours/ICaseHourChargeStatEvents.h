// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

// What the hour-charge statistics dialog asks of its owner while it is open. The out-texts arrive
// empty; an answered sErrMsg fails the step and the dialog shows it and stays open.
class ICaseHourChargeStatEvents
{
public:
    virtual ~ICaseHourChargeStatEvents() = default;

    // Runs the statistics of the data row (list only for a case not billed by the hour); sResultXml
    // the counted items.
    virtual void HourChargeStatAction(const QString &sDataXml, bool bListOnly, QString &sResultXml,
                                      QString &sErrMsg) = 0;
    // The case's statistics state for the range ("last_to_date", "status", "status_desc"); nCalcFlag
    // 0 for a case billed by the hour, -1 otherwise.
    virtual void CheckHourChargeStatusAction(const QString &sCaseGUID, const QDate &dtFromDate, const QDate &dtToDate,
                                             qint32 nCalcFlag, QString &sInfoXml, QString &sErrMsg) = 0;
};
