// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseFindBase.h"

class PucCaseList;
class PucFindCase;

// "查找卷宗": the case search-condition panel beside the list of the cases "case.finditemlist" finds,
// with the frame's choice, history ("CaseFind") and failure rules.
class frmCaseFind : public frmCaseFindBase
{
    Q_OBJECT

public:
    explicit frmCaseFind(QWidget *parent = nullptr);
    ~frmCaseFind() override;

    PucFindCase *pfcFind;
    PucCaseList *pdlList;

protected:
    void PreparePanel() override;
    bool Search(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID, QString &sFound,
                QString *sError) override;
};
