// SPDX-License-Identifier: GPL-3.0-or-later
// The contact rule as restated for a firm's scale answers exactly what it answered before: on a
// randomised firm (employees with a user or none, a user without an employee, roles,
// departments, contacts private and shared with every content, sharing entries at every node of the
// tree, granted and denied, for users, roles and all users, private groups), every row of what each
// viewer sees, of the list's columns and of the rights, on both backends. The rule before lives in
// fixtures/contact_rule_before.sql under other names.
#include "FirmDbFuncTestSupport.h"

#include "XmlDocument.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace firmdbcontactruletabletest {

using namespace firmdbtest;

namespace {

QString guid(char kind, int n)
{
    return QStringLiteral("{C0A7D700-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

const QString kAllUsers = QStringLiteral("{00000000-0000-0000-0000-000000000002}");

// Short names that a search by name may match where the name does not: upper case, with the
// wildcards' own characters, or none.
QVariant initials(int contact)
{
    switch (contact % 4) {
    case 0: return QStringLiteral("LXR%1").arg(contact);
    case 1: return QStringLiteral("lx_%1").arg(contact);
    case 2: return QStringLiteral("%1%").arg(contact);
    default: return QVariant();
    }
}

// Every row of a statement, each as its values joined by tabs.
QStringList table(pelk::db::Connection &conn, const QString &sql)
{
    QStringList lines;
    for (auto rs = conn.execute(pelk::db::Statement{sql, {}}); !rs->atEnd(); rs->moveNext()) {
        QStringList values;
        for (qint32 i = 0; i < rs->fieldCount(); ++i)
            values << (rs->field(i).value().isNull() ? QStringLiteral("<null>") : text(rs->field(i).value()));
        lines << values.join(u'\t');
    }
    return lines;
}

// One call of an own-list definition: its trace, its values, and the same as the engine's parameters.
struct OwnListCall
{
    std::string trace;
    QMap<QString, QString> values;
    firmdbtest::Params params;
};

// The own-list calls of each viewer for organisations and persons, organisations alone and persons alone.
std::vector<OwnListCall> ownListCalls(const QStringList &viewers)
{
    std::vector<OwnListCall> calls;
    for (const QString &viewer : viewers) {
        for (const auto &[companies, persons] : {std::pair{"1", "1"}, std::pair{"1", "0"}, std::pair{"0", "1"}}) {
            OwnListCall call;
            call.trace = viewer.toStdString() + " " + companies + persons;
            call.params = {{QStringLiteral("empguid"), viewer},
                           {QStringLiteral("inccompany"), QString::fromLatin1(companies)},
                           {QStringLiteral("incperson"), QString::fromLatin1(persons)}};
            for (const auto &[name, value] : call.params)
                call.values.insert(name, value);
            calls.push_back(std::move(call));
        }
    }
    return calls;
}

// A statement of an earlier definition with each "%name%" replaced by its value, as the engine fills it.
QString withValues(QString sql, const QMap<QString, QString> &values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        sql.replace(u'%' + it.key() + u'%', it.value());
    return sql;
}

// The rows of the statement now, which are those of the earlier form in the same order; into *answered.
void compareRows(pelk::db::Connection &conn, const QString &was, const QString &now, QStringList *answered)
{
    const QStringList expected = table(conn, was);
    *answered = table(conn, now);
    ASSERT_EQ(answered->size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        ASSERT_EQ((*answered)[i].toStdString(), expected[i].toStdString()) << "row " << i;
}

// A search's parameters for one viewer: every kind of contact, no filter.
QMap<QString, QString> searchValues(const QString &viewer)
{
    QMap<QString, QString> values{{QStringLiteral("empguid"), viewer},
                                  {QStringLiteral("inccompany"), QStringLiteral("1")},
                                  {QStringLiteral("incperson"), QStringLiteral("1")},
                                  {QStringLiteral("contacttype"), QStringLiteral("-1")},
                                  {QStringLiteral("customer"), QStringLiteral("-1")}};
    for (const char *empty : {"findid", "findname", "findtel", "findaddress", "findemail", "findpersonal", "findremark",
                              "emp"})
        values.insert(QString::fromLatin1(empty), QString());
    return values;
}

class FirmDbContactRuleTableTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        // The rule before is slow by nature: on a loaded machine its answer for every viewer took more
        // than the default half a minute. The limit only guards against a hung statement.
        m_conn->setCommandTimeout(600);
        QFile before(QStringLiteral(PELK_FIRMDB_SOURCE_DIR "/tests/fixtures/contact_rule_before.sql"));
        ASSERT_TRUE(before.open(QIODevice::ReadOnly)) << before.fileName().toStdString();
        m_conn->execute(QString::fromUtf8(before.readAll()));
        makeFirm();
    }

    // The same firm on both backends: the draws come from a fixed seed, taken by modulo.
    void makeFirm()
    {
        std::mt19937 rng(138);
        auto below = [&](quint32 n) { return quint32(rng() % n); };

        for (int r = 1; r <= 3; ++r)
            execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_) VALUES ($1, $2)"),
                    {guid('B', r), QStringLiteral("角色%1").arg(r)});
        for (int d = 1; d <= 2; ++d)
            execute(QStringLiteral("INSERT INTO d_dept (_guid_, dept_id, dept_name) VALUES ($1, $2, $3)"),
                    {guid('P', d), QStringLiteral("T%1").arg(d), QStringLiteral("部门%1").arg(d)});
        // Employees 1..9: 3 and 7 without a user; the last user has no employee.
        constexpr int employees = 9;
        int userNumber = 0;
        auto addUser = [&](const QVariant &employee) {
            ++userNumber;
            const QVariant role = below(4) == 0 ? QVariant() : QVariant(guid('B', int(1 + below(3))));
            execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                   "VALUES ($1, $2, $3, $4, $5)"),
                    {guid('F', userNumber), QStringLiteral("t%1").arg(userNumber), QStringLiteral("用户%1").arg(userNumber),
                     employee, role});
            m_users << guid('F', userNumber);
        };
        for (int e = 1; e <= employees; ++e) {
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, dept_guid, contact_guid) "
                                   "VALUES ($1, $2, $3, 3, $4, $5)"),
                    {guid('E', e), QStringLiteral("T%1").arg(e), QStringLiteral("员工%1").arg(e),
                     guid('P', 1 + e % 2), guid('D', e)});
            m_employees << guid('E', e);
            if (e != 3 && e != 7)
                addUser(guid('E', e));
        }
        addUser(QVariant());

        // Creators and employees in charge: an employee, nobody, or someone who is not an employee.
        auto someone = [&]() -> QVariant {
            const quint32 k = below(12);
            if (k < 9)
                return m_employees[qsizetype(k)];
            return k == 9 ? QVariant() : QVariant(guid('X', 1));
        };
        constexpr int contacts = 180;
        for (int c = 1; c <= contacts; ++c) {
            const QVariant creator = someone();
            const QVariant charge = below(3) == 0 ? someone() : creator;
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, "
                                   "charge_emp_guid, share_level, share_content, company_flag, contact_type, "
                                   "customer_flag, tel_o, email, remark, gender, idcard_type, idcard_no, job_title, "
                                   "initials_name) "
                                   "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, '0592-1', 'a@b.cn', '备注', 1, 1, "
                                   "'350203', '经理', $11)"),
                    {guid('C', c), QStringLiteral("T%1").arg(c, 6, 10, QLatin1Char('0')),
                     QStringLiteral("联系人%1").arg(c), creator, charge, int(below(2)), int(below(8)), int(below(2)),
                     int(below(3)), int(below(3)), initials(c)});
        }

        // Sharing entries on a third of the contacts, at any node of the contact tree, for a user, a
        // role or all users (in either column), a quarter of them denials; a few case entries beside.
        std::vector<QString> nodes;
        for (auto rs = m_conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT _guid_ FROM s_sys_res_func WHERE _type_ = 2 ORDER BY path_str"), {}});
             !rs->atEnd(); rs->moveNext())
            nodes.push_back(rs->field(0).value().toString());
        ASSERT_FALSE(nodes.empty());
        int entry = 0;
        for (int c = 1; c <= contacts; ++c) {
            if (below(3) != 0)
                continue;
            const int count = int(1 + below(4));
            for (int i = 0; i < count; ++i) {
                QVariant userGuid, roleGuid;
                switch (below(5)) {
                case 0: case 1: userGuid = m_users[qsizetype(below(quint32(m_users.size())))]; break;
                case 2: roleGuid = guid('B', int(1 + below(3))); break;
                case 3: userGuid = kAllUsers; break;
                default: roleGuid = kAllUsers; break;
                }
                execute(QStringLiteral("INSERT INTO d_access_res (_guid_, res_guid, res_type, user_guid, role_guid, "
                                       "res_func_guid, access_type) VALUES ($1, $2, $3, $4, $5, $6, $7)"),
                        {guid('R', ++entry), guid('C', c), below(10) == 0 ? 1 : 2, userGuid, roleGuid,
                         nodes[below(quint32(nodes.size()))], below(4) == 0 ? 0 : 1});
            }
        }
        // Private groups holding some of their employee's contacts.
        for (int e = 1; e <= employees; ++e) {
            execute(QStringLiteral("INSERT INTO d_contact_group (_guid_, _name_, path_str, emp_guid) VALUES ($1, '我的联系人', $2, $1)"),
                    {guid('E', e), QStringLiteral("T%1").arg(e, 7, 10, QLatin1Char('0'))});
            for (int k = 0; k < 5; ++k)
                execute(QStringLiteral("INSERT INTO d_contact_group_xref (group_guid, contact_guid) VALUES ($1, $2)"),
                        {guid('E', e), guid('C', 5 * e + k)});
        }
    }

    QStringList m_employees;
    QStringList m_users;
};

// A fixture of the definitions as they stood before, loaded into doc.
void loadFixture(const char *sName, pelk::xml::Document &doc)
{
    QFile file(QStringLiteral(PELK_FIRMDB_SOURCE_DIR "/tests/fixtures/") + QLatin1String(sName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    ASSERT_TRUE(doc.loadXml(QString::fromUtf8(file.readAll())));
}

} // namespace

TEST_P(FirmDbContactRuleTableTest, TheRestatedRuleAnswersAsBefore)
{
    struct Case
    {
        const char *name;
        const char *before;
        const char *now;
        const char *order;
    };
    const Case cases[] = {
        {"what each viewer sees", "old_contact_visible", "v_contact_visible", "viewer_guid, _guid_"},
        {"the list's columns", "old_contact_list", "v_contact_list", "viewer_guid, _guid_, emp_guid"},
        {"the rights", "old_contact_right", "v_contact_right", "contact_guid, user_guid, emp_guid, res_uid, via"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString select = QStringLiteral("SELECT DISTINCT * FROM %1 ORDER BY ") + QString::fromLatin1(c.order);
        const QStringList before = table(*m_conn, select.arg(QString::fromLatin1(c.before)));
        const QStringList now = table(*m_conn, select.arg(QString::fromLatin1(c.now)));
        ASSERT_EQ(now.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            ASSERT_EQ(now[i].toStdString(), before[i].toStdString()) << "row " << i;
    }
    // The firm holds every kind of answer, so that the comparison means something.
    EXPECT_NE(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM v_contact_visible WHERE seen = 2")), QStringLiteral("0"));
    EXPECT_NE(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM v_contact_visible WHERE seen = 1 AND share_level = 0")),
              QStringLiteral("0"));
    EXPECT_NE(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM v_contact_visible v JOIN d_contact k ON k._guid_ = v._guid_ "
                                             "WHERE v.seen = 0 AND k.share_level = 1")),
              QStringLiteral("0"));
}

// The restated rule reads what an entry's node gives from a table kept beside the rights tree: a key
// added below a view right, a key moved below another one and a key taken away change what entries at
// those nodes give, and the rule still answers as the rule before, which reads the tree itself.
TEST_P(FirmDbContactRuleTableTest, TheRestatedRuleFollowsTheRightsTree)
{
    execute(QStringLiteral("INSERT INTO s_sys_res_func (_name_, path_str, _type_, res_uid) "
                           "VALUES ('查看附加信息', '000200010003', 2, 'con.extra.view')"), {});
    execute(QStringLiteral("UPDATE s_sys_res_func SET path_str = '000200030002' WHERE _type_ = 2 AND res_uid = 'con.del'"), {});
    execute(QStringLiteral("DELETE FROM s_sys_res_func WHERE _type_ = 2 AND res_uid = 'con.linkman.add'"), {});
    // Entries at the three nodes on contacts with and without entries before, a denial among them.
    const char *const keys[] = {"con.extra.view", "con.del", "con.linkman.add"};
    int entry = 0;
    for (int c = 2; c <= 180; c += 7) {
        const QString key = QString::fromLatin1(keys[c % 3]);
        execute(QStringLiteral("INSERT INTO d_access_res (_guid_, res_guid, res_type, user_guid, role_guid, "
                               "res_func_guid, access_type) SELECT $1, $2, 2, $3, $4, _guid_, $5 FROM s_sys_res_func "
                               "WHERE _type_ = 2 AND res_uid = $6"),
                {guid('Q', ++entry), guid('C', c), c % 2 == 0 ? QVariant(kAllUsers) : QVariant(m_users[c % m_users.size()]),
                 c % 5 == 0 ? QVariant(guid('B', 1 + c % 3)) : QVariant(), c % 11 == 0 ? 0 : 1, key});
    }

    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT m.mask FROM s_contact_res_mask m JOIN s_sys_res_func f "
                                             "ON f._guid_ = m.node_guid WHERE f.res_uid = 'con.extra.view'")),
              QStringLiteral("17"));
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT m.mask FROM s_contact_res_mask m JOIN s_sys_res_func f "
                                             "ON f._guid_ = m.node_guid WHERE f.res_uid = 'con.del'")),
              QStringLiteral("4"));
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM s_contact_res_mask m WHERE NOT EXISTS "
                                             "(SELECT 1 FROM s_sys_res_func f WHERE f._guid_ = m.node_guid)")),
              QStringLiteral("0"));
    // What each viewer sees (the lists read it): the rule before takes long to answer for every
    // viewer, so it is asked once.
    const QString select = QStringLiteral("SELECT DISTINCT * FROM %1 ORDER BY viewer_guid, _guid_");
    const QStringList before = table(*m_conn, select.arg(QStringLiteral("old_contact_visible")));
    const QStringList now = table(*m_conn, select.arg(QStringLiteral("v_contact_visible")));
    ASSERT_EQ(now.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        ASSERT_EQ(now[i].toStdString(), before[i].toStdString()) << "row " << i;
}

TEST_P(FirmDbContactRuleTableTest, TheNameSearchAnswersAsBefore)
{
    QFile file(QStringLiteral(PELK_FIRMDB_SOURCE_DIR "/tests/fixtures/contact_search_before.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString beforeText = QString::fromUtf8(file.readAll());
    // The rule before answers once for every viewer: a search per viewer over it would take minutes.
    m_conn->execute(QStringLiteral("CREATE TABLE old_contact_seen AS SELECT * FROM old_contact_visible"));
    struct Case
    {
        const char *name;
        const char *findname;
        bool found; // some viewer finds a row
    };
    const Case cases[] = {
        {"a name's start", "联系人1*", true},
        {"inside a name", "*人17*", true},
        {"one character's wildcard", "联系人1?", true},
        {"a short name in another case", "*lxr1*", true},
        {"a short name's start", "LXR*", true},
        {"the wildcards' own characters as text", "lx_*", true},
        {"a percent sign as text", "*0%*", true},
        {"no name: every contact", "", true},
        {"one character, whole", "1", false},
        {"one character inside", "*1*", true},
        {"every name", "*", true},
    };
    QStringList viewers = m_employees;
    viewers << QString() << guid('X', 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int found = 0;
        for (const QString &viewer : viewers) {
            SCOPED_TRACE(viewer.toStdString());
            QMap<QString, QString> values = searchValues(viewer);
            values.insert(QStringLiteral("findname"), QString::fromUtf8(c.findname));
            const QString before = withValues(beforeText, values);
            const QString now = definitionStatement(QStringLiteral("con.xml"), QStringLiteral("con.findcontactlistbyname"), values);
            ASSERT_FALSE(now.isEmpty());
            QStringList answered;
            ASSERT_NO_FATAL_FAILURE(compareRows(*m_conn, before, now, &answered));
            found += int(answered.size());
        }
        EXPECT_EQ(found > 0, c.found) << found;
    }
    // A short name the viewer may not see finds nothing: somewhere the raw short names match more
    // contacts than the search gives.
    const QString hidden = scalar(*m_conn, QStringLiteral(
        "SELECT COUNT(*) FROM old_contact_seen v JOIN d_contact k ON k._guid_ = v._guid_ "
        "WHERE v.seen > 0 AND v.initials_name IS NULL AND k.initials_name IS NOT NULL"));
    EXPECT_NE(hidden, QStringLiteral("0"));
}

// The five searches answer every row as their statements before did, each field's pattern and each
// filter, for every viewer (the nobody and a stranger among them).
TEST_P(FirmDbContactRuleTableTest, TheSearchesAnswerAsBefore)
{
    pelk::xml::Document before;
    ASSERT_NO_FATAL_FAILURE(loadFixture("contact_searches_before.xml", before));
    struct Case
    {
        const char *function;
        const char *param; // the pattern's parameter, or a filter's
        const char *value;
    };
    const Case cases[] = {
        {"con.findcontactlistbycontactid", "findid", "T00001*"},
        {"con.findcontactlistbycontactid", "findid", "*1?"},
        {"con.findcontactlistbyname", "findname", "*人1*"},
        {"con.findcontactlistbyname", "findname", "lx_*"},
        {"con.findcontactlistbytel", "findtel", "*0592*"},
        {"con.findcontactlistbytel", "findtel", "0592-1"},
        {"con.findcontactlistbyaddress", "findaddress", "*"},
        {"con.findcontactlistbyemailweb", "findemail", "*B.CN"},
        {"con.findcontactlistbyname", "findpersonal", "*经理*"},
        {"con.findcontactlistbyname", "findpersonal", "3502*"},
        {"con.findcontactlistbyname", "findremark", "备注"},
        {"con.findcontactlistbyname", "contacttype", "1"},
        {"con.findcontactlistbyname", "customer", "2"},
        {"con.findcontactlistbyname", "emp", "{c0a7d700-0000-0000-0000-e00000000001}"},
        {"con.findcontactlistbyname", "inccompany", "0"},
        {"con.findcontactlistbyname", "incperson", "0"},
    };
    QStringList viewers = m_employees;
    viewers << QString() << guid('X', 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.param + "=" + c.value);
        const QString function = QString::fromLatin1(c.function);
        const pelk::xml::Node old = before.selectSingleNode(QStringLiteral("//functiondef[@name=")
                                                            + pelk::xml::xpathLiteral(function)
                                                            + QStringLiteral("]/function/param[@name='sql']"));
        ASSERT_FALSE(old.isNull());
        qsizetype found = 0;
        for (const QString &viewer : viewers) {
            SCOPED_TRACE(viewer.toStdString());
            QMap<QString, QString> values = searchValues(viewer);
            values.insert(QString::fromLatin1(c.param), QString::fromUtf8(c.value));
            const QString was = withValues(old.text(), values);
            const QString now = definitionStatement(QStringLiteral("con.xml"), function, values);
            ASSERT_FALSE(now.isEmpty());
            QStringList answered;
            ASSERT_NO_FATAL_FAILURE(compareRows(*m_conn, was, now, &answered));
            found += answered.size();
        }
        // Every case finds someone something, but for an address no contact has.
        EXPECT_EQ(found > 0, std::string(c.param) != "findaddress") << found;
    }
}

// Without a name the searches take the body that asks the rule of every contact as read: it answers
// every row as the statement before did, for each search's own field and each filter, for every
// viewer (the nobody and a stranger among them).
TEST_P(FirmDbContactRuleTableTest, TheSearchesWithoutANameAnswerAsBefore)
{
    pelk::xml::Document before, now;
    for (const auto &[doc, path] : {std::pair{&before, QStringLiteral(PELK_FIRMDB_SOURCE_DIR "/tests/fixtures/contact_searches_before.xml")},
                                    std::pair{&now, QStringLiteral(PELK_FIRMDB_SOURCE_DIR "/funclib/con.xml")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ASSERT_TRUE(doc->loadXml(QString::fromUtf8(file.readAll())));
    }
    struct Case
    {
        const char *function;
        const char *param; // the pattern's parameter, or a filter's; none for every contact
        const char *value;
    };
    const Case cases[] = {
        {"con.findcontactlistbyname", "", ""},
        {"con.findcontactlistbycontactid", "findid", "T00001*"},
        {"con.findcontactlistbytel", "findtel", "*0592*"},
        {"con.findcontactlistbyaddress", "findaddress", "*"},
        {"con.findcontactlistbyemailweb", "findemail", "*B.CN"},
        {"con.findcontactlistbyname", "findpersonal", "*经理*"},
        {"con.findcontactlistbyname", "findremark", "备注"},
        {"con.findcontactlistbyname", "contacttype", "1"},
        {"con.findcontactlistbyname", "customer", "2"},
        {"con.findcontactlistbyname", "emp", "{c0a7d700-0000-0000-0000-e00000000001}"},
        {"con.findcontactlistbyname", "incperson", "0"},
    };
    QStringList viewers = m_employees;
    viewers << QString() << guid('X', 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.param + "=" + c.value);
        const QString function = QString::fromLatin1(c.function);
        const QString def = QStringLiteral("//functiondef[@name=") + pelk::xml::xpathLiteral(function) + u']';
        const pelk::xml::Node old = before.selectSingleNode(def + QStringLiteral("/function/param[@name='sql']"));
        const pelk::xml::Node body =
            now.selectSingleNode(def + QStringLiteral("/function[@when='findname' and @is='']/param[@name='sql']"));
        ASSERT_FALSE(old.isNull());
        ASSERT_FALSE(body.isNull());
        qsizetype found = 0;
        for (const QString &viewer : viewers) {
            SCOPED_TRACE(viewer.toStdString());
            QMap<QString, QString> values = searchValues(viewer);
            if (*c.param)
                values.insert(QString::fromLatin1(c.param), QString::fromUtf8(c.value));
            const QString was = withValues(old.text(), values);
            const QString is = withValues(body.text(), values);
            QStringList answered;
            ASSERT_NO_FATAL_FAILURE(compareRows(*m_conn, was, is, &answered));
            found += answered.size();
        }
        EXPECT_EQ(found > 0, std::string(c.param) != "findaddress") << found;
    }
}

// The contact management lists, which now name their candidates before the rule is asked of them,
// answer every row as they did when the rule was asked of every contact: each list, for every viewer
// (the nobody and a stranger among them), with organisations and persons and with persons alone,
// the persons each employee links to a listed organisation below it; and the others' shared
// contacts of every user by kind and client type.
TEST_P(FirmDbContactRuleTableTest, TheListsAnswerAsBefore)
{
    pelk::xml::Document before;
    ASSERT_NO_FATAL_FAILURE(loadFixture("contact_lists_before.xml", before));
    // Links of persons to organisations, each employee's own, some persons under several.
    std::mt19937 rng(1381);
    int links = 0;
    for (const QString &employee : m_employees) {
        for (int k = 0; k < 12; ++k) {
            const QString company = guid('C', int(1 + rng() % 180));
            const QString person = guid('C', int(1 + rng() % 180));
            if (company == person)
                continue;
            execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
                    {company, person, employee});
            ++links;
        }
    }
    ASSERT_GT(links, 0);

    qsizetype children = 0;
    // The rows of the function now and before with these values, compared; how many there were.
    const auto compare = [&](const QString &function, const QMap<QString, QString> &values) -> qsizetype {
        const pelk::xml::Node old = before.selectSingleNode(QStringLiteral("//functiondef[@name=")
                                                            + pelk::xml::xpathLiteral(function)
                                                            + QStringLiteral("]/function/param[@name='sql']"));
        EXPECT_FALSE(old.isNull());
        const QString was = withValues(old.text(), values);
        const QString now = definitionStatement(QStringLiteral("con.xml"), function, values);
        EXPECT_FALSE(now.isEmpty());
        if (old.isNull() || now.isEmpty())
            return 0;
        QStringList expected = table(*m_conn, was);
        QStringList answered = table(*m_conn, now);
        expected.sort();
        answered.sort();
        EXPECT_EQ(answered.size(), expected.size());
        for (qsizetype i = 0; i < std::min(expected.size(), answered.size()); ++i) {
            EXPECT_EQ(answered[i].toStdString(), expected[i].toStdString()) << "row " << i;
            if (answered[i] != expected[i])
                break;
        }
        for (const QString &row : answered)
            children += row.section(u'\t', 1, 1).isEmpty() ? 0 : 1;
        return answered.size();
    };

    const char *const lists[] = {"myconsultant", "mycustomer",        "myprivate", "consultantcustomer", "generalcustomer",
                                 "sharednotcustomer", "lawer", "gjf", "employee",  "group"};
    QStringList viewers = m_employees;
    viewers << QString() << guid('X', 1);
    for (const char *list : lists) {
        SCOPED_TRACE(list);
        qsizetype rows = 0;
        for (const QString &viewer : viewers) {
            SCOPED_TRACE(viewer.toStdString());
            for (const char *persons : {"1", "0"}) {
                // A viewer's root group has the viewer's GUID.
                rows += compare(QStringLiteral("con.getcontactlist_") + QString::fromLatin1(list),
                                {{QStringLiteral("empguid"), viewer},
                                 {QStringLiteral("groupguid"), viewer},
                                 {QStringLiteral("inccompany"), QStringLiteral("1")},
                                 {QStringLiteral("incperson"), QString::fromLatin1(persons)}});
            }
        }
        // Every list shows someone something, so that the comparison means something.
        EXPECT_GT(rows, 0);
    }
    EXPECT_GT(children, 0);

    QStringList users = m_users;
    users << QString() << guid('X', 2);
    qsizetype shared = 0;
    for (const QString &user : users) {
        SCOPED_TRACE(user.toStdString());
        for (const auto &[company, customer] : {std::pair{"-1", "-1"}, std::pair{"1", "0"}, std::pair{"0", "1"}}) {
            shared += compare(QStringLiteral("con.getsharelist"), {{QStringLiteral("userguid"), user},
                                                                   {QStringLiteral("company"), QString::fromLatin1(company)},
                                                                   {QStringLiteral("customer"), QString::fromLatin1(customer)}});
        }
    }
    EXPECT_GT(shared, 0);
}

// The employee's own list, whose linked persons are asked of the rule in the card's way, answers the
// rows of the list's view in the same order: for every viewer (the nobody, a stranger and a GUID in
// lower case among them), with organisations, persons or both; persons linked by several employees,
// some of them employees themselves, some the viewer's own, others' shown in part or by name alone.
// The engine's runs, which bind the values and on PostgreSQL soon plan for any, answer as many rows.
TEST_P(FirmDbContactRuleTableTest, TheOwnListAnswersAsBeforeInOrder)
{
    pelk::xml::Document before;
    ASSERT_NO_FATAL_FAILURE(loadFixture("contact_lists_before.xml", before));
    const pelk::xml::Node old = before.selectSingleNode(
        QStringLiteral("//functiondef[@name='con.getcontactlist_myprivate']/function/param[@name='sql']"));
    ASSERT_FALSE(old.isNull());
    // Four employees are persons among the contacts; the links are each employee's own, some persons
    // under several organisations.
    for (int e = 1; e <= 4; ++e)
        execute(QStringLiteral("UPDATE d_emp SET contact_guid = $1 WHERE _guid_ = $2"), {guid('C', 10 * e + 1), m_employees[e - 1]});
    std::mt19937 rng(2711);
    for (const QString &employee : m_employees) {
        for (int k = 0; k < 40; ++k) {
            const QString company = guid('C', int(1 + rng() % 180));
            const QString person = guid('C', k % 4 == 0 ? int(10 * (1 + rng() % 4) + 1) : int(1 + rng() % 180));
            if (company != person)
                execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
                        {company, person, employee});
        }
    }

    QStringList viewers = m_employees;
    viewers << QString() << guid('X', 1) << m_employees.front().toLower();
    qsizetype rows = 0, children = 0, childrenPhoneShown = 0, childrenEmployees = 0;
    for (const OwnListCall &call : ownListCalls(viewers)) {
        SCOPED_TRACE(call.trace);
        const QMap<QString, QString> &values = call.values;
        const QString was = withValues(old.text(), values);
        const QString now = definitionStatement(QStringLiteral("con.xml"), QStringLiteral("con.getcontactlist_myprivate"), values);
        ASSERT_FALSE(now.isEmpty());
        QStringList answered;
        ASSERT_NO_FATAL_FAILURE(compareRows(*m_conn, was, now, &answered));
        EXPECT_EQ(qsizetype(FirmDbFuncTest::rows(QStringLiteral("con.getcontactlist_myprivate"), call.params)
                                .size()),
                  answered.size());
        rows += answered.size();
        for (const QString &row : answered) {
            if (row.section(u'\t', 1, 1).isEmpty())
                continue;
            ++children;
            childrenPhoneShown += row.section(u'\t', 20, 20) == u"<null>" ? 0 : 1;
            childrenEmployees += row.section(u'\t', 2, 2) == u"<null>" ? 0 : 1;
        }
    }
    // Linked persons came with and without their telephone, and some were employees.
    EXPECT_GT(rows, children);
    EXPECT_GT(childrenPhoneShown, 0);
    EXPECT_LT(childrenPhoneShown, children);
    EXPECT_GT(childrenEmployees, 0);
}

// The own list's first rows, read for the window's first screenful, are exactly the whole own list's
// first rows: its first 200 top-level rows in order, each with the linked persons below it, the same
// columns and values (others' persons in part or by name alone). For every viewer (one with hundreds of
// contacts created by him, led by him or both, with names shared by several; one with fewer than 200,
// whose first rows are his whole list; the nobody, a stranger and a GUID in lower case), with
// organisations, persons or both, by the statement and by the engine's run.
TEST_P(FirmDbContactRuleTableTest, TheOwnListsFirstRowsAreTheWholeListsFirstRows)
{
    // The top-level rows the first rows hold, as the definition reads them.
    constexpr qsizetype kFirstRows = 200;
    const QString many = m_employees.at(0);
    const QString other = m_employees.at(1);
    // 260 more contacts of the first employee: created by him, led by him, or created by the second and
    // led by him; a name for every six or seven of them; every fourth an organisation.
    for (int n = 1; n <= 260; ++n) {
        const QString creator = n % 3 == 0 ? other : many;
        const QString charge = n % 3 != 0 && n % 5 == 0 ? other : many;
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, "
                               "charge_emp_guid, share_level, share_content, company_flag, customer_flag, tel_o) "
                               "VALUES ($1, $2, $3, $4, $5, 0, 0, $6, 1, '0592-2')"),
                {guid('N', n), QStringLiteral("N%1").arg(n, 6, 10, QLatin1Char('0')),
                 QStringLiteral("同名%1").arg(n % 40, 2, 10, QLatin1Char('0')), creator, charge, n % 4 == 0 ? 1 : 0});
    }
    // His organisations' linked persons: the firm's contacts (others' among them, shared in part or
    // not at all) and his own; the second employee links persons to them too, which are not his.
    std::mt19937 rng(3301);
    for (int n = 4; n <= 260; n += 4) {
        for (int k = 0; k < 3; ++k) {
            const QString person = k == 2 ? guid('N', int(1 + rng() % 260)) : guid('C', int(1 + rng() % 180));
            if (person != guid('N', n))
                execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
                        {guid('N', n), person, k == 1 && n % 8 == 0 ? other : many});
        }
    }

    QStringList viewers = m_employees;
    viewers << QString() << guid('X', 1) << many.toLower();
    qsizetype cut = 0, whole = 0, children = 0, childrenPhoneShown = 0, bothOwners = 0, ties = 0;
    for (const OwnListCall &call : ownListCalls(viewers)) {
        SCOPED_TRACE(call.trace);
        const QMap<QString, QString> &values = call.values;
        const QString all = definitionStatement(QStringLiteral("con.xml"), QStringLiteral("con.getcontactlist_myprivate"), values);
        const QString first =
            definitionStatement(QStringLiteral("con.xml"), QStringLiteral("con.getcontactlist_myprivate_first"), values);
        ASSERT_FALSE(all.isEmpty());
        ASSERT_FALSE(first.isEmpty());
        const QStringList allRows = table(*m_conn, all);
        // The whole list up to its 201st top-level row.
        QStringList expected;
        qsizetype top = 0;
        for (const QString &row : allRows) {
            const bool topLevel = row.section(u'\t', 1, 1).isEmpty();
            if (topLevel && ++top > kFirstRows)
                break;
            expected << row;
        }
        const QStringList answered = table(*m_conn, first);
        ASSERT_EQ(answered.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            ASSERT_EQ(answered[i].toStdString(), expected[i].toStdString()) << "row " << i;
        EXPECT_EQ(qsizetype(FirmDbFuncTest::rows(QStringLiteral("con.getcontactlist_myprivate_first"), call.params)
                                .size()),
                  answered.size());
        if (answered.size() < allRows.size())
            ++cut;
        else
            ++whole;
        QString previousName;
        for (const QString &row : answered) {
            if (!row.section(u'\t', 1, 1).isEmpty()) {
                ++children;
                childrenPhoneShown += row.section(u'\t', 20, 20) == u"<null>" ? 0 : 1;
                continue;
            }
            bothOwners += row.section(u'\t', 3, 3) == many && row.section(u'\t', 4, 4) == many ? 1 : 0;
            ties += row.section(u'\t', 9, 9) == previousName ? 1 : 0;
            previousName = row.section(u'\t', 9, 9);
        }
    }
    // Lists were cut and lists were whole; the first rows held contacts of both owners, names shared
    // by several, and linked persons with and without their telephone.
    EXPECT_GT(cut, 0);
    EXPECT_GT(whole, 0);
    EXPECT_GT(bothOwners, 0);
    EXPECT_GT(ties, 0);
    EXPECT_GT(childrenPhoneShown, 0);
    EXPECT_LT(childrenPhoneShown, children);
}

// The card, which now asks the rule of its one viewer and contact itself, answers as it did through
// the rule for every employee: each viewer (the nobody, a stranger and a GUID in lower case among
// them), the same columns by name and the same values.
TEST_P(FirmDbContactRuleTableTest, TheCardAnswersAsBefore)
{
    pelk::xml::Document before;
    ASSERT_NO_FATAL_FAILURE(loadFixture("contact_card_before.xml", before));
    const pelk::xml::Node old = before.selectSingleNode(
        QStringLiteral("//functiondef[@name='con.getcontactitem']/function/param[@name='sql']"));
    ASSERT_FALSE(old.isNull());
    const auto names = [&](const QString &sql) {
        QStringList columns;
        auto rs = m_conn->execute(pelk::db::Statement{sql, {}});
        for (qint32 i = 0; i < rs->fieldCount(); ++i)
            columns << rs->field(i).name();
        return columns;
    };

    QStringList viewers = m_employees;
    viewers << QString() << guid('X', 1) << m_employees.front().toLower();
    // Every contact with sharing entries (denials among them), the first thirty, an unknown one and one
    // named in lower case: the rule before prepares slowly, every contact would take minutes.
    QStringList contacts;
    for (auto rs = m_conn->execute(pelk::db::Statement{
             QStringLiteral("SELECT DISTINCT res_guid FROM d_access_res WHERE res_type = 2 ORDER BY res_guid"), {}});
         !rs->atEnd(); rs->moveNext())
        contacts << rs->field(0).value().toString();
    ASSERT_GT(contacts.size(), 20);
    for (int c = 1; c <= 30; ++c) {
        if (!contacts.contains(guid('C', c)))
            contacts << guid('C', c);
    }
    contacts << guid('C', 181) << guid('C', 7).toLower();
    qsizetype shown = 0, nameOnly = 0;
    for (const QString &viewer : viewers) {
        SCOPED_TRACE(viewer.toStdString());
        for (const QString &contact : contacts) {
            SCOPED_TRACE(contact.toStdString());
            const QMap<QString, QString> values{{QStringLiteral("guid"), contact}, {QStringLiteral("empguid"), viewer}};
            const QString was = withValues(old.text(), values);
            const QString now = definitionStatement(QStringLiteral("con.xml"), QStringLiteral("con.getcontactitem"), values);
            ASSERT_FALSE(now.isEmpty());
            if (contact == contacts.front() && viewer == viewers.front()) {
                ASSERT_EQ(names(now), names(was));
            }
            QStringList answered;
            ASSERT_NO_FATAL_FAILURE(compareRows(*m_conn, was, now, &answered));
            for (const QString &row : answered)
                (row.section(u'\t', 7, 7) == u"<null>" ? nameOnly : shown) += 1;
        }
    }
    // Both kinds of answer were compared: contacts shown and contacts answering their number and name
    // alone (the flag of an organisation is always set, and shown with any right).
    EXPECT_GT(shown, 0);
    EXPECT_GT(nameOnly, 0);
}

// The card's keys show what the rule's keys show, for every key the card can work out, also those the
// firm above never reaches: the personal columns with the rights alone, or with "con.info.view" and
// the contact's sharing showing them (64).
TEST_P(FirmDbContactRuleTableTest, TheCardsKeysShowWhatTheRulesKeysShow)
{
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM s_contact_card_sight")), QStringLiteral("128"));
    EXPECT_EQ(scalar(*m_conn, QStringLiteral(
                                  "SELECT COUNT(*) FROM s_contact_card_sight c JOIN s_contact_sight s ON s.code = c.code % 64 "
                                  "WHERE (CASE WHEN c.seen IS NULL THEN 0 ELSE 1 END) <> (CASE WHEN s.seen > 0 THEN 1 ELSE 0 END) "
                                  "OR COALESCE(c.info, 0) <> s.info OR COALESCE(c.con, 0) <> s.con OR COALESCE(c.rem, 0) <> s.rem "
                                  "OR COALESCE(c.anyright, 0) <> s.anyright "
                                  "OR COALESCE(c.personal, 0) <> CASE WHEN s.privy = 1 OR (s.info = 1 AND c.code >= 64) THEN 1 ELSE 0 END "
                                  "OR COALESCE(c.seen, 1) <> 1 OR COALESCE(c.info, 1) <> 1 OR COALESCE(c.personal, 1) <> 1")),
              QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbContactRuleTableTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace firmdbcontactruletabletest
