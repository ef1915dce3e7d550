// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtItemHelper.h"

// The hour-charge item helper: the "hourchg." functions, notices under 6011, and the list the
// billable-hour entry reads ("s_l_case_hour_charge_list") fetched again after every write.
class clsMgmtHourChgHelper : public clsMgmtItemHelper
{
public:
    clsMgmtHourChgHelper();
    ~clsMgmtHourChgHelper() override;

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
};
