// SPDX-License-Identifier: GPL-3.0-or-later
// The report commands through the host on a seeded firm database of both backends: "rpt.run" opens
// the MDI viewer window and a second one refreshes it, "rpt.runmodal" shows the report viewing
// service's modal window, each with the report module plugin of the tests; the report shown is
// exported to PDF and read back, and the case's document right decides who sees it.
#include "ReportEndToEndFixture.h"
#include "HostTestSupport.h"

#include "HostReportWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmPaneRptMgr.h"
#include "frmRptViewer.h"
#include "mdiMain.h"

#include "MessageRecorder.h"

#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "ReportDocument.h"
#include "ReportTestSupport.h"
#include "ReportView.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGraphicsView>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Goes both to seededFirm() in the constructor and to SeedDatabase() in SetUp(), so the two must
// keep using the same constant.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
// The role_guid of all three users below, so they differ in their tie to the case and not in their
// role.
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");
// One id in three places: the func_uid of the function right, the rpt_id that Run() passes and the
// entry written into rptmgr.xml. They have to agree for the report to be found and permitted.
const QString kReport = QStringLiteral("PelkReportTestModules.CaseReport");

// The tail has to be the twelve digits of the last group: "0000000000CA" gives
// {2E90E2E0-0000-0000-0000-0000000000CA}.
QString guid(const char *tail)
{
    return QStringLiteral("{2E90E2E0-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

const QString kCase = guid("0000000000CA");
// An employee without a user row. He leads and created the case, so none of the three persons
// below has a right to it through either role.
const QString kLeadEmp = guid("0000000000E0");

// An employee together with his user account. The id serves as number and name in both d_emp and
// s_user, while user and emp are the keys of the two rows.
struct Person
{
    const char *id;
    QString user;
    QString emp;
};
// Three ways to stand to the case: kLawyer gets a contact row, kShared an access grant, and
// kStranger neither. SetUp() writes those rows, and the tests of the rights depend on kStranger
// having none.
const Person kLawyer{"lawyer", guid("0000000000F1"), guid("0000000000E1")};
const Person kStranger{"stranger", guid("0000000000F2"), guid("0000000000E2")};
const Person kShared{"shared", guid("0000000000F3"), guid("0000000000E3")};

// What a report on screen reads as once exported: its text and whether every word lies on its page.
struct ShownReport
{
    // Counted in the view on screen, not in the exported file.
    int pages = 0;
    QString text;
    // Empty when the view had a report and both the export and the reading of its words went well.
    // The other fields mean little until this has been checked.
    QString error;
    // One word over one edge is enough: an xMax of 600 is past the limit of 595.3. It also stays
    // false when no words were read, so it is worth checking only beside error and text.
    bool clipped = false;
    QStringList pngs;
};

// Exports the report the view holds, then reads the PDF a second time for the position of each
// word. The name becomes the file name in the output folder, so it has to differ between calls
// whose files should both remain.
ShownReport readShown(pelk::report::ReportView &view, const QString &name)
{
    ShownReport shown;
    shown.pages = view.pageCount();
    // A view without a report is returned as an error, because the export below dereferences the
    // pointer.
    if (!view.report()) {
        shown.error = QStringLiteral("no report");
        return shown;
    }
    const auto back = pelk::report::test::exportAndRead(*view.report(), name);
    shown.error = back.error;
    shown.text = back.text();
    shown.pngs = back.pngFiles;
    QString why;
    // Relies on exportAndRead() having left name + ".pdf" in the output folder, so it cannot come
    // before that call.
    const auto words = pelk::report::test::readWords(
        QDir(pelk::report::test::outputFolder()).filePath(name + QStringLiteral(".pdf")), &why);
    // Appended and not assigned, so an error of the export is still there to be reported.
    if (!why.isEmpty())
        shown.error += why;
    // A4 portrait in points.
    for (const auto &word : words)
        if (word.xMin < 0 || word.yMin < 0 || word.xMax > 595.3 || word.yMax > 841.9)
            shown.clipped = true;
    return shown;
}

class ReportViewersEndToEnd : public ReportEndToEndTest
{
protected:
    // A TEST_P fixture is built without arguments, so the seeded database is chosen here.
    ReportViewersEndToEnd() : ReportEndToEndTest(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    // The order matters: the database comes first, then its rows, then the host whose engine opens
    // it, and last the user, who is looked up through the host. ASSERT_NO_FATAL_FAILURE is needed
    // around the helpers because a failed ASSERT leaves only the function it stands in, and
    // SetUp() would otherwise go on.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const auto rows = [&](pelk::db::Connection &conn, const Execute &execute) {
            // The report's function right, which each report brings with it.
            execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ('卷宗费用清单', '99990001', $1)"),
                    {kReport});
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E0', '王主办', 3)"),
                    {kLeadEmp});
            for (const Person &p : {kLawyer, kStranger, kShared}) {
                // $2 is used twice, so two values fill three columns and the name equals the
                // number, for example 'lawyer' and 'lawyer'.
                execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $2, 3)"),
                        {p.emp, QString::fromLatin1(p.id)});
                execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                       "VALUES ($1, $2, $2, $3, $4)"),
                        {p.user, QString::fromLatin1(p.id), p.emp, kAdminRole});
            }
            // $2 is both the employee in charge and the creator, kLeadEmp in each case.
            execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                                   "create_emp_guid) VALUES ($1, '2026-民-0042', '张三诉李四合同纠纷', 30, $2, $2)"),
                    {kCase, kLeadEmp});
            // The lawyer assists on the case; the other user is given its documents.
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) VALUES ($1, $2, 2)"),
                    {kCase, kLawyer.emp});
            // The key of the function comes from the seeded s_sys_res_func table. If no row had
            // this path_str, the SELECT would insert nothing and raise no error, and kShared would
            // be left without his grant.
            execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                                   "SELECT $1, 1, $2, _guid_, 1 FROM s_sys_res_func WHERE path_str = '00010004'"),
                    {kCase, kShared.user});
        };
        ASSERT_NO_FATAL_FAILURE(SeedDatabase(kAdminPassword, rows));
        ASSERT_NO_FATAL_FAILURE(CreateReportHost());
        // The lawyer is the user each test starts with; a test that needs another one logs on
        // again with the same host.
        ASSERT_NO_FATAL_FAILURE(LogOn(kLawyer));
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(*host, dir.path()));
        QString temp;
        host->QueryData(QStringLiteral("@tempfolder"), temp);
        tempFolder = temp;
        // An empty path would make QDir mean the current directory, and TempReportFiles() would
        // then look in the wrong place.
        ASSERT_FALSE(tempFolder.isEmpty());
        // The program's start makes its temp folder.
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        phost::RegisterReportWindows();
    }

    // Hides the overload with three strings of the base class, hence the qualified call.
    void LogOn(const Person &p) { ReportEndToEndTest::LogOn(p.user, QString::fromLatin1(p.id), p.emp); }

    // Returns an empty string when the command succeeded and the host's last error when it did
    // not, so callers compare the result with QString() or with the expected text.
    QString Run(const QString &command, const QString &caseName)
    {
        // The case name travels as a parameter of its own beside the case's key. A test can
        // therefore pass another name for the same case and recognise the second run by the text
        // on the page.
        const QString cmd = HostFixture::Cmd(command, {QStringLiteral("rpt_id=") + kReport, QStringLiteral("query_param=0"),
                                                       QStringLiteral("case_guid=") + kCase,
                                                       QStringLiteral("case_name=") + caseName});
        if (host->RunCmd(cmd))
            return {};
        return host->GetLastError();
    }

    // Runs "rpt.runmodal"; look is called with the modal window once it shows, which is then closed.
    QString RunModal(const QString &caseName, const std::function<void(QDialog &)> &look)
    {
        bool seen = false;
        // Declared before it is assigned, because the lambda hands poll itself to the next timer.
        std::function<void()> poll;
        poll = [&] {
            for (QWidget *w : shownWindows(QStringLiteral("frmRptViewer"))) {
                // The MDI viewer has the same object name, so the cast to QDialog is what picks
                // out the modal window.
                if (auto *dialog = qobject_cast<QDialog *>(w)) {
                    seen = true;
                    // Has to run before reject(), while the dialog and its view are still on show.
                    // A failed ASSERT inside look returns only from look, so the dialog is closed
                    // all the same.
                    look(*dialog);
                    dialog->reject();
                    return;
                }
            }
            // Reached when no modal viewer is up yet; the search is repeated after 10 ms.
            QTimer::singleShot(10, poll);
        };
        // Queued before the command because "rpt.runmodal" returns only after its window has
        // closed. The timer fires in the event loop that the window runs.
        QTimer::singleShot(0, poll);
        const QString error = Run(QStringLiteral("rpt.runmodal"), caseName);
        // A window must have shown exactly when there was no error. For a refused user seen is
        // false and the error is not empty, so both sides are false and the check holds.
        EXPECT_EQ(seen, error.isEmpty());
        return error;
    }

    // Reads the folder anew on each call and returns bare file names. The tests use it to see that
    // an open viewer has one data file and that closing the viewer removes it.
    QStringList TempReportFiles() const
    {
        return QDir(tempFolder).entryList({QStringLiteral("rpt~*~.tmp")}, QDir::Files);
    }

    // Filled in SetUp() from the host's "@tempfolder".
    QString tempFolder;
};

// The main window with its report pane alone among the panels.
class ReportPaneMain : public mdiMain
{
protected:
    // The main window gets a null pointer for each of the other panels, so only the report pane is
    // built.
    QWidget *CreatePanel(qint32 nPaneId) override { return nPaneId == PaneRptMgr ? mdiMain::CreatePanel(nPaneId) : nullptr; }
};

// The viewer windows shown anywhere, inside a main window too.
QList<frmRptViewer *> shownViewers()
{
    QList<frmRptViewer *> found;
    // A viewer inside the MDI area is not a top-level widget, and shownWindows() would miss it.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *viewer = qobject_cast<frmRptViewer *>(w); viewer && viewer->isVisible())
            found.append(viewer);
    return found;
}

} // namespace

// Runs the whole path of a user: configuration file, main window, pane, double click, viewer. The
// files and options have to be in place before InitializeUI(), and the message count is carried
// through the test, from none to one for the missing module and two for the refused user.
TEST_P(ReportViewersEndToEnd, TheReportPaneOfTheMainWindowRunsAReportByDoubleClick)
{
    // The shipped file, its first folder holding the tests' report and a module that is not installed.
    QFile shipped(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/rptmgr.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString cfg = QString::fromUtf8(shipped.readAll());
    // The text must occur exactly once, so a change to the shipped file fails here by name and
    // does not silently leave the configuration as it was.
    const auto replaceOnce = [&cfg](const QString &from, const QString &to) {
        ASSERT_EQ(cfg.count(from), 1) << from.toStdString();
        cfg.replace(from, to);
    };
    // The shipped reports and charts come first; the test's two reports follow them and take the first
    // folder's places.
    replaceOnce(QStringLiteral("<option name=\"rptcount\" value=\"4\"/>"), QStringLiteral("<option name=\"rptcount\" value=\"6\"/>"));
    // The pattern runs on into folder2 to pin down the end of the first folder. The count of 2 has
    // to match id1 and id2, and extra="case" refers to the group "case" added below, which holds
    // the report's parameters.
    replaceOnce(QStringLiteral("<option name=\"count\" value=\"1\"/>\n      <option name=\"id1\" value=\"PelkRptService.CaseSFB_T3\"/>\n"
                               "    </group>\n    <group id=\"folder2\">"),
                QStringLiteral("<option name=\"count\" value=\"2\"/><option name=\"id1\" value=\"%1\" extra=\"case\"/>"
                               "<option name=\"id2\" value=\"PelkNoSuchModule.Report\"/>\n    </group>\n    <group id=\"folder2\">")
                    .arg(kReport));
    // The four shipped entries are followed by rpt5 and rpt6, which makes the rptcount of 6 set
    // above. Both %1 and %2 are filled by a single arg() call.
    replaceOnce(QStringLiteral("</section>"),
                QStringLiteral("<group id=\"rpt5\"><option name=\"title\" value=\"律师工作小时费用清单\"/><option name=\"id\" value=\"%1\"/>"
                               "<option name=\"type\" value=\"data\"/></group>"
                               "<group id=\"rpt6\"><option name=\"title\" value=\"未安装的报表\"/>"
                               "<option name=\"id\" value=\"PelkNoSuchModule.Report\"/><option name=\"type\" value=\"data\"/></group>"
                               "<group id=\"case\"><option name=\"case_guid\" value=\"%2\"/><option name=\"query_param\" value=\"0\"/>"
                               "<option name=\"case_name\" value=\"张三诉李四合同纠纷\"/></group></section>")
                    .arg(kReport, kCase));
    QFile file(dir.filePath(QStringLiteral("rptmgr.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cfg.toUtf8());
    // Closing writes out the buffered text before anything reads the file by its name.
    file.close();
    option.SetOption(QStringLiteral("rptcfg"), QStringLiteral("rptmgr.xml"), QStringLiteral("main"), QStringLiteral("general"));
    // The program's own libraries with their shipped commands, as the program starts them.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/hostcmd.cfg"), dir.filePath(QStringLiteral("hostcmd.cfg"))));
    clsCmdHandlerLibMgr *libraries = host->GetCHLMgr();
    // Takes away the libraries SetUp() started, so that only the two parsed next answer the
    // commands.
    libraries->RemoveAllLibs();
    ASSERT_TRUE(libraries->Parse(QStringLiteral("<libs>") +
                                 HostFixture::LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=hostcmd.cfg")}) +
                                 HostFixture::LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=hostcmd.cfg")}) +
                                 QStringLiteral("</libs>")));
    ASSERT_TRUE(libraries->InitializeLibs()) << libraries->GetLastError().toStdString();

    // Created before the window so that messages raised while the window is being set up are
    // recorded too.
    MessageRecorder messages;
    ReportPaneMain window;
    window.setGeometry(0, 0, 1200, 800);
    host->SetHostMainForm(&window);
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    window.DisableQueryUnload(true);
    window.show();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    QDockWidget *pane = window.FindPane(mdiMain::PaneRptMgr);
    ASSERT_NE(pane, nullptr);
    // The pane exists from the start but is hidden; "ui.togglepane" has to bring it up before its
    // tree can be clicked.
    EXPECT_TRUE(pane->isHidden());
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("ui.togglepane"), {QStringLiteral("name=rpt")})))
        << host->GetLastError().toStdString();
    ASSERT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("报表管理器"));
    auto *reports = qobject_cast<frmPaneRptMgr *>(pane->widget());
    ASSERT_NE(reports, nullptr);
    QTreeWidget *tree = reports->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("统计报表"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("统计图表"));
    QTreeWidgetItem *folder = tree->topLevelItem(0);
    // The two entries put into folder1 above. The module that is not installed is listed as well
    // and fails only when it is run.
    ASSERT_EQ(folder->childCount(), 2);
    // The chart folder lists the shipped charts.
    QTreeWidgetItem *charts = tree->topLevelItem(1);
    ASSERT_EQ(charts->childCount(), 3);
    EXPECT_EQ(charts->child(0)->text(0), QStringLiteral("律师创收统计表"));
    EXPECT_EQ(charts->child(1)->text(0), QStringLiteral("律师收案数量统计表"));
    EXPECT_EQ(charts->child(2)->text(0), QStringLiteral("卷宗部门创收统计表"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane));
    pane->grab().save(QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("rpt-pane.png")));

    // visualItemRect() is in viewport coordinates, so the clicks go to the viewport and not to the
    // tree. The node has to be in view, as a hidden one has no rectangle to hit.
    const auto doubleClick = [tree](QTreeWidgetItem *node) {
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(folder->child(0));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    QList<frmRptViewer *> viewers = shownViewers();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers.front()->windowTitle(), QStringLiteral("律师工作小时费用清单"));
    // Shows that the viewer sits inside the main window and is not a window of its own.
    EXPECT_EQ(viewers.front()->window(), &window);
    viewers.front()->close();
    // A deferred deletion is carried out only by an event loop or by asking for it, so it is
    // forced here before the next viewer is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A module that is not installed and a user without the case's right: the host's text in a box.
    doubleClick(folder->child(1));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    // Only the user changes; the window, the pane and the tree stay, so the same node now meets
    // the other user's rights.
    ASSERT_NO_FATAL_FAILURE(LogOn(kStranger));
    doubleClick(folder->child(0));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("您没有该卷宗的此项权限。"));
    EXPECT_TRUE(shownViewers().isEmpty());
    // The window is a local variable and the host outlives it, so the host has to let go of the
    // pointer first.
    host->SetHostMainForm(nullptr);
}

TEST_P(ReportViewersEndToEnd, TheMdiWindowShowsTheReportAndARepeatedCommandRefreshesIt)
{
    ASSERT_EQ(Run(QStringLiteral("rpt.run"), QStringLiteral("张三诉李四合同纠纷")), QString());
    auto windows = shownWindows(QStringLiteral("frmRptViewer"));
    ASSERT_EQ(windows.size(), 1);
    // A QPointer becomes null when the window is deleted. That is how the test tells a refreshed
    // window from a replaced one and, at the end, a deleted one from a hidden one.
    QPointer<frmRptViewer> window = qobject_cast<frmRptViewer *>(windows.front());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("律师工作小时费用清单"));
    EXPECT_EQ(host->GetCHLMgr()->ProcessCount(), 1);
    // Kept to compare with the file of the second run, which must have another name.
    const QStringList first = TempReportFiles();
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first.front().contains(QRegularExpression(QStringLiteral("^rpt~[0-9A-F]{32}~\\.tmp$"))));

    // Part of the output file names, so the runs on the two backends do not overwrite each other's
    // files.
    const std::string backend = isSqlite() ? "sqlite" : "pg";
    ShownReport shown = readShown(*window->crvReport, QStringLiteral("rpt-run-") + QString::fromStdString(backend));
    ASSERT_EQ(shown.error, QString());
    EXPECT_EQ(shown.pages, 1);
    for (const char *text : {"律师工作小时费用清单", "张三诉李四合同纠纷", "会见当事人，了解案情", "起草民事答辩状", "出庭参加庭审"})
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(text))) << text << "\n" << shown.text.toStdString();
    // The words above are compared character by character. A look-alike radical or compatibility
    // character would print the same but could not be found by searching the text.
    EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(shown.text), QString());
    EXPECT_FALSE(shown.clipped);
    EXPECT_EQ(shown.pngs.size(), 1);
    // Made small enough that the page does not fit in height. The check that the scroll range is
    // not empty depends on it, and without a range being at the top would prove nothing.
    window->resize(700, 500);
    QCoreApplication::processEvents();
    // The page fills the width and shows from its top, its heading in sight.
    auto *graphics = window->crvReport->previewWidget()->findChild<QGraphicsView *>();
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(graphics->verticalScrollBar()->value(), graphics->verticalScrollBar()->minimum());
    EXPECT_LT(graphics->verticalScrollBar()->minimum(), graphics->verticalScrollBar()->maximum());
    window->grab().save(QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("rpt-run-window.png")));

    // The same report again: the open window runs it with the new parameters.
    ASSERT_EQ(Run(QStringLiteral("rpt.run"), QStringLiteral("王五诉赵六借款纠纷")), QString());
    EXPECT_EQ(shownWindows(QStringLiteral("frmRptViewer")).size(), 1);
    ASSERT_FALSE(window.isNull());
    shown = readShown(*window->crvReport, QStringLiteral("rpt-refresh-") + QString::fromStdString(backend));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("王五诉赵六借款纠纷"))) << shown.text.toStdString();
    const QStringList second = TempReportFiles();
    // Still one file: the refresh has written a new one and the one of the first run is gone.
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(second, first);

    // The process is known by the report id in any letters.
    const QString running = HostFixture::Cmd(QStringLiteral("rpt.run"), {QStringLiteral("rpt_id=") + kReport.toLower()});
    EXPECT_TRUE(host->IsRunningCmd(running));
    window->close();
    // Carries out the pending deletion at once, so the checks on the pointer, the data file and
    // the process below see the state after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(TempReportFiles().isEmpty());
    EXPECT_FALSE(host->IsRunningCmd(running));
}

TEST_P(ReportViewersEndToEnd, TheModalWindowShowsTheReportUntilClosed)
{
    const std::string backend = isSqlite() ? "sqlite" : "pg";
    ShownReport shown;
    QStringList filesWhileShown;
    QString title;
    // Everything about the dialog is gathered inside the callback, because the window has been
    // closed by the time RunModal() returns. The gathered values are checked afterwards.
    ASSERT_EQ(RunModal(QStringLiteral("张三诉李四合同纠纷"),
                       [&](QDialog &dialog) {
                           title = dialog.windowTitle();
                           filesWhileShown = TempReportFiles();
                           // The callback receives a plain QDialog, so the view is found by its
                           // object name.
                           auto *view = dialog.findChild<pelk::report::ReportView *>(QStringLiteral("crvReport"));
                           ASSERT_NE(view, nullptr);
                           shown = readShown(*view, QStringLiteral("rpt-runmodal-") + QString::fromStdString(backend));
                           dialog.grab().save(QDir(pelk::report::test::outputFolder())
                                                  .filePath(QStringLiteral("rpt-runmodal-window.png")));
                       }),
              QString());
    EXPECT_EQ(title, QStringLiteral("律师工作小时费用清单"));
    EXPECT_EQ(filesWhileShown.size(), 1);
    ASSERT_EQ(shown.error, QString());
    EXPECT_EQ(shown.pages, 1);
    EXPECT_TRUE(shown.text.contains(QStringLiteral("张三诉李四合同纠纷"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("出庭参加庭审"))) << shown.text.toStdString();
    EXPECT_FALSE(shown.clipped);
    // Closed: no window, no process, no data file.
    EXPECT_TRUE(shownWindows(QStringLiteral("frmRptViewer")).isEmpty());
    EXPECT_EQ(host->GetCHLMgr()->ProcessCount(), 0);
    EXPECT_TRUE(TempReportFiles().isEmpty());
}

TEST_P(ReportViewersEndToEnd, TheCasesDocumentRightDecidesWhoSeesTheReport)
{
    struct Row
    {
        const char *name;
        Person person;
        // Empty for a user who may see the report, otherwise the exact text both commands must
        // return.
        QString error;
    };
    const std::vector<Row> rows = {
        {"a lawyer of the case", kLawyer, {}},
        {"a user the case's documents are shared with", kShared, {}},
        {"a stranger to the case", kStranger, QStringLiteral("您没有该卷宗的此项权限。")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(LogOn(row.person));
        EXPECT_EQ(RunModal(QStringLiteral("张三诉李四合同纠纷"), [](QDialog &) {}), row.error);
        // The modal window is already closed here, so the viewer counted next can only come from
        // "rpt.run".
        EXPECT_EQ(Run(QStringLiteral("rpt.run"), QStringLiteral("张三诉李四合同纠纷")), row.error);
        EXPECT_EQ(shownWindows(QStringLiteral("frmRptViewer")).size(), row.error.isEmpty() ? 1 : 0);
        for (QWidget *w : shownWindows(QStringLiteral("frmRptViewer")))
            w->close();
        // Each row has to end without a viewer. One left open would be refreshed by the next
        // "rpt.run", and the count would no longer show what that user was allowed to open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(TempReportFiles().isEmpty());
    }
}

// The number a case record prints is read for the logged-on employee and only when he may view the
// case, whoever calls the engine.
TEST_P(ReportViewersEndToEnd, TheCaseNumberOfARecordAnswersOnlyWhoMayViewTheCase)
{
    // Nobody logs on in this loop: the lawyer of SetUp() stays the host's user, and the person in
    // question is passed only as "empguid".
    const std::vector<std::pair<Person, QString>> rows = {
        {kLawyer, QStringLiteral("2026-民-0042")}, {kShared, QStringLiteral("2026-民-0042")}, {kStranger, QString()}};
    for (const auto &[person, number] : rows) {
        SCOPED_TRACE(person.id);
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), kCase);
        params.Add(QStringLiteral("empguid"), person.emp);
        QString row;
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        // The call succeeds for the stranger too. His refusal is an empty row and not an error, so
        // the result has to be judged by the row.
        ASSERT_TRUE(engine->SimpleGetDataItem(QStringLiteral("case.getcaseidbyguid"), &params, row, true))
            << engine->GetLastError().toStdString();
        PcuGeneralItems found;
        // An empty row is not parsed; found then holds no items, and the value read below is the
        // empty string expected for the stranger.
        if (!row.isEmpty()) {
            ASSERT_TRUE(found.Parse(row));
        }
        EXPECT_EQ(found.GetItemValueByName(QStringLiteral("case_id")), number);
    }
}

// Runs each TEST_P above once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, ReportViewersEndToEnd, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
