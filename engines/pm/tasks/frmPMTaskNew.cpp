// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMTaskNew.h"

#include "PMThisUtils.h"

#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"

#include "PucContactSelector.h"
#include "PucDateInput.h"
#include "PucMobileNoInput.h"
#include "PucTimeInput.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce4::ThisUtils;

// Lays out the task entry dialog and carries values between its controls and the record in
// m_rules. InitForm fills the lists, ApplyMode locks or frees the controls, and FillControls shows
// the record, which needs the lists filled so that codes can be selected in them. PrepareRow goes
// the other way: it checks the controls, reads them into the record and turns that into a row. The
// rules object decides, while the form supplies the input, shows the messages and sets the focus.
frmPMTaskNew::frmPMTaskNew(QWidget *parent)
    : frmPMEntryFormOf(parent, QStringLiteral("添加任务出错。"), QStringLiteral("更新任务数据出错。"))
{
    setWindowTitle(QStringLiteral("任务定义"));
    setObjectName(QStringLiteral("frmPMTaskNew"));

    BuildTextFields();
    dtpFromDate = Named(new PucDateInput(this), "dtpFromDate");
    dtpFromTime = Named(new PucTimeInput(this), "dtpFromTime");
    icStatus = Named(new QComboBox(this), "icStatus");
    dtpToDate = Named(new PucDateInput(this), "dtpToDate");
    dtpToTime = Named(new PucTimeInput(this), "dtpToTime");
    icPriority = Named(new QComboBox(this), "icPriority");
    icEmp = Named(new QComboBox(this), "icEmp");
    // The builders have to run before the steps below, which use controls this constructor does
    // not create itself, such as txtCaseID, icAlertOffset and the buttons.
    BuildLinkPanel();
    BuildButtonRow();

    // The lists take only their own items.
    for (QComboBox *combo : {icStatus, icPriority, icEmp, icAlertOffset})
        combo->setEditable(false);
    // The given widths, and room for a whole date or time beside the tick box and the button.
    txtSubject->setMinimumWidth(373);
    // Measured in the dialog's font, so a larger font widens the pickers. If the date text takes
    // 70 pixels, the minimum is 130; if it takes 40, the sum of 100 gives way to the fixed 108.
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
    AddTextRows(grid, QStringLiteral("任　　务："));
    grid->addWidget(NewLabel(this, "lblFromTime", QStringLiteral("任务开始："), dtpFromDate), 4, 0);
    grid->addWidget(dtpFromDate, 4, 1);
    grid->addWidget(dtpFromTime, 4, 2);
    grid->addWidget(NewLabel(this, "lblStatus", QStringLiteral("任务状态："), icStatus), 4, 4);
    grid->addWidget(icStatus, 4, 5);
    grid->addWidget(NewLabel(this, "lblToTime", QStringLiteral("任务限期："), dtpToDate), 5, 0);
    grid->addWidget(dtpToDate, 5, 1);
    grid->addWidget(dtpToTime, 5, 2);
    grid->addWidget(NewLabel(this, "lblPriority", QStringLiteral("优先级："), icPriority), 5, 4);
    grid->addWidget(icPriority, 5, 5);
    grid->addWidget(NewLabel(this, "lblEmp", QStringLiteral("任务属于："), icEmp), 6, 0);
    grid->addWidget(icEmp, 6, 1, 1, 2);
    AddOptionButtons(grid, 6);
    // Column 3 is empty in the two time rows and takes the spare width, which keeps the status and
    // priority lists apart from the pickers.
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(3, 12);

    QVBoxLayout *root = BuildRoot(grid);
    // A fixed dialog border: the dialog is as large as what it shows, folded or not.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order would otherwise follow the order of creation. Each widget is chained to the one
    // before it, so the pairs must be set from first to last; a new control belongs in this list
    // at its place.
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
    connect(dtpFromDate, &PucDateInput::DateChanged, this, [this] { prvDatesChanged(); });
    connect(dtpToDate, &PucDateInput::DateChanged, this, [this] { prvDatesChanged(); });
    // Qt emits editingFinished on Enter as well as when the box loses the focus, so the case box
    // is handled in both cases.
    connect(txtCaseID, &QLineEdit::editingFinished, this, [this] { CaseBoxLeft(m_rules); });
}

frmPMTaskNew::~frmPMTaskNew() = default;

void frmPMTaskNew::InitForm()
{
    // The lists are filled here, before a record is shown; a code cannot be selected in an empty
    // list.
    EngineUtils::LoadEmpCombo(m_lookup, *m_filler, icEmp);
    LoadList(icPriority, QStringLiteral("s_s_ta_priority"));
    LoadList(icStatus, QStringLiteral("s_s_ta_status"));
    LoadList(icAlertOffset, QStringLiteral("s_s_alert_offset"));
    InitLinkControls();

    // Folded, unless the case is the caller's: then its panel shows it from the start.
    prvMoreOptions(false);
    if (!m_rules.CaseInput())
        prvMoreOptions(true);
    chkAlert->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand to bring the alert
    // controls in line with the box.
    AlertClick();
}

void frmPMTaskNew::prvMoreOptions(bool bMore)
{
    ShowMoreOptions(bMore);
    // The fixed-size layout makes the dialog shorter or taller by the panel.
    layout()->activate();
}

void frmPMTaskNew::ApplyMode()
{
    const bool locked = !m_rules.Editable();
    // The owner can be chosen for a new task only. In mode 1 the other fields are open while this
    // list stays disabled.
    icEmp->setEnabled(m_mode == 0);
    cmdAddNew->setVisible(m_mode == 0);
    for (QLineEdit *box : {txtSubject, txtPlace, txtRemark})
        box->setReadOnly(locked);
    txtDesc->setReadOnly(locked);
    for (QWidget *control : std::initializer_list<QWidget *>{dtpFromDate, dtpToDate, icStatus, icPriority,
                                                             chkContactLog, chkAlert, chkAlertMobile, cmdOK})
        control->setEnabled(!locked);
    PcsCustomer->SetEnabled(!locked);
    // Two conditions apply: the mode must allow editing and the caller must have left case input
    // on.
    txtCaseID->setReadOnly(locked || !m_rules.CaseInput());
    chkCaseRelated->setEnabled(!locked && m_rules.CaseInput());
    // The case box keeps its own colours.
    PaintBoxes({txtSubject, txtDesc, txtPlace, txtRemark}, locked);
    // The time pickers and the controls that depend on the alert box are not set above; their
    // state follows from the mode together with the dates and the tick, so it is worked out last.
    prvDatesChanged();
    AlertClick();
}

void frmPMTaskNew::FillControls()
{
    const PMTaskRecord &r = m_rules.record;
    txtSubject->setText(r.sSubject);
    // The record keeps line ends as CR LF while the text box works with LF alone; prvReadControls
    // turns them back.
    QString desc = r.sDesc;
    desc.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtDesc->setPlainText(desc);
    txtPlace->setText(r.sPlace);
    txtRemark->setText(r.sRemark);
    // A time of 00:00 is a date alone: the time picker stays empty.
    const auto showTime = [](const QDateTime &when, PucDateInput *date, PucTimeInput *time) {
        // An unset time clears the date picker too, rather than leaving the date of the record
        // shown before.
        date->SetDate(when.isValid() ? when.date() : QDate());
        const QTime at = when.isValid() ? QTime(when.time().hour(), when.time().minute()) : QTime();
        // 09:30:45 is shown as 09:30. 00:00 is shown as no time, and ComposeTime makes 00:00 of
        // that again, so the value survives a save.
        time->SetTime(at.isValid() && at != QTime(0, 0) ? at : QTime());
    };
    showTime(r.dFromTime, dtpFromDate, dtpFromTime);
    showTime(r.dToTime, dtpToDate, dtpToTime);
    // Called once both dates are in place, since each time picker is enabled only beside a date.
    prvDatesChanged();
    SelectCode(icStatus, r.nStatus);
    SelectCode(icPriority, r.nPriority);
    // A new task's owner is chosen from the list; a stored task's owner gone from it (an employee
    // deleted since) stays its owner, so that the disabled list does not block every save.
    ShowOwner(icEmp, r.sEmpGUID, m_mode != 0);
    // The case number comes from the rules because the record holds only the GUID of the case.
    ShowLinks(m_rules.caseId, r.bCaseRelated, r.sCustomerGUID, r.bContactLog);
    ShowAlert(r.nAlertOffsetMinute, r.sAlertMobile);
}

void frmPMTaskNew::prvDatesChanged()
{
    // ComposeTime drops a time that has no date, so the time picker is closed until there is a
    // date to go with it.
    dtpFromTime->setEnabled(m_rules.Editable() && dtpFromDate->HasDate());
    dtpToTime->setEnabled(m_rules.Editable() && dtpToDate->HasDate());
}

QDateTime frmPMTaskNew::prvFrom() const
{
    // The check and the read both take the start from here, so the value compared is the value
    // stored.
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
    in.empChosen = Selected(icEmp);
    in.alert = chkAlert->isChecked();
    in.alertOffsetChosen = Selected(icAlertOffset);
    in.alertMobile = chkAlertMobile->isChecked();
    // Passed as a function, not a result: the number input shows its own message, so it must run
    // only when the mobile alert is ticked and the earlier checks have passed.
    in.mobileNumbersOk = [this] { return pucNoInput->CheckInputData(); };
    // The question is put only for a new task whose start or deadline has passed; answering No
    // comes back as a failure without a message.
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
    FocusFailed(control);
    return false;
}

void frmPMTaskNew::prvReadControls()
{
    PMTaskRecord &r = m_rules.record;
    r.sSubject = txtSubject->text().trimmed();
    QString desc = txtDesc->toPlainText().trimmed();
    // Brought to LF first so that no line end is doubled: "a\r\nb" becomes "a\nb" and then
    // "a\r\nb" again, whereas the second step alone would give "a\r\r\nb".
    desc.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    desc.replace(u'\n', QStringLiteral("\r\n"));
    r.sDesc = desc;
    r.sPlace = txtPlace->text().trimmed();
    r.sRemark = txtRemark->text().trimmed();
    r.dFromTime = prvFrom();
    r.dToTime = prvTo();
    ReadCode(icStatus, r.nStatus);
    ReadCode(icPriority, r.nPriority);
    QString owner;
    // Without a selected owner whose id can be read, the record keeps the owner it has.
    if (Selected(icEmp) && m_filler->ImageCombo_GetSelectedItemIDString(icEmp, owner))
        r.sEmpGUID = owner;
    ReadLinks(m_rules, r.bCaseRelated, r.sCustomerGUID, r.bContactLog);
    ReadAlert(m_rules, r.nAlertOffsetMinute, r.sAlertMobile, true);
    // Adds what no control holds. A new record gets a GUID only while it has none, so saving again
    // after a failed save uses the same key.
    m_rules.Complete();
}

bool frmPMTaskNew::PrepareRow(QString &sDataXml)
{
    // Checked before anything is read in: a failed check leaves the record untouched.
    if (!prvCheckInput())
        return false;
    prvReadControls();
    return GetData(sDataXml);
}

void frmPMTaskNew::AfterAddNew()
{
    // Level 1 keeps the owner, the case and the client for the next task but sets new times: at
    // 14:20:35 the start becomes 15:20 and the deadline 16:20. The controls still show the old
    // task until FillControls runs.
    m_rules.Reset(1);
    FillControls();
    txtSubject->setFocus();
}
