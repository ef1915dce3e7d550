// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "mdiMain.h"
#include "HostMduPelk.h"

#include "PdsUser.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QStatusBar>

#include <algorithm>

namespace {

// A command window that may refuse to close.
class ChildWindow : public QWidget
{
public:
    // Read at every close attempt, so a test can flip it between two closes of the same window.
    bool refuse = false;

protected:
    // An ignored close event keeps the window open and makes QWidget::close() return false; the
    // subwindow around this widget then refuses to close as well.
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!refuse); }
};

class MainWindow : public HostFixture
{
protected:
    // The area wraps the child in a subwindow that owns it, so a test reaches the child through
    // its own pointer only while that subwindow lives. The area must exist from construction on:
    // some tests add children without calling InitializeUI.
    QMdiSubWindow *AddChild(mdiMain &window, ChildWindow *child)
    {
        QMdiSubWindow *sub = window.findChild<QMdiArea *>(QStringLiteral("mdiArea"))->addSubWindow(child);
        sub->resize(200, 150);
        sub->show();
        return sub;
    }

    static QMdiArea *Area(mdiMain &window) { return window.findChild<QMdiArea *>(QStringLiteral("mdiArea")); }

    // EXPECT rather than ASSERT, because a fatal assertion can only leave a function that returns
    // void.
    static QString Status(mdiMain &window)
    {
        QString xml;
        EXPECT_TRUE(window.GetUIStatus(xml, true, true));
        return xml;
    }
};

struct CloseCase
{
    const char *name;
    bool disableQuestion;
    // Set even where no question is expected: in the last row the answer is No and the window must
    // still close, which shows that the answer was not consulted.
    pelk::MessageAnswer answer;
    bool asked;
    bool closes;
};

struct StatusCase
{
    const char *name;
    QString xml;
    // The expected state of the bar after the text is applied to a hidden bar.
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

    // The server time the label is cut from: 10:07:00 in the row becomes 10:07 on the bar.
    data->rows.insert(QStringLiteral("pco.getservertime"),
                      QStringLiteral("<row><col name='servertime' value='2024-05-01 10:07:00'/></row>"));
    ASSERT_TRUE(window.InitializeUI(host.get()));
    // Initialising again must succeed without building the bar twice; the count of user labels
    // below would then be 2.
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
    // The user passed in before the bar existed was not kept for later, so the label stays empty
    // until the next update.
    EXPECT_EQ(userLabel->text(), QString());

    window.UpdateLogonUserInfo(user);
    EXPECT_EQ(userLabel->text(), QStringLiteral("zhang name[zhang]"));
    // A null user leaves the last text standing instead of clearing it.
    window.UpdateLogonUserInfo(nullptr);
    EXPECT_EQ(userLabel->text(), QStringLiteral("zhang name[zhang]"));

    // The connection check, run at once rather than every ten seconds.
    window.findChild<QTimer *>(QStringLiteral("timerTest"))->setInterval(1);
    // Waiting runs the event loop, without which the timer could not fire; the wait ends as soon
    // as the text matches.
    EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() == QStringLiteral("10:07"); }));
    data->connected = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() == QStringLiteral("服务器断开!"); }));
    // Polishing applies a pending style to the label, so the palette read next holds the colour
    // that would be painted.
    time->ensurePolished();
    EXPECT_EQ(time->palette().color(time->foregroundRole()), QColor(Qt::red));
    data->connected = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() == QStringLiteral("10:07"); }));
    // Getting the connection back must undo the red as well as the text.
    EXPECT_NE(time->palette().color(time->foregroundRole()), QColor(Qt::red));
}

TEST_F(MainWindow, FileDialogIsMadeWhenFirstAskedForAndKept)
{
    mdiMain window;
    EXPECT_EQ(window.findChild<QFileDialog *>(), nullptr);
    QObject *dialog = window.CommonDialog();
    ASSERT_NE(qobject_cast<QFileDialog *>(dialog), nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("cmdlgMain"));
    // The window as parent destroys the dialog along with itself.
    EXPECT_EQ(dialog->parent(), &window);
    EXPECT_EQ(window.CommonDialog(), dialog);
}

TEST_F(MainWindow, ClosingAsksUnlessTheQuestionIsSwitchedOff)
{
    const CloseCase cases[] = {
        {"asked, answered no", false, pelk::MessageAnswer::No, true, false},
        {"asked, answered yes", false, pelk::MessageAnswer::Yes, true, true},
        {"not asked", true, pelk::MessageAnswer::No, false, true},
    };
    for (const CloseCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The message recorder outlives a row, so without this the second row would count the
        // first row's question too.
        messages->shown.clear();
        messages->answer = row.answer;
        // A window on the stack can still be examined after close() because it does not delete
        // itself on closing; HostWindowFactory switches that on for the real one.
        mdiMain window;
        int unloads = 0;
        window.SetMainFormToUnloadHandler([&unloads] { ++unloads; });
        ASSERT_TRUE(window.InitializeUI(host.get()));
        window.DisableQueryUnload(row.disableQuestion);
        window.show();
        window.close();
        EXPECT_EQ(window.isVisible(), !row.closes);
        EXPECT_EQ(unloads, row.closes ? 1 : 0);
        // Fatal on a mismatch, since the first element is read next.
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
    // With the question off, only the child decides whether the window closes.
    window.DisableQueryUnload(true);
    window.show();
    auto *child = new ChildWindow;
    child->refuse = true;
    // Guarded, because a closed subwindow may be deleted while the test still refers to it.
    QPointer<QMdiSubWindow> sub = AddChild(window, child);
    int unloads = 0;
    bool childrenGone = false;
    window.SetMainFormToUnloadHandler([&] {
        ++unloads;
        // Sampled inside the handler to prove the order: children first, then the handler. Hidden
        // counts as gone, as a deletion on close may be carried out later.
        childrenGone = !sub || sub->isHidden();
    });

    window.close();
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

TEST_F(MainWindow, CloseAllChildFormsAnswersWhetherNoneRemains)
{
    mdiMain window;
    window.show();
    // With no child at all the answer is already true.
    EXPECT_TRUE(window.CloseAllChildForms());
    auto *stubborn = new ChildWindow;
    stubborn->refuse = true;
    QPointer<QMdiSubWindow> kept = AddChild(window, stubborn);
    QPointer<QMdiSubWindow> closed = AddChild(window, new ChildWindow);
    // One refusal makes the answer false but must not spare the others: the window added after the
    // stubborn one still closes.
    EXPECT_FALSE(window.CloseAllChildForms());
    EXPECT_TRUE(kept && kept->isVisible());
    EXPECT_TRUE(!closed || closed->isHidden());
    // The raw pointer is still good here, because the refused close left the subwindow and its
    // child alive.
    stubborn->refuse = false;
    EXPECT_TRUE(window.CloseAllChildForms());
    EXPECT_TRUE(!kept || kept->isHidden());
}

TEST_F(MainWindow, StatusBarSwitchAndItsStatusRoundTrip)
{
    // The status is compared as plain text, so the attribute order and the double quotes matter
    // here, while the input rows may use single quotes.
    const QString shown = QStringLiteral("<ui><option name=\"main.sbr\" value=\"1\"/></ui>");
    const QString hidden = QStringLiteral("<ui><option name=\"main.sbr\" value=\"0\"/></ui>");
    const StatusCase cases[] = {
        {"hidden", hidden, false},
        {"shown", shown, true},
        {"without the item", QStringLiteral("<ui><option name='other' value='0'/></ui>"), true},
        {"not a number", QStringLiteral("<ui><option name='main.sbr' value='x'/></ui>"), true},
    };
    // The host sets the status before the window is first shown, and reads it while it closes.
    for (const bool windowShown : {true, false}) {
        SCOPED_TRACE(windowShown ? "window shown" : "window not shown yet");
        mdiMain window;
        ASSERT_TRUE(window.InitializeUI(host.get()));
        window.DisableQueryUnload(true);
        if (windowShown)
            window.show();
        QStatusBar *bar = window.statusBar();
        EXPECT_EQ(Status(window), shown);
        // The result is true in both directions: it reports success, not the new state of the bar.
        EXPECT_TRUE(window.ToggleSBR());
        // isVisible() would be false for any child of a window not yet shown; isVisibleTo() asks
        // whether the bar would appear with its window.
        EXPECT_FALSE(bar->isVisibleTo(&window));
        EXPECT_EQ(Status(window), hidden);
        EXPECT_TRUE(window.ToggleSBR());
        EXPECT_TRUE(bar->isVisibleTo(&window));
        for (const StatusCase &row : cases) {
            SCOPED_TRACE(row.name);
            // Each row starts from a hidden bar, so a row that expects it shown proves that a
            // missing or non-numeric value switches it on.
            window.SetUIStatus(hidden, true);
            EXPECT_TRUE(window.SetUIStatus(row.xml, true));
            EXPECT_EQ(bar->isVisibleTo(&window), row.barShown);
            EXPECT_EQ(Status(window), row.barShown ? shown : hidden);
        }
        // A text that cannot be read changes nothing.
        for (const QString &xml : {hidden, shown}) {
            // Tried from both states: starting from hidden tells an unreadable text apart from a
            // missing item, which would show the bar.
            window.SetUIStatus(xml, false);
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
    // The minimised window takes no share of the space: the strips below are thirds, not quarters.
    QMdiSubWindow *minimised = AddChild(window, new ChildWindow);
    minimised->showMinimized();
    subs[1]->showMaximized();
    const QRect area = Area(window)->viewport()->rect();

    window.Arrange(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(subs[i]->isMaximized());
        // Both edges are rounded the same way, so the strips meet without a gap. A height of 500
        // gives tops 0, 166 and 333 and heights 166, 167 and 167. The strips follow the order of
        // adding, not of activation.
        EXPECT_EQ(subs[i]->geometry(),
                  QRect(0, area.height() * i / 3, area.width(), area.height() * (i + 1) / 3 - area.height() * i / 3));
    }
    EXPECT_TRUE(minimised->isMinimized());

    window.Arrange(2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The same cut across the width: 800 gives lefts 0, 266 and 533 and widths 266, 267 and
        // 267.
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
    // Sorted by position, so the check does not depend on which window the cascade places first.
    std::sort(cascade.begin(), cascade.end(), [](QMdiSubWindow *a, QMdiSubWindow *b) { return a->x() < b->x(); });
    for (int i = 1; i < cascade.size(); ++i) {
        // Strictly greater, so two windows on the same spot fail.
        EXPECT_GT(cascade[i]->x(), cascade[i - 1]->x());
        EXPECT_GT(cascade[i]->y(), cascade[i - 1]->y());
    }
}
