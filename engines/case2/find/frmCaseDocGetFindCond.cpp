// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocGetFindCond.h"

#include "PucFindDoc.h"

frmCaseDocGetFindCond::frmCaseDocGetFindCond(QWidget *parent)
    : CaseFindCondDialog(new PucFindDoc,
                         {"frmCaseDocGetFindCond", QStringLiteral("查找卷宗文档"), QStringLiteral("CaseDocGetFindCond"),
                          "pfdFind", &CaseFindRules::RunDocSearch},
                         parent)
    , pfdFind(static_cast<PucFindDoc *>(Panel()))
{
}

frmCaseDocGetFindCond::~frmCaseDocGetFindCond() = default;

void frmCaseDocGetFindCond::AttachPanel()
{
    // The panel takes its lists from the host's lookup lists and hands the host to its case input.
    pfdFind->SetHostObj(Host());
}
