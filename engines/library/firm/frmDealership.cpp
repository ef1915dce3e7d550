// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDealership.h"

#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

// Lets the user tick entries from a list and returns the ticked texts as one string. SetData only
// stores the list, so Load must follow to register for skins and fill the box. OK puts the choice
// into m_sInputStr and accepts, Cancel empties the stored data and rejects, and Unload, also run
// by the destructor, ends the skin registration.
const QString kBlock = QStringLiteral("data");

} // namespace

frmDealership::frmDealership(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDealership"));
    setWindowTitle(QStringLiteral("选择代理权"));
    listbox = new QListWidget(this);
    listbox->setObjectName(QStringLiteral("listbox"));
    chkSelAll = new QCheckBox(QStringLiteral("全部选中"), this);
    chkSelAll->setObjectName(QStringLiteral("chkSelAll"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Enter in the list from pressing one of the buttons.
    for (QPushButton *button : {cmdOK, cmdCancel})
        button->setAutoDefault(false);

    auto *label = new QLabel(QStringLiteral("代理权限："), this);
    label->setBuddy(listbox);
    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, Qt::AlignTop);
    layout->addWidget(listbox, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkSelAll);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 1, 1);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // Measured in the dialog's font, about 18 characters wide and 9 lines high, so it grows with
    // larger fonts.
    listbox->setMinimumSize(fontMetrics().horizontalAdvance(u'权') * 18, fontMetrics().height() * 9);

    setTabOrder(listbox, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, chkSelAll);

    // Reacts to clicks rather than state changes, so setting the box from code would leave the
    // entries alone.
    connect(chkSelAll, &QCheckBox::clicked, this, &frmDealership::prvSelectAll);
    connect(cmdOK, &QPushButton::clicked, this, &frmDealership::prvOK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDealership::prvCancel);
}

frmDealership::~frmDealership()
{
    Unload();
}

bool frmDealership::SetData(const QString &sDataXml, const QString &sCaseGUID)
{
    m_sDataXml = sDataXml;
    m_sCaseGUID = sCaseGUID;
    return true;
}

void frmDealership::Load()
{
    // A repeated Load refills the list but does not register twice.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    FillList();
}

void frmDealership::Unload()
{
    if (!m_registered || !m_host)
        return;
    // Reset before the call, so a second Unload from the destructor does nothing. Exceptions are
    // swallowed because one leaving a destructor would end the program.
    m_registered = false;
    try {
        m_host->UnRegisterSkinClient(this);
    } catch (...) {
    }
}

void frmDealership::FillList()
{
    // A refilled list has nothing ticked, so an earlier answer must not survive.
    m_sInputStr.clear();
    listbox->clear();
    if (m_sDataXml.isEmpty())
        return;
    PcuDataset rows;
    // A list that cannot be read shows no entries: the selection offers what it has.
    rows.AddData(kBlock, m_sDataXml);
    const qint32 count = rows.GetDataRowCount(kBlock);
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rows.GetDataRowColItems(kBlock, i);
        // Passing listbox adds the entry and makes the list its owner. A row that cannot be read
        // becomes an entry without text.
        auto *entry = new QListWidgetItem(row ? row->GetItemValueByName(QStringLiteral("_desc_")) : QString(), listbox);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Qt draws the check box only once a state has been set.
        entry->setCheckState(Qt::Unchecked);
    }
}

void frmDealership::prvSelectAll()
{
    const Qt::CheckState state = chkSelAll->checkState() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < listbox->count(); ++i)
        listbox->item(i)->setCheckState(state);
}

void frmDealership::prvOK()
{
    QStringList chosen;
    for (int i = 0; i < listbox->count(); ++i) {
        if (listbox->item(i)->checkState() == Qt::Checked)
            chosen << listbox->item(i)->text();
    }
    // Ticking "A" and "C" gives "A\r\nC" in list order. With nothing ticked the text is empty, yet
    // the dialog is still accepted.
    m_sInputStr = chosen.join(QStringLiteral("\r\n"));
    accept();
}

void frmDealership::prvCancel()
{
    // The list data goes too, so SetData is needed before another Load can show entries.
    m_sCaseGUID.clear();
    m_sDataXml.clear();
    m_sInputStr.clear();
    reject();
}

void frmDealership::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}
