// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the host asks of a main window that holds the logged-on user's shortcut list (the tool bar's
// shortcut page): whether a file is one of the user's shortcuts, which the host then starts as a
// program. The host finds it beside IHostMainForm on the same window.
class IHostShortcutList
{
public:
    virtual ~IHostShortcutList() = default;

    // True when sFile is, letter for letter, the "cmd" of a shortcut of the list held now.
    virtual bool IsShortcutCmd(const QString &sFile) = 0;
};
