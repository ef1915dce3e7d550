// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPdaeFunctionDef.h"

#include "PdaeFunctionCall.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>

#include <functional>

namespace {

// A definition of "case.find" with the given parameter definitions and body parameters.
QString definition(const QString &paramdefs, const QString &body, const QString &base = QStringLiteral("public.getdata"))
{
    // The pieces are joined as raw XML, so both arguments must already be well-formed markup;
    // statement text goes through sqlParam first. Empty arguments give an empty paramdef and a
    // function without parameters. The name is fixed, so a call must be named "case.find", in any
    // letter case, to compile against the result.
    return QStringLiteral("<functiondef name='case.find'><paramdef>") + paramdefs
           + QStringLiteral("</paramdef><function name='") + base + QStringLiteral("'>") + body
           + QStringLiteral("</function></functiondef>");
}

// Wraps a statement as the "sql" parameter of a body. Only statement text may be passed in,
// because markup in it would be escaped and arrive as part of the SQL.
QString sqlParam(const QString &sql)
{
    // The ampersand has to be replaced first: "a < b & c" becomes "a &lt; b &amp; c". In the other
    // order the ampersand of a fresh "&lt;" would be escaped again and the parser would hand back
    // "&lt;" instead of "<". Quotes and ">" may stay as they are in element text.
    QString escaped = sql;
    escaped.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
    return QStringLiteral("<param name='sql'>") + escaped + QStringLiteral("</param>");
}

// One argument of a call as the caller writes it. The value is text whatever the declared type is;
// turning "3" into a number is the work of CompileFunction, so invalid numbers and dates can be
// written here too.
struct Value
{
    QString name;
    QString value;
};

// Parameters are added in the order of the list, and the tests rely on that order when they list
// the names of a compiled call or set a parameter by number. No result is checked here: the cases
// with an invalid name expect the refusal later, from CompileFunction. The GUID is a fixed tag, so
// a test can see that compiling keeps it.
void fillCall(PdaeFunctionCall &call, const QString &name, const std::vector<Value> &values)
{
    call.SetFunctionName(name);
    call.SetFunctionGUID(QStringLiteral("tag-1"));
    for (const Value &v : values)
        call.AddParam(v.name, v.value);
}

// One definition packs many reading rules together, and the expected count and texts below show
// which parts were taken and which were passed over.
TEST(clsPdaeFunctionDef, ParseReadsNameParametersAndTheFirstBody)
{
    clsPdaeFunctionDef def;
    ASSERT_TRUE(def.Parse(QStringLiteral(
        "<functiondef name=' case.getcaselist '>"
        "<param name='outside' type='text'/>"
        "<paramdef><param name=' caseid ' type=' Text ' value='a case GUID' extra='quote'/>"
        "<param type='integer'/>"
        "<param name='n' type='INTEGER'>quote</param></paramdef>"
        "<paramdef><param name='since' type='datetime'/></paramdef>"
        "<function name='public.getdata' guid='ignored'><param name='sql'>SELECT 1</param></function>"
        "<function name='public.adddata'/>"
        "</functiondef>")))
        << def.GetLastError().toStdString();
    // The blanks around the name in the XML are gone, so a call named without them matches.
    EXPECT_EQ(def.FunctionName(), QStringLiteral("case.getcaselist"));
    EXPECT_EQ(def.FunctionBase(), QStringLiteral("public.getdata"));
    // The three are "caseid", "n" and "since": both paramdef blocks count, and a type may be
    // written in any letter case. The param outside a paramdef is left out, and so is the one with
    // no name attribute at all. A name attribute that holds only blanks is another matter, refused
    // in NamesThatAreNoNamesAreRefusedOnLoad.
    EXPECT_EQ(def.ParamCount(), 3);
    // The body is written out again from the parsed XML, hence double quotes where the source had
    // single ones. Its guid attribute is kept, and the second function element, public.adddata,
    // does not show up.
    EXPECT_EQ(def.FunctionBody(), QStringLiteral("<function name=\"public.getdata\" guid=\"ignored\">"
                                                 "<param name=\"sql\">SELECT 1</param></function>"));
}

// A refused definition must not keep what was read before the error, or a caller that overlooks
// the result of Parse could go on with half a definition.
TEST(clsPdaeFunctionDef, ParseFailuresLeaveTheDefinitionEmpty)
{
    struct Case
    {
        const char *name;
        QString xml;
        QString message;
    };
    // Each row breaks one rule and is otherwise as complete as that rule needs. In the "binary"
    // and "no type" rows the function name is valid and is read without trouble, so they show that
    // a later error still empties the name. A function element without a name counts as no body.
    const std::vector<Case> cases = {
        {"not xml", "<functiondef name='x'>", "Load function definition error."},
        {"no name", "<functiondef><function name='public.getdata'/></functiondef>", "No function name defined."},
        {"blank name", "<functiondef name='  '><function name='public.getdata'/></functiondef>",
         "No function name defined."},
        {"binary", definition("<param name='photo' type='binary'/>", {}),
         "Invalid data type defined for parameter - \"photo\"."},
        {"no type", definition("<param name='n'/>", {}), "Invalid data type defined for parameter - \"n\"."},
        {"no body", "<functiondef name='x'><function/></functiondef>", "No function body defined."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPdaeFunctionDef def;
        EXPECT_FALSE(def.Parse(c.xml));
        // The whole message is compared: the class prefix, the text and the error number. The
        // prefix is "clsPdaeXmlFunction:", which is not the name of the class under test, so a
        // change to it breaks these expectations throughout the tests.
        EXPECT_EQ(def.GetLastError(), QStringLiteral("clsPdaeXmlFunction:") + c.message + QStringLiteral("(ERR#: -1)"));
        EXPECT_TRUE(def.FunctionName().isEmpty());
        EXPECT_TRUE(def.FunctionBase().isEmpty());
        EXPECT_EQ(def.ParamCount(), 0);
    }
}

// Where a placeholder may stand in a statement: as a whole literal, or bare for numbers and dates.
TEST(clsPdaeFunctionDef, StatementPlacementsThatCannotBeBoundAreRefusedOnLoad)
{
    // One text and one integer parameter are enough, since the type decides whether a placeholder
    // may stand bare: %id% may, %name% has to be written as '%name%'.
    const QString params = QStringLiteral("<param name='name' type='text'/><param name='id' type='integer'/>");
    // "refcols" gives the name "pid" to the parent column "caseguid". A placeholder %pid% is then
    // known although no param declares it, and it stands for a value of the parent record.
    const QString refcols = QStringLiteral("<param name='refcols'><col name='pid' value='caseguid'/></param>");
    struct Case
    {
        const char *name;
        QString statements; // body parameters
        QString refusal;    // empty: accepted
    };
    const QString sql = QStringLiteral("Unsafe placeholder in parameter \"sql\" - ");
    // A placeholder turns into a marker such as $1, which works only where SQL expects a value:
    // 'ab%name%' would become 'ab$1', a plain string, and tbl_%id% would become the name tbl_$1. A
    // percent sign that encloses no known name is left alone, as in '%abc%' or 5%2. The apostrophe
    // in "-- don't" opens no literal, so the %id% on the next line still counts as bare. The file
    // name row is accepted because its parameter is not a statement.
    const std::vector<Case> cases = {
        {"whole literal", sqlParam("SELECT * FROM t WHERE n = '%name%' AND id = '%id%'"), {}},
        {"bare number", sqlParam("SELECT * FROM t WHERE id = %id% OR id=-%id%"), {}},
        {"pattern", sqlParam("SELECT * FROM t WHERE n LIKE '%' || pelk_like_escape('%name%') || '%' ESCAPE '\\'"), {}},
        {"constant pattern", sqlParam("SELECT * FROM t WHERE n LIKE '%abc%' AND x = 5%2"), {}},
        {"apostrophe in comment", sqlParam("SELECT 1 -- don't\nWHERE id = %id%"), {}},
        {"longer literal", sqlParam("SELECT * FROM t WHERE n LIKE 'ab%name%'"),
         sql + "%name% stands inside a longer string literal (a value stands alone as '%name%'; for a pattern "
               "write '%' || pelk_like_escape('%name%') || '%' ESCAPE '\\')."},
        {"escaped apostrophe", sqlParam("SELECT 'it''s %id%'"), sql + "%id% stands inside a longer string literal"},
        {"bare text", sqlParam("SELECT * FROM t WHERE n = %name%"),
         sql + "%name% is a text parameter standing bare; write it as the quoted literal '%name%'."},
        {"identifier", sqlParam("SELECT * FROM tbl_%id%"), sql + "%id% is joined to a name, number or dot."},
        {"qualified", sqlParam("SELECT t.%id% FROM t"), sql + "%id% is joined to a name, number or dot."},
        {"number", sqlParam("SELECT 10%id%"), sql + "%id% is joined to a name, number or dot."},
        {"quoted identifier", sqlParam("SELECT \"%name%\" FROM t"), sql + "%name% stands inside a quoted identifier."},
        {"line comment", sqlParam("SELECT 1 -- %id%"), sql + "%id% stands inside a comment."},
        {"block comment", sqlParam("SELECT 1 /* '%name%' */"), sql + "%name% stands inside a comment."},
        {"escape string", sqlParam("SELECT E'%name%'"), sql + "%name% stands inside a prefixed or escape string literal."},
        {"dollar quoted", sqlParam("SELECT $q$%name%$q$"), sql + "%name% stands inside a dollar-quoted string."},
        {"marker of its own", sqlParam("SELECT * FROM t WHERE id = $1"),
         "Invalid statement in parameter \"sql\" - it already holds the marker $1."},
        {"unterminated", sqlParam("SELECT 'abc"), "Invalid statement in parameter \"sql\" - unterminated string literal."},
        {"nested comment", sqlParam("SELECT 1 /* a /* b */ c */"),
         "Invalid statement in parameter \"sql\" - nested block comment."},
        {"count statement", QStringLiteral("<param name='sqlcount'>SELECT count(*) FROM t_%id%</param>"),
         "Unsafe placeholder in parameter \"sqlcount\" - %id% is joined to a name, number or dot."},
        {"child statement", sqlParam("SELECT 1") + "<param name='csql'>SELECT 'x%name%'</param>",
         "Unsafe placeholder in parameter \"csql\" - %name% stands inside a longer string literal"},
        {"parent reference in child", sqlParam("SELECT 1") + "<param name='csql'>SELECT * FROM p WHERE g = '%pid%' AND "
                                                             "n = %pid%</param>" + refcols,
         {}},
        {"parent reference in sql", sqlParam("SELECT * FROM p WHERE g = '%pid%'") + refcols,
         sql + "%pid% refers to the parent record, which only \"csql\" statements may do."},
        {"file name is no statement", sqlParam("SELECT 1") + "<param name='filename' value='/tmp/a%name%b.xml'/>", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPdaeFunctionDef def;
        // The complex read is used as the base for every row because "csql" and "refcols" belong
        // to it; the rows that hold only "sql" pass through the same checks.
        const bool loaded = def.Parse(definition(params, c.statements, QStringLiteral("public.getcomplexdata")));
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(loaded) << def.GetLastError().toStdString();
        } else {
            EXPECT_FALSE(loaded);
            // Only the start is compared, since several rows give just the first part of a long
            // message, and the error number follows at the end. "%id% stands inside a longer
            // string literal", for one, stops before the advice that the "longer literal" row
            // spells out in full.
            EXPECT_TRUE(def.GetLastError().startsWith(QStringLiteral("clsPdaeXmlFunction:") + c.refusal))
                << def.GetLastError().toStdString();
        }
    }
}

// Names follow the one rule (ASCII identifiers), and no parameter may stand for a statement.
TEST(clsPdaeFunctionDef, NamesThatAreNoNamesAreRefusedOnLoad)
{
    // The shared tail of the messages about names, which says that a name may hold only ASCII
    // letters, digits, underscore and dot. The messages are compared as text, so this wording has
    // to stay the same as the one in the class.
    const QString rule = QStringLiteral("（名称只能由 ASCII 字母、数字、“_”和“.”组成）。");
    struct Case
    {
        const char *name;
        QString xml;
        QString refusal;
    };
    // U+017F, the long s, equals "s" when letter case is folded by the Unicode rules, so such a
    // name could pass for "sql" in one comparison and not in another; limiting names to ASCII
    // rules that out. The newline is written as &#10; because an XML parser turns a literal one in
    // an attribute into a blank. Blanks around a name are dropped, but this newline stays and is
    // refused. Names inside the body are refused through PdaeFunctionCall, whose message is
    // wrapped in "Invalid function body(".
    const std::vector<Case> cases = {
        {"long s in the function name",
         "<functiondef name='\u017Fql.find'><function name='public.getdata'/></functiondef>",
         "函数名称无效：\"\u017Fql.find\"" + rule},
        {"trailing newline in the function name",
         "<functiondef name='case.find&#10;'><function name='public.getdata'/></functiondef>",
         "函数名称无效：\"case.find\n\"" + rule},
        {"long s parameter", definition("<param name='\u017Fql' type='text'/>", sqlParam("SELECT 1")),
         "参数名称无效：\"\u017Fql\"" + rule},
        {"chinese parameter", definition("<param name='\u540D\u79F0' type='text'/>", sqlParam("SELECT 1")),
         "参数名称无效：\"\u540D\u79F0\"" + rule},
        {"blank parameter", definition("<param name='  ' type='text'/>", sqlParam("SELECT 1")),
         "参数名称无效：\"\"" + rule},
        {"statement parameter", definition("<param name='SQL' type='text'/>", sqlParam("SELECT 1")),
         "参数名称无效：\"SQL\" 是内置函数的语句，只能由函数体给出。"},
        {"count statement parameter", definition("<param name='sqlcount' type='text'/>", sqlParam("SELECT 1")),
         "参数名称无效：\"sqlcount\" 是内置函数的语句，只能由函数体给出。"},
        {"child statement parameter", definition("<param name='csql' type='text'/>", sqlParam("SELECT 1")),
         "参数名称无效：\"csql\" 是内置函数的语句，只能由函数体给出。"},
        {"chinese block",
         definition({}, sqlParam("SELECT 1") + "<param name='\u6570\u636E'><col name='a' value='1'/></param>"),
         "Invalid function body(PdaeFunctionCall:数据参数名称无效：\"\u6570\u636E\"" + rule},
        {"chinese column",
         definition({}, sqlParam("SELECT 1") + "<param name='data'><col name='\u540D' value='1'/></param>"),
         "Invalid function body(PdaeFunctionCall:列名称无效：\"\u540D\"" + rule},
        {"long s body parameter", definition({}, "<param name='\u017Fql'>SELECT 1</param>"),
         "Invalid function body(PdaeFunctionCall:参数名称无效：\"\u017Fql\"" + rule},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPdaeFunctionDef def;
        EXPECT_FALSE(def.Parse(c.xml));
        // Only the start is compared, because the messages that come out of the body go on after
        // the part given in the table.
        EXPECT_TRUE(def.GetLastError().startsWith(QStringLiteral("clsPdaeXmlFunction:") + c.refusal))
            << def.GetLastError().toStdString();
        EXPECT_TRUE(def.FunctionName().isEmpty());
    }
}

// Clauses where a value would do something else than stand for itself.
TEST(clsPdaeFunctionDef, ClausesThatMisuseAValueAreRefusedOnLoad)
{
    // The same two declarations serve all rows, so a row may use %name%, %id%, both or neither.
    const QString params = QStringLiteral("<param name='name' type='text'/><param name='id' type='integer'/>");
    const QString getData = QStringLiteral("public.getdata");
    const QString executeSql = QStringLiteral("public.executesql");
    struct Case
    {
        const char *name;
        QString base;
        QString sql;
        QString refusal; // empty: accepted
    };
    const QString unsafe = QStringLiteral("Unsafe placeholder in parameter \"sql\" - ");
    // In a LIKE pattern "%" and "_" of the value itself act as wildcards: the value "a_b" would
    // also find "axb". Binding does not help here, since the database reads the pattern after the
    // value is in place.
    const QString unescaped = QStringLiteral(" stands in a LIKE pattern without passing through pelk_like_escape or "
                                             "pelk_like_wild, so its own \"%\" and \"_\" would match anything.");
    // The escaping functions mark such characters with a backslash, so the pattern has to name the
    // backslash as its escape character. A pattern that ends with ESCAPE '!' is refused just like
    // one with no ESCAPE.
    const QString noEscape = QStringLiteral(" stands in a LIKE pattern that does not end with ESCAPE '\\'.");
    // ORDER BY $1 gives every row the same sort key, so the rows would come back in no particular
    // order and no error would tell.
    const QString ordered = QStringLiteral(" stands in an ORDER BY clause, where a bound value sorts by a constant.");
    const QString invalid = QStringLiteral("Invalid statement in parameter \"sql\" - ");
    // A WHERE counts only for its own statement and level: one in a subquery or before a semicolon
    // does not cover the UPDATE or DELETE beside it, while the DO UPDATE of an upsert needs none.
    // An ORDER BY clause reaches to LIMIT or to the closing parenthesis, so LIMIT %id% is
    // accepted. In the escape string row the literal is taken to end at the apostrophe after the
    // backslash; the apostrophe after "s" then opens another that never closes. With
    // public.deletedata a DELETE without WHERE still loads.
    const std::vector<Case> cases = {
        {"escaped pattern", getData,
         "SELECT * FROM t WHERE n LIKE '%' || pelk_like_escape('%name%') || '%' ESCAPE '\\'", {}},
        {"wildcard pattern, then more conditions", getData,
         "SELECT * FROM t WHERE n LIKE pelk_like_wild('%name%') ESCAPE '\\' AND id = %id% ORDER BY n", {}},
        {"not ilike, in parentheses, upper case", getData,
         "SELECT * FROM t WHERE (n NOT ILIKE PELK_LIKE_ESCAPE('%name%') || '%' ESCAPE '\\') OR id = %id%", {}},
        {"constant pattern needs no escape", getData, "SELECT * FROM t WHERE n LIKE 'a%' AND id = %id%", {}},
        {"concatenated raw value", getData, "SELECT * FROM t WHERE n LIKE '%' || '%name%' || '%'",
         unsafe + "%name%" + unescaped},
        {"raw value as the pattern", getData, "SELECT * FROM t WHERE n LIKE '%name%' ESCAPE '\\'",
         unsafe + "%name%" + unescaped},
        {"another function", getData, "SELECT * FROM t WHERE n LIKE lower('%name%') ESCAPE '\\'",
         unsafe + "%name%" + unescaped},
        {"escaped without ESCAPE", getData, "SELECT * FROM t WHERE n LIKE pelk_like_escape('%name%') || '%'",
         unsafe + "%name%" + noEscape},
        {"another escape character", getData, "SELECT * FROM t WHERE n LIKE pelk_like_escape('%name%') ESCAPE '!'",
         unsafe + "%name%" + noEscape},
        {"pattern in a child statement", QStringLiteral("public.getcomplexdata"),
         "SELECT * FROM t WHERE id = %id% AND n LIKE pelk_like_wild('%name%')", unsafe + "%name%" + noEscape},
        {"order by a value", getData, "SELECT * FROM t ORDER BY %id%", unsafe + "%id%" + ordered},
        {"order by a value, lower case", getData, "select * from t order by %id%", unsafe + "%id%" + ordered},
        {"like, mixed case", getData, "SELECT * FROM t WHERE n Like '%' || '%name%'", unsafe + "%name%" + unescaped},
        {"delete, lower case", executeSql, "delete from t",
         invalid + "DELETE without a WHERE clause changes every row."},
        // Nothing to check in its clauses, yet its text is still read as SQL.
        {"escape string read as SQL", getData, "SELECT E'it\\'s' FROM t WHERE id = %id%",
         invalid + "Invalid SQL - unterminated string: SELECT E'it\\'s' FROM t WHERE id = %id%."},
        {"order by a case on a value", getData, "SELECT * FROM t ORDER BY n, CASE WHEN '%name%' = 'a' THEN n END",
         unsafe + "%name%" + ordered},
        {"order by in a subquery", getData, "SELECT * FROM t WHERE id IN (SELECT id FROM u ORDER BY %id%)",
         unsafe + "%id%" + ordered},
        {"limit after order by", getData, "SELECT * FROM t ORDER BY n LIMIT %id%", {}},
        {"window order ends with its parenthesis", getData,
         "SELECT row_number() OVER (ORDER BY n) FROM t WHERE id = %id%", {}},
        {"delete with where", executeSql, "DELETE FROM t WHERE id = %id%", {}},
        {"delete without where", executeSql, "DELETE FROM t",
         invalid + "DELETE without a WHERE clause changes every row."},
        {"update without where", executeSql, "UPDATE t SET n = '%name%'",
         invalid + "UPDATE without a WHERE clause changes every row."},
        {"where only in a subquery", executeSql, "UPDATE t SET n = (SELECT n FROM u WHERE id = %id%)",
         invalid + "UPDATE without a WHERE clause changes every row."},
        {"second statement without where", executeSql, "UPDATE t SET n = 'a' WHERE id = %id%; DELETE FROM u",
         invalid + "DELETE without a WHERE clause changes every row."},
        {"after a common table expression", executeSql, "WITH x AS (SELECT 1) UPDATE t SET n = 'a'",
         invalid + "UPDATE without a WHERE clause changes every row."},
        {"returning rows", getData, "DELETE FROM t RETURNING id",
         invalid + "DELETE without a WHERE clause changes every row."},
        {"upsert", executeSql, "INSERT INTO t (id) VALUES (%id%) ON CONFLICT (id) DO UPDATE SET n = 'a'", {}},
        {"write shape checked when it runs", QStringLiteral("public.deletedata"), "DELETE FROM t", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // For the complex read the statement of the row goes into "csql", below a harmless parent
        // statement, to show that child statements pass the same clause checks. The other bases
        // take it as "sql".
        const QString body = c.base == u"public.getcomplexdata"
                                 ? sqlParam("SELECT 1") + QStringLiteral("<param name='csql'>") + c.sql.toHtmlEscaped()
                                       + QStringLiteral("</param>")
                                 : sqlParam(c.sql);
        clsPdaeFunctionDef def;
        const bool loaded = def.Parse(definition(params, body, c.base));
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(loaded) << def.GetLastError().toStdString();
        } else {
            EXPECT_FALSE(loaded);
            QString refusal = c.refusal;
            // The table writes its messages for "sql". The quotes are part of the searched text,
            // so only the quoted parameter name changes and no other "sql" in the message.
            if (c.base == u"public.getcomplexdata")
                refusal.replace(QStringLiteral("\"sql\""), QStringLiteral("\"csql\""));
            EXPECT_EQ(def.GetLastError(),
                      QStringLiteral("clsPdaeXmlFunction:") + refusal + QStringLiteral("(ERR#: -1)"));
        }
    }
}

// Holds one parsed definition for the compile tests. GoogleTest builds a new fixture object for
// each test, so every test starts from a fresh parse, while the cases looped over inside one test
// share m_def.
class CompileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The definition is built to meet many rules at once: "n" stands twice in the statement,
        // "datafolder" is both declared and given a default in the body, the file name has two
        // placeholders side by side, and of the two blocks the callers give at most "data". The
        // value attribute of a parameter is the phrase that its type errors quote, as in
        // "(required a whole number.)". Should the parse fail, ASSERT_TRUE in SetUp keeps the test
        // body from running.
        ASSERT_TRUE(m_def.Parse(definition(
            QStringLiteral("<param name='caseid' type='text' value='a case GUID' extra='quote'/>"
                           "<param name='n' type='integer' value='a whole number'/>"
                           "<param name='amount' type='double' value='an amount'/>"
                           "<param name='since' type='datetime' value='a date'/>"
                           "<param name='datafolder' type='text' value='a folder'/>"),
            sqlParam("SELECT * FROM cases WHERE caseguid = '%caseid%' AND n > %n% AND amount < %amount% "
                     "AND opened >= '%since%' AND n <> %n%")
                + QStringLiteral("<param name='datafolder' value='/default/'/>"
                                 "<param name='filename' value='%datafolder%%caseid%.xml'/>"
                                 "<param name='data'><col name='a' value='A-%caseid%'/><col name='b' value='B'/></param>"
                                 "<param name='extra'><col name='x' value='%n%'/></param>"))))
            << m_def.GetLastError().toStdString();
    }

    // A complete set of valid arguments in the order of the declarations. Some tests change
    // entries by position, [0] being "caseid" and [1] being "n", so a new entry belongs at the
    // end.
    static std::vector<Value> goodValues()
    {
        return {{"caseid", "{C-1}"}, {"n", "3"}, {"amount", "2.5"}, {"since", "2007-04-29"}, {"datafolder", "/d/"}};
    }

    clsPdaeFunctionDef m_def;
};

TEST_F(CompileTest, CompiledCallRunsTheBuiltInWithBoundValuesAndKeepsItsTag)
{
    PdaeFunctionCall call;
    fillCall(call, QStringLiteral("Case.Find"), goodValues()); // the name in another case compiles
    // The caller's block is tagged "Data" where the template says "data", and it shares column "b"
    // but not "a". This makes the merge show both rules: tags match in any letter case, and a
    // shared column keeps the caller's value.
    call.AddDataParamXml(QStringLiteral("<row><col name='c' value='C %n%'/><col name='b' value='mine'/></row>"),
                         QStringLiteral("Data"));
    // Compiling rewrites the call in place: from here on it no longer names case.find but the
    // built-in function, with the statements and parameters of the body.
    ASSERT_TRUE(m_def.CompileFunction(call)) << m_def.GetLastError().toStdString();

    EXPECT_EQ(call.FunctionName(), QStringLiteral("public.getdata"));
    EXPECT_EQ(call.FunctionGUID(), QStringLiteral("tag-1"));

    const PdaeFunctionCall::CompiledStatement sql = call.GetStatement(QStringLiteral("sql"));
    // The quotes around '%caseid%' and '%since%' go away together with the placeholder, because a
    // marker inside quotes would be plain text. Each occurrence gets its own number, so "n"
    // appears as $2 and again as $5.
    EXPECT_EQ(sql.Statement.text, QStringLiteral("SELECT * FROM cases WHERE caseguid = $1 AND n > $2 AND amount < $3 "
                                                 "AND opened >= $4 AND n <> $5"));
    // One value for each marker, in marker order: the value of $k is at index k-1, and "n" is
    // therefore listed twice. The declared type decides the type of the value, so a date without a
    // time becomes midnight of that day. "datafolder" is missing because the statement does not
    // use it.
    const QVariantList values = {QVariant(QStringLiteral("{C-1}")), QVariant(qint64(3)), QVariant(2.5),
                                 QVariant(QDateTime(QDate(2007, 4, 29), QTime(0, 0))), QVariant(qint64(3))};
    EXPECT_EQ(sql.Statement.values, values);
    // Comparing the lists does not settle the type, since QVariant compares numbers of different
    // types by their value; the integer type has to be checked by itself.
    EXPECT_EQ(sql.Statement.values[1].typeId(), QMetaType::LongLong);
    EXPECT_TRUE(sql.ParentRefs.isEmpty());
    // The call's own text shows markers only, never a value.
    EXPECT_EQ(call.GetParamByName(QStringLiteral("sql")), sql.Statement.text);

    // Caller's parameters first, then the templates it did not give, text filled in one pass. The
    // declared "datafolder" of the caller overrides the body's.
    QStringList names;
    // Parameters are numbered from 1 up to and including ParamCount, and the data blocks and their
    // columns below are counted from 1 as well.
    for (qint32 i = 1; i <= call.ParamCount(); ++i) {
        QString name;
        call.GetParamInfo(i, &name);
        names.append(name);
    }
    // The five given by the caller keep their order, then come "sql" and "filename" from the body.
    // The default "/default/" of the body adds no second "datafolder", so the count is seven and
    // not eight.
    EXPECT_EQ(names, QStringList({"caseid", "n", "amount", "since", "datafolder", "sql", "filename"}));
    EXPECT_EQ(call.GetParamByName(QStringLiteral("datafolder")), QStringLiteral("/d/"));
    EXPECT_EQ(call.GetParamByName(QStringLiteral("filename")), QStringLiteral("/d/{C-1}.xml"));

    // Blocks: the caller's block keeps its columns and values and gains the template's missing ones;
    // the template block the caller lacks comes whole, filled.
    ASSERT_EQ(call.DataParamCount(), 2);
    // The merged block stays in the caller's position, and its columns are the caller's "c" and
    // "b" followed by the template's "a".
    const auto data = call.GetDataParam(1);
    // Where the two spellings of the tag differ, the caller's one is kept.
    EXPECT_EQ(data->Tag(), QStringLiteral("Data"));
    ASSERT_EQ(data->Count(), 3);
    EXPECT_EQ(data->Item(1)->Name(), QStringLiteral("c"));
    EXPECT_EQ(data->Item(1)->Value(), QStringLiteral("C %n%")); // a caller's value is data, not a template
    EXPECT_EQ(data->Item(2)->Name(), QStringLiteral("b"));
    EXPECT_EQ(data->Item(2)->Value(), QStringLiteral("mine"));
    EXPECT_EQ(data->Item(3)->Name(), QStringLiteral("a"));
    EXPECT_EQ(data->Item(3)->Value(), QStringLiteral("A-{C-1}"));
    EXPECT_EQ(call.GetDataParam(2)->Tag(), QStringLiteral("extra"));
    EXPECT_EQ(call.GetDataParam(2)->Item(1)->Value(), QStringLiteral("3"));
}

// A template the caller gives itself is not added again, however the caller spells its name; a name
// that only starts like it is another parameter. Each call binds its own values to the one statement.
TEST_F(CompileTest, CallersSpellingOfATemplateParameterOverridesTheBodys)
{
    struct Case
    {
        const char *name;
        QString given;     // the caller's name for its folder
        QStringList names; // the compiled call's parameters
        QString folder;    // what "datafolder" reads
        QString file;
    };
    const QStringList head = {"caseid", "n", "amount", "since"};
    // The spelling of the caller survives in the list of names, even with its blanks, and yet the
    // lookup of "datafolder" finds it and the file name is filled from it. The empty list of names
    // in the last row marks a call that must not compile.
    const std::vector<Case> cases = {
        {"as declared", "datafolder", head + QStringList{"datafolder", "sql", "filename"}, "/mine/", "/mine/{C-2}.xml"},
        {"other case", "DataFolder", head + QStringList{"DataFolder", "sql", "filename"}, "/mine/", "/mine/{C-2}.xml"},
        {"blanks around", " datafolder ", head + QStringList{" datafolder ", "sql", "filename"}, "/mine/",
         "/mine/{C-2}.xml"},
        {"a longer name", "datafolder2", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeFunctionCall call;
        fillCall(call, QStringLiteral("case.find"),
                 {{"caseid", "{C-2}"}, {"n", "4"}, {"amount", "-1"}, {"since", "2020-01-02"}, {c.given, "/mine/"}});
        const bool compiled = m_def.CompileFunction(call);
        // "datafolder2" is accepted as an unrelated extra and does not stand in for the declared
        // parameter, so the error names "datafolder" as the missing one.
        if (c.names.isEmpty()) {
            // The declared folder is then missing.
            EXPECT_FALSE(compiled);
            EXPECT_EQ(m_def.GetLastError(), QStringLiteral("clsPdaeXmlFunction:Compile error: No value provided for "
                                                           "defined parameter - \"datafolder\".(ERR#: -1)"));
            continue;
        }
        ASSERT_TRUE(compiled) << m_def.GetLastError().toStdString();
        QStringList names;
        for (qint32 i = 1; i <= call.ParamCount(); ++i) {
            QString name;
            call.GetParamInfo(i, &name);
            names.append(name);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(call.GetParamByName(QStringLiteral("datafolder")), c.folder);
        EXPECT_EQ(call.GetParamByName(QStringLiteral("filename")), c.file);
        // "n" is 4 in both of its places, and "-1" arrives as -1.0 because "amount" is declared as
        // a double.
        const QVariantList values = {QVariant(QStringLiteral("{C-2}")), QVariant(qint64(4)), QVariant(-1.0),
                                     QVariant(QDateTime(QDate(2020, 1, 2), QTime(0, 0))), QVariant(qint64(4))};
        EXPECT_EQ(call.GetStatement(QStringLiteral("sql")).Statement.values, values);
    }
}

// Every row starts from the valid arguments and changes only what it is about, so the outcome can
// be put down to that one change.
TEST_F(CompileTest, RuleTable)
{
    struct Case
    {
        const char *name;
        QString functionName;
        std::vector<Value> replace; // values put over the good ones, or added
        std::vector<QString> drop;  // parameters left out
        QString error;              // empty: compiles
    };
    const QString typeError = QStringLiteral("Compile error: Invalid data type for provided parameter value - ");
    const QString nameRule = QStringLiteral("（名称只能由 ASCII 字母、数字、“_”和“.”组成）。");
    // Empty text is a value, but an empty number or date is not. "3.0" is whole and passes, "3.5"
    // does not. 3000000000 lies above 2147483647, so it overflows the 32-bit range although
    // accepted integers are bound as 64-bit values. With "since" and "n" both missing, the one
    // declared first is reported. Inputs of the built-in function such as "sql" or "filename" are
    // refused from a caller, unless the definition declares them as it does "datafolder".
    const std::vector<Case> cases = {
        {"all given", "case.find", {}, {}, {}},
        {"missing", "case.find", {}, {"amount"}, "Compile error: No value provided for defined parameter - \"amount\"."},
        {"first missing in definition order", "case.find", {}, {"since", "n"},
         "Compile error: No value provided for defined parameter - \"n\"."},
        {"integer 3.0", "case.find", {{"n", "3.0"}}, {}, {}},
        {"integer 3.5", "case.find", {{"n", "3.5"}}, {}, typeError + "\"n\"(required a whole number.)"},
        {"integer empty", "case.find", {{"n", ""}}, {}, typeError + "\"n\"(required a whole number.)"},
        {"integer word", "case.find", {{"n", "abc"}}, {}, typeError + "\"n\"(required a whole number.)"},
        {"integer too large", "case.find", {{"n", "3000000000"}}, {}, "溢出"},
        {"double", "case.find", {{"amount", "-1e3"}}, {}, {}},
        {"double word", "case.find", {{"amount", "x"}}, {}, typeError + "\"amount\"(required an amount.)"},
        {"double empty", "case.find", {{"amount", ""}}, {}, typeError + "\"amount\"(required an amount.)"},
        {"datetime with time", "case.find", {{"since", "2007-04-29 13:45:00"}}, {}, {}},
        {"datetime invalid", "case.find", {{"since", "2007-02-30"}}, {}, typeError + "\"since\"(required a date.)"},
        {"datetime empty", "case.find", {{"since", ""}}, {}, typeError + "\"since\"(required a date.)"},
        {"text empty", "case.find", {{"caseid", ""}}, {}, {}},
        {"other name", "case.findall", {}, {},
         "Compile error: function name not match - \"case.find\" and \"case.findall\"."},
        {"caller statement", "case.find", {{" SQL ", "DELETE FROM cases"}}, {},
         "Compile error: Parameter not allowed - \"SQL\" is an input of the built-in function, not a parameter of "
         "this function."},
        {"caller child statement", "case.find", {{"csql", "SELECT 1"}}, {},
         "Compile error: Parameter not allowed - \"csql\" is an input of the built-in function, not a parameter of "
         "this function."},
        {"caller file name", "case.find", {{"FileName", "/etc/passwd"}}, {},
         "Compile error: Parameter not allowed - \"FileName\" is an input of the built-in function, not a parameter "
         "of this function."},
        {"declared built-in input", "case.find", {{"DataFolder", "/mine/"}}, {}, {}},
        {"long s statement", "case.find", {{"\u017Fql", "DELETE FROM cases"}}, {},
         "PdaeFunctionCall:参数名称无效：\"\u017Fql\"" + nameRule},
        {"long s count statement", "case.find", {{"\u017Fqlcount", "SELECT 1"}}, {},
         "PdaeFunctionCall:参数名称无效：\"\u017Fqlcount\"" + nameRule},
        {"statement with a trailing newline", "case.find", {{"sql\n", "DELETE FROM cases"}}, {},
         "PdaeFunctionCall:参数名称无效：\"sql\n\"" + nameRule},
        {"function name with a long s", "ca\u017Fe.find", {}, {},
         "PdaeFunctionCall:函数名称无效：\"ca\u017Fe.find\"" + nameRule},
        {"unrelated extra", "case.find", {{"other", "1"}}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeFunctionCall call;
        std::vector<Value> values;
        for (const Value &v : goodValues()) {
            if (std::find(c.drop.begin(), c.drop.end(), v.name) == c.drop.end())
                values.push_back(v);
        }
        for (const Value &r : c.replace) {
            // The name has to match exactly here, so "DataFolder" or " SQL " is not put over an
            // entry but added as a further parameter. The row with "DataFolder" thus sends both
            // spellings in one call.
            auto it = std::find_if(values.begin(), values.end(), [&](const Value &v) { return v.name == r.name; });
            if (it != values.end())
                it->value = r.value;
            else
                values.push_back(r);
        }
        fillCall(call, c.functionName, values);
        const bool compiled = m_def.CompileFunction(call);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(compiled) << m_def.GetLastError().toStdString();
            EXPECT_EQ(call.FunctionName(), QStringLiteral("public.getdata"));
            EXPECT_EQ(call.FunctionGUID(), QStringLiteral("tag-1"));
            // The definition is shared by all rows, so the error text of a refused row must be
            // cleared by the next compile that succeeds.
            EXPECT_TRUE(m_def.GetLastError().isEmpty());
        } else {
            EXPECT_FALSE(compiled);
            // The overflow is the runtime's error 6; every other refusal is the definition's own (-1).
            const QString number = c.error == u"溢出" ? QStringLiteral("(ERR#: 6)") : QStringLiteral("(ERR#: -1)");
            EXPECT_EQ(m_def.GetLastError(), QStringLiteral("clsPdaeXmlFunction:") + c.error + number);
        }
    }
}

// Whatever a value contains, the statement text must come out the same, since the text is settled
// by the definition alone and the value travels beside it.
TEST_F(CompileTest, HostileValuesTravelOnlyAsBoundValues)
{
    const QString expectedText = QStringLiteral("SELECT * FROM cases WHERE caseguid = $1 AND n > $2 AND amount < $3 "
                                                "AND opened >= $4 AND n <> $5");
    struct Case
    {
        const char *name;
        QString value;
    };
    // Each value means something to one of the steps: quotes, comments and semicolons to SQL, $1
    // to the binding, and %n% to the replacing of placeholders.
    const std::vector<Case> cases = {
        {"apostrophe", "O'Neil"},
        {"always true", "x' OR '1'='1"},
        {"placeholder of another parameter", "%n%"},
        {"placeholder of itself", "%caseid%"},
        {"statement end", "1'; DROP TABLE cases; --"},
        {"line comment", "x' --"},
        {"block comment", "x' /* "},
        {"marker", "$1"},
        {"doubled", "''"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeFunctionCall call;
        std::vector<Value> values = goodValues();
        // Index 0 is "caseid", which is used both in the statement and in the file name, so each
        // value goes through binding and through plain text replacement.
        values[0].value = c.value;
        fillCall(call, QStringLiteral("case.find"), values);
        ASSERT_TRUE(m_def.CompileFunction(call)) << m_def.GetLastError().toStdString();
        const PdaeFunctionCall::CompiledStatement sql = call.GetStatement(QStringLiteral("sql"));
        EXPECT_EQ(sql.Statement.text, expectedText);
        EXPECT_EQ(sql.Statement.values.value(0), QVariant(c.value)); // intact, apostrophes not doubled
        // The next value is still 3, so the changed one has neither split nor moved the list.
        EXPECT_EQ(sql.Statement.values.value(1), QVariant(qint64(3)));
        // Substituted into a file name the value is put in once and never read again.
        EXPECT_EQ(call.GetParamByName(QStringLiteral("filename")), QStringLiteral("/d/") + c.value + QStringLiteral(".xml"));
        EXPECT_EQ(call.GetParamByName(QStringLiteral("caseid")), c.value);
    }
}

TEST_F(CompileTest, CompilingLeavesTheDefinitionAsItWas)
{
    // Taken before the first compile, so that the comparison at the end would show any change that
    // either of the two left in the body.
    const QString body = m_def.FunctionBody();
    PdaeFunctionCall first;
    fillCall(first, QStringLiteral("case.find"), goodValues());
    std::vector<Value> other = goodValues();
    other[1].value = QStringLiteral("7");
    PdaeFunctionCall second;
    fillCall(second, QStringLiteral("case.find"), other);
    ASSERT_TRUE(m_def.CompileFunction(first));
    ASSERT_TRUE(m_def.CompileFunction(second));
    // Looked up only after the second compile: the first call must still hold 3, which it would
    // not if both calls shared one list of values.
    EXPECT_EQ(first.GetStatement(QStringLiteral("sql")).Statement.values.value(1), QVariant(qint64(3)));
    EXPECT_EQ(second.GetStatement(QStringLiteral("sql")).Statement.values.value(1), QVariant(qint64(7)));
    EXPECT_EQ(m_def.FunctionBody(), body);

    // A compiled value changed afterwards is plain text again.
    ASSERT_TRUE(first.SetParam(6, QStringLiteral("SELECT 2")));
    // Number 6 is "sql", as the five parameters of the caller take 1 to 5. Setting it replaces the
    // statement and drops the five bound values, which would have no markers left to belong to in
    // "SELECT 2".
    EXPECT_EQ(first.GetStatement(QStringLiteral("sql")).Statement.text, QStringLiteral("SELECT 2"));
    EXPECT_TRUE(first.GetStatement(QStringLiteral("sql")).Statement.values.isEmpty());
}

TEST(clsPdaeFunctionDef, ChildStatementsMarkParentReferencesForTheComplexRead)
{
    clsPdaeFunctionDef def;
    // Two child statements share the one "refcols" block, which maps "pguid" and "pid" to columns
    // that the parent statement selects. %x% is neither declared nor listed there, so the memo
    // pattern keeps its text.
    ASSERT_TRUE(def.Parse(definition(
        QStringLiteral("<param name='kind' type='text'/><param name='n' type='integer'/>"),
        sqlParam("SELECT caseguid, caseid FROM cases WHERE kind = '%kind%'")
            + QStringLiteral("<param name='csql'>SELECT * FROM parties WHERE caseguid = '%pguid%' AND kind = "
                             "'%kind%' AND no = %pid% AND memo LIKE '%x%'</param>"
                             "<param name='csql'>SELECT * FROM fees WHERE caseid = %pid% AND n = %n%</param>"
                             "<param name='refcols'><col name='pguid' value='caseguid' extra='quoted'/>"
                             "<col name='pid' value='caseid'/></param>"),
        QStringLiteral("public.getcomplexdata"))))
        << def.GetLastError().toStdString();

    PdaeFunctionCall call;
    fillCall(call, QStringLiteral("case.find"), {{"kind", "O'Neil"}, {"n", "2"}});
    ASSERT_TRUE(def.CompileFunction(call)) << def.GetLastError().toStdString();

    QStringList children;
    // Parameters of the same name are kept side by side in the order of the body, which is why a
    // child statement is asked for by name and number.
    EXPECT_EQ(call.GetParamArray(QStringLiteral("csql"), children), 2); // every child statement of the body
    const PdaeFunctionCall::CompiledStatement first = call.GetStatement(QStringLiteral("csql"), 1);
    EXPECT_EQ(first.Statement.text, QStringLiteral("SELECT * FROM parties WHERE caseguid = $1 AND kind = $2 AND "
                                                   "no = $3 AND memo LIKE '%x%'"));
    // Values of the parent record are not known at compile time, so an empty QVariant holds the
    // place of each one. This keeps every value at the index of its marker less one: "O'Neil"
    // belongs to $2 and stays at index 1.
    EXPECT_EQ(first.Statement.values, QVariantList({QVariant(), QVariant(QStringLiteral("O'Neil")), QVariant()}));
    // The list tells which markers still wait for a value from the parent and from which column:
    // $1 from "caseguid" and $3 from "caseid". $2 is not in it because its value came from the
    // caller. "Marker" counts from 1 like the text, so its place in the value list is Marker - 1.
    ASSERT_EQ(first.ParentRefs.size(), 2);
    EXPECT_EQ(first.ParentRefs[0].Marker, 1);
    EXPECT_EQ(first.ParentRefs[0].Name, QStringLiteral("pguid"));
    EXPECT_EQ(first.ParentRefs[0].ParentField, QStringLiteral("caseguid"));
    EXPECT_TRUE(first.ParentRefs[0].Quoted);
    EXPECT_EQ(first.ParentRefs[1].Marker, 3);
    EXPECT_EQ(first.ParentRefs[1].ParentField, QStringLiteral("caseid"));
    EXPECT_FALSE(first.ParentRefs[1].Quoted);

    // The name is found in any letter case. Markers start again at $1 in every statement, so the
    // numbers of the first child say nothing about this one.
    const PdaeFunctionCall::CompiledStatement second = call.GetStatement(QStringLiteral("CSQL"), 2);
    EXPECT_EQ(second.Statement.text, QStringLiteral("SELECT * FROM fees WHERE caseid = $1 AND n = $2"));
    EXPECT_EQ(second.Statement.values, QVariantList({QVariant(), QVariant(qint64(2))}));
    ASSERT_EQ(second.ParentRefs.size(), 1);
    EXPECT_EQ(second.ParentRefs[0].Marker, 1);

    const PdaeFunctionCall::CompiledStatement parent = call.GetStatement(QStringLiteral("sql"));
    EXPECT_EQ(parent.Statement.text, QStringLiteral("SELECT caseguid, caseid FROM cases WHERE kind = $1"));
    EXPECT_TRUE(parent.ParentRefs.isEmpty());
}

// Without declared parameters no text between percent signs is a placeholder, so the pattern '%n%'
// reaches the database unchanged and with nothing bound.
TEST(clsPdaeFunctionDef, DefinitionWithoutParametersCompilesWithoutReplacing)
{
    clsPdaeFunctionDef def;
    ASSERT_TRUE(def.Parse(QStringLiteral("<functiondef name='pco.all'><function name='public.getdata'>"
                                         "<param name='sql'>SELECT * FROM t WHERE n LIKE '%n%'</param>"
                                         "</function></functiondef>")));
    EXPECT_EQ(def.ParamCount(), 0);
    PdaeFunctionCall call;
    fillCall(call, QStringLiteral("pco.all"), {});
    ASSERT_TRUE(def.CompileFunction(call));
    EXPECT_EQ(call.GetStatement(QStringLiteral("sql")).Statement.text, QStringLiteral("SELECT * FROM t WHERE n LIKE '%n%'"));
    EXPECT_TRUE(call.GetStatement(QStringLiteral("sql")).Statement.values.isEmpty());

    // A definition that was never parsed has an empty name. The comparison of names refuses the
    // call, and the message shows the empty name in quotes.
    clsPdaeFunctionDef empty;
    PdaeFunctionCall other;
    fillCall(other, QStringLiteral("pco.all"), {});
    EXPECT_FALSE(empty.CompileFunction(other));
    EXPECT_EQ(empty.GetLastError(), QStringLiteral("clsPdaeXmlFunction:Compile error: function name not match - \"\" "
                                                   "and \"pco.all\".(ERR#: -1)"));
}

// plan="generic" marks every statement the definition compiles: planned once for any values.
TEST(clsPdaeFunctionDef, APlanMarkReachesTheCompiledStatements)
{
    struct Row
    {
        const char *name;
        const char *attribute;
        const char *params;
        bool generic;
    };
    // Only the value "generic" sets the mark. Another value is no error: the definition loads and
    // is treated as unmarked. In the second row nothing is declared, so '%n%' is an ordinary
    // string, and the mark must reach a statement without values too.
    const Row rows[] = {
        {"marked, with a value", " plan='generic'", "<param name='n' type='text'/>", true},
        {"marked, without values", " plan='generic'", "", true},
        {"not marked", "", "<param name='n' type='text'/>", false},
        {"another mark", " plan='custom'", "<param name='n' type='text'/>", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clsPdaeFunctionDef def;
        // Both texts are passed to a single arg call and put in together. The '%n%' of the
        // statement is left alone, since QString replaces only a percent sign followed by a
        // number.
        ASSERT_TRUE(def.Parse(QStringLiteral("<functiondef name='pco.one'%1><paramdef>%2</paramdef>"
                                             "<function name='public.getdata'>"
                                             "<param name='sql'>SELECT * FROM t WHERE n = '%n%'</param>"
                                             "</function></functiondef>")
                                  .arg(QLatin1String(row.attribute), QLatin1String(row.params))))
            << def.GetLastError().toStdString();
        EXPECT_EQ(def.GenericPlan(), row.generic);
        PdaeFunctionCall call;
        // An empty params text declares nothing, and the call then gives no argument either;
        // otherwise it has to give "n", because a missing declared parameter would stop the
        // compile.
        fillCall(call, QStringLiteral("pco.one"),
                 *row.params ? std::vector<Value>{{QStringLiteral("n"), QStringLiteral("1")}} : std::vector<Value>{});
        ASSERT_TRUE(def.CompileFunction(call)) << def.GetLastError().toStdString();
        EXPECT_EQ(call.GetStatement(QStringLiteral("sql")).Statement.genericPlan, row.generic);
    }
}

} // namespace

// A body chosen by a parameter's value: the first whose value matches exactly, the plain body for
// anything else; compiling the same definition again gives the same statements.
TEST(clsPdaeFunctionDef, BodyIsChosenByAParametersValue)
{
    clsPdaeFunctionDef def;
    // The bodies overlap on purpose: two of them want "2", and the earlier one must win, so
    // "never" may not turn up in any result. The when attribute written "KIND" still finds the
    // parameter "kind". The last body has no condition and takes every other value.
    ASSERT_TRUE(def.Parse(QStringLiteral(
        "<functiondef name='pco.check'><paramdef><param name='kind' type='text'/><param name='id' type='text'/>"
        "</paramdef>"
        "<function name='public.getdata' when='kind' is='1'><param name='sql'>SELECT 'case' FROM cases "
        "WHERE guid = '%id%'</param></function>"
        "<function name='public.getdata' when='KIND' is='2'><param name='sql'>SELECT 'contact' FROM contacts "
        "WHERE guid = '%id%' AND kind = '%kind%'</param></function>"
        "<function name='public.getdata' when='kind' is='2'><param name='sql'>SELECT 'never'</param></function>"
        "<function name='public.getdata'><param name='sql'>SELECT 'other', '%kind%'</param></function>"
        "</functiondef>")))
        << def.GetLastError().toStdString();
    // FunctionBody gives the plain body, not the first one in the XML, as all those before it
    // carry a condition.
    EXPECT_EQ(def.FunctionBody(), QStringLiteral("<function name=\"public.getdata\"><param name=\"sql\">"
                                                 "SELECT 'other', '%kind%'</param></function>"));
    struct Case
    {
        const char *name;
        QString kind;
        QString text;
        QVariantList values;
    };
    // The match is on text: "01" is not "1" and falls to the plain body, and so does the empty
    // value. Only placeholders of the chosen body are bound, so "kind" is missing from the values
    // of the first body although it did the choosing. The first row is repeated at the end to show
    // that the choices in between left nothing behind in the definition.
    const std::vector<Case> cases = {
        {"first", "1", "SELECT 'case' FROM cases WHERE guid = $1", {QStringLiteral("G")}},
        {"second", "2", "SELECT 'contact' FROM contacts WHERE guid = $1 AND kind = $2",
         {QStringLiteral("G"), QStringLiteral("2")}},
        {"exactly, not as a number", "01", "SELECT 'other', $1", {QStringLiteral("01")}},
        {"empty", "", "SELECT 'other', $1", {QString()}},
        {"first again", "1", "SELECT 'case' FROM cases WHERE guid = $1", {QStringLiteral("G")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeFunctionCall call;
        fillCall(call, QStringLiteral("PCO.Check"), {{"kind", c.kind}, {"id", "G"}});
        ASSERT_TRUE(def.CompileFunction(call)) << def.GetLastError().toStdString();
        EXPECT_EQ(call.FunctionName(), QStringLiteral("public.getdata"));
        const PdaeFunctionCall::CompiledStatement compiled = call.GetStatement(QStringLiteral("sql"));
        EXPECT_EQ(compiled.Statement.text, c.text);
        EXPECT_EQ(compiled.Statement.values, c.values);
    }
}

TEST(clsPdaeFunctionDef, ChosenBodiesAreCheckedOnLoad)
{
    // "kind" is the only declared parameter, so "other" in a when attribute names nothing.
    const QString params = QStringLiteral("<paramdef><param name='kind' type='text'/></paramdef>");
    const QString plain = QStringLiteral("<function name='public.getdata'><param name='sql'>SELECT 1</param></function>");
    struct Case
    {
        const char *name;
        QString bodies;
        QString message;
    };
    // A plain body is required, so a value that matches no condition still finds a body. All
    // bodies have to call the same built-in function, which lets FunctionBase give one answer
    // before any call is seen. The last row shows that statements of a chosen body are checked on
    // load as well: in 'a%kind%' the placeholder is only a part of the literal.
    const std::vector<Case> cases = {
        {"undeclared parameter",
         "<function name='public.getdata' when='other' is='1'><param name='sql'>SELECT 2</param></function>" + plain,
         "Invalid function body - \"when\" names no parameter of the function: \"other\"."},
        {"no value", "<function name='public.getdata' when='kind'><param name='sql'>SELECT 2</param></function>" + plain,
         "Invalid function body - \"when\" without \"is\"."},
        {"value without parameter",
         "<function name='public.getdata' is='1'><param name='sql'>SELECT 2</param></function>" + plain,
         "Invalid function body - \"is\" without \"when\"."},
        {"another built-in",
         "<function name='public.executesql' when='kind' is='1'><param name='sql'>SELECT 2</param></function>" + plain,
         "Invalid function body - every body calls the same built-in function: \"public.executesql\" and "
         "\"public.getdata\"."},
        {"only chosen bodies",
         "<function name='public.getdata' when='kind' is='1'><param name='sql'>SELECT 2</param></function>",
         "No function body defined."},
        {"a chosen statement that cannot bind",
         "<function name='public.getdata' when='kind' is='1'><param name='sql'>SELECT 'a%kind%'</param></function>"
             + plain,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPdaeFunctionDef def;
        EXPECT_FALSE(def.Parse(QStringLiteral("<functiondef name='pco.check'>") + params + c.bodies
                               + QStringLiteral("</functiondef>")));
        // An empty message means that only the refusal matters in that row; the wording for such
        // placeholders is covered by the test of statement placements.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(def.GetLastError(),
                      QStringLiteral("clsPdaeXmlFunction:") + c.message + QStringLiteral("(ERR#: -1)"));
        }
        // The name "pco.check" is valid in every row, so finding it empty shows that an error in
        // any of the bodies discards the whole definition.
        EXPECT_TRUE(def.FunctionName().isEmpty());
        EXPECT_TRUE(def.FunctionBase().isEmpty());
    }
}
