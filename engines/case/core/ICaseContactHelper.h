// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDomainEnums.h"

#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;
class QWidget;

// The case contact data class: the case contact dialog in new and edit mode, the lead-lawyer test
// and the deletion of a case contact. Members answer false with their error recorded.
class ICaseContactHelper
{
public:
    virtual ~ICaseContactHelper() = default;

    // Keeps the host (owned by the host) and takes the data access engine.
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The listener on which changes are announced (id 2001); may be nullptr.
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    // Throws the recorded error of the last member; nothing when its number is 0.
    virtual void RaiseLastError() = 0;

    // The new case contact dialog preset with the case (by GUID, else by number), whether the case may
    // be chosen there and the contact type; on confirmation sResultXml holds the contact's data XML.
    virtual bool AddItem(const QString &sCaseGUID, const QString &sCaseID, bool bEnableCaseIDInput,
                         PCL_CASE_CONTACT_TYPE_ENUM eContactType, QString &sResultXml, QWidget *ParentForm) = 0;
    // The same dialog in edit mode with the case contact ("case.getcasecontactitem").
    virtual bool EditItem(const QString &sCaseGUID, const QString &sContactGUID, QString &sResultXml,
                          QWidget *ParentForm) = 0;
    // False when the case contact is the case's lead lawyer (type 1); also false, with the error
    // recorded, when it cannot be read, so that an unreadable contact is never deleted.
    virtual bool CheckContactType(const QString &sCaseGUID, const QString &sContactGUID) = 0;
    // Deletes the case contact without a question ("case.deletecasecontactitem"); on success
    // sResultXml (when given) receives the case and contact rows and the deletion is announced on the
    // listener (type 2, id 2001, data id the contact, item the case).
    virtual bool DeleteItem(const QString &sCaseGUID, const QString &sContactGUID, QString *sResultXml) = 0;
};
