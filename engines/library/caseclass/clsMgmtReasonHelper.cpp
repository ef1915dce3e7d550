// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtReasonHelper.h"

#include "MgmtItemTexts.h"
#include "frmMgmtReasonItem.h"

#include "PelkInterfaceEnums.h"

// Configures the item helper for case reasons and supplies their dialog. Two lists are declared:
// "cat" uses "reasoncat.getitems", the function the category dialog's list also uses, so a change
// to it reaches both dialogs. "parent" uses "reason.getitemsbycat" and names a "catguid" argument,
// so its content depends on the category asked for, while "cat" takes no argument.
clsMgmtReasonHelper::clsMgmtReasonHelper()
    : clsMgmtItemHelper(Config{
          QStringLiteral("clsMgmtReasonHelper"),
          QStringLiteral("reason"),
          PELK_DATACHANGE_ID_MGMTCASEREASON,
          QStringLiteral("添加案由出错。"),
          QStringLiteral("更新案由信息出错。"),
          {UsedCheck{QStringLiteral("name"), QStringLiteral("reason.isnameused"), true, QStringLiteral("name"),
                     QStringLiteral("used_flag"), QStringLiteral("_name_"), QStringLiteral("检查案由名称是否重复出错。"),
                     mgmt::texts::kReasonNameUsed}},
          {ItemList{QStringLiteral("cat"), QStringLiteral("reasoncat.getitems"), QStringLiteral("读取案由分类列表出错。"),
                    QString()},
           ItemList{QStringLiteral("parent"), QStringLiteral("reason.getitemsbycat"), QStringLiteral("读取案由列表出错。"),
                    QStringLiteral("catguid")}},
          QString(),
          QString(),
          QStringLiteral("reason.canbedeleted"),
      })
{
    UseRowVersion(mgmt::texts::kReasonChanged);
}

clsMgmtReasonHelper::~clsMgmtReasonHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtReasonHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmMgmtReasonItem>(ParentForm);
}
