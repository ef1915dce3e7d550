// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Text in the ANSI code page of the Windows systems the stored values come from (Simplified
// Chinese, code page 936), for the byte forms that must stay as they were: scrambled credentials,
// registry values read as bytes, and the query bytes of web searches that expect that code page.
namespace pcu {

// The bytes of text; characters the code page lacks become "?" and set *ok to false.
PELK_COMMON_UTILITY_EXPORT QByteArray toAnsi(const QString &text, bool *ok = nullptr);
// The text of bytes; a byte sequence the code page does not define becomes U+FFFD and sets *ok to
// false.
PELK_COMMON_UTILITY_EXPORT QString fromAnsi(const QByteArray &bytes, bool *ok = nullptr);
// The text of bytes in GB18030, the superset of the code page that files of newer systems use (its
// four-byte sequences included); undefined sequences as in fromAnsi.
PELK_COMMON_UTILITY_EXPORT QString fromGb18030(const QByteArray &bytes, bool *ok = nullptr);

} // namespace pcu
