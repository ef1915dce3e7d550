// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtBizTypeHelper.h"

#include "MgmtItemTexts.h"

#include "PelkInterfaceEnums.h"

// Builds the configuration both business-type helpers run on. The function names are made from the
// family, so "biztypefs" gives "biztypefs.isnameused" and "biztypefs.canbedeleted". The uniqueness
// check is keyed "name", the same key the dialog passes to CheckUnused, so the two have to change
// together.
clsMgmtBizTypeHelper::clsMgmtBizTypeHelper(const QString &sClassName, const QString &sFamily, qint32 nDataChangeId)
    : clsMgmtItemHelper(Config{
          sClassName,
          sFamily,
          nDataChangeId,
          QStringLiteral("添加业务类型出错。"),
          QStringLiteral("更新业务类型信息出错。"),
          {UsedCheck{QStringLiteral("name"), sFamily + QStringLiteral(".isnameused"), true, QStringLiteral("name"),
                     QStringLiteral("used_flag"), QStringLiteral("_name_"), QStringLiteral("检查业务类型是否重复出错。"),
                     mgmt::texts::kBizTypeNameUsed}},
          {},
          QString(),
          QString(),
          sFamily + QStringLiteral(".canbedeleted"),
      })
{
    UseRowVersion(mgmt::texts::kBizTypeChanged);
}

clsMgmtBizTypeHelper::~clsMgmtBizTypeHelper() = default;
