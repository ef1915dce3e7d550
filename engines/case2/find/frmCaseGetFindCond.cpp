// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseGetFindCond.h"

#include "Case2ThisUtils.h"
#include "CaseFindRules.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucFindCase.h"

#include <QtWidgets/QBoxLayout>

namespace EngineUtils = pce5::ThisUtils;

namespace {

const QString kHistoryKey = QStringLiteral("CaseGetFindCond");

int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

frmCaseGetFindCond::frmCaseGetFindCond(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pfcFind(new PucFindCase(this))
{
    setObjectName(QStringLiteral("frmCaseGetFindCond"));
    setWindowTitle(QStringLiteral("查找卷宗"));
    pfcFind->setObjectName(QStringLiteral("pfcFind"));
    pfcFind->setMinimumWidth(200);
    // The layout sets the dialog's height from the panel's: the panel is held at the height its
    // sections need, and the dialog can be neither higher nor lower than that.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->addWidget(pfcFind);
    resize(twipsToPixels(5100, logicalDpiX()), height());
    connect(pfcFind, &PucFindPanel::FindButtonClicked, this, [this] { OnFind(); });
    connect(pfcFind, &PucFindPanel::CancelButtonClicked, this, [this] {
        m_inputOK = false;
        hide();
    });
    connect(pfcFind, &PucFindPanel::ClientHeightChanged, this, [this] { FitPanelHeight(); });
    FitPanelHeight();
}

frmCaseGetFindCond::~frmCaseGetFindCond()
{
    Unload();
}

void frmCaseGetFindCond::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_engine = nullptr;
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object) && object)
        m_engine = object;
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object) && object)
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void frmCaseGetFindCond::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_host)
        m_registered = m_host->RegisterSkinClient(this);
    pfcFind->SetLookupDataMgr(m_lookup);
    QString history = m_host ? m_host->GetRegisteredHistoryData(kHistoryKey) : QString();
    if (history.isEmpty())
        history = CaseFindRules::DefaultCondition(m_host ? m_host->GetCurrentEmpGUID() : QString());
    // A history the panel cannot read leaves it cleared, without a message.
    pfcFind->SetData(history);
    FitPanelHeight();
}

void frmCaseGetFindCond::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
    m_registered = false;
}

void frmCaseGetFindCond::SetOption(const QString &sOptionXml)
{
    pfcFind->SetOption(sOptionXml);
}

bool frmCaseGetFindCond::SetConditionData(const QString &sDataXml)
{
    return pfcFind->SetData(sDataXml);
}

bool frmCaseGetFindCond::GetConditionData(QString &sDataXml)
{
    sDataXml = m_sCondition;
    return true;
}

bool frmCaseGetFindCond::GetFoundDataList(QString &sResult) const
{
    sResult = m_sFound;
    return true;
}

bool frmCaseGetFindCond::GetCompoundData(QString &sData)
{
    return CaseFindRules::CompoundData(m_sCondition, m_sFound, sData);
}

void frmCaseGetFindCond::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::PositionForm(this, OwnerForm);
    exec();
}

bool frmCaseGetFindCond::RunSearch(const QString &sCondition, QString &sFoundDataList)
{
    QString error;
    if (CaseFindRules::RunSearch(qobject_cast<IPdaeDataAccess *>(m_engine.data()), sCondition,
                                 m_host ? m_host->GetCurrentEmpGUID() : QString(), CaseFindRules::Answer::RowsOnly,
                                 sFoundDataList, &error))
        return true;
    EngineUtils::ShowErrorMsg(error);
    return false;
}

void frmCaseGetFindCond::SetSkin(IPelkSkin *cINewSkin)
{
    if (cINewSkin)
        pfcFind->ApplySkin(cINewSkin);
}

void frmCaseGetFindCond::OnFind()
{
    m_sCondition.clear();
    if (!pfcFind->GetData(m_sCondition))
        return;
    if (!m_sCondition.isEmpty() && m_host)
        m_host->RegisterHistoryData(kHistoryKey, m_sCondition);
    if (!m_conditionOnly && !RunSearch(m_sCondition, m_sFound))
        return;
    m_inputOK = true;
    hide();
}

void frmCaseGetFindCond::FitPanelHeight()
{
    pfcFind->setFixedHeight(qMax(pfcFind->ClientHeight(), 120));
}
