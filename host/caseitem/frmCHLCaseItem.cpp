// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLCaseItem.h"

#include "CaseItemPages.h"
#include "CaseItemTabPage.h"
#include "clsCHLCaseHelper.h"

#include "HostThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkCmdProcess.h"
#include "IPelkHost.h"

#include "PdsDatabaseFault.h"
#include "PdsLookupDataMgr.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>

namespace {

// The least client area the layout keeps; a smaller window scrolls.
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 510;
// The size a window on its own (without the main window's MDI area, which sizes it) opens at.
constexpr int kOwnWidth = 1280;
constexpr int kOwnHeight = 800;

// The canvas tells the window when it has been resized, so that the corner buttons follow.
class CanvasResizeWatch : public QObject
{
public:
    CanvasResizeWatch(QObject *parent, std::function<void()> onResize)
        : QObject(parent)
        , m_onResize(std::move(onResize))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

frmCHLCaseItem::frmCHLCaseItem(PageFactory cPages, QWidget *parent)
    : QWidget(parent)
    , m_ownPages(!cPages)
    , m_pageFactory(cPages ? std::move(cPages) : PageFactory(&CaseItemPages::Create))
    , m_caseHelper(std::make_unique<clsCHLCaseHelper>())
    , m_oddRowColor(224, 240, 255)
{
    setObjectName(QStringLiteral("frmCHLCaseItem"));
    setWindowTitle(QStringLiteral("卷宗"));
    prvBuildControls();
}

frmCHLCaseItem::~frmCHLCaseItem()
{
    // Unloading is tidying up: nothing it meets may escape a destructor.
    try {
        prvUnload();
    } catch (...) {
    }
}

void frmCHLCaseItem::prvBuildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scrArea = new QScrollArea(this);
    scrArea->setObjectName(QStringLiteral("scrArea"));
    scrArea->setFrameShape(QFrame::NoFrame);
    scrArea->setWidgetResizable(true);
    outer->addWidget(scrArea);

    fraCanvas = new QWidget;
    fraCanvas->setObjectName(QStringLiteral("fraCanvas"));
    fraCanvas->setMinimumSize(kMinWidth, kMinHeight);
    auto *canvas = new QVBoxLayout(fraCanvas);
    canvas->setContentsMargins(2, 2, 2, 2);
    tabCase = new QTabWidget(fraCanvas);
    tabCase->setObjectName(QStringLiteral("tabCase"));
    canvas->addWidget(tabCase);
    scrArea->setWidget(fraCanvas);

    picCaseID = new QWidget(tabCase);
    picCaseID->setObjectName(QStringLiteral("picCaseID"));
    picCaseID->setProperty("ControlType", QStringLiteral("PictureBox"));
    picCaseID->setFixedWidth(228);
    auto *caseIDRow = new QHBoxLayout(picCaseID);
    caseIDRow->setContentsMargins(0, 0, 0, 0);
    caseIDRow->setSpacing(2);
    lblCaseID = new QLabel(QStringLiteral("卷宗编号："), picCaseID);
    lblCaseID->setObjectName(QStringLiteral("lblCaseID"));
    txtCaseIDLabel = new QLineEdit(picCaseID);
    txtCaseIDLabel->setObjectName(QStringLiteral("txtCaseIDLabel"));
    txtCaseIDLabel->setReadOnly(true);
    txtCaseIDLabel->setFrame(false);
    caseIDRow->addWidget(lblCaseID);
    caseIDRow->addWidget(txtCaseIDLabel, 1);
    tabCase->setCornerWidget(picCaseID, Qt::TopRightCorner);

    cmdRefresh = new QPushButton(QStringLiteral("刷新"), fraCanvas);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose = new QPushButton(QStringLiteral("关闭"), fraCanvas);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *button : {cmdRefresh, cmdClose})
        button->setFixedSize(CaseItemTabPage::kCornerButtonWidth, CaseItemTabPage::kCornerButtonHeight);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    fraCanvas->installEventFilter(new CanvasResizeWatch(this, [this] {
        prvUpdateCanvasMinimum();
        prvLayoutCorner();
    }));
    tabCase->installEventFilter(new CanvasResizeWatch(this, [this] { prvLayoutCorner(); }));

    // The general page shows with the window; the other pages are made when first needed, each in a
    // holder of its own that the tab strip shows until then.
    for (qint32 tab = 1; tab <= kTabCount; ++tab) {
        if (tab == 1) {
            prvMakePage(tab);
            continue;
        }
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("fraTab%1").arg(tab - 1));
        // The window's least size stays what the page will ask for.
        if (m_ownPages)
            holder->setMinimumWidth(CaseItemPages::LeastWidth(tab));
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pageHolder[size_t(tab - 1)] = holder;
    }
}

CaseItemTabPage *frmCHLCaseItem::prvMakePage(qint32 nTab)
{
    CaseItemTabPage *page = m_pageFactory(nTab);
    if (!page)
        page = CaseItemPages::Create(nTab);
    page->setObjectName(QStringLiteral("pic%1").arg(nTab - 1));
    pic[size_t(nTab - 1)] = page;
    if (QWidget *holder = m_pageHolder[size_t(nTab - 1)]) {
        holder->layout()->addWidget(page);
        // A holder on show shows the page at once, not at the next events.
        if (holder->isVisible())
            page->show();
    }
    if (m_tabsInitialized)
        prvSetUpPage(nTab);
    if (nTab == 2 && m_holdingContacts)
        prvLoadHeldContacts();
    return page;
}

// Refresh and Close sit in the strip's bottom right corner, over the shown page's button row.
void frmCHLCaseItem::prvLayoutCorner()
{
    if (!cmdClose || !tabCase)
        return;
    const QRect strip = tabCase->geometry();
    cmdClose->move(strip.x() + strip.width() - cmdClose->width() - 4,
                   strip.y() + strip.height() - cmdClose->height() - 4);
    cmdRefresh->move(cmdClose->x() - cmdRefresh->width() - 1, cmdClose->y());
    cmdRefresh->raise();
    cmdClose->raise();
}

void frmCHLCaseItem::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    if (!cHostObj)
        return;
    QObject *lookup = nullptr;
    if (cHostObj->QueryObject(HOID_LOOKUPDATAMGR, lookup) && qobject_cast<PdsLookupDataMgr *>(lookup))
        m_lookupDataMgr = lookup;
    m_caseHelper->SetHostObj(cHostObj);
    m_cDCContactChangeListener =
        qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACT));
    m_cDCCaseChangeListener =
        qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_CASE));
    m_cDCPMChangeListener = qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_PM));
    // Events arrive inside the notifier's call: direct connections.
    if (DataChangeListener *l = m_cDCContactChangeListener) {
        connect(l, &DataChangeListener::DataUpdated, this,
                [this](qint32 id, const QString &dataID, const QString &) { prvContactUpdated(id, dataID); },
                Qt::DirectConnection);
        connect(l, &DataChangeListener::DataDeleted, this,
                [this](qint32 id, const QString &dataID, const QString &) { prvContactDeleted(id, dataID); },
                Qt::DirectConnection);
    }
    if (DataChangeListener *l = m_cDCCaseChangeListener) {
        connect(l, &DataChangeListener::DataAdded, this, &frmCHLCaseItem::prvCaseAdded, Qt::DirectConnection);
        connect(l, &DataChangeListener::DataUpdated, this, &frmCHLCaseItem::prvCaseUpdated, Qt::DirectConnection);
        connect(l, &DataChangeListener::DataDeleted, this, &frmCHLCaseItem::prvCaseDeleted, Qt::DirectConnection);
    }
    if (DataChangeListener *l = m_cDCPMChangeListener) {
        connect(l, &DataChangeListener::DataAdded, this, &frmCHLCaseItem::prvPMAddedOrUpdated, Qt::DirectConnection);
        connect(l, &DataChangeListener::DataUpdated, this, &frmCHLCaseItem::prvPMAddedOrUpdated,
                Qt::DirectConnection);
        connect(l, &DataChangeListener::DataDeleted, this,
                [this](qint32 id, const QString &dataID, const QString &) { prvPMDeleted(id, dataID); },
                Qt::DirectConnection);
    }
}

bool frmCHLCaseItem::Load()
{
    InitializeTabs();
    if (m_host) {
        // The host paints the window at once.
        m_skinRegistered = m_host->RegisterSkinClient(this);
    }
    // The case is not set yet: the selection fetches nothing.
    tabCase->setCurrentIndex(0);
    connect(tabCase, &QTabWidget::currentChanged, this, [this](int index) {
        // The page shown is there before its data is fetched, whatever the fetch answers.
        TabPage(index + 1);
        prvTabSelected(index);
    });
    prvUpdateCaption();
    return true;
}

void frmCHLCaseItem::prvUpdateCanvasMinimum()
{
    // A page that needs more than the least area (a long button row, a long text shown whole) widens
    // the canvas; the window scrolls. A page's needs change with what it shows.
    const QSize least = QSize(kMinWidth, kMinHeight).expandedTo(fraCanvas->minimumSizeHint());
    if (fraCanvas->minimumSize() != least)
        fraCanvas->setMinimumSize(least);
}

void frmCHLCaseItem::InitializeTabs()
{
    InitializeTabStrip();
    for (CaseItemTabPage *page : pic) {
        if (page)
            page->InitializeTab(this);
    }
    m_tabsInitialized = true;
    prvUpdateCanvasMinimum();
    prvGreyLockedEdits(this);
}

void frmCHLCaseItem::prvGreyLockedEdits(QWidget *cPart)
{
    // Locked edit fields show grey text, the case number excepted.
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (QLineEdit *edit : cPart->findChildren<QLineEdit *>()) {
        if (!edit->isReadOnly() || edit->objectName() == u"txtCaseID")
            continue;
        QPalette p = edit->palette();
        p.setColor(QPalette::Text, grey);
        edit->setPalette(p);
    }
}

// A page made after the window loaded gets, in the same order, what the window gave the others:
// its set-up, the grey of its locked fields, the skin and then its buttons.
void frmCHLCaseItem::prvSetUpPage(qint32 nTab)
{
    CaseItemTabPage *page = pic[size_t(nTab - 1)];
    page->InitializeTab(this);
    prvUpdateCanvasMinimum();
    prvGreyLockedEdits(page);
    if (IPelkSkin *skin = prvCurrentSkin())
        prvApplyPageSkin(nTab, skin);
    prvUpdatePageButtons(nTab);
}

void frmCHLCaseItem::InitializeTabStrip()
{
    QFont font = tabCase->font();
    font.setPointSize(9);
    tabCase->setFont(font);
    tabCase->setDocumentMode(false);
    tabCase->setUsesScrollButtons(false);
    tabCase->clear();
    static const char *const captions[kTabCount] = {"卷宗首页", "联系人", "任务安排", "卷宗文档", "财务往来", "参考资料"};
    // The first page added becomes the strip's current one, which lays it out at once at the size the
    // strip has before the window is shown; it is laid out when the window shows, at the window's size.
    QLayout *first = pic[0] ? pic[0]->layout() : nullptr;
    const bool firstEnabled = first && first->isEnabled();
    if (firstEnabled)
        first->setEnabled(false);
    for (qint32 tab = 0; tab < kTabCount; ++tab) {
        QWidget *shown = m_pageHolder[size_t(tab)] ? m_pageHolder[size_t(tab)] : pic[size_t(tab)];
        tabCase->addTab(shown, QString::fromUtf8(captions[tab]));
    }
    if (firstEnabled)
        first->setEnabled(true);
}

void frmCHLCaseItem::SetReadOnlyMode(bool bReadOnly)
{
    m_readOnly = bReadOnly;
    UpdateButtonStates();
    prvUpdateCaption();
}

void frmCHLCaseItem::SetOpenRights(const QHash<QString, PdsRightAnswer> &cAnswers)
{
    m_openRights = cAnswers;
}

qint32 frmCHLCaseItem::prvAskCaseRight(const QString &sRightKey, QString &sReason, QString &sError)
{
    const auto known = m_openRights.constFind(sRightKey.toLower());
    if (known != m_openRights.constEnd()) {
        const PdsRightAnswer answer = *known;
        m_openRights.erase(known);
        sReason = answer.Reason();
        sError.clear();
        return answer.Code();
    }
    const qint32 code = m_caseHelper->GetCaseShareItem(m_caseGUID, sRightKey, sReason);
    sError = m_caseHelper->GetLastError();
    return code;
}

bool frmCHLCaseItem::SetCaseGUID(const QString &sCaseGUID)
{
    m_caseGUID = sCaseGUID;
    QString reason;
    QString error;
    // A failed check is a refusal, without a box.
    m_generalEditRight = prvAskCaseRight(QStringLiteral("case.General.edit"), reason, error) == 0;
    QString failure;
    try {
        m_toldReadError.clear();
        if (!prvRefreshCaseGeneral()) {
            // An outage is told as the outage, the schema changed under the read as that, not as a
            // failed read; a read's box that told it already is not followed by another.
            const QString readError = m_caseHelper->GetLastError();
            if (readError.contains(pelk::lostConnectionText()))
                failure = readError;
            else if (PdsDatabaseFault::TellsSchemaChange(readError))
                failure = readError == m_toldReadError ? QString() : readError;
            else
                failure = QStringLiteral("读取卷宗数据出错。");
            if (failure.isEmpty()) {
                m_caseGUID.clear();
                return false;
            }
        }
    } catch (const pelk::Error &e) {
        failure = e.description();
    } catch (const std::exception &e) {
        failure = pelk::Error::current().description();
    }
    // Later reads ask their rights as they stand then.
    m_openRights.clear();
    if (failure.isEmpty()) {
        UpdateButtonStates();
        return true;
    }
    phost::ThisUtils::ShowErrorMsg(failure, QStringLiteral("打开卷宗"));
    m_caseGUID.clear();
    return false;
}

QString frmCHLCaseItem::CaseName() const
{
    return m_caseName;
}

QString frmCHLCaseItem::CaseID() const
{
    return m_caseID;
}

void frmCHLCaseItem::SetCaseTitle(const QString &sCaseID, const QString &sCaseName)
{
    m_caseID = sCaseID;
    m_caseName = sCaseName;
    txtCaseIDLabel->setText(sCaseID);
    prvUpdateCaption();
}

void frmCHLCaseItem::prvUpdateCaption()
{
    QString caption = m_caseID.isEmpty() ? QStringLiteral("卷宗") : m_caseID;
    if (m_readOnly && !m_caseID.isEmpty())
        caption += QStringLiteral(" （只读）");
    setWindowTitle(caption);
}

PdsLookupDataMgr *frmCHLCaseItem::LookupDataMgr() const
{
    return qobject_cast<PdsLookupDataMgr *>(m_lookupDataMgr.data());
}

bool frmCHLCaseItem::TabViewRight(qint32 nTab) const
{
    return nTab >= 1 && nTab <= kTabCount && m_tabViewRight[size_t(nTab - 1)];
}

bool frmCHLCaseItem::TabLoaded(qint32 nTab) const
{
    return nTab >= 1 && nTab <= kTabCount && m_tabLoaded[size_t(nTab - 1)];
}

CaseItemTabPage *frmCHLCaseItem::TabPage(qint32 nTab)
{
    if (nTab < 1 || nTab > kTabCount)
        return nullptr;
    CaseItemTabPage *page = pic[size_t(nTab - 1)];
    return page ? page : prvMakePage(nTab);
}

bool frmCHLCaseItem::TabMade(qint32 nTab) const
{
    return nTab >= 1 && nTab <= kTabCount && pic[size_t(nTab - 1)];
}

void frmCHLCaseItem::UpdateButtonStates()
{
    // A page not made yet takes its states when it is.
    for (qint32 tab = 1; tab <= kTabCount; ++tab) {
        if (TabMade(tab))
            prvUpdatePageButtons(tab);
    }
}

void frmCHLCaseItem::prvUpdatePageButtons(qint32 nTab)
{
    bool enabled = !m_readOnly && TabViewRight(nTab);
    if (nTab == 1)
        enabled = enabled && m_generalEditRight;
    pic[size_t(nTab - 1)]->UpdateTabButtons(enabled);
}

bool frmCHLCaseItem::RunCmd(const QString &sCmdXml, QString *sResultXml)
{
    if (!m_host)
        return false;
    QVariant result;
    if (m_host->RunCmd(sCmdXml, &result, this)) {
        if (sResultXml)
            *sResultXml = result.toString();
        return true;
    }
    phost::ThisUtils::ShowErrorMsg(m_host->GetLastError());
    return false;
}

// IPelkContainerForm: the window keeps no error and takes no child.
void frmCHLCaseItem::RaiseLastError() {}

QString frmCHLCaseItem::GetLastError()
{
    return {};
}

bool frmCHLCaseItem::SetChildForm(IPelkChildForm *, QWidget *)
{
    return true;
}

ENUM_HOST_MODE frmCHLCaseItem::RunningMode() const
{
    return HM_MDI_MODE;
}

IPelkChildForm *frmCHLCaseItem::ChildForm() const
{
    return nullptr;
}

IPelkChildForm *frmCHLCaseItem::ReleaseChildForm(const QVariant &)
{
    return nullptr;
}

bool frmCHLCaseItem::SetProcessObject(IPelkCmdProcess *cProc)
{
    m_process = cProc;
    m_processObject = dynamic_cast<QObject *>(cProc);
    return false;
}

// The case is open already: nothing reloads, the library brings the window to the front.
bool frmCHLCaseItem::NotifyRefresh(const QString &, bool &, QWidget *)
{
    return true;
}

void frmCHLCaseItem::cmdClose_Click()
{
    // In the MDI area the frame closes, asking the window first.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void frmCHLCaseItem::RunAfterFirstPaint(std::function<void()> fn)
{
    m_afterPaint.push_back(std::move(fn));
    // A window not on show may never paint: what waits runs at the next events.
    if (m_painted || !isVisible()) {
        prvQueueAfterPaint();
        return;
    }
    if (!m_watchingPaint) {
        // The tab strip's frame is painted whenever the window is.
        m_watchingPaint = true;
        tabCase->installEventFilter(this);
    }
}

void frmCHLCaseItem::prvQueueAfterPaint()
{
    if (m_afterPaint.empty())
        return;
    // Queued on the application: what waits does not need the window, which may be gone by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [waiting = std::move(m_afterPaint)] {
            for (const std::function<void()> &fn : waiting)
                fn();
        },
        Qt::QueuedConnection);
    m_afterPaint.clear();
}

bool frmCHLCaseItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabCase && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        m_watchingPaint = false;
        tabCase->removeEventFilter(this);
        prvQueueAfterPaint();
    }
    return QWidget::eventFilter(watched, event);
}

void frmCHLCaseItem::setVisible(bool bVisible)
{
    // Laid out once at the size it shows at, not at its hint and then again.
    if (bVisible && isWindow() && !testAttribute(Qt::WA_Resized) && !isVisible())
        resize(QSize(kOwnWidth, kOwnHeight).expandedTo(minimumSizeHint()));
    QWidget::setVisible(bVisible);
}

void frmCHLCaseItem::closeEvent(QCloseEvent *event)
{
    if (!prvQueryClose()) {
        event->ignore();
        return;
    }
    prvUnload();
    event->accept();
}

bool frmCHLCaseItem::prvHasChanges() const
{
    // Changes that cannot be collected count as changes: the user decides.
    QString changes;
    return !pic[0]->CollectChanges(changes) || !changes.isEmpty();
}

bool frmCHLCaseItem::prvQueryClose()
{
    if (m_readOnly || m_caseGUID.isEmpty() || m_unloaded || !prvHasChanges())
        return true;
    pelk::MessageRequest request;
    request.icon = pelk::MessageIcon::Warning;
    request.title = QStringLiteral("警告");
    request.text = QStringLiteral("你修改了一些卷宗数据，关闭卷宗之前需要保存这些修改吗？");
    request.buttons = pelk::MessageButtons::YesNoCancel;
    switch (pelk::showMessage(request)) {
    case pelk::MessageAnswer::No:
        return true;
    case pelk::MessageAnswer::Yes:
        return pic[0]->SaveChanges();
    default:
        return false;
    }
}

void frmCHLCaseItem::prvUnload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Never painted: what waited for the paint still runs.
    if (m_watchingPaint && tabCase)
        tabCase->removeEventFilter(this);
    m_watchingPaint = false;
    prvQueueAfterPaint();
    if (m_host && m_skinRegistered)
        m_host->UnRegisterSkinClient(this);
    m_skinRegistered = false;
    if (m_process && m_processObject)
        m_process->CloseProcess();
    m_process = nullptr;
    m_processObject = nullptr;
    // Stop listening before anything else goes.
    for (DataChangeListener *l : {m_cDCContactChangeListener.data(), m_cDCCaseChangeListener.data(),
                                  m_cDCPMChangeListener.data()}) {
        if (l)
            l->disconnect(this);
    }
    m_cDCContactChangeListener = nullptr;
    m_cDCCaseChangeListener = nullptr;
    m_cDCPMChangeListener = nullptr;
    m_lookupDataMgr = nullptr;
    m_skin = nullptr;
    m_skinObject = nullptr;
    m_host = nullptr;
}
