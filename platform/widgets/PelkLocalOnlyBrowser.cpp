// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkLocalOnlyBrowser.h"

#include <QtCore/QBuffer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QTextDocument>

namespace pelk {

namespace {

// The picture of a data: address ("data:image/png;base64,..."); a null image for anything else, or
// for one over the bounds.
QImage inlineImage(const QUrl &cUrl)
{
    if (cUrl.scheme().compare(u"data", Qt::CaseInsensitive) != 0)
        return {};
    const QByteArray text = cUrl.toEncoded();
    if (text.size() > LocalOnlyBrowser::kMaxInlineImageText)
        return {};
    const qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray header = text.mid(5, comma - 5).toLower();
    if (!header.startsWith("image/"))
        return {};
    const QByteArray payload = QByteArray::fromPercentEncoding(text.mid(comma + 1));
    QByteArray bytes = header.endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // A picture that does not say its size before it is decoded is not decoded.
    if (!size.isValid() || qint64(size.width()) * size.height() > LocalOnlyBrowser::kMaxInlineImagePixels)
        return {};
    return reader.read();
}

} // namespace

QVariant LocalOnlyBrowser::loadResource(int nType, const QUrl &cName)
{
    if (nType != QTextDocument::ImageResource)
        return QByteArray("");
    if (const QImage image = inlineImage(cName); !image.isNull())
        return image;
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

} // namespace pelk
