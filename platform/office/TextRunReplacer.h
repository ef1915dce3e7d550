// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkOfficeExport.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace pelk::office {

// Replaces a placeholder over text that a document keeps in several pieces (the runs of a paragraph,
// the text tokens of an RTF group): matches are found in the visible text, the concatenation of all
// pieces, so a placeholder split over runs is still found. The piece where a match starts takes the
// whole value; the other pieces the match touches lose only the matched characters, so their formatting
// and every untouched character stay.
// Matching ignores letter case; a whole word means the characters before and after the match are no
// ASCII letter, digit or "_" (the start and end of the text, spaces, punctuation and CJK characters are
// boundaries). An empty placeholder matches nothing. Replaced text is not searched again: with several
// placeholders, all are found in one pass from left to right (the longer one where two start at one
// place), so a value holding another placeholder stays as it is.
class PELK_OFFICE_EXPORT TextRunReplacer
{
public:
    // A piece of visible text. A locked piece (a tab, a line break) takes part in the text, so it
    // separates words, but a match that touches it is skipped.
    struct Piece
    {
        QString text;
        bool locked = false;
    };

    TextRunReplacer(QString placeholder, QString value, bool wholeWord = true);
    // (placeholder, value) pairs replaced together.
    explicit TextRunReplacer(const QList<std::pair<QString, QString>> &entries, bool wholeWord = true);

    // Replaces every match in the pieces; answers the number of replacements.
    int apply(QList<Piece> &pieces) const;
    // The same on plain text (one piece).
    int apply(QString &text) const;

    // Whether c may stand next to a whole-word match.
    static bool isBoundary(QChar c);

private:
    QList<std::pair<QString, QString>> m_entries;
    bool m_wholeWord;
};

} // namespace pelk::office
