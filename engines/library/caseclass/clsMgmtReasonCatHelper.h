// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtItemHelper.h"

// The case-reason category helper: the "reasoncat." functions, notices under 6005 and no lookup list.
// A delete is asked of "reasoncat.canbedeleted" first, whose text refuses it.
class clsMgmtReasonCatHelper : public clsMgmtItemHelper
{
public:
    clsMgmtReasonCatHelper();
    ~clsMgmtReasonCatHelper() override;

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
};
