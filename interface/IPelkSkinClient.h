// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>

class IPelkSkin;

// Anything that repaints itself from a skin; registered with IPelkHost::RegisterSkinClient, the host
// calls it on registration and after every skin change.
class PELK_INTERFACE_EXPORT IPelkSkinClient
{
public:
    virtual ~IPelkSkinClient() = default;

    // Re-applies icons, colours and pictures from cINewSkin (owned by the host); ignores nullptr.
    virtual void SetSkin(IPelkSkin *cINewSkin) = 0;
};

Q_DECLARE_INTERFACE(IPelkSkinClient, "org.pelk.IPelkSkinClient/1.0")
