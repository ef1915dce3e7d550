// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostListWindows.h"

#include "ListWindowRules.h"
#include "frmCHLList.h"

#include "HostWindowClasses.h"

namespace phost {

// Walks the list kinds and registers, under each kind's class name, a creator that builds a
// frmCHLList for it.
void RegisterListWindows()
{
    for (const ListWindowRules::Kind kind : ListWindowRules::Kinds())
        HostWindowClasses::Register(ListWindowRules::Config(kind).sClassName, [kind] { return new frmCHLList(kind); });
}

} // namespace phost
