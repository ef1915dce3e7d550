// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocGetFindCond.h"

#include "Case2ThisUtils.h"
#include "CaseFindRules.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucFindDoc.h"

#include <QtWidgets/QBoxLayout>

namespace EngineUtils = pce5::ThisUtils;

namespace {

const QString kHistoryKey = QStringLiteral("CaseDocGetFindCond");

int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

frmCaseDocGetFindCond::frmCaseDocGetFindCond(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pfdFind(new PucFindDoc(this))
{
    setObjectName(QStringLiteral("frmCaseDocGetFindCond"));
    setWindowTitle(QStringLiteral("查找卷宗文档"));
    pfdFind->setObjectName(QStringLiteral("pfdFind"));
    pfdFind->setMinimumWidth(200);
    // The layout sets the dialog's height from the panel's: the panel is held at the height its
    // sections need, and the dialog can be neither higher nor lower than that.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->addWidget(pfdFind);
    resize(twipsToPixels(5100, logicalDpiX()), height());
    connect(pfdFind, &PucFindPanel::FindButtonClicked, this, [this] { OnFind(); });
    connect(pfdFind, &PucFindPanel::CancelButtonClicked, this, [this] {
        m_inputOK = false;
        hide();
    });
    connect(pfdFind, &PucFindPanel::ClientHeightChanged, this, [this] { FitPanelHeight(); });
    FitPanelHeight();
}

frmCaseDocGetFindCond::~frmCaseDocGetFindCond()
{
    Unload();
}

void frmCaseDocGetFindCond::SetHostObj(IPelkHost *cIHostObj)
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

void frmCaseDocGetFindCond::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_host)
        m_registered = m_host->RegisterSkinClient(this);
    pfdFind->SetHostObj(m_host);
    QString history = m_host ? m_host->GetRegisteredHistoryData(kHistoryKey) : QString();
    if (history.isEmpty())
        history = CaseFindRules::DefaultCondition(m_host ? m_host->GetCurrentEmpGUID() : QString());
    // A history the panel cannot read leaves it cleared, without a message.
    pfdFind->SetData(history);
    FitPanelHeight();
}

void frmCaseDocGetFindCond::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
    m_registered = false;
}

void frmCaseDocGetFindCond::SetOption(const QString &sOptionXml)
{
    pfdFind->SetOption(sOptionXml);
}

bool frmCaseDocGetFindCond::SetConditionData(const QString &sDataXml)
{
    return pfdFind->SetData(sDataXml);
}

bool frmCaseDocGetFindCond::GetConditionData(QString &sDataXml)
{
    sDataXml = m_sCondition;
    return true;
}

bool frmCaseDocGetFindCond::GetFoundDataList(QString &sResult) const
{
    sResult = m_sFound;
    return true;
}

bool frmCaseDocGetFindCond::GetCompoundData(QString &sData)
{
    return CaseFindRules::CompoundData(m_sCondition, m_sFound, sData);
}

void frmCaseDocGetFindCond::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::PositionForm(this, OwnerForm);
    exec();
}

bool frmCaseDocGetFindCond::RunSearch(const QString &sCondition, QString &sFoundDataList)
{
    QString error;
    if (CaseFindRules::RunDocSearch(qobject_cast<IPdaeDataAccess *>(m_engine.data()), sCondition,
                                 m_host ? m_host->GetCurrentEmpGUID() : QString(), CaseFindRules::Answer::RowsOnly,
                                 sFoundDataList, &error))
        return true;
    EngineUtils::ShowErrorMsg(error);
    return false;
}

void frmCaseDocGetFindCond::SetSkin(IPelkSkin *cINewSkin)
{
    if (cINewSkin)
        pfdFind->ApplySkin(cINewSkin);
}

void frmCaseDocGetFindCond::OnFind()
{
    m_sCondition.clear();
    if (!pfdFind->GetData(m_sCondition))
        return;
    if (!m_sCondition.isEmpty() && m_host)
        m_host->RegisterHistoryData(kHistoryKey, m_sCondition);
    if (!m_conditionOnly && !RunSearch(m_sCondition, m_sFound))
        return;
    m_inputOK = true;
    hide();
}

void frmCaseDocGetFindCond::FitPanelHeight()
{
    pfdFind->setFixedHeight(qMax(pfdFind->ClientHeight(), 120));
}
