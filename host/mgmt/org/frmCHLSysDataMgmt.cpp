// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLSysDataMgmt.h"

#include "SysDataMgmtRules.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "IHostComponents.h"

#include "DataChangeListener.h"
#include "IPelkDataCollection.h"
#include "IPelkHost.h"
#include "IPelkModule.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"

#include "ComponentFactory.h"

#include "PelkName.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

namespace {

using phost::mgmt::button;
namespace rules = phost::SysDataMgmtRules;
using phost::internalError;

// The window's layout area and its panes, in pixels.
constexpr QSize kMinArea(360, 240);
// Lower bounds only: prvFitPanes starts from these sizes and widens them where texts or buttons
// need more, while the height of 200 stays as it is.
constexpr QSize kTreePaneMin(100, 200);
constexpr QSize kListPaneMin(360, 200);
constexpr int kTreePaneWidth = 170;
constexpr int kGap = 3;

// Node keys and tags; the frame keeps its image keys in roles of its own.
constexpr int kKeyRole = Qt::UserRole;
// Holds the class name of a node's collection, which cmdOpen_Click hands to OpenDataCollection.
// The root node gets no tag.
constexpr int kTagRole = Qt::UserRole + 1;

const QString kImageFolder = QStringLiteral("img.folder");
const QString kImageFolderOpen = QStringLiteral("img.folderopen");
const QString kImageFolderItem = QStringLiteral("img.folderitem");

// A null node and a node without a key both give an empty string, so callers need no null check of
// their own.
QString nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}
} // namespace

// The controls must exist before prvConnectActions runs, since it connects through their pointers.
// Tree and list are filled later, in InitWindow.
frmCHLSysDataMgmt::frmCHLSysDataMgmt(QWidget *parent)
    : frmMgmtTreeListFrame(QStringLiteral("frmCHLSysDataMgmt"), kMinArea, parent)
{
    setWindowTitle(QStringLiteral("系统数据管理"));
    prvBuildControls();
    prvConnectActions();
}

// The call stands in this destructor, not just in a base one, because virtual calls made from here
// still reach this class's overrides.
frmCHLSysDataMgmt::~frmCHLSysDataMgmt()
{
    FormUnload();
}

// Only stores the key. LoadGroupTree reads it to select the node, so it has to be set before the
// window loads to have that effect.
void frmCHLSysDataMgmt::SetPdListKey(const QString &sKey)
{
    m_sPdListKey = sKey;
}

void frmCHLSysDataMgmt::prvBuildControls()
{
    const QSize itemButton(74, 23);
    cmdOpen = button(QStringLiteral("cmdOpen"), QStringLiteral("打开"), itemButton, picGroup);
    auto *treeLayout = new QVBoxLayout(picGroup);
    treeLayout->setContentsMargins(kGap, kGap, kGap, kGap);
    treeLayout->setSpacing(kGap);
    // The stretch of 1 gives the tree all spare height; the button below keeps its own.
    treeLayout->addWidget(tvGroup, 1);
    treeLayout->addWidget(cmdOpen, 0, Qt::AlignLeft);

    BuildListPane(rules::kRootText, itemButton, kTreePaneWidth);

    // Each call places its second widget right after its first, so the calls have to follow the
    // chain from front to back: list, new, edit, delete, view, tree, open, refresh.
    setTabOrder(pdlList, cmdNew);
    setTabOrder(cmdNew, cmdEdit);
    setTabOrder(cmdEdit, cmdDelete);
    setTabOrder(cmdDelete, cmdView);
    setTabOrder(cmdView, tvGroup);
    setTabOrder(tvGroup, cmdOpen);
    setTabOrder(cmdOpen, cmdRefresh);
}

void frmCHLSysDataMgmt::prvConnectActions()
{
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    // A single click only updates the refresh button; opening takes a double click or cmdOpen.
    // Both handlers drop the signal's arguments and read the tree's current item.
    connect(tvGroup, &QTreeWidget::itemClicked, this, [this] { tvGroup_NodeClick(); });
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] { tvGroup_DblClick(); });
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { prvApplyListSelectionRules(); });
    // A double click "presses" a button, so it obeys the same enabling: edit where allowed, else view.
    connect(pdlList, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        // Without a key there is no row to edit or view.
        if (sKey.isEmpty())
            return;
        if (phost::mgmt::canPress(cmdEdit))
            cmdEdit_Click();
        else
            cmdView_Click();
    });
}

// The cast gives null when the host's listener is of another type, and null is also what
// ReleaseWindowObjects passes to stop following.
void frmCHLSysDataMgmt::TakeHost(IPelkHost *cHostObj)
{
    // The listener of 6000 is the management group's: 6003, 6004 and 6011 arrive on it too.
    FollowDataChanges(qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_MGMT)));
}

void frmCHLSysDataMgmt::InitWindow()
{
    // The panes are fitted once the skin has given its look (AfterFirstSkin, which always follows).
    LoadGroupTree();
    // A failure here throws, and nothing in this method catches it, so it reaches the caller of
    // InitWindow.
    InitList();
}

void frmCHLSysDataMgmt::prvFitPanes()
{
    // The design's panes do not hold the node texts and the four buttons with their Chinese
    // captions: each pane takes the room its texts and buttons need, and the window the room of both.
    // A row needs its indentation, an icon (the skin's, or the style's small one until it gives its
    // own) and its text; the tree's own measure, as the skin left it, when that is more.
    const int icon = tvGroup->iconSize().isValid() ? tvGroup->iconSize().width()
                                                   : tvGroup->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tvGroup);
    // The cast is needed because QTreeView declares sizeHintForColumn protected, while
    // QAbstractItemView has it public; the virtual call still runs the tree's version.
    int treeTexts = static_cast<const QAbstractItemView *>(tvGroup)->sizeHintForColumn(0);
    for (QTreeWidgetItemIterator it(tvGroup); *it; ++it) {
        // The root has depth 1 and a collection node depth 2. With an indentation of 20, an icon
        // of 16 and a text of 60 pixels, a collection node needs 2 * 20 + 16 + 8 + 60 = 124.
        int depth = 1;
        for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        treeTexts = qMax(treeTexts, depth * tvGroup->indentation() + icon + 8 +
                                        tvGroup->fontMetrics().horizontalAdvance((*it)->text(0)));
    }
    // Adds the frame on both sides and the layout margins of picGroup: 124 with a frame of 1
    // becomes 124 + 2 + 6 = 132, which then exceeds the minimum of 100.
    treeTexts += 2 * tvGroup->frameWidth() + 2 * kGap;
    const QSize treePane = kTreePaneMin.expandedTo(
        QSize(qMax(treeTexts, cmdOpen->minimumWidth() + 2 * kGap), kTreePaneMin.height()));
    // One gap before the first button, one after each, and one more at the end. Four buttons of 90
    // give 3 + 4 * 93 + 3 = 378, which widens the pane; four of 74 give 314, and the minimum of
    // 360 holds.
    int itemButtons = kGap;
    for (const QPushButton *b : {cmdNew, cmdEdit, cmdDelete, cmdView})
        itemButtons += b->minimumWidth() + kGap;
    const QSize listPane = kListPaneMin.expandedTo(QSize(itemButtons + kGap, kListPaneMin.height()));
    SetPaneMinimums({treePane, listPane});
    // The splitter is moved only when the tree pane is too narrow; a wider one keeps its place.
    // The list pane gets its present width or its minimum, whichever is more.
    if (splMgmt->sizes().value(0) < treePane.width())
        splMgmt->setSizes({treePane.width(), qMax(splMgmt->sizes().value(1), listPane.width())});
}

void frmCHLSysDataMgmt::AfterFirstSkin()
{
    // The skin's fonts and icons change what the tree's rows need.
    prvFitPanes();
    // Opens the node LoadGroupTree selected. With the root selected cmdOpen_Click returns without
    // opening anything, so a list is shown at once only if SetPdListKey named a collection.
    if (tvGroup->currentItem())
        cmdOpen_Click();
}

void frmCHLSysDataMgmt::LoadGroupTree()
{
    // Clearing first lets the tree be built again without doubling its nodes; it also deletes the
    // old items, so no pointer to one may be kept across this call.
    tvGroup->clear();
    auto *root = new QTreeWidgetItem(tvGroup);
    root->setText(0, rules::kRootText);
    root->setData(0, kKeyRole, rules::kRootKey);
    for (const rules::CollectionNode &entry : rules::CollectionNodes()) {
        auto *node = new QTreeWidgetItem(root);
        node->setText(0, entry.sText);
        node->setData(0, kKeyRole, entry.sKey);
        node->setData(0, kTagRole, entry.sClassName);
    }
    root->setExpanded(true);
    SetAllNodeImages();
    if (m_sPdListKey.isEmpty())
        m_sPdListKey = rules::kRootKey;
    // An unknown key keeps the selection as it is.
    for (QTreeWidgetItemIterator it(tvGroup); *it; ++it) {
        if (pelk::name::sameText(nodeKey(*it), m_sPdListKey)) {
            // Selecting by code emits no itemClicked, so tvGroup_NodeClick does not run here.
            tvGroup->setCurrentItem(*it);
            break;
        }
    }
    // Before the first opening m_sCurKey is empty, so the item buttons take the state for no open
    // list.
    prvApplyListSelectionRules();
}

// Gives the list a provisional column set and its hint text; opening a collection replaces both
// through InitializeDataList and SetEmptyText.
void frmCHLSysDataMgmt::InitList()
{
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
    if (!pdlList->InitializeList(rules::EmptyListColumnDefinition(), QStringLiteral("_guid_")))
        throw internalError(pdlList->GetLastError());
    pdlList->SetBorderStyle(0);
    pdlList->SetEmptyText(rules::EmptyListText());
}

// Refresh is enabled by the kind of node clicked, a collection and not the root, yet it reloads
// the open collection, which may belong to another node.
void frmCHLSysDataMgmt::tvGroup_NodeClick()
{
    cmdRefresh->setEnabled(false);
    if (const QTreeWidgetItem *node = tvGroup->currentItem(); node && node->parent())
        cmdRefresh->setEnabled(true);
}

void frmCHLSysDataMgmt::tvGroup_DblClick()
{
    // For a collection node the parent is the root, so this stores the root's key and makes
    // cmdOpen_Click take its branch that respects the button's enabling. What gets opened still
    // comes from the current item.
    if (const QTreeWidgetItem *node = tvGroup->currentItem(); node && node->parent())
        m_sPdListKey = nodeKey(node->parent());
    cmdOpen_Click();
}

void frmCHLSysDataMgmt::cmdOpen_Click()
{
    // The stored key decides only whether the button's state counts: with a collection's key, as
    // set for loading, the opening goes ahead without asking the button.
    if (m_sPdListKey.isEmpty() || m_sPdListKey == rules::kRootKey) {
        m_sPdListKey.clear();
        if (!phost::mgmt::canPress(cmdOpen))
            return;
    }
    ActShowingError([this] {
        QTreeWidgetItem *node = tvGroup->currentItem();
        // The root groups the lists and has no collection of its own, so choosing it is no error.
        if (!node || !node->parent())
            return;
        const QString key = nodeKey(node);
        const QString className = node->data(0, kTagRole).toString();
        if (!OpenDataCollection(key, className))
            throw internalError(rules::OpenFailedMessage(className));
        // Label and buttons are set before the data is read, so they already match the new
        // collection if prvRefresh throws. The buttons rely on m_sCurKey, which OpenDataCollection
        // has just set.
        phost::mgmt::showPath(lblGroupPath, node);
        prvApplyListSelectionRules();
        prvRefresh();
    });
}

bool frmCHLSysDataMgmt::OpenDataCollection(const QString &sKey, const QString &sClassName)
{
    try {
        auto *host = dynamic_cast<IHostComponents *>(m_cHostObj);
        if (!host)
            return false;
        // Owned from the start, so each early return and each exception below deletes the new
        // object.
        std::unique_ptr<QObject> object(host->GetComponentFactory().Create(sClassName));
        auto *module = qobject_cast<IPelkModule *>(object.get());
        auto *collection = qobject_cast<IPelkDataCollection *>(object.get());
        // The object must offer both interfaces and be of the data-collection module type. A null
        // object ends here too, as qobject_cast passes null through.
        if (!module || !collection || !rules::IsDataCollectionType(module->ModuleType()))
            return false;
        // The collection gets its host before it is asked to set up the list.
        module->SetHostObject(m_cHostObj);
        if (!collection->InitializeDataList(pdlList, QString()))
            collection->RaiseLastError();
        // The hint to choose a list is no text for an opened one, even while it is empty.
        pdlList->SetEmptyText(QString());
        // Every step succeeded: the new collection takes over; the one opened before goes.
        m_cDataCollObj = std::move(object);
        // The move above has deleted the former object, so this plain pointer must be renewed
        // before anything can use it.
        m_cDataColl = collection;
        // DataChange compares reported ids with this one, so it has to change together with the
        // collection.
        m_nDCID = rules::DataChangeIDForKey(sKey);
        m_sCurKey = sKey;
        return true;
    } catch (...) {
        // The original error text is dropped here; cmdOpen_Click shows the general message with
        // the class name instead.
        return false;
    }
}

void frmCHLSysDataMgmt::cmdRefresh_Click()
{
    ActShowingError([this] { prvRefresh(); });
}

void frmCHLSysDataMgmt::prvRefresh()
{
    if (!m_cDataColl)
        return;
    // Taken before the reload, because RefreshUI refills the list; the row is focused again below
    // if its key still exists.
    const QString focused = phost::mgmt::focusedKey(pdlList);
    QString specifier;
    // Only some collections ask for a specifier; for the others it stays empty. An error thrown
    // here ends the refresh before the list is touched.
    if (m_cDataColl->DataSpecifierAvailable())
        prvCollectionCall([&](IPelkDataCollection &c) { return c.DataSpecifierUI(specifier, this); });
    prvCollectionCall([&](IPelkDataCollection &c) { return c.RefreshUI(pdlList, specifier); });
    if (!focused.isEmpty() && pdlList->GetReportRecordByKeyValue(focused))
        pdlList->SelectDataItem(focused);
}

void frmCHLSysDataMgmt::prvCollectionCall(const std::function<bool(IPelkDataCollection &)> &cCall)
{
    if (!m_cDataColl)
        return;
    if (!cCall(*m_cDataColl)) {
        // This may throw with the collection's own error; the lines below cover an error text that
        // is still there when it returns.
        m_cDataColl->RaiseLastError();
        // A collection that answers False without an error has refused without a reason to show.
        const QString error = m_cDataColl->GetLastError();
        if (!error.isEmpty())
            throw internalError(error);
    }
}

// Callers get a key that is never empty. They call it inside ActShowingError, so the exception
// becomes a message and the collection is not called.
QString frmCHLSysDataMgmt::prvFocusedKeyOrFail() const
{
    const QString key = phost::mgmt::focusedKey(pdlList);
    if (key.isEmpty())
        throw internalError(rules::NoRowMessage());
    return key;
}

void frmCHLSysDataMgmt::prvApplyListSelectionRules()
{
    // The rules take the key of the opened list, not of the node selected in the tree, so browsing
    // the tree leaves the item buttons alone.
    const rules::ButtonState state = rules::ListSelectionState(m_sCurKey, phost::mgmt::focusedKey(pdlList));
    cmdNew->setEnabled(state.bNew);
    cmdEdit->setEnabled(state.bEdit);
    cmdDelete->setEnabled(state.bDelete);
    cmdView->setEnabled(state.bView);
}

// Like the other item commands, this does not reload the list; the row appears when the change is
// reported to DataChange.
void frmCHLSysDataMgmt::cmdNew_Click()
{
    if (!phost::mgmt::canPress(cmdNew))
        return;
    ActShowingError([this] { prvCollectionCall([](IPelkDataCollection &c) { return c.AddItemUI(); }); });
}

void frmCHLSysDataMgmt::cmdEdit_Click()
{
    if (!phost::mgmt::canPress(cmdEdit))
        return;
    ActShowingError([this] {
        const QString key = prvFocusedKeyOrFail();
        prvCollectionCall([&](IPelkDataCollection &c) { return c.EditItemUI(key); });
    });
}

void frmCHLSysDataMgmt::cmdView_Click()
{
    // The double-click handler calls this method directly, without a button press, so the enabling
    // has to be checked here.
    if (!phost::mgmt::canPress(cmdView))
        return;
    ActShowingError([this] {
        const QString key = prvFocusedKeyOrFail();
        prvCollectionCall([&](IPelkDataCollection &c) { return c.ViewItemUI(key); });
    });
}

void frmCHLSysDataMgmt::cmdDelete_Click()
{
    if (!phost::mgmt::canPress(cmdDelete))
        return;
    ActShowingError([this] {
        // The key is fixed before the question is shown, so the row asked about is the one deleted
        // even if the focus moves meanwhile.
        const QString key = prvFocusedKeyOrFail();
        if (!ThisUtils::ShowYesNoMsg(rules::DeleteQuestion(), rules::DeleteTitle(), true))
            return;
        prvCollectionCall([&](IPelkDataCollection &c) { return c.DeleteItem(key); });
    });
}

void frmCHLSysDataMgmt::DataChange(qint32 eType, qint32 nDCID, const QString &sDataID)
{
    if (!rules::ChangeConcernsOpenList(nDCID, m_nDCID))
        return;
    ActShowingError([&] {
        prvRefresh();
        // prvRefresh has put the focus back on the former row; an added or updated row then takes
        // it, provided the list contains it. After a deletion there is no row to look for.
        if (eType != PELK_DCT_DATADELETED && !sDataID.isEmpty() && pdlList->GetReportRecordByKeyValue(sDataID))
            pdlList->SelectDataItem(sDataID);
    });
}

std::vector<frmMgmtFrame::ButtonIconRow> frmCHLSysDataMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}}, {QStringLiteral("btn.add.gif"), {cmdNew}},
            {QStringLiteral("btn.edit.gif"), {cmdEdit}},       {QStringLiteral("btn.view.gif"), {cmdView}},
            {QStringLiteral("btn.delete.gif"), {cmdDelete}},   {QStringLiteral("btn.ok.gif"), {cmdOpen}}};
}

QStringList frmCHLSysDataMgmt::TreeIconIDs() const
{
    return {kImageFolder, kImageFolderOpen, kImageFolderItem};
}

std::pair<QString, QString> frmCHLSysDataMgmt::NodeImageIDs(const QTreeWidgetItem *cNode) const
{
    // Only a node with a parent gets the item image; the root and a null node get the folder. Both
    // ids of the pair are the same.
    const QString image = cNode && cNode->parent() ? kImageFolderItem : kImageFolder;
    return {image, image};
}

void frmCHLSysDataMgmt::ReleaseWindowObjects()
{
    // Following stops first, so no change can reach a half-released window. The plain pointer is
    // cleared before the object behind it is deleted.
    FollowDataChanges(nullptr);
    m_cDataColl = nullptr;
    m_cDataCollObj.reset();
}
