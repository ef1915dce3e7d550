// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class HostRegistries;
struct HostState;

// The installed skins and the current one: loading the installed list, the skin object the main
// window's pictures come from, and applying a skin by its id.
class HostSkins
{
public:
    HostSkins(HostState &cState, HostRegistries &cRegistries);

    // Reads the installed skins from the skin folder; false with the reason recorded, also when there
    // is none.
    bool LoadSkins();
    // Makes the skin object once, with the main window's image lists; its changes repaint every
    // registered skin client.
    void MakeLoadedSkin();
    // Applies the installed skin of that id (case-blind); "Invalid Skin ID specified." when none has it.
    bool SetSkin(const QString &sSkinID);
    // The position from 1 of the installed skin with this id, compared without regard to case; 0 when
    // none has it.
    qint32 FindSkin(const QString &sSkinID) const;

private:
    HostState &m_state;
    HostRegistries &m_registries;
};
