// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLCaseMgmt.h"

#include "CaseMgmtRules.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "clsCHLCaseHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucCaseList.h"
#include "PucDateInput.h"

#include "XmlDocument.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

using phost::mgmt::button;
using phost::mgmt::label;
namespace rules = phost::CaseMgmtRules;
using phost::internalError;

// The window's layout area and its panes, in pixels.
constexpr QSize kMinArea(500, 400);
constexpr QSize kTreePaneMin(150, 200);
constexpr QSize kListPaneMin(400, 200);
// Margins and the space between buttons.
constexpr int kGap = 3;

// Both roles sit on column 0 of a tree item. The key identifies the node when BuildCaseTree
// restores the selection and DataChanged looks for the shown node; the tag carries the raw value
// behind the node, a case type's text or a category's GUID, and is empty on the fixed nodes.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// Takes null so that callers can pass currentItem() of a tree without a current node and get an
// empty key back.
QString nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString nodeTag(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kTagRole).toString() : QString();
}

// The rows of a lookup list's data XML as column maps, header rows left out.
QList<PcuGeneralItems *> lookupRows(const QString &sDataXml, std::vector<std::unique_ptr<PcuGeneralItems>> &cOwner)
{
    // The returned pointers are borrowed: cOwner holds the objects, so it must outlive every use
    // of the list. Later growth of cOwner moves the unique_ptrs, not the objects they point to, so
    // rows handed out earlier stay valid.
    QList<PcuGeneralItems *> rows;
    pelk::xml::Document doc;
    // Empty or unreadable XML yields no rows and no error, so a missing lookup list just leaves
    // its branch of the tree out.
    if (sDataXml.isEmpty() || !doc.loadXml(sDataXml))
        return rows;
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row"))) {
        // The test is for the exact text "0": a row with index "0" is dropped, one with index "1"
        // becomes a column map.
        if (row.attribute(QStringLiteral("index")) == u"0")
            continue;
        auto items = std::make_unique<PcuGeneralItems>();
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col")))
            items->Add(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")));
        // The pointer has to be taken before the move below, which leaves items null.
        rows.append(items.get());
        cOwner.push_back(std::move(items));
    }
    return rows;
}

} // namespace

frmCHLCaseMgmt::frmCHLCaseMgmt(QWidget *parent)
    : frmMgmtFrame(QStringLiteral("frmCHLCaseMgmt"), kMinArea, parent),
      m_cDataHelper(std::make_unique<clsCHLCaseHelper>()), m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setWindowTitle(QStringLiteral("卷宗管理"));
    // Controls come first because prvConnectActions dereferences the buttons, the tree and the
    // list.
    prvBuildControls();
    prvConnectActions();
}

frmCHLCaseMgmt::~frmCHLCaseMgmt()
{
    // Called here and not left to the base destructor: by then virtual calls no longer reach this
    // class's overrides, and members such as m_cDataHelper and m_sFindResultFile are already
    // destroyed.
    FormUnload();
}

void frmCHLCaseMgmt::prvBuildControls()
{
    // tvGroup and picGroup are inherited, so the base constructor must have created them before
    // this runs.
    tvGroup->setObjectName(QStringLiteral("tvGroup"));
    cmdGroupOpt = button(QStringLiteral("cmdGroupOpt"), QStringLiteral("读取当前组"), picGroup);
    cmdFind = button(QStringLiteral("cmdFind"), QStringLiteral("查找"), picGroup);
    auto *treeLayout = new QVBoxLayout(picGroup);
    treeLayout->setContentsMargins(kGap, kGap, kGap, kGap);
    treeLayout->setSpacing(kGap);
    treeLayout->addWidget(tvGroup, 1);
    auto *treeButtons = new QHBoxLayout;
    treeButtons->setSpacing(kGap);
    treeButtons->addWidget(cmdGroupOpt);
    treeButtons->addStretch(1);
    treeButtons->addWidget(cmdFind);
    treeLayout->addLayout(treeButtons);

    picList = AddPane(QStringLiteral("picList"));
    picListSub = new QWidget(picList);
    picListSub->setObjectName(QStringLiteral("picListSub"));
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("收案日期："), picListSub);
    dtpFrom = new PucDateInput(picListSub);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("～"), picListSub);
    Label2->setAlignment(Qt::AlignCenter);
    dtpTo = new PucDateInput(picListSub);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    icCaseStatus = new QComboBox(picListSub);
    icCaseStatus->setObjectName(QStringLiteral("icCaseStatus"));
    // Together with the size policy below, this bases the box's width on about four characters
    // instead of its longest entry, so loading other status texts does not shift the strip.
    icCaseStatus->setMinimumContentsLength(4);
    icCaseStatus->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdRefresh = button(QStringLiteral("cmdRefresh"), QStringLiteral("刷新"), picListSub);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("当前显示："), picListSub);
    lblGroupPath = label(QStringLiteral("lblGroupPath"), QString(), picListSub);
    // An explicit minimum replaces the label's own minimum hint, which grows with the text;
    // without it a long group path would force the whole pane wider.
    lblGroupPath->setMinimumWidth(1);
    auto *strip = new QGridLayout(picListSub);
    strip->setContentsMargins(kGap, kGap, kGap, 0);
    strip->setHorizontalSpacing(kGap);
    strip->setVerticalSpacing(kGap);
    strip->addWidget(Label1, 0, 0);
    strip->addWidget(dtpFrom, 0, 1);
    strip->addWidget(Label2, 0, 2);
    strip->addWidget(dtpTo, 0, 3);
    strip->addWidget(icCaseStatus, 0, 4);
    strip->addWidget(cmdRefresh, 0, 5);
    strip->addWidget(Label3, 1, 0);
    // The path runs across columns 1 to 5, under the date fields, the status box and the refresh
    // button.
    strip->addWidget(lblGroupPath, 1, 1, 1, 5);
    // Column 4 holds the status box, which therefore takes up the spare width while the date
    // fields keep theirs.
    strip->setColumnStretch(4, 1);

    pdlList = new PucCaseList(picList);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    cmdCaseShare = button(QStringLiteral("cmdCaseShare"), QStringLiteral("共享"), picList);
    cmdNew = button(QStringLiteral("cmdNew"), QStringLiteral("新建"), picList);
    cmdOpen = button(QStringLiteral("cmdOpen"), QStringLiteral("打开"), picList);
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("删除"), picList);
    auto *listLayout = new QVBoxLayout(picList);
    listLayout->setContentsMargins(0, 0, kGap, kGap);
    listLayout->setSpacing(kGap);
    listLayout->addWidget(picListSub);
    listLayout->addWidget(pdlList, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->setSpacing(kGap);
    listButtons->addStretch(1);
    for (QPushButton *b : {cmdCaseShare, cmdNew, cmdOpen, cmdDelete})
        listButtons->addWidget(b);
    listLayout->addLayout(listButtons);

    // The sizes are listed in splitter order, tree pane first. The stretch factors below follow
    // the same order: index 0 is the tree and gets no share of extra width, index 1 is the list
    // and takes it.
    SetPaneMinimums({kTreePaneMin, kListPaneMin});
    splMgmt->setStretchFactor(0, 0);
    splMgmt->setStretchFactor(1, 1);
}

void frmCHLCaseMgmt::prvConnectActions()
{
    // One action serves the refresh button, the group button and a double click in the tree. It
    // loads the tree's current node, and prvAct keeps a failed load from leaving the slot as an
    // exception.
    const auto loadAction = [this] { prvAct([this] { prvLoadSelectedNode(); }); };
    connect(cmdRefresh, &QPushButton::clicked, this, loadAction);
    connect(cmdGroupOpt, &QPushButton::clicked, this, loadAction);
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, loadAction);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdCaseShare, &QPushButton::clicked, this, [this] { cmdCaseShare_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(pdlList, &PucCaseList::SelectionChanged, this, [this] { pdlList_SelectionChanged(); });
    // A double click "presses" the open button, so it obeys the same enabling.
    connect(pdlList, &PucCaseList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        // A row without a key has no case to open, so its double click is dropped silently instead
        // of raising the "select a case first" message.
        if (!sKey.isEmpty())
            cmdOpen_Click();
    });
}

void frmCHLCaseMgmt::TakeHost(IPelkHost *cHostObj)
{
    // cHostObj must not be null, since it is dereferenced straight away. The employee GUID is kept
    // for the permission check in cmdDelete_Click.
    m_cDataHelper->SetHostObj(cHostObj);
    m_sEmpGUID = cHostObj->GetCurrentEmpGUID();
    // qobject_cast gives null when the host's object is not a DataChangeListener, and
    // FollowDataChanges then gets the same null that ReleaseWindowObjects passes to stop
    // following.
    FollowDataChanges(qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_CASE)));
}

void frmCHLCaseMgmt::InitWindow()
{
    // The order matters: BuildCaseTree ends by loading the list, and that load reads the status
    // box and both dates and fills pdlList. They must all be set up before it.
    prvLoadStatusBox();
    // Without a host the history is an empty string, and ReadHistoryRow still has to supply a
    // range from it and today's date.
    const QString history = m_cHostObj ? m_cHostObj->GetRegisteredHistoryData(rules::kHistoryKey) : QString();
    const rules::DateRange range = rules::ReadHistoryRow(history, QDate::currentDate());
    dtpFrom->SetDate(range.dtFrom);
    dtpTo->SetDate(range.dtTo);
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
    BuildCaseTree();
}

void frmCHLCaseMgmt::prvLoadStatusBox()
{
    icCaseStatus->clear();
    QString statuses;
    // The conditions run left to right, so LoadXml sees the text only after a successful lookup.
    // If any of them fails, the box is left with just the unspecified entry added below.
    if (m_cLookupDataMgr && m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_s_case_status"), statuses) &&
        m_cDataCtrlHelper->LoadXml(statuses)) {
        m_cDataCtrlHelper->ImageCombo_LoadData(icCaseStatus, QStringLiteral("_type_"), QStringLiteral("_desc_"), {},
                                               QStringLiteral("tag"));
    }
    // Inserted after the load so that it comes first, ahead of whatever statuses were read.
    icCaseStatus->insertItem(0, QStringLiteral("（未指定）"));
    m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icCaseStatus, QString());
    // Makes the unspecified entry current whatever the ID search above matched, so the window
    // starts without a chosen status.
    icCaseStatus->setCurrentIndex(0);
}

void frmCHLCaseMgmt::BuildCaseTree()
{
    // Read before clear(), which deletes the items; the key is text and survives, a pointer to the
    // node would not.
    const QString selectedKey = nodeKey(tvGroup->currentItem());
    tvGroup->clear();
    // A null parent makes a top-level node. Caption, key and tag are stored before NodeImageIDs is
    // asked, so the images can be chosen from the finished node.
    const auto addNode = [this](QTreeWidgetItem *parent, const QString &key, const QString &caption,
                                const QString &tag = {}) {
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvGroup);
        node->setText(0, caption);
        node->setData(0, kKeyRole, key);
        node->setData(0, kTagRole, tag);
        const auto [image, selected] = NodeImageIDs(node);
        SetNodeImages(node, image, selected);
        return node;
    };
    // The fixed part of the tree, present even when no lookup data can be read. The assisted
    // branch is the one left collapsed.
    QTreeWidgetItem *mine = addNode(nullptr, rules::kMyCases, QStringLiteral("我的卷宗"));
    QTreeWidgetItem *led = addNode(mine, rules::kLedCases, QStringLiteral("主办卷宗"));
    QTreeWidgetItem *assisted = addNode(mine, rules::kAssistedCases, QStringLiteral("协办卷宗"));
    QTreeWidgetItem *other = addNode(nullptr, rules::kOtherCases, QStringLiteral("可访问卷宗"));
    mine->setExpanded(true);
    led->setExpanded(true);
    other->setExpanded(true);

    // Shared by both lookupRows calls below, so the type rows and the category rows live until the
    // tree is built.
    std::vector<std::unique_ptr<PcuGeneralItems>> owner;
    QString types;
    // A failed lookup may have left text behind; clearing it makes sure lookupRows returns nothing
    // for it.
    if (!m_cLookupDataMgr || !m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_s_case_type"), types))
        types.clear();
    QList<QTreeWidgetItem *> typeNodes;
    for (PcuGeneralItems *row : lookupRows(types, owner)) {
        const QString type = row->GetItemValueByName(QStringLiteral("_type_"));
        const qint32 n = rules::CaseTypeNumber(type);
        // Each type appears once under each of the three scopes. The scope's key goes into the
        // node's key to tell the copies apart, and the raw type text becomes the tag that
        // CategoryFitsType reads further down.
        for (QTreeWidgetItem *scope : {led, assisted, other})
            typeNodes.append(addNode(scope, rules::TypeNodeKey(n, nodeKey(scope)),
                                     row->GetItemValueByName(QStringLiteral("_name_")), type));
    }
    // The type nodes in tree order: all of led's, then assisted's, then other's.
    std::stable_sort(typeNodes.begin(), typeNodes.end(), [&](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        const QList<QTreeWidgetItem *> scopes{led, assisted, other};
        return scopes.indexOf(a->parent()) < scopes.indexOf(b->parent());
    });
    QString categories;
    if (m_cLookupDataMgr && m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_l_case_category"), categories)) {
        for (PcuGeneralItems *row : lookupRows(categories, owner)) {
            // A row with a parent GUID is a subcategory; the tree shows top-level categories and
            // nothing deeper.
            if (!row->GetItemValueByName(QStringLiteral("_pguid_")).isEmpty())
                continue;
            const QString flag = row->GetItemValueByName(QStringLiteral("case_type_flag"));
            // A category is repeated under every type node it fits, so one that fits a single type
            // gets three nodes, one per scope. Its GUID becomes the tag, which prvLoadNode passes
            // on to RequestForNode.
            for (QTreeWidgetItem *typeNode : std::as_const(typeNodes)) {
                if (!rules::CategoryFitsType(flag, nodeTag(typeNode)))
                    continue;
                addNode(typeNode,
                        rules::CategoryNodeKey(row->GetItemValueByName(QStringLiteral("index_str")), nodeKey(typeNode)),
                        row->GetItemValueByName(QStringLiteral("_name_")),
                        row->GetItemValueByName(QStringLiteral("_guid_")));
            }
        }
    }

    QTreeWidgetItem *select = nullptr;
    // With no remembered key, as on the first build, the loop ends at once and the led node is
    // chosen below. The same fallback applies when the remembered node was not rebuilt, as with
    // the search result, which this method does not recreate.
    for (QTreeWidgetItemIterator it(tvGroup); *it && !selectedKey.isEmpty(); ++it) {
        if (nodeKey(*it) == selectedKey) {
            select = *it;
            break;
        }
    }
    tvGroup->setCurrentItem(select ? select : led);
    // Setting the current item triggers no load in this window, so it is asked for here. It does
    // not go through prvAct, so a failure leaves this method as an exception for the caller.
    prvLoadSelectedNode();
}

void frmCHLCaseMgmt::prvLoadSelectedNode()
{
    prvLoadNode(tvGroup->currentItem());
}

void frmCHLCaseMgmt::prvLoadNode(QTreeWidgetItem *cNode)
{
    if (!cNode)
        return;
    QString data;
    const QString key = nodeKey(cNode);
    // The search result is read back from the temp file, so the date range and the status filter
    // have no effect on it.
    if (key == rules::kFindResult) {
        if (!m_cDataHelper->GetCaseDataList_FindResult(m_sFindResultFile, data))
            m_cDataHelper->RaiseLastError();
    } else {
        QList<rules::NodeInfo> path;
        // Walks from the node up to its root and prepends, so the path starts at the root. A
        // category under the led branch gives four entries: my cases, led cases, type, category.
        for (const QTreeWidgetItem *node = cNode; node; node = node->parent())
            path.prepend({nodeKey(node), nodeTag(node)});
        const rules::CaseListRequest request = rules::RequestForNode(path);
        if (!m_cDataHelper->GetCaseDataList(data, request.bMyCase, request.bInvolveCase, request.bOtherCase,
                                            request.nCaseType, prvSelectedStatus(), dtpFrom->Date(), dtpTo->Date(),
                                            request.sCategoryGUID))
            m_cDataHelper->RaiseLastError();
    }
    QString focused;
    // Has to be read before the load replaces the rows; it is handed to LoadWellFormatData along
    // with the new data so that the focus can return to the same case.
    if (!data.isEmpty())
        focused = prvFocusedKey();
    phost::mgmt::showPath(lblGroupPath, cNode);
    // The key is stored, not the item, because a rebuild deletes all items while the key can be
    // looked up again; DataChanged does exactly that.
    m_sShownNodeKey = key;
    if (!pdlList->LoadWellFormatData(data, focused))
        throw internalError(pdlList->GetLastError());
}

qint32 frmCHLCaseMgmt::prvSelectedStatus()
{
    QString id;
    // The index is tested first, so the ID is not asked for without a current entry. No entry and
    // no ID both come out as 0.
    if (icCaseStatus->currentIndex() < 0 || !m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icCaseStatus, id))
        return 0;
    return ThisUtils::StrToLong(id, 0);
}

void frmCHLCaseMgmt::EnsureSearchResultNode()
{
    // The name is made once per window and reused, so each new search overwrites the last one's
    // file and AfterRelease has a single file to delete. The GUID keeps two windows from writing
    // to the same file.
    if (m_sFindResultFile.isEmpty()) {
        QString folder;
        if (m_cHostObj)
            m_cHostObj->QueryData(QStringLiteral("@tempfolder"), folder);
        if (folder.isEmpty())
            throw internalError(QStringLiteral("没有可用的临时文件夹。"));
        m_sFindResultFile = QDir(folder).filePath(phost::mduPELK::GenerateGUID(0) + QStringLiteral(".tmp"));
    }
    // Looking at the top level is enough, as the node is created nowhere else. An existing node is
    // reused, so repeated searches do not add more of them.
    for (int i = 0; i < tvGroup->topLevelItemCount(); ++i) {
        if (nodeKey(tvGroup->topLevelItem(i)) == rules::kFindResult)
            return;
    }
    auto *node = new QTreeWidgetItem(tvGroup);
    node->setText(0, QStringLiteral("最近搜索结果"));
    node->setData(0, kKeyRole, rules::kFindResult);
    SetNodeImages(node, QStringLiteral("img.casefolder"), QStringLiteral("img.casefolderopen"));
}

QString frmCHLCaseMgmt::prvFocusedKey(QString *sRowXml) const
{
    return phost::mgmt::focusedKey(pdlList, sRowXml);
}

void frmCHLCaseMgmt::prvRunCmd(const QString &sCmdName, const QString &sOption, const QString &sValue,
                               QString *sResultXml)
{
    // options and result live on this stack frame, and the host gets plain pointers to them, so
    // they may be used only until RunHostCmd returns. A command without an option name gets a null
    // pointer, not an empty option set.
    PcuGeneralItems options;
    if (!sOption.isEmpty())
        options.Add(sOption, sValue);
    QVariant result;
    RunHostCmd(sCmdName, sOption.isEmpty() ? nullptr : &options, &result, this);
    if (sResultXml)
        *sResultXml = result.toString();
}

void frmCHLCaseMgmt::prvAct(const std::function<void()> &cAction)
{
    // Qt does not support exceptions passing out of a slot, so every type is caught here. SetError
    // runs inside the handler, while the exception is still current.
    try {
        cAction();
    } catch (...) {
        m_cErr.SetError();
        phost::ThisUtils::ShowErrorMsg(m_cErr.GetErrorMsg(), phost::mduPELK::GetProductName());
    }
}


void frmCHLCaseMgmt::cmdFind_Click()
{
    if (!phost::mgmt::canPress(cmdFind))
        return;
    prvAct([this] {
        QString result;
        prvRunCmd(QStringLiteral("case.finditems"), {}, {}, &result);
        // No result text means there is nothing to show: the tree, the list and the previous
        // search result stay as they are.
        if (result.isEmpty())
            return;
        // Must come before the save, because it is what fills m_sFindResultFile.
        EnsureSearchResultNode();
        PcuDataset dataset;
        if (!dataset.Parse(result, QStringLiteral("//data")) || !dataset.SaveToFile(m_sFindResultFile))
            dataset.RaiseLastError();
        // Moves the selection to the result node first, as prvLoadSelectedNode reads whichever
        // node is current.
        for (int i = 0; i < tvGroup->topLevelItemCount(); ++i) {
            if (nodeKey(tvGroup->topLevelItem(i)) == rules::kFindResult)
                tvGroup->setCurrentItem(tvGroup->topLevelItem(i));
        }
        prvLoadSelectedNode();
    });
}

void frmCHLCaseMgmt::cmdCaseShare_Click()
{
    prvAct([this] {
        const QString key = prvFocusedKey();
        // The exception is caught by prvAct, so the text reaches the user as a message box and no
        // command is sent.
        if (key.isEmpty())
            throw internalError(QStringLiteral("请先从列表中选择要共享的卷宗。"));
        prvRunCmd(QStringLiteral("access.setcase"), QStringLiteral("caseguid"), key);
    });
}

void frmCHLCaseMgmt::cmdNew_Click()
{
    if (!phost::mgmt::canPress(cmdNew))
        return;
    prvAct([this] { prvRunCmd(QStringLiteral("case.new")); });
}

void frmCHLCaseMgmt::cmdOpen_Click()
{
    // Needed because a double click in the list calls this method directly, bypassing the button's
    // own disabled state.
    if (!phost::mgmt::canPress(cmdOpen))
        return;
    prvAct([this] {
        const QString key = prvFocusedKey();
        if (key.isEmpty())
            throw internalError(QStringLiteral("请先从列表中选择要打开的卷宗。"));
        prvRunCmd(QStringLiteral("case.openbyguid"), QStringLiteral("guid"), key);
    });
}

void frmCHLCaseMgmt::cmdDelete_Click()
{
    if (!phost::mgmt::canPress(cmdDelete))
        return;
    prvAct([this] {
        QString rowXml;
        // Key and row XML are taken in one call, so the question below names the same case the key
        // refers to. Both are copies, so a list reload while the question is open does not change
        // what gets deleted.
        const QString key = prvFocusedKey(&rowXml);
        if (key.isEmpty())
            throw internalError(QStringLiteral("请先从列表中选择将要删除的卷宗。"));
        bool canDelete = false;
        QString reason;
        // Two different negatives: a false return means the check itself failed, while canDelete
        // false means it ran and refused, with the explanation in reason. The throw after
        // RaiseLastError makes sure a failed check cannot fall through to the delete.
        if (!m_cDataHelper->CaseCanBeDeleted(key, m_sEmpGUID, canDelete, &reason)) {
            m_cDataHelper->RaiseLastError();
            throw internalError(m_cDataHelper->GetLastError());
        }
        if (!canDelete)
            throw internalError(reason);
        PcuGeneralItems row;
        row.Parse(rowXml);
        const QString question = rules::DeleteQuestion(row.GetItemValueByName(QStringLiteral("case_id")),
                                                       row.GetItemValueByName(QStringLiteral("case_name")));
        if (!ThisUtils::ShowYesNoMsg(question, QStringLiteral("删除卷宗"), true))
            return;
        // The row is not removed here; that is left to DataDeleted when the change event arrives.
        prvRunCmd(QStringLiteral("case.delete"), QStringLiteral("guid"), key);
    });
}

void frmCHLCaseMgmt::pdlList_SelectionChanged()
{
    prvAct([this] {
        const bool hasRow = !prvFocusedKey().isEmpty();
        // These three act on the focused case. New and find need no row, so they are left alone.
        for (QPushButton *b : {cmdDelete, cmdOpen, cmdCaseShare})
            b->setEnabled(hasRow);
    });
}

void frmCHLCaseMgmt::DataChanged(qint32 nDCID)
{
    if (nDCID != PELK_DATACHANGE_ID_CASE)
        return;
    // The node whose cases are shown, not the one merely selected since: the list must not change
    // its subject under the user.
    prvAct([this] {
        for (QTreeWidgetItemIterator it(tvGroup); *it; ++it) {
            // The empty test keeps events that arrive before the first load from matching a node
            // without a key. If the shown node is no longer in the tree, nothing is reloaded.
            if (!m_sShownNodeKey.isEmpty() && nodeKey(*it) == m_sShownNodeKey) {
                prvLoadNode(*it);
                return;
            }
        }
    });
}

void frmCHLCaseMgmt::DataDeleted(qint32 nDCID, const QString &sDataID)
{
    if (nDCID != PELK_DATACHANGE_ID_CASE || sDataID.isEmpty())
        return;
    // Takes out the single row without querying again, so the rest of the list and the shown path
    // stay put.
    pdlList->DeleteDataItem(sDataID);
}

void frmCHLCaseMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    pdlList->ApplySkin(cSkin);
}

std::vector<frmMgmtFrame::ButtonIconRow> frmCHLCaseMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}},
            {QStringLiteral("btn.add.gif"), {cmdNew}},
            {QStringLiteral("btn.open.gif"), {cmdOpen}},
            {QStringLiteral("btn.delete.gif"), {cmdDelete}},
            {QStringLiteral("btn.find.gif"), {cmdFind}}};
}

QStringList frmCHLCaseMgmt::TreeIconIDs() const
{
    return {QStringLiteral("img.casefolder"), QStringLiteral("img.casefolderopen")};
}

void frmCHLCaseMgmt::BeforeCloseProcess()
{
    // Stores the range under the same key InitWindow reads, so the two rules functions must agree
    // on the row's format. The date inputs must still exist at this point.
    if (m_cHostObj)
        m_cHostObj->RegisterHistoryData(rules::kHistoryKey, rules::HistoryRowXml(dtpFrom->Date(), dtpTo->Date()));
}

void frmCHLCaseMgmt::ReleaseWindowObjects()
{
    FollowDataChanges(nullptr);
}

void frmCHLCaseMgmt::AfterRelease()
{
    // The name is empty unless a search has returned a result, in which case there is a file name
    // to clean up.
    if (!m_sFindResultFile.isEmpty())
        ThisUtils::DeleteFile(m_sFindResultFile);
}
