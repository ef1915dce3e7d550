// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>

// The rows the template and material management tests share, on top of a seeded firm database: three
// ordinary employees with users (the third without private groups), private template and material
// trees of the first two, firm groups below the seeded roots (one of them a system group), templates
// of every kind of owner in them and materials in the material groups.
namespace tplmgmt {

// Defines fixed ids and tree paths and inserts the rows that carry them, so that tests can name
// any row by constant. SeedRows knows no database: it passes SQL with numbered placeholders and
// the values to a callback of the caller. The firm roots, the role and the administrator are only
// referred to, so they have to be in the database beforehand. The helper here puts a twelve-digit
// tail on a common prefix: "0000000000E1" becomes "{7A1E0000-0000-0000-0000-0000000000E1}".
inline QString guid(const char *tail)
{
    return QStringLiteral("{7A1E0000-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

// An employee's id is also the id of that employee's private root in both d_tpl_group and
// d_mat_group, which is why the private roots below have a path constant but no id of their own.
// kLoneEmp gets no such rows.
inline const QString kEmp = guid("0000000000E1");
inline const QString kOtherEmp = guid("0000000000E2");
inline const QString kLoneEmp = guid("0000000000E3");
// Users have ids apart from their employees; SeedRows links them through emp_guid, F1 to E1 and so
// on.
inline const QString kUser = guid("0000000000F1");
inline const QString kOtherUser = guid("0000000000F2");
inline const QString kLoneUser = guid("0000000000F3");
// SeedRows gives this role to all three users.
inline const QString kOrdinaryRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
inline const QString kAdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
// Owner of the system template below.
inline const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");

// Templates: the seeded firm root "本所模板" with "合同类" (an ordinary firm group, "范本" below it) and
// "系统分组" (a system group); kEmp's root "我的模板" with "我的合同" > "草稿"; kOtherEmp's root with "私人".
inline const QString kTplRoot = QStringLiteral("{D1D17E82-AFEE-4470-8BAB-762421C25D3F}");
// A path grows by eight characters per level and begins with the parent's whole path: "00000001",
// then "00000001A0000001", then "00000001A0000001B0000001". Changing a parent's path means
// changing those of its descendants too.
inline const QString kTplRootPath = QStringLiteral("00000001");
inline const QString kFirmGroup = guid("0000000000A1");
inline const QString kFirmGroupPath = QStringLiteral("00000001A0000001");
inline const QString kFirmChild = guid("0000000000A2");
inline const QString kFirmChildPath = QStringLiteral("00000001A0000001B0000001");
inline const QString kSystemGroup = guid("0000000000A3");
inline const QString kSystemGroupPath = QStringLiteral("00000001A0000002");
// Private trees start with their own eight characters, so no firm path is a prefix of theirs.
inline const QString kMyRootPath = QStringLiteral("E1000001");
inline const QString kMyGroup = guid("0000000000A4");
inline const QString kMyGroupPath = QStringLiteral("E1000001A0000001");
inline const QString kMyChild = guid("0000000000A5");
inline const QString kMyChildPath = QStringLiteral("E1000001A0000001B0000001");
inline const QString kOtherRootPath = QStringLiteral("E2000001");
inline const QString kOtherGroup = guid("0000000000A6");
inline const QString kOtherGroupPath = QStringLiteral("E2000001A0000001");

// kEmp's own template "[A1] 合同" in "我的合同" and "草稿"; a system template and kOtherEmp's shared one in
// "合同类"; kOtherEmp's private one in "私人".
inline const QString kOwnTpl = guid("0000000000C1");
// The templates differ in owner and flags: this one has system_flag 1, kSharedTpl has share_flag
// 1, and kOwnTpl and kOthersTpl have neither and differ by owner.
inline const QString kSystemTpl = guid("0000000000C2");
inline const QString kSharedTpl = guid("0000000000C3");
inline const QString kOthersTpl = guid("0000000000C4");

// Materials: the seeded firm root with its kinds' groups; "判例" below "电子文档"; kEmp's root
// "我的资料库" with "笔记".
inline const QString kMatRoot = QStringLiteral("{A017E68F-D23A-4849-AE20-F8BEADA8FC5E}");
// Parent of kMatFirmGroup, and not inserted here.
inline const QString kMatEbooks = QStringLiteral("{7A5BB27F-A6AD-48BF-8F40-3CAD99A24803}");
inline const QString kMatFirmGroup = guid("0000000000D1");
// Three levels: "00000001", "00000002" and "D0000001". The first two have to agree with the seeded
// path of kMatEbooks.
inline const QString kMatFirmGroupPath = QStringLiteral("0000000100000002D0000001");
// The material root shares its id with the template root but not its path, which ends in 2 instead
// of 1.
inline const QString kMatMyRootPath = QStringLiteral("E1000002");
inline const QString kMatMyGroup = guid("0000000000D2");
inline const QString kMatMyGroupPath = QStringLiteral("E1000002D0000001");
inline const QString kMatOtherRootPath = QStringLiteral("E2000002");
inline const QString kMatOtherGroup = guid("0000000000D3");
inline const QString kMatOtherGroupPath = QStringLiteral("E2000002D0000001");
inline const QString kMyMat = guid("0000000000B1");
inline const QString kFirmMat = guid("0000000000B2");

using Execute = std::function<void(const QString &, const QVariantList &)>;

// Inserts owners before what they own and parents before children, so references can be resolved
// at each step. The callback returns nothing, so it has to report a failed statement itself;
// otherwise the remaining inserts still run. The ids are fixed, so a second run on the same
// database would insert the same ones again.
inline void SeedRows(const Execute &execute)
{
    execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES "
                           "($1, 'E1', '张明', 3), ($2, 'E2', '李华', 3), ($3, 'E3', '王芳', 3)"),
            {kEmp, kOtherEmp, kLoneEmp});
    // Seven values fill three rows: user and employee ids pair up as $1/$2, $3/$4 and $5/$6, while
    // the role in $7 is used by each row.
    execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, user_role) VALUES "
                           "($1, 'zhangming', '张明', $2, $7, 0), ($3, 'lihua', '李华', $4, $7, 0), "
                           "($5, 'wangfang', '王芳', $6, $7, 0)"),
            {kUser, kEmp, kOtherUser, kOtherEmp, kLoneUser, kLoneEmp, kOrdinaryRole});
    // The parent is a QVariant so that a root can pass an empty one, which binds as NULL.
    const auto tplGroup = [&](const QString &g, const QVariant &parent, const QString &name, const QString &path,
                              qint64 system) {
        execute(QStringLiteral("INSERT INTO d_tpl_group (_guid_, _pguid_, _name_, path_str, system_flag) "
                               "VALUES ($1, $2, $3, $4, $5)"),
                {g, parent, name, path, system});
    };
    tplGroup(kFirmGroup, kTplRoot, QStringLiteral("合同类"), kFirmGroupPath, 0);
    tplGroup(kFirmChild, kFirmGroup, QStringLiteral("范本"), kFirmChildPath, 0);
    tplGroup(kSystemGroup, kTplRoot, QStringLiteral("系统分组"), kSystemGroupPath, 1);
    // The employee's id serves as the group's id here and as the parent of the next group.
    tplGroup(kEmp, QVariant(), QStringLiteral("张明的模板"), kMyRootPath, 0);
    tplGroup(kMyGroup, kEmp, QStringLiteral("我的合同"), kMyGroupPath, 0);
    tplGroup(kMyChild, kMyGroup, QStringLiteral("草稿"), kMyChildPath, 0);
    tplGroup(kOtherEmp, QVariant(), QStringLiteral("李华的模板"), kOtherRootPath, 0);
    tplGroup(kOtherGroup, kOtherEmp, QStringLiteral("私人"), kOtherGroupPath, 0);
    const auto tpl = [&](const QString &g, const QString &id, const QString &name, const QString &emp, qint64 share,
                         qint64 system) {
        execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_id, tpl_name, tpl_type, tpl_file_type, emp_guid, "
                               "share_flag, system_flag) VALUES ($1, $2, $3, 1, 1, $4, $5, $6)"),
                {g, id, name, emp, share, system});
    };
    // The stored name has a blank at each end, so the label "[A1] 合同" only comes out when the
    // reader trims the name.
    tpl(kOwnTpl, QStringLiteral("A1"), QStringLiteral(" 合同 "), kEmp, 0, 0);
    tpl(kSystemTpl, QStringLiteral("S1"), QStringLiteral("起诉状"), kAdminEmp, 0, 1);
    tpl(kSharedTpl, QStringLiteral("S2"), QStringLiteral("委托书"), kOtherEmp, 1, 0);
    tpl(kOthersTpl, QStringLiteral("P1"), QStringLiteral("私函"), kOtherEmp, 0, 0);
    const auto tplMember = [&](const QString &g, const QString &t) {
        execute(QStringLiteral("INSERT INTO d_tpl_group_xref (group_guid, tpl_guid) VALUES ($1, $2)"), {g, t});
    };
    // This template is in two groups, so there are five memberships for four templates, and a
    // plain join over the groups returns it twice.
    tplMember(kMyGroup, kOwnTpl);
    tplMember(kMyChild, kOwnTpl);
    tplMember(kFirmGroup, kSystemTpl);
    tplMember(kFirmGroup, kSharedTpl);
    tplMember(kOtherGroup, kOthersTpl);

    const auto matGroup = [&](const QString &g, const QVariant &parent, const QString &name, const QString &path,
                              qint64 type) {
        execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _pguid_, _name_, path_str, material_type, system_flag) "
                               "VALUES ($1, $2, $3, $4, $5, 0)"),
                {g, parent, name, path, type});
    };
    // The firm group has material type 2, like the material "M2" put into it. The private groups
    // carry 0, although "M1" in one of them has type 1.
    matGroup(kMatFirmGroup, kMatEbooks, QStringLiteral("判例"), kMatFirmGroupPath, 2);
    matGroup(kEmp, QVariant(), QStringLiteral("张明的资料"), kMatMyRootPath, 0);
    matGroup(kMatMyGroup, kEmp, QStringLiteral("笔记"), kMatMyGroupPath, 0);
    matGroup(kOtherEmp, QVariant(), QStringLiteral("李华的资料"), kMatOtherRootPath, 0);
    matGroup(kMatOtherGroup, kOtherEmp, QStringLiteral("私藏"), kMatOtherGroupPath, 0);
    // "M2" sits in a firm group but was created by kOtherEmp, so for kEmp it is someone else's
    // material.
    execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_id, mat_type, mat_name, group_guid, create_emp_guid) VALUES "
                           "($1, 'M1', 1, '民法讲义', $2, $3), ($4, 'M2', 2, '判决书汇编', $5, $6)"),
            {kMyMat, kMatMyGroup, kEmp, kFirmMat, kMatFirmGroup, kOtherEmp});
    // Repeats the group already stored in d_mat.group_guid; a change to one has to be made in the
    // other to keep them in step.
    execute(QStringLiteral("INSERT INTO d_mat_group_xref (group_guid, mat_guid) VALUES ($1, $2), ($3, $4)"),
            {kMatMyGroup, kMyMat, kMatFirmGroup, kFirmMat});
}

} // namespace tplmgmt
