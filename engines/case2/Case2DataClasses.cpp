// SPDX-License-Identifier: GPL-3.0-or-later
#include "Case2DataClasses.h"

#include "CaseClassFactory.h"
#include "frmCaseFind.h"
#include "frmCaseGetFindCond.h"

void RegisterCase2DataClasses()
{
    CaseClassFactory<ICaseFinderWindow, CaseFinderKind>::SetFactory([] { return std::make_unique<frmCaseFind>(); });
    CaseClassFactory<ICaseFindCondDialog, CaseFindCondKind>::SetFactory(
        [] { return std::make_unique<frmCaseGetFindCond>(); });
}
