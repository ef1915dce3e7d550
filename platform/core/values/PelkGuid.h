// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

#include <concepts>
#include <type_traits>

namespace pelk {

// Upper-case hexadecimal digits of value in the width of its own type (a negative value in two's
// complement of that width), with "0" put in front up to digits characters; never cut.
template<std::integral T>
QString hexText(T value, int digits = 0)
{
    using U = std::make_unsigned_t<T>;
    QString out = QString::number(static_cast<unsigned long long>(static_cast<U>(value)), 16).toUpper();
    if (digits > 0 && out.size() < digits)
        out.prepend(QString(digits - out.size(), u'0'));
    return out;
}

// The value of the hexadecimal digits (either case) at the start of text, up to the first character
// that is none; 0 when there is none. Digits beyond 32 bits shift the first ones out.
PELK_PLATFORM_CORE_EXPORT quint32 leadingHexValue(QStringView text);

// A new random GUID: "{8-4-4-4-12}" (38 characters) with braces, else the 32 digits alone; upper case.
PELK_PLATFORM_CORE_EXPORT QString newGuidText(bool braces);

// True for exactly "{8-4-4-4-12}" of ASCII hexadecimal digits (either case): nothing before, after or
// in between. GUIDs name folders and files, so only this form may reach a path.
PELK_PLATFORM_CORE_EXPORT bool isBracedGuidText(QStringView text);

} // namespace pelk
