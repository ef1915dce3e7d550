// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtBizTypeHelper.h"

// The helper of the non-litigation business types ("biztypefs.", notices under 6007).
class clsMgmtBizTypeFSHelper : public clsMgmtBizTypeHelper
{
public:
    clsMgmtBizTypeFSHelper();
    ~clsMgmtBizTypeFSHelper() override;

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
};
