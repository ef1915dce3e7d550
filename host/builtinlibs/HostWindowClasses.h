// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

// The classes of the windows the window command library opens, by class name ("frmCHLCaseMgmt",
// "frmDesktopMgmt", ...): the only way the library creates them. Each window registers its creator
// once its code is part of the program; until then the command that opens it answers that it is not
// available yet. One table for the program, used on the user-interface thread only.
namespace phost::HostWindowClasses {

// Makes a new window, not shown, owned by the caller; nullptr when it cannot.
using Creator = std::function<QWidget *()>;

// False, keeping what is there, for an empty name, an empty creator or a name already registered.
bool Register(const QString &sClassName, Creator cCreator);
// False when the name is not registered.
bool Unregister(const QString &sClassName);
bool IsRegistered(const QString &sClassName);
// A new window of the class (names compared exactly), nullptr when the class is not registered.
QWidget *Create(const QString &sClassName);

} // namespace phost::HostWindowClasses
