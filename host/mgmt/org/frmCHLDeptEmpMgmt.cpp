// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLDeptEmpMgmt.h"

#include "DeptEmpMgmtRules.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "clsCHLDeptEmpMgmtHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"

#include "PelkName.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

namespace rules = phost::DeptEmpMgmtRules;
using phost::internalError;
using phost::mgmt::menuEntry;

// The window's layout area and its panes, in pixels.
constexpr QSize kMinArea(360, 240);
constexpr QSize kTreePaneMin(100, 200);
constexpr QSize kListPaneMin(360, 200);
constexpr int kTreePaneWidth = 200;
// Margins and the space between controls.
constexpr int kGap = 3;

// Node keys and tags; the frame keeps its image keys in roles of its own.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

QString nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString nodeID(const QTreeWidgetItem *node)
{
    return PcuDataCtrlHelper::GetIDStringFromKey(nodeKey(node));
}

// A column of a department's row XML kept as the node's tag.
QString tagValue(const QTreeWidgetItem *node, const QString &sName)
{
    PcuGeneralItems row;
    if (!node || !row.Parse(node->data(0, kTagRole).toString()))
        return {};
    return row.GetItemValueByName(sName);
}

// The tree's editor of a department's name: what the user typed goes to the window, which decides
// what the node shows, rather than straight into the node; and the window hears when the editor
// goes, however the edit ended (Enter, Escape, a click on another node).
class DeptNameDelegate : public QStyledItemDelegate
{
public:
    DeptNameDelegate(QObject *parent, std::function<void(const QString &)> fnCommitted, std::function<void()> fnEnded)
        : QStyledItemDelegate(parent), m_fnCommitted(std::move(fnCommitted)), m_fnEnded(std::move(fnEnded))
    {
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            m_fnCommitted(line->text());
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        QStyledItemDelegate::destroyEditor(editor, index);
        m_fnEnded();
    }

private:
    std::function<void(const QString &)> m_fnCommitted;
    std::function<void()> m_fnEnded;
};
} // namespace

frmCHLDeptEmpMgmt::frmCHLDeptEmpMgmt(QWidget *parent)
    : frmMgmtTreeListFrame(QStringLiteral("frmCHLDeptEmpMgmt"), kMinArea, parent),
      m_cDataHelper(std::make_unique<clsCHLDeptEmpMgmtHelper>())
{
    setWindowTitle(QStringLiteral("人事管理"));
    prvBuildControls();
    prvBuildMenu();
    prvConnectActions();
}

frmCHLDeptEmpMgmt::~frmCHLDeptEmpMgmt()
{
    FormUnload();
}

void frmCHLDeptEmpMgmt::prvBuildControls()
{
    // Long department names scroll sideways rather than lose their ends to an ellipsis.
    cmdFind = BuildGroupPane(QStringLiteral("cmdFind"), QStringLiteral("查找"), QSize(74, 23));
    // Only 部门更名 starts an edit: it first takes the number off the text.
    tvGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvGroup->setItemDelegate(new DeptNameDelegate(
        tvGroup, [this](const QString &sText) { m_sCommittedName = sText; }, [this] { prvEndLabelEdit(); }));

    // The item buttons take the size of 查找.
    BuildListPane(QStringLiteral("部门"), QSize(74, 23), kTreePaneWidth);

    QWidget::setTabOrder(pdlList, cmdNew);
    QWidget::setTabOrder(cmdNew, cmdEdit);
    QWidget::setTabOrder(cmdEdit, cmdDelete);
    QWidget::setTabOrder(cmdDelete, cmdView);
    QWidget::setTabOrder(cmdView, tvGroup);
    QWidget::setTabOrder(tvGroup, cmdGroupOpt);
    QWidget::setTabOrder(cmdGroupOpt, cmdFind);
    QWidget::setTabOrder(cmdFind, cmdRefresh);
}

void frmCHLDeptEmpMgmt::prvBuildMenu()
{
    NewGroupMenu();
    mGLoadData = menuEntry(mDeptOpt, QStringLiteral("mGLoadData"), QStringLiteral("读取员工清单"));
    mDeptOpt->addSeparator()->setObjectName(QStringLiteral("mGSep1"));
    mGNewDept = menuEntry(mDeptOpt, QStringLiteral("mGNewDept"), QStringLiteral("添加部门"));
    mGEditDept = menuEntry(mDeptOpt, QStringLiteral("mGEditDept"), QStringLiteral("修改部门信息"));
    mGDelDept = menuEntry(mDeptOpt, QStringLiteral("mGDelDept"), QStringLiteral("删除部门"), QStringLiteral("Del"));
    mGViewDept = menuEntry(mDeptOpt, QStringLiteral("mGViewDept"), QStringLiteral("查看部门信息"));
    mDeptOpt->addSeparator()->setObjectName(QStringLiteral("mGSep2"));
    mGRenDept = menuEntry(mDeptOpt, QStringLiteral("mGRenDept"), QStringLiteral("部门更名"), QStringLiteral("F2"));
    mDeptOpt->addSeparator()->setObjectName(QStringLiteral("mGSep3"));
    mGRefresh = menuEntry(mDeptOpt, QStringLiteral("mGRefresh"), QStringLiteral("刷新"), QStringLiteral("F5"));
}

void frmCHLDeptEmpMgmt::prvConnectActions()
{
    // A refresh acts whatever its state: it reads, it changes nothing.
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { ActShowingError([this] { LoadEmpList(); }); });
    // 查找 is there and does nothing: what it would find is not decided.
    connect(tvGroup, &QTreeWidget::currentItemChanged, this, [this] { prvApplyNodeClickRules(); });
    connect(tvGroup, &QTreeWidget::itemClicked, this, [this] { prvApplyNodeClickRules(); });
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (tvGroup->currentItem())
            cmdRefresh->click();
    });
    connect(mGLoadData, &QAction::triggered, this, [this] { mGLoadData_Click(); });
    connect(mGNewDept, &QAction::triggered, this, [this] { mGNewDept_Click(); });
    connect(mGEditDept, &QAction::triggered, this, [this] { mGEditDept_Click(); });
    connect(mGDelDept, &QAction::triggered, this, [this] { mGDelDept_Click(); });
    connect(mGViewDept, &QAction::triggered, this, [this] { mGViewDept_Click(); });
    connect(mGRenDept, &QAction::triggered, this, [this] { mGRenDept_Click(); });
    connect(mGRefresh, &QAction::triggered, this, [this] { mGRefresh_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { prvApplyListSelectionRules(); });
    connect(pdlList, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        if (!sKey.isEmpty())
            cmdEdit_Click();
    });
}

void frmCHLDeptEmpMgmt::TakeHost(IPelkHost *cHostObj)
{
    // The listener of 6001 is the management-data group's: employees (6002) come on it too.
    auto *listener =
        qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTDEPT));
    m_cDataHelper->SetHostObj(cHostObj);
    // The rename's notice comes back to this window as any other department change.
    m_cDataHelper->SetDataChangeListener(listener);
    FollowDataChanges(listener);
}

void frmCHLDeptEmpMgmt::InitWindow()
{
    // The design's pane minimums do not hold the panes' buttons with their Chinese captions, nor do
    // both panes fit the design's smallest window: each pane takes the room its buttons need, and the
    // window the room of both panes.
    const QSize treePane = kTreePaneMin.expandedTo(
        QSize(cmdGroupOpt->minimumWidth() + cmdFind->minimumWidth() + 3 * kGap, kTreePaneMin.height()));
    int itemButtons = kGap;
    for (const QPushButton *b : {cmdNew, cmdEdit, cmdDelete, cmdView})
        itemButtons += b->minimumWidth() + kGap;
    const QSize listPane = kListPaneMin.expandedTo(QSize(itemButtons + kGap, kListPaneMin.height()));
    SetPaneMinimums({treePane, listPane});
    LoadDeptTree();
    InitEmpList();
}

void frmCHLDeptEmpMgmt::AfterFirstSkin()
{
    // The window opens on the root's list: every employee. A failed read is shown and the window
    // opens all the same.
    prvApplyNodeClickRules();
    if (tvGroup->currentItem())
        cmdRefresh->click();
}

void frmCHLDeptEmpMgmt::InitEmpList()
{
    if (!pdlList->InitializeList(rules::EmpColumnDefinition(), QStringLiteral("_guid_")))
        throw internalError(pdlList->GetLastError());
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
    pdlList->SetBorderStyle(0);
}

void frmCHLDeptEmpMgmt::LoadDeptTree()
{
    const QString selectedKey = nodeKey(tvGroup->currentItem());
    // An edit still open goes with its node.
    m_sEditedKey.clear();
    m_sCommittedName.reset();
    tvGroup->clear();
    auto *root = new QTreeWidgetItem(tvGroup);
    root->setText(0, QStringLiteral("部门列表"));
    root->setData(0, kKeyRole, PcuDataCtrlHelper::GenerateKeyFromIDString(rules::kRootID));
    auto *noDept = new QTreeWidgetItem(root);
    noDept->setText(0, QStringLiteral("（未知部门员工清单）"));
    noDept->setData(0, kKeyRole, PcuDataCtrlHelper::GenerateKeyFromIDString(rules::kNoDeptID));

    QString departments;
    if (!m_cDataHelper->GetDeptList(departments)) {
        const QString error = m_cDataHelper->GetLastError();
        if (!error.isEmpty())
            phost::ThisUtils::ShowErrorMsg(error);
        departments.clear();
    }
    if (!AddDeptNodes(departments, rules::kRootID))
        m_cErr.ShowError();

    for (QTreeWidgetItemIterator it(tvGroup); *it; ++it) {
        SetNodeImages(*it, FolderImage(), FolderOpenImage());
        (*it)->setExpanded(true);
    }

    QTreeWidgetItem *select = nullptr;
    for (QTreeWidgetItemIterator it(tvGroup); *it && !selectedKey.isEmpty(); ++it) {
        if (pelk::name::sameText(nodeKey(*it), selectedKey)) {
            select = *it;
            break;
        }
    }
    tvGroup->setCurrentItem(select ? select : root);
    prvApplyNodeClickRules();
    prvApplyListSelectionRules();
}

bool frmCHLDeptEmpMgmt::AddDeptNodes(const QString &sListXml, const QString &sRootID)
{
    m_cErr.Clear();
    try {
        AddRowNodes(sListXml, sRootID, QStringLiteral("部门的上级部门不在部门树中："),
                    QStringLiteral("部门树中的部门重复："), [](const QString &guid) { return rules::IsDeptNode(guid); },
                    [](QTreeWidgetItem *node, const PcuGeneralItems &row) {
                        QString rowXml;
                        row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"));
                        node->setText(0, rules::DeptNodeText(row.GetItemValueByName(QStringLiteral("dept_id")),
                                                             row.GetItemValueByName(QStringLiteral("dept_name"))));
                        node->setData(0, kTagRole, rowXml);
                        // Only a department has a name to edit; the two pseudo nodes never take an edit.
                        node->setFlags(node->flags() | Qt::ItemIsEditable);
                    });
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}

void frmCHLDeptEmpMgmt::LoadEmpList()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!node)
        return;
    const QString deptID = rules::ListDeptID(nodeID(node));
    QString rows;
    if (!m_cDataHelper->GetEmpList(deptID, rows)) {
        m_cDataHelper->RaiseLastError();
        throw internalError(m_cDataHelper->GetLastError());
    }
    phost::mgmt::showPath(lblGroupPath, node);
    m_sShownDeptID = deptID;
    if (!pdlList->LoadWellFormatData(rows)) {
        const QString error = pdlList->GetLastError();
        if (!error.isEmpty())
            phost::ThisUtils::ShowErrorMsg(error);
    }
    // An empty list raises no selection change of its own.
    prvApplyListSelectionRules();
}

void frmCHLDeptEmpMgmt::ShowDeptEmp(const QString &sDeptGUID, const QString &sEmpGUID)
{
    if (!rules::IsDeptNode(sDeptGUID))
        return;
    const QString key = PcuDataCtrlHelper::GenerateKeyFromIDString(sDeptGUID);
    QTreeWidgetItem *found = nullptr;
    for (QTreeWidgetItemIterator it(tvGroup); *it; ++it) {
        if (pelk::name::sameText(nodeKey(*it), key)) {
            found = *it;
            break;
        }
    }
    if (!found)
        return;
    tvGroup->setCurrentItem(found);
    prvApplyNodeClickRules();
    cmdRefresh->click();
    if (!sEmpGUID.isEmpty() && pdlList->GetReportRecordByKeyValue(sEmpGUID))
        pdlList->SelectDataItem(sEmpGUID);
}

void frmCHLDeptEmpMgmt::prvApplyNodeClickRules()
{
    const rules::NodeMenuState state = rules::NodeClickState(SelectedGroupID());
    cmdGroupOpt->setEnabled(state.bGroupOpt);
    mGLoadData->setEnabled(state.bLoadData);
    cmdRefresh->setEnabled(state.bRefreshButton);
    mGNewDept->setEnabled(state.bNewDept);
    mGEditDept->setEnabled(state.bEditDept);
    mGDelDept->setEnabled(state.bDelDept);
    mGViewDept->setEnabled(state.bViewDept);
    mGRenDept->setEnabled(state.bRenDept);
    mGRefresh->setEnabled(true);
}

void frmCHLDeptEmpMgmt::prvApplyListSelectionRules()
{
    const rules::ListButtonState state = rules::ListSelectionState(m_sShownDeptID, FocusedKey());
    cmdNew->setEnabled(state.bNew);
    cmdEdit->setEnabled(state.bEdit);
    cmdDelete->setEnabled(state.bDelete);
    cmdView->setEnabled(state.bView);
}

void frmCHLDeptEmpMgmt::mGRenDept_Click()
{
    if (!mGRenDept->isEnabled())
        return;
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!node || !rules::IsDeptNode(nodeID(node)))
        return;
    // The edit shows the name alone; the number is not the user's to change here.
    m_sEditedKey = nodeKey(node);
    m_sCommittedName.reset();
    node->setText(0, tagValue(node, QStringLiteral("dept_name")));
    tvGroup->setFocus();
    tvGroup->editItem(node, 0);
}

void frmCHLDeptEmpMgmt::prvEndLabelEdit()
{
    if (m_sEditedKey.isEmpty())
        return;
    const QString key = std::exchange(m_sEditedKey, QString());
    const std::optional<QString> committed = std::exchange(m_sCommittedName, std::nullopt);
    // Not while the view is still inside the call that ended the edit (a click on another node ends
    // it too): the rename's notice rebuilds the tree under the view's feet.
    QMetaObject::invokeMethod(
        this, [this, key, committed] { prvFinishLabelEdit(key, committed); }, Qt::QueuedConnection);
}

void frmCHLDeptEmpMgmt::prvFinishLabelEdit(const QString &sKey, const std::optional<QString> &sCommitted)
{
    const auto findNode = [this, &sKey]() -> QTreeWidgetItem * {
        for (QTreeWidgetItemIterator it(tvGroup); *it; ++it) {
            if (pelk::name::sameText(nodeKey(*it), sKey))
                return *it;
        }
        return nullptr;
    };
    if (sCommitted && tvGroup->currentItem() && findNode())
        prvAfterLabelEdit(PcuDataCtrlHelper::GetIDStringFromKey(sKey), *sCommitted);
    // Whatever became of the edit, the node shows its number and its stored name again (a rename
    // that was written has rebuilt the tree by now).
    if (QTreeWidgetItem *node = findNode())
        node->setText(0, rules::DeptNodeText(tagValue(node, QStringLiteral("dept_id")),
                                             tagValue(node, QStringLiteral("dept_name"))));
}

void frmCHLDeptEmpMgmt::prvAfterLabelEdit(const QString &sDeptGUID, const QString &sNewText)
{
    const QString refusal = rules::RenameRefusal(sNewText);
    if (!refusal.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(refusal);
        return;
    }
    if (!m_cDataHelper->RenameDept(sDeptGUID, sNewText))
        m_cDataHelper->ShowError();
}

void frmCHLDeptEmpMgmt::cmdNew_Click()
{
    if (!phost::mgmt::canPress(cmdNew))
        return;
    ActShowingError([this] {
        if (!m_sShownDeptID.isEmpty())
            RunCommand(rules::EmpCommand(rules::EmpAction::New, m_sShownDeptID, {}));
    });
}

void frmCHLDeptEmpMgmt::cmdEdit_Click()
{
    RunItemCommand(cmdEdit, QStringLiteral("请先从列表中选择一个员工。"), [this](const QString &sKey) {
        RunCommand(rules::EmpCommand(rules::EmpAction::Edit, m_sShownDeptID, sKey));
    });
}

void frmCHLDeptEmpMgmt::cmdView_Click()
{
    RunItemCommand(cmdView, QStringLiteral("请先从列表中选择一个员工。"), [this](const QString &sKey) {
        RunCommand(rules::EmpCommand(rules::EmpAction::View, m_sShownDeptID, sKey));
    });
}

void frmCHLDeptEmpMgmt::cmdDelete_Click()
{
    RunItemCommand(
        cmdDelete, QStringLiteral("请先从列表中选择将要删除的员工。"),
        [this](const QString &sKey) { RunCommand(rules::EmpCommand(rules::EmpAction::Delete, m_sShownDeptID, sKey)); },
        [](const PcuGeneralItems &cRow) {
            return rules::DeleteEmpQuestion(cRow.GetItemValueByName(QStringLiteral("emp_name")));
        });
}

void frmCHLDeptEmpMgmt::mGLoadData_Click()
{
    if (mGLoadData->isEnabled())
        cmdRefresh->click();
}

void frmCHLDeptEmpMgmt::mGNewDept_Click()
{
    if (!mGNewDept->isEnabled() || !tvGroup->currentItem())
        return;
    // A refused or failed command is shown like an employee command's: the user asked for something
    // that did not happen.
    ActShowingError([this] {
        const rules::Command command = rules::DeptCommand(rules::DeptAction::New, {});
        RunHostCmdOption(command.sName, command.cOption);
    });
}

void frmCHLDeptEmpMgmt::mGEditDept_Click()
{
    RunGroupCommand(mGEditDept, [this](const QString &sID) { RunCommand(rules::DeptCommand(rules::DeptAction::Edit, sID)); });
}

void frmCHLDeptEmpMgmt::mGViewDept_Click()
{
    RunGroupCommand(mGViewDept, [this](const QString &sID) { RunCommand(rules::DeptCommand(rules::DeptAction::View, sID)); });
}

void frmCHLDeptEmpMgmt::mGDelDept_Click()
{
    RunGroupCommand(
        mGDelDept, [this](const QString &sID) { RunCommand(rules::DeptCommand(rules::DeptAction::Delete, sID)); },
        [](const QString &sNodeText) { return rules::DeleteDeptQuestion(sNodeText); });
}

void frmCHLDeptEmpMgmt::mGRefresh_Click()
{
    if (mGRefresh->isEnabled())
        ActShowingError([this] { LoadDeptTree(); });
}

void frmCHLDeptEmpMgmt::DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID,
                                          const QString &sDataItemXml)
{
    const rules::ChangeAction action = rules::ActionForChange(eType, nDCID);
    switch (action) {
    case rules::ChangeAction::None:
        return;
    case rules::ChangeAction::RebuildTree:
        ActShowingError([this] { LoadDeptTree(); });
        break;
    case rules::ChangeAction::ShowDeptEmp: {
        PcuGeneralItems row;
        row.Parse(sDataItemXml);
        // Errors here are the list's own to show; nothing more is reported.
        ShowDeptEmp(row.GetItemValueByName(QStringLiteral("dept_guid")), sDataID);
        break;
    }
    case rules::ChangeAction::DeleteRow:
        if (!sDataID.isEmpty())
            pdlList->DeleteDataItem(sDataID);
        break;
    }
    if (m_cLookupDataMgr)
        m_cLookupDataMgr->RefreshLookupData(rules::LookupListForChange(nDCID));
}

bool frmCHLDeptEmpMgmt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvGroup && event->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Delete:
            mGDelDept_Click();
            return true;
        case Qt::Key_F2:
            mGRenDept_Click();
            return true;
        case Qt::Key_F5:
            mGRefresh_Click();
            return true;
        default:
            break;
        }
    }
    return frmMgmtTreeListFrame::eventFilter(watched, event);
}

std::vector<frmMgmtFrame::ButtonIconRow> frmCHLDeptEmpMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}},   {QStringLiteral("btn.add.gif"), {cmdNew}},
            {QStringLiteral("btn.edit.gif"), {cmdEdit}},         {QStringLiteral("btn.view.gif"), {cmdView}},
            {QStringLiteral("btn.delete.gif"), {cmdDelete}},     {QStringLiteral("btn.groupopt.gif"), {cmdGroupOpt}},
            {QStringLiteral("btn.find.gif"), {cmdFind}}};
}

void frmCHLDeptEmpMgmt::ReleaseWindowObjects()
{
    FollowDataChanges(nullptr);
    m_cDataHelper->SetDataChangeListener(nullptr);
}
