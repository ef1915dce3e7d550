// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduVantprep.h"

#include "PcuErrObject.h"
#include "PcuOption.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using vantprep::DbSettings;
namespace mdu = vantprep::mduVantprep;

namespace {

// Exercises reading and writing of the settings file on real files in a temporary folder. The
// typical path is to write a starting file, read it into a DbSettings, change a value, save, and
// then look at the result as raw bytes, as single options through PcuOption, or by reading it
// again. Going through PcuOption gives a second view of the file that does not rest on the code
// under test. Failure texts are fetched from mdu::ErrObject() straight after the call they belong
// to.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Returns an empty array when the file cannot be opened, so a lost file fails the comparisons with
// non-empty content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wraps the options in the section and group that stored() looks into by default.
QByteArray databaseGroup(const QByteArray &options)
{
    return "<config><section id=\"general\"><group id=\"database\">" + options + "</group></section></config>";
}

// Gives the permission bits alone. When stat fails the result is 0, which cannot pass for the
// expected 0600.
unsigned modeOf(const QString &path)
{
    struct stat info{};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0u;
}

// Loads the file anew at each call, so it sees what is on disk now. The default "<missing>" tells
// an absent option from one stored empty. The value comes back as written, so a password is still
// encoded here.
QString stored(const QString &file, const char *name, const char *section = "general", const char *group = "database")
{
    PcuOption option;
    option.LoadOption(file);
    return option.GetOption(QString::fromLatin1(name), QString::fromLatin1(section), QString::fromLatin1(group),
                            QStringLiteral("<missing>"));
}

class VantprepSettings : public ::testing::Test
{
protected:
    // Just a path: the file does not exist until a test or a save creates it.
    QString file() const { return m_dir.filePath(QStringLiteral("pelk.cfg")); }
    // GoogleTest builds a new fixture for each test, so each starts in an empty folder of its own,
    // which is deleted with the fixture.
    QTemporaryDir m_dir;
};

// The settings file as the installation ships it keeps its explaining comment and its layout through
// a save: only the value changed differs.
TEST_F(VantprepSettings, ASaveKeepsTheShippedFilesCommentAndLayout)
{
    const QByteArray shipped = readFile(QStringLiteral(PELK_SHIPPED_SETTINGS));
    // Guards the test itself: without a comment, or without this exact option line, the
    // comparisons below would prove nothing and the replace would find nothing to change.
    ASSERT_TRUE(shipped.contains("<!--") && shipped.contains("\n      <option name=\"dbn\" value=\"firm.db\"/>\n"));
    writeFile(file(), shipped);
    DbSettings settings;
    ASSERT_TRUE(mdu::ReadDbSettings(file(), settings)) << mdu::ErrObject().GetErrorMsg().toStdString();
    settings.dbn = QStringLiteral("律所.db");
    ASSERT_TRUE(mdu::WriteDbSettings(file(), settings)) << mdu::ErrObject().GetErrorMsg().toStdString();
    // The expectation is made from the shipped bytes with one value swapped, so a change in
    // blanks, attribute order or comment also fails.
    QByteArray expected = shipped;
    expected.replace("value=\"firm.db\"", QStringLiteral("value=\"律所.db\"").toUtf8());
    EXPECT_EQ(QString::fromUtf8(readFile(file())), QString::fromUtf8(expected));
    EXPECT_EQ(modeOf(file()), 0600);

    // A login saved into it: still the same frame, and the values read back.
    settings.dbt = QStringLiteral("sql");
    settings.svr = QStringLiteral("db.example,5433");
    settings.uid = QStringLiteral("pelk");
    settings.pwd = QStringLiteral("Anwalt-42");
    ASSERT_TRUE(mdu::WriteDbSettings(file(), settings)) << mdu::ErrObject().GetErrorMsg().toStdString();
    const QList<QByteArray> lines = readFile(file()).split('\n');
    const QList<QByteArray> shippedLines = shipped.split('\n');
    // An equal number of lines shows that the values were changed in place and no option line was
    // added.
    ASSERT_EQ(lines.size(), shippedLines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines without an option must match in full. On option lines the part before "value="
        // must match, so indent and name are fixed while the value may differ.
        if (!shippedLines[i].contains("<option "))
            EXPECT_EQ(lines[i], shippedLines[i]) << "line " << i + 1;
        else
            EXPECT_EQ(lines[i].left(lines[i].indexOf("value=")), shippedLines[i].left(shippedLines[i].indexOf("value=")))
                << "line " << i + 1;
    }
    DbSettings back;
    ASSERT_TRUE(mdu::ReadDbSettings(file(), back)) << mdu::ErrObject().GetErrorMsg().toStdString();
    EXPECT_EQ(back.svr, settings.svr);
    EXPECT_EQ(back.uid, settings.uid);
    EXPECT_EQ(back.pwd, settings.pwd);
    EXPECT_EQ(stored(file(), "dbt"), u"jet");
}

TEST_F(VantprepSettings, WithoutAFileTheShippedDefaultsShowAndASaveCreatesTheGroup)
{
    DbSettings settings;
    // A missing file is not an error: the read succeeds and fills in the defaults.
    ASSERT_TRUE(mdu::ReadDbSettings(file(), settings)) << mdu::ErrObject().GetErrorMsg().toStdString();
    EXPECT_EQ(settings.dbt, u"jet");
    EXPECT_EQ(settings.dbn, u"firm.db");
    EXPECT_EQ(settings.svr, u"");
    // No built-in login and no built-in password.
    EXPECT_EQ(settings.uid, u"");
    EXPECT_EQ(settings.pwd, u"");
    EXPECT_FALSE(settings.windowsAuth);

    settings.dbn = QStringLiteral("/srv/律所.db");
    // The save has to create the file, its section and its group, and writes "windowsauth" out as
    // "0" although the test did not set it.
    ASSERT_TRUE(mdu::WriteDbSettings(file(), settings)) << mdu::ErrObject().GetErrorMsg().toStdString();
    EXPECT_EQ(stored(file(), "dbt"), u"jet");
    EXPECT_EQ(stored(file(), "dbn"), u"/srv/律所.db");
    EXPECT_EQ(stored(file(), "windowsauth"), u"0");
    EXPECT_EQ(modeOf(file()), 0600);
}

// "windowsauth" reads as the host reads it: any number but 0 is the desktop user's log-in; a save
// writes it back as "1" or "0", so that the tool never switches the host over.
TEST_F(VantprepSettings, IntegratedLoginReadsAsTheHostReadsIt)
{
    // Numbers other than 0 count as true, the minus sign included. Words such as "true" and "yes"
    // are not numbers and count as false, as does an empty value.
    const struct
    {
        const char *name;
        const char *stored;
        bool windowsAuth;
    } cases[] = {
        {"one", "1", true},    {"minus one", "-1", true}, {"two", "2", true},     {"true", "true", false},
        {"yes", "yes", false}, {"empty", "", false},      {"zero", "0", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), databaseGroup(QByteArray("<option name=\"windowsauth\" value=\"") + c.stored + "\"/>"));
        DbSettings settings;
        ASSERT_TRUE(mdu::ReadDbSettings(file(), settings));
        EXPECT_EQ(settings.windowsAuth, c.windowsAuth);
        // Compares with the host's own rule as well as with the table, so that the two readings
        // cannot drift apart unnoticed.
        EXPECT_EQ(settings.windowsAuth, PdaeFirmConnection::IntegratedLogOn(QString::fromLatin1(c.stored)));
        ASSERT_TRUE(mdu::WriteDbSettings(file(), settings)) << mdu::ErrObject().GetErrorMsg().toStdString();
        // The stored text is normalised: "2" and "-1" come back as "1", "yes" and the empty value
        // as "0".
        EXPECT_EQ(stored(file(), "windowsauth"), c.windowsAuth ? u"1" : u"0");
    }
}

// A settings file that does not parse is named with its line and column and never written over,
// unless the user agreed to start afresh (its copy kept first).
TEST_F(VantprepSettings, ASettingsFileThatDoesNotParseIsReportedAndKept)
{
    const QByteArray broken = "<config>\n<section id=\"general\"><group id=\"database\">\n"
                              "<option name=\"dbt\" value=\"sql\"/><option name=\"svr\" value=\"db1\">\n"
                              "</group></section></config>\n";
    writeFile(file(), broken);
    DbSettings settings;
    EXPECT_FALSE(mdu::ReadDbSettings(file(), settings));
    const QString message = mdu::ErrObject().GetErrorMsg();
    const mdu::ParseFault fault = mdu::FindParseFault(file());
    EXPECT_EQ(fault.line, 4);
    // The exact column is the parser's affair, so it is only required to be positive, and the
    // message must then quote the same one.
    EXPECT_GT(fault.column, 0);
    EXPECT_TRUE(message.contains(QStringLiteral("第 4 行第 %1 列").arg(fault.column))) << message.toStdString();
    EXPECT_TRUE(message.contains(file())) << message.toStdString();

    DbSettings chosen;
    chosen.dbt = QStringLiteral("jet");
    chosen.dbn = QStringLiteral("firm.db");
    // Without the third argument the save refuses a file it cannot parse, and the bytes on disk
    // stay as they were.
    EXPECT_FALSE(mdu::WriteDbSettings(file(), chosen));
    EXPECT_TRUE(mdu::ErrObject().GetErrorMsg().contains(QStringLiteral("第 4 行"))) << mdu::ErrObject().GetErrorMsg().toStdString();
    EXPECT_EQ(readFile(file()), broken);

    // Agreed: the copy first, then a file of the database group alone.
    ASSERT_TRUE(mdu::KeepUnreadableCopy(file())) << mdu::ErrObject().GetErrorMsg().toStdString();
    ASSERT_TRUE(mdu::WriteDbSettings(file(), chosen, true)) << mdu::ErrObject().GetErrorMsg().toStdString();
    EXPECT_EQ(readFile(mdu::UnreadableCopyOf(file())), broken);
    // The broken file may hold a login, so its copy is for the owner alone too.
    EXPECT_EQ(modeOf(mdu::UnreadableCopyOf(file())), 0600);
    EXPECT_TRUE(mdu::FindParseFault(file()).isNull());
    EXPECT_EQ(stored(file(), "dbn"), u"firm.db");
}

// A password the option tree cannot scramble is refused with a message, never stored in clear.
TEST_F(VantprepSettings, APasswordThatCannotBeEncodedIsRefused)
{
    const QByteArray before = databaseGroup("<option name=\"dbt\" value=\"sql\"/>");
    writeFile(file(), before);
    DbSettings settings;
    ASSERT_TRUE(mdu::ReadDbSettings(file(), settings));
    // The emoji lies outside the basic plane and takes two UTF-16 units in a QString. The Chinese
    // characters used further down take one each and are accepted.
    settings.pwd = QStringLiteral("Anwalt\U0001F600");
    EXPECT_FALSE(mdu::WriteDbSettings(file(), settings));
    EXPECT_TRUE(mdu::ErrObject().GetErrorMsg().contains(QStringLiteral("数据库密码"))) << mdu::ErrObject().GetErrorMsg().toStdString();
    // The refusal concerns the whole save, so no other value may have been written either.
    EXPECT_EQ(readFile(file()), before);
    settings.pwd = QStringLiteral("律所Anwalt-42");
    ASSERT_TRUE(mdu::WriteDbSettings(file(), settings)) << mdu::ErrObject().GetErrorMsg().toStdString();
    // Searches for the ASCII tail of the password, which would stand in the file unchanged if it
    // were stored in clear.
    EXPECT_FALSE(readFile(file()).contains("Anwalt-42"));
}

TEST_F(VantprepSettings, PlainPasswordIsStoredEncodedAndEveryOtherOptionAndSectionKept)
{
    // Holds a password in clear, an option that DbSettings is not asked about ("cns"), a second
    // group and a second section, so that each kind of neighbour can be checked after the save.
    writeFile(file(), "<config>"
                      "<section id=\"general\"><group id=\"database\">"
                      "<option name=\"dbt\" value=\"sql\"/><option name=\"svr\" value=\"db1\"/>"
                      "<option name=\"dbn\" value=\"firm\"/><option name=\"uid\" value=\"pelk\"/>"
                      "<option name=\"pwd\" value=\"plain secret\"/><option name=\"cns\" value=\"keep me\"/>"
                      "</group><group id=\"system\"><option name=\"maincfg\" value=\"main.cfg\"/></group></section>"
                      "<section id=\"user\"><group id=\"ui\"><option name=\"skin\" value=\"blue\"/></group></section>"
                      "</config>");
    // Opens the file to group and others first, so the 0600 expected later must come from the
    // save.
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    DbSettings settings;
    ASSERT_TRUE(mdu::ReadDbSettings(file(), settings));
    EXPECT_EQ(settings.pwd, u"plain secret");
    EXPECT_EQ(settings.dbt, u"sql");

    // The server alone is changed, yet the save also turns the clear password into its encoded
    // form.
    settings.svr = QStringLiteral("db2,5433");
    ASSERT_TRUE(mdu::WriteDbSettings(file(), settings)) << mdu::ErrObject().GetErrorMsg().toStdString();
    const QString pwd = stored(file(), "pwd");
    EXPECT_NE(pwd, u"plain secret");
    EXPECT_FALSE(readFile(file()).contains("plain secret"));
    // The host decodes the file's password with the option tree.
    EXPECT_EQ(PcuOption().Decode(pwd), u"plain secret");
    EXPECT_EQ(stored(file(), "svr"), u"db2,5433");
    EXPECT_EQ(stored(file(), "dbt"), u"sql");
    EXPECT_EQ(stored(file(), "cns"), u"keep me");
    EXPECT_EQ(stored(file(), "maincfg", "general", "system"), u"main.cfg");
    EXPECT_EQ(stored(file(), "skin", "user", "ui"), u"blue");
    EXPECT_EQ(modeOf(file()), 0600);
    EXPECT_FALSE(QFile::exists(file() + QStringLiteral(".bak")));

    DbSettings again;
    // The first read met a clear password and this one an encoded one; both must give the same
    // text.
    ASSERT_TRUE(mdu::ReadDbSettings(file(), again));
    EXPECT_EQ(again.pwd, u"plain secret");
    EXPECT_EQ(again.svr, u"db2,5433");
}

// Root writes into any folder: as root the test writes as an ordinary user who owns the folder.
class AsFolderOwner
{
public:
    // The paths are handed over while the process is still root, because an ordinary user may not
    // give files away. Run by an ordinary user this does nothing, as the test's files already
    // belong to that user. The checks are EXPECT because ASSERT cannot be used in a constructor.
    explicit AsFolderOwner(const QStringList &paths)
    {
        if (geteuid() != 0)
            return;
        for (const QString &path : paths) {
            EXPECT_EQ(chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
        }
        // Changes the effective user and leaves the real one root, which is what allows the way
        // back.
        m_switched = seteuid(kNobody) == 0;
        EXPECT_TRUE(m_switched);
    }
    // Goes back to root if the constructor left it. Otherwise the rest of the test run would go on
    // as the other user.
    ~AsFolderOwner()
    {
        if (m_switched) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched = false;
};

TEST_F(VantprepSettings, ReadOnlyFolderShowsTheReasonAndLeavesTheFiles)
{
    const QByteArray before = databaseGroup("<option name=\"dbn\" value=\"old.db\"/>");
    writeFile(file(), before);
    writeFile(file() + QStringLiteral(".bak"), "backup");
    // Takes the write bit from the folder and not from the files: they can still be read, but
    // nothing can be created, renamed or removed beside them.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Starts as true so that the test fails if the save is not reached.
    bool written = true;
    QString message;
    {
        // The object lives to the end of this block, so the save runs as the folder's owner and
        // the checks after it run as the original user again.
        const AsFolderOwner owner({m_dir.path(), file(), file() + QStringLiteral(".bak")});
        DbSettings settings;
        EXPECT_TRUE(mdu::ReadDbSettings(file(), settings));
        EXPECT_EQ(settings.dbn, u"old.db");
        settings.dbn = QStringLiteral("new.db");
        written = mdu::WriteDbSettings(file(), settings);
        message = mdu::ErrObject().GetErrorMsg();
    }
    // Gives the write bit back before the checks, so that the temporary folder can be emptied and
    // removed.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(readFile(file() + QStringLiteral(".bak")), "backup");
}

// Needs no file, just the path. It has a suite name of its own because GoogleTest does not allow
// TEST and TEST_F in one suite.
TEST(VantprepSettingsFile, IsTheHostsFileAtTheInstallationRoot)
{
    const QString file = mdu::GetSettingsFile();
    EXPECT_TRUE(file.endsWith(u"/pelk.cfg")) << file.toStdString();
    // A doubled slash would come from joining the name to a root that already ends in one.
    EXPECT_FALSE(file.contains(u"//")) << file.toStdString();
}

} // namespace
