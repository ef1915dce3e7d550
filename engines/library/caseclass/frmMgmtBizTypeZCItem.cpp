// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtBizTypeZCItem.h"

// Gives the shared business-type dialog its caption, its object name and case kind 4, arbitration.
frmMgmtBizTypeZCItem::frmMgmtBizTypeZCItem(QWidget *parent)
    : frmMgmtBizTypeItem(parent, QStringLiteral("仲裁类卷宗业务类型"), 4)
{
    setObjectName(QStringLiteral("frmMgmtBizTypeZCItem"));
}

frmMgmtBizTypeZCItem::~frmMgmtBizTypeZCItem() = default;
