// SPDX-License-Identifier: GPL-3.0-or-later
// What callers cannot do through the engine: replace the definitions once sealed, reach columns or
// files a definition does not give them, name field files out of their folder, or get a result that
// does not read back.
#include "PdaeDbAccessEngineTestSupport.h"

#include "PcuGeneralItems.h"

#include <QtCore/QTemporaryDir>

using namespace enginetest;

namespace {

// Write and file functions over the fixture's tables, beside those of engine.xml.
const QString guardDefinitions = QStringLiteral(
    "<lib>"
    "<functiondef name='case.addall'><function name='public.adddata'>"
    "<param name='sql'>SELECT * FROM cases</param></function></functiondef>"
    "<functiondef name='case.rename'><paramdef><param name='id' type='integer'/><param name='title' type='text'/>"
    "</paramdef><function name='public.updatedata'><param name='sql'>SELECT title FROM cases WHERE id = %id%</param>"
    "<param name='data'><col name='title' value='%title%'/></param></function></functiondef>"
    "<functiondef name='case.setphoto'><paramdef><param name='id' type='integer'/></paramdef>"
    "<function name='public.updatedata'><param name='sql'>SELECT photo FROM cases WHERE id = %id%</param>"
    "</function></functiondef>"
    "<functiondef name='case.loadphoto'><paramdef><param name='id' type='integer'/><param name='filename' type='text'/>"
    "</paramdef><function name='public.setbinarydata'><param name='sql'>SELECT photo FROM cases WHERE id = %id%</param>"
    "<param name='colname' value='photo'/><param name='filename' value='%filename%'/></function></functiondef>"
    "<functiondef name='case.twostep'><function name='public.executesql'>"
    "<param name='sql'>UPDATE cases SET hours = 9 WHERE id = 1; INSERT INTO no_such_table VALUES (1)</param>"
    "</function></functiondef>"
    "<functiondef name='odd.list'><function name='public.getdata'>"
    "<param name='sql'>SELECT * FROM odd</param></function></functiondef>"
    "</lib>");

// Adds the definitions above to the engine that EngineTest prepares, so the tests share one
// starting point: a library not yet sealed, two rows in cases, and write functions with and
// without a data block of their own. Tests check the stored rows through cases() or query() as
// well as the engine's answer, since a call may be refused and still have changed something.
class PdaeDbAccessEngineGuardTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called by hand before
        // m_engine is used.
        EngineTest::SetUp();
        // An ASSERT in the base SetUp leaves only that function. Without this check the load below
        // would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        QString report;
        ASSERT_TRUE(m_engine.LoadFunctionDefsXml(guardDefinitions, report)) << m_engine.GetLastError().toStdString();
        // The opening bracket is part of the text looked for: "(10 failed," does not contain "(0
        // failed,", while a bare "0 failed," would be found in it.
        ASSERT_TRUE(report.contains(QStringLiteral("(0 failed,"))) << report.toStdString();
    }

    // Ends in a slash so that file names can be appended directly. The case "the folder itself"
    // further down uses the path without it.
    QString folder() { return database().folder() + u'/'; }

    // Ordered by id so that lists compare the same on both backends. The photo column is left out;
    // tests that touch it query it themselves.
    QStringList cases() { return query(QStringLiteral("SELECT id, title, hours FROM cases ORDER BY id")); }
};

// The untouched table as cases() prints it. A missing value reads "null" here, but as nothing
// after the equals sign in rowsOf().
const QStringList fixtureCases = {QStringLiteral("1,Lee,5"), QStringLiteral("2,O'Neil,null")};

// Sealing.

TEST_P(PdaeDbAccessEngineGuardTest, ASealedLibraryKeepsTheDefinitionsItHolds)
{
    // The new name comes first and the held one second, so a loader that kept definitions as it
    // went would leave case.new behind. The held name is padded and in upper case to show that
    // neither gets it past the comparison.
    const QString replacing = QStringLiteral(
        "<lib><functiondef name='case.new'><function name='public.getdata'><param name='sql'>SELECT 1 AS n</param>"
        "</function></functiondef><functiondef name=' CASE.LIST '><function name='public.getdata'><param name='sql'>"
        "SELECT id FROM cases WHERE id = 2</param></function></functiondef></lib>");
    // The same text as a file, so that both loaders have to answer with the same refusal.
    const QString file = folder() + QStringLiteral("replacing.xml");
    writeBytes(file, replacing.toUtf8());
    const QString refusedLoad =
        QStringLiteral("PdaeDbAccessEngine:启动时载入的函数定义不能替换：CASE.LIST。(ERR#: -1)");

    EXPECT_FALSE(m_engine.IsFunctionDefsSealed());
    // Comes after the loads of SetUp, because what the library holds at this moment is what the
    // cases below may not replace or remove.
    m_engine.SealFunctionDefs();
    EXPECT_TRUE(m_engine.IsFunctionDefsSealed());

    struct Case
    {
        const char *name;
        std::function<bool()> act;
        QString error;
    };
    const Case cases[] = {
        {"load text naming a held definition",
         [&] {
             QString report;
             return m_engine.LoadFunctionDefsXml(replacing, report);
         },
         refusedLoad},
        {"load file naming a held definition",
         [&] {
             QString report;
             return m_engine.LoadFunctionDefs(file, report);
         },
         refusedLoad},
        {"remove one", [&] { return m_engine.RemoveFunctionDef(QStringLiteral("case.list")); },
         QStringLiteral("PdaeDbAccessEngine:启动时载入的函数定义不能删除："
                        "case.list。(ERR#: -1)")},
        {"remove all",
         [&] {
             // This member's answer is not looked at and the lambda supplies the false itself, so
             // here the refusal shows in the error text and in case.list still running.
             m_engine.RemoveAllFunctionDefs();
             return false;
         },
         QStringLiteral("PdaeDbAccessEngine:启动时载入的函数定义不能删除。(ERR#: -1)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.act());
        // Read before the run below, because a call that succeeds leaves the error empty.
        EXPECT_EQ(m_engine.GetLastError(), c.error);
        // Nothing of a refused load was kept, its new name included.
        EXPECT_FALSE(m_engine.IsFunctionDefined(QStringLiteral("case.new")));
        // Tells the two definitions apart: the held one gives three columns and both rows, the
        // replacement would give the id column and the row for case 2.
        EXPECT_EQ(rowsOf(run(callXml(QStringLiteral("case.list"), {})), QStringLiteral("G1")),
                  QStringList({QStringLiteral("0|id=integer|title=text|hours=integer"),
                               QStringLiteral("1|id=1|title=Lee|hours=5"), QStringLiteral("2|id=2|title=O'Neil|hours=")}));
    }

    // New names still load.
    QString report;
    // The same case.new that was turned away together with CASE.LIST loads on its own, so the seal
    // stops replacement and removal, not additions.
    EXPECT_TRUE(m_engine.LoadFunctionDefsXml(
        QStringLiteral("<lib><functiondef name='case.new'><function name='public.getdata'><param name='sql'>SELECT 1 "
                       "AS n</param></function></functiondef></lib>"),
        report))
        << m_engine.GetLastError().toStdString();
    EXPECT_TRUE(m_engine.IsFunctionDefined(QStringLiteral("case.new")));
}

// Results that do not read back.

TEST_P(PdaeDbAccessEngineGuardTest, AResultThatDoesNotReadBackIsAnError)
{
    // A column name is written into the result as the database gives it.
    db().execute(QStringLiteral("CREATE TABLE odd (\"a") + QChar(0x0B) + QStringLiteral("b\" INTEGER)"));
    db().execute(QStringLiteral("INSERT INTO odd VALUES (1)"));
    // XML 1.0 has no way to write U+000B, not even as a character reference, so the name cannot be
    // escaped into the result.
    const QString unreadable = QStringLiteral("数据库返回的数据中含有 XML 不能表示的字符，请改正这条数据：U+000B.");

    // Filled beforehand so that a result the engine empties can be told from one it never touched.
    QString result = QStringLiteral("stale");
    // False, unlike a failed statement, which is answered with true and an error entry: here there
    // is no readable result to put an entry in.
    EXPECT_FALSE(m_engine.RunFunction(callXml(QStringLiteral("odd.list"), {}), result));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(m_engine.GetLastError(), QStringLiteral("PdaeDbAccessEngine:PdaeFunctionResult:") + unreadable
                                           + QStringLiteral("(ERR#: -1)"));

    // Never "no record": the row is there.
    for (const bool firstRow : {false, true}) {
        SCOPED_TRACE(firstRow);
        QString data = QStringLiteral("stale");
        // The flag chooses between the whole entry and its first record. Both have to be read back
        // from the result, so both have to fail.
        EXPECT_FALSE(m_engine.SimpleGetDataItem(QStringLiteral("odd.list"), nullptr, data, firstRow));
        EXPECT_EQ(data, QString());
        EXPECT_TRUE(m_engine.GetLastError().contains(QStringLiteral("无法读回查询结果")))
            << m_engine.GetLastError().toStdString();
    }

    // A transaction whose result would not read back commits nothing.
    EXPECT_FALSE(m_engine.RunTransaction(
        transactionXml({callXml(QStringLiteral("case.delete"), {{"id", QStringLiteral("1")}}, {}, QStringLiteral("C1")),
                        callXml(QStringLiteral("odd.list"), {}, {}, QStringLiteral("C2"))}),
        result));
    // The entry stands under the transaction's guid T1. A call whose own statement fails is
    // reported under its own guid instead, as C2 is in the next test.
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("T1:error")}));
    // Case 1, which C1 deletes, is still there.
    EXPECT_EQ(cases(), fixtureCases);
    // A transaction left open would take in the statements that later run on this connection.
    EXPECT_EQ(db().transactionDepth(), 0);
}

// "executesql" stands or falls whole.

TEST_P(PdaeDbAccessEngineGuardTest, ExecuteSqlFailingHalfWayKeepsNoneOfItsStatements)
{
    QString result;
    // True because the call itself could be run; the failure of its second statement is told by
    // the error entry.
    ASSERT_TRUE(m_engine.RunFunction(callXml(QStringLiteral("case.twostep"), {}), result));
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:error")}));
    // Case 1 still has 5 hours, not the 9 that the first statement of case.twostep sets.
    EXPECT_EQ(cases(), fixtureCases);
    EXPECT_EQ(db().transactionDepth(), 0);

    // This member hands back no entries, so the same failure has to show as false.
    EXPECT_FALSE(m_engine.SimpleExecuteSQL(QStringLiteral("case.twostep"), nullptr));
    EXPECT_EQ(cases(), fixtureCases);

    // Inside a transaction it is undone with the calls before it.
    EXPECT_FALSE(m_engine.RunTransaction(
        transactionXml({callXml(QStringLiteral("case.touch"), {{"id", QStringLiteral("2")}}, {}, QStringLiteral("C1")),
                        callXml(QStringLiteral("case.twostep"), {}, {}, QStringLiteral("C2"))}),
        result));
    // C1 leaves no entry of its own, since its work is gone too.
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("C2:error")}));
    EXPECT_EQ(cases(), fixtureCases);
    EXPECT_EQ(db().transactionDepth(), 0);
}

// Data blocks of callers.

TEST_P(PdaeDbAccessEngineGuardTest, CallerBlocksReachOnlyTheColumnsTheDefinitionDeclares)
{
    // Builds the expected refusal. The column appears as the caller wrote it, and the block
    // defaults to "data", the one most cases use.
    const auto notDeclared = [](const char *column, const char *block = "data") -> QString {
        return QStringLiteral("PdaeDbAccessEngine:不允许传入列“") + QLatin1String(column)
               + QStringLiteral("”（数据块“") + QLatin1String(block)
               + QStringLiteral("”），函数没有声明这一列。(ERR#: -1)");
    };
    // refcols is refused as a whole block whatever columns it holds, so this message names no
    // column.
    const QString refColsRefused = QStringLiteral(
        "PdaeDbAccessEngine:不允许传入数据块“refcols”，它只能由函数定义给出。(ERR#: -1)");
    struct Case
    {
        const char *name;
        QString call;
        QString error;
    };
    // Being in the table is not enough: id is refused for case.addall because its statement reads
    // "SELECT *", and hours for case.rename because neither its statement nor its own block names
    // it.
    const Case refused[] = {
        {"a column the statement does not name",
         callXml(QStringLiteral("case.add"), {},
                 {{"data", {{"id", QStringLiteral("3")}, {"title", QStringLiteral("Chen")}, {"memo", QStringLiteral("x")}}}}),
         notDeclared("memo")},
        {"\"*\" names no column", callXml(QStringLiteral("case.addall"), {}, {{"data", {{"id", QStringLiteral("3")}}}}),
         notDeclared("id")},
        {"beside the definition's own block",
         callXml(QStringLiteral("case.rename"), {{"id", QStringLiteral("1")}, {"title", QStringLiteral("Chen")}},
                 {{"data", {{"hours", QStringLiteral("1")}}}}),
         notDeclared("hours")},
        {"a block a read does not take",
         callXml(QStringLiteral("case.get"), {{"id", QStringLiteral("1")}}, {{"data", {{"id", QStringLiteral("1")}}}}),
         notDeclared("id")},
        {"a block of another name",
         callXml(QStringLiteral("case.update"), {{"id", QStringLiteral("1")}}, {{"extra", {{"hours", QStringLiteral("1")}}}}),
         notDeclared("hours", "extra")},
        {"refcols replaced",
         callXml(QStringLiteral("case.tree"), {{"minamount", QStringLiteral("0")}},
                 {{"refcols", {{"pguid", QStringLiteral("title")}}}}),
         refColsRefused},
        {"refcols where the definition has none",
         callXml(QStringLiteral("case.list"), {}, {{"refcols", {{"pguid", QStringLiteral("title")}}}}), refColsRefused},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        QString result = QStringLiteral("stale");
        EXPECT_FALSE(m_engine.RunFunction(c.call, result));
        EXPECT_EQ(result, QString());
        EXPECT_EQ(m_engine.GetLastError(), c.error);
        // The same call inside a transaction has to give the same message, so that neither route
        // admits more than the other.
        EXPECT_FALSE(m_engine.RunTransaction(transactionXml({c.call}), result));
        EXPECT_EQ(m_engine.GetLastError(), c.error);
    }
    // Here the columns arrive as row text instead of a named block. The refusal still names the
    // block "data", so the row is checked as that block.
    EXPECT_FALSE(m_engine.SimpleAddDataItem(QStringLiteral("case.add"), nullptr,
                                            QStringLiteral("<row><col name='id' value='3'/><col name='memo' value='x'/></row>")));
    EXPECT_EQ(m_engine.GetLastError(), notDeclared("memo"));
    // One comparison after the loop is enough, as a change made by any of the refused calls would
    // still show.
    EXPECT_EQ(cases(), fixtureCases);

    // Declared columns: those the statement names, in any case, and those of the definition's block,
    // whose value the caller's replaces.
    run(callXml(QStringLiteral("case.add"), {}, {{"data", {{"ID", QStringLiteral("3")}, {"Title", QStringLiteral("Chen")}}}}));
    // "Sun" would fill %title% in the definition's block, but the caller's "Zhao" for the same
    // column takes its place, hence "1,Zhao,5" below.
    run(callXml(QStringLiteral("case.rename"), {{"id", QStringLiteral("1")}, {"title", QStringLiteral("Sun")}},
                {{"data", {{"title", QStringLiteral("Zhao")}}}}));
    // "ID" and "Title" reached the lower-case columns, and hours, which the caller left out, is
    // null.
    EXPECT_EQ(cases(), QStringList({QStringLiteral("1,Zhao,5"), QStringLiteral("2,O'Neil,null"), QStringLiteral("3,Chen,null")}));
}

TEST_P(PdaeDbAccessEngineGuardTest, FilesAreReadIntoColumnsFromTheTempFolderOnly)
{
    // The length is given so that exactly these four bytes are stored. The hex escape ends at P
    // because P is no hex digit; a letter from A to F there would be read as part of it.
    const QByteArray png("\x89PNG", 4);
    // Removes its folder when it goes out of scope, so it has to live as long as the cases that
    // point into it.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString inside = folder() + QStringLiteral("in.png");
    const QString outside = elsewhere.filePath(QStringLiteral("secret.bin"));
    writeBytes(inside, png);
    writeBytes(outside, QByteArray("secret"));
    // The path of the link lies inside the temp folder and its target outside, so comparing path
    // texts alone would let it through.
    ASSERT_TRUE(QFile::link(outside, folder() + QStringLiteral("link.bin")));

    // DBAE_COLUMN_FILE marks the value as a path whose file content goes into the column, not as
    // text to store.
    const auto fileColumn = [](const QString &path) {
        return callXml(QStringLiteral("case.setphoto"), {{"id", QStringLiteral("1")}},
                       {{"data", {{"photo", path, DBAE_COLUMN_FILE}}}});
    };
    // The second way a file gets into a column: the path is an ordinary parameter, which
    // case.loadphoto hands to the built-in function. Both ways must keep to the same folder.
    const auto setBinary = [](const QString &path) {
        return callXml(QStringLiteral("case.loadphoto"), {{"id", QStringLiteral("1")}, {"filename", path}});
    };
    // The refused path follows this text as the caller wrote it, so a climbing path shows with its
    // ".." and a link under its own name.
    const QString onlyTemp = QStringLiteral("只能从临时文件夹把文件读入数据库 - ");
    struct Case
    {
        const char *name;
        QString tempFolder;
        QString call;
        QString error; // empty: the file is stored
    };
    // An empty temp folder refuses even a file that was accepted in the first case: not set means
    // no file at all, not every file.
    const Case cases[] = {
        {"file column in the temp folder", folder(), fileColumn(inside), {}},
        {"set binary data in the temp folder", folder(), setBinary(inside), {}},
        {"file column elsewhere", folder(), fileColumn(outside), onlyTemp + outside},
        {"set binary data elsewhere", folder(), setBinary(outside), onlyTemp + outside},
        {"climbing out", folder(), fileColumn(folder() + QStringLiteral("../secret.bin")),
         onlyTemp + folder() + QStringLiteral("../secret.bin")},
        {"a link out of the folder", folder(), fileColumn(folder() + QStringLiteral("link.bin")),
         onlyTemp + folder() + QStringLiteral("link.bin")},
        {"the folder itself", folder(), fileColumn(database().folder()), onlyTemp + database().folder()},
        {"no temp folder", QString(), fileColumn(inside),
         QStringLiteral("无法把文件读入数据库：系统没有设置临时文件夹。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier accepted case stored, or the count at the end of the loop would
        // find it.
        db().execute(QStringLiteral("UPDATE cases SET photo = NULL"));
        // Set for each case because the last one leaves the engine without a temp folder.
        m_engine.SetTempFolder(c.tempFolder);
        EXPECT_EQ(m_engine.TempFolder(), c.tempFolder);
        const QString result = run(c.call);
        if (c.error.isEmpty()) {
            EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:info")}));
            // Read from the database directly and compared as bytes, so a conversion to text on
            // the way in would show.
            EXPECT_EQ(db().execute(QStringLiteral("SELECT photo FROM cases WHERE id = 1"))->field(0).value().toByteArray(), png);
            continue;
        }
        // A refused file is an error entry of a call that ran, whereas an undeclared column stops
        // the call before it has a result.
        EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:error")}));
        EXPECT_TRUE(errorOf(result, QStringLiteral("G1")).contains(c.error)) << errorOf(result, QStringLiteral("G1")).toStdString();
        // Counts over the whole table, so a photo written to the wrong case would be found too.
        EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM cases WHERE photo IS NOT NULL")), QStringList({QStringLiteral("0")}));
    }
}

// Field files.

TEST_P(PdaeDbAccessEngineGuardTest, FieldFilesAreNamedOnlyAfterPlainColumnNames)
{
    db().execute(Statement{QStringLiteral("UPDATE cases SET photo = $1 WHERE id = 1"), {QByteArray("p")}});
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // One level below the temporary folder, so that "../escaped" would land beside it, where the
    // check at the end looks.
    const QString dataFolder = data.filePath(QStringLiteral("data")) + u'/';
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    struct Case
    {
        const char *alias;
        const char *file; // written into the data folder; nullptr: refused
    };
    // The file is named after the column alias, its letter case kept, followed by ".000001". A dot
    // is accepted inside a name but not at its start, which rules out both ".." and ".hidden".
    const Case cases[] = {
        {"photo", "photo.000001"},   {"Photo_2", "Photo_2.000001"}, {"p.x", "p.x.000001"},
        {"../escaped", nullptr},     {"a/b", nullptr},              {"..", nullptr},
        {"photo x", nullptr},        {"照片", nullptr},             {".hidden", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alias);
        const QString alias = QString::fromUtf8(c.alias);
        const QString sql = QStringLiteral("SELECT id, photo AS \"") + alias + QStringLiteral("\" FROM cases WHERE id = 1");
        // Goes through runInternal because public.getdata is a built-in function, which
        // RunFunction does not let its callers name.
        const QString result = runInternal(callXml(QStringLiteral("public.getdata"), {{"sql", sql}, {"datafolder", dataFolder}}));
        if (c.file) {
            EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:data")}));
            EXPECT_EQ(fileBytes(dataFolder + QString::fromUtf8(c.file)), QByteArray("p"));
        } else {
            EXPECT_EQ(errorOf(result, QStringLiteral("G1")),
                      engineError(QStringLiteral("PdaeFunctionResult:用作字段文件名的列名无效：“") + alias
                                  + QStringLiteral("”（名称只能由 ASCII 字母、数字、“_”和“.”组成）。"),
                                  -1, QString()));
        }
        // Without a data folder no file is written, whatever the name.
        const QString skipped = runInternal(callXml(QStringLiteral("public.getdata"), {{"sql", sql}}));
        // The refused aliases pass here, so the rule binds the naming of files and not the columns
        // of a result.
        EXPECT_EQ(entriesOf(skipped), QStringList({QStringLiteral("G1:data")}));
    }
    // Nothing was written beside the data folder.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({QStringLiteral("data")}));
}

// Runs each test above once per backend, with backendParamName supplying the suffix that tells the
// two apart in the test output.
INSTANTIATE_TEST_SUITE_P(Backends, PdaeDbAccessEngineGuardTest, bothBackends(), backendParamName);

} // namespace
