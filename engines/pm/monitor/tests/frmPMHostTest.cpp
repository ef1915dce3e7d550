// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor driven through its injected tick sources, with a scripted data manager and recording
// panes, on a recording host; and its commands through the library.
#include "PMMonitorTestSupport.h"

#include "PMLib.h"
#include "clsPMHelper.h"
#include "frmPMPaneShell.h"
#include "frmPaneHourCharge.h"
#include "frmPMPopup.h"

#include "PlainTextCheck.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The employee signed in at the host in the fixture's tests. Clearing `host.empGUID` later plays
// the case of nobody signed in.
const QString kEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");

// Pads n in decimal to twelve digits, so `Guid(6)` ends in "000000000006". The fixed first group
// holds a letter, which is why `Guid(6).toLower()` gives a differently written text for the same
// record.
QString Guid(int n)
{
    return QStringLiteral("{0A550000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// A pop-up request with the items in their order; empty ones are left out, as the panes write them.
QString Request(int nType, const QString &sGuid, const QString &sTitle, const QString &sDesc,
                const QString &sDescCmd = {}, const QString &sAction = {}, const QString &sActionCmd = {},
                const QString &sAction2 = {}, const QString &sAction2Cmd = {})
{
    // Type, guid, title and description are written even when empty; only the five optional items
    // are left out. The test of the unbuildable request depends on this, since it needs a row
    // whose title is present but empty.
    PcuGeneralItems items;
    items.Add(QStringLiteral("type"), QString::number(nType));
    items.Add(QStringLiteral("guid"), sGuid);
    items.Add(QStringLiteral("title"), sTitle);
    items.Add(QStringLiteral("desc"), sDesc);
    const std::pair<const char *, QString> optional[] = {{"desc_cmd", sDescCmd},  {"action", sAction},
                                                        {"action_cmd", sActionCmd}, {"action2", sAction2},
                                                        {"action2_cmd", sAction2Cmd}};
    for (const auto &[name, value] : optional) {
        if (!value.isEmpty())
            items.Add(QLatin1String(name), value);
    }
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// Loads a monitor through `clsPMHelper` with its outside parts replaced: tickers fired by hand, a
// data manager that answers from a script and panes that record their calls. A test fills the
// script, switches checking on, fires `status` or `popup` and reads what reached the panes, the
// slots and the host. No real time passes, so the tests count ticks instead of waiting.
class Monitor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The trailing slash belongs to the folder's value. The tests later look for
        // "panedata.his" directly inside this temporary folder.
        host.userFolder = folder.path() + u'/';
        host.empGUID = kEmp;
        frmPMHost::Parts parts;
        parts.tickers = tickers.Factory();
        // The manager is handed over to the monitor, so the fixture keeps shares of its check
        // counter and its script instead of a pointer to it. A test can then add steps and read
        // the count without touching the manager.
        parts.dataMgr = [this] {
            auto mgr = std::make_unique<ScriptedDataMgr>();
            checks = mgr->checks;
            script = mgr->script;
            return mgr;
        };
        // The pane kind serves as the index of both arrays: 0 is the task pane, 1 the alert pane
        // and 2 the stopwatch. The pointers kept here do not own the panes; they are for looking
        // at the recorded calls.
        parts.panes = [this](frmPMHost::PaneKind kind) -> QWidget * {
            const char *names[] = {"task", "alert", "hourcharge"};
            auto *pane = new RecordingPane(QLatin1String(names[kind]));
            panes[kind] = pane;
            return pane;
        };
        clsPMHelper loader;
        loader.SetHostObj(&host);
        // The loader answers a raw pointer and the fixture takes ownership of it. The parts are
        // moved in, but their functions still refer to the fixture, which therefore has to outlive
        // the monitor.
        monitor.reset(loader.LoadPMHostMonitor(nullptr, std::move(parts)));
        ASSERT_NE(monitor, nullptr) << loader.GetLastError().toStdString();
        // The tickers are found by their interval, and only after loading, because the monitor
        // makes them through the factory it was given. The two intervals must differ for this to
        // tell them apart.
        status = tickers.Of(frmPMHost::kStatusIntervalMs);
        popup = tickers.Of(frmPMHost::kPopupIntervalMs);
        ASSERT_NE(status, nullptr);
        ASSERT_NE(popup, nullptr);
    }

    // The monitor goes first, while the host, the tickers and the folder it was loaded with still
    // exist.
    void TearDown() override { monitor.reset(); }

    frmPMPopup *Slot(int n) const { return monitor->PopupSlot(n); }
    // Finds a label of the pop-up by its object name; an unknown name gives null, so the names
    // used in the tests must match those set in the pop-up.
    QLabel *Item(int nSlot, const char *name) const
    {
        return Slot(nSlot)->findChild<QLabel *>(QLatin1String(name));
    }
    // Adding up the states gives a count because `State()` is 1 for a shown pop-up and 0 for a
    // closed one. Any further state value would break this sum.
    int ShownSlots() const
    {
        int shown = 0;
        for (int i = 0; i < frmPMHost::kSlotCount; ++i)
            shown += Slot(i)->State();
        return shown;
    }

    // The order of the members matters: what the monitor uses is declared before it and so is
    // destroyed after it, even if `SetUp` stops halfway.
    QTemporaryDir folder;
    MonitorTestHost host;
    ManualTickers tickers;
    // Both stay null until the monitor has asked for its data manager during loading.
    std::shared_ptr<int> checks;
    std::shared_ptr<std::deque<ScriptedDataMgr::Step>> script;
    RecordingPane *panes[3] = {};
    std::unique_ptr<frmPMHost> monitor;
    ManualTicker *status = nullptr;
    ManualTicker *popup = nullptr;
};

} // namespace

TEST_F(Monitor, LoadsRegistersThreePanesAndAnswersTheirRow)
{
    // Loading alone shows no window and starts neither ticker; both wait for the switching on or
    // for a request.
    EXPECT_TRUE(monitor->InitializeOK());
    EXPECT_FALSE(monitor->isVisible());
    EXPECT_FALSE(status->active);
    EXPECT_FALSE(popup->active);
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(monitor->GetPMDataPaneRegInfo()));
    ASSERT_EQ(row.Count(), 3);
    const char *keys[] = {"taskguid", "alertguid", "hourchargeguid"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(keys[i]);
        // `Item` counts from 1, hence i + 1 against the key at i. The order of the keys is also
        // the order of the pane kinds, which lets the same i pick the expected pane below.
        EXPECT_EQ(row.Item(i + 1)->Name(), QLatin1String(keys[i]));
        const QString guid = row.Item(i + 1)->Value();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                        .match(guid).hasMatch()) << guid.toStdString();
        // The GUID answered in the row is the key under which the host knows the pane, so a caller
        // can get from the row to the widget. Each pane must also have been given the host.
        EXPECT_EQ(host.GetRegisteredObject(guid), panes[i]);
        EXPECT_EQ(panes[i]->host, &host);
    }
    // The monitor enters itself as the one skin client; the panes are not entered by this loading.
    EXPECT_EQ(host.skinClients, QList<QObject *>{monitor.get()});
}

// The status tick: the first check on the first tick after switching on, then every third after a
// good check, twenty after a failed one, and back to every third; switched off nothing runs.
TEST_F(Monitor, ChecksOnTheTicksOfTheTable)
{
    *script = {{true}, {true}, {false}, {true}, {true}};
    monitor->EnableCheckPMStatus(true);
    QList<int> checkedAt;
    // Traced through the script: the first check is at tick 1, the good ones lead to 4 and 7, the
    // failure at 7 puts the next at 7 + 20 = 27, and the good one there leads to 30. The following
    // check would fall on 33, so 32 ticks end just before it and use exactly the five steps.
    for (int tick = 1; tick <= 32; ++tick) {
        const int before = *checks;
        status->Tick();
        EXPECT_TRUE(status->active) << "tick " << tick;
        if (*checks != before)
            checkedAt << tick;
    }
    EXPECT_EQ(checkedAt, (QList<int>{1, 4, 7, 27, 30}));

    // The ticker is fired by hand although it is switched off, so the unchanged count shows that
    // nothing runs even if a tick still arrives.
    monitor->EnableCheckPMStatus(false);
    EXPECT_FALSE(status->active);
    const int before = *checks;
    for (int tick = 0; tick < 5; ++tick)
        status->Tick();
    EXPECT_EQ(*checks, before);
    // Switching on again starts at the first tick.
    monitor->EnableCheckPMStatus(true);
    // One tick is enough: the waiting count left from before the switching off must not carry
    // over.
    status->Tick();
    EXPECT_EQ(*checks, before + 1);
}

TEST_F(Monitor, HandsReloadedDataToItsPaneOnceAndKeepsPanesOnFailure)
{
    *script = {{true, QStringLiteral("<data>t1</data>"), QString()},
               {true, QString(), QStringLiteral("<data>a1</data>")},
               {false},
               {true}};
    monitor->EnableCheckPMStatus(true);
    // Switching on talks to the panes as well, so its calls are dropped here; the lists compared
    // below then hold only what the ticks caused.
    panes[0]->calls.clear();
    panes[1]->calls.clear();
    // The sum spells out the checks at ticks 1, 4, 7 and 27; the last term is the longer wait
    // after the failing third step.
    for (int tick = 0; tick < 1 + 3 + 3 + 20; ++tick)
        status->Tick();
    EXPECT_EQ(*checks, 4);
    // One call in the whole run: neither the failed check nor the good one without new data loads
    // the pane again. A failure must not empty a pane either, which would show here as a second
    // call with no data.
    EXPECT_EQ(panes[0]->calls, QStringList{QStringLiteral("LoadData <data>t1</data> popup")});
    EXPECT_EQ(panes[1]->calls, QStringList{QStringLiteral("LoadData <data>a1</data> popup")});
    EXPECT_EQ(monitor->findChild<QLabel *>(QStringLiteral("lblTask"))->text(), QStringLiteral("1"));
    EXPECT_EQ(monitor->findChild<QLabel *>(QStringLiteral("lblAlert"))->text(), QStringLiteral("1"));
    QString data;
    // The data names are matched without regard to letter case, as "ALERT" and "Task" show, and
    // the answer is the set last loaded, even though a failed check came after it.
    EXPECT_TRUE(monitor->GetPMData(QStringLiteral("ALERT"), data));
    EXPECT_EQ(data, QStringLiteral("<data>a1</data>"));
    EXPECT_TRUE(monitor->GetPMData(QStringLiteral("Task"), data));
    EXPECT_EQ(data, QStringLiteral("<data>t1</data>"));
    // These two names are known but have no data here, so the answer is true and the text passed
    // in is emptied. The "x" proves that it is really overwritten.
    for (const char *name : {"msg", "info"}) {
        data = QStringLiteral("x");
        EXPECT_TRUE(monitor->GetPMData(QLatin1String(name), data)) << name;
        EXPECT_TRUE(data.isEmpty());
    }
    // An unknown name is told apart from a known one without data by the answer false.
    EXPECT_FALSE(monitor->GetPMData(QStringLiteral("appointment"), data));
    EXPECT_TRUE(data.isEmpty());
}

// A pane that does not take its data keeps it flagged: the next check hands it over again, once taken
// no more; the other pane's set goes down as usual.
TEST_F(Monitor, ASetItsPaneRefusedIsHandedOverAgainAfterTheNextCheck)
{
    *script = {{true, QStringLiteral("<data>t1</data>"), QStringLiteral("<data>a1</data>")}, {true}, {true}};
    monitor->EnableCheckPMStatus(true);
    panes[0]->calls.clear();
    panes[1]->calls.clear();
    // A refusing pane still records the call, so the attempt can be seen although the data was not
    // taken.
    panes[1]->refuse = true;
    status->Tick();
    EXPECT_EQ(panes[1]->calls, QStringList{QStringLiteral("LoadData <data>a1</data> popup")});
    EXPECT_FALSE(monitor->GetLastError().isEmpty());
    panes[1]->refuse = false;
    for (int tick = 0; tick < 3 + 3; ++tick)
        status->Tick();
    // Checks at ticks 1, 4 and 7. The refusal at tick 1 does not count as a failed check, or the
    // second would have come only at tick 21. The script's second step brings no data, so the call
    // at tick 4 can only come from the flag that was kept, and tick 7 adds none because the pane
    // has now taken its set.
    EXPECT_EQ(*checks, 3);
    EXPECT_EQ(panes[1]->calls, (QStringList{QStringLiteral("LoadData <data>a1</data> popup"),
                                            QStringLiteral("LoadData <data>a1</data> popup")}));
    EXPECT_EQ(panes[0]->calls, QStringList{QStringLiteral("LoadData <data>t1</data> popup")});
}

// Six requests: one per pop-up tick into the slots 0 to 4, stacked upwards from the bottom right; the
// sixth waits until a pop-up closes; a waiting request of the same record is replaced.
TEST_F(Monitor, ShowsFiveStackedPopupsAndTheSixthAfterAClose)
{
    monitor->EnableCheckPMStatus(true);
    for (int i = 1; i <= 6; ++i)
        monitor->ShowPopup(Request(2, Guid(i), QStringLiteral("任务提醒"), QStringLiteral("第%1项").arg(i)));
    // The same GUID in lower case replaces the waiting sixth request instead of adding a seventh,
    // so the queue stays at 6 and the changed text is the one shown later.
    monitor->ShowPopup(Request(2, Guid(6).toLower(), QStringLiteral("任务提醒"), QStringLiteral("第六项改过")));
    EXPECT_TRUE(popup->active);
    EXPECT_EQ(monitor->Requests().RequestCount(), 6);
    // `right()` and `bottom()` of a QRect name the last pixel inside it, so 1 is added to reach
    // the edge. On a free area of 800 by 600 at the origin, slot 0 lies at x = 799 + 1 - 170 = 630
    // and y = 599 + 1 - 130 = 470, and slot 1 above it at y = 340.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        popup->Tick();
        EXPECT_EQ(ShownSlots(), i + 1);
        EXPECT_TRUE(monitor->SlotInUse(i));
        EXPECT_EQ(Item(i, "lblDesc")->text(), QStringLiteral("第%1项").arg(i + 1));
        EXPECT_EQ(Slot(i)->geometry(), QRect(available.right() + 1 - 170, available.bottom() + 1 - 130 * (i + 1), 170, 130));
        // A pop-up stays above other windows but must not take the keyboard from whatever the user
        // is typing in.
        EXPECT_FALSE(Slot(i)->hasFocus());
        EXPECT_TRUE(Slot(i)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(Slot(i)->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
    // With all five slots in use, the tick leaves the waiting request in the queue rather than
    // dropping it or replacing a shown one.
    popup->Tick();
    EXPECT_EQ(ShownSlots(), 5);
    EXPECT_EQ(monitor->Requests().RequestCount(), 1);

    // Closing frees the slot at once, but the waiting request appears only on the next pop-up
    // tick, and in the gap at slot 2.
    QTest::mouseClick(Item(2, "imgClose"), Qt::LeftButton);
    EXPECT_EQ(Slot(2)->State(), 0);
    EXPECT_FALSE(monitor->SlotInUse(2));
    popup->Tick();
    EXPECT_EQ(Slot(2)->State(), 1);
    EXPECT_EQ(Item(2, "lblDesc")->text(), QStringLiteral("第六项改过"));
    // A tick that finds the queue empty switches the ticker off; the next request has to start it
    // again.
    popup->Tick();
    EXPECT_FALSE(popup->active);

    // A pop-up nobody clicks closes after its own time and frees its slot.
    ManualTicker *life = nullptr;
    // Each open pop-up has its own life ticker with the same interval, so the first active one
    // will do: the test counts the slots left, 5 - 1 = 4, and does not ask which one closed.
    for (ManualTicker *ticker : tickers.made) {
        if (ticker->interval == frmPMPopup::kShowTimeMs && ticker->active) {
            life = ticker;
            break;
        }
    }
    ASSERT_NE(life, nullptr);
    life->Tick();
    EXPECT_EQ(ShownSlots(), 4);
}

// A colleague's subject and text show as typed: markup in them is text, not formatting.
TEST_F(Monitor, APopupShowsMarkupInItsTextsLiterally)
{
    monitor->EnableCheckPMStatus(true);
    monitor->ShowPopup(Request(2, Guid(1), QStringLiteral("<b>x</b>"), QStringLiteral("<i>y</i><a href='z'>z</a>"), {},
                               QStringLiteral("<u>办</u>")));
    popup->Tick();
    ASSERT_EQ(ShownSlots(), 1);
    // A QLabel guesses the format from the text by default and would render these tags. The plain
    // format has to be set on each label that shows text from a request.
    for (const char *name : {"lblTitle", "lblDesc", "lnkAction"}) {
        SCOPED_TRACE(name);
        QLabel *item = Item(0, name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(Item(0, "lblTitle")->text(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(Item(0, "lblDesc")->text(), QStringLiteral("<i>y</i><a href='z'>z</a>"));
    // The whole subject in the title's tool tip reads as typed too.
    EXPECT_EQ(ReadToolTip(Item(0, "lblTitle")->toolTip()), QStringLiteral("<b>x</b>"));
}

// Every item closes its pop-up; the description and the action links then act on their command:
// "%BACK%" back to the pane of the request's type, another command through the host.
TEST_F(Monitor, RoutesEveryClickArea)
{
    struct Row {
        const char *name;
        int type;
        const char *item;
        QString descCmd;
        QString pane;      // "task", "alert" or empty: which pane is called back
        QString ranCommand;
    };
    // Stands for a command other than "%BACK%": it must reach the host unchanged and must not call
    // a pane.
    const QString openCase = QStringLiteral("<cmd name='case.open'/>");
    // The first five rows carry "%BACK%" too, yet only close the pop-up, because the command
    // belongs to the description and not to the item clicked. Types 2 and 3 lead back to the task
    // pane and 6 to the alert pane; 1, 4 and 5 have no pane, so "%BACK%" does nothing for them.
    const Row rows[] = {
        {"close button", 2, "imgClose", QStringLiteral("%BACK%"), {}, {}},
        {"icon", 2, "imgIcon", QStringLiteral("%BACK%"), {}, {}},
        {"logo", 6, "imgLogo", QStringLiteral("%BACK%"), {}, {}},
        {"title", 6, "lblTitle", QStringLiteral("%BACK%"), {}, {}},
        {"settings", 6, "lnkSettings", QStringLiteral("%BACK%"), {}, {}},
        {"task description", 2, "lblDesc", QStringLiteral("%BACK%"), QStringLiteral("task"), {}},
        {"appointment description", 3, "lblDesc", QStringLiteral("%BACK%"), QStringLiteral("task"), {}},
        {"alert description", 6, "lblDesc", QStringLiteral("%BACK%"), QStringLiteral("alert"), {}},
        {"general description", 1, "lblDesc", QStringLiteral("%BACK%"), {}, {}},
        {"notice description", 4, "lblDesc", QStringLiteral("%BACK%"), {}, {}},
        {"messenger description", 5, "lblDesc", QStringLiteral("%BACK%"), {}, {}},
        {"description without command", 6, "lblDesc", QString(), {}, {}},
        {"description with a command", 6, "lblDesc", openCase, {}, openCase},
        {"first action link", 6, "lnkAction", QString(), {}, QStringLiteral("<cmd name='a1'/>")},
        {"second action link", 2, "lnkAction2", QString(), QStringLiteral("task"), {}},
    };
    monitor->EnableCheckPMStatus(true);
    int n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString guid = Guid(++n);
        // Every request carries both actions, the first with a command for the host and the second
        // with "%BACK%". What happens then depends on the item clicked, not on what the request
        // lacks.
        monitor->ShowPopup(Request(row.type, guid, QStringLiteral("提醒"), QStringLiteral("处理结果"), row.descCmd,
                                   QStringLiteral("打开"), QStringLiteral("<cmd name='a1'/>"), QStringLiteral("稍后"),
                                   QStringLiteral("%BACK%")));
        popup->Tick();
        ASSERT_EQ(Slot(0)->State(), 1);
        // The records are emptied after the pop-up is shown and just before the click, so that
        // they hold the effect of this click alone.
        panes[0]->calls.clear();
        panes[1]->calls.clear();
        host.ranCommands.clear();
        QTest::mouseClick(Item(0, row.item), Qt::LeftButton);
        EXPECT_EQ(Slot(0)->State(), 0);
        EXPECT_FALSE(monitor->SlotInUse(0));
        // The pane is told which item was clicked: 300 for the description and 401 for the second
        // action. The last row, for example, expects "Click 2 401" followed by `Guid(15)`. The 0
        // is a filler for rows that expect no pane call, where `called` is not compared.
        const int id = QString::fromLatin1(row.item) == u"lblDesc" ? 300 : QString::fromLatin1(row.item) == u"lnkAction2" ? 401 : 0;
        const QStringList called{QStringLiteral("Click %1 %2 %3").arg(row.type).arg(id).arg(guid)};
        // Both panes are compared in every row, so a click routed to the wrong pane fails as well
        // as one that is lost.
        EXPECT_EQ(panes[0]->calls, row.pane == u"task" ? called : QStringList());
        EXPECT_EQ(panes[1]->calls, row.pane == u"alert" ? called : QStringList());
        EXPECT_EQ(host.ranCommands, row.ranCommand.isEmpty() ? QStringList() : QStringList{row.ranCommand});
    }
}

// A request that cannot be built (nothing to show) is dropped after its one try and blocks nothing.
TEST_F(Monitor, DropsAnUnbuildableRequest)
{
    // A description of blanks counts as empty, so this request has neither title nor text to show.
    monitor->ShowPopup(Request(2, Guid(1), QString(), QStringLiteral("  ")));
    monitor->ShowPopup(Request(2, Guid(2), QStringLiteral("任务提醒"), QStringLiteral("开庭")));
    // The one tick uses up the bad request, taking the queue from 2 to 1, and leaves slot 0 free.
    // The good request does not follow within the same tick, since each tick makes one try.
    popup->Tick();
    EXPECT_EQ(ShownSlots(), 0);
    EXPECT_FALSE(monitor->SlotInUse(0));
    EXPECT_EQ(monitor->Requests().RequestCount(), 1);
    popup->Tick();
    EXPECT_EQ(Slot(0)->State(), 1);
    EXPECT_EQ(Item(0, "lblDesc")->text(), QStringLiteral("开庭"));
    EXPECT_EQ(monitor->Requests().RequestCount(), 0);
}

// Switching off closes every pop-up, empties the queue and the panes, stops the stopwatch and keeps
// the panes' view status in "panedata.his"; switching on hands it back.
TEST_F(Monitor, SwitchOffClosesAllAndKeepsTheViewStatus)
{
    *script = {{true, QStringLiteral("<data>t1</data>"), QStringLiteral("<data>a1</data>")}};
    monitor->EnableCheckPMStatus(true);
    EXPECT_TRUE(panes[2]->calls.contains(QStringLiteral("StartOperation")));
    status->Tick();
    // Seven requests and three ticks leave three pop-ups shown and four requests waiting, so the
    // switching off has to deal with both.
    for (int i = 1; i <= 7; ++i)
        monitor->ShowPopup(Request(6, Guid(i), QStringLiteral("提醒"), QStringLiteral("开庭")));
    for (int i = 0; i < 3; ++i)
        popup->Tick();
    EXPECT_EQ(ShownSlots(), 3);
    const QString taskStatus = QStringLiteral("<data><row><col name='_guid_' value='%1'/><col name='read_flag' "
                                              "value='1'/><col name='popup_flag' value='1'/></row></data>").arg(Guid(1));
    const QString alertStatus = QStringLiteral("<data><row><col name='_guid_' value='%1'/><col name='read_flag' "
                                               "value='0'/><col name='popup_flag' value='1'/></row></data>").arg(Guid(2));
    // The panes' status is set before the switching off, which asks for it. The two rows have
    // different GUIDs, so a block that went to the wrong pane would be noticed.
    panes[0]->viewStatus = taskStatus;
    panes[1]->viewStatus = alertStatus;
    panes[0]->calls.clear();

    monitor->EnableCheckPMStatus(false);
    EXPECT_EQ(ShownSlots(), 0);
    EXPECT_EQ(monitor->Requests().RequestCount(), 0);
    EXPECT_FALSE(status->active);
    EXPECT_TRUE(panes[2]->calls.contains(QStringLiteral("StopOperation")));
    // The order is essential: the view status is read before the pane is loaded with nothing,
    // because emptying the pane first would lose the rows whose status is to be kept. The two
    // blanks in "LoadData  popup" enclose the empty data.
    EXPECT_EQ(panes[0]->calls, (QStringList{QStringLiteral("GetDataViewStatus"), QStringLiteral("LoadData  popup")}));
    EXPECT_TRUE(panes[1]->calls.contains(QStringLiteral("LoadData  popup")));
    EXPECT_EQ(monitor->findChild<QLabel *>(QStringLiteral("lblTask"))->text(), QStringLiteral("0"));
    QString data = QStringLiteral("x");
    EXPECT_TRUE(monitor->GetPMData(QStringLiteral("task"), data));
    EXPECT_TRUE(data.isEmpty());

    const QString file = folder.path() + QStringLiteral("/panedata.his");
    // The user's file is his alone.
    EXPECT_EQ(QFile::permissions(file) & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
    // The mask above takes in the group's and the others' bits, none of which may be set; the
    // owner must still be able to read the file back and rewrite it.
    EXPECT_TRUE(QFile::permissions(file).testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The file holds one block for each of the two data panes, named "task" and "alert", with the
    // rows as the panes answered them. The stopwatch has none.
    PcuDataset kept;
    ASSERT_TRUE(kept.ParseFile(file)) << kept.GetLastError().toStdString();
    EXPECT_EQ(kept.GetDataRowCount(QStringLiteral("task")), 1);
    EXPECT_EQ(kept.GetDataRowCount(QStringLiteral("alert")), 1);
    QString row;
    ASSERT_TRUE(kept.GetDataRowByKeyCol(QStringLiteral("alert"), QStringLiteral("_guid_"), Guid(2), row));

    // Back at the next log-on: each pane gets its own block.
    panes[0]->viewStatus.clear();
    // With the panes' own status emptied, whatever they hold after switching on must have come
    // from the file.
    panes[1]->viewStatus.clear();
    monitor->EnableCheckPMStatus(true);
    for (int pane : {0, 1}) {
        SCOPED_TRACE(pane);
        // The status handed back is a dataset with its block name, not the bare rows the pane
        // gave. The row looked for is `Guid(1)` in the task block and `Guid(2)` in the alert
        // block.
        PcuDataset block;
        ASSERT_TRUE(block.Parse(panes[pane]->viewStatus));
        QString back;
        EXPECT_TRUE(block.GetDataRowByKeyCol(pane == 0 ? QStringLiteral("task") : QStringLiteral("alert"),
                                             QStringLiteral("_guid_"), Guid(pane + 1), back))
            << panes[pane]->viewStatus.toStdString();
    }

    // Nobody signed in: the file is not written.
    ASSERT_TRUE(QFile::remove(file));
    // The old file was removed first, so its absence after the switching off shows that none was
    // written. The employee has to be cleared before that step, as it decides then whether to
    // save.
    host.empGUID.clear();
    monitor->EnableCheckPMStatus(false);
    EXPECT_FALSE(QFile::exists(file));
}

// The skin's pictures reach every slot; one the skin lacks leaves its item empty everywhere, and a
// skin that cannot be read ends the step where it fails.
TEST_F(Monitor, TakesThePopupPicturesFromTheSkin)
{
    QImage picture(13, 13, QImage::Format_ARGB32);
    picture.fill(QColor(10, 90, 200));
    ASSERT_TRUE(picture.save(folder.path() + QStringLiteral("/p.png")));
    TestSkin skin;
    skin.folder = folder.path() + u'/';
    // The names are relative to the skin's folder, and both options point at the same picture. The
    // logo has no option at all, which is not an error: the other items are still set in all
    // slots.
    skin.options = {{QStringLiteral("popup.icon"), QStringLiteral("p.png")},
                    {QStringLiteral("popup.close"), QStringLiteral("p.png")}};
    monitor->SetSkin(&skin);
    for (int i = 0; i < frmPMHost::kSlotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Slot(i)->Picture(frmPMPopup::ItemIcon).isNull());
        EXPECT_FALSE(Slot(i)->Picture(frmPMPopup::ItemClose).isNull());
        EXPECT_TRUE(Slot(i)->Picture(frmPMPopup::ItemLogo).isNull());
    }
    skin.options = {{QStringLiteral("popup.icon"), QStringLiteral("p.png")},
                    {QStringLiteral("popup.close"), QStringLiteral("@fail")}};
    monitor->SetSkin(&skin);
    // The slots are filled one after another, the icon before the close button. In slot 0 the icon
    // is set again, the close button is emptied and fails, and the step ends there; slot 1 is not
    // reached and keeps its picture from the first skin.
    EXPECT_FALSE(Slot(0)->Picture(frmPMPopup::ItemIcon).isNull());
    EXPECT_TRUE(Slot(0)->Picture(frmPMPopup::ItemClose).isNull());
    EXPECT_FALSE(Slot(1)->Picture(frmPMPopup::ItemClose).isNull());
    // Taking the skin away leaves the pictures already set as they are.
    monitor->SetSkin(nullptr);
    EXPECT_FALSE(Slot(1)->Picture(frmPMPopup::ItemClose).isNull());
}

// A loading that fails is unloaded and never answered; the next try loads a new monitor.
TEST(MonitorLoader, UnloadsAFailedMonitorAndTriesAgain)
{
    ManualTickers tickers;
    // A QPointer turns null when its widget is deleted, which makes the unloading visible without
    // touching a dead pane. It follows the pane made last.
    QPointer<QWidget> pane;
    frmPMHost::Parts parts;
    parts.tickers = tickers.Factory();
    parts.panes = [&pane](frmPMHost::PaneKind) -> QWidget * {
        auto *shell = new frmPMPaneShell(QStringLiteral("pane"));
        pane = shell;
        return shell;
    };
    clsPMHelper loader;
    // No host: the panes cannot be registered.
    EXPECT_EQ(loader.LoadPMHostMonitor(nullptr, parts), nullptr);
    // The missing host is reported through the loader's error text, not by an exception that
    // reaches the caller.
    EXPECT_EQ(loader.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
    EXPECT_TRUE(pane.isNull());
    MonitorTestHost host;
    // The same loader is used again: the failed try must not leave a half-loaded monitor behind
    // that would be answered now. The parts were passed as a copy the first time, so they are
    // still complete.
    loader.SetHostObj(&host);
    std::unique_ptr<frmPMHost> monitor(loader.LoadPMHostMonitor(nullptr, parts));
    ASSERT_NE(monitor, nullptr) << loader.GetLastError().toStdString();
    EXPECT_TRUE(monitor->InitializeOK());
    // A successful loading also clears the error text of the earlier failure.
    EXPECT_EQ(loader.GetLastError(), QString());
}

// The library's monitor commands: one monitor for every "pm.initpm", "pm.enablepm" read as a number
// (non-numeric and empty switch off), the data and the pop-ups handed to the monitor.
TEST(MonitorCommands, LoadOnceSwitchAndAnswerTheMonitorsData)
{
    MonitorTestHost host;
    PMLib lib;
    QString first;
    // Without a host the command fails and its result carries the error text in place of the row.
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='pm.initpm'/>"), first, nullptr), RCR_RESULT_ERROR);
    EXPECT_TRUE(first.contains(QStringLiteral("对象变量或 With 块变量未设置"))) << first.toStdString();
    lib.SetHostObject(&host);
    ASSERT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='pm.initpm'/>"), first, nullptr), RCR_RESULT_SUCCESS) << first.toStdString();
    QString second;
    ASSERT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='pm.initpm'/>"), second, nullptr), RCR_RESULT_SUCCESS);
    // The same GUIDs and still three registered objects show that the second command answered the
    // existing monitor and did not build another.
    EXPECT_EQ(second, first);
    EXPECT_EQ(host.registered.size(), 3);

    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(first));
    // No parts are injected here, so this is the real stopwatch pane, reached as a client would
    // reach it: from the row's GUID through the host. The cast gives null if another kind of
    // object was registered under it.
    auto *stopwatch = qobject_cast<frmPaneHourCharge *>(host.GetRegisteredObject(row.GetItemValueByName(QStringLiteral("hourchargeguid"))));
    ASSERT_NE(stopwatch, nullptr);
    EXPECT_EQ(stopwatch->property("Tag").toString(), QStringLiteral("小时计费"));
    EXPECT_TRUE(stopwatch->windowTitle().isEmpty());
    struct Switch {
        const char *cmd;
        bool on;
    };
    // A missing option switches on, while an empty one switches off. "true" is no number and
    // counts as 0, and 2 switches on like any value but 0. The rows alternate between on and off,
    // so each command has to change the state to pass.
    for (const Switch &row : {Switch{"<cmd name='pm.enablepm'/>", true},
                              Switch{"<cmd name='pm.enablepm'><option name='enable' value=''/></cmd>", false},
                              Switch{"<cmd name='pm.enablepm'><option name='enable' value='1'/></cmd>", true},
                              Switch{"<cmd name='pm.enablepm'><option name='enable' value='true'/></cmd>", false},
                              Switch{"<cmd name='pm.enablepm'><option name='enable' value='2'/></cmd>", true},
                              Switch{"<cmd name='pm.enablepm'><option name='enable' value='0'/></cmd>", false}}) {
        SCOPED_TRACE(row.cmd);
        QString result;
        EXPECT_EQ(lib.HandleCmd(QLatin1String(row.cmd), result, nullptr), RCR_RESULT_SUCCESS) << result.toStdString();
        EXPECT_EQ(stopwatch->Operating(), row.on);
    }

    QString result = QStringLiteral("x");
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='pm.getpmdata'><option name='dataname' value='Alert'/></cmd>"), result,
                            nullptr),
              RCR_RESULT_SUCCESS);
    // No check has run, so the alert set is empty; the result passed in is overwritten rather than
    // left at "x".
    EXPECT_TRUE(result.isEmpty());
    // An unknown data name does not fail the command, although `GetPMData` itself answers false
    // for such a name.
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='pm.getpmdata'><option name='dataname' value='other'/></cmd>"), result,
                            nullptr),
              RCR_RESULT_SUCCESS);
    // The request is itself a row of XML carried as the value of an option. The command is
    // therefore built with `Save` and not pasted together as text.
    PcuGeneralItems options;
    options.Add(QStringLiteral("type"), QStringLiteral("6"));
    options.Add(QStringLiteral("request"), Request(6, Guid(1), QStringLiteral("提醒"), QStringLiteral("开庭")));
    options.SetRootTag(QStringLiteral("name"), QStringLiteral("pm.popupalert"));
    QString cmd;
    options.Save(cmd, QStringLiteral("cmd"), QStringLiteral("option"));
    EXPECT_EQ(lib.HandleCmd(cmd, result, nullptr), RCR_RESULT_SUCCESS) << result.toStdString();
}

// The stack as the user sees it, with the default skin's pictures: Chinese texts whole, a long title
// cut with "…", the description wrapped inside its box, the links inside the pop-up. Grabbed to
// "pmpopups.png" in the test's folder for a look.
TEST_F(Monitor, LaysOutItsChineseTextsWithoutCuttingThem)
{
    TestSkin skin;
    skin.folder = QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/default/");
    skin.options = {{QStringLiteral("popup.icon"), QStringLiteral("pm/popupicon.png")},
                    {QStringLiteral("popup.close"), QStringLiteral("pm/popupclose.png")},
                    {QStringLiteral("popup.logo"), QStringLiteral("pm/popuplogo.png")}};
    monitor->SetSkin(&skin);
    struct Row {
        const char *name;
        QString title;
        QString desc;
        QString action;
        QString action2;
        bool elided;
    };
    // The rows cover none, one and two action links. The second has a title too long for its
    // label, and it alone may be shortened.
    const Row rows[] = {
        {"short title, one action", QStringLiteral("任务提醒"), QStringLiteral("起草答辩状"), QStringLiteral("打开"), {}, false},
        {"long title, two actions", QStringLiteral("关于北京某某科技有限公司合同纠纷一案的开庭提醒"),
         QStringLiteral("2031-05-06 09:00 在朝阳区人民法院第三法庭开庭，请带齐证据原件。"), QStringLiteral("查看"),
         QStringLiteral("稍后提醒"), true},
        {"no actions", QStringLiteral("处理结果"), QStringLiteral("您提交的卷宗已审批通过。"), {}, {}, false},
    };
    for (int i = 0; i < 3; ++i) {
        const Row &row = rows[i];
        // One tick follows each request, so row i ends up in slot i and the checks below can use
        // the same index for both.
        monitor->ShowPopup(Request(6, Guid(i + 1), row.title, row.desc, QStringLiteral("%BACK%"), row.action,
                                   QStringLiteral("%BACK%"), row.action2, QStringLiteral("%BACK%")));
        popup->Tick();
    }
    QImage stack(170, 3 * 130, QImage::Format_ARGB32);
    stack.fill(Qt::white);
    QPainter painter(&stack);
    for (int i = 0; i < 3; ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.name);
        frmPMPopup *shown = Slot(i);
        ASSERT_EQ(shown->State(), 1);
        for (frmPMPopup::ItemId item : {frmPMPopup::ItemIcon, frmPMPopup::ItemClose, frmPMPopup::ItemLogo})
            EXPECT_FALSE(shown->Picture(item).isNull());
        QLabel *title = Item(i, "lblTitle");
        if (row.elided) {
            EXPECT_TRUE(title->text().endsWith(QStringLiteral("…"))) << title->text().toStdString();
            // Without its last character, the "…", the shown text must be the beginning of the
            // full title: the cut is at the end and loses nothing before it.
            EXPECT_TRUE(row.title.startsWith(title->text().chopped(1)));
        } else {
            EXPECT_EQ(title->text(), row.title);
        }
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
        EXPECT_LE(title->fontMetrics().height(), title->height());
        QLabel *desc = Item(i, "lblDesc");
        EXPECT_EQ(desc->text(), row.desc);
        // The label's height for its own width is what the wrapped text needs; if it exceeded the
        // box, the last line would be cut off.
        EXPECT_LE(desc->heightForWidth(desc->width()), desc->height());
        for (const auto &[name, text] : {std::pair{"lnkAction", row.action}, std::pair{"lnkAction2", row.action2},
                                         std::pair{"lnkSettings", QStringLiteral("设置")}}) {
            SCOPED_TRACE(name);
            QLabel *link = Item(i, name);
            // Visibility is asked relative to the pop-up, so the answer depends on the link
            // itself. A link without text must be hidden, while the settings link is shown in all
            // three pop-ups.
            EXPECT_EQ(link->isVisibleTo(shown), !text.isEmpty());
            if (text.isEmpty())
                continue;
            EXPECT_EQ(link->text(), text);
            EXPECT_GE(link->width(), link->sizeHint().width());
            EXPECT_TRUE(QRect(0, 0, 170, 130).contains(link->geometry())) << name;
        }
        // Slot 0 is the lowest on the screen, so it is drawn at 2 * 130 = 260 and slot 2 at 0,
        // which gives the image the order the user sees.
        painter.drawImage(0, (2 - i) * 130, shown->grab().toImage());
    }
    painter.end();
    EXPECT_TRUE(stack.save(folder.path() + QStringLiteral("/pmpopups.png")));
    // The test's folder is removed with the fixture, so a copy goes to the folder named in this
    // variable when the pictures are to be kept.
    if (!qEnvironmentVariableIsEmpty("PELK_KEEP_GRABS"))
        stack.save(qEnvironmentVariable("PELK_KEEP_GRABS") + QStringLiteral("/pmpopups.png"));
}

// The stopwatch pane's own texts: the tag the main window titles it with, the buttons' tooltips, the
// period menu, and the charged time fitting its label. Grabbed to "pmhourcharge.png" for a look.
TEST(HourChargePane, CarriesItsChineseTexts)
{
    ManualTickers tickers;
    // The pane works on its own here, without a monitor or a host; it needs no more than the
    // ticker factory.
    frmPaneHourCharge pane(tickers.Factory());
    EXPECT_EQ(pane.objectName(), QStringLiteral("frmPaneHourCharge"));
    EXPECT_EQ(pane.property("Tag").toString(), QStringLiteral("小时计费"));
    EXPECT_TRUE(pane.windowTitle().isEmpty());
    const std::pair<const char *, const char16_t *> tips[] = {
        {"cmdNew", u"新建项目"}, {"cmdCopy", u"复制项目"}, {"cmdEdit", u"修改"}, {"cmdDelete", u"删除"},
        {"cmdListPush", u"列表内容"}, {"cmdMgmt", u"小时收费管理"}, {"cmdStart", u"开始"}, {"cmdStop", u"停止"}};
    for (const auto &[name, tip] : tips) {
        auto *b = pane.findChild<QToolButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf16(tip)) << name;
        // Besides the tooltip, the button's own caption has to fit its width in the font in use.
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << name;
    }
    auto *menu = pane.findChild<QMenu *>(QStringLiteral("mnuList"));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    // Separators have no text of their own, so they are noted as "-" and their place in the menu
    // is compared too.
    for (QAction *entry : menu->actions())
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("当天未统计项目"), QStringLiteral("本周未统计项目"),
                                     QStringLiteral("本月未统计项目"), QStringLiteral("所有未统计项目"), QStringLiteral("-"),
                                     QStringLiteral("自定义日期列表……")}));
    // Today's items are the period chosen at the start. The custom entry cannot be picked in this
    // state.
    EXPECT_TRUE(pane.findChild<QAction *>(QStringLiteral("today"))->isChecked());
    EXPECT_FALSE(pane.findChild<QAction *>(QStringLiteral("custom"))->isEnabled());
    auto *minutes = pane.findChild<QLabel *>(QStringLiteral("lblMinutes"));
    EXPECT_EQ(minutes->text(), QStringLiteral("00:00"));
    // Measured with a longer text than the "00:00" shown at the start, so that the label still
    // fits when the part before the colon reaches three digits.
    EXPECT_LE(minutes->fontMetrics().horizontalAdvance(QStringLiteral("100:00")), minutes->width());
    pane.resize(670, 160);
    const QImage shot = pane.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (!qEnvironmentVariableIsEmpty("PELK_KEEP_GRABS"))
        shot.save(qEnvironmentVariable("PELK_KEEP_GRABS") + QStringLiteral("/pmhourcharge.png"));
}
