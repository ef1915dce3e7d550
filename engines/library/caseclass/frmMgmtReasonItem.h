// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

#include <memory>

class PcuDataCtrlHelper;
class QComboBox;
class QLabel;

// The case-reason dialog "诉讼类卷宗案由": name, serial text, description, the legal department
// (litigation departments only; changeable when editing), and the category and parent reason, both
// chosen when the reason is added. The parent is always one of the chosen category's reasons: picking
// another category starts again at "（独立案由）", and a preset parent of another category is dropped.
class frmMgmtReasonItem : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMgmtReasonItem(QWidget *parent = nullptr);
    ~frmMgmtReasonItem() override;

protected:
    void LoadLists() override;
    void ReadColumns(const PcuGeneralItems &cRow) override;
    void WriteColumns(PcuGeneralItems &cRow) const override;
    void ShowData() override;
    void CollectInput() override;
    bool ValidateInput() override;
    void ClearData() override;
    QList<QWidget *> EditBoxes() const override;
    void ApplyModeExtra() override;

private:
    void icCat_Click();
    // The chosen category's reasons under "（独立案由）"; false when they could not be read.
    bool prvFillParentList();

    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    QString m_sPGUID;
    QString m_sIndexStr;
    QString m_sName;
    QString m_sDesc;
    QString m_sCatGUID;
    QString m_sCaseCatGUID;

    QLabel *Label1 = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtIndexStr = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *icCaseCat = nullptr;
    QLabel *lblEmp = nullptr;
    QComboBox *icCat = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *icParent = nullptr;
};
