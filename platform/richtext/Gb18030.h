// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkRichTextExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace pelk::richtext {

// GB18030, the Chinese code page that covers every Unicode character (code page 936 is its two-byte
// subset). Stored texts and RTF byte escapes of the firm's documents are in it.
class PELK_RICH_TEXT_EXPORT Gb18030
{
public:
    // The bytes of text; every character has a form, so nothing is lost.
    static QByteArray encode(const QString &text);
    // The text of bytes; a sequence the code page does not define becomes U+FFFD and sets *ok to false.
    static QString decode(const QByteArray &bytes, bool *ok = nullptr);
    // The length of the character that starts at bytes[at]: 1, 2 or 4 (a cut-off sequence counts the
    // bytes that are there).
    static qsizetype sequenceLength(const QByteArray &bytes, qsizetype at);
};

} // namespace pelk::richtext
