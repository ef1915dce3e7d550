// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

namespace pelk {

// A name another user or station supplied (a stored document's file name), made safe as the name of
// a file in a folder and as a text that boxes and labels show: its last part alone (Windows or Unix
// folders), control and format characters dropped, the characters Windows reserves ("\/:*?"<>|", so
// no "<" that could make it look like markup) replaced by "_", trimmed, never "." or "..", and cut
// before its extension to 200 characters and the 255 bytes a Linux file name may hold. sFallback,
// made safe the same way, when nothing is left.
PELK_PLATFORM_CORE_EXPORT QString safeFileName(const QString &sName, const QString &sFallback = QString());

} // namespace pelk
