// SPDX-License-Identifier: GPL-3.0-or-later
// The one-row named call against the least a caller can do for the same row: the statement prepared once
// and run with a bound value, its row read into strings.
#include "BenchCases.h"

#include "PdaeDbAccessEngine.h"

#include "PelkError.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <array>

namespace pelk::bench {

namespace {

// Times the engine's named call against a hand-prepared statement and adds one line to the table
// per run. runCallCases checks the engine call, builds a PreparedRow and confirms that it reads
// one row, and only then hands both to runPairs as lambdas. PreparedRow works on either backend,
// and a missing database or a thrown Error becomes a table line with its reason instead of
// figures.
constexpr int kRepeat = 100;

// The row of the statement prepared once; every run binds the id anew.
class PreparedRow
{
public:
    explicit PreparedRow(const BenchDatabase &db)
    {
        const QByteArray sql = oneRowSql(db.backend());
        if (db.backend() == Backend::Sqlite) {
            m_sqlite = std::make_unique<RawSqlite>(db.sqliteFile());
            m_statement = m_sqlite->prepare(sql);
            return;
        }
        m_pg = std::make_unique<RawPg>(db.conninfo());
        m_pg->prepare("bench_one", sql, 1);
    }

    // The body runs before the members are destroyed, so the statement is finalized while its
    // connection in m_sqlite is still open. On PostgreSQL the pointer is null, which
    // sqlite3_finalize ignores.
    ~PreparedRow() { sqlite3_finalize(m_statement); }

    // The number of rows read.
    int run(qint64 id)
    {
        int rows = 0;
        // A non-null statement marks the SQLite backend; otherwise m_pg holds the connection.
        if (m_statement) {
            sqlite3_bind_int64(m_statement, 1, id);
            while (sqlite3_step(m_statement) == SQLITE_ROW) {
                for (int c = 0; c < int(m_cells.size()); ++c) {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, c));
                    // The byte count is asked for after the text, so it measures the UTF-8 form
                    // that the text call produced.
                    m_cells[c] = QString::fromUtf8(text, sqlite3_column_bytes(m_statement, c));
                }
                ++rows;
            }
            // Without the reset, the next run could not bind a new id.
            sqlite3_reset(m_statement);
            return rows;
        }
        const QByteArray value = QByteArray::number(id);
        const char *values[] = {value.constData()};
        PGresult *result = PQexecPrepared(m_pg->handle(), "bench_one", 1, values, nullptr, nullptr, 0);
        // A failed execution leaves rows at 0, so the caller's check for one row catches it.
        if (PQresultStatus(result) == PGRES_TUPLES_OK) {
            rows = PQntuples(result);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < int(m_cells.size()) && c < PQnfields(result); ++c)
                    m_cells[c] = QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c));
            }
        }
        PQclear(result);
        return rows;
    }

private:
    std::unique_ptr<RawSqlite> m_sqlite;
    sqlite3_stmt *m_statement = nullptr;
    std::unique_ptr<RawPg> m_pg;
    std::array<QString, 7> m_cells;
};

} // namespace

void runCallCases(const Setup &setup, const Options &options, Table &table)
{
    const std::string backend = backendName(setup.backend);
    if (!setup.database) {
        table.add({"one-row call", backend, "1", "", "", 0, 4.0, setup.missing});
        return;
    }
    try {
        auto engine = makeEngine(setup.database->connectionString());
        const QString call = callXml(QStringLiteral("bench.one"), QStringLiteral("id"), kOneRowId);
        runCheckedCall(*engine, call, 1);
        PreparedRow prepared(*setup.database);
        if (prepared.run(kOneRowId) != 1)
            fail(QStringLiteral("the prepared statement did not read one row"));
        const PairResult r = runPairs(
            options.pairs, kRepeat,
            [&] {
                QString result;
                engine->RunFunction(call, result);
            },
            [&] { prepared.run(kOneRowId); });
        // Checked again after timing, because the timed lambda ignores what RunFunction returns.
        runCheckedCall(*engine, call, 1);
        // Seconds become microseconds: 0.00025 prints as "250.0 us".
        table.add({"one-row call", backend, "1", format("%.1f us", r.system * 1e6), format("%.1f us", r.baseline * 1e6),
                   r.ratio, 4.0, ""});
    } catch (const Error &e) {
        table.add({"one-row call", backend, "1", "", "", 0, 4.0, e.description().toStdString()});
    }
}

} // namespace pelk::bench
