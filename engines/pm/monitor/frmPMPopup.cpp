// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMPopup.h"

#include "PelkError.h"
#include "PelkPlainText.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>

namespace {

// Shows one request in a frameless window at its slot's place and reports back through two
// signals. ShowRequest fills the labels, places the window, sets m_state to 1 and starts the life
// ticker. The ticker, a click and the host all close it through ClosePopup, which emits
// StateChanged once per showing. Clicks are caught by one event filter on the labels, which tells
// them apart by the id that prvItem stores as a property.
const char *const kItemIdProperty = "itemId";

QFont popupFont(bool bBold = false)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPointSize(9);
    font.setBold(bBold);
    return font;
}

// The skin's pictures use the colour value 0 (black) as transparent.
QPixmap withBlackTransparent(const QPixmap &cPicture)
{
    if (cPicture.isNull())
        return cPicture;
    QPixmap picture = cPicture;
    // Pixels of exactly this colour become transparent, while nearly black ones stay. The mask is
    // set on a copy, so the caller's picture is unchanged.
    picture.setMask(picture.createMaskFromColor(Qt::black));
    return picture;
}

} // namespace

frmPMPopup::frmPMPopup(qint32 nSlot, const PMTicker::Factory &cTickers, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_slot(nSlot)
{
    setObjectName(QStringLiteral("popHost%1").arg(nSlot));
    // Together with the window flags this keeps the keyboard focus where the user is typing when a
    // pop-up appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);
    setFont(popupFont());

    // The rectangles of the pop-up's items, a little taller than the text's own line so that no
    // glyph of the Chinese texts is cut.
    m_close = prvItem(ItemClose, QStringLiteral("imgClose"));
    m_close->setGeometry(kWidth - 19, 6, 13, 13);
    m_close->setCursor(Qt::PointingHandCursor);
    m_icon = prvItem(ItemIcon, QStringLiteral("imgIcon"));
    m_icon->setGeometry(7, 6, 13, 13);
    m_logo = prvItem(ItemLogo, QStringLiteral("imgLogo"));
    m_logo->setGeometry(kWidth - 55, kHeight - 28, 45, 18);
    m_title = prvItem(ItemTitle, QStringLiteral("lblTitle"));
    // Starts at 24 and ends at kWidth - 20, just short of the close button at kWidth - 19.
    m_title->setGeometry(24, 4, kWidth - 20 - 24, 17);
    m_title->setFont(popupFont(true));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_settings = prvItem(ItemSettings, QStringLiteral("lnkSettings"));
    m_settings->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_desc = prvItem(ItemDesc, QStringLiteral("lblDesc"));
    m_desc->setGeometry(15, 42, kWidth - 30, kHeight - 25 - 42);
    m_desc->setAlignment(Qt::AlignCenter);
    m_desc->setWordWrap(true);
    QPalette palette = m_desc->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_desc->setPalette(palette);
    m_desc->setCursor(Qt::PointingHandCursor);
    m_action = prvItem(ItemAction, QStringLiteral("lnkAction"));
    m_action2 = prvItem(ItemAction2, QStringLiteral("lnkAction2"));

    m_lifeTicker = cTickers(kShowTimeMs);
    m_lifeTicker->SetHandler([this] { ClosePopup(); });
}

frmPMPopup::~frmPMPopup() = default;

QLabel *frmPMPopup::prvItem(ItemId eItem, const QString &sName)
{
    auto *item = new QLabel(this);
    item->setObjectName(sName);
    // Subjects and texts come from other users: shown as typed, never read as markup.
    item->setTextFormat(Qt::PlainText);
    item->setProperty(kItemIdProperty, static_cast<qint32>(eItem));
    item->setFocusPolicy(Qt::NoFocus);
    item->installEventFilter(this);
    return item;
}

void frmPMPopup::prvSetLink(QLabel *link, const QString &sText)
{
    link->setText(sText);
    link->setVisible(!sText.isEmpty());
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(palette);
    QFont font = popupFont();
    font.setUnderline(true);
    link->setFont(font);
    link->setCursor(Qt::PointingHandCursor);
    // Must follow the text and the font, as the size is worked out from both; ShowRequest then
    // uses the width to place the links.
    link->adjustSize();
}

void frmPMPopup::ClearPictures()
{
    for (QLabel *item : {m_close, m_icon, m_logo})
        item->setPixmap(QPixmap());
}

void frmPMPopup::SetPicture(ItemId eItem, const QPixmap &cPicture)
{
    QLabel *item = eItem == ItemClose ? m_close : eItem == ItemIcon ? m_icon : eItem == ItemLogo ? m_logo : nullptr;
    if (!item)
        return;
    item->setPixmap(withBlackTransparent(cPicture));
}

QPixmap frmPMPopup::Picture(ItemId eItem) const
{
    const QLabel *item = eItem == ItemClose ? m_close : eItem == ItemIcon ? m_icon : eItem == ItemLogo ? m_logo : nullptr;
    return item ? item->pixmap() : QPixmap();
}

QPoint frmPMPopup::SlotPosition(const QRect &cAvailable, qint32 nSlot)
{
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. In an area 1920 wide
    // and 1040 high at 0, 0, slot 0 touches the bottom right corner and slot 1 has its top at 1040
    // - 2 * kHeight.
    return {cAvailable.right() + 1 - kWidth, cAvailable.bottom() + 1 - kHeight * (nSlot + 1)};
}

void frmPMPopup::ShowRequest(const QString &sRequestXml, const QString &sTitle, const QString &sDesc,
                             const QString &sAction, const QString &sAction2)
{
    // Checked before anything changes, so a refused request leaves the earlier texts, "Tag" and
    // state as they were.
    if (sTitle.trimmed().isEmpty() && sDesc.trimmed().isEmpty())
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("弹出提示必须有标题或说明。"));
    setProperty("Tag", sRequestXml);
    const QFontMetrics titleMetrics(m_title->font());
    // Shortened to the label's fixed width; the tooltip carries the full title.
    m_title->setText(titleMetrics.elidedText(sTitle, Qt::ElideRight, m_title->width()));
    m_title->setToolTip(pelk::plainToolTip(sTitle));
    prvSetLink(m_settings, QStringLiteral("设置"));
    m_settings->move(kWidth - 10 - m_settings->width(), 23);
    m_desc->setText(sDesc);
    // The links run from left to right: if the first is 40 wide, the second starts at 15 + 40 + 5
    // = 60. An empty first link takes no room, and the second then starts at 15.
    qint32 x = 15;
    for (auto [link, text] : {std::pair{m_action, sAction}, std::pair{m_action2, sAction2}}) {
        prvSetLink(link, text);
        if (text.isEmpty())
            continue;
        link->move(x, kHeight - 25);
        x = link->x() + link->width() + 5;
    }

    const QScreen *display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (display)
        move(SlotPosition(display->availableGeometry(), m_slot));
    show();
    m_state = 1;
    m_lifeTicker->Start();
}

void frmPMPopup::ClosePopup()
{
    m_lifeTicker->Stop();
    // A second call ends here without a signal. The state is set to 0 before the signal goes out,
    // so a handler that calls ClosePopup again also stops here.
    if (m_state == 0)
        return;
    hide();
    m_state = 0;
    Q_EMIT StateChanged(m_slot, 0);
}

bool frmPMPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QVariant id = watched->property(kItemIdProperty);
        // Once closed, the state is 0 and a further release is not reported as a click.
        if (id.isValid() && m_state == 1) {
            // Closed first: what the click runs may open a window of its own.
            ClosePopup();
            Q_EMIT ItemClicked(m_slot, id.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPMPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, QColor(255, 255, 255));
    back.setColorAt(1, QColor(255, 239, 213));
    painter.fillRect(rect(), back);
    painter.setPen(QColor(204, 153, 102));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // made smaller by one to keep them inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawLine(4, 22, width() - 5, 22);
}
