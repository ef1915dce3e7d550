// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseSettingBase.h"

#include <memory>

class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// What the legal-aid and statistics category dialogs share: a category tree filled from its lookup
// list (every node expanded, parents grey, only leaves choosable, the chosen leaf's path joined by "\"
// in the box above it), the case input, and Enter moving on. An empty list opens an empty tree.
class frmCaseCategoryBase : public frmCaseSettingBase
{
    Q_OBJECT

public:
    ~frmCaseCategoryBase() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetOption(const QString &sOptionXml) override;

    QTreeWidget *CategoryTree() const { return tvCategory; }
    QString CategoryText() const;

protected:
    frmCaseCategoryBase(QWidget *parent, const char *sTreeName, const char *sTextName, const QString &sTextCaption);

    // Fills the tree from the lookup list (stored order) and runs the node step for its first node.
    void LoadTree(const QString &sListID);
    // Selects the node of the category (the selection stays when there is none), then the node step.
    void SelectCategory(const QString &sCategoryGUID);
    // The id of the selected node; empty when none.
    QString SelectedCategory() const;
    // The path of a node without children into the box; emptied for a parent or no node.
    void NodeStep();
    // Enter in these controls moves the focus on.
    void MoveOnEnter(std::initializer_list<QWidget *> cControls);

    bool eventFilter(QObject *watched, QEvent *event) override;

    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    bool m_caseInput = true;

    QLineEdit *txtCategory = nullptr;
    QTreeWidget *tvCategory = nullptr;
    QWidget *lblCategory = nullptr;
};
