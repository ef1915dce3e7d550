// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the host object asks of its list of installed skins and of the loaded skin. Positions count
// from 1.
class IHostSkinList
{
public:
    virtual ~IHostSkinList() = default;

    virtual qint32 SkinCount() const = 0;
    virtual QString SkinID(qint32 nIndex) const = 0;
    virtual QString SkinName(qint32 nIndex) const = 0;
    virtual QString SkinDesc(qint32 nIndex) const = 0;
    // Loads the skin at nIndex into the host's current skin, which then tells every skin client;
    // false with the reason kept for GetLastError.
    virtual bool ApplySkin(qint32 nIndex) = 0;
    virtual QString GetLastError() = 0;
};
