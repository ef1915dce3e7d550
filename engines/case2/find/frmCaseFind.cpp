// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseFind.h"

#include "Case2ThisUtils.h"
#include "CaseFindRules.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucCaseList.h"
#include "PucFindCase.h"
#include "PucListView.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

namespace EngineUtils = pce5::ThisUtils;

namespace {

const QString kHistoryKey = QStringLiteral("CaseFind");
const QString kNoneChosen = QStringLiteral("您还没有选择卷宗。");

int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

frmCaseFind::frmCaseFind(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , splFind(new QSplitter(Qt::Horizontal, this))
    , m_picFind(new QWidget)
    , m_picList(new QWidget)
{
    setObjectName(QStringLiteral("frmCaseFind"));
    setWindowTitle(QStringLiteral("查找卷宗"));
    splFind->setObjectName(QStringLiteral("splFind"));
    m_picFind->setObjectName(QStringLiteral("picFind"));
    m_picList->setObjectName(QStringLiteral("picList"));
    pfcFind = new PucFindCase(m_picFind);
    pfcFind->setObjectName(QStringLiteral("pfcFind"));
    pdlList = new PucCaseList(m_picList);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    cmdOK = new QPushButton(QStringLiteral("选择"), m_picList);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("关闭"), m_picList);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *findLayout = new QVBoxLayout(m_picFind);
    findLayout->setContentsMargins(0, 0, 0, 0);
    findLayout->addWidget(pfcFind);
    // The list over the buttons, 5 pixels apart; a hidden "选择" leaves its place to "关闭".
    auto *listLayout = new QVBoxLayout(m_picList);
    listLayout->setContentsMargins(0, 0, 5, 5);
    listLayout->setSpacing(5);
    listLayout->addWidget(pdlList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch();
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(77, 25);
        buttons->addWidget(button);
    }
    listLayout->addLayout(buttons);
    splFind->addWidget(m_picFind);
    splFind->addWidget(m_picList);
    splFind->setChildrenCollapsible(false);
    splFind->setStretchFactor(1, 1);
    splFind->setSizes({twipsToPixels(3300, logicalDpiX()), twipsToPixels(4935, logicalDpiX())});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splFind);
    setMinimumSize(200, 120);
    resize(twipsToPixels(8235, logicalDpiX()), twipsToPixels(5235, logicalDpiY()));

    connect(pfcFind, &PucFindPanel::FindButtonClicked, this, [this] { OnFind(); });
    connect(pfcFind, &PucFindPanel::ClientHeightChanged, this, [this] { FitPanelHeight(); });
    connect(pdlList, &PucCaseList::SelectionChanged, this, [this] { UpdateOK(); });
    connect(pdlList, &PucCaseList::RowDblClick, this,
            [this](const QString &sKey, const QString &, const QString &) { OnRowDblClick(sKey); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_inputOK = false;
        hide();
    });
}

frmCaseFind::~frmCaseFind()
{
    Unload();
}

void frmCaseFind::SetShowOKButton(bool bShow)
{
    m_showOK = bShow;
    cmdOK->setVisible(bShow);
}

void frmCaseFind::SetHostObj(IPelkHost *cIHostObj)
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

void frmCaseFind::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    pfcFind->SetLookupDataMgr(m_lookup);
    pfcFind->SetShowCancelButton(false);
    QString history = m_host ? m_host->GetRegisteredHistoryData(kHistoryKey) : QString();
    if (history.isEmpty())
        history = CaseFindRules::DefaultCondition(m_host ? m_host->GetCurrentEmpGUID() : QString());
    pfcFind->SetData(history);
    FitPanelHeight();
    // The panel's limits are in twips; the list pane is at least 200 pixels wide.
    const int minHeight = qMax(twipsToPixels(pfcFind->MinHeight(), logicalDpiY()), 1);
    // At the panel's own 150 pixels its lists cut their entries short; 200 shows "（未指定）" whole, as
    // the find-condition dialog does at its narrowest.
    m_picFind->setMinimumSize(qMax(twipsToPixels(pfcFind->MinWidth(), logicalDpiX()), 200),
                              qMax(minHeight, pfcFind->ClientHeight()));
    m_picList->setMinimumSize(200, minHeight);
    pdlList->SetLookupDataMgr(m_lookup);
    pdlList->SetBorderStyle(0);
    cmdOK->setVisible(m_showOK);
    UpdateOK();
    if (m_host)
        m_registered = m_host->RegisterSkinClient(this);
}

void frmCaseFind::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
    m_registered = false;
}

void frmCaseFind::SetOption(const QString &sOptionXml)
{
    if (sOptionXml.isEmpty())
        return;
    PcuGeneralItems options;
    if (options.Parse(sOptionXml)) {
        if (options.GetItemByName(QStringLiteral("showokbutton")))
            SetShowOKButton(EngineUtils::StrToLong(options.GetItemValueByName(QStringLiteral("showokbutton")), 0) != 0);
        if (options.GetItemByName(QStringLiteral("oktext")))
            cmdOK->setText(options.GetItemValueByName(QStringLiteral("oktext")));
    }
    pfcFind->SetOption(sOptionXml);
}

bool frmCaseFind::SetConditionData(const QString &sDataXml)
{
    m_sCondition = sDataXml;
    return pfcFind->SetData(sDataXml);
}

bool frmCaseFind::GetSelectedDataList(QString &sListXml)
{
    sListXml = m_sSelected;
    return true;
}

void frmCaseFind::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::PositionForm(this, OwnerForm);
    exec();
}

void frmCaseFind::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pfcFind->ApplySkin(cINewSkin);
    pdlList->ApplySkin(cINewSkin);
    const std::pair<QPushButton *, const char *> icons[] = {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}};
    for (const auto &[button, name] : icons) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(name), QStringLiteral("@pic"));
        if (!icon.isNull())
            button->setIcon(icon);
    }
}

void frmCaseFind::OnFind()
{
    m_sCondition.clear();
    if (!pfcFind->GetData(m_sCondition))
        return;
    if (!m_sCondition.isEmpty() && m_host)
        m_host->RegisterHistoryData(kHistoryKey, m_sCondition);
    QString error;
    QString found;
    if (!CaseFindRules::RunSearch(qobject_cast<IPdaeDataAccess *>(m_engine.data()), m_sCondition,
                                  m_host ? m_host->GetCurrentEmpGUID() : QString(), CaseFindRules::Answer::WholeEntry,
                                  found, &error)) {
        // The rows of an older search are no answer to this one.
        m_sFound.clear();
        pdlList->LoadData(QString());
        UpdateOK();
        EngineUtils::ShowErrorMsg(error);
        return;
    }
    m_sFound = found;
    pdlList->DataListControl()->SetEmptyText(QStringLiteral("\r\n没有找到任何符合条件的卷宗。"));
    ShowFoundData();
}

bool frmCaseFind::ShowFoundData()
{
    const bool loaded = pdlList->LoadWellFormatData(m_sFound);
    if (!loaded) {
        m_sFound.clear();
        pdlList->LoadData(QString());
        EngineUtils::ShowErrorMsg(pdlList->GetLastError());
    }
    UpdateOK();
    return loaded;
}

void frmCaseFind::UpdateOK()
{
    QString key;
    pdlList->GetFocusedDataItemKey(key);
    cmdOK->setEnabled(!key.isEmpty());
}

void frmCaseFind::OnRowDblClick(const QString &sKey)
{
    if (!sKey.isEmpty() && m_showOK)
        cmdOK->click();
}

void frmCaseFind::OnOK()
{
    if (!cmdOK->isEnabled())
        return;
    QString keys;
    if (pdlList->GetSelectedItemKeyList(keys) <= 0) {
        EngineUtils::ShowErrorMsg(kNoneChosen);
        return;
    }
    QString list;
    QString error;
    const qint32 taken = CaseFindRules::SelectedList(m_sFound, keys, list, &error);
    // A failed copy keeps the window open: the user may try again or close it.
    if (taken < 0) {
        EngineUtils::ShowErrorMsg(error);
        return;
    }
    if (taken == 0) {
        EngineUtils::ShowErrorMsg(kNoneChosen);
        return;
    }
    m_sSelected = list;
    m_inputOK = true;
    hide();
}

void frmCaseFind::FitPanelHeight()
{
    // The panel's pane is held at least as high as its sections need, so that the window cannot be
    // made lower than that and cut them off. Qt sizes the client area: the frame and the caption come
    // on top by themselves. The window only grows for the panel.
    m_picFind->setMinimumHeight(pfcFind->ClientHeight());
    const int needed = pfcFind->ClientHeight() + 16;
    if (height() < needed)
        resize(width(), needed);
}
