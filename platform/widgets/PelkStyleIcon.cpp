// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkStyleIcon.h"

#include <QtCore/QPointer>
#include <QtGui/QIconEngine>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <optional>

namespace pelk {

namespace {

// Stands in for a style's standard picture and fetches the real icon at the first call that draws
// or measures it. Those calls all go through Icon(), which fills m_icon once and hands out the
// same icon from then on. isNull, key and clone answer without asking the style.
class LazyStyleIconEngine final : public QIconEngine
{
public:
    LazyStyleIconEngine(const QStyle *cStyle, QStyle::StandardPixmap nPicture)
        : m_style(const_cast<QStyle *>(cStyle))
        , m_picture(nPicture)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    // A standard picture is never empty: asking does not read it.
    bool isNull() override { return m_icon ? m_icon->isNull() : false; }
    QString key() const override { return QStringLiteral("pelk.lazystandardicon"); }
    // A copy made after the first fetch takes the fetched icon along; one made earlier fetches its
    // own.
    QIconEngine *clone() const override { return new LazyStyleIconEngine(*this); }

private:
    const QIcon &Icon()
    {
        if (!m_icon) {
            // QPointer turns null when the style is deleted, so a dead style and a null one given
            // at the start both lead to the application's style.
            const QStyle *style = m_style ? m_style.data() : QApplication::style();
            m_icon = style ? style->standardIcon(m_picture) : QIcon();
        }
        return *m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_picture;
    // Unset means not asked yet. An empty icon is an answer too, and is not asked for again.
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon lazyStandardIcon(const QStyle *cStyle, QStyle::StandardPixmap nPicture)
{
    return QIcon(new LazyStyleIconEngine(cStyle, nPicture));
}

} // namespace pelk
