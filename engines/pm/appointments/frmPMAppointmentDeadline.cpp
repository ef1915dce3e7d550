// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMAppointmentDeadline.h"

#include "PMAppointmentFormRules.h"
#include "PMThisUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PMAppointmentRecord.h"
#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucMobileNoInput.h"
#include "PucTimeInput.h"

#include "PelkDateTyping.h"
#include "PelkError.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce4::ThisUtils;

namespace {

using Field = PMDeadlineKind::Field;

// The tag of an entry kept for an employee no longer listed.
const QString kStoredTag = QStringLiteral("@stored");

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

bool selected(const QComboBox *combo)
{
    return combo && combo->currentIndex() >= 0;
}

} // namespace

frmPMAppointmentDeadline::frmPMAppointmentDeadline(qint32 nAppType, QWidget *parent)
    : frmItemDialogFrame(parent, "btn.addnew.gif")
    , m_rules(nAppType)
    , m_filler(std::make_unique<PcuDataCtrlHelper>())
{
    const PMDeadlineKind &kind = m_rules.Kind();
    setWindowTitle(kind.caption);
    setObjectName(QLatin1String(kind.formName));
    cmdAddNew->setVisible(false);
    prvBuild();
}

frmPMAppointmentDeadline::~frmPMAppointmentDeadline() = default;

std::unique_ptr<frmPMAppointmentDeadline> frmPMAppointmentDeadline::New(qint32 nAppType)
{
    switch (nAppType) {
    case PPAT_APP_TYPE_KTRQ: return std::make_unique<frmPMAppointmentKTRQ>();
    case PPAT_APP_TYPE_HTDQ: return std::make_unique<frmPMAppointmentHTDQ>();
    case PPAT_APP_TYPE_ZCCS: return std::make_unique<frmPMAppointmentZCCS>();
    case PPAT_APP_TYPE_CCBQ: return std::make_unique<frmPMAppointmentCCBQ>();
    case PPAT_APP_TYPE_QTRQ: return std::make_unique<frmPMAppointmentQTRQ>();
    default: return nullptr;
    }
}

void frmPMAppointmentDeadline::prvBuild()
{
    const PMDeadlineKind &kind = m_rules.Kind();
    auto *grid = new QGridLayout;
    QList<QWidget *> order;
    int line = 0;
    const auto place = [&](const char *labelName, const QString &text, QWidget *control, QLayout *inner = nullptr) {
        auto *lbl = named(new QLabel(text, this), labelName);
        lbl->setBuddy(control);
        grid->addWidget(lbl, line, 0, control == txtDesc ? Qt::AlignTop : Qt::Alignment());
        if (inner)
            grid->addLayout(inner, line, 1);
        else
            grid->addWidget(control, line, 1);
        ++line;
    };
    for (const PMDeadlineKind::Labelled &f : kind.fields) {
        switch (f.field) {
        case Field::Subject:
            txtSubject = named(new QLineEdit(this), "txtSubject");
            place("lblSubject", f.label, txtSubject);
            order << txtSubject;
            break;
        case Field::When: {
            dtpFromDate = named(new QDateEdit(this), "dtpFromDate");
            dtpFromDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            dtpFromDate->setCalendarPopup(true);
            dtpFromDate->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 40);
            pelk::DateTyping::installOn(dtpFromDate);
            auto *when = new QHBoxLayout;
            when->setContentsMargins(0, 0, 0, 0);
            when->addWidget(dtpFromDate);
            order << dtpFromDate;
            if (kind.hasTime) {
                dtpFromTime = named(new PucTimeInput(this), "dtpFromTime");
                dtpFromTime->SetShowCheckBox(kind.optionalTime);
                dtpFromTime->TimeEdit()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 40);
                when->addWidget(dtpFromTime);
                if (kind.optionalTime)
                    order << dtpFromTime->CheckBox();
                order << dtpFromTime->TimeEdit();
            }
            when->addStretch(1);
            place("lblFromTime", f.label, dtpFromDate, when);
            break;
        }
        case Field::Text:
            if (kind.textIsPlace) {
                txtPlace = named(new QLineEdit(this), "txtPlace");
                place("lblPlace", f.label, txtPlace);
            } else {
                txtRemark = named(new QLineEdit(this), "txtRemark");
                place("lblRemark", f.label, txtRemark);
            }
            order << prvTextBox();
            break;
        case Field::Desc:
            txtDesc = named(new QPlainTextEdit(this), "txtDesc");
            txtDesc->setTabChangesFocus(true);
            txtDesc->setFixedHeight(QLineEdit().sizeHint().height() * 3);
            place("lblDesc", f.label, txtDesc);
            order << txtDesc;
            break;
        case Field::Emp:
            icEmp = named(new QComboBox(this), "icEmp");
            place("lblEmp", f.label, icEmp);
            order << icEmp;
            break;
        case Field::CustomerEmp:
            icCustomerEmp = named(new QComboBox(this), "icCustomerEmp");
            place("lblCustomerEmp", f.label, icCustomerEmp);
            order << icCustomerEmp;
            break;
        }
    }
    grid->setColumnStretch(1, 1);

    fraRemind = named(new QGroupBox(QStringLiteral("提醒"), this), "fraRemind");
    chkAlert = named(new QCheckBox(QStringLiteral("需要提醒，输入提前时间："), fraRemind), "chkAlert");
    icAlertOffset = named(new QComboBox(fraRemind), "icAlertOffset");
    chkAlertMobile = named(new QCheckBox(QStringLiteral("同时发送短信提醒，号码："), fraRemind), "chkAlertMobile");
    pucNoInput = named(new PucMobileNoInput(fraRemind), "pucNoInput");
    auto *remind = new QGridLayout(fraRemind);
    remind->addWidget(chkAlert, 0, 0);
    remind->addWidget(icAlertOffset, 0, 1);
    remind->addWidget(chkAlertMobile, 1, 0);
    remind->addWidget(pucNoInput, 1, 1);
    remind->setColumnStretch(1, 1);
    order << chkAlert << icAlertOffset << chkAlertMobile << pucNoInput << cmdOK << cmdCancel;

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addWidget(fraRemind);
    root->addStretch(1);
    root->addLayout(buttons);

    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Enter moves on as Tab does, but in the description (a new line) and the other deadline's
    // subject; the place, remark and description boxes select their whole text when entered.
    QList<QWidget *> filtered{txtPlace, txtRemark, txtDesc, chkAlert, chkAlertMobile, dtpFromDate, icEmp,
                              icCustomerEmp, icAlertOffset};
    if (dtpFromTime)
        filtered << dtpFromTime->TimeEdit() << dtpFromTime->CheckBox();
    for (QWidget *control : filtered) {
        if (control)
            control->installEventFilter(this);
    }

    // The form's size in twips, or more where the texts need it.
    const QSize twips = m_rules.Kind().twips;
    setMinimumWidth(twips.width() * logicalDpiX() / 1440);
    resize(minimumSizeHint().expandedTo(QSize(twips.width() * logicalDpiX() / 1440, twips.height() * logicalDpiY() / 1440)));

    connect(chkAlert, &QCheckBox::clicked, this, [this] { prvAlertClick(); });
    connect(chkAlertMobile, &QCheckBox::clicked, this, [this] { prvAlertMobileClick(); });
}

QLineEdit *frmPMAppointmentDeadline::prvTextBox() const
{
    return txtPlace ? txtPlace : txtRemark;
}

void frmPMAppointmentDeadline::SetHostObj(IPelkHost *cIHostObj)
{
    frmItemDialogFrame::SetHostObj(cIHostObj);
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = object;
}

void frmPMAppointmentDeadline::SetCaseGUID(const QString &sCaseGUID)
{
    m_rules.caseGuid = sCaseGUID;
}

void frmPMAppointmentDeadline::Load()
{
    // The lists come from the host's lookup-data manager: without it the form cannot be had.
    if (!HostObj() || !qobject_cast<PdsLookupDataMgr *>(m_lookup))
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    prvInitForm();
    LoadFrame();
    // The current employee's person contact: the resubmission's default submitting lawyer.
    const QString emp = HostObj()->GetCurrentEmpGUID();
    const int at = emp.isEmpty() ? -1 : icEmp->findData(PcuDataCtrlHelper::GenerateKeyFromIDString(emp), PcuDataCtrlHelper::KeyRole);
    m_rules.SetCurrentEmp(emp, at < 0 ? QString() : icEmp->itemData(at, PcuDataCtrlHelper::TagRole).toString());
    m_rules.Reset();
}

void frmPMAppointmentDeadline::prvInitForm()
{
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup);
    QString xml;
    const bool emps = lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), xml) && m_filler->LoadXml(xml);
    for (QComboBox *combo : {icEmp, icCustomerEmp}) {
        if (!combo)
            continue;
        const QSignalBlocker quiet(combo);
        combo->clear();
        if (!emps)
            continue;
        m_filler->ImageCombo_LoadData(combo, QStringLiteral("emp_guid"), QStringLiteral("emp_id"), QStringLiteral("emp_name"),
                                      QStringLiteral("_guid_"));
        // The combo draws its two texts on one line.
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, combo->itemText(i).replace(u'\r', u' ').simplified());
        combo->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker quiet(icAlertOffset);
        icAlertOffset->clear();
        // Sorted by the minutes as numbers: "1 天" after "2 小时".
        xml.clear();
        if (lookup->GetLookupDataXml(QStringLiteral("s_s_alert_offset"), xml, QStringLiteral("_type_"), true, true)
            && m_filler->LoadXml(xml))
            m_filler->ImageCombo_LoadData(icAlertOffset, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                          QStringLiteral("tag"));
        icAlertOffset->setCurrentIndex(-1);
    }
    for (QComboBox *combo : {icEmp, icCustomerEmp, icAlertOffset}) {
        if (combo)
            combo->setEditable(false);
    }
    const QDateTime now = PMAppointmentFormRules::Now();
    dtpFromDate->setDate(now.date());
    if (dtpFromTime)
        dtpFromTime->SetTime(QTime(now.time().hour(), 0).addSecs(3600));
    chkAlert->setChecked(false);
    pucNoInput->SetHostObj(HostObj());
    prvAlertClick();
}

void frmPMAppointmentDeadline::SetMode(qint32 nMode)
{
    m_mode = nMode;
    m_rules.SetMode(nMode);
    prvApplyMode();
    try {
        prvFillControls();
    } catch (...) {
    }
}

bool frmPMAppointmentDeadline::SetData(const QString &sDataXml)
{
    QString error;
    const bool read = m_rules.Parse(sDataXml, error);
    if (!read)
        ShowError(error);
    try {
        prvFillControls();
    } catch (...) {
    }
    return read;
}

bool frmPMAppointmentDeadline::GetData(QString &sDataXml)
{
    QString error;
    if (m_rules.Build(sDataXml, error))
        return true;
    ShowError(error);
    return false;
}

void frmPMAppointmentDeadline::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::ShowModalOver(this, OwnerForm);
}

void frmPMAppointmentDeadline::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pucNoInput->ApplySkin(cINewSkin);
    frmItemDialogFrame::SetSkin(cINewSkin);
}

void frmPMAppointmentDeadline::prvApplyMode()
{
    const bool locked = !m_rules.Editable();
    // The lawyer is chosen when the deadline is made, and stays.
    for (QComboBox *combo : {icEmp, icCustomerEmp}) {
        if (combo)
            combo->setEnabled(m_mode == 0);
    }
    for (QLineEdit *box : {txtSubject, txtPlace, txtRemark}) {
        if (box)
            box->setReadOnly(locked);
    }
    if (txtDesc)
        txtDesc->setReadOnly(locked);
    for (QWidget *control : std::initializer_list<QWidget *>{dtpFromDate, dtpFromTime, chkAlert, chkAlertMobile, cmdOK}) {
        if (control)
            control->setEnabled(!locked);
    }
    // A read-only box takes the button face, an editable one the window colour.
    const QColor face = palette().color(QPalette::Button);
    const QColor window = palette().color(QPalette::Base);
    for (QWidget *box : std::initializer_list<QWidget *>{txtSubject, txtPlace, txtRemark, txtDesc}) {
        if (!box)
            continue;
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, locked ? face : window);
        box->setPalette(colours);
    }
    prvAlertClick();
}

void frmPMAppointmentDeadline::prvShowEmp(QComboBox *cCombo, const QString &sEmpGUID)
{
    const QSignalBlocker quiet(cCombo);
    for (int i = cCombo->count() - 1; i >= 0; --i) {
        if (cCombo->itemData(i, PcuDataCtrlHelper::TagRole).toString() == kStoredTag)
            cCombo->removeItem(i);
    }
    if (sEmpGUID.isEmpty()) {
        cCombo->setCurrentIndex(-1);
        return;
    }
    if (m_filler->ImageCombo_SelectItemByIDString(cCombo, sEmpGUID))
        return;
    // An employee gone from the list (deleted since) stays the deadline's: shown by his stored name
    // where the employees' list still has him, else by his key.
    QString text = sEmpGUID;
    if (auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup)) {
        if (const PcuGeneralItemsPtr row = lookup->QueryLookupDataRowData(QStringLiteral("d_emp"), QStringLiteral("_guid_"), sEmpGUID))
            text = QString(row->GetItemValueByName(QStringLiteral("emp_id")) + u' ' +
                           row->GetItemValueByName(QStringLiteral("emp_name"))).trimmed();
    }
    cCombo->addItem(text);
    const int at = cCombo->count() - 1;
    cCombo->setItemData(at, PcuDataCtrlHelper::GenerateKeyFromIDString(sEmpGUID), PcuDataCtrlHelper::KeyRole);
    cCombo->setItemData(at, kStoredTag, PcuDataCtrlHelper::TagRole);
    cCombo->setCurrentIndex(at);
}

void frmPMAppointmentDeadline::prvShowCustomerEmp()
{
    const QString held = m_rules.customerGuid;
    const QSignalBlocker quiet(icCustomerEmp);
    // The lawyer's person contact; an older row holds his employee GUID instead.
    if (held.isEmpty()
        || (!m_filler->ImageCombo_SelectItemByTag(icCustomerEmp, held)
            && !m_filler->ImageCombo_SelectItemByIDString(icCustomerEmp, held)))
        icCustomerEmp->setCurrentIndex(-1);
}

void frmPMAppointmentDeadline::prvFillControls()
{
    if (txtSubject)
        txtSubject->setText(m_rules.subject);
    if (txtDesc)
        txtDesc->setPlainText(m_rules.desc);
    if (QLineEdit *box = prvTextBox())
        box->setText(m_rules.text);
    if (m_rules.from.isValid()) {
        dtpFromDate->setDate(m_rules.from.date());
        if (dtpFromTime)
            dtpFromTime->SetTime(m_rules.from.time());
    }
    if (dtpFromTime && !m_rules.ShowsTime())
        dtpFromTime->SetHasTime(false);
    if (icEmp)
        prvShowEmp(icEmp, m_rules.empGuid);
    if (icCustomerEmp)
        prvShowCustomerEmp();
    chkAlert->setChecked(m_rules.alertOffsetMinute >= 0);
    prvAlertClick();
    if (m_rules.alertOffsetMinute < 0 || !m_filler->ImageCombo_SelectItemByIDString(icAlertOffset, QString::number(m_rules.alertOffsetMinute)))
        icAlertOffset->setCurrentIndex(-1);
    chkAlertMobile->setChecked(!m_rules.alertMobile.isEmpty());
    prvAlertMobileClick();
    // Stored numbers fill the input (as names too), so that they are seen and kept through an edit.
    if (!m_rules.alertMobile.isEmpty())
        pucNoInput->SetDataSplit(m_rules.alertMobile, m_rules.alertMobile);
}

void frmPMAppointmentDeadline::prvAlertClick()
{
    const bool on = m_rules.Editable() && chkAlert->isChecked();
    icAlertOffset->setEnabled(on);
    chkAlertMobile->setEnabled(on);
    if (!chkAlert->isChecked())
        chkAlertMobile->setChecked(false);
    prvAlertMobileClick();
}

void frmPMAppointmentDeadline::prvAlertMobileClick()
{
    pucNoInput->SetEnabled(m_rules.Editable() && chkAlertMobile->isChecked());
}

bool frmPMAppointmentDeadline::prvCheckInput()
{
    PMDeadlineFormRules::CheckInput in;
    if (txtSubject)
        in.subject = txtSubject->text();
    in.empEnabled = icEmp->isEnabled();
    in.empChosen = selected(icEmp);
    in.alert = chkAlert->isChecked();
    in.alertOffsetChosen = selected(icAlertOffset);
    in.alertMobile = chkAlertMobile->isChecked();
    // The one check of the numbers: its split read gives them for the save, which does not ask again.
    m_recipients.clear();
    m_numbers.clear();
    in.mobileNumbersOk = [this] { return pucNoInput->GetDataSplit(m_recipients, m_numbers); };
    const auto failure = m_rules.Check(in);
    if (!failure)
        return true;
    if (!failure->message.isEmpty())
        ShowError(failure->message);
    using Focus = PMDeadlineFormRules::Focus;
    QWidget *control = nullptr;
    switch (failure->focus) {
    case Focus::Subject: control = txtSubject; break;
    case Focus::Emp: control = icEmp; break;
    case Focus::AlertOffset: control = icAlertOffset; break;
    case Focus::None: break;
    }
    try {
        if (control && control->isEnabled() && control->isVisible()) {
            control->setFocus();
            if (control == txtSubject)
                txtSubject->selectAll();
        }
    } catch (...) {
    }
    return false;
}

void frmPMAppointmentDeadline::prvReadControls()
{
    PMDeadlineFormRules::Entry e;
    if (txtSubject)
        e.subject = txtSubject->text();
    if (txtDesc)
        e.desc = txtDesc->toPlainText();
    if (QLineEdit *box = prvTextBox())
        e.text = box->text();
    e.date = dtpFromDate->date();
    if (dtpFromTime)
        e.time = dtpFromTime->Time();
    if (selected(icEmp))
        e.emp = PcuDataCtrlHelper::GetIDStringFromKey(icEmp->currentData(PcuDataCtrlHelper::KeyRole).toString());
    if (selected(icCustomerEmp))
        e.customer = icCustomerEmp->currentData(PcuDataCtrlHelper::TagRole).toString();
    e.alert = chkAlert->isChecked();
    QString code;
    if (selected(icAlertOffset) && m_filler->ImageCombo_GetSelectedItemIDString(icAlertOffset, code))
        e.alertOffset = EngineUtils::StrToLong(code, -1);
    e.alertMobile = chkAlertMobile->isChecked();
    e.numbers = m_numbers;
    m_rules.Read(e);
}

bool frmPMAppointmentDeadline::PrepareRow(QString &sDataXml)
{
    if (!prvCheckInput())
        return false;
    prvReadControls();
    return GetData(sDataXml);
}

void frmPMAppointmentDeadline::SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg)
{
    if (!m_events) {
        sErrMsg = bAdd ? QStringLiteral("添加预约出错。") : QStringLiteral("更新预约数据出错。");
        return;
    }
    if (bAdd)
        m_events->DataToAddAction(m_rules.guid, sDataXml, sErrMsg);
    else
        m_events->DataToUpdateAction(m_rules.guid, sDataXml, sErrMsg);
}

void frmPMAppointmentDeadline::ShowError(const QString &sMsg) const
{
    EngineUtils::ShowErrorMsg(sMsg);
}

bool frmPMAppointmentDeadline::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(control))
            QMetaObject::invokeMethod(box, [box] { box->selectAll(); }, Qt::QueuedConnection);
        else if (control == txtDesc)
            QMetaObject::invokeMethod(txtDesc, [this] { txtDesc->selectAll(); }, Qt::QueuedConnection);
    } else if (control && control != txtDesc && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextPrevChild(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

frmPMAppointmentKTRQ::frmPMAppointmentKTRQ(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_KTRQ, parent) {}
frmPMAppointmentHTDQ::frmPMAppointmentHTDQ(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_HTDQ, parent) {}
frmPMAppointmentZCCS::frmPMAppointmentZCCS(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_ZCCS, parent) {}
frmPMAppointmentCCBQ::frmPMAppointmentCCBQ(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_CCBQ, parent) {}
frmPMAppointmentQTRQ::frmPMAppointmentQTRQ(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_QTRQ, parent) {}
