// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDbScriptText.h"

#include <QtCore/QStringList>

namespace pelk::firmdb::FirmDbScriptText {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// A server's names may hold "$" after their first character (a$b); a dollar quote never follows one.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Past the quoted text or name that starts at i (its quote), the doubled quote read as one; with
// backslashes (E'...') a backslash takes the character after it along.
qsizetype skipQuoted(const QString &sql, qsizetype i, QChar close, bool backslashes)
{
    for (++i; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (backslashes && c == u'\\') {
            ++i;
        } else if (c == close) {
            if (i + 1 < sql.size() && sql.at(i + 1) == close && close != u']')
                ++i;
            else
                return i + 1;
        }
    }
    return sql.size();
}

// The tag "$name$" or "$$" that starts at i, empty when none starts there (a "$1" marker).
QString dollarTag(const QString &sql, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < sql.size() && isWordStart(sql.at(j))) {
        while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
            ++j;
    }
    if (j < sql.size() && sql.at(j) == u'$')
        return sql.mid(i, j - i + 1);
    return {};
}

} // namespace

QString transactionStatement(const QString &sql)
{
    static const QStringList refused = {
        QStringLiteral("BEGIN"),  QStringLiteral("START"), QStringLiteral("COMMIT"),    QStringLiteral("END"),
        QStringLiteral("ROLLBACK"), QStringLiteral("ABORT"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),
    };
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // The next word is the first of a statement.
    bool atStart = true;
    // The statement began with CREATE: its BEGIN opens a body whose statements are the object's own.
    bool creating = false;
    // Inside that body: 1, and one more for each CASE, whose END is not the body's.
    qint32 body = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && next == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            // The server's comments nest.
            qint32 depth = 0;
            do {
                if (sql.at(i) == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
                    ++depth;
                    i += 2;
                } else if (sql.at(i) == u'*' && i + 1 < n && sql.at(i + 1) == u'/') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (i < n && depth > 0);
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            i = skipQuoted(sql, i, c, false);
            atStart = false;
        } else if (c == u'[') {
            i = skipQuoted(sql, i, u']', false);
            atStart = false;
        } else if (c == u'$') {
            const QString tag = dollarTag(sql, i);
            if (tag.isEmpty()) {
                ++i;
            } else {
                const qsizetype end = sql.indexOf(tag, i + tag.size());
                i = end < 0 ? n : end + tag.size();
            }
            atStart = false;
        } else if (c == u';') {
            if (body == 0) {
                atStart = true;
                creating = false;
            }
            ++i;
        } else if (isWordStart(c)) {
            const qsizetype from = i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            const QString word = sql.mid(from, i - from);
            if (i < n && sql.at(i) == u'\'' && word.compare(QStringLiteral("E"), Qt::CaseInsensitive) == 0) {
                i = skipQuoted(sql, i, u'\'', true);
                atStart = false;
                continue;
            }
            const QString upper = word.toUpper();
            if (atStart) {
                atStart = false;
                if (refused.contains(upper))
                    return word;
                creating = upper == u"CREATE";
            } else if (creating) {
                if (body == 0 && upper == u"BEGIN")
                    body = 1;
                else if (body > 0 && upper == u"CASE")
                    ++body;
                else if (body > 0 && upper == u"END")
                    --body;
            }
        } else {
            atStart = false;
            ++i;
        }
    }
    return {};
}

} // namespace pelk::firmdb::FirmDbScriptText
