// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace phost {

// Registers the management windows with the window-class table (HostWindowClasses), so that the
// window command library opens them by class name: "frmCHLCaseMgmt". A class already registered
// keeps its creator, so calling it again changes nothing.
void RegisterMgmtWindows();

} // namespace phost
