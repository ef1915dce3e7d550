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
// Pane minimums handed to SetPaneMinimums in InitWindow, the group tree's first and the list's
// second, the order in which the splitter holds them.
constexpr QSize kGroupPaneMin(150, 200);
constexpr QSize kListPaneMin(400, 200);
constexpr int kGroupPaneWidth = 178;
constexpr int kGap = 3;
// The designed button size: every list button takes cmdFind's.
constexpr QSize kButton(74, 23);
// Icon ids in the list are this base plus a row's icon type, so type 3 becomes 65539.
// ApplySkinPictures registers icons under these ids, and both UpdateDataListIcon calls pass the
// same base; all of them have to agree or rows would point at ids that hold no picture.
constexpr qint32 kFileTypeIconBase = 65536;

// InstantPopup drops the menu down on press, so such a button needs no clicked handler; choices
// arrive through the menu's triggered signal. The given size is a lower bound that grows in either
// direction when the text needs more.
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

// Wraps the shared factory and widens the result where needed: a size hint of 90 x 20 gives a
// minimum of 90 x 23, so a long caption is not cut and a short one keeps the common size.
QPushButton *button(const QString &sName, const QString &sText, QWidget *parent)
{
    QPushButton *b = phost::mgmt::button(sName, sText, parent);
    b->setMinimumSize(kButton.expandedTo(b->sizeHint()));
    return b;
}

// One row of the column table. Field and align are read as Latin-1 and the caption as UTF-8, so
// only the caption may hold Chinese text. Each bool ends up as a '1' or '0' attribute in the
// definition.
struct ListColumn
{
    const char *field;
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

// Turns kColumns into the list's XML, in table order. The values are inserted without escaping, so
// table text must stay free of quotes, ampersands, angle brackets and percent placeholders. The
// chained arg calls fill the lowest remaining numbers: %1 to %3, then the width as %4, then the
// flags as %5 to %9. The tpl_version row thus ends with width='90' visible='1' selectable='1'
// removable='1' resizable='1' editable='0' sortable='1'.
QString columnDefinition()
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QString def = QStringLiteral("<def>");
    for (const ListColumn &c : kColumns) {
        def += QStringLiteral("<col field='%1' caption='%2' capalign='c' align='%3' width='%4' visible='%5' "
                              "selectable='%6' removable='%7' resizable='%8' editable='0' sortable='%9'/>")
                   .arg(QLatin1String(c.field), QString::fromUtf8(c.caption), QLatin1String(c.align))
                   .arg(c.width)
                   .arg(flag(c.visible), flag(c.selectable), flag(c.removable), flag(c.resizable), flag(c.sortable));
    }
    return def + QStringLiteral("</def>");
}

} // namespace

// The base takes ownership of the data helper and gets the captions of the private and system
// roots, the load entry's text and the search command. The three build steps depend on their
// order: the menu is attached to buttons that must exist, and the connections read that menu back
// from cmdEdit.
frmCHLTplMgmt::frmCHLTplMgmt(QWidget *parent)
    : frmCHLGroupMgmtFrame(QStringLiteral("frmCHLTplMgmt"), kMinArea, std::make_unique<clsCHLTplMgmtHelper>(),
                           {QStringLiteral("我的模板"), QStringLiteral("系统模板"), QStringLiteral("读取该组模板"),
                            QStringLiteral("tpl.finditems")},
                           parent)
{
    // A borrowed, typed view of the helper the base owns. The static cast holds because the
    // constructor itself passed a clsCHLTplMgmtHelper; it must not be deleted here.
    m_cDataHelper = static_cast<clsCHLTplMgmtHelper *>(m_cGroupHelper.get());
    setWindowTitle(QStringLiteral("模板管理"));
    prvBuildControls();
    prvBuildMenus();
    prvConnectActions();
}

frmCHLTplMgmt::~frmCHLTplMgmt()
{
    // Runs here because virtual calls reach this class's overrides only until this destructor
    // ends; from the base destructor they would no longer do so.
    FormUnload();
}

QString frmCHLTplMgmt::ColumnDefinition()
{
    return columnDefinition();
}

void frmCHLTplMgmt::prvBuildControls()
{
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
    // The order of the calls is the order from left to right. The stretch pushes the row commands
    // to the far side, and hidden buttons take no room in the layout.
    ListButtons->addWidget(cmdImport);
    ListButtons->addWidget(cmdExport);
    ListButtons->addStretch(1);
    for (QWidget *b : std::initializer_list<QWidget *>{cmdNew, cmdEditPush, cmdEdit, cmdDelete, cmdView})
        ListButtons->addWidget(b);

    // With factors 0 and 1 the group pane keeps its width when the window is resized and the list
    // takes the difference.
    splMgmt->setStretchFactor(0, 0);
    splMgmt->setStretchFactor(1, 1);
    splMgmt->setSizes({kGroupPaneWidth, 600});
}

// Each entry carries its key as action data, and cmdEdit_ItemClick chooses the command by that
// key, so captions can change freely. A caption of "-" makes a separator, whose empty key matches
// no command.
void frmCHLTplMgmt::prvBuildMenus()
{
    auto *mEdit = new QMenu(QStringLiteral("修改"), cmdEdit);
    mEdit->setObjectName(QStringLiteral("mEdit"));
    const std::pair<const char *, QString> items[] = {{"edittpl", QStringLiteral("修改模板内容(&D)...")},
                                                      {"", QStringLiteral("-")},
                                                      {"edit", QStringLiteral("修改模板属性(&T)...")}};
    for (const auto &[key, caption] : items) {
        QAction *action = caption == QStringLiteral("-") ? mEdit->addSeparator() : mEdit->addAction(caption);
        action->setData(QString::fromLatin1(key));
    }
    // Both buttons share one menu. It belongs to cmdEdit as its parent, since setMenu transfers no
    // ownership, so cmdEdit has to live as long as cmdEditPush uses the menu.
    cmdEdit->setMenu(mEdit);
    cmdEditPush->setMenu(mEdit);
}

void frmCHLTplMgmt::prvConnectActions()
{
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    // Connected once, on the shared menu, so a choice is handled a single time whichever button
    // opened it.
    connect(cmdEdit->menu(), &QMenu::triggered, this, [this](QAction *item) { cmdEdit_ItemClick(item); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { ListSelectionChanged(); });
    // The icon column is derived from tpl_file_type, so it is worked out again after a row's data
    // changes.
    connect(pdlList, &PucDataList::DataItemChanged, this, [this](PucListView *, const QString &) {
        pdlList->UpdateDataListIcon(QStringLiteral("tpl_file_type_icon"), QStringLiteral("tpl_file_type"),
                                    kFileTypeIconBase);
    });
}

// The host must not be null, as it is asked for the template listener right after the base has
// taken it.
void frmCHLTplMgmt::TakeHost(IPelkHost *cHostObj)
{
    frmCHLGroupMgmtFrame::TakeHost(cHostObj);
    FollowDataChanges(qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_TPL)));
}

// The list gets its lookup manager before its columns, and the columns before the constraint on
// tpl_type, which names one of them. The closing call gives the buttons their first states while
// no list has been loaded yet.
void frmCHLTplMgmt::InitWindow()
{
    SetPaneMinimums({kGroupPaneMin, kListPaneMin});
    LoadGroupTree();
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
    if (!pdlList->InitializeList(ColumnDefinition(), QStringLiteral("_guid_")))
        pdlList->RaiseLastError();
    pdlList->SetBorderStyle(0);
    pdlList->LoadColumnConstraints(QStringLiteral("tpl_type"), QStringLiteral("s_s_doc_type"), QStringLiteral("_type_"),
                                   QStringLiteral("_name_"));
    ListSelectionChanged();
}

void frmCHLTplMgmt::AfterFirstSkin()
{
    // The first list: the selected node's (my templates after a first opening); a failure is shown
    // and the window opens all the same.
    ApplyNodeRules();
    if (tvGroup->currentItem())
        LoadListShowing();
}

void frmCHLTplMgmt::AddFixedNodes()
{
    auto *node = new QTreeWidgetItem(tvGroup);
    node->setText(0, QStringLiteral("共享模板"));
    // The key, not the caption, identifies this node: IsFixedNode recognises it and LoadList picks
    // the shared list by it.
    node->setData(0, kKeyRole, rules::kShared);
}

bool frmCHLTplMgmt::IsFixedNode(const QString &sKey) const
{
    return sKey == rules::kShared;
}

// The tag packs the group's guid and its system flag into one string. TagIsSystem reads the flag
// back and LoadList the guid, so writing and reading both go through the rules functions.
QString frmCHLTplMgmt::GroupTag(const PucGroupTree::GroupRow &cRow) const
{
    return rules::GroupTag(cRow.sGUID, cRow.bSystem);
}

// A group made in this window is tagged as not a system one, whatever its parent's tag, which is
// why that argument is ignored.
QString frmCHLTplMgmt::NewGroupTag(const QString &sGUID, const QString &) const
{
    return rules::GroupTag(sGUID, false);
}

bool frmCHLTplMgmt::TagIsSystem(const QString &sTag) const
{
    return rules::TagSystemFlag(sTag);
}

// Reads the current node's templates from one of three sources, chosen by the node's key: the
// search result file, the shared templates or the group whose guid is in the tag. Without a
// current node the list stays as it is.
void frmCHLTplMgmt::LoadList()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!node)
        return;
    const QString key = NodeKey(node);
    QString list;
    bool read = false;
    if (key == rules::kFindResult)
        read = m_cDataHelper->GetDataList_FindResult(FindResultFile(), list);
    else if (key == rules::kShared)
        read = m_cDataHelper->GetDataList_Share(list);
    else
        read = m_cDataHelper->GetDataList(list, rules::TagGroupGUID(NodeTag(node)));
    if (!read) {
        // The rows of the node shown before must not stand under this node's path.
        SetShownGroupGUID(QString());
        phost::mgmt::showPath(lblGroupPath, node);
        pdlList->LoadWellFormatData(QString());
        // The throw after this call covers the case where it returns normally, so a failed read
        // can't run on into the code for a successful one.
        m_cDataHelper->RaiseLastError();
        throw phost::internalError(m_cDataHelper->GetLastError());
    }
    phost::mgmt::showPath(lblGroupPath, node);
    // The search result and the shared node belong to no group, so their guid is empty;
    // cmdNew_Click does nothing in that state. This has to be set before ListSelectionChanged
    // below, which works out the buttons from it.
    SetShownGroupGUID(key == rules::kFindResult || key == rules::kShared ? QString()
                                                                         : rules::TagGroupGUID(NodeTag(node)));
    // A list that can't be loaded is reported without throwing, so the button states are still
    // brought up to date afterwards.
    if (!pdlList->LoadWellFormatData(list))
        phost::ThisUtils::ShowErrorMsg(pdlList->GetLastError());
    ListSelectionChanged();
}

// Derives all button states in one place from the shown group, the focused row, its XML and the
// current employee. With no host yet the employee is empty. The hidden cmdEdit follows
// cmdEditPush, and export follows delete.
void frmCHLTplMgmt::ListSelectionChanged()
{
    QString rowXml;
    const QString key = phost::mgmt::focusedKey(pdlList, &rowXml);
    const rules::ButtonState state = rules::ButtonsForRow(
        ShownGroupGUID(), !key.isEmpty(), rowXml, m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString());
    cmdNew->setEnabled(state.bNewImport);
    cmdImport->setEnabled(state.bNewImport);
    cmdEditPush->setEnabled(state.bEdit);
    cmdEdit->setEnabled(state.bEdit);
    cmdView->setEnabled(state.bView);
    cmdDelete->setEnabled(state.bDeleteExport);
    cmdExport->setEnabled(state.bDeleteExport);
}

void frmCHLTplMgmt::cmdNew_Click()
{
    // The group is checked besides the button, because a new template needs a guid to be filed
    // under.
    if (!canPress(cmdNew) || ShownGroupGUID().isEmpty())
        return;
    ActShowingError([this] { RunCmd(QStringLiteral("tpl.new"), {{QStringLiteral("groupguid"), ShownGroupGUID()}}); });
}

void frmCHLTplMgmt::cmdImport_Click()
{
    if (!canPress(cmdImport))
        return;
    ActShowingError([this] {
        // A chooser that has been set replaces the dialog. An empty path means the choice was
        // cancelled and no command is run.
        const QString file = m_cFileChooser ? m_cFileChooser(this)
                                            : QFileDialog::getOpenFileName(
                                                  this, QStringLiteral("选择模板文件"), QString(),
                                                  QStringLiteral("模板文件 (*.docx *.xlsx *.doc *.xls *.rtf *.txt);;"
                                                                 "所有文件 (*.*)"));
        if (file.isEmpty())
            return;
        // The group is read after the dialog has closed, so the import goes to the group on show
        // at that moment.
        RunCmd(QStringLiteral("tpl.importfile"),
                  {{QStringLiteral("groupguid"), ShownGroupGUID()}, {QStringLiteral("file"), file}});
    });
}

void frmCHLTplMgmt::cmdEdit_ItemClick(QAction *cItem)
{
    // A menu choice has no button to test with canPress, so the action's own state is checked
    // instead.
    if (!cItem || !cItem->isEnabled() || !cItem->isVisible())
        return;
    ActShowingError([&] {
        const QString guid = FocusedKey(QStringLiteral("请先从列表中选择一个模板。"));
        // Lower-cased to match the keys below: "edittpl" opens the template's content, "edit" its
        // properties.
        const QString key = cItem->data().toString().toLower();
        if (key == QStringLiteral("edittpl"))
            RunCmd(QStringLiteral("tpl.editfile"), {{QStringLiteral("guid"), guid}});
        else if (key == QStringLiteral("edit"))
            RunCmd(QStringLiteral("tpl.edit"), {{QStringLiteral("guid"), guid}});
    });
}

void frmCHLTplMgmt::cmdView_Click()
{
    if (!canPress(cmdView))
        return;
    ActShowingError([this] {
        const QString guid = FocusedKey(QStringLiteral("请先从列表中选择一个模板。"));
        RunCmd(QStringLiteral("tpl.viewfile"), {{QStringLiteral("guid"), guid}});
    });
}

void frmCHLTplMgmt::cmdDelete_Click()
{
    if (!canPress(cmdDelete))
        return;
    ActShowingError([this] {
        QString rowXml;
        // FocusedKey also fills in the row's XML, from which the confirmation question is worded.
        const QString guid = FocusedKey(QStringLiteral("请先从列表中选择将要删除的模板。"), &rowXml);
        if (!ThisUtils::ShowYesNoMsg(rules::DeleteTemplateQuestion(rowXml), QStringLiteral("删除模板"), true))
            return;
        // The row goes when the library announces the deletion.
        RunCmd(QStringLiteral("tpl.delete"), {{QStringLiteral("guid"), guid}});
    });
}

// Handles a deletion by removing the one row, without reading the list again and before asking
// whether the change concerns it. Other changes that do concern the list reload it. Changes of
// another data kind or without a guid are ignored.
void frmCHLTplMgmt::DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml)
{
    if (nDCID != PELK_DATACHANGE_ID_TPL || sDataID.isEmpty())
        return;
    if (eType == PELK_DCT_DATADELETED) {
        pdlList->DeleteDataItem(sDataID);
        return;
    }
    if (!ChangeConcernsList(sDataID))
        return;
    ActShowingError([&] {
        // A search's result is a copy of its own, read again from its file: the announced row (an
        // editor's save brings the stored size) goes into it first.
        QTreeWidgetItem *node = tvGroup->currentItem();
        // The update call comes last in the condition, so it runs only for an updated template
        // with row data while the search result is selected. If it fails, the error is raised
        // before the list is read again.
        if (eType == PELK_DCT_DATAUPDATED && !sDataItemXml.isEmpty() && node && NodeKey(node) == rules::kFindResult &&
            !m_cDataHelper->UpdateFindResultRow(FindResultFile(), sDataID, sDataItemXml))
            m_cDataHelper->RaiseLastError();
        LoadList();
        // Loading replaces the rows, so the changed template is selected again by its guid.
        pdlList->SelectDataItem(sDataID);
    });
}

void frmCHLTplMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    pdlList->ApplySkin(cSkin);
}

// Pairs skin pictures with the buttons that show them. cmdEdit is left out because it is never
// visible.
std::vector<frmMgmtFrame::ButtonIconRow> frmCHLTplMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}},   {QStringLiteral("btn.add.gif"), {cmdNew}},
            {QStringLiteral("btn.edit.gif"), {cmdEditPush}},    {QStringLiteral("btn.view.gif"), {cmdView}},
            {QStringLiteral("btn.delete.gif"), {cmdDelete}},    {QStringLiteral("case.export.gif"), {cmdExport}},
            {QStringLiteral("case.import.gif"), {cmdImport}},   {QStringLiteral("btn.groupopt.gif"), {cmdGroupOpt}},
            {QStringLiteral("btn.find.gif"), {cmdFind}}};
}

// Returns true on every path, also when the list, the lookup data or the dataset is not available;
// the list then simply has no file-type icons.
bool frmCHLTplMgmt::ApplySkinPictures(IPelkSkin *cSkin)
{
    // The file-type icons of the list, by the kinds of "s_s_doc_file_type": one icon per icon type.
    PucListView *grid = pdlList->DataListControl();
    if (!grid)
        return true;
    // Cleared first so that no picture of the previous skin remains under an id the new skin
    // doesn't fill.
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
    // Dataset rows are counted from 1, so the last index is count itself.
    for (qint32 i = 1; i <= count; ++i) {
        const auto row = dataset.GetDataRowColItems(QStringLiteral("D"), i);
        if (!row)
            continue;
        const qint32 id = kFileTypeIconBase + ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("icon_type")), 0);
        // Several file kinds may share an icon type; the first one with a usable picture supplies
        // it.
        if (added.contains(id))
            continue;
        const QIcon icon = cSkin->GetSmallIcon(QStringLiteral("file.") + row->GetItemValueByName(QStringLiteral("icon_code")));
        // An id is marked as added only when the skin had a picture, so a later row of the same
        // type can still provide one.
        if (!icon.isNull()) {
            grid->SetIcon(id, icon);
            added.insert(id);
        }
    }
    // Rows already in the list are matched to the new icons, which must be registered by then.
    pdlList->UpdateDataListIcon(QStringLiteral("tpl_file_type_icon"), QStringLiteral("tpl_file_type"), kFileTypeIconBase);
    return true;
}
