// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Text in the ANSI code page of the Windows systems the stored values come from (Simplified
// Chinese, code page 936), for the byte forms that must stay as they were: scrambled credentials
// and registry values read as bytes. Used inside this library only.
namespace pcu::detail {

// The bytes of text; characters the code page lacks become "?" and set *ok to false.
QByteArray toAnsi(const QString &text, bool *ok = nullptr);
// The text of bytes; a byte sequence the code page does not define becomes U+FFFD and sets *ok to
// false.
QString fromAnsi(const QByteArray &bytes, bool *ok = nullptr);

} // namespace pcu::detail
