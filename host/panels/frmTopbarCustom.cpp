// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTopbarCustom.h"
#include "HostDialogSkin.h"

#include "HostTopbarConfig.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "PelkName.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// Both datasets name their block the same, which lets cmdSelectOne_Click copy a row from the
// command set to the chosen set without rewriting it.
const QString kBlock = QStringLiteral("topbar");
// The item data of both lists: the command key and the picture id (the row's position among the
// side bar's commands, 0 for none).
constexpr int kKeyRole = Qt::UserRole;
// The picture id doubles as a row number: cmdSelectOne_Click uses it to fetch the full row from
// m_cAllCmds, so the two must stay in step.
constexpr int kPictureRole = Qt::UserRole + 1;

// The part of a row the lists work with; the other cols stay in the dataset row and travel with
// it.
struct RowInfo
{
    // Compared through pelk::name::sameText, both to refuse duplicates and to find a chosen row
    // among the side bar's commands.
    QString key;
    QString title;
};

// A row's key and title; an unreadable row reads as having neither.
RowInfo readRow(const QString &sRowXml)
{
    PcuGeneralItems cols;
    cols.Parse(sRowXml, false, QStringLiteral("col"));
    const QString icon = cols.GetItemValueByName(QStringLiteral("icon"));
    // The icon col wins over cmd. With icon "save" and cmd "doSave" the key is "save"; with an
    // empty icon it is "doSave". Two rows with the same icon thus count as one command even if
    // their cmd differs.
    return {icon.isEmpty() ? cols.GetItemValueByName(QStringLiteral("cmd")) : icon,
            cols.GetItemValueByName(QStringLiteral("title"))};
}

// Reads a row by its 1-based position and reports a failed read as the dataset's error, for
// callers that cannot go on without the row. Loops that may skip a row call GetDataRow themselves.
QString rowAt(PcuDataset &cData, qint32 nIndex)
{
    QString row;
    if (!cData.GetDataRow(kBlock, nIndex, row))
        cData.RaiseLastError();
    return row;
}

// The block the chosen list shows must exist, so that a command added to the list is in GetData too.
} // namespace

frmTopbarCustom::frmTopbarCustom(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_cAllCmds(std::make_unique<PcuDataset>())
    , m_cChosen(std::make_unique<PcuDataset>())
{
    // The widgets come first, then two empty datasets. The chosen one gets its block here already,
    // so adding and GetData have one to work on even when SetData is not called.
    prvBuildUI();
    m_cAllCmds->Reset();
    m_cChosen->Reset();
    phost::EnsureDataBlock(*m_cChosen, kBlock);
}

frmTopbarCustom::~frmTopbarCustom()
{
    // Unregisters only after a registration that succeeded. The host is a plain pointer, so it
    // must outlive a registered dialog.
    if (m_cHost && m_bSkinClient)
        m_cHost->UnRegisterSkinClient(this);
}

void frmTopbarCustom::prvBuildUI()
{
    setObjectName(QStringLiteral("frmTopbarCustom"));
    setWindowTitle(QStringLiteral("自定义快速访问工具栏"));

    lblAll = new QLabel(QStringLiteral("从下列位置选择命令："), this);
    lblAll->setObjectName(QStringLiteral("lblAll"));
    cboCmdCat = new QComboBox(this);
    cboCmdCat->setObjectName(QStringLiteral("cboCmdCat"));
    lstAll = new QListWidget(this);
    lstAll->setObjectName(QStringLiteral("lstAll"));
    lblSel = new QLabel(QStringLiteral("已选定的命令："), this);
    lblSel->setObjectName(QStringLiteral("lblSel"));
    cmdReset = new QPushButton(QStringLiteral("恢复默认"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    lstSel = new QListWidget(this);
    lstSel->setObjectName(QStringLiteral("lstSel"));
    cmdSelectOne = new QPushButton(QStringLiteral("添加>"), this);
    cmdSelectOne->setObjectName(QStringLiteral("cmdSelectOne"));
    cmdRemoveOne = new QPushButton(QStringLiteral("删除"), this);
    cmdRemoveOne->setObjectName(QStringLiteral("cmdRemoveOne"));
    // Fills the four button pointers, which are null until then; the loop below dereferences them,
    // so this call has to come first.
    phost::NewDialogButtons(this, cmdMoveUp, cmdMoveDown, cmdOK, cmdCancel);
    // The buttons act on the lists; Return must not confirm the dialog behind the user's back.
    for (QPushButton *button : {cmdReset, cmdSelectOne, cmdRemoveOne, cmdMoveUp, cmdMoveDown, cmdOK, cmdCancel})
        button->setAutoDefault(false);

    for (QListWidget *list : {lstAll, lstSel}) {
        list->setIconSize(QSize(16, 16));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumSize(QSize(200, 260));
    }

    auto *grid = new QGridLayout;
    grid->addWidget(lblAll, 0, 0);
    grid->addWidget(cboCmdCat, 1, 0);
    grid->addWidget(lstAll, 2, 0);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(cmdSelectOne);
    middle->addWidget(cmdRemoveOne);
    middle->addStretch();
    grid->addLayout(middle, 2, 1);
    grid->addWidget(lblSel, 0, 2);
    grid->addWidget(cmdReset, 1, 2, Qt::AlignRight);
    grid->addWidget(lstSel, 2, 2);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(cmdMoveUp);
    moves->addWidget(cmdMoveDown);
    moves->addStretch();
    grid->addLayout(moves, 2, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(phost::OkCancelRow(cmdOK, cmdCancel));
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Filling the box changes its index too, which is why Load blocks the box's signals meanwhile.
    connect(cboCmdCat, &QComboBox::currentIndexChanged, this, [this] { cboCmdCat_Click(); });
    connect(lstAll, &QListWidget::itemSelectionChanged, this, [this] { prvSetButtonsState(); });
    connect(lstSel, &QListWidget::itemSelectionChanged, this, [this] { prvSetButtonsState(); });
    // A double click takes the same path as the button, with the same checks and error messages.
    connect(lstAll, &QListWidget::itemDoubleClicked, this, [this] { cmdSelectOne_Click(); });
    connect(lstSel, &QListWidget::itemDoubleClicked, this, [this] { cmdRemoveOne_Click(); });
    connect(cmdSelectOne, &QPushButton::clicked, this, [this] { cmdSelectOne_Click(); });
    connect(cmdRemoveOne, &QPushButton::clicked, this, [this] { cmdRemoveOne_Click(); });
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { prvMove(-1); });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] { prvMove(1); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Set before accept ends exec, so the caller finds InputOK true as soon as exec returns.
        // Cancel leaves the false that Load set.
        m_bInputOK = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTopbarCustom::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHost = cIHostObj;
    // Cleared before the early returns, so a second call with a host that has no options does not
    // keep the former host's file names.
    m_sSideBarCfgFile.clear();
    m_sDefaultCfgFile.clear();
    QObject *object = nullptr;
    if (!m_cHost || !m_cHost->QueryObject(HOID_OPTION, object))
        return;
    auto *option = qobject_cast<PcuOption *>(object);
    if (!option)
        return;
    const QString folder = phost::mduPELK::GetConfigFolder();
    // Folder and file name are joined as they are; no separator is added here.
    m_sSideBarCfgFile = folder + option->GetOption(QStringLiteral("sidebarcfg"), QStringLiteral("main"));
    m_sDefaultCfgFile = folder + option->GetOption(QStringLiteral("topbarcfg"), QStringLiteral("main"));
}

bool frmTopbarCustom::SetData(const QString &sDataXml)
{
    return phost::ReadDialogData(*m_cChosen, sDataXml, kBlock);
}

bool frmTopbarCustom::GetData(QString &sDataXml)
{
    return m_cChosen->Save(sDataXml);
}

bool frmTopbarCustom::InputOK() const
{
    return m_bInputOK;
}

// The side bar's commands are read first, because prvChosenItem looks its picture ids up among
// them. Registration comes last, because SetSkin builds the icons from those same rows. The two
// try blocks are separate so that a failed side bar read still lets the chosen list fill.
void frmTopbarCustom::Load()
{
    m_bInputOK = false;
    try {
        PcuOption sideBar;
        if (!sideBar.LoadOption(m_sSideBarCfgFile, QStringLiteral("sidebar")))
            sideBar.RaiseLastError();
        // Options are looked up by group id in any section, as the side bar reads them.
        const auto option = [&sideBar](const QString &sGroup, const char *sName) {
            return sideBar.GetOption(QString::fromLatin1(sName), {}, sGroup);
        };
        // Names are built from a prefix and a number. If "general" has name "grp" and count 2, the
        // groups are "grp1" and "grp2"; if "grp1" has name "cmdA" and count 3, its items are
        // "cmdA1" to "cmdA3".
        const QString groupPrefix = option(QStringLiteral("general"), "name");
        const qint32 groups = ThisUtils::StrToLong(option(QStringLiteral("general"), "count"), 0);
        m_cAllCmds->Reset();
        phost::EnsureDataBlock(*m_cAllCmds, kBlock);
        {
            // Adding the first entry to an empty combo box makes it current and would run
            // cboCmdCat_Click before the group's rows exist. The blocker ends with this scope, and
            // the handler is then called once by hand.
            const QSignalBlocker blocker(cboCmdCat);
            cboCmdCat->clear();
            for (qint32 i = 1; i <= groups; ++i) {
                const QString group = groupPrefix + QString::number(i);
                cboCmdCat->addItem(option(group, "title"), i);
                const QString itemPrefix = option(group, "name");
                const qint32 items = ThisUtils::StrToLong(option(group, "count"), 0);
                for (qint32 j = 1; j <= items; ++j) {
                    PcuGeneralItemsPtr cols = sideBar.GetGroupOptions({}, itemPrefix + QString::number(j));
                    // An item the file lists without options offers nothing to run.
                    if (!cols)
                        continue;
                    // Ties the row to its category: the same number is the combo entry's data. The
                    // col stays in the row, so a command added to the chosen block brings it
                    // along.
                    cols->Add(QStringLiteral("ParentID"), QString::number(i));
                    QString row, why;
                    if (!cols->Save(row, QStringLiteral("row"), QStringLiteral("col"), &why))
                        throw phost::internalError(why);
                    if (!m_cAllCmds->AddDataRow(kBlock, row))
                        m_cAllCmds->RaiseLastError();
                }
            }
            if (cboCmdCat->count() > 0)
                cboCmdCat->setCurrentIndex(0);
        }
        cboCmdCat_Click();
    } catch (...) {
        PcuErrObject err;
        err.SetError();
        phost::ThisUtils::ShowErrorMsg(err.GetErrorMsg(), QStringLiteral("错误"));
    }
    // The chosen rows show even without the side bar's commands: confirming returns them, so the
    // list must not hide them.
    try {
        prvFillChosenList();
        prvSetButtonsState();
    } catch (...) {
        PcuErrObject err;
        err.SetError();
        phost::ThisUtils::ShowErrorMsg(err.GetErrorMsg(), QStringLiteral("错误"));
    }
    // The flag stops a second registration and tells the destructor whether there is one to undo.
    if (m_cHost && !m_bSkinClient)
        m_bSkinClient = m_cHost->RegisterSkinClient(this);
}

void frmTopbarCustom::cboCmdCat_Click()
{
    // Keeps clearing and refilling from running prvSetButtonsState through itemSelectionChanged at
    // each step.
    const QSignalBlocker blocker(lstAll);
    lstAll->clear();
    if (cboCmdCat->currentIndex() < 0)
        return;
    // The number stored with the entry is read as text, because ParentID is a text col: the second
    // category gives "2".
    const QString group = cboCmdCat->currentData().toString();
    const qint32 count = m_cAllCmds->GetDataRowCount(kBlock);
    QStringList keys;
    for (qint32 i = 1; i <= count; ++i) {
        QString row;
        if (!m_cAllCmds->GetDataRow(kBlock, i, row))
            continue;
        PcuGeneralItems cols;
        cols.Parse(row, false, QStringLiteral("col"));
        if (cols.GetItemValueByName(QStringLiteral("ParentID")) != group)
            continue;
        const RowInfo info = readRow(row);
        // A key the group offers twice is offered once: the first item.
        if (std::any_of(keys.cbegin(), keys.cend(), [&](const QString &key) { return pelk::name::sameText(key, info.key); }))
            continue;
        keys << info.key;
        auto *item = new QListWidgetItem(info.title, lstAll);
        item->setData(kKeyRole, info.key);
        // The position among all groups' rows, not within this list. If the first group put 5 rows
        // in the dataset, the second group's first row has id 6.
        item->setData(kPictureRole, i);
        // Gives an empty icon until SetSkin has filled m_icons; SetSkin later finds the item again
        // by its picture id.
        item->setIcon(m_icons.value(i));
    }
    if (lstAll->count() > 0)
        lstAll->setCurrentRow(0);
}

void frmTopbarCustom::prvFillChosenList()
{
    lstSel->clear();
    const qint32 count = m_cChosen->GetDataRowCount(kBlock);
    // Dataset rows count from 1 and list rows from 0, so row r shows at r - 1. An unreadable row
    // raises an error rather than being skipped, since a gap would shift every later entry away
    // from its row.
    for (qint32 r = 1; r <= count; ++r)
        lstSel->addItem(prvChosenItem(rowAt(*m_cChosen, r)));
    if (lstSel->count() > 0)
        lstSel->setCurrentRow(0);
}

// The item has no owner yet; the caller must hand it to a list.
QListWidgetItem *frmTopbarCustom::prvChosenItem(const QString &sRowXml) const
{
    const RowInfo info = readRow(sRowXml);
    qint32 picture = 0;
    const qint32 count = m_cAllCmds->GetDataRowCount(kBlock);
    // Stops at the first match. With side bar keys "new", "open", "save", a chosen row "save" gets
    // picture 3; a row without a match keeps 0, an id SetSkin does not fill, and so shows no icon.
    for (qint32 i = 1; i <= count && picture == 0; ++i) {
        QString row;
        if (m_cAllCmds->GetDataRow(kBlock, i, row) && pelk::name::sameText(readRow(row).key, info.key))
            picture = i;
    }
    auto *item = new QListWidgetItem(info.title);
    item->setData(kKeyRole, info.key);
    item->setData(kPictureRole, picture);
    item->setIcon(m_icons.value(picture));
    return item;
}

void frmTopbarCustom::prvSetButtonsState()
{
    const auto selected = [](QListWidget *list) {
        QListWidgetItem *item = list->currentItem();
        // A current item need not be selected: a Ctrl click can deselect it and leave it current.
        return item && item->isSelected();
    };
    cmdSelectOne->setEnabled(selected(lstAll));
    const bool chosen = selected(lstSel);
    cmdRemoveOne->setEnabled(chosen);
    // The ends of the list have nowhere to go. With three entries, row 0 cannot move up and row 2
    // cannot move down, as 2 < 2 is false.
    cmdMoveUp->setEnabled(chosen && lstSel->currentRow() > 0);
    cmdMoveDown->setEnabled(chosen && lstSel->currentRow() < lstSel->count() - 1);
}

void frmTopbarCustom::cmdSelectOne_Click()
{
    try {
        QListWidgetItem *item = lstAll->currentItem();
        if (!item || !item->isSelected())
            throw phost::internalError(QStringLiteral("请先在左边列表中选定要添加的命令。"));
        // Tested with >=, so a list that already exceeds the limit, as a default file may, also
        // refuses additions.
        if (m_cChosen->GetDataRowCount(kBlock) >= HostTopbarConfig::kMaxItems)
            throw phost::internalError(QStringLiteral("抱歉，快捷工具栏只能添加 ") +
                                       QString::number(HostTopbarConfig::kMaxItems) +
                                       QStringLiteral(" 个命令，请删除不常用项，再继续添加。"));
        const QString key = item->data(kKeyRole).toString();
        for (int r = 0; r < lstSel->count(); ++r) {
            if (pelk::name::sameText(lstSel->item(r)->data(kKeyRole).toString(), key))
                throw phost::internalError(QStringLiteral("此命令已存在于快捷工具条上，请选择其它命令。"));
        }
        // Fetches the whole row, not just the key and title the item holds, so the remaining cols
        // reach the chosen block.
        const QString row = rowAt(*m_cAllCmds, item->data(kPictureRole).toInt());
        phost::EnsureDataBlock(*m_cChosen, kBlock);
        if (!m_cChosen->AddDataRow(kBlock, row))
            m_cChosen->RaiseLastError();
        // The list follows only once the dataset has taken the row, so a refused row does not
        // show. Selecting the new entry refreshes the buttons through itemSelectionChanged.
        lstSel->addItem(prvChosenItem(row));
        lstSel->setCurrentRow(lstSel->count() - 1);
    } catch (...) {
        PcuErrObject err;
        err.SetError();
        phost::ThisUtils::ShowErrorMsg(err.GetErrorMsg());
    }
}

void frmTopbarCustom::cmdRemoveOne_Click()
{
    try {
        const int r = lstSel->currentRow();
        // An empty list gives row -1, and testing that first keeps currentItem from being
        // dereferenced when it is null.
        if (r < 0 || !lstSel->currentItem()->isSelected())
            throw phost::internalError(QStringLiteral("请先在右边列表中选定要删除的命令。"));
        // The list shows the block's rows one to one: the entry chosen is the row removed.
        if (!m_cChosen->DeleteDataRow(kBlock, r + 1))
            m_cChosen->RaiseLastError();
        // takeItem hands the item over to the caller, so it must be deleted here.
        delete lstSel->takeItem(r);
        // Run after the item is gone, because the new count decides whether the entry now current
        // can still move down.
        prvSetButtonsState();
    } catch (...) {
        PcuErrObject err;
        err.SetError();
        phost::ThisUtils::ShowErrorMsg(err.GetErrorMsg());
    }
}

void frmTopbarCustom::prvMove(qint32 nStep)
{
    try {
        const int r = lstSel->currentRow();
        if (r < 0 || !lstSel->currentItem()->isSelected())
            throw phost::internalError(QStringLiteral("请先在右边列表中选定要调整的命令。"));
        const int to = r + nStep;
        // A step past either end is ignored without a message.
        if (to < 0 || to >= lstSel->count())
            return;
        // The row moves as it stands, so a command the side bar does not list keeps its cols.
        const QString row = rowAt(*m_cChosen, r + 1);
        // The target is the position after the deletion. In A, B, C, moving B down has r = 1 and
        // to = 2: row 2 is deleted, leaving A, C, and B goes in as row 3. The insert is tried only
        // if the deletion succeeded.
        if (!m_cChosen->DeleteDataRow(kBlock, r + 1) || !m_cChosen->InsertDataRow(kBlock, row, to + 1))
            m_cChosen->RaiseLastError();
        // The same item is put back, so its key, picture id and icon survive and the list owns it
        // again.
        QListWidgetItem *item = lstSel->takeItem(r);
        lstSel->insertItem(to, item);
        // The selection follows the moved entry, so repeated clicks carry the same command
        // further.
        lstSel->setCurrentRow(to);
        prvSetButtonsState();
    } catch (...) {
        PcuErrObject err;
        err.SetError();
        phost::ThisUtils::ShowErrorMsg(err.GetErrorMsg());
    }
}

void frmTopbarCustom::cmdReset_Click()
{
    // No limit here: the default file may hold more than the limit, and adding is then refused.
    const bool loaded = m_cChosen->ParseFile(m_sDefaultCfgFile);
    // The reason is saved at once, because the Reset and EnsureDataBlock calls below work on the
    // same dataset and could replace it. It is shown last, after the list matches the dataset
    // again.
    const QString why = m_cChosen->GetLastError();
    if (!loaded)
        m_cChosen->Reset();
    try {
        // Needed after a failed load, which leaves the dataset reset, and equally for a default
        // file without the block.
        phost::EnsureDataBlock(*m_cChosen, kBlock);
        prvFillChosenList();
        prvSetButtonsState();
    } catch (...) {
        PcuErrObject err;
        err.SetError();
        phost::ThisUtils::ShowErrorMsg(err.GetErrorMsg());
    }
    if (!loaded)
        phost::ThisUtils::ShowErrorMsg(why);
}

void frmTopbarCustom::SetSkin(IPelkSkin *cINewSkin)
{
    // Without a skin the present icons stay as they are.
    if (!cINewSkin)
        return;
    m_icons.clear();
    const qint32 count = m_cAllCmds->GetDataRowCount(kBlock);
    for (qint32 i = 1; i <= count; ++i) {
        QString row;
        if (!m_cAllCmds->GetDataRow(kBlock, i, row))
            continue;
        const QString key = readRow(row).key;
        // Rows without a key or a small icon get no entry, and looking their id up later yields an
        // empty icon.
        if (key.isEmpty())
            continue;
        const QIcon icon = cINewSkin->GetSmallIcon(key);
        if (!icon.isNull())
            m_icons.insert(i, icon);
    }
    // Icons are replaced on the existing items, so order and selection are untouched when the skin
    // changes while the dialog is open.
    for (QListWidget *list : {lstAll, lstSel}) {
        for (int r = 0; r < list->count(); ++r) {
            QListWidgetItem *item = list->item(r);
            item->setIcon(m_icons.value(item->data(kPictureRole).toInt()));
        }
    }

    phost::SkinDialogButtons(cINewSkin, cmdOK, cmdCancel, cmdMoveUp, cmdMoveDown);
}

void frmTopbarCustom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag is a member, so it outlasts a single show and the centring is not repeated when the
    // dialog is shown again.
    phost::CentreOnFirstShow(this, m_bCentred);
}
