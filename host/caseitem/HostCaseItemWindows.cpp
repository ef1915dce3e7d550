// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostCaseItemWindows.h"

#include "frmCHLCaseItem.h"

#include "HostWindowClasses.h"

namespace phost {

// Registers a factory, not a window: each call of it makes a new one.
void RegisterCaseItemWindows()
{
    HostWindowClasses::Register(QStringLiteral("frmCHLCaseItem"), [] { return new frmCHLCaseItem; });
}

} // namespace phost
