// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IHostWindowFactory;
class IPdsUserDialogs;
class clsHostObj;

// The program's entry: one instance per user, the host object's two start-up operations, the main
// window's run and the end. A QApplication must exist.
namespace phost::mduMain {

// Runs the program: refuses a second start while a running copy holds the lock (only the program's
// title followed by " 已经启动。" is shown), starts the host with the given log-on and password
// dialogs, runs until the main window has closed and the host has shut down. Every other start-up
// failure is shown (a data folder that cannot be written by its name, a fault of the embedded
// database's file by the file, the fault and the remedy), followed by the closing message. 0 after a
// run (also when the first log-on was cancelled), 1 after a refused or failed start.
int Main(IPdsUserDialogs *cDialogs, IHostWindowFactory *cWindows);

// The closing step after a failed start: the closing message, then the main window (when the host
// has one) closes without its question, which runs the shutdown.
void prvStartupFailed(clsHostObj *cHostObj);

// The lock file that keeps a second start away: "pelk.lock" in the user's data folder of the program.
QString InstanceLockFile();

// Writes the installation key's "root" as the folder above the program's own, so that the program
// runs from where it was installed; the station identifier and other values of the key stay. False
// with the reason in sMessage.
bool RegisterInstallation(QString &sMessage);

} // namespace phost::mduMain
