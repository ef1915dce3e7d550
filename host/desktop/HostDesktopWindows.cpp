// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostDesktopWindows.h"

#include "frmDesktopMgmt.h"

#include "HostWindowClasses.h"

namespace phost {

// Registers a factory under the name frmDesktopMgmt that creates a new window per call.
void RegisterDesktopWindows()
{
    HostWindowClasses::Register(QStringLiteral("frmDesktopMgmt"), [] { return new frmDesktopMgmt; });
}

} // namespace phost
