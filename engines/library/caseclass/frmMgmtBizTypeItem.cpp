// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtBizTypeItem.h"

#include "LibraryThisUtils.h"
#include "MgmtItemTexts.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

// Creates the widgets first, then lays them out, sets the tab order and registers the watches,
// each step needing the widgets of the first. The case kind is only stored here; LoadLists uses it
// to fill the department box.
frmMgmtBizTypeItem::frmMgmtBizTypeItem(QWidget *parent, const QString &sCaption, qint32 nCaseTypeBit)
    : frmMgmtItemBase(parent, sCaption, "btn.addnew.gif")
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
    , m_nCaseTypeBit(nCaseTypeBit)
{
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    // Tab leaves the description box instead of typing a tab character; otherwise the tab order
    // below would stop here.
    txtDesc->setTabChangesFocus(true);
    icCaseCat = new QComboBox(this);
    icCaseCat->setObjectName(QStringLiteral("icCaseCat"));
    icCaseCat->setEditable(false);
    Label1 = NamedLabel("Label1", QStringLiteral("业务类型："), txtName);
    Label2 = NamedLabel("Label2", QStringLiteral("业务说明："), txtDesc);
    lblCaseCat = NamedLabel("lblCaseCat", QStringLiteral("法律部门："), icCaseCat);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignTop);
    fields->addWidget(txtDesc, 1, 1);
    fields->addWidget(lblCaseCat, 2, 0);
    fields->addWidget(icCaseCat, 2, 1);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ButtonRow());
    // The given width: 4515 twips, about 20 glyphs.
    const int glyph = fontMetrics().horizontalAdvance(u'业');
    // The width follows the dialog's font: with a glyph 14 pixels wide the box is at least 280
    // pixels.
    txtName->setMinimumWidth(glyph * 20);
    txtDesc->setMinimumHeight(txtName->sizeHint().height() * 2);

    setTabOrder(txtName, txtDesc);
    setTabOrder(txtDesc, icCaseCat);
    setTabOrder(icCaseCat, cmdAddNew);
    setTabOrder(cmdAddNew, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    WatchSingleLine(txtName);
    WatchSingleLine(icCaseCat);
    WatchMultiLine(txtDesc);
}

frmMgmtBizTypeItem::~frmMgmtBizTypeItem() = default;

void frmMgmtBizTypeItem::LoadLists()
{
    // The entry "（未指定）" stands for no department, which is a valid choice here.
    LoadCaseCatCombo(icCaseCat, *m_cDataCtrlHelper, m_nCaseTypeBit, QStringLiteral("（未指定）"));
}

// The department box is not in this list; ApplyModeExtra switches it by mode.
QList<QWidget *> frmMgmtBizTypeItem::EditBoxes() const
{
    return {txtName, txtDesc};
}

void frmMgmtBizTypeItem::ApplyModeExtra()
{
    icCaseCat->setEnabled(Mode() == PCU_DIOPMODE_NEW || Mode() == PCU_DIOPMODE_EDIT);
}

void frmMgmtBizTypeItem::ReadColumns(const PcuGeneralItems &cRow)
{
    m_sName = cRow.GetItemValueByName(QStringLiteral("_name_"));
    m_sDesc = cRow.GetItemValueByName(QStringLiteral("_desc_"));
    m_sCaseCatGUID = cRow.GetItemValueByName(QStringLiteral("case_cat_guid"));
}

// The department column is written even when it is empty, unlike the parent column of the
// department and category dialogs, which is left out then.
void frmMgmtBizTypeItem::WriteColumns(PcuGeneralItems &cRow) const
{
    cRow.Add(QStringLiteral("_name_"), m_sName);
    cRow.Add(QStringLiteral("_desc_"), m_sDesc);
    cRow.Add(QStringLiteral("case_cat_guid"), m_sCaseCatGUID);
}

// Only selects in the department box, so LoadLists must have filled it before.
void frmMgmtBizTypeItem::ShowData()
{
    txtName->setText(m_sName);
    ShowMultiLine(txtDesc, m_sDesc);
    // A department no longer offered shows as no choice; saving then keeps the stored one.
    SelectQuietly(icCaseCat, *m_cDataCtrlHelper, m_sCaseCatGUID);
    txtName->setFocus();
}

void frmMgmtBizTypeItem::CollectInput()
{
    m_sName = txtName->text().trimmed();
    m_sDesc = ReadMultiLine(txtDesc);
    QString department;
    // Read into a local first, so that the stored department is replaced only when the call
    // reports a selection.
    if (m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icCaseCat, department))
        m_sCaseCatGUID = department;
}

// The empty name is caught before CheckUnused is asked. The name is tested in the trimmed form
// that CollectInput stores, so "合同 " is checked as "合同".
bool frmMgmtBizTypeItem::ValidateInput()
{
    const QString name = txtName->text().trimmed();
    if (name.isEmpty())
        return FailAt(txtName, QStringLiteral("请输入业务类型名称。"));
    return CheckUnused(txtName, QStringLiteral("name"), name, mgmt::texts::kBizTypeNameUsed);
}

// Empties the item's own values, including the inherited GUID. The case kind stays, because it
// belongs to the dialog and not to the item shown.
void frmMgmtBizTypeItem::ClearData()
{
    m_sGUID.clear();
    m_sCaseCatGUID.clear();
    m_sName.clear();
    m_sDesc.clear();
}
