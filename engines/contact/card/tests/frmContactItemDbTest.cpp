// SPDX-License-Identifier: GPL-3.0-or-later
// The contact card offscreen over the seeded lookup lists and contacts of a firm database, both
// backends: new company and person cards with their save events, an edit and a view card of a stored
// contact, the options, the caption, a refused save, the country, province and city lists, the
// address, the legal representative and continue-adding.
#include "frmContactItem.h"

#include "clsContactHelper.h"

#include "CardTestHost.h"
#include "HostDataDbFixture.h"
#include "IContactItemEvents.h"

#include "IPdaeDataAccess.h"
#include "PdaeDbAccessEngine.h"
#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"
#include "PucDateInput.h"

#include "MessageRecorder.h"
#include "PelkStoredText.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Both ids are seeded in SetUp, and the firm's row names the person as its representative, so the
// two constants belong together: a changed person id must reach both inserts.
const QString kStoredFirm = QStringLiteral("{C0A7D000-0000-0000-0000-000000000001}");
const QString kStoredPerson = QStringLiteral("{C0A7D000-0000-0000-0000-000000000002}");

// Records each save event and answers with `answer`.
class RecordingOwner : public IContactItemEvents
{
public:
    // One save as the card raised it; `add` tells an add from an update. The strings are held by
    // value, so an event outlives the card that raised it.
    struct Event
    {
        bool add;
        QString guid;
        QString row;
        QString linkmen;
    };
    // In the order of the calls. Tests index into it, so the size is asserted first; reading past
    // the end of a vector is undefined.
    std::vector<Event> events;
    // Empty accepts the save, anything else refuses it with that text. It stays in force until
    // changed, so a test that refused one save has to clear it before the next can pass.
    QString answer;

    void DataToAddAction(const QString &sGUID, const QString &sDataXml, const QString &sLinkManInfoXml,
                         QString &sErrMsg) override
    {
        // The message is in and out: the card has to hand it over empty, or a text left from an
        // earlier save would look like a refusal.
        EXPECT_TRUE(sErrMsg.isEmpty());
        events.push_back({true, sGUID, sDataXml, sLinkManInfoXml});
        // The event is recorded before the answer is given, so a refused save counts in `events`
        // too.
        sErrMsg = answer;
    }
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, const QString &sLinkManInfoXml,
                            QString &sErrMsg) override
    {
        events.push_back({false, sGUID, sDataXml, sLinkManInfoXml});
        sErrMsg = answer;
    }
    // Answers `reloaded` (empty: the read fails) and counts the reloads.
    bool ReloadAction(const QString &sGUID, QString &sDataXml, QString &sLinkManInfoXml) override
    {
        // Noted before the outcome is decided, so a reload that fails is counted as well.
        reloads.push_back(sGUID);
        sDataXml = reloaded;
        sLinkManInfoXml.clear();
        return !reloaded.isEmpty();
    }
    QStringList reloads;
    // A whole contact row in the XML form that SetData takes, not just the changed columns.
    QString reloaded;
};

// Reads one column out of a saved row. A row that does not parse is reported but does not stop the
// test, because a function returning a value cannot use a fatal assertion.
QString valueOf(const QString &sRowXml, const QString &sColumn)
{
    PcuGeneralItems row;
    EXPECT_TRUE(row.Parse(sRowXml)) << sRowXml.toStdString();
    return row.GetItemValueByName(sColumn);
}

// Keeps the order of the list, so comparing the result with an expected list checks the sorting as
// well as the entries.
QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Exact, case-sensitive match; with duplicate texts the first one wins, and -1 means the text is
// not in the list.
int indexOfText(const QComboBox *combo, const QString &sText)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == sText)
            return i;
    return -1;
}

// A user's click on an entry of a list.
void choose(QComboBox *combo, const QString &sText)
{
    const int index = indexOfText(combo, sText);
    // Leaves this helper only, the calling test runs on. It keeps -1 from reaching
    // setCurrentIndex, which would clear the selection instead of choosing something.
    ASSERT_GE(index, 0) << sText.toStdString();
    // Setting the index from code does not emit activated, which Qt keeps for the user's own
    // choice, so the signal is sent by hand. The index goes first so that a slot reading the
    // current entry finds the new one.
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// Each test gets a fresh database with two cities, a person and a firm represented by that person.
// The card talks to cardHost, which hands out the data engine and the lookup manager of the
// fixture's own host.
class ContactCardOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function alone; the wrapper
        // stops this one too, before it works on a database that was not set up.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO s_s_a_city (id, _name_, _code_, province_code, zipcode) VALUES "
                               "(1102, '西城区', '110102', '11', '100032'), (1101, '东城区', '110101', '11', '100010')"));
        // $2 is used twice, so the administrator's employee is both creator and employee in charge
        // of the contact. The rights the tests expect on the stored contacts build on this.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, first_name, last_name, "
                               "create_emp_guid, charge_emp_guid, company_flag, share_level, share_content, job_title, "
                               "tel_m) VALUES ($1, 'P-1', '王五', '五', '王', $2, $2, 0, 1, 7, '董事长', '139')"),
                {kStoredPerson, kAdminEmp});
        // The address is deliberately not what the parts would compose: 中国, 北京市, 东城区 and 长安街1号
        // would give 中国北京市东城区长安街1号, while 北京长安街1号 is stored. A card that recomposed it on loading
        // or saving would therefore show up in the edit test.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, initials_name, create_emp_guid, "
                               "charge_emp_guid, company_flag, share_level, share_content, contact_type, customer_flag, "
                               "company_category, juridical_person_guid, juridical_person, tel_o, a_country, a_province, "
                               "a_city, a_street, address, remark, acct_bank) VALUES ($1, 'F-1', '东方公司', '东方', $2, "
                               "$2, 1, 1, 7, 2, 1, 1, $3, '王五', '010-1', '中国', '北京市', '东城区', '长安街1号', "
                               "'北京长安街1号', '老客户', '工行')"),
                {kStoredFirm, kAdminEmp, kStoredPerson});
        // The lists are loaded after the inserts above, so the two seeded cities are in the city
        // list the card gets. A list that fails to load ends the set-up with its name and the
        // manager's error, rather than as an empty combo box later on.
        PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        for (const char *list : {"s_s_contact_idcard_type", "s_s_company_category", "s_s_a_country", "s_s_nationality",
                                 "s_s_contact_title", "nl.emplist", "s_s_a_province", "s_s_a_city", "s_s_emp_type",
                                 "s_s_contact_gender", "s_s_contact_customer_type"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << list << lookup->GetLastError().toStdString();
        QObject *engine = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, engine));
        // The same engine and manager as the host's, not copies: a list refreshed through
        // host->GetLookupDataMgr() is refreshed for the card as well, which the address test uses.
        cardHost.dataAccess = engine;
        cardHost.lookup = lookup;
        cardHost.userGUID = kAdminUser;
        cardHost.empGUID = kAdminEmp;
    }

    void TearDown() override
    {
        // The card works through pointers to cardHost and its services, so it has to go before the
        // base class takes the host down. It also goes before the window clean-up, so that no
        // window still owned by the unique_ptr is left for that to find.
        card.reset();
        DeleteTopLevelWindows(QStringLiteral("frmContactItem"));
        HostDataOnFirmDatabase::TearDown();
    }

    // A card with the owner and host, in the state the helper leaves it in for the mode.
    frmContactItem &NewCard(qint32 eMode, const QString &sRowXml = {}, const QString &sLinkManXml = {})
    {
        // Replaces the card of an earlier call, so a reference returned before is dangling from
        // here on. Tests that need two cards finish with the first before they ask for the second.
        card = std::make_unique<frmContactItem>();
        card->SetEvents(&owner);
        card->SetHostObj(&cardHost);
        // The order differs by mode: a new card (0) takes its data before the mode, an edit (1) or
        // view (2) card is given its mode first. Without a row, a new card gets no SetData call at
        // all and starts from its own cleared record; link man data passed alone is then ignored.
        if (eMode == 0) {
            if (!sRowXml.isEmpty())
                card->SetData(sRowXml, sLinkManXml);
            card->SetMode(0);
        } else {
            card->SetMode(eMode);
            card->SetData(sRowXml, sLinkManXml);
        }
        return *card;
    }

    // Reads the contact through the data engine as the administrator's employee, in the XML form
    // NewCard passes on to SetData. Each call reads the database anew, so it shows what is stored
    // at that moment.
    QString StoredRow(const QString &sGUID)
    {
        QObject *engine = nullptr;
        EXPECT_TRUE(host->QueryObject(HOID_PDAENGINE, engine));
        auto *access = qobject_cast<IPdaeDataAccess *>(engine);
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sGUID);
        params.Add(QStringLiteral("empguid"), kAdminEmp);
        QString row;
        EXPECT_TRUE(access->SimpleGetDataItem(QStringLiteral("con.getcontactitem"), &params, row, true))
            << access->GetLastError().toStdString();
        return row;
    }

    // cardHost and owner are declared before the card because members are destroyed in reverse
    // order: the card goes first and does not outlive the objects it points to.
    CardTestHost cardHost;
    RecordingOwner owner;
    std::unique_ptr<frmContactItem> card;
};

} // namespace

// One card saves three companies: two through cmdAddNew, which keeps it open, and the last through
// cmdOK, which closes it. The representative is a chosen contact, then a typed name, then nobody,
// so anything carried over from one company to the next would show.
TEST_P(ContactCardOnFirmDatabase, NewCompanyContinuesTwiceWithDistinctGuidsAndAFreshRepresentative)
{
    // Message boxes are recorded and answered with No instead of waiting for a user. The last line
    // of the test requires that there were none.
    MessageRecorder boxes(pelk::MessageAnswer::No);
    frmContactItem &c = NewCard(0);
    ASSERT_TRUE(ShowActive(&c));
    // A new card without data starts as a person, as its cleared record says.
    EXPECT_TRUE(c.optPerson->isChecked());
    EXPECT_TRUE(c.cmdAddNew->isVisible());
    // click() runs the handler a user's click would; setChecked() would not emit clicked.
    c.optCompany->click();
    EXPECT_EQ(c.tabContact->tabText(1), QStringLiteral("具体联系人"));
    // The employee list offers the administrator, who is preselected as the employee in charge.
    EXPECT_GT(c.icChargeEmp->count(), 0);
    // The entry's key holds more than the id, so the id is taken out of it first. Both sides are
    // put in upper case because the same GUID may be written in either.
    EXPECT_EQ(PcuDataCtrlHelper::GetIDStringFromKey(c.icChargeEmp->currentData(PcuDataCtrlHelper::KeyRole).toString())
                  .toUpper(),
              kAdminEmp.toUpper());

    c.txtNameCompany->setText(QStringLiteral("南方公司"));
    ASSERT_TRUE(c.pcsJP->SetContactData(kStoredPerson)) << c.pcsJP->GetLastError().toStdString();
    c.cmdAddNew->click();
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(valueOf(owner.events[0].row, QStringLiteral("juridical_person_guid")), kStoredPerson);
    EXPECT_EQ(valueOf(owner.events[0].row, QStringLiteral("juridical_person")), QStringLiteral("王五"));
    // The next company starts empty: its own name and no representative.
    EXPECT_TRUE(c.txtNameCompany->text().isEmpty());
    QString chosen;
    // No contact is chosen any more; the typed text is checked on its own, since the selector can
    // hold a text without a contact.
    EXPECT_FALSE(c.pcsJP->GetContactData(chosen));
    EXPECT_TRUE(c.pcsJP->Text().isEmpty());

    // Six characters more than the 64 the saved row keeps of a typed representative, so the last
    // six are dropped. As no stored contact was chosen, the guid column stays empty.
    const QString seventy(70, QChar(u'代'));
    c.txtNameCompany->setText(QStringLiteral("北方公司"));
    c.pcsJP->SetText(seventy);
    c.cmdAddNew->click();
    ASSERT_EQ(owner.events.size(), 2u);
    EXPECT_EQ(valueOf(owner.events[1].row, QStringLiteral("juridical_person_guid")), QString());
    EXPECT_EQ(valueOf(owner.events[1].row, QStringLiteral("juridical_person")), seventy.left(64));

    c.txtNameCompany->setText(QStringLiteral("西方公司"));
    c.cmdOK->click();
    ASSERT_EQ(owner.events.size(), 3u);
    EXPECT_TRUE(c.InputOK());
    EXPECT_FALSE(c.isVisible());
    QStringList guids;
    for (const RecordingOwner::Event &e : owner.events) {
        EXPECT_TRUE(e.add);
        // 32 hex digits, 4 hyphens and 2 braces.
        EXPECT_EQ(e.guid.size(), 38);
        EXPECT_EQ(valueOf(e.row, QStringLiteral("_guid_")), e.guid);
        EXPECT_EQ(valueOf(e.row, QStringLiteral("company_flag")), QStringLiteral("1"));
        EXPECT_EQ(valueOf(e.row, QStringLiteral("create_emp_guid")), kAdminEmp);
        // A card that kept its guid when continuing would fail here in the second round; the store
        // would then take two companies for one contact.
        EXPECT_FALSE(guids.contains(e.guid));
        guids << e.guid;
    }
    EXPECT_EQ(valueOf(owner.events[2].row, QStringLiteral("display_name")), QStringLiteral("西方公司"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_P(ContactCardOnFirmDatabase, NewPersonOffersItsFullNamesAndSavesThePersonalPage)
{
    MessageRecorder boxes(pelk::MessageAnswer::No);
    frmContactItem &c = NewCard(0);
    ASSERT_TRUE(ShowActive(&c));
    c.optPerson->click();
    EXPECT_TRUE(c.fraNamePerson->isVisible());
    EXPECT_FALSE(c.fraNameCompany->isVisible());
    EXPECT_EQ(c.tabContact->tabText(1), QStringLiteral("个人信息"));

    // The focus changes are what drives the card: display names are offered when a name box is
    // left, so setText alone would leave the list as it was.
    c.txtLastName->setFocus(Qt::TabFocusReason);
    c.txtLastName->setText(QStringLiteral("张"));
    c.txtFirstName->setFocus(Qt::TabFocusReason);
    // With no first name yet there is nothing to combine, so the last name stands alone in the
    // list.
    EXPECT_EQ(itemTexts(c.icDisplayName), QStringList{QStringLiteral("张")});
    c.txtFirstName->setText(QStringLiteral("三"));
    c.txtInitialsPerson->setFocus(Qt::TabFocusReason);
    // Both orders of the two names, each joined by nothing, a blank and a point: 2 x 3 = 6
    // entries. The first, last name in front without a gap, is the one chosen.
    EXPECT_EQ(itemTexts(c.icDisplayName),
              (QStringList{QStringLiteral("张三"), QStringLiteral("三张"), QStringLiteral("张 三"), QStringLiteral("三 张"),
                           QStringLiteral("张.三"), QStringLiteral("三.张")}));
    EXPECT_EQ(c.icDisplayName->currentText(), QStringLiteral("张三"));

    // The title brings its gender; the e-mail box offers "@" and drops it again.
    c.tabContact->setCurrentIndex(0);
    choose(c.icTitle, QStringLiteral("女士"));
    EXPECT_TRUE(c.optGenderF->isChecked());
    c.txtEmail->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(c.txtEmail->text(), QStringLiteral("@"));
    c.txtWebsite->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(c.txtEmail->text(), QString());
    c.dtpBirthday->SetDate(QDate(1990, 1, 2));
    // The blanks around the number are there to be trimmed; the saved row below holds the eleven
    // digits alone.
    c.txtTelM->setText(QStringLiteral(" 13900000000 "));

    c.cmdOK->click();
    ASSERT_EQ(owner.events.size(), 1u);
    // Refers into the vector, so it holds only while no further save is raised; another event
    // could move the elements.
    const QString &row = owner.events[0].row;
    EXPECT_EQ(valueOf(row, QStringLiteral("company_flag")), QStringLiteral("0"));
    EXPECT_EQ(valueOf(row, QStringLiteral("display_name")), QStringLiteral("张三"));
    EXPECT_EQ(valueOf(row, QStringLiteral("title")), QStringLiteral("女士"));
    EXPECT_EQ(valueOf(row, QStringLiteral("gender")), QStringLiteral("2"));
    EXPECT_EQ(valueOf(row, QStringLiteral("birthday")), QStringLiteral("1990-01-02"));
    EXPECT_EQ(valueOf(row, QStringLiteral("tel_m")), QStringLiteral("13900000000"));
    // The test does not fill in an account name; the card takes the display name for it.
    EXPECT_EQ(valueOf(row, QStringLiteral("acct_name")), QStringLiteral("张三"));
    EXPECT_TRUE(c.InputOK());
}

// Pastes as a user does: the text on the clipboard, Ctrl+V in the box.
void paste(QLineEdit *e, const QString &sText)
{
    // Replaces whatever the clipboard held and does not put it back.
    QGuiApplication::clipboard()->setText(sText);
    // Going through the key handling puts the text at the cursor, as setText would not. The cases
    // that paste before or behind the offered "@" depend on that.
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
}

// The offered "@" is a help, not a prefix: an address typed or pasted into the box, or edited in it, is
// stored as typed; on leaving, one of another form is refused with the focus back in the box.
TEST_P(ContactCardOnFirmDatabase, TheEmailBoxEditsTheAddressInPlaceAndChecksItsForm)
{
    // `start` is in the box before it gets the focus, `edit` runs while it has the focus, and
    // `stored` is what the box holds once it is left. `refused` says whether leaving it must bring
    // up a message.
    struct Row
    {
        const char *name;
        QString start;
        std::function<void(QLineEdit *)> edit;
        QString stored;
        bool refused;
    };
    const std::vector<Row> rows = {
        {"typed into the offered @", {}, [](QLineEdit *e) { QTest::keyClicks(e, QStringLiteral("name@firm.example")); },
         QStringLiteral("name@firm.example"), false},
        {"the name before the offered @, the domain after it", {},
         [](QLineEdit *e) {
             QTest::keyClicks(e, QStringLiteral("li"));
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClicks(e, QStringLiteral("163.com"));
         },
         QStringLiteral("li@163.com"), false},
        {"a stored address edited in place", QStringLiteral("wang@firm.example"),
         [](QLineEdit *e) {
             // A box that already holds an address is offered no "@" on entering, so the text
             // grows at the front and nothing else in it changes.
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClicks(e, QStringLiteral("xiao"));
         },
         QStringLiteral("xiaowang@firm.example"), false},
        {"an address behind the @ loses it", {},
         [](QLineEdit *e) {
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClicks(e, QStringLiteral("zhao@firm.example"));
         },
         QStringLiteral("zhao@firm.example"), false},
        {"an address pasted in front of the offered @", {}, [](QLineEdit *e) { paste(e, QStringLiteral("chen@mingde.example")); },
         QStringLiteral("chen@mingde.example"), false},
        {"an address pasted behind the offered @", {},
         [](QLineEdit *e) {
             // The same position as in the typed case, but the whole address arrives in one
             // insertion rather than key by key.
             QTest::keyClick(e, Qt::Key_End);
             paste(e, QStringLiteral("chen@mingde.example"));
         },
         QStringLiteral("chen@mingde.example"), false},
        {"a name pasted in front of the offered @, the domain typed", {},
         [](QLineEdit *e) {
             // The pasted name has no "@" of its own, so the offered one must survive this paste,
             // unlike the pastes of a whole address above.
             paste(e, QStringLiteral("chen"));
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClicks(e, QStringLiteral("mingde.example"));
         },
         QStringLiteral("chen@mingde.example"), false},
        {"the @ alone is dropped", {}, [](QLineEdit *) {}, QString(), false},
        {"no domain", {}, [](QLineEdit *e) { QTest::keyClicks(e, QStringLiteral("zhao")); }, QStringLiteral("zhao@"), true},
        {"a blank inside", QStringLiteral("zhao san@firm.example"), [](QLineEdit *) {},
         QStringLiteral("zhao san@firm.example"), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A recorder and a card for each row, so the message counts start at zero and nothing
        // typed in one case reaches the next.
        MessageRecorder boxes(pelk::MessageAnswer::Ok);
        frmContactItem &c = NewCard(0);
        ASSERT_TRUE(ShowActive(&c));
        c.tabContact->setCurrentIndex(0);
        // Set before the focus arrives, since entering is when the box decides: an empty one gets
        // the "@", one with a text keeps it as it is.
        c.txtEmail->setText(row.start);
        c.txtEmail->setFocus(Qt::TabFocusReason);
        // Lets whatever the focus change has queued run before the first key; the same is done
        // below before the result is read.
        QApplication::processEvents();
        row.edit(c.txtEmail);
        c.txtWebsite->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(c.txtEmail->text(), row.stored);
        if (row.refused) {
            // Fatal, because the next line reads the first text.
            ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(u'|').toStdString();
            EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("格式不正确"))) << boxes.texts()[0].toStdString();
            // The focus had been sent to txtWebsite; the refusal has to bring it back so the user
            // can correct the address.
            EXPECT_EQ(QApplication::focusWidget(), c.txtEmail);
            // Cancelling the card asks nothing about the address.
            c.cmdCancel->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(boxes.texts().size(), 1);
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
        }
        c.hide();
    }
}

// An address pasted into the box as it offers its "@" is the address stored.
TEST_P(ContactCardOnFirmDatabase, APastedEmailAddressIsStored)
{
    MessageRecorder boxes;
    // A real helper takes the place of the recording owner, so this save goes down to d_contact
    // and the result is read back with SQL instead of from an event.
    clsContactHelper store;
    store.SetHostObj(&cardHost);
    frmContactItem &c = NewCard(0);
    c.SetEvents(&store);
    ASSERT_TRUE(ShowActive(&c));
    c.optCompany->click();
    c.txtNameCompany->setText(QStringLiteral("明德律所"));
    c.tabContact->setCurrentIndex(0);
    // Four pixels from the left edge, so the click lands at the front of the box and the cursor
    // stands before the "@". This is the mouse's way in; the cases above enter by Tab.
    QTest::mouseClick(c.txtEmail, Qt::LeftButton, {}, QPoint(4, c.txtEmail->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(c.txtEmail->text(), QStringLiteral("@"));
    paste(c.txtEmail, QStringLiteral("chen@mingde.example"));
    EXPECT_EQ(c.txtEmail->text(), QStringLiteral("chen@mingde.example"));
    c.cmdOK->click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    auto rs = conn->execute(pelk::db::Statement{QStringLiteral("SELECT email FROM d_contact WHERE display_name = $1"),
                                                {QStringLiteral("明德律所")}});
    // The row has to exist before its field is read; a save that stored nothing ends the test
    // here.
    ASSERT_FALSE(rs->atEnd());
    EXPECT_EQ(rs->field(0).value().toString(), QStringLiteral("chen@mingde.example"));
}

// The name a selector brings along (typed there before "新建联系人") stays the contact's name
// when the kind is switched, either way, and is stored with the kind chosen last.
TEST_P(ContactCardOnFirmDatabase, TheNameBroughtAlongStaysAcrossTheKindSwitch)
{
    MessageRecorder boxes(pelk::MessageAnswer::No);
    const QString name = QStringLiteral("北京某某科技有限公司");
    // The name goes into the XML unescaped, which works because it has no quote, ampersand or
    // angle bracket. A new card with a row takes the path in NewCard that sets the data before the
    // mode.
    frmContactItem &c = NewCard(0, QStringLiteral("<row><col name='company_flag' value='0'/><col name='display_name' value='")
                                       + name + QStringLiteral("'/></row>"));
    ASSERT_TRUE(ShowActive(&c));
    EXPECT_TRUE(c.optPerson->isChecked());
    EXPECT_EQ(c.icDisplayName->currentText(), name);
    c.optCompany->click();
    EXPECT_EQ(c.txtNameCompany->text(), name);
    c.optPerson->click();
    EXPECT_EQ(c.icDisplayName->currentText(), name);
    // Back to company once more, so the kind saved differs from the one the row came with and a
    // card saving its initial kind would fail below.
    c.optCompany->click();
    EXPECT_EQ(c.txtNameCompany->text(), name);
    c.cmdOK->click();
    ASSERT_EQ(owner.events.size(), 1u) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(valueOf(owner.events[0].row, QStringLiteral("company_flag")), QStringLiteral("1"));
    EXPECT_EQ(valueOf(owner.events[0].row, QStringLiteral("display_name")), name);
}

TEST_P(ContactCardOnFirmDatabase, SimilarNamesAreOfferedWhenTheNameIsLeft)
{
    MessageRecorder boxes(pelk::MessageAnswer::No);
    frmContactItem &c = NewCard(0);
    ASSERT_TRUE(ShowActive(&c));
    c.optCompany->click();
    // The name box must hold the focus first, as the search runs on leaving it. 东方公司 is the seeded
    // firm, and the No answer declines to look at its details.
    c.txtNameCompany->setFocus(Qt::TabFocusReason);
    c.txtNameCompany->setText(QStringLiteral("东方公司"));
    c.txtInitialsCompany->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("系统发现已经存在类似名称的联系人，需要查看详细信息吗？"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("提示"));

    // The check button: nothing similar to a new name.
    c.txtNameCompany->setText(QStringLiteral("独一无二事务所"));
    // Either the name or the short name is enough for the check, so the short name is emptied too.
    // The last step needs both boxes empty to get the request for input.
    c.txtInitialsCompany->clear();
    c.cmdCheckExist->click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("没有找到类似名称的联系人。"));
    c.txtNameCompany->clear();
    c.cmdCheckExist->click();
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[2].text, QStringLiteral("你必须至少输入单位名称或简称之后才能检查是否存在。"));
}

TEST_P(ContactCardOnFirmDatabase, EditCardShowsTheStoredCompanyAndRaisesAnUpdate)
{
    MessageRecorder boxes;
    frmContactItem &c = NewCard(1, StoredRow(kStoredFirm), QStringLiteral("<data id='L'/>"));
    EXPECT_TRUE(c.Rights().infoEdit);
    EXPECT_TRUE(c.Rights().chargeEmpEdit);
    EXPECT_EQ(c.txtNameCompany->text(), QStringLiteral("东方公司"));
    EXPECT_EQ(c.txtContactID->text(), QStringLiteral("F-1"));
    // The info edit right makes the number editable again.
    EXPECT_FALSE(c.txtContactID->isReadOnly());
    EXPECT_FALSE(c.optCompany->isEnabled());
    // isHidden() rather than isVisible(): the card is not shown in this test, so every child would
    // count as not visible. isHidden() tells what was set on the widget itself.
    EXPECT_TRUE(c.cmdAddNew->isHidden());
    EXPECT_FALSE(c.cmdCheckExist->isHidden());
    // From the seeded row: contact_type 2 selects optLawerFirm, customer_flag 1 selects
    // optCustomerGeneral.
    EXPECT_TRUE(c.optLawerFirm->isChecked());
    EXPECT_TRUE(c.optCustomerGeneral->isChecked());
    EXPECT_EQ(c.icCompanyCategory->currentIndex() >= 0, true);
    QString shown;
    EXPECT_TRUE(c.pcsJP->GetContactData(shown));
    EXPECT_EQ(shown, kStoredPerson);
    // The stored place is chosen from the lists, which brings the province's cities.
    EXPECT_EQ(c.icCountry->currentText(), QStringLiteral("中国"));
    EXPECT_EQ(c.icProvince->currentText(), QStringLiteral("北京市"));
    EXPECT_EQ(c.icCity->currentText(), QStringLiteral("东城区"));
    // The two seeded cities, both with province code 11.
    EXPECT_EQ(c.icCity->count(), 2);
    EXPECT_EQ(c.txtAddress->text(), QStringLiteral("北京长安街1号"));

    c.txtRemark->setText(QStringLiteral("新备注"));
    c.cmdOK->click();
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_FALSE(owner.events[0].add);
    EXPECT_EQ(owner.events[0].guid, kStoredFirm);
    const QString &row = owner.events[0].row;
    EXPECT_EQ(valueOf(row, QStringLiteral("remark")), QStringLiteral("新备注"));
    // A typed address is kept; the hidden bank is saved as stored.
    EXPECT_EQ(valueOf(row, QStringLiteral("address")), QStringLiteral("北京长安街1号"));
    EXPECT_EQ(valueOf(row, QStringLiteral("acct_bank")), QStringLiteral("工行"));
    EXPECT_EQ(valueOf(row, QStringLiteral("share_level")), QStringLiteral("1"));
    EXPECT_EQ(valueOf(row, QStringLiteral("share_content")), QStringLiteral("7"));
    // The link man data is handed back exactly as it came in, without an edit to it.
    EXPECT_EQ(owner.events[0].linkmen, QStringLiteral("<data id='L'/>"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_P(ContactCardOnFirmDatabase, TheCardAsksAllItsRightsInOneCall)
{
    QStringList rightCalls;
    // Notes both the check of a single right and the combined query, so falling back to single
    // checks shows up as extra entries. The read in StoredRow also passes the listener but matches
    // neither name.
    host->GetPDAEngine()->SetCallListener([&rightCalls](const QString &sName) {
        const QString name = sName.toLower();
        if (name == u"pco.accvalidateres" || name == u"con.getcontactrights")
            rightCalls << name;
    });
    frmContactItem &c = NewCard(1, StoredRow(kStoredFirm), QStringLiteral("<data id='L'/>"));
    // The listener holds a reference to a local list, so it is taken off before the test ends;
    // otherwise a later engine call would write to a list that is gone.
    host->GetPDAEngine()->SetCallListener({});
    EXPECT_EQ(rightCalls, QStringList({QStringLiteral("con.getcontactrights")}));
    // The owner holds every right of the card.
    for (const auto &[key, member] : ContactCardRules::Rights::Keys())
        EXPECT_TRUE(c.Rights().*member) << QString::fromUtf16(key).toStdString();
}

// Text boxes become read-only while lists, options and the date are disabled outright. The card is
// not shown here, so hidden buttons are checked with isHidden().
TEST_P(ContactCardOnFirmDatabase, ViewCardLocksEverything)
{
    frmContactItem &c = NewCard(2, StoredRow(kStoredPerson));
    EXPECT_EQ(c.icDisplayName->currentText(), QStringLiteral("王五"));
    EXPECT_FALSE(c.cmdOK->isEnabled());
    EXPECT_TRUE(c.cmdAddNew->isHidden());
    EXPECT_TRUE(c.cmdCheckExist->isHidden());
    EXPECT_TRUE(c.txtContactID->isReadOnly());
    EXPECT_TRUE(c.txtLastName->isReadOnly());
    EXPECT_TRUE(c.txtTelM->isReadOnly());
    EXPECT_TRUE(c.txtRemark->isReadOnly());
    EXPECT_FALSE(c.icCountry->isEnabled());
    EXPECT_FALSE(c.icChargeEmp->isEnabled());
    EXPECT_FALSE(c.optGJFPerson->isEnabled());
    EXPECT_FALSE(c.dtpBirthday->isEnabled());
    EXPECT_TRUE(c.cmdAddContactPush->isHidden());
    EXPECT_EQ(c.txtJobTitle->text(), QStringLiteral("董事长"));
}

TEST_P(ContactCardOnFirmDatabase, RefusedSaveKeepsTheCardOpenWithTheOwnersText)
{
    MessageRecorder boxes;
    frmContactItem &c = NewCard(0);
    ASSERT_TRUE(ShowActive(&c));
    c.optCompany->click();
    c.cmdOK->click();
    // The check comes first: nothing is raised without a name.
    EXPECT_TRUE(owner.events.empty());
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("请输入单位名称。")});
    // The focus goes to the box that has to be filled in.
    EXPECT_EQ(QApplication::focusWidget(), c.txtNameCompany);

    c.txtNameCompany->setText(QStringLiteral("南方公司"));
    // Without an owner nothing is stored, and the card says so in the system's words.
    c.SetEvents(nullptr);
    c.cmdOK->click();
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("没有接收该数据的对象，数据未保存。"));
    EXPECT_TRUE(c.isVisible());
    c.SetEvents(&owner);

    owner.answer = QStringLiteral("联系人编号已经存在。");
    c.cmdOK->click();
    // One event for three clicks so far: the check stopped the first, and the second had no owner
    // to go to.
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(boxes.texts().last(), owner.answer);
    EXPECT_TRUE(c.isVisible());
    EXPECT_FALSE(c.InputOK());
    EXPECT_EQ(c.txtNameCompany->text(), QStringLiteral("南方公司"));

    // With the answer cleared the next click is accepted, on the same open card and with no field
    // entered again.
    owner.answer.clear();
    c.cmdOK->click();
    ASSERT_EQ(owner.events.size(), 2u);
    // The same contact both times.
    EXPECT_EQ(owner.events[0].guid, owner.events[1].guid);
    EXPECT_TRUE(c.InputOK());
    EXPECT_FALSE(c.isVisible());
}

// A remark longer than any stored text reaches the store whole, which refuses it with the limit, as
// it refuses every field too long; the card stays open with the remark as typed and nothing is stored.
TEST_P(ContactCardOnFirmDatabase, AnOverLongRemarkIsRefusedWithItsLimitAndNotCut)
{
    MessageRecorder boxes;
    clsContactHelper store;
    store.SetHostObj(&cardHost);
    frmContactItem &c = NewCard(0);
    c.SetEvents(&store);
    ASSERT_TRUE(ShowActive(&c));
    c.optCompany->click();
    c.txtNameCompany->setText(QStringLiteral("南方公司"));
    // One character over the limit, 1000001 with the limit the message names, so a limit off by
    // one would be noticed.
    const QString remark(pelk::storedtext::kLongestText + 1, u'备');
    c.txtRemark->setText(remark);
    // The box itself must not shorten the text; cut to the limit here, it would be stored without
    // a word.
    EXPECT_EQ(c.txtRemark->text().size(), remark.size());
    c.cmdOK->click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("“备注信息”的长度不能超过1000000个字符。")});
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(c.txtRemark->text().size(), remark.size());
    // The message alone would not prove that nothing was written, so the table is asked as well.
    auto rs = conn->execute(pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE display_name = $1"),
                                                {QStringLiteral("南方公司")}});
    EXPECT_EQ(rs->field(0).value().toString(), QStringLiteral("0"));
}

// A save the owner refuses because another user changed the contact keeps the card open and offers a
// reload: Yes shows the contact as stored now, No keeps the user's edits.
TEST_P(ContactCardOnFirmDatabase, SaveRefusedForAnotherUsersChangeOffersTheStoredContact)
{
    struct Case
    {
        const char *name;
        pelk::MessageAnswer answer;
        qsizetype reloads;
        QString remarkShown;
    };
    const Case cases[] = {
        {"reload", pelk::MessageAnswer::Yes, 1, QStringLiteral("他人备注")},
        {"keep", pelk::MessageAnswer::No, 0, QStringLiteral("新备注")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder boxes(c.answer);
        // The owner lives as long as the fixture, so the records of the first round are cleared
        // before the second.
        owner.events.clear();
        owner.reloads.clear();
        // The other user's version is the stored row with another remark, and it exists only in
        // the owner's answer. The database is left alone, so both rounds start from the same
        // contact.
        PcuGeneralItems stored;
        ASSERT_TRUE(stored.Parse(StoredRow(kStoredFirm)));
        stored.SetItemValueByNameAdd(QStringLiteral("remark"), QStringLiteral("他人备注"));
        ASSERT_TRUE(stored.Save(owner.reloaded, QStringLiteral("row"), QStringLiteral("col")));
        // The card follows this refusal with an offer to reload; the refusal of a new contact with
        // another text, tested above, ends with the text itself.
        owner.answer = QStringLiteral("该联系人已被其他用户修改，请重新读取后再保存。");
        // This local reference hides the fixture's member of the same name, which still owns the
        // card.
        frmContactItem &card = NewCard(1, StoredRow(kStoredFirm), QStringLiteral("<data id='L'/>"));
        ASSERT_TRUE(ShowActive(&card));
        card.txtRemark->setText(QStringLiteral("新备注"));
        card.cmdOK->click();
        ASSERT_EQ(owner.events.size(), 1u);
        // The owner's text comes first, then the question. The recorder gives both boxes the same
        // answer, and the choice to reload hangs on the second.
        EXPECT_EQ(boxes.texts(), (QStringList{owner.answer, QStringLiteral("是否重新读取？")}));
        EXPECT_EQ(owner.reloads.size(), c.reloads);
        EXPECT_TRUE(card.isVisible());
        EXPECT_FALSE(card.InputOK());
        EXPECT_EQ(card.txtRemark->text(), c.remarkShown);
        EXPECT_EQ(card.txtNameCompany->text(), QStringLiteral("东方公司"));
    }
}

TEST_P(ContactCardOnFirmDatabase, OptionsSetTheSelectionsWhenTheModeIsApplied)
{
    // `parsed` is what SetOption returns; the three flags say which groups of options may still be
    // changed once the mode is set.
    struct Case
    {
        const char *name;
        QString options;
        bool parsed;
        bool kindEnabled, customerEnabled, roleEnabled;
    };
    // An option turns its group off when its value reads as zero: "0" does, "x" has no number in
    // it, and "0abc" counts by its leading digit. The names of the row and item tags do not
    // matter. A text that does not parse returns false and leaves all three groups enabled.
    const Case cases[] = {
        {"customer choice off", QStringLiteral("<row><col name='enablecustomersel' value='0'/></row>"), true, true, false,
         true},
        {"kind choice no number", QStringLiteral("<row><col name='enabletypesel' value='x'/></row>"), true, false, true,
         true},
        {"role choice off, any item tag", QStringLiteral("<r><o name='enablerolesel' value='0abc'/></r>"), true, true,
         true, false},
        {"text that does not parse", QStringLiteral("<row><col"), false, true, true, true},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        // Built by hand instead of with NewCard because the options have to be in place before the
        // data and the mode.
        card = std::make_unique<frmContactItem>();
        card->SetEvents(&owner);
        card->SetHostObj(&cardHost);
        EXPECT_EQ(card->SetOption(t.options), t.parsed);
        card->SetData(QStringLiteral("<row><col name='company_flag' value='1'/></row>"), {});
        card->SetMode(0);
        EXPECT_EQ(card->optCompany->isEnabled(), t.kindEnabled);
        EXPECT_EQ(card->optCustomerNot->isEnabled(), t.customerEnabled);
        EXPECT_EQ(card->optGJFUnit->isEnabled(), t.roleEnabled);
        // Turning a choice off locks it without losing the value: the company flag from the data
        // is still selected.
        EXPECT_TRUE(card->optCompany->isChecked());
    }
}

TEST_P(ContactCardOnFirmDatabase, CaptionOldStandsForTheDesignCaptionBeforeLoading)
{
    // Local cards, destroyed at the end of the test while cardHost still exists. This one gets its
    // caption before Load, so %old% is replaced by the design caption.
    frmContactItem before;
    before.SetCaption(QStringLiteral("%old% - 客户"));
    before.SetHostObj(&cardHost);
    before.Load();
    EXPECT_EQ(before.windowTitle(), QStringLiteral("新建联系人 - 客户"));

    // Here the caption arrives as an option after Load, and the title stays the plain design
    // caption.
    frmContactItem after;
    after.SetHostObj(&cardHost);
    after.Load();
    after.SetOption(QStringLiteral("<row><col name='caption' value='%old% - 客户'/></row>"));
    after.SetMode(0);
    EXPECT_EQ(after.windowTitle(), QStringLiteral("新建联系人"));
}

TEST_P(ContactCardOnFirmDatabase, CountryProvinceAndCityCascadeAndComposeTheAddress)
{
    frmContactItem &c = NewCard(0);
    ASSERT_TRUE(ShowActive(&c));
    c.optCompany->click();
    c.tabContact->setCurrentIndex(1);
    choose(c.icCountry, QStringLiteral("中国"));
    // The provinces by their pinyin: 安徽 (anhui), 澳门 (aomen), 北京 (beijing), ...
    const QStringList provinces = itemTexts(c.icProvince);
    // Fatal, so that the checks on the order below run on a complete list.
    ASSERT_EQ(provinces.size(), 34);
    EXPECT_EQ(provinces.mid(0, 3), (QStringList{QStringLiteral("安徽省"), QStringLiteral("澳门特别行政区"),
                                                QStringLiteral("北京市")}));
    // Also an order by pinyin: 陕西 is spelled shaanxi and 山西 shanxi, and at the fourth letter "a"
    // comes before "n".
    EXPECT_EQ(provinces.indexOf(QStringLiteral("山西省")) > provinces.indexOf(QStringLiteral("陕西省")), true);
    choose(c.icProvince, QStringLiteral("北京市"));
    // The seed inserts 西城区 first, so this order cannot come from the order of insertion.
    EXPECT_EQ(itemTexts(c.icCity), (QStringList{QStringLiteral("东城区"), QStringLiteral("西城区")}));
    choose(c.icCity, QStringLiteral("西城区"));
    // The entry carries its city's post code beside the text, taken from the zipcode column of the
    // seeded row.
    EXPECT_EQ(c.icCity->currentData(PcuDataCtrlHelper::TagRole).toString(), QStringLiteral("100032"));
    // Every click composes; the seeded country's macro is empty, so the plain order applies.
    EXPECT_EQ(c.txtAddress->text(), QStringLiteral("中国北京市西城区"));

    // The street is cleaned when it is left, and the address follows.
    c.txtStreet->setFocus(Qt::TabFocusReason);
    // Covers each clean-up in one text: the blanks at both ends go, blank plus tab becomes one
    // blank, and so do two ideographic spaces (U+3000) followed by a blank.
    c.txtStreet->setText(QStringLiteral(" 金融街\t 1号\u3000\u3000 楼 "));
    c.txtZipcode->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(c.txtStreet->text(), QStringLiteral("金融街 1号 楼"));
    EXPECT_EQ(c.txtAddress->text(), QStringLiteral("中国北京市西城区金融街 1号 楼"));

    // A country whose macro names the post code.
    Execute(QStringLiteral("UPDATE s_s_a_country SET addr_macro = '%Z% %C%%T%%S%' WHERE _type_ = 1"));
    // The card composes from the loaded list, not from the table, so the UPDATE has no effect on
    // it until the list is refreshed.
    ASSERT_TRUE(host->GetLookupDataMgr()->RefreshLookupData(QStringLiteral("s_s_a_country"), true));
    c.txtZipcode->setText(QStringLiteral("100032"));
    c.cmdAutoGenAddr->click();
    // The macro in order: %Z% gives 100032, then a blank, %C% 中国, %T% 西城区 and %S% the street. It
    // does not name the province, so 北京市 drops out of the address.
    EXPECT_EQ(c.txtAddress->text(), QStringLiteral("100032 中国西城区金融街 1号 楼"));

    // A typed address survives the save.
    c.txtAddress->setText(QStringLiteral("自己写的地址"));
    c.tabContact->setCurrentIndex(0);
    // A company needs a name before it can be saved, or the check would stop the click on cmdOK.
    c.txtNameCompany->setText(QStringLiteral("南方公司"));
    c.cmdOK->click();
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(valueOf(owner.events[0].row, QStringLiteral("address")), QStringLiteral("自己写的地址"));
    // The place is saved as the text shown in the list, not as the city's code.
    EXPECT_EQ(valueOf(owner.events[0].row, QStringLiteral("a_city")), QStringLiteral("西城区"));
}

TEST_P(ContactCardOnFirmDatabase, BothPagesOfBothKindsRenderForTheEye)
{
    frmContactItem &c = NewCard(1, StoredRow(kStoredFirm));
    ASSERT_TRUE(ShowActive(&c));
    for (int page = 0; page < 2; ++page) {
        c.tabContact->setCurrentIndex(page);
        // Only the writing of the picture is checked; judging it is left to a person. The names
        // are fixed, so the run on the second backend overwrites the pictures of the first.
        EXPECT_TRUE(c.grab().save(QDir::temp().filePath(QStringLiteral("h3-card-company-%1.png").arg(page + 1))));
    }
    // NewCard destroys the company card, so `c` must not be used from here on.
    frmContactItem &p = NewCard(1, StoredRow(kStoredPerson));
    ASSERT_TRUE(ShowActive(&p));
    for (int page = 0; page < 2; ++page) {
        p.tabContact->setCurrentIndex(page);
        EXPECT_TRUE(p.grab().save(QDir::temp().filePath(QStringLiteral("h3-card-person-%1.png").arg(page + 1))));
    }
    // Every label fits its text.
    for (QLabel *label : p.findChildren<QLabel *>()) {
        // Labels of the other page and of the company's part are not laid out for view, so their
        // widths would say nothing. The check covers the page left current by the loop, the second
        // one.
        if (label->isVisible()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
}

// Runs every test above once for each backend, with the backend in the test's name, so a failure
// on one of them can be told from a failure on both.
INSTANTIATE_TEST_SUITE_P(Backends, ContactCardOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
