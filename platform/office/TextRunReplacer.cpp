// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextRunReplacer.h"

#include "PlaceholderMatcher.h"

#include <algorithm>
#include <utility>

namespace pelk::office {

using pelk::richtext::PlaceholderMatcher;

// Replaces placeholders in text that is split over pieces. The pieces are joined,
// PlaceholderMatcher reports matches as positions in the joined text, and apply() maps these back
// onto the pieces. A single placeholder is handled as a list of one pair, and a plain string as
// one unlocked piece.
TextRunReplacer::TextRunReplacer(QString placeholder, QString value, bool wholeWord)
    : TextRunReplacer(QList<std::pair<QString, QString>>{{std::move(placeholder), std::move(value)}}, wholeWord)
{
}

TextRunReplacer::TextRunReplacer(const QList<std::pair<QString, QString>> &entries, bool wholeWord)
    : m_entries(entries)
    , m_wholeWord(wholeWord)
{
}

bool TextRunReplacer::isBoundary(QChar c)
{
    return !PlaceholderMatcher::isWordCharacter(c);
}

int TextRunReplacer::apply(QList<Piece> &pieces) const
{
    QString text;
    for (const Piece &piece : std::as_const(pieces))
        text += piece.text;
    const auto touchesLockedPiece = [&pieces](qsizetype start, qsizetype end) {
        qsizetype offset = 0;
        for (const Piece &piece : pieces) {
            const qsizetype pieceEnd = offset + piece.text.size();
            // Ranges are half-open, so a locked piece that ends where the match starts is not
            // touched by it.
            if (piece.locked && offset < end && pieceEnd > start)
                return true;
            offset = pieceEnd;
        }
        return false;
    };
    const QList<PlaceholderMatcher::Match> matches =
        PlaceholderMatcher(m_entries, m_wholeWord).matches(text, touchesLockedPiece);
    // From the last match back, so that the positions of the earlier ones stay as found.
    for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
        const qsizetype start = match->start;
        const qsizetype end = start + match->length;
        bool first = true;
        qsizetype offset = 0;
        for (Piece &piece : pieces) {
            const qsizetype pieceStart = offset;
            const qsizetype pieceEnd = offset + piece.text.size();
            offset = pieceEnd;
            if (pieceEnd <= start || pieceStart >= end)
                continue;
            // With "NAME" split as "Dear NA" and "ME,", the match runs from 5 to 9. The first
            // piece is cut from 5 to 7 and becomes "Dear " plus the value; the second is cut from
            // 0 to 2 and keeps ",".
            const qsizetype cutFrom = std::max(start, pieceStart) - pieceStart;
            const qsizetype cutTo = std::min(end, pieceEnd) - pieceStart;
            // The piece where the match starts carries the value, keeping that run's formatting.
            piece.text = piece.text.left(cutFrom) + (first ? match->value : QString()) + piece.text.mid(cutTo);
            first = false;
        }
    }
    return int(matches.size());
}

int TextRunReplacer::apply(QString &text) const
{
    QList<Piece> pieces{Piece{text, false}};
    const int count = apply(pieces);
    text = pieces.first().text;
    return count;
}

} // namespace pelk::office
