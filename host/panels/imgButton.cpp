// SPDX-License-Identifier: GPL-3.0-or-later
#include "imgButton.h"

#include "PelkImage.h"
#include "PucSkinUtils.h"

#include <QtCore/QPointer>
#include <QtGui/QBitmap>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QEnterEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QKeySequence>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

namespace {

// The surface's own colour, seen only while no picture is shown: system colour 8, window text.
constexpr qint32 kBackColor = qint32(0x80000008);

// The see-through part of a picture: its pixels of the mask colour and those it leaves transparent.
QRegion OpaqueRegion(const QPixmap &picture, const QColor &maskColor)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = maskColor.rgb() & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & RGB_MASK) == mask)
                line[x] = 0;
        }
    }
    QRegion region(QBitmap::fromImage(image.createAlphaMask()));
    const qreal ratio = picture.devicePixelRatio();
    if (ratio != 1.0) {
        QTransform scale;
        scale.scale(1.0 / ratio, 1.0 / ratio);
        region = scale.map(region);
    }
    return region;
}

// The character after the first single "&", as Qt takes a mnemonic: "&&" is a literal ampersand.
QString AccessKeyOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.mid(i + 1, 1);
        ++i;
    }
    return {};
}

// The caption as it shows: "&&" gives one "&", every other "&" is dropped.
QString DisplayOf(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                shown.append(caption.at(++i));
            continue;
        }
        shown.append(caption.at(i));
    }
    return shown;
}

} // namespace

imgButton::imgButton(QWidget *parent)
    : QWidget(parent)
{
}

imgButton::~imgButton() = default;

QString imgButton::Caption() const
{
    return m_caption;
}

void imgButton::SetCaption(const QString &sCaption)
{
    m_caption = sCaption;
    m_dispCaption = DisplayOf(sCaption);
    m_accessKey = AccessKeyOf(sCaption);
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    if (!m_accessKey.isEmpty())
        m_shortcutId = grabShortcut(QKeySequence::mnemonic(QLatin1Char('&') + m_accessKey));
    updateGeometry();
    update();
}

QString imgButton::DisplayCaption() const
{
    return m_dispCaption;
}

QString imgButton::AccessKey() const
{
    return m_accessKey;
}

qint32 imgButton::FontColor() const
{
    return m_fontColor;
}

void imgButton::SetFontColor(qint32 nColor)
{
    m_fontColor = nColor;
    update();
}

qint32 imgButton::MaskColor() const
{
    return m_maskColor;
}

void imgButton::SetMaskColor(qint32 nColor)
{
    m_maskColor = nColor;
    prvRefreshPicture();
}

QPixmap imgButton::Picture() const
{
    return prvResolved(m_picture);
}

void imgButton::SetPicture(const QPixmap &picture)
{
    m_picture = {picture, {}};
    prvRefreshPicture();
}

QPixmap imgButton::PictureDis() const
{
    return m_pictureDis;
}

void imgButton::SetPictureDis(const QPixmap &picture)
{
    m_pictureDis = picture;
    prvRefreshPicture();
}

QPixmap imgButton::PictureDown() const
{
    return prvResolved(m_pictureDown);
}

void imgButton::SetPictureDown(const QPixmap &picture)
{
    m_pictureDown = {picture, {}};
    prvRefreshPicture();
}

QPixmap imgButton::PictureHot() const
{
    return prvResolved(m_pictureHot);
}

void imgButton::SetPictureHot(const QPixmap &picture)
{
    m_pictureHot = {picture, {}};
    prvRefreshPicture();
}

void imgButton::SetPictureFiles(const QString &sNormal, const QString &sHot, const QString &sDown)
{
    m_picture = {QPixmap(), sNormal};
    m_pictureHot = {QPixmap(), sHot};
    m_pictureDown = {QPixmap(), sDown};
    prvRefreshPicture();
}

QString imgButton::Tag() const
{
    return m_tag;
}

void imgButton::SetTag(const QString &sTag)
{
    m_tag = sTag;
}

bool imgButton::IsHot() const
{
    return m_bHot;
}

bool imgButton::IsDown() const
{
    return m_bDown;
}

QPixmap imgButton::ShownPicture() const
{
    return m_bShownPending ? prvChosen() : m_shown;
}

QSize imgButton::sizeHint() const
{
    if (m_bShownPending)
        return minimumSize();
    if (!m_shown.isNull())
        return m_shown.deviceIndependentSize().toSize();
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(m_dispCaption), metrics.height());
}

bool imgButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut && m_shortcutId != 0
        && static_cast<QShortcutEvent *>(event)->shortcutId() == m_shortcutId) {
        if (isEnabled())
            Q_EMIT Click();
        return true;
    }
    // The picture that waited in its file is read before the first paint, and the mask made.
    if (event->type() == QEvent::Show && m_bShownPending)
        prvRefreshPicture();
    return QWidget::event(event);
}

void imgButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A disabled button gets no release, so a press in progress ends here.
        if (!isEnabled()) {
            m_bArmed = false;
            m_bDown = false;
        }
        m_bHot = isEnabled() && underMouse();
        prvRefreshPicture();
    } else if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void imgButton::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void imgButton::enterEvent(QEnterEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        prvSetHot(true);
    QWidget::enterEvent(event);
}

void imgButton::leaveEvent(QEvent *event)
{
    prvSetHot(false);
    QWidget::leaveEvent(event);
}

void imgButton::mousePressEvent(QMouseEvent *event)
{
    // Every press is taken, so that its release (a right-button one too) comes back here.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_bArmed = true;
    m_bDown = true;
    prvRefreshPicture();
}

void imgButton::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    const bool changed = m_bDown != inside;
    m_bHot = inside;
    m_bDown = inside;
    if (changed)
        prvRefreshPicture();
}

void imgButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    bool click = false;
    if (button == Qt::LeftButton) {
        const bool inside = rect().contains(pos);
        click = inside && m_bArmed;
        m_bArmed = false;
        m_bDown = false;
        // The pointer still over the button makes it hot at once; no enter event would come.
        m_bHot = inside;
        prvRefreshPicture();
    }
    // A handler may delete the button (a click that rebuilds the head panel).
    const QPointer<imgButton> alive(this);
    Q_EMIT MouseUp(button, pos);
    if (click && alive)
        Q_EMIT Click();
}

void imgButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (m_bShownPending)
        prvRefreshPicture();
    QPainter painter(this);
    if (m_shown.isNull())
        painter.fillRect(rect(), PucSkinUtils::ColorOf(kBackColor));
    else
        painter.drawPixmap(0, 0, m_shown);
    if (m_caption.isEmpty())
        return;
    const QFontMetrics metrics = fontMetrics();
    const QSize text(metrics.horizontalAdvance(m_dispCaption), metrics.height());
    const int dx = width() - text.width();
    const int dy = height() - text.height();
    // Integer halves as the layout always had them: x rounds a half pixel away from zero, y truncates.
    int x = dx / 2 + dx % 2;
    int y = dy / 2;
    if (isEnabled() && m_bDown) {
        ++x;
        ++y;
    }
    painter.setFont(font());
    painter.setPen(PucSkinUtils::ColorOf(m_fontColor));
    painter.drawText(QRect(QPoint(x, y), text), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, m_caption);
}

const QPixmap &imgButton::prvResolved(StatePicture &cPicture)
{
    if (!cPicture.file.isEmpty()) {
        const QImage image = pelk::readImage(cPicture.file);
        cPicture.pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
        cPicture.file.clear();
    }
    return cPicture.pixmap;
}

QPixmap imgButton::prvChosen() const
{
    QPixmap chosen;
    if (!isEnabled())
        chosen = m_pictureDis;
    else if (m_bDown)
        chosen = prvResolved(m_pictureDown);
    else if (m_bHot)
        chosen = prvResolved(m_pictureHot);
    if (chosen.isNull())
        chosen = prvResolved(m_picture);
    return chosen;
}

QString imgButton::prvPendingFile() const
{
    const StatePicture *state = nullptr;
    if (!isEnabled()) {
        if (!m_pictureDis.isNull())
            return {};
    } else if (m_bDown) {
        state = &m_pictureDown;
    } else if (m_bHot) {
        state = &m_pictureHot;
    }
    if (state && !state->file.isEmpty())
        return state->file;
    if (state && !state->pixmap.isNull())
        return {};
    return m_picture.file;
}

void imgButton::prvRefreshPicture()
{
    // A hidden button whose picture is still in its file takes the size the file's header gives;
    // reading the picture and making its mask wait for the first show.
    if (!isVisible()) {
        const QString file = prvPendingFile();
        const QSize size = file.isEmpty() ? QSize() : pelk::readImageSize(file);
        if (size.isValid() && !size.isEmpty()) {
            m_shown = QPixmap();
            m_bShownPending = true;
            setFixedSize(size);
            update();
            return;
        }
    }
    m_bShownPending = false;
    const QPixmap chosen = prvChosen();
    m_shown = chosen;
    if (chosen.isNull()) {
        clearMask();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Fixed, so that a container's resize or layout cannot change it.
        setFixedSize(chosen.deviceIndependentSize().toSize());
        setMask(OpaqueRegion(chosen, PucSkinUtils::ColorOf(m_maskColor)));
    }
    update();
}

void imgButton::prvSetHot(bool bHot)
{
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    prvRefreshPicture();
}
