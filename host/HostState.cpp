// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostState.h"

#include "IHostSkinList.h"
#include "clsCmdHandlerLibMgr.h"

#include "clsSkin.h"
#include "clsSkinInfoMgr.h"

#include "SkinChangeListener.h"

#include "IPdsDataAccess.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeModuleDataAccess.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

// Defines HostState's defaulted constructor and destructor after the includes, so the member
// cleanup they generate is compiled with those headers in view.
HostState::HostState() = default;
HostState::~HostState() = default;
