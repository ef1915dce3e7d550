// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BenchFixture.h"
#include "ScaleFirm.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QStringList>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace pelk::bench {

// A bare statement on either backend, prepared once, run with text parameters, every cell fetched
// into a string.
class RawQuery
{
public:
    // Each object opens a connection of its own, so the fixed statement name "q" cannot clash
    // between two queries. Only the SQL of the chosen backend is used.
    RawQuery(const ScaleFirmDatabase &db, const QByteArray &sqliteSql, const QByteArray &pgSql)
        : m_backend(db.backend())
    {
        if (m_backend == Backend::Sqlite) {
            m_sqlite = std::make_unique<RawSqlite>(db.sqliteFile());
            if (sqlite3_prepare_v2(m_sqlite->handle(), sqliteSql.constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
                m_sqlite->failLast();
        } else {
            m_pg = std::make_unique<RawPg>(db.conninfo());
            // With JIT on, PostgreSQL may compile costly plans at execution, which would add
            // compile time to a run.
            m_pg->exec("SET jit = off");
            PGresult *prepared = PQprepare(m_pg->handle(), "q", pgSql.constData(), 0, nullptr);
            const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
            // The status is read before the result is freed; libpq keeps the error text on the
            // connection.
            PQclear(prepared);
            if (!ok)
                m_pg->failLast();
        }
    }
    // Runs before the members are destroyed, so the statement is finalised ahead of its
    // connection. On PostgreSQL the pointer stays null, which SQLite accepts as a no-op.
    ~RawQuery() { sqlite3_finalize(m_stmt); }

    // The rows, each its cells.
    std::vector<QStringList> run(const QByteArrayList &params)
    {
        std::vector<QStringList> rows;
        if (m_backend == Backend::Sqlite) {
            // SQLite numbers parameters from 1, so params[0] binds to the first.
            for (qsizetype i = 0; i < params.size(); ++i)
                sqlite3_bind_text(m_stmt, int(i + 1), params[i].constData(), int(params[i].size()), SQLITE_TRANSIENT);
            while (sqlite3_step(m_stmt) == SQLITE_ROW) {
                QStringList row;
                // A NULL cell becomes a null QString here and an empty one on PostgreSQL; Qt
                // compares the two as equal.
                for (int c = 0; c < sqlite3_column_count(m_stmt); ++c)
                    row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c)));
                rows.push_back(row);
            }
            // Makes the statement ready for the next run; bound values stay until overwritten.
            sqlite3_reset(m_stmt);
            return rows;
        }
        std::vector<const char *> values;
        for (const QByteArray &p : params)
            values.push_back(p.constData());
        // Without lengths, each value ends at its first zero byte.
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
