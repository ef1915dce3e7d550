// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmContactFind.h"

#include "ContactFindRules.h"
#include "ContactThisUtils.h"
#include "SkinClientUtils.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"
#include "mduPelk.h"

#include "PucContactList.h"
#include "PucFindContact.h"
#include "PucListView.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

namespace EngineUtils = pce::ThisUtils;

namespace {

// OnFind stores the last condition under this key and Load reads it back, so both must use the
// same text.
const QString kHistoryKey = QStringLiteral("ContactFind");

// A twip is 1/1440 of an inch: 3600 twips at 96 dpi give 240 pixels.
int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

// The default goes to StrToLong as its fallback number. Any result other than 0 counts as true, -1
// as well as 1.
bool flagOf(const PcuGeneralItems &cOptions, const char *sName, bool bDefault)
{
    const QString value = cOptions.GetItemValueByName(QLatin1String(sName));
    return EngineUtils::StrToLong(value, bDefault ? 1 : 0) != 0;
}

} // namespace

// Builds and connects all widgets; the data comes later, in Load. A search goes from the panel's
// button through OnFind and prvFindContact to prvLoadContactList, and a choice goes through OnOK
// into m_sSelected. The two panes are created without a parent and belong to the splitter once it
// has added them.
frmContactFind::frmContactFind(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , splFind(new QSplitter(Qt::Horizontal, this))
    , m_picFind(new QWidget)
    , m_picContactList(new QWidget)
{
    setObjectName(QStringLiteral("frmContactFind"));
    setWindowTitle(QStringLiteral("查找联系人"));
    splFind->setObjectName(QStringLiteral("splFind"));
    m_picFind->setObjectName(QStringLiteral("picFind"));
    m_picContactList->setObjectName(QStringLiteral("picContactList"));
    pfcFind = new PucFindContact(m_picFind);
    pfcFind->setObjectName(QStringLiteral("pfcFind"));
    pclContact = new PucContactList(m_picContactList);
    pclContact->setObjectName(QStringLiteral("pclContact"));
    cmdOK = new QPushButton(QStringLiteral("选择"), m_picContactList);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdView = new QPushButton(QStringLiteral("查看"), m_picContactList);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdCancel = new QPushButton(QStringLiteral("关闭"), m_picContactList);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *findLayout = new QVBoxLayout(m_picFind);
    findLayout->setContentsMargins(0, 0, 0, 0);
    findLayout->addWidget(pfcFind);
    // The list over the buttons, 5 pixels apart; the shown buttons stand right-aligned without gaps
    // (a hidden button leaves no room in a box layout).
    auto *listLayout = new QVBoxLayout(m_picContactList);
    listLayout->setContentsMargins(0, 0, 5, 5);
    listLayout->setSpacing(5);
    listLayout->addWidget(pclContact, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch();
    for (QPushButton *button : {cmdView, cmdOK, cmdCancel}) {
        // Push buttons in a QDialog are auto-default, so Enter in a search field could press one
        // of them.
        button->setAutoDefault(false);
        button->setMinimumSize(77, 25);
        buttons->addWidget(button);
    }
    listLayout->addLayout(buttons);
    splFind->addWidget(m_picFind);
    splFind->addWidget(m_picContactList);
    splFind->setChildrenCollapsible(false);
    // The panel's lists need about a third of the designed width; the list takes what the window gains.
    splFind->setStretchFactor(1, 1);
    // At 96 dpi these are 240 and 383 pixels, which together fill the 623 pixels of the window's
    // starting width.
    splFind->setSizes({twipsToPixels(3600, logicalDpiX()), twipsToPixels(5745, logicalDpiX())});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splFind);
    setMinimumSize(200, 120);
    resize(twipsToPixels(9345, logicalDpiX()), twipsToPixels(5850, logicalDpiY()));
    cmdOK->setVisible(m_showOK);

    connect(pfcFind, &PucFindPanel::FindButtonClicked, this, [this] { OnFind(); });
    connect(pfcFind, &PucFindPanel::ClientHeightChanged, this, [this] { FitPanelHeight(); });
    connect(pfcFind, &PucFindContact::ContactCompanyPersonSelectionChanged, this,
            [this](PFC_COMPANY_PERSON_SELECTION_ENUM eFlag) { OnCompanyPersonChanged(eFlag); });
    connect(pclContact, &PucContactList::SelectionChanged, this, [this] { UpdateButtons(); });
    connect(pclContact, &PucContactList::RowDblClick, this,
            [this](const QString &sContactGUID, const QString &, const QString &) { OnRowDblClick(sContactGUID); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { OnView(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Withdraws a choice made in an earlier showing. Hiding the dialog then ends exec() in
        // ShowModal.
        m_inputOK = false;
        hide();
    });
}

frmContactFind::~frmContactFind()
{
    // The host must not keep a registered skin client that no longer exists. Does nothing if
    // Unload has already run.
    Unload();
}

void frmContactFind::SetShowOKButton(bool bShow)
{
    m_showOK = bShow;
    cmdOK->setVisible(bShow);
}

void frmContactFind::SetShowViewButton(bool bShow)
{
    m_showView = bShow;
    cmdView->setVisible(bShow);
}

void frmContactFind::SetMultiSelection(bool bMulti)
{
    m_multiSelection = bMulti;
    pclContact->SetMultipleSelection(bMulti);
}

// Call it before Load, which hands m_lookup to the panel and the list. A null host, or an object
// the host cannot supply, leaves the earlier engine and lookup manager in place.
void frmContactFind::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object) && object)
        m_engine = object;
    // Cleared so that the engine from the query above cannot be taken for the lookup manager.
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object) && object)
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void frmContactFind::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    pfcFind->SetShowCancelButton(false);
    pfcFind->ExpandExtraCondition(true);
    pfcFind->ExpandContactScope(true);
    pfcFind->SetLookupDataMgr(m_lookup);
    QString history = m_host ? m_host->GetRegisteredHistoryData(kHistoryKey) : QString();
    // Without a host or a stored condition the panel starts from the default one, built with the
    // current employee's GUID or an empty text.
    if (history.isEmpty())
        history = ContactFindRules::DefaultCondition(QStringLiteral("row"), QStringLiteral("col"),
                                                     m_host ? m_host->GetCurrentEmpGUID() : QString());
    pfcFind->SetData(history);
    FitPanelHeight();
    // The panel gives its minimum in twips. Multiplying before the integer division keeps the
    // precision: 2000 twips at 96 dpi give 133 pixels, while dividing first would give 96.
    const int minHeight = qMax(pfcFind->MinHeight() * logicalDpiY() / 1440, 1);
    m_picFind->setMinimumSize(pfcFind->MinWidth() * logicalDpiX() / 1440, minHeight);
    m_picContactList->setMinimumSize(200, minHeight);
    pclContact->SetLookupDataMgr(m_lookup);
    pclContact->SetEnableRowContextMenu(false);
    pclContact->SetMultipleSelection(m_multiSelection);
    cmdOK->setVisible(m_showOK);
    cmdView->setVisible(m_showView);
    UpdateButtons();
    // Registered last, so that a SetSkin made during this call finds the window set up.
    if (m_host)
        m_host->RegisterSkinClient(this);
}

void frmContactFind::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_host)
        m_host->UnRegisterSkinClient(this);
}

// An empty text changes nothing, but a parsed one sets all three flags, with defaults for those it
// lacks: options that name only multiselection also hide cmdOK and show cmdView.
void frmContactFind::SetOption(const QString &sOptionXml)
{
    if (sOptionXml.isEmpty())
        return;
    PcuGeneralItems options;
    if (options.Parse(sOptionXml)) {
        SetMultiSelection(flagOf(options, "multiselection", false));
        SetShowOKButton(flagOf(options, "showokbutton", false));
        SetShowViewButton(flagOf(options, "showviewbutton", true));
        if (options.GetItemByName(QStringLiteral("oktext")))
            cmdOK->setText(options.GetItemValueByName(QStringLiteral("oktext")));
    }
    // The panel gets the text even when it could not be parsed above.
    pfcFind->SetOption(sOptionXml);
}

// Call it after Load, which would otherwise replace the panel's condition with the stored or
// default one.
bool frmContactFind::SetConditionData(const QString &sDataXml)
{
    m_sCondition = sDataXml;
    return pfcFind->SetData(sDataXml);
}

// The list stays from the last accepted choice even if the window is later closed without one, so
// the true returned here does not mean that something was chosen.
bool frmContactFind::GetSelectedContactList(QString &sListXml)
{
    sListXml = m_sSelected;
    return true;
}

void frmContactFind::ShowModal(QWidget *OwnerForm)
{
    ::ThisUtils::PositionForm(this, OwnerForm);
    exec();
}

void frmContactFind::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pfcFind->ApplySkin(cINewSkin);
    pclContact->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin,
                                {{cmdView, "btn.view.gif"}, {cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}

void frmContactFind::OnFind()
{
    m_sCondition.clear();
    if (!pfcFind->GetData(m_sCondition))
        return;
    // Stored before the search runs, so a condition whose search fails is offered again at the
    // next Load.
    if (!m_sCondition.isEmpty() && m_host)
        m_host->RegisterHistoryData(kHistoryKey, m_sCondition);
    QString result;
    const bool found = prvFindContact(m_sCondition, result);
    // Replaced after a failure too, because OnOK looks up the selected keys in this text and it
    // must match the rows in the list.
    m_sResult = result;
    if (!found) {
        // A failed search leaves no rows to choose from: the list would offer rows the result no
        // longer holds.
        pclContact->LoadData(QString());
        UpdateButtons();
        return;
    }
    // Set only after a search that succeeded, so a list nobody has searched yet does not claim
    // that nothing was found.
    pclContact->SetEmptyText(QStringLiteral("\r\n没有找到任何符合条件的联系人！"));
    prvLoadContactList();
}

bool frmContactFind::prvFindContact(const QString &sConditionXml, QString &sResultXml)
{
    sResultXml.clear();
    ContactFindRules::Search search;
    QString error;
    // Building and running the search share one error text, so a failure of either ends in the
    // message below. The list style changes before the query runs and stays changed if the query
    // fails.
    if (ContactFindRules::BuildSearch(sConditionXml, m_host ? m_host->GetCurrentEmpGUID() : QString(), search, &error)) {
        pclContact->SetContactListStyle(search.style);
        if (ContactFindRules::RunSearch(qobject_cast<IPdaeDataAccess *>(m_engine.data()), search, sResultXml, &error))
            return true;
    }
    EngineUtils::ShowErrorMsg(error);
    return false;
}

bool frmContactFind::prvLoadContactList()
{
    PcuGeneralItems condition;
    condition.Parse(m_sCondition);
    pclContact->SetContactListStyle(
        ContactFindRules::ListStyle(condition.GetItemValueByName(QStringLiteral("company"))));
    const bool loaded = pclContact->LoadData(m_sResult);
    if (!loaded)
        EngineUtils::ShowErrorMsg(pclContact->GetLastError());
    // Runs after a failed load as well, so the buttons follow what the list now holds.
    UpdateButtons();
    return loaded;
}

// Viewing depends on the focused row and choosing on the selected rows, so one button can be
// enabled without the other.
void frmContactFind::UpdateButtons()
{
    QString key;
    pclContact->GetFocusedDataItemKey(key);
    cmdView->setEnabled(!key.isEmpty());
    QString keys;
    cmdOK->setEnabled(pclContact->GetSelectedItemKeyList(keys) > 0);
}

void frmContactFind::OnCompanyPersonChanged(qint32 eSelectionFlag)
{
    // Rows already listed keep the style of the search that found them; only an empty list follows
    // the panel's selection.
    if (pclContact->DataCount() != 0)
        return;
    pclContact->SetContactListStyle(eSelectionFlag == PCPS_COMPANY  ? PCLS_COMPANY_ONLY
                                    : eSelectionFlag == PCPS_PERSON ? PCLS_PERSON_ONLY
                                                                    : PCLS_BOTH);
}

void frmContactFind::OnRowDblClick(const QString &sContactGUID)
{
    if (sContactGUID.isEmpty())
        return;
    // click() does nothing on a disabled button, so a double click obeys the same conditions as
    // the button. Choosing comes before viewing when both are offered.
    if (m_showOK)
        cmdOK->click();
    else if (m_showView)
        cmdView->click();
}

void frmContactFind::OnOK()
{
    if (!cmdOK->isEnabled())
        return;
    QString keys;
    if (pclContact->GetSelectedItemKeyList(keys) <= 0) {
        EngineUtils::ShowErrorMsg(QStringLiteral("您还没有选择任何联系人。"));
        return;
    }
    QString list;
    QString error;
    // A negative result is an error with its text; otherwise it is the number of rows taken from
    // m_sResult.
    const qint32 taken = ContactFindRules::SelectedList(m_sResult, keys, list, &error);
    if (taken < 0) {
        EngineUtils::ShowErrorMsg(error);
        return;
    }
    // Rows the result no longer holds are no choice.
    if (taken == 0) {
        EngineUtils::ShowErrorMsg(QStringLiteral("您还没有选择任何联系人。"));
        return;
    }
    // Reached only with at least one row; the returns above leave the window open for another try.
    m_sSelected = list;
    m_inputOK = true;
    hide();
}

void frmContactFind::OnView()
{
    // click() also works on a hidden button, so visibility is checked as well.
    if (!cmdView->isEnabled() || !cmdView->isVisible())
        return;
    QString key;
    pclContact->GetFocusedDataItemKey(key);
    if (key.isEmpty() || !m_host)
        return;
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), key);
    if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("con.view"), &options), nullptr, this))
        EngineUtils::ShowErrorMsg(m_host->GetLastError());
}

// Runs in Load and whenever the panel's height changes. With a panel height of 500 the window
// needs 516 pixels: one of 390 grows to that, one of 600 stays as it is.
void frmContactFind::FitPanelHeight()
{
    // Qt sizes the client area: the frame and the caption come on top by themselves. The window only
    // grows for the panel.
    const int needed = pfcFind->ClientHeight() + 16;
    if (height() < needed)
        resize(width(), needed);
}
