// SPDX-License-Identifier: GPL-3.0-or-later
// What only the embedded backend has: the file rules, the shared SQL functions, the busy wait, sized
// binary columns and files that keep their text in UTF-16.
#include "DbConnection.h"
#include "DbConnectionString.h"
#include "DbRecordset.h"
#include "TestDatabase.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <ctime>
#include <future>
#include <list>
#include <vector>

#include <unistd.h>

using namespace pelk::db;
using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;

namespace {

QString jet(const QString &file)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ConnectionString::quoteValue(file)
        + QStringLiteral(";User ID=;Password=");
}

TEST(SqliteConnection, OpensOnlyAnExistingDatabaseFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing; name=x.db"));
    const QString notDb = dir.filePath(QStringLiteral("plain.txt"));
    QFile text(notDb);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(2048, 'x'));
    text.close();
    struct Case
    {
        const char *name;
        QString connectionString;
        qint32 number;
        QString description;
    };
    const std::vector<Case> cases = {
        {"missing file", jet(missing), 14, "unable to open database file"},
        {"no database", jet(notDb), 26, "file is not a database"},
        {"no file named", jet(QString()), -1, QStringLiteral("没有设定数据库文件，请在数据库连接设置中填写数据库文件。")},
    };
    // An open that checks the file's header only refuses the same files with the same errors.
    const QString headerOnly = u';' + QString(ConnectionString::kReadSchemaKey) + QStringLiteral("=0");
    for (const Case &c : cases) {
        for (const QString &suffix : {QString(), headerOnly}) {
            SCOPED_TRACE(std::string(c.name) + suffix.toStdString());
            Connection conn;
            try {
                conn.open(c.connectionString + suffix);
                ADD_FAILURE() << "opened";
            } catch (const pelk::Error &e) {
                EXPECT_EQ(e.number(), c.number);
                EXPECT_EQ(e.description(), c.description);
            }
            EXPECT_EQ(conn.state(), ConnectionState::Closed);
        }
    }
    EXPECT_FALSE(QFile::exists(missing));

    Connection::createSqliteDatabase(missing);
    Connection conn;
    conn.open(jet(missing));
    EXPECT_EQ(conn.state(), ConnectionState::Open);
    EXPECT_THROW(Connection::createSqliteDatabase(missing), pelk::Error);

    // Its schema, left at the open, is there for the first statement that reads a table.
    conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER); INSERT INTO t VALUES (7)"));
    conn.close();
    Connection later;
    later.open(jet(missing) + headerOnly);
    EXPECT_EQ(later.state(), ConnectionState::Open);
    EXPECT_EQ(later.execute(QStringLiteral("SELECT id FROM t"))->field(0).value().toInt(), 7);
    EXPECT_FALSE(later.execute(QStringLiteral("SELECT pelk_now()"))->field(0).value().toString().isEmpty());
}

TEST(SqliteConnection, RegistersTheSharedFunctions)
{
    TestDatabase db(Backend::Sqlite);
    Connection conn;
    conn.open(db.connectionString());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    auto rs = conn.execute(QStringLiteral("SELECT pelk_now(), pelk_newguid(), pelk_newguid()"));
    const QString now = rs->field(0).value().toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(now).hasMatch())
        << now.toStdString();
    const QDateTime read = *pelk::conv::toDateTime(now);
    EXPECT_GE(read, before.addMSecs(-before.time().msec()));
    EXPECT_LE(read, QDateTime::currentDateTime());
    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(rs->field(1).value().toString()).hasMatch());
    EXPECT_NE(rs->field(1).value(), rs->field(2).value());
}

// The date functions read a text as the local-time reader does, also on the days a time zone shifts
// its clock (a time in the gap moves as the reader moves it) and after the zone changes while the
// program runs; on other days a stored text keeps its own fields.
TEST(SqliteConnection, DateFunctionsReadTextsAsTheLocalTimeReaderOnShiftDaysToo)
{
    struct ZoneGuard
    {
        QByteArray kept = qgetenv("TZ");
        bool had = qEnvironmentVariableIsSet("TZ");
        ~ZoneGuard()
        {
            if (had)
                qputenv("TZ", kept);
            else
                qunsetenv("TZ");
            tzset();
        }
    } guard;
    TestDatabase db(Backend::Sqlite);
    Connection conn;
    conn.open(db.connectionString());
    const auto ask = [&conn](const char *sql, const QString &text) {
        auto rs = conn.execute(Statement{QString::fromLatin1(sql), {text}});
        return rs->field(0).value().toString();
    };
    // What the reader's local date-time shows, as a wall clock.
    const auto wall = [](const QString &text) {
        const QDateTime local = *pelk::conv::toDateTime(text);
        return QDateTime(local.date(), local.time(), Qt::UTC);
    };
    const char *const texts[] = {"2024-03-31 02:30:00", "2024-03-31 01:59:59", "2024-03-31 03:00:00",
                                 "2024-10-27 02:30:00", "2024-03-30 02:30:00", "2018-11-04 00:30:00",
                                 "2024-03-31",          "2024-03-31T02:15",    "02:30"};
    for (const char *zone : {"UTC", "Europe/Berlin", "America/Sao_Paulo", "UTC"}) {
        qputenv("TZ", QByteArray(":") + zone);
        tzset();
        for (const char *t : texts) {
            const QString text = QString::fromLatin1(t);
            const QDateTime w = wall(text);
            EXPECT_EQ(ask("SELECT pelk_datetimetext($1)", text), w.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                << zone << " " << t;
            EXPECT_EQ(ask("SELECT pelk_adddays($1, 1)", text),
                      w.addDays(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                << zone << " " << t;
            EXPECT_EQ(ask("SELECT pelk_minutesbetween('2024-03-31 00:00:00', $1)", text),
                      QString::number(wall(QStringLiteral("2024-03-31 00:00:00")).secsTo(w) / 60))
                << zone << " " << t;
            EXPECT_EQ(ask("SELECT pelk_datetext($1)", text), w.date().toString(Qt::ISODate)) << zone << " " << t;
        }
        // A day without a shift: the stored fields as they stand, in every zone.
        EXPECT_EQ(ask("SELECT pelk_addminutes($1, 90)", QStringLiteral("2024-03-30 02:30:00.500")),
                  QStringLiteral("2024-03-30 04:00:00"))
            << zone;
    }
}

// A writer waits for another's lock as long as its command time-out, and never longer than half a
// minute (what a user waits for a command): "no limit" and a limit longer than that both wait half a
// minute and then fail. The writers wait at once, each on its own thread, as programs of one
// workstation do.
TEST(SqliteConnection, WaitsForAnotherWriterAsLongAsTheCommandTimeoutAtMostHalfAMinute)
{
    TestDatabase db(Backend::Sqlite);
    Connection writer;
    writer.open(db.connectionString());
    writer.execute(QStringLiteral("CREATE TABLE t (id INTEGER)"));
    writer.beginTransaction();
    writer.execute(QStringLiteral("INSERT INTO t VALUES (1)"));

    struct Case
    {
        const char *name;
        qint32 seconds;
        qint64 atLeastMs;
        qint64 belowMs;
    };
    const Case cases[] = {
        {"one second", 1, 900, 5000},
        {"no limit", 0, 29000, 60000},
        {"ten minutes", 600, 29000, 60000},
    };
    struct Outcome
    {
        qint64 elapsedMs = -1;
        bool written = false;
        qint32 number = 0;
        QString description;
    };
    std::list<Connection> others;
    std::vector<std::future<Outcome>> outcomes;
    for (const Case &c : cases) {
        Connection &other = others.emplace_back();
        other.setCommandTimeout(c.seconds);
        other.open(db.connectionString());
        outcomes.push_back(std::async(std::launch::async, [&other] {
            Outcome outcome;
            QElapsedTimer timer;
            timer.start();
            try {
                other.execute(QStringLiteral("INSERT INTO t VALUES (2)"));
                outcome.written = true;
            } catch (const pelk::Error &e) {
                outcome.number = e.number();
                outcome.description = e.description();
            }
            outcome.elapsedMs = timer.elapsed();
            return outcome;
        }));
    }
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const Outcome outcome = outcomes[i].get();
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.number, 5);
        EXPECT_EQ(outcome.description, QStringLiteral("database is locked"));
        EXPECT_GE(outcome.elapsedMs, c.atLeastMs);
        EXPECT_LT(outcome.elapsedMs, c.belowMs);
    }
    writer.commit();
    for (Connection &other : others)
        other.execute(QStringLiteral("INSERT INTO t VALUES (2)"));
}

TEST(SqliteConnection, StatementsReachNoOtherFileAndCannotDamageTheSchema)
{
    TestDatabase db(Backend::Sqlite);
    const QString other = db.folder() + QStringLiteral("/other.db");
    Connection::createSqliteDatabase(other);
    Connection conn;
    conn.open(db.connectionString());
    conn.execute(QStringLiteral("CREATE TABLE t (id INTEGER)"));
    struct Case
    {
        const char *name;
        Statement statement;
        QString description;
    };
    const Case cases[] = {
        {"attach a file", {QStringLiteral("ATTACH DATABASE $1 AS other"), {other}}, QStringLiteral("too many attached databases - max 0")},
        {"attach a memory database", {QStringLiteral("ATTACH ':memory:' AS scratch"), {}},
         QStringLiteral("too many attached databases - max 0")},
        {"write the schema table", {QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE t (x)'"), {}},
         QStringLiteral("table sqlite_master may not be modified")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            conn.execute(c.statement);
            ADD_FAILURE() << "ran";
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.description(), c.description);
        }
    }
    // The table is as it was made.
    EXPECT_EQ(conn.execute(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 't'"))->field(0).value(),
              QStringLiteral("CREATE TABLE t (id INTEGER)"));
}

// A file opened ahead: the next open of that same file takes the connection, with every rule of an
// open of its own; a file put in its place meanwhile, another file, or one that does not open is
// opened (and refused) as if nothing had been opened ahead.
TEST(SqliteConnection, OpenAheadServesOnlyTheSameFileWithTheOpensRules)
{
    QTemporaryDir dir;
    const auto database = [&dir](const QString &name, const QString &table) {
        const QString path = dir.filePath(name);
        Connection::createSqliteDatabase(path);
        Connection maker;
        maker.open(jet(path));
        maker.execute(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (id INTEGER PRIMARY KEY)"));
        maker.execute(QStringLiteral("CREATE TABLE child (id INTEGER REFERENCES ") + table + QStringLiteral("(id))"));
        return path;
    };
    // The table the connection finds: which file it reads.
    const auto tableOf = [](Connection &conn) {
        return conn.execute(QStringLiteral("SELECT name FROM sqlite_schema WHERE name <> 'child' ORDER BY name"))
            ->field(0)
            .value()
            .toString();
    };
    const QString notDb = dir.filePath(QStringLiteral("plain.txt"));
    QFile text(notDb);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(2048, 'x'));
    text.close();
    const QString missing = dir.filePath(QStringLiteral("missing.db"));

    {
        SCOPED_TRACE("the same file");
        const QString a = database(QStringLiteral("a.db"), QStringLiteral("a"));
        Connection::openAhead(jet(a));
        // A change made after it was opened ahead is seen; the writer names the file by another
        // path, which is not the one opened ahead.
        Connection writer;
        writer.open(jet(dir.path() + QStringLiteral("/./a.db")));
        writer.execute(QStringLiteral("CREATE TABLE aa (id INTEGER)"));
        Connection conn;
        conn.open(jet(a));
        EXPECT_EQ(tableOf(conn), QStringLiteral("a"));
        EXPECT_EQ(conn.execute(QStringLiteral("SELECT COUNT(*) FROM aa"))->field(0).value().toInt(), 0);
        EXPECT_EQ(conn.execute(QStringLiteral("PRAGMA foreign_keys"))->field(0).value().toInt(), 1);
        EXPECT_THROW(conn.execute(QStringLiteral("INSERT INTO child VALUES (7)")), pelk::Error);
        EXPECT_FALSE(conn.execute(QStringLiteral("SELECT pelk_newguid()"))->field(0).value().toString().isEmpty());
        EXPECT_THROW(conn.execute(QStringLiteral("ATTACH ':memory:' AS scratch")), pelk::Error);
        EXPECT_THROW(conn.execute(QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = ''")),
                     pelk::Error);
        // Taken once: a second connection opens the file itself.
        Connection second;
        second.open(jet(a));
        EXPECT_EQ(tableOf(second), QStringLiteral("a"));
    }
    {
        SCOPED_TRACE("a file put in its place");
        const QString b = database(QStringLiteral("b.db"), QStringLiteral("b"));
        const QString c = database(QStringLiteral("c.db"), QStringLiteral("c"));
        Connection::openAhead(jet(b));
        ASSERT_TRUE(QFile::remove(b));
        ASSERT_TRUE(QFile::rename(c, b));
        Connection conn;
        conn.open(jet(b));
        EXPECT_EQ(tableOf(conn), QStringLiteral("c"));
    }
    {
        SCOPED_TRACE("another file, and a later one opened ahead in its place");
        const QString d = database(QStringLiteral("d.db"), QStringLiteral("d"));
        const QString e = database(QStringLiteral("e.db"), QStringLiteral("e"));
        Connection::openAhead(jet(d));
        Connection::openAhead(jet(e));
        Connection conn;
        conn.open(jet(d));
        EXPECT_EQ(tableOf(conn), QStringLiteral("d"));
        Connection other;
        other.open(jet(e));
        EXPECT_EQ(tableOf(other), QStringLiteral("e"));
    }
    struct Refused
    {
        const char *name;
        QString file;
        qint32 number;
        QString description;
    };
    const Refused refused[] = {
        {"no database", notDb, 26, QStringLiteral("file is not a database")},
        {"missing file", missing, 14, QStringLiteral("unable to open database file")},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        Connection::openAhead(jet(r.file));
        Connection conn;
        try {
            conn.open(jet(r.file));
            ADD_FAILURE() << "opened";
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.number(), r.number);
            EXPECT_EQ(e.description(), r.description);
        }
        EXPECT_EQ(conn.state(), ConnectionState::Closed);
    }
    EXPECT_FALSE(QFile::exists(missing));
    // PostgreSQL and a string that names nothing open nothing ahead, and do not throw.
    Connection::openAhead(QStringLiteral("Provider=SQLOLEDB.1;Data Source=127.0.0.1,1;Initial Catalog=x"));
    Connection::openAhead(QStringLiteral("no=provider"));
}

// A copy taken into a file and restored over the database later gives back the copy's content
// whole (what was made after the copy is gone), and a statement kept before reads the restored file.
TEST(SqliteConnection, ACopyRestoredReplacesTheWholeDatabase)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firm.db"));
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    Connection::createSqliteDatabase(file);
    Connection conn;
    conn.open(jet(file));
    conn.execute(QStringLiteral("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('copied')"));
    const Statement count{QStringLiteral("SELECT COUNT(*) FROM t"), {}};
    EXPECT_EQ(conn.execute(count)->field(0).value().toInt(), 1);
    conn.copySqliteDatabaseTo(copy);
    EXPECT_THROW(conn.copySqliteDatabaseTo(copy), pelk::Error);
    conn.execute(QStringLiteral("INSERT INTO t VALUES ('later'); CREATE TABLE u (w TEXT)"));
    EXPECT_EQ(conn.execute(count)->field(0).value().toInt(), 2);

    conn.restoreSqliteDatabaseFrom(copy);
    EXPECT_EQ(conn.execute(count)->field(0).value().toInt(), 1);
    EXPECT_EQ(conn.execute(QStringLiteral("SELECT v FROM t"))->field(0).value().toString(), u"copied");
    EXPECT_EQ(conn.execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'u'"))
                  ->field(0)
                  .value()
                  .toInt(),
              0);
    EXPECT_THROW(conn.restoreSqliteDatabaseFrom(dir.filePath(QStringLiteral("missing.db"))), pelk::Error);
    conn.beginTransaction();
    EXPECT_THROW(conn.restoreSqliteDatabaseFrom(copy), pelk::Error);
    conn.rollback();
}

// A copy into a file the caller made is written there, and never through a link: neither one at the
// name nor one on the way to it, whose target is then neither made nor written.
TEST(SqliteConnection, ACopyIntoAMadeFileNeverFollowsALink)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firm.db"));
    Connection::createSqliteDatabase(file);
    Connection conn;
    conn.open(jet(file));
    conn.execute(QStringLiteral("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('copied')"));

    const QString made = dir.filePath(QStringLiteral("made.db"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString elsewhere = dir.filePath(QStringLiteral("folder/elsewhere.db"));
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(dir.filePath(QStringLiteral("link.db"))).constData()), 0);
    ASSERT_EQ(::symlink("folder", QFile::encodeName(dir.filePath(QStringLiteral("via"))).constData()), 0);
    {
        QFile empty(made);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    {
        QFile other(dir.filePath(QStringLiteral("folder/made.db")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    const struct
    {
        const char *name;
        QString path;
    } refused[] = {
        {"a link at the name", dir.filePath(QStringLiteral("link.db"))},
        {"a link on the way", dir.filePath(QStringLiteral("via/made.db"))},
        {"no file at the name", dir.filePath(QStringLiteral("none.db"))},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(conn.copySqliteDatabaseInto(row.path), pelk::Error);
    }
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.db"))));
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("folder/made.db"))).size(), 0);

    conn.copySqliteDatabaseInto(made);
    Connection copy;
    copy.open(jet(made));
    EXPECT_EQ(copy.execute(QStringLiteral("SELECT v FROM t"))->field(0).value().toString(), u"copied");
    // No journal was left beside it.
    EXPECT_FALSE(QFile::exists(made + QStringLiteral("-journal")));
}

// A file made by another program may keep its text in UTF-16: its texts read as the same texts as a
// UTF-8 file's, from the table and through a sort, on a connection opened anew and on one taken after
// it was opened ahead.
TEST(SqliteConnection, ReadsTheTextsOfAUtf16FileAsThoseOfAUtf8One)
{
    QTemporaryDir dir;
    const QStringList texts{QStringLiteral(""), QStringLiteral("plain"), QStringLiteral("张三 律师事务所（北京）"),
                            QStringLiteral("😀 a\tb"), QString(500, QChar(0x4E2D))};
    const auto make = [&](const QString &name, const char *encoding) {
        const QString file = dir.filePath(name);
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  SQLITE_OK);
        const QByteArray setUp = QByteArray("PRAGMA encoding = '") + encoding
            + "'; CREATE TABLE t (id INTEGER PRIMARY KEY, v VARCHAR(600), d DATETIME);";
        EXPECT_EQ(sqlite3_exec(db, setUp.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt *insert = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, '2026-12-28 09:05:07')", -1, &insert, nullptr),
                  SQLITE_OK);
        for (qsizetype i = 0; i <= texts.size(); ++i) {
            sqlite3_bind_int64(insert, 1, i);
            // The last row's text is NULL.
            if (i < texts.size()) {
                const QByteArray utf8 = texts.at(i).toUtf8();
                sqlite3_bind_text(insert, 2, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(insert, 2);
            }
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_stmt *asked = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &asked, nullptr);
        EXPECT_EQ(sqlite3_step(asked), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(asked, 0)), encoding);
        sqlite3_finalize(asked);
        sqlite3_close_v2(db);
        return file;
    };
    const QDateTime when(QDate(2026, 12, 28), QTime(9, 5, 7));
    for (const char *encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(encoding);
        const QString file = make(QString::fromLatin1(encoding) + QStringLiteral(".db"), encoding);
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(ahead ? "opened ahead" : "opened");
            if (ahead)
                Connection::openAhead(jet(file));
            Connection conn;
            conn.open(jet(file));
            for (const char *order : {"ORDER BY id", "ORDER BY -id"}) {
                SCOPED_TRACE(order);
                auto rs = conn.execute(QStringLiteral("SELECT id, v, d FROM t ") + QLatin1String(order));
                qsizetype read = 0;
                for (; !rs->atEnd(); rs->moveNext(), ++read) {
                    const qsizetype i = rs->field(0).value().toLongLong();
                    const QVariant v = rs->field(1).value();
                    if (i < texts.size())
                        EXPECT_EQ(v, QVariant(texts.at(i))) << i;
                    else
                        EXPECT_TRUE(v.isNull());
                    EXPECT_EQ(rs->field(2).value(), QVariant(when));
                }
                EXPECT_EQ(read, texts.size() + 1);
            }
        }
    }
}

TEST(SqliteConnection, MapsSizedBinaryColumns)
{
    TestDatabase db(Backend::Sqlite);
    Connection conn;
    conn.open(db.connectionString());
    auto rs = conn.execute(QStringLiteral("CREATE TABLE t (a VARBINARY(8), b BINARY(4), c VARBINARY, d MEMO);"
                                          "SELECT * FROM t"));
    ASSERT_TRUE(rs->nextRecordset());
    struct Case
    {
        FieldType type;
        bool isLong;
        qint64 definedSize;
    };
    const Case cases[] = {{FieldType::VarBinary, false, 8},
                          {FieldType::Binary, false, 4},
                          {FieldType::LongVarBinary, true, -1},
                          {FieldType::LongVarWChar, true, -1}};
    for (qint32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs->field(i).type(), cases[i].type);
        EXPECT_EQ(rs->field(i).isLong(), cases[i].isLong);
        EXPECT_EQ(rs->field(i).definedSize(), cases[i].definedSize);
    }
}

} // namespace
