// SPDX-License-Identifier: GPL-3.0-or-later
#include "mdiMain.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "IHostPanel.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"
#include "HostMduPelk.h"
#include "HostImageList.h"
#include "HostServerTimeProbe.h"
#include "XTPUtils.h"
#include "frmPanelHead.h"
#include "frmPanelSideBar.h"
#include "frmPaneRptMgr.h"
#include "frmPanelToolbar.h"
#include "frmShortcutBar.h"
#include "frmNavigation.h"

#include "IPelkSkin.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "PdsUser.h"

#include "PdaeDbAccessEngine.h"

#include "PelkConvert.h"
#include "PelkFileDialog.h"
#include "PelkGuard.h"

#include <QtCore/QChildEvent>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

namespace utils = phost::ThisUtils;

using phost::internalError;
using phost::objectNotSet;

constexpr int kConnectionCheckMs = 10000;
// Checks between two readings of the server time (ten minutes): in between the clock runs on from
// the last reading, so that the pane costs the server no connection per check.
constexpr qint32 kServerTimeReadingChecks = 60;

constexpr char kPaneIdProperty[] = "paneId";

// Status bar pane ids.
constexpr qint32 kProgressPane = 0x300001;
constexpr qint32 kUserPane = 0x300002;
constexpr qint32 kServerTimePane = 0x300003;

// Pane option flags.
constexpr int kNoClose = 1;
constexpr int kNoFloat = 4;
constexpr int kNoCaption = 8;
constexpr int kNoDock = 32;

// The docking panes, built in this order, each docked at its edge with its size.
struct PaneDef
{
    qint32 id;
    const char *name;
    Qt::DockWidgetArea area;
    int width;
    int height;
    int flags;
    // nullptr: the window's caption, or its tag when the caption is empty.
    const char16_t *title;
    // The height fixed as minimum and maximum; 0 leaves it free.
    int fixedHeight;
};

const PaneDef kPanes[] = {
    {mdiMain::PaneRptMgr, "paneRptMgr", Qt::RightDockWidgetArea, 210, 150, kNoDock, nullptr, 0},
    {mdiMain::PaneHourCharge, "paneHourCharge", Qt::BottomDockWidgetArea, 480, 120, kNoDock, nullptr, 0},
    {mdiMain::PaneToolbar, "paneToolbar", Qt::TopDockWidgetArea, 50, 20, kNoCaption, u"工具栏", 20},
    {mdiMain::PaneSideBar, "paneSideBar", Qt::LeftDockWidgetArea, 200, 50, kNoClose | kNoFloat | kNoCaption | kNoDock,
     u"侧边菜单", 0},
    {mdiMain::PaneHead, "paneHead", Qt::TopDockWidgetArea, 50, 50, kNoCaption, u"顶部菜单", 50},
};

struct ShortName
{
    const char *name;
    qint32 id;
};

const ShortName kShortNames[] = {
    {"fcp", mdiMain::PaneFcp},        {"rpt", mdiMain::PaneRptMgr},   {"tsk", mdiMain::PaneTask},
    {"inf", mdiMain::PaneInfo},       {"rmd", mdiMain::PaneRemind},   {"msg", mdiMain::PaneMessage},
    {"cmd", mdiMain::PaneCmd},        {"hc", mdiMain::PaneHourCharge},
};

// The workspace's tabs are white whatever the skin; the sheet is the tab bar's own, so tab controls
// inside the child windows keep their look.
const QString kWorkspaceTabsStyle = QStringLiteral(
    "QTabBar { background: #FFFFFF; }"
    "QTabBar::tab { background: #FFFFFF; color: #404040; border: 1px solid #C8C8C8; border-bottom: none;"
    " padding: 4px 12px; margin-right: 2px; margin-top: 2px; }"
    "QTabBar::tab:selected { color: #000000; border-top: 2px solid #3C78D8; margin-top: 0px; }"
    "QTabBar::tab:hover { background: #FFFFFF; color: #000000; }");

// The skin's style sheet. Option "styleresname" names a Qt style sheet (.qss) in the skin's data
// folder, or a folder there holding the sheet that "styleininame" names (the old skins' style file
// with an INI inside). A name that leads out of the folder, a file that is no .qss and a missing file
// give none.
QString readSkinStyleSheet(const QString &sDataFolder, QString sResName, QString sIniName)
{
    sResName.replace(u'\\', u'/');
    sIniName.replace(u'\\', u'/');
    if (sDataFolder.isEmpty() || sResName.trimmed().isEmpty())
        return {};
    const QDir folder(sDataFolder);
    const QString root = QDir::cleanPath(folder.absolutePath()) + u'/';
    QString path = QDir::cleanPath(folder.absoluteFilePath(sResName.trimmed()));
    if (!sIniName.trimmed().isEmpty() && QFileInfo(path).isDir())
        path = QDir::cleanPath(path + u'/' + sIniName.trimmed());
    const QFileInfo file(path);
    if (!path.startsWith(root) || !file.isFile() || file.suffix().compare(QStringLiteral("qss"), Qt::CaseInsensitive) != 0)
        return {};
    QFile sheet(path);
    if (!sheet.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(sheet.readAll());
}

// The head panel inside its pane; nullptr without the pane or with another window in it.
frmPanelHead *headPanel(const QDockWidget *pane)
{
    return pane ? qobject_cast<frmPanelHead *>(pane->widget()) : nullptr;
}

frmPanelToolbar *toolbarPanel(const QDockWidget *pane)
{
    return pane ? qobject_cast<frmPanelToolbar *>(pane->widget()) : nullptr;
}

// Whether the window is there for the user: neither it nor a window around it below the main window
// was closed.
bool isOpen(const QWidget *window, const QWidget *frame)
{
    for (const QWidget *widget = window; widget && widget != frame; widget = widget->parentWidget()) {
        if (widget->isHidden())
            return false;
    }
    return true;
}

} // namespace

mdiMain::mdiMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiMain"));
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
    setWindowTitle(phost::mduPELK::GetProductName());
    resize(1024, 720);

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xE0, 0xE0, 0xE0));
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &mdiMain::prvSubWindowActivated);
    setCentralWidget(mdiArea);
    // The client area changes size after the window does (its layout runs later) and also when a
    // pane opens or closes: its background follows the area itself, or the brush would tile a
    // picture made for an older size.
    mdiArea->viewport()->installEventFilter(this);
    // The top panes span the whole width; the side bar stands below them.
    setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::TopDockWidgetArea);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);

    imgSmall = new HostImageList(this);
    imgSmall->setObjectName(QStringLiteral("imgSmall"));
    imgLarge = new HostImageList(this);
    imgLarge->setObjectName(QStringLiteral("imgLarge"));

    timerTest = new QTimer(this);
    timerTest->setObjectName(QStringLiteral("timerTest"));
    timerTest->setInterval(kConnectionCheckMs);
    connect(timerTest, &QTimer::timeout, this, &mdiMain::timerTest_Timer);
}

mdiMain::~mdiMain() = default;

void mdiMain::prvSubWindowActivated(QMdiSubWindow *cWindow)
{
    if (!cWindow)
        return;
    // The area's own choice after a close is the next window made (the desktop comes first); the
    // history is kept here instead of switching the area's order, which its tabbed view does not bear
    // while windows close.
    m_activeHistory.removeAll(nullptr);
    m_activeHistory.removeAll(cWindow);
    const QPointer<QMdiSubWindow> before = m_activeHistory.isEmpty() ? nullptr : m_activeHistory.last();
    QPointer<QMdiSubWindow> back;
    for (qsizetype i = m_activeHistory.size() - 2; i >= 0 && before; --i) {
        if (m_activeHistory.at(i) && m_activeHistory.at(i)->isVisible()) {
            back = m_activeHistory.at(i);
            break;
        }
    }
    m_activeHistory.append(cWindow);
    if (!before || !back)
        return;
    // Whether the window active before has closed shows once the close has finished.
    const QPointer<QMdiSubWindow> now = cWindow;
    QMetaObject::invokeMethod(
        this,
        [this, before, back, now] {
            if ((before && before->isVisible()) || !back || !back->isVisible() || mdiArea->activeSubWindow() != now ||
                !mdiArea->subWindowList().contains(back.data()))
                return;
            m_activeHistory.removeAll(before);
            mdiArea->setActiveSubWindow(back.data());
        },
        Qt::QueuedConnection);
}

QWidget *mdiMain::HostWindow()
{
    return this;
}

QObject *mdiMain::CommonDialog()
{
    // Made when first asked for: a file dialog is costly to build, and most sessions never ask. The
    // program's own, so that a library's save over a file is asked about plainly.
    if (!cmdlgMain) {
        cmdlgMain = new pelk::FileDialog(this);
        cmdlgMain->setObjectName(QStringLiteral("cmdlgMain"));
    }
    return cmdlgMain;
}

QObject *mdiMain::SkinFrameObject()
{
    // The frame's look comes from the application's style, which stands in for a skin framework.
    return style();
}

void mdiMain::GetImageManager(HostImageList *&imgSmallOut, HostImageList *&imgLargeOut, bool &bAlphaIcon)
{
    imgSmallOut = imgSmall;
    imgLargeOut = imgLarge;
    // Qt draws every picture with its alpha channel.
    bAlphaIcon = true;
}

bool mdiMain::InitializeUI(clsHostObj *cHostObj)
{
    m_err.Clear();
    bool built = false;
    try {
        m_hostObj = cHostObj;
        m_disableQueryUnload = false;
        prvBuildUI();
        built = true;
    } catch (...) {
        m_err.SetError();
    }
    // The check runs from here on, also before the log-on and while its dialog is open; the first
    // reading is shown at once rather than after the first interval.
    timerTest->start();
    if (built && m_hostObj)
        timerTest_Timer();
    return built;
}

void mdiMain::prvBuildUI()
{
    setWindowTitle(phost::mduPELK::GetProductName());
    prvPrepareWorkspace();
    // The monitor comes first: its answer names the window of the hour-charge pane.
    const std::optional<QString> pmPaneRow = prvStartPM();
    prvBuildStatusBar();
    prvBuildPanes(pmPaneRow);
    // After the panes, so that the menus offer the panes there are.
    if (!menuBar()->findChild<QMenu *>())
        prvBuildMenus();
}

void mdiMain::prvPrepareWorkspace()
{
    if (mdiArea->viewMode() == QMdiArea::TabbedView)
        return;
    mdiArea->setViewMode(QMdiArea::TabbedView);
    mdiArea->setDocumentMode(true);
    mdiArea->setTabsClosable(true);
    // The tab menu finds a tab's window by the tab's position.
    mdiArea->setTabsMovable(false);
    auto *tabs = mdiArea->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!tabs)
        throw internalError(QStringLiteral("标签工作区没有标签栏。"));
    tabs->setObjectName(QStringLiteral("tabWorkspace"));
    // Each tab as wide as its title, so that a click beside the tabs reaches none.
    tabs->setExpanding(false);
    tabs->setStyleSheet(kWorkspaceTabsStyle);
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs, &QTabBar::customContextMenuRequested, this, &mdiMain::prvShowTabMenu);
}

std::optional<QString> mdiMain::prvStartPM()
{
    if (!m_hostObj)
        throw objectNotSet();
    const QString command = phost::mduPELK::GenerateCmdXml(QStringLiteral("pm.initpm"));
    // Without a personal-management library nobody answers the command: the window is then built
    // without its hour-charge pane, and so it is when the library refuses it (its monitor is not
    // there, or the user holds no right for it). A library that claims it and fails ends the start-up.
    clsCmdHandlerLibMgr *libraries = m_hostObj->GetCHLMgr();
    if (!libraries || !libraries->GetCmdHandlerLibObjectByCmd(command))
        return std::nullopt;
    QVariant result;
    if (!m_hostObj->RunCmd(command, &result, this)) {
        if (m_hostObj->LastCmdRefused())
            return std::nullopt;
        m_hostObj->RaiseLastError();
        throw internalError(QStringLiteral("执行命令失败：") + command);
    }
    return result.toString();
}

void mdiMain::prvBuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbrMain"));
    if (!lblIdle) {
        lblIdle = new QLabel(bar);
        lblIdle->setObjectName(QStringLiteral("lblIdle"));
        lblIdle->setTextFormat(Qt::PlainText);
        prgStatus = new QProgressBar(bar);
        prgStatus->setObjectName(QStringLiteral("prgStatus"));
        prgStatus->setProperty(kPaneIdProperty, kProgressPane);
        prgStatus->setFixedWidth(100);
        prgStatus->setValue(53);
        lblUser = new QLabel(bar);
        lblUser->setObjectName(QStringLiteral("lblUser"));
        // The user's name as stored: text, never markup.
        lblUser->setTextFormat(Qt::PlainText);
        lblUser->setProperty(kPaneIdProperty, kUserPane);
        lblUser->setAlignment(Qt::AlignCenter);
        lblUser->setMinimumWidth(80);
        lblUser->setToolTip(QStringLiteral("当前登录用户"));
        lblServerTime = new QLabel(bar);
        lblServerTime->setObjectName(QStringLiteral("lblServerTime"));
        lblServerTime->setProperty(kPaneIdProperty, kServerTimePane);
        lblServerTime->setAlignment(Qt::AlignCenter);
        lblServerTime->setMinimumWidth(50);
        lblServerTime->setToolTip(QStringLiteral("服务器当前时间"));
        bar->addWidget(lblIdle, 1);
        bar->addPermanentWidget(prgStatus);
        bar->addPermanentWidget(lblUser);
        bar->addPermanentWidget(lblServerTime);
        prgStatus->hide();
    }
    lblIdle->setText(phost::mduPELK::GetLegalNotice());
    bar->show();
}

void mdiMain::prvBuildPanes(const std::optional<QString> &sPMPaneRow)
{
    m_nPaneWidth = 210;
    const QScreen *display = screen();
    m_nPaneHeight = std::max(300, display ? display->geometry().height() / 2 : 0);
    for (const PaneDef &def : kPanes) {
        // Built by an earlier InitializeUI: the pane keeps its window.
        if (FindPane(def.id))
            continue;
        QWidget *window = nullptr;
        if (def.id == PaneHourCharge) {
            if (sPMPaneRow)
                window = prvTakeHourChargeWindow(*sPMPaneRow);
        } else {
            window = CreatePanel(def.id);
            if (auto *panel = dynamic_cast<IHostPanel *>(window))
                panel->SetHostObj(m_hostObj);
        }
        if (window)
            prvAddPane(def.id, window);
        if (auto *sideBar = qobject_cast<frmPanelSideBar *>(window))
            prvLoadSideBar(sideBar);
        if (auto *reports = qobject_cast<frmPaneRptMgr *>(window))
            prvLoadReports(reports);
    }
}

void mdiMain::prvLoadReports(frmPaneRptMgr *cPane)
{
    QObject *object = nullptr;
    auto *option = m_hostObj && m_hostObj->QueryObject(HOID_OPTION, object) ? qobject_cast<PcuOption *>(object) : nullptr;
    const QString file = option ? option->GetOption(QStringLiteral("rptcfg"), QStringLiteral("main")) : QString();
    // The pane keeps what was built so far; the start goes on.
    if (!cPane->LoadDataFile(phost::mduPELK::GetConfigFolder() + file))
        utils::ShowWarningMsg(QStringLiteral("读取报表配置文件出错。"), phost::mduPELK::GetProductName());
}

void mdiMain::prvLoadSideBar(frmPanelSideBar *cSideBar)
{
    QObject *object = nullptr;
    auto *option = m_hostObj && m_hostObj->QueryObject(HOID_OPTION, object) ? qobject_cast<PcuOption *>(object) : nullptr;
    const QString file = option ? option->GetOption(QStringLiteral("sidebarcfg"), QStringLiteral("main")) : QString();
    // A side bar without its groups still shows the counters; the start goes on.
    if (!cSideBar->LoadDataFile(phost::mduPELK::GetConfigFolder() + file))
        utils::ShowWarningMsg(QStringLiteral("读取侧边栏配置文件出错。"), phost::mduPELK::GetProductName());
}

QWidget *mdiMain::prvTakeHourChargeWindow(const QString &sPMPaneRow)
{
    PcuGeneralItems row;
    QString why;
    if (!row.Parse(sPMPaneRow, false, {}, &why))
        throw internalError(why);
    const QString key = row.GetItemValueByName(QStringLiteral("hourchargeguid"));
    if (key.isEmpty())
        throw internalError(QStringLiteral("个人管理监视器没有给出小时计费窗口。"));
    QObject *registered = m_hostObj->GetRegisteredObject(key);
    if (!registered)
        m_hostObj->RaiseLastError();
    auto *window = qobject_cast<QWidget *>(registered);
    if (!window)
        throw internalError(QStringLiteral("没有以“") + key + QStringLiteral("”注册的小时计费窗口。"));
    // The window is the pane's from now on; the task and alert windows stay registered.
    if (!m_hostObj->UnRegisterObject(key))
        m_hostObj->RaiseLastError();
    return window;
}

QDockWidget *mdiMain::prvAddPane(qint32 nPaneId, QWidget *cWindow)
{
    const auto def = std::find_if(std::begin(kPanes), std::end(kPanes), [nPaneId](const PaneDef &row) {
        return row.id == nPaneId;
    });
    if (def == std::end(kPanes))
        throw internalError(QStringLiteral("未知的窗格。"));
    auto *pane = new QDockWidget(this);
    pane->setObjectName(QString::fromLatin1(def->name));
    pane->setProperty(kPaneIdProperty, def->id);
    QString title = def->title ? QString::fromUtf16(def->title) : cWindow->windowTitle();
    if (title.isEmpty())
        title = cWindow->property("Tag").toString();
    pane->setWindowTitle(title);
    pane->setWidget(cWindow);
    // A window that was never shown would stay hidden inside its pane.
    cWindow->show();

    QDockWidget::DockWidgetFeatures features =
        QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
    if (def->flags & kNoClose)
        features &= ~QDockWidget::DockWidgetClosable;
    if (def->flags & kNoFloat)
        features &= ~(QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetMovable);
    if (def->flags & kNoCaption) {
        // An empty title bar; its empty layout gives it the size 0 that the dock's layout asks for.
        auto *noCaption = new QWidget(pane);
        (new QHBoxLayout(noCaption))->setContentsMargins(0, 0, 0, 0);
        pane->setTitleBarWidget(noCaption);
    }
    if (def->fixedHeight > 0) {
        pane->setMinimumHeight(def->fixedHeight);
        pane->setMaximumHeight(def->fixedHeight);
    }
    // A pane docked later at the top goes outside the ones already there, stacked, not beside them:
    // the head panel spans the top edge above the tool bar.
    QDockWidget *inner = nullptr;
    if (def->area == Qt::TopDockWidgetArea) {
        for (QDockWidget *other : findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other != pane && !other->isFloating() && dockWidgetArea(other) == Qt::TopDockWidgetArea) {
                inner = other;
                break;
            }
        }
    }
    addDockWidget(def->area, pane, inner ? Qt::Vertical : Qt::Horizontal);
    if (inner)
        splitDockWidget(pane, inner, Qt::Vertical);
    if (def->area == Qt::LeftDockWidgetArea || def->area == Qt::RightDockWidgetArea)
        resizeDocks({pane}, {def->width}, Qt::Horizontal);
    else
        resizeDocks({pane}, {def->height}, Qt::Vertical);
    if (def->flags & kNoDock)
        pane->setAllowedAreas(Qt::NoDockWidgetArea);
    // A pane that cannot be docked but may float lives floating, shown only when toggled open.
    if ((def->flags & kNoDock) && !(def->flags & kNoFloat)) {
        // Hidden first: a pane that is not hidden when it floats shows as a window of its own at once,
        // only to be closed again on the next line.
        pane->hide();
        prvFloatPaneCentred(pane);
        // Without the float feature a double click on its title cannot dock it again.
        features &= ~QDockWidget::DockWidgetFloatable;
        pane->close();
    }
    pane->setFeatures(features);
    connect(pane, &QDockWidget::visibilityChanged, this, [this, pane, id = def->id](bool visible) {
        // Closed by the user (not merely covered, nor with the window minimised): its toggles lose
        // their check marks.
        if (!visible && pane->isHidden())
            prvSetPaneCheckMarks(id, false);
    });
    m_panes.insert(def->id, pane);
    return pane;
}

void mdiMain::prvFloatPaneCentred(QDockWidget *cPane)
{
    const QRect window = geometry();
    const int width = std::max(500, window.width() / 2);
    const int height = std::max(360, window.height() / 2);
    cPane->setFloating(true);
    cPane->setGeometry(window.left() + (window.width() - width) / 2, window.top() + (window.height() - height) / 2, width,
                       height);
}

QWidget *mdiMain::CreatePanel(qint32 nPaneId)
{
    if (nPaneId == PaneHead)
        return new frmPanelHead;
    if (nPaneId == PaneSideBar)
        return new frmPanelSideBar;
    if (nPaneId == PaneToolbar)
        return new frmPanelToolbar;
    if (nPaneId == PaneRptMgr)
        return new frmPaneRptMgr;
    return nullptr;
}

IHostPanel *mdiMain::prvPanel(qint32 nPaneId) const
{
    const QDockWidget *pane = FindPane(nPaneId);
    return pane ? dynamic_cast<IHostPanel *>(pane->widget()) : nullptr;
}

QDockWidget *mdiMain::FindPane(qint32 nPaneId) const
{
    return m_panes.value(nPaneId);
}

qint32 mdiMain::PaneIdOfShortName(const QString &sShortName)
{
    for (const ShortName &row : kShortNames) {
        if (sShortName.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.id;
    }
    return 0;
}

QString mdiMain::ShortNameOfPaneId(qint32 nPaneId)
{
    for (const ShortName &row : kShortNames) {
        if (row.id == nPaneId)
            return QString::fromLatin1(row.name);
    }
    return {};
}

bool mdiMain::prvSetPaneCheckMarks(qint32 nPaneId, bool bOpen)
{
    const QString name = ShortNameOfPaneId(nPaneId);
    if (name.isEmpty())
        return false;
    return m_cCmdCtrlItems.SetCheckMarks(QStringLiteral("ui.togglepane"), QStringLiteral("name"), name, bOpen);
}

void mdiMain::prvShowTabMenu(const QPoint &pos)
{
    auto *tabs = qobject_cast<QTabBar *>(sender());
    const int index = tabs ? tabs->tabAt(pos) : -1;
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (index < 0 || index >= windows.size())
        return;
    // The window may go while the menu is open.
    const QPointer<QMdiSubWindow> window = windows.at(index);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuTab"));
    QAction *close = menu.addAction(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("mnuTabClose"));
    // Closed as by the user, so that the window's own closing question applies.
    if (menu.exec(tabs->mapToGlobal(pos)) == close && window)
        window->close();
}

void mdiMain::FloatTaskInfoRemindPane(bool bFloat)
{
    try {
        QDockWidget *task = FindPane(PaneTask);
        QDockWidget *message = FindPane(PaneMessage);
        if (bFloat) {
            if (task)
                prvFloatPaneCentred(task);
        } else if (task && task->isFloating()) {
            const int height = std::max(100, centralWidget()->height());
            task->setFloating(false);
            addDockWidget(Qt::RightDockWidgetArea, task);
            resizeDocks({task}, {m_nPaneWidth}, Qt::Horizontal);
            resizeDocks({task}, {height * 2 / 3}, Qt::Vertical);
        }
        if (task && !task->isFloating()) {
            for (QDockWidget *pane : {FindPane(PaneInfo), FindPane(PaneRemind)}) {
                if (pane)
                    tabifyDockWidget(task, pane);
            }
        }
        if (task)
            task->raise();
        if (!bFloat && task && message && !task->isFloating()) {
            splitDockWidget(task, message, Qt::Vertical);
            resizeDocks({message}, {m_nPaneWidth}, Qt::Horizontal);
            resizeDocks({message}, {m_nPaneHeight / 2}, Qt::Vertical);
        }
    } catch (...) {
    }
}

void mdiMain::prvBuildMenus()
{
    // The host's own commands, until the panels bring theirs: each item is a control of the
    // command-bar control table and runs its command through the host, so the right check and the
    // command's own refusals apply.
    struct Item
    {
        const char16_t *caption;
        const char *command;
    };
    struct Menu
    {
        const char *name;
        const char16_t *caption;
        std::initializer_list<Item> items;
    };
    const Menu menus[] = {
        {"mnuSystem", u"系统(&S)",
         {{u"修改密码(&P)...", "ui.changepsw"}, {u"系统选项(&O)...", "sysoption.mgmt"}, {u"打印设置(&R)...", "ui.printersetup"},
          {u"注销(&L)", "ui.logoff"},
          {nullptr, nullptr}, {u"退出(&X)", "ui.exit"}}},
        {"mnuWindow", u"窗口(&W)",
         {{u"层叠(&C)", "ui.cascade"}, {u"横向平铺(&H)", "ui.tilehorz"}, {u"纵向平铺(&V)", "ui.tilevert"},
          {nullptr, nullptr}, {u"状态栏(&S)", "ui.togglesbr"}}},
        {"mnuTools", u"工具(&T)", {{u"诉讼费计算器(&C)", "tools.calc"}}},
        {"mnuHelp", u"帮助(&H)",
         {{u"帮助主题(&C)", "help.content"}, {u"帮助索引(&I)", "help.index"}, {u"搜索帮助(&S)", "help.search"},
          {nullptr, nullptr}, {u"技术支持(&T)", "help.techsupp"}, {nullptr, nullptr},
          {u"关于(&A)...", "help.about"}}},
    };
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    qint32 nextId = 1;
    const auto addControl = [&](QMenu *popup, const QString &caption, const QString &name, const QString &cmdXml) {
        QAction *action = popup->addAction(caption);
        action->setObjectName(name);
        m_cCmdCtrlItems.Add(action, nextId++, cmdXml, true);
        connect(action, &QAction::triggered, this, [this, action] { prvExecuteControl(action); });
        return action;
    };
    for (const Menu &menu : menus) {
        QMenu *popup = bar->addMenu(QString::fromUtf16(menu.caption));
        popup->setObjectName(QString::fromLatin1(menu.name));
        for (const Item &item : menu.items) {
            if (!item.command) {
                popup->addSeparator();
                continue;
            }
            const QString command = QString::fromLatin1(item.command);
            addControl(popup, QString::fromUtf16(item.caption), command, phost::mduPELK::GenerateCmdXml(command));
        }
        if (qstrcmp(menu.name, "mnuWindow") != 0)
            continue;
        // The panes that can be toggled, under their titles, checked while open.
        for (const ShortName &row : kShortNames) {
            const QDockWidget *pane = FindPane(row.id);
            if (!pane)
                continue;
            const QString name = QString::fromLatin1(row.name);
            PcuGeneralItems options;
            options.Add(QStringLiteral("name"), name);
            QAction *toggle = addControl(popup, pane->windowTitle(), QStringLiteral("ui.togglepane.") + name,
                                         phost::mduPELK::GenerateCmdXml(QStringLiteral("ui.togglepane"), &options));
            toggle->setCheckable(true);
            toggle->setChecked(!pane->isHidden());
        }
    }
}

void mdiMain::prvExecuteControl(QAction *cControl)
{
    if (!cControl)
        return;
    const PcuGeneralItemPtr item = m_cCmdCtrlItems.LookupItem(cControl);
    if (!item) {
        cControl->setEnabled(false);
        return;
    }
    if (item->TypeString() != u"1") {
        utils::ShowErrorMsg(QStringLiteral("抱歉，尚不支持该命令。"), phost::mduPELK::GetProductName());
        return;
    }
    // A checkable control has switched its own mark; the command's outcome sets it.
    if (cControl->isCheckable()) {
        const QSignalBlocker keep(cControl);
        cControl->setChecked(!cControl->isChecked());
    }
    if (!m_hostObj)
        return;
    // The host may shut down inside the command (log-off cancelled, exit): keep only a guarded
    // reference across it.
    const QPointer<clsHostObj> host = m_hostObj;
    if (!host->RunCmd(cControl->data().toString(), nullptr, this) && host)
        utils::ShowErrorMsg(host->GetLastError(), phost::mduPELK::GetProductName());
}

void mdiMain::DisableQueryUnload(bool bDisable)
{
    m_disableQueryUnload = bDisable;
}

void mdiMain::SetMainFormToUnloadHandler(std::function<void()> handler)
{
    m_mainFormToUnload = std::move(handler);
}

bool mdiMain::CloseAllChildForms()
{
    // Whether the desktop was open is kept for the UI status, so that the next log-on reopens it.
    const QString desktop = QStringLiteral("frmDesktopMgmt");
    m_bDesktopOpened = false;
    QList<QWidget *> windows;
    for (QMdiSubWindow *child : mdiArea->subWindowList())
        windows.append(child);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this)
            windows.append(window);
    }
    for (QWidget *window : windows) {
        if (!isOpen(window, this))
            continue;
        if (window->objectName() == desktop || window->findChild<QWidget *>(desktop)) {
            m_bDesktopOpened = true;
            break;
        }
    }
    for (QMdiSubWindow *child : mdiArea->subWindowList()) {
        try {
            // The navigation map refuses only the user's close; this one is the program's.
            if (auto *map = qobject_cast<frmNavigation *>(child->widget()))
                map->AllowClose();
            // Each window runs its own closing logic and may refuse.
            child->close();
        } catch (...) {
        }
    }
    // A window that refused stays shown; the main window itself may still be hidden.
    for (QMdiSubWindow *child : mdiArea->subWindowList()) {
        if (!child->isHidden())
            return false;
    }
    return true;
}

void mdiMain::UpdateLogonUserInfo(PdsUser *cUser)
{
    if (!lblUser || !cUser)
        return;
    // Logged off, the line tells that the workstation waits for the next user rather than "[]".
    if (cUser->UserID().isEmpty())
        lblUser->setText(QStringLiteral("未登录：请用户登录"));
    else
        lblUser->setText(cUser->UserName() + u'[' + cUser->UserID() + u']');
}

bool mdiMain::GetUIStatus(QString &sStatusXml, bool, bool)
{
    sStatusXml.clear();
    return pelk::guard(m_err, false, [&] {
        const auto panelStatus = [this](qint32 nPaneId) {
            QString xml;
            if (IHostPanel *panel = prvPanel(nPaneId))
                panel->GetUIStatus(xml);
            return xml;
        };
        const QDockWidget *sideBar = FindPane(PaneSideBar);
        PcuGeneralItems items;
        // Whether the bar and the pane are switched on, also while the window itself is not shown yet.
        items.Add(QStringLiteral("main.sbr"), statusBar()->isHidden() ? QStringLiteral("0") : QStringLiteral("1"));
        items.Add(QStringLiteral("sidebar"), !sideBar || sideBar->isHidden() ? QStringLiteral("0") : QStringLiteral("1"));
        items.Add(QStringLiteral("sidexml"), panelStatus(PaneSideBar));
        items.Add(QStringLiteral("opendesk"), m_bDesktopOpened ? QStringLiteral("True") : QStringLiteral("False"));
        items.Add(QStringLiteral("toolbarxml"), panelStatus(PaneToolbar));
        QString xml;
        QString message;
        if (!items.Save(xml, QStringLiteral("ui"), QStringLiteral("option"), &message))
            throw internalError(message);
        sStatusXml = xml;
        return true;
    });
}

bool mdiMain::SetUIStatus(const QString &sStatusXml, bool)
{
    m_err.Clear();
    PcuGeneralItems items;
    if (sStatusXml.trimmed().isEmpty() || !items.Parse(sStatusXml)) {
        // A user without a status of his own still gets the side bar his rights give and an empty
        // search box: nothing of the previous user's may stay.
        for (const qint32 pane : {qint32(PaneSideBar), qint32(PaneToolbar)}) {
            if (IHostPanel *panel = prvPanel(pane))
                panel->SetUIStatus({});
        }
        return true;
    }
    // Item by item: a failing item leaves those before it applied.
    return pelk::guard(m_err, false, [&] {
        const qint32 sideBar = pelk::conv::strToLong(items.GetItemValueByName(QStringLiteral("sidebar")), 1);
        if (QDockWidget *pane = FindPane(PaneSideBar))
            pane->setVisible(sideBar != 0);
        if (IHostPanel *panel = prvPanel(PaneSideBar))
            panel->SetUIStatus(items.GetItemValueByName(QStringLiteral("sidexml")));
        if (IHostPanel *panel = prvPanel(PaneToolbar))
            panel->SetUIStatus(items.GetItemValueByName(QStringLiteral("toolbarxml")));
        const qint32 shown = pelk::conv::strToLong(items.GetItemValueByName(QStringLiteral("main.sbr")), 1);
        statusBar()->setVisible(shown != 0);

        const PcuGeneralItemPtr openDesk = items.GetItemByName(QStringLiteral("opendesk"));
        const std::optional<bool> reopen = openDesk ? utils::ReadBoolean(openDesk->Value()) : std::nullopt;
        if (!reopen)
            throw internalError(QStringLiteral("界面状态无效：opendesk"));
        if (*reopen) {
            if (!m_hostObj)
                throw objectNotSet();
            if (!m_hostObj->RunCmd(phost::mduPELK::GenerateCmdXml(QStringLiteral("desktop.mgmt")))) {
                m_hostObj->RaiseLastError();
                throw internalError(QStringLiteral("执行命令失败：desktop.mgmt"));
            }
        }
        return true;
    });
}

bool mdiMain::GetTopbarCfg(QString &sCfgXml)
{
    sCfgXml.clear();
    frmPanelHead *head = headPanel(FindPane(PaneHead));
    return head && head->GetProfileCmdList(sCfgXml);
}

bool mdiMain::SetTopbarCfg(const QString &sCfg, bool bIsFile)
{
    frmPanelHead *head = headPanel(FindPane(PaneHead));
    return head && head->LoadDataFile(sCfg, bIsFile);
}

bool mdiMain::GetShortcutCfg(QString &sCfgXml)
{
    sCfgXml.clear();
    frmPanelToolbar *toolbar = toolbarPanel(FindPane(PaneToolbar));
    return toolbar && toolbar->GetShortcutList(sCfgXml);
}

bool mdiMain::SetShortcutCfg(const QString &sCfg, bool bIsFile)
{
    frmPanelToolbar *toolbar = toolbarPanel(FindPane(PaneToolbar));
    return toolbar && toolbar->LoadShortCut(sCfg, bIsFile);
}

bool mdiMain::IsShortcutCmd(const QString &sFile)
{
    frmPanelToolbar *toolbar = toolbarPanel(FindPane(PaneToolbar));
    const frmShortcutBar *shortcuts = toolbar ? toolbar->ShortcutBar() : nullptr;
    return shortcuts && shortcuts->HasShortcutCmd(sFile);
}

bool mdiMain::AddItemToTopbar(const QString &sItemData)
{
    frmPanelHead *head = headPanel(FindPane(PaneHead));
    return head && head->AddItemToTopbar(sItemData);
}

bool mdiMain::CustomTopbar()
{
    frmPanelHead *head = headPanel(FindPane(PaneHead));
    return head && head->CustomTopbar();
}

bool mdiMain::ToggleSBR()
{
    statusBar()->setVisible(statusBar()->isHidden());
    return true;
}

bool mdiMain::ToggleNavigation()
{
    return pelk::guard(m_err, false, [&] {
        // The user cannot close the map, so the toggle never hides it: it shows the one there is.
        QMdiSubWindow *frame = nullptr;
        for (QMdiSubWindow *child : mdiArea->subWindowList()) {
            if (qobject_cast<frmNavigation *>(child->widget())) {
                frame = child;
                break;
            }
        }
        if (!frame) {
            auto *map = new frmNavigation(m_hostObj.data());
            frame = mdiArea->addSubWindow(map);
            map->show();
            frame->showMaximized();
        }
        frame->show();
        mdiArea->setActiveSubWindow(frame);
        return true;
    });
}

bool mdiMain::ToggleDockingPane(const QString &sPaneName)
{
    QDockWidget *pane = FindPane(PaneIdOfShortName(sPaneName));
    if (!pane)
        return false;
    // A floating pane opens where it floated last, a docked one at its place.
    const bool open = pane->isHidden();
    pane->setVisible(open);
    if (open)
        pane->raise();
    return prvSetPaneCheckMarks(pane->property(kPaneIdProperty).toInt(), open);
}

void mdiMain::Arrange(qint32 nArrangement)
{
    try {
        if (nArrangement == 0) {
            mdiArea->cascadeSubWindows();
            return;
        }
        QList<QMdiSubWindow *> windows;
        for (QMdiSubWindow *child : mdiArea->subWindowList()) {
            if (child->isVisible() && !child->isMinimized())
                windows.append(child);
        }
        if (windows.isEmpty() || (nArrangement != 1 && nArrangement != 2))
            return;
        // Horizontal tiling stacks the windows one above the other, each as wide as the client area;
        // vertical tiling puts them side by side, each as high as it.
        const QRect area = mdiArea->viewport()->rect();
        const int count = int(windows.size());
        for (int i = 0; i < count; ++i) {
            QMdiSubWindow *child = windows.at(i);
            child->showNormal();
            if (nArrangement == 1) {
                const int top = area.height() * i / count;
                child->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
            } else {
                const int left = area.width() * i / count;
                child->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
            }
        }
    } catch (...) {
    }
}

bool mdiMain::UpdateUI_Normalize(PcuGeneralItems *)
{
    return true;
}

void mdiMain::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    // The first step that fails ends the skin's application; the steps before it stay in force.
    try {
        // The menus and the status bar take the skin's command-bar look.
        const qint32 theme = XTPUtils::GetCommandBarsTheme(cINewSkin->SkinInfo(QStringLiteral("maintheme")));
        XTPUtils::ApplyCommandBarsTheme(menuBar(), theme);
        XTPUtils::ApplyCommandBarsTheme(statusBar(), theme);
        prvApplySkinSize(cINewSkin, QStringLiteral("sidebarwidth"), PaneSideBar, Qt::Horizontal);
        prvApplySkinSize(cINewSkin, QStringLiteral("topbarheight"), PaneHead, Qt::Vertical);
        prvApplySkinSize(cINewSkin, QStringLiteral("searchbarheight"), PaneToolbar, Qt::Vertical);
        QString corner;
        cINewSkin->GetOption(QStringLiteral("main"), QStringLiteral("picture"), QStringLiteral("conner"), corner);
        m_cornerPicture = corner.isEmpty() ? QPixmap() : QPixmap(cINewSkin->GetDataFileFullName(corner));
        prvPaintBackground();
        // Only the controls of the skin now in use keep their check marks.
        m_cCmdCtrlItems.SetCheckMarks(QStringLiteral("ui.setskin"), {}, {}, false);
        m_cCmdCtrlItems.SetCheckMarks(QStringLiteral("ui.setskin"), QStringLiteral("guid"), cINewSkin->SkinID(), true);
        prvApplyStyleSheet(cINewSkin);
    } catch (...) {
    }
}

void mdiMain::prvApplySkinSize(IPelkSkin *cSkin, const QString &sName, qint32 nPaneId, Qt::Orientation eOrientation)
{
    QString value;
    cSkin->GetOption(QStringLiteral("main"), QStringLiteral("formsize"), sName, value);
    QDockWidget *pane = FindPane(nPaneId);
    // A skin without the size leaves the pane's limits as they are.
    if (value.isEmpty() || !pane)
        return;
    const qint32 size = std::max(0, pelk::conv::strToLong(value, 0));
    // The other direction's limits as they are; the docking layout may leave them unset (negative).
    const QSize minimum = pane->minimumSize().expandedTo(QSize(0, 0));
    const QSize maximum = pane->maximumSize();
    if (eOrientation == Qt::Horizontal) {
        pane->setMinimumSize(size, minimum.height());
        pane->setMaximumSize(size, maximum.height());
    } else {
        pane->setMinimumSize(minimum.width(), size);
        pane->setMaximumSize(maximum.width(), size);
    }
}

void mdiMain::prvApplyStyleSheet(IPelkSkin *cSkin)
{
    // Any section's group "general" names the style, as the skin files of the old kit did.
    QString resName;
    QString iniName;
    cSkin->GetOption({}, QStringLiteral("general"), QStringLiteral("styleresname"), resName);
    cSkin->GetOption({}, QStringLiteral("general"), QStringLiteral("styleininame"), iniName);
    // A skin without a style sheet takes back the style of the one before.
    const QString sheet = readSkinStyleSheet(cSkin->SkinDataFolder(), resName, iniName);
    if (isVisible()) {
        setStyleSheet(sheet);
        return;
    }
    m_pendingStyleSheet = sheet;
    // A window of its own already standing (the logon window, while the start-up builds this one)
    // carries it as one made later would.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible() && !qobject_cast<QDockWidget *>(child) &&
            !m_sheetCarriers.contains(child))
            m_sheetCarriers.append(child);
    }
    for (const QPointer<QWidget> &window : std::as_const(m_sheetCarriers)) {
        if (window)
            window->setStyleSheet(sheet);
    }
}

QString mdiMain::styleSheet() const
{
    return m_pendingStyleSheet ? *m_pendingStyleSheet : QMainWindow::styleSheet();
}

void mdiMain::setVisible(bool visible)
{
    if (visible && m_pendingStyleSheet) {
        const QString sheet = *std::exchange(m_pendingStyleSheet, std::nullopt);
        setStyleSheet(sheet);
        // The carriers take the sheet from this window from now on.
        for (const QPointer<QWidget> &window : std::exchange(m_sheetCarriers, {})) {
            if (window)
                window->setStyleSheet(QString());
        }
    }
    QMainWindow::setVisible(visible);
}

bool mdiMain::event(QEvent *event)
{
    // A window of its own made while the sheet waits: a dialog, a message box. The panes are made
    // as widgets of this window and float later, so they are none of these.
    if (event->type() == QEvent::ChildAdded && m_pendingStyleSheet) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType() && static_cast<QWidget *>(child)->isWindow()) {
            auto *window = static_cast<QWidget *>(child);
            m_sheetCarriers.removeAll(nullptr);
            m_sheetCarriers.append(window);
            window->setStyleSheet(*m_pendingStyleSheet);
        }
    }
    return QMainWindow::event(event);
}

QString mdiMain::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void mdiMain::closeEvent(QCloseEvent *event)
{
    // The question is not asked while the desktop session ends, nor when the host closes the window
    // itself (a failed start, a cancelled log-on).
    const bool sessionEnds = qApp && qApp->isSavingSession();
    if (!m_disableQueryUnload && !sessionEnds &&
        !utils::ShowYesNoMsg(QStringLiteral("确实要退出系统吗？"), phost::mduPELK::GetProductName(), true)) {
        event->ignore();
        return;
    }
    if (!CloseAllChildForms()) {
        event->ignore();
        return;
    }
    timerTest->stop();
    if (m_mainFormToUnload) {
        // The host shuts down inside this call and lets go of the window; it is called only once.
        const std::function<void()> handler = std::exchange(m_mainFormToUnload, {});
        handler();
    }
    m_hostObj = nullptr;
    event->accept();
}

void mdiMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!isMinimized())
        prvPaintBackground();
}

bool mdiMain::eventFilter(QObject *watched, QEvent *event)
{
    if (mdiArea && watched == mdiArea->viewport() && event->type() == QEvent::Resize && !isMinimized())
        prvPaintBackground();
    return QMainWindow::eventFilter(watched, event);
}

namespace {

void showServerTime(QLabel *label, const QDateTime &serverTime)
{
    if (serverTime.isValid() && serverTime != pelk::conv::zeroDateTime()) {
        label->setText(serverTime.toString(QStringLiteral("HH:mm")));
        label->setStyleSheet(QString());
    } else {
        label->setText(QStringLiteral("服务器断开!"));
        label->setStyleSheet(QStringLiteral("color: #FF0000;"));
    }
}

} // namespace

void mdiMain::timerTest_Timer()
{
    if (!lblServerTime)
        return;
    const QDateTime zero = pelk::conv::zeroDateTime();
    if (!m_hostObj) {
        showServerTime(lblServerTime, zero);
        return;
    }
    // A stored file moving on another thread holds the connection, which is not lost: the pane keeps
    // what it shows until the next tick.
    if (PdaeDbAccessEngine *engine = m_hostObj->GetPDAEngine(); engine && engine->IsMovingFile())
        return;
    HostServerTimeProbeSettings settings;
    if (!m_hostObj->GetServerTimeProbeSettings(settings)) {
        // A data access handed to the host from outside (a test's scripted one) is no server that
        // could keep this thread waiting: it is asked where it lives.
        QDateTime serverTime = zero;
        try {
            m_hostObj->CheckDatabaseConnection(serverTime);
        } catch (...) {
            serverTime = zero;
        }
        showServerTime(lblServerTime, serverTime);
        return;
    }
    // A probe makes a connection of its own: it reads the time first, again after a failed reading
    // until the server answers, and otherwise rarely. In between the pane shows the clock running on,
    // red once the shared engine has found its connection gone.
    ++m_checksSinceReading;
    const bool readingDue = !m_hostObj->HasServerTimeReading() || m_lastReadingFailed
        || m_checksSinceReading >= kServerTimeReadingChecks || (m_serverTimeProbe && m_serverTimeProbe->IsRunning());
    if (!readingDue) {
        showServerTime(lblServerTime, m_hostObj->IsDatabaseConnected() ? m_hostObj->RunningServerTime() : zero);
        return;
    }
    if (!m_serverTimeProbe) {
        m_serverTimeProbe = new HostServerTimeProbe(this);
        m_serverTimeProbe->setObjectName(QStringLiteral("serverTimeProbe"));
        connect(m_serverTimeProbe, &HostServerTimeProbe::Answered, this, [this](const QDateTime &dtServerTime) {
            // The shared engine stays as it is even when the probe found the server gone: it finds out
            // on its own next use, on this thread. Only the station's clock takes the reading.
            m_lastReadingFailed = !dtServerTime.isValid() || dtServerTime == pelk::conv::zeroDateTime();
            if (m_hostObj)
                m_hostObj->TakeServerTimeReading(dtServerTime);
            showServerTime(lblServerTime, dtServerTime);
        });
    }
    // A probe still out after a whole interval means a server that does not answer; no second one is
    // sent after it.
    if (!m_serverTimeProbe->Start(settings)) {
        showServerTime(lblServerTime, zero);
        return;
    }
    m_checksSinceReading = 0;
}

void mdiMain::prvPaintBackground()
{
    // A white client area with the skin's corner picture at its bottom right.
    const QSize size = mdiArea->viewport()->size();
    if (size.isEmpty())
        return;
    QPixmap background(size);
    background.fill(Qt::white);
    if (!m_cornerPicture.isNull()) {
        QPainter painter(&background);
        painter.drawPixmap(size.width() - m_cornerPicture.width(), size.height() - m_cornerPicture.height(), m_cornerPicture);
    }
    mdiArea->setBackground(background);
}
