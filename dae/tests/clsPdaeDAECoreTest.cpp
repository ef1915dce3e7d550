// SPDX-License-Identifier: GPL-3.0-or-later
// The database core on a real SQLite file and on the test PostgreSQL server, one body for both.
#include "DAECoreTestFixture.h"

#include "PdaeThisUtils.h"

#include "DbConnectionString.h"
#include "DbErrorCode.h"
#include "PelkError.h"

namespace {

TEST_P(DAECoreTest, ConnectsWithItsTimeoutsAndDisconnects)
{
    EXPECT_TRUE(m_core.IsConnectionOK());
    pelk::db::Connection *conn = m_core.GetDatabaseConnection();
    // The connection made by the fixture carries these two limits in seconds: 3 for connecting and
    // 0 for a command.
    EXPECT_EQ(conn->connectTimeout(), 3);
    EXPECT_EQ(conn->commandTimeout(), 0);
    if (!isSqlite()) {
        // No limit of the engine's own: the session takes the database layer's default.
        EXPECT_EQ(conn->execute(QStringLiteral("SHOW statement_timeout"))->field(0).value(), QStringLiteral("30s"));
    }
    m_core.DisConnect();
    EXPECT_FALSE(m_core.IsConnectionOK());
    EXPECT_EQ(m_core.GetDatabaseConnection(), nullptr);
    // Disconnecting on purpose is no error, so the last error stays empty although there is no
    // connection any more.
    EXPECT_TRUE(m_core.GetLastError().isEmpty());

    // An empty connection string is refused with a message; the core does not silently fall back
    // to the string it was connected with before.
    EXPECT_FALSE(m_core.ReConnect({}));
    EXPECT_EQ(m_core.GetLastError(), QStringLiteral("clsPdaeDAECore:ConnectionString is not set.(ERR#: -1)"));
    EXPECT_TRUE(m_core.ReConnect(database().connectionString()));
    EXPECT_TRUE(m_core.IsConnectionOK());
    // The successful connect has cleared the text that the refused one left behind.
    EXPECT_TRUE(m_core.GetLastError().isEmpty());
}

TEST_P(DAECoreTest, ReportsAFailedConnectWithTheBackendsText)
{
    // Each backend gets a target that does not exist: a file name on SQLite, a database name on a
    // running server on PostgreSQL. The path goes through quoteValue because it may hold
    // characters that have a meaning in a connection string.
    const QString connectionString = isSqlite()
        ? QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
            + pelk::db::ConnectionString::quoteValue(path(QStringLiteral("missing.db")))
        : TestDatabase::serverConnectionString(QStringLiteral("no_such_db"), TestDatabase::serverUser(), {});
    EXPECT_EQ(m_core.SetDatabaseConnectionString(connectionString), nullptr);
    EXPECT_FALSE(m_core.IsConnectionOK());
    EXPECT_EQ(m_core.GetDatabaseConnection(), nullptr);
    const QString prefix = QStringLiteral("clsPdaeDAECore:建立数据库连接时出现如下错误：\r\n\r\n");
    if (isSqlite()) {
        EXPECT_EQ(m_core.GetLastError(), prefix + QStringLiteral("unable to open database file(ERR#: 14)"));
    } else {
        const QString error = m_core.GetLastError();
        // The server's message has parts that depend on the machine, so beginning, core and end
        // are checked separately, whereas the SQLite message can be compared whole.
        EXPECT_TRUE(error.startsWith(prefix)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("database \"no_such_db\" does not exist"))) << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral("(ERR#: -2147467259)"))) << error.toStdString();
    }
    // SQLite can create a missing file on opening; a failed connect must not leave an empty
    // database there.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing.db"))));
}

TEST_P(DAECoreTest, ReadsWithTypesThatGiveTheHeaderTypes)
{
    insert(1, 5);
    std::unique_ptr<pelk::db::Recordset> rs;
    // The columns are listed in the order of the expected types below. memo, a long text, counts
    // as binary like photo, and the computed 1.5 gives a double although no table column stands
    // behind it.
    ASSERT_TRUE(m_core.GetData(sql("SELECT id, qty, name, created, photo, memo, 1.5 AS ratio FROM item"), rs, 0));
    const DbaeStockDataTypeEnum expected[] = {DBAE_STOCKDT_INTEGER, DBAE_STOCKDT_INTEGER, DBAE_STOCKDT_TEXT,
                                              DBAE_STOCKDT_DATETIME, DBAE_STOCKDT_BINARY, DBAE_STOCKDT_BINARY,
                                              DBAE_STOCKDT_DOUBLE};
    ASSERT_EQ(rs->fieldCount(), 7);
    for (qint32 i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pdae::ThisUtils::StockDataTypeFromAdoType(qint32(rs->field(i).type())), expected[i]);
    }
    rs->moveNext();
    EXPECT_THROW(rs->moveFirst(), pelk::Error); // forward only

    // The last argument chooses the cursor: with 0, as above, going back throws; with 2 the
    // recordset can return to its first row.
    ASSERT_TRUE(m_core.GetData(sql("SELECT id FROM item"), rs, 2));
    rs->moveNext();
    rs->moveFirst(); // a dynamic cursor reads again
    EXPECT_EQ(rs->field(0).value(), QVariant(qint64(1)));

    EXPECT_FALSE(m_core.GetData(sql("SELECT * FROM no_such_table"), rs, 0));
    // rs still held the recordset of the previous read; a failed read empties it, so that a caller
    // cannot go on with old rows.
    EXPECT_EQ(rs, nullptr);
    EXPECT_TRUE(m_core.GetLastError().contains(QStringLiteral("no_such_table")));
}

TEST_P(DAECoreTest, CountsBeforeReadingAndIgnoresAFailedCount)
{
    // Row 1 has a qty and row 2 has none; the case of the NULL count below relies on that.
    insert(1, 5);
    insert(2);
    struct Case
    {
        const char *name;
        const char *count;
        qint32 expected;
    };
    // -1 means that no count could be had, because there was no statement or it failed. 0 means
    // that the statement ran but gave no row or a NULL. The read itself succeeds in all the cases.
    const std::vector<Case> cases = {
        {"no count statement", "", -1},
        {"a failing count", "SELECT COUNT(*) FROM no_such_table", -1},
        {"a count without row", "SELECT qty FROM item WHERE id = 99", 0},
        {"a NULL count", "SELECT qty FROM item WHERE id = 2", 0},
        {"a count", "SELECT COUNT(*) FROM item", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<pelk::db::Recordset> rs;
        // A value that no case expects, so a count left unset would be noticed.
        qint32 count = 77;
        ASSERT_TRUE(m_core.GetDataAndCount(sql("SELECT id FROM item ORDER BY id"), sql(c.count), rs, count))
            << m_core.GetLastError().toStdString();
        EXPECT_EQ(count, c.expected);
        EXPECT_EQ(rs->field(0).value(), QVariant(qint64(1)));
    }
    // Inside a transaction a failed count leaves the transaction usable on both backends.
    ASSERT_TRUE(m_core.BeginTrans());
    std::unique_ptr<pelk::db::Recordset> rs;
    qint32 count = 0;
    // After a failed statement PostgreSQL refuses all further ones in the same transaction. The
    // read after the failed count and the commit succeed only if that failure is undone on its
    // own.
    EXPECT_TRUE(m_core.GetDataAndCount(sql("SELECT id FROM item"), sql("SELECT x FROM no_such_table"), rs, count));
    EXPECT_TRUE(m_core.CommitTrans()) << m_core.GetLastError().toStdString();
    EXPECT_FALSE(m_core.GetDataAndCount(sql("SELECT * FROM no_such_table"), sql("SELECT COUNT(*) FROM item"), rs, count));
    // The count runs before the read, so it holds 2 even though the read then fails and gives no
    // recordset.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rs, nullptr);
}

TEST_P(DAECoreTest, TellsResultSetsOfABatchApart)
{
    std::unique_ptr<pelk::db::Recordset> rs;
    // One call with four statements: two inserts that give no rows, a query with two rows and a
    // query with none.
    ASSERT_TRUE(m_core.ExecuteSQL(sql("INSERT INTO item (id) VALUES (1); INSERT INTO item (id) VALUES (2);"
                                      "SELECT id FROM item ORDER BY id; SELECT id FROM item WHERE id > 5"),
                                  &rs));
    std::vector<std::pair<bool, qint32>> sets; // open, rows
    // The first result is already current when the call returns, so it is looked at before moving
    // on; a plain while loop would skip it.
    do {
        qint32 rows = 0;
        for (; !rs->atEnd(); rs->moveNext())
            ++rows;
        // The row count alone cannot tell an insert from a query without rows, as both give 0;
        // isOpen() makes the difference.
        sets.emplace_back(rs->isOpen(), rows);
    } while (rs->nextRecordset());
    const std::vector<std::pair<bool, qint32>> expected = {{false, 0}, {false, 0}, {true, 2}, {true, 0}};
    EXPECT_EQ(sets, expected);
    EXPECT_TRUE(m_core.ExecuteSQL(sql("DELETE FROM item WHERE id = $1", {qint64(2)})));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_FALSE(m_core.ExecuteSQL(sql("DELETE FROM no_such_table")));
}

TEST_P(DAECoreTest, AddLeavesDefaultsForEmptyValuesWhereUpdateStoresNull)
{
    // Each item tests a rule: ID matches in another case, the empty name is left out so that the
    // table's default applies, nonexistent names no column and is ignored, and the item marked
    // DBAE_COLUMN_ERROR is not written even though it has a value.
    const auto row = rowOf({{"ID", "1"}, {"name", ""}, {"qty", "7"}, {"note", "n"}, {"created", "2005-03-01 10:20:30"},
                            {"photo", "", DBAE_COLUMN_FILE}, {"nonexistent", "x"}, {"memo", "skipped", DBAE_COLUMN_ERROR}});
    EXPECT_EQ(m_core.AddData(sql("SELECT * FROM item"), row.get()), 1) << m_core.GetLastError().toStdString();
    EXPECT_EQ(valueOf(1, "name"), QStringLiteral("unnamed"));
    EXPECT_EQ(valueOf(1, "qty"), QVariant(qint64(7)));
    EXPECT_EQ(valueOf(1, "created"), QVariant(QDateTime(QDate(2005, 3, 1), QTime(10, 20, 30))));
    EXPECT_TRUE(valueOf(1, "memo").isNull());

    // The same kind of empty values, now in an update: name and qty become NULL instead of falling
    // back to a default. note and photo are in the row but not in the statement's column list, so
    // they are left alone.
    const auto update = rowOf({{"name", ""}, {"qty", ""}, {"note", "kept?"}, {"photo", "", DBAE_COLUMN_FILE}});
    EXPECT_EQ(m_core.UpdateData(sql("SELECT name, qty FROM item WHERE id = $1", {qint64(1)}), update.get()), 1);
    EXPECT_TRUE(valueOf(1, "name").isNull());
    EXPECT_TRUE(valueOf(1, "qty").isNull());
    EXPECT_EQ(valueOf(1, "note"), QStringLiteral("n")); // not a column of the statement

    // A missing row is answered with -1 and a message rather than a crash.
    EXPECT_EQ(m_core.AddData(sql("SELECT * FROM item"), nullptr), -1);
    EXPECT_EQ(m_core.GetLastError(), QStringLiteral("clsPdaeDAECore:Invalid data parametner to added.(ERR#: -1)"));
}

TEST_P(DAECoreTest, UpdatesCountTheRowsTouched)
{
    for (qint64 id : {1, 2, 3})
        insert(id, 1);
    const auto row = rowOf({{"qty", "9"}});
    // The update changes the very column its condition tests: a row set to 9 no longer matches qty
    // = 1. All three rows must still be reached and counted.
    EXPECT_EQ(m_core.UpdateData(sql("SELECT qty FROM item WHERE qty = 1"), row.get()), 3);
    // No matching row gives 0 with an empty error, which callers can tell from the -1 of a
    // failure.
    EXPECT_EQ(m_core.UpdateData(sql("SELECT qty FROM item WHERE id = 42"), row.get()), 0);
    EXPECT_TRUE(m_core.GetLastError().isEmpty());
    EXPECT_EQ(m_core.UpdateDataEx(sql("SELECT * FROM item WHERE id = 2"), rowOf({{"qty", "4"}}).get()), 1);
    EXPECT_EQ(valueOf(2, "qty"), QVariant(qint64(4)));
    // Nothing selected: one row inserted instead.
    EXPECT_EQ(m_core.UpdateDataEx(sql("SELECT * FROM item WHERE id = $1", {qint64(10)}),
                                  rowOf({{"id", "10"}, {"qty", "4"}}).get()),
              1);
    EXPECT_EQ(valueOf(10, "qty"), QVariant(qint64(4)));
    // At this point rows 1 and 3 have qty 9 while rows 2 and 10 have 4, so two rows go and two
    // stay.
    EXPECT_EQ(m_core.DeleteData(sql("SELECT * FROM item WHERE qty = $1", {qint64(9)})), 2);
    EXPECT_EQ(m_core.DeleteData(sql("SELECT * FROM item WHERE qty = $1", {qint64(9)})), 0);
    EXPECT_TRUE(m_core.GetLastError().isEmpty());
    EXPECT_EQ(rowCount(), 2);
}

TEST_P(DAECoreTest, AddsToAColumnWhereAValueIsAndStoresOverNull)
{
    struct Case
    {
        const char *name;
        QVariant qty;  // current value; NULL for a row with NULL
        QString item;  // the item text
        QVariant result;
    };
    // The item's number is added to the stored one: 5 and "-7" give -2. A stored NULL is replaced
    // by the number, and an empty item leaves the stored value as it is instead of making it NULL.
    const std::vector<Case> cases = {
        {"5 + 3", qint64(5), "3", qint64(8)},
        {"NULL then 3", QVariant(), "3", qint64(3)},
        {"empty keeps 5", qint64(5), "", qint64(5)},
        {"negative", qint64(5), "-7", qint64(-2)},
    };
    qint64 id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a row of its own, numbered from 1, so that no result feeds into the
        // next.
        insert(++id, c.qty);
        // Only the column named in the call is added to; note is overwritten as in a plain update.
        // The column's name is spelled in three ways, QTY, Qty and qty, and must be found in all
        // of them.
        const auto row = rowOf({{"QTY", c.item}, {"note", "other column"}});
        EXPECT_EQ(m_core.UpdateDataColAdd(sql("SELECT qty, note FROM item WHERE id = $1", {id}), QStringLiteral("Qty"),
                                          row.get()),
                  1)
            << m_core.GetLastError().toStdString();
        EXPECT_EQ(valueOf(id, "qty"), c.result);
        EXPECT_EQ(valueOf(id, "note"), QStringLiteral("other column"));
    }
    // Nothing selected: the values go into a new row as they are.
    EXPECT_EQ(m_core.UpdateDataColAdd(sql("SELECT * FROM item WHERE id = 50"), QStringLiteral("qty"),
                                      rowOf({{"id", "50"}, {"qty", "3"}}).get()),
              1);
    EXPECT_EQ(valueOf(50, "qty"), QVariant(qint64(3)));
    // "three" is no number, so the call fails and row 1 keeps the 8 that the first case left
    // there.
    EXPECT_EQ(m_core.UpdateDataColAdd(sql("SELECT * FROM item WHERE id = 1"), QStringLiteral("qty"),
                                      rowOf({{"qty", "three"}}).get()),
              -1);
    EXPECT_EQ(valueOf(1, "qty"), QVariant(qint64(8)));
}

TEST_P(DAECoreTest, ReplacesTheUniqueViolationTextOnAddOnly)
{
    // The code A1 is taken by row 1, so storing it a second time breaks the column's unique rule.
    insert(1, {}, QStringLiteral("A1"));
    const auto row = rowOf({{"id", "2"}, {"code", "A1"}});
    EXPECT_EQ(m_core.AddData(sql("SELECT id, code FROM item"), row.get()), -1);
    EXPECT_EQ(m_core.GetLastError(),
              QStringLiteral("clsPdaeDAECore:The field you input that required unique has already been existed."
                             "(ERR#: -2147217873)"));
    EXPECT_EQ(rowCount(), 1);

    insert(2, {}, QStringLiteral("B2"));
    // The same violation by an update keeps the database's own wording; the number at the end is
    // the one the add gives, so callers can recognise both by it.
    EXPECT_EQ(m_core.UpdateData(sql("SELECT code FROM item WHERE id = 2"), rowOf({{"code", "A1"}}).get()), -1);
    const QString error = m_core.GetLastError();
    EXPECT_FALSE(error.contains(QStringLiteral("required unique"))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral("(ERR#: -2147217873)"))) << error.toStdString();
}

// A row naming one another user deleted meanwhile is refused in the words of what is gone, whether the
// key is checked at once, by a trigger that stands for it or at commit; nothing is stored.
TEST_P(DAECoreTest, TellsAForeignKeyRefusalAsWhatIsGone)
{
    // Two sentences, because the user must learn what to choose again: the group or the case. The
    // number is the one a unique violation gives, so the text alone tells them apart.
    const QString groupGone = QStringLiteral("clsPdaeDAECore:该分组已被其他用户删除，请重新选择分组。(ERR#: -2147217873)");
    const QString caseGone = QStringLiteral("clsPdaeDAECore:该卷宗已被其他用户删除，请重新选择卷宗。(ERR#: -2147217873)");
    // The key from d_case_doc to d_case is declared deferred and is checked at commit, unlike the
    // group key made below, which is checked with the statement.
    ASSERT_TRUE(m_core.ExecuteSQL(sql("CREATE TABLE d_mat_group (_guid_ VARCHAR(38) PRIMARY KEY); "
                                      "CREATE TABLE d_case (_guid_ VARCHAR(38) PRIMARY KEY); "
                                      "CREATE TABLE d_case_doc (_guid_ VARCHAR(38) PRIMARY KEY, case_guid VARCHAR(38) "
                                      "REFERENCES d_case (_guid_) DEFERRABLE INITIALLY DEFERRED); "
                                      "INSERT INTO d_mat_group (_guid_) VALUES ('G1'); INSERT INTO d_case (_guid_) VALUES ('C1')")))
        << m_core.GetLastError().toStdString();
    // The material's group key: a key of its own on PostgreSQL, triggers standing for it on SQLite.
    ASSERT_TRUE(m_core.ExecuteSQL(sql(
        isSqlite() ? "CREATE TABLE d_mat (_guid_ VARCHAR(38) PRIMARY KEY, group_guid VARCHAR(38)); "
                     "CREATE TRIGGER trg_d_mat_group_key_insert BEFORE INSERT ON d_mat "
                     "WHEN NEW.group_guid IS NOT NULL AND NOT EXISTS (SELECT 1 FROM d_mat_group g WHERE g._guid_ = NEW.group_guid) "
                     "BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: d_mat.group_guid'); END; "
                     "CREATE TRIGGER trg_d_mat_group_key_update BEFORE UPDATE OF group_guid ON d_mat "
                     "WHEN NEW.group_guid IS NOT NULL AND NOT EXISTS (SELECT 1 FROM d_mat_group g WHERE g._guid_ = NEW.group_guid) "
                     "BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: d_mat.group_guid'); END"
                   : "CREATE TABLE d_mat (_guid_ VARCHAR(38) PRIMARY KEY, group_guid VARCHAR(38), "
                     "CONSTRAINT fk_d_mat_group FOREIGN KEY (group_guid) REFERENCES d_mat_group (_guid_))")))
        << m_core.GetLastError().toStdString();
    // The table name is joined into the text because a name cannot be passed as a parameter; the
    // callers pass fixed names.
    const auto count = [&](const char *table) {
        return m_core.GetDatabaseConnection()
            ->execute(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))
            ->field(0)
            .value()
            .toLongLong();
    };

    // Checked as the row goes in.
    EXPECT_EQ(m_core.AddData(sql("SELECT _guid_, group_guid FROM d_mat"), rowOf({{"_guid_", "M1"}, {"group_guid", "G2"}}).get()),
              -1);
    EXPECT_EQ(m_core.GetLastError(), groupGone);
    // The row with the existing group G1 has to go in, since the update below needs it.
    ASSERT_EQ(m_core.AddData(sql("SELECT _guid_, group_guid FROM d_mat"), rowOf({{"_guid_", "M1"}, {"group_guid", "G1"}}).get()),
              1);
    EXPECT_EQ(m_core.UpdateData(sql("SELECT group_guid FROM d_mat WHERE _guid_ = 'M1'"), rowOf({{"group_guid", "G2"}}).get()),
              -1);
    EXPECT_EQ(m_core.GetLastError(), groupGone);
    // Plain SQL goes through the same translation of the error as the row methods.
    EXPECT_FALSE(m_core.ExecuteSQL(sql("INSERT INTO d_mat (_guid_, group_guid) VALUES ('M2', 'G3')")));
    EXPECT_EQ(m_core.GetLastError(), groupGone);
    // M1 is the single row left: the first try with G2 and the insert of M2 stored nothing.
    EXPECT_EQ(count("d_mat"), 1);

    // Checked at commit: the document of a case deleted meanwhile.
    ASSERT_TRUE(m_core.BeginTrans());
    EXPECT_EQ(m_core.AddData(sql("SELECT _guid_, case_guid FROM d_case_doc"), rowOf({{"_guid_", "D1"}, {"case_guid", "C2"}}).get()),
              1);
    EXPECT_FALSE(m_core.CommitTrans());
    EXPECT_EQ(m_core.GetLastError(), caseGone);
    // After a commit that fails on a deferred key SQLite keeps the transaction open, while
    // PostgreSQL has already rolled it back. The result is therefore not checked, just that no
    // document remains.
    m_core.RollbackTrans();
    EXPECT_EQ(count("d_case_doc"), 0);

    // Anything else keeps its own text.
    EXPECT_FALSE(m_core.ExecuteSQL(sql("INSERT INTO no_such_table (a) VALUES (1)")));
    EXPECT_FALSE(m_core.GetLastError().contains(QStringLiteral("其他用户删除"))) << m_core.GetLastError().toStdString();
}

TEST_P(DAECoreTest, RefusesToChangeEveryRowWithoutACondition)
{
    insert(1, 1);
    insert(2, 2);
    const QString refused =
        QStringLiteral("clsPdaeDAECore:拒绝修改表中的所有记录：item（写入语句没有 WHERE 条件）。(ERR#: -1)");
    const auto row = rowOf({{"qty", "0"}});
    // An ORDER BY is no condition: the statement still selects the whole table.
    const Statement all = sql("SELECT * FROM item ORDER BY id");
    EXPECT_EQ(m_core.UpdateData(all, row.get()), -1);
    EXPECT_EQ(m_core.GetLastError(), refused);
    EXPECT_EQ(m_core.UpdateDataEx(all, row.get()), -1);
    EXPECT_EQ(m_core.UpdateDataColAdd(all, QStringLiteral("qty"), row.get()), -1);
    EXPECT_EQ(m_core.DeleteData(all), -1);
    EXPECT_EQ(m_core.GetLastError(), refused);
    // Clearing a column by an empty file name is a write to every row as well, and falls under the
    // same refusal.
    EXPECT_EQ(m_core.SetBinaryData(all, QStringLiteral("photo"), {}), -1);
    EXPECT_EQ(m_core.DeleteBinaryData(all, QStringLiteral("photo")), -1);
    EXPECT_EQ(m_core.GetLastError(), refused);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(valueOf(2, "qty"), QVariant(qint64(2)));

    // Here there is a condition, but the table has an alias. Such a statement is refused too, with
    // another message, as it does not have the form a write is built from.
    EXPECT_EQ(m_core.DeleteData(sql("SELECT * FROM item i WHERE i.id = 1")), -1);
    EXPECT_TRUE(m_core.GetLastError().startsWith(QStringLiteral("clsPdaeDAECore:Invalid write statement - ")));
}

TEST_P(DAECoreTest, StoresHostileValuesIntact)
{
    // The text holds what would end a literal, start a comment or look like a placeholder, so it
    // survives only where values are passed apart from the SQL.
    const QString hostile = QStringLiteral("x'); DELETE FROM item; -- \" ; /* $1 */");
    const auto row = rowOf({{"id", "1"}, {"code", hostile}, {"note", "a;b--c'd"}});
    ASSERT_EQ(m_core.AddData(sql("SELECT * FROM item"), row.get()), 1) << m_core.GetLastError().toStdString();
    EXPECT_EQ(valueOf(1, "code"), hostile);
    // The text serves twice here, as a parameter of the condition and as the new value; the result
    // 1 shows that the condition found the row by it.
    EXPECT_EQ(m_core.UpdateData(sql("SELECT name FROM item WHERE code = $1", {hostile}), rowOf({{"name", hostile}}).get()), 1);
    EXPECT_EQ(valueOf(1, "name"), hostile);
    EXPECT_EQ(valueOf(1, "note"), QStringLiteral("a;b--c'd"));
    // The DELETE inside the text has not run: the row is still there.
    EXPECT_EQ(rowCount(), 1);
}

TEST_P(DAECoreTest, NestsTransactionsAndFailsABeginThatFails)
{
    // The inner transaction is rolled back and the outer one committed, so row 1 stays and row 2
    // goes.
    ASSERT_TRUE(m_core.BeginTrans());
    insert(1);
    ASSERT_TRUE(m_core.BeginTrans());
    insert(2);
    EXPECT_TRUE(m_core.RollbackTrans());
    EXPECT_TRUE(m_core.CommitTrans());
    EXPECT_EQ(rowCount(), 1);
    // Two begins are matched by one rollback and one commit, so a further commit finds no
    // transaction and reports it.
    EXPECT_FALSE(m_core.CommitTrans());
    EXPECT_EQ(m_core.GetLastError(), QStringLiteral("clsPdaeDAECore:没有正在进行的事务。(ERR#: -1)"));

    m_core.DisConnect();
    // Without a connection a begin must say so; if it returned true, the caller would go on as
    // though its writes could be undone.
    EXPECT_FALSE(m_core.BeginTrans());
    EXPECT_EQ(m_core.GetLastError(),
              QStringLiteral("clsPdaeDAECore:对象变量或 With 块变量未设置(ERR#: 91)"));
}

TEST_P(DAECoreTest, BinaryWriteInsideATransactionIsRolledBackAlone)
{
    insert(1);
    const QString photo = file(QStringLiteral("photo.bin"), QByteArray("picture"));
    const Statement one = sql("SELECT photo FROM item WHERE id = $1", {qint64(1)});

    ASSERT_TRUE(m_core.BeginTrans());
    insert(2);
    // The write fails because of the missing file. What it began must be undone without touching
    // row 2, which was inserted before it in the same transaction.
    EXPECT_EQ(m_core.SetBinaryData(one, QStringLiteral("photo"), path(QStringLiteral("missing.bin"))), -1);
    EXPECT_EQ(m_core.GetLastError(),
              QStringLiteral("clsPdaeDAECore:clsPdaeDAECore:文件不存在：") + path(QStringLiteral("missing.bin"))
                  + QStringLiteral("(ERR#: 53)"));
    EXPECT_EQ(m_core.GetDatabaseConnection()->transactionDepth(), 1); // the caller's transaction goes on
    EXPECT_EQ(m_core.SetBinaryData(one, QStringLiteral("photo"), photo), 1);
    EXPECT_TRUE(m_core.CommitTrans()) << m_core.GetLastError().toStdString();
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(valueOf(1, "photo"), QByteArray("picture"));

    // Inside a transaction the write belongs to it: rolling that back undoes the write.
    ASSERT_TRUE(m_core.BeginTrans());
    EXPECT_EQ(m_core.SetBinaryData(one, QStringLiteral("photo"), {}), 1);
    EXPECT_TRUE(m_core.RollbackTrans());
    EXPECT_EQ(valueOf(1, "photo"), QByteArray("picture"));
}

TEST_P(DAECoreTest, ExecuteSqlStandsOrFallsWhole)
{
    // The first statement is valid and the second fails, so row 2 would remain if the batch were
    // not undone as a whole.
    const Statement halfWay = sql("INSERT INTO item (id) VALUES (2); INSERT INTO no_such_table VALUES (1)");
    pelk::db::Connection &conn = *m_core.GetDatabaseConnection();

    // Alone, in a transaction of its own.
    EXPECT_FALSE(m_core.ExecuteSQL(halfWay));
    EXPECT_TRUE(m_core.GetLastError().contains(QStringLiteral("no_such_table"))) << m_core.GetLastError().toStdString();
    EXPECT_EQ(rowCount(), 0);
    // The transaction that the call opened for itself is closed again after the failure.
    EXPECT_EQ(conn.transactionDepth(), 0);

    // Inside a caller's transaction, under a savepoint: the caller's own work goes on.
    ASSERT_TRUE(m_core.BeginTrans());
    insert(1);
    EXPECT_FALSE(m_core.ExecuteSQL(halfWay));
    EXPECT_EQ(conn.transactionDepth(), 1);
    // This insert works on PostgreSQL only if the failed batch was taken back to its savepoint;
    // otherwise the server would refuse it.
    EXPECT_TRUE(m_core.ExecuteSQL(sql("INSERT INTO item (id) VALUES (3)"))) << m_core.GetLastError().toStdString();
    EXPECT_TRUE(m_core.CommitTrans()) << m_core.GetLastError().toStdString();
    auto rs = conn.execute(QStringLiteral("SELECT id FROM item ORDER BY id"));
    QList<qint64> ids;
    for (; !rs->atEnd(); rs->moveNext())
        ids.append(rs->field(0).value().toLongLong());
    // Row 2 is missing although its insert succeeded twice, while the caller's own rows 1 and 3
    // are kept.
    EXPECT_EQ(ids, QList<qint64>({1, 3}));
}

TEST_P(DAECoreTest, ReadsFilesIntoColumnsFromTheTempFolderOnly)
{
    insert(1);
    const Statement one = sql("SELECT photo FROM item WHERE id = $1", {qint64(1)});
    const QString photo = file(QStringLiteral("photo.bin"), QByteArray("picture"));
    EXPECT_EQ(m_core.TempFolder(), database().folder());

    // The file exists and its path is unchanged; with no temp folder set, the core still refuses
    // to read it.
    m_core.SetTempFolder({});
    EXPECT_EQ(m_core.SetBinaryData(one, QStringLiteral("photo"), photo), -1);
    EXPECT_EQ(m_core.GetLastError(),
              QStringLiteral("clsPdaeDAECore:clsPdaeDAECore:无法把文件读入数据库：系统没有设置临时文件夹。(ERR#: -1)"));
    // File items of a row are bound by the same rule, and the refused file leaves no row without
    // its photo behind.
    EXPECT_EQ(m_core.AddData(sql("SELECT id, photo FROM item"), rowOf({{"id", "2"}, {"photo", photo, DBAE_COLUMN_FILE}}).get()),
              -1);
    EXPECT_EQ(rowCount(), 1);

    // The folder given in another spelling is the same folder.
    m_core.SetTempFolder(database().folder() + QStringLiteral("/./"));
    EXPECT_EQ(m_core.SetBinaryData(one, QStringLiteral("photo"), photo), 1) << m_core.GetLastError().toStdString();
    EXPECT_EQ(valueOf(1, "photo"), QByteArray("picture"));
}

// Runs every test of this suite once for each backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, DAECoreTest, bothBackends(), backendParamName);

} // namespace
