// SPDX-License-Identifier: GPL-3.0-or-later
// The case window opened by "case.opencasebyguid" on a seeded firm database, both backends, with the
// real rights and the installed definitions: opening under the view rights, fetching and refreshing
// the tabs, the routing of the data-change events, the action check, the close and discard
// prompts and the names others typed shown as typed. Most tests drive the frame with recording pages; the opening and the nested reload use
// the window's own pages.
#include "CaseItemTestSupport.h"
#include "HostTestSupport.h"

#include "PucDataList.h"

#include "PdaeDbAccessEngine.h"
#include "PdsDatabaseFault.h"
#include "UpgradeUnderWay.h"

#include "DbConnection.h"
#include "DbStatement.h"
#include "FirmDatabase.h"
#include "DbRecordset.h"

#include "PelkMessage.h"

#include "PlainTextCheck.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

const QString kRefused = QStringLiteral("抱歉，您没有打开这个卷宗的权限。请与其主办律师联系。");
const QString kFuncLib = QStringLiteral(PELK_SOURCE_DIR "/host/tests/funclib/");
const QString kContact = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000C1}");

class CaseItemDb : public CaseItemOnFirmDatabase
{
protected:
    // A contact of the case.
    void AddContact(const QString &sContact, const QString &sCase = kCase)
    {
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, company_flag, create_emp_guid) "
                               "VALUES ($1, '周某', 0, $2)"),
                {sContact, kLead});
        execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '周某', 44)"),
                {sCase, sContact});
    }
};

QStringList loads(const QStringList &cLog)
{
    QStringList found;
    for (const QString &entry : cLog) {
        if (entry.startsWith(u"load"))
            found << entry;
    }
    return found;
}

// Whether a list of the window shows the text in one of its cells.
bool listed(const QWidget *cWindow, const QString &sText)
{
    for (const QAbstractItemView *view : cWindow->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (model->index(row, column).data(Qt::DisplayRole).toString() == sText)
                    return true;
            }
        }
    }
    return false;
}

// The texts of the window that carry the markup but are laid out as a page: labels and tool tips.
QStringList readAsMarkup(const QWidget *cWindow, const QString &sMarkup)
{
    QStringList found;
    for (const QWidget *widget : cWindow->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(widget);
            label && label->text().contains(sMarkup) && !ReadText(label).contains(sMarkup))
            found << widget->objectName() + QStringLiteral(": ") + label->text();
        if (widget->toolTip().contains(sMarkup) && !ReadToolTip(widget->toolTip()).contains(sMarkup))
            found << widget->objectName() + QStringLiteral(" (tip): ") + widget->toolTip();
    }
    return found;
}

} // namespace

// A case's and its contact's names are what others typed: the window shows them as typed, in its
// text fields and lists, and draws no picture a tag in them names.
TEST_P(CaseItemDb, TheCasesAndItsContactsNamesShowAsTypedAndDrawNoPicture)
{
    const PictureBait bait;
    ASSERT_FALSE(bait.markup().isEmpty());
    const QString caseName = bait.markup() + QStringLiteral("张三诉李四合同纠纷");
    const QString contactName = bait.markup() + QStringLiteral("周某");
    AddContact(kContact);
    execute(QStringLiteral("UPDATE d_case SET case_name = $1 WHERE _guid_ = $2"), {caseName, kCase});
    execute(QStringLiteral("UPDATE d_contact SET display_name = $1 WHERE _guid_ = $2"), {contactName, kContact});
    execute(QStringLiteral("UPDATE d_case_contact SET display_name = $1 WHERE contact_guid = $2"), {contactName, kContact});
    useOwnPages = true;
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CaseName(), caseName);
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("txtCaseName"))->text(), caseName);
    EXPECT_EQ(readAsMarkup(window, bait.markup()), QStringList());
    EXPECT_FALSE(PictureBait::DrawnOn(window->grab().toImage()));

    window->TabStrip()->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_TRUE(window->TabLoaded(2));
    EXPECT_TRUE(listed(window, contactName));
    EXPECT_EQ(readAsMarkup(window, bait.markup()), QStringList());
    EXPECT_FALSE(PictureBait::DrawnOn(window->grab().toImage()));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(CaseItemDb, OpensWithEveryRightAndTheGeneralTabEditable)
{
    useOwnPages = true;
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("2024-0001"));
    EXPECT_EQ(window->CaseID(), QStringLiteral("2024-0001"));
    EXPECT_EQ(window->CaseName(), QStringLiteral("张三诉李四合同纠纷"));
    EXPECT_TRUE(window->GeneralEditRight());
    for (qint32 tab = 1; tab <= 6; ++tab)
        EXPECT_EQ(window->TabLoaded(tab), tab <= 2) << tab;
    EXPECT_TRUE(window->findChild<QPushButton *>(QStringLiteral("cmdCaseSave"))->isEnabled());
    // The contacts' page is made when its tab is first shown.
    EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("cmdAddContact")), nullptr);
    window->TabStrip()->setCurrentIndex(1);
    ASSERT_NE(window->findChild<QPushButton *>(QStringLiteral("cmdAddContact")), nullptr);
    EXPECT_TRUE(window->findChild<QPushButton *>(QStringLiteral("cmdAddContact"))->isEnabled());
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("txtCaseIDLabel"))->text(), QStringLiteral("2024-0001"));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// The recent-case list is told after the window's first paint, under the name the window loaded; a
// window closed before it painted tells it all the same.
TEST_P(CaseItemDb, TheRecentCaseListHoldsTheCaseOnceTheOpenHasReturnedAndEventsRan)
{
    struct Row
    {
        const char *name;
        bool closeAtOnce;
    };
    const Row rows[] = {{"painted", false}, {"closed before its first paint", true}};
    useOwnPages = true;
    const auto recent = [this](const char *sName) {
        return option.GetOption(QString::fromLatin1(sName), QStringLiteral("user_log"), QStringLiteral("case"));
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("ui.removerecentopencase"),
                                                  {QStringLiteral("guid=") + kCase})));
        ASSERT_EQ(OpenCase(kCase), QString());
        ASSERT_NE(Window(), nullptr);
        // The open returns before the list is told.
        EXPECT_NE(recent("case1"), kCase);
        if (row.closeAtOnce)
            delete Window();
        for (int round = 0; round < 10 && recent("case1") != kCase; ++round)
            QApplication::processEvents();
        EXPECT_EQ(recent("case1"), kCase);
        EXPECT_EQ(recent("name1"), QStringLiteral("张三诉李四合同纠纷"));
        delete Window();
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// A case window on its own, with no MDI area to size it, is laid out at the size it opens at.
TEST_P(CaseItemDb, AWindowOnItsOwnOpensAtItsSize)
{
    useOwnPages = true;
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isWindow());
    EXPECT_EQ(window->size(), QSize(1280, 800));
    // Its tabs span it before any event ran, and so does the general page laid out in them.
    EXPECT_GT(window->TabStrip()->width(), 1200);
    QWidget *general = window->TabPage(1);
    ASSERT_NE(general->layout(), nullptr);
    EXPECT_TRUE(general->layout()->isEnabled());
    EXPECT_GT(general->findChild<QWidget *>(QStringLiteral("fraGeneral"))->width(), 1200);
    EXPECT_GT(general->findChild<QWidget *>(QStringLiteral("fraStatus"))->width(), 300);
}

TEST_P(CaseItemDb, OnlyTheReferenceRightOpensTheCaseWithoutChanging)
{
    useOwnPages = true;
    LogOn(kShareeUser, kSharee);
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    ASSERT_NE(window, nullptr);
    // The general tab is read anyway; the contacts are not shared.
    EXPECT_TRUE(window->TabLoaded(1));
    EXPECT_TRUE(window->TabLoaded(2));
    EXPECT_FALSE(window->TabViewRight(2));
    EXPECT_FALSE(window->GeneralEditRight());
    EXPECT_FALSE(window->findChild<QPushButton *>(QStringLiteral("cmdCaseSave"))->isEnabled());
    window->TabStrip()->setCurrentIndex(1);
    ASSERT_NE(window->findChild<QPushButton *>(QStringLiteral("cmdAddContact")), nullptr);
    EXPECT_FALSE(window->findChild<QPushButton *>(QStringLiteral("cmdAddContact"))->isEnabled());
    window->TabStrip()->setCurrentIndex(5);
    EXPECT_TRUE(window->TabViewRight(6));
    EXPECT_TRUE(window->findChild<QPushButton *>(QStringLiteral("cmdAddMaterialPush"))->isEnabled());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(CaseItemDb, WithoutAnyRightNoWindowOpens)
{
    LogOn(kStrangerUser, kStranger);
    EXPECT_EQ(OpenCase(kCase), kRefused);
    EXPECT_TRUE(made.empty());
}

TEST_P(CaseItemDb, AFailingContactsReadShowsTwoBoxesAndOpensNothing)
{
    useOwnPages = true;
    UseDefinitions(kFuncLib + QStringLiteral("caseitem_contactlist_fails.xml"));
    EXPECT_EQ(OpenCase(kCase), QStringLiteral("读取卷宗数据出错。"));
    ASSERT_EQ(messages.shown.size(), 2u) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("读取卷宗数据时发生下面错误：\r\n\r\n")));
    EXPECT_GT(messages.shown[0].text.size(), QStringLiteral("读取卷宗数据时发生下面错误：\r\n\r\n").size());
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("数据库错误"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("读取卷宗数据出错。"));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("打开卷宗"));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].isNull());
}

// The server goes away between the view right and the window's reads: one box, the outage's plain
// sentence, and no window.
TEST_P(CaseItemDb, AnOutageWhileOpeningShowsOneBoxWithThePlainSentence)
{
    useOwnPages = true;
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    onWindowMade = [engine] {
        engine->SetReConnectInterval(-1);
        engine->DisConnect();
    };
    EXPECT_FALSE(OpenCase(kCase).isEmpty());
    engine->SetReConnectInterval(30);
    EXPECT_EQ(messages.texts(), QStringList{pelk::lostConnectionText()});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].isNull());
}

// An upgrade takes the firm database's views away and makes them again, and may rename a table: a
// case opened meanwhile tells the upgrade once, in the user's words, never a right refused nor a
// plain failed read.
TEST_P(CaseItemDb, ACaseOpenedDuringAnUpgradeTellsTheUpgrade)
{
    useOwnPages = true;
    PdsDatabaseFault::TellSchemaChanges(*host->GetPDAEngine(), database().connectionString());
    const UpgradeUnderWay upgrade(database().connectionString());
    QStringList views;
    {
        auto rs = conn.execute(isSqlite() ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")
                                          : QStringLiteral("SELECT viewname FROM pg_views WHERE schemaname = current_schema()"));
        for (; !rs->atEnd(); rs->moveNext())
            views << rs->field(0).value().toString();
    }
    ASSERT_FALSE(views.isEmpty());
    struct Case
    {
        const char *what;
        bool rightsTableAway; // else the views go once the window is made
        bool windowMade;
    };
    const Case cases[] = {
        {"a table of the rights is away", true, false},
        {"the views go while the window reads", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        made.clear();
        if (c.rightsTableAway) {
            execute(QStringLiteral("ALTER TABLE s_case_res_cover RENAME TO s_case_res_cover_old"));
        } else {
            onWindowMade = [&] {
                for (const QString &view : views)
                    execute(QStringLiteral("DROP VIEW IF EXISTS ") + view +
                            (isSqlite() ? QString() : QStringLiteral(" CASCADE")));
            };
        }
        const QString answer = OpenCase(kCase);
        onWindowMade = {};
        if (c.rightsTableAway)
            execute(QStringLiteral("ALTER TABLE s_case_res_cover_old RENAME TO s_case_res_cover"));
        // What the user reads: the window's one box, or the command's answer when no window was made.
        QStringList told = messages.texts();
        if (!c.windowMade)
            told << answer;
        ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_TRUE(told[0].contains(upgrade.lead())) << told[0].toStdString();
        EXPECT_FALSE(answer.isEmpty());
        EXPECT_FALSE(told[0].contains(kRefused)) << told[0].toStdString();
        EXPECT_FALSE(answer.contains(kRefused)) << answer.toStdString();
        ASSERT_EQ(made.size(), c.windowMade ? 1u : 0u);
        if (c.windowMade) {
            EXPECT_TRUE(made[0].isNull());
        }
    }
}

TEST_P(CaseItemDb, ASecondRequestFindsTheOpenWindowAndReadsNothing)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    log.clear();
    ASSERT_EQ(OpenCase(kCase), QString());
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(log.isEmpty()) << log.join(u'|').toStdString();
}

TEST_P(CaseItemDb, ReadOnlyDisablesEveryTabAndMarksTheCaption)
{
    ASSERT_EQ(OpenCase(kCase, true), QString());
    frmCHLCaseItem *window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("2024-0001 （只读）"));
    for (qint32 tab = 1; tab <= 6; ++tab) {
        window->TabStrip()->setCurrentIndex(tab - 1);
        EXPECT_FALSE(Page(tab)->buttonsEnabled) << tab;
    }
}

// The contacts are read with the case and given to their page when it is made, with no read of its own.
TEST_P(CaseItemDb, TabsThreeToSixLoadAtTheirFirstSelectionOnly)
{
    AddContact(kContact);
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    EXPECT_EQ(loads(log), QStringList{QStringLiteral("load 1")});
    EXPECT_TRUE(window->TabLoaded(2));
    log.clear();
    UseDefinitions(kFuncLib + QStringLiteral("caseitem_contactlist_fails.xml"));
    for (int round = 0; round < 2; ++round) {
        for (int index : {2, 3, 4, 5, 0, 1})
            window->TabStrip()->setCurrentIndex(index);
    }
    EXPECT_EQ(loads(log), (QStringList{QStringLiteral("load 3"), QStringLiteral("load 4"), QStringLiteral("load 5"),
                                       QStringLiteral("load 6"), QStringLiteral("load 2")}));
    EXPECT_TRUE(Page(2)->lastData.contains(kContact)) << Page(2)->lastData.toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    for (qint32 tab = 1; tab <= 6; ++tab) {
        EXPECT_TRUE(window->TabLoaded(tab)) << tab;
        EXPECT_TRUE(Page(tab)->buttonsEnabled) << tab;
    }
    // The finance tab gets the block of its entries that its four views are worked out of.
    EXPECT_TRUE(Page(5)->lastData.contains(QStringLiteral("guid=\"trans\""))) << Page(5)->lastData.toStdString();
}

// The window opens with the general page alone; another page is made when it is shown or an event
// reloads its tab (the contacts' excepted, which are held for their page), with the button states of
// the rights, and an event that only takes rows off a page not made yet makes nothing.
TEST_P(CaseItemDb, APageIsMadeWhenItsTabIsFirstShownOrReloaded)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    EXPECT_EQ(pages.size(), 1u);
    for (qint32 tab = 1; tab <= 6; ++tab)
        EXPECT_EQ(window->TabMade(tab), tab == 1) << tab;

    window->TabStrip()->setCurrentIndex(3);
    EXPECT_TRUE(window->TabMade(4));
    EXPECT_TRUE(window->TabLoaded(4));
    EXPECT_TRUE(Page(4)->buttonsEnabled);

    log.clear();
    Notify(2, 5002, QStringLiteral("T1"), QString());
    EXPECT_FALSE(window->TabMade(3));
    EXPECT_TRUE(log.isEmpty()) << log.join(u'|').toStdString();
    Notify(1, 2003, QStringLiteral("F1"), Row({QStringLiteral("case_guid=") + kCase}));
    EXPECT_TRUE(window->TabMade(5));
    EXPECT_EQ(log, (QStringList{QStringLiteral("load 5"), QStringLiteral("select 5 F1")}));
    EXPECT_TRUE(Page(5)->buttonsEnabled);
    EXPECT_EQ(pages.size(), 3u);

    // The contacts reloaded by an event are held with the row it names, until the page is shown.
    log.clear();
    Notify(0, 2001, QStringLiteral("X"), Row({QStringLiteral("case_guid=") + kCase, QStringLiteral("contact_guid=C7")}));
    EXPECT_FALSE(window->TabMade(2));
    EXPECT_TRUE(log.isEmpty()) << log.join(u'|').toStdString();
    Notify(1, 2001, QStringLiteral("X"), Row({QStringLiteral("case_guid=") + kCase}));
    window->TabStrip()->setCurrentIndex(1);
    ASSERT_TRUE(window->TabMade(2));
    EXPECT_EQ(log, (QStringList{QStringLiteral("load 2"), QStringLiteral("select 2 C7")}));
    EXPECT_TRUE(Page(2)->buttonsEnabled);
    EXPECT_EQ(pages.size(), 4u);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// An event about a contact of the case before the contacts' page is made makes the page with the
// contacts read with the case, and then answers as the page does; an event about a contact the held
// contacts do not name makes nothing.
TEST_P(CaseItemDb, AContactEventBeforeTheContactsPageMakesItFirst)
{
    AddContact(kContact);
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    log.clear();
    Notify(2, 1000, QStringLiteral("{CA5E1000-0000-0000-0000-0000000000C9}"), QString());
    Notify(1, 1000, QStringLiteral("{CA5E1000-0000-0000-0000-0000000000C9}"), QString());
    EXPECT_FALSE(window->TabMade(2));
    EXPECT_TRUE(log.isEmpty()) << log.join(u'|').toStdString();

    Notify(2, 1000, kContact.toLower(), QString());
    ASSERT_TRUE(window->TabMade(2));
    EXPECT_EQ(log, (QStringList{QStringLiteral("load 2"), QStringLiteral("delete 2 ") + kContact.toLower()}));
    EXPECT_TRUE(Page(2)->lastData.contains(kContact)) << Page(2)->lastData.toStdString();

    ASSERT_EQ(OpenCase(kOtherCase), QString());
    frmCHLCaseItem *other = Window();
    ASSERT_NE(other, window);
    AddContact(QStringLiteral("{CA5E1000-0000-0000-0000-0000000000C8}"), kOtherCase);
    Notify(0, 2001, QStringLiteral("X"),
           Row({QStringLiteral("case_guid=") + kOtherCase, QStringLiteral("contact_guid={CA5E1000-0000-0000-0000-0000000000C8}")}));
    EXPECT_FALSE(other->TabMade(2));
    log.clear();
    Notify(1, 1000, QStringLiteral("{CA5E1000-0000-0000-0000-0000000000C8}"), QString());
    ASSERT_TRUE(other->TabMade(2));
    // Made with the held contacts and the row the event named; the recording page holds no rows: no reload.
    EXPECT_EQ(log, (QStringList{QStringLiteral("load 2"), QStringLiteral("select 2 {CA5E1000-0000-0000-0000-0000000000C8}")}));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(CaseItemDb, AFailedFetchIsTriedAgainAtTheNextSelection)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    UseDefinitions(kFuncLib + QStringLiteral("caseitem_doclist_fails.xml"));
    log.clear();
    window->TabStrip()->setCurrentIndex(3);
    EXPECT_FALSE(window->TabLoaded(4));
    EXPECT_TRUE(loads(log).isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("数据库错误"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("读取卷宗数据时发生下面错误：\r\n\r\n")));

    UseDefinitions(QStringLiteral(PELK_SOURCE_DIR "/database/funclib/case.xml"));
    window->TabStrip()->setCurrentIndex(0);
    window->TabStrip()->setCurrentIndex(3);
    EXPECT_TRUE(window->TabLoaded(4));
    EXPECT_EQ(loads(log), QStringList{QStringLiteral("load 4")});
}

TEST_P(CaseItemDb, TheViewRightIsAskedAtEveryFetch)
{
    LogOn(kShareeUser, kSharee);
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    window->TabStrip()->setCurrentIndex(2);
    EXPECT_EQ(Page(3)->lastData, QString());
    EXPECT_TRUE(window->TabLoaded(3));
    EXPECT_FALSE(Page(3)->buttonsEnabled);

    // Shared while the window is open: the refresh sees it.
    Share(kShareeUser, QStringLiteral("case.task.view"));
    log.clear();
    window->findChild<QPushButton *>(QStringLiteral("cmdRefresh"))->click();
    EXPECT_EQ(loads(log), QStringList{QStringLiteral("load 3")});
    EXPECT_TRUE(window->TabViewRight(3));
    EXPECT_TRUE(Page(3)->buttonsEnabled);
}

TEST_P(CaseItemDb, RefreshReloadsTheShownTabAndSelectsTheFocusedRowAgain)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    auto *refresh = window->findChild<QPushButton *>(QStringLiteral("cmdRefresh"));
    struct Row
    {
        int index;
        QStringList expected;
    };
    const Row rows[] = {
        {1, {QStringLiteral("load 2"), QStringLiteral("select 2 K2")}},
        {2, {QStringLiteral("load 3"), QStringLiteral("select 3 K3")}},
        {3, {QStringLiteral("load 4"), QStringLiteral("select 4 K4")}},
        // The finance lists select only a row an event names.
        {4, {QStringLiteral("load 5")}},
        {5, {QStringLiteral("load 6"), QStringLiteral("select 6 K6")}},
        // The general tab without changes: the general data, then the contacts.
        {0, {QStringLiteral("collect"), QStringLiteral("load 1"), QStringLiteral("load 2"),
             QStringLiteral("select 2 K2")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.index);
        window->TabStrip()->setCurrentIndex(row.index);
        for (qint32 tab = 1; tab <= 6; ++tab)
            Page(tab)->focused = QStringLiteral("K%1").arg(tab);
        log.clear();
        refresh->click();
        EXPECT_EQ(log, row.expected);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(CaseItemDb, DataChangeEventsReloadOnlyTheTabsOfThisCase)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    const QString self = QStringLiteral("case_guid=") + kCase;
    const QString other = QStringLiteral("case_guid=") + kOtherCase;
    struct Event
    {
        const char *name;
        qint32 type;
        qint32 id;
        QString dataID;
        QString param;
        QStringList expected;
    };
    const QString noRow;
    const Event rows[] = {
        {"contact added to the case", 0, 2001, QStringLiteral("X"), Row({self, QStringLiteral("contact_guid=C1")}),
         {QStringLiteral("load 2"), QStringLiteral("select 2 C1")}},
        {"case contact in other letters of the column", 1, 2001, QStringLiteral("X"),
         Row({QStringLiteral("CASE_GUID=") + kCase, QStringLiteral("Contact_Guid=C2")}),
         {QStringLiteral("load 2"), QStringLiteral("select 2 C2")}},
        {"fee updated", 1, 2003, QStringLiteral("F1"), Row({self}),
         {QStringLiteral("load 5"), QStringLiteral("select 5 F1")}},
        {"document added", 0, 2004, QStringLiteral("X"), Row({self, QStringLiteral("_guid_=D1")}),
         {QStringLiteral("load 4"), QStringLiteral("select 4 D1")}},
        {"reference updated", 1, 2005, QStringLiteral("R1"), Row({self}),
         {QStringLiteral("load 6"), QStringLiteral("select 6 R1")}},
        {"charge category updated", 1, 2007, QStringLiteral("X"), Row({self}), {QStringLiteral("sfb")}},
        {"charge category added", 0, 2007, QStringLiteral("X"), Row({self}), {}},
        {"legal aid updated", 1, 2008, QStringLiteral("X"), Row({self}), {}},
        {"charge type updated", 1, 2010, QStringLiteral("X"), Row({self}), {QStringLiteral("charge")}},
        {"case itself updated", 1, 2000, QStringLiteral("X"), Row({self}), {}},
        {"task of the case group added", 0, 2002, QStringLiteral("X"), Row({self}), {}},
        {"commission rate updated", 1, 2009, QStringLiteral("X"), Row({self}), {}},
        {"contact added to another case", 0, 2001, QStringLiteral("X"), Row({other, QStringLiteral("contact_guid=C1")}),
         {}},
        {"document of another case", 1, 2004, QStringLiteral("X"), Row({other, QStringLiteral("_guid_=D1")}), {}},
        {"contact taken off this case", 2, 2001, QStringLiteral("C1"), kCase, {QStringLiteral("load 2")}},
        {"task deleted from this case", 2, 2002, QStringLiteral("T1"), kCase, {QStringLiteral("load 3")}},
        {"fee deleted", 2, 2003, QStringLiteral("F1"), kCase, {QStringLiteral("load 5")}},
        {"document deleted", 2, 2004, QStringLiteral("D1"), kCase, {QStringLiteral("load 4")}},
        {"reference deleted", 2, 2005, QStringLiteral("R1"), kCase,
         {QStringLiteral("load 6"), QStringLiteral("select 6 ")}},
        {"contact taken off another case", 2, 2001, QStringLiteral("C1"), kOtherCase, {}},
        {"deletion whose third argument is an item", 2, 2004, QStringLiteral("D1"), Row({self}), {}},
        {"task added", 0, 5002, QStringLiteral("X"), Row({self, QStringLiteral("_guid_=T1")}),
         {QStringLiteral("load 3"), QStringLiteral("select 3 T1")}},
        {"appointment updated", 1, 5003, QStringLiteral("X"), Row({self, QStringLiteral("_guid_=A1")}),
         {QStringLiteral("load 3"), QStringLiteral("select 3 A1")}},
        {"task of another case", 1, 5002, QStringLiteral("X"), Row({other, QStringLiteral("_guid_=T1")}), {}},
        {"information item", 1, 5004, QStringLiteral("X"), Row({self, QStringLiteral("_guid_=T1")}), {}},
        {"task held deleted", 2, 5002, QStringLiteral("T1"), noRow,
         {QStringLiteral("delete 3 T1"), QStringLiteral("load 3")}},
        {"task not held deleted", 2, 5001, QStringLiteral("T9"), noRow, {QStringLiteral("delete 3 T9")}},
        {"information item deleted", 2, 5004, QStringLiteral("T1"), noRow, {}},
        {"contact deleted", 2, 1000, QStringLiteral("C1"), noRow, {QStringLiteral("delete 2 C1")}},
        {"contact log deleted", 2, 1001, QStringLiteral("C1"), noRow, {}},
        {"contact held updated", 1, 1000, QStringLiteral("C1"), noRow, {QStringLiteral("load 2")}},
        {"contact not held updated", 1, 1000, QStringLiteral("C9"), noRow, {}},
        {"contact added", 0, 1000, QStringLiteral("C1"), noRow, {}},
    };
    for (const Event &row : rows) {
        SCOPED_TRACE(row.name);
        for (qint32 tab = 1; tab <= 6; ++tab)
            Page(tab)->focused.clear();
        Page(2)->rows = QStringList{QStringLiteral("C1")};
        Page(3)->rows = QStringList{QStringLiteral("T1")};
        log.clear();
        Notify(row.type, row.id, row.dataID, row.param);
        EXPECT_EQ(log, row.expected);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(CaseItemDb, AContactTakenOffOneCaseStaysInTheOtherCasesWindow)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    ASSERT_EQ(OpenCase(kOtherCase), QString());
    ASSERT_EQ(made.size(), 2u);
    auto *first = dynamic_cast<RecordingPage *>(made[0]->TabPage(2));
    auto *second = dynamic_cast<RecordingPage *>(made[1]->TabPage(2));
    first->rows = second->rows = QStringList{QStringLiteral("C1")};
    log.clear();
    Notify(2, 2001, QStringLiteral("C1"), kOtherCase);
    EXPECT_EQ(first->rows, QStringList{QStringLiteral("C1")});
    EXPECT_EQ(log, QStringList{QStringLiteral("load 2")});
}

TEST_P(CaseItemDb, TheActionCheckShowsTheRefusalOnlyWhenAsked)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    EXPECT_TRUE(Window()->CheckCaseAction(QStringLiteral("CASE.CON.ADD"), true));
    // A window of the sharee, who may only see the references.
    LogOn(kShareeUser, kSharee);
    Share(kShareeUser, QStringLiteral("case.ref.view"), kOtherCase);
    ASSERT_EQ(OpenCase(kOtherCase), QString());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FALSE(Window()->CheckCaseAction(QStringLiteral("case.con.add"), false));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(Window()->CheckCaseAction(QStringLiteral("case.con.add"), true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("抱歉"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("您没有该卷宗的此项权限。"));
}

TEST_P(CaseItemDb, ClosingAsksOnlyAfterAChange)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    window->show();
    RecordingPage *general = Page(1);
    const QString prompt = QStringLiteral("你修改了一些卷宗数据，关闭卷宗之前需要保存这些修改吗？");

    general->changes = QStringLiteral("case_name");
    messages.answer = pelk::MessageAnswer::Cancel;
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, prompt);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Warning);
    EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::YesNoCancel);

    // A failing save keeps the window; so does a failing change collection, which counts as a change.
    messages.answer = pelk::MessageAnswer::Yes;
    general->failSave = true;
    general->changes.clear();
    general->failCollect = true;
    log.clear();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(log, (QStringList{QStringLiteral("collect"), QStringLiteral("save")}));

    messages.answer = pelk::MessageAnswer::No;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(messages.shown.size(), 3u);
}

TEST_P(CaseItemDb, AnUnchangedOrReadOnlyWindowClosesSilently)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    Window()->show();
    EXPECT_TRUE(Window()->close());
    ASSERT_EQ(OpenCase(kOtherCase, true), QString());
    Page(1)->changes = QStringLiteral("case_name");
    log.clear();
    Window()->show();
    EXPECT_TRUE(Window()->close());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(CaseItemDb, RefreshOnTheGeneralTabAsksBeforeDiscardingChanges)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    auto *refresh = window->findChild<QPushButton *>(QStringLiteral("cmdRefresh"));
    Page(1)->changes = QStringLiteral("case_desc");
    messages.answer = pelk::MessageAnswer::No;
    log.clear();
    refresh->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("你曾经修改了一些卷宗数据，你要放弃这些修改吗？"));
    EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::YesNo);
    EXPECT_TRUE(loads(log).isEmpty());
    messages.answer = pelk::MessageAnswer::Yes;
    log.clear();
    refresh->click();
    // The contacts read again are held for their page, which is not made yet.
    EXPECT_EQ(loads(log), QStringList{QStringLiteral("load 1")});
    window->TabStrip()->setCurrentIndex(1);
    EXPECT_EQ(loads(log), (QStringList{QStringLiteral("load 1"), QStringLiteral("load 2")}));
    // With its page made, a refresh of the general tab reloads it at once.
    window->TabStrip()->setCurrentIndex(0);
    log.clear();
    refresh->click();
    EXPECT_EQ(loads(log), (QStringList{QStringLiteral("load 1"), QStringLiteral("load 2")}));
}

// The documents list is reloaded by an event raised inside its own selection signal, as a command
// started from the list does.
TEST_P(CaseItemDb, AListReloadedFromInsideItsOwnSignalKeepsWorking)
{
    useOwnPages = true;
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    window->TabStrip()->setCurrentIndex(3);
    auto *docs = window->findChild<PucDataList *>(QStringLiteral("pdlDoc"));
    ASSERT_NE(docs, nullptr);
    ASSERT_EQ(docs->DataCount(), 1);
    bool fired = false;
    QObject::connect(docs, &PucDataList::SelectionChanged, docs, [&] {
        if (fired)
            return;
        fired = true;
        Notify(1, 2004, kDoc, Row({QStringLiteral("case_guid=") + kCase, QStringLiteral("_guid_=") + kDoc}));
    });
    EXPECT_TRUE(docs->SelectDataItem(kDoc));
    QApplication::processEvents();
    EXPECT_TRUE(fired);
    EXPECT_EQ(docs->DataCount(), 1);
    EXPECT_EQ(window->TabPage(4)->FocusedRowKey(), kDoc);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseItemDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
