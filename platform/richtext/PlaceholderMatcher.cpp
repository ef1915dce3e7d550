// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceholderMatcher.h"

#include <algorithm>

namespace pelk::richtext {

// Searches a text for placeholders by trying the entries, sorted here by falling length, at each
// position. matches does the searching and replaceAll builds the new text from its result; callers
// with their own output can use the matches directly.
PlaceholderMatcher::PlaceholderMatcher(const QList<std::pair<QString, QString>> &entries, bool wholeWord)
    : m_wholeWord(wholeWord)
{
    for (const auto &entry : entries) {
        if (!entry.first.isEmpty())
            m_entries.append(entry);
    }
    // The stable sort keeps entries of equal length in the order given, which decides between
    // duplicates.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

bool PlaceholderMatcher::isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

QList<PlaceholderMatcher::Match> PlaceholderMatcher::matches(
    const QString &text, const std::function<bool(qsizetype, qsizetype)> &rejected) const
{
    QList<Match> out;
    if (m_entries.isEmpty())
        return out;
    qsizetype at = 0;
    while (at < text.size()) {
        bool found = false;
        for (const auto &[placeholder, value] : m_entries) {
            const qsizetype end = at + placeholder.size();
            if (end > text.size()
                || QStringView(text).mid(at, placeholder.size()).compare(placeholder, Qt::CaseInsensitive) != 0)
                continue;
            // "NAME" is not found in "NAME_2", but it is in "NAME,". A refusal here or by rejected
            // moves on to the next entry, so a shorter placeholder can still match at the same
            // place.
            if (m_wholeWord && ((at > 0 && isWordCharacter(text.at(at - 1)))
                                || (end < text.size() && isWordCharacter(text.at(end)))))
                continue;
            if (rejected && rejected(at, end))
                continue;
            out.append(Match{at, placeholder.size(), value});
            // Going on behind the match keeps matches from overlapping.
            at = end;
            found = true;
            break;
        }
        if (!found)
            ++at;
    }
    return out;
}

QString PlaceholderMatcher::replaceAll(const QString &text, int *count) const
{
    const QList<Match> found = matches(text);
    QString out;
    qsizetype at = 0;
    for (const Match &match : found) {
        // Copies the text between the last match and this one; the values are added to the output
        // only and are not searched.
        out += QStringView(text).mid(at, match.start - at);
        out += match.value;
        at = match.start + match.length;
    }
    out += QStringView(text).mid(at);
    if (count)
        *count = int(found.size());
    return out;
}

} // namespace pelk::richtext
