// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"
#include "PcuEnums.h"
#include "ThisUtils.h"

#include <QtCore/QString>

namespace pds {

// The library's product name: the default source of its classes' errors.
PELK_DB_SERVICE_EXPORT QString ProductName();

// The database service's copy of the general procedures: the shared ones, and where this library's
// copy differs, its own (which hide the shared ones of the same name).
namespace ThisUtils {

using namespace ::ThisUtils;

// An error box titled sTitle, or by the presenter (the system's name) when that is empty. Only the
// empty message shows nothing: a message of blanks is shown.
PELK_DB_SERVICE_EXPORT void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});
// An information box, titled as ShowErrorMsg; nothing for the empty message.
PELK_DB_SERVICE_EXPORT void ShowInfoMsg(const QString &sMsg, const QString &sTitle = {});

// True when the folder exists (a separator is appended first, so the empty text names the root).
// Any failure gives false.
PELK_DB_SERVICE_EXPORT bool FolderExists(const QString &sFolder);

} // namespace ThisUtils
} // namespace pds
