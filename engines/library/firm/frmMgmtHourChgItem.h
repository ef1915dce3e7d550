// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

// The hour-charge item dialog: one name, unique among the items; "继续添加" saves and empties the
// dialog for the next item, as every item dialog does.
class frmMgmtHourChgItem : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMgmtHourChgItem(QWidget *parent = nullptr);
    ~frmMgmtHourChgItem() override;

protected:
    void ReadColumns(const PcuGeneralItems &cRow) override;
    void WriteColumns(PcuGeneralItems &cRow) const override;
    void ShowData() override;
    void CollectInput() override;
    bool ValidateInput() override;
    void ClearData() override;
    QList<QWidget *> EditBoxes() const override;

private:
    QString m_sName;
    QLineEdit *txtName = nullptr;
};
