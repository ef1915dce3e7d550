// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocRecordBase.h"

#include "CaseThisUtils.h"
#include "SkinClientUtils.h"
#include "ICaseDocDialogEvents.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"
#include "PucListEnums.h"

#include "PelkError.h"
#include "PelkShownForm.h"

#include "PelkDateTyping.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

const QString kNoCase = QStringLiteral("请指定该文档所属的卷宗编号。");
const QString kAskSave = QStringLiteral("你修改了某些数据，打印前要保存吗？");
const QString kNoOwner = pce2::ThisUtils::NoOwnerText();

// Dark red on light yellow (the case number) and on light grey (the document number), in every mode.
const QString kCaseIDStyle = QStringLiteral("QLineEdit { color: #800000; background-color: #FFFFC0; }");
const QString kDocIDStyle = QStringLiteral("QLineEdit { color: #800000; background-color: #E0E0E0; }");

QString errorText()
{
    return pelk::Error::current().description();
}

} // namespace

frmCaseDocRecordBase::frmCaseDocRecordBase(const QString &sCaption, const QString &sDefaultExt,
                                           const QString &sReportID, QWidget *parent)
    : QDialog(parent), m_state(sDefaultExt), m_reportID(sReportID), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    // A fixed border, no minimise or maximise button, no taskbar entry (a dialog has none).
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(sCaption);

    m_grid = new QGridLayout(this);
    lblCaseID = ThisUtils::NamedLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    txtCaseID = new QLineEdit(this);
    txtCaseID->setObjectName(QStringLiteral("txtCaseID"));
    txtCaseID->setStyleSheet(kCaseIDStyle);
    lblDocID = ThisUtils::NamedLabel(this, "lblDocID", QStringLiteral("文档编号："));
    txtDocID = new QLineEdit(this);
    txtDocID->setObjectName(QStringLiteral("txtDocID"));
    txtDocID->setStyleSheet(kDocIDStyle);
    txtDocID->setReadOnly(true);
    AddEnterField(txtCaseID);
    AddEnterField(txtDocID);
    m_grid->addWidget(lblCaseID, 0, 0);
    m_grid->addWidget(txtCaseID, 0, 1);
    m_grid->addWidget(lblDocID, 0, 2);
    m_grid->addWidget(txtDocID, 0, 3);

    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Enter moves between fields; it never presses a button.
        b->setAutoDefault(false);
        return b;
    };
    cmdOK = button("cmdOK", QStringLiteral("确定"));
    cmdCancel = button("cmdCancel", QStringLiteral("取消"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    if (!m_reportID.isEmpty()) {
        cmdPrint = button("cmdPrint", QStringLiteral("打印"));
        cmdPrint->setVisible(false);
        connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    }
}

frmCaseDocRecordBase::~frmCaseDocRecordBase()
{
    Unload();
}

QLineEdit *frmCaseDocRecordBase::MakeEdit(const char *sName)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(sName));
    m_textFields.append(edit);
    return edit;
}

QPlainTextEdit *frmCaseDocRecordBase::MakeMultiLineEdit(const char *sName)
{
    auto *edit = new QPlainTextEdit(this);
    edit->setObjectName(QLatin1String(sName));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the field as it leaves every other one; Enter starts a new line.
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 14);
    m_textFields.append(edit);
    return edit;
}

QDateTimeEdit *frmCaseDocRecordBase::MakeTimePicker(const char *sName)
{
    auto *picker = new QDateTimeEdit(this);
    picker->setObjectName(QLatin1String(sName));
    picker->setDisplayFormat(pelk::shown::kDateTimeFormat);
    picker->setCalendarPopup(true);
    pelk::DateTyping::installOn(picker);
    return picker;
}

QComboBox *frmCaseDocRecordBase::MakeEmployeeCombo(const char *sName)
{
    QComboBox *combo = MakeCombo(sName);
    combo->installEventFilter(this);
    return combo;
}

QComboBox *frmCaseDocRecordBase::MakeCombo(const char *sName)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(sName));
    // Locked against typing: an entry can only be chosen from the list.
    combo->setEditable(false);
    return combo;
}

PucContactSelector *frmCaseDocRecordBase::MakeContactSelector(const char *sName)
{
    auto *selector = new PucContactSelector(this);
    selector->setObjectName(QLatin1String(sName));
    return selector;
}

void frmCaseDocRecordBase::SetUpPersonSelector(PucContactSelector *selector)
{
    selector->SetHostObject(m_host);
    selector->SetContactListStyle(PCLS_PERSON_ONLY);
    selector->SetIncludeCompany(false);
    selector->SetIncludePerson(true);
}

QString frmCaseDocRecordBase::SelectedContact(PucContactSelector *selector, QString *sName)
{
    QString guid;
    PcuGeneralItems items;
    if (!selector->GetContactData(guid, &items))
        guid.clear();
    if (sName)
        *sName = guid.isEmpty() ? QString() : items.GetItemValueByName(QStringLiteral("display_name"));
    return guid;
}

void frmCaseDocRecordBase::AddRow(QLabel *label, QWidget *field)
{
    m_grid->addWidget(label, m_nextRow, 0, Qt::AlignTop);
    m_grid->addWidget(field, m_nextRow, 1, 1, 3);
    ++m_nextRow;
}

void frmCaseDocRecordBase::AddPair(QLabel *label1, QWidget *field1, QLabel *label2, QWidget *field2)
{
    m_grid->addWidget(label1, m_nextRow, 0);
    m_grid->addWidget(field1, m_nextRow, 1);
    m_grid->addWidget(label2, m_nextRow, 2);
    m_grid->addWidget(field2, m_nextRow, 3);
    ++m_nextRow;
}

void frmCaseDocRecordBase::FinishLayout(const QList<QWidget *> &cOwnTabOrder)
{
    auto *buttons = new QHBoxLayout;
    if (cmdPrint)
        buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    m_grid->addLayout(buttons, m_nextRow, 0, 1, 4);
    m_grid->setColumnMinimumWidth(1, 170);
    m_grid->setColumnMinimumWidth(3, 170);
    m_grid->setSizeConstraint(QLayout::SetFixedSize);

    QList<QWidget *> order{txtCaseID, txtDocID};
    order += cOwnTabOrder;
    order += {cmdOK, cmdCancel};
    if (cmdPrint)
        order.append(cmdPrint);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmCaseDocRecordBase::AddEnterField(QLineEdit *edit)
{
    m_enterFields.append(edit);
    edit->installEventFilter(this);
}

QString frmCaseDocRecordBase::SelectedId(QComboBox *combo) const
{
    QString id;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(combo, id);
    return id;
}

QString frmCaseDocRecordBase::SelectedName(QComboBox *combo) const
{
    QString name;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemText(combo, nullptr, &name);
    return name;
}

void frmCaseDocRecordBase::SelectId(QComboBox *combo, const QString &sId)
{
    // An identifier the list does not hold shows no choice, an empty one too.
    if (sId.isEmpty() || !m_binder->ImageCombo_SelectItemByIDString(combo, sId))
        combo->setCurrentIndex(-1);
}

void frmCaseDocRecordBase::ShowMultiLine(QPlainTextEdit *edit, const QString &sText)
{
    // Stored texts may hold bare line feeds or CR LF pairs; the field shows one line per line end.
    QString text = sText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    edit->setPlainText(text);
}

QString frmCaseDocRecordBase::Trimmed(const QLineEdit *edit)
{
    return edit->text().trimmed();
}

QString frmCaseDocRecordBase::Trimmed(const QPlainTextEdit *edit)
{
    return pce2::ThisUtils::LfToCrLf(edit->toPlainText()).trimmed();
}

bool frmCaseDocRecordBase::Differs(const QLineEdit *edit, const QString &sHeld)
{
    return Trimmed(edit) != sHeld.trimmed();
}

bool frmCaseDocRecordBase::Differs(const QPlainTextEdit *edit, const QString &sHeld)
{
    return Trimmed(edit) != pce2::ThisUtils::LfToCrLf(sHeld).trimmed();
}

void frmCaseDocRecordBase::LockText(QWidget *edit, bool bLocked)
{
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->setReadOnly(bLocked);
    else if (auto *multi = qobject_cast<QPlainTextEdit *>(edit))
        multi->setReadOnly(bLocked);
}

bool frmCaseDocRecordBase::LoadList(const QString &sListID, const QString &sSortByCol, bool bIsNumber)
{
    QString dataXml;
    return m_lookup && m_lookup->GetLookupDataXml(sListID, dataXml, sSortByCol, true, bIsNumber) &&
           m_binder->LoadXml(dataXml);
}

void frmCaseDocRecordBase::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return;
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    OnHost(*m_host);
}

void frmCaseDocRecordBase::SetOption(const QString &sOptionXml)
{
    m_state.ReadOptions(sOptionXml);
}

void frmCaseDocRecordBase::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    LoadLookupData();
    ShowData();
}

void frmCaseDocRecordBase::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmCaseDocRecordBase::LoadLookupData()
{
    // A list that cannot be read leaves its combos empty; the employee checks then fail.
    const QList<QComboBox *> combos = EmployeeCombos();
    if (LoadList(QStringLiteral("nl.emplist"))) {
        for (QComboBox *combo : combos)
            m_binder->ImageCombo_LoadData(combo, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                          QStringLiteral("emp_name"), QStringLiteral("_guid_"));
    }
    LoadOwnLists();
    if (!m_state.caseInput)
        txtCaseID->setReadOnly(true);
}

void frmCaseDocRecordBase::ShowData()
{
    txtCaseID->setText(m_state.caseId);
    txtDocID->setText(m_state.docId);
    ShowOwn();
}

void frmCaseDocRecordBase::SetMode(qint32 eMode)
{
    Load();
    m_state.mode = eMode;
    ApplyMode();
}

void frmCaseDocRecordBase::ApplyMode()
{
    txtDocID->setReadOnly(true);
    txtCaseID->setReadOnly(true);
    lblDocID->setVisible(false);
    txtDocID->setVisible(false);
    for (QComboBox *combo : EmployeeCombos())
        combo->setEditable(false);
    if (cmdPrint) {
        cmdPrint->setEnabled(true);
        cmdPrint->setVisible(true);
    }
    if (m_state.IsNew()) {
        txtCaseID->setReadOnly(!m_state.caseInput);
        lblDocID->setVisible(true);
        txtDocID->setVisible(true);
        if (cmdPrint) {
            cmdPrint->setEnabled(false);
            cmdPrint->setVisible(false);
        }
    }
    SetReadOnly(m_state.IsReadOnly());
}

void frmCaseDocRecordBase::SetReadOnly(bool bReadOnly)
{
    SetOwnReadOnly(bReadOnly);
    cmdOK->setEnabled(!bReadOnly);
    // A locked field shows the dialog's background, a writable one white.
    for (QWidget *field : std::as_const(m_textFields)) {
        const bool locked = field->property("readOnly").toBool();
        field->setStyleSheet(QLatin1String(field->metaObject()->className()) + QStringLiteral(" { background-color: ") +
                             (locked ? QStringLiteral("palette(window)") : QStringLiteral("#FFFFFF")) +
                             QStringLiteral("; }"));
    }
}

bool frmCaseDocRecordBase::SetData(const QString &sDataXml)
{
    Load();
    if (!ParseData(sDataXml))
        return false;
    ShowData();
    return true;
}

bool frmCaseDocRecordBase::ParseData(const QString &sDataXml)
{
    PcuGeneralItems row;
    CaseRecordState::ParseRow(sDataXml, row);
    m_state.TakeCommon(row);
    try {
        TakeOwn(row);
    } catch (...) {
        pce2::ThisUtils::ShowErrorMsg(errorText());
        return false;
    }
    // The look-up reports its own failure; the row is taken either way.
    if (!m_state.caseGuid.isEmpty())
        RetrieveCaseData(m_state.caseGuid, true);
    else if (!m_state.caseId.isEmpty())
        RetrieveCaseData(m_state.caseId, false);
    return true;
}

bool frmCaseDocRecordBase::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    m_state.AppendHead(row);
    AppendOwn(row);
    m_state.AppendTail(row);
    QString error;
    if (!CaseRecordState::SaveRow(row, sDataXml, error)) {
        pce2::ThisUtils::ShowErrorMsg(error);
        return false;
    }
    return true;
}

void frmCaseDocRecordBase::CollectData()
{
    CollectOwn();
    m_state.EnsureGuid();
}

bool frmCaseDocRecordBase::RetrieveCaseData(const QString &sKey, bool bByGuid)
{
    QString error;
    const QString empGuid = m_host ? m_host->GetCurrentEmpGUID() : QString();
    if (m_state.RetrieveCaseData(m_events, sKey, bByGuid, empGuid, error))
        return true;
    pce2::ThisUtils::ShowErrorMsg(error);
    return false;
}

bool frmCaseDocRecordBase::CheckInput(bool bShowMsg)
{
    Failure failure;
    if (!m_state.HasCase())
        failure = {kNoCase, txtCaseID};
    else
        failure = CheckOwn();
    if (failure.message.isEmpty())
        return true;
    if (bShowMsg)
        pce2::ThisUtils::ShowErrorMsg(failure.message);
    QWidget *control = failure.control;
    if (control && control->isEnabled() && control->isVisible()) {
        control->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            pce2::ThisUtils::SelectTextBoxText(edit, true);
        else if (auto *multi = qobject_cast<QPlainTextEdit *>(control))
            multi->selectAll();
    }
    return false;
}

bool frmCaseDocRecordBase::IsDataChanged() const
{
    if (m_state.IsReadOnly())
        return false;
    return IsOwnDataChanged();
}

void frmCaseDocRecordBase::cmdOK_Click()
{
    if (!CheckInput(true))
        return;
    CollectData();
    QString rowXml;
    if (!GetData(rowXml))
        return;
    // Nobody to store the record: closing as confirmed would report a save that never happened.
    if (!m_events) {
        pce2::ThisUtils::ShowErrorMsg(kNoOwner);
        return;
    }
    QString error;
    if (m_state.IsNew()) {
        QString localFile;
        bool canceled = false;
        m_events->DataToAddAction(m_state.guid, rowXml, localFile, error, canceled);
        if (canceled && error.isEmpty())
            return;
    } else {
        m_events->DataToUpdateAction(m_state.guid, rowXml, error);
    }
    if (!error.isEmpty()) {
        pce2::ThisUtils::ShowErrorMsg(error);
        return;
    }
    m_state.inputOK = true;
    accept();
}

void frmCaseDocRecordBase::cmdCancel_Click()
{
    reject();
}

void frmCaseDocRecordBase::reject()
{
    m_state.inputOK = false;
    QDialog::reject();
}

void frmCaseDocRecordBase::closeEvent(QCloseEvent *event)
{
    m_state.inputOK = false;
    QDialog::closeEvent(event);
}

void frmCaseDocRecordBase::cmdPrint_Click()
{
    try {
        if (IsDataChanged() && pce2::ThisUtils::ShowYesNoMsg(kAskSave, {}, true)) {
            if (!CheckInput(true))
                return;
            CollectData();
            QString rowXml;
            if (!GetData(rowXml))
                return;
            if (!m_events) {
                pce2::ThisUtils::ShowErrorMsg(kNoOwner);
                return;
            }
            QString error;
            m_events->DataToUpdateAction(m_state.guid, rowXml, error);
            if (!error.isEmpty()) {
                pce2::ThisUtils::ShowErrorMsg(error);
                return;
            }
        }
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        // The report reads the record as stored, never the unsaved inputs.
        if (!m_host->RunCmd(m_state.PrintCmdXml(m_reportID)))
            m_host->RaiseLastError();
    } catch (...) {
        pce2::ThisUtils::ShowErrorMsg(errorText());
    }
}

void frmCaseDocRecordBase::txtCaseID_LostFocus()
{
    if (!txtCaseID->isEnabled() || txtCaseID->isReadOnly())
        return;
    const QString typed = txtCaseID->text().trimmed();
    // An emptied field keeps the case already held.
    if (typed.isEmpty())
        return;
    if (RetrieveCaseData(typed, false)) {
        txtCaseID->setText(m_state.caseId);
        txtDocID->setText(m_state.docId);
        return;
    }
    txtDocID->clear();
    if (EmptyCaseIDOnFailedLookup())
        txtCaseID->clear();
}

void frmCaseDocRecordBase::ShowModal(QWidget *ParentForm)
{
    Load();
    // Owned by the parent only while shown, so the owner's object outlives nothing it does not own.
    QWidget *previous = parentWidget();
    const Qt::WindowFlags flags = windowFlags();
    if (ParentForm)
        setParent(ParentForm, flags);
    pce2::ThisUtils::PositionForm(this, ParentForm);
    setWindowModality(Qt::ApplicationModal);
    exec();
    if (ParentForm)
        setParent(previous, flags);
}

void frmCaseDocRecordBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ApplySkinOwn(cINewSkin);
    const auto picture = [cINewSkin](QPushButton *button, const char *id) {
        if (!button)
            return;
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(id), QStringLiteral("@pic"));
        if (!icon.isNull())
            button->setIcon(icon);
    };
    picture(cmdCancel, "btn.cancel.gif");
    picture(cmdOK, "btn.ok.gif");
    picture(cmdPrint, "btn.print.gif");
}

bool frmCaseDocRecordBase::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const bool enterField = edit && m_enterFields.contains(edit);
    if (type == QEvent::FocusIn && enterField) {
        pce2::ThisUtils::SelectTextBoxText(edit, false);
    } else if (type == QEvent::FocusOut && watched == txtCaseID) {
        // Focus lost to a message box or a pop-up is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtCaseID_LostFocus();
    } else if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (enterField) {
            const std::optional<qint32> code = pce2::ThisUtils::KeyAscii(key);
            if (code && (*code == 13 || *code == 10)) {
                focusNextChild();
                return true;
            }
        } else if (qobject_cast<QComboBox *>(watched) && pce2::ThisUtils::KeyAscii(key) == 13) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
