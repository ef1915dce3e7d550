// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace pelk::db::detail {

// One lexical piece of SQL text, as far as this layer needs to know: enough to find statement ends,
// $k markers and the clauses of a SELECT without being fooled by quotes and comments. The pieces
// joined give the text back unchanged. A piece is a view into the text it was read from: a statement
// is cut into thousands of them while the definitions load, and no piece outlives its text.
struct SqlToken
{
    enum Kind {
        Space,
        Comment,      // -- to the line end, or /* ... */
        Word,         // a bare identifier or keyword
        QuotedName,   // "identifier" ("" inside)
        String,       // 'text' ('' inside)
        DollarString, // $tag$ ... $tag$ (PostgreSQL)
        Number,
        Marker,       // $k
        Semicolon,
        Punct,        // any other character
    };

    Kind kind = Punct;
    QStringView text;
    qint32 marker = 0; // k of a Marker

    template<typename Text> // QStringView or QLatin1String
    bool isWord(Text word) const
    {
        return kind == Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isPunct(QChar c) const { return kind == Punct && text.size() == 1 && text.front() == c; }
    bool isBlank() const { return kind == Space || kind == Comment; }
};

// Throws pelk::Error (-1) for an unterminated quote, comment or dollar-quoted string.
PELK_DB_EXPORT QList<SqlToken> tokenizeSql(const QString &text);
// The pieces would point into a text that is gone.
QList<SqlToken> tokenizeSql(QString &&text) = delete;

// An identifier in double quotes, inner quotes doubled.
PELK_DB_EXPORT QString quoteIdentifier(const QString &name);

} // namespace pelk::db::detail
