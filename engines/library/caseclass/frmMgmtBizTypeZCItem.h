// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtBizTypeItem.h"

// The arbitration business-type dialog "仲裁类卷宗业务类型": the departments that serve arbitration cases.
class frmMgmtBizTypeZCItem : public frmMgmtBizTypeItem
{
    Q_OBJECT

public:
    explicit frmMgmtBizTypeZCItem(QWidget *parent = nullptr);
    ~frmMgmtBizTypeZCItem() override;
};
