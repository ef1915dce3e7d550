// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLCaseHourChargeMgmt.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "clsCHLCaseHourChargeHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkDomainEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucDateInput.h"
#include "PucListView.h"
#include "PucSkinUtils.h"
#include "PucRecordModel.h"

#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <span>

namespace {

using phost::mgmt::label;
namespace rules = phost::HourChargeMgmtRules;
using phost::internalError;

// The window's layout area and its panes, in pixels.
constexpr QSize kMinArea(500, 360);
// The two pane minimums add up to 460 pixels of width, which fits the 500 of kMinArea and leaves
// 40 for the splitter handle and margins. Raising one of them means checking that sum again.
constexpr QSize kTreePaneMin(100, 200);
constexpr QSize kListPaneMin(360, 200);
// Starting widths only. QSplitter treats the sizes it is given as relative weights, so 175 to 522
// is a ratio and not a fixed layout.
constexpr int kTreePaneWidth = 175;
constexpr int kListPaneWidth = 522;
constexpr int kGap = 3;
constexpr int kButtonWidth = 77;

const QString kFolder = QStringLiteral("img.folder");
const QString kFolderOpen = QStringLiteral("img.folderopen");
const QString kFolderItem = QStringLiteral("img.folderitem");

// Numbers and flags are kept as text because they go straight into XML attributes. Plain char16_t
// pointers let the table be constexpr; the QStrings are made only when columnDefinition runs.
struct ColumnDef
{
    const char16_t *field;
    const char16_t *caption;
    const char16_t *align;
    const char16_t *width;
    const char16_t *visible;
    const char16_t *selectable;
    const char16_t *resizable;
    const char16_t *sortable;
    // How the cells show their values (the list's "form"): amount, date, datetime; empty as they are.
    const char16_t *form = u"";
};

// The item list: hidden keys and raw values first, then what the user reads.
constexpr ColumnDef kItemColumns[] = {
    {u"_guid_", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"case_guid", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"emp_guid", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"calc_flag", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"start_time", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"end_time", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"item_status", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"status_icon", u"", u"l", u"22", u"1", u"0", u"0", u"1"},
    {u"case_id", u"卷宗编号", u"l", u"95", u"1", u"1", u"1", u"1"},
    {u"emp_name", u"办案人员", u"c", u"60", u"1", u"1", u"1", u"1"},
    {u"charge_desc", u"项目摘要", u"l", u"120", u"1", u"1", u"1", u"1"},
    {u"s_start_time", u"开始时间", u"l", u"100", u"1", u"1", u"1", u"1", u"datetime"},
    {u"s_end_time", u"结束时间", u"l", u"100", u"1", u"1", u"1", u"1", u"datetime"},
    {u"charge_minutes", u"计费时间", u"r", u"60", u"1", u"1", u"1", u"1"},
    {u"s_hour_rate", u"小时费率", u"r", u"60", u"1", u"1", u"1", u"1", u"amount"},
    {u"s_charge_fee", u"计\u3000费", u"r", u"80", u"1", u"1", u"1", u"1", u"amount"},
    {u"remark", u"备\u3000注", u"l", u"150", u"1", u"0", u"1", u"1"},
};

// Turns a column table into the XML that InitializeList takes: a "def" root with one "col" per
// entry, in table order. Centred captions and the ban on removing or editing columns are the same
// for each column, so they are written here and not held in the table.
QString columnDefinition(std::span<const ColumnDef> columns)
{
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const ColumnDef &column : columns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        const std::pair<const char16_t *, const char16_t *> attributes[] = {
            {u"field", column.field},           {u"caption", column.caption},   {u"capalign", u"c"},
            {u"align", column.align},           {u"width", column.width},       {u"visible", column.visible},
            {u"selectable", column.selectable}, {u"removable", u"0"},           {u"resizable", column.resizable},
            {u"editable", u"0"},                {u"sortable", column.sortable},
        };
        for (const auto &[name, value] : attributes)
            col.setAttribute(QString::fromUtf16(name), QString::fromUtf16(value));
        // The attribute is left out when the table gives no form: s_hour_rate gets form="amount",
        // while charge_minutes gets no form attribute.
        if (*column.form)
            col.setAttribute(QStringLiteral("form"), QString::fromUtf16(column.form));
    }
    return doc.xml();
}

// A minimum and not a fixed width, so short captions line up while a longer caption or a larger
// font can still widen the button.
QPushButton *button(const QString &sName, const QString &sText, QWidget *parent)
{
    QPushButton *b = phost::mgmt::button(sName, sText, parent);
    b->setMinimumWidth(kButtonWidth);
    return b;
}

// The width follows a set number of characters and not the longest entry, so a long name loaded
// later cannot push the pane wider.
QComboBox *combo(const QString &sName, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(sName);
    c->setMinimumContentsLength(6);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// A first combo item the window adds itself, with its id.
void insertFirst(QComboBox *box, const QString &sText, const QString &sID)
{
    // Inserting at row 0 moves the present rows down, so several calls in a row end up in the
    // reverse of their call order.
    box->insertItem(0, sText);
    // The id is stored as a generated key under KeyRole, as it is for the tree nodes. Storing the
    // bare id would break the id lookups made through PcuDataCtrlHelper.
    box->setItemData(0, PcuDataCtrlHelper::GenerateKeyFromIDString(sID), PcuDataCtrlHelper::KeyRole);
}

// Undoes the key that LoadCaseTree stored on the node. A null node gives an empty id, so callers
// can pass currentItem() or parent() unchecked.
QString nodeID(const QTreeWidgetItem *node)
{
    return node ? PcuDataCtrlHelper::GetIDStringFromKey(node->data(0, PcuDataCtrlHelper::KeyRole).toString())
                : QString();
}

} // namespace

// prvConnectActions uses the control pointers that prvBuildControls sets, so the two calls cannot
// be swapped. No data is read here, since the host only arrives with TakeHost.
frmCHLCaseHourChargeMgmt::frmCHLCaseHourChargeMgmt(QWidget *parent)
    : frmMgmtFrame(QStringLiteral("frmCHLCaseHourChargeMgmt"), kMinArea, parent),
      m_cHourChargeHelper(std::make_unique<clsCHLCaseHourChargeHelper>()),
      m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setWindowTitle(QStringLiteral("卷宗小时计费管理"));
    prvBuildControls();
    prvConnectActions();
}

// The unload runs here while this class's part of the object still exists. From the base
// destructor, virtual calls would no longer reach the overrides in this class.
frmCHLCaseHourChargeMgmt::~frmCHLCaseHourChargeMgmt()
{
    FormUnload();
}

// Fills the tree pane, adds the list pane as the second one and sets the widths. picGroup, tvGroup
// and splMgmt are used but not created here, so the base class must have made them before this
// runs. The controls belong to their Qt parents, and the member pointers do not own them.
void frmCHLCaseHourChargeMgmt::prvBuildControls()
{
    icCaseStatus = combo(QStringLiteral("icCaseStatus"), picGroup);
    cmdRefreshGroup = button(QStringLiteral("cmdRefreshGroup"), QStringLiteral("刷新"), picGroup);
    auto *treeLayout = new QVBoxLayout(picGroup);
    treeLayout->setContentsMargins(kGap, kGap, kGap, kGap);
    treeLayout->setSpacing(kGap);
    treeLayout->addWidget(tvGroup, 1);
    treeLayout->addWidget(icCaseStatus);
    auto *treeButtons = new QHBoxLayout;
    treeButtons->addWidget(cmdRefreshGroup);
    treeButtons->addStretch(1);
    treeLayout->addLayout(treeButtons);

    picList = AddPane(QStringLiteral("picList"));
    picListSub = new QWidget(picList);
    picListSub->setObjectName(QStringLiteral("picListSub"));
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("日期范围："), picListSub);
    dtpFrom = new PucDateInput(picListSub);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("～"), picListSub);
    Label2->setAlignment(Qt::AlignCenter);
    dtpTo = new PucDateInput(picListSub);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    icStatus = combo(QStringLiteral("icStatus"), picListSub);
    // The dates keep their whole text; the status combo gives way at the pane's narrowest.
    icStatus->setMinimumContentsLength(2);
    for (PucDateInput *date : {dtpFrom, dtpTo})
        date->setMinimumWidth(date->sizeHint().width());
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("办案人员："), picListSub);
    icEmp = combo(QStringLiteral("icEmp"), picListSub);
    cmdRefresh = button(QStringLiteral("cmdRefresh"), QStringLiteral("刷新"), picListSub);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("当前显示："), picListSub);
    lblGroupPath = label(QStringLiteral("lblGroupPath"), QStringLiteral("主办卷宗"), picListSub);
    // A minimum of one pixel lets the label shrink below its text, so a long case path does not
    // force the pane wider.
    lblGroupPath->setMinimumWidth(1);
    // The date range and the lawyer on the left, the item status and "刷新" at the right edge.
    auto *filter = new QGridLayout(picListSub);
    filter->setContentsMargins(kGap, kGap, kGap, kGap);
    filter->setHorizontalSpacing(kGap);
    filter->setVerticalSpacing(kGap);
    filter->addWidget(Label1, 0, 0);
    filter->addWidget(dtpFrom, 0, 1);
    filter->addWidget(Label2, 0, 2);
    filter->addWidget(dtpTo, 0, 3);
    filter->addWidget(icStatus, 0, 5);
    filter->addWidget(Label4, 1, 0);
    filter->addWidget(icEmp, 1, 1, 1, 3);
    filter->addWidget(cmdRefresh, 1, 5, Qt::AlignRight);
    filter->addWidget(Label3, 2, 0);
    filter->addWidget(lblGroupPath, 2, 1, 1, 5);
    // Column 4 holds no control of its own. Its stretch takes the spare width, which keeps the
    // dates at the left and the status combo and button at the right.
    filter->setColumnStretch(4, 1);

    pdlList = new PucDataList(picList);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    cmdStat = button(QStringLiteral("cmdStat"), QStringLiteral("统计"), picList);
    cmdPrint = button(QStringLiteral("cmdPrint"), QStringLiteral("打印"), picList);
    cmdNew = button(QStringLiteral("cmdNew"), QStringLiteral("新建"), picList);
    cmdEdit = button(QStringLiteral("cmdEdit"), QStringLiteral("修改"), picList);
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("删除"), picList);
    auto *listLayout = new QVBoxLayout(picList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(picListSub);
    listLayout->addWidget(pdlList, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->setContentsMargins(kGap, kGap, kGap, kGap);
    listButtons->setSpacing(kGap);
    listButtons->addWidget(cmdStat);
    listButtons->addWidget(cmdPrint);
    listButtons->addStretch(1);
    for (QPushButton *b : {cmdNew, cmdEdit, cmdDelete})
        listButtons->addWidget(b);
    listLayout->addLayout(listButtons);

    // When the window grows, the extra width goes to pane 1, the list, and the tree keeps its
    // width.
    splMgmt->setStretchFactor(0, 0);
    splMgmt->setStretchFactor(1, 1);
    splMgmt->setSizes({kTreePaneWidth, kListPaneWidth});
    // These five depend on a case, a row or an access right, none of which is known yet. The two
    // refresh buttons stay usable from the start.
    for (QPushButton *b : {cmdStat, cmdPrint, cmdNew, cmdEdit, cmdDelete})
        b->setEnabled(false);
}

// Each connection names this window as its context object, so Qt drops it when the window is
// destroyed and the captured pointer is not used afterwards.
void frmCHLCaseHourChargeMgmt::prvConnectActions()
{
    // This signal also comes from keyboard moves and from selections made by code, not only from
    // clicks. That is why LoadCaseTree blocks the tree's signals while it rebuilds.
    connect(tvGroup, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { tvGroup_NodeClick(current); });
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] { tvGroup_DblClick(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdRefreshGroup, &QPushButton::clicked, this, [this] { cmdRefreshGroup_Click(); });
    connect(cmdStat, &QPushButton::clicked, this, [this] { cmdStat_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintItemList(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { UpdateItemButtons(); });
    // A double click "presses" the edit button, so it obeys the same enabling.
    connect(pdlList, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        // The key only tells that a data row was hit. cmdEdit_Click then works on the focused row,
        // not on this key.
        if (!sKey.isEmpty())
            cmdEdit_Click();
    });
    // The icon is derived from the row's item_status and kStatusIconBase, so it has to be set
    // again when rows change. It matches ApplySkinPictures, which registers the icon for status n
    // under kStatusIconBase + n.
    connect(pdlList, &PucDataList::DataItemChanged, this, [this] {
        pdlList->UpdateDataListIcon(QStringLiteral("status_icon"), QStringLiteral("item_status"),
                                    rules::kStatusIconBase);
    });
}

// The host must not be null, because it is used at once. If the object it returns is not a
// DataChangeListener, the cast gives null and FollowDataChanges receives the same value that
// ReleaseWindowObjects passes.
void frmCHLCaseHourChargeMgmt::TakeHost(IPelkHost *cHostObj)
{
    m_cHourChargeHelper->SetHostObj(cHostObj);
    FollowDataChanges(qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_CASEHOURCHARGE)));
}

// The order matters: ReadSelection reads the boxes that InitializeFilters fills. With only a group
// node selected, ReadSelection leaves the case id empty and LoadItemList shows an empty list
// without a message.
void frmCHLCaseHourChargeMgmt::InitWindow()
{
    InitializeFilters();
    ReadSelection(false);
    LoadItemList(false);
}

// Fills the three combos and the two dates, then sets up the list and loads the tree. An error
// from LoadCaseTree passes through to the caller.
void frmCHLCaseHourChargeMgmt::InitializeFilters()
{
    SetPaneMinimums({kTreePaneMin, kListPaneMin});

    icEmp->clear();
    QString data;
    if (m_cLookupDataMgr && m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("nl.emplist"), data) &&
        m_cDataCtrlHelper->LoadXml(data) &&
        m_cDataCtrlHelper->ImageCombo_LoadData(icEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                               QStringLiteral("emp_name"), QStringLiteral("tag"))) {
        // The current employee is preselected. If that id is not in the loaded list, row 0, all
        // lawyers, is taken instead.
        insertFirst(icEmp, QStringLiteral("（所有办案人员）"), rules::kAllEmployees);
        if (!m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icEmp, prvEmpGUID()))
            icEmp->setCurrentIndex(0);
    }

    icCaseStatus->clear();
    if (m_cLookupDataMgr && m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_s_case_status"), data) &&
        m_cDataCtrlHelper->LoadXml(data) &&
        m_cDataCtrlHelper->ImageCombo_LoadData(icCaseStatus, QStringLiteral("_type_"), QStringLiteral("_desc_"), {},
                                               QStringLiteral("tag"), {}, QStringLiteral("case_id_flag"),
                                               QStringLiteral("0"), QStringLiteral("!="))) {
        // The id "0" equals the fallback in LoadCaseTree, so this row and a combo without a
        // selection both ask for status 0.
        insertFirst(icCaseStatus, QStringLiteral("（所有卷宗）"), QStringLiteral("0"));
        icCaseStatus->setCurrentIndex(0);
    }

    icStatus->clear();
    // Added from the bottom up, since each insert goes to row 0: the user reads the unspecified
    // row, then status 0, then status 1. Index 0 is therefore the row that does not filter.
    insertFirst(icStatus, QStringLiteral("已统计项目"), QStringLiteral("1"));
    insertFirst(icStatus, QStringLiteral("未统计项目"), QStringLiteral("0"));
    insertFirst(icStatus, QStringLiteral("（未指定）"), QString::number(rules::kAnyStatus));
    icStatus->setCurrentIndex(0);

    // Today is read once so that both ends agree even if midnight passes in between. On the 17th
    // the range runs from the 1st to the 17th; on the 1st it is a single day.
    const QDate today = QDate::currentDate();
    dtpFrom->SetDate(QDate(today.year(), today.month(), 1));
    dtpTo->SetDate(today);

    // The tree comes last because it reads icCaseStatus, filled above, and because it can throw,
    // by which time the list already has its columns.
    InitializeItemList();
    LoadCaseTree();
}

void frmCHLCaseHourChargeMgmt::InitializeItemList()
{
    pdlList->SetUseOddRowColor(true);
    // "_guid_" is named as the key column, so the focused key that the edit and delete commands
    // send, and the id DataDeleted removes, are values of that hidden column.
    if (!pdlList->InitializeList(columnDefinition(kItemColumns), QStringLiteral("_guid_")))
        pdlList->RaiseLastError();
    pdlList->SetBorderStyle(2);
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
}

// Rebuilds both groups and keeps the selected case if it is still there. The two group nodes are
// added before the case query, so a failing query still leaves them in the tree.
void frmCHLCaseHourChargeMgmt::LoadCaseTree()
{
    // Kept as an id because clear() deletes the nodes, and a node pointer would dangle.
    const QString selectedID = prvSelectedNodeID();
    QTreeWidgetItem *led = nullptr;
    QTreeWidgetItem *assisted = nullptr;
    {
        // The node-click rule runs once, for the node selected at the end.
        const QSignalBlocker quiet(tvGroup);
        tvGroup->clear();
        const auto addNode = [this](QTreeWidgetItem *parent, const QString &sID, const QString &sText,
                                    const QString &sTag, const QString &sImage, const QString &sSelected) {
            // A null parent makes a top-level node. Either constructor appends, so nodes appear in
            // the order they are added.
            auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvGroup);
            node->setText(0, sText);
            node->setData(0, PcuDataCtrlHelper::KeyRole, PcuDataCtrlHelper::GenerateKeyFromIDString(sID));
            // For a case node the tag holds its charge type; for the two groups it is empty.
            node->setData(0, PcuDataCtrlHelper::TagRole, sTag);
            SetNodeImages(node, sImage, sSelected);
            return node;
        };
        led = addNode(nullptr, rules::kLedGroup, QStringLiteral("主办卷宗"), {}, kFolder, kFolderOpen);
        assisted = addNode(nullptr, rules::kAssistedGroup, QStringLiteral("协办卷宗"), {}, kFolder, kFolderOpen);

        QString statusID;
        qint32 status = 0;
        if (icCaseStatus->currentIndex() >= 0 &&
            m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icCaseStatus, statusID))
            status = phost::ThisUtils::StrToLong(statusID, 0);
        QString ledCases;
        QString assistedCases;
        // Empty dates are passed on purpose of the call's two date arguments: the window's date
        // boxes limit the items in the list, not the cases in the tree.
        if (!m_cHourChargeHelper->GetCaseList(prvEmpGUID(), status, QDate(), QDate(), ledCases, assistedCases))
            m_cHourChargeHelper->RaiseLastError();
        // Each group has its own XML answer. An empty one means there is nothing to add and is
        // skipped, because loading it as XML would end in the format error below.
        for (const auto &[group, cases] : {std::pair{led, &ledCases}, std::pair{assisted, &assistedCases}}) {
            if (cases->isEmpty())
                continue;
            pelk::xml::Document doc;
            if (!doc.loadXml(*cases))
                throw internalError(QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。"));
            for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row"))) {
                if (row.attribute(QStringLiteral("index")) == u"0")
                    continue;
                // A column the answer lacks (the charge type) reads as empty.
                const auto value = [&row](const QString &name) {
                    // The name is placed between single quotes in the XPath, so it must not
                    // contain an apostrophe. The callers here pass fixed column names.
                    const pelk::xml::Node col =
                        row.selectSingleNode(QStringLiteral("col[@name='") + name + QStringLiteral("']"));
                    return col.isNull() ? QString() : col.attribute(QStringLiteral("value"));
                };
                const QString caseID = value(QStringLiteral("case_id"));
                // The case number is the node's visible text, so a row without one would show as a
                // blank node.
                if (caseID.isEmpty())
                    continue;
                addNode(group, value(QStringLiteral("_guid_")), caseID, value(QStringLiteral("charge_type")),
                        kFolderItem, kFolderItem);
            }
        }
        // Runs after the nodes are added, because expandAll only affects nodes that already exist.
        tvGroup->expandAll();
        if (!selectedID.isEmpty())
            m_cDataCtrlHelper->TreeView_SelectItemByIDString(tvGroup, selectedID);
        // Reached with no current node on the first load, or when the case selected before is no
        // longer listed, for instance after another case status was chosen. The lead group then
        // takes the selection.
        if (!tvGroup->currentItem())
            tvGroup->setCurrentItem(led);
    }
    // The signal blocker has gone out of scope, but the selection made under it sent no signal.
    // This call brings cmdNew in line with the new node: with the lead group current, the button
    // is disabled.
    tvGroup_NodeClick(tvGroup->currentItem());
}

// Copies the controls into m_filter, which the list, the tally and the print then use. Changes
// made to the boxes afterwards have no effect until this runs again. The result tells whether a
// case was selected and read without an error.
bool frmCHLCaseHourChargeMgmt::ReadSelection(bool bShowError)
{
    try {
        QString id = prvSelectedNodeID();
        if (rules::IsGroupID(id))
            id.clear();
        // Stored before the check below, so selecting a group also clears the loaded case. The
        // next LoadItemList then empties the list and does not go on showing the former case.
        m_filter.sCaseGUID = id;
        // The throw serves as an early exit: the handler below catches it and shows the text only
        // if bShowError is set. The other filter fields keep their earlier values.
        if (id.isEmpty())
            throw internalError(QStringLiteral("请先从左边列表选择一个卷宗。"));
        m_filter.sCaseID = tvGroup->currentItem() ? tvGroup->currentItem()->text(0) : QString();
        // A box without a date gives an invalid QDate, which leaves that end of the period open in
        // the filter.
        m_filter.dtFrom = dtpFrom->HasDate() ? dtpFrom->Date() : QDate();
        m_filter.dtTo = dtpTo->HasDate() ? dtpTo->Date() : QDate();
        QString emp;
        // Without a usable selection the earlier lawyer filter stays as it is, whereas the status
        // below falls back to kAnyStatus.
        if (icEmp->currentIndex() >= 0 && m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icEmp, emp))
            m_filter.sEmpGUID = rules::EmployeeFilter(emp);
        QString status;
        m_filter.nItemStatus =
            icStatus->currentIndex() >= 0 && m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icStatus, status)
                ? rules::ItemStatusFilter(status)
                : rules::kAnyStatus;
        return true;
    } catch (...) {
        if (bShowError)
            prvShowCurrentError();
        return false;
    }
}

// Works from m_filter and not from the controls. Case, period and status go into the query; the
// lawyer is applied afterwards by KeepEmployeeItems on the returned rows. Each call queries anew,
// so a printout can hold rows that changed since the list was loaded.
QString frmCHLCaseHourChargeMgmt::prvReadItems()
{
    // The rights are always the current employee's; the lawyer chosen only narrows the rows.
    QString data;
    if (!m_cHourChargeHelper->GetHourChargeList(m_filter.sCaseGUID, prvEmpGUID(), m_filter.dtFrom, m_filter.dtTo,
                                                m_filter.nItemStatus, data))
        m_cHourChargeHelper->RaiseLastError();
    return rules::KeepEmployeeItems(data, m_filter.sEmpGUID);
}

// Loads the rows for m_filter; with no case in the filter the data stays empty and the list is
// cleared. Callers that react to events pass false, so a failure there empties the list without a
// message box.
void frmCHLCaseHourChargeMgmt::LoadItemList(bool bShowError)
{
    try {
        QString data;
        if (!m_filter.sCaseGUID.isEmpty())
            data = prvReadItems();
        // Taken before the load replaces the rows, so the same item can get the focus back if it
        // is still present.
        const QString focused = prvFocusedKey();
        phost::mgmt::showPath(lblGroupPath, tvGroup->currentItem());
        if (!pdlList->LoadWellFormatData(data, focused))
            pdlList->RaiseLastError();
        UpdateItemButtons();
    } catch (...) {
        if (bShowError)
            prvShowCurrentError();
        // After a failure the old rows are removed, since they may belong to another filter than
        // the one now set. The buttons are updated again to match the empty list.
        pdlList->LoadData(QString());
        UpdateItemButtons();
    }
}

// The three item buttons are switched off first, and each early return leaves them off. They come
// on only when a row has the focus and its access right could be read.
void frmCHLCaseHourChargeMgmt::UpdateItemButtons()
{
    for (QPushButton *b : {cmdDelete, cmdEdit, cmdStat})
        b->setEnabled(false);
    // Printing needs rows but no focused row, so it is decided before the focus check.
    cmdPrint->setEnabled(pdlList->DataCount() > 0);
    QString key;
    if (!pdlList->GetFocusedDataItemKey(key) || key.isEmpty())
        return;
    PCL_ACCESS_RIGHT_ENUM right = PCAR_ACCESS_UNKNOWN;
    // The right is queried per item and for the current employee, so this call is repeated
    // whenever the selection changes.
    if (!m_cHourChargeHelper->GetHourChargeItemAccessRight(key, prvEmpGUID(), right))
        return;
    const rules::ItemButtons buttons = rules::ButtonsForItem(key, right);
    cmdDelete->setEnabled(buttons.bDelete);
    cmdEdit->setEnabled(buttons.bEdit);
    cmdStat->setEnabled(buttons.bStat);
}

// Decides only whether a new item may be added to the node's case. The button is disabled first,
// so a null node, a group or a failed query leaves it off.
void frmCHLCaseHourChargeMgmt::tvGroup_NodeClick(QTreeWidgetItem *cNode)
{
    cmdNew->setEnabled(false);
    const QString id = nodeID(cNode);
    if (id.isEmpty() || rules::IsGroupID(id))
        return;
    PCL_ACCESS_RIGHT_ENUM right = PCAR_ACCESS_UNKNOWN;
    if (!m_cHourChargeHelper->GetCaseAccessRight(id, prvEmpGUID(), right)) {
        // Shown here and not thrown, because this runs inside a Qt signal handler and Qt does not
        // support exceptions leaving one.
        phost::ThisUtils::ShowErrorMsg(m_cHourChargeHelper->GetLastError(), phost::mduPELK::GetProductName());
        return;
    }
    cmdNew->setEnabled(rules::CanWrite(right));
}

// A double click on a group node is left to the tree's own handling; only a case node loads the
// list.
void frmCHLCaseHourChargeMgmt::tvGroup_DblClick()
{
    const QString id = nodeID(tvGroup->currentItem());
    if (!id.isEmpty() && !rules::IsGroupID(id))
        cmdRefresh_Click();
}

void frmCHLCaseHourChargeMgmt::cmdRefresh_Click()
{
    // The result is not checked. Without a selected case the user gets the message once, and the
    // following LoadItemList clears the list without a second one.
    ReadSelection(true);
    LoadItemList(true);
}

void frmCHLCaseHourChargeMgmt::cmdRefreshGroup_Click()
{
    const QString selected = prvSelectedNodeID();
    try {
        // If the tree cannot be loaded, the handler returns before m_filter is touched, so the
        // item list stays as it was.
        LoadCaseTree();
    } catch (...) {
        prvShowCurrentError();
        return;
    }
    // LoadCaseTree has already tried to restore this selection; here it is also scrolled into
    // view. If the case is gone, the lead group is current, ReadSelection clears the case and the
    // list empties.
    if (!selected.isEmpty() && m_cDataCtrlHelper->TreeView_SelectItemByIDString(tvGroup, selected))
        tvGroup->scrollToItem(tvGroup->currentItem());
    ReadSelection(false);
    LoadItemList(false);
}

// The tally is for the case the list was loaded for, which can differ from the node now selected
// in the tree. Only the case id is sent: the period, lawyer and status filters do not limit it.
void frmCHLCaseHourChargeMgmt::cmdStat_Click()
{
    if (m_filter.sCaseGUID.isEmpty())
        return;
    // A refused or failed tally says why rather than seeming done.
    prvAct([this] { prvRunCmd(QStringLiteral("case.sumhourcharge"), {{QStringLiteral("case_guid"), m_filter.sCaseGUID}}, this); });
}

// Unlike the tally, this takes its case from the tree's current node, the one whose access right
// set the button, and not from m_filter.
void frmCHLCaseHourChargeMgmt::cmdNew_Click()
{
    if (!phost::mgmt::canPress(cmdNew))
        return;
    prvAct([this] {
        QTreeWidgetItem *node = tvGroup->currentItem();
        const QString id = prvSelectedNodeID();
        if (!node || id.isEmpty() || rules::IsGroupID(id))
            return;
        // DataChangeWithRow uses this flag to recognise an item added by this window's own
        // command. It covers only events that arrive before the command returns.
        m_bAdding = true;
        // The guard resets the flag on a throw as well. If it stayed set, items added elsewhere
        // would be taken for this window's own.
        const auto done = qScopeGuard([this] { m_bAdding = false; });
        // The parent node's id tells the command whether the case was picked under the lead or the
        // assisted group.
        prvRunCmd(QStringLiteral("case.newhourcharge"), rules::NewItemOptions(prvEmpGUID(), id, nodeID(node->parent())),
                  this);
    });
}

void frmCHLCaseHourChargeMgmt::cmdEdit_Click()
{
    // Needed because a double click on a row calls this method directly, without going through the
    // button and its enabled state.
    if (!phost::mgmt::canPress(cmdEdit))
        return;
    prvAct([this] {
        const QString key = prvFocusedKey();
        if (key.isEmpty())
            throw internalError(QStringLiteral("请先从列表中选择要修改的项目。"));
        prvRunCmd(QStringLiteral("case.edithourcharge"), {{QStringLiteral("guid"), key}}, this);
    });
}

void frmCHLCaseHourChargeMgmt::cmdDelete_Click()
{
    if (!phost::mgmt::canPress(cmdDelete))
        return;
    prvAct([this] {
        const QString key = prvFocusedKey();
        if (key.isEmpty())
            throw internalError(QStringLiteral("请先从列表中选择将要删除的项目。"));
        // Answering no ends the action without an error and without sending a command.
        if (!phost::ThisUtils::ShowYesNoMsg(rules::DeleteQuestion(), QStringLiteral("删除"), true))
            return;
        // The row is not removed here. It leaves the list when the deletion event reaches
        // DataDeleted.
        prvRunCmd(QStringLiteral("case.delhourcharge"), {{QStringLiteral("guid"), key}}, this);
    });
}

// Reads the items afresh, writes them into a temporary copy of the blank report file and hands its
// path to the report viewer. On success the viewer owns the file; on an error the handler below
// deletes it.
void frmCHLCaseHourChargeMgmt::PrintItemList()
{
    if (m_filter.sCaseGUID.isEmpty())
        return;
    // Declared outside the try block so that the handler can still see the path. While it is
    // empty, there is no file to delete.
    QString dataFile;
    try {
        PcuDataset dataset;
        if (!dataset.AddData(QStringLiteral("D"), prvReadItems()))
            dataset.RaiseLastError();
        // Checked before a file is created, so this return leaves nothing behind.
        if (dataset.GetDataRowCount(QStringLiteral("D")) <= 0) {
            phost::ThisUtils::ShowWarningMsg(QStringLiteral("指定卷宗时间范围内没有找到小时收费记录，请重新选择。"));
            return;
        }
        if (!m_cHostObj)
            throw phost::objectNotSet();
        QString sysDataFolder;
        QString tempFolder;
        // The results of the two queries are not looked at; a folder that was not delivered shows
        // up as an empty string in the check below.
        m_cHostObj->QueryData(QStringLiteral("@sysdatafolder"), sysDataFolder);
        m_cHostObj->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        // An empty folder would put the files beside the program's working folder.
        if (sysDataFolder.isEmpty() || tempFolder.isEmpty())
            throw internalError(QStringLiteral("准备报表数据文件出错。"));
        const QString source = QDir(sysDataFolder).filePath(rules::kBlankReportFile);
        // A new GUID in each name keeps two printouts from writing to the same file. The path is
        // set before the copying starts, so a copy that breaks off is cleaned up too.
        dataFile = rules::ReportDataFile(tempFolder, phost::ThisUtils::GeneratePureGUID());
        if (!phost::ThisUtils::CopyFile(source, dataFile))
            throw internalError(QStringLiteral("准备报表数据文件出错。"));
        // The copy keeps the installed file's permissions, which need not let the owner write.
        QFile::setPermissions(dataFile, QFile::permissions(dataFile) | QFileDevice::WriteOwner);
        if (!dataset.SaveDataToMDBTable(QStringLiteral("D"), dataFile, rules::kReportTable))
            dataset.RaiseLastError();
        PcuGeneralItems options;
        // The options come from the same m_filter that selected the rows, so the report's settings
        // agree with its contents even if the boxes were changed since.
        for (const auto &[name, value] : rules::ReportOptions(m_filter, dataFile, QDate::currentDate()))
            options.Add(name, value);
        // The modal viewer deletes the file when it closes.
        if (!m_cHostObj->RunCmd(phost::mduPELK::GenerateCmdXml(QStringLiteral("rpt.runmodal"), &options))) {
            m_cHostObj->RaiseLastError();
            // Reached only if RaiseLastError returns without throwing, so a refused command still
            // ends in the handler below and the file is deleted.
            throw internalError(m_cHostObj->GetLastError());
        }
    } catch (...) {
        // The error is shown before the file is deleted, while the exception is still the current
        // one.
        prvShowCurrentError();
        if (!dataFile.isEmpty())
            phost::ThisUtils::DeleteFile(dataFile);
    }
}

void frmCHLCaseHourChargeMgmt::DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID,
                                                 const QString &sDataItemXml)
{
    // An item added elsewhere, or one edited, must not move the list to another case, so all three
    // conditions are required.
    if (eType == PELK_DCT_DATAADDED && nDCID == PELK_DATACHANGE_ID_CASEHOURCHARGE && m_bAdding) {
        PcuGeneralItems row;
        row.Parse(sDataItemXml);
        const QString caseGuid = row.GetItemValueByName(QStringLiteral("case_guid")).trimmed();
        const QString selected = prvSelectedNodeID();
        // Example: the list shows case A while B is selected in the tree. A new item for B moves
        // the filter to B; one for a third case C leaves it at A. The ids are compared without
        // regard to case, and an empty case_guid does not count as a match.
        if (!caseGuid.isEmpty() && caseGuid.compare(selected, Qt::CaseInsensitive) == 0 &&
            caseGuid.compare(m_filter.sCaseGUID, Qt::CaseInsensitive) != 0)
            ReadSelection(false);
    }
    // Comes after ReadSelection, so that a reload through DataChanged already uses the new filter.
    frmMgmtFrame::DataChangeWithRow(eType, nDCID, sDataID, sDataItemXml);
}

// Reloads with the stored filter, not with what the boxes show now. Errors stay silent because the
// user did not ask for this load.
void frmCHLCaseHourChargeMgmt::DataChanged(qint32 nDCID)
{
    if (nDCID == PELK_DATACHANGE_ID_CASEHOURCHARGE)
        LoadItemList(false);
}

void frmCHLCaseHourChargeMgmt::DataDeleted(qint32 nDCID, const QString &sDataID)
{
    if (nDCID != PELK_DATACHANGE_ID_CASEHOURCHARGE || sDataID.isEmpty())
        return;
    // Only the one row is taken out, without a new query.
    pdlList->DeleteDataItem(sDataID);
    // The focus may have moved to another row or the list may now be empty, so the rights and the
    // print button are worked out again.
    UpdateItemButtons();
}

// Empty as long as there is no host.
QString frmCHLCaseHourChargeMgmt::prvEmpGUID() const
{
    return m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString();
}

// Gives the id of any selected node, including the two groups, so a caller that needs a case must
// also test IsGroupID. Empty means that nothing is selected.
QString frmCHLCaseHourChargeMgmt::prvSelectedNodeID()
{
    QString id;
    if (!m_cDataCtrlHelper->TreeView_GetSelectedItemIDString(tvGroup, id))
        id.clear();
    return id;
}

QString frmCHLCaseHourChargeMgmt::prvFocusedKey() const
{
    return phost::mgmt::focusedKey(pdlList);
}

// Converts the name and value pairs into the item object that the host expects. The command's
// result is received but not used, since the list is updated through the data-change events.
void frmCHLCaseHourChargeMgmt::prvRunCmd(const QString &sCmdName, const rules::Options &cOptions,
                                         QWidget *ParentForm)
{
    PcuGeneralItems options;
    for (const auto &[name, value] : cOptions)
        options.Add(name, value);
    QVariant result;
    RunHostCmd(sCmdName, &options, &result, ParentForm);
}

// Wraps the bodies of the command buttons, because an exception must not leave a Qt signal
// handler.
void frmCHLCaseHourChargeMgmt::prvAct(const std::function<void()> &cAction)
{
    try {
        cAction();
    } catch (...) {
        prvShowCurrentError();
    }
}

// To be called only from inside a catch block, as its callers do: no error is passed in, so the
// text comes from the exception being handled.
void frmCHLCaseHourChargeMgmt::prvShowCurrentError()
{
    // The window's own error object answers the container contract only; a shown error stays out of it.
    PcuErrObject err;
    err.SetDefaultErrorInfo(phost::mduPELK::GetProductName(), QStringLiteral("frmCHLCaseHourChargeMgmt"));
    err.SetError();
    phost::ThisUtils::ShowErrorMsg(err.GetErrorMsg(), phost::mduPELK::GetProductName());
}


void frmCHLCaseHourChargeMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    pdlList->ApplySkin(cSkin);
}

// cmdRefreshGroup and cmdStat are not listed, so this table gives them no icon.
std::vector<frmMgmtFrame::ButtonIconRow> frmCHLCaseHourChargeMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}},
            {QStringLiteral("btn.add.gif"), {cmdNew}},
            {QStringLiteral("btn.edit.gif"), {cmdEdit}},
            {QStringLiteral("btn.delete.gif"), {cmdDelete}},
            {QStringLiteral("btn.print.gif"), {cmdPrint}}};
}

// Must contain the ids that LoadCaseTree and NodeImageIDs use; a new node image has to be added
// here too.
QStringList frmCHLCaseHourChargeMgmt::TreeIconIDs() const
{
    return {kFolder, kFolderOpen, kFolderItem};
}

// The first id is for the normal state, the second for the selected one. A lead group with three
// cases gets the folder pair; the same group without cases, or a null node, gets the item picture
// twice.
std::pair<QString, QString> frmCHLCaseHourChargeMgmt::NodeImageIDs(const QTreeWidgetItem *cNode) const
{
    // By the node's children, not its kind: an empty group shows as an item.
    if (cNode && cNode->childCount() > 0)
        return {kFolder, kFolderOpen};
    return {kFolderItem, kFolderItem};
}

// Cuts the status icons from the skin's strip and keeps copies in m_statusIcons, so they can be
// put back later. Returns false if the skin's option could not be read.
bool frmCHLCaseHourChargeMgmt::ApplySkinPictures(IPelkSkin *cSkin)
{
    PucListView *grid = pdlList->DataListControl();
    QString file;
    if (!cSkin->GetOption(QStringLiteral("icon"), QStringLiteral("small"), QStringLiteral("tools.hc_status"), file)) {
        // The list's skin step emptied its icons; an unreadable skin keeps the previous ones.
        for (int status = 0; status < m_statusIcons.size(); ++status)
            grid->SetIcon(rules::kStatusIconBase + status, m_statusIcons[status]);
        grid->Redraw();
        return false;
    }
    // The strip holds square icons side by side, item status n at position n.
    grid->RemoveAllIcons();
    // Cleared together with the grid's icons, so the copies belong to the strip now being loaded
    // and not to the one before.
    m_statusIcons.clear();
    QList<qint32> ids;
    // The ids run upwards from kStatusIconBase, which is what lets a status be turned into an icon
    // id by addition.
    for (int status = 0; status < rules::kStatusIconCount; ++status)
        ids.append(rules::kStatusIconBase + status);
    // An option that is read but empty passes an empty file name, so the icons removed above are
    // not replaced by the previous skin's.
    const qint32 added =
        PucSkinUtils::AddPictureStrip(grid, file.isEmpty() ? QString() : cSkin->GetDataFileFullName(file), ids);
    // Only the icons really added are copied. If a strip yields three, the list holds statuses 0
    // to 2, and the restoring loop above stops there as well.
    for (qint32 i = 0; i < added; ++i)
        m_statusIcons.append(grid->RecordModel()->IconOf(ids[i]));
    grid->Redraw();
    return true;
}

// Undoes the subscription made in TakeHost, so that data-change events no longer reach a window
// that is being taken down.
void frmCHLCaseHourChargeMgmt::ReleaseWindowObjects()
{
    FollowDataChanges(nullptr);
}
