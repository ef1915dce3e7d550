// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFixture.h"
#include "BenchHarness.h"

#include "DbStatement.h"
#include "FirmDbScriptSet.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"
#include "clsPdaeFunctionDefLibrary.h"

#include "PelkError.h"
#include "TestDatabase.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <map>
#include <string>

namespace pelk::bench {

namespace {

// DOUBLE PRECISION and TIMESTAMP(0) read the same on both backends: a double and a date-time to the
// second (an ISO text in SQLite).
const char *const kCreateTable =
    "CREATE TABLE items (id INTEGER PRIMARY KEY, guid VARCHAR(38), name VARCHAR(100), amount DOUBLE PRECISION, "
    "created TIMESTAMP(0), note VARCHAR(200), flag INTEGER)";

// Both definitions select the same columns, in the same order and from the same rows, as readSql
// and oneRowSql do for the bare baselines. Change one side alone and the two halves of a pair no
// longer measure the same read. The integer parameters fill %n% and %id%.
const QString kDefinitions = QStringLiteral(
    "<lib>"
    "<functiondef name='bench.rows'><paramdef><param name='n' type='integer'/></paramdef>"
    "<function name='public.getdata'><param name='sql'>SELECT id, guid, name, amount, created, note, flag "
    "FROM items ORDER BY id LIMIT %n%</param></function></functiondef>"
    "<functiondef name='bench.one'><paramdef><param name='id' type='integer'/></paramdef>"
    "<function name='public.getdata'><param name='sql'>SELECT id, guid, name, amount, created, note, flag "
    "FROM items WHERE id = %id%</param></function></functiondef>"
    "</lib>");

// The values of row i in their stored text forms; amount as a double for SQLite's bind.
struct Item
{
    // The PostgreSQL fill sends all seven texts; the SQLite fill binds id and flag from the row
    // number and amount as a double, and takes only the other four from here.
    QByteArray id, guid, name, amountText, created, note, flag;
    double amount = 0;
};

// Every value follows from i alone, so both backends and every run hold the same rows. Row 10, for
// example, has the guid {0000000A-0000-4000-8000-000000000000}, amount 12.5, created 2020-01-01
// 08:40:00 and flag 0.
Item item(qint64 i)
{
    // Counting in UTC means that no daylight-saving change skips or repeats an hour. The last row,
    // 100,000 minutes on, is at 2020-03-10 19:10:00.
    static const QDateTime start(QDate(2020, 1, 1), QTime(8, 30, 0), Qt::UTC);
    Item it;
    it.id = QByteArray::number(i);
    it.guid = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 16, QLatin1Char('0')).toUpper().toUtf8();
    // The ampersand and angle brackets here, like the quotes in the note, have to be escaped when
    // the row is written as XML, so the reads include that work.
    it.name = QStringLiteral("Item & <name> %1").arg(i).toUtf8();
    it.amount = double(i) * 1.25;
    // 17 significant digits are enough to read back the identical double, so PostgreSQL parses
    // from this text the value that SQLite gets by its bind.
    it.amountText = QByteArray::number(it.amount, 'g', 17);
    it.created = start.addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    it.note = QStringLiteral("Note for case %1, with \"quotes\"").arg(i).toUtf8();
    it.flag = QByteArray::number(i % 2);
    return it;
}

// The pairs of a libpq keyword string (PELK_TEST_PG), libpq's defaults left out.
std::map<std::string, std::string> conninfoPairs(const QByteArray &conninfo)
{
    // On a parse error libpq returns null and sets a message that the caller must free; the
    // message is itself null when memory ran out. The text is copied first because fail throws.
    char *message = nullptr;
    PQconninfoOption *options = PQconninfoParse(conninfo.constData(), &message);
    if (!options) {
        const QString text = QString::fromUtf8(message ? message : "out of memory");
        PQfreemem(message);
        fail(QStringLiteral("PELK_TEST_PG cannot be read: ") + text);
    }
    std::map<std::string, std::string> pairs;
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        // An option the string does not set has a null val. Empty values are dropped as well, so
        // the map holds just what has to be written out again.
        if (o->val && *o->val)
            pairs[o->keyword] = o->val;
    }
    PQconninfoFree(options);
    return pairs;
}

// Writes each pair as key='value'. Backslashes are doubled before quotes are escaped; the other
// way round, the backslash put before a quote would be doubled too and the quote would end the
// value. The value a'b\c becomes 'a\'b\\c'.
QByteArray joinConninfo(const std::map<std::string, std::string> &pairs)
{
    QByteArray text;
    for (const auto &[key, value] : pairs) {
        QByteArray quoted = QByteArray::fromStdString(value);
        quoted.replace("\\", "\\\\").replace("'", "\\'");
        text += QByteArray::fromStdString(key) + "='" + quoted + "' ";
    }
    return text.trimmed();
}

} // namespace

void fail(const QString &text)
{
    throw Error(ErrorNumber::Internal, text);
}

std::string mebibytes(double bytes)
{
    return format("%.1f MiB", bytes / (1024.0 * 1024.0));
}

// The colon is part of the key, so a name cannot match a longer one that starts with it. From
// "Name:   123 kB" the first word after the key is taken and the answer is 125952. A file that
// cannot be opened also gives -1.
qint64 statusBytes(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

const char *backendName(Backend backend)
{
    return backend == Backend::Sqlite ? "sqlite" : "pg";
}

QByteArray readSql(Backend backend)
{
    return QByteArray("SELECT id, guid, name, amount, created, note, flag FROM items ORDER BY id LIMIT ")
        + (backend == Backend::Sqlite ? "?1" : "$1");
}

QByteArray oneRowSql(Backend backend)
{
    return QByteArray("SELECT id, guid, name, amount, created, note, flag FROM items WHERE id = ")
        + (backend == Backend::Sqlite ? "?1" : "$1");
}

QByteArray serverConninfo(const QString &database)
{
    std::map<std::string, std::string> pairs = conninfoPairs(qgetenv("PELK_TEST_PG"));
    // Replaces any database the variable itself names and keeps its other settings, such as host
    // and user.
    pairs["dbname"] = database.toStdString();
    return joinConninfo(pairs);
}

RawSqlite::RawSqlite(const QString &file)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database. A
    // failed open can still leave a handle to close, and the destructor does not run when the
    // constructor throws, so it is closed here, after its message is copied.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        fail(QStringLiteral("sqlite3: ") + text);
    }
}

RawSqlite::~RawSqlite()
{
    sqlite3_close(m_db);
}

void RawSqlite::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        fail(QStringLiteral("sqlite3: ") + text);
    }
}

// The caller must finalize the statement before this object goes: sqlite3_close refuses to close a
// connection that still has statements.
sqlite3_stmt *RawSqlite::prepare(const QByteArray &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK)
        failLast();
    return statement;
}

void RawSqlite::failLast() const
{
    fail(QStringLiteral("sqlite3: ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
}

RawPg::RawPg(const QByteArray &conninfo)
    : m_conn(PQconnectdb(conninfo.constData()))
{
    // A failed connection is still an object that PQfinish must release, and its message has to be
    // copied before that.
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString text = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQfinish(m_conn);
        fail(QStringLiteral("libpq: ") + text);
    }
}

RawPg::~RawPg()
{
    PQfinish(m_conn);
}

// For commands and queries only. A COPY answers with PGRES_COPY_IN, which would count as a failure
// here, so fillPostgres runs its COPY through PQexec directly. The error text belongs to the
// connection and outlives PQclear.
void RawPg::exec(const char *sql)
{
    PGresult *result = PQexec(m_conn, sql);
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        failLast();
}

void RawPg::prepare(const QByteArray &name, const QByteArray &sql, int params)
{
    PGresult *prepared = PQprepare(m_conn, name.constData(), sql.constData(), params, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    PQclear(prepared);
    if (!ok)
        failLast();
}

void RawPg::failLast() const
{
    fail(QStringLiteral("libpq: ") + QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
}

BenchDatabase::BenchDatabase(Backend backend)
    : m_backend(backend),
      m_database(std::make_unique<db::test::TestDatabase>(backend == Backend::Sqlite ? db::test::Backend::Sqlite
                                                                                     : db::test::Backend::Postgres))
{
    // The test database's name is the file path for SQLite and the database name on the server for
    // PostgreSQL. Only the member for the chosen backend is set; the other stays empty.
    m_connectionString = m_database->connectionString();
    if (backend == Backend::Sqlite) {
        m_sqliteFile = m_database->name();
        fillSqlite();
        return;
    }
    m_conninfo = serverConninfo(m_database->name());
    fillPostgres();
}

BenchDatabase::~BenchDatabase() = default;

void BenchDatabase::fillSqlite()
{
    RawSqlite raw(m_sqliteFile);
    raw.exec(kCreateTable);
    raw.exec("BEGIN");
    sqlite3_stmt *insert = nullptr;
    if (sqlite3_prepare_v2(raw.handle(), "INSERT INTO items VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1, &insert,
                           nullptr) != SQLITE_OK)
        raw.failLast();
    for (qint64 i = 1; i <= kTableRows; ++i) {
        const Item it = item(i);
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy each text, as the row's
        // buffers last for one pass of the loop only.
        sqlite3_bind_int64(insert, 1, i);
        sqlite3_bind_text(insert, 2, it.guid.constData(), int(it.guid.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, it.name.constData(), int(it.name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, it.amount);
        sqlite3_bind_text(insert, 5, it.created.constData(), int(it.created.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, it.note.constData(), int(it.note.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 7, i % 2);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            // The message is copied before the finalize, and the statement is finalized before
            // fail throws, so that the connection can close while the stack unwinds.
            const QString text = QString::fromUtf8(sqlite3_errmsg(raw.handle()));
            sqlite3_finalize(insert);
            fail(QStringLiteral("sqlite3: ") + text);
        }
        // A statement that has been stepped takes no new bindings until it is reset.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    raw.exec("COMMIT");
}

void BenchDatabase::fillPostgres()
{
    RawPg raw(m_conninfo);
    raw.exec(kCreateTable);
    raw.exec("BEGIN");
    PGresult *copy = PQexec(raw.handle(), "COPY items FROM STDIN");
    const bool started = PQresultStatus(copy) == PGRES_COPY_IN;
    PQclear(copy);
    if (!started)
        raw.failLast();
    // COPY's text form: no value here holds a tab, a newline or a backslash.
    QByteArray chunk;
    for (qint64 i = 1; i <= kTableRows; ++i) {
        const Item it = item(i);
        chunk += it.id + '\t' + it.guid + '\t' + it.name + '\t' + it.amountText + '\t' + it.created + '\t'
            + it.note + '\t' + it.flag + '\n';
        // Sends whole rows in pieces of just over 1 MiB, and the remainder at the last row, so the
        // full table is never held in memory as one text.
        if (chunk.size() > (1 << 20) || i == kTableRows) {
            if (PQputCopyData(raw.handle(), chunk.constData(), int(chunk.size())) != 1)
                raw.failLast();
            chunk.clear();
        }
    }
    // A null message ends the copy normally; a text here would make the server abort it.
    if (PQputCopyEnd(raw.handle(), nullptr) != 1)
        raw.failLast();
    PGresult *done = PQgetResult(raw.handle());
    const bool copied = PQresultStatus(done) == PGRES_COMMAND_OK;
    PQclear(done);
    // The connection takes no further command until PQgetResult has returned null, so the results
    // are drained before the outcome is checked.
    while (PGresult *rest = PQgetResult(raw.handle()))
        PQclear(rest);
    if (!copied)
        raw.failLast();
    raw.exec("COMMIT");
    // VACUUM cannot run inside a transaction, so it follows the COMMIT. ANALYZE gives the planner
    // statistics for the freshly filled table.
    raw.exec("VACUUM ANALYZE items");
}

std::unique_ptr<PdaeDbAccessEngine> makeEngine(const QString &connectionString)
{
    auto engine = std::make_unique<PdaeDbAccessEngine>();
    if (!engine->SetDatabaseConnectionString(connectionString))
        fail(QStringLiteral("the engine does not connect: ") + engine->GetLastError());
    QString report;
    if (!engine->LoadFunctionDefsXml(kDefinitions, report))
        fail(QStringLiteral("the definitions do not load: ") + engine->GetLastError() + u' ' + report);
    return engine;
}

// Each call reads the whole funclib folder again, in file name order, so compile once and keep the
// statement outside any timed work.
db::Statement compiledStatement(const QString &function, const std::vector<std::pair<QString, QString>> &params)
{
    clsPdaeFunctionDefLibrary library;
    const QDir funclib(firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")));
    for (const QString &file : funclib.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QString report;
        library.LoadFunctionDefs(funclib.filePath(file), report);
    }
    PdaeFunctionCall call;
    call.SetFunctionName(function);
    for (const auto &[name, value] : params)
        call.AddParam(name, value);
    if (!library.CompileFunction(call))
        fail(library.GetLastError());
    return call.GetStatement(QStringLiteral("sql")).Statement;
}

QString callXml(const QString &function, const QString &param, qint64 value)
{
    PdaeFunctionCall call;
    call.SetFunctionName(function);
    call.SetFunctionGUID(QStringLiteral("B1"));
    call.AddParam(param, QString::number(value));
    QString xml;
    if (!call.Save(xml))
        fail(call.GetLastError());
    return xml;
}

void runCheckedCall(PdaeDbAccessEngine &engine, const QString &call, qint64 rows)
{
    QString result;
    if (!engine.RunFunction(call, result))
        fail(QStringLiteral("the call failed: ") + engine.GetLastError());
    checkResult(result, rows);
}

// Records are numbered from 1, so for 10 rows index="10" must occur and index="11" must not. The
// closing quote in the pattern keeps 1 from matching 10.
void checkResult(const QString &result, qint64 rows)
{
    if (result.contains(QStringLiteral("type=\"error\"")))
        fail(QStringLiteral("the call answered an error: ") + result.left(600));
    const QString last = QStringLiteral("index=\"%1\"").arg(rows);
    const QString beyond = QStringLiteral("index=\"%1\"").arg(rows + 1);
    if (!result.contains(last) || result.contains(beyond))
        fail(QStringLiteral("the call did not answer %1 rows").arg(rows));
}

} // namespace pelk::bench
