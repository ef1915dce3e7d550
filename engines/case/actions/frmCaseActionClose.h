// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseActionBase.h"

class PucBlockTextInput;
class PucContactSelector;
class QDateEdit;

// "卷宗结案": records the close of a case, or shows and changes the close result of a closed case.
// Options "case_input" (the employee's list in the picker) and "read_only" (view closed and filed
// cases). Editable for a case in process (a new close) and for a closed or restored one without
// "read_only"; locked otherwise, and whenever no case is loaded.
class frmCaseActionClose : public frmCaseActionBase
{
    Q_OBJECT

public:
    explicit frmCaseActionClose(QWidget *parent = nullptr);

    bool GetData(QString &sDataXml) override;
    void prvReset();

    const CaseActionRules::CloseRecord &Record() const { return m_rec; }
    bool Locked() const { return m_locked; }

protected:
    void ReadOption(const PcuGeneralItems &cOptions) override;
    void OnHost() override;
    void LoadLists() override;
    void BeforeCaseLoad() override { prvReset(); }
    QString AcceptCase(const QString &sRowXml, qint32 nStatus, const QString &sStatusName) override;
    bool ForgetRefusedCase() const override { return false; }
    void ShowCaseData() override;
    bool ValidateInput(bool bShowMsg) override;
    void ReadInput() override;
    QString Question() const override;
    QString QuestionTitle() const override { return {}; }
    void OnSkin(IPelkSkin *cSkin) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvApplyLockState();

    CaseActionRules::CloseRecord m_rec;
    bool m_locked = true;
    bool m_readOnly = false;

    PucContactSelector *pcsCaseDeveloper = nullptr;
    QComboBox *icCloseType = nullptr;
    QLineEdit *txtAvoidLost = nullptr;
    QLabel *lblResultType = nullptr;
    QComboBox *icResultType = nullptr;
    QLineEdit *txtReturnOwe = nullptr;
    PucBlockTextInput *pbtSummary = nullptr;
    PucBlockTextInput *pbtExperience = nullptr;
    QComboBox *icCloseEmp = nullptr;
    QDateEdit *dtpCloseDate = nullptr;
};
