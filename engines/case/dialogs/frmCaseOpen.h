// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseChoiceDialog.h"

// "选择卷宗": one case by its number, on which the employee holds a right, for callers that need a
// case as a parameter. In: "case_guid"; out: "emp_guid", "case_guid".
class frmCaseOpen : public CaseChoiceDialog
{
    Q_OBJECT

public:
    explicit frmCaseOpen(QWidget *parent = nullptr);
    ~frmCaseOpen() override;

protected:
    void TakeInputData(const PcuGeneralItems &cItems) override;
    void ShowInputData() override;
    void CheckInput() override;
    void SaveInputData() override;
    void BuildOutputData(PcuGeneralItems &cItems) const override;
};
