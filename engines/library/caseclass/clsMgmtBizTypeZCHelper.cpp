// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtBizTypeZCHelper.h"

#include "frmMgmtBizTypeZCItem.h"

#include "PelkInterfaceEnums.h"

// Binds the shared business-type helper to the "biztypezc" family and its own notice id, and
// supplies the dialog that edits one such item; the rest is inherited.
clsMgmtBizTypeZCHelper::clsMgmtBizTypeZCHelper()
    : clsMgmtBizTypeHelper(QStringLiteral("clsMgmtBizTypeZCHelper"), QStringLiteral("biztypezc"),
                           PELK_DATACHANGE_ID_MGMTBIZTYPEZC)
{
}

clsMgmtBizTypeZCHelper::~clsMgmtBizTypeZCHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtBizTypeZCHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmMgmtBizTypeZCItem>(ParentForm);
}
