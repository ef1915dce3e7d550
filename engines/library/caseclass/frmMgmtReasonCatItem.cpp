// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtReasonCatItem.h"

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

// Creates the widgets, then the layout, the tab order and the watches. The parent box stays empty
// here; ShowData fills it. It needs no change handler, as no other field depends on the parent.
frmMgmtReasonCatItem::frmMgmtReasonCatItem(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("诉讼类卷宗案由分类"), "btn.add.gif")
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmMgmtReasonCatItem"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtIndexStr = new QLineEdit(this);
    txtIndexStr->setObjectName(QStringLiteral("txtIndexStr"));
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    // Tab moves on to the parent box instead of being typed into the description.
    txtDesc->setTabChangesFocus(true);
    icParentCat = new QComboBox(this);
    icParentCat->setObjectName(QStringLiteral("icParentCat"));
    icParentCat->setEditable(false);
    Label1 = NamedLabel("Label1", QStringLiteral("案由分类："), txtName);
    // The gap is an ideographic space, so that the colons line up.
    Label3 = NamedLabel("Label3", QStringLiteral("序　号："), txtIndexStr);
    Label2 = NamedLabel("Label2", QStringLiteral("分类说明："), txtDesc);
    lblEmp = NamedLabel("lblEmp", QStringLiteral("隶属于："), icParentCat);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(txtIndexStr, 1, 1, Qt::AlignLeft);
    fields->addWidget(Label2, 2, 0, Qt::AlignTop);
    fields->addWidget(txtDesc, 2, 1);
    fields->addWidget(lblEmp, 3, 0);
    fields->addWidget(icParentCat, 3, 1);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ButtonRow());
    // The given widths: 4515 and 1560 twips, about 20 and 7 glyphs.
    const int glyph = fontMetrics().horizontalAdvance(u'案');
    // Both widths are counted in glyphs of the dialog's font: at 14 pixels a glyph they are at
    // least 280 and 98 pixels.
    txtName->setMinimumWidth(glyph * 20);
    txtIndexStr->setMinimumWidth(glyph * 7);
    txtDesc->setMinimumHeight(txtName->sizeHint().height() * 2);

    setTabOrder(txtName, txtIndexStr);
    setTabOrder(txtIndexStr, txtDesc);
    setTabOrder(txtDesc, icParentCat);
    setTabOrder(icParentCat, cmdAddNew);
    setTabOrder(cmdAddNew, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    WatchSingleLine(txtName);
    WatchSingleLine(txtIndexStr);
    WatchSingleLine(icParentCat);
    WatchMultiLine(txtDesc);
}

frmMgmtReasonCatItem::~frmMgmtReasonCatItem() = default;

// The parent box is not in this list, since it follows a stricter rule in ApplyModeExtra.
QList<QWidget *> frmMgmtReasonCatItem::EditBoxes() const
{
    return {txtName, txtIndexStr, txtDesc};
}

void frmMgmtReasonCatItem::ApplyModeExtra()
{
    // A category's place in the tree is fixed when it is added.
    icParentCat->setEnabled(Mode() == PCU_DIOPMODE_NEW);
}

void frmMgmtReasonCatItem::ReadColumns(const PcuGeneralItems &cRow)
{
    m_sPGUID = cRow.GetItemValueByName(QStringLiteral("_pguid_"));
    // The sequence stays text from reading to writing and is never turned into a number, so "01"
    // keeps its zero.
    m_sIndexStr = cRow.GetItemValueByName(QStringLiteral("index_str"));
    m_sName = cRow.GetItemValueByName(QStringLiteral("_name_"));
    m_sDesc = cRow.GetItemValueByName(QStringLiteral("_desc_"));
}

void frmMgmtReasonCatItem::WriteColumns(PcuGeneralItems &cRow) const
{
    // A category without a parent is written with no "_pguid_" column at all, rather than with an
    // empty one.
    if (!m_sPGUID.isEmpty())
        cRow.Add(QStringLiteral("_pguid_"), m_sPGUID);
    cRow.Add(QStringLiteral("index_str"), m_sIndexStr);
    cRow.Add(QStringLiteral("_name_"), m_sName);
    cRow.Add(QStringLiteral("_desc_"), m_sDesc);
}

// The list has to be filled before SelectQuietly can find the stored parent in it. Each entry is
// built from the sequence text and the name, and "（独立分类）" stands for no parent.
void frmMgmtReasonCatItem::ShowData()
{
    LoadTreeCombo(icParentCat, *m_cDataCtrlHelper, QStringLiteral("cat"), QString(), QStringLiteral("index_str"),
                  QStringLiteral("_name_"), QStringLiteral("（独立分类）"));
    txtName->setText(m_sName);
    txtIndexStr->setText(m_sIndexStr);
    ShowMultiLine(txtDesc, m_sDesc);
    SelectQuietly(icParentCat, *m_cDataCtrlHelper, m_sPGUID);
    txtName->setFocus();
}

// Moves the input into the members that WriteColumns stores. The sequence text may end up empty,
// because ValidateInput asks only for a name.
void frmMgmtReasonCatItem::CollectInput()
{
    m_sName = txtName->text().trimmed();
    m_sIndexStr = txtIndexStr->text().trimmed();
    m_sDesc = ReadMultiLine(txtDesc);
    QString parent;
    // The parent is replaced only when the call reports a selection; otherwise the one read from
    // the row is kept.
    if (m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icParentCat, parent))
        m_sPGUID = parent;
}

// The empty name is refused first, then the trimmed name goes to CheckUnused. The chosen parent is
// not passed along, so the question is about the name alone and not about its place in the tree.
bool frmMgmtReasonCatItem::ValidateInput()
{
    const QString name = txtName->text().trimmed();
    if (name.isEmpty())
        return FailAt(txtName, QStringLiteral("请输入案由分类名称。"));
    return CheckUnused(txtName, QStringLiteral("name"), name, mgmt::texts::kReasonCatNameUsed);
}

// Leaves every value empty, the inherited GUID included. The sequence text has no start value
// here, unlike the "9999" of a new department, so the user begins with an empty box.
void frmMgmtReasonCatItem::ClearData()
{
    m_sGUID.clear();
    m_sPGUID.clear();
    m_sIndexStr.clear();
    m_sName.clear();
    m_sDesc.clear();
}
