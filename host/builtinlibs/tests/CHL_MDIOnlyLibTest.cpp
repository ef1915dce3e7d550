// SPDX-License-Identifier: GPL-3.0-or-later
// The window command library inside a host with a scripted database: its 22 commands, the windows it
// opens from the window-class table, the document editors, the result lists and the e-mail link.
// The case rights against a real database are in clsCHLCaseHelperDbTest.
#include "HostTestSupport.h"
#include "TestHostWindow.h"

#include "CHL_MDIOnlyLib.h"
#include "ChartControl.h"
#include "frmChtViewer.h"
#include "frmRptViewer.h"
#include "FakeChartModule.h"
#include "FakeReportModule.h"
#include "HostReportWindows.h"
#include "HostWindowClasses.h"
#include "clsCmdHandlerLibMgr.h"

#include "IPelkCmdProcess.h"

#include "PcuGeneralItems.h"

#include "PelkProgramStart.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <functional>
#include <stdexcept>

namespace {

// Runs commands through a host with the library loaded and compares the returned error text, then
// looks at the scripted windows: which class was made, which calls it got in which order, and what
// is still open. The fixture writes a configuration, loads the libraries, logs a user on and gives
// the host a main form with an MDI area. Window classes exist once a test registers them, so a
// test chooses between an absent window, a working one and one scripted to fail. Tests that change
// global state, such as handlers, viewer classes or the program starter, put it back themselves.
const QString kUser = QStringLiteral("{USER-1}");

class WindowLibrary : public HostFixture
{
protected:
    // The order matters. The configuration file is written and closed, and its folder stored as an
    // option, before the libraries load, because both are given "cfgfile=cmd.cfg". The main form
    // reaches the host last, when its window and MDI area already exist and are shown.
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(config.isValid());
        QFile file(config.path() + QStringLiteral("/cmd.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='mdionlylib'><group id='con.mgmt'><option name='caption' value='联系人'/>"
                   "</group></section><section id='uilib'/></config>");
        file.close();
        option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"),
                          QStringLiteral("system"));
        UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=cmd.cfg")}) +
                     LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=cmd.cfg")}) +
                     QStringLiteral("</libs>"));
        LogOn(kUser, QStringLiteral("zhang"));
        // The main form's window is the Qt parent and owns the area, so the raw pointer kept here
        // is never deleted by the fixture.
        area = new QMdiArea(mainForm.window.get());
        mainForm.window->resize(800, 600);
        area->resize(800, 600);
        mainForm.window->show();
        host->SetHostMainForm(&mainForm);
    }

    // The window classes go while the host and the form are still there. The form is a member of
    // this derived fixture and so dies before the base class members; detaching it leaves the host
    // no pointer to it.
    void TearDown() override
    {
        windows.reset();
        host->SetHostMainForm(nullptr);
        HostFixture::TearDown();
    }

    // Runs the command through the host; the host's error text, empty when it succeeded.
    QString Run(const QString &cmd, QVariant *result = nullptr)
    {
        if (host->RunCmd(cmd, result))
            return {};
        // An empty string means success to the callers, so a failure that carries no text is
        // turned into a marker. Otherwise a command that failed silently would pass a comparison
        // with an empty QString().
        const QString error = host->GetLastError();
        return error.isEmpty() ? QStringLiteral("(failed without error)") : error;
    }

    // Requires the library loaded in SetUp: the cast result is dereferenced directly. Used where a
    // test calls the library itself instead of running a command.
    CHL_MDIOnlyLib &Library() { return *qobject_cast<CHL_MDIOnlyLib *>(LibObject(QStringLiteral("@mdionly"))); }

    // Processes the host still keeps. Tests compare it with 0 after a failed or cancelled command
    // to prove that nothing was left behind.
    qint32 RunningProcesses() { return host->GetCHLMgr()->ProcessCount(); }

    void Register(const QStringList &classes, TestWindowScript script = {})
    {
        // The old classes go first: a name registers only once.
        windows.reset();
        // Assigning without the reset above would construct the new object while the old one still
        // holds its names, because make_unique runs before the assignment. The new object also
        // starts with an empty "made", so counts begin at zero after each Register.
        windows = std::make_unique<TestWindowClasses>(classes, std::move(script));
    }

    // Null when no window was made yet, and also when the last one has been destroyed, because
    // "made" holds guarded pointers that clear themselves.
    TestHostWindow *LastWindow() const { return windows->made.empty() ? nullptr : windows->made.back().data(); }

    QTemporaryDir config;
    FakeMainForm mainForm;
    QMdiArea *area = nullptr;
    std::unique_ptr<TestWindowClasses> windows;
};

// A document-edit handler of a given type.
class TypedDocEditHandler : public FakeDocEditHandler
{
public:
    TypedDocEditHandler(QString guid, qint32 type)
        : FakeDocEditHandler(std::move(guid))
        , m_type(type)
    {
    }
    // The stored number is cast unchecked, which lets a test hand the library a type outside the
    // supported ones, such as 0 or 9.
    PCL_DOC_EDIT_DOCTYPE_ENUM GetDocType() override { return PCL_DOC_EDIT_DOCTYPE_ENUM(m_type); }

private:
    qint32 m_type;
};

// One command and the text Run must give for it.
struct CommandCase
{
    QString cmd;
    // Empty: done.
    QString error;
};

// The message repeats the whole command string, options included, so callers pass the same string
// that they run.
QString notAvailable(const QString &cmd)
{
    return QStringLiteral("系统不支持该命令：") + cmd;
}

} // namespace

// No window class is registered here, so commands that need one must answer with an error. The
// rows run one after another in the same host, and the checks after the loop therefore cover what
// all of them left behind.
TEST_F(WindowLibrary, EveryCommandSaysWhatItLacksUntilItsWindowIsThere)
{
    // Type 1 belongs to the Word editor, whose class is absent in this test. The handler is found,
    // and the command then fails on the missing window.
    TypedDocEditHandler handler(QStringLiteral("{D0C00000-0000-0000-0000-000000000001}"), 1);
    ASSERT_TRUE(host->RegisterDocEditHandler(&handler));
    // Catches the mailto link, so the one command that succeeds here can be counted afterwards.
    UrlRecorder mail({QStringLiteral("mailto")});
    std::vector<CommandCase> cases;
    for (const char *name : {"con.mgmt", "case.mgmt", "tpl.mgmt", "mat.mgmt", "pm.mgmt", "hourcharge.mgmt",
                             "deptemp.mgmt", "casereason.mgmt", "sysdata.mgmt", "smslog.mgmt", "info.mgmt",
                             "role.mgmt", "desktop.mgmt"}) {
        const QString cmd = Cmd(QString::fromLatin1(name));
        cases.push_back({cmd, notAvailable(cmd)});
    }
    // The viewers are there; the report module is not installed (the library makes no such class).
    for (const char *name : {"rpt.run", "rpt.runmodal"}) {
        const QString cmd = Cmd(QString::fromLatin1(name), {QStringLiteral("rpt_id=PelkRptService.CaseNotInstalled")});
        cases.push_back({cmd, QStringLiteral("此报表模块尚未安装 - PelkRptService.CaseNotInstalled。")});
    }
    for (const char *name : {"list.case", "list.contact", "list.doc", "list.tpl", "list.mat"}) {
        const QString cmd = Cmd(QString::fromLatin1(name), {QStringLiteral("source=tools.search")});
        cases.push_back({cmd, notAvailable(cmd)});
    }
    // The guid is in lower case while the handler was registered in upper case. The expected text
    // is the missing window and not the missing handler, which shows that the lookup ignores case.
    const QString edit = Cmd(QStringLiteral("doc.edit"), {QStringLiteral("guid={d0c00000-0000-0000-0000-000000000001}")});
    cases.push_back({edit, notAvailable(edit)});
    cases.push_back({Cmd(QStringLiteral("doc.edit"), {QStringLiteral("guid={NOT-REGISTERED}")}),
                     QStringLiteral("找不到该文档的编辑处理器，无法编辑文档。")});
    // No database here: the right check fails, and a failed check refuses.
    cases.push_back({Cmd(QStringLiteral("case.opencasebyguid"), {QStringLiteral("guid={C1}"), QStringLiteral("readonly=0")}),
                     QStringLiteral("抱歉，您没有打开这个卷宗的权限。请与其主办律师联系。")});
    // Without a guid the command names the missing code; it does not fall back on the refusal
    // expected in the row above.
    cases.push_back({Cmd(QStringLiteral("case.opencasebyguid"), {QStringLiteral("readonly=1")}),
                     QStringLiteral("卷宗内部编码没有指定。")});
    cases.push_back({Cmd(QStringLiteral("email.compose"), {QStringLiteral("email=li@example.com")}), {}});
    for (const CommandCase &row : cases) {
        SCOPED_TRACE(row.cmd.toStdString());
        EXPECT_EQ(Run(row.cmd), row.error);
    }
    // One link for the whole table: of all the rows, email.compose alone opened something.
    EXPECT_EQ(mail.opened.size(), 1);
    // Nothing failed half-way: no process kept, no window made.
    EXPECT_EQ(RunningProcesses(), 0);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    // The handler is a local object and the host was given its address, so it is taken back before
    // it goes out of scope.
    host->UnRegisterDocEditHandler(&handler);
}

TEST_F(WindowLibrary, DesktopOpensOnceAndARepeatBringsItBack)
{
    Register({QStringLiteral("frmDesktopMgmt")});
    const QString cmd = Cmd(QStringLiteral("desktop.mgmt"));
    ASSERT_EQ(Run(cmd), QString());
    ASSERT_EQ(windows->made.size(), 1u);
    TestHostWindow *desktop = LastWindow();
    // The window gets its host before it loads, and its process object after the load. A window
    // that fails to load therefore never receives a process.
    EXPECT_EQ(desktop->calls, (QStringList{QStringLiteral("SetHostObj"), QStringLiteral("Load"),
                                           QStringLiteral("SetProcessObject")}));
    // The cast turns the pointer into the interface type first, so that both sides of the
    // comparison have the same type.
    EXPECT_EQ(desktop->host, static_cast<IPelkHost *>(host.get()));
    ASSERT_NE(desktop->process, nullptr);
    // This is what makes the repeat below work: a kept process stays with the host while its
    // window is open, and a later request can find it.
    EXPECT_TRUE(desktop->process->KeepProcess());
    EXPECT_TRUE(desktop->process->IsModeAllowed(HM_MDI_MODE));
    EXPECT_EQ(desktop->process->CmdString(), QStringLiteral("desktop.mgmt"));
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), desktop);
    EXPECT_TRUE(desktop->isVisible());
    GrabForReview(mainForm.window.get(), QStringLiteral("windowlib-desktop"));

    // The repeat finds the kept process: the library is not asked, the window is refreshed.
    ASSERT_EQ(Run(Cmd(QStringLiteral("Desktop.Mgmt"))), QString());
    EXPECT_EQ(windows->made.size(), 1u);
    // The mixed-case "Desktop.Mgmt" reached the same process, so command names are matched without
    // regard to case. Still one window made, one refresh and one subwindow.
    EXPECT_EQ(desktop->refreshCount, 1);
    EXPECT_EQ(area->subWindowList().size(), 1);

    // Closed by the user, it ends its process; the next request opens a new desktop.
    IPelkCmdProcess *process = desktop->process;
    desktop->close();
    // The closed window is deleted through a deferred-delete event, and no event loop runs here to
    // deliver it. After this flush "desktop" dangles, which is why the process pointer was copied
    // out of the window before it was closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(process->IsClosed());
    ASSERT_EQ(Run(cmd), QString());
    // "made" also keeps the entry of the closed window, so the count grows to 2 although one
    // desktop is open.
    EXPECT_EQ(windows->made.size(), 2u);
}

TEST_F(WindowLibrary, ManagementWindowsOpenByTheirClasses)
{
    // The command, the class it must open and the exact calls that window must receive.
    struct Row
    {
        QString cmd;
        QString windowClass;
        QStringList calls;
    };
    // The sequence of a window that takes no options; sysdata.mgmt is the one row that differs
    // from it.
    const QStringList plain{QStringLiteral("SetHostObj"), QStringLiteral("Load"), QStringLiteral("SetProcessObject")};
    const std::vector<Row> rows{
        {Cmd(QStringLiteral("con.mgmt")), QStringLiteral("frmCHLContactMgmt"), plain},
        {Cmd(QStringLiteral("CASE.MGMT")), QStringLiteral("frmCHLCaseMgmt"), plain},
        {Cmd(QStringLiteral("tpl.mgmt")), QStringLiteral("frmCHLTplMgmt"), plain},
        {Cmd(QStringLiteral("mat.mgmt")), QStringLiteral("frmCHLMatMgmt"), plain},
        {Cmd(QStringLiteral("pm.mgmt")), QStringLiteral("frmCHLPMMgmt"), plain},
        {Cmd(QStringLiteral("hourcharge.mgmt")), QStringLiteral("frmCHLCaseHourChargeMgmt"), plain},
        {Cmd(QStringLiteral("deptemp.mgmt")), QStringLiteral("frmCHLDeptEmpMgmt"), plain},
        {Cmd(QStringLiteral("casereason.mgmt")), QStringLiteral("frmCHLCaseReasonMgmt"), plain},
        // The list key reaches the window before it loads; without "key" the window keeps its own.
        {Cmd(QStringLiteral("sysdata.mgmt"), {QStringLiteral("key=FINANCE")}), QStringLiteral("frmCHLSysDataMgmt"),
         {QStringLiteral("SetHostObj"), QStringLiteral("SetPdListKey FINANCE"), QStringLiteral("Load"),
          QStringLiteral("SetProcessObject")}},
        {Cmd(QStringLiteral("smslog.mgmt")), QStringLiteral("frmCHLSmsLogMgmt"), plain},
        {Cmd(QStringLiteral("info.mgmt")), QStringLiteral("frmCHLInfoMgmt"), plain},
        {Cmd(QStringLiteral("role.mgmt")), QStringLiteral("frmCHLRoleMgmt"), plain},
    };
    QStringList classes;
    for (const Row &row : rows)
        classes.append(row.windowClass);
    // All the classes are registered in one call, because a second Register would drop the first
    // set together with its record of windows.
    Register(classes);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.cmd.toStdString());
        const size_t before = windows->made.size();
        ASSERT_EQ(Run(row.cmd), QString());
        // Exactly one new window for each row. This also keeps the positions in "made" equal to
        // those in "rows", which the reopening below relies on.
        ASSERT_EQ(windows->made.size(), before + 1);
        EXPECT_EQ(LastWindow()->objectName(), row.windowClass);
        EXPECT_EQ(LastWindow()->calls, row.calls);
    }
    // The windows stay open side by side: a different command opens its own window and does not
    // replace the previous one.
    EXPECT_EQ(area->subWindowList().size(), qsizetype(rows.size()));

    // Closed, the system-data window opens again without a key: the empty text.
    windows->made[8]->close();
    // Index 8 is the ninth row, sysdata.mgmt. The flush finishes its deletion, so the next request
    // opens a new window instead of refreshing the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Run(Cmd(QStringLiteral("sysdata.mgmt"))), QString());
    // A call is recorded as its name, a space and the value, so an empty key leaves the trailing
    // space. The setter is called even when the command has no "key".
    EXPECT_TRUE(LastWindow()->calls.contains(QStringLiteral("SetPdListKey ")));
}

TEST_F(WindowLibrary, AWindowThatFailsToLoadIsUnloaded)
{
    struct Row
    {
        const char *name;
        QString loadError;
        QString expected;
    };
    // The window's own error is passed on unchanged. When it gives none, the answer is a general
    // message that names the window class, so the user never gets an empty error.
    const Row rows[] = {
        {"with its error", QStringLiteral("数据库连接已断开。"), QStringLiteral("数据库连接已断开。")},
        {"without an error", {}, QStringLiteral("窗口载入失败 - frmCHLCaseMgmt")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestWindowScript script;
        script.failLoad = true;
        script.loadError = row.loadError;
        // Registering again in each round starts a new record, which is why the count below is 1
        // both times.
        Register({QStringLiteral("frmCHLCaseMgmt")}, script);
        EXPECT_EQ(Run(Cmd(QStringLiteral("case.mgmt"))), row.expected);
        ASSERT_EQ(windows->made.size(), 1u);
        // The guarded pointer is null without any event flush by the test: the failed window is
        // already gone when Run returns.
        EXPECT_TRUE(windows->made[0].isNull());
        EXPECT_TRUE(area->subWindowList().isEmpty());
        EXPECT_EQ(RunningProcesses(), 0);
    }
}

// The window class is registered here, so the refusal comes from the rights check and not from a
// missing window. The scripted database cannot answer that check, and the check comes before the
// window is made.
TEST_F(WindowLibrary, CaseWindowIsNotMadeWhenTheRightsCannotBeRead)
{
    Register({QStringLiteral("frmCHLCaseItem")});
    EXPECT_EQ(Run(Cmd(QStringLiteral("case.opencasebyguid"), {QStringLiteral("guid={C1}")})),
              QStringLiteral("抱歉，您没有打开这个卷宗的权限。请与其主办律师联系。"));
    EXPECT_TRUE(windows->made.empty());
}

TEST_F(WindowLibrary, DocumentEditorFollowsTheHandlersType)
{
    struct Row
    {
        qint32 type;
        QString editor; // empty: refused
    };
    // Types 1 to 4 each have an editor. 9 and 0 lie above and below that range and must be
    // refused.
    const Row rows[] = {
        {1, QStringLiteral("frmCHLDocEditWord")}, {2, QStringLiteral("frmCHLDocEditExcel")},
        {3, QStringLiteral("frmCHLDocEditRTF")},  {4, QStringLiteral("frmCHLDocEditText")},
        {9, {}},                                   {0, {}},
    };
    Register({QStringLiteral("frmCHLDocEditWord"), QStringLiteral("frmCHLDocEditExcel"),
              QStringLiteral("frmCHLDocEditRTF"), QStringLiteral("frmCHLDocEditText")});
    // Held by pointer because the host keeps the handlers' addresses: the vector may move its
    // elements as it grows, but the handlers themselves stay where they are.
    std::vector<std::unique_ptr<TypedDocEditHandler>> handlers;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        // Type 1 gives {D0C00001-ABCD-EF00-0000-00000000000A}. The letters make the upper-case and
        // lower-case forms differ, so the lookup really has to ignore case.
        const QString guid = QStringLiteral("{D0C0000%1-ABCD-EF00-0000-00000000000A}").arg(row.type);
        handlers.push_back(std::make_unique<TypedDocEditHandler>(guid, row.type));
        ASSERT_TRUE(host->RegisterDocEditHandler(handlers.back().get()));
        // Registered in upper case, asked in lower case.
        const QString cmd = Cmd(QStringLiteral("doc.edit"), {QStringLiteral("guid=") + guid.toLower(),
                                                              QStringLiteral("filename=/tmp/合同.docx"),
                                                              QStringLiteral("readonly=1")});
        const size_t before = windows->made.size();
        QVariant result;
        if (row.editor.isEmpty()) {
            // An unsupported type is refused before a window is made, so the count does not
            // change.
            EXPECT_EQ(Run(cmd, &result), QStringLiteral("Specified Doc type not supported."));
            EXPECT_EQ(windows->made.size(), before);
            continue;
        }
        ASSERT_EQ(Run(cmd, &result), QString());
        ASSERT_EQ(windows->made.size(), before + 1);
        TestHostWindow *editor = LastWindow();
        EXPECT_EQ(editor->objectName(), row.editor);
        // The handler and the file name reach the editor before Load. StartDocEdit comes last,
        // when the window is loaded and has its process; a failure there still has to undo all of
        // this.
        EXPECT_EQ(editor->calls,
                  (QStringList{QStringLiteral("SetHostObj"), QStringLiteral("SetDocEditHandler"),
                               QStringLiteral("SetOption /tmp/合同.docx"), QStringLiteral("Load"),
                               QStringLiteral("SetProcessObject"), QStringLiteral("StartDocEdit")}));
        EXPECT_EQ(editor->handler, static_cast<IPelkDocEditHandler *>(handlers.back().get()));
        // The command answers with its own options as XML, in the order given and with the guid in
        // the case it was asked in.
        EXPECT_EQ(result.toString(), QStringLiteral("<group name=\"doc.edit\"><option name=\"guid\" value=\"") +
                                         guid.toLower() +
                                         QStringLiteral("\"/><option name=\"filename\" value=\"/tmp/合同.docx\"/>"
                                                        "<option name=\"readonly\" value=\"1\"/></group>"));
    }
    // A second request for an open editor brings it back and does not open the document again.
    ASSERT_EQ(Run(Cmd(QStringLiteral("doc.edit"), {QStringLiteral("guid=") + handlers[0]->GUID()})), QString());
    // The repeat gave just the guid, without file name or read-only flag, and still found the
    // first editor, so an open document is recognised by its guid and not by the full command
    // text. The single StartDocEdit shows that the document was not opened again.
    EXPECT_EQ(windows->made[0]->calls.count(QStringLiteral("StartDocEdit")), 1);
    EXPECT_EQ(windows->made[0]->refreshCount, 1);
    // The editors hold pointers to their handlers, so the windows' side is cleared before the
    // handlers are withdrawn and destroyed.
    windows.reset();
    for (const auto &handler : handlers)
        host->UnRegisterDocEditHandler(handler.get());
}

// Here the window loads and the later StartDocEdit fails. The result must be the same as for a
// failed load: the window's error unchanged, line breaks included, and neither window nor process
// left.
TEST_F(WindowLibrary, AnEditorThatCannotOpenTheDocumentIsUnloaded)
{
    TestWindowScript script;
    script.failStart = true;
    script.startError = QStringLiteral("文档文件不存在，请检查。\n\n/tmp/none.txt");
    Register({QStringLiteral("frmCHLDocEditText")}, script);
    // Type 4 selects the text editor, the one class registered in this test.
    TypedDocEditHandler handler(QStringLiteral("{D0C00000-0000-0000-0000-0000000000FF}"), 4);
    ASSERT_TRUE(host->RegisterDocEditHandler(&handler));
    QVariant result;
    EXPECT_EQ(Run(Cmd(QStringLiteral("doc.edit"), {QStringLiteral("guid=") + handler.GUID()}), &result),
              script.startError);
    ASSERT_EQ(windows->made.size(), 1u);
    EXPECT_TRUE(windows->made[0].isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(RunningProcesses(), 0);
    host->UnRegisterDocEditHandler(&handler);
}

// Each row asks for deletion, and the library must turn the flag to "0" unless the file really
// lies in the temp folder. A window that obeys the flag can then not remove a file from elsewhere.
TEST_F(WindowLibrary, ResultListKeepsDeleteFileOnlyForAFileOfTheTempFolder)
{
    Register({QStringLiteral("frmCHLListCase")});
    ASSERT_TRUE(QDir().mkpath(TempFolder()));
    const QString inside = TempFolder() + QStringLiteral("search.xml");
    const QString outside = dir.path() + QStringLiteral("/precious.xml");
    const QString link = TempFolder() + QStringLiteral("link.xml");
    for (const QString &path : {inside, outside}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<dataset/>");
    }
    // The link's own path lies in the temp folder while its target does not, so comparing the path
    // text alone would accept it.
    ASSERT_TRUE(QFile::link(outside, link));
    struct Row
    {
        const char *name;
        QString file;
        QString deleteFile;
    };
    // The third path begins with the temp folder's text and then leaves it through ".." parts, so
    // it too looks right until it is resolved. The missing file must get "0" as well, although its
    // path is inside the folder.
    const Row rows[] = {
        {"inside the temp folder", inside, QStringLiteral("1")},
        {"outside it", outside, QStringLiteral("0")},
        {"climbing out of it", TempFolder() + QDir(TempFolder()).relativeFilePath(outside), QStringLiteral("0")},
        {"a link inside to a file outside", link, QStringLiteral("0")},
        {"missing", TempFolder() + QStringLiteral("none.xml"), QStringLiteral("0")},
    };
    // Counts the rows into the "source" option, s1 to s5, so that no row's command can be taken
    // for a repeat of an earlier one.
    qint32 source = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString cmd = Cmd(QStringLiteral("list.case"),
                                {QStringLiteral("file=") + row.file, QStringLiteral("source=s%1").arg(++source),
                                 QStringLiteral("deletefile=1"), QStringLiteral("DeleteFile=1"),
                                 QStringLiteral("title=搜索结果卷宗")});
        ASSERT_EQ(Run(cmd), QString());
        TestHostWindow *list = LastWindow();
        // The data file is set after Load and with the path as given, even when it lies outside
        // the temp folder. Reading such a file is allowed; what changes is the delete flag.
        EXPECT_EQ(list->calls, (QStringList{QStringLiteral("SetHostObj"), QStringLiteral("Load"),
                                            QStringLiteral("SetOptions"), QStringLiteral("SetDataFile ") + row.file,
                                            QStringLiteral("SetProcessObject")}));
        PcuGeneralItems options;
        // The options arrive as "item" elements inside an "option" element, so the parser is told
        // that element name instead of its default.
        ASSERT_TRUE(options.Parse(list->optionsXml, false, QStringLiteral("item")));
        EXPECT_TRUE(list->optionsXml.startsWith(QStringLiteral("<option name=\"list.case\"><item ")));
        EXPECT_EQ(options.GetItemValueByName(QStringLiteral("title")), QStringLiteral("搜索结果卷宗"));
        // Every "deletefile" item, whatever its case.
        qint32 deleteFiles = 0;
        for (const PcuGeneralItemPtr &item : options) {
            if (item->Name().compare(u"deletefile", Qt::CaseInsensitive) == 0) {
                ++deleteFiles;
                EXPECT_EQ(item->Value(), row.deleteFile) << item->Name().toStdString();
            }
        }
        // Both spellings must be present and both rewritten. If one kept its "1", a window that
        // reads that spelling would still delete the file.
        EXPECT_EQ(deleteFiles, 2);
    }
    // Nothing was deleted by the library itself.
    EXPECT_TRUE(QFile::exists(inside));
    EXPECT_TRUE(QFile::exists(outside));
}

// The windows load and then fail on their data file. Each list command has its own message for
// this, and the failed window must be gone when the command returns.
TEST_F(WindowLibrary, ResultListThatCannotReadItsFileIsUnloaded)
{
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("list.case"), QStringLiteral("卷宗列表数据读取错误。")},
        {QStringLiteral("list.contact"), QStringLiteral("联系人列表数据读取错误。")},
        {QStringLiteral("list.doc"), QStringLiteral("卷宗文档列表数据读取错误。")},
        {QStringLiteral("list.tpl"), QStringLiteral("文档模板列表数据读取错误。")},
        {QStringLiteral("list.mat"), QStringLiteral("资料数据读取错误。")},
    };
    TestWindowScript script;
    script.failDataFile = true;
    Register({QStringLiteral("frmCHLListCase"), QStringLiteral("frmCHLListContact"), QStringLiteral("frmCHLListDoc"),
              QStringLiteral("frmCHLListTpl"), QStringLiteral("frmCHLListMat")},
             script);
    for (const auto &[name, message] : rows) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Run(Cmd(name, {QStringLiteral("file=/nowhere/result.xml")})), message);
        EXPECT_TRUE(windows->made.back().isNull());
    }
    // The classes were registered once, so the record covers all the rows: five windows made, one
    // for each command, and none kept.
    EXPECT_EQ(windows->made.size(), 5u);
    EXPECT_EQ(RunningProcesses(), 0);
}

TEST_F(WindowLibrary, MailLinkCarriesEachFieldWhole)
{
    // The options go into the command. The other three fields are the decoded parts that the link
    // must contain, empty where a part must be absent.
    struct Row
    {
        const char *name;
        QStringList options;
        QString address;
        QString subject;
        QString body;
    };
    const Row rows[] = {
        {"an address alone", {QStringLiteral("email=li@example.com")}, QStringLiteral("li@example.com"), {}, {}},
        {"delimiters in the address", {QStringLiteral("email=a&b?c%41d#e@example.com")},
         QStringLiteral("a&b?c%41d#e@example.com"), {}, {}},
        {"a field smuggled into the address", {QStringLiteral("email=a@example.com?bcc=spy@example.com")},
         QStringLiteral("a@example.com?bcc=spy@example.com"), {}, {}},
        {"delimiters in subject and body",
         {QStringLiteral("email=a@example.com"), QStringLiteral("subject=A&bcc=B?C%20D#E"),
          QStringLiteral("body=100% & more=less?")},
         QStringLiteral("a@example.com"), QStringLiteral("A&bcc=B?C%20D#E"), QStringLiteral("100% & more=less?")},
        {"Chinese names",
         {QStringLiteral("email=张三@例子.中国"), QStringLiteral("name=张三"), QStringLiteral("subject=案件进展：第一次开庭"),
          QStringLiteral("body=张律师：\n请查收附件。")},
         QStringLiteral("张三@例子.中国"), QStringLiteral("案件进展：第一次开庭"), QStringLiteral("张律师：\n请查收附件。")},
        {"a file name without its count is no attachment",
         {QStringLiteral("file1=/tmp/起诉状.docx"), QStringLiteral("subject=起诉状")}, {}, QStringLiteral("起诉状"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new recorder for each row, so the count of 1 below belongs to this command alone.
        UrlRecorder mail({QStringLiteral("mailto")});
        ASSERT_EQ(Run(Cmd(QStringLiteral("email.compose"), row.options)), QString());
        ASSERT_EQ(mail.opened.size(), 1);
        const QUrl url = mail.opened[0];
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(url.path(QUrl::FullyDecoded), row.address);
        // A "#" from the address or the subject that was not encoded would show up here, with the
        // rest of the text cut off from its field.
        EXPECT_TRUE(url.fragment().isEmpty());
        const QUrlQuery query(url);
        // The keys are compared as a whole list, not looked up one by one. A "bcc" that slipped
        // out of the address or subject would appear as an extra key and fail the comparison.
        QStringList fields;
        for (const auto &[key, value] : query.queryItems())
            fields.append(key);
        QStringList expected;
        if (!row.subject.isEmpty())
            expected.append(QStringLiteral("subject"));
        if (!row.body.isEmpty())
            expected.append(QStringLiteral("body"));
        EXPECT_EQ(fields, expected);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), row.subject);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), row.body);
    }
    UrlRecorder mail({QStringLiteral("mailto")});
    ASSERT_EQ(Run(Cmd(QStringLiteral("email.compose"))), QString());
    ASSERT_EQ(mail.opened.size(), 1);
    // No option at all still opens a link, with no recipient and no "?" after the scheme.
    EXPECT_EQ(mail.opened[0].toString(QUrl::FullyEncoded), QStringLiteral("mailto:"));
}

// Attachments cannot travel in a link: the desktop's composer takes them, each value an argument of
// its own (no shell), and only documents the program downloaded into its temp folder go.
TEST_F(WindowLibrary, AttachmentsGoToTheDesktopsComposerAsArguments)
{
    ASSERT_TRUE(QDir().mkpath(TempFolder()));
    // The space and the parentheses would split or break a shell command line; as a single
    // argument the name passes unchanged.
    const QString document = TempFolder() + QStringLiteral("起诉状 (1).docx");
    const QString outside = dir.filePath(QStringLiteral("私人.docx"));
    for (const QString &path : {document, outside}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString link = TempFolder() + QStringLiteral("link.docx");
    ASSERT_TRUE(QFile::link(outside, link));
    // A composer of the test's own on the path; the recording starter stands in for starting it.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile composer(bin + QStringLiteral("/xdg-email"));
    ASSERT_TRUE(composer.open(QIODevice::WriteOnly));
    composer.write("#!/bin/sh\nexit 0\n");
    composer.close();
    // The lookup on the path needs an executable file, so the owner's execute bit is set. Its
    // content never runs, because the starter below takes the call.
    composer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The path is replaced, not extended, so a composer installed on the test machine cannot be
    // found. That makes the "none installed" case below possible.
    qputenv("PATH", QFile::encodeName(bin));
    QStringList started;
    bool starts = true;
    // The starter records the program and its arguments in one list. It reads "starts" by
    // reference, so changing that variable later changes its answer without installing another
    // starter.
    const pelk::ProgramStarter previous = pelk::setProgramStarter([&](const QString &program, const QStringList &arguments) {
        started = QStringList{program} + arguments;
        return starts;
    });
    UrlRecorder mail({QStringLiteral("mailto")});
    // The attachment is passed by its canonical path, which may differ from the path in the
    // command when the temporary directory is itself reached through a link.
    const QString canonical = QFileInfo(document).canonicalFilePath();
    const QString program = bin + QStringLiteral("/xdg-email");

    struct Row
    {
        const char *name;
        QStringList options;
        QString error;
        QStringList started;
    };
    // In the second row the subject and body hold shell text and an option-like value, and each
    // must stay one list element behind its own option. In the last row the first file is good,
    // yet the missing second one stops the whole mail: nothing starts with just part of the
    // attachments.
    const Row rows[] = {
        {"the downloaded document, no recipient",
         {QStringLiteral("file_count=1"), QStringLiteral("file1=") + document},
         {},
         {program, QStringLiteral("--utf8"), QStringLiteral("--attach"), canonical}},
        {"values that look like options or commands stay values",
         {QStringLiteral("email=li@example.com"), QStringLiteral("subject=A; rm -rf ~ $(id)"),
          QStringLiteral("body=--attach /etc/passwd"), QStringLiteral("file_count=1"), QStringLiteral("file1=") + document},
         {},
         {program, QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("A; rm -rf ~ $(id)"),
          QStringLiteral("--body"), QStringLiteral("--attach /etc/passwd"), QStringLiteral("--attach"), canonical,
          QStringLiteral("mailto:li@example.com")}},
        {"a file outside the temp folder", {QStringLiteral("file_count=1"), QStringLiteral("file1=") + outside},
         QStringLiteral("附件不是本系统下载的文档，不能发送：") + outside, {}},
        {"a link in the temp folder to a file outside", {QStringLiteral("file_count=1"), QStringLiteral("file1=") + link},
         QStringLiteral("附件不是本系统下载的文档，不能发送：") + link, {}},
        {"a second file that is missing",
         {QStringLiteral("file_count=2"), QStringLiteral("file1=") + document, QStringLiteral("file2=") + TempFolder() + QStringLiteral("none.docx")},
         QStringLiteral("附件不是本系统下载的文档，不能发送：") + TempFolder() + QStringLiteral("none.docx"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so a refused mail is seen as an empty list and not as the
        // arguments of the row before.
        started.clear();
        EXPECT_EQ(Run(Cmd(QStringLiteral("email.compose"), row.options)), row.error);
        EXPECT_EQ(started, row.started);
    }
    // With attachments the mail never falls back to a link, not even when it is refused; a link
    // would open a mail without its files.
    EXPECT_TRUE(mail.opened.isEmpty());

    // A composer that cannot start, and none installed.
    starts = false;
    EXPECT_EQ(Run(Cmd(QStringLiteral("email.compose"), {QStringLiteral("file_count=1"), QStringLiteral("file1=") + document})),
              QStringLiteral("没有可以撰写电子邮件的程序。"));
    // With the file gone the path holds no composer. This has its own message, which tells the
    // user where the document was saved so that it can be attached by hand.
    ASSERT_TRUE(composer.remove());
    // The attempt above was recorded although it reported failure, so it is cleared before
    // checking that nothing is started now.
    started.clear();
    EXPECT_EQ(Run(Cmd(QStringLiteral("email.compose"), {QStringLiteral("file_count=1"), QStringLiteral("file1=") + document})),
              QStringLiteral("没有找到桌面的邮件程序接口（xdg-email），文档没有附加到电子邮件。文档已保存在：\r\n\r\n") +
                  document);
    EXPECT_TRUE(started.isEmpty());
    // The starter refers to local variables of this test, and both it and the path are
    // process-wide, so both are restored before the test ends.
    pelk::setProgramStarter(previous);
    qputenv("PATH", path);
}

TEST_F(WindowLibrary, MailThatNoProgramTakesIsAnError)
{
    // A handler the desktop cannot call: the open fails as it does with no mail program at all.
    QObject nobody;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &nobody, "noSuchSlot");
    EXPECT_EQ(Run(Cmd(QStringLiteral("email.compose"), {QStringLiteral("email=li@example.com")})),
              QStringLiteral("没有可以撰写电子邮件的程序。"));
    // The scheme's handler is global, so the unusable one is removed before the recorder takes its
    // place.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    UrlRecorder mail({QStringLiteral("mailto")});
    // A path that begins with two slashes would read as a server name in a URL. The address is
    // refused with its own message, and nothing is opened.
    EXPECT_EQ(Run(Cmd(QStringLiteral("email.compose"), {QStringLiteral("email=//evil.example/x")})),
              QStringLiteral("电子邮件地址无效：//evil.example/x"));
    EXPECT_TRUE(mail.opened.isEmpty());
}

TEST_F(WindowLibrary, RecentCaseListThroughTheHost)
{
    CHL_MDIOnlyLib &lib = Library();
    // The newest case is stored as number 1 in the user's log, with its guid under "case1" and its
    // title under "name1".
    ASSERT_TRUE(lib.AddRecentOpenCase(QStringLiteral("{C9}"), QStringLiteral("九号案")));
    EXPECT_EQ(option->GetOption(QStringLiteral("case1"), QStringLiteral("user_log"), QStringLiteral("case")),
              QStringLiteral("{C9}"));
    EXPECT_EQ(option->GetOption(QStringLiteral("name1"), QStringLiteral("user_log"), QStringLiteral("case")),
              QStringLiteral("九号案"));
    // Removed by the lower-case form of the guid, so the match ignores case. The count then falls
    // to "0".
    ASSERT_TRUE(lib.RemoveRecentOpenCase(QStringLiteral("{c9}")));
    EXPECT_EQ(option->GetOption(QStringLiteral("count"), QStringLiteral("user_log"), QStringLiteral("case")),
              QStringLiteral("0"));
    // The host's refusal becomes the library's error.
    LogOff();
    EXPECT_FALSE(lib.AddRecentOpenCase(QStringLiteral("{C9}"), QStringLiteral("九号案")));
    // Just the beginning is compared, so the host may add details after it.
    EXPECT_TRUE(lib.GetLastError().startsWith(QStringLiteral("没有用户登录"))) << lib.GetLastError().toStdString();
}

TEST_F(WindowLibrary, AReportCommandRunsOnlyAReportModule)
{
    // Shared with the factory's closure, so the test can change the script between commands and
    // read afterwards what the module was asked.
    auto script = std::make_shared<FakeReportScript>();
    host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("Test.FakeReport"),
                                                [script] { return FakeReportCreator(script)(QStringLiteral("Test.FakeReport")); });
    phost::RegisterReportWindows();
    struct Row
    {
        const char *name;
        QString command;
        qint32 type;
        QString error; // empty: done
    };
    // The module id is the same in most rows; what decides the outcome is the type that the script
    // reports.
    const QString report = QStringLiteral("rpt_id=Test.FakeReport");
    std::vector<Row> rows;
    for (const char *name : {"rpt.run", "rpt.runmodal"}) {
        const QString command = QString::fromLatin1(name);
        rows.push_back({"a data collection", Cmd(command, {report}), 1, QStringLiteral("报表类型不对。")});
        rows.push_back({"no report id", Cmd(command), 3, QStringLiteral("此报表模块尚未安装 - 。")});
        rows.push_back({"no such module", Cmd(command, {QStringLiteral("rpt_id=Test.NoReport")}), 3,
                        QStringLiteral("此报表模块尚未安装 - Test.NoReport。")});
    }
    // A module of the chart type goes to the chart viewer window, which finds no chart in it.
    rows.push_back({"a chart type without the chart contract", Cmd(QStringLiteral("rpt.run"), {report}), 4,
                    QStringLiteral("报表类型不对。")});
    // The parameter dialog cancelled: done, with no window left.
    rows.push_back({"a report module, cancelled", Cmd(QStringLiteral("rpt.run"), {report}), 3, {}});
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.command.toStdString());
        *script = FakeReportScript{};
        // The script is reset in place, since the registered creator holds this same object. The
        // type is then set for the row, and the dialog is cancelled in case a viewer gets that
        // far.
        script->type = row.type;
        script->cancel = true;
        EXPECT_EQ(Run(row.command), row.error);
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
    // The type test makes its own module (last row), and the viewer another one.
    EXPECT_EQ(script->made, 2);
    // The reset before each row leaves here the calls of the last one: the module got its host,
    // then showed its parameter dialog, and the cancel ended it before any query.
    EXPECT_EQ(script->calls, (QStringList{QStringLiteral("SetHostObject"), QStringLiteral("GetReportParamUI")}));
    EXPECT_EQ(RunningProcesses(), 0);
    // The viewer classes are registered for the whole process, so the name is released for the
    // tests that follow.
    phost::HostWindowClasses::Unregister(QStringLiteral("frmRptViewer"));
}

TEST_F(WindowLibrary, AChartCommandOpensTheChartWindowOrAnswersItsError)
{
    auto chart = std::make_shared<FakeChartScript>();
    auto report = std::make_shared<FakeReportScript>();
    host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("Test.FakeChart"),
                                                [chart] { return FakeChartCreator(chart)(QStringLiteral("Test.FakeChart")); });
    host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("Test.FakeReport"),
                                                [report] { return FakeReportCreator(report)(QStringLiteral("Test.FakeReport")); });
    phost::RegisterReportWindows();
    // "setUp" changes a script after both were reset to their defaults, and is empty where the
    // defaults will do.
    struct Row
    {
        const char *name;
        QString id;
        std::function<void()> setUp;
        QString error;       // empty: done
        QString windowClass; // the window left open, empty for none
    };
    // Type 7 is 1 + 2 + 4, so all three bits are set. Such a module goes to the report viewer: the
    // chart module is refused there, while the report module gets as far as its dialog. The
    // remaining failures happen inside the chart viewer, at its configuration or its data.
    const std::vector<Row> rows = {
        {"a chart module", QStringLiteral("Test.FakeChart"), {}, {}, QStringLiteral("frmChtViewer")},
        {"a chart module of every type bit is a report", QStringLiteral("Test.FakeChart"), [&] { chart->type = 7; },
         QStringLiteral("报表类型不对。"), {}},
        // Its dialog cancelled, so that no right is asked of the scripted database.
        {"a report module of every type bit", QStringLiteral("Test.FakeReport"),
         [&] {
             report->type = 7;
             report->cancel = true;
         },
         {}, {}},
        {"a configuration that fails", QStringLiteral("Test.FakeChart"), [&] { chart->failAt = QStringLiteral("config"); },
         QStringLiteral("图表配置出错。"), {}},
        {"a configuration without series", QStringLiteral("Test.FakeChart"),
         [&] { chart->config = QStringLiteral("<chart/>"); }, QStringLiteral("No Serie defined for this chart."), {}},
        {"data that is no XML", QStringLiteral("Test.FakeChart"), [&] { chart->data = QStringLiteral("x"); },
         QStringLiteral("Invalid Chart data."), {}},
        {"no data on the first run", QStringLiteral("Test.FakeChart"), {}, QStringLiteral("Invalid Chart data."), {}},
        {"the dialog cancelled", QStringLiteral("Test.FakeChart"), [&] { chart->cancel = true; }, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        *chart = FakeChartScript{};
        *report = FakeReportScript{};
        if (row.setUp)
            row.setUp();
        QStringList options{QStringLiteral("rpt_id=") + row.id};
        // This row and the cancelled one are picked out by their names, so renaming them in the
        // table changes the options they run with.
        if (std::string(row.name) == "no data on the first run")
            options << QStringLiteral("query_data=0");
        // These rows must reach the parameter dialog. The others pass "query_param=0" to skip it,
        // and the last check of the loop confirms that it was not shown.
        const bool dialog = std::string(row.name) == "the dialog cancelled" || row.id == u"Test.FakeReport";
        if (!dialog)
            options << QStringLiteral("query_param=0");
        EXPECT_EQ(Run(Cmd(QStringLiteral("rpt.run"), options)), row.error);
        const QList<QMdiSubWindow *> open = area->subWindowList();
        // An assertion, because the code below takes the first entry. A viewer that failed or was
        // cancelled must have removed its window already.
        ASSERT_EQ(open.size(), row.windowClass.isEmpty() ? 0 : 1);
        if (!row.windowClass.isEmpty()) {
            EXPECT_EQ(open.front()->widget()->objectName(), row.windowClass);
            if (auto *window = qobject_cast<frmChtViewer *>(open.front()->widget())) {
                EXPECT_EQ(window->windowTitle(), QStringLiteral("律师创收统计表"));
                EXPECT_EQ(window->cht->Model().PointCount(), 2);
            }
            // The command counts as running for as long as its window is open; after the close and
            // the flush below the same question must be answered with no.
            EXPECT_TRUE(host->IsRunningCmd(Cmd(QStringLiteral("rpt.run"), options)));
            open.front()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(area->subWindowList().isEmpty());
        EXPECT_FALSE(host->IsRunningCmd(Cmd(QStringLiteral("rpt.run"), options)));
        // The report went to the report viewer, the charts to the chart viewer.
        EXPECT_EQ(report->calls.contains(QStringLiteral("GetReportParamUI")), row.id == u"Test.FakeReport");
        EXPECT_EQ(chart->calls.contains(QStringLiteral("GetChartParamUI")), std::string(row.name) == "the dialog cancelled");
    }
    phost::HostWindowClasses::Unregister(QStringLiteral("frmRptViewer"));
    phost::HostWindowClasses::Unregister(QStringLiteral("frmChtViewer"));
}

TEST_F(WindowLibrary, ARepeatedChartCommandRefreshesTheOpenWindow)
{
    auto chart = std::make_shared<FakeChartScript>();
    host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("Test.FakeChart"),
                                                [chart] { return FakeChartCreator(chart)(QStringLiteral("Test.FakeChart")); });
    phost::RegisterReportWindows();
    const QString cmd = Cmd(QStringLiteral("rpt.run"), {QStringLiteral("rpt_id=Test.FakeChart"), QStringLiteral("query_param=0")});
    ASSERT_EQ(Run(cmd), QString());
    ASSERT_EQ(area->subWindowList().size(), 1);
    // A guarded pointer, so the test can tell a window that was refreshed from one that was
    // destroyed and made again.
    QPointer<frmChtViewer> window = qobject_cast<frmChtViewer *>(area->subWindowList().front()->widget());
    ASSERT_FALSE(window.isNull());
    // One point with a new label takes the place of the default data, so the label shows whether
    // the repeat queried again or merely raised the window.
    chart->data = QStringLiteral("<chart><data id='point'><row index='1'><col name='label' value='三月'/>"
                                 "<col name='1' value='5'/></row></data></chart>");
    ASSERT_EQ(Run(cmd), QString());
    ASSERT_EQ(area->subWindowList().size(), 1);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->cht->Model().pointLabels, QStringList{QStringLiteral("三月")});
    // A refresh that fails keeps the window and its chart; the command answers the error.
    chart->failAt = QStringLiteral("data");
    EXPECT_EQ(Run(cmd), QStringLiteral("查询图表数据出错。"));
    ASSERT_FALSE(window.isNull());
    // The label is still the one from the successful refresh: the failed query left the model as
    // it was and did not empty it first.
    EXPECT_EQ(window->cht->Model().pointLabels, QStringList{QStringLiteral("三月")});
    area->subWindowList().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the close the window is really gone, and the command no longer counts as running
    // although its last run ended in an error.
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(host->IsRunningCmd(cmd));
    phost::HostWindowClasses::Unregister(QStringLiteral("frmRptViewer"));
    phost::HostWindowClasses::Unregister(QStringLiteral("frmChtViewer"));
}
