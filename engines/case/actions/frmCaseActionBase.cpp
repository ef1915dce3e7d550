// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseActionBase.h"

#include "ThisUtilsUi.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "ThisUtils.h"
#include "SkinClientUtils.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are tested.
bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

frmCaseActionBase::frmCaseActionBase(QWidget *parent)
    : QDialog(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    // This replaces the default flags of a dialog, so only the title and the close button are
    // asked for. The last flag gives the thin, non-resizable frame on Windows.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

frmCaseActionBase::~frmCaseActionBase()
{
    Unload();
}

// Must run first in the constructor of a dialog: the members stay null until then, and
// eventFilter, EnsureLoaded and the layouts use icCaseID without a null check.
void frmCaseActionBase::BuildCommonControls()
{
    lblCaseID = ThisUtils::NamedLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    icCaseID = new QComboBox(this);
    icCaseID->setObjectName(QStringLiteral("icCaseID"));
    // Needed before lineEdit() is used below, since a combo that is not editable has no line edit.
    // NoInsert keeps a typed number from being added to the list on Enter.
    icCaseID->setEditable(true);
    icCaseID->setInsertPolicy(QComboBox::NoInsert);
    icCaseID->setMinimumWidth(180);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Push buttons in a dialog are auto-default otherwise, and an Enter that reaches the dialog
    // would then click one of them.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // activated fires for a choice by the user only, not for setCurrentIndex, which is why
    // LoadCaseList calls icCaseID_Click itself.
    connect(icCaseID, &QComboBox::activated, this, [this] { icCaseID_Click(); });
    icCaseID->installEventFilter(this);
    icCaseID->lineEdit()->installEventFilter(this);
}

QLineEdit *frmCaseActionBase::MakeInfoBox(const char *sName)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(sName));
    box->setReadOnly(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    box->setPalette(palette);
    // Besides Enter moving on, the filter selects the whole text when the box gets the focus.
    MoveOnEnter({box});
    return box;
}

void frmCaseActionBase::MoveOnEnter(std::initializer_list<QWidget *> cControls)
{
    for (QWidget *control : cControls)
        control->installEventFilter(this);
}

// Call this before the first SetData or show: EnsureLoaded runs once, and registers for skins and
// fills the lists with the host it finds then.
void frmCaseActionBase::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    // Dropped first so that the manager of an earlier host is not kept when the new host is null,
    // has no such object or gives one of another class.
    m_lookup = nullptr;
    if (m_host) {
        QObject *object = nullptr;
        if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
            m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    }
    OnHost();
}

// case_input is read by EnsureLoaded alone, so a value set after the window has been loaded no
// longer changes the picker.
void frmCaseActionBase::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    m_caseInput = ThisUtils::StrToLong(options.GetItemValueByName(QStringLiteral("case_input"), QStringLiteral("1")), 0) != 0;
    ReadOption(options);
}

QString frmCaseActionBase::CurrentEmpGUID() const
{
    return m_host ? m_host->GetCurrentEmpGUID() : QString();
}

void frmCaseActionBase::EnsureLoaded()
{
    if (m_loaded)
        return;
    // Set before the work, because an error box shown while loading runs an event loop, and a
    // nested call must not load a second time.
    m_loaded = true;
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    // The lists come before the cases: LoadCaseList may load the first case at once, and
    // ShowCaseData then selects entries in the combos filled here.
    LoadLists();
    // Must precede LoadCaseList, as icCaseID_Click does nothing while the picker is disabled.
    icCaseID->setEnabled(m_caseInput);
    if (m_caseInput)
        LoadCaseList();
    ShowInputData();
}

void frmCaseActionBase::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmCaseActionBase::LoadCaseList()
{
    QString listXml;
    QString error;
    const QString emp = CurrentEmpGUID();
    if (m_events)
        m_events->RetrieveCaseListAction(emp, listXml, error);
    else
        error = QStringLiteral("对象变量或 With 块变量未设置");
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        return;
    }
    // No case to offer comes back as no data at all: an empty picker, not an error.
    if (listXml.trimmed().isEmpty()) {
        icCaseID->clear();
        return;
    }
    if (!m_binder->LoadXml(listXml)) {
        ThisUtils::ShowErrorMsg(m_binder->GetLastError());
        return;
    }
    // The list shows the case number while the GUID is the key of the entry. icCaseID_Click works
    // from the text, so chosen and typed cases are both looked up by number.
    m_binder->ImageCombo_LoadData(icCaseID, QStringLiteral("_guid_"), QStringLiteral("case_id"), {},
                                  QStringLiteral("case_name"));
    if (icCaseID->count() > 0 && icCaseID->currentIndex() < 0)
        icCaseID->setCurrentIndex(0);
    // Selecting index 0 by code raises no activated signal, so the case is loaded by this call.
    // With an empty list the text is normally empty and nothing happens.
    icCaseID_Click();
}

// True only when a case was found and accepted. With neither key known it returns false without a
// message, yet the dialog is still refreshed.
bool frmCaseActionBase::SetData(const QString &sDataXml)
{
    EnsureLoaded();
    PcuGeneralItems row;
    QString parseError;
    if (!row.Parse(sDataXml, false, {}, &parseError)) {
        ThisUtils::ShowErrorMsg(parseError);
        return false;
    }
    if (row.GetItemByName(QStringLiteral("case_guid")))
        m_caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
    if (row.GetItemByName(QStringLiteral("case_id")))
        m_caseId = row.GetItemValueByName(QStringLiteral("case_id"));
    bool found = false;
    if (!m_caseGuid.isEmpty())
        found = LoadCase(m_caseGuid, true);
    else if (!m_caseId.isEmpty())
        found = LoadCase(m_caseId, false);
    ShowCaseData();
    ShowInputData();
    return found;
}

QString frmCaseActionBase::StatusName(qint32 nStatus) const
{
    if (!m_lookup)
        return {};
    const PcuGeneralItemsPtr row =
        m_lookup->QueryLookupDataRowData(QStringLiteral("s_s_case_status"), QStringLiteral("_type_"), QString::number(nStatus));
    return row ? row->GetItemValueByName(QStringLiteral("_name_")) : QString();
}

// Fetches the row, stores it and lets the dialog judge it through AcceptCase. A fetch error and a
// refusal end in the same message; an empty key returns false silently, with the old case already
// cleared.
bool frmCaseActionBase::LoadCase(const QString &sKeyIn, bool bByGuid)
{
    // The key may be one of the fields cleared here.
    const QString sKey = sKeyIn;
    m_caseGuid.clear();
    m_caseId.clear();
    m_caseRow.clear();
    if (sKey.isEmpty())
        return false;
    BeforeCaseLoad();
    QString caseGuid = bByGuid ? sKey : QString();
    QString caseId = bByGuid ? QString() : sKey;
    QString rowXml;
    QString error;
    if (m_events)
        m_events->RetrieveCaseDataAction(caseGuid, caseId, rowXml, error);
    else
        error = QStringLiteral("对象变量或 With 块变量未设置");
    if (error.isEmpty()) {
        // Stored before AcceptCase is asked, because a dialog may read these fields there, as the
        // close dialog does for its record and its message.
        m_caseGuid = caseGuid;
        m_caseId = caseId;
        m_caseRow = rowXml;
        PcuGeneralItems row;
        row.Parse(rowXml);
        const qint32 status = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("case_status")), 0);
        error = AcceptCase(rowXml, status, StatusName(status));
        if (error.isEmpty())
            return true;
    }
    ThisUtils::ShowErrorMsg(error);
    if (ForgetRefusedCase()) {
        m_caseGuid.clear();
        m_caseId.clear();
        m_caseRow.clear();
    }
    return false;
}

// Reached from a choice in the list, from the picker losing the focus and from LoadCaseList.
void frmCaseActionBase::icCaseID_Click()
{
    // A message box shown by the lookup takes the focus away; that is no second leaving.
    if (m_picking || !icCaseID->isEnabled())
        return;
    const QString typed = icCaseID->currentText().trimmed();
    if (typed.isEmpty())
        return;
    // Leaving the picker on the case already loaded keeps what was typed into the dialog.
    if (!m_caseGuid.isEmpty() && typed == m_caseId)
        return;
    m_picking = true;
    const bool found = LoadCase(typed, false);
    // A failed lookup pulls the user back to the picker, except when the focus went to Cancel, so
    // that the dialog can still be left with a wrong number typed.
    if (!found && QApplication::focusWidget() != cmdCancel)
        icCaseID->setFocus(Qt::OtherFocusReason);
    // Runs after a failure too, so that the boxes follow whatever LoadCase left in the fields.
    // m_picking is cleared last because the focus change above can raise focus events of its own.
    ShowCaseData();
    m_picking = false;
}

bool frmCaseActionBase::ReportCheck(const CaseActionRules::Check &cCheck, bool bShowMsg)
{
    if (!cCheck.failed())
        return true;
    if (bShowMsg)
        ThisUtils::ShowErrorMsg(cCheck.message);
    // The check names its control by object name, so renaming a control with setObjectName breaks
    // the focusing without any error. An empty name is not searched for, as it could match an
    // unrelated child.
    QWidget *control = cCheck.control.isEmpty() ? nullptr : findChild<QWidget *>(cCheck.control);
    if (control && control->isVisible() && control->isEnabled()) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
    }
    return false;
}

QString frmCaseActionBase::SelectedKey(QComboBox *combo) const
{
    QString id;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(combo, id);
    return id;
}

QString frmCaseActionBase::ShortDate(const QDate &dtValue)
{
    return CaseActionRules::DateText(dtValue);
}

void frmCaseActionBase::LockEdit(QLineEdit *edit, bool bLocked)
{
    // Read-only rather than disabled, so a locked value can still be focused, selected and copied.
    edit->setReadOnly(bLocked);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, bLocked ? palette.color(QPalette::Window) : QApplication::palette().color(QPalette::Base));
    edit->setPalette(palette);
}

// The order matters: checks, reading the input, the record's GUID, building the row, the question,
// the store. Each failure or a "no" returns with the dialog still open, and m_inputOK turns true
// only after a store without error.
void frmCaseActionBase::cmdOK_Click()
{
    if (!ValidateInput(true))
        return;
    ReadInput();
    // GetData writes this GUID into the row, so it must exist by then. A retry after a refused
    // store sends the same GUID again.
    if (m_recordGuid.isEmpty())
        m_recordGuid = ThisUtils::GenerateGUID();
    QString rowXml;
    if (!GetData(rowXml))
        return;
    if (!ThisUtils::ShowYesNoMsg(Question(), QuestionTitle(), true))
        return;
    QString error;
    if (m_events)
        m_events->DataToAddAction(m_recordGuid, rowXml, error);
    else
        error = QStringLiteral("Failed to add data.");
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        AfterRefusedStore();
        return;
    }
    m_inputOK = true;
    accept();
}

void frmCaseActionBase::cmdCancel_Click()
{
    m_inputOK = false;
    reject();
}

void frmCaseActionBase::closeEvent(QCloseEvent *event)
{
    // The title bar's close button does not pass through cmdCancel_Click, so the result is reset
    // here as well.
    m_inputOK = false;
    QDialog::closeEvent(event);
}

void frmCaseActionBase::showEvent(QShowEvent *event)
{
    EnsureLoaded();
    QDialog::showEvent(event);
}

void frmCaseActionBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    OnSkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}

bool frmCaseActionBase::eventFilter(QObject *watched, QEvent *event)
{
    const bool picker = watched == icCaseID || watched == icCaseID->lineEdit();
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (picker)
            icCaseID->lineEdit()->selectAll();
        else if (auto *edit = qobject_cast<QLineEdit *>(watched))
            edit->selectAll();
    } else if (type == QEvent::FocusOut && watched == icCaseID) {
        // Focus lost to a message box or the picker's own list is no leaving of the picker.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Tab, a mouse click elsewhere and Enter count as leaving. Only the combo is watched for
        // this, not its line edit, so one leaving gives one lookup.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            icCaseID_Click();
    } else if (type == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        // In the picker this also starts the lookup, since moving on makes it lose the focus.
        // Returning true keeps Enter from the control and the dialog.
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
