// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextRunReplacer.h"

#include <utility>

namespace pelk::office {

TextRunReplacer::TextRunReplacer(QString placeholder, QString value, bool wholeWord)
    : m_placeholder(std::move(placeholder))
    , m_value(std::move(value))
    , m_wholeWord(wholeWord)
{
}

bool TextRunReplacer::isBoundary(QChar c)
{
    const char16_t u = c.unicode();
    const bool asciiWord = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    return !asciiWord;
}

int TextRunReplacer::apply(QList<Piece> &pieces) const
{
    if (m_placeholder.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    for (;;) {
        QString text;
        for (const Piece &piece : std::as_const(pieces))
            text += piece.text;
        // Case-insensitive search compares code unit by code unit: a match is as long as the placeholder.
        const qsizetype start = text.indexOf(m_placeholder, from, Qt::CaseInsensitive);
        if (start < 0)
            return count;
        const qsizetype end = start + m_placeholder.size();
        from = start + 1;
        if (m_wholeWord && ((start > 0 && !isBoundary(text.at(start - 1)))
                            || (end < text.size() && !isBoundary(text.at(end)))))
            continue;

        bool locked = false;
        qsizetype offset = 0;
        for (const Piece &piece : std::as_const(pieces)) {
            const qsizetype pieceEnd = offset + piece.text.size();
            if (piece.locked && offset < end && pieceEnd > start)
                locked = true;
            offset = pieceEnd;
        }
        if (locked)
            continue;

        bool first = true;
        offset = 0;
        for (Piece &piece : pieces) {
            const qsizetype pieceStart = offset;
            const qsizetype pieceEnd = offset + piece.text.size();
            offset = pieceEnd;
            if (pieceEnd <= start || pieceStart >= end)
                continue;
            const qsizetype cutFrom = std::max(start, pieceStart) - pieceStart;
            const qsizetype cutTo = std::min(end, pieceEnd) - pieceStart;
            // The piece where the match starts carries the value, keeping that run's formatting.
            piece.text = piece.text.left(cutFrom) + (first ? m_value : QString()) + piece.text.mid(cutTo);
            first = false;
        }
        ++count;
        from = start + m_value.size();
    }
}

int TextRunReplacer::apply(QString &text) const
{
    QList<Piece> pieces{Piece{text, false}};
    const int count = apply(pieces);
    text = pieces.first().text;
    return count;
}

} // namespace pelk::office
