// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseFind.h"

#include "CaseFindRules.h"

#include "PucCaseList.h"
#include "PucFindCase.h"

// Sets a case condition panel and a case list into the panes of the shared find frame, which
// drives history, searching and choosing; the class adds its texts, the panel's lookup source and
// the case search.
frmCaseFind::frmCaseFind(QWidget *parent)
    : frmCaseFindBase(QStringLiteral("frmCaseFind"), QStringLiteral("查找卷宗"),
                      {QStringLiteral("CaseFind"), QStringLiteral("您还没有选择卷宗。"),
                       QStringLiteral("\r\n没有找到任何符合条件的卷宗。")},
                      parent)
    , pfcFind(new PucFindCase(FindPane()))
    , pdlList(new PucCaseList(ListPane()))
{
    pfcFind->setObjectName(QStringLiteral("pfcFind"));
    pdlList->setObjectName(QStringLiteral("pdlList"));
    Assemble(pfcFind, pdlList);
}

frmCaseFind::~frmCaseFind() = default;

// Runs in Load ahead of the condition, so the lookup source is there when the fields are filled.
void frmCaseFind::PreparePanel()
{
    pfcFind->SetLookupDataMgr(LookupDataMgr());
}

bool frmCaseFind::Search(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID,
                         QString &sFound, QString *sError)
{
    return CaseFindRules::RunSearch(cEngine, sConditionXml, sEmpGUID, CaseFindRules::Answer::WholeEntry, sFound, sError);
}
