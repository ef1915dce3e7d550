// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtTreeListFrame.h"

#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class clsCHLCaseReasonMgmtHelper;
class QAction;
class QMenu;

// The case-reason management window "案由管理", opened by "casereason.mgmt": the tree of case-reason
// categories under "诉讼类案由类别" beside the non-litigation and arbitration business types, the list
// of the node read last, and the category and item commands of the master-data library sent through
// the host. The window writes nothing itself: tree and list follow the data-change events 6005 to
// 6008, which arrive on the listener the host hands out for 6001 (the management-data group).
//
// Selecting a node reads nothing; a list read (cmdRefresh, "读取案由/业务类型", Enter, a double click)
// reads the selected node's rows and makes it the shown list. Item commands and change events work on
// the shown list, never on a node merely selected since.
class frmCHLCaseReasonMgmt : public frmMgmtTreeListFrame
{
    Q_OBJECT

public:
    explicit frmCHLCaseReasonMgmt(QWidget *parent = nullptr);
    ~frmCHLCaseReasonMgmt() override;

    // The identifier of the list shown; empty until a list is read and after its category is deleted.
    QString ShownListID() const { return m_sShownListID; }
    // The tree menu "组操作"; owned by the window.
    QMenu *GroupMenu() const { return mDeptOpt; }

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    void ReleaseWindowObjects() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvBuildControls();
    void prvBuildMenu();
    void prvConnectActions();

    void InitReasonWindow();
    void RefreshReasonTree();
    // Hangs the categories under their parents, top ones under sRootID; false with the window's error
    // recorded at the first row that cannot be placed, the nodes before it kept.
    bool AddReasonCatNodes(const QString &sListXml, const QString &sRootID);
    void SetReasonListColumns(const QString &sListID);

    // The rows of a list; throws the data class's error.
    QString prvReadRows(const QString &sListID);
    // The list read of the selected node.
    void prvReadSelectedList();
    // The shown list read again after a change, then the record selected.
    void prvReadShownList(const QString &sSelectKey);
    void prvApplyNodeClickRules();
    void prvApplyListSelectionRules();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdView_Click();
    void cmdDelete_Click();
    void mGLoadData_Click();
    void mGNewReasonCat_Click();
    void mGEditReasonCat_Click();
    void mGDelReasonCat_Click();
    void mGViewReasonCat_Click();
    void DataChange(qint32 eType, qint32 nDCID, const QString &sDataID) override;

    std::unique_ptr<clsCHLCaseReasonMgmtHelper> m_cDataHelper;
    QString m_sShownListID;

    QAction *mGLoadData = nullptr;
    QAction *mGNewReasonCat = nullptr;
    QAction *mGEditReasonCat = nullptr;
    QAction *mGDelReasonCat = nullptr;
    QAction *mGViewReasonCat = nullptr;
    QAction *mGRefresh = nullptr;
};
