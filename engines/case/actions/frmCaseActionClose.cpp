// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseActionClose.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucBlockTextInput.h"
#include "PucContactSelector.h"
#include "PucListEnums.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include "PelkDateTyping.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kAmountFormat = QStringLiteral("###,###,###,##0.##");

} // namespace

frmCaseActionClose::frmCaseActionClose(QWidget *parent) : frmCaseActionBase(parent)
{
    setObjectName(QStringLiteral("frmCaseActionClose"));
    setWindowTitle(QStringLiteral("卷宗结案"));
    // Comes first because the layout, the tab order and the event filter below use the picker, its
    // label and the two buttons.
    BuildCommonControls();

    pcsCaseDeveloper = new PucContactSelector(this);
    pcsCaseDeveloper->setObjectName(QStringLiteral("pcsCaseDeveloper"));
    icCloseType = new QComboBox(this);
    icCloseType->setObjectName(QStringLiteral("icCloseType"));
    txtAvoidLost = new QLineEdit(this);
    txtAvoidLost->setObjectName(QStringLiteral("txtAvoidLost"));
    lblResultType = ThisUtils::NamedLabel(this, "lblResultType", QStringLiteral("审理结果："));
    icResultType = new QComboBox(this);
    icResultType->setObjectName(QStringLiteral("icResultType"));
    txtReturnOwe = new QLineEdit(this);
    txtReturnOwe->setObjectName(QStringLiteral("txtReturnOwe"));
    for (QLineEdit *box : {txtAvoidLost, txtReturnOwe}) {
        box->setProperty("Tag", kAmountFormat);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The key filter sees every character only without an input method.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Enough to bring the events of these two boxes to eventFilter, which handles them apart
        // from the controls given to MoveOnEnter.
        box->installEventFilter(this);
    }
    pbtSummary = new PucBlockTextInput(this);
    pbtSummary->setObjectName(QStringLiteral("pbtSummary"));
    pbtExperience = new PucBlockTextInput(this);
    pbtExperience->setObjectName(QStringLiteral("pbtExperience"));
    icCloseEmp = new QComboBox(this);
    icCloseEmp->setObjectName(QStringLiteral("icCloseEmp"));
    dtpCloseDate = new QDateEdit(this);
    dtpCloseDate->setObjectName(QStringLiteral("dtpCloseDate"));
    dtpCloseDate->setCalendarPopup(true);
    dtpCloseDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    pelk::DateTyping::installOn(dtpCloseDate);
    MoveOnEnter({icCloseType, icResultType, icCloseEmp, dtpCloseDate});

    for (PucBlockTextInput *text : {pbtSummary, pbtExperience}) {
        text->SetButtonPosition(PBP_RIGHT);
        text->SetShowLoadButton(true);
        text->SetShowSaveButton(false);
        text->SetShowWordCount(true);
        text->SetMaxLength(500);
        text->setMinimumHeight(110);
    }
    pcsCaseDeveloper->SetContactListHeight(200);
    pcsCaseDeveloper->SetContactListStyle(PCLS_PERSON_ONLY);
    pcsCaseDeveloper->SetIncludeCompany(false);
    pcsCaseDeveloper->SetIncludePerson(true);
    pcsCaseDeveloper->SetMaxLength(32);
    // Tied to the picker's size hint so that both rows keep about the same height under any font
    // or style.
    pcsCaseDeveloper->setFixedHeight(icCaseID->sizeHint().height() + 2);

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(icCaseID, 0, 1, 1, 4);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblCaseDeveloper", QStringLiteral("案件发展人：")), 1, 0);
    grid->addWidget(pcsCaseDeveloper, 1, 1, 1, 4);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblCloseType", QStringLiteral("结案方式：")), 2, 0);
    grid->addWidget(icCloseType, 2, 1);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblAvoidLost", QStringLiteral("避免经济损失：")), 2, 2);
    grid->addWidget(txtAvoidLost, 2, 3);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblAvoidLostUnit", QStringLiteral("元")), 2, 4);
    grid->addWidget(lblResultType, 3, 0);
    grid->addWidget(icResultType, 3, 1);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblReturnOwe", QStringLiteral("索回赔欠款：")), 3, 2);
    grid->addWidget(txtReturnOwe, 3, 3);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblReturnOweUnit", QStringLiteral("元")), 3, 4);
    // Adding the content to the box's layout moves it from the dialog into the group box.
    // ReportCheck still finds it by name, since findChild searches nested children too.
    const auto frame = [this](const char *name, const QString &title, QWidget *content) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(content);
        return box;
    };
    grid->addWidget(frame("fraSummary", QStringLiteral("办案总结"), pbtSummary), 4, 0, 1, 5);
    grid->addWidget(frame("fraExperience", QStringLiteral("心得体会"), pbtExperience), 5, 0, 1, 5);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblCloseEmp", QStringLiteral("结 案 人：")), 6, 0);
    grid->addWidget(icCloseEmp, 6, 1);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblCloseDate", QStringLiteral("结案日期：")), 6, 2);
    grid->addWidget(dtpCloseDate, 6, 3, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 7, 0, 1, 5);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(3, 120);
    // The window always takes the size the layout asks for, and the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);

    // This chain follows the rows on screen, while without it the focus would follow the order of
    // creation. It also decides where Enter goes, because the base filter moves on with
    // focusNextChild. A new input must be linked in here.
    QWidget::setTabOrder(icCaseID, pcsCaseDeveloper);
    QWidget::setTabOrder(pcsCaseDeveloper, icCloseType);
    QWidget::setTabOrder(icCloseType, txtAvoidLost);
    QWidget::setTabOrder(txtAvoidLost, icResultType);
    QWidget::setTabOrder(icResultType, txtReturnOwe);
    QWidget::setTabOrder(txtReturnOwe, pbtSummary);
    QWidget::setTabOrder(pbtSummary, pbtExperience);
    QWidget::setTabOrder(pbtExperience, icCloseEmp);
    QWidget::setTabOrder(icCloseEmp, dtpCloseDate);
    QWidget::setTabOrder(dtpCloseDate, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);

    // The dialog starts locked: OK and the inputs stay disabled until AcceptCase takes a case and
    // ShowCaseData applies its lock state.
    prvReset();
    prvApplyLockState();
}

// Empties the record but keeps its guid, and sets the defaults a new closing starts from: the
// current employee and today.
void frmCaseActionClose::prvReset()
{
    const QString guid = m_rec.guid;
    m_rec = {};
    m_rec.guid = guid;
    // Still empty when called from the constructor, as no host is set yet; OnHost fills it in
    // later.
    m_rec.closeEmpGuid = CurrentEmpGUID();
    m_rec.closeDate = QDate::currentDate();
    m_locked = true;
}

// The flag locks nothing by itself. It is passed to CloseStatus when a case is accepted, so it
// must be set before the case is loaded.
void frmCaseActionClose::ReadOption(const PcuGeneralItems &cOptions)
{
    m_readOnly = ThisUtils::StrToLong(cOptions.GetItemValueByName(QStringLiteral("read_only"), QStringLiteral("0")), 0) != 0;
}

// Makes the current employee the default closer. It writes straight into m_rec, so a host set
// after a case was accepted replaces the closer held there. A null host changes nothing.
void frmCaseActionClose::OnHost()
{
    if (m_host) {
        m_rec.closeEmpGuid = CurrentEmpGUID();
        pcsCaseDeveloper->SetHostObject(m_host);
    }
}

void frmCaseActionClose::LoadLists()
{
    if (m_lookup) {
        // A list that cannot be read leaves its combo empty; the checks of OK then name the choice.
        QString dataXml;
        // All three lists go through the one m_binder, so each LoadXml must be followed by its own
        // ImageCombo_LoadData before the next list is read. The key loaded here is _type_, which
        // ShowCaseData matches against the close type written as a number.
        if (m_lookup->GetLookupDataXml(QStringLiteral("s_l_case_close_type"), dataXml) && m_binder->LoadXml(dataXml))
            m_binder->ImageCombo_LoadData(icCloseType, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                          QStringLiteral("case_type_flag"));
        if (m_lookup->GetLookupDataXml(QStringLiteral("s_l_case_result_type"), dataXml) && m_binder->LoadXml(dataXml))
            m_binder->ImageCombo_LoadData(icResultType, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                          QStringLiteral("case_type_flag"));
        // Keyed by emp_guid, because m_rec.closeEmpGuid is what gets selected in this combo and
        // read back from it.
        if (m_lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), dataXml) && m_binder->LoadXml(dataXml))
            m_binder->ImageCombo_LoadData(icCloseEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                          QStringLiteral("emp_name"), QStringLiteral("_guid_"));
    }
    // Nothing is preselected, so an entry that merely comes first cannot pass for a choice of the
    // user.
    for (QComboBox *combo : {icCloseType, icResultType, icCloseEmp})
        combo->setCurrentIndex(-1);
}

// The status handed in is not used, since ReadCloseCaseRow reads it from the row again. A returned
// text makes LoadCase report the case as refused.
QString frmCaseActionClose::AcceptCase(const QString &sRowXml, qint32, const QString &sStatusName)
{
    // Worked on as a copy that starts with the defaults in m_rec, and taken over only at the end.
    // A row that cannot be read or a refused status therefore leaves m_rec and m_locked as they
    // were.
    CaseActionRules::CloseRecord record = m_rec;
    qint32 status = 0;
    QString error;
    if (!CaseActionRules::ReadCloseCaseRow(sRowXml, record, status, error))
        return error;
    const CaseActionRules::CloseVerdict verdict = CaseActionRules::CloseStatus(status, m_readOnly, m_caseId, sStatusName);
    if (!verdict.error.isEmpty())
        return verdict.error;
    record.caseGuid = m_caseGuid;
    record.caseId = m_caseId;
    m_rec = record;
    // A verdict may lock without an error: the case is then accepted and shown, but cannot be
    // edited or closed.
    m_locked = verdict.locked;
    return {};
}

// Also called after a failed lookup, so it must cope with empty keys and with no case at all.
void frmCaseActionClose::ShowCaseData()
{
    // Taken again from the base fields, which LoadCase may have cleared since AcceptCase last
    // filled the record.
    m_rec.caseGuid = m_caseGuid;
    m_rec.caseId = m_caseId;
    prvApplyLockState();
    // Writing the loaded number back makes the text equal m_caseId, so leaving the picker later
    // does not load the case again and overwrite the input. After a forgotten case the text
    // becomes empty.
    icCaseID->setEditText(m_rec.caseId);
    // A developer with a GUID is a known contact; without one only a typed name exists. ReadInput
    // makes the same distinction on the way back.
    if (!m_rec.developerGuid.isEmpty())
        pcsCaseDeveloper->SetContactData(m_rec.developerGuid);
    else
        pcsCaseDeveloper->SetText(m_rec.developerName);
    // A type that is not in the list shows as no choice, instead of leaving the entry of the
    // previous case selected.
    if (!m_binder->ImageCombo_SelectItemByIDString(icCloseType, QString::number(m_rec.closeType)))
        icCloseType->setCurrentIndex(-1);
    // Only a litigation case has a trial result. For another type the entry is unselected again
    // even when the stored number matches one.
    if (!m_binder->ImageCombo_SelectItemByIDString(icResultType, QString::number(m_rec.trialType)) ||
        m_rec.caseType != CaseActionRules::kCaseTypeLitigation)
        icResultType->setCurrentIndex(-1);
    ThisUtils::SetTextBoxNumber(txtAvoidLost, m_rec.avoidLost, false);
    ThisUtils::SetTextBoxNumber(txtReturnOwe, m_rec.returnOwe, false);
    pbtSummary->SetText(m_rec.summary);
    pbtExperience->SetText(m_rec.experience);
    if (!m_binder->ImageCombo_SelectItemByIDString(icCloseEmp, m_rec.closeEmpGuid))
        icCloseEmp->setCurrentIndex(-1);
    dtpCloseDate->setDate(m_rec.closeDate.isValid() ? m_rec.closeDate : QDate::currentDate());
}

// Sets the controls from m_locked and m_rec.caseType, so it must run after either changes. The
// picker and Cancel are left alone: from a locked case the user can still go to another one or
// leave.
void frmCaseActionClose::prvApplyLockState()
{
    const bool locked = m_locked;
    for (QWidget *control : std::initializer_list<QWidget *>{icCloseType, icCloseEmp, dtpCloseDate, cmdOK})
        control->setEnabled(!locked);
    pcsCaseDeveloper->SetEnabled(!locked);
    pbtSummary->SetEnabled(!locked);
    pbtExperience->SetEnabled(!locked);
    // Needs both conditions. For example, an unlocked case of another type has its close type
    // enabled but its trial result greyed out.
    const bool trial = m_rec.caseType == CaseActionRules::kCaseTypeLitigation && !locked;
    icResultType->setEnabled(trial);
    lblResultType->setEnabled(trial);
    // The amounts become read-only instead of disabled, so they stay readable and can be copied.
    LockEdit(txtAvoidLost, locked);
    LockEdit(txtReturnOwe, locked);
}

// cmdOK_Click calls this before ReadInput, so m_rec still holds the values from loading. That is
// why the three combo keys are passed separately; a check on another edited field would need its
// current value passed in too.
bool frmCaseActionClose::ValidateInput(bool bShowMsg)
{
    return ReportCheck(CaseActionRules::CheckClose(m_rec, SelectedKey(icCloseType), SelectedKey(icResultType),
                                                   SelectedKey(icCloseEmp)),
                       bShowMsg);
}

void frmCaseActionClose::ReadInput()
{
    QString developerGuid;
    PcuGeneralItems items;
    // A picked contact gives a GUID and its display name. Otherwise the GUID must be cleared, or a
    // name typed over a contact would be stored with the GUID of the old one.
    if (pcsCaseDeveloper->GetContactData(developerGuid, &items)) {
        m_rec.developerGuid = developerGuid;
        m_rec.developerName = items.GetItemValueByName(QStringLiteral("display_name"));
    } else {
        m_rec.developerGuid.clear();
        m_rec.developerName = pcsCaseDeveloper->Text().trimmed();
    }
    m_rec.closeType = ThisUtils::StrToLong(SelectedKey(icCloseType), 0);
    // Forced to 0 for other case types, so that no result is carried into their row.
    m_rec.trialType = m_rec.caseType == CaseActionRules::kCaseTypeLitigation
                          ? ThisUtils::StrToLong(SelectedKey(icResultType), 0)
                          : 0;
    m_rec.avoidLost = ThisUtils::GetTextBoxNumber(txtAvoidLost);
    m_rec.returnOwe = ThisUtils::GetTextBoxNumber(txtReturnOwe);
    pbtSummary->GetText(m_rec.summary, 0, false);
    pbtExperience->GetText(m_rec.experience, 0, false);
    m_rec.closeEmpGuid = SelectedKey(icCloseEmp);
    m_rec.closeDate = dtpCloseDate->date();
}

// Builds the row from m_rec, so ReadInput must have run. The record's GUID goes into a copy and
// m_rec keeps its own guid. On false the error has been shown, and cmdOK_Click stops before asking
// the question.
bool frmCaseActionClose::GetData(QString &sDataXml)
{
    CaseActionRules::CloseRecord record = m_rec;
    record.guid = m_recordGuid;
    QString error;
    if (!CaseActionRules::BuildCloseRow(record, sDataXml, error)) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    return true;
}

QString frmCaseActionClose::Question() const
{
    return QStringLiteral("确定现在对该卷宗进行结案吗？请仔细核对结案信息无误后按“是”进行结案。");
}

// SetSkin calls this with a skin that is not null, before it sets the icons of OK and Cancel.
void frmCaseActionClose::OnSkin(IPelkSkin *cSkin)
{
    pbtSummary->ApplySkin(cSkin);
    pbtExperience->ApplySkin(cSkin);
}

// Each event of the two amount boxes is decided here and never reaches the base filter, so
// behaviour added there does not apply to them. The other controls go on to the base.
bool frmCaseActionClose::eventFilter(QObject *watched, QEvent *event)
{
    auto *amount = watched == txtAvoidLost || watched == txtReturnOwe ? static_cast<QLineEdit *>(watched) : nullptr;
    if (amount) {
        switch (event->type()) {
        case QEvent::FocusIn:
            ThisUtils::SelectTextBoxText(amount, false);
            return false;
        case QEvent::FocusOut:
            // Reading the number and writing it back brings a typed amount into the standard form
            // on leaving. A locked box is skipped, so its text stays as ShowCaseData wrote it.
            if (!amount->isReadOnly())
                ThisUtils::SetTextBoxNumber(amount, ThisUtils::GetTextBoxNumber(amount), false);
            return false;
        case QEvent::KeyPress: {
            const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
            // A key without a character code is left to the edit box.
            if (!code)
                return false;
            qint32 keyAscii = *code;
            // The filter changes keyAscii in place, and 0 means the key is refused. Returning true
            // then swallows the key press, while any other result lets the original event through
            // unchanged.
            ThisUtils::FilterTextBoxNumberKey(keyAscii, amount);
            return keyAscii == 0;
        }
        default:
            return false;
        }
    }
    return frmCaseActionBase::eventFilter(watched, event);
}
