// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtCaseCatItem.h"

#include "LibraryThisUtils.h"
#include "MgmtItemTexts.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// The bits of the case kinds (litigation, non-litigation, arbitration).
constexpr qint32 kCaseSS = 1;
// Each kind is a bit of its own, so they combine in one number: litigation and arbitration
// together are 1 | 4 = 5.
constexpr qint32 kCaseFS = 2;
constexpr qint32 kCaseZC = 4;

} // namespace

// Creates the widgets, lays them out, sets the tab order and connects the parent box last, so that
// nothing done while building runs icParentCat_Click.
frmMgmtCaseCatItem::frmMgmtCaseCatItem(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("法律部门"), "btn.add.gif")
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmMgmtCaseCatItem"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setTabChangesFocus(true);
    icParentCat = new QComboBox(this);
    icParentCat->setObjectName(QStringLiteral("icParentCat"));
    icParentCat->setEditable(false);
    Label1 = NamedLabel("Label1", QStringLiteral("法律部门："), txtName);
    Label2 = NamedLabel("Label2", QStringLiteral("缩写代码："), txtID);
    Label4 = NamedLabel("Label4", QStringLiteral("详细说明："), txtDesc);
    lblEmp = NamedLabel("lblEmp", QStringLiteral("隶属于："), icParentCat);

    // The label and the three boxes sit in one widget, so that icParentCat_Click can show or hide
    // them in a single call.
    picCaseType = new QWidget(this);
    picCaseType->setObjectName(QStringLiteral("picCaseType"));
    picCaseType->setFocusPolicy(Qt::NoFocus);
    chkCaseSS = new QCheckBox(QStringLiteral("诉讼类"), picCaseType);
    chkCaseSS->setObjectName(QStringLiteral("chkCaseSS"));
    chkCaseFS = new QCheckBox(QStringLiteral("非诉讼类"), picCaseType);
    chkCaseFS->setObjectName(QStringLiteral("chkCaseFS"));
    chkCaseZC = new QCheckBox(QStringLiteral("仲裁类"), picCaseType);
    chkCaseZC->setObjectName(QStringLiteral("chkCaseZC"));
    Label3 = NamedLabel("Label3", QStringLiteral("适用卷宗："), chkCaseSS, picCaseType);
    auto *kinds = new QHBoxLayout(picCaseType);
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->addWidget(Label3);
    kinds->addWidget(chkCaseSS);
    kinds->addWidget(chkCaseFS);
    kinds->addWidget(chkCaseZC);
    kinds->addStretch(1);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(txtID, 1, 1, Qt::AlignLeft);
    // Spans both columns, since the group brings its own label and its own row layout.
    fields->addWidget(picCaseType, 2, 0, 1, 2);
    fields->addWidget(Label4, 3, 0, Qt::AlignTop);
    fields->addWidget(txtDesc, 3, 1);
    fields->addWidget(lblEmp, 4, 0);
    fields->addWidget(icParentCat, 4, 1);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ButtonRow());
    // The given widths: 4515 and 1320 twips, about 20 and 6 glyphs.
    const int glyph = fontMetrics().horizontalAdvance(u'部');
    txtName->setMinimumWidth(glyph * 20);
    txtID->setMinimumWidth(glyph * 6);
    txtDesc->setMinimumHeight(txtName->sizeHint().height() * 3);

    setTabOrder(txtName, txtID);
    setTabOrder(txtID, txtDesc);
    setTabOrder(txtDesc, icParentCat);
    setTabOrder(icParentCat, cmdAddNew);
    setTabOrder(cmdAddNew, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    // The case-kind boxes come after the buttons in the tab order, although they are shown above
    // them.
    setTabOrder(cmdCancel, chkCaseSS);
    setTabOrder(chkCaseSS, chkCaseFS);
    setTabOrder(chkCaseFS, chkCaseZC);
    WatchSingleLine(txtName);
    WatchSingleLine(txtID);
    WatchSingleLine(icParentCat);
    WatchMultiLine(txtDesc);
    // The signal comes whenever the current index changes, by the user or by code, and the
    // case-kind group follows it.
    connect(icParentCat, &QComboBox::currentIndexChanged, this, [this] { icParentCat_Click(); });
}

frmMgmtCaseCatItem::~frmMgmtCaseCatItem() = default;

// The parent box and the case-kind boxes are not in this list; ApplyModeExtra switches them by
// rules of their own.
QList<QWidget *> frmMgmtCaseCatItem::EditBoxes() const
{
    return {txtName, txtID, txtDesc};
}

void frmMgmtCaseCatItem::ApplyModeExtra()
{
    // A department's place in the tree is fixed when it is added.
    icParentCat->setEnabled(Mode() == PCU_DIOPMODE_NEW);
    // The case kinds, unlike the parent, may still be changed when editing.
    const bool editable = Mode() == PCU_DIOPMODE_NEW || Mode() == PCU_DIOPMODE_EDIT;
    for (QCheckBox *box : {chkCaseSS, chkCaseFS, chkCaseZC})
        box->setEnabled(editable);
}

void frmMgmtCaseCatItem::ReadColumns(const PcuGeneralItems &cRow)
{
    m_sPGUID = cRow.GetItemValueByName(QStringLiteral("_pguid_"));
    m_sCode = cRow.GetItemValueByName(QStringLiteral("_code_"));
    m_sName = cRow.GetItemValueByName(QStringLiteral("_name_"));
    m_sDesc = cRow.GetItemValueByName(QStringLiteral("_desc_"));
    m_sIndexStr = cRow.GetItemValueByName(QStringLiteral("index_str"));
    // The column holds the bits as decimal text: "5" is read as litigation plus arbitration.
    m_nFlags = EngineUtils::StrToLong(cRow.GetItemValueByName(QStringLiteral("case_type_flag")), 0);
}

void frmMgmtCaseCatItem::WriteColumns(PcuGeneralItems &cRow) const
{
    // None is stored as none, as the lists of the other dialogs expect of an independent department.
    if (!m_sPGUID.isEmpty())
        cRow.Add(QStringLiteral("_pguid_"), m_sPGUID);
    // The code goes into two columns, "_uid_" and "_code_", and both must carry the same value.
    cRow.Add(QStringLiteral("_uid_"), m_sCode);
    cRow.Add(QStringLiteral("_code_"), m_sCode);
    cRow.Add(QStringLiteral("_name_"), m_sName);
    cRow.Add(QStringLiteral("_desc_"), m_sDesc);
    // The mask lets only the three known bits through: 13 (8 + 4 + 1) would be stored as 5.
    cRow.Add(QStringLiteral("case_type_flag"), QString::number(m_nFlags & (kCaseSS | kCaseFS | kCaseZC)));
    // This dialog has no box for the sequence text. The value that was read is written back, so
    // that editing a department does not lose its place.
    cRow.Add(QStringLiteral("index_str"), m_sIndexStr);
}

// The entry for an independent department has to be the first one, because icParentCat_Click takes
// index 0 to mean that there is no parent.
void frmMgmtCaseCatItem::prvFillParentList()
{
    // The whole tree is offered: "catguid" empty.
    LoadTreeCombo(icParentCat, *m_cDataCtrlHelper, QStringLiteral("cat"), QString(), QStringLiteral("_name_"), {},
                  QStringLiteral("（独立法律部门）"));
}

// The parent list is filled before SelectQuietly looks for the stored parent in it, and the
// visibility of the case kinds is settled after that.
void frmMgmtCaseCatItem::ShowData()
{
    prvFillParentList();
    txtName->setText(m_sName);
    txtID->setText(m_sCode);
    ShowMultiLine(txtDesc, m_sDesc);
    chkCaseSS->setChecked(m_nFlags & kCaseSS);
    chkCaseFS->setChecked(m_nFlags & kCaseFS);
    chkCaseZC->setChecked(m_nFlags & kCaseZC);
    SelectQuietly(icParentCat, *m_cDataCtrlHelper, m_sPGUID);
    // Called directly because no signal comes when the index stays the same, for instance when one
    // independent department is shown after another.
    icParentCat_Click();
    txtName->setFocus();
}

// Index 0 is the independent entry. Any other index hides the case kinds, and so does -1, when
// nothing is selected.
void frmMgmtCaseCatItem::icParentCat_Click()
{
    picCaseType->setVisible(icParentCat->count() > 0 && icParentCat->currentIndex() == 0);
}

QString frmMgmtCaseCatItem::prvCode() const
{
    // One form for the check and the store: " AB" and "ab" are the code "AB".
    return txtID->text().trimmed().toUpper();
}

// Takes the values in the same trimmed form that ValidateInput tests, with the code again coming
// from prvCode. The three boxes are folded into one number: litigation and non-litigation ticked
// give 1 | 2 = 3.
void frmMgmtCaseCatItem::CollectInput()
{
    m_sCode = prvCode();
    m_sName = txtName->text().trimmed();
    m_sDesc = ReadMultiLine(txtDesc);
    // Hidden boxes still count: a department moved under another keeps what was ticked.
    m_nFlags = (chkCaseSS->isChecked() ? kCaseSS : 0) | (chkCaseFS->isChecked() ? kCaseFS : 0) |
               (chkCaseZC->isChecked() ? kCaseZC : 0);
    QString parent;
    // Without a reported selection the stored parent stays as it was.
    if (m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icParentCat, parent))
        m_sPGUID = parent;
}

// The checks stop at the first failure and put the user at the box concerned. The ones that need
// only the dialog run first, and CheckUnused is asked last, when the rest is in order.
bool frmMgmtCaseCatItem::ValidateInput()
{
    if (txtName->text().trimmed().isEmpty())
        return FailAt(txtName, QStringLiteral("请输入法律部门的名称。"));
    if (prvCode().isEmpty())
        return FailAt(txtID, QStringLiteral("请输入法律部门的缩写代码，该代码将用于产生卷宗编号。"));
    // isHidden looks only at whether the group itself was hidden by icParentCat_Click; isVisible
    // would also be false while the dialog is not on screen. With a parent chosen, no case kind is
    // demanded.
    if (!picCaseType->isHidden() && !chkCaseSS->isChecked() && !chkCaseFS->isChecked() && !chkCaseZC->isChecked())
        return FailAt(chkCaseSS, QStringLiteral("请至少选择一种该法律部门适用的卷宗类型。"));
    return CheckUnused(txtID, QStringLiteral("id"), prvCode(), mgmt::texts::kCaseCatCodeUsed);
}

// The sequence text goes back to "9999", the same start value as in the class, and not to empty.
// With the flags at 0 no box is ticked, so an independent department needs at least one tick
// before it passes ValidateInput.
void frmMgmtCaseCatItem::ClearData()
{
    m_sGUID.clear();
    m_sPGUID.clear();
    m_sCode.clear();
    m_sName.clear();
    m_sDesc.clear();
    m_sIndexStr = QStringLiteral("9999");
    m_nFlags = 0;
}
