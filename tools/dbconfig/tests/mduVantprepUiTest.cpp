// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduVantprepUi.h"

#include "FirmDbTransfer.h"
#include "frmDbLogon.h"
#include "mduVantprep.h"

#include "DatabaseTest.h"
#include "SeededFirmDatabase.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"

#include "PcuOption.h"
#include "PdaeFirmConnection.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "PelkError.h"
#include "PelkGuid.h"
#include "PelkMessage.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <deque>
#include <utility>

using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;
using vantprep::DbSettings;
using vantprep::FirmDbTransfer::State;
namespace cs = pelk::db::ConnectionString;
namespace mdu = vantprep::mduVantprep;
namespace ui = vantprep::mduVantprepUi;

namespace {

// Records every box and answers the questions in turn; a question no answer was given for fails.
class Answers
{
public:
    // Takes over the message presenter for the lifetime of the object. The presenter captures
    // this, so the object must stay where it was built.
    explicit Answers(std::initializer_list<pelk::MessageAnswer> answers) : m_answers(answers)
    {
        m_previous = pelk::setMessagePresenter([this](const pelk::MessageRequest &request) {
            shown.push_back(request);
            // Boxes with just an OK button are recorded and confirmed without using up an answer,
            // so the prepared list counts questions alone.
            if (request.buttons == pelk::MessageButtons::Ok)
                return pelk::MessageAnswer::Ok;
            if (m_answers.empty()) {
                // Records a failure and answers No, so the run can go on to its end instead of
                // waiting in a box.
                ADD_FAILURE() << "unexpected question: " << request.text.toStdString();
                return pelk::MessageAnswer::No;
            }
            const pelk::MessageAnswer answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~Answers()
    {
        // Puts the earlier presenter back, so objects of this class must end in the reverse order
        // of their making. Tests that need two sets of answers put the first in a block of its
        // own.
        pelk::setMessagePresenter(m_previous);
        // An answer left over means that an expected question was not asked, so each prepared
        // answer is also a check.
        EXPECT_TRUE(m_answers.empty()) << "questions not asked";
    }
    QStringList texts() const
    {
        QStringList list;
        for (const auto &request : shown)
            list.append(request.text);
        return list;
    }
    QString last() const { return shown.empty() ? QString() : shown.back().text; }

    // Every box in the order shown, for tests that look at the title or the default button too.
    std::vector<pelk::MessageRequest> shown;

private:
    std::deque<pelk::MessageAnswer> m_answers;
    pelk::MessagePresenter m_previous;
};

QString schemaFolder()
{
    return pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("schema"));
}

// Takes the test database's connection string apart into the fields the dialog edits. "Data
// Source" means different things: for SQLite it is the file and goes into dbn, for the server it
// is the host and goes into svr, with the name in "Initial Catalog".
DbSettings settingsOf(const TestDatabase &db)
{
    const auto pairs = cs::parse(db.connectionString());
    DbSettings settings;
    if (db.backend() == Backend::Sqlite) {
        settings.dbt = QStringLiteral("jet");
        settings.dbn = cs::value(pairs, QStringLiteral("Data Source"));
    } else {
        settings.dbt = QStringLiteral("sql");
        settings.svr = cs::value(pairs, QStringLiteral("Data Source"));
        settings.dbn = cs::value(pairs, QStringLiteral("Initial Catalog"));
        settings.uid = cs::value(pairs, QStringLiteral("User ID"));
        settings.pwd = cs::value(pairs, QStringLiteral("Password"));
    }
    return settings;
}

// Makes the database one that counts as current: attaching it afterwards raises no upgrade
// question. Tests about an unsuitable database leave this out.
void seed(const TestDatabase &db)
{
    pelk::db::Connection conn;
    conn.open(db.connectionString());
    pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Admin-Pass-1234"));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The connection the host builds from the file: its option tree and its connection rule.
QString hostConnection(const QString &file)
{
    PcuOption option;
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(option.LoadOption(file)) << option.GetLastError().toStdString();
    const auto get = [&option](const char *name) {
        return option.GetOption(QString::fromLatin1(name), QStringLiteral("general"), QStringLiteral("database"));
    };
    PdaeFirmConnection::Settings settings;
    settings.dbt = get("dbt");
    settings.svr = get("svr");
    settings.dbn = get("dbn");
    // User name and password are stored encoded and have to be decoded; the other options are
    // taken as they stand.
    settings.uid = option.Decode(get("uid"));
    settings.pwd = option.Decode(get("pwd"));
    // A save writes "1" or "0", so comparing with "1" is enough for the files these tests produce.
    settings.windowsAuth = get("windowsauth") == u"1";
    settings.cns = get("cns");
    return PdaeFirmConnection::ConnectionString(settings, mdu::GetUserDataFolder());
}

// Reads the registered name back through the host's option tree, not through ReadDbSettings, so a
// fault shared by the tool's read and write would show.
QString databaseNamed(const QString &file)
{
    PcuOption option;
    option.LoadOption(file);
    return option.GetOption(QStringLiteral("dbn"), QStringLiteral("general"), QStringLiteral("database"));
}

class VantprepRun : public pelk::db::test::DatabaseTest
{
protected:
    QString file() const { return m_install.filePath(QStringLiteral("pelk.cfg")); }
    // The ASSERT leaves this helper and not the calling test, which runs on with the failure
    // recorded.
    void registerSettings(const DbSettings &settings) { ASSERT_TRUE(mdu::WriteDbSettings(file(), settings)); }
    // For the server each call gives a new name from a GUID, which no existing database should
    // carry. For SQLite each call gives the same path in the test folder, so two calls in one test
    // yield equal names there.
    QString missingName()
    {
        return isSqlite() ? database().folder() + QStringLiteral("/没有.db")
                          : QStringLiteral("pelk_missing_") + pelk::newGuidText(false).toLower();
    }
    // Runs the program with the dialog's database box set to dbn, then the button clicked. A dialog
    // shown again is closed; reshown lists what its database box held each time.
    void run(const QString &commandLine, const QString &dbn, const char *button, const QString &copyFile = {})
    {
        // Emptied here so that a second run in the same test does not see what the first one
        // collected.
        reshown.clear();
        bool first = true;
        ui::Hooks hooks;
        hooks.showDialog = [&](frmDbLogon &dialog) {
            // exchange() hands back the old value and stores false: the first showing goes on to
            // the click, any later one is noted and cancelled. Without the cancel a refused attach
            // would bring the dialog back without end.
            if (!std::exchange(first, false)) {
                reshown << dialog.txtDatabase->text();
                dialog.cmdCancel->click();
                return;
            }
            dialog.txtDatabase->setText(dbn);
            dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        };
        // Stands in for the file chooser. The default, an empty name, is the same as choosing
        // nothing.
        hooks.chooseCopyFile = [copyFile] { return copyFile; };
        ui::Main(commandLine, file(), hooks);
    }

    // The installation folder is separate from the database's own folder, so files found in one
    // cannot come from the other.
    QTemporaryDir m_install;
    QStringList reshown;
};

TEST_P(VantprepRun, SaveOfAWorkingDatabaseIsWrittenAndOpensAsTheHostOpensIt)
{
    seed(database());
    DbSettings start = settingsOf(database());
    const QString dbn = start.dbn;
    // Registers a different name first, so that finding dbn in the file later proves that the save
    // wrote it.
    start.dbn = QStringLiteral("placeholder");
    registerSettings(start);
    // With no answers prepared, any question at all fails the test.
    Answers answers({});
    run({}, dbn, "cmdSaveSet");
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("数据库设置成功，你现在可以启动使用鹭汀衡卷管理系统。")});
    EXPECT_EQ(answers.shown.front().title, u"鹭汀衡卷数据库设置工具");
    EXPECT_EQ(databaseNamed(file()), dbn);
    pelk::db::Connection host;
    // Opening with the connection built from the saved file covers the whole way: encoding,
    // storing, decoding and composing.
    EXPECT_NO_THROW(host.open(hostConnection(file())));
}

TEST_P(VantprepRun, SaveOfAMissingDatabaseAsksAndNoKeepsTheDialogOpenYesWrites)
{
    registerSettings(settingsOf(database()));
    const QByteArray before = readFile(file());
    const QString missing = missingName();
    {
        Answers answers({pelk::MessageAnswer::No});
        ui::Hooks hooks;
        // Uses its own hook because the dialog has to be examined between the click and its
        // closing, which run() does not allow.
        hooks.showDialog = [&](frmDbLogon &dialog) {
            // Shown explicitly, since otherwise isVisible() below would be false whatever the save
            // did.
            dialog.show();
            dialog.txtDatabase->setText(missing);
            dialog.cmdSaveSet->click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_FALSE(dialog.SaveSet());
            // Ends the dialog after the refused save; the file must then be unchanged.
            dialog.cmdCancel->click();
        };
        ui::Main({}, file(), hooks);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown.front().title, u"提示");
        EXPECT_EQ(answers.shown.front().defaultButton, 1);
        EXPECT_TRUE(answers.last().startsWith(u"测试连接发生错误： ")) << answers.last().toStdString();
        EXPECT_TRUE(answers.last().endsWith(u"是否继续保存设置？"));
    }
    EXPECT_EQ(readFile(file()), before);
    Answers answers({pelk::MessageAnswer::Yes});
    // The same save again, now answered Yes: the question comes first and the success message
    // last, and the missing name is written.
    run({}, missing, "cmdSaveSet");
    EXPECT_EQ(answers.last(), u"数据库设置成功，你现在可以启动使用鹭汀衡卷管理系统。");
    EXPECT_EQ(databaseNamed(file()), missing);
    if (isSqlite()) {
        // SQLite can create a file merely by opening it, so this checks that neither the trial
        // connection nor the save made an empty database.
        EXPECT_FALSE(QFile::exists(missing));
    }
}

TEST_P(VantprepRun, CancelLeavesTheFileAndSaysNothing)
{
    registerSettings(settingsOf(database()));
    const QByteArray before = readFile(file());
    Answers answers({});
    // A name is typed before cancelling, so there is a change that could have been written by
    // mistake.
    run({}, QStringLiteral("other"), "cmdCancel");
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(readFile(file()), before);
}

TEST_P(VantprepRun, AttachingACurrentDatabaseRegistersIt)
{
    seed(database());
    DbSettings start = settingsOf(database());
    const QString dbn = start.dbn;
    // The registered database must be one that does not exist. An existing one would raise the
    // question whether to replace it, and no answer is prepared for that.
    start.dbn = missingName();
    registerSettings(start);
    Answers answers({});
    run({}, dbn, "cmdAttach");
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("数据库设置成功，你现在可以启动使用鹭汀衡卷管理系统。")});
    EXPECT_EQ(databaseNamed(file()), dbn);
}

TEST_P(VantprepRun, AttachingOneBehindUpgradesAfterYesAndLeavesItAfterNo)
{
    const auto schema = pelk::firmdb::FirmDbScriptSet::load(schemaFolder());
    QTemporaryDir older;
    // Copies the scripts without the last version, so that upgrading from this folder leaves the
    // database exactly one version behind.
    ASSERT_TRUE(pelk::firmdb::test::copyScriptsBefore(schema, schema.lastVersion(), older.path()));
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::FirmDatabase(conn).upgrade(pelk::firmdb::FirmDbScriptSet::load(older.path()));
    }
    DbSettings start = settingsOf(database());
    const QString dbn = start.dbn;
    start.dbn = missingName();
    registerSettings(start);
    const QByteArray before = readFile(file());
    {
        // After No the question must be the only box: no success message, the settings file
        // unchanged and the database still behind.
        Answers answers({pelk::MessageAnswer::No});
        run({}, dbn, "cmdAttach");
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown.front().defaultButton, 2);
    }
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(vantprep::FirmDbTransfer::Inspect(database().connectionString(), schemaFolder()).state, State::Behind);

    Answers answers({pelk::MessageAnswer::Yes});
    // The same attach answered Yes upgrades the database and then registers it. Both are checked,
    // the state through Inspect() and the name through the file.
    run({}, dbn, "cmdAttach");
    EXPECT_EQ(answers.last(), u"数据库设置成功，你现在可以启动使用鹭汀衡卷管理系统。");
    EXPECT_EQ(vantprep::FirmDbTransfer::Inspect(database().connectionString(), schemaFolder()).state, State::Current);
    EXPECT_EQ(databaseNamed(file()), dbn);
}

TEST_P(VantprepRun, AttachingADatabaseWithoutTheFirmSchemaIsRefused)
{
    // The database exists but was not seeded, so it can be reached and still lacks the firm's
    // tables.
    DbSettings start = settingsOf(database());
    const QString dbn = start.dbn;
    start.dbn = missingName();
    registerSettings(start);
    const QByteArray before = readFile(file());
    Answers answers({});
    run({}, dbn, "cmdAttach");
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(answers.last().contains(u"pelkdb create")) << answers.last().toStdString();
    EXPECT_EQ(readFile(file()), before);
    // The dialog came back with what was typed.
    EXPECT_EQ(reshown, QStringList{dbn});
}

// A refused attach tells why and shows the dialog again as the user left it, login and password
// included: the name corrected there, the attach goes through without anything typed anew.
TEST_P(VantprepRun, AFailedAttachKeepsTheDialogOpenWithTheInput)
{
    seed(database());
    const DbSettings target = settingsOf(database());
    DbSettings start = target;
    start.dbn = missingName();
    // The registered login is emptied, so the right one exists solely in what is typed below. On a
    // server the second attach can succeed only if the dialog has kept it.
    start.uid.clear();
    start.pwd.clear();
    registerSettings(start);
    const QByteArray before = readFile(file());
    const QString mistyped = missingName();
    Answers answers({});
    int shows = 0;
    ui::Hooks hooks;
    hooks.showDialog = [&](frmDbLogon &dialog) {
        ++shows;
        if (shows == 1) {
            dialog.txtDatabase->setText(mistyped);
            // The embedded backend has no login, so there is nothing to type or to compare for it.
            if (!isSqlite()) {
                dialog.optSQLServerAuth->setChecked(true);
                dialog.txtUID->setText(target.uid);
                dialog.txtPWD->setText(target.pwd);
            }
            dialog.cmdAttach->click();
            return;
        }
        EXPECT_EQ(dialog.txtDatabase->text(), mistyped);
        if (!isSqlite()) {
            EXPECT_TRUE(dialog.optSQLServerAuth->isChecked());
            EXPECT_EQ(dialog.txtUID->text(), target.uid);
            // A password typed in this session comes back into the box, unlike a stored one, which
            // the dialog does not display.
            EXPECT_EQ(dialog.txtPWD->text(), target.pwd);
        }
        // Nothing was written by the failed attach.
        EXPECT_EQ(readFile(file()), before);
        // Ends the run if the corrected attach fails as well; the count of showings then reports
        // it instead of the test looping.
        if (shows > 2) {
            dialog.cmdCancel->click();
            return;
        }
        dialog.txtDatabase->setText(target.dbn);
        dialog.cmdAttach->click();
    };
    ui::Main({}, file(), hooks);
    EXPECT_EQ(shows, 2);
    // One refusal from the first attach and one success from the second, with no question in
    // between because the registered database does not exist.
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_TRUE(answers.shown.front().text.endsWith(u"无法进行附加。")) << answers.shown.front().text.toStdString();
    EXPECT_EQ(answers.last(), u"数据库设置成功，你现在可以启动使用鹭汀衡卷管理系统。");
    EXPECT_EQ(databaseNamed(file()), target.dbn);
    pelk::db::Connection host;
    EXPECT_NO_THROW(host.open(hostConnection(file())));
}

TEST_P(VantprepRun, AttachingWhileAnotherIsRegisteredSwitchesAndLeavesTheOther)
{
    seed(database());
    // A second database of the same backend. Both exist and are seeded, which is what makes the
    // tool ask before switching.
    TestDatabase other(GetParam());
    seed(other);
    registerSettings(settingsOf(database()));
    const QString otherName = settingsOf(other).dbn;
    const QByteArray before = readFile(file());
    {
        Answers answers({pelk::MessageAnswer::No});
        run({}, otherName, "cmdAttach");
        // No ends the attach with the question as the sole box, and the file keeps the first
        // database.
        ASSERT_EQ(answers.shown.size(), 1u);
        // The question names the database being attached, the one a Yes switches to.
        EXPECT_EQ(answers.last(), QStringLiteral("已存在数据库 “") + otherName
                                      + QStringLiteral("”， 是否使用当前数据库进行替换？"));
    }
    EXPECT_EQ(readFile(file()), before);
    Answers answers({pelk::MessageAnswer::Yes});
    run({}, otherName, "cmdAttach");
    EXPECT_EQ(answers.last(), u"数据库设置成功，你现在可以启动使用鹭汀衡卷管理系统。");
    EXPECT_EQ(databaseNamed(file()), otherName);
    // The one registered before stays as it was.
    EXPECT_EQ(vantprep::FirmDbTransfer::Inspect(database().connectionString(), schemaFolder()).state, State::Current);
}

TEST_P(VantprepRun, DetachingCopiesAndLeavesTheSettings)
{
    seed(database());
    registerSettings(settingsOf(database()));
    const QByteArray before = readFile(file());
    const QString target = database().folder() + (isSqlite() ? QStringLiteral("/备份.db") : QStringLiteral("/备份.dump"));
    Answers answers({pelk::MessageAnswer::Yes});
    // The blanks around the switch and the small letter are deliberate: neither may keep the tool
    // from detaching.
    run(QStringLiteral("  /d "), settingsOf(database()).dbn, "cmdAttach", target);
    // Two boxes are expected, the confirmation and then the report with the path of the copy.
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown.front().text, QStringLiteral("确定要备份数据库 “") + settingsOf(database()).dbn + QStringLiteral("” 吗？ "));
    EXPECT_EQ(answers.shown.front().defaultButton, 2);
    EXPECT_TRUE(answers.last().startsWith(u"备份数据库成功！ ")) << answers.last().toStdString();
    EXPECT_TRUE(answers.last().contains(target));
    EXPECT_EQ(readFile(file()), before);
    ASSERT_TRUE(QFile::exists(target));
    // A SQLite copy is a database in itself and can be inspected through a connection made for it.
    // The server's copy is a dump file, for which the test stops at its existence.
    if (isSqlite()) {
        DbSettings copy = settingsOf(database());
        copy.dbn = target;
        EXPECT_EQ(vantprep::FirmDbTransfer::Inspect(mdu::GetConnectionString(copy), schemaFolder()).state, State::Current);
    }
    // In spite of its name, detaching takes nothing away: the source is still there and current.
    EXPECT_EQ(vantprep::FirmDbTransfer::Inspect(database().connectionString(), schemaFolder()).state, State::Current);
}

// A name typed without an ending gets the one the dialog's filter shows; a typed ending is kept.
TEST_P(VantprepRun, DetachingToANameWithoutEndingAddsTheFiltersEnding)
{
    seed(database());
    registerSettings(settingsOf(database()));
    const QString ending = isSqlite() ? QStringLiteral(".db") : QStringLiteral(".dump");
    const QString typed = database().folder() + QStringLiteral("/备份");
    Answers answers({pelk::MessageAnswer::Yes});
    run(QStringLiteral("/D"), settingsOf(database()).dbn, "cmdAttach", typed);
    EXPECT_TRUE(answers.last().endsWith(typed + ending)) << answers.last().toStdString();
    EXPECT_TRUE(QFile::exists(typed + ending));
    // The copy must stand under the completed name alone, with nothing left under the name as
    // typed.
    EXPECT_FALSE(QFile::exists(typed));
}

TEST(VantprepCopyFile, TheFiltersEndingIsAddedOnlyToANameWithoutOne)
{
    DbSettings server;
    server.dbt = QStringLiteral("sql");
    DbSettings file;
    // Written in capitals to show that the backend's name is compared without regard to case.
    file.dbt = QStringLiteral("JET");
    const struct
    {
        const char *name;
        // A reference, so server and file must be fully set before the table is used.
        const DbSettings &settings;
        const char *chosen;
        const char *written;
    } cases[] = {
        {"server, no ending", server, "/d/备份", "/d/备份.dump"},
        {"server, dump", server, "/d/备份.dump", "/d/备份.dump"},
        {"server, other ending", server, "/d/备份.bak", "/d/备份.bak"},
        {"server, dotted folder", server, "/d.v1/备份", "/d.v1/备份.dump"},
        {"file, no ending", file, "/d/备份", "/d/备份.db"},
        {"file, db", file, "/d/firm.db", "/d/firm.db"},
        {"nothing chosen", server, "", ""},
    };
    // The folder in "/d.v1/备份" has a dot that must not count as an ending, so ".dump" is added
    // there, while "/d/备份.bak" keeps its own. An empty choice stays empty and does not become
    // ".dump".
    for (const auto &c : cases)
        EXPECT_EQ(vantprep::FirmDbTransfer::CopyFileName(c.settings, QString::fromUtf8(c.chosen)),
                  QString::fromUtf8(c.written))
            << c.name;
    EXPECT_EQ(vantprep::FirmDbTransfer::CopyFileFilter(server), QStringLiteral("数据库备份 (*.dump)"));
    EXPECT_EQ(vantprep::FirmDbTransfer::CopyFileFilter(file), QStringLiteral("数据库文件 (*.db)"));
}

TEST_P(VantprepRun, DetachingAnAbsentDatabaseSaysSo)
{
    registerSettings(settingsOf(database()));
    const QString missing = missingName();
    Answers answers({});
    // No answer is prepared, so the missing database has to be noticed before the tool asks for
    // confirmation, and no file may be created at the chosen place.
    run(QStringLiteral("-D"), missing, "cmdAttach", database().folder() + QStringLiteral("/x.bin"));
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("未找到数据库“") + missing + QStringLiteral("”。无法进行分离。")});
    EXPECT_FALSE(QFile::exists(database().folder() + QStringLiteral("/x.bin")));
}

// Runs each TEST_P of this fixture once for each backend. The plain TESTs in between do not depend
// on it.
INSTANTIATE_TEST_SUITE_P(Backends, VantprepRun, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

TEST(VantprepCommandLine, OnlySlashOrDashDDetaches)
{
    const struct
    {
        const char *line;
        bool detach;
    } cases[] = {{"/D", true}, {"-d", true}, {"  /d  ", true}, {"", false}, {"/A", false}, {"D", false}, {"/D x", false}};
    // Blanks around the switch are ignored, but the rest must be the switch alone: "/D x" has
    // something after it and "D" lacks the mark, so both are refused.
    for (const auto &c : cases) {
        EXPECT_EQ(ui::IsDetachCommandLine(QString::fromLatin1(c.line)), c.detach) << c.line;
    }
}

TEST(VantprepStart, WithoutASettingsFileTheDialogShowsTheShippedDefaults)
{
    QTemporaryDir install;
    Answers answers({});
    // The checks inside the hook run only if the dialog is shown, so this flag makes sure that
    // they did.
    bool shown = false;
    ui::Hooks hooks;
    hooks.showDialog = [&](frmDbLogon &dialog) {
        shown = true;
        EXPECT_EQ(dialog.txtDatabase->text(), u"firm.db");
        // The default backend is the embedded one, which has no server to enter.
        EXPECT_FALSE(dialog.txtServer->isEnabled());
        dialog.cmdCancel->click();
    };
    ui::Main({}, install.filePath(QStringLiteral("pelk.cfg")), hooks);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(answers.texts().isEmpty());
    // Starting the tool and cancelling must not leave a settings file behind.
    EXPECT_FALSE(QFile::exists(install.filePath(QStringLiteral("pelk.cfg"))));
}

// A settings file that does not parse: the tool says where, and offers the defaults only then; No
// leaves the file as it was, Yes keeps a copy of it and the save writes the database group.
TEST(VantprepStart, ASettingsFileThatDoesNotParseIsNamedAndOnlyReplacedWhenAgreed)
{
    QTemporaryDir install;
    const QString file = install.filePath(QStringLiteral("pelk.cfg"));
    // The option is left open, so the fault shows at the closing group tag, which stands on the
    // second line. The question is expected to name that line.
    const QByteArray broken = "<config><section id=\"general\">\n<group id=\"database\"><option name=\"dbt\" value=\"sql\">"
                              "</group></section>\n<section id=\"user\"/></config>\n";
    const auto write = [&] {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(broken);
    };
    const auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "yes" : "no");
        write();
        // Clears away any copy before each round, so that one found afterwards was made in that
        // round.
        QFile::remove(mdu::UnreadableCopyOf(file));
        // Agreed, the save of the embedded default, which does not exist yet, asks once more.
        Answers answers = agree ? Answers({pelk::MessageAnswer::Yes, pelk::MessageAnswer::Yes})
                                : Answers({pelk::MessageAnswer::No});
        bool shown = false;
        ui::Hooks hooks;
        hooks.showDialog = [&](frmDbLogon &dialog) {
            shown = true;
            EXPECT_EQ(dialog.txtDatabase->text(), u"firm.db");
            dialog.cmdSaveSet->click();
        };
        ui::Main({}, file, hooks);
        // ASSERT, because the next line takes the first box.
        ASSERT_FALSE(answers.shown.empty());
        const QString question = answers.shown.front().text;
        EXPECT_TRUE(question.contains(QStringLiteral("第 2 行"))) << question.toStdString();
        EXPECT_TRUE(question.contains(mdu::UnreadableCopyOf(file))) << question.toStdString();
        EXPECT_EQ(answers.shown.front().defaultButton, 2);
        // After No the tool ends without showing the dialog; after Yes the dialog opens with the
        // defaults.
        EXPECT_EQ(shown, agree);
        if (!agree) {
            EXPECT_EQ(read(file), broken);
            EXPECT_FALSE(QFile::exists(mdu::UnreadableCopyOf(file)));
            continue;
        }
        // The copy holds the broken bytes unchanged, while the file itself parses again and reads
        // back with the default name.
        EXPECT_EQ(read(mdu::UnreadableCopyOf(file)), broken);
        EXPECT_TRUE(mdu::FindParseFault(file).isNull());
        DbSettings saved;
        ASSERT_TRUE(mdu::ReadDbSettings(file, saved)) << mdu::ErrObject().GetErrorMsg().toStdString();
        EXPECT_EQ(saved.dbn, u"firm.db");
    }
}

} // namespace
