// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

class HostEmpLists;

// The host's one reader of the lists that its windows poll for the logged-on employee (the desktop
// and the side bar's counters), so that two windows showing the same list share one read: they ask
// the host object they are given for this contract instead of knowing the host's class.
class IHostEmpLists
{
public:
    virtual ~IHostEmpLists() = default;

    // The reader; owned by the host, nullptr when the host has no data access.
    virtual HostEmpLists *EmpLists() = 0;
};

Q_DECLARE_INTERFACE(IHostEmpLists, "org.pelk.IHostEmpLists/1.0")
