// SPDX-License-Identifier: GPL-3.0-or-later
// What the data access engine costs over the bare record-set layer, on one SQLite database of 10,000
// rows: a one-row call, and a read of every row into result XML against a fetch of the same rows into
// strings. Prints the two ratios at the end.
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"

#include "DbConnection.h"
#include "DbRecordset.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The one-row benchmarks ask for id 5000, so the table must hold at least that many rows.
constexpr qint64 rowCount = 10000;

// The bare layer's statements repeat the selects inside the definitions below. Columns, filter and
// order must be changed in both places, or the ratios compare different work.
const QString oneRowSql = QStringLiteral("SELECT id, guid, name, amount, created, note, flag FROM items WHERE id = $1");
const QString allRowsSql = QStringLiteral("SELECT id, guid, name, amount, created, note, flag FROM items ORDER BY id");

const QString definitions = QStringLiteral(
    "<lib>"
    "<functiondef name='bench.one'><paramdef><param name='id' type='integer'/></paramdef>"
    "<function name='public.getdata'><param name='sql'>SELECT id, guid, name, amount, created, note, flag "
    "FROM items WHERE id = %id%</param></function></functiondef>"
    "<functiondef name='bench.all'><function name='public.getdata'><param name='sql'>SELECT id, guid, name, "
    "amount, created, note, flag FROM items ORDER BY id</param></function></functiondef>"
    "</lib>");

// The database, an engine and a bare connection on it, made once for all benchmarks.
struct Fixture
{
    // The order counts: the file and table are made and filled through the bare connection, and
    // only after the commit is the engine pointed at the same database and given its functions.
    Fixture()
    {
        file = dir.filePath(QStringLiteral("bench.db"));
        pelk::db::Connection::createSqliteDatabase(file);
        const QString connStr = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file;
        bare.open(connStr);
        bare.execute(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, guid VARCHAR(38), name VARCHAR(100), "
                                    "amount DOUBLE, created DATETIME, note VARCHAR(200), flag INTEGER)"));
        // One transaction around all inserts; without it SQLite would commit each of the 10,000
        // rows on its own.
        bare.beginTransaction();
        const QDateTime start(QDate(2020, 1, 1), QTime(8, 30, 0));
        for (qint64 i = 1; i <= rowCount; ++i) {
            // Row 5000 gets a guid starting {00001388, an amount of 6250, the time 2020-01-04
            // 19:50 and flag 0. The ampersand, angle brackets and quotes in the texts make the
            // engine's XML output need escaping.
            bare.execute(pelk::db::Statement{
                QStringLiteral("INSERT INTO items VALUES ($1, $2, $3, $4, $5, $6, $7)"),
                {i, QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 16, QLatin1Char('0')).toUpper(),
                 QStringLiteral("Item & <name> %1").arg(i), double(i) * 1.25, start.addSecs(i * 60),
                 QStringLiteral("Note for case %1, with \"quotes\"").arg(i), i % 2}});
        }
        bare.commit();

        engine.SetDatabaseConnectionString(connStr);
        QString report;
        engine.LoadFunctionDefsXml(definitions, report);
        // Both calls are saved to text once, so building the call XML is not part of the measured
        // time.
        oneRowCall = callXml(QStringLiteral("bench.one"), QStringLiteral("5000"));
        allRowsCall = callXml(QStringLiteral("bench.all"), {});
    }

    // An empty id adds no parameter, which suits bench.all, whose definition declares none.
    static QString callXml(const QString &name, const QString &id)
    {
        PdaeFunctionCall call;
        call.SetFunctionName(name);
        call.SetFunctionGUID(QStringLiteral("B1"));
        if (!id.isEmpty())
            call.AddParam(QStringLiteral("id"), id);
        QString xml;
        call.Save(xml);
        return xml;
    }

    // Declared first and so destroyed last: the connection and the engine are gone before the
    // directory with the database file is removed.
    QTemporaryDir dir;
    QString file;
    pelk::db::Connection bare;
    PdaeDbAccessEngine engine;
    QString oneRowCall;
    QString allRowsCall;
};

Fixture &fixture()
{
    // Built on first use, which is before the timed loop of whichever benchmark runs first, so
    // filling the table is not measured.
    static Fixture f;
    return f;
}

// Every value of every row as text, as a caller of the bare layer would take them.
qsizetype fetchAll(pelk::db::Recordset &rs)
{
    qsizetype chars = 0;
    for (; !rs.atEnd(); rs.moveNext()) {
        QStringList values;
        for (qint32 i = 0; i < rs.fieldCount(); ++i)
            values << rs.field(i).value().toString();
        // Counts cells, not characters: 7 for one row and 70,000 for the whole table. The total
        // gives DoNotOptimize a value that depends on the loop.
        chars += values.size();
    }
    return chars;
}

void RunFunctionOneRow(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QString result;
        // A failure can show as a false return or as an error inside the result, so both are
        // tested. SkipWithError marks the run as failed, which keeps it out of the ratios.
        if (!f.engine.RunFunction(f.oneRowCall, result) || result.contains(QStringLiteral("type=\"error\"")))
            state.SkipWithError(f.engine.GetLastError().toStdString().c_str());
        benchmark::DoNotOptimize(result);
    }
}

void RecordsetOneRow(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // The statement is executed anew in each iteration, as the engine's call is, and reads the
        // same row 5000.
        auto rs = f.bare.execute(pelk::db::Statement{oneRowSql, {qint64(5000)}});
        benchmark::DoNotOptimize(fetchAll(*rs));
    }
}

void RunFunctionAllRows(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QString result;
        // On success the search for the error text goes through the whole result of 10,000 rows,
        // and this is part of the measured time.
        if (!f.engine.RunFunction(f.allRowsCall, result) || result.contains(QStringLiteral("type=\"error\"")))
            state.SkipWithError(f.engine.GetLastError().toStdString().c_str());
        benchmark::DoNotOptimize(result);
    }
}

void RecordsetAllRows(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        auto rs = f.bare.execute(pelk::db::Statement{allRowsSql, {}});
        benchmark::DoNotOptimize(fetchAll(*rs));
    }
}

// The function names become the benchmark names under which main looks up the times, so renaming
// one means changing the ratio calls too.
BENCHMARK(RunFunctionOneRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordsetOneRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunFunctionAllRows)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetAllRows)->Unit(benchmark::kMillisecond);

// Shows the runs as usual and keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Aggregates such as means and failed runs are left out. The adjusted time is in the
            // run's own unit, so dividing by the multiplier turns it into seconds: 250
            // microseconds become 0.00025. This lets benchmarks with different units be compared.
            // A later run of the same name replaces the earlier one.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own flags out of argv, so whatever is left is unknown and ends the
    // program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Prints nothing when either side has no time, as when a filter left it out or it failed. It
    // can be called only after the benchmarks have run, since the reporter fills its times during
    // them.
    const auto ratio = [&](const char *engine, const char *bare) {
        const auto e = reporter.times.find(engine);
        const auto b = reporter.times.find(bare);
        if (e == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
            return;
        std::printf("%s / %s: %.2fx\n", engine, bare, e->second / b->second);
    };
    ratio("RunFunctionOneRow", "RecordsetOneRow");
    ratio("RunFunctionAllRows", "RecordsetAllRows");
    return 0;
}
