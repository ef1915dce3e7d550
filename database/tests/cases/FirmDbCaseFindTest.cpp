// SPDX-License-Identifier: GPL-3.0-or-later
// The case finder's search on a seeded database of either backend: each content field, the scope
// filters, the wildcards and the literal pattern characters, Chinese text, the view right, and the
// columns the case lists read.
#include "FirmDbFuncTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace firmdbtest;

namespace {

// Seeds four cases with contacts and parties, then calls case.finditemlist as a chosen viewer and
// compares the cases it answers. The viewer leads cases 1 and 2 and assists on case 3, while case
// 4 belongs to a stranger and is there to match searches without being answered. Most expectations
// rest on small differences between these rows, such as "100元" against "100%_", so the seed texts
// and the expected lists must change together. Later tests add to the seed: one sets department
// codes and names, another adds a fifth case and varies the viewer's sharing entries on it.
const QString kViewer = QStringLiteral("{CF000000-0000-0000-0000-0000000000E1}");
const QString kColleague = QStringLiteral("{CF000000-0000-0000-0000-0000000000E2}");
const QString kStranger = QStringLiteral("{CF000000-0000-0000-0000-0000000000E3}");
// Cases 1, 3 and 4 use this department and case 2 the other. SetUp adds no name for either; the
// test of the department's name adds one for this one alone.
const QString kCatA = QStringLiteral("{CF000000-0000-0000-0000-0000000000CA}");
const QString kCatB = QStringLiteral("{CF000000-0000-0000-0000-0000000000CB}");

class FirmDbCaseFindTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        // Without the macro a failed ASSERT in the base's SetUp would return to this one, and the
        // seeding would go on regardless.
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        int n = 0;
        // Values in braces are evaluated from left to right, so ++n takes effect before the name
        // reads n: the viewer becomes F1 and 律师1, a name that the party of case 3 and the column
        // test use again.
        for (const QString &emp : {kViewer, kColleague, kStranger})
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {emp, QStringLiteral("F%1").arg(++n), QStringLiteral("律师%1").arg(n)});
        // The mixed letter case of the e-mail matters: the search for "*huanan.CN" must still find
        // it.
        contact(QStringLiteral("{CF000000-0000-0000-0000-0000000000K1}"), QStringLiteral("KH-01"),
                QStringLiteral("华南贸易有限公司"), QStringLiteral("13800000000"), QStringLiteral("Info@HuaNan.cn"),
                QStringLiteral("www.huanan.cn"));
        // Has a telephone but no e-mail or web address, so those two columns are NULL for this
        // contact.
        contact(QStringLiteral("{CF000000-0000-0000-0000-0000000000K2}"), QStringLiteral("KH-02"), QStringLiteral("李四"),
                QStringLiteral("020-88886666"), {}, {});
        contact(QStringLiteral("{CF000000-0000-0000-0000-0000000000K3}"), QStringLiteral("KH-03"), QStringLiteral("王五"),
                {}, QStringLiteral("w5@example.cn"), {});
        // The facts hold "100" followed by an ordinary character. If % in a pattern worked as a
        // wildcard, "*0%*" would find this case too.
        addCase(1, QStringLiteral("2024-民-001"), QStringLiteral("张三诉李四合同纠纷"), QStringLiteral("合同纠纷"),
                QStringLiteral("借款100元未还"), 1, kCatA, 0, kViewer);
        // In the stored facts the doubled backslash is a single one: 退赔100%_完毕\已结. This is the one
        // viewable case with %, _ and a backslash in its texts.
        addCase(2, QStringLiteral("2024-刑-002"), QStringLiteral("王五盗窃案"), QStringLiteral("盗窃"),
                QStringLiteral("退赔100%_完毕\\已结"), 2, kCatB, 1, kViewer);
        // The empty facts are stored as NULL, so searches by name also meet a case that lacks one
        // of the fields.
        addCase(3, QStringLiteral("2024-民-003"), QStringLiteral("赵六离婚案"), QStringLiteral("离婚纠纷"), {}, 1, kCatA, 0,
                kColleague);
        // The stranger's case matches most searches; the viewer holds no right on it.
        addCase(4, QStringLiteral("2024-民-004"), QStringLiteral("张三股权案"), QStringLiteral("合同纠纷"),
                QStringLiteral("100%_"), 1, kCatA, 0, kStranger);
        // The viewer assists on the colleague's case, and so may view it.
        party(3, {}, QStringLiteral("律师1"), 2, kViewer);
        // Case 1 has two parties whose numbers both match "KH-0?", which shows whether a case with
        // several matching parties is answered once.
        party(1, QStringLiteral("{CF000000-0000-0000-0000-0000000000K1}"), QStringLiteral("华南贸易有限公司"), 4);
        party(1, QStringLiteral("{CF000000-0000-0000-0000-0000000000K2}"), QStringLiteral("李四"), 44);
        party(2, QStringLiteral("{CF000000-0000-0000-0000-0000000000K3}"), QStringLiteral("王五"), 5);
        // Li Si is only a witness of the third case: no party of it.
        party(3, QStringLiteral("{CF000000-0000-0000-0000-0000000000K2}"), QStringLiteral("李四"), 46);
        // The same contact as on case 1, so a search by this party's name reaches a case the
        // viewer may not see.
        party(4, QStringLiteral("{CF000000-0000-0000-0000-0000000000K1}"), QStringLiteral("华南贸易有限公司"), 45);
    }

    // Puts the number into the last place without padding, so n must be a single digit: 10 would
    // make the last group one character too long.
    static QString caseGuid(int n) { return QStringLiteral("{CF000000-0000-0000-0000-00000000000%1}").arg(n); }

    // Stores NULL for an empty telephone, e-mail or web address, so that a missing value is
    // missing in the table and not an empty text a pattern could match.
    void contact(const QString &guid, const QString &id, const QString &name, const QString &tel, const QString &email,
                 const QString &web)
    {
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, tel_o, email, website) "
                               "VALUES ($1, $2, $3, $4, $5, $6)"),
                {guid, id, name, tel.isEmpty() ? QVariant() : QVariant(tel), email.isEmpty() ? QVariant() : QVariant(email),
                 web.isEmpty() ? QVariant() : QVariant(web)});
    }

    // The lead is written as both the lawyer in charge and the creator of the case, so a viewer
    // named here holds the case in both roles. Empty facts become NULL; the category is stored as
    // it is given.
    void addCase(int n, const QString &id, const QString &name, const QString &reason, const QString &facts, int type,
                 const QString &category, int legalAid, const QString &lead)
    {
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_reason_note, case_desc, case_status, "
                               "case_type, case_category_guid, case_legal_aid_flag, charge_emp_guid, create_emp_guid) "
                               "VALUES ($1, $2, $3, $4, $5, 30, $6, $7, $8, $9, $9)"),
                {caseGuid(n), id, name, reason, facts.isEmpty() ? QVariant() : QVariant(facts), type, category, legalAid,
                 lead});
    }

    // Adds one person to a case. Pass a contact for a party, or an empty contact and an employee
    // for a lawyer on the case; the empty one of the two is stored as NULL. The type decides
    // whether the party searches see the row: 4, 5 and 44 are found, 46 is not.
    void party(int n, const QString &contactGuid, const QString &name, int type, const QString &emp = {})
    {
        execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, emp_guid, display_name, "
                               "case_contact_type) VALUES ($1, $2, $3, $4, $5)"),
                {caseGuid(n), contactGuid.isEmpty() ? QVariant() : QVariant(contactGuid),
                 emp.isEmpty() ? QVariant() : QVariant(emp), name, type});
    }

    // Sends every parameter of the search each time. The defaults switch all filters off, "-1" for
    // type and legal aid and an empty text for category and lead, so a test passes just the filter
    // it is about.
    std::vector<Row> find(const QString &findstr, const QString &field, const QString &type = QStringLiteral("-1"),
                          const QString &category = {}, const QString &legalAid = QStringLiteral("-1"),
                          const QString &emp = {}, const QString &viewer = kViewer)
    {
        return rows(QStringLiteral("case.finditemlist"), {{QStringLiteral("empguid"), viewer},
                                                          {QStringLiteral("findstr"), findstr},
                                                          {QStringLiteral("field"), field},
                                                          {QStringLiteral("type"), type},
                                                          {QStringLiteral("category"), category},
                                                          {QStringLiteral("legalaid"), legalAid},
                                                          {QStringLiteral("emp"), emp}});
    }
};

} // namespace

TEST_P(FirmDbCaseFindTest, FieldsFiltersAndPatternsFindTheViewableCases)
{
    struct Case
    {
        const char *why;
        QString findstr;
        QString field;
        QString type;
        QString category;
        QString legalAid;
        QString emp;
        // Numbers of the cases expected, in any order.
        QStringList ids;
    };
    // Stands for "no filter" in the type, legal aid, category and lead columns of the table.
    const QString any = QStringLiteral("-1");
    const QString one = QStringLiteral("2024-民-001");
    const QString two = QStringLiteral("2024-刑-002");
    const QString three = QStringLiteral("2024-民-003");
    // Patterns match the whole field, so "001" finds nothing while "2024-民-00?" finds 001 and 003.
    // Where % and _ must be literal, the rows would answer more if they were wildcards: "*_*"
    // would find every number. The witness 李四 keeps case 3 out of the search by party name, and
    // "*8888*" meets the same contact by telephone. In the last row type, department and legal aid
    // leave cases 1 and 3, and the lead leaves case 1.
    const Case cases[] = {
        {"number with ? for one character", QStringLiteral("2024-民-00?"), QStringLiteral("id"), any, {}, any, {}, {one, three}},
        {"number with * inside", QStringLiteral("2024-*-002"), QStringLiteral("id"), any, {}, any, {}, {two}},
        {"number without wildcards matches whole", QStringLiteral("001"), QStringLiteral("id"), any, {}, any, {}, {}},
        {"empty text matches every viewable case", QString(), QStringLiteral("id"), any, {}, any, {}, {one, two, three}},
        {"case name in Chinese", QStringLiteral("*离婚*"), QStringLiteral("name"), any, {}, any, {}, {three}},
        {"cause", QStringLiteral("*纠纷*"), QStringLiteral("name"), any, {}, any, {}, {one, three}},
        {"basic facts", QStringLiteral("*未还*"), QStringLiteral("name"), any, {}, any, {}, {one}},
        {"% matched literally", QStringLiteral("*0%*"), QStringLiteral("name"), any, {}, any, {}, {two}},
        {"_ matched literally", QStringLiteral("*%_*"), QStringLiteral("name"), any, {}, any, {}, {two}},
        {"_ is no wildcard", QStringLiteral("*_*"), QStringLiteral("id"), any, {}, any, {}, {}},
        {"% is no wildcard", QStringLiteral("%"), QStringLiteral("id"), any, {}, any, {}, {}},
        {"backslash matched literally", QStringLiteral("*\\已结"), QStringLiteral("name"), any, {}, any, {}, {two}},
        {"party number", QStringLiteral("KH-0?"), QStringLiteral("dsrid"), any, {}, any, {}, {one, two}},
        {"opposing party's name", QStringLiteral("*李四*"), QStringLiteral("dsrname"), any, {}, any, {}, {one}},
        {"party's telephone", QStringLiteral("*8888*"), QStringLiteral("dsrtel"), any, {}, any, {}, {one}},
        {"party's e-mail, letter case ignored", QStringLiteral("*huanan.CN"), QStringLiteral("dsremail"), any, {}, any, {}, {one}},
        {"party's web address", QStringLiteral("www.*"), QStringLiteral("dsremail"), any, {}, any, {}, {one}},
        {"unknown field matches nothing", QStringLiteral("*"), QStringLiteral("remark"), any, {}, any, {}, {}},
        {"field spelled otherwise matches nothing", QStringLiteral("*"), QStringLiteral("ID"), any, {}, any, {}, {}},
        {"case type", QStringLiteral("*"), QStringLiteral("id"), QStringLiteral("2"), {}, any, {}, {two}},
        {"case type empty means any", QStringLiteral("*"), QStringLiteral("id"), QString(), {}, any, {}, {one, two, three}},
        {"department", QStringLiteral("*"), QStringLiteral("id"), any, kCatA, any, {}, {one, three}},
        {"department -1 means any", QStringLiteral("*"), QStringLiteral("id"), any, any, any, {},
         {one, two, three}},
        {"legal aid", QStringLiteral("*"), QStringLiteral("id"), any, {}, QStringLiteral("1"), {}, {two}},
        {"no legal aid", QStringLiteral("*"), QStringLiteral("id"), any, {}, QStringLiteral("0"), {}, {one, three}},
        {"legal aid empty means any", QStringLiteral("*"), QStringLiteral("id"), any, {}, QString(), {}, {one, two, three}},
        {"lead lawyer", QStringLiteral("*"), QStringLiteral("id"), any, {}, any, kColleague, {three}},
        {"lead lawyer -1 means any", QStringLiteral("*"), QStringLiteral("id"), any, {}, any, any,
         {one, two, three}},
        {"filters combine", QStringLiteral("*"), QStringLiteral("id"), QStringLiteral("1"), kCatA, QStringLiteral("0"),
         kViewer, {one}},
    };
    // The rows come sorted by the backend's collation: the sets are compared.
    for (const Case &c : cases) {
        // Passes no viewer, so every row of the table is asked as kViewer.
        QStringList found = column(find(c.findstr, c.field, c.type, c.category, c.legalAid, c.emp), QStringLiteral("case_id"));
        QStringList expected = c.ids;
        found.sort();
        expected.sort();
        // Comparing lists and not sets also catches a case answered twice: "KH-0?" matches two
        // parties of case 1, and the number 2024-民-001 must still come once.
        EXPECT_EQ(found, expected) << c.why;
    }
}

TEST_P(FirmDbCaseFindTest, CaseWithoutViewRightIsNotAnswered)
{
    // The stranger's own case matches "张三" and a party of the first case; the viewer sees only his.
    EXPECT_EQ(column(find(QStringLiteral("*张三*"), QStringLiteral("name")), QStringLiteral("case_id")),
              QStringList{QStringLiteral("2024-民-001")});
    // The contact 华南 is a party of cases 1 and 4; the viewer gets just the first.
    EXPECT_EQ(column(find(QStringLiteral("华南*"), QStringLiteral("dsrname")), QStringLiteral("case_id")),
              QStringList{QStringLiteral("2024-民-001")});
    // The same search asked by the stranger turns the answer round: case 4 is found and case 1 is
    // not, so the result follows the viewer and not the text.
    EXPECT_EQ(column(find(QStringLiteral("*张三*"), QStringLiteral("name"), QStringLiteral("-1"), {}, QStringLiteral("-1"),
                          {}, kStranger),
                     QStringLiteral("case_id")),
              QStringList{QStringLiteral("2024-民-004")});
    // An employee id that isn't in d_emp gets nothing, even for a pattern that matches every
    // number.
    EXPECT_TRUE(find(QStringLiteral("*"), QStringLiteral("id"), QStringLiteral("-1"), {}, QStringLiteral("-1"), {},
                     QStringLiteral("{CF000000-0000-0000-0000-0000000000EE}"))
                    .empty());
}

TEST_P(FirmDbCaseFindTest, ColumnsAreThoseOfTheCaseList)
{
    // The full number without wildcards answers exactly one row, whose values are checked below.
    const std::vector<Row> found = find(QStringLiteral("2024-民-001"), QStringLiteral("id"));
    // Called for its column names. The wide dates, the zeros for type and status and mycase set to
    // 1 make sure that the viewer's own cases give at least one row to read them from.
    const std::vector<Row> listed = rows(QStringLiteral("case.getcaselist"), {{QStringLiteral("empguid"), kViewer},
                                                                              {QStringLiteral("casetype"), QStringLiteral("0")},
                                                                              {QStringLiteral("casestatus"), QStringLiteral("0")},
                                                                              {QStringLiteral("fromdate"), QStringLiteral("1901-12-31")},
                                                                              {QStringLiteral("todate"), QStringLiteral("2999-12-31")},
                                                                              {QStringLiteral("mycase"), QStringLiteral("1")},
                                                                              {QStringLiteral("involvecase"), QStringLiteral("0")},
                                                                              {QStringLiteral("othercase"), QStringLiteral("0")},
                                                                              {QStringLiteral("casecategory"), QString()}});
    // Both checks must stop the test, as front() on an empty vector is undefined.
    ASSERT_EQ(found.size(), 1u);
    ASSERT_FALSE(listed.empty());
    // A column added to or dropped from one of the two functions makes this fail, so they have to
    // be changed together.
    EXPECT_EQ(columnsOf(found.front()), columnsOf(listed.front()));
    EXPECT_EQ(found.front().at(QStringLiteral("_guid_")), caseGuid(1));
    EXPECT_EQ(found.front().at(QStringLiteral("case_name")), QStringLiteral("张三诉李四合同纠纷"));
    // The lead's name comes from d_emp; the case row itself holds just the employee's id.
    EXPECT_EQ(found.front().at(QStringLiteral("charge_emp_name")), QStringLiteral("律师1"));
    // The unknown field answers the same columns, without rows: its header is the list's.
    QString xml;
    // Calls the engine directly, because here the success of the call counts as well as the rows:
    // an unknown field must not be an error. The object that items() returns lives until the end
    // of the full expression, so the pointer from get() holds during the call.
    ASSERT_TRUE(m_engine.SimpleGetDataItem(QStringLiteral("case.finditemlist"),
                                           items({{QStringLiteral("empguid"), kViewer},
                                                  {QStringLiteral("findstr"), QStringLiteral("*")},
                                                  {QStringLiteral("field"), QStringLiteral("nosuch")},
                                                  {QStringLiteral("type"), QString()},
                                                  {QStringLiteral("category"), QString()},
                                                  {QStringLiteral("legalaid"), QString()},
                                                  {QStringLiteral("emp"), QString()}})
                                               .get(),
                                           xml, false));
    EXPECT_TRUE(rowsOfXml(xml).empty());
}

// Every case list shows the legal department by its name, as the search does, not by its code; a
// department gone shows the code the case kept.
TEST_P(FirmDbCaseFindTest, EveryListShowsTheDepartmentByItsName)
{
    // Gives a name to the department of case 1. That of case 2 gets no entry, so it stands for a
    // department that is gone.
    execute(QStringLiteral("INSERT INTO s_l_case_category (_guid_, _code_, _name_) VALUES ($1, 'TSB', '涉外诉讼部')"), {kCatA});
    // Has no WHERE and so touches every case. Besides the code it sets the viewer as the approver,
    // which puts the cases into the approval list asked for below.
    execute(QStringLiteral("UPDATE d_case SET case_category = 'TSB', need_approval_emp_guid = $1, need_approval_flag = 1"),
            {kViewer});
    // Must follow the update above, which would otherwise overwrite XS with TSB.
    execute(QStringLiteral("UPDATE d_case SET case_category = 'XS' WHERE _guid_ = $1"), {caseGuid(2)});
    const QString firstDay = QStringLiteral("1901-12-31");
    const QString lastDay = QStringLiteral("2999-12-31");
    // The searches run while this array is being built, so all the updates have to stand before
    // it.
    const struct
    {
        const char *name;
        std::vector<Row> rows;
    } lists[] = {
        {"search", find(QStringLiteral("*"), QStringLiteral("id"))},
        {"case management",
         rows(QStringLiteral("case.getcaselist"), {{QStringLiteral("empguid"), kViewer},
                                                   {QStringLiteral("casetype"), QStringLiteral("0")},
                                                   {QStringLiteral("casestatus"), QStringLiteral("0")},
                                                   {QStringLiteral("fromdate"), firstDay},
                                                   {QStringLiteral("todate"), lastDay},
                                                   {QStringLiteral("mycase"), QStringLiteral("1")},
                                                   {QStringLiteral("involvecase"), QStringLiteral("1")},
                                                   {QStringLiteral("othercase"), QStringLiteral("1")},
                                                   {QStringLiteral("casecategory"), QString()}})},
        {"approval", rows(QStringLiteral("case.getcaselist_approval"), {{QStringLiteral("empguid"), kViewer},
                                                                       {QStringLiteral("apprstatus"), QStringLiteral("0")},
                                                                       {QStringLiteral("fromdate"), firstDay},
                                                                       {QStringLiteral("todate"), lastDay}})},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.name);
        // Department as shown, by the id of the case, so the order of a list and its other cases
        // don't matter.
        std::map<QString, QString> departments;
        for (const Row &row : list.rows)
            departments[row.at(QStringLiteral("_guid_"))] = row.at(QStringLiteral("case_category"));
        // For a case a list didn't answer, operator[] gives an empty text. The comparison then
        // fails, so this also checks that the list contains the case.
        EXPECT_EQ(departments[caseGuid(1)], QStringLiteral("涉外诉讼部"));
        // No entry matches the department of case 2, so the code kept on the case is shown instead
        // of a name.
        EXPECT_EQ(departments[caseGuid(2)], QStringLiteral("XS"));
    }
}

// A search matches a field only where the viewer holds the right that shows it: the name, cause and
// facts under "case.general.view", the parties' numbers, names, telephones and e-mail under
// "case.con.view"; the number under any view right, nothing without one. A search must not confirm
// what the case hides (the facts' "收购价三亿" found, "四亿" not).
TEST_P(FirmDbCaseFindTest, FieldsMatchOnlyUnderTheRightThatShowsThem)
{
    // Sharing entries name a user and not an employee. This row ties the user to the viewer, so
    // that entries for the user count when the search is asked with the employee's id.
    const QString user = QStringLiteral("{CF000000-0000-0000-0000-0000000000A1}");
    execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, emp_guid) VALUES ($1, 'viewer', $2)"), {user, kViewer});
    contact(QStringLiteral("{CF000000-0000-0000-0000-0000000000K5}"), QStringLiteral("KH-05"), QStringLiteral("华光控股"),
            QStringLiteral("13911112222"), QStringLiteral("boss@huaguang.cn"), {});
    // Led by the stranger and without the viewer among its people, so whatever the viewer finds of
    // it comes from the sharing entries alone.
    addCase(5, QStringLiteral("2024-民-005"), QStringLiteral("华光并购案"), QStringLiteral("股权转让"),
            QStringLiteral("收购价三亿元"), 1, kCatA, 0, kStranger);
    // Type 4 counts as a party, so the contact can be found by the party fields once the right is
    // there.
    party(5, QStringLiteral("{CF000000-0000-0000-0000-0000000000K5}"), QStringLiteral("华光控股"), 4);
    const QString five = caseGuid(5);
    // Sharing entries of the viewer's user on the stranger's case, by the node's path: the case node
    // grants every right below it unless an entry denies one.
    const auto share = [&](const QList<std::pair<QString, int>> &entries) {
        // The same case serves every round, so the entries of the round before have to go first;
        // otherwise rights would add up and a later round would find too much.
        execute(QStringLiteral("DELETE FROM d_access_res WHERE res_guid = $1"), {five});
        // The path is looked up to get the id of the right. A path that isn't in s_sys_res_func
        // inserts no row and raises no error, so a mistyped one would show as a missing right in
        // the checks below.
        for (const auto &[path, access] : entries)
            execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                                   "SELECT $1, 1, $2, _guid_, $3 FROM s_sys_res_func WHERE _type_ = 1 AND path_str = $4"),
                    {five, user, access, path});
    };
    // One set of sharing entries and what the viewer can then search by.
    struct Held
    {
        const char *name;
        // Pairs of a path and an access type, where 1 grants and 0 denies.
        QList<std::pair<QString, int>> entries;
        // Whether the name, cause and facts may match; contacts says the same for the party
        // fields.
        bool general;
        bool contacts;
    };
    // A path begins with that of the node above it: 0001 is the case node and 00010002 lies below
    // it. In the fifth row the node's grant gives the general right, while the denial on 00010002
    // takes the parties away. The second row grants a view right that opens neither group of
    // fields, so just the number can match.
    const Held helds[] = {
        {"no right", {}, false, false},
        {"case.ref.view only", {{QStringLiteral("00010006"), 1}}, false, false},
        {"case.general.view", {{QStringLiteral("00010001"), 1}}, true, false},
        {"case.con.view", {{QStringLiteral("00010002"), 1}}, false, true},
        {"the case node, case.con.view denied", {{QStringLiteral("0001"), 1}, {QStringLiteral("00010002"), 0}}, true, false},
        {"the case node, case.general.view denied", {{QStringLiteral("0001"), 1}, {QStringLiteral("00010001"), 0}}, false, true},
    };
    struct Search
    {
        QString findstr;
        QString field;
        char needs; // 'v' any view right, 'g' case.general.view, 'c' case.con.view, '-' never
    };
    // Each pattern but one fits a text of case 5. "*四亿*" fits none and must find nothing even with
    // the general right, which sets a true match apart from a right that would let any text
    // through.
    const Search searches[] = {
        {QStringLiteral("2024-民-005"), QStringLiteral("id"), 'v'},
        {QStringLiteral("*收购价三亿*"), QStringLiteral("name"), 'g'},
        {QStringLiteral("*四亿*"), QStringLiteral("name"), '-'},
        {QStringLiteral("华光并购*"), QStringLiteral("name"), 'g'},
        {QStringLiteral("股权转让"), QStringLiteral("name"), 'g'},
        {QStringLiteral("KH-05"), QStringLiteral("dsrid"), 'c'},
        {QStringLiteral("华光控*"), QStringLiteral("dsrname"), 'c'},
        {QStringLiteral("*13911112222*"), QStringLiteral("dsrtel"), 'c'},
        {QStringLiteral("*@huaguang.cn"), QStringLiteral("dsremail"), 'c'},
    };
    for (const Held &held : helds) {
        // Has to run before the searches, which read the entries as they stand in the table.
        share(held.entries);
        // Holds because every set with entries leaves at least one view right: even where one
        // right is denied, the case node still grants the others.
        const bool any = !held.entries.isEmpty();
        for (const Search &s : searches) {
            // For the set with case.con.view alone, 'v' and 'c' expect the case and 'g' and '-'
            // don't, so the number and the party fields find it and the facts don't.
            const bool expected = s.needs == 'v' ? any
                : s.needs == 'g'                 ? held.general
                : s.needs == 'c'                 ? held.contacts
                                                 : false;
            // Asks whether case 5 is among the answers and ignores the rest, since the viewer's
            // own cases may match too.
            const QStringList found = column(find(s.findstr, s.field), QStringLiteral("_guid_"));
            EXPECT_EQ(found.contains(five), expected) << held.name << " / " << s.field.toStdString() << " "
                                                      << s.findstr.toStdString();
        }
        // An empty search lists the case under any view right, whatever field is named.
        EXPECT_EQ(column(find({}, QStringLiteral("dsrtel")), QStringLiteral("_guid_")).contains(five), any) << held.name;
    }
}

// Runs each test above once on each backend; matching of patterns and letter case has to come out
// alike on both.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseFindTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
