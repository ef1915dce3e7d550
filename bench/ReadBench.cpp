// SPDX-License-Identifier: GPL-3.0-or-later
// Reads of many rows: the engine's named call that answers them as result XML, against the least any
// reader does, the backend's bare API fetching every cell of the same rows into a string; and the peak
// memory of the largest read.
#include "BenchCases.h"

#include "PdaeDbAccessEngine.h"

#include "PelkError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <vector>

namespace pelk::bench {

namespace {

constexpr int kColumns = 7;

void rawSqliteRead(RawSqlite &raw, const QByteArray &sql, qint64 rows, std::vector<QString> &cells)
{
    cells.clear();
    cells.reserve(std::size_t(rows) * kColumns);
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(raw.handle(), sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        raw.failLast();
    sqlite3_bind_int64(statement, 1, rows);
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            cells.push_back(QString::fromUtf8(text, sqlite3_column_bytes(statement, c)));
        }
    }
    sqlite3_finalize(statement);
}

void rawPgRead(RawPg &raw, const QByteArray &sql, qint64 rows, std::vector<QString> &cells)
{
    cells.clear();
    const QByteArray limit = QByteArray::number(rows);
    const char *values[] = {limit.constData()};
    PGresult *result = PQexecParams(raw.handle(), sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        PQclear(result);
        raw.failLast();
    }
    const int count = PQntuples(result);
    const int columns = PQnfields(result);
    cells.reserve(std::size_t(count) * std::size_t(columns));
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c)
            cells.push_back(QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
    }
    PQclear(result);
}

} // namespace

void runReadCases(const Setup &setup, const Options &options, Table &table)
{
    const std::string backend = backendName(setup.backend);
    if (!setup.database) {
        table.add({"read", backend, "10k", "", "", 0, 2.0, setup.missing});
        table.add({"per-row 100k/10k", backend, "100k/10k", "", "", 0, 1.10, setup.missing});
        return;
    }
    try {
        BenchDatabase &db = *setup.database;
        auto engine = makeEngine(db.connectionString());
        const QByteArray sql = readSql(setup.backend);
        std::unique_ptr<RawSqlite> sqlite;
        std::unique_ptr<RawPg> pg;
        if (setup.backend == Backend::Sqlite)
            sqlite = std::make_unique<RawSqlite>(db.sqliteFile());
        else
            pg = std::make_unique<RawPg>(db.conninfo());
        std::vector<QString> cells;
        const auto rawRead = [&](qint64 rows) {
            if (sqlite)
                rawSqliteRead(*sqlite, sql, rows, cells);
            else
                rawPgRead(*pg, sql, rows, cells);
        };
        const auto engineRead = [&](const QString &call) {
            QString result;
            engine->RunFunction(call, result);
        };

        // The engine's median at each size, each from its own series against the bare fetch.
        std::map<qint64, double> engineMedian;
        for (const qint64 rows : {qint64(1000), qint64(10000), kTableRows}) {
            const QString call = callXml(QStringLiteral("bench.rows"), QStringLiteral("n"), rows);
            runCheckedCall(*engine, call, rows);
            rawRead(rows);
            if (qint64(cells.size()) != rows * kColumns)
                fail(QStringLiteral("the bare read gave %1 cells").arg(cells.size()));
            // A thousand rows take a few milliseconds: ten in a row make one sample.
            const PairResult r = runPairs(rows == kTableRows ? options.bigPairs : options.pairs, rows == 1000 ? 10 : 1,
                                          [&] { engineRead(call); }, [&] { rawRead(rows); });
            runCheckedCall(*engine, call, rows);
            engineMedian[rows] = r.system;
            table.add({"read", backend, rowsText(rows), milliseconds(r.system), milliseconds(r.baseline), r.ratio,
                       rows == 10000 ? 2.0 : 0.0, ""});
        }

        // Cost per row of the engine's own steady-state reads: 100k rows against 10k. Pairing the two sizes
        // with each other would hide the growth, as the big read leaves the small one fresh memory to fault.
        const double big = engineMedian[kTableRows] / double(kTableRows);
        const double middle = engineMedian[10000] / 10000.0;
        table.add({"per-row 100k/10k", backend, "100k/10k", format("%.3f us/row", big * 1e6),
                   format("%.3f us/row", middle * 1e6), big / middle, 1.10, ""});
    } catch (const Error &e) {
        table.add({"read", backend, "-", "", "", 0, 2.0, e.description().toStdString()});
    }
}

void runMemoryCases(const Setup &setup, const Options &options, Table &table)
{
    const std::string backend = backendName(setup.backend);
    const std::string rows = rowsText(kTableRows);
    if (!setup.database) {
        table.add({"peak memory", backend, rows, "", "", 0, 1.5, setup.missing});
        return;
    }
    // A fresh process per run: the peak of a process only grows, and a second read would reuse what
    // the first left.
    std::vector<std::pair<double, double>> runs;
    for (int i = 0; i < options.memoryRuns; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--peak-read"), QString::fromLatin1(backend.c_str()), QString::number(kTableRows),
                     setup.database->connectionString()});
        if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            child.kill();
            child.waitForFinished();
            table.add({"peak memory", backend, rows, "", "", 0, 1.5, "the child process failed"});
            return;
        }
        long long rise = -1;
        long long text = -1;
        const QByteArray out = child.readAllStandardOutput();
        if (std::sscanf(out.constData(), "peak-read rise-bytes=%lld text-bytes=%lld", &rise, &text) != 2 || text <= 0) {
            table.add({"peak memory", backend, rows, "", "", 0, 1.5, "the child answered: " + out.trimmed().toStdString()});
            return;
        }
        runs.emplace_back(double(rise), double(text));
    }
    const PairResult r = summarise(runs);
    table.add({"peak memory", backend, rows, mebibytes(r.system) + " rise", mebibytes(r.baseline) + " text", r.ratio,
               1.5, ""});
}

int peakReadChild(const QStringList &arguments)
{
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: pelk_bench --peak-read <sqlite|pg> <rows> <connection string>\n");
        return 2;
    }
    try {
        const qint64 rows = arguments[1].toLongLong();
        auto engine = makeEngine(arguments[2]);
        const QString call = callXml(QStringLiteral("bench.rows"), QStringLiteral("n"), rows);
        // "5" sets the peak back to the present size, so that what the set-up touched does not hide the
        // read's own rise; where the kernel refuses, the peak so far stands as the start.
        if (QFile clear(QStringLiteral("/proc/self/clear_refs")); clear.open(QIODevice::WriteOnly))
            clear.write("5");
        const qint64 before = statusBytes("VmHWM");
        QString result;
        const bool ran = engine->RunFunction(call, result);
        const qint64 after = statusBytes("VmHWM");
        if (!ran)
            fail(engine->GetLastError());
        checkResult(result, rows);
        // The answer stays alive until after the measure: the rise is the text itself plus whatever the
        // read needed beside it at its peak.
        std::printf("peak-read rise-bytes=%lld text-bytes=%lld\n", static_cast<long long>(after - before),
                    static_cast<long long>(result.size() * qsizetype(sizeof(QChar))));
        return 0;
    } catch (const Error &e) {
        std::fprintf(stderr, "pelk_bench --peak-read: %s\n", qPrintable(e.description()));
        return 1;
    }
}

} // namespace pelk::bench
