// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkImage.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

namespace pelk {

namespace {

QByteArray suffixFormat(const QString &path)
{
    return QFileInfo(path).suffix().toLower().toLatin1();
}

} // namespace

QImage readImage(const QString &path)
{
    const QByteArray format = suffixFormat(path);
    if (!format.isEmpty()) {
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return QImageReader(path).read();
}

bool canReadImage(const QString &path)
{
    const QByteArray format = suffixFormat(path);
    if (!format.isEmpty()) {
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        if (reader.canRead())
            return true;
    }
    return QImageReader(path).canRead();
}

QSize readImageSize(const QString &path)
{
    const QByteArray format = suffixFormat(path);
    if (!format.isEmpty()) {
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        const QSize size = reader.size();
        if (size.isValid())
            return size;
    }
    return QImageReader(path).size();
}

} // namespace pelk
