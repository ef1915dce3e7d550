// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtDeptItem.h"

#include "IMgmtItemEvents.h"
#include "LibraryThisUtils.h"
#include "MgmtItemTexts.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

// Edits a department: name, number, remark and, once it is stored, the employee who heads it.
// ReadColumns copies the row into the members, AfterRead then fetches the employee list for that
// department, and ShowData fills the head box from the list before it selects the head. On the way
// back CollectInput reads the controls and WriteColumns builds the row. One PcuDataCtrlHelper
// fills the head box and translates between its entries and their GUIDs.
frmMgmtDeptItem::frmMgmtDeptItem(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("部门"), "btn.add.gif")
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmMgmtDeptItem"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtRemark = new QPlainTextEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    // A plain text edit would otherwise take Tab as a character, and the keyboard could not move
    // on to the head box.
    txtRemark->setTabChangesFocus(true);
    icEmp = new QComboBox(this);
    icEmp->setObjectName(QStringLiteral("icEmp"));
    icEmp->setEditable(false);
    lblEmp = new QLabel(QStringLiteral("负责人："), this);
    lblEmp->setObjectName(QStringLiteral("lblEmp"));
    lblEmp->setBuddy(icEmp);

    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto *fields = new QGridLayout;
    fields->addWidget(label(QStringLiteral("部门名称："), txtName), 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(label(QStringLiteral("部门编号："), txtID), 0, 2);
    fields->addWidget(txtID, 0, 3);
    fields->addWidget(label(QStringLiteral("备注："), txtRemark), 1, 0, Qt::AlignTop);
    fields->addWidget(txtRemark, 1, 1, 1, 3);
    fields->addWidget(lblEmp, 2, 0);
    fields->addWidget(icEmp, 2, 1, 1, 3);
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 1);
    fields->setRowStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ButtonRow());
    const int glyph = fontMetrics().horizontalAdvance(u'部');
    txtName->setMinimumWidth(glyph * 10);
    txtID->setMinimumWidth(glyph * 6);
    txtRemark->setMinimumHeight(txtName->sizeHint().height() * 3);

    setTabOrder(txtName, txtID);
    setTabOrder(txtID, txtRemark);
    setTabOrder(txtRemark, icEmp);
    setTabOrder(icEmp, cmdAddNew);
    setTabOrder(cmdAddNew, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    WatchSingleLine(txtName);
    WatchSingleLine(txtID);
    WatchSingleLine(icEmp);
    WatchMultiLine(txtRemark);
}

frmMgmtDeptItem::~frmMgmtDeptItem() = default;

// The head box is not listed; its state is set in ApplyModeExtra.
QList<QWidget *> frmMgmtDeptItem::EditBoxes() const
{
    return {txtName, txtID, txtRemark};
}

void frmMgmtDeptItem::ApplyModeExtra()
{
    // A new department has no employees yet, so no head to choose.
    const bool stored = Mode() != PCU_DIOPMODE_NEW;
    lblEmp->setVisible(stored);
    icEmp->setVisible(stored);
    // In new mode the box is hidden anyway, so in effect a head can be chosen in edit mode alone;
    // the other modes show it disabled.
    icEmp->setEnabled(Mode() == PCU_DIOPMODE_NEW || Mode() == PCU_DIOPMODE_EDIT);
}

void frmMgmtDeptItem::ReadColumns(const PcuGeneralItems &cRow)
{
    m_sPGUID = cRow.GetItemValueByName(QStringLiteral("_pguid_"));
    m_sName = cRow.GetItemValueByName(QStringLiteral("dept_name"));
    m_sID = cRow.GetItemValueByName(QStringLiteral("dept_id"));
    m_sRemark = cRow.GetItemValueByName(QStringLiteral("remark"));
    m_sEmpGUID = cRow.GetItemValueByName(QStringLiteral("emp_guid"));
}

// Needs m_sGUID to be set, since the list is asked for by it. The old list is dropped first, so
// without an event receiver the head box ends up empty rather than showing another department's
// employees. An error text from the receiver becomes an exception, which the caller has to expect.
void frmMgmtDeptItem::AfterRead()
{
    m_sEmpListXml.clear();
    if (!Events())
        return;
    QString error;
    Events()->LoadListAction(QStringLiteral("emp"), m_sGUID, m_sEmpListXml, error);
    if (!error.isEmpty())
        throw pelk::Error(pelk::ErrorNumber::Internal, error);
}

// The column _pguid_ is left out when there is no value, while the others are written even when
// empty, so an empty emp_guid does reach the row.
void frmMgmtDeptItem::WriteColumns(PcuGeneralItems &cRow) const
{
    if (!m_sPGUID.isEmpty())
        cRow.Add(QStringLiteral("_pguid_"), m_sPGUID);
    cRow.Add(QStringLiteral("dept_name"), m_sName);
    cRow.Add(QStringLiteral("dept_id"), m_sID);
    cRow.Add(QStringLiteral("remark"), m_sRemark);
    cRow.Add(QStringLiteral("emp_guid"), m_sEmpGUID);
}

// The list has to be in the combo box before the head can be selected by GUID.
void frmMgmtDeptItem::ShowData()
{
    m_cDataCtrlHelper->LoadXml(m_sEmpListXml);
    m_cDataCtrlHelper->ImageCombo_LoadData(icEmp, QStringLiteral("_guid_"), QStringLiteral("emp_id"),
                                           QStringLiteral("emp_name"), QStringLiteral("tag"));
    txtName->setText(m_sName);
    txtID->setText(m_sID);
    ShowMultiLine(txtRemark, m_sRemark);
    // A head who is not among the employees (or none) is no choice: saving then keeps the stored one.
    if (m_sEmpGUID.isEmpty() || !m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icEmp, m_sEmpGUID))
        icEmp->setCurrentIndex(-1);
    txtName->setFocus();
}

// The head is overwritten when the helper reports a selection and otherwise keeps the value
// ReadColumns gave it. With a stored head X missing from the list, ShowData selects nothing, and X
// is written again on saving.
void frmMgmtDeptItem::CollectInput()
{
    m_sName = txtName->text().trimmed();
    m_sID = txtID->text().trimmed();
    m_sRemark = ReadMultiLine(txtRemark);
    QString head;
    if (m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icEmp, head))
        m_sEmpGUID = head;
}

// The checks stop at the first failure, so the number is not looked at until the name is present
// and unused.
bool frmMgmtDeptItem::ValidateInput()
{
    const QString name = txtName->text().trimmed();
    if (name.isEmpty())
        return FailAt(txtName, QStringLiteral("请输入部门名称。"));
    if (!CheckUnused(txtName, QStringLiteral("name"), name, mgmt::texts::kDeptNameUsed))
        return false;
    // Asked for an empty number too: whether none counts is the check's to say.
    return CheckUnused(txtID, QStringLiteral("id"), txtID->text().trimmed(), mgmt::texts::kDeptIDUsed);
}

// Works on the members alone; the boxes keep their text until ShowData or the user changes them.
void frmMgmtDeptItem::ClearData()
{
    m_sGUID.clear();
    m_sPGUID.clear();
    m_sName.clear();
    m_sRemark.clear();
    m_sID.clear();
    m_sEmpGUID.clear();
}
