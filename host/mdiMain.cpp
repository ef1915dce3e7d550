// SPDX-License-Identifier: GPL-3.0-or-later
#include "mdiMain.h"

#include "HostThisUtils.h"
#include "clsHostObj.h"
#include "HostMduPelk.h"
#include "HostImageList.h"
#include "XTPUtils.h"

#include "IPelkSkin.h"

#include "PcuGeneralItems.h"

#include "PdsUser.h"

#include "PelkConvert.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

namespace utils = phost::ThisUtils;

constexpr int kConnectionCheckMs = 10000;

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
    setCentralWidget(mdiArea);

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

QWidget *mdiMain::HostWindow()
{
    return this;
}

QObject *mdiMain::CommonDialog()
{
    // Made when first asked for: a file dialog is costly to build, and most sessions never ask.
    if (!cmdlgMain) {
        cmdlgMain = new QFileDialog(this);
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
        setWindowTitle(phost::mduPELK::GetProductName());

        QStatusBar *bar = statusBar();
        bar->setObjectName(QStringLiteral("sbrMain"));
        if (!lblIdle) {
            lblIdle = new QLabel(bar);
            lblIdle->setObjectName(QStringLiteral("lblIdle"));
            lblUser = new QLabel(bar);
            lblUser->setObjectName(QStringLiteral("lblUser"));
            lblUser->setAlignment(Qt::AlignCenter);
            lblUser->setMinimumWidth(80);
            lblUser->setToolTip(QStringLiteral("当前登录用户"));
            lblServerTime = new QLabel(bar);
            lblServerTime->setObjectName(QStringLiteral("lblServerTime"));
            lblServerTime->setAlignment(Qt::AlignCenter);
            lblServerTime->setMinimumWidth(50);
            lblServerTime->setToolTip(QStringLiteral("服务器当前时间"));
            bar->addWidget(lblIdle, 1);
            bar->addPermanentWidget(lblUser);
            bar->addPermanentWidget(lblServerTime);
        }
        lblIdle->setText(phost::mduPELK::GetLegalNotice());
        bar->show();
        if (!menuBar()->findChild<QMenu *>())
            prvBuildMenus();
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

void mdiMain::prvBuildMenus()
{
    // The host's own commands, until the window shell brings its command bars: each item runs its
    // command through the host, so the right check and the command's own refusals apply.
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
         {{u"修改密码(&P)...", "ui.changepsw"}, {u"注销(&L)", "ui.logoff"}, {nullptr, nullptr}, {u"退出(&X)", "ui.exit"}}},
        {"mnuWindow", u"窗口(&W)",
         {{u"层叠(&C)", "ui.cascade"}, {u"横向平铺(&H)", "ui.tilehorz"}, {u"纵向平铺(&V)", "ui.tilevert"},
          {nullptr, nullptr}, {u"状态栏(&S)", "ui.togglesbr"}}},
        {"mnuTools", u"工具(&T)", {{u"诉讼费计算器(&C)", "tools.calc"}}},
        {"mnuHelp", u"帮助(&H)",
         {{u"帮助主题(&C)", "help.content"}, {u"技术支持(&T)", "help.techsupp"}, {nullptr, nullptr},
          {u"关于(&A)...", "help.about"}}},
    };
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    for (const Menu &menu : menus) {
        QMenu *popup = bar->addMenu(QString::fromUtf16(menu.caption));
        popup->setObjectName(QString::fromLatin1(menu.name));
        for (const Item &item : menu.items) {
            if (!item.command) {
                popup->addSeparator();
                continue;
            }
            QAction *action = popup->addAction(QString::fromUtf16(item.caption));
            const QString command = QString::fromLatin1(item.command);
            action->setObjectName(command);
            connect(action, &QAction::triggered, this, [this, command] { prvRunCommand(command); });
        }
    }
}

void mdiMain::prvRunCommand(const QString &sCommand)
{
    if (!m_hostObj)
        return;
    // The host may shut down inside the command (log-off cancelled, exit): keep only a guarded
    // reference across it.
    QPointer<clsHostObj> host = m_hostObj;
    if (!host->RunCmd(phost::mduPELK::GenerateCmdXml(sCommand), nullptr, this) && host)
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
    for (QMdiSubWindow *child : mdiArea->subWindowList()) {
        try {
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
    lblUser->setText(cUser->UserName() + u'[' + cUser->UserID() + u']');
}

bool mdiMain::GetUIStatus(QString &sStatusXml, bool, bool)
{
    sStatusXml.clear();
    m_err.Clear();
    PcuGeneralItems items;
    // Whether the bar is switched on, also while the window itself is not shown yet.
    items.Add(QStringLiteral("main.sbr"), statusBar()->isHidden() ? QStringLiteral("0") : QStringLiteral("1"));
    QString message;
    if (!items.Save(sStatusXml, QStringLiteral("ui"), QStringLiteral("option"), &message)) {
        m_err.SetError2(-1, message);
        return false;
    }
    return true;
}

bool mdiMain::SetUIStatus(const QString &sStatusXml, bool)
{
    m_err.Clear();
    PcuGeneralItems items;
    if (!items.Parse(sStatusXml))
        return true;
    const qint32 shown = pelk::conv::strToLong(items.GetItemValueByName(QStringLiteral("main.sbr")), 1);
    statusBar()->setVisible(shown != 0);
    return true;
}

bool mdiMain::GetTopbarCfg(QString &sCfgXml)
{
    sCfgXml.clear();
    return false;
}

bool mdiMain::SetTopbarCfg(const QString &, bool)
{
    return false;
}

bool mdiMain::GetShortcutCfg(QString &sCfgXml)
{
    sCfgXml.clear();
    return false;
}

bool mdiMain::SetShortcutCfg(const QString &, bool)
{
    return false;
}

bool mdiMain::AddItemToTopbar(const QString &)
{
    return false;
}

bool mdiMain::CustomTopbar()
{
    return false;
}

bool mdiMain::ToggleSBR()
{
    statusBar()->setVisible(statusBar()->isHidden());
    return true;
}

bool mdiMain::ToggleDockingPane(const QString &)
{
    return false;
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
    QString corner;
    cINewSkin->GetOption(QStringLiteral("main"), QStringLiteral("picture"), QStringLiteral("conner"), corner);
    m_cornerPicture = corner.isEmpty() ? QPixmap() : QPixmap(cINewSkin->GetDataFileFullName(corner));
    prvPaintBackground();
    // The menus and the status bar take the skin's command-bar look.
    const qint32 theme = XTPUtils::GetCommandBarsTheme(cINewSkin->SkinInfo(QStringLiteral("maintheme")));
    XTPUtils::ApplyCommandBarsTheme(menuBar(), theme);
    XTPUtils::ApplyCommandBarsTheme(statusBar(), theme);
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

void mdiMain::timerTest_Timer()
{
    if (!lblServerTime)
        return;
    QDateTime serverTime = pelk::conv::zeroDateTime();
    if (m_hostObj) {
        try {
            m_hostObj->CheckDatabaseConnection(serverTime);
        } catch (...) {
            serverTime = pelk::conv::zeroDateTime();
        }
    }
    if (serverTime.isValid() && serverTime != pelk::conv::zeroDateTime()) {
        lblServerTime->setText(serverTime.toString(QStringLiteral("HH:mm")));
        lblServerTime->setStyleSheet(QString());
    } else {
        lblServerTime->setText(QStringLiteral("服务器断开!"));
        lblServerTime->setStyleSheet(QStringLiteral("color: #FF0000;"));
    }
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
