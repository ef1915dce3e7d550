// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDataClasses.h"

#include "CaseClassFactory.h"
#include "clsCaseDocEditHandler.h"
#include "clsCaseDocHelper.h"
#include "clsCaseTransHelper.h"
#include "clsCaseUtils.h"
#include "clsLocalDocEditHandler.h"

void RegisterCaseDataClasses()
{
    CaseClassFactory<ICaseTransHelper>::SetFactory([] { return std::make_unique<clsCaseTransHelper>(); });
    CaseTransFeeEntry::SetFactory([] { return std::make_unique<clsCaseTransHelper>(); });
    CaseClassFactory<ICaseUtils>::SetFactory([] { return std::make_unique<clsCaseUtils>(); });
    CaseClassFactory<ICaseDocHelper>::SetFactory([] { return std::make_unique<clsCaseDocHelper>(); });
    CaseClassFactory<ICaseDocEditHandler, clsCaseDocEditHandler>::SetFactory(
        [] { return std::make_unique<clsCaseDocEditHandler>(); });
    CaseClassFactory<ICaseDocEditHandler, clsLocalDocEditHandler>::SetFactory(
        [] { return std::make_unique<clsLocalDocEditHandler>(); });
}
