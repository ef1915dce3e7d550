// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkRichTextEditExport.h"

#include <QtCore/QByteArray>

class QTextDocument;

namespace pelk::richtext {

// Writes a QTextDocument as RTF in the set RtfReader reads back: one paragraph per block with its
// alignment, one group per run of equal format (font, size, bold, italic, underline, colour). Text
// outside ASCII goes as \uN followed by its GB18030 bytes for readers without Unicode
// (\ansicpg936). Anything else of the document (images, tables, lists) is not written.
class PELK_RICH_TEXT_EDIT_EXPORT RtfWriter
{
public:
    static QByteArray write(const QTextDocument &document);
};

} // namespace pelk::richtext
