// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostImageList.h"

#include "SkinNumber.h"
#include "PelkImage.h"

#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>

// Keeps pictures with their tags and hands out what is drawn from them. A picture added by file
// name stays undecoded until Picture first asks for it; Overlay and Icon build on Picture and keep
// their results. The tag index depends on the entries alone, while the kept overlays and icons
// also depend on mask colour and size. Changes to the pictures therefore empty all three caches
// through prvForgetDrawn, and the mask and size setters empty only the two drawn ones. The caches
// and entries are mutable, so a const call can still change the object.
HostImageList::HostImageList(QObject *parent)
    : QObject(parent)
{
}

HostImageList::~HostImageList() = default;

qint32 HostImageList::Count() const
{
    return qint32(m_images.size());
}

void HostImageList::Clear()
{
    m_images.clear();
    prvForgetDrawn();
}

void HostImageList::Add(const QPixmap &cPicture, const QString &sTag)
{
    m_images.append({cPicture, sTag, {}});
    prvForgetDrawn();
}

void HostImageList::AddFile(const QString &sFile, const QString &sTag)
{
    // A non-empty file name marks the entry as not yet decoded; Picture tests for it.
    m_images.append({QPixmap(), sTag, sFile});
    prvForgetDrawn();
}

void HostImageList::prvForgetDrawn()
{
    m_tagIndex.clear();
    m_overlays.clear();
    m_icons.clear();
}

QString HostImageList::Tag(qint32 nIndex) const
{
    return nIndex >= 1 && nIndex <= Count() ? m_images.at(nIndex - 1).tag : QString();
}

QPixmap HostImageList::Picture(qint32 nIndex) const
{
    if (nIndex < 1 || nIndex > Count())
        return {};
    Entry &entry = m_images[nIndex - 1];
    if (!entry.file.isEmpty()) {
        entry.picture = QPixmap::fromImage(pelk::readImage(entry.file));
        // Clearing the name marks the entry as decoded, even when reading failed: such a file is
        // tried once and then stays a null picture.
        entry.file.clear();
    }
    return entry.picture;
}

qint32 HostImageList::FindTag(const QString &sTag) const
{
    if (sTag.isEmpty())
        return 0;
    // An empty index means that it has not been built since the pictures last changed.
    if (m_tagIndex.isEmpty()) {
        // Backwards, so that the first of equal tags is the one kept.
        for (qint32 i = Count(); i >= 1; --i)
            m_tagIndex.insert(m_images.at(i - 1).tag.toUpper(), i);
    }
    return m_tagIndex.value(sTag.toUpper(), 0);
}

qint32 HostImageList::MaskColor() const
{
    return m_maskColor;
}

void HostImageList::SetMaskColor(qint32 nColor)
{
    m_maskColor = nColor;
    m_overlays.clear();
    m_icons.clear();
}

bool HostImageList::UseMaskColor() const
{
    return m_useMaskColor;
}

void HostImageList::SetUseMaskColor(bool bUse)
{
    m_useMaskColor = bUse;
    m_overlays.clear();
    m_icons.clear();
}

qint32 HostImageList::ImageWidth() const
{
    return m_imageWidth;
}

void HostImageList::SetImageWidth(qint32 nWidth)
{
    m_imageWidth = nWidth;
    m_overlays.clear();
    m_icons.clear();
}

qint32 HostImageList::ImageHeight() const
{
    return m_imageHeight;
}

void HostImageList::SetImageHeight(qint32 nHeight)
{
    m_imageHeight = nHeight;
    m_overlays.clear();
    m_icons.clear();
}

QImage HostImageList::DrawnImage(const QPixmap &cPicture, const QSize &size) const
{
    QImage image = cPicture.toImage().convertToFormat(QImage::Format_ARGB32);
    // The mask colour goes before scaling, so that smoothing blends edges into transparency and not
    // into the mask colour.
    if (m_useMaskColor && m_maskColor != -1) {
        // RGB_MASK drops the alpha byte. A mask colour of 0x0000FF is pure red, so mask becomes
        // 0xFF0000 and red pixels of any alpha turn transparent.
        const QRgb mask = phost::SkinColor(m_maskColor).rgb() & RGB_MASK;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((line[x] & RGB_MASK) == mask)
                    line[x] = 0;
            }
        }
    }
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QPixmap HostImageList::Overlay(qint32 nIndex1, qint32 nIndex2) const
{
    // Order counts: (3, 5) gives 0x0000000300000005, (5, 3) another key. Going through quint32
    // keeps a negative second position from spreading its sign bits over the first.
    const quint64 key = (quint64(quint32(nIndex1)) << 32) | quint32(nIndex2);
    if (const auto drawn = m_overlays.constFind(key); drawn != m_overlays.cend())
        return *drawn;
    const QPixmap under = Picture(nIndex1);
    const QPixmap over = Picture(nIndex2);
    if (under.isNull() || over.isNull())
        return {};
    // Each side is settled by itself: width 16 and height 0 with a 32x32 lower picture give 16x32.
    const QSize size(m_imageWidth > 0 ? m_imageWidth : under.width(),
                     m_imageHeight > 0 ? m_imageHeight : under.height());
    QImage result = DrawnImage(under, size);
    // A picture laid over itself would only thicken its half-transparent pixels.
    if (nIndex2 != nIndex1) {
        // The painter must end before result is converted below, hence the inner scope.
        QPainter painter(&result);
        painter.drawImage(0, 0, DrawnImage(over, size));
    }
    const QPixmap picture = QPixmap::fromImage(result);
    m_overlays.insert(key, picture);
    return picture;
}

QIcon HostImageList::Icon(qint32 nIndex1, qint32 nIndex2) const
{
    const quint64 key = (quint64(quint32(nIndex1)) << 32) | quint32(nIndex2);
    if (const auto made = m_icons.constFind(key); made != m_icons.cend())
        return *made;
    // A second position of 0 gives the picture as stored, unscaled and unmasked; two equal
    // positions go through Overlay and get both.
    const QPixmap picture = nIndex2 == 0 ? Picture(nIndex1) : Overlay(nIndex1, nIndex2);
    const QIcon icon = picture.isNull() ? QIcon() : QIcon(picture);
    // Null icons are kept too; adding a picture empties the cache, so a position that comes to
    // exist is looked up afresh.
    m_icons.insert(key, icon);
    return icon;
}
