// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTplFind.h"

#include "LibFinderParts.h"
#include "LibraryThisUtils.h"
#include "SkinClientUtils.h"
#include "clsTplHelper.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucGroupTree.h"
#include "PucListView.h"

#include "XmlDocument.h"

#include "PelkError.h"
#include "PelkIcons.h"

#include <QtCore/QSet>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Runs the template chooser: a tree of groups on the left decides which templates the list on the
// right shows. Load fills the tree through the template helper, sets up the columns and then lists
// the first node; later a double click, the refresh button or a finished search leads to
// OnRefresh, which asks the helper for the rows of the current node. Search results pass through a
// temp file that gets its own tree node. Choosing copies the focused row into m_selected and sets
// m_inputOK, which the caller reads after the window is hidden and before Unload.
const QString kPrivateTop = QStringLiteral("@02");
const QString kSystemTop = QStringLiteral("@01");
const QString kFindTop = QStringLiteral("@FF");
// Each tree item carries its key, under which m_nodes finds it, and a tag that holds the group's
// GUID and its system flag.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
// Offset of the file type icons among the grid's icon numbers: icon type 3 becomes 65539. SetSkin
// registers icons with this offset and the list's icon update is given the same one, so the two
// must stay equal.
constexpr qint32 kFileTypeIconBase = 65536;

using LibFinderParts::ListColumn;

// The chooser's columns, in order; the captions "作　者" and "备　注" hold U+3000.
const ListColumn kColumns[] = {
    {"_guid_", "", "l", 4, false, false, false, false, false},
    {"tpl_file_guid", "", "l", 4, false, false, false, false, false},
    {"tpl_file_type", "", "l", 4, false, false, false, false, false},
    {"tpl_file_type_icon", "", "l", 22, true, true, false, false, true},
    {"tpl_id", "模板编号", "l", 90, true, true, false, true, true},
    {"tpl_name", "模板名称", "l", 150, true, true, false, true, true},
    {"tpl_version", "版本", "l", 90, true, true, true, true, true},
    {"tpl_author", "作　者", "l", 90, true, true, true, true, true},
    {"tpl_type", "所属类别", "c", 100, false, true, true, true, true},
    {"file_size", "模板大小", "r", 80, true, true, true, true, true},
    {"tpl_release_date", "发布时间", "l", 120, true, true, true, true, true},
    {"tpl_update_date", "更新时间", "l", 120, true, true, true, true, true},
    {"tpl_desc", "简要说明", "l", 150, false, true, true, true, true},
    {"remark", "备　注", "l", 100, false, true, true, true, false},
};

QString columnDefinition()
{
    return LibFinderParts::ColumnDefinition(kColumns);
}

void showError(const QString &sMessage)
{
    EngineUtils::ShowErrorMsg(sMessage);
}

} // namespace

// Builds the widgets and connects them, but loads nothing; data arrives with Load, which needs the
// host set first.
frmTplFind::frmTplFind(QWidget *parent) : QDialog(parent), m_tpl(std::make_unique<clsTplHelper>())
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("frmTplFind"));
    setObjectName(QStringLiteral("frmTplFind"));
    setWindowTitle(QStringLiteral("选择模板"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    splMgmt = new QSplitter(Qt::Horizontal, this);
    splMgmt->setObjectName(QStringLiteral("splMgmt"));
    splMgmt->setChildrenCollapsible(false);
    outer->addWidget(splMgmt);

    picGroup = new QWidget(splMgmt);
    picGroup->setObjectName(QStringLiteral("picGroup"));
    auto *groupLayout = new QVBoxLayout(picGroup);
    groupLayout->setContentsMargins(3, 3, 3, 3);
    groupLayout->setSpacing(3);
    tvGroup = new QTreeWidget(picGroup);
    tvGroup->setObjectName(QStringLiteral("tvGroup"));
    tvGroup->setHeaderHidden(true);
    tvGroup->setColumnCount(1);
    groupLayout->addWidget(tvGroup);
    cmdFind = new QPushButton(QStringLiteral("查找"), picGroup);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(cmdFind);
    findRow->addStretch();
    groupLayout->addLayout(findRow);

    picList = new QWidget(splMgmt);
    picList->setObjectName(QStringLiteral("picList"));
    auto *listLayout = new QVBoxLayout(picList);
    listLayout->setContentsMargins(0, 3, 3, 3);
    listLayout->setSpacing(3);
    picListSub = new QWidget(picList);
    picListSub->setObjectName(QStringLiteral("picListSub"));
    auto *strip = new QHBoxLayout(picListSub);
    strip->setContentsMargins(0, 0, 0, 0);
    Label3 = new QLabel(QStringLiteral("当前显示："), picListSub);
    Label3->setObjectName(QStringLiteral("Label3"));
    lblGroupPath = new QLabel(picListSub);
    lblGroupPath->setObjectName(QStringLiteral("lblGroupPath"));
    // The path names groups others made: text, never markup.
    lblGroupPath->setTextFormat(Qt::PlainText);
    // Ignoring the label's own width keeps a long group path from forcing the pane wider.
    lblGroupPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cmdRefresh = new QPushButton(QStringLiteral("刷新"), picListSub);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    strip->addWidget(Label3);
    strip->addWidget(lblGroupPath, 1);
    strip->addWidget(cmdRefresh);
    listLayout->addWidget(picListSub);
    pdlList = new PucDataList(picList);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    listLayout->addWidget(pdlList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = new QPushButton(QStringLiteral("查看"), picList);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdOK = new QPushButton(QStringLiteral("选择"), picList);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("关闭"), picList);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise; switching that off keeps
    // Enter from pressing one of these three.
    for (QPushButton *button : {cmdView, cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    listLayout->addLayout(buttons);
    // Extra width goes to the list when the window grows; the tree keeps its size.
    splMgmt->setStretchFactor(0, 0);
    splMgmt->setStretchFactor(1, 1);

    // Style icons serve until SetSkin supplies folder icons of its own.
    m_folder = pelk::standardIcon(QStyle::SP_DirClosedIcon);
    m_folderOpen = pelk::standardIcon(QStyle::SP_DirOpenIcon);

    connect(tvGroup, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { OnNodeClick(node); });
    connect(tvGroup, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
        // The selected node shows the open folder.
        if (previous)
            previous->setIcon(0, m_folder);
        if (current)
            current->setIcon(0, m_folderOpen);
    });
    // A single click only updates the refresh button; the templates of a node are loaded on the
    // double click, whose first click has already made the node current.
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *) {
        if (tvGroup->currentItem())
            OnRefresh();
    });
    connect(cmdFind, &QPushButton::clicked, this, &frmTplFind::OnFind);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmTplFind::OnRefresh);
    connect(cmdOK, &QPushButton::clicked, this, &frmTplFind::OnChoose);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTplFind::OnClose);
    connect(cmdView, &QPushButton::clicked, this, &frmTplFind::OnView);
    connect(pdlList, &PucListControl::SelectionChanged, this, &frmTplFind::OnSelectionChanged);
    connect(pdlList, &PucListControl::RowDblClick, this,
            [this](const QString &sKey, const QString &, const QString &) { OnRowDblClick(sKey); });
    // The icon column is derived from the file type, so it is set again whenever a row's data
    // changes.
    connect(pdlList, &PucDataList::DataItemChanged, this, [this](PucListView *, const QString &) {
        pdlList->UpdateDataListIcon(QStringLiteral("tpl_file_type_icon"), QStringLiteral("tpl_file_type"), kFileTypeIconBase);
    });
    resize(546, 321);
}

// Unload can run twice, once by the caller and once here: the registration flag and the file name
// are cleared the first time, so the second run does nothing. The host must still exist if the
// window is registered at this point.
frmTplFind::~frmTplFind()
{
    Unload();
}

// The flag is kept besides the button's visibility because OnRowDblClick uses it to decide between
// choosing and viewing.
void frmTplFind::SetShowOKButton(bool bShowOKButton)
{
    m_showOKButton = bShowOKButton;
    cmdOK->setVisible(bShowOKButton);
}

// Has to run before Load, since InitListColumns passes m_lookup on to the list. The lookup manager
// is optional: if the host does not offer one, or offers an object of another class, m_lookup
// stays null.
void frmTplFind::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    m_tpl->SetHostObj(cIHostObj);
}

// Options that cannot be read leave the window as it was, and the button keeps its caption unless
// a text is given.
void frmTplFind::SetOption(const QString &sOptionXml)
{
    const std::optional<LibFinderParts::FinderOptions> options = LibFinderParts::ReadFinderOptions(sOptionXml);
    if (!options)
        return;
    SetShowOKButton(options->showOKButton);
    if (options->okText)
        cmdOK->setText(*options->okText);
}

// Registers once even if called again. InitPanes stands outside the try block, so a failure to set
// up the columns reaches the caller, while trouble in showing the first node's templates does not
// stop the window from opening.
void frmTplFind::Load()
{
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    m_inputOK = false;
    InitPanes();
    try {
        // Selecting a node in code does not emit itemClicked, so the refresh button is brought up
        // to date by hand.
        OnNodeClick(tvGroup->currentItem());
        if (tvGroup->currentItem())
            OnRefresh();
    } catch (...) {
    }
}

void frmTplFind::Unload()
{
    if (m_registered && m_host) {
        // Cleared before the call, so a nested or repeated Unload does not unregister twice.
        m_registered = false;
        m_host->UnRegisterSkinClient(this);
    }
    // The search result lives as long as the window.
    if (!m_findResultFile.isEmpty()) {
        EngineUtils::DeleteFile(m_findResultFile);
        m_findResultFile.clear();
    }
}

// Returns true even if nothing was chosen, and the string may still hold an earlier choice after
// the window was closed, so InputOK has to be checked first.
bool frmTplFind::GetSelectedTpl(QString &sDataXml) const
{
    sDataXml = m_selected;
    return true;
}

// Closing from the title bar counts as no choice; only OnChoose sets m_inputOK to true.
void frmTplFind::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}

void frmTplFind::InitPanes()
{
    picGroup->setMinimumSize(100, 160);
    picList->setMinimumSize(200, 160);
    setMinimumSize(360, 240);
    splMgmt->setSizes({170, 370});
    LoadGroupTree();
    InitListColumns();
}

// Enters the item in the tree and in m_nodes under the same key; a null parent makes a top-level
// node. Keys must be unique: a second insert under the same key replaces the first in the hash,
// and the earlier item can no longer be found by key.
QTreeWidgetItem *frmTplFind::AddNode(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText)
{
    auto *node = cParent ? new QTreeWidgetItem(cParent) : new QTreeWidgetItem(tvGroup);
    node->setText(0, sText);
    node->setData(0, kKeyRole, sKey);
    // The tag stays empty until group data is taken over, and an empty tag yields an empty group
    // GUID.
    node->setData(0, kTagRole, QString());
    m_nodes.insert(sKey, node);
    return node;
}

QTreeWidgetItem *frmTplFind::Node(const QString &sKey) const
{
    return m_nodes.value(sKey, nullptr);
}

// The old key is read from the item before it is overwritten. Without removing it, m_nodes would
// find the node under both keys.
void frmTplFind::SetNodeKey(QTreeWidgetItem *cNode, const QString &sKey)
{
    m_nodes.remove(cNode->data(0, kKeyRole).toString());
    cNode->setData(0, kKeyRole, sKey);
    m_nodes.insert(sKey, cNode);
}

void frmTplFind::LoadGroupTree()
{
    // Read before clear(), which deletes the items.
    const QString remembered = tvGroup->currentItem() ? tvGroup->currentItem()->data(0, kKeyRole).toString() : QString();
    // Loading may have replaced these keys with others, so each reload starts again from the
    // placeholders that the two top nodes are created with.
    m_privateKey = kPrivateTop;
    m_systemKey = kSystemTop;
    m_findKey = kFindTop;
    tvGroup->clear();
    // Must follow the tree's clear(), because the hash would otherwise keep pointers to deleted
    // items.
    m_nodes.clear();
    AddNode(nullptr, kPrivateTop, QStringLiteral("我的模板"));
    AddNode(nullptr, kSystemTop, QStringLiteral("系统模板"));
    QString sys;
    QString own;
    // After a failed fetch both strings are empty, and the window still opens with its two top
    // nodes.
    if (!m_tpl->GetSystemAndPrivateTplGroupData(sys, own))
        showError(m_tpl->GetLastError());
    if (!LoadGroupNodes(sys, m_systemKey))
        showError(m_err.GetErrorMsg());
    if (!LoadGroupNodes(own, m_privateKey))
        showError(m_err.GetErrorMsg());
    // AddNode sets no icon, so all nodes get theirs here; the selection below then switches the
    // current one to the open folder.
    ApplyFolderIcons();
    tvGroup->expandAll();
    QTreeWidgetItem *select = remembered.isEmpty() ? nullptr : Node(remembered);
    // The remembered group may be gone, and the search node is not rebuilt here, so the selection
    // falls back to the private tree's top node.
    if (!select)
        select = tvGroup->topLevelItem(0);
    tvGroup->setCurrentItem(select);
    OnSelectionChanged();
}

// Lets PucGroupTree place the rows through callbacks, so that every node it adds or renames goes
// through AddNode and SetNodeKey and m_nodes stays in step with the tree. The top key is passed by
// reference and may come back changed.
bool frmTplFind::LoadGroupNodes(const QString &sGroupDataXml, QString &sTopKey)
{
    PucGroupTree::NodeCalls calls;
    calls.cFind = [this](const QString &sKey) { return Node(sKey); };
    calls.cAdd = [this](QTreeWidgetItem *cParent, const QString &sKey, const QString &sText) {
        return AddNode(cParent, sKey, sText);
    };
    calls.cSetKey = [this](QTreeWidgetItem *cNode, const QString &sKey) { SetNodeKey(cNode, sKey); };
    calls.cTake = [](QTreeWidgetItem *cNode, const PucGroupTree::GroupRow &cRow, bool) {
        cNode->setData(0, kTagRole, MakeGroupTag(cRow.sGUID, cRow.bSystem));
    };
    // A row that cannot be placed is reported; the others are placed all the same.
    return PucGroupTree::AddGroupNodes(sGroupDataXml, sTopKey, calls, PucGroupTree::BadRow::Skip, m_err);
}

// Joins GUID and flag with a carriage return: "G1" of a system group becomes "G1", CR, "1".
QString frmTplFind::MakeGroupTag(const QString &sGUID, bool bSystem)
{
    return sGUID + QChar(13) + (bSystem ? u'1' : u'0');
}

// Takes what stands before the carriage return, so "G1", CR, "1" gives "G1" again; a tag without
// the separator gives an empty string.
QString frmTplFind::GetGroupGUIDFromTag(const QString &sTag)
{
    const qsizetype cr = sTag.indexOf(QChar(13));
    return cr < 0 ? QString() : sTag.left(cr);
}

// The list is keyed by "_guid_", so the focused key is the value that OnView sends as the
// template's "guid". A failure throws out of Load.
void frmTplFind::InitListColumns()
{
    pdlList->SetLookupDataMgr(m_lookup);
    if (!pdlList->InitializeList(columnDefinition(), QStringLiteral("_guid_")))
        pdlList->RaiseLastError();
    pdlList->SetBorderStyle(0);
    pdlList->LoadColumnConstraints(QStringLiteral("tpl_type"), QStringLiteral("s_s_doc_type"), QStringLiteral("_type_"),
                                   QStringLiteral("_name_"));
}

// The file name is picked once and reused, so a new search overwrites the last result and a window
// leaves at most one file to delete. Throws if there is no temp folder.
void frmTplFind::EnsureFindResultNode()
{
    if (m_findResultFile.isEmpty()) {
        QString temp;
        if (m_host)
            m_host->QueryData(QStringLiteral("@tempfolder"), temp);
        temp = EngineUtils::NormalizeFolderPath(temp);
        if (temp.isEmpty())
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("没有可用的临时文件夹。"));
        // The name is appended without a separator and relies on the normalized folder ending in
        // one. The file has to lie directly in the temp folder, or GetTplDataList_FindResult
        // refuses to read it.
        m_findResultFile = temp + EngineUtils::GenerateGUID() + QStringLiteral(".tmp");
    }
    if (!Node(m_findKey)) {
        QTreeWidgetItem *node = AddNode(nullptr, m_findKey, QStringLiteral("最近搜索结果"));
        node->setIcon(0, m_folder);
    }
}

// Items keep the icon they were given, so a change of m_folder or m_folderOpen shows only after
// this walk over the whole tree.
void frmTplFind::ApplyFolderIcons()
{
    QTreeWidgetItemIterator it(tvGroup);
    while (*it) {
        (*it)->setIcon(0, *it == tvGroup->currentItem() ? m_folderOpen : m_folder);
        ++it;
    }
}

// Walks from the node up to its root and prepends each text, so B below A below "系统模板" gives
// "系统模板\A\B".
QString frmTplFind::NodePath(const QTreeWidgetItem *cNode) const
{
    QStringList parts;
    for (const QTreeWidgetItem *n = cNode; n; n = n->parent())
        parts.prepend(n->text(0));
    return parts.join(u'\\');
}

// Refresh is disabled only for the search node, and only while its file is missing; group nodes
// can always be queried again.
void frmTplFind::OnNodeClick(QTreeWidgetItem *cNode)
{
    if (!cNode)
        return;
    const bool findNode = cNode->data(0, kKeyRole).toString() == m_findKey;
    cmdRefresh->setEnabled(!findNode || (!m_findResultFile.isEmpty() && EngineUtils::FileExists(m_findResultFile)));
}

// The node's key decides the source: the saved file for the search node, the database for the
// others. On each way out with a current node, the path label names that node and the list holds
// its rows or none.
void frmTplFind::OnRefresh()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!node)
        return;
    try {
        QString list;
        bool ok = false;
        if (node->data(0, kKeyRole).toString() != m_findKey)
            ok = m_tpl->GetTplDataList(list, GetGroupGUIDFromTag(node->data(0, kTagRole).toString()));
        else
            ok = m_tpl->GetTplDataList_FindResult(m_findResultFile, list);
        if (!ok)
            m_tpl->RaiseLastError();
        lblGroupPath->setText(NodePath(node));
        if (!pdlList->LoadWellFormatData(list)) {
            // The message is fetched first, because emptying the list is another load and could
            // replace it.
            const QString why = pdlList->GetLastError();
            pdlList->LoadWellFormatData(QString());
            showError(why);
        }
    } catch (...) {
        // No rows of another node may stay to be chosen.
        lblGroupPath->setText(NodePath(node));
        pdlList->LoadWellFormatData(QString());
        showError(pelk::Error::current().description());
    }
}

// Runs the search, saves the answer and then shows it like any other node. An empty answer changes
// nothing, so an earlier result stays available.
void frmTplFind::OnFind()
{
    if (!cmdFind->isVisible() || !cmdFind->isEnabled())
        return;
    try {
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        QVariant answer;
        if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("tpl.finditems")), &answer, this))
            m_host->RaiseLastError();
        const QString text = answer.toString();
        if (text.isEmpty())
            return;
        // Must come before the save, as it sets m_findResultFile.
        EnsureFindResultNode();
        PcuDataset dataset;
        if (!dataset.Parse(text, QStringLiteral("//data")) || !dataset.SaveToFile(m_findResultFile))
            dataset.RaiseLastError();
    } catch (...) {
        const QString why = pelk::Error::current().description();
        // An error without a description ends the search silently.
        if (!why.isEmpty())
            showError(why);
        return;
    }
    if (QTreeWidgetItem *node = Node(m_findKey)) {
        // Setting the current item emits no click, so the button state and the list are updated
        // explicitly.
        tvGroup->setCurrentItem(node);
        OnNodeClick(node);
        OnRefresh();
    }
}

void frmTplFind::OnChoose()
{
    // A double click on a row gets here without the button, so its state is checked again.
    if (!cmdOK->isEnabled())
        return;
    // Cleared first, so an attempt without a focused row leaves no earlier choice behind.
    m_selected.clear();
    QString key;
    QString row;
    pdlList->GetFocusedDataItemKey(key, &row);
    if (key.isEmpty()) {
        showError(QStringLiteral("您还没有选择任何模板。"));
        return;
    }
    m_selected = row;
    m_inputOK = true;
    accept();
}

void frmTplFind::OnClose()
{
    m_inputOK = false;
    reject();
}

// Opens the focused template through the host and leaves the chooser open; without a key or a host
// it does nothing.
void frmTplFind::OnView()
{
    if (!cmdView->isEnabled() || !cmdView->isVisible())
        return;
    QString key;
    pdlList->GetFocusedDataItemKey(key);
    if (key.isEmpty() || !m_host)
        return;
    PcuGeneralItems items;
    items.Add(QStringLiteral("guid"), key);
    if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("tpl.viewfile"), &items), nullptr, this))
        showError(m_host->GetLastError());
}

// Choosing and viewing both need a focused row, so both buttons follow its key. LoadGroupTree
// calls this as well to set their first state.
void frmTplFind::OnSelectionChanged()
{
    QString key;
    pdlList->GetFocusedDataItemKey(key);
    cmdOK->setEnabled(!key.isEmpty());
    cmdView->setEnabled(!key.isEmpty());
}

void frmTplFind::OnRowDblClick(const QString &sKeyValue)
{
    if (sKeyValue.isEmpty())
        return;
    if (m_showOKButton)
        OnChoose();
    else
        OnView();
}

// Can be called again for a new skin. Without a lookup manager the file type icons are left out,
// but the buttons and folders are still updated.
void frmTplFind::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pdlList->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdRefresh, "btn.refresh.gif"}, {cmdFind, "btn.find.gif"}});
    PucListView *grid = pdlList->DataListControl();
    if (grid) {
        // Icons of the previous skin go first, or types the new skin lacks would keep the old
        // picture.
        grid->RemoveAllIcons();
        grid->SetIconMaskColor(cINewSkin->SmallIconMaskColor());
        QString types;
        if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), types, QStringLiteral("_type_"), true, true)) {
            PcuDataset dataset;
            dataset.AddData(QStringLiteral("D"), types);
            QSet<qint32> added;
            const qint32 count = dataset.GetDataRowCount(QStringLiteral("D"));
            // The dataset counts its rows from 1, so the last index equals the count.
            for (qint32 i = 1; i <= count; ++i) {
                const PcuGeneralItemsPtr row = dataset.GetDataRowColItems(QStringLiteral("D"), i);
                if (!row)
                    continue;
                const qint32 id = kFileTypeIconBase + EngineUtils::StrToLong(row->GetItemValueByName(QStringLiteral("icon_type")), 0);
                // Several file types may share an icon type, and the first usable icon wins. A
                // null icon is not recorded, so a later row with the same number can still supply
                // one.
                if (added.contains(id))
                    continue;
                const QIcon icon = cINewSkin->GetSmallIcon(QStringLiteral("file.") + row->GetItemValueByName(QStringLiteral("icon_code")));
                if (!icon.isNull()) {
                    grid->SetIcon(id, icon);
                    added.insert(id);
                }
            }
        }
    }
    const QIcon folder = cINewSkin->GetSmallIcon(QStringLiteral("img.folder"));
    const QIcon folderOpen = cINewSkin->GetSmallIcon(QStringLiteral("img.folderopen"));
    // A skin without a folder icon leaves the current one in use.
    if (!folder.isNull())
        m_folder = folder;
    if (!folderOpen.isNull())
        m_folderOpen = folderOpen;
    ApplyFolderIcons();
}
