// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Desktop programs started for the user and left running on their own (the mail composer): the
// program and each argument are handed over apart, never through a shell, so no value can become
// a command. Tests install a starter that records instead of starting.
namespace pelk {

using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;

// Replaces the starter; an empty function restores the one that starts the program. Returns the previous one.
PELK_PLATFORM_CORE_EXPORT ProgramStarter setProgramStarter(ProgramStarter starter);
// Starts program (a path, or a name found on PATH) with the arguments, detached; false when it cannot start.
PELK_PLATFORM_CORE_EXPORT bool startProgram(const QString &program, const QStringList &arguments);

} // namespace pelk
