// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtBizTypeFSHelper.h"

#include "frmMgmtBizTypeFSItem.h"

#include "PelkInterfaceEnums.h"

// Binds the shared business-type helper to the "biztypefs" family and its own notice id, and
// supplies the dialog that edits one such item; the rest is inherited.
clsMgmtBizTypeFSHelper::clsMgmtBizTypeFSHelper()
    : clsMgmtBizTypeHelper(QStringLiteral("clsMgmtBizTypeFSHelper"), QStringLiteral("biztypefs"),
                           PELK_DATACHANGE_ID_MGMTBIZTYPEFS)
{
}

clsMgmtBizTypeFSHelper::~clsMgmtBizTypeFSHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtBizTypeFSHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmMgmtBizTypeFSItem>(ParentForm);
}
