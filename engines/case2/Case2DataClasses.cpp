// SPDX-License-Identifier: GPL-3.0-or-later
#include "Case2DataClasses.h"

#include "CaseClassFactory.h"
#include "clsCase2DocHelper.h"
#include "clsCaseMatHelper.h"
#include "clsCaseHourChargeHelper.h"
#include "frmCaseDocApprove.h"
#include "frmCaseDocOpen.h"
#include "frmCaseDocSaveAs.h"
#include "frmCaseDocFind.h"
#include "frmCaseDocGetFindCond.h"
#include "frmCaseFind.h"
#include "frmCaseGetFindCond.h"
#include "frmCaseHourChargeItem.h"
#include "frmCaseHourChargeStat.h"
#include "frmCaseMaterial.h"
#include "frmCaseMaterial_Lib.h"

// Fills the case class factory with one creating function for each helper and window of the second
// case engine, so that code asking for an interface gets the class without including its header.
// Nothing is created here: each lambda builds a new object when it is run and passes its ownership
// on in a unique_ptr. Registration has to come before the first request for one of these
// interfaces, which is why the engine's root does it in its constructor.
void RegisterCase2DataClasses()
{
    CaseClassFactory<ICaseDocLookupHelper>::SetFactory([] { return std::make_unique<clsCase2DocHelper>(); });
    CaseClassFactory<ICaseDocApproveDialog>::SetFactory([] { return std::make_unique<frmCaseDocApprove>(); });
    CaseClassFactory<ICaseDocSaveAsDialog>::SetFactory([] { return std::make_unique<frmCaseDocSaveAs>(); });
    CaseClassFactory<ICaseDocOpenDialog>::SetFactory([] { return std::make_unique<frmCaseDocOpen>(); });
    CaseClassFactory<ICaseHourChargeHelper>::SetFactory([] { return std::make_unique<clsCaseHourChargeHelper>(); });
    CaseClassFactory<ICaseHourChargeItemDialog>::SetFactory([] { return std::make_unique<frmCaseHourChargeItem>(); });
    CaseClassFactory<ICaseHourChargeStatDialog>::SetFactory([] { return std::make_unique<frmCaseHourChargeStat>(); });
    // The case finder and the document finder share the interface ICaseFinderWindow, and their
    // condition dialogs share ICaseFindCondDialog. The kind as second argument gives each its own
    // factory; without it the later registration would replace the earlier one.
    CaseClassFactory<ICaseFinderWindow, CaseFinderKind>::SetFactory([] { return std::make_unique<frmCaseFind>(); });
    CaseClassFactory<ICaseFindCondDialog, CaseFindCondKind>::SetFactory(
        [] { return std::make_unique<frmCaseGetFindCond>(); });
    CaseClassFactory<ICaseFinderWindow, CaseDocFinderKind>::SetFactory([] { return std::make_unique<frmCaseDocFind>(); });
    CaseClassFactory<ICaseFindCondDialog, CaseDocFindCondKind>::SetFactory(
        [] { return std::make_unique<frmCaseDocGetFindCond>(); });
    CaseClassFactory<ICaseMatHelper>::SetFactory([] { return std::make_unique<clsCaseMatHelper>(); });
    // The two material dialogs also share one interface and are told apart by their kind.
    CaseClassFactory<ICaseMatDialog, CaseMatItemKind>::SetFactory([] { return std::make_unique<frmCaseMaterial>(); });
    CaseClassFactory<ICaseMatDialog, CaseMatLibKind>::SetFactory([] { return std::make_unique<frmCaseMaterial_Lib>(); });
}
