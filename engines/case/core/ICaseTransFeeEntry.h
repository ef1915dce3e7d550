// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDomainEnums.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class DataChangeListener;
class IPelkHost;
class QWidget;

// What the case core needs of the case transaction data class to enter a fee: the fee dialog shown
// over the parent and the entry stored by that class, which then announces it (id 2003). The class
// comes with the fee and payment windows; until it registers its factory, nothing can be entered.
class ICaseTransFeeEntry
{
public:
    virtual ~ICaseTransFeeEntry() = default;

    // The host object (owned by the host) and the listener of the case group (may be nullptr).
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    // Shows the new-fee dialog for the case (by GUID, else by number, else free) and stores the entry
    // the user confirms; sResultXml receives its row XML, empty when the user cancels. False with the
    // error for GetLastError.
    virtual bool AddItemFee(const QString &sCaseGUID, const QString &sCaseID, PCL_TRANS_TYPE_ENUM eTransType,
                            QString &sResultXml, QWidget *ParentForm) = 0;
    // The recorded error's message; empty when none.
    virtual QString GetLastError() const = 0;
};

namespace CaseTransFeeEntry {

using Factory = std::function<std::unique_ptr<ICaseTransFeeEntry>()>;

// Installs the factory of the transaction data class (an empty one removes it); returns the previous.
Factory SetFactory(Factory cFactory);
// A new object of the registered class; nullptr while none is registered.
std::unique_ptr<ICaseTransFeeEntry> Create();

} // namespace CaseTransFeeEntry
