// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"
#include "ThisUtils.h"

#include <QtCore/QString>

namespace pcu {

// The library's product name: the default source of its classes' errors.
PELK_COMMON_UTILITY_EXPORT QString ProductName();

// This library's copy of the general procedures: the shared ones, and where this library's copy
// differs, its own (which hide the shared ones of the same name).
namespace ThisUtils {

using namespace ::ThisUtils;

// An error message box (error icon, OK) captioned sTitle, or by the presenter (the system's name)
// when that is empty. Only an empty message shows nothing: a message of blanks is shown.
PELK_COMMON_UTILITY_EXPORT void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});

} // namespace ThisUtils
} // namespace pcu
