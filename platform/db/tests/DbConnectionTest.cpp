// SPDX-License-Identifier: GPL-3.0-or-later
// The connection and its record sets on a real SQLite file and on the test PostgreSQL server: one body
// per behaviour, run on both backends.
#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbErrorCode.h"
#include "DbRecordset.h"
#include "DbSelectShape.h"

#include "PelkError.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

#include <limits>

using namespace pelk::db;
using namespace pelk::db::test;

namespace {

// The shared declarations of the firm schema: PostgreSQL learns SQLite's type words as domains.
const QString pgDomains = QStringLiteral(
    "CREATE DOMAIN longtext AS text; CREATE DOMAIN blob AS bytea; CREATE DOMAIN datetime AS timestamp;");

// Fixture with one open connection to the database that DatabaseTest sets up; the last line of the
// file runs it for both backends. isSqlite() picks the expectation where the two differ. The
// helpers go through m_conn as the test does, so inside a transaction they see its uncommitted
// work.
class ConnectionTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function. Without this test
        // the open would go on without a usable database.
        if (HasFatalFailure())
            return;
        m_conn.open(database().connectionString());
        // Done before the test body, so one CREATE TABLE text with LONGTEXT, BLOB or DATETIME
        // serves both backends.
        if (!isSqlite())
            m_conn.execute(pgDomains);
    }

    // The description of what fn threw, or a failure when it threw nothing.
    template<typename Fn>
    pelk::Error errorOf(Fn fn)
    {
        try {
            fn();
        } catch (const pelk::Error &e) {
            // An exception of any other type is not caught here and fails the test by itself.
            return e;
        }
        // Records the failure without ending the test; the default Error returned next lets the
        // caller's comparisons run on.
        ADD_FAILURE() << "no error";
        return {};
    }

    // The name becomes part of the SQL text, since a marker can stand only for a value. Pass fixed
    // table names.
    qint64 count(const QString &table)
    {
        auto rs = m_conn.execute(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return rs->field(0).value().toLongLong();
    }

    // Every row as "name=value|...", NULL as nothing.
    QStringList rowsOf(const Statement &statement)
    {
        QStringList out;
        for (auto rs = m_conn.execute(statement); !rs->atEnd(); rs->moveNext()) {
            QStringList cols;
            for (qint32 i = 0; i < rs->fieldCount(); ++i)
                cols << rs->field(i).name() + u'=' + rs->field(i).value().toString();
            out << cols.join(u'|');
        }
        return out;
    }

    Connection m_conn;
};

TEST_P(ConnectionTest, OpensClosesAndKeepsItsTimeouts)
{
    // The defaults are read before anything sets them, so this block has to stay ahead of the
    // calls to setCommandTimeout().
    EXPECT_EQ(m_conn.state(), ConnectionState::Open);
    EXPECT_EQ(m_conn.isSqlite(), isSqlite());
    EXPECT_EQ(m_conn.connectTimeout(), 15);
    EXPECT_EQ(m_conn.commandTimeout(), 30);
    if (!isSqlite()) {
        // Asks the server, so the limit checked is the one in force for the session and not only
        // the number the connection object remembers.
        EXPECT_EQ(m_conn.execute(QStringLiteral("SHOW statement_timeout"))->field(0).value(), QStringLiteral("30s"));
        m_conn.setCommandTimeout(5);
        EXPECT_EQ(m_conn.execute(QStringLiteral("SHOW statement_timeout"))->field(0).value(), QStringLiteral("5s"));
        // No limit asked for is the default limit: a session never waits without end.
        m_conn.setCommandTimeout(0);
        EXPECT_EQ(m_conn.execute(QStringLiteral("SHOW statement_timeout"))->field(0).value(), QStringLiteral("30s"));
    }
    m_conn.close();
    EXPECT_EQ(m_conn.state(), ConnectionState::Closed);
    // The object outlives its close(), and a later call on it has to give a message a user can act
    // on.
    EXPECT_EQ(errorOf([&] { m_conn.execute(QStringLiteral("SELECT 1")); }).description(),
              QStringLiteral("数据库连接没有打开，请重新登录后再试。"));
}

TEST_P(ConnectionTest, RefusesAnUnknownProvider)
{
    const pelk::Error e = errorOf([&] { m_conn.open(QStringLiteral("Provider=MSDASQL;Data Source=x")); });
    EXPECT_EQ(e.number(), -1);
    EXPECT_EQ(e.description(), QStringLiteral("找不到数据库提供程序“MSDASQL”，请在数据库设置中检查连接字符串的 Provider。"));
    // SetUp() had opened the connection, so a refused open must also leave the old one closed.
    // Otherwise statements would go on reaching the former database.
    EXPECT_EQ(m_conn.state(), ConnectionState::Closed);
}

// One column of the table typed: its declaration and what its Field must report. definedSize is
// the declared length for VARCHAR(50) and CHAR(4), -1 for text and bytes without one, and a fixed
// number for the other types. value is both what goes in and what must come back.
struct TypeCase
{
    const char *column;
    const char *declared;
    FieldType type;
    bool isLong;
    qint64 definedSize;
    QVariant value;
};

// One list drives the CREATE TABLE, the INSERT and the checks, so case i belongs to field i. A new
// type needs one new entry and nothing else. The first column has to stay c_int, as the second
// INSERT and the ORDER BY rely on it.
TEST_P(ConnectionTest, MapsDeclaredTypesAndValues)
{
    const QDateTime when(QDate(2005, 3, 1), QTime(10, 20, 30));
    // 1 << 40 does not fit into 32 bits, so a narrower read would show. 2.5 and 12.25 have exact
    // binary forms and can be compared with ==. The blob begins with a zero byte and is given its
    // length, or it would be taken as empty.
    const std::vector<TypeCase> cases = {
        {"c_int", "INTEGER", FieldType::Integer, false, 4, qint64(-7)},
        {"c_big", "BIGINT", FieldType::BigInt, false, 8, qint64(1) << 40},
        {"c_small", "SMALLINT", FieldType::SmallInt, false, 2, qint64(12)},
        {"c_double", "DOUBLE PRECISION", FieldType::Double, false, 8, 2.5},
        {"c_numeric", "NUMERIC(10,2)", FieldType::Numeric, false, 19, 12.25},
        {"c_varchar", "VARCHAR(50)", FieldType::VarWChar, false, 50, QStringLiteral("中文 'x'")},
        {"c_char", "CHAR(4)", FieldType::WChar, false, 4, QStringLiteral("abcd")},
        {"c_text", "TEXT", FieldType::VarWChar, false, -1, QStringLiteral("plain text")},
        {"c_longtext", "LONGTEXT", FieldType::LongVarWChar, true, -1, QStringLiteral("long text")},
        {"c_blob", "BLOB", FieldType::LongVarBinary, true, -1, QByteArray("\0\1\2\xff", 4)},
        {"c_datetime", "DATETIME", FieldType::DBTimeStamp, false, 16, when},
        {"c_timestamp", "TIMESTAMP", FieldType::DBTimeStamp, false, 16, when},
        {"c_date", "DATE", FieldType::DBDate, false, 6, QDateTime(QDate(2005, 3, 1), QTime(0, 0))},
        {"c_bool", "BOOLEAN", FieldType::Boolean, false, 2, true},
    };
    QStringList columns, markers;
    Statement insert;
    for (const TypeCase &c : cases) {
        columns << QLatin1String(c.column) + u' ' + QLatin1String(c.declared);
        insert.values << c.value;
        // The size is taken after the value was added, so the first marker is $1.
        markers << u'$' + QString::number(insert.values.size());
    }
    m_conn.execute(QStringLiteral("CREATE TABLE typed (") + columns.join(u',') + u')');
    insert.text = QStringLiteral("INSERT INTO typed VALUES (") + markers.join(u',') + u')';
    m_conn.execute(insert);
    // The second row, with NULL in every column but c_int. 99 sorts behind the -7 of the first
    // row.
    m_conn.execute(QStringLiteral("INSERT INTO typed (c_int) VALUES (99)"));

    auto rs = m_conn.execute(QStringLiteral("SELECT * FROM typed ORDER BY c_int"));
    ASSERT_TRUE(rs->isOpen());
    ASSERT_EQ(rs->fieldCount(), qint32(cases.size()));
    for (qint32 i = 0; i < rs->fieldCount(); ++i) {
        const TypeCase &c = cases[std::size_t(i)];
        SCOPED_TRACE(c.declared);
        Field &f = rs->field(i);
        EXPECT_EQ(f.name(), QLatin1String(c.column));
        EXPECT_EQ(f.type(), c.type);
        EXPECT_EQ(f.isLong(), c.isLong);
        EXPECT_EQ(f.definedSize(), c.definedSize);
        EXPECT_EQ(f.value(), c.value);
    }
    rs->moveNext();
    // Starts at 1 because c_int holds the 99.
    for (qint32 i = 1; i < rs->fieldCount(); ++i)
        EXPECT_TRUE(rs->field(i).value().isNull()) << cases[std::size_t(i)].column;

    // Expressions carry the type of what they compute.
    auto computed = m_conn.execute(QStringLiteral("SELECT COUNT(*) AS n, 'abc' AS t FROM typed"));
    EXPECT_EQ(computed->field(0).type(), FieldType::BigInt);
    EXPECT_EQ(computed->field(0).value(), QVariant(qint64(2)));
    EXPECT_EQ(computed->field(1).type(), FieldType::VarWChar);
    EXPECT_EQ(computed->field(1).value(), QStringLiteral("abc"));
}

// Every kind of value read the same whether its row comes straight from the table or through a sort
// (whose rows SQLite hands out from its sorter): the same type and the same value, NULL as NULL.
TEST_P(ConnectionTest, ReadsEveryKindOfValueAlikeFromTheTableAndThroughASort)
{
    const QDateTime when(QDate(2026, 12, 28), QTime(9, 5, 7));
    struct Row
    {
        const char *name;
        QVariantList values; // n, big, r, amount, t, l, stamp, day, flag, b
    };
    // 2001 characters that take 6003 bytes in UTF-8, so a length counted in the wrong unit would
    // cut or overrun the text.
    const QString longText = QString(2000, QChar(0x5F8B)) + QStringLiteral("师");
    // QVariantList(10) is ten null values, one for each column after id. The smallest integer is
    // written as -2147483647 - 1 because 2147483648 by itself does not fit an int.
    const std::vector<Row> rows{
        {"NULL everywhere", QVariantList(10)},
        {"empty and zero",
         {qint64(0), qint64(0), 0.0, 0.0, QStringLiteral(""), QStringLiteral(""), when, QDateTime(QDate(2000, 2, 29), QTime(0, 0)),
          false, QByteArray("")}},
        {"the ends of the numbers",
         {qint64(-2147483647 - 1), std::numeric_limits<qint64>::max(), -1.0e-7, 12345678.25,
          QStringLiteral("{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}"), QStringLiteral("x"),
          QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(1970, 1, 1), QTime(0, 0)), true,
          QByteArray("\0\1\xff", 3)}},
        {"Chinese, a character beyond the plane, markup",
         {qint64(42), qint64(-1), 2.5, -0.5, QStringLiteral("张三 律师事务所（北京）😀 <a & \"b\"> 'c'"), longText, when,
          QDateTime(QDate(2026, 1, 31), QTime(0, 0)), false, QByteArray(300, 'z')}},
        {"tab and line ends",
         {qint64(7), qint64(8), 1.0, 100.0, QStringLiteral("a\t\n\rb"), QStringLiteral("line\nline"), when,
          QDateTime(QDate(2026, 12, 1), QTime(0, 0)), true, QByteArray("\n", 1)}},
    };
    m_conn.execute(QStringLiteral("CREATE TABLE kinds (id INTEGER PRIMARY KEY, n INTEGER, big BIGINT, r DOUBLE "
                                  "PRECISION, amount NUMERIC(12,2), t VARCHAR(200), l LONGTEXT, stamp DATETIME, day "
                                  "DATE, flag BOOLEAN, b BLOB)"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The index in rows is stored as the id, so a row read back can be matched with its source
        // in whatever order it arrives.
        QVariantList values{qint64(i)};
        values += rows[i].values;
        m_conn.execute({QStringLiteral("INSERT INTO kinds VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"),
                        values});
    }
    const QString columns = QStringLiteral("SELECT id, n, big, r, amount, t, l, stamp, day, flag, b FROM kinds ");
    // Straight from the table, and sorted on an expression no index gives, the last row first.
    for (const QString &order : {QStringLiteral("ORDER BY id"), QStringLiteral("ORDER BY -id")}) {
        SCOPED_TRACE(order.toStdString());
        auto rs = m_conn.execute(columns + order);
        qsizetype read = 0;
        for (; !rs->atEnd(); rs->moveNext(), ++read) {
            const std::size_t i = std::size_t(rs->field(0).value().toLongLong());
            // Has to stop the test before rows[i] is read with an id that is out of range.
            ASSERT_LT(i, rows.size());
            SCOPED_TRACE(rows[i].name);
            for (qint32 c = 1; c < rs->fieldCount(); ++c) {
                // Field 0 is the id, which values leaves out, so field c belongs to values.at(c -
                // 1).
                const QVariant expected = rows[i].values.at(c - 1);
                const QVariant value = rs->field(c).value();
                SCOPED_TRACE(rs->field(c).name().toStdString());
                EXPECT_EQ(value.isNull(), expected.isNull());
                if (expected.isNull())
                    continue;
                // Numbers are compared as text: the check is on the number itself and does not ask
                // for the same numeric type on both sides.
                if (expected.typeId() == QMetaType::Double || expected.typeId() == QMetaType::LongLong)
                    EXPECT_EQ(value.toString(), expected.toString());
                else
                    EXPECT_EQ(value, expected);
            }
        }
        // A result that ended early would otherwise pass, since the loop checks only the rows it
        // gets.
        EXPECT_EQ(read, qsizetype(rows.size()));
    }
}

TEST_P(ConnectionTest, TellsNullFromEmptyAndKeepsHostileValuesIntact)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s VARCHAR(200), b BLOB)"));
    // Contains what would end a literal, start a comment, run a second statement or count as a
    // marker if the value ever became part of the SQL text.
    const QString hostile = QStringLiteral("O'Brien\"; DROP TABLE t; -- $1 /* 中文 */");
    const std::vector<std::pair<QVariant, QVariant>> rows = {
        {QVariant(), QVariant()},             // NULL
        {QStringLiteral(""), QByteArray("")}, // empty, not NULL
        {hostile, QByteArray("'; --")},
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_conn.execute({QStringLiteral("INSERT INTO t VALUES ($1, $2, $3)"), {qint64(i), rows[i].first, rows[i].second}});

    auto rs = m_conn.execute({QStringLiteral("SELECT s, b FROM t WHERE id >= $1 ORDER BY id"), {qint64(0)}});
    for (const auto &[s, b] : rows) {
        ASSERT_FALSE(rs->atEnd());
        EXPECT_EQ(rs->field(0).value().isNull(), s.isNull());
        // toString() gives the same empty text for NULL and for an empty string. The type tells
        // them apart: NULL is a QVariant without a type, the empty string is a QString.
        EXPECT_EQ(rs->field(0).value().typeId(), s.isNull() ? QMetaType::UnknownType : QMetaType::QString);
        EXPECT_EQ(rs->field(0).value().toString(), s.toString());
        EXPECT_EQ(rs->field(1).value().isNull(), b.isNull());
        EXPECT_EQ(rs->field(1).value().toByteArray(), b.toByteArray());
        rs->moveNext();
    }
    EXPECT_TRUE(rs->atEnd());
    // The table still exists with its three rows, so the DROP TABLE inside the value stayed data.
    EXPECT_EQ(count(QStringLiteral("t")), 3);
}

TEST_P(ConnectionTest, GivesOneResultSetPerStatementOfABatch)
{
    auto rs = m_conn.execute(QStringLiteral(
        "CREATE TABLE t (id INTEGER, name VARCHAR(20));"
        "INSERT INTO t VALUES (1, 'a'); INSERT INTO t VALUES (2, 'b');"
        "SELECT id, name FROM t ORDER BY id;"
        "SELECT id FROM t WHERE id > 5;"
        "UPDATE t SET name = 'c' WHERE id = 2"));
    struct Expected
    {
        bool open;
        qint32 rows;
    };
    // A statement that returns no rows still takes its place in the sequence, as a closed set. The
    // SELECT that finds nothing is different: its set is open and has zero rows.
    const std::vector<Expected> sets = {{false, 0}, {false, 0}, {false, 0}, {true, 2}, {true, 0}, {false, 0}};
    for (std::size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(i);
        // execute() already stands on the first set, so asking for the next one at i = 0 would
        // skip the CREATE TABLE.
        if (i > 0) {
            ASSERT_TRUE(rs->nextRecordset());
        }
        EXPECT_EQ(rs->isOpen(), sets[i].open);
        qint32 rows = 0;
        // Runs for the closed sets too, which count as being at their end and so give 0.
        for (; !rs->atEnd(); rs->moveNext())
            ++rows;
        EXPECT_EQ(rows, sets[i].rows);
    }
    // Behind the last statement the call answers false and leaves a closed set, not the previous
    // one.
    EXPECT_FALSE(rs->nextRecordset());
    EXPECT_FALSE(rs->isOpen());
}

TEST_P(ConnectionTest, BindsEachStatementOfABoundBatchWithItsOwnMarkers)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER, name VARCHAR(20))"));
    // The first statement uses both markers in reverse order and the second only $2, so values
    // must be matched by number and not by position: 4 goes to id, x;y to name. The semicolon
    // inside the value must not be taken for the end of a statement.
    auto rs = m_conn.execute({QStringLiteral("INSERT INTO t VALUES ($2, $1); SELECT name FROM t WHERE id = $2"),
                              {QStringLiteral("x;y"), qint64(4)}});
    ASSERT_TRUE(rs->nextRecordset());
    EXPECT_EQ(rs->field(0).value(), QStringLiteral("x;y"));
    // One value is given and the text asks for $2. The message names the marker as the caller
    // wrote it.
    EXPECT_EQ(errorOf([&] { m_conn.execute({QStringLiteral("SELECT * FROM t WHERE id = $2"), {qint64(1)}}); })
                  .description(),
              QStringLiteral("SQL 语句无效 - 参数 $2 没有值"));
}

TEST_P(ConnectionTest, ABoundBatchRunAgainBindsEachRunsOwnValues)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER, name VARCHAR(20))"));
    const QString batch = QStringLiteral("INSERT INTO t VALUES ($2, $1); SELECT name FROM t WHERE id = $2 AND name = $1");
    // Counts the ids from $1 to $1 + $2. With 1, 2 and 3 stored, the values 1 and 1 count 1 to 2,
    // and the values 2 and 5 count 2 to 7; both answer 2.
    const QString single = QStringLiteral("SELECT COUNT(*) FROM t WHERE id >= $1 AND id <= $1 + $2");
    struct Run
    {
        const char *name;
        QString text;
        QVariantList values;
        QString answer;   // the last result set's first cell
        const char *error; // the failure's description; nullptr: runs
    };
    // Each text runs more than once: later runs take the split the first one made.
    const Run runs[] = {
        {"batch, first values", batch, {QStringLiteral("a"), qint64(1)}, QStringLiteral("a"), nullptr},
        {"batch, other values", batch, {QStringLiteral("b;c"), qint64(2)}, QStringLiteral("b;c"), nullptr},
        {"batch, a value missing", batch, {QStringLiteral("d")}, {}, "SQL 语句无效 - 参数 $2 没有值"},
        {"batch, values again", batch, {QStringLiteral("e"), qint64(3)}, QStringLiteral("e"), nullptr},
        {"single, first values", single, {qint64(1), qint64(1)}, QStringLiteral("2"), nullptr},
        {"single, other values", single, {qint64(2), qint64(5)}, QStringLiteral("2"), nullptr},
        {"single, a value missing", single, {qint64(1)}, {}, "SQL 语句无效 - 参数 $2 没有值"},
    };
    for (const Run &r : runs) {
        SCOPED_TRACE(r.name);
        // A run that lacks a value has to fail although the same text ran before, and the next run
        // has to work again.
        if (r.error) {
            EXPECT_EQ(errorOf([&] { m_conn.execute({r.text, r.values}); }).description(), QString::fromUtf8(r.error));
            continue;
        }
        auto rs = m_conn.execute({r.text, r.values});
        // Steps over the closed set of the INSERT to the rows of the SELECT. For the single
        // statement the first set is open already and the loop does nothing.
        while (!rs->isOpen() && rs->nextRecordset()) {
        }
        ASSERT_FALSE(rs->atEnd());
        EXPECT_EQ(rs->field(0).value().toString(), r.answer);
    }
    // Ids 1, 2 and 3: the batch without its second value inserted nothing.
    EXPECT_EQ(count(QStringLiteral("t")), 3);
}

TEST_P(ConnectionTest, ReadsForwardOnlyOrAgain)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)"));
    auto forward = m_conn.execute(QStringLiteral("SELECT id FROM t ORDER BY id"));
    forward->moveNext();
    // Without a cursor type the set is read forward only, and going back is an error even though
    // just one row was passed.
    EXPECT_THROW(forward->moveFirst(), pelk::Error);
    auto again = m_conn.execute(QStringLiteral("SELECT id FROM t ORDER BY id"), CursorType::Dynamic);
    // Two moves pass both rows, so moveFirst() has to work from the end as well.
    again->moveNext();
    again->moveNext();
    EXPECT_TRUE(again->atEnd());
    again->moveFirst();
    EXPECT_EQ(again->field(0).value(), QVariant(qint64(1)));
}

TEST_P(ConnectionTest, ReadsALongValueInChunks)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (b BLOB, l LONGTEXT)"));
    // One byte more than the chunk size used below, so the second chunk holds a single byte.
    QByteArray bytes(4097, '\0');
    // The pattern repeats every 251 bytes, which does not divide 4096. A second chunk that began
    // at the start again would give 0 where byte 4096 is 80.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    const QString text = QString(3000, QChar(0x4E2D)); // 3 bytes each in UTF-8
    m_conn.execute({QStringLiteral("INSERT INTO t VALUES ($1, $2)"), {bytes, text}});
    auto rs = m_conn.execute(QStringLiteral("SELECT b, l FROM t"));
    Field &b = rs->field(0);
    EXPECT_EQ(b.actualSize(), 4097);
    EXPECT_EQ(b.getChunk(4096), bytes.left(4096));
    EXPECT_EQ(b.getChunk(4096), bytes.mid(4096));
    // Past the end a chunk is empty, and the reading loops in these tests stop on that.
    EXPECT_EQ(b.getChunk(4096), QByteArray());
    Field &l = rs->field(1);
    // 3000 characters of 3 bytes: a text field counts its UTF-8 bytes, not its characters.
    EXPECT_EQ(l.actualSize(), 9000);
    // Collected as bytes and decoded once at the end. 4096 is 3 * 1365 + 1, so the first chunk
    // stops inside a character and could not be decoded alone.
    QByteArray all;
    for (QByteArray piece; !(piece = l.getChunk(4096)).isEmpty();)
        all += piece;
    EXPECT_EQ(QString::fromUtf8(all), text);
}

TEST_P(ConnectionTest, ReadsStoredFilesOfEverySizeInPiecesRowByRow)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, b BLOB)"));
    // An empty value, one byte, the sizes around one chunk, and a large one that makes 768 full
    // chunks and a last one of 3 bytes.
    const qsizetype sizes[] = {0, 1, 4095, 4096, 4097, 3 * 1024 * 1024 + 3};
    QList<QByteArray> stored;
    for (const qsizetype size : sizes) {
        // The size is part of the pattern, so neighbouring rows differ and bytes taken from the
        // row next to the right one would be noticed.
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char((i * 37 + size) % 256);
        stored.append(bytes);
        m_conn.execute({QStringLiteral("INSERT INTO t VALUES ($1, $2)"), {qint64(stored.size()), bytes}});
    }
    // The sizes took the ids 1 to 6; the NULL comes last as 7, checked after the loop.
    m_conn.execute({QStringLiteral("INSERT INTO t VALUES ($1, $2)"), {qint64(stored.size() + 1), QVariant()}});
    // Read as every statement is, and as a stored file is read whole (on a server without a text form).
    const Statement all{QStringLiteral("SELECT id, b, 'name' AS n FROM t WHERE id > $1 ORDER BY id"), {qint64(0)}};
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "whole" : "as every statement");
        auto rs = whole ? m_conn.executeWhole(all) : m_conn.execute(all);
        qint64 id = 0;
        for (const QByteArray &bytes : stored) {
            SCOPED_TRACE(bytes.size());
            ASSERT_FALSE(rs->atEnd());
            EXPECT_EQ(rs->field(0).value(), QVariant(++id));
            EXPECT_EQ(rs->field(2).value(), QVariant(QStringLiteral("name")));
            Field &b = rs->field(1);
            // Asked before anything has read the value, so the size has to be right without an
            // earlier read.
            EXPECT_EQ(b.actualSize(), bytes.size());
            QByteArray read;
            for (QByteArray piece; !(piece = b.getChunk(4096)).isEmpty();)
                read += piece;
            EXPECT_EQ(read, bytes);
            // Reading in chunks uses nothing up: value() still gives the whole afterwards.
            EXPECT_EQ(b.value().toByteArray(), bytes);
            rs->moveNext();
        }
        ASSERT_FALSE(rs->atEnd());
        // Size and chunk are the same as for the empty blob of row 1; only isNull() shows that
        // this one is NULL.
        EXPECT_EQ(rs->field(1).actualSize(), 0);
        EXPECT_TRUE(rs->field(1).value().isNull());
        EXPECT_EQ(rs->field(1).getChunk(4096), QByteArray());
    }
    // Inside a transaction too, where each statement runs under a savepoint of its own.
    m_conn.beginTransaction();
    auto rs = m_conn.executeWhole(all);
    EXPECT_EQ(rs->field(1).value().toByteArray(), stored.first());
    m_conn.commit();
}

TEST_P(ConnectionTest, NestsTransactionsWithSavepoints)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER)"));
    m_conn.beginTransaction();
    m_conn.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    m_conn.beginTransaction();
    EXPECT_EQ(m_conn.transactionDepth(), 2);
    m_conn.execute(QStringLiteral("INSERT INTO t VALUES (2)"));
    m_conn.rollback(); // the inner level alone
    EXPECT_EQ(m_conn.transactionDepth(), 1);
    m_conn.beginTransaction();
    m_conn.execute(QStringLiteral("INSERT INTO t VALUES (3)"));
    // Ends the inner level alone. Row 3 becomes lasting with the outer commit that follows.
    m_conn.commit();
    m_conn.commit();
    EXPECT_EQ(m_conn.transactionDepth(), 0);
    auto rs = m_conn.execute(QStringLiteral("SELECT id FROM t ORDER BY id"));
    // 1 and 3 are left, so the inner rollback took row 2 with it and nothing of the outer level.
    EXPECT_EQ(rs->field(0).value(), QVariant(qint64(1)));
    rs->moveNext();
    EXPECT_EQ(rs->field(0).value(), QVariant(qint64(3)));

    m_conn.beginTransaction();
    m_conn.execute(QStringLiteral("INSERT INTO t VALUES (4)"));
    m_conn.rollback();
    // Row 4 went with the rollback of the outermost level, which leaves the two rows committed
    // before.
    EXPECT_EQ(count(QStringLiteral("t")), 2);
    // With no level open both calls have to throw, so that a begin and an end that do not match
    // are noticed.
    EXPECT_EQ(errorOf([&] { m_conn.commit(); }).description(), QStringLiteral("没有正在进行的事务。"));
    EXPECT_EQ(errorOf([&] { m_conn.rollback(); }).description(), QStringLiteral("没有正在进行的事务。"));
}

TEST_P(ConnectionTest, AFailedStatementLeavesTheTransactionUsable)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    m_conn.beginTransaction();
    m_conn.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    // PostgreSQL by itself refuses every further statement of a transaction after an error. The
    // connection has to undo the failed statement alone, or the next INSERT would fail too.
    EXPECT_THROW(m_conn.execute(QStringLiteral("SELECT * FROM missing_table")), pelk::Error);
    m_conn.execute(QStringLiteral("INSERT INTO t VALUES (2)"));
    m_conn.commit();
    EXPECT_EQ(count(QStringLiteral("t")), 2);
}

TEST_P(ConnectionTest, PassesBackendErrorsOnAndTellsUniqueViolations)
{
    // Table p stays empty, so any p_id breaks the foreign key, while c holds one row whose id and
    // code can be violated separately.
    m_conn.execute(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY);"
                                  "CREATE TABLE c (id INTEGER PRIMARY KEY, code VARCHAR(10) UNIQUE, "
                                  "p_id INTEGER REFERENCES p (id));"
                                  "INSERT INTO c (id, code) VALUES (1, 'A')"));
    struct Case
    {
        const char *name;
        QString sql;
        qint32 number;
        // Needed beside the number: the foreign key case has the same number as the two unique
        // ones and must not count as one of them.
        bool unique;
        QString text; // part of the backend's text
    };
    const std::vector<Case> cases = {
        {"unique", "INSERT INTO c (id, code) VALUES (2, 'A')", ErrorCode::IntegrityViolation, true,
         isSqlite() ? "UNIQUE constraint failed: c.code" : "duplicate key value violates unique constraint"},
        {"primary key", "INSERT INTO c (id) VALUES (1)", ErrorCode::IntegrityViolation, true,
         isSqlite() ? "UNIQUE constraint failed: c.id" : "duplicate key value violates unique constraint"},
        {"foreign key", "INSERT INTO c (id, p_id) VALUES (3, 9)", ErrorCode::IntegrityViolation, false,
         isSqlite() ? "FOREIGN KEY constraint failed" : "violates foreign key constraint"},
        {"syntax", "SELEC 1", isSqlite() ? 1 : ErrorCode::CommandFailed, false, "syntax error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const pelk::Error e = errorOf([&] { m_conn.execute(c.sql); });
        EXPECT_EQ(e.number(), c.number);
        EXPECT_TRUE(e.description().contains(c.text)) << e.description().toStdString();
        // Both answers describe the latest failure, so they are read before the next case runs.
        EXPECT_EQ(m_conn.lastErrorIsUniqueViolation(), c.unique);
        EXPECT_FALSE(m_conn.lastErrorCode().isEmpty());
    }
    // The syntax case has to stay last, because its code is the one expected here: 1 from SQLite,
    // SQLSTATE 42601 from PostgreSQL.
    EXPECT_EQ(m_conn.lastErrorCode(), isSqlite() ? QStringLiteral("1") : QStringLiteral("42601"));
}

TEST_P(ConnectionTest, WritesThroughAWriteStatement)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER, name VARCHAR(20) DEFAULT 'dflt', n INTEGER, "
                                  "s VARCHAR(20), d DATETIME)"));
    const SelectShape all = SelectShape::parse({QStringLiteral("SELECT * FROM t"), {}});
    EditRow row = m_conn.newRow(all);
    ASSERT_EQ(row.fieldCount(), 5);
    // Field names are found whatever their case, and a text is accepted for an integer column.
    row.field(QStringLiteral("ID"))->setValue(QStringLiteral("1"));
    row.field(QStringLiteral("n"))->setValue(QStringLiteral("5"));
    row.field(QStringLiteral("s"))->setValue(QStringLiteral("ab"));
    row.field(QStringLiteral("d"))->setValue(QStringLiteral("2005/3/1 10:20")); // a legacy form
    EXPECT_EQ(m_conn.insertRow(all, row), 1);
    EXPECT_EQ(m_conn.insertRow(all, m_conn.newRow(all)), 1); // every column its default

    const SelectShape one = SelectShape::parse({QStringLiteral("SELECT n, s FROM t WHERE id = $1"), {qint64(1)}});
    EditRow sum = m_conn.newRow(one);
    // The row holds 5 and ab, and the results below are 8 and abcd. The second argument is added
    // to what the table holds, as a number or by joining, and the 9 given first does not enter
    // into it.
    sum.field(0).setSum(QStringLiteral("9"), QStringLiteral("3"));
    sum.field(1).setSum(QStringLiteral("9"), QStringLiteral("cd"));
    EXPECT_EQ(m_conn.updateRows(one, sum), 1);
    // Plain ORDER BY id puts NULL first in SQLite and last in PostgreSQL. Sorting on id IS NULL
    // first puts the row of defaults last on both.
    auto rs = m_conn.execute(QStringLiteral("SELECT id, name, n, s, d FROM t ORDER BY id IS NULL, id"));
    EXPECT_EQ(rs->field(1).value(), QStringLiteral("dflt"));
    EXPECT_EQ(rs->field(2).value(), QVariant(qint64(8)));
    EXPECT_EQ(rs->field(3).value(), QStringLiteral("abcd"));
    EXPECT_EQ(rs->field(4).value(), QVariant(QDateTime(QDate(2005, 3, 1), QTime(10, 20))));
    rs->moveNext();
    EXPECT_TRUE(rs->field(0).value().isNull());
    EXPECT_EQ(rs->field(1).value(), QStringLiteral("dflt"));

    // Field 0 is the integer n, and x is no number: the error comes when the sum is set, before
    // any statement is sent.
    EXPECT_THROW(sum.field(0).setSum(QString(), QStringLiteral("x")), pelk::Error);
    EXPECT_EQ(m_conn.countRows(one), 1);
    EXPECT_EQ(m_conn.deleteRows(one), 1);
    // The row is gone by now. Finding nothing to delete is an answer of 0 and not an error.
    EXPECT_EQ(m_conn.deleteRows(one), 0);
    const QString refused = QStringLiteral("拒绝修改表中的所有记录：t（写入语句没有 WHERE 条件）。");
    EXPECT_EQ(errorOf([&] { m_conn.deleteRows(all); }).description(), refused);
    EXPECT_EQ(errorOf([&] { m_conn.updateRows(all, row); }).description(), refused);
    // The row of defaults is still there, so the refused delete removed nothing.
    EXPECT_EQ(count(QStringLiteral("t")), 1);
}

// Runs of one text after which either backend holds it prepared (the server prepares a text at its
// first run).
constexpr int runsToKeep = 3;

TEST_P(ConnectionTest, AKeptStatementFollowsItsTablesAndFailsAsAFreshOne)
{
    // Planned for its values and planned once for any values alike.
    for (const bool generic : {false, true}) {
        SCOPED_TRACE(generic ? "generic plan" : "plan for the values");
        // Each round ends by dropping t, so the second one can create it again.
        m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a VARCHAR(10));"
                                      "INSERT INTO t VALUES (1, 'x'); INSERT INTO t VALUES (2, 'y')"));
        // The trailing blank gives the generic round a text of its own, so it cannot meet the
        // statement kept in the first round.
        const QString select = QStringLiteral("SELECT * FROM t WHERE id >= $1 ORDER BY id")
            + (generic ? QStringLiteral(" ") : QString());
        const auto rows = [&](qint64 from) { return rowsOf({select, {from}, generic}); };
        for (int run = 0; run < runsToKeep; ++run)
            EXPECT_EQ(rows(2), QStringList({"id=2|a=y"}));

        // The table made again with other columns: the same text reads them.
        m_conn.execute(QStringLiteral("DROP TABLE t; CREATE TABLE t (id INTEGER PRIMARY KEY, b INTEGER, c VARCHAR(5));"
                                      "INSERT INTO t VALUES (1, 7, 'z')"));
        // The kept statement was prepared when SELECT * meant id and a. Columns remembered from
        // then would show here.
        EXPECT_EQ(rows(1), QStringList({"id=1|b=7|c=z"}));

        // Also inside a transaction, where reading it again undoes nothing done before in the transaction.
        m_conn.beginTransaction();
        m_conn.execute({QStringLiteral("INSERT INTO t VALUES ($1, 8, 'w')"), {qint64(2)}});
        m_conn.execute(QStringLiteral("ALTER TABLE t ADD COLUMN d INTEGER"));
        EXPECT_EQ(rows(1), QStringList({"id=1|b=7|c=z|d=", "id=2|b=8|c=w|d="}));
        m_conn.commit();
        EXPECT_EQ(count(QStringLiteral("t")), 2);

        // Its table gone, the kept statement fails as a text never run does.
        m_conn.execute(QStringLiteral("DROP TABLE t"));
        const pelk::Error kept = errorOf([&] { m_conn.execute({select, {qint64(1)}, generic}); });
        // Taken at once, because the next failure replaces it.
        const QString keptCode = m_conn.lastErrorCode();
        // The leading blank makes this a text the connection has not run before, so its error
        // comes about without a kept statement.
        const pelk::Error fresh = errorOf([&] { m_conn.execute({u' ' + select, {qint64(1)}, generic}); });
        EXPECT_EQ(kept.number(), fresh.number());
        EXPECT_EQ(kept.description(), fresh.description());
        EXPECT_EQ(keptCode, m_conn.lastErrorCode());
    }
}

// The rollback that undoes a failed statement's work keeps the failure's code for whoever tells it
// (a deadlock, a table not there), in a transaction and in a savepoint.
TEST_P(ConnectionTest, ARollbackAfterAFailureKeepsItsCode)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    m_conn.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "savepoint" : "transaction");
        // With a level opened first, the next beginTransaction() makes a savepoint and no
        // transaction of its own.
        if (nested)
            m_conn.beginTransaction();
        m_conn.beginTransaction();
        EXPECT_THROW(m_conn.execute(QStringLiteral("INSERT INTO t VALUES (1)")), pelk::Error);
        const QString code = m_conn.lastErrorCode();
        // An empty code would make the comparison after the rollback prove nothing.
        ASSERT_FALSE(code.isEmpty());
        m_conn.rollback();
        // The rollback is itself work that succeeds, and it must not replace the code of the
        // statement that failed before it.
        EXPECT_EQ(m_conn.lastErrorCode(), code);
        EXPECT_TRUE(m_conn.lastErrorIsUniqueViolation());
        // Ends the outer level as well, so that nothing stays open behind the test.
        if (nested)
            m_conn.rollback();
        EXPECT_EQ(m_conn.transactionDepth(), 0);
    }
}

TEST_P(ConnectionTest, AFailedKeptStatementLeavesTheTransactionAsAFreshOneDoes)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    const QString insert = QStringLiteral("INSERT INTO t VALUES ($1)");
    // Ids 1 to 3 go in through the same text, so the failure below comes from a statement that is
    // already kept.
    for (qint64 id = 1; id <= runsToKeep; ++id)
        m_conn.execute({insert, {id}});

    m_conn.beginTransaction();
    m_conn.execute({insert, {qint64(10)}});
    const pelk::Error kept = errorOf([&] { m_conn.execute({insert, {qint64(1)}}); });
    EXPECT_TRUE(m_conn.lastErrorIsUniqueViolation());
    const QString keptCode = m_conn.lastErrorCode();
    // Works only if the failure before it was undone alone, with row 10 and the transaction still
    // in place.
    m_conn.execute({insert, {qint64(11)}});
    m_conn.commit();
    // The ids 1, 2 and 3 from before the transaction, and 10 and 11 from inside it.
    EXPECT_EQ(count(QStringLiteral("t")), runsToKeep + 2);

    // The blanks around the marker make it another text than the kept one, with the same violation
    // to report.
    const Statement freshInsert{QStringLiteral("INSERT INTO t VALUES ( $1 )"), {qint64(1)}};
    const pelk::Error fresh = errorOf([&] { m_conn.execute(freshInsert); });
    EXPECT_EQ(kept.number(), fresh.number());
    EXPECT_EQ(kept.description(), fresh.description());
    EXPECT_EQ(keptCode, m_conn.lastErrorCode());

    // A statement first kept inside a transaction that is rolled back stays usable.
    const QString select = QStringLiteral("SELECT COUNT(*) FROM t WHERE id > $1");
    m_conn.beginTransaction();
    for (int run = 0; run < runsToKeep; ++run)
        m_conn.execute({select, {qint64(0)}});
    m_conn.rollback();
    // Of the five ids only 11 is above 10. The statement first ran in a transaction that was
    // undone, and that must not leave the connection relying on something that went with it.
    EXPECT_EQ(m_conn.execute({select, {qint64(10)}})->field(0).value().toLongLong(), 1);
}

TEST_P(ConnectionTest, KeptStatementsPassTheirBoundAndEndWithTheConnection)
{
    m_conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER); INSERT INTO t VALUES (1, 10)"));
    // k is written into the text, so every k is a statement of its own. n is 10, so the answer 10
    // + k also shows that the right one ran.
    const auto plus = [](int k) { return Statement{QStringLiteral("SELECT n + %1 FROM t WHERE id = $1").arg(k), {1}}; };
    const auto value = [&](int k) { return m_conn.execute(plus(k))->field(0).value().toLongLong(); };
    // More texts than a connection keeps, each kept; then the first ones again, long let go.
    for (int k = 0; k < 80; ++k) {
        for (int run = 0; run < runsToKeep; ++run)
            EXPECT_EQ(value(k), 10 + k);
    }
    // 80 texts are more than the 64 allowed below, so the early ones have to be prepared again and
    // still give their own answers.
    for (int k = 0; k < 80; ++k)
        EXPECT_EQ(value(k), 10 + k);
    // The view pg_prepared_statements lists those of the asking session alone, so other
    // connections do not disturb the count.
    if (!isSqlite()) {
        // What the server holds for the session stays bounded.
        EXPECT_LE(m_conn.execute(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements"))
                      ->field(0).value().toLongLong(),
                  64);
    }

    // Prepared statements end with their session. If the connection still took the text for
    // prepared, the first run after the new open would ask for a statement the new session does
    // not know.
    m_conn.close();
    m_conn.open(database().connectionString());
    for (int run = 0; run < runsToKeep; ++run)
        EXPECT_EQ(value(0), 10);
}

// Runs every TEST_P of the fixture once per backend; a new test needs no registration of its own.
INSTANTIATE_TEST_SUITE_P(Backends, ConnectionTest, bothBackends(), backendParamName);

} // namespace
