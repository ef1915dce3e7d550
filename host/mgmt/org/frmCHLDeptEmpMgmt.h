// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtTreeListFrame.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class clsCHLDeptEmpMgmtHelper;
class QAction;
class QMenu;
class QPushButton;

// The personnel window "人事管理", opened by "deptemp.mgmt": the department tree under "部门列表"
// beside the employees of the node read last, the department and employee commands of the
// master-data library sent through the host, and the rename of a department in place through the
// data class. The window writes nothing else itself: tree and list follow the data-change events
// 6001 (departments) and 6002 (employees), which arrive on the host's listener of 6001.
//
// Selecting a node reads nothing; a list read (刷新, "读取员工清单", a double click on the tree) reads
// the selected node's employees and makes its department id the shown one, which "新建" names.
class frmCHLDeptEmpMgmt : public frmMgmtTreeListFrame
{
    Q_OBJECT

public:
    explicit frmCHLDeptEmpMgmt(QWidget *parent = nullptr);
    ~frmCHLDeptEmpMgmt() override;

    // The department id of the list shown: "ALL", empty for the employees without department, a
    // department's GUID; empty until the first read.
    QString ShownDeptID() const { return m_sShownDeptID; }
    // The tree menu "组操作"; owned by the window.
    QMenu *GroupMenu() const { return mDeptOpt; }

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void AfterFirstSkin() override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    void ReleaseWindowObjects() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvBuildControls();
    void prvBuildMenu();
    void prvConnectActions();

    void LoadDeptTree();
    // Hangs the departments under their parents, top ones under sRootID; false with the window's
    // error recorded at the first row that cannot be placed, the nodes before it kept.
    bool AddDeptNodes(const QString &sListXml, const QString &sRootID);
    void InitEmpList();
    // The selected node's employees; throws the data class's error with nothing changed.
    void LoadEmpList();
    void ShowDeptEmp(const QString &sDeptGUID, const QString &sEmpGUID);
    void prvApplyNodeClickRules();
    void prvApplyListSelectionRules();

    // The rename in place: the edit starts on the name alone and ends, once the view is done with
    // the editor, in prvAfterLabelEdit, or with the node's text put back when it is cancelled.
    void mGRenDept_Click();
    void prvEndLabelEdit();
    void prvFinishLabelEdit(const QString &sKey, const std::optional<QString> &sCommitted);
    void prvAfterLabelEdit(const QString &sDeptGUID, const QString &sNewText);

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdView_Click();
    void cmdDelete_Click();
    void mGLoadData_Click();
    void mGNewDept_Click();
    void mGEditDept_Click();
    void mGDelDept_Click();
    void mGViewDept_Click();
    void mGRefresh_Click();
    void DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) override;

    std::unique_ptr<clsCHLDeptEmpMgmtHelper> m_cDataHelper;
    QString m_sShownDeptID;
    // The text the ending edit committed; none for an edit cancelled.
    std::optional<QString> m_sCommittedName;
    QString m_sEditedKey;

    QPushButton *cmdFind = nullptr;
    QAction *mGLoadData = nullptr;
    QAction *mGNewDept = nullptr;
    QAction *mGEditDept = nullptr;
    QAction *mGDelDept = nullptr;
    QAction *mGViewDept = nullptr;
    QAction *mGRenDept = nullptr;
    QAction *mGRefresh = nullptr;
};
