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

HostState::HostState() = default;
HostState::~HostState()
{
    ReleaseSharedObjects();
}

// May run twice, once explicitly and again from the destructor: by then every pointer is null and
// nothing happens.
void HostState::ReleaseSharedObjects()
{
    libraries.reset();
    // The installed list outlives the loaded skin, so its reference is dropped before loadedSkin
    // destroys the object.
    if (installedSkins)
        installedSkins->SetLoadedSkin(nullptr);
    skin = nullptr;
    loadedSkin.reset();
    customerItems.reset();
    dataAccess = nullptr;
    user.reset();
    lookupDataMgr.reset();
    moduleDataAccess.reset();
    engine.reset();
}
