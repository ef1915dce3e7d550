// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MatItemRules.h"
#include "frmMatGroupItemBase.h"

// The web link dialog "相关网站": a named web address filed among the firm's shared groups for web
// links (the "group" list of kind 4) or the user's private groups. "继续添加" keeps only the group for
// the next link.
class frmMatItemWebLink : public frmMatGroupItemBase
{
    Q_OBJECT

public:
    explicit frmMatItemWebLink(QWidget *parent = nullptr);
    ~frmMatItemWebLink() override;

    // The group a new link is preselected in; before Load.
    void SetTargetGroup(const QString &sGroupGUID) { m_link.group = sGroupGUID; }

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
    MatItemRules::WebLink m_link;

    QLineEdit *txtPlace = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtRemark = nullptr;
};
