// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// The rules of the role window that need no widgets: the list's columns, the built-in flag's box,
// the enabled state of 权限, the commands of the buttons and of the list's menu, and what a data
// change does.
namespace phost::RoleMgmtRules {

// The role list's column definition, keyed by _guid_.
QString RoleColumnDefinition();
// The column shown as a check box.
inline const QString kBuiltInField = QStringLiteral("build_in_flag");
// A flag read as a whole number (0 when it is none) that is not 0: a built-in role, a ticked box.
bool IsBuiltIn(const QString &sFlag);

// 权限 follows the focused row; 成员 is always enabled and checks the row itself.
bool AccessEnabled(const QString &sFocusedKey);

// The commands for the focused role, each with the option "guid".
inline const QString kEditAccess = QStringLiteral("role.editaccess");
inline const QString kEditMember = QStringLiteral("role.editmember");
// What 权限 and 成员 say without a focused role.
inline const QString kNoRoleForAccess = QStringLiteral("请先从列表中选择要设置权限的角色。");
inline const QString kNoRoleForMember = QStringLiteral("请先从列表中选择要设置成员的角色。");

// The list's menu: a new role, and for the role clicked its name and description, a copy of it
// under a new name, its deletion. The role library's dialogs and rights answer them.
inline const QString kNewRole = QStringLiteral("role.new");
inline const QString kEditRole = QStringLiteral("role.edit");
inline const QString kSaveRoleAs = QStringLiteral("role.saveas");
inline const QString kDeleteRole = QStringLiteral("role.delete");
// Every entry but 新建 acts on a role: it waits for one.
bool RoleEntryEnabled(const QString &sRoleGUID);
// Asked before a role is deleted: the library itself deletes without asking.
QString DeleteRoleQuestion(const QString &sRoleName);

// What a data-change event does to the window; a role change also makes "s_role" stale.
enum class ChangeAction { None, Reload, DeleteRow };
// eType: DataChangeTypeEnum 0 added, 1 updated, 2 deleted.
ChangeAction ActionForChange(qint32 eType, qint32 nDCID);
inline const QString kRoleLookupList = QStringLiteral("s_role");

} // namespace phost::RoleMgmtRules
