// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibFindCondDialog.h"

#include "LibraryThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"

#include "PucFindPanel.h"

#include "PelkError.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Drives a search panel inside a modal dialog, from loading the last condition to holding the rows
// found. Load registers the dialog with the host and fills the panel; the panel's signals then
// lead to prvFind, prvCancel or prvSizeToPanel. prvFind stores the condition in m_condition and,
// through RunSearch, the rows in m_found, which the getters hand out after the dialog closes.
// Derived dialogs supply lists, keys and search parameters through virtual methods, so the panel
// must be set and SetHostObj called before Load.
constexpr int kMinPanelWidth = 200;
constexpr int kMinPanelHeight = 120;
// The designed height before the panel tells its own.
constexpr int kStartHeight = 226;

[[noreturn]] void refuse(const QString &sMessage)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMessage);
}

} // namespace

// Leaves m_panel null: the derived constructor has to call prtSetPanel, because the other methods
// use the panel without checking it.
LibFindCondDialog::LibFindCondDialog(const QString &sObjectName, const QString &sCaption, int nWidth, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(sObjectName);
    setWindowTitle(sCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    resize(nWidth, kStartHeight);
}

LibFindCondDialog::~LibFindCondDialog()
{
    // Covers a dialog destroyed without an explicit Unload. m_host is a plain pointer, so the host
    // must outlive the registration.
    Unload();
}

void LibFindCondDialog::prtSetPanel(PucFindPanel *cPanel)
{
    m_panel = cPanel;
    m_panel->setMinimumSize(kMinPanelWidth, kMinPanelHeight);
    // Adding the panel to the layout makes it a child of the dialog, which then deletes it.
    layout()->addWidget(m_panel);
    connect(m_panel, &PucFindPanel::FindButtonClicked, this, &LibFindCondDialog::prvFind);
    connect(m_panel, &PucFindPanel::CancelButtonClicked, this, &LibFindCondDialog::prvCancel);
    connect(m_panel, &PucFindPanel::ClientHeightChanged, this, &LibFindCondDialog::prvSizeToPanel);
}

PdsLookupDataMgr *LibFindCondDialog::prtLookupDataMgr() const
{
    return m_lookup;
}

void LibFindCondDialog::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    // Reset first, so that a null host or a failed query does not leave the previous host's
    // objects in use.
    m_engine = nullptr;
    m_lookup = nullptr;
    if (!cHostObj)
        return;
    QObject *object = nullptr;
    if (cHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    object = nullptr;
    if (cHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void LibFindCondDialog::Load()
{
    if (!m_host || !m_lookup)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    // A second Load does not register again; after a failed registration the next Load retries.
    if (!m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    m_inputOK = false;
    // A throw from here leaves the registration standing, so Unload is still needed after a failed
    // Load.
    FillLists();
    QString condition = m_host->GetRegisteredHistoryData(HistoryKey());
    if (condition.isEmpty())
        condition = DefaultCondition();
    m_panel->SetData(condition);
    prvSizeToPanel();
}

void LibFindCondDialog::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void LibFindCondDialog::SetOption(const QString &sOptionXml)
{
    m_panel->SetOption(sOptionXml);
}

bool LibFindCondDialog::SetConditionData(const QString &sConditionXml)
{
    return m_panel->SetData(sConditionXml);
}

bool LibFindCondDialog::GetConditionData(QString &sConditionXml) const
{
    sConditionXml = m_condition;
    return true;
}

bool LibFindCondDialog::GetCompoundData(QString &sDataXml) const
{
    sDataXml.clear();
    PcuDataset dataset;
    if (!dataset.AddData(QStringLiteral("condition")))
        return false;
    // With an empty condition the "condition" block is still written, just without a row.
    if (!m_condition.isEmpty() && !dataset.AddDataRow(QStringLiteral("condition"), m_condition))
        return false;
    if (!dataset.AddData(QStringLiteral("result"), m_found))
        return false;
    return dataset.Save(sDataXml);
}

void LibFindCondDialog::SetSkin(IPelkSkin *cINewSkin)
{
    if (cINewSkin)
        m_panel->ApplySkin(cINewSkin);
}

void LibFindCondDialog::closeEvent(QCloseEvent *event)
{
    // Leaving by the title bar counts as a cancel.
    m_inputOK = false;
    QDialog::closeEvent(event);
}

void LibFindCondDialog::prvFind()
{
    QString condition;
    // When the panel gives no condition the dialog stays open and the previous m_condition is
    // kept.
    if (!m_panel->GetData(condition))
        return;
    m_condition = condition;
    // Recorded before the search runs, so a condition whose search fails is still remembered. An
    // empty condition is not recorded and leaves the older history in place.
    if (!m_condition.isEmpty() && m_host)
        m_host->RegisterHistoryData(HistoryKey(), m_condition);
    // Condition-only mode skips the search and leaves m_found untouched.
    if (!m_conditionOnly && !RunSearch(m_condition, m_found))
        return;
    m_inputOK = true;
    accept();
}

void LibFindCondDialog::prvCancel()
{
    m_inputOK = false;
    reject();
}

bool LibFindCondDialog::RunSearch(const QString &sConditionXml, QString &sFoundXml)
{
    sFoundXml.clear();
    // This runs inside a slot, and exceptions must not travel through Qt's event loop. Every
    // failure, including those raised by refuse, therefore ends in the message box below and a
    // false result.
    try {
        PcuGeneralItems condition;
        QString why;
        if (!condition.Parse(sConditionXml, false, {}, &why))
            refuse(why);
        PcuGeneralItems params;
        SearchParameters(condition, m_host ? m_host->GetCurrentEmpGUID() : QString(), params);
        // Load does not check the engine, so a missing one, or one destroyed since SetHostObj,
        // first shows up here as an error message.
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        QString found;
        if (!engine->SimpleGetDataItem(SearchFunction(), &params, found, false))
            refuse(engine->GetLastError());
        sFoundXml = found;
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description(), QString());
        return false;
    }
}

void LibFindCondDialog::prvSizeToPanel()
{
    // The panel's height decides; the width stays as designed.
    const int height = qMax(m_panel->ClientHeight(), kMinPanelHeight) + 16;
    // A client height of 210 gives 226, while one of 90 is raised to 120 and gives 136. The fixed
    // size also keeps the user from resizing the dialog; later calls start from the current width,
    // so it does not drift.
    setFixedSize(qMax(width(), kMinPanelWidth), height);
}
