// SPDX-License-Identifier: GPL-3.0-or-later
// Stored files of 1, 8, 50 and 200 MiB: the engine storing a file into a long binary column (a write
// built-in with the column typed "file", as the material and document stores call it) and reading it
// back into a file (the stored-file read built-in), against the bare API doing the same work: the file
// read whole and bound, the value selected (binary results from libpq) and written whole as the system
// writes files.
#include "BenchCases.h"
#include "ScaleBenchCalls.h"

#include "PdaeColumnDataItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"

#include "PelkError.h"
#include "TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <map>

namespace pelk::bench {

namespace {

// Times a file going into and out of a database column on two paths, through the engine and
// through the bare client library, for each backend given. runFileCases makes a FileDatabase per
// backend, writes a source file for each size, times store pairs and then read pairs, and adds the
// results to the table. Both paths work on one files table and insert the same primary key, so a
// store needs clear() before it, while the reads need the row the last store left behind. Failures
// travel as Error up to runFileCases, which turns them into a table row.
constexpr qint64 kMiB = 1024 * 1024;

// bench.addfile declares no parameters: its values come from the row that engineStore attaches to
// the call. bench.getfile gets its id and target path from the call, put in place of %id% and
// %file%. The SQL stands inside XML, hence &gt; for the comparison sign.
const QString kDefinitions = QStringLiteral(
    "<lib>"
    "<functiondef name='bench.addfile'>"
    "<function name='public.adddata'><param name='sql'>SELECT id, content FROM files</param></function>"
    "</functiondef>"
    "<functiondef name='bench.getfile'><paramdef><param name='id' type='integer'/>"
    "<param name='file' type='text'/></paramdef>"
    "<function name='public.getbinarydata'><param name='sql'>SELECT content FROM files WHERE id = %id%</param>"
    "<param name='colname' value='content'/><param name='filename' value='%file%'/></function>"
    "</functiondef>"
    "<functiondef name='bench.dropfiles'>"
    "<function name='public.deletedata'><param name='sql'>SELECT id FROM files WHERE id &gt; 0</param></function>"
    "</functiondef>"
    "</lib>");

// Holds the whole file in memory, up to 200 MiB here. In rawStore this reading is part of the
// timed work; after the reads it serves the byte comparison.
QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + path);
    return file.readAll();
}

void writeWhole(const QString &path, const char *data, qint64 size)
{
    QFile file(path);
    // A short write, as on a full disk, counts as a failure just like a file that does not open.
    // This function writes the source file, outside the timed sections.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size)
        fail(QStringLiteral("cannot write ") + path);
}

// The read's file as the system writes every file (QSaveFile: written, flushed to the disk, renamed),
// so that both sides do the same file work and differ in the database work alone.
void saveWhole(const QString &path, const char *data, qint64 size)
{
    QSaveFile file(path);
    // Until commit() succeeds nothing stands under the final name, and a QSaveFile destroyed
    // without it drops what was written, so its result belongs to the test.
    if (!file.open(QIODevice::WriteOnly) || file.write(data, size) != size || !file.commit())
        fail(QStringLiteral("cannot write ") + path);
}

// One backend's database with the files table, the engine on it and the bare connection.
class FileDatabase
{
public:
    // Creates the table over the bare connection first, then connects the engine to the same
    // database and loads the definitions. Either step of the engine's failing ends the
    // construction with the engine's own error text.
    FileDatabase(Backend backend, const QString &temp)
        : m_backend(backend),
          m_database(backend == Backend::Sqlite ? db::test::Backend::Sqlite : db::test::Backend::Postgres)
    {
        if (backend == Backend::Sqlite) {
            m_sqlite = std::make_unique<RawSqlite>(m_database.name());
            m_sqlite->exec("CREATE TABLE files (id INTEGER PRIMARY KEY, content BLOB)");
        } else {
            m_pg = std::make_unique<RawPg>(serverConninfo(m_database.name()));
            m_pg->exec("CREATE TABLE files (id INTEGER PRIMARY KEY, content BYTEA)");
        }
        m_engine = std::make_unique<PdaeDbAccessEngine>();
        if (!m_engine->SetDatabaseConnectionString(m_database.connectionString()))
            fail(QStringLiteral("the engine does not connect: ") + m_engine->GetLastError());
        QString report;
        if (!m_engine->LoadFunctionDefsXml(kDefinitions, report))
            fail(QStringLiteral("the definitions do not load: ") + m_engine->GetLastError() + u' ' + report);
        m_engine->SetTempFolder(temp);
    }
    // The statements go before the connection they were prepared on, since SQLite does not close a
    // connection that still has some. The body runs before the members are destroyed, which gives
    // that order; finalizing a null pointer does nothing, so PostgreSQL needs no branch.
    ~FileDatabase()
    {
        sqlite3_finalize(m_insert);
        sqlite3_finalize(m_select);
    }

    void clear()
    {
        QString result;
        // Two tests, because a call can return true and still carry an error inside its result
        // text.
        if (!m_engine->RunFunction(call(QStringLiteral("bench.dropfiles"), {}), result)
            || result.contains(QStringLiteral("type=\"error\"")))
            fail(QStringLiteral("the rows do not go: ") + m_engine->GetLastError() + result.left(300));
    }

    // Stores the file by its path: the row sent to the engine holds the id and the file's name,
    // and reading the bytes is left to the engine, so that work falls inside the measured time.
    void engineStore(qint64 id, const QString &file)
    {
        PdaeColumnDataItems row;
        row.Add(QStringLiteral("id"), QString::number(id));
        row.Add(QStringLiteral("content"), file, 1);
        QString rowXml;
        if (!row.Save(rowXml))
            fail(QStringLiteral("the row does not save"));
        PdaeFunctionCall c;
        c.SetFunctionName(QStringLiteral("bench.addfile"));
        c.SetFunctionGUID(QStringLiteral("F1"));
        c.AddDataParamXml(rowXml);
        QString callXml;
        if (!c.Save(callXml))
            fail(c.GetLastError());
        run(callXml);
    }

    // Passes only the id and the target path; the engine writes the file itself, as rawRead does
    // with saveWhole.
    void engineRead(qint64 id, const QString &file)
    {
        run(call(QStringLiteral("bench.getfile"), {{QStringLiteral("id"), QString::number(id)},
                                                  {QStringLiteral("file"), file}}));
    }

    void rawStore(qint64 id, const QString &file)
    {
        const QByteArray bytes = readWhole(file);
        if (m_sqlite) {
            // Prepared at the first store and kept for the later ones. That first store belongs to
            // the warm-up pair, so the preparation is in no counted time.
            if (!m_insert)
                m_insert = m_sqlite->prepare("INSERT INTO files (id, content) VALUES (?1, ?2)");
            sqlite3_bind_int64(m_insert, 1, id);
            // SQLITE_STATIC makes SQLite use the buffer without copying it, so bytes must live
            // unchanged until the step is done and the binding is cleared.
            sqlite3_bind_blob64(m_insert, 2, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
            const int rc = sqlite3_step(m_insert);
            // The step's code is kept in rc first, so the statement is reset and its bindings
            // cleared on failure too. Otherwise it would keep a pointer to bytes after this
            // function returns.
            sqlite3_reset(m_insert);
            sqlite3_clear_bindings(m_insert);
            if (rc != SQLITE_DONE)
                m_sqlite->failLast();
            return;
        }
        const QByteArray key = QByteArray::number(id);
        // The id goes as text and the content as binary, by the formats 0 and 1 below. libpq
        // ignores the length of a text parameter, hence its 0; the binary one needs its length, as
        // the bytes may contain zeros.
        const char *values[] = {key.constData(), bytes.constData()};
        const int lengths[] = {0, int(bytes.size())};
        const int formats[] = {0, 1};
        PGresult *result = PQexecParams(m_pg->handle(), "INSERT INTO files (id, content) VALUES ($1, $2)", 2, nullptr,
                                        values, lengths, formats, 0);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        // The status is read before the result is freed, and the result is freed before the error
        // is raised, so a failed insert does not leak it.
        PQclear(result);
        if (!ok)
            m_pg->failLast();
    }

    void rawRead(qint64 id, const QString &file)
    {
        if (m_sqlite) {
            if (!m_select)
                m_select = m_sqlite->prepare("SELECT content FROM files WHERE id = ?1");
            sqlite3_bind_int64(m_select, 1, id);
            if (sqlite3_step(m_select) != SQLITE_ROW) {
                // Resets the statement before failing, so that it is not left in the middle of a
                // step.
                sqlite3_reset(m_select);
                fail(QStringLiteral("sqlite3: no file"));
            }
            const void *data = sqlite3_column_blob(m_select, 0);
            const qint64 size = sqlite3_column_bytes(m_select, 0);
            // The pointer from sqlite3_column_blob belongs to the statement and ends with its
            // reset, so the file is written first.
            saveWhole(file, static_cast<const char *>(data), size);
            sqlite3_reset(m_select);
            return;
        }
        const QByteArray key = QByteArray::number(id);
        const char *values[] = {key.constData()};
        // The last argument asks for the result in binary, so the value arrives as the plain
        // bytes; in text form a BYTEA value would come escaped and need decoding.
        PGresult *result = PQexecParams(m_pg->handle(), "SELECT content FROM files WHERE id = $1", 1, nullptr, values,
                                        nullptr, nullptr, 1);
        if (PQresultStatus(result) != PGRES_TUPLES_OK || PQntuples(result) != 1) {
            PQclear(result);
            m_pg->failLast();
        }
        // PQgetvalue points into the result, so PQclear has to wait until the file is written.
        saveWhole(file, PQgetvalue(result, 0, 0), PQgetlength(result, 0, 0));
        PQclear(result);
    }

private:
    // Runs a finished call and fails on a false return as well as on an error inside the result;
    // only the first 600 characters of the result go into the message.
    void run(const QString &callXml)
    {
        QString result;
        if (!m_engine->RunFunction(callXml, result) || result.contains(QStringLiteral("type=\"error\"")))
            fail(QStringLiteral("the call failed: ") + m_engine->GetLastError() + result.left(600));
    }

    Backend m_backend;
    // Declared before the connections and the engine, and so destroyed after them: members go in
    // reverse order.
    db::test::TestDatabase m_database;
    // Exactly one of m_sqlite and m_pg is set, by the constructor; the bare calls choose their
    // branch by testing m_sqlite.
    std::unique_ptr<RawSqlite> m_sqlite;
    std::unique_ptr<RawPg> m_pg;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_select = nullptr;
    std::unique_ptr<PdaeDbAccessEngine> m_engine;
};

// Pairs by size: the largest files take seconds a run.
int pairsFor(qint64 mebibytes, const Options &options)
{
    // Tested from the largest size down, since 200 would also pass the test for 50. In a full run
    // 200 MiB gets 3 pairs, 50 gets 5, and 8 and 1 get 9.
    if (mebibytes >= 200)
        return options.quick ? 1 : 3;
    if (mebibytes >= 50)
        return options.quick ? 2 : 5;
    return options.quick ? 3 : 9;
}

} // namespace

void runFileCases(const Options &options, const std::vector<Backend> &backends, Table &table)
{
    static constexpr qint64 sizes[] = {1, 8, 50, 200};
    for (const Backend backend : backends) {
        const std::string name = backendName(backend);
        try {
            QTemporaryDir temp;
            if (!temp.isValid())
                fail(QStringLiteral("no temporary folder"));
            const QString folder = QDir(temp.path()).canonicalPath() + u'/';
            std::fprintf(stderr, "%s: the files table\n", name.c_str());
            FileDatabase db(backend, folder);
            std::map<qint64, PairResult> stores;
            std::map<qint64, PairResult> reads;
            for (const qint64 mib : sizes) {
                // Bytes without a pattern, so that nothing on the way can make them smaller.
                QByteArray bytes(mib * kMiB, Qt::Uninitialized);
                // Seeded with the size, so each run and each backend stores the same bytes for a
                // given size.
                QRandomGenerator generator{quint32(mib)};
                // Fills by 32-bit words; a whole number of MiB divides by 4, so no byte at the end
                // stays unset.
                generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
                const QString source = folder + QStringLiteral("source.bin");
                writeWhole(source, bytes.constData(), bytes.size());
                const QString target = folder + QStringLiteral("target.bin");
                const int pairs = pairsFor(mib, options);
                // Each store into an empty table, emptied outside the time; a warm-up pair first.
                std::vector<std::pair<double, double>> storePairs;
                // The halves take turns at going first: the database's own housekeeping after a write
                // (the log's checkpoint) falls on either alike.
                for (int i = 0; i <= pairs; ++i) {
                    double a = 0;
                    double b = 0;
                    for (int half = 0; half < 2; ++half) {
                        db.clear();
                        // Pair 0 runs the engine first and the bare store second. In pair 1 the
                        // first half gives true == false, so the bare store goes first and the
                        // engine second.
                        if ((half == 0) == (i % 2 == 0))
                            a = secondsPerCall([&] { db.engineStore(1, source); }, 1);
                        else
                            b = secondsPerCall([&] { db.rawStore(1, source); }, 1);
                    }
                    // Pair 0 is the warm-up and is dropped, which is why the loop runs to pairs
                    // inclusive.
                    if (i > 0)
                        storePairs.emplace_back(a, b);
                }
                const PairResult store = summarise(storePairs);
                // The store loop empties the table before each half but not after the last one, so
                // row 1 is still there to read.
                const qint64 id = 1;
                const PairResult read = runPairs(
                    pairs, 1, [&] { db.engineRead(id, target); }, [&] { db.rawRead(id, target); });
                // A read that wrote other bytes cannot pass for a fast one.
                db.engineRead(id, target);
                if (readWhole(target) != bytes)
                    fail(QStringLiteral("the engine read back other bytes at %1 MiB").arg(mib));
                db.clear();
                QFile::remove(source);
                QFile::remove(target);
                stores[mib] = store;
                reads[mib] = read;
                const std::string rows = std::to_string(mib) + " MiB";
                table.add({"file store", name, rows, milliseconds(store.system), milliseconds(store.baseline),
                           store.ratio, 2.0, ""});
                table.add({"file read", name, rows, milliseconds(read.system), milliseconds(read.baseline),
                           read.ratio, 2.0, ""});
            }
            // Linear: 50 times the bytes take at most 60 times as long.
            table.add({"file store 50/1 MiB", name, "50x", milliseconds(stores[50].system),
                       milliseconds(stores[1].system), stores[50].system / stores[1].system, 60.0, ""});
            // If 1 MiB reads in 10 ms, 50 MiB may take up to 600 ms. This point is reached only
            // after all four sizes are done, so both map entries exist.
            table.add({"file read 50/1 MiB", name, "50x", milliseconds(reads[50].system),
                       milliseconds(reads[1].system), reads[50].system / reads[1].system, 60.0, ""});
            // The bare API's own growth on the same disk, for comparison: what the machine adds.
            table.add({"bare store 50/1 MiB", name, "50x", milliseconds(stores[50].baseline),
                       milliseconds(stores[1].baseline), stores[50].baseline / stores[1].baseline, 0, ""});
            table.add({"bare read 50/1 MiB", name, "50x", milliseconds(reads[50].baseline),
                       milliseconds(reads[1].baseline), reads[50].baseline / reads[1].baseline, 0, ""});
        } catch (const Error &e) {
            // Caught per backend, so the next backend still runs; rows already added for the
            // finished sizes stay in the table.
            table.add({"file store", name, "", "", "", 0, 2.0, e.description().toStdString()});
        }
    }
}

} // namespace pelk::bench
