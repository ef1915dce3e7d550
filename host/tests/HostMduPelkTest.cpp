// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostMduPelk.h"

#include "PcuOption.h"

#include "PelkVersion.h"

#include "RegistryStore.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSysInfo>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

namespace mdu = phost::mduPELK;

namespace {

// Checks which folders, files and identity values the mduPELK functions derive from the program's
// options, and how the temp folder is prepared and emptied. The functions take their settings from
// one shared option object, so a test writes options into the fixture's object and compares what
// the functions return next. SetUp redirects registry, data and cache into a temporary folder
// before it hands that object over, and TearDown detaches it again. Most folder tests compare path
// texts only; those for the temp folder, the root folder link and the station ID work on real
// files.
const QString kUser = QStringLiteral("{5E8C0B1A-2F3D-4E5F-8A9B-0C1D2E3F4A5B}");

// The module reads the program-wide option object; each test gives it a fresh one and private
// registry, data and cache folders.
class mduPELKTest : public ::testing::Test
{
protected:
    // The environment is redirected before the module gets its options, so nothing a test triggers
    // reaches the real user's files.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved[0] = qgetenv("PELK_REGISTRY");
        saved[1] = qgetenv("XDG_DATA_HOME");
        saved[2] = qgetenv("XDG_CACHE_HOME");
        qputenv("PELK_REGISTRY", (dir.path() + QStringLiteral("/registry.conf")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (dir.path() + QStringLiteral("/cache")).toLocal8Bit());
        // The module keeps the pointer, not a copy: options set later in a test count at the next
        // call.
        mdu::SetOptionObject(&option);
    }
    void TearDown() override
    {
        // Detached before the option member is destroyed with the fixture.
        mdu::SetOptionObject(nullptr);
        qputenv("PELK_REGISTRY", saved[0]);
        qputenv("XDG_DATA_HOME", saved[1]);
        qputenv("XDG_CACHE_HOME", saved[2]);
    }

    // The root comes from the installation key, section "@registry", whereas the folder options
    // set by SetSystem belong to section "general", group "system".
    void SetRoot(const QString &root)
    {
        option.SetOption(QStringLiteral("root"), root, QStringLiteral("@registry"), QStringLiteral("general"));
    }
    void SetSystem(const QString &name, const QString &value)
    {
        option.SetOption(name, value, QStringLiteral("general"), QStringLiteral("system"));
    }

    QTemporaryDir dir;
    // Old values in the order registry, data, cache; SetUp and TearDown use the same indexes.
    QByteArray saved[3];
    PcuOption option;
};

// One installation folder: the function that returns it, the option that moves it and the place it
// has without that option.
struct FolderCase
{
    const char *name;
    QString (*folder)();
    const char *option;
    const char *byDefault; // below the root
};

// The expected paths are written out for the root "/opt/pelk", so a test has to set that root
// before it uses the table.
const FolderCase kInstallFolders[] = {
    {"config", &mdu::GetConfigFolder, "configfolder", "/opt/pelk/share/pelk/config/"},
    {"sysdata", &mdu::GetSysDataFolder, "sysdatafolder", "/opt/pelk/share/pelk/sysdata/"},
    {"skin", &mdu::GetSkinFolder, "skinfolder", "/opt/pelk/share/pelk/skin/"},
    {"funclib", &mdu::GetFuncLibFolder, "funclibfolder", "/opt/pelk/share/pelk/funclib/"},
    {"3rdparty", &mdu::Get3rdPartyFolder, "3rdpartyfolder", "/opt/pelk/share/pelk/3rdparty/"},
};

} // namespace

// The result has exactly one closing slash whether or not the root was given with one, and
// backslashes are turned into slashes.
TEST_F(mduPELKTest, RootFolderEndsWithSeparator)
{
    SetRoot(QStringLiteral("/opt/pelk"));
    EXPECT_EQ(mdu::GetRootFolder(), QStringLiteral("/opt/pelk/"));
    SetRoot(QStringLiteral("\\opt\\pelk\\"));
    EXPECT_EQ(mdu::GetRootFolder(), QStringLiteral("/opt/pelk/"));
    EXPECT_EQ(mdu::GetSettingsFile(), QStringLiteral("/opt/pelk/pelk.cfg"));
}

TEST_F(mduPELKTest, InstallFoldersLieBelowTheRootUnlessAnOptionNamesOne)
{
    SetRoot(QStringLiteral("/opt/pelk"));
    for (const FolderCase &row : kInstallFolders) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.folder(), QString::fromLatin1(row.byDefault));
        // A relative name is taken from the root, an absolute path stands for itself, and both get
        // the closing slash. The default has to be checked before this, since the option stays
        // set; each row has its own option, so rows do not disturb one another.
        SetSystem(QString::fromLatin1(row.option), QStringLiteral("mine"));
        EXPECT_EQ(row.folder(), QStringLiteral("/opt/pelk/mine/"));
        SetSystem(QString::fromLatin1(row.option), QStringLiteral("/srv/elsewhere"));
        EXPECT_EQ(row.folder(), QStringLiteral("/srv/elsewhere/"));
    }
}

// Even with a root set, the defaults lie below the user's data and cache folders, because an
// installation folder need not be writable for the user.
TEST_F(mduPELKTest, WritableFoldersAreTheUsersOwn)
{
    SetRoot(QStringLiteral("/opt/pelk"));
    const QString data = dir.path() + QStringLiteral("/data/pelk/");
    EXPECT_EQ(mdu::GetLookupDataFolder(), data + QStringLiteral("lookupdata/"));
    EXPECT_EQ(mdu::GetUserDataFolder(), data + QStringLiteral("userdata/"));
    EXPECT_EQ(mdu::GetTempFolder(), dir.path() + QStringLiteral("/cache/pelk/temp/"));
    EXPECT_EQ(mdu::GetUserFolder(kUser), data + QStringLiteral("userdata/") + kUser + u'/');
    // Once an option names the folder, the rule of the installation folders applies: "temp" lands
    // below the root and no longer in the cache.
    SetSystem(QStringLiteral("tempdatafolder"), QStringLiteral("temp"));
    EXPECT_EQ(mdu::GetTempFolder(), QStringLiteral("/opt/pelk/temp/"));
    // The folder of a single user moves along with the folder that holds them all.
    SetSystem(QStringLiteral("userdatafolder"), QStringLiteral("/srv/users"));
    EXPECT_EQ(mdu::GetUserFolder(kUser), QStringLiteral("/srv/users/") + kUser + u'/');
}

// An empty root adds no slash in front; otherwise "share/pelk/skin/" would become a path from the
// top of the file system.
TEST_F(mduPELKTest, WithoutRootTheFoldersAreRelative)
{
    EXPECT_EQ(mdu::GetRootFolder(), QString());
    EXPECT_EQ(mdu::GetSkinFolder(), QStringLiteral("share/pelk/skin/"));
    SetSystem(QStringLiteral("tempdatafolder"), QStringLiteral("temp"));
    EXPECT_EQ(mdu::GetTempFolder(), QStringLiteral("temp/"));
}

// Also holds for the temp folder, which otherwise has a default from the environment. The user
// GUID is a valid one, so the last empty result comes from the missing options and not from the
// name check.
TEST_F(mduPELKTest, WithoutOptionObjectEveryFolderIsEmpty)
{
    mdu::SetOptionObject(nullptr);
    EXPECT_EQ(mdu::GetRootFolder(), QString());
    EXPECT_EQ(mdu::GetConfigFolder(), QString());
    EXPECT_EQ(mdu::GetTempFolder(), QString());
    EXPECT_EQ(mdu::GetSettingsFile(), QString());
    EXPECT_EQ(mdu::GetUserCfgFile(kUser), QString());
}

TEST_F(mduPELKTest, FileNamesJoinFolderAndTrimmedName)
{
    SetRoot(QStringLiteral("/opt/pelk"));
    const QString config = QStringLiteral("/opt/pelk/share/pelk/config/");
    EXPECT_EQ(mdu::GetMainCfgFile(), config + QStringLiteral("main.cfg"));
    // Blanks around the name are dropped before it is joined to the folder.
    SetSystem(QStringLiteral("maincfg"), QStringLiteral("  firm.cfg  "));
    EXPECT_EQ(mdu::GetMainCfgFile(), config + QStringLiteral("firm.cfg"));
    // The history name follows the configured main file, "firm.cfg" giving "firm.cfg.his", but the
    // file lies in the user data folder, as the program writes it.
    EXPECT_EQ(mdu::GetMainHistoryFile(), dir.path() + QStringLiteral("/data/pelk/userdata/firm.cfg.his"));
    EXPECT_EQ(mdu::GetUserCfgFile(QString()), QString());
    // Without a user there is no user file, not even a relative one.
    EXPECT_EQ(mdu::GetUserHistoryFile(QString()), QString());
    const QString user = dir.path() + QStringLiteral("/data/pelk/userdata/") + kUser + u'/';
    EXPECT_EQ(mdu::GetUserCfgFile(kUser), user + QStringLiteral("user.cfg"));
    EXPECT_EQ(mdu::GetUserHistoryFile(kUser), user + QStringLiteral("user.cfg.his"));
    EXPECT_EQ(mdu::GetLookupDataInfoFile(), dir.path() + QStringLiteral("/data/pelk/lookupdata/main.lkf"));
    EXPECT_EQ(mdu::GetConfigFile(QStringLiteral(" topbar.xml ")), config + QStringLiteral("topbar.xml"));
}

// The GUID becomes part of a path, so anything but the exact braced form must give an empty result
// and never a path outside the user data folder.
TEST_F(mduPELKTest, UserFoldersAreNamedOnlyByBracedGuids)
{
    // One candidate name and whether it may become a folder.
    struct Row
    {
        const char *name;
        QString guid;
        bool accepted;
    };
    // The bad rows are made from this one: mid(1, 36) takes both braces off its 38 characters,
    // chopped(1) only the closing one. The newline row catches a pattern whose "$" also matches
    // before a final line break, the full-width row a digit test that accepts all Unicode digits.
    const QString valid = QStringLiteral("{5E8C0B1A-2F3D-4E5F-8A9B-0C1D2E3F4A5B}");
    const Row rows[] = {
        {"upper case", valid, true},
        {"lower case", valid.toLower(), true},
        {"mixed case", QStringLiteral("{5e8C0b1A-2f3D-4e5F-8a9B-0c1D2e3F4a5B}"), true},
        {"climbs out", QStringLiteral("../../../x"), false},
        {"climbs out in braces", QStringLiteral("{..}"), false},
        {"guid then climbs out", valid + QStringLiteral("/../../x"), false},
        {"absolute path", QStringLiteral("/etc"), false},
        {"missing braces", valid.mid(1, 36), false},
        {"missing closing brace", valid.chopped(1), false},
        {"trailing newline", valid + u'\n', false},
        {"leading blank", u' ' + valid, false},
        {"dashes moved", QStringLiteral("{5E8C0B1A2-F3D-4E5F-8A9B-0C1D2E3F4A5B}"), false},
        {"not hexadecimal", QStringLiteral("{5E8C0B1A-2F3D-4E5F-8A9B-0C1D2E3F4A5G}"), false},
        {"full-width digits", QStringLiteral("{５E8C0B1A-2F3D-4E5F-8A9B-0C1D2E3F4A5B}"), false},
        {"Chinese", QStringLiteral("{用户用户用户用户-用户-用户-用户-用户用户用户用户用户用户}"), false},
        {"empty", QString(), false},
    };
    SetRoot(QStringLiteral("/opt/pelk"));
    const QString userData = mdu::GetUserDataFolder();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.accepted) {
            // The accepted GUID keeps its letter case, so a lower-case one names a lower-case
            // folder.
            EXPECT_EQ(mdu::GetUserFolder(row.guid), userData + row.guid + u'/');
            EXPECT_EQ(mdu::GetUserCfgFile(row.guid), userData + row.guid + QStringLiteral("/user.cfg"));
            EXPECT_EQ(mdu::GetUserHistoryFile(row.guid), userData + row.guid + QStringLiteral("/user.cfg.his"));
        } else {
            // All three functions have to refuse: a file name put behind an empty folder would
            // still be a relative path.
            EXPECT_EQ(mdu::GetUserFolder(row.guid), QString());
            EXPECT_EQ(mdu::GetUserCfgFile(row.guid), QString());
            EXPECT_EQ(mdu::GetUserHistoryFile(row.guid), QString());
        }
    }
}

// Without a "crroot" in the "@registry" section, programs are taken from the folder of the running
// program, here that of the test.
TEST_F(mduPELKTest, ProgramsStartFromTheInstallationKeysFolderOnly)
{
    const QString own = QCoreApplication::applicationDirPath() + u'/';
    EXPECT_EQ(mdu::GetProgramFolder(), own);
    // The firm's settings and any other section may not choose the folder.
    for (const char *section : {"@database", "general", "main", "user", "user_log"}) {
        SCOPED_TRACE(section);
        // The options stay set from one round to the next, so the last round checks against all
        // five sections at once.
        option.SetOption(QStringLiteral("crroot"), QStringLiteral("/srv/elsewhere"), QString::fromLatin1(section),
                         QStringLiteral("general"));
        EXPECT_EQ(mdu::GetProgramFolder(), own);
    }
    // The same option in the one section that counts now wins, with the five others still set.
    option.SetOption(QStringLiteral("crroot"), QStringLiteral("/opt/pelk/bin"), QStringLiteral("@registry"),
                     QStringLiteral("general"));
    EXPECT_EQ(mdu::GetProgramFolder(), QStringLiteral("/opt/pelk/bin/"));
}

TEST_F(mduPELKTest, RunsInRootFolderOnlyFromTheInstalledPrefix)
{
    // The parent of the folder the test program lies in, as an installation has its programs one
    // level below the root.
    const QString prefix = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    SetRoot(prefix);
    EXPECT_TRUE(mdu::IsRunningInRootFolder());
    SetRoot(prefix + u'/');
    EXPECT_TRUE(mdu::IsRunningInRootFolder());
    // A link to the prefix is the same folder.
    const QString link = dir.path() + QStringLiteral("/link");
    // Compared as text the link and the prefix differ, so this passes only if links are resolved.
    ASSERT_TRUE(QFile::link(prefix, link));
    SetRoot(link);
    EXPECT_TRUE(mdu::IsRunningInRootFolder());
    // An existing folder that is simply another one; after it, an unset root must not count as a
    // match either.
    SetRoot(dir.path());
    EXPECT_FALSE(mdu::IsRunningInRootFolder());
    SetRoot(QString());
    EXPECT_FALSE(mdu::IsRunningInRootFolder());
}

TEST_F(mduPELKTest, StationIdIsWrittenToTheInstallationKey)
{
    SetRoot(QStringLiteral("/opt/pelk"));
    // Empty at first because the registry file is the test's own and still new.
    EXPECT_EQ(mdu::GetStationID(), QString());
    ASSERT_TRUE(mdu::SetStationID(QStringLiteral("{STATION}")));
    EXPECT_EQ(mdu::GetStationID(), QStringLiteral("{STATION}"));
    pelk::registry::Store store;
    pelk::registry::Value value;
    // Read through a separate store and not through GetStationID, which shows that the ID reached
    // the registry and not just the options in memory.
    ASSERT_EQ(store.value(pelk::registry::RootKey::LocalMachine, QStringLiteral("Software\\Luting Soft\\QLB_T 4.0"),
                          QStringLiteral("sid"), value),
              pelk::registry::Status::Ok);
    EXPECT_EQ(value.text, QStringLiteral("{STATION}"));
}

TEST_F(mduPELKTest, ProductVersionAndIdentity)
{
    // Built from the version macros, so the test needs no change when the version does.
    EXPECT_EQ(mdu::GetProductVersion(), QStringLiteral("%1.%2.%3").arg(PELK_VERSION_MAJOR).arg(PELK_VERSION_MINOR).arg(PELK_VERSION_PATCH));
    EXPECT_EQ(mdu::GetComputerName(), QSysInfo::machineHostName().trimmed());
}

TEST_F(mduPELKTest, LastUserAndUserInterfaceStatus)
{
    EXPECT_TRUE(mdu::SetLastUser(QStringLiteral("zhang")));
    EXPECT_EQ(mdu::GetLastUser(), QStringLiteral("zhang"));
    // With no entries in the history group the status is an empty text, not an empty "ui" element.
    EXPECT_EQ(mdu::GetUserUIStatus(), QString());
    option.SetOption(QStringLiteral("bar"), QStringLiteral("1"), QStringLiteral("user_log"), QStringLiteral("history"));
    EXPECT_EQ(mdu::GetUserUIStatus(), QStringLiteral("<ui><option name=\"bar\" value=\"1\"/></ui>"));
}

TEST_F(mduPELKTest, TempFolderIsPrivateAndEmptiedAtStart)
{
    const QString temp = mdu::GetTempFolder();
    QString why;
    ASSERT_TRUE(mdu::PrepareTempFolder(&why)) << why.toStdString();
    // Qt reports the rights of the owner and of the current user separately, and here they are the
    // same person; together the flags stand for mode 0700.
    EXPECT_EQ(QFile::permissions(temp), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    QFile left(temp + QStringLiteral("left.tmp"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    // A nested folder as well as a file, so that the emptying has to go down the tree.
    ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("sub/deeper")));
    ASSERT_TRUE(mdu::PrepareTempFolder(&why)) << why.toStdString();
    // Listed without hidden entries: the folder's own mark stays in it and is hidden.
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Under the usual umask, whatever the program or a program it starts (the office program saving a
// document) writes into the temp folder is the user's alone; the program's end empties the folder,
// and a killed program's leftovers go at the next start.
TEST_F(mduPELKTest, TempFilesAreTheUsersAloneAndGoAtTheEndOrTheNextStart)
{
    // Under 022 a new file would come out as 0644, so the private rights found below cannot be due
    // to a stricter mask of whoever runs the test. The local variable hides the function's name,
    // hence the "::".
    const mode_t umask = ::umask(022);
    const QString temp = mdu::GetTempFolder();
    QString why;
    // Has to follow the change of the mask, since the files below must be private because of what
    // this call sets up.
    ASSERT_TRUE(mdu::PrepareTempFolder(&why)) << why.toStdString();
    const QString own = temp + QStringLiteral("合同.docx");
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString lock = temp + QStringLiteral(".~lock.合同.docx#");
    // A second process writes this file, as the protection must also reach programs the host
    // starts. The second "sh" fills $0 and the path arrives as $1, so its special characters need
    // no quoting.
    ASSERT_EQ(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo x > \"$1\""),
                                                       QStringLiteral("sh"), lock}),
              0);
    ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("converted")));
    ::umask(umask);
    // Mode 0600 in Qt's doubled flags; a folder has the execute right in addition, which makes
    // 0700.
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    EXPECT_EQ(QFile::permissions(own), owner);
    EXPECT_EQ(QFile::permissions(lock), owner);
    EXPECT_EQ(QFile::permissions(temp + QStringLiteral("converted")),
              owner | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // Three files: the document, the lock file, which is hidden because of its leading dot, and
    // the mark. The subfolder is not counted, as only files are listed.
    const QStringList mark = QDir(temp).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(mark.size(), 3) << mark.join(u' ').toStdString();

    // The end: nothing but the mark stays.
    EXPECT_TRUE(mdu::ClearTempFolder());
    // Folders are listed too this time, so a single entry proves that "converted" has gone as
    // well.
    const QStringList left = QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
    EXPECT_EQ(QFile::permissions(temp + left[0]), owner);

    // Killed: what it left goes when the program starts again.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The kill is played by leaving new files behind without calling ClearTempFolder.
    file.close();
    ASSERT_TRUE(QFile::copy(own, lock));
    ASSERT_TRUE(mdu::PrepareTempFolder(&why)) << why.toStdString();
    // Compared by name with the earlier list: the mark is still the same one and nothing else is
    // left.
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), left);
}

// A folder that holds files but no mark was not set up by the program and must be refused with its
// contents untouched.
TEST_F(mduPELKTest, ForeignTempFolderIsNeverEmptied)
{
    const QString foreign = dir.path() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkpath(foreign));
    QFile file(foreign + QStringLiteral("/someone.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An absolute path, so the temp folder is this very folder and not one below the root.
    SetSystem(QStringLiteral("tempdatafolder"), foreign);
    QString why;
    EXPECT_FALSE(mdu::PrepareTempFolder(&why));
    // The whole message is compared, because it is what tells the user which folder is meant and
    // what to do about it.
    EXPECT_EQ(why, QStringLiteral("临时文件夹不是本系统建立的，且不为空：") + foreign +
                       QStringLiteral("/\n本系统每次启动时清空临时文件夹，不能使用存有其他文件的文件夹。"
                                      "请把其中的文件移到别处，或删除该文件夹，然后重新启动本系统。"));
    EXPECT_TRUE(QFile::exists(foreign + QStringLiteral("/someone.txt")));
    // Nor at the end.
    EXPECT_FALSE(mdu::ClearTempFolder());
    // Checked again after the refused clearing, since the end of the program empties the folder by
    // a call of its own.
    EXPECT_TRUE(QFile::exists(foreign + QStringLiteral("/someone.txt")));
    // An empty folder is taken over.
    ASSERT_TRUE(QFile::remove(foreign + QStringLiteral("/someone.txt")));
    // With the last file gone there is nothing to lose, so the same folder is now accepted.
    EXPECT_TRUE(mdu::PrepareTempFolder(&why)) << why.toStdString();
}

// A second request in the same process succeeds while the block is already held, and the close
// that follows the two requests succeeds too.
TEST_F(mduPELKTest, NamedMemoryBlockIsHeld)
{
    EXPECT_TRUE(mdu::CreateAppFileMapping());
    EXPECT_TRUE(mdu::CreateAppFileMapping());
    EXPECT_TRUE(mdu::CloseAppFileMapping());
}
