// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqlTokenizer.h"

#include "PelkError.h"

namespace pelk::db::detail {

namespace {

// Cuts SQL text into consecutive pieces, choosing the kind by a piece's first characters and then
// running to its end. The next piece starts where the last one ended, so no character is lost. A
// quote, block comment or $tag$ that never closes throws through unterminated(); a character with
// no meaning here becomes punctuation. quoteIdentifier() goes the other way and writes a name that
// quotedEnd() reads back as one piece.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() > 127;
}

// Digits and $ count only after the first character, so a$1 is one word and holds no marker.
bool isWordPart(QChar c)
{
    return isWordStart(c) || c.isDigit() || c == u'$';
}

[[noreturn]] void unterminated(const char *what, const QString &text)
{
    throw Error(ErrorNumber::Internal, QStringLiteral("Invalid SQL - unterminated %1: ").arg(QLatin1String(what)) + text);
}

// End (exclusive) of a piece quoted by q, where a doubled q stands for itself.
qsizetype quotedEnd(const QString &text, qsizetype start, QChar q, const char *what)
{
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text[i] == q) {
            // In 'it''s' the pair at 3 and 4 is stepped over, and the quote at 6 ends the piece
            // with 7.
            if (i + 1 < text.size() && text[i + 1] == q) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    unterminated(what, text);
}

} // namespace

QList<SqlToken> tokenizeSql(const QString &text)
{
    QList<SqlToken> tokens;
    const qsizetype n = text.size();
    // About one piece for every four characters in the definitions' statements.
    tokens.reserve(n / 4 + 1);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        SqlToken token;
        qsizetype end = i + 1;
        if (c.isSpace()) {
            token.kind = SqlToken::Space;
            while (end < n && text[end].isSpace())
                ++end;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            token.kind = SqlToken::Comment;
            // The line end stays outside the comment and becomes part of the next space; a comment
            // on the last line runs to the end of the text.
            end = text.indexOf(u'\n', i);
            end = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            token.kind = SqlToken::Comment;
            end = text.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                unterminated("comment", text);
            end += 2;
        } else if (c == u'\'') {
            token.kind = SqlToken::String;
            end = quotedEnd(text, i, u'\'', "string");
        } else if (c == u'"') {
            token.kind = SqlToken::QuotedName;
            end = quotedEnd(text, i, u'"', "quoted name");
        } else if (c == u'$' && i + 1 < n && text[i + 1].isDigit()) {
            token.kind = SqlToken::Marker;
            while (end < n && text[end].isDigit())
                ++end;
            // The view leaves out the $ and covers the digits alone.
            token.marker = QStringView(text).mid(i + 1, end - i - 1).toInt();
        } else if (c == u'$') {
            // $tag$ opens a dollar-quoted string that the same $tag$ closes; a lone $ is punctuation.
            qsizetype t = i + 1;
            // A digit right after the $ was taken as a marker above, so a tag cannot begin with
            // one. The tag may be empty: in $$a$$ it is $$, found again at 3, and the piece ends
            // at 5.
            while (t < n && (text[t].isLetterOrNumber() || text[t] == u'_'))
                ++t;
            if (t < n && text[t] == u'$') {
                const QString tag = text.mid(i, t - i + 1);
                const qsizetype close = text.indexOf(tag, t + 1);
                if (close < 0)
                    unterminated("dollar-quoted string", text);
                token.kind = SqlToken::DollarString;
                end = close + tag.size();
            } else {
                token.kind = SqlToken::Punct;
            }
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text[i + 1].isDigit())) {
            token.kind = SqlToken::Number;
            while (end < n && (text[end].isDigit() || text[end] == u'.'))
                ++end;
            // The e belongs to the number only when a digit follows it, directly or after a sign:
            // 1e-5 is one number, 1em is the number 1 and the word em.
            if (end < n && (text[end] == u'e' || text[end] == u'E')) {
                qsizetype e = end + 1;
                if (e < n && (text[e] == u'+' || text[e] == u'-'))
                    ++e;
                if (e < n && text[e].isDigit()) {
                    end = e;
                    while (end < n && text[end].isDigit())
                        ++end;
                }
            }
        } else if (isWordStart(c)) {
            token.kind = SqlToken::Word;
            while (end < n && isWordPart(text[end]))
                ++end;
        } else if (c == u';') {
            token.kind = SqlToken::Semicolon;
        } else {
            token.kind = SqlToken::Punct;
        }
        // Every branch leaves end beyond i, so the piece is never empty and the loop moves on.
        token.text = QStringView(text).mid(i, end - i);
        tokens.append(std::move(token));
        i = end;
    }
    return tokens;
}

QString quoteIdentifier(const QString &name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

} // namespace pelk::db::detail
