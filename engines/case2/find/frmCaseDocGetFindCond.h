// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseFindCondDialog.h"

class PucFindDoc;

// "查找卷宗文档" with the document search-condition panel: the documents "case.doc.finditemlist" finds
// (CaseFindRules), the history "CaseDocGetFindCond".
class frmCaseDocGetFindCond : public CaseFindCondDialog
{
    Q_OBJECT

public:
    explicit frmCaseDocGetFindCond(QWidget *parent = nullptr);
    ~frmCaseDocGetFindCond() override;

    PucFindDoc *pfdFind;

protected:
    void AttachPanel() override;
};
