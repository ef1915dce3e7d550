// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtItemHelper.h"

// The business-type helper both lists share: the functions of its family ("biztypefs.",
// "biztypezc."), names unique within the list, the notices under the list's id and no lookup list; a
// delete is asked of "<family>.canbedeleted" first, whose text refuses it.
class clsMgmtBizTypeHelper : public clsMgmtItemHelper
{
public:
    ~clsMgmtBizTypeHelper() override;

protected:
    clsMgmtBizTypeHelper(const QString &sClassName, const QString &sFamily, qint32 nDataChangeId);
};
