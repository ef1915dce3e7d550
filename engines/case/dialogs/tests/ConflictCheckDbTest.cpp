// SPDX-License-Identifier: GPL-3.0-or-later
// The conflict-of-interest check on a seeded firm database, both backends, through a host's real
// engine, lookup lists and installed definitions; then the query dialog offscreen over the same data,
// driven as a user drives it. Where a test needs an answer the firm's definitions never give, a
// stand-in definition gives it.
#include "clsCaseHelper.h"
#include "frmContactConflictCheck.h"
#include "frmContactConflictViewer.h"

#include "HostDataDbFixture.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PucContactSelector.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

// The lists under check carry these contact GUIDs, and a finding returns one as its extra, where
// it is compared as exact text.
const QString kLawyer = QStringLiteral("{C0F1C700-0000-0000-0000-000000000001}");  // a current employee
const QString kFormer = QStringLiteral("{C0F1C700-0000-0000-0000-000000000002}");  // a former employee
const QString kClient = QStringLiteral("{C0F1C700-0000-0000-0000-000000000003}");  // client of two cases
const QString kFlagged = QStringLiteral("{C0F1C700-0000-0000-0000-000000000004}"); // only the client flag
const QString kNowhere = QStringLiteral("{C0F1C700-0000-0000-0000-000000000005}"); // in no table
const QString kPasserby = QStringLiteral("{C0F1C700-0000-0000-0000-000000000006}"); // neither
// An employee has a GUID of its own beside that of its contact. The log-on and the leader of a
// case use this one; d_emp links the two.
const QString kLawyerEmp = QStringLiteral("{E0F1C700-0000-0000-0000-000000000001}");
const QString kFormerEmp = QStringLiteral("{E0F1C700-0000-0000-0000-000000000002}");
// Old and new refer to the seeded creation dates, 2023 and 2024, on which the choice of the case
// named in a finding turns.
const QString kOldCase = QStringLiteral("{CA5EC700-0000-0000-0000-000000000001}");
const QString kNewCase = QStringLiteral("{CA5EC700-0000-0000-0000-000000000002}");

// One row of the list under check. Roles used here are 1 for the lawyer, 4 for the client, 41 for
// the opposing lawyer, 44 for the opposing party, 45 for another opposing party and 46 for an
// opposing witness. Side 1 is the firm's own and side 2 the opposing one.
struct Entry
{
    QString guid;
    qint32 role;
    qint32 side;
};

QString ContactList(const std::vector<Entry> &entries)
{
    // The values go in unescaped, which suits GUIDs and numbers but not free text. No entries give
    // a data element without rows, not an empty text.
    QString xml = QStringLiteral("<data>");
    for (const Entry &e : entries)
        xml += QStringLiteral("<row><col name=\"contact_guid\" value=\"%1\"/><col name=\"case_contact_type\" "
                              "value=\"%2\"/><col name=\"case_contact_side\" value=\"%3\"/></row>")
                   .arg(e.guid)
                   .arg(e.role)
                   .arg(e.side);
    return xml + QStringLiteral("</data>");
}

// One line of the check's answer, as attribute texts. In the expected findings the name is "1" for
// staff and "3" for a client. The type is "2" for staff, and for a client "1" as opposing party
// and "0" in the other roles. The extra is the contact's GUID.
struct Finding
{
    QString name, value, type, extra;
    // Compares all four fields, and lets whole vectors be compared, so the order of the findings
    // is tested too.
    bool operator==(const Finding &) const = default;
};

// GoogleTest finds this function by its name and argument type and prints the fields of a finding
// when a comparison fails.
void PrintTo(const Finding &f, std::ostream *os)
{
    *os << '{' << f.name.toStdString() << ", " << f.value.toStdString() << ", " << f.type.toStdString() << ", "
        << f.extra.toStdString() << '}';
}

// The findings of a conflict list, which must be root "row" with "col" items; an empty text none.
std::vector<Finding> Findings(const QString &sListXml)
{
    std::vector<Finding> findings;
    if (sListXml.isEmpty())
        return findings;
    pelk::xml::Document doc;
    // The EXPECT forms are needed here: a fatal ASSERT returns without a value, which a function
    // returning a vector cannot do.
    EXPECT_TRUE(doc.loadXml(sListXml)) << sListXml.toStdString();
    EXPECT_EQ(doc.documentElement().nodeName(), QStringLiteral("row"));
    // Takes child elements of whatever name, so a foreign element fails the check below instead of
    // being passed over.
    for (const pelk::xml::Node &col : doc.documentElement().selectNodes(QStringLiteral("*"))) {
        EXPECT_EQ(col.nodeName(), QStringLiteral("col"));
        findings.push_back({col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")),
                            col.attribute(QStringLiteral("type")), col.attribute(QStringLiteral("extra"))});
    }
    return findings;
}

// The case core with the check's answers within the tests' reach.
class ConflictHelper : public clsCaseHelper
{
public:
    using clsCaseHelper::wndContactConflictCheck_CheckConflictAction;
    using clsCaseHelper::wndDataItem_CheckConflictAction;
};

// The shared ground of the tests: a logged-on host, contacts, employees and cases, and a helper
// bound to that host. Tests add, delete or replace data on top of it, so a change to a seeded row
// can shift the expected findings of several of them.
class ConflictCheckOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function only leaves that function; the wrapper makes it
        // end this setup as well.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        // The user works as the current employee, who is a lawyer of the firm.
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kLawyerEmp));
        // The number is the customer flag. Only 孙旗标 has it set, so the others can count as clients
        // through their cases alone.
        const std::vector<std::tuple<QString, QString, qint32>> contacts{
            {kLawyer, QStringLiteral("王律师"), 0},   {kFormer, QStringLiteral("赵前员工"), 0},
            {kClient, QStringLiteral("李客户"), 0},   {kFlagged, QStringLiteral("孙旗标"), 1},
            {kPasserby, QStringLiteral("钱路人"), 0},
        };
        // $4 stands in two places: the lawyer both created each contact and is in charge of it.
        for (const auto &[guid, name, flag] : contacts)
            Execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, customer_flag, create_emp_guid, "
                                   "charge_emp_guid, share_level) VALUES ($1, $2, $3, $4, $4, 0)"),
                    {guid, name, flag, kLawyerEmp});
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type) "
                               "VALUES ($1, $2, 'L01', '王律师', 3)"),
                {kLawyerEmp, kLawyer});
        // Left years ago; an employee still to leave counts as current.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type, leave_date) "
                               "VALUES ($1, $2, 'L02', '赵前员工', 3, '2020-06-30')"),
                {kFormerEmp, kFormer});
        // Both cases are led by the account's employee: a case is named in a finding only to whoever
        // may view it.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_date, charge_emp_guid) "
                               "VALUES ($1, '23MS0009', '旧案', 30, '2023-02-01 09:00:00', $2)"),
                {kOldCase, kAdminEmp});
        // This case has no name, so a finding that cites it ends after the case number, while one
        // citing the old case gives number and name.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_status, create_date, charge_emp_guid) "
                               "VALUES ($1, '24MS0001', 30, '2024-03-01 09:00:00', $2)"),
                {kNewCase, kAdminEmp});
        // Role 4 on side 1 makes 李客户 the firm's client in both cases, so leaving one case out
        // still leaves the other to be named.
        for (const QString &caseGuid : {kOldCase, kNewCase})
            Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, "
                                   "case_contact_type, case_contact_side) VALUES ($1, $2, '李客户', 4, 1)"),
                    {caseGuid, kClient});
        // The former employee was the opposing party of a case once: no client of the firm.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, "
                               "case_contact_type, case_contact_side) VALUES ($1, $2, '赵前员工', 44, 2)"),
                {kNewCase, kFormer});

        // The host hands objects out as plain QObject pointers, so the cast checks that this one
        // really is the lookup manager.
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // A list that does not load ends the setup with the manager's own error, before a check
        // could run without it.
        for (const char *list : {"s_s_case_contact_type", "nl.plalist"})
            ASSERT_TRUE(lookup->AddLookupData(QString::fromLatin1(list))) << lookup->GetLastError().toStdString();
        helper.SetHostObj(host.get());
    }

    // The staff test answered by a stand-in: sSelect is its SELECT, reading the contact GUID '%guid%'.
    void StandInEmployeeTest(const QString &sSelect)
    {
        // The SELECT is escaped because it becomes part of an XML text: a comparison such as
        // '%guid%' <> '' would otherwise break the definition.
        ReplaceFunction(QStringLiteral("case.chkcontactemployeeinfo"),
                        QStringLiteral("<functiondef name=\"case.chkcontactemployeeinfo\"><paramdef><param "
                                       "name=\"guid\" type=\"text\" value=\"x\"/></paramdef><function "
                                       "name=\"public.getdata\"><param name=\"sql\">") +
                            XmlUtils::EscapeXml(sSelect) + QStringLiteral("</param></function></functiondef>"));
    }

    // GoogleTest builds a new fixture object for each test, so no recorded error carries over from
    // one test to the next.
    ConflictHelper helper;
};

// Table-driven: each row goes through the wizard's check, and rows without a case also go through
// the public check and the query dialog's answer, which must agree with it.
TEST_P(ConflictCheckOnFirmDatabase, OpposingContactsAreCheckedAgainstStaffAndClients)
{
    const QString lawyerNow = QStringLiteral("对方律师王律师是本所律师");
    // The common tail of a client finding. The role and the contact's name go before it, as in
    // 对方当事人李客户.
    const QString clientOfNewCase = QStringLiteral("曾经是本所客户，卷宗号码为“24MS0001”");
    struct Case
    {
        const char *name;
        std::vector<Entry> list;
        // The case under check, whose own contacts do not count as earlier clients. Empty means
        // that there is none.
        QString caseGuid;
        std::vector<Finding> findings;
    };
    // The order of the expected findings is part of the rule: with the client listed first and the
    // lawyer second, the staff finding still comes first. 赵前员工 is in a seeded case too, but on the
    // opposing side, so he gives a staff finding and no client finding. The GUID ending in FF
    // belongs to no seeded case, so nothing is left out for it.
    const std::vector<Case> cases{
        {"an empty list", {}, {}, {}},
        {"no opposing rows", {{kLawyer, 1, 1}, {kClient, 4, 1}, {kFormer, 2, 1}}, {}, {}},
        {"a current employee as opposing lawyer comes first",
         {{kClient, 44, 2}, {kLawyer, 41, 2}},
         {},
         {{QStringLiteral("1"), lawyerNow, QStringLiteral("2"), kLawyer},
          {QStringLiteral("3"), QStringLiteral("对方当事人李客户") + clientOfNewCase, QStringLiteral("1"), kClient}}},
        {"two opposing lawyers on the staff",
         {{kLawyer, 41, 2}, {kFormer, 41, 2}},
         {},
         {{QStringLiteral("1"), lawyerNow, QStringLiteral("2"), kLawyer},
          {QStringLiteral("1"), QStringLiteral("对方律师赵前员工曾经是本所律师（现已离职）"), QStringLiteral("2"), kFormer}}},
        {"other opposing roles on the staff",
         {{kFormer, 44, 2}, {kLawyer, 45, 2}},
         {},
         {{QStringLiteral("1"), QStringLiteral("对方当事人赵前员工曾经是本所员工（现已离职）"), QStringLiteral("2"), kFormer},
          {QStringLiteral("1"), QStringLiteral("其他对方当事人王律师是本所员工"), QStringLiteral("2"), kLawyer}}},
        {"a client as another opposing role", {{kClient, 46, 2}}, {},
         {{QStringLiteral("3"), QStringLiteral("对方证人李客户") + clientOfNewCase, QStringLiteral("0"), kClient}}},
        {"the client flag alone", {{kFlagged, 45, 2}}, {},
         {{QStringLiteral("3"), QStringLiteral("其他对方当事人孙旗标曾经是本所客户"), QStringLiteral("0"), kFlagged}}},
        {"sides 0 and 1 untested but an opposing lawyer",
         {{kClient, 44, 0}, {kFormer, 44, 1}, {kLawyer, 41, 1}},
         {},
         {{QStringLiteral("1"), lawyerNow, QStringLiteral("2"), kLawyer}}},
        {"one contact in two opposing roles is tested against the staff once",
         {{kLawyer, 41, 2}, {kLawyer, 44, 2}},
         {},
         {{QStringLiteral("1"), lawyerNow, QStringLiteral("2"), kLawyer}}},
        {"a contact in no table", {{kNowhere, 44, 2}, {kPasserby, 44, 2}}, {}, {}},
        {"the wizard's case is left out: the other case is named", {{kClient, 44, 2}}, kNewCase,
         {{QStringLiteral("3"), QStringLiteral("对方当事人李客户曾经是本所客户，卷宗号码为“23MS0009”，卷宗名称为“旧案”"),
           QStringLiteral("1"), kClient}}},
        {"a wizard's case of its own", {{kClient, 44, 2}}, QStringLiteral("{CA5EC700-0000-0000-0000-0000000000FF}"),
         {{QStringLiteral("3"), QStringLiteral("对方当事人李客户") + clientOfNewCase, QStringLiteral("1"), kClient}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The preset texts show that both outputs are overwritten, even when there is nothing to
        // report.
        QString result = QStringLiteral("kept"), error = QStringLiteral("kept");
        helper.wndDataItem_CheckConflictAction(c.caseGuid, ContactList(c.list), result, error);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(Findings(result), c.findings);
        if (c.caseGuid.isEmpty()) {
            // The public check and the query dialog's answer are the same check without a case.
            QString direct = QStringLiteral("kept");
            ASSERT_TRUE(helper.CheckConflict(ContactList(c.list), direct)) << helper.GetLastError().toStdString();
            EXPECT_EQ(direct, result);
            helper.wndContactConflictCheck_CheckConflictAction(ContactList(c.list), direct, error);
            EXPECT_EQ(direct, result);
        }
    }
    // Only the case under check is left out: a client of that case alone is no finding.
    Execute(QStringLiteral("DELETE FROM d_case_contact WHERE case_guid = $1 AND contact_guid = $2"), {kOldCase, kClient});
    // With the old case's row deleted, the client is left only in the new case, which is the one
    // under check. The answer must then be an empty text, not a list without items.
    QString result = QStringLiteral("kept"), error;
    helper.wndDataItem_CheckConflictAction(kNewCase, ContactList({{kClient, 44, 2}}), result, error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(result, QString());
}

// The client's latest case is a colleague's the user may not view: the latest case he may view is
// named in its place; a client of such cases alone is still a finding, without a case named.
TEST_P(ConflictCheckOnFirmDatabase, ACaseTheUserMayNotViewIsPassedOverForOneHeMay)
{
    // Dated 2025, it is newer than both seeded cases, and it is led by the former employee instead
    // of the account's own.
    const QString privateCase = QStringLiteral("{CA5EC700-0000-0000-0000-000000000003}");
    Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_date, charge_emp_guid) "
                           "VALUES ($1, '25MS0007', '同事的私人案件', 30, '2025-01-01 09:00:00', $2)"),
            {privateCase, kFormerEmp});
    // For 李客户 this is a third case beside two viewable ones; for 钱路人 it is the only one, so his
    // finding can name no case.
    for (const QString &contact : {kClient, kPasserby})
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type, "
                               "case_contact_side) VALUES ($1, $2, '委托人', 4, 1)"),
                {privateCase, contact});
    const QString list = ContactList({{kClient, 44, 2}, {kPasserby, 45, 2}});
    // The type is "0" because he is listed in role 45, not as the opposing party. This finding is
    // the same in every row of the table.
    const Finding passerby{QStringLiteral("3"), QStringLiteral("其他对方当事人钱路人曾经是本所客户"), QStringLiteral("0"),
                           kPasserby};
    struct Case
    {
        const char *name;
        QString caseGuid;
        QString clientText;
    };
    // Newest first, the client's cases are 25MS0007, 24MS0001 and 23MS0009. The first is always
    // passed over as not viewable. Without a case under check 24MS0001 is named; with that one
    // under check the choice falls to 23MS0009. The lower-case row shows that the GUID is matched
    // regardless of letter case.
    const std::vector<Case> cases{
        {"no case under check: the newest viewable case", {}, QStringLiteral("，卷宗号码为“24MS0001”")},
        {"the newest viewable case under check: the older one", kNewCase,
         QStringLiteral("，卷宗号码为“23MS0009”，卷宗名称为“旧案”")},
        {"the case under check as lower-case text", kNewCase.toLower(),
         QStringLiteral("，卷宗号码为“23MS0009”，卷宗名称为“旧案”")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString result = QStringLiteral("kept"), error = QStringLiteral("kept");
        helper.wndDataItem_CheckConflictAction(c.caseGuid, list, result, error);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(Findings(result),
                  (std::vector<Finding>{{QStringLiteral("3"), QStringLiteral("对方当事人李客户曾经是本所客户") + c.clientText,
                                         QStringLiteral("1"), kClient},
                                        passerby}));
    }
    // The contact's GUID as lower-case text finds the same contact.
    QString result = QStringLiteral("kept"), error = QStringLiteral("kept");
    helper.wndDataItem_CheckConflictAction(QString(), ContactList({{kPasserby.toLower(), 45, 2}}), result, error);
    EXPECT_EQ(error, QString());
    // Fatal, because the next line reads the first element. Only the finding's text is compared
    // there, not the spelling of the GUID it returns.
    ASSERT_EQ(Findings(result).size(), 1u);
    EXPECT_EQ(Findings(result)[0].value, passerby.value);

    // Named on it as its lawyer, the user sees it named, for both clients.
    Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, emp_guid, display_name, case_contact_type, "
                           "case_contact_side) VALUES ($1, $2, $3, '王律师', 1, 1)"),
            {privateCase, kLawyer, kAdminEmp});
    // The row just added carries the account's employee in emp_guid, which makes the private case
    // viewable. It is the newest, so it now displaces 24MS0001 for 李客户 and gives 钱路人 a case to be
    // named with.
    const QString named = QStringLiteral("曾经是本所客户，卷宗号码为“25MS0007”，卷宗名称为“同事的私人案件”");
    helper.wndDataItem_CheckConflictAction(QString(), list, result, error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Findings(result),
              (std::vector<Finding>{
                  {QStringLiteral("3"), QStringLiteral("对方当事人李客户") + named, QStringLiteral("1"), kClient},
                  {QStringLiteral("3"), QStringLiteral("其他对方当事人钱路人") + named, QStringLiteral("0"), kPasserby}}));
}

// The inner join drops 孙旗标, who has no employee row, so his name in the finding has to come from
// the client test instead.
TEST_P(ConflictCheckOnFirmDatabase, AClientWhoIsNoEmployeeIsNamedByTheClientAnswer)
{
    // A staff test that knows employees only answers no row, so no name, for anybody else.
    StandInEmployeeTest(QStringLiteral("SELECT c.display_name, e._guid_ AS emp_guid, e.leave_date FROM d_emp e "
                                       "JOIN d_contact c ON c._guid_ = e.contact_guid WHERE e.contact_guid = '%guid%'"));
    QString result;
    ASSERT_TRUE(helper.CheckConflict(ContactList({{kFlagged, 44, 2}, {kLawyer, 41, 2}}), result))
        << helper.GetLastError().toStdString();
    // 孙旗标 is first in the list, yet the staff finding leads here as well.
    EXPECT_EQ(Findings(result),
              (std::vector<Finding>{
                  {QStringLiteral("1"), QStringLiteral("对方律师王律师是本所律师"), QStringLiteral("2"), kLawyer},
                  {QStringLiteral("3"), QStringLiteral("对方当事人孙旗标曾经是本所客户"), QStringLiteral("1"), kFlagged}}));
}

TEST_P(ConflictCheckOnFirmDatabase, AFailingReadEndsTheCheckWithoutFindings)
{
    // The staff test fails for the third opposing contact only: abs() of the smallest 64-bit number
    // overflows on both backends.
    Execute(QStringLiteral("CREATE TABLE t_fail (k VARCHAR(40) NOT NULL, boom BIGINT NOT NULL)"));
    // Written as a subtraction because 9223372036854775808 does not fit a BIGINT, so the smallest
    // number cannot be had by negating it.
    Execute(QStringLiteral("INSERT INTO t_fail (k, boom) VALUES ($1, -9223372036854775807 - 1)"), {kFlagged});
    // For a contact without a row in t_fail the inner SELECT gives NULL and the test succeeds.
    // Only 孙旗标 has such a row, so only his test reaches the overflow.
    StandInEmployeeTest(QStringLiteral(
        "SELECT v.display_name, e._guid_ AS emp_guid, e.leave_date, "
        "(SELECT abs(f.boom) FROM t_fail f WHERE f.k = v._guid_) AS boom FROM v_contact_visible v "
        "LEFT JOIN d_emp e ON e.contact_guid = v._guid_ WHERE v.viewer_guid = '' AND v._guid_ = '%guid%'"));
    // The first two contacts would each give a finding by themselves, so the empty result shows
    // that a failure leaves no partial list.
    const QString list = ContactList({{kLawyer, 41, 2}, {kClient, 44, 2}, {kFlagged, 45, 2}});
    QString result = QStringLiteral("kept");
    EXPECT_FALSE(helper.CheckConflict(list, result));
    EXPECT_EQ(result, QString());
    // Copied now, because the second run below records an error of its own, which must have the
    // same text.
    const QString recorded = helper.GetLastError();
    EXPECT_NE(recorded, QString());

    QString error;
    result = QStringLiteral("kept");
    // The dialog's route has no return value: it reports the failure through the error text and
    // hands back an empty result.
    helper.wndContactConflictCheck_CheckConflictAction(list, result, error);
    EXPECT_EQ(result, QString());
    EXPECT_EQ(error, recorded);
}

// The query dialog over the seeded data, shown and driven as the user does: a contact is chosen in a
// selector and the focus moves on.
class ConflictDialogOnFirmDatabase : public ConflictCheckOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ConflictCheckOnFirmDatabase::SetUp());
        dialog = std::make_unique<frmContactConflictCheck>();
        dialog->SetHostObj(host.get());
        // The dialog asks for the check by this signal and reads the answers from the two
        // references. Using the dialog as context ends the connection together with it.
        QObject::connect(dialog.get(), &frmContactConflictCheck::CheckConflictAction, dialog.get(),
                         [this](const QString &list, QString &result, QString &error) {
                             // Recorded before the check runs, so a test can tell whether the
                             // dialog asked at all and with what list.
                             lists.push_back(list);
                             helper.wndContactConflictCheck_CheckConflictAction(list, result, error);
                         });
        // Selector 0 takes the client, 1 the opposing lawyer and 2 the opposing party; the tests
        // below address them by these numbers.
        for (int i = 0; i < 3; ++i)
            selectors[i] = FindControl<PucContactSelector>(dialog.get(), QStringLiteral("pcsContact%1").arg(i).toLatin1().constData());
        ok = FindControl<QPushButton>(dialog.get(), "cmdOK");
        lawyers = FindControl<QComboBox>(dialog.get(), "icChargeEmp");
        // Focus changes take effect only in an active window, and Choose and Query depend on them.
        ASSERT_TRUE(ShowActive(dialog.get()));
    }

    void TearDown() override
    {
        // The dialog holds the fixture's host, so it goes before the base class takes its part
        // down.
        dialog.reset();
        ConflictCheckOnFirmDatabase::TearDown();
    }

    // The contact chosen in selector i (none for an empty GUID), then the focus moved to the lawyer combo.
    void Choose(int i, const QString &sGuid)
    {
        // The selector must hold the focus first, so that moving on afterwards really leaves it.
        selectors[i]->setFocus();
        if (sGuid.isEmpty())
            selectors[i]->Clear();
        else
            ASSERT_TRUE(selectors[i]->SetContactData(sGuid)) << selectors[i]->GetLastError().toStdString();
        lawyers->setFocus();
    }

    // Presses "查询" as a click does: the focus first.
    void Query()
    {
        // Calling click() does not move the focus as a mouse press would, so it is moved by hand
        // and the selector left last is left properly.
        ok->setFocus();
        ok->click();
    }

    std::unique_ptr<frmContactConflictCheck> dialog;
    PucContactSelector *selectors[3] = {};
    QPushButton *ok = nullptr;
    QComboBox *lawyers = nullptr;
    // The lists of all queries so far, oldest first.
    QStringList lists;
};

TEST_P(ConflictDialogOnFirmDatabase, AContactTakesOneRoleOnly)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("冲突查询"));
    // The user's own employee is preselected as the lawyer in charge.
    EXPECT_EQ(lawyers->currentData(PcuDataCtrlHelper::KeyRole).toString(), QStringLiteral("K") + kLawyerEmp);
    ASSERT_NO_FATAL_FAILURE(Choose(0, kClient));
    // Created after the first choice, so it records only what the second one brings up.
    MessageRecorder messages;
    ASSERT_NO_FATAL_FAILURE(Choose(2, kClient));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该联系人已经被设置为委托人，请重新选择。")});
    QString shown;
    // The refused contact is taken out again, not merely reported.
    EXPECT_FALSE(selectors[2]->GetContactData(shown));
    // Choose ended by giving the focus to the lawyer combo, so finding it here means that the
    // dialog brought it back for another choice.
    EXPECT_TRUE(selectors[2]->hasFocus());

    // The lawyer in charge holds a role too.
    messages.shown.clear();
    // The combo's key holds an employee GUID while the selector holds a contact GUID, so the match
    // has to go by the contact behind the employee.
    ASSERT_NO_FATAL_FAILURE(Choose(1, kLawyer));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该联系人已经被设置为主办律师，请重新选择。")});
}

TEST_P(ConflictDialogOnFirmDatabase, NoQueryWithoutAnOpposingPartyOrLawyer)
{
    const QString needed = QStringLiteral("冲突查询至少需要指定案件的对方当事人或对方律师，请输入。");
    struct Case
    {
        const char *name;
        // Pairs of selector and contact, applied in order; an empty GUID clears the selector.
        std::vector<std::pair<int, QString>> choices;
    };
    // The rows share one dialog and build on each other: the client chosen in the first row is
    // still there in the third, which does not choose one.
    const std::vector<Case> cases{
        {"only the client and the lawyer", {{0, kClient}}},
        {"the opposing party cleared again", {{0, kClient}, {2, kPasserby}, {2, {}}}},
        {"the opposing lawyer cleared again", {{1, kFormer}, {1, {}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[index, guid] : c.choices)
            ASSERT_NO_FATAL_FAILURE(Choose(index, guid));
        // Starts after the choices, so the one expected message can only come from the query.
        MessageRecorder messages;
        lists.clear();
        Query();
        EXPECT_EQ(messages.texts(), QStringList{needed});
        // The dialog stops by itself: the check was never asked.
        EXPECT_TRUE(lists.isEmpty());
        EXPECT_TRUE(selectors[2]->hasFocus());
    }
}

TEST_P(ConflictDialogOnFirmDatabase, AQueryShowsTheFindingsOrSaysThereAreNone)
{
    ASSERT_NO_FATAL_FAILURE(Choose(0, kClient));
    ASSERT_NO_FATAL_FAILURE(Choose(2, kPasserby));
    {
        // The block ends this recorder after the first query, as the second query gets one of its
        // own.
        MessageRecorder messages;
        Query();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("所输入的卷宗联系人不存在潜在冲突，可以受理。")});
    }
    // The list the check was given: one row per role, the lawyer in charge from the combo.
    ASSERT_EQ(lists.size(), 1);
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(lists[0]));
    // Keyed by role, so the comparison does not depend on the order in which the dialog writes the
    // rows.
    std::map<QString, std::map<QString, QString>> rows;
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row"))) {
        std::map<QString, QString> cols;
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col")))
            cols[col.attribute(QStringLiteral("name"))] = col.attribute(QStringLiteral("value"));
        rows[cols[QStringLiteral("case_contact_type")]] = cols;
    }
    using Cols = std::map<QString, QString>;
    // Three rows for four roles: the opposing lawyer was left empty and gives no row. Only the
    // lawyer in charge has an employee GUID; the other rows carry the column with an empty value.
    const std::map<QString, Cols> expected{
        {QStringLiteral("1"), Cols{{QStringLiteral("_guid_"), kLawyer}, {QStringLiteral("contact_guid"), kLawyer},
                                   {QStringLiteral("display_name"), QStringLiteral("王律师")},
                                   {QStringLiteral("emp_guid"), kLawyerEmp},
                                   {QStringLiteral("case_contact_type"), QStringLiteral("1")},
                                   {QStringLiteral("case_contact_side"), QStringLiteral("1")}}},
        {QStringLiteral("4"), Cols{{QStringLiteral("_guid_"), kClient}, {QStringLiteral("contact_guid"), kClient},
                                   {QStringLiteral("display_name"), QStringLiteral("李客户")},
                                   {QStringLiteral("emp_guid"), QString()},
                                   {QStringLiteral("case_contact_type"), QStringLiteral("4")},
                                   {QStringLiteral("case_contact_side"), QStringLiteral("1")}}},
        {QStringLiteral("44"), Cols{{QStringLiteral("_guid_"), kPasserby}, {QStringLiteral("contact_guid"), kPasserby},
                                    {QStringLiteral("display_name"), QStringLiteral("钱路人")},
                                    {QStringLiteral("emp_guid"), QString()},
                                    {QStringLiteral("case_contact_type"), QStringLiteral("44")},
                                    {QStringLiteral("case_contact_side"), QStringLiteral("2")}}},
    };
    EXPECT_EQ(rows, expected);

    // A second choice for the role replaces the first; the findings come in the viewer.
    ASSERT_NO_FATAL_FAILURE(Choose(2, kFormer));
    std::vector<QString> lines;
    bool onlyClose = false;
    // Queued before the query, because Query() does not return while the modal viewer is open. The
    // function runs inside the viewer's own event loop and ends it by pressing the close button.
    QTimer::singleShot(0, [&] {
        auto *viewer = qobject_cast<frmContactConflictViewer *>(QApplication::activeModalWidget());
        ASSERT_NE(viewer, nullptr);
        // Saves a picture only when the environment variable names a folder; otherwise the test
        // writes none.
        if (const QString folder = qEnvironmentVariable("PELK_GRAB_DIR"); !folder.isEmpty())
            viewer->grab().save(folder + QStringLiteral("/conflictcheck-findings.png"));
        auto *tree = FindControl<QTreeWidget>(viewer, "tvList");
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            lines.push_back(tree->topLevelItem(i)->text(0));
        // Read before the click below, since buttons of a closed window no longer count as
        // visible.
        onlyClose = FindControl<QPushButton>(viewer, "cmdClose")->isVisible() &&
                    !FindControl<QPushButton>(viewer, "cmdIgnore")->isVisible() &&
                    !FindControl<QPushButton>(viewer, "cmdCancel")->isVisible();
        FindControl<QPushButton>(viewer, "cmdClose")->click();
    });
    MessageRecorder messages;
    Query();
    EXPECT_TRUE(messages.shown.empty());
    // One line only: his part in the new case was that of the opposing party, so no client finding
    // joins the staff finding.
    EXPECT_EQ(lines, std::vector<QString>{QStringLiteral("对方当事人赵前员工曾经是本所员工（现已离职）")});
    EXPECT_TRUE(onlyClose);
    // Closing the viewer leaves the query dialog open for a further query.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_P(ConflictDialogOnFirmDatabase, AFailingQueryShowsOnlyItsError)
{
    // The table does not exist, so the staff test fails for whichever contact is asked about.
    StandInEmployeeTest(QStringLiteral("SELECT display_name FROM t_no_such_table WHERE '%guid%' <> ''"));
    ASSERT_NO_FATAL_FAILURE(Choose(1, kFormer));
    bool viewerShown = false;
    // No modal window is expected. Should one open all the same, it is noted and closed, so that
    // the test fails at its last line instead of waiting for a user.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            viewerShown = true;
            modal->close();
        }
    });
    MessageRecorder messages;
    Query();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    // A failed check must not be reported as one that found no conflicts.
    EXPECT_NE(messages.shown[0].text, QStringLiteral("所输入的卷宗联系人不存在潜在冲突，可以受理。"));
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_FALSE(viewerShown);
}

// Runs on the plain check fixture, as the dialog under test is the one CheckConflictUI creates,
// not one built by the test.
TEST_P(ConflictCheckOnFirmDatabase, TheQueryDialogIsShownModallyOverItsOwnerAndAnswersTheCheck)
{
    QWidget owner;
    owner.resize(700, 500);
    QStringList shown;
    QWidget *parentWhileShown = nullptr;
    // CheckConflictUI returns only when its dialog is closed, so the user's part is queued
    // beforehand and runs while the dialog is open.
    QTimer::singleShot(0, [&] {
        auto *check = qobject_cast<frmContactConflictCheck *>(QApplication::activeModalWidget());
        ASSERT_NE(check, nullptr);
        // Noted while the dialog exists; after the call there may be no dialog left to ask.
        parentWhileShown = check->parentWidget();
        // The user's keys and focus go to the active window.
        ASSERT_TRUE(ShowActive(check));
        if (const QString folder = qEnvironmentVariable("PELK_GRAB_DIR"); !folder.isEmpty())
            check->grab().save(folder + QStringLiteral("/conflictcheck.png"));
        auto *opposing = FindControl<PucContactSelector>(check, "pcsContact2");
        opposing->setFocus();
        ASSERT_TRUE(opposing->SetContactData(kPasserby));
        auto *query = FindControl<QPushButton>(check, "cmdOK");
        query->setFocus();
        MessageRecorder messages;
        query->click();
        // Copied out here because the recorder ends with this function, while the texts are
        // compared after the dialog has closed.
        shown = messages.texts();
        // Cancel closes the dialog and lets the call below return. Leaving this way still counts
        // as success, so true is expected.
        FindControl<QPushButton>(check, "cmdCancel")->click();
    });
    EXPECT_TRUE(helper.CheckConflictUI(&owner)) << helper.GetLastError().toStdString();
    EXPECT_EQ(shown, QStringList{QStringLiteral("所输入的卷宗联系人不存在潜在冲突，可以受理。")});
    EXPECT_EQ(parentWhileShown, &owner);
    // The call leaves no modal window behind that would go on blocking the owner.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Runs every test of the fixture once for each backend, with the backend's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, ConflictCheckOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
// The derived fixture is a suite of its own and does not inherit the instantiation above; without
// this one its tests would not run.
INSTANTIATE_TEST_SUITE_P(Backends, ConflictDialogOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
