// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDataClasses.h"

#include "CaseClassFactory.h"
#include "CaseRecordDialogs.h"
#include "CaseRecordLogFile.h"
#include "CaseUtilsDialogs.h"
#include "frmCaseActionClose.h"
#include "frmCaseActionFile.h"
#include "frmCaseActionRestore.h"
#include "frmCaseChargeType.h"
#include "frmCaseCommissionRate.h"
#include "frmCaseLAInfo.h"
#include "frmCaseProgMgmt.h"
#include "frmCaseProgNew.h"
#include "frmCaseSFBCategory.h"
#include "clsCaseDocEditHandler.h"
#include "clsCaseDocGenerator.h"
#include "clsCaseLetterGenerator.h"
#include "frmCaseDocTplVar.h"
#include "clsCaseContactHelper.h"
#include "clsCaseDocHelper.h"
#include "clsCaseTransHelper.h"
#include "clsCaseUtils.h"
#include "clsLocalDocEditHandler.h"
#include "frmCaseDocAdd.h"
#include "frmCaseDocLetter.h"
#include "frmCaseDocNew.h"
#include "frmCaseDocUpdate.h"
#include "frmDocNew.h"
#include "frmDocNewLetter.h"
#include "frmNewCase.h"
#include "frmCaseDocViewer.h"

// Hands every factory named here a captureless lambda that builds a new object with
// std::make_unique each time it is called, so callers reach the concrete classes without including
// their headers. A factory is picked by its type: some are named by the interface alone, some by
// the interface plus a concrete class, and some by a name of their own. One step passes control to
// RegisterCaseRecordDialogs, so a single call to this function covers that one too.
void RegisterCaseDataClasses()
{
    CaseClassFactory<ICaseTransHelper>::SetFactory([] { return std::make_unique<clsCaseTransHelper>(); });
    // Builds the same class as the factory above, but through a separate registration: an object
    // obtained from one is not the object obtained from the other, and replacing the class means
    // changing both lines.
    CaseTransFeeEntry::SetFactory([] { return std::make_unique<clsCaseTransHelper>(); });
    CaseClassFactory<ICaseUtils>::SetFactory([] { return std::make_unique<clsCaseUtils>(); });
    CaseClassFactory<ICaseDocHelper>::SetFactory([] { return std::make_unique<clsCaseDocHelper>(); });
    // Two classes serve ICaseDocEditHandler, so the second template argument gives each a factory
    // type of its own; with the interface alone, both SetFactory calls would reach the same
    // factory. That argument only selects the factory, while the lambda decides what is built, so
    // the two must name the same class.
    CaseClassFactory<ICaseDocEditHandler, clsCaseDocEditHandler>::SetFactory(
        [] { return std::make_unique<clsCaseDocEditHandler>(); });
    CaseClassFactory<ICaseDocEditHandler, clsLocalDocEditHandler>::SetFactory(
        [] { return std::make_unique<clsLocalDocEditHandler>(); });
    CaseClassFactory<ICaseContactHelper>::SetFactory([] { return std::make_unique<clsCaseContactHelper>(); });
    CaseActionCloseFactory::SetFactory([] { return std::make_unique<frmCaseActionClose>(); });
    CaseActionFileFactory::SetFactory([] { return std::make_unique<frmCaseActionFile>(); });
    CaseActionRestoreFactory::SetFactory([] { return std::make_unique<frmCaseActionRestore>(); });
    CaseClassFactory<ICaseDocViewer>::SetFactory([] { return std::make_unique<frmCaseDocViewer>(); });
    CaseClassFactory<ICaseRecordFileWriter>::SetFactory([] { return std::make_unique<CaseRecordLogFile>(); });
    // Six classes share ICaseDocItemDialog from here on, each under its own key: asking with
    // frmCaseDocAdd runs the lambda that makes a frmCaseDocAdd, never the frmCaseDocNew one.
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocNew>::SetFactory([] { return std::make_unique<frmCaseDocNew>(); });
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory([] { return std::make_unique<frmCaseDocAdd>(); });
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocUpdate>::SetFactory(
        [] { return std::make_unique<frmCaseDocUpdate>(); });
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocLetter>::SetFactory(
        [] { return std::make_unique<frmCaseDocLetter>(); });
    // A different type from frmCaseDocNew despite the similar name, hence a separate key.
    CaseClassFactory<ICaseDocItemDialog, frmDocNew>::SetFactory([] { return std::make_unique<frmDocNew>(); });
    CaseClassFactory<ICaseDocItemDialog, frmDocNewLetter>::SetFactory([] { return std::make_unique<frmDocNewLetter>(); });
    NewCaseWizardFactory::SetFactory([] { return std::make_unique<frmNewCase>(); });
    CaseSFBCategoryFactory::SetFactory([] { return std::make_unique<frmCaseSFBCategory>(); });
    CaseLAInfoFactory::SetFactory([] { return std::make_unique<frmCaseLAInfo>(); });
    CaseCommissionRateFactory::SetFactory([] { return std::make_unique<frmCaseCommissionRate>(); });
    CaseChargeTypeFactory::SetFactory([] { return std::make_unique<frmCaseChargeType>(); });
    RegisterCaseRecordDialogs();
    // Keyed by class again, as two generators implement the one interface.
    CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory(
        [] { return std::make_unique<clsCaseDocGenerator>(); });
    CaseClassFactory<ICaseDocGenerator, clsCaseLetterGenerator>::SetFactory(
        [] { return std::make_unique<clsCaseLetterGenerator>(); });
    // The interface alone is key enough for one class; a second would need the two-argument form.
    CaseClassFactory<ICaseDocTplVarDialog>::SetFactory([] { return std::make_unique<frmCaseDocTplVar>(); });
    CaseProgMgmtFactory::SetFactory([] { return std::make_unique<frmCaseProgMgmt>(); });
    CaseProgNewFactory::SetFactory([] { return std::make_unique<frmCaseProgNew>(); });
}
