// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtItemHelper.h"

// The department helper: the "dept." functions, notices under 6001, the list "d_dept" fetched again
// after every write. A department that still has a current employee or a sub-department is kept by
// "dept.deleteitem"; the refusal is told in words.
class clsMgmtDeptHelper : public clsMgmtItemHelper
{
public:
    clsMgmtDeptHelper();
    ~clsMgmtDeptHelper() override;

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
    QString ExplainDeleteRefusal(const QString &sItemGUID) override;
};
