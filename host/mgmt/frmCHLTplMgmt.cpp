// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLTplMgmt.h"

#include "TplMgmtRules.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "clsCHLTplMgmtHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucGroupTree.h"
#include "PucListView.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QSet>

namespace {

namespace rules = phost::TplMgmtRules;
using phost::mgmt::canPress;
using phost::mgmt::label;

// The smallest layout area (the splitter takes it less its 1-pixel margins: 358 x 238) and the panes.
constexpr QSize kMinArea(360, 240);
// Handed to SetPaneMinimums in InitWindow in pane order: the group pane first, then the list pane.
constexpr QSize kGroupPaneMin(150, 200);
constexpr QSize kListPaneMin(400, 200);
// The group pane's opening width. Since the pane has stretch factor 0, widening the window later
// goes to the list and not to the tree.
constexpr int kGroupPaneWidth = 178;
constexpr int kGap = 3;
// The designed button size: every list button takes cmdFind's.
constexpr QSize kButton(74, 23);
// Wider than the list buttons because it shows an icon beside its text and a menu arrow.
constexpr QSize kGroupOptButton(90, 23);
// Added to a file type's "icon_type" to form its icon number in the list: type 3 becomes 65539.
// ApplySkinPictures registers the icons with this base and UpdateDataListIcon gets the same base,
// so the two must stay equal or rows ask for numbers nobody registered.
constexpr qint32 kFileTypeIconBase = 65536;

// Both roles live on column 0. The key tells nodes apart and is what prvNode searches for; the
// tag, made by rules::GroupTag, carries the group's GUID and whether it is a system group.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// These IDs go to the skin through TreeIconIDs and come back in SetNodeImages, so both places have
// to use the same strings.
const QString kImageFolder = QStringLiteral("img.folder");
const QString kImageFolderOpen = QStringLiteral("img.folderopen");

// A null node gives an empty key, so callers may pass currentItem() unchecked. prvNode in turn
// finds nothing for an empty key.
QString nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

// Empty for a null node and for a node that was only added by prvAddNode, such as "共享模板", since
// the tag is set separately from the key.
QString nodeTag(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kTagRole).toString() : QString();
}

// The designed size is a lower bound per dimension: a text whose hint is 90 x 20 gets a minimum of
// 90 x 23, so a longer caption or a larger font is not cut off.
QPushButton *button(const QString &sName, const QString &sText, QWidget *parent)
{
    QPushButton *b = phost::mgmt::button(sName, sText, parent);
    b->setMinimumSize(kButton.expandedTo(b->sizeHint()));
    return b;
}

// The popup mode opens the menu on the press itself, so these buttons need no clicked handler. The
// menu is attached later, in prvBuildMenus.
QToolButton *menuButton(const QString &sName, const QString &sText, QSize cSize, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(sName);
    b->setText(sText);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setMinimumSize(cSize.expandedTo(b->sizeHint()));
    return b;
}

// One list column as columnDefinition writes it out. The bools become the attributes of the same
// name, and "editable" has no field because it is 0 for all columns.
struct ListColumn
{
    const char *field;
    // UTF-8 text, decoded with fromUtf8, while field and align are read as Latin-1 and so must
    // stay plain ASCII. The values go into the XML unescaped, inside single quotes: none may
    // contain ', & or <.
    const char *caption;
    const char *align;
    int width;
    bool visible;
    bool selectable;
    bool removable;
    bool resizable;
    bool sortable;
};

// The date columns read the names the list definitions answer, wide enough for a whole
// "yyyy-MM-dd HH:mm:ss" in the list's font (the designed 120 pixels cut its seconds off).
constexpr ListColumn kColumns[] = {
    {"_guid_", "", "l", 4, false, false, false, false, false},
    {"emp_guid", "", "l", 4, false, false, false, false, false},
    {"share_flag", "", "l", 4, false, false, false, false, false},
    {"system_flag", "", "l", 4, false, false, false, false, false},
    {"tpl_file_guid", "", "l", 4, false, false, false, false, false},
    {"tpl_file_type", "", "l", 4, false, false, false, false, false},
    {"tpl_file_type_icon", "", "l", 22, true, true, false, false, true},
    {"tpl_id", "模板编号", "l", 90, true, true, false, true, true},
    {"tpl_name", "模板名称", "l", 150, true, true, false, true, true},
    {"tpl_version", "版本", "l", 90, true, true, true, true, true},
    {"tpl_author", "作　者", "l", 90, true, true, true, true, true},
    {"tpl_type", "所属类别", "c", 100, false, true, true, true, true},
    {"file_size", "模板大小", "r", 80, true, true, true, true, true},
    {"tpl_release_date", "发布时间", "l", 136, true, true, true, true, true},
    {"tpl_update_date", "更新时间", "l", 136, true, true, true, true, true},
    {"tpl_desc", "简要说明", "l", 150, false, true, true, true, true},
    {"remark", "备　注", "l", 100, false, true, true, true, false},
};

// Turns kColumns into the XML that InitializeList takes. The "tpl_id" row gives width='90'
// visible='1' selectable='1' removable='0' resizable='1' editable='0' sortable='1'.
QString columnDefinition()
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QString def = QStringLiteral("<def>");
    for (const ListColumn &c : kColumns) {
        // Each arg call fills the lowest place numbers still open: the three strings take %1 to
        // %3, the width %4, the five flags %5 to %9. Moving a call or a number shifts the values
        // into other attributes without any error.
        def += QStringLiteral("<col field='%1' caption='%2' capalign='c' align='%3' width='%4' visible='%5' "
                              "selectable='%6' removable='%7' resizable='%8' editable='0' sortable='%9'/>")
                   .arg(QLatin1String(c.field), QString::fromUtf8(c.caption), QLatin1String(c.align))
                   .arg(c.width)
                   .arg(flag(c.visible), flag(c.selectable), flag(c.removable), flag(c.resizable), flag(c.sortable));
    }
    return def + QStringLiteral("</def>");
}

// Runs a step whose failure is of no consequence (focusing, looking a node up).
template <typename F>
void ignoringErrors(F &&step)
{
    // Swallows every exception, so a step whose failure the caller has to know about must not go
    // through here.
    try {
        step();
    } catch (...) {
    }
}

} // namespace

// The order of the three build steps matters: the menus are attached to buttons from
// prvBuildControls, and prvConnectActions needs the actions and cmdEdit's menu. Nothing here
// touches the host or reads data; that waits for TakeHost and InitWindow.
frmCHLTplMgmt::frmCHLTplMgmt(QWidget *parent)
    : frmMgmtFrame(QStringLiteral("frmCHLTplMgmt"), kMinArea, parent),
      m_cDataHelper(std::make_unique<clsCHLTplMgmtHelper>()), m_sMyRootKey(rules::kMyTemplates),
      m_sSystemRootKey(rules::kSystem)
{
    setWindowTitle(QStringLiteral("模板管理"));
    prvBuildControls();
    prvBuildMenus();
    prvConnectActions();
}

// Unloading happens here, while this class's members and overrides still exist. From the base's
// destructor a virtual call would no longer reach ReleaseWindowObjects or AfterRelease of this
// class.
frmCHLTplMgmt::~frmCHLTplMgmt()
{
    FormUnload();
}

QString frmCHLTplMgmt::ColumnDefinition()
{
    return columnDefinition();
}

// Fills picGroup and tvGroup, which the base has already made, and adds the list pane as the
// splitter's second pane. The pane order fixes the indexes used for the stretch factors, the sizes
// and the pane minimums.
void frmCHLTplMgmt::prvBuildControls()
{
    cmdGroupOpt = menuButton(QStringLiteral("cmdGroupOpt"), QStringLiteral("组操作"), kGroupOptButton, picGroup);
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
    // Two filters are needed because Qt delivers key events to the tree itself but mouse events to
    // its viewport. The eventFilter override tells them apart by the watched object.
    tvGroup->installEventFilter(this);
    tvGroup->viewport()->installEventFilter(this);

    picList = AddPane(QStringLiteral("picList"));
    picListSub = new QWidget(picList);
    picListSub->setObjectName(QStringLiteral("picListSub"));
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("当前显示："), picListSub);
    lblGroupPath = label(QStringLiteral("lblGroupPath"), QString(), picListSub);
    // Without an explicit minimum the label would claim the width of its whole text, and a deep
    // group path would keep the pane from being made narrower.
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
    cmdImport = button(QStringLiteral("cmdImport"), QStringLiteral("导入"), picList);
    cmdExport = button(QStringLiteral("cmdExport"), QStringLiteral("导出"), picList);
    cmdExport->hide();
    cmdNew = button(QStringLiteral("cmdNew"), QStringLiteral("新建"), picList);
    cmdEditPush = menuButton(QStringLiteral("cmdEditPush"), QStringLiteral("修改"), kButton, picList);
    // The menu's holder, never shown: the visible button drops its menu down.
    cmdEdit = menuButton(QStringLiteral("cmdEdit"), QStringLiteral("修改"), kButton, picList);
    cmdEdit->hide();
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("删除"), picList);
    cmdView = button(QStringLiteral("cmdView"), QStringLiteral("查看"), picList);
    auto *listLayout = new QVBoxLayout(picList);
    listLayout->setContentsMargins(0, 0, kGap, kGap);
    listLayout->setSpacing(kGap);
    listLayout->addWidget(picListSub);
    listLayout->addWidget(pdlList, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->setSpacing(kGap);
    listButtons->addSpacing(kGap);
    listButtons->addWidget(cmdImport);
    listButtons->addWidget(cmdExport);
    listButtons->addStretch(1);
    // cmdEdit stands in the row although it is hidden: a hidden widget takes no room in the
    // layout, so no gap shows between its neighbours.
    for (QWidget *b : std::initializer_list<QWidget *>{cmdNew, cmdEditPush, cmdEdit, cmdDelete, cmdView})
        listButtons->addWidget(b);
    listLayout->addLayout(listButtons);

    splMgmt->setStretchFactor(0, 0);
    splMgmt->setStretchFactor(1, 1);
    // The two numbers work as proportions when their sum, 778, is not the splitter's real width.
    splMgmt->setSizes({kGroupPaneWidth, 600});
}

void frmCHLTplMgmt::prvBuildMenus()
{
    mGroupOpt = new QMenu(QStringLiteral("组操作"), this);
    mGroupOpt->setObjectName(QStringLiteral("mGroupOpt"));
    // The shortcut is joined to the text with a tab, which makes QMenu print it in the shortcut
    // column: "组更名", tab, "F2". No QKeySequence is set, so Qt itself does not react to the key.
    const auto entry = [this](const char *name, const QString &text, const QString &shortcut = {}) {
        // The keys are shown only: the tree acts on them when they are released.
        QAction *action = mGroupOpt->addAction(shortcut.isEmpty() ? text : text + u'\t' + shortcut);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    mGLoadData = entry("mGLoadData", QStringLiteral("读取该组模板"));
    mGroupOpt->addSeparator()->setObjectName(QStringLiteral("mGSep1"));
    mGNewGroup = entry("mGNewGroup", QStringLiteral("新建组"));
    mGRenGroup = entry("mGRenGroup", QStringLiteral("组更名"), QStringLiteral("F2"));
    mGDelGroup = entry("mGDelGroup", QStringLiteral("删除组"), QStringLiteral("Del"));
    mGroupOpt->addSeparator()->setObjectName(QStringLiteral("mGSep2"));
    mGRefresh = entry("mGRefresh", QStringLiteral("刷新"), QStringLiteral("F5"));
    cmdGroupOpt->setMenu(mGroupOpt);

    // One menu serves both buttons, with cmdEdit as its owner. setMenu does not take ownership, so
    // cmdEditPush merely refers to it.
    auto *mEdit = new QMenu(QStringLiteral("修改"), cmdEdit);
    mEdit->setObjectName(QStringLiteral("mEdit"));
    const std::pair<const char *, QString> items[] = {{"edittpl", QStringLiteral("修改模板内容(&D)...")},
                                                      {"", QStringLiteral("-")},
                                                      {"edit", QStringLiteral("修改模板属性(&T)...")}};
    // The caption "-" stands for a separator.
    for (const auto &[key, caption] : items) {
        QAction *action = caption == QStringLiteral("-") ? mEdit->addSeparator() : mEdit->addAction(caption);
        // cmdEdit_ItemClick picks the command by this key, so a new entry needs a branch there as
        // well; an unmatched key does nothing.
        action->setData(QString::fromLatin1(key));
    }
    cmdEdit->setMenu(mEdit);
    cmdEditPush->setMenu(mEdit);
}

void frmCHLTplMgmt::prvConnectActions()
{
    connect(mGLoadData, &QAction::triggered, this, [this] {
        if (mGLoadData->isEnabled())
            prvLoadListShowing();
    });
    connect(mGNewGroup, &QAction::triggered, this, [this] { mGNewGroup_Click(); });
    connect(mGRenGroup, &QAction::triggered, this, [this] { mGRenGroup_Click(); });
    connect(mGDelGroup, &QAction::triggered, this, [this] { mGDelGroup_Click(); });
    connect(mGRefresh, &QAction::triggered, this, [this] { LoadGroupTree(); });
    // Moving through the tree just updates the menu's states. The list stays as it is until it is
    // loaded, which is why the group on show is kept apart from the selected node.
    connect(tvGroup, &QTreeWidget::currentItemChanged, this, [this] { ApplyNodeRules(); });
    // The handler ignores the clicked item and goes by the current one, since that is what
    // LoadList reads.
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (tvGroup->currentItem())
            prvLoadListShowing();
    });
    // itemChanged is raised for other changes of a node too, for example its flags or images.
    // Comparing with m_cRenaming lets through just the node whose label is being edited.
    connect(tvGroup, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int) {
        if (node && node == m_cRenaming)
            tvGroup_AfterLabelEdit(node);
    });
    // The editor closes after its text was committed or abandoned: the edit is over either way.
    connect(tvGroup->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { m_cRenaming = nullptr; });

    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        if (canPress(cmdRefresh))
            prvLoadListShowing();
    });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    // One connection is enough for both edit buttons because they share the menu.
    connect(cmdEdit->menu(), &QMenu::triggered, this, [this](QAction *item) { cmdEdit_ItemClick(item); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { pdlList_SelectionChanged(); });
    // A changed row may now have another file type, so the icon column is derived from
    // "tpl_file_type" again.
    connect(pdlList, &PucDataList::DataItemChanged, this, [this](PucListView *, const QString &) {
        pdlList->UpdateDataListIcon(QStringLiteral("tpl_file_type_icon"), QStringLiteral("tpl_file_type"),
                                    kFileTypeIconBase);
    });
}

// The host must not be null here. If the host's object is no DataChangeListener, the cast gives
// null, and FollowDataChanges receives the same value that ReleaseWindowObjects uses to stop
// following.
void frmCHLTplMgmt::TakeHost(IPelkHost *cHostObj)
{
    m_cDataHelper->SetHostObj(cHostObj);
    FollowDataChanges(qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_TPL)));
}

// The list gets its lookup manager before LoadColumnConstraints names the lookup "s_s_doc_type",
// and its columns before the constraint on "tpl_type" is set.
void frmCHLTplMgmt::InitWindow()
{
    SetPaneMinimums({kGroupPaneMin, kListPaneMin});
    LoadGroupTree();
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
    // Rows are keyed by "_guid_". The focused row's key is therefore what the commands receive as
    // "guid", and a data change finds its row by the same value.
    if (!pdlList->InitializeList(ColumnDefinition(), QStringLiteral("_guid_")))
        pdlList->RaiseLastError();
    pdlList->SetBorderStyle(0);
    pdlList->LoadColumnConstraints(QStringLiteral("tpl_type"), QStringLiteral("s_s_doc_type"), QStringLiteral("_type_"),
                                   QStringLiteral("_name_"));
    // No list has been loaded yet, so this sets the buttons for an empty list.
    pdlList_SelectionChanged();
}

void frmCHLTplMgmt::AfterFirstSkin()
{
    // The first list: the selected node's (my templates after a first opening); a failure is shown
    // and the window opens all the same.
    ApplyNodeRules();
    if (tvGroup->currentItem())
        prvLoadListShowing();
}

// A null parent makes a top-level node. New nodes go to the end, so the order of the calls is the
// order on screen. Setting the text and key raises itemChanged, which is why callers block the
// tree's signals; the tag is left to them.
QTreeWidgetItem *frmCHLTplMgmt::prvAddNode(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText)
{
    auto *node = cParent ? new QTreeWidgetItem(cParent) : new QTreeWidgetItem(tvGroup);
    node->setText(0, sText);
    node->setData(0, kKeyRole, sKey);
    return node;
}

// Walks the whole tree, children included, and answers the first match or null. The check for an
// empty key ends the loop at once, as when LoadGroupTree had no selected node to remember.
QTreeWidgetItem *frmCHLTplMgmt::prvNode(const QString &sKey) const
{
    for (QTreeWidgetItemIterator it(tvGroup); *it && !sKey.isEmpty(); ++it) {
        if (nodeKey(*it) == sKey)
            return *it;
    }
    return nullptr;
}

// Having a name is not enough: cmdFind_Click sets it before the file is written, and a failed save
// would leave the name without a file.
bool frmCHLTplMgmt::prvFindResultReady() const
{
    return !m_sFindResultFile.isEmpty() && ThisUtils::FileExists(m_sFindResultFile);
}

// Rebuilds the tree from the database and tries to keep the selection. Every QTreeWidgetItem
// pointer taken before the call is invalid afterwards; callers have to look nodes up again by key.
void frmCHLTplMgmt::LoadGroupTree()
{
    // Remembered as text because clear() deletes the item. If no node has this key after the
    // refill, the first top-level node, "我的模板", is selected.
    const QString selectedKey = nodeKey(tvGroup->currentItem());
    // The roots are made anew under their fixed keys, so both members go back to those keys first.
    // FillTree starts from them and would otherwise look for a root that is no longer in the tree.
    m_sSystemRootKey = rules::kSystem;
    m_sMyRootKey = rules::kMyTemplates;
    // clear() deletes the node this may point to.
    m_cRenaming = nullptr;
    {
        // The tree's own selection signals would run the node rules on every node added.
        const QSignalBlocker blocker(tvGroup);
        tvGroup->clear();
        prvAddNode(nullptr, rules::kMyTemplates, QStringLiteral("我的模板"));
        prvAddNode(nullptr, rules::kSystem, QStringLiteral("系统模板"));
        prvAddNode(nullptr, rules::kShared, QStringLiteral("共享模板"));
    }
    QString systemTree;
    QString privateTree;
    // A failed read is shown but does not end the method: the filling goes on with whatever text
    // came back, and the three top nodes are already in place.
    if (!m_cDataHelper->GetSystemAndPrivateGroupData(systemTree, privateTree))
        phost::ThisUtils::ShowErrorMsg(m_cDataHelper->GetLastError());
    {
        const QSignalBlocker blocker(tvGroup);
        // The two trees are filled independently, so an error in the system tree does not keep the
        // private one from being read.
        if (!FillTree(systemTree, m_sSystemRootKey))
            m_cErr.ShowError();
        if (!FillTree(privateTree, m_sMyRootKey))
            m_cErr.ShowError();
        SetAllNodeImages();
        tvGroup->expandAll();
        QTreeWidgetItem *select = prvNode(selectedKey);
        tvGroup->setCurrentItem(select ? select : tvGroup->topLevelItem(0));
    }
    pdlList_SelectionChanged();
}

// PucGroupTree reads the XML and works on this widget solely through the callbacks below. sRootKey
// is the window's own member, passed by reference, so a root key changed during the fill is known
// to ApplyNodeRules and mGDelGroup_Click. On false the error is in m_cErr.
bool frmCHLTplMgmt::FillTree(const QString &sTreeXml, QString &sRootKey)
{
    PucGroupTree::NodeCalls calls;
    calls.cFind = [this](const QString &sKey) { return prvNode(sKey); };
    calls.cAdd = [this](QTreeWidgetItem *cParent, const QString &sKey, const QString &sText) {
        return prvAddNode(cParent, sKey, sText);
    };
    calls.cSetKey = [](QTreeWidgetItem *cNode, const QString &sKey) { cNode->setData(0, kKeyRole, sKey); };
    // The GUID goes into the tag, from which TagGroupGUID reads it back for loading, renaming and
    // adding groups. System groups do not get the editable flag, which a QTreeWidgetItem lacks by
    // default.
    calls.cTake = [](QTreeWidgetItem *cNode, const PucGroupTree::GroupRow &cRow, bool) {
        cNode->setData(0, kTagRole, rules::GroupTag(cRow.sGUID, cRow.bSystem));
        if (!cRow.bSystem)
            cNode->setFlags(cNode->flags() | Qt::ItemIsEditable);
    };
    return PucGroupTree::AddGroupNodes(sTreeXml, sRootKey, calls, PucGroupTree::BadRow::Stop, m_cErr);
}

// Needed by hand wherever the current node was set with the tree's signals blocked, as after a
// deletion. With no current node the key and tag are empty and the rules are told so by the first
// argument.
void frmCHLTplMgmt::ApplyNodeRules()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    const rules::MenuState state =
        rules::MenuForNode(node != nullptr, nodeKey(node), nodeTag(node), m_sMyRootKey, prvFindResultReady());
    // The button itself stays usable whatever the node; the states apply to the entries inside its
    // menu.
    cmdGroupOpt->setEnabled(true);
    mGLoadData->setEnabled(state.bLoad);
    mGNewGroup->setEnabled(state.bNewGroup);
    mGDelGroup->setEnabled(state.bDelGroup);
    mGRenGroup->setEnabled(state.bRenGroup);
    // "刷新" beside the path loads the same node as the menu's load entry, hence the same condition.
    cmdRefresh->setEnabled(state.bLoad);
}

// Loads the current node in one of three ways: the saved search result, the shared templates, or a
// group by the GUID in its tag. The path, the group on show and the rows change together. It
// throws if the data cannot be read, so signal handlers go through prvLoadListShowing.
void frmCHLTplMgmt::LoadList()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!node)
        return;
    const QString key = nodeKey(node);
    QString list;
    bool read = false;
    if (key == rules::kFindResult)
        read = m_cDataHelper->GetDataList_FindResult(m_sFindResultFile, list);
    else if (key == rules::kShared)
        read = m_cDataHelper->GetDataList_Share(list);
    else
        read = m_cDataHelper->GetDataList(list, rules::TagGroupGUID(nodeTag(node)));
    if (!read) {
        // The rows of the node shown before must not stand under this node's path.
        m_sShownGroupGUID.clear();
        phost::mgmt::showPath(lblGroupPath, node);
        pdlList->LoadWellFormatData(QString());
        m_cDataHelper->RaiseLastError();
        // Makes sure a failed read never runs on into the success part below, even if
        // RaiseLastError returns.
        throw phost::internalError(m_cDataHelper->GetLastError());
    }
    phost::mgmt::showPath(lblGroupPath, node);
    // The search result and the shared templates are not one group, so the GUID stays empty for
    // them. cmdNew_Click then does nothing, and DataChangeWithRow asks the list instead of the
    // database.
    m_sShownGroupGUID =
        key == rules::kFindResult || key == rules::kShared ? QString() : rules::TagGroupGUID(nodeTag(node));
    // Unlike a failed read this is just shown: the path and the group on show already belong to
    // the new node, and the buttons are still brought up to date.
    if (!pdlList->LoadWellFormatData(list))
        phost::ThisUtils::ShowErrorMsg(pdlList->GetLastError());
    pdlList_SelectionChanged();
}

// Exceptions from LoadList must not travel through Qt's signal delivery, so the slots call this
// wrapper.
void frmCHLTplMgmt::prvLoadListShowing()
{
    ActShowingError([this] { LoadList(); });
}

// The states depend on the group on show, the focused row and the current employee, whose GUID is
// empty as long as there is no host. Besides the list's signal, LoadList and LoadGroupTree call it
// directly, since new rows or a new tree can change the answer without a selection signal.
void frmCHLTplMgmt::pdlList_SelectionChanged()
{
    QString rowXml;
    const QString key = phost::mgmt::focusedKey(pdlList, &rowXml);
    const rules::ButtonState state = rules::ButtonsForRow(
        m_sShownGroupGUID, !key.isEmpty(), rowXml, m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString());
    cmdNew->setEnabled(state.bNewImport);
    cmdImport->setEnabled(state.bNewImport);
    // The visible button and the hidden holder of its menu are switched together.
    cmdEditPush->setEnabled(state.bEdit);
    cmdEdit->setEnabled(state.bEdit);
    cmdView->setEnabled(state.bView);
    cmdDelete->setEnabled(state.bDeleteExport);
    cmdExport->setEnabled(state.bDeleteExport);
}

// Creates the group in the database first, then its node, and ends by opening the label for
// editing so the user can replace the name "新建组". A failure leaves the tree untouched.
void frmCHLTplMgmt::mGNewGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGNewGroup->isEnabled() || !node)
        return;
    // The GUID is made here and not by the database, so the new node can be tagged without reading
    // the group back.
    const QString guid = phost::mduPELK::GenerateGUID(0);
    QString parentGUID = rules::TagGroupGUID(nodeTag(node));
    // Without a private root the group hangs below the employee: the database makes the root first.
    const bool withoutRoot = parentGUID.isEmpty() && nodeKey(node) == rules::kMyTemplates;
    if (withoutRoot && m_cHostObj)
        parentGUID = m_cHostObj->GetCurrentEmpGUID();
    const QString name = QStringLiteral("新建组");
    QString path;
    if (!m_cDataHelper->NewGroup(guid, parentGUID, name, path)) {
        m_cDataHelper->ShowError();
        return;
    }
    // NewGroup answers the group's path, and the key made from it is the one the tree would use on
    // a fresh read, so the node is still found after a refresh.
    const QString key = PucGroupTree::GroupKey(path);
    QTreeWidgetItem *added = nullptr;
    if (withoutRoot) {
        // The root group now exists and takes over "@02": the tree is read again.
        LoadGroupTree();
        // LoadGroupTree has deleted the old items, "node" among them, so this branch may use
        // nothing but what it looks up by key.
        added = prvNode(key);
        if (!added)
            return;
    } else {
        // Keeps the half-built node from raising itemChanged while its text, tag, flags and images
        // are being set.
        const QSignalBlocker blocker(tvGroup);
        added = prvAddNode(node, key, name);
        added->setData(0, kTagRole, rules::GroupTag(guid, false));
        added->setFlags(added->flags() | Qt::ItemIsEditable);
        SetNodeImages(added, kImageFolder, kImageFolderOpen);
        node->setExpanded(true);
    }
    tvGroup->scrollToItem(added);
    tvGroup->setCurrentItem(added);
    // mGRenGroup_Click returns at once if its menu entry is disabled, so the states have to fit
    // the new node before it is called.
    ApplyNodeRules();
    mGRenGroup_Click();
}

// Merely opens the editor. The new name arrives later through itemChanged and is stored by
// tvGroup_AfterLabelEdit, so the group is not yet renamed when this returns.
void frmCHLTplMgmt::mGRenGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGRenGroup->isEnabled() || !node)
        return;
    ignoringErrors([&] { tvGroup->setFocus(); });
    // Changing the flags can itself raise itemChanged. It comes before m_cRenaming is set, or the
    // handler would take it for a finished edit.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    m_cRenaming = node;
    m_sRenameOldText = node->text(0);
    tvGroup->editItem(node, 0);
}

// Stores the typed name, or puts the old one back if it is empty, unchanged or refused. Typing "
// 合同 " over "新建组" stores "合同", and the label is rewritten without the spaces.
void frmCHLTplMgmt::tvGroup_AfterLabelEdit(QTreeWidgetItem *cNode)
{
    if (!tvGroup->currentItem())
        return;
    const QString text = cNode->text(0).trimmed();
    // Setting the text raises itemChanged while m_cRenaming still points to this node; without the
    // blocker the handler would call itself again.
    const auto restore = [&](const QString &sText) {
        const QSignalBlocker blocker(tvGroup);
        cNode->setText(0, sText);
    };
    // An emptied name is no name: the label keeps the old one and nothing is stored.
    if (text.isEmpty() || text == m_sRenameOldText) {
        restore(m_sRenameOldText);
        return;
    }
    if (!m_cDataHelper->RenameGroup(rules::TagGroupGUID(nodeTag(cNode)), text)) {
        m_cDataHelper->ShowError();
        restore(m_sRenameOldText);
        return;
    }
    // From here on the stored name is the one to return to, should the same edit deliver another
    // change.
    m_sRenameOldText = text;
    restore(text);
}

// Deletes the group with all it contains, then moves the selection to a neighbour and loads that
// node's list.
void frmCHLTplMgmt::mGDelGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGDelGroup->isEnabled() || !node)
        return;
    const QString key = nodeKey(node);
    // The roots are compared through the members because a fill may have given them other keys
    // than the fixed ones.
    if (key == m_sMyRootKey || key == m_sSystemRootKey || key == rules::kShared || key == rules::kFindResult) {
        ThisUtils::ShowWarningMsg(QStringLiteral("该组不可以删除。"));
        return;
    }
    if (!ThisUtils::ShowYesNoMsg(QStringLiteral("删除该组将导致该组下面的所有内容全部删除！确定删除吗？"),
                                 QStringLiteral("警告"), true))
        return;
    // A key is the group's path behind one leading character, which mid(1) drops: "@AB" gives
    // "AB".
    if (!m_cDataHelper->DeleteGroupByPathStr(key.mid(1))) {
        // A refusal is told, so the user knows why the group stays.
        m_cDataHelper->ShowError();
        return;
    }
    // The neighbour is worked out before the node is deleted, as its parent and index are gone
    // afterwards. Of three children, deleting index 1 selects index 2; deleting index 2, the last,
    // selects the parent.
    QTreeWidgetItem *parent = node->parent();
    QTreeWidgetItem *next = nullptr;
    if (parent) {
        const int index = parent->indexOfChild(node);
        next = index + 1 < parent->childCount() ? parent->child(index + 1) : parent;
    } else {
        // At the top level there is no parent to fall back to, so after the last node the first
        // one is taken.
        const int index = tvGroup->indexOfTopLevelItem(node);
        next = index + 1 < tvGroup->topLevelItemCount() ? tvGroup->topLevelItem(index + 1) : tvGroup->topLevelItem(0);
    }
    {
        const QSignalBlocker blocker(tvGroup);
        // A rename in progress must not keep a pointer to the node about to be deleted.
        if (m_cRenaming == node || (m_cRenaming && node->isSelected()))
            m_cRenaming = nullptr;
        // Deleting the item takes it out of the tree together with its child nodes.
        delete node;
        SetAllNodeImages();
        tvGroup->setCurrentItem(next);
    }
    // The selection moved while signals were blocked, so the rules did not run by themselves. The
    // list is loaded too, because it may still hold the deleted group's templates.
    ApplyNodeRules();
    prvLoadListShowing();
    ignoringErrors([&] { tvGroup->setFocus(); });
}

// Runs a host command with name and value pairs. Without options a null pointer is passed and not
// an empty collection. Callers wrap it in ActShowingError, which is where a failure ends up.
void frmCHLTplMgmt::prvRunCmd(const QString &sCmdName, std::initializer_list<std::pair<QString, QString>> cOptions,
                              QVariant *vResult)
{
    PcuGeneralItems options;
    for (const auto &[name, value] : cOptions)
        options.Add(name, value);
    RunHostCmd(sCmdName, cOptions.size() ? &options : nullptr, vResult, this);
}

// Throws sNoRow when no row is focused, so a caller inside ActShowingError gets the message to the
// user and skips the rest of its step.
QString frmCHLTplMgmt::prvFocusedKey(const QString &sNoRow, QString *sRowXml) const
{
    const QString key = phost::mgmt::focusedKey(pdlList, sRowXml);
    if (key.isEmpty())
        throw phost::internalError(sNoRow);
    return key;
}

void frmCHLTplMgmt::cmdNew_Click()
{
    // The new template goes into the group whose list is on show, not into the node selected in
    // the tree; the two differ once the user has clicked another node without loading it.
    if (!canPress(cmdNew) || m_sShownGroupGUID.isEmpty())
        return;
    ActShowingError([this] { prvRunCmd(QStringLiteral("tpl.new"), {{QStringLiteral("groupguid"), m_sShownGroupGUID}}); });
}

void frmCHLTplMgmt::cmdImport_Click()
{
    if (!canPress(cmdImport))
        return;
    ActShowingError([this] {
        // A chooser set in m_cFileChooser takes the place of the file dialog. From either one an
        // empty name means the user cancelled, and nothing is run.
        const QString file = m_cFileChooser ? m_cFileChooser(this)
                                            : QFileDialog::getOpenFileName(
                                                  this, QStringLiteral("选择模板文件"), QString(),
                                                  QStringLiteral("模板文件 (*.docx *.xlsx *.doc *.xls *.rtf *.txt);;"
                                                                 "所有文件 (*.*)"));
        if (file.isEmpty())
            return;
        prvRunCmd(QStringLiteral("tpl.importfile"),
                  {{QStringLiteral("groupguid"), m_sShownGroupGUID}, {QStringLiteral("file"), file}});
    });
}

void frmCHLTplMgmt::cmdEdit_ItemClick(QAction *cItem)
{
    // The menu's separator carries an empty key, so it would match neither branch below.
    if (!cItem || !cItem->isEnabled() || !cItem->isVisible())
        return;
    ActShowingError([&] {
        const QString guid = prvFocusedKey(QStringLiteral("请先从列表中选择一个模板。"));
        const QString key = cItem->data().toString().toLower();
        if (key == QStringLiteral("edittpl"))
            prvRunCmd(QStringLiteral("tpl.editfile"), {{QStringLiteral("guid"), guid}});
        else if (key == QStringLiteral("edit"))
            prvRunCmd(QStringLiteral("tpl.edit"), {{QStringLiteral("guid"), guid}});
    });
}

void frmCHLTplMgmt::cmdView_Click()
{
    if (!canPress(cmdView))
        return;
    ActShowingError([this] {
        const QString guid = prvFocusedKey(QStringLiteral("请先从列表中选择一个模板。"));
        prvRunCmd(QStringLiteral("tpl.viewfile"), {{QStringLiteral("guid"), guid}});
    });
}

void frmCHLTplMgmt::cmdDelete_Click()
{
    if (!canPress(cmdDelete))
        return;
    ActShowingError([this] {
        // The row's XML is fetched along with its key because the question to the user is built
        // from it.
        QString rowXml;
        const QString guid = prvFocusedKey(QStringLiteral("请先从列表中选择将要删除的模板。"), &rowXml);
        if (!ThisUtils::ShowYesNoMsg(rules::DeleteTemplateQuestion(rowXml), QStringLiteral("删除模板"), true))
            return;
        // The row goes when the library announces the deletion.
        prvRunCmd(QStringLiteral("tpl.delete"), {{QStringLiteral("guid"), guid}});
    });
}

void frmCHLTplMgmt::cmdFind_Click()
{
    if (!canPress(cmdFind))
        return;
    // Set to true as the last step, so a cancelled search, an empty answer or an error shown on
    // the way leaves the tree and the list as they were.
    bool found = false;
    ActShowingError([&] {
        QVariant answer;
        prvRunCmd(QStringLiteral("tpl.finditems"), {}, &answer);
        const QString result = answer.toString();
        if (result.isEmpty())
            return;
        if (m_sFindResultFile.isEmpty()) {
            QString folder;
            if (m_cHostObj)
                m_cHostObj->QueryData(QStringLiteral("@tempfolder"), folder);
            // The name is chosen once per window. Later searches write to the same file, which
            // leaves AfterRelease a single file to delete.
            m_sFindResultFile = QDir(folder).filePath(phost::mduPELK::GenerateGUID(0) + QStringLiteral(".tmp"));
            if (!prvNode(rules::kFindResult)) {
                const QSignalBlocker blocker(tvGroup);
                QTreeWidgetItem *node = prvAddNode(nullptr, rules::kFindResult, QStringLiteral("最近搜索结果"));
                SetNodeImages(node, kImageFolder, kImageFolderOpen);
            }
        }
        // The answer goes through a file because LoadList reads the search result by file name,
        // and can therefore show it again later without a new search.
        PcuDataset dataset;
        if (!dataset.Parse(result, QStringLiteral("//data")) || !dataset.SaveToFile(m_sFindResultFile))
            dataset.RaiseLastError();
        found = true;
    });
    if (!found)
        return;
    if (QTreeWidgetItem *node = prvNode(rules::kFindResult))
        tvGroup->setCurrentItem(node);
    // If the result node was current already, setCurrentItem raises no signal, yet the file may
    // have become ready just now. The rules are therefore applied in any case.
    ApplyNodeRules();
    if (tvGroup->currentItem())
        prvLoadListShowing();
}

// Handles changes announced by the library, including those this window's own commands cause.
// Other kinds of data and changes without an ID are ignored.
void frmCHLTplMgmt::DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &)
{
    if (nDCID != PELK_DATACHANGE_ID_TPL || sDataID.isEmpty())
        return;
    // A deleted template just loses its row, which needs no new read from the database.
    if (eType == PELK_DCT_DATADELETED) {
        pdlList->DeleteDataItem(sDataID);
        return;
    }
    bool concerns = false;
    if (!m_sShownGroupGUID.isEmpty()) {
        // IsItemInGroup answers a number, not a bool; anything but 1 counts as no.
        concerns = m_cDataHelper->IsItemInGroup(m_sShownGroupGUID, sDataID) == 1;
    } else {
        QString rowXml;
        // With no group on show, a row already in the list is the sole sign that the change
        // matters. A template newly shared or newly matching a search does not appear by itself.
        concerns = pdlList->GetDataItem(sDataID, rowXml) && !rowXml.isEmpty();
    }
    if (!concerns)
        return;
    ActShowingError([&] {
        LoadList();
        // Comes after the load because that replaces the rows; the changed template gets the
        // selection back.
        pdlList->SelectDataItem(sDataID);
    });
}

void frmCHLTplMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    pdlList->ApplySkin(cSkin);
}

// The edit icon goes to cmdEditPush, as cmdEdit is never visible.
std::vector<frmMgmtFrame::ButtonIconRow> frmCHLTplMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}},   {QStringLiteral("btn.add.gif"), {cmdNew}},
            {QStringLiteral("btn.edit.gif"), {cmdEditPush}},    {QStringLiteral("btn.view.gif"), {cmdView}},
            {QStringLiteral("btn.delete.gif"), {cmdDelete}},    {QStringLiteral("case.export.gif"), {cmdExport}},
            {QStringLiteral("case.import.gif"), {cmdImport}},   {QStringLiteral("btn.groupopt.gif"), {cmdGroupOpt}},
            {QStringLiteral("btn.find.gif"), {cmdFind}}};
}

QStringList frmCHLTplMgmt::TreeIconIDs() const
{
    return {kImageFolder, kImageFolderOpen};
}

// Answers true on every path, also when the lookup data cannot be read; the list then simply has
// no file-type icons, as the old ones were removed first.
bool frmCHLTplMgmt::ApplySkinPictures(IPelkSkin *cSkin)
{
    // The file-type icons of the list, by the kinds of "s_s_doc_file_type": one icon per icon type.
    PucListView *grid = pdlList->DataListControl();
    if (!grid)
        return true;
    grid->RemoveAllIcons();
    grid->SetIconMaskColor(cSkin->SmallIconMaskColor());
    QString types;
    if (!m_cLookupDataMgr ||
        !m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), types, QStringLiteral("_type_"), true,
                                            true))
        return true;
    PcuDataset dataset;
    if (!dataset.AddData(QStringLiteral("D"), types))
        return true;
    QSet<qint32> added;
    const qint32 count = dataset.GetDataRowCount(QStringLiteral("D"));
    // The dataset's rows count from 1, so three rows are 1, 2 and 3.
    for (qint32 i = 1; i <= count; ++i) {
        const auto row = dataset.GetDataRowColItems(QStringLiteral("D"), i);
        if (!row)
            continue;
        // An "icon_type" that is no number counts as 0 and gives 65536, the base itself.
        const qint32 id = kFileTypeIconBase + ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("icon_type")), 0);
        // Several file kinds can share an icon type. The first whose icon the skin has wins; one
        // without an icon is not remembered, so a later row of the same type still gets its
        // chance.
        if (added.contains(id))
            continue;
        const QIcon icon = cSkin->GetSmallIcon(QStringLiteral("file.") + row->GetItemValueByName(QStringLiteral("icon_code")));
        if (!icon.isNull()) {
            grid->SetIcon(id, icon);
            added.insert(id);
        }
    }
    // Rows loaded before this skin was applied are given their icon numbers again.
    pdlList->UpdateDataListIcon(QStringLiteral("tpl_file_type_icon"), QStringLiteral("tpl_file_type"), kFileTypeIconBase);
    return true;
}

// Both the window and its helper let go of the listener here, so that no data change reaches a
// window that is being taken down.
void frmCHLTplMgmt::ReleaseWindowObjects()
{
    FollowDataChanges(nullptr);
    m_cDataHelper->SetDataChangeListener(nullptr);
}

// An empty name means no search had a result, and there is nothing to delete.
void frmCHLTplMgmt::AfterRelease()
{
    if (!m_sFindResultFile.isEmpty())
        ThisUtils::DeleteFile(m_sFindResultFile);
}

// Gives the tree its keys and its context menu; whatever is not handled here goes on to the base
// class.
bool frmCHLTplMgmt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvGroup && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        QAction *action = key == Qt::Key_Delete ? mGDelGroup
            : key == Qt::Key_F2                 ? mGRenGroup
            : key == Qt::Key_F5                 ? mGRefresh
                                                : nullptr;
        // The key is consumed even if its entry is disabled, so the tree does not act on it in
        // some other way.
        if (action) {
            if (action->isEnabled())
                action->trigger();
            return true;
        }
    }
    if (watched == tvGroup->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // itemAt expects viewport coordinates, which is what the event holds because the viewport
        // is the watched object. A right click beside the nodes finds none and opens no menu.
        QTreeWidgetItem *node = tvGroup->itemAt(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton && node) {
            // Selecting the node first runs ApplyNodeRules through currentItemChanged, so the menu
            // opens with the states of the node under the pointer and its entries act on that
            // node.
            if (tvGroup->currentItem() != node)
                tvGroup->setCurrentItem(node);
            mGroupOpt->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return frmMgmtFrame::eventFilter(watched, event);
}
