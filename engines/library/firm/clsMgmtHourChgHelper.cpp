// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtHourChgHelper.h"

#include "MgmtItemTexts.h"
#include "frmMgmtHourChgItem.h"

#include "PelkInterfaceEnums.h"

// Sets up the shared item helper for hour-charge items: the constructor gives the base class its
// function prefix, notice number, error texts and the check for a name already taken, and
// CreateDialog supplies the entry form.
clsMgmtHourChgHelper::clsMgmtHourChgHelper()
    : clsMgmtItemHelper(Config{
          QStringLiteral("clsMgmtHourChgHelper"),
          QStringLiteral("hourchg"),
          PELK_DATACHANGE_ID_MGMTHOURCHG,
          QStringLiteral("添加小时计费项目出错。"),
          QStringLiteral("更新小时计费项目出错。"),
          {UsedCheck{QStringLiteral("name"), QStringLiteral("hourchg.isnameused"), true, QStringLiteral("name"),
                     QStringLiteral("used_flag"), QStringLiteral("_name_"),
                     QStringLiteral("检查小时计费项目是否重复出错。"), mgmt::texts::kHourChgNameUsed}},
          {},
          QStringLiteral("s_l_case_hour_charge_list"),
          {},
          {},
      })
{
    // With this an edit is guarded by the row version, and the text is the refusal shown when
    // another user changed the item meanwhile.
    UseRowVersion(mgmt::texts::kHourChgChanged);
}

clsMgmtHourChgHelper::~clsMgmtHourChgHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtHourChgHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmMgmtHourChgItem>(ParentForm);
}
