// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmContactGetFindCond.h"

#include "ContactFindRules.h"
#include "ContactThisUtils.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucFindContact.h"

#include <QtWidgets/QBoxLayout>

namespace EngineUtils = pce::ThisUtils;

namespace {

const QString kHistoryKey = QStringLiteral("ContactGetFindCond");

int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

frmContactGetFindCond::frmContactGetFindCond(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pfcFind(new PucFindContact(this))
{
    setObjectName(QStringLiteral("frmContactGetFindCond"));
    setWindowTitle(QStringLiteral("查找联系人"));
    pfcFind->setObjectName(QStringLiteral("pfcFind"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pfcFind);
    setMinimumSize(200, 120);
    resize(twipsToPixels(4785, logicalDpiX()), twipsToPixels(4005, logicalDpiY()));
    connect(pfcFind, &PucFindPanel::FindButtonClicked, this, [this] { OnFind(); });
    connect(pfcFind, &PucFindPanel::CancelButtonClicked, this, [this] {
        m_inputOK = false;
        hide();
    });
    connect(pfcFind, &PucFindPanel::ClientHeightChanged, this, [this] { FitPanelHeight(); });
}

frmContactGetFindCond::~frmContactGetFindCond()
{
    Unload();
}

void frmContactGetFindCond::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object) && object)
        m_engine = object;
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object) && object)
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void frmContactGetFindCond::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_host)
        m_host->RegisterSkinClient(this);
    QString history = m_host ? m_host->GetRegisteredHistoryData(kHistoryKey) : QString();
    if (history.isEmpty())
        history = ContactFindRules::DefaultCondition(QStringLiteral("data"), QStringLiteral("item"),
                                                     m_host ? m_host->GetCurrentEmpGUID() : QString());
    pfcFind->SetLookupDataMgr(m_lookup);
    pfcFind->SetData(history);
    FitPanelHeight();
}

void frmContactGetFindCond::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_host)
        m_host->UnRegisterSkinClient(this);
}

void frmContactGetFindCond::SetOption(const QString &sOptionXml)
{
    pfcFind->SetOption(sOptionXml);
}

bool frmContactGetFindCond::SetConditionData(const QString &sDataXml)
{
    return pfcFind->SetData(sDataXml);
}

bool frmContactGetFindCond::GetConditionData(QString &sDataXml) const
{
    sDataXml = m_sCondition;
    return true;
}

bool frmContactGetFindCond::GetContactList(QString &sResult) const
{
    sResult = m_sResult;
    return true;
}

bool frmContactGetFindCond::GetCompoundData(QString &sData) const
{
    return ContactFindRules::CompoundData(m_sCondition, m_sResult, sData);
}

void frmContactGetFindCond::SetSkin(IPelkSkin *cINewSkin)
{
    if (cINewSkin)
        pfcFind->ApplySkin(cINewSkin);
}

void frmContactGetFindCond::OnFind()
{
    m_sCondition.clear();
    if (!pfcFind->GetData(m_sCondition))
        return;
    if (!m_sCondition.isEmpty() && m_host)
        m_host->RegisterHistoryData(kHistoryKey, m_sCondition);
    if (!m_conditionOnly) {
        ContactFindRules::Search search;
        QString error;
        QString result;
        if (!ContactFindRules::BuildSearch(m_sCondition, m_host ? m_host->GetCurrentEmpGUID() : QString(), search,
                                           &error)
            || !ContactFindRules::RunSearch(qobject_cast<IPdaeDataAccess *>(m_engine.data()), search, result, &error)) {
            EngineUtils::ShowErrorMsg(error);
            return;
        }
        m_sResult = result;
    }
    m_inputOK = true;
    hide();
}

void frmContactGetFindCond::FitPanelHeight()
{
    // The dialog follows the panel both ways. Qt sizes the client area: the frame and the caption
    // come on top by themselves.
    resize(width(), pfcFind->ClientHeight() + 16);
}
