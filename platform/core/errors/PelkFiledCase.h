// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

namespace pelk {

// What refuses every change of a filed case and of what belongs to it, in the database and in its
// windows alike, until the case is restored. A box of one button whose text carries it shows this
// sentence alone, whatever the error's path put around it (showMessage).
PELK_PLATFORM_CORE_EXPORT QString filedCaseText();

namespace ErrorNumber {
// a write the database refused because its case is filed: its sentence is told alone, as a schema
// change's is
inline constexpr qint32 CaseFiled = 3079;
} // namespace ErrorNumber

} // namespace pelk
