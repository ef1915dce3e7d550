// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "clsCmdHandlerLib.h"
#include "clsCmdHandlerLibMgr.h"
#include "HostMduPelk.h"

#include <QtWidgets/QApplication>

namespace mdu = phost::mduPELK;

namespace {

// Drives the host's library manager through XML library lists and command strings, and checks its
// process table and error texts. A test either hands a list to the manager itself or has
// UseLibraries load one, then sends commands through Run and compares the answer with what the
// test library recorded in its properties. Manager and library object are shared by the helpers:
// Handled and Window read through lib, so a test has to set lib before it uses them. Windows that
// a command leaves open belong to the test, which deletes them at its end.
class LibraryManager : public HostFixture
{
protected:
    // The base set-up goes first because the manager is fetched from its host. The pointer is
    // borrowed, and nothing here deletes it.
    void SetUp() override
    {
        HostFixture::SetUp();
        manager = host->GetCHLMgr();
    }

    // Loads one library that claims win.open and win.other, and keeps its object in lib. The
    // options of a command then steer that library: key tells instances apart, result and keep set
    // its answer, and container=1 makes it open a window.
    void UseWindowLibrary()
    {
        UseLibraries(QStringLiteral("<libs>") +
                     LibXml(QStringLiteral("HostTestLibs.TestCmdLib"),
                            {QStringLiteral("commands=win.open,win.other"), QStringLiteral("keymode=name")}) +
                     QStringLiteral("</libs>"));
        lib = LibObject(QStringLiteral("HostTestLibs.TestCmdLib"));
    }

    // Counts how often the library itself was asked to run a command. A count that stays the same
    // after a successful Run shows that the manager served the command from a process it already
    // held.
    qint32 Handled() const { return lib->property("handleCount").toInt(); }
    // The property is read as a QObject and cast afterwards, so a library that has made no window
    // yet gives null here instead of a bad pointer.
    QWidget *Window() const { return qobject_cast<QWidget *>(lib->property("lastContainer").value<QObject *>()); }

    // Parses the text as the manager expects it and drops the result string, so a test learns of a
    // failure from the answer and from GetLastError.
    ENUM_CMD_RESULT Run(const QString &cmd)
    {
        QString result;
        return manager->RunCmd(PcuCommand::Parse(cmd), result, nullptr);
    }

    clsCmdHandlerLibMgr *manager = nullptr;
    // Null until a test loads a library, and set again by hand where a test calls UseLibraries
    // directly.
    QObject *lib = nullptr;
};

// One row of the table below: result and keep go into the command as options for the library,
// answer and processes are what the manager has to make of them.
struct KeepCase
{
    const char *result;
    bool keep;
    ENUM_CMD_RESULT answer;
    qint32 processes;
};

} // namespace

TEST_F(LibraryManager, EmptyListMakesEveryCommandUnsupported)
{
    // A list without entries is valid: it parses, counts 0 libraries and initialises with success.
    // The failure comes first when a command finds no library to claim it.
    ASSERT_TRUE(manager->Parse(QStringLiteral("<libs/>")));
    EXPECT_EQ(manager->LibCount(), 0);
    EXPECT_TRUE(manager->InitializeLibs());
    EXPECT_EQ(Run(Cmd(QStringLiteral("case.new"))), RCR_RESULT_ERROR);
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("系统不支持该命令：") + Cmd(QStringLiteral("case.new")));
    // Filled beforehand so that the check after the call can tell an emptied string from one that
    // was left alone.
    QString info = QStringLiteral("stale");
    EXPECT_FALSE(manager->GetCmdInfo(Cmd(QStringLiteral("case.new")), info));
    EXPECT_EQ(info, QString());
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("Command handler not found."));
}

TEST_F(LibraryManager, ListThatIsNoXmlOrHoldsABadLibraryLeavesNoLibrary)
{
    // The root element is not closed, so this is no well-formed XML and fails before an entry is
    // looked at.
    EXPECT_FALSE(manager->Parse(QStringLiteral("<libs>")));
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("Failed to load lbirary definitions."));
    // The first entry could be loaded, the second cannot. The count of 0 below shows that one bad
    // entry discards the good ones before it too.
    EXPECT_FALSE(manager->Parse(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui")) +
                                LibXml(QStringLiteral("Missing.Library")) + QStringLiteral("</libs>")));
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("Specified module may not be registered - Missing.Library.so"));
    EXPECT_EQ(manager->LibCount(), 0);
}

TEST_F(LibraryManager, LaterEntryForTheSameLibraryReplacesTheEarlier)
{
    ASSERT_TRUE(manager->Parse(QStringLiteral("<libs>") +
                               LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("modname=early")}) +
                               LibXml(QStringLiteral("@ui")) +
                               LibXml(QStringLiteral("hosttestlibs.testcmdlib"), {QStringLiteral("modname=late")}) +
                               QStringLiteral("</libs>")))
        << manager->GetLastError().toStdString();
    // Three entries give two records, since the first and the third differ in letter case alone.
    // The replaced entry also loses its place: @ui moves up to 1 and the later entry stands at 2.
    ASSERT_EQ(manager->LibCount(), 2);
    EXPECT_EQ(manager->Lib(1)->ObjectName(), QStringLiteral("@ui"));
    EXPECT_EQ(manager->Lib(2)->name(), QStringLiteral("late"));
    EXPECT_EQ(manager->Lib(QStringLiteral("HOSTTESTLIBS.TESTCMDLIB")), manager->Lib(2));
    // Positions start at 1, so 3 is the first one past the end. It gives null and sets an error
    // instead of failing hard.
    EXPECT_EQ(manager->Lib(3), nullptr);
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("无效的过程调用或参数(ERR#: 5)"));
}

TEST_F(LibraryManager, InitialisationHandsEachLibraryItsSetUpInOrder)
{
    // No InitializeLibs call follows here, yet initCount is 1 at the end: UseLibraries initialises
    // what it loads.
    UseLibraries(QStringLiteral("<libs>") +
                 LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("cfgfile=test.cfg")}) +
                 QStringLiteral("</libs>"));
    lib = LibObject(QStringLiteral("HostTestLibs.TestCmdLib"));
    // The whole list is compared, so order counts: the library's own option comes first and the
    // three folders, marked with @, after it.
    EXPECT_EQ(lib->property("options").toStringList(),
              (QStringList{QStringLiteral("cfgfile=test.cfg"),
                           QStringLiteral("@folder_install=") + mdu::GetRootFolder(),
                           QStringLiteral("@folder_temp=") + mdu::GetTempFolder(),
                           QStringLiteral("@folder_config=") + mdu::GetConfigFolder()}));
    EXPECT_TRUE(lib->property("hostSet").toBool());
    EXPECT_TRUE(lib->property("engineSet").toBool());
    EXPECT_TRUE(lib->property("lookupSet").toBool());
    EXPECT_TRUE(lib->property("lookupAsked").toBool());
    EXPECT_EQ(lib->property("initCount").toInt(), 1);
}

TEST_F(LibraryManager, FailingLibraryStopsTheInitialisationWithItsError)
{
    // The failing library stands in the middle, so that the counts show both sides of it: the one
    // before was initialised once, the one after not at all.
    ASSERT_TRUE(manager->Parse(QStringLiteral("<libs>") +
                               LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("modname=one")}) +
                               LibXml(QStringLiteral("HostTestLibs.TestCmdLib2"),
                                      {QStringLiteral("modname=two"), QStringLiteral("initfail=1")}) +
                               LibXml(QStringLiteral("HostTestLibs.TestPmLib")) + QStringLiteral("</libs>")));
    EXPECT_FALSE(manager->InitializeLibs());
    // The text ends in "two", the modname of the second entry, so the manager passes on the
    // library's own message.
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("TestCmdLib cannot start: two"));
    EXPECT_EQ(LibObject(QStringLiteral("HostTestLibs.TestCmdLib"))->property("initCount").toInt(), 1);
    EXPECT_EQ(LibObject(QStringLiteral("HostTestLibs.TestPmLib"))->property("initCount").toInt(), 0);

    // The same manager takes a second list. This module can be created, so Parse succeeds, and it
    // is refused at initialisation because it is no command library.
    ASSERT_TRUE(manager->Parse(QStringLiteral("<libs>") + LibXml(QStringLiteral("HostTestLibs.TestModuleOnly")) +
                               QStringLiteral("</libs>")));
    EXPECT_FALSE(manager->InitializeLibs());
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("Not a CmdHandlerLib object."));
}

TEST_F(LibraryManager, ResultsDecideWhetherTheProcessIsKept)
{
    UseWindowLibrary();
    // A process stays only for result 0 with keep=1. The rows for 1, 2 and -1 ask for keep as well
    // and still leave none, so keep has no effect unless the command succeeded.
    const KeepCase cases[] = {
        {"0", true, RCR_RESULT_SUCCESS, 1},      {"0", false, RCR_RESULT_SUCCESS, 0},
        {"1", true, RCR_RESULT_FORWARD, 0},      {"2", true, RCR_RESULT_USERCANCELED, 0},
        {"-1", true, RCR_RESULT_ERROR, 0},
    };
    qint32 n = 0;
    for (const KeepCase &row : cases) {
        SCOPED_TRACE(std::string(row.result) + (row.keep ? " keep" : ""));
        // Empties the table, so that the count after the command is that of this row alone.
        manager->CloseAllProcesses();
        // Every row gets a key of its own, k1 to k5. The first row sends key=k1, result=0 and
        // keep=1, and has to end with one process.
        const QString cmd = Cmd(QStringLiteral("win.open"), {QStringLiteral("key=k%1").arg(++n),
                                                             QStringLiteral("result=") + QString::fromLatin1(row.result),
                                                             QStringLiteral("keep=") + (row.keep ? u'1' : u'0')});
        EXPECT_EQ(Run(cmd), row.answer);
        EXPECT_EQ(manager->ProcessCount(), row.processes);
        EXPECT_EQ(manager->IsRunningCmd(PcuCommand::Parse(cmd), false), row.processes == 1);
    }
}

TEST_F(LibraryManager, RunningWindowIsRefreshedInsteadOfOpenedAgain)
{
    UseWindowLibrary();
    const QString open = Cmd(QStringLiteral("win.open"), {QStringLiteral("key=Case-1"), QStringLiteral("keep=1"),
                                                          QStringLiteral("container=1")});
    ASSERT_EQ(Run(open), RCR_RESULT_SUCCESS) << manager->GetLastError().toStdString();
    // Held from here on, because the later command with key=case-2 also reaches the library and
    // Window reads whatever that left behind.
    QWidget *window = Window();
    ASSERT_NE(window, nullptr);
    // The same key in other letter case finds the same window; the library is not asked again.
    const QString again = Cmd(QStringLiteral("WIN.OPEN"), {QStringLiteral("key=CASE-1")});
    EXPECT_EQ(Run(again), RCR_RESULT_SUCCESS);
    EXPECT_EQ(Handled(), 1);
    EXPECT_EQ(window->property("refreshCount").toInt(), 1);
    // The window receives the text of the second command as it was written, not that of the
    // command that opened it.
    EXPECT_EQ(window->property("lastParams").toString(), again);
    // A refresh the user cancels answers 2.
    EXPECT_EQ(Run(Cmd(QStringLiteral("win.open"), {QStringLiteral("key=case-1"), QStringLiteral("refresh=cancel")})),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(Handled(), 1);
    EXPECT_EQ(manager->ProcessCount(), 1);
    // Another key opens another window.
    EXPECT_EQ(Run(Cmd(QStringLiteral("win.open"), {QStringLiteral("key=case-2"), QStringLiteral("keep=1")})),
              RCR_RESULT_SUCCESS);
    EXPECT_EQ(Handled(), 2);
    EXPECT_EQ(manager->ProcessCount(), 2);
    delete window;
}

TEST_F(LibraryManager, RefusedRefreshClosesTheProcess)
{
    UseWindowLibrary();
    ASSERT_EQ(Run(Cmd(QStringLiteral("win.open"), {QStringLiteral("key=a"), QStringLiteral("keep=1"),
                                                   QStringLiteral("container=1")})),
              RCR_RESULT_SUCCESS);
    QWidget *window = Window();
    EXPECT_EQ(Run(Cmd(QStringLiteral("win.open"), {QStringLiteral("key=a"), QStringLiteral("refresh=fail")})),
              RCR_RESULT_ERROR);
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("Refresh refused."));
    // Closed, it stays in the table until the next command drops it.
    EXPECT_EQ(manager->ProcessCount(), 1);
    // win.other does not ask to be kept, so it adds no process, and the count of 0 after it can
    // come only from dropping the closed one.
    EXPECT_EQ(Run(Cmd(QStringLiteral("win.other"))), RCR_RESULT_SUCCESS);
    EXPECT_EQ(manager->ProcessCount(), 0);
    // Closing the process left its window alone, so the test still has to delete it.
    delete window;
}

TEST_F(LibraryManager, ClosedWindowLeavesTheTableAtTheNextCommand)
{
    UseWindowLibrary();
    const QString open = Cmd(QStringLiteral("win.open"), {QStringLiteral("key=a"), QStringLiteral("keep=1"),
                                                          QStringLiteral("container=1")});
    ASSERT_EQ(Run(open), RCR_RESULT_SUCCESS);
    Window()->close(); // closes its process and deletes itself
    // No event loop runs in a test, so the deferred delete has to be delivered by hand for the
    // window to be gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager->ProcessCount(), 1);
    // Still in the table, but no longer running.
    EXPECT_FALSE(manager->IsRunningCmd(PcuCommand::Parse(open), true));
    EXPECT_FALSE(manager->IsRunningCmd(PcuCommand::Parse(Cmd(QStringLiteral("win.other"))), false));
    ASSERT_EQ(Run(open), RCR_RESULT_SUCCESS);
    // The library was asked a second time, since a closed process cannot be refreshed. The count
    // stays 1 because the dead entry goes as the new one comes.
    EXPECT_EQ(Handled(), 2);
    EXPECT_EQ(manager->ProcessCount(), 1);
    delete Window();
}

TEST_F(LibraryManager, SameCommandWhileItIsStartingIsRefused)
{
    UseWindowLibrary();
    LogOn(QStringLiteral("{U}"), QStringLiteral("u"));
    const QString inner = Cmd(QStringLiteral("win.open"), {QStringLiteral("key=a"), QStringLiteral("keep=1")});
    // The library runs the inner command while it still handles the outer one. The texts differ,
    // but both have key=a, and it is the key that makes them the same command.
    const QString outer = Cmd(QStringLiteral("win.open"), {QStringLiteral("key=a"), QStringLiteral("keep=1"),
                                                           QStringLiteral("nested=") + inner});
    ASSERT_EQ(Run(outer), RCR_RESULT_SUCCESS) << manager->GetLastError().toStdString();
    // Compared with a QVariant, so a property that was never set fails the check, where toBool
    // would read it as false.
    EXPECT_EQ(lib->property("nestedResult"), QVariant(false));
    EXPECT_EQ(lib->property("nestedError").toString(), QStringLiteral("该命令正在启动，请稍候再试：") + inner);
    EXPECT_EQ(manager->ProcessCount(), 1);
    // The refused inner command did not reach the library: the one call counted is the outer
    // command.
    EXPECT_EQ(Handled(), 1);
    // Once started, the same command refreshes the one process.
    EXPECT_EQ(Run(inner), RCR_RESULT_SUCCESS);
    EXPECT_EQ(manager->ProcessCount(), 1);
}

TEST_F(LibraryManager, KeyThatCannotBeMadeFailsTheCommand)
{
    UseLibraries(QStringLiteral("<libs>") +
                 LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("commands=a.b"), QStringLiteral("keyfail=1")}) +
                 QStringLiteral("</libs>"));
    EXPECT_EQ(Run(Cmd(QStringLiteral("a.b"))), RCR_RESULT_ERROR);
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("No key for ") + Cmd(QStringLiteral("a.b")));
    // False here means that no key could be made, not that the command was looked for and not
    // found. The error tells the two apart.
    EXPECT_FALSE(manager->IsRunningCmd(PcuCommand::Parse(Cmd(QStringLiteral("a.b"))), false));
    EXPECT_EQ(manager->GetLastError(), QStringLiteral("No key for ") + Cmd(QStringLiteral("a.b")));
}

TEST_F(LibraryManager, CommandInformationComesFromTheClaimingLibrary)
{
    UseWindowLibrary();
    QString info;
    ASSERT_TRUE(manager->GetCmdInfo(Cmd(QStringLiteral("win.other")), info));
    EXPECT_EQ(info, QStringLiteral("<group><option name='caption' value='win.other'/></group>"));
    EXPECT_EQ(manager->GetCmdHandlerLibObjectByCmd(Cmd(QStringLiteral("none.such"))), nullptr);
    // Finding no library for a command gives null without an error, so a caller has to test the
    // pointer and cannot rely on the message.
    EXPECT_EQ(manager->GetLastError(), QString());
}

TEST_F(LibraryManager, ClosingAllProcessesLeavesTheirWindowsOpen)
{
    UseWindowLibrary();
    ASSERT_EQ(Run(Cmd(QStringLiteral("win.open"), {QStringLiteral("key=a"), QStringLiteral("keep=1"),
                                                   QStringLiteral("container=1")})),
              RCR_RESULT_SUCCESS);
    // A QPointer becomes null when its window is deleted, which lets the check below see whether
    // closing the processes took the window along.
    QPointer<QWidget> window = Window();
    manager->CloseAllProcesses();
    EXPECT_EQ(manager->ProcessCount(), 0);
    ASSERT_FALSE(window.isNull());
    delete window.data();
}
