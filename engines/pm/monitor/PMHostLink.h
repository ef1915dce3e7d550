// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class IPelkHost;
class PdsLookupDataMgr;

// How a monitor's window holds its host: the host, the lookup manager and data engine it offers,
// and the window's one registration as a skin client. A host that is a QObject is watched, because a
// docked window goes with the main window, which may be released after the host.
struct PMHostLink
{
    IPelkHost *host = nullptr;
    QPointer<QObject> lookup;
    QPointer<QObject> engine;
    bool skinClient = false;

    // Takes the host (nullptr: none) and what it offers; a registration stays as it was.
    void Attach(IPelkHost *cHost);
    // Whether the host is there and, when it is an object, not destroyed.
    bool Alive() const;
    // Registers the window once; nothing without a host.
    void RegisterSkinClient(QObject *cClient);
    // Withdraws the registration while the host is still there; the window is no client afterwards.
    void UnRegisterSkinClient(QObject *cClient);
    PdsLookupDataMgr *LookupDataMgr() const;

private:
    QPointer<QObject> m_hostObject;
    bool m_hostIsObject = false;
};
