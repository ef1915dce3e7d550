// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkRichTextExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace pelk::richtext {

// Replaces placeholders in an RTF file over the visible text of its body, which may be split over
// groups, \'hh bytes and \uN characters, as a find-and-replace in a word processor would: whole words,
// any letter case, all placeholders in one pass (PlaceholderMatcher). Destinations (font and colour
// tables, information, pictures, headers and footers, field instructions, "\*" groups) are no body
// text. Only the text tokens a match touches are rewritten: the one where the match starts takes the
// value, the others lose the matched characters; every other byte stays. Values are written as ASCII
// with "\", "{", "}" escaped, and other characters as \uN with their GB18030 bytes as \'hh fallback.
// A match that touches a paragraph, line or tab mark is passed over. Byte escapes are read in the
// code page of \ansicpg (936 is read as GB18030).
class PELK_RICH_TEXT_EXPORT RtfPlaceholderReplacer
{
public:
    // (placeholder, value) pairs; empty placeholders are ignored.
    explicit RtfPlaceholderReplacer(QList<std::pair<QString, QString>> entries);

    // The file with the placeholders replaced; *count receives the number of replacements. Throws
    // pelk::Error when rtf is no RTF text.
    QByteArray apply(const QByteArray &rtf, int *count = nullptr) const;

    // The visible body text: paragraph and line marks as "\n", tabs as "\t".
    static QString visibleText(const QByteArray &rtf);

private:
    QList<std::pair<QString, QString>> m_entries;
};

} // namespace pelk::richtext
