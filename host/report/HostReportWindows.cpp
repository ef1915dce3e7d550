// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostReportWindows.h"

#include "frmChtViewer.h"
#include "frmRptViewer.h"

#include "HostWindowClasses.h"

namespace phost {

void RegisterReportWindows()
{
    HostWindowClasses::Register(QStringLiteral("frmRptViewer"), [] { return new frmRptViewer; });
    HostWindowClasses::Register(QStringLiteral("frmChtViewer"), [] { return new frmChtViewer; });
}

} // namespace phost
