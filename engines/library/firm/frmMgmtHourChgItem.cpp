// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtHourChgItem.h"

#include "MgmtItemTexts.h"

#include "PcuGeneralItems.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Edits a single trimmed name, which travels from the row's _name_ column through m_sName into the
// text box and back by the same path. ReadColumns and ShowData carry it in, CollectInput and
// WriteColumns carry it out, so a typed name reaches the row only after CollectInput has run.
// ValidateInput reads the box itself and needs no earlier call.
frmMgmtHourChgItem::frmMgmtHourChgItem(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("小时计费项目"), "btn.addnew.gif")
{
    setObjectName(QStringLiteral("frmMgmtHourChgItem"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    auto *label = new QLabel(QStringLiteral("计费项目："), this);
    label->setBuddy(txtName);
    auto *field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(txtName, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addStretch(1);
    layout->addLayout(ButtonRow());
    txtName->setMinimumWidth(fontMetrics().horizontalAdvance(u'项') * 20);

    setTabOrder(txtName, cmdAddNew);
    setTabOrder(cmdAddNew, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    WatchSingleLine(txtName);
}

frmMgmtHourChgItem::~frmMgmtHourChgItem() = default;

QList<QWidget *> frmMgmtHourChgItem::EditBoxes() const
{
    return {txtName};
}

void frmMgmtHourChgItem::ReadColumns(const PcuGeneralItems &cRow)
{
    m_sName = cRow.GetItemValueByName(QStringLiteral("_name_"));
}

void frmMgmtHourChgItem::WriteColumns(PcuGeneralItems &cRow) const
{
    cRow.Add(QStringLiteral("_name_"), m_sName);
}

void frmMgmtHourChgItem::ShowData()
{
    txtName->setText(m_sName);
    txtName->setFocus();
}

void frmMgmtHourChgItem::CollectInput()
{
    m_sName = txtName->text().trimmed();
}

bool frmMgmtHourChgItem::ValidateInput()
{
    // Trimmed the same way as in CollectInput, so the name checked is the name stored: "  咨询 " is
    // tested and saved as "咨询", and a name of blanks alone counts as empty.
    const QString name = txtName->text().trimmed();
    if (name.isEmpty())
        return FailAt(txtName, QStringLiteral("请输入小时计费项目内容。"));
    return CheckUnused(txtName, QStringLiteral("name"), name, mgmt::texts::kHourChgNameUsed);
}

void frmMgmtHourChgItem::ClearData()
{
    m_sGUID.clear();
    m_sName.clear();
}
