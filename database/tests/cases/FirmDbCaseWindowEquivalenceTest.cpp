// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's tab reads, restated so that each asks the case right for its one employee and
// case on the rule's own tables (not through the rule's whole view), and the printed contact lists,
// which compare the link men's employee as stored: every row as before, in the same order, on a
// randomised firm (the case rule's firm, with every tab's rows, organisations with the employees' own
// link men and contacts shared in different ways), for employees, an unknown viewer and none,
// on both backends; the engine's runs answer as many rows. The statements before live in
// fixtures/case_window_before.xml under other names. The contact management window's list of a
// contact's cases, which asks the case right in the same way, is compared on the same firm with its
// statement before in fixtures/contact_window_before.xml.
#include "FirmDbCaseRuleTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace firmdbtest;

namespace {

class FirmDbCaseWindowEquivalenceTest : public FirmDbFindEquivalenceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFindEquivalenceTest::SetUp());
        ASSERT_TRUE(m_before.loadXml(readText(sourceFolder(QStringLiteral("tests/fixtures/case_window_before.xml")))));
        ASSERT_TRUE(m_now.loadXml(readText(sourceFolder(QStringLiteral("funclib/case.xml")))));
    }

    // What the tabs show: now and then a statistics row, tasks, appointments (some private), alerts,
    // documents, materials, fees with payments below them, and parties that are contacts; a third of
    // the contacts are organisations, and employees link persons to them.
    void addContents(const CaseRuleFirm &firm)
    {
        std::mt19937 rng(4711);
        const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const QStringList &emps = firm.employeeGuids();
        const auto someEmp = [&]() -> QVariant { return pick(6) == 0 ? QVariant() : QVariant(emps.at(pick(int(emps.size())))); };
        constexpr int contacts = 45;
        m_conn->beginTransaction();
        for (int k = 0; k < contacts; ++k)
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, share_level, "
                                   "share_content, create_emp_guid, charge_emp_guid, tel_o, email, remark, gender, "
                                   "company_name, job_title) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14)"),
                    {firm.guid('K', k), QStringLiteral("K%1").arg(k), QStringLiteral("联系人%1").arg(k), k % 3 == 0 ? 1 : 0,
                     pick(2), pick(8), someEmp(), someEmp(), QStringLiteral("010-%1").arg(k),
                     QStringLiteral("k%1@example.com").arg(k), QStringLiteral("备注%1").arg(k), 1 + pick(2),
                     QStringLiteral("公司%1").arg(pick(5)), QStringLiteral("职务%1").arg(pick(3))});
        // The employees' own link men: persons linked to organisations, each link an employee's.
        for (int l = 0; l < 300; ++l) {
            const int company = 3 * pick(contacts / 3);
            const int person = 1 + 3 * pick(contacts / 3) + pick(2);
            execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
                    {firm.guid('K', company), firm.guid('K', person), emps.at(pick(int(emps.size())))});
        }
        int trans = 0;
        for (const QString &caseGuid : firm.caseGuids()) {
            if (pick(2) == 0)
                execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid, la_aid_type) VALUES ($1, $2)"), {caseGuid, pick(3)});
            for (int i = pick(3); i > 0; --i)
                execute(QStringLiteral("INSERT INTO d_pm_task (case_guid, emp_guid, create_emp_guid, task_subject) "
                                       "VALUES ($1, $2, $3, $4)"),
                        {caseGuid, someEmp(), someEmp(), QStringLiteral("任务%1").arg(pick(100))});
            for (int i = pick(3); i > 0; --i)
                execute(QStringLiteral("INSERT INTO d_pm_appointment (case_guid, emp_guid, private_flag, app_subject) "
                                       "VALUES ($1, $2, $3, $4)"),
                        {caseGuid, someEmp(), pick(2), QStringLiteral("约会%1").arg(pick(100))});
            if (pick(3) == 0)
                execute(QStringLiteral("INSERT INTO d_pm_alert (case_guid, emp_guid, event_desc) VALUES ($1, $2, $3)"),
                        {caseGuid, someEmp(), QStringLiteral("提醒%1").arg(pick(100))});
            for (int i = pick(3); i > 0; --i)
                execute(QStringLiteral("INSERT INTO d_case_doc (case_guid, doc_title, update_emp_guid) VALUES ($1, $2, $3)"),
                        {caseGuid, QStringLiteral("文书%1").arg(pick(100)), someEmp()});
            if (pick(2) == 0)
                execute(QStringLiteral("INSERT INTO d_case_ref (case_guid, ref_title, create_emp_guid) VALUES ($1, $2, $3)"),
                        {caseGuid, QStringLiteral("资料%1").arg(pick(100)), someEmp()});
            for (int i = pick(3); i > 0; --i) {
                const QString fee = firm.guid('T', trans++);
                execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, emp_guid, trans_type, recvable_amt) "
                                       "VALUES ($1, $2, $3, 1, $4)"),
                        {fee, caseGuid, someEmp(), 100 * (1 + pick(9))});
                if (pick(2) == 0)
                    execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, recv_amt) "
                                           "VALUES ($1, $2, $3, 2, $4)"),
                            {firm.guid('T', trans++), fee, caseGuid, 10 * (1 + pick(9))});
            }
            // A contact is a party of a case once.
            const int first = pick(contacts);
            for (int i = pick(4); i > 0; --i)
                execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type, "
                                       "key_contact_flag) VALUES ($1, $2, $3, $4, $5)"),
                        {caseGuid, firm.guid('K', (first + 7 * i) % contacts), QStringLiteral("当事人"), 4 + pick(2),
                         pick(2)});
        }
        // Sharing entries on the contacts for users, roles and all users, granting and denying, some
        // right by right, so that the link men take every way of the contact rule.
        std::vector<std::pair<QString, QString>> nodes; // _guid_, path_str of the contact tree
        for (auto rs = m_conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT _guid_, path_str FROM s_sys_res_func WHERE _type_ = 2 ORDER BY path_str"), {}});
             !rs->atEnd(); rs->moveNext())
            nodes.emplace_back(rs->field(0).value().toString(), rs->field(1).value().toString());
        const QString all = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
        int share = 0;
        for (int i = 0; i < 90; ++i) {
            const QString contact = firm.guid('K', pick(contacts));
            QVariant user, role;
            switch (pick(4)) {
            case 0: user = firm.userGuids().at(pick(int(firm.userGuids().size()))); break;
            case 1: role = firm.guid('B', pick(4)); break;
            case 2: user = all; break;
            default: role = all;
            }
            const int accessType = pick(5) == 0 ? 0 : 1;
            const auto &top = nodes.at(size_t(pick(int(nodes.size()))));
            const bool branch = pick(3) == 0;
            for (const auto &node : nodes)
                if (branch ? node.second.startsWith(top.second) : node.first == top.first)
                    execute(QStringLiteral("INSERT INTO d_access_res (_guid_, res_guid, res_type, user_guid, role_guid, "
                                           "res_func_guid, access_type) VALUES ($1, $2, 2, $3, $4, $5, $6)"),
                            {firm.guid('R', share++), contact, user, role, node.first, accessType});
        }
        // Entries across cases: payments and payables under fees of other cases (of the cases the
        // tabs are read for, every fourth), a payment stored before its fee, then a fee moved to
        // another case, a payment moved to another fee and a fee removed with its payments, so that
        // the finance reads meet every link the backend keeps between them.
        const QStringList &caseList = firm.caseGuids();
        const auto someCase = [&] { return caseList.at(4 * pick(int(caseList.size() + 3) / 4)); };
        std::vector<QString> crossFees;
        for (int i = 0; i < 24; ++i) {
            const QString feeCase = someCase();
            const QString fee = firm.guid('T', trans++);
            const bool payable = pick(2) == 0;
            execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, emp_guid, trans_type, recvable_amt, "
                                   "payable_amt) VALUES ($1, $2, $3, $4, $5, $6)"),
                    {fee, feeCase, someEmp(), payable ? 3 : 1, payable ? QVariant() : QVariant(100 * (1 + pick(9))),
                     payable ? QVariant(50 * (1 + pick(9))) : QVariant()});
            for (int k = 1 + pick(3); k > 0; --k)
                execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, recv_amt, pay_amt) "
                                       "VALUES ($1, $2, $3, $4, $5, $6)"),
                        {firm.guid('T', trans++), fee, pick(2) == 0 ? feeCase : someCase(), payable ? 7 : 5,
                         payable ? QVariant() : QVariant(10 * (1 + pick(9))), payable ? QVariant(5 * (1 + pick(9))) : QVariant()});
            crossFees.push_back(fee);
        }
        const QString lateFee = firm.guid('T', trans++);
        execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, recv_amt) VALUES ($1, $2, $3, 5, 30)"),
                {firm.guid('T', trans++), lateFee, caseList.at(4)});
        execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type, recvable_amt) VALUES ($1, $2, 1, 300)"),
                {lateFee, caseList.at(0)});
        execute(QStringLiteral("UPDATE d_case_trans SET case_guid = $1 WHERE _guid_ = $2"), {caseList.at(8), crossFees.at(0)});
        execute(QStringLiteral("UPDATE d_case_trans SET _pguid_ = $1 WHERE _pguid_ = $2"), {crossFees.at(1), crossFees.at(2)});
        execute(QStringLiteral("DELETE FROM d_case_trans WHERE _guid_ = $1"), {crossFees.at(3)});
        m_conn->commit();
    }
};

} // namespace

TEST_P(FirmDbCaseWindowEquivalenceTest, EveryTabAnswersAsBeforeForEachViewer)
{
    CaseRuleFirm firm(*m_conn, 53);
    firm.build(/*cases*/ 60, /*employees*/ 16, /*shares*/ 600);
    ASSERT_NO_FATAL_FAILURE(addContents(firm));
    // The links the backend keeps between entries across cases are those the entries name.
    const QStringList crossLinks = table(QStringLiteral(
        "SELECT k._guid_ || ' ' || p._guid_ || ' ' || p.case_guid FROM d_case_trans k "
        "JOIN d_case_trans p ON p._guid_ = k._pguid_ WHERE p.case_guid <> k.case_guid ORDER BY 1"));
    EXPECT_GT(crossLinks.size(), 5);
    EXPECT_EQ(table(QStringLiteral("SELECT child_guid || ' ' || parent_guid || ' ' || parent_case_guid "
                                   "FROM s_case_trans_cross ORDER BY 1")),
              crossLinks);

    const QStringList functions = {QStringLiteral("case.getcasedata_general"),     QStringLiteral("case.getcasedata_sfb"),
                                   QStringLiteral("case.getcasedata_contactlist"), QStringLiteral("case.getcasedata_tasklist"),
                                   QStringLiteral("case.getcasedata_doclist"),     QStringLiteral("case.getcasedata_materiallist"),
                                   QStringLiteral("case.getcasedata_transviews"),  QStringLiteral("case.rpt.casecontact"),
                                   QStringLiteral("case.rpt.CaseContact2")};
    QStringList cases;
    for (qsizetype i = 0; i < firm.caseGuids().size(); i += 4)
        cases.append(firm.caseGuids().at(i));
    cases.append(firm.guid('9', 800001)); // a case only sharing entries name
    cases.append(firm.guid('A', 99999));  // no case
    QStringList viewers;
    for (qsizetype i = 0; i < firm.employeeGuids().size(); i += 2)
        viewers.append(firm.employeeGuids().at(i));
    viewers << firm.guid('9', 777777) << QString();

    for (const QString &function : functions) {
        qsizetype found = 0;
        qsizetype linkMen = 0;
        qsizetype linkMenPhoneShown = 0;
        for (const QString &caseGuid : cases) {
            for (const QString &viewer : viewers) {
                SCOPED_TRACE(function.toStdString() + " " + caseGuid.toStdString() + " " + viewer.toStdString());
                const Params params = {{QStringLiteral("guid"), caseGuid}, {QStringLiteral("empguid"), viewer}};
                const QString beforeText = statement(m_before, function + QStringLiteral("_before"), params);
                const QString nowText = statement(m_now, function, params);
                ASSERT_FALSE(beforeText.isEmpty());
                ASSERT_FALSE(nowText.isEmpty());
                const QStringList before = table(beforeText);
                ASSERT_EQ(table(nowText), before);
                // The engine binds the values and, on PostgreSQL, soon plans for any values.
                EXPECT_EQ(qsizetype(rows(function, params).size()), before.size());
                found += before.size();
                if (function == u"case.getcasedata_contactlist")
                    for (const QString &line : before)
                        if (!line.section(u'\t', 1, 1).isEmpty()) {
                            ++linkMen;
                            linkMenPhoneShown += line.section(u'\t', 16, 16) == u"<null>" ? 0 : 1;
                        }
            }
        }
        // Each read answered rows for some employees, and the contacts tab showed link men.
        EXPECT_GT(found, 5) << function.toStdString();
        if (function == u"case.getcasedata_contactlist") {
            EXPECT_GT(linkMen, 3);
            // Some link men show their telephone, and some do not.
            EXPECT_GT(linkMenPhoneShown, 0);
            EXPECT_LT(linkMenPhoneShown, linkMen);
        }
    }
}

// The contact management window's list of a contact's cases (those in which the contact is a client),
// which now asks the case right as the tabs do, answers as it did through the rule's view: every
// other contact of the firm and one unknown, for every other employee, a stranger, a GUID in lower
// case and none;
// the engine's runs answer as many rows.
TEST_P(FirmDbCaseWindowEquivalenceTest, TheContactsCasesAnswerAsBeforeForEachViewer)
{
    CaseRuleFirm firm(*m_conn, 61);
    firm.build(/*cases*/ 30, /*employees*/ 10, /*shares*/ 300);
    ASSERT_NO_FATAL_FAILURE(addContents(firm));
    pelk::xml::Document before, now;
    ASSERT_TRUE(before.loadXml(readText(sourceFolder(QStringLiteral("tests/fixtures/contact_window_before.xml")))));
    ASSERT_TRUE(now.loadXml(readText(sourceFolder(QStringLiteral("funclib/con.xml")))));
    // Every other contact and employee: the statement before plans slowly on PostgreSQL.
    QStringList contacts;
    for (int k = 0; k < 45; k += 2)
        contacts.append(firm.guid('K', k));
    contacts.append(firm.guid('K', 99999));
    QStringList viewers;
    for (qsizetype i = 0; i < firm.employeeGuids().size(); i += 2)
        viewers.append(firm.employeeGuids().at(i));
    viewers << firm.guid('9', 777777) << firm.employeeGuids().front().toLower() << QString();
    const QString function = QStringLiteral("con.getcustomercaselist");
    qsizetype found = 0, withheld = 0;
    for (const QString &contact : contacts) {
        qsizetype most = 0, least = -1;
        for (const QString &viewer : viewers) {
            SCOPED_TRACE(contact.toStdString() + " " + viewer.toStdString());
            const Params params = {{QStringLiteral("contactguid"), contact}, {QStringLiteral("empguid"), viewer}};
            const QString beforeText = statement(before, function + QStringLiteral("_before"), params);
            const QString nowText = statement(now, function, params);
            ASSERT_FALSE(beforeText.isEmpty());
            ASSERT_FALSE(nowText.isEmpty());
            const QStringList rowsBefore = table(beforeText);
            ASSERT_EQ(table(nowText), rowsBefore);
            EXPECT_EQ(qsizetype(rows(function, params).size()), rowsBefore.size());
            found += rowsBefore.size();
            most = std::max(most, rowsBefore.size());
            least = least < 0 ? rowsBefore.size() : std::min(least, rowsBefore.size());
        }
        withheld += most - least;
    }
    // Employees saw cases of the contacts, and some saw fewer of one contact's cases than others.
    EXPECT_GT(found, 20) << found;
    EXPECT_GT(withheld, 0) << withheld;
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseWindowEquivalenceTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
