// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseShare.h"

#include "AccessThisUtils.h"
#include "SkinClientUtils.h"
#include "CaseShareRights.h"
#include "RightsTreeModel.h"
#include "RoleListColumns.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"

#include "PelkError.h"
#include "PelkGuid.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce6::ThisUtils;

namespace {

const QString kBlock = QStringLiteral("D");
// The left list is initialized with this column as its key, and cmdSelectUser_Click looks up the
// picked row by the same column, so both must go on using one name.
const QString kKey = QStringLiteral("_guid_");

constexpr RoleListColumn kAllColumns[] = {
    {u"_guid_", u"", u"c", u"l", u"1", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"blank", u"", u"c", u"c", u"1", u"1", u"0", u"0", u"1", u"0", u"1"},
    {u"_name_", u"名称", u"c", u"c", u"150", u"1", u"0", u"0", u"1", u"0", u"1"},
    {u"type_name", u"类型", u"c", u"c", u"60", u"1", u"0", u"0", u"1", u"0", u"1"},
    {u"type", u"类型ID", u"c", u"c", u"60", u"0", u"0", u"0", u"1", u"0", u"1"},
    {u"build_in_flag", u"系统内置", u"c", u"l", u"60", u"0", u"0", u"0", u"1", u"0", u"1"},
};

// The shared list's cells by position: 0 "user_guid", 1 "user_name", 2 "type_name", 3 "role_guid".
constexpr RoleListColumn kSharedColumns[] = {
    {u"user_guid", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"user_name", u"名称", u"c", u"c", u"165", u"1", u"1", u"0", u"1", u"0", u"1"},
    {u"type_name", u"类型", u"c", u"c", u"65", u"1", u"1", u"0", u"1", u"0", u"1"},
    {u"role_guid", u"", u"c", u"c", u"0", u"1", u"1", u"0", u"1", u"0", u"1"},
};
// Positions in kSharedColumns, by which FocusedPrincipal reads a row. Moving a column there means
// changing these two with it.
constexpr qint32 kUserCell = 0;
constexpr qint32 kRoleCell = 3;

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// Buttons in a QDialog are auto-default unless told otherwise, and Enter would then click one of
// them. With that off on all four, Enter neither saves nor cancels by accident.
QPushButton *button(QWidget *parent, const QString &text, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only builds the widgets and connects them. The lists have no columns and no rows until Load
// runs, and SetHostObj, SetData and SetSharer must have been called before that.
frmCaseShare::frmCaseShare(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_rights(std::make_unique<CaseShareRights>())
{
    setObjectName(QStringLiteral("frmCaseShare"));
    setWindowTitle(QStringLiteral("卷宗共享"));

    Label1 = new QLabel(QStringLiteral("所有用户列表："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    icType = new QComboBox(this);
    icType->setObjectName(QStringLiteral("icType"));
    // Wide enough for "（所有类型）" whole: the full-width brackets draw wider than the fonts measure them.
    icType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    icType->setMinimumWidth(120);
    pdlListCon = new PucDataList(this);
    pdlListCon->setObjectName(QStringLiteral("pdlListCon"));
    cmdSelectUser = button(this, QStringLiteral(">>"), "cmdSelectUser");
    cmdDeleteUser = button(this, QStringLiteral("<<"), "cmdDeleteUser");
    labUser = new QLabel(QStringLiteral("对下列用户共享："), this);
    labUser->setObjectName(QStringLiteral("labUser"));
    pdlList_User = new PucDataList(this);
    pdlList_User->setObjectName(QStringLiteral("pdlList_User"));
    cmdOK = button(this, QStringLiteral("确定"), "cmdOK");
    cmdCancel = button(this, QStringLiteral("取消"), "cmdCancel");

    // 3765 x 4935 twips each; the arrows 555 x 345 between them, the buttons 1155 x 345 below.
    pdlListCon->setMinimumSize(251, 329);
    pdlList_User->setMinimumSize(251, 329);
    for (QPushButton *arrow : {cmdSelectUser, cmdDeleteUser})
        arrow->setFixedWidth(37);
    for (QPushButton *b : {cmdOK, cmdCancel})
        b->setMinimumWidth(77);

    auto *left = new QHBoxLayout;
    left->addWidget(Label1);
    left->addStretch(1);
    left->addWidget(icType);
    auto *arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(cmdSelectUser);
    arrows->addSpacing(17);
    arrows->addWidget(cmdDeleteUser);
    arrows->addStretch(1);
    auto *lists = new QGridLayout;
    lists->addLayout(left, 0, 0);
    lists->addWidget(labUser, 0, 2);
    lists->addWidget(pdlListCon, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(pdlList_User, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addSpacing(60);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The layout sets the dialog's size from its contents, so a wider font or type box enlarges
    // the window instead of cutting the text, while the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each pair starts with the widget that ended the pair before. A new widget has to be linked
    // into this chain at its place, or the Tab key leaves the intended order.
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, pdlListCon);
    setTabOrder(pdlListCon, icType);
    setTabOrder(icType, cmdDeleteUser);
    setTabOrder(cmdDeleteUser, cmdSelectUser);
    setTabOrder(cmdSelectUser, pdlList_User);

    // The activated signal comes only from a choice by the user, so filling the box in
    // InitShareLists sends no query. Choosing the same entry again does reload the list.
    connect(icType, &QComboBox::activated, this, &frmCaseShare::icType_Click);
    connect(cmdSelectUser, &QPushButton::clicked, this, &frmCaseShare::cmdSelectUser_Click);
    connect(cmdDeleteUser, &QPushButton::clicked, this, &frmCaseShare::cmdDeleteUser_Click);
    connect(pdlListCon, &PucListControl::RowDblClick, this, [this] { cmdSelectUser_Click(); });
    connect(pdlList_User, &PucListControl::RowDblClick, this, [this] { cmdDeleteUser_Click(); });
    // Moving to another row stores the tree for the principal left and shows the rights of the new
    // one. While ResUserShow refills the list, the selection changes it causes are ignored; its
    // callers bring the tree in line themselves.
    connect(pdlList_User, &PucListControl::SelectionChanged, this, [this] {
        if (!m_filling)
            ShowShareRights();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmCaseShare::cmdOK_Click);
    // Cancelling drops every change: additions and removals live only in m_rights until
    // cmdOK_Click saves them.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Covers an owner that did not call Unload. After CaseShareItem, which does call it, this is a
// second call, so Unload has to bear being repeated.
frmCaseShare::~frmCaseShare()
{
    Unload();
}

void frmCaseShare::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    // Both are cleared first, so that a null host, or one that cannot give an object, leaves none
    // from an earlier host behind.
    m_engine = nullptr;
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    // Reset, so that an answer which sets nothing leaves the lookup manager null and not pointing
    // at the engine.
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = object;
}

// A text that does not read is reported to the user here and not to the caller. The principals
// read before the bad row stay listed.
bool frmCaseShare::SetData(const QString &DataXml, const QString &caseguid, const QString &contactguid)
{
    QString error;
    if (!m_rights->SetData(DataXml, caseguid, contactguid, error))
        EngineUtils::ShowErrorMsg(error);
    return true;
}

// When the held rights do not read, the message is shown and the dialog still opens, but the
// sharer can then pass on nothing.
void frmCaseShare::SetSharer(const QString &sUserGUID, const QString &sReadStamp, const QString &sRightsXml)
{
    QString error;
    if (!m_rights->SetSharer(sUserGUID, sReadStamp, sRightsXml, error))
        EngineUtils::ShowErrorMsg(error);
}

// The order matters: the lists need their columns before rows can be loaded, and the rights tree
// needs its definitions before it can show a principal. What the steps throw goes to the caller,
// which then does not show the dialog.
void frmCaseShare::Load()
{
    // The flag keeps a second Load from registering the dialog twice, and tells Unload whether
    // there is a registration to end.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    InitShareLists();
    setWindowTitle(m_rights->CaseGUID().isEmpty() ? QStringLiteral("联系人共享") : QStringLiteral("卷宗共享"));
    ResUserShow();
    prvFillRepList();
    LoadRoleUserList();
    // A new principal is given the tree's first right: without one, adding would share nothing.
    if (m_rights->Tree().rowCount() == 0)
        throw internalError(QStringLiteral("无法读取该类资源的权限。"));
    ShowShareRights();
}

void frmCaseShare::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmCaseShare::InitShareLists()
{
    icType->clear();
    // The order of these entries is part of the query: LoadRoleUserList derives the type from the
    // position, not from the "K" keys.
    icType->addItem(QStringLiteral("（所有类型）"), QStringLiteral("K0"));
    icType->addItem(QStringLiteral("角色"), QStringLiteral("K1"));
    icType->addItem(QStringLiteral("用户"), QStringLiteral("K2"));
    icType->setCurrentIndex(0);
    if (!pdlListCon->InitializeList(RoleListColumnDefinition(kAllColumns), kKey))
        pdlListCon->RaiseLastError();
    pdlListCon->SetUseOddRowColor(false);
    // No column carries the key: the dialog reads the shared list's rows by their cells.
    if (!pdlList_User->InitializeList(RoleListColumnDefinition(kSharedColumns), QStringLiteral("userguid")))
        pdlList_User->RaiseLastError();
    pdlList_User->SetUseOddRowColor(false);
}

// Reloads the shared list from m_rights and focuses one row: -2 means the last, any other number
// is brought into range. With three rows, -2 gives row 2, 5 gives row 2 and -1 gives row 0; an
// empty list focuses nothing.
void frmCaseShare::ResUserShow(qint32 nSelect)
{
    m_filling = true;
    // Resets the flag also when RaiseLastError throws; left set, it would stop the tree from
    // following the selection for good.
    const auto done = qScopeGuard([this] { m_filling = false; });
    if (!pdlList_User->LoadWellFormatData(m_rights->SharedListXml()))
        pdlList_User->RaiseLastError();
    PucListView *grid = pdlList_User->DataListControl();
    const qint32 rows = grid->RowCount();
    if (rows > 0)
        grid->ShowRecord(grid->RowRecord(nSelect == -2 ? rows - 1 : qBound(0, nSelect, rows - 1)), true, true);
}

// Reports its own failures and throws none. Load notices them by the tree that stayed empty, and
// stops there.
void frmCaseShare::prvFillRepList()
{
    try {
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup.data());
        QString list;
        // Without the list the tree stays empty, and loading fails on that.
        if (!lookup || !lookup->GetLookupDataXml(QStringLiteral("s_sys_res_func"), list, QStringLiteral("path_str")))
            return;
        QString error;
        if (!m_rights->LoadDefinitions(list, error))
            EngineUtils::ShowErrorMsg(error);
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmCaseShare::LoadRoleUserList()
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    PcuGeneralItems params;
    // The position less one is the type asked for: entry 0 (all types) gives -1, entry 1 (roles)
    // gives 0 and entry 2 (users) gives 1. No current entry counts as all types.
    params.Add(QStringLiteral("type"), QString::number(icType->currentIndex() < 0 ? -1 : icType->currentIndex() - 1));
    params.Add(QStringLiteral("build_in"), QStringLiteral("0"));
    QString data;
    if (!engine->SimpleGetDataItem(QStringLiteral("role.getroleuserlist"), &params, data))
        throw internalError(engine->GetLastError());
    // Kept because cmdSelectUser_Click takes the whole row of the picked entry from this text. It
    // is replaced only after the query succeeded, so a failed reload leaves the old list and its
    // text together.
    m_roleUserList = data;
    if (!pdlListCon->LoadWellFormatData(m_roleUserList))
        EngineUtils::ShowErrorMsg(pdlListCon->GetLastError());
    // Nothing is picked until the user picks it: ">>" alone adds nobody.
    pdlListCon->DataListControl()->selectionModel()->clear();
}

// Exceptions are caught here because Qt does not support letting them pass from a slot through its
// event loop. The handlers below do the same.
void frmCaseShare::icType_Click()
{
    try {
        LoadRoleUserList();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Gives the same GUID as Principal::GUID: the user's, or the role's when the user cell is blank.
// Without a focused row it is empty, and the tree then shows no rights.
QString frmCaseShare::FocusedPrincipal() const
{
    const PucRecord *record = pdlList_User->DataListControl()->FocusedRecord();
    if (!record)
        return {};
    const QString user = record->Value(kUserCell).trimmed();
    return user.isEmpty() ? record->Value(kRoleCell).trimmed() : user;
}

void frmCaseShare::ShowShareRights()
{
    try {
        m_rights->ShowShareRights(FocusedPrincipal());
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Adds one principal per click, the focused row, to m_rights only; nothing is stored yet.
// AddShareEntries already makes the new principal current, so ShowShareRights is not called after
// the list is refilled.
void frmCaseShare::cmdSelectUser_Click()
{
    QString keys;
    if (pdlListCon->GetSelectedItemKeyList(keys) <= 0) {
        EngineUtils::ShowErrorMsg(QStringLiteral("您还没有选择角色或用户。"));
        return;
    }
    try {
        QString key;
        pdlListCon->GetFocusedDataItemKey(key);
        PcuDataset list;
        if (!list.AddData(kBlock, m_roleUserList))
            list.RaiseLastError();
        const qint32 count = list.GetDataRowCount(kBlock);
        // Dataset rows count from 1, so the last one is count itself.
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = list.GetDataRowColItems(kBlock, i);
            if (!row)
                list.RaiseLastError();
            // An empty key matches no row, not even one whose own key is empty, so nothing is
            // added then.
            if (key.isEmpty() || row->GetItemValueByName(kKey).trimmed().compare(key, Qt::CaseInsensitive) != 0)
                continue;
            // One already listed adds nothing and changes no rights.
            if (m_rights->AddShareEntries(*row))
                ResUserShow(-2);
            return;
        }
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmCaseShare::cmdDeleteUser_Click()
{
    const PucRecord *record = pdlList_User->DataListControl()->FocusedRecord();
    // A row can keep the focus without being selected; removing needs both, so that nothing
    // unmarked disappears.
    if (!record || pdlList_User->DataListControl()->SelectedRecords().isEmpty())
        return;
    try {
        // Copied before ResUserShow reloads the list, after which the record pointer must not be
        // used.
        const QString principal = FocusedPrincipal();
        if (principal.isEmpty()) {
            EngineUtils::ShowErrorMsg(QStringLiteral("请先从列表中选择要删除的用户或角色。"));
            return;
        }
        m_rights->RemoveShareEntry(principal);
        ResUserShow();
        // The refill ignored its own selection change, so the tree is set here to the row now
        // focused. RemoveShareEntry left no current principal, so the tree is not stored for the
        // one just removed.
        ShowShareRights();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

bool frmCaseShare::SaveShareRights(QString &sError)
{
    sError.clear();
    try {
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        // Each save brings a fresh GUID as the next stamp of the set. Another dialog that read the
        // entries earlier still holds the old stamp, and its save is refused.
        const QString trans = m_rights->SaveTransactionXml(pelk::newGuidText(true));
        // Nothing differs from the rows read: this counts as success without any call to the
        // database, and the dialog closes.
        if (trans.isEmpty())
            return true;
        QString result;
        // One transaction: every change is stored, or none.
        if (!engine->RunTransaction(trans, result)) {
            sError = engine->GetLastError();
            return false;
        }
        return true;
    } catch (...) {
        sError = pelk::Error::current().description();
        return false;
    }
}

// Closes the dialog only after a successful save. After a failure it stays open with the user's
// changes still in m_rights.
void frmCaseShare::cmdOK_Click()
{
    QString error;
    if (SaveShareRights(error)) {
        accept();
        return;
    }
    // Only the refusals known to RefusalText are explained; for any other error it answers empty
    // and the general message is shown.
    const QString refusal = CaseShareRights::RefusalText(error);
    EngineUtils::ShowWarningMsg(refusal.isEmpty() ? QStringLiteral("权限设置失败!") : refusal,
                                QStringLiteral("设置不成功!"));
}

void frmCaseShare::SetSkin(IPelkSkin *cINewSkin)
{
    // Without a skin the buttons keep the icons they have.
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}
