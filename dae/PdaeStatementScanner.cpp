// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeStatementScanner.h"

#include "PelkError.h"

namespace {

// Finds the %name% placeholders in an SQL statement and refuses those that stand where a value
// cannot be put. The names are registered first with AddName, each with a role; Scan then walks
// the text once from left to right. String literals, quoted identifiers, comments and
// dollar-quoted strings are consumed whole, so that their content is never read as SQL. The result
// lists the placeholders in text order, and any refusal is thrown as a pelk::Error naming the
// parameter.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Gives the null character outside the text, so the scan can look at neighbours at both ends
// without testing the bounds. Null is no name character, so a text end counts as a separator.
QChar at(const QString &text, qsizetype pos)
{
    return pos >= 0 && pos < text.size() ? text.at(pos) : QChar();
}

QString placeholder(const QString &name)
{
    return u'%' + name + u'%';
}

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

} // namespace

// The order of the calls gives the indexes that Scan reports. When a name is added twice, the
// searches below find the first entry.
void PdaeStatementScanner::AddName(const QString &sName, Role eRole)
{
    m_names.append({sName, eRole});
}

// The index must come from a successful match; the -1 of a failed one is out of range here.
QString PdaeStatementScanner::Name(qint32 nNameIndex) const
{
    return m_names.at(nNameIndex).name;
}

PdaeStatementScanner::Role PdaeStatementScanner::NameRole(qint32 nNameIndex) const
{
    return m_names.at(nNameIndex).role;
}

// Index of the listed name whose placeholder starts exactly at nPos, or -1. The comparison is
// case-sensitive.
qint32 PdaeStatementScanner::MatchAt(const QString &sText, qsizetype nPos) const
{
    const QStringView rest = QStringView(sText).mid(nPos);
    for (qint32 i = 0; i < m_names.size(); ++i) {
        const QString &name = m_names.at(i).name;
        // The 2 stands for the percent signs: "id" needs 4 characters, with the closing sign at
        // offset 3. An empty name is skipped, since it would match "%%".
        if (!name.isEmpty() && rest.size() >= name.size() + 2 && rest.startsWith(u'%')
            && rest.mid(1, name.size()) == name && rest.at(name.size() + 1) == u'%')
            return i;
    }
    return -1;
}

qint32 PdaeStatementScanner::WholeMatch(const QString &sText) const
{
    for (qint32 i = 0; i < m_names.size(); ++i) {
        if (!m_names.at(i).name.isEmpty() && sText == placeholder(m_names.at(i).name))
            return i;
    }
    return -1;
}

// With several names inside, the one registered first is reported, not the one that comes first in
// the text.
qint32 PdaeStatementScanner::FirstContained(const QString &sText) const
{
    for (qint32 i = 0; i < m_names.size(); ++i) {
        if (!m_names.at(i).name.isEmpty() && sText.contains(placeholder(m_names.at(i).name)))
            return i;
    }
    return -1;
}

QList<PdaeStatementScanner::Placeholder> PdaeStatementScanner::Scan(const QString &sParamName, const QString &sText,
                                                                    bool bParentRefs) const
{
    // Each entry holds the start, the length, the name's index and whether the apostrophes belong
    // to the span.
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
            // The E must be the whole prefix: in typeE'x' the letter ends a longer name, and
            // backslashes are then ordinary characters.
            const bool escapes = prefixed && (at(sText, i - 1) == u'E' || at(sText, i - 1) == u'e')
                                 && !isNameChar(at(sText, i - 2));
            QString content;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    invalid(sParamName, QStringLiteral("unterminated string literal"));
                const QChar d = sText.at(j);
                // The character after the backslash is taken as it is, so in E'a\'b' the middle
                // apostrophe does not end the literal and the content reads a'b.
                if (escapes && d == u'\\' && j + 1 < n) {
                    content += sText.at(j + 1);
                    j += 2;
                } else if (d == u'\'' && at(sText, j + 1) == u'\'') {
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
            if (!prefixed) {
                // A literal that is nothing but a placeholder is accepted. For '%id%' the span
                // covers 6 characters, apostrophes included, so whoever replaces it replaces the
                // quotes as well.
                const qint32 k = WholeMatch(content);
                if (k >= 0) {
                    // The role is checked here as for a bare placeholder, but a text parameter
                    // passes, because quoted is the form it needs.
                    if (m_names.at(k).role == ParentRole && !bParentRefs)
                        refuse(sParamName, m_names.at(k).name,
                               QStringLiteral("refers to the parent record, which only \"csql\" statements may do"));
                    found.append({i, end - i, k, true});
                    i = end;
                    continue;
                }
                // Percent signs that form no listed name, as in 'a%', pass unchanged.
                noneInside(content, QStringLiteral("stands inside a longer string literal (a value stands alone as "
                                                   "'%name%'; for a pattern write '%' || '%name%' || '%')"));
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
                // A doubled quote character belongs to the identifier; ending there would turn the
                // rest of it into apparent SQL.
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
            // The line break stays for the main loop. Without one, the comment runs to the end of
            // the text.
            qsizetype j = sText.indexOf(u'\n', i);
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

        // After a name character the dollar sign is part of that name, as in a$1, and starts
        // neither a marker nor a string.
        if (c == u'$' && !isNameChar(at(sText, i - 1))) {
            if (next.isDigit()) {
                qsizetype j = i + 1;
                // All digits are gathered so that the message names $12 and not $1.
                while (at(sText, j).isDigit())
                    ++j;
                invalid(sParamName, QStringLiteral("it already holds the marker ") + sText.mid(i, j - i));
            }
            qsizetype j = i + 1;
            while (j < n && (sText.at(j).isLetterOrNumber() || sText.at(j) == u'_'))
                ++j;
            // The tag may be empty. For "$q$" j stops at the second dollar sign, the tag is "$q$",
            // and the string ends at the next occurrence of exactly that tag; other dollar signs
            // in between are content.
            if (at(sText, j) == u'$') {
                const QString tag = sText.mid(i, j + 1 - i);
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
            // A percent sign that starts no listed placeholder, such as the modulo operator, falls
            // through and is skipped as ordinary text.
            const qint32 k = MatchAt(sText, i);
            if (k >= 0) {
                const Entry &entry = m_names.at(k);
                const qsizetype length = entry.name.size() + 2;
                const QChar before = at(sText, i - 1);
                const QChar after = at(sText, i + length);
                // A value put next to a name character or dot would merge with it: with 7 for
                // "id", x%id% would read x7.
                if (isNameChar(before) || before == u'.' || isNameChar(after) || after == u'.')
                    refuse(sParamName, entry.name, QStringLiteral("is joined to a name, number or dot"));
                // The roles are checked before the entry is recorded, so a returned list holds no
                // bare text parameter and, without bParentRefs, no parent reference.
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
