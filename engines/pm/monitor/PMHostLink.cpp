// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMHostLink.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PdsLookupDataMgr.h"

// Holds the host twice, as a plain pointer for the calls and as a guarded one that turns null when
// a host object is destroyed. Alive compares the two, so withdrawing a registration never calls a
// destroyed host object. Attach comes first, since registering does nothing without a host.
void PMHostLink::Attach(IPelkHost *cHost)
{
    host = cHost;
    m_hostObject = dynamic_cast<QObject *>(cHost);
    m_hostIsObject = m_hostObject != nullptr;
    lookup = nullptr;
    engine = nullptr;
    if (!host)
        return;
    QObject *object = nullptr;
    if (host->QueryObject(HOID_LOOKUPDATAMGR, object))
        lookup = object;
    object = nullptr;
    if (host->QueryObject(HOID_PDAENGINE, object))
        engine = object;
}

bool PMHostLink::Alive() const
{
    // A host that is no QObject cannot be watched and counts as alive while its pointer is set.
    return host && (!m_hostIsObject || m_hostObject);
}

void PMHostLink::RegisterSkinClient(QObject *cClient)
{
    if (host && !skinClient)
        skinClient = host->RegisterSkinClient(cClient);
}

void PMHostLink::UnRegisterSkinClient(QObject *cClient)
{
    if (skinClient && Alive())
        host->UnRegisterSkinClient(cClient);
    skinClient = false;
}

PdsLookupDataMgr *PMHostLink::LookupDataMgr() const
{
    return qobject_cast<PdsLookupDataMgr *>(lookup.data());
}
