// SPDX-License-Identifier: GPL-3.0-or-later
// The rights on a case on a seeded database of either backend: "pco.AccValidateRes",
// "case.getempcaseaccessright" and "case.candelete" for the people around two cases, filed or not, and
// the billable-hour reads that follow the same rule.
#include "FirmDbFuncTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace firmdbtest;

namespace {

// Builds a fixed guid whose last group is the kind letter and the number padded with zeros to
// eleven digits: guid('A', 1) ends in A00000000001. The letter must be a hex digit for the text to
// stay a well-formed guid, and a number of more than eleven digits would widen the group, since
// the width is only a minimum.
QString guid(char kind, int n)
{
    return QStringLiteral("{CA5E7000-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

const QString kCaseA = guid('A', 1);
const QString kCaseB = guid('A', 2);
// SetUp adds no case under this guid, so the tests can use it for a well-formed guid that finds
// nothing.
const QString kNoCase = guid('A', 9);
const QString kTeamRole = guid('B', 1);
// Stands where a role guid goes in a share. The expected rights on case B show it reaching users
// whose own role is another one.
const QString kAllUsers = QStringLiteral("{00000000-0000-0000-0000-000000000002}");

// The people: each an employee with a user of the same number, but the assistant without one.
enum Person { Lead, Creator, Assist, UserShare, RoleShare, Denied, Stranger, OtherLead, NoUser };
// Indexed by Person, so the order must match the enum. The same texts are stored as employee and
// user names, and the hour-charge test expects "assist" back as emp_name.
const char *const kPersonNames[] = {"lead",      "creator",  "assist",    "user share", "role share",
                                    "denied",    "stranger", "other lead", "no user"};
// The enum starts at 0 and the guids at 1, so Lead is number 1 of kind E.
QString emp(Person p)
{
    return guid('E', p + 1);
}
// Same number as the employee, under kind F. For NoUser this still gives a well-formed guid, but
// no s_user row carries it, which makes it an unknown user for the checks.
QString user(Person p)
{
    return guid('F', p + 1);
}

// The keys of the table, in its column order.
const QStringList kKeys{
    QStringLiteral("case.general.view"), QStringLiteral("case.General.edit"), QStringLiteral("case.con.view"),
    QStringLiteral("case.con.add"),      QStringLiteral("case.task.view"),    QStringLiteral("case.doc.view"),
    QStringLiteral("case.doc.opt"),      QStringLiteral("case.trans.view"),   QStringLiteral("case.ref.view"),
    QStringLiteral("case.progress.view"), QStringLiteral("case.del"),         QStringLiteral("case.share"),
    QStringLiteral("case.unknown.key")};

// Seeds two cases and nine people who reach them by different ways: leading, creating, being
// named, a personal share, a role share, a denial or nothing at all. The helpers turn the answers
// of the engine into short strings that the tests compare with tables. The tests change rows of
// their own seed, such as the case status or a user's obsolete flag, and rely on SetUp having run
// before.
class FirmDbCaseRightsTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        // Leaves SetUp at once when the base could not prepare the database, so no insert runs
        // against an engine that is not ready.
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_) VALUES ($1, '诉讼组')"), {kTeamRole});
        // Runs from Lead to NoUser inclusive, so a new person belongs before NoUser in the enum,
        // with a name at the same place in kPersonNames.
        for (int p = Lead; p <= NoUser; ++p) {
            const auto person = static_cast<Person>(p);
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {emp(person), QStringLiteral("R%1").arg(p), QString::fromUtf8(kPersonNames[p])});
            // The employee row is already written at this point; skipping only the user is what
            // makes this person an employee without a login.
            if (person == NoUser)
                continue;
            // Denied shares the role of RoleShare on purpose of the table: the role's grant of
            // case.general.edit on case A reaches both, and only the personal denial makes their
            // results differ.
            const bool team = person == RoleShare || person == Denied;
            execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                   "VALUES ($1, $2, $3, $4, $5)"),
                    {user(person), QStringLiteral("r%1").arg(p), QString::fromUtf8(kPersonNames[p]), emp(person),
                     team ? kTeamRole : QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}")});
        }
        // Case A has a lead and a creator who are different people, so each way to full rights is
        // tested by itself. On case B one person is both.
        addCase(kCaseA, QStringLiteral("2026-0001"), emp(Lead), emp(Creator));
        addCase(kCaseB, QStringLiteral("2026-0002"), emp(OtherLead), emp(OtherLead));
        // Named on case A: the assisting lawyer, the assistant without a user; the stranger is named as a
        // client, which gives no right.
        named(kCaseA, emp(Assist), 2);
        named(kCaseA, emp(NoUser), 3);
        named(kCaseA, emp(Stranger), 4);
        // A share covers its path and the paths that begin with it. 00010004 therefore gives
        // UserShare both case.doc.view and case.doc.opt, and the denial of 00010001 further down
        // also takes away 000100010001, the edit right that the role grants.
        share(kCaseA, user(UserShare), {}, QStringLiteral("00010004"), 1); // the documents and all below
        share(kCaseA, user(UserShare), {}, QStringLiteral("00010008"), 1); // case.del
        share(kCaseA, {}, kTeamRole, QStringLiteral("000100010001"), 1);   // case.general.edit for the role
        share(kCaseA, user(Denied), {}, QStringLiteral("00010001"), 0);    // general data denied
        share(kCaseB, {}, kAllUsers, QStringLiteral("00010002"), 1);       // contacts for all users
        share(kCaseB, user(Denied), {}, QStringLiteral("0001"), 0);        // everything denied
    }

    // Status 30 is a case that is not filed; the test of the filed case moves it to 50 and then to
    // 60.
    void addCase(const QString &caseGuid, const QString &id, const QString &lead, const QString &creator)
    {
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                               "create_emp_guid) VALUES ($1, $2, '合同纠纷', 30, $3, $4)"),
                {caseGuid, id, lead, creator});
    }

    // The type decides whether being named gives a right: in the seed 2 and 3 do and 4 does not.
    void named(const QString &caseGuid, const QString &empGuid, qint32 type)
    {
        execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) VALUES ($1, $2, $3)"),
                {caseGuid, empGuid, type});
    }

    // Writes one grant (access type 1) or denial (0) on a case, for a user or for a role; an empty
    // guid leaves that side null.
    void share(const QString &caseGuid, const QString &userGuid, const QString &roleGuid, const QString &path,
               qint32 accessType)
    {
        // The function is looked up by its path, so the seed needs no guids of functions. A path
        // without a row in s_sys_res_func makes the SELECT empty and inserts no share.
        execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, role_guid, res_func_guid, "
                               "access_type) SELECT $1, 1, $2, $3, _guid_, $4 FROM s_sys_res_func WHERE path_str = $5"),
                {caseGuid, userGuid.isEmpty() ? QVariant() : QVariant(userGuid),
                 roleGuid.isEmpty() ? QVariant() : QVariant(roleGuid), accessType, path});
    }

    // The rows of a call, or one row {"<failed>": error} when the engine refuses it.
    std::vector<Row> call(const QString &function, const Params &params)
    {
        QString xml;
        // The object that items() returns lives until the end of the whole condition, which keeps
        // the pointer from get() valid during the call. This body uses the items() of the base
        // fixture even when a derived class declares another function of that name.
        if (!m_engine.SimpleGetDataItem(function, items(params).get(), xml))
            return {{{QStringLiteral("<failed>"), m_engine.GetLastError()}}};
        return rowsOfXml(xml);
    }

    // The one answer row of the resource check; "<n rows>" in result_code for any other count.
    Row check(const QString &userGuid, const QString &caseGuid, const QString &key,
              const QString &typeName = QStringLiteral("ResType"), const QString &type = QStringLiteral("1"))
    {
        // The name of the type parameter is an argument too, so that a test can send it in another
        // spelling.
        const auto rows = call(QStringLiteral("pco.AccValidateRes"), {{QStringLiteral("userguid"), userGuid},
                                                                      {QStringLiteral("resguid"), caseGuid},
                                                                      {QStringLiteral("uid"), key},
                                                                      {typeName, type}});
        // A wrong number of rows becomes a code that equals neither "0" nor "1", so it shows up as
        // a failed comparison and front() is not reached on an empty vector.
        if (rows.size() != 1)
            return {{QStringLiteral("result_code"), QStringLiteral("<%1 rows>").arg(rows.size())}};
        return rows.front();
    }

    // One character per key of kKeys: 1 granted, 0 refused, ? anything else.
    QString rightsOf(Person p, const QString &caseGuid, const QString &typeName)
    {
        QString out;
        for (const QString &key : kKeys) {
            // operator[] yields an empty string when the row has no result_code, as with a call
            // the engine refused, and that ends as '?' in the result.
            const QString code = check(user(p), caseGuid, key, typeName)[QStringLiteral("result_code")];
            // The code is a result and not a flag: "0" means granted and "1" refused, so the
            // digits swap here.
            out += code == u"0" ? u'1' : code == u"1" ? u'0' : u'?';
        }
        return out;
    }

    // Asks by employee, not by user, which is why it can also answer for NoUser. The result is "2"
    // for edit, "1" for view and "0" for none; "<rows>" matches none of these.
    QString accessRight(Person p, const QString &caseGuid)
    {
        const auto rows = call(QStringLiteral("case.getempcaseaccessright"),
                               {{QStringLiteral("caseguid"), caseGuid}, {QStringLiteral("empguid"), emp(p)}});
        return rows.size() == 1 ? rows.front().at(QStringLiteral("access_right")) : QStringLiteral("<rows>");
    }
};

// One expected result of the rights table. The guid is held by reference, so it must name one of
// the constants above and not a temporary.
struct RightsRow
{
    Person person;
    const QString &caseGuid;
    const char *rights; // one character per key of kKeys
    const char *accessRight;
};

} // namespace

// Compares every listed person and case with the seed's rule, then checks that the access right
// can be derived from the same key string. Lead on case B holds only the two contact keys from the
// share for all users, "0011000000000", and so has access right 1. Denied gets nothing there,
// since the personal denial of 0001 outweighs that share.
TEST_P(FirmDbCaseRightsTest, RightsOfEachPersonFollowTheOneRule)
{
    // clang-format off
    const RightsRow table[] = {
        //                       gv ge cv ca tv dv do tr rv pv del sh unknown
        {Lead,      kCaseA,     "1111111111110", "2"},
        {Creator,   kCaseA,     "1111111111110", "2"},
        {Assist,    kCaseA,     "1010110111000", "1"},
        {UserShare, kCaseA,     "0000011000100", "1"},
        {RoleShare, kCaseA,     "0100000000000", "2"},
        {Denied,    kCaseA,     "0000000000000", "0"},
        {Stranger,  kCaseA,     "0000000000000", "0"},
        {Lead,      kCaseB,     "0011000000000", "1"},
        {OtherLead, kCaseB,     "1111111111110", "2"},
        {RoleShare, kCaseB,     "0011000000000", "1"},
        {Denied,    kCaseB,     "0000000000000", "0"},
        {Stranger,  kCaseB,     "0011000000000", "1"},
        {Lead,      kNoCase,    "0000000000000", "0"},
    };
    // clang-format on
    for (const RightsRow &row : table) {
        // Names the person and the case in each failure message, as all rows share the same
        // expectations.
        SCOPED_TRACE(std::string(kPersonNames[row.person]) + " on " + row.caseGuid.toStdString());
        const QString rights = rightsOf(row.person, row.caseGuid, QStringLiteral("ResType"));
        EXPECT_EQ(rights, QString::fromLatin1(row.rights));
        // The engine takes the parameter's name in any case.
        EXPECT_EQ(rightsOf(row.person, row.caseGuid, QStringLiteral("restype")), rights);
        EXPECT_EQ(accessRight(row.person, row.caseGuid), QString::fromLatin1(row.accessRight));
        // The access right agrees with the resource check: edit gives 2, any view right 1.
        const bool edit = rights.at(kKeys.indexOf(QStringLiteral("case.General.edit"))) == u'1';
        // One granted key that ends in ".view" is enough. UserShare on case A holds case.doc.view
        // alone among them and gets 1.
        bool view = false;
        for (qsizetype i = 0; i < kKeys.size(); ++i)
            view = view || (kKeys.at(i).endsWith(QStringLiteral(".view")) && rights.at(i) == u'1');
        // Edit is asked first because it counts even without a view right: RoleShare on case A
        // holds only case.General.edit and still gets 2.
        EXPECT_EQ(accessRight(row.person, row.caseGuid), edit ? QStringLiteral("2") : view ? QStringLiteral("1")
                                                                                          : QStringLiteral("0"));
    }
    // An employee named on the case without a user holds the view rights all the same.
    EXPECT_EQ(accessRight(NoUser, kCaseA), QStringLiteral("1"));
    // The share for all users on case B does not reach an employee who has no user, while
    // Stranger, who has one, gets 1 there.
    EXPECT_EQ(accessRight(NoUser, kCaseB), QStringLiteral("0"));
}

// Checks the code together with the text shown to the user, and that each kind of refusal has its
// own reason: no right, no such case, no valid user, or a resource type that is not supported.
TEST_P(FirmDbCaseRightsTest, ResourceCheckAnswersOneRowWithTheReason)
{
    struct Case
    {
        const char *name;
        QString user;
        QString caseGuid;
        QString key;
        QString type;
        const char *code;
        const char *reason;
    };
    // Leading a case does not turn an unknown or empty key into a grant. Texts with quotes are
    // handled as plain values: as a key one finds no right, as a case guid it finds no case.
    const Case cases[] = {
        {"granted, key in upper case", user(Lead), kCaseA, QStringLiteral("CASE.DEL"), QStringLiteral("1"), "0", ""},
        {"no right", user(Assist), kCaseA, QStringLiteral("case.del"), QStringLiteral("1"), "1",
         "您没有该卷宗的此项权限。"},
        {"unknown key without a view right", user(RoleShare), kCaseA, QStringLiteral("case.whatever"),
         QStringLiteral("1"), "1", "您没有该卷宗的此项权限。"},
        {"unknown case", user(Lead), kNoCase, QStringLiteral("case.general.view"), QStringLiteral("1"), "1",
         "该卷宗不存在。"},
        {"unknown user", guid('F', 99), kCaseA, QStringLiteral("case.general.view"), QStringLiteral("1"), "1",
         "当前用户无效或已被停用。"},
        {"another resource type", user(Lead), kCaseA, QStringLiteral("case.general.view"), QStringLiteral("3"), "1",
         "不支持的资源类型。"},
        {"a key like a quote", user(Lead), kCaseA, QStringLiteral("x' OR '1'='1"), QStringLiteral("1"), "1",
         "您没有该卷宗的此项权限。"},
        {"unknown key on the case the user leads", user(Lead), kCaseA, QStringLiteral("case.whatever"),
         QStringLiteral("1"), "1", "您没有该卷宗的此项权限。"},
        {"empty key on the case the user leads", user(Lead), kCaseA, QString(), QStringLiteral("1"), "1",
         "您没有该卷宗的此项权限。"},
        {"a case like a quote", user(Stranger), QStringLiteral("x' OR '1'='1"), QStringLiteral("case.general.view"),
         QStringLiteral("1"), "1", "该卷宗不存在。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Row row = check(c.user, c.caseGuid, c.key, QStringLiteral("ResType"), c.type);
        EXPECT_EQ(row.at(QStringLiteral("result_code")), QString::fromLatin1(c.code));
        EXPECT_EQ(row.count(QStringLiteral("result_str")) ? row.at(QStringLiteral("result_str")) : QStringLiteral("<none>"),
                  QString::fromUtf8(c.reason));
    }
    // A user who was switched off holds nothing, not even on the case the user leads.
    execute(QStringLiteral("UPDATE s_user SET obsolete_flag = 1 WHERE _guid_ = $1"), {user(Lead)});
    // The same check granted the right to this user before the flag was set, so the refusal comes
    // from the flag alone.
    const Row off = check(user(Lead), kCaseA, QStringLiteral("case.general.view"));
    EXPECT_EQ(off.at(QStringLiteral("result_code")), QStringLiteral("1"));
    EXPECT_EQ(off.at(QStringLiteral("result_str")), QStringLiteral("当前用户无效或已被停用。"));
}

// The case window's open asks its seven rights in one call: each row answers as the key's own check.
TEST_P(FirmDbCaseRightsTest, OpenRightsInOneCallAnswerAsEachRightAlone)
{
    // The answers are looked up below by exactly these spellings, so each row must return its key
    // as written here, with a lower-case "general" in the edit key.
    const QStringList openKeys{QStringLiteral("case.general.view"), QStringLiteral("case.con.view"),
                               QStringLiteral("case.task.view"),    QStringLiteral("case.doc.view"),
                               QStringLiteral("case.trans.view"),   QStringLiteral("case.ref.view"),
                               QStringLiteral("case.general.edit")};
    // A switched-off user as well as an unknown one.
    execute(QStringLiteral("UPDATE s_user SET obsolete_flag = 1 WHERE _guid_ = $1"), {user(OtherLead)});
    // The list holds OtherLead, just switched off, NoUser, whose guid has no user row, and a text
    // that is no guid, so the refusals for an invalid user are compared as well as those for a
    // missing right.
    const QStringList users{user(Lead),     user(Creator),  user(Assist),    user(UserShare), user(RoleShare),
                            user(Denied),   user(Stranger), user(OtherLead), user(NoUser),    QStringLiteral("x' OR '1'='1")};
    const QStringList cases{kCaseA, kCaseB, kNoCase, QStringLiteral("x' OR '1'='1")};
    // Guards against an empty agreement: if both calls refused everything, each comparison below
    // would still pass. Lead and Creator hold all seven keys on case A, which already makes 14
    // grants.
    int granted = 0;
    for (const QString &userGuid : users) {
        for (const QString &caseGuid : cases) {
            SCOPED_TRACE(userGuid.toStdString() + " on " + caseGuid.toStdString());
            const auto rows = call(QStringLiteral("case.getcaseopenrights"),
                                   {{QStringLiteral("userguid"), userGuid}, {QStringLiteral("guid"), caseGuid}});
            // A row without res_uid is filed under the empty key and a repeated key overwrites the
            // earlier row. Either leaves one of the seven keys missing, as the number of rows must
            // also be seven.
            std::map<QString, Row> byKey;
            for (const Row &row : rows)
                byKey[row.count(QStringLiteral("res_uid")) ? row.at(QStringLiteral("res_uid")) : QString()] = row;
            ASSERT_EQ(rows.size(), std::size_t(openKeys.size()));
            for (const QString &key : openKeys) {
                SCOPED_TRACE(key.toStdString());
                // Must come before byKey[key], which would insert an empty row for a missing key.
                ASSERT_EQ(byKey.count(key), 1u);
                const Row alone = check(userGuid, caseGuid, key);
                EXPECT_EQ(byKey[key].at(QStringLiteral("result_code")), alone.at(QStringLiteral("result_code")));
                EXPECT_EQ(byKey[key].at(QStringLiteral("result_str")), alone.at(QStringLiteral("result_str")));
                // Adds 1 for a grant and 0 for a refusal.
                granted += alone.at(QStringLiteral("result_code")) == u"0";
            }
        }
    }
    // The table holds grants and refusals alike.
    EXPECT_GT(granted, 10);
}

// The deletion is asked by employee and the resource check by user, so the pair also shows that
// both ways lead to the same person's rights.
TEST_P(FirmDbCaseRightsTest, CaseCanBeDeletedExactlyWithTheDeleteRight)
{
    struct Case
    {
        Person person;
        QString caseGuid;
        const char *code;
        const char *reason;
    };
    // UserShare may delete through the personal share of that one right, while RoleShare may not,
    // although that role can edit the general data. Lead may delete case A but not case B, which
    // someone else leads.
    const Case cases[] = {
        {Lead, kCaseA, "0", ""},
        {Creator, kCaseA, "0", ""},
        {UserShare, kCaseA, "0", ""},
        {Assist, kCaseA, "1", "您没有删除该卷宗的权限。"},
        {RoleShare, kCaseA, "1", "您没有删除该卷宗的权限。"},
        {Stranger, kCaseA, "1", "您没有删除该卷宗的权限。"},
        {Lead, kCaseB, "1", "您没有删除该卷宗的权限。"},
        {Lead, kNoCase, "1", "该卷宗不存在。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(kPersonNames[c.person]) + " on " + c.caseGuid.toStdString());
        const auto rows = call(QStringLiteral("case.candelete"),
                               {{QStringLiteral("guid"), c.caseGuid}, {QStringLiteral("empguid"), emp(c.person)}});
        // Stops the test here on any other count, as front() on an empty vector is undefined.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front().at(QStringLiteral("result_code")), QString::fromLatin1(c.code));
        EXPECT_EQ(rows.front().at(QStringLiteral("result_str")), QString::fromUtf8(c.reason));
        // The same answer as the resource check on the user's "case.del".
        EXPECT_EQ(check(user(c.person), c.caseGuid, QStringLiteral("case.del"))[QStringLiteral("result_code")],
                  QString::fromLatin1(c.code));
    }
}

// A filed case gives the view keys only, to everyone who held them, until it is restored; who may read
// it is told why the others are refused, in the resource check, the window's open and the deletion.
TEST_P(FirmDbCaseRightsTest, FiledCaseGivesTheViewRightsOnlyUntilRestored)
{
    const QString filed = QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。");
    const QString noRight = QStringLiteral("您没有该卷宗的此项权限。");
    // Only the status changes; the shares and the named people stay, so every difference from the
    // first table comes from the filing.
    execute(QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kCaseA});
    // The expected state of one person on the filed case. In deleteReason the word "filed" stands
    // for the long text in the variable of that name; any other value is the reason itself.
    struct FiledRow
    {
        Person person;
        const char *rights; // one character per key of kKeys
        const char *accessRight;
        const char *deleteReason;
    };
    // clang-format off
    const FiledRow table[] = {
        //                gv ge cv ca tv dv do tr rv pv del sh unknown
        {Lead,      "1010110111000", "1", "filed"},
        {Creator,   "1010110111000", "1", "filed"},
        {Assist,    "1010110111000", "1", "filed"},
        {UserShare, "0000010000000", "1", "filed"},
        {RoleShare, "0000000000000", "0", "您没有删除该卷宗的权限。"},
        {Stranger,  "0000000000000", "0", "您没有删除该卷宗的权限。"},
    };
    // clang-format on
    for (const FiledRow &row : table) {
        SCOPED_TRACE(kPersonNames[row.person]);
        EXPECT_EQ(rightsOf(row.person, kCaseA, QStringLiteral("ResType")), QString::fromLatin1(row.rights));
        EXPECT_EQ(accessRight(row.person, kCaseA), QString::fromLatin1(row.accessRight));
        // Who still has a view right is told about the filing; who has none gets the ordinary
        // refusal. RoleShare held only the edit right, which the filing takes away, so this person
        // now counts as one who cannot read.
        const bool reads = *row.accessRight == '1';
        // Two of these keys, case.trans.edit and case.doc.add, are not in kKeys, so the reason is
        // checked beyond the columns of the table.
        for (const QString &key : {QStringLiteral("case.General.edit"), QStringLiteral("case.trans.edit"),
                                   QStringLiteral("case.doc.add"), QStringLiteral("case.del")}) {
            SCOPED_TRACE(key.toStdString());
            const Row answer = check(user(row.person), kCaseA, key);
            EXPECT_EQ(answer.at(QStringLiteral("result_code")), QStringLiteral("1"));
            EXPECT_EQ(answer.at(QStringLiteral("result_str")), reads ? filed : noRight);
        }
        const auto rows = call(QStringLiteral("case.getcaseopenrights"),
                               {{QStringLiteral("userguid"), user(row.person)}, {QStringLiteral("guid"), kCaseA}});
        ASSERT_EQ(rows.size(), 7u);
        for (const Row &open : rows) {
            SCOPED_TRACE(open.at(QStringLiteral("res_uid")).toStdString());
            // Asks again with the key the row itself returned, so the reason for the refused edit
            // key must be the same in both calls.
            const Row alone = check(user(row.person), kCaseA, open.at(QStringLiteral("res_uid")));
            EXPECT_EQ(open.at(QStringLiteral("result_code")), alone.at(QStringLiteral("result_code")));
            EXPECT_EQ(open.at(QStringLiteral("result_str")), alone.at(QStringLiteral("result_str")));
        }
        const auto answer = call(QStringLiteral("case.candelete"),
                                 {{QStringLiteral("guid"), kCaseA}, {QStringLiteral("empguid"), emp(row.person)}});
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer.front().at(QStringLiteral("result_code")), QStringLiteral("1"));
        // The std::string makes this a comparison of the text; two char pointers would compare
        // addresses.
        EXPECT_EQ(answer.front().at(QStringLiteral("result_str")),
                  std::string(row.deleteReason) == "filed" ? filed : QString::fromUtf8(row.deleteReason));
    }
    // Case B, not filed, is as it was.
    EXPECT_EQ(rightsOf(OtherLead, kCaseB, QStringLiteral("ResType")), QStringLiteral("1111111111110"));

    // The restore gives back what the rule gives.
    execute(QStringLiteral("UPDATE d_case SET case_status = 60 WHERE _guid_ = $1"), {kCaseA});
    // Status 60 is not the 30 the case began with, yet the full rights are back: what blocks the
    // changes is the filed state and not a departure from the first status.
    EXPECT_EQ(rightsOf(Lead, kCaseA, QStringLiteral("ResType")), QStringLiteral("1111111111110"));
    // The document and deletion rights return without a new share, since filing left the rows of
    // d_access_res alone.
    EXPECT_EQ(rightsOf(UserShare, kCaseA, QStringLiteral("ResType")), QStringLiteral("0000011000100"));
    EXPECT_EQ(accessRight(Lead, kCaseA), QStringLiteral("2"));
}

namespace {

// The billable-hour items of case A: name, employee, start (day offset from today, hour), minutes,
// tallied.
struct Item
{
    const char *name;
    Person person;
    // Counted from the current day, so the items keep their place around today whenever the tests
    // run.
    int day;
    int hour;
    int minutes;
    int calcFlag;
};
// The position gives the guid: H1 becomes guid('C', 1) and H4 guid('C', 4), and itemRight relies
// on these numbers. The entries are not in order of time, so a sorted answer differs from the
// order of insertion.
const Item kItems[] = {
    {"H1", Assist, 0, 15, 90, 0},    // today 15:00, the assistant's
    {"H2", Lead, -1, 9, 60, 1},      // yesterday, tallied
    {"H3", Assist, 1, 9, 60, 0},     // tomorrow
    {"H4", UserShare, 0, 10, 60, 0}, // today, of a colleague who sees no fees of the case
};

} // namespace

// Adds billable-hour items to case A on top of the people and shares of the base fixture, so the
// same rights decide who sees or changes an item. Only the tests declared for this class run with
// the items.
class FirmDbHourChargeTest : public FirmDbCaseRightsTest
{
protected:
    void SetUp() override
    {
        FirmDbCaseRightsTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before more rows are written.
        if (HasFatalFailure())
            return;
        const QDate today = QDate::currentDate();
        for (int i = 0; i < 4; ++i) {
            const Item &item = kItems[i];
            // The end is worked out from this start: H1 begins at 15:00 and 90 minutes, or 5400
            // seconds, later it ends at 16:30.
            const QDateTime start(today.addDays(item.day), QTime(item.hour, 0));
            execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                                   "start_time, end_time, calc_flag) VALUES ($1, $2, $3, 300, $4, $5, $6, $7)"),
                    {guid('C', i + 1), kCaseA, emp(item.person), QString::fromLatin1(item.name), start,
                     start.addSecs(item.minutes * 60), item.calcFlag});
        }
    }

    // Returns the item names in the order of the rows, joined by commas, so one comparison covers
    // both the choice and the sorting. No rows give an empty string.
    QString items(Person p, const QDate &from, const QDate &to, int calcFlag, const QString &caseGuid = kCaseA)
    {
        // An invalid QDate is written as an empty string, which is how a test sends a date that is
        // none.
        const auto rows = call(QStringLiteral("case.gethourchargeitems"),
                               {{QStringLiteral("caseguid"), caseGuid},
                                {QStringLiteral("empguid"), emp(p)},
                                {QStringLiteral("startdate"), from.toString(Qt::ISODate)},
                                {QStringLiteral("enddate"), to.toString(Qt::ISODate)},
                                {QStringLiteral("calcflag"), QString::number(calcFlag)}});
        QStringList names;
        // A row without charge_desc adds its first value instead. For a refused call that is the
        // engine's error text, which a test can then search.
        for (const Row &row : rows)
            names.append(row.count(QStringLiteral("charge_desc")) ? row.at(QStringLiteral("charge_desc"))
                                                                  : row.begin()->second);
        return names.join(u',');
    }

    // Takes the item's number as used in guid('C', n) and returns "2" for change, "1" for view
    // only and "0" for neither.
    QString itemRight(int item, Person p)
    {
        const auto rows = call(QStringLiteral("case.gethourchargeitemaccessright"),
                               {{QStringLiteral("guid"), guid('C', item)}, {QStringLiteral("empguid"), emp(p)}});
        return rows.size() == 1 ? rows.front().at(QStringLiteral("access_right")) : QStringLiteral("<rows>");
    }
};

TEST_P(FirmDbHourChargeTest, ItemsByWholeDaysFlagAndRight)
{
    const QDate today = QDate::currentDate();
    const QDate yesterday = today.addDays(-1);
    const QDate tomorrow = today.addDays(1);
    struct Case
    {
        const char *name;
        Person person;
        QDate from;
        QDate to;
        int calcFlag;
        const char *items;
    };
    // The expected lists follow the start time: H2 yesterday, H4 today at 10:00, H1 today at
    // 15:00, H3 tomorrow. Both dates count as whole days, so a range that ends today still holds
    // H1. The flag -1 takes tallied and open items alike, while 0 and 1 choose one kind. UserShare
    // can read documents of the case but no fees, and so gets only the own item H4.
    const Case cases[] = {
        {"to today lists today 15:00", Assist, yesterday, today, -1, "H2,H4,H1"},
        {"today alone", Assist, today, today, -1, "H4,H1"},
        {"not tallied", Assist, yesterday, tomorrow, 0, "H4,H1,H3"},
        {"tallied", Assist, yesterday, tomorrow, 1, "H2"},
        {"the lead sees every item", Lead, QDate(1901, 12, 31), tomorrow, -1, "H2,H4,H1,H3"},
        {"only own items without the fee view", UserShare, yesterday, tomorrow, -1, "H4"},
        {"a stranger sees nothing", Stranger, yesterday, tomorrow, -1, ""},
        {"from after to", Lead, tomorrow, yesterday, -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(items(c.person, c.from, c.to, c.calcFlag), QString::fromLatin1(c.items));
    }
    // The lead of case A asks for case B, which has no items in the seed.
    EXPECT_EQ(items(Lead, yesterday, tomorrow, -1, kCaseB), QString());
    // A date that is none is refused, not read as another day.
    EXPECT_TRUE(items(Lead, QDate(), today, -1).contains(QStringLiteral("Invalid data type")));
}

TEST_P(FirmDbHourChargeTest, ItemRowCarriesTheWindowsColumns)
{
    const QDate today = QDate::currentDate();
    const auto rows = call(QStringLiteral("case.gethourchargeitems"),
                           {{QStringLiteral("caseguid"), kCaseA},
                            {QStringLiteral("empguid"), emp(Assist)},
                            {QStringLiteral("startdate"), today.toString(Qt::ISODate)},
                            {QStringLiteral("enddate"), today.toString(Qt::ISODate)},
                            {QStringLiteral("calcflag"), QStringLiteral("0")}});
    // Today's items that are not tallied are H4 at 10:00 and H1 at 15:00, so H1 is the second row.
    // The count must hold before at(1) is used.
    ASSERT_EQ(rows.size(), 2u);
    const Row &h1 = rows.at(1);
    // Collects the names in the order in which Row iterates, so the expected list is alphabetical
    // with the underscore before the letters. A column added, dropped or renamed in the answer
    // fails the comparison.
    QStringList columns;
    for (const auto &entry : h1)
        columns.append(entry.first);
    EXPECT_EQ(columns, (QStringList{QStringLiteral("_guid_"), QStringLiteral("calc_flag"), QStringLiteral("case_guid"),
                                    QStringLiteral("case_id"), QStringLiteral("charge_desc"),
                                    QStringLiteral("charge_minutes"), QStringLiteral("emp_guid"),
                                    QStringLiteral("emp_name"), QStringLiteral("end_time"),
                                    QStringLiteral("item_status"), QStringLiteral("remark"),
                                    QStringLiteral("s_charge_fee"), QStringLiteral("s_end_time"),
                                    QStringLiteral("s_hour_rate"), QStringLiteral("s_start_time"),
                                    QStringLiteral("start_time")}));
    EXPECT_EQ(h1.at(QStringLiteral("_guid_")), guid('C', 1));
    EXPECT_EQ(h1.at(QStringLiteral("case_id")), QStringLiteral("2026-0001"));
    EXPECT_EQ(h1.at(QStringLiteral("emp_name")), QStringLiteral("assist"));
    EXPECT_EQ(h1.at(QStringLiteral("charge_minutes")), QStringLiteral("90"));
    EXPECT_EQ(h1.at(QStringLiteral("s_hour_rate")), QStringLiteral("300"));
    // The fee follows from the rate and the minutes: 300 an hour for 90 minutes gives 300 * 90 /
    // 60 = 450.
    EXPECT_EQ(h1.at(QStringLiteral("s_charge_fee")), QStringLiteral("450"));
    EXPECT_EQ(h1.at(QStringLiteral("s_start_time")), today.toString(Qt::ISODate) + QStringLiteral(" 15:00:00"));
    EXPECT_EQ(h1.at(QStringLiteral("s_end_time")), today.toString(Qt::ISODate) + QStringLiteral(" 16:30:00"));
}

TEST_P(FirmDbHourChargeTest, ItemRightFollowsOwnerTallyAndFeeRights)
{
    struct Case
    {
        int item;
        Person person;
        const char *right;
    };
    // The tally outweighs both ownership and the edit right: Lead gets 2 on item 1 but only 1 on
    // the tallied item 2. UserShare gets 0 on item 1 in spite of access right 1 on the case, as
    // that comes from the documents and not from the fees.
    const Case cases[] = {
        {1, Assist, "2"},    // own, not tallied
        {1, Lead, "2"},      // "case.trans.edit"
        {1, UserShare, "0"}, // no fee right, not own
        {1, Stranger, "0"},
        {2, Lead, "1"},      // tallied: seen, not changed
        {2, Assist, "1"},
        {4, UserShare, "2"}, // own
        {9, Lead, "0"},      // no such item
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + kPersonNames[c.person]);
        EXPECT_EQ(itemRight(c.item, c.person), QString::fromLatin1(c.right));
    }
}

// Runs each test of the suite once for every backend in the list.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseRightsTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
// The derived fixture is a suite of its own and needs its own instantiation; the one above does
// not cover its tests.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbHourChargeTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
