// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

#include <memory>

class PcuDataCtrlHelper;
class QComboBox;
class QLabel;

// The business-type dialog both lists share: name, description and the legal department it falls
// under ("（未指定）" for none), chosen among the departments that serve the list's case kind and
// changeable when editing.
class frmMgmtBizTypeItem : public frmMgmtItemBase
{
    Q_OBJECT

public:
    ~frmMgmtBizTypeItem() override;

protected:
    // nCaseTypeBit: the case kind whose departments are offered (2 non-litigation, 4 arbitration).
    frmMgmtBizTypeItem(QWidget *parent, const QString &sCaption, qint32 nCaseTypeBit);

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
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    qint32 m_nCaseTypeBit;
    QString m_sCaseCatGUID;
    QString m_sName;
    QString m_sDesc;

    QLabel *Label1 = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLabel *lblCaseCat = nullptr;
    QComboBox *icCaseCat = nullptr;
};
