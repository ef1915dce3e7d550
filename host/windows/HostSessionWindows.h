// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace phost {

// Closes every shown window of the session but the main window: the libraries' own top-level
// windows (alert windows, viewers, pop-ups) that no MDI area or process list holds. A window left
// open would show one user's data to the next and act as him. Docked panes, menus and tips stay,
// and so does a modal dialog, whose caller waits on it.
void CloseSessionWindows(const QWidget *cMainWindow);

} // namespace phost
