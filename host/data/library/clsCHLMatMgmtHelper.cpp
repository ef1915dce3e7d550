// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLMatMgmtHelper.h"

// Sets up the shared group helper for the "mat." family; unlike the template helper, it passes
// true and names two functions that read group trees by root.
clsCHLMatMgmtHelper::clsCHLMatMgmtHelper()
    : clsCHLGroupMgmtHelper({QStringLiteral("clsCHLMatMgmtHelper"), QStringLiteral("mat."),
                             QStringLiteral("MatRootGUID"), QStringLiteral("matguid"), QStringLiteral("资料"),
                             QStringLiteral("mat.manage"), true, QStringLiteral("getgrouptreebyroot"),
                             QStringLiteral("getgrouptreesbyroots")})
{
}
