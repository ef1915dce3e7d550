// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLCaseReasonMgmt.h"

#include "CaseReasonMgmtRules.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "clsCHLCaseReasonMgmtHelper.h"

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
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

using phost::mgmt::menuEntry;
namespace rules = phost::CaseReasonMgmtRules;
using phost::internalError;

// The window's layout area and its panes, in pixels.
constexpr QSize kMinArea(360, 240);
constexpr QSize kTreePaneMin(100, 200);
constexpr QSize kListPaneMin(360, 200);
constexpr int kTreePaneWidth = 178;

// Node keys and tags; the frame keeps its image keys in roles of its own.
constexpr int kKeyRole = Qt::UserRole;
// Holds the category's system_flag text. The three root nodes have no tag.
constexpr int kTagRole = Qt::UserRole + 1;

QString nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}
} // namespace

frmCHLCaseReasonMgmt::frmCHLCaseReasonMgmt(QWidget *parent)
    : frmMgmtTreeListFrame(QStringLiteral("frmCHLCaseReasonMgmt"), kMinArea, parent),
      m_cDataHelper(std::make_unique<clsCHLCaseReasonMgmtHelper>())
{
    setWindowTitle(QStringLiteral("案由管理"));
    // The order is fixed: the menu and the controls must exist before prvConnectActions connects
    // to them.
    prvBuildControls();
    prvBuildMenu();
    prvConnectActions();
}

frmCHLCaseReasonMgmt::~frmCHLCaseReasonMgmt()
{
    // Runs while this class is still whole; in the base destructor, virtual calls would no longer
    // reach ReleaseWindowObjects below, and m_cDataHelper would be gone.
    FormUnload();
}

void frmCHLCaseReasonMgmt::prvBuildControls()
{
    // Deep categories scroll sideways rather than lose their names to an ellipsis.
    BuildGroupPane();
    BuildListPane(QStringLiteral("案由"), QSize(75, 22), kTreePaneWidth);
}

void frmCHLCaseReasonMgmt::prvBuildMenu()
{
    // Has to come first, as the entries below are added to the mDeptOpt menu.
    NewGroupMenu();
    mGLoadData = menuEntry(mDeptOpt, QStringLiteral("mGLoadData"), QStringLiteral("读取案由/业务类型"));
    mDeptOpt->addSeparator()->setObjectName(QStringLiteral("mGSep1"));
    mGNewReasonCat = menuEntry(mDeptOpt, QStringLiteral("mGNewReasonCat"), QStringLiteral("添加案由分类"));
    mGEditReasonCat = menuEntry(mDeptOpt, QStringLiteral("mGEditReasonCat"), QStringLiteral("修改案由分类"));
    mGDelReasonCat = menuEntry(mDeptOpt, QStringLiteral("mGDelReasonCat"), QStringLiteral("删除案由分类"),
                               QStringLiteral("Del"));
    mGViewReasonCat = menuEntry(mDeptOpt, QStringLiteral("mGViewReasonCat"), QStringLiteral("查看案由分类"));
    mDeptOpt->addSeparator()->setObjectName(QStringLiteral("mGSep3"));
    mGRefresh = menuEntry(mDeptOpt, QStringLiteral("mGRefresh"), QStringLiteral("刷新"), QStringLiteral("F5"));
}

void frmCHLCaseReasonMgmt::prvConnectActions()
{
    // This button rereads the selected node's list, while the menu's refresh entry rebuilds the
    // tree; the two share a caption but not an action.
    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        if (phost::mgmt::canPress(cmdRefresh))
            ActShowingError([this] { prvReadSelectedList(); });
    });
    // Selecting a node, by mouse, keys or a rebuild, sets the menu for it; it reads nothing.
    connect(tvGroup, &QTreeWidget::currentItemChanged, this, [this] { prvApplyNodeClickRules(); });
    // Clicking the node that is already current raises no currentItemChanged. The menu also
    // depends on which list is shown, and that can have changed since the node was selected, so a
    // click applies the rules again.
    connect(tvGroup, &QTreeWidget::itemClicked, this, [this] { prvApplyNodeClickRules(); });
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (tvGroup->currentItem())
            ActShowingError([this] { prvReadSelectedList(); });
    });
    connect(mGLoadData, &QAction::triggered, this, [this] { mGLoadData_Click(); });
    connect(mGNewReasonCat, &QAction::triggered, this, [this] { mGNewReasonCat_Click(); });
    connect(mGEditReasonCat, &QAction::triggered, this, [this] { mGEditReasonCat_Click(); });
    connect(mGDelReasonCat, &QAction::triggered, this, [this] { mGDelReasonCat_Click(); });
    connect(mGViewReasonCat, &QAction::triggered, this, [this] { mGViewReasonCat_Click(); });
    connect(mGRefresh, &QAction::triggered, this, [this] { ActShowingError([this] { RefreshReasonTree(); }); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { prvApplyListSelectionRules(); });
    // A double click "presses" a button, so it obeys the same enabling: edit where allowed, else view.
    connect(pdlList, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        if (sKey.isEmpty())
            return;
        // When editing is disabled for the row, the double click falls back to viewing, and
        // cmdView_Click goes through its own button in turn.
        if (phost::mgmt::canPress(cmdEdit))
            cmdEdit_Click();
        else
            cmdView_Click();
    });
}

void frmCHLCaseReasonMgmt::TakeHost(IPelkHost *cHostObj)
{
    // The listener of 6001 is the management-data group's: the master-data library raises 6005 to
    // 6008 on it, although the host hands out no listener for 6007 and 6008 themselves.
    auto *listener =
        qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTDEPT));
    // The helper and the window share the one listener; ReleaseWindowObjects has to detach both.
    m_cDataHelper->SetHostObj(cHostObj);
    m_cDataHelper->SetDataChangeListener(listener);
    FollowDataChanges(listener);
}

void frmCHLCaseReasonMgmt::InitWindow()
{
    InitReasonWindow();
}

void frmCHLCaseReasonMgmt::InitReasonWindow()
{
    SetPaneMinimums({kTreePaneMin, kListPaneMin});
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
    pdlList->SetBorderStyle(0);
    // Builds the tree and selects a node but reads no list, so m_sShownListID is still empty when
    // the columns are set on the next line.
    RefreshReasonTree();
    // Gives the list the reason columns up front, so it has headings even if the first read below
    // fails.
    SetReasonListColumns(rules::kReasonRoot);
    // The first list: the selected node's (root 1 after the first build); its failure is shown and
    // the window opens all the same.
    prvApplyNodeClickRules();
    if (tvGroup->currentItem())
        ActShowingError([this] { prvReadSelectedList(); });
}

void frmCHLCaseReasonMgmt::RefreshReasonTree()
{
    // Saved as text before clear() deletes the items. Clearing can also change the current item
    // and so run prvApplyNodeClickRules, which copes with there being no node.
    const QString selectedKey = nodeKey(tvGroup->currentItem());
    tvGroup->clear();
    const auto addRoot = [this](const QString &sID, const QString &sText) {
        auto *node = new QTreeWidgetItem(tvGroup);
        node->setText(0, sText);
        // The key is the generated form of the ID; prvReadSelectedList turns it back with
        // GetIDStringFromKey before comparing it with the root IDs.
        node->setData(0, kKeyRole, PcuDataCtrlHelper::GenerateKeyFromIDString(sID));
    };
    // Only the first root receives categories below. The other two are leaves that each stand for
    // one whole list of business types.
    addRoot(rules::kReasonRoot, QStringLiteral("诉讼类案由类别"));
    addRoot(rules::kBizTypeFsRoot, QStringLiteral("非诉讼类业务类型"));
    addRoot(rules::kBizTypeZcRoot, QStringLiteral("仲裁类业务类型"));

    QString categories;
    // A failed read is reported but does not stop the rebuild: with the text cleared, the tree
    // still gets its three roots, and their lists can be read.
    if (!m_cDataHelper->GetReasonCatList(categories)) {
        const QString error = m_cDataHelper->GetLastError();
        if (!error.isEmpty())
            phost::ThisUtils::ShowErrorMsg(error);
        categories.clear();
    }
    // The error was stored in m_cErr by the call and is shown here; images, expansion and
    // selection are then applied to whatever nodes the tree has.
    if (!AddReasonCatNodes(categories, rules::kReasonRoot))
        m_cErr.ShowError();

    const QColor userCategory(0, 0, 255);
    for (QTreeWidgetItemIterator it(tvGroup); *it; ++it) {
        QTreeWidgetItem *node = *it;
        // Blue marks categories that are not flagged as system ones. The parent test leaves out
        // the roots, which carry no flag and would otherwise be coloured as well.
        if (node->parent() && !rules::IsSystemFlag(node->data(0, kTagRole).toString()))
            node->setForeground(0, userCategory);
        SetNodeImages(node, FolderImage(), FolderOpenImage());
        node->setExpanded(true);
    }

    QTreeWidgetItem *select = nullptr;
    // Puts the selection back on the node with the remembered key. An empty key ends the loop at
    // once, and a category that is gone finds no match; both end on the first root.
    for (QTreeWidgetItemIterator it(tvGroup); *it && !selectedKey.isEmpty(); ++it) {
        if (pelk::name::sameText(nodeKey(*it), selectedKey)) {
            select = *it;
            break;
        }
    }
    if (!select)
        select = tvGroup->topLevelItem(0);
    // Raises currentItemChanged, which sets the menu for the node; no list is read by it.
    tvGroup->setCurrentItem(select);
    // The button states depend on m_sShownListID, which DataChange may have cleared just before
    // the rebuild, so they are worked out again here.
    prvApplyListSelectionRules();
}

bool frmCHLCaseReasonMgmt::AddReasonCatNodes(const QString &sListXml, const QString &sRootID)
{
    // Drops any earlier error, so that after a false return m_cErr describes this attempt.
    m_cErr.Clear();
    try {
        // The two messages are for a category whose parent is not in the tree and for one that
        // occurs twice. The first lambda rejects an empty GUID; the second fills in the caption
        // and the flag of a node from its row.
        AddRowNodes(sListXml, sRootID, QStringLiteral("案由分类的上级分类不在分类树中："),
                    QStringLiteral("分类树中的案由分类重复："), [](const QString &guid) { return !guid.isEmpty(); },
                    [](QTreeWidgetItem *node, const PcuGeneralItems &row) {
                        node->setText(0, rules::CategoryNodeText(row.GetItemValueByName(QStringLiteral("index_str")),
                                                                 row.GetItemValueByName(QStringLiteral("_name_"))));
                        // Read again by RefreshReasonTree for the colour and by
                        // prvApplyNodeClickRules for the menu.
                        node->setData(0, kTagRole, row.GetItemValueByName(QStringLiteral("system_flag")));
                    });
        return true;
    } catch (...) {
        // The error is kept, not shown, so the caller decides when to display it.
        m_cErr.SetError();
        return false;
    }
}

void frmCHLCaseReasonMgmt::SetReasonListColumns(const QString &sListID)
{
    // Compares the list on display with the one about to be shown, so callers must call this
    // before they update m_sShownListID; afterwards both IDs would be equal and the comparison
    // would tell nothing.
    if (rules::ColumnsStay(m_sShownListID, sListID))
        return;
    const bool bizTypes = rules::IsBizTypeList(sListID);
    const QString key = QStringLiteral("_guid_");
    // Both layouts use "_guid_" as the row key, which is why the edit, view and delete commands
    // can pass a key on without caring about the layout. The reason list is also given its parent
    // column, "_pguid_".
    const bool done = bizTypes ? pdlList->InitializeList(rules::BizTypeColumnDefinition(), key)
                               : pdlList->InitializeList(rules::ReasonColumnDefinition(), key, {}, {},
                                                         QStringLiteral("_pguid_"));
    if (!done)
        throw internalError(pdlList->GetLastError());
}

QString frmCHLCaseReasonMgmt::prvReadRows(const QString &sListID)
{
    QString rows;
    bool read = false;
    // The ID picks the source: the second and third root each have a call of their own, the first
    // root asks GetReasonList with an empty category, and any other ID is a category's GUID passed
    // as it is.
    if (sListID == rules::kBizTypeFsRoot)
        read = m_cDataHelper->GetBizTypeList_FS(rows);
    else if (sListID == rules::kBizTypeZcRoot)
        read = m_cDataHelper->GetBizTypeList_ZC(rows);
    else
        read = m_cDataHelper->GetReasonList(sListID == rules::kReasonRoot ? QString() : sListID, rows);
    if (!read) {
        // The throw below covers the case that RaiseLastError returns, so a failed read never
        // hands back rows.
        m_cDataHelper->RaiseLastError();
        throw internalError(m_cDataHelper->GetLastError());
    }
    return rows;
}

void frmCHLCaseReasonMgmt::prvReadSelectedList()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!node)
        return;
    const QString id = PcuDataCtrlHelper::GetIDStringFromKey(nodeKey(node));
    // The rows are read before anything on screen is touched: if the read throws, the old list,
    // its columns, its ID and its path all stay together.
    const QString rows = prvReadRows(id);
    // Must stay ahead of the assignment below, because the column check needs the previous list's
    // ID.
    SetReasonListColumns(id);
    m_sShownListID = id;
    // A load failure is shown but not thrown, so the path below is still updated to match the ID
    // already stored.
    if (!pdlList->LoadWellFormatData(rows)) {
        const QString error = pdlList->GetLastError();
        if (!error.isEmpty())
            phost::ThisUtils::ShowErrorMsg(error);
    }
    phost::mgmt::showPath(lblGroupPath, node);
}

void frmCHLCaseReasonMgmt::prvReadShownList(const QString &sSelectKey)
{
    // The list shown, not the node merely selected since: a change must neither swap the list's
    // subject under the user nor hide the record it announces.
    if (m_sShownListID.isEmpty())
        return;
    // It is the same list again, so columns, path and m_sShownListID stay as they are and just the
    // rows are replaced.
    const QString rows = prvReadRows(m_sShownListID);
    if (!pdlList->LoadWellFormatData(rows)) {
        const QString error = pdlList->GetLastError();
        if (!error.isEmpty())
            phost::ThisUtils::ShowErrorMsg(error);
        return;
    }
    // A record that is not in this list leaves the selection the read made.
    if (!sSelectKey.isEmpty() && pdlList->GetReportRecordByKeyValue(sSelectKey))
        pdlList->SelectDataItem(sSelectKey);
}

void frmCHLCaseReasonMgmt::prvApplyNodeClickRules()
{
    // The optional keeps "no node selected" apart from an ID, and the rules get it as it is,
    // together with the node's flag and the list on display.
    const std::optional<QString> id = SelectedGroupID();
    QTreeWidgetItem *node = tvGroup->currentItem();
    const QString tag = node ? node->data(0, kTagRole).toString() : QString();
    const rules::NodeMenuState state = rules::NodeClickState(id, tag, m_sShownListID);
    cmdGroupOpt->setEnabled(state.bGroupOpt);
    mGLoadData->setEnabled(state.bLoadData);
    mGNewReasonCat->setEnabled(state.bNewCat);
    mGEditReasonCat->setEnabled(state.bEditCat);
    mGDelReasonCat->setEnabled(state.bDelCat);
    mGViewReasonCat->setEnabled(state.bViewCat);
    cmdRefresh->setEnabled(state.bRefreshButton);
    // Rebuilding the tree needs no selected node, so this entry stays available in every state.
    mGRefresh->setEnabled(true);
}

void frmCHLCaseReasonMgmt::prvApplyListSelectionRules()
{
    QString rowXml;
    const QString key = FocusedKey(&rowXml);
    // Without a focused row this stays empty, and the rules see an empty key and whatever an empty
    // row gives for the flag.
    PcuGeneralItems row;
    if (!key.isEmpty())
        row.Parse(rowXml);
    const rules::ListButtonState state =
        rules::ListSelectionState(m_sShownListID, key, row.GetItemValueByName(QStringLiteral("system_flag")));
    cmdNew->setEnabled(state.bNew);
    cmdEdit->setEnabled(state.bEdit);
    cmdDelete->setEnabled(state.bDelete);
    cmdView->setEnabled(state.bView);
}

void frmCHLCaseReasonMgmt::cmdNew_Click()
{
    if (!phost::mgmt::canPress(cmdNew))
        return;
    ActShowingError([this] {
        // Goes by the list on display, not by the selected node. When the rules offer no command
        // for that list, the click does nothing.
        if (const std::optional<rules::Command> command = rules::NewItemCommand(m_sShownListID))
            RunCommand(*command);
    });
}

void frmCHLCaseReasonMgmt::cmdEdit_Click()
{
    RunItemCommand(cmdEdit, QStringLiteral("请先从列表中选择一个项目。"), [this](const QString &sKey) {
        // The command is chosen by the shown list's ID, because sKey is a row of that list; the
        // node selected in the tree may be a different one by now.
        RunCommand(rules::ItemCommand(rules::ItemAction::Edit, m_sShownListID, sKey));
    });
}

void frmCHLCaseReasonMgmt::cmdView_Click()
{
    RunItemCommand(cmdView, QStringLiteral("请先从列表中选择一个项目。"), [this](const QString &sKey) {
        RunCommand(rules::ItemCommand(rules::ItemAction::View, m_sShownListID, sKey));
    });
}

void frmCHLCaseReasonMgmt::cmdDelete_Click()
{
    RunItemCommand(
        cmdDelete, QStringLiteral("请先从列表中选择将要删除的项目。"),
        [this](const QString &sKey) { RunCommand(rules::ItemCommand(rules::ItemAction::Delete, m_sShownListID, sKey)); },
        [](const PcuGeneralItems &cRow) {
            return rules::DeleteItemQuestion(cRow.GetItemValueByName(QStringLiteral("_name_")));
        });
}

void frmCHLCaseReasonMgmt::mGLoadData_Click()
{
    // The Enter key calls this method straight from eventFilter, so the entry's enabled state has
    // to be checked here as well.
    if (!mGLoadData->isEnabled())
        return;
    ActShowingError([this] { prvReadSelectedList(); });
}

void frmCHLCaseReasonMgmt::mGNewReasonCat_Click()
{
    if (!mGNewReasonCat->isEnabled())
        return;
    // A refused or failed command is shown like every other: the user asked for something that did
    // not happen.
    ActShowingError([this] {
        // With no node selected the rules receive an empty ID. Unlike cmdNew_Click, this goes by
        // the selected node, since the new category belongs to the tree.
        const rules::Command command = rules::NewCategoryCommand(SelectedGroupID().value_or(QString()));
        RunHostCmdOption(command.sName, command.cOption);
    });
}

void frmCHLCaseReasonMgmt::mGEditReasonCat_Click()
{
    // The entry itself is handed over along with the action, which receives the ID of the category
    // to edit as the command's "guid" option.
    RunGroupCommand(mGEditReasonCat, [this](const QString &sID) {
        RunHostCmdOption(QStringLiteral("mgmt.editcasereasoncat"), std::pair{QStringLiteral("guid"), sID});
    });
}

void frmCHLCaseReasonMgmt::mGViewReasonCat_Click()
{
    RunGroupCommand(mGViewReasonCat, [this](const QString &sID) {
        RunHostCmdOption(QStringLiteral("mgmt.viewcasereasoncat"), std::pair{QStringLiteral("guid"), sID});
    });
}

void frmCHLCaseReasonMgmt::mGDelReasonCat_Click()
{
    RunGroupCommand(
        mGDelReasonCat,
        [this](const QString &sID) {
            RunHostCmdOption(QStringLiteral("mgmt.delcasereasoncat"), std::pair{QStringLiteral("guid"), sID});
        },
        [](const QString &sNodeText) { return rules::DeleteCategoryQuestion(sNodeText); });
}

void frmCHLCaseReasonMgmt::DataChange(qint32 eType, qint32 nDCID, const QString &sDataID)
{
    // A change leads to one of four outcomes: nothing, a rebuilt tree, a reread of the shown list,
    // or the removal of one row. The lambdas below capture by reference, so they must run before
    // this method returns.
    switch (rules::ActionForChange(eType, nDCID)) {
    case rules::ChangeAction::None:
        return;
    case rules::ChangeAction::RebuildTree:
        ActShowingError([&] {
            // The category whose reasons are shown is gone: its rows and "新建" under it would make
            // reasons of a category that no longer exists.
            if (eType == PELK_DCT_DATADELETED && !m_sShownListID.isEmpty() &&
                pelk::name::sameText(m_sShownListID, sDataID)) {
                // Cleared before RefreshReasonTree, which ends by setting the list buttons from
                // this ID; with the old ID still in place they would be set for the deleted
                // category.
                m_sShownListID.clear();
                lblGroupPath->clear();
                lblGroupPath->setToolTip({});
                pdlList->LoadWellFormatData(QString());
            }
            RefreshReasonTree();
        });
        return;
    case rules::ChangeAction::ReadShownList:
        // The changed record's ID is passed along as the row to select after the reread.
        ActShowingError([&] { prvReadShownList(sDataID); });
        return;
    case rules::ChangeAction::DeleteRow:
        // Without an ID there is no row to look for. Otherwise the one row goes and the list is
        // not read again.
        if (!sDataID.isEmpty())
            pdlList->DeleteDataItem(sDataID);
        return;
    }
}

bool frmCHLCaseReasonMgmt::eventFilter(QObject *watched, QEvent *event)
{
    // Acts when the key is released; the key press still reaches the tree. Returning true ends the
    // handling of the release there.
    if (watched == tvGroup && event->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The Enter and Delete handlers are the ones the menu uses and respect the state of
            // their entries. F5 needs no such check, as its entry is always enabled.
            mGLoadData_Click();
            return true;
        case Qt::Key_Delete:
            mGDelReasonCat_Click();
            return true;
        case Qt::Key_F5:
            ActShowingError([this] { RefreshReasonTree(); });
            return true;
        default:
            break;
        }
    }
    // Everything not handled above, including events of other watched objects, goes on to the base
    // class.
    return frmMgmtTreeListFrame::eventFilter(watched, event);
}

std::vector<frmMgmtFrame::ButtonIconRow> frmCHLCaseReasonMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}}, {QStringLiteral("btn.add.gif"), {cmdNew}},
            {QStringLiteral("btn.edit.gif"), {cmdEdit}},       {QStringLiteral("btn.view.gif"), {cmdView}},
            {QStringLiteral("btn.delete.gif"), {cmdDelete}},   {QStringLiteral("btn.groupopt.gif"), {cmdGroupOpt}}};
}

void frmCHLCaseReasonMgmt::ReleaseWindowObjects()
{
    // Undoes both connections made in TakeHost, so neither the window nor the helper keeps using
    // the listener after the release.
    FollowDataChanges(nullptr);
    m_cDataHelper->SetDataChangeListener(nullptr);
}
