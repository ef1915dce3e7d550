// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "HostMduPelk.h"

#include "RegistryStore.h"

#include "PelkError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

namespace mdu = phost::mduPELK;

namespace {

const QString kKeyPath = QStringLiteral("Software\\Luting Soft\\QLB_T 4.0");

// Creates the folders on the way to the file, as QFile does not. A failed assertion leaves this
// helper only, so the calling test continues without the file.
void WriteFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// The texts go into the XML unescaped, here and in Group, so they must not contain quotes, "&" or
// "<".
QString Section(const QString &id, const QString &groups)
{
    return QStringLiteral("<section id='") + id + QStringLiteral("'>") + groups + QStringLiteral("</section>");
}

// A group made here holds exactly one option; a section with several options is built by joining
// several groups.
QString Group(const QString &id, const QString &name, const QString &value)
{
    return QStringLiteral("<group id='") + id + QStringLiteral("'><option name='") + name +
           QStringLiteral("' value='") + value + QStringLiteral("'/></group>");
}

QString Config(const QString &sections)
{
    return QStringLiteral("<config>") + sections + QStringLiteral("</config>");
}

// These tests follow the start of the program. The registry key names the root folder, pelk.cfg in
// that folder names the database and the configuration folder, and main.cfg is read from there,
// followed by the workstation's history file. The helpers write each of these sources separately,
// so a test can leave one out or spoil it and see where the load stops.
class HostObjOptions : public HostFixture
{
protected:
    void SetUp() override
    {
        // The fixture's own SetUp has to run first, since the option object emptied below comes
        // from it.
        HostFixture::SetUp();
        // The options are loaded from their sources, not set by the fixture.
        option->Reset();
    }

    // A null root creates the key without a root value, which is a different state from having no
    // key at all. The helper may be called again when the key exists already, as the installation
    // test does to add the root.
    void WriteKey(const QString &root)
    {
        pelk::registry::Store store;
        ASSERT_EQ(store.createKey(pelk::registry::RootKey::LocalMachine, kKeyPath), pelk::registry::Status::Ok);
        if (!root.isNull()) {
            ASSERT_EQ(store.setValue(pelk::registry::RootKey::LocalMachine, kKeyPath,
                                     pelk::registry::Value::string(QStringLiteral("root"), root)),
                      pelk::registry::Status::Ok);
        }
    }

    QString KeyValue(const QString &name)
    {
        pelk::registry::Store store;
        pelk::registry::Value value;
        store.value(pelk::registry::RootKey::LocalMachine, kKeyPath, name, value);
        return value.text;
    }

    // The configuration folder always points into the test's temporary folder, even when the root
    // is the real folder above the test program. Only pelk.cfg is ever written outside the
    // temporary folder.
    void WriteSettings(const QString &root, const QString &dbn)
    {
        WriteFile(root + QStringLiteral("/pelk.cfg"),
                  Config(Section(QStringLiteral("general"),
                                 Group(QStringLiteral("database"), QStringLiteral("dbn"), dbn) +
                                     Group(QStringLiteral("system"), QStringLiteral("configfolder"),
                                           dir.path() + QStringLiteral("/config"))) +
                         Section(QStringLiteral("probe"),
                                 Group(QStringLiteral("g"), QStringLiteral("from"), QStringLiteral("settings")))));
    }

    // Several sources set the same option "from" to their own name, so its value tells which of
    // them was applied last.
    QString Probe(const QString &section)
    {
        return option->GetOption(QStringLiteral("from"), section, QStringLiteral("g"));
    }
};

// The settings file lies in the root folder, and the program must run from there: the one test that
// passes every check writes it beside the test program's folder, and removes it again.
class SettingsInPrefix
{
public:
    SettingsInPrefix()
        : file(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../pelk.cfg")))
    {
    }
    // Runs also when a failed assertion leaves the test early. Removing a file that was never
    // written merely answers false.
    ~SettingsInPrefix() { QFile::remove(file); }

    const QString file;
};

// "expected" gives the order of a against b: 1 when a is newer, 0 when they are equal, -1 when a
// is older.
struct VersionCase
{
    const char *a;
    const char *b;
    qint32 expected;
};

} // namespace

TEST_F(HostObjOptions, SourcesLoadInOrderAndAFirstStartWritesTheStationId)
{
    const QString prefix = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    // Has to stand before WriteSettings, so that the file is removed again however the test ends.
    SettingsInPrefix settings;
    WriteKey(prefix);
    WriteSettings(prefix, QStringLiteral("firm.db"));
    // "probe" also occurs in pelk.cfg and "probe2" also in the history file, so between them they
    // test this file against the source before it and the one after it.
    WriteFile(dir.path() + QStringLiteral("/config/main.cfg"),
              Config(Section(QStringLiteral("main"), Group(QStringLiteral("general"), QStringLiteral("libcount"), QStringLiteral("0"))) +
                     Section(QStringLiteral("main_log"), Group(QStringLiteral("history"), QStringLiteral("lastuser"), QStringLiteral("li"))) +
                     Section(QStringLiteral("probe"), Group(QStringLiteral("g"), QStringLiteral("from"), QStringLiteral("main"))) +
                     Section(QStringLiteral("probe2"), Group(QStringLiteral("g"), QStringLiteral("from"), QStringLiteral("main")))));
    // The history file lies in the user's own folder: it brings back the workstation's history only.
    WriteFile(mdu::GetMainHistoryFile(),
              Config(Section(QStringLiteral("main_log"), Group(QStringLiteral("history"), QStringLiteral("lastuser"), QStringLiteral("zhang"))) +
                     Section(QStringLiteral("probe2"), Group(QStringLiteral("g"), QStringLiteral("from"), QStringLiteral("history"))) +
                     Section(QStringLiteral("@registry"), Group(QStringLiteral("general"), QStringLiteral("crroot"), QStringLiteral("/tmp"))) +
                     Section(QStringLiteral("general"), Group(QStringLiteral("database"), QStringLiteral("dbn"), QStringLiteral("other.db")))));

    ASSERT_TRUE(host->Options().LoadOptions()) << host->GetLastError().toStdString();
    EXPECT_EQ(option->GetOption(QStringLiteral("root"), QStringLiteral("@registry"), QStringLiteral("general")), prefix);
    EXPECT_EQ(option->GetOption(QStringLiteral("crroot"), QStringLiteral("@registry"), {}, QStringLiteral("(none)")),
              QStringLiteral("(none)"));
    // The settings file came before the main configuration, which came before its history file.
    EXPECT_EQ(Probe(QStringLiteral("probe")), QStringLiteral("main"));
    // The history file has "history" for this option and is read later, yet "main" stays: only the
    // section "main_log" is taken from that file.
    EXPECT_EQ(Probe(QStringLiteral("probe2")), QStringLiteral("main"));
    // For the same reason the "other.db" of the history file does not replace the database named
    // in pelk.cfg.
    EXPECT_EQ(option->GetOption(QStringLiteral("dbn")), QStringLiteral("firm.db"));
    // Here the later file does win: main.cfg says "li" and the history file "zhang", in the one
    // section that it may set.
    EXPECT_EQ(mdu::GetLastUser(), QStringLiteral("zhang"));
    // After a successful load the working folder of the process is the root folder.
    EXPECT_EQ(QDir::currentPath(), prefix);

    const QString station = mdu::GetStationID();
    // A GUID has 36 characters with its hyphens, and the two braces make 38.
    EXPECT_EQ(station.size(), 38);
    EXPECT_EQ(KeyValue(QStringLiteral("sid")), station);
    // The next start finds it and keeps it.
    option->Reset();
    // The reset has emptied the options, so the same id can only have come back from the registry.
    ASSERT_TRUE(host->Options().LoadOptions()) << host->GetLastError().toStdString();
    EXPECT_EQ(mdu::GetStationID(), station);

    // Unlike a history file, main.cfg is required: without it the load fails and names the full
    // path.
    QFile::remove(dir.path() + QStringLiteral("/config/main.cfg"));
    option->Reset();
    EXPECT_FALSE(host->Options().LoadOptions());
    EXPECT_EQ(host->GetLastError(),
              QStringLiteral("Option file not found - ") + dir.path() + QStringLiteral("/config/main.cfg."));
}

// Each step supplies what the step before was refused for and so reaches the next check. The order
// of the steps is the order of the checks in the load, and the reset before each attempt keeps
// values of the last one from standing in.
TEST_F(HostObjOptions, InstallationChecksStopWithTheirTexts)
{
    const QString root = dir.path() + QStringLiteral("/root");
    EXPECT_FALSE(host->Options().LoadOptions());
    EXPECT_FALSE(host->GetLastError().isEmpty());

    // The key now exists but has no root value.
    WriteKey(QString());
    option->Reset();
    EXPECT_FALSE(host->Options().LoadOptions());
    EXPECT_EQ(host->GetLastError(), QStringLiteral("系统没有安装成功，请重新安装。"));

    // The root is known now, but no pelk.cfg lies in it yet.
    WriteKey(root);
    option->Reset();
    EXPECT_FALSE(host->Options().LoadOptions());
    EXPECT_EQ(host->GetLastError(), QStringLiteral("Option file not found - ") + root + QStringLiteral("/pelk.cfg."));

    // A database name made of blanks counts as no name.
    WriteSettings(root, QStringLiteral("  "));
    option->Reset();
    EXPECT_FALSE(host->Options().LoadOptions());
    EXPECT_EQ(host->GetLastError(),
              QStringLiteral("系统尚未安装成功或没有进行正确配置,\u3000请重新安装或者运行系统配置程序。"));

    // Everything in place, but the program does not run from that root.
    WriteSettings(root, QStringLiteral("firm.db"));
    option->Reset();
    EXPECT_FALSE(host->Options().LoadOptions());
    EXPECT_EQ(host->GetLastError(), QStringLiteral("请在系统原始安装目录运行该程序。"));
}

TEST(HostVersions, ComparedAsNumbersInTheirFirstThreeParts)
{
    // As text "4.0.10" would sort before "4.0.9"; as numbers 10 is greater than 9. Leading zeros
    // do not count, so "0002" equals 2, and neither does a fourth part. A part that is empty or no
    // number counts as 0, which makes ".." the same as 0.0.0 and "1.x.3" the same as 1.0.3.
    const VersionCase cases[] = {
        {"4.0.10", "4.0.9", 1}, {"1.0.0002", "1.0.2", 0}, {"1.0.2.9", "1.0.2", 0}, {"1.0.1", "1.0.2", -1},
        {"2.0.0", "1.9.9", 1},  {"..", "1.0.0002", -1},   {"1.x.3", "1.0.3", 0},   {"4.0.0", "4.0.0", 0},
    };
    for (const VersionCase &row : cases) {
        SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
        EXPECT_EQ(HostOptions::CompareVersion(QString::fromLatin1(row.a), QString::fromLatin1(row.b)), row.expected);
    }
    // These have fewer than three parts and are refused with an exception. ".." passes above
    // because its two dots still separate three parts, though empty ones.
    for (const char *bad : {"1.0", "", "4"}) {
        SCOPED_TRACE(bad);
        try {
            HostOptions::CompareVersion(QString::fromLatin1(bad), QStringLiteral("1.0.0"));
            // Reached only when the comparison did not throw.
            ADD_FAILURE() << "no refusal";
        } catch (const pelk::Error &error) {
            EXPECT_EQ(error.description(), QStringLiteral("版本号格式不正确，无法验证版本信息。"));
        }
    }
}

TEST_F(HostObjOptions, VersionChecksNameBothVersions)
{
    const QString client = mdu::GetProductVersion();
    // No version options are set yet, so three empty parts joined by dots give the ".." in the
    // message, which compares as 0.0.0 and is below 1.0.0002.
    EXPECT_FALSE(host->Options().CheckVersion());
    EXPECT_EQ(host->GetLastError(),
              QStringLiteral("当前数据库版本(..)低于客户端要求的数据库版本(1.0.0002)，请先对数据库进行升级。"));

    const auto setting = [this](const char *name, const QString &value) {
        option->SetOption(QString::fromLatin1(name), value, QStringLiteral("@database"), QStringLiteral("general"));
    };
    setting("MajorVersion", QStringLiteral("1"));
    setting("MinorVersion", QStringLiteral("0"));
    setting("Revision", QStringLiteral("0002"));
    // The database version is now exactly the required one and passes. The check goes on to the
    // client version, which is not set, and an empty text has too few parts to compare.
    EXPECT_FALSE(host->Options().CheckVersion());
    EXPECT_EQ(host->GetLastError(), QStringLiteral("版本号格式不正确，无法验证版本信息。"));

    setting("ClientVision", QStringLiteral("99.0.0"));
    EXPECT_FALSE(host->Options().CheckVersion());
    EXPECT_EQ(host->GetLastError(), QStringLiteral("当前客户端版本(") + client +
                                        QStringLiteral(")低于数据库端要求的版本(99.0.0)，请先对当前客户端进行升级。"));

    // The client's own version is enough: equal versions pass.
    setting("ClientVision", client);
    EXPECT_TRUE(host->Options().CheckVersion()) << host->GetLastError().toStdString();
}

// The connection string of the settings in "general"/"database": the server base for "sql" in any
// letter case, with integrated security (and no login) added once or taken out; the embedded base for
// "jet"; the "cns" string for anything else, filled but never changed otherwise.
TEST_F(HostObjOptions, ConnectionStringFollowsTheDatabaseSettings)
{
    struct Case
    {
        const char *dbt;
        const char *windowsauth;
        const char *cns;
        QString expected;
    };
    const QString server = QStringLiteral("Provider=SQLOLEDB.1;User ID=sa;Password=pw;Initial Catalog=firm;Data Source=db1");
    // Integrated login carries neither the stored login nor its password.
    const QString integrated = QStringLiteral("Provider=SQLOLEDB.1;User ID=;Password=;Initial Catalog=firm;Data Source=db1"
                                              ";Integrated Security=SSPI;");
    // "windowsauth" is read as a number: 2 switches integrated login on just as 1 does, and "abc"
    // leaves it off like 0. The two "odbc" rows set it against what their string says, and the
    // string keeps its wording both times; only %SVR% is filled in. "jet" takes the database name
    // as its data source and keeps the login even with "windowsauth" at 1.
    const Case cases[] = {
        {"SQL", "0", "", server},
        {"sql", "abc", "", server},
        {"sql", "1", "", integrated},
        {"Sql", "2", "", integrated},
        {"odbc", "1", "Driver=x;Server=%SVR%;Integrated Security=SSPI",
         QStringLiteral("Driver=x;Server=db1;Integrated Security=SSPI")},
        {"odbc", "0", "Driver=x;Server=%SVR%;Integrated Security=SSPI;",
         QStringLiteral("Driver=x;Server=db1;Integrated Security=SSPI;")},
        {"jet", "1", "", QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/firm.db;User ID=sa;Password=pw")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.dbt + std::string(" ") + row.windowsauth);
        const QString section = QStringLiteral("general");
        const QString group = QStringLiteral("database");
        // The options stay in the store from one row to the next, so every row sets all seven of
        // them.
        option->SetOption(QStringLiteral("dbt"), QString::fromLatin1(row.dbt), section, group);
        option->SetOption(QStringLiteral("windowsauth"), QString::fromLatin1(row.windowsauth), section, group);
        option->SetOption(QStringLiteral("cns"), QString::fromLatin1(row.cns), section, group);
        option->SetOption(QStringLiteral("svr"), QStringLiteral("db1"), section, group);
        // dbt is a plain character pointer. Comparing it with a std::string compares the text,
        // where two pointers would compare addresses.
        option->SetOption(QStringLiteral("dbn"), row.dbt == std::string("jet") ? QStringLiteral("/srv/firm.db") : QStringLiteral("firm"),
                          section, group);
        option->SetOption(QStringLiteral("uid"), QStringLiteral("sa"), section, group);
        option->SetOption(QStringLiteral("pwd"), QStringLiteral("pw"), section, group);
        EXPECT_EQ(host->Startup().GetConnectionString(), row.expected);
    }
    // An embedded database named without a folder is the user's own file.
    option->SetOption(QStringLiteral("dbn"), QStringLiteral("firm.db"), QStringLiteral("general"), QStringLiteral("database"));
    // The type is still "jet" from the last row of the table, as are the login and password, so
    // that row has to remain the last one.
    EXPECT_EQ(host->Startup().GetConnectionString(),
              QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + mdu::GetAppDataFolder() +
                  QStringLiteral("firm.db;User ID=sa;Password=pw"));
}
