// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeStatementScanner.h"

#include "PelkError.h"
#include "PelkName.h"
#include "SqlTokenizer.h"

#include <algorithm>
#include <span>

using pelk::db::detail::SqlToken;

namespace {

// Finds the %name% placeholders of listed names in SQL text and throws when one stands where a
// value does not belong. AddName fills the list first. Scan then walks the text character by
// character, stepping over literals, quoted identifiers, comments and dollar-quoted strings as
// wholes, and returns the placeholders it accepts. CheckClauses takes that result with the same
// text, splits the text into tokens and checks the clauses around them. The list of names is the
// only state, and a placeholder refers to it by position.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// A position outside the text gives a null character, which is no letter, digit or quote, so
// callers may look one or two places back or ahead without testing bounds.
QChar at(const QString &text, qsizetype pos)
{
    return pos >= 0 && pos < text.size() ? text.at(pos) : QChar();
}

QString placeholder(const QString &name)
{
    return u'%' + name + u'%';
}

// For a listed placeholder standing in the wrong place; invalid is for a statement that is wrong
// whatever placeholders it holds. Both throw, so a check stops at the first fault.
[[noreturn]] void refuse(const QString &param, const QString &name, const QString &reason)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Unsafe placeholder in parameter \"") + param
                                                       + QStringLiteral("\" - ") + placeholder(name) + u' '
                                                       + reason + u'.');
}

[[noreturn]] void invalid(const QString &param, const QString &reason)
{
    throw pelk::Error(pelk::ErrorNumber::Internal,
                      QStringLiteral("Invalid statement in parameter \"") + param + QStringLiteral("\" - ") + reason
                          + u'.');
}

// The words the clause check looks for, their lengths known when compiling: a word written out at
// each look was counted again for every token looked at, most of the check's own work.
constexpr QStringView kOrder = u"ORDER";
constexpr QStringView kBy = u"BY";
constexpr QStringView kLike = u"LIKE";
constexpr QStringView kIlike = u"ILIKE";
constexpr QStringView kEscape = u"ESCAPE";
constexpr QStringView kDelete = u"DELETE";
constexpr QStringView kFrom = u"FROM";
constexpr QStringView kUpdate = u"UPDATE";
constexpr QStringView kWhere = u"WHERE";
// Words that end the sort list at its own depth, so "ORDER BY a LIMIT %n%" is accepted. ROWS,
// RANGE and GROUPS start the frame of a window, as in "OVER (ORDER BY a ROWS ...)".
constexpr QStringView kOrderByEnds[] = {u"LIMIT", u"OFFSET", u"FETCH", u"FOR", u"UNION", u"INTERSECT",
                                        u"EXCEPT", u"WINDOW", u"ROWS", u"RANGE", u"GROUPS"};
// Words that cannot continue a pattern. ESCAPE has to be among them, because CheckClauses looks
// for it at the very piece where the pattern ended.
constexpr QStringView kPatternEnds[] = {
    u"ESCAPE", u"AND", u"OR", u"NOT", u"IS", u"IN", u"BETWEEN", u"LIKE", u"ILIKE", u"THEN", u"WHEN", u"ELSE",
    u"END", u"AS", u"ASC", u"DESC", u"COLLATE", u"FROM", u"WHERE", u"GROUP", u"ORDER", u"HAVING", u"LIMIT",
    u"OFFSET", u"UNION", u"INTERSECT", u"EXCEPT", u"ON", u"JOIN", u"USING", u"RETURNING", u"SELECT", u"SET",
    u"VALUES", u"FOR", u"FETCH", u"WINDOW"};
constexpr QStringView kPatternEscapers[] = {u"pelk_like_escape", u"pelk_like_wild"};

// A token of a statement other than space and comment, where it starts, and its parenthesis depth:
// "(" and ")" stand at the depth outside them, so a clause ends where the depth drops below its own.
struct Piece
{
    // Points into the token list given to Clauses, which must stay alive and unchanged as long as
    // the pieces are used.
    const SqlToken *token = nullptr;
    qsizetype start = 0;
    qint32 depth = 0;
    // Set on the placeholder's first token only, so one made of several tokens is met once;
    // inPlaceholder is set on all of them.
    qint32 placeholder = -1; // the placeholder (index into Scan's list) that starts here
    bool inPlaceholder = false;
};

// The statement's tokens without space and comments, each with position, depth and placeholder,
// and the questions CheckClauses asks about them by index. at() needs a valid index, while isWord,
// isWordOf and isPunct answer false outside the list.
class Clauses
{
public:
    Clauses(const QList<SqlToken> &tokens, const QList<PdaeStatementScanner::Placeholder> &found)
    {
        qsizetype offset = 0;
        qint32 depth = 0;
        m_pieces.reserve(tokens.size());
        for (const SqlToken &t : tokens) {
            if (!t.isBlank()) {
                // ")" lowers the depth before its piece is made and "(" raises it afterwards: in
                // "a (b) c" both parentheses stand at 0 and b at 1.
                if (t.isPunct(u')'))
                    --depth;
                Piece piece;
                piece.token = &t;
                piece.start = offset;
                piece.depth = depth;
                m_pieces.append(piece);
                if (t.isPunct(u'('))
                    ++depth;
            }
            // Blank tokens count here although they get no piece; without them the sum would fall
            // behind the positions that Scan reports.
            offset += t.text.size();
        }
        // Both lists run in the text's order and placeholders do not overlap: one walk pairs them.
        qint32 k = 0;
        for (Piece &p : m_pieces) {
            // Passes the placeholders that end at or before this piece: one with Start 10 and
            // Length 6 covers 10 to 15, so a piece at 16 moves on to the next.
            while (k < found.size() && found.at(k).Start + found.at(k).Length <= p.start)
                ++k;
            if (k < found.size() && p.start >= found.at(k).Start) {
                p.inPlaceholder = true;
                // A quoted placeholder is counted from its opening quote, so its string token
                // starts exactly at Start.
                if (p.start == found.at(k).Start)
                    p.placeholder = k;
            }
        }
    }

    qint32 size() const { return qint32(m_pieces.size()); }
    const Piece &at(qint32 i) const { return m_pieces.at(i); }

    // A keyword, not the name inside a bare placeholder; ASCII case ignored.
    bool isWord(qint32 i, QStringView word) const
    {
        // The length is compared before the text because that is the cheaper test.
        return i >= 0 && i < size() && !at(i).inPlaceholder && at(i).token->kind == SqlToken::Word
               && at(i).token->text.size() == word.size() && pelk::name::sameText(at(i).token->text, word);
    }
    bool isWordOf(qint32 i, std::span<const QStringView> words) const
    {
        for (const QStringView word : words) {
            if (isWord(i, word))
                return true;
        }
        return false;
    }
    bool isPunct(qint32 i, QChar c) const { return i >= 0 && i < size() && at(i).token->isPunct(c); }
    // i must not be negative, unlike in isPunct; a caller asking about the piece before has to
    // test for 0 first.
    bool isSemicolon(qint32 i) const { return i < size() && at(i).token->kind == SqlToken::Semicolon; }

    // Whether the clause that started at depth ends at piece i: its parenthesis closed, the statement
    // ended, or one of the words that start the next clause stands at its own depth.
    bool endsAt(qint32 i, qint32 depth, std::span<const QStringView> next, bool commaEnds) const
    {
        // The end of the list is tested first since at() needs a valid index. In "(SELECT a ORDER
        // BY b) c" the ")" stands at 0 and the clause at 1, so the clause ends there.
        if (i >= size() || at(i).depth < depth)
            return true;
        // Equal depth is required, so the comma in "f(a, b)" or a LIMIT inside a subquery does not
        // end the clause around it.
        return at(i).depth == depth && (isSemicolon(i) || (commaEnds && isPunct(i, u',')) || isWordOf(i, next));
    }

private:
    QList<Piece> m_pieces;
};

} // namespace

void PdaeStatementScanner::AddName(const QString &sName, Role eRole)
{
    // The text with its percent signs is built once here, since WholeMatch and FirstContained
    // compare with it again and again. Duplicates and empty names are accepted: the searches
    // return the first match and pass over empty names.
    m_names.append({sName, eRole, placeholder(sName)});
}

QString PdaeStatementScanner::Name(qint32 nNameIndex) const
{
    // The index must be a position in the list, such as a placeholder's NameIndex; the -1 of a
    // search without a match must not be passed.
    return m_names.at(nNameIndex).name;
}

PdaeStatementScanner::Role PdaeStatementScanner::NameRole(qint32 nNameIndex) const
{
    return m_names.at(nNameIndex).role;
}

qint32 PdaeStatementScanner::MatchAt(const QString &sText, qsizetype nPos) const
{
    const QStringView rest = QStringView(sText).mid(nPos);
    for (qint32 i = 0; i < m_names.size(); ++i) {
        const QString &name = m_names.at(i).name;
        // The size is tested first because the last comparison reads the closing "%": for the name
        // "id" at least four characters must be left, and that "%" is at 3. Upper and lower case
        // differ.
        if (!name.isEmpty() && rest.size() >= name.size() + 2 && rest.startsWith(u'%')
            && rest.mid(1, name.size()) == name && rest.at(name.size() + 1) == u'%')
            return i;
    }
    return -1;
}

qint32 PdaeStatementScanner::WholeMatch(const QString &sText) const
{
    if (!sText.startsWith(u'%'))
        return -1;
    for (qint32 i = 0; i < m_names.size(); ++i) {
        // Equality, not containment: "%id%" alone matches, while "%id%x" gives -1 and is left to
        // FirstContained.
        if (!m_names.at(i).name.isEmpty() && sText == m_names.at(i).placeholder)
            return i;
    }
    return -1;
}

qint32 PdaeStatementScanner::FirstContained(const QString &sText) const
{
    if (!sText.contains(u'%'))
        return -1;
    for (qint32 i = 0; i < m_names.size(); ++i) {
        // Any position counts, so "a%id%b" gives the index of id, while a pattern such as "a%"
        // that holds no listed name gives -1. With several names inside, the first of the list is
        // returned, not the first of the text.
        if (!m_names.at(i).name.isEmpty() && sText.contains(m_names.at(i).placeholder))
            return i;
    }
    return -1;
}

// Each branch recognises one construct at i, handles it whole and moves i behind it, so a quote
// inside a comment or two dashes inside a literal start nothing. The placeholders therefore come
// out in text order and without overlap, which the pairing in Clauses relies on.
QList<PdaeStatementScanner::Placeholder> PdaeStatementScanner::Scan(const QString &sParamName, const QString &sText,
                                                                    bool bParentRefs) const
{
    QList<Placeholder> found;
    const qsizetype n = sText.size();
    qsizetype i = 0;

    // Content that may hold no placeholder of a listed name at all.
    auto noneInside = [&](const QString &content, const QString &where) {
        const qint32 k = FirstContained(content);
        if (k >= 0)
            refuse(sParamName, m_names.at(k).name, where);
    };

    while (i < n) {
        const QChar c = sText.at(i);
        const QChar next = at(sText, i + 1);

        if (c == u'\'') {
            // A letter before the quote makes a prefixed literal (E'', N'', X''); E'' reads backslash escapes.
            const bool prefixed = isNameChar(at(sText, i - 1));
            // The E must be a word by itself: in E'a\'b' the backslash keeps the literal open,
            // while an "e" that ends a longer name changes nothing.
            const bool escapes = prefixed && (at(sText, i - 1) == u'E' || at(sText, i - 1) == u'e')
                                 && !isNameChar(at(sText, i - 2));
            QString content;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    invalid(sParamName, QStringLiteral("unterminated string literal"));
                const QChar d = sText.at(j);
                if (escapes && d == u'\\' && j + 1 < n) {
                    // The escaped character goes in without its backslash and j passes both, so an
                    // escaped quote does not end the literal.
                    content += sText.at(j + 1);
                    j += 2;
                } else if (d == u'\'' && at(sText, j + 1) == u'\'') {
                    // A doubled quote stands for one in the value: 'a''b' gives a'b as content.
                    content += d;
                    j += 2;
                } else if (d == u'\'') {
                    break;
                } else {
                    content += d;
                    ++j;
                }
            }
            const qsizetype end = j + 1;
            // Only a plain literal may be a placeholder; behind a prefix even one that holds
            // nothing else is refused.
            if (!prefixed) {
                const qint32 k = WholeMatch(content);
                if (k >= 0) {
                    if (m_names.at(k).role == ParentRole && !bParentRefs)
                        refuse(sParamName, m_names.at(k).name,
                               QStringLiteral("refers to the parent record, which only \"csql\" statements may do"));
                    // The quotes belong to the placeholder: '%id%' at position 10 gives start 10
                    // and length 6. The last value is true for the quoted form and false for the
                    // bare one.
                    found.append({i, end - i, k, true});
                    i = end;
                    continue;
                }
                noneInside(content, QStringLiteral("stands inside a longer string literal (a value stands alone as "
                                                   "'%name%'; for a pattern write '%' || pelk_like_escape('%name%') "
                                                   "|| '%' ESCAPE '\\')"));
            } else {
                noneInside(content, QStringLiteral("stands inside a prefixed or escape string literal"));
            }
            i = end;
            continue;
        }

        if (c == u'"' || c == u'`') {
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    invalid(sParamName, QStringLiteral("unterminated quoted identifier"));
                // A doubled quote character belongs to the identifier, so both are passed; only a
                // single one closes it.
                if (sText.at(j) == c && at(sText, j + 1) == c)
                    j += 2;
                else if (sText.at(j) == c)
                    break;
                else
                    ++j;
            }
            noneInside(sText.mid(i, j + 1 - i), QStringLiteral("stands inside a quoted identifier"));
            i = j + 1;
            continue;
        }

        if (c == u'-' && next == u'-') {
            qsizetype j = sText.indexOf(u'\n', i);
            // A comment on the last line ends with the text. Otherwise the line feed is left for
            // the main loop, which passes it as an ordinary character.
            if (j < 0)
                j = n;
            noneInside(sText.mid(i, j - i), QStringLiteral("stands inside a comment"));
            i = j;
            continue;
        }

        if (c == u'/' && next == u'*') {
            const qsizetype j = sText.indexOf(QStringLiteral("*/"), i + 2);
            if (j < 0)
                invalid(sParamName, QStringLiteral("unterminated comment"));
            // One backend nests block comments and the other does not: the end would be read differently.
            if (sText.indexOf(QStringLiteral("/*"), i + 2) >= 0 && sText.indexOf(QStringLiteral("/*"), i + 2) < j)
                invalid(sParamName, QStringLiteral("nested block comment"));
            noneInside(sText.mid(i, j + 2 - i), QStringLiteral("stands inside a comment"));
            i = j + 2;
            continue;
        }

        // A "$" behind a name character belongs to that name, as in "a$b", and starts neither a
        // marker nor a dollar quote.
        if (c == u'$' && !isNameChar(at(sText, i - 1))) {
            if (next.isDigit()) {
                // The digits are gathered for the message only, so that "$12" is reported whole
                // and not as "$1".
                qsizetype j = i + 1;
                while (at(sText, j).isDigit())
                    ++j;
                invalid(sParamName, QStringLiteral("it already holds the marker ") + sText.mid(i, j - i));
            }
            // Looks for the "$" that closes a tag: "$$" finds it at once with an empty tag,
            // "$body$" after four letters.
            qsizetype j = i + 1;
            while (j < n && (sText.at(j).isLetterOrNumber() || sText.at(j) == u'_'))
                ++j;
            if (at(sText, j) == u'$') {
                const QString tag = sText.mid(i, j + 1 - i);
                // The tag holds both dollar signs and must come back exactly, so a "$$" inside a
                // string opened by "$a$" does not end it.
                const qsizetype close = sText.indexOf(tag, j + 1);
                if (close < 0)
                    invalid(sParamName, QStringLiteral("unterminated dollar-quoted string"));
                noneInside(sText.mid(i, close + tag.size() - i), QStringLiteral("stands inside a dollar-quoted string"));
                i = close + tag.size();
                continue;
            }
            ++i;
            continue;
        }

        if (c == u'%') {
            // A "%" that starts no listed name, a modulo sign for instance, gives -1 and is passed
            // like any other character.
            const qint32 k = MatchAt(sText, i);
            if (k >= 0) {
                const Entry &entry = m_names.at(k);
                const qsizetype length = entry.name.size() + 2;
                const QChar before = at(sText, i - 1);
                const QChar after = at(sText, i + length);
                // At either end of the text the neighbour is a null character and passes: with the
                // name "id", "a = %id%" is accepted, while "t.%id%" and "%id%5" are refused.
                if (isNameChar(before) || before == u'.' || isNameChar(after) || after == u'.')
                    refuse(sParamName, entry.name, QStringLiteral("is joined to a name, number or dot"));
                if (entry.role == TextRole)
                    refuse(sParamName, entry.name,
                           QStringLiteral("is a text parameter standing bare; write it as the quoted literal '")
                               + placeholder(entry.name) + u'\'');
                if (entry.role == ParentRole && !bParentRefs)
                    refuse(sParamName, entry.name,
                           QStringLiteral("refers to the parent record, which only \"csql\" statements may do"));
                found.append({i, length, k, false});
                i += length;
                continue;
            }
        }
        ++i;
    }
    return found;
}

// found must be Scan's result for this same text, because its positions are matched with those of
// the tokens. bRunsAsWritten adds the check of DELETE and UPDATE; ORDER BY and LIKE are checked
// either way.
void PdaeStatementScanner::CheckClauses(const QString &sParamName, const QString &sText,
                                        const QList<Placeholder> &found, bool bRunsAsWritten) const
{
    QList<SqlToken> tokens;
    try {
        tokens = pelk::db::detail::tokenizeSql(sText);
    } catch (const pelk::Error &e) {
        // The tokenizer knows nothing of parameters, so its error is raised again with the
        // parameter's name.
        invalid(sParamName, e.description());
    }
    // Every clause checked below starts with one of these words, and ORDER BY and LIKE refuse only a
    // placeholder. Many statements of the definitions give them nothing to look at, and laying out
    // the clauses of those was a good part of the check's work while the definitions load.
    const auto startsAClause = [&](const SqlToken &t) {
        using pelk::name::sameText;
        // 4 to 6 are the lengths of the five words compared below, from LIKE to DELETE and UPDATE;
        // a word of another length added there needs this range widened.
        if (t.kind != SqlToken::Word || t.text.size() < 4 || t.text.size() > 6)
            return false;
        return (!found.isEmpty() && (sameText(t.text, kOrder) || sameText(t.text, kLike) || sameText(t.text, kIlike)))
               || (bRunsAsWritten && (sameText(t.text, kDelete) || sameText(t.text, kUpdate)));
    };
    if (std::none_of(tokens.cbegin(), tokens.cend(), startsAClause))
        return;
    const Clauses c(tokens, found);
    const auto nameOf = [&](qint32 k) { return m_names.at(found.at(k).NameIndex).name; };

    for (qint32 i = 0; i < c.size(); ++i) {
        // Every clause looked for starts with a keyword.
        if (c.at(i).token->kind != SqlToken::Word)
            continue;
        if (c.isWord(i, kOrder) && c.isWord(i + 1, kBy)) {
            const qint32 depth = c.at(i).depth;
            // Deeper pieces are looked at too, so a placeholder inside a function call, as in
            // "ORDER BY coalesce(%a%, b)", is refused like one standing directly in the list.
            for (qint32 j = i + 2; !c.endsAt(j, depth, kOrderByEnds, false); ++j) {
                if (c.at(j).placeholder >= 0)
                    refuse(sParamName, nameOf(c.at(j).placeholder),
                           QStringLiteral("stands in an ORDER BY clause, where a bound value sorts by a constant"));
            }
        }

        if (c.isWord(i, kLike) || c.isWord(i, kIlike)) {
            const qint32 depth = c.at(i).depth;
            // Per parenthesis open in the pattern: whether it holds the argument of an escaping function.
            QList<bool> escaping;
            // First placeholder accepted in this pattern, kept for the ESCAPE check after the
            // loop; -1 means the pattern holds none.
            qint32 first = -1;
            qint32 j = i + 1;
            for (; !c.endsAt(j, depth, kPatternEnds, true); ++j) {
                if (c.isPunct(j, u'(')) {
                    // A grouping parenthesis or another function adds false. In
                    // "pelk_like_escape(lower('%id%'))" the list reads true, false at the
                    // placeholder, and the one true is enough to accept it.
                    escaping.append(c.isWordOf(j - 1, kPatternEscapers));
                } else if (c.isPunct(j, u')')) {
                    // Meets only parentheses opened inside the pattern: one closing around the
                    // whole clause has a lower depth and ends the loop.
                    if (!escaping.isEmpty())
                        escaping.removeLast();
                } else if (c.at(j).placeholder >= 0) {
                    if (!escaping.contains(true))
                        refuse(sParamName, nameOf(c.at(j).placeholder),
                               QStringLiteral("stands in a LIKE pattern without passing through pelk_like_escape "
                                              "or pelk_like_wild, so its own \"%\" and \"_\" would match anything"));
                    if (first < 0)
                        first = c.at(j).placeholder;
                }
            }
            // j is the piece where the pattern ended, so ESCAPE has to follow directly, and behind
            // it a literal of exactly three characters: quote, backslash, quote.
            const bool escaped = c.isWord(j, kEscape) && j + 1 < c.size()
                                 && c.at(j + 1).token->kind == SqlToken::String
                                 && c.at(j + 1).token->text == u"'\\'";
            // A pattern without placeholders may do without ESCAPE.
            if (first >= 0 && !escaped)
                refuse(sParamName, nameOf(first),
                       QStringLiteral("stands in a LIKE pattern that does not end with ESCAPE '\\'"));
        }

        if (!bRunsAsWritten)
            continue;
        // The statement's own DELETE and UPDATE, not "ON DELETE", "FOR UPDATE" or "DO UPDATE".
        const bool deletes = c.isWord(i, kDelete) && c.isWord(i + 1, kFrom);
        // The places allowed before it cover "WITH a AS (UPDATE ..." by the opening parenthesis
        // and "WITH a AS (...) UPDATE b" by the closing one.
        const bool updates = c.isWord(i, kUpdate)
                             && (i == 0 || c.isSemicolon(i - 1) || c.isPunct(i - 1, u'(') || c.isPunct(i - 1, u')'));
        if (deletes || updates) {
            const qint32 depth = c.at(i).depth;
            bool where = false;
            // No word ends this search, only a semicolon or a closing parenthesis. The WHERE must
            // stand at the statement's own depth: in "DELETE FROM a USING (SELECT b FROM c WHERE d
            // = 1) e" the inner one is a level deeper and does not count.
            for (qint32 j = i + 1; !c.endsAt(j, depth, {}, false); ++j)
                where = where || (c.at(j).depth == depth && c.isWord(j, kWhere));
            if (!where)
                invalid(sParamName, (deletes ? QStringLiteral("DELETE") : QStringLiteral("UPDATE"))
                                        + QStringLiteral(" without a WHERE clause changes every row"));
        }
    }
}
