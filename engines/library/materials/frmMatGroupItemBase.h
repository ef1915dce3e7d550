// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

#include <QtCore/QString>

#include <memory>

class PcuDataCtrlHelper;
class QComboBox;
class QGroupBox;
class QRadioButton;

// The frame of the material dialogs that file an item either among the firm's shared groups of its
// kind ("所内共享资料") or among the user's private groups ("我的私人资料"): the group frame with its
// two options and trees, where only the tree of the checked option shows and counts. Both trees come
// from the owner while the dialog loads; a tree that cannot be read is told, both stay empty and the
// dialog is not shown (GroupsLoaded false).
class frmMatGroupItemBase : public frmMgmtItemBase
{
    Q_OBJECT

public:
    ~frmMatGroupItemBase() override;

    bool GroupsLoaded() const { return m_bGroupsLoaded; }

protected:
    // nGroupKind: the kind of the firm's group tree ("group" list).
    frmMatGroupItemBase(QWidget *parent, const QString &sCaption, const char *sAddNewIcon, qint32 nGroupKind);

    // Builds the frame "fraGroup" and its controls; the dialog places it. Called once, in the
    // dialog's constructor where the frame takes its place among the controls.
    QGroupBox *BuildGroupFrame();
    // Asks the owner for the firm's tree, then the one below the current employee.
    void LoadGroups();
    // Checks the option whose tree holds sGroupGUID; a group in neither tree leaves the options as
    // they were.
    void ShowGroup(const QString &sGroupGUID);
    // The group the input files the item in; sPrevious when the counting tree has no choice.
    QString ChosenGroup(const QString &sPrevious) const;
    // The combo of the checked option.
    QComboBox *CountingCombo() const;
    // The trees take a choice in new and edit mode only.
    void ApplyGroupMode();
    // The key of the combo's chosen entry; nothing when none is chosen.
    std::optional<QString> ChoiceOf(QComboBox *cCombo) const;

    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    QRadioButton *optMyMat = nullptr;
    QRadioButton *optSysMat = nullptr;
    QComboBox *icMyGroup = nullptr;
    QComboBox *icSysGroup = nullptr;

private:
    void ApplyOption();

    qint32 m_nGroupKind;
    bool m_bGroupsLoaded = true;
};
