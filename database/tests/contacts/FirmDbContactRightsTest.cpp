// SPDX-License-Identifier: GPL-3.0-or-later
// The rights on a contact on a seeded database of either backend: "pco.AccValidateRes" (type 2) and
// "con.getempcontactaccessright" for the people around a few contacts, the contact reads that follow
// the same rule, and the three membership checks.
#include "FirmDbFuncTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace firmdbtest;

namespace {

QString guid(char kind, int n)
{
    return QStringLiteral("{C0A7C700-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

const QString kTeamRole = guid('B', 1);
const QString kAllUsers = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
const QString kCase = guid('A', 1);

// The people: each an employee with a user of the same number, but "no user" without one; "lonely" is
// a user without an employee.
enum Person { Creator, Charge, UserShare, RoleShare, Denied, Colleague, NoUser, Lonely };
const char *const kPersonNames[] = {"creator", "charge", "user share", "role share",
                                    "denied",  "colleague", "no user", "lonely"};
QString emp(Person p)
{
    return p == Lonely ? QString() : guid('E', p + 1);
}
QString user(Person p)
{
    return guid('F', p + 1);
}

// The contacts: Own is private to its creator and employee in charge and shared by entries; S0..S7
// are shared to all with that content; All is private with an all-users entry for the linked
// persons; Edit is private with the general edit right shared to one user; NoOwner has neither
// creator nor employee in charge.
enum Contact { Own, S0, S1, S6, S7, All, Edit, NoOwner };
const char *const kContactNames[] = {"own", "s0", "s1", "s6", "s7", "all", "edit", "no owner"};
QString contact(Contact c)
{
    return guid('C', c + 1);
}

// The keys of the table, in its column order: the eleven of the card and the list, "con.share", a
// key no right names, and a key of the case rights.
const QStringList kKeys{
    QStringLiteral("con.info.view"),    QStringLiteral("con.INFO.edit"),   QStringLiteral("con.con.view"),
    QStringLiteral("con.con.edit"),     QStringLiteral("con.rem.view"),    QStringLiteral("con.rem.edit"),
    QStringLiteral("con.linkman.view"), QStringLiteral("con.linkman.add"), QStringLiteral("con.linkman.del"),
    QStringLiteral("con.chargeemp.edit"), QStringLiteral("con.del"),       QStringLiteral("con.share"),
    QStringLiteral("con.whatever"),     QStringLiteral("case.general.view")};

class FirmDbContactRightsTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_) VALUES ($1, '客户组')"), {kTeamRole});
        for (int p = Creator; p <= Lonely; ++p) {
            const auto person = static_cast<Person>(p);
            if (person != Lonely)
                execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, contact_guid) "
                                       "VALUES ($1, $2, $3, 3, $4)"),
                        {emp(person), QStringLiteral("K%1").arg(p), QString::fromUtf8(kPersonNames[p]),
                         guid('D', p + 1)});
            if (person == NoUser)
                continue;
            const bool team = person == RoleShare || person == Denied;
            execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                   "VALUES ($1, $2, $3, $4, $5)"),
                    {user(person), QStringLiteral("k%1").arg(p), QString::fromUtf8(kPersonNames[p]),
                     person == Lonely ? QVariant() : QVariant(emp(person)),
                     team ? kTeamRole : QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}")});
        }
        add(Own, emp(Creator), emp(Charge), 0, 7);
        add(S0, emp(Creator), {}, 1, 0);
        add(S1, emp(Creator), {}, 1, 1);
        add(S6, emp(Creator), {}, 1, 6);
        add(S7, emp(Creator), {}, 1, 7);
        add(All, emp(Creator), {}, 0, 7);
        add(Edit, emp(Creator), {}, 0, 7);
        add(NoOwner, {}, {}, 0, 7);
        share(Own, user(UserShare), {}, QStringLiteral("00020002"), 1); // contact information, view and edit
        share(Own, {}, kTeamRole, QStringLiteral("0002"), 1);           // everything for the role
        share(Own, user(Denied), {}, QStringLiteral("00020003"), 0);    // but the remark, for one member
        share(All, {}, kAllUsers, QStringLiteral("00020004"), 1);       // the linked persons for all users
        share(Edit, user(UserShare), {}, QStringLiteral("000200010001"), 1); // the general edit right alone
    }

    void add(Contact c, const QString &creator, const QString &charge, int level, int content)
    {
        const QString name = QString::fromLatin1(kContactNames[c]);
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, initials_name, "
                               "create_emp_guid, charge_emp_guid, share_level, share_content, company_flag, "
                               "tel_o, job_title, remark, gender) VALUES ($1, $2, $3, $3, $4, $5, $6, $7, 0, "
                               "'010-1', '经理', '老客户', 1)"),
                {contact(c), QStringLiteral("CR-%1").arg(int(c)), name,
                 creator.isEmpty() ? QVariant() : QVariant(creator), charge.isEmpty() ? QVariant() : QVariant(charge),
                 level, content});
    }

    void share(Contact c, const QString &userGuid, const QString &roleGuid, const QString &path, int accessType)
    {
        execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, role_guid, res_func_guid, "
                               "access_type) SELECT $1, 2, $2, $3, _guid_, $4 FROM s_sys_res_func WHERE path_str = $5"),
                {contact(c), userGuid.isEmpty() ? QVariant() : QVariant(userGuid),
                 roleGuid.isEmpty() ? QVariant() : QVariant(roleGuid), accessType, path});
    }

    // The rows of a call, or one row {"<failed>": error} when the engine refuses it.
    std::vector<Row> call(const QString &function, const Params &params)
    {
        QString xml;
        if (!m_engine.SimpleGetDataItem(function, items(params).get(), xml))
            return {{{QStringLiteral("<failed>"), m_engine.GetLastError()}}};
        return rowsOfXml(xml);
    }

    // The one answer row of the resource check; "<n rows>" in result_code for any other count.
    Row check(const QString &userGuid, const QString &contactGuid, const QString &key)
    {
        const auto rows = call(QStringLiteral("pco.AccValidateRes"),
                               {{QStringLiteral("userguid"), userGuid}, {QStringLiteral("resguid"), contactGuid},
                                {QStringLiteral("uid"), key}, {QStringLiteral("restype"), QStringLiteral("2")}});
        if (rows.size() != 1)
            return {{QStringLiteral("result_code"), QStringLiteral("<%1 rows>").arg(rows.size())}};
        return rows.front();
    }

    // One character per key of kKeys: 1 granted, 0 refused, ? anything else.
    QString rightsOf(Person p, const QString &contactGuid)
    {
        QString out;
        for (const QString &key : kKeys) {
            const QString code = check(user(p), contactGuid, key)[QStringLiteral("result_code")];
            out += code == u"0" ? u'1' : code == u"1" ? u'0' : u'?';
        }
        return out;
    }

    QString accessRight(const QString &empGuid, const QString &contactGuid)
    {
        const auto rows = call(QStringLiteral("con.getempcontactaccessright"),
                               {{QStringLiteral("empguid"), empGuid}, {QStringLiteral("contactguid"), contactGuid}});
        return rows.size() == 1 ? rows.front().at(QStringLiteral("access_right")) : QStringLiteral("<rows>");
    }

    static QString valueOf(const Row &row, const char *column)
    {
        const auto it = row.find(QString::fromLatin1(column));
        return it == row.end() ? QStringLiteral("<none>") : it->second;
    }
};

struct RightsRow
{
    Person person;
    Contact contact;
    const char *rights; // one character per key of kKeys
    const char *accessRight;
};

} // namespace

TEST_P(FirmDbContactRightsTest, RightsOfEachPersonFollowTheOneRule)
{
    // clang-format off
    const RightsRow table[] = {
        //                          iv ie cv ce rv re lv la ld ch del sh unknown case
        {Creator,   Own,     "11111111111100", "2"},
        {Charge,    Own,     "11111111111100", "2"},
        {UserShare, Own,     "00110000000000", "2"},
        {RoleShare, Own,     "11111111111100", "2"},
        {Denied,    Own,     "11110011111100", "2"},
        {Colleague, Own,     "00000000000000", "0"},
        {Colleague, S0,      "10000000000000", "1"},
        {Colleague, S1,      "10100010000000", "1"},
        {Colleague, S6,      "10001000000000", "1"},
        {Colleague, S7,      "10101010000000", "1"},
        {Denied,    S7,      "10101010000000", "1"},
        {Creator,   S0,      "11111111111100", "2"},
        {Colleague, All,     "00000011100000", "2"},
        {UserShare, Edit,    "11000000000000", "2"},
        {Colleague, Edit,    "00000000000000", "0"},
        {Colleague, NoOwner, "00000000000000", "0"},
        {Lonely,    NoOwner, "00000000000000", "<none>"},
        {Lonely,    S6,      "10001000000000", "<none>"},
    };
    // clang-format on
    for (const RightsRow &row : table) {
        SCOPED_TRACE(std::string(kPersonNames[row.person]) + " on " + kContactNames[row.contact]);
        const QString rights = rightsOf(row.person, contact(row.contact));
        EXPECT_EQ(rights, QString::fromLatin1(row.rights));
        if (row.person == Lonely)
            continue;
        const QString level = accessRight(emp(row.person), contact(row.contact));
        EXPECT_EQ(level, QString::fromLatin1(row.accessRight));
        // The level agrees with the resource check: a right that opens the card for editing gives 2,
        // a view right 1.
        const auto holds = [&](const char *key) {
            return rights.at(kKeys.indexOf(QString::fromLatin1(key))) == u'1';
        };
        const bool edit = holds("con.INFO.edit") || holds("con.con.edit") || holds("con.rem.edit") ||
                          holds("con.linkman.add");
        const bool view = holds("con.info.view") || holds("con.con.view") || holds("con.rem.view") ||
                          holds("con.linkman.view");
        EXPECT_EQ(level, edit ? QStringLiteral("2") : view ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // An employee without a user holds what is shared to all, but no sharing entry reaches it.
    EXPECT_EQ(accessRight(emp(NoUser), contact(S1)), QStringLiteral("1"));
    EXPECT_EQ(accessRight(emp(NoUser), contact(All)), QStringLiteral("0"));
    // The empty employee owns nothing, not even a contact without creator or employee in charge, and
    // holds what is shared to all.
    EXPECT_EQ(accessRight(QString(), contact(NoOwner)), QStringLiteral("0"));
    EXPECT_EQ(accessRight(QString(), contact(S0)), QStringLiteral("1"));
    // An employee's GUID in lower case is the same employee.
    EXPECT_EQ(accessRight(emp(Charge).toLower(), contact(Own)), QStringLiteral("2"));
    EXPECT_EQ(accessRight(emp(Creator), guid('C', 99)), QStringLiteral("0"));
}

TEST_P(FirmDbContactRightsTest, ResourceCheckAnswersOneRowWithTheReason)
{
    struct Case
    {
        const char *name;
        QString user;
        QString contactGuid;
        QString key;
        const char *code;
        const char *reason;
    };
    const Case cases[] = {
        {"granted, key in upper case", user(Creator), contact(Own), QStringLiteral("CON.DEL"), "0", ""},
        {"granted, contact in lower case", user(Colleague), contact(S1).toLower(), QStringLiteral("con.con.view"), "0",
         ""},
        {"refused", user(Colleague), contact(Own), QStringLiteral("con.info.view"), "1", "您没有该联系人的此项权限。"},
        {"unnamed key, even for the creator", user(Creator), contact(Own), QStringLiteral("con.whatever"), "1",
         "您没有该联系人的此项权限。"},
        {"empty key", user(Creator), contact(Own), QString(), "1", "您没有该联系人的此项权限。"},
        {"unknown contact", user(Creator), guid('C', 99), QStringLiteral("con.info.view"), "1", "该联系人不存在。"},
        {"empty contact", user(Creator), QString(), QStringLiteral("con.info.view"), "1", "该联系人不存在。"},
        {"a contact like a quote", user(Creator), QStringLiteral("x' OR '1'='1"), QStringLiteral("con.info.view"), "1",
         "该联系人不存在。"},
        {"unknown user", guid('F', 99), contact(S7), QStringLiteral("con.info.view"), "1", "当前用户无效或已被停用。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Row row = check(c.user, c.contactGuid, c.key);
        EXPECT_EQ(valueOf(row, "result_code"), QString::fromLatin1(c.code));
        EXPECT_EQ(valueOf(row, "result_str"), QString::fromUtf8(c.reason));
    }
}

TEST_P(FirmDbContactRightsTest, ContactReadsShowJustTheOpenedGroups)
{
    struct Case
    {
        QString viewer;
        Contact contact;
        const char *seen; // contact_id|display_name|share_level|tel_o|job_title|remark|gender
    };
    // clang-format off
    const Case cases[] = {
        {emp(Creator),   Own, "CR-0|own|0|010-1|经理|老客户|1"},
        {emp(Colleague), Own, "CR-0|own|||||"},
        {emp(UserShare), Own, "CR-0|own||010-1|||0"},
        {emp(Denied),    Own, "CR-0|own|0|010-1|经理||1"},
        {emp(Colleague), S0,  "CR-1|s0|1||||0"},
        {emp(Colleague), S1,  "CR-2|s1|1|010-1|||0"},
        {emp(Colleague), S6,  "CR-3|s6|1||经理|老客户|1"},
        {emp(Colleague), S7,  "CR-4|s7|1|010-1|经理|老客户|1"},
        {emp(UserShare), Edit, "CR-6|edit|0||经理||1"},
        {QString(),      S7,  "CR-4|s7|1|010-1|经理|老客户|1"},
        {QString(),      NoOwner, "CR-7|no owner|||||"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(kContactNames[c.contact] + (" for " + c.viewer.toStdString()));
        const auto rows = call(QStringLiteral("con.getcontactitem"),
                               {{QStringLiteral("guid"), contact(c.contact)}, {QStringLiteral("empguid"), c.viewer}});
        ASSERT_EQ(rows.size(), 1u);
        const Row &row = rows.front();
        QStringList seen;
        for (const char *column : {"contact_id", "display_name", "share_level", "tel_o", "job_title", "remark"})
            seen << valueOf(row, column);
        // A closed personal group reads gender 0; every contact here is stored with 1.
        seen << valueOf(row, "gender");
        EXPECT_EQ(seen.join(u'|'), QString::fromUtf8(c.seen));
    }
}

TEST_P(FirmDbContactRightsTest, SearchesFindWhatTheOpenedGroupsShow)
{
    const auto found = [this](Person p, const QString &name, const QString &tel) {
        const auto rows = call(QStringLiteral("con.findcontactlistbyname"),
                               {{QStringLiteral("empguid"), emp(p)}, {QStringLiteral("findid"), QString()},
                                {QStringLiteral("findname"), name}, {QStringLiteral("findtel"), tel},
                                {QStringLiteral("findaddress"), QString()}, {QStringLiteral("findemail"), QString()},
                                {QStringLiteral("findpersonal"), QString()}, {QStringLiteral("findremark"), QString()},
                                {QStringLiteral("inccompany"), QStringLiteral("1")},
                                {QStringLiteral("incperson"), QStringLiteral("1")},
                                {QStringLiteral("contacttype"), QStringLiteral("-1")},
                                {QStringLiteral("customer"), QStringLiteral("-1")}, {QStringLiteral("emp"), QString()}});
        std::set<QString> names;
        // The seeded firm and administrator are shared to all too; only this test's contacts count.
        for (const Row &row : rows)
            if (valueOf(row, "contact_id").startsWith(QStringLiteral("CR-")))
                names.insert(valueOf(row, "display_name") + u':' + valueOf(row, "tel_o"));
        return names;
    };
    const std::set<QString> colleague{QStringLiteral("all:"), QStringLiteral("s0:"), QStringLiteral("s1:010-1"),
                                      QStringLiteral("s6:"), QStringLiteral("s7:010-1")};
    EXPECT_EQ(found(Colleague, QStringLiteral("*"), QString()), colleague);
    // The telephone is searched only where it is shown.
    const std::set<QString> byTel{QStringLiteral("s1:010-1"), QStringLiteral("s7:010-1")};
    EXPECT_EQ(found(Colleague, QString(), QStringLiteral("010*")), byTel);
    std::set<QString> userShare = colleague;
    userShare.insert({QStringLiteral("own:010-1"), QStringLiteral("edit:")});
    EXPECT_EQ(found(UserShare, QStringLiteral("*"), QString()), userShare);
}

TEST_P(FirmDbContactRightsTest, MembershipChecksAnswerOneRowEach)
{
    execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status) VALUES ($1, '2026-0001', "
                           "'合同纠纷', 30)"),
            {kCase});
    const auto name = [this](Contact c, int type) {
        execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) VALUES ($1, $2, $3)"),
                {kCase, contact(c), type});
    };
    name(S0, 4);  // client
    name(S1, 44); // opposing party
    name(S6, 6);  // our witness
    struct Case
    {
        const char *function;
        QString contactGuid;
        const char *column;
        QString expected;
    };
    const QString empContact = guid('D', Charge + 1);
    const Case cases[] = {
        {"con.chkcontactisempcontact", empContact, "emp_guid", emp(Charge)},
        {"con.chkcontactisempcontact", empContact.toLower(), "emp_guid", emp(Charge)},
        {"con.chkcontactisempcontact", contact(S0), "emp_guid", QString()},
        {"con.chkcontactiscustomer", contact(S0), "case_guid", kCase},
        {"con.chkcontactiscustomer", contact(S1), "case_guid", QString()},
        {"con.chkcontactiscasecontact", contact(S0), "case_guid", kCase},
        {"con.chkcontactiscasecontact", contact(S1), "case_guid", kCase},
        {"con.chkcontactiscasecontact", contact(S6), "case_guid", QString()},
        {"con.chkcontactiscasecontact", guid('C', 99), "case_guid", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.contactGuid.toStdString());
        const auto rows = call(QString::fromLatin1(c.function), {{QStringLiteral("guid"), c.contactGuid}});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(valueOf(rows.front(), c.column), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbContactRightsTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
