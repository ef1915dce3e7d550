// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLContactMgmt.h"

#include "ContactMgmtRules.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "clsCHLContactMgmtHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucCaseList.h"
#include "PucContactList.h"
#include "PucDataList.h"

#include "PelkGuard.h"

#include <QtCore/QDir>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

namespace {

using phost::mgmt::button;
namespace rules = phost::ContactMgmtRules;

// The window's layout area and its panes, in pixels.
constexpr QSize kMinArea(500, 400);
constexpr QSize kGroupPaneMin(100, 200);
constexpr QSize kContactPaneMin(180, 100);
constexpr QSize kPropertyPaneMin(160, 160);
// Margins and the space between buttons.
constexpr int kGap = 3;

constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

QString nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString nodeTag(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kTagRole).toString() : QString();
}

// The texts from the node's top-level node down, joined by "\".
QString fullPath(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (; node; node = node->parent())
        texts.prepend(node->text(0));
    return texts.join(u'\\');
}

// A row of buttons anchored to the right edge; sLeft (optional) stays at the left edge.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> cRight, QPushButton *cLeft = nullptr)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(kGap);
    if (cLeft)
        row->addWidget(cLeft);
    row->addStretch(1);
    for (QPushButton *b : cRight)
        row->addWidget(b);
    return row;
}

QVBoxLayout *paneLayout(QWidget *pane, int nLeft, int nTop, int nRight, int nBottom)
{
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(nLeft, nTop, nRight, nBottom);
    layout->setSpacing(kGap);
    return layout;
}

} // namespace

frmCHLContactMgmt::frmCHLContactMgmt(QWidget *parent)
    : frmMgmtFrame(QStringLiteral("frmCHLContactMgmt"), kMinArea, parent),
      m_cDataHelper(std::make_unique<clsCHLContactMgmtHelper>()), m_sPrivateRootKey(rules::kMyContacts)
{
    setWindowTitle(QStringLiteral("联系人管理"));
    prvBuildControls();
    prvBuildMenu();
    prvConnectActions();
}

frmCHLContactMgmt::~frmCHLContactMgmt()
{
    FormUnload();
}

void frmCHLContactMgmt::prvBuildControls()
{
    // A label is edited only when the rename entry starts the edit.
    tvGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvGroup->setAcceptDrops(true);
    tvGroup->viewport()->setAcceptDrops(true);
    tvGroup->installEventFilter(this);
    tvGroup->viewport()->installEventFilter(this);
    cmdGroupOpt = button(QStringLiteral("cmdGroupOpt"), QStringLiteral("组操作"), picGroup);
    cmdFindContact = button(QStringLiteral("cmdFindContact"), QStringLiteral("查找"), picGroup);
    QVBoxLayout *groupLayout = paneLayout(picGroup, kGap, kGap, kGap, kGap);
    groupLayout->addWidget(tvGroup, 1);
    groupLayout->addLayout(buttonRow({cmdFindContact}, cmdGroupOpt));

    // The contact and property panes share the right side, one above the other.
    QWidget *right = AddPane(QStringLiteral("picRight"));
    splRight = new QSplitter(Qt::Vertical, right);
    splRight->setObjectName(QStringLiteral("splRight"));
    splRight->setChildrenCollapsible(false);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(splRight);

    picContact = new QWidget(splRight);
    picContact->setObjectName(QStringLiteral("picContact"));
    splRight->addWidget(picContact);
    picListSub = new QWidget(picContact);
    picListSub->setObjectName(QStringLiteral("picListSub"));
    Label1 = new QLabel(QStringLiteral("当前显示："), picListSub);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblGroupPath = new QLabel(QStringLiteral("我的联系人"), picListSub);
    lblGroupPath->setObjectName(QStringLiteral("lblGroupPath"));
    lblGroupPath->setMinimumWidth(1);
    lblGroupPath->setProperty("Tag", QString());
    auto *strip = new QHBoxLayout(picListSub);
    strip->setContentsMargins(kGap, kGap, kGap, 0);
    strip->setSpacing(kGap);
    strip->addWidget(Label1);
    strip->addWidget(lblGroupPath, 1);
    pclContact = new PucContactList(picContact);
    pclContact->setObjectName(QStringLiteral("pclContact"));
    cmdShare = button(QStringLiteral("cmdShare"), QStringLiteral("共享"), picContact);
    cmdAddContact = button(QStringLiteral("cmdAddContact"), QStringLiteral("新建"), picContact);
    cmdEditContact = button(QStringLiteral("cmdEditContact"), QStringLiteral("修改"), picContact);
    cmdDelContact = button(QStringLiteral("cmdDelContact"), QStringLiteral("删除"), picContact);
    cmdViewContact = button(QStringLiteral("cmdViewContact"), QStringLiteral("查看"), picContact);
    QVBoxLayout *contactLayout = paneLayout(picContact, 0, 0, kGap, kGap);
    contactLayout->addWidget(picListSub);
    contactLayout->addWidget(pclContact, 1);
    contactLayout->addLayout(buttonRow({cmdShare, cmdAddContact, cmdEditContact, cmdDelContact, cmdViewContact}));

    picProperty = new QWidget(splRight);
    picProperty->setObjectName(QStringLiteral("picProperty"));
    splRight->addWidget(picProperty);
    tabProp = new QTabWidget(picProperty);
    tabProp->setObjectName(QStringLiteral("tabProp"));
    QVBoxLayout *propertyLayout = paneLayout(picProperty, 0, 0, 0, 0);
    propertyLayout->addWidget(tabProp);

    auto *casePage = new QWidget;
    casePage->setObjectName(QStringLiteral("picProp0"));
    pdlCase = new PucCaseList(casePage);
    pdlCase->setObjectName(QStringLiteral("pdlCase"));
    cmdOpenCase = button(QStringLiteral("cmdOpenCase"), QStringLiteral("打开"), casePage);
    QVBoxLayout *caseLayout = paneLayout(casePage, 0, 0, kGap, kGap);
    caseLayout->addWidget(pdlCase, 1);
    caseLayout->addLayout(buttonRow({cmdOpenCase}));
    tabProp->addTab(casePage, QStringLiteral("客户卷宗"));

    auto *logPage = new QWidget;
    logPage->setObjectName(QStringLiteral("picProp1"));
    pdlLog = new PucDataList(logPage);
    pdlLog->setObjectName(QStringLiteral("pdlLog"));
    cmdFindLog = button(QStringLiteral("cmdFindLog"), QStringLiteral("查找"), logPage);
    cmdAddLog = button(QStringLiteral("cmdAddLog"), QStringLiteral("新建"), logPage);
    cmdEditLog = button(QStringLiteral("cmdEditLog"), QStringLiteral("修改"), logPage);
    cmdDelLog = button(QStringLiteral("cmdDelLog"), QStringLiteral("删除"), logPage);
    cmdViewLog = button(QStringLiteral("cmdViewLog"), QStringLiteral("查看"), logPage);
    QVBoxLayout *logLayout = paneLayout(logPage, 0, 0, kGap, kGap);
    logLayout->addWidget(pdlLog, 1);
    logLayout->addLayout(buttonRow({cmdAddLog, cmdEditLog, cmdDelLog, cmdViewLog}, cmdFindLog));
    tabProp->addTab(logPage, QStringLiteral("联络记录"));

    auto *remindPage = new QWidget;
    remindPage->setObjectName(QStringLiteral("picProp2"));
    fraRemindCfg = new QGroupBox(QStringLiteral("设置"), remindPage);
    fraRemindCfg->setObjectName(QStringLiteral("fraRemindCfg"));
    cmdResetRemindCfg = button(QStringLiteral("cmdResetRemindCfg"), QStringLiteral("恢复初始值"), remindPage);
    cmdUpdateRemindCfg = button(QStringLiteral("cmdUpdateRemindCfg"), QStringLiteral("更新设置"), remindPage);
    QVBoxLayout *remindLayout = paneLayout(remindPage, kGap, kGap, kGap, kGap);
    remindLayout->addWidget(fraRemindCfg);
    remindLayout->addStretch(1);
    remindLayout->addLayout(buttonRow({cmdResetRemindCfg, cmdUpdateRemindCfg}));
    tabProp->addTab(remindPage, QStringLiteral("联络提醒"));

    // Until the contact list's selection handling sets them for the focused contact, none of the
    // contact and property buttons acts.
    for (QPushButton *b : {cmdFindContact, cmdShare, cmdAddContact, cmdEditContact, cmdDelContact, cmdViewContact,
                           cmdOpenCase, cmdFindLog, cmdAddLog, cmdEditLog, cmdDelLog, cmdViewLog, cmdResetRemindCfg,
                           cmdUpdateRemindCfg})
        b->setEnabled(false);

    picGroup->setMinimumSize(kGroupPaneMin);
    picContact->setMinimumSize(kContactPaneMin);
    picProperty->setMinimumSize(kPropertyPaneMin);
    splMgmt->setStretchFactor(0, 0);
    splMgmt->setStretchFactor(1, 1);
    splMgmt->setSizes({200, 600});
    splRight->setStretchFactor(0, 3);
    splRight->setStretchFactor(1, 2);
}

void frmCHLContactMgmt::prvBuildMenu()
{
    mGroupOpt = new QMenu(this);
    mGroupOpt->setObjectName(QStringLiteral("mGroupOpt"));
    const auto entry = [this](const char *name, const QString &text) {
        QAction *action = mGroupOpt->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    // The keys are shown as labels only: the tree acts on them when they are released.
    mGLoadData = entry("mGLoadData", QStringLiteral("读取该组联系人"));
    mGroupOpt->addSeparator()->setObjectName(QStringLiteral("mGSep1"));
    mGNewGroup = entry("mGNewGroup", QStringLiteral("新建组"));
    mGDelGroup = entry("mGDelGroup", QStringLiteral("删除组\tDel"));
    mGRenGroup = entry("mGRenGroup", QStringLiteral("组更名\tF2"));
    mGroupOpt->addSeparator()->setObjectName(QStringLiteral("mGSep2"));
    mGRefresh = entry("mGRefresh", QStringLiteral("刷新\tF5"));
}

void frmCHLContactMgmt::prvConnectActions()
{
    connect(mGLoadData, &QAction::triggered, this, [this] { mGLoadData_Click(); });
    connect(mGNewGroup, &QAction::triggered, this, [this] { mGNewGroup_Click(); });
    connect(mGDelGroup, &QAction::triggered, this, [this] { mGDelGroup_Click(); });
    connect(mGRenGroup, &QAction::triggered, this, [this] { mGRenGroup_Click(); });
    connect(mGRefresh, &QAction::triggered, this, [this] { mGRefresh_Click(); });
    connect(cmdGroupOpt, &QPushButton::clicked, this, [this] {
        mGroupOpt->popup(cmdGroupOpt->mapToGlobal(QPoint(0, 0)));
    });
    connect(tvGroup, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { ApplyNodeRules(current); });
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] { tvGroup_DblClick(); });
    connect(tvGroup, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int) {
        if (node && node == m_cRenaming)
            tvGroup_AfterLabelEdit(node);
    });
    // The editor closes after its text was committed (or abandoned): the edit is over either way.
    connect(tvGroup->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { m_cRenaming = nullptr; });
}

void frmCHLContactMgmt::TakeHost(IPelkHost *cHostObj)
{
    m_cDataHelper->SetHostObj(cHostObj);
    m_sEmpGUID = cHostObj->GetCurrentEmpGUID();
    m_cDCConListener = qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACT));
    m_cDCConLogListener =
        qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACTLOG));
}

void frmCHLContactMgmt::InitWindow()
{
    BuildGroupTree();
    InitContactList();
}

bool frmCHLContactMgmt::IsPrivateGroupKey(const QString &sKey) const
{
    return rules::IsPrivateGroupKey(sKey, m_sPrivateRootKey);
}

bool frmCHLContactMgmt::IsPrivateGroupNode(const QTreeWidgetItem *cNode) const
{
    return cNode && IsPrivateGroupKey(nodeKey(cNode));
}

QTreeWidgetItem *frmCHLContactMgmt::prvAddNode(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText,
                                               const QString &sTag)
{
    auto *node = cParent ? new QTreeWidgetItem(cParent) : new QTreeWidgetItem(tvGroup);
    node->setText(0, sText);
    node->setData(0, kKeyRole, sKey);
    node->setData(0, kTagRole, sTag);
    return node;
}

QTreeWidgetItem *frmCHLContactMgmt::prvNode(const QString &sKey) const
{
    for (QTreeWidgetItemIterator it(tvGroup); *it && !sKey.isEmpty(); ++it) {
        if (nodeKey(*it) == sKey)
            return *it;
    }
    return nullptr;
}

bool frmCHLContactMgmt::prvFindResultReady() const
{
    return !m_sFindResultFile.isEmpty() && ThisUtils::FileExists(m_sFindResultFile);
}

void frmCHLContactMgmt::BuildGroupTree()
{
    const QString selectedKey = nodeKey(tvGroup->currentItem());
    m_sPrivateRootKey = rules::kMyContacts;
    m_cRenaming = nullptr;
    m_cDropTarget = nullptr;
    {
        // The tree's own selection signals would run the node rules on every node added.
        const QSignalBlocker blocker(tvGroup);
        tvGroup->clear();
        QHash<QString, QTreeWidgetItem *> fixed;
        for (const rules::FixedNode &node : rules::FixedNodes())
            fixed.insert(node.sKey, prvAddNode(fixed.value(node.sParentKey), node.sKey, node.sText));
        fixed.value(rules::kMyContacts)->setExpanded(true);
        fixed.value(rules::kShared)->setExpanded(true);
    }
    QString gjfRows;
    QString privateRows;
    if (!m_cDataHelper->GetGJFAndPrivateContactGroupData(gjfRows, privateRows)) {
        phost::ThisUtils::ShowErrorMsg(m_cDataHelper->GetLastError());
        privateRows.clear();
    }
    {
        const QSignalBlocker blocker(tvGroup);
        if (!AddGroupNodes(privateRows, m_sPrivateRootKey))
            m_cErr.ShowError();
        if (!m_sFindResultFile.isEmpty())
            prvAddNode(nullptr, rules::kFindResult, QStringLiteral("最近搜索结果"));
        SetAllNodeImages();
        QTreeWidgetItem *select = prvNode(selectedKey);
        tvGroup->setCurrentItem(select ? select : tvGroup->topLevelItem(0));
    }
    ApplyNodeRules(tvGroup->currentItem());
    tvGroup_DblClick();
}

bool frmCHLContactMgmt::AddGroupNodes(const QString &sGroupRowsXml, QString &sRootKey)
{
    m_cErr.Clear();
    return pelk::guard(m_cErr, false, [&] {
        if (sGroupRowsXml.trimmed().isEmpty())
            return true;
        PcuDataset rows;
        if (!rows.AddData(QStringLiteral("D"), sGroupRowsXml))
            rows.RaiseLastError();
        QHash<QString, QTreeWidgetItem *> groups;
        const qint32 count = rows.GetDataRowCount(QStringLiteral("D"));
        for (qint32 i = 1; i <= count; ++i) {
            const auto row = rows.GetDataRowColItems(QStringLiteral("D"), i);
            if (!row)
                rows.RaiseLastError();
            const QString guid = row->GetItemValueByName(QStringLiteral("_guid_"), {});
            const QString path = row->GetItemValueByName(QStringLiteral("path_str"), {});
            const QString name = row->GetItemValueByName(QStringLiteral("_name_"), {});
            const QString parentPath = rules::ParentPath(path);
            const QString key = rules::kGroupKeyPrefix + path;
            QTreeWidgetItem *node = nullptr;
            if (i == 1) {
                node = prvNode(sRootKey);
                if (!node)
                    throw phost::internalError(QStringLiteral("Root node not found - ") + sRootKey);
                sRootKey = key;
            } else {
                QTreeWidgetItem *parent = groups.value(rules::kGroupKeyPrefix + parentPath);
                if (!parent)
                    throw phost::internalError(QStringLiteral("Parent group not found - ") + name);
                node = prvAddNode(parent, key, name, guid);
            }
            node->setData(0, kKeyRole, key);
            node->setData(0, kTagRole, guid);
            node->setText(0, name);
            if (i > 1)
                node->setFlags(node->flags() | Qt::ItemIsEditable);
            groups.insert(key, node);
        }
        return true;
    });
}

bool frmCHLContactMgmt::LoadNodeContactList(const QString &sKey, QString &sContactList, const QString &sGroupGUID)
{
    m_cErr.Clear();
    sContactList.clear();
    if (sKey.isEmpty())
        return false;
    return pelk::guard(m_cErr, false, [&] {
        QString userGUID;
        if (m_cHostObj)
            m_cHostObj->QueryData(QStringLiteral("@userguid"), userGUID);
        const rules::ListRequest request = rules::RequestForKey(sKey, m_sPrivateRootKey);
        bool done = true;
        switch (request.eKind) {
        case rules::ListKind::MyPrivate:
            done = m_cDataHelper->GetContactList_MyPrivate(m_sEmpGUID, true, true, sContactList);
            break;
        case rules::ListKind::Share:
            done = m_cDataHelper->GetShareList(userGUID, request.nCompany, request.nCustomer, sContactList);
            break;
        case rules::ListKind::Employee:
            done = m_cDataHelper->GetContactList_Employee(m_sEmpGUID, sContactList);
            break;
        case rules::ListKind::FindResult:
            done = m_cDataHelper->GetContactList_FindResult(m_sFindResultFile, sContactList);
            break;
        case rules::ListKind::Group:
            done = m_cDataHelper->GetContactList_Group(m_sEmpGUID, sGroupGUID, sContactList);
            break;
        case rules::ListKind::None:
            break;
        }
        if (!done) {
            m_cDataHelper->RaiseLastError();
            throw phost::internalError(m_cDataHelper->GetLastError());
        }
        return true;
    });
}

void frmCHLContactMgmt::InitContactList()
{
    pclContact->SetLookupDataMgr(m_cLookupDataMgr.data());
    pclContact->SetMultipleSelection(true);
    pclContact->SetEnableRowContextMenu(true);
    pclContact->SetEnableDragDrop(true);
}

void frmCHLContactMgmt::ApplyNodeRules(QTreeWidgetItem *cNode)
{
    cmdGroupOpt->setEnabled(true);
    const rules::MenuState state = rules::MenuForKey(nodeKey(cNode), m_sPrivateRootKey, prvFindResultReady());
    mGLoadData->setEnabled(cNode && state.bLoad);
    mGNewGroup->setEnabled(cNode && state.bNewGroup);
    mGDelGroup->setEnabled(cNode && state.bDelGroup);
    mGRenGroup->setEnabled(cNode && state.bRenGroup);
    mGRefresh->setEnabled(true);
}

void frmCHLContactMgmt::mGLoadData_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGLoadData->isEnabled() || !node)
        return;
    QString list;
    if (!LoadNodeContactList(nodeKey(node), list, nodeTag(node)))
        m_cErr.ShowError();
    const QString path = fullPath(node);
    lblGroupPath->setText(path);
    lblGroupPath->setToolTip(path);
    lblGroupPath->setProperty("Tag", nodeKey(node));
    if (!pclContact->LoadData(list))
        phost::ThisUtils::ShowErrorMsg(pclContact->GetLastError());
}

void frmCHLContactMgmt::tvGroup_DblClick()
{
    if (tvGroup->currentItem() && mGLoadData->isEnabled())
        mGLoadData_Click();
}

void frmCHLContactMgmt::mGNewGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGNewGroup->isEnabled() || !node)
        return;
    const QString guid = phost::mduPELK::GenerateGUID(0);
    // Without a root group the new group hangs below the employee: the database makes the root first.
    const bool hadRoot = m_sPrivateRootKey != rules::kMyContacts;
    const QString parentGUID = hadRoot || !nodeTag(node).isEmpty() ? nodeTag(node) : m_sEmpGUID;
    const QString name = QStringLiteral("新建组");
    QString path;
    if (!m_cDataHelper->NewContactGroup(guid, parentGUID, name, path)) {
        m_cDataHelper->ShowError();
        return;
    }
    const QString key = rules::kGroupKeyPrefix + path;
    QTreeWidgetItem *added = nullptr;
    if (hadRoot) {
        const QSignalBlocker blocker(tvGroup);
        added = prvAddNode(node, key, name, guid);
        added->setFlags(added->flags() | Qt::ItemIsEditable);
        SetNodeImages(added, QStringLiteral("img.confolder"), QStringLiteral("img.confolderopen"));
    } else {
        // The root group now exists and takes over "@01": the tree is read again.
        BuildGroupTree();
        added = prvNode(key);
        if (!added)
            return;
    }
    tvGroup->scrollToItem(added);
    tvGroup->setCurrentItem(added);
    ApplyNodeRules(added);
    mGRenGroup_Click();
}

void frmCHLContactMgmt::mGDelGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGDelGroup->isEnabled() || !node)
        return;
    if (!ThisUtils::ShowYesNoMsg(QStringLiteral("此组及其下属组都将被删除，确定删除该组吗？"), QStringLiteral("警告"),
                                 true))
        return;
    if (!m_cDataHelper->DeleteContactGroupByPathStr(nodeKey(node).mid(rules::kGroupKeyPrefix.size()))) {
        // A refusal is told, so the user knows why the group stays.
        m_cDataHelper->ShowError();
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
        if (m_cDropTarget && (m_cDropTarget == node || node->isSelected()))
            m_cDropTarget = nullptr;
        delete node;
        SetAllNodeImages();
        tvGroup->setCurrentItem(next);
    }
    ApplyNodeRules(tvGroup->currentItem());
    tvGroup_DblClick();
    tvGroup->setFocus();
}

void frmCHLContactMgmt::mGRenGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGRenGroup->isEnabled() || !node)
        return;
    tvGroup->setFocus();
    m_cRenaming = node;
    m_sRenameOldText = node->text(0);
    tvGroup->editItem(node, 0);
}

void frmCHLContactMgmt::tvGroup_AfterLabelEdit(QTreeWidgetItem *cNode)
{
    const QString text = cNode->text(0);
    if (text == m_sRenameOldText || !tvGroup->currentItem())
        return;
    if (m_cDataHelper->RenameContactGroup(nodeTag(cNode), text)) {
        m_sRenameOldText = text;
        return;
    }
    m_cDataHelper->ShowError();
    const QSignalBlocker blocker(tvGroup);
    cNode->setText(0, m_sRenameOldText);
}

void frmCHLContactMgmt::mGRefresh_Click()
{
    BuildGroupTree();
}

void frmCHLContactMgmt::EnsureSearchResultNode()
{
    QString folder;
    if (m_cHostObj)
        m_cHostObj->QueryData(QStringLiteral("@tempfolder"), folder);
    m_sFindResultFile = QDir(folder).filePath(phost::mduPELK::GenerateGUID(0) + QStringLiteral(".tmp"));
    if (prvNode(rules::kFindResult))
        return;
    const QSignalBlocker blocker(tvGroup);
    QTreeWidgetItem *node = prvAddNode(nullptr, rules::kFindResult, QStringLiteral("最近搜索结果"));
    SetNodeImages(node, QStringLiteral("img.confolder"), QStringLiteral("img.confolderopen"));
}

bool frmCHLContactMgmt::prvFromContactList(const QObject *cSource) const
{
    const auto *widget = qobject_cast<const QWidget *>(cSource);
    return widget && (widget == pclContact || pclContact->isAncestorOf(widget));
}

void frmCHLContactMgmt::prvSetDropTarget(QTreeWidgetItem *cNode)
{
    if (m_cDropTarget == cNode)
        return;
    if (m_cDropTarget)
        m_cDropTarget->setData(0, Qt::BackgroundRole, QVariant());
    m_cDropTarget = cNode;
    if (cNode)
        cNode->setBackground(0, tvGroup->palette().brush(QPalette::Highlight).color().lighter(160));
}

void frmCHLContactMgmt::TreeDragEnter(const QObject *cSource)
{
    if (!prvFromContactList(cSource))
        return;
    prvSetDropTarget(nullptr);
}

void frmCHLContactMgmt::TreeDragMove(const QPoint &cViewportPos, const QObject *cSource)
{
    if (!prvFromContactList(cSource))
        return;
    QTreeWidgetItem *node = tvGroup->itemAt(cViewportPos);
    prvSetDropTarget(IsPrivateGroupNode(node) ? node : nullptr);
}

void frmCHLContactMgmt::TreeDragLeave()
{
    prvSetDropTarget(nullptr);
}

void frmCHLContactMgmt::TreeDrop(const QPoint &cViewportPos, const QObject *cSource)
{
    if (!prvFromContactList(cSource))
        return;
    prvSetDropTarget(nullptr);
    QTreeWidgetItem *target = tvGroup->itemAt(cViewportPos);
    if (!IsPrivateGroupNode(target))
        return;
    QString keys;
    if (pclContact->GetSelectedItemKeyList(keys) <= 0)
        return;
    if (!m_cDataHelper->UpdateContactListGroup(keys, nodeTag(target)))
        m_cDataHelper->ShowError();
    // The list shows the selected node again, not the target.
    if (tvGroup->currentItem() && mGLoadData->isEnabled())
        mGLoadData_Click();
}

bool frmCHLContactMgmt::eventFilter(QObject *watched, QEvent *event)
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
    if (watched == tvGroup->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            QTreeWidgetItem *node = tvGroup->itemAt(mouse->position().toPoint());
            if (mouse->button() != Qt::RightButton || !node)
                break;
            if (tvGroup->currentItem() != node)
                tvGroup->setCurrentItem(node);
            mGroupOpt->popup(mouse->globalPosition().toPoint());
            return true;
        }
        case QEvent::DragEnter: {
            auto *drag = static_cast<QDragEnterEvent *>(event);
            TreeDragEnter(drag->source());
            if (prvFromContactList(drag->source()))
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            TreeDragMove(drag->position().toPoint(), drag->source());
            if (m_cDropTarget)
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::DragLeave:
            TreeDragLeave();
            return true;
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            TreeDrop(drop->position().toPoint(), drop->source());
            drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return frmMgmtFrame::eventFilter(watched, event);
}

void frmCHLContactMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    pclContact->ApplySkin(cSkin);
    pdlLog->ApplySkin(cSkin);
    pdlCase->ApplySkin(cSkin);
}

std::vector<frmMgmtFrame::ButtonIconRow> frmCHLContactMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.add.gif"), {cmdAddContact, cmdAddLog}},
            {QStringLiteral("btn.edit.gif"), {cmdEditContact, cmdEditLog}},
            {QStringLiteral("btn.delete.gif"), {cmdDelContact, cmdDelLog}},
            {QStringLiteral("btn.view.gif"), {cmdViewContact, cmdViewLog}},
            {QStringLiteral("btn.find.gif"), {cmdFindLog, cmdFindContact}}};
}

QStringList frmCHLContactMgmt::TreeIconIDs() const
{
    return {QStringLiteral("img.confolder"), QStringLiteral("img.confolderopen"), QStringLiteral("img.conleaf"),
            QStringLiteral("img.conleafopen")};
}

std::pair<QString, QString> frmCHLContactMgmt::NodeImageIDs(const QTreeWidgetItem *cNode) const
{
    if (cNode && cNode->childCount() > 0)
        return {QStringLiteral("img.confolder"), QStringLiteral("img.confolderopen")};
    return {QStringLiteral("img.conleaf"), QStringLiteral("img.conleafopen")};
}

void frmCHLContactMgmt::ReleaseWindowObjects()
{
    m_cDCConListener = nullptr;
    m_cDCConLogListener = nullptr;
}

void frmCHLContactMgmt::AfterRelease()
{
    if (!m_sFindResultFile.isEmpty())
        ThisUtils::DeleteFile(m_sFindResultFile);
}
