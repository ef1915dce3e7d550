// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "clsCmdHandlerLibMgr.h"

#include "XmlUtils.h"

namespace {

const QString kUser = QStringLiteral("{USER-1}");

class HostRunCmd : public HostFixture
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so without this explicit call the HostFixture
        // part would never be set up.
        HostFixture::SetUp();
        // Two libraries claim "test.shared": the first in list order gets it.
        UseLibraries(QStringLiteral("<libs>") +
                     LibXml(QStringLiteral("HostTestLibs.TestCmdLib"),
                            {QStringLiteral("commands=test.run,test.shared,ui.logoff,ui.exit,test.loop"),
                             QStringLiteral("modname=first")}) +
                     LibXml(QStringLiteral("HostTestLibs.TestCmdLib2"),
                            {QStringLiteral("commands=test.shared,test.second,ui.togglepane,rpt.run"),
                             QStringLiteral("modname=second")}) +
                     LibXml(QStringLiteral("HostTestLibs.TestPmLib"), {QStringLiteral("monitor=1")}) +
                     QStringLiteral("</libs>"));
        // Looked up after UseLibraries, so these pointers belong to the list loaded just above and
        // not to one a test loads later.
        first = LibObject(QStringLiteral("HostTestLibs.TestCmdLib"));
        second = LibObject(QStringLiteral("HostTestLibs.TestCmdLib2"));
        pm = LibObject(QStringLiteral("HostTestLibs.TestPmLib"));
    }

    // An unknown property name yields an invalid QVariant and so 0; an expected 0 therefore proves
    // something only because other tests see the same count rise.
    qint32 Handled(QObject *lib) const { return lib->property("handleCount").toInt(); }

    QObject *first = nullptr;
    QObject *second = nullptr;
    QObject *pm = nullptr;
};

struct RightCase
{
    const char *name;
    QString code; // null: no result_code column
    bool granted;
};

struct KeyCase
{
    QString cmd;
    QString key;
};

} // namespace

TEST_F(HostRunCmd, CommandGoesToTheFirstLibraryThatClaimsIt)
{
    LogOn(kUser, QStringLiteral("zhang"));
    QVariant result;
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("test.shared"), {QStringLiteral("tag=one")}), &result))
        << host->GetLastError().toStdString();
    EXPECT_EQ(result.toString(), QStringLiteral("<result of='one'/>"));
    EXPECT_EQ(Handled(first), 1);
    EXPECT_EQ(Handled(second), 0);
    // The library lists this name in lower case, so the match has to ignore case. It also shows
    // that the result pointer may be left out.
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("TEST.SECOND"))));
    EXPECT_EQ(Handled(second), 1);
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("test.nobody")), &result));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("系统不支持该命令：") + Cmd(QStringLiteral("test.nobody")));
    // result still held the answer to test.shared, so an empty string here means the refused
    // command cleared it.
    EXPECT_EQ(result.toString(), QString());
}

TEST_F(HostRunCmd, RightCheckGrantsOnlyANumericZero)
{
    LogOn(kUser, QStringLiteral("zhang"));
    // QString() is null and leaves the column out, while QStringLiteral("") keeps the column with
    // an empty value. Both must refuse: a missing or unreadable code may never be taken for 0.
    const RightCase cases[] = {
        {"zero", QStringLiteral("0"), true},
        {"refused", QStringLiteral("3"), false},
        {"missing code", QString(), false},
        {"not a number", QStringLiteral("ok"), false},
        {"empty code", QStringLiteral(""), false},
    };
    for (const RightCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The refusal text is put in the granted row too, so the empty error expected there shows
        // that the text counts only when the code refuses.
        data->rows.insert(QStringLiteral("pco.AccValidateFun"), RightRow(row.code, QStringLiteral("没有权限")));
        data->calls.clear();
        // The counter runs on across the rows, so only its growth is compared: 1 for the code "0",
        // 0 for the other four.
        const qint32 before = Handled(first);
        EXPECT_EQ(host->RunCmd(Cmd(QStringLiteral("test.run"))), row.granted);
        EXPECT_EQ(Handled(first) - before, row.granted ? 1 : 0);
        EXPECT_EQ(host->GetLastError(), row.granted ? QString() : QStringLiteral("没有权限"));
        EXPECT_EQ(data->calls, QStringList{QStringLiteral("pco.AccValidateFun: UserGUID={USER-1}; uid=test.run")});
    }
}

TEST_F(HostRunCmd, RightCheckThatFailsRefusesWithTheEngineError)
{
    LogOn(kUser, QStringLiteral("zhang"));
    // Here the check itself fails instead of answering. That must end as a refusal carrying the
    // engine's prefixed message, with the library never reached.
    data->failures.insert(QStringLiteral("pco.AccValidateFun"), QStringLiteral("Function not found"));
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("test.run"))));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("PdaeDbAccessEngine:Function not found"));
    EXPECT_EQ(Handled(first), 0);
}

TEST_F(HostRunCmd, MalformedCommandIsRefusedBeforeTheCheck)
{
    LogOn(kUser, QStringLiteral("zhang"));
    // Three ways to be malformed: an element without a name, an element that is never closed, and
    // blanks only. The message repeats the text untouched, so the third one ends in its three
    // spaces.
    for (const QString &bad : {QStringLiteral("<cmd/>"), QStringLiteral("<cmd name='x'"), QStringLiteral("   ")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(host->RunCmd(bad));
        EXPECT_EQ(host->GetLastError(), QStringLiteral("无效的命令行格式 - ") + bad);
    }
    // The list is not cleared after LogOn in this test, so it also relies on the logon leaving no
    // recorded call.
    EXPECT_EQ(data->calls, QStringList());
}

// Command names are ASCII names: the test library compares with Unicode folding and would take
// "te\u017Ft.run" for "test.run", so the host refuses such a name before its check and its libraries.
TEST_F(HostRunCmd, CommandNamesThatAreNoNamesAreRefusedBeforeTheCheck)
{
    LogOn(kUser, QStringLiteral("zhang"));
    data->calls.clear();
    // U+017F folds to "s" and U+212A to "k", while U+FF54 is a full-width "t". The &#10; reference
    // puts a real line feed at the end of the name. In the last two the command name is plain
    // ASCII, but the argument that goes into the access key is not, so the key's parts obey the
    // same rule.
    const QString refused[] = {
        Cmd(QStringLiteral("te\u017Ft.run")),
        Cmd(QStringLiteral("\uFF54est.run")),
        Cmd(QStringLiteral("\u6848\u4EF6.new")),
        QStringLiteral("<cmd name='test.run&#10;'/>"),
        Cmd(QStringLiteral("ui.togglepane"), {QStringLiteral("name=\u017Fql")}),
        Cmd(QStringLiteral("rpt.run"), {QStringLiteral("rpt_id=PelkRpt.\u212Aey")}),
    };
    for (const QString &cmd : refused) {
        SCOPED_TRACE(cmd.toStdString());
        EXPECT_FALSE(host->RunCmd(cmd));
        EXPECT_EQ(host->GetLastError(), QStringLiteral("无效的命令行格式 - ") + cmd);
        // Filled beforehand so that the check below proves RightKey empties the key when it fails,
        // rather than leaving an old one for the caller to use.
        QString key = QStringLiteral("stale");
        EXPECT_FALSE(PcuCommand::Parse(cmd).RightKey(key));
        EXPECT_EQ(key, QString());
    }
    EXPECT_EQ(Handled(first) + Handled(second), 0);
    EXPECT_EQ(data->calls, QStringList());
}

TEST_F(HostRunCmd, AccessKeyNamesThePaneOrTheReport)
{
    // A pane key is the command name, a dot and the pane name, and the dot stays when no name is
    // given. A report key is rpt_id alone, so without one it is empty. Other commands use their
    // own name. Letter case is kept as typed.
    const KeyCase cases[] = {
        {Cmd(QStringLiteral("UI.TogglePane"), {QStringLiteral("name=tsk")}), QStringLiteral("UI.TogglePane.tsk")},
        {Cmd(QStringLiteral("ui.togglepane")), QStringLiteral("ui.togglepane.")},
        {Cmd(QStringLiteral("rpt.run"), {QStringLiteral("rpt_id=PelkRpt.CaseCover")}), QStringLiteral("PelkRpt.CaseCover")},
        {Cmd(QStringLiteral("RPT.RUNMODAL")), QString()},
        {Cmd(QStringLiteral("case.new")), QStringLiteral("case.new")},
    };
    for (const KeyCase &row : cases) {
        SCOPED_TRACE(row.cmd.toStdString());
        QString key = QStringLiteral("stale");
        // True even for the empty key of RPT.RUNMODAL: a well-formed command without a key is
        // different from a malformed one, which gives false.
        EXPECT_TRUE(PcuCommand::Parse(row.cmd).RightKey(key));
        EXPECT_EQ(key, row.key);
    }
    QString key;
    EXPECT_FALSE(PcuCommand::Parse(QStringLiteral("<cmd/>")).RightKey(key));
    LogOn(kUser, QStringLiteral("zhang"));
    data->calls.clear();
    // The same key followed through the host: name=cmd has to reach the right check as
    // uid=ui.togglepane.cmd.
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.togglepane"), {QStringLiteral("name=cmd")})));
    EXPECT_EQ(data->calls, QStringList{QStringLiteral("pco.AccValidateFun: UserGUID={USER-1}; uid=ui.togglepane.cmd")});
}

TEST_F(HostRunCmd, NobodyLoggedOnRunsOnlyLogOnExitMonitorStartAndMonitorOff)
{
    // The main window starts the monitor before anyone logs on.
    QVariant initResult;
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("pm.initpm")), &initResult)) << host->GetLastError().toStdString();
    EXPECT_TRUE(initResult.toString().contains(QStringLiteral("hourchargeguid")));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("UI.LogOff"))));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.exit"))));
    // Only the log-off and exit commands count here; pm.initpm was answered by another library.
    EXPECT_EQ(Handled(first), 2);
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("pm.enablepm"), {QStringLiteral("enable=0")})));
    EXPECT_EQ(pm->property("monitorOn"), QVariant(false));
    // Switching off needs an explicit enable=0. A missing value, 1 and the unreadable "x" are all
    // refused, so "x" must not slip through as a 0.
    for (const QString &refused : {Cmd(QStringLiteral("pm.enablepm")),
                                   Cmd(QStringLiteral("pm.enablepm"), {QStringLiteral("enable=1")}),
                                   Cmd(QStringLiteral("pm.enablepm"), {QStringLiteral("enable=x")}),
                                   Cmd(QStringLiteral("test.run"))}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_FALSE(host->RunCmd(refused));
        EXPECT_EQ(host->GetLastError(), QStringLiteral("没有用户登录，系统不能执行该命令：") + refused);
    }
    // Nobody is logged on, yet the format error is reported, so the format is tested before the
    // logon.
    EXPECT_FALSE(host->RunCmd(QStringLiteral("<cmd/>")));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("无效的命令行格式 - <cmd/>"));
    EXPECT_EQ(Handled(first), 2);
    // Even the commands that ran asked for no right check, as there is no user to ask it for.
    EXPECT_EQ(data->calls, QStringList());
}

TEST_F(HostRunCmd, MonitorSwitchAsThePersonalManagementLibraryAnswersIt)
{
    LogOn(kUser, QStringLiteral("zhang"));
    EXPECT_TRUE(host->Commands().EnablePM(true));
    EXPECT_EQ(pm->property("monitorOn"), QVariant(true));
    EXPECT_TRUE(host->Commands().EnablePM(false));
    EXPECT_EQ(pm->property("monitorOn"), QVariant(false));
    // The recorded check shows that EnablePM takes the same checked path as a typed command.
    EXPECT_EQ(data->calls.last(), QStringLiteral("pco.AccValidateFun: UserGUID={USER-1}; uid=pm.enablepm"));
    // Without a running monitor the library refuses.
    UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("HostTestLibs.TestPmLib")) + QStringLiteral("</libs>"));
    EXPECT_FALSE(host->Commands().EnablePM(true));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("Host Monitor closed already."));
}

TEST_F(HostRunCmd, ForwardedCommandIsCheckedAndRunNext)
{
    LogOn(kUser, QStringLiteral("zhang"));
    const QString next = Cmd(QStringLiteral("test.second"), {QStringLiteral("tag=second")});
    QVariant result;
    // With result=1 and a forward text the host runs the forwarded command next, and the caller
    // receives that command's answer: the tag is "second", from the other library.
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("test.run"), {QStringLiteral("result=1"), QStringLiteral("forward=") + next}),
                             &result))
        << host->GetLastError().toStdString();
    EXPECT_EQ(result.toString(), QStringLiteral("<result of='second'/>"));
    EXPECT_EQ(Handled(second), 1);
    // One check for each command, in running order: the right to the first does not cover the one
    // it forwards to.
    EXPECT_EQ(data->calls, (QStringList{QStringLiteral("pco.AccValidateFun: UserGUID={USER-1}; uid=test.run"),
                                        QStringLiteral("pco.AccValidateFun: UserGUID={USER-1}; uid=test.second")}));
    // A forward to a command the user may not run is refused like any other.
    data->rows.insert(QStringLiteral("pco.AccValidateFun"), RightRow(QStringLiteral("1"), QStringLiteral("不许")));
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("test.run"), {QStringLiteral("result=1"), QStringLiteral("forward=") + next})));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("不许"));
}

TEST_F(HostRunCmd, EndlessForwardChainIsStopped)
{
    LogOn(kUser, QStringLiteral("zhang"));
    // A command that forwards to itself.
    const QString loop = Cmd(QStringLiteral("test.loop"), {QStringLiteral("result=1"), QStringLiteral("forward=SELF")});
    EXPECT_FALSE(host->RunCmd(loop));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("命令转发次数过多，已停止执行：") + loop);
    // The command itself plus 16 forwards make 17 runs before the stop, so a changed limit in the
    // host must change this number as well.
    EXPECT_EQ(Handled(first), 17);
}

TEST_F(HostRunCmd, LibraryResultsMakeTheAnswer)
{
    LogOn(kUser, QStringLiteral("zhang"));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("test.run"), {QStringLiteral("result=2")})));
    EXPECT_EQ(host->GetLastError(), QString());
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("test.run"), {QStringLiteral("result=-1"), QStringLiteral("error=坏了")})));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("坏了"));
    QVariant result;
    // A code such as 7 fails without an error text, and the result is still handed over. Callers
    // can thus meet false with an empty error; here the emptiness also shows that the previous
    // run's text is gone.
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("test.run"), {QStringLiteral("result=7"), QStringLiteral("tag=7")}), &result));
    EXPECT_EQ(host->GetLastError(), QString());
    EXPECT_EQ(result.toString(), QStringLiteral("<result of='7'/>"));
}

TEST_F(HostRunCmd, LibraryGetsTheMainWindowWhenNoParentIsGiven)
{
    LogOn(kUser, QStringLiteral("zhang"));
    FakeMainForm mainForm;
    host->SetHostMainForm(&mainForm);
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("test.run"))));
    EXPECT_EQ(first->property("lastParent").value<QObject *>(), mainForm.window.get());
    QWidget owner;
    // An owner passed by the caller takes precedence over the main window that is still
    // registered.
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("test.run")), nullptr, &owner));
    EXPECT_EQ(first->property("lastParent").value<QObject *>(), &owner);
    // mainForm is a local object, so the host has to let go of it before the test body ends.
    host->SetHostMainForm(nullptr);
}

TEST_F(HostRunCmd, IsRunningCmdFindsTheKeptProcess)
{
    LogOn(kUser, QStringLiteral("zhang"));
    const QString window = Cmd(QStringLiteral("test.run"), {QStringLiteral("keep=1")});
    // A known command that is not running gives false with no error, whereas the unclaimed name
    // further down gives false with one.
    EXPECT_FALSE(host->IsRunningCmd(window));
    EXPECT_EQ(host->GetLastError(), QString());
    // keep=1 leaves a process behind, which the next call finds by the same command text.
    ASSERT_TRUE(host->RunCmd(window));
    EXPECT_TRUE(host->IsRunningCmd(window, true));
    EXPECT_FALSE(host->IsRunningCmd(Cmd(QStringLiteral("test.nobody"))));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("系统不支持该命令：") + Cmd(QStringLiteral("test.nobody")));
}
