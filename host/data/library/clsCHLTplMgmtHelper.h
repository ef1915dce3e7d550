// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLGroupMgmtHelper.h"

// The data class of the template management window: the group helper of the "tpl." family, with
// the shared templates besides.
class clsCHLTplMgmtHelper : public clsCHLGroupMgmtHelper
{
public:
    clsCHLTplMgmtHelper();

    // The templates shared with everyone.
    bool GetDataList_Share(QString &sDataList);
};
