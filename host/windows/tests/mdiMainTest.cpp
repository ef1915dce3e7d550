// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "HostCmdCtrlTable.h"
#include "HostImageList.h"
#include "IHostPanel.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"
#include "mdiMain.h"
#include "HostMduPelk.h"

#include "PcuGeneralItems.h"

#include "PdsUser.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <memory>

namespace {

// A command window that may refuse to close.
class ChildWindow : public QWidget
{
public:
    bool refuse = false;

protected:
    // An event that is not accepted makes close() answer false. QMdiSubWindow closes its inner
    // widget first and stays open when that refuses, so this one flag holds the whole frame open.
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!refuse); }
};

// The windows of their own that show while it watches, by object name.
class ShownWindows : public QObject
{
public:
    // A filter on the application sees the events of all its objects in this thread, so a window
    // is noticed even when the test has no pointer to it.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show events also reach child widgets and objects that are no widgets. The type is tested
        // before the cast, and isWindow leaves out whatever is shown inside another widget.
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            names.append(watched->objectName());
        // False passes the event on, so watching changes nothing about how windows are shown.
        return false;
    }
};

class MainWindow : public HostFixture
{
protected:
    // The sub window made here takes the child over and belongs to the area, so the tests do not
    // delete either of them. A caller that looks at the frame after closing it holds it in a
    // QPointer, as it may be gone by then.
    QMdiSubWindow *AddChild(mdiMain &window, ChildWindow *child)
    {
        QMdiSubWindow *sub = window.findChild<QMdiArea *>(QStringLiteral("mdiArea"))->addSubWindow(child);
        sub->resize(200, 150);
        sub->show();
        return sub;
    }

    static QMdiArea *Area(mdiMain &window) { return window.findChild<QMdiArea *>(QStringLiteral("mdiArea")); }

    // A logged-on user, a library answering "desktop.mgmt" and "ui.togglepane" and, unless sInitPM is
    // null, the test monitor library with that "pm.initpm" behaviour.
    void UseLibraries(const QString &sInitPM)
    {
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
        QString list = LibXml(QStringLiteral("HostTestLibs.TestCmdLib"),
                              {QStringLiteral("commands=desktop.mgmt,ui.togglepane")});
        // Null and empty differ here: QString() leaves the monitor library out, while an empty but
        // non-null text would add it with an empty behaviour.
        if (!sInitPM.isNull())
            list += LibXml(QStringLiteral("HostTestLibs.TestPmLib"), {QStringLiteral("initpm=") + sInitPM});
        // The qualification matters: this class's function of the same name hides the one of the
        // fixture, and an unqualified call would call itself without end.
        HostFixture::UseLibraries(QStringLiteral("<libs>") + list + QStringLiteral("</libs>"));
    }

    QObject *CommandLib() { return LibObject(QStringLiteral("HostTestLibs.TestCmdLib")); }

    static QString Status(mdiMain &window)
    {
        QString xml;
        EXPECT_TRUE(window.GetUIStatus(xml, true, true));
        return xml;
    }

    // The UI status as the window writes it, item by item.
    static QString UiStatus(const char *bar, const char *sideBar = "0", const QString &sideXml = {},
                            const char *desk = "False", const QString &toolbarXml = {})
    {
        // Tests compare the whole text, so the items are added in the order in which the window
        // writes them. The defaults describe a window without side bar or tool bar panels and with
        // the desktop closed, as HeadOnlyMain gives it.
        PcuGeneralItems items;
        items.Add(QStringLiteral("main.sbr"), QString::fromLatin1(bar));
        items.Add(QStringLiteral("sidebar"), QString::fromLatin1(sideBar));
        items.Add(QStringLiteral("sidexml"), sideXml);
        items.Add(QStringLiteral("opendesk"), QString::fromLatin1(desk));
        items.Add(QStringLiteral("toolbarxml"), toolbarXml);
        QString xml;
        EXPECT_TRUE(items.Save(xml, QStringLiteral("ui"), QStringLiteral("option")));
        return xml;
    }
};

// A panel of a pane: its state is given by the test, the states it is handed are written down.
class FakePanel : public QWidget, public IHostPanel
{
public:
    void SetHostObj(clsHostObj *cHostObj) override { host = cHostObj; }
    bool GetUIStatus(QString &sStatusXml) override
    {
        sStatusXml = state;
        return true;
    }
    bool SetUIStatus(const QString &sStatusXml) override
    {
        received.append(sStatusXml);
        return true;
    }

    clsHostObj *host = nullptr;
    QString state;
    QStringList received;
};

// The main window with the head panel alone: no side bar or tool bar pane, whose states and files
// the tests of the window's own items leave out.
class HeadOnlyMain : public mdiMain
{
protected:
    // A null panel leaves the window without that pane, and its status then has "0" for the side
    // bar and empty texts for both panels.
    QWidget *CreatePanel(qint32 nPaneId) override { return nPaneId == PaneHead ? mdiMain::CreatePanel(nPaneId) : nullptr; }
};

// The main window with panels in its head, side bar and tool bar panes.
class PanelledMain : public mdiMain
{
public:
    // Null until the window has asked CreatePanel for that pane. This cannot happen inside the
    // constructor of mdiMain, where the override is not yet in force, so a test calls InitializeUI
    // first.
    FakePanel *Panel(qint32 nPaneId) const { return panels.value(nPaneId); }

protected:
    QWidget *CreatePanel(qint32 nPaneId) override
    {
        if (nPaneId != PaneHead && nPaneId != PaneSideBar && nPaneId != PaneToolbar)
            return nullptr;
        auto *panel = new FakePanel;
        // The name ends in the id in hexadecimal: an id of 0x1F would give "panel1f".
        panel->setObjectName(QStringLiteral("panel%1").arg(nPaneId, 0, 16));
        panels.insert(nPaneId, panel);
        return panel;
    }

private:
    QHash<qint32, FakePanel *> panels;
};

// A skin whose data files lie in a folder of the test's.
class FolderSkin : public FakeSkin
{
public:
    using FakeSkin::FakeSkin;
    QString SkinDataFolder() const override { return folder; }
    // The two parts are simply joined, so folder has to end in a slash: "/tmp/a/skin/" and
    // "main.qss" give "/tmp/a/skin/main.qss".
    QString GetDataFileFullName(const QString &sDataFilename) const override { return folder + sDataFilename; }

    QString folder;
};

// One row of the closing test: disableQuestion and answer set the scene, asked and closes are what
// must follow. The answer has no effect in a row where no question is put.
struct CloseCase
{
    const char *name;
    bool disableQuestion;
    pelk::MessageAnswer answer;
    bool asked;
    bool closes;
};

// One status text and whether the bar shows after it was applied to a window whose bar had been
// hidden.
struct StatusCase
{
    const char *name;
    QString xml;
    bool barShown;
};

} // namespace

TEST_F(MainWindow, StatusBarShowsNoticeUserAndServerTime)
{
    mdiMain window;
    EXPECT_EQ(window.windowTitle(), phost::mduPELK::GetProductName());
    // Before the bar exists the user has nowhere to go.
    LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_USER, object));
    auto *user = qobject_cast<PdsUser *>(object);
    window.UpdateLogonUserInfo(user);

    // The canned answer to the server time query. The label takes hour and minute from it:
    // 10:07:00 is shown as "10:07".
    data->rows.insert(QStringLiteral("pco.getservertime"),
                      QStringLiteral("<row><col name='servertime' value='2024-05-01 10:07:00'/></row>"));
    ASSERT_TRUE(window.InitializeUI(host.get()));
    // A second call must not build the bar again. The count of user labels further down would be 2
    // if it did.
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.show();
    QStatusBar *bar = window.statusBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("sbrMain"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->findChildren<QLabel *>(QStringLiteral("lblUser")).size(), 1);
    auto *idle = bar->findChild<QLabel *>(QStringLiteral("lblIdle"));
    auto *userLabel = bar->findChild<QLabel *>(QStringLiteral("lblUser"));
    auto *time = bar->findChild<QLabel *>(QStringLiteral("lblServerTime"));
    ASSERT_TRUE(idle && userLabel && time);
    EXPECT_EQ(idle->text(), phost::mduPELK::GetLegalNotice());
    // The user handed over before the bar existed was not kept for later, so the label starts
    // empty and needs another call after InitializeUI.
    EXPECT_EQ(userLabel->text(), QString());

    window.UpdateLogonUserInfo(user);
    EXPECT_EQ(userLabel->text(), QStringLiteral("zhang name[zhang]"));
    // A null user leaves the last name standing instead of clearing the label.
    window.UpdateLogonUserInfo(nullptr);
    EXPECT_EQ(userLabel->text(), QStringLiteral("zhang name[zhang]"));

    // The connection check, run at once rather than every ten seconds.
    window.findChild<QTimer *>(QStringLiteral("timerTest"))->setInterval(1);
    // qWaitFor runs the event loop while it polls, without which the timer would not fire and the
    // label would not change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() == QStringLiteral("10:07"); }));
    data->connected = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() == QStringLiteral("服务器断开!"); }));
    // The colour may come from a style that is applied only on polishing, so this is forced before
    // the palette is read.
    time->ensurePolished();
    EXPECT_EQ(time->palette().color(time->foregroundRole()), QColor(Qt::red));
    data->connected = true;
    // Coming back has to undo both signs of the lost connection: the text and the red.
    EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() == QStringLiteral("10:07"); }));
    EXPECT_NE(time->palette().color(time->foregroundRole()), QColor(Qt::red));
}

TEST_F(MainWindow, StatusBarTextsFitAt1024Wide)
{
    mdiMain window;
    LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_USER, object));
    data->rows.insert(QStringLiteral("pco.getservertime"),
                      QStringLiteral("<row><col name='servertime' value='2024-05-01 10:07:00'/></row>"));
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.UpdateLogonUserInfo(qobject_cast<PdsUser *>(object));
    window.show();
    window.resize(1024, 768);
    QStatusBar *bar = window.statusBar();
    auto *idle = bar->findChild<QLabel *>(QStringLiteral("lblIdle"));
    auto *user = bar->findChild<QLabel *>(QStringLiteral("lblUser"));
    auto *time = bar->findChild<QLabel *>(QStringLiteral("lblServerTime"));
    ASSERT_TRUE(idle && user && time);
    window.findChild<QTimer *>(QStringLiteral("timerTest"))->setInterval(1);
    // Both texts have to fit, and the one for a lost connection is the longer.
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected);
        data->connected = connected;
        const QString shown = connected ? QStringLiteral("10:07") : QStringLiteral("服务器断开!");
        ASSERT_TRUE(QTest::qWaitFor([&] { return time->text() == shown; }));
        // A new text asks for a new layout, which runs from the event queue. Measuring before that
        // would use the widths of the text shown before.
        QApplication::processEvents();
        GrabForReview(&window, QStringLiteral("statusbar_1024_%1").arg(connected ? 1 : 0));
        for (QLabel *label : {idle, user, time}) {
            // A label cuts off a text that is too wide without any sign in its text property, so
            // the drawn width is compared with the room inside the label. The next check catches a
            // label pushed past the end of the bar.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->objectName().toStdString();
            EXPECT_TRUE(bar->rect().contains(label->geometry())) << label->objectName().toStdString();
        }
    }
}

TEST_F(MainWindow, FileDialogIsMadeWhenFirstAskedForAndKept)
{
    mdiMain window;
    EXPECT_EQ(window.findChild<QFileDialog *>(), nullptr);
    QObject *dialog = window.CommonDialog();
    ASSERT_NE(qobject_cast<QFileDialog *>(dialog), nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("cmdlgMain"));
    // As a child of the window the dialog is deleted with it, so callers borrow the pointer and do
    // not delete it.
    EXPECT_EQ(dialog->parent(), &window);
    EXPECT_EQ(window.CommonDialog(), dialog);
}

TEST_F(MainWindow, ClosingAsksUnlessTheQuestionIsSwitchedOff)
{
    // The last row would answer No and still closes. Had the question been put in spite of the
    // switch, the window would have stayed open.
    const CloseCase cases[] = {
        {"asked, answered no", false, pelk::MessageAnswer::No, true, false},
        {"asked, answered yes", false, pelk::MessageAnswer::Yes, true, true},
        {"not asked", true, pelk::MessageAnswer::No, false, true},
    };
    for (const CloseCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The message recorder belongs to the fixture and outlives each row's window. Cleared
        // here, its first entry is this row's question.
        messages->shown.clear();
        messages->answer = row.answer;
        HeadOnlyMain window;
        int unloads = 0;
        window.SetMainFormToUnloadHandler([&unloads] { ++unloads; });
        ASSERT_TRUE(window.InitializeUI(host.get()));
        window.DisableQueryUnload(row.disableQuestion);
        window.show();
        window.close();
        EXPECT_EQ(window.isVisible(), !row.closes);
        EXPECT_EQ(unloads, row.closes ? 1 : 0);
        ASSERT_EQ(messages->shown.size(), row.asked ? 1u : 0u);
        if (row.asked) {
            const pelk::MessageRequest &question = messages->shown[0];
            EXPECT_EQ(question.text, QStringLiteral("确实要退出系统吗？"));
            EXPECT_EQ(question.title, phost::mduPELK::GetProductName());
            EXPECT_EQ(question.icon, pelk::MessageIcon::Question);
            EXPECT_EQ(question.buttons, pelk::MessageButtons::YesNo);
            EXPECT_EQ(question.defaultButton, 2);
        }
    }
}

TEST_F(MainWindow, UnloadHandlerRunsOnceAfterEveryChildClosed)
{
    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    window.show();
    auto *child = new ChildWindow;
    child->refuse = true;
    // Closing may delete the sub window or just hide it. The pointer turns null in the first case,
    // and the handler below accepts either.
    QPointer<QMdiSubWindow> sub = AddChild(window, child);
    int unloads = 0;
    bool childrenGone = false;
    window.SetMainFormToUnloadHandler([&] {
        ++unloads;
        // Noted at the moment the handler runs, not afterwards: a handler called before the
        // children had closed would leave false here, even if they closed a moment later.
        childrenGone = !sub || sub->isHidden();
    });

    window.close();
    // One child that refuses stops the whole closing: the window stays up and the host is not shut
    // down.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(unloads, 0);

    child->refuse = false;
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(childrenGone);

    // The host has shut down: a second close does not shut it down again.
    window.show();
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(unloads, 1);
}

// A window opened from another (an editor from its case window) gives the focus back to it when it
// closes, not to the desktop, the first window made.
TEST_F(MainWindow, AClosingWindowGivesTheFocusBackToTheOneItCameFrom)
{
    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    window.show();
    // Focus widgets are reported only for the active window, so the checks on the focus below
    // would fail before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMdiArea *area = Area(window);
    QMdiSubWindow *desktop = AddChild(window, new ChildWindow);
    QMdiSubWindow *caseWindow = AddChild(window, new ChildWindow);
    auto *caseInput = new QLineEdit(caseWindow->widget());
    // Made after the case window and before the editor. Neither the first window made nor the one
    // made last before the editor is the right one to return to, so an order by creation would be
    // caught.
    QMdiSubWindow *other = AddChild(window, new ChildWindow);
    area->setActiveSubWindow(caseWindow);
    caseInput->setFocus();
    auto *editor = new ChildWindow;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *editorFrame = AddChild(window, editor);
    area->setActiveSubWindow(editorFrame);
    ASSERT_EQ(area->activeSubWindow(), editorFrame);

    editorFrame->close();
    // Lets activation and deletion that were queued by the close take effect before the active
    // window is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), caseWindow);
    // An active frame is not enough: the focus has to be inside it, where caseInput had it. With
    // no focus widget at all the answer is false as well.
    EXPECT_TRUE(caseWindow->isAncestorOf(QApplication::focusWidget()));
    EXPECT_NE(area->activeSubWindow(), desktop);
    EXPECT_NE(area->activeSubWindow(), other);

    window.close();
}

TEST_F(MainWindow, CloseAllChildFormsAnswersWhetherNoneRemains)
{
    mdiMain window;
    window.show();
    // With no child open there is nothing left to refuse, so the answer is true.
    EXPECT_TRUE(window.CloseAllChildForms());
    auto *stubborn = new ChildWindow;
    stubborn->refuse = true;
    QPointer<QMdiSubWindow> kept = AddChild(window, stubborn);
    QPointer<QMdiSubWindow> closed = AddChild(window, new ChildWindow);
    // One refusal makes the answer false, yet the window that agrees is closed all the same.
    EXPECT_FALSE(window.CloseAllChildForms());
    EXPECT_TRUE(kept && kept->isVisible());
    EXPECT_TRUE(!closed || closed->isHidden());
    stubborn->refuse = false;
    EXPECT_TRUE(window.CloseAllChildForms());
    EXPECT_TRUE(!kept || kept->isHidden());
}

TEST_F(MainWindow, StatusBarSwitchAndItsStatusRoundTrip)
{
    const QString shown = UiStatus("1");
    const QString hidden = UiStatus("0");
    // A missing item and one that is no number both count as shown, so a damaged setting cannot
    // hide the bar.
    const StatusCase cases[] = {
        {"hidden", hidden, false},
        {"shown", shown, true},
        {"without the item", QStringLiteral("<ui><option name='other' value='0'/><option name='opendesk' value='False'/></ui>"),
         true},
        {"not a number",
         QStringLiteral("<ui><option name='main.sbr' value='x'/><option name='opendesk' value='False'/></ui>"), true},
    };
    // The host sets the status before the window is first shown, and reads it while it closes.
    for (const bool windowShown : {true, false}) {
        SCOPED_TRACE(windowShown ? "window shown" : "window not shown yet");
        HeadOnlyMain window;
        // The window with the head panel alone is used because its side bar and tool bar items are
        // constant, which lets the whole status text be compared.
        ASSERT_TRUE(window.InitializeUI(host.get()));
        window.DisableQueryUnload(true);
        if (windowShown)
            window.show();
        QStatusBar *bar = window.statusBar();
        EXPECT_EQ(Status(window), shown);
        EXPECT_TRUE(window.ToggleSBR());
        // isVisible is false for every part of a window that is not shown. isVisibleTo asks
        // whether the bar would show along with its window, so the same check serves both rounds
        // of the loop.
        EXPECT_FALSE(bar->isVisibleTo(&window));
        EXPECT_EQ(Status(window), hidden);
        EXPECT_TRUE(window.ToggleSBR());
        EXPECT_TRUE(bar->isVisibleTo(&window));
        for (const StatusCase &row : cases) {
            SCOPED_TRACE(row.name);
            // Each row starts from a hidden bar. A row that expects it shown thus proves that the
            // text switched it on and not just that it was left alone.
            window.SetUIStatus(hidden, true);
            EXPECT_TRUE(window.SetUIStatus(row.xml, true));
            EXPECT_EQ(bar->isVisibleTo(&window), row.barShown);
            EXPECT_EQ(Status(window), row.barShown ? shown : hidden);
        }
        // A text that cannot be read changes nothing.
        for (const QString &xml : {hidden, shown}) {
            window.SetUIStatus(xml, false);
            // The answer is true although nothing was read: an unreadable status is no failure. It
            // is tried from both states, so falling back to a default would be noticed in one of
            // them.
            EXPECT_TRUE(window.SetUIStatus(QStringLiteral("<ui>"), false));
            EXPECT_EQ(Status(window), xml);
        }
    }
}

TEST_F(MainWindow, ArrangeCascadesAndTilesTheShownWindows)
{
    mdiMain window;
    window.DisableQueryUnload(true);
    window.show();
    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 3; ++i)
        subs << AddChild(window, new ChildWindow);
    // A minimised window is left out of the count: the other three share the whole area between
    // them, and this one stays minimised.
    QMdiSubWindow *minimised = AddChild(window, new ChildWindow);
    minimised->showMinimized();
    // A maximised window does take part, but is restored first, as it could not take a place of
    // its own otherwise.
    subs[1]->showMaximized();
    const QRect area = Area(window)->viewport()->rect();

    window.Arrange(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(subs[i]->isMaximized());
        // Each height is the difference between two computed edges, so rounding leaves neither a
        // gap nor a strip at the bottom. In an area 500 high the windows start at 0, 166 and 333
        // and are 166, 167 and 167 high.
        EXPECT_EQ(subs[i]->geometry(),
                  QRect(0, area.height() * i / 3, area.width(), area.height() * (i + 1) / 3 - area.height() * i / 3));
    }
    EXPECT_TRUE(minimised->isMinimized());

    window.Arrange(2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The same division across the width: in an area 1000 wide the windows start at 0, 333 and
        // 666 and are 333, 333 and 334 wide.
        EXPECT_EQ(subs[i]->geometry(),
                  QRect(area.width() * i / 3, 0, area.width() * (i + 1) / 3 - area.width() * i / 3, area.height()));
    }

    // Anything else leaves the windows where they are.
    const QRect before = subs[0]->geometry();
    window.Arrange(3);
    window.Arrange(-1);
    EXPECT_EQ(subs[0]->geometry(), before);

    // Cascaded: down and to the right, one after the other.
    window.Arrange(0);
    QList<QMdiSubWindow *> cascade = subs;
    // The cascade need not follow the order of creation, so the windows are put in order by their
    // left edge first. The top edges then have to rise in that same order.
    std::sort(cascade.begin(), cascade.end(), [](QMdiSubWindow *a, QMdiSubWindow *b) { return a->x() < b->x(); });
    for (int i = 1; i < cascade.size(); ++i) {
        EXPECT_GT(cascade[i]->x(), cascade[i - 1]->x());
        EXPECT_GT(cascade[i]->y(), cascade[i - 1]->y());
    }
}

TEST_F(MainWindow, PaneShortNamesInAnyLetterCase)
{
    // 0 stands for no pane. Letter case is ignored, but blanks are not trimmed: "hc " finds
    // nothing, and neither does the long name "sidebar".
    const struct
    {
        const char *name;
        qint32 id;
    } names[] = {
        {"fcp", mdiMain::PaneFcp},   {"RPT", mdiMain::PaneRptMgr}, {"tsk", mdiMain::PaneTask},
        {"Inf", mdiMain::PaneInfo},  {"rmd", mdiMain::PaneRemind}, {"msg", mdiMain::PaneMessage},
        {"cmd", mdiMain::PaneCmd},   {"hC", mdiMain::PaneHourCharge},
        {"", 0},                     {"hc ", 0},                   {"sidebar", 0},
    };
    for (const auto &row : names) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mdiMain::PaneIdOfShortName(QString::fromLatin1(row.name)), row.id);
        if (row.id != 0) {
            // The way back gives lower case, whatever was asked: "hC" leads to the hour-charge
            // pane and that pane to "hc".
            EXPECT_EQ(mdiMain::ShortNameOfPaneId(row.id), QString::fromLatin1(row.name).toLower());
        }
    }
    // The panel panes have no short name.
    for (const qint32 id : {qint32(mdiMain::PaneHead), qint32(mdiMain::PaneSideBar), qint32(mdiMain::PaneToolbar), 0})
        EXPECT_EQ(mdiMain::ShortNameOfPaneId(id), QString());
}

TEST_F(MainWindow, HourChargePaneTakesTheMonitorsWindowFloatingCentredAndClosed)
{
    // The pane takes half the window each way, but at least 500 x 360, and is centred on it. For
    // the first row that is 600 x 400 at 100 + (1200 - 600) / 2 = 400 and 50 + (800 - 400) / 2 =
    // 250. In the second row half would be 400 x 300, so the minimum applies, at (800 - 500) / 2 =
    // 150 and (600 - 360) / 2 = 120.
    const struct
    {
        const char *name;
        QRect window;
        QRect pane;
    } sizes[] = {
        {"half the window", QRect(100, 50, 1200, 800), QRect(400, 250, 600, 400)},
        {"at least 500 x 360", QRect(0, 0, 800, 600), QRect(150, 120, 500, 360)},
    };
    UseLibraries(QStringLiteral("ok"));
    QObject *monitor = LibObject(QStringLiteral("HostTestLibs.TestPmLib"));
    for (const auto &row : sizes) {
        SCOPED_TRACE(row.name);
        mdiMain window;
        // The place of the floating pane is worked out from the window's geometry during
        // InitializeUI, so this has to be set before.
        window.setGeometry(row.window);
        ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
        // The monitor is handed the main window as the parent for the windows it makes.
        EXPECT_EQ(monitor->property("initpmParent").value<QObject *>(), &window);

        QDockWidget *pane = window.FindPane(mdiMain::PaneHourCharge);
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->widget(), nullptr);
        EXPECT_EQ(pane->widget()->objectName(), QStringLiteral("frmPaneHourCharge"));
        EXPECT_EQ(pane->windowTitle(), QStringLiteral("小时计费"));
        EXPECT_TRUE(pane->isFloating());
        EXPECT_TRUE(pane->isHidden());
        // Without an allowed area the pane cannot be docked by dragging, so it remains a floating
        // window.
        EXPECT_EQ(pane->allowedAreas(), Qt::NoDockWidgetArea);
        EXPECT_EQ(pane->geometry(), row.pane);

        // The monitor answers the same keys again: only the hour-charge window has left the registry.
        QVariant answer;
        ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("pm.initpm")), &answer)) << host->GetLastError().toStdString();
        PcuGeneralItems keys;
        ASSERT_TRUE(keys.Parse(answer.toString()));
        EXPECT_EQ(host->GetRegisteredObject(keys.GetItemValueByName(QStringLiteral("hourchargeguid"))), nullptr);
        EXPECT_NE(host->GetRegisteredObject(keys.GetItemValueByName(QStringLiteral("taskguid"))), nullptr);
        EXPECT_NE(host->GetRegisteredObject(keys.GetItemValueByName(QStringLiteral("alertguid"))), nullptr);
        // The report pane floats closed as well, under its tag.
        QDockWidget *reports = window.FindPane(mdiMain::PaneRptMgr);
        ASSERT_NE(reports, nullptr);
        EXPECT_EQ(reports->windowTitle(), QStringLiteral("报表管理器"));
        EXPECT_TRUE(reports->isFloating());
        EXPECT_TRUE(reports->isHidden());
    }
}

TEST_F(MainWindow, BuildingTheHiddenWindowShowsNoWindowOfItsOwn)
{
    // The floating panes are made closed: none of them flashes up as a window while the window that
    // owns them is built hidden.
    UseLibraries(QStringLiteral("ok"));
    mdiMain window;
    window.setGeometry(0, 0, 1200, 800);
    // Created after the main window and just before the build, so that its list holds what
    // InitializeUI shows and nothing else.
    ShownWindows shown;
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    EXPECT_EQ(shown.names, QStringList());
    for (const qint32 id : {qint32(mdiMain::PaneHourCharge), qint32(mdiMain::PaneRptMgr)}) {
        const QDockWidget *pane = window.FindPane(id);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->isFloating());
        EXPECT_TRUE(pane->isHidden());
        // Stronger than being hidden: a top-level widget that has been shown once keeps its native
        // window handle. A null handle means that the pane was not shown even for a moment.
        EXPECT_EQ(pane->windowHandle(), nullptr) << pane->objectName().toStdString();
    }
}

TEST_F(MainWindow, TogglingPanesOpensThemWhereTheyWereAndKeepsTheirCheckMarks)
{
    UseLibraries(QStringLiteral("ok"));
    mdiMain window;
    window.setGeometry(0, 0, 1200, 800);
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    window.DisableQueryUnload(true);
    window.show();
    QDockWidget *pane = window.FindPane(mdiMain::PaneHourCharge);
    ASSERT_NE(pane, nullptr);
    // Taken before the first opening, to show that opening the pane does not move or resize it.
    const QRect floated = pane->geometry();
    auto *toggle = window.findChild<QAction *>(QStringLiteral("ui.togglepane.hc"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), QStringLiteral("小时计费"));
    EXPECT_FALSE(toggle->isChecked());

    EXPECT_TRUE(window.ToggleDockingPane(QStringLiteral("HC")));
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(pane->isFloating());
    EXPECT_EQ(pane->geometry(), floated);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(window.ToggleDockingPane(QStringLiteral("hc")));
    EXPECT_TRUE(pane->isHidden());
    EXPECT_FALSE(toggle->isChecked());

    // Closed by the user: the check mark goes too.
    EXPECT_TRUE(window.ToggleDockingPane(QStringLiteral("hc")));
    ASSERT_TRUE(toggle->isChecked());
    // This closes the pane without the command, so the mark has to follow the pane's visibility
    // and not the last toggle.
    pane->close();
    EXPECT_FALSE(toggle->isChecked());

    // Panes the window lacks change nothing.
    for (const char *name : {"tsk", "", "hour"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window.ToggleDockingPane(QString::fromLatin1(name)));
    }
    EXPECT_TRUE(pane->isHidden());

    // The menu item sends the command through the host; its own click does not move the mark, the
    // command's outcome does.
    toggle->trigger();
    QObject *library = CommandLib();
    EXPECT_EQ(library->property("handleCount").toInt(), 1);
    EXPECT_EQ(library->property("lastCmd").toString(),
              Cmd(QStringLiteral("ui.togglepane"), {QStringLiteral("name=hc")}));
    // A click flips a checkable action by itself, while the test library answers the command
    // without moving the pane. The mark must therefore be back at unchecked, in step with the
    // pane, which is still closed.
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(MainWindow, WithoutAMonitorLibraryTheWindowHasNoHourChargePane)
{
    HeadOnlyMain window;
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    EXPECT_EQ(window.FindPane(mdiMain::PaneHourCharge), nullptr);
    // The head panel's pane is the window's only one.
    const QList<QDockWidget *> panes = window.findChildren<QDockWidget *>();
    ASSERT_EQ(panes.size(), 1);
    EXPECT_EQ(panes.first(), window.FindPane(mdiMain::PaneHead));
    EXPECT_EQ(window.findChild<QAction *>(QStringLiteral("ui.togglepane.hc")), nullptr);
    EXPECT_FALSE(window.ToggleDockingPane(QStringLiteral("hc")));

    // The host passes the toggle on to its main form, so it needs one here. It turns the window's
    // plain false into a message that names the pane.
    host->SetHostMainForm(&window);
    EXPECT_FALSE(host->UI_ToggleDockingPane(QStringLiteral("hc")));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("主窗口中没有名为“hc”的窗格。"));
    // The window is a local of this test and the host outlives it, so the host must let go of the
    // pointer first.
    host->SetHostMainForm(nullptr);
}

TEST_F(MainWindow, AFailingMonitorOrAMissingHourChargeWindowFailsTheStart)
{
    // A null error asks just for some message, without fixing its text. In the first row the
    // monitor itself fails, which ends the start before the bar is built; in the other two it
    // answers, and the fault is found later, when the pane is to take the hour-charge window.
    const struct
    {
        const char *initPM;
        const char *error;
        bool statusBarBuilt;
    } cases[] = {
        {"fail", "Monitor failed to start.", false},
        {"nohc", "个人管理监视器没有给出小时计费窗口。", true},
        {"lost", nullptr, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.initPM);
        UseLibraries(QString::fromLatin1(row.initPM));
        mdiMain window;
        EXPECT_FALSE(window.InitializeUI(host.get()));
        if (row.error) {
            EXPECT_NE(window.GetLastError().indexOf(QString::fromUtf8(row.error)), -1) << window.GetLastError().toStdString();
        } else {
            EXPECT_FALSE(window.GetLastError().isEmpty());
        }
        // The monitor runs before the status bar is built.
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblIdle")) != nullptr, row.statusBarBuilt);
        // A failed start leaves no empty pane behind.
        EXPECT_EQ(window.FindPane(mdiMain::PaneHourCharge), nullptr);
    }
}

TEST_F(MainWindow, StatusBarHoldsAHiddenProgressPane)
{
    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.show();
    auto *progress = window.statusBar()->findChild<QProgressBar *>(QStringLiteral("prgStatus"));
    ASSERT_NE(progress, nullptr);
    // The window is shown by now, so this is the bar's own state and not that of a hidden parent.
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->value(), 53);
    EXPECT_EQ(progress->property("paneId").toInt(), 0x300001);
    EXPECT_EQ(window.statusBar()->findChild<QLabel *>(QStringLiteral("lblUser"))->property("paneId").toInt(), 0x300002);
    EXPECT_EQ(window.statusBar()->findChild<QLabel *>(QStringLiteral("lblServerTime"))->property("paneId").toInt(),
              0x300003);
}

TEST_F(MainWindow, UIStatusCarriesThePanesPanelsAndDesktop)
{
    UseLibraries(QString());
    PanelledMain window;
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    window.DisableQueryUnload(true);
    window.show();
    FakePanel *sideBar = window.Panel(mdiMain::PaneSideBar);
    FakePanel *toolbar = window.Panel(mdiMain::PaneToolbar);
    ASSERT_TRUE(sideBar && toolbar);
    EXPECT_EQ(sideBar->host, host.get());
    QDockWidget *sideBarPane = window.FindPane(mdiMain::PaneSideBar);
    ASSERT_NE(sideBarPane, nullptr);
    // The user has no button to close the side bar with, but it can still be hidden from code,
    // which is how a stored status closes it.
    EXPECT_FALSE(sideBarPane->features() & QDockWidget::DockWidgetClosable);
    // The heights that hold before a skin sets others.
    EXPECT_EQ(window.FindPane(mdiMain::PaneHead)->maximumHeight(), 50);
    EXPECT_EQ(window.FindPane(mdiMain::PaneToolbar)->maximumHeight(), 20);
    // A panel's state is XML itself and travels as the value of one option, so its brackets and
    // quotes have to appear escaped in the text expected below.
    sideBar->state = QStringLiteral("<row><col name=\"taskpanel\" value=\"2\"/></row>");
    toolbar->state = QStringLiteral("<row><col name=\"showfun\" value=\"1\"/></row>");

    // Written in this order and form, whatever the flags.
    const QString expected = QStringLiteral(
        "<ui><option name=\"main.sbr\" value=\"1\"/><option name=\"sidebar\" value=\"1\"/>"
        "<option name=\"sidexml\" value=\"&lt;row&gt;&lt;col name=&quot;taskpanel&quot; value=&quot;2&quot;/&gt;&lt;/row&gt;\"/>"
        "<option name=\"opendesk\" value=\"False\"/>"
        "<option name=\"toolbarxml\" value=\"&lt;row&gt;&lt;col name=&quot;showfun&quot; value=&quot;1&quot;/&gt;&lt;/row&gt;\"/></ui>");
    for (const bool flag : {true, false}) {
        QString xml;
        EXPECT_TRUE(window.GetUIStatus(xml, flag, flag));
        EXPECT_EQ(xml, expected);
    }

    // The answer is what SetUIStatus returns. panelTexts holds the text handed to the side bar
    // panel first, then the one for the tool bar panel.
    struct SetCase
    {
        const char *name;
        QString xml;
        bool answer;
        bool sideBarOpen;
        bool barShown;
        QStringList panelTexts;
    };
    const QString sideXml = QStringLiteral("<row><col name='taskpanel' value='1'/></row>");
    // The answer turns on opendesk: a missing item or "yes" gives false, while "False" and "0" are
    // both read as a closed desktop. The other items are applied before that and stay applied, as
    // the fourth row shows, which opens the side bar and still answers false. The side bar closes
    // on 0 and opens on any other value used here, "x" included.
    const SetCase cases[] = {
        {"side bar closed", UiStatus("1", "0", sideXml), true, false, true, {sideXml, QString()}},
        {"side bar 2 opens it, never hidden at its edge", UiStatus("1", "2"), true, true, true, {QString(), QString()}},
        {"status bar hidden", UiStatus("0", "1"), true, true, false, {QString(), QString()}},
        {"only the side bar: applied, then refused for the desktop",
         QStringLiteral("<ui><option name='sidebar' value='1'/></ui>"), false, true, true, {QString(), QString()}},
        {"no Boolean for the desktop",
         QStringLiteral("<ui><option name='sidebar' value='0'/><option name='opendesk' value='yes'/></ui>"), false, false,
         true, {QString(), QString()}},
        {"desktop as a number", QStringLiteral("<ui><option name='sidebar' value='x'/><option name='opendesk' value='0'/></ui>"),
         true, true, true, {QString(), QString()}},
    };
    for (const SetCase &row : cases) {
        SCOPED_TRACE(row.name);
        // From a closed side bar and a hidden status bar.
        sideBarPane->hide();
        window.statusBar()->hide();
        sideBar->received.clear();
        toolbar->received.clear();
        EXPECT_EQ(window.SetUIStatus(row.xml, false), row.answer);
        EXPECT_EQ(!sideBarPane->isHidden(), row.sideBarOpen);
        EXPECT_EQ(!window.statusBar()->isHidden(), row.barShown);
        EXPECT_EQ(QStringList({sideBar->received.value(0), toolbar->received.value(0)}), row.panelTexts);
        // Reading the first entry of an empty list also gives an empty text. The count is what
        // shows that the panel was handed its state once, even when the item was missing.
        EXPECT_EQ(sideBar->received.size(), 1);
    }
    // None of the texts above asks for the desktop to be open, so no command may have reached the
    // library.
    EXPECT_EQ(CommandLib()->property("handleCount").toInt(), 0);

    // Nothing readable: nothing changes.
    sideBarPane->hide();
    EXPECT_TRUE(window.SetUIStatus(QString(), false));
    EXPECT_TRUE(window.SetUIStatus(QStringLiteral("<ui>"), false));
    EXPECT_TRUE(sideBarPane->isHidden());
}

TEST_F(MainWindow, DesktopOpenAtTheLastCloseIsReopened)
{
    UseLibraries(QString());
    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    window.show();
    const auto desk = [&window] {
        PcuGeneralItems items;
        items.Parse(Status(window));
        return items.GetItemValueByName(QStringLiteral("opendesk"));
    };
    EXPECT_EQ(desk(), QStringLiteral("False"));

    auto *desktop = new ChildWindow;
    // The object name of the inner widget is what marks a child window as the desktop; the plain
    // window added below has none and does not count.
    desktop->setObjectName(QStringLiteral("frmDesktopMgmt"));
    desktop->refuse = true;
    AddChild(window, desktop);
    AddChild(window, new ChildWindow);
    // Noted also when the desktop refuses to close.
    EXPECT_FALSE(window.CloseAllChildForms());
    EXPECT_EQ(desk(), QStringLiteral("True"));
    desktop->refuse = false;
    EXPECT_TRUE(window.CloseAllChildForms());
    EXPECT_EQ(desk(), QStringLiteral("True"));
    // Saved while the note still says True, because the next call finds no window open and clears
    // it.
    const QString saved = Status(window);
    // Nothing open: cleared.
    EXPECT_TRUE(window.CloseAllChildForms());
    EXPECT_EQ(desk(), QStringLiteral("False"));

    QObject *library = CommandLib();
    ASSERT_TRUE(window.SetUIStatus(saved, false)) << window.GetLastError().toStdString();
    // The desktop is opened by sending its command through the host, once, and not by making the
    // window here.
    EXPECT_EQ(library->property("handleCount").toInt(), 1);
    EXPECT_EQ(library->property("lastCmd").toString(), Cmd(QStringLiteral("desktop.mgmt")));

    // A refused desktop fails the status; what came before it stays applied.
    data->rows.insert(QStringLiteral("pco.AccValidateFun"), RightRow(QStringLiteral("1"), QStringLiteral("无权限")));
    EXPECT_FALSE(window.SetUIStatus(UiStatus("0", "0", {}, "True"), false));
    EXPECT_FALSE(window.statusBar()->isVisible());
    // The count has not moved: the right was refused before the library was asked.
    EXPECT_EQ(library->property("handleCount").toInt(), 1);
    EXPECT_NE(window.GetLastError().indexOf(QStringLiteral("无权限")), -1) << window.GetLastError().toStdString();
}

TEST_F(MainWindow, TabMenuClosesTheTabsOwnWindowWhenItAgrees)
{
    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    window.show();
    QList<ChildWindow *> children;
    QList<QPointer<QMdiSubWindow>> subs;
    for (int i = 0; i < 3; ++i) {
        children << new ChildWindow;
        children.last()->setWindowTitle(QStringLiteral("窗口%1").arg(i));
        subs << AddChild(window, children.last());
    }
    auto *tabs = window.findChild<QTabBar *>(QStringLiteral("tabWorkspace"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);

    // Right-clicks at a point of the tab bar; the menu's items are written down and "关闭" chosen.
    QStringList offered;
    const auto rightClick = [&](const QPoint &at) {
        offered.clear();
        // A menu that runs an event loop of its own keeps sendEvent from returning until it has
        // closed. The timer is therefore started first and does its work from inside that loop.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Without a menu the list of offered items stays empty, which is what the click beside
            // the tabs relies on.
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                offered << action->text();
            menu->setActiveAction(menu->actions().value(0));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // The event is sent straight to the tab bar, as a right click made by QTest's mouse
        // functions does not bring a context menu event on every platform.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
        QApplication::sendEvent(tabs, &event);
        QCoreApplication::processEvents();
        // Closed sub windows may be waiting for their deletion; it is carried out here, so that
        // the tabs are counted without them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto open = [](const QPointer<QMdiSubWindow> &sub) { return sub && !sub->isHidden(); };

    // The window's own closing question applies.
    children[1]->refuse = true;
    rightClick(tabs->tabRect(1).center());
    EXPECT_EQ(offered, QStringList{QStringLiteral("关闭")});
    EXPECT_TRUE(open(subs[0]) && open(subs[1]) && open(subs[2]));

    children[1]->refuse = false;
    rightClick(tabs->tabRect(1).center());
    EXPECT_TRUE(open(subs[0]));
    EXPECT_FALSE(open(subs[1]));
    EXPECT_TRUE(open(subs[2]));
    // The tabs have moved up: index 1 now belongs to the third window, so the same click position
    // closes subs[2] next.
    ASSERT_EQ(tabs->count(), 2);
    rightClick(tabs->tabRect(1).center());
    EXPECT_TRUE(open(subs[0]));
    EXPECT_FALSE(open(subs[2]));

    // Beside the tabs: no menu.
    const QPoint beside(tabs->width() - 2, tabs->height() / 2);
    // Makes sure that the point, two pixels from the right edge, really lies behind the last tab;
    // otherwise the click below would test nothing.
    ASSERT_EQ(tabs->tabAt(beside), -1);
    rightClick(beside);
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(open(subs[0]));
}

TEST_F(MainWindow, SkinFixesPaneSizesAndStyle)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&folder](const QString &name, const QByteArray &text) {
        // QFile makes no folders, so the one for "skin/blue" has to exist before the file is
        // opened.
        QDir().mkpath(QFileInfo(folder.filePath(name)).path());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("skin/main.qss"), "QStatusBar { color: #102030; }");
    write(QStringLiteral("skin/blue/normal.qss"), "QStatusBar { color: #405060; }");
    // The file exists, so the empty style sheet expected for it comes from its kind and not from a
    // failed search.
    write(QStringLiteral("skin/main.cjstyles"), "binary");
    // Written beside the skin folder, where "../outside.qss" does find it. What keeps it out is
    // the rule that a style must lie within the skin's own folder.
    write(QStringLiteral("outside.qss"), "QStatusBar { color: #708090; }");

    PanelledMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    QDockWidget *sideBar = window.FindPane(mdiMain::PaneSideBar);
    QDockWidget *head = window.FindPane(mdiMain::PaneHead);
    QDockWidget *toolbar = window.FindPane(mdiMain::PaneToolbar);
    ASSERT_TRUE(sideBar && head && toolbar);
    const int freeWidth = sideBar->maximumWidth();

    struct SkinCase
    {
        const char *name;
        QHash<QString, QString> options;
        int sideBarWidth; // minimum and maximum
        int headHeight;
        int toolbarHeight;
        QString styleSheet;
    };
    const QString size = QStringLiteral("main/formsize/");
    // The rows build on each other, as they share one window. A size that a skin does not give
    // stays as it was, so 64 and 28 last to the end, while "wide" is read as 0 and narrows the
    // side bar for all later rows. The style sheet is different: each skin replaces it, and one
    // without a usable sheet clears it.
    const SkinCase cases[] = {
        {"sizes and a style sheet",
         {{size + QStringLiteral("sidebarwidth"), QStringLiteral("180")},
          {size + QStringLiteral("topbarheight"), QStringLiteral("64")},
          {size + QStringLiteral("searchbarheight"), QStringLiteral("28")},
          {QStringLiteral("/general/styleresname"), QStringLiteral("main.qss")}},
         180, 64, 28, QStringLiteral("QStatusBar { color: #102030; }")},
        {"nothing given: unchanged, no style", {}, 180, 64, 28, QString()},
        {"not numeric: 0; a style folder with its sheet",
         {{size + QStringLiteral("sidebarwidth"), QStringLiteral("wide")},
          {QStringLiteral("/general/styleresname"), QStringLiteral("blue")},
          {QStringLiteral("/general/styleininame"), QStringLiteral("normal.qss")}},
         0, 64, 28, QStringLiteral("QStatusBar { color: #405060; }")},
        {"a style of the old kit", {{QStringLiteral("/general/styleresname"), QStringLiteral("main.cjstyles")}}, 0, 64, 28,
         QString()},
        {"a style outside the skin's folder", {{QStringLiteral("/general/styleresname"), QStringLiteral("../outside.qss")}},
         0, 64, 28, QString()},
        {"a missing style", {{QStringLiteral("/general/styleresname"), QStringLiteral("none.qss")}}, 0, 64, 28, QString()},
    };
    EXPECT_EQ(sideBar->minimumWidth(), 0);
    // Qt's value for no limit: until a skin names a width, the side bar can be resized freely.
    EXPECT_EQ(freeWidth, QWIDGETSIZE_MAX);
    for (const SkinCase &row : cases) {
        SCOPED_TRACE(row.name);
        FolderSkin skin(QStringLiteral("{SKIN}"));
        skin.folder = folder.filePath(QStringLiteral("skin")) + u'/';
        skin.options = row.options;
        window.SetSkin(&skin);
        EXPECT_EQ(sideBar->minimumWidth(), row.sideBarWidth);
        // Minimum and maximum are set to the same value, which fixes the width; head and tool bar
        // are fixed in height in the same way.
        EXPECT_EQ(sideBar->maximumWidth(), row.sideBarWidth);
        EXPECT_EQ(head->minimumHeight(), row.headHeight);
        EXPECT_EQ(head->maximumHeight(), row.headHeight);
        EXPECT_EQ(toolbar->minimumHeight(), row.toolbarHeight);
        EXPECT_EQ(toolbar->maximumHeight(), row.toolbarHeight);
        EXPECT_EQ(window.styleSheet(), row.styleSheet);
    }
}

TEST_F(MainWindow, AHiddenWindowTakesItsSkinsStyleSheetWhenShown)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString colours[] = {QStringLiteral("#102030"), QStringLiteral("#405060"), QStringLiteral("#708090")};
    const auto sheetOf = [](const QString &colour) { return QStringLiteral("QStatusBar { color: %1; }").arg(colour); };
    for (const QString &colour : colours) {
        // The file is named after the colour without its "#": "#102030" is kept in 102030.qss, and
        // setSkin below derives the same name.
        QFile file(folder.filePath(colour.mid(1) + QStringLiteral(".qss")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sheetOf(colour).toUtf8());
    }
    PanelledMain window;
    const auto setSkin = [&](const QString &colour) {
        // The skin is destroyed when this lambda returns, while its sheet may be applied much
        // later, on the next show. The window has to take what it needs during SetSkin.
        FolderSkin skin(QStringLiteral("{SKIN}"));
        skin.folder = folder.path() + u'/';
        skin.options = {{QStringLiteral("/general/styleresname"), colour.mid(1) + QStringLiteral(".qss")}};
        window.SetSkin(&skin);
    };
    const auto statusColour = [&window] {
        // A style sheet reaches a widget's palette on polishing, so without this the colour read
        // could be an outdated one.
        window.statusBar()->ensurePolished();
        return window.statusBar()->palette().color(QPalette::WindowText).name();
    };
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    // Read before any skin is set; the hidden window must still give this colour after two of
    // them.
    const QString unstyled = statusColour();

    // Hidden: the window answers with the last skin's sheet, its widgets keep their style.
    setSkin(colours[0]);
    setSkin(colours[1]);
    EXPECT_EQ(window.styleSheet(), sheetOf(colours[1]));
    EXPECT_EQ(statusColour(), unstyled);
    // Shown: the last sheet styles the window; from then on a skin applies at once.
    window.show();
    // The two calls can differ: styleSheet of mdiMain answers with the sheet of the last skin,
    // even while it waits, and that of QMainWindow with the one in force. Showing the window
    // brings them together.
    EXPECT_EQ(window.QMainWindow::styleSheet(), sheetOf(colours[1]));
    EXPECT_EQ(statusColour(), colours[1]);
    setSkin(colours[2]);
    EXPECT_EQ(window.styleSheet(), sheetOf(colours[2]));
    EXPECT_EQ(statusColour(), colours[2]);
    // Hidden again, a new skin's sheet waits for the next show.
    window.hide();
    setSkin(colours[0]);
    EXPECT_EQ(window.styleSheet(), sheetOf(colours[0]));
    // The first sheet is already the window's answer, but the third is still the one applied:
    // hiding the window again brings the waiting back.
    EXPECT_EQ(window.QMainWindow::styleSheet(), sheetOf(colours[2]));
    window.show();
    EXPECT_EQ(statusColour(), colours[0]);
}

TEST_F(MainWindow, AWindowItOwnsMadeWhileItsSheetWaitsLooksAsUnderTheShownWindow)
{
    // The logon window is made while the main window is still hidden: the sheet that waits for the
    // main window reaches it all the same, in faces and colours, as it does once the window shows.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // The block closes the file, and so flushes it, before the skin is read from it.
        QFile file(folder.filePath(QStringLiteral("main.qss")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("QStatusBar { color: #102030; } QLineEdit { color: #A01010; }");
    }
    PanelledMain window;
    window.setGeometry(0, 0, 1200, 800);
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    FolderSkin skin(QStringLiteral("{SKIN}"));
    skin.folder = folder.path() + u'/';
    skin.options = {{QStringLiteral("/general/styleresname"), QStringLiteral("main.qss")}};

    // A dialog with a face of its own, as the logon window has.
    struct Dialog
    {
        // Both dialogs are declared after the main window and so go before it. In the other order
        // the window would delete them as its children and the smart pointer would delete them a
        // second time.
        std::unique_ptr<QDialog> window;
        QLabel *label = nullptr;
        QLineEdit *box = nullptr;
        QImage picture;
    };
    const auto makeDialog = [&window] {
        Dialog made;
        made.window = std::make_unique<QDialog>(&window, Qt::Dialog | Qt::FramelessWindowHint);
        QFont face;
        face.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
        face.setPointSize(9);
        made.window->setFont(face);
        made.label = new QLabel(QStringLiteral("请在下面输入您的用户名和密码"), made.window.get());
        made.box = new QLineEdit(QStringLiteral("用户名"), made.window.get());
        made.box->move(0, 30);
        made.window->resize(300, 60);
        made.window->show();
        // The picture is taken at once, so that of the early dialog shows it while the main window
        // is still hidden, not as it looks after the show.
        made.picture = made.window->grab().toImage();
        return made;
    };
    window.SetSkin(&skin);
    ASSERT_TRUE(window.isHidden());
    Dialog early = makeDialog();
    window.show();
    Dialog late = makeDialog();

    EXPECT_EQ(early.label->font(), late.label->font());
    EXPECT_EQ(QFontInfo(early.label->font()).family(), QFontInfo(late.label->font()).family());
    // QColor::name writes lower case, hence "#a01010" for the "#A01010" of the sheet.
    EXPECT_EQ(early.box->palette().color(QPalette::Text).name(), QStringLiteral("#a01010"));
    EXPECT_EQ(late.box->palette().color(QPalette::Text).name(), QStringLiteral("#a01010"));
    // Compares every pixel, which also catches differences in layout or text drawing that the font
    // and colour checks leave open.
    EXPECT_TRUE(early.picture == late.picture);
    // The early dialog now takes the sheet from the shown window, as the late one does.
    EXPECT_EQ(early.window->styleSheet(), QString());
    EXPECT_EQ(early.box->palette().color(QPalette::Text).name(), QStringLiteral("#a01010"));
}

TEST_F(MainWindow, TheCornerPictureStaysInTheClientAreasCornerWhateverChangesItsSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage corner(40, 30, QImage::Format_RGB32);
    corner.fill(Qt::red);
    ASSERT_TRUE(corner.save(folder.filePath(QStringLiteral("corner.png"))));
    FolderSkin skin(QStringLiteral("{SKIN}"));
    skin.folder = folder.path() + u'/';
    skin.options.insert(QStringLiteral("main/picture/conner"), QStringLiteral("corner.png"));

    PanelledMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.SetSkin(&skin);
    window.show();
    window.resize(1024, 720);
    QApplication::processEvents();
    auto *area = window.findChild<QMdiArea *>(QStringLiteral("mdiArea"));
    QDockWidget *sideBar = window.FindPane(mdiMain::PaneSideBar);
    ASSERT_TRUE(area && sideBar);
    // One picture the client area's size, white but for the corner: nothing tiles.
    const auto expectOneCorner = [&](const char *step) {
        SCOPED_TRACE(step);
        QApplication::processEvents();
        const QSize size = area->viewport()->size();
        const QImage shown = area->background().texture().toImage();
        // A textured brush repeats its picture. Only one exactly as large as the viewport shows
        // the corner a single time, so it has to be made anew whenever the size changes.
        ASSERT_EQ(shown.size(), size);
        EXPECT_EQ(QColor(shown.pixel(size.width() - 1, size.height() - 1)), QColor(Qt::red));
        // The corner is 40 x 30, so this is the first pixel to its left and the next check the
        // first above it. In an area of 800 x 600 it covers 760 to 799 and 570 to 599, and the
        // pixels tested are at 759 and 569.
        EXPECT_EQ(QColor(shown.pixel(size.width() - 41, size.height() - 1)), QColor(Qt::white));
        EXPECT_EQ(QColor(shown.pixel(size.width() - 1, size.height() - 31)), QColor(Qt::white));
        EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(Qt::white));
    };
    expectOneCorner("shown");
    const QSize withSideBar = area->viewport()->size();
    sideBar->hide();
    QApplication::processEvents();
    // If hiding the side bar did not change the area's size, the step after it would pass without
    // testing anything.
    ASSERT_NE(area->viewport()->size(), withSideBar);
    expectOneCorner("side bar closed");
    sideBar->show();
    expectOneCorner("side bar open again");
    window.resize(800, 600);
    expectOneCorner("smaller window");
}

TEST_F(MainWindow, CommandControlsAreFoundByCommandAndOption)
{
    HostCmdCtrlTable table;
    QAction green;
    QAction blue;
    QAction broken;
    QAction other;
    QAction stranger;
    table.Add(&green, 1, Cmd(QStringLiteral("ui.setskin"), {QStringLiteral("guid={GREEN}")}), true);
    table.Add(&blue, 2, Cmd(QStringLiteral("UI.SetSkin"), {QStringLiteral("guid={Blue}")}), true);
    table.Add(&broken, 3, Cmd(QStringLiteral("ui.setskin"), {QStringLiteral("guid={GREEN}")}), false);
    table.Add(&other, 4, Cmd(QStringLiteral("ui.togglepane"), {QStringLiteral("guid={GREEN}")}), true);
    // A control whose command no longer reads never matches.
    broken.setData(QStringLiteral("<cmd name='ui.setskin'"));
    EXPECT_EQ(table.Count(), 4);
    EXPECT_EQ(table.LookupItem(&stranger), nullptr);
    const PcuGeneralItemPtr item = table.LookupItem(&blue);
    ASSERT_NE(item, nullptr);
    // An entry's Name is the id and its TypeString the flag given to Add, as 1 or 0. ExtraValue is
    // the command's name as it was written, with its letter case kept, although searches ignore
    // case.
    EXPECT_EQ(item->Name(), QStringLiteral("2"));
    EXPECT_EQ(item->TypeString(), QStringLiteral("1"));
    EXPECT_EQ(item->ExtraValue(), QStringLiteral("UI.SetSkin"));
    // An entry is looked up by the action itself, so this one is still found although its command
    // can no longer be read.
    EXPECT_EQ(table.LookupItem(&broken)->TypeString(), QStringLiteral("0"));

    // An empty option matches every control of the command, but an option with an empty value asks
    // for just that value and finds none here. Letter case is ignored in all three parts.
    const struct
    {
        const char *name;
        const char *option;
        const char *value;
        QList<QAction *> found;
    } cases[] = {
        {"ui.setskin", "guid", "{green}", {&green}},
        {"UI.SETSKIN", "GUID", "{BLUE}", {&blue}},
        {"ui.setskin", "", "", {&green, &blue}},
        {"ui.setskin", "guid", "", {}},
        {"ui.togglepane", "guid", "{green}", {&other}},
        {"ui.exit", "", "", {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.name) + ' ' + row.option + ' ' + row.value);
        QList<QAction *> found;
        // Finding nothing is no failure: the call answers true and leaves the list empty.
        EXPECT_TRUE(table.FindControls(QString::fromLatin1(row.name), QString::fromLatin1(row.option),
                                       QString::fromLatin1(row.value), found));
        EXPECT_EQ(found, row.found);
    }

    // Only the controls of the skin in use keep their marks.
    EXPECT_TRUE(table.SetCheckMarks(QStringLiteral("ui.setskin"), QString(), QString(), true));
    EXPECT_TRUE(green.isChecked() && blue.isChecked());
    EXPECT_FALSE(broken.isChecked());
    // A call without an option clears the whole group; the next one then marks the single control
    // with that guid. Without the clearing, the mark of the skin used before would have to be
    // removed by itself.
    EXPECT_TRUE(table.SetCheckMarks(QStringLiteral("ui.setskin"), QString(), QString(), false));
    EXPECT_TRUE(table.SetCheckMarks(QStringLiteral("ui.setskin"), QStringLiteral("guid"), QStringLiteral("{blue}"), true));
    EXPECT_FALSE(green.isChecked());
    EXPECT_TRUE(blue.isChecked());
    EXPECT_TRUE(table.SetCheckMarks(QStringLiteral("ui.nothing"), QString(), QString(), true));

    // A used id is refused.
    QAction twin;
    EXPECT_ANY_THROW(table.Add(&twin, 1, Cmd(QStringLiteral("ui.exit")), true));
}

TEST_F(MainWindow, WindowWithATabAndTheHourChargePaneForReview)
{
    UseLibraries(QStringLiteral("ok"));
    data->rows.insert(QStringLiteral("pco.getservertime"),
                      QStringLiteral("<row><col name='servertime' value='2024-05-01 09:05:00'/></row>"));
    mdiMain window;
    window.setGeometry(0, 0, 1024, 700);
    ASSERT_TRUE(window.InitializeUI(host.get()));
    QObject *user = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_USER, user));
    window.UpdateLogonUserInfo(qobject_cast<PdsUser *>(user));
    window.DisableQueryUnload(true);
    window.show();
    for (const char16_t *title : {u"桌面", u"卷宗 - 张三诉李四合同纠纷案"}) {
        auto *child = new ChildWindow;
        child->setWindowTitle(QString::fromUtf16(title));
        auto *label = new QLabel(QString::fromUtf16(title), child);
        label->move(20, 20);
        AddChild(window, child)->showMaximized();
    }
    ASSERT_TRUE(window.ToggleDockingPane(QStringLiteral("hc")));
    QDockWidget *pane = window.FindPane(mdiMain::PaneHourCharge);

    // In the installed skin's style.
    clsSkinInfoMgr skins;
    ASSERT_TRUE(skins.LoadSkins(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/")));
    // Both lists are declared before the skin that is given their addresses, so they are destroyed
    // after it.
    HostImageList small;
    HostImageList large;
    clsSkin skin;
    skin.SetImageManager(&small, &large, true);
    // The manager fills the skin object it was given, so this has to come before ApplySkin, and
    // the window gets the skin only once it is filled.
    skins.SetLoadedSkin(&skin);
    ASSERT_TRUE(skins.ApplySkin(1)) << skins.GetLastError().toStdString();
    window.SetSkin(&skin);
    QFile sheet(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/default/main.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_EQ(window.styleSheet(), QString::fromUtf8(sheet.readAll()));

    // The floating pane is a window of its own, framed by the window system: it is drawn over the main
    // window where it floats, with a line for its frame.
    QPixmap picture = window.grab();
    {
        // The painter has to end before the picture is saved, which the block sees to.
        QPainter painter(&picture);
        // The pane's geometry is in screen coordinates, the picture starts at the window's inner
        // top left corner. For a window at (10, 20) a pane at (110, 70) is drawn at (100, 50).
        const QRect where = pane->geometry().translated(-window.geometry().topLeft());
        painter.drawPixmap(where.topLeft(), pane->grab());
        painter.setPen(Qt::darkGray);
        // drawRect covers one pixel more than the rectangle's width and height. Moving just the
        // left and top edges out by one therefore puts the line directly around the pane on all
        // four sides.
        painter.drawRect(where.adjusted(-1, -1, 0, 0));
    }
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    // Without the variable no file is written, and the checks on the tabs still run.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/mdiMain.png")));
    }
    auto *tabs = window.findChild<QTabBar *>(QStringLiteral("tabWorkspace"));
    ASSERT_NE(tabs, nullptr);
    // Each tab shows its whole title.
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
}

// The 系统 menu reaches the printer set-up, which every print then starts from.
TEST_F(MainWindow, TheSystemMenuOffersTheSystemOptionsAndThePrinterSetup)
{
    HeadOnlyMain window;
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    auto *system = window.findChild<QMenu *>(QStringLiteral("mnuSystem"));
    ASSERT_NE(system, nullptr);
    QStringList names;
    // Each item carries the name of its command as object name and a separator is noted as "-".
    // The whole list is compared, so a changed order or an added item fails the test too.
    for (QAction *action : system->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(names, (QStringList{QStringLiteral("ui.changepsw"), QStringLiteral("sysoption.mgmt"), QStringLiteral("ui.printersetup"), QStringLiteral("ui.logoff"),
                                  QStringLiteral("-"), QStringLiteral("ui.exit")}));
    EXPECT_EQ(window.findChild<QAction *>(QStringLiteral("ui.printersetup"))->text(), QStringLiteral("打印设置(&R)..."));
}
