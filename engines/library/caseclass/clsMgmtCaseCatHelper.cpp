// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtCaseCatHelper.h"

#include "MgmtItemTexts.h"
#include "frmMgmtCaseCatItem.h"

#include "PelkInterfaceEnums.h"

// Configures the item helper for legal departments and supplies their dialog. What is checked for
// uniqueness is the code, not the name, under the key "id" that the dialog passes to CheckUnused.
// The list "cat" takes a "catguid", which the dialog leaves empty. The last configuration entry,
// where the sibling helpers name a "canbedeleted" function, stays empty here.
clsMgmtCaseCatHelper::clsMgmtCaseCatHelper()
    : clsMgmtItemHelper(Config{
          QStringLiteral("clsMgmtCaseCatHelper"),
          QStringLiteral("casecat"),
          PELK_DATACHANGE_ID_MGMTCASECAT,
          QStringLiteral("添加法律部门出错。"),
          QStringLiteral("更新法律部门出错。"),
          {UsedCheck{QStringLiteral("id"), QStringLiteral("casecat.isidused"), true, QStringLiteral("id"),
                     QStringLiteral("used_flag"), QStringLiteral("_code_"), QStringLiteral("检查该项目是否重复出错。"),
                     mgmt::texts::kCaseCatCodeUsed}},
          {ItemList{QStringLiteral("cat"), QStringLiteral("casecat.getitems"), QStringLiteral("读取法律部门列表出错。"),
                    QStringLiteral("catguid")}},
          QStringLiteral("s_l_case_category"),
          {},
          {},
      })
{
    UseRowVersion(mgmt::texts::kCaseCatChanged);
}

clsMgmtCaseCatHelper::~clsMgmtCaseCatHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtCaseCatHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmMgmtCaseCatItem>(ParentForm);
}

// Asks "casecat.isinuse" about the item's GUID and returns the wording when it reports use; an
// empty string means this method has no reason to give.
QString clsMgmtCaseCatHelper::ExplainDeleteRefusal(const QString &sItemGUID)
{
    const UsedCheck inUse{QStringLiteral("inuse"), QStringLiteral("casecat.isinuse"), true, QStringLiteral("guid"),
                          QStringLiteral("used_flag"), {}, {}, {}};
    if (IsUsed(inUse, sItemGUID, {}))
        return QStringLiteral("该法律部门还有下级部门，或已被案由、业务类型、卷宗使用，不能删除。");
    return {};
}
