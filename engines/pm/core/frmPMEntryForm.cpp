// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMEntryForm.h"

#include "IPMEntryEvents.h"
#include "PMEntryFormRules.h"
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

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce4::ThisUtils;

namespace {

// The tag of an entry kept for an employee no longer listed.
const QString kStoredTag = QStringLiteral("@stored");

} // namespace

frmPMEntryForm::frmPMEntryForm(QWidget *parent, const QString &sAddFailed, const QString &sUpdateFailed)
    : frmItemDialogFrame(parent, "btn.addnew.gif")
    , m_filler(std::make_unique<PcuDataCtrlHelper>())
    , m_addFailed(sAddFailed)
    , m_updateFailed(sUpdateFailed)
{
}

frmPMEntryForm::~frmPMEntryForm() = default;

void frmPMEntryForm::SetHostObj(IPelkHost *cIHostObj)
{
    frmItemDialogFrame::SetHostObj(cIHostObj);
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = object;
}

void frmPMEntryForm::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    if (PcsCustomer)
        PcsCustomer->ApplySkin(cINewSkin);
    pucNoInput->ApplySkin(cINewSkin);
    frmItemDialogFrame::SetSkin(cINewSkin);
}

QLabel *frmPMEntryForm::NewLabel(QWidget *cParent, const char *sName, const QString &sText, QWidget *cBuddy)
{
    auto *lbl = new QLabel(sText, cParent);
    // Captions may carry names the firm keyed in: text, never markup.
    lbl->setTextFormat(Qt::PlainText);
    lbl->setObjectName(QLatin1String(sName));
    lbl->setBuddy(cBuddy);
    return lbl;
}

bool frmPMEntryForm::Selected(const QComboBox *cCombo)
{
    return cCombo && cCombo->currentIndex() >= 0;
}

void frmPMEntryForm::BuildTextFields()
{
    txtSubject = Named(new QLineEdit(this), "txtSubject");
    txtDesc = Named(new QPlainTextEdit(this), "txtDesc");
    txtDesc->setTabChangesFocus(true);
    txtDesc->setFixedHeight(txtSubject->sizeHint().height() * 2 + 6);
    txtPlace = Named(new QLineEdit(this), "txtPlace");
    txtRemark = Named(new QLineEdit(this), "txtRemark");
}

void frmPMEntryForm::AddTextRows(QGridLayout *cGrid, const QString &sSubjectCaption)
{
    cGrid->addWidget(NewLabel(this, "lblSubject", sSubjectCaption, txtSubject), 0, 0);
    cGrid->addWidget(txtSubject, 0, 1, 1, 5);
    cGrid->addWidget(NewLabel(this, "lblDesc", QStringLiteral("详细描述："), txtDesc), 1, 0, Qt::AlignTop);
    cGrid->addWidget(txtDesc, 1, 1, 1, 5);
    cGrid->addWidget(NewLabel(this, "lblPlace", QStringLiteral("地　　点："), txtPlace), 2, 0);
    cGrid->addWidget(txtPlace, 2, 1, 1, 5);
    cGrid->addWidget(NewLabel(this, "lblRemark", QStringLiteral("备　　注："), txtRemark), 3, 0);
    cGrid->addWidget(txtRemark, 3, 1, 1, 5);
}

void frmPMEntryForm::AddOptionButtons(QGridLayout *cGrid, int nRow)
{
    auto *optionButtons = new QHBoxLayout;
    optionButtons->setContentsMargins(0, 0, 0, 0);
    optionButtons->addWidget(cmdMoreOption);
    optionButtons->addWidget(cmdLessOption);
    cGrid->addLayout(optionButtons, nRow, 4, 1, 2, Qt::AlignRight);
}

QVBoxLayout *frmPMEntryForm::BuildRoot(QGridLayout *cGrid)
{
    auto *root = new QVBoxLayout(this);
    root->addLayout(cGrid);
    root->addWidget(picMoreOption);
    root->addWidget(picButton);
    return root;
}

QGroupBox *frmPMEntryForm::BuildRemind(QWidget *cParent)
{
    fraRemind = Named(new QGroupBox(QStringLiteral("提醒"), cParent), "fraRemind");
    chkAlert = Named(new QCheckBox(QStringLiteral("需要提醒，输入提前时间："), fraRemind), "chkAlert");
    icAlertOffset = Named(new QComboBox(fraRemind), "icAlertOffset");
    chkAlertMobile = Named(new QCheckBox(QStringLiteral("同时发送短信提醒，号码："), fraRemind), "chkAlertMobile");
    pucNoInput = Named(new PucMobileNoInput(fraRemind), "pucNoInput");
    auto *remind = new QGridLayout(fraRemind);
    remind->addWidget(chkAlert, 0, 0);
    remind->addWidget(icAlertOffset, 0, 1);
    remind->addWidget(chkAlertMobile, 1, 0);
    remind->addWidget(pucNoInput, 1, 1);
    remind->setColumnStretch(1, 1);
    connect(chkAlert, &QCheckBox::clicked, this, [this] { AlertClick(); });
    connect(chkAlertMobile, &QCheckBox::clicked, this, [this] { AlertMobileClick(); });
    return fraRemind;
}

void frmPMEntryForm::BuildLinkPanel()
{
    cmdMoreOption = Named(new QPushButton(QStringLiteral("更多选项 >>"), this), "cmdMoreOption");
    cmdLessOption = Named(new QPushButton(QStringLiteral("<< 精简选项"), this), "cmdLessOption");
    for (QPushButton *button : {cmdMoreOption, cmdLessOption}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    picMoreOption = Named(new QWidget(this), "picMoreOption");
    txtCaseID = Named(new QLineEdit(picMoreOption), "txtCaseID");
    chkCaseRelated = Named(new QCheckBox(QStringLiteral("加入卷宗任务安排"), picMoreOption), "chkCaseRelated");
    PcsCustomer = Named(new PucContactSelector(picMoreOption), "PcsCustomer");
    chkContactLog = Named(new QCheckBox(QStringLiteral("加入客户联络记录"), picMoreOption), "chkContactLog");
    auto *panel = new QGridLayout(picMoreOption);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(NewLabel(picMoreOption, "lblCaseID", QStringLiteral("相关卷宗："), txtCaseID), 0, 0);
    panel->addWidget(txtCaseID, 0, 1);
    panel->addWidget(chkCaseRelated, 0, 2);
    panel->addWidget(NewLabel(picMoreOption, "lblCustomer", QStringLiteral("相关客户："), PcsCustomer), 1, 0);
    panel->addWidget(PcsCustomer, 1, 1);
    panel->addWidget(chkContactLog, 1, 2);
    panel->setColumnStretch(1, 1);
    panel->addWidget(BuildRemind(picMoreOption), 2, 0, 1, 3);
}

void frmPMEntryForm::BuildButtonRow()
{
    picButton = Named(new QWidget(this), "picButton");
    auto *buttons = new QHBoxLayout(picButton);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(cmdAddNew);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
}

void frmPMEntryForm::ShowMoreOptions(bool bMore)
{
    cmdMoreOption->setVisible(!bMore);
    cmdLessOption->setVisible(bMore);
    picMoreOption->setVisible(bMore);
}

void frmPMEntryForm::InitLinkControls()
{
    PcsCustomer->SetHostObject(HostObj());
    PcsCustomer->SetContactListHeight(qRound(100 * 1440.0 / logicalDpiY()));
    PcsCustomer->SetContactListStyle(PCLS_PERSON_ONLY);
    PcsCustomer->EnableAddNew(false);
    PcsCustomer->EnableEdit(false);
    PcsCustomer->SetIncludeCompany(false);
    PcsCustomer->SetIncludePerson(true);
    pucNoInput->SetHostObj(HostObj());
}

void frmPMEntryForm::LoadList(QComboBox *cCombo, const QString &sList)
{
    EngineUtils::LoadLookupCombo(m_lookup, *m_filler, cCombo, sList);
}

void frmPMEntryForm::SelectCode(QComboBox *cCombo, qint32 nCode)
{
    if (!m_filler->ImageCombo_SelectItemByIDString(cCombo, QString::number(nCode)))
        cCombo->setCurrentIndex(-1);
}

void frmPMEntryForm::ReadCode(QComboBox *cCombo, qint32 &nField)
{
    QString code;
    if (Selected(cCombo) && m_filler->ImageCombo_GetSelectedItemIDString(cCombo, code))
        nField = EngineUtils::StrToLong(code, nField);
}

void frmPMEntryForm::ShowOwner(QComboBox *cCombo, const QString &sEmpGUID, bool bKeepMissing)
{
    const QSignalBlocker quiet(cCombo);
    for (int i = cCombo->count() - 1; i >= 0; --i) {
        if (cCombo->itemData(i, PcuDataCtrlHelper::TagRole).toString() == kStoredTag)
            cCombo->removeItem(i);
    }
    if (sEmpGUID.isEmpty()) {
        cCombo->setCurrentIndex(-1);
        return;
    }
    if (m_filler->ImageCombo_SelectItemByIDString(cCombo, sEmpGUID))
        return;
    if (!bKeepMissing) {
        cCombo->setCurrentIndex(-1);
        return;
    }
    QString text = sEmpGUID;
    if (auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup)) {
        if (const PcuGeneralItemsPtr row = lookup->QueryLookupDataRowData(QStringLiteral("d_emp"), QStringLiteral("_guid_"), sEmpGUID))
            text = QString(row->GetItemValueByName(QStringLiteral("emp_id")) + u' ' +
                           row->GetItemValueByName(QStringLiteral("emp_name"))).trimmed();
    }
    cCombo->addItem(text);
    const int at = cCombo->count() - 1;
    // Keyed as the binder keys its items, so that it reads back as the other entries do.
    cCombo->setItemData(at, PcuDataCtrlHelper::GenerateKeyFromIDString(sEmpGUID), PcuDataCtrlHelper::KeyRole);
    cCombo->setItemData(at, kStoredTag, PcuDataCtrlHelper::TagRole);
    cCombo->setCurrentIndex(at);
}

void frmPMEntryForm::PaintBoxes(std::initializer_list<QWidget *> cBoxes, bool bLocked)
{
    const QColor face = palette().color(QPalette::Button);
    const QColor window = palette().color(QPalette::Base);
    for (QWidget *box : cBoxes) {
        if (!box)
            continue;
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, bLocked ? face : window);
        box->setPalette(colours);
    }
}

void frmPMEntryForm::FocusFailed(QWidget *cControl)
{
    // Not into a folded panel nor a disabled list.
    if (cControl && cControl->isEnabled() && cControl->isVisible()) {
        cControl->setFocus();
        if (cControl == txtSubject)
            txtSubject->selectAll();
    }
}

void frmPMEntryForm::FillQuietly()
{
    try {
        FillControls();
    } catch (...) {
    }
}

void frmPMEntryForm::AlertClick()
{
    const bool on = EntryEditable() && chkAlert->isChecked();
    icAlertOffset->setEnabled(on);
    chkAlertMobile->setEnabled(on);
    if (!chkAlert->isChecked())
        chkAlertMobile->setChecked(false);
    AlertMobileClick();
}

void frmPMEntryForm::AlertMobileClick()
{
    pucNoInput->SetEnabled(EntryEditable() && chkAlertMobile->isChecked());
}

void frmPMEntryForm::ShowAlert(qint32 nAlertOffsetMinute, const QString &sAlertMobile)
{
    chkAlert->setChecked(nAlertOffsetMinute >= 0);
    AlertClick();
    if (nAlertOffsetMinute >= 0)
        SelectCode(icAlertOffset, nAlertOffsetMinute);
    else
        icAlertOffset->setCurrentIndex(-1);
    chkAlertMobile->setChecked(!sAlertMobile.isEmpty());
    AlertMobileClick();
    // Stored numbers fill the input (as names too), so that they are seen and kept through an edit
    // and a ticked box passes its check unretyped.
    if (!sAlertMobile.isEmpty())
        pucNoInput->SetDataSplit(sAlertMobile, sAlertMobile);
}

void frmPMEntryForm::ShowLinks(const QString &sCaseId, bool bCaseRelated, const QString &sCustomerGUID, bool bContactLog)
{
    txtCaseID->setText(sCaseId);
    chkCaseRelated->setChecked(bCaseRelated);
    if (sCustomerGUID.isEmpty())
        PcsCustomer->Clear();
    else
        PcsCustomer->SetContactData(sCustomerGUID);
    chkContactLog->setChecked(bContactLog);
}

void frmPMEntryForm::ReadLinks(PMEntryFormRules &cRules, bool &bCaseRelated, QString &sCustomerGUID, bool &bContactLog)
{
    QString customer;
    PcsCustomer->GetContactData(customer);
    sCustomerGUID = customer;
    bCaseRelated = chkCaseRelated->isChecked();
    bContactLog = chkContactLog->isChecked();
    if (!txtCaseID->isReadOnly() && txtCaseID->text().trimmed().isEmpty() && !cRules.caseId.isEmpty())
        cRules.ClearCase();
}

void frmPMEntryForm::ReadAlert(PMEntryFormRules &cRules, qint32 &nAlertOffsetMinute, QString &sAlertMobile, bool bKeepUnread)
{
    if (chkAlert->isChecked())
        ReadCode(icAlertOffset, nAlertOffsetMinute);
    else
        nAlertOffsetMinute = -1;
    // The numbers were checked just before, once; the split read only hands them over.
    QString numbers;
    if (chkAlertMobile->isChecked() && pucNoInput->GetDataSplit(cRules.recipients, numbers))
        sAlertMobile = numbers;
    else if (!bKeepUnread || !chkAlertMobile->isChecked())
        sAlertMobile.clear();
}

void frmPMEntryForm::CaseBoxLeft(PMEntryFormRules &cRules)
{
    if (!txtCaseID->isEnabled() || txtCaseID->isReadOnly())
        return;
    const QString typed = txtCaseID->text().trimmed();
    // An emptied box unlinks the case it showed; a stored case the look-up could not show stays.
    if (typed.isEmpty()) {
        if (!cRules.caseId.isEmpty())
            cRules.ClearCase();
        return;
    }
    if (typed == cRules.caseId)
        return;
    QString error;
    if (cRules.RetrieveCase(m_events, typed, false, error)) {
        txtCaseID->setText(cRules.caseId);
        return;
    }
    txtCaseID->clear();
    ShowError(error);
}

bool frmPMEntryForm::ShowRow(PMEntryFormRules &cRules, const QString &sDataXml)
{
    QString error;
    QString caseError;
    const bool read = cRules.Parse(sDataXml, m_events, error, caseError);
    if (!read)
        ShowError(error);
    else if (!caseError.isEmpty())
        ShowError(caseError);
    FillQuietly();
    return read;
}

bool frmPMEntryForm::BuildRow(const PMEntryFormRules &cRules, QString &sDataXml)
{
    QString error;
    if (cRules.Build(sDataXml, error))
        return true;
    ShowError(error);
    return false;
}

void frmPMEntryForm::SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg)
{
    if (!m_events) {
        sErrMsg = bAdd ? m_addFailed : m_updateFailed;
        return;
    }
    if (bAdd)
        m_events->DataToAddAction(EntryGuid(), sDataXml, sErrMsg);
    else
        m_events->DataToUpdateAction(EntryGuid(), sDataXml, sErrMsg);
}

void frmPMEntryForm::ShowError(const QString &sMsg) const
{
    EngineUtils::ShowErrorMsg(sMsg);
}

bool frmPMEntryForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(control))
            QMetaObject::invokeMethod(box, [box] { box->selectAll(); }, Qt::QueuedConnection);
        else if (control == txtDesc)
            QMetaObject::invokeMethod(txtDesc, [this] { txtDesc->selectAll(); }, Qt::QueuedConnection);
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
