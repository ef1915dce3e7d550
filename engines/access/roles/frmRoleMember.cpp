// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmRoleMember.h"

#include "AccessThisUtils.h"
#include "SkinClientUtils.h"
#include "IRoleDialogEvents.h"
#include "RoleListColumns.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PucDataList.h"

#include "PelkError.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce6::ThisUtils;

namespace {

// Moves users between a left list of candidates and a right list of the role's members, and hands
// the resulting member set to the event receiver. SetData reads both lists through the host's data
// engine and loads the members a second time into m_members, which prvMove changes along with the
// lists. prvOK saves m_members, not the list control, and passes it on beside the text first read.
// m_membersLoaded guards that chain: unless the members loaded whole, OK does nothing. SetHostObj
// must come before Load and SetData, which use the host and engine it stores.
const QString kKey = QStringLiteral("_guid_");
// Block of m_members that holds the member rows; loading, adding and deleting must all name the
// same one.
const QString kBlock = QStringLiteral("D");

// Both lists are built from this one definition, so a row taken from one fits the other. The
// "_guid_" column has to stay, as kKey names it as the key of both lists.
constexpr RoleListColumn kColumns[] = {
    {u"_guid_", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"user_name", u"用户名", u"c", u"c", u"150", u"1", u"1", u"0", u"1", u"0", u"1"},
};

} // namespace

frmRoleMember::frmRoleMember(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_members(std::make_unique<PcuDataset>())
{
    setObjectName(QStringLiteral("frmRoleMember"));
    setWindowTitle(QStringLiteral("角色组成员"));

    pdlForSel = new PucDataList(this);
    pdlForSel->setObjectName(QStringLiteral("pdlForSel"));
    pdlSelected = new PucDataList(this);
    pdlSelected->setObjectName(QStringLiteral("pdlSelected"));
    const auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // click one of them, for example while a list has the focus.
        b->setAutoDefault(false);
        return b;
    };
    cmdSelectOne = button(QStringLiteral(">"), "cmdSelectOne");
    cmdSelectAll = button(QStringLiteral(">>"), "cmdSelectAll");
    cmdRemoveOne = button(QStringLiteral("<"), "cmdRemoveOne");
    cmdRemoveAll = button(QStringLiteral("<<"), "cmdRemoveAll");
    cmdOK = button(QStringLiteral("确定"), "cmdOK");
    cmdCancel = button(QStringLiteral("取消"), "cmdCancel");

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("可选用户："), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("本组用户："), this), 0, 2);
    lists->addWidget(pdlForSel, 1, 0);
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton *b : {cmdSelectOne, cmdSelectAll, cmdRemoveOne, cmdRemoveAll})
        moves->addWidget(b);
    moves->addStretch(1);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(pdlSelected, 1, 2);
    // The two lists share the spare width equally; the column of move buttons between them keeps
    // its own width.
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    lists->setRowStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    for (PucDataList *list : {pdlForSel, pdlSelected})
        list->setMinimumSize(200, 260);

    setTabOrder(pdlForSel, cmdSelectOne);
    setTabOrder(cmdSelectOne, cmdSelectAll);
    setTabOrder(cmdSelectAll, pdlSelected);
    setTabOrder(pdlSelected, cmdRemoveOne);
    setTabOrder(cmdRemoveOne, cmdRemoveAll);
    setTabOrder(cmdRemoveAll, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdSelectOne, &QPushButton::clicked, this, [this] { prvMoveOne(true); });
    connect(cmdRemoveOne, &QPushButton::clicked, this, [this] { prvMoveOne(false); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { prvMoveAll(true); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { prvMoveAll(false); });
    // A double click obeys the state of the matching button, so view mode, which disables the move
    // buttons, blocks it too. The key comes from the signal, not from the focused row.
    connect(pdlForSel, &PucListControl::RowDblClick, this, [this](const QString &key) {
        if (cmdSelectOne->isEnabled() && !key.isEmpty())
            prvMove(key, true);
    });
    connect(pdlSelected, &PucListControl::RowDblClick, this, [this](const QString &key) {
        if (cmdRemoveOne->isEnabled() && !key.isEmpty())
            prvMove(key, false);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmRoleMember::prvOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Ends the skin registration even when the owner destroys the dialog without calling Unload.
frmRoleMember::~frmRoleMember()
{
    Unload();
}

void frmRoleMember::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    // Cleared first, so a host that is null or has no engine does not leave the previous host's
    // engine in use; SetData then reports the lack of one.
    m_engine = nullptr;
    QObject *engine = nullptr;
    if (cHostObj && cHostObj->QueryObject(HOID_PDAENGINE, engine))
        m_engine = engine;
}

void frmRoleMember::Load()
{
    // Registers once: a second Load keeps the existing registration.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    m_inputOK = false;
    const QString columns = RoleListColumnDefinition(kColumns);
    for (PucDataList *list : {pdlForSel, pdlSelected}) {
        // The first list that fails ends Load with its message, and a list after it stays
        // uninitialised.
        if (!list->InitializeList(columns, kKey)) {
            EngineUtils::ShowErrorMsg(list->GetLastError(), QStringLiteral("错误"));
            return;
        }
        list->SetUseOddRowColor(false);
    }
}

void frmRoleMember::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmRoleMember::SetMode(qint32 nMode)
{
    m_mode = nMode;
    const bool edit = nMode == PCU_DIOPMODE_NEW || nMode == PCU_DIOPMODE_EDIT;
    if (edit)
        setWindowTitle(QStringLiteral("设置角色组成员"));
    else if (nMode == PCU_DIOPMODE_VIEW)
        setWindowTitle(QStringLiteral("查看角色组成员"));
    for (QPushButton *b : {cmdOK, cmdSelectOne, cmdSelectAll, cmdRemoveOne, cmdRemoveAll})
        b->setEnabled(edit);
    // A role GUID without loaded members means SetData has failed; without this check, a later
    // SetMode would enable OK again.
    if (edit && !m_roleGUID.isEmpty() && !m_membersLoaded)
        cmdOK->setEnabled(false);
}

bool frmRoleMember::SetData(const QString &sRoleGUID, const QString &sRoleName)
{
    m_roleGUID = sRoleGUID;
    m_roleName = sRoleName;
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    // Turns a lacking engine and a failed query alike into an exception, so each list below needs
    // just one catch to show the reason.
    const auto read = [&](const QString &function, const PcuGeneralItems &params, QString &data) {
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        if (!engine->SimpleGetDataItem(function, &params, data))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine->GetLastError());
    };
    // The candidates have their own try block: when they fail, the message is shown and the
    // members are still read.
    try {
        QString data;
        read(QStringLiteral("role.getuserlist_nullrole"), PcuGeneralItems(), data);
        if (!pdlForSel->LoadWellFormatData(data))
            EngineUtils::ShowErrorMsg(pdlForSel->GetLastError());
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
    // Reset before reading, so that a failure cannot leave the members of a previously shown role
    // in the set.
    m_membersLoaded = false;
    m_members->Reset();
    try {
        PcuGeneralItems params;
        params.Add(QStringLiteral("roleguid"), sRoleGUID);
        QString data;
        read(QStringLiteral("role.getuserlist_byrole"), params, data);
        if (!pdlSelected->LoadWellFormatData(data))
            throw pelk::Error(pelk::ErrorNumber::Internal, pdlSelected->GetLastError());
        // Both texts start equal. prvOK later replaces m_memberListXml, while m_readMemberListXml
        // keeps the state to compare with.
        m_memberListXml = data;
        m_readMemberListXml = data;
        if (!m_members->AddData(kBlock, data))
            m_members->RaiseLastError();
        // Set last: a failure in the query, the list or the dataset skips it and leaves OK
        // disabled.
        m_membersLoaded = true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
    if (!m_membersLoaded)
        cmdOK->setEnabled(false);
    // Appends to the present title, for example "设置角色组成员--[Sales]". SetMode writes the whole
    // title, so it has to run before SetData or the role name is lost.
    setWindowTitle(windowTitle() + QStringLiteral("--[") + sRoleName + u']');
    prvUpdateButtons();
    return true;
}

// Gives the members as SetData read them until prvOK has saved the changed set.
bool frmRoleMember::GetData(QString &sDataXml) const
{
    sDataXml = m_memberListXml;
    return true;
}

void frmRoleMember::prvMoveOne(bool bToRight)
{
    PucDataList *from = bToRight ? pdlForSel : pdlSelected;
    QString key;
    if (!from->GetFocusedDataItemKey(key) || key.isEmpty()) {
        EngineUtils::ShowErrorMsg(bToRight ? QStringLiteral("请先在左边列表中选定要移动的用户。")
                                         : QStringLiteral("请先在右边列表中选定要移动的用户。"));
        return;
    }
    prvMove(key, bToRight);
    prvUpdateButtons();
}

void frmRoleMember::prvMoveAll(bool bToRight)
{
    PucDataList *from = bToRight ? pdlForSel : pdlSelected;
    // Runs from the last row to the first because prvMove deletes the row it moves. With three
    // rows, counting up would move row 0, shift the others to 0 and 1, and then skip one; counting
    // down takes 2, 1 and 0.
    for (qint32 i = from->DataCount() - 1; i >= 0; --i) {
        QString key;
        if (from->GetDataItemByIndex(i, key) && !key.isEmpty())
            prvMove(key, bToRight);
    }
    prvUpdateButtons();
}

void frmRoleMember::prvMove(const QString &sKey, bool bToRight)
{
    PucDataList *from = bToRight ? pdlForSel : pdlSelected;
    PucDataList *to = bToRight ? pdlSelected : pdlForSel;
    const qint32 index = from->GetDataItemRowIndex(sKey);
    QString key;
    QString row;
    // A key that is no longer in the source list, or a row that cannot be read, leaves both lists
    // and m_members as they are.
    if (index < 0 || !from->GetDataItemByIndex(index, key, &row) || key.isEmpty())
        return;
    to->AddDataItem(row, true, true);
    // Without the role's users read there is no member set to keep in step.
    if (m_membersLoaded) {
        // Keeps m_members equal to the right list: a user moved right and then back is added and
        // deleted again, so the set ends with the same members as before.
        if (bToRight)
            m_members->AddDataRow(kBlock, row);
        else
            m_members->DeleteDataRowByKeyCol(kBlock, kKey, key);
    }
    // Deleted last, after the row text has been handed to the other list and to m_members.
    from->DeleteDataItem(key);
    if (isVisible())
        to->setFocus();
}

void frmRoleMember::prvUpdateButtons()
{
    // In view mode SetMode has disabled the move buttons, and the counts below must not enable
    // them again.
    if (m_mode == PCU_DIOPMODE_VIEW)
        return;
    // With no candidates and three members, for example, ">" and ">>" are off while "<" and "<<"
    // are on.
    const bool left = pdlForSel->DataCount() > 0;
    const bool right = pdlSelected->DataCount() > 0;
    cmdSelectOne->setEnabled(left);
    cmdSelectAll->setEnabled(left);
    cmdRemoveOne->setEnabled(right);
    cmdRemoveAll->setEnabled(right);
}

void frmRoleMember::prvOK()
{
    if (!m_membersLoaded)
        return;
    try {
        QString members;
        // Saved into a local, so a failed save leaves m_memberListXml unchanged.
        if (!m_members->Save(members))
            m_members->RaiseLastError();
        m_memberListXml = members;
        QString error;
        if (m_events && (m_mode == PCU_DIOPMODE_NEW || m_mode == PCU_DIOPMODE_EDIT))
            m_events->SetRoleMember(m_roleGUID, m_readMemberListXml, m_memberListXml, error);
        // A text from the receiver means refusal: it is shown, the dialog stays open with the
        // moves made so far, and m_inputOK is not set.
        if (!error.isEmpty()) {
            EngineUtils::ShowErrorMsg(error);
            return;
        }
        // Set before accept(), which ends exec(), so the owner finds it set when exec() returns.
        m_inputOK = true;
        accept();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmRoleMember::SetSkin(IPelkSkin *cINewSkin)
{
    // A null skin leaves the present icons in place.
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}
