// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtItemHelper.h"

// The case-reason helper: the "reason." functions, notices under 6006 and no lookup list; the
// dialog's lists are the categories ("cat") and the reasons of one category ("parent"). A delete is
// asked of "reason.canbedeleted" first, whose text refuses it.
class clsMgmtReasonHelper : public clsMgmtItemHelper
{
public:
    clsMgmtReasonHelper();
    ~clsMgmtReasonHelper() override;

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
};
