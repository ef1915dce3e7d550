// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMAppointmentDeadline.h"

#include "PMAppointmentFormRules.h"
#include "PMThisUtils.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PMAppointmentRecord.h"
#include "PcuDataCtrlHelper.h"

#include "PdsLookupDataMgr.h"

#include "PucMobileNoInput.h"
#include "PucTimeInput.h"

#include "PelkDateTyping.h"
#include "PelkError.h"

#include <QtCore/QSignalBlocker>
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

} // namespace

// The dialog is built for one kind in steps that must keep their order: the constructor makes the
// controls, Load fills the lists from the host, SetMode locks or opens them, and SetData shows a
// row. Values never stay in the controls alone: FillControls copies them from m_rules, and
// prvReadControls copies them back before a save. m_rules is made from the kind before the body
// runs, because prvBuild reads the layout from it.
frmPMAppointmentDeadline::frmPMAppointmentDeadline(qint32 nAppType, QWidget *parent)
    : frmPMEntryForm(parent, QStringLiteral("添加预约出错。"), QStringLiteral("更新预约数据出错。"))
    , m_rules(nAppType)
{
    const PMDeadlineKind &kind = m_rules.Kind();
    setWindowTitle(kind.caption);
    setObjectName(QLatin1String(kind.formName));
    // The button comes with the base dialog and is not put into this form's layout, so it has to
    // be hidden.
    cmdAddNew->setVisible(false);
    prvBuild();
}

frmPMAppointmentDeadline::~frmPMAppointmentDeadline() = default;

// Any kind outside the five gives nullptr, so the caller has to test the result before using it.
// The caller owns the dialog.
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

// Makes one grid row for each entry of the kind's field list, in the list's order. A control whose
// field is not listed stays null, which is why later methods test pointers before use. The date
// and icEmp are used without such a test in Load, prvInitForm and prvCheckInput, so a kind's list
// must hold both When and Emp.
void frmPMAppointmentDeadline::prvBuild()
{
    const PMDeadlineKind &kind = m_rules.Kind();
    auto *grid = new QGridLayout;
    QList<QWidget *> order;
    int line = 0;
    // Adds a label and its control as the next row. txtDesc is read when the lambda runs, not when
    // it is made, so the member must be assigned before its row is placed; only then does its
    // label line up with the top of the tall box. With an inner layout the control still serves as
    // the label's buddy, but the layout is what goes into the grid.
    const auto place = [&](const char *labelName, const QString &text, QWidget *control, QLayout *inner = nullptr) {
        auto *lbl = Named(new QLabel(text, this), labelName);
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
            txtSubject = Named(new QLineEdit(this), "txtSubject");
            place("lblSubject", f.label, txtSubject);
            order << txtSubject;
            break;
        case Field::When: {
            dtpFromDate = Named(new QDateEdit(this), "dtpFromDate");
            dtpFromDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            dtpFromDate->setCalendarPopup(true);
            // The width of ten digits and dashes in the current font, plus 40 pixels for the
            // drop-down button and frame, so the whole date stays readable with large fonts.
            dtpFromDate->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 40);
            pelk::DateTyping::installOn(dtpFromDate);
            auto *when = new QHBoxLayout;
            when->setContentsMargins(0, 0, 0, 0);
            when->addWidget(dtpFromDate);
            order << dtpFromDate;
            if (kind.hasTime) {
                dtpFromTime = Named(new PucTimeInput(this), "dtpFromTime");
                dtpFromTime->SetShowCheckBox(kind.optionalTime);
                dtpFromTime->TimeEdit()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 40);
                when->addWidget(dtpFromTime);
                // The tick box joins the tab order only for a kind that shows it, and ahead of the
                // time it switches.
                if (kind.optionalTime)
                    order << dtpFromTime->CheckBox();
                order << dtpFromTime->TimeEdit();
            }
            when->addStretch(1);
            place("lblFromTime", f.label, dtpFromDate, when);
            break;
        }
        // A kind has one free text, held as m_rules.text whatever its label. Only one of the two
        // boxes is made, and prvTextBox finds the one that exists.
        case Field::Text:
            if (kind.textIsPlace) {
                txtPlace = Named(new QLineEdit(this), "txtPlace");
                place("lblPlace", f.label, txtPlace);
            } else {
                txtRemark = Named(new QLineEdit(this), "txtRemark");
                place("lblRemark", f.label, txtRemark);
            }
            order << prvTextBox();
            break;
        case Field::Desc:
            txtDesc = Named(new QPlainTextEdit(this), "txtDesc");
            // Tab would otherwise insert a tab character and trap the keyboard user in the box.
            txtDesc->setTabChangesFocus(true);
            // A temporary line edit supplies the height of one input row in the current style and
            // font. With a hint of 22 pixels the description becomes 66 pixels high.
            txtDesc->setFixedHeight(QLineEdit().sizeHint().height() * 3);
            place("lblDesc", f.label, txtDesc);
            order << txtDesc;
            break;
        case Field::Emp:
            icEmp = Named(new QComboBox(this), "icEmp");
            place("lblEmp", f.label, icEmp);
            order << icEmp;
            break;
        case Field::CustomerEmp:
            icCustomerEmp = Named(new QComboBox(this), "icCustomerEmp");
            place("lblCustomerEmp", f.label, icCustomerEmp);
            order << icCustomerEmp;
            break;
        }
    }
    grid->setColumnStretch(1, 1);

    BuildRemind(this);
    // The list copies the pointers, so the alert controls and buttons must exist by now; one made
    // later would not be in the tab order.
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

    // Each call links one neighbouring pair, so the loop starts at 1. Controls the kind lacks were
    // never added, and the chain has no null in it.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Enter moves on as Tab does, but in the description (a new line) and the other deadline's
    // subject; the place, remark and description boxes select their whole text when entered.
    QList<QWidget *> filtered{txtPlace, txtRemark, txtDesc, chkAlert, chkAlertMobile, dtpFromDate, icEmp,
                              icCustomerEmp, icAlertOffset};
    // The tick box is filtered even when the kind does not show it; a hidden box gets no key or
    // focus events, so this does no harm.
    if (dtpFromTime)
        filtered << dtpFromTime->TimeEdit() << dtpFromTime->CheckBox();
    // The list names controls of all kinds, so some entries are null here.
    for (QWidget *control : filtered) {
        if (control)
            control->installEventFilter(this);
    }

    // The form's size in twips, or more where the texts need it.
    const QSize twips = m_rules.Kind().twips;
    // There are 1440 twips to an inch. At 96 dpi a width of 7200 twips gives 7200 * 96 / 1440 =
    // 480 pixels. Multiplying before dividing keeps the integer result from losing the fraction
    // too early.
    setMinimumWidth(twips.width() * logicalDpiX() / 1440);
    // expandedTo takes the larger value of each dimension separately: a hint of 500 x 300 against
    // a computed 480 x 320 gives 500 x 320.
    resize(minimumSizeHint().expandedTo(QSize(twips.width() * logicalDpiX() / 1440, twips.height() * logicalDpiY() / 1440)));
}

// The place box or the remark box, whichever the kind has; null when its field list holds no Text,
// so callers test the result.
QLineEdit *frmPMAppointmentDeadline::prvTextBox() const
{
    return txtPlace ? txtPlace : txtRemark;
}

void frmPMAppointmentDeadline::SetCaseGUID(const QString &sCaseGUID)
{
    m_rules.caseGuid = sCaseGUID;
}

// Both conditions are checked before any control is touched, which also lets prvInitForm use the
// manager without a null test. prvInitForm has to run before the employee search below, since that
// looks through the filled icEmp.
void frmPMAppointmentDeadline::Load()
{
    // The lists come from the host's lookup-data manager: without it the form cannot be had.
    if (!HostObj() || !qobject_cast<PdsLookupDataMgr *>(m_lookup))
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    prvInitForm();
    LoadFrame();
    // The current employee's person contact: the resubmission's default submitting lawyer.
    const QString emp = HostObj()->GetCurrentEmpGUID();
    // An empty employee GUID skips the search, and one not in the list is not found either; both
    // give -1 and so an empty contact. The list's entries are found by a key generated from the
    // GUID, not by the plain GUID.
    const int at = emp.isEmpty() ? -1 : icEmp->findData(PcuDataCtrlHelper::GenerateKeyFromIDString(emp), PcuDataCtrlHelper::KeyRole);
    m_rules.SetCurrentEmp(emp, at < 0 ? QString() : icEmp->itemData(at, PcuDataCtrlHelper::TagRole).toString());
    // Runs after SetCurrentEmp, so the reset already knows the current employee and his contact.
    m_rules.Reset();
}

// Fills the lists and sets the starting values shown until FillControls runs. A list that cannot
// be read is left empty instead of stopping the dialog.
void frmPMAppointmentDeadline::prvInitForm()
{
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup);
    QString xml;
    // The list is fetched and parsed once, and both employee combos are filled from the same
    // loaded document. The alert offsets load another document into m_filler, so they have to come
    // after this loop.
    const bool emps = lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), xml) && m_filler->LoadXml(xml);
    for (QComboBox *combo : {icEmp, icCustomerEmp}) {
        if (!combo)
            continue;
        // Clearing and filling change the current index; the blocker keeps these changes from
        // looking like a choice by the user.
        const QSignalBlocker quiet(combo);
        combo->clear();
        if (!emps)
            continue;
        m_filler->ImageCombo_LoadData(combo, QStringLiteral("emp_guid"), QStringLiteral("emp_id"), QStringLiteral("emp_name"),
                                      QStringLiteral("_guid_"));
        // The combo draws its two texts on one line.
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, combo->itemText(i).replace(u'\r', u' ').simplified());
        // A combo selects its first item by itself when it is filled. Without this line the first
        // employee would seem chosen, and a missing choice would go unnoticed.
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
        // As with the employees, no offset may count as chosen until a record or the user sets
        // one.
        icAlertOffset->setCurrentIndex(-1);
    }
    for (QComboBox *combo : {icEmp, icCustomerEmp, icAlertOffset}) {
        if (combo)
            combo->setEditable(false);
    }
    const QDateTime now = PMAppointmentFormRules::Now();
    dtpFromDate->setDate(now.date());
    // The next full hour: at 14:35 the minutes are dropped to 14:00 and 3600 seconds are added,
    // which gives 15:00.
    if (dtpFromTime)
        dtpFromTime->SetTime(QTime(now.time().hour(), 0).addSecs(3600));
    chkAlert->setChecked(false);
    pucNoInput->SetHostObj(HostObj());
    // setChecked emits no clicked signal, and no toggled signal when the box was already clear, so
    // the dependent controls are brought into line by a direct call.
    AlertClick();
}

// The mode is kept twice, and both copies must be set before prvApplyMode: it asks m_rules whether
// the entry may be edited, and m_mode whether the employee may be chosen.
void frmPMAppointmentDeadline::SetMode(qint32 nMode)
{
    m_mode = nMode;
    m_rules.SetMode(nMode);
    prvApplyMode();
    FillQuietly();
}

// A row that cannot be parsed is reported and answered with false, but the controls are still
// filled, so they show what m_rules holds and not the values of an earlier row.
bool frmPMAppointmentDeadline::SetData(const QString &sDataXml)
{
    QString error;
    const bool read = m_rules.Parse(sDataXml, error);
    if (!read)
        ShowError(error);
    FillQuietly();
    return read;
}

// The row is built from m_rules, not from the controls. Input typed since the last prvReadControls
// is therefore not in it; PrepareRow makes the two calls in the right order.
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

// Text boxes become read-only instead of disabled, so their text can still be selected and copied.
// The other controls are disabled, including cmdOK, so a locked entry cannot be saved from here.
void frmPMAppointmentDeadline::prvApplyMode()
{
    const bool locked = !m_rules.Editable();
    // The lawyer is chosen when the deadline is made, and stays.
    for (QComboBox *combo : {icEmp, icCustomerEmp}) {
        // This depends on the mode alone, not on locked: in mode 1 the texts and date can be
        // changed while both employee combos stay greyed.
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
    PaintBoxes({txtSubject, txtPlace, txtRemark, txtDesc}, locked);
    // Comes last, when chkAlert and chkAlertMobile already have their new enabled state.
    AlertClick();
}

// Looks for the held GUID among the contacts first, then among the employees, and selects nothing
// when it is empty or unknown. The caller must have checked that the kind has this combo. Since
// prvReadControls takes the contact of the selected item, an entry found by its employee GUID is
// read back with the contact instead.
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

// Copies m_rules into the controls the kind has. It is the counterpart of prvReadControls: a field
// added to one of them needs its line in the other, or an edit would lose it.
void frmPMAppointmentDeadline::FillControls()
{
    if (txtSubject)
        txtSubject->setText(m_rules.subject);
    if (txtDesc)
        txtDesc->setPlainText(m_rules.desc);
    if (QLineEdit *box = prvTextBox())
        box->setText(m_rules.text);
    // Without a valid time the pickers keep what they show, at first the defaults from
    // prvInitForm, since a date picker cannot be empty.
    if (m_rules.from.isValid()) {
        dtpFromDate->setDate(m_rules.from.date());
        if (dtpFromTime)
            dtpFromTime->SetTime(m_rules.from.time());
    }
    // Follows SetTime, so that having no time is the final state of the control.
    if (dtpFromTime && !m_rules.ShowsTime())
        dtpFromTime->SetHasTime(false);
    // An employee gone from the list (deleted since) stays the deadline's.
    if (icEmp)
        ShowOwner(icEmp, m_rules.empGuid);
    if (icCustomerEmp)
        prvShowCustomerEmp();
    ShowAlert(m_rules.alertOffsetMinute, m_rules.alertMobile);
}

// Collects what the rules need, lets them decide, then shows the message and moves the focus. It
// does not copy the input into m_rules; that waits until the check has passed.
bool frmPMAppointmentDeadline::prvCheckInput()
{
    PMDeadlineFormRules::CheckInput in;
    if (txtSubject)
        in.subject = txtSubject->text();
    // In mode 1 the combo is disabled, and the rules are told so, because the user could not
    // correct a missing choice there.
    in.empEnabled = icEmp->isEnabled();
    in.empChosen = Selected(icEmp);
    in.alert = chkAlert->isChecked();
    in.alertOffsetChosen = Selected(icAlertOffset);
    in.alertMobile = chkAlertMobile->isChecked();
    // The one check of the numbers: its split read gives them for the save, which does not ask again.
    m_recipients.clear();
    m_numbers.clear();
    in.mobileNumbersOk = [this] { return pucNoInput->GetDataSplit(m_recipients, m_numbers); };
    const auto failure = m_rules.Check(in);
    if (!failure)
        return true;
    // A failure can come without a message; the focus still moves and the save still stops.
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
    FocusFailed(control);
    return false;
}

// Requires a prvCheckInput that has just passed, since m_numbers is filled there and is not read
// from the control again.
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
    // The two combos yield different identities of a person: this one the employee GUID, taken
    // back out of the item's key, the next one the contact GUID from the item's tag.
    if (Selected(icEmp))
        e.emp = PcuDataCtrlHelper::GetIDStringFromKey(icEmp->currentData(PcuDataCtrlHelper::KeyRole).toString());
    if (Selected(icCustomerEmp))
        e.customer = icCustomerEmp->currentData(PcuDataCtrlHelper::TagRole).toString();
    e.alert = chkAlert->isChecked();
    QString code;
    // The offset is set only when an item is selected and its code can be read; otherwise the
    // entry keeps its initial value.
    if (Selected(icAlertOffset) && m_filler->ImageCombo_GetSelectedItemIDString(icAlertOffset, code))
        e.alertOffset = EngineUtils::StrToLong(code, -1);
    e.alertMobile = chkAlertMobile->isChecked();
    e.numbers = m_numbers;
    m_rules.Read(e);
}

// Check, read, build, stopping at the first failure. Rejected input never gets into m_rules, and
// false keeps the dialog open with what was typed.
bool frmPMAppointmentDeadline::PrepareRow(QString &sDataXml)
{
    if (!prvCheckInput())
        return false;
    prvReadControls();
    return GetData(sDataXml);
}

// Each constructor fixes the kind by the same constant New uses to pick the class. If the two
// differed, a form would show the layout and apply the rules of another kind.
frmPMAppointmentKTRQ::frmPMAppointmentKTRQ(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_KTRQ, parent) {}
frmPMAppointmentHTDQ::frmPMAppointmentHTDQ(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_HTDQ, parent) {}
frmPMAppointmentZCCS::frmPMAppointmentZCCS(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_ZCCS, parent) {}
frmPMAppointmentCCBQ::frmPMAppointmentCCBQ(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_CCBQ, parent) {}
frmPMAppointmentQTRQ::frmPMAppointmentQTRQ(QWidget *parent) : frmPMAppointmentDeadline(PPAT_APP_TYPE_QTRQ, parent) {}
