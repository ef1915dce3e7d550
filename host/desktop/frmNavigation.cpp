// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmNavigation.h"

#include "HostErrors.h"
#include "HostThisUtils.h"

#include "IPelkHost.h"

#include "PelkError.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

constexpr qint32 kTwipsPerPixel = HostNavigationMap::kTwipsPerPixel;

QRect toPixels(const QRect &rcTwips)
{
    return QRect(rcTwips.x() / kTwipsPerPixel, rcTwips.y() / kTwipsPerPixel, rcTwips.width() / kTwipsPerPixel,
                 rcTwips.height() / kTwipsPerPixel);
}

// A pointer position in whole twips, to the nearest with halves to even.
qint32 toTwips(qreal pixels)
{
    return qint32(std::nearbyint(pixels * kTwipsPerPixel));
}

} // namespace

// One page: a plain surface with its boxes, each a one-pixel outline in the window-text colour with
// its caption inside. It carries no widgets of its own, so every pointer movement over it reaches
// the window's hit test.
class frmNavigation::Page : public QWidget
{
public:
    Page(frmNavigation *owner, qint32 nPage)
        : QWidget(owner)
        , m_owner(owner)
        , m_page(nPage)
    {
        setObjectName(QStringLiteral("picNav%1").arg(nPage));
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics = fontMetrics();
        for (const HostNavigationMap::Item &item : HostNavigationMap::Items()) {
            if (item.page != m_page || !item.offered)
                continue;
            const QRect box = toPixels(item.rect);
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            // The caption sized to its text at its own place, as the layout gives it.
            const QPoint at = item.captionPos / kTwipsPerPixel;
            painter.drawText(QRect(at, QSize(metrics.horizontalAdvance(item.caption), metrics.height())),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.caption);
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override { m_owner->picNav_MouseMove(m_page, event->position()); }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click: the left button went down and up over the page.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_owner->picNav_Click(m_page);
    }

private:
    frmNavigation *m_owner;
    qint32 m_page;
};

frmNavigation::frmNavigation(IPelkHost *cHost, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNavigation"));
    setWindowTitle(QStringLiteral("导航图"));
    setMouseTracking(true);
    // The restored size; the main window shows the map maximised.
    resize(11100 / kTwipsPerPixel, 8520 / kTwipsPerPixel);

    for (qint32 page = 0; page < HostNavigationMap::kPageCount; ++page) {
        auto *surface = new Page(this, page);
        surface->hide();
        picNav.append(surface);
    }
    cmdBack = new QPushButton(QStringLiteral("返回"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setGeometry(toPixels(QRect(8460, 300, 1215, 375)));
    // In front of every page, and never moved.
    cmdBack->raise();
    connect(cmdBack, &QPushButton::clicked, this, &frmNavigation::cmdBack_Click);

    picNav.at(m_map.CurrentPage())->show();
    m_cHost = cHost;
    m_hostObject = dynamic_cast<QObject *>(cHost);
    prvFitPage();
}

frmNavigation::~frmNavigation() = default;

void frmNavigation::AllowClose()
{
    m_closeAllowed = true;
}

void frmNavigation::closeEvent(QCloseEvent *event)
{
    // The tab's close button, its menu and the frame's own menu all close the window as the user
    // would; only the program's close goes ahead.
    event->setAccepted(m_closeAllowed);
}

void frmNavigation::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvFitPage();
}

void frmNavigation::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const qint32 was = m_map.HoverItem();
    m_map.ClearHover();
    prvShowHover(was);
}

void frmNavigation::picNav_MouseMove(qint32 nPage, const QPointF &ptPixels)
{
    const qint32 was = m_map.HoverItem();
    m_map.Hover(nPage, QPoint(toTwips(ptPixels.x()), toTwips(ptPixels.y())));
    prvShowHover(was);
}

void frmNavigation::picNav_Click(qint32 nPage)
{
    // The click makes no hit test of its own: it acts on the box the pointer last hovered.
    if (nPage == m_map.CurrentPage() && m_map.HoverItem() != -1)
        prvDoItemAction(nPage, m_map.HoverItem());
}

void frmNavigation::cmdBack_Click()
{
    try {
        prvGoBack(m_map.CurrentPage());
    } catch (...) {
    }
}

void frmNavigation::prvShowPage(qint32 nPage)
{
    if (nPage < 0 || nPage >= picNav.size())
        throw phost::internalError(QStringLiteral("页面无效 - %1").arg(nPage));
    const qint32 was = m_map.HoverItem();
    picNav.at(m_map.CurrentPage())->hide();
    picNav.at(nPage)->show();
    m_map.ShowPage(nPage);
    prvShowHover(was);
    prvFitPage();
}

void frmNavigation::prvGoBack(qint32 nPage)
{
    prvShowPage(HostNavigationMap::BackTarget(nPage));
}

void frmNavigation::prvDoItemAction(qint32 nPage, qint32 nItem)
{
    using Kind = HostNavigationMap::ActionKind;
    try {
        const HostNavigationMap::Action action = HostNavigationMap::ItemAction(nPage, nItem);
        switch (action.kind) {
        case Kind::None:
            break;
        case Kind::ShowPage:
            prvShowPage(action.page);
            break;
        case Kind::Command:
            prvRunCmd(action.text);
            break;
        case Kind::ContactEdit: {
            // A user without a contact still gets the command, with an empty GUID.
            QString guid;
            prvHost().QueryData(QStringLiteral("@contactguid"), guid);
            prvRunCmd(HostNavigationMap::BuildContactEditCmd(guid));
            break;
        }
        case Kind::SystemData:
            prvRunCmd(HostNavigationMap::BuildKeyCmd(QStringLiteral("sysdata.mgmt"), action.text));
            break;
        }
    } catch (...) {
        // The page and the hovered box stay as they were.
        phost::ThisUtils::ShowErrorMsg(pelk::Error::current().description(), QStringLiteral("错误"));
    }
}

void frmNavigation::prvRunCmd(const QString &sCmdXml)
{
    IPelkHost &host = prvHost();
    // A failed command without an error of the host's shows nothing.
    if (!host.RunCmd(sCmdXml, nullptr, host.GetHostForm()) && m_hostObject)
        host.RaiseLastError();
}

void frmNavigation::prvShowHover(qint32 nWasHovered)
{
    const qint32 hovered = m_map.HoverItem();
    if (hovered == nWasHovered)
        return;
    if (hovered == -1)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    update();
}

void frmNavigation::prvFitPage()
{
    // A minimised window keeps its pages as they are; the frame of the client area is the window
    // that is minimised there.
    const auto *frame = qobject_cast<const QMdiSubWindow *>(parentWidget());
    if (isMinimized() || (frame && frame->isMinimized()))
        return;
    picNav.at(m_map.CurrentPage())->setGeometry(0, 0, width(), height());
    cmdBack->raise();
}

IPelkHost &frmNavigation::prvHost() const
{
    if (!m_cHost || !m_hostObject)
        throw phost::objectNotSet();
    return *m_cHost;
}
