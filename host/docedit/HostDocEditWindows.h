// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

namespace phost {

// Puts the document editor windows of office documents into the window-class table; each window
// edits in LibreOffice with a copy of the installation's prepared profile.
void RegisterDocEditWindows();

// The installation's prepared office profile (macros disabled), below the system-data folder.
QString OfficeProfileTemplate();

} // namespace phost
