// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseChoiceDialog.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkDomainEnums.h"

#include "PcuGeneralItems.h"

#include "PucCaseInput.h"
#include "PucSkinUtils.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include "PelkError.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kNoRight = QStringLiteral("你没有权限打开这个卷宗。");
const QString kNoRightAnswer = QStringLiteral("无法取得卷宗的存取权限。");
// The box's colours: the platform's button face behind and its button text, which stays readable
// on it (the highlighted-text colour is white on most palettes); refusals in red.
constexpr qint32 kInfoBackColor = qint32(0x8000000F);
constexpr qint32 kInfoForeColor = qint32(0x80000012);
constexpr qint32 kRed = 255;

} // namespace

CaseChoiceDialog::CaseChoiceDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      lblCaseID(new QLabel(QStringLiteral("输入卷宗编号："), this)),
      pciCaseID(new PucCaseInput(this)),
      Frame1(new QGroupBox(QStringLiteral("卷宗信息："), this)),
      txtCaseInfo(new QPlainTextEdit(Frame1)),
      cmdOK(new QPushButton(QStringLiteral("确定"), this)),
      cmdCancel(new QPushButton(QStringLiteral("取消"), this))
{
    lblCaseID->setObjectName(QStringLiteral("lblCaseID"));
    pciCaseID->setObjectName(QStringLiteral("pciCaseID"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtCaseInfo->setObjectName(QStringLiteral("txtCaseInfo"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblCaseID->setBuddy(pciCaseID);

    txtCaseInfo->setReadOnly(true);
    txtCaseInfo->setFrameShape(QFrame::NoFrame);
    txtCaseInfo->setFocusPolicy(Qt::NoFocus);
    txtCaseInfo->setTextInteractionFlags(Qt::NoTextInteraction);
    txtCaseInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtCaseInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two lines: the lawyer and date, then the case name.
    txtCaseInfo->setFixedHeight(txtCaseInfo->fontMetrics().lineSpacing() * 2 + 12);
    txtCaseInfo->setMinimumWidth(300);
    auto *infoLayout = new QVBoxLayout(Frame1);
    infoLayout->addWidget(txtCaseInfo);
    ShowCaseInfo({});

    cmdOK->setDefault(true);
    cmdOK->setMinimumWidth(77);
    cmdCancel->setMinimumWidth(77);

    connect(pciCaseID, &PucCaseInput::CaseDataChanged, this, &CaseChoiceDialog::prvCaseDataChanged);
    connect(cmdOK, &QPushButton::clicked, this, &CaseChoiceDialog::prvOkClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &CaseChoiceDialog::prvCancelClicked);
}

CaseChoiceDialog::~CaseChoiceDialog()
{
    if (m_bRegistered && m_cHostObj)
        m_cHostObj->UnRegisterSkinClient(this);
}

QDialog *CaseChoiceDialog::Dialog()
{
    return this;
}

void CaseChoiceDialog::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
    if (cIHostObj)
        m_sEmpGUID = cIHostObj->GetCurrentEmpGUID();
}

bool CaseChoiceDialog::InputOK() const
{
    return m_bInputOK;
}

bool CaseChoiceDialog::SetData(const QString &sDataXml)
{
    Load();
    bool parsed = true;
    try {
        PcuGeneralItems items;
        // A row that does not read changes nothing; the dialog shows what it holds.
        if (items.Parse(sDataXml))
            TakeInputData(items);
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        parsed = false;
    }
    ShowInputData();
    return parsed;
}

bool CaseChoiceDialog::GetData(QString &sDataXml)
{
    sDataXml.clear();
    try {
        PcuGeneralItems items;
        BuildOutputData(items);
        QString saveError;
        if (!items.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &saveError))
            throw pelk::Error(pelk::ErrorNumber::Internal, saveError);
        return true;
    } catch (...) {
        sDataXml.clear();
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

void CaseChoiceDialog::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pciCaseID->ApplySkin(cINewSkin);
    const QIcon cancel = cINewSkin->GetSmallIcon(QStringLiteral("btn.cancel.gif"), QStringLiteral("@pic"));
    if (!cancel.isNull())
        cmdCancel->setIcon(cancel);
    const QIcon ok = cINewSkin->GetSmallIcon(QStringLiteral("btn.ok.gif"), QStringLiteral("@pic"));
    if (!ok.isNull())
        cmdOK->setIcon(ok);
}

void CaseChoiceDialog::Load()
{
    if (m_bLoaded)
        return;
    m_bLoaded = true;
    if (m_cHostObj)
        m_bRegistered = m_cHostObj->RegisterSkinClient(this);
    InitializeControls();
}

void CaseChoiceDialog::InitializeControls()
{
    pciCaseID->SetHostObj(m_cHostObj);
}

void CaseChoiceDialog::CaseRightShown(qint32)
{
}

bool CaseChoiceDialog::OkAllowed() const
{
    return m_bCaseOk;
}

void CaseChoiceDialog::BeforeValidate()
{
    pciCaseID->CheckInputData();
}

void CaseChoiceDialog::Refuse(const QString &sMsg, QWidget *cFocus)
{
    m_cRefusalFocus = cFocus;
    throw pelk::Error(pelk::ErrorNumber::Internal, sMsg);
}

bool CaseChoiceDialog::ValidateInput(bool bShowMsg)
{
    m_cRefusalFocus = nullptr;
    try {
        CheckInput();
        return true;
    } catch (...) {
        const pelk::Error error = pelk::Error::current();
        if (bShowMsg)
            ThisUtils::ShowErrorMsg(error.description());
        QWidget *focus = m_cRefusalFocus;
        if (focus && focus->isEnabled()) {
            focus->setFocus(Qt::OtherFocusReason);
            if (focus == pciCaseID)
                ThisUtils::SelectTextBoxText(pciCaseID->CaseIdEdit());
        }
        return false;
    }
}

void CaseChoiceDialog::UpdateOkState()
{
    cmdOK->setEnabled(OkAllowed());
}

qint32 CaseChoiceDialog::QueryCaseAccessRight(const QString &sEmpGUID, const QString &sCaseGuid)
{
    qint32 right = PCAR_ACCESS_UNKNOWN;
    Q_EMIT RetrieveEmpCaseAccessRightAction(sEmpGUID, sCaseGuid, right);
    if (right == PCAR_ACCESS_UNKNOWN)
        ThisUtils::ShowErrorMsg(kNoRightAnswer);
    return right;
}

QString CaseChoiceDialog::ComposeCaseInfoText(const PcuGeneralItems &cItems)
{
    return cItems.GetItemValueByName(QStringLiteral("charge_emp_name")) + QStringLiteral("，创建于") +
           cItems.GetItemValueByName(QStringLiteral("create_date")) + QStringLiteral("\n") +
           cItems.GetItemValueByName(QStringLiteral("case_name"));
}

void CaseChoiceDialog::ShowCaseInfo(const QString &sText, bool bError)
{
    txtCaseInfo->setPlainText(sText);
    QPalette colors = txtCaseInfo->palette();
    const QColor back = PucSkinUtils::ColorOf(kInfoBackColor);
    const QColor fore = PucSkinUtils::ColorOf(bError ? kRed : kInfoForeColor);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Base, back);
        colors.setColor(group, QPalette::Text, fore);
    }
    txtCaseInfo->setPalette(colors);
    txtCaseInfo->repaint();
}

QLayout *CaseChoiceDialog::ButtonRow()
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    return row;
}

void CaseChoiceDialog::showEvent(QShowEvent *event)
{
    Load();
    QDialog::showEvent(event);
}

void CaseChoiceDialog::prvCaseDataChanged(const QString &sCaseGUID, const QString &, const QString &sCaseDataItemXml)
{
    qint32 right = PCAR_ACCESS_UNKNOWN;
    if (sCaseGUID.isEmpty()) {
        ShowCaseInfo({});
        m_bCaseOk = false;
    } else {
        PcuGeneralItems items;
        items.Parse(sCaseDataItemXml);
        right = QueryCaseAccessRight(m_sEmpGUID, sCaseGUID);
        m_bCaseOk = right != PCAR_ACCESS_NONE && right != PCAR_ACCESS_UNKNOWN;
        if (m_bCaseOk)
            ShowCaseInfo(ComposeCaseInfoText(items));
        else
            ShowCaseInfo(kNoRight, true);
    }
    UpdateOkState();
    CaseRightShown(right);
}

void CaseChoiceDialog::prvOkClicked()
{
    BeforeValidate();
    if (!ValidateInput(true))
        return;
    SaveInputData();
    m_bInputOK = true;
    accept();
}

void CaseChoiceDialog::prvCancelClicked()
{
    m_bInputOK = false;
    reject();
}
