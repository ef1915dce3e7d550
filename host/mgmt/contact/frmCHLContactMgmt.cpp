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
#include "PucGroupTree.h"
#include "PucListView.h"

#include "PelkGuard.h"

#include "PelkMessage.h"

#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtCore/QScopeGuard>
#include <QtGui/QDrag>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace {

using phost::mgmt::button;
namespace rules = phost::ContactMgmtRules;

// The window's layout area and its panes, in pixels.
constexpr QSize kMinArea(500, 400);
// The minimums fit the layout area: 100 and 180 across within 500, 100 and 160 down within 400,
// which leaves the splitters room to move.
constexpr QSize kGroupPaneMin(100, 200);
constexpr QSize kContactPaneMin(180, 100);
constexpr QSize kPropertyPaneMin(160, 160);
// Margins and the space between buttons.
constexpr int kGap = 3;

// The reminder rows as designed: three kinds with no id, each 3 days.
struct DesignedRow
{
    // Becomes the check box caption behind its number; dateDesc stands between the check box and
    // the day box.
    const char16_t *desc;
    const char16_t *dateDesc;
};
// The order gives the row numbers 1 to 3. No kind is tied to these rows yet, so they are
// placeholders that store nothing until BuildRemindCfgRows sets their ids.
constexpr DesignedRow kDesignedRows[] = {{u"联系人生日", u"提前"}, {u"节假日", u"提前"}, {u"长期未联络", u"超过"}};
constexpr qint32 kDesignedDays = 3;
constexpr qint32 kDesignedMaxDays = 999;

// The contact and log list's data-change ids.
constexpr qint32 kDCContact = PELK_DATACHANGE_ID_CONTACT;
constexpr qint32 kDCContactLog = PELK_DATACHANGE_ID_CONTACTLOG;

// Both roles sit on column 0. The key finds a node and decides its rules; the tag holds a group's
// GUID, which the helper's group calls take, and stays empty for nodes that stand for no group.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// A null node gives an empty key, so currentItem() and the result of a failed search can be passed
// straight in.
QString nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString nodeTag(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kTagRole).toString() : QString();
}


// A row of buttons anchored to the right edge; sLeft (optional) stays at the left edge.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> cRight, QPushButton *cLeft = nullptr)
{
    // The layout has no parent yet; addLayout hands it to the pane's layout. The stretch between
    // the left button and the others takes up the spare width.
    auto *row = new QHBoxLayout;
    row->setSpacing(kGap);
    if (cLeft)
        row->addWidget(cLeft);
    row->addStretch(1);
    for (QPushButton *b : cRight)
        row->addWidget(b);
    return row;
}

// Passing the pane to the constructor installs the layout on it, so a pane may go through here
// just once.
QVBoxLayout *paneLayout(QWidget *pane, int nLeft, int nTop, int nRight, int nBottom)
{
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(nLeft, nTop, nRight, nBottom);
    layout->setSpacing(kGap);
    return layout;
}

} // namespace

// The controls come first because the connections need both them and the menu's actions. The root
// key starts as "@01", the state without a root group. Data comes later: TakeHost supplies the
// employee GUID that the loads of InitWindow use.
frmCHLContactMgmt::frmCHLContactMgmt(QWidget *parent)
    : frmMgmtFrame(QStringLiteral("frmCHLContactMgmt"), kMinArea, parent),
      m_cDataHelper(std::make_unique<clsCHLContactMgmtHelper>()), m_sPrivateRootKey(rules::kMyContacts)
{
    setWindowTitle(QStringLiteral("联系人管理"));
    prvBuildControls();
    prvBuildMenu();
    prvConnectActions();
}

// Called here while this class is still whole: from a base destructor a virtual call would no
// longer reach the overrides below, nor would the data helper still exist.
frmCHLContactMgmt::~frmCHLContactMgmt()
{
    FormUnload();
}

// Builds the panes from left to right and top to bottom without reading data. The widgets get
// object names, and the buttons that need a focused row start disabled.
void frmCHLContactMgmt::prvBuildControls()
{
    // A label is edited only when the rename entry starts the edit.
    tvGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The drag events arrive at the viewport, which is why both widgets accept drops.
    tvGroup->setAcceptDrops(true);
    tvGroup->viewport()->setAcceptDrops(true);
    // Two filters for two kinds of input: keys are watched on the tree itself, mouse and drag
    // events on its viewport. eventFilter tells them apart by the watched object.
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
    // Without this a splitter lets a pane be dragged shut in spite of its minimum size.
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
    // An explicit minimum replaces the one the label derives from its text, so a long group path
    // cannot force the pane wider.
    lblGroupPath->setMinimumWidth(1);
    // Holds the key of the node whose contacts are listed, read through ShownKey. It can differ
    // from the tree's current node, because selecting a node does not load it.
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

    // The pages are made without a parent; addTab takes them over.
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
    picRemindCfgList = new QWidget(fraRemindCfg);
    picRemindCfgList->setObjectName(QStringLiteral("picRemindCfgList"));
    auto *rows = new QGridLayout(picRemindCfgList);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(2 * kGap);
    rows->setVerticalSpacing(2 * kGap);
    // The rows use columns 0 to 3. The empty fifth column takes the spare width, so the controls
    // stay together on the left.
    rows->setColumnStretch(4, 1);
    auto *frameLayout = new QVBoxLayout(fraRemindCfg);
    frameLayout->setContentsMargins(kGap, kGap, kGap, kGap);
    frameLayout->addWidget(picRemindCfgList);
    // The designed rows, until the lookup list's kinds replace their texts and give them their ids.
    for (qint32 k = 0; k < qint32(std::size(kDesignedRows)); ++k) {
        // Appends to m_cRemindRows, so back() below is the row just made.
        prvAddRemindRow(k);
        const RemindRow &row = m_cRemindRows.back();
        row.chkRemind->setText(rules::RemindCaption(k + 1, QString::fromUtf16(kDesignedRows[k].desc)));
        row.lblRemindDateDesc->setText(QString::fromUtf16(kDesignedRows[k].dateDesc));
        // The range is set before the value because a spin box cuts a value down to the range it
        // has at that moment.
        row.txtRemindDelta->setRange(0, kDesignedMaxDays);
        row.txtRemindDelta->setValue(kDesignedDays);
    }
    cmdResetRemindCfg = button(QStringLiteral("cmdResetRemindCfg"), QStringLiteral("恢复初始值"), remindPage);
    cmdUpdateRemindCfg = button(QStringLiteral("cmdUpdateRemindCfg"), QStringLiteral("更新设置"), remindPage);
    QVBoxLayout *remindLayout = paneLayout(remindPage, kGap, kGap, kGap, kGap);
    remindLayout->addWidget(fraRemindCfg);
    remindLayout->addStretch(1);
    remindLayout->addLayout(buttonRow({cmdResetRemindCfg, cmdUpdateRemindCfg}));
    tabProp->addTab(remindPage, QStringLiteral("联络提醒"));

    // Until the contact list's selection handling sets them for the focused contact, none of the
    // contact and property buttons acts; find and new need no contact.
    for (QPushButton *b : {cmdShare, cmdEditContact, cmdDelContact, cmdViewContact, cmdOpenCase, cmdFindLog,
                           cmdAddLog, cmdEditLog, cmdDelLog, cmdViewLog, cmdResetRemindCfg, cmdUpdateRemindCfg})
        b->setEnabled(false);
    // Disabling the frame disables everything inside it. EnableContactTabs opens it again, but
    // only once the reminder kinds have been read.
    fraRemindCfg->setEnabled(false);

    picGroup->setMinimumSize(kGroupPaneMin);
    picContact->setMinimumSize(kContactPaneMin);
    picProperty->setMinimumSize(kPropertyPaneMin);
    // Stretch 0 against 1: when the window grows, the group pane keeps its width and the right
    // side takes the rest. The two panes on the right share new height 3 to 2.
    splMgmt->setStretchFactor(0, 0);
    splMgmt->setStretchFactor(1, 1);
    splMgmt->setSizes({200, 600});
    splRight->setStretchFactor(0, 3);
    splRight->setStretchFactor(1, 2);
}

// The menu serves the button, the right click and the tree's keys alike. The enabled state of its
// actions, set by ApplyNodeRules, is also what the click handlers and the key filter test before
// they act.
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

// Needs the controls and the menu to exist. Several slots press a button instead of calling its
// handler, since a click on a disabled button does nothing and so keeps the enabling rules in
// force.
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
    // Moving through the tree just updates the menu; the contacts are read on a double click or by
    // the load entry.
    connect(tvGroup, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { ApplyNodeRules(current); });
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] { tvGroup_DblClick(); });
    // The signal comes for every change to an item, also for the highlight of a drop target, so
    // only the item being renamed is let through.
    connect(tvGroup, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int) {
        if (node && node == m_cRenaming)
            tvGroup_AfterLabelEdit(node);
    });
    // The editor closes after its text was committed (or abandoned): the edit is over either way.
    connect(tvGroup->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { m_cRenaming = nullptr; });

    connect(pclContact, &PucContactList::SelectionChanged, this, [this] { pclContact_SelectionChanged(); });
    connect(pclContact, &PucContactList::RowDblClick, this,
            [this](const QString &sKey, const QString &, const QString &) { pclContact_RowDblClick(sKey); });
    connect(pclContact, &PucContactList::RowContextMenuClicked, this,
            [this](PCL_CONTEXT_MENU_ID_ENUM nMenuID) { pclContact_RowContextMenuClicked(nMenuID); });
    connect(pclContact, &PucContactList::BeginDrag, this, [this] { pclContact_BeginDrag(); });
    // The Delete key of the grid presses "删除".
    pclContact->ContactListControl()->installEventFilter(this);
    // The grid's first paint lets the whole own list follow its first rows.
    pclContact->ContactListControl()->viewport()->installEventFilter(this);
    connect(cmdFindContact, &QPushButton::clicked, this, [this] { cmdFindContact_Click(); });
    connect(cmdShare, &QPushButton::clicked, this, [this] { cmdShare_Click(); });
    connect(cmdAddContact, &QPushButton::clicked, this, [this] { cmdAddContact_Click(); });
    connect(cmdEditContact, &QPushButton::clicked, this, [this] { cmdEditContact_Click(); });
    connect(cmdViewContact, &QPushButton::clicked, this, [this] { cmdViewContact_Click(); });
    connect(cmdDelContact, &QPushButton::clicked, this, [this] { cmdDelContact_Click(); });

    connect(pdlCase, &PucCaseList::SelectionChanged, this, [this] { pdlCase_SelectionChanged(); });
    // Goes through the button, so a double click without a focused case has no effect.
    connect(pdlCase, &PucCaseList::RowDblClick, this, [this] { cmdOpenCase->click(); });
    connect(cmdOpenCase, &QPushButton::clicked, this, [this] { cmdOpenCase_Click(); });
    connect(pdlLog, &PucDataList::SelectionChanged, this, [this] { pdlLog_SelectionChanged(); });
    connect(cmdAddLog, &QPushButton::clicked, this, [this] { cmdAddLog_Click(); });
    // Edit, delete and view differ in nothing but the command name, so they share prvLogCmd.
    connect(cmdEditLog, &QPushButton::clicked, this, [this] { prvLogCmd(QStringLiteral("con.editlog")); });
    connect(cmdDelLog, &QPushButton::clicked, this, [this] { prvLogCmd(QStringLiteral("con.deletelog")); });
    connect(cmdViewLog, &QPushButton::clicked, this, [this] { prvLogCmd(QStringLiteral("con.viewlog")); });
    connect(cmdResetRemindCfg, &QPushButton::clicked, this, [this] { cmdResetRemindCfg_Click(); });
    connect(cmdUpdateRemindCfg, &QPushButton::clicked, this, [this] { cmdUpdateRemindCfg_Click(); });
}

// May run again with another host: the old connections are dropped before new ones are made, or
// each event would be handled once per call.
void frmCHLContactMgmt::TakeHost(IPelkHost *cHostObj)
{
    m_cDataHelper->SetHostObj(cHostObj);
    m_sEmpGUID = cHostObj->GetCurrentEmpGUID();
    // A listener of another type becomes null here, and follow then leaves its slots unconnected.
    m_cDCConListener = qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACT));
    m_cDCConLogListener =
        qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACTLOG));
    for (QMetaObject::Connection &connection : m_cDCConnections)
        QObject::disconnect(connection);
    // The host hands out one object for both ids: each handler takes the events of its own id. The
    // engines raise them while their command runs, so they are taken at once.
    const auto follow = [this](DataChangeListener *cListener, qint32 nFirst, auto handler) {
        if (!cListener)
            return;
        // Each listener takes three neighbouring slots for added, updated and deleted. The window
        // is the receiver as well, so Qt cuts the connection when the window goes.
        m_cDCConnections[nFirst] = connect(
            cListener, &DataChangeListener::DataAdded, this,
            [this, handler](qint32 nDCID, const QString &sID, const QString &sXml) {
                (this->*handler)(PELK_DCT_DATAADDED, nDCID, sID, sXml);
            },
            Qt::DirectConnection);
        m_cDCConnections[nFirst + 1] = connect(
            cListener, &DataChangeListener::DataUpdated, this,
            [this, handler](qint32 nDCID, const QString &sID, const QString &sXml) {
                (this->*handler)(PELK_DCT_DATAUPDATED, nDCID, sID, sXml);
            },
            Qt::DirectConnection);
        m_cDCConnections[nFirst + 2] = connect(
            cListener, &DataChangeListener::DataDeleted, this,
            [this, handler](qint32 nDCID, const QString &sID, const QString &sXml) {
                (this->*handler)(PELK_DCT_DATADELETED, nDCID, sID, sXml);
            },
            Qt::DirectConnection);
    };
    // The contact listener fills slots 0 to 2 and the log listener 3 to 5; overlapping numbers
    // would lose a connection that could then not be cut one by one.
    follow(m_cDCConListener.data(), 0, &frmCHLContactMgmt::ContactDataChanged);
    follow(m_cDCConLogListener.data(), 3, &frmCHLContactMgmt::LogDataChanged);
}

// The lookup lists come first because the property pages read the reminder kinds and contact
// methods from them. Building the tree also loads the contacts of the node it selects.
void frmCHLContactMgmt::InitWindow()
{
    prvRegisterLookupLists();
    BuildGroupTree();
    InitContactList();
    InitPropertyPages();
    // Once more, now with the pages set up.
    pclContact_SelectionChanged();
}

// Without a lookup manager nothing is registered; the reminder page then stays disabled and no
// contact counts as an employee.
void frmCHLContactMgmt::prvRegisterLookupLists()
{
    if (!m_cLookupDataMgr)
        return;
    // Lists no library registers for this window: the employees (also read by the host's start-up),
    // the ways of contact and the reminder kinds. A list already registered is fetched again only when
    // its table changed; one that cannot be read leaves its page as the readers below decide.
    const std::pair<const char *, const char *> lists[] = {
        {"nl.emplist", "d_emp"}, {"s_l_contact_method", ""}, {"s_s_contact_remind_type", ""}};
    for (const auto &[id, base] : lists)
        m_cLookupDataMgr->AddLookupData(QString::fromLatin1(id), QString::fromLatin1(base));
}

bool frmCHLContactMgmt::IsPrivateGroupKey(const QString &sKey) const
{
    return rules::IsPrivateGroupKey(sKey, m_sPrivateRootKey);
}

// Accepts null, so the result of itemAt over empty space can be tested directly.
bool frmCHLContactMgmt::IsPrivateGroupNode(const QTreeWidgetItem *cNode) const
{
    return cNode && IsPrivateGroupKey(nodeKey(cNode));
}

// Appends the node as the last child, or at the top level without a parent. A new item is not
// editable by default, which keeps the fixed nodes from being renamed; group nodes get the flag
// separately.
QTreeWidgetItem *frmCHLContactMgmt::prvAddNode(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText,
                                               const QString &sTag)
{
    auto *node = cParent ? new QTreeWidgetItem(cParent) : new QTreeWidgetItem(tvGroup);
    node->setText(0, sText);
    node->setData(0, kKeyRole, sKey);
    node->setData(0, kTagRole, sTag);
    return node;
}

// Walks the whole tree and returns the first match. The empty key is refused in the loop
// condition, so a window that has shown nothing yet finds no node.
QTreeWidgetItem *frmCHLContactMgmt::prvNode(const QString &sKey) const
{
    for (QTreeWidgetItemIterator it(tvGroup); *it && !sKey.isEmpty(); ++it) {
        if (nodeKey(*it) == sKey)
            return *it;
    }
    return nullptr;
}

// The path is set before a file is written to it, so the path alone does not prove that there is a
// result to load.
bool frmCHLContactMgmt::prvFindResultReady() const
{
    return !m_sFindResultFile.isEmpty() && ThisUtils::FileExists(m_sFindResultFile);
}

// Throws all nodes away and builds them anew: the fixed nodes, the user's groups and the search
// node. It then selects the earlier node again and loads it. Item pointers held across this call
// are invalid afterwards, so callers look nodes up by key.
void frmCHLContactMgmt::BuildGroupTree()
{
    // The key is kept and not the item, because clear() deletes the items.
    const QString selectedKey = nodeKey(tvGroup->currentItem());
    m_sPrivateRootKey = rules::kMyContacts;
    // Both point at items that are about to be deleted.
    m_cRenaming = nullptr;
    m_cDropTarget = nullptr;
    {
        // The tree's own selection signals would run the node rules on every node added.
        const QSignalBlocker blocker(tvGroup);
        tvGroup->clear();
        // Filled while the nodes are added, so each parent is found by its key. An empty parent
        // key finds nothing and gives null, which prvAddNode takes as the top level.
        QHash<QString, QTreeWidgetItem *> fixed;
        for (const rules::FixedNode &node : rules::FixedNodes())
            fixed.insert(node.sKey, prvAddNode(fixed.value(node.sParentKey), node.sKey, node.sText));
        fixed.value(rules::kMyContacts)->setExpanded(true);
        fixed.value(rules::kShared)->setExpanded(true);
    }
    QString gjfRows;
    QString privateRows;
    // A failed read is reported but does not end the build: the fixed nodes stay, and the user's
    // own contacts remain reachable under "@01".
    if (!m_cDataHelper->GetGJFAndPrivateContactGroupData(gjfRows, privateRows)) {
        phost::ThisUtils::ShowErrorMsg(m_cDataHelper->GetLastError());
        privateRows.clear();
    }
    {
        const QSignalBlocker blocker(tvGroup);
        // The root key goes in by reference and may come back as the root group's key. The image,
        // selection and rule steps below depend on it, so they follow.
        if (!AddGroupNodes(privateRows, m_sPrivateRootKey))
            m_cErr.ShowError();
        // A search made earlier outlives the refresh: its node is put back as long as the window
        // has a file path for it.
        if (!m_sFindResultFile.isEmpty())
            prvAddNode(nullptr, rules::kFindResult, QStringLiteral("最近搜索结果"));
        SetAllNodeImages();
        // The old key may be gone, for example "@01" after the root group has taken it over or the
        // key of a deleted group. The first top-level node is selected then.
        QTreeWidgetItem *select = prvNode(selectedKey);
        tvGroup->setCurrentItem(select ? select : tvGroup->topLevelItem(0));
    }
    // The selection was set with signals blocked, so the rules have to be applied by hand. They
    // must come before the load, which does nothing while its menu entry is disabled.
    ApplyNodeRules(tvGroup->currentItem());
    tvGroup_DblClick();
}

// Hands the work to PucGroupTree and supplies what it needs to know about this tree: how to find,
// add, rekey and tag a node. False leaves the reason in m_cErr for the caller to show.
bool frmCHLContactMgmt::AddGroupNodes(const QString &sGroupRowsXml, QString &sRootKey)
{
    PucGroupTree::NodeCalls calls;
    calls.cFind = [this](const QString &sKey) { return prvNode(sKey); };
    calls.cAdd = [this](QTreeWidgetItem *cParent, const QString &sKey, const QString &sText) {
        return prvAddNode(cParent, sKey, sText);
    };
    // Changes the key of a node that already stands in the tree, so that "@01" can become the root
    // group's node.
    calls.cSetKey = [](QTreeWidgetItem *cNode, const QString &sKey) { cNode->setData(0, kKeyRole, sKey); };
    calls.cTake = [](QTreeWidgetItem *cNode, const PucGroupTree::GroupRow &cRow, bool bRoot) {
        cNode->setData(0, kTagRole, cRow.sGUID);
        // The root group keeps its fixed label; the other groups may be edited, which the rename
        // entry relies on.
        if (!bRoot)
            cNode->setFlags(cNode->flags() | Qt::ItemIsEditable);
    };
    return PucGroupTree::AddGroupNodes(sGroupRowsXml, sRootKey, calls, PucGroupTree::BadRow::Stop, m_cErr);
}

// Reads a node's contacts in one of two ways. With cRows the rows go to its callbacks and
// sContactList stays empty; without it the whole list comes back as text. Exceptions are turned
// into false with the reason in m_cErr. An empty key returns false with m_cErr cleared.
bool frmCHLContactMgmt::LoadNodeContactList(const QString &sKey, QString &sContactList, const QString &sGroupGUID,
                                            const clsCHLContactMgmtHelper::ListRows *cRows, bool bFirstRows)
{
    m_cErr.Clear();
    sContactList.clear();
    if (sKey.isEmpty())
        return false;
    return pelk::guard(m_cErr, false, [&] {
        // Just the shared lists are asked for by user GUID; the other queries take the employee
        // GUID.
        QString userGUID;
        if (m_cHostObj)
            m_cHostObj->QueryData(QStringLiteral("@userguid"), userGUID);
        const rules::ListRequest request = rules::RequestForKey(sKey, m_sPrivateRootKey);
        bool done = true;
        switch (request.eKind) {
        case rules::ListKind::MyPrivate:
            // The short first read exists for the user's own list alone; for other nodes
            // bFirstRows changes nothing.
            if (cRows && bFirstRows)
                done = m_cDataHelper->GetContactList_MyPrivateFirst(m_sEmpGUID, true, true, *cRows);
            else
                done = cRows ? m_cDataHelper->GetContactList_MyPrivate(m_sEmpGUID, true, true, *cRows)
                             : m_cDataHelper->GetContactList_MyPrivate(m_sEmpGUID, true, true, sContactList);
            break;
        case rules::ListKind::Share:
            done = cRows ? m_cDataHelper->GetShareList(userGUID, request.nCompany, request.nCustomer, *cRows)
                         : m_cDataHelper->GetShareList(userGUID, request.nCompany, request.nCustomer, sContactList);
            break;
        case rules::ListKind::Employee:
            done = cRows ? m_cDataHelper->GetContactList_Employee(m_sEmpGUID, *cRows)
                         : m_cDataHelper->GetContactList_Employee(m_sEmpGUID, sContactList);
            break;
        case rules::ListKind::FindResult:
            // Fills the text even when cRows is given, which is why prvNodeReadsRows keeps this
            // kind away from the row way.
            done = m_cDataHelper->GetContactList_FindResult(m_sFindResultFile, sContactList);
            break;
        case rules::ListKind::Group:
            done = cRows ? m_cDataHelper->GetContactList_Group(m_sEmpGUID, sGroupGUID, *cRows)
                         : m_cDataHelper->GetContactList_Group(m_sEmpGUID, sGroupGUID, sContactList);
            break;
        // Not an error: done stays true and the list stays empty.
        case rules::ListKind::None:
            break;
        }
        // The helper raises its own error first; the throw behind it covers a return from that
        // call, so a failed read cannot go on as a success.
        if (!done) {
            m_cDataHelper->RaiseLastError();
            throw phost::internalError(m_cDataHelper->GetLastError());
        }
        return true;
    });
}

// Chooses between the two ways of LoadNodeContactList. A node with no list also takes the text
// way, where its empty text is loaded.
bool frmCHLContactMgmt::prvNodeReadsRows(const QString &sKey) const
{
    // A saved search's file holds data XML already; the lists the engine reads go to the list row by
    // row, without their text in between.
    if (sKey.isEmpty() || !m_cDataHelper->CanReadRows())
        return false;
    const rules::ListKind kind = rules::RequestForKey(sKey, m_sPrivateRootKey).eKind;
    return kind != rules::ListKind::FindResult && kind != rules::ListKind::None;
}

void frmCHLContactMgmt::InitContactList()
{
    pclContact->SetLookupDataMgr(m_cLookupDataMgr.data());
    pclContact->SetMultipleSelection(true);
    pclContact->SetEnableRowContextMenu(true);
    // The selection can hold several contacts, so a drop on a group moves all selected keys in one
    // call.
    pclContact->SetEnableDragDrop(true);
}

// Has to run after every change of the current node made with signals blocked, and whenever a fact
// behind the rules changes, such as the search file coming into being. Otherwise the menu, the
// keys and the double click act on the state of the former node.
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

// Streams a node's rows into the list and reports what went wrong. True means that the list now
// shows the node. nTopRows, when given, receives the count of top-level rows, also after a
// failure; sSelItemKey is passed to the list as the item to select, and bKeepOnFailure leaves the
// shown rows in place if reading fails.
bool frmCHLContactMgmt::prvLoadNodeRows(const QString &sKey, const QString &sGroupGUID, bool bFirstRows,
                                        qint32 *nTopRows, const QString &sSelItemKey, bool bKeepOnFailure)
{
    // Set inside the callback, so that afterwards a failed read can be told from a list that
    // refused the rows.
    bool read = false;
    qint32 top = 0;
    const bool loaded = pclContact->LoadDataRows(
        [&](const auto &onColumns, const auto &onRow) {
            QString unused;
            // A row without a parent key stands at the top level.
            qsizetype parentAt = -1;
            const clsCHLContactMgmtHelper::ListRows rows{
                [&](const QStringList &names) {
                    // Searched anew each time columns arrive, so an index from an earlier set is
                    // not applied to another.
                    parentAt = -1;
                    for (qsizetype i = 0; i < names.size() && parentAt < 0; ++i) {
                        // The column name is compared without regard to case and surrounding
                        // blanks.
                        if (names.at(i).trimmed().compare(u"_pguid_", Qt::CaseInsensitive) == 0)
                            parentAt = i;
                    }
                    onColumns(names);
                },
                [&](QList<QString> &values) {
                    // Counts a row as top level when there is no parent column, when the row is
                    // too short to have it, or when the value is blank. This is done before onRow,
                    // which receives the values by non-const reference and may change them.
                    if (parentAt < 0 || parentAt >= values.size() || values.at(parentAt).trimmed().isEmpty())
                        ++top;
                    onRow(values);
                }};
            read = LoadNodeContactList(sKey, unused, sGroupGUID, &rows, bFirstRows);
            return read;
        },
        sSelItemKey);
    // Handed out before the outcome is tested, so the caller's variable is set on every path.
    if (nTopRows)
        *nTopRows = top;
    if (loaded)
        return true;
    if (!read) {
        // As a list that could not be read as data XML: the error, then the list emptied.
        m_cErr.ShowError();
        // Normally the list is emptied, so the old node's contacts do not stand under the new
        // path. Only if that fails too does the code go on to show the list's own error.
        if (bKeepOnFailure || pclContact->LoadData({}))
            return false;
    }
    // Reached when the rows could be read but the list did not take them, or when it could not be
    // emptied.
    phost::ThisUtils::ShowErrorMsg(pclContact->GetLastError());
    return false;
}

// Loads the current node and makes it the shown one. It is also called directly after a rebuild, a
// deletion or a drop, so it tests the menu entry itself.
void frmCHLContactMgmt::mGLoadData_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGLoadData->isEnabled() || !node)
        return;
    // Whatever an earlier load still waits for belongs to a list no longer shown.
    ++m_nListLoad;
    // A whole read queued for the former node finds its number outdated and the flag off, and does
    // nothing.
    m_bWholeListPending = false;
    const QString key = nodeKey(node);
    if (prvNodeReadsRows(key)) {
        // The path and its key are set before the rows arrive, because the selection handling asks
        // ShownKey which buttons and pages apply.
        phost::mgmt::showPath(lblGroupPath, node);
        lblGroupPath->setProperty("Tag", key);
        // The open shows the first screenful of the user's own thousands at once; the rest follows
        // its first paint. Later loads read the whole list, as every other node does.
        const bool first =
            !m_bListPainted && rules::RequestForKey(key, m_sPrivateRootKey).eKind == rules::ListKind::MyPrivate;
        qint32 top = 0;
        // The short read is known to be incomplete only when it returned its full number of
        // top-level rows. With fewer, the whole list is already there and no second read is
        // needed.
        if (prvLoadNodeRows(key, nodeTag(node), first, first ? &top : nullptr, {}, false) && first
            && top >= clsCHLContactMgmtHelper::kMyPrivateFirstRows)
            m_bWholeListPending = true;
        return;
    }
    // The text way, for the search result and for nodes without a list. An error is shown, and the
    // path still moves to the new node.
    QString list;
    if (!LoadNodeContactList(key, list, nodeTag(node)))
        m_cErr.ShowError();
    phost::mgmt::showPath(lblGroupPath, node);
    lblGroupPath->setProperty("Tag", key);
    if (!pclContact->LoadData(list))
        phost::ThisUtils::ShowErrorMsg(pclContact->GetLastError());
}

// The second half of the opening load: replaces the first rows by the whole list while focus,
// scroll position and pages stay as the user left them. It runs from the event queue, so anything
// may have happened since it was ordered.
void frmCHLContactMgmt::prvReadWholeList(quint32 nLoad)
{
    // If it was queued with number 3 and the user has loaded another node since, m_nListLoad is 4
    // and the late call ends here. A closed window raises the number too.
    if (nLoad != m_nListLoad || !m_bWholeListPending || !m_cHostObj)
        return;
    m_bWholeListPending = false;
    const QString key = ShownKey();
    QString parent;
    // Focus and scroll position are noted before the rows are replaced, since the load resets
    // them.
    const QString focused = prvFocusedContact(nullptr, &parent);
    PucListView *grid = pclContact->ContactListControl();
    const int top = grid->verticalScrollBar()->value();
    const int left = grid->horizontalScrollBar()->value();
    {
        // The first rows are the whole list's first rows: the same contact keeps its pages as read.
        m_bKeepingPages = true;
        // Clears the flag on the early return as well; left on, it would stop the pages from
        // following any later selection.
        const auto kept = qScopeGuard([this] { m_bKeepingPages = false; });
        // Failure keeps the first rows in view, since part of the list is more use than none.
        if (!prvLoadNodeRows(key, nodeTag(prvNode(key)), false, nullptr, focused, true))
            return;
    }
    grid->verticalScrollBar()->setValue(top);
    grid->horizontalScrollBar()->setValue(left);
    // A scroll bar cuts a value to its current range, so reading it back shows whether the old
    // place could be reached.
    if (grid->verticalScrollBar()->value() != top || grid->horizontalScrollBar()->value() != left) {
        // The bars still had the first rows' range: laid out now, the old place is set again.
        grid->doItemsLayout();
        grid->verticalScrollBar()->setValue(top);
        grid->horizontalScrollBar()->setValue(left);
    }
    QString parentNow;
    // The flag is off again by now. If another row has the focus after all, or its parent differs,
    // the refresh held back during the load is made up for.
    if (prvFocusedContact(nullptr, &parentNow) != focused || parentNow != parent)
        pclContact_SelectionChanged();
}

// Serves as "load if allowed" for the code as well as for the mouse.
void frmCHLContactMgmt::tvGroup_DblClick()
{
    if (tvGroup->currentItem() && mGLoadData->isEnabled())
        mGLoadData_Click();
}

// Stores a group named "新建组" first and then opens its label for editing. Abandoning the edit
// therefore leaves the group in place under that name.
void frmCHLContactMgmt::mGNewGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGNewGroup->isEnabled() || !node)
        return;
    // Made here and not by the database, so the new node can be tagged without reading the group
    // back.
    const QString guid = phost::mduPELK::GenerateGUID(0);
    // Without a root group the new group hangs below the employee: the database makes the root first.
    const bool hadRoot = m_sPrivateRootKey != rules::kMyContacts;
    // With a root group the parent is the selected node's GUID. Without one the node "@01" has no
    // tag, and the employee's GUID stands in.
    const QString parentGUID = hadRoot || !nodeTag(node).isEmpty() ? nodeTag(node) : m_sEmpGUID;
    const QString name = QStringLiteral("新建组");
    // Filled by the helper; "K" in front of it is the key under which the node is added or found.
    QString path;
    if (!m_cDataHelper->NewContactGroup(guid, parentGUID, name, path)) {
        m_cDataHelper->ShowError();
        return;
    }
    const QString key = rules::kGroupKeyPrefix + path;
    QTreeWidgetItem *added = nullptr;
    // With a root group one node is added and the shown list stays untouched; the other case needs
    // the whole tree rebuilt because the root key changes.
    if (hadRoot) {
        const QSignalBlocker blocker(tvGroup);
        added = prvAddNode(node, key, name, guid);
        added->setFlags(added->flags() | Qt::ItemIsEditable);
        SetNodeImages(added, QStringLiteral("img.confolder"), QStringLiteral("img.confolderopen"));
    } else {
        // The root group now exists and takes over "@01": the tree is read again.
        BuildGroupTree();
        // The rebuild has replaced all items, node included, so the new group is looked up by key.
        // If the groups could not be read it is not found, and there is nothing to rename.
        added = prvNode(key);
        if (!added)
            return;
    }
    tvGroup->scrollToItem(added);
    tvGroup->setCurrentItem(added);
    // The rename entry has to be enabled for the new node before its handler runs, which tests
    // that state.
    ApplyNodeRules(added);
    mGRenGroup_Click();
}

// Removes the group in the database first and in the tree afterwards, so a refusal leaves both as
// they were.
void frmCHLContactMgmt::mGDelGroup_Click()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!mGDelGroup->isEnabled() || !node)
        return;
    if (!ThisUtils::ShowYesNoMsg(QStringLiteral("此组及其下属组都将被删除，确定删除该组吗？"), QStringLiteral("警告"),
                                 true))
        return;
    // The key less its "K" is the path: "K0000000100000002" becomes "0000000100000002".
    if (!m_cDataHelper->DeleteContactGroupByPathStr(nodeKey(node).mid(rules::kGroupKeyPrefix.size()))) {
        // A refusal is told, so the user knows why the group stays.
        m_cDataHelper->ShowError();
        return;
    }
    QTreeWidgetItem *parent = node->parent();
    QTreeWidgetItem *next = nullptr;
    if (parent) {
        const int index = parent->indexOfChild(node);
        // The next sibling is selected, or the parent when the last child goes. It has to be
        // chosen now, while the node still has its place.
        next = index + 1 < parent->childCount() ? parent->child(index + 1) : parent;
    } else {
        const int index = tvGroup->indexOfTopLevelItem(node);
        next = index + 1 < tvGroup->topLevelItemCount() ? tvGroup->topLevelItem(index + 1) : tvGroup->topLevelItem(0);
    }
    {
        const QSignalBlocker blocker(tvGroup);
        // The pointer must not outlive its item: the next drag would try to clear the highlight of
        // a deleted node.
        if (m_cDropTarget && (m_cDropTarget == node || node->isSelected()))
            m_cDropTarget = nullptr;
        // Deleting the item takes it out of the tree together with its child nodes.
        delete node;
        // A parent that has lost its last child changes from folder to leaf, so the images are set
        // again.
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
    // Noted before the editor opens, because the itemChanged handler recognises the finished edit
    // by this pointer.
    m_cRenaming = node;
    m_sRenameOldText = node->text(0);
    // Edit triggers are off, so this call is what opens the editor; it works because AddGroupNodes
    // or the new-group code made the node editable.
    tvGroup->editItem(node, 0);
}

// Runs when the tree already shows the new text, so a refusal has to put the old one back. An
// unchanged text ends at once without a call to the database.
void frmCHLContactMgmt::tvGroup_AfterLabelEdit(QTreeWidgetItem *cNode)
{
    const QString text = cNode->text(0);
    if (text == m_sRenameOldText || !tvGroup->currentItem())
        return;
    // Blanks are no name: refused here, the label keeps the old one and nothing is stored.
    if (text.trimmed().isEmpty()) {
        ::ThisUtils::ShowWarningMsg(QStringLiteral("组的名称不能为空。"));
        // Putting the old text back counts as a change of the item under edit; without the blocker
        // it would call this method again.
        const QSignalBlocker blocker(tvGroup);
        cNode->setText(0, m_sRenameOldText);
        return;
    }
    // Blanks are trimmed for the test above but not for storing: the name is saved as typed.
    if (m_cDataHelper->RenameContactGroup(nodeTag(cNode), text)) {
        // The new name becomes the one a later refusal returns to, and another change signal with
        // the same text is ignored.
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

// Gives the window a file path for search results and adds the node for them, without selecting
// it. No file is written yet, so the node's load entry stays disabled until a search has been
// saved.
void frmCHLContactMgmt::EnsureSearchResultNode()
{
    QString folder;
    if (m_cHostObj)
        m_cHostObj->QueryData(QStringLiteral("@tempfolder"), folder);
    // The GUID in the name keeps the windows' files apart. cmdFindContact_Click calls this just
    // while the path is empty, so later searches write to the same file.
    m_sFindResultFile = QDir(folder).filePath(phost::mduPELK::GenerateGUID(0) + QStringLiteral(".tmp"));
    if (prvNode(rules::kFindResult))
        return;
    const QSignalBlocker blocker(tvGroup);
    QTreeWidgetItem *node = prvAddNode(nullptr, rules::kFindResult, QStringLiteral("最近搜索结果"));
    SetNodeImages(node, QStringLiteral("img.confolder"), QStringLiteral("img.confolderopen"));
}

// The source of a drag may be the grid or its viewport inside the list, hence the test for an
// ancestor. A drag from another application has no source object and fails the cast.
bool frmCHLContactMgmt::prvFromContactList(const QObject *cSource) const
{
    const auto *widget = qobject_cast<const QWidget *>(cSource);
    return widget && (widget == pclContact || pclContact->isAncestorOf(widget));
}

// Keeps at most one node highlighted: the old one loses its colour before the new one gets it.
void frmCHLContactMgmt::prvSetDropTarget(QTreeWidgetItem *cNode)
{
    if (m_cDropTarget == cNode)
        return;
    // An empty value takes the colour away again, and the node falls back to the normal
    // background.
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
    // Only groups below the root can take contacts. The pointer set here is what eventFilter reads
    // next to accept or refuse the move.
    prvSetDropTarget(IsPrivateGroupNode(node) ? node : nullptr);
}

void frmCHLContactMgmt::TreeDragLeave()
{
    prvSetDropTarget(nullptr);
}

// Assigns the selected contacts to the group under the pointer, in one call for all of them.
void frmCHLContactMgmt::TreeDrop(const QPoint &cViewportPos, const QObject *cSource)
{
    if (!prvFromContactList(cSource))
        return;
    prvSetDropTarget(nullptr);
    // Looked up again from the drop position, since the highlight and its pointer have just been
    // cleared.
    QTreeWidgetItem *target = tvGroup->itemAt(cViewportPos);
    if (!IsPrivateGroupNode(target))
        return;
    QString keys;
    // The drag itself carries no data; no selected key means that there is nothing to assign.
    if (pclContact->GetSelectedItemKeyList(keys) <= 0)
        return;
    if (!m_cDataHelper->UpdateContactListGroup(keys, nodeTag(target)))
        m_cDataHelper->ShowError();
    // The list shows the selected node again, not the target.
    if (tvGroup->currentItem() && mGLoadData->isEnabled())
        mGLoadData_Click();
}

// Handles what the widgets have no signals for, in this order: the grid's first paint, its Delete
// key, the reminder rows, the tree's keys, and the tree's mouse and drag events. Returning true
// keeps the event from the widget; the rest goes to the frame's filter.
bool frmCHLContactMgmt::eventFilter(QObject *watched, QEvent *event)
{
    // The tree's filters are installed before the contact list is made, so events can arrive while
    // there is no list, and the pointer is tested first.
    if (!m_bListPainted && event->type() == QEvent::Paint && pclContact
        && watched == static_cast<QObject *>(pclContact->ContactListControl()->viewport())) {
        // Noted once for the window's life: later loads read the whole list at once, and the
        // filter on the viewport is no longer needed.
        m_bListPainted = true;
        watched->removeEventFilter(this);
        if (m_bWholeListPending) {
            // Queued on the window: read once this paint is done, and never for a window gone by then.
            QMetaObject::invokeMethod(
                this, [this, load = m_nListLoad] { prvReadWholeList(load); }, Qt::QueuedConnection);
        }
        return frmMgmtFrame::eventFilter(watched, event);
    }
    if (pclContact && watched == static_cast<QObject *>(pclContact->ContactListControl()) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // A disabled button ignores the click, so the key obeys the same rule as the button. The
        // grid does not see the key in either case.
        cmdDelContact->click();
        return true;
    }
    for (const RemindRow &row : m_cRemindRows) {
        if (watched != row.chkRemind && watched != row.txtRemindDelta)
            continue;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter moves on as Tab does.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // Sent at once, so the event may live on the stack. It passes this filter again,
                // but as Tab it is not caught here.
                QCoreApplication::sendEvent(watched, &tab);
                return true;
            }
        }
        // Queued, because a mouse press that brings the focus is still to be handled and would
        // undo a selection made now.
        if (event->type() == QEvent::FocusIn && watched == row.txtRemindDelta)
            QMetaObject::invokeMethod(row.txtRemindDelta, &QSpinBox::selectAll, Qt::QueuedConnection);
        break;
    }
    if (watched == tvGroup && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Matches the labels of the menu entries, which register no shortcuts of their own.
        QAction *action = key == Qt::Key_Delete ? mGDelGroup
            : key == Qt::Key_F2                 ? mGRenGroup
            : key == Qt::Key_F5                 ? mGRefresh
                                                : nullptr;
        if (action) {
            // The key of a disabled entry is swallowed without effect and not passed on to the
            // tree.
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
            // A right click selects first: the current-item signal then sets the menu's states for
            // the node under the pointer before the menu opens.
            if (tvGroup->currentItem() != node)
                tvGroup->setCurrentItem(node);
            mGroupOpt->popup(mouse->globalPosition().toPoint());
            return true;
        }
        case QEvent::DragEnter: {
            auto *drag = static_cast<QDragEnterEvent *>(event);
            TreeDragEnter(drag->source());
            // Entering must be accepted, or Qt sends no move events and no group could become a
            // target. Which node takes the drop is decided while moving.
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
            // Returning true below keeps the drop from the tree widget's own handling, so its
            // nodes are not touched by it.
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

// ---- the contact list ---------------------------------------------------------------------------------

QString frmCHLContactMgmt::ShownKey() const
{
    // The node whose contacts are listed, not the one selected in the tree. Rules about the list,
    // its buttons and its pages must use this key.
    return lblGroupPath->property("Tag").toString();
}

bool frmCHLContactMgmt::IsShownNodePrivateGroup() const
{
    return IsPrivateGroupKey(ShownKey());
}

bool frmCHLContactMgmt::IsShownNodeColleagues() const
{
    return ShownKey() == rules::kColleagues;
}

QString frmCHLContactMgmt::GetShownGroupGUID() const
{
    // Looked up in the tree as it is now. If the shown node has gone in a rebuild the result is
    // empty, and the caller has to stop there.
    return nodeTag(prvNode(ShownKey()));
}

// A contact is an employee when its own GUID is found as a row key of the employee list.
bool frmCHLContactMgmt::IsEmployeeContact(const QString &sContactGUID)
{
    if (!m_cLookupDataMgr || sContactGUID.isEmpty())
        return false;
    return m_cLookupDataMgr->QueryLookupDataRowData(QStringLiteral("nl.emplist"), QStringLiteral("_guid_"),
                                                    sContactGUID) != nullptr;
}

// Adds to the rule what only the window knows: the root key, the user and the employee list. A row
// that cannot be read belongs nowhere, with the reason in m_cErr.
bool frmCHLContactMgmt::IsContactInNode(const QString &sNodeKey, const QString &sContactRowXml)
{
    QString error;
    const std::optional<rules::ContactFacts> facts = rules::ReadContactFacts(sContactRowXml, error);
    if (!facts) {
        m_cErr.SetError2(-1, error);
        return false;
    }
    PcuGeneralItems row;
    // Read a second time for its GUID, which the facts do not carry; the text has just parsed
    // without error.
    row.Parse(sContactRowXml);
    const bool employee = IsEmployeeContact(row.GetItemValueByName(QStringLiteral("_guid_")));
    return rules::IsContactInNode(sNodeKey, m_sPrivateRootKey, *facts, m_sEmpGUID, employee);
}

// An empty result means that no contact is focused. The row text and the parent key are optional
// extras; a non-empty parent marks a person listed below a company.
QString frmCHLContactMgmt::prvFocusedContact(QString *sRowXml, QString *sParentKey) const
{
    QString key;
    QString row;
    QString parent;
    if (!pclContact->GetFocusedDataItemKey(key, &row, &parent))
        key.clear();
    if (sRowXml)
        *sRowXml = row;
    if (sParentKey)
        *sParentKey = parent;
    return key;
}

void frmCHLContactMgmt::pclContact_SelectionChanged()
{
    // Set while the whole list replaces its first rows: the focused contact is to stay the same,
    // so its data is not read again.
    if (m_bKeepingPages)
        return;
    QString parent;
    const QString key = prvFocusedContact(nullptr, &parent);
    const rules::ContactButtons buttons = rules::ButtonsForSelection(key, parent, ShownKey());
    cmdEditContact->setEnabled(buttons.bEdit);
    cmdViewContact->setEnabled(buttons.bView);
    cmdDelContact->setEnabled(buttons.bDelete);
    cmdShare->setEnabled(buttons.bShare);
    QString data;
    QString logs;
    QString cases;
    QString remindCfg;
    // One call fetches the row, the logs, the cases and the reminder setting. Without a focused
    // contact nothing is asked and the four texts stay empty, which clears the pages.
    if (!key.isEmpty() && !m_cDataHelper->GetContactData(key, m_sEmpGUID, data, nullptr, &logs, &cases, &remindCfg))
        m_cDataHelper->ShowError();
    LoadContactTabs(data, logs, cases, remindCfg);
    // Comes after the loading, because it sets the log and case buttons from the rows now in those
    // lists.
    EnableContactTabs(!key.isEmpty());
}

// Fills the three pages from texts already read. It empties both lists first, so an error or an
// early return cannot leave another contact's rows in view.
bool frmCHLContactMgmt::LoadContactTabs(const QString &sDataXml, const QString &sContactLogXml,
                                        const QString &sCaseListXml, const QString &sRemindCfgXml)
{
    m_cErr.Clear();
    return pelk::guard(m_cErr, false, [&] {
        if (!pdlCase->LoadWellFormatData({}))
            pdlCase->RaiseLastError();
        if (!pdlLog->LoadWellFormatData({}))
            pdlLog->RaiseLastError();
        // The stored setting of every focused contact: under the shared nodes too, so that "更新设置"
        // never stores what another contact left in the rows.
        ShowRemindCfg(sRemindCfgXml);
        // Under the shared nodes, the colleagues and the search result the logs and cases stay
        // empty, and that counts as success.
        if (!rules::ShowsContactPages(ShownKey(), m_sPrivateRootKey))
            return true;
        // Parsed just to see whether the contact's row is readable; if not, the error ends the
        // loading with both lists empty.
        PcuGeneralItems data;
        QString error;
        if (!data.Parse(sDataXml, false, {}, &error))
            throw pelk::Error(-1, error);
        if (!pdlLog->LoadWellFormatData(sContactLogXml))
            pdlLog->RaiseLastError();
        if (!pdlCase->LoadWellFormatData(sCaseListXml))
            pdlCase->RaiseLastError();
        return true;
    });
}

void frmCHLContactMgmt::EnableContactTabs(bool bEnabled)
{
    // A new log needs nothing but a focused contact; the other log buttons depend on the log list
    // itself.
    cmdAddLog->setEnabled(bEnabled);
    // Rows without the lookup list's kinds would store nothing and so remove the stored setting.
    const bool remind = bEnabled && m_bRemindRowsReady;
    // A control disabled on its own stays so when its frame is enabled, so the day boxes of
    // unticked rows remain closed.
    fraRemindCfg->setEnabled(remind);
    for (const RemindRow &row : m_cRemindRows)
        row.chkRemind->setEnabled(remind);
    cmdResetRemindCfg->setEnabled(remind);
    cmdUpdateRemindCfg->setEnabled(remind);
    // Called by hand so that the buttons fit the rows even if the lists sent no signal.
    pdlLog_SelectionChanged();
    pdlCase_SelectionChanged();
    if (!bEnabled)
        ShowRemindCfg({});
}

void frmCHLContactMgmt::pclContact_RowDblClick(const QString &sContactGUID)
{
    if (sContactGUID.isEmpty())
        return;
    // A double click edits where that is possible and otherwise views; if viewing is not possible
    // either, the disabled button ignores the click.
    if (phost::mgmt::canPress(cmdEditContact))
        cmdEditContact->click();
    else
        cmdViewContact->click();
}

// Runs a named command in the host and returns its success; the reason for a failure stays with
// the host. Without a host it throws, so call it inside prvAct or test for the host first.
bool frmCHLContactMgmt::prvRunCmd(const QString &sCmdName, const PcuGeneralItems *cOptions, QString *sResultXml)
{
    if (!m_cHostObj)
        throw phost::objectNotSet();
    QVariant result;
    // The host gets a place for the result only when the caller wants one.
    const bool done = m_cHostObj->RunCmd(phost::mduPELK::GenerateCmdXml(sCmdName, cOptions),
                                         sResultXml ? &result : nullptr, nullptr);
    if (sResultXml)
        *sResultXml = result.toString();
    return done;
}

// For commands whose failure is simply told to the user. Without a host it does nothing, where
// prvRunCmd would throw.
void frmCHLContactMgmt::prvRunCmdShowing(const QString &sCmdName, const PcuGeneralItems *cOptions,
                                         const QString &sTitle)
{
    if (m_cHostObj && !prvRunCmd(sCmdName, cOptions))
        phost::ThisUtils::ShowErrorMsg(m_cHostObj->GetLastError(), sTitle);
}

// The outer shell of the button handlers: whatever is thrown inside ends as a message, since an
// exception must not leave a slot and run into Qt's event loop.
void frmCHLContactMgmt::prvAct(const std::function<void()> &cAction)
{
    try {
        cAction();
    } catch (...) {
        // Called inside the handler, while the exception is still the current one.
        m_cErr.SetError();
        phost::ThisUtils::ShowErrorMsg(m_cErr.Description());
    }
}

namespace {

// Options of a command, in the order given.
std::unique_ptr<PcuGeneralItems> options(std::initializer_list<std::pair<const char *, QString>> cItems)
{
    // The caller owns the options and must keep them until the command has run, since the commands
    // receive a plain pointer.
    auto items = std::make_unique<PcuGeneralItems>();
    for (const auto &[name, value] : cItems)
        items->Add(QString::fromLatin1(name), value);
    return items;
}

} // namespace

// Runs the search command, saves its result to the window's file and shows it through the ordinary
// load of the search node.
void frmCHLContactMgmt::cmdFindContact_Click()
{
    if (!phost::mgmt::canPress(cmdFindContact))
        return;
    prvAct([this] {
        QString result;
        if (!prvRunCmd(QStringLiteral("con.finditems"), nullptr, &result)) {
            // The host pointer is valid here, since prvRunCmd would have thrown without one.
            m_cHostObj->RaiseLastError();
            throw phost::internalError(m_cHostObj->GetLastError());
        }
        // A search that returns nothing leaves the earlier result and the shown list alone.
        if (result.isEmpty())
            return;
        if (m_sFindResultFile.isEmpty())
            EnsureSearchResultNode();
        PcuDataset dataset;
        // The old result in the file is replaced; an error in reading or saving ends the action
        // before the node is selected.
        if (!dataset.Parse(result, QStringLiteral("//data")) || !dataset.SaveToFile(m_sFindResultFile))
            dataset.RaiseLastError();
        if (QTreeWidgetItem *node = prvNode(rules::kFindResult)) {
            tvGroup->setCurrentItem(node);
            // Needed even if the node was current already: no signal comes then, yet the file now
            // exists and the load entry has to become available.
            ApplyNodeRules(node);
            tvGroup_DblClick();
        }
    });
}

void frmCHLContactMgmt::cmdShare_Click()
{
    if (!phost::mgmt::canPress(cmdShare))
        return;
    prvAct([this] {
        const QString key = prvFocusedContact();
        if (key.isEmpty())
            return;
        // This command takes the contact under "contactguid", while the edit, view and delete
        // commands take it under "guid".
        const auto opts = options({{"contactguid", key}});
        if (!prvRunCmd(QStringLiteral("access.setcontact"), opts.get())) {
            m_cHostObj->RaiseLastError();
            throw phost::internalError(m_cHostObj->GetLastError());
        }
    });
}

void frmCHLContactMgmt::cmdAddContact_Click()
{
    if (!phost::mgmt::canPress(cmdAddContact))
        return;
    // The list is not touched here: a stored contact arrives through ContactDataChanged, which
    // decides whether it belongs to the shown node.
    prvAct([this] { prvRunCmdShowing(QStringLiteral("con.new"), nullptr); });
}

void frmCHLContactMgmt::cmdEditContact_Click()
{
    if (!phost::mgmt::canPress(cmdEditContact))
        return;
    const QString key = prvFocusedContact();
    if (key.isEmpty())
        return;
    const auto opts = options({{"guid", key}});
    // Changes made in the editor come back as an update event, so there is nothing to do after the
    // command.
    prvAct([&] { prvRunCmdShowing(QStringLiteral("con.edit"), opts.get()); });
}

void frmCHLContactMgmt::cmdViewContact_Click()
{
    if (!phost::mgmt::canPress(cmdViewContact))
        return;
    const QString key = prvFocusedContact();
    if (key.isEmpty())
        return;
    const auto opts = options({{"guid", key}});
    prvAct([&] { prvRunCmdShowing(QStringLiteral("con.view"), opts.get()); });
}

// One button with two meanings. Under a private group it takes the contact out of that group and
// leaves the contact itself; under the other nodes that allow it, it deletes the contact for good.
// Each has its own question, and a thrown refusal is shown by prvAct.
void frmCHLContactMgmt::cmdDelContact_Click()
{
    if (!phost::mgmt::canPress(cmdDelContact))
        return;
    prvAct([this] {
        QString parent;
        const QString key = prvFocusedContact(nullptr, &parent);
        if (key.isEmpty())
            return;
        if (!parent.isEmpty())
            throw phost::internalError(rules::kLinkManNotDeleted);
        QString groupGUID;
        pelk::MessageRequest question;
        question.icon = pelk::MessageIcon::Warning;
        question.buttons = pelk::MessageButtons::OkCancel;
        // The second button is Cancel, so pressing Enter at once destroys nothing.
        question.defaultButton = 2;
        // Decided once before the question, so that the action taken is the one the user was asked
        // about.
        const bool remove = IsShownNodePrivateGroup();
        if (remove) {
            groupGUID = GetShownGroupGUID();
            // No GUID means that the shown group is no longer in the tree, so there is no group to
            // remove from.
            if (groupGUID.isEmpty())
                return;
            question.text = rules::kRemoveQuestion;
            question.title = rules::kRemoveTitle;
        } else {
            bool canDelete = false;
            QString reason;
            // Two different failures: the check itself could not be made, or it was made and says
            // no with a reason.
            if (!m_cDataHelper->ContactCanBeDeleted(key, m_sEmpGUID, canDelete, &reason)) {
                m_cDataHelper->RaiseLastError();
                throw phost::internalError(m_cDataHelper->GetLastError());
            }
            if (!canDelete)
                throw phost::internalError(reason);
            question.text = rules::kDeleteQuestion;
            question.title = rules::kDeleteTitle;
        }
        if (pelk::showMessage(question) != pelk::MessageAnswer::Ok)
            return;
        if (remove) {
            // The row is taken out here by hand after the link is gone. A deletion for good needs
            // no such step, since its row leaves the list through the deleted event.
            if (m_cDataHelper->DeleteContactGroupXref(key, groupGUID))
                pclContact->DeleteDataItem(key, false);
            else
                m_cDataHelper->ShowError();
            return;
        }
        // Asked again: the contact may have changed while the question was open.
        bool canDelete = false;
        QString reason;
        if (m_cDataHelper->ContactCanBeDeleted(key, m_sEmpGUID, canDelete, &reason) && !canDelete)
            throw phost::internalError(reason);
        const auto opts = options({{"guid", key}});
        if (!prvRunCmd(QStringLiteral("con.delete"), opts.get())) {
            m_cHostObj->RaiseLastError();
            throw phost::internalError(m_cHostObj->GetLastError());
        }
    });
}

// Carries out the row menu of the list for the focused contact. Mail and text message take their
// address and number from the row as listed, without reading the contact again. Unknown ids do
// nothing.
void frmCHLContactMgmt::pclContact_RowContextMenuClicked(qint32 nMenuID)
{
    QString rowXml;
    const QString key = prvFocusedContact(&rowXml);
    if (key.isEmpty())
        return;
    PcuGeneralItems row;
    row.Parse(rowXml);
    const auto col = [&row](const char *name) { return row.GetItemValueByName(QString::fromLatin1(name)); };
    prvAct([&] {
        switch (nMenuID) {
        case PCMI_SENDEMAIL: {
            const auto opts =
                options({{"email", col("email")}, {"name", col("display_name")}, {"contact_guid", col("_guid_")}});
            prvRunCmdShowing(QStringLiteral("email.compose"), opts.get());
            break;
        }
        case PCMI_SENDSMS: {
            const auto opts = options({{"recipient", col("display_name")}, {"mobileno", col("tel_m")}});
            prvRunCmdShowing(QStringLiteral("pm.sendsms"), opts.get());
            break;
        }
        case PCMI_VIEW: {
            const auto opts = options({{"guid", key}});
            prvRunCmdShowing(QStringLiteral("con.view"), opts.get());
            break;
        }
        default:
            break;
        }
    });
}

void frmCHLContactMgmt::pclContact_BeginDrag()
{
    const QString shown = ShownKey();
    if (!rules::DragStartsFrom(shown, m_sPrivateRootKey))
        return;
    // The selection follows the shown node, because TreeDrop reloads whatever node is current.
    // Without this a drop would switch the list to another node selected in the meantime.
    if (QTreeWidgetItem *node = prvNode(shown)) {
        tvGroup->setCurrentItem(node);
        ApplyNodeRules(node);
    }
    // When set, this function replaces Qt's drag, and the loop of exec below is not entered.
    if (m_cDragStarter) {
        m_cDragStarter(pclContact);
        return;
    }
    // The drop on a group reads the selected keys from the list itself: the drag carries no data.
    auto *drag = new QDrag(pclContact);
    drag->setMimeData(new QMimeData);
    // Returns only when the drag has ended; until then the tree's drag events are handled by
    // eventFilter.
    drag->exec(Qt::MoveAction);
}

// Keeps the list in step with changes to contacts made elsewhere in the program, one row at a
// time, without loading the node again.
void frmCHLContactMgmt::ContactDataChanged(qint32 eType, qint32 nDCID, const QString &sDataID,
                                           const QString &sDataItemXml)
{
    if (nDCID != kDCContact)
        return;
    switch (eType) {
    case PELK_DCT_DATAADDED: {
        // Group nodes and the search result take no added contact, so a new one appears there
        // after the next load.
        if (!IsContactInNode(ShownKey(), sDataItemXml))
            return;
        QString data;
        // The event's text serves to decide; the row put into the list is read again through the
        // helper. If that brings nothing, nothing is added.
        m_cDataHelper->GetContactData(sDataID, m_sEmpGUID, data);
        if (!data.isEmpty())
            pclContact->AddDataItem(data, true, true);
        return;
    }
    case PELK_DCT_DATAUPDATED: {
        QString shown;
        // Only contacts already in the list are updated, so an event about any other contact costs
        // no query.
        if (sDataID.isEmpty() || !pclContact->GetDataItem(sDataID, shown))
            return;
        PcuGeneralItems row;
        if (!row.Parse(sDataItemXml))
            return;
        // A company is listed with its people below it, so it is replaced together with its
        // children; a person is replaced as a single row.
        if (::ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("company_flag")), 0) != 0) {
            QString dataset;
            if (m_cDataHelper->GetContactDataWithLinkMan(sDataID, m_sEmpGUID, dataset))
                pclContact->UpdateDataItemWithChildren(dataset);
        } else {
            QString data;
            if (m_cDataHelper->GetContactData(sDataID, m_sEmpGUID, data) && !data.isEmpty())
                pclContact->UpdateDataItem(data);
        }
        return;
    }
    case PELK_DCT_DATADELETED:
        // Needs no rule about the node: the id alone says which row to take out.
        if (!sDataID.isEmpty())
            pclContact->DeleteDataItem(sDataID, true);
        return;
    default:
        return;
    }
}

// ---- the pages of the focused contact -------------------------------------------------------------------

void frmCHLContactMgmt::InitPropertyPages()
{
    InitLogList();
    InitCaseList();
    QString kinds;
    // Without the kinds the designed rows stay and m_bRemindRowsReady is not set, so the page
    // shows but cannot be used.
    if (!m_cLookupDataMgr || !m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_s_contact_remind_type"), kinds,
                                                                  QStringLiteral("_type_"), true, true))
        return;
    m_bRemindRowsReady = BuildRemindCfgRows(kinds);
}

void frmCHLContactMgmt::InitLogList()
{
    pdlLog->SetLookupDataMgr(m_cLookupDataMgr.data());
    // The columns have to exist before the next call attaches the list of contact methods to one
    // of them.
    pdlLog->InitializeList(rules::LogColumnDefinition(), QStringLiteral("_guid_"));
    pdlLog->LoadColumnConstraints(QStringLiteral("contact_method"), QStringLiteral("s_l_contact_method"),
                                  QStringLiteral("_type_"), QStringLiteral("_desc_"));
}

void frmCHLContactMgmt::InitCaseList()
{
    pdlCase->SetLookupDataMgr(m_cLookupDataMgr.data());
    pdlCase->SetMultipleSelection(false);
}

// Adds the controls of row k and appends them to m_cRemindRows. k is both the grid row and the
// index, so it must equal the present number of rows.
void frmCHLContactMgmt::prvAddRemindRow(qint32 k)
{
    auto *rows = static_cast<QGridLayout *>(picRemindCfgList->layout());
    RemindRow row;
    row.chkRemind = new QCheckBox(picRemindCfgList);
    row.chkRemind->setObjectName(QStringLiteral("chkRemind%1").arg(k));
    row.chkRemind->setProperty("Tag", QString());
    row.lblRemindDateDesc = phost::mgmt::label(QStringLiteral("lblRemindDateDesc%1").arg(k), {}, picRemindCfgList);
    row.txtRemindDelta = new QSpinBox(picRemindCfgList);
    row.txtRemindDelta->setObjectName(QStringLiteral("txtRemindDelta%1").arg(k));
    row.txtRemindDelta->setAlignment(Qt::AlignCenter);
    row.lblRemind = phost::mgmt::label(QStringLiteral("lblRemind%1").arg(k), QStringLiteral("天通知我"), picRemindCfgList);
    rows->addWidget(row.chkRemind, k, 0);
    rows->addWidget(row.lblRemindDateDesc, k, 1);
    rows->addWidget(row.txtRemindDelta, k, 2);
    rows->addWidget(row.lblRemind, k, 3);
    // Chains the new row behind the last one, so Tab goes from check box to day box and on to the
    // next row. The first row has nothing to follow.
    if (!m_cRemindRows.empty()) {
        QWidget::setTabOrder(m_cRemindRows.back().txtRemindDelta, row.chkRemind);
        QWidget::setTabOrder(row.chkRemind, row.txtRemindDelta);
    }
    row.chkRemind->installEventFilter(this);
    row.txtRemindDelta->installEventFilter(this);
    // The index is captured, not the row: the vector may move its elements when it grows. The
    // clicked signal comes from the user and not from setChecked, so code that ticks a box must
    // call prvRemindRowEnable itself.
    connect(row.chkRemind, &QCheckBox::clicked, this, [this, k] { prvRemindRowEnable(m_cRemindRows[size_t(k)]); });
    m_cRemindRows.push_back(row);
    prvRemindRowEnable(row);
}

void frmCHLContactMgmt::prvRemindRowEnable(const RemindRow &cRow)
{
    const bool on = cRow.chkRemind->isChecked();
    cRow.lblRemindDateDesc->setEnabled(on);
    cRow.txtRemindDelta->setEnabled(on);
    cRow.lblRemind->setEnabled(on);
}

// Fits the rows to the lookup list. With four kinds the three designed rows are reused and a
// fourth is added. With two, the third keeps its empty id and is passed over when settings are
// shown or stored. False means that the page must stay disabled.
bool frmCHLContactMgmt::BuildRemindCfgRows(const QString &sRemindTypeXml)
{
    try {
        const QList<rules::RemindType> types = rules::ReadRemindTypes(sRemindTypeXml);
        for (qint32 k = 0; k < types.size(); ++k) {
            if (k >= qint32(m_cRemindRows.size()))
                prvAddRemindRow(k);
            const rules::RemindType &type = types[k];
            const RemindRow &row = m_cRemindRows[size_t(k)];
            // The id links the row to its kind; ShowRemindCfg and GetRemindCfgXml find the kind
            // through it and not through the position.
            row.chkRemind->setProperty("Tag", type.sRemID);
            row.chkRemind->setText(rules::RemindCaption(k + 1, type.sDesc));
            row.lblRemindDateDesc->setText(type.sDateDesc);
            const auto [low, high] = rules::RemindDayRange(type);
            // Range before value: with bounds of 5 to 30 a default of 3 is raised to 5 by the box.
            row.txtRemindDelta->setRange(low, high);
            row.txtRemindDelta->setValue(qMax(0, type.nDefDays));
        }
        // An empty list counts as not ready, since no row would then have a kind to store.
        return !types.isEmpty();
    } catch (...) {
        m_cErr.SetError();
        phost::ThisUtils::ShowErrorMsg(m_cErr.Description());
        return false;
    }
}

// Puts a stored setting into the rows. Text that does not parse unticks every row that has a kind,
// and so clears the page.
bool frmCHLContactMgmt::ShowRemindCfg(const QString &sCfgXml)
{
    const rules::RemindCfg cfg = rules::ParseRemindCfg(sCfgXml);
    for (const RemindRow &row : m_cRemindRows) {
        const rules::RemindKind kind = rules::KindOfRemID(row.chkRemind->property("Tag").toString());
        if (kind == rules::RemindKind::None)
            continue;
        const bool on = cfg.IsOn(kind);
        row.chkRemind->setChecked(on);
        // An unticked kind keeps the number its box shows.
        if (on)
            row.txtRemindDelta->setValue(qMax(0, cfg.Days(kind)));
    }
    // setChecked sends no clicked signal, so the labels and day boxes are brought in line here.
    for (const RemindRow &row : m_cRemindRows)
        prvRemindRowEnable(row);
    return true;
}

// The reverse of ShowRemindCfg. True with an empty text is possible and means that no kind is
// ticked. An error gives false with the reason in m_cErr.
bool frmCHLContactMgmt::GetRemindCfgXml(QString &sCfgXml, const QString &sContactGUID, const QString &sEmpGUID)
{
    m_cErr.Clear();
    sCfgXml.clear();
    return pelk::guard(m_cErr, false, [&] {
        rules::RemindCfg cfg;
        for (const RemindRow &row : m_cRemindRows) {
            const rules::RemindKind kind = rules::KindOfRemID(row.chkRemind->property("Tag").toString());
            if (kind == rules::RemindKind::None || !row.chkRemind->isChecked())
                continue;
            // Takes over a number that was typed but not yet committed; otherwise value() would
            // return the earlier one.
            row.txtRemindDelta->interpretText();
            cfg.Set(kind, true, row.txtRemindDelta->value());
        }
        sCfgXml = rules::SaveRemindCfg(cfg, sEmpGUID, sContactGUID);
        return true;
    });
}

void frmCHLContactMgmt::pdlCase_SelectionChanged()
{
    QString key;
    // The call may succeed with an empty key, so both are tested.
    cmdOpenCase->setEnabled(pdlCase->GetFocusedDataItemKey(key) && !key.isEmpty());
}

void frmCHLContactMgmt::cmdOpenCase_Click()
{
    QString key;
    // Tested again at the click, since the command needs the key and not just an enabled button.
    if (!pdlCase->GetFocusedDataItemKey(key) || key.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(QStringLiteral("请先从列表中选择一个卷宗。"));
        return;
    }
    const auto opts = options({{"guid", key}, {"readonly", QStringLiteral("0")}});
    prvAct([&] { prvRunCmdShowing(QStringLiteral("case.openbyguid"), opts.get(), QStringLiteral("卷宗打开")); });
}

// Edit, delete and view need a focused log; finding needs no more than one row in the list.
void frmCHLContactMgmt::pdlLog_SelectionChanged()
{
    QString key;
    const bool focused = pdlLog->GetFocusedDataItemKey(key) && !key.isEmpty();
    cmdEditLog->setEnabled(focused);
    cmdDelLog->setEnabled(focused);
    cmdViewLog->setEnabled(focused);
    cmdFindLog->setEnabled(pdlLog->DataCount() > 0);
}

void frmCHLContactMgmt::cmdAddLog_Click()
{
    const QString contact = prvFocusedContact();
    if (contact.isEmpty())
        return;
    // The log is tied to the focused contact and the current user, so LogDataChanged will accept
    // it into the list when the host reports it.
    PcuGeneralItems opts;
    opts.Add(QStringLiteral("enablecustomer"), QStringLiteral("0"));
    opts.Add(QStringLiteral("contact_guid"), contact, {}, QStringLiteral("data"));
    opts.Add(QStringLiteral("emp_guid"), m_sEmpGUID, {}, QStringLiteral("data"));
    prvAct([&] { prvRunCmdShowing(QStringLiteral("con.newlog"), &opts); });
}

// Runs a command on the focused log. The outcome comes back as an event, so the list is not
// changed here.
void frmCHLContactMgmt::prvLogCmd(const QString &sCmdName)
{
    QString key;
    if (!pdlLog->GetFocusedDataItemKey(key) || key.isEmpty())
        return;
    // A deleted log is gone for good: asked first, No preselected.
    if (sCmdName == u"con.deletelog" && !ThisUtils::ShowYesNoMsg(rules::kDeleteLogQuestion, {}, true))
        return;
    const auto opts = options({{"guid", key}});
    prvAct([&] { prvRunCmdShowing(sCmdName, opts.get()); });
}

void frmCHLContactMgmt::LogDataChanged(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml)
{
    if (nDCID != kDCContactLog)
        return;
    switch (eType) {
    case PELK_DCT_DATAADDED:
        // The focused contact is asked for at the time of the event. A log with somebody else's
        // contact, or by another employee, leaves the list alone.
        if (rules::LogConcernsList(sDataItemXml, m_sEmpGUID, prvFocusedContact()))
            pdlLog->AddDataItem(sDataItemXml, true, true);
        return;
    case PELK_DCT_DATAUPDATED:
        if (rules::LogConcernsList(sDataItemXml, m_sEmpGUID, prvFocusedContact()))
            pdlLog->UpdateDataItem(sDataItemXml);
        return;
    case PELK_DCT_DATADELETED:
        if (!sDataID.isEmpty())
            pdlLog->DeleteDataItem(sDataID);
        return;
    default:
        return;
    }
}

// Reads the stored setting again and so discards what was ticked or typed since. It does not put
// back the defaults of the lookup list.
void frmCHLContactMgmt::cmdResetRemindCfg_Click()
{
    const QString contact = prvFocusedContact();
    if (contact.isEmpty() || !m_bRemindRowsReady)
        return;
    QString cfg;
    if (m_cDataHelper->GetContactRemindCfg(contact, m_sEmpGUID, cfg))
        ShowRemindCfg(cfg);
    else
        m_cDataHelper->ShowError();
}

void frmCHLContactMgmt::cmdUpdateRemindCfg_Click()
{
    const QString contact = prvFocusedContact();
    if (contact.isEmpty() || !m_bRemindRowsReady)
        return;
    QString cfg;
    // Read from the rows before anything is stored; an error here leaves the stored setting as it
    // was.
    if (!GetRemindCfgXml(cfg, contact, m_sEmpGUID)) {
        m_cErr.ShowError();
        return;
    }
    // The empty text of a page with nothing ticked is passed on too, so unticking everything takes
    // effect.
    if (!m_cDataHelper->SetContactRemindCfg(contact, m_sEmpGUID, cfg))
        m_cDataHelper->ShowError();
}

void frmCHLContactMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    pclContact->ApplySkin(cSkin);
    pdlLog->ApplySkin(cSkin);
    pdlCase->ApplySkin(cSkin);
}

// Names an icon once with all buttons that share it, so the contact and log buttons for the same
// action look alike.
std::vector<frmMgmtFrame::ButtonIconRow> frmCHLContactMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.add.gif"), {cmdAddContact, cmdAddLog}},
            {QStringLiteral("btn.edit.gif"), {cmdEditContact, cmdEditLog}},
            {QStringLiteral("btn.delete.gif"), {cmdDelContact, cmdDelLog}},
            {QStringLiteral("btn.view.gif"), {cmdViewContact, cmdViewLog}},
            {QStringLiteral("btn.find.gif"), {cmdFindLog, cmdFindContact}}};
}

// Has to name every image that NodeImageIDs and the two direct SetNodeImages calls use.
QStringList frmCHLContactMgmt::TreeIconIDs() const
{
    return {QStringLiteral("img.confolder"), QStringLiteral("img.confolderopen"), QStringLiteral("img.conleaf"),
            QStringLiteral("img.conleafopen")};
}

// A node with children is a folder and one without is a leaf, so the images must be set again
// after groups have been added or deleted. Null is treated as a leaf.
std::pair<QString, QString> frmCHLContactMgmt::NodeImageIDs(const QTreeWidgetItem *cNode) const
{
    if (cNode && cNode->childCount() > 0)
        return {QStringLiteral("img.confolder"), QStringLiteral("img.confolderopen")};
    return {QStringLiteral("img.conleaf"), QStringLiteral("img.conleafopen")};
}

void frmCHLContactMgmt::ReleaseWindowObjects()
{
    // A closed window reads no more of its list.
    ++m_nListLoad;
    // Together with the raised number this stops a whole read that is still in the event queue.
    m_bWholeListPending = false;
    // Cut before the rest of the window goes, so that no event of the host reaches lists that are
    // being taken down.
    for (QMetaObject::Connection &connection : m_cDCConnections)
        QObject::disconnect(connection);
    m_cDCConListener = nullptr;
    m_cDCConLogListener = nullptr;
}

// The result file belongs to this window alone and goes with it; without a search there is no path
// and nothing to delete.
void frmCHLContactMgmt::AfterRelease()
{
    if (!m_sFindResultFile.isEmpty())
        ThisUtils::DeleteFile(m_sFindResultFile);
}
