// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostMgmtWindows.h"

#include "frmCHLCaseMgmt.h"

#include "HostWindowClasses.h"

namespace phost {

void RegisterMgmtWindows()
{
    HostWindowClasses::Register(QStringLiteral("frmCHLCaseMgmt"), [] { return new frmCHLCaseMgmt; });
}

} // namespace phost
