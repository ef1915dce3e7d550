// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseTransNewPayment.h"

#include "ICaseTransDialogEvents.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "ThisUtils.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Books a payment against one of the case's fees. Data flows in a chain: TypeLogic lists the fees
// of the selected type, FeeItemLogic proposes amount and text from the chosen fee, and LoadFeeItem
// writes payer and receiver straight into m_rec, since no control here shows them. Two flags
// remember a failed or outdated read, and RepeatOwnReads makes it up and holds OK back until the
// data is there. ShowData, ValidateInput and ReadControls carry the other values between m_rec and
// the controls.
frmCaseTransNewPayment::frmCaseTransNewPayment(QWidget *parent) : frmCaseTransBase(true, parent)
{
    setObjectName(QStringLiteral("frmCaseTransNewPayment"));
    setWindowTitle(QStringLiteral("交费记录"));
    BuildCommonControls();
    lblFeeItem = new QLabel(QStringLiteral("费用项目："), this);
    lblFeeItem->setObjectName(QStringLiteral("lblFeeItem"));
    icFeeItem = new QComboBox(this);
    icFeeItem->setObjectName(QStringLiteral("icFeeItem"));
    icFeeItem->installEventFilter(this);
    // The activated signal fires only on a user's choice, so code that changes the fee has to call
    // FeeItemLogic or LoadFeeItem itself.
    connect(icFeeItem, &QComboBox::activated, this, [this] { FeeItemLogic(); });

    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("grdPayment"));
    AddRow(grid, 2, lblFeeItem, icFeeItem);
    grid->addWidget(lblTransDate, 3, 0);
    grid->addWidget(dtpTransDate, 3, 1);
    grid->addWidget(lblAmt, 3, 2, Qt::AlignRight);
    grid->addWidget(txtAmt, 3, 3);
    AddRow(grid, 4, lblTransDesc, icTransDesc);
    AddRow(grid, 5, lblInvoiceNo, txtInvoiceNo);
    AddRow(grid, 6, lblRemark, txtRemark);
    FinishLayout(grid, 7);

    QWidget *order[] = {icFeeItem, dtpTransDate, txtAmt,    icTransDesc, txtInvoiceNo, txtRemark,
                        cmdOK,     cmdCancel,    txtCaseID, icTransType, icEmp};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QLabel *label : findChildren<QLabel *>())
        label->setFocusPolicy(Qt::NoFocus);
}

frmCaseTransNewPayment::~frmCaseTransNewPayment() = default;

void frmCaseTransNewPayment::TypeLogic()
{
    if (icTransType->currentIndex() < 0 || m_rec.caseGuid.isEmpty())
        return;
    QString dataXml;
    QString error;
    if (m_events)
        m_events->RetrieveTransFeeItemsAction(m_rec.caseGuid, SelectedType(),
                                              m_mode == PCU_DIOPMODE_EDIT ? m_rec.guid : QString(), dataXml, error);
    m_feeListFailed = !error.isEmpty();
    if (m_feeListFailed) {
        ThisUtils::ShowErrorMsg(error);
        return;
    }
    // No fee of the type: the list stays empty and OK names the missing choice.
    if (dataXml.trimmed().isEmpty() || !m_binder->LoadXml(dataXml))
        icFeeItem->clear();
    else
        m_binder->ImageCombo_LoadData(icFeeItem, QStringLiteral("_guid_"), QStringLiteral("item_desc"), {},
                                      QStringLiteral("balance"));
    FeeItemLogic();
}

// The item's tag carries the fee's balance, loaded by TypeLogic. Choosing a fee overwrites the
// amount and the text, also ones typed by hand.
void frmCaseTransNewPayment::FeeItemLogic()
{
    const QString feeGuid = SelectedKey(icFeeItem);
    if (feeGuid.isEmpty())
        return;
    // An overpaid fee proposes 0.00, never a negative payment.
    WriteAmount(CaseTransRules::AmountFromText(SelectedTag(icFeeItem)), false);
    icTransDesc->setEditText(LoadFeeItem(feeGuid, SelectedType()));
}

QString frmCaseTransNewPayment::LoadFeeItem(const QString &sFeeGuid, qint32 nType)
{
    QString rowXml;
    QString error;
    if (m_events)
        m_events->RetrieveFeeItemDataAction(sFeeGuid, rowXml, error);
    // On failure the parties in m_rec stay those of the last good read, and the flag makes
    // RepeatOwnReads try again.
    m_feeItemToRead = !error.isEmpty();
    if (m_feeItemToRead) {
        ThisUtils::ShowErrorMsg(error);
        return {};
    }
    PcuGeneralItems fee;
    fee.Parse(rowXml);
    PcuGeneralItems firm;
    firm.Parse(FirmRow());
    const CaseTransRules::PaymentParties parties =
        CaseTransRules::PartiesOfPayment(nType, fee, firm.GetItemValueByName(QStringLiteral("_guid_")),
                                         firm.GetItemValueByName(QStringLiteral("display_name")));
    m_rec.payeeGuid = parties.payeeGuid;
    m_rec.payee = parties.payee;
    m_rec.paytoGuid = parties.paytoGuid;
    m_rec.payto = parties.payto;
    return parties.desc;
}

// Only marks the fee: going through FeeItemLogic here would replace an amount or text the user has
// already entered.
void frmCaseTransNewPayment::FirmRowArrived()
{
    // The chosen fee's parties that are the firm: worked out again as its read does.
    if (!SelectedKey(icFeeItem).isEmpty())
        m_feeItemToRead = true;
}

bool frmCaseTransNewPayment::RepeatOwnReads()
{
    // The fees listed now are to be seen and chosen before anything is stored: OK stops either way.
    if (m_feeListFailed) {
        // A good reload clears m_feeListFailed, so the next OK gets past this branch to the fee
        // check below.
        TypeLogic();
        return false;
    }
    const QString feeGuid = SelectedKey(icFeeItem);
    if (feeGuid.isEmpty())
        m_feeItemToRead = false; // no fee chosen: the check asks for one
    // The returned text is dropped: only the parties are renewed, and the description in the box
    // stays.
    if (m_feeItemToRead)
        LoadFeeItem(feeGuid, SelectedType());
    return !m_feeItemToRead;
}

void frmCaseTransNewPayment::ShowData()
{
    if (!m_loaded)
        return;
    txtCaseID->setText(m_rec.caseId);
    if (CaseTransRules::IsPaymentType(m_rec.transType))
        SelectInCombo(icTransType, QString::number(m_rec.transType));
    // TypeLogic reads the type from the combo, so that is selected first. It also proposes amount
    // and text of the fee current after loading, so the stored values must be written after it:
    // with a stored payment of 300 and a listed balance of 700, the box gets 700 here and 300
    // below.
    TypeLogic();
    SelectInCombo(icEmp, m_rec.empGuid);
    if (!m_rec.feeGuid.isEmpty()) {
        SelectInCombo(icFeeItem, m_rec.feeGuid);
        // A stored record's parties come from its own fee, not the first one listed.
        LoadFeeItem(m_rec.feeGuid, SelectedType());
    }
    dtpTransDate->setDate(m_rec.date.isValid() ? m_rec.date.date() : QDate::currentDate());
    WriteAmount(m_rec.amount, true);
    icTransDesc->setEditText(m_rec.desc);
    txtInvoiceNo->setText(m_rec.invoiceNo);
    txtRemark->setText(m_rec.remark);
}

bool frmCaseTransNewPayment::ValidateInput(bool bShowMsg)
{
    CaseTransRules::PaymentInput input;
    input.caseGuid = m_rec.caseGuid;
    input.caseId = m_rec.caseId;
    input.typeSelected = !SelectedKey(icTransType).isEmpty();
    input.type = SelectedType();
    input.empSelected = !SelectedKey(icEmp).isEmpty();
    input.feeSelected = !SelectedKey(icFeeItem).isEmpty();
    input.date = dtpTransDate->date();
    input.today = QDate::currentDate();
    input.amount = AmountInBox();
    // The balance is the one loaded with the fee list; nothing is read again here, so the check
    // measures against the state at the last TypeLogic.
    input.balance = CaseTransRules::AmountFromText(SelectedTag(icFeeItem));
    return ReportCheck(CaseTransRules::CheckPayment(input), bShowMsg);
}

// Payer and receiver are not read here, for LoadFeeItem has already put them in m_rec.
void frmCaseTransNewPayment::ReadControls()
{
    m_rec.transType = SelectedType();
    m_rec.empGuid = SelectedKey(icEmp);
    m_rec.date = QDateTime(dtpTransDate->date(), QTime(0, 0));
    m_rec.amount = AmountInBox();
    m_rec.desc = icTransDesc->currentText().trimmed();
    m_rec.feeGuid = SelectedKey(icFeeItem);
    m_rec.invoiceNo = txtInvoiceNo->text().trimmed();
    m_rec.remark = txtRemark->text().trimmed();
    // An empty GUID marks the first read of a new payment; later reads keep the one made then.
    if (m_mode == PCU_DIOPMODE_NEW && m_rec.guid.isEmpty())
        m_rec.guid = ThisUtils::GenerateGUID();
}

// A new payment may choose case, type and fee; an edited one keeps all three, so it stays booked
// on its fee. Any other mode leaves locked true, which also disables OK.
void frmCaseTransNewPayment::ApplyMode()
{
    LockEdit(txtCaseID, true);
    icTransType->setEnabled(false);
    icFeeItem->setEnabled(false);
    bool locked = true;
    if (m_mode == PCU_DIOPMODE_NEW) {
        LockEdit(txtCaseID, false);
        icTransType->setEnabled(true);
        icFeeItem->setEnabled(true);
        locked = false;
    } else if (m_mode == PCU_DIOPMODE_EDIT) {
        locked = false;
    }
    LockControls(locked);
}

// The type and fee combos are not in this list because ApplyMode sets them by mode: in edit mode
// they stay disabled while the rest opens.
void frmCaseTransNewPayment::LockControls(bool bLocked)
{
    for (QWidget *control : std::initializer_list<QWidget *>{icEmp, dtpTransDate, icTransDesc, cmdOK})
        control->setEnabled(!bLocked);
    for (QLineEdit *edit : {txtAmt, txtInvoiceNo, txtRemark})
        LockEdit(edit, bLocked);
}
