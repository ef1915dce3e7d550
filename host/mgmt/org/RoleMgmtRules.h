// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// The rules of the role window that need no widgets: the list's columns, the built-in flag's box,
// the enabled state of 权限, the two commands and what a data change does.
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

// What a data-change event does to the window; a role change also makes "s_role" stale.
enum class ChangeAction { None, Reload, DeleteRow };
// eType: DataChangeTypeEnum 0 added, 1 updated, 2 deleted.
ChangeAction ActionForChange(qint32 eType, qint32 nDCID);
inline const QString kRoleLookupList = QStringLiteral("s_role");

} // namespace phost::RoleMgmtRules
