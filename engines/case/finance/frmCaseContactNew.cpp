// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseContactNew.h"

#include "CaseThisUtils.h"

#include "ICaseContactDialogEvents.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"

#include "ThisUtils.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Lets the user enter or change one contact of a case and hands the finished row to the owner
// through m_events. All values pass through m_rec: SetData and the setters fill it, ShowData
// copies it to the controls, and ReadControls brings it back on OK. OK then validates, checks a
// new entry for duplicates, builds the row and closes only if the event returns no error text. The
// contact type steers the rest: it proposes the side and decides whether an employee or a general
// contact is chosen.
const QString kTypeList = QStringLiteral("s_s_case_contact_type");
const QString kNoOwner = pce2::ThisUtils::NoOwnerText();
// 120 pixels of drop-down list, in twips.
constexpr qint32 kContactListHeight = 120 * 15;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // Captions may carry names the firm keyed in: text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

frmCaseContactNew::frmCaseContactNew(QWidget *parent)
    : frmCaseEntryBase(parent)
{
    setObjectName(QStringLiteral("frmCaseContactNew"));
    setWindowTitle(QStringLiteral("卷宗联系人"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    lblCaseID = makeLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    txtCaseID = new QLineEdit(this);
    // ReportCheck finds the control to focus by its object name, so these names must agree with
    // the ones CaseContactRules puts into a failed check.
    txtCaseID->setObjectName(QStringLiteral("txtCaseID"));
    icContactType = new QComboBox(this);
    icContactType->setObjectName(QStringLiteral("icContactType"));
    lblContact = makeLabel(this, "lblContact", QStringLiteral("联系人："));
    pcsContact = new PucContactSelector(this);
    pcsContact->setObjectName(QStringLiteral("pcsContact"));
    icEmp = new QComboBox(this);
    icEmp->setObjectName(QStringLiteral("icEmp"));
    // Hidden explicitly, because isHidden() later tells ReadControls and ValidateInput which of
    // the two choosers counts.
    icEmp->setVisible(false);
    lblContactSide = makeLabel(this, "lblContactSide", QStringLiteral("立\u3000场："));
    icContactSide = new QComboBox(this);
    icContactSide->setObjectName(QStringLiteral("icContactSide"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Without this, QDialog could make the button its default and press it on Enter, a key that
    // eventFilter uses to move to the next field.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(txtCaseID, 0, 1);
    grid->addWidget(icContactType, 0, 2);
    grid->addWidget(lblContact, 1, 0);
    grid->addWidget(pcsContact, 1, 1, 1, 2);
    // The employee list shares its cells with the contact selector; icContactType_Click shows one
    // of them at a time.
    grid->addWidget(icEmp, 1, 1, 1, 2);
    grid->addWidget(lblContactSide, 2, 0);
    grid->addWidget(icContactSide, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(2, 150);
    // The dialog follows the size hint of its layout, so it adapts when the two choosers change
    // places and cannot be resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);
    setTabOrder(txtCaseID, icContactType);
    setTabOrder(icContactType, pcsContact);
    setTabOrder(pcsContact, icContactSide);
    setTabOrder(icContactSide, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, icEmp);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The activated signal comes only from a choice by the user. When code selects a type, as
    // ShowData does, it has to call icContactType_Click itself.
    connect(icContactType, &QComboBox::activated, this, [this] { icContactType_Click(); });
    for (QObject *control : std::initializer_list<QObject *>{txtCaseID, icContactType, icEmp})
        control->installEventFilter(this);
}

frmCaseContactNew::~frmCaseContactNew()
{
    Unload();
}

void frmCaseContactNew::SetHostObj(IPelkHost *cIHostObj)
{
    if (!TakeHost(cIHostObj))
        return;
    // A new entry proposes the user's own employee.
    m_rec.empGuid = m_host->GetCurrentEmpGUID();
}

bool frmCaseContactNew::SetContactType(qint32 eType)
{
    // Only the record changes; the combo follows with the next ShowData, so this belongs before
    // Load or SetMode.
    m_rec.contactType = eType;
    return true;
}

bool frmCaseContactNew::LoadCase(const QString &sKey, bool bByGuid)
{
    // Copied first: the key may be the record's own field.
    QString caseGuid = bByGuid ? sKey : QString();
    QString caseId = bByGuid ? QString() : sKey;
    // The old case is dropped before the lookup, so a failed one leaves the entry without a case
    // and not with the previous one.
    m_rec.caseGuid.clear();
    m_rec.caseId.clear();
    QString caseXml;
    QString error;
    if (m_events)
        m_events->RetrieveCaseDataAction(caseGuid, caseId, caseXml, error);
    else
        error = kNoOwner;
    if (!error.isEmpty()) {
        ShowCaseError(error);
        return false;
    }
    // Both keys are taken from the event's answer, so a typed number also brings the GUID under
    // which the entry is stored.
    m_rec.caseGuid = caseGuid;
    m_rec.caseId = caseId;
    return true;
}

void frmCaseContactNew::LoadLists()
{
    if (!m_lookup)
        return;
    // A list that cannot be read leaves its combo empty; the checks of OK then name the choice.
    QString dataXml;
    // The default side travels as the tag of each type, where icContactType_Click picks it up. The
    // last three arguments keep the lead lawyer's type out of the list.
    if (m_lookup->GetLookupDataXml(kTypeList, dataXml) && m_binder->LoadXml(dataXml))
        m_binder->ImageCombo_LoadData(icContactType, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                      QStringLiteral("default_side"), {}, QStringLiteral("_type_"),
                                      QString::number(CaseContactRules::kLeadLawyerType), QStringLiteral("!="));
    if (m_lookup->GetLookupDataXml(QStringLiteral("s_s_case_contact_side"), dataXml) && m_binder->LoadXml(dataXml))
        m_binder->ImageCombo_LoadData(icContactSide, QStringLiteral("_type_"), QStringLiteral("_name_"), {}, {});
    // The tag of an employee is the _guid_ column, which ReadControls stores as the contact's
    // GUID.
    if (m_lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), dataXml) && m_binder->LoadXml(dataXml))
        m_binder->ImageCombo_LoadData(icEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"));
}

void frmCaseContactNew::Load()
{
    // The lists come first, because ShowData selects by id and would find nothing in empty combos.
    LoadLists();
    pcsContact->SetContactListStyle(PCLS_BOTH);
    pcsContact->SetContactListHeight(kContactListHeight);
    pcsContact->SetHostObject(m_host);
    RegisterSkinClient();
    m_inputOK = false;
    ShowData();
}

void frmCaseContactNew::SetMode(qint32 eMode)
{
    // An unknown mode falls back to viewing, which locks the fields and OK.
    m_mode = (eMode == PCU_DIOPMODE_NEW || eMode == PCU_DIOPMODE_EDIT) ? eMode : PCU_DIOPMODE_VIEW;
    // The order matters: ShowData ends up in icContactType_Click, which locks the side again where
    // the type prescribes it. The other way round, ApplyMode would unlock it.
    ApplyMode();
    ShowData();
}

void frmCaseContactNew::ApplyMode()
{
    // Everything is locked first and each mode opens what it needs. Editing opens only the side,
    // so the case, type and contact of a stored entry stay as they are.
    LockEdit(txtCaseID, true);
    icContactType->setEnabled(false);
    icContactSide->setEnabled(false);
    icEmp->setEnabled(false);
    pcsContact->SetLocked(true);
    switch (m_mode) {
    case PCU_DIOPMODE_NEW:
        LockEdit(txtCaseID, !m_caseInputEnabled);
        icContactType->setEnabled(true);
        icContactSide->setEnabled(true);
        icEmp->setEnabled(true);
        pcsContact->SetLocked(false);
        cmdOK->setEnabled(true);
        break;
    case PCU_DIOPMODE_EDIT:
        icContactSide->setEnabled(true);
        cmdOK->setEnabled(true);
        break;
    default:
        cmdOK->setEnabled(false);
        break;
    }
}

CaseContactRules::TypeInfo frmCaseContactNew::TypeOf(qint32 eType) const
{
    if (!m_lookup)
        return {};
    // A type that is not in the list gives a null row, which is passed on to ReadType as a null
    // pointer.
    const PcuGeneralItemsPtr row =
        m_lookup->QueryLookupDataRowData(kTypeList, QStringLiteral("_type_"), QString::number(eType));
    return CaseContactRules::ReadType(row.get());
}

void frmCaseContactNew::icContactType_Click()
{
    const QString key = SelectedKey(icContactType);
    if (key.isEmpty())
        return;
    // A type without a readable default side gives -1. That value goes to SideChoosable together
    // with the mode to decide whether the user may pick a side.
    const qint32 defaultSide = ThisUtils::StrToLong(SelectedTag(icContactType), -1);
    SelectInCombo(icContactSide, QString::number(defaultSide));
    // The side follows the type: only a type without a side of its own leaves it to the user.
    icContactSide->setEnabled(CaseContactRules::SideChoosable(defaultSide, m_mode));
    const bool employee = TypeOf(ThisUtils::StrToLong(key, 0)).empFlag;
    icEmp->setVisible(employee);
    pcsContact->setVisible(!employee);
}

void frmCaseContactNew::ShowData()
{
    txtCaseID->setText(m_rec.caseId);
    SelectInCombo(icContactType, QString::number(m_rec.contactType));
    // The type is applied before the other values because it selects its default side. If that is
    // 1 and the record holds 2, the combo ends on 2; in the reverse order the stored side would be
    // lost.
    icContactType_Click();
    SelectInCombo(icEmp, m_rec.empGuid);
    pcsContact->SetContactData(m_rec.contactGuid);
    SelectInCombo(icContactSide, QString::number(m_rec.side));
}

void frmCaseContactNew::ReadControls()
{
    m_rec.contactType = ThisUtils::StrToLong(SelectedKey(icContactType), 0);
    m_rec.side = ThisUtils::StrToLong(SelectedKey(icContactSide), 0);
    // isHidden() reports the explicit setting alone, whereas isVisible() is also false while the
    // dialog itself is not shown.
    if (!icEmp->isHidden()) {
        m_rec.empGuid = SelectedKey(icEmp);
        m_rec.contactGuid = SelectedTag(icEmp);
    } else {
        // The employee is cleared so that a contact chosen in the selector is not stored together
        // with the one proposed by SetHostObj.
        m_rec.empGuid.clear();
        QString contactGuid;
        pcsContact->GetContactData(contactGuid);
        m_rec.contactGuid = contactGuid;
    }
}

bool frmCaseContactNew::ReportCheck(const CaseContactRules::Check &cCheck)
{
    if (!cCheck.failed())
        return true;
    ThisUtils::ShowErrorMsg(cCheck.message);
    QWidget *control = cCheck.control.isEmpty() ? nullptr : findChild<QWidget *>(cCheck.control);
    // A hidden or disabled control cannot usefully take the focus, so then only the message
    // appears.
    if (control && control->isVisible() && control->isEnabled()) {
        control->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
    }
    return false;
}

bool frmCaseContactNew::ValidateInput()
{
    // Runs before ReadControls, when m_rec still has the old choices. The state of the controls is
    // therefore passed separately.
    CaseContactRules::Input input;
    input.typeSelected = !SelectedKey(icContactType).isEmpty();
    input.empShown = !icEmp->isHidden();
    input.empSelected = !SelectedKey(icEmp).isEmpty();
    QString contactGuid;
    pcsContact->GetContactData(contactGuid);
    input.contactChosen = !contactGuid.isEmpty();
    return ReportCheck(CaseContactRules::Validate(m_rec, input));
}

bool frmCaseContactNew::CheckDuplicate()
{
    // m_events must be set here; cmdOK_Click has already turned back a missing owner.
    return ReportCheck(
        CaseContactRules::CheckDuplicate(m_rec, *m_events, [this](qint32 eType) { return TypeOf(eType); }));
}

bool frmCaseContactNew::GetData(QString &sDataXml)
{
    QString error;
    // The row is built from m_rec and not from the controls, so ReadControls has to run first.
    if (!CaseContactRules::BuildRow(m_rec, sDataXml, error)) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    return true;
}

bool frmCaseContactNew::SetData(const QString &sDataXml)
{
    QString error;
    if (!CaseContactRules::ParseRow(sDataXml, m_rec, error)) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    // The record is shown even if its case cannot be loaded; the return value tells the caller
    // about that.
    const bool found = SetCaseGUID(m_rec.caseGuid);
    ShowData();
    return found;
}

void frmCaseContactNew::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pcsContact->ApplySkin(cINewSkin);
    SkinButtons(cINewSkin, cmdOK, cmdCancel);
}

void frmCaseContactNew::SelectInCombo(QComboBox *combo, const QString &sId)
{
    // An id the list does not hold leaves nothing selected (the lead lawyer's type, say).
    if (!m_binder->ImageCombo_SelectItemByIDString(combo, sId))
        combo->setCurrentIndex(-1);
}

void frmCaseContactNew::cmdOK_Click()
{
    // Nobody to store the entry: closing as confirmed would report a change that never happened.
    if (!m_events && m_mode != PCU_DIOPMODE_VIEW) {
        ThisUtils::ShowErrorMsg(kNoOwner);
        return;
    }
    if (!ValidateInput())
        return;
    // The duplicate check and GetData both work on m_rec, so the controls must be read before
    // either of them.
    ReadControls();
    // Editing can change only the side, so the duplicate check is left to new entries.
    if (m_mode == PCU_DIOPMODE_NEW && !CheckDuplicate())
        return;
    QString rowXml;
    if (!GetData(rowXml))
        return;
    if (m_mode == PCU_DIOPMODE_NEW || m_mode == PCU_DIOPMODE_EDIT) {
        QString error;
        if (m_mode == PCU_DIOPMODE_NEW)
            m_events->DataToAddAction(m_rec.caseGuid, m_rec.contactGuid, rowXml, error);
        else
            m_events->DataToUpdateAction(m_rec.caseGuid, m_rec.contactGuid, rowXml, error);
        // An error text means that nothing is confirmed: the dialog stays open with its input, and
        // the user can correct it and press OK again.
        if (!error.isEmpty()) {
            ThisUtils::ShowErrorMsg(error);
            return;
        }
    }
    m_inputOK = true;
    accept();
}

void frmCaseContactNew::txtCaseID_LostFocus()
{
    if (!txtCaseID->isEnabled() || txtCaseID->isReadOnly())
        return;
    // An empty field is ignored, so a case loaded earlier stays in the record.
    const QString typed = CaseContactRules::TypedCaseNumber(txtCaseID->text());
    if (typed.isEmpty())
        return;
    // The whole number is looked up; a case not found leaves the dialog without one.
    SetCaseID(typed);
    // The field shows the number the record now holds, which is empty after a failed lookup.
    txtCaseID->setText(m_rec.caseId);
}

bool frmCaseContactNew::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && watched == txtCaseID) {
        txtCaseID->selectAll();
    } else if (type == QEvent::FocusOut && watched == txtCaseID) {
        if (LeftByUser(event))
            txtCaseID_LostFocus();
    } else if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter moves on like Tab in the three filtered controls. Returning true consumes the key,
        // so neither the control nor the dialog acts on it.
        if (IsEnter(key)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
