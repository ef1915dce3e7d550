// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "HostMduPelk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace mdu = phost::mduPELK;

namespace {

// Both ids are full GUIDs in braces because loading and saving a user's history refuse text that
// is no GUID, as the last test of this fixture shows. The two must differ, since each user's files
// lie in a folder found by this id.
const QString kUserA = QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000001}");
const QString kUserB = QStringLiteral("{BBBBBBBB-0000-0000-0000-000000000002}");

// The tests work on one pattern: log a user on, load his history, change something through the
// host or straight in the option store, save, and read the result back. What they read is the
// option store, the files in the user's folder, or the calls that the fake main window recorded.
// Options in memory and files on disk are separate evidence, so several tests check both.
class HostHistory : public HostFixture
{
protected:
    // The arguments run from section to name, while GetOption takes the name first. An absent
    // option answers "(none)", which cannot be confused with an empty value.
    QString UserOption(const QString &section, const QString &group, const QString &name)
    {
        return option->GetOption(name, section, group, QStringLiteral("(none)"));
    }

    // The recent cases as "guid:name" in list order.
    QStringList RecentCases()
    {
        QStringList cases;
        // With no list stored, the count comes back as "(none)", which converts to 0, so the
        // result is an empty list.
        const qint32 count = UserOption(QStringLiteral("user_log"), QStringLiteral("case"), QStringLiteral("count")).toInt();
        // Entries are numbered from 1. One that is counted but not stored would show up as
        // "(none):(none)", so a gap in the list fails a comparison instead of being passed over.
        for (qint32 i = 1; i <= count; ++i)
            cases.append(UserOption(QStringLiteral("user_log"), QStringLiteral("case"), QStringLiteral("case%1").arg(i)) +
                         u':' + UserOption(QStringLiteral("user_log"), QStringLiteral("case"), QStringLiteral("name%1").arg(i)));
        return cases;
    }

    // A file that cannot be opened reads as "(missing)". A check that some text is absent
    // therefore also holds without a file, and only a check that some text is present proves that
    // the file was written.
    static QString ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(missing)");
    }
};

} // namespace

// Three sessions run on the same host: A, then B, then A again. Option store and files outlive
// each session, so whatever a log off or a load fails to clear would turn up in the next one.
TEST_F(HostHistory, AUserSwitchLeavesNothingOfTheFirstUser)
{
    LogOn(kUserA, QStringLiteral("usera"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserA)) << host->GetLastError().toStdString();
    // A leaves one trace in each kind of store: a plain option, a registered find condition and a
    // recent case. Below they are looked for in user.cfg, formdata.his and user.cfg.his in turn.
    option->SetOption(QStringLiteral("font"), QStringLiteral("A-font"), QStringLiteral("user"), QStringLiteral("prefs"));
    ASSERT_TRUE(host->RegisterHistoryData(QStringLiteral("CaseFind"), QStringLiteral("<cond who='A'/>")));
    ASSERT_TRUE(host->UI_AddRecentOpenCase(QStringLiteral("{CASE-A}"), QStringLiteral("A 的卷宗")));
    // The result of the save is read from the last error: an empty text means that nothing went
    // wrong.
    host->Options().SaveHistory();
    EXPECT_EQ(host->GetLastError(), QString());
    LogOff();

    // B has never logged on at this workstation: no files of B's own.
    EXPECT_EQ(UserOption(QStringLiteral("user"), QStringLiteral("prefs"), QStringLiteral("font")), QStringLiteral("(none)"));
    LogOn(kUserB, QStringLiteral("userb"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserB)) << host->GetLastError().toStdString();
    EXPECT_EQ(UserOption(QStringLiteral("user"), QStringLiteral("prefs"), QStringLiteral("font")), QStringLiteral("(none)"));
    EXPECT_EQ(RecentCases(), QStringList());
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("CaseFind")), QString());
    // No skin list is set in this test and no applications are defined, so a recent case left over
    // from A would be the one thing that could make this count more than 0.
    PcuGeneralItems items;
    host->Options().GetCommandItemValues(items);
    EXPECT_EQ(items.Count(), 0);

    // B registers under another key than A did, so the name found in a formdata.his tells whose
    // data went into it.
    ASSERT_TRUE(host->RegisterHistoryData(QStringLiteral("ContactFind"), QStringLiteral("<cond who='B'/>")));
    host->Options().SaveHistory();
    EXPECT_EQ(host->GetLastError(), QString());
    const QString userFolderB = mdu::GetUserFolder(kUserB);
    EXPECT_FALSE(ReadFile(userFolderB + QStringLiteral("user.cfg")).contains(QStringLiteral("A-font")));
    EXPECT_FALSE(ReadFile(userFolderB + QStringLiteral("user.cfg.his")).contains(QStringLiteral("CASE-A")));
    EXPECT_FALSE(ReadFile(userFolderB + QStringLiteral("formdata.his")).contains(QStringLiteral("CaseFind")));
    // This also proves that B's file was written at all, which the check for the absent "CaseFind"
    // before it cannot show.
    EXPECT_TRUE(ReadFile(userFolderB + QStringLiteral("formdata.his")).contains(QStringLiteral("ContactFind")));
    // A's own files still hold A's data.
    const QString userFolderA = mdu::GetUserFolder(kUserA);
    EXPECT_TRUE(ReadFile(userFolderA + QStringLiteral("formdata.his")).contains(QStringLiteral("CaseFind")));
    EXPECT_FALSE(ReadFile(userFolderA + QStringLiteral("formdata.his")).contains(QStringLiteral("ContactFind")));
    EXPECT_TRUE(ReadFile(userFolderA + QStringLiteral("user.cfg")).contains(QStringLiteral("A-font")));

    // A comes back and finds everything of A's, nothing of B's.
    LogOff();
    // The second session of A has to get its values from the files, because B's session has
    // replaced A's in memory.
    LogOn(kUserA, QStringLiteral("usera"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserA)) << host->GetLastError().toStdString();
    EXPECT_EQ(UserOption(QStringLiteral("user"), QStringLiteral("prefs"), QStringLiteral("font")), QStringLiteral("A-font"));
    EXPECT_EQ(RecentCases(), QStringList{QStringLiteral("{CASE-A}:A 的卷宗")});
    // Registered as "CaseFind" and asked for as "casefind": the key is found in any letter case,
    // also after a round trip through the file.
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("casefind")), QStringLiteral("<cond who='A'/>"));
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("ContactFind")), QString());
}

// Each new case goes in at entry 1 and pushes the others down. After the seventh, C7 stands at
// entry 1 and C2 at entry 6, and C1 has dropped out.
TEST_F(HostHistory, RecentCasesKeepSixNewestFirst)
{
    LogOn(kUserA, QStringLiteral("usera"));
    for (int i = 1; i <= 7; ++i)
        ASSERT_TRUE(host->UI_AddRecentOpenCase(QStringLiteral("{C%1}").arg(i), QStringLiteral("case %1").arg(i)));
    EXPECT_EQ(RecentCases(), (QStringList{QStringLiteral("{C7}:case 7"), QStringLiteral("{C6}:case 6"),
                                          QStringLiteral("{C5}:case 5"), QStringLiteral("{C4}:case 4"),
                                          QStringLiteral("{C3}:case 3"), QStringLiteral("{C2}:case 2")}));
    // RecentCases reads no further than the stored count, so a leftover seventh entry would escape
    // it. It has to be asked for by its own name.
    EXPECT_EQ(UserOption(QStringLiteral("user_log"), QStringLiteral("case"), QStringLiteral("case7")), QStringLiteral("(none)"));
}

// After five cases the list is C5, C4, C3, C2, C1. Reopening C3 takes it out of entry 3 and puts
// it at entry 1, so C5 and C4 move down by one while C2 and C1 stay at 4 and 5.
TEST_F(HostHistory, ReopenedCaseMovesToTheFront)
{
    LogOn(kUserA, QStringLiteral("usera"));
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(host->UI_AddRecentOpenCase(QStringLiteral("{C%1}").arg(i), QStringLiteral("case %1").arg(i)));
    // Entry 3 is C3; found in another letter case and with blanks around it (the options keep it trimmed).
    ASSERT_TRUE(host->UI_AddRecentOpenCase(QStringLiteral("  {c3} "), QStringLiteral("case 3 again")));
    // There are still five entries, not six. The moved one takes over the spelling and the name of
    // the latest call, so "{C3}" has become "{c3}".
    EXPECT_EQ(RecentCases(), (QStringList{QStringLiteral("{c3}:case 3 again"), QStringLiteral("{C5}:case 5"),
                                          QStringLiteral("{C4}:case 4"), QStringLiteral("{C2}:case 2"),
                                          QStringLiteral("{C1}:case 1")}));
    // Taking out entry 3 closes the gap: C2 moves from 4 to 3 and C1 from 5 to 4, and the count
    // falls to four.
    ASSERT_TRUE(host->UI_RemoveRecentOpenCase(QStringLiteral("{C4}")));
    EXPECT_EQ(RecentCases(), (QStringList{QStringLiteral("{c3}:case 3 again"), QStringLiteral("{C5}:case 5"),
                                          QStringLiteral("{C2}:case 2"), QStringLiteral("{C1}:case 1")}));
    // Removing a case that is not there changes nothing and still answers true.
    ASSERT_TRUE(host->UI_RemoveRecentOpenCase(QStringLiteral("{NOT-THERE}")));
    EXPECT_EQ(RecentCases().size(), 4);
}

TEST_F(HostHistory, CommandItemsListSkinsApplicationsAndCasesOfTheLoggedOnUser)
{
    FakeMainForm mainForm;
    FakeSkinList skins;
    skins.ids = QStringList{QStringLiteral("blue"), QStringLiteral("gray")};
    host->SetHostMainForm(&mainForm);
    host->SetSkinList(&skins);
    // Applications are stored like recent cases, as a count with numbered entries, here app1 and
    // name1 for a count of 1.
    const QString appdef = QStringLiteral("appdef");
    option->SetOption(QStringLiteral("count"), QStringLiteral("1"), QStringLiteral("user_log"), appdef);
    option->SetOption(QStringLiteral("app1"), QStringLiteral("{APP}"), QStringLiteral("user_log"), appdef);
    option->SetOption(QStringLiteral("name1"), QStringLiteral("计算器"), QStringLiteral("user_log"), appdef);
    // Adding a case also sends a fresh set of command items to the main window, which is why the
    // items can be checked without asking for an update. The case itself is stored now and listed
    // only after the log on below.
    ASSERT_TRUE(host->UI_AddRecentOpenCase(QStringLiteral("{C1}"), QStringLiteral("case 1")));
    // Nobody is logged on: no recent cases.
    EXPECT_EQ(mainForm.commandItems,
              (QStringList{QStringLiteral("skinname1=name of blue"), QStringLiteral("skinguid1=blue"),
                           QStringLiteral("skindesc1=desc of blue"), QStringLiteral("skinname2=name of gray"),
                           QStringLiteral("skinguid2=gray"), QStringLiteral("skindesc2=desc of gray"),
                           QStringLiteral("appdefguid1={APP}"), QStringLiteral("appdefname1=计算器")}));
    LogOn(kUserA, QStringLiteral("usera"));
    host->UI_UpdateCommandItems();
    // The items before the cases are two skins with three items each and one application with two,
    // 2 * 3 + 2 = 8, so the case starts at index 8. Nothing may follow it: an update replaces the
    // earlier items and does not add to them.
    EXPECT_EQ(mainForm.commandItems.mid(8),
              (QStringList{QStringLiteral("caseguid1={C1}"), QStringLiteral("casename1=case 1")}));
    // The form is a local of this test while the host belongs to the fixture, so the host must let
    // go of it before it is destroyed.
    host->SetHostMainForm(nullptr);
}

TEST_F(HostHistory, NewUserGetsTheFirstSkinAndTheDefaultBars)
{
    FakeMainForm mainForm;
    FakeSkinList skins;
    skins.ids = QStringList{QStringLiteral("blue"), QStringLiteral("gray")};
    host->SetHostMainForm(&mainForm);
    host->SetSkinList(&skins);
    // This is the workstation's last skin, left by whoever used it before. A new user must not
    // inherit it: he gets "blue", the first of the list, although "gray" is stored here.
    option->SetOption(QStringLiteral("lastskin"), QStringLiteral("gray"), QStringLiteral("main_log"), QStringLiteral("history"));
    // The options hold bare file names. The host puts the configuration folder in front of them,
    // as the expected calls show.
    option->SetOption(QStringLiteral("topbarcfg"), QStringLiteral("topbar.xml"), QStringLiteral("main"), QStringLiteral("general"));
    option->SetOption(QStringLiteral("shortcutcfg"), QStringLiteral("shortcut.xml"), QStringLiteral("main"), QStringLiteral("general"));
    LogOn(kUserA, QStringLiteral("usera"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserA)) << host->GetLastError().toStdString();
    EXPECT_EQ(skins.applied, QStringList{QStringLiteral("blue")});
    // The skin chosen for him is also written to his own section, so it counts as his last skin
    // from now on.
    EXPECT_EQ(option->GetOption(QStringLiteral("lastskin"), QStringLiteral("user_log"), QStringLiteral("history")),
              QStringLiteral("blue"));
    const QString config = mdu::GetConfigFolder();
    // Each call ends in the flag passed with it: 1 where the argument is the path of a file, 0
    // where it is the content itself. The two blanks after SetUIStatus enclose an empty status,
    // since this test loads no main configuration that could supply one. The order of the three
    // calls is checked as well.
    EXPECT_EQ(mainForm.calls, (QStringList{QStringLiteral("SetUIStatus  0"),
                                           QStringLiteral("SetTopbarCfg ") + config + QStringLiteral("topbar.xml 1"),
                                           QStringLiteral("SetShortcutCfg ") + config + QStringLiteral("shortcut.xml 1")}));
    host->SetHostMainForm(nullptr);
}

// A user who has never logged on at the workstation finds the main window as the installation's main
// configuration leaves it (the desktop open), also after another user's session; his own history,
// once saved, is what he finds next time.
TEST_F(HostHistory, ANewUserStartsFromTheInstallationsStatusNotFromNothingOrTheLastUsers)
{
    FakeMainForm mainForm;
    host->SetHostMainForm(&mainForm);
    const QString config = mdu::GetConfigFolder();
    // QFile::copy does not create folders, so the configuration folder has to exist before the
    // file is copied into it.
    ASSERT_TRUE(QDir().mkpath(config));
    // The test uses the real configuration from the source tree. If the status stored there
    // changes, the expected text below must change with it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/main.cfg"), mdu::GetMainCfgFile()));
    // Returns the status calls made since it was last used and empties the whole record, so each
    // session below is judged by its own calls.
    const auto statusCalls = [&] {
        QStringList calls;
        for (const QString &call : std::as_const(mainForm.calls))
            if (call.startsWith(QStringLiteral("SetUIStatus ")))
                calls.append(call);
        mainForm.calls.clear();
        return calls;
    };
    // The host sends the status as it writes XML itself, with double quotes. The form further down
    // hands its status over in single quotes and gets it back in this form, so the text is parsed
    // and written anew on the way.
    const QString installed = QStringLiteral("SetUIStatus <ui><option name=\"opendesk\" value=\"True\"/></ui> 0");

    LogOn(kUserA, QStringLiteral("usera"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserA)) << host->GetLastError().toStdString();
    EXPECT_EQ(statusCalls(), QStringList{installed});
    // A leaves with the desktop closed and the status bar hidden.
    mainForm.statusXml = QStringLiteral("<ui><option name='main.sbr' value='0'/><option name='opendesk' value='False'/></ui>");
    // The save names no user, so it has to run while A is still logged on.
    host->Options().SaveHistory();
    LogOff();

    LogOn(kUserB, QStringLiteral("userb"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserB)) << host->GetLastError().toStdString();
    // B has no files, and the store has just held A's closed desktop. Getting the installation's
    // status again shows that neither an empty status nor A's is used.
    EXPECT_EQ(statusCalls(), QStringList{installed});
    LogOff();

    LogOn(kUserA, QStringLiteral("usera"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserA)) << host->GetLastError().toStdString();
    const QStringList own = statusCalls();
    // One load sends the status once. The assertion also guards the calls of first() below, which
    // need a list that is not empty.
    ASSERT_EQ(own.size(), 1);
    EXPECT_TRUE(own.first().contains(QStringLiteral("<option name=\"opendesk\" value=\"False\"/>"))) << own.first().toStdString();
    EXPECT_TRUE(own.first().contains(QStringLiteral("<option name=\"main.sbr\" value=\"0\"/>"))) << own.first().toStdString();
    host->SetHostMainForm(nullptr);
}

// The shortcut list decides which programs may start, so a saved list that does not load falls back
// to the default file and then to an empty list, never keeping the previous user's.
TEST_F(HostHistory, AShortcutListThatDoesNotLoadFallsBackToTheDefaultThenToNone)
{
    // The forms receive the list as the host passes it on, and the comparison covers the whole
    // text, so this must be spelled exactly as it comes back from the history file.
    const QString saved = QStringLiteral("<dataset><data guid=\"shortcut\"><row/></data></dataset>");
    const QString empty = QStringLiteral("<dataset><data guid=\"shortcut\"/></dataset>");
    option->SetOption(QStringLiteral("shortcutcfg"), QStringLiteral("shortcut.xml"), QStringLiteral("main"), QStringLiteral("general"));
    const QString file = mdu::GetConfigFolder() + QStringLiteral("shortcut.xml");
    // "refused" holds the arguments that the form turns down, "sent" every attempt in order. In
    // the last row the saved list goes out as content (0), then the default file as a path (1),
    // and after both are refused the empty list as content (0).
    const struct {
        const char *name;
        QStringList refused;
        QStringList sent;
    } rows[] = {
        {"the saved list loads", {}, {saved + QStringLiteral(" 0")}},
        {"the saved list fails", {saved}, {saved + QStringLiteral(" 0"), file + QStringLiteral(" 1")}},
        {"both fail", {saved, file}, {saved + QStringLiteral(" 0"), file + QStringLiteral(" 1"), empty + QStringLiteral(" 0")}},
    };
    LogOn(kUserA, QStringLiteral("usera"));
    {
        // The user's history file keeps the saved list.
        FakeMainForm saving;
        // The save asks the main window for its current shortcut list, so the fake form supplies
        // the text that ends up in the user's history file.
        saving.shortcutXml = saved;
        host->SetHostMainForm(&saving);
        ASSERT_TRUE(host->Options().LoadUserHistory(kUserA));
        host->Options().SaveHistory();
        ASSERT_EQ(host->GetLastError(), QString());
        host->SetHostMainForm(nullptr);
    }
    // The rows only load and never save, so each starts from the same history file although they
    // share one log on.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new form for each row keeps the calls of the row before out of the comparison.
        FakeMainForm mainForm;
        mainForm.refusedShortcuts = row.refused;
        host->SetHostMainForm(&mainForm);
        ASSERT_TRUE(host->Options().LoadUserHistory(kUserA)) << host->GetLastError().toStdString();
        QStringList sent;
        // "SetShortcutCfg " is 15 characters long with its blank, so mid(15) leaves the argument
        // and the flag.
        for (const QString &call : mainForm.calls)
            if (call.startsWith(QStringLiteral("SetShortcutCfg ")))
                sent.append(call.mid(15));
        EXPECT_EQ(sent, row.sent);
        host->SetHostMainForm(nullptr);
    }
}

TEST_F(HostHistory, SavedHistoryRecordsTheWorkstationAndTheUser)
{
    FakeMainForm mainForm;
    FakeSkin skin(QStringLiteral("gray"));
    host->SetHostMainForm(&mainForm);
    host->SetCurrentSkin(&skin);
    LogOn(kUserA, QStringLiteral("usera"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserA));
    // Loading has already made calls on the form. They are dropped so that the comparison below
    // sees those of the save alone.
    mainForm.calls.clear();
    host->Options().SaveHistory();
    EXPECT_EQ(host->GetLastError(), QString());
    EXPECT_EQ(mainForm.calls, QStringList{QStringLiteral("GetUIStatus 0 1")});
    const auto history = [this](const char *section, const char *name) {
        return option->GetOption(QString::fromLatin1(name), QString::fromLatin1(section), QStringLiteral("history"));
    };
    // The last user is kept by the log on name, not by the GUID that names his folder.
    EXPECT_EQ(history("main_log", "lastuser"), QStringLiteral("usera"));
    // Skin and main bar are recorded twice: under "main_log" for the workstation and under
    // "user_log" for this user.
    EXPECT_EQ(history("main_log", "lastskin"), QStringLiteral("gray"));
    EXPECT_EQ(history("user_log", "lastskin"), QStringLiteral("gray"));
    EXPECT_EQ(history("main_log", "mainbar"), QStringLiteral("visible"));
    EXPECT_EQ(history("user_log", "mainbar"), QStringLiteral("visible"));
    // The top bar is stored twice too, but under different names: "lasttopbarcfg" for the
    // workstation and "topbarcfg" for the user.
    EXPECT_EQ(history("main_log", "lasttopbarcfg"), QStringLiteral("<topbar/>"));
    EXPECT_EQ(history("user_log", "topbarcfg"), QStringLiteral("<topbar/>"));
    EXPECT_EQ(history("user_log", "shortcutcfg"), QStringLiteral("<shortcuts/>"));
    // A separate option object that reads nothing but the workstation's history file shows what
    // was written, not what the host still holds in memory.
    PcuOption saved;
    ASSERT_TRUE(saved.LoadOption(mdu::GetMainHistoryFile()));
    EXPECT_EQ(saved.GetOption(QStringLiteral("lastuser"), QStringLiteral("main_log"), QStringLiteral("history")),
              QStringLiteral("usera"));
    // The user's section is filled in memory at this point but must not reach the workstation's
    // file, where the next user would find it. No fallback is given here, so an absent option
    // answers an empty string.
    EXPECT_EQ(saved.GetOption(QStringLiteral("lastskin"), QStringLiteral("user_log"), QStringLiteral("history")),
              QString());
    host->SetCurrentSkin(nullptr);
    host->SetHostMainForm(nullptr);
}

TEST_F(HostHistory, OneFailingFileDoesNotCostTheOthers)
{
    LogOn(kUserA, QStringLiteral("usera"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserA));
    ASSERT_TRUE(host->RegisterHistoryData(QStringLiteral("CaseFind"), QStringLiteral("<cond/>")));
    // The user's option file cannot be written: a folder stands where it belongs.
    const QString userCfg = mdu::GetUserCfgFile(kUserA);
    // A folder with the file's name makes opening it for writing fail whatever rights the test
    // runs with.
    ASSERT_TRUE(QDir().mkpath(userCfg));
    // Messages shown up to here do not count; the check below is about those of the save.
    messages->shown.clear();
    host->Options().SaveHistory();
    // The error names the file that failed, right after the fixed text. Only this beginning is
    // compared, and the reason that follows it is left open.
    EXPECT_TRUE(host->GetLastError().startsWith(QStringLiteral("保存历史记录时出现错误：") + userCfg))
        << host->GetLastError().toStdString();
    // The whole save shows a single message, even though it goes on to write the other files.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_TRUE(QFile::exists(mdu::GetUserHistoryFile(kUserA)));
    EXPECT_TRUE(QFile::exists(mdu::GetUserFolder(kUserA) + QStringLiteral("formdata.his")));
    EXPECT_TRUE(QFile::exists(mdu::GetMainHistoryFile()));
}

// An empty id has its own error text, different from the one for an id that is no GUID.
TEST_F(HostHistory, SavingWithoutUserIsRefused)
{
    EXPECT_FALSE(host->Options().SaveUserHistory(QString()));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("No user specified."));
}

TEST_F(HostHistory, UserFilesBringBackTheirOwnSectionOnly)
{
    // The overload of arg with several arguments fills all four places in one pass, so a "%1"
    // inside a value would not be replaced again.
    const auto section = [](const char *id, const char *group, const char *name, const char *value) {
        return QStringLiteral("<section id='%1'><group id='%2'><option name='%3' value='%4'/></group></section>")
            .arg(QLatin1String(id), QLatin1String(group), QLatin1String(name), QLatin1String(value));
    };
    // ASSERT_TRUE needs a function that returns nothing, and on failure it leaves only this
    // lambda; the test itself runs on.
    const auto write = [](const QString &path, const QString &sections) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((QStringLiteral("<config>") + sections + QStringLiteral("</config>")).toUtf8());
    };
    // The root set by the fixture is remembered before the load, to be compared with what stands
    // there afterwards.
    const QString root = option->GetOption(QStringLiteral("root"), QStringLiteral("@registry"), QStringLiteral("general"));
    option->SetOption(QStringLiteral("Customer"), QStringLiteral("律所"), QStringLiteral("@database"), QStringLiteral("general"));
    // Each file carries the global sections and the other file's section besides its own.
    const QString foreign = section("@registry", "general", "root", "/tmp/evil") +
                            section("@registry", "general", "crroot", "/tmp/evil") +
                            section("@database", "general", "Customer", "evil") +
                            section("general", "system", "funclibfolder", "/tmp/evil");
    // user.cfg owns the section "user". Its "user_log" entry is a decoy with a value of its own,
    // so that "from-cfg" would give away its source.
    write(mdu::GetUserCfgFile(kUserA),
          section("user", "prefs", "font", "A-font") + foreign + section("user_log", "history", "bar", "from-cfg"));
    // The mirror image: the history file owns "user_log", and its "user" entry must not replace
    // the font from user.cfg.
    write(mdu::GetUserHistoryFile(kUserA),
          section("user_log", "history", "bar", "from-his") + foreign + section("user", "prefs", "font", "from-his"));

    LogOn(kUserA, QStringLiteral("usera"));
    ASSERT_TRUE(host->Options().LoadUserHistory(kUserA)) << host->GetLastError().toStdString();
    EXPECT_EQ(UserOption(QStringLiteral("user"), QStringLiteral("prefs"), QStringLiteral("font")), QStringLiteral("A-font"));
    EXPECT_EQ(UserOption(QStringLiteral("user_log"), QStringLiteral("history"), QStringLiteral("bar")), QStringLiteral("from-his"));
    EXPECT_EQ(UserOption(QStringLiteral("@registry"), QStringLiteral("general"), QStringLiteral("root")), root);
    // Nothing had set this option before the load, so it must still be absent and not merely
    // unchanged.
    EXPECT_EQ(UserOption(QStringLiteral("@registry"), QStringLiteral("general"), QStringLiteral("crroot")), QStringLiteral("(none)"));
    EXPECT_EQ(UserOption(QStringLiteral("@database"), QStringLiteral("general"), QStringLiteral("Customer")), QStringLiteral("律所"));
    EXPECT_EQ(UserOption(QStringLiteral("general"), QStringLiteral("system"), QStringLiteral("funclibfolder")), QStringLiteral("(none)"));
    EXPECT_EQ(mdu::GetProgramFolder(), QCoreApplication::applicationDirPath() + u'/');
}

TEST_F(HostHistory, AUserGuidThatIsNoGuidNamesNoFolder)
{
    const QString userData = mdu::GetUserDataFolder();
    // The ids are a path that climbs out of the folder, dots within braces, and a correct GUID
    // followed by a line feed. The last one matters for pattern checks, where "$" also matches
    // just before a final line feed.
    for (const QString &guid : {QStringLiteral("../../../x"), QStringLiteral("{..}"), QString(kUserA + u'\n')}) {
        SCOPED_TRACE(guid.toStdString());
        EXPECT_FALSE(host->Options().LoadUserHistory(guid));
        EXPECT_EQ(host->GetLastError(), QStringLiteral("无效的用户标识：") + guid);
        // The condition and the option below give the save something to write, so that the empty
        // folders at the end mean something.
        ASSERT_TRUE(host->RegisterHistoryData(QStringLiteral("CaseFind"), QStringLiteral("<cond/>")));
        option->SetOption(QStringLiteral("font"), QStringLiteral("x"), QStringLiteral("user"), QStringLiteral("prefs"));
        EXPECT_FALSE(host->Options().SaveUserHistory(guid));
        EXPECT_EQ(host->GetLastError(), QStringLiteral("无效的用户标识：") + guid);
    }
    // Nothing was written anywhere: not beside the user-data folder, not in the working folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(userData + QStringLiteral("../../../x"))));
    // Relative names are looked up in the working folder. That is where the files would land if a
    // refused id gave an empty folder name and the save went on regardless.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("formdata.his")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("user.cfg")));
    // Without NoDotAndDotDot even an empty folder would list "." and "..".
    EXPECT_EQ(QDir(userData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}
