// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbSelectShape.h"

#include "PelkError.h"

#include <gtest/gtest.h>

using namespace pelk::db;

namespace {

// Checks how SelectShape::parse takes a statement text and its values apart, without opening a
// database connection. A single-table SELECT must come back as table, columns, condition and the
// values that condition uses; other shapes must throw a pelk::Error that names the offending
// piece. The accepted and refused statements are rows of tables run through one loop each, so a
// new case is normally just a new row. The last test covers the statements built from a parsed
// shape.
struct Accepted
{
    const char *name;
    QString text;
    QVariantList values;
    QString table;
    // Empty stands for "SELECT *"; the loop derives the expected allColumns() from that.
    QStringList columns;
    QString condition;
    // The values in the order of the renumbered markers, which can differ from the order passed
    // in.
    QVariantList conditionValues;
};

TEST(SelectShape, ReadsTableColumnsAndCondition)
{
    // Markers are renumbered by first appearance: with values {1, 2, 3}, $3 comes first and
    // becomes $1, $1 becomes $2, and the repeated $3 is $1 again. The values become {3, 1}, and
    // the unused 2 is dropped.
    const std::vector<Accepted> cases = {
        {"star without condition", "SELECT * FROM tblCase", {}, "tblCase", {}, "", {}},
        {"columns and condition", "select CaseID, \"Case Name\" from tblCase where CaseGUID = $1", {"{A}"},
         "tblCase", {"CaseID", "\"Case Name\""}, "CaseGUID = $1", {"{A}"}},
        {"schema-qualified table", "SELECT a FROM firm.tblCase WHERE a > 1", {}, "firm.tblCase", {"a"}, "a > 1", {}},
        {"order by ignored", "SELECT a FROM t WHERE b = $1 ORDER BY a DESC;", {2}, "t", {"a"}, "b = $1", {2}},
        {"markers renumbered by first use", "SELECT * FROM t WHERE a = $3 AND (b = $1 OR c = $3)", {1, 2, 3}, "t",
         {}, "a = $1 AND (b = $2 OR c = $1)", {3, 1}},
        {"operators and spacing kept", "SELECT * FROM t WHERE a>=$1 AND b<>'x;y' AND c||'--'=$1", {"v"}, "t", {},
         "a>=$1 AND b<>'x;y' AND c||'--'=$1", {"v"}},
        {"comments dropped", "SELECT * FROM t -- all\nWHERE /* the key */ id = 1", {}, "t", {}, "id = 1", {}},
        {"subquery in the condition", "SELECT * FROM t WHERE id IN (SELECT id FROM u GROUP BY id)", {}, "t", {},
         "id IN (SELECT id FROM u GROUP BY id)", {}},
    };
    for (const Accepted &c : cases) {
        // The EXPECT checks don't stop the loop, so the trace tells which row a failure belongs
        // to.
        SCOPED_TRACE(c.name);
        const SelectShape shape = SelectShape::parse({c.text, c.values});
        EXPECT_EQ(shape.table(), c.table);
        EXPECT_EQ(shape.columns(), c.columns);
        EXPECT_EQ(shape.allColumns(), c.columns.isEmpty());
        EXPECT_EQ(shape.condition(), c.condition);
        // An empty expected condition means the statement has no WHERE; a WHERE with nothing after
        // it is refused instead.
        EXPECT_EQ(shape.hasCondition(), !c.condition.isEmpty());
        EXPECT_EQ(shape.values(), c.conditionValues);
    }
}

struct Refused
{
    const char *name;
    QString text;
    QString found; // part of the message
};

TEST(SelectShape, RefusesEveryOtherShape)
{
    const std::vector<Refused> cases = {
        {"not a select", "UPDATE t SET a = 1", "found \"UPDATE\""},
        {"join", "SELECT * FROM t JOIN u ON t.id = u.id", "found \"JOIN\""},
        {"two tables", "SELECT * FROM t, u", "found \",\""},
        {"alias", "SELECT * FROM t x WHERE x.a = 1", "found \"x\""},
        {"distinct", "SELECT DISTINCT a FROM t", "found \"DISTINCT\""},
        {"expression column", "SELECT a + 1 FROM t", "found \"+\""},
        {"column alias", "SELECT a AS b FROM t", "found \"AS\""},
        {"grouping", "SELECT a FROM t WHERE a > 1 GROUP BY a", "found \"GROUP\""},
        {"limit", "SELECT a FROM t WHERE a > 1 LIMIT 1", "found \"LIMIT\""},
        {"limit after order by", "SELECT a FROM t ORDER BY a LIMIT 1", "found \"LIMIT\""},
        {"union", "SELECT a FROM t WHERE a = 1 UNION SELECT a FROM u", "found \"UNION\""},
        {"second statement", "SELECT * FROM t WHERE a = 1; DELETE FROM t", "found \"DELETE\""},
        {"subquery as table", "SELECT * FROM (SELECT * FROM t)", "found \"(\" for the table name"},
        {"empty condition", "SELECT * FROM t WHERE", "an empty WHERE condition"},
        {"unbalanced parenthesis", "SELECT * FROM t WHERE (a = 1", "an unbalanced \"(\""},
        {"no table", "SELECT a FROM", "found the end of the statement for the table name"},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SelectShape::parse({c.text, {}});
            // Reached only if parse returns. It records the failure without throwing, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.number(), -1);
            EXPECT_TRUE(e.description().startsWith(
                QStringLiteral("Invalid write statement - expected a single-table \"SELECT columns FROM table "
                               "[WHERE condition]\", found ")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(c.found)) << e.description().toStdString();
            // The message closes with the statement exactly as it was passed in.
            EXPECT_TRUE(e.description().endsWith(c.text));
        }
    }
}

TEST(SelectShape, RefusesAMarkerWithoutValue)
{
    try {
        // One value is given, so $1 would have a value but $2 has none.
        SelectShape::parse({QStringLiteral("SELECT * FROM t WHERE a = $2"), {1}});
        ADD_FAILURE() << "accepted";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.description(), QStringLiteral("Invalid write statement - no value for $2: SELECT * FROM t WHERE a = $2"));
    }
}

TEST(SelectShape, BuildsItsDescribeAndCountStatementsAndShiftsMarkers)
{
    // The quoted '$1' is not a marker, so $2 is the only one: it becomes $1, and "x" is left out
    // of the values.
    const SelectShape shape = SelectShape::parse(
        {QStringLiteral("SELECT a, b FROM t WHERE a = $2 AND b <> '$1'"), {QStringLiteral("x"), QStringLiteral("y")}});
    // The argument is the number the first marker gets, so the condition can follow markers
    // already used in a longer statement.
    EXPECT_EQ(shape.conditionText(4), QStringLiteral("a = $4 AND b <> '$1'")); // a marker in quotes is text
    // 1=0 matches no row, so the result has the columns but no data. The condition is gone, and
    // its values with it.
    EXPECT_EQ(shape.describeStatement().text, QStringLiteral("SELECT a, b FROM t WHERE 1=0"));
    EXPECT_TRUE(shape.describeStatement().values.isEmpty());
    EXPECT_EQ(shape.countStatement().text, QStringLiteral("SELECT COUNT(*) FROM t WHERE a = $1 AND b <> '$1'"));
    // The count keeps the condition, so it must carry the condition's values too.
    EXPECT_EQ(shape.countStatement().values, QVariantList{QStringLiteral("y")});
}

} // namespace
