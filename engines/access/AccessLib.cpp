// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessLib.h"

#include "AccessThisUtils.h"

// Sets up the AccessLib command handler by passing its name and engine identity to the base class,
// and answers queries with a fixed module GUID and a fixed lookup list.
AccessLib::AccessLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("AccessLib"),
                              EngineIdentity{pce6::ThisUtils::DeliverableName(), QStringLiteral("AccessLib"),
                                             pce6::ThisUtils::ProductName(), PELK_DATACHANGE_ID_CASE})
{
}

AccessLib::~AccessLib() = default;

QString AccessLib::ModuleGUID() const
{
    return QStringLiteral("{5155BE2A-4A26-4b6c-B1D6-C707ACB56448}");
}

bool AccessLib::GetLookupDataList(QString &sLookDataList)
{
    // Replaces whatever the caller's string held.
    sLookDataList = QStringLiteral("<list><item name='s_sys_res_func'/></list>");
    return true;
}
