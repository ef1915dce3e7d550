// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtils.h"

#include <QtCore/QString>

// The set-up program's general procedures: the shared ones (FileExists among them) and its own.
namespace vantprep::ThisUtils {

using namespace ::ThisUtils;

// The program's own folder, ending with exactly one "/".
QString GetAppPath();

} // namespace vantprep::ThisUtils
