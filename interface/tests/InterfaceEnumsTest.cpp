// SPDX-License-Identifier: GPL-3.0-or-later
// Compile-time checks of the values that stored data and other deliverables depend on most, and of
// the contract headers standing on their own.
#include "IPelkChildForm.h"
#include "IPelkChtModule.h"
#include "IPelkCmdHandlerLib.h"
#include "IPelkCmdProcess.h"
#include "IPelkContainerForm.h"
#include "IPelkDataCollection.h"
#include "IPelkDbModule.h"
#include "IPelkDialog.h"
#include "IPelkDocEditHandler.h"
#include "IPelkHost.h"
#include "IPelkModule.h"
#include "IPelkRptModule.h"
#include "IPelkSkin.h"
#include "IPelkSkinClient.h"
#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include <cstdint>
#include <type_traits>

// The unknown module type is the top bit alone; the kind mask and the database flag stay apart.
static_assert(PELK_MODULETYPE_UNKNOWN == INT32_MIN);
static_assert(static_cast<quint32>(PELK_MODULETYPE_UNKNOWN) == 0x80000000u);
static_assert((PELK_MODULETYPE_EXACTTYPE & PELK_MODULETYPE_DBMODULE) == 0);
static_assert(std::is_same_v<std::underlying_type_t<PelkModuleTypeEnum>, qint32>);

// The command libraries' type 7 passes the report viewers' test (type AND 3 equals 3).
static_assert((PELK_MODULETYPE_EXTTYPE1 & 3) == 3);

// Every mode bit, and nothing but mode bits.
static_assert(HM_ALL_MODE == (1 << 14) - 1);

// Unknown values differ by enumeration: bit 30 for access rights, 0 for gender, -1 elsewhere.
static_assert(PCAR_ACCESS_UNKNOWN == 1073741824);
static_assert(PG_UNKNOWN == 0);
static_assert(PEMT_UNKNOWN == -1 && PCSA_STATUS_UNKNOWN == -1 && PDED_UNKNOWN == -1);

// A cancelled task and a cancelled case.
static_assert(PTSE_STATUS_CANCEL == -100);
static_assert(PCSA_STATUS_CANCELED == 1000);

// The two legal-representative roles have bit 16 set.
static_assert(PCCT_CONTACT_PARTY_A_JP == 65537 && PCCT_CONTACT_PARTY_B_JP == 65577);
static_assert((PCCT_CONTACT_PARTY_A_JP & 0x10000) != 0 && (PCCT_CONTACT_PARTY_B_JP & 0x10000) != 0);

// The contracts are pure: nothing in this library implements them.
static_assert(std::is_abstract_v<IPelkHost> && std::is_abstract_v<IPelkModule> && std::is_abstract_v<IPelkDbModule>
              && std::is_abstract_v<IPelkCmdHandlerLib> && std::is_abstract_v<IPelkCmdProcess>
              && std::is_abstract_v<IPelkContainerForm> && std::is_abstract_v<IPelkChildForm>
              && std::is_abstract_v<IPelkRptModule> && std::is_abstract_v<IPelkChtModule>
              && std::is_abstract_v<IPelkDataCollection> && std::is_abstract_v<IPelkDialog>
              && std::is_abstract_v<IPelkSkin> && std::is_abstract_v<IPelkSkinClient>
              && std::is_abstract_v<IPelkDocEditHandler>);
static_assert(std::has_virtual_destructor_v<IPelkHost> && std::has_virtual_destructor_v<IPelkDocEditHandler>);
