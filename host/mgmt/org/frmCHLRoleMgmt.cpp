// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLRoleMgmt.h"

#include "RoleMgmtRules.h"

#include "HostErrors.h"
#include "HostThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include <QtGui/QCursor>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

namespace rules = phost::RoleMgmtRules;
using phost::internalError;

// The smallest layout area: the button row with a pixel on either side, 300 high.
constexpr QSize kMinArea(500, 300);
// The design's places, in pixels.
constexpr int kEdge = 1;
constexpr QPoint kLabelPos(16, 12);
// With the design height the button ends at 8 + 23 = 31, two pixels above the list.
constexpr int kRefreshTop = 8;
constexpr int kListTop = 33;
// The size of the strip that carries 权限 and 成员. It is set once, and PlaceControls only moves it.
constexpr QSize kButtonRow(497, 25);
constexpr QSize kButton(74, 23);
// The right edges of 成员 and 权限 in the row, and their top.
constexpr int kMemberRight = 494;
constexpr int kButtonGap = 2;
constexpr int kButtonTop = 1;

QPushButton *button(const QString &sName, const QString &sText, QWidget *parent)
{
    QPushButton *b = phost::mgmt::button(sName, sText, parent);
    // expandedTo takes the larger value for width and height separately: a hint of 80 by 20 gives
    // a button of 80 by 23.
    b->resize(kButton.expandedTo(b->sizeHint()));
    return b;
}

} // namespace

// Builds the controls, the role menu and their connections; the data engine arrives later in
// TakeHost, and the rows with the first refresh.
frmCHLRoleMgmt::frmCHLRoleMgmt(QWidget *parent)
    : frmMgmtFrame(QStringLiteral("frmCHLRoleMgmt"), kMinArea, FramePanes::NoSplitter, parent)
{
    setWindowTitle(QStringLiteral("角色权限管理"));
    Label1 = phost::mgmt::label(QStringLiteral("Label1"), QStringLiteral("角色列表："), this);
    Label1->adjustSize();
    cmdRefresh = button(QStringLiteral("cmdRefresh"), QStringLiteral("刷新"), this);
    pdlList = new PucDataList(this);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->resize(kButtonRow);
    cmdAccess = button(QStringLiteral("cmdAccess"), QStringLiteral("权限"), picButtons);
    cmdMember = button(QStringLiteral("cmdMember"), QStringLiteral("成员"), picButtons);
    // Placed from the right edge, so a wider text grows to the left: at 74 pixels 成员 starts at 420
    // and 权限 at 420 - 2 - 74 = 344.
    cmdMember->move(kMemberRight - cmdMember->width(), kButtonTop);
    cmdAccess->move(cmdMember->x() - kButtonGap - cmdAccess->width(), kButtonTop);
    // The entries are kept as members because pdlList_RowRClick compares the action chosen from
    // the menu with them; they have no triggered connections here.
    mRole = new QMenu(this);
    mRole->setObjectName(QStringLiteral("mRole"));
    mRoleNew = phost::mgmt::menuEntry(mRole, QStringLiteral("mRoleNew"), QStringLiteral("新建"));
    mRoleEdit = phost::mgmt::menuEntry(mRole, QStringLiteral("mRoleEdit"), QStringLiteral("修改"));
    mRoleSaveAs = phost::mgmt::menuEntry(mRole, QStringLiteral("mRoleSaveAs"), QStringLiteral("另存为"));
    mRole->addSeparator();
    mRoleDelete = phost::mgmt::menuEntry(mRole, QStringLiteral("mRoleDelete"), QStringLiteral("删除"));
    QWidget::setTabOrder(pdlList, cmdAccess);
    QWidget::setTabOrder(cmdAccess, cmdMember);
    QWidget::setTabOrder(cmdMember, cmdRefresh);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdAccess, &QPushButton::clicked, this, [this] { cmdAccess_Click(); });
    connect(cmdMember, &QPushButton::clicked, this, [this] { cmdMember_Click(); });
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { prvApplyListSelectionRules(); });
    connect(pdlList, &PucDataList::RowRClick, this,
            [this](const QString &sKey, const QString &, const QString &) { pdlList_RowRClick(sKey); });
    // The list tells only of rows; below them the menu still offers a new role.
    connect(pdlList->DataListControl(), &PucListView::RowRightClicked, this,
            [this](PucRecord *cRecord, qint32, const QPoint &) {
                // A click on a row has a record and already comes through RowRClick above; without
                // this test the menu would open twice for it.
                if (!cRecord)
                    pdlList_RowRClick(QString());
            });
    connect(pdlList, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        // The key just shows that a row was hit; cmdAccess_Click reads the focused row itself.
        if (!sKey.isEmpty())
            cmdAccess_Click();
    });
}

frmCHLRoleMgmt::~frmCHLRoleMgmt()
{
    // Done in this destructor, while virtual calls still reach this class's ReleaseWindowObjects
    // and the members still exist.
    FormUnload();
}

// A host without the engine raises no error here: m_cDAEObj stays empty and LoadRoleList reports
// it on the first refresh. The host itself must not be null.
void frmCHLRoleMgmt::TakeHost(IPelkHost *cHostObj)
{
    QObject *engine = nullptr;
    if (cHostObj->QueryObject(HOID_PDAENGINE, engine))
        m_cDAEObj = engine;
    // The role library announces roles and their members as users (6003).
    FollowDataChanges(
        qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTUSER)));
}

void frmCHLRoleMgmt::InitWindow()
{
    InitRoleList();
}

void frmCHLRoleMgmt::AfterFirstSkin()
{
    // The list is still empty: 权限 waits for a row.
    prvApplyListSelectionRules();
    // Loads through the button, the same path that a user's press and a Reload notice take.
    cmdRefresh->click();
}

void frmCHLRoleMgmt::InitRoleList()
{
    // "_guid_" becomes the row key, which is what prvFocusedKey returns and what the commands send
    // as "guid".
    if (!pdlList->InitializeList(rules::RoleColumnDefinition(), QStringLiteral("_guid_")))
        throw internalError(pdlList->GetLastError());
}

// Fetches all roles and replaces the rows. A missing engine or a failed query is thrown and leaves
// the present rows alone; a failure of the list itself is handled differently below.
void frmCHLRoleMgmt::LoadRoleList()
{
    // qobject_cast gives null both for an empty pointer and for an object without this interface,
    // so one test covers the two.
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_cDAEObj.data());
    if (!engine)
        throw phost::objectNotSet();
    QString rows;
    if (!engine->SimpleGetDataItem(QStringLiteral("role.getlist"), nullptr, rows))
        throw internalError(engine->GetLastError());
    // Shown here instead of thrown, so that control goes on to the boxes below.
    if (!pdlList->LoadWellFormatData(rows)) {
        const QString error = pdlList->GetLastError();
        if (!error.isEmpty())
            phost::ThisUtils::ShowErrorMsg(error);
    }
    // The boxes go on whatever rows the grid holds, also after a load that failed.
    prvShowBuiltInBoxes();
}

// Shows the built-in field as a check box, set from the record's own value. Loaded records come
// without the box, so this belongs after every load.
void frmCHLRoleMgmt::prvShowBuiltInBoxes()
{
    PucListView *grid = pdlList->DataListControl();
    // Negative when the list has no such column; there is then nothing to mark.
    const qint32 item = pdlList->GetReportControlColItemIndex(rules::kBuiltInField);
    if (!grid || item < 0)
        return;
    grid->RecordModel()->ForEachRecord(
        [item](PucRecord &cRecord) { cRecord.SetCheckbox(item, rules::IsBuiltIn(cRecord.Value(item))); });
    // One redraw after all the records, not one for each.
    grid->Redraw();
}

// Governs 权限 alone. 成员 keeps its state, and its handler answers a press without a row with an
// error.
void frmCHLRoleMgmt::prvApplyListSelectionRules()
{
    cmdAccess->setEnabled(rules::AccessEnabled(prvFocusedKey()));
}

QString frmCHLRoleMgmt::prvFocusedKey() const
{
    return phost::mgmt::focusedKey(pdlList);
}

// Sends the GUID even if it is empty, so the callers check their key first.
void frmCHLRoleMgmt::prvRunCmd(const QString &sName, const QString &sGUID)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sGUID);
    RunHostCmd(sName, &options);
}

void frmCHLRoleMgmt::prvAct(const std::function<void()> &cAction)
{
    ActShowingError(cAction);
}

void frmCHLRoleMgmt::cmdRefresh_Click()
{
    prvAct([this] { LoadRoleList(); });
}

// Also called by a double click, which does not pass through the button, so canPress is asked
// before anything else.
void frmCHLRoleMgmt::cmdAccess_Click()
{
    if (!phost::mgmt::canPress(cmdAccess))
        return;
    prvAct([this] {
        const QString key = prvFocusedKey();
        if (key.isEmpty())
            throw internalError(rules::kNoRoleForAccess);
        prvRunCmd(rules::kEditAccess, key);
    });
}

void frmCHLRoleMgmt::cmdMember_Click()
{
    if (!phost::mgmt::canPress(cmdMember))
        return;
    prvAct([this] {
        // Kept from before the command, because the notices it causes can reload the list and move
        // the focus before RunHostCmd returns.
        const QString key = prvFocusedKey();
        if (key.isEmpty())
            throw internalError(rules::kNoRoleForMember);
        prvRunCmd(rules::kEditMember, key);
        // Saved members have reloaded the list: the role the user worked on stays the focused one.
        if (pdlList->GetReportRecordByKeyValue(key))
            pdlList->SelectDataItem(key);
    });
}

// Opens the menu for a row or, with an empty key, for the space below the rows. Edit, save as and
// delete depend on the key, while 新建 is left enabled.
void frmCHLRoleMgmt::pdlList_RowRClick(const QString &sKey)
{
    // The menu acts on the role right-clicked; its key is copied, since a role command's notice
    // reloads the list under the click.
    const QString key = sKey;
    for (QAction *entry : {mRoleEdit, mRoleSaveAs, mRoleDelete})
        entry->setEnabled(rules::RoleEntryEnabled(key));
    // exec waits for the choice and returns null when the menu is dismissed, which matches none of
    // the entries below.
    QAction *chosen = mRole->exec(QCursor::pos());
    if (chosen == mRoleNew)
        mRoleNew_Click();
    else if (chosen == mRoleEdit)
        mRoleEdit_Click(key);
    else if (chosen == mRoleSaveAs)
        mRoleSaveAs_Click(key);
    else if (chosen == mRoleDelete)
        mRoleDelete_Click(key);
}

void frmCHLRoleMgmt::mRoleNew_Click()
{
    prvAct([this] {
        // Passes an empty set of options rather than a "guid" without a value, since there is no
        // role to name.
        PcuGeneralItems options;
        RunHostCmd(rules::kNewRole, &options);
    });
}

void frmCHLRoleMgmt::mRoleEdit_Click(const QString &sKey)
{
    // The same rule that enables the menu entry is checked again, so the command does not depend
    // on the menu's state.
    if (rules::RoleEntryEnabled(sKey))
        prvAct([&] { prvRunCmd(rules::kEditRole, sKey); });
}

void frmCHLRoleMgmt::mRoleSaveAs_Click(const QString &sKey)
{
    if (rules::RoleEntryEnabled(sKey))
        prvAct([&] { prvRunCmd(rules::kSaveRoleAs, sKey); });
}

// Asks with the role's name and then only sends the command; the row leaves the list when
// DataChange receives the deletion.
void frmCHLRoleMgmt::mRoleDelete_Click(const QString &sKey)
{
    if (!rules::RoleEntryEnabled(sKey))
        return;
    prvAct([&] {
        QString rowXml;
        PcuGeneralItems row;
        // If the row cannot be read, the items stay empty and the question is asked without a name
        // from the list; the command uses the key, not the name.
        if (pdlList->GetDataItem(sKey, rowXml))
            row.Parse(rowXml);
        if (!phost::ThisUtils::ShowYesNoMsg(rules::DeleteRoleQuestion(row.GetItemValueByName(QStringLiteral("_name_"))),
                                            QStringLiteral("警告"), true))
            return;
        prvRunCmd(rules::kDeleteRole, sKey);
    });
}

// The rules turn the kind and id of a notice into one of three actions. None returns at once,
// while the other two go on to the lookup refresh at the end.
void frmCHLRoleMgmt::DataChange(qint32 eType, qint32 nDCID, const QString &sDataID)
{
    switch (rules::ActionForChange(eType, nDCID)) {
    case rules::ChangeAction::None:
        return;
    case rules::ChangeAction::Reload:
        cmdRefresh->click();
        break;
    case rules::ChangeAction::DeleteRow:
        // Takes out the one row without a new query; a notice without an id changes no row but
        // still refreshes the lookup.
        if (!sDataID.isEmpty())
            pdlList->DeleteDataItem(sDataID);
        break;
    }
    // The role lookup list is kept apart from this window's list, so it has to be refreshed as
    // well, or it would go on naming the old roles.
    if (m_cLookupDataMgr)
        m_cLookupDataMgr->RefreshLookupData(rules::kRoleLookupList);
}

// Refresh and the button strip hold to the right edge, and the list takes the rest. At 500 by 300
// the strip stands at 2, 274 and the list is 498 wide and 300 - 33 - 2 - 25 = 240 high, ending one
// pixel above the strip.
void frmCHLRoleMgmt::PlaceControls(QSize cLayoutSize)
{
    const int width = cLayoutSize.width();
    const int height = cLayoutSize.height();
    Label1->move(kLabelPos);
    cmdRefresh->move(width - cmdRefresh->width() - kEdge, kRefreshTop);
    picButtons->move(width - picButtons->width() - kEdge, height - picButtons->height() - kEdge);
    pdlList->setGeometry(kEdge, kListTop, width - 2 * kEdge, height - kListTop - 2 * kEdge - picButtons->height());
}

void frmCHLRoleMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    pdlList->ApplySkin(cSkin);
}

std::vector<frmMgmtFrame::ButtonIconRow> frmCHLRoleMgmt::ButtonIcons() const
{
    // 权限 and 成员 keep their design look.
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}}};
}

QStringList frmCHLRoleMgmt::TreeIconIDs() const
{
    // There is no tree here, so no tree pictures are asked for.
    return {};
}

void frmCHLRoleMgmt::ReleaseWindowObjects()
{
    // Listening ends before the engine is let go: a notice arriving in between would start a
    // refresh that fails for want of the engine.
    FollowDataChanges(nullptr);
    m_cDAEObj = nullptr;
}
