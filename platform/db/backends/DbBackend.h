// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "DbStatement.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <memory>

namespace pelk::db {
class MemoryRecordset;
}

namespace pelk::db::detail {

using ConnectionPairs = QList<QPair<QString, QString>>;

// What Connection needs of a database library. Every failure throws pelk::Error with the backend's
// text and records the backend's own code, so the caller can tell a unique violation. Exported for
// the PostgreSQL backend, which is a module of its own.
class PELK_DB_EXPORT Backend
{
public:
    virtual ~Backend() = default;

    virtual void open(const ConnectionPairs &pairs, qint32 connectTimeout, qint32 commandTimeout) = 0;
    virtual void close() = 0;
    // The server went away: the connection can only be closed.
    virtual bool isBroken() const = 0;
    virtual void setCommandTimeout(qint32 seconds) = 0;

    // Every result of the statement, fetched: a batch without values runs as it is; with values each
    // statement of it gets the values of its own markers, bound.
    virtual std::unique_ptr<MemoryRecordset> execute(const Statement &statement) = 0;
    // One statement without rows; the rows it changed.
    virtual qint64 executeChange(const Statement &statement) = 0;
    // As execute, for one read whose long values the caller takes whole (a stored file): a backend
    // that can hand them over as they are stored, without a text form on the way, does so.
    virtual std::unique_ptr<MemoryRecordset> executeWhole(const Statement &statement);
    // Reads the caller will run next, in this order, with nothing between them: a backend whose
    // reads wait for a server may send them now and keep their answers for those runs. A backend
    // that answers at once does nothing.
    virtual void readAhead(const QList<Statement> &reads) { Q_UNUSED(reads); }
    // Whether readAhead does anything, so that callers need not make the statements for nothing.
    virtual bool readsAhead() const { return false; }

    virtual void begin() = 0;
    // Transaction control (COMMIT, SAVEPOINT ...), run as it is.
    virtual void control(const QString &sql) = 0;
    virtual bool inTransaction() const = 0;
    // An open transaction that the server will only roll back.
    virtual bool isTransactionAborted() const = 0;
    // The width a column of table was given after its table was made, where the database cannot
    // change the declared type (0: no width); -1 when the declared type holds.
    virtual qint64 widenedWidth(const QString &table, const QString &column)
    {
        Q_UNUSED(table);
        Q_UNUSED(column);
        return -1;
    }

    const QString &lastErrorCode() const { return m_lastErrorCode; }
    bool lastErrorIsUniqueViolation() const { return m_lastErrorUnique; }
    void clearLastError()
    {
        m_lastErrorCode.clear();
        m_lastErrorUnique = false;
    }
    // Gives back what a failure recorded before a step that cleared it (the rollback after it).
    void keepLastError(const QString &code, bool unique)
    {
        m_lastErrorCode = code;
        m_lastErrorUnique = unique;
    }

protected:
    [[noreturn]] void fail(qint32 number, const QString &text, const QString &code, bool unique,
                           const QString &source);

private:
    QString m_lastErrorCode;
    bool m_lastErrorUnique = false;
};

} // namespace pelk::db::detail
