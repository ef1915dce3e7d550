// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the fee and payment dialogs ask of their owner (the case transaction data class) while they
// are open. Each call runs while the dialog waits: sErrMsg arrives empty; left empty the answer
// succeeded, a text fails it and the dialog shows it. Rows are row XML ("row" of "col").
class ICaseTransDialogEvents
{
public:
    virtual ~ICaseTransDialogEvents() = default;

    // A new entry to store (its GUID and row); the answer tells whether it is stored.
    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    // A changed entry to store.
    virtual void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    // The case by GUID (which wins) or number: both answered as stored, with the case row and the row
    // of its client.
    virtual void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml,
                                        QString &sCustomerDataXml, QString &sErrMsg) = 0;
    // A contact's row ("_guid_", "display_name"); empty for an unknown contact.
    virtual void RetrieveContactDataAction(const QString &sContactGUID, QString &sDataXml, QString &sErrMsg) = 0;
    // The case's fees a payment record of the type settles ("_guid_", "item_desc", "balance"), not
    // counting the record sExcludeGUID.
    virtual void RetrieveTransFeeItemsAction(const QString &sCaseGUID, qint32 eTransType, const QString &sExcludeGUID,
                                             QString &sDataXml, QString &sErrMsg) = 0;
    // One fee of the dialog's case; empty for an unknown one.
    virtual void RetrieveFeeItemDataAction(const QString &sGUID, QString &sDataXml, QString &sErrMsg) = 0;
};
