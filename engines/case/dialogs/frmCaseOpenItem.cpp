// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseOpenItem.h"

#include "IPelkHost.h"
#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include "IPdaeDataAccess.h"
#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PucCaseInput.h"

#include "ThisUtils.h"

#include "PelkError.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kDraftGone = QStringLiteral("该卷宗不存在，请退出“打开卷宗”再重试。");

[[noreturn]] void fail(const QString &sText)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sText);
}

IPdaeDataAccess &engineOf(QObject *cEngine)
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(cEngine);
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

} // namespace

frmCaseOpenItem::frmCaseOpenItem(QWidget *parent)
    : CaseChoiceDialog(parent),
      optCaseDraft(new QRadioButton(QStringLiteral("卷宗草稿"), this)),
      icCaseDraft(new QComboBox(this)),
      optCase(new QRadioButton(QStringLiteral("卷宗"), this)),
      chkReadOnly(new QCheckBox(QStringLiteral("只读方式打开"), this)),
      m_cDataCtrl(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmCaseOpenItem"));
    setWindowTitle(QStringLiteral("打开卷宗"));
    optCaseDraft->setObjectName(QStringLiteral("optCaseDraft"));
    icCaseDraft->setObjectName(QStringLiteral("icCaseDraft"));
    optCase->setObjectName(QStringLiteral("optCase"));
    chkReadOnly->setObjectName(QStringLiteral("chkReadOnly"));
    optCase->setChecked(true);
    icCaseDraft->setMinimumWidth(343);
    icCaseDraft->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    constexpr int kIndent = 19;
    auto *layout = new QGridLayout(this);
    layout->setColumnMinimumWidth(0, kIndent);
    layout->addWidget(optCaseDraft, 0, 0, 1, 3);
    layout->addWidget(icCaseDraft, 1, 1, 1, 2);
    layout->addWidget(optCase, 2, 0, 1, 3);
    layout->addWidget(lblCaseID, 3, 1);
    layout->addWidget(pciCaseID, 3, 2);
    layout->addWidget(Frame1, 4, 0, 1, 3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkReadOnly);
    bottom->addLayout(ButtonRow(), 1);
    layout->addLayout(bottom, 5, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(pciCaseID, chkReadOnly);
    setTabOrder(chkReadOnly, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, optCaseDraft);
    setTabOrder(optCaseDraft, icCaseDraft);
    setTabOrder(icCaseDraft, optCase);

    // The two buttons are one group: a change of either toggles the draft button.
    connect(optCaseDraft, &QRadioButton::toggled, this, &frmCaseOpenItem::UpdateMode);
    connect(icCaseDraft, &QComboBox::currentIndexChanged, this, [this] {
        if (DraftMode())
            DraftSelected();
    });
}

frmCaseOpenItem::~frmCaseOpenItem() = default;

void frmCaseOpenItem::SetHostObj(IPelkHost *cIHostObj)
{
    CaseChoiceDialog::SetHostObj(cIHostObj);
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cDAEngine = object;
}

void frmCaseOpenItem::InitializeControls()
{
    QString draftsXml;
    if (LoadCaseDraftList(m_sEmpGUID, draftsXml)) {
        // Only a list that was read says that there are no drafts.
        icCaseDraft->clear();
        const bool filled = draftsXml.trimmed().isEmpty() ||
                            (m_cDataCtrl->LoadXml(draftsXml) &&
                             m_cDataCtrl->ImageCombo_LoadData(icCaseDraft, QStringLiteral("_guid_"),
                                                              QStringLiteral("charge_emp_name"),
                                                              QStringLiteral("case_name"),
                                                              QStringLiteral("charge_emp_guid")));
        if (!filled)
            ThisUtils::ShowErrorMsg(m_cDataCtrl->GetLastError());
        else if (icCaseDraft->count() == 0)
            optCaseDraft->setEnabled(false);
    }
    CaseChoiceDialog::InitializeControls();
    SelectMode(false);
    UpdateMode();
}

void frmCaseOpenItem::TakeInputData(const PcuGeneralItems &cItems)
{
    m_sCaseGUID = cItems.GetItemValueByName(QStringLiteral("case_guid"));
    m_sCaseID = cItems.GetItemValueByName(QStringLiteral("case_id"));
}

void frmCaseOpenItem::ShowInputData()
{
    const int listed = icCaseDraft->currentIndex();
    if (!m_sCaseGUID.isEmpty() && m_cDataCtrl->ImageCombo_SelectItemByIDString(icCaseDraft, m_sCaseGUID)) {
        SelectMode(true);
        pciCaseID->SetCaseGUID(m_sCaseGUID);
    } else {
        // A case that is no listed draft leaves the list at the draft the load chose.
        if (icCaseDraft->currentIndex() != listed) {
            const QSignalBlocker quiet(icCaseDraft);
            icCaseDraft->setCurrentIndex(listed);
        }
        SelectMode(false);
        // A case number presets nothing: the input shows only what the user types.
        if (m_sCaseID.isEmpty() && !m_sCaseGUID.isEmpty())
            pciCaseID->SetCaseGUID(m_sCaseGUID);
    }
    UpdateMode();
}

void frmCaseOpenItem::CheckInput()
{
    if (DraftMode()) {
        QString draftGUID;
        if (!m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icCaseDraft, draftGUID) || draftGUID.isEmpty())
            Refuse(QStringLiteral("请从列表中选择要打开的卷宗草稿。"), icCaseDraft);
    } else if (pciCaseID->CaseGUID().isEmpty()) {
        Refuse(QStringLiteral("请输入要打开的卷宗编号前六位。"), pciCaseID);
    }
}

void frmCaseOpenItem::SaveInputData()
{
    if (DraftMode()) {
        QString draftGUID;
        m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icCaseDraft, draftGUID);
        m_sCaseGUID = draftGUID;
        m_bReadOnly = false;
    } else {
        m_sCaseGUID = pciCaseID->CaseGUID();
        m_bReadOnly = chkReadOnly->isChecked();
    }
}

void frmCaseOpenItem::BuildOutputData(PcuGeneralItems &cItems) const
{
    cItems.Add(QStringLiteral("emp_guid"), m_sEmpGUID);
    cItems.Add(QStringLiteral("readonly"), m_bReadOnly ? QStringLiteral("1") : QStringLiteral("0"));
    cItems.Add(QStringLiteral("case_guid"), m_sCaseGUID);
    cItems.Add(QStringLiteral("case_id"), m_sCaseID);
}

void frmCaseOpenItem::CaseRightShown(qint32 eRight)
{
    // Only a right that includes writing lets the user choose; anything else opens read-only.
    const bool writable = eRight != PCAR_ACCESS_UNKNOWN && (eRight & PCAR_ACCESS_WRITE) != 0;
    chkReadOnly->setEnabled(writable);
    chkReadOnly->setChecked(!writable);
}

bool frmCaseOpenItem::OkAllowed() const
{
    return DraftMode() ? m_bDraftOk : CaseChoiceDialog::OkAllowed();
}

void frmCaseOpenItem::BeforeValidate()
{
    // The typed number matters in case mode only; a draft is confirmed as listed.
    if (!DraftMode())
        CaseChoiceDialog::BeforeValidate();
}

bool frmCaseOpenItem::DraftMode() const
{
    return optCaseDraft->isChecked();
}

void frmCaseOpenItem::SelectMode(bool bDraft)
{
    const QSignalBlocker quietDraft(optCaseDraft);
    const QSignalBlocker quietCase(optCase);
    (bDraft ? optCaseDraft : optCase)->setChecked(true);
}

void frmCaseOpenItem::UpdateMode()
{
    const bool draft = DraftMode();
    icCaseDraft->setEnabled(draft);
    lblCaseID->setEnabled(!draft);
    pciCaseID->SetEnabled(!draft);
    if (draft)
        DraftSelected();
    else
        pciCaseID->CheckInputData();
    chkReadOnly->setVisible(!draft);
    UpdateOkState();
}

void frmCaseOpenItem::DraftSelected()
{
    ShowCaseInfo({});
    m_bDraftOk = true;
    QString draftGUID;
    if (m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icCaseDraft, draftGUID) && !draftGUID.isEmpty()) {
        const std::unique_ptr<PcuGeneralItems> draft = LoadCaseInfoByGUID(draftGUID);
        m_bDraftOk = draft != nullptr;
        if (draft)
            ShowCaseInfo(ComposeCaseInfoText(*draft));
        else
            ShowCaseInfo(kDraftGone, true);
    }
    UpdateOkState();
}

bool frmCaseOpenItem::LoadCaseDraftList(const QString &sEmpGUID, QString &sDataXml)
{
    sDataXml.clear();
    try {
        IPdaeDataAccess &engine = engineOf(m_cDAEngine.data());
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), sEmpGUID);
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcasedraftlistbyempguid"), &params, sDataXml))
            fail(engine.GetLastError());
        return true;
    } catch (...) {
        sDataXml.clear();
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

std::unique_ptr<PcuGeneralItems> frmCaseOpenItem::LoadCaseInfoByGUID(const QString &sCaseGuid)
{
    try {
        IPdaeDataAccess &engine = engineOf(m_cDAEngine.data());
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sCaseGuid);
        QString rowXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaseinfobyguid"), &params, rowXml, true))
            fail(engine.GetLastError());
        if (rowXml.trimmed().isEmpty())
            return nullptr;
        auto row = std::make_unique<PcuGeneralItems>();
        QString parseError;
        if (!row->Parse(rowXml, false, {}, &parseError))
            fail(parseError);
        return row;
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return nullptr;
    }
}
