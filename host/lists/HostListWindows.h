// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace phost {

// Registers the five result-list windows with the window-class table (HostWindowClasses) under their
// class names ("frmCHLListDoc", "frmCHLListTpl", ...), so that the window command library opens them
// for the "list." commands. A class already registered keeps its creator.
void RegisterListWindows();

} // namespace phost
