// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLGroupMgmtHelper.h"

// The data class of the material management window: the group helper of the "mat." family.
class clsCHLMatMgmtHelper : public clsCHLGroupMgmtHelper
{
public:
    clsCHLMatMgmtHelper();
};
