// SPDX-License-Identifier: GPL-3.0-or-later
// The transaction statements a schema file may not hold are found where they are statements, and
// only there: not in comments, quoted texts and names, dollar-quoted bodies or a trigger's body.
#include "FirmDbScriptText.h"

#include "FirmDbTestSupport.h"

#include <gtest/gtest.h>

using pelk::firmdb::FirmDbScriptText::transactionStatement;

namespace {

// Each text goes whole through transactionStatement(), so the cases show where a statement starts
// as much as which words are refused: COMMIT counts after ";" or at the start, while end_date, or
// COMMIT inside a quote, does not.
TEST(FirmDbScriptText, FindsTheTransactionStatementsOfAFileOnly)
{
    struct Case
    {
        const char *name;
        const char *sql;
        // The first word of the statement, spelled as the script spells it: "begin" stays in lower
        // case and START TRANSACTION gives just "START". An empty text means that the script holds
        // none.
        const char *found;
    };
    // The trigger cases turn on counting END. In "CASE WHEN x > 0 THEN 1 END; END;\nEND;" the
    // first END closes the CASE, the second closes the trigger, and the third stands alone and is
    // reported.
    const Case cases[] = {
        {"plain script", "CREATE TABLE t (x INTEGER);\nINSERT INTO t VALUES (1);\n", ""},
        {"commit after a statement", "CREATE TABLE t (x INTEGER);\nCOMMIT;\n", "COMMIT"},
        {"begin in lower case", "begin;\nCREATE TABLE t (x INTEGER);", "begin"},
        {"start transaction", "START TRANSACTION;", "START"},
        {"end", "UPDATE t SET x = 1;\nEND;", "END"},
        {"rollback after a comment that names commit", "-- then COMMIT;\nROLLBACK", "ROLLBACK"},
        {"savepoint", "SAVEPOINT a;", "SAVEPOINT"},
        {"release", "  RELEASE SAVEPOINT a;", "RELEASE"},
        {"abort", "ABORT;", "ABORT"},
        {"in a line comment", "-- COMMIT;\nSELECT 1;", ""},
        {"in nested block comments", "/* a /* COMMIT; */ still; COMMIT; */ SELECT 1;", ""},
        {"in a text", "INSERT INTO t VALUES ('; COMMIT; ');", ""},
        {"in a text with a doubled quote", "INSERT INTO t VALUES ('it''s; COMMIT');", ""},
        {"in an escape text", "INSERT INTO t VALUES (E'\\'; COMMIT; ');", ""},
        {"in a quoted name", "SELECT 1 AS \"; COMMIT\";", ""},
        {"in a function's dollar-quoted body",
         "CREATE FUNCTION f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN UPDATE t SET x = 1; RETURN NEW; END $$;", ""},
        {"in a tagged body holding $$", "DO $body$ BEGIN PERFORM '$$'; COMMIT; END $body$;", ""},
        {"after a tagged body", "CREATE FUNCTION f() RETURNS integer LANGUAGE sql AS $f$ SELECT 1 $f$;\nCOMMIT;", "COMMIT"},
        {"in a trigger's body with a CASE",
         "CREATE TRIGGER trg AFTER UPDATE ON t BEGIN UPDATE t SET x = CASE WHEN x > 0 THEN 1 ELSE 0 END; "
         "DELETE FROM u; END;",
         ""},
        {"after a trigger",
         "CREATE TRIGGER trg AFTER UPDATE ON t BEGIN UPDATE t SET x = CASE WHEN x > 0 THEN 1 END; END;\nEND;", "END"},
        {"in a function of the standard's form", "CREATE FUNCTION f() RETURNS integer LANGUAGE sql BEGIN ATOMIC SELECT 1; END;",
         ""},
        {"after a value marker", "SELECT $1; COMMIT;", "COMMIT"},
        {"a column named after one", "UPDATE t SET begin_date = NULL, end_date = NULL;", ""},
        {"after a name with dollars", "SELECT a$b$ FROM t; COMMIT;", "COMMIT"},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(transactionStatement(QString::fromUtf8(c.sql)), QString::fromUtf8(c.found));
    }
}

// The shipped files pass the check every upgrade makes.
TEST(FirmDbScriptText, NoShippedSchemaFileHoldsOne)
{
    const pelk::firmdb::FirmDbScriptSet set = firmdbtest::schemaScripts();
    qsizetype files = 0;
    // The pointers refer into set, which has to outlive the loop.
    for (const auto *list : {&set.scripts(), &set.functions(), &set.views()}) {
        for (const auto &script : *list) {
            // An entry can name a shared file and one for each backend; a slot left empty names no
            // file and is skipped.
            for (const QString &file : {script.SharedFile, script.SqliteFile, script.PgFile}) {
                if (file.isEmpty())
                    continue;
                QFile f(file);
                // A file that can't be opened ends the test here, since the empty text read from
                // it would pass the check below.
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
                EXPECT_EQ(transactionStatement(QString::fromUtf8(f.readAll())), QString()) << file.toStdString();
                ++files;
            }
        }
    }
    // Without a lower bound, empty lists would let the loops check nothing and the test still
    // pass.
    EXPECT_GT(files, 100);
}

} // namespace
