// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostReportWindows.h"

#include "HostChartLibrary.h"
#include "frmChtViewer.h"
#include "frmRptViewer.h"

#include "HostWindowClasses.h"

namespace phost {

void RegisterReportWindows()
{
    HostWindowClasses::Register(QStringLiteral("frmRptViewer"), [] { return new frmRptViewer; });
    // The chart library is loaded for the first chart window; without it the window is not made, which
    // the window library reports as for any window it cannot create.
    HostWindowClasses::Register(QStringLiteral("frmChtViewer"),
                                []() -> QWidget * { return ChartPaneFunctions() ? new frmChtViewer : nullptr; });
}

} // namespace phost
