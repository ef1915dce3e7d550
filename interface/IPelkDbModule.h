// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// Set-up of a module that needs the database: the host hands it the data access engine and the
// lookup-data manager, in that order, and then asks which lookup lists it needs. The host ignores
// failures of these steps.
class PELK_INTERFACE_EXPORT IPelkDbModule
{
public:
    virtual ~IPelkDbModule() = default;

    // The message text of the module's last recorded error.
    virtual QString GetLastError() = 0;
    // Throws the module's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // Sets sLookDataList to a "list" element with one "item" (name = lookup list id, optional value =
    // the list it derives from) per lookup list the module needs; "<list/>" when none.
    virtual bool GetLookupDataList(QString &sLookDataList) = 0;
    // Gives the module the host's lookup-data manager, which it only keeps (the host owns it).
    virtual bool SetLookupDataMgr(QObject *cLDataMgr) = 0;
    // Gives the module the host's data access engine, which it only keeps (the host owns it).
    virtual bool SetDataAccessEngine(QObject *cDAEObj) = 0;
};

Q_DECLARE_INTERFACE(IPelkDbModule, "org.pelk.IPelkDbModule/1.0")
