// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDomainEnums.h"

#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;
class QWidget;

// The fee and payment data class of a case: the new-fee, new-payment and edit dialogs and the
// deletion of an entry. Members answer false with their error recorded.
class ICaseTransHelper
{
public:
    virtual ~ICaseTransHelper() = default;

    // Keeps the host (owned by the host) and takes the data access engine and the lookup-data manager.
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The listener on which entries are announced (id 2003); may be nullptr.
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    // Throws the recorded error of the last member; nothing when its number is 0.
    virtual void RaiseLastError() = 0;

    // The new-fee dialog preset with the case (by GUID, else by number) and the type; on confirmation
    // the entry's data XML is in sResultXml, empty when cancelled.
    virtual bool AddItemFee(const QString &sCaseGUID, const QString &sCaseID, PCL_TRANS_TYPE_ENUM eTransType,
                            QString &sResultXml, QWidget *ParentForm) = 0;
    // The same for the new-payment dialog.
    virtual bool AddItemPayment(const QString &sCaseGUID, const QString &sCaseID, PCL_TRANS_TYPE_ENUM eTransType,
                                QString &sResultXml, QWidget *ParentForm) = 0;
    // The fee or payment dialog (by the entry's "trans_type") in edit mode for the entry.
    virtual bool EditItem(const QString &sCaseGUID, const QString &sTransGUID, QString &sResultXml,
                          QWidget *ParentForm) = 0;
    // Deletes the entry without a question ("case.deletetransitem"); on success sResultXml (when
    // given) receives "<data><row><col name='guid' value='…'/></row></data>" and the deletion is
    // announced (type 2, id 2003, data id the entry, item the case).
    virtual bool DeleteItem(const QString &sCaseGUID, const QString &sTransGUID, QString *sResultXml) = 0;
};
