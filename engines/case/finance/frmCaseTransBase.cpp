// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseTransBase.h"

#include "CaseThisUtils.h"

#include "ICaseTransDialogEvents.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"

#include "PdsLookupDataMgr.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include "PelkDateTyping.h"
#include "PelkInputFilter.h"
#include "PelkNumberFormat.h"
#include "PelkStoredText.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Two decimals and grouped thousands: 1234.5 is shown as 1,234.50.
const QString kAmountFormat = QStringLiteral("##,###,###,##0.00");
const QString kNoOwner = pce2::ThisUtils::NoOwnerText();
const QString kNotFound = QStringLiteral(" - 不存在！");

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // Captions may carry names the firm keyed in: text, never markup.
    label->setTextFormat(Qt::PlainText);
    // ReportCheck looks controls up by object name, so the names given here and in
    // BuildCommonControls must match those the checks carry.
    label->setObjectName(QLatin1String(name));
    return label;
}

// The labels of the row's text fields, for a refusal that names one.
QHash<QString, QString> fieldLabels()
{
    return {{QStringLiteral("remark"), QStringLiteral("备注")},
            {QStringLiteral("invoice_no"), QStringLiteral("发票号")},
            {QStringLiteral("trans_desc"), QStringLiteral("摘要")}};
}

} // namespace

// The kind is fixed for the dialog's life: m_payment picks the allowed types, the filter of the
// type list and the row format.
frmCaseTransBase::frmCaseTransBase(bool bPayment, QWidget *parent)
    : frmCaseEntryBase(parent), m_payment(bPayment)
{
    // Replaces the default flags as a whole, so a title-bar button not listed here is not asked
    // for.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // A new record proposes today at midnight, as the entry carries a day and no time.
    m_rec.date = QDateTime(QDate::currentDate(), QTime(0, 0));
}

frmCaseTransBase::~frmCaseTransBase()
{
    // The base destructor is defaulted and removes no registration, so it is done here, before the
    // dialog is gone.
    Unload();
}

// Creates the controls without placing them; the derived dialog then lays them out with AddRow and
// FinishLayout. It has to run before anything that touches a control, such as Load, SetMode or
// SetSkin.
void frmCaseTransBase::BuildCommonControls()
{
    lblCaseID = makeLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    txtCaseID = new QLineEdit(this);
    txtCaseID->setObjectName(QStringLiteral("txtCaseID"));
    icTransType = new QComboBox(this);
    icTransType->setObjectName(QStringLiteral("icTransType"));
    lblEmp = makeLabel(this, "lblEmp", QStringLiteral("经手律师："));
    icEmp = new QComboBox(this);
    icEmp->setObjectName(QStringLiteral("icEmp"));
    lblTransDate = makeLabel(this, "lblTransDate", QStringLiteral("发生日期："));
    dtpTransDate = new QDateEdit(this);
    dtpTransDate->setObjectName(QStringLiteral("dtpTransDate"));
    dtpTransDate->setCalendarPopup(true);
    dtpTransDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    pelk::DateTyping::installOn(dtpTransDate);
    lblAmt = makeLabel(this, "lblAmt", QStringLiteral("金　额："));
    txtAmt = new QLineEdit(this);
    txtAmt->setObjectName(QStringLiteral("txtAmt"));
    txtAmt->setProperty("Tag", kAmountFormat);
    txtAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The key filter sees every character only without an input method.
    txtAmt->setAttribute(Qt::WA_InputMethodEnabled, false);
    lblTransDesc = makeLabel(this, "lblTransDesc", QStringLiteral("摘　　要："));
    icTransDesc = new QComboBox(this);
    icTransDesc->setObjectName(QStringLiteral("icTransDesc"));
    icTransDesc->setEditable(true);
    // A description typed freely stays in the edit line; Enter does not add it to the list.
    icTransDesc->setInsertPolicy(QComboBox::NoInsert);
    lblInvoiceNo = makeLabel(this, "lblInvoiceNo", QStringLiteral("票据编号："));
    txtInvoiceNo = new QLineEdit(this);
    txtInvoiceNo->setObjectName(QStringLiteral("txtInvoiceNo"));
    lblRemark = makeLabel(this, "lblRemark", QStringLiteral("备　　注："));
    txtRemark = new QLineEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Push buttons in a dialog are auto-default otherwise, and Enter in a field could press OK,
    // while eventFilter uses Enter to move to the next field.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // activated comes only from the user's choice, so selecting an item from code does not run
    // TypeLogic through this connection.
    connect(icTransType, &QComboBox::activated, this, [this] { TypeLogic(); });
    for (QObject *control : std::initializer_list<QObject *>{txtCaseID, txtAmt, txtInvoiceNo, txtRemark, icTransType,
                                                             icEmp, dtpTransDate})
        control->installEventFilter(this);
    pelk::InputFilter::installOn(this);
}

void frmCaseTransBase::AddRow(QGridLayout *grid, int row, QLabel *label, QWidget *field)
{
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, 1, 3);
}

// Rows 0 and 1 are taken here, so the dialog's own rows start at 2 and buttonRow must lie below
// the last of them.
void frmCaseTransBase::FinishLayout(QGridLayout *grid, int buttonRow)
{
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(txtCaseID, 0, 1);
    grid->addWidget(icTransType, 0, 2, 1, 2);
    AddRow(grid, 1, lblEmp, icEmp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, buttonRow, 0, 1, 4);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(3, 150);
    // The window keeps to its size hint and follows it when a dialog shows or hides rows.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);
}

// The owner must be set before this call: LoadFirmContact asks it at once, and without one the
// firm row stays empty with no failure noted, so OK would not read it again.
void frmCaseTransBase::SetHostObj(IPelkHost *cIHostObj)
{
    if (!TakeHost(cIHostObj))
        return;
    m_rec.empGuid = m_host->GetCurrentEmpGUID();
    LoadFirmContact();
}

bool frmCaseTransBase::LoadFirmContact()
{
    QString firmGuid;
    m_host->QueryData(QStringLiteral("@customerguid"), firmGuid);
    QString rowXml;
    QString error;
    if (m_events)
        m_events->RetrieveContactDataAction(firmGuid, rowXml, error);
    // The error text is the only sign of failure. A failed read keeps the previous m_firmRow and
    // sets the flag that RepeatFailedReads acts on.
    m_firmReadFailed = !error.isEmpty();
    if (m_firmReadFailed) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    m_firmRow = rowXml;
    return true;
}

bool frmCaseTransBase::RepeatFailedReads()
{
    // A party left empty by a failed read is no choice of the user's: the read is tried again, and
    // when it fails again its failure is what the user reads, not a check's complaint.
    if (m_firmReadFailed && m_host) {
        if (!LoadFirmContact())
            return false;
        // The row is in m_firmRow by now, so the dialog can fill its parties before ValidateInput
        // looks at them.
        FirmRowArrived();
    }
    return RepeatOwnReads();
}

bool frmCaseTransBase::SetTransType(qint32 eType)
{
    if (m_payment ? !CaseTransRules::IsPaymentType(eType) : !CaseTransRules::IsFeeType(eType))
        return false;
    m_rec.transType = eType;
    return true;
}

// Reached through SetCaseID and SetCaseGUID. One of the two keys starts out empty; after a
// successful call both are stored as they then stand. Until that point m_rec and the client row
// are untouched, so a failed look-up keeps the case held before.
bool frmCaseTransBase::LoadCase(const QString &sKey, bool bByGuid)
{
    QString caseGuid = bByGuid ? sKey : QString();
    QString caseId = bByGuid ? QString() : sKey;
    QString caseXml;
    QString clientXml;
    QString error;
    // Without an owner no case is checked, so none is taken.
    if (m_events)
        m_events->RetrieveCaseDataAction(caseGuid, caseId, caseXml, clientXml, error);
    else
        error = kNoOwner;
    if (!error.isEmpty()) {
        ShowCaseError(error);
        return false;
    }
    m_rec.caseGuid = caseGuid;
    m_rec.caseId = caseId;
    m_clientRow = clientXml;
    return true;
}

void frmCaseTransBase::LoadLists()
{
    if (!m_lookup)
        return;
    // A list that cannot be read leaves its combo empty; the checks of OK then name the choice.
    QString dataXml;
    // The binder holds one list at a time, so each combo is filled before the next LoadXml. The
    // payment dialog takes the types whose payment_flag is not 0, the fee dialog those where it is
    // 0.
    if (m_lookup->GetLookupDataXml(QStringLiteral("s_s_trans_type"), dataXml) && m_binder->LoadXml(dataXml))
        m_binder->ImageCombo_LoadData(icTransType, QStringLiteral("_type_"), QStringLiteral("_name_"), {}, {}, {},
                                      QStringLiteral("payment_flag"), QStringLiteral("0"),
                                      m_payment ? QStringLiteral("!=") : QStringLiteral("="));
    if (m_lookup->GetLookupDataXml(QStringLiteral("s_l_case_trans_list"), dataXml) && m_binder->LoadXml(dataXml))
        m_binder->ImageCombo_LoadData(icTransDesc, QStringLiteral("_guid_"), QStringLiteral("_desc_"), {},
                                      QStringLiteral("tag"));
    if (m_lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), dataXml) && m_binder->LoadXml(dataXml))
        m_binder->ImageCombo_LoadData(icEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"));
}

// The lists come before ShowData because an entry can only be selected once its combo holds it.
// m_loaded is set before ShowData too, so the dialog's version already sees it.
void frmCaseTransBase::Load()
{
    LoadLists();
    LoadOwnLists();
    RegisterSkinClient();
    // A dialog loaded again must not report the OK of its previous use.
    m_inputOK = false;
    m_loaded = true;
    ShowData();
}

// The mode is stored first, since ApplyMode and ShowData take no argument and can learn it only
// from m_mode.
void frmCaseTransBase::SetMode(qint32 eMode)
{
    m_mode = eMode;
    ApplyMode();
    ShowData();
}

// Builds the row from m_rec and not from the controls, so it gives what ReadControls last stored.
// cmdOK_Click uses it for the row sent to the owner, and the caller may ask again after the dialog
// has closed.
bool frmCaseTransBase::GetData(QString &sDataXml)
{
    QString error;
    const bool built = m_payment ? CaseTransRules::BuildPaymentRow(m_rec, sDataXml, error)
                                 : CaseTransRules::BuildFeeRow(m_rec, sDataXml, error);
    // The error may name a row field; it is shown under the label the user knows, for instance 备注
    // for remark.
    if (!built)
        ThisUtils::ShowErrorMsg(pelk::storedtext::relabelled(error, fieldLabels()));
    return built;
}

bool frmCaseTransBase::SetData(const QString &sDataXml)
{
    QString error;
    if (!CaseTransRules::ParseRow(sDataXml, m_payment, m_rec, error)) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    // The row names its case only by what ParseRow put into m_rec; the case itself is read again
    // through the owner. The record is shown even when that fails, and the false result tells the
    // caller.
    const bool found = SetCaseGUID(m_rec.caseGuid);
    ShowData();
    return found;
}

void frmCaseTransBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    OnSkin(cINewSkin);
    SkinButtons(cINewSkin, cmdOK, cmdCancel);
}

qint32 frmCaseTransBase::SelectedType() const
{
    // With nothing selected the key is empty and the fallback 0 is the answer.
    return ThisUtils::StrToLong(SelectedKey(icTransType), 0);
}

pelk::Currency frmCaseTransBase::AmountInBox() const
{
    return CaseTransRules::AmountFromText(txtAmt->text());
}

// Shows an amount in the display format. Without bAllowNegative a value below zero is written as
// zero, so -5 becomes 0.00.
void frmCaseTransBase::WriteAmount(pelk::Currency value, bool bAllowNegative)
{
    if (!bAllowNegative && value < pelk::Currency())
        value = pelk::Currency();
    QString text = pelk::NumberFormat(kAmountFormat).format(value);
    // Mends a bare decimal point at either end: "12." becomes "12" and ".5" becomes "0.5".
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text.startsWith(u'.'))
        text.prepend(u'0');
    txtAmt->setText(text);
    txtAmt->selectAll();
}

void frmCaseTransBase::SelectInCombo(QComboBox *combo, const QString &sId)
{
    m_binder->ImageCombo_SelectItemByIDString(combo, sId);
}

// A failure answers false whether or not it is shown. A warning answers false only when it was
// asked and declined, so the same check can pass silently and still stop OK.
bool frmCaseTransBase::ReportCheck(const CaseTransRules::Check &cCheck, bool bShowMsg)
{
    QWidget *control = cCheck.control.isEmpty() ? nullptr : findChild<QWidget *>(cCheck.control);
    const auto focusControl = [control] {
        // A check may name a control that the present type hides or the mode disables; focus then
        // stays where it is.
        if (!control || !control->isVisible() || !control->isEnabled())
            return;
        control->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
    };
    if (cCheck.failed()) {
        // The message comes before the focus change, so the control is focused and its text
        // selected once the box has closed.
        if (bShowMsg)
            ThisUtils::ShowErrorMsg(cCheck.message);
        focusControl();
        return false;
    }
    // A warning fails only when asked: checks run silently never ask.
    if (!cCheck.warning.isEmpty() && bShowMsg &&
        !ThisUtils::ShowYesNoMsg(cCheck.warning, QStringLiteral("警告"), true)) {
        focusControl();
        return false;
    }
    return true;
}

// The order matters: failed reads are repeated first so the checks see their data, the controls
// are checked before ReadControls copies them into m_rec, and GetData builds the row from that
// record. Each step that fails leaves the dialog open.
void frmCaseTransBase::cmdOK_Click()
{
    if (!RepeatFailedReads() || !ValidateInput(true))
        return;
    ReadControls();
    QString rowXml;
    if (!GetData(rowXml))
        return;
    // In view mode there is nothing to store, so OK just closes the dialog as confirmed.
    if (m_mode == PCU_DIOPMODE_NEW || m_mode == PCU_DIOPMODE_EDIT) {
        // Nobody to store the entry: closing as confirmed would report a change that never happened.
        if (!m_events) {
            ThisUtils::ShowErrorMsg(kNoOwner);
            return;
        }
        QString error;
        if (m_mode == PCU_DIOPMODE_NEW)
            m_events->DataToAddAction(m_rec.guid, rowXml, error);
        else
            m_events->DataToUpdateAction(m_rec.guid, rowXml, error);
        // The owner refused the entry: the dialog stays open with the input intact, and m_inputOK
        // remains unset.
        if (!error.isEmpty()) {
            ThisUtils::ShowErrorMsg(pelk::storedtext::relabelled(error, fieldLabels()));
            return;
        }
    }
    m_inputOK = true;
    accept();
}

void frmCaseTransBase::txtCaseID_LostFocus()
{
    // A locked box cannot have changed, so leaving it starts no look-up.
    if (!txtCaseID->isEnabled() || txtCaseID->isReadOnly())
        return;
    const QString typed = txtCaseID->text().trimmed();
    // Leaving the box empty or with the number already held asks the owner nothing; with case 123
    // loaded, " 123 " is trimmed and counts as unchanged.
    if (!typed.isEmpty() && typed != m_rec.caseId) {
        if (SetCaseID(typed))
            txtCaseID->setText(m_rec.caseId);
        else
            txtCaseID->setText(typed + kNotFound);
    }
    // Payer, receiver and fee items follow the case now loaded.
    TypeLogic();
}

// Swaps the grouped display for the plain typing form. The value goes through AmountInBox, which
// therefore has to read the text that WriteAmount left in the box.
void frmCaseTransBase::txtAmt_GotFocus()
{
    txtAmt->setText(CaseTransRules::AmountText(AmountInBox()));
    txtAmt->selectAll();
}

void frmCaseTransBase::txtAmt_LostFocus()
{
    // A negative amount stays as typed here instead of being cut to zero.
    WriteAmount(AmountInBox(), true);
}

// Focus events are acted on and still passed on, so the controls get them as usual; only key
// presses are ever swallowed here.
bool frmCaseTransBase::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (watched == txtAmt)
            txtAmt_GotFocus();
        else if (auto *edit = qobject_cast<QLineEdit *>(watched))
            edit->selectAll();
    } else if (type == QEvent::FocusOut) {
        // Without this test a message box opening over the number box would itself start a case
        // look-up.
        if (LeftByUser(event)) {
            if (watched == txtCaseID)
                txtCaseID_LostFocus();
            else if (watched == txtAmt)
                txtAmt_LostFocus();
        }
    } else if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == txtAmt) {
            const std::optional<qint32> code = ThisUtils::KeyAscii(key);
            // A key without a character code is no input to judge, so it goes on to the box.
            if (!code)
                return false;
            qint32 keyAscii = *code;
            ThisUtils::FilterTextBoxNumberKey(keyAscii, txtAmt);
            // The number filter refuses a character by setting its code to 0; answering true then
            // keeps the key from the box.
            return keyAscii == 0;
        }
        if (IsEnter(key)) {
            focusNextChild();
            // Enter is used up by the move, so neither the control nor the dialog acts on it as
            // well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
