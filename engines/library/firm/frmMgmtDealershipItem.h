// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

// The agency-authority dialog "添加系统代理权限" (its caption in every mode): one line of text. Its row
// carries the dialog's mode as "Mode" ("0" adding, "1" editing). "继续添加" saves, empties the box and
// leaves the focus where it is.
class frmMgmtDealershipItem : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMgmtDealershipItem(QWidget *parent = nullptr);
    ~frmMgmtDealershipItem() override;

protected:
    void ReadColumns(const PcuGeneralItems &cRow) override;
    void WriteColumns(PcuGeneralItems &cRow) const override;
    void ShowData() override;
    void CollectInput() override;
    bool ValidateInput() override;
    void AfterAddNew() override;
    void ClearData() override;
    QList<QWidget *> EditBoxes() const override;

private:
    QString m_sDesc;
    QLineEdit *txtDesc = nullptr;
};
