// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include <QtGui/QIcon>
#include <QtWidgets/QAbstractButton>

namespace ThisUtils {

// Gives skin-client dialogs their button pictures and ends their registration through a flag the
// caller owns.
void ApplySkinIcons(IPelkSkin *cSkin, std::initializer_list<std::pair<QAbstractButton *, const char *>> cButtons)
{
    if (!cSkin)
        return;
    for (const auto &[button, id] : cButtons) {
        const QIcon icon = cSkin->GetSmallIcon(QLatin1String(id), QStringLiteral("@pic"));
        if (!icon.isNull())
            button->setIcon(icon);
    }
}

void EndSkinRegistration(IPelkHost *cHost, QObject *cClient, bool &bRegistered)
{
    if (!bRegistered || !cHost)
        return;
    // Cleared first, so a call that comes back here during UnRegisterSkinClient stops at the check
    // above.
    bRegistered = false;
    cHost->UnRegisterSkinClient(cClient);
}

} // namespace ThisUtils
