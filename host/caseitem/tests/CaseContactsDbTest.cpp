// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's contacts tab on a seeded firm database of both backends, with the recording
// library TestCaseTabsLib: the case's contacts with a company's link men below it, the key contacts
// of the general tab's brief list, the type and side captions, the button, edit-menu and row-menu
// states, and every command with its options; the contact list function's columns and order.
#include "CaseTabsDbFixture.h"

#include "clsCHLCaseHelper.h"

#include "PucContactList.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

// Checks what the contacts tab reads, shows and sends, starting from a small set of seeded rows.
// SetUp adds one company with two link men and one opposing person; the tests open the window
// through the fixture, move the focus, click, and compare keys, captions and button states as
// short strings. Commands end in the recording library, where Sent holds them all and Last the
// latest with its options. Several tests also expect messages.shown to be empty, so an unexpected
// message box fails them. The expected lists rest on the seeded rows, so a change in SetUp reaches
// far.
const QString kFirm = QStringLiteral("{C0A70000-0000-0000-0000-0000000000F1}");
const QString kLinkA = QStringLiteral("{C0A70000-0000-0000-0000-0000000000A1}");
const QString kLinkB = QStringLiteral("{C0A70000-0000-0000-0000-0000000000A2}");
const QString kPerson = QStringLiteral("{C0A70000-0000-0000-0000-0000000000B1}");

// Adds the contact rows to the fixture's case and gives the tests short ways to read the list.
// Caption and RowMenu go through List(), so the contacts page must have been made before they are
// called.
class CaseContactsDb : public CaseTabsDb
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function leaves only that function. The wrapper leaves
        // this one as well, so nothing is inserted after a failed base setup.
        ASSERT_NO_FATAL_FAILURE(CaseTabsDb::SetUp());
        // A client company with two link men of the lead lawyer's, and the opposing party, no key
        // contact, without e-mail address or mobile number.
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, company_flag, create_emp_guid, email, tel_m) "
                               "VALUES ($1, '华信贸易有限公司', 1, $5, 'office@huaxin.cn', '13900000001'), "
                               "($2, '赵经理', 0, $5, 'zhao@huaxin.cn', NULL), ($3, '钱会计', 0, $5, NULL, '13900000003'), "
                               "($4, '孙某', 0, $5, NULL, NULL)"),
                {kFirm, kLinkA, kLinkB, kPerson, kLead});
        // A link man is tied to a company for one employee. Here that is the lead, which is why
        // the lead reads four contacts and another employee two.
        execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES "
                               "($1, $2, $4), ($1, $3, $4)"),
                {kFirm, kLinkA, kLinkB, kLead});
        // Only the company and the opposing person are contacts of the case itself; the link men
        // come in through the company. Type 4 and side 1 are later expected as 委托人 and 我方, type 44
        // as 对方当事人.
        execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type, "
                               "case_contact_side, key_contact_flag, remark) VALUES "
                               "($1, $2, '华信贸易有限公司', 4, 1, 1, '委托人，董事长授权'), "
                               "($1, $3, '孙某', 44, 2, 0, NULL)"),
                {kCase, kFirm, kPerson});
    }

    PucContactList *List() const { return Ctl<PucContactList>("pclContact"); }
    // The keys of the list's records, depth first, a child as "parent/child".
    static QStringList Keys(PucListControl *cList)
    {
        QStringList keys;
        const qint32 key = cList->GetReportControlColItemIndex(QStringLiteral("_guid_"));
        cList->DataListControl()->RecordModel()->ForEachRecord([&](PucRecord &record) {
            // One parent level is written out, which is enough for companies and their link men: a
            // link man gives "company/link man", a top row its key alone.
            keys << (record.Parent() ? record.Parent()->Value(key) + u'/' : QString()) + record.Value(key);
        });
        return keys;
    }
    QString Caption(const QString &sKey, const char *field) const
    {
        const qint32 item = List()->GetReportControlColItemIndex(QString::fromLatin1(field));
        PucRecord *record = List()->GetReportRecordByKeyValue(sKey);
        // The record holds the raw number and the column turns it into the caption, so type 4
        // reads as 委托人. An unknown key gives an empty string, which then fails the caller's
        // comparison.
        return record ? List()->DataListControl()->RecordModel()->Column(item).DisplayText(record->Value(item)) : QString();
    }
    // The row menu's entries ("x" enabled, "-" disabled) after a right click on the row.
    QString RowMenu(const QString &sKey)
    {
        if (!List()->SelectDataItem(sKey)) {
            // ADD_FAILURE fails the test without leaving it, as the fatal assertions can only be
            // used in functions that return void.
            ADD_FAILURE() << sKey.toStdString();
            return {};
        }
        PucListView *grid = List()->DataListControl();
        const QRect rect = grid->visualRect(grid->ViewIndex(List()->GetReportRecordByKeyValue(sKey), 8));
        QString states;
        // The timer has to be set before the event is sent. The states are returned straight after
        // sendEvent, so the timer must fire inside it, while the menu runs its own event loop; set
        // later, nothing would read or close the menu.
        QTimer::singleShot(0, [&states] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // With no menu open the states stay empty and the caller's comparison fails, instead
            // of a null menu being used.
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                states += action->isSeparator() ? u'|' : action->isEnabled() ? u'x' : u'-';
            menu->close();
        });
        // The event takes the position twice, relative to the viewport and on the screen; both
        // name the centre of the same cell.
        QContextMenuEvent event(QContextMenuEvent::Mouse, rect.center(), grid->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(grid->viewport(), &event);
        return states;
    }
};


} // namespace

// Asks the helper directly, without a window, so a failure here points to the data function and
// not to the lists.
TEST_P(CaseContactsDb, TheFunctionAnswersTheTabsColumnsParentsBeforeChildren)
{
    clsCHLCaseHelper helper;
    helper.SetHostObj(host.get());
    QString xml;
    ASSERT_TRUE(helper.GetCaseData_ContactList(kCase, xml)) << helper.GetLastError().toStdString();
    const auto rows = CaseItemXml::Rows(xml);
    QStringList got;
    for (const auto &row : rows) {
        // Nine fields joined by semicolons: a missing value leaves an empty place, so the
        // company's row has two semicolons after its key where the parent would stand.
        got << QStringList{row.value(QStringLiteral("_guid_")), row.value(QStringLiteral("_pguid_")),
                           row.value(QStringLiteral("display_name")), row.value(QStringLiteral("case_contact_type")),
                           row.value(QStringLiteral("case_contact_side")), row.value(QStringLiteral("key_contact_flag")),
                           row.value(QStringLiteral("email")), row.value(QStringLiteral("tel_m")),
                           row.value(QStringLiteral("contactinfo"))}
                   .join(u';');
    }
    // Order counts: the company, its link men, then the other contact. Type, side and key flag are
    // empty for link men because those values are stored with the case's own contacts, and the
    // last field of the company's row is the remark seeded there.
    EXPECT_EQ(got, (QStringList{
                       kFirm + ";;华信贸易有限公司;4;1;1;office@huaxin.cn;13900000001;委托人，董事长授权",
                       kLinkA + ';' + kFirm + ";赵经理;;;;zhao@huaxin.cn;;",
                       kLinkB + ';' + kFirm + ";钱会计;;;;;13900000003;",
                       kPerson + ";;孙某;44;2;0;;;",
                   }));
    // Another employee's link men are not this employee's.
    LogOn(kShareeUser, kSharee);
    // The share lets this employee read the case's contacts at all. Of the four rows two remain,
    // the company and the opposing person.
    Share(kShareeUser, QStringLiteral("case.con.view"));
    clsCHLCaseHelper sharee;
    sharee.SetHostObj(host.get());
    ASSERT_TRUE(sharee.GetCaseData_ContactList(kCase, xml)) << sharee.GetLastError().toStdString();
    EXPECT_EQ(CaseItemXml::Rows(xml).size(), 2u);
}

TEST_P(CaseContactsDb, TheListShowsLinkMenTheBriefListTheKeyContactAlone)
{
    Show(2);
    EXPECT_EQ(Keys(List()), (QStringList{kFirm, kFirm + u'/' + kLinkA, kFirm + u'/' + kLinkB, kPerson}));
    // The key contact flag is set for the company alone, and its link men are not brought along
    // into the brief list.
    EXPECT_EQ(Keys(Ctl<PucDataList>("pdlBriefContact")), QStringList{kFirm});
    EXPECT_EQ(Caption(kFirm, "case_contact_type"), QStringLiteral("委托人"));
    EXPECT_EQ(Caption(kPerson, "case_contact_type"), QStringLiteral("对方当事人"));
    EXPECT_EQ(Caption(kFirm, "case_contact_side"), QStringLiteral("我方"));
    const qint32 type = List()->GetReportControlColItemIndex(QStringLiteral("case_contact_type"));
    const qint32 side = List()->GetReportControlColItemIndex(QStringLiteral("case_contact_side"));
    const PucRecordModel *model = List()->DataListControl()->RecordModel();
    EXPECT_EQ(model->Column(type).caption, QStringLiteral("类\u3000型"));
    EXPECT_EQ(model->Column(side).caption, QStringLiteral("立场"));
    // The two columns are opposites in both respects: the type is visible and not selectable, the
    // side hidden and selectable.
    EXPECT_TRUE(List()->DataListControl()->IsColumnVisible(type));
    EXPECT_FALSE(List()->DataListControl()->IsColumnVisible(side));
    EXPECT_TRUE(model->Column(side).selectable);
    EXPECT_FALSE(model->Column(type).selectable);
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

// The brief list's 电话 is what the contact stored: here its office number alone.
TEST_P(CaseContactsDb, TheBriefListsPhoneShowsTheOfficeNumberTheContactStored)
{
    // Stored before Show, so that the read at opening finds it. The company keeps its mobile
    // number 13900000001, which must not appear in the phone column.
    execute(QStringLiteral("UPDATE d_contact SET tel_o = '0755-26660002' WHERE _guid_ = $1"), {kFirm});
    Show(1);
    auto *brief = Ctl<PucDataList>("pdlBriefContact");
    const PucRecordModel *model = brief->DataListControl()->RecordModel();
    qint32 phone = -1;
    // The column is found by its caption, whose two characters have an ideographic space between
    // them. If none matches, phone stays -1 and the assertion below stops the test before it is
    // used as an index.
    for (qint32 item = 0; item < model->ColumnCount(); ++item) {
        if (model->Column(item).caption == QStringLiteral("电\u3000话"))
            phone = item;
    }
    ASSERT_GE(phone, 0);
    EXPECT_TRUE(brief->DataListControl()->IsColumnVisible(phone));
    PucRecord *firm = brief->GetReportRecordByKeyValue(kFirm);
    ASSERT_NE(firm, nullptr);
    EXPECT_EQ(model->Column(phone).DisplayText(firm->Value(phone)), QStringLiteral("0755-26660002"));
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

// The contacts read with the case show in the general tab's brief list at once; their own page is made
// when first shown, from that read, or first by an event about a contact, whatever the order.
TEST_P(CaseContactsDb, TheBriefListShowsAtOnceAndThePageIsMadeFromTheOpensRead)
{
    Show(1);
    // The page must not exist yet; otherwise the checks after Show(2) would not prove that it is
    // filled from the earlier read.
    EXPECT_FALSE(Window()->TabMade(2));
    EXPECT_EQ(Keys(Ctl<PucDataList>("pdlBriefContact")), QStringList{kFirm});
    // A read now would fail: the page shows what the open read.
    UseDefinitions(QStringLiteral(PELK_SOURCE_DIR "/host/tests/funclib/caseitem_contactlist_fails.xml"));
    Show(2);
    ASSERT_TRUE(Window()->TabMade(2));
    EXPECT_EQ(Keys(List()), (QStringList{kFirm, kFirm + u'/' + kLinkA, kFirm + u'/' + kLinkB, kPerson}));
    EXPECT_EQ(Caption(kPerson, "case_contact_type"), QStringLiteral("对方当事人"));
    EXPECT_TRUE(Enabled("cmdAddContact"));
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

TEST_P(CaseContactsDb, AContactChangedBeforeThePageIsMadeShowsInBothListsAndIsSelected)
{
    Show(1);
    execute(QStringLiteral("UPDATE d_case_contact SET key_contact_flag = 1 WHERE contact_guid = $1"), {kPerson});
    // The database is changed first, because the event only names the case and the contact. The
    // brief list then showing the person proves that the contacts were read again, though the page
    // is still not made.
    Notify(1, 2001, QStringLiteral("X"),
           Row({QStringLiteral("case_guid=") + kCase, QStringLiteral("contact_guid=") + kPerson}));
    EXPECT_FALSE(Window()->TabMade(2));
    EXPECT_EQ(Keys(Ctl<PucDataList>("pdlBriefContact")), (QStringList{kFirm, kPerson}));
    Show(2);
    EXPECT_EQ(Keys(List()), (QStringList{kFirm, kFirm + u'/' + kLinkA, kFirm + u'/' + kLinkB, kPerson}));
    // The page did not exist when the event came, so the contact it named has to be remembered and
    // focused once the page is built.
    EXPECT_EQ(Window()->TabPage(2)->FocusedRowKey(), kPerson);
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

TEST_P(CaseContactsDb, AContactDeletedBeforeThePageIsMadeLeavesItsList)
{
    Show(1);
    // Unlike the change event above, this one makes the page at once. The contact's row stays in
    // the database, so its absence from the list comes from the event and not from a new read.
    Notify(2, 1000, kPerson, QString());
    ASSERT_TRUE(Window()->TabMade(2));
    EXPECT_EQ(Keys(List()), (QStringList{kFirm, kFirm + u'/' + kLinkA, kFirm + u'/' + kLinkB}));
    Show(2);
    // Showing the page must not bring the contact back, as reading the database again would.
    EXPECT_EQ(Keys(List()), (QStringList{kFirm, kFirm + u'/' + kLinkA, kFirm + u'/' + kLinkB}));
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

TEST_P(CaseContactsDb, ButtonsAndEditMenuByFocusModeAndRight)
{
    // Opens the edit menu by its visible button, notes its two entries and hides it again, so that
    // the next call starts from a closed menu.
    const auto editMenu = [this] {
        Ctl<QPushButton>("cmdEditContactPush")->click();
        const QString states = EntryStates("cmdEditContact", {"PROP", "INFO"});
        Ctl<PucMenuButton>("cmdEditContact")->Menu()->hide();
        return states;
    };
    const char *const buttons[] = {"cmdAddContact", "cmdEditContactPush", "cmdDelContact", "cmdPrintContact"};
    const auto states = [&] { return States({buttons[0], buttons[1], buttons[2], buttons[3]}); };
    Show(2);
    ASSERT_TRUE(List()->SelectDataItem(kFirm));
    // The places stand for add, edit, delete and print, "x" for on and "-" for off.
    EXPECT_EQ(states(), QStringLiteral("xxxx"));
    EXPECT_EQ(editMenu(), QStringLiteral("xx"));
    ASSERT_TRUE(List()->SelectDataItem(kLinkA));
    // A link man is no contact of the case itself, so it cannot be deleted from it and PROP, the
    // case contact, is off. INFO, the contact's own record, stays on.
    EXPECT_EQ(states(), QStringLiteral("xx-x"));
    EXPECT_EQ(editMenu(), QStringLiteral("-x"));
    Window()->SetReadOnlyMode(true);
    EXPECT_EQ(states(), QStringLiteral("---x"));
    Window()->SetReadOnlyMode(false);
    // Leaving read-only mode must bring back the states of the focused row and not simply enable
    // everything: delete stays off for the link man.
    EXPECT_EQ(states(), QStringLiteral("xx-x"));
    // A case without contacts has no focused row.
    ASSERT_EQ(OpenCase(kOtherCase), QString());
    // The tab strip counts from 0, so its index 1 is the page that Show and TabPage call 2.
    Window()->TabStrip()->setCurrentIndex(1);
    EXPECT_EQ(states(), QStringLiteral("x--x"));
}

TEST_P(CaseContactsDb, WithoutTheViewRightNoRowsNoActionsNoPrinting)
{
    // This employee is given no share here, so both lists stay empty and say why in their empty
    // text.
    LogOn(kShareeUser, kSharee);
    Show(2);
    EXPECT_EQ(States({"cmdAddContact", "cmdEditContactPush", "cmdDelContact", "cmdPrintContact"}), QStringLiteral("----"));
    EXPECT_EQ(List()->DataCount(), 0);
    EXPECT_EQ(List()->DataListControl()->EmptyText(), QStringLiteral("联系人未共享"));
    EXPECT_EQ(Ctl<PucDataList>("pdlBriefContact")->DataCount(), 0);
    EXPECT_EQ(Ctl<PucDataList>("pdlBriefContact")->DataListControl()->EmptyText(), QStringLiteral("联系人未共享"));
    // click() does nothing on a disabled button, so no print command may reach the library.
    Ctl<QPushButton>("cmdPrintContact")->click();
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_P(CaseContactsDb, RowMenuEntriesFollowEmailAndMobile)
{
    Show(2);
    // The first entry follows the e-mail address and the second the mobile number: the company has
    // both, the first link man an address only, the second a number only, the opposing person
    // neither. The entry after the separator is on for all four.
    EXPECT_EQ(RowMenu(kFirm), QStringLiteral("xx|x"));
    EXPECT_EQ(RowMenu(kLinkA), QStringLiteral("x-|x"));
    EXPECT_EQ(RowMenu(kLinkB), QStringLiteral("-x|x"));
    EXPECT_EQ(RowMenu(kPerson), QStringLiteral("--|x"));
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_P(CaseContactsDb, EveryActionSendsItsCommandWithItsOptions)
{
    Show(2);
    const QString guid = QStringLiteral("case_guid=") + kCase;
    // Answers the delete question in the table below; the answer No is tried after the loop.
    messages.answer = pelk::MessageAnswer::Yes;
    // One entry per action: the contact to focus, the step to take, and the whole command
    // expected, its name first and then the options in order.
    struct Row
    {
        const char *name;
        QString focus;
        std::function<void()> act;
        QStringList expected;
    };
    // The row-menu and double-click entries emit the list's signals themselves. They test the
    // handlers behind the signals, not the popup, which RowMenu opens.
    PucContactList *list = List();
    const Row rows[] = {
        {"add", kFirm, [this] { Ctl<QPushButton>("cmdAddContact")->click(); }, {"case.newcontact", guid, "case_input=0"}},
        {"case contact", kFirm, [this] { Choose("cmdEditContact", "PROP"); },
         {"case.editcontact", guid, "contact_guid=" + kFirm}},
        {"contact record of a link man", kLinkA, [this] { Choose("cmdEditContact", "INFO"); },
         {"con.edit", "guid=" + kLinkA}},
        {"delete", kPerson, [this] { Ctl<QPushButton>("cmdDelContact")->click(); },
         {"case.delcontact", guid, "contact_guid=" + kPerson}},
        {"print", kPerson, [this] { Ctl<QPushButton>("cmdPrintContact")->click(); },
         {"rpt.runmodal", guid, "query_param=0", "rpt_id=PelkRptService.CaseContact"}},
        {"e-mail", kFirm, [list] { Q_EMIT list->RowContextMenuClicked(PCMI_SENDEMAIL); },
         {"email.compose", "name=华信贸易有限公司", "email=office@huaxin.cn", "contact_guid=" + kFirm}},
        {"text message", kLinkB, [list] { Q_EMIT list->RowContextMenuClicked(PCMI_SENDSMS); },
         {"pm.sendsms", "recipient=钱会计", "mobileno=13900000003"}},
        {"view", kLinkA, [list] { Q_EMIT list->RowContextMenuClicked(PCMI_VIEW); }, {"con.view", "guid=" + kLinkA}},
        {"double click", kFirm, [list] { Q_EMIT list->RowDblClick(QString(), QString(), QString()); },
         {"con.view", "guid=" + kFirm}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Focus is set anew for each entry, since a command before it can reload the list and move
        // the selection.
        ASSERT_TRUE(List()->SelectDataItem(row.focus));
        const qsizetype before = Sent().size();
        row.act();
        // Exactly one more command: a step that sends nothing or sends twice fails here, before
        // Last could compare the wrong one.
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Last(), row.expected);
    }
    // The delete question: its text, no title of its own, No preselected.
    const auto question = std::find_if(messages.shown.begin(), messages.shown.end(), [](const auto &m) {
        return m.text == QStringLiteral("你确定要从卷宗中删除该联系人吗？");
    });
    ASSERT_NE(question, messages.shown.end()) << Messages().toStdString();
    EXPECT_EQ(question->buttons, pelk::MessageButtons::YesNo);
    EXPECT_EQ(question->defaultButton, 2);
    // The delete question is the only message of the whole table; no other action may ask or
    // complain.
    EXPECT_EQ(messages.shown.size(), 1u) << Messages().toStdString();
    // Answering No deletes nothing.
    messages.answer = pelk::MessageAnswer::No;
    ASSERT_TRUE(List()->SelectDataItem(kFirm));
    const qsizetype before = Sent().size();
    Ctl<QPushButton>("cmdDelContact")->click();
    EXPECT_EQ(Sent().size(), before);
    // The library's change event reloaded the tab and selected the contact it named.
    ASSERT_TRUE(List()->SelectDataItem(kPerson));
    Choose("cmdEditContact", "PROP");
    EXPECT_EQ(Window()->TabPage(2)->FocusedRowKey(), kPerson);
}

TEST_P(CaseContactsDb, AFailureShowsTheLibrarysErrorARefusedRightTheRefusal)
{
    Show(2);
    // The recording library takes its answer from properties named after the command: "result."
    // for the outcome and "error." for the text of a failure.
    Lib()->setProperty("result.case.newcontact", QStringLiteral("fail"));
    Lib()->setProperty("error.case.newcontact", QStringLiteral("联系人已在卷宗中。"));
    Ctl<QPushButton>("cmdAddContact")->click();
    EXPECT_EQ(Messages(), QStringLiteral("联系人已在卷宗中。"));
    // Emptied so that the check below sees only what the second command causes.
    messages.shown.clear();
    // A cancelled command is no failure, so it must pass without a message.
    Lib()->setProperty("result.con.edit", QStringLiteral("cancel"));
    ASSERT_TRUE(List()->SelectDataItem(kFirm));
    Choose("cmdEditContact", "INFO");
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

TEST_P(CaseContactsDb, ASharedViewerMayNotChangeTheCaseContact)
{
    LogOn(kShareeUser, kSharee);
    Share(kShareeUser, QStringLiteral("case.con.view"));
    // The view right alone fills the list, so the contact can be focused, while the denied edit
    // right stops PROP before anything reaches the library.
    Deny(kShareeUser, QStringLiteral("case.con.edit"));
    Show(2);
    ASSERT_TRUE(List()->SelectDataItem(kFirm));
    Choose("cmdEditContact", "PROP");
    EXPECT_TRUE(Sent().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u) << Messages().toStdString();
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("抱歉"));
    // The contact's own record is the contacts engine's to refuse.
    Choose("cmdEditContact", "INFO");
    EXPECT_EQ(Last(), (QStringList{"con.edit", "guid=" + kFirm}));
}

TEST_P(CaseContactsDb, TheTabAtItsLeastAndALargerSize)
{
    Show(2);
    // With the company focused all four buttons are on, so the tab is grabbed in its fullest
    // state.
    ASSERT_TRUE(List()->SelectDataItem(kFirm));
    GrabTab(2, QStringLiteral("casecontacts"));
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

// Runs every test above once per backend. Without it the TEST_P bodies would have no parameter to
// run with.
INSTANTIATE_TEST_SUITE_P(Backends, CaseContactsDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
