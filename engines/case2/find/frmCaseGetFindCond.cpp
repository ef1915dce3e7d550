// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseGetFindCond.h"

#include "PucFindCase.h"

// Sets the shared find-condition dialog up for cases: a new PucFindCase goes to the base with its
// texts and RunSearch, and the typed pointer lets AttachPanel reach the panel.
frmCaseGetFindCond::frmCaseGetFindCond(QWidget *parent)
    : CaseFindCondDialog(new PucFindCase,
                         {"frmCaseGetFindCond", QStringLiteral("查找卷宗"), QStringLiteral("CaseGetFindCond"), "pfcFind",
                          &CaseFindRules::RunSearch},
                         parent)
    , pfcFind(static_cast<PucFindCase *>(Panel()))
{
}

frmCaseGetFindCond::~frmCaseGetFindCond() = default;

void frmCaseGetFindCond::AttachPanel()
{
    pfcFind->SetLookupDataMgr(LookupDataMgr());
}
