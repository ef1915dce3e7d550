// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMTaskNew.h"

#include "PMThisUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"
#include "PucDateInput.h"
#include "PucListEnums.h"
#include "PucMobileNoInput.h"
#include "PucTimeInput.h"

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

QLabel *label(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *lbl = new QLabel(text, parent);
    lbl->setObjectName(QLatin1String(name));
    lbl->setBuddy(buddy);
    return lbl;
}

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

bool selected(const QComboBox *combo)
{
    return combo->currentIndex() >= 0;
}

const QString kStoredTag = QStringLiteral("@stored");

} // namespace

frmPMTaskNew::frmPMTaskNew(QWidget *parent)
    : frmItemDialogFrame(parent, "btn.addnew.gif")
    , m_filler(std::make_unique<PcuDataCtrlHelper>())
{
    setWindowTitle(QStringLiteral("任务定义"));
    setObjectName(QStringLiteral("frmPMTaskNew"));

    txtSubject = named(new QLineEdit(this), "txtSubject");
    txtDesc = named(new QPlainTextEdit(this), "txtDesc");
    txtDesc->setTabChangesFocus(true);
    txtDesc->setFixedHeight(txtSubject->sizeHint().height() * 2 + 6);
    txtPlace = named(new QLineEdit(this), "txtPlace");
    txtRemark = named(new QLineEdit(this), "txtRemark");
    dtpFromDate = named(new PucDateInput(this), "dtpFromDate");
    dtpFromTime = named(new PucTimeInput(this), "dtpFromTime");
    icStatus = named(new QComboBox(this), "icStatus");
    dtpToDate = named(new PucDateInput(this), "dtpToDate");
    dtpToTime = named(new PucTimeInput(this), "dtpToTime");
    icPriority = named(new QComboBox(this), "icPriority");
    icEmp = named(new QComboBox(this), "icEmp");
    cmdMoreOption = named(new QPushButton(QStringLiteral("更多选项 >>"), this), "cmdMoreOption");
    cmdLessOption = named(new QPushButton(QStringLiteral("<< 精简选项"), this), "cmdLessOption");

    picMoreOption = named(new QWidget(this), "picMoreOption");
    txtCaseID = named(new QLineEdit(picMoreOption), "txtCaseID");
    chkCaseRelated = named(new QCheckBox(QStringLiteral("加入卷宗任务安排"), picMoreOption), "chkCaseRelated");
    PcsCustomer = named(new PucContactSelector(picMoreOption), "PcsCustomer");
    chkContactLog = named(new QCheckBox(QStringLiteral("加入客户联络记录"), picMoreOption), "chkContactLog");
    fraRemind = named(new QGroupBox(QStringLiteral("提醒"), picMoreOption), "fraRemind");
    chkAlert = named(new QCheckBox(QStringLiteral("需要提醒，输入提前时间："), fraRemind), "chkAlert");
    icAlertOffset = named(new QComboBox(fraRemind), "icAlertOffset");
    chkAlertMobile = named(new QCheckBox(QStringLiteral("同时发送短信提醒，号码："), fraRemind), "chkAlertMobile");
    pucNoInput = named(new PucMobileNoInput(fraRemind), "pucNoInput");
    picButton = named(new QWidget(this), "picButton");

    for (QPushButton *button : {cmdMoreOption, cmdLessOption}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The lists take only their own items.
    for (QComboBox *combo : {icStatus, icPriority, icEmp, icAlertOffset})
        combo->setEditable(false);
    // The given widths, and room for a whole date or time beside the tick box and the button.
    txtSubject->setMinimumWidth(373);
    const int date = fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 60;
    const int time = fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 60;
    for (PucDateInput *input : {dtpFromDate, dtpToDate})
        input->setMinimumWidth(qMax(108, date));
    for (PucTimeInput *input : {dtpFromTime, dtpToTime})
        input->setMinimumWidth(qMax(80, time));
    for (QComboBox *combo : {icStatus, icPriority})
        combo->setMinimumWidth(96);
    icEmp->setMinimumWidth(192);
    txtCaseID->setMinimumWidth(192);
    for (QPushButton *button : {cmdMoreOption, cmdLessOption})
        button->setMinimumWidth(118);

    auto *grid = new QGridLayout;
    grid->addWidget(label(this, "lblSubject", QStringLiteral("任　　务："), txtSubject), 0, 0);
    grid->addWidget(txtSubject, 0, 1, 1, 5);
    grid->addWidget(label(this, "lblDesc", QStringLiteral("详细描述："), txtDesc), 1, 0, Qt::AlignTop);
    grid->addWidget(txtDesc, 1, 1, 1, 5);
    grid->addWidget(label(this, "lblPlace", QStringLiteral("地　　点："), txtPlace), 2, 0);
    grid->addWidget(txtPlace, 2, 1, 1, 5);
    grid->addWidget(label(this, "lblRemark", QStringLiteral("备　　注："), txtRemark), 3, 0);
    grid->addWidget(txtRemark, 3, 1, 1, 5);
    grid->addWidget(label(this, "lblFromTime", QStringLiteral("任务开始："), dtpFromDate), 4, 0);
    grid->addWidget(dtpFromDate, 4, 1);
    grid->addWidget(dtpFromTime, 4, 2);
    grid->addWidget(label(this, "lblStatus", QStringLiteral("任务状态："), icStatus), 4, 4);
    grid->addWidget(icStatus, 4, 5);
    grid->addWidget(label(this, "lblToTime", QStringLiteral("任务限期："), dtpToDate), 5, 0);
    grid->addWidget(dtpToDate, 5, 1);
    grid->addWidget(dtpToTime, 5, 2);
    grid->addWidget(label(this, "lblPriority", QStringLiteral("优先级："), icPriority), 5, 4);
    grid->addWidget(icPriority, 5, 5);
    grid->addWidget(label(this, "lblEmp", QStringLiteral("任务属于："), icEmp), 6, 0);
    grid->addWidget(icEmp, 6, 1, 1, 2);
    auto *optionButtons = new QHBoxLayout;
    optionButtons->setContentsMargins(0, 0, 0, 0);
    optionButtons->addWidget(cmdMoreOption);
    optionButtons->addWidget(cmdLessOption);
    grid->addLayout(optionButtons, 6, 4, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(3, 12);

    auto *panel = new QGridLayout(picMoreOption);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(label(picMoreOption, "lblCaseID", QStringLiteral("相关卷宗："), txtCaseID), 0, 0);
    panel->addWidget(txtCaseID, 0, 1);
    panel->addWidget(chkCaseRelated, 0, 2);
    panel->addWidget(label(picMoreOption, "lblCustomer", QStringLiteral("相关客户："), PcsCustomer), 1, 0);
    panel->addWidget(PcsCustomer, 1, 1);
    panel->addWidget(chkContactLog, 1, 2);
    panel->setColumnStretch(1, 1);
    auto *remind = new QGridLayout(fraRemind);
    remind->addWidget(chkAlert, 0, 0);
    remind->addWidget(icAlertOffset, 0, 1);
    remind->addWidget(chkAlertMobile, 1, 0);
    remind->addWidget(pucNoInput, 1, 1);
    remind->setColumnStretch(1, 1);
    panel->addWidget(fraRemind, 2, 0, 1, 3);

    auto *buttons = new QHBoxLayout(picButton);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(cmdAddNew);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addWidget(picMoreOption);
    root->addWidget(picButton);
    // A fixed dialog border: the dialog is as large as what it shows, folded or not.
    root->setSizeConstraint(QLayout::SetFixedSize);

    const QList<QWidget *> order = {txtSubject, txtDesc, txtPlace, txtRemark, dtpFromDate, dtpFromTime, icStatus,
                                    dtpToDate, dtpToTime, icPriority, icEmp, cmdMoreOption, cmdLessOption, txtCaseID,
                                    chkCaseRelated, PcsCustomer, chkContactLog, chkAlert, icAlertOffset,
                                    chkAlertMobile, pucNoInput, cmdAddNew, cmdOK, cmdCancel};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Enter moves on as Tab does; the boxes select their whole text when they get the focus.
    for (QWidget *control : std::initializer_list<QWidget *>{
             txtSubject, txtDesc, txtRemark, txtCaseID, chkCaseRelated, chkContactLog, chkAlert, chkAlertMobile,
             dtpFromDate->DateEdit(), dtpFromTime->TimeEdit(), dtpToDate->DateEdit(), dtpToTime->TimeEdit(),
             icStatus, icPriority, icEmp, icAlertOffset})
        control->installEventFilter(this);

    connect(cmdMoreOption, &QPushButton::clicked, this, [this] { prvMoreOptions(true); });
    connect(cmdLessOption, &QPushButton::clicked, this, [this] { prvMoreOptions(false); });
    connect(chkAlert, &QCheckBox::clicked, this, [this] { prvAlertClick(); });
    connect(chkAlertMobile, &QCheckBox::clicked, this, [this] { prvAlertMobileClick(); });
    connect(dtpFromDate, &PucDateInput::DateChanged, this, [this] { prvDatesChanged(); });
    connect(dtpToDate, &PucDateInput::DateChanged, this, [this] { prvDatesChanged(); });
    connect(txtCaseID, &QLineEdit::editingFinished, this, [this] { prvCaseBoxLeft(); });
}

frmPMTaskNew::~frmPMTaskNew() = default;

void frmPMTaskNew::SetHostObj(IPelkHost *cIHostObj)
{
    frmItemDialogFrame::SetHostObj(cIHostObj);
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = object;
    m_rules.SetCurrentEmp(cIHostObj->GetCurrentEmpGUID());
    m_rules.record.sEmpGUID = cIHostObj->GetCurrentEmpGUID();
}

void frmPMTaskNew::SetOption(const QString &sOptionXml)
{
    m_rules.ReadOptions(sOptionXml);
}

void frmPMTaskNew::Load()
{
    prvInitForm();
    LoadFrame();
    m_rules.Reset(0);
    try {
        prvFillControls();
    } catch (...) {
    }
}

void frmPMTaskNew::SetMode(qint32 nMode)
{
    m_mode = nMode;
    m_rules.SetMode(nMode);
    prvApplyMode();
    try {
        prvFillControls();
    } catch (...) {
    }
}

bool frmPMTaskNew::SetData(const QString &sDataXml)
{
    QString error;
    QString caseError;
    const bool read = m_rules.Parse(sDataXml, m_events, error, caseError);
    if (!read)
        ShowError(error);
    else if (!caseError.isEmpty())
        ShowError(caseError);
    try {
        prvFillControls();
    } catch (...) {
    }
    return read;
}

bool frmPMTaskNew::GetData(QString &sDataXml)
{
    QString error;
    if (m_rules.Build(sDataXml, error))
        return true;
    ShowError(error);
    return false;
}

void frmPMTaskNew::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::ShowModalOver(this, OwnerForm);
}

void frmPMTaskNew::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    PcsCustomer->ApplySkin(cINewSkin);
    pucNoInput->ApplySkin(cINewSkin);
    frmItemDialogFrame::SetSkin(cINewSkin);
}

void frmPMTaskNew::prvLoadList(QComboBox *cCombo, const QString &sList)
{
    EngineUtils::LoadLookupCombo(m_lookup, *m_filler, cCombo, sList);
}

void frmPMTaskNew::prvInitForm()
{
    EngineUtils::LoadEmpCombo(m_lookup, *m_filler, icEmp);
    prvLoadList(icPriority, QStringLiteral("s_s_ta_priority"));
    prvLoadList(icStatus, QStringLiteral("s_s_ta_status"));
    prvLoadList(icAlertOffset, QStringLiteral("s_s_alert_offset"));

    PcsCustomer->SetHostObject(HostObj());
    PcsCustomer->SetContactListHeight(qRound(100 * 1440.0 / logicalDpiY()));
    PcsCustomer->SetContactListStyle(PCLS_PERSON_ONLY);
    PcsCustomer->EnableAddNew(false);
    PcsCustomer->EnableEdit(false);
    PcsCustomer->SetIncludeCompany(false);
    PcsCustomer->SetIncludePerson(true);
    pucNoInput->SetHostObj(HostObj());

    // Folded, unless the case is the caller's: then its panel shows it from the start.
    prvMoreOptions(false);
    if (!m_rules.CaseInput())
        prvMoreOptions(true);
    chkAlert->setChecked(false);
    prvAlertClick();
}

void frmPMTaskNew::prvMoreOptions(bool bMore)
{
    cmdMoreOption->setVisible(!bMore);
    cmdLessOption->setVisible(bMore);
    picMoreOption->setVisible(bMore);
    // The fixed-size layout makes the dialog shorter or taller by the panel.
    layout()->activate();
}

void frmPMTaskNew::prvApplyMode()
{
    const bool locked = !m_rules.Editable();
    icEmp->setEnabled(m_mode == 0);
    cmdAddNew->setVisible(m_mode == 0);
    for (QLineEdit *box : {txtSubject, txtPlace, txtRemark})
        box->setReadOnly(locked);
    txtDesc->setReadOnly(locked);
    for (QWidget *control : std::initializer_list<QWidget *>{dtpFromDate, dtpToDate, icStatus, icPriority,
                                                             chkContactLog, chkAlert, chkAlertMobile, cmdOK})
        control->setEnabled(!locked);
    PcsCustomer->SetEnabled(!locked);
    txtCaseID->setReadOnly(locked || !m_rules.CaseInput());
    chkCaseRelated->setEnabled(!locked && m_rules.CaseInput());
    // A read-only box takes the button face, an editable one the window colour; the case box keeps
    // its own.
    const QColor face = palette().color(QPalette::Button);
    const QColor window = palette().color(QPalette::Base);
    for (QWidget *box : std::initializer_list<QWidget *>{txtSubject, txtDesc, txtPlace, txtRemark}) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, locked ? face : window);
        box->setPalette(colours);
    }
    prvDatesChanged();
    prvAlertClick();
}

void frmPMTaskNew::prvShowOwner()
{
    const QString owner = m_rules.record.sEmpGUID;
    const QSignalBlocker quiet(icEmp);
    for (int i = icEmp->count() - 1; i >= 0; --i) {
        if (icEmp->itemData(i, PcuDataCtrlHelper::TagRole).toString() == kStoredTag)
            icEmp->removeItem(i);
    }
    if (owner.isEmpty()) {
        icEmp->setCurrentIndex(-1);
        return;
    }
    if (m_filler->ImageCombo_SelectItemByIDString(icEmp, owner))
        return;
    // A new task's owner is chosen from the list; a stored task's owner gone from it (an employee
    // deleted since) stays its owner, so that the disabled list does not block every save.
    if (m_mode == 0) {
        icEmp->setCurrentIndex(-1);
        return;
    }
    QString text = owner;
    if (auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup)) {
        if (const PcuGeneralItemsPtr row = lookup->QueryLookupDataRowData(QStringLiteral("d_emp"), QStringLiteral("_guid_"), owner))
            text = QString(row->GetItemValueByName(QStringLiteral("emp_id")) + u' ' +
                           row->GetItemValueByName(QStringLiteral("emp_name"))).trimmed();
    }
    icEmp->addItem(text);
    const int at = icEmp->count() - 1;
    icEmp->setItemData(at, PcuDataCtrlHelper::GenerateKeyFromIDString(owner), PcuDataCtrlHelper::KeyRole);
    icEmp->setItemData(at, kStoredTag, PcuDataCtrlHelper::TagRole);
    icEmp->setCurrentIndex(at);
}

void frmPMTaskNew::prvFillControls()
{
    const PMTaskRecord &r = m_rules.record;
    txtSubject->setText(r.sSubject);
    QString desc = r.sDesc;
    desc.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtDesc->setPlainText(desc);
    txtPlace->setText(r.sPlace);
    txtRemark->setText(r.sRemark);
    // A time of 00:00 is a date alone: the time picker stays empty.
    const auto showTime = [](const QDateTime &when, PucDateInput *date, PucTimeInput *time) {
        date->SetDate(when.isValid() ? when.date() : QDate());
        const QTime at = when.isValid() ? QTime(when.time().hour(), when.time().minute()) : QTime();
        time->SetTime(at.isValid() && at != QTime(0, 0) ? at : QTime());
    };
    showTime(r.dFromTime, dtpFromDate, dtpFromTime);
    showTime(r.dToTime, dtpToDate, dtpToTime);
    prvDatesChanged();
    const auto select = [this](QComboBox *combo, qint32 code) {
        if (!m_filler->ImageCombo_SelectItemByIDString(combo, QString::number(code)))
            combo->setCurrentIndex(-1);
    };
    select(icStatus, r.nStatus);
    select(icPriority, r.nPriority);
    prvShowOwner();
    txtCaseID->setText(m_rules.caseId);
    chkCaseRelated->setChecked(r.bCaseRelated);
    if (r.sCustomerGUID.isEmpty())
        PcsCustomer->Clear();
    else
        PcsCustomer->SetContactData(r.sCustomerGUID);
    chkContactLog->setChecked(r.bContactLog);
    chkAlert->setChecked(r.nAlertOffsetMinute >= 0);
    prvAlertClick();
    if (r.nAlertOffsetMinute >= 0)
        select(icAlertOffset, r.nAlertOffsetMinute);
    else
        icAlertOffset->setCurrentIndex(-1);
    chkAlertMobile->setChecked(!r.sAlertMobile.isEmpty());
    prvAlertMobileClick();
    // Stored numbers fill the input (as names too), so a ticked box passes its check unretyped.
    if (!r.sAlertMobile.isEmpty())
        pucNoInput->SetDataSplit(r.sAlertMobile, r.sAlertMobile);
}

void frmPMTaskNew::prvDatesChanged()
{
    dtpFromTime->setEnabled(m_rules.Editable() && dtpFromDate->HasDate());
    dtpToTime->setEnabled(m_rules.Editable() && dtpToDate->HasDate());
}

void frmPMTaskNew::prvAlertClick()
{
    const bool on = m_rules.Editable() && chkAlert->isChecked();
    icAlertOffset->setEnabled(on);
    chkAlertMobile->setEnabled(on);
    if (!chkAlert->isChecked())
        chkAlertMobile->setChecked(false);
    prvAlertMobileClick();
}

void frmPMTaskNew::prvAlertMobileClick()
{
    pucNoInput->SetEnabled(m_rules.Editable() && chkAlertMobile->isChecked());
}

void frmPMTaskNew::prvCaseBoxLeft()
{
    if (!txtCaseID->isEnabled() || txtCaseID->isReadOnly())
        return;
    const QString typed = txtCaseID->text().trimmed();
    // An emptied box unlinks the case it showed; a stored case the look-up could not show stays.
    if (typed.isEmpty()) {
        if (!m_rules.caseId.isEmpty())
            m_rules.ClearCase();
        return;
    }
    if (typed == m_rules.caseId)
        return;
    QString error;
    if (m_rules.RetrieveCase(m_events, typed, false, error)) {
        txtCaseID->setText(m_rules.caseId);
        return;
    }
    txtCaseID->clear();
    ShowError(error);
}

QDateTime frmPMTaskNew::prvFrom() const
{
    return PMTaskFormRules::ComposeTime(dtpFromDate->Date(), dtpFromTime->Time());
}

QDateTime frmPMTaskNew::prvTo() const
{
    return PMTaskFormRules::ComposeTime(dtpToDate->Date(), dtpToTime->Time());
}

bool frmPMTaskNew::prvCheckInput()
{
    PMTaskFormRules::Input in;
    in.subject = txtSubject->text();
    in.from = prvFrom();
    in.to = prvTo();
    in.empChosen = selected(icEmp);
    in.alert = chkAlert->isChecked();
    in.alertOffsetChosen = selected(icAlertOffset);
    in.alertMobile = chkAlertMobile->isChecked();
    in.mobileNumbersOk = [this] { return pucNoInput->CheckInputData(); };
    const auto failure = m_rules.Check(in, [](const QString &q) { return EngineUtils::ShowYesNoMsg(q, {}, true); });
    if (!failure)
        return true;
    if (!failure->message.isEmpty())
        ShowError(failure->message);
    using Focus = PMTaskFormRules::Focus;
    QWidget *control = nullptr;
    switch (failure->focus) {
    case Focus::Subject: control = txtSubject; break;
    case Focus::FromDate: control = dtpFromDate; break;
    case Focus::ToDate: control = dtpToDate; break;
    case Focus::Emp: control = icEmp; break;
    case Focus::AlertOffset: control = icAlertOffset; break;
    // The number input has selected the faulty entry itself.
    case Focus::Mobile:
    case Focus::None: break;
    }
    // Only where the control can take it: not into the folded panel nor a disabled list.
    if (control && control->isEnabled() && control->isVisible()) {
        control->setFocus();
        if (control == txtSubject)
            txtSubject->selectAll();
    }
    return false;
}

void frmPMTaskNew::prvReadControls()
{
    PMTaskRecord &r = m_rules.record;
    r.sSubject = txtSubject->text().trimmed();
    QString desc = txtDesc->toPlainText().trimmed();
    desc.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    desc.replace(u'\n', QStringLiteral("\r\n"));
    r.sDesc = desc;
    r.sPlace = txtPlace->text().trimmed();
    r.sRemark = txtRemark->text().trimmed();
    r.dFromTime = prvFrom();
    r.dToTime = prvTo();
    QString code;
    const auto read = [&](QComboBox *combo, qint32 &field) {
        code.clear();
        if (selected(combo) && m_filler->ImageCombo_GetSelectedItemIDString(combo, code))
            field = EngineUtils::StrToLong(code, field);
    };
    read(icStatus, r.nStatus);
    read(icPriority, r.nPriority);
    QString owner;
    if (selected(icEmp) && m_filler->ImageCombo_GetSelectedItemIDString(icEmp, owner))
        r.sEmpGUID = owner;
    QString customer;
    PcsCustomer->GetContactData(customer);
    r.sCustomerGUID = customer;
    r.bCaseRelated = chkCaseRelated->isChecked();
    r.bContactLog = chkContactLog->isChecked();
    if (!txtCaseID->isReadOnly() && txtCaseID->text().trimmed().isEmpty() && !m_rules.caseId.isEmpty())
        m_rules.ClearCase();
    if (chkAlert->isChecked())
        read(icAlertOffset, r.nAlertOffsetMinute);
    else
        r.nAlertOffsetMinute = -1;
    // The numbers were checked just before, once; the split read only hands them over.
    QString numbers;
    if (chkAlertMobile->isChecked() && pucNoInput->GetDataSplit(m_rules.recipients, numbers))
        r.sAlertMobile = numbers;
    else if (!chkAlertMobile->isChecked())
        r.sAlertMobile.clear();
    m_rules.Complete();
}

bool frmPMTaskNew::PrepareRow(QString &sDataXml)
{
    if (!prvCheckInput())
        return false;
    prvReadControls();
    return GetData(sDataXml);
}

void frmPMTaskNew::SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg)
{
    if (!m_events) {
        sErrMsg = bAdd ? QStringLiteral("添加任务出错。") : QStringLiteral("更新任务数据出错。");
        return;
    }
    if (bAdd)
        m_events->DataToAddAction(m_rules.record.sGuid, sDataXml, sErrMsg);
    else
        m_events->DataToUpdateAction(m_rules.record.sGuid, sDataXml, sErrMsg);
}

void frmPMTaskNew::AfterAddNew()
{
    m_rules.Reset(1);
    prvFillControls();
    txtSubject->setFocus();
}

void frmPMTaskNew::ShowError(const QString &sMsg) const
{
    EngineUtils::ShowErrorMsg(sMsg);
}

bool frmPMTaskNew::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && event->type() == QEvent::FocusIn) {
        if (control == txtSubject || control == txtRemark || control == txtCaseID) {
            auto *box = static_cast<QLineEdit *>(control);
            QMetaObject::invokeMethod(box, [box] { box->selectAll(); }, Qt::QueuedConnection);
        } else if (control == txtDesc) {
            QMetaObject::invokeMethod(txtDesc, [this] { txtDesc->selectAll(); }, Qt::QueuedConnection);
        }
    } else if (control && control != txtDesc && event->type() == QEvent::KeyPress) {
        // Enter (13) and Ctrl+Enter (10) move on as Tab does; the description keeps them as a line
        // break.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextPrevChild(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
