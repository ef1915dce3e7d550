// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <utility>

class IPelkHost;
class IPelkSkin;
class QAbstractButton;
class QObject;

// What the dialogs that are skin clients do alike with the host's skin.
namespace ThisUtils {

// Each button takes the skin's small picture of its id over the mask "@pic"; a button keeps its
// picture when the skin has none for it. Nothing without a skin.
void ApplySkinIcons(IPelkSkin *cSkin, std::initializer_list<std::pair<QAbstractButton *, const char *>> cButtons);

// Ends the client's registration with the host's skin once: nothing when it is not registered
// (bRegistered) or there is no host; otherwise bRegistered is false before the host is told.
void EndSkinRegistration(IPelkHost *cHost, QObject *cClient, bool &bRegistered);

} // namespace ThisUtils
