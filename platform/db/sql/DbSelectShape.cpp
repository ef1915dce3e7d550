// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbSelectShape.h"

#include "SqlTokenizer.h"

#include "PelkError.h"

#include <QtCore/QHash>

namespace pelk::db {

using detail::SqlToken;

namespace {

// Keywords that, outside parentheses, would make the statement more than a plain filter of one table.
bool isRefusedClause(const SqlToken &t)
{
    // SELECT and FROM stand here so that a second query outside parentheses is refused. name()
    // consults the list too: a bare column called limit is refused, "limit" in double quotes is
    // taken.
    static const char *const words[] = {"GROUP", "HAVING", "LIMIT", "OFFSET", "UNION", "INTERSECT", "EXCEPT",
                                        "WINDOW", "FETCH", "FOR", "INTO", "RETURNING", "SELECT", "FROM"};
    for (const char *w : words) {
        if (t.isWord(QLatin1String(w)))
            return true;
    }
    return false;
}

// Walks the tokens once, left to right. Between calls m_pos rests on a non-blank token or the end;
// the constructor and next() see to that. clause() steps by itself because it has to keep the
// spacing. The first mismatch throws, possibly with the output arguments partly filled.
class Parser
{
public:
    // The tokens are views into statement.text and m_statement is a reference, so the statement
    // has to outlive the parser.
    explicit Parser(const Statement &statement)
        : m_statement(statement), m_tokens(detail::tokenizeSql(statement.text))
    {
        skipBlanks();
    }

    void parse(QString &table, QStringList &columns, QString &condition, QVariantList &values)
    {
        expectWord("SELECT");
        // name() would take either word as a column: "SELECT DISTINCT a" would be reported at a,
        // and "SELECT ALL FROM t" would pass.
        if (peek().isWord(u"DISTINCT") || peek().isWord(u"ALL"))
            fail(u'"' + peek().text + u'"');
        if (peek().isPunct(u'*')) {
            next();
        } else {
            for (;;) {
                columns.append(name("a column name"));
                if (!peek().isPunct(u','))
                    break;
                next();
            }
        }
        expectWord("FROM");
        table = name("the table name");
        // One dot is taken. In a.b.c the second dot is left over and refused by the check for the
        // end below.
        if (peek().isPunct(u'.')) {
            next();
            table += u'.' + name("the table name");
        }
        if (peek().isWord(u"WHERE")) {
            next();
            condition = clause(true, values);
            // A WHERE followed by nothing but comments also comes back empty. Let through, it
            // would read as no condition at all, and a write meant for some rows would look like
            // one for the whole table.
            if (condition.isEmpty())
                fail(QStringLiteral("an empty WHERE condition"));
        }
        if (peek().isWord(u"ORDER")) {
            next();
            // The ORDER BY part is read to find its end and to refuse words such as LIMIT. Its
            // values land in a list that is dropped, so they never shift the condition's
            // numbering.
            QVariantList ignored;
            clause(false, ignored);
        }
        while (peek().kind == SqlToken::Semicolon)
            next();
        // An alias ends up here, as x does in "FROM t x", and so does a second statement after the
        // semicolon.
        if (!atEnd())
            fail(u'"' + peek().text + QStringLiteral("\" after the table or condition"));
    }

private:
    bool atEnd() const { return m_pos >= m_tokens.size(); }

    const SqlToken &peek() const
    {
        // A default token is punctuation with empty text, so isWord() and isPunct() are false for
        // it and callers may peek at the end without asking first.
        static const SqlToken none;
        return atEnd() ? none : m_tokens[m_pos];
    }

    const SqlToken &next()
    {
        const SqlToken &t = m_tokens[m_pos++];
        skipBlanks();
        return t;
    }

    void skipBlanks()
    {
        while (!atEnd() && m_tokens[m_pos].isBlank())
            ++m_pos;
    }

    // The next non-blank token after the current one.
    const SqlToken *lookAhead() const
    {
        for (qsizetype i = m_pos + 1; i < m_tokens.size(); ++i) {
            if (!m_tokens[i].isBlank())
                return &m_tokens[i];
        }
        return nullptr;
    }

    [[noreturn]] void fail(const QString &what) const
    {
        throw Error(ErrorNumber::Internal,
                    QStringLiteral("Invalid write statement - expected a single-table \"SELECT columns FROM table "
                                   "[WHERE condition]\", found ")
                        + what + QStringLiteral(": ") + m_statement.text);
    }

    QString found() const
    {
        return atEnd() ? QStringLiteral("the end of the statement") : u'"' + peek().text + u'"';
    }

    void expectWord(const char *word)
    {
        if (!peek().isWord(QLatin1String(word)))
            fail(found());
        next();
    }

    QString name(const char *what)
    {
        const SqlToken &t = peek();
        // WHERE and ORDER are tested here and not in the refused list, because clause() has to let
        // a column called order through when no BY follows.
        const bool bare = t.kind == SqlToken::Word && !isRefusedClause(t) && !t.isWord(u"WHERE") && !t.isWord(u"ORDER");
        if (!bare && t.kind != SqlToken::QuotedName)
            fail(found() + QStringLiteral(" for ") + QLatin1String(what));
        return next().text.toString();
    }

    // The text of a WHERE condition (or of an ignored ORDER BY) up to ORDER BY, ";" or the end, spacing
    // kept, comments dropped, the markers renumbered in order of first use.
    QString clause(bool isCondition, QVariantList &values)
    {
        QString text;
        QHash<qint32, qint32> renumbered;
        qint32 depth = 0;
        while (!atEnd()) {
            const SqlToken &t = m_tokens[m_pos];
            if (t.kind == SqlToken::Semicolon)
                break;
            if (t.isPunct(u'('))
                ++depth;
            else if (t.isPunct(u')') && --depth < 0)
                fail(QStringLiteral("an unbalanced \")\""));
            // Only the outer level is tested, so id IN (SELECT id FROM other LIMIT 5) passes
            // untouched.
            if (depth == 0) {
                const SqlToken *after = lookAhead();
                if (isCondition && t.isWord(u"ORDER") && after && after->isWord(u"BY"))
                    break;
                if (isRefusedClause(t))
                    fail(u'"' + t.text + u'"');
            }
            ++m_pos;
            if (t.kind == SqlToken::Comment) {
                text += u' ';
            } else if (t.kind == SqlToken::Marker) {
                // Markers count from 1. Digits too large for an int were read as 0 and are refused
                // here as well.
                if (t.marker < 1 || t.marker > m_statement.values.size())
                    throw Error(ErrorNumber::Internal,
                                QStringLiteral("Invalid write statement - no value for $%1: ").arg(t.marker)
                                    + m_statement.text);
                // With the values x, y and the condition a = $2 OR b = $1 OR c = $2, the text
                // becomes a = $1 OR b = $2 OR c = $1 and the values y, x.
                if (!renumbered.contains(t.marker)) {
                    renumbered.insert(t.marker, qint32(values.size()) + 1);
                    values.append(m_statement.values[t.marker - 1]);
                }
                text += u'$' + QString::number(renumbered.value(t.marker));
            } else {
                text += t.text;
            }
        }
        if (depth != 0)
            fail(QStringLiteral("an unbalanced \"(\""));
        skipBlanks();
        return text.trimmed();
    }

    const Statement &m_statement;
    QList<SqlToken> m_tokens;
    qsizetype m_pos = 0;
};

} // namespace

SelectShape SelectShape::parse(const Statement &statement)
{
    SelectShape shape;
    Parser(statement).parse(shape.m_table, shape.m_columns, shape.m_condition, shape.m_values);
    return shape;
}

// Cuts the condition into tokens again so that a $1 inside a string literal is left alone. The
// markers already run from 1: with firstMarker 4, $1 becomes $4 and $3 becomes $6. The values keep
// their order, to be bound after the statement's own.
QString SelectShape::conditionText(qint32 firstMarker) const
{
    QString text;
    for (const SqlToken &t : detail::tokenizeSql(m_condition)) {
        if (t.kind == SqlToken::Marker)
            text += u'$' + QString::number(t.marker + firstMarker - 1);
        else
            text += t.text;
    }
    return text;
}

// The shape's condition is left out, so the statement has no markers and needs no values.
Statement SelectShape::describeStatement() const
{
    const QString columns = m_columns.isEmpty() ? QStringLiteral("*") : m_columns.join(QStringLiteral(", "));
    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + m_table + QStringLiteral(" WHERE 1=0"), {}};
}

Statement SelectShape::countStatement() const
{
    QString text = QStringLiteral("SELECT COUNT(*) FROM ") + m_table;
    if (hasCondition())
        text += QStringLiteral(" WHERE ") + m_condition;
    return {text, m_values};
}

} // namespace pelk::db
