// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtDealershipItem.h"

#include "MgmtItemTexts.h"

#include "PcuGeneralItems.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Lets the user enter or edit one line of text, the description of an agency authority, on top of
// the shared item dialog. ReadColumns takes the text from a row, ShowData puts it in the box, and
// CollectInput and WriteColumns carry it back. ValidateInput looks at the box itself, so refused
// text never reaches m_sDesc from there.
frmMgmtDealershipItem::frmMgmtDealershipItem(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("添加系统代理权限"), "btn.addnew.gif")
{
    setObjectName(QStringLiteral("frmMgmtDealershipItem"));
    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    auto *label = new QLabel(QStringLiteral("代理权限："), this);
    label->setBuddy(txtDesc);
    auto *field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(txtDesc, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addStretch(1);
    layout->addLayout(ButtonRow());
    txtDesc->setMinimumWidth(fontMetrics().horizontalAdvance(u'权') * 20);

    setTabOrder(txtDesc, cmdAddNew);
    setTabOrder(cmdAddNew, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    WatchSingleLine(txtDesc);
}

frmMgmtDealershipItem::~frmMgmtDealershipItem() = default;

QList<QWidget *> frmMgmtDealershipItem::EditBoxes() const
{
    return {txtDesc};
}

void frmMgmtDealershipItem::ReadColumns(const PcuGeneralItems &cRow)
{
    m_sDesc = cRow.GetItemValueByName(QStringLiteral("_desc_"));
}

// The row gets the mode as text next to the description, which ReadColumns does not read back.
void frmMgmtDealershipItem::WriteColumns(PcuGeneralItems &cRow) const
{
    cRow.Add(QStringLiteral("_desc_"), m_sDesc);
    cRow.Add(QStringLiteral("Mode"), QString::number(Mode()));
}

void frmMgmtDealershipItem::ShowData()
{
    txtDesc->setText(m_sDesc);
    txtDesc->setFocus();
}

void frmMgmtDealershipItem::CollectInput()
{
    m_sDesc = txtDesc->text().trimmed();
}

// Blanks alone count as empty, and the usage check gets the same trimmed text that CollectInput
// stores.
bool frmMgmtDealershipItem::ValidateInput()
{
    const QString desc = txtDesc->text().trimmed();
    if (desc.isEmpty())
        return FailAt(txtDesc, QStringLiteral("请输入代理权内容。"));
    return CheckUnused(txtDesc, QStringLiteral("desc"), desc, mgmt::texts::kDealershipUsed);
}

// Box and members are emptied together, so nothing of the saved entry is carried into the next
// one.
void frmMgmtDealershipItem::AfterAddNew()
{
    txtDesc->clear();
    ClearData();
    // The next one is typed at once, wherever the button left the focus.
    txtDesc->setFocus();
}

void frmMgmtDealershipItem::ClearData()
{
    m_sGUID.clear();
    m_sDesc.clear();
}
