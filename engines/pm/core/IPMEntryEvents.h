// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What an entry dialog of the engine (an appointment, a deadline, a task) asks of its helper while
// it is shown: its saves and its case look-up. A non-empty sErrMsg keeps the dialog open showing it.
class IPMEntryEvents
{
public:
    virtual ~IPMEntryEvents() = default;

    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    virtual void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    // Fills the case's GUID and number and its row from either of them (the GUID wins).
    virtual void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sErrMsg) = 0;
};
