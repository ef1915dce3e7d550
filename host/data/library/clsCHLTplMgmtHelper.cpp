// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLTplMgmtHelper.h"

// Sets up the shared group helper for the "tpl." family, passing false and no tree functions, and
// adds one read for the templates shared with everyone.
clsCHLTplMgmtHelper::clsCHLTplMgmtHelper()
    : clsCHLGroupMgmtHelper({QStringLiteral("clsCHLTplMgmtHelper"), QStringLiteral("tpl."),
                             QStringLiteral("TplRootGUID"), QStringLiteral("tplguid"), QStringLiteral("模板"),
                             QStringLiteral("tpl.manage"), false})
{
}

bool clsCHLTplMgmtHelper::GetDataList_Share(QString &sDataList)
{
    return ReadEmpList(QStringLiteral("tpl.getitemlist_share"), nullptr, sDataList);
}
