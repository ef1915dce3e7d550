// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkRichTextExport.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <utility>

namespace pelk::richtext {

// Finds the placeholders of a list in a text in one pass from left to right, ignoring letter case: where
// two start at one place the longer wins (the earlier entry when equally long), and the text after a
// match is searched on, so a value never takes part in a match. With whole words, the characters before
// and after a match must be no ASCII letter, digit or "_" (CJK characters and punctuation are
// boundaries). Empty placeholders match nothing.
class PELK_RICH_TEXT_EXPORT PlaceholderMatcher
{
public:
    struct Match
    {
        qsizetype start = 0;
        qsizetype length = 0;
        QString value;
    };

    // (placeholder, value) pairs.
    PlaceholderMatcher(const QList<std::pair<QString, QString>> &entries, bool wholeWord);

    // Matches in text order; a candidate that rejected(start, end) refuses is passed over.
    QList<Match> matches(const QString &text,
                         const std::function<bool(qsizetype, qsizetype)> &rejected = {}) const;
    // text with every match replaced by its value; *count receives the number of replacements.
    QString replaceAll(const QString &text, int *count = nullptr) const;

    static bool isWordCharacter(QChar c);

private:
    QList<std::pair<QString, QString>> m_entries; // longest placeholder first
    bool m_wholeWord;
};

} // namespace pelk::richtext
