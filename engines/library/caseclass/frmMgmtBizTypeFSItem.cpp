// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtBizTypeFSItem.h"

// Gives the shared business-type dialog its caption, its object name and case kind 2,
// non-litigation.
frmMgmtBizTypeFSItem::frmMgmtBizTypeFSItem(QWidget *parent)
    : frmMgmtBizTypeItem(parent, QStringLiteral("非诉讼类卷宗业务类型"), 2)
{
    setObjectName(QStringLiteral("frmMgmtBizTypeFSItem"));
}

frmMgmtBizTypeFSItem::~frmMgmtBizTypeFSItem() = default;
