// SPDX-License-Identifier: GPL-3.0-or-later
// The contact reads of the contact selector on a seeded database of either backend: the five searches
// with the user's patterns and the list filters, and what each employee sees of a contact through the
// visibility rule of the schema, for the searches and the single-contact read.
#include "FirmDbFuncTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace firmdbtest;

namespace {

const QString kMe = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000E1}");
const QString kOther = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000E2}");
const QString kMyContact = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000C1}");

// The columns of the selector's list, in its order.
const QStringList kListColumns{
    u"_guid_"_qs,        u"_pguid_"_qs,      u"emp_guid"_qs,     u"create_emp_guid"_qs, u"charge_emp_guid"_qs,
    u"share_level"_qs,   u"share_content"_qs, u"company_flag"_qs, u"icon_company_flag"_qs, u"display_name"_qs,
    u"contact_id"_qs,    u"initials_name"_qs, u"emp_id"_qs,       u"emp_initials"_qs,    u"emp_type"_qs,
    u"contact_type"_qs,  u"gender"_qs,       u"customer_flag"_qs, u"company_name"_qs,    u"job_title"_qs,
    u"tel_o"_qs,         u"tel_f"_qs,        u"tel_h"_qs,        u"tel_m"_qs,           u"email"_qs,
    u"website"_qs,       u"address"_qs,      u"zipcode"_qs,      u"remark"_qs,          u"charge_emp_name"_qs};

// What a card or found row shows of a contact: "-" nothing, "+" the contact, and which of the
// contact information (c), personal (p) and remark (r) columns it holds.
QString seenAs(const Row &row)
{
    if (row.at(u"contact_type"_qs).isEmpty())
        return u"-"_qs;
    QString seen = u"+"_qs;
    if (!row.at(u"tel_m"_qs).isEmpty())
        seen += u'c';
    if (!row.at(u"company_name"_qs).isEmpty())
        seen += u'p';
    if (!row.at(u"remark"_qs).isEmpty())
        seen += u'r';
    return seen;
}

// A search kind: its function, the parameter of its pattern and the column the test data fill.
struct Kind
{
    const char *function;
    const char *param;
    const char *column;
};
const Kind kKinds[] = {
    {"con.findcontactlistbycontactid", "findid", "contact_id"},
    {"con.findcontactlistbyname", "findname", "display_name"},
    {"con.findcontactlistbytel", "findtel", "tel_m"},
    {"con.findcontactlistbyaddress", "findaddress", "address"},
    {"con.findcontactlistbyemailweb", "findemail", "email"},
    {"con.findcontactlistbypersonal", "findpersonal", "company_name"},
    {"con.findcontactlistbyremark", "findremark", "remark"},
};

class FirmDbContactFuncTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        // Employee GUIDs as the host may hand them over: the rule compares them without letter case.
        execute(u"INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_initials, emp_name, emp_type) "
                "VALUES ($1, $2, 'E1', 'ZM', '张明', 3)"_qs,
                {kMe, kMyContact});
        execute(u"INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '李华', 3)"_qs, {kOther});
    }

    // A search as the selector sends it: every parameter, the pattern in the kind's own.
    std::vector<Row> search(const Kind &kind, const QString &pattern, const QString &emp, const QString &company = u"1"_qs,
                            const QString &person = u"1"_qs, const QString &type = u"-1"_qs,
                            const QString &customer = u"-1"_qs, const QString &chargeEmp = {})
    {
        PcuGeneralItems params;
        params.Add(u"empguid"_qs, emp);
        for (const char *name : {"findid", "findname", "findtel", "findaddress", "findemail", "findpersonal", "findremark"})
            params.Add(QString::fromLatin1(name), qstrcmp(name, kind.param) == 0 ? pattern : QString());
        params.Add(u"inccompany"_qs, company);
        params.Add(u"incperson"_qs, person);
        params.Add(u"contacttype"_qs, type);
        params.Add(u"customer"_qs, customer);
        params.Add(u"emp"_qs, chargeEmp);
        return rows(QString::fromLatin1(kind.function), &params);
    }

    std::vector<Row> item(const QString &guid, const QString &emp)
    {
        PcuGeneralItems params;
        params.Add(u"guid"_qs, guid);
        params.Add(u"empguid"_qs, emp);
        return rows(u"con.getcontactitem"_qs, &params, true);
    }

    static QStringList values(const std::vector<Row> &rows, const QString &column)
    {
        QStringList list;
        for (const Row &row : rows)
            list.append(row.at(column));
        list.sort();
        return list;
    }
};

// The seven searches are one body: their definitions differ in nothing but the name.
TEST_P(FirmDbContactFuncTest, TheSevenSearchesShareOneBody)
{
    QFile file(sourceFolder(u"funclib/con.xml"_qs));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpression def(uR"(<functiondef name="con\.findcontactlistby\w+">(.*?)</functiondef>)"_qs,
                                 QRegularExpression::DotMatchesEverythingOption);
    QStringList bodies;
    for (auto it = def.globalMatch(text); it.hasNext();)
        bodies.append(it.next().captured(1));
    ASSERT_EQ(bodies.size(), 7);
    for (const QString &body : bodies)
        EXPECT_EQ(body, bodies.first());
}

// Each kind searches its own columns with the pattern the selector makes of the typed text; the user's
// "%", "_" and "\" match only themselves. The contacts alternate between companies and persons, three
// contact types and two customer types, and every filter narrows the pattern's matches.
TEST_P(FirmDbContactFuncTest, PatternsAndFiltersThroughEveryKind)
{
    const QStringList stored{u"张三"_qs, u"李张"_qs, u"ax"_qs, u"bx"_qs, u"xa"_qs,
                             u"50%"_qs, u"5_0"_qs, u"a\\b"_qs, u"AcB"_qs};
    struct Case
    {
        const char *typed;
        const char *pattern;
        QStringList matches;
    };
    const Case cases[] = {
        {"张", "*张*", {u"张三"_qs, u"李张"_qs}},
        {"?x", "?x*", {u"ax"_qs, u"bx"_qs}},
        {"x*", "*x*", {u"ax"_qs, u"bx"_qs, u"xa"_qs}},
        {"a*b", "*a*b*", {u"AcB"_qs, u"a\\b"_qs}},
        {"", "*", stored},
        {"%", "*%*", {u"50%"_qs}},
        {"_", "*_*", {u"5_0"_qs}},
        {"\\", "*\\*", {u"a\\b"_qs}},
    };
    struct Filter
    {
        const char *company;
        const char *person;
        const char *type;
        const char *customer;
    };
    const Filter filters[] = {
        {"1", "1", "-1", "-1"}, {"1", "0", "-1", "-1"}, {"0", "1", "-1", "-1"}, {"0", "0", "-1", "-1"},
        {"1", "1", "2", "-1"},  {"1", "1", "-1", "1"},  {"0", "1", "1", "0"},
    };
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.function);
        execute(u"DELETE FROM d_contact WHERE _guid_ <> ''"_qs, {});
        std::map<QString, std::array<qint32, 3>> codes; // company_flag, contact_type, customer_flag
        for (qint32 n = 0; n < stored.size(); ++n) {
            const std::array<qint32, 3> code{n % 2, n % 3, (n / 2) % 2};
            codes[stored[n]] = code;
            const QString column = QString::fromLatin1(kind.column);
            const QString fill = u"Q%1"_qs.arg(n);
            execute(u"INSERT INTO d_contact (contact_id, display_name, %1, create_emp_guid, company_flag, "
                    "contact_type, customer_flag) VALUES ($1, $2, $3, $4, $5, $6, $7)"_qs
                        .arg(column == u"contact_id" || column == u"display_name" ? u"tel_o"_qs : column),
                    {column == u"contact_id" ? stored[n] : fill, column == u"display_name" ? stored[n] : fill,
                     stored[n], kMe.toLower(), code[0], code[1], code[2]});
        }
        for (const Case &c : cases) {
            for (const Filter &f : filters) {
                SCOPED_TRACE(std::string("typed \"") + c.typed + "\", filter " + f.company + f.person + " type "
                             + f.type + " customer " + f.customer);
                QStringList expected;
                for (const QString &value : c.matches) {
                    const auto &code = codes.at(value);
                    const bool kindOk = code[0] ? *f.company == '1' : *f.person == '1';
                    const qint32 type = QByteArray(f.type).toInt();
                    const qint32 customer = QByteArray(f.customer).toInt();
                    if (kindOk && (type == -1 || code[1] == type) && (customer == -1 || code[2] == customer))
                        expected.append(value);
                }
                expected.sort();
                const auto rows = search(kind, QString::fromUtf8(c.pattern), kMe, QString::fromLatin1(f.company),
                                         QString::fromLatin1(f.person), QString::fromLatin1(f.type),
                                         QString::fromLatin1(f.customer));
                EXPECT_EQ(values(rows, QString::fromLatin1(kind.column)), expected);
            }
        }
    }
}

// What each employee sees of each contact: the whole row as creator or employee in charge, the groups
// share_content opens on a shared contact, the number and name alone otherwise. Searches take only the
// contacts seen, and find a contact only by what they see of it.
TEST_P(FirmDbContactFuncTest, VisibilityForTheItemReadAndTheSearches)
{
    struct Contact
    {
        const char *name;
        QString creator;
        QString charge;
        qint32 shareLevel;
        qint32 shareContent;
    };
    const Contact contacts[] = {
        {"自建", kMe.toLower(), kOther, 0, 0},    {"主办", kOther, kMe, 0, 0},       {"共享0", kOther, kOther, 1, 0},
        {"共享1", kOther, kOther, 1, 1},          {"共享6", kOther, kOther, 1, 6},   {"共享7", kOther, kOther, 1, 7},
        {"他人私有", kOther, kOther, 0, 7},       {"无主", QString(), QString(), 0, 0},
    };
    // The seeded firm and administrator are shared contacts: only the table's contacts here.
    execute(u"DELETE FROM d_contact WHERE _guid_ <> ''"_qs, {});
    std::map<QString, QString> guidOf;
    qint32 n = 0;
    for (const Contact &c : contacts) {
        const QString guid = u"{C0A7E000-0000-0000-0000-%1}"_qs.arg(++n, 12, 10, QLatin1Char('0'));
        guidOf[QString::fromUtf8(c.name)] = guid;
        execute(u"INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, charge_emp_guid, share_level, "
                "share_content, contact_type, tel_m, email, address, gender, company_name, idcard_no, remark) "
                "VALUES ($1, $2, $3, $4, $5, $6, $7, 2, '13800001111', 'k@firm.cn', '广州', 1, '某公司', '4401', '老客户')"_qs,
                {guid, u"K%1"_qs.arg(n), QString::fromUtf8(c.name), c.creator.isEmpty() ? QVariant() : QVariant(c.creator),
                 c.charge.isEmpty() ? QVariant() : QVariant(c.charge), c.shareLevel, c.shareContent});
    }
    // What a viewer reads: '-' none beyond number and name, else the groups open: c contact information,
    // p personal information, r remark, and '+' for the rest of the row.
    struct Expect
    {
        const char *contact;
        const char *me;
        const char *other;
        const char *nobody;
    };
    const Expect table[] = {
        {"自建", "+cpr", "+cpr", "-"},  {"主办", "+cpr", "+cpr", "-"}, {"共享0", "+", "+cpr", "+"},
        {"共享1", "+c", "+cpr", "+c"}, {"共享6", "+pr", "+cpr", "+pr"}, {"共享7", "+cpr", "+cpr", "+cpr"},
        {"他人私有", "-", "+cpr", "-"}, {"无主", "-", "-", "-"},
    };
    const struct
    {
        const char *who;
        QString guid;
        const char *Expect::*column;
    } viewers[] = {{"me", kMe, &Expect::me}, {"other", kOther.toLower(), &Expect::other}, {"nobody", QString(), &Expect::nobody}};
    for (const auto &viewer : viewers) {
        QStringList foundByName;
        QStringList foundByTel;
        QStringList expectByName;
        QStringList expectByTel;
        QStringList expectByPersonal;
        QStringList expectByRemark;
        for (const Expect &e : table) {
            const QString name = QString::fromUtf8(e.contact);
            const QString expected = QString::fromUtf8(e.*viewer.column);
            SCOPED_TRACE(std::string(viewer.who) + " reading " + e.contact);
            const auto rows = item(guidOf.at(name).toLower(), viewer.guid);
            ASSERT_EQ(rows.size(), 1u);
            const Row &row = rows.front();
            EXPECT_EQ(row.at(u"_guid_"_qs), guidOf.at(name));
            EXPECT_EQ(row.at(u"display_name"_qs), name);
            EXPECT_FALSE(row.at(u"contact_id"_qs).isEmpty());
            EXPECT_EQ(seenAs(row), expected);
            // A closed personal group blanks the codes as the contact card does; a hidden row has none.
            EXPECT_EQ(row.at(u"gender"_qs), expected == u"-" ? u""_qs : expected.contains(u'p') ? u"1"_qs : u"0"_qs);
            EXPECT_EQ(row.at(u"create_emp_guid"_qs).isEmpty() && row.at(u"charge_emp_guid"_qs).isEmpty(),
                      expected == u"-");
            if (expected != u"-")
                expectByName.append(name);
            if (expected.contains(u'c'))
                expectByTel.append(name);
            if (expected.contains(u'p'))
                expectByPersonal.append(name);
            if (expected.contains(u'r'))
                expectByRemark.append(name);
        }
        foundByName = values(search(kKinds[1], u"*"_qs, viewer.guid), u"display_name"_qs);
        foundByTel = values(search(kKinds[2], u"*1111*"_qs, viewer.guid), u"display_name"_qs);
        expectByName.sort();
        expectByTel.sort();
        EXPECT_EQ(foundByName, expectByName) << viewer.who;
        EXPECT_EQ(foundByTel, expectByTel) << viewer.who;
        // A closed group is not searched: its column is not what the viewer sees.
        expectByPersonal.sort();
        expectByRemark.sort();
        EXPECT_EQ(values(search(kKinds[5], u"*某公司*"_qs, viewer.guid), u"display_name"_qs), expectByPersonal)
            << viewer.who;
        EXPECT_EQ(values(search(kKinds[6], u"*老客户*"_qs, viewer.guid), u"display_name"_qs), expectByRemark)
            << viewer.who;
    }
    // The row of a search and of the item read have the list's columns; the employee behind a contact
    // and the employee in charge are named.
    const auto mine = item(kMyContact, kMe);
    EXPECT_TRUE(mine.empty());
    execute(u"INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, charge_emp_guid) "
            "VALUES ($1, 'E-1', '张明', $2, $2)"_qs,
            {kMyContact, kMe});
    const auto rows = item(kMyContact, kMe);
    ASSERT_EQ(rows.size(), 1u);
    QStringList columns;
    for (const auto &entry : rows.front())
        columns.append(entry.first);
    // The item read answers the rest of the contact row besides, for the contact card.
    QStringList expectedColumns = kListColumns;
    expectedColumns << u"company_category"_qs << u"first_name"_qs << u"last_name"_qs << u"title"_qs
                    << u"company_guid"_qs << u"juridical_person_guid"_qs << u"juridical_person"_qs << u"a_country"_qs
                    << u"a_province"_qs << u"a_city"_qs << u"a_street"_qs << u"birthday"_qs << u"idcard_type"_qs
                    << u"idcard_no"_qs << u"spouse_name"_qs << u"nation"_qs << u"nationality"_qs << u"acct_bank"_qs
                    << u"acct_name"_qs << u"acct_no"_qs << u"logo_guid"_qs;
    expectedColumns.sort();
    EXPECT_EQ(columns, expectedColumns);
    EXPECT_EQ(rows.front().at(u"emp_id"_qs), u"E1"_qs);
    EXPECT_EQ(rows.front().at(u"emp_guid"_qs), kMe);
    EXPECT_EQ(rows.front().at(u"charge_emp_name"_qs), u"张明"_qs);
    EXPECT_EQ(rows.front().at(u"_pguid_"_qs), u""_qs);
    // An unknown contact answers no row; values are bound, never SQL.
    EXPECT_TRUE(item(u"{C0A7E000-0000-0000-0000-00000000FFFF}"_qs, kMe).empty());
    EXPECT_TRUE(item(u"x' OR '1'='1"_qs, kMe).empty());
    EXPECT_TRUE(search(kKinds[1], u"*"_qs, u"x' OR '1'='1"_qs).empty());
    // The scope of the employee in charge, within what the searching employee sees.
    EXPECT_EQ(values(search(kKinds[1], u"*"_qs, kOther, u"1"_qs, u"1"_qs, u"-1"_qs, u"-1"_qs, kMe.toLower()),
                     u"display_name"_qs),
              QStringList{u"主办"_qs});
}

// A denial among a shared contact's entries sends the card the long way of the rule, which takes the
// group denied away from whom it is for and leaves the rest of the sharing as it was; the card and
// the name search answer alike.
TEST_P(FirmDbContactFuncTest, TheCardOfADeniedContactTakesTheLongWay)
{
    const QString allUsers = u"{00000000-0000-0000-0000-000000000002}"_qs;
    const QString otherUser = u"{C0A7E000-0000-0000-0000-0000000000F2}"_qs;
    execute(u"INSERT INTO s_user (_guid_, user_id, user_name, emp_guid) VALUES ($1, 'u2', '李华', $2)"_qs,
            {otherUser, kOther});
    struct Case
    {
        const char *name;
        const char *deniedKey;
        QString user;
        QString role;
        const char *me;
        const char *nobody;
    };
    const Case cases[] = {
        {"contact information to all users", "con.con.view", allUsers, {}, "+pr", "+pr"},
        {"remark to all users as a role", "con.rem.view", {}, allUsers, "+cp", "+cp"},
        {"contact information to another user", "con.con.view", otherUser, {}, "+cpr", "+cpr"},
    };
    qint32 n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString guid = u"{C0A7E000-0000-0000-0001-%1}"_qs.arg(n, 12, 10, QLatin1Char('0'));
        const QString name = u"拒绝%1"_qs.arg(n);
        execute(u"INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, charge_emp_guid, share_level, "
                "share_content, contact_type, tel_m, company_name, remark) "
                "VALUES ($1, $2, $3, $4, $4, 1, 7, 2, '13800001111', '某公司', '老客户')"_qs,
                {guid, u"D%1"_qs.arg(n), name, kOther});
        execute(u"INSERT INTO d_access_res (_guid_, res_guid, res_type, user_guid, role_guid, res_func_guid, access_type) "
                "SELECT $1, $2, 2, $3, $4, f._guid_, 0 FROM s_sys_res_func f WHERE f._type_ = 2 AND f.res_uid = $5"_qs,
                {u"{C0A7E000-0000-0000-0002-%1}"_qs.arg(n, 12, 10, QLatin1Char('0')), guid,
                 c.user.isEmpty() ? QVariant() : QVariant(c.user), c.role.isEmpty() ? QVariant() : QVariant(c.role),
                 QString::fromLatin1(c.deniedKey)});
        const struct
        {
            const char *who;
            QString guid;
            const char *expected;
        } viewers[] = {{"me", kMe, c.me}, {"nobody", QString(), c.nobody}};
        for (const auto &viewer : viewers) {
            SCOPED_TRACE(viewer.who);
            const auto card = item(guid, viewer.guid);
            ASSERT_EQ(card.size(), 1u);
            EXPECT_EQ(seenAs(card.front()), QString::fromLatin1(viewer.expected));
            // The owner's columns follow the rule's information right, which no case here denies.
            EXPECT_EQ(card.front().at(u"create_emp_guid"_qs), kOther);
            std::vector<Row> found;
            for (const Row &row : search(kKinds[1], name, viewer.guid))
                found.push_back(row);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(seenAs(found.front()), seenAs(card.front()));
        }
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbContactFuncTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
