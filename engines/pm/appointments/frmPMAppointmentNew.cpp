// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMAppointmentNew.h"

#include "PMThisUtils.h"

#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"

#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"
#include "PucMobileNoInput.h"

#include "PelkDateTyping.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce4::ThisUtils;

namespace {

// A label's colour is a number with red in the lowest byte.
QIcon swatch(qint32 colour)
{
    QPixmap pixmap(16, 12);
    // For 0xC08040 the lowest byte gives red 0x40 (64), the next green 0x80 (128) and the third
    // blue 0xC0 (192). QColor takes red first, so the bytes are picked out one by one; a highest
    // byte, if set, is masked away.
    pixmap.fill(QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff));
    return QIcon(pixmap);
}

} // namespace

// Makes all controls first, then places them, then links the tab order and the signals; the later
// steps use the pointers of the earlier ones. The lists stay empty here and are filled by
// InitForm.
frmPMAppointmentNew::frmPMAppointmentNew(QWidget *parent)
    : frmPMEntryFormOf(parent, QStringLiteral("添加预约出错。"), QStringLiteral("更新预约数据出错。"))
{
    setWindowTitle(QStringLiteral("预约定义"));
    setObjectName(QStringLiteral("frmPMAppointmentNew"));

    BuildTextFields();
    dtpFromDate = Named(new QDateEdit(this), "dtpFromDate");
    dtpFromTime = Named(new QTimeEdit(this), "dtpFromTime");
    dtpToDate = Named(new QDateEdit(this), "dtpToDate");
    dtpToTime = Named(new QTimeEdit(this), "dtpToTime");
    for (QDateEdit *date : {dtpFromDate, dtpToDate}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit *time : {dtpFromTime, dtpToTime})
        time->setDisplayFormat(QStringLiteral("HH:mm"));
    // A date or time typed over the selected one replaces it, as in every date and time box.
    for (QDateTimeEdit *edit : std::initializer_list<QDateTimeEdit *>{dtpFromDate, dtpFromTime, dtpToDate, dtpToTime})
        pelk::DateTyping::installOn(edit);
    // Room for the whole date and time beside the pickers' buttons.
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00"));
    // The 40 pixels leave room for the button and frame beside the text, whose width follows the
    // current font.
    for (QDateEdit *date : {dtpFromDate, dtpToDate})
        date->setMinimumWidth(digits + 40);
    for (QTimeEdit *time : {dtpFromTime, dtpToTime})
        time->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 40);
    icStatus = Named(new QComboBox(this), "icStatus");
    icPriority = Named(new QComboBox(this), "icPriority");
    chkAllDay = Named(new QCheckBox(QStringLiteral("全天预约"), this), "chkAllDay");
    chkMeeting = Named(new QCheckBox(QStringLiteral("会面"), this), "chkMeeting");
    chkPrivate = Named(new QCheckBox(QStringLiteral("私人"), this), "chkPrivate");
    // Carried from the record to the record, never shown.
    chkPrivate->setVisible(false);
    clrLabel = Named(new QComboBox(this), "clrLabel");
    icAppearance = Named(new QComboBox(this), "icAppearance");
    icEmp = Named(new QComboBox(this), "icEmp");
    BuildLinkPanel();
    BuildButtonRow();

    auto *grid = new QGridLayout;
    // The rows below are numbered from 4, so the text rows added here have to stay within 0 to 3.
    AddTextRows(grid, QStringLiteral("预约主题："));
    grid->addWidget(NewLabel(this, "lblFromTime", QStringLiteral("开始时间："), dtpFromDate), 4, 0);
    grid->addWidget(dtpFromDate, 4, 1);
    grid->addWidget(dtpFromTime, 4, 2);
    grid->addWidget(NewLabel(this, "lblStatus", QStringLiteral("预约状态："), icStatus), 4, 4);
    grid->addWidget(icStatus, 4, 5);
    grid->addWidget(NewLabel(this, "lblToTime", QStringLiteral("结束时间："), dtpToDate), 5, 0);
    grid->addWidget(dtpToDate, 5, 1);
    grid->addWidget(dtpToTime, 5, 2);
    grid->addWidget(NewLabel(this, "lblPriority", QStringLiteral("优先级："), icPriority), 5, 4);
    grid->addWidget(icPriority, 5, 5);
    auto *flags = new QHBoxLayout;
    flags->addWidget(chkAllDay);
    flags->addWidget(chkMeeting);
    flags->addWidget(chkPrivate);
    flags->addStretch(1);
    // The tick boxes start in column 1 and span five columns, up to column 5, so they do not widen
    // the date column.
    grid->addLayout(flags, 6, 1, 1, 5);
    grid->addWidget(NewLabel(this, "lblLabel", QStringLiteral("标签颜色："), clrLabel), 7, 0);
    grid->addWidget(clrLabel, 7, 1, 1, 2);
    grid->addWidget(NewLabel(this, "lblAppearance", QStringLiteral("显示状态："), icAppearance), 7, 4);
    grid->addWidget(icAppearance, 7, 5);
    grid->addWidget(NewLabel(this, "lblEmp", QStringLiteral("预约属于："), icEmp), 8, 0);
    grid->addWidget(icEmp, 8, 1, 1, 2);
    // Shares row 8 with the owner; a change of that row number has to be made in both places.
    AddOptionButtons(grid, 8);
    // Columns 1 and 5 share the spare width equally, while the empty column 3 keeps a gap of 12
    // pixels between the left and right halves.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    grid->setColumnMinimumWidth(3, 12);

    BuildRoot(grid)->addStretch(1);

    // The tab order is not the order on the grid: all dates and times and the two tick boxes come
    // before the status and priority that stand to their right.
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
    // clicked is emitted for the user's clicks, not for setChecked, so FillControls has to call
    // prvAllDayClick itself.
    connect(chkAllDay, &QCheckBox::clicked, this, [this] { prvAllDayClick(); });
    connect(dtpToDate, &QDateEdit::dateChanged, this, [this] { dtpToTime->setEnabled(m_rules.Editable()); });
    // editingFinished comes when Enter is pressed or the box loses the focus, so the case number
    // is looked up once it is complete and not at each key.
    connect(txtCaseID, &QLineEdit::editingFinished, this, [this] { CaseBoxLeft(m_rules); });
}

frmPMAppointmentNew::~frmPMAppointmentNew() = default;

// Fills the lists and sets the values shown before a record arrives. Without a lookup manager the
// label list is still set, from an empty text.
void frmPMAppointmentNew::InitForm()
{
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup);
    QString xml;
    EngineUtils::LoadEmpCombo(m_lookup, *m_filler, icEmp);
    LoadList(icPriority, QStringLiteral("s_s_ta_priority"));
    LoadList(icStatus, QStringLiteral("s_s_ta_status"));
    LoadList(icAppearance, QStringLiteral("s_s_app_appearance"));
    if (lookup && lookup->GetLookupDataXml(QStringLiteral("s_s_app_label_type"), xml, QStringLiteral("_type_"), true, true))
        m_rules.LoadLabels(xml);
    else
        m_rules.LoadLabels({});
    {
        const QSignalBlocker quiet(clrLabel);
        clrLabel->clear();
        // Items are added in the order of Labels(), so an index in the combo is also the position
        // in that list. LabelIndex and LabelCode rely on this; sorting or inserting an item here
        // would store the wrong label.
        for (const PMAppointmentFormRules::Label &lbl : m_rules.Labels())
            clrLabel->addItem(swatch(lbl.colour), lbl.caption);
        if (clrLabel->count() > 0)
            clrLabel->setCurrentIndex(0);
    }
    LoadList(icAlertOffset, QStringLiteral("s_s_alert_offset"));

    InitLinkControls();

    const QDateTime now = PMAppointmentFormRules::Now();
    dtpFromDate->setDate(now.date());
    dtpToDate->setDate(now.date());
    dtpFromTime->setTime(now.time());
    // One hour after the start: opened at 14:35, the dialog offers 14:35 to 15:35.
    dtpToTime->setTime(now.time().addSecs(3600));

    // Starts with the panel folded and opens it again when the rules accept no case input.
    prvMoreOptions(false);
    if (!m_rules.CaseInput())
        prvMoreOptions(true);
    chkAlert->setChecked(false);
    // Called directly, because setChecked on a box that is already clear emits nothing.
    AlertClick();
}

// Switches the option panel and fits the height to it, keeping the width the user may have set.
void frmPMAppointmentNew::prvMoreOptions(bool bMore)
{
    ShowMoreOptions(bMore);
    // The dialog shrinks and grows by the panel's height.
    layout()->activate();
    resize(width(), minimumSizeHint().height());
}

// Applies the mode to the controls. The owner can be chosen, and a further appointment added, only
// in mode 0; the remaining controls here follow Editable().
void frmPMAppointmentNew::ApplyMode()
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
    // Two conditions have to hold for case input: the entry is editable and the rules accept a
    // case. The tick box on the next line uses the same pair, so the two cannot disagree.
    txtCaseID->setReadOnly(locked || !m_rules.CaseInput());
    chkCaseRelated->setEnabled(!locked && m_rules.CaseInput());
    PaintBoxes({txtSubject, txtDesc, txtPlace, txtRemark}, locked);
}

// Copies the record into the controls, the reverse of prvReadData. Every field read back there
// must be shown here first, or a save would overwrite the stored value with whatever the control
// held.
void frmPMAppointmentNew::FillControls()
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
    SelectCode(icStatus, r.nStatus);
    SelectCode(icPriority, r.nPriority);
    // With no labels loaded there is no item to select.
    if (clrLabel->count() > 0)
        clrLabel->setCurrentIndex(m_rules.LabelIndex(r.nLabel));
    SelectCode(icAppearance, r.nAppearance);
    // An owner gone from the list (an employee deleted since) stays the appointment's owner.
    ShowOwner(icEmp, r.sEmpGUID);
    ShowLinks(m_rules.caseId, r.bCaseRelated, r.sCustomerGUID, r.bContactLog);
    chkAllDay->setChecked(r.bAllDay);
    // Must follow both setChecked, which does not emit clicked, and the change of the end date,
    // whose handler can enable the end time. So an all-day appointment ends with both time boxes
    // disabled.
    prvAllDayClick();
    chkMeeting->setChecked(r.bMeeting);
    // The box is hidden, yet it has to be filled: prvReadData takes the flag from it, and a
    // private appointment would otherwise lose the flag when saved.
    chkPrivate->setChecked(r.bPrivate);
    ShowAlert(r.nAlertOffsetMinute, r.sAlertMobile);
}

// The times can be entered only in an editable entry that is not all-day. Unticking the box in a
// locked entry would therefore still leave them disabled.
void frmPMAppointmentNew::prvAllDayClick()
{
    const bool timed = m_rules.Editable() && !chkAllDay->isChecked();
    dtpFromTime->setEnabled(timed);
    dtpToTime->setEnabled(timed);
}

// Composes the start from its two pickers and the all-day flag. Both the check and the save call
// it, so the time that was checked is the time that is stored.
QDateTime frmPMAppointmentNew::prvFrom() const
{
    return PMAppointmentFormRules::ComposeTime(dtpFromDate->date(), dtpFromTime->time(), chkAllDay->isChecked());
}

// The same for the end, with the same flag, so start and end are composed by one rule.
QDateTime frmPMAppointmentNew::prvTo() const
{
    return PMAppointmentFormRules::ComposeTime(dtpToDate->date(), dtpToTime->time(), chkAllDay->isChecked());
}

// Passes the input to the rules and shows their verdict. The record is not changed here, so a
// refused check leaves it as it was.
bool frmPMAppointmentNew::prvCheckInput()
{
    PMAppointmentFormRules::Input in;
    in.subject = txtSubject->text();
    in.empEnabled = icEmp->isEnabled();
    in.empChosen = Selected(icEmp);
    in.from = prvFrom();
    in.to = prvTo();
    in.allDay = chkAllDay->isChecked();
    in.alert = chkAlert->isChecked();
    in.alertOffsetChosen = Selected(icAlertOffset);
    in.alertMobile = chkAlertMobile->isChecked();
    // Passed as a function, so the numbers are checked only if the rules ask for it. Only the
    // answer is used here; the numbers themselves are read later by ReadAlert.
    in.mobileNumbersOk = [this] { return pucNoInput->CheckInputData(); };
    // The rules can put a yes or no question to the user through the second function, so this call
    // may open a message box before it returns.
    const auto failure = m_rules.Check(in, [](const QString &q) { return EngineUtils::ShowYesNoMsg(q, {}, true); });
    if (!failure)
        return true;
    // Some failures carry no text; for these only the focus moves.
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
    FocusFailed(control);
    return false;
}

// Copies the controls into the record. Texts are trimmed, so an entry of blanks is stored as
// empty.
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
    ReadCode(icStatus, r.nStatus);
    ReadCode(icPriority, r.nPriority);
    ReadCode(icAppearance, r.nAppearance);
    // Turns the position back into the label's code, the reverse of LabelIndex in FillControls.
    r.nLabel = m_rules.LabelCode(clrLabel->currentIndex());
    // With nothing selected the record keeps the owner it already has instead of getting an empty
    // one.
    if (Selected(icEmp))
        r.sEmpGUID = PcuDataCtrlHelper::GetIDStringFromKey(icEmp->currentData(PcuDataCtrlHelper::KeyRole).toString());
    ReadLinks(m_rules, r.bCaseRelated, r.sCustomerGUID, r.bContactLog);
    ReadAlert(m_rules, r.nAlertOffsetMinute, r.sAlertMobile, false);
    // Comes last, because it works on the record after all the input has been read into it.
    m_rules.Complete();
}

// The order matters: the controls are checked, then read into the record, and the row is built
// from that record. A failed check returns before anything is read.
bool frmPMAppointmentNew::PrepareRow(QString &sDataXml)
{
    if (!prvCheckInput())
        return false;
    prvReadData();
    return GetData(sDataXml);
}

// Prepares the open dialog for the next appointment. The controls are filled from the reset
// record, so nothing typed for the previous one remains in them, and the cursor returns to the
// first box.
void frmPMAppointmentNew::AfterAddNew()
{
    m_rules.Reset(1);
    FillControls();
    txtSubject->setFocus();
}
