// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's contacts on a seeded firm database, both backends, through a host's real
// engine and lookup-data manager: one contact per role with the type names, the case name, the
// extra-contacts dialogs with the details the current employee may see, and the hour-rate table.
#include "frmNewCase.h"

#include "HostDataDbFixture.h"

#include "INewCaseWizard.h"
#include "NewCaseDataset.h"
#include "NewCaseHourRateList.h"
#include "frmCaseExtraContact.h"
#include "frmCaseExtraContactItem.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucColumn.h"
#include "PucContactSelector.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecordModel.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

// Forwards to single steps of the wizard so that a test can run one of them directly, such as
// assigning a contact or rebuilding the rates, without going through the widgets that normally
// lead there. It adds no logic of its own, so a result seen through it is the wizard's result.
class frmNewCaseTestPeer
{
public:
    // Takes the role type, the side, the contact's GUID and its items. The tests read false as
    // "refused, the role is unchanged"; an empty GUID clears the role and answers true.
    static bool SetCaseContact(frmNewCase &w, qint32 t, qint32 s, const QString &g, const PcuGeneralItems &d)
    {
        return w.SetCaseContact(t, s, g, d);
    }
    static QString GuidByType(frmNewCase &w, qint32 t) { return w.GetContactGUIDByType(t); }
    static void UpdateCaseName(frmNewCase &w, bool f) { w.UpdateCaseName(f); }
    static void RebuildHourRates(frmNewCase &w) { w.RebuildHourRates(); }
    static void ReadPage(frmNewCase &w, int p) { w.ReadPage(p); }
};

namespace {

// Builds a readable fixed key: the kind letter followed by n padded to 11 digits fills the 12
// places of the last group, so Guid('C', 1) ends in C00000000001. Different kinds can therefore
// share a number without clashing.
QString Guid(char kind, int n)
{
    return QStringLiteral("{0E3CA5E0-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// Kind E marks employees, P the contact rows that belong to those employees and C the other
// contacts. An employee thus has two keys, and SetUp ties them together through
// d_emp.contact_guid.
const QString kLawyer = Guid('E', 1);
const QString kAssistant = Guid('E', 2);
const QString kLawyerContact = Guid('P', 1);
const QString kAssistantContact = Guid('P', 2);
const QString kClient = Guid('C', 1);
const QString kOpposing = Guid('C', 2);
const QString kWitness = Guid('C', 3);
// SetUp stores this contact as created by kOtherEmp, not by the logged-on kLawyer. It has a phone
// number and an address in the database, so blanks in the dialog show that they were withheld and
// not that they were missing.
const QString kHidden = Guid('C', 4);
// SetUp inserts no contact with this key, so reading its details has to fail. A row added for it
// would break the test of the unreadable contact.
const QString kGone = Guid('C', 9);
const QString kOtherEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");

// The lookup lists the dialogs draw their choices and type names from. SetUp adds them one by one
// before a test builds a dialog; the first that fails ends SetUp, and the test body is then not
// run.
const char *const kLists[] = {"s_s_case_abroad_type", "s_s_case_take_type", "s_l_case_phase", "s_l_case_role_type",
                              "nl.plalist", "nl.emplist", "s_s_case_charge_type", "s_s_case_sfb_category",
                              "s_s_case_la_type", "s_s_case_la_category", "s_s_case_la_from_type",
                              "s_s_case_la_handler_type", "s_l_case_category", "s_l_case_reason_cat", "s_l_case_reason",
                              "s_l_case_biztype_fs", "s_l_case_biztype_zc", "s_s_case_contact_type",
                              "s_s_case_contact_side"};

// Makes the items that go with a contact when a role is set; an empty sEmp stands for a contact
// who is no employee. Callers dereference the result inside the call, so the items live just until
// that statement ends.
std::unique_ptr<PcuGeneralItems> Contact(const QString &sName, const QString &sEmp = {})
{
    auto items = std::make_unique<PcuGeneralItems>();
    items->Add(QStringLiteral("display_name"), sName);
    items->Add(QStringLiteral("emp_guid"), sEmp);
    items->Add(QStringLiteral("share_level"), QStringLiteral("1"));
    return items;
}

// Turns short lists into the XML block the wizard and its dialogs exchange. Each inner list needs
// five entries in this order: contact GUID, employee GUID, type code, side code, display name. The
// contact GUID is written twice, as "_guid_" and as "contact_guid". An empty outer list gives a
// block without rows.
QString ExtraRows(const QList<QStringList> &rows)
{
    PcuDataset ds;
    ds.AddData(QStringLiteral("X"));
    for (const QStringList &r : rows) {
        // The items are created anew on each pass, so nothing of an earlier row can carry over
        // into the next one.
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), r.at(0));
        row.Add(QStringLiteral("contact_guid"), r.at(0));
        row.Add(QStringLiteral("emp_guid"), r.at(1));
        row.Add(QStringLiteral("case_contact_type"), r.at(2));
        row.Add(QStringLiteral("case_contact_side"), r.at(3));
        row.Add(QStringLiteral("display_name"), r.at(4));
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        ds.AddDataRow(QStringLiteral("X"), xml);
    }
    QString xml;
    ds.GetData(QStringLiteral("X"), xml);
    return xml;
}

// Column values of every row of a block.
QList<QStringList> Columns(const QString &sXml, const QStringList &cCols)
{
    PcuDataset ds;
    ds.AddData(QStringLiteral("D"), sXml);
    QList<QStringList> rows;
    // Data rows are counted from 1, hence the start at 1 and the inclusive end; an empty block
    // gives a count of 0 and an empty list.
    for (qint32 i = 1; i <= ds.GetDataRowCount(QStringLiteral("D")); ++i) {
        const PcuGeneralItemsPtr row = ds.GetDataRowColItems(QStringLiteral("D"), i);
        QStringList values;
        // A missing column reads "(none)" while a column that is there but empty reads as an empty
        // string, so a comparison tells the two cases apart.
        for (const QString &c : cCols)
            values << row->GetItemValueByName(c, QStringLiteral("(none)"));
        rows << values;
    }
    return rows;
}

// Names the columns of the first row in their stored order, so a comparison checks the order as
// well as the set. A block without a row yields a null pointer and with it an empty list.
QStringList ColumnNames(const QString &sXml)
{
    PcuDataset ds;
    ds.AddData(QStringLiteral("D"), sXml);
    QStringList names;
    if (const PcuGeneralItemsPtr row = ds.GetDataRowColItems(QStringLiteral("D"), 1))
        for (const auto &item : *row)
            names << item->Name();
    return names;
}

// The texts come in item order, so comparing them also checks how the list is sorted.
QStringList ComboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Saves a picture of the widget when PELK_SHOTS_DIR names a folder that exists or can be made;
// otherwise it does nothing. The result of the save is not looked at, so pictures never decide
// whether a test passes. An equal name overwrites the earlier picture.
void Shot(QWidget *w, const QString &sName)
{
    const QString shots = qEnvironmentVariable("PELK_SHOTS_DIR");
    if (!shots.isEmpty() && QDir().mkpath(shots))
        w->grab().save(shots + u'/' + sName + QStringLiteral(".png"));
}

// An owner that finds no conflict and stores nothing.
class QuietOwner : public INewCaseWizardEvents
{
public:
    // These overrides leave every argument passed by reference as the caller set it. An error text
    // that was empty before the call is still empty after it, which reads as success.
    void CheckCaseIDAction(const QString &, const QString &, bool &, QString &) override {}
    void CheckConInfoAction(const QString &, QString &, QString &) override {}
    void DataToAddAction(const QString &, const QString &, QString &) override {}
    void DataToUpdateAction(const QString &, const QString &, QString &) override {}
    void SimpleCaseDataToUpdateAction(const QString &, const QString &, QString &) override {}
    void CheckConflictAction(const QString &, const QString &, QString &, QString &) override {}
    void GeneratCaseIDAction(const QString &, QString &, QString &) override {}
};

// The list dialog with its entry dialog driven by the test.
class ExtraContactDialog : public frmCaseExtraContact
{
public:
    // Runs in place of the entry dialog's showing and has to finish the dialog itself by clicking
    // OK or Cancel. While it is unset, the entry dialog comes back untouched.
    std::function<void(frmCaseExtraContactItem &)> answer;

protected:
    // Calls the callback instead of opening a modal dialog, so no event loop blocks the test. A
    // click on "cmdAdd" therefore returns after the whole entry has been played and its effect on
    // the grid can be checked at once.
    void ShowItemDialog(frmCaseExtraContactItem &wndItem) override
    {
        if (answer)
            answer(wndItem);
    }
};

// Each test starts from a firm database with two employees, their contacts and four others, the
// lookup lists loaded and kLawyer logged on. The helpers build dialogs on the fixture's host, so a
// dialog must be gone before the fixture is torn down.
class NewCaseContactsOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in a called function returns from that function alone. The macro passes
        // it on, so that no seeding is tried on a fixture that did not come up.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kLawyer));
        // The first five contacts take $7, the logged-on lawyer, as their creator; the last takes
        // $8, another employee. The tests of visible details depend on this difference.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, display_name, "
                               "tel_m, tel_h, email, address, zipcode, create_emp_guid) VALUES "
                               "($1, 'P1', 0, 2, '一律师', '13900000001', '', '', '', '', $7), "
                               "($2, 'P2', 0, 2, '二助理', '', '', '', '', '', $7), "
                               "($3, 'C1', 1, 1, '甲公司', '13800000001', '010-1', 'a@jia.cn', '北京市东城区', '100010', $7), "
                               "($4, 'C2', 1, 1, '乙公司', '', '', '', '', '', $7), "
                               "($5, 'C3', 0, 1, '丙证人', '13700000003', '', '', '上海市', '200000', $7), "
                               "($6, 'C4', 0, 1, '丁隐名', '13600000004', '', '', '广州市', '510000', $8)"),
                {kLawyerContact, kAssistantContact, kClient, kOpposing, kWitness, kHidden, kLawyer, kOtherEmp});
        // Both employees get a row here, but only the lawyer gets hour rates below. The assistant
        // is the case of an employee without a rate, for whom the table shows 0.00.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type, emp_initials) VALUES "
                               "($1, $2, '101', '一律师', 3, 'YL'), ($3, $4, '102', '二助理', 3, 'EZ')"),
                {kLawyer, kLawyerContact, kAssistant, kAssistantContact});
        // The rate in force today, an older one and one that starts later.
        Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES "
                               "($1, '2001-01-01', 100), ($1, '2020-01-01', 150), ($1, '2999-01-01', 999)"),
                {kLawyer});
        // The expert serves arbitration only.
        Execute(QStringLiteral("UPDATE s_s_case_contact_type SET case_type_flag = 4 WHERE _type_ = 105"));
        PdsLookupDataMgr *lookup = Lookup();
        ASSERT_NE(lookup, nullptr);
        // The folder is set before the first list is added, so all the lists are loaded with it in
        // place.
        lookup->SetLookupDataFolder(dir.path() + u'/');
        for (const char *list : kLists)
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << list << lookup->GetLastError().toStdString();
    }

    void TearDown() override
    {
        // The wizard windows were given the host as a plain pointer, so any that are left are
        // deleted before the base class takes the fixture apart.
        DeleteTopLevelWindows(QStringLiteral("frmNewCase"));
        HostDataOnFirmDatabase::TearDown();
    }

    // Returns null when the host has no such object or it is of another type. The failed query is
    // also recorded as a test failure, but the test goes on, so the caller must be ready for null.
    PdsLookupDataMgr *Lookup()
    {
        QObject *object = nullptr;
        EXPECT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        return qobject_cast<PdsLookupDataMgr *>(object);
    }

    // Builds a loaded wizard that is not shown. The host and the event owner are set before Load.
    // The wizard gets both as plain pointers; they belong to the fixture and outlive a wizard held
    // by a test body.
    std::unique_ptr<frmNewCase> Wizard()
    {
        auto w = std::make_unique<frmNewCase>();
        w->SetHostObj(host.get(), 0);
        w->SetEvents(&owner);
        // EXPECT is used because an ASSERT macro returns without a value and cannot stand in a
        // function that returns one. A wizard whose loading failed is thus still handed to the
        // test.
        EXPECT_TRUE(w->Load()) << w->LoadError().toStdString();
        return w;
    }

    // The case type, 1 for litigation by default, is set before Load. The dialog starts without
    // contacts; a test that needs some calls SetData afterwards.
    std::unique_ptr<ExtraContactDialog> ExtraDialog(qint32 nCaseType = 1)
    {
        auto d = std::make_unique<ExtraContactDialog>();
        d->SetHostObj(host.get());
        d->SetCaseType(nCaseType);
        d->Load();
        return d;
    }

    // Goes into the picture names, so that the run on one backend does not overwrite the pictures
    // of the other.
    QString Backend() const { return isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("pg"); }

    QuietOwner owner;
};

// Selects an entry by its code, as a user would. Qt emits activated for a user's choice but not
// for an index set by code, so it is emitted by hand to run the handlers. An unknown code fails
// the test and returns before the signal; the caller goes on.
void Choose(QComboBox *combo, const QString &sID)
{
    PcuDataCtrlHelper helper;
    ASSERT_TRUE(helper.ImageCombo_SelectItemByIDString(combo, sID)) << sID.toStdString();
    Q_EMIT combo->activated(combo->currentIndex());
}

} // namespace

// A contact may hold one role in a case. The steps run in order on a single wizard, and each
// starts from the state the one before it left.
TEST_P(NewCaseContactsOnFirmDatabase, OneContactPerRole)
{
    auto w = Wizard();
    // This is a reference to the wizard's own record, not a copy. What the test writes here is
    // what the wizard finds at its next step, and changes by the wizard show up here.
    NewCaseDataset::Record &r = w->Record().Data();
    MessageRecorder messages(pelk::MessageAnswer::No);
    // Derives the side from the type: 41 to 99 belong to side 2 and everything else to side 1.
    // Type 44 thus goes in with side 2 and type 4 with side 1.
    const auto set = [&](qint32 type, const QString &guid, const QString &name) {
        return frmNewCaseTestPeer::SetCaseContact(*w, type, type >= 41 && type < 100 ? 2 : 1, guid, *Contact(name));
    };
    ASSERT_TRUE(set(4, kClient, QStringLiteral("甲公司")));
    r.extraContacts = ExtraRows({{kWitness, QString(), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("丙证人")}});

    // Each row gives a call, the answer to a question and the state expected afterwards. The
    // witness shows the path: with No it stays an extra contact and the opposing party stays
    // empty; with Yes it leaves the extra contacts and becomes the opposing party. The last row
    // clears the client and must leave the opposing party alone.
    const struct
    {
        const char *what;
        qint32 type;
        QString guid;
        pelk::MessageAnswer answer;
        bool result;
        QStringList messages;
        QString client, opposing;
        bool witnessExtra;
    } steps[] = {
        {"the client again as opposing party", 44, kClient, pelk::MessageAnswer::Yes, false,
         {QStringLiteral("该联系人已经被设置为委托人，请重新选择。")}, kClient, QString(), true},
        {"in other letter case", 44, kClient.toLower(), pelk::MessageAnswer::Yes, false,
         {QStringLiteral("该联系人已经被设置为委托人，请重新选择。")}, kClient, QString(), true},
        {"the same contact again", 4, kClient, pelk::MessageAnswer::Yes, true, {}, kClient, QString(), true},
        {"an extra contact, No", 44, kWitness, pelk::MessageAnswer::No, false,
         {QStringLiteral("联系人“乙”已经作为我方证人存在于“更多联系人...”中，删除该项吗？")}, kClient, QString(), true},
        {"an extra contact, Yes", 44, kWitness, pelk::MessageAnswer::Yes, true,
         {QStringLiteral("联系人“乙”已经作为我方证人存在于“更多联系人...”中，删除该项吗？")}, kClient, kWitness, false},
        {"a cleared selector", 4, QString(), pelk::MessageAnswer::Yes, true, {}, QString(), kWitness, false},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        messages.shown.clear();
        messages.answer = s.answer;
        // The name passed is the same in every step, so the question about the witness quotes this
        // name and not the one stored in the extra contacts.
        EXPECT_EQ(set(s.type, s.guid, QStringLiteral("乙")), s.result);
        EXPECT_EQ(messages.texts(), s.messages);
        EXPECT_EQ(frmNewCaseTestPeer::GuidByType(*w, 4), s.client);
        EXPECT_EQ(frmNewCaseTestPeer::GuidByType(*w, 44), s.opposing);
        EXPECT_EQ(r.extraContacts.contains(kWitness), s.witnessExtra);
    }
    // The question defaults to No.
    messages.answer = pelk::MessageAnswer::No;
    // The answer is No, so this row stays in the extra contacts. That is why the lookup of type 45
    // below still finds the contact.
    r.extraContacts = ExtraRows({{kOpposing, QString(), QStringLiteral("45"), QStringLiteral("2"), QStringLiteral("乙公司")}});
    messages.shown.clear();
    set(44, kOpposing, QStringLiteral("乙公司"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].defaultButton, 2);
    // The lookups search the extra contacts too.
    EXPECT_EQ(frmNewCaseTestPeer::GuidByType(*w, 45), kOpposing);

    // A refused contact empties its selector.
    auto *opposing = FindControl<PucContactSelector>(w.get(), "pcsContact2");
    // The last step of the table cleared the client, so it is set again; without it there would be
    // no role to collide with.
    ASSERT_TRUE(set(4, kClient, QStringLiteral("甲公司")));
    // This fills the selector but does not yet give the contact a role. The wizard takes the
    // choice over when the selector loses the focus, which is why the messages are cleared in
    // between.
    ASSERT_TRUE(opposing->SetContactData(kClient));
    messages.shown.clear();
    QFocusEvent out(QEvent::FocusOut);
    // The event goes to the focus proxy, the inner widget that holds the focus for the selector.
    // The window is not shown, so real focus changes cannot be relied on.
    QApplication::sendEvent(opposing->focusProxy(), &out);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该联系人已经被设置为委托人，请重新选择。")});
    QString held;
    EXPECT_FALSE(opposing->GetContactData(held));
}

// Follows one name through the events that may change it: choosing a party rebuilds it, leaving
// page 0 fills in a reason still open, and a name typed by hand survives leaving the page but not
// a later change of party.
TEST_P(NewCaseContactsOnFirmDatabase, CaseNameFromThePartiesAndTheReason)
{
    auto w = Wizard();
    NewCaseDataset::Record &r = w->Record().Data();
    auto *name = FindControl<QLineEdit>(w.get(), "txtCaseName");
    auto *tab = FindControl<QTabWidget>(w.get(), "tabNewCase");
    auto *reason = FindControl<QComboBox>(w.get(), "icReason");
    MessageRecorder messages;

    // Litigation "%a% V. %b%%r%": the client alone.
    ASSERT_TRUE(frmNewCaseTestPeer::SetCaseContact(*w, 4, 1, kClient, *Contact(QStringLiteral("甲公司"))));
    // A part of the pattern that has no value yet shows as a label in angle brackets. With just
    // the client known, both the opposing party and the reason appear as labels.
    frmNewCaseTestPeer::UpdateCaseName(*w, true);
    EXPECT_EQ(name->text(), QStringLiteral("甲公司 V. <对方当事人><案由>"));
    // Leaving page 0 fills in the typed reason the pattern still waits for.
    reason->setEditText(QStringLiteral("合同纠纷"));
    // Typing the reason does not rename the case by itself; the change away from page 0 does. The
    // opposing party is still unknown, so its label stays.
    tab->setCurrentIndex(1);
    EXPECT_EQ(name->text(), QStringLiteral("甲公司 V. <对方当事人>合同纠纷"));
    // Choosing the opposing party in its selector rebuilds the name from the case type's pattern.
    auto *opposing = FindControl<PucContactSelector>(w.get(), "pcsContact2");
    ASSERT_TRUE(opposing->SetContactData(kOpposing));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(opposing->focusProxy(), &out);
    EXPECT_EQ(name->text(), QStringLiteral("甲公司 V. 乙公司合同纠纷"));
    // A name typed now is kept on leaving page 0: the stored pattern holds no placeholder.
    name->setText(QStringLiteral("甲乙合同案"));
    // The wizard stands on page 1 here. It has to go back to page 0 first, since leaving that page
    // is the step under test.
    tab->setCurrentIndex(0);
    tab->setCurrentIndex(2);
    EXPECT_EQ(name->text(), QStringLiteral("甲乙合同案"));
    // Reading page 1 takes the name from the widget into the record, so the record is compared
    // after this call.
    frmNewCaseTestPeer::ReadPage(*w, 1);
    EXPECT_EQ(r.caseName, QStringLiteral("甲乙合同案"));
    // Clearing the opposing party rebuilds it with the label.
    opposing->Clear();
    // The same event object is sent again: sendEvent handles it at once and does not take
    // ownership, so an event on the stack can be reused.
    QApplication::sendEvent(opposing->focusProxy(), &out);
    EXPECT_EQ(name->text(), QStringLiteral("甲公司 V. <对方当事人>合同纠纷"));
    // A contact made from the selector's menu counts as chosen, though its field lost the focus to the
    // menu before the contact was there.
    ASSERT_TRUE(opposing->SetContactData(kOpposing));
    // No focus event is sent this time. The name must change on the signal alone, just as when the
    // contact is made from the menu.
    Q_EMIT opposing->ContactCreated(kOpposing);
    EXPECT_EQ(name->text(), QStringLiteral("甲公司 V. 乙公司合同纠纷"));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(NewCaseContactsOnFirmDatabase, ExtraContactsLoadedWithTheirDetailsAndHandedBack)
{
    auto d = ExtraDialog();
    MessageRecorder messages;
    // The contacts in the main roles go in as the second argument of SetData. They are not part of
    // the list, so the grid below counts four rows and not five.
    const QString main = ExtraRows({{kClient, QString(), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("甲公司")}});
    // The four rows cover a readable contact, an employee, a contact with withheld details and one
    // that cannot be read. Just the last one may raise a warning.
    d->SetData(ExtraRows({{kWitness, QString(), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("丙证人")},
                          {kAssistantContact, kAssistant, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("二助理")},
                          {kHidden, QString(), QStringLiteral("46"), QStringLiteral("2"), QStringLiteral("丁隐名")},
                          {kGone, QString(), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("戊已删")}}),
               main);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("读取联系人详细数据失败：戊已删")});
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Warning);

    auto *grid = FindControl<PucDataList>(d.get(), "pdlContact");
    ASSERT_EQ(grid->DataCount(), 4);
    const QStringList cols{QStringLiteral("_guid_"), QStringLiteral("contact_id"), QStringLiteral("display_name"),
                           QStringLiteral("tel_m"), QStringLiteral("address"), QStringLiteral("emp_guid"),
                           QStringLiteral("case_contact_type"), QStringLiteral("case_contact_side")};
    QList<QStringList> shown;
    for (int i = 0; i < grid->DataCount(); ++i) {
        QString key, xml;
        ASSERT_TRUE(grid->GetDataItemByIndex(i, key, &xml));
        // The grid hands out a bare row, while Columns reads a block, so the row is wrapped in an
        // outer element first.
        shown << Columns(QStringLiteral("<data>") + xml + QStringLiteral("</data>"), cols);
    }
    const QList<QStringList> expected = {
        {kWitness, "C3", "丙证人", "13700000003", "上海市", "", "6", "1"},
        {kAssistantContact, "P2", "二助理", "", "", kAssistant, "3", "1"},
        // A contact the employee may not see: its number and name only.
        {kHidden, "C4", "丁隐名", "", "", "", "46", "2"},
        // Unreadable: kept with what the case holds.
        {kGone, "", "戊已删", "", "", "", "1000", "0"},
    };
    EXPECT_EQ(shown, expected);

    // Handed back: exactly the six columns, "_guid_" and "contact_guid" the same, the unreadable one too.
    QString back;
    ASSERT_TRUE(d->GetData(back));
    // The dialog reads more columns than these for display, such as the phone number and address.
    // They must not leak into the data handed back, so the whole list of names is compared, order
    // included.
    EXPECT_EQ(ColumnNames(back), (QStringList{"_guid_", "contact_guid", "emp_guid", "case_contact_type", "case_contact_side",
                                              "display_name"}));
    const QList<QStringList> handed = Columns(back, {"_guid_", "contact_guid", "emp_guid", "case_contact_type",
                                                     "case_contact_side", "display_name"});
    ASSERT_EQ(handed.size(), 4);
    EXPECT_EQ(handed.at(3), (QStringList{kGone, kGone, "", "1000", "0", "戊已删"}));
    EXPECT_EQ(handed.at(1), (QStringList{kAssistantContact, kAssistantContact, kAssistant, "3", "1", "二助理"}));

    // "删除" follows the focused row: off in a dialog just opened, on once the loaded list focuses a row.
    auto opened = ExtraDialog();
    EXPECT_FALSE(FindControl<QPushButton>(opened.get(), "cmdDelete")->isEnabled());
    auto *remove = FindControl<QPushButton>(d.get(), "cmdDelete");
    // Rows are selected by their key, which is the contact's GUID. Selecting one moves the focus
    // to it, and the delete button acts on the focused row.
    ASSERT_TRUE(grid->SelectDataItem(kGone));
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_EQ(grid->DataCount(), 3);
    ASSERT_TRUE(d->GetData(back));
    EXPECT_FALSE(back.contains(kGone));
    // The codes show their names.
    EXPECT_EQ(grid->DataListControl()->RecordModel()->Column(grid->GetReportControlColItemIndex(QStringLiteral("case_contact_type")))
                  .DisplayText(QStringLiteral("6")),
              QStringLiteral("我方证人"));

    // An empty list: an empty grid and an empty block "R".
    auto empty = ExtraDialog();
    empty->SetData(QString(), main);
    // The text still holds the three rows of the other dialog, so finding no row afterwards shows
    // that GetData replaced it.
    ASSERT_TRUE(empty->GetData(back));
    EXPECT_EQ(Columns(back, {"_guid_"}).size(), 0);
    EXPECT_EQ(FindControl<PucDataList>(empty.get(), "pdlContact")->DataCount(), 0);
}

// Checks the entry dialog on its own, without the list dialog around it. It is never shown: the
// clicks run its handlers directly, and each refusal is read from the recorded messages.
TEST_P(NewCaseContactsOnFirmDatabase, EntryDialogTypesSidesAndChecks)
{
    MessageRecorder messages;
    frmCaseExtraContactItem item;
    item.SetHostObj(host.get());
    item.SetCaseType(1);
    item.Load();
    auto *type = FindControl<QComboBox>(&item, "icContactType");
    auto *side = FindControl<QComboBox>(&item, "icContactSide");
    auto *emp = FindControl<QComboBox>(&item, "icEmployee");
    auto *selector = FindControl<PucContactSelector>(&item, "pcsContact");
    // Optional types for litigation: no main role, no arbitration expert.
    EXPECT_EQ(ComboTexts(type), (QStringList{"协办律师", "律师助理", "其他委托人", "我方证人", "其他对方当事人", "对方证人",
                                             "第三人", "其他", "委托人法定代表人", "对方当事人法定代表人"}));
    // An employee type: the employee list, its side fixed.
    Choose(type, QStringLiteral("2"));
    // isHidden tells whether a widget itself was hidden. isVisible would be false for every widget
    // here, because the dialog has not been shown.
    EXPECT_FALSE(emp->isHidden());
    EXPECT_TRUE(selector->isHidden());
    EXPECT_EQ(side->currentText(), QStringLiteral("我方"));
    EXPECT_FALSE(side->isEnabled());
    FindControl<QPushButton>(&item, "cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请从员工列表中选择要添加的联系人。")});
    // No default side: the user chooses; no contact chosen yet.
    Choose(type, QStringLiteral("1000"));
    EXPECT_TRUE(emp->isHidden());
    EXPECT_FALSE(selector->isHidden());
    EXPECT_TRUE(side->isEnabled());
    // Index -1 means that no side is chosen. Type 2 brought a fixed side and locked the list, so
    // changing to type 1000 has to clear and unlock it again.
    EXPECT_EQ(side->currentIndex(), -1);
    messages.shown.clear();
    FindControl<QPushButton>(&item, "cmdOK")->click();
    // Side and contact are both missing, yet one message is expected: the side is checked first
    // and the check stops there. The missing contact is reported once the side is chosen.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择联系人的立场。")});
    Choose(side, QStringLiteral("0"));
    messages.shown.clear();
    FindControl<QPushButton>(&item, "cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您还没有选择要添加的联系人。")});
    EXPECT_FALSE(item.InputOK());
    Shot(&item, QStringLiteral("extra-contact-item-") + Backend());

    // Arbitration offers the expert.
    frmCaseExtraContactItem arbitration;
    arbitration.SetHostObj(host.get());
    arbitration.SetCaseType(4);
    arbitration.Load();
    EXPECT_TRUE(ComboTexts(FindControl<QComboBox>(&arbitration, "icContactType")).contains(QStringLiteral("专家")));

    // No type left: OK names the missing type.
    Execute(QStringLiteral("UPDATE s_s_case_contact_type SET case_type_flag = 4"));
    ASSERT_TRUE(Lookup()->RefreshLookupData(QStringLiteral("s_s_case_contact_type"), true));
    frmCaseExtraContactItem none;
    none.SetHostObj(host.get());
    // Case type 2 matches none of the types now, so the list is empty. With type, side and contact
    // all missing, OK reports the type, which shows that it is checked first.
    none.SetCaseType(2);
    none.Load();
    EXPECT_EQ(FindControl<QComboBox>(&none, "icContactType")->count(), 0);
    messages.shown.clear();
    FindControl<QPushButton>(&none, "cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择卷宗联系人的类型。")});

    // The upgrade and the seed leave the wizard's own roles out of the optional types.
    for (const char *t : {"1", "4", "41", "44", "101", "102", "103", "104"}) {
        // Read straight from the table and not from the loaded list. The update above changed
        // case_type_flag alone, so optional_flag still has the value the database was set up with.
        auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT optional_flag FROM s_s_case_contact_type WHERE _type_ = $1"), {QString::fromLatin1(t).toInt()}});
        ASSERT_FALSE(rs->atEnd()) << t;
        EXPECT_EQ(rs->field(0).value().toInt(), 0) << t;
    }
}

TEST_P(NewCaseContactsOnFirmDatabase, AddingRefusesADuplicateContact)
{
    auto d = ExtraDialog();
    const QString main = ExtraRows({{kClient, QString(), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("甲公司")},
                                    {kLawyerContact, kLawyer, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("一律师")}});
    d->SetData(ExtraRows({{kWitness, QString(), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("丙证人")}}), main);
    auto *grid = FindControl<PucDataList>(d.get(), "pdlContact");
    QStringList refusals;
    // The entry dialog answered with the type, an employee or a contact, and the side.
    const auto addWith = [&](const QString &sType, const QString &sEmp, const QString &sContact) {
        // The three strings are captured by value because the callback stays stored in the dialog
        // after this helper has returned, when references to its parameters would be dead.
        d->answer = [&, sType, sEmp, sContact](frmCaseExtraContactItem &item) {
            Choose(FindControl<QComboBox>(&item, "icContactType"), sType);
            if (!sEmp.isEmpty())
                Choose(FindControl<QComboBox>(&item, "icEmployee"), sEmp);
            else
                ASSERT_TRUE(FindControl<PucContactSelector>(&item, "pcsContact")->SetContactData(sContact));
            auto *side = FindControl<QComboBox>(&item, "icContactSide");
            // Types with a fixed side lock this list and keep their own side. That is why the new
            // contact of type 1000 ends with side 2 and the assistant of type 3 with side 1.
            if (side->isEnabled())
                Choose(side, QStringLiteral("2"));
            Shot(&item, QStringLiteral("extra-contact-entry-") + Backend());
            // The recorder covers this one click, so the refusals gathered belong to the entry
            // just made.
            MessageRecorder messages;
            FindControl<QPushButton>(&item, "cmdOK")->click();
            refusals << messages.texts();
            // A refused entry leaves the dialog unfinished, so it is cancelled here and must add
            // no row.
            if (!item.InputOK())
                FindControl<QPushButton>(&item, "cmdCancel")->click();
        };
        // The click plays the whole entry through the callback before it returns, so the refusals
        // and the grid are up to date for the checks that follow.
        FindControl<QPushButton>(d.get(), "cmdAdd")->click();
    };
    const QString dup = QStringLiteral("该联系人已经存在卷宗联系人列表中，请重新选择。");
    // The rows build on each other: rows is the grid's total after the step, so it stays at 1
    // through the three refusals and then goes to 2 and 3. The refusals cover a contact in the
    // grid, a contact in a main role and an employee whose contact already holds one.
    const struct
    {
        const char *what;
        QString type, emp, contact;
        qint32 rows;
        QStringList refused;
    } cases[] = {
        {"already in the grid, another type", QStringLiteral("1000"), QString(), kWitness, 1, {dup}},
        {"a main contact", QStringLiteral("5"), QString(), kClient, 1, {dup}},
        {"the lead lawyer as assistant", QStringLiteral("3"), kLawyer, QString(), 1, {dup}},
        {"a new contact", QStringLiteral("1000"), QString(), kOpposing, 2, {}},
        {"a new employee", QStringLiteral("3"), kAssistant, QString(), 3, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        refusals.clear();
        addWith(c.type, c.emp, c.contact);
        EXPECT_EQ(refusals, c.refused);
        EXPECT_EQ(grid->DataCount(), c.rows);
    }
    QString back;
    ASSERT_TRUE(d->GetData(back));
    EXPECT_EQ(Columns(back, {"_guid_", "emp_guid", "case_contact_type", "case_contact_side", "display_name"}),
              (QList<QStringList>{{kWitness, "", "6", "1", "丙证人"},
                                  {kOpposing, "", "1000", "2", "乙公司"},
                                  {kAssistantContact, kAssistant, "3", "1", "二助理"}}));
    // A GUID of the main list in other letter case counts as the same contact.
    bool valid = true;
    QString error;
    // Replaces both the grid and the main list. The grid is empty now, so a refusal can come only
    // from the client in the main list, written in lower case.
    d->SetData(QString(), ExtraRows({{kClient.toLower(), QString(), "4", "1", "甲公司"}}));
    d->answer = [&](frmCaseExtraContactItem &item) {
        Choose(FindControl<QComboBox>(&item, "icContactType"), QStringLiteral("5"));
        ASSERT_TRUE(FindControl<PucContactSelector>(&item, "pcsContact")->SetContactData(kClient));
        MessageRecorder messages;
        FindControl<QPushButton>(&item, "cmdOK")->click();
        valid = item.InputOK();
        error = messages.texts().join(u'|');
        if (!valid)
            FindControl<QPushButton>(&item, "cmdCancel")->click();
    };
    FindControl<QPushButton>(d.get(), "cmdAdd")->click();
    // The flag starts as true, so this also fails when the entry dialog never came up and the
    // callback did not run.
    EXPECT_FALSE(valid);
    EXPECT_EQ(error, dup);
    d->resize(d->sizeHint());
    d->SetData(ExtraRows({{kWitness, QString(), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("丙证人")},
                          {kOpposing, QString(), QStringLiteral("1000"), QStringLiteral("2"), QStringLiteral("乙公司")}}),
               main);
    Shot(d.get(), QStringLiteral("extra-contacts-") + Backend());
}

// Follows the rate table through its life: rows appear with the lawyer and the extra contacts,
// edits change the rates, a rebuild keeps what was edited, and a failed fetch leaves a rate of 0.
TEST_P(NewCaseContactsOnFirmDatabase, HourRateTable)
{
    auto w = Wizard();
    NewCaseDataset::Record &r = w->Record().Data();
    auto *rates = FindControl<NewCaseHourRateList>(w.get(), "rcHourChargeRate");
    MessageRecorder messages;

    // The lead lawyer chosen on page 1 brings his row at today's rate.
    Choose(FindControl<QComboBox>(w.get(), "icChargeEmp"), kLawyer);
    ASSERT_EQ(rates->DataCount(), 1);
    EXPECT_EQ(rates->ShownText(0, QStringLiteral("emp_name")), QStringLiteral("一律师"));
    EXPECT_EQ(rates->ShownText(0, QStringLiteral("contact_type")), QStringLiteral("主办律师"));
    EXPECT_EQ(rates->ShownText(0, QStringLiteral("hour_rate")), QStringLiteral("￥150.00"));

    // Extras: the lawyer in a second role and the assistant without any rate.
    r.extraContacts = ExtraRows({{kLawyerContact, kLawyer, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("一律师")},
                                 {kAssistantContact, kAssistant, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("二助理")}});
    // Writing to the record alone does not touch the table, so the rebuild is called by hand after
    // each change of the extra contacts.
    frmNewCaseTestPeer::RebuildHourRates(*w);
    // The table has a row per employee and role, not per employee: the lawyer appears as lead and
    // again in his second role, and the assistant makes three.
    ASSERT_EQ(rates->DataCount(), 3);
    EXPECT_EQ(rates->ShownText(1, QStringLiteral("contact_type")), QStringLiteral("协办律师"));
    EXPECT_EQ(rates->ShownText(1, QStringLiteral("hour_rate")), QStringLiteral("￥150.00"));
    EXPECT_EQ(rates->ShownText(2, QStringLiteral("emp_name")), QStringLiteral("二助理"));
    EXPECT_EQ(rates->ShownText(2, QStringLiteral("hour_rate")), QStringLiteral("￥0.00"));

    // Edits: only the rate, at most 8 characters, a number not below 0 in its "0.00" form.
    PucListView *view = rates->DataListControl();
    PucRecordModel *model = view->RecordModel();
    const qint32 rateItem = rates->GetReportControlColItemIndex(QStringLiteral("hour_rate"));
    EXPECT_EQ(model->Column(rateItem).editMaxLength, 8);
    EXPECT_TRUE(model->Column(rateItem).editable);
    EXPECT_FALSE(model->Column(rates->GetReportControlColItemIndex(QStringLiteral("emp_name"))).editable);
    EXPECT_FALSE(model->Column(rates->GetReportControlColItemIndex(QStringLiteral("contact_type"))).editable);
    // The edits run in order on the assistant's row. The two refused ones leave the rate at 0.00,
    // and each later one replaces the rate before it. They are handed to AcceptEdit directly, so
    // the limit of 8 characters for typing does not come into play: "1234567.5" has nine and is
    // taken.
    const struct
    {
        const char *typed;
        const char *shown;
        QStringList messages;
    } edits[] = {{"abc", "￥0.00", {QStringLiteral("请输入正确的小时费率。")}},
                 {"-1", "￥0.00", {QStringLiteral("请输入正确的小时费率。")}},
                 {"12", "￥12.00", {}},
                 // Grouped as every amount shows, whatever the locale.
                 {"1500", "￥1,500.00", {}},
                 {"1234567.5", "￥1,234,567.50", {}},
                 {"0", "￥0.00", {}}};
    for (const auto &e : edits) {
        SCOPED_TRACE(e.typed);
        messages.shown.clear();
        view->AcceptEdit(*view->RowRecord(2), rateItem, QLatin1String(e.typed));
        EXPECT_EQ(rates->ShownText(2, QStringLiteral("hour_rate")), QString::fromUtf8(e.shown));
        EXPECT_EQ(messages.texts(), e.messages);
    }
    view->AcceptEdit(*view->RowRecord(2), rateItem, QStringLiteral("80"));
    // The record holds the plain number with two decimals, "80.00". The currency sign and the
    // grouping belong to the display.
    EXPECT_EQ(Columns(r.hourRates, {"emp_guid", "case_contact_type", "hour_rate"}).at(2),
              (QStringList{kAssistant, "3", "80.00"}));

    // The assistant stays (rate kept), the lawyer's second role goes.
    r.extraContacts = ExtraRows({{kAssistantContact, kAssistant, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("二助理")}});
    frmNewCaseTestPeer::RebuildHourRates(*w);
    // The assistant has no rate in the database, so the 80.00 can come only from the edit: a
    // rebuild carries over the rate of an employee and role it already had.
    EXPECT_EQ(Columns(r.hourRates, {"emp_guid", "case_contact_type", "hour_rate"}),
              (QList<QStringList>{{kLawyer, "1", "150.00"}, {kAssistant, "3", "80.00"}}));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // A rate that cannot be fetched: the row gets 0 and the error shows.
    ReplaceFunction(QStringLiteral("case.getemphourrate"),
                    QStringLiteral("<functiondef name=\"case.getemphourrate\"><paramdef><param name=\"guid\" type=\"text\" "
                                   "value=\"\"/></paramdef><function name=\"public.getdata\"><param name=\"sql\">SELECT "
                                   "hour_rate FROM t_no_such_table WHERE '%guid%' &lt;&gt; ''</param></function></functiondef>"));
    // The lead lawyer and the assistant already have rows and keep their rates. The lawyer's
    // second role is new, so it alone needs the replaced function, which gives exactly one error
    // and puts the 0.00 in row 2.
    r.extraContacts = ExtraRows({{kAssistantContact, kAssistant, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("二助理")},
                                 {kLawyerContact, kLawyer, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("一律师")}});
    frmNewCaseTestPeer::RebuildHourRates(*w);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(rates->ShownText(2, QStringLiteral("hour_rate")), QStringLiteral("￥0.00"));

    // Page 3 as the user sees it with hourly charging.
    auto *tab = FindControl<QTabWidget>(w.get(), "tabNewCase");
    Choose(FindControl<QComboBox>(w.get(), "icChargeType"), QStringLiteral("2"));
    tab->setCurrentIndex(3);
    // The window is really shown here because isVisible is true only when all parents are visible
    // too. Processing the events lets the layout settle before the picture is taken.
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(rates->isVisible());
    Shot(w.get(), QStringLiteral("newcase-page3-rates-") + Backend());
    w->hide();
}

// Runs each test of the fixture once per backend and puts the backend into the test's name, so a
// failure tells which database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, NewCaseContactsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
