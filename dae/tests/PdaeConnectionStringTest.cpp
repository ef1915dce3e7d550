// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeConnectionString.h"

#include "clsPdaeErrObject.h"

#include "DbConnectionString.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <dlfcn.h>

namespace {

// These copies are typed out apart from the class: the first test compares them with its getters,
// and the later tests pass them in as templates. The file template has no %SVR%, so a server name
// has no place in a string built from it.
const QString jetBase = QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=%DBN%;User ID=%UID%;Password=%PWD%");
const QString sqlBase =
    QStringLiteral("Provider=SQLOLEDB.1;User ID=%UID%;Password=%PWD%;Initial Catalog=%DBN%;Data Source=%SVR%");

// The folder of the engine library as the loader reports it, with the trailing separator.
QString engineFolder()
{
    // dladdr looks up the loaded library that contains the address of ProductName, so the folder
    // follows the library and not the working directory. It returns 0 when no library matches, and
    // the empty string given back then stops the folder test at its ASSERT.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&pdae::ProductName), &info) == 0 || !info.dli_fname)
        return {};
    // absolutePath drops the file name and cleanPath resolves dots and leaves no trailing slash,
    // so exactly one is appended: "/opt/x/../lib/libPelkDAE.so" becomes "/opt/lib/". The expected
    // texts below rely on that one separator.
    return QDir::cleanPath(QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath()) + u'/';
}

TEST(PdaeConnectionString, TemplatesAreTheGivenTexts)
{
    const PdaeConnectionString cs;
    EXPECT_EQ(cs.GetConnectionStringBase_Jet(), jetBase);
    EXPECT_EQ(cs.GetConnectionStringBase_SQLServer(), sqlBase);
}

TEST(PdaeConnectionString, EngineFolderIsTheLibrarysOwnFolder)
{
    const QString folder = engineFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Proves that the address lookup hit the engine library itself; otherwise the comparison below
    // would measure against some other module's folder.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("libPelkDAE.so"))) << folder.toStdString();
    const PdaeConnectionString cs;
    EXPECT_EQ(cs.GenerateConnectionStringWithParams(QStringLiteral("%APPPATH%"), {}, {}), folder);
}

TEST(PdaeConnectionString, FillsPlaceholdersInOnePass)
{
    const QString folder = engineFolder();
    // The rows are filled by position, and the four values stand in the order in which
    // GenerateConnectionStringWithParams takes them. They are all QString, so a swapped pair would
    // still compile.
    struct Case
    {
        const char *name;
        QString base;
        QString svr;
        QString dbn;
        QString uid;
        QString pwd;
        QString expected;
    };
    // Inserted text is not scanned again, which is why a database named "%PWD%" survives.
    // %APPPATH% works in the template and in the database value, but not in user or password, and
    // it swallows one slash or backslash after it, since the folder already ends in one:
    // "%APPPATH%//x" gives the folder plus "/x". In "%%DBN%%" the outer signs belong to no
    // placeholder and stay. Quoting depends on the value: a;b=c gets double quotes, a value
    // containing double quotes gets apostrophes, and one with both gets double quotes with the
    // inner ones doubled.
    const std::vector<Case> cases = {
        {"server template takes the four values and nothing else changes", sqlBase, "db.example.org,5433", "firm",
         "lawyer", "s3cret",
         "Provider=SQLOLEDB.1;User ID=lawyer;Password=s3cret;Initial Catalog=firm;Data Source=db.example.org,5433"},
        {"file template with empty user and password", jetBase, {}, "/srv/pelk/firm.db", {}, {},
         "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/pelk/firm.db;User ID=;Password="},
        {"placeholders in any letter case", "Data Source=%dbn%;User ID=%Uid%;Server=%svr%;Password=%pWd%", "host",
         "firm.db", "u", "p", "Data Source=firm.db;User ID=u;Server=host;Password=p"},
        {"repeated placeholder is filled every time", "%DBN%|%DBN%", {}, "a", {}, {}, "a|a"},
        {"template without placeholders keeps its text", "Provider=x;Data Source=y", "s", "d", "u", "p",
         "Provider=x;Data Source=y"},
        {"lone percent signs stay", "%%DBN%%;100%", {}, "d", {}, {}, "%d%;100%"},
        {"database path after the folder and a backslash", jetBase, {}, "%APPPATH%\\data/firm.db", {}, {},
         "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "data/firm.db;User ID=;Password="},
        {"database path after the folder and a slash", jetBase, {}, "%APPPATH%/data/firm.db", {}, {},
         "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "data/firm.db;User ID=;Password="},
        {"database path directly after the folder", jetBase, {}, "%AppPath%data/firm.db", {}, {},
         "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "data/firm.db;User ID=;Password="},
        {"only one separator after the folder is dropped", "%DBN%", {}, "%APPPATH%//x", {}, {}, folder + "/x"},
        {"folder placeholder of the template itself", "Data Source=%APPPATH%\\%DBN%", {}, "firm.db", {}, {},
         "Data Source=" + folder + "firm.db"},
        {"a value cannot fill another value's placeholder", jetBase, {}, "%PWD%", "%uid%", "s3cret",
         "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=%PWD%;User ID=%uid%;Password=s3cret"},
        {"user and password are taken as typed, folder placeholder included", jetBase, {}, "f.db", "%APPPATH%",
         "x%APPPATH%\\", "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=f.db;User ID=%APPPATH%;Password=x%APPPATH%\\"},
        {"password with separator and equals sign is quoted", sqlBase, "h", "d", "u", "a;b=c",
         "Provider=SQLOLEDB.1;User ID=u;Password=\"a;b=c\";Initial Catalog=d;Data Source=h"},
        {"password with double quotes is put in apostrophes", sqlBase, "h", "d", "u", "say \"hi\"",
         "Provider=SQLOLEDB.1;User ID=u;Password='say \"hi\"';Initial Catalog=d;Data Source=h"},
        {"value with both quotes doubles the double quotes", jetBase, {}, "it's \"x\".db", {}, {},
         "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=\"it's \"\"x\"\".db\";User ID=;Password="},
    };
    const PdaeConnectionString cs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cs.GenerateConnectionStringWithParams(c.base, c.svr, c.dbn, c.uid, c.pwd), c.expected);
    }
}

// A round trip: the class writes the string and the database layer's parser reads it, so the
// quoting of one has to be exactly what the other undoes.
TEST(PdaeConnectionString, ValuesReadBackUnchanged)
{
    const QString folder = engineFolder();
    struct Case
    {
        const char *name;
        QString value;
        QString readBack;
    };
    // Each row would go wrong in its own way without quoting. Unquoted, "x;Initial Catalog=other"
    // would be read as a further pair, and the blanks around "padded" could be lost.
    const std::vector<Case> cases = {
        {"plain", "plain", "plain"},
        {"separator", "pa;ss", "pa;ss"},
        {"separator at the end", "pass;", "pass;"},
        {"equals sign", "a=b", "a=b"},
        {"pair of its own", "x;Initial Catalog=other", "x;Initial Catalog=other"},
        {"double quotes", "\"quoted\"", "\"quoted\""},
        {"apostrophes", "it's", "it's"},
        {"both quotes", "it's \"so\";", "it's \"so\";"},
        {"blanks at either end", "  padded  ", "  padded  "},
        {"placeholder of another value", "%PWD%", "%PWD%"},
        {"Chinese text", "律师;密码", "律师;密码"},
        {"empty", "", ""},
    };
    const PdaeConnectionString cs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        using namespace pelk::db::ConnectionString;
        const auto server = parse(cs.GenerateConnectionString_SQLServer(c.value, c.value, c.value, c.value));
        // Provider plus the four values. A value that broke out of its quotes would change this
        // count, even if the lookups below still found their texts.
        ASSERT_EQ(server.size(), 5);
        EXPECT_EQ(value(server, QStringLiteral("Provider")), "SQLOLEDB.1");
        EXPECT_EQ(value(server, QStringLiteral("User ID")), c.readBack);
        EXPECT_EQ(value(server, QStringLiteral("Password")), c.readBack);
        EXPECT_EQ(value(server, QStringLiteral("Initial Catalog")), c.readBack);
        EXPECT_EQ(value(server, QStringLiteral("Data Source")), c.readBack);

        // The folder placeholder in front is filled while the rest of the value stays as it is:
        // "%APPPATH%%PWD%" must come back as the folder followed by a literal "%PWD%".
        const auto file = parse(cs.GenerateConnectionString_Jet("%APPPATH%" + c.value, c.value, c.value));
        ASSERT_EQ(file.size(), 4);
        // The file template spells the name "PROVIDER", so this lookup also needs names to match
        // in any letter case.
        EXPECT_EQ(value(file, QStringLiteral("Provider")), "Microsoft.Jet.OLEDB.4.0");
        EXPECT_EQ(value(file, QStringLiteral("Data Source")), folder + c.readBack);
        EXPECT_EQ(value(file, QStringLiteral("User ID")), c.readBack);
        EXPECT_EQ(value(file, QStringLiteral("Password")), c.readBack);
    }
}

TEST(PdaeConnectionString, FreshObjectGivesFileTemplateWithEmptyValues)
{
    const PdaeConnectionString cs;
    EXPECT_EQ(cs.ServerName(), "");
    EXPECT_EQ(cs.DatabaseName(), "");
    EXPECT_EQ(cs.UserID(), "");
    EXPECT_EQ(cs.Password(), "");
    // The template property stays empty on a new object; the file template is chosen only when the
    // string is generated, as the next check shows.
    EXPECT_EQ(cs.ConnectionStringBase(), "");
    EXPECT_EQ(cs.GenerateConnectionString(), "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=;User ID=;Password=");
}

TEST(PdaeConnectionString, PropertiesFillTheirTemplate)
{
    PdaeConnectionString cs;
    cs.SetServerName(QStringLiteral("host"));
    cs.SetDatabaseName(QStringLiteral("firm"));
    cs.SetUserID(QStringLiteral("u"));
    cs.SetPassword(QStringLiteral("p;w"));
    cs.SetConnectionStringBase(sqlBase);
    EXPECT_EQ(cs.ServerName(), "host");
    EXPECT_EQ(cs.DatabaseName(), "firm");
    EXPECT_EQ(cs.UserID(), "u");
    EXPECT_EQ(cs.Password(), "p;w");
    EXPECT_EQ(cs.ConnectionStringBase(), sqlBase);
    // Quoting happens only in the generated text. The password property still reads p;w, while the
    // string carries it in double quotes.
    EXPECT_EQ(cs.GenerateConnectionString(),
              "Provider=SQLOLEDB.1;User ID=u;Password=\"p;w\";Initial Catalog=firm;Data Source=host");
}

TEST(PdaeConnectionString, SetParamsTrimsTheTemplateAndFallsBackToTheFileTemplate)
{
    struct Case
    {
        const char *name;
        QString base;
        QString stored;
    };
    // Only blanks are trimmed, so a general whitespace trim would break the tab row. A template
    // that is empty after trimming is replaced by the file template, and that text is then what
    // the property returns.
    const std::vector<Case> cases = {
        {"spaces only", "   ", jetBase},
        {"none given", {}, jetBase},
        {"spaces around", "  Data Source=%DBN%  ", "Data Source=%DBN%"},
        {"tabs are no spaces", "\tX", "\tX"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeConnectionString cs;
        // The database comes before the server here, the reverse of
        // GenerateConnectionStringWithParams, and the template comes last.
        cs.SetParams(QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("u"), QStringLiteral("p"), c.base);
        EXPECT_EQ(cs.DatabaseName(), "d");
        EXPECT_EQ(cs.ServerName(), "s");
        EXPECT_EQ(cs.UserID(), "u");
        EXPECT_EQ(cs.Password(), "p");
        EXPECT_EQ(cs.ConnectionStringBase(), c.stored);
    }
}

TEST(PdaeConnectionString, CopyFromTakesAllFiveAndNoneChangesNothing)
{
    PdaeConnectionString source;
    source.SetParams(QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("u"), QStringLiteral("p"), sqlBase);

    PdaeConnectionString target;
    // Every value differs from the source's, so a field that CopyFrom missed would show. The
    // template is left out, which stores the file template.
    target.SetParams(QStringLiteral("d2"), QStringLiteral("s2"), QStringLiteral("u2"), QStringLiteral("p2"));
    target.CopyFrom(nullptr);
    EXPECT_EQ(target.DatabaseName(), "d2");
    EXPECT_EQ(target.ServerName(), "s2");
    EXPECT_EQ(target.UserID(), "u2");
    EXPECT_EQ(target.Password(), "p2");
    EXPECT_EQ(target.ConnectionStringBase(), jetBase);

    target.CopyFrom(&source);
    EXPECT_EQ(target.DatabaseName(), "d");
    EXPECT_EQ(target.ServerName(), "s");
    EXPECT_EQ(target.UserID(), "u");
    EXPECT_EQ(target.Password(), "p");
    EXPECT_EQ(target.ConnectionStringBase(), sqlBase);
}

} // namespace
