// SPDX-License-Identifier: GPL-3.0-or-later
#include "Case2DataClasses.h"

#include "CaseClassFactory.h"
#include "clsCaseMatHelper.h"
#include "clsCaseHourChargeHelper.h"
#include "frmCaseFind.h"
#include "frmCaseGetFindCond.h"
#include "frmCaseHourChargeItem.h"
#include "frmCaseMaterial.h"
#include "frmCaseMaterial_Lib.h"

void RegisterCase2DataClasses()
{
    CaseClassFactory<ICaseHourChargeHelper>::SetFactory([] { return std::make_unique<clsCaseHourChargeHelper>(); });
    CaseClassFactory<ICaseHourChargeItemDialog>::SetFactory([] { return std::make_unique<frmCaseHourChargeItem>(); });
    CaseClassFactory<ICaseFinderWindow, CaseFinderKind>::SetFactory([] { return std::make_unique<frmCaseFind>(); });
    CaseClassFactory<ICaseFindCondDialog, CaseFindCondKind>::SetFactory(
        [] { return std::make_unique<frmCaseGetFindCond>(); });
    CaseClassFactory<ICaseMatHelper>::SetFactory([] { return std::make_unique<clsCaseMatHelper>(); });
    CaseClassFactory<ICaseMatDialog, CaseMatItemKind>::SetFactory([] { return std::make_unique<frmCaseMaterial>(); });
    CaseClassFactory<ICaseMatDialog, CaseMatLibKind>::SetFactory([] { return std::make_unique<frmCaseMaterial_Lib>(); });
}
