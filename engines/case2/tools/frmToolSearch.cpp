// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmToolSearch.h"

#include "Case2ThisUtils.h"
#include "LibSearchRules.h"
#include "ToolSearchRules.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PdsLookupDataMgr.h"

#include "PucFindCase.h"
#include "PucFindContact.h"
#include "PucFindDoc.h"
#include "PucFindMat.h"
#include "PucFindTpl.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>

namespace EngineUtils = pce5::ThisUtils;

namespace {

// The least client area the tabs and panels are laid out for.
constexpr int kMinClientWidth = 300;
// AdjustHeight uses this as its floor too, so a low panel never shrinks the window below it.
constexpr int kMinClientHeight = 400;
// What the window adds below a panel's client height.
constexpr int kBottomSpace = 16;

} // namespace

// Builds the whole widget tree and its connections without a host. The panels get their lists and
// conditions later, in Load.
frmToolSearch::frmToolSearch(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("frmToolSearch"));
    setWindowTitle(QStringLiteral("高级搜索"));
    setMinimumSize(kMinClientWidth, kMinClientHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    Label9 = new QLabel(QStringLiteral("正在搜索......"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    QFont songFont(QStringLiteral("AR PL UMing CN"));
    songFont.setPointSize(9);
    Label9->setFont(songFont);
    Label9->setStyleSheet(QStringLiteral("color: grey"));
    Image2 = new QFrame(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedHeight(2);
    Image2->setStyleSheet(QStringLiteral("background: #7a96c8"));
    Image5 = new QFrame(this);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFrameShape(QFrame::HLine);
    Image5->setFrameShadow(QFrame::Sunken);

    tabSearch = new QTabWidget(this);
    tabSearch->setObjectName(QStringLiteral("tabSearch"));
    // The panels start without a parent and are owned by their page once the loop below calls
    // setParent. All five must exist before that loop, because it uses Panel(k) without a null
    // check.
    pfcFindCase = new PucFindCase;
    pfcFindCase->setObjectName(QStringLiteral("pfcFindCase"));
    pfcFindContact = new PucFindContact;
    pfcFindContact->setObjectName(QStringLiteral("pfcFindContact"));
    pfdFindDoc = new PucFindDoc;
    pfdFindDoc->setObjectName(QStringLiteral("pfdFindDoc"));
    pftFindTpl = new PucFindTpl;
    pftFindTpl->setObjectName(QStringLiteral("pftFindTpl"));
    pfmFindMat = new PucFindMat;
    pfmFindMat->setObjectName(QStringLiteral("pfmFindMat"));
    // The kind's value, 0 for cases to 4 for materials, serves as caption index, picSearch index
    // and tab position at once. tabSearch_Click passes the tab index straight to Panel, so
    // captions, enum and tab order have to change together.
    const QString captions[] = {QStringLiteral("卷宗"), QStringLiteral("联系人"), QStringLiteral("文档"),
                                QStringLiteral("文档模板"), QStringLiteral("资料")};
    for (qint32 k = TLS_TYPE_CASE; k <= TLS_TYPE_MAT; ++k) {
        QWidget *page = new QWidget;
        page->setObjectName(QStringLiteral("picSearch%1").arg(k));
        page->setProperty("Tag", k);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        PucFindPanel *panel = Panel(k);
        panel->setParent(page);
        // The panel takes the whole page; its own sections scroll or stretch within it.
        pageLayout->addWidget(panel, 1);
        picSearch[size_t(k)] = page;
        tabSearch->addTab(page, captions[k]);
        // Captured by value, since k moves on while the connection stays.
        const auto kind = TL_SEARCH_TYPE_ENUM(k);
        connect(panel, &PucFindPanel::FindButtonClicked, this, [this, kind] { FindButtonClicked(kind); });
        connect(panel, &PucFindPanel::CancelButtonClicked, this, [this] { CloseDialog(false); });
        // A height change on a page that is not selected is ignored here; tabSearch_Click asks for
        // that panel's height when its tab is chosen.
        connect(panel, &PucFindPanel::ClientHeightChanged, this, [this, panel] {
            if (tabSearch->currentWidget() && panel->parentWidget() == tabSearch->currentWidget())
                AdjustHeight(panel->ClientHeight());
        });
    }
    // Connected after the tabs are added: the first addTab already emits currentChanged, and
    // AdjustHeight would then call layout(), which is still null at that point.
    connect(tabSearch, &QTabWidget::currentChanged, this, [this] { tabSearch_Click(); });

    auto *header = new QHBoxLayout;
    header->addWidget(Image1);
    auto *headerText = new QVBoxLayout;
    headerText->addStretch();
    headerText->addWidget(Label9);
    headerText->addWidget(Image2);
    header->addLayout(headerText, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(header);
    layout->addWidget(Image5);
    layout->addWidget(tabSearch, 1);
    resize(345, kMinClientHeight);
}

frmToolSearch::~frmToolSearch()
{
    // Runs while m_search still exists, as members are destroyed after this body. It keeps the
    // host from holding a registration for a destroyed dialog, so a host that accepted the
    // registration must outlive the dialog or be replaced by none first.
    Unload();
}

// Gives null for a value outside the five kinds, such as TLS_TYPE_UNKNOWN or the -1 of a tab
// control without a selection. Callers that take a kind from outside test for it; loops from case
// to material need not.
PucFindPanel *frmToolSearch::Panel(qint32 nKind) const
{
    switch (nKind) {
    case TLS_TYPE_CASE:
        return pfcFindCase;
    case TLS_TYPE_CONTACT:
        return pfcFindContact;
    case TLS_TYPE_DOC:
        return pfdFindDoc;
    case TLS_TYPE_TPL:
        return pftFindTpl;
    case TLS_TYPE_MAT:
        return pfmFindMat;
    default:
        return nullptr;
    }
}

bool frmToolSearch::GenerateSearchResult(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sCondition,
                                         QString &sSearchResultFile)
{
    // Leaves m_searchType, m_searchCondition and m_resultDataFile as they were; those belong to
    // FindButtonClicked.
    return m_search.RunSearch(eSearchType, sCondition, sSearchResultFile);
}

void frmToolSearch::SetHostObj(IPelkHost *cIHostObj)
{
    // Has to come before Load, which takes the lookup data, the history and the skin registration
    // from this host. The same host should stay set until Unload, which unregisters with the one
    // set at that time.
    m_search.SetHostObj(cIHostObj);
}

void frmToolSearch::SetOption(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sOptionXml)
{
    if (PucFindPanel *panel = Panel(eSearchType))
        panel->SetOption(sOptionXml);
}

// False for a kind without a panel or when the panel refuses the data. Call it after Load, because
// Load presets every panel again and would replace the condition.
bool frmToolSearch::SetConditionData(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sDataXml)
{
    PucFindPanel *panel = Panel(eSearchType);
    return panel && panel->SetData(sDataXml);
}

QString frmToolSearch::prvInitialCondition(TL_SEARCH_TYPE_ENUM eSearchType) const
{
    IPelkHost *host = m_search.HostObject();
    if (host) {
        // The first non-empty entry wins, in key order: for cases ToolSearch.case, then
        // CaseGetFindCond, then CaseFind.
        for (const QString &key : ToolSearchRules::HistoryKeys(eSearchType)) {
            const QString history = host->GetRegisteredHistoryData(key);
            if (!history.isEmpty())
                return history;
        }
    }
    return ToolSearchRules::DefaultCondition(eSearchType, host ? host->GetCurrentEmpGUID() : QString());
}

void frmToolSearch::InitializeControls()
{
    IPelkHost *host = m_search.HostObject();
    // Null when there is no manager or it is of another class; the list reading below then yields
    // empty lists.
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_search.LookupDataMgr());
    pfcFindCase->SetLookupDataMgr(lookup);
    pfcFindContact->SetLookupDataMgr(lookup);
    pfdFindDoc->SetHostObj(host);
    // A list that cannot be read leaves its panel with an empty one, without a message.
    const auto filtered = [lookup](const QString &sListID, const QString &sFlagField) {
        if (!lookup)
            return QString();
        try {
            return LibSearchRules::FilteredList(*lookup, sListID, sFlagField);
        } catch (...) {
            return QString();
        }
    };
    pftFindTpl->SetTplTypeList(filtered(QStringLiteral("s_s_doc_type"), QStringLiteral("tplable_flag")));
    pftFindTpl->SetTplFileTypeList(filtered(QStringLiteral("s_s_doc_file_type"), QStringLiteral("editable_flag")));
    pfmFindMat->SetLookupDataMgr(lookup);
    QString materialTypes;
    // A failed read is cleared, so nothing the call may have left in the text reaches the panel.
    if (lookup && !lookup->GetLookupDataXml(QStringLiteral("s_s_material_type"), materialTypes))
        materialTypes.clear();
    pfmFindMat->SetMatTypeList(materialTypes);
    // Comes last, so that a condition is set on a panel that already has its lists and lookup
    // manager.
    for (qint32 k = TLS_TYPE_CASE; k <= TLS_TYPE_MAT; ++k)
        Panel(k)->SetData(prvInitialCondition(TL_SEARCH_TYPE_ENUM(k)));
}

void frmToolSearch::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    InitializeControls();
    // The host's answer is kept, so that Unload unregisters only after an accepted registration.
    if (IPelkHost *host = m_search.HostObject())
        m_registered = host->RegisterSkinClient(this);
    tabSearch_Click();
    m_inputOK = false;
}

// Does nothing unless loaded, so an explicit call followed by the destructor's is harmless. A
// later Load fills the panels anew.
void frmToolSearch::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_registered && m_search.HostObject())
        m_search.HostObject()->UnRegisterSkinClient(this);
    m_registered = false;
}

void frmToolSearch::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::PositionForm(this, OwnerForm);
    // Returns once CloseDialog hides the window. The exec result is dropped; the caller reads
    // InputOK and the result getters instead.
    exec();
}

void frmToolSearch::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    for (qint32 k = TLS_TYPE_CASE; k <= TLS_TYPE_MAT; ++k)
        Panel(k)->ApplySkin(cINewSkin);
}

void frmToolSearch::tabSearch_Click()
{
    if (PucFindPanel *panel = Panel(tabSearch->currentIndex()))
        AdjustHeight(panel->ClientHeight());
}

// Changes the height and keeps the width. With the tab control at y 44, 30 pixels of tab bar and
// frame and a panel of 500, the window becomes 44 + 30 + 500 + 16 = 590 high; a panel of 200 gives
// 290 and is raised to 400.
void frmToolSearch::AdjustHeight(qint32 nClientHeight)
{
    if (isMinimized() || isMaximized() || isFullScreen())
        return;
    // Also before the first show: the tab control's place and frame come from the laid-out children.
    layout()->activate();
    QWidget *page = tabSearch->currentWidget();
    const int tabChrome = page ? tabSearch->height() - page->height() : 0;
    resize(width(), qMax(kMinClientHeight, tabSearch->y() + tabChrome + nClientHeight + kBottomSpace));
}

void frmToolSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    tabSearch_Click();
}

void frmToolSearch::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Every page takes the selected page's size, so a tab change shows its panel laid out already.
    if (QWidget *page = tabSearch->currentWidget()) {
        for (QWidget *other : picSearch) {
            if (other != page)
                other->resize(page->size());
        }
    }
}

// The previous result is cleared first, so that each early return below leaves no condition or
// file behind. The kind is set even then.
void frmToolSearch::FindButtonClicked(TL_SEARCH_TYPE_ENUM eSearchType)
{
    m_searchCondition.clear();
    m_resultDataFile.clear();
    m_searchType = eSearchType;
    QString condition;
    if (!Panel(eSearchType)->GetData(condition))
        return;
    IPelkHost *host = m_search.HostObject();
    // Remembered before the search runs, so that a failed search still presets the next one.
    if (!condition.isEmpty() && host)
        host->RegisterHistoryData(ToolSearchRules::HistoryKeys(eSearchType).value(0), condition);
    QString file;
    // On failure the dialog stays open and the panel keeps its input.
    if (!m_search.RunSearch(eSearchType, condition, file))
        return;
    // A case search without records stays open with its condition for another try.
    if (eSearchType == TLS_TYPE_CASE && file.isEmpty())
        return;
    m_searchCondition = condition;
    m_resultDataFile = file;
    CloseDialog(true);
}

void frmToolSearch::CloseDialog(bool bInputOK)
{
    m_inputOK = bInputOK;
    // Hiding ends exec but keeps the object, so the results can still be read afterwards.
    hide();
}
