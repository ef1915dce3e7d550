// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// The messages an item dialog and its helper both give: a value another item uses is refused with
// the same words whether the check found it or the database's unique index did.
namespace mgmt::texts {

inline const QString kDeptNameUsed = QStringLiteral("你输入的部门名称已经存在，请重新输入。");
inline const QString kDeptIDUsed = QStringLiteral("你输入的编号已经被其他部门使用，请重新输入。");
inline const QString kHourChgNameUsed = QStringLiteral("你输入的计费项目已经存在，请重新输入。");
inline const QString kUserEmpUsed = QStringLiteral("已存在当前员工对应的登录用户，请重新选择。");
inline const QString kUserIDUsed = QStringLiteral("你输入的登录名已经被其他人使用，请重新输入。");
inline const QString kEmpIDUsed = QStringLiteral("你输入的员工编号已经被其他人使用，请重新输入。");
inline const QString kEmpInitialsUsed = QStringLiteral("你输入的员工代码已经被其他人使用，请重新输入。");
inline const QString kDealershipUsed = QStringLiteral("你输入的代理权已经存在，请重新输入。");
inline const QString kCaseCatCodeUsed = QStringLiteral("你输入的代码已经被其他法律部门使用，请重新输入。");
inline const QString kReasonCatNameUsed = QStringLiteral("你输入的案由分类名称已经存在，请重新输入。");
inline const QString kReasonNameUsed = QStringLiteral("你输入的案由名称已经存在，请重新输入。");
inline const QString kBizTypeNameUsed = QStringLiteral("你输入的业务类型名称已经存在，请重新输入。");

// A save whose changed field another user changed since the dialog was opened, in the words the fee,
// contact and case saves use.
inline const QString kEmpChanged = QStringLiteral("该员工已被其他用户修改，请重新读取后再保存。");
inline const QString kDeptChanged = QStringLiteral("该部门已被其他用户修改，请重新读取后再保存。");
inline const QString kCaseCatChanged = QStringLiteral("该法律部门已被其他用户修改，请重新读取后再保存。");
inline const QString kDealershipChanged = QStringLiteral("该代理权已被其他用户修改，请重新读取后再保存。");
inline const QString kHourChgChanged = QStringLiteral("该计费项目已被其他用户修改，请重新读取后再保存。");
inline const QString kReasonCatChanged = QStringLiteral("该案由分类已被其他用户修改，请重新读取后再保存。");
inline const QString kReasonChanged = QStringLiteral("该案由已被其他用户修改，请重新读取后再保存。");
inline const QString kBizTypeChanged = QStringLiteral("该业务类型已被其他用户修改，请重新读取后再保存。");
inline const QString kUserChanged = QStringLiteral("该用户已被其他用户修改，请重新读取后再保存。");

} // namespace mgmt::texts
