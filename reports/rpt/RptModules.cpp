// SPDX-License-Identifier: GPL-3.0-or-later
#include "RptModules.h"

#include "CaseCoverPage.h"
#include "CaseInfoForm.h"

QObject *CreateRptModule(const QString &sClassName)
{
    // The layouts live in the static library: its resources are registered before the first layout.
    Q_INIT_RESOURCE(PelkRptService);
    if (sClassName == u"CaseInfoForm")
        return new CaseInfoForm;
    if (sClassName == u"CaseCoverPage")
        return new CaseCoverPage;
    return nullptr;
}

QStringList RptModuleClassNames()
{
    return {QStringLiteral("CaseInfoForm"), QStringLiteral("CaseCoverPage")};
}
