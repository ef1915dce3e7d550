// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbConnection.h"

#include "DbBackend.h"
#include "DbConnectionString.h"
#include "DbErrorCode.h"
#include "DbSelectShape.h"
#include "MemoryRecordset.h"
#include "PgBackendLoader.h"
#include "SqliteBackend.h"
#include "SqlTokenizer.h"

#include "PelkError.h"
#include "PelkStoredText.h"

#include <QtCore/QFileInfo>

#include <functional>
#include <optional>
#include <vector>

namespace pelk::db {

namespace {

// Turns the calls on one connection into SQL and hands it to a backend, SQLite or PostgreSQL, that
// open() picks from the connection string. Statements and row writes reach it through backend(),
// which throws when nothing is open or the server is gone. Inserts and updates are first checked
// for storable text, then built with numbered markers whose values are bound in the same order.
// Nested transactions share one counter, m_depth: the first level is a real transaction, deeper
// ones are savepoints named by depth. Begin, commit and rollback bring the counter in line with
// the backend before they act on it.
[[noreturn]] void refuse(const QString &text)
{
    throw Error(ErrorNumber::Internal, text);
}

// Named by the depth the savepoint is opened from: a begin at depth 1 makes pelk_level_1 and
// raises the depth to 2, so commit and rollback ask for m_depth - 1.
QString savepointName(qint32 level)
{
    return QStringLiteral("pelk_level_") + QString::number(level);
}

// A text is stored as given or not at all: PostgreSQL refuses one longer than its column in English
// while SQLite keeps any length, libpq ends a text at U+0000, and what XML cannot carry would not read
// back. Refused before the write, naming the column, in the words a user reads. widthOf answers the
// widened width of a column by its position (-1 when the declared type holds).
void requireStorable(const EditRow &row, const std::function<qint64(qint32)> &widthOf)
{
    for (qint32 i = 0; i < row.fieldCount(); ++i) {
        const EditField &f = row.field(i);
        // Untouched columns are left out of the write, so what they hold is not checked.
        if (f.change() == EditField::Change::None || !f.isText())
            continue;
        QString why;
        if (f.value().typeId() == QMetaType::QString) {
            const qint64 widened = widthOf(i);
            // A widened width goes before the declared size: 50 declared and 200 widened allows
            // 200, while -1 leaves the limit at 50.
            why = storedtext::refusal(f.name(), f.value().toString(), widened >= 0 ? widened : f.definedSize());
        }
        // The width of an appended text depends on what the row holds; the characters do not.
        if (why.isEmpty() && f.change() == EditField::Change::Sum && f.addend().typeId() == QMetaType::QString
            && !storedtext::isStorable(f.addend().toString()))
            why = storedtext::refusedCharacterMessage(f.name());
        if (!why.isEmpty())
            refuse(why);
    }
}

// For a single row the width is asked anew for each text value; insertRows passes a widthOf of its
// own that remembers the answers.
void requireStorable(detail::Backend &backend, const SelectShape &shape, const EditRow &row)
{
    requireStorable(row, [&](qint32 i) { return backend.widenedWidth(shape.table(), row.field(i).name()); });
}

// The INSERT of the row's touched columns, its values bound in their order.
Statement insertStatement(const SelectShape &shape, const EditRow &row)
{
    Statement insert;
    QStringList names;
    QStringList markers;
    for (qint32 i = 0; i < row.fieldCount(); ++i) {
        const EditField &f = row.field(i);
        if (f.change() == EditField::Change::None)
            continue;
        names.append(detail::quoteIdentifier(f.name()));
        // The value goes in before its marker is numbered, so the first touched column gets $1. A
        // Sum column inserts its value() too, as a new row has nothing to add to.
        insert.values.append(f.value());
        markers.append(u'$' + QString::number(insert.values.size()));
    }
    // Empty column and value lists would not be valid SQL, so a row without touched columns is
    // made by DEFAULT VALUES.
    insert.text = QStringLiteral("INSERT INTO ") + shape.table();
    if (names.isEmpty())
        insert.text += QStringLiteral(" DEFAULT VALUES");
    else
        insert.text += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
            + markers.join(QStringLiteral(", ")) + u')';
    return insert;
}

void requireCondition(const SelectShape &shape)
{
    if (!shape.hasCondition())
        refuse(QStringLiteral("拒绝修改表中的所有记录：") + shape.table()
               + QStringLiteral("（写入语句没有 WHERE 条件）。"));
}

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::setConnectTimeout(qint32 seconds)
{
    m_connectTimeout = seconds;
}

qint32 Connection::connectTimeout() const
{
    return m_connectTimeout;
}

void Connection::setCommandTimeout(qint32 seconds)
{
    // The backend is told first: if it throws, the stored number stays as it was. On a closed or
    // broken connection the number is only stored, and the next open() passes it on.
    if (state() == ConnectionState::Open)
        m_backend->setCommandTimeout(seconds);
    m_commandTimeout = seconds;
}

qint32 Connection::commandTimeout() const
{
    return m_commandTimeout;
}

void Connection::open(const QString &connectionString)
{
    // The old connection goes before the string is even parsed, so a malformed string also leaves
    // this object closed.
    close();
    const auto pairs = ConnectionString::parse(connectionString);
    std::unique_ptr<detail::Backend> backend;
    switch (ConnectionString::providerOf(pairs)) {
    case ConnectionString::Provider::Sqlite:
        backend = std::make_unique<detail::SqliteBackend>();
        break;
    case ConnectionString::Provider::Postgres:
        backend = detail::makePgBackend();
        break;
    case ConnectionString::Provider::Unknown:
        refuse(QStringLiteral("找不到数据库提供程序“")
               + ConnectionString::value(pairs, QStringLiteral("Provider"))
               + QStringLiteral("”，请在数据库设置中检查连接字符串的 Provider。"));
    }
    // The new backend stays in a local until its open() succeeds; if that throws, it is destroyed
    // and state() still answers Closed. refuse() does not return, so an unknown provider cannot
    // get this far.
    backend->open(pairs, m_connectTimeout, m_commandTimeout);
    // Remembered once here; the static_casts to SqliteBackend further down rely on it through
    // isSqlite().
    m_sqlite = dynamic_cast<detail::SqliteBackend *>(backend.get()) != nullptr;
    m_backend = std::move(backend);
    m_depth = 0;
}

void Connection::close()
{
    if (m_backend)
        m_backend->close();
    m_backend.reset();
    m_depth = 0;
}

ConnectionState Connection::state() const
{
    if (!m_backend)
        return ConnectionState::Closed;
    return m_backend->isBroken() ? ConnectionState::Broken : ConnectionState::Open;
}

bool Connection::isSqlite() const
{
    // close() leaves m_sqlite as it was, so the flag counts only while there is a backend.
    return m_backend && m_sqlite;
}

void Connection::shareWithOtherPrograms()
{
    // SQLite cannot switch to its write-ahead log inside a transaction, so the call does nothing
    // there.
    if (isSqlite() && m_depth == 0)
        static_cast<detail::SqliteBackend &>(*m_backend).useWriteAheadLog();
}

detail::Backend &Connection::backend()
{
    if (!m_backend)
        refuse(QStringLiteral("数据库连接没有打开，请重新登录后再试。"));
    // A broken backend is refused but not dropped, so state() goes on answering Broken until the
    // connection is closed or opened again.
    if (m_backend->isBroken())
        throw Error(ErrorCode::ConnectionFailed, QStringLiteral("与数据库服务器的连接已断开。"),
                    QStringLiteral("PostgreSQL"));
    return *m_backend;
}

std::unique_ptr<Recordset> Connection::run(const Statement &statement, CursorType cursor)
{
    std::unique_ptr<MemoryRecordset> result = backend().execute(statement);
    // The cursor type only decides whether the fetched result may be read again; Keyset, Dynamic
    // and Static are treated alike.
    result->setForwardOnly(cursor == CursorType::ForwardOnly);
    return result;
}

std::unique_ptr<Recordset> Connection::execute(const Statement &statement, CursorType cursor)
{
    return run(statement, cursor);
}

std::unique_ptr<Recordset> Connection::execute(const QString &batch, CursorType cursor)
{
    return run({batch, {}}, cursor);
}

std::unique_ptr<Recordset> Connection::executeWhole(const Statement &statement)
{
    std::unique_ptr<MemoryRecordset> result = backend().executeWhole(statement);
    result->setForwardOnly(true);
    return result;
}

bool Connection::readsAhead() const
{
    return m_backend && m_backend->readsAhead();
}

void Connection::readAhead(const QList<Statement> &reads)
{
    // Reading ahead is only a hint, so where it cannot be used it is dropped without an error.
    // m_backend is tested directly because backend() would throw.
    if (!m_backend || m_depth > 0 || m_backend->isBroken())
        return;
    m_backend->readAhead(reads);
}

void Connection::clearLastError()
{
    // Does nothing on a closed connection; the error then comes from the backend() call that
    // follows in the callers.
    if (m_backend)
        m_backend->clearLastError();
}

void Connection::syncTransactionDepth()
{
    // A statement of the caller's (BEGIN, COMMIT) or the backend itself may have ended or opened a
    // transaction behind the count.
    const bool open = backend().inTransaction();
    // The backend tells only whether a transaction is open, not how many savepoints it holds, so a
    // count above 0 is kept while one is open. A count of 3 with none open falls to 0; a count of
    // 0 with one open becomes 1.
    if (!open)
        m_depth = 0;
    else if (m_depth == 0)
        m_depth = 1;
}

void Connection::beginTransaction()
{
    clearLastError();
    syncTransactionDepth();
    if (m_depth == 0)
        backend().begin();
    else
        backend().control(QStringLiteral("SAVEPOINT ") + savepointName(m_depth));
    // Counted only once the statement went through, so a begin that throws leaves the depth
    // unchanged.
    ++m_depth;
}

void Connection::commit()
{
    clearLastError();
    syncTransactionDepth();
    if (m_depth == 0)
        refuse(QStringLiteral("没有正在进行的事务。"));
    // An inner commit just releases its savepoint; its writes still depend on the outermost
    // COMMIT.
    if (m_depth > 1) {
        backend().control(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_depth - 1));
        --m_depth;
        return;
    }
    // The server answers COMMIT of a failed transaction with a rollback, not an error: say so.
    if (backend().isTransactionAborted()) {
        // Ends the failed transaction before the refusal is thrown, so the caller has nothing left
        // to roll back.
        backend().control(QStringLiteral("ROLLBACK"));
        m_depth = 0;
        refuse(QStringLiteral("事务中先前的一步已经失败并已回滚，这次的修改没有保存，请重新操作。"));
    }
    backend().control(QStringLiteral("COMMIT"));
    syncTransactionDepth();
}

void Connection::rollback()
{
    // The failure that made the caller undo its work stays the one its code tells (a deadlock, a
    // table not there), once the undoing itself went well.
    const QString failedCode = lastErrorCode();
    const bool failedUnique = lastErrorIsUniqueViolation();
    // Has to come after the two reads above, since it wipes what they saved.
    clearLastError();
    syncTransactionDepth();
    if (m_depth == 0)
        refuse(QStringLiteral("没有正在进行的事务。"));
    if (m_depth > 1) {
        const QString name = savepointName(m_depth - 1);
        backend().control(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
        // ROLLBACK TO undoes the work but leaves the savepoint standing. Without the release, the
        // next begin at this depth would stack a second one of the same name on it.
        backend().control(QStringLiteral("RELEASE SAVEPOINT ") + name);
        --m_depth;
    } else {
        backend().control(QStringLiteral("ROLLBACK"));
        syncTransactionDepth();
    }
    // Reached only when the undoing did not throw; otherwise the earlier code is not put back.
    backend().keepLastError(failedCode, failedUnique);
}

qint32 Connection::transactionDepth() const
{
    return m_depth;
}

EditRow Connection::newRow(const SelectShape &shape)
{
    // Asks the database for the columns at every call, which is why insertRows describes them once
    // for all its rows.
    std::unique_ptr<Recordset> described = run(shape.describeStatement(), CursorType::ForwardOnly);
    return EditRow(*described);
}

qint64 Connection::insertRow(const SelectShape &shape, const EditRow &row)
{
    requireStorable(backend(), shape, row);
    return backend().executeChange(insertStatement(shape, row));
}

qint64 Connection::insertRows(const SelectShape &shape, const std::function<bool(EditRow &row)> &fill)
{
    std::unique_ptr<Recordset> described = run(shape.describeStatement(), CursorType::ForwardOnly);
    // Held for the whole loop, so fill must not close or reopen this connection.
    detail::Backend &target = backend();
    // Asked per column on the first value that needs it, not per value: a file without the width
    // table answers each question with a statement of its own.
    std::vector<std::optional<qint64>> widths(std::size_t(described->fieldCount()));
    const auto widthOf = [&](qint32 i) {
        std::optional<qint64> &width = widths[std::size_t(i)];
        // An answer of -1 is remembered like any other, so a column that was not widened is also
        // asked about just once.
        if (!width)
            width = target.widenedWidth(shape.table(), described->field(i).name());
        return *width;
    };
    // Rows that touch the same columns share one text, and so the statement the backend keeps for it.
    std::vector<bool> lastTouched;
    Statement insert;
    qint64 written = 0;
    for (;;) {
        EditRow row(*described);
        if (!fill(row))
            break;
        requireStorable(row, widthOf);
        std::vector<bool> touched(std::size_t(row.fieldCount()));
        for (qint32 i = 0; i < row.fieldCount(); ++i)
            touched[std::size_t(i)] = row.field(i).change() != EditField::Change::None;
        // The text depends only on which columns are touched. If one row touches columns 0 and 2,
        // its text has $1 and $2; a next row touching the same two needs only new values, while
        // one that also touches column 1 gets a new text.
        if (insert.text.isEmpty() || touched != lastTouched) {
            insert = insertStatement(shape, row);
            lastTouched = std::move(touched);
        } else {
            // The columns are walked in the same order as in insertStatement, so each value lands
            // on its own marker.
            insert.values.clear();
            for (qint32 i = 0; i < row.fieldCount(); ++i)
                if (lastTouched[std::size_t(i)])
                    insert.values.append(row.field(i).value());
        }
        // No transaction is begun here: when a later row is refused or fails, the earlier ones
        // have already been executed.
        written += target.executeChange(insert);
    }
    return written;
}

qint64 Connection::updateRows(const SelectShape &shape, const EditRow &row)
{
    clearLastError();
    requireCondition(shape);
    requireStorable(backend(), shape, row);
    // An UPDATE needs something to set, so a row without changes is answered with the number of
    // rows the condition selects.
    if (!row.hasChanges())
        return countRows(shape);
    Statement update;
    QStringList sets;
    // Binds a value and returns its marker, so the order of the calls is the numbering.
    auto marker = [&update](const QVariant &value) -> QString {
        update.values.append(value);
        return u'$' + QString::number(update.values.size());
    };
    for (qint32 i = 0; i < row.fieldCount(); ++i) {
        const EditField &f = row.field(i);
        const QString name = detail::quoteIdentifier(f.name());
        switch (f.change()) {
        case EditField::Change::None:
            break;
        case EditField::Change::Value:
            sets.append(name + QStringLiteral(" = ") + marker(f.value()));
            break;
        // The database does the adding, so each selected row builds on its own current value. NULL
        // plus or joined to anything stays NULL, so a NULL column takes value() instead. A first
        // numeric column gives: name = CASE WHEN name IS NULL THEN $1 ELSE name + CAST($2 AS
        // NUMERIC) END.
        case EditField::Change::Sum: {
            const QString ifNull = marker(f.value());
            const QString added = f.isNumeric()
                ? QString(name + QStringLiteral(" + CAST(") + marker(f.addend()) + QStringLiteral(" AS NUMERIC)"))
                : QString(name + QStringLiteral(" || ") + marker(f.addend()));
            sets.append(name + QStringLiteral(" = CASE WHEN ") + name + QStringLiteral(" IS NULL THEN ") + ifNull
                        + QStringLiteral(" ELSE ") + added + QStringLiteral(" END"));
            break;
        }
        }
    }
    // The condition's markers go on after those of the SET part, and its values are appended in
    // that same order below. One Sum column uses $1 and $2, so the condition then starts at $3.
    const qint32 first = qint32(update.values.size()) + 1;
    update.text = QStringLiteral("UPDATE ") + shape.table() + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE ") + shape.conditionText(first);
    update.values += shape.values();
    return backend().executeChange(update);
}

qint64 Connection::deleteRows(const SelectShape &shape)
{
    clearLastError();
    requireCondition(shape);
    // Nothing is bound ahead of the condition, so its text needs no shifted numbering as in
    // updateRows.
    return backend().executeChange(
        {QStringLiteral("DELETE FROM ") + shape.table() + QStringLiteral(" WHERE ") + shape.condition(), shape.values()});
}

qint64 Connection::countRows(const SelectShape &shape)
{
    std::unique_ptr<Recordset> count = run(shape.countStatement(), CursorType::ForwardOnly);
    return count->atEnd() ? 0 : count->field(0).value().toLongLong();
}

QString Connection::lastErrorCode() const
{
    // The code is kept by the backend, so it is empty after close() or a failed open().
    return m_backend ? m_backend->lastErrorCode() : QString();
}

bool Connection::lastErrorIsUniqueViolation() const
{
    return m_backend && m_backend->lastErrorIsUniqueViolation();
}

void Connection::copySqliteDatabaseTo(const QString &path)
{
    if (!isSqlite())
        refuse(QStringLiteral("只有嵌入式（SQLite）数据库才能复制到文件。"));
    // A copy taken inside a transaction would hold its unfinished writes.
    if (m_depth != 0)
        refuse(QStringLiteral("事务进行中，不能复制数据库，请稍后再试。"));
    if (path.isEmpty() || QFileInfo::exists(path))
        refuse(QStringLiteral("副本文件已经存在：") + path);
    // isSqlite() above makes the cast valid; backend() is still used for its check of a broken
    // connection.
    static_cast<detail::SqliteBackend &>(backend()).backupTo(path);
}

void Connection::copySqliteDatabaseInto(const QString &path)
{
    if (!isSqlite())
        refuse(QStringLiteral("只有嵌入式（SQLite）数据库才能复制到文件。"));
    if (m_depth != 0)
        refuse(QStringLiteral("事务进行中，不能复制数据库，请稍后再试。"));
    // An existing file is not refused here, since the caller has made it; only an empty name is.
    if (path.isEmpty())
        refuse(QStringLiteral("没有指定副本文件。"));
    static_cast<detail::SqliteBackend &>(backend()).backupInto(path);
}

void Connection::restoreSqliteDatabaseFrom(const QString &path)
{
    if (!isSqlite())
        refuse(QStringLiteral("只有嵌入式（SQLite）数据库才能从文件恢复。"));
    if (m_depth != 0)
        refuse(QStringLiteral("事务进行中，不能恢复数据库，请稍后再试。"));
    // Checked before restoreFrom() is called, so a mistyped name stops here with the open database
    // untouched.
    if (path.isEmpty() || !QFileInfo::exists(path))
        refuse(QStringLiteral("用来恢复的文件不存在，请检查文件名：") + path);
    static_cast<detail::SqliteBackend &>(backend()).restoreFrom(path);
}

void Connection::createSqliteDatabase(const QString &path)
{
    detail::SqliteBackend::createDatabase(path);
}

void Connection::loadBackend(const QString &connectionString)
{
    try {
        // parse() throws on a malformed string, so it has to stand inside the try along with the
        // load.
        if (ConnectionString::providerOf(ConnectionString::parse(connectionString)) == ConnectionString::Provider::Postgres)
            detail::loadPgBackendModule();
    } catch (...) {
        // The open parses the string again and says what is wrong with it.
    }
}

void Connection::openAhead(const QString &connectionString)
{
    try {
        const auto pairs = ConnectionString::parse(connectionString);
        if (ConnectionString::providerOf(pairs) == ConnectionString::Provider::Sqlite)
            detail::SqliteBackend::openAhead(pairs);
    } catch (...) {
        // The open parses the string again and says what is wrong with it.
    }
}

} // namespace pelk::db
