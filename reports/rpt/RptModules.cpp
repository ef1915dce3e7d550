// SPDX-License-Identifier: GPL-3.0-or-later
#include "RptModules.h"

#include "CaseContactList.h"
#include "CaseCoverPage.h"
#include "CaseFinanceReport.h"
#include "CaseHourChargeList.h"
#include "CaseRecordReport.h"
#include "CaseInfoForm.h"
#include "RptModuleIdentity.h"

// Turns a class name into a new report module and lists the names that can be asked for. The name
// is compared with one literal after another by exact, case-sensitive match, so "caseinfoform"
// creates nothing.
QObject *CreateRptModule(const QString &sClassName)
{
    // The layouts live in the static library: its resources are registered before the first layout.
    Q_INIT_RESOURCE(PelkRptService);
    if (sClassName == u"CaseInfoForm")
        return new CaseInfoForm;
    if (sClassName == u"CaseCoverPage")
        return new CaseCoverPage;
    if (sClassName == u"CaseContact")
        return new CaseContact;
    if (sClassName == u"CaseContact2")
        return new CaseContact2;
    if (sClassName == u"CaseTLLog")
        return new CaseTLLog;
    if (sClassName == u"CaseDHLog")
        return new CaseDHLog;
    if (sClassName == u"CaseHMLog")
        return new CaseHMLog;
    if (sClassName == u"CaseTransExpense")
        return new CaseTransExpense;
    if (sClassName == u"CaseTransQFavor")
        return new CaseTransQFavor;
    if (sClassName == u"CaseTransPayable")
        return new CaseTransPayable;
    if (sClassName == u"CaseTransRecvable")
        return new CaseTransRecvable;
    if (sClassName == u"CaseTransBill")
        return new CaseTransBill;
    if (sClassName == u"CaseTransPayLog")
        return new CaseTransPayLog;
    if (sClassName == u"CaseHourChargeList")
        return new CaseHourChargeList;
    // A nullptr here is no error: PelkRptServiceLibrary::CreateObject takes it as the signal to
    // try CreateRptUiModule, which is the way "CaseSFB_T3" goes.
    return nullptr;
}

QStringList RptModuleClassNames()
{
    QStringList names;
    // The names come from the identity table, not from the chain of comparisons above, so a module
    // without widgets needs both a row there and a branch here under the same spelling.
    for (const RptModuleIdentity &identity : RptModuleIdentities())
        if (!identity.widgets)
            names << identity.className;
    return names;
}
