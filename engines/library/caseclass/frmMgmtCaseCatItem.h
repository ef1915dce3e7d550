// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

#include <memory>

class PcuDataCtrlHelper;
class QCheckBox;
class QComboBox;
class QLabel;

// The legal-department dialog "法律部门": name, code (the case numbers are made from it, so it is
// kept trimmed and in upper case), description, the department it belongs to (chosen when it is
// added) and, for an independent department, the case kinds it serves.
class frmMgmtCaseCatItem : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMgmtCaseCatItem(QWidget *parent = nullptr);
    ~frmMgmtCaseCatItem() override;

protected:
    void ReadColumns(const PcuGeneralItems &cRow) override;
    void WriteColumns(PcuGeneralItems &cRow) const override;
    void ShowData() override;
    void CollectInput() override;
    bool ValidateInput() override;
    void ClearData() override;
    QList<QWidget *> EditBoxes() const override;
    void ApplyModeExtra() override;

private:
    // The case kinds are asked only of an independent department.
    void icParentCat_Click();
    void prvFillParentList();
    QString prvCode() const;

    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    QString m_sPGUID;
    QString m_sCode;
    QString m_sName;
    QString m_sDesc;
    // Every new department is sorted after the numbered ones until the firm numbers it.
    QString m_sIndexStr = QStringLiteral("9999");
    qint32 m_nFlags = 0;

    QLabel *Label1 = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtID = nullptr;
    QWidget *picCaseType = nullptr;
    QLabel *Label3 = nullptr;
    QCheckBox *chkCaseSS = nullptr;
    QCheckBox *chkCaseFS = nullptr;
    QCheckBox *chkCaseZC = nullptr;
    QLabel *Label4 = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLabel *lblEmp = nullptr;
    QComboBox *icParentCat = nullptr;
};
