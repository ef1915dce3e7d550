// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLGroupMgmtFrame.h"

#include "TplMgmtRules.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "clsCHLGroupMgmtHelper.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PucDataList.h"
#include "PucGroupTree.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

namespace {

namespace rules = phost::TplMgmtRules;
using phost::mgmt::canPress;
using phost::mgmt::label;

constexpr int kGap = 3;
// The designed button size: every list button takes cmdFind's.
constexpr QSize kButton(74, 23);
constexpr QSize kGroupOptButton(90, 23);

const QString kImageFolder = QStringLiteral("img.folder");
const QString kImageFolderOpen = QStringLiteral("img.folderopen");

QPushButton *button(const QString &sName, const QString &sText, QWidget *parent)
{
    QPushButton *b = phost::mgmt::button(sName, sText, parent);
    b->setMinimumSize(kButton.expandedTo(b->sizeHint()));
    return b;
}

// Runs a step whose failure is of no consequence (focusing, looking a node up).
template <typename F>
void ignoringErrors(F &&step)
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

frmCHLGroupMgmtFrame::frmCHLGroupMgmtFrame(const QString &sClassName, QSize cMinSize,
                                           std::unique_ptr<clsCHLGroupMgmtHelper> cHelper, Texts cTexts,
                                           QWidget *parent)
    : frmMgmtFrame(sClassName, cMinSize, parent), m_cGroupHelper(std::move(cHelper)), m_texts(std::move(cTexts)),
      m_sMyRootKey(rules::kMyTemplates), m_sSystemRootKey(rules::kSystem)
{
    prvBuildControls();
    prvBuildMenu();
    prvConnectActions();
}

frmCHLGroupMgmtFrame::~frmCHLGroupMgmtFrame() = default;

void frmCHLGroupMgmtFrame::prvBuildControls()
{
    cmdGroupOpt = new QToolButton(picGroup);
    cmdGroupOpt->setObjectName(QStringLiteral("cmdGroupOpt"));
    cmdGroupOpt->setText(QStringLiteral("组操作"));
    cmdGroupOpt->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cmdGroupOpt->setPopupMode(QToolButton::InstantPopup);
    cmdGroupOpt->setMinimumSize(kGroupOptButton.expandedTo(cmdGroupOpt->sizeHint()));
    cmdFind = button(QStringLiteral("cmdFind"), QStringLiteral("查找"), picGroup);
    auto *groupLayout = new QVBoxLayout(picGroup);
    groupLayout->setContentsMargins(kGap, kGap, kGap, kGap);
    groupLayout->setSpacing(kGap);
    groupLayout->addWidget(tvGroup, 1);
    auto *groupButtons = new QHBoxLayout;
    groupButtons->setSpacing(kGap);
    groupButtons->addWidget(cmdGroupOpt);
    groupButtons->addStretch(1);
    groupButtons->addWidget(cmdFind);
    groupLayout->addLayout(groupButtons);
    // A label is edited through "组更名" (F2 included) only, which knows the group it renames.
    tvGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvGroup->installEventFilter(this);
    tvGroup->viewport()->installEventFilter(this);

    picList = AddPane(QStringLiteral("picList"));
    picListSub = new QWidget(picList);
    picListSub->setObjectName(QStringLiteral("picListSub"));
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("当前显示："), picListSub);
    lblGroupPath = label(QStringLiteral("lblGroupPath"), QString(), picListSub);
    lblGroupPath->setMinimumWidth(1);
    lblGroupPath->setAttribute(Qt::WA_TranslucentBackground);
    cmdRefresh = button(QStringLiteral("cmdRefresh"), QStringLiteral("刷新"), picListSub);
    auto *strip = new QHBoxLayout(picListSub);
    strip->setContentsMargins(4, 1, 0, 1);
    strip->setSpacing(kGap);
    strip->addWidget(Label3);
    strip->addWidget(lblGroupPath, 1);
    strip->addWidget(cmdRefresh);

    pdlList = new PucDataList(picList);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    auto *listLayout = new QVBoxLayout(picList);
    listLayout->setContentsMargins(0, 0, kGap, kGap);
    listLayout->setSpacing(kGap);
    listLayout->addWidget(picListSub);
    listLayout->addWidget(pdlList, 1);
    ListButtons = new QHBoxLayout;
    ListButtons->setSpacing(kGap);
    ListButtons->addSpacing(kGap);
    listLayout->addLayout(ListButtons);
}

void frmCHLGroupMgmtFrame::prvBuildMenu()
{
    mGroupOpt = new QMenu(QStringLiteral("组操作"), this);
    mGroupOpt->setObjectName(QStringLiteral("mGroupOpt"));
    const auto entry = [this](const char *name, const QString &text, const QString &shortcut = {}) {
        // The keys are shown only: the tree acts on them when they are released.
        QAction *action = mGroupOpt->addAction(shortcut.isEmpty() ? text : text + u'\t' + shortcut);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    mGLoadData = entry("mGLoadData", m_texts.sLoadGroup);
    mGroupOpt->addSeparator()->setObjectName(QStringLiteral("mGSep1"));
    mGNewGroup = entry("mGNewGroup", QStringLiteral("新建组"));
    mGRenGroup = entry("mGRenGroup", QStringLiteral("组更名"), QStringLiteral("F2"));
    mGDelGroup = entry("mGDelGroup", QStringLiteral("删除组"), QStringLiteral("Del"));
    mGroupOpt->addSeparator()->setObjectName(QStringLiteral("mGSep2"));
    mGRefresh = entry("mGRefresh", QStringLiteral("刷新"), QStringLiteral("F5"));
    cmdGroupOpt->setMenu(mGroupOpt);
}

void frmCHLGroupMgmtFrame::prvConnectActions()
{
    connect(mGLoadData, &QAction::triggered, this, [this] {
        if (mGLoadData->isEnabled())
            LoadListShowing();
    });
    connect(mGNewGroup, &QAction::triggered, this, [this] { mGNewGroup_Click(); });
    connect(mGRenGroup, &QAction::triggered, this, [this] { mGRenGroup_Click(); });
    connect(mGDelGroup, &QAction::triggered, this, [this] { mGDelGroup_Click(); });
    connect(mGRefresh, &QAction::triggered, this, [this] { LoadGroupTree(); });
    connect(tvGroup, &QTreeWidget::currentItemChanged, this, [this] { ApplyNodeRules(); });
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (tvGroup->currentItem())
            LoadListShowing();
    });
    connect(tvGroup, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int) {
        if (node && node == m_cRenaming)
            tvGroup_AfterLabelEdit(node);
    });
    // The editor closes after its text was committed or abandoned: the edit is over either way.
    connect(tvGroup->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { m_cRenaming = nullptr; });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        if (canPress(cmdRefresh))
            LoadListShowing();
    });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
}

void frmCHLGroupMgmtFrame::TakeHost(IPelkHost *cHostObj)
{
    m_cGroupHelper->SetHostObj(cHostObj);
}

QString frmCHLGroupMgmtFrame::NodeKey(const QTreeWidgetItem *cNode)
{
    return cNode ? cNode->data(0, kKeyRole).toString() : QString();
}

QString frmCHLGroupMgmtFrame::NodeTag(const QTreeWidgetItem *cNode)
{
    return cNode ? cNode->data(0, kTagRole).toString() : QString();
}

QTreeWidgetItem *frmCHLGroupMgmtFrame::prvAddNode(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText)
{
    auto *node = cParent ? new QTreeWidgetItem(cParent) : new QTreeWidgetItem(tvGroup);
    node->setText(0, sText);
    node->setData(0, kKeyRole, sKey);
    return node;
}

QTreeWidgetItem *frmCHLGroupMgmtFrame::Node(const QString &sKey) const
{
    for (QTreeWidgetItemIterator it(tvGroup); *it && !sKey.isEmpty(); ++it) {
        if (NodeKey(*it) == sKey)
            return *it;
    }
    return nullptr;
}

bool frmCHLGroupMgmtFrame::prvFindResultReady() const
{
    return !m_sFindResultFile.isEmpty() && ThisUtils::FileExists(m_sFindResultFile);
}

void frmCHLGroupMgmtFrame::prvAddFindNode()
{
    if (Node(rules::kFindResult))
        return;
    const QSignalBlocker blocker(tvGroup);
    QTreeWidgetItem *node = prvAddNode(nullptr, rules::kFindResult, QStringLiteral("最近搜索结果"));
    SetNodeImages(node, kImageFolder, kImageFolderOpen);
}

void frmCHLGroupMgmtFrame::LoadGroupTree()
{
    const QString selectedKey = NodeKey(tvGroup->currentItem());
    m_sSystemRootKey = rules::kSystem;
    m_sMyRootKey = rules::kMyTemplates;
    m_cRenaming = nullptr;
    {
        // The tree's own selection signals would run the node rules on every node added.
        const QSignalBlocker blocker(tvGroup);
        tvGroup->clear();
        prvAddNode(nullptr, rules::kMyTemplates, m_texts.sMyRoot);
        prvAddNode(nullptr, rules::kSystem, m_texts.sSystemRoot);
        AddFixedNodes();
        // The last search's result is still there to be shown.
        if (prvFindResultReady())
            prvAddFindNode();
    }
    QString systemTree;
    QString privateTree;
    QString systemRoot;
    QString privateRoot;
    if (!m_cGroupHelper->GetSystemAndPrivateGroupData(systemTree, privateTree, &systemRoot, &privateRoot))
        phost::ThisUtils::ShowErrorMsg(m_cGroupHelper->GetLastError());
    {
        const QSignalBlocker blocker(tvGroup);
        if (!FillTree(systemTree, m_sSystemRootKey, systemRoot))
            m_cErr.ShowError();
        if (!FillTree(privateTree, m_sMyRootKey, privateRoot))
            m_cErr.ShowError();
        SetAllNodeImages();
        // Every node with children opened, as expandAll opens them, but at the tree's next layout:
        // expandAll lays the tree out at once, and the skin's node images would lay each row out again.
        for (QTreeWidgetItemIterator it(tvGroup); *it; ++it) {
            if ((*it)->childCount() > 0)
                (*it)->setExpanded(true);
        }
        QTreeWidgetItem *select = Node(selectedKey);
        tvGroup->setCurrentItem(select ? select : tvGroup->topLevelItem(0));
    }
    ListSelectionChanged();
}

bool frmCHLGroupMgmtFrame::FillTree(const QString &sTreeXml, QString &sRootKey, const QString &sTreeGUID)
{
    PucGroupTree::NodeCalls calls;
    calls.cFind = [this](const QString &sKey) { return Node(sKey); };
    calls.cAdd = [this](QTreeWidgetItem *cParent, const QString &sKey, const QString &sText) {
        return prvAddNode(cParent, sKey, sText);
    };
    calls.cSetKey = [](QTreeWidgetItem *cNode, const QString &sKey) { cNode->setData(0, kKeyRole, sKey); };
    calls.cTake = [this](QTreeWidgetItem *cNode, const PucGroupTree::GroupRow &cRow, bool) {
        cNode->setData(0, kTagRole, GroupTag(cRow));
        if (!cRow.bSystem)
            cNode->setFlags(cNode->flags() | Qt::ItemIsEditable);
    };
    return PucGroupTree::AddGroupNodes(sTreeXml, sRootKey, calls, PucGroupTree::BadRow::Stop, m_cErr, sTreeGUID);
}

void frmCHLGroupMgmtFrame::ApplyNodeRules()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    const rules::MenuState state = rules::MenuForFlaggedNode(node != nullptr, NodeKey(node), TagIsSystem(NodeTag(node)),
                                                      m_sMyRootKey, prvFindResultReady());
    cmdGroupOpt->setEnabled(true);
    mGLoadData->setEnabled(state.bLoad);
    mGNewGroup->setEnabled(state.bNewGroup);
    mGDelGroup->setEnabled(state.bDelGroup);
    mGRenGroup->setEnabled(state.bRenGroup);
    cmdRefresh->setEnabled(state.bLoad);
}

void frmCHLGroupMgmtFrame::LoadListShowing()
{
    ActShowingError([this] { LoadList(); });
}

void frmCHLGroupMgmtFrame::mGNewGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGNewGroup->isEnabled() || !node)
        return;
    const QString guid = phost::mduPELK::GenerateGUID(0);
    QString parentGUID = rules::TagGroupGUID(NodeTag(node));
    // Without a private root the group hangs below the employee: the database makes the root first.
    const bool withoutRoot = parentGUID.isEmpty() && NodeKey(node) == rules::kMyTemplates;
    if (withoutRoot && m_cHostObj)
        parentGUID = m_cHostObj->GetCurrentEmpGUID();
    const QString name = QStringLiteral("新建组");
    QString path;
    if (!m_cGroupHelper->NewGroup(guid, parentGUID, name, path)) {
        m_cGroupHelper->ShowError();
        return;
    }
    const QString key = PucGroupTree::GroupKey(path);
    QTreeWidgetItem *added = nullptr;
    if (withoutRoot) {
        // The root group now exists and takes over "@02": the tree is read again.
        LoadGroupTree();
        added = Node(key);
        if (!added)
            return;
    } else {
        const QSignalBlocker blocker(tvGroup);
        added = prvAddNode(node, key, name);
        added->setData(0, kTagRole, NewGroupTag(guid, NodeTag(node)));
        added->setFlags(added->flags() | Qt::ItemIsEditable);
        SetNodeImages(added, kImageFolder, kImageFolderOpen);
        node->setExpanded(true);
    }
    tvGroup->scrollToItem(added);
    tvGroup->setCurrentItem(added);
    ApplyNodeRules();
    mGRenGroup_Click();
}

void frmCHLGroupMgmtFrame::mGRenGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGRenGroup->isEnabled() || !node)
        return;
    ignoringErrors([&] { tvGroup->setFocus(); });
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    m_cRenaming = node;
    m_sRenameOldText = node->text(0);
    tvGroup->editItem(node, 0);
}

void frmCHLGroupMgmtFrame::tvGroup_AfterLabelEdit(QTreeWidgetItem *cNode)
{
    if (!tvGroup->currentItem())
        return;
    const QString text = cNode->text(0).trimmed();
    const auto restore = [&](const QString &sText) {
        const QSignalBlocker blocker(tvGroup);
        cNode->setText(0, sText);
    };
    // An emptied name is no name: the label keeps the old one and nothing is stored.
    if (text.isEmpty() || text == m_sRenameOldText) {
        restore(m_sRenameOldText);
        return;
    }
    if (!m_cGroupHelper->RenameGroup(rules::TagGroupGUID(NodeTag(cNode)), text)) {
        m_cGroupHelper->ShowError();
        restore(m_sRenameOldText);
        return;
    }
    m_sRenameOldText = text;
    restore(text);
}

void frmCHLGroupMgmtFrame::mGDelGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGDelGroup->isEnabled() || !node)
        return;
    const QString key = NodeKey(node);
    if (key == m_sMyRootKey || key == m_sSystemRootKey || IsFixedNode(key) || key == rules::kFindResult) {
        ThisUtils::ShowWarningMsg(QStringLiteral("该组不可以删除。"));
        return;
    }
    if (!ThisUtils::ShowYesNoMsg(QStringLiteral("删除该组将导致该组下面的所有内容全部删除！确定删除吗？"),
                                 QStringLiteral("警告"), true))
        return;
    if (!m_cGroupHelper->DeleteGroupByPathStr(key.mid(1))) {
        // A refusal is told, so the user knows why the group stays.
        m_cGroupHelper->ShowError();
        return;
    }
    QTreeWidgetItem *parent = node->parent();
    QTreeWidgetItem *next = nullptr;
    if (parent) {
        const int index = parent->indexOfChild(node);
        next = index + 1 < parent->childCount() ? parent->child(index + 1) : parent;
    } else {
        const int index = tvGroup->indexOfTopLevelItem(node);
        next = index + 1 < tvGroup->topLevelItemCount() ? tvGroup->topLevelItem(index + 1) : tvGroup->topLevelItem(0);
    }
    {
        const QSignalBlocker blocker(tvGroup);
        if (m_cRenaming == node || (m_cRenaming && node->isSelected()))
            m_cRenaming = nullptr;
        delete node;
        SetAllNodeImages();
        tvGroup->setCurrentItem(next);
    }
    ApplyNodeRules();
    LoadListShowing();
    ignoringErrors([&] { tvGroup->setFocus(); });
}

void frmCHLGroupMgmtFrame::RunCmd(const QString &sCmdName, std::initializer_list<std::pair<QString, QString>> cOptions,
                                  QVariant *vResult)
{
    PcuGeneralItems options;
    for (const auto &[name, value] : cOptions)
        options.Add(name, value);
    RunHostCmd(sCmdName, cOptions.size() ? &options : nullptr, vResult, this);
}

QString frmCHLGroupMgmtFrame::FocusedKey(const QString &sNoRow, QString *sRowXml) const
{
    const QString key = phost::mgmt::focusedKey(pdlList, sRowXml);
    if (key.isEmpty())
        throw phost::internalError(sNoRow);
    return key;
}

bool frmCHLGroupMgmtFrame::ChangeConcernsList(const QString &sDataID)
{
    if (!m_sShownGroupGUID.isEmpty())
        return m_cGroupHelper->IsItemInGroup(m_sShownGroupGUID, sDataID) == 1;
    QString rowXml;
    return pdlList->GetDataItem(sDataID, rowXml) && !rowXml.isEmpty();
}

void frmCHLGroupMgmtFrame::cmdFind_Click()
{
    if (!canPress(cmdFind))
        return;
    bool found = false;
    ActShowingError([&] {
        QVariant answer;
        RunCmd(m_texts.sFindCmd, {}, &answer);
        const QString result = answer.toString();
        if (result.isEmpty())
            return;
        if (m_sFindResultFile.isEmpty()) {
            QString folder;
            if (m_cHostObj)
                m_cHostObj->QueryData(QStringLiteral("@tempfolder"), folder);
            m_sFindResultFile = QDir(folder).filePath(phost::mduPELK::GenerateGUID(0) + QStringLiteral(".tmp"));
        }
        PcuDataset dataset;
        if (!dataset.Parse(result, QStringLiteral("//data")) || !dataset.SaveToFile(m_sFindResultFile))
            dataset.RaiseLastError();
        // A reload of the tree since the last search took the node away.
        prvAddFindNode();
        found = true;
    });
    if (!found)
        return;
    if (QTreeWidgetItem *node = Node(rules::kFindResult))
        tvGroup->setCurrentItem(node);
    ApplyNodeRules();
    if (tvGroup->currentItem())
        LoadListShowing();
}

QStringList frmCHLGroupMgmtFrame::TreeIconIDs() const
{
    return {kImageFolder, kImageFolderOpen};
}

void frmCHLGroupMgmtFrame::ReleaseWindowObjects()
{
    FollowDataChanges(nullptr);
    m_cGroupHelper->SetDataChangeListener(nullptr);
}

void frmCHLGroupMgmtFrame::AfterRelease()
{
    if (!m_sFindResultFile.isEmpty())
        ThisUtils::DeleteFile(m_sFindResultFile);
}

bool frmCHLGroupMgmtFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvGroup && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        QAction *action = key == Qt::Key_Delete ? mGDelGroup
            : key == Qt::Key_F2                 ? mGRenGroup
            : key == Qt::Key_F5                 ? mGRefresh
                                                : nullptr;
        if (action) {
            if (action->isEnabled())
                action->trigger();
            return true;
        }
    }
    if (watched == tvGroup->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QTreeWidgetItem *node = tvGroup->itemAt(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton && node) {
            if (tvGroup->currentItem() != node)
                tvGroup->setCurrentItem(node);
            mGroupOpt->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return frmMgmtFrame::eventFilter(watched, event);
}
