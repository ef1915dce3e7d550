// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DbBackend.h"
#include "StatementCache.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>

#include <memory>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace pelk::db::detail {

struct SplitPlan;

// The firm database server through libpq. The connection is made from keywords and values, never
// from a text built of the caller's values. A batch without values is sent as it is and yields every
// result; a batch with values is split into its statements, each bound with its own markers. Inside
// an open transaction every statement runs under a savepoint of its own, so that a failed statement
// leaves the transaction usable, as on SQLite. Every session has a statement time-out: the connection
// string's "Command Timeout" (seconds, 0 for none) when it has one, else the caller's command time-out,
// else 30 seconds. A bound single statement is prepared on the server at its first run, in the same
// round trip, and kept by a name of this session; a kept statement whose tables changed its result
// columns is prepared again once. A statement marked generic is planned once for any values rather
// than for the values of its first runs. Kept reads the caller says come next are sent together in the connection's pipeline and
// their answers kept for those runs, so that the server works on them while the caller does not wait.
class PgBackend final : public Backend
{
public:
    PgBackend();
    ~PgBackend() override;

    void open(const ConnectionPairs &pairs, qint32 connectTimeout, qint32 commandTimeout) override;
    void close() override;
    bool isBroken() const override;
    void setCommandTimeout(qint32 seconds) override;
    std::unique_ptr<MemoryRecordset> execute(const Statement &statement) override;
    // Its values in libpq's binary form: bytea as stored, no hexadecimal text twice its size.
    std::unique_ptr<MemoryRecordset> executeWhole(const Statement &statement) override;
    qint64 executeChange(const Statement &statement) override;
    void readAhead(const QList<Statement> &reads) override;
    bool readsAhead() const override { return true; }
    void begin() override;
    void control(const QString &sql) override;
    bool inTransaction() const override;
    bool isTransactionAborted() const override;

private:
    struct Results;
    struct Bound;
    // underSavepoint: the statement runs inside a transaction under the savepoint runGuarded made.
    // resultFormat: libpq's, 1 for the binary form (executeWhole).
    void run(const Statement &statement, Results &results, bool underSavepoint = false, int resultFormat = 0);
    void runGuarded(const Statement &statement, Results &results, int resultFormat = 0);
    // The record set of the results, each read where libpq keeps it.
    std::unique_ptr<MemoryRecordset> recordsetOf(Results &results);
    // The result of one bound statement, through its kept server statement when it has one.
    pg_result *runBound(const Statement &piece, const Bound &bound, bool underSavepoint, int resultFormat);
    // One run of the server statement name, prepared first from text when text is given, with the
    // generic plan rule when generic; null when the connection failed. prepareFailed: the answer is
    // the preparation's failure.
    pg_result *runKept(const QByteArray &name, const QByteArray *text, const Bound &bound, int resultFormat,
                       bool generic, bool &prepareFailed);
    // Drops a server statement that is no longer kept; never inside a transaction, where a failure
    // would abort it.
    void release(const QByteArray &name);
    // The answers of the reads sent ahead, all taken off the connection, which is then free again.
    void settleAhead();
    // The answer read ahead for statement when it is the next one sent ahead and it ran; null
    // otherwise, and then whatever was read ahead is dropped.
    pg_result *takeAhead(const Statement &statement);
    void dropAhead();
    [[noreturn]] void failResult(pg_result *result);
    [[noreturn]] void failConnection();
    void requireUsable();
    // Whether column number of the table is declared with the long-text domain.
    bool isLongTextColumn(unsigned int table, int column);
    struct ResultShape;
    // The columns of a result of rows, as the last result of the same columns was described: a program
    // reads the same few shapes call after call.
    const ResultShape &describeResult(const pg_result *result);

    pg_conn *m_conn = nullptr;
    bool m_broken = false;
    mutable QElapsedTimer m_sinceLook; // since the socket was last looked at or an answer read
    std::optional<qint32> m_configuredTimeout; // the connection string's "Command Timeout"
    QHash<unsigned int, QHash<int, bool>> m_longText; // per table: column number -> long text
    std::vector<ResultShape> m_shapes;                // the most recently used first
    // Bound statements by text: the server statement's name, empty while it is to be prepared again.
    StatementCache<QByteArray> m_prepared{64};
    quint64 m_preparedCount = 0; // names the next server statement
    // Reads sent ahead in order, each with its answer once settled.
    struct Ahead
    {
        Statement statement;
        pg_result *result = nullptr;
        bool generic = false; // sent after its plan rule
    };
    std::vector<Ahead> m_ahead;
    bool m_aheadPending = false; // sent in the connection's pipeline, answers not taken yet
    // Bound batches by text: how each splits into its statements.
    StatementCache<std::shared_ptr<const SplitPlan>> m_splits{64};
};

} // namespace pelk::db::detail
