// SPDX-License-Identifier: GPL-3.0-or-later
// The contact search window, the search-condition dialog and a company card's linked persons
// offscreen over a seeded firm database, both backends.
#include "frmContactFind.h"
#include "frmContactGetFindCond.h"
#include "frmContactItem.h"

#include "CardTestHost.h"
#include "HostDataDbFixture.h"
#include "ScriptedContactWindows.h"
#include "clsContactHelper.h"

#include "IPdaeDataAccess.h"
#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucContactList.h"
#include "PucFindContact.h"
#include "PucListView.h"
#include "PucMenuButton.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace frmcontactfinddbtest {

namespace {

// Keys of the rows SetUp inserts: one company, two persons carrying its name, and an employee
// besides the administrator. The first person belongs to the administrator, the second to the
// colleague, and the button states on the company card depend on that difference.
const QString kFirm = QStringLiteral("{C0A7E100-0000-0000-0000-000000000001}");
const QString kPerson = QStringLiteral("{C0A7E100-0000-0000-0000-000000000002}");
const QString kOtherPerson = QStringLiteral("{C0A7E100-0000-0000-0000-000000000003}");
const QString kColleague = QStringLiteral("{C0A7E100-0000-0000-0000-0000000000E1}");

// The real engine, counting the searches, failing them while told.
class SwitchEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    // Not owned. SetUp points it at the host's engine before a window gets the wrapper, because
    // the forwarding methods use it without a null check.
    IPdaeDataAccess *inner = nullptr;
    // Names of the search functions asked for, in call order. It is never cleared, so comparing it
    // with a one-element list proves that a single search ran since the test began. A failed
    // search is listed too.
    QStringList searches;
    // Read at each call, so a test can let one search succeed and the next one fail in the same
    // window.
    bool failing = false;

    bool RunFunction(const QString &x, QString &r) override { return inner->RunFunction(x, r); }
    bool RunTransaction(const QString &x, QString &r) override { return inner->RunTransaction(x, r); }
    bool SimpleAddDataItem(const QString &f, const PcuGeneralItems *p, const QString &d) override
    {
        return inner->SimpleAddDataItem(f, p, d);
    }
    bool SimpleUpdateDataItem(const QString &f, const PcuGeneralItems *p, const QString &d) override
    {
        return inner->SimpleUpdateDataItem(f, p, d);
    }
    bool SimpleGetDataItem(const QString &f, const PcuGeneralItems *p, QString &d, bool b) override
    {
        // Only functions with this prefix are counted and can fail. Other reads, such as
        // con.getcontactitem, reach the real engine even while failing is set, so the tests can
        // use them without disturbing the count.
        if (f.startsWith(QStringLiteral("con.findcontactlistby"))) {
            searches << f;
            if (failing)
                return false;
        }
        return inner->SimpleGetDataItem(f, p, d, b);
    }
    bool SimpleDeleteDataItem(const QString &f, const PcuGeneralItems *p) override { return inner->SimpleDeleteDataItem(f, p); }
    bool SimpleExecuteSQL(const QString &f, const PcuGeneralItems *p, QString *d, bool b) override
    {
        return inner->SimpleExecuteSQL(f, p, d, b);
    }
    // While failing, the refused search never reached the inner engine, which therefore has no
    // error text for it; the wrapper supplies a fixed one that the tests can compare exactly.
    QString GetLastError() const override { return failing ? QStringLiteral("连接已断开。") : inner->GetLastError(); }
    // Stays true even while searches fail, so a window learns of the failure from the search's own
    // return value and GetLastError.
    bool IsConnectionOK() const override { return true; }
};

// Builds the XML of a condition with a single line: field1 says which field is searched, data1
// holds the pattern and count is 1. Asterisks are wildcards: "*王*" finds the one contact with 王 in
// its name, "*" alone finds them all.
QString nameCondition(const QString &sText)
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("data1"), sText);
    items.Add(QStringLiteral("field1"), QStringLiteral("name"));
    items.Add(QStringLiteral("count"), QStringLiteral("1"));
    QString xml;
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // cannot stand in a function that returns a QString.
    EXPECT_TRUE(items.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    return xml;
}

// Reads one value back out of such a condition, so the tests compare single fields and do not
// depend on how the whole XML is written.
QString conditionValue(const QString &sXml, const QString &sName)
{
    PcuGeneralItems items;
    items.Parse(sXml);
    return items.GetItemValueByName(sName);
}

// Puts a CardTestHost between the windows and the firm database. The windows see only cardHost,
// whose data access is the SwitchEngine wrapped around the real engine, so searches can be counted
// and failed and host commands recorded or refused.
class ContactWindowsOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp leaves only that function; the wrapper makes this
        // one stop too, instead of inserting into a database that was not set up.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'K9', '同事', 3)"),
                {kColleague});
        // $4 and $5 are each used twice, as creator and as employee in charge: the administrator
        // for the firm and 王五, the colleague for 赵六. Only the firm has company_flag 1.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, charge_emp_guid, "
                               "company_flag, share_level, share_content, company_name) VALUES "
                               "($1, 'F-1', '东方公司', $4, $4, 1, 1, 7, NULL), "
                               "($2, 'P-1', '王五', $4, $4, 0, 1, 7, '东方公司'), "
                               "($3, 'P-2', '赵六', $5, $5, 0, 1, 7, '东方公司')"),
                {kFirm, kPerson, kOtherPerson, kAdminEmp, kColleague});
        PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // The assertion ends SetUp at the first list that cannot be loaded and prints its name
        // with the manager's error, so a missing list is not mistaken for a fault in a window.
        for (const char *list : {"nl.emplist", "s_s_emp_type", "s_s_contact_gender", "s_s_contact_customer_type",
                                 "s_s_a_country", "s_s_contact_title", "s_s_company_category", "s_s_nationality",
                                 "s_s_contact_idcard_type", "s_s_a_province", "s_s_a_city"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << list << lookup->GetLastError().toStdString();
        QObject *engine = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, engine));
        // The host hands out a plain QObject; qobject_cast finds the data access interface on it
        // and gives null if the object does not implement it.
        switchEngine.inner = qobject_cast<IPdaeDataAccess *>(engine);
        cardHost.dataAccess = &switchEngine;
        cardHost.lookup = lookup;
        cardHost.userGUID = kAdminUser;
        cardHost.empGUID = kAdminEmp;
        // Stands in for the host's command handling. It captures the fixture and looks at
        // refuseCommands when called, so a test can start refusing in the middle. A refusal is a
        // false result together with the text the window should show.
        cardHost.commands = [this](const QString &sCmd, QString &, QString &sError) {
            if (refuseCommands)
                sError = QStringLiteral("抱歉，您没有查看该联系人的权限。");
            return !refuseCommands;
        };
    }

    void TearDown() override
    {
        // Removes windows of these names that are still around before the base fixture tears down
        // its part. Windows a test holds as locals are already gone by now, since the test body
        // has ended.
        for (const char *name : {"frmContactFind", "frmContactGetFindCond", "frmContactItem"})
            DeleteTopLevelWindows(QLatin1String(name));
        HostDataOnFirmDatabase::TearDown();
    }

    // Makes a search window ready for use but not yet shown; the caller owns it. The host goes in
    // before Load, because the preset employee comes from it. Without options the window keeps its
    // defaults.
    std::unique_ptr<frmContactFind> NewFind(const QString &sOptions = {})
    {
        auto find = std::make_unique<frmContactFind>();
        find->SetHostObj(&cardHost);
        find->Load();
        find->SetOption(sOptions);
        return find;
    }

    // Declared before cardHost, which keeps a pointer to it: members are destroyed in reverse
    // order, so the engine outlives the host object that refers to it.
    SwitchEngine switchEngine;
    CardTestHost cardHost;
    bool refuseCommands = false;
};

} // namespace

TEST_P(ContactWindowsOnFirmDatabase, TheSearchWindowStartsWithTheEmployeeAndFindsByTheFirstLine)
{
    MessageRecorder boxes;
    auto find = NewFind(QStringLiteral("<row><col name='showokbutton' value='1'/></row>"));
    // First start: only the employee is set.
    EXPECT_EQ(PcuDataCtrlHelper::GetIDStringFromKey(
                  find->pfcFind->ChargeEmpCombo()->currentData(PcuDataCtrlHelper::KeyRole).toString()).toUpper(),
              kAdminEmp.toUpper());
    EXPECT_TRUE(find->pfcFind->FindContentEdit()->text().isEmpty());
    // Both buttons wait for rows: they are off before the first search and on once the list is
    // filled below.
    EXPECT_FALSE(find->cmdOK->isEnabled());
    EXPECT_FALSE(find->cmdView->isEnabled());
    ASSERT_TRUE(ShowActive(find.get()));

    ASSERT_TRUE(find->SetConditionData(nameCondition(QStringLiteral("*"))));
    find->pfcFind->FindButton()->click();
    // One click gives exactly one search, and the function called follows the condition's field,
    // here "name".
    EXPECT_EQ(switchEngine.searches, QStringList{QStringLiteral("con.findcontactlistbyname")});
    EXPECT_EQ(find->pclContact->DataCount(), 5);  // with the seeded firm and administrator
    // A search also leaves its condition in the host's history, under the key ContactFind. The
    // condition dialog has its own key, ContactGetFindCond.
    EXPECT_EQ(conditionValue(cardHost.history.value(QStringLiteral("ContactFind")), QStringLiteral("field1")),
              QStringLiteral("name"));
    EXPECT_TRUE(find->cmdView->isEnabled());
    EXPECT_TRUE(find->cmdOK->isEnabled());
    EXPECT_TRUE(find->grab().save(QDir::temp().filePath(QStringLiteral("h3-find.png"))));

    // Chosen rows come back as block "R".
    ASSERT_TRUE(find->pclContact->SelectDataItem(kPerson));
    find->cmdOK->click();
    EXPECT_TRUE(find->InputOK());
    EXPECT_FALSE(find->isVisible());
    QString chosen;
    ASSERT_TRUE(find->GetSelectedContactList(chosen));
    PcuDataset rows;
    // The window returns just the data block, so it is wrapped in a dataset element to make a
    // document that Parse accepts. Rows are then addressed from 1, not 0.
    ASSERT_TRUE(rows.Parse(QStringLiteral("<dataset>") + chosen + QStringLiteral("</dataset>")));
    ASSERT_EQ(rows.GetDataRowCount(QStringLiteral("R")), 1);
    EXPECT_EQ(rows.GetDataRowColItems(QStringLiteral("R"), 1)->GetItemValueByName(QStringLiteral("_guid_")), kPerson);

    // Nothing found: the empty list says so on its second line.
    ASSERT_TRUE(ShowActive(find.get()));
    find->SetConditionData(nameCondition(QStringLiteral("*没有这个人*")));
    find->pfcFind->FindButton()->click();
    EXPECT_EQ(find->pclContact->DataCount(), 0);
    EXPECT_EQ(find->pclContact->DataListControl()->EmptyText(), QStringLiteral("\r\n没有找到任何符合条件的联系人！"));
    EXPECT_FALSE(find->cmdOK->isEnabled());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// Searches successfully first, so that there are rows and an enabled OK button that the failed
// search has to take away. Old rows left in the list could otherwise be chosen as if they were the
// new result.
TEST_P(ContactWindowsOnFirmDatabase, AFailedSearchLeavesNothingToChoose)
{
    MessageRecorder boxes;
    auto find = NewFind(QStringLiteral("<row><col name='showokbutton' value='1'/></row>"));
    ASSERT_TRUE(ShowActive(find.get()));
    find->SetConditionData(nameCondition(QStringLiteral("*")));
    find->pfcFind->FindButton()->click();
    ASSERT_EQ(find->pclContact->DataCount(), 5);
    switchEngine.failing = true;
    find->pfcFind->FindButton()->click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("连接已断开。")});
    EXPECT_EQ(find->pclContact->DataCount(), 0);
    EXPECT_FALSE(find->cmdOK->isEnabled());
    // click() on a disabled button does nothing in Qt, so InputOK must stay false.
    find->cmdOK->click();
    EXPECT_FALSE(find->InputOK());
}

TEST_P(ContactWindowsOnFirmDatabase, TheSearchWindowsOptions)
{
    struct Case
    {
        const char *name;
        QString options;
        bool okShown, viewShown;
        QString okText;
    };
    // A showokbutton value that is not a number counts as not given and leaves OK hidden. An empty
    // oktext is different: it does replace the default caption. The caption is checked even where
    // the button is hidden.
    const Case cases[] = {
        {"defaults", {}, false, true, "选择"},
        {"ok no number", "<row><col name='showokbutton' value='x'/></row>", false, true, "选择"},
        {"view off", "<row><col name='showviewbutton' value='0'/></row>", false, false, "选择"},
        {"ok text empty", "<row><col name='showokbutton' value='1'/><col name='oktext' value=''/></row>", true, true, ""},
    };
    // Each case gets a fresh window, but cardHost is shared by them all, hence the clearing of
    // ranCommands before the double click.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto find = NewFind(c.options);
        ASSERT_TRUE(ShowActive(find.get()));
        EXPECT_EQ(find->cmdOK->isVisible(), c.okShown);
        EXPECT_EQ(find->cmdView->isVisible(), c.viewShown);
        EXPECT_EQ(find->cmdOK->text(), c.okText);
        // The shown buttons stand right-aligned without gaps, Close last.
        if (c.viewShown && !c.okShown) {
            // QRect::right() is left + width - 1, so a difference of 6 means five free pixels: a
            // View button at x 100 with width 80 has right() 179, and Close must start at 185.
            EXPECT_EQ(find->cmdView->geometry().right() + 6, find->cmdCancel->geometry().left());
        }
        find->SetConditionData(nameCondition(QStringLiteral("*王*")));
        find->pfcFind->FindButton()->click();
        ASSERT_EQ(find->pclContact->DataCount(), 1);
        cardHost.ranCommands.clear();
        // The signal is emitted directly instead of simulating the mouse. With OK shown the double
        // click chooses the row, even though View is shown as well; otherwise it acts like View.
        Q_EMIT find->pclContact->RowDblClick(kPerson, QString(), QString());
        if (c.okShown) {
            EXPECT_TRUE(find->InputOK());
        } else {
            // View, or nothing at all with View hidden.
            EXPECT_EQ(cardHost.ranCommands.size(), c.viewShown ? 1 : 0);
            EXPECT_FALSE(find->InputOK());
        }
    }
}

TEST_P(ContactWindowsOnFirmDatabase, TheSearchWindowGrowsWithThePanelAndStylesItsListWhileEmpty)
{
    auto find = NewFind();
    ASSERT_TRUE(ShowActive(find.get()));
    // Both sections are folded first, so the starting height does not depend on how the panel
    // comes up. The events are processed before each measurement to let pending resizing and
    // layout happen.
    find->pfcFind->ExpandExtraCondition(false);
    find->pfcFind->ExpandContactScope(false);
    QApplication::processEvents();
    const int before = find->height();
    find->pfcFind->ExpandExtraCondition(true);
    find->pfcFind->ExpandContactScope(true);
    QApplication::processEvents();
    // The window must be at least 16 pixels taller than the panel: a panel of 500 needs 516 or
    // more. It may be taller, unlike the condition dialog, which has to match exactly.
    EXPECT_GE(find->height(), find->pfcFind->ClientHeight() + 16);
    const int grown = find->height();
    EXPECT_GE(grown, before);
    // It never shrinks for the panel.
    find->pfcFind->ExpandContactScope(false);
    QApplication::processEvents();
    EXPECT_EQ(find->height(), grown);

    // While the list is empty it follows the panel's company/person choice at once.
    Q_EMIT find->pfcFind->ContactCompanyPersonSelectionChanged(PCPS_COMPANY);
    EXPECT_EQ(find->pclContact->ContactListStyle(), PCLS_COMPANY_ONLY);
    Q_EMIT find->pfcFind->ContactCompanyPersonSelectionChanged(PCPS_ALL);
    EXPECT_EQ(find->pclContact->ContactListStyle(), PCLS_BOTH);
    // With rows, only the next search sets the style.
    find->SetConditionData(nameCondition(QStringLiteral("*王*")));
    find->pfcFind->FindButton()->click();
    ASSERT_EQ(find->pclContact->DataCount(), 1);
    Q_EMIT find->pfcFind->ContactCompanyPersonSelectionChanged(PCPS_PERSON);
    EXPECT_EQ(find->pclContact->ContactListStyle(), PCLS_BOTH);
}

TEST_P(ContactWindowsOnFirmDatabase, ViewAsksTheHostAndShowsItsRefusal)
{
    MessageRecorder boxes;
    auto find = NewFind();
    ASSERT_TRUE(ShowActive(find.get()));
    find->SetConditionData(nameCondition(QStringLiteral("*王*")));
    find->pfcFind->FindButton()->click();
    ASSERT_TRUE(find->pclContact->SelectDataItem(kPerson));
    find->cmdView->click();
    // View does not open a card itself; it sends the host one command naming con.view and the
    // selected contact, and passes the window as parent.
    ASSERT_EQ(cardHost.ranCommands.size(), 1);
    EXPECT_TRUE(cardHost.ranCommands[0].contains(QStringLiteral("con.view")));
    EXPECT_TRUE(cardHost.ranCommands[0].contains(kPerson));
    EXPECT_EQ(cardHost.parents.value(0), find.get());
    // The handler reads this flag at the next click, so the same window and selection are now
    // refused. The host's text must appear in exactly one box, and the search window stays open.
    refuseCommands = true;
    find->cmdView->click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("抱歉，您没有查看该联系人的权限。")});
    EXPECT_TRUE(find->isVisible());
}

// Three dialogs run one after the other on the same cardHost. The order matters: the second one
// expects the history that the first has written.
TEST_P(ContactWindowsOnFirmDatabase, TheConditionDialogGivesTheConditionOrTheFoundRows)
{
    MessageRecorder boxes;
    // Condition only: no search, the history kept.
    {
        frmContactGetFindCond dialog;
        dialog.SetHostObj(&cardHost);
        dialog.Load();
        EXPECT_EQ(PcuDataCtrlHelper::GetIDStringFromKey(
                      dialog.pfcFind->ChargeEmpCombo()->currentData(PcuDataCtrlHelper::KeyRole).toString()).toUpper(),
                  kAdminEmp.toUpper());
        dialog.SetConditionData(nameCondition(QStringLiteral("*东方*")));
        dialog.SetGetConditionOnly(true);
        ASSERT_TRUE(ShowActive(&dialog));
        EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath(QStringLiteral("h3-findcond.png"))));
        dialog.pfcFind->FindButton()->click();
        EXPECT_TRUE(dialog.InputOK());
        // In this mode Find only accepts the condition. An empty search list proves that the
        // engine was not asked.
        EXPECT_TRUE(switchEngine.searches.isEmpty());
        QString condition;
        dialog.GetConditionData(condition);
        EXPECT_EQ(conditionValue(condition, QStringLiteral("data1")), QStringLiteral("*东方*"));
        EXPECT_EQ(cardHost.history.value(QStringLiteral("ContactGetFindCond")), condition);
    }
    // Condition and result, nothing found.
    {
        frmContactGetFindCond dialog;
        dialog.SetHostObj(&cardHost);
        dialog.Load();
        // The last condition comes back from the history.
        EXPECT_EQ(dialog.pfcFind->FindContentEdit()->text(), QStringLiteral("东方"));
        dialog.SetConditionData(nameCondition(QStringLiteral("*没有这个人*")));
        ASSERT_TRUE(ShowActive(&dialog));
        dialog.pfcFind->FindButton()->click();
        // Finding nothing is still a valid answer here: the dialog closes with InputOK and returns
        // its condition beside an empty result block.
        EXPECT_TRUE(dialog.InputOK());
        EXPECT_EQ(switchEngine.searches, QStringList{QStringLiteral("con.findcontactlistbyname")});
        QString compound;
        ASSERT_TRUE(dialog.GetCompoundData(compound));
        PcuDataset data;
        ASSERT_TRUE(data.Parse(compound));
        EXPECT_EQ(data.GetDataRowCount(QStringLiteral("condition")), 1);
        EXPECT_EQ(data.GetDataRowCount(QStringLiteral("result")), 0);
    }
    // Cancelled after a preset.
    {
        frmContactGetFindCond dialog;
        dialog.SetHostObj(&cardHost);
        dialog.Load();
        dialog.SetConditionData(nameCondition(QStringLiteral("*王*")));
        ASSERT_TRUE(ShowActive(&dialog));
        dialog.pfcFind->CancelButton()->click();
        EXPECT_FALSE(dialog.InputOK());
        // Filled beforehand to show that a cancelled dialog really empties the output, rather than
        // leaving it alone or handing back the preset condition.
        QString condition = QStringLiteral("stale");
        dialog.GetConditionData(condition);
        EXPECT_EQ(condition, QString());
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_P(ContactWindowsOnFirmDatabase, TheConditionDialogFollowsThePanelsHeight)
{
    frmContactGetFindCond dialog;
    dialog.SetHostObj(&cardHost);
    dialog.Load();
    ASSERT_TRUE(ShowActive(&dialog));
    dialog.pfcFind->ExpandExtraCondition(true);
    dialog.pfcFind->ExpandContactScope(true);
    QApplication::processEvents();
    const int tall = dialog.height();
    // Equality in both directions: the dialog grows with the panel and, unlike the search window,
    // shrinks again when the sections are folded.
    EXPECT_EQ(tall, dialog.pfcFind->ClientHeight() + 16);
    dialog.pfcFind->ExpandExtraCondition(false);
    dialog.pfcFind->ExpandContactScope(false);
    QApplication::processEvents();
    EXPECT_LT(dialog.height(), tall);
    EXPECT_EQ(dialog.height(), dialog.pfcFind->ClientHeight() + 16);
}

// Follows one company card from loading through picking, editing and removing a linked person to
// the save. The steps build on each other: the list goes from one person to two and back to one,
// and the last check reads what reached the database.
TEST_P(ContactWindowsOnFirmDatabase, ACompanyCardKeepsItsLinkedPersons)
{
    // Questions are answered with No until the test changes the answer, so the first removal is
    // declined.
    MessageRecorder boxes(pelk::MessageAnswer::No);
    ScriptedContactWindows windows;
    clsContactHelper owner;
    owner.SetHostObj(&cardHost);
    // The firm's stored row and its list of one person, created by the colleague.
    QString row;
    QString linkmen;
    {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), kFirm);
        params.Add(QStringLiteral("empguid"), kAdminEmp);
        ASSERT_TRUE(switchEngine.SimpleGetDataItem(QStringLiteral("con.getcontactitem"), &params, row, true));
    }
    // Hand-written list with the four columns _guid_, display_name, create_emp_guid and
    // charge_emp_guid. The later checks depend on there being no tel_m or remark among them.
    linkmen = QStringLiteral("<data id='L'><row><col name='_guid_' value='%1'/><col name='display_name' value='赵六'/>"
                             "<col name='create_emp_guid' value='%2'/><col name='charge_emp_guid' value='%2'/></row></data>")
                  .arg(kOtherPerson, kColleague);
    frmContactItem card;
    card.SetEvents(&owner);
    card.SetHostObj(&cardHost);
    card.SetMode(1);
    card.SetData(row, linkmen);
    ASSERT_TRUE(ShowActive(&card));
    card.tabContact->setCurrentIndex(1);
    EXPECT_EQ(card.pclLinkMan->DataCount(), 1);
    ASSERT_TRUE(card.pclLinkMan->SelectDataItem(kOtherPerson));
    // Another's person: viewed and removed, not changed.
    EXPECT_FALSE(card.cmdEditContact->isEnabled());
    EXPECT_TRUE(card.cmdDelContact->isEnabled());
    EXPECT_TRUE(card.cmdViewContact->isEnabled());

    // Picked: the picker announces on the card's listener; picking the same person again warns.
    windows.findChosen = QStringLiteral("<data id='R'><row><col name='_guid_' value='%1'/><col name='display_name' value='王五'/>"
                                        "<col name='create_emp_guid' value='%2'/><col name='tel_m' value='139'/></row></data>")
                             .arg(kPerson, kAdminEmp);
    card.cmdAddContact->Item(QStringLiteral("sel"))->Action()->trigger();
    EXPECT_EQ(card.pclLinkMan->DataCount(), 2);
    PcuDataset list;
    list.AddData(QStringLiteral("D"), card.LinkManXml());
    QString added;
    ASSERT_TRUE(list.GetDataRowByKeyCol(QStringLiteral("D"), QStringLiteral("_guid_"), kPerson, added));
    // A pick keeps the extra column, whereas the edit further down drops columns the list does not
    // have.
    EXPECT_TRUE(added.contains(QStringLiteral("tel_m")));
    EXPECT_TRUE(card.cmdEditContact->isEnabled());   // selected, and the administrator's own
    card.cmdAddContact->Item(QStringLiteral("sel"))->Action()->trigger();
    EXPECT_EQ(card.pclLinkMan->DataCount(), 2);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("该联系人已经存在此单位的具体联系人列表中。"));
    EXPECT_TRUE(card.grab().save(QDir::temp().filePath(QStringLiteral("h3-card-linkmen.png"))));

    // A person changed elsewhere comes back in the list's own columns only.
    windows.cardScript = [&](ScriptedContactWindows::Card &scripted) {
        QString person;
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), kPerson);
        params.Add(QStringLiteral("empguid"), kAdminEmp);
        ASSERT_TRUE(switchEngine.SimpleGetDataItem(QStringLiteral("con.getcontactitem"), &params, person, true));
        PcuGeneralItems changed;
        changed.Parse(person);
        changed.SetItemValueByName(QStringLiteral("display_name"), QStringLiteral("王五五"));
        QString changedXml;
        changed.Save(changedXml, QStringLiteral("row"), QStringLiteral("col"));
        EXPECT_EQ(scripted.Save(false, kPerson, changedXml), QString());
    };
    ASSERT_TRUE(card.pclLinkMan->SelectDataItem(kPerson));
    card.cmdEditContact->click();
    // The dataset holds a copy that does not follow the card, so the list is fetched again before
    // looking at the edited row.
    list.UpdateData(QStringLiteral("D"), card.LinkManXml());
    const PcuGeneralItemsPtr updated = list.GetDataRowColItemsByKeyCol(QStringLiteral("D"), QStringLiteral("_guid_"), kPerson);
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->GetItemValueByName(QStringLiteral("display_name")), QStringLiteral("王五五"));
    // Columns the list has not are dropped; the list's columns not announced are emptied.
    EXPECT_EQ(updated->GetItemByName(QStringLiteral("remark")), nullptr);
    EXPECT_EQ(updated->GetItemValueByName(QStringLiteral("create_emp_guid")), kAdminEmp);

    // The removal asks with No preselected; No keeps the person.
    ASSERT_TRUE(card.pclLinkMan->SelectDataItem(kOtherPerson));
    card.cmdDelContact->click();
    // Must hold before back() is called, which is undefined on an empty container.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("确实要从具体联系人列表中删除该条目吗？"));
    EXPECT_EQ(boxes.shown.back().defaultButton, 2);
    EXPECT_EQ(card.pclLinkMan->DataCount(), 2);
    // The selection survived the declined removal, so the same row is removed now without
    // selecting it again.
    boxes.answer = pelk::MessageAnswer::Yes;
    card.cmdDelContact->click();
    EXPECT_EQ(card.pclLinkMan->DataCount(), 1);

    // "详细" hidden: a double click does nothing; shown: the host is asked with the card as parent.
    cardHost.ranCommands.clear();
    ASSERT_TRUE(card.pclLinkMan->SelectDataItem(kPerson));
    // Checked first, so that when nothing happens below it is due to the hidden button and not to
    // a disabled one.
    EXPECT_TRUE(card.cmdViewContact->isEnabled());
    card.cmdViewContact->hide();
    Q_EMIT card.pclLinkMan->RowDblClick(kPerson, QString(), QString());
    EXPECT_TRUE(cardHost.ranCommands.isEmpty());
    card.cmdViewContact->show();
    Q_EMIT card.pclLinkMan->RowDblClick(kPerson, QString(), QString());
    ASSERT_EQ(cardHost.ranCommands.size(), 1);
    EXPECT_TRUE(cardHost.ranCommands[0].contains(QStringLiteral("具体联系人详细信息")));
    EXPECT_EQ(cardHost.parents.value(0), &card);

    // The firm's save stores the shorter list.
    card.cmdOK->click();
    EXPECT_TRUE(card.InputOK()) << boxes.texts().join(u'|').toStdString();
    // Reads the link table directly instead of asking the card. 赵六 was removed and 王五 picked, so
    // one row is expected and the query needs no ordering.
    auto rs = conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT contact_guid FROM d_contact_linkman WHERE company_guid = $1 AND emp_guid = $2"), {kFirm, kAdminEmp}});
    QStringList stored;
    for (; !rs->atEnd(); rs->moveNext())
        stored << rs->field(0).value().toString();
    EXPECT_EQ(stored, QStringList{kPerson});
}

// Tries both ways of adding, the push button and the menu entry, first on a card without rights
// and then on a new one that has them all.
TEST_P(ContactWindowsOnFirmDatabase, AddingLinkedPersonsNeedsTheRightBothWays)
{
    MessageRecorder boxes;
    ScriptedContactWindows windows;
    frmContactItem card;
    card.SetHostObj(&cardHost);
    // An edit card of a contact nobody may touch: no rights at all.
    card.SetMode(1);
    card.SetData(QStringLiteral("<row><col name='_guid_' value='{C0A7E100-0000-0000-0000-00000000FFFF}'/>"
                                "<col name='company_flag' value='1'/></row>"),
                 QString());
    EXPECT_FALSE(card.Rights().linkmanAdd);
    card.cmdAddContactPush->click();
    card.cmdAddContact->Item(QStringLiteral("sel"))->Action()->trigger();
    // The same text twice: each way makes its own check. The empty log below shows that neither
    // got as far as opening a window.
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("抱歉，您无权限添加联系人。"), QStringLiteral("抱歉，您无权限添加联系人。")}));
    EXPECT_TRUE(windows.log.isEmpty());
    // Enabled by hand because click() does nothing on a disabled button; only so is the right
    // check inside the removal itself reached.
    card.cmdDelContact->setEnabled(true);
    card.cmdDelContact->click();
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("抱歉，您无权限删除联系人。"));

    // A new card holds every right: "新建具体联系人" opens a person card preset with the firm's name.
    frmContactItem firm;
    firm.SetHostObj(&cardHost);
    firm.SetData(QStringLiteral("<row><col name='company_flag' value='1'/></row>"), QString());
    firm.SetMode(0);
    firm.txtNameCompany->setText(QStringLiteral("南方公司"));
    firm.cmdAddContactPush->click();
    EXPECT_TRUE(windows.log.contains(QStringLiteral("SetMode:0")));
    // value(0) gives an empty string if no such entry was logged, so a missing call fails the
    // checks below instead of reading past the end.
    const QString data = windows.log.filter(QStringLiteral("SetData:")).value(0);
    EXPECT_TRUE(data.contains(QStringLiteral("南方公司")));
    EXPECT_TRUE(data.contains(QStringLiteral("customer_flag")));

    // A person picked into the empty list: a row of exactly the announced columns.
    windows.findChosen = QStringLiteral("<data id='R'><row><col name='_guid_' value='%1'/><col name='display_name' value='王五'/>"
                                        "<col name='create_emp_guid' value='%2'/></row></data>")
                             .arg(kPerson, kAdminEmp);
    firm.cmdAddContact->Item(QStringLiteral("sel"))->Action()->trigger();
    PcuDataset list;
    list.AddData(QStringLiteral("D"), firm.LinkManXml());
    ASSERT_EQ(list.GetDataRowCount(QStringLiteral("D")), 1);
    QStringList columns;
    const PcuGeneralItemsPtr picked = list.GetDataRowColItems(QStringLiteral("D"), 1);
    ASSERT_NE(picked, nullptr);
    for (const PcuGeneralItemPtr &item : *picked)
        columns << item->Name();
    // Compares names and order: with no earlier rows to set the columns, the list takes over the
    // three announced ones as they come.
    EXPECT_EQ(columns, (QStringList{QStringLiteral("_guid_"), QStringLiteral("display_name"), QStringLiteral("create_emp_guid")}));

    // An update announced for a person not in the list changes nothing.
    const QString before = firm.LinkManXml();
    // The script saves the firm's own row, although the edit was opened for 王五. Its key is not in
    // the list, so the announcement must neither add a row nor touch the existing one.
    windows.cardScript = [&](ScriptedContactWindows::Card &scripted) {
        // A stored contact that is not in the list, saved unchanged: the update is announced.
        QString stored;
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), kFirm);
        params.Add(QStringLiteral("empguid"), kAdminEmp);
        ASSERT_TRUE(switchEngine.SimpleGetDataItem(QStringLiteral("con.getcontactitem"), &params, stored, true));
        EXPECT_EQ(scripted.Save(false, kFirm, stored), QString());
    };
    ASSERT_TRUE(firm.pclLinkMan->SelectDataItem(kPerson));
    firm.cmdEditContact->click();
    // Comparing the whole XML also catches changes to single columns, which the row count alone
    // would miss.
    EXPECT_EQ(firm.LinkManXml(), before);
    EXPECT_EQ(firm.pclLinkMan->DataCount(), 1);
}

// Runs every test above once for each backend, with the backend's name in the test name. Both runs
// write the same picture files in the temp directory, so the later run's pictures remain.
INSTANTIATE_TEST_SUITE_P(Backends, ContactWindowsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace frmcontactfinddbtest

#include "frmContactFindDbTest.moc"
