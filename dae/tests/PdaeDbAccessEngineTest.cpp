// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeDbAccessEngineTestSupport.h"
#include "PdaeModuleDataAccess.h"

#include "PcuGeneralItems.h"
#include "PelkError.h"

#include <functional>
#include <vector>

using namespace enginetest;

namespace {

// Adds nothing to EngineTest and exists to give these tests a suite of their own. They rely on the
// fixture's starting rows: case 1 (Lee, 5 hours), case 2 (O'Neil, no hours) and three parties.
// Many also change rows or definitions, so the numbers they expect follow from the order of steps
// inside the test.
class PdaeDbAccessEngineTest : public EngineTest
{
};

TEST_P(PdaeDbAccessEngineTest, RunFunctionRunsADefinedFunctionUnderTheCallsGuid)
{
    // callXml puts the guid G1 on a call when none is given, which is the name the entries are
    // looked up by here and in the tests below.
    const QString result = run(callXml(QStringLiteral("case.get"), {{"id", QStringLiteral("1")}}));
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:data")}));
    // Row 0 of an entry describes the columns and their types; the records follow from row 1.
    EXPECT_EQ(rowsOf(result, QStringLiteral("G1")),
              QStringList({QStringLiteral("0|id=integer|title=text|hours=integer"),
                           QStringLiteral("1|id=1|title=Lee|hours=5")}));
    // Success leaves the error empty, so a caller can read it after a call without clearing it
    // first.
    EXPECT_EQ(m_engine.GetLastError(), QString());
    // The root of a single call's result carries no attributes.
    EXPECT_TRUE(result.startsWith(QStringLiteral("<result>"))) << result.toStdString();
    // Called again, its statement then kept prepared, the call gives the same text.
    for (int again = 0; again < 2; ++again)
        EXPECT_EQ(run(callXml(QStringLiteral("case.get"), {{"id", QStringLiteral("1")}})), result);
}

TEST_P(PdaeDbAccessEngineTest, RunFunctionWithoutGuidGivesEntriesWithEmptyGuid)
{
    // Written by hand because callXml would add a guid. entriesOf prints guid and kind with a
    // colon between, so an empty guid leaves ":data".
    const QString result = run(QStringLiteral("<function name='case.list'/>"));
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral(":data")}));
}

TEST_P(PdaeDbAccessEngineTest, RunFunctionAnswersTrueWithAnErrorEntryWhenTheDatabaseWorkFails)
{
    QString result;
    // The answer says whether the call could be run, not whether its statement worked. A caller
    // who looks at the answer alone would take this failure for success.
    ASSERT_TRUE(m_engine.RunFunction(callXml(QStringLiteral("case.broken"), {}), result));
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:error")}));
    const QStringList error = errorOf(result, QStringLiteral("G1")).split(u'|');
    // An ASSERT because the checks below index into the list.
    ASSERT_EQ(error.size(), 3);
    // Only "not 0" is asked of the number, and only the table's name of the message, so the check
    // does not depend on how a backend numbers or words its errors.
    EXPECT_NE(error[0], QStringLiteral("0"));
    EXPECT_TRUE(error[1].startsWith(QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:"))) << error[1].toStdString();
    EXPECT_TRUE(error[1].contains(QStringLiteral("no_such_table"))) << error[1].toStdString();
    // The engine's error holder holds the same failure.
    EXPECT_TRUE(m_engine.GetLastError().startsWith(error[1] + QStringLiteral("(ERR#: ")));

    // The Simple member fails for the same function, the description prefixed once more.
    QString data = QStringLiteral("stale");
    // A Simple member has no entry in which to report the failure, so it answers false and empties
    // data.
    EXPECT_FALSE(m_engine.SimpleGetDataItem(QStringLiteral("case.broken"), nullptr, data));
    EXPECT_EQ(data, QString());
    EXPECT_TRUE(m_engine.GetLastError().startsWith(QStringLiteral("PdaeDbAccessEngine:PdaeDbAccessEngine:clsPdaeDAECore:")))
        << m_engine.GetLastError().toStdString();
}

TEST_P(PdaeDbAccessEngineTest, OutsideCallersCannotNameABuiltInFunction)
{
    // Three spellings of letter case, since function names are matched without regard to it. The
    // message repeats the name as the caller wrote it.
    for (const QString &name : {QStringLiteral("public.getdata"), QStringLiteral("PUBLIC.GETDATA"),
                                QStringLiteral("Public.ExecuteSql")}) {
        SCOPED_TRACE(name.toStdString());
        QString result = QStringLiteral("stale");
        // The statement would empty parties if it ran, so the count after the loop tells whether
        // any attempt got through.
        EXPECT_FALSE(m_engine.RunFunction(callXml(name, {{"sql", QStringLiteral("DELETE FROM parties")}}), result));
        EXPECT_EQ(result, QString());
        EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:内置函数不能直接调用：")
                                               + name + QStringLiteral("。(ERR#: -1)"));

        // The Simple members take their parameters as items instead of XML, which makes this a
        // second way in that needs the same refusal.
        PcuGeneralItems params;
        params.Add(QStringLiteral("sql"), QStringLiteral("DELETE FROM parties"));
        EXPECT_FALSE(m_engine.SimpleExecuteSQL(name, &params));
        EXPECT_TRUE(m_engine.GetLastError().contains(QStringLiteral("内置函数不能直接调用")));

        // The third way in: a transaction that holds the call.
        EXPECT_FALSE(m_engine.RunTransaction(transactionXml({callXml(name, {{"sql", QStringLiteral("DELETE FROM "
                                                                                                     "parties")}})}),
                                             result));
        EXPECT_TRUE(m_engine.GetLastError().contains(QStringLiteral("内置函数不能直接调用")));
    }
    // Still three rows after nine attempts, three names by three ways.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM parties")), QStringList({QStringLiteral("3")}));
}

TEST_P(PdaeDbAccessEngineTest, CallersCannotReplaceAStatementOrFileTheDefinitionDoesNotDeclare)
{
    struct Case
    {
        const char *name;
        const char *value;
    };
    // Names that belong to the built-in functions. "SQL " differs from "sql" by letter case and a
    // trailing space and is still recognised.
    const Case cases[] = {
        {"sql", "DELETE FROM parties"}, {"SQL ", "DELETE FROM parties"}, {"csql", "SELECT 1"},
        {"sqlcount", "SELECT 1"},       {"filename", "/tmp/x"},          {"datafolder", "/tmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        EXPECT_FALSE(m_engine.RunFunction(
            callXml(QStringLiteral("case.list"), {{c.name, QString::fromUtf8(c.value)}}), result));
        // The name is trimmed but keeps its letter case, so "SQL " is reported as "SQL".
        EXPECT_EQ(m_engine.GetLastError(),
                  QStringLiteral("PdaeDbAccessEngine:clsPdaeXmlFunctionLibrary:clsPdaeXmlFunction:Compile error: "
                                 "Parameter not allowed - \"")
                      + QString::fromUtf8(c.name).trimmed()
                      + QStringLiteral("\" is an input of the built-in function, not a parameter of this "
                                       "function.(ERR#: -1)"));
    }
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM parties")), QStringList({QStringLiteral("3")}));

    // A definition that declares the input takes it as its parameter.
    const QString file = database().folder() + QStringLiteral("/cases.xml");
    // The same name, filename, was refused for case.list above. What counts is whether the called
    // definition declares it, not the name itself.
    const QString result = run(callXml(QStringLiteral("case.tofile"), {{"filename", file}}));
    // The entry is of the kind "file" instead of "data", as the records went into the file.
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:file")}));
    EXPECT_TRUE(QFile::exists(file));
}

// Names are ASCII identifiers compared by ASCII case only: Unicode folding would make "\u017Fql" the
// statement "sql" in one place and an unknown parameter in another, and the caller's text would run.
TEST_P(PdaeDbAccessEngineTest, HostileNamesAreRefusedInCallsAndTransactions)
{
    // The ending shared by the four messages about names: parameter, function, data block and
    // column each have a beginning of their own.
    const QString rule = QStringLiteral("（名称只能由 ASCII 字母、数字、“_”和“.”组成）。");
    const QString hostile = QStringLiteral("DELETE FROM parties");
    struct Case
    {
        const char *label;
        QString call;
        QString error;
    };
    // "SQL" is the odd one out: as plain ASCII it passes the naming rule and is refused later, as
    // an input of the built-in function. A trailing newline is not forgiven the way the trailing
    // space in the test above is, and makes the name invalid.
    const Case cases[] = {
        {"long s statement", callXml(QStringLiteral("case.list"), {{"\u017Fql", hostile}}),
         "参数名称无效：\"\u017Fql\"" + rule},
        {"upper-case statement", callXml(QStringLiteral("case.list"), {{"SQL", hostile}}),
         QStringLiteral("Parameter not allowed - \"SQL\" is an input of the built-in function")},
        {"long s count statement", callXml(QStringLiteral("case.list"), {{"\u017Fqlcount", hostile}}),
         "参数名称无效：\"\u017Fqlcount\"" + rule},
        {"statement with a trailing newline", callXml(QStringLiteral("case.list"), {{"sql\n", hostile}}),
         "参数名称无效：\"sql\n\"" + rule},
        {"long s function name", callXml(QStringLiteral("ca\u017Fe.list"), {}),
         "函数名称无效：\"ca\u017Fe.list\"" + rule},
        {"chinese function name", callXml(QStringLiteral("\u6848\u4EF6.list"), {}),
         "函数名称无效：\"\u6848\u4EF6.list\"" + rule},
        {"chinese block", callXml(QStringLiteral("case.add"), {}, {{"\u6570\u636E", {{"id", QStringLiteral("3")}}}}),
         "数据参数名称无效：\"\u6570\u636E\"" + rule},
        {"chinese column", callXml(QStringLiteral("case.add"), {}, {{"data", {{"\u540D", QStringLiteral("3")}}}}),
         "列名称无效：\"\u540D\"" + rule},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QString result = QStringLiteral("stale");
        EXPECT_FALSE(m_engine.RunFunction(c.call, result));
        EXPECT_EQ(result, QString());
        // contains() leaves the class prefixes at the front of the message out of the comparison.
        EXPECT_TRUE(m_engine.GetLastError().contains(c.error)) << m_engine.GetLastError().toStdString();

        // Built by hand: the transaction class reads its calls back, and would refuse the call itself.
        const QString trans = QStringLiteral("<transaction name='save' guid='T1'>") + c.call
                              + QStringLiteral("</transaction>");
        // The name is refused with the same message when the call comes inside a transaction.
        EXPECT_FALSE(m_engine.RunTransaction(trans, result));
        EXPECT_TRUE(m_engine.GetLastError().contains(c.error)) << m_engine.GetLastError().toStdString();
    }

    // Items are not read from XML, so the name takes another way into the engine and has to meet
    // the same rule there.
    PcuGeneralItems params;
    params.Add(QStringLiteral("\u017Fql"), hostile);
    EXPECT_FALSE(m_engine.SimpleExecuteSQL(QStringLiteral("case.list"), &params));
    EXPECT_TRUE(m_engine.GetLastError().contains(cases[0].error)) << m_engine.GetLastError().toStdString();

    // The counts show that none of the DELETE texts ran and that the case.add calls with invalid
    // names stored no third case.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM parties")), QStringList({QStringLiteral("3")}));
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM cases")), QStringList({QStringLiteral("2")}));
    // The refused transactions have to be closed again as well, not only answered with false.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(PdaeDbAccessEngineTest, RunFunctionReportsUnreadableAndUncompilableCalls)
{
    struct Case
    {
        const char *label;
        QString xml;
        QString error;
    };
    // The prefixes show how far each call came: the first fails while its XML is read, the second
    // when the library looks up the name, the last two when the parameters are fitted to the
    // definition. The value "2.5" is refused, not cut down to 2.
    const Case cases[] = {
        {"not XML", QStringLiteral("<function"), QStringLiteral("PdaeDbAccessEngine:PdaeFunctionCall:Failed to load Xml Param.")},
        {"not defined", callXml(QStringLiteral("case.nothing"), {}),
         QStringLiteral("PdaeDbAccessEngine:clsPdaeXmlFunctionLibrary:Function not found - case.nothing.")},
        {"parameter missing", callXml(QStringLiteral("case.get"), {}),
         QStringLiteral("PdaeDbAccessEngine:clsPdaeXmlFunctionLibrary:clsPdaeXmlFunction:Compile error: No value "
                        "provided for defined parameter - \"id\".")},
        {"wrong type", callXml(QStringLiteral("case.get"), {{"id", QStringLiteral("2.5")}}),
         QStringLiteral("PdaeDbAccessEngine:clsPdaeXmlFunctionLibrary:clsPdaeXmlFunction:Compile error: Invalid data "
                        "type for provided parameter value - \"id\"(required a case id.)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QString result = QStringLiteral("stale");
        // False for all four, unlike case.broken, whose statement reaches the database and is
        // answered with true and an error entry.
        EXPECT_FALSE(m_engine.RunFunction(c.xml, result));
        EXPECT_EQ(result, QString());
        EXPECT_EQ(m_engine.GetLastError(), c.error + QStringLiteral("(ERR#: -1)"));
    }
}

TEST_P(PdaeDbAccessEngineTest, TextValuesAreBoundNeverSpliced)
{
    // Pasted between quotes this would read title = 'x' OR '1'='1' and return both cases. Bound as
    // a value it is one odd title that no row has, so only the header row comes back.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    EXPECT_EQ(rowsOf(run(callXml(QStringLiteral("case.find"), {{"title", hostile}})), QStringLiteral("G1")),
              QStringList({QStringLiteral("0|id=integer|title=text")}));
    // The quote in the name needs no doubling by the caller and matches the stored title as it is.
    EXPECT_EQ(rowsOf(run(callXml(QStringLiteral("case.find"), {{"title", QStringLiteral("O'Neil")}})), QStringLiteral("G1")),
              QStringList({QStringLiteral("0|id=integer|title=text"), QStringLiteral("1|id=2|title=O'Neil")}));
}

// Transactions.

TEST_P(PdaeDbAccessEngineTest, TransactionCommitsEveryCallAndMergesTheirEntries)
{
    QString result;
    // The second and third call work on case 3, which exists only through the first, so the calls
    // have to run in the order given and see each other's uncommitted changes.
    ASSERT_TRUE(m_engine.RunTransaction(
        transactionXml({callXml(QStringLiteral("case.add"), {},
                                {{"data", {{"id", QStringLiteral("3")}, {"title", QStringLiteral("Chen")}}}},
                                QStringLiteral("C1")),
                        callXml(QStringLiteral("case.update"), {{"id", QStringLiteral("3")}},
                                {{"data", {{"hours", QStringLiteral("7")}}}}, QStringLiteral("C2")),
                        callXml(QStringLiteral("case.get"), {{"id", QStringLiteral("3")}}, {}, QStringLiteral("C3"))}),
        result))
        << m_engine.GetLastError().toStdString();
    // The guid and name come from the transaction; the result of a single call has a bare root
    // element.
    EXPECT_TRUE(result.startsWith(QStringLiteral("<result guid=\"T1\" name=\"save\">"))) << result.toStdString();
    // A write answers with an info entry and a read with a data entry, each under the guid of its
    // own call and in the order of the calls.
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("C1:info"), QStringLiteral("C2:info"),
                                              QStringLiteral("C3:data")}));
    EXPECT_EQ(rowsOf(result, QStringLiteral("C3")),
              QStringList({QStringLiteral("0|id=integer|title=text|hours=integer"),
                           QStringLiteral("1|id=3|title=Chen|hours=7")}));
    // Read again outside the transaction, since the entry of C3 alone would look the same if the
    // changes had then been rolled back.
    EXPECT_EQ(query(QStringLiteral("SELECT id, title, hours FROM cases WHERE id = 3")),
              QStringList({QStringLiteral("3,Chen,7")}));
    // A commit has to bring the depth back to 0 just as a rollback does.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(PdaeDbAccessEngineTest, TransactionWhoseSecondOfThreeCallsFailsLeavesNothingCommitted)
{
    QString result;
    // The failing call stands in the middle so that both sides can be checked: C1 has done its
    // work and must lose it, and C3 must leave no trace.
    EXPECT_FALSE(m_engine.RunTransaction(
        transactionXml({callXml(QStringLiteral("case.add"), {},
                                {{"data", {{"id", QStringLiteral("3")}, {"title", QStringLiteral("Chen")}}}},
                                QStringLiteral("C1")),
                        callXml(QStringLiteral("case.broken"), {}, {}, QStringLiteral("C2")),
                        callXml(QStringLiteral("case.delete"), {{"id", QStringLiteral("1")}}, {}, QStringLiteral("C3"))}),
        result));
    // Only the failing call's error entry, under the transaction's guid and name.
    EXPECT_TRUE(result.startsWith(QStringLiteral("<result guid=\"T1\" name=\"save\">"))) << result.toStdString();
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("C2:error")}));
    // The rollback does not overwrite the error that caused it.
    EXPECT_TRUE(m_engine.GetLastError().contains(QStringLiteral("no_such_table")));
    // No id 3 means the work of C1 was undone, and id 1 still there means the delete of C3 had no
    // effect.
    EXPECT_EQ(query(QStringLiteral("SELECT id FROM cases ORDER BY id")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(PdaeDbAccessEngineTest, TransactionFailingToCompileRollsBackWithTheEmptyCallResult)
{
    QString result;
    EXPECT_FALSE(m_engine.RunTransaction(
        transactionXml({callXml(QStringLiteral("case.delete"), {{"id", QStringLiteral("1")}}, {}, QStringLiteral("C1")),
                        callXml(QStringLiteral("case.nothing"), {}, {}, QStringLiteral("C2"))}),
        result));
    // No error entry this time, because C2 failed before it had a statement to run. The reason is
    // found in GetLastError alone.
    EXPECT_EQ(result, QStringLiteral("<result guid=\"T1\" name=\"save\"/>"));
    EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:clsPdaeXmlFunctionLibrary:Function not "
                                                      "found - case.nothing.(ERR#: -1)"));
    // Case 1, named by the delete of C1, is still counted.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM cases")), QStringList({QStringLiteral("2")}));
}

TEST_P(PdaeDbAccessEngineTest, EmptyAndUnreadableTransactions)
{
    QString result;
    ASSERT_TRUE(m_engine.RunTransaction(transactionXml({}), result)) << m_engine.GetLastError().toStdString();
    // The same text that a transaction gives when one of its calls does not compile. A caller has
    // to go by the answer, true here and false there, not by the result.
    EXPECT_EQ(result, QStringLiteral("<result guid=\"T1\" name=\"save\"/>"));

    result = QStringLiteral("stale");
    EXPECT_FALSE(m_engine.RunTransaction(QStringLiteral("<transaction"), result));
    // Without readable XML there is no guid or name to put on a result, so it is empty altogether.
    EXPECT_EQ(result, QString());
    EXPECT_EQ(m_engine.GetLastError(),
              QStringLiteral("PdaeDbAccessEngine:PdaeTransactionCall:Failed to load Xml Transaction.(ERR#: -1)"));
}

// Every call is told by the name its caller gives, through every member, a failing one included,
// until the listener is removed.
TEST_P(PdaeDbAccessEngineTest, TheCallListenerHearsEveryFunctionByItsCallersName)
{
    QStringList heard;
    // The listener writes into a local list by reference, so it has to be removed before the list
    // is gone.
    m_engine.SetCallListener([&heard](const QString &sName) { heard << sName; });
    run(callXml(QStringLiteral("case.get"), {{"id", QStringLiteral("1")}}));
    QString result;
    // The answer is left unused because case.broken makes the transaction fail; what matters is
    // that both its calls are heard.
    m_engine.RunTransaction(
        transactionXml({callXml(QStringLiteral("case.update"), {{"id", QStringLiteral("1")}},
                                {{"data", {{"hours", QStringLiteral("6")}}}}, QStringLiteral("C1")),
                        callXml(QStringLiteral("case.broken"), {}, {}, QStringLiteral("C2"))}),
        result);
    PcuGeneralItems params;
    params.Add(QStringLiteral("id"), QStringLiteral("2"));
    QString data;
    // Spelled differently on purpose: the lookup ignores letter case, yet the listener is given
    // the caller's spelling.
    EXPECT_TRUE(m_engine.SimpleGetDataItem(QStringLiteral("Case.Get"), &params, data));
    EXPECT_TRUE(m_engine.SimpleDeleteDataItem(QStringLiteral("case.delete"), &params));
    EXPECT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("case.count"), nullptr));
    // Six names: one from the single call, two from the transaction and three from the Simple
    // members. The transaction's own name, "save", is not among them.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("case.get"), QStringLiteral("case.update"), QStringLiteral("case.broken"),
                                  QStringLiteral("Case.Get"), QStringLiteral("case.delete"), QStringLiteral("case.count")}));

    // An empty function takes the listener away.
    m_engine.SetCallListener({});
    run(callXml(QStringLiteral("case.get"), {{"id", QStringLiteral("1")}}));
    // The call just made was not heard, or there would be seven.
    EXPECT_EQ(heard.size(), 6);
}

// The read listener hears each read with the statement it runs, by which the same rows can be read
// again beside the engine; writes are not reads.
TEST_P(PdaeDbAccessEngineTest, TheReadListenerHearsEachReadWithItsStatement)
{
    // Keeps copies, because the listener gets its arguments by reference.
    std::vector<std::pair<QString, pelk::db::Statement>> heard;
    m_engine.SetReadListener([&heard](const QString &sName, const pelk::db::Statement &cRead) {
        heard.emplace_back(sName, cRead);
    });
    run(callXml(QStringLiteral("case.find"), {{"title", QStringLiteral("Lee")}}));
    PcuGeneralItems params;
    params.Add(QStringLiteral("id"), QStringLiteral("1"));
    EXPECT_TRUE(m_engine.SimpleDeleteDataItem(QStringLiteral("case.delete"), &params));
    m_engine.SetReadListener({});
    run(callXml(QStringLiteral("case.list"), {}));

    // One entry out of three calls: the delete is no read, and case.list ran after the listener
    // was removed. An ASSERT, since heard[0] is used next.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, QStringLiteral("case.find"));
    // Compared only up to the equals sign, because what follows depends on whether the value is
    // bound or written into the text.
    EXPECT_TRUE(heard[0].second.text.startsWith(QStringLiteral("SELECT id, title FROM cases WHERE title = ")))
        << heard[0].second.text.toStdString();
    // Either form will do: a value kept beside the text, or a quoted literal in it. In both the
    // statement holds all that is needed to run it again.
    EXPECT_TRUE(heard[0].second.values.contains(QVariant(QStringLiteral("Lee"))) ||
                heard[0].second.text.contains(QStringLiteral("'Lee'")))
        << heard[0].second.text.toStdString();
}

// The Simple members.

TEST_P(PdaeDbAccessEngineTest, SimpleGetDataItemGivesTheEntryOrItsFirstRecord)
{
    PcuGeneralItems params;
    // The spaces around the number are accepted, and the read still finds case 1.
    params.Add(QStringLiteral("id"), QStringLiteral(" 1 "));
    QString data;
    ASSERT_TRUE(m_engine.SimpleGetDataItem(QStringLiteral("case.get"), &params, data))
        << m_engine.GetLastError().toStdString();
    // The value of the guid is not checked, as a caller of a Simple member gives none to compare
    // with.
    EXPECT_TRUE(data.startsWith(QStringLiteral("<data guid=\""))) << data.toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("<row index=\"1\"><col name=\"id\" value=\"1\"/>"))) << data.toStdString();

    // With the last argument true the caller gets the bare record, without the entry around it and
    // without the row's index. SimpleExecuteSQL differs here and keeps the index.
    ASSERT_TRUE(m_engine.SimpleGetDataItem(QStringLiteral("case.get"), &params, data, true));
    EXPECT_EQ(data, QStringLiteral("<row><col name=\"id\" value=\"1\"/><col name=\"title\" value=\"Lee\"/>"
                                   "<col name=\"hours\" value=\"5\"/></row>"));

    // No record: true and empty, either way.
    params.Item(1)->SetValue(QStringLiteral("99"));
    // True with empty data means that nothing matched, false that the read failed, so a caller
    // needs both to tell the two apart.
    for (const bool firstRow : {false, true}) {
        data = QStringLiteral("stale");
        EXPECT_TRUE(m_engine.SimpleGetDataItem(QStringLiteral("case.get"), &params, data, firstRow));
        EXPECT_EQ(data, QString());
    }
}

// Reads a module hands ahead answer as the same reads answer without: with nothing between, and
// after a change made between the hand-over and the reads, through the engine or beside it.
TEST_P(PdaeDbAccessEngineTest, ReadsHandedAheadAnswerAsTheReadsWould)
{
    // Works on the same engine as the fixture, so the listener set on m_engine below also hears
    // what goes through this object.
    PdaeModuleDataAccess access(&m_engine);
    const QString get = QStringLiteral("case.get");
    PcuGeneralItems params;
    params.Add(QStringLiteral("id"), QStringLiteral("1"));
    // The one read that the whole test repeats. It uses params by reference and returns the first
    // record as text, for comparison with the expected row.
    const auto read = [&] {
        QString row;
        EXPECT_TRUE(access.SimpleGetDataItem(get, &params, row, true)) << access.GetLastError().toStdString();
        return row;
    };
    // A server keeps a statement from its second run on.
    const QString before = read();
    read();
    // The listener hears each read when it runs, never the hand-over.
    QStringList heard;
    m_engine.SetCallListener([&](const QString &name) { heard << name; });
    // between runs after the hand-over and before the reads; shown is what the reads must then
    // answer, even if the answer handed ahead has become out of date.
    struct Row
    {
        const char *name;
        std::function<void()> between;
        QString shown; // the row the reads answer
    };
    // The rows build on one another: the hours of 1 set by the second and the title "Wu" set by
    // the third are still there in those after them, so they cannot be reordered or run alone. The
    // third change goes straight to the database, past the engine.
    const std::vector<Row> rows{
        {"nothing between", [] {}, before},
        {"a change through the engine",
         [&] { EXPECT_TRUE(access.SimpleExecuteSQL(QStringLiteral("case.touch"), &params)); },
         QStringLiteral("<row><col name=\"id\" value=\"1\"/><col name=\"title\" value=\"Lee\"/>"
                        "<col name=\"hours\" value=\"1\"/></row>")},
        {"a change beside it", [&] { db().execute(QStringLiteral("UPDATE cases SET title = 'Wu' WHERE id = 1")); },
         QStringLiteral("<row><col name=\"id\" value=\"1\"/><col name=\"title\" value=\"Wu\"/>"
                        "<col name=\"hours\" value=\"1\"/></row>")},
        {"another read first", [&] { query(QStringLiteral("SELECT COUNT(*) FROM cases")); },
         QStringLiteral("<row><col name=\"id\" value=\"1\"/><col name=\"title\" value=\"Wu\"/>"
                        "<col name=\"hours\" value=\"1\"/></row>")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        heard.clear();
        // The same read is handed over twice because two reads follow, and each of them has to be
        // answered.
        access.ReadAhead({get, get}, &params);
        EXPECT_EQ(heard, QStringList());
        row.between();
        // The change made through the engine is itself heard as a call, so the list is emptied
        // again before the reads are counted.
        heard.clear();
        EXPECT_EQ(read(), row.shown);
        EXPECT_EQ(read(), row.shown);
        // Each read is told once, as if nothing had been handed ahead.
        EXPECT_EQ(heard, QStringList({get, get}));
        EXPECT_EQ(access.GetLastError(), QString());
    }
}

TEST_P(PdaeDbAccessEngineTest, SimpleGetDataRowsHandsEachValueAsTheDataXmlHoldsIt)
{
    // Each kind of value, a long text before a short one and back in the same column, and the texts
    // the general way cleans; the bytes that are no UTF-8 and a NUL only where the backend holds them.
    db().execute(isSqlite() ? QStringLiteral("CREATE TABLE vals (id INTEGER PRIMARY KEY, t VARCHAR(200), i INTEGER, "
                                             "r DOUBLE, d DATETIME, g VARCHAR(38))")
                            : QStringLiteral("CREATE TABLE vals (id INTEGER PRIMARY KEY, t VARCHAR(200), i BIGINT, "
                                             "r DOUBLE PRECISION, d TIMESTAMP, g VARCHAR(38))"));
    // Turns character codes into an SQL expression, so that the database builds the control
    // characters itself. On SQLite the codes 9, 10 and 13 give "char(9) || char(10) || char(13)";
    // the other backend spells the function chr.
    const auto chars = [this](std::initializer_list<int> codes) {
        QStringList parts;
        for (const int code : codes)
            parts << (isSqlite() ? QStringLiteral("char(%1)") : QStringLiteral("chr(%1)")).arg(code);
        return parts.join(QStringLiteral(" || "));
    };
    // The bare SQL word. In quotes it would be stored as a text of four letters.
    const QString null = QStringLiteral("NULL");
    struct Value
    {
        const char *name;
        // Pasted into the INSERT as they stand, so a text has to bring its own quotes.
        QString t, i, r, d, g; // SQL expressions
        // Left null where no text is stated for the value; such a row is still compared with what
        // the data XML holds.
        QString expected;      // the text handed for t, where it is given
    };
    // The order matters twice. The text of 150 characters is followed by one of two, so anything
    // left over from the longer value would show, and the checks at the end address the first five
    // rows by position; new rows belong at the end. The smallest integer is written as a
    // subtraction because its digits without the sign do not fit in 64 bits.
    std::vector<Value> values{
        {"NULL everywhere", null, null, null, null, null, QString()},
        {"empty text, zeros", QStringLiteral("''"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("'2026-12-28 09:05:00'"), QStringLiteral("''"), QString()},
        {"a long text, the largest integer", QStringLiteral("'%1'").arg(QString(150, u'x')),
         QStringLiteral("9223372036854775807"), QStringLiteral("1.5"), QStringLiteral("'1999-01-31 23:59:59'"),
         QStringLiteral("'{0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d}'"), QString(150, u'x')},
        {"a short text after it, the smallest integer", QStringLiteral("'ab'"),
         QStringLiteral("-9223372036854775807 - 1"), QStringLiteral("-0.25"), QStringLiteral("'2000-02-29 00:00:00'"),
         QStringLiteral("'{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}'"), QStringLiteral("ab")},
        {"Chinese, a real with many digits", QStringLiteral("'张三 律师事务所（北京）'"), QStringLiteral("-1"),
         QStringLiteral("123456789.125"), null, QStringLiteral("'x'"), QStringLiteral("张三 律师事务所（北京）")},
        {"a character beyond the plane, marks of the markup", QStringLiteral("'😀 <a & \"b\"> ''c'''"),
         QStringLiteral("42"), QStringLiteral("1e-7"), null, null, QStringLiteral("😀 <a & \"b\"> 'c'")},
        {"tab and line ends", QStringLiteral("'a' || %1 || 'b'").arg(chars({9, 10, 13})), null, null, null, null,
         QStringLiteral("a\t\n\rb")},
        {"a control character", QStringLiteral("'a' || %1 || 'b'").arg(chars({1})), null, null, null, null, QString()},
        {"DEL", QStringLiteral("'a' || %1").arg(chars({127})), null, null, null, null, QString()},
        {"DEL and a control character inside runs of ASCII",
         QStringLiteral("'abcdefghij' || %1 || 'klmnopqrstuvwxyz' || %2 || 'ABCDEFGHIJKLMNOP'")
             .arg(chars({127}), chars({31})),
         null, null, null, null, QString()},
        {"printable ASCII at its ends", QStringLiteral("' !~~ !~~ !~~ !~~ !~~'"), null, null, null, null,
         QStringLiteral(" !~~ !~~ !~~ !~~ !~~")},
        {"a long text again", QStringLiteral("'%1'").arg(QString(120, u'中')), QStringLiteral("7"), QStringLiteral("2"),
         null, null, QString(120, u'中')},
    };
    if (isSqlite()) {
        values.push_back({"a byte that is no UTF-8", QStringLiteral("CAST(X'41FF42' AS TEXT)"), null, null, null, null,
                          QString()});
        // The bytes are A, NUL, B, NUL, and the text handed over ends before the first NUL,
        // leaving "A".
        values.push_back(
            {"a NUL inside", QStringLiteral("CAST(X'41004200' AS TEXT)"), null, null, null, null, QStringLiteral("A")});
    }
    qint32 id = 0;
    for (const Value &v : values) {
        // One arg() call with all the texts fills the markers in a single pass, so a percent sign
        // followed by a digit inside a value would not be taken for a marker. The ids count from 1
        // in the order of the list.
        db().execute(QStringLiteral("INSERT INTO vals (id, t, i, r, d, g) VALUES (%1, %2, %3, %4, %5, %6)")
                         .arg(QString::number(++id), v.t, v.i, v.r, v.d, v.g));
    }
    QString report;
    // The root element is functionlib here and lib in other tests; both load.
    ASSERT_TRUE(m_engine.LoadFunctionDefsXml(
        QStringLiteral("<functionlib><functiondef name='vals.list'><function name='public.getdata'>"
                       "<param name='sql'>SELECT id, t, i, r, d, g FROM vals ORDER BY id</param>"
                       "</function></functiondef></functionlib>"),
        report))
        << m_engine.GetLastError().toStdString();
    // The data XML of the ordinary call is the yardstick: the rows handed over one by one must
    // hold the same texts.
    QStringList expected = rowsOf(run(callXml(QStringLiteral("vals.list"), {})), QStringLiteral("G1"));
    // One more than the values because of the header row, which has no counterpart among the rows
    // handed over.
    ASSERT_EQ(expected.size(), qsizetype(values.size()) + 1);
    expected.removeFirst(); // the header row

    // Kept by the caller, and let go after each row as the data list does.
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "let go" : "kept");
        QStringList names;
        QList<QList<QString>> kept;
        QStringList handed;
        // The first callback gets the column names, which the second uses to label the values of
        // each row.
        const bool read = m_engine.SimpleGetDataRows(
            QStringLiteral("vals.list"), nullptr, [&](const QStringList &n) { names = n; },
            [&](QList<QString> &row) {
                // Builds the form rowsOf() gives, such as "2|id=2|t=", so that the two lists can
                // be compared directly.
                QString text = QString::number(handed.size() + 1);
                for (qsizetype c = 0; c < row.size(); ++c)
                    text += u'|' + names.value(c) + u'=' + row.at(c);
                handed << text;
                // The row comes as a reference that may be changed. Emptying its strings must not
                // disturb the rows still to come.
                if (letGo) {
                    for (QString &value : row)
                        value.clear();
                } else {
                    // The copies are looked at only after the last row, so a value that still
                    // pointed into a buffer reused by the read would have changed by then.
                    kept.append(row);
                }
            });
        ASSERT_TRUE(read) << m_engine.GetLastError().toStdString();
        EXPECT_EQ(names, QStringList({QStringLiteral("id"), QStringLiteral("t"), QStringLiteral("i"),
                                      QStringLiteral("r"), QStringLiteral("d"), QStringLiteral("g")}));
        // On the second round the texts were built before the strings were emptied, so the full
        // comparison holds for both rounds.
        EXPECT_EQ(handed, expected);
        // Nothing was kept on the round that lets go, so the checks below have no rows to look at.
        if (letGo)
            continue;
        ASSERT_EQ(kept.size(), qsizetype(values.size()));
        for (qsizetype n = 0; n < kept.size(); ++n) {
            SCOPED_TRACE(values[std::size_t(n)].name);
            // isNull() picks out the rows without a stated text. isEmpty() would also skip a row
            // whose expected text is deliberately empty.
            if (!values[std::size_t(n)].expected.isNull()) {
                EXPECT_EQ(kept.at(n).at(1), values[std::size_t(n)].expected);
            }
        }
        // mid(1) drops the id. An empty and a null QString compare as equal, so this asks for five
        // values without text and does not tell the two apart.
        EXPECT_EQ(kept.at(0).mid(1), QList<QString>(5));
        // A zero is handed over as "0", the real one included, and does not turn into an empty
        // text as NULL does.
        EXPECT_EQ(kept.at(1).mid(1), QList<QString>({QString(), QStringLiteral("0"), QStringLiteral("0"),
                                                     QStringLiteral("2026-12-28 09:05:00"), QString()}));
        // Both ends of the 64-bit range keep every digit, which a detour through a double would
        // not allow.
        EXPECT_EQ(kept.at(2).at(2), QStringLiteral("9223372036854775807"));
        EXPECT_EQ(kept.at(3).at(2), QStringLiteral("-9223372036854775808"));
        EXPECT_EQ(kept.at(3).at(3), QStringLiteral("-0.25"));
        // Texts in the form of a GUID keep their braces and their letter case, lower here and
        // upper in the row after it.
        EXPECT_EQ(kept.at(2).at(5), QStringLiteral("{0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d}"));
        EXPECT_EQ(kept.at(3).at(5), QStringLiteral("{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}"));
        EXPECT_EQ(kept.at(4).at(3), QStringLiteral("123456789.125"));
    }
}

TEST_P(PdaeDbAccessEngineTest, SimpleAddAndUpdateAreTheSameOperation)
{
    ASSERT_TRUE(m_engine.SimpleAddDataItem(QStringLiteral("case.add"), nullptr,
                                           QStringLiteral("<row><col name='id' value='3'/><col name='title' "
                                                          "value='Chen'/></row>")))
        << m_engine.GetLastError().toStdString();
    // The function decides what is done, so the updating member adds a record when it is given
    // case.add. The name of the root element does not matter, and a value may stand as the
    // column's text instead of its attribute.
    ASSERT_TRUE(m_engine.SimpleUpdateDataItem(QStringLiteral("case.add"), nullptr,
                                              QStringLiteral("<anything><col name='id' value='4'/><col name='title'>"
                                                             "Sun</col></anything>")))
        << m_engine.GetLastError().toStdString();
    // The ids above 2 leave out the fixture's own rows.
    EXPECT_EQ(query(QStringLiteral("SELECT id, title FROM cases WHERE id > 2 ORDER BY id")),
              QStringList({QStringLiteral("3,Chen"), QStringLiteral("4,Sun")}));

    // Unreadable data adds no block: the built-in fails for want of it.
    EXPECT_FALSE(m_engine.SimpleAddDataItem(QStringLiteral("case.add"), nullptr, QStringLiteral("<row")));
    EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:PdaeDbAccessEngine:clsPdaeDAECore:Invalid "
                                                      "data parametner to added.(ERR#: -1)"));
}

TEST_P(PdaeDbAccessEngineTest, SimpleDeleteAndExecuteSQL)
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("id"), QStringLiteral("2"));
    // Has to come first: the checks that follow count on case 1 being the only one left.
    ASSERT_TRUE(m_engine.SimpleDeleteDataItem(QStringLiteral("case.delete"), &params))
        << m_engine.GetLastError().toStdString();
    EXPECT_EQ(query(QStringLiteral("SELECT id FROM cases")), QStringList({QStringLiteral("1")}));

    // Without the out argument the function only runs.
    params.Item(1)->SetValue(QStringLiteral("1"));
    ASSERT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("case.touch"), &params));
    // One row, as case 2 was deleted above; its hours went from 5 to 1.
    EXPECT_EQ(query(QStringLiteral("SELECT hours FROM cases")), QStringList({QStringLiteral("1")}));

    // A statement without rows: the info entry.
    QString data;
    ASSERT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("case.touch"), &params, &data));
    // The guid in between is not known to the test, so the text is compared from its start and
    // from its end.
    EXPECT_TRUE(data.startsWith(QStringLiteral("<data guid=\""))) << data.toStdString();
    // The row of an info entry has the index 0, whereas records are counted from 1, as the next
    // check shows.
    EXPECT_TRUE(data.endsWith(QStringLiteral("type=\"info\"><row index=\"0\"><col name=\"return\" value=\"1\"/></row></data>")))
        << data.toStdString();

    // The first row keeps its index.
    ASSERT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("case.count"), nullptr, &data, true));
    EXPECT_EQ(data, QStringLiteral("<row index=\"1\"><col name=\"n\" value=\"1\"/></row>"));
}

// The definition library and the exporter registry through the engine.

TEST_P(PdaeDbAccessEngineTest, DefinitionMembersForwardToTheLibrary)
{
    // Written in upper case to show that the lookup ignores it.
    EXPECT_TRUE(m_engine.IsFunctionDefined(QStringLiteral("CASE.LIST")));
    // Removing a name that is not there is an error and not quietly accepted.
    EXPECT_FALSE(m_engine.RemoveFunctionDef(QStringLiteral("case.nothing")));
    EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:clsPdaeXmlFunctionLibrary:Specified "
                                                      "function not found - case.nothing.(ERR#: -1)"));
    // Allowed because this library was never sealed. The removal also decides how the load further
    // down is counted.
    EXPECT_TRUE(m_engine.RemoveFunctionDef(QStringLiteral("case.list")));
    // Success clears the message of the failed removal before it.
    EXPECT_EQ(m_engine.GetLastError(), QString());
    EXPECT_FALSE(m_engine.IsFunctionDefined(QStringLiteral("case.list")));

    QString report;
    EXPECT_FALSE(m_engine.LoadFunctionDefs(QStringLiteral("/no/such/file.xml"), report));
    EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:clsPdaeXmlFunctionLibrary:Specified function "
                                                      "definition file not found - /no/such/file.xml.(ERR#: -1)"));
    // The report is begun even when the file is missing, so a report with text in it is no sign
    // that something was loaded.
    EXPECT_TRUE(report.startsWith(QStringLiteral("Loading functions ...\r\n")));
    EXPECT_FALSE(m_engine.LoadFunctionDefsXml(QStringLiteral("<lib"), report));
    EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:clsPdaeXmlFunctionLibrary:Invalid format "
                                                      "for function definition stream.(ERR#: -1)"));
    ASSERT_TRUE(m_engine.LoadFunctionDefsXml(
        QStringLiteral("<lib><functiondef name='case.list'><function name='public.getdata'>"
                       "<param name='sql'>SELECT id FROM cases WHERE id = 2</param></function></functiondef></lib>"),
        report));
    // case.list counts as new and not as updated because it was removed above.
    EXPECT_EQ(report, QStringLiteral("Loading functions ...\r\n> case.list: Success. (0 parameters)\r\n"
                                     "1 functions loaded(0 failed, 1 new added and 0 updated).\r\n"));
    // The new statement is the one that runs: a single column and the row for case 2, nothing of
    // the earlier definition.
    EXPECT_EQ(rowsOf(run(callXml(QStringLiteral("case.list"), {})), QStringLiteral("G1")),
              QStringList({QStringLiteral("0|id=integer"), QStringLiteral("1|id=2")}));

    // Takes away the fixture's definitions as well as the one just loaded.
    m_engine.RemoveAllFunctionDefs();
    EXPECT_FALSE(m_engine.IsFunctionDefined(QStringLiteral("case.get")));
}

TEST_P(PdaeDbAccessEngineTest, ExporterRegistryMembers)
{
    EXPECT_EQ(m_engine.DataExporterCount(), 0);
    EXPECT_EQ(m_engine.GetExportFileFilterString(), QString());
    // A null pointer is refused with an error and not counted, which the total of three below
    // confirms.
    EXPECT_FALSE(m_engine.AddDataExporter(nullptr));
    EXPECT_EQ(m_engine.GetLastError(),
              QStringLiteral("PdaeDbAccessEngine:clsDataExpMgr:No exporter specified.(ERR#: -1)"));

    // Built without an extension it reports "xls", as the filter text below shows.
    RecordingExporter excel(QStringLiteral("Excel"));
    RecordingExporter text(QStringLiteral("Text"), QStringLiteral("txt"));
    EXPECT_TRUE(m_engine.AddDataExporter(&excel));
    EXPECT_EQ(m_engine.GetLastError(), QString());
    EXPECT_TRUE(m_engine.AddDataExporter(&text));
    // The same exporter once more: the registry does not look for duplicates, so it is counted and
    // listed twice.
    EXPECT_TRUE(m_engine.AddDataExporter(&excel));
    EXPECT_EQ(m_engine.DataExporterCount(), 3);
    // Each exporter adds a label and a mask, in the order they were registered. The extension is
    // in upper case in the label and in lower case in the mask.
    EXPECT_EQ(m_engine.GetExportFileFilterString(),
              QStringLiteral("Excel(*.XLS)|*.xls|Text(*.TXT)|*.txt|Excel(*.XLS)|*.xls"));
}

// The tests take their backend from this parameter, so those of this suite run only through this
// line, once for each backend.
INSTANTIATE_TEST_SUITE_P(Backends, PdaeDbAccessEngineTest, bothBackends(), backendParamName);

} // namespace
