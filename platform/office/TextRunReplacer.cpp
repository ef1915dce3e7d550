// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextRunReplacer.h"

#include <algorithm>
#include <utility>

namespace pelk::office {

TextRunReplacer::TextRunReplacer(QString placeholder, QString value, bool wholeWord)
    : TextRunReplacer(QList<std::pair<QString, QString>>{{std::move(placeholder), std::move(value)}}, wholeWord)
{
}

TextRunReplacer::TextRunReplacer(const QList<std::pair<QString, QString>> &entries, bool wholeWord)
    : m_wholeWord(wholeWord)
{
    for (const auto &entry : entries) {
        if (!entry.first.isEmpty())
            m_entries.append(entry);
    }
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

bool TextRunReplacer::isBoundary(QChar c)
{
    const char16_t u = c.unicode();
    const bool asciiWord = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    return !asciiWord;
}

qsizetype TextRunReplacer::find(const QString &text, const QList<Piece> &pieces, const QString &placeholder,
                                qsizetype from) const
{
    for (;;) {
        // Case-insensitive search compares code unit by code unit: a match is as long as the placeholder.
        const qsizetype start = text.indexOf(placeholder, from, Qt::CaseInsensitive);
        if (start < 0)
            return -1;
        const qsizetype end = start + placeholder.size();
        from = start + 1;
        if (m_wholeWord && ((start > 0 && !isBoundary(text.at(start - 1)))
                            || (end < text.size() && !isBoundary(text.at(end)))))
            continue;
        bool locked = false;
        qsizetype offset = 0;
        for (const Piece &piece : pieces) {
            const qsizetype pieceEnd = offset + piece.text.size();
            if (piece.locked && offset < end && pieceEnd > start)
                locked = true;
            offset = pieceEnd;
        }
        if (!locked)
            return start;
    }
}

int TextRunReplacer::apply(QList<Piece> &pieces) const
{
    int count = 0;
    qsizetype from = 0;
    for (;;) {
        QString text;
        for (const Piece &piece : std::as_const(pieces))
            text += piece.text;
        // The leftmost match of any entry; the longest where two start at one place (entries are sorted).
        qsizetype start = -1;
        const std::pair<QString, QString> *entry = nullptr;
        for (const auto &candidate : m_entries) {
            const qsizetype at = find(text, pieces, candidate.first, from);
            if (at >= 0 && (start < 0 || at < start)) {
                start = at;
                entry = &candidate;
            }
        }
        if (!entry)
            return count;
        const qsizetype end = start + entry->first.size();

        bool first = true;
        qsizetype offset = 0;
        for (Piece &piece : pieces) {
            const qsizetype pieceStart = offset;
            const qsizetype pieceEnd = offset + piece.text.size();
            offset = pieceEnd;
            if (pieceEnd <= start || pieceStart >= end)
                continue;
            const qsizetype cutFrom = std::max(start, pieceStart) - pieceStart;
            const qsizetype cutTo = std::min(end, pieceEnd) - pieceStart;
            // The piece where the match starts carries the value, keeping that run's formatting.
            piece.text = piece.text.left(cutFrom) + (first ? entry->second : QString()) + piece.text.mid(cutTo);
            first = false;
        }
        ++count;
        from = start + entry->second.size();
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
