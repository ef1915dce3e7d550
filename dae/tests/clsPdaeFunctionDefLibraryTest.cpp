// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPdaeFunctionDefLibrary.h"

#include "PdaeFunctionCall.h"
#include "clsPdaeFunctionDef.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <future>

namespace {

// Finds a file in the funclib folder, under the directory named by PELK_TEST_DATA or, when that is
// unset or empty, beside this source file. The second way needs __FILE__ to lead to the sources at
// run time.
QString fixture(const QString &name)
{
    QString folder = qEnvironmentVariable("PELK_TEST_DATA");
    if (folder.isEmpty())
        folder = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath();
    return QDir(folder).filePath(QStringLiteral("funclib/") + name);
}

// A definition file that ends inside its first definition.
QString writeBrokenFile(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("broken.xml"));
    QFile file(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one. The file is flushed and closed when it goes out of scope, before
    // the caller reads it.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<functionlib><functiondef name='x'>");
    return path;
}

// Splits a report into its lines and checks that the last one is ended too. "a\r\nb\r\n" splits
// into "a", "b" and an empty piece, and that last piece is dropped.
QStringList lines(const QString &report)
{
    EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n"))) << report.toStdString();
    QStringList out = report.split(QStringLiteral("\r\n"));
    out.removeLast();
    return out;
}

// An error of a definition passes through the library, and each puts its prefix in front. A report
// line with both prefixes therefore comes from the definition, and one with the library's alone
// from the library itself.
const QString libraryPrefix = QStringLiteral("clsPdaeXmlFunctionLibrary:");
const QString definitionPrefix = QStringLiteral("clsPdaeXmlFunction:");

TEST(clsPdaeFunctionDefLibrary, LoadReportNamesEveryDefinitionAndCountsThem)
{
    clsPdaeFunctionDefLibrary library;
    QString report;
    // The load succeeds although five definitions fail: a bad definition costs its own entry and
    // not the file.
    ASSERT_TRUE(library.LoadFunctionDefs(fixture(QStringLiteral("report.xml")), report));
    // The lines follow the order of the file, and the last one adds up: 5 failed, 2 added and 1
    // updated make 8. The definition without a name still gets a line, with blanks where the name
    // would be.
    const QStringList expected = {
        "Loading functions ...",
        "> case.photo: Failed. (" + libraryPrefix + definitionPrefix
            + "Invalid data type defined for parameter - \"photo\".)",
        ">   : Failed. (" + libraryPrefix + definitionPrefix + "No function name defined.)",
        "> case.dup: Success. (1 parameters)",
        "> Case.Dup: Updated. (0 parameters)",
        "> case.base: Failed. (" + libraryPrefix + "Invalid base function - public.nothing.)",
        "> case.unsafe: Failed. (" + libraryPrefix + definitionPrefix
            + "Unsafe placeholder in parameter \"sql\" - %name% stands inside a longer string literal (a value "
              "stands alone as '%name%'; for a pattern write '%' || pelk_like_escape('%name%') || '%' ESCAPE "
              "'\\').)",
        "> case.rawpattern: Failed. (" + libraryPrefix + definitionPrefix
            + "Unsafe placeholder in parameter \"sql\" - %name% stands in a LIKE pattern without passing through "
              "pelk_like_escape or pelk_like_wild, so its own \"%\" and \"_\" would match anything.)",
        "> case.pattern: Success. (1 parameters)",
        "8 functions loaded(5 failed, 2 new added and 1 updated).",
    };
    EXPECT_EQ(lines(report), expected);
    EXPECT_TRUE(library.IsFunctionDefined(QStringLiteral("CASE.DUP")));
    // Names are compared without regard to case, so "Case.Dup" replaced "case.dup", and the
    // spelling of the later definition is the one kept.
    EXPECT_EQ(library.GetItemByName(QStringLiteral("case.dup"))->FunctionName(), QStringLiteral("Case.Dup"));
    EXPECT_FALSE(library.IsFunctionDefined(QStringLiteral("case.photo")));
    EXPECT_FALSE(library.IsFunctionDefined(QStringLiteral("case.unsafe")));
    EXPECT_FALSE(library.IsFunctionDefined(QStringLiteral("case.rawpattern")));
}

TEST(clsPdaeFunctionDefLibrary, LoadingTheSameFileTwiceUpdatesEveryDefinition)
{
    clsPdaeFunctionDefLibrary library;
    QString report;
    ASSERT_TRUE(library.LoadFunctionDefs(fixture(QStringLiteral("basic.xml")), report));
    EXPECT_EQ(lines(report), QStringList({"Loading functions ...", "> case.getcaselist: Success. (2 parameters)",
                                          "> case.getparties: Success. (1 parameters)",
                                          "> pco.AccValidateFun: Success. (0 parameters)",
                                          "3 functions loaded(0 failed, 3 new added and 0 updated)."}));
    // The report still holds the first load's text here. The comparison below has no room for it,
    // so a load must start its report afresh.
    ASSERT_TRUE(library.LoadFunctionDefs(fixture(QStringLiteral("basic.xml")), report));
    EXPECT_EQ(lines(report), QStringList({"Loading functions ...", "> case.getcaselist: Updated. (2 parameters)",
                                          "> case.getparties: Updated. (1 parameters)",
                                          "> pco.AccValidateFun: Updated. (0 parameters)",
                                          "3 functions loaded(0 failed, 0 new added and 3 updated)."}));
}

TEST(clsPdaeFunctionDefLibrary, LoadingStopsOnAMissingOrMalformedSource)
{
    // Removes its folder when it goes out of scope, so it has to live until the last case has run.
    QTemporaryDir dir;
    const QString broken = writeBrokenFile(dir);
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));

    struct Case
    {
        const char *name;
        // Wraps the call itself, so that loading from a file and loading from text run through the
        // same checks. The lambdas hold the two paths by reference, which is fine as the paths
        // outlive the list.
        std::function<bool(clsPdaeFunctionDefLibrary &, QString &)> load;
        QString message;
    };
    const std::vector<Case> cases = {
        {"missing file", [&](auto &l, auto &r) { return l.LoadFunctionDefs(missing, r); },
         "Specified function definition file not found - " + missing + "."},
        {"malformed file", [&](auto &l, auto &r) { return l.LoadFunctionDefs(broken, r); },
         "Invalid format for function definition file."},
        {"malformed text", [&](auto &l, auto &r) { return l.LoadFunctionDefsXml(QStringLiteral("<a>"), r); },
         "Invalid format for function definition stream."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPdaeFunctionDefLibrary library;
        QString report;
        // Unlike a bad definition, a source that can't be read as a whole makes the load return
        // false; the report then ends with the reason and has no counting line.
        EXPECT_FALSE(c.load(library, report));
        EXPECT_EQ(lines(report), QStringList({"Loading functions ...",
                                              "Loading process broken by error: " + libraryPrefix + c.message}));
        // The last error is the reason from the report with the number added behind it.
        EXPECT_EQ(library.GetLastError(), libraryPrefix + c.message + QStringLiteral("(ERR#: -1)"));
    }
}

TEST(clsPdaeFunctionDefLibrary, LoadingTextWorksLikeAFileAndKeepsAnEarlierDefinitionOnFailure)
{
    clsPdaeFunctionDefLibrary library;
    QString report;
    // The root element is called "x" here, so its name doesn't matter for the load.
    ASSERT_TRUE(library.LoadFunctionDefsXml(
        QStringLiteral("<x><functiondef name='public.getdata'><function name='public.getdata'>"
                       "<param name='sql' value='SELECT 1'/></function></functiondef>"
                       "<functiondef name='a.b'><function name='public.getdata'/></functiondef></x>"),
        report));
    EXPECT_TRUE(library.IsFunctionDefined(QStringLiteral("public.getdata"))); // loads, though never compiled

    QString result;
    // A single definition returns its object, or null on failure, and the outcome goes into the
    // second argument in the words a report line would use. "A.B" names the existing "a.b", so a
    // failed replacement must leave that one in place.
    EXPECT_EQ(library.LoadFunctionDefXml(QStringLiteral("<functiondef name='A.B'/>"), result), nullptr);
    EXPECT_EQ(result, "Failed. (" + libraryPrefix + definitionPrefix + "No function body defined.)");
    EXPECT_TRUE(library.IsFunctionDefined(QStringLiteral("a.b")));
}

// A file is parsed once and its definitions read where they stand; each must read as its own text
// does, under a default namespace of the file too.
TEST(clsPdaeFunctionDefLibrary, DefinitionsOfAFileReadAsTheirOwnTextDoes)
{
    // The first definition has two paramdef blocks, a parameter without a name and a function
    // without a name ahead of the real one. It must count 2 parameters, id and who, so both blocks
    // are read and the nameless parameter is left out.
    const QString plain = QStringLiteral(
        "<x><functiondef name='a.get' private='1'><paramdef><param name='id' type='integer'/>"
        "<param name='' type='integer'/></paramdef><paramdef><param name='who' type='text'/></paramdef>"
        "<function name=''/><function name='public.getdata'>"
        "<param name='sql' value=\"SELECT a FROM t WHERE id = %id% AND who = '%who%'\"/></function></functiondef>"
        "<functiondef name='a.add'><paramdef><param name='who' type='text'/></paramdef>"
        "<function name='public.adddata'><param name='table' value='t'/>"
        "<param name='data'><col name='who' value='%who%'/></param></function></functiondef>"
        "<functiondef name='a.none'><paramdef/></functiondef></x>");
    QString namespaced = plain;
    // The first three characters are the root tag "<x>"; putting a default namespace there moves
    // all elements below into it while the rest of the text stays the same.
    namespaced.replace(0, 3, QStringLiteral("<x xmlns='urn:pelk:funclib'>"));

    for (const QString &file : {plain, namespaced}) {
        SCOPED_TRACE(file.left(40).toStdString());
        clsPdaeFunctionDefLibrary whole;
        QString report;
        ASSERT_TRUE(whole.LoadFunctionDefsXml(file, report)) << whole.GetLastError().toStdString();
        // mid(1) drops the opening "Loading functions ..." line.
        EXPECT_EQ(lines(report).mid(1), QStringList({"> a.get: Success. (2 parameters)",
                                                     "> a.add: Success. (1 parameters)",
                                                     "> a.none: Failed. (" + libraryPrefix + definitionPrefix
                                                         + "No function body defined.)",
                                                     "3 functions loaded(1 failed, 2 new added and 0 updated)."}));
        for (const QString &name : {QStringLiteral("a.get"), QStringLiteral("a.add")}) {
            clsPdaeFunctionDef alone;
            // Cuts the definition's own text out of the plain variant, also while the namespaced
            // one is being tested, so both are measured against the same text.
            const qsizetype from = plain.indexOf(QStringLiteral("<functiondef name='") + name);
            // 14 is the length of "</functiondef>", so the cut includes the closing tag.
            const qsizetype to = plain.indexOf(QStringLiteral("</functiondef>"), from) + 14;
            ASSERT_TRUE(alone.Parse(plain.mid(from, to - from))) << alone.GetLastError().toStdString();
            const auto def = whole.GetItemByName(name);
            // Ends the test on a null pointer, which the lines below would follow.
            ASSERT_NE(def, nullptr);
            EXPECT_EQ(def->FunctionBase(), alone.FunctionBase());
            EXPECT_EQ(def->ParamCount(), alone.ParamCount());
            EXPECT_EQ(def->IsPrivate(), alone.IsPrivate());
            EXPECT_EQ(def->DeclaredColumns(QStringLiteral("data")), alone.DeclaredColumns(QStringLiteral("data")));
        }
        // Fixed values besides the comparisons above: if both ways of reading lost the private
        // mark or the columns, they would still agree with each other.
        EXPECT_TRUE(whole.GetItemByName(QStringLiteral("a.get"))->IsPrivate());
        EXPECT_EQ(whole.GetItemByName(QStringLiteral("a.add"))->DeclaredColumns(QStringLiteral("data")),
                  QStringList({"who"}));
    }
}

TEST(clsPdaeFunctionDefLibrary, CompilesCallsSpelledInAnyCase)
{
    clsPdaeFunctionDefLibrary library;
    QString report;
    ASSERT_TRUE(library.LoadFunctionDefs(fixture(QStringLiteral("basic.xml")), report));

    PdaeFunctionCall call;
    call.SetFunctionName(QStringLiteral("Case.GetCaseList"));
    call.SetFunctionGUID(QStringLiteral("list"));
    // The apostrophe would end an SQL literal if the value were pasted into the statement; it must
    // turn up unchanged among the bound values.
    call.AddParam(QStringLiteral("empguid"), QStringLiteral("{E'1}"));
    // Given as text, yet it comes out as the integer 2, so compiling converts the value.
    call.AddParam(QStringLiteral("casestatus"), QStringLiteral("2"));
    ASSERT_TRUE(library.CompileFunction(call)) << library.GetLastError().toStdString();
    // Compiling rewrites the call in place: the name becomes that of the built-in function the
    // definition rests on, while the GUID stays what the caller set.
    EXPECT_EQ(call.FunctionName(), QStringLiteral("public.getdata"));
    EXPECT_EQ(call.FunctionGUID(), QStringLiteral("list"));
    // The statement written as the element's text, with its line break.
    const PdaeFunctionCall::CompiledStatement sql = call.GetStatement(QStringLiteral("sql"));
    // The placeholders have become $1 and $2 in the order in which they stand in the statement,
    // and the values follow the same order. The line break and the indent after it are kept.
    EXPECT_EQ(sql.Statement.text, QStringLiteral("SELECT caseguid, caseid FROM cases\n        WHERE empguid = $1 AND "
                                                 "status = $2 ORDER BY caseid"));
    EXPECT_EQ(sql.Statement.values, QVariantList({QVariant(QStringLiteral("{E'1}")), QVariant(qint64(2))}));

    PdaeFunctionCall unknown;
    unknown.SetFunctionName(QStringLiteral("case.nothing"));
    EXPECT_FALSE(library.CompileFunction(unknown));
    // The library itself raises this error, so it has one prefix; a missing value, tested next, is
    // found by the definition and has two.
    EXPECT_EQ(library.GetLastError(), libraryPrefix + "Function not found - case.nothing.(ERR#: -1)");

    // No parameter is added, though the definition declares caseguid, so compiling must fail and
    // name it.
    PdaeFunctionCall incomplete;
    incomplete.SetFunctionName(QStringLiteral("case.getparties"));
    EXPECT_FALSE(library.CompileFunction(incomplete));
    EXPECT_EQ(library.GetLastError(), libraryPrefix + definitionPrefix
                                          + "Compile error: No value provided for defined parameter - "
                                            "\"caseguid\".(ERR#: -1)");
}

TEST(clsPdaeFunctionDefLibrary, KnowsTheBuiltInsAndRemovesDefinitions)
{
    clsPdaeFunctionDefLibrary library;
    // Nothing has been loaded yet, so these names are known to the library by itself. The last one
    // repeats the first in another case.
    for (const char *name : {"public.getdata", "public.adddata", "public.updatedata", "public.deletedata",
                             "public.getdatatofile", "public.getdatatoexportfile", "public.executesql",
                             "public.getbinarydata", "public.setbinarydata", "public.deletebinarydata",
                             "public.getcomplexdata", "public.updatedatacoladd", "public.updatedataex",
                             "PUBLIC.GetData"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(library.IsBuildInFunction(QString::fromUtf8(name)));
    }
    // Apart from case the name must match exactly: a trailing space is not trimmed.
    EXPECT_FALSE(library.IsBuildInFunction(QStringLiteral("public.getdata ")));
    EXPECT_FALSE(library.IsBuildInFunction(QStringLiteral("case.getcaselist")));

    QString report;
    ASSERT_TRUE(library.LoadFunctionDefs(fixture(QStringLiteral("basic.xml")), report));
    EXPECT_TRUE(library.RemoveItem(QStringLiteral("PCO.ACCVALIDATEFUN")));
    EXPECT_FALSE(library.IsFunctionDefined(QStringLiteral("pco.AccValidateFun")));
    // The first removal has already taken it, so this one returns false, and the error names the
    // function as spelled in this call.
    EXPECT_FALSE(library.RemoveItem(QStringLiteral("pco.AccValidateFun")));
    EXPECT_EQ(library.GetLastError(), libraryPrefix + "Specified function not found - pco.AccValidateFun.(ERR#: -1)");
    library.RemoveAllItems();
    EXPECT_FALSE(library.IsFunctionDefined(QStringLiteral("case.getcaselist")));
    // The built-ins are not among the items that RemoveAllItems drops.
    EXPECT_TRUE(library.IsBuildInFunction(QStringLiteral("public.getdata")));
}

// Files read and parsed ahead on threads of their own load as the files themselves do, in the order
// they are loaded: the same answers, reports, errors and definitions.
TEST(clsPdaeFunctionDefLibrary, FilesPreparedOnOtherThreadsLoadAsTheFilesThemselves)
{
    QTemporaryDir dir;
    const QString broken = writeBrokenFile(dir);
    // The missing and the broken file stand between good ones to show that a failed load doesn't
    // upset the next. basic.xml comes twice, so its second load must report updates.
    const QStringList files = {fixture(QStringLiteral("report.xml")), fixture(QStringLiteral("basic.xml")),
                               dir.filePath(QStringLiteral("missing.xml")), fixture(QStringLiteral("basic.xml")),
                               broken, fixture(QStringLiteral("engine.xml"))};
    std::vector<std::future<clsPdaeFunctionDefLibrary::PreparedFunctionDefs>> prepared;
    // The name is captured by copy, as the thread may run on after this loop has moved to the next
    // file. launch::async asks for a real thread; the default policy could put the work off until
    // get().
    for (const QString &name : files)
        prepared.push_back(std::async(std::launch::async, [name] { return clsPdaeFunctionDefLibrary::PrepareFunctionDefs(name); }));
    clsPdaeFunctionDefLibrary direct;
    clsPdaeFunctionDefLibrary ahead;
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        QString directReport;
        QString aheadReport;
        const bool loaded = direct.LoadFunctionDefs(files[i], directReport);
        // get() waits for the thread and hands over the result, which works once for each future.
        // Taking the futures in file order keeps the load order fixed, whichever thread finishes
        // first.
        EXPECT_EQ(ahead.LoadPreparedFunctionDefs(prepared[std::size_t(i)].get(), aheadReport), loaded);
        EXPECT_EQ(aheadReport, directReport);
        EXPECT_EQ(ahead.GetLastError(), direct.GetLastError());
        // Two empty reports would also be equal, so this checks that there is more than the
        // opening line.
        EXPECT_GT(lines(aheadReport).size(), 1);
    }
    // Besides loaded functions the list has "case.photo", whose definition fails, and "x", which
    // stands in the broken file; both libraries must agree on those as well.
    for (const char *name : {"case.dup", "case.pattern", "case.getcaselist", "pco.AccValidateFun", "case.photo", "x"}) {
        SCOPED_TRACE(name);
        const QString function = QString::fromLatin1(name);
        EXPECT_EQ(ahead.IsFunctionDefined(function), direct.IsFunctionDefined(function));
        // The items are looked at when the name is defined, so that a missing one isn't followed
        // through a null pointer.
        if (direct.IsFunctionDefined(function)) {
            EXPECT_EQ(ahead.GetItemByName(function)->FunctionName(), direct.GetItemByName(function)->FunctionName());
        }
    }
    // Fixed check besides the comparisons: two libraries that both lost their definitions would
    // agree too.
    EXPECT_TRUE(ahead.IsFunctionDefined(QStringLiteral("case.getparties")));
}

// A file parsed in parts, each on a thread of its own, joins into what the whole file prepares: the
// same report, errors and definitions for any number of parts, also more parts than definitions.
TEST(clsPdaeFunctionDefLibrary, FilesPreparedInPartsLoadAsTheWholeFile)
{
    QTemporaryDir dir;
    const QString broken = writeBrokenFile(dir);
    const QStringList files = {fixture(QStringLiteral("report.xml")), fixture(QStringLiteral("basic.xml")),
                               dir.filePath(QStringLiteral("missing.xml")), broken,
                               fixture(QStringLiteral("engine.xml"))};
    for (const QString &name : files) {
        QString wholeReport;
        clsPdaeFunctionDefLibrary whole;
        // The whole file loaded directly is the measure for all the part counts below, including
        // its return value, which is false for the missing and the broken file.
        const bool loaded = whole.LoadFunctionDefs(name, wholeReport);
        // 40 goes past the number of definitions: basic.xml has 3 and report.xml 8, so many parts
        // have nothing to hold. A count of 1 is the whole file taken through the same way.
        for (qsizetype parts : {1, 2, 3, 4, 40}) {
            SCOPED_TRACE(name.toStdString() + " in " + std::to_string(parts) + " parts");
            std::vector<std::future<clsPdaeFunctionDefLibrary::PreparedFunctionDefs>> running;
            // Parts are numbered from 0, so the last of 4 is part 3.
            for (qsizetype part = 0; part < parts; ++part)
                running.push_back(std::async(std::launch::async, [name, part, parts] {
                    return clsPdaeFunctionDefLibrary::PrepareFunctionDefs(name, part, parts);
                }));
            std::vector<clsPdaeFunctionDefLibrary::PreparedFunctionDefs> prepared;
            // Collected by part number and not by which thread ends first, so the parts reach
            // JoinParts in the order of the file. Report lines and updates of a repeated name
            // depend on that order.
            for (auto &part : running)
                prepared.push_back(part.get());
            // A new library for each number of parts; in a used one the definitions would be
            // reported as updated and not as added.
            clsPdaeFunctionDefLibrary joined;
            QString joinedReport;
            EXPECT_EQ(joined.LoadPreparedFunctionDefs(clsPdaeFunctionDefLibrary::JoinParts(std::move(prepared)),
                                                      joinedReport),
                      loaded);
            EXPECT_EQ(joinedReport, wholeReport);
            EXPECT_EQ(joined.GetLastError(), whole.GetLastError());
        }
    }
    // A part past the last is empty.
    EXPECT_TRUE(clsPdaeFunctionDefLibrary::PrepareFunctionDefs(fixture(QStringLiteral("basic.xml")), 2, 2).items.empty());
    // The counterpart to the check above: the first of the two parts does hold definitions, so the
    // empty result comes from the part number and not from an unreadable file.
    EXPECT_FALSE(clsPdaeFunctionDefLibrary::PrepareFunctionDefs(fixture(QStringLiteral("basic.xml")), 0, 2).items.empty());
}

} // namespace
