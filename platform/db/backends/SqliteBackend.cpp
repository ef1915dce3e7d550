// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqliteBackend.h"

#include "DbConnectionString.h"
#include "DbErrorCode.h"
#include "DbTypes.h"
#include "MemoryRecordset.h"
#include "PackedRows.h"
#include "SqliteFunctions.h"

#include "PelkError.h"
#include "PelkName.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace pelk::db::detail {

namespace {

const QString source = QStringLiteral("SQLite");

// The longest wait for another connection's write lock: as long as a user waits for a command (the
// PostgreSQL backend's statement limit), so that a workstation slowed by a scan or a backup still
// writes, while a client stuck inside a write transaction makes the others fail instead of blocking
// them for good.
constexpr int maxBusyMilliseconds = 30000;
// The longest wait to switch a file to the write-ahead log, which may as well happen at a later open.
constexpr int modeSwitchBusyMilliseconds = 5000;

struct DeclaredType
{
    FieldType type = FieldType::VarWChar;
    bool isLong = false;
    qint64 definedSize = -1;
};

// The field type of a declared column type. The schema marks long text "LONGTEXT" (or "MEMO"); "TEXT"
// and the character types are ordinary text. BLOB is a long binary; BINARY(n) and VARBINARY(n) are
// short binaries of n bytes. Dates are ISO texts in columns declared DATETIME, TIMESTAMP, DATE or
// TIME. Anything else follows SQLite's own affinity rules.
DeclaredType declaredType(const char *decl)
{
    DeclaredType t;
    QString d = QString::fromUtf8(decl).trimmed().toUpper();
    qint64 size = -1;
    const qsizetype open = d.indexOf(u'(');
    if (open >= 0) {
        const qsizetype close = d.indexOf(u')', open);
        bool ok = false;
        const qint64 n = d.mid(open + 1, close - open - 1).section(u',', 0, 0).trimmed().toLongLong(&ok);
        if (ok && n > 0)
            size = n;
        d = d.left(open).trimmed();
    }
    d = d.simplified();
    auto is = [&d](std::initializer_list<const char *> names) {
        for (const char *n : names) {
            if (d == QLatin1String(n))
                return true;
        }
        return false;
    };
    auto fixed = [&t](FieldType type) {
        t.type = type;
        t.definedSize = fixedSize(type);
    };
    if (is({"LONGTEXT", "MEMO"})) {
        t.type = FieldType::LongVarWChar;
        t.isLong = true;
    } else if (is({"BLOB", "BYTEA", "LONGBLOB", "IMAGE"}) || (is({"VARBINARY", "BINARY"}) && size < 0)) {
        t.type = FieldType::LongVarBinary;
        t.isLong = true;
    } else if (is({"VARBINARY", "BINARY"})) {
        t.type = d == u"BINARY" ? FieldType::Binary : FieldType::VarBinary;
        t.definedSize = size;
    } else if (is({"INTEGER", "INT", "MEDIUMINT", "INT4"})) {
        fixed(FieldType::Integer);
    } else if (is({"BIGINT", "INT8", "UNSIGNED BIG INT"})) {
        fixed(FieldType::BigInt);
    } else if (is({"SMALLINT", "INT2"})) {
        fixed(FieldType::SmallInt);
    } else if (is({"TINYINT"})) {
        fixed(FieldType::TinyInt);
    } else if (is({"BOOLEAN", "BOOL", "BIT"})) {
        fixed(FieldType::Boolean);
    } else if (is({"REAL", "DOUBLE", "DOUBLE PRECISION", "FLOAT", "FLOAT8"})) {
        fixed(FieldType::Double);
    } else if (is({"NUMERIC", "DECIMAL", "MONEY"})) {
        fixed(FieldType::Numeric);
    } else if (is({"DATETIME", "TIMESTAMP"})) {
        fixed(FieldType::DBTimeStamp);
    } else if (is({"DATE"})) {
        fixed(FieldType::DBDate);
    } else if (is({"TIME"})) {
        fixed(FieldType::DBTime);
    } else if (is({"CHAR", "NCHAR", "CHARACTER", "NATIONAL CHARACTER"})) {
        t.type = FieldType::WChar;
        t.definedSize = size;
    } else if (is({"GUID", "UNIQUEIDENTIFIER", "UUID"})) {
        t.type = FieldType::VarWChar;
        t.definedSize = 38;
    } else if (d.contains(u"INT")) {
        fixed(FieldType::Integer);
    } else if (d.contains(u"CHAR") || d.contains(u"CLOB") || d.contains(u"TEXT")) {
        t.type = FieldType::VarWChar;
        t.definedSize = size;
    } else if (d.contains(u"BLOB")) {
        t.type = FieldType::LongVarBinary;
        t.isLong = true;
    } else if (d.contains(u"REAL") || d.contains(u"FLOA") || d.contains(u"DOUB")) {
        fixed(FieldType::Double);
    } else {
        fixed(FieldType::Numeric);
    }
    return t;
}

// The type of a column without a declaration (an expression), from its first value that is not NULL.
DeclaredType storedType(PackedRows::Kind kind)
{
    DeclaredType t;
    switch (kind) {
    case PackedRows::Kind::Integer:
        t.type = FieldType::BigInt;
        break;
    case PackedRows::Kind::Double:
        t.type = FieldType::Double;
        break;
    case PackedRows::Kind::Bytes:
        t.type = FieldType::LongVarBinary;
        t.isLong = true;
        break;
    default:
        return t;
    }
    t.definedSize = fixedSize(t.type);
    return t;
}

// Stores the column's value of the current row as the field's type gives it: dates as their texts,
// which the record set reads as dates, and flags as Booleans. utf8Text: the database keeps its text
// in UTF-8, as every file this program makes does. The value is taken once and read through the
// value interface: each column call of its own looks the value up again and checks the statement's
// memory after it, three times a cell. (The connection serves one thread, which the value interface
// asks of a value taken this way.)
void addCell(PackedRows &rows, sqlite3_stmt *stmt, int column, FieldType type, bool utf8Text)
{
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: {
        const qint64 number = sqlite3_value_int64(value);
        if (type == FieldType::Boolean)
            rows.addBoolean(number != 0);
        else
            rows.addInteger(number);
        return;
    }
    case SQLITE_FLOAT:
        rows.addDouble(sqlite3_value_double(value));
        return;
    case SQLITE_TEXT: {
        // The pointer first, then the size (the documented order). A text asked for as text gets a
        // terminating zero, for which SQLite copies a value that lacks one; its bytes as they are need
        // no copy, and in a UTF-8 database they are the same UTF-8 bytes.
        const void *text = utf8Text ? sqlite3_value_blob(value) : static_cast<const void *>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        if (!text && size > 0)
            throw std::bad_alloc(); // the conversion to UTF-8 found no memory
        const QByteArrayView utf8(static_cast<const char *>(text), size);
        if (isDateType(type))
            rows.addDate(utf8);
        else
            rows.addText(utf8);
        return;
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_value_blob(value));
        rows.addBytes(QByteArrayView(data, sqlite3_value_bytes(value)));
        return;
    }
    default:
        rows.addNull();
    }
}

struct StatementGuard
{
    sqlite3_stmt *stmt = nullptr;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

// Whether the database keeps its text in UTF-8 (a file may have been made in UTF-16). SQLite reads
// the schema to answer.
bool keepsUtf8Text(sqlite3 *db)
{
    StatementGuard guard;
    if (sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &guard.stmt, nullptr) != SQLITE_OK
        || sqlite3_step(guard.stmt) != SQLITE_ROW)
        return false;
    const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(guard.stmt, 0));
    return name && qstrcmp(name, "UTF-8") == 0;
}

// The file behind a path as the system knows it, so that a connection opened ahead is handed only to
// an open of the very file it opened, not to one of a file put in its place meanwhile.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;

    static FileIdentity of(const QString &path)
    {
        FileIdentity id;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            id.device = st.st_dev;
            id.inode = st.st_ino;
            id.known = true;
        }
        return id;
    }
    bool same(const FileIdentity &other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
};

// The one connection opened ahead, for the next open of its file. The lock is held while it is
// opened, so that an open that comes meanwhile waits for it instead of reading the schema twice.
struct OpenedAhead
{
    std::mutex lock;
    QString path;
    FileIdentity file;
    sqlite3 *db = nullptr;
    bool utf8Text = false;

    ~OpenedAhead()
    {
        if (db)
            sqlite3_close_v2(db);
    }
};

OpenedAhead &openedAhead()
{
    static OpenedAhead ahead;
    return ahead;
}

// Before the library's first use in the process: SQLite's memory statistics take a lock shared by every
// connection of the process on each allocation, and nothing here reads them. Once the library has
// started (another part of the process used it first) the setting is refused and changes nothing.
void configureLibraryOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

// Only blanks and empty statements follow: the text prepared was the whole statement.
bool nothingFollows(const char *tail, const char *end)
{
    for (; tail < end; ++tail) {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r')
            return false;
    }
    return true;
}

} // namespace

struct SqliteBackend::ColumnShape
{
    int columns = -1;
    int reprepared = -1; // the statement's count of automatic re-preparations when this was read
    std::vector<std::optional<DeclaredType>> declared;
    QList<MemoryRecordset::Column> described;
};

SqliteBackend::SqliteBackend() = default;

SqliteBackend::~SqliteBackend()
{
    close();
}

void SqliteBackend::failLast(int rc)
{
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : rc;
    const QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const bool constraint = (extended & 0xff) == SQLITE_CONSTRAINT;
    const bool unique = extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY;
    fail(constraint ? ErrorCode::IntegrityViolation : extended, text, QString::number(extended), unique, source);
}

void SqliteBackend::openAhead(const ConnectionPairs &pairs)
{
    OpenedAhead &ahead = openedAhead();
    const std::lock_guard<std::mutex> held(ahead.lock);
    if (ahead.db)
        sqlite3_close_v2(std::exchange(ahead.db, nullptr));
    try {
        const QString path = ConnectionString::value(pairs, QStringLiteral("Data Source"));
        const FileIdentity file = FileIdentity::of(path);
        if (path.isEmpty() || !file.known)
            return;
        SqliteBackend opened;
        opened.openFile(path, 0);
        ahead.utf8Text = opened.m_utf8Text;
        ahead.db = opened.release();
        ahead.path = path;
        ahead.file = file;
    } catch (...) {
        // The open finds the same fault and reports it.
    }
}

void SqliteBackend::forgetDatabase()
{
    m_widened.reset();
    m_utf8Text = false;
    for (const Kept &kept : m_statements.takeAll())
        sqlite3_finalize(kept.stmt);
}

sqlite3 *SqliteBackend::release()
{
    forgetDatabase();
    return std::exchange(m_db, nullptr);
}

void SqliteBackend::open(const ConnectionPairs &pairs, qint32, qint32 commandTimeout)
{
    close();
    clearLastError();
    const QString path = ConnectionString::value(pairs, QStringLiteral("Data Source"));
    // An empty name would open a private temporary database, which nobody could have meant.
    if (path.isEmpty())
        fail(ErrorNumber::Internal, QStringLiteral("没有设定数据库文件，请在数据库连接设置中填写数据库文件。"), {}, false, source);
    {
        OpenedAhead &ahead = openedAhead();
        const std::lock_guard<std::mutex> held(ahead.lock);
        if (ahead.db && ahead.path == path && ahead.file.same(FileIdentity::of(path))) {
            m_db = std::exchange(ahead.db, nullptr);
            m_utf8Text = ahead.utf8Text;
            setCommandTimeout(commandTimeout);
            return;
        }
    }
    openFile(path, commandTimeout,
             ConnectionString::value(pairs, QString(ConnectionString::kReadSchemaKey)).trimmed() != u"0");
}

void SqliteBackend::openFile(const QString &path, qint32 commandTimeout, bool readSchema)
{
    // A connection serves one thread at a time (a worker makes its own), so SQLite need not lock the
    // connection around every call: each value read of a row took a lock and its release.
    configureLibraryOnce();
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        try {
            failLast(rc);
        } catch (...) {
            close();
            throw;
        }
    }
    try {
        sqlite3_extended_result_codes(m_db, 1);
        // Defensive: no statement can corrupt the file (writable_schema, schema_version, raw pages).
        // No ATTACH: a statement reaches this database only, never another file on the disk.
        int defensive = 0;
        if (sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) != SQLITE_OK || defensive != 1)
            fail(ErrorNumber::Internal, QStringLiteral("无法以防护模式打开数据库，请把系统的 SQLite 库升级到 3.40 或更新的版本。"), {}, false,
                 source);
        sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
        setCommandTimeout(commandTimeout);
        registerSqlFunctions(m_db);
        // A page cache of 64 MiB instead of SQLite's 2 MiB: a list of thousands of contacts reads rows
        // spread over the whole table, and with the small cache each read of it fetched the same pages
        // from the file again. The memory is taken only as pages are read.
        sqlite3_exec(m_db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
        // Reading the schema here makes a file that is no database fail now rather than at its first use.
        // The header alone finds such a file too, without parsing every table, index and trigger of the
        // firm database (most of an open), which a connection for one question of no table never needs.
        execute({readSchema ? QStringLiteral("PRAGMA foreign_keys = ON; SELECT COUNT(*) FROM sqlite_schema")
                            : QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA schema_version"),
                 {}});
        // Known once the schema is read; a connection that reads the header alone reads its text
        // the way that converts.
        if (readSchema)
            m_utf8Text = keepsUtf8Text(m_db);
    } catch (...) {
        close();
        throw;
    }
}

void SqliteBackend::close()
{
    forgetDatabase();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool SqliteBackend::isBroken() const
{
    return false;
}

void SqliteBackend::setCommandTimeout(qint32 seconds)
{
    // The command time-out when it is shorter, never longer than half a minute, also without one.
    m_busyMilliseconds = seconds > 0 && seconds < maxBusyMilliseconds / 1000 ? seconds * 1000 : maxBusyMilliseconds;
    sqlite3_busy_timeout(m_db, m_busyMilliseconds);
}

void SqliteBackend::useWriteAheadLog()
{
    // The mode is written into the file's header: not before the file has shown itself a database
    // this program writes (the start's fault checks compare a refused file byte for byte).
    m_walWanted = true;
    walOnceWritten();
}

void SqliteBackend::walOnceWritten()
{
    if (!m_walWanted || !m_db || sqlite3_get_autocommit(m_db) == 0 || sqlite3_total_changes64(m_db) == 0)
        return;
    m_walWanted = false;
    // Changing the mode needs the file to itself: another program inside a transaction makes this
    // wait a few seconds and then give up, and the file stays as it is until a later open. The write
    // before it stands already, so it keeps no user waiting the whole wait for another's lock.
    sqlite3_busy_timeout(m_db, std::min(m_busyMilliseconds, modeSwitchBusyMilliseconds));
    sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(m_db, m_busyMilliseconds);
}

qint64 SqliteBackend::widenedWidth(const QString &table, const QString &column)
{
    if (!m_widened) {
        const std::unique_ptr<MemoryRecordset> found = execute(
            {QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 's_column_width'"), {}});
        // A database without the table (a report data file, a test's own tables) is asked again, so
        // that a firm database whose scripts run on this connection finds it once they made it.
        if (found->atEnd())
            return -1;
        QHash<QString, qint64> widths;
        const std::unique_ptr<MemoryRecordset> rows = execute(
            {QStringLiteral("SELECT table_name, column_name, width FROM s_column_width"), {}});
        for (; !rows->atEnd(); rows->moveNext())
            widths.insert(pelk::name::asciiLower(rows->field(0).value().toString()) + u'\n'
                              + pelk::name::asciiLower(rows->field(1).value().toString()),
                          rows->field(2).value().toLongLong());
        m_widened = std::move(widths);
    }
    QString bare = table;
    bare.remove(u'"');
    bare = bare.mid(bare.lastIndexOf(u'.') + 1);
    QString name = column;
    name.remove(u'"');
    return m_widened->value(pelk::name::asciiLower(bare) + u'\n' + pelk::name::asciiLower(name), -1);
}

void SqliteBackend::bind(sqlite3_stmt *stmt, const QVariantList &values)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char *rawName = sqlite3_bind_parameter_name(stmt, i);
        // "$k" read from the bytes: every call binds every parameter.
        int k = 0;
        bool ok = rawName && rawName[0] == '$' && rawName[1] != '\0';
        for (const char *p = ok ? rawName + 1 : ""; ok && *p; ++p) {
            ok = *p >= '0' && *p <= '9' && k < 100000000;
            k = ok ? k * 10 + (*p - '0') : 0;
        }
        if (!ok || k < 1)
            fail(ErrorNumber::Internal,
                 QStringLiteral("SQL 语句有误：参数应写作 $1 到 $n，而不是 ")
                     + (rawName ? QString::fromUtf8(rawName) : QStringLiteral("?")),
                 {}, false, source);
        if (k > values.size())
            fail(ErrorNumber::Internal, QStringLiteral("SQL 语句无效 - 参数 $%1 没有值").arg(k), {}, false, source);
        const QVariant &v = values[k - 1];
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // A NULL data pointer would store NULL instead of an empty value. The bytes are the
                // caller's value, alive while the statement runs, and a statement is emptied of its
                // values after every run: a stored file of many megabytes is not copied once more here.
                rc = bytes.isEmpty() ? sqlite3_bind_zeroblob(stmt, i, 0)
                                     : sqlite3_bind_blob64(stmt, i, bytes.constData(), sqlite3_uint64(bytes.size()),
                                                           SQLITE_STATIC);
                break;
            }
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, i, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt, i, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i, v.toDouble());
                break;
            default: {
                const QByteArray text = boundText(v).toUtf8();
                rc = sqlite3_bind_text64(stmt, i, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            }
            }
        }
        if (rc != SQLITE_OK)
            failLast(rc);
    }
}

void SqliteBackend::readRows(sqlite3_stmt *stmt, ColumnShape *shape, MemoryRecordset *&result,
                            std::unique_ptr<MemoryRecordset> &owner)
{
    const bool utf8Text = m_utf8Text;
    int rc = sqlite3_step(stmt);
    // Counted after the first step: a kept statement whose tables changed is prepared again there, and
    // its columns are then read anew.
    const int columns = sqlite3_column_count(stmt);
    const int reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    ColumnShape fresh;
    if (!shape || shape->columns != columns || shape->reprepared != reprepared) {
        if (!shape)
            shape = &fresh;
        *shape = ColumnShape();
        shape->columns = columns;
        shape->reprepared = reprepared;
        // A column without a declaration (an expression) is typed by its values once they are read.
        shape->declared.assign(std::size_t(columns), std::nullopt);
        for (int c = 0; c < columns; ++c) {
            if (const char *decl = sqlite3_column_decltype(stmt, c))
                shape->declared[std::size_t(c)] = declaredType(decl);
        }
    }
    const std::vector<std::optional<DeclaredType>> &declared = shape->declared;
    auto rows = std::make_unique<PackedRows>(columns);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        for (int c = 0; c < columns; ++c)
            addCell(*rows, stmt, c, declared[std::size_t(c)] ? declared[std::size_t(c)]->type : FieldType::VarWChar,
                    utf8Text);
    }
    if (rc != SQLITE_DONE)
        failLast(rc);

    // The columns as the last run described them, unless an undeclared column's values now type it
    // otherwise.
    bool same = shape->described.size() == columns;
    for (int c = 0; same && c < columns; ++c) {
        if (!declared[std::size_t(c)])
            same = storedType(rows->firstKind(c)).type == shape->described.at(c).type;
    }
    if (!same) {
        shape->described.clear();
        shape->described.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const DeclaredType t = declared[std::size_t(c)].value_or(storedType(rows->firstKind(c)));
            shape->described.append({QString::fromUtf8(sqlite3_column_name(stmt, c)), t.type, t.isLong, t.definedSize});
        }
    }
    if (!owner) {
        owner = std::make_unique<MemoryRecordset>(shape->described, std::move(rows));
        result = owner.get();
    } else {
        owner->appendResultSet(shape->described, std::move(rows));
    }
}

void SqliteBackend::runPrepared(sqlite3_stmt *stmt, ColumnShape *shape, const QVariantList &values,
                                MemoryRecordset *&result, std::unique_ptr<MemoryRecordset> &owner)
{
    startStatementRun();
    bind(stmt, values);
    if (sqlite3_column_count(stmt) > 0) {
        readRows(stmt, shape, result, owner);
        return;
    }
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (step != SQLITE_DONE)
        failLast(step);
    if (!owner)
        owner = std::make_unique<MemoryRecordset>(QList<MemoryRecordset::Column>());
    else
        owner->appendResultSet({});
}

void SqliteBackend::keep(const QString &text, Kept kept)
{
    // Reset also after a failed step, and emptied of its values: a kept statement holds no lock and no
    // copy of a large value.
    sqlite3_reset(kept.stmt);
    sqlite3_clear_bindings(kept.stmt);
    if (const std::optional<Kept> displaced = m_statements.put(text, std::move(kept)))
        sqlite3_finalize(displaced->stmt);
}

std::unique_ptr<MemoryRecordset> SqliteBackend::execute(const Statement &statement)
{
    std::unique_ptr<MemoryRecordset> result = executeNow(statement);
    walOnceWritten();
    return result;
}

std::unique_ptr<MemoryRecordset> SqliteBackend::executeNow(const Statement &statement)
{
    clearLastError();
    std::unique_ptr<MemoryRecordset> owner;
    MemoryRecordset *result = nullptr;
    // The kept statement is taken out while it runs, so a nested run of the same text prepares its own.
    struct Keeper
    {
        SqliteBackend *backend;
        const QString &text;
        Kept kept;
        ~Keeper()
        {
            if (kept.stmt)
                backend->keep(text, std::move(kept));
        }
    } keeper{this, statement.text, {}};
    if (std::optional<Kept> kept = m_statements.take(statement.text)) {
        keeper.kept = std::move(*kept);
        runPrepared(keeper.kept.stmt, keeper.kept.shape.get(), statement.values, result, owner);
        return owner;
    }
    const QByteArray sql = statement.text.toUtf8();
    const char *tail = sql.constData();
    const char *const end = tail + sql.size();
    while (tail < end) {
        StatementGuard guard;
        const char *next = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, tail, int(end - tail), 0, &guard.stmt, &next);
        if (rc != SQLITE_OK)
            failLast(rc);
        tail = next;
        if (!guard.stmt)
            continue; // blanks or comments only
        if (!owner && nothingFollows(tail, end)) {
            // The text is this one statement: kept for its next run.
            keeper.kept = {std::exchange(guard.stmt, nullptr), std::make_shared<ColumnShape>()};
            runPrepared(keeper.kept.stmt, keeper.kept.shape.get(), statement.values, result, owner);
            continue;
        }
        runPrepared(guard.stmt, nullptr, statement.values, result, owner);
    }
    if (!owner)
        owner = std::make_unique<MemoryRecordset>(QList<MemoryRecordset::Column>());
    return owner;
}

qint64 SqliteBackend::executeChange(const Statement &statement)
{
    execute(statement);
    return sqlite3_changes64(m_db);
}

void SqliteBackend::begin()
{
    // The write lock is taken at once: a transaction that first reads and later writes could otherwise
    // fail when another connection wrote in between.
    control(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteBackend::control(const QString &sql)
{
    execute({sql, {}});
}

bool SqliteBackend::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

bool SqliteBackend::isTransactionAborted() const
{
    return false;
}

namespace {

// Every page of the origin database into the target (SQLite's online backup), once the file opened
// has opened with the result rc: empty, or what went wrong, rc then its code.
QString copyPages(int &rc, sqlite3 *opened, sqlite3 *target, sqlite3 *origin)
{
    if (rc != SQLITE_OK)
        return opened ? QString::fromUtf8(sqlite3_errmsg(opened)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", origin, "main");
    if (!backup) {
        rc = sqlite3_extended_errcode(target);
        return QString::fromUtf8(sqlite3_errmsg(target));
    }
    // One step copies every page under one read lock: the copy is of one moment.
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errstr(rc));
}

} // namespace

void SqliteBackend::backupTo(const QString &path)
{
    if (QFileInfo::exists(path))
        throw Error(ErrorNumber::Internal, QStringLiteral("副本文件已经存在：") + path, source);
    sqlite3 *target = nullptr;
    configureLibraryOnce();
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    const QString text = copyPages(rc, target, target, m_db);
    sqlite3_close_v2(target);
    if (!text.isEmpty()) {
        QFile::remove(path);
        throw Error(rc, text + QStringLiteral(": ") + path, source);
    }
}

void SqliteBackend::backupInto(const QString &path)
{
    sqlite3 *target = nullptr;
    configureLibraryOnce();
    // No CREATE: the caller made the file itself. NOFOLLOW refuses a link anywhere on the path.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE, nullptr);
    // A copy that does not finish is thrown away by the caller: without a journal, SQLite opens no
    // second name beside the file.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(target, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
    const QString text = copyPages(rc, target, target, m_db);
    sqlite3_close_v2(target);
    if (!text.isEmpty())
        throw Error(rc, text + QStringLiteral(": ") + path, source);
}

void SqliteBackend::restoreFrom(const QString &path)
{
    forgetDatabase();
    sqlite3 *origin = nullptr;
    configureLibraryOnce();
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &origin, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    // Other programs may be reading the same file at this moment.
    if (rc == SQLITE_OK)
        sqlite3_busy_timeout(origin, maxBusyMilliseconds);
    const QString text = copyPages(rc, origin, m_db, origin);
    sqlite3_close_v2(origin);
    if (!text.isEmpty())
        throw Error(rc, text + QStringLiteral(": ") + path, source);
    m_utf8Text = keepsUtf8Text(m_db);
}

void SqliteBackend::createDatabase(const QString &path)
{
    if (QFileInfo::exists(path))
        throw Error(ErrorNumber::Internal, QStringLiteral("数据库文件已经存在：") + path, source);
    // The file holds every client's data and the users' password hashes: it is the owner's alone,
    // whatever the umask (SQLite would make it 0644, and its journals take the file's mode). Made
    // here exclusively, so that a name another account took first is refused, never written into.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        const int error = errno;
        QString why;
        if (error == EEXIST)
            why = QStringLiteral("数据库文件已经存在：");
        else if (error == EACCES || error == EPERM || error == EROFS)
            why = QStringLiteral("没有在该文件夹中创建文件的权限：");
        else if (error == ENOENT || error == ENOTDIR)
            why = QStringLiteral("数据库文件所在的文件夹不存在：");
        else if (error == ENOSPC || error == EDQUOT)
            why = QStringLiteral("磁盘空间不足，无法创建数据库文件：");
        else
            why = QStringLiteral("无法创建数据库文件：");
        throw Error(ErrorNumber::Internal, why + path, source);
    }
    const bool owned = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    if (!owned) {
        QFile::remove(path);
        throw Error(ErrorNumber::Internal, QStringLiteral("无法设置数据库文件的权限：") + path, source);
    }
    sqlite3 *db = nullptr;
    configureLibraryOnce();
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    QString text;
    if (rc == SQLITE_OK) {
        // The file is written on the first change; this makes it a database at once.
        char *message = nullptr;
        if (sqlite3_exec(db, "PRAGMA user_version = 0; VACUUM", nullptr, nullptr, &message) != SQLITE_OK)
            text = QString::fromUtf8(message);
        sqlite3_free(message);
    } else {
        text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    }
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    sqlite3_close_v2(db);
    if (!text.isEmpty()) {
        QFile::remove(path);
        throw Error(code, text + QStringLiteral(": ") + path, source);
    }
}

} // namespace pelk::db::detail
