// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtReasonCatHelper.h"

#include "MgmtItemTexts.h"
#include "frmMgmtReasonCatItem.h"

#include "PelkInterfaceEnums.h"

// Configures the item helper for case-reason categories and supplies their dialog. The name check
// is keyed "name" and the list is keyed "cat"; the dialog uses both keys in its CheckUnused and
// LoadTreeCombo calls, so a key changed here has to change there. Unlike the department list, this
// list has no argument name, since its last field is empty.
clsMgmtReasonCatHelper::clsMgmtReasonCatHelper()
    : clsMgmtItemHelper(Config{
          QStringLiteral("clsMgmtReasonCatHelper"),
          QStringLiteral("reasoncat"),
          PELK_DATACHANGE_ID_MGMTCASEREASONCAT,
          QStringLiteral("添加案由分类出错。"),
          QStringLiteral("更新案由分类信息出错。"),
          {UsedCheck{QStringLiteral("name"), QStringLiteral("reasoncat.isnameused"), true, QStringLiteral("name"),
                     QStringLiteral("used_flag"), QStringLiteral("_name_"), QStringLiteral("检查案由分类名称是否重复出错。"),
                     mgmt::texts::kReasonCatNameUsed}},
          {ItemList{QStringLiteral("cat"), QStringLiteral("reasoncat.getitems"), QStringLiteral("读取案由分类列表出错。"),
                    QString()}},
          QString(),
          QString(),
          QStringLiteral("reasoncat.canbedeleted"),
      })
{
    UseRowVersion(mgmt::texts::kReasonCatChanged);
}

clsMgmtReasonCatHelper::~clsMgmtReasonCatHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtReasonCatHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmMgmtReasonCatItem>(ParentForm);
}
