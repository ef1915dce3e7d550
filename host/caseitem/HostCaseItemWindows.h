// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace phost {

// Puts the case window "frmCHLCaseItem" into the window-class table of the window command library.
void RegisterCaseItemWindows();

} // namespace phost
