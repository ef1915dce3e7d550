// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMAppointmentNew.h"

#include "PMThisUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"
#include "PucListEnums.h"
#include "PucMobileNoInput.h"

#include "PelkError.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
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

// A label's colour is a number with red in the lowest byte.
QIcon swatch(qint32 colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff));
    return QIcon(pixmap);
}

bool selected(const QComboBox *combo)
{
    return combo->currentIndex() >= 0;
}

} // namespace

frmPMAppointmentNew::frmPMAppointmentNew(QWidget *parent)
    : frmItemDialogFrame(parent, "btn.addnew.gif")
    , m_filler(std::make_unique<PcuDataCtrlHelper>())
{
    setWindowTitle(QStringLiteral("预约定义"));
    setObjectName(QStringLiteral("frmPMAppointmentNew"));

    txtSubject = named(new QLineEdit(this), "txtSubject");
    txtDesc = named(new QPlainTextEdit(this), "txtDesc");
    txtDesc->setTabChangesFocus(true);
    txtDesc->setFixedHeight(txtSubject->sizeHint().height() * 2 + 6);
    txtPlace = named(new QLineEdit(this), "txtPlace");
    txtRemark = named(new QLineEdit(this), "txtRemark");
    dtpFromDate = named(new QDateEdit(this), "dtpFromDate");
    dtpFromTime = named(new QTimeEdit(this), "dtpFromTime");
    dtpToDate = named(new QDateEdit(this), "dtpToDate");
    dtpToTime = named(new QTimeEdit(this), "dtpToTime");
    for (QDateEdit *date : {dtpFromDate, dtpToDate}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit *time : {dtpFromTime, dtpToTime})
        time->setDisplayFormat(QStringLiteral("HH:mm"));
    // Room for the whole date and time beside the pickers' buttons.
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00"));
    for (QDateEdit *date : {dtpFromDate, dtpToDate})
        date->setMinimumWidth(digits + 40);
    for (QTimeEdit *time : {dtpFromTime, dtpToTime})
        time->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 40);
    icStatus = named(new QComboBox(this), "icStatus");
    icPriority = named(new QComboBox(this), "icPriority");
    chkAllDay = named(new QCheckBox(QStringLiteral("全天预约"), this), "chkAllDay");
    chkMeeting = named(new QCheckBox(QStringLiteral("会面"), this), "chkMeeting");
    chkPrivate = named(new QCheckBox(QStringLiteral("私人"), this), "chkPrivate");
    // Carried from the record to the record, never shown.
    chkPrivate->setVisible(false);
    clrLabel = named(new QComboBox(this), "clrLabel");
    icAppearance = named(new QComboBox(this), "icAppearance");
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

    auto *grid = new QGridLayout;
    grid->addWidget(label(this, "lblSubject", QStringLiteral("预约主题："), txtSubject), 0, 0);
    grid->addWidget(txtSubject, 0, 1, 1, 5);
    grid->addWidget(label(this, "lblDesc", QStringLiteral("详细描述："), txtDesc), 1, 0, Qt::AlignTop);
    grid->addWidget(txtDesc, 1, 1, 1, 5);
    grid->addWidget(label(this, "lblPlace", QStringLiteral("地　　点："), txtPlace), 2, 0);
    grid->addWidget(txtPlace, 2, 1, 1, 5);
    grid->addWidget(label(this, "lblRemark", QStringLiteral("备　　注："), txtRemark), 3, 0);
    grid->addWidget(txtRemark, 3, 1, 1, 5);
    grid->addWidget(label(this, "lblFromTime", QStringLiteral("开始时间："), dtpFromDate), 4, 0);
    grid->addWidget(dtpFromDate, 4, 1);
    grid->addWidget(dtpFromTime, 4, 2);
    grid->addWidget(label(this, "lblStatus", QStringLiteral("预约状态："), icStatus), 4, 4);
    grid->addWidget(icStatus, 4, 5);
    grid->addWidget(label(this, "lblToTime", QStringLiteral("结束时间："), dtpToDate), 5, 0);
    grid->addWidget(dtpToDate, 5, 1);
    grid->addWidget(dtpToTime, 5, 2);
    grid->addWidget(label(this, "lblPriority", QStringLiteral("优先级："), icPriority), 5, 4);
    grid->addWidget(icPriority, 5, 5);
    auto *flags = new QHBoxLayout;
    flags->addWidget(chkAllDay);
    flags->addWidget(chkMeeting);
    flags->addWidget(chkPrivate);
    flags->addStretch(1);
    grid->addLayout(flags, 6, 1, 1, 5);
    grid->addWidget(label(this, "lblLabel", QStringLiteral("标签颜色："), clrLabel), 7, 0);
    grid->addWidget(clrLabel, 7, 1, 1, 2);
    grid->addWidget(label(this, "lblAppearance", QStringLiteral("显示状态："), icAppearance), 7, 4);
    grid->addWidget(icAppearance, 7, 5);
    grid->addWidget(label(this, "lblEmp", QStringLiteral("预约属于："), icEmp), 8, 0);
    grid->addWidget(icEmp, 8, 1, 1, 2);
    auto *optionButtons = new QHBoxLayout;
    optionButtons->setContentsMargins(0, 0, 0, 0);
    optionButtons->addWidget(cmdMoreOption);
    optionButtons->addWidget(cmdLessOption);
    grid->addLayout(optionButtons, 8, 4, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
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
    root->addStretch(1);

    const QList<QWidget *> order = {txtSubject, txtDesc, txtPlace, txtRemark, dtpFromDate, dtpFromTime, dtpToDate, dtpToTime, chkAllDay,
                 chkMeeting, icStatus, icPriority, clrLabel, icAppearance, icEmp, chkCaseRelated, PcsCustomer,
                 chkContactLog, chkAlert, icAlertOffset, chkAlertMobile, pucNoInput, cmdAddNew, cmdOK, cmdCancel,
                 cmdMoreOption, cmdLessOption, txtCaseID};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Enter moves on as Tab does; the boxes select their whole text when they get the focus.
    for (QWidget *control : std::initializer_list<QWidget *>{
             txtSubject, txtRemark, txtCaseID, chkAllDay, chkMeeting, chkPrivate, chkCaseRelated, chkContactLog,
             chkAlert, chkAlertMobile, dtpFromDate, dtpFromTime, dtpToDate, dtpToTime, icStatus, icPriority,
             icAppearance, icEmp, icAlertOffset, txtDesc})
        control->installEventFilter(this);

    connect(cmdMoreOption, &QPushButton::clicked, this, [this] { prvMoreOptions(true); });
    connect(cmdLessOption, &QPushButton::clicked, this, [this] { prvMoreOptions(false); });
    connect(chkAllDay, &QCheckBox::clicked, this, [this] { prvAllDayClick(); });
    connect(chkAlert, &QCheckBox::clicked, this, [this] { prvAlertClick(); });
    connect(chkAlertMobile, &QCheckBox::clicked, this, [this] { prvAlertMobileClick(); });
    connect(dtpToDate, &QDateEdit::dateChanged, this, [this] { dtpToTime->setEnabled(m_rules.Editable()); });
    connect(txtCaseID, &QLineEdit::editingFinished, this, [this] { prvCaseBoxLeft(); });
}

frmPMAppointmentNew::~frmPMAppointmentNew() = default;

void frmPMAppointmentNew::SetHostObj(IPelkHost *cIHostObj)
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

void frmPMAppointmentNew::SetOption(const QString &sOptionXml)
{
    m_rules.ReadOptions(sOptionXml);
}

void frmPMAppointmentNew::Load()
{
    prvInitForm();
    LoadFrame();
    m_rules.Reset(0);
    try {
        prvShowData();
    } catch (...) {
    }
}

void frmPMAppointmentNew::SetMode(qint32 nMode)
{
    m_mode = nMode;
    m_rules.SetMode(nMode);
    prvApplyMode();
    try {
        prvShowData();
    } catch (...) {
    }
}

bool frmPMAppointmentNew::SetData(const QString &sDataXml)
{
    QString error;
    QString caseError;
    const bool read = m_rules.Parse(sDataXml, m_events, error, caseError);
    if (!read)
        ShowError(error);
    else if (!caseError.isEmpty())
        ShowError(caseError);
    try {
        prvShowData();
    } catch (...) {
    }
    return read;
}

bool frmPMAppointmentNew::GetData(QString &sDataXml)
{
    QString error;
    if (m_rules.Build(sDataXml, error))
        return true;
    ShowError(error);
    return false;
}

void frmPMAppointmentNew::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::ShowModalOver(this, OwnerForm);
}

void frmPMAppointmentNew::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    PcsCustomer->ApplySkin(cINewSkin);
    pucNoInput->ApplySkin(cINewSkin);
    frmItemDialogFrame::SetSkin(cINewSkin);
}

void frmPMAppointmentNew::prvLoadList(QComboBox *cCombo, const QString &sList)
{
    EngineUtils::LoadLookupCombo(m_lookup, *m_filler, cCombo, sList);
}

void frmPMAppointmentNew::prvInitForm()
{
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup);
    QString xml;
    EngineUtils::LoadEmpCombo(m_lookup, *m_filler, icEmp);
    prvLoadList(icPriority, QStringLiteral("s_s_ta_priority"));
    prvLoadList(icStatus, QStringLiteral("s_s_ta_status"));
    prvLoadList(icAppearance, QStringLiteral("s_s_app_appearance"));
    if (lookup && lookup->GetLookupDataXml(QStringLiteral("s_s_app_label_type"), xml, QStringLiteral("_type_"), true, true))
        m_rules.LoadLabels(xml);
    else
        m_rules.LoadLabels({});
    {
        const QSignalBlocker quiet(clrLabel);
        clrLabel->clear();
        for (const PMAppointmentFormRules::Label &lbl : m_rules.Labels())
            clrLabel->addItem(swatch(lbl.colour), lbl.caption);
        if (clrLabel->count() > 0)
            clrLabel->setCurrentIndex(0);
    }
    prvLoadList(icAlertOffset, QStringLiteral("s_s_alert_offset"));

    PcsCustomer->SetHostObject(HostObj());
    PcsCustomer->SetContactListHeight(qRound(100 * 1440.0 / logicalDpiY()));
    PcsCustomer->SetContactListStyle(PCLS_PERSON_ONLY);
    PcsCustomer->EnableAddNew(false);
    PcsCustomer->EnableEdit(false);
    PcsCustomer->SetIncludeCompany(false);
    PcsCustomer->SetIncludePerson(true);

    const QDateTime now = PMAppointmentFormRules::Now();
    dtpFromDate->setDate(now.date());
    dtpToDate->setDate(now.date());
    dtpFromTime->setTime(now.time());
    dtpToTime->setTime(now.time().addSecs(3600));
    pucNoInput->SetHostObj(HostObj());

    prvMoreOptions(false);
    if (!m_rules.CaseInput())
        prvMoreOptions(true);
    chkAlert->setChecked(false);
    prvAlertClick();
}

void frmPMAppointmentNew::prvMoreOptions(bool bMore)
{
    cmdMoreOption->setVisible(!bMore);
    cmdLessOption->setVisible(bMore);
    picMoreOption->setVisible(bMore);
    // The dialog shrinks and grows by the panel's height.
    layout()->activate();
    resize(width(), minimumSizeHint().height());
}

void frmPMAppointmentNew::prvApplyMode()
{
    const bool locked = !m_rules.Editable();
    icEmp->setEnabled(m_mode == 0);
    cmdAddNew->setVisible(m_mode == 0);
    for (QLineEdit *box : {txtSubject, txtPlace, txtRemark})
        box->setReadOnly(locked);
    txtDesc->setReadOnly(locked);
    for (QWidget *control : std::initializer_list<QWidget *>{dtpFromDate, dtpFromTime, dtpToDate, dtpToTime, icStatus,
                                                             icPriority, icAppearance, chkAllDay, chkMeeting,
                                                             chkContactLog, chkAlert, chkAlertMobile, cmdOK})
        control->setEnabled(!locked);
    PcsCustomer->SetEnabled(!locked);
    txtCaseID->setReadOnly(locked || !m_rules.CaseInput());
    chkCaseRelated->setEnabled(!locked && m_rules.CaseInput());
    // A read-only box takes the button face, an editable one the window colour.
    const QColor face = palette().color(QPalette::Button);
    const QColor window = palette().color(QPalette::Base);
    for (QWidget *box : std::initializer_list<QWidget *>{txtSubject, txtDesc, txtPlace, txtRemark}) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, locked ? face : window);
        box->setPalette(colours);
    }
}

void frmPMAppointmentNew::prvShowOwner()
{
    const QString owner = m_rules.record.sEmpGUID;
    const QSignalBlocker quiet(icEmp);
    for (int i = icEmp->count() - 1; i >= 0; --i) {
        if (icEmp->itemData(i, PcuDataCtrlHelper::TagRole).toString() == u"@stored")
            icEmp->removeItem(i);
    }
    if (m_filler->ImageCombo_SelectItemByIDString(icEmp, owner) || owner.isEmpty()) {
        if (owner.isEmpty())
            icEmp->setCurrentIndex(-1);
        return;
    }
    // An owner gone from the list (an employee deleted since) stays the appointment's owner.
    QString text = owner;
    if (auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup)) {
        if (const PcuGeneralItemsPtr row = lookup->QueryLookupDataRowData(QStringLiteral("d_emp"), QStringLiteral("_guid_"), owner))
            text = QString(row->GetItemValueByName(QStringLiteral("emp_id")) + u' ' +
                           row->GetItemValueByName(QStringLiteral("emp_name"))).trimmed();
    }
    icEmp->addItem(text);
    const int at = icEmp->count() - 1;
    // Keyed as the binder keys its items, so that it reads back as the other entries do.
    icEmp->setItemData(at, PcuDataCtrlHelper::GenerateKeyFromIDString(owner), PcuDataCtrlHelper::KeyRole);
    icEmp->setItemData(at, QStringLiteral("@stored"), PcuDataCtrlHelper::TagRole);
    icEmp->setCurrentIndex(at);
}

void frmPMAppointmentNew::prvShowData()
{
    const PMAppointmentRecord &r = m_rules.record;
    txtSubject->setText(r.sSubject);
    txtDesc->setPlainText(r.sDesc);
    txtPlace->setText(r.sPlace);
    txtRemark->setText(r.sRemark);
    dtpFromDate->setDate(r.dFromTime.date());
    dtpFromTime->setTime(r.dFromTime.time());
    // No end stored: the picker has no empty state, so an hour after the start is shown and checked.
    const QDateTime end = m_rules.ShownEnd();
    dtpToDate->setDate(end.date());
    dtpToTime->setTime(end.time());
    dtpToTime->setEnabled(m_rules.Editable());
    const auto select = [this](QComboBox *combo, qint32 code) {
        if (!m_filler->ImageCombo_SelectItemByIDString(combo, QString::number(code)))
            combo->setCurrentIndex(-1);
    };
    select(icStatus, r.nStatus);
    select(icPriority, r.nPriority);
    if (clrLabel->count() > 0)
        clrLabel->setCurrentIndex(m_rules.LabelIndex(r.nLabel));
    select(icAppearance, r.nAppearance);
    prvShowOwner();
    txtCaseID->setText(m_rules.caseId);
    chkCaseRelated->setChecked(r.bCaseRelated);
    if (r.sCustomerGUID.isEmpty())
        PcsCustomer->Clear();
    else
        PcsCustomer->SetContactData(r.sCustomerGUID);
    chkContactLog->setChecked(r.bContactLog);
    chkAllDay->setChecked(r.bAllDay);
    prvAllDayClick();
    chkMeeting->setChecked(r.bMeeting);
    chkPrivate->setChecked(r.bPrivate);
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

void frmPMAppointmentNew::prvAllDayClick()
{
    const bool timed = m_rules.Editable() && !chkAllDay->isChecked();
    dtpFromTime->setEnabled(timed);
    dtpToTime->setEnabled(timed);
}

void frmPMAppointmentNew::prvAlertClick()
{
    const bool on = m_rules.Editable() && chkAlert->isChecked();
    icAlertOffset->setEnabled(on);
    chkAlertMobile->setEnabled(on);
    if (!chkAlert->isChecked())
        chkAlertMobile->setChecked(false);
    prvAlertMobileClick();
}

void frmPMAppointmentNew::prvAlertMobileClick()
{
    pucNoInput->SetEnabled(m_rules.Editable() && chkAlertMobile->isChecked());
}

void frmPMAppointmentNew::prvCaseBoxLeft()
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

QDateTime frmPMAppointmentNew::prvFrom() const
{
    return PMAppointmentFormRules::ComposeTime(dtpFromDate->date(), dtpFromTime->time(), chkAllDay->isChecked());
}

QDateTime frmPMAppointmentNew::prvTo() const
{
    return PMAppointmentFormRules::ComposeTime(dtpToDate->date(), dtpToTime->time(), chkAllDay->isChecked());
}

bool frmPMAppointmentNew::prvCheckInput()
{
    PMAppointmentFormRules::Input in;
    in.subject = txtSubject->text();
    in.empEnabled = icEmp->isEnabled();
    in.empChosen = selected(icEmp);
    in.from = prvFrom();
    in.to = prvTo();
    in.allDay = chkAllDay->isChecked();
    in.alert = chkAlert->isChecked();
    in.alertOffsetChosen = selected(icAlertOffset);
    in.alertMobile = chkAlertMobile->isChecked();
    in.mobileNumbersOk = [this] { return pucNoInput->CheckInputData(); };
    const auto failure = m_rules.Check(in, [](const QString &q) { return EngineUtils::ShowYesNoMsg(q, {}, true); });
    if (!failure)
        return true;
    if (!failure->message.isEmpty())
        ShowError(failure->message);
    using Focus = PMAppointmentFormRules::Focus;
    QWidget *control = nullptr;
    switch (failure->focus) {
    case Focus::Subject: control = txtSubject; break;
    case Focus::Emp: control = icEmp; break;
    case Focus::ToDate: control = dtpToDate; break;
    case Focus::FromDate: control = dtpFromDate; break;
    case Focus::AlertOffset: control = icAlertOffset; break;
    case Focus::None: break;
    }
    if (control && control->isEnabled() && control->isVisible()) {
        control->setFocus();
        if (control == txtSubject)
            txtSubject->selectAll();
    }
    return false;
}

void frmPMAppointmentNew::prvReadData()
{
    PMAppointmentRecord &r = m_rules.record;
    r.sSubject = txtSubject->text().trimmed();
    r.sDesc = txtDesc->toPlainText().trimmed();
    r.sPlace = txtPlace->text().trimmed();
    r.sRemark = txtRemark->text().trimmed();
    r.bAllDay = chkAllDay->isChecked();
    r.bMeeting = chkMeeting->isChecked();
    r.bPrivate = chkPrivate->isChecked();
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
    read(icAppearance, r.nAppearance);
    r.nLabel = m_rules.LabelCode(clrLabel->currentIndex());
    if (selected(icEmp))
        r.sEmpGUID = PcuDataCtrlHelper::GetIDStringFromKey(icEmp->currentData(PcuDataCtrlHelper::KeyRole).toString());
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
    QString numbers;
    if (chkAlertMobile->isChecked() && pucNoInput->GetDataSplit(m_rules.recipients, numbers))
        r.sAlertMobile = numbers;
    else
        r.sAlertMobile.clear();
    m_rules.Complete();
}

bool frmPMAppointmentNew::PrepareRow(QString &sDataXml)
{
    if (!prvCheckInput())
        return false;
    prvReadData();
    return GetData(sDataXml);
}

void frmPMAppointmentNew::SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg)
{
    if (!m_events) {
        sErrMsg = bAdd ? QStringLiteral("添加预约出错。") : QStringLiteral("更新预约数据出错。");
        return;
    }
    if (bAdd)
        m_events->DataToAddAction(m_rules.record.sGuid, sDataXml, sErrMsg);
    else
        m_events->DataToUpdateAction(m_rules.record.sGuid, sDataXml, sErrMsg);
}

void frmPMAppointmentNew::AfterAddNew()
{
    m_rules.Reset(1);
    prvShowData();
    txtSubject->setFocus();
}

void frmPMAppointmentNew::ShowError(const QString &sMsg) const
{
    EngineUtils::ShowErrorMsg(sMsg);
}

bool frmPMAppointmentNew::eventFilter(QObject *watched, QEvent *event)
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
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextPrevChild(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
