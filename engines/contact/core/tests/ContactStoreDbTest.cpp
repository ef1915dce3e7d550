// SPDX-License-Identifier: GPL-3.0-or-later
// The contact helper's store calls on a seeded firm database, both backends: adding with number and
// linked persons in one transaction, updating only what the user may change, reading, deleting by the
// database's rule, the similar-name search, the contact groups and the import.
#include "clsContactHelper.h"

#include "HostDataDbFixture.h"
#include "InputTestHost.h"

#include "IPdaeDataAccess.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionResult.h"
#include "PdaeModuleDataAccess.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeTransactionCall.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PcuProgressUpdater.h"

#include "DbConnection.h"
#include "PelkError.h"
#include "DbRecordset.h"
#include "DbStatement.h"

#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The colleague exists in no seeded row: SetUp inserts both ids, an employee and a user pointing
// to it. Links belong to the employee id, access grants to the user id, so a test that mixes them
// up finds nothing.
const QString kColleagueEmp = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000E1}");
const QString kColleagueUser = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000F1}");
// The two seeded contacts the delete rule protects, one standing for the firm itself and one for
// an employee. The import test also names the firm's contact, as a contact that exists in the
// database but not in the import.
const QString kFirmContact = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");
const QString kAdminContact = QStringLiteral("{C7E60BC1-4624-466E-B983-715ECA5C7EF8}");

// Builds a distinct id from a kind letter and a number. Letters such as P or X are no hexadecimal
// digits, so the result is a plain test string and no real GUID. The number is zero padded to 12
// digits, so for one kind the text order follows the number; the expected strings compared with
// Links rely on that, with person 1 before person 2.
QString guid(char kind, int n)
{
    return QStringLiteral("{C0A7%1000-0000-0000-0000-%2}").arg(QLatin1Char(kind)).arg(n, 12, 10, QLatin1Char('0'));
}

// The data access the helper gets: every call goes on to the real engine. Records each simple call as
// "function|name=value|..." and each transaction as "tag:function" per call; fails everything while
// failing is set.
class RecordingEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    // The inner engine is borrowed, not owned, and has to outlive this object.
    explicit RecordingEngine(IPdaeDataAccess *cInner) : m_inner(cInner) {}

    // Simple calls in the order they came, including those made while failing is set, because
    // recording comes before the failing check. RunTransaction fills the other list in the same
    // way.
    QStringList calls;
    std::vector<QStringList> transactions;
    // While set, calls are recorded but do not reach the inner engine, so the database stays as it
    // is. IsConnectionOK ignores the flag and still answers for the real connection.
    bool failing = false;

    // Passed on without a record, so a call that goes this way appears in neither list.
    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override
    {
        return !failing && m_inner->RunFunction(sXmlParam, sXmlResult);
    }
    // Parses the transaction text a second time just to note its steps; the inner engine still
    // gets the text unchanged. The check is an EXPECT because an ASSERT returns without a value
    // and does not compile in a function returning bool.
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override
    {
        PdaeTransactionCall trans;
        EXPECT_TRUE(trans.Parse(sXmlTrans));
        QStringList steps;
        // Functions are counted from 1. A step with tag "contact" running con.addcontactitem is
        // noted as "contact:con.addcontactitem", which is the form the tests compare with.
        for (qint32 i = 1; i <= trans.FunctionCount(); ++i)
            steps << trans.FunctionGUID(i) + u':' + trans.FunctionName(i);
        transactions.push_back(steps);
        return !failing && m_inner->RunTransaction(sXmlTrans, sXmlResult);
    }
    bool SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override
    {
        Record(sFuncName, cParams);
        return !failing && m_inner->SimpleAddDataItem(sFuncName, cParams, sDataXml);
    }
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override
    {
        Record(sFuncName, cParams);
        return !failing && m_inner->SimpleUpdateDataItem(sFuncName, cParams, sDataXml);
    }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override
    {
        Record(sFuncName, cParams);
        return !failing && m_inner->SimpleGetDataItem(sFuncName, cParams, sDataXml, bFirstRowOnly);
    }
    bool SimpleDeleteDataItem(const QString &sFuncName, const PcuGeneralItems *cParams) override
    {
        Record(sFuncName, cParams);
        return !failing && m_inner->SimpleDeleteDataItem(sFuncName, cParams);
    }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override
    {
        Record(sFuncName, cParams);
        return !failing && m_inner->SimpleExecuteSQL(sFuncName, cParams, sDataXml, bFirstRow);
    }
    // The fixed text while failing lets a test see that the helper hands on the engine's own
    // message and does not replace it.
    QString GetLastError() const override
    {
        return failing ? QStringLiteral("连接已断开。") : m_inner->GetLastError();
    }
    bool IsConnectionOK() const override { return m_inner->IsConnectionOK(); }

private:
    // Writes a call as one string, for example "f|a=1|b=2" for function f with two parameters.
    // Parameters keep the order they were added in, which the similar-name test uses when it
    // checks how the call ends. A null parameter list gives the bare function name.
    void Record(const QString &sFuncName, const PcuGeneralItems *cParams)
    {
        QString call = sFuncName;
        for (qint32 i = 1; cParams && i <= cParams->Count(); ++i)
            call += u'|' + cParams->Item(i)->Name() + u'=' + cParams->Item(i)->Value();
        calls << call;
    }

    IPdaeDataAccess *m_inner;
};

// The host the helper runs under: the recording engine, a current user and employee, and an option
// object when one is given.
class StoreHost : public InputTestHost
{
public:
    QString empGUID;
    // Borrowed from the test that sets it. That test has to reset it before its option object goes
    // out of scope, since the host lives as long as the fixture.
    QObject *option = nullptr;

    QString GetCurrentEmpGUID() override { return empGUID; }
    // Answers the option request itself: with no option set it gives null and false, which is how
    // a host without options looks to the helper. Other ids go to the base host.
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override
    {
        if (eObjID == HOID_OPTION) {
            cObj = option;
            return option != nullptr;
        }
        return InputTestHost::QueryObject(eObjID, cObj);
    }
};

// The using declarations make the inherited prv methods public, so tests can call each store step
// directly. It adds no behaviour, so what runs is the helper's own code.
class StoreHelper : public clsContactHelper
{
public:
    using clsContactHelper::prvAddContact;
    using clsContactHelper::prvAddLinkmanItems;
    using clsContactHelper::prvCheckContactGroup;
    using clsContactHelper::prvDeleteContact;
    using clsContactHelper::prvDeleteLinkmanItem;
    using clsContactHelper::prvGetContactData;
    using clsContactHelper::prvGetGJFRootGUID;
    using clsContactHelper::prvGetListWithLinkman;
    using clsContactHelper::prvImportContacts;
    using clsContactHelper::prvUpdateContact;
};

// A contact row as the card writes it, from the given columns.
QString rowOf(const std::vector<std::pair<QString, QString>> &cColumns)
{
    // The failure checks in this and the next helper are EXPECTs, since both return a value. A
    // broken row is reported and the test goes on with whatever text was produced.
    PcuGeneralItems row;
    for (const auto &[name, value] : cColumns)
        row.Add(name, value);
    QString xml;
    // The element names row and col are the ones the hand-written XML in linkList and importText
    // uses as well.
    EXPECT_TRUE(row.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    return xml;
}

// Reads one column out of a row's XML. The row text is printed when it does not parse, as the
// value alone would not show why a comparison failed.
QString valueOf(const QString &sRowXml, const QString &sColumn)
{
    PcuGeneralItems row;
    EXPECT_TRUE(row.Parse(sRowXml)) << sRowXml.toStdString();
    return row.GetItemValueByName(sColumn);
}

// A linked-person list: a header row, then one row per GUID (an empty GUID: a row without _guid_).
QString linkList(const QStringList &cPersons)
{
    QString xml = QStringLiteral("<data id='L'><row index='0'><col name='_guid_' value='{HEADER}'/></row>");
    int index = 0;
    for (const QString &person : cPersons) {
        // The index rises before use, so persons start at 1 and the header keeps 0. A person
        // without GUID still takes an index: the list P1, empty, P2 gives rows 1, 2 and 3, with no
        // _guid_ column in row 2.
        xml += QStringLiteral("<row index='%1'>").arg(++index);
        if (!person.isEmpty())
            xml += QStringLiteral("<col name='_guid_' value='%1'/>").arg(person);
        xml += QStringLiteral("<col name='display_name' value='p'/></row>");
    }
    return xml + QStringLiteral("</data>");
}

// The administrator and a colleague (an ordinary user) on a seeded firm; the helper runs as the
// administrator unless a test switches.
class ContactStoreOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp just returns from it, so it has to be checked here;
        // otherwise the inserts below would run without a database.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'K9', '同事', 3)"),
                {kColleagueEmp});
        // The user row names the employee through emp_guid, so the employee has to be stored first
        // and both ids describe the same colleague.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'colleague', '同事', $2, '{73206130-480E-4E13-8761-0FF98547B382}')"),
                {kColleagueUser, kColleagueEmp});
        QObject *engine = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, engine));
        // The recorder sits between the helper and the fixture's engine, so what the helper stores
        // is really in the database and the SQL checks below can read it.
        recorder = std::make_unique<RecordingEngine>(qobject_cast<IPdaeDataAccess *>(engine));
        ASSERT_NE(qobject_cast<IPdaeDataAccess *>(engine), nullptr);
        storeHost.dataAccess = recorder.get();
        RunAs(kAdminUser, kAdminEmp);
    }

    // Switches the current user and employee and starts over with a new helper, so nothing read
    // under the former user is carried along. The ids are set before the helper gets the host.
    // Both records are cleared, so a test that looks at them sees just what came after the switch.
    void RunAs(const QString &sUser, const QString &sEmp)
    {
        storeHost.userGUID = sUser;
        storeHost.empGUID = sEmp;
        helper = std::make_unique<StoreHelper>();
        helper->SetHostObj(&storeHost);
        recorder->calls.clear();
        recorder->transactions.clear();
    }

    // First column of the first row as text, or "(none)" when no row came back. A NULL turns into
    // an empty string, so queries that must tell NULL from empty use COALESCE, as the number check
    // in the add test does.
    QString Scalar(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() ? QStringLiteral("(none)") : rs->field(0).value().toString();
    }

    // Inserts straight into the table, past the helper and its numbering, so the number counter
    // does not move. The creator is the administrator, whoever the helper currently runs as, and
    // contact_id is left unset.
    void AddContact(const QString &sGUID, const QString &sName, int nCompany, int nShareLevel = 1,
                    int nShareContent = 7)
    {
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, create_emp_guid, company_flag, share_level, "
                               "share_content, tel_o) VALUES ($1, $2, $3, $4, $5, $6, '010-1')"),
                {sGUID, sName, kAdminEmp, nCompany, nShareLevel, nShareContent});
    }

    // A link is a triple of firm, person and employee. The same person can be linked to the same
    // firm once for the administrator and once for the colleague, and most link checks are about
    // keeping those two apart.
    void Link(const QString &sFirm, const QString &sPerson, const QString &sEmp)
    {
        Execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
                {sFirm, sPerson, sEmp});
    }

    // The persons an employee links to a firm, sorted.
    QString Links(const QString &sFirm, const QString &sEmp)
    {
        QStringList persons;
        // The statement has no ORDER BY, so the rows may come in another order on each backend;
        // sorting afterwards makes the joined text comparable. No links give an empty string.
        for (auto rs = conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT contact_guid FROM d_contact_linkman WHERE company_guid = $1 AND emp_guid = $2"),
                 {sFirm, sEmp}});
             !rs->atEnd(); rs->moveNext())
            persons << rs->field(0).value().toString();
        persons.sort();
        return persons.join(u' ');
    }

    // Declaration order matters here: members are destroyed from the last to the first, so the
    // helper goes before the recorder and the host it points to.
    StoreHost storeHost;
    std::unique_ptr<RecordingEngine> recorder;
    std::unique_ptr<StoreHelper> helper;
};

} // namespace

TEST_P(ContactStoreOnFirmDatabase, AddStoresRowNumberAndLinksTogether)
{
    AddContact(guid('P', 1), QStringLiteral("人一"), 0);
    AddContact(guid('P', 2), QStringLiteral("人二"), 0);
    struct Case
    {
        // Names the case in the trace of a failing check.
        const char *name;
        QString contact;
        int company;
        int shareLevel;
        QString number;
        QString links;
        bool stored;
        QString expectNumber;   // the stored number
        QString expectLinks;    // the administrator's links stored
        QString counter;        // the counter after the add
    };
    // The cases run on one database, one after the other, so the counter adds up and their order
    // is part of the expectation. It stands at 2 at the start; the second case draws 3, the fifth
    // draws 4. The last case would draw 5, but its failed link takes the whole transaction back
    // and the counter stays at 4.
    const Case cases[] = {
        {"private, no number", guid('A', 1), 0, 0, {}, {}, true, "(null)", "", "2"},
        {"shared without number", guid('A', 2), 0, 1, {}, {}, true, "0000000003", "", "3"},
        {"shared with number", guid('A', 3), 0, 1, "X-9", {}, true, "X-9", "", "3"},
        {"person with links", guid('A', 4), 0, 1, "X-10", linkList({guid('P', 1)}), true, "X-10", "", "3"},
        {"firm, header and rows without guid skipped", guid('A', 5), 1, 1, {},
         linkList({guid('P', 1), {}, guid('P', 2), guid('P', 1)}), true, "0000000004",
         guid('P', 1) + u' ' + guid('P', 2), "4"},
        {"firm whose second link names no contact", guid('A', 6), 1, 1, {},
         linkList({guid('P', 1), guid('X', 1), guid('P', 2)}), false, "(none)", "", "4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // RunAs clears the record just once for the whole test, so each case clears it again
        // before counting its own transaction.
        recorder->transactions.clear();
        const QString row = rowOf({{QStringLiteral("_guid_"), c.contact},
                                   {QStringLiteral("contact_id"), c.number},
                                   {QStringLiteral("create_emp_guid"), kAdminEmp},
                                   {QStringLiteral("share_level"), QString::number(c.shareLevel)},
                                   {QStringLiteral("company_flag"), QString::number(c.company)},
                                   {QStringLiteral("display_name"), QStringLiteral("新联系人")},
                                   {QStringLiteral("birthday"), QStringLiteral("2001-02-03")},
                                   // A list column of a reader's answer: not written, no failure.
                                   {QStringLiteral("charge_emp_name"), QStringLiteral("系统管理员")}});
        // The call takes the row by reference and may replace it, so the original is kept in row
        // for the comparison below.
        QString data = row;
        EXPECT_EQ(helper->prvAddContact(c.contact, data, c.links), c.stored) << helper->GetLastError().toStdString();
        ASSERT_EQ(recorder->transactions.size(), 1u);
        const QStringList &steps = recorder->transactions.front();
        // The contact row has to be the first step, as the numbering and link steps refer to a
        // contact that must already be stored.
        EXPECT_EQ(steps.first(), QStringLiteral("contact:con.addcontactitem"));
        // A number is drawn just for a shared contact that has none: share level 1 with an empty
        // number gives one step, while a private contact or one with "X-9" gives none.
        EXPECT_EQ(steps.count(QStringLiteral("contactid:con.generatecontactid")), c.number.isEmpty() && c.shareLevel > 0 ? 1 : 0);
        const QString stored = Scalar(QStringLiteral("SELECT COALESCE(contact_id, '(null)') FROM d_contact WHERE _guid_ = $1"),
                                      {c.contact});
        EXPECT_EQ(stored, c.expectNumber);
        // Links are stored for a firm alone: the fourth case passes one person for a contact that
        // is itself a person and none is kept. In the firm case person 1 is listed twice and
        // linked once.
        EXPECT_EQ(Links(c.contact, kAdminEmp), c.expectLinks);
        // Checked in the failing case too, since a counter that moved there would mean the number
        // was drawn outside the transaction.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT seq_value FROM s_sys_sequence WHERE seq_name = 'contact_id'")), c.counter);
        if (!c.stored) {
            EXPECT_FALSE(helper->GetLastError().isEmpty());
            // After a failed add the caller still holds the row it passed in, without a number
            // that was never stored, so it can save again.
            EXPECT_EQ(data, row);
        } else if (steps.contains(QStringLiteral("contactid:con.generatecontactid"))) {
            // The row the numbering answered, with its number.
            EXPECT_EQ(valueOf(data, QStringLiteral("contact_id")), c.expectNumber);
            // The numbered row comes back from the database, so this also checks that a date
            // returns in the form it was sent, on either backend.
            EXPECT_EQ(valueOf(data, QStringLiteral("birthday")), QStringLiteral("2001-02-03"));
        } else {
            EXPECT_EQ(data, row);
        }
    }
}

// Sixteen clients add a shared contact without number at the same moment. Two that read the same
// counter value would store the same number, so the test counts distinct numbers and looks at the
// highest one.
TEST_P(ContactStoreOnFirmDatabase, SharedAddsAtOnceTakeDistinctNumbers)
{
    if (isSqlite())
        GTEST_SKIP() << "concurrent clients need the server";
    constexpr int clients = 16;
    // Each client needs its own engine, and with it its own connection, for the adds to meet in
    // the database. The three vectors are declared in the order they depend on each other, so
    // hosts go first and engines last at the end.
    std::vector<std::unique_ptr<PdaeDbAccessEngine>> engines;
    std::vector<std::unique_ptr<PdaeModuleDataAccess>> access;
    std::vector<std::unique_ptr<StoreHost>> hosts;
    for (int i = 0; i < clients; ++i) {
        engines.push_back(std::make_unique<PdaeDbAccessEngine>());
        // An ASSERT may return here without harm, because no thread has been started yet;
        // destroying a running, unjoined thread ends the whole program.
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(*engines.back(), database().connectionString()), QString());
        access.push_back(std::make_unique<PdaeModuleDataAccess>(engines.back().get()));
        hosts.push_back(std::make_unique<StoreHost>());
        hosts.back()->dataAccess = access.back().get();
        hosts.back()->userGUID = kAdminUser;
        hosts.back()->empGUID = kAdminEmp;
    }
    // Sized in advance so that each thread writes its own element and no lock is needed. The main
    // thread reads the texts after joining.
    std::vector<QString> errors(clients);
    std::latch start(clients);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        // The index is captured by value because the loop changes it. The rest is captured by
        // reference, which holds because all threads are joined before these objects go away.
        threads.emplace_back([&, i] {
            StoreHelper client;
            client.SetHostObj(hosts[i].get());
            // As a new card: created by the current employee.
            QString row = rowOf({{QStringLiteral("_guid_"), guid('S', i)},
                                 {QStringLiteral("create_emp_guid"), kAdminEmp},
                                 {QStringLiteral("share_level"), QStringLiteral("1")},
                                 {QStringLiteral("display_name"), QStringLiteral("并发")}});
            // Every thread waits until all sixteen have built their row, so the adds overlap
            // instead of following each other as the threads start.
            start.arrive_and_wait();
            if (!client.prvAddContact(guid('S', i), row, {}))
                errors[i] = client.GetLastError();
        });
    }
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < clients; ++i)
        EXPECT_EQ(errors[i], QString()) << "client " << i;
    // Sixteen different numbers out of sixteen contacts; a contact without a number would lower
    // the count too, since COUNT skips NULL.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT contact_id) FROM d_contact WHERE display_name = '并发'")),
              QString::number(clients));
    // The counter starts at 2, so sixteen draws give 3 to 18, and 18 as the highest means no
    // number was skipped. MAX compares text here, which agrees with the numeric order because the
    // numbers are zero padded.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(contact_id) FROM d_contact WHERE display_name = '并发'")),
              QStringLiteral("0000000018"));
}

TEST_P(ContactStoreOnFirmDatabase, UpdateWritesWhatTheUserMayChangeAndTheEmployeesOwnLinks)
{
    const QString firm = guid('F', 1);
    // Shared with the colleague but with share_content 0, so the colleague's read below gives no
    // phone number. That makes the card hold a blank where the database holds a value.
    AddContact(firm, QStringLiteral("某公司"), 1, 1, 0);
    // The firm gets a number by hand, so none of its saves draws one; the person further down then
    // takes the first number. Remark and logo are set so that an unwanted overwrite with a blank
    // would show.
    Execute(QStringLiteral("UPDATE d_contact SET contact_id = 'F-1', remark = '老客户', logo_guid = '{L}' WHERE _guid_ = $1"),
            {firm});
    for (int i = 1; i <= 3; ++i)
        AddContact(guid('P', i), QStringLiteral("人%1").arg(i), 0);
    Link(firm, guid('P', 1), kAdminEmp);
    Link(firm, guid('P', 2), kAdminEmp);
    Link(firm, guid('P', 3), kColleagueEmp);
    // The colleague may change the basic information only.
    Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 2, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = 'con.info.edit'"),
            {firm, kColleagueUser});
    // The seeding is done before the switch, and the switch empties the record, so the lists hold
    // the colleague's calls alone.
    RunAs(kColleagueUser, kColleagueEmp);

    // The colleague reads the firm with its contact information and remark closed...
    QString row;
    QString linkmen;
    ASSERT_TRUE(helper->prvGetContactData(firm, row, linkmen)) << helper->GetLastError().toStdString();
    // The stored value is 010-1, so an empty result shows that the read left it out. The save
    // below must not take this blank for a cleared field.
    EXPECT_EQ(valueOf(row, QStringLiteral("tel_o")), QString());
    EXPECT_EQ(valueOf(row, QStringLiteral("display_name")), QStringLiteral("某公司"));
    // The linked persons are read for the current employee: the colleague gets person 3 but not
    // the two the administrator linked to the same firm.
    EXPECT_TRUE(linkmen.contains(guid('P', 3)));
    EXPECT_FALSE(linkmen.contains(guid('P', 1)));

    // ...changes the name and saves what the card holds, blanks included.
    PcuGeneralItems card;
    ASSERT_TRUE(card.Parse(row));
    card.SetItemValueByName(QStringLiteral("display_name"), QStringLiteral("某公司（新）"));
    // Creator and share level are changed on the card although the colleague holds just
    // con.info.edit. The save succeeds without storing them, as the check of the stored row shows.
    card.SetItemValueByNameAdd(QStringLiteral("create_emp_guid"), kColleagueEmp);
    card.SetItemValueByNameAdd(QStringLiteral("share_level"), QStringLiteral("0"));
    QString cardRow;
    ASSERT_TRUE(card.Save(cardRow, QStringLiteral("row"), QStringLiteral("col")));
    QString data = cardRow;
    // An empty list keeps the links.
    ASSERT_TRUE(helper->prvUpdateContact(firm, data, {})) << helper->GetLastError().toStdString();
    // No number was drawn, so the row is handed back exactly as it was passed.
    EXPECT_EQ(data, cardRow);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT display_name FROM d_contact WHERE _guid_ = $1"), {firm}),
              QStringLiteral("某公司（新）"));
    // Joins the columns that must have kept their values. A NULL in one of them makes the whole
    // expression NULL, and a blank shortens it, so one comparison covers all five: phone, remark,
    // logo, creator and share level 1.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT tel_o || remark || logo_guid || create_emp_guid || share_level "
                                    "FROM d_contact WHERE _guid_ = $1"),
                     {firm}),
              QStringLiteral("010-1老客户{L}") + kAdminEmp + QStringLiteral("1"));
    EXPECT_EQ(Links(firm, kColleagueEmp), guid('P', 3));

    // The colleague's relink replaces the colleague's links only, after deleting them; the unchanged
    // row is not written again.
    recorder->transactions.clear();
    // The row is the one just saved, so nothing in it differs from what the helper last stored and
    // the transaction holds link steps alone.
    ASSERT_TRUE(helper->prvUpdateContact(firm, data, linkList({guid('P', 1)}))) << helper->GetLastError().toStdString();
    ASSERT_EQ(recorder->transactions.size(), 1u);
    // The delete has to come before the add. It clears the colleague's links of this firm, so in
    // the other order the new link would be gone again.
    EXPECT_EQ(recorder->transactions.front(),
              (QStringList{QStringLiteral("linkmanlist:con.deletelinkmanlist"),
                           QStringLiteral("linkman1:con.addlinkmanitem")}));
    EXPECT_EQ(Links(firm, kColleagueEmp), guid('P', 1));
    EXPECT_EQ(Links(firm, kAdminEmp), guid('P', 1) + u' ' + guid('P', 2));

    // A relink naming no contact fails and keeps the links it would have replaced.
    EXPECT_FALSE(helper->prvUpdateContact(firm, data, linkList({guid('X', 9)})));
    // The delete step of this failed relink had already run inside the transaction; that person 1
    // is still linked shows it was rolled back together with the failing add.
    EXPECT_TRUE(helper->GetLastError().startsWith(QStringLiteral("更新")));
    EXPECT_EQ(Links(firm, kColleagueEmp), guid('P', 1));

    // Unlinking one person takes the colleague's own link of that person only: the administrator's
    // links of the same firm stay.
    ASSERT_TRUE(helper->prvDeleteLinkmanItem(firm, guid('P', 1))) << helper->GetLastError().toStdString();
    EXPECT_EQ(Links(firm, kColleagueEmp), QString());
    EXPECT_EQ(Links(firm, kAdminEmp), guid('P', 1) + u' ' + guid('P', 2));

    // A shared contact without a number, saved by the colleague: numbered, and the card's row keeps
    // its blanks with the new number in it.
    const QString person = guid('P', 4);
    // Inserted without a number and with share_content 0, so the save has to fill one field by
    // itself while leaving another one closed.
    AddContact(person, QStringLiteral("人四"), 0, 1, 0);
    Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 2, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = 'con.info.edit'"),
            {person, kColleagueUser});
    ASSERT_TRUE(helper->prvGetContactData(person, row, linkmen)) << helper->GetLastError().toStdString();
    data = row;
    ASSERT_TRUE(helper->prvUpdateContact(person, data, {})) << helper->GetLastError().toStdString();
    // The counter still stands at 2 because the firm had its own number, so this draw gives 3.
    EXPECT_EQ(valueOf(data, QStringLiteral("contact_id")), QStringLiteral("0000000003"));
    // The card still shows no phone number, although the numbered row in the database has one: the
    // new number is put into the card's row without opening the closed columns.
    EXPECT_EQ(valueOf(data, QStringLiteral("tel_o")), QString());
    // Number and phone joined: "0000000003" followed by "010-1". The blank on the card did not
    // reach the stored phone.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT contact_id || tel_o FROM d_contact WHERE _guid_ = $1"), {person}),
              QStringLiteral("0000000003010-1"));
}

// Two cards open on one contact, saved one after the other: changes of different fields are both
// kept; a field the first save changed refuses the second save whole, which stores nothing and says so.
TEST_P(ContactStoreOnFirmDatabase, StaleCardKeepsOtherUsersChangesOrRefusesTheSameField)
{
    struct Case
    {
        // The table pairs the column the first card changes with the one the second card changes,
        // and says whether the second save is stored.
        const char *name;
        QString firstColumn;
        QString secondColumn;
        bool secondStored;
    };
    const Case cases[] = {
        {"different fields", QStringLiteral("tel_o"), QStringLiteral("remark"), true},
        {"same field", QStringLiteral("tel_o"), QStringLiteral("tel_o"), false},
        {"same field, remark", QStringLiteral("remark"), QStringLiteral("remark"), false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a contact of its own, so a change made in one case cannot refuse a save
        // in the next.
        const QString person = guid('V', ++n);
        AddContact(person, QStringLiteral("人"), 0);
        // Two helpers on one host act as the same user with two open cards. They differ just in
        // what each one has read and remembers of the contact.
        StoreHelper first;
        StoreHelper second;
        first.SetHostObj(&storeHost);
        second.SetHostObj(&storeHost);
        QString firstRow;
        QString secondRow;
        QString linkmen;
        ASSERT_TRUE(first.prvGetContactData(person, firstRow, linkmen)) << first.GetLastError().toStdString();
        // Both reads come before either save. If the second card read after the first save, it
        // would already know the new value and nothing would be stale.
        ASSERT_TRUE(second.prvGetContactData(person, secondRow, linkmen)) << second.GetLastError().toStdString();

        // Gives back a copy of the row with one column changed, as editing a single field does.
        // Calls can be nested to change two columns, and the row read from the database stays
        // untouched.
        const auto edited = [](const QString &sRow, const QString &sColumn, const QString &sValue) {
            PcuGeneralItems card;
            EXPECT_TRUE(card.Parse(sRow));
            card.SetItemValueByNameAdd(sColumn, sValue);
            QString xml;
            EXPECT_TRUE(card.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
            return xml;
        };
        QString data = edited(firstRow, c.firstColumn, QStringLiteral("甲改"));
        ASSERT_TRUE(first.prvUpdateContact(person, data, {})) << first.GetLastError().toStdString();
        // The second card also changed the name: a refused save stores none of its fields.
        data = edited(edited(secondRow, c.secondColumn, QStringLiteral("乙改")), QStringLiteral("display_name"),
                      QStringLiteral("新名"));
        QString error;
        // Called through the action, which reports by text: the error is empty after a success and
        // holds the message for the user after a refusal.
        second.DataToUpdateAction(person, data, {}, error);
        // Name, phone and remark joined with bars, so that an empty remark still shows its place:
        // "人|甲改|" means the name kept, the phone changed, the remark empty.
        const QString stored = Scalar(QStringLiteral("SELECT display_name || '|' || COALESCE(tel_o, '') || '|' || "
                                                     "COALESCE(remark, '') FROM d_contact WHERE _guid_ = $1"),
                                      {person});
        if (c.secondStored) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(stored, QStringLiteral("新名|甲改|乙改"));
        } else {
            EXPECT_EQ(error, QStringLiteral("该联系人已被其他用户修改，请重新读取后再保存。"));
            // The name is still "人" although the second card sent "新名". That field conflicted with
            // nothing, so its absence shows that the refusal covers the whole save.
            EXPECT_EQ(stored, c.firstColumn == u"tel_o" ? QStringLiteral("人|甲改|") : QStringLiteral("人|010-1|甲改"));
            // After a reload the same card's save goes through.
            QString reloaded;
            // The reload gives the card the values now stored as its new starting point, so the
            // same change no longer counts as overwriting an unseen one.
            ASSERT_TRUE(second.ReloadAction(person, reloaded, linkmen)) << second.GetLastError().toStdString();
            EXPECT_EQ(valueOf(reloaded, c.firstColumn), QStringLiteral("甲改"));
            data = edited(reloaded, c.secondColumn, QStringLiteral("乙改"));
            // The error still holds the refusal from before, so the empty text expected next also
            // shows that the action clears it on success.
            second.DataToUpdateAction(person, data, {}, error);
            EXPECT_EQ(error, QString());
            // A column name cannot be a bound value, so it is joined into the statement; it comes
            // from the case table above.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT ") + c.secondColumn + QStringLiteral(" FROM d_contact WHERE _guid_ = $1"),
                             {person}),
                      QStringLiteral("乙改"));
        }
    }
}

// A card whose contact another user deleted meanwhile is told so and stores nothing: no row comes back.
TEST_P(ContactStoreOnFirmDatabase, ACardWhoseContactWasDeletedMeanwhileIsToldSo)
{
    const QString person = guid('W', 1);
    AddContact(person, QStringLiteral("人"), 0);
    StoreHelper card;
    card.SetHostObj(&storeHost);
    QString row;
    QString linkmen;
    ASSERT_TRUE(card.prvGetContactData(person, row, linkmen)) << card.GetLastError().toStdString();
    // Deleted by plain SQL, so the open card has no way to learn of it before it saves.
    Execute(QStringLiteral("DELETE FROM d_contact WHERE _guid_ = $1"), {person});
    PcuGeneralItems edited;
    ASSERT_TRUE(edited.Parse(row));
    edited.SetItemValueByNameAdd(QStringLiteral("tel_o"), QStringLiteral("010-9"));
    QString data;
    ASSERT_TRUE(edited.Save(data, QStringLiteral("row"), QStringLiteral("col")));
    QString error;
    card.DataToUpdateAction(person, data, {}, error);
    EXPECT_EQ(error, QStringLiteral("该联系人已被其他用户删除。"));
    // The count stays 0: saving the card must not bring the deleted contact back as a new row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE _guid_ = $1"), {person}), QStringLiteral("0"));
}

// The version the schema gives every contact rises by one with every update, whatever the update sets
// it to; a save naming an old version changes nothing and fails its whole transaction.
TEST_P(ContactStoreOnFirmDatabase, RowVersionRisesWithEveryUpdateAndGuardsTheSave)
{
    const QString person = guid('W', 1);
    AddContact(person, QStringLiteral("人"), 0);
    // Read again from the table at every call, so each use below shows the version at that moment.
    const auto version = [&] {
        return Scalar(QStringLiteral("SELECT row_version FROM d_contact WHERE _guid_ = $1"), {person});
    };
    EXPECT_EQ(version(), QStringLiteral("1"));
    Execute(QStringLiteral("UPDATE d_contact SET tel_m = '1' WHERE _guid_ = $1"), {person});
    EXPECT_EQ(version(), QStringLiteral("2"));
    // Sets the version from 2 back to 1 and expects 3: the result follows from the stored value
    // plus one, not from the value the statement gave. Otherwise a writer could restore an old
    // version and let a stale save through.
    Execute(QStringLiteral("UPDATE d_contact SET row_version = 1 WHERE _guid_ = $1"), {person});
    EXPECT_EQ(version(), QStringLiteral("3"));

    // The fixture's engine is used directly here, without helper or recorder, because the test is
    // about the stored functions and their result codes.
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    auto *engine = qobject_cast<IPdaeDataAccess *>(object);
    struct Case
    {
        const char *name;
        QString version;
        bool stored;
    };
    // The stale case has to run first. The current one raises the version to 4 and changes tel_m,
    // after which the values the stale case expects, 3 and "1", would be gone.
    const Case cases[] = {{"stale", QStringLiteral("2"), false}, {"current", QStringLiteral("3"), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeTransactionBuilder builder;
        builder.Begin(QStringLiteral("u"), QStringLiteral("con.updatecontactitemversion"));
        builder.AddParam(QStringLiteral("guid"), person);
        builder.AddParam(QStringLiteral("rowversion"), c.version);
        // The case name is written as the phone value, so the stored text tells which of the two
        // saves went through.
        builder.AddRow(QStringLiteral("<row><col name='tel_m' value='%1'/></row>").arg(QLatin1String(c.name)));
        builder.End();
        // A second step in the same transaction reads the version after the update, and it fails
        // along with the update when that one is refused.
        builder.Begin(QStringLiteral("v"), QStringLiteral("con.getcontactrowversion"));
        builder.AddParam(QStringLiteral("guid"), person);
        builder.AddParam(QStringLiteral("empguid"), kAdminEmp);
        builder.End();
        QString resultXml;
        EXPECT_EQ(builder.TryRun(*engine, resultXml), c.stored) << engine->GetLastError().toStdString();
        PdaeFunctionResult result;
        // The result text is parsed in both cases: a refused transaction still gives a readable
        // answer, and the caller needs the error number in it to tell a changed row from another
        // failure.
        ASSERT_TRUE(result.Parse(resultXml));
        if (c.stored) {
            EXPECT_EQ(result.GetResultInfoValue(QStringLiteral("u")), 1);
            EXPECT_EQ(result.GetResultErrorNumber(QStringLiteral("u")), 0);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT tel_m FROM d_contact WHERE _guid_ = $1"), {person}),
                      QStringLiteral("current"));
            EXPECT_EQ(version(), QStringLiteral("4"));
        } else {
            // A row that exists but has another version is reported as RowChanged, with -1 in
            // place of the 1 that a successful update gives.
            EXPECT_EQ(result.GetResultErrorNumber(QStringLiteral("u")), pelk::ErrorNumber::RowChanged);
            EXPECT_EQ(result.GetResultInfoValue(QStringLiteral("u")), -1);
            // Still the "1" set at the beginning of the test, and the version stays 3 as well: a
            // refused save counts as no update.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT tel_m FROM d_contact WHERE _guid_ = $1"), {person}),
                      QStringLiteral("1"));
            EXPECT_EQ(version(), QStringLiteral("3"));
        }
    }
}

TEST_P(ContactStoreOnFirmDatabase, ReadingAContactTheDatabaseDoesNotGiveFails)
{
    // Both outputs start with old text, so the empty strings expected below show that a failed
    // read clears them. A caller cannot go on with the former contact's data by mistake.
    QString row = QStringLiteral("old");
    QString linkmen = QStringLiteral("old");
    EXPECT_FALSE(helper->prvGetContactData(guid('X', 1), row, linkmen));
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("指定的联系人没有找到。"));
    EXPECT_EQ(row, QString());
    EXPECT_EQ(linkmen, QString());
    // A firm read by its owner: its row with the 44 columns and the owner's persons.
    AddContact(guid('F', 2), QStringLiteral("某所"), 1);
    AddContact(guid('P', 1), QStringLiteral("人一"), 0);
    Link(guid('F', 2), guid('P', 1), kAdminEmp);
    Execute(QStringLiteral("UPDATE d_contact SET birthday = '1980-12-31', nation = 7 WHERE _guid_ = $1"), {guid('F', 2)});
    ASSERT_TRUE(helper->prvGetContactData(guid('F', 2), row, linkmen)) << helper->GetLastError().toStdString();
    // A date and a number come back as plain text in the same form on both backends.
    EXPECT_EQ(valueOf(row, QStringLiteral("birthday")), QStringLiteral("1980-12-31"));
    EXPECT_EQ(valueOf(row, QStringLiteral("nation")), QStringLiteral("7"));
    EXPECT_TRUE(linkmen.contains(guid('P', 1)));
}

// Each refusal has its own message, and a refused contact stays. A permitted delete also has to
// take along every row that points to the contact, which is why one is seeded in each dependent
// table first.
TEST_P(ContactStoreOnFirmDatabase, DeleteByTheDatabasesRule)
{
    AddContact(guid('D', 1), QStringLiteral("可删"), 1);
    AddContact(guid('D', 2), QStringLiteral("当事人"), 0);
    AddContact(guid('P', 1), QStringLiteral("人一"), 0);
    Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_name) VALUES ('{CA5E0000-0000-0000-0000-000000000001}', '案')"));
    // The link to a case is the one thing that keeps this contact from being deleted: the
    // administrator created it and it is neither the firm nor an employee.
    Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) "
                           "VALUES ('{CA5E0000-0000-0000-0000-000000000001}', $1, 44)"),
            {guid('D', 2)});
    // The administrator owns the firm's and its own contact, so only the rule's other reasons refuse.
    Execute(QStringLiteral("UPDATE d_contact SET create_emp_guid = $1 WHERE _guid_ IN ($2, $3)"),
            {kAdminEmp, kFirmContact, kAdminContact});
    // Everything that belongs to the deletable contact.
    Link(guid('D', 1), guid('P', 1), kAdminEmp);
    // The deletable contact stands once as the firm and once as the linked person, the second time
    // for another employee. A delete that looked at one column, or at the caller's own links,
    // would leave a row behind.
    Link(guid('P', 1), guid('D', 1), kColleagueEmp);
    Execute(QStringLiteral("INSERT INTO d_contact_group (_guid_, _name_, path_str, emp_guid) VALUES ('{G}', '组', 'TESTG001', $1)"),
            {kAdminEmp});
    Execute(QStringLiteral("INSERT INTO d_contact_group_xref (group_guid, contact_guid) VALUES ('{G}', $1)"), {guid('D', 1)});
    Execute(QStringLiteral("INSERT INTO d_contact_log (contact_guid, emp_guid) VALUES ($1, $2)"), {guid('D', 1), kAdminEmp});
    Execute(QStringLiteral("INSERT INTO d_contact_remind_cfg (contact_guid, emp_guid) VALUES ($1, $2)"), {guid('D', 1), kAdminEmp});
    // The colleague is granted con.info.view on the contact, so the first case also shows that
    // being allowed to see a contact does not allow deleting it.
    Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 2, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = 'con.info.view'"),
            {guid('D', 1), kColleagueUser});

    struct Case
    {
        const char *name;
        bool admin;
        QString contact;
        QString message; // empty: deleted
    };
    // The order matters for the deletable contact: it is refused to the colleague first and
    // deleted by the administrator last. The other way round the first case would report that the
    // contact does not exist.
    const Case cases[] = {
        {"no con.del", false, guid('D', 1), "您没有删除该联系人的权限。"},
        {"the firm", true, kFirmContact, "该联系人是本所自身，不能删除。"},
        {"an employee's", true, kAdminContact, "该联系人是本所员工，不能删除。"},
        {"a case party", true, guid('D', 2), "该联系人已经是卷宗的当事人或相关人，不能删除。"},
        {"unknown", true, guid('X', 1), "该联系人不存在。"},
        {"deletable", true, guid('D', 1), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs with a new helper, so the message compared below cannot be left over from
        // the case before.
        RunAs(c.admin ? kAdminUser : kColleagueUser, c.admin ? kAdminEmp : kColleagueEmp);
        const QString emp = c.admin ? kAdminEmp : kColleagueEmp;
        EXPECT_EQ(helper->prvDeleteContact(c.contact, emp), c.message.isEmpty());
        // After a successful delete the message has to be empty, not just the return value true.
        EXPECT_EQ(helper->GetLastError(), c.message);
    }
    // One query for each table seeded above. In the link query the one bound value is used twice,
    // for the firm and for the person side.
    const char *const remains[] = {
        "SELECT COUNT(*) FROM d_contact WHERE _guid_ = $1",
        "SELECT COUNT(*) FROM d_contact_linkman WHERE company_guid = $1 OR contact_guid = $1",
        "SELECT COUNT(*) FROM d_contact_group_xref WHERE contact_guid = $1",
        "SELECT COUNT(*) FROM d_contact_log WHERE contact_guid = $1",
        "SELECT COUNT(*) FROM d_contact_remind_cfg WHERE contact_guid = $1",
        "SELECT COUNT(*) FROM d_access_res WHERE res_guid = $1",
    };
    for (const char *sql : remains)
        EXPECT_EQ(Scalar(QString::fromUtf8(sql), {guid('D', 1)}), QStringLiteral("0")) << sql;
    // The three refused contacts that exist are all still there, so a refusal did not delete first
    // and complain afterwards.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE _guid_ IN ($1, $2, $3)"),
                     {kFirmContact, kAdminContact, guid('D', 2)}),
              QStringLiteral("3"));

    // Only a present numeric 0 counts as deleted.
    for (const char *code : {"'abc'", "NULL", "'0'"}) {
        SCOPED_TRACE(code);
        // Replaces the delete function with one that answers a fixed code and deletes nothing, so
        // the helper's reading of the code is tested alone. The condition holds because the two
        // ids differ, so one row comes back, and it also puts both parameters to use. The
        // comparison sign is escaped because the statement is XML text.
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
            QStringLiteral("con.delete"),
            QStringLiteral("<functiondef name='con.delete'><paramdef><param name='guid' type='text'/>"
                           "<param name='empguid' type='text'/></paramdef><function name='public.executesql'>"
                           "<param name='sql'>SELECT %1 AS result_code, '拒绝' AS result_str "
                           "WHERE '%guid%' &lt;&gt; '%empguid%'</param></function></functiondef>")
                .arg(QLatin1String(code))));
        // Text that is no number and a NULL must not pass for 0, though a careless conversion
        // turns both into it. QByteArray compares the characters; comparing the bare pointers
        // would not.
        EXPECT_EQ(helper->prvDeleteContact(guid('P', 1), kAdminEmp), QByteArray(code) == "'0'");
    }
}

// The call names firm and person but no employee, so the helper has to take the current one from
// the host. The same call made by two users therefore removes two different links.
TEST_P(ContactStoreOnFirmDatabase, UnlinkingAPersonLeavesAColleaguesLink)
{
    const QString firm = guid('L', 1);
    const QString person = guid('L', 2);
    const QString other = guid('L', 3);
    AddContact(firm, QStringLiteral("律所"), 1);
    AddContact(person, QStringLiteral("张三"), 0);
    AddContact(other, QStringLiteral("李四"), 0);
    Link(firm, person, kAdminEmp);
    Link(firm, other, kAdminEmp);
    Link(firm, person, kColleagueEmp);

    ASSERT_TRUE(helper->DeleteLinkmanXref(firm, person)) << helper->GetLastError().toStdString();
    // The other person stays linked for the administrator, so the delete is limited by person as
    // well as by firm and employee.
    EXPECT_EQ(Links(firm, kAdminEmp), other);
    EXPECT_EQ(Links(firm, kColleagueEmp), person);

    // The colleague unlinks the same person from his own list.
    RunAs(kColleagueUser, kColleagueEmp);
    ASSERT_TRUE(helper->DeleteLinkmanXref(firm, person)) << helper->GetLastError().toStdString();
    EXPECT_EQ(Links(firm, kColleagueEmp), QString());
    EXPECT_EQ(Links(firm, kAdminEmp), other);
}

// The percent and underscore signs of LIKE have to be taken literally in a search text. Names 1 to
// 3 differ just in the character between 甲 and 乙, so an unescaped sign would find all three.
TEST_P(ContactStoreOnFirmDatabase, SimilarNamesAsTheRuleShowsThem)
{
    AddContact(guid('N', 1), QStringLiteral("甲%乙公司"), 1);
    AddContact(guid('N', 2), QStringLiteral("甲X乙公司"), 1);
    AddContact(guid('N', 3), QStringLiteral("甲_乙公司"), 1);
    AddContact(guid('N', 4), QStringLiteral("甲%乙个人"), 0);
    // The colleague's private contact of that name: the administrator may not see it.
    Execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, create_emp_guid, company_flag, share_level) "
                           "VALUES ($1, '甲%乙私有', $2, 1, 0)"),
            {guid('N', 5), kColleagueEmp});
    struct Case
    {
        const char *name;
        QString search;
        QString exclude;
        bool companies;
        bool persons;
        QStringList found;
    };
    // With both kinds asked for, the percent search finds company 1 and person 4; excluding
    // company 1 leaves person 4. The exclusion lets a card look for similar names without finding
    // its own contact.
    const Case cases[] = {
        {"percent literal", "甲%乙", {}, true, false, {guid('N', 1)}},
        {"underscore literal", "甲_乙", {}, true, true, {guid('N', 3)}},
        {"both kinds", "甲%乙", {}, true, true, {guid('N', 1), guid('N', 4)}},
        {"persons only", "甲%乙", {}, false, true, {guid('N', 4)}},
        {"excluded", "甲%乙", guid('N', 1), true, true, {guid('N', 4)}},
        {"none", "丙", {}, true, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->calls.clear();
        QString data;
        // The count is returned and the rows come back in data. Count and contents are both
        // checked, so a wrong contact cannot hide behind a right number.
        const qint32 count = helper->SearchContactByName(c.search, {}, {}, {}, kAdminEmp, c.exclude, c.companies,
                                                         c.persons, data);
        EXPECT_EQ(count, c.found.size()) << helper->GetLastError().toStdString();
        for (const QString &contact : c.found)
            EXPECT_TRUE(data.contains(contact)) << contact.toStdString();
        EXPECT_FALSE(data.contains(guid('N', 5)));
        ASSERT_EQ(recorder->calls.size(), 1);
        // Both flags are passed as 1 or 0 and end the recorded call, for example
        // "|inccompany=1|incperson=0" for companies alone.
        EXPECT_TRUE(recorder->calls.front().endsWith(
            QStringLiteral("|inccompany=%1|incperson=%2").arg(int(c.companies)).arg(int(c.persons))))
            << recorder->calls.front().toStdString();
    }
    // A person by given and family name.
    Execute(QStringLiteral("UPDATE d_contact SET first_name = '乙', last_name = '甲' WHERE _guid_ = $1"), {guid('N', 4)});
    QString data;
    // No display name is given here, so the one hit comes from the given name 乙 and the family
    // name 甲 set just before.
    EXPECT_EQ(helper->SearchContactByName({}, QStringLiteral("乙"), QStringLiteral("甲"), {}, kAdminEmp, {}, true, true, data), 1);
    recorder->failing = true;
    // A failed search answers -1, which a caller can tell from 0 for no similar names, as in the
    // last case above. Taking a failure for 0 would let a duplicate be added unnoticed.
    EXPECT_EQ(helper->SearchContactByName(QStringLiteral("甲"), {}, {}, {}, kAdminEmp, {}, true, true, data), -1);
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("连接已断开。"));
}

namespace {

// Two groups below the administrator's root (the first one's own "u" ignored), three contacts and
// four memberships, two of them naming a contact or a group the import does not hold (one with its
// own "valid" "1").
QString importText()
{
    // The administrator's root, the parent of the first group. The second group hangs below the
    // first, so the first has to be stored before it.
    const QString root = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
    QString xml = QStringLiteral("<dataset><data guid='GRP'>"
                                 "<row index='1'><col name='_guid_' value='%1'/><col name='_pguid_' value='%2'/>"
                                 "<col name='_name_' value='客户'/><col name='action' value='u'/></row>"
                                 "<row index='2'><col name='_guid_' value='%3'/><col name='_pguid_' value='%1'/>"
                                 "<col name='_name_' value='法院'/></row></data><data guid='con'>")
                      .arg(guid('G', 1), root, guid('G', 2));
    for (int i = 1; i <= 3; ++i)
        xml += QStringLiteral("<row index='%1'><col name='_guid_' value='%2'/><col name='display_name' value='导入%1'/>"
                              "<col name='create_emp_guid' value='{OTHER}'/></row>")
                   .arg(i)
                   .arg(guid('I', i));
    // Row 1 puts contact 1 in group 1 and row 2 contact 2 in group 2; these two can be stored. Row
    // 3 names the firm's contact and row 4 a group without a row in the import. Contact 3 has no
    // membership.
    xml += QStringLiteral("</data><data guid='xref'>"
                          "<row index='1'><col name='contact_guid' value='%1'/><col name='group_guid' value='%2'/></row>"
                          "<row index='2'><col name='contact_guid' value='%3'/><col name='group_guid' value='%4'/></row>"
                          "<row index='3'><col name='contact_guid' value='%5'/><col name='group_guid' value='%2'/>"
                          "<col name='valid' value='1'/></row>"
                          "<row index='4'><col name='contact_guid' value='%1'/><col name='group_guid' value='{NOGROUP}'/></row>"
                          "</data></dataset>")
               .arg(guid('I', 1), guid('G', 1), guid('I', 2), guid('G', 2), kFirmContact);
    return xml;
}

} // namespace

TEST_P(ContactStoreOnFirmDatabase, ImportStoresGroupsContactsAndTheirMemberships)
{
    // The notices are gathered as text because their order and numbers are part of what is
    // checked. The status is filled in last, so nothing in it can be taken for a placeholder.
    PcuProgressUpdater updater;
    QStringList notices;
    QObject::connect(&updater, &PcuProgressUpdater::ProgressChanged, [&](qint32 total, qint32 current, const QString &status) {
        notices << QStringLiteral("(%1,%2) %3").arg(total).arg(current).arg(status);
    });
    ASSERT_TRUE(helper->prvImportContacts(importText(), &updater)) << helper->GetLastError().toStdString();
    // The total of 9 is 2 groups, 3 contacts and 4 memberships. The groups move the count from 0
    // to 2 in one step, the contacts take it to 5 one by one, and the memberships from 5 to 9, the
    // two skipped ones included.
    EXPECT_EQ(notices, (QStringList{QStringLiteral("(9,0) 建立导入联系人分组..."), QStringLiteral("(9,2) 建立导入联系人分组..."),
                                    QStringLiteral("(9,3) 导入联系人 1/3"), QStringLiteral("(9,4) 导入联系人 2/3"),
                                    QStringLiteral("(9,5) 导入联系人 3/3"), QStringLiteral("(9,5) 设置联系人分组信息..."),
                                    QStringLiteral("(9,9) %OLD%")}));
    // One transaction for the groups and one for the memberships. The contacts in between go in by
    // another way and leave no entry here.
    ASSERT_EQ(recorder->transactions.size(), 2u);
    EXPECT_EQ(recorder->transactions[0], (QStringList{QStringLiteral("g1:con.addcontactgroupitem"),
                                                      QStringLiteral("g2:con.addcontactgroupitem")}));
    // For each membership the delete comes before the add. There are two pairs, not four: the rows
    // for the firm's contact and the unknown group produce no steps, even though one of them calls
    // itself valid.
    EXPECT_EQ(recorder->transactions[1],
              (QStringList{QStringLiteral("d1:con.deletecontactgroupxrefitem"), QStringLiteral("a1:con.addcontactgroupxrefitem"),
                           QStringLiteral("d2:con.deletecontactgroupxrefitem"), QStringLiteral("a2:con.addcontactgroupxrefitem")}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group WHERE _guid_ IN ($1, $2)"), {guid('G', 1), guid('G', 2)}),
              QStringLiteral("2"));
    // The import text names {OTHER} as creator, yet all three contacts are stored with the
    // administrator as creator and as the employee in charge.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE display_name LIKE '导入%' AND create_emp_guid = $1 "
                                    "AND charge_emp_guid = $1"),
                     {kAdminEmp}),
              QStringLiteral("3"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group_xref")), QStringLiteral("2"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group_xref WHERE contact_guid = $1"), {kFirmContact}),
              QStringLiteral("0"));

    // The stored groups now: the same parent answers 2 whatever the letter case, another parent 1.
    EXPECT_EQ(helper->prvCheckContactGroup(guid('G', 2), guid('G', 1).toLower()), 2);
    // The answer 1 stands for a group that is stored below some other parent; the 0 in the next
    // line is for a group that is not stored at all.
    EXPECT_EQ(helper->prvCheckContactGroup(guid('G', 2), kAdminEmp), 1);
    EXPECT_EQ(helper->prvCheckContactGroup(guid('G', 9), kAdminEmp), 0);
}

// Both things the import needs, a readable text and an updater, are checked before the first
// notice and the first write, so a failure leaves nothing to undo.
TEST_P(ContactStoreOnFirmDatabase, ImportFailsBeforeWritingAnything)
{
    struct Case
    {
        const char *name;
        QString text;
        bool updater;
    };
    const Case cases[] = {
        {"no xml", "<dataset><data guid='grp'>", true},
        {"no updater", importText(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuProgressUpdater updater;
        int notices = 0;
        QObject::connect(&updater, &PcuProgressUpdater::ProgressChanged, [&] { ++notices; });
        recorder->transactions.clear();
        EXPECT_FALSE(helper->prvImportContacts(c.text, c.updater ? &updater : nullptr));
        EXPECT_FALSE(helper->GetLastError().isEmpty());
        EXPECT_EQ(notices, 0);
        // No transaction was even tried, which is more than a rolled back one: the database check
        // below could not tell the two apart.
        EXPECT_TRUE(recorder->transactions.empty());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group WHERE _guid_ = $1"), {guid('G', 1)}),
                  QStringLiteral("0"));
    }
}

TEST_P(ContactStoreOnFirmDatabase, ImportStopsAtAGroupTheRuleRefused)
{
    // The second group hangs below a group that is not the employee's: the rule writes no row for it.
    QString text = importText();
    // The searched text has to match the second group's row in importText character by character.
    // If that row changes, nothing is replaced, the import succeeds and the next check fails.
    text.replace(QStringLiteral("<col name='_pguid_' value='%1'/><col name='_name_' value='法院'/>").arg(guid('G', 1)),
                 QStringLiteral("<col name='_pguid_' value='{NOPARENT}'/><col name='_name_' value='法院'/>"));
    PcuProgressUpdater updater;
    EXPECT_FALSE(helper->prvImportContacts(text, &updater));
    // The message names the refused group, so the user can find it in the file. The helper has to
    // notice the missing row by itself, since a rule that writes nothing is no database error.
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("联系人分组“法院”不在您的联系人分组之下，不能导入。"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group WHERE _guid_ = $1"), {guid('G', 2)}),
              QStringLiteral("0"));
    // The import stops before the contacts, so none is left without its group.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE display_name LIKE '导入%'")), QStringLiteral("0"));
}

TEST_P(ContactStoreOnFirmDatabase, ListWithLinkmanRunsThePairInOneTransaction)
{
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    QString report;
    // Defines a small pair of its own, so the test does not depend on an installed list. The
    // second name is the first with ".linkman" added, which is how the helper finds the partner of
    // the list it is asked for.
    ASSERT_TRUE(engine->LoadFunctionDefsXml(
        QStringLiteral("<functionlib>"
                       "<functiondef name='con.testpair'><paramdef><param name='empguid' type='text'/></paramdef>"
                       "<function name='public.getdata'><param name='sql'>SELECT c._guid_ FROM d_contact c "
                       "WHERE c.create_emp_guid = '%empguid%'</param></function></functiondef>"
                       "<functiondef name='con.testpair.linkman'><paramdef><param name='empguid' type='text'/></paramdef>"
                       "<function name='public.getdata'><param name='sql'>SELECT l.contact_guid FROM d_contact_linkman l "
                       "WHERE l.emp_guid = '%empguid%'</param></function></functiondef></functionlib>"),
        report))
        << report.toStdString();
    AddContact(guid('F', 1), QStringLiteral("某所"), 1);
    AddContact(guid('P', 1), QStringLiteral("人一"), 0);
    Link(guid('F', 1), guid('P', 1), kAdminEmp);
    QString result;
    ASSERT_TRUE(helper->prvGetListWithLinkman(QStringLiteral("con.testpair"), result)) << helper->GetLastError().toStdString();
    ASSERT_EQ(recorder->transactions.size(), 1u);
    // The tags contact and linkman are what a reader of the answer uses to pick the two lists
    // apart. Reading both in one transaction needs a single round trip.
    EXPECT_EQ(recorder->transactions.front(),
              (QStringList{QStringLiteral("contact:con.testpair"), QStringLiteral("linkman:con.testpair.linkman")}));
    PdaeFunctionResult answer;
    ASSERT_TRUE(answer.Parse(result));
    // Firm and person were both created by the administrator, so both are in the contact list,
    // while the one link gives one row in the other.
    EXPECT_EQ(answer.GetResultDataCount(QStringLiteral("contact")), 2);
    EXPECT_EQ(answer.GetResultDataCount(QStringLiteral("linkman")), 1);
    recorder->failing = true;
    EXPECT_FALSE(helper->prvGetListWithLinkman(QStringLiteral("con.testpair"), result));
    // The result still held the good answer from before, so the empty string shows that a failure
    // clears it.
    EXPECT_EQ(result, QString());
}

// Three stages: no option object gives an empty string, an option object without the setting gives
// the built-in default, and a stored setting replaces it.
TEST_P(ContactStoreOnFirmDatabase, GJFRootFromTheDatabaseSection)
{
    EXPECT_EQ(helper->prvGetGJFRootGUID(), QString());
    PcuOption option;
    storeHost.option = &option;
    EXPECT_EQ(helper->prvGetGJFRootGUID(), QStringLiteral("{675AC20A-BD26-47C9-A7A3-3512145E0152}"));
    // The setting belongs to the "@database" section under "general". The same helper answers with
    // the new value at once, so it reads the option at each call and keeps no copy.
    ASSERT_TRUE(option.SetOption(QStringLiteral("GJFRootGUID"), QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000001}"),
                                 QStringLiteral("@database"), QStringLiteral("general")));
    EXPECT_EQ(helper->prvGetGJFRootGUID(), QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000001}"));
    // The option object is local and ends with this function, while the host lives on until the
    // fixture is destroyed; without the reset it would keep a dangling pointer.
    storeHost.option = nullptr;
}

// Runs each test above once for every backend, with the backend in the test name. The concurrent
// add skips itself on SQLite.
INSTANTIATE_TEST_SUITE_P(Backends, ContactStoreOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

#include "ContactStoreDbTest.moc"
