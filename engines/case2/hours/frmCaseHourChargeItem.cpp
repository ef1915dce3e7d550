// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseHourChargeItem.h"

#include "ICaseHourChargeDialogEvents.h"

#include "Case2ThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"
#include "PucCaseInput.h"

#include "PelkConvert.h"
#include "PelkNumberFormat.h"
#include "PelkShownForm.h"
#include "PelkDateTyping.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce5::ThisUtils;
using namespace CaseHourChargeItemRules;

namespace {

// SetRate formats the rate box with this pattern, so 1234.5 shows as 1,234.50. Because it groups
// thousands, Rate has to take the commas out again before it reads the number.
const QString kRateFormat = QStringLiteral("#,###,##0.00");

// Returns the widget it names, so creating, naming and storing fit in one expression. The names
// are more than labels: cmdOK_Click finds the box to focus through findChild with the name that
// CheckOk answers.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Builds the start and end boxes alike. The group box passed as parent owns the picker.
QDateTimeEdit *picker(QWidget *parent, const char *name)
{
    auto *dtp = named(new QDateTimeEdit(parent), name);
    dtp->setDisplayFormat(pelk::shown::kDateTimeFormat);
    dtp->setCalendarPopup(true);
    // A date and time typed over the selected one replaces it, as in every date and time box.
    pelk::DateTyping::installOn(dtp);
    // The calendar button takes part of the box: the widest time the format shows must still fit.
    dtp->setMinimumWidth(dtp->fontMetrics().horizontalAdvance(QStringLiteral("8888/88/88 88:88:88")) + 48);
    return dtp;
}

// Locks by read-only instead of disabling, so the text can still be selected and copied. The
// window colour of the dialog behind the text shows the lock; unlocking goes back to plain white.
void lockEdit(QLineEdit *box, bool locked, const QPalette &dialogPalette)
{
    box->setReadOnly(locked);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, locked ? dialogPalette.color(QPalette::Window) : QColor(Qt::white));
    box->setPalette(palette);
}

// Tells three cases apart: a column missing from the row keeps the current time, a column that is
// empty, unreadable or holds the zero date gives an invalid QDateTime, which means "not set", and
// anything else gives its value.
QDateTime readTime(const PcuGeneralItems &row, const char *name, const QDateTime &current)
{
    const auto item = row.GetItemByName(QString::fromLatin1(name));
    if (!item)
        return current;
    const std::optional<QDateTime> value = pelk::conv::toDateTime(item->Value().trimmed());
    if (!value || !value->isValid() || value->date() == pelk::conv::zeroDate())
        return {};
    return *value;
}

} // namespace

// Builds and wires the controls and leaves the item empty. The lists, the host's data and the
// first values come later with SetHostObj and Load.
frmCaseHourChargeItem::frmCaseHourChargeItem(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaseHourChargeItem"));
    setWindowTitle(QStringLiteral("小时计费项目"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *fields = new QGridLayout;
    int row = 0;
    // The row counter is captured by reference and moves on only after the control is placed, so a
    // label and its control share one grid row.
    auto addField = [&](const char *labelName, const QString &caption, QWidget *control) {
        fields->addWidget(EngineUtils::NamedLabel(this, labelName, caption), row, 0);
        fields->addWidget(control, row++, 1);
    };
    pciCaseID = named(new PucCaseInput(this), "pciCaseID");
    addField("lblCaseID", QStringLiteral("卷宗编号："), pciCaseID);
    icEmp = named(new QComboBox(this), "icEmp");
    addField("lblEmp", QStringLiteral("办案人员："), icEmp);
    txtHourRate = named(new QLineEdit(this), "txtHourRate");
    txtHourRate->setProperty("Tag", kRateFormat);
    txtHourRate->setAlignment(Qt::AlignRight);
    addField("lblHourRate", QStringLiteral("小时费率："), txtHourRate);
    icChargeDesc = named(new QComboBox(this), "icChargeDesc");
    // The list only offers suggestions: any text may be typed, and OK stores the text itself, not
    // the identifier of a list entry.
    icChargeDesc->setEditable(true);
    addField("lblChargeDesc", QStringLiteral("项目摘要："), icChargeDesc);

    Frame1 = named(new QGroupBox(QStringLiteral("开始时间"), this), "Frame1");
    // Radio buttons exclude each other within one parent. With Frame1 and Frame2 as parents, the
    // choice for the start and the choice for the end stay independent.
    optStartUser = named(new QRadioButton(QStringLiteral("用户确定"), Frame1), "optStartUser");
    optStartManual = named(new QRadioButton(QStringLiteral("手动输入："), Frame1), "optStartManual");
    dtpStart = picker(Frame1, "dtpStart");
    optStartNow = named(new QRadioButton(QStringLiteral("立即开始"), Frame1), "optStartNow");
    auto *startLayout = new QGridLayout(Frame1);
    startLayout->addWidget(optStartUser, 0, 0);
    startLayout->addWidget(optStartNow, 0, 1);
    startLayout->addWidget(optStartManual, 1, 0);
    startLayout->addWidget(dtpStart, 1, 1);

    Frame2 = named(new QGroupBox(QStringLiteral("结束时间"), this), "Frame2");
    optEndUser = named(new QRadioButton(QStringLiteral("用户确定"), Frame2), "optEndUser");
    optEndManual = named(new QRadioButton(QStringLiteral("手动输入："), Frame2), "optEndManual");
    dtpEnd = picker(Frame2, "dtpEnd");
    auto *endLayout = new QGridLayout(Frame2);
    endLayout->addWidget(optEndUser, 0, 0);
    endLayout->addWidget(optEndManual, 1, 0);
    endLayout->addWidget(dtpEnd, 1, 1);

    txtRemark = named(new QLineEdit(this), "txtRemark");
    auto *remarkRow = new QHBoxLayout;
    remarkRow->addWidget(EngineUtils::NamedLabel(this, "lblRemark", QStringLiteral("备　　注：")));
    remarkRow->addWidget(txtRemark, 1);

    cmdOK = named(new QPushButton(QStringLiteral("确定"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), "cmdCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(remarkRow);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the filtered boxes moves along this chain too, because eventFilter calls
    // focusNextChild. The chain runs from the remark to OK and Cancel first, and reaches the time
    // options after them.
    setTabOrder(pciCaseID, icEmp);
    setTabOrder(icEmp, txtHourRate);
    setTabOrder(txtHourRate, icChargeDesc);
    setTabOrder(icChargeDesc, txtRemark);
    setTabOrder(txtRemark, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, optStartUser);
    setTabOrder(optStartUser, optStartManual);
    setTabOrder(optStartManual, dtpStart);
    setTabOrder(dtpStart, optStartNow);
    setTabOrder(optStartNow, optEndUser);
    setTabOrder(optEndUser, optEndManual);
    setTabOrder(optEndManual, dtpEnd);

    // The casts give the list one element type. These four controls get the Enter handling; the
    // rate and the remark get their focus handling from the same filter.
    for (QWidget *w : {static_cast<QWidget *>(txtHourRate), static_cast<QWidget *>(txtRemark),
                       static_cast<QWidget *>(icEmp), static_cast<QWidget *>(icChargeDesc)})
        w->installEventFilter(this);

    connect(pciCaseID, &PucCaseInput::CaseDataChanged, this, &frmCaseHourChargeItem::pciCaseID_CaseDataChanged);
    // QComboBox emits activated for a choice made by the user, not for one made in code, so
    // selecting the employee in FillControls does not run icEmp_Click.
    connect(icEmp, &QComboBox::activated, this, [this] { icEmp_Click(); });
    // Checking a button in code emits no clicked, which is why ApplyTimeOptions calls the two
    // option handlers itself.
    for (QRadioButton *opt : {optStartUser, optStartManual, optStartNow})
        connect(opt, &QRadioButton::clicked, this, [this] { StartOption_Click(); });
    for (QRadioButton *opt : {optEndUser, optEndManual})
        connect(opt, &QRadioButton::clicked, this, [this] { EndOption_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    prvReset();
}

frmCaseHourChargeItem::~frmCaseHourChargeItem() = default;

// Clears the item's own data and nothing else: the options, the mode, the host and the controls
// keep their state.
void frmCaseHourChargeItem::prvReset()
{
    m_guid.clear();
    m_caseGuid.clear();
    m_caseId.clear();
    m_empGuid.clear();
    m_rate = 0;
    m_start = {};
    m_end = {};
    m_desc.clear();
    m_remark.clear();
    m_startFlag = false;
}

// Call this before Load, which takes both lists from the lookup manager found here. The current
// employee becomes the item's employee until SetData brings a row with its own emp_guid. A null
// host is stored and ends the call.
void frmCaseHourChargeItem::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return;
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    m_empGuid = m_host->GetCurrentEmpGUID();
}

// The pointer is used but not owned. With none set, no rate is asked for, and OK closes the dialog
// as accepted without handing the row to anyone; GetData still gives it.
void frmCaseHourChargeItem::SetEvents(ICaseHourChargeDialogEvents *cEvents)
{
    m_events = cEvents;
}

// Stores the three switches without touching the controls: Load and SetMode apply them. An option
// that is missing falls back to its default, so the case may be entered while the employee and the
// rate may not.
void frmCaseHourChargeItem::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    auto flag = [&](const char *name, const char *def) {
        return EngineUtils::StrToLong(options.GetItemValueByName(QString::fromLatin1(name), QString::fromLatin1(def)), 0) != 0;
    };
    m_caseInput = flag("case_input", "1");
    m_empSelect = flag("emp_select", "0");
    m_rateInput = flag("hour_rate_input", "0");
}

// Fills the lists and the pickers, then shows whatever SetData stored earlier. The skin
// registration made here is taken back in Unload.
void frmCaseHourChargeItem::Load()
{
    if (m_host)
        m_host->RegisterSkinClient(this);
    QString xml;
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("s_l_case_hour_charge_list"), xml, QStringLiteral("_name_"))
        && m_binding.LoadXml(xml))
        m_binding.ImageCombo_LoadData(icChargeDesc, QStringLiteral("_guid_"), QStringLiteral("_name_"), {},
                                      QStringLiteral("tag"));
    // No entry stays selected, so the first one in the list is not mistaken for the item's
    // description.
    icChargeDesc->setCurrentIndex(-1);
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), xml) && m_binding.LoadXml(xml))
        m_binding.ImageCombo_LoadData(icEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"));
    pciCaseID->SetHostObj(m_host);
    lockEdit(txtHourRate, !m_rateInput, palette());
    // A QDateTimeEdit ignores an invalid time, so an unset time has to be turned into one that can
    // be shown.
    const QDateTime now = PickerStart({}, QDateTime::currentDateTime());
    dtpStart->setDateTime(now);
    dtpEnd->setDateTime(now);
    // Must be set before FillControls, which does nothing while it is false.
    m_loaded = true;
    FillControls();
}

// Belongs after Load: Load sets the lock of the rate box from the option alone and would override
// the one the mode decides here. The mode is stored first because ApplyTimeOptions reads it.
void frmCaseHourChargeItem::SetMode(qint32 eMode)
{
    m_mode = ModeOf(eMode);
    const ControlStates s = States(m_mode, m_caseInput, m_empSelect, m_rateInput);
    pciCaseID->SetEnabled(s.caseEnabled);
    icEmp->setEnabled(s.empEnabled);
    lockEdit(txtHourRate, s.rateLocked, palette());
    icChargeDesc->setEnabled(s.descEnabled);
    lockEdit(txtRemark, s.remarkLocked, palette());
    cmdOK->setEnabled(s.okEnabled);
    ApplyTimeOptions();
}

// Case, employee, start and end keep their present values when the row lacks their columns; the
// other values are overwritten each time. A row that cannot be parsed is reported and changes
// nothing. Before Load the values wait in the members, since FillControls returns at once.
bool frmCaseHourChargeItem::SetData(const QString &sDataXml)
{
    PcuGeneralItems row;
    QString parseError;
    if (!row.Parse(sDataXml, false, {}, &parseError)) {
        EngineUtils::ShowErrorMsg(parseError);
        return false;
    }
    auto present = [&](const char *name) { return row.GetItemByName(QString::fromLatin1(name)) != nullptr; };
    auto value = [&](const char *name) { return row.GetItemValueByName(QString::fromLatin1(name)); };
    m_guid = value("_guid_");
    if (present("case_guid"))
        m_caseGuid = value("case_guid");
    if (present("case_id"))
        m_caseId = value("case_id");
    if (present("emp_guid"))
        m_empGuid = value("emp_guid");
    m_rate = pelk::conv::leadingValue(value("hour_rate"));
    m_start = readTime(row, "start_time", m_start);
    m_end = readTime(row, "end_time", m_end);
    m_desc = value("charge_desc");
    m_remark = value("remark");
    FillControls();
    return true;
}

// Tells whether the item belongs to the employee now logged on to the host. Without a host the
// answer is no. The time options depend on it.
bool frmCaseHourChargeItem::OwnItem() const
{
    return m_host && m_empGuid == m_host->GetCurrentEmpGUID();
}

// Carries the members into the controls. While m_filling is set, RefreshRate weighs its answer
// against the stored rate, so a case change reported by the input during the fill does not replace
// that rate.
void frmCaseHourChargeItem::FillControls()
{
    if (!m_loaded)
        return;
    m_filling = true;
    const double stored = m_rate;
    // The GUID wins over the case number when the item has both; with neither, the input is left
    // as it is.
    if (!m_caseGuid.isEmpty())
        pciCaseID->SetCaseGUID(m_caseGuid);
    else if (!m_caseId.isEmpty())
        pciCaseID->SetCaseID(m_caseId);
    m_binding.ImageCombo_SelectItemByIDString(icEmp, m_empGuid);
    // A stored rate of 300 is shown as it is. A rate of 0 counts as not yet known and is asked
    // for.
    if (stored == 0)
        RefreshRate();
    else
        SetRate(stored);
    icChargeDesc->setEditText(m_desc);
    ApplyTimeOptions();
    // One reading of the clock serves both pickers, so two unset times cannot differ by the moment
    // between two calls.
    const QDateTime now = QDateTime::currentDateTime();
    // Kept so that cmdOK_Click can hand PickedTime both the value given to the picker and the
    // value found in it.
    m_givenStart = PickerStart(m_start, now);
    m_givenEnd = PickerStart(m_end, now);
    dtpStart->setDateTime(m_givenStart);
    dtpEnd->setDateTime(m_givenEnd);
    txtRemark->setText(m_remark);
    m_filling = false;
}

// Sets the options by the rules for mode, ownership and known times. It runs after a change of
// mode, data or employee, and then the rules choose again, whatever start option the user had
// clicked.
void frmCaseHourChargeItem::ApplyTimeOptions()
{
    const bool own = OwnItem();
    const OptionStates s = Options(m_mode, own, m_start.isValid(), m_end.isValid());
    optStartUser->setEnabled(s.startUser);
    optStartNow->setEnabled(s.startNow);
    optStartManual->setEnabled(s.startManual);
    optEndUser->setEnabled(s.endUser);
    optEndManual->setEnabled(s.endManual);
    // The namespace is written out because the member functions StartChoice and EndChoice hide the
    // rule functions of the same names.
    switch (CaseHourChargeItemRules::StartChoice(m_mode, own, m_start.isValid())) {
    case ChoiceManual: optStartManual->setChecked(true); break;
    case ChoiceNow: optStartNow->setChecked(true); break;
    case ChoiceUser: optStartUser->setChecked(true); break;
    }
    optEndManual->setChecked(CaseHourChargeItemRules::EndChoice(m_mode, own, m_end.isValid()) == ChoiceManual);
    optEndUser->setChecked(!optEndManual->isChecked());
    StartOption_Click();
    EndOption_Click();
}

// With neither manual nor immediate checked, the start counts as left to the user.
TimeChoice frmCaseHourChargeItem::StartChoice() const
{
    return optStartManual->isChecked() ? ChoiceManual : (optStartNow->isChecked() ? ChoiceNow : ChoiceUser);
}

TimeChoice frmCaseHourChargeItem::EndChoice() const
{
    return optEndManual->isChecked() ? ChoiceManual : ChoiceUser;
}

// A picker takes input only when both the mode and the checked option allow it, so this runs after
// either changes.
void frmCaseHourChargeItem::StartOption_Click()
{
    dtpStart->setEnabled(PickerEnabled(m_mode, StartChoice()));
}

void frmCaseHourChargeItem::EndOption_Click()
{
    dtpEnd->setEnabled(PickerEnabled(m_mode, EndChoice()));
}

// Takes over the case chosen in the input, and for a new item refuses one whose status does not
// allow charging. An existing item keeps its case whatever the status is.
void frmCaseHourChargeItem::pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID,
                                                      const QString &sCaseDataXml)
{
    m_caseGuid = sCaseGUID;
    m_caseId = sCaseID;
    if (m_mode == ModeNew && !sCaseGUID.isEmpty()) {
        PcuGeneralItems caseRow;
        caseRow.Parse(sCaseDataXml);
        const qint32 status = EngineUtils::StrToLong(caseRow.GetItemValueByName(QStringLiteral("case_status")), 0);
        if (!CaseStatusAccepted(m_mode, status)) {
            EngineUtils::ShowErrorMsg(kStatusRefused);
            // The refused case is dropped from the members and from the input. Should the input
            // report the emptied case back, its empty GUID skips this check, so the message does
            // not repeat.
            m_caseGuid.clear();
            m_caseId.clear();
            pciCaseID->SetCaseGUID({});
        }
    }
    // The rate depends on the case as well as the employee, so it is asked for after each change
    // of case.
    RefreshRate();
}

void frmCaseHourChargeItem::icEmp_Click()
{
    if (!icEmp->isEnabled())
        return;
    QString guid;
    if (!m_binding.ImageCombo_GetSelectedItemIDString(icEmp, guid))
        guid.clear();
    // With nothing selected the GUID is empty, and RefreshRate then leaves the shown rate alone.
    // The time options follow, since the item may now belong to another employee.
    m_empGuid = guid;
    RefreshRate();
    ApplyTimeOptions();
}

// Changes the text of the rate box, not m_rate, which is collected at OK. Without an events
// object, or when AsksRate says no, the rate stays 0, and outside a fill the box then shows 0.00.
void frmCaseHourChargeItem::RefreshRate()
{
    if (m_empGuid.isEmpty())
        return;
    double rate = 0;
    if (AsksRate(m_empGuid, m_caseGuid) && m_events) {
        QString err;
        m_events->GetEmpHourRateAction(m_caseGuid, m_empGuid, rate, err);
        if (!err.isEmpty())
            EngineUtils::ShowErrorMsg(err);
    }
    // The fill keeps a stored rate: only a rate of 0 gives way to the answer.
    if (m_filling)
        rate = FilledRate(m_rate, rate);
    SetRate(rate);
}

// A negative rate is shown as zero: -5 gives 0.00.
void frmCaseHourChargeItem::SetRate(double dRate)
{
    txtHourRate->setText(pelk::NumberFormat(kRateFormat).format(qMax(0.0, dRate)));
}

// Undoes the grouping of SetRate: "1,234.50" becomes "1234.50" and is read as 1234.5.
double frmCaseHourChargeItem::Rate() const
{
    QString text = txtHourRate->text();
    text.remove(QLatin1Char(','));
    return pelk::conv::leadingValue(text.trimmed());
}

// The focus moves only to a control that can take it. A null control is allowed, as findChild
// gives one when no child has the name.
void frmCaseHourChargeItem::Fail(const QString &sMessage, QWidget *focus)
{
    EngineUtils::ShowErrorMsg(sMessage);
    if (focus && focus->isEnabled() && focus->isVisible())
        focus->setFocus();
}

// Checks the input, collects it into the members, builds the row from them and hands it over. If a
// later step fails, the dialog stays open with the members already changed; the next OK collects
// them afresh.
void frmCaseHourChargeItem::cmdOK_Click()
{
    QString empGuid;
    const bool empSelected = m_binding.ImageCombo_GetSelectedItemIDString(icEmp, empGuid) && !empGuid.isEmpty();
    const OkCheck check = CheckOk({pciCaseID->CaseGUID(), empSelected, icChargeDesc->currentText(), StartChoice(),
                                   EndChoice(), dtpStart->dateTime(), dtpEnd->dateTime()});
    if (!check.message.isEmpty()) {
        Fail(check.message, findChild<QWidget *>(check.focus));
        return;
    }
    m_caseGuid = pciCaseID->CaseGUID();
    m_caseId = pciCaseID->CaseID();
    m_desc = icChargeDesc->currentText().trimmed();
    m_rate = Rate();
    // An immediate start takes the host's server time, and the workstation's clock only without a
    // host. A start left to the user stays invalid and is written as empty text.
    switch (StartChoice()) {
    case ChoiceUser: m_start = {}; break;
    case ChoiceManual: m_start = PickedTime(m_givenStart, dtpStart->dateTime()); break;
    case ChoiceNow: m_start = m_host ? m_host->GetServerTime() : QDateTime::currentDateTime(); break;
    }
    m_end = EndChoice() == ChoiceManual ? PickedTime(m_givenEnd, dtpEnd->dateTime()) : QDateTime();
    m_remark = txtRemark->text().trimmed();
    m_startFlag = StartChoice() == ChoiceNow;
    m_empGuid = empGuid;
    // A new item gets its GUID once. If the owner answers with an error, the next OK sends the
    // same GUID again.
    if (m_guid.isEmpty())
        m_guid = EngineUtils::GenerateGUID();
    QString row;
    if (!GetData(row))
        return;
    QString err;
    if (m_events) {
        if (m_mode == ModeNew)
            m_events->DataToAddAction(m_guid, row, err);
        else
            m_events->DataToUpdateAction(m_guid, row, err);
    }
    if (!err.isEmpty()) {
        EngineUtils::ShowErrorMsg(err);
        return;
    }
    // Set only after the owner took the row without an error, so InputOK tells the caller whether
    // there is a result.
    m_inputOK = true;
    hide();
    done(QDialog::Accepted);
}

void frmCaseHourChargeItem::cmdCancel_Click()
{
    m_inputOK = false;
    hide();
    done(QDialog::Rejected);
}

// Builds the row from the members, not from the controls, so it gives what SetData or the last OK
// stored. The case goes out by its GUID; m_caseId is not written. A failed save is reported and
// answered with false, which keeps the dialog open.
bool frmCaseHourChargeItem::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_guid);
    row.Add(QStringLiteral("case_guid"), m_caseGuid);
    row.Add(QStringLiteral("emp_guid"), m_empGuid);
    row.Add(QStringLiteral("hour_rate"), pelk::conv::numberText(m_rate));
    row.Add(QStringLiteral("charge_desc"), m_desc);
    row.Add(QStringLiteral("start_time"), m_start.isValid() ? pelk::conv::dateTimeText(m_start) : QString());
    row.Add(QStringLiteral("end_time"), m_end.isValid() ? pelk::conv::dateTimeText(m_end) : QString());
    row.Add(QStringLiteral("remark"), m_remark);
    row.Add(QStringLiteral("start_flag"), m_startFlag ? QStringLiteral("1") : QStringLiteral("0"));
    QString saveError;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &saveError)) {
        EngineUtils::ShowErrorMsg(saveError);
        return false;
    }
    return true;
}

void frmCaseHourChargeItem::ShowModal(QWidget *ParentForm)
{
    // The flags are passed again because setParent without them would turn the dialog into a plain
    // child widget of the new parent.
    if (ParentForm)
        setParent(ParentForm, windowFlags());
    EngineUtils::PositionForm(this, ParentForm);
    exec();
}

// Clearing m_loaded keeps a second call from unregistering twice, and makes FillControls do
// nothing until the next Load.
void frmCaseHourChargeItem::Unload()
{
    if (m_host && m_loaded)
        m_host->UnRegisterSkinClient(this);
    m_loaded = false;
    hide();
}

void frmCaseHourChargeItem::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pciCaseID->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
}

// Enter in a filtered box moves to the next control, and swallowing the key keeps it from pressing
// a button of the dialog. Events not handled here go on to QDialog.
bool frmCaseHourChargeItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // The rate takes digits, one point and the editing keys only.
        if (watched == txtHourRate) {
            // A key without a character code goes on to the box. For the others the filter sets
            // the code to 0 to refuse the key, which is then swallowed.
            if (std::optional<qint32> ascii = EngineUtils::KeyAscii(key)) {
                qint32 code = *ascii;
                EngineUtils::FilterTextBoxNumberKey(code, txtHourRate);
                if (code == 0)
                    return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn && (watched == txtHourRate || watched == txtRemark)) {
        // Queued, because a mouse click that brings the focus places the cursor after this event
        // and would undo the selection.
        QMetaObject::invokeMethod(static_cast<QLineEdit *>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut && watched == txtHourRate) {
        // Leaving the box rewrites what was typed in the fixed format, so 1234.5 turns into
        // 1,234.50.
        SetRate(Rate());
    }
    return QDialog::eventFilter(watched, event);
}
