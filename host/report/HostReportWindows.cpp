// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostReportWindows.h"

#include "frmRptViewer.h"

#include "HostWindowClasses.h"

namespace phost {

void RegisterReportWindows()
{
    HostWindowClasses::Register(QStringLiteral("frmRptViewer"), [] { return new frmRptViewer; });
}

} // namespace phost
