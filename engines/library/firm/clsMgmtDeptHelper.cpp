// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtDeptHelper.h"

#include "MgmtItemTexts.h"
#include "frmMgmtDeptItem.h"

#include "PelkInterfaceEnums.h"

// Fits the general item helper to departments, which need a unique name and a unique number.
// Loading, saving and deleting stay in the base class, driven by the settings given here. The
// class itself adds the dialog and the reason for a refused delete.
clsMgmtDeptHelper::clsMgmtDeptHelper()
    : clsMgmtItemHelper(Config{
          QStringLiteral("clsMgmtDeptHelper"),
          QStringLiteral("dept"),
          PELK_DATACHANGE_ID_MGMTDEPT,
          QStringLiteral("添加部门出错。"),
          QStringLiteral("更新部门信息出错。"),
          {UsedCheck{QStringLiteral("name"), QStringLiteral("dept.isnameused"), true, QStringLiteral("name"),
                     QStringLiteral("used_flag"), QStringLiteral("dept_name"), QStringLiteral("检查部门名称是否重复出错。"),
                     mgmt::texts::kDeptNameUsed},
           UsedCheck{QStringLiteral("id"), QStringLiteral("dept.isidused"), true, QStringLiteral("id"),
                     QStringLiteral("used_flag"), QStringLiteral("dept_id"), QStringLiteral("检查部门编号是否重复出错。"),
                     mgmt::texts::kDeptIDUsed}},
          {ItemList{QStringLiteral("emp"), QStringLiteral("dept.getdeptemplist"), QStringLiteral("读取部门员工数据出错。"),
                    QStringLiteral("guid")}},
          QStringLiteral("d_dept"),
          // "dept.updateitem" is the department window's in-place rename, which writes the name only.
          QStringLiteral("dept.updateitemfull"),
          {},
      })
{
    // The version functions are named here because the full update has a name of its own: the
    // versioned save has to write the same columns as "dept.updateitemfull", not just the name.
    UseRowVersion(QStringLiteral("dept.getrowversion"), QStringLiteral("dept.updateitemfullversion"),
                  mgmt::texts::kDeptChanged);
}

clsMgmtDeptHelper::~clsMgmtDeptHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtDeptHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmMgmtDeptItem>(ParentForm);
}

// Asks one more question after a refused delete and returns an empty text when members are not the
// reason.
QString clsMgmtDeptHelper::ExplainDeleteRefusal(const QString &sItemGUID)
{
    // Borrows the shape of a duplicate check for a plain yes or no: the department's GUID goes in
    // as "guid" and the answer is read from "used_flag". The texts stay empty because the refusal
    // is worded below.
    const UsedCheck members{QStringLiteral("members"), QStringLiteral("dept.hasmembers"), true, QStringLiteral("guid"),
                            QStringLiteral("used_flag"), {}, {}, {}};
    if (IsUsed(members, sItemGUID, {}))
        return QStringLiteral("该部门还有员工或下级部门，不能删除。");
    return {};
}
