// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbConnectionString.h"

#include "PelkError.h"

#include <QtCore/QStringList>

namespace pelk::db::ConnectionString {

// Converts between connection strings of the form key=value;key=value and lists of pairs. parse()
// keeps the pairs in the order written, value() looks one up and providerOf() maps the Provider
// pair to a kind of backend. join() goes the other way, using quoteValue() so that parse() reads
// the same values back: a semicolon would end a bare value, and spaces at its ends would be
// trimmed.
QString quoteValue(const QString &value)
{
    const bool needs = value.contains(u';') || value.contains(u'=') || value.contains(u'"')
        || value.contains(u'\'') || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needs)
        return value;
    // The other kind of quote saves the doubling: a"b becomes 'a"b'.
    if (value.contains(u'"') && !value.contains(u'\''))
        return u'\'' + value + u'\'';
    // With both kinds inside, double quotes are doubled: a"b'c becomes "a""b'c".
    QString inner = value;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QList<QPair<QString, QString>> parse(const QString &text)
{
    QList<QPair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // key up to "="
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semi = text.indexOf(u';', i);
        // No "=" before the next ";": a blank piece, as from ";;", is skipped, but "abc;Key=1"
        // throws on "abc".
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            const QString rest = text.mid(i, semi < 0 ? n - i : semi - i).trimmed();
            if (!rest.isEmpty())
                throw Error(ErrorNumber::Internal, QStringLiteral("连接字符串无效 - 缺少“=”：") + rest);
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i].isSpace())
            ++i;
        QString value;
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            const QChar quote = text[i++];
            bool closed = false;
            while (i < n) {
                if (text[i] == quote) {
                    // A doubled quote stands for one: 'it''s' gives it's.
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                throw Error(ErrorNumber::Internal, QStringLiteral("连接字符串无效 - 引号没有结束：") + key);
            while (i < n && text[i].isSpace())
                ++i;
            if (i < n && text[i] != u';')
                throw Error(ErrorNumber::Internal, QStringLiteral("连接字符串无效 - 引号中的值后面还有文字：") + key);
        } else {
            // A bare value runs to the next ";", so it may hold "=" itself: Key=a=b gives a=b.
            const qsizetype end = text.indexOf(u';', i);
            value = text.mid(i, (end < 0 ? n : end) - i).trimmed();
            i = end < 0 ? n : end;
        }
        if (i < n && text[i] == u';')
            ++i;
        // Repeated keys are all kept.
        pairs.append({key, value});
    }
    return pairs;
}

QString value(const QList<QPair<QString, QString>> &pairs, const QString &key, const QString &def)
{
    for (const auto &p : pairs) {
        // The first match wins, and a key present with an empty value gives that empty value, not
        // def.
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return p.second;
    }
    return def;
}

QString join(const QList<QPair<QString, QString>> &pairs)
{
    QStringList parts;
    for (const auto &p : pairs)
        parts.append(p.first + u'=' + quoteValue(p.second));
    return parts.join(u';');
}

Provider providerOf(const QList<QPair<QString, QString>> &pairs)
{
    const QString provider = value(pairs, QStringLiteral("Provider"));
    if (provider.compare(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), Qt::CaseInsensitive) == 0)
        return Provider::Sqlite;
    if (provider.compare(QStringLiteral("SQLOLEDB.1"), Qt::CaseInsensitive) == 0
        || provider.compare(QStringLiteral("SQLOLEDB"), Qt::CaseInsensitive) == 0)
        return Provider::Postgres;
    return Provider::Unknown;
}

} // namespace pelk::db::ConnectionString
