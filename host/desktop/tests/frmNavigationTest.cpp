// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "HostNavigationMap.h"
#include "frmNavigation.h"
#include "mdiMain.h"

#include "PcuCommand.h"
#include "PcuGeneralItems.h"

#include "WindowTestSupport.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QResizeEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace {

constexpr int kTwipsPerPixel = 15;

// Every command the map sends but "case.approve", which nobody answers.
const char *const kClaimedCommands[] = {
    "mat.mgmt",        "ui.changepsw", "tpl.mgmt",           "case.mgmt",       "case.new",        "case.open",
    "tools.search",    "case.close",   "case.file",          "con.mgmt",        "con.new",         "case.newcontact",
    "pm.sendsms",      "con.find",     "con.newlog",         "email.compose",   "pm.newtask",      "pm.newapp",
    "pm.mgmt",         "info.mgmt",    "deptemp.mgmt",       "role.mgmt",       "pm.newinfo",      "smslog.mgmt",
    "sysdata.mgmt",    "case.adddoc",  "case.docopen",       "case.docfind",    "doc.new",         "case.newtransfee",
    "case.newdoc",     "case.newref",  "case.newtranspayment", "case.updatedocfile", "casereason.mgmt", "ui.togglepane",
    "con.edit",
};

// A contact GUID that a command pasted together as text would break.
const QString kContactGUID = QStringLiteral("{C0'N\"T<1>&}");

// The command as name and options, "name=value" with "/extra" when the option has one.
QString Describe(const QString &sCmdXml)
{
    const PcuCommand command = PcuCommand::Parse(sCmdXml);
    if (!command.IsWellFormed())
        return QStringLiteral("malformed: ") + sCmdXml;
    QString text = command.Name();
    for (const PcuGeneralItemPtr &option : command.Options()) {
        text += u' ' + option->Name() + u'=' + option->Value();
        if (!option->ExtraValue().isEmpty())
            text += u'/' + option->ExtraValue();
    }
    return text;
}

// The map of a logged-on user whose contact GUID holds quotes, over a host whose test library answers
// every command the map sends but one.
class NavigationMap : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"), QStringLiteral("{EMP-1}"), kContactGUID);
        QStringList names;
        for (const char *name : kClaimedCommands)
            names.append(QString::fromLatin1(name));
        UseLibraries(QStringLiteral("<libs>") +
                     LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("commands=") + names.join(u',')}) +
                     QStringLiteral("</libs>"));
        host->SetHostMainForm(&mainForm);
        map = std::make_unique<frmNavigation>(host.get());
        map->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(map.get()));
    }

    void TearDown() override
    {
        map.reset();
        host->SetHostMainForm(nullptr);
        HostFixture::TearDown();
    }

    // The shown page; -1 when none or more than one is shown.
    int ShownPage() const
    {
        int shown = -1;
        for (int page = 0; page < HostNavigationMap::kPageCount; ++page) {
            if (map->findChild<QWidget *>(QStringLiteral("picNav%1").arg(page))->isVisible())
                shown = shown == -1 ? page : -2;
        }
        return shown < 0 ? -1 : shown;
    }

    // The pointer moves to a point given in twips of the shown page, which covers the window.
    void MoveTo(QPoint ptTwips) { QTest::mouseMove(map->windowHandle(), ptTwips / kTwipsPerPixel); }
    void ClickAt(QPoint ptTwips)
    {
        MoveTo(ptTwips);
        QTest::mouseClick(map->windowHandle(), Qt::LeftButton, {}, ptTwips / kTwipsPerPixel);
    }
    void ClickBack()
    {
        auto *back = map->findChild<QPushButton *>(QStringLiteral("cmdBack"));
        const QPoint at = back->geometry().center();
        QTest::mouseMove(map->windowHandle(), at);
        QTest::mouseClick(map->windowHandle(), Qt::LeftButton, {}, at);
    }
    bool HandCursor() const { return map->cursor().shape() == Qt::PointingHandCursor; }

    // From the home page through the boxes that lead to the page.
    void GoTo(int nPage)
    {
        const QPoint home[] = {{}, {4700, 3800}, {4700, 1700}, {1300, 1700}, {4700, 2700}, {1300, 3800}, {1300, 2700}};
        if (nPage == 7 || nPage == 2) {
            ClickAt(home[2]);
            if (nPage == 7)
                ClickAt({1300, 4600});
        } else if (nPage == 8 || nPage == 1) {
            ClickAt(home[1]);
            if (nPage == 8)
                ClickAt({1300, 3300});
        } else if (nPage > 0) {
            ClickAt(home[nPage]);
        }
        ASSERT_EQ(ShownPage(), nPage);
    }

    // The commands the test library was handed, in order.
    int HandledCount() { return LibObject(QStringLiteral("HostTestLibs.TestCmdLib"))->property("handleCount").toInt(); }
    QString LastCommand()
    {
        return Describe(LibObject(QStringLiteral("HostTestLibs.TestCmdLib"))->property("lastCmd").toString());
    }

    FakeMainForm mainForm;
    std::unique_ptr<frmNavigation> map;
};

struct ActionCase
{
    const char *name;
    int page;
    // Inside the box, in twips of the page.
    QPoint at;
    // The page shown afterwards (the same page for a command or nothing).
    int shownAfter;
    // The command run, empty for none.
    QString command;
};

} // namespace

TEST_F(NavigationMap, OpensOnTheHomePageWithTheDefaultPointer)
{
    EXPECT_EQ(map->windowTitle(), QStringLiteral("导航图"));
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_FALSE(HandCursor());
    auto *back = map->findChild<QPushButton *>(QStringLiteral("cmdBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QStringLiteral("返回"));
    EXPECT_EQ(back->geometry(), QRect(564, 20, 81, 25));
}

// The tag decides, not the caption: tags keep the captions' spaces, several captions differ from
// their tags, and the title boxes run a command only on the pages 2 to 5.
TEST_F(NavigationMap, BoxesRunWhatTheirTagsFindOnTheirPage)
{
    const ActionCase cases[] = {
        {"home title", 0, {300, 300}, 0, {}},
        {"tag with spaces", 0, {1300, 1700}, 3, {}},
        {"caption with spaces, tag without", 0, {4700, 1700}, 2, {}},
        {"documents", 0, {1300, 2700}, 6, {}},
        {"firm", 0, {1300, 3800}, 5, {}},
        {"schedule", 0, {4700, 2700}, 4, {}},
        {"settings", 0, {4700, 3800}, 1, {}},
        {"settings title", 1, {300, 300}, 1, {}},
        {"tag with a space", 1, {1300, 2500}, 1, QStringLiteral("mat.mgmt")},
        {"other tag with a space", 1, {4700, 2300}, 1, QStringLiteral("tpl.mgmt")},
        {"caption differs from tag", 1, {4700, 1500}, 1, QStringLiteral("ui.changepsw")},
        {"to system parameters", 1, {1300, 3300}, 8, {}},
        {"cases title", 2, {300, 300}, 2, QStringLiteral("case.mgmt")},
        {"to case operations", 2, {1300, 4600}, 7, {}},
        {"search", 2, {1300, 3500}, 2, QStringLiteral("tools.search")},
        {"contacts title", 3, {300, 300}, 3, QStringLiteral("con.mgmt")},
        {"contact log", 3, {4600, 2100}, 3, QStringLiteral("con.newlog")},
        {"schedule title", 4, {300, 300}, 4, QStringLiteral("pm.mgmt")},
        {"firm title", 5, {300, 300}, 5, QStringLiteral("info.mgmt")},
        {"users: system data without a key", 5, {4900, 3200}, 5, QStringLiteral("sysdata.mgmt")},
        {"documents title", 6, {300, 300}, 6, {}},
        {"reports", 6, {4700, 2700}, 6,
         QStringLiteral("ui.togglepane name=rpt/cmd icon=tools.hourpay/cmd desc=报表管理器/cmd")},
        {"case operations title", 7, {300, 300}, 7, {}},
        {"update document", 7, {4500, 4600}, 7, QStringLiteral("case.updatedocfile")},
        {"system parameters title", 8, {300, 300}, 8, {}},
        {"legal departments", 8, {1400, 1400}, 8, QStringLiteral("sysdata.mgmt key=CASECATE")},
        {"case reasons", 8, {1400, 2300}, 8, QStringLiteral("casereason.mgmt")},
        {"hour charges", 8, {1400, 3400}, 8, QStringLiteral("sysdata.mgmt key=HOURCHGDESC")},
    };
    for (const ActionCase &row : cases) {
        SCOPED_TRACE(row.name);
        ClickBack();
        ClickBack();
        ASSERT_EQ(ShownPage(), 0);
        GoTo(row.page);
        const int before = HandledCount();
        MoveTo(row.at);
        // Every box shows the hand, the title boxes without an action too.
        EXPECT_TRUE(HandCursor());
        ClickAt(row.at);
        EXPECT_EQ(ShownPage(), row.shownAfter);
        EXPECT_EQ(HandledCount(), before + (row.command.isEmpty() ? 0 : 1));
        if (!row.command.isEmpty()) {
            EXPECT_EQ(LastCommand(), row.command);
        }
    }
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().join(u'\n').toStdString();
    // Every command ran with the main window as its parent.
    EXPECT_EQ(LibObject(QStringLiteral("HostTestLibs.TestCmdLib"))->property("lastParent").value<QObject *>(),
              host->GetHostForm());
}

// The boxes of system-data lists the system has no window for are not drawn and do not answer: no
// hand over them, no click that opens an empty window.
TEST_F(NavigationMap, BoxesOfListsTheSystemLacksAreNotShown)
{
    const ActionCase cases[] = {
        {"vacations", 4, {3300, 2600}, 4, {}},
        {"holidays", 8, {4900, 1400}, 8, {}},
        {"transactions", 8, {4900, 2300}, 8, {}},
        {"approval reasons", 8, {4900, 3400}, 8, {}},
    };
    const QStringList lacking{QStringLiteral("员工年假管理"), QStringLiteral("假日清单管理"), QStringLiteral("财务往来管理"),
                              QStringLiteral("卷宗审批管理")};
    for (const HostNavigationMap::Item &item : HostNavigationMap::Items())
        EXPECT_EQ(item.offered, !lacking.contains(item.tag)) << item.tag.toStdString();
    for (const ActionCase &row : cases) {
        SCOPED_TRACE(row.name);
        ClickBack();
        ClickBack();
        GoTo(row.page);
        const int before = HandledCount();
        MoveTo(row.at);
        EXPECT_FALSE(HandCursor());
        ClickAt(row.at);
        EXPECT_EQ(ShownPage(), row.shownAfter);
        EXPECT_EQ(HandledCount(), before);
    }
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().join(u'\n').toStdString();
}

// Box 32 of the home page spans 1200 to 2775 across and 1680 to 2175 down: 80 to 185 and 112 to 145
// pixels. Its left and top edges belong to it, its right and bottom edges do not.
TEST_F(NavigationMap, TheLeftAndTopEdgesOfABoxHoverItTheRightAndBottomDoNot)
{
    struct EdgeCase
    {
        const char *name;
        QPoint pixel;
        bool hovers;
    };
    const EdgeCase cases[] = {
        {"left edge", {80, 120}, true},     {"top edge", {100, 112}, true},
        {"top-left corner", {80, 112}, true}, {"last pixel inside", {184, 144}, true},
        {"right edge", {185, 120}, false},  {"bottom edge", {100, 145}, false},
        {"left of the box", {79, 120}, false}, {"above the box", {100, 111}, false},
    };
    for (const EdgeCase &row : cases) {
        SCOPED_TRACE(row.name);
        // From a point outside every box, so that each row starts without a hovered box.
        QTest::mouseMove(map->windowHandle(), QPoint(40, 200));
        ASSERT_FALSE(HandCursor());
        QTest::mouseMove(map->windowHandle(), row.pixel);
        EXPECT_EQ(HandCursor(), row.hovers);
        QTest::mouseClick(map->windowHandle(), Qt::LeftButton, {}, row.pixel);
        EXPECT_EQ(ShownPage(), row.hovers ? 3 : 0);
        if (ShownPage() != 0)
            ClickBack();
    }
    EXPECT_EQ(HandledCount(), 0);
}

TEST_F(NavigationMap, BackLeadsToTheParentPageWithoutAHoveredBox)
{
    const struct
    {
        int page;
        int parent;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 2}, {8, 1}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.page);
        GoTo(row.page);
        // A box hovered, then the pointer straight onto the button: the box stays hovered until the
        // page changes.
        MoveTo({300, 300});
        ASSERT_TRUE(HandCursor());
        ClickBack();
        EXPECT_EQ(ShownPage(), row.parent);
        EXPECT_FALSE(HandCursor());
        // The next movement over the page finds the box under the pointer.
        MoveTo({400, 400});
        EXPECT_TRUE(HandCursor());
        while (ShownPage() != 0)
            ClickBack();
    }
}

// The contact GUID travels as a value of the command builder: quotes and markup stay data.
TEST_F(NavigationMap, PersonalInformationEditsTheUsersContact)
{
    GoTo(1);
    ClickAt({1300, 1500});
    EXPECT_EQ(LastCommand(), QStringLiteral("con.edit guid=") + kContactGUID);
    EXPECT_EQ(ShownPage(), 1);

    // A user without a contact still gets the command, with an empty GUID.
    LogOff();
    LogOn(QStringLiteral("{USER-2}"), QStringLiteral("li"));
    MoveTo({300, 300});
    ClickAt({1300, 1500});
    EXPECT_EQ(LastCommand(), QStringLiteral("con.edit guid="));
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(NavigationMap, ARefusedCommandShowsTheHostsErrorAndThePageStays)
{
    GoTo(2);
    ClickAt({4700, 2300});
    ASSERT_EQ(messages->shown.size(), 1U);
    const pelk::MessageRequest &box = messages->shown.front();
    EXPECT_EQ(box.text, QStringLiteral("系统不支持该命令：") + Cmd(QStringLiteral("case.approve")));
    EXPECT_EQ(box.title, QStringLiteral("错误"));
    EXPECT_EQ(box.icon, pelk::MessageIcon::Error);
    EXPECT_EQ(box.buttons, pelk::MessageButtons::Ok);
    EXPECT_EQ(ShownPage(), 2);
    // The box stays hovered: the next click runs it again.
    EXPECT_TRUE(HandCursor());
}

// What the user reads: every caption lies wholly inside its box in the window's font.
TEST_F(NavigationMap, CaptionsFitInsideTheirBoxes)
{
    const QFontMetrics metrics = map->findChild<QWidget *>(QStringLiteral("picNav0"))->fontMetrics();
    const auto pixels = [](const QRect &twips) {
        return QRect(twips.topLeft() / kTwipsPerPixel, twips.size() / kTwipsPerPixel);
    };
    int count = 0;
    for (const HostNavigationMap::Item &item : HostNavigationMap::Items()) {
        SCOPED_TRACE(item.caption.toStdString());
        EXPECT_EQ(item.index, count++);
        const QRect caption(item.captionPos / kTwipsPerPixel,
                            QSize(metrics.horizontalAdvance(item.caption), metrics.height()));
        EXPECT_TRUE(pixels(item.rect).contains(caption)) << caption.right() << "," << caption.bottom();
    }
    EXPECT_EQ(count, 65);
    map->resize(760, 580);
    for (int page : {0, 8}) {
        GoTo(page);
        GrabForReview(map.get(), QStringLiteral("frmNavigation-page%1").arg(page));
        while (ShownPage() != 0)
            ClickBack();
    }
}

// A resize that reaches the window while it is minimised leaves the shown page as it is.
TEST_F(NavigationMap, AMinimisedWindowLeavesItsPagesAlone)
{
    map->resize(700, 500);
    QWidget *page = map->findChild<QWidget *>(QStringLiteral("picNav0"));
    QTRY_COMPARE(page->size(), QSize(700, 500));
    map->showMinimized();
    QTRY_VERIFY(map->isMinimized());
    page->resize(300, 200);
    QResizeEvent resize(QSize(400, 300), map->size());
    QCoreApplication::sendEvent(map.get(), &resize);
    EXPECT_EQ(page->size(), QSize(300, 200));
    map->showNormal();
    QTRY_COMPARE(page->size(), map->size());
}

// The main window's toggle shows one map maximised in the client area and brings it back to the
// front; the user cannot close it, the program can.
TEST_F(NavigationMap, TheMainWindowShowsOneMapThatOnlyTheProgramCloses)
{
    mdiMain window;
    host->SetHostMainForm(&window);
    const auto restore = qScopeGuard([this] { host->SetHostMainForm(&mainForm); });
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    window.DisableQueryUnload(true);
    window.show();
    auto *area = window.findChild<QMdiArea *>(QStringLiteral("mdiArea"));

    ASSERT_TRUE(host->UI_ToggleNavigation()) << host->GetLastError().toStdString();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QPointer<QMdiSubWindow> frame = area->subWindowList().first();
    QPointer<frmNavigation> shown = qobject_cast<frmNavigation *>(frame->widget());
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(area->activeSubWindow(), frame.data());

    auto *other = new QWidget;
    QMdiSubWindow *otherFrame = area->addSubWindow(other);
    otherFrame->show();
    area->setActiveSubWindow(otherFrame);
    ASSERT_TRUE(host->UI_ToggleNavigation());
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->activeSubWindow(), frame.data());

    // The tab's close button, and any other close of the frame, is the user's.
    auto *tabs = window.findChild<QTabBar *>(QStringLiteral("tabWorkspace"));
    ASSERT_NE(tabs, nullptr);
    const int index = int(area->subWindowList().indexOf(frame.data()));
    QWidget *button = tabs->tabButton(index, QTabBar::RightSide);
    auto *closeButton = qobject_cast<QAbstractButton *>(button ? button : tabs->tabButton(index, QTabBar::LeftSide));
    ASSERT_NE(closeButton, nullptr);
    closeButton->click();
    EXPECT_FALSE(frame->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame->isVisible());

    // Closing the child windows (log-off) closes it; the next toggle makes a new one.
    EXPECT_TRUE(window.CloseAllChildForms());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    ASSERT_TRUE(host->UI_ToggleNavigation());
    ASSERT_EQ(area->subWindowList().size(), 1);
    shown = qobject_cast<frmNavigation *>(area->subWindowList().first()->widget());
    ASSERT_FALSE(shown.isNull());
    GrabForReview(&window, QStringLiteral("frmNavigation-mdi"));

    // Closing the main window closes the map with it.
    EXPECT_TRUE(window.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(NavigationMap, WithoutAMainWindowTheToggleIsRefused)
{
    host->SetHostMainForm(nullptr);
    EXPECT_FALSE(host->UI_ToggleNavigation());
    EXPECT_EQ(host->GetLastError(), QStringLiteral("无法打开导航图。"));
}
