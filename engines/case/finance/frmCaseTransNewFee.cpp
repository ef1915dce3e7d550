// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseTransNewFee.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PucContactSelector.h"
#include "PucListEnums.h"

#include "ThisUtils.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using CaseTransRules::Party;

// Moves one case fee between the form's controls and the record m_rec. The fee type drives the
// form: TypeLogic asks CaseTransRules for the layout of the selected type, sets visibility and
// locks, and lets SetParty fill the two contact selectors from the client's or the firm's row.
// ShowData fills the controls, ValidateInput checks what they show without changing m_rec, and
// ReadControls writes them back. The payee fields hold the paying side and the payto fields the
// receiving side.
frmCaseTransNewFee::frmCaseTransNewFee(QWidget *parent) : frmCaseTransBase(false, parent)
{
    setObjectName(QStringLiteral("frmCaseTransNewFee"));
    setWindowTitle(QStringLiteral("卷宗账务费用"));
    BuildCommonControls();
    lblPayee = new QLabel(QStringLiteral("付款单位："), this);
    lblPayee->setObjectName(QStringLiteral("lblPayee"));
    pcsPayee = new PucContactSelector(this);
    pcsPayee->setObjectName(QStringLiteral("pcsPayee"));
    lblPayTo = new QLabel(QStringLiteral("收款单位："), this);
    lblPayTo->setObjectName(QStringLiteral("lblPayTo"));
    pcsPayTo = new PucContactSelector(this);
    pcsPayTo->setObjectName(QStringLiteral("pcsPayTo"));
    icTransDesc->installEventFilter(this);
    // As tall as the text boxes, so that the shown contact and the selector's buttons are not cut.
    for (PucContactSelector *selector : {pcsPayee, pcsPayTo})
        selector->setFixedHeight(txtRemark->sizeHint().height());

    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("grdFee"));
    grid->addWidget(lblTransDate, 2, 0);
    grid->addWidget(dtpTransDate, 2, 1);
    grid->addWidget(lblAmt, 2, 2, Qt::AlignRight);
    grid->addWidget(txtAmt, 2, 3);
    AddRow(grid, 3, lblTransDesc, icTransDesc);
    AddRow(grid, 4, lblPayee, pcsPayee);
    AddRow(grid, 5, lblPayTo, pcsPayTo);
    AddRow(grid, 6, lblInvoiceNo, txtInvoiceNo);
    AddRow(grid, 7, lblRemark, txtRemark);
    FinishLayout(grid, 8);

    QWidget *order[] = {dtpTransDate, txtAmt, icTransDesc, pcsPayee, pcsPayTo, txtInvoiceNo,
                        txtRemark,    cmdOK,  cmdCancel,   txtCaseID, icTransType, icEmp};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QLabel *label : findChildren<QLabel *>())
        label->setFocusPolicy(Qt::NoFocus);
}

frmCaseTransNewFee::~frmCaseTransNewFee() = default;

void frmCaseTransNewFee::LoadOwnLists()
{
    for (PucContactSelector *selector : {pcsPayee, pcsPayTo}) {
        selector->SetContactListHeight(120);
        selector->SetContactListStyle(PCLS_BOTH);
        if (m_host)
            selector->SetHostObject(m_host);
    }
}

// Picks the row for eParty, shows it and reads the chosen GUID back into sGuid. Keep returns
// before the selector is touched, as ClientWhenEmpty does when sGuid is already set.
void frmCaseTransNewFee::SetParty(PucContactSelector *selector, Party eParty, QString &sGuid)
{
    QString rowXml;
    switch (eParty) {
    case Party::Client:
        rowXml = ClientRow();
        break;
    case Party::Firm:
        rowXml = FirmRow();
        break;
    case Party::ClientWhenEmpty:
        if (!sGuid.isEmpty())
            return;
        rowXml = ClientRow();
        break;
    case Party::Nobody:
        break;
    case Party::Keep:
        return;
    }
    // An empty row clears the selector, whether the party is Nobody or its row is not there. For
    // the firm this can last until FirmRowArrived calls SetParty again.
    if (rowXml.isEmpty())
        selector->Clear();
    else
        selector->SetContactList(rowXml, true);
    // The callers pass fields of m_rec as sGuid, so a change of type alters the record at once,
    // before ReadControls runs.
    selector->GetContactData(sGuid);
}

// With no type selected, or one the rules do not know, the earlier layout, locks and parties stay
// as they are.
void frmCaseTransNewFee::TypeLogic()
{
    if (icTransType->currentIndex() < 0)
        return;
    const CaseTransRules::FeeLayout layout = CaseTransRules::FeeTypeLayout(SelectedType());
    if (!layout.known)
        return;
    lblInvoiceNo->setVisible(layout.invoiceVisible);
    txtInvoiceNo->setVisible(layout.invoiceVisible);
    lblPayee->setVisible(true);
    pcsPayee->setVisible(true);
    pcsPayee->SetLocked(layout.payerLocked);
    SetParty(pcsPayee, layout.payer, m_rec.payeeGuid);
    lblPayTo->setVisible(layout.receiverVisible);
    pcsPayTo->setVisible(layout.receiverVisible);
    pcsPayTo->SetLocked(layout.receiverLocked);
    SetParty(pcsPayTo, layout.receiver, m_rec.paytoGuid);
}

// Refreshes single parties instead of calling TypeLogic, which could also put the client's row
// back over a contact chosen meanwhile.
void frmCaseTransNewFee::FirmRowArrived()
{
    // The firm is a locked party of its types: only those take the row now read.
    const CaseTransRules::FeeLayout layout = CaseTransRules::FeeTypeLayout(SelectedType());
    if (!layout.known)
        return;
    if (layout.payer == Party::Firm)
        SetParty(pcsPayee, Party::Firm, m_rec.payeeGuid);
    if (layout.receiver == Party::Firm)
        SetParty(pcsPayTo, Party::Firm, m_rec.paytoGuid);
}

void frmCaseTransNewFee::ShowData()
{
    if (!m_loaded)
        return;
    txtCaseID->setText(m_rec.caseId);
    if (CaseTransRules::IsFeeType(m_rec.transType))
        SelectInCombo(icTransType, QString::number(m_rec.transType));
    TypeLogic();
    SelectInCombo(icEmp, m_rec.empGuid);
    dtpTransDate->setDate(m_rec.date.isValid() ? m_rec.date.date() : QDate::currentDate());
    icTransDesc->setEditText(m_rec.desc);
    WriteAmount(m_rec.amount, true);
    // SetParty leaves the selector alone for Keep, and for ClientWhenEmpty with a GUID present, so
    // a stored contact of such a type is shown only by this call.
    pcsPayee->SetContactData(m_rec.payeeGuid);
    pcsPayTo->SetContactData(m_rec.paytoGuid);
    txtInvoiceNo->setText(m_rec.invoiceNo);
    txtRemark->setText(m_rec.remark);
}

bool frmCaseTransNewFee::ValidateInput(bool bShowMsg)
{
    CaseTransRules::FeeInput input;
    input.caseGuid = m_rec.caseGuid;
    input.caseId = m_rec.caseId;
    input.typeSelected = !SelectedKey(icTransType).isEmpty();
    input.type = ThisUtils::StrToLong(SelectedKey(icTransType), -1);
    input.empSelected = !SelectedKey(icEmp).isEmpty();
    input.amount = AmountInBox();
    input.desc = icTransDesc->currentText();
    // What the selectors show now, so that a contact cleared by hand is caught.
    pcsPayee->GetContactData(input.payeeGuid);
    pcsPayTo->GetContactData(input.paytoGuid);
    return ReportCheck(CaseTransRules::CheckFee(input), bShowMsg);
}

void frmCaseTransNewFee::ReadControls()
{
    m_rec.transType = SelectedType();
    m_rec.empGuid = SelectedKey(icEmp);
    // Only the day counts: the time is set to midnight, so a stored 14:30 becomes 00:00 once the
    // controls are read.
    m_rec.date = QDateTime(dtpTransDate->date(), QTime(0, 0));
    m_rec.amount = AmountInBox();
    m_rec.desc = icTransDesc->currentText().trimmed();
    PcuGeneralItems payer;
    pcsPayee->GetContactData(m_rec.payeeGuid, &payer);
    // The name is dropped together with the GUID, so a cleared selector cannot leave the old
    // payer's name in the record.
    m_rec.payee = m_rec.payeeGuid.isEmpty() ? QString() : payer.GetItemValueByName(QStringLiteral("display_name"));
    PcuGeneralItems receiver;
    pcsPayTo->GetContactData(m_rec.paytoGuid, &receiver);
    m_rec.payto = m_rec.paytoGuid.isEmpty() ? QString() : receiver.GetItemValueByName(QStringLiteral("display_name"));
    m_rec.invoiceNo = txtInvoiceNo->text().trimmed();
    m_rec.remark = txtRemark->text().trimmed();
    // The GUID is made once, on the first read of a new fee; a second read finds it set and keeps
    // naming the same record.
    if (m_mode == PCU_DIOPMODE_NEW && m_rec.guid.isEmpty())
        m_rec.guid = ThisUtils::GenerateGUID();
}

// Locks first and then opens what the mode allows. A new fee is open, an edited one keeps case
// number, type and both parties fixed, and with any other mode OK is disabled too. TypeLogic also
// sets the selectors' locks, so the later of the two calls decides.
void frmCaseTransNewFee::ApplyMode()
{
    LockEdit(txtCaseID, true);
    icTransType->setEnabled(false);
    pcsPayee->SetLocked(true);
    pcsPayTo->SetLocked(true);
    bool locked = true;
    if (m_mode == PCU_DIOPMODE_NEW) {
        LockEdit(txtCaseID, false);
        icTransType->setEnabled(true);
        pcsPayee->SetLocked(false);
        pcsPayTo->SetLocked(false);
        locked = false;
    } else if (m_mode == PCU_DIOPMODE_EDIT) {
        locked = false;
    }
    LockControls(locked);
}

// Enabling a selector is separate from its SetLocked state: in edit mode ApplyMode leaves both
// enabled but locked. The cancel button is left out, so locking never disables it.
void frmCaseTransNewFee::LockControls(bool bLocked)
{
    for (QWidget *control : std::initializer_list<QWidget *>{icEmp, dtpTransDate, icTransDesc, pcsPayee, pcsPayTo, cmdOK})
        control->setEnabled(!bLocked);
    for (QLineEdit *edit : {txtAmt, txtInvoiceNo, txtRemark})
        LockEdit(edit, bLocked);
}

void frmCaseTransNewFee::OnSkin(IPelkSkin *cSkin)
{
    pcsPayee->ApplySkin(cSkin);
    pcsPayTo->ApplySkin(cSkin);
}
