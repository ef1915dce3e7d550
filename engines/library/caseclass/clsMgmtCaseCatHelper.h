// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtItemHelper.h"

// The legal-department helper: the "casecat." functions, notices under 6004, the list
// "s_l_case_category" fetched again before every notice (the other dialogs fill their department
// lists from it). A department that a sub-department, a case reason, a business type or a case still
// names is kept by "casecat.deleteitem"; the refusal is told in words.
class clsMgmtCaseCatHelper : public clsMgmtItemHelper
{
public:
    clsMgmtCaseCatHelper();
    ~clsMgmtCaseCatHelper() override;

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
    QString ExplainDeleteRefusal(const QString &sItemGUID) override;
};
