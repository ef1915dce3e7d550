// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Text in the Chinese code pages Qt has no converter for (CP936, GB18030), through glibc's iconv.
namespace pelk::codepage {

// The bytes of text in codePage; a character the code page lacks becomes "?" and sets *ok to false.
PELK_PLATFORM_CORE_EXPORT QByteArray encode(const char *codePage, const QString &text, bool *ok = nullptr);
// The text of bytes in codePage; a byte sequence the code page does not define becomes U+FFFD and sets
// *ok to false.
PELK_PLATFORM_CORE_EXPORT QString decode(const char *codePage, const QByteArray &bytes, bool *ok = nullptr);

} // namespace pelk::codepage
