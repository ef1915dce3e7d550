// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseFindCondDialog.h"

class PucFindCase;

// "查找卷宗" with the case search-condition panel: the cases "case.finditemlist" finds
// (CaseFindRules), the history "CaseGetFindCond".
class frmCaseGetFindCond : public CaseFindCondDialog
{
    Q_OBJECT

public:
    explicit frmCaseGetFindCond(QWidget *parent = nullptr);
    ~frmCaseGetFindCond() override;

    PucFindCase *pfcFind;

protected:
    void AttachPanel() override;
};
