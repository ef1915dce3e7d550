// SPDX-License-Identifier: GPL-3.0-or-later
// What the scale benchmarks share: a named call made and run through the engine, and the same rows
// read with the backend's bare API.
#pragma once

#include "BenchFixture.h"
#include "ScaleFirm.h"

#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace pelk::bench {

inline QString call(const QString &function, const std::vector<std::pair<QString, QString>> &params)
{
    PdaeFunctionCall c;
    c.SetFunctionName(function);
    c.SetFunctionGUID(QStringLiteral("S1"));
    for (const auto &[name, value] : params)
        c.AddParam(name, value);
    QString xml;
    if (!c.Save(xml))
        fail(c.GetLastError());
    return xml;
}

// The rows of a result, header aside; a failed call or an error answer throws. Only the markup is
// looked at (a value cannot hold '<', so every '<' opens a tag), each tag by its first characters: the
// check adds little to the call (comparing every tag as a string cost a tenth of the card's call).
inline qint64 runCall(PdaeDbAccessEngine &engine, const QString &xml, QString *result = nullptr)
{
    QString answer;
    if (!engine.RunFunction(xml, answer))
        fail(QStringLiteral("the call failed: ") + engine.GetLastError());
    const QStringView text(answer);
    const auto opens = [&text](qsizetype at, QLatin1StringView name) {
        if (at + 1 + name.size() > text.size())
            return false;
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (text[at + 1 + i] != QLatin1Char(name[i]))
                return false;
        }
        return true;
    };
    qint64 rows = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (opens(at, QLatin1StringView("row "))) {
            ++rows;
        } else if (opens(at, QLatin1StringView("data "))) {
            const QStringView tag = text.sliced(at);
            if (tag.first(std::max<qsizetype>(0, tag.indexOf(u'>'))).contains(u"type=\"error\""))
                fail(QStringLiteral("the call answered an error: ") + answer.left(600));
        }
    }
    if (result)
        *result = answer;
    return std::max<qint64>(0, rows - 1);
}

// The same SQL for both, "?N" for SQLite and "$N" for PostgreSQL.
inline QByteArray forPg(QByteArray sql)
{
    for (int i = 9; i >= 1; --i)
    {
        const QByteArray from = QByteArray("?") + QByteArray::number(i);
        const QByteArray to = QByteArray("$") + QByteArray::number(i);
        sql.replace(from, to);
    }
    return sql;
}

// A bare statement on either backend, prepared once, run with text parameters, every cell fetched
// into a string.
class RawQuery
{
public:
    RawQuery(const ScaleFirmDatabase &db, const QByteArray &sqliteSql, const QByteArray &pgSql)
        : m_backend(db.backend())
    {
        if (m_backend == Backend::Sqlite) {
            m_sqlite = std::make_unique<RawSqlite>(db.sqliteFile());
            m_stmt = m_sqlite->prepare(sqliteSql);
        } else {
            m_pg = std::make_unique<RawPg>(db.conninfo());
            m_pg->exec("SET jit = off");
            m_pg->prepare("q", pgSql, 0);
        }
    }
    ~RawQuery() { sqlite3_finalize(m_stmt); }
    RawQuery(const RawQuery &) = delete;
    RawQuery &operator=(const RawQuery &) = delete;

    // The SQLite connection, for a setting of its own; null on PostgreSQL.
    RawSqlite *sqlite() const { return m_sqlite.get(); }

    // The rows, each its cells.
    std::vector<QStringList> run(const QByteArrayList &params)
    {
        std::vector<QStringList> rows;
        if (m_backend == Backend::Sqlite) {
            for (qsizetype i = 0; i < params.size(); ++i)
                sqlite3_bind_text(m_stmt, int(i + 1), params[i].constData(), int(params[i].size()), SQLITE_TRANSIENT);
            while (sqlite3_step(m_stmt) == SQLITE_ROW) {
                QStringList row;
                for (int c = 0; c < sqlite3_column_count(m_stmt); ++c)
                    row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c)));
                rows.push_back(row);
            }
            sqlite3_reset(m_stmt);
            return rows;
        }
        std::vector<const char *> values;
        for (const QByteArray &p : params)
            values.push_back(p.constData());
        PGresult *result = PQexecPrepared(m_pg->handle(), "q", int(values.size()), values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            PQclear(result);
            m_pg->failLast();
        }
        for (int r = 0; r < PQntuples(result); ++r) {
            QStringList row;
            for (int c = 0; c < PQnfields(result); ++c)
                row << QString::fromUtf8(PQgetvalue(result, r, c));
            rows.push_back(row);
        }
        PQclear(result);
        return rows;
    }

private:
    Backend m_backend;
    std::unique_ptr<RawSqlite> m_sqlite;
    std::unique_ptr<RawPg> m_pg;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace pelk::bench
