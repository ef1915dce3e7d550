// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

#include <memory>

class PcuDataCtrlHelper;
class QComboBox;
class QLabel;

// The department dialog "部门": name, number, remark and, for a stored department, its head chosen
// among the department's own employees (the list "emp" its owner answers). A head no longer in the
// list shows as no choice and is kept when nothing else is chosen.
class frmMgmtDeptItem : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMgmtDeptItem(QWidget *parent = nullptr);
    ~frmMgmtDeptItem() override;

protected:
    void ReadColumns(const PcuGeneralItems &cRow) override;
    void WriteColumns(PcuGeneralItems &cRow) const override;
    void AfterRead() override;
    void ShowData() override;
    void CollectInput() override;
    bool ValidateInput() override;
    void ClearData() override;
    QList<QWidget *> EditBoxes() const override;
    void ApplyModeExtra() override;

private:
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    QString m_sPGUID;
    QString m_sName;
    QString m_sID;
    QString m_sRemark;
    QString m_sEmpGUID;
    QString m_sEmpListXml;

    QLineEdit *txtName = nullptr;
    QLineEdit *txtID = nullptr;
    QPlainTextEdit *txtRemark = nullptr;
    QComboBox *icEmp = nullptr;
    QLabel *lblEmp = nullptr;
};
