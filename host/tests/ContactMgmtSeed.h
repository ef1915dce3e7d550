// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>

// The rows the contact management tests share, on top of a seeded firm database: two employees with
// users and person contacts, the first one's and the second one's contacts (own, shared, hidden),
// a link man, and private group trees of both employees.
namespace contactmgmt {

// Fills a seeded firm database with a small fixed set of employees, contacts and private group
// trees that tests address by constant. The constants come from this function, which puts a
// twelve-character tail into a common GUID pattern and does not check its length. SeedRows writes
// through a callback supplied by the test, so nothing here depends on a database class. Its
// inserts use fixed GUIDs, so it is meant to run once per database.
inline QString guid(const char *tail)
{
    return QStringLiteral("{C0A70000-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

// The user of the tests and a colleague.
inline const QString kEmp = guid("0000000000E1");
inline const QString kOtherEmp = guid("0000000000E2");
inline const QString kLoneEmp = guid("0000000000E3"); // no root group
inline const QString kUser = guid("0000000000F1");
inline const QString kOtherUser = guid("0000000000F2");
inline const QString kLoneUser = guid("0000000000F3");
inline const QString kEmpContact = guid("0000000000B1");
inline const QString kOtherEmpContact = guid("0000000000B2");
// kEmp's retained client (an organisation) with its link man, an ordinary client (a person).
inline const QString kMyCompany = guid("0000000000C1");
// Tied to kMyCompany by a row in d_contact_linkman; the contact row itself is an unshared person
// with no client flag.
inline const QString kMyLinkMan = guid("0000000000C2");
inline const QString kMyPerson = guid("0000000000C3");
// kOtherEmp's: a shared organisation (ordinary client), a shared person (no client), a lawyer (shared),
// a court (shared), a hidden person.
inline const QString kSharedCompany = guid("0000000000D1");
inline const QString kSharedPerson = guid("0000000000D2");
inline const QString kLawyer = guid("0000000000D3");
inline const QString kCourt = guid("0000000000D4");
inline const QString kHidden = guid("0000000000D5");
// Group trees: kEmp's root (its GUID the employee's) with "客户" > "重要客户" and "朋友"; kOtherEmp's
// root with "私人".
inline const QString kRootPath = QStringLiteral("A0000001");
inline const QString kClients = guid("0000000000A1");
inline const QString kClientsPath = QStringLiteral("A0000001B0000001");
inline const QString kVip = guid("0000000000A2");
// Each level adds eight characters to its parent's path: A0000001, then B0000001, then C0000001.
// Cutting the last eight gives kClientsPath, and a search by that prefix finds this group too.
inline const QString kVipPath = QStringLiteral("A0000001B0000001C0000001");
inline const QString kFriends = guid("0000000000A3");
// Shares only the root step with kClientsPath, so a prefix search for the clients' branch must not
// return it.
inline const QString kFriendsPath = QStringLiteral("A0000001B0000002");
inline const QString kOtherRootPath = QStringLiteral("A0000002");
inline const QString kOtherGroup = guid("0000000000A4");
inline const QString kOtherGroupPath = QStringLiteral("A0000002B0000001");
// SeedRows gives this role to all three users but inserts no row for it.
inline const QString kOrdinaryRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
inline const QString kGjfRoot = QStringLiteral("{675AC20A-BD26-47C9-A7A3-3512145E0152}");

using Execute = std::function<void(const QString &, const QVariantList &)>;

inline void SeedRows(const Execute &execute)
{
    const auto contact = [&](const QString &g, const QString &id, const QString &name, qint64 company,
                             qint64 type, qint64 customer, const QString &creator, qint64 share) {
        // $7 fills both the creating and the charge employee, so the two never differ in these
        // rows. Share content and phone number are the same throughout and cannot tell contacts
        // apart.
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, contact_type, "
                               "customer_flag, create_emp_guid, charge_emp_guid, share_level, share_content, tel_m) "
                               "VALUES ($1, $2, $3, $4, $5, $6, $7, $7, $8, 7, '13800000000')"),
                {g, id, name, company, type, customer, creator, share});
    };
    contact(kEmpContact, QStringLiteral("T01"), QStringLiteral("张明"), 0, 0, 0, kEmp, 1);
    contact(kOtherEmpContact, QStringLiteral("T02"), QStringLiteral("李华"), 0, 0, 0, kOtherEmp, 1);
    // This contact has no constant. Its tail is repeated in the employee insert below, and the two
    // must stay the same.
    contact(guid("0000000000B3"), QStringLiteral("T03"), QStringLiteral("王芳"), 0, 0, 0, kLoneEmp, 1);
    // The numbers read as organisation (1), contact type 0, retained client (2) and, after the
    // creator, share level 0.
    contact(kMyCompany, QStringLiteral("T11"), QStringLiteral("甲公司"), 1, 0, 2, kEmp, 0);
    contact(kMyLinkMan, QStringLiteral("T12"), QStringLiteral("甲公司经理"), 0, 0, 0, kEmp, 0);
    contact(kMyPerson, QStringLiteral("T13"), QStringLiteral("乙先生"), 0, 0, 1, kEmp, 0);
    contact(kSharedCompany, QStringLiteral("T21"), QStringLiteral("丙公司"), 1, 0, 1, kOtherEmp, 1);
    contact(kSharedPerson, QStringLiteral("T22"), QStringLiteral("丁女士"), 0, 0, 0, kOtherEmp, 1);
    contact(kLawyer, QStringLiteral("T23"), QStringLiteral("戊律师"), 0, 2, 0, kOtherEmp, 1);
    contact(kCourt, QStringLiteral("T24"), QStringLiteral("某区法院"), 1, 1, 0, kOtherEmp, 1);
    // An ordinary client like kMyPerson, but created by the other employee with share level 0, so
    // a list of shared contacts that returns it has ignored the share level.
    contact(kHidden, QStringLiteral("T25"), QStringLiteral("己先生"), 0, 0, 1, kOtherEmp, 0);
    // Contacts and employees name each other: the contacts above already carry these GUIDs as
    // creators, and each employee row points back to its own contact.
    execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type) VALUES "
                           "($1, $2, 'E1', '张明', 3), ($3, $4, 'E2', '李华', 3), ($5, $6, 'E3', '王芳', 3)"),
            {kEmp, kEmpContact, kOtherEmp, kOtherEmpContact, kLoneEmp, guid("0000000000B3")});
    // The three users have the same role and user_role, so differences in what they see come from
    // their employees' data.
    execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, user_role) VALUES "
                           "($1, 'zhangming', '张明', $2, $7, 0), ($3, 'lihua', '李华', $4, $7, 0), "
                           "($5, 'wangfang', '王芳', $6, $7, 0)"),
            {kUser, kEmp, kOtherUser, kOtherEmp, kLoneUser, kLoneEmp, kOrdinaryRole});
    execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
            {kMyCompany, kMyLinkMan, kEmp});
    const auto group = [&](const QString &g, const QVariant &parent, const QString &name, const QString &path,
                           const QString &emp) {
        execute(QStringLiteral("INSERT INTO d_contact_group (_guid_, _pguid_, _name_, path_str, emp_guid) "
                               "VALUES ($1, $2, $3, $4, $5)"),
                {g, parent, name, path, emp});
    };
    // A root group takes its employee's GUID as its own and has a null parent. That is why the
    // groups directly below pass kEmp as parent.
    group(kEmp, QVariant(), QStringLiteral("张明的联系人"), kRootPath, kEmp);
    group(kClients, kEmp, QStringLiteral("客户"), kClientsPath, kEmp);
    group(kVip, kClients, QStringLiteral("重要客户"), kVipPath, kEmp);
    group(kFriends, kEmp, QStringLiteral("朋友"), kFriendsPath, kEmp);
    // A second tree with its own root path, so a query that forgets to restrict by employee or
    // path returns rows from both.
    group(kOtherEmp, QVariant(), QStringLiteral("李华的联系人"), kOtherRootPath, kOtherEmp);
    group(kOtherGroup, kOtherEmp, QStringLiteral("私人"), kOtherGroupPath, kOtherEmp);
    const auto member = [&](const QString &g, const QString &c) {
        execute(QStringLiteral("INSERT INTO d_contact_group_xref (group_guid, contact_guid) VALUES ($1, $2)"), {g, c});
    };
    member(kClients, kMyCompany);
    // Held by the subgroup only: reading kClients alone gives kMyCompany, while reading its whole
    // branch gives kMyPerson as well. kFriends gets no members and covers the empty group.
    member(kVip, kMyPerson);
    // This contact is shared and also sits in the other employee's private group, so it can be
    // listed as shared while that group stays outside kEmp's tree.
    member(kOtherGroup, kSharedPerson);
}

} // namespace contactmgmt
