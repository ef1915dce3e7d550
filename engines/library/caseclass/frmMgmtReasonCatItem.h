// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

#include <memory>

class PcuDataCtrlHelper;
class QComboBox;
class QLabel;

// The case-reason category dialog "诉讼类卷宗案由分类": name, sequence text, description and the
// category it belongs to (chosen when it is added; listed with the sequence text before the name).
class frmMgmtReasonCatItem : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMgmtReasonCatItem(QWidget *parent = nullptr);
    ~frmMgmtReasonCatItem() override;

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
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    QString m_sPGUID;
    QString m_sIndexStr;
    QString m_sName;
    QString m_sDesc;

    QLabel *Label1 = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtIndexStr = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLabel *lblEmp = nullptr;
    QComboBox *icParentCat = nullptr;
};
