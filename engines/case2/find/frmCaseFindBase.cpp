// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseFindBase.h"

#include "Case2ThisUtils.h"
#include "SkinClientUtils.h"
#include "CaseFindRules.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucFindPanel.h"
#include "PucListControl.h"
#include "PucListView.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

#include <utility>

namespace EngineUtils = pce5::ThisUtils;

namespace {

// Drives a find dialog whose panel, list and search a derived class supplies. The derived
// constructor calls Assemble, then SetHostObj comes before Load, which fills the panel and
// registers for skins. OnFind takes the panel's condition, stores it as history and keeps the
// search result in m_sFound; OnOK copies the chosen rows out of that same text, so m_sFound and
// the list must change together. Sizes given in twips, 1440 to the inch, are converted by the
// screen's resolution: 3300 twips at 96 dpi are 220 pixels.
int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

// The panes start without a parent so that a derived class can build its panel and list on them in
// its initialisers; the splitter becomes their owner in Assemble.
frmCaseFindBase::frmCaseFindBase(const QString &sName, const QString &sCaption, Texts cTexts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , splFind(new QSplitter(Qt::Horizontal, this))
    , m_texts(std::move(cTexts))
    , m_picFind(new QWidget)
    , m_picList(new QWidget)
{
    setObjectName(sName);
    setWindowTitle(sCaption);
    splFind->setObjectName(QStringLiteral("splFind"));
    m_picFind->setObjectName(QStringLiteral("picFind"));
    m_picList->setObjectName(QStringLiteral("picList"));
}

// A dialog destroyed while loaded still has to leave the host's skin clients; after an earlier
// Unload this does nothing.
frmCaseFindBase::~frmCaseFindBase()
{
    Unload();
}

// Needed once, before any other method: they use the panel, the list and the buttons without a
// null check.
void frmCaseFindBase::Assemble(PucFindPanel *cPanel, PucListControl *cList)
{
    m_panel = cPanel;
    m_list = cList;
    // The buttons after the list, so that the focus goes from the list to them.
    cmdOK = new QPushButton(QStringLiteral("选择"), m_picList);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("关闭"), m_picList);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *findLayout = new QVBoxLayout(m_picFind);
    findLayout->setContentsMargins(0, 0, 0, 0);
    findLayout->addWidget(m_panel);
    // The list over the buttons, 5 pixels apart; a hidden "选择" leaves its place to "关闭".
    auto *listLayout = new QVBoxLayout(m_picList);
    listLayout->setContentsMargins(0, 0, 5, 5);
    listLayout->setSpacing(5);
    listLayout->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch();
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        // Otherwise the dialog could press one of these buttons when Enter is typed in a condition
        // field.
        button->setAutoDefault(false);
        button->setMinimumSize(77, 25);
        buttons->addWidget(button);
    }
    listLayout->addLayout(buttons);
    splFind->addWidget(m_picFind);
    splFind->addWidget(m_picList);
    splFind->setChildrenCollapsible(false);
    // Extra width goes to the list. At 96 dpi the panes start at 220 and 329 pixels, together the
    // 549 the window is given below.
    splFind->setStretchFactor(1, 1);
    splFind->setSizes({twipsToPixels(3300, logicalDpiX()), twipsToPixels(4935, logicalDpiX())});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splFind);
    setMinimumSize(200, 120);
    resize(twipsToPixels(8235, logicalDpiX()), twipsToPixels(5235, logicalDpiY()));

    connect(m_panel, &PucFindPanel::FindButtonClicked, this, [this] { OnFind(); });
    connect(m_panel, &PucFindPanel::ClientHeightChanged, this, [this] { FitPanelHeight(); });
    connect(m_list, &PucListControl::SelectionChanged, this, [this] { UpdateOK(); });
    // A hidden button still reacts to click(), so m_showOK has to be asked here; a disabled one
    // ignores it.
    connect(m_list, &PucListControl::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        if (!sKey.isEmpty() && m_showOK)
            cmdOK->click();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
    // Clears the flag because an earlier showing may have left it true.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_inputOK = false;
        hide();
    });
}

void frmCaseFindBase::SetShowOKButton(bool bShow)
{
    m_showOK = bShow;
    cmdOK->setVisible(bShow);
}

void frmCaseFindBase::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_engine = nullptr;
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object) && object)
        m_engine = object;
    // Reset so that a query answering true without an object cannot pass the engine off as the
    // lookup manager.
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object) && object)
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void frmCaseFindBase::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // The panel gets its sources before its condition, and further down the list gets the lookup
    // manager before PrepareList.
    PreparePanel();
    m_panel->SetShowCancelButton(false);
    QString history = m_host ? m_host->GetRegisteredHistoryData(m_texts.historyKey) : QString();
    // Without a host the default condition is built with an empty employee.
    if (history.isEmpty())
        history = CaseFindRules::DefaultCondition(m_host ? m_host->GetCurrentEmpGUID() : QString());
    m_panel->SetData(history);
    FitPanelHeight();
    // The panel's limits are in twips; the list pane is at least 200 pixels wide.
    const int minHeight = qMax(twipsToPixels(m_panel->MinHeight(), logicalDpiY()), 1);
    // At the panel's own 150 pixels its lists cut their entries short; 200 shows "（未指定）" whole, as
    // the find-condition dialog does at its narrowest.
    m_picFind->setMinimumSize(qMax(twipsToPixels(m_panel->MinWidth(), logicalDpiX()), 200),
                              qMax(minHeight, m_panel->ClientHeight()));
    m_picList->setMinimumSize(200, minHeight);
    m_list->SetLookupDataMgr(m_lookup);
    PrepareList();
    m_list->SetBorderStyle(0);
    cmdOK->setVisible(m_showOK);
    UpdateOK();
    // Registration comes last, so a skin set from here on meets a prepared panel and list.
    if (m_host)
        m_registered = m_host->RegisterSkinClient(this);
}

void frmCaseFindBase::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
    m_registered = false;
}

void frmCaseFindBase::SetOption(const QString &sOptionXml)
{
    if (sOptionXml.isEmpty())
        return;
    PcuGeneralItems options;
    if (options.Parse(sOptionXml)) {
        // The item is looked for first, so that options without it leave the button as it is. "0"
        // hides the button, "1" shows it.
        if (options.GetItemByName(QStringLiteral("showokbutton")))
            SetShowOKButton(EngineUtils::StrToLong(options.GetItemValueByName(QStringLiteral("showokbutton")), 0) != 0);
        if (options.GetItemByName(QStringLiteral("oktext")))
            cmdOK->setText(options.GetItemValueByName(QStringLiteral("oktext")));
    }
    // The panel gets the whole text, even when it did not parse here, and picks out its own
    // options.
    m_panel->SetOption(sOptionXml);
}

bool frmCaseFindBase::SetConditionData(const QString &sDataXml)
{
    m_sCondition = sDataXml;
    return m_panel->SetData(sDataXml);
}

// Answers true even before a choice, then with an empty list; m_inputOK records whether one was
// made.
bool frmCaseFindBase::GetSelectedDataList(QString &sListXml)
{
    sListXml = m_sSelected;
    return true;
}

void frmCaseFindBase::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::PositionForm(this, OwnerForm);
    // Returns once the dialog is hidden. The outcome is in m_inputOK and m_sSelected, not in the
    // result code.
    exec();
}

void frmCaseFindBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    m_panel->ApplySkin(cINewSkin);
    m_list->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
    // After the list's own skin, so that the pictures a derived class adds are set last.
    ApplyListSkin(cINewSkin);
}

void frmCaseFindBase::OnFind()
{
    m_sCondition.clear();
    // When the panel gives no condition, the rows of the last search stay, in the list and in
    // m_sFound alike.
    if (!m_panel->GetData(m_sCondition))
        return;
    // Stored before the search, so a condition whose search fails is still there on the next Load.
    if (!m_sCondition.isEmpty() && m_host)
        m_host->RegisterHistoryData(m_texts.historyKey, m_sCondition);
    QString error;
    QString found;
    if (!Search(qobject_cast<IPdaeDataAccess *>(m_engine.data()), m_sCondition,
                m_host ? m_host->GetCurrentEmpGUID() : QString(), found, &error)) {
        // The rows of an older search are no answer to this one.
        m_sFound.clear();
        m_list->LoadData(QString());
        UpdateOK();
        EngineUtils::ShowErrorMsg(error);
        return;
    }
    m_sFound = found;
    // Set after a search has succeeded, so the list does not report "nothing found" before
    // anything was looked for.
    m_list->DataListControl()->SetEmptyText(m_texts.emptyList);
    ShowFoundData();
}

bool frmCaseFindBase::ShowFoundData()
{
    const bool loaded = m_list->LoadWellFormatData(m_sFound);
    if (!loaded) {
        // Both are emptied, so OnOK cannot copy rows the list does not show.
        m_sFound.clear();
        m_list->LoadData(QString());
        EngineUtils::ShowErrorMsg(m_list->GetLastError());
    }
    UpdateOK();
    return loaded;
}

// Goes by the focused row, not the selection, so the button can be enabled with nothing selected;
// OnOK checks the selection itself.
void frmCaseFindBase::UpdateOK()
{
    QString key;
    m_list->GetFocusedDataItemKey(key);
    cmdOK->setEnabled(!key.isEmpty());
}

void frmCaseFindBase::OnOK()
{
    if (!cmdOK->isEnabled())
        return;
    QString keys;
    if (m_list->GetSelectedItemKeyList(keys) <= 0) {
        EngineUtils::ShowErrorMsg(m_texts.noneChosen);
        return;
    }
    QString list;
    QString error;
    // Keys without a row in m_sFound are skipped: three keys with one unknown give 2 and are
    // accepted, while 0 is treated like no choice.
    const qint32 taken = CaseFindRules::SelectedList(m_sFound, keys, list, &error);
    // A failed copy keeps the window open: the user may try again or close it.
    if (taken < 0) {
        EngineUtils::ShowErrorMsg(error);
        return;
    }
    if (taken == 0) {
        EngineUtils::ShowErrorMsg(m_texts.noneChosen);
        return;
    }
    // Set after every check has passed, so a refused attempt leaves the earlier selection
    // untouched.
    m_sSelected = list;
    m_inputOK = true;
    hide();
}

void frmCaseFindBase::FitPanelHeight()
{
    // The panel's pane is held at least as high as its sections need, so that the window cannot be
    // made lower than that and cut them off. Qt sizes the client area: the frame and the caption come
    // on top by themselves. The window only grows for the panel.
    m_picFind->setMinimumHeight(m_panel->ClientHeight());
    // A panel 400 pixels high needs 416: a window of 349 grows to that, one of 600 keeps its
    // height.
    const int needed = m_panel->ClientHeight() + 16;
    if (height() < needed)
        resize(width(), needed);
}
