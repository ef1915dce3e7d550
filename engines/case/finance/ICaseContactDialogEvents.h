// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the case contact dialog asks of its owner (the case contact data class) while it is open.
// Each call runs while the dialog waits: sErrMsg arrives empty; left empty the answer succeeded, a
// text fails it and the dialog shows it. Rows are the six-field case contact row ("row" of "col").
class ICaseContactDialogEvents
{
public:
    virtual ~ICaseContactDialogEvents() = default;

    // A new case contact to store.
    virtual void DataToAddAction(const QString &sCaseGUID, const QString &sContactGUID, QString &sDataXml,
                                 QString &sErrMsg) = 0;
    // A changed case contact to store.
    virtual void DataToUpdateAction(const QString &sCaseGUID, const QString &sContactGUID, QString &sDataXml,
                                    QString &sErrMsg) = 0;
    // The case by GUID (which wins) or number: both answered as stored, with the case row.
    virtual void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sErrMsg) = 0;
    // The stored row of the contact in the case; empty when it is not there.
    virtual void RetrieveCaseContactDataAction(const QString &sCaseGUID, const QString &sContactGUID,
                                               QString &sDataXml, QString &sErrMsg) = 0;
    // The case's first stored row of the contact type; empty when there is none.
    virtual void RetrieveCaseContactDataByTypeAction(const QString &sCaseGUID, qint32 eContactType,
                                                     QString &sDataXml, QString &sErrMsg) = 0;
};
