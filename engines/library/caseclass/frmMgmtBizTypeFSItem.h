// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtBizTypeItem.h"

// The non-litigation business-type dialog "非诉讼类卷宗业务类型": the departments that serve non-litigation cases.
class frmMgmtBizTypeFSItem : public frmMgmtBizTypeItem
{
    Q_OBJECT

public:
    explicit frmMgmtBizTypeFSItem(QWidget *parent = nullptr);
    ~frmMgmtBizTypeFSItem() override;
};
