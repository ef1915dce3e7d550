// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLMatMgmt.h"

#include "MatMgmtRules.h"
#include "TplMgmtRules.h"

#include "CaseDocRules.h"
#include "CaseMaterialRules.h"
#include "MaterialPreview.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "clsCHLMatMgmtHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucGroupTree.h"
#include "PucListView.h"
#include "PucRecordModel.h"
#include "PucSkinUtils.h"

#include "PelkError.h"
#include "PcuGeneralItems.h"

#include <QtGui/QAction>
#include <QtGui/QPalette>
#include <QtGui/QTextDocument>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

namespace rules = phost::MatMgmtRules;
using phost::mgmt::canPress;

// The smallest layout area (the splitter takes it less its 1-pixel margins: 358 x 238) and the panes.
constexpr QSize kMinArea(360, 240);
// InitWindow applies the pane minimums, each widened to what the pane's own layout asks for on the
// list and preview side.
constexpr QSize kGroupPaneMin(100, 200);
constexpr QSize kListPaneMin(320, 200);
constexpr QSize kPreviewPaneMin(200, 150);
constexpr int kGroupPaneWidth = 186;
constexpr int kGap = 3;
constexpr QSize kButton(74, 23);

// Width and height are each the larger of 74 x 23 and the size hint, so a long caption widens the
// button instead of being cut off.
QPushButton *button(const QString &sName, const QString &sText, QWidget *parent)
{
    QPushButton *b = phost::mgmt::button(sName, sText, parent);
    b->setMinimumSize(kButton.expandedTo(b->sizeHint()));
    return b;
}

QToolButton *menuButton(const QString &sName, const QString &sText, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(sName);
    b->setText(sText);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The menu opens on the press itself; the button has no click action of its own.
    b->setPopupMode(QToolButton::InstantPopup);
    b->setMinimumSize(kButton.expandedTo(b->sizeHint()));
    return b;
}

} // namespace

// LoadList fills the list for the current group, each selection change resets the buttons and the
// preview, and edits go out as commands whose results come back through DataChangeWithRow. The
// build order matters: the menu hangs on buttons made in prvBuildControls, and the connections
// need the menu and the buttons to exist.
frmCHLMatMgmt::frmCHLMatMgmt(QWidget *parent)
    : frmCHLGroupMgmtFrame(QStringLiteral("frmCHLMatMgmt"), kMinArea, std::make_unique<clsCHLMatMgmtHelper>(),
                           {QStringLiteral("我的资料库"), QStringLiteral("系统资料库"), QStringLiteral("读取该组资料"),
                            QStringLiteral("mat.finditems")},
                           parent)
{
    setWindowTitle(QStringLiteral("法律资料管理"));
    prvBuildControls();
    prvBuildMenus();
    prvConnectActions();
}

frmCHLMatMgmt::~frmCHLMatMgmt()
{
    // Called here while this class is still whole; once the base destructor runs, the overrides in
    // this class can no longer be reached.
    FormUnload();
}

QList<qint32> frmCHLMatMgmt::KindIconIDs()
{
    // The first three ids are material kinds, matching the mat_type values from which the icon
    // column is filled; ApplySkinPictures hands the list over with the skin's picture strip.
    return {rules::kBook, rules::kEDocument, rules::kWebLink, 100};
}

void frmCHLMatMgmt::prvBuildControls()
{
    cmdAddToCase = button(QStringLiteral("cmdAddToCase"), QStringLiteral("添加到卷宗"), picList);
    cmdNewPush = menuButton(QStringLiteral("cmdNewPush"), QStringLiteral("添加"), picList);
    // The menu's holder, never shown: the visible button drops its menu down.
    cmdNew = menuButton(QStringLiteral("cmdNew"), QStringLiteral("添加"), picList);
    cmdNew->hide();
    cmdEdit = button(QStringLiteral("cmdEdit"), QStringLiteral("修改"), picList);
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("删除"), picList);
    ListButtons->addWidget(cmdAddToCase);
    // The stretch keeps cmdAddToCase at the left and pushes the other buttons to the right.
    ListButtons->addStretch(1);
    for (QWidget *b : std::initializer_list<QWidget *>{cmdNewPush, cmdNew, cmdEdit, cmdDelete})
        ListButtons->addWidget(b);

    // The list and the preview share the splitter's second place, the preview below the list.
    auto *splList = new QSplitter(Qt::Vertical, splMgmt);
    splList->setObjectName(QStringLiteral("splList"));
    splList->setChildrenCollapsible(false);
    // Position 1 has to hold: InitWindow finds this splitter again as splMgmt->widget(1), since no
    // member keeps it.
    splMgmt->insertWidget(1, splList);
    // Adding picList here gives it a new parent, which moves the whole list pane under the inner
    // splitter.
    splList->addWidget(picList);
    picPreview = new QWidget(splList);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    splList->addWidget(picPreview);
    picNote = new QWidget(picPreview);
    picNote->setObjectName(QStringLiteral("picNote"));
    // Makes the strip paint its own window colour, which AfterColorSet copies into the name field.
    picNote->setAutoFillBackground(true);
    txtNote = new QLineEdit(picNote);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setReadOnly(true);
    txtNote->setFrame(false);
    cmdPreview = button(QStringLiteral("cmdPreview"), QStringLiteral("查看"), picNote);
    auto *note = new QHBoxLayout(picNote);
    note->setContentsMargins(5, 4, kGap, 4);
    note->setSpacing(kGap);
    note->addWidget(txtNote, 1);
    note->addWidget(cmdPreview);
    stkPreview = new MaterialPreview(QStringLiteral("wbPreview"), QStringLiteral("rtfPreview"), picPreview);
    stkPreview->setObjectName(QStringLiteral("stkPreview"));
    // Starts on the page view; cmdPreview_Click switches according to the material.
    stkPreview->ShowTextView(false);
    auto *preview = new QVBoxLayout(picPreview);
    preview->setContentsMargins(0, 0, kGap, kGap);
    preview->setSpacing(0);
    preview->addWidget(picNote);
    preview->addWidget(stkPreview, 1);

    // Extra width goes to the list side, and the group pane keeps its size when the window grows.
    splMgmt->setStretchFactor(0, 0);
    splMgmt->setStretchFactor(1, 1);
    splMgmt->setSizes({kGroupPaneWidth, 600});
    // Extra height goes to the list, not to the preview.
    splList->setStretchFactor(0, 1);
    splList->setStretchFactor(1, 0);
}

void frmCHLMatMgmt::prvBuildMenus()
{
    mNew = new QMenu(QStringLiteral("添加"), cmdNew);
    mNew->setObjectName(QStringLiteral("mNew"));
    const std::pair<const char *, QString> items[] = {{"BOOK", QStringLiteral("添加法律书籍(&B)...")},
                                                      {"EBOOK", QStringLiteral("添加电子文档(&E)...")},
                                                      {"LINK", QStringLiteral("添加相关网站(&W)...")}};
    for (const auto &[key, caption] : items) {
        QAction *action = mNew->addAction(caption);
        action->setObjectName(QStringLiteral("mNew") + QString::fromLatin1(key));
        // cmdNew_ItemClick reads this key back and turns it into a command, so a new entry also
        // needs a case in NewCommand.
        action->setData(QString::fromLatin1(key));
    }
    // Both buttons share one menu. setMenu takes no ownership; the menu belongs to cmdNew, its
    // parent.
    cmdNew->setMenu(mNew);
    cmdNewPush->setMenu(mNew);
}

void frmCHLMatMgmt::prvConnectActions()
{
    connect(mNew, &QMenu::triggered, this, [this](QAction *item) { cmdNew_ItemClick(item); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdAddToCase, &QPushButton::clicked, this, [this] { cmdAddToCase_Click(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { ListSelectionChanged(); });
    // A double click that carries no row key does nothing; otherwise it acts like the preview
    // button, including that button's enabled check.
    connect(pdlList, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        if (!sKey.isEmpty())
            cmdPreview_Click();
    });
    // The icon is derived from mat_type, so it is set again whenever a row's data changes.
    connect(pdlList, &PucDataList::DataItemChanged, this, [this](PucListView *, const QString &) {
        pdlList->UpdateDataListIcon(QStringLiteral("mat_type_icon"), QStringLiteral("mat_type"), 0);
    });
}

void frmCHLMatMgmt::TakeHost(IPelkHost *cHostObj)
{
    // The base takes the host before this window asks it for the listener. The host is used
    // without a check, so it must not be null; the cast gives null when the object is no
    // DataChangeListener.
    frmCHLGroupMgmtFrame::TakeHost(cHostObj);
    FollowDataChanges(
        qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_MATERIAL)));
}

void frmCHLMatMgmt::InitWindow()
{
    // The right pane needs room for list and preview together: 320 x 200 expanded to at least 200
    // x 150 stays 320 x 200, and the added 150 of height makes 320 x 350.
    SetPaneMinimums({kGroupPaneMin, kListPaneMin.expandedTo(kPreviewPaneMin) + QSize(0, kPreviewPaneMin.height())});
    picList->setMinimumSize(kListPaneMin.expandedTo(picList->minimumSizeHint()));
    picPreview->setMinimumSize(kPreviewPaneMin.expandedTo(picPreview->minimumSizeHint()));
    // The splitter treats these sizes as weights when they do not add up to its real height; the
    // preview starts near its minimum and the list gets the rest.
    if (auto *splList = qobject_cast<QSplitter *>(splMgmt->widget(1)))
        splList->setSizes({600, picPreview->minimumHeight()});
    LoadGroupTree();
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
    pdlList->SetBorderStyle(0);
    // Recorded together with the first definition, so that ApplyColumnSet can tell later whether
    // the columns have to change.
    m_nColumnSet = rules::kGeneral;
    if (!pdlList->InitializeList(rules::ColumnDefinition(rules::kGeneral), QStringLiteral("_guid_")))
        pdlList->RaiseLastError();
    // Brings the buttons and the preview into their state for a list without rows.
    ListSelectionChanged();
}

void frmCHLMatMgmt::AfterFirstSkin()
{
    // The first list: the selected node's; a failure is shown and the window opens all the same.
    ApplyNodeRules();
    if (tvGroup->currentItem())
        LoadListShowing();
}

QString frmCHLMatMgmt::GroupTag(const PucGroupTree::GroupRow &cRow) const
{
    // The tag carries the kind as a third part, so LoadList can choose the columns without asking
    // the helper again.
    return rules::GroupTag(cRow.sGUID, cRow.bSystem, cRow.nMaterialType);
}

QString frmCHLMatMgmt::NewGroupTag(const QString &sGUID, const QString &sParentTag) const
{
    // A new group holds the kind of its parent until the tree is read again.
    return rules::GroupTag(sGUID, false, rules::TagMaterialType(sParentTag));
}

bool frmCHLMatMgmt::TagIsSystem(const QString &sTag) const
{
    return rules::TagSystemFlag(sTag);
}

void frmCHLMatMgmt::ApplyColumnSet(qint32 nMaterialType)
{
    // Kinds are compared as column sets, so going from one general kind to another, say 3 to 5,
    // does not rebuild the list.
    const qint32 set = rules::ColumnSetFor(nMaterialType);
    PucListView *grid = pdlList->DataListControl();
    // A list without columns is initialised even when the set is unchanged; otherwise a list that
    // never got its columns would stay without them.
    const bool noColumns = !grid || !grid->RecordModel() || grid->RecordModel()->columnCount() == 0;
    if (set == m_nColumnSet && !noColumns)
        return;
    if (!pdlList->InitializeList(rules::ColumnDefinition(set), QStringLiteral("_guid_")))
        pdlList->RaiseLastError();
    // Stored after the initialisation, so if RaiseLastError leaves by an exception the old value
    // stays and the next call for the new set tries again.
    m_nColumnSet = set;
}

// The items are read before anything on screen changes; then columns, path, shown group and rows
// follow in that order. Without a current node the window stays as it is.
void frmCHLMatMgmt::LoadList()
{
    QTreeWidgetItem *node = tvGroup->currentItem();
    if (!node)
        return;
    const bool findResult = NodeKey(node) == phost::TplMgmtRules::kFindResult;
    // The search-result node gets no GUID, which also disables the New buttons, since a new
    // material needs a group to go into. Its rows may be of any kind, so it takes the general
    // columns.
    const QString guid = findResult ? QString() : rules::TagGroupGUID(NodeTag(node));
    const qint32 type = findResult ? rules::kGeneral : rules::TagMaterialType(NodeTag(node));
    QString list;
    // A node without a group (a root the firm or the employee has not made yet) holds no items: a
    // membership always names a group, so there is nothing to ask.
    const bool read = findResult      ? m_cGroupHelper->GetDataList_FindResult(FindResultFile(), list)
                      : guid.isEmpty() ? true
                                       : m_cGroupHelper->GetDataList(list, guid);
    if (!read) {
        // The rows of the node shown before must not stand under this node's path, nor be edited,
        // deleted or previewed as if they were its own.
        SetShownGroupGUID(QString());
        phost::mgmt::showPath(lblGroupPath, node);
        pdlList->LoadWellFormatData(QString());
        ListSelectionChanged();
        m_cGroupHelper->RaiseLastError();
        // The throw makes sure the method never goes on to show a list that was not read, even if
        // the call before it returns.
        throw phost::internalError(m_cGroupHelper->GetLastError());
    }
    // The columns must be in place before the rows are loaded, because InitializeList sets the
    // list up anew.
    ApplyColumnSet(type);
    phost::mgmt::showPath(lblGroupPath, node);
    SetShownGroupGUID(guid);
    // A load error is shown rather than thrown, so the buttons and the preview below are still
    // brought up to date.
    if (!pdlList->LoadWellFormatData(list))
        phost::ThisUtils::ShowErrorMsg(pdlList->GetLastError());
    // The preview's text view is made once there is a material to preview, not with the window.
    if (pdlList->DataCount() > 0)
        stkPreview->Text();
    ListSelectionChanged();
}

void frmCHLMatMgmt::ListSelectionChanged()
{
    // Edit, preview and delete follow the focused row, while the New buttons follow the shown
    // group. LoadList therefore sets the group first and calls this last.
    const bool row = !phost::mgmt::focusedKey(pdlList).isEmpty();
    cmdNewPush->setEnabled(!ShownGroupGUID().isEmpty());
    cmdNew->setEnabled(!ShownGroupGUID().isEmpty());
    cmdEdit->setEnabled(row);
    cmdPreview->setEnabled(row);
    cmdDelete->setEnabled(row);
    ClearPreview();
}

void frmCHLMatMgmt::ClearPreview()
{
    // The list clears the preview at every change of its rows; clearing the text view rebuilds its
    // document even when it is empty, so an empty preview is left as it is.
    if (stkPreview->WebLocation() != CaseMaterialRules::kBlank || !stkPreview->TextEmpty())
        stkPreview->Clear();
    // The name is cleared in any case, even when the preview itself is left alone.
    txtNote->clear();
}

void frmCHLMatMgmt::cmdNew_ItemClick(QAction *cItem)
{
    // The shown group is checked again here because its GUID goes into the command; the
    // search-result list has none.
    if (!cItem || !cItem->isEnabled() || !cItem->isVisible() || ShownGroupGUID().isEmpty())
        return;
    const std::optional<QString> command = rules::NewCommand(cItem->data().toString());
    if (!command)
        return;
    // The lambda holds command by reference, so it has to run before this method returns.
    ActShowingError([&] { RunCmd(*command, {{QStringLiteral("groupguid"), ShownGroupGUID()}}); });
}

void frmCHLMatMgmt::cmdEdit_Click()
{
    if (!canPress(cmdEdit))
        return;
    ActShowingError([this] {
        // The text is the message for the case that no row is focused; the command itself needs
        // only the row's key.
        const QString guid = FocusedKey(QStringLiteral("请先从列表中选择一个项目。"));
        RunCmd(QStringLiteral("mat.edit"), {{QStringLiteral("guid"), guid}});
    });
}

void frmCHLMatMgmt::cmdDelete_Click()
{
    if (!canPress(cmdDelete))
        return;
    ActShowingError([this] {
        QString rowXml;
        // The same call fetches the row's XML, so the name in the question belongs to the GUID
        // that is deleted.
        const QString guid = FocusedKey(QStringLiteral("请先从列表中选择将要删除的资料。"), &rowXml);
        if (!ThisUtils::ShowYesNoMsg(rules::DeleteQuestion(rowXml), QString(), true))
            return;
        // The row goes when the library announces the deletion.
        RunCmd(QStringLiteral("mat.delete"), {{QStringLiteral("guid"), guid}});
    });
}

void frmCHLMatMgmt::cmdAddToCase_Click()
{
    if (!canPress(cmdAddToCase))
        return;
    ActShowingError([this] {
        QString rowXml;
        const QString guid = FocusedKey(QStringLiteral("请先从列表中选择一个项目。"), &rowXml);
        QVariant answer;
        RunCmd(QStringLiteral("case.newref_lib"), {{QStringLiteral("mat_guid"), guid}}, &answer);
        // An empty answer means there is no new reference to report, so the success text is left
        // out.
        if (answer.toString().isEmpty())
            return;
        ThisUtils::ShowInfoMsg(rules::AddedToCaseText(rowXml));
    });
}

void frmCHLMatMgmt::cmdPreview_Click()
{
    if (!canPress(cmdPreview))
        return;
    ActShowingError([this] {
        const QString guid = FocusedKey(QStringLiteral("请先从上面列表中选择要查看的项目。"));
        QVariant answer;
        RunCmd(QStringLiteral("mat.prepareview"), {{QStringLiteral("guid"), guid}}, &answer);
        const QString result = answer.toString();
        // Has to outlive the PreparedPlan call, whose lambda refers to it when it asks whether a
        // file type is a text document.
        const CaseDocRules fileTypes(m_cLookupDataMgr.data());
        const CaseMaterialRules::OpenPlan plan = CaseMaterialRules::PreparedPlan(
            result, [&fileTypes](qint32 nFileType) { return fileTypes.IsTextDocFileType(nFileType); });
        // The prepared file goes when the program ends.
        if (!plan.tempFile.isEmpty() && m_cHostObj)
            m_cHostObj->RegisterTempFile(plan.tempFile);
        // Stays empty without a host; the style sheet is then worked out from an empty folder.
        QString sysData;
        if (m_cHostObj)
            m_cHostObj->QueryData(QStringLiteral("@sysdatafolder"), sysData);
        stkPreview->SetBookStyleSheet(CaseMaterialRules::BookStyleSheet(sysData));
        // The same flag picks the loader here and the visible view below; if the two differed, the
        // view on show would not be the one just filled.
        if (plan.textPreview)
            stkPreview->LoadText(plan.target);
        else
            stkPreview->Navigate(plan.target, plan.preparedFile, plan.pageKind);
        stkPreview->ShowTextView(plan.textPreview);
        PcuGeneralItems items;
        // The name comes from the command's answer, not from the list row; an answer that cannot
        // be parsed leaves the field blank.
        txtNote->setText(items.Parse(result) ? items.GetItemValueByName(QStringLiteral("name")) : QString());
        // setText leaves the cursor at the end, which would scroll a long name out of sight;
        // position 0 shows its beginning.
        txtNote->setCursorPosition(0);
    });
}

void frmCHLMatMgmt::DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &)
{
    // Changes of other data and changes without an id are ignored.
    if (nDCID != PELK_DATACHANGE_ID_MATERIAL || sDataID.isEmpty())
        return;
    if (eType == PELK_DCT_DATADELETED) {
        // A deletion needs no new read: the row is taken out by its key, whichever group is shown.
        pdlList->DeleteDataItem(sDataID);
        return;
    }
    bool concerns = ChangeConcernsList(sDataID);
    // An updated material that is already listed forces a reload even if the change no longer
    // concerns this list. That way a row that has left the group disappears instead of staying
    // with old values.
    if (!concerns && eType == PELK_DCT_DATAUPDATED) {
        QString rowXml;
        concerns = pdlList->GetDataItem(sDataID, rowXml) && !rowXml.isEmpty();
    }
    if (!concerns)
        return;
    ActShowingError([&] {
        LoadList();
        // Reloading replaces the rows, so the changed material is selected afterwards; if LoadList
        // throws, this step is skipped.
        pdlList->SelectDataItem(sDataID);
    });
}

void frmCHLMatMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    pdlList->ApplySkin(cSkin);
}

std::vector<frmMgmtFrame::ButtonIconRow> frmCHLMatMgmt::ButtonIcons() const
{
    // cmdNew gets no icon because it is never shown; cmdNewPush stands for it.
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}},   {QStringLiteral("btn.add.gif"), {cmdNewPush}},
            {QStringLiteral("btn.edit.gif"), {cmdEdit}},         {QStringLiteral("btn.delete.gif"), {cmdDelete}},
            {QStringLiteral("case.file.gif"), {cmdAddToCase}},   {QStringLiteral("btn.preview.gif"), {cmdPreview}},
            {QStringLiteral("btn.groupopt.gif"), {cmdGroupOpt}}, {QStringLiteral("btn.find.gif"), {cmdFind}}};
}

bool frmCHLMatMgmt::ApplySkinPictures(IPelkSkin *cSkin)
{
    QString strip;
    // A skin without this option, or with an empty one, leaves the list's present icons untouched,
    // and the result is still true.
    if (cSkin->GetOption(QStringLiteral("main"), QStringLiteral("mgmt"), QStringLiteral("matmgmticon"), strip) &&
        !strip.isEmpty()) {
        if (PucListView *grid = pdlList->DataListControl()) {
            // The old pictures go first so that a second skin does not add to them. The mask
            // colour is set before the strip is added, and the rows are given their icons last,
            // once the new pictures are there.
            grid->RemoveAllIcons();
            grid->SetIconMaskColor(cSkin->SmallIconMaskColor());
            PucSkinUtils::AddPictureStrip(grid, cSkin->GetDataFileFullName(strip), KindIconIDs());
            pdlList->UpdateDataListIcon(QStringLiteral("mat_type_icon"), QStringLiteral("mat_type"), 0);
        }
    }
    return true;
}

void frmCHLMatMgmt::AfterColorSet()
{
    // The name reads as part of its strip.
    QPalette palette = txtNote->palette();
    // Only the field's background role changes; the rest of its palette is kept. It has to be
    // copied again after each colour change, because the strip's window colour may be a new one.
    palette.setColor(QPalette::Base, picNote->palette().color(QPalette::Window));
    txtNote->setPalette(palette);
}
