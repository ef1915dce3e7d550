// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

namespace pu {

// The library's product name: the default source of its classes' errors.
inline QString ProductName()
{
    return QStringLiteral("PelkUtils");
}

} // namespace pu
