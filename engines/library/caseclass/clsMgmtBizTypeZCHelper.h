// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtBizTypeHelper.h"

// The helper of the arbitration business types ("biztypezc.", notices under 6008).
class clsMgmtBizTypeZCHelper : public clsMgmtBizTypeHelper
{
public:
    clsMgmtBizTypeZCHelper();
    ~clsMgmtBizTypeZCHelper() override;

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
};
