// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <functional>

class frmDbLogon;

// The start-up of the set-up program: read the settings, show the dialog, then save, attach or copy.
namespace vantprep::mduVantprepUi {

struct Hooks
{
    // Shows the dialog until it closes; empty: modally. Called again, on the dialog as the user left
    // it, after an attach that was refused or failed.
    std::function<void(frmDbLogon &)> showDialog;
    // The file the copy goes to, empty when the user cancels; empty: the desktop's save dialog, which
    // asks before replacing a file.
    std::function<QString()> chooseCopyFile;
    // The installed schema scripts; empty: those the installation ships.
    QString schemaFolder;
};

// "/D" or "-D" (blanks around it and letter case ignored) copies; anything else attaches.
bool IsDetachCommandLine(const QString &sCommandLine);

// The whole run on sSettingsFile. Every outcome is told in a message box but a cancel.
void Main(const QString &sCommandLine, const QString &sSettingsFile, const Hooks &cHooks = {});

} // namespace vantprep::mduVantprepUi
