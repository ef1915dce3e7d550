// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkRichTextEditExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

class QTextDocument;

namespace pelk::richtext {

// What an RTF file may hold that a document read from it does not keep. The text inside a table, a
// field result or a styled paragraph is kept; what the list names is its form, or content that
// has no text (pictures, objects, headers and footers).
enum class RtfDropped {
    Tables,
    Pictures,   // pictures and embedded objects
    Fields,     // the field's result stays as text
    HeadersFooters,
    Footnotes,
    Styles,     // paragraph and character styles other than the default one
    PageSetup,  // paper size, margins, orientation
    Indents,    // paragraph indents and spacing
    Lists,      // numbering and bullets (their text stays)
    OtherCharacterFormats, // strike-through, super- and subscript, highlight, background colour
};

// Reads the RTF the editor supports into a QTextDocument: the font table, sizes, bold, italic,
// underline, colours of the colour table, left/centre/right/justified paragraphs, paragraph and
// line breaks, tabs, bytes of the document's code page (\ansicpg, 936 read as GB18030) and \uN with
// its \ucN fallback. Unknown destinations are skipped.
class PELK_RICH_TEXT_EDIT_EXPORT RtfReader
{
public:
    // Replaces the document's content; answers what it could not keep, each once, in the order of
    // the enumeration. Throws pelk::Error when the bytes are no RTF or are damaged (the document is
    // then left empty).
    static QList<RtfDropped> read(const QByteArray &rtf, QTextDocument &document);
};

} // namespace pelk::richtext
