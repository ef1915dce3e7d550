// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseFindCondDialog.h"

#include "Case2ThisUtils.h"
#include "CaseFindRules.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucFindPanel.h"

#include <QtWidgets/QBoxLayout>

namespace EngineUtils = pce5::ThisUtils;

namespace {

// A twip is 1/1440 inch, so the 5100 used below gives 5100 * 96 / 1440 = 340 pixels at 96 dpi.
int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

CaseFindCondDialog::CaseFindCondDialog(PucFindPanel *cPanel, const Kind &cKind, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_panel(cPanel)
    , m_kind(cKind)
{
    setObjectName(QLatin1String(m_kind.objectName));
    setWindowTitle(m_kind.title);
    // The dialog becomes the panel's parent and deletes it with itself. The pointer is used
    // unchecked, so it must not be null.
    m_panel->setParent(this);
    m_panel->setObjectName(QLatin1String(m_kind.panelName));
    m_panel->setMinimumWidth(200);
    // The layout sets the dialog's height from the panel's: the panel is held at the height its
    // sections need, and the dialog can be neither higher nor lower than that.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->addWidget(m_panel);
    resize(twipsToPixels(5100, logicalDpiX()), height());
    connect(m_panel, &PucFindPanel::FindButtonClicked, this, [this] { OnFind(); });
    // Hiding the dialog also ends the loop started by exec(). ShowModal drops the result of
    // exec(), so m_inputOK carries the outcome.
    connect(m_panel, &PucFindPanel::CancelButtonClicked, this, [this] {
        m_inputOK = false;
        hide();
    });
    connect(m_panel, &PucFindPanel::ClientHeightChanged, this, [this] { FitPanelHeight(); });
    FitPanelHeight();
}

CaseFindCondDialog::~CaseFindCondDialog()
{
    Unload();
}

// Call this before Load, which takes the skin registration, history and employee from the host.
// The pointers are cleared first, so a null host or a failed query leaves them null.
void CaseFindCondDialog::SetHostObj(IPelkHost *cIHostObj)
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

void CaseFindCondDialog::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // The result is kept so that Unload takes back only a registration that succeeded.
    if (m_host)
        m_registered = m_host->RegisterSkinClient(this);
    AttachPanel();
    QString history = m_host ? m_host->GetRegisteredHistoryData(m_kind.historyKey) : QString();
    if (history.isEmpty())
        history = CaseFindRules::DefaultCondition(m_host ? m_host->GetCurrentEmpGUID() : QString());
    // A history the panel cannot read leaves it cleared, without a message.
    m_panel->SetData(history);
    FitPanelHeight();
}

void CaseFindCondDialog::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
    m_registered = false;
}

void CaseFindCondDialog::SetOption(const QString &sOptionXml)
{
    m_panel->SetOption(sOptionXml);
}

bool CaseFindCondDialog::SetConditionData(const QString &sDataXml)
{
    return m_panel->SetData(sDataXml);
}

// Gives the condition taken at the last press of Find, not what the panel shows now;
// SetConditionData does not change it.
bool CaseFindCondDialog::GetConditionData(QString &sDataXml)
{
    sDataXml = m_sCondition;
    return true;
}

bool CaseFindCondDialog::GetFoundDataList(QString &sResult) const
{
    sResult = m_sFound;
    return true;
}

bool CaseFindCondDialog::GetCompoundData(QString &sData)
{
    return CaseFindRules::CompoundData(m_sCondition, m_sFound, sData);
}

void CaseFindCondDialog::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::PositionForm(this, OwnerForm);
    exec();
}

bool CaseFindCondDialog::RunSearch(const QString &sCondition, QString &sFoundDataList)
{
    QString error;
    // Without an engine the cast yields null, and the search function is called with that.
    if (m_kind.search(qobject_cast<IPdaeDataAccess *>(m_engine.data()), sCondition,
                      m_host ? m_host->GetCurrentEmpGUID() : QString(), CaseFindRules::Answer::RowsOnly,
                      sFoundDataList, &error))
        return true;
    EngineUtils::ShowErrorMsg(error);
    return false;
}

void CaseFindCondDialog::SetSkin(IPelkSkin *cINewSkin)
{
    if (cINewSkin)
        m_panel->ApplySkin(cINewSkin);
}

void CaseFindCondDialog::OnFind()
{
    m_sCondition.clear();
    if (!m_panel->GetData(m_sCondition))
        return;
    // The condition enters the history before the search runs, so one whose search fails is still
    // offered at the next Load.
    if (!m_sCondition.isEmpty() && m_host)
        m_host->RegisterHistoryData(m_kind.historyKey, m_sCondition);
    // In condition-only mode no search runs and m_sFound keeps its earlier value. A failed search
    // leaves the dialog open.
    if (!m_conditionOnly && !RunSearch(m_sCondition, m_sFound))
        return;
    m_inputOK = true;
    hide();
}

void CaseFindCondDialog::FitPanelHeight()
{
    // At least 120 pixels: a client height of 90 gives 120, one of 300 stays 300. The layout then
    // passes the new height on to the dialog.
    m_panel->setFixedHeight(qMax(m_panel->ClientHeight(), 120));
}
