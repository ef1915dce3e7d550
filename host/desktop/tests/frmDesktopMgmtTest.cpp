// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop on a seeded firm database, both backends: opened by "desktop.mgmt" through the real
// host and window library, its lists read by the installed database functions, its commands answered
// and written down by the recording library.
#include "DesktopTestSupport.h"
#include "OwnHome.h"

#include "HostDesktopWindows.h"
#include "HostTestSupport.h"
#include "frmDesktopMgmt.h"
#include "mdiMain.h"

#include "HostImageList.h"
#include "HostMduPelk.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsUser.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucTaskList.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PelkConvert.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>

#include <functional>

namespace {

using pelk::MessageAnswer;

// The skin folder of the installation as the source tree holds it.
QString InstalledSkinFolder()
{
    // Cleaning the path resolves the ".." parts and leaves no slash at the end, so one is added
    // back to mark it as a folder.
    return QDir::cleanPath(qEnvironmentVariable("PELK_TEST_DATA") + QStringLiteral("/../../runtime/skin")) + u'/';
}

// The installation's default skin, loaded as the host loads it.
class DefaultSkin
{
public:
    // The order counts: the skin gets its image lists and the list gets the skin before ApplySkin
    // loads into them. The checks are EXPECT because ASSERT returns from the function, which a
    // constructor does not allow.
    DefaultSkin()
    {
        EXPECT_TRUE(list.LoadSkins(InstalledSkinFolder()));
        skin.SetImageManager(&imgSmall, &imgLarge, false);
        list.SetLoadedSkin(&skin);
        EXPECT_TRUE(list.ApplySkin(1)) << list.GetLastError().toStdString();
    }

    // Members are destroyed in reverse order, so the skin goes before the two image lists it was
    // given pointers to.
    clsSkinInfoMgr list;
    HostImageList imgSmall;
    HostImageList imgLarge;
    clsSkin skin;
};

// A data answer of alerts: the given keys with their alert types.
QString AlertRows(const QList<std::pair<QString, qint32>> &alerts)
{
    // Unlike the engine's top-task answer, this one has no header row: the first alert is the
    // first row added.
    PcuDataset set;
    set.AddData(QStringLiteral("D"));
    for (const auto &[key, type] : alerts) {
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), key);
        row.Add(QStringLiteral("alert_type_icon"), QString());
        row.Add(QStringLiteral("alert_type"), QString::number(type));
        row.Add(QStringLiteral("alert_time"), QStringLiteral("2024-05-01 08:00:00"));
        row.Add(QStringLiteral("event_desc"), QStringLiteral("提醒 ") + key);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        set.AddDataRow(QStringLiteral("D"), xml);
    }
    QString xml;
    // Saves the whole set, block and all, as the text a library would answer with.
    set.Save(xml);
    return xml;
}

// The number is padded with zeros to the twelve digits of the last GUID part: Key(30) ends in
// 000000000030.
QString Key(qint32 n)
{
    return QStringLiteral("{A1E70000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Runs steps against the modal dialog of that name once it shows.
void WhenShown(const char *name, std::function<void(QDialog *)> steps)
{
    // Call this before the click that opens the dialog, because a modal dialog blocks its caller
    // until it closes. The zero timer then fires inside the dialog's own event loop and waits
    // there until the dialog is visible. The name is kept as a pointer, so pass a literal or
    // something else that outlives the wait.
    QTimer::singleShot(0, [name, steps] {
        QDialog *dialog = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return dialog && dialog->objectName() == QString::fromLatin1(name) && dialog->isVisible();
        });
        // Ends this callback, not the test. A dialog with another name is reported here but stays
        // open, as the steps that would close it do not run.
        ASSERT_TRUE(shown) << name;
        steps(dialog);
    });
}

// Runs each test on a database backend given as the parameter. A test opens the desktop with Open,
// lays down the library's answers with Answer, drives refreshes with Tick and reads what was sent
// through the Sent helpers. The derived fixtures change nothing but how the library treats
// "pm.initpm".
class Desktop : public DesktopDbTest
{
protected:
    // The recording library claims "pm.initpm", as a personal-management library does.
    QStringList DesktopLibOptions() const override { return {QStringLiteral("initpm=1")}; }

    // The base sets up first, and the desktop's windows are registered before a test can run
    // "desktop.mgmt".
    void SetUp() override
    {
        DesktopDbTest::SetUp();
        phost::RegisterDesktopWindows();
    }

    void TearDown() override
    {
        // The desktops go before the base class takes down what they work on. A deletion asked for
        // with deleteLater waits for an event loop, and none runs here, so the next line delivers
        // those events by hand.
        DeleteTopLevelWindows(QStringLiteral("frmDesktopMgmt"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DesktopDbTest::TearDown();
    }

    // The desktop "desktop.mgmt" opened, with its timer stopped: the test ticks it itself.
    frmDesktopMgmt *Open()
    {
        // The command may fail and the search still runs, so that both facts are reported. The
        // result can be null, and callers must check it before use.
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("desktop.mgmt"))))
            << host->GetLastError().toStdString();
        frmDesktopMgmt *found = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // Looks among top-level windows only, so a desktop held in the main window's area is
            // not found here; the test for that case has its own search.
            if (window->objectName() == u"frmDesktopMgmt" && window->isVisible())
                found = qobject_cast<frmDesktopMgmt *>(window);
        }
        EXPECT_NE(found, nullptr);
        // A running timer could start a refresh in the middle of a test, and the counts of sent
        // commands and reloads would no longer be certain.
        if (found)
            found->findChild<QTimer *>(QStringLiteral("Timer"))->stop();
        return found;
    }

    // Fires the timer's signal through the meta-object, because QTimer's timeout is a private
    // signal that outside code cannot emit. It works on a stopped timer, and the refresh has run
    // by the time the call returns.
    static void Tick(frmDesktopMgmt *desk)
    {
        QTimer *timer = desk->findChild<QTimer *>(QStringLiteral("Timer"));
        ASSERT_NE(timer, nullptr);
        QMetaObject::invokeMethod(timer, "timeout");
    }

    static QString Caption(frmDesktopMgmt *desk, const char *strip, int index)
    {
        return FindControl<QTabWidget>(desk, strip)->tabText(index);
    }

    template<class List>
    static List *ListOf(frmDesktopMgmt *desk, const char *name)
    {
        return FindControl<List>(desk, name);
    }

    // Whether the list holds a row of that key.
    static bool Has(PucListControl *list, const QString &sKey)
    {
        QString xml;
        return list->GetDataItem(sKey, xml);
    }

    static QString Focused(PucListControl *list)
    {
        QString key;
        list->GetFocusedDataItemKey(key);
        return key;
    }

    // Unlike Has, a missing key is a test failure here: the caller needs the row's content to hand
    // on.
    static QString RowXml(PucListControl *list, const QString &sKey)
    {
        QString xml;
        EXPECT_TRUE(list->GetDataItem(sKey, xml)) << sKey.toStdString();
        return xml;
    }

    QString UserFolder()
    {
        return phost::mduPELK::GetUserFolder(kUser);
    }
};

// The library claims nothing of personal management, so the desktop has to open without it.
class DesktopWithoutPM : public Desktop
{
protected:
    QStringList DesktopLibOptions() const override { return {}; }
};

// The library claims "pm.initpm" and answers it with a failure, which must stop the desktop from
// opening.
class DesktopInitFails : public Desktop
{
protected:
    QStringList DesktopLibOptions() const override { return {QStringLiteral("initpm=fail")}; }
};

// The library claims "pm.initpm" but refuses to run it, which must not stop the desktop from
// opening.
class DesktopInitRefused : public Desktop
{
protected:
    QStringList DesktopLibOptions() const override { return {QStringLiteral("initpm=refuse")}; }
};

TEST_P(Desktop, OpensWithTheEmployeesListsDividedAndCounted)
{
    // The middle key belongs to no case in the database. Three keys go in, and the caption below
    // must count 2.
    SetCaseHistory({kCaseClosed, QStringLiteral("{DE5C0000-0000-0000-0000-0000000000FF}"), kCaseLed});
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->windowTitle(), QStringLiteral("我的桌面"));
    // The library is initialised before its data is read. Commands are counted from 0, so option
    // index 1 on the next line belongs to "pm.getpmdata".
    EXPECT_EQ(SentNames().mid(0, 2), (QStringList{QStringLiteral("pm.initpm"), QStringLiteral("pm.getpmdata")}));
    EXPECT_EQ(SentOption(1, QStringLiteral("dataname")), QStringLiteral("alert"));

    EXPECT_EQ(Caption(desk, "tabMsg", 0), QStringLiteral("消息提醒(2)"));
    EXPECT_EQ(Caption(desk, "tabTask", 0), QStringLiteral("今日任务(2)"));
    EXPECT_EQ(Caption(desk, "tabTask", 1), QStringLiteral("最近任务(4)"));
    EXPECT_EQ(Caption(desk, "tabTask", 2), QStringLiteral("完成任务(1)"));
    EXPECT_EQ(Caption(desk, "tabTask", 3), QStringLiteral("过期任务(2)"));
    EXPECT_EQ(Caption(desk, "tabStartCase", 0), QStringLiteral("进展卷宗(2)"));
    // A case the database no longer has is left out of the recently opened ones.
    EXPECT_EQ(Caption(desk, "tabStartCase", 1), QStringLiteral("最近打开卷宗(2)"));

    auto *today = ListOf<PucTaskList>(desk, "ptlTadayTask");
    auto *recent = ListOf<PucTaskList>(desk, "ptlSpaceTask");
    auto *done = ListOf<PucTaskList>(desk, "ptlOverTask");
    auto *history = ListOf<PucDataList>(desk, "pdListCaseHistory");
    EXPECT_TRUE(Has(today, kTaskToday) && Has(today, kAppToday));
    EXPECT_TRUE(Has(recent, kTaskNoStart) && Has(recent, kTaskNextWeek));
    // Done today is completed, not today's; cancelled is nowhere.
    EXPECT_TRUE(Has(done, kTaskDoneToday));
    EXPECT_FALSE(Has(today, kTaskDoneToday));
    // The casts give the braced list one element type; task lists and their common base would not
    // be deduced together.
    for (PucListControl *list : {static_cast<PucListControl *>(today), static_cast<PucListControl *>(recent),
                                 static_cast<PucListControl *>(done)})
        EXPECT_FALSE(Has(list, kTaskCancelled));
    EXPECT_TRUE(Has(ListOf<PucTaskList>(desk, "ptlOverdueTask"), kAppOverdue));
    EXPECT_TRUE(Has(ListOf<PucDataList>(desk, "pdListStartCase"), kCaseCreated));
    // The history keeps the order it was stored in, so index 0 is the first key handed to
    // SetCaseHistory.
    QString firstKey;
    ASSERT_TRUE(history->GetDataItemByIndex(0, firstKey));
    EXPECT_EQ(firstKey, kCaseClosed);
    EXPECT_TRUE(FindControl<QLabel>(desk, "labStatus")->text().isEmpty());
    EXPECT_EQ(FindControl<QLabel>(desk, "labName")->text(), QStringLiteral("zhangming name"));

    // A second "desktop.mgmt" finds the running desktop: nothing is loaded again.
    ClearSent();
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("desktop.mgmt")))) << host->GetLastError().toStdString();
    EXPECT_TRUE(SentNames().isEmpty());
    qint32 desktops = 0;
    // Counts hidden windows too, so a second desktop that was made but not shown would be noticed.
    for (QWidget *window : QApplication::topLevelWidgets())
        desktops += window->objectName() == u"frmDesktopMgmt" ? 1 : 0;
    EXPECT_EQ(desktops, 1);
}

TEST_P(Desktop, LaysItsAreaOutAtLeast500By400WithTheBackgroundCentred)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    DefaultSkin skin;
    // The skin brings the background and corner pictures. Without them there would be no sizes to
    // work out the expected places from.
    desk->SetSkin(&skin.skin);
    auto *area = FindControl<QWidget>(desk, "fraDesk");
    auto *background = FindControl<QLabel>(desk, "imgBK");
    auto *corner = FindControl<QLabel>(desk, "imgConner");
    ASSERT_FALSE(background->pixmap().isNull());
    const QSize picture = background->pixmap().size();
    const QSize cornerSize = corner->pixmap().size();

    // Smaller than the minimum both ways, so the area stays at 500 by 400 and reaches beyond the
    // window. With the default skin's 850 by 490 background, plain centring would give (500 - 850)
    // / 2 = -175 and (400 - 490) / 2 = -45, and both must become 0.
    desk->resize(300, 200);
    EXPECT_EQ(area->geometry(), QRect(0, 0, 500, 400));
    // Larger than the area: at its left and top edges, never at a negative place.
    EXPECT_EQ(background->pos(), QPoint(0, 0));
    // One pixel is left free at the right and at the bottom: a corner of 47 by 37 lands at (452,
    // 362).
    EXPECT_EQ(corner->pos(), QPoint(500 - cornerSize.width() - 1, 400 - cornerSize.height() - 1));

    desk->resize(1200, 800);
    EXPECT_EQ(area->geometry(), QRect(0, 0, 1200, 800));
    // Now the picture fits: 850 by 490 in 1200 by 800 stands at (175, 155).
    EXPECT_EQ(background->pos(), QPoint((1200 - picture.width()) / 2, (800 - picture.height()) / 2));
    // The lists fill the area beside the portrait.
    auto *tasks = FindControl<QTabWidget>(desk, "tabTask");
    auto *cases = FindControl<QTabWidget>(desk, "tabStartCase");
    EXPECT_GT(tasks->width(), 409);
    EXPECT_GT(cases->height(), 185);
    // The case lists may reach up to four pixels into the corner picture's height, not further.
    EXPECT_LE(cases->geometry().bottom(), corner->geometry().top() + 4);

    // Minimised, the window keeps its layout; restored, it is laid out for its size again.
    desk->show();
    // Minimise first, resize second: the point is a resize that arrives while the window is
    // minimised. The area must still have the size of 1200 by 800, and only showNormal brings it
    // to 700 by 500.
    desk->showMinimized();
    desk->resize(700, 500);
    EXPECT_EQ(area->geometry(), QRect(0, 0, 1200, 800));
    desk->showNormal();
    EXPECT_EQ(area->geometry(), QRect(0, 0, 700, 500));
}

TEST_P(Desktop, AppliesTheDefaultSkinsPicturesAndKeepsThemWhenASkinLacksThem)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    DefaultSkin skin;
    desk->SetSkin(&skin.skin);
    auto *portrait = FindControl<QLabel>(desk, "imgPortrait");
    auto *title = FindControl<QLabel>(desk, "imgHandTitle");
    auto *background = FindControl<QLabel>(desk, "imgBK");
    auto *corner = FindControl<QLabel>(desk, "imgConner");
    auto *frame = FindControl<QFrame>(desk, "Shape1");
    // Without a portrait file the skin's "head" is the portrait.
    EXPECT_EQ(portrait->pixmap().size(), QSize(98, 103));
    EXPECT_FALSE(title->pixmap().isNull());
    EXPECT_EQ(background->pixmap().size(), QSize(850, 490));
    EXPECT_EQ(corner->pixmap().size(), QSize(47, 37));
    // "gridlinecolor" &HE0E0E0 is the frame's colour.
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));

    // The alert icons: icon n for alert type n, from the strip.
    auto *alerts = ListOf<PucDataList>(desk, "pdlDataAlert");
    PucListView *grid = alerts->DataListControl();
    const qint32 iconItem = alerts->GetReportControlColItemIndex(QStringLiteral("alert_type_icon"));
    for (const QString &key : {kAlertTask, kAlertApp}) {
        // The cell is looked up by key and column name, so neither the sorting of the alerts nor
        // the order of the columns matters.
        const QModelIndex cell = grid->ViewIndex(alerts->GetReportRecordByKeyValue(key), iconItem);
        EXPECT_FALSE(cell.data(Qt::DecorationRole).value<QIcon>().isNull()) << key.toStdString();
    }

    // A skin that names none of the pictures leaves them as they are.
    FakeSkin bare(QStringLiteral("bare"));
    // The alert strip is present as an option but empty, the other way in which a skin can lack a
    // picture.
    bare.options.insert(QStringLiteral("pm/icons/alerttype"), QString());
    // QPixmap has no comparison, so the pixels are compared as images.
    const QImage before = background->pixmap().toImage();
    desk->SetSkin(&bare);
    EXPECT_EQ(background->pixmap().toImage(), before);
    EXPECT_EQ(corner->pixmap().size(), QSize(47, 37));
    EXPECT_EQ(portrait->pixmap().size(), QSize(98, 103));
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));
}

TEST_P(DesktopWithoutPM, OpensWithoutAlertsUntilALibraryClaimsInitPM)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    EXPECT_FALSE(SentNames().contains(QStringLiteral("pm.initpm")));
    EXPECT_FALSE(SentNames().contains(QStringLiteral("pm.getpmdata")));
    // No number in brackets, because no alerts were read. A read that brings no rows shows "(0)"
    // instead, as the refresh test expects.
    EXPECT_EQ(Caption(desk, "tabMsg", 0), QStringLiteral("消息提醒"));
    EXPECT_EQ(ListOf<PucDataList>(desk, "pdlDataAlert")->DataCount(), 0);
    EXPECT_EQ(Caption(desk, "tabTask", 0), QStringLiteral("今日任务(2)"));
    // A later tick must not ask for alerts either: the missing library is remembered and is not
    // reported as an error.
    Tick(desk);
    EXPECT_FALSE(SentNames().contains(QStringLiteral("pm.getpmdata")));
    EXPECT_TRUE(FindControl<QLabel>(desk, "labStatus")->text().isEmpty());
}

TEST_P(DesktopInitFails, AClaimingLibraryThatFailsStopsTheOpening)
{
    // The window library's failure must come back through the command, with the library's own
    // error inside the host's text.
    EXPECT_FALSE(host->RunCmd(HostFixture::Cmd(QStringLiteral("desktop.mgmt"))));
    EXPECT_TRUE(host->GetLastError().contains(QStringLiteral("pm.initpm failed.")))
        << host->GetLastError().toStdString();
    // Delivers a deletion still waiting for the half-opened desktop; the search below would
    // otherwise find a window that is already on its way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), QStringLiteral("frmDesktopMgmt"));
}

// A library that claims the command but does not run it yet leaves the desktop as without one.
TEST_P(DesktopInitRefused, OpensWithoutAlertsWhenTheLibraryRefusesInitPM)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    // Here the command was sent, unlike in the case without a library; what follows has to be the
    // same.
    EXPECT_EQ(SentNames().mid(0, 1), QStringList{QStringLiteral("pm.initpm")});
    EXPECT_EQ(ListOf<PucDataList>(desk, "pdlDataAlert")->DataCount(), 0);
    // The refusal holds for later rounds as well: the tick neither reads alerts nor fills the
    // status line.
    Tick(desk);
    EXPECT_FALSE(SentNames().contains(QStringLiteral("pm.getpmdata")));
    EXPECT_TRUE(FindControl<QLabel>(desk, "labStatus")->text().isEmpty());
}

TEST_P(Desktop, NamesAnUnknownUserWhenNobodyIsLoggedOn)
{
    QObject *object = nullptr;
    host->QueryObject(HOID_USER, object);
    // Empties the shared user object, which leaves the host without a logged-on user.
    qobject_cast<PdsUser *>(object)->Reset();
    frmDesktopMgmt desk;
    // The desktop is built directly here, not through the command, so the host must be set before
    // Load, which reads through it.
    desk.SetHostObj(host.get());
    // Loading succeeds although the alert read fails; a failed read is no reason to refuse the
    // window.
    ASSERT_TRUE(desk.Load()) << desk.GetLastError().toStdString();
    EXPECT_EQ(FindControl<QLabel>(&desk, "labName")->text(), QStringLiteral("未知用户"));
    // The alert read is refused without a user: said in the status line, not in a box.
    EXPECT_FALSE(FindControl<QLabel>(&desk, "labStatus")->text().isEmpty());
}

TEST_P(Desktop, RefreshReloadsOnlyWhatChangedAndEmptiesAListWhoseAnswerHasNoRows)
{
    QList<std::pair<QString, qint32>> many;
    // Forty rows, more than the list can show, so there is something to scroll. The types run
    // through 1 to 8: n = 7 gives 8 and n = 8 gives 1 again.
    for (qint32 n = 1; n <= 40; ++n)
        many.append({Key(n), 1 + n % 8});
    // Set before Open, so that the first load already brings the forty alerts.
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("success"), AlertRows(many));
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    desk->resize(900, 600);
    desk->show();
    auto *alerts = ListOf<PucDataList>(desk, "pdlDataAlert");
    auto *cases = ListOf<PucDataList>(desk, "pdListStartCase");
    ASSERT_EQ(Caption(desk, "tabMsg", 0), QStringLiteral("消息提醒(40)"));
    // The counters are connected after the opening and therefore start at 0 without the first
    // load.
    qint32 alertLoads = 0;
    qint32 caseLoads = 0;
    QObject::connect(alerts, &PucDataList::DataItemChanged, [&] { ++alertLoads; });
    QObject::connect(cases, &PucDataList::DataItemChanged, [&] { ++caseLoads; });

    // Unchanged answers: nothing reloads, selection and scrolling stay.
    ASSERT_TRUE(alerts->SelectDataItem(Key(30)));
    ASSERT_TRUE(cases->SelectDataItem(kCaseCreated));
    QScrollBar *scroll = alerts->DataListControl()->verticalScrollBar();
    // If every row fitted, the scroll check below would compare 0 with 0 and prove nothing.
    ASSERT_GT(scroll->maximum(), 0);
    // The middle differs from both ends, so a jump to the top or to the bottom would show.
    scroll->setValue(scroll->maximum() / 2);
    const int scrolled = scroll->value();
    Tick(desk);
    EXPECT_EQ(alertLoads, 0);
    EXPECT_EQ(caseLoads, 0);
    EXPECT_EQ(Focused(alerts), Key(30));
    EXPECT_EQ(Focused(cases), kCaseCreated);
    EXPECT_EQ(scroll->value(), scrolled);

    // A changed alert answer reloads the alerts and keeps the focused one.
    many.removeAt(0);
    many.append({Key(41), 2});
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("success"), AlertRows(many));
    Tick(desk);
    EXPECT_EQ(alertLoads, 1);
    EXPECT_EQ(Focused(alerts), Key(30));
    EXPECT_FALSE(Has(alerts, Key(1)));
    EXPECT_TRUE(Has(alerts, Key(41)));

    // Answers without rows empty their lists: the last alert, case in progress and overdue task leave.
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("success"), QString());
    // The new status takes both cases out of the list of cases in progress without deleting them.
    Execute(QStringLiteral("UPDATE d_case SET case_status = 40 WHERE _guid_ IN ($1, $2)"), {kCaseLed, kCaseCreated});
    Execute(QStringLiteral("DELETE FROM d_pm_task WHERE _guid_ = $1"), {kTaskOverdue});
    Execute(QStringLiteral("DELETE FROM d_pm_appointment WHERE _guid_ = $1"), {kAppOverdue});
    Tick(desk);
    EXPECT_EQ(Caption(desk, "tabMsg", 0), QStringLiteral("消息提醒(0)"));
    EXPECT_EQ(alerts->DataCount(), 0);
    EXPECT_EQ(Caption(desk, "tabStartCase", 0), QStringLiteral("进展卷宗(0)"));
    EXPECT_EQ(cases->DataCount(), 0);
    EXPECT_EQ(Caption(desk, "tabTask", 3), QStringLiteral("过期任务(0)"));
    EXPECT_EQ(ListOf<PucTaskList>(desk, "ptlOverdueTask")->DataCount(), 0);
    // The two overdue rows started before today and were counted among the recent ones too, so
    // deleting them brings that list from 4 to 2.
    EXPECT_EQ(Caption(desk, "tabTask", 1), QStringLiteral("最近任务(2)"));
    // Empty answers are not errors.
    EXPECT_TRUE(FindControl<QLabel>(desk, "labStatus")->text().isEmpty());
}

TEST_P(Desktop, AFailingReadKeepsItsListAndIsReportedOnceUntilARoundSucceeds)
{
    MessageRecorder messages;
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    auto *status = FindControl<QLabel>(desk, "labStatus");
    auto *alerts = ListOf<PucDataList>(desk, "pdlDataAlert");
    auto *cases = ListOf<PucDataList>(desk, "pdListStartCase");

    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("fail"), {}, QStringLiteral("提醒服务暂停。"));
    // Two failing rounds in a row, so that a message box in either of them would be recorded.
    Tick(desk);
    Tick(desk);
    EXPECT_EQ(alerts->DataCount(), 2);
    EXPECT_EQ(Caption(desk, "tabMsg", 0), QStringLiteral("消息提醒(2)"));
    EXPECT_TRUE(status->text().contains(QStringLiteral("提醒服务暂停。"))) << status->text().toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // The database gone: every read fails, every list keeps its rows and the alert failure stays shown.
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // Set before the connection is cut, so that the next read cannot simply connect again and
    // succeed.
    engine->SetReConnectInterval(-1);
    engine->DisConnect();
    // The alert read works in this round while the database reads fail. The status line must then
    // speak of the database and drop the text about the alerts.
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("success"), AlertAnswerXml());
    Tick(desk);
    // The two cases stay although their read failed: a list is replaced by an answer, not by an
    // error.
    EXPECT_EQ(cases->DataCount(), 2);
    EXPECT_EQ(Caption(desk, "tabStartCase", 0), QStringLiteral("进展卷宗(2)"));
    EXPECT_EQ(Caption(desk, "tabTask", 0), QStringLiteral("今日任务(2)"));
    EXPECT_FALSE(status->text().isEmpty());
    EXPECT_FALSE(status->text().contains(QStringLiteral("提醒服务暂停。")));
    EXPECT_TRUE(messages.shown.empty());

    // Back again: the next round clears the status line.
    engine->SetReConnectInterval(0);
    Tick(desk);
    EXPECT_TRUE(status->text().isEmpty()) << status->text().toStdString();
    EXPECT_EQ(cases->DataCount(), 2);
}

TEST_P(Desktop, ATickArrivingDuringARefreshStartsNoSecondRound)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    auto *alerts = ListOf<PucDataList>(desk, "pdlDataAlert");
    // Reloading the alerts happens in the middle of a round: a tick fired there finds the round running.
    qint32 inner = 0;
    // The handler runs inside the outer Tick, at the moment the alerts are reloaded. The counter
    // lets it tick just the first time; if a second round did start and reload, the handler would
    // otherwise call itself without end.
    QObject::connect(alerts, &PucDataList::DataItemChanged, [&] {
        if (inner++ == 0)
            Tick(desk);
    });
    // A new alert answer is needed, because an unchanged one reloads nothing and the handler would
    // not run.
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("success"), AlertRows({{Key(1), 1}}));
    // Drops the commands sent while opening, so that the lists below hold those of the ticks
    // alone.
    ClearSent();
    Tick(desk);
    EXPECT_EQ(inner, 1);
    // Two ticks but one read: the inner one returned without sending anything.
    EXPECT_EQ(SentNames(), QStringList{QStringLiteral("pm.getpmdata")});
    // The round ended: the next tick runs.
    Tick(desk);
    // The list was not cleared in between, so 2 means one more read. A round that left its running
    // mark behind would keep this at 1.
    EXPECT_EQ(SentNames().size(), 2);
}

// One action of the table: what the test does on the desktop, the answer to any question it asks,
// and what is sent.
struct ActionRow
{
    const char *name;
    std::function<void(frmDesktopMgmt *)> act;
    // Only the delete actions ask a question that this decides; the other rows leave it at Ok.
    MessageAnswer answer;
    // Command names sent and "name=value" options of the first, in order of the test (a subset).
    QStringList sent;
    // Compared with the first command sent. Options not named here may be present and are not
    // looked at.
    QStringList options;
    // The texts of the message boxes shown.
    QStringList messages;
    // The error the library answers the first command with; empty: it succeeds.
    QString refusal;
};

TEST_P(Desktop, ActionsSendTheirCommandsForTheRowActedOn)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    auto *today = ListOf<PucTaskList>(desk, "ptlTadayTask");
    auto *recent = ListOf<PucTaskList>(desk, "ptlSpaceTask");
    // Builds an action that behaves as if the user had chosen that entry in the list's menu.
    const auto menu = [&](PucTaskList *list, PTL_CONTEXT_MENU_ID_ENUM id, const QString &key,
                          PTL_TASK_DATATYPE_ENUM type) {
        // Captures by value, because the action runs later, when the helper's parameters are gone.
        // The row's content is read at that moment. An empty key stands for a click on no row, and
        // asking RowXml for it would be reported as a missing row.
        return [=](frmDesktopMgmt *) {
            Q_EMIT list->RowContextMenuClicked(id, key, type, key.isEmpty() ? QString() : RowXml(list, key));
        };
    };
    // The edit actions write here by reference, so it must be declared before the table and
    // outlive it.
    QString editError;
    const auto edit = [&](PucTaskList *list, const QString &key, PTL_TASK_DATATYPE_ENUM type, const QString &field,
                          const QString &value) {
        // The list's column is sent without a prefix, and the desktop adds the one for the kind of
        // row: "subject" of a task must arrive as "task_subject", "status" of an appointment as
        // "app_status".
        return [=, &editError](frmDesktopMgmt *) {
            PcuGeneralItems item;
            item.Add(field, value);
            QString xml;
            item.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
            // Preset, so that an untouched error text is not mistaken for success.
            editError = QStringLiteral("preset");
            Q_EMIT list->TaskDataChanged(key, type, xml, editError);
        };
    };
    // Compared to the letter, so the ten blanks after the question belong to the expected text.
    const QString deleteTask = QStringLiteral("确定要删除该项任务吗？") + QString(10, u' ');
    const QString guidOf = QStringLiteral("guid=");
    // All rows run on one desktop, one after the other. The commands are recorded and answered,
    // not carried out, so "pm.deltask" removes nothing and kTaskToday is still there for the rows
    // that follow.
    const std::vector<ActionRow> rows = {
        {"edit a task", menu(today, PTL_MENU_EDITTASK, kTaskToday, PTL_TYPE_TASK), MessageAnswer::Ok,
         {QStringLiteral("pm.edittask")}, {guidOf + kTaskToday}, {}, {}},
        {"edit an appointment", menu(today, PTL_MENU_EDITTASK, kAppToday, PTL_TYPE_APP), MessageAnswer::Ok,
         {QStringLiteral("pm.editapp")}, {guidOf + kAppToday}, {}, {}},
        {"view a task", menu(recent, PTL_MENU_VIEWTASK, kTaskNoStart, PTL_TYPE_TASK), MessageAnswer::Ok,
         {QStringLiteral("pm.viewtask")}, {guidOf + kTaskNoStart}, {}, {}},
        {"view an appointment", menu(today, PTL_MENU_VIEWTASK, kAppToday, PTL_TYPE_APP), MessageAnswer::Ok,
         {QStringLiteral("pm.viewapp")}, {guidOf + kAppToday}, {}, {}},
        {"delete a task", menu(today, PTL_MENU_DELETETASK, kTaskToday, PTL_TYPE_TASK), MessageAnswer::Yes,
         {QStringLiteral("pm.deltask")}, {guidOf + kTaskToday}, {deleteTask}, {}},
        {"delete an appointment", menu(today, PTL_MENU_DELETETASK, kAppToday, PTL_TYPE_APP), MessageAnswer::Yes,
         {QStringLiteral("pm.delapp")}, {guidOf + kAppToday}, {deleteTask}, {}},
        {"delete answered No", menu(today, PTL_MENU_DELETETASK, kTaskToday, PTL_TYPE_TASK), MessageAnswer::No, {}, {},
         {deleteTask}, {}},
        {"open the task's case", menu(today, PTL_MENU_OPENCASE, kTaskToday, PTL_TYPE_TASK), MessageAnswer::Ok,
         {QStringLiteral("case.openbyguid")}, {guidOf + kCaseLed}, {}, {}},
        // The case library refuses the empty GUID, and the desktop shows its answer.
        {"open the case of a task without one", menu(recent, PTL_MENU_OPENCASE, kTaskNoStart, PTL_TYPE_TASK),
         MessageAnswer::Ok, {QStringLiteral("case.openbyguid")}, {guidOf}, {QStringLiteral("卷宗内部编码没有指定。")},
         QStringLiteral("卷宗内部编码没有指定。")},
        {"view the task's client", menu(today, PTL_MENU_VIEWCONTACT, kTaskToday, PTL_TYPE_TASK), MessageAnswer::Ok,
         {QStringLiteral("con.view")}, {guidOf + kCustomer}, {}, {}},
        {"view modes are the list's own", menu(today, PTL_MENU_VIEWMODE_NOGROUP, kTaskToday, PTL_TYPE_TASK),
         MessageAnswer::Ok, {}, {}, {}, {}},
        {"new task preset", menu(today, PTL_MENU_NEWTASK, {}, PTL_TYPE_UNKNOWN), MessageAnswer::Ok,
         {QStringLiteral("pm.newtask")},
         {QStringLiteral("task_from_time=") + pelk::conv::dateText(Today()),
          QStringLiteral("task_to_time=1899-12-30 00:00:00")},
         {}, {}},
        {"subject changed in place",
         edit(today, kTaskToday, PTL_TYPE_TASK, QStringLiteral("subject"), QStringLiteral("新主题")),
         MessageAnswer::Ok, {QStringLiteral("pm.updatetaskdata")},
         {guidOf + kTaskToday, QStringLiteral("data=<row><col name=\"task_subject\" value=\"新主题\"/></row>")}, {}, {}},
        {"appointment status changed in place",
         edit(today, kAppToday, PTL_TYPE_APP, QStringLiteral("status"), QStringLiteral("1")),
         MessageAnswer::Ok, {QStringLiteral("pm.updateappdata")},
         {guidOf + kAppToday, QStringLiteral("data=<row><col name=\"app_status\" value=\"1\"/></row>")}, {}, {}},
        {"password click",
         [](frmDesktopMgmt *d) { QTest::mouseClick(FindControl<QLabel>(d, "labName"), Qt::LeftButton); },
         MessageAnswer::Ok, {QStringLiteral("ui.changepsw")}, {}, {}, {}},
        {"case list double click",
         [](frmDesktopMgmt *d) {
             auto *list = FindControl<PucDataList>(d, "pdListStartCase");
             // The signal hands over the key, the row's content and the column clicked. The
             // desktop opens the case by the key.
             Q_EMIT list->RowDblClick(kCaseCreated, RowXml(list, kCaseCreated), QStringLiteral("case_name"));
         },
         MessageAnswer::Ok, {QStringLiteral("case.openbyguid")}, {guidOf + kCaseCreated}, {}, {}},
        {"alert double click",
         [](frmDesktopMgmt *d) {
             // The alert command carries columns of the row, such as alert_type and event_desc, so
             // the signal needs the real row and not just its key.
             auto *list = FindControl<PucDataList>(d, "pdlDataAlert");
             Q_EMIT list->RowDblClick(kAlertApp, RowXml(list, kAlertApp), QStringLiteral("event_desc"));
         },
         MessageAnswer::Ok, {QStringLiteral("pm.getpmalertitem")},
         {QStringLiteral("_guid_=") + kAlertApp, QStringLiteral("alert_type=3"),
          QStringLiteral("event_desc=与委托人会谈")},
         {}, {}},
    };
    // Makes the recording library answer the password command as well; otherwise the click on the
    // user's name would not be recorded.
    DesktopLib()->setProperty("claim", QStringLiteral("ui.changepsw"));
    for (const ActionRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Lays down the refusal before the action. It stays in force until it is replaced, which
        // is why the end of the loop puts the success back: "case.openbyguid" is sent again by a
        // later row.
        if (!row.refusal.isEmpty())
            Answer(row.sent.value(0), QStringLiteral("fail"), {}, row.refusal);
        MessageRecorder messages(row.answer);
        // Cleared right before the action, so that index 0 is the action's first command.
        ClearSent();
        row.act(desk);
        EXPECT_EQ(SentNames(), row.sent);
        for (const QString &option : row.options) {
            // Split at the first "=" only, because the value may contain more of them.
            // "data=<row><col name=..." gives the option "data" and keeps the rest whole, and
            // "guid=" expects an empty value.
            const qsizetype eq = option.indexOf(u'=');
            EXPECT_EQ(SentOption(0, option.left(eq)), option.mid(eq + 1)) << option.toStdString();
        }
        // The whole list is compared, so a box that the row does not name fails it.
        EXPECT_EQ(messages.texts(), row.messages);
        if (!row.refusal.isEmpty())
            Answer(row.sent.value(0), QStringLiteral("success"));
    }
    // Each in-place edit presets the text again, so this is what the last one, the appointment's
    // status, left behind.
    EXPECT_TRUE(editError.isEmpty()) << editError.toStdString();
}

TEST_P(Desktop, InPlaceChangesReportTheirErrorsToTheListOnly)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    auto *today = ListOf<PucTaskList>(desk, "ptlTadayTask");
    MessageRecorder messages;
    // The error travels through the signal's reference parameter. This works because the desktop's
    // handler runs within the emit and has filled it when the emit returns.
    const auto change = [&](PTL_TASK_DATATYPE_ENUM type) {
        QString error = QStringLiteral("preset");
        Q_EMIT today->TaskDataChanged(kTaskToday, type, QStringLiteral("<row><col name='priority' value='10'/></row>"),
                                      error);
        return error;
    };
    ClearSent();
    // Without a known type there is no command to choose, so the change is refused before anything
    // is sent.
    EXPECT_EQ(change(PTL_TYPE_UNKNOWN), QStringLiteral("数据类型错误。"));
    EXPECT_TRUE(SentNames().isEmpty());

    Answer(QStringLiteral("pm.updatetaskdata"), QStringLiteral("fail"), {}, QStringLiteral("任务已被他人修改。"));
    EXPECT_TRUE(change(PTL_TYPE_TASK).contains(QStringLiteral("任务已被他人修改。")));
    EXPECT_EQ(SentNames(), QStringList{QStringLiteral("pm.updatetaskdata")});
    // The content is read and written anew, not passed through: "priority" becomes
    // "task_priority", and the single quotes come out as double ones.
    EXPECT_EQ(SentOption(0, QStringLiteral("data")),
              QStringLiteral("<row><col name=\"task_priority\" value=\"10\"/></row>"));
    // The list gets the error through its parameter, so a box from the desktop would report it
    // twice.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(Desktop, NewTaskSelectsTheSavedTaskAndACancelSelectsNothing)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    auto *today = ListOf<PucTaskList>(desk, "ptlTadayTask");
    // The focus starts on another row than the one the saved task names, so that both outcomes
    // below can be told apart.
    ASSERT_TRUE(today->SelectDataItem(kAppToday));
    // A cancelled new task is neither a success with a row nor an error, and the focus must stay
    // where it was.
    Answer(QStringLiteral("pm.newtask"), QStringLiteral("cancel"));
    Q_EMIT today->RowContextMenuClicked(PTL_MENU_NEWTASK, {}, PTL_TYPE_UNKNOWN, {});
    EXPECT_EQ(Focused(today), kAppToday);

    // The library's answer is a row, and its "_guid_" tells the desktop what to select. It names a
    // task the list already holds, so no new database row is needed.
    PcuGeneralItems saved;
    saved.Add(QStringLiteral("_guid_"), kTaskToday);
    QString row;
    saved.Save(row, QStringLiteral("row"), QStringLiteral("col"));
    Answer(QStringLiteral("pm.newtask"), QStringLiteral("success"), row);
    Q_EMIT today->RowContextMenuClicked(PTL_MENU_NEWTASK, {}, PTL_TYPE_UNKNOWN, {});
    EXPECT_EQ(Focused(today), kTaskToday);
}

TEST_P(Desktop, AlertMenuActsOnTheClickedRowNotTheFocusedOne)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    desk->resize(900, 600);
    desk->show();
    auto *alerts = ListOf<PucDataList>(desk, "pdlDataAlert");
    PucListView *grid = alerts->DataListControl();
    // Right-clicks at a point of the grid; the menu's items are written down and the one named chosen.
    QStringList offered;
    QString defaultItem;
    // Opens the menu at the point, writes down its entries and chooses one. The lists are emptied
    // first, so that "no menu" shows as an empty list and not as the entries of the call before.
    const auto rightClick = [&](const QPoint &at, const QString &choose) {
        offered.clear();
        defaultItem.clear();
        // Started before the menu is asked for, because the menu blocks until it closes; the timer
        // fires inside the menu's own loop.
        QTimer::singleShot(0, [&, choose] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // No popup means that the click opened no menu, which the last check of this test
            // relies on.
            if (!menu)
                return;
            // A separator is an action with an empty text, which is why the expected entries have
            // an empty string in the middle.
            for (QAction *action : menu->actions())
                offered << action->text();
            defaultItem = menu->defaultAction() ? menu->defaultAction()->text() : QString();
            for (QAction *action : menu->actions()) {
                if (action->text() == choose)
                    menu->setActiveAction(action);
            }
            // Return triggers the active entry and closes the menu, which lets the blocked emit
            // below go on.
            QTest::keyClick(menu, Qt::Key_Return);
        });
        Q_EMIT grid->customContextMenuRequested(at);
        // Without a menu no event loop has run yet, so the timer is still waiting. It must fire
        // here and not in a later menu.
        QCoreApplication::processEvents();
    };
    const auto rowPoint = [&](const QString &key) {
        const qint32 subject = alerts->GetReportControlColItemIndex(QStringLiteral("event_desc"));
        // The centre of the row's description cell, found by key, so the place is right however
        // the alerts are sorted.
        return grid->visualRect(grid->ViewIndex(alerts->GetReportRecordByKeyValue(key), subject)).center();
    };
    // The focus is on one alert and the click goes to the other. A menu that used the focused row
    // would send kAlertTask.
    ASSERT_TRUE(alerts->SelectDataItem(kAlertTask));

    ClearSent();
    rightClick(rowPoint(kAlertApp), QStringLiteral("打开(&O)"));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("打开(&O)"), QString(), QStringLiteral("删除(&D)")}));
    EXPECT_EQ(defaultItem, QStringLiteral("打开(&O)"));
    EXPECT_EQ(SentNames(), QStringList{QStringLiteral("pm.getpmalertitem")});
    EXPECT_EQ(SentOption(0, QStringLiteral("_guid_")), kAlertApp);

    // The question ends in twenty blanks and a line break, and the comparison includes them.
    const QString question = QStringLiteral("确定删除该提醒吗？") + QString(20, u' ') + QStringLiteral("\r\n");
    {
        MessageRecorder no(MessageAnswer::No);
        ClearSent();
        rightClick(rowPoint(kAlertTask), QStringLiteral("删除(&D)"));
        EXPECT_TRUE(SentNames().isEmpty());
        // Stops here if no box or more than one was shown, because the next lines read the first
        // entry.
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, question);
        EXPECT_EQ(no.shown[0].title, QStringLiteral("警告"));
        EXPECT_EQ(no.shown[0].defaultButton, 2);
    }
    {
        MessageRecorder yes(MessageAnswer::Yes);
        // Set again, because the clicks before may have moved the focus; the clicked row and the
        // focused one must differ for the check to mean anything.
        ASSERT_TRUE(alerts->SelectDataItem(kAlertTask));
        ClearSent();
        rightClick(rowPoint(kAlertApp), QStringLiteral("删除(&D)"));
        // Deleting an alert is sent as an update that sets its status to 2, not as a delete
        // command.
        EXPECT_EQ(SentNames(), QStringList{QStringLiteral("pm.updatealertdata")});
        EXPECT_EQ(SentOption(0, QStringLiteral("guid")), kAlertApp);
        EXPECT_EQ(SentOption(0, QStringLiteral("alert_status")), QStringLiteral("2"));
        EXPECT_TRUE(SentCommands().value(0).contains(QStringLiteral("type=\"data\"")))
            << SentCommands().value(0).toStdString();
        // The alert leaves with the next refresh, not at once.
        EXPECT_TRUE(Has(alerts, kAlertApp));
    }

    // Below the rows: no menu.
    ClearSent();
    // Five pixels above the lower edge. The seeded desktop has two alerts, so at this window size
    // the point lies below both rows.
    rightClick(QPoint(20, grid->viewport()->height() - 5), QStringLiteral("打开(&O)"));
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(SentNames().isEmpty());
}

TEST_P(Desktop, PortraitChosenAsJpegIsStoredAsHandBmpAndShownNowAndAfterARestart)
{
    const QString photo = dir.path() + QStringLiteral("/photo.jpg");
    // One plain colour, so that the stored portrait can be recognised by a single pixel later.
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    ASSERT_TRUE(red.save(photo, "JPG"));
    MessageRecorder messages;
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    auto *portrait = FindControl<QLabel>(desk, "imgPortrait");
    const QString stored = UserFolder() + QStringLiteral("hand.bmp");
    // The user's documents, where the dialog first opens.
    const pelk::test::OwnHome home;
    const QString documents = home.documents();
    ASSERT_TRUE(QFileInfo(documents).isDir());
    QStringList shownIn;

    // Cancelling changes nothing and says nothing.
    WhenShown("cmdlgDesk", [&shownIn](QDialog *dialog) {
        shownIn << qobject_cast<QFileDialog *>(dialog)->directory().absolutePath();
        dialog->reject();
    });
    QTest::mouseClick(portrait, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(stored));
    // Open sets no skin, so there is no "head" picture either, and an empty label shows that
    // nothing was chosen.
    EXPECT_TRUE(portrait->pixmap().isNull());
    EXPECT_TRUE(messages.shown.empty());
    // A cancelled dialog is still kept as the last error, though no box tells the user.
    EXPECT_EQ(desk->GetLastError(), QStringLiteral("已选择取消。(ERR#: 32755)"));

    WhenShown("cmdlgDesk", [photo](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        EXPECT_EQ(files->windowTitle(), QStringLiteral("选择头像"));
        // The file name box has the focus, so the file is typed as a user would.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // The dialog must be closed on this path as well, or the click that opened it would not
        // return and the test would hang.
        if (!name) {
            ADD_FAILURE() << "no file name box";
            dialog->reject();
            return;
        }
        name->setText(photo);
        dialog->accept();
    });
    QTest::mouseClick(portrait, Qt::LeftButton);
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // FF D8 are the first two bytes of a JPEG file. The chosen file is stored as it is under the
    // name hand.bmp and not converted, so whoever reads it must go by the content and not by the
    // ending. The length is given because the text is meant as two raw bytes.
    EXPECT_TRUE(file.read(2) == QByteArray("\xFF\xD8", 2));
    // Looks at the middle pixel with some tolerance: JPEG loses a little and the picture may be
    // scaled, so 220, 20, 20 need not come back exactly.
    const auto isRed = [](const QPixmap &picture) {
        const QColor pixel = picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2);
        return pixel.red() > 180 && pixel.green() < 70 && pixel.blue() < 70;
    };
    ASSERT_FALSE(portrait->pixmap().isNull());
    EXPECT_TRUE(isRed(portrait->pixmap()));
    // The next choice starts where the last one was made.
    WhenShown("cmdlgDesk", [&shownIn](QDialog *dialog) {
        shownIn << qobject_cast<QFileDialog *>(dialog)->directory().absolutePath();
        dialog->reject();
    });
    QTest::mouseClick(portrait, Qt::LeftButton);
    // The two cancelled dialogs wrote their folders down, the accepted one between them did not:
    // first the documents, then the photo's folder.
    EXPECT_EQ(shownIn, (QStringList{documents, QFileInfo(photo).absolutePath()}));
    EXPECT_TRUE(isRed(portrait->pixmap()));

    // The next desktop shows it, and the skin's "head" picture does not replace it.
    desk->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    desk = Open();
    ASSERT_NE(desk, nullptr);
    DefaultSkin skin;
    // The skin is applied after the portrait was loaded, the order in which its "head" picture
    // could overwrite it.
    desk->SetSkin(&skin.skin);
    portrait = FindControl<QLabel>(desk, "imgPortrait");
    ASSERT_FALSE(portrait->pixmap().isNull());
    EXPECT_TRUE(isRed(portrait->pixmap()));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(Desktop, ClosingEndsTheProcessAndTheNextCommandOpensANewDesktop)
{
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    // Turns null when the window is destroyed; the plain pointer could not show that.
    const QPointer<frmDesktopMgmt> first(desk);
    desk->close();
    // Closing only posts the deletion, so it is delivered here before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ClearSent();
    frmDesktopMgmt *second = Open();
    ASSERT_NE(second, nullptr);
    // The initialising command is sent again, which shows a desktop loaded from the start and not
    // the old one shown once more.
    EXPECT_TRUE(SentNames().contains(QStringLiteral("pm.initpm")));
}

TEST_P(Desktop, ShowsTheSeededDesktopOffscreen)
{
    SetCaseHistory({kCaseLed, kCaseClosed});
    frmDesktopMgmt *desk = Open();
    ASSERT_NE(desk, nullptr);
    DefaultSkin skin;
    desk->SetSkin(&skin.skin);
    desk->resize(1000, 620);
    desk->show();
    QCoreApplication::processEvents();
    const QImage shot = desk->grab().toImage();
    // The grabbed picture is in device pixels, so the expected size is scaled by the screen's
    // ratio.
    ASSERT_EQ(shot.size(), QSize(1000, 620) * desk->devicePixelRatio());
    // The tab captions are drawn in the Chinese face, not as boxes: the strip is wider than empty tabs.
    auto *tasks = FindControl<QTabWidget>(desk, "tabTask");
    EXPECT_GT(tasks->tabBar()->tabRect(0).width(), 60);
    GrabForReview(desk, isSqlite() ? QStringLiteral("desktop-sqlite") : QStringLiteral("desktop-pg"));
}

// The main window's area holds the desktop maximised, whether the user opens it at the first log-on
// or the saved window state reopens it after a restart, while the new main window is still hidden.
TEST_P(DesktopWithoutPM, OpensMaximisedInTheMainAreaAtTheFirstLogOnAndAfterARestart)
{
    SetCaseHistory({kCaseLed});
    const QSize screen(1024, 768);
    // Inside the main window the desktop is the content of a sub-window and not a top-level
    // window, so it is searched for in the area's frames. Null means that no desktop is open
    // there.
    const auto desktopFrame = [](mdiMain &window) -> QMdiSubWindow * {
        auto *area = window.findChild<QMdiArea *>(QStringLiteral("mdiArea"));
        if (!area)
            return nullptr;
        for (QMdiSubWindow *frame : area->subWindowList()) {
            if (qobject_cast<frmDesktopMgmt *>(frame->widget()))
                return frame;
        }
        return nullptr;
    };
    const auto expectFillsTheArea = [](mdiMain &window, QMdiSubWindow *frame, const QString &sShot) {
        // Leaves this helper only; the test goes on with its cleaning up.
        ASSERT_NE(frame, nullptr);
        QCoreApplication::processEvents();
        auto *area = window.findChild<QMdiArea *>(QStringLiteral("mdiArea"));
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_TRUE(frame->isVisible());
        // Compared with the viewport, since that is the part of the area in which the sub-windows
        // lie.
        EXPECT_EQ(frame->size(), area->viewport()->size());
        auto *desk = qobject_cast<frmDesktopMgmt *>(frame->widget());
        EXPECT_GE(desk->width(), 500);
        EXPECT_GE(desk->height(), 400);
        // Every list strip lies inside the shown desktop, none cut off or collapsed.
        for (const char *name : {"tabTask", "tabMsg", "tabStartCase"}) {
            auto *strip = FindControl<QTabWidget>(desk, name);
            EXPECT_TRUE(strip->isVisible()) << name;
            EXPECT_GE(strip->height(), 100) << name;
            // The strips may sit deeper than directly in the desktop, so their corner is first
            // translated into the desktop's coordinates.
            EXPECT_TRUE(desk->rect().contains(QRect(strip->mapTo(desk, QPoint(0, 0)), strip->size()))) << name;
        }
        const QImage shot = window.grab().toImage();
        EXPECT_EQ(shot.size(), window.size() * window.devicePixelRatio());
        GrabForReview(&window, sShot);
    };

    QString saved;
    {
        // The first log-on: nothing saved, nothing reopened; the user opens the desktop.
        mdiMain first;
        // The host must know its main window before the desktop is opened, so that the desktop
        // goes into that window's area.
        host->SetHostMainForm(&first);
        ASSERT_TRUE(first.InitializeUI(host.get())) << first.GetLastError().toStdString();
        first.DisableQueryUnload(true);
        // An empty state is accepted as "nothing saved" and must not open a desktop by itself.
        EXPECT_TRUE(first.SetUIStatus(QString(), false));
        EXPECT_EQ(desktopFrame(first), nullptr);
        first.resize(screen);
        // Here the main window is visible before the desktop opens; the second half of the test
        // does it the other way round.
        first.show();
        ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("desktop.mgmt")))) << host->GetLastError().toStdString();
        expectFillsTheArea(first, desktopFrame(first), isSqlite() ? QStringLiteral("desktop-first-logon-sqlite")
                                                                   : QStringLiteral("desktop-first-logon-pg"));
        // The log-off closes the windows and keeps the window state.
        ASSERT_TRUE(first.CloseAllChildForms());
        ASSERT_TRUE(first.GetUIStatus(saved, false, true)) << first.GetLastError().toStdString();
        // The main window is destroyed at the end of this block, so the host must let go of its
        // pointer before that.
        host->SetHostMainForm(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PcuGeneralItems state;
    ASSERT_TRUE(state.Parse(saved)) << saved.toStdString();
    // The saved state keeps this as the text "True", and the restart below depends on it.
    ASSERT_EQ(state.GetItemValueByName(QStringLiteral("opendesk")), QStringLiteral("True"));

    // The restart: a new main window applies the saved state while it is not shown yet, as the log-on
    // does, and shows itself afterwards.
    mdiMain second;
    host->SetHostMainForm(&second);
    ASSERT_TRUE(second.InitializeUI(host.get())) << second.GetLastError().toStdString();
    second.DisableQueryUnload(true);
    // Applied before resize and show, so the desktop is created in an area that has neither its
    // final size nor a visible window. It must still end up maximised and fill the area once the
    // window appears.
    ASSERT_TRUE(second.SetUIStatus(saved, false)) << second.GetLastError().toStdString();
    second.resize(screen);
    second.show();
    expectFillsTheArea(second, desktopFrame(second),
                       isSqlite() ? QStringLiteral("desktop-restart-sqlite") : QStringLiteral("desktop-restart-pg"));
    // Closes the desktop and releases the main window while both still exist; the window itself
    // goes at the end of the test, before TearDown runs.
    EXPECT_TRUE(second.CloseAllChildForms());
    host->SetHostMainForm(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Parameterised tests belong to the fixture they name. The derived fixtures do not run the tests
// of Desktop again, and each needs its own line here to run on both backends.
INSTANTIATE_TEST_SUITE_P(Backends, Desktop, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
INSTANTIATE_TEST_SUITE_P(Backends, DesktopWithoutPM, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
INSTANTIATE_TEST_SUITE_P(Backends, DesktopInitFails, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
INSTANTIATE_TEST_SUITE_P(Backends, DesktopInitRefused, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
