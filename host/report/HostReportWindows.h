// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace phost {

// Registers the report and chart viewer windows in the window-class table.
void RegisterReportWindows();

} // namespace phost
