// SPDX-License-Identifier: GPL-3.0-or-later
// The case lists and the case window's reads and writes on a seeded database of either backend: who
// sees which case and which tab, the columns the tabs read, the finance views' order and amounts,
// the partial save and the agreement document.
#include "FirmDbFuncTestSupport.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <vector>

using namespace firmdbtest;

namespace {

// Fixed guids let seeds, parameters and expectations share the same text. They are upper case with
// braces, and UpdateTakesOnlyAnEmployeeWhoMayEditTheCase relies on that: it sends a lower-case
// copy of kLead and expects a refusal.
const QString kLead = QStringLiteral("{CD000000-0000-0000-0000-0000000000E1}");
const QString kAssistant = QStringLiteral("{CD000000-0000-0000-0000-0000000000E2}");
const QString kSharedTo = QStringLiteral("{CD000000-0000-0000-0000-0000000000E3}");
const QString kStranger = QStringLiteral("{CD000000-0000-0000-0000-0000000000E4}");
// The login of kSharedTo. The access rows name this user guid while the reads are asked with the
// employee guid, so the s_user row seeded in SetUp is what ties the two together.
const QString kSharedUser = QStringLiteral("{CD000000-0000-0000-0000-0000000000F3}");
const QString kCase = QStringLiteral("{CD000000-0000-0000-0000-0000000000A1}");
const QString kOtherCase = QStringLiteral("{CD000000-0000-0000-0000-0000000000A2}");
const QString kDraft = QStringLiteral("{CD000000-0000-0000-0000-0000000000A3}");
const QString kClient = QStringLiteral("{CD000000-0000-0000-0000-0000000000C1}");
const QString kDoc = QStringLiteral("{CD000000-0000-0000-0000-0000000000D1}");
// No template row is seeded for this guid. It stands on the document kDoc, where the document list
// and the agreement test read it back.
const QString kTpl = QStringLiteral("{CD000000-0000-0000-0000-0000000000B1}");
const QString kFee = QStringLiteral("{CD000000-0000-0000-0000-000000000101}");
const QString kPayment = QStringLiteral("{CD000000-0000-0000-0000-000000000102}");
const QString kPayable = QStringLiteral("{CD000000-0000-0000-0000-000000000103}");
const QString kPaid = QStringLiteral("{CD000000-0000-0000-0000-000000000104}");

// Tells whether the row has a key for each name. Values are not looked at, so a null column still
// counts as present, extra columns pass, and an empty name list gives true.
bool hasColumns(const Row &row, const QStringList &names)
{
    for (const QString &name : names) {
        if (!row.count(name))
            return false;
    }
    return true;
}

// Seeds one small firm before each test: a lead in charge of three cases, an assistant named on
// kCase, an employee with shared access and a stranger with none. The helpers below read through
// the case functions, except caseValue, which goes to the table. The expected counts and sums in
// the tests depend on these seeds, so a row added here can change several tests.
class FirmDbCaseDataTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion leaves just the function it stands in. The macro passes a failure of
        // the base set-up on, so that the inserts below do not run without a working connection.
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        // The values in the braces are evaluated from left to right, so ++n takes effect before n
        // is read for the name. kLead thus becomes E1 and 律师1, kAssistant E2 and 律师2, and later
        // expectations use these names.
        int n = 0;
        for (const QString &emp : {kLead, kAssistant, kSharedTo, kStranger})
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {emp, QStringLiteral("E%1").arg(++n), QStringLiteral("律师%1").arg(n)});
        execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, emp_guid) VALUES ($1, 'shared', $2)"),
                {kSharedUser, kSharedTo});
        // The phone and mail are stored on the contact alone. The case contact inserted further
        // down carries neither, so the number expected in the contact tab has to come from this
        // row.
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, tel_m, email) "
                               "VALUES ($1, 'K1', '华南贸易有限公司', '13800000000', 'a@b.cn')"),
                {kClient});
        // The three creation days differ and kCase is created in the afternoon, which lets the
        // date filters single out one case and show that the last day counts in full.
        addCase(kCase, QStringLiteral("2024-0001"), 30, QStringLiteral("2024-03-05 15:00:00"));
        addCase(kOtherCase, QStringLiteral("2024-0002"), 30, QStringLiteral("2024-03-06 09:00:00"));
        // A case without a number and with status 10. Its null id leaves the bare prefix 案件 as its
        // name, and it is the one case the status filter has to find.
        addCase(kDraft, QString(), 10, QStringLiteral("2024-03-07 09:00:00"));
        // These columns are filled so that later tests can tell a value held back from one that
        // was empty all along, and a column left alone by an update from one that was cleared.
        execute(QStringLiteral("UPDATE d_case SET case_desc = '案情', case_value = 1500.5, dealership_values = '代理' "
                               "WHERE _guid_ = $1"),
                {kCase});
        execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid, sfb_category_guid) VALUES ($1, '{SFB}')"), {kCase});
        // The assistant is named on the first case; the client is its key contact.
        execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '律师2', 2)"),
                {kCase, kAssistant});
        // Second contact row of kCase, after the assistant's, which is why the contact tab is
        // expected to give two rows while the other tabs give one.
        execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type, "
                               "key_contact_flag) VALUES ($1, $2, '华南贸易有限公司', 1000, 1)"),
                {kCase, kClient});
        // The shared user holds the contact tab of both cases and nothing else.
        for (const QString &caseGUID : {kCase, kOtherCase})
            execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                                   "SELECT $1, 1, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = 'case.con.view'"),
                    {caseGUID, kSharedUser});
        // The document belongs to kCase and names its template. Setting the agreement document
        // depends on both links.
        execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_title, tpl_guid) "
                               "VALUES ($1, $2, 'W1', '委托代理协议', $3)"),
                {kDoc, kCase, kTpl});
        execute(QStringLiteral("INSERT INTO d_case_ref (case_guid, ref_title, ref_desc, create_emp_guid) "
                               "VALUES ($1, '判例', 'http://x', $2)"),
                {kCase, kLead});
        // The task is the assistant's and not the lead's, so that the editable column can differ
        // between two employees who both see it.
        execute(QStringLiteral("INSERT INTO d_pm_task (case_guid, emp_guid, task_subject, task_from_time) "
                               "VALUES ($1, $2, '开庭准备', '2024-03-08 10:30:00')"),
                {kCase, kAssistant});
        execute(QStringLiteral("INSERT INTO d_case_commission_rate (case_guid, emp_guid, contact_name, commission_rate) "
                               "VALUES ($1, $2, '律师1', 0.6)"),
                {kCase, kLead});
        execute(QStringLiteral("INSERT INTO d_case_hour_rate (case_guid, emp_guid, display_name, hour_rate) "
                               "VALUES ($1, $2, '律师1', 800)"),
                {kCase, kLead});
        // A fee with its payment, a payable with its payment; the payments are dated before their
        // fees, so that only the order of the definition puts parents first.
        trans(kFee, {}, 1, QStringLiteral("2024-03-03"), 5000, {}, {}, {});
        // With the fee before it and the payments after it, the dates run 03-01 payment, 03-02
        // paid, 03-03 fee, 03-04 payable. The sums to expect are 5000 - 1000.25 = 3999.75 still to
        // receive and 800 - 300 = 500 still to pay.
        trans(kPayable, {}, 3, QStringLiteral("2024-03-04"), {}, {}, 800, {});
        trans(kPayment, kFee, 5, QStringLiteral("2024-03-01"), {}, 1000.25, {}, {});
        trans(kPaid, kPayable, 7, QStringLiteral("2024-03-02"), {}, {}, {}, 300);
    }

    // Adds a case of type 1 and category {CAT} that kLead both created and is in charge of. A null
    // id is bound as NULL, and the name is 案件 followed by the id.
    void addCase(const QString &guid, const QString &id, qint64 status, const QString &created)
    {
        // $5 stands twice, so one bound guid fills charge_emp_guid and create_emp_guid. The date
        // is parsed first and bound as a QDateTime, not as text.
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, charge_emp_guid, "
                               "create_emp_guid, create_date, case_category_guid) VALUES ($1, $2, $3, $4, 1, $5, $5, $6, "
                               "'{CAT}')"),
                {guid, id.isNull() ? QVariant() : QVariant(id), QString(QStringLiteral("案件") + id), status, kLead,
                 QDateTime::fromString(created, Qt::ISODate)});
    }

    // Adds an entry to kCase. An amount given as {} is bound as NULL while 0 is a real zero, and
    // the finance views are tested with both. An empty parent becomes NULL, which makes the entry
    // a top-level one.
    void trans(const QString &guid, const QString &parent, qint64 type, const QString &date, const QVariant &recvable,
               const QVariant &recv, const QVariant &payable, const QVariant &pay)
    {
        execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, trans_date, "
                               "recvable_amt, recv_amt, payable_amt, pay_amt) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"),
                {guid, parent.isEmpty() ? QVariant() : QVariant(parent), kCase, type,
                 QDateTime::fromString(date, Qt::ISODate), recvable, recv, payable, pay});
    }

    // Runs a read that takes just the case and the employee asking. The employee is a parameter
    // without a default, because most callers compare what different employees get from the same
    // function.
    std::vector<Row> tab(const QString &function, const QString &emp, const QString &caseGUID = kCase)
    {
        return rows(function, {{QStringLiteral("guid"), caseGUID}, {QStringLiteral("empguid"), emp}});
    }

    // The indexed finance read on kCase: 1 lists by date, 2 the receivable side, 3 the payable
    // side, 4 both sides. The index is sent as text like the other parameters.
    std::vector<Row> transView(qint32 index, const QString &emp = kLead)
    {
        return rows(QStringLiteral("case.getcasedata_translist"), {{QStringLiteral("guid"), kCase},
                                                                   {QStringLiteral("empguid"), emp},
                                                                   {QStringLiteral("index"), QString::number(index)}});
    }

    // The case numbers "case.getcaselist" lists.
    QStringList caseList(const QString &emp, const QString &flags, qint32 type = 0, qint32 status = 0,
                         const QString &from = QStringLiteral("1901-12-31"),
                         const QString &to = QDate::currentDate().addDays(1).toString(Qt::ISODate),
                         const QString &category = {})
    {
        // The flags are cut into one character each, for mycase, involvecase and othercase: "010"
        // asks for assisted cases alone. Type 0 and status 0 do not filter, as the lead's list
        // holds cases of status 10 and 30. The names are returned and not the ids, so the draft
        // without a number can be recognised.
        return column(rows(QStringLiteral("case.getcaselist"),
                           {{QStringLiteral("empguid"), emp},
                            {QStringLiteral("casetype"), QString::number(type)},
                            {QStringLiteral("casestatus"), QString::number(status)},
                            {QStringLiteral("fromdate"), from},
                            {QStringLiteral("todate"), to},
                            {QStringLiteral("mycase"), flags.mid(0, 1)},
                            {QStringLiteral("involvecase"), flags.mid(1, 1)},
                            {QStringLiteral("othercase"), flags.mid(2, 1)},
                            {QStringLiteral("casecategory"), category}}),
                      QStringLiteral("case_name"));
    }

    // Reads a column of kCase straight from the table, past the engine, so a test sees what was
    // stored and not what a read function chooses to show.
    QString caseValue(const QString &name)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement. Pass
        // only literal column names here.
        auto rs = m_conn->execute(
            pelk::db::Statement{QStringLiteral("SELECT ") + name + QStringLiteral(" FROM d_case WHERE _guid_ = $1"), {kCase}});
        // A missing row gives a marker and not an empty text. Otherwise a test that expects an
        // empty column would also pass when the case itself was gone.
        return rs->atEnd() ? QStringLiteral("<no row>") : text(rs->field(0).value());
    }
};

} // namespace

// Runs the case list once per flag and filter and compares names in order. Order is part of the
// check: the draft was created last but is expected before the two numbered cases.
TEST_P(FirmDbCaseDataTest, CaseListsFollowTheNodeAndTheFilters)
{
    const QString a = QStringLiteral("案件2024-0001");
    const QString b = QStringLiteral("案件2024-0002");
    const QString draft = QStringLiteral("案件");
    struct Case
    {
        const char *name;
        QStringList got;
        QStringList expected;
    };
    // Each query runs while this array is built, before the first comparison. The trace name in
    // the loop below therefore marks a wrong result, but not a query that failed on its own.
    const Case cases[] = {
        {"lead: own cases", caseList(kLead, QStringLiteral("100")), {draft, a, b}},
        {"lead: no flag lists nothing", caseList(kLead, QStringLiteral("000")), {}},
        {"lead: nothing assisted", caseList(kLead, QStringLiteral("010")), {}},
        {"assistant: assisted", caseList(kAssistant, QStringLiteral("010")), {a}},
        {"assistant: nothing own", caseList(kAssistant, QStringLiteral("100")), {}},
        {"shared: only cases it may view", caseList(kSharedTo, QStringLiteral("001")), {a, b}},
        {"stranger: nothing to view", caseList(kStranger, QStringLiteral("111")), {}},
        {"status", caseList(kLead, QStringLiteral("100"), 0, 10), {draft}},
        {"type without cases", caseList(kLead, QStringLiteral("100"), 2), {}},
        {"category", caseList(kLead, QStringLiteral("100"), 0, 0, QStringLiteral("1901-12-31"),
                              QStringLiteral("2099-01-01"), QStringLiteral("{OTHER}")),
         {}},
        // A case created at 15:00 on the last day is listed: whole days count.
        {"to the day", caseList(kLead, QStringLiteral("100"), 0, 0, QStringLiteral("2024-03-05"),
                                QStringLiteral("2024-03-05")),
         {a}},
        {"from the next day", caseList(kLead, QStringLiteral("100"), 0, 0, QStringLiteral("2024-03-06"),
                                       QStringLiteral("2024-03-06")),
         {b}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    // The same list with userguid sent as well and all filters set together. Status 30 drops the
    // draft and the single day 2024-03-05 drops kOtherCase, which leaves kCase.
    const std::vector<Row> list = rows(QStringLiteral("case.getcaselist"),
                                       {{QStringLiteral("empguid"), kLead},
                                        {QStringLiteral("userguid"), kSharedUser},
                                        {QStringLiteral("casetype"), QStringLiteral("0")},
                                        {QStringLiteral("casestatus"), QStringLiteral("30")},
                                        {QStringLiteral("fromdate"), QStringLiteral("2024-03-05")},
                                        {QStringLiteral("todate"), QStringLiteral("2024-03-05")},
                                        {QStringLiteral("mycase"), QStringLiteral("1")},
                                        {QStringLiteral("involvecase"), QStringLiteral("0")},
                                        {QStringLiteral("othercase"), QStringLiteral("0")},
                                        {QStringLiteral("casecategory"), QStringLiteral("{CAT}")}});
    // Fatal, because the checks below index the first row.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(hasColumns(list[0], {"_guid_", "create_emp_guid", "charge_emp_guid", "case_id", "case_name",
                                     "case_status", "case_type", "take_type", "case_category", "case_reason_note",
                                     "legal_aid_flag", "case_abroad_type", "create_date", "approval_date",
                                     "close_date", "file_date", "take_name", "charge_emp_name"}));
    // The case stores just the guid of the employee in charge. The name has to be looked up in
    // d_emp, where kLead was seeded as 律师1.
    EXPECT_EQ(list[0].at("charge_emp_name"), QStringLiteral("律师1"));
}

// Asks the assistant for approval of a case that the lead created and is in charge of, then reads
// the list as both employees. Being in charge must not be enough to get a case onto this list.
TEST_P(FirmDbCaseDataTest, ApprovalListHoldsTheCasesAskedOfTheEmployee)
{
    execute(QStringLiteral("UPDATE d_case SET need_approval_emp_guid = $1, need_approval_flag = 1 WHERE _guid_ = $2"),
            {kAssistant, kOtherCase});
    // The range starts on 2024-03-06, the day kOtherCase was created at 09:00. Ending it on the
    // same day checks that this list counts whole days too.
    const auto list = [&](const QString &emp, const QString &status, const QString &to) {
        return column(rows(QStringLiteral("case.getcaselist_approval"), {{QStringLiteral("empguid"), emp},
                                                                          {QStringLiteral("apprstatus"), status},
                                                                          {QStringLiteral("fromdate"),
                                                                           QStringLiteral("2024-03-06")},
                                                                          {QStringLiteral("todate"), to}}),
                      QStringLiteral("case_id"));
    };
    // The case is flagged 1. Status 0 and status 1 both list it, and status 2 leaves it out.
    EXPECT_EQ(list(kAssistant, QStringLiteral("0"), QStringLiteral("2024-03-06")), QStringList{"2024-0002"});
    EXPECT_EQ(list(kAssistant, QStringLiteral("1"), QStringLiteral("2024-03-06")), QStringList{"2024-0002"});
    EXPECT_EQ(list(kAssistant, QStringLiteral("2"), QStringLiteral("2024-03-06")), QStringList{});
    // The end date is far in the future here, so the empty answer comes from the employee and not
    // from the date range.
    EXPECT_EQ(list(kLead, QStringLiteral("0"), QStringLiteral("2099-01-01")), QStringList{});
}

// The lists' 收费方式 column: the case's charge way, not its intake way (a case taken in directly
// and billed by the hour).
TEST_P(FirmDbCaseDataTest, EveryCaseListNamesTheChargeWayAsTakeName)
{
    // take_type and charge_type get different values, so a list that named the wrong one would
    // show another text. The approval columns are set to kLead so that the approval list holds
    // this case as well.
    execute(QStringLiteral("UPDATE d_case SET take_type = 1, charge_type = 2, need_approval_emp_guid = $1, "
                           "need_approval_flag = 1 WHERE _guid_ = $2"),
            {kLead, kCase});
    // The client as the party the finds by a party's details look at.
    execute(QStringLiteral("UPDATE d_case_contact SET case_contact_type = 4 WHERE case_guid = $1 AND contact_guid = $2"),
            {kCase, kClient});
    // Picks kCase by guid, since some of the lists also hold the other cases. If it is not listed,
    // the returned text makes the comparison fail with a readable reason.
    const auto takeName = [&](const std::vector<Row> &list) {
        for (const Row &row : list) {
            if (row.at(QStringLiteral("_guid_")) == kCase)
                return row.at(QStringLiteral("take_name"));
        }
        return QStringLiteral("(not listed)");
    };
    // Searches one field, named by its short key, for the given text. The other filters are left
    // open: -1 for type and legal aid, empty text for category and employee.
    const auto find = [&](const char *field, const QString &findstr) {
        return rows(QStringLiteral("case.finditemlist"), {{QStringLiteral("empguid"), kLead},
                                                          {QStringLiteral("findstr"), findstr},
                                                          {QStringLiteral("field"), QLatin1String(field)},
                                                          {QStringLiteral("type"), QStringLiteral("-1")},
                                                          {QStringLiteral("category"), QString()},
                                                          {QStringLiteral("legalaid"), QStringLiteral("-1")},
                                                          {QStringLiteral("emp"), QString()}});
    };
    // Every way a case can be listed or found here, each asked as kLead. A new list with a
    // take_name column belongs in this table, so that it is held to the same text.
    const struct
    {
        const char *list;
        std::vector<Row> got;
    } lists[] = {
        {"case list", rows(QStringLiteral("case.getcaselist"), {{QStringLiteral("empguid"), kLead},
                                                               {QStringLiteral("casetype"), QStringLiteral("0")},
                                                               {QStringLiteral("casestatus"), QStringLiteral("0")},
                                                               {QStringLiteral("fromdate"), QStringLiteral("1901-12-31")},
                                                               {QStringLiteral("todate"), QStringLiteral("2099-01-01")},
                                                               {QStringLiteral("mycase"), QStringLiteral("1")},
                                                               {QStringLiteral("involvecase"), QStringLiteral("0")},
                                                               {QStringLiteral("othercase"), QStringLiteral("0")},
                                                               {QStringLiteral("casecategory"), QString()}})},
        {"approval list", rows(QStringLiteral("case.getcaselist_approval"),
                               {{QStringLiteral("empguid"), kLead},
                                {QStringLiteral("apprstatus"), QStringLiteral("0")},
                                {QStringLiteral("fromdate"), QStringLiteral("1901-12-31")},
                                {QStringLiteral("todate"), QStringLiteral("2099-01-01")}})},
        {"found by number", find("id", QStringLiteral("2024-0001"))},
        {"found by name", find("name", QStringLiteral("案件2024-0001"))},
        {"found by client number", find("dsrid", QStringLiteral("K1"))},
        {"found by client name", find("dsrname", QStringLiteral("华南贸易有限公司"))},
        {"found by client phone", find("dsrtel", QStringLiteral("13800000000"))},
        {"found by client mail", find("dsremail", QStringLiteral("a@b.cn"))},
    };
    for (const auto &l : lists)
        EXPECT_EQ(takeName(l.got), QStringLiteral("计时收费")) << l.list;
}

// Reads each tab as four employees: the lead and the assistant get the rows, the stranger gets
// none, and the shared user gets the contact tab alone. A missing right shows as an empty list.
TEST_P(FirmDbCaseDataTest, TabReadsAnswerOnlyHoldersOfTheTabsViewRight)
{
    struct Tab
    {
        const char *function;
        QStringList columns;
        // One seeded row per tab is the rule. The contact tab overrides it with 2, for the
        // assistant and the client.
        size_t rows = 1;
    };
    const Tab tabs[] = {
        {"case.getcasedata_sfb", {"sfb_category_guid"}},
        {"case.getcasedata_contactlist",
         {"_guid_", "_pguid_", "display_name", "email", "tel_m", "case_contact_type", "case_contact_side",
          "key_contact_flag"},
         2},
        {"case.getcasedata_tasklist",
         {"_guid_", "emp_guid", "create_emp_guid", "editable", "data_type", "alert_flag", "status", "priority",
          "from_time_str", "to_time_str", "subject", "detail", "place", "remark", "emp_name"}},
        {"case.getcasedata_doclist",
         {"_guid_", "approval_flag", "protect_flag", "doc_file_guid", "doc_file_type", "doc_file_icon_type", "doc_id",
          "doc_title", "doc_type", "doc_category", "create_time", "update_time", "update_emp_name", "file_size",
          "file_name", "file_ext_name", "remark", "tpl_guid"}},
        {"case.getcasedata_materiallist",
         {"_guid_", "title", "ref_type", "ref_category", "ref_guid", "ref_desc", "remark", "_create_time_",
          "create_emp_name"}},
        {"case.getcasedata_commissionrate", {"_guid_", "emp_guid", "contact_name", "commission_rate"}},
        {"case.getcasedata_hourrate", {"_guid_", "emp_guid", "contact_guid", "display_name", "emp_name", "hour_rate"}},
    };
    for (const Tab &t : tabs) {
        SCOPED_TRACE(t.function);
        const QString function = QString::fromLatin1(t.function);
        const std::vector<Row> lead = tab(function, kLead);
        // Fatal for the same reason as in the lists: lead[0] is read next. A wrong count in one
        // tab therefore ends the test before the later tabs are read.
        ASSERT_EQ(lead.size(), t.rows);
        EXPECT_TRUE(hasColumns(lead[0], t.columns));
        // The lead has just received rows from the same call, so an empty answer here can only
        // come from who is asking.
        EXPECT_TRUE(tab(function, kStranger).empty());
        // The shared user holds the contact tab alone; the assistant every view right.
        EXPECT_EQ(tab(function, kSharedTo).size(), function == u"case.getcasedata_contactlist" ? t.rows : 0u);
        EXPECT_EQ(tab(function, kAssistant).size(), t.rows);
    }
    // The client is expected as the first row although the assistant's was inserted before it. The
    // assistant was seeded without a phone, so a changed order would show here.
    EXPECT_EQ(tab(QStringLiteral("case.getcasedata_contactlist"), kLead)[0].at("tel_m"), QStringLiteral("13800000000"));
    const Row task = tab(QStringLiteral("case.getcasedata_tasklist"), kAssistant)[0];
    // The stored time 10:30:00 is expected without its seconds.
    EXPECT_EQ(task.at("from_time_str"), QStringLiteral("2024-03-08 10:30"));
    // The assistant owns the task and may edit it. The next check reads the same task as the lead
    // and expects 0: being in charge of the case does not make its tasks editable.
    EXPECT_EQ(task.at("editable"), QStringLiteral("1"));
    EXPECT_EQ(tab(QStringLiteral("case.getcasedata_tasklist"), kLead)[0].at("editable"), QStringLiteral("0"));
    EXPECT_EQ(tab(QStringLiteral("case.getcasedata_doclist"), kLead)[0].at("tpl_guid"), kTpl);
}

// The general read has three answers: the full row for the lead, a row with just number and name
// for someone who may view another tab, and no row for a stranger or an unknown case.
TEST_P(FirmDbCaseDataTest, GeneralReadGivesNumberAndNameAloneWithAnotherViewRight)
{
    const QString general = QStringLiteral("case.getcasedata_general");
    const std::vector<Row> lead = tab(general, kLead);
    ASSERT_EQ(lead.size(), 1u);
    EXPECT_TRUE(hasColumns(lead[0], {"case_id", "case_name", "case_status", "case_type", "charge_type",
                                     "case_agreement_file_guid", "case_agreement_tpl_guid", "dealership_values",
                                     "charge_emp_guid", "case_role_opposing_name", "start_date", "approval_date",
                                     "close_date", "file_date", "case_category_guid", "case_reason_guid",
                                     "case_reason_note", "case_legal_aid_flag", "case_abroad_type", "case_phase",
                                     "case_role", "case_value", "case_desc", "case_solution"}));
    // The amount comes back as plain text, without padding zeros or group separators, on both
    // backends.
    EXPECT_EQ(lead[0].at("case_value"), QStringLiteral("1500.5"));
    EXPECT_EQ(lead[0].at("case_desc"), QStringLiteral("案情"));
    const std::vector<Row> shared = tab(general, kSharedTo);
    // The shared user has no right to the general tab, yet gets a row because of the contact tab.
    // The columns are all there, but most of them are blank.
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].at("case_id"), QStringLiteral("2024-0001"));
    EXPECT_EQ(shared[0].at("case_name"), QStringLiteral("案件2024-0001"));
    // Each of these columns was seeded with a value on kCase, for example status 30 and the lead's
    // guid, so a blank shows that the read held it back. A column added to this list must be
    // seeded too, or its check proves nothing.
    for (const char *hidden : {"case_desc", "case_value", "dealership_values", "case_status", "charge_emp_guid"})
        EXPECT_EQ(shared[0].at(hidden), QString()) << hidden;
    EXPECT_TRUE(tab(general, kStranger).empty());
    // Asked as the lead, who can read kCase in full, so the empty answer is due to the unknown
    // case guid.
    EXPECT_TRUE(tab(general, kLead, QStringLiteral("{NO-SUCH-CASE}")).empty());
}

// Compares the four views by row order, parent and amounts. The payments are older than their
// fees, so sorting by date alone would put children first in views 2 to 4.
TEST_P(FirmDbCaseDataTest, FinanceViewsListParentsFirstWithPlainAmounts)
{
    struct View
    {
        qint32 index;
        QStringList guids;
        QStringList parents;
    };
    // In view 4 a top-level entry names itself as its parent: kFee stands under kFee, kPayable
    // under kPayable. Views 2 and 3 leave the parent of a top-level entry empty, and view 1 leaves
    // it empty on each row.
    const View views[] = {
        // Every entry at the top level, by date: its footer then adds up every amount once.
        {1, {kPayment, kPaid, kFee, kPayable}, {QString(), QString(), QString(), QString()}},
        {2, {kFee, kPayment}, {QString(), kFee}},
        {3, {kPayable, kPaid}, {QString(), kPayable}},
        {4, {kFee, kPayment, kPayable, kPaid}, {kFee, kFee, kPayable, kPayable}},
    };
    for (const View &v : views) {
        SCOPED_TRACE(v.index);
        const std::vector<Row> got = transView(v.index);
        EXPECT_EQ(column(got, QStringLiteral("_guid_")), v.guids);
        EXPECT_EQ(column(got, QStringLiteral("_pguid_")), v.parents);
        // The stranger is asked for each index, since every view has to hold back its rows by
        // itself.
        EXPECT_TRUE(transView(v.index, kStranger).empty());
    }
    const std::vector<Row> recv = transView(2);
    // Amounts are texts, and a missing one is empty, not "0": the payment has no receivable amount
    // of its own.
    EXPECT_EQ(column(recv, QStringLiteral("s_recvable_amt")), (QStringList{"5000", ""}));
    // The fee carries what was received on it, so that the top-level rows add up to the true sums.
    EXPECT_EQ(column(recv, QStringLiteral("s_recv_amt")), (QStringList{"1000.25", "1000.25"}));
    // 5000 - 1000.25 = 3999.75, shown on the fee alone. The payment's balance stays empty, so
    // adding up the column counts the debt once.
    EXPECT_EQ(column(recv, QStringLiteral("s_recv_balance")), (QStringList{"3999.75", ""}));
    // The payable side follows the same arithmetic: 800 - 300 = 500 on the payable and nothing on
    // its payment.
    EXPECT_EQ(column(transView(3), QStringLiteral("s_pay_balance")), (QStringList{"500", ""}));
    const std::vector<Row> side = transView(4);
    EXPECT_EQ(column(side, QStringLiteral("r_trans_desc")).size(), 4);
    // Row 2 is kPayable. In this view its date belongs in the p_ column and the r_ column stays
    // empty, which keeps the two sides apart.
    EXPECT_EQ(side[2].at("r_trans_date"), QString());
    EXPECT_FALSE(side[2].at("p_trans_date").isEmpty());
    EXPECT_TRUE(hasColumns(side[0], {"_guid_", "_pguid_", "processed_flag", "emp_guid", "payee_guid", "payto_guid",
                                     "trans_type", "trans_date", "trans_desc", "payee", "payto", "s_recvable_amt",
                                     "s_recv_amt", "s_payable_amt", "s_pay_amt", "s_recv_balance", "s_pay_balance",
                                     "invoice_no", "emp_name", "remark", "r_trans_date", "r_trans_desc", "p_trans_date",
                                     "p_trans_desc"}));
}

// Holds each single-view function to the matching index of case.getcasedata_translist. The two
// must be changed together: a different order, amount or column name in one of them fails here.
TEST_P(FirmDbCaseDataTest, EachFinanceViewAloneAnswersItsColumnsOfTheIndexedView)
{
    // Beside the fixture's entries: a fee with both sides and a payment of each side under it, a
    // payment without a fee, and a fee whose amounts are zero.
    const QString both = QStringLiteral("{CD000000-0000-0000-0000-000000000201}");
    // The received 30.5 and the paid 20 under this entry differ on purpose, while both sides start
    // from 80. Amounts swapped between the sides would otherwise look the same.
    trans(both, {}, 2, QStringLiteral("2024-03-05"), 80, {}, 80, {});
    trans(QStringLiteral("{CD000000-0000-0000-0000-000000000202}"), both, 5, QStringLiteral("2024-03-06"), {}, 30.5, {}, {});
    trans(QStringLiteral("{CD000000-0000-0000-0000-000000000203}"), both, 7, QStringLiteral("2024-03-06"), {}, {}, {}, 20);
    trans(QStringLiteral("{CD000000-0000-0000-0000-000000000204}"), {}, 5, QStringLiteral("2024-03-07"), {}, 99.99, {}, {});
    // Zero is bound here and not NULL, so the two functions must also agree on how a zero amount
    // is shown.
    trans(QStringLiteral("{CD000000-0000-0000-0000-000000000205}"), {}, 4, QStringLiteral("2024-03-07"), 0, {}, 0, {});
    const std::pair<qint32, const char *> views[] = {{1, "case.getcasedata_transbytime"},
                                                     {2, "case.getcasedata_transrecvable"},
                                                     {3, "case.getcasedata_transpayable"},
                                                     {4, "case.getcasedata_transsides"}};
    for (const auto &[index, function] : views) {
        SCOPED_TRACE(function);
        const std::vector<Row> indexed = transView(index);
        const std::vector<Row> alone = tab(QString::fromLatin1(function), kLead);
        ASSERT_EQ(alone.size(), indexed.size());
        // Two empty lists would have equal sizes and pass the loop without a single comparison.
        ASSERT_FALSE(alone.empty());
        // Rows are compared by position and not looked up by guid, so the order of the two results
        // has to match as well.
        for (size_t i = 0; i < alone.size(); ++i) {
            for (const auto &[name, value] : alone[i]) {
                // Fatal, so that at() below is not called with a name the indexed row lacks.
                ASSERT_TRUE(indexed[i].count(name)) << name.toStdString();
                EXPECT_EQ(value, indexed[i].at(name)) << "row " << i << " " << name.toStdString();
            }
        }
        // Fewer columns than the indexed view carries, the six hidden ones first.
        EXPECT_LT(alone[0].size(), indexed[0].size());
        EXPECT_TRUE(hasColumns(alone[0], {"_guid_", "_pguid_", "processed_flag", "emp_guid", "payee_guid", "payto_guid"}));
        EXPECT_TRUE(tab(QString::fromLatin1(function), kStranger).empty());
    }
}

// Three updates by the lead on the same case: one refused as a whole, one that succeeds while some
// columns are ignored, and one partial save. They run on the same row, so each starts from what
// the one before it left.
TEST_P(FirmDbCaseDataTest, UpdateWritesOnlyTheColumnsSent)
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), kCase);
    params.Add(QStringLiteral("empguid"), kLead);
    // A column neither the window nor the wizard edits is refused, and nothing of the row is written.
    EXPECT_FALSE(m_engine.SimpleUpdateDataItem(
        QStringLiteral("case.updatecaseitem"), &params,
        QStringLiteral("<row><col name='case_name' value='X'/><col name='close_emp_guid' value='{X}'/></row>")));
    // case_name may be edited and stood before the refused column, yet it is unchanged. The
    // refusal covers the whole row and not just the one column.
    EXPECT_EQ(caseValue(QStringLiteral("case_name")), QStringLiteral("案件2024-0001"));
    EXPECT_EQ(caseValue(QStringLiteral("close_emp_guid")), QString());

    // The wizard's whole row: state and number are written, key, creator and creation date are not.
    const QString createdBefore = caseValue(QStringLiteral("create_date"));
    // Kept from before the update, so the checks compare stored with stored and need not know how
    // a backend writes these values.
    const QString creatorBefore = caseValue(QStringLiteral("create_emp_guid"));
    // Key, creator and creation date are dropped without an error, unlike close_emp_guid above,
    // which makes the call fail. A caller may thus send back a whole row it has read.
    ASSERT_TRUE(m_engine.SimpleUpdateDataItem(
        QStringLiteral("case.updatecaseitem"), &params,
        QStringLiteral("<row><col name='_guid_' value='{OTHER}'/><col name='create_emp_guid' value='{X}'/>"
                       "<col name='create_date' value='2001-01-01 00:00:00'/><col name='case_status' value='30'/>"
                       "<col name='case_id' value='2024-0001'/></row>")))
        << m_engine.GetLastError().toStdString();
    EXPECT_EQ(caseValue(QStringLiteral("case_status")), QStringLiteral("30"));
    // caseValue looks the row up by kCase, so an overwritten key would show as "<no row>".
    EXPECT_EQ(caseValue(QStringLiteral("_guid_")), kCase);
    EXPECT_EQ(caseValue(QStringLiteral("create_emp_guid")), creatorBefore);
    EXPECT_EQ(caseValue(QStringLiteral("create_date")), createdBefore);

    // Two columns are sent. The checks after the call look at these two and at two columns set in
    // SetUp that were not sent.
    const QString row = QStringLiteral("<row><col name='case_name' value='新名称'/><col name='case_phase' value='2'/></row>");
    ASSERT_TRUE(m_engine.SimpleUpdateDataItem(QStringLiteral("case.updatecaseitem"), &params, row))
        << m_engine.GetLastError().toStdString();
    EXPECT_EQ(caseValue(QStringLiteral("case_name")), QStringLiteral("新名称"));
    EXPECT_EQ(caseValue(QStringLiteral("case_phase")), QStringLiteral("2"));
    // Columns not sent keep their values.
    EXPECT_EQ(caseValue(QStringLiteral("case_desc")), QStringLiteral("案情"));
    EXPECT_EQ(caseValue(QStringLiteral("dealership_values")), QStringLiteral("代理"));
}

// Sends the same valid row under different employees and cases, so that a refusal can only be due
// to the pair of guids and not to the columns.
TEST_P(FirmDbCaseDataTest, UpdateTakesOnlyAnEmployeeWhoMayEditTheCase)
{
    const QString row = QStringLiteral("<row><col name='case_name' value='改名'/></row>");
    // An assistant may view the case but not edit it; a stranger, no employee or a case that is gone
    // change nothing and fail.
    const struct
    {
        const char *name;
        QString caseGuid;
        QString emp;
    } refused[] = {
        {"assistant", kCase, kAssistant},
        {"stranger", kCase, kStranger},
        {"no employee", kCase, QString()},
        {"no such case", QStringLiteral("{CD000000-0000-0000-0000-00000000FFFF}"), kLead},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), c.caseGuid);
        params.Add(QStringLiteral("empguid"), c.emp);
        EXPECT_FALSE(m_engine.SimpleUpdateDataItem(QStringLiteral("case.updatecaseitem"), &params, row));
        // All four refusals give this one text, which says the record was changed or deleted by
        // another user. The caller cannot tell a missing right from a missing case.
        EXPECT_TRUE(m_engine.GetLastError().contains(QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试。")))
            << m_engine.GetLastError().toStdString();
        // Reads kCase in each round, also when another guid was sent, so a write that reached the
        // wrong row would be noticed.
        EXPECT_EQ(caseValue(QStringLiteral("case_name")), QStringLiteral("案件2024-0001"));
    }
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), kCase);
    // The lead may edit this case, so the letter case of the guid is the only reason left for a
    // refusal. Callers must pass guids as they are stored.
    params.Add(QStringLiteral("empguid"), kLead.toLower());
    EXPECT_FALSE(m_engine.SimpleUpdateDataItem(QStringLiteral("case.updatecaseitem"), &params, row))
        << "GUIDs are compared as stored";
}

// Makes a document the case's agreement and checks that the template follows. The pairs that do
// not match come first, while the column is still empty.
TEST_P(FirmDbCaseDataTest, AgreementDocumentSetsTheDocumentAndItsTemplate)
{
    // Expects success in every call, also when no document matches. The return value therefore
    // does not tell whether something was set, and the test has to read the column.
    const auto set = [&](const QString &caseGUID, const QString &doc) {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), caseGUID);
        params.Add(QStringLiteral("docguid"), doc);
        EXPECT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("case.setcaseagreementdoc"), &params))
            << m_engine.GetLastError().toStdString();
    };
    // A document of another case changes nothing.
    set(kOtherCase, kDoc);
    set(kCase, QStringLiteral("{NO-SUCH-DOC}"));
    // An unknown document guid must not be stored on the case, so the agreement is still empty
    // after both calls.
    EXPECT_EQ(caseValue(QStringLiteral("case_agreement_file_guid")), QString());
    set(kCase, kDoc);
    EXPECT_EQ(caseValue(QStringLiteral("case_agreement_file_guid")), kDoc);
    // The template is not sent as a parameter. It comes from the tpl_guid of the document, which
    // SetUp seeded as kTpl.
    EXPECT_EQ(caseValue(QStringLiteral("case_agreement_tpl_guid")), kTpl);
}

// A parameterised test runs only once it is instantiated. This gives each test above one run per
// backend, so an expectation has to hold on both, including row order and the text of amounts and
// times.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseDataTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
