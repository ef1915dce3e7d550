// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MatItemRules.h"
#include "frmMgmtItemBase.h"

#include <memory>

class PcuDataCtrlHelper;
class QComboBox;
class QRadioButton;

// The web link dialog "相关网站": a named web address filed among the firm's shared groups for web
// links ("所内共享资料") or the user's private groups ("我的私人资料"); only the list of the checked
// option shows and counts. It asks its owner for both trees while it loads (the "group" list of kind
// 4, then "groupbyguid" below the current employee); a tree that cannot be read is told and the
// dialog is not shown (GroupsLoaded false). "继续添加" keeps only the group for the next link.
class frmMatItemWebLink : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMatItemWebLink(QWidget *parent = nullptr);
    ~frmMatItemWebLink() override;

    // The group a new link is preselected in; before Load.
    void SetTargetGroup(const QString &sGroupGUID) { m_link.group = sGroupGUID; }
    bool GroupsLoaded() const { return m_bGroupsLoaded; }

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
    // Only the combo of the checked option shows.
    void ApplyOption();
    QComboBox *CountingCombo() const;

    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    MatItemRules::WebLink m_link;
    bool m_bGroupsLoaded = true;

    QLineEdit *txtPlace = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtRemark = nullptr;
    QRadioButton *optMyMat = nullptr;
    QRadioButton *optSysMat = nullptr;
    QComboBox *icMyGroup = nullptr;
    QComboBox *icSysGroup = nullptr;
};
