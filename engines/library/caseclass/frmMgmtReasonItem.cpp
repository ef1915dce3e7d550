// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtReasonItem.h"

#include "LibraryThisUtils.h"
#include "MgmtItemTexts.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Only departments that take litigation cases are given to a case reason.
constexpr qint32 kCaseSS = 1;


// The parent owns the list, so nothing here deletes it. It is not editable, so its state is one of
// the loaded entries or index -1, and ValidateInput can test for a choice by the index alone.
QComboBox *namedCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    return combo;
}

} // namespace

// The boxes are made before the captions, because NamedLabel takes the box that the caption stands
// for. The three lists are still empty when the constructor ends; LoadLists and ShowData fill
// them.
frmMgmtReasonItem::frmMgmtReasonItem(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("诉讼类卷宗案由"), "btn.add.gif")
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmMgmtReasonItem"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtIndexStr = new QLineEdit(this);
    txtIndexStr->setObjectName(QStringLiteral("txtIndexStr"));
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    // Tab leaves the description instead of being typed into it; otherwise the tab order set below
    // would stop here.
    txtDesc->setTabChangesFocus(true);
    icCaseCat = namedCombo(this, "icCaseCat");
    icCat = namedCombo(this, "icCat");
    icParent = namedCombo(this, "icParent");
    // The gap is two ideographic spaces, so that the colons line up.
    Label1 = NamedLabel("Label1", QStringLiteral("案　　由："), txtName);
    Label3 = NamedLabel("Label3", QStringLiteral("序列号："), txtIndexStr);
    Label2 = NamedLabel("Label2", QStringLiteral("案由说明："), txtDesc);
    Label5 = NamedLabel("Label5", QStringLiteral("法律部门："), icCaseCat);
    lblEmp = NamedLabel("lblEmp", QStringLiteral("案由分类："), icCat);
    Label4 = NamedLabel("Label4", QStringLiteral("隶属于："), icParent);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(txtIndexStr, 1, 1, Qt::AlignLeft);
    fields->addWidget(Label2, 2, 0, Qt::AlignTop);
    fields->addWidget(txtDesc, 2, 1);
    fields->addWidget(Label5, 3, 0);
    fields->addWidget(icCaseCat, 3, 1);
    fields->addWidget(lblEmp, 4, 0);
    fields->addWidget(icCat, 4, 1);
    fields->addWidget(Label4, 5, 0);
    fields->addWidget(icParent, 5, 1);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ButtonRow());
    // The given widths: 4515 and 1560 twips, about 20 and 7 glyphs.
    const int glyph = fontMetrics().horizontalAdvance(u'案');
    // Measured in the dialog's own font: with a glyph 14 pixels wide the name box gets at least
    // 280 pixels and the serial box 98.
    txtName->setMinimumWidth(glyph * 20);
    txtIndexStr->setMinimumWidth(glyph * 7);
    txtDesc->setMinimumHeight(txtName->sizeHint().height() * 2);

    setTabOrder(txtName, txtIndexStr);
    setTabOrder(txtIndexStr, txtDesc);
    setTabOrder(txtDesc, icCaseCat);
    setTabOrder(icCaseCat, icCat);
    setTabOrder(icCat, icParent);
    setTabOrder(icParent, cmdAddNew);
    setTabOrder(cmdAddNew, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    WatchSingleLine(txtName);
    WatchSingleLine(txtIndexStr);
    WatchSingleLine(icCat);
    WatchSingleLine(icParent);
    WatchMultiLine(txtDesc);
    // currentIndexChanged also fires when code changes the index, so ShowData has to block icCat
    // while it loads and selects.
    connect(icCat, &QComboBox::currentIndexChanged, this, [this] { icCat_Click(); });
}

// Defined here, where PcuDataCtrlHelper is a complete type; the unique_ptr could not delete it
// from the header's forward declaration.
frmMgmtReasonItem::~frmMgmtReasonItem() = default;

// The department list does not depend on the row shown, so it is loaded apart from the category
// and parent lists that ShowData reads.
void frmMgmtReasonItem::LoadLists()
{
    LoadCaseCatCombo(icCaseCat, *m_cDataCtrlHelper, kCaseSS, QString());
}

QList<QWidget *> frmMgmtReasonItem::EditBoxes() const
{
    return {txtName, txtIndexStr, txtDesc};
}

void frmMgmtReasonItem::ApplyModeExtra()
{
    // Category and parent are chosen once, when the reason is added; the department may change.
    icCat->setEnabled(Mode() == PCU_DIOPMODE_NEW);
    icParent->setEnabled(Mode() == PCU_DIOPMODE_NEW);
    icCaseCat->setEnabled(Mode() == PCU_DIOPMODE_NEW || Mode() == PCU_DIOPMODE_EDIT);
}

void frmMgmtReasonItem::ReadColumns(const PcuGeneralItems &cRow)
{
    m_sPGUID = cRow.GetItemValueByName(QStringLiteral("_pguid_"));
    m_sIndexStr = cRow.GetItemValueByName(QStringLiteral("index_str"));
    m_sName = cRow.GetItemValueByName(QStringLiteral("_name_"));
    m_sDesc = cRow.GetItemValueByName(QStringLiteral("_desc_"));
    m_sCatGUID = cRow.GetItemValueByName(QStringLiteral("reason_cat_guid"));
    m_sCaseCatGUID = cRow.GetItemValueByName(QStringLiteral("case_cat_guid"));
}

void frmMgmtReasonItem::WriteColumns(PcuGeneralItems &cRow) const
{
    // A reason without a parent sends no parent column at all, instead of an empty one.
    if (!m_sPGUID.isEmpty())
        cRow.Add(QStringLiteral("_pguid_"), m_sPGUID);
    cRow.Add(QStringLiteral("index_str"), m_sIndexStr);
    cRow.Add(QStringLiteral("_name_"), m_sName);
    cRow.Add(QStringLiteral("_desc_"), m_sDesc);
    cRow.Add(QStringLiteral("reason_cat_guid"), m_sCatGUID);
    cRow.Add(QStringLiteral("case_cat_guid"), m_sCaseCatGUID);
}

// Without a chosen category it returns before touching icParent, so a new dialog opened without a
// preset keeps an empty list there and index 0 does not exist.
bool frmMgmtReasonItem::prvFillParentList()
{
    QString category;
    if (!m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icCat, category))
        return false;
    return LoadTreeCombo(icParent, *m_cDataCtrlHelper, QStringLiteral("parent"), category, QStringLiteral("index_str"),
                         QStringLiteral("_name_"), QStringLiteral("（独立案由）"));
}

void frmMgmtReasonItem::icCat_Click()
{
    // Another category: its reasons, from "（独立案由）" on; a parent of the category before cannot stay.
    if (prvFillParentList())
        icParent->setCurrentIndex(0);
}

// The order matters: the category list must be loaded before a category can be selected, the
// parent list depends on that selection, and the parent can be selected only after that.
void frmMgmtReasonItem::ShowData()
{
    {
        const QSignalBlocker quiet(icCat);
        LoadTreeCombo(icCat, *m_cDataCtrlHelper, QStringLiteral("cat"), QString(), QStringLiteral("index_str"),
                      QStringLiteral("_name_"), QString());
    }
    txtName->setText(m_sName);
    txtIndexStr->setText(m_sIndexStr);
    ShowMultiLine(txtDesc, m_sDesc);
    {
        const QSignalBlocker quietDept(icCaseCat);
        // Selecting the category would otherwise run icCat_Click and load the parents here as well
        // as in the call below.
        const QSignalBlocker quietCat(icCat);
        // A GUID not listed (or none) leaves the list without a choice.
        if (m_sCaseCatGUID.isEmpty() || !m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icCaseCat, m_sCaseCatGUID))
            icCaseCat->setCurrentIndex(-1);
        if (m_sCatGUID.isEmpty() || !m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icCat, m_sCatGUID))
            icCat->setCurrentIndex(-1);
    }
    prvFillParentList();
    {
        // A parent the category's list does not hold is none.
        const QSignalBlocker quiet(icParent);
        // With an empty list there is no entry 0 to fall back to. A preset parent from another
        // category is not found, falls to index 0 and is then stored as no parent by CollectInput.
        if (icParent->count() > 0 && !m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icParent, m_sPGUID))
            icParent->setCurrentIndex(0);
    }
    txtName->setFocus();
}

// An unselected department or category leaves its field as it was, while the parent field is
// overwritten in either case.
void frmMgmtReasonItem::CollectInput()
{
    m_sName = txtName->text().trimmed();
    m_sIndexStr = txtIndexStr->text().trimmed();
    m_sDesc = ReadMultiLine(txtDesc);
    QString value;
    if (m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icCaseCat, value))
        m_sCaseCatGUID = value;
    if (m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icCat, value))
        m_sCatGUID = value;
    // Only a reason of the chosen category's list is a parent.
    value.clear();
    // value was emptied because it could still hold the category's GUID, which would then be
    // stored as the parent when none is selected.
    m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icParent, value);
    m_sPGUID = value;
}

// Reads the controls, not the fields. The first failed test ends it, so the user gets one message
// at a time, and the name lookup runs last, once the other inputs are there. The name is trimmed
// as in CollectInput, so the text checked is the text stored.
bool frmMgmtReasonItem::ValidateInput()
{
    const QString name = txtName->text().trimmed();
    if (name.isEmpty())
        return FailAt(txtName, QStringLiteral("请输入案由名称。"));
    if (icCaseCat->currentIndex() < 0)
        return FailAt(icCaseCat, QStringLiteral("请为该案由选择法律部门。"));
    if (icCat->currentIndex() < 0)
        return FailAt(icCat, QStringLiteral("请为该案由选择分类。"));
    return CheckUnused(txtName, QStringLiteral("name"), name, mgmt::texts::kReasonNameUsed);
}

// Empties the fields only. The controls follow when ShowData runs: with both GUIDs empty it puts
// department and category at index -1.
void frmMgmtReasonItem::ClearData()
{
    m_sGUID.clear();
    m_sPGUID.clear();
    m_sIndexStr.clear();
    m_sName.clear();
    m_sDesc.clear();
    m_sCatGUID.clear();
    m_sCaseCatGUID.clear();
}
